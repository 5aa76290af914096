#pragma once

#include "remote/RemotePanelVars.h"

#include <QObject>
#include <QString>

class CHttpRemoteSvr;

// The model events the remote panels follow, as the model-to-GUI observer forwards them.
namespace RemotePanelEvent {
constexpr int kSlotState = 5;
constexpr int kMECard = 8;
constexpr int kOutputCard = 10;
constexpr int kAuxOutputCard = 13;
constexpr int kSourceBucket = 61;
constexpr int kInputConnector = 105;
constexpr int kInput = 107;
constexpr int kCustomButton = 344;
constexpr int kCustomButtonRefresh = 345;
constexpr int kBusInput = 406;
constexpr int kBusLinearKeyInput = 407;
constexpr int kAuxOutputMap = 410;
constexpr int kXPTInputName = 413;
constexpr int kAuxMixerType = 415;
} // namespace RemotePanelEvent

// The common base of the aux and custom panel objects: the requests a panel object sends towards the panels. The
// shipped program attaches no panel server, so the requests have no receiver; the panel records stay current all the
// same.
// Panels number their buttons 1 to 12; colours are "green", "red", "amber" and "off".
class RemotePanelBase : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // FrameValueChanged(ip, "REMOTE_PanelWorkingName", name) to the GUI.
    void notifyGuiWorkingNameChange(QString ip, QString name);
    // The requests go to the server's slots, queued when it runs on another thread.
    void connectToHttpServer(CHttpRemoteSvr* svr);

    // Pads or cuts a number of characters to exactly count.
    static QString fitted(const QString& text, int count) {
        return text.left(count).leftJustified(count, QLatin1Char(' '));
    }

signals:
    void requestInitializePanel(QString qIPAddress, const IntStringMap& oButtonLabels,
                                const IntStringMap& oButtonColors, bool force);
    void requestSetAllButtons(QString qIPAddress, const IntStringMap& oButtonLabels, const IntStringMap& oButtonColors);
    void requestSetButtonLabel(QString qIPAddress, int iButton, QString oText, QString oColor);
    void requestSetBacklight(QString qIPAddress, int iButton, QString oColor);
    void clearAllButtonText(QString qIPAddress, QString oColor);
    void requestForceMasterIp(QString);
};

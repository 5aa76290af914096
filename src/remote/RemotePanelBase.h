#pragma once

#include "foundation/TextUtilities.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "live/AuxMixer.h"
#include "live/Input.h"
#include "live/MECard.h"
#include "live/NACard.h"
#include "live/SrcBuckets.h"
#include "live/UIChannel.h"
#include "live/UOCard.h"
#include "remote/RemotePanelVars.h"

#include <QObject>
#include <QString>

#include <algorithm>

class CHttpRemoteSvr;

// The model events the remote panels follow, as the model-to-GUI observer forwards them.
namespace RemotePanelEvent {
constexpr int kSlotState = Frame::kEventSlot;
constexpr int kMECard = MECard::kEventCard;
constexpr int kOutputCard = UOCard::kEventCard;
constexpr int kAuxOutputCard = NACard::kEventCard;
constexpr int kSourceBucket = SrcBucket::kEventSrcBucket;
constexpr int kInputConnector = UIChannel::kEventActiveConnector;
constexpr int kInput = Input::kEventSignalState;
constexpr int kCustomButton = CtrlCustomHandler::kEventButton;
constexpr int kCustomButtonRefresh = CtrlCustomHandler::kEventRefreshBtn;
constexpr int kBusInput = CtrlBusHandler::kEventXPTIn;
constexpr int kBusLinearKeyInput = CtrlBusHandler::kEventLinearKeyXPTIn;
constexpr int kAuxOutputMap = CtrlBusHandler::kEventAuxOut;
constexpr int kXPTInputName = CtrlBusHandler::kEventXPTInputName;
constexpr int kAuxMixerType = AuxMixer::kEventMixerType;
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

signals:
    void requestInitializePanel(QString qIPAddress, const IntStringMap& oButtonLabels,
                                const IntStringMap& oButtonColors, bool force);
    void requestSetAllButtons(QString qIPAddress, const IntStringMap& oButtonLabels, const IntStringMap& oButtonColors);
    void requestSetButtonLabel(QString qIPAddress, int iButton, QString oText, QString oColor);
    void requestSetBacklight(QString qIPAddress, int iButton, QString oColor);
    void clearAllButtonText(QString qIPAddress, QString oColor);
    void requestForceMasterIp(QString);
};

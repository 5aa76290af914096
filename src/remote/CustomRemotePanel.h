#pragma once

#include "remote/RemotePanelBase.h"

class RemotePanelEnv;

// The logic behind every custom remote panel (control type 1): buttons 1 to 10 mirror the custom bus's buttons of
// the shown page, 11 pages through a bus of more than 10 buttons, 12 shows the bus name; a press acts as pressing
// the custom button.
//
// The translator calls it on its own thread and holds the remote-panel list's lock around every operation but
// doButtonPress, which takes it itself and lets go before it hands the press on.
class CustomRemotePanel : public RemotePanelBase {
    Q_OBJECT

public:
    static constexpr int kPageButtons = 10;
    static constexpr int kShiftButton = 11;
    static constexpr int kNameButton = 12;
    static constexpr int kBuses = 13;

    CustomRemotePanel(RemotePanelVars* vars, RemotePanelEnv& env, QObject* parent = nullptr);

    void refreshTextAndColors(const QString& ip);
    void handleCustomListNameChange(int bus, const QString& name);
    int ProcessObserverUpdate(int event, const char* text);

    // The bus buttons shown, first to end - 1; both -1 without the custom translator or a record.
    void calculatePanelButtonRange(const sRemotePanelData* rec, int& first, int& end);
    // Eight characters as " AAAA  BBBB       ".
    static QString prepareLabel(const QString& text);

public slots:
    void handleAssigment(const QString& ip, int bus);
    void doRemotePanelStatusChange(const QString& ip, bool online);
    // Buttons 1 to 10 press the bus button they show and 11 pages; the name button and any other number do nothing.
    void doButtonPress(const QString& ip, int button);

private:
    QString ButtonColour(int bus, int button, bool me2Mode);

    RemotePanelVars* m_pRemotePanelVars;
    RemotePanelEnv& m_env;
};

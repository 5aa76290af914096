#pragma once

#include "foundation/RemotePanelTranslatorIF.h"

#include <QObject>
#include <QString>

#include <memory>

class AuxRemotePanel;
class CHttpRemoteSvr;
class CustomRemotePanel;
class RemotePanelEnv;
class RemotePanelVars;

// The single entry of the remote-panel logic: it owns the aux and the custom panel objects and routes to them model
// events, assignments made on the touch screen, user-defined list changes and custom bus names, and the panels'
// status changes and presses once a panel server reports them.
//
// Model events come on whichever thread applied the change (the main loop for the frame's status messages, the GUI
// thread for local changes) while assignments come on the GUI thread. The panel logic reads the bus translator and
// the panel hub, whose locks are held by threads that announce model changes; so the logic runs only on the
// translator's own thread (an entry from another thread is queued to it) and holds the remote-panel list's lock
// there, against the main loop's discovery, which takes no other lock under it.
class RemotePanelTranslator : public QObject, public RemotePanelTranslatorIF {
    Q_OBJECT

public:
    RemotePanelTranslator(RemotePanelVars* vars, RemotePanelEnv& env, QObject* parent = nullptr);
    ~RemotePanelTranslator() override;
    RemotePanelTranslator(const RemotePanelTranslator&) = delete;
    RemotePanelTranslator& operator=(const RemotePanelTranslator&) = delete;

    // Type 1 a custom panel, 0 an aux panel, each with a one-based index; -1 releases the panel.
    void handleRemotePanelAssigment(QString ip, int type, int index) override;
    void handleUserDefinedChange(QString ip, int list) override;
    void handleUserDefinedMappingChanged(int list, int button) override;
    int ProcessObserverUpdate(eFrameListenerEvent event, char* text) override;
    void handleCustomListNameChange(int bus, const QString& name) override;
    int saveRemotePanelsNV() override;
    int deleteRemotePanelsNV() override;
    void handleAuxStateChange();
    // Attaches the panel server (not owned, and outliving the translator): the panels' requests reach it, its status
    // changes and presses reach the translator, and the listed panels' heartbeats start. The shipped program attaches
    // none.
    void setHttpRemoteSrv(CHttpRemoteSvr* svr);

    AuxRemotePanel* auxPanel() const { return m_pAuxRemotePanel.get(); }
    CustomRemotePanel* customPanel() const { return m_pCustomRemotePanel.get(); }

public slots:
    void doRemotePanelStatusChange(QString qIPAddress, bool bIsOnline);
    void doButtonPress(QString qIPAddress, int iButton);

private:
    // Runs the work at once on the translator's thread, else queues it there.
    template <class Work> void RunOnOwnThread(Work&& work);

    RemotePanelVars* m_pRemotePanelVars;
    CHttpRemoteSvr* m_pHttpRemoteSvr = nullptr;
    std::unique_ptr<AuxRemotePanel> m_pAuxRemotePanel;
    std::unique_ptr<CustomRemotePanel> m_pCustomRemotePanel;
};

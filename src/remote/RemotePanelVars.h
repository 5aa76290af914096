#pragma once

#include "foundation/DataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <utility>

class CHttpRemoteSvr;
class QUdpSocket;

// Remote-panel button number (1 to 12) to text: button labels, or colours as "green", "red", "amber", "off".
using IntStringMap = QMap<int, QString>;

// The kind of panel: 17 an aux panel, -17 any other discovery reply.
enum RemotePanelType : int {
    REMOTE_PANEL_AUX = 17,
    REMOTE_PANEL_OTHER = -17,
};

// One remote button panel of the list, keyed by its IPv4 address in dotted form.
struct sRemotePanelData {
    int panelType = REMOTE_PANEL_AUX;
    QString ipAddress;
    QString panelName;
    int controlType = REMOTE_CONTROL_NONE;
    // Aux panels: zero-based aux output 0-29; custom panels: custom bus 0-12; -1 none.
    short auxAssignment = -1;
    // Aux panels: user-defined list 0-3, -1 the standard list.
    short userDefinedIndex = -1;
    bool online = false;
    bool heartbeatStarted = false;
    bool hasShiftPage = false;
    bool shifted = false;
    bool available = false;
    // Aux panels: the lit source button 1-20, -1 none.
    int currentButton = -1;
    int nicNumber = 0;
    // Aux panels with a user-defined list: the source button 1-20 pressed last, -1 none.
    int pressedButton = -1;
    IntStringMap buttonLabels;
    IntStringMap buttonColors;
};

// One aux-panel reply of the running discovery.
struct sDiscoveryData {
    int panelType = REMOTE_PANEL_AUX;
    int controlType = REMOTE_CONTROL_NONE;
    QString ipAddress;
    QString panelName;
    int nicNumber = 0;
};

// The persistent list of remote button panels ("RemotePanel.txt"), the replies of a running remote-panel discovery
// and their merge into the list, and the GUI's notifications about them.
//
// The main loop (discovery) and the GUI thread (assignments, Save All) both change the list, and the panel logic
// changes records in place through the pointers it is handed. Every operation here therefore runs under the
// recursive "RemotePanelVars mutex", and whoever holds a record pointer holds lock() for as long as it uses it.
class RemotePanelVars : public QObject {
    Q_OBJECT

public:
    using PanelMap = std::multimap<QString, sRemotePanelData>;

    static constexpr int kMaxPanels = 32;
    static constexpr quint16 kDiscoveryLocalPort = 50000;
    static constexpr quint16 kDiscoveryPort = 40961;
    static constexpr unsigned short kNameConfirmWait_us = 6240;

    // How the listed panels are asked their host names: from network card 0's address and this local port to this
    // port of every listed address, then the wait before the answers are read. Without a wait the thread sleeps
    // kNameConfirmWait_us; a test binds loopback ports of its own and waits on its peer and the socket instead.
    struct NameConfirmation {
        quint16 localPort = kDiscoveryLocalPort;
        quint16 panelPort = kDiscoveryPort;
        std::function<void(QUdpSocket& socket)> wait;
    };

    // Loads the file; a missing or empty one is written anew. The status of that step goes to *status.
    explicit RemotePanelVars(tag_eSysErrors* status, QObject* parent = nullptr);
    ~RemotePanelVars() override;
    RemotePanelVars(const RemotePanelVars&) = delete;
    RemotePanelVars& operator=(const RemotePanelVars&) = delete;

    GenericMUTEX& lock() { return m_mutex; }
    // The program starts (again, in the same process): the list is read afresh from the file in the data directory
    // chosen now, as at construction.
    int ReadAfresh();

    // A file that does not parse is reported and set aside; the list then stays as it was and the answer is 0.
    int load();
    // Through a temporary file and a rename, so that a failed save leaves the previous file whole.
    int save();
    int loadData(DataStorage* store, bool load);
    int saveData(DataStorage* store);
    int remotePanelVarsToXMLFile(DataStorage* store);
    int deleteNV();
    const std::string& fileName() const { return m_sFileName; }

    bool getDiscoveryMode();
    void setDiscoveryMode(bool on, bool reconcile);
    void setDiscoveryMode(bool on) { setDiscoveryMode(on, true); }
    void setDiscoveryData(const QString& device, const QString& data, int nic);
    void clearDiscoveryData();

    // The record of the address added last, or null. Hold lock() while using it.
    sRemotePanelData* getRemotePanelData(const QString& ip);
    int getPanelControlType(const QString& ip);
    void getAllAssignedRemotePanels(int controlType, QStringList& addresses);
    void getRemotePanels(int controlType, int index, QStringList& addresses);
    int getIndex(const QString& ip);
    void doStatusChange(const QString& ip, bool online);
    void deletePanels(const QString& ip);
    // Copies of the records and replies, for readers that do not hold the lock.
    PanelMap panels();
    std::multimap<QString, sDiscoveryData> discovered();

    static void clearData(sRemotePanelData& record, int controlType);
    static bool isValidRemotePanelControlType(int value) { return value >= -1 && value <= 1; }
    static int getMaxPanel(RemotePanelType) { return kMaxPanels; }
    // Whether the address is network card 0's active IPv4 address and that card is up.
    static bool isLocalIp(const QString& ip);

    void notifyGUIDiscoveryState(bool start);
    void notifyGUIStatusChange(const sRemotePanelData& record);
    void notifyGUIDiscovered(const sRemotePanelData& record);
    void notifyGUIHttpRemoteSrvStarted();
    // Attaches the panel server (not owned): the heartbeat requests reach it and its master reports reach the list.
    void setHttpRemoteSrv(CHttpRemoteSvr* svr);
    // Once a server is attached: the loaded list's names are confirmed and its heartbeats start, while the list
    // waits in discovery mode.
    void startHeartBeatForXMLData();
    // In discovery mode, with network card 0 up and addressed: every listed panel that answers "hostname=<name>"
    // (four fields or more) takes that name and card 0.
    void confirmRemoteNames();
    void setNameConfirmation(NameConfirmation confirmation) { m_nameConfirmation = std::move(confirmation); }
    void dumpRemotePanels();
    void dumpDiscoveredPanels();

signals:
    void requestStartHeartBeat(QString qNewPanelAddress);
    void requestStopHeartBeat(QString qIPAddress);

public slots:
    void changedMasterIp(QString panel_ip, QString master_ip);

private:
    // Reads the file as at construction: a listed panel waits in discovery mode, a missing file is written anew.
    int ReadFile();
    void reconcileDiscoveredPanels();
    void remotePanelVarsFromXMLFile(DataStorage& store);
    void addRecord(const sDiscoveryData& reply, bool online);

    PanelMap m_oPanels;
    std::multimap<QString, sDiscoveryData> m_oDiscovered;
    bool m_bDiscoveryMode = false;
    GenericMUTEX m_mutex{"RemotePanelVars mutex"};
    std::string m_sFileName;
    // The attached panel server; none in the shipped program, so no panel's master is known.
    CHttpRemoteSvr* m_pHttpRemoteSvr = nullptr;
    NameConfirmation m_nameConfirmation;
};

// The program's list, created on first use.
RemotePanelVars* getRemotePanelVars();

/*
 * Keeps the list of known remote panels and the replies of a running discovery, both keyed by
 * address and guarded by one mutex. The list is read from its file on construction, and a list
 * with panels then waits in discovery mode. It leaves that mode when the panel server starts,
 * which confirms names and requests heartbeats, or when a discovery ends, which merges the replies
 * into the list. Methods call one another with the mutex held, so it has to be one that the same
 * thread can take again.
 */
#include "remote/RemotePanelVars.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextEncoding.h"
#include "foundation/XMLDataPugi.h"
#include "link/BNicManager.h"
#include "panel/PanelTimer.h"
#include "remote/HttpRemotePanelSvr.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <set>

namespace {

const QString kPanelDiscovery = QString(prop::REMOTE_PanelDiscovery);
const QString kPanelStatus = QString(prop::REMOTE_PanelStatus);
const QString kPanelDiscovered = QString(prop::REMOTE_PanelDiscovered);
const QString kHttpServerStarted = QString(prop::REMOTE_PanelHTTPServerStated);

// The file holds the aux assignment one-based; negative stays -1.
short AssignmentToFile(short assignment) {
    // Output 0 is written as 1 and output 4 as 5.
    return assignment >= 0 ? static_cast<short>(assignment + 1) : -1;
}
// Any negative number is none, as the save writes it: a file read back must give the list it was saved from.
short AssignmentFromFile(short stored) {
    if (stored < 0)
        return -1;
    // A stored 5 gives 4 and a stored -7 gives -1. A stored 0 stays 0, so both 0 and 1 read as the
    // first output.
    return stored > 0 ? static_cast<short>(stored - 1) : stored;
}

// The text after the first "=" of a key=value part; empty when there is none.
QString ValueOfPart(const QString& part, bool* hasValue) {
    const qsizetype at = part.indexOf(QLatin1Char('='));
    *hasValue = at >= 0;
    // Only the first "=" splits: "a=b=c" gives "b=c". For "hostname=" the value is empty but
    // *hasValue is true, which is how an unnamed panel differs from a malformed part.
    return *hasValue ? part.mid(at + 1) : QString();
}

const QByteArray kHostnameField = QByteArrayLiteral("hostname=");
constexpr qsizetype kMinNameFields = 4;

} // namespace

RemotePanelVars::RemotePanelVars(tag_eSysErrors* status, QObject* parent) : QObject(parent) {
    // A constructor cannot return the result, so it goes out through the optional pointer.
    const int result = ReadFile();
    if (status != nullptr)
        *status = static_cast<tag_eSysErrors>(result);
}

int RemotePanelVars::ReadAfresh() {
    {
        GenericMutexLocker guard(m_mutex);
        // Both lists are emptied before the file is read, so a failed read leaves them empty and
        // not stale.
        m_oPanels.clear();
        m_oDiscovered.clear();
    }
    return ReadFile();
}

// Fetches the file name, loads the list, enters discovery mode if there are panels and writes a
// file if none was found. The returned status is that of the load, or of the save that replaced
// it.
int RemotePanelVars::ReadFile() {
    if (NVMgr* nv = GetNonVolatileMgr())
        nv->GetNvFileName(NV_REMOTE_PANEL, &m_sFileName);
    int result = load();
    bool listed = false;
    {
        GenericMutexLocker guard(m_mutex);
        listed = !m_oPanels.empty();
    }
    // A loaded list waits in discovery mode until the panel transport starts or a discovery ends.
    if (listed) {
        // With the mode switched on the second argument has no effect. Switching on does not
        // inform the GUI, so the notice is sent separately.
        setDiscoveryMode(true, false);
        notifyGUIDiscoveryState(true);
    }
    // A missing file is created at once from the current list. Other failures are returned without
    // writing, so an unreadable file is not overwritten here.
    if (result == SYS_NOT_FOUND)
        result = save();
    return result;
}

RemotePanelVars::~RemotePanelVars() {
    GenericMutexLocker guard(m_mutex);
    m_oPanels.clear();
    m_oDiscovered.clear();
}

int RemotePanelVars::load() {
    // The mutex is taken by hand, not through a guard, so that a failed lock or unlock can be
    // returned as a status. Code between the two calls must therefore set result and not return
    // early, or the mutex would stay held.
    if (m_mutex.getMutex() < 0)
        return SYS_LOCK_FAILED;
    int result = SYS_OK;
    if (GetNonVolatileMgr() == nullptr) {
        result = SYS_MISSING_IF;
    } else if (m_sFileName.empty()) {
        ErrorPrintf("Filename (%d) from NVMgr empty\r\n", static_cast<int>(NV_REMOTE_PANEL));
        result = SYS_FAILURE;
    } else {
        result = LoadNvFile<XMLDataPugi>(NV_REMOTE_PANEL, m_sFileName, "RemotePanelVars", [this](XMLDataPugi& store) {
            // The flag pairs the unselect with a successful select. The load runs either way, so
            // the old list is cleared even when the section is missing.
            const bool selected = store.SelectSection(DL_RemotePanelVars, 0) == SYS_OK;
            loadData(&store, true);
            if (selected)
                store.UnSelectSection(DL_RemotePanelVars, 0);
        });
    }
    // A failed unlock takes precedence over the result of the load.
    if (m_mutex.releaseMutex() < 0)
        return SYS_UNLOCK_FAILED;
    return result;
}

int RemotePanelVars::save() {
    tag_eSysErrors created = SYS_OK;
    XMLDataPugi store(static_cast<const char*>(nullptr), &created);
    if (m_mutex.getMutex() < 0)
        return SYS_LOCK_FAILED;
    int result = saveData(&store);
    // The file is written with the mutex still held, so its content matches the list until the
    // write is done. Without a file name nothing is written and the save fails.
    if (result == SYS_OK)
        result = m_sFileName.empty() ? SYS_FAILURE : SaveNvFile(store, m_sFileName);
    if (m_mutex.releaseMutex() < 0)
        return SYS_UNLOCK_FAILED;
    return result;
}

int RemotePanelVars::loadData(DataStorage* store, bool) {
    if (store == nullptr)
        return SYS_FAILURE;
    // load() already holds the mutex here; locking again also covers a direct call. The unnamed
    // flag is ignored, and the result is SYS_OK even if no panel could be read.
    GenericMutexLocker guard(m_mutex);
    m_oPanels.clear();
    remotePanelVarsFromXMLFile(*store);
    return SYS_OK;
}

void RemotePanelVars::remotePanelVarsFromXMLFile(DataStorage& store) {
    // The first missing instance ends the list.
    for (int i = 0; i < getMaxPanel(REMOTE_PANEL_AUX); ++i) {
        const auto instance = static_cast<unsigned>(i);
        if (store.SelectSection(DL_RemotePanelVar, instance) != SYS_OK)
            break;
        short panelType = 0;
        short controlType = 0;
        short assignment = -1;
        short userDefined = -1;
        tag_eSysErrors addressStatus = SYS_FAILURE;
        tag_eSysErrors nameStatus = SYS_FAILURE;
        // keep chains the required fields: once one is missing or invalid, the later required ones
        // are not read and the record is dropped. The loop still goes on to the next instance.
        bool keep = store.GetINT16(DL_RemotePanelType, &panelType, false, 0, 0, 0) == SYS_OK;
        const char* address = keep ? store.GetString(DL_RemotePanelIPAddress, &addressStatus) : nullptr;
        keep = keep && address != nullptr && addressStatus == SYS_OK;
        // An unnamed panel (a discovery answer may say "hostname=" alone) is saved without the name element, as the
        // store writes no empty text: it is read back unnamed rather than dropped with its assignment.
        const char* name = keep ? store.GetString(DL_RemotePanelName, &nameStatus) : nullptr;
        keep = keep && store.GetINT16(DL_RemotePanelControlType, &controlType, false, 0, 0, 0) == SYS_OK;
        keep = keep && isValidRemotePanelControlType(controlType);
        if (keep && controlType != REMOTE_CONTROL_NONE) {
            // The assignment is read only for a panel with a control type; for REMOTE_CONTROL_NONE
            // it keeps its initial -1.
            keep = store.GetINT16(DL_AuxAssignment, &assignment, false, 0, 0, 0) == SYS_OK;
            assignment = AssignmentFromFile(assignment);
        }
        if (keep) {
            // Type and assignment have to agree: an aux or custom panel stored with -1 has nothing
            // to control and is listed as unassigned.
            if (assignment == -1)
                controlType = REMOTE_CONTROL_NONE;
            // The user-defined list is optional, so a failed read only resets it to -1.
            if (store.GetINT16(DL_AuxUserDefinedIndex, &userDefined, false, 0, 0, 0) != SYS_OK)
                userDefined = -1;
            sRemotePanelData record;
            // This resets the whole record, so it has to come before the fields are filled in.
            clearData(record, controlType);
            record.panelType = panelType;
            record.ipAddress = TextFromUtf8(address);
            record.panelName = name != nullptr && nameStatus == SYS_OK ? TextFromUtf8(name) : QString();
            record.auxAssignment = assignment;
            record.userDefinedIndex = userDefined;
            m_oPanels.emplace(record.ipAddress, record);
        }
        // Reached for dropped records too; otherwise the next instance would be looked for inside
        // this one.
        store.UnSelectSection(DL_RemotePanelVar, instance);
    }
}

int RemotePanelVars::saveData(DataStorage* store) {
    if (store == nullptr)
        return SYS_FAILURE;
    return remotePanelVarsToXMLFile(store);
}

int RemotePanelVars::remotePanelVarsToXMLFile(DataStorage* store) {
    GenericMutexLocker guard(m_mutex);
    store->CreateAndSelectSection(DL_RemotePanelVars, 0, true);
    DebugPrintf("RemotePanelVars::remotePanelVarsToXMLFile() size: %d", static_cast<int>(m_oPanels.size()));
    // Instances are numbered by this counter and not by position in the list. A record skipped for
    // its empty address thus leaves no gap, which would end the list on the next load.
    unsigned written = 0;
    for (auto it = m_oPanels.begin(); it != m_oPanels.end(); ++it) {
        const auto& [address, record] = *it;
        // One line per address, however many records share it.
        if (it == m_oPanels.begin() || std::prev(it)->first != address)
            DebugPrintf("RemotePanelVars::remotePanelVarsToXMLFile() IPAddress: %s", qPrintable(address));
        if (record.ipAddress.isEmpty())
            continue;
        store->CreateAndSelectSection(DL_RemotePanelVar, written, true);
        store->AddINT16(DL_RemotePanelType, static_cast<short>(record.panelType), true);
        store->AddString(DL_RemotePanelIPAddress, record.ipAddress.toStdString().c_str(), true);
        store->AddString(DL_RemotePanelName, record.panelName.toStdString().c_str(), true);
        store->AddINT16(DL_RemotePanelControlType, static_cast<short>(record.controlType), true);
        store->AddINT16(DL_AuxAssignment, AssignmentToFile(record.auxAssignment), true);
        store->AddINT16(DL_AuxUserDefinedIndex, record.userDefinedIndex, true);
        store->UnSelectSection(DL_RemotePanelVar, written);
        ++written;
    }
    store->UnSelectSection(DL_RemotePanelVars, 0);
    return SYS_OK;
}

int RemotePanelVars::deleteNV() {
    if (m_mutex.getMutex() < 0)
        return SYS_LOCK_FAILED;
    // Only the file is removed; the list in memory stays. Without a file name there is nothing to
    // remove and the call succeeds.
    if (!m_sFileName.empty())
        RemoveNvFile(m_sFileName);
    if (m_mutex.releaseMutex() < 0)
        return SYS_UNLOCK_FAILED;
    return SYS_OK;
}

bool RemotePanelVars::getDiscoveryMode() {
    GenericMutexLocker guard(m_mutex);
    return m_bDiscoveryMode;
}

void RemotePanelVars::setDiscoveryMode(bool on, bool reconcile) {
    GenericMutexLocker guard(m_mutex);
    m_bDiscoveryMode = on;
    // Switching on only sets the flag; collected replies are neither merged nor cleared.
    if (on)
        return;
    // The merge has to come before the clearing below because it reads the replies. Without
    // reconcile they are discarded unmerged.
    if (reconcile)
        reconcileDiscoveredPanels();
    // Sent after the merge, so the GUI receives the panel entries before the "finished" notice.
    notifyGUIDiscoveryState(false);
    m_oDiscovered.clear();
}

void RemotePanelVars::setDiscoveryData(const QString& device, const QString& data, int nic) {
    DebugPrintf("***************RemotePanelVars.setDiscoveryData() qDevice: %s, qData: %s", qPrintable(device),
                qPrintable(data));
    GenericMutexLocker guard(m_mutex);
    // A reply outside a discovery opens one.
    if (!m_bDiscoveryMode) {
        // Replies left from an earlier discovery would otherwise be merged together with the new
        // ones.
        m_oDiscovered.clear();
        m_bDiscoveryMode = true;
    }
    // Tested only after the mode was set, so even an empty reply opens a discovery.
    if (data.isEmpty())
        return;
    // Empty parts are kept and counted: "n=P1|a=X||" has four parts and gives name P1 and address
    // X, while "n=P1|a=X" has two and is ignored.
    const QStringList parts = data.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (parts.size() < 4)
        return;
    bool hasName = false;
    bool hasAddress = false;
    sDiscoveryData reply;
    reply.panelName = ValueOfPart(parts[0], &hasName);
    reply.ipAddress = ValueOfPart(parts[1], &hasAddress);
    // A part without "=" names neither the panel nor its address: nothing to record.
    if (!hasName || !hasAddress)
        return;
    reply.panelType = device.contains(QLatin1String("ZRV-AuxPanel")) ? REMOTE_PANEL_AUX : REMOTE_PANEL_OTHER;
    reply.controlType = REMOTE_CONTROL_NONE;
    reply.nicNumber = nic;
    // A second reply from the same address is stored beside the first; the merge relies on this to
    // notice ambiguous addresses.
    m_oDiscovered.emplace(reply.ipAddress, reply);
}

// Drops the replies without merging them and leaves the discovery mode as it is.
void RemotePanelVars::clearDiscoveryData() {
    GenericMutexLocker guard(m_mutex);
    m_oDiscovered.clear();
}

// A record added as online is also marked as having its heartbeat started, so the caller has to
// request that heartbeat. deletePanels later uses the mark to decide whether a stop is needed.
void RemotePanelVars::addRecord(const sDiscoveryData& reply, bool online) {
    sRemotePanelData record;
    clearData(record, reply.controlType);
    record.ipAddress = reply.ipAddress;
    record.panelName = reply.panelName;
    record.nicNumber = reply.nicNumber;
    record.online = online;
    record.heartbeatStarted = online;
    m_oPanels.emplace(record.ipAddress, record);
}

// Merges by the number of replies and of listed records at an address. One reply and one record:
// only the name is updated. One reply and no record or several: a single new record replaces them
// and its heartbeat is requested. Several replies: one new record for each, offline. No reply: the
// panel is deleted. The caller holds the mutex.
void RemotePanelVars::reconcileDiscoveredPanels() {
    if (m_oDiscovered.empty() && m_oPanels.empty())
        return;
    // Starts with the listed addresses and loses each one that answered, so the silent ones
    // remain. A set holds an address once even if several records share it.
    std::set<QString> notSeen;
    for (const auto& entry : m_oPanels)
        notSeen.insert(entry.first);
    // Each reply is a visit: an address that answered twice is merged twice, the second time over the records the
    // first added.
    for (auto it = m_oDiscovered.begin(); it != m_oDiscovered.end(); ++it) {
        const QString address = it->first;
        const auto replies = m_oDiscovered.equal_range(address);
        const auto d = std::distance(replies.first, replies.second);
        const auto p = m_oPanels.count(address);
        if (d == 1 && p == 1) {
            // The record itself survives, and with it the panel's assignment and heartbeat state.
            m_oPanels.find(address)->second.panelName = it->second.panelName;
        } else if (d == 1) {
            // Here p is either 0 or above 1. Several records go through deletePanels so that a
            // running heartbeat is stopped before the new one is requested.
            if (p > 1)
                deletePanels(address);
            else
                m_oPanels.erase(address);
            emit requestStartHeartBeat(address);
            addRecord(it->second, true);
        } else {
            // An address that answers twice is ambiguous: its panels are listed but not started.
            deletePanels(address);
            // Since the old records are deleted on each visit, two replies from one address end as
            // two records and not four.
            for (auto reply = replies.first; reply != replies.second; ++reply)
                addRecord(reply->second, false);
        }
        notSeen.erase(address);
    }
    // A panel that did not answer is removed together with its assignment.
    for (const QString& address : notSeen)
        deletePanels(address);
    // The GUI is told about the whole merged list, including panels that did not change.
    for (const auto& entry : m_oPanels)
        notifyGUIDiscovered(entry.second);
}

sRemotePanelData* RemotePanelVars::getRemotePanelData(const QString& ip) {
    GenericMutexLocker guard(m_mutex);
    const auto range = m_oPanels.equal_range(ip);
    if (range.first == range.second)
        return nullptr;
    // When several records share the address, this is the last one inserted. The pointer outlives
    // the guard here, so the caller has to hold the mutex while using it: a merge or a delete
    // would leave it dangling.
    return &std::prev(range.second)->second;
}

int RemotePanelVars::getPanelControlType(const QString& ip) {
    GenericMutexLocker guard(m_mutex);
    const sRemotePanelData* record = getRemotePanelData(ip);
    // An unlisted address is treated like an unassigned panel, so callers need no separate test.
    return record != nullptr ? record->controlType : REMOTE_CONTROL_NONE;
}

void RemotePanelVars::getAllAssignedRemotePanels(int controlType, QStringList& addresses) {
    GenericMutexLocker guard(m_mutex);
    // Addresses are appended without clearing the caller's list, and an address with two matching
    // records appears twice.
    for (const auto& [address, record] : m_oPanels)
        if (record.controlType == controlType && record.auxAssignment != -1)
            addresses.append(address);
}

void RemotePanelVars::getRemotePanels(int controlType, int index, QStringList& addresses) {
    GenericMutexLocker guard(m_mutex);
    // The index is compared with the stored zero-based assignment, so the first output is 0.
    for (const auto& [address, record] : m_oPanels)
        if (record.controlType == controlType && record.auxAssignment == index)
            addresses.append(address);
}

int RemotePanelVars::getIndex(const QString& ip) {
    GenericMutexLocker guard(m_mutex);
    const auto range = m_oPanels.equal_range(ip);
    // Only a single record gives a clear answer. An unlisted address takes the same path as a
    // shared one: it is logged and gives -1.
    if (std::distance(range.first, range.second) == 1)
        return range.first->second.auxAssignment;
    DebugPrintf("RemotePanelVars::getIndex() found more then one entry for \"%s\" returning -1.", qPrintable(ip));
    return -1;
}

void RemotePanelVars::doStatusChange(const QString& ip, bool online) {
    GenericMutexLocker guard(m_mutex);
    const auto range = m_oPanels.equal_range(ip);
    for (auto it = range.first; it != range.second; ++it) {
        // Records that share the address are all updated, with one GUI notice for each; an
        // unlisted address does nothing.
        it->second.online = online;
        notifyGUIStatusChange(it->second);
    }
}

void RemotePanelVars::deletePanels(const QString& ip) {
    GenericMutexLocker guard(m_mutex);
    const auto range = m_oPanels.equal_range(ip);
    bool started = false;
    // One started record is enough, and however many there are, a single stop request is emitted
    // for the address.
    for (auto it = range.first; it != range.second; ++it)
        started = started || it->second.heartbeatStarted;
    if (started)
        emit requestStopHeartBeat(ip);
    const auto deleted = m_oPanels.erase(ip);
    DebugPrintf("deleting panel: \"%s\", number deleted: %d", qPrintable(ip), static_cast<int>(deleted));
}

RemotePanelVars::PanelMap RemotePanelVars::panels() {
    GenericMutexLocker guard(m_mutex);
    // The copy is made under the mutex, so the caller can walk it without locking; changes to it
    // do not reach the list.
    return m_oPanels;
}

std::multimap<QString, sDiscoveryData> RemotePanelVars::discovered() {
    GenericMutexLocker guard(m_mutex);
    return m_oDiscovered;
}

void RemotePanelVars::clearData(sRemotePanelData& record, int controlType) {
    record = sRemotePanelData{};
    record.controlType = controlType;
}

bool RemotePanelVars::isLocalIp(const QString& ip) {
    BNicManager* nics = GetBNicManager();
    if (nics == nullptr || ip.isEmpty())
        return false;
    const QHostAddress own = nics->getActiveNicAddress(NIC_0, QAbstractSocket::IPv4Protocol);
    // Besides matching the address, card 0 has to be up for it to count as this controller's own.
    return QHostAddress(ip) == own && nics->isUp(NIC_0);
}

void RemotePanelVars::notifyGUIDiscoveryState(bool start) {
    SendToGUI(QString(), kPanelDiscovery, start ? QStringLiteral("start") : QStringLiteral("finished"));
}

void RemotePanelVars::notifyGUIStatusChange(const sRemotePanelData& record) {
    if (record.ipAddress.isEmpty())
        return;
    SendToGUI(record.ipAddress, kPanelStatus, record.online ? QStringLiteral("1") : QStringLiteral("0"));
}

void RemotePanelVars::notifyGUIDiscovered(const sRemotePanelData& record) {
    if (record.ipAddress.isEmpty())
        return;
    // Master unless the panel names another controller; only an attached server knows what it names.
    const QString masterIp = m_pHttpRemoteSvr != nullptr ? m_pHttpRemoteSvr->getMasterIp(record.ipAddress) : QString();
    // An empty master address counts as this controller, so without a server each panel is
    // reported as master.
    const QString master = masterIp.isEmpty() || isLocalIp(masterIp) ? QStringLiteral("1") : QStringLiteral("0");
    // The receiver gets the fields by position. "P1,0,4,-1,1,1" is a panel named P1, an aux panel
    // on the fifth output, without a user-defined list, online and with this controller as master.
    const QStringList items{record.panelName,
                            QString::number(record.controlType),
                            QString::number(record.auxAssignment),
                            QString::number(record.userDefinedIndex),
                            record.online ? QStringLiteral("1") : QStringLiteral("0"),
                            master};
    SendToGUI(record.ipAddress, kPanelDiscovered, items.join(QLatin1Char(',')));
}

void RemotePanelVars::notifyGUIHttpRemoteSrvStarted() {
    SendToGUI(QString(), kHttpServerStarted, QString());
}

void RemotePanelVars::setHttpRemoteSrv(CHttpRemoteSvr* svr) {
    // The server has to be stored and connected before heartbeats are requested, since the panel
    // notices ask it for the master address.
    m_pHttpRemoteSvr = svr;
    connectRemotePanelVarsToHttpServer(this, svr);
}

void RemotePanelVars::startHeartBeatForXMLData() {
    GenericMutexLocker guard(m_mutex);
    // A loaded list with panels is in discovery mode, so this step runs once for it. Later calls
    // return here because the mode was switched off at the end; an empty list returns without a
    // message.
    if (!m_bDiscoveryMode) {
        if (!m_oPanels.empty())
            DebugPrintf("RemotePanelVars::startHeartBeatForXMLData() ERROR ERROR we've got remote panels, but we "
                        "aren't in the right discovery mode");
        return;
    }
    // Done first so that the notices below carry the confirmed names.
    confirmRemoteNames();
    for (auto& [address, record] : m_oPanels) {
        notifyGUIDiscovered(record);
        emit requestStartHeartBeat(address);
        record.heartbeatStarted = true;
    }
    // Leaves the mode without merging: no discovery has taken place, and a merge would delete the
    // panels that sent no reply.
    setDiscoveryMode(false, false);
}

void RemotePanelVars::confirmRemoteNames() {
    GenericMutexLocker guard(m_mutex);
    BNicManager* nics = GetBNicManager();
    // If any condition for asking fails, the method returns and the names stay as they were
    // loaded.
    if (!m_bDiscoveryMode || nics == nullptr)
        return;
    const QHostAddress own = nics->getActiveNicAddress(NIC_0, QAbstractSocket::IPv4Protocol);
    if (own.isNull() || own.protocol() != QAbstractSocket::IPv4Protocol || own == QHostAddress(QHostAddress::AnyIPv4) ||
        !nics->isUp(NIC_0))
        return;
    QUdpSocket socket;
    // An unbound socket would send from any address and port, not card 0's: then nobody is asked.
    if (!socket.bind(own, m_nameConfirmation.localPort)) {
        DebugPrintf("RemotePanelVars::confirmRemoteNames() cannot bind %s:%u\r\n", qPrintable(own.toString()),
                    static_cast<unsigned>(m_nameConfirmation.localPort));
        return;
    }
    static const char kRequest[] = "?";
    // upper_bound jumps to the next different address, so a panel with several records is asked
    // only once.
    for (auto it = m_oPanels.begin(); it != m_oPanels.end(); it = m_oPanels.upper_bound(it->first))
        socket.writeDatagram(kRequest, 1, QHostAddress(it->first), m_nameConfirmation.panelPort);
    // A supplied wait receives the socket and replaces the fixed delay. The mutex stays held
    // meanwhile, so other threads that need the list block until the answers are read.
    if (m_nameConfirmation.wait)
        m_nameConfirmation.wait(socket);
    else
        TimeDelay_us(kNameConfirmWait_us);
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram answer = socket.receiveDatagram();
        const QList<QByteArray> fields = answer.data().split('\0');
        // "hostname=P1" followed by three more NUL-separated fields passes and gives P1. A shorter
        // answer or one with another start is skipped, and reading goes on with the next datagram.
        if (fields.size() < kMinNameFields || !fields.first().startsWith(kHostnameField))
            continue;
        // The sender's address identifies the panel, so an answer from an unlisted one is ignored.
        // With several records at that address only the last is renamed.
        if (sRemotePanelData* record = getRemotePanelData(answer.senderAddress().toString())) {
            record->panelName = QString::fromLatin1(fields.first().mid(kHostnameField.size()));
            record->nicNumber = NIC_0;
        }
    }
}

void RemotePanelVars::changedMasterIp(QString panel_ip, QString master_ip) {
    DebugPrintf("change is good! \"%s\"", qPrintable(master_ip));
    IGuiControlInterface* gui = GetGUIControl();
    if (gui == nullptr)
        return;
    // An empty master address means that the panel names no other controller, so it counts as this
    // one's.
    const bool isMaster = master_ip.isEmpty() || isLocalIp(master_ip);
    GenericMutexLocker guard(m_mutex);
    if (sRemotePanelData* record = getRemotePanelData(panel_ip)) {
        // The report travels queued from the panel's heartbeat: one that answers a question asked before the
        // operator's latest assignment made this controller the master is older than that assignment and must
        // not undo it. Judged under the lock the assignment holds, so the two are strictly ordered.
        if (!isMaster && m_pHttpRemoteSvr != nullptr && m_pHttpRemoteSvr->isOutdatedMasterReport(panel_ip, master_ip)) {
            DebugPrintf("RemotePanelVars::changedMasterIp() \"%s\" older than the panel's assignment, ignored\r\n",
                        qPrintable(panel_ip));
            return;
        }
        // Only the control type is reset; the assignment number stays in the record. Without a
        // type, the panel's presses are no longer routed and it is left out of the lists of
        // assigned panels.
        if (!isMaster)
            record->controlType = REMOTE_CONTROL_NONE;
        // Reported only for a listed panel and with the mutex still held, after the record has
        // been updated.
        gui->RemotePanelMasterIpChanged(panel_ip, master_ip, isMaster);
    }
}

void RemotePanelVars::dumpRemotePanels() {
    GenericMutexLocker guard(m_mutex);
    DebugPrintf("    Existing remote panels ....");
    for (const auto& [address, record] : m_oPanels)
        DebugPrintf("      Address: %s, Name: %s, Index: %d, Online %d", qPrintable(address),
                    qPrintable(record.panelName), record.auxAssignment, record.online ? 1 : 0);
}

void RemotePanelVars::dumpDiscoveredPanels() {
    GenericMutexLocker guard(m_mutex);
    DebugPrintf("    Discovered remote panels ....");
    for (const auto& [address, reply] : m_oDiscovered)
        DebugPrintf("      Address: %s, Name: %s", qPrintable(address), qPrintable(reply.panelName));
}

RemotePanelVars* getRemotePanelVars() {
    // The first call constructs the list and so reads the file; later calls return the same
    // object. The null pointer means that the status of the read is not kept.
    static RemotePanelVars vars(nullptr);
    return &vars;
}

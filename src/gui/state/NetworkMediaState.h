#pragma once

#include "foundation/SBCDataInterface.h"

#include <QString>
#include <QStringList>

#include <map>
#include <mutex>

// One network link as the system pages show it.
struct EnetInfo {
    QString sMACAddr;
    QString sIPAddr;
    QString sNetmaskAddr;
    QString sStaticAddr;
    tag_eDHCPMode eDHCPMode = DHCP_OFF;
    bool bConnected = false;
};

// The still store's background tasks.
enum AllStillsStateTypeEnum : int {
    STILLS_STATE_LOADING = 0,
    STILLS_STATE_DELETING = 1,
    STILLS_STATE_ERASING = 2,
};

// The network links, the still store's background tasks and the mounted removable media. Links and tasks live on the
// GUI thread; the media list is changed by the watcher's thread and read by the maintenance pages' workers, so it
// alone is locked.
class NetworkMediaState {
public:
    static constexpr int kLinks = 3;

    QString getEnetInfoMACAddr(eNICInfo link) const { return valid(link) ? m_enet[link].sMACAddr : QString(); }
    QString getEnetInfoIPAddr(eNICInfo link) const { return valid(link) ? m_enet[link].sIPAddr : QString(); }
    QString getEnetInfoNetmaskAddr(eNICInfo link) const { return valid(link) ? m_enet[link].sNetmaskAddr : QString(); }
    QString getEnetInfoStaticAddr(eNICInfo link) const { return valid(link) ? m_enet[link].sStaticAddr : QString(); }
    tag_eDHCPMode getEnetInfoDHCPMode(eNICInfo link) const { return valid(link) ? m_enet[link].eDHCPMode : DHCP_OFF; }
    bool getEnetInfoConnected(eNICInfo link) const { return valid(link) && m_enet[link].bConnected; }

    void setEnetInfoMACAddr(eNICInfo link, const QString& text) { set(link, &EnetInfo::sMACAddr, text); }
    void setEnetInfoIPAddr(eNICInfo link, const QString& text) { set(link, &EnetInfo::sIPAddr, text); }
    void setEnetInfoNetmaskAddr(eNICInfo link, const QString& text) { set(link, &EnetInfo::sNetmaskAddr, text); }
    void setEnetInfoStaticAddr(eNICInfo link, const QString& text) { set(link, &EnetInfo::sStaticAddr, text); }
    void setEnetInfoDHCPMode(eNICInfo link, tag_eDHCPMode mode) { set(link, &EnetInfo::eDHCPMode, mode); }
    void setEnetInfoConnected(eNICInfo link, bool connected) { set(link, &EnetInfo::bConnected, connected); }

    // Sets a task that exists (0-2); any other key is ignored.
    void setStillsTaskState(int task, bool running);
    bool isStillsBackgroundTaskInProgress() const;
    // "Loading", "Deleting" or "Erasing" for the first task that runs; empty when none does.
    QString GetBackgroundTaskString() const;

    // A copy of the list taken under the lock, one per calling thread, so a worker's list never changes under it.
    QStringList* getMountedPaths();
    // One report of the media watcher: 2 removes the path, 3 adds it (once); any other kind changes nothing.
    void applyFileFinderReport(const QString& path, int state);

private:
    static bool valid(eNICInfo link) { return link >= 0 && link < kLinks; }
    template <class T, class V> void set(eNICInfo link, T EnetInfo::*field, const V& value) {
        if (valid(link))
            m_enet[link].*field = value;
    }

    EnetInfo m_enet[kLinks];
    std::map<AllStillsStateTypeEnum, bool> m_stillsTasks{
        {STILLS_STATE_LOADING, false}, {STILLS_STATE_DELETING, false}, {STILLS_STATE_ERASING, false}};
    mutable std::mutex m_mountedLock;
    QStringList m_mountedPaths;
};

/*
 * Stores each value in the settings or status record and hands the record's answer to one helper
 * that decides whether observers hear of it.
 */
#include "live/VidRef.h"

// The store runs while the first argument is evaluated, so the record has already answered when
// observers are told. A refused value sends nothing, and the caller gets 0 either way.
int VidRef::Announce(int stored, eFrameListenerEvent event, int value) {
    if (stored == SYS_OK)
        UpdateObserversF(event, "%d", value);
    return 0;
}

int VidRef::SetRefOutHPhase(int value) {
    return Announce(m_settings.SetRefOutHPhase(value), kEventRefOutHPhase, value);
}

int VidRef::SetRefOutVPhase(int value) {
    return Announce(m_settings.SetRefOutVPhase(value), kEventRefOutVPhase, value);
}

int VidRef::SetRefOutType(VidRefOutType value) {
    // The enumeration converts to int without a cast, which an enum class would not do.
    return Announce(m_settings.SetRefOutType(value), kEventRefOutType, value);
}

int VidRef::SetLockToInRef(Mode value) {
    return Announce(m_settings.SetLockToInRef(value), kEventLockToInRef, value);
}

int VidRef::SetVLockMode(Mode value) {
    return Announce(m_settings.SetVLockMode(value), kEventVLockMode, value);
}

int VidRef::SetOutHPhase(int value) {
    return Announce(m_settings.SetOutHPhase(value), kEventOutHPhase, value);
}

int VidRef::SetOutVPhase(int value) {
    return Announce(m_settings.SetOutVPhase(value), kEventOutVPhase, value);
}

int VidRef::SetInRefFormat(eFrameFormat value) {
    return Announce(m_status.SetInRefFormat(value), kEventInRefFormat, value);
}

int VidRef::SetInRefStatus(SyncStatus value) {
    return Announce(m_status.SetInRefStatus(value), kEventInRefStatus, value);
}

int VidRef::SetOutSyncLocked(bool value) {
    return Announce(m_status.SetOutSyncLocked(value), kEventOutSyncLocked, value ? 1 : 0);
}

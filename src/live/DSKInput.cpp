/*
 * Reports the cut and fill signals of one input under separate addresses. Frame sync and freeze
 * values are stored and sent at once, while signal states wait for change marks that FinishChunk
 * turns into events. Both signals share the same records, and each has its own mark.
 */
#include "live/DSKInput.h"

DSKInput::DSKInput(DSKInputSettings* settings, DSKInputStatus* status)
    : LiveEntity(kCutAddress, LiveRules().PostCheck(eChunkME)), m_pSettings(settings), m_pStatus(status) {}

void DSKInput::SendSignalState(const EventAddress& signal, unsigned char syncDetected,
                               unsigned char nativeFormatMatch) {
    // A format match counts only with sync: sync 0 and match 1 stay kSignalNoSync, 1 and 0 give
    // kSignalSync, 1 and 1 give kSignalNativeFormat.
    int state = kSignalNoSync;
    if (syncDetected != 0)
        state = nativeFormatMatch != 0 ? kSignalNativeFormat : kSignalSync;
    NotifyAt(signal, kEventSignalState, state);
}

int DSKInput::FinishChunk() {
    if (m_pStatus == nullptr)
        return 0;
    // Fill goes out before cut here, the reverse of the setters' order.
    if (TakeMark(m_bFillChanged))
        SendSignalState(kFillAddress, m_pStatus->GetFillSyncDetected(), m_pStatus->GetFillNativeFormatMatch());
    if (TakeMark(m_bCutChanged))
        SendSignalState(kCutAddress, m_pStatus->GetCutSyncDetected(), m_pStatus->GetCutNativeFormatMatch());
    return 0;
}

// Each of these is reported for the cut signal, then again for the fill signal.
int DSKInput::SetFrameSyncMode(FrameSyncMode value) {
    // This entity was built with the cut address, so the store's own report covers cut and the
    // fill needs a separate send.
    StoreAndNotify(m_pSettings, &DSKInputSetIF::SetFrameSyncMode, value, kEventFrameSyncMode, LiveReport::Always);
    NotifyAt(kFillAddress, kEventFrameSyncMode, value);
    return SYS_OK;
}

int DSKInput::SetFreezeType(eFreezeType value) {
    StoreAndNotify(m_pSettings, &DSKInputSetIF::SetFreezeType, value, kEventFreezeType, LiveReport::Always);
    NotifyAt(kFillAddress, kEventFreezeType, value);
    return SYS_OK;
}

int DSKInput::SetHwFrameSyncMode(FrameSyncMode value) {
    // The hardware's mode goes to the status record, unlike the mode set above.
    StoreAndNotify(m_pStatus, &DSKInputSetStatusIF::SetHwFrameSyncMode, value, kEventHwFrameSyncMode,
                   LiveReport::Always);
    NotifyAt(kFillAddress, kEventHwFrameSyncMode, value);
    return SYS_OK;
}

int DSKInput::SetFreezeMode(Mode value) {
    StoreAndNotify(m_pStatus, &DSKInputSetStatusIF::SetFreezeMode, value, kEventFreezeMode, LiveReport::Always);
    NotifyAt(kFillAddress, kEventFreezeMode, value);
    return SYS_OK;
}

int DSKInput::Freeze(Mode mode) {
    DebugPrint("DSKInput::Freeze %d", mode);
    return 0;
}

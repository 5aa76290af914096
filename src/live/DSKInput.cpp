#include "live/DSKInput.h"

namespace {
constexpr int kCutSignal = 1;
constexpr int kFillSignal = 2;
} // namespace

DSKInput::DSKInput(DSKInputSettings* settings, DSKInputStatus* status) : m_pSettings(settings), m_pStatus(status) {}

template <class IF, class T>
int DSKInput::Immediate(IF* record, int (IF::*setter)(T), T value, eFrameListenerEvent event) {
    Forward(record, setter, value);
    UpdateObserversF(event, "%d 8 1 1 %d", 0, static_cast<int>(value));
    UpdateObserversF(event, "%d 8 2 1 %d", 0, static_cast<int>(value));
    return 0;
}

int DSKInput::SignalFlag(int (DSKInputSetStatusIF::*setter)(unsigned char), unsigned char value, bool& changed) {
    Forward<DSKInputSetStatusIF>(m_pStatus, setter, value);
    changed = true;
    SetPostCheck(true, eChunkME);
    return 0;
}

void DSKInput::SendSignalState(int signal, unsigned char syncDetected, unsigned char nativeFormatMatch) {
    int state = kSignalNoSync;
    if (syncDetected != 0)
        state = nativeFormatMatch != 0 ? kSignalNativeFormat : kSignalSync;
    UpdateObserversF(kEventSignalState, "%d 8 %d 1 %d", 0, signal, state);
}

int DSKInput::FinishChunk() {
    if (m_pStatus == nullptr)
        return 0;
    if (m_bFillChanged) {
        m_bFillChanged = false;
        SendSignalState(kFillSignal, m_pStatus->GetFillSyncDetected(), m_pStatus->GetFillNativeFormatMatch());
    }
    if (m_bCutChanged) {
        m_bCutChanged = false;
        SendSignalState(kCutSignal, m_pStatus->GetCutSyncDetected(), m_pStatus->GetCutNativeFormatMatch());
    }
    return 0;
}

int DSKInput::SetFrameSyncMode(FrameSyncMode value) {
    return Immediate<DSKInputSetIF>(m_pSettings, &DSKInputSetIF::SetFrameSyncMode, value, kEventFrameSyncMode);
}

int DSKInput::SetFreezeType(eFreezeType value) {
    return Immediate<DSKInputSetIF>(m_pSettings, &DSKInputSetIF::SetFreezeType, value, kEventFreezeType);
}

int DSKInput::Freeze(Mode mode) {
    DebugPrint("DSKInput::Freeze %d", mode);
    return 0;
}

int DSKInput::SetCutSyncDetected(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetCutSyncDetected, value, m_bCutChanged);
}

int DSKInput::SetCutLockedToFrame(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetCutLockedToFrame, value, m_bCutChanged);
}

int DSKInput::SetCutMinDelayCapable(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetCutMinDelayCapable, value, m_bCutChanged);
}

int DSKInput::SetCutNativeFormatMatch(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetCutNativeFormatMatch, value, m_bCutChanged);
}

int DSKInput::SetFillSyncDetected(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetFillSyncDetected, value, m_bFillChanged);
}

int DSKInput::SetFillLockedToFrame(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetFillLockedToFrame, value, m_bFillChanged);
}

int DSKInput::SetFillMinDelayCapable(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetFillMinDelayCapable, value, m_bFillChanged);
}

int DSKInput::SetFillNativeFormatMatch(unsigned char value) {
    return SignalFlag(&DSKInputSetStatusIF::SetFillNativeFormatMatch, value, m_bFillChanged);
}

int DSKInput::SetHwFrameSyncMode(FrameSyncMode value) {
    return Immediate<DSKInputSetStatusIF>(m_pStatus, &DSKInputSetStatusIF::SetHwFrameSyncMode, value,
                                          kEventHwFrameSyncMode);
}

int DSKInput::SetFreezeMode(Mode value) {
    return Immediate<DSKInputSetStatusIF>(m_pStatus, &DSKInputSetStatusIF::SetFreezeMode, value, kEventFreezeMode);
}

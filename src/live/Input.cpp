/*
 * Sums up one input's signal reports in a single state number. The signal setters keep their
 * values in members and mark a change; EndChunk then sends the summary, so several reports in one
 * message give one event. Freeze goes out at once instead.
 */
#include "live/Input.h"

Input::Input(int card, InputSel selector, unsigned char index, tag_eConnectorType connector, InputSettings* settings,
             InputStatus* status, bool notify)
    : LiveEntity({selector == INPUT_SEL_NATIVE ? 1 : 2, card + 1, index + 1, connector},
                 LiveRules().Notify(notify).MissingRecord(SYS_OK)),
      m_eSelector(selector), m_pSettings(settings), m_pStatus(status) {
    // With another selector the corrector stays null, and so does what its getters hand out.
    if (selector == INPUT_SEL_NATIVE || selector == INPUT_SEL_UNIVERSAL)
        m_pVideoColor = std::make_unique<VideoColor>(card, static_cast<eInputTypeParent>(selector), index,
                                                     static_cast<unsigned char>(connector), notify,
                                                     settings != nullptr ? settings->GetVideoColorSettings() : nullptr);
}

// Held here only, and reported.
int Input::SetFreezeMode(Mode value) {
    m_eFreezeMode = value;
    return PassOn(kEventFreezeMode, value);
}

// The signal values are held here for the batch's summary; sync and format also go to the status record.
int Input::SetSyncDetected(unsigned char value) {
    // Kept whatever the store answers, so SignalState also works for an input without a status
    // record.
    m_ucSyncDetected = value;
    return StoreAndMark(m_pStatus, &InputSetStatusIF::SetSyncDetected, value, LiveReport::Always);
}

int Input::SetNativeFormatMatch(unsigned char value) {
    m_ucNativeFormatMatch = value;
    return StoreAndMark(m_pStatus, &InputSetStatusIF::SetNativeFormatMatch, value, LiveReport::Always);
}

int Input::SetLockedToFrame(unsigned char value) {
    // Lock plays no part in SignalState, yet its report marks the batch, so EndChunk sends the
    // state again.
    m_ucLockedToFrame = value;
    SignalChange();
    return SYS_OK;
}

int Input::SetMinDelayCapable(unsigned char value) {
    m_ucMinDelayCapable = value;
    SignalChange();
    return SYS_OK;
}

int Input::SignalState() const {
    if (m_ucSyncDetected == 0)
        return 0;
    // With sync 1 and format match 0 a native input gives 1; a universal one skips this test and
    // gives 2.
    if (m_eSelector == INPUT_SEL_NATIVE && m_ucNativeFormatMatch == 0)
        return 1;
    return 2;
}

int Input::EndChunk() {
    if (TakeChanged())
        Notify(kEventSignalState, SignalState());
    return SYS_OK;
}

#include "live/Input.h"

Input::Input(int card, InputSel selector, unsigned char index, tag_eConnectorType connector, InputSettings* settings,
             InputStatus* status, bool notify)
    : m_iCard(card), m_ucIndex(index), m_eConnector(connector), m_eSelector(selector), m_bNotify(notify),
      m_pSettings(settings), m_pStatus(status) {
    if (selector == INPUT_SEL_NATIVE || selector == INPUT_SEL_UNIVERSAL)
        m_pVideoColor = std::make_unique<VideoColor>(card, static_cast<eInputTypeParent>(selector), index,
                                                     static_cast<unsigned char>(connector), notify,
                                                     settings != nullptr ? settings->GetVideoColorSettings() : nullptr);
}

void Input::Report(eFrameListenerEvent event, int value) {
    if (m_bNotify)
        UpdateObserversF(event, "%d %d %d %d %d", m_eSelector == INPUT_SEL_NATIVE ? 1 : 2, m_iCard + 1, m_ucIndex + 1,
                         static_cast<int>(m_eConnector), value);
}

int Input::SetFrameSyncMode(FrameSyncMode value) {
    const int result = m_pSettings != nullptr ? m_pSettings->SetFrameSyncMode(value) : SYS_OK;
    if (result < 0)
        return result;
    Report(kEventFrameSyncMode, value);
    return result;
}

int Input::SetErrorReportingMode(Mode value) {
    const int result = m_pSettings != nullptr ? m_pSettings->SetErrorReportingMode(value) : SYS_OK;
    if (result < 0)
        return result;
    Report(kEventErrorReportingMode, value);
    return result;
}

int Input::SetHwFrameSyncMode(FrameSyncMode value) {
    const int result = m_pStatus != nullptr ? m_pStatus->SetHwFrameSyncMode(value) : SYS_OK;
    if (result < 0)
        return result;
    Report(kEventHwFrameSyncMode, value);
    return result;
}

int Input::SetFreezeMode(Mode value) {
    m_eFreezeMode = value;
    Report(kEventFreezeMode, value);
    return SYS_OK;
}

int Input::SetSyncDetected(unsigned char value) {
    m_ucSyncDetected = value;
    m_bChanged = true;
    if (m_pStatus != nullptr)
        m_pStatus->SetSyncDetected(value);
    return SYS_OK;
}

int Input::SetNativeFormatMatch(unsigned char value) {
    m_ucNativeFormatMatch = value;
    m_bChanged = true;
    if (m_pStatus != nullptr)
        m_pStatus->SetNativeFormatMatch(value);
    return SYS_OK;
}

int Input::SetLockedToFrame(unsigned char value) {
    m_ucLockedToFrame = value;
    m_bChanged = true;
    return SYS_OK;
}

int Input::SetMinDelayCapable(unsigned char value) {
    m_ucMinDelayCapable = value;
    m_bChanged = true;
    return SYS_OK;
}

int Input::SignalState() const {
    if (m_ucSyncDetected == 0)
        return 0;
    if (m_eSelector == INPUT_SEL_NATIVE && m_ucNativeFormatMatch == 0)
        return 1;
    return 2;
}

// A silent input keeps its mark: it never reports, so there is nothing to clear it for.
int Input::EndChunk() {
    if (!m_bNotify || !m_bChanged)
        return SYS_OK;
    m_bChanged = false;
    Report(kEventSignalState, SignalState());
    return SYS_OK;
}

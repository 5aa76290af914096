#include "live/HD15Input.h"

HD15Input::HD15Input(int card, InputSel selector, unsigned char channel, HD15InputSettings& settings,
                     HD15InputStatus& status, bool notify)
    : m_iCard(card), m_eSelector(selector), m_ucChannel(channel), m_bNotify(notify), m_rSettings(settings),
      m_universal(card, selector, channel, CONNECTOR_HD15, *settings.GetUniversalInputSettings(),
                  *status.GetUniversalInputStatus(), notify) {}

void HD15Input::Report(eFrameListenerEvent event, int value) {
    if (m_bNotify)
        UpdateObserversF(event, "%d %d %d %d %d", static_cast<int>(m_eSelector), m_iCard + 1, m_ucChannel + 1,
                         static_cast<int>(CONNECTOR_HD15), value);
}

int HD15Input::SetSamplePhase(int value) {
    const int result = m_rSettings.SetSamplePhase(value);
    if (result == SYS_OK)
        Report(kEventSamplePhase, value);
    return result;
}

int HD15Input::SetSampleMode(eSampleMode value) {
    const int result = m_rSettings.SetSampleMode(value);
    if (result == SYS_OK)
        Report(kEventSampleMode, value);
    return result;
}

int HD15Input::SetEdidName(const char* name) {
    const int result = m_rSettings.SetEdidName(name);
    if (result == SYS_OK && m_bNotify && m_eSelector == INPUT_SEL_UNIVERSAL)
        UpdateObserversF(kEventEdidName, "%d|%d|%d|%d|%s", 1, m_iCard + 1, m_ucChannel + 1,
                         static_cast<int>(CONNECTOR_HD15), m_rSettings.EdidName().c_str());
    return result;
}

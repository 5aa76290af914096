#include "live/DVIInput.h"

DVIInput::DVIInput(int card, InputSel selector, unsigned char channel, DVIInputSettings& settings,
                   DVIInputStatus& status, bool notify)
    : m_iCard(card), m_eSelector(selector), m_ucChannel(channel), m_bNotify(notify), m_rSettings(settings),
      m_universal(card, selector, channel, CONNECTOR_DVI, *settings.GetUniversalInputSettings(),
                  *status.GetUniversalInputStatus(), notify) {}

int DVIInput::SetEdidName(const char* name) {
    const int result = m_rSettings.SetEdidName(name);
    if (result == SYS_OK && m_bNotify && m_eSelector == INPUT_SEL_UNIVERSAL)
        UpdateObserversF(kEventEdidName, "%d|%d|%d|%d|%s", 1, m_iCard + 1, m_ucChannel + 1,
                         static_cast<int>(CONNECTOR_DVI), m_rSettings.EdidName().c_str());
    return result;
}

#include "live/DVIInput.h"

DVIInput::DVIInput(int card, InputSel selector, unsigned char channel, DVIInputSettings& settings,
                   DVIInputStatus& status, bool notify)
    : LiveEntity({selector, card + 1, channel + 1, CONNECTOR_DVI}, LiveRules().Notify(notify)), m_eSelector(selector),
      m_rSettings(settings), m_universal(card, selector, channel, CONNECTOR_DVI, *settings.GetUniversalInputSettings(),
                                         *status.GetUniversalInputStatus(), notify) {}

// The name is reported as the record stored it, and only by a universal input card's connector.
int DVIInput::SetEdidName(const char* name) {
    const int result = Store(&m_rSettings, &DVIInputSetIF::SetEdidName, name);
    if (Taken(result) && m_eSelector == INPUT_SEL_UNIVERSAL)
        Notify(kEventEdidName, m_rSettings.EdidName());
    return result;
}

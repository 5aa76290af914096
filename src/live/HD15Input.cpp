#include "live/HD15Input.h"

HD15Input::HD15Input(int card, InputSel selector, unsigned char channel, HD15InputSettings& settings,
                     HD15InputStatus& status, bool notify)
    : LiveEntity({selector, card + 1, channel + 1, CONNECTOR_HD15}, LiveRules().Notify(notify)), m_eSelector(selector),
      m_rSettings(settings), m_universal(card, selector, channel, CONNECTOR_HD15, *settings.GetUniversalInputSettings(),
                                         *status.GetUniversalInputStatus(), notify) {}

// The name is reported as the record stored it, and only by a universal input card's connector.
int HD15Input::SetEdidName(const char* name) {
    const int result = Store(&m_rSettings, &HD15InputSetIF::SetEdidName, name);
    if (Taken(result) && m_eSelector == INPUT_SEL_UNIVERSAL)
        Notify(kEventEdidName, m_rSettings.EdidName());
    return result;
}

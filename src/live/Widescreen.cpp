#include "live/Widescreen.h"

Widescreen::Widescreen(WidescreenSettings& settings, WidescreenStatus& status, int index)
    : LiveEntity({index}), m_pSettings(&settings), m_pStatus(&status) {}

// The screens are reported together, all six flags as the record holds them.
int Widescreen::SetScreenAssigned(unsigned char screen, bool value) {
    const int result = Store(m_pSettings, &WidescreenSetIF::SetScreenAssigned, screen, value);
    if (Taken(result)) {
        const auto flag = [this](unsigned char s) { return m_pSettings->GetScreenAssigned(s); };
        Notify(kEventScreenAssigned, flag(0), flag(1), flag(2), flag(3), flag(4), flag(5));
    }
    return result;
}

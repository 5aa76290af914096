/*
 * Looks up output channel records and widescreen settings, and works out which screens have a
 * running universal output card behind them. Output slots start at 11 and channels at 1, while
 * widescreens are indexed from 0. An index out of range is answered with null, false,
 * UO_SCREEN_NONE or an empty string.
 */
#include "gui/shell/state/GuiFrameState.h"

#include "foundation/XPTTranslation.h"

namespace {

constexpr int kFirstOutputCardSlot = 11;
constexpr int kCardRunning = 2;

bool OutputSlotValid(int slot) {
    return slot >= kFirstOutputCardSlot && slot < kFirstOutputCardSlot + GuiFrameState::kOutputSlots;
}

bool WidescreenIndexValid(int index) {
    return index >= 0 && index < GuiFrameState::kWidescreens;
}

} // namespace

CardUOCChannelInfo* GuiFrameState::getUOCMapPointer(SlotNumber slot, unsigned char channel) {
    // Slot 12, channel 1 is the record at [1][0].
    return OutputSlotValid(slot) && channel >= 1 && channel <= kChannels
               ? &m_uocChannels[slot - kFirstOutputCardSlot][channel - 1]
               : nullptr;
}

WidescreenSettingsInfo* GuiFrameState::GetWideScreenInfo(int index) {
    return WidescreenIndexValid(index) ? &m_widescreens[index] : nullptr;
}

bool GuiFrameState::IsScreenUsedBy(int index, eUOScreen screen) {
    return WidescreenIndexValid(index) && m_widescreens[index].isScreenUsed(screen);
}

// If several widescreens use the screen, the lowest index wins; -1 means that none does.
int GuiFrameState::GetWidescreenUsingScreen(eUOScreen screen) {
    for (int index = 0; index < kWidescreens; ++index)
        if (IsScreenUsedBy(index, screen))
            return index;
    return -1;
}

eUOScreen GuiFrameState::GetWidescreenFirstScreen(int index) {
    return WidescreenIndexValid(index) ? m_widescreens[index].getFirstScreen() : UO_SCREEN_NONE;
}

QString GuiFrameState::GetScreensAsCommaDelimitedString(int index) {
    return WidescreenIndexValid(index) ? m_widescreens[index].getScreensAsCommaDelimitedString() : QString();
}

int GuiFrameState::GetNumberOfValidUOCScreens() {
    int screens = 0;
    for (int slot = kFirstOutputCardSlot; slot < kFirstOutputCardSlot + kOutputSlots; ++slot) {
        const SlotNumber number{slot};
        // A running card counts with all its channels, whether or not a widescreen uses them.
        if (getCardType(number) == MODULE_UNIVERSAL_OUTPUT &&
            getFrontCardState(number, MODULE_UNIVERSAL_OUTPUT) == kCardRunning)
            screens += kChannels;
    }
    return screens;
}

bool GuiFrameState::IsWidescreenValid(int index) {
    // The index test must come first, as it guards the array access after it.
    if (!WidescreenIndexValid(index) || !m_widescreens[index].isCorrectNumberOfOutputsAssigned())
        return false;
    QSet<int> screens;
    m_widescreens[index].getScreens(screens);
    for (int screen : screens) {
        SlotNumber slot{0};
        int channel = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, channel);
        // One screen whose card is of another type or not running makes the whole widescreen
        // invalid.
        if (getCardType(slot) != MODULE_UNIVERSAL_OUTPUT ||
            getFrontCardState(slot, MODULE_UNIVERSAL_OUTPUT) != kCardRunning)
            return false;
    }
    return true;
}

/*
 * Checks and converts the values the panel code shares, and keeps the one setting that says which
 * controller hardware is being served. The conversions keep no state and write through their out
 * pointers unchecked, so these must not be null. The button and big-controller queries read the
 * hardware setting afresh on each call, so a change takes effect at the next query.
 */
#include "panel/PanelVocabulary.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {
// Indexed by ePanelType.
constexpr const char* kPanelTypeNames[] = {
    "HALF_MIXER_PANEL",     "MIXER_PANEL", "AUX_PANEL", "CUSTOM_PANEL", "JOYSTICK_PANEL", "KNOB_PANEL",
    "EMEM_PANEL",           "LCD_PANEL",   "DVE_PANEL", "NAC_PANEL",    "MVR_PANEL",      "UOC_PANEL",
    "PANEL_TYPE_DONT_CARE",
};
} // namespace

int InRange_eLEDValue_Enum(int value) {
    return value >= LED_DARK && value <= LED_NO_COLOR ? SYS_OK : SYS_RANGE;
}

int InRange_eButtonState_Enum(int state) {
    return state == BUTTON_RELEASED || state == BUTTON_PRESSED ? SYS_OK : SYS_RANGE;
}

const char* PanelTypeToString(ePanelType type) {
    // The table has 13 names, so 12 gives "PANEL_TYPE_DONT_CARE" and 13 is already unknown. A new
    // panel type needs its name at the matching position.
    if (type < 0 || type >= static_cast<int>(std::size(kPanelTypeNames)))
        return "Unknown panel type";
    return kPanelTypeNames[type];
}

void TranslateBankEnumToPanelType(BankEnum bank, signed char key, ePanelType* type, int* instance,
                                  signed char* keyOut) {
    switch (bank) {
    case BANK_ME1:
    case BANK_ME2:
        *type = MIXER_PANEL;
        *instance = bank == BANK_ME1 ? 0 : 1;
        *keyOut = key;
        return;
    // Leaves the switch for the shared half M/E result below, without the error print.
    case BANK_PGM:
        break;
    default:
        ErrorPrintf("TranslateBankEnumToPanelType: Passed invalid eBank %d %d", static_cast<int>(bank),
                    static_cast<int>(key));
        break;
    }
    *type = HALF_MIXER_PANEL;
    *instance = 0;
    *keyOut = 0;
}

void TranslatePanelTypeToBankEnum(ePanelType type, int instance, signed char key, BankEnum* bank, signed char* keyOut) {
    // Reverses the bank translation for the M/E rows: BANK_ME2 with key 1 becomes MIXER_PANEL,
    // instance 1, key 1, and comes back the same. For the half M/E the key is lost, as both
    // directions set it to 0.
    if (type == MIXER_PANEL) {
        *bank = instance == 0 ? BANK_ME1 : BANK_ME2;
        *keyOut = key;
        return;
    }
    if (type != HALF_MIXER_PANEL)
        ErrorPrintf("TranslatePanelTypeToBankEnum: Passed invalid PanelType %d %d", static_cast<int>(type), instance);
    *bank = BANK_PGM;
    *keyOut = 0;
}

bool PanelTypeValid(eBoardType board) {
    return board >= HW_BOARD_SM_KEYBOARD && board <= HW_BOARD_LCD;
}

void ChangeRGBColorToRGBAColor(sRGBColor color, tagRGBA* rgba) {
    rgba->opacity = 0;
    rgba->red = color.red;
    rgba->green = color.green;
    rgba->blue = color.blue;
}

unsigned char TranslateRGBColorToSingleColor(sRGBColor color) {
    // Red 10, green 200, blue 30 gives 200.
    return std::max({color.red, color.green, color.blue});
}

namespace {
std::atomic<eCtrlHWType> g_panelHWType{CTRL_HW_ZRV530};
} // namespace

eCtrlHWType GetPanelHWType() {
    return g_panelHWType.load();
}

void SetPanelHWType(eCtrlHWType type) {
    g_panelHWType.store(type);
}

bool IsButtonValidForPanelHWType(int button) {
    return ButtonExistsOnHWType(GetPanelHWType(), button);
}

bool IsThisABigController() {
    return GetPanelHWType() == CTRL_HW_ZRV560;
}

void WarnBigController(const char* function) {
    DebugPrintf("Warning! %s not handled correctly for ZRV-560", function);
}

#pragma once

#include "foundation/Enum.h"
#include "foundation/PanelTypes.h"

#include <QColor>

// The panel logic's enumerations and colour records as its interfaces name them. The objects of each section are
// numbered by the section that owns them; the members are filled in as those sections are built.

enum eMixerObj : int {};
enum eHalfMixerObj : int {};
enum eEMEMObj : int {};
enum eAUXObj : int {};
enum eCustomObj : int {};

enum eButtonState : int {
    BUTTON_RELEASED = 0,
    BUTTON_PRESSED = 1,
};

// Reported by a board when it is detected; carried and printed, never interpreted.
enum ePanelSize : int {};

// Which part of an M/E row or of the half M/E a (re)initialisation addresses.
enum tag_eSubPanel : int {
    SUB_PANEL_BUS_ROWS = 0,
    SUB_PANEL_TRANSITION = 1,
    SUB_PANEL_BOTH = 2,
};

// What a section resends when it is (re)initialised.
enum eHWUpdateType : int {
    HW_UPDATE_ALL = 0,
    HW_UPDATE_BUTTON_LCD_COLOR = 1,
    HW_UPDATE_BUTTON_LCD = 2,
    HW_UPDATE_BUTTON_BACKLIGHT = 3,
    HW_UPDATE_LABEL_LCD = 5,
};

enum eButtonLCDRow : int {
    BUTTON_LCD_TOP = 0,
    BUTTON_LCD_BOTTOM = 1,
};

enum eLabelLCDRow : int {
    LABEL_LCD_TOP = 0,
    LABEL_LCD_BOTTOM = 1,
};

// The kind of held button whose repeat timer fires; 1 is not used.
enum ePanelHoldBtnType : int {
    HOLD_BTN_DSK = 0,
    HOLD_BTN_MIX = 2,
    HOLD_BTN_WIPE = 3,
    HOLD_BTN_FX = 4,
    HOLD_BTN_KEY_ARM = 5,
    HOLD_BTN_MEM_FUNCTION = 6,
    HOLD_BTN_MEM_CUSTOM = 7,
    HOLD_BTN_MEM_STILL = 8,
    HOLD_BTN_MEM_CLEAR = 9,
    HOLD_BTN_AUX_ASSIGN = 10,
};

// Which bus a source is routed to.
enum eBusSrcType : int {
    BUS_SRC_PROGRAM = 0,
    BUS_SRC_PREVIEW = 1,
    BUS_SRC_KEY_ALPHA = 2,
    BUS_SRC_KEY_FILL = 3,
};

// The controller hardware: the smaller ZRV-530 panel (the one that runs) or the larger ZRV-560 panel.
enum eCtrlHWType : int {
    CTRL_HW_ZRV530 = 0,
    CTRL_HW_ZRV560 = 1,
};

// Whether a bus button exists on the given controller hardware: the ZRV-530 panel has 0 to 20, 61 and 71 on, the
// ZRV-560 panel every button but 62 to 70, any other type none. The GUI and the panel logic ask the same question.
constexpr bool ButtonExistsOnHWType(eCtrlHWType type, int button) {
    const bool missingOnBoth = button >= 62 && button <= 70;
    switch (type) {
    case CTRL_HW_ZRV530:
        return !(button >= 21 && button <= 60) && !missingOnBoth;
    case CTRL_HW_ZRV560:
        return !missingOnBoth;
    }
    return false;
}

// The boards of the hardware panel; eBoardType numbers the same boards.
enum eHWBoardType : int {
    HW_BOARD_ALL = 0,
    HW_BOARD_SM_KEYBOARD = 1,
    HW_BOARD_LG_L_KEYBOARD = 2,
    HW_BOARD_SM_CUSTOM = 3,
    HW_BOARD_LG_L_CUSTOM = 4,
    HW_BOARD_SM_TRANSITION = 5,
    HW_BOARD_LG_TRANSITION = 6,
    HW_BOARD_LCD = 7,
    HW_BOARD_UNKNOWN = 8,
};
using eBoardType = eHWBoardType;

// What a remote panel controls: nothing, an aux output (aux panel) or a custom bus (custom panel). The remote-panel
// list and the touch screen's assignment page both speak it.
enum RemotePanelControlType : int {
    REMOTE_CONTROL_NONE = -1,
    REMOTE_CONTROL_AUX = 0,
    REMOTE_CONTROL_CUSTOM = 1,
};

// A board's name as the console and the panel logic print it; "Unknown" outside the enumeration.
inline const char* HWBoardTypeName(eHWBoardType board) {
    constexpr const char* kNames[] = {"ALL BOARDS",    "SM_KEYBOARD",   "LG_L_KEYBOARD", "SM_CUSTOM",    "LG_L_CUSTOM",
                                      "SM_TRANSITION", "LG_TRANSITION", "LCD",           "UNKNOWN BOARD"};
    if (board < HW_BOARD_ALL || board > HW_BOARD_UNKNOWN)
        return "Unknown";
    return kNames[board];
}

// The colour of a remote panel's button display.
enum eBacklightColors : int {
    BACKLIGHT_GREEN = 0,
    BACKLIGHT_RED = 1,
    BACKLIGHT_AMBER = 2,
    BACKLIGHT_OFF = 3,
};

// How a transition section reads its fader: 1, the position is the fader value (0 to 4096); any other value, its
// distance from 4096.
enum eTBARDirection : int {
    TBAR_DIRECTION_DOWN = 0,
    TBAR_DIRECTION_UP = 1,
};

// A five-character cell of a section's text-screen line, 0 to 3.
enum eLCDColumn : int {
    LCD_COLUMN_0 = 0,
    LCD_COLUMN_1 = 1,
    LCD_COLUMN_2 = 2,
    LCD_COLUMN_3 = 3,
};

// A bus button within its row, 0 to 73; -1 where no button was pressed.
enum eButtonNumIdxType : int {
    BUTTON_IDX_NONE = -1,
};

// The logic value of a lamp button, which chooses its colour; 6 passes the range check but has no colour.
enum eLEDValue : int {
    LED_DARK = 0,
    LED_OFF = 1,
    LED_ON = 2,
    LED_AMBER = 3,
    LED_RED = 4,
    LED_DIM_RED = 5,
    LED_NO_COLOR = 6,
};

// Whether a bus button has a source behind it.
enum eBusInputSrcType : int {
    BUS_INPUT_UNASSIGNED = 0,
    BUS_INPUT_ASSIGNED = 1,
};

// A lamp colour.
struct sRGBColor {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

// A button-display colour; the panel logic always builds it opaque (255).
struct tagRGBA {
    unsigned char opacity = 0;
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

// What a custom button is mapped to: 0 a system function, 1 a transition, 2 a memory recall, 3 to 5 reserved, 6
// unassigned. The kinds are the custom maps'.
enum CustomMapTypeEnum : int {
    CUSTOM_MAP_SYSTEM = 0,
    CUSTOM_MAP_TRANSITION = 1,
    CUSTOM_MAP_MEMORY = 2,
    CUSTOM_MAP_UNASSIGNED = 6,
};

// The custom buses 0 to 12. As an enumeration (built by the touch screen's map-buttons page, registered as
// "CustomBus") its members name the buses: "Custom", "M/E 1 Key", "M/E 2 Key", "Custom1" to "Custom10".
class CustomBusEnum : public Enum {
public:
    enum Values : int {
        FIRST = 0,
        LAST = 12,
    };
    static constexpr int kBuses = LAST + 1;

    // Every member with the same two colours (the GUI's palette is not reachable here).
    CustomBusEnum(const char* name, QColor back, QColor text);
};

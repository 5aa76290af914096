#pragma once

// The kind of a panel section; the live model also uses it to say which kind of parent an entity reports for.
enum ePanelType : int {
    HALF_MIXER_PANEL = 0,
    MIXER_PANEL = 1,
    AUX_PANEL = 2,
    CUSTOM_PANEL = 3,
    JOYSTICK_PANEL = 4,
    KNOB_PANEL = 5,
    EMEM_PANEL = 6,
    LCD_PANEL = 7,
    DVE_PANEL = 8,
    NAC_PANEL = 9,
    MVR_PANEL = 10,
    UOC_PANEL = 11,
    PANEL_TYPE_DONT_CARE = 12,
};

// A keyer bank: M/E 1, M/E 2, and the half M/E (program) whose one keyer is the DSK. Keys within a bank are numbered
// from 0.
enum BankEnum : int {
    BANK_ME1 = 0,
    BANK_ME2 = 1,
    BANK_PGM = 2,
};

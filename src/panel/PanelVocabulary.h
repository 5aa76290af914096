#pragma once

#include "foundation/PanelEnums.h"

// Range checks and conversions of the panel's shared vocabulary. The range checks answer 0 or -9994.

int InRange_eLEDValue_Enum(int value);
int InRange_eButtonState_Enum(int state);

// "Unknown panel type" for a value outside the enumeration.
const char* PanelTypeToString(ePanelType type);

// Bank 0 and 1 are the M/E rows 0 and 1 with the key unchanged; bank 2, and (with an error print) any other, is
// the half M/E with key 0.
void TranslateBankEnumToPanelType(BankEnum bank, signed char key, ePanelType* type, int* instance, signed char* keyOut);
// The half M/E, and (with an error print) any type but an M/E row, is bank 2 with key 0; an M/E row instance 0 is
// bank 0 and any other instance bank 1, with the key unchanged.
void TranslatePanelTypeToBankEnum(ePanelType type, int instance, signed char key, BankEnum* bank, signed char* keyOut);

// Whether a board type names one board of the panel (1 to 7): not all boards, not an unknown one.
bool PanelTypeValid(eBoardType board);

// Opacity 0, the three components copied.
void ChangeRGBColorToRGBAColor(sRGBColor color, tagRGBA* rgba);
// A single-colour lamp's brightness: the largest component.
unsigned char TranslateRGBColorToSingleColor(sRGBColor color);

// The controller hardware the panel logic serves; nothing sets it, so the ZRV-530 panel runs. Named apart from
// the GUI shell's getZRVHWType, which a program linking both libraries also has.
eCtrlHWType GetPanelHWType();
// Nothing in the program calls it; tests use it to walk the ZRV-560 paths.
void SetPanelHWType(eCtrlHWType type);
bool IsThisABigController();
// Whether a bus button exists on the hardware the panel logic serves (GetPanelHWType).
bool IsButtonValidForPanelHWType(int button);
// The warning every ZRV-560 path of the panel logic prints, with the function's name.
void WarnBigController(const char* function);

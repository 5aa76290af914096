#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

// The crosspoint output that feeds a keyer's alpha (input 0) or fill (input 1); 71 for none.
XPTOutput TranslateBankKeyInfoToXPTOutput(BankEnum bank, signed char key, signed char input);

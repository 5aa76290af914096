#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

class FrameSettings;
class KeySettings;

// Routes a keyer's alpha (input 0) or fill (input 1) through DVE channel (dve, channel) with mode 1, or undoes that
// routing with mode 0, on the program's command link. The settings are the ones the keyer's current source is read
// from. Out-of-range arguments, null settings or no link do nothing.
void RouteKeyAndDVE(int dve, int channel, Mode mode, BankEnum bank, signed char key, signed char input,
                    FrameSettings* settings);

// Corrects the fill source of a key just copied into the target: a self fill takes the alpha source, a split fill
// of a luma key routed through a DVE channel takes that channel's output.
void AdjustFillSourceDuringCopyKeySettings(FrameSettings* target, KeySettings* key, BankEnum bank,
                                           signed char keyIndex);

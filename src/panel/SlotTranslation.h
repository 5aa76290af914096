#pragma once

#include "foundation/DataLabels.h"
#include "foundation/FrameEnums.h"
#include "foundation/FrameInput.h"
#include "foundation/PanelTypes.h"

class DVEChannelSettings;
class FrameSettings;
class KeySettings;
class SrcSettings;

// Translations between the three ways a video source is named: a crosspoint input of the frame's matrix, a frame slot
// with a card input or output, and the source records inside the frame settings that feed a keyer, a DVE channel or
// an output. They keep no state; the ones that must know which card sits in slots 3 and 4 read the live frame status.

// Card index = slot - offset - 1 for input cards; DVE, output and aux-output card index = slot - offset.
int GetNICSlotOffset();
int GetUICSlotOffset();
int GetDVESlotOffset();
int GetUOCSlotOffset();
int GetNACSlotOffset();

// The crosspoint input fed by a card input (1-based). Slot 8 gives the M/E card's external key input index (0 or 1)
// and sets meCardSource, which is written only then.
int TranslateSlotToXPTInput(SlotNumber slot, int input, ModuleType module, int* crosspoint, bool* meCardSource);
// The slot and 1-based input of the card that feeds a crosspoint input.
int TranslateXPTToSlotInput(XPTInput crosspoint, unsigned char* slot, unsigned char* input);
// The connector that a crosspoint input's card input uses now.
int GetActiveConnectorFromXPT(XPTInput crosspoint, tag_eConnectorType* connector);

// Records inside the given settings; null for indexes out of range or null settings.
DVEChannelSettings* GetDVEChnlSettingPointer(unsigned char card, unsigned char channel, FrameSettings* settings);
KeySettings* GetKeySettingPointer(BankEnum bank, signed char key, FrameSettings* settings);
// The keyer's alpha (which 0, label AlphaSrc) or fill (which 1, label FillSrc) source; the label is written only
// when the source is found.
SrcSettings* GetKeySrcPointer(BankEnum bank, signed char key, signed char which, FrameSettings* settings,
                              eDataLabel* label);

// Whether a keyer input is routed through a DVE channel: found is cleared first; card and channel are written only
// when found, with the keyer's DVE mode.
int IsKeyAssignedToDVE(BankEnum bank, signed char key, signed char which, FrameSettings* settings, bool* found,
                       signed char* card, signed char* channel, Mode* mode, bool check = false);
// A key source that names a DVE channel's output resolves to that channel's source in the key frame; any other
// source to itself.
SrcSettings* GetActualKeySourcePointerForPreset(SrcSettings* source, unsigned char keyFrame, FrameSettings* settings);
SrcSettings GetActualKeySource(SrcSettings source, unsigned char keyFrame, FrameSettings* settings);

#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

#include <QString>

// The GUI's numberings of the frame's hardware: card slots 1-14 by module type, crosspoint inputs of the input
// cards, keyer names. They answer the same numbers as the controller's own tables; those that must know which card
// sits in slot 3 or 4, or how a keyer is routed, read the GUI's cache (GetDUZData) and answer "none" without it.

// Bit n-1 set: slot n may hold the type. 0 for a type no slot holds.
unsigned short GUIGetModuleMask(ModuleType type);
// The slot of the n-th (0-based) card of the type; 0 when there is no such card.
SlotNumber GUIGetSlotNumber(short n, ModuleType type);
// The 0-based position of the slot among the type's slots; -1 when the type does not go there.
signed char GUIGetIndexNumber(SlotNumber slot, ModuleType type);
int getMaxSlotNum();

// True for the source buckets an aux output may take: up to 35 and 39 to 74 (not the M/E programs 36-38).
bool InRangeAuxSourceBucket(int bucket);

// The crosspoint input of a card input (1-based). Slots 3 and 4 give the universal card's crosspoints for inputs 1
// and 2 unless the type is 1 (native). -9999, with "Change Map name not handled yet" and -1, for a slot without
// input cards.
int TranslateSlotToXPTInputGUI(SlotNumber slot, int input, ModuleType type, int* crosspoint);
// The slot and input behind a crosspoint input; slot 0 and input 0 for one no input card feeds. The crosspoints that
// slots 3 and 4 share between their two cards take the row of the card the type names, or for another type the card
// the GUI cache reports there. Always 0.
int TranslateXPTToSlotInputGUI(XPTInput crosspoint, unsigned char* slot, unsigned char* input, ModuleType type);
// The active connector the GUI cache holds for the crosspoint's input; untouched when it holds none.
void GetActiveConnectorFromXPTGUI(XPTInput crosspoint, tag_eConnectorType* connector);

// Whether a keyer input (signal 0 cut, 1 fill) is fed through a DVE channel, by the GUI cache's records: assigned is
// cleared first; on a match card, channel (0-based) and the keyer's DVE mode are written, a match on DVE card 1
// replacing one on card 0.
void IsKeyAssignedToDVEGUI(BankEnum bank, signed char key, signed char signal, bool* assigned, signed char* card,
                           signed char* channel, Mode* mode);
// "M/E 1, Key 1" ... "M/E 2, Key 2" or "DSK" for a keyer's crosspoint output (either signal); empty for none.
QString getKeyerString(XPTOutput output);
// Key index 0-3 for "M/E 1, Key 1" ... "M/E 2, Key 2", 4 for "DSK"; false, with the index unwritten, otherwise.
bool TranslateDeviceToKeyIndex(const QString& device, int* key);
// DVE channel 1-4 as slot and channel: 2 is slot 9 channel 2, 3 slot 10 channel 1, 4 slot 10 channel 2, any other
// slot 9 channel 1.
void TranslateDVEChnlNumToSlotnumAndChnl(unsigned char dveChannel, SlotNumber* slot, unsigned char* channel);

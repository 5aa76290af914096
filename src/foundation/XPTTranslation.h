#pragma once

#include "foundation/DataLabels.h"
#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

#include <QString>
#include <string>

// Translations the GUI side shares with the controller: the crosspoint outputs that feed the keyers, the crosspoint
// input range, output-card outputs as widescreen screens, and the numeric device texts of DVE and output channels.

// The crosspoint output that feeds a keyer's alpha (input 0) or fill (input 1); 71 for none.
XPTOutput TranslateBankKeyInfoToXPTOutput(BankEnum bank, signed char key, signed char input);
// The keyer input a crosspoint output feeds. For any other output it warns, gives bank 2, key 0, input 1 and false.
bool TranslateXPTOutputToBankKeyInfo(XPTOutput output, BankEnum* bank, signed char* key, signed char* input);

// 0 for a crosspoint input of the matrix (0 to 71), else -9994.
int InRangeCrossPointInput(XPTInput input);

// Output-card outputs as screens: slot 11 outputs 0 and 1 are screens 0 and 1, slot 12 screens 2 and 3, slot 13
// screens 4 and 5; anything else screen 6 (none), which translates back to slot 0 and output -1.
eUOScreen TranslateUOCardChannelToWideScreenChannelEnum(const SlotNumber& slot, const int& channel);
void TranslateWideScreenChannelEnumToUOCardChannel(const eUOScreen& screen, SlotNumber& slot, int& output);

// Card index = slot - offset - 1 for input cards; DVE, output and aux-output card index = slot - offset.
int GetNICSlotOffset();
int GetUICSlotOffset();
int GetDVESlotOffset();
int GetUOCSlotOffset();
int GetNACSlotOffset();

// The data label of a connector's record (1 SDI, 2 HD15, 3 DVI); false, with the label untouched, for a connector
// the inputs do not have.
bool ConnectorLabel(int connector, eDataLabel* label);
// The crosspoint input behind an M/E's clean-feed or program output and the M/E's label; 71 where there is none.
void TranslateMEToXPT(eME me, eCLNOut output, XPTInput* crosspoint, std::string* label);

// "module slot output" of an output channel. -8999, with the module type unwritten, for fewer than three numbers;
// slot and output hold what was read.
int ConvertDeviceToUOCParams(const QString& device, ModuleType* module, int* slot, int* output);
// "module slot channel [keyFrame]" of a DVE channel; the key frame is 1 when absent. -8999 as above.
int ConvertDeviceToDVEParams(const QString& device, ModuleType* module, int* slot, int* channel, int* keyFrame);

// Device strings built for the GUI: "6 slot channel keyFrame" of a DVE key frame by slot or by DVE card (1-based;
// card 1 is slot 9, a card without a slot gives slot 0), "3 slot output" of an output-card channel by card (1-based,
// slots 11-13). A zero card, channel, output or key frame is reported and taken as 1.
QString TranslateDVESlotToString(SlotNumber slot, unsigned short channel, unsigned char keyFrame);
QString TranslateDVECardToString(unsigned short card, unsigned short channel, unsigned char keyFrame);
QString TranslateUOCCardToString(unsigned short card, unsigned short output);

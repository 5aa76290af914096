#pragma once

#include "foundation/DataLabels.h"
#include "foundation/FrameEnums.h"
#include "foundation/FrameInput.h"
#include "foundation/PanelTypes.h"
#include "foundation/XPTTranslation.h"

class CtrlAuxOutElement;
class CtrlBusElement;
class DVEChannelSettings;
class FrameSettings;
class KeySettings;
class SrcSettings;

// Translations between the three ways a video source is named: a crosspoint input of the frame's matrix, a frame slot
// with a card input or output, and the source records inside the frame settings that feed a keyer, a DVE channel or
// an output. They keep no state; the ones that must know which card sits in slots 3 and 4, or whether a card is
// ready, read the live frame status. Callers that need a consistent view hold the frame lock.

// The crosspoint input fed by a card input (1-based). Slot 8 gives the M/E card's external key input index (0 or 1)
// and sets meCardSource, which is written only then. A slot without card inputs prints an error, gives -1 and -9999.
int TranslateSlotToXPTInput(SlotNumber slot, int input, ModuleType module, int* crosspoint, bool* meCardSource);
// The slot and 1-based input of the card that feeds a crosspoint input. -9989 without a frame; -9994 (slot 0,
// input 1) for a crosspoint no input card feeds; -9999 for a line the card fitted in slot 3 or 4 does not use.
int TranslateXPTToSlotInput(XPTInput crosspoint, unsigned char* slot, unsigned char* input);
// The input card slot of a crosspoint, from the wiring alone; -9994 and slot 0 for any other crosspoint.
int TranslateXPTToSlot(XPTInput crosspoint, unsigned char* slot);
// The crosspoint input carrying a card output (0-based): the M/E card's nine outputs and slot 14's three.
int TranslateSlotOutputToXPTInput(SlotNumber slot, int output, ModuleType module, int* crosspoint);
// The M/E card output (1-based) behind a crosspoint input; -9994, slot 0 and output 1 for any other crosspoint.
int TranslateXPTToSlotOutput(XPTInput crosspoint, unsigned char* slot, unsigned char* output);
// The connector that a crosspoint input's card input uses now: BNC for native input cards, the channel's active
// connector for universal ones. The connector is untouched when the translation fails.
int GetActiveConnectorFromXPT(XPTInput crosspoint, tag_eConnectorType* connector);

// Whether the card of an output module is ready; false without a frame.
bool CardAvailable(ModuleType module, SlotNumber slot);
bool CardAvailable(const CtrlAuxOutElement& output);
// The ready output card in slots 11 to 13 (aux-output before output card before multiviewer); 31 for none. Nothing
// is written without a frame.
void FindCardInSlot(SlotNumber slot, ModuleType* module);

// Records inside the given settings; null for indexes out of range or null settings.
DVEChannelSettings* GetDVEChnlSettingPointer(unsigned char card, unsigned char channel, FrameSettings* settings);
// The source ("DVESrc") of a key frame of a DVE channel's effect.
SrcSettings* GetDVESrcSettingPointer(unsigned char card, unsigned char channel, unsigned char keyFrame,
                                     FrameSettings* settings);
// Bank 0 and 1 are M/E 1 and M/E 2, bank 2 the half M/E's DSK keyer (key ignored there).
KeySettings* GetKeySettingPointer(BankEnum bank, signed char key, FrameSettings* settings);
// The keyer's alpha (which 0, label AlphaSrc) or fill (which 1, label FillSrc) source; the label is written only
// when the source is found.
SrcSettings* GetKeySrcPointer(BankEnum bank, signed char key, signed char which, FrameSettings* settings,
                              eDataLabel* label);

// Source buckets 0 to 75.
bool IsSrcBucketIdxValid(int index);

// Whether a keyer input is routed through a DVE channel: found and mode are cleared first; card, channel and mode
// are written when found, the mode being the keyer's DVE mode. A match on DVE card 1 overrides one on card 0. With
// check, the fill of a self-filled luma or chroma keyer in DVE mode looks for its alpha path, which then carries it.
int IsKeyAssignedToDVE(BankEnum bank, signed char key, signed char which, FrameSettings* settings, bool* found,
                       signed char* card, signed char* channel, Mode* mode, bool check = false);
// The same as one value: where a keyer input's path passes through a DVE channel, and the keyer's DVE mode.
struct KeyDVERoute {
    bool found = false;
    signed char card = 0;
    signed char channel = 0;
    Mode mode = MODE_OFF;
};
KeyDVERoute FindKeyDVERoute(BankEnum bank, int key, int which, FrameSettings* settings, bool check = false);
// The crosspoint input that a DVE channel's output feeds; false when it has none.
bool GetDVEOutputXPT(int card, int channel, XPTInput* output);

// A key source that names a DVE channel's output resolves to that channel's source in the key frame; any other
// source to itself. Null when either pointer is null.
SrcSettings* GetActualKeySourcePointerForPreset(SrcSettings* source, unsigned char keyFrame, FrameSettings* settings);
// A copy of what GetActualKeySourcePointerForPreset finds; the source itself where that finds nothing.
SrcSettings GetActualKeySource(SrcSettings source, unsigned char keyFrame, FrameSettings* settings);
// A memory recall sets a key's alpha or fill source to the bus element: when the keyer is fed through a DVE channel
// in DVE mode, the element goes into both key frames of that channel in the recalled settings and the key source
// names the channel's output; otherwise into the key source. Every field of the key source is flagged. Returns 0.
int HandlePresetKeySource(BankEnum bank, signed char key, signed char which, SrcSettings* keySource,
                          FrameSettings* recalled, FrameSettings* current, const CtrlBusElement& element);

// Copies the program (or preview) source of a card output into target, values, flags and labels alike. Returns 1
// when the output names a record (even one beyond the card's outputs, which copies nothing), else 0.
int TranslateModuleSlotOutToSrc(ModuleType module, SlotNumber slot, int output, SrcSettings* target,
                                FrameSettings* settings, bool program);

// A source description into a source record through its setters (each flags its field): -9989 for a null target.
int CopyTranslatorFrame(const sFrameInputStruct& source, SrcSettings* target);
int CopyTranslatorFrame(const CtrlBusElement& source, SrcSettings* target);
// A source record's values into a source description.
int CopyTranslatorFrame(const SrcSettings& source, sFrameInputStruct* target);
int CopyTranslatorFrame(const sFrameInputStruct& source, sFrameInputStruct* target);

// Whether text starts with the part of pattern before its first separator; false when the separator is missing.
bool StrStartsWith(const char* text, const char* pattern, char separator);

/*
 * Maps between the numbers used for crosspoints, output cards and device texts, mostly through
 * small constant tables scanned in order. The keyer table is read in both directions, and the
 * screen slot table serves both screen conversions, so one edit to a table changes both ways at
 * once. Device texts are built from numbers and scanned back into them, with module type first and
 * slot second. Nothing here keeps state between calls, and a failed translation shows in a return
 * code, a false or a reserved value.
 */
#include "foundation/XPTTranslation.h"

#include "foundation/Debug.h"
#include "foundation/GuiSlotTranslation.h"
#include "foundation/SysErrors.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr XPTOutput kNoXPTOutput = static_cast<XPTOutput>(71);
// Valid inputs run from 0 to 71, so the 71 that stands for "none" also passes
// InRangeCrossPointInput. A caller has to compare with 71 itself to detect a missing crosspoint.
constexpr int kCrossPointInputs = 72;

// The frame's wiring of keyer inputs to crosspoint outputs.
struct KeyerOutput {
    BankEnum bank;
    signed char key;
    signed char input; // 0 alpha (cut), 1 fill
    int output;
};

// clang-format off
constexpr KeyerOutput kKeyerOutputs[] = {
    {BANK_ME1, 0, 0, 57}, {BANK_ME1, 0, 1, 67}, {BANK_ME1, 1, 0, 61}, {BANK_ME1, 1, 1, 55},
    {BANK_ME2, 0, 0, 53}, {BANK_ME2, 0, 1, 47}, {BANK_ME2, 1, 0, 41}, {BANK_ME2, 1, 1, 35},
    {BANK_PGM, 0, 0, 66}, {BANK_PGM, 0, 1, 60},
};
// clang-format on

// Output-card slots in screen order; each card has two outputs.
constexpr int kScreenSlots[] = {11, 12, 13};
constexpr int kOutputsPerCard = 2;

} // namespace

XPTOutput TranslateBankKeyInfoToXPTOutput(BankEnum bank, signed char key, signed char input) {
    // The bank, key and input must all match one row: BANK_ME2, key 1, input 0 gives 41. BANK_PGM
    // has rows for key 0 only, so its key 1 falls through to 71.
    for (const auto& row : kKeyerOutputs)
        if (row.bank == bank && row.key == key && row.input == input)
            return static_cast<XPTOutput>(row.output);
    return kNoXPTOutput;
}

bool TranslateXPTOutputToBankKeyInfo(XPTOutput output, BankEnum* bank, signed char* key, signed char* input) {
    // Each output number occurs in one row only, which makes the reverse look-up unambiguous. A
    // new row has to keep the outputs distinct, or the earlier row would hide the later one.
    for (const auto& row : kKeyerOutputs) {
        if (row.output == output) {
            *bank = row.bank;
            *key = row.key;
            *input = row.input;
            return true;
        }
    }
    // The values written below are the same as those of the real row for output 60, so only the
    // false result tells the two cases apart.
    DebugPrintf("Warning TranslateXPTOutputToBankKeyInfo, eXPTOut=%d, (71=unassigned)", static_cast<int>(output));
    *bank = BANK_PGM;
    *key = 0;
    *input = 1;
    return false;
}

int InRangeCrossPointInput(XPTInput input) {
    // A negative crosspoint (the "unset" -1 of the device parsers) is no more an input than 72 is.
    return input >= 0 && input < kCrossPointInputs ? SYS_OK : SYS_RANGE;
}

eUOScreen TranslateUOCardChannelToWideScreenChannelEnum(const SlotNumber& slot, const int& channel) {
    if (channel < 0 || channel >= kOutputsPerCard)
        return UO_SCREEN_NONE;
    // The position in the table, not the slot number, gives the screen: slot 12 is at position 1,
    // so its channel 1 is screen 1 * 2 + 1 = 3. Reordering the table renumbers the screens.
    for (int card = 0; card < static_cast<int>(std::size(kScreenSlots)); ++card)
        if (kScreenSlots[card] == slot)
            return static_cast<eUOScreen>(card * kOutputsPerCard + channel);
    return UO_SCREEN_NONE;
}

void TranslateWideScreenChannelEnumToUOCardChannel(const eUOScreen& screen, SlotNumber& slot, int& output) {
    if (screen < UO_SCREEN_FIRST || screen > UO_SCREEN_LAST) {
        slot = SlotNumber{0};
        output = -1;
        return;
    }
    // Undoes card * 2 + channel: screen 5 gives position 5 / 2 = 2, which is slot 13, and output 5
    // % 2 = 1. The range check above keeps the index inside the table.
    slot = static_cast<SlotNumber>(kScreenSlots[screen / kOutputsPerCard]);
    output = screen % kOutputsPerCard;
}

int ConvertDeviceToUOCParams(const QString& device, ModuleType* module, int* slot, int* output) {
    const std::string text = device.toStdString();
    // The type is scanned into a local so that the caller's module changes only once all three
    // numbers were read.
    int type = 0;
    // Slot and output are written as they are read, so a short text still leaves what it held.
    if (std::sscanf(text.c_str(), "%d %d %d", &type, slot, output) < 3)
        return SYS_BAD_OPTION;
    *module = static_cast<ModuleType>(type);
    return SYS_OK;
}

int ConvertDeviceToDVEParams(const QString& device, ModuleType* module, int* slot, int* channel, int* keyFrame) {
    const std::string text = device.toStdString();
    *keyFrame = 1;
    int type = 0;
    // Three conversions are enough because the key frame is optional: "6 9 2" leaves the 1 set
    // beforehand, while "6 9 2 4" replaces it.
    if (std::sscanf(text.c_str(), "%d %d %d %d", &type, slot, channel, keyFrame) < 3)
        return SYS_BAD_OPTION;
    *module = static_cast<ModuleType>(type);
    return SYS_OK;
}

namespace {
// A zero number is reported under the caller's name and taken as 1, so that the device string stays well formed.
unsigned NonZero(unsigned number, const char* caller, const char* field) {
    if (number != 0)
        return number;
    ErrorPrintf("%s called with %s = 0", caller, field);
    return 1;
}

QString DVEDeviceString(int slot, unsigned channel, unsigned keyFrame) {
    return QStringLiteral("%1 %2 %3 %4").arg(static_cast<int>(MODULE_DVE)).arg(slot).arg(channel).arg(keyFrame);
}
} // namespace

QString TranslateDVESlotToString(SlotNumber slot, unsigned short channel, unsigned char keyFrame) {
    const unsigned c = NonZero(channel, "TranslateDVESlotToString", "uiChnlNum");
    const unsigned k = NonZero(keyFrame, "TranslateDVESlotToString", "uiKeyFrameNum");
    return DVEDeviceString(slot, c, k);
}

QString TranslateDVECardToString(unsigned short card, unsigned short channel, unsigned char keyFrame) {
    const unsigned n = NonZero(card, "TranslateDVECardToString", "uiCardNum");
    const unsigned c = NonZero(channel, "TranslateDVECardToString", "uiChnlNum");
    const unsigned k = NonZero(keyFrame, "TranslateDVECardToString", "uiKeyFrameNum");
    // NonZero has made the card at least 1, so n - 1 is a zero-based index that cannot wrap below
    // zero.
    return DVEDeviceString(GUIGetSlotNumber(static_cast<short>(n - 1), MODULE_DVE), c, k);
}

QString TranslateUOCCardToString(unsigned short card, unsigned short output) {
    const unsigned n = NonZero(card, "TranslateUOCCardToString", "uiCardNum");
    const unsigned o = NonZero(output, "TranslateUOCCardToString", "uiChnlNum");
    return QStringLiteral("%1 %2 %3")
        .arg(static_cast<int>(MODULE_UNIVERSAL_OUTPUT))
        .arg(static_cast<int>(GUIGetSlotNumber(static_cast<short>(n - 1), MODULE_UNIVERSAL_OUTPUT)))
        .arg(o);
}

int GetNICSlotOffset() {
    return 0;
}
int GetUICSlotOffset() {
    return 2;
}
int GetDVESlotOffset() {
    return 9;
}
// Equals the first entry of kScreenSlots, so slot 11 is card 0 here and position 0 there; the two
// have to change together.
int GetUOCSlotOffset() {
    return 11;
}
int GetNACSlotOffset() {
    return 11;
}

bool ConnectorLabel(int connector, eDataLabel* label) {
    switch (connector) {
    case CONNECTOR_BNC:
        *label = DL_SDIConn;
        return true;
    case CONNECTOR_HD15:
        *label = DL_HD15Conn;
        return true;
    case CONNECTOR_DVI:
        *label = DL_DVIConn;
        return true;
    default:
        return false;
    }
}

namespace {

constexpr int kXptNoMEOutput = 71;

// Clean-feed outputs 2, 3, 4 and the program output 6 of each M/E, on the crosspoint inputs.
struct XptMEOutputs {
    int cleanFeed1;
    int cleanFeed2;
    int meOutput;
    int program;
    const char* label;
};

// Indexed directly by the eME value, so the row order matters. M/E 1 with output 3 reads 69 and
// "CLN1"; M/E 0 with output 6 reads 5 and "CLN".
constexpr XptMEOutputs kXptMEOutputs[] = {
    {17, kXptNoMEOutput, kXptNoMEOutput, 5, "CLN"},
    {61, 69, 53, kXptNoMEOutput, "CLN1"},
    {41, 45, 29, kXptNoMEOutput, "CLN2"},
};

} // namespace

void TranslateMEToXPT(eME me, eCLNOut output, XPTInput* crosspoint, std::string* label) {
    *crosspoint = static_cast<XPTInput>(kXptNoMEOutput);
    // Both results are reset before any check, so an M/E outside the table leaves 71 and an empty
    // label. A known M/E with an unlisted output also leaves 71, but with its label filled in.
    label->clear();
    if (me < 0 || me >= static_cast<int>(std::size(kXptMEOutputs)))
        return;
    const XptMEOutputs& row = kXptMEOutputs[me];
    // The label names the M/E whatever the output, so the half M/E's program output is "CLN" too.
    *label = row.label;
    switch (static_cast<int>(output)) {
    case 2:
        *crosspoint = static_cast<XPTInput>(row.cleanFeed1);
        break;
    case 3:
        *crosspoint = static_cast<XPTInput>(row.cleanFeed2);
        break;
    case 4:
        *crosspoint = static_cast<XPTInput>(row.meOutput);
        break;
    case 6:
        *crosspoint = static_cast<XPTInput>(row.program);
        break;
    default:
        break;
    }
}

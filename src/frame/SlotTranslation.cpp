/*
 * Converts between a card's slot and input or output number and the crosspoint input it belongs
 * to, using constant tables, and finds the settings and ready state of cards, DVE channels and
 * keyers. For slots 3 and 4 the module type in the frame status decides between a native and a
 * universal reading of the same line. The key functions build on this: a keyer's crosspoint output
 * is matched against the four DVE channels, and a key fed by a DVE output is traced to the source
 * in that channel's key frame. Translators answer a status and write through out parameters, which
 * some failures leave untouched.
 */
#include "frame/SlotTranslation.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/Debug.h"
#include "foundation/XPTTranslation.h"
#include "frame/Frame.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

constexpr int kInputsPerRow = 8;
constexpr ModuleType kSlot14Module = MODULE_SYSTEM;
constexpr int kSrcBucketCount = 76;

// Crosspoint inputs fed by the inputs 1 to 8 of each slot, and the one an input outside 1 to 8 gives. Slots 3 and 4
// hold the native input card's lines; slots 5 to 7, 9 and 10 have two inputs and give the first for any other.
struct SlotInputRow {
    int slot;
    int inputs[kInputsPerRow];
    // Used when the input number is outside 1 to 8. Inside that range a card with fewer inputs has
    // this same value repeated in its row.
    int other;
};

// clang-format off
constexpr SlotInputRow kSlotInputs[] = {
    {1,  {19, 47, 27, 49, 43, 63, 59, 67}, 19},
    {2,  {21, 23, 25, 31,  3, 33, 11, 39}, 21},
    {3,  {56, 66, 60, 68,  9,  1, 13, 15}, 56},
    {4,  {34, 48, 40, 42, 54, 44, 62, 52}, 34},
    {5,  {36, 26, 36, 36, 36, 36, 36, 36}, 36},
    {6,  {10, 38, 10, 10, 10, 10, 10, 10}, 10},
    {7,  {16, 22, 16, 16, 16, 16, 16, 16}, 16},
    {9,  { 4,  0,  4,  4,  4,  4,  4,  4},  4},
    {10, {20, 30, 20, 20, 20, 20, 20, 20}, 20},
    {14, {35, 55, 51, 51, 51, 51, 51, 51}, 51},
};
// clang-format on

// A universal input card in slot 3 or 4 uses the lines of the native card's inputs 5 and 7 for its inputs 1 and 2.
struct UniversalLines {
    int slot;
    int inputs[2];
};

constexpr UniversalLines kUniversalLines[] = {{3, {9, 13}}, {4, {54, 62}}};

// Crosspoint inputs that always belong to the same card input; slots 5 to 7 have a second line per input.
struct XPTSource {
    // No crosspoint repeats among this table, kSharedLines and kNativeOnlyLines, so the order of
    // the searches does not affect the answer. The way back is not one to one: 36 and 18 both mean
    // slot 5, input 1, but that input translates to 36.
    int crosspoint;
    int slot;
    int input;
};

// clang-format off
constexpr XPTSource kFixedSources[] = {
    {19, 1, 1}, {47, 1, 2}, {27, 1, 3}, {49, 1, 4}, {43, 1, 5}, {63, 1, 6}, {59, 1, 7}, {67, 1, 8},
    {21, 2, 1}, {23, 2, 2}, {25, 2, 3}, {31, 2, 4}, { 3, 2, 5}, {33, 2, 6}, {11, 2, 7}, {39, 2, 8},
    {36, 5, 1}, {18, 5, 1}, {26, 5, 2}, {46, 5, 2},
    {10, 6, 1}, {32, 6, 1}, {38, 6, 2}, {28, 6, 2},
    {16, 7, 1}, { 8, 7, 1}, {22, 7, 2}, {12, 7, 2},
};
// clang-format on

// Lines of slots 3 and 4 that both card kinds use; a universal card's second line of an input is not a source of
// its own, hence the failure status that comes with it.
struct SharedLine {
    int crosspoint;
    int slot;
    int nativeInput;
    int universalInput;
    // Returned after slot and input have been stored, so the caller still learns the owning input:
    // crosspoint 1 with a universal card in slot 3 stores slot 3, input 1 and answers SYS_FAILURE.
    int universalStatus;
};

// clang-format off
constexpr SharedLine kSharedLines[] = {
    { 9, 3, 5, 1, SYS_OK}, {13, 3, 7, 2, SYS_OK}, { 1, 3, 6, 1, SYS_FAILURE}, {15, 3, 8, 2, SYS_FAILURE},
    {54, 4, 5, 1, SYS_OK}, {62, 4, 7, 2, SYS_OK}, {44, 4, 6, 1, SYS_FAILURE}, {52, 4, 8, 2, SYS_FAILURE},
};
// clang-format on

// Lines only a native card uses: each is a source only while a native card sits in the slot it belongs to.
struct NativeLine {
    int crosspoint;
    int slot;
    int input;
};

// clang-format off
constexpr NativeLine kNativeOnlyLines[] = {
    {56, 3, 1}, {66, 3, 2}, {60, 3, 3}, {68, 3, 4},
    {34, 4, 1}, {48, 4, 2}, {40, 4, 3}, {42, 4, 4},
};
// clang-format on

// The M/E card's outputs 0 to 8 and slot 14's outputs 0 to 2 on the crosspoint inputs.
constexpr int kMEOutputs[] = {5, 7, 17, 53, 57, 61, 29, 37, 41};
// The same three lines form slot 14's row in kSlotInputs, counted from 1 there and from 0 here:
// input 2 and output 1 are both crosspoint 55.
constexpr int kSlot14Outputs[] = {35, 55, 51};

// The DVE channel outputs a key source may name, with the channel they come from.
struct DVEOutput {
    int crosspoint;
    unsigned char card;
    unsigned char channel;
};

// These are the crosspoints that kSlotInputs gives for inputs 1 and 2 of slots 9 and 10.
// GetDVEOutputXPT reads them there and GetActualKeySourcePointerForPreset reads them here, so both
// tables have to change together.
constexpr DVEOutput kDVEOutputs[] = {{4, 0, 0}, {0, 0, 1}, {20, 1, 0}, {30, 1, 1}};

constexpr int kMEAuxBuses = 6;
constexpr int kUOCOutputs = 2;
constexpr int kNACOutputs = 8;

bool IsOutputSlot(int slot) {
    return slot >= kFirstOutputSlot && slot <= kLastOutputSlot;
}

bool IsReady(const CardStatus& card) {
    return card.GetCardState() == CardStatus::kCardReady;
}

bool NativeCardIn(const FrameStatus& status, int slot) {
    return status.GetSlotModuleType(static_cast<SlotNumber>(slot)) == MODULE_NATIVE_INPUT;
}

void Store(unsigned char* slot, unsigned char* input, int slotValue, int inputValue) {
    *slot = static_cast<unsigned char>(slotValue);
    *input = static_cast<unsigned char>(inputValue);
}

// Works for any table whose rows have a crosspoint member; null means the table does not hold the
// crosspoint.
template <class Row, std::size_t N> const Row* FindCrosspoint(const Row (&rows)[N], int crosspoint) {
    for (const Row& row : rows)
        if (row.crosspoint == crosspoint)
            return &row;
    return nullptr;
}

template <std::size_t N> int IndexOf(const int (&values)[N], int value) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Takes the crosspoint from the slot's row, then replaces it for inputs 1 and 2 of slots 3 and 4
// when the module is not a native card: slot 3, input 2 first gives 66 and ends as 13 for a
// universal card. *meCardSource is written for the M/E slot only, so the caller sets it to false
// beforehand. A slot without a row, such as 11, gives -1 and SYS_FAILURE.
int TranslateSlotToXPTInput(SlotNumber slot, int input, ModuleType module, int* crosspoint, bool* meCardSource) {
    if (slot == kMECardSlot) {
        // The M/E card's external key inputs: the index, not a crosspoint.
        *crosspoint = input == 2 ? 1 : 0;
        *meCardSource = true;
        return SYS_OK;
    }
    for (const SlotInputRow& row : kSlotInputs) {
        if (row.slot != slot)
            continue;
        // Tested before the row is indexed, since input 0 or 9 would reach outside it.
        const bool inRow = input >= 1 && input <= kInputsPerRow;
        *crosspoint = inRow ? row.inputs[input - 1] : row.other;
        // Every type but the native one takes this branch, yet only slots 3 and 4 have an entry to
        // find, so a DVE request for slot 9 or 10 keeps its row value.
        if (module != MODULE_NATIVE_INPUT && (input == 1 || input == 2))
            for (const UniversalLines& lines : kUniversalLines)
                if (lines.slot == slot)
                    *crosspoint = lines.inputs[input - 1];
        return SYS_OK;
    }
    ErrorPrintf("Change Map name not handled yet");
    *crosspoint = -1;
    return SYS_FAILURE;
}

// The answer depends on the card now in slot 3 or 4: crosspoint 54 is slot 4, input 5 with a
// native card and input 1 otherwise. A native-only line without its native card fails and leaves
// slot and input untouched. A crosspoint in none of the three tables, which includes the M/E, DVE
// and slot 14 lines, stores slot 0, input 1 and answers SYS_RANGE.
int TranslateXPTToSlotInput(XPTInput crosspoint, unsigned char* slot, unsigned char* input) {
    // This test has to come before the frame status is dereferenced below.
    if (GetFrame() == nullptr) {
        ErrorPrintf("TranslateXPTToSlotInput Frame=NULL");
        return SYS_MISSING_IF;
    }
    const FrameStatus& status = *GetFrameStatus();
    if (const XPTSource* fixed = FindCrosspoint(kFixedSources, crosspoint)) {
        Store(slot, input, fixed->slot, fixed->input);
        return SYS_OK;
    }
    if (const SharedLine* shared = FindCrosspoint(kSharedLines, crosspoint)) {
        if (NativeCardIn(status, shared->slot)) {
            Store(slot, input, shared->slot, shared->nativeInput);
            return SYS_OK;
        }
        Store(slot, input, shared->slot, shared->universalInput);
        return shared->universalStatus;
    }
    if (const NativeLine* native = FindCrosspoint(kNativeOnlyLines, crosspoint)) {
        if (!NativeCardIn(status, native->slot))
            return SYS_FAILURE;
        Store(slot, input, native->slot, native->input);
        return SYS_OK;
    }
    Store(slot, input, 0, 1);
    return SYS_RANGE;
}

// Needs no frame status, because the slot that owns a line is the same for both card kinds. It
// therefore names slot 3 for crosspoint 56 even when TranslateXPTToSlotInput fails for want of a
// native card. Slot 14's lines are known here too; M/E and DVE lines store slot 0, which marks
// "not found", and answer SYS_RANGE.
int TranslateXPTToSlot(XPTInput crosspoint, unsigned char* slot) {
    int found = 0;
    if (const XPTSource* fixed = FindCrosspoint(kFixedSources, crosspoint))
        found = fixed->slot;
    else if (const SharedLine* shared = FindCrosspoint(kSharedLines, crosspoint))
        found = shared->slot;
    else if (const NativeLine* native = FindCrosspoint(kNativeOnlyLines, crosspoint))
        found = native->slot;
    else if (IndexOf(kSlot14Outputs, crosspoint) >= 0)
        found = 14;
    *slot = static_cast<unsigned char>(found);
    return found == 0 ? SYS_RANGE : SYS_OK;
}

// Chooses the output table by slot and requires the matching module type before indexing it.
// Outputs count from 0, so slot 14, output 2 gives 51. An unknown slot or a wrong module writes
// -1, but an output out of range leaves *crosspoint as it was, so the status has to be checked.
int TranslateSlotOutputToXPTInput(SlotNumber slot, int output, ModuleType module, int* crosspoint) {
    const int* outputs = nullptr;
    int count = 0;
    ModuleType required = MODULE_NONE;
    if (slot == kMECardSlot) {
        outputs = kMEOutputs;
        count = static_cast<int>(std::size(kMEOutputs));
        required = MODULE_ME;
    } else if (slot == 14) {
        outputs = kSlot14Outputs;
        count = static_cast<int>(std::size(kSlot14Outputs));
        required = kSlot14Module;
    } else {
        ErrorPrintf("SlotOut to XPT Input: Change Map name not handled yet");
        *crosspoint = -1;
        return SYS_FAILURE;
    }
    if (module != required) {
        ErrorPrintf("SlotOut to XPT Input: Invalid ModuleType (%d) for Slot %d\r\n", static_cast<int>(module),
                    static_cast<int>(slot));
        *crosspoint = -1;
        return SYS_WRONG_TYPE;
    }
    if (output < 0 || output >= count)
        return SYS_RANGE;
    *crosspoint = outputs[output];
    return SYS_OK;
}

// Searches the M/E card's outputs alone; a line of slot 14 answers SYS_RANGE. The stored output
// counts from 1, whereas TranslateSlotOutputToXPTInput counts from 0: crosspoint 17 stands at
// index 2 and is stored as output 3.
int TranslateXPTToSlotOutput(XPTInput crosspoint, unsigned char* slot, unsigned char* output) {
    const int index = IndexOf(kMEOutputs, crosspoint);
    if (index < 0) {
        Store(slot, output, 0, 1);
        return SYS_RANGE;
    }
    Store(slot, output, kMECardSlot, index + 1);
    return SYS_OK;
}

// Goes from the crosspoint to its slot and input, and from there to the universal card's channel
// settings. *connector keeps the caller's value when the translation gives a negative status, when
// a universal card's input is neither 1 nor 2, or when there are no channel settings, so it needs
// a sensible value beforehand.
int GetActiveConnectorFromXPT(XPTInput crosspoint, tag_eConnectorType* connector) {
    unsigned char slot = 0;
    unsigned char input = 0;
    const int status = TranslateXPTToSlotInput(crosspoint, &slot, &input);
    if (status < 0)
        return status;
    const auto slotNumber = static_cast<SlotNumber>(slot);
    // The slot plan allows no universal input card in slots 1 and 2, so their module type need not
    // be asked for.
    if (slot == 1 || slot == 2 || GetFrameStatus()->GetSlotModuleType(slotNumber) != MODULE_UNIVERSAL_INPUT) {
        *connector = CONNECTOR_BNC;
        return status;
    }
    if (input != 1 && input != 2)
        return status;
    // A further 1 comes off after this offset, unlike the output card offsets below, which are
    // subtracted alone to give the card index.
    const auto card = static_cast<unsigned char>(slot - GetUICSlotOffset() - 1);
    UICardSettings* cardSettings = GetFrameSettings()->GetUICardSettings(card);
    UIChannelSettings* channel =
        cardSettings == nullptr ? nullptr : cardSettings->GetUIChannelSettings(static_cast<unsigned char>(input - 1));
    if (channel != nullptr)
        *connector = channel->GetActiveConnector();
    return status;
}

// The slot plan has one M/E card and one multiviewer, so slot is ignored for these two. A module
// type without a case is logged and counts as unavailable.
bool CardAvailable(ModuleType module, SlotNumber slot) {
    FrameStatus* status = GetFrameStatus();
    if (status == nullptr)
        return false;
    switch (module) {
    case MODULE_ME:
        return IsReady(status->GetMECardStatus().GetCardStatus());
    case MODULE_UNIVERSAL_OUTPUT:
        // The slot test must stay on the left: the difference is narrowed to unsigned char, so a
        // slot below the offset would wrap round to a large card index.
        return IsOutputSlot(slot) &&
               IsReady(status->GetUOCardStatus(static_cast<unsigned char>(slot - GetUOCSlotOffset()))->GetCardStatus());
    case MODULE_NAC:
        return IsOutputSlot(slot) &&
               IsReady(status->GetNACardStatus(static_cast<unsigned char>(slot - GetNACSlotOffset()))->GetCardStatus());
    case MODULE_MULTIVIEWER:
        return IsReady(status->GetMVCardStatus().GetCardStatus());
    default:
        ErrorPrintf("CardAvailable(), module %d not supported", static_cast<int>(module));
        return false;
    }
}

bool CardAvailable(const CtrlAuxOutElement& output) {
    return CardAvailable(output.GetModuleType(), output.GetSlotNumber());
}

// Judges by the ready states of the cards, not by the module type the frame reports, so a card
// that is not ready gives MODULE_NONE. The aux-output card is asked first, then the output
// converter, and the multiviewer only for the first output slot. Without a frame status *module is
// left as it was.
void FindCardInSlot(SlotNumber slot, ModuleType* module) {
    FrameStatus* status = GetFrameStatus();
    if (status == nullptr)
        return;
    if (!IsOutputSlot(slot)) {
        *module = MODULE_NONE;
        return;
    }
    if (IsReady(status->GetNACardStatus(static_cast<unsigned char>(slot - GetNACSlotOffset()))->GetCardStatus()))
        *module = MODULE_NAC;
    else if (IsReady(status->GetUOCardStatus(static_cast<unsigned char>(slot - GetUOCSlotOffset()))->GetCardStatus()))
        *module = MODULE_UNIVERSAL_OUTPUT;
    else if (slot == kFirstOutputSlot && IsReady(status->GetMVCardStatus().GetCardStatus()))
        *module = MODULE_MULTIVIEWER;
    else
        *module = MODULE_NONE;
}

// The indexes are unsigned, so an upper bound is enough: a -1 converted by the caller arrives as
// 255 and gives null.
DVEChannelSettings* GetDVEChnlSettingPointer(unsigned char card, unsigned char channel, FrameSettings* settings) {
    if (settings == nullptr || card > 1 || channel > 1)
        return nullptr;
    DVECardSettings* dve = settings->GetDVECardSettings(card);
    return dve == nullptr ? nullptr : dve->GetDVEChannelSettings(channel);
}

// The pointer leads to the key frame's own settings, so a write through it, as in
// HandlePresetKeySource, changes them in place.
SrcSettings* GetDVESrcSettingPointer(unsigned char card, unsigned char channel, unsigned char keyFrame,
                                     FrameSettings* settings) {
    if (keyFrame > 1)
        return nullptr;
    DVEChannelSettings* dveChannel = GetDVEChnlSettingPointer(card, channel, settings);
    if (dveChannel == nullptr)
        return nullptr;
    KeyFrameSettings* keyFrameSettings = dveChannel->GetDVEEffectSettings()->GetKeyFrameSettings(keyFrame);
    return keyFrameSettings == nullptr ? nullptr : &keyFrameSettings->GetSrcSettings();
}

// key matters for the two M/E banks only; the program bank answers its downstream key's settings
// whatever key is. A bank value without a case falls out of the switch to null.
KeySettings* GetKeySettingPointer(BankEnum bank, signed char key, FrameSettings* settings) {
    if (settings == nullptr)
        return nullptr;
    MECardSettings& meCard = settings->GetMECardSettings();
    switch (bank) {
    case BANK_ME1:
    case BANK_ME2: {
        // Callers pass key 0 or 1; the bank answers null for any other.
        FMESettings* me = meCard.GetFMESettings(static_cast<unsigned char>(bank));
        return me == nullptr ? nullptr : me->GetKeySettings(key);
    }
    case BANK_PGM:
        return meCard.GetHMESettings().GetDSKSettings()->GetKeySettings();
    }
    return nullptr;
}

// which is 0 for alpha and 1 for fill. *label is written only together with a non-null result.
SrcSettings* GetKeySrcPointer(BankEnum bank, signed char key, signed char which, FrameSettings* settings,
                              eDataLabel* label) {
    if (which != 0 && which != 1)
        return nullptr;
    KeySettings* keySettings = GetKeySettingPointer(bank, key, settings);
    if (keySettings == nullptr)
        return nullptr;
    SrcSettings* source = which == 0 ? keySettings->GetAlphaSrcSettings() : keySettings->GetFillSrcSettings();
    *label = source->GetDataLabel();
    return source;
}

// With 76 buckets the last valid index is 75.
bool IsSrcBucketIdxValid(int index) {
    return index >= 0 && index < kSrcBucketCount;
}

// Compares the crosspoint output of the keyer's alpha (which 0) or fill (which 1) with the output
// assigned to each of the four DVE channels. The result is in *found, since the status is SYS_OK
// on every path; *card and *channel are written on a match only. A match alone does not mean the
// key uses the DVE: *mode carries the key's own DVE mode, which may be off.
int IsKeyAssignedToDVE(BankEnum bank, signed char key, signed char which, FrameSettings* settings, bool* found,
                       signed char* card, signed char* channel, Mode* mode, bool check) {
    *found = false;
    *mode = MODE_OFF;
    if (settings == nullptr)
        return SYS_OK;
    const KeySettings* keySettings = GetKeySettingPointer(bank, key, settings);
    // With check false, the fill is looked up under its own output whatever the key's type and
    // fill type are.
    if (check && which == 1 && keySettings != nullptr) {
        // A self-filled luma or chroma keyer in DVE mode takes its fill through the alpha path.
        const bool lumaOrChroma = keySettings->GetType() == KEY_LUMA || keySettings->GetChromaKeyMode() == MODE_ON;
        if (lumaOrChroma && keySettings->GetFillType() == KEY_FILL_SELF && keySettings->GetDVEMode() == MODE_ON)
            which = 0;
    }
    const XPTOutput output = TranslateBankKeyInfoToXPTOutput(bank, key, which);
    // Without this stop, a key that has no output would match a channel holding the same "no
    // output" value.
    if (output == DVEChannelSettings::kNoXPTOutput)
        return SYS_OK;
    for (unsigned char dve = 0; dve < 2; ++dve) {
        for (unsigned char dveChannel = 0; dveChannel < 2; ++dveChannel) {
            const DVEChannelSettings* candidate = GetDVEChnlSettingPointer(dve, dveChannel, settings);
            if (candidate == nullptr || candidate->GetXPTOutput() != output)
                continue;
            *found = true;
            *card = static_cast<signed char>(dve);
            *channel = static_cast<signed char>(dveChannel);
            *mode = keySettings == nullptr ? MODE_OFF : keySettings->GetDVEMode();
            // Leaves the channel loop only; card 1 is still searched, and a match there replaces
            // one from card 0.
            break;
        }
    }
    return SYS_OK;
}

KeyDVERoute FindKeyDVERoute(BankEnum bank, int key, int which, FrameSettings* settings, bool check) {
    KeyDVERoute route;
    IsKeyAssignedToDVE(bank, static_cast<signed char>(key), static_cast<signed char>(which), settings, &route.found,
                       &route.card, &route.channel, &route.mode, check);
    return route;
}

// Looks the channel up as input channel + 1 of the DVE card's slot: channel 1 in slot 10 is input
// 2, crosspoint 30. The range test also rejects the -1 of a slot without a row, and *output is
// written on success only.
bool GetDVEOutputXPT(int card, int channel, XPTInput* output) {
    int crosspoint = -1;
    bool meCardSource = false;
    if (TranslateSlotToXPTInput(static_cast<SlotNumber>(GetDVESlotOffset() + card), channel + 1, MODULE_DVE,
                                &crosspoint, &meCardSource) < 0 ||
        crosspoint < 0 || crosspoint > 70)
        return false;
    *output = static_cast<XPTInput>(crosspoint);
    return true;
}

// Replaces a crosspoint source that is a DVE output by the source in that channel's key frame;
// crosspoint 20 leads to card 1, channel 0. It goes one step only, so a DVE output found there is
// returned as it is. For a DVE output and a key frame above 1 the result is null, as it is for a
// null argument.
SrcSettings* GetActualKeySourcePointerForPreset(SrcSettings* source, unsigned char keyFrame, FrameSettings* settings) {
    if (source == nullptr || settings == nullptr)
        return nullptr;
    const SrcType type = source->GetSrcType();
    if (type == SRC_TYPE_MATTE || type == SRC_TYPE_TEST_PATTERN)
        return source;
    if (type != SRC_TYPE_XPT) {
        ErrorPrintf("GetActualKeySourcePointerForPreset: SrcType %d not handled", static_cast<int>(type));
        return source;
    }
    if (const DVEOutput* dve = FindCrosspoint(kDVEOutputs, source->GetXPTInput()))
        return GetDVESrcSettingPointer(dve->card, dve->channel, keyFrame, settings);
    return source;
}

// The pointer may lead to source, which is this function's own copy, so the result has to be
// returned by value.
SrcSettings GetActualKeySource(SrcSettings source, unsigned char keyFrame, FrameSettings* settings) {
    const SrcSettings* actual = GetActualKeySourcePointerForPreset(&source, keyFrame, settings);
    // Without settings, or for a key frame the channel does not have, the source stands for itself.
    return actual == nullptr ? source : *actual;
}

// Stores the bus element's source where the recalled key will take it from. With DVE mode off it
// goes straight into keySource. With DVE mode on it goes into the DVE channel's key frames, and
// keySource becomes that channel's output: for card 1, channel 0 in slot 10, the key is set to
// crosspoint 20.
int HandlePresetKeySource(BankEnum bank, signed char key, signed char which, SrcSettings* keySource,
                          FrameSettings* recalled, FrameSettings* current, const CtrlBusElement& element) {
    if (keySource == nullptr)
        return SYS_OK;
    // The register's own DVE assignment wins when it holds one.
    const DVEChannelSettings* recalledFirst = GetDVEChnlSettingPointer(0, 0, recalled);
    // The enables of card 0, channel 0 decide for all four channels, so the search below runs
    // wholly in one set of settings.
    FrameSettings* assignment =
        recalledFirst != nullptr && recalledFirst->AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_ASSIGNMENT)
            ? recalled
            : current;
    bool found = false;
    signed char card = 0;
    signed char channel = 0;
    Mode mode = MODE_OFF;
    IsKeyAssignedToDVE(bank, key, which, assignment, &found, &card, &channel, &mode, true);

    // The assignment and the DVE mode may come from different settings: the recalled key's mode
    // counts if any of its keyer enables is set, otherwise the current key's. If either key is
    // missing, the mode found with the assignment stays.
    const KeySettings* recalledKey = GetKeySettingPointer(bank, key, recalled);
    const KeySettings* currentKey = GetKeySettingPointer(bank, key, current);
    if (found && recalledKey != nullptr && currentKey != nullptr)
        mode = recalledKey->AnythingSet(KeySettings::KEY_ENABLES_KEYER) ? recalledKey->GetDVEMode()
                                                                        : currentKey->GetDVEMode();

    // The mode can be on only after a match, so card and channel hold real indexes here.
    if (mode == MODE_ON) {
        const auto dve = static_cast<unsigned char>(card);
        const auto dveChannel = static_cast<unsigned char>(channel);
        // Both key frames get the same source. A null pointer does no harm, because
        // CopyTranslatorFrame refuses it and writes nothing.
        for (unsigned char keyFrame = 0; keyFrame < 2; ++keyFrame)
            CopyTranslatorFrame(element, GetDVESrcSettingPointer(dve, dveChannel, keyFrame, recalled));
        keySource->SetSrcType(SRC_TYPE_XPT);
        XPTInput output = XPT_NONE;
        if (GetDVEOutputXPT(card, channel, &output))
            keySource->SetXPTInput(output);
    } else {
        CopyTranslatorFrame(element, keySource);
    }
    keySource->SetAll();
    return SYS_OK;
}

// Answers 1 or 0, not a SYS_ status, and 1 does not prove that *target was written: output 2 of an
// output converter or output 8 of an aux-output card gives 1 with nothing copied, while M/E aux
// bus 6 gives 0. program selects the program source, otherwise the preview source is copied.
int TranslateModuleSlotOutToSrc(ModuleType module, SlotNumber slot, int output, SrcSettings* target,
                                FrameSettings* settings, bool program) {
    if (output < 0 || target == nullptr || settings == nullptr)
        return 0;
    // The narrowing would turn 256 into 0, so index is used only after output itself has passed
    // the range test of its case.
    const auto index = static_cast<unsigned char>(output);
    const SrcSettings* chosen = nullptr;
    switch (module) {
    case MODULE_ME: {
        if (output >= kMEAuxBuses)
            return 0;
        AUXSettings* aux = settings->GetMECardSettings().GetAUXSettings(index);
        chosen = program ? aux->GetAuxSrcSettings() : aux->GetPvwSrcSettings();
        break;
    }
    case MODULE_UNIVERSAL_OUTPUT: {
        if (!IsOutputSlot(slot))
            return 0;
        // An output beyond the card's two names no record: reported as handled, nothing copied.
        if (output >= kUOCOutputs)
            return 1;
        UOChannelSettings* uoChannel =
            settings->GetUOCardSettings(static_cast<unsigned char>(slot - GetUOCSlotOffset()))
                ->GetUOChannelSettings(index);
        chosen = program ? uoChannel->GetSrcSettings() : uoChannel->GetPvwSrcSettings();
        break;
    }
    case MODULE_NAC: {
        if (!IsOutputSlot(slot))
            return 0;
        if (output >= kNACOutputs)
            return 1;
        AUXSettings* aux =
            settings->GetNACardSettings(static_cast<unsigned char>(slot - GetNACSlotOffset()))->GetAUXSettings(index);
        chosen = program ? aux->GetAuxSrcSettings() : aux->GetPvwSrcSettings();
        break;
    }
    case MODULE_NONE:
        return 0;
    default:
        ErrorPrintf("TranslateModuleSlotOutToSrc(), module %d not supported", static_cast<int>(module));
        return 0;
    }
    *target = *chosen;
    return 1;
}

// Calls the setters of these eight values and no others; marking the settings with SetAll is left
// to the caller, as HandlePresetKeySource does.
int CopyTranslatorFrame(const sFrameInputStruct& source, SrcSettings* target) {
    if (target == nullptr)
        return SYS_MISSING_IF;
    target->SetSrcType(source.srcType);
    target->SetXPTInput(source.xptInput);
    target->SetTestPattern(source.testPattern);
    target->SetMatteY(source.matteY);
    target->SetMatteCr(source.matteCr);
    target->SetMatteCb(source.matteCb);
    target->SetMatteSrc(source.matteSrc);
    target->SetSrcBucket(source.srcBucket);
    return SYS_OK;
}

int CopyTranslatorFrame(const CtrlBusElement& source, SrcSettings* target) {
    if (target == nullptr)
        return SYS_MISSING_IF;
    target->SetSrcType(source.GetSrcType());
    target->SetXPTInput(source.GetXPTInput());
    target->SetTestPattern(source.GetTestPattern());
    target->SetMatteY(source.GetMatteY());
    target->SetMatteCr(source.GetMatteCr());
    target->SetMatteCb(source.GetMatteCb());
    target->SetMatteSrc(source.GetMatteSrc());
    target->SetSrcBucket(source.GetSrcBucket());
    return SYS_OK;
}

// Only these eight members are assigned; whatever else the structure may hold stays as the caller
// left it.
int CopyTranslatorFrame(const SrcSettings& source, sFrameInputStruct* target) {
    if (target == nullptr)
        return SYS_MISSING_IF;
    target->srcType = source.GetSrcType();
    target->xptInput = source.GetXPTInput();
    target->matteY = source.GetMatteY();
    target->matteCb = source.GetMatteCb();
    target->matteCr = source.GetMatteCr();
    target->testPattern = source.GetTestPattern();
    target->matteSrc = source.GetMatteSrc();
    target->srcBucket = source.GetSrcBucket();
    return SYS_OK;
}

// Assigns the structure whole, so a member added to it is copied here without a change, unlike in
// the overloads that name each field.
int CopyTranslatorFrame(const sFrameInputStruct& source, sFrameInputStruct* target) {
    if (target == nullptr)
        return SYS_MISSING_IF;
    *target = source;
    return SYS_OK;
}

// Compares text with the part of pattern before its first separator, case-sensitively. With
// pattern "AB,12" and separator ',' the texts "AB" and "ABC" both match, since nothing is required
// to follow the prefix. A pattern that begins with the separator has an empty prefix and matches
// every non-null text.
bool StrStartsWith(const char* text, const char* pattern, char separator) {
    if (text == nullptr || pattern == nullptr)
        return false;
    const char* end = std::strchr(pattern, separator);
    // strchr finds the terminator when asked for '\0', so that separator has to be refused
    // explicitly.
    if (end == nullptr || separator == '\0')
        return false;
    const auto length = static_cast<std::size_t>(end - pattern);
    return std::strncmp(text, pattern, length) == 0;
}

/*
 * Names crosspoint inputs, colours, test patterns and outputs, from fixed default tables and from
 * names stored in the translator. A setter compares and stores under m_lock, then announces
 * through the frame only when the text changed and notify is set; getters copy the text out under
 * the same lock. The Init methods write the default names, chosen by slot or module. Several
 * methods take m_lock and then call others that take it again, so the lock has to be recursive.
 * Two free functions turn an input into number strings for the GUI.
 */
#include "live/SourceLabels.h"

#include "live/BusTranslator.h"
#include "model/Buckets.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Printed(const char* format, ...) {
    // vsnprintf cuts the text at 63 characters and ends it with a zero, so a long result is
    // shortened, not overrun.
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Default labels of crosspoints 0 to 70 with universal input cards in slots 3 and 4.
constexpr const char* kDefaultXPTLabels[BusTranslator::kLastXPTLabel + 1] = {
    "9-2",  "N3-6", "10-1", "N2-5", "9-0",  "PGM",  "9-3",  "PVW",  // 0
    "U7-1", "U3-1", "U6-1", "N2-7", "U7-2", "U3-2", "9-1",  "N3-8", // 8
    "U7-1", "CLN",  "U5-1", "N1-1", "10-0", "N2-1", "U7-2", "N2-2", // 16
    "10-3", "N2-3", "U5-2", "N1-3", "U6-2", "PGM2", "10-2", "N2-4", // 24
    "U6-1", "N2-6", "N4-1", "SB-1", "U5-1", "PVW2", "U6-2", "N2-8", // 32
    "N4-3", "CLN2", "N4-4", "N1-5", "N4-6", "CLN2", "U5-2", "N1-2", // 40
    "N4-2", "N1-4", "VX1",  "SB-3", "N4-8", "PGM1", "U4-1", "SB-2", // 48
    "N3-1", "PVW1", "VX2",  "N1-7", "N3-3", "CLN1", "U4-2", "N1-6", // 56
    "VX3",  "SB-4", "N3-2", "N1-8", "N3-4", "CLN1", "VX4",          // 64
};

// Slots 3 and 4 take a native or a universal input card; these inputs are named after the card that is there.
struct NativeLabel {
    int input;
    const char* label;
};
// Inputs 9 and 13 belong to slot 3, 54 and 62 to slot 4; the main table holds their universal card
// names, such as U3-1 for 9.
constexpr NativeLabel kNativeXPTLabels[] = {{9, "N3-5"}, {13, "N3-7"}, {54, "N4-5"}, {62, "N4-7"}};

// Patterns count from 1, so pattern 1 is the first entry and pattern 13 is BLK.
constexpr const char* kTPLabels[] = {"HRMP", "VRMP", "BARS", "GRD1", "GRD2", "BRST", "75CB", "GRAY",
                                     "GRY1", "GRY2", "SMPT", "WHT",  "BLK",  "WSH",  "WSV",  "WSHV"};

constexpr int kMVRStillSlot = 14;

} // namespace

// Searches the table for the slot that feeds the input: 54 gives 4, 55 gives the still slot 14.
// Anything not listed, negative numbers included, gives 0.
int BusTranslator::XPTSlot(int input) {
    struct SlotInputs {
        int slot;
        std::vector<int> inputs;
    };
    // On the universal cards of slots 5 to 7 one label covers two inputs: 18 and 36 both belong to
    // slot 5 and read U5-1.
    static const SlotInputs kSlots[] = {
        {1, {19, 27, 43, 47, 49, 59, 63, 67}},
        {2, {3, 11, 21, 23, 25, 31, 33, 39}},
        {3, {1, 9, 13, 15, 56, 60, 66, 68}},
        {4, {34, 40, 42, 44, 48, 52, 54, 62}},
        {5, {18, 26, 36, 46}},
        {6, {10, 28, 32, 38}},
        {7, {8, 12, 16, 22}},
        {kMVRStillSlot, {35, 51, 55}},
    };
    for (const SlotInputs& s : kSlots)
        for (int fed : s.inputs)
            if (fed == input)
                return s.slot;
    return 0;
}

// Program, preview and clean feeds and the first three stills keep their fixed labels out of the file.
bool BusTranslator::XPTLabelStored(int input) {
    constexpr int kFixed[] = {5, 7, 17, 29, 35, 37, 41, 45, 51, 53, 55, 57, 61, 69};
    for (int fixed : kFixed)
        if (fixed == input)
            return false;
    return input >= 0 && input <= kLastXPTLabel;
}

// Starts from the label for a universal card and replaces it when a native card is given and the
// input is one of the four exceptions: 9 becomes N3-5 instead of U3-1. An input outside the table
// still answers SYS_OK, with dashes as its label.
int BusTranslator::GetDefaultXPTLabel(ModuleType module, XPTInput input, std::string& label) {
    if (input < 0 || input > kLastXPTLabel) {
        label = "----";
        return SYS_OK;
    }
    label = kDefaultXPTLabels[input];
    if (module == MODULE_NATIVE_INPUT)
        for (const NativeLabel& native : kNativeXPTLabels)
            if (native.input == input)
                label = native.label;
    return SYS_OK;
}

int BusTranslator::GetTPLabel(eTestPattern pattern, std::string& label) {
    // Both ends are checked before the index is shifted by one; a pattern outside 1 to 16 gets an
    // empty label.
    label = pattern >= 1 && pattern <= 16 ? kTPLabels[pattern - 1] : "";
    return SYS_OK;
}

int BusTranslator::GetSrcBucketLabel(unsigned short bucket, std::string& label) {
    switch (bucket) {
    case 36:
        label = "CLN";
        break;
    case 37:
        label = "CLN1";
        break;
    case 38:
        label = "CLN2";
        break;
    default:
        label.clear();
    }
    return SYS_OK;
}

int BusTranslator::GetXPTLabel(XPTInput input, std::string& label) {
    if (input < 0 || input > kLastXPTLabel)
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    label = m_XPTLabels[input];
    return SYS_OK;
}

int BusTranslator::SetXPTLabel(XPTInput input, const char* label, bool notify) {
    // Checked here because building a std::string from a null pointer is undefined.
    if (label == nullptr)
        return SYS_NULL_ARGUMENT;
    return SetXPTLabel(input, std::string(label), notify);
}

int BusTranslator::SetXPTLabel(XPTInput input, const std::string& label, bool notify) {
    if (input < 0 || input > kLastXPTLabel)
        return SYS_RANGE;
    {
        // This guard covers only the compare and the store, so that its lock is released again
        // before the frame is called.
        GenericMutexLocker guard(m_lock);
        if (m_XPTLabels[input] == label)
            return SYS_OK;
        m_XPTLabels[input] = label;
    }
    // Every crosspoint button is re-announced, whether or not it shows this input.
    RefreshBusInputInfoName(notify);
    BusTranslatorFrameIF* frame = notify ? Announcer() : nullptr;
    if (frame != nullptr)
        frame->BusXPTInputNameChanged(input, label);
    return SYS_OK;
}

// Gathers the buttons under the lock and announces them after releasing its guard, so this method
// itself does not hold the records during the frame's calls. Without notify or an announcer
// nothing happens.
void BusTranslator::RefreshBusInputInfoName(bool notify) {
    BusTranslatorFrameIF* frame = notify ? Announcer() : nullptr;
    if (frame == nullptr)
        return;
    std::vector<int> buttons;
    {
        GenericMutexLocker guard(m_lock);
        for (int button = 1; button < kStoredButtons; ++button) {
            const BusInputInfo& record = m_InputLeft[button];
            if (record.GetBusInType() == BUS_INPUT_ASSIGNED && record.GetFrameInType() == SRC_TYPE_XPT)
                buttons.push_back(button);
        }
    }
    for (int button : buttons)
        frame->BusInputChanged(button, true);
}

// Assumes a standard set of cards, notes it in m_LastModule and then writes each crosspoint's
// default over whatever name was there. No event is sent, unlike in the overload for one slot.
void BusTranslator::InitInputNameTable() {
    GenericMutexLocker guard(m_lock);
    for (int slot = 0; slot < static_cast<int>(m_LastModule.size()); ++slot) {
        ModuleType module = MODULE_NONE;
        if (slot <= 2)
            module = MODULE_NATIVE_INPUT;
        else if (slot <= 7)
            module = MODULE_UNIVERSAL_INPUT;
        else if (slot == kMECardSlot)
            module = MODULE_ME;
        else if (slot <= 10)
            module = MODULE_DVE;
        else if (slot <= kLastStoredSlot)
            module = MODULE_NAC;
        else if (slot == kMVRStillSlot)
            module = MODULE_SYSTEM;
        m_LastModule[slot] = module;
    }
    for (int input = 0; input < kXPTLabels; ++input) {
        const int slot = XPTSlot(input);
        // Only slots 3 and 4 change a label with their module; the others are named as for a native card.
        const ModuleType module = slot >= 8 && slot <= kLastStoredSlot ? MODULE_NATIVE_INPUT : m_LastModule[slot];
        GetDefaultXPTLabel(module, static_cast<XPTInput>(input), m_XPTLabels[input]);
    }
}

// Returns the inputs of one slot to the defaults for its card, replacing names set since. The
// module is read from m_LastModule, so a new card must be recorded there first: with a native card
// in slot 3, input 13 becomes N3-7, with a universal one U3-2.
void BusTranslator::InitInputNameTable(SlotNumber slot) {
    GenericMutexLocker guard(m_lock);
    if (slot < 0 || slot >= static_cast<int>(m_LastModule.size()))
        return;
    const ModuleType module = m_LastModule[slot];
    for (int input = 0; input < kXPTLabels; ++input) {
        if (XPTSlot(input) != slot)
            continue;
        std::string label;
        GetDefaultXPTLabel(module, static_cast<XPTInput>(input), label);
        // Goes through the setter, so an input whose label stays the same causes no event. The
        // lock taken above is still held while the frame is called.
        SetXPTLabel(static_cast<XPTInput>(input), label, true);
    }
}

// Five colour buckets can be read, 0 to 4. On an error none of the three outputs is written.
int BusTranslator::GetColorBGInfo(unsigned char bucket, unsigned short* y, unsigned short* cb, unsigned short* cr) {
    if (bucket > 4)
        return SYS_RANGE;
    if (y == nullptr || cb == nullptr || cr == nullptr)
        return SYS_NULL_ARGUMENT;
    GenericMutexLocker guard(m_lock);
    BusFrameSettingsIF* settings = FrameSettings();
    if (settings == nullptr)
        return SYS_MISSING_IF;
    const ColorSettings& colour = settings->GetBucketsSettings().GetColorBuckets().GetBucket(bucket);
    *y = colour.GetY();
    *cb = colour.GetCb();
    *cr = colour.GetCr();
    return SYS_OK;
}

// Buckets 0 to 3 read CB-1 to CB-4; bucket 4 can be read for its colour but is labelled CB-X, like
// anything above it.
int BusTranslator::GetColorBGLabel(unsigned char bucket, std::string& label) {
    label = bucket <= 3 ? Printed("CB-%d", bucket + 1) : "CB-X";
    return SYS_OK;
}

// Names a colour in three steps: the bucket it came from if one is given, then the first of
// buckets 0 to 3 with exactly the same three values, then a few fixed colours. If bucket 0 happens
// to hold black, black is therefore named CB-1 and not BLK.
int BusTranslator::GetColorBGLabel(MatteColorSrc matteSrc, unsigned short y, unsigned short cb, unsigned short cr,
                                   std::string& label) {
    if (matteSrc != CtrlBusElement::kNoMatteSrc)
        return GetColorBGLabel(static_cast<unsigned char>(matteSrc), label);
    GenericMutexLocker guard(m_lock);
    if (BusFrameSettingsIF* settings = FrameSettings()) {
        for (unsigned char bucket = 0; bucket <= 3; ++bucket) {
            const ColorSettings& colour = settings->GetBucketsSettings().GetColorBuckets().GetBucket(bucket);
            if (colour.GetY() == y && colour.GetCb() == cb && colour.GetCr() == cr)
                return GetColorBGLabel(bucket, label);
        }
    }
    // Black and the test-pattern colours black, white and grey.
    const struct {
        unsigned short y, cbcr;
        const char* label;
    } known[] = {
        {4096, 32769, "BLK "},
        {4096, 32770, "TP13"},
        {60158, 32768, "TP12"},
        {32127, 32768, "TP8"},
    };
    // Stays unless an entry matches in y and in both chroma values. Luma alone is not enough: 4096
    // with 32769 is BLK, with 32770 it is TP13.
    label = "TP-X";
    for (const auto& k : known)
        if (y == k.y && cb == k.cbcr && cr == k.cbcr)
            label = k.label;
    return SYS_OK;
}

// Looks up the label without changing the element. An unassigned button gets four blanks and
// SYS_NOT_FOUND, so a caller can tell it from a named one.
int BusTranslator::GetLogicalButtonLabel(const CtrlBusElement& element, std::string& label) {
    GenericMutexLocker guard(m_lock);
    if (element.GetInputType() != BUS_INPUT_ASSIGNED) {
        label = "    ";
        return SYS_NOT_FOUND;
    }
    switch (element.GetSrcType()) {
    case SRC_TYPE_XPT:
        GetXPTLabel(element.GetXPTInput(), label);
        return SYS_OK;
    case SRC_TYPE_MATTE:
        return GetColorBGLabel(element.GetMatteSrc(), element.GetMatteY(), element.GetMatteCb(), element.GetMatteCr(),
                               label);
    case SRC_TYPE_TEST_PATTERN:
        return GetTPLabel(element.GetTestPattern(), label);
    case SRC_TYPE_BUCKET:
        return GetSrcBucketLabel(element.GetSrcBucket(), label);
    }
    return SYS_NOT_FOUND;
}

// Makes the same choice as GetLogicalButtonLabel, but writes the label into the element and counts
// an unassigned one as success.
int BusTranslator::UpdateLogicalButtonLabel(CtrlBusElement& element) {
    GenericMutexLocker guard(m_lock);
    if (element.GetInputType() != BUS_INPUT_ASSIGNED) {
        element.SetLabel("    ");
        return SYS_OK;
    }
    std::string label;
    switch (element.GetSrcType()) {
    case SRC_TYPE_XPT:
        GetXPTLabel(element.GetXPTInput(), label);
        break;
    case SRC_TYPE_MATTE:
        GetColorBGLabel(element.GetMatteSrc(), element.GetMatteY(), element.GetMatteCb(), element.GetMatteCr(), label);
        break;
    case SRC_TYPE_TEST_PATTERN:
        GetTPLabel(element.GetTestPattern(), label);
        break;
    default:
        // A source bucket keeps the label it was given.
        return SYS_OK;
    }
    element.SetLabel(label);
    return SYS_OK;
}

int BusTranslator::GetMEAuxLabel(unsigned char aux, std::string& name, bool program) {
    // Cleared first, so an index out of range leaves an empty name rather than an old one.
    name.clear();
    if (aux >= kMEAuxBuses)
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    name = m_MEAuxNames[aux].Side(program);
    return SYS_OK;
}

int BusTranslator::GetUOCLabel(unsigned char card, unsigned char channel, std::string& name, bool program) {
    name.clear();
    if (card >= kOutputCards || channel >= kUOCChannels)
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    name = m_UOCNames[card][channel].Side(program);
    return SYS_OK;
}

int BusTranslator::GetNACLabel(unsigned char card, unsigned char output, std::string& name, bool program) {
    name.clear();
    if (card >= kOutputCards || output >= kNACOutputs)
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    name = m_NACNames[card][output].Side(program);
    return SYS_OK;
}

// Picks the name table by module and does not pass on a range error: the answer is then SYS_OK
// with an empty name. Only a module without a table answers SYS_NOT_FOUND, and name is then
// untouched.
int BusTranslator::GetAuxCardLabel(SlotNumber slot, ModuleType module, unsigned char output, std::string& name,
                                   bool program) {
    // Output cards count from slot 11. A lower slot wraps round in the cast, 8 to 253, and the
    // getter's range check then refuses it; the ME case does not use card.
    const auto card = static_cast<unsigned char>(slot - kFirstOutputSlot);
    switch (module) {
    case MODULE_ME:
        GetMEAuxLabel(output, name, program);
        return SYS_OK;
    case MODULE_UNIVERSAL_OUTPUT:
        GetUOCLabel(card, output, name, program);
        return SYS_OK;
    case MODULE_NAC:
        GetNACLabel(card, output, name, program);
        return SYS_OK;
    default:
        return SYS_NOT_FOUND;
    }
}

// Tells the setters whether the text really changed, since they announce only then. Compare and
// store share one guard, so no other thread can change the name between them.
bool BusTranslator::StoreName(OutputName& name, const std::string& text, bool program) {
    GenericMutexLocker guard(m_lock);
    std::string& side = name.Side(program);
    if (side == text)
        return false;
    side = text;
    return true;
}

void BusTranslator::AnnounceName(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name,
                                 bool program) {
    if (BusTranslatorFrameIF* frame = Announcer())
        frame->BusAuxOutNameChanged(slot, module, output, name, program);
}

int BusTranslator::SetMEAuxLabel(unsigned char aux, const std::string& name, bool notify, bool program) {
    if (aux >= kMEAuxBuses)
        return SYS_RANGE;
    // StoreName stands first in the condition, so the name is stored even when notify is false.
    if (StoreName(m_MEAuxNames[aux], name, program) && notify)
        AnnounceName(kMECardSlot, MODULE_ME, aux, name, program);
    return SYS_OK;
}

int BusTranslator::SetUOCLabel(unsigned char card, unsigned char channel, const std::string& name, bool notify,
                               bool program) {
    if (card >= kOutputCards || channel >= kUOCChannels)
        return SYS_RANGE;
    if (StoreName(m_UOCNames[card][channel], name, program) && notify)
        AnnounceName(static_cast<SlotNumber>(kFirstOutputSlot + card), MODULE_UNIVERSAL_OUTPUT, channel, name, program);
    return SYS_OK;
}

int BusTranslator::SetNACLabel(unsigned char card, unsigned char output, const std::string& name, bool notify,
                               bool program) {
    if (card >= kOutputCards || output >= kNACOutputs)
        return SYS_RANGE;
    if (StoreName(m_NACNames[card][output], name, program) && notify)
        AnnounceName(static_cast<SlotNumber>(kFirstOutputSlot + card), MODULE_NAC, output, name, program);
    return SYS_OK;
}

void BusTranslator::InitMEAuxNameTable(unsigned char aux, bool notify) {
    SetMEAuxLabel(aux, Printed("PGM 8-%d", aux + 1), notify, true);
    SetMEAuxLabel(aux, Printed("PVW 8-%d", aux + 1), notify, false);
}

void BusTranslator::InitUOCNameTable(unsigned char card, unsigned char channel, bool notify) {
    // The first output card stands in for aux outputs 23 and 24; the others are named after their slot.
    switch (card) {
    case 0:
        SetUOCLabel(card, channel, Printed("AUX %d", channel + 23), notify, true);
        SetUOCLabel(card, channel, Printed("AUX P%d", channel + 23), notify, false);
        break;
    case 1:
    case 2:
        SetUOCLabel(card, channel, Printed("PGM %d-%d", kFirstOutputSlot + card, channel + 1), notify, true);
        SetUOCLabel(card, channel, Printed("PVW %d-%d", kFirstOutputSlot + card, channel + 1), notify, false);
        break;
    default:
        break;
    }
}

void BusTranslator::InitNACNameTable(unsigned char card, unsigned char output, bool notify) {
    // Aux outputs are numbered from the last slot down: slot 13 holds 7 to 14, slot 12 15 to 22, slot 11 23 to 30.
    constexpr int kFirstAux[kOutputCards] = {23, 15, 7};
    // Needed before kFirstAux is indexed; the check in SetNACLabel would come too late.
    if (card >= kOutputCards)
        return;
    SetNACLabel(card, output, Printed("AUX %d", output + kFirstAux[card]), notify, true);
    SetNACLabel(card, output, Printed("AUX P%d", output + kFirstAux[card]), notify, false);
}

// Fills both card tables for every output card, whichever module is fitted, so that a name is
// ready for either kind.
void BusTranslator::InitAllAuxNameTable(bool notify) {
    for (unsigned char card = 0; card < kOutputCards; ++card)
        for (unsigned char output = 0; output < kNACOutputs; ++output)
            InitNACNameTable(card, output, notify);
    for (unsigned char card = 0; card < kOutputCards; ++card)
        for (unsigned char channel = 0; channel < kUOCChannels; ++channel)
            InitUOCNameTable(card, channel, notify);
    for (unsigned char aux = 0; aux < kMEAuxBuses; ++aux)
        InitMEAuxNameTable(aux, notify);
}

// Gives default names only to outputs of this slot that an aux record points to; others on the
// card keep theirs. The setters and their events run with m_lock held.
void BusTranslator::InitAuxNameTable(SlotNumber slot) {
    GenericMutexLocker guard(m_lock);
    for (const BusAUXOutInfo& record : m_AuxOut) {
        const CtrlAuxOutElement output = record.GetOutputInfo();
        // An index above 255 would be cut to another output's number by the cast below.
        if (!output.IsAssigned() || output.GetSlotNumber() != slot || output.GetIndex() > 255)
            continue;
        const auto index = static_cast<unsigned char>(output.GetIndex());
        const auto card = static_cast<unsigned char>(slot - kFirstOutputSlot);
        switch (output.GetModuleType()) {
        case MODULE_NAC:
            InitNACNameTable(card, index, true);
            break;
        case MODULE_UNIVERSAL_OUTPUT:
            InitUOCNameTable(card, index, true);
            break;
        case MODULE_ME:
            InitMEAuxNameTable(index, true);
            break;
        default:
            break;
        }
    }
}

int TranslateXPTToString(XPTInput input, std::string& text, XPTSourceTranslationIF& tables) {
    unsigned char slot = 0;
    unsigned char cardInput = 0;
    const int translated = tables.TranslateXPTToSlotInput(input, &slot, &cardInput);
    if (translated < 0)
        return translated;
    tag_eConnectorType connector = CONNECTOR_BNC;
    tables.GetActiveConnectorFromXPT(input, &connector);
    text = Printed("%d %d %d", slot, cardInput, static_cast<int>(connector));
    return SYS_OK;
}

int TranslateXPTToMVRStringWithModuleType(XPTInput input, std::string& text, XPTSourceTranslationIF& tables) {
    unsigned char slot = 0;
    unsigned char index = 0;
    // A negative answer is no failure yet: the input may still be a still or a card output.
    if (tables.TranslateXPTToSlotInput(input, &slot, &index) >= 0) {
        tag_eConnectorType connector = CONNECTOR_BNC;
        tables.GetActiveConnectorFromXPT(input, &connector);
        text = Printed("0 %d %d %d %d", static_cast<int>(tables.GetSlotModuleType(static_cast<SlotNumber>(slot))), slot,
                       index, static_cast<int>(connector));
        return SYS_OK;
    }
    // The position in this list is the still's number: 35 is still 0, 55 still 1 and 51 still 2,
    // so 55 gives "1 32 14 1 1".
    constexpr int kStills[] = {35, 55, 51};
    for (int still = 0; still < 3; ++still) {
        if (input == kStills[still]) {
            text = Printed("1 %d %d %d 1", static_cast<int>(MODULE_SYSTEM), kMVRStillSlot, still);
            return SYS_OK;
        }
    }
    const int translated = tables.TranslateXPTToSlotOutput(input, &slot, &index);
    if (translated < 0)
        return translated;
    // Outputs arrive counted from 1 and are written from 0, so output 1 reads 0.
    text = Printed("1 %d %d %d 1", static_cast<int>(tables.GetSlotModuleType(static_cast<SlotNumber>(slot))), slot,
                   index - 1);
    return SYS_OK;
}

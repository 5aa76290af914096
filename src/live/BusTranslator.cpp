/*
 * Keeps what the bus buttons and aux-output buttons stand for, together with labels, output names
 * and the module last seen per slot, and resets, saves, loads and copies them. Getters and setters
 * copy whole elements under one recursive lock, and setters tell the frame root about a change
 * when asked to. An aux button's assignment is also the key to its settings and status records,
 * which are looked up by module, slot and output index. Initialize must run before announcements
 * go out: it rebuilds the records, sets defaults, may load the file over them and only then turns
 * notification on. Saving and loading walk the same nested sections, and the enables set while
 * loading tell CopyData which parts a register holds.
 */
#include "live/BusTranslator.h"

#include "foundation/Debug.h"
#include "foundation/NVMgr.h"
#include "foundation/SystemVars.h"
#include "foundation/TextEncoding.h"
#include "model/Buckets.h"
#include "model/MECard.h"
#include "model/NACard.h"
#include "model/Src.h"
#include "model/UOCard.h"

#include <cstring>
#include <optional>

namespace {

constexpr MatteColorSrc kNoMatte = CtrlBusElement::kNoMatteSrc;

constexpr XPTInput Xpt(int input) {
    return static_cast<XPTInput>(input);
}

// Makes the record a matte with its own Y, Cb and Cr values. The matte source is set to "none" so
// that the record names no colour source beside these values.
void SetBlack(BusInputInfo& record) {
    record.SetBusInType(BUS_INPUT_ASSIGNED);
    record.SetFrameInType(SRC_TYPE_MATTE);
    record.SetMatteSrc(kNoMatte);
    record.SetFrameInY(4096);
    record.SetFrameInCb(32769);
    record.SetFrameInCr(32769);
}

// The module is stored beside the input number because ValidateBusMap later compares it with the
// module actually present in the slot that feeds the input.
void SetCrossPoint(BusInputInfo& record, int input, ModuleType module) {
    record.SetBusInType(BUS_INPUT_ASSIGNED);
    record.SetFrameInType(SRC_TYPE_XPT);
    record.SetFrameInNum(Xpt(input), module);
}

// Writes the assignment type and nothing else here, so readers must test that type before they use
// the frame-input fields.
void SetUnassigned(BusInputInfo& record) {
    record.SetBusInType(BUS_INPUT_UNASSIGNED);
}

// Both tests are needed before GetFrameInNum is used as a crosspoint number: a button can be
// unassigned, or assigned to something else such as a matte.
bool IsCrossPointSource(const BusInputInfo& record) {
    return record.GetBusInType() == BUS_INPUT_ASSIGNED && record.GetFrameInType() == SRC_TYPE_XPT;
}

// The position of an enable 1, 2, 4 or 8; -1 for any other value.
int EnableIndex(tag_eBusEnables enable) {
    switch (enable) {
    case BUS_ENABLE_XPT_LABELS:
        return 0;
    case BUS_ENABLE_BUS_MAPS:
        return 1;
    case BUS_ENABLE_OUTPUT_NAMES:
        return 2;
    case BUS_ENABLE_AUX_OUT_MAP:
        return 3;
    // BUS_ENABLE_ALL ends here too, as it is no single position. That is why SetEnables,
    // UnSetEnables and AnythingSet handle it before they ask for an index.
    default:
        return -1;
    }
}

// Output cards and aux-output cards sit in slots 11 to 13; -1 for any other slot.
int OutputCardIndex(SlotNumber slot) {
    // With the first output slot at 11, slot 12 gives card 1, while slot 8 gives -3 and so -1.
    const int card = slot - BusTranslator::kFirstOutputSlot;
    return card >= 0 && card < BusTranslator::kOutputCards ? card : -1;
}

// The card accessors take an unsigned char. Without this check an index of 256 would wrap to 0 and
// pick the record of another output.
std::optional<unsigned char> OutputIndex(const CtrlAuxOutElement& output) {
    if (output.GetIndex() > 255)
        return std::nullopt;
    return static_cast<unsigned char>(output.GetIndex());
}

// The records of the card output an aux button names: an aux bus (M/E card, aux-output card) or an output-card
// channel.
template <class Bus, class Channel> struct AuxRecords {
    // At most one of the two pointers is set. Both stay null when the assignment leads to no
    // record, so callers test each before use.
    Bus* bus = nullptr;
    Channel* channel = nullptr;
};

// Turns an assignment into its settings record: the module picks the kind of card, the slot picks
// which output card, and the index picks the output on it. For the M/E card the slot plays no
// part.
AuxRecords<AUXSettings, UOChannelSettings> FindAuxRecords(const CtrlAuxOutElement& output,
                                                          BusFrameSettingsIF& settings) {
    const auto index = OutputIndex(output);
    const int card = OutputCardIndex(output.GetSlotNumber());
    if (!index)
        return {};
    switch (output.GetModuleType()) {
    case MODULE_ME:
        return {settings.GetMECardSettings().GetAUXSettings(*index), nullptr};
    case MODULE_UNIVERSAL_OUTPUT:
        // The card number is tested before the cast, because -1 would turn into 255 as an unsigned
        // char. The card's own pointer may be null as well, and then the result is empty.
        if (UOCardSettings* uoc = card >= 0 ? settings.GetUOCardSettings(static_cast<unsigned char>(card)) : nullptr)
            return {nullptr, uoc->GetUOChannelSettings(*index)};
        return {};
    case MODULE_NAC:
        if (NACardSettings* nac = card >= 0 ? settings.GetNACardSettings(static_cast<unsigned char>(card)) : nullptr)
            return {nac->GetAUXSettings(*index), nullptr};
        return {};
    default:
        return {};
    }
}

// Makes the same choice of card and output as the settings overload, but in the status tree. A new
// module type has to be added to both, or an aux button would have settings without a status.
AuxRecords<AUXStatus, UOChannelStatus> FindAuxRecords(const CtrlAuxOutElement& output, BusFrameStatusIF& status) {
    const auto index = OutputIndex(output);
    const int card = OutputCardIndex(output.GetSlotNumber());
    if (!index)
        return {};
    switch (output.GetModuleType()) {
    case MODULE_ME:
        return {status.GetMECardStatus().GetAUXStatus(*index), nullptr};
    case MODULE_UNIVERSAL_OUTPUT:
        if (UOCardStatus* uoc = card >= 0 ? status.GetUOCardStatus(static_cast<unsigned char>(card)) : nullptr)
            return {nullptr, uoc->GetUOChannelStatus(*index)};
        return {};
    case MODULE_NAC:
        if (NACardStatus* nac = card >= 0 ? status.GetNACardStatus(static_cast<unsigned char>(card)) : nullptr)
            return {nac->GetAUXStatus(*index), nullptr};
        return {};
    default:
        return {};
    }
}

} // namespace

// The fill is needed because a zeroed array would read as module 0, the M/E card. With MODULE_NONE
// everywhere, the first real card reported for a slot counts as a change.
BusTranslator::BusTranslator() {
    m_LastModule.fill(MODULE_NONE);
    BuildRecords();
}

// Waits until another thread that holds the lock has let go. The guard ends with this body, before
// the members, the mutex among them, are destroyed.
BusTranslator::~BusTranslator() {
    GenericMutexLocker guard(m_lock);
}

// Gives every map exactly kButtons records, each built with its own number and row, so an index
// that passed the range check is valid in any map. Running it again throws away the current
// assignments, including those of the aux buttons.
void BusTranslator::BuildRecords() {
    for (bool left : {true, false}) {
        for (ButtonMap* map : {&InputMap(left), &LinearKeyMap(left)}) {
            map->clear();
            map->reserve(kButtons);
            for (int button = 0; button < kButtons; ++button)
                map->emplace_back(button, left);
        }
    }
    m_AuxOut.clear();
    m_AuxOut.reserve(kAuxOutputs);
    for (int aux = 0; aux < kAuxOutputs; ++aux)
        m_AuxOut.emplace_back(aux);
}

int BusTranslator::InRangeBusButtonNumberIdx(int button) {
    return button >= 0 && button < kButtons ? SYS_OK : SYS_RANGE;
}

int BusTranslator::InRangeAuxOutNumberIdx(int aux) {
    return aux >= 0 && aux < kAuxOutputs ? SYS_OK : SYS_RANGE;
}

// Gives null until Initialize has turned notification on, so one null test in the caller covers
// both "no frame root" and "not started yet".
BusTranslatorFrameIF* BusTranslator::Announcer() {
    return m_bNotify ? m_pFrame.load() : nullptr;
}

// The atomic pointer is read once into a local. Reading it again after the test could give null if
// SetFrame detached the frame root in between.
BusFrameSettingsIF* BusTranslator::FrameSettings() {
    BusTranslatorFrameIF* frame = m_pFrame;
    return frame != nullptr ? frame->GetBusFrameSettings() : nullptr;
}

// Shared by the input and linear-key getters. The caller gets a copy made under the lock, so later
// changes to the map do not reach the target.
int BusTranslator::GetMapInfo(ButtonMap& map, int button, CtrlBusElement* target) {
    if (target == nullptr)
        return SYS_NULL_ARGUMENT;
    if (InRangeBusButtonNumberIdx(button) != SYS_OK) {
        // Only the type and the label say "no source"; the rest of the target is left as the caller had it.
        target->SetInputType(BUS_INPUT_UNASSIGNED);
        target->SetLabel("");
        return SYS_RANGE;
    }
    GenericMutexLocker guard(m_lock);
    *target = map[button].GetInputInfo();
    return SYS_OK;
}

int BusTranslator::GetInputInfo(int button, CtrlBusElement* target, bool left) {
    return GetMapInfo(InputMap(left), button, target);
}

int BusTranslator::GetLinearKeyFillInputInfo(int button, CtrlBusElement* target, bool left) {
    return GetMapInfo(LinearKeyMap(left), button, target);
}

// Stores the source in the chosen row and announces it if asked to, if the store did not fail and
// if a frame root is listening. An invalid button is logged and changes nothing.
int BusTranslator::SetInputInfo(int button, const CtrlBusElement& source, bool notify, bool left) {
    if (InRangeBusButtonNumberIdx(button) != SYS_OK) {
        ErrorPrintf("BusTranslator::SetInputInfo: Called %d out of range", button);
        return SYS_RANGE;
    }
    int result = SYS_OK;
    {
        // The inner scope ends the lock before the frame root is called. When a caller such as
        // ValidateBusMap already holds the recursive lock, it stays held during the announcement.
        GenericMutexLocker guard(m_lock);
        // Button 73 lies beyond the 21 stored buttons, so SaveData does not write it. The copy in
        // the system variables is what InitAllButtonState reads back after a reset.
        if (button == kAssignButton) {
            if (SystemVars* vars = GetSystemVars())
                vars->SetAssignButtonInfo(source);
        }
        result = InputMap(left)[button].SetInputInfo(source);
    }
    BusTranslatorFrameIF* frame = notify && result >= 0 ? Announcer() : nullptr;
    if (frame != nullptr)
        frame->BusInputChanged(button, left);
    return result;
}

// Works as SetInputInfo does, but on the key-fill map and with its own notification. Button 73 is
// not passed on to the system variables here.
int BusTranslator::SetLinearKeyFillInputInfo(int button, const CtrlBusElement& source, bool notify, bool left) {
    if (InRangeBusButtonNumberIdx(button) != SYS_OK) {
        ErrorPrintf("BusTranslator::SetLinearKeyFillInputInfo: Called %d out of range", button);
        return SYS_RANGE;
    }
    int result = SYS_OK;
    {
        GenericMutexLocker guard(m_lock);
        result = LinearKeyMap(left)[button].SetInputInfo(source);
    }
    BusTranslatorFrameIF* frame = notify && result >= 0 ? Announcer() : nullptr;
    if (frame != nullptr)
        frame->BusLinearKeyInputChanged(button, left);
    return result;
}

// The result is set to false before the range check, so the caller has a defined value even when
// SYS_RANGE comes back.
int BusTranslator::IsButtonAssigned(int button, bool* assigned) {
    if (assigned == nullptr)
        return SYS_NULL_ARGUMENT;
    *assigned = false;
    if (InRangeBusButtonNumberIdx(button) != SYS_OK)
        return SYS_RANGE;
    GenericMutexLocker guard(m_lock);
    *assigned = m_InputLeft[button].IsButtonAssigned();
    return SYS_OK;
}

int BusTranslator::ClearXPTMapping(XPTInput input) {
    BusTranslatorFrameIF* frame = m_pFrame;
    // An input outside 0 to 70 counts as nothing to do, not as an error. The same holds without a
    // frame root: the method then returns before it clears anything.
    if (input < 0 || input > kLastXPTLabel || frame == nullptr)
        return SYS_OK;
    GenericMutexLocker guard(m_lock);
    // Read once for the whole pass, so that notification being switched on halfway cannot lead to
    // a partly announced batch.
    const bool announce = m_bNotify;
    // Pairs each map with the row and the kind of notification that belong to it, so one loop can
    // serve all four.
    const struct {
        ButtonMap* map;
        bool left;
        bool linearKey;
    } maps[] = {
        {&m_InputLeft, true, false},
        {&m_InputRight, false, false},
        {&m_LinearKeyLeft, true, true},
        {&m_LinearKeyRight, false, true},
    };
    // Start and stop are sent even when single changes are not announced. A return added between
    // the two would leave the frame root with a start that has no stop.
    frame->BusStartStopChanges(true);
    // Button 0 is the black button of every row and is never cleared.
    for (int button = 1; button < kButtons; ++button) {
        for (const auto& m : maps) {
            BusInputInfo& record = (*m.map)[button];
            // With the default maps and the fallback assign source 17, clearing input 53 hits six
            // records: button 61 in all four maps and button 71 in the two input maps.
            if (!IsCrossPointSource(record) || record.GetFrameInNum() != input)
                continue;
            SetUnassigned(record);
            if (!announce)
                continue;
            if (m.linearKey)
                frame->BusLinearKeyInputChanged(button, m.left);
            else
                frame->BusInputChanged(button, m.left);
        }
    }
    frame->BusStartStopChanges(false);
    return SYS_OK;
}

int BusTranslator::GetAuxOutInfo(int aux, CtrlAuxOutElement* target) {
    if (target == nullptr)
        return SYS_NULL_ARGUMENT;
    if (InRangeAuxOutNumberIdx(aux) != SYS_OK) {
        target->SetSlotNumber(static_cast<SlotNumber>(0));
        target->SetModuleType(MODULE_NONE);
        return SYS_RANGE;
    }
    GenericMutexLocker guard(m_lock);
    *target = m_AuxOut[aux].GetOutputInfo();
    return SYS_OK;
}

// Stores an assignment and, with notification on, reports up to two things: that the button
// changed, and which output it no longer stands for.
int BusTranslator::SetAuxOutInfo(int aux, const CtrlAuxOutElement& output, bool notify) {
    if (InRangeAuxOutNumberIdx(aux) != SYS_OK) {
        ErrorPrintf("BusTranslator::SetAuxOutInfo: Called %d out of range", aux);
        return SYS_RANGE;
    }
    BusTranslatorFrameIF* frame = notify ? Announcer() : nullptr;
    // Holds a copy of the old assignment, which would otherwise be lost once SetOutputInfo has
    // overwritten the record.
    std::optional<CtrlAuxOutElement> replaced;
    int result = SYS_OK;
    {
        GenericMutexLocker guard(m_lock);
        BusAUXOutInfo& record = m_AuxOut[aux];
        // The old output is kept for clearing only if there was one and it differs from the new
        // one. Assigning the same output again must not have it announced as to be cleared.
        if (frame != nullptr && record.IsButtonAssigned() && !record.Match(output))
            replaced = record.GetOutputInfo();
        result = record.SetOutputInfo(output);
    }
    // Runs after the lock is released and works on the arguments and the saved copy, not on the
    // record. The new assignment is announced before the old output is named for clearing.
    if (frame != nullptr && result >= 0) {
        frame->BusAuxOutputChanged(aux);
        if (replaced)
            frame->BusAuxOutputToBeCleared(aux, replaced->GetOutType(), replaced->GetSlotNumber(),
                                           replaced->GetModuleType(), replaced->GetIndex());
    }
    return result;
}

bool BusTranslator::IsAuxOutputAssigned(int aux) {
    if (InRangeAuxOutNumberIdx(aux) != SYS_OK)
        return false;
    GenericMutexLocker guard(m_lock);
    return m_AuxOut[aux].IsButtonAssigned();
}

// Goes through all aux buttons without stopping at the first hit, since several may be assigned to
// the same output. None matching is still SYS_OK.
int BusTranslator::ClearAuxOutInfo(const CtrlAuxOutElement& output, bool notify) {
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        bool match = false;
        {
            // The lock covers only the comparison. SetAuxOutInfo takes it again for the change, so
            // its announcements go out without the lock unless the caller holds it.
            GenericMutexLocker guard(m_lock);
            match = m_AuxOut[aux].Match(output);
        }
        if (!match)
            continue;
        DebugPrintf("BusTranslator::ClearAuxOutInfo, Clear Aux Index %d", aux);
        SetAuxOutInfo(aux, CtrlAuxOutElement(), notify);
    }
    return SYS_OK;
}

// Clears only buttons that are assigned, sit on the preview side and name this module, slot and
// output; program-side buttons keep their assignment. For any other mixer type nothing happens.
int BusTranslator::syncMappedAux(ModuleType module, SlotNumber slot, unsigned char output, eAuxMixerType mixerType) {
    if (mixerType != AUX_MIXER_STANDARD)
        return SYS_OK;
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        bool previewOfOutput = false;
        {
            GenericMutexLocker guard(m_lock);
            const BusAUXOutInfo& record = m_AuxOut[aux];
            previewOfOutput = record.IsButtonAssigned() && record.IsButtonPVW() &&
                              record.GetOutputInfo().MatchUsingModuleSlotOutIndex(module, slot, output);
        }
        // Notification is always requested here, so panels learn of the cleared button although
        // the caller has no say in it.
        if (previewOfOutput)
            SetAuxOutInfo(aux, CtrlAuxOutElement(), true);
    }
    return SYS_OK;
}

// Follows the button's assignment to the source settings of its program or preview side. The lock
// covers only the copying of the assignment, not later use of the record behind the returned
// pointer.
SrcSettings* BusTranslator::GetSrcSettingPointer(int aux, BusFrameSettingsIF* settings) {
    CtrlAuxOutElement output;
    if (settings == nullptr || GetAuxOutInfo(aux, &output) != SYS_OK)
        return nullptr;
    const bool preview = output.IsPVW();
    const auto records = FindAuxRecords(output, *settings);
    if (records.bus != nullptr)
        return preview ? records.bus->GetPvwSrcSettings() : records.bus->GetAuxSrcSettings();
    if (records.channel != nullptr)
        return preview ? records.channel->GetPvwSrcSettings() : records.channel->GetSrcSettings();
    return nullptr;
}

// The preview flag is not consulted: program and preview buttons of one output lead to the same
// mixer record.
AuxMixerSettings* BusTranslator::GetAuxMixerSettingPointer(int aux, BusFrameSettingsIF* settings) {
    CtrlAuxOutElement output;
    if (settings == nullptr || GetAuxOutInfo(aux, &output) != SYS_OK)
        return nullptr;
    const auto records = FindAuxRecords(output, *settings);
    if (records.bus != nullptr)
        return records.bus->GetAuxMixerSettings();
    if (records.channel != nullptr)
        return records.channel->GetAuxMixerSettings();
    return nullptr;
}

// The status counterpart of GetAuxMixerSettingPointer; here too both sides of an output share one
// record.
AuxMixerStatus* BusTranslator::GetAuxMixerStatusPointer(int aux, BusFrameStatusIF* status) {
    CtrlAuxOutElement output;
    if (status == nullptr || GetAuxOutInfo(aux, &output) != SYS_OK)
        return nullptr;
    const auto records = FindAuxRecords(output, *status);
    if (records.bus != nullptr)
        return records.bus->GetAuxMixerStatus();
    if (records.channel != nullptr)
        return records.channel->GetAuxMixerStatus();
    return nullptr;
}

// Reaches the source through the bucket table instead of the card records. Modules that can have
// no such bucket are turned away before the number is worked out.
SrcSettings* BusTranslator::GetSrcBucketSettingPointer(int aux, BusFrameSettingsIF* settings, int* bucket) {
    CtrlAuxOutElement output;
    if (settings == nullptr || GetAuxOutInfo(aux, &output) != SYS_OK)
        return nullptr;
    const ModuleType module = output.GetModuleType();
    if (module != MODULE_ME && module != MODULE_UNIVERSAL_OUTPUT && module != MODULE_NAC)
        return nullptr;
    const int number =
        TranslateModuleSlotOutIndexToSrcBucket(module, output.GetSlotNumber(), output.GetIndex(), output.IsPVW());
    // The test has to come before the cast to unsigned char below, which would fold a number
    // outside the byte range onto some other bucket. On failure *bucket keeps the caller's value.
    if (number < 0 || number >= kSrcBuckets)
        return nullptr;
    if (bucket != nullptr)
        *bucket = number;
    return &settings->GetBucketsSettings().GetSrcBuckets().GetBucket(static_cast<unsigned char>(number));
}

ModuleType BusTranslator::GetLastKnownModule(SlotNumber slot) {
    if (slot < 0 || slot > kLastStoredSlot)
        return MODULE_NONE;
    GenericMutexLocker guard(m_lock);
    return m_LastModule[slot];
}

// Takes a report of which card sits in a slot and reacts only to a real change. Slots 0 to 7
// accept input cards and slots 11 to 13 output cards; a module of the wrong kind is logged and
// ignored, and slots 8 to 10 are ignored without a message. All of these return SYS_OK.
int BusTranslator::SetSlotCardType(SlotNumber slot, ModuleType module, SlotState state) {
    const bool inputSlot = slot >= 0 && slot <= 7;
    const bool outputSlot = slot >= kFirstOutputSlot && slot <= kLastStoredSlot;
    if (inputSlot) {
        if (module != MODULE_NATIVE_INPUT && module != MODULE_UNIVERSAL_INPUT && module != MODULE_NONE) {
            SysPrint::Printf(LOG_ERROR, "SetSlotCardType(1): Slot %d Module %d", static_cast<int>(slot),
                             static_cast<int>(module));
            return SYS_OK;
        }
    } else if (outputSlot) {
        if (module != MODULE_UNIVERSAL_OUTPUT && module != MODULE_NAC && module != MODULE_MULTIVIEWER &&
            module != MODULE_NONE) {
            SysPrint::Printf(LOG_ERROR, "SetSlotCardType(2): Slot %d Module %d", static_cast<int>(slot),
                             static_cast<int>(module));
            return SYS_OK;
        }
    } else {
        return SYS_OK;
    }

    GenericMutexLocker guard(m_lock);
    // An empty slot does not erase the stored module. If a card is pulled and one of the same kind
    // is put in, the module equals the stored one, so assignments and labels survive the swap.
    if (module == m_LastModule[slot] || state == 0 || module == MODULE_NONE)
        return SYS_OK;
    // Stored before the tables are rebuilt, because InitInputNameTable takes its defaults from the
    // slot's last-known module.
    m_LastModule[slot] = module;
    if (inputSlot) {
        ValidateBusMap(slot);
        InitInputNameTable(slot);
    } else {
        ValidateAuxOutBusMap(slot);
        InitAuxNameTable(slot);
    }
    return SYS_OK;
}

// Unassigns buttons whose crosspoint was set up for another module than the one now in the slot.
// Only slots 3 and 4 are checked, and only the stored buttons 1 to 20; the black button 0 is left
// alone.
int BusTranslator::ValidateBusMap(SlotNumber slot) {
    if (slot != 3 && slot != 4)
        return SYS_OK;
    BusTranslatorFrameIF* frame = m_pFrame;
    BusFrameStatusIF* status = frame != nullptr ? frame->GetBusFrameStatus() : nullptr;
    if (status == nullptr)
        return SYS_OK;
    // The module comes from the frame's status, not from m_LastModule, so without a status there
    // is nothing to compare with and the maps stay as they are.
    const ModuleType present = status->GetSlotModuleType(slot);
    GenericMutexLocker guard(m_lock);
    for (int button = 1; button < kStoredButtons; ++button) {
        // The first crosspoint source of the button, in this order, decides for the button.
        const struct {
            const ButtonMap* map;
            bool left;
        } order[] = {
            {&m_InputLeft, true}, {&m_LinearKeyLeft, true}, {&m_InputRight, false}, {&m_LinearKeyRight, false}};
        for (const auto& o : order) {
            const BusInputInfo& record = (*o.map)[button];
            if (!IsCrossPointSource(record))
                continue;
            if (XPTSlot(record.GetFrameInNum()) == slot && record.GetModuleType() != present) {
                // Both maps of the row are unassigned together, even if only one of them held the
                // outdated source. The lock taken above is held here, so these two announcements
                // go out under it.
                SetInputInfo(button, CtrlBusElement(), true, o.left);
                SetLinearKeyFillInputInfo(button, CtrlBusElement(), true, o.left);
            }
            break;
        }
    }
    return SYS_OK;
}

int BusTranslator::ValidateAuxOutBusMap(SlotNumber) {
    return SYS_OK;
}

void BusTranslator::SetEnables(tag_eBusEnables enable) {
    GenericMutexLocker guard(m_lock);
    if (enable == BUS_ENABLE_ALL)
        m_bEnables.fill(true);
    else if (const int index = EnableIndex(enable); index >= 0)
        m_bEnables[index] = true;
}

void BusTranslator::UnSetEnables(tag_eBusEnables enable) {
    GenericMutexLocker guard(m_lock);
    if (enable == BUS_ENABLE_ALL)
        m_bEnables.fill(false);
    else if (const int index = EnableIndex(enable); index >= 0)
        m_bEnables[index] = false;
}

// For BUS_ENABLE_ALL a single set part is enough for true. An unknown value gives index -1, and
// the test before the array access keeps that from being used.
bool BusTranslator::AnythingSet(tag_eBusEnables enable) {
    GenericMutexLocker guard(m_lock);
    if (enable == BUS_ENABLE_ALL)
        return m_bEnables[0] || m_bEnables[1] || m_bEnables[2] || m_bEnables[3];
    const int index = EnableIndex(enable);
    return index >= 0 && m_bEnables[index];
}

// Copies only the parts whose enable is set in the source, so a register holding nothing but
// labels leaves the bus maps here untouched. Parts are taken over one value at a time, not as one
// atomic step.
int BusTranslator::CopyData(BusTranslator* source, bool notify) {
    if (source == nullptr)
        return SYS_MISSING_IF;
    // Copying from itself would change nothing, so it ends here before any part is walked.
    if (source == this)
        return SYS_OK;
    // Each value is read under the source's lock and written under this one's, never both at once.
    if (source->AnythingSet(BUS_ENABLE_BUS_MAPS)) {
        for (int button = 0; button < kStoredButtons; ++button) {
            for (bool left : {true, false}) {
                CtrlBusElement theirs, mine;
                source->GetInputInfo(button, &theirs, left);
                GetInputInfo(button, &mine, left);
                // The label is compared in its own right, so a button with the same source but a
                // different text is still taken over.
                if (mine != theirs || std::strcmp(mine.GetLabel(), theirs.GetLabel()) != 0)
                    SetInputInfo(button, theirs, notify, left);
                source->GetLinearKeyFillInputInfo(button, &theirs, left);
                GetLinearKeyFillInputInfo(button, &mine, left);
                if (mine != theirs || std::strcmp(mine.GetLabel(), theirs.GetLabel()) != 0)
                    SetLinearKeyFillInputInfo(button, theirs, notify, left);
            }
        }
    }
    if (source->AnythingSet(BUS_ENABLE_XPT_LABELS)) {
        // No comparison is made here, since SetXPTLabel itself stores only a changed text.
        for (int input = 0; input <= kLastXPTLabel; ++input) {
            std::string label;
            source->GetXPTLabel(Xpt(input), label);
            SetXPTLabel(Xpt(input), label, notify);
        }
    }
    if (source->AnythingSet(BUS_ENABLE_AUX_OUT_MAP)) {
        for (int aux = 0; aux < kAuxOutputs; ++aux) {
            CtrlAuxOutElement theirs, mine;
            source->GetAuxOutInfo(aux, &theirs);
            GetAuxOutInfo(aux, &mine);
            if (mine != theirs)
                SetAuxOutInfo(aux, theirs, notify);
        }
    }
    if (source->AnythingSet(BUS_ENABLE_OUTPUT_NAMES)) {
        std::string name;
        // Each side covers 3 cards with 8 + 2 names plus 6 M/E aux buses, which is 36 names, or 72
        // for program and preview together.
        for (bool program : {true, false}) {
            for (unsigned char card = 0; card < kOutputCards; ++card) {
                for (unsigned char output = 0; output < kNACOutputs; ++output) {
                    source->GetNACLabel(card, output, name, program);
                    SetNACLabel(card, output, name, notify, program);
                }
                for (unsigned char channel = 0; channel < kUOCChannels; ++channel) {
                    source->GetUOCLabel(card, channel, name, program);
                    SetUOCLabel(card, channel, name, notify, program);
                }
            }
            for (unsigned char aux = 0; aux < kMEAuxBuses; ++aux) {
                source->GetMEAuxLabel(aux, name, program);
                SetMEAuxLabel(aux, name, notify, program);
            }
        }
    }
    return SYS_OK;
}

// Prepares the translator for use. The defaults are set before the file is read, so a value the
// file lacks keeps its default, and a failed load still leaves a usable state.
int BusTranslator::Initialize(int instance, bool load) {
    {
        GenericMutexLocker guard(m_lock);
        m_iInstance = instance;
        BuildRecords();
    }
    ResetData(false);
    // Only instance 0 gets the file name and reads the file; other instances start with the
    // defaults and are filled by other means, such as LoadData.
    if (instance == 0 && load) {
        if (NVMgr* nv = GetNonVolatileMgr()) {
            {
                GenericMutexLocker guard(m_lock);
                nv->GetNvFileName(NV_BUS_TRANSLATOR, &m_sFileName);
            }
            Load();
        }
    }
    // Comes last so that, on the first start, loading the stored state is not announced as a
    // series of changes.
    m_bNotify = true;
    return 1;
}

// Holds the lock across all steps, so other threads cannot read a half-reset state. The steps take
// the lock again themselves, which works because it is recursive.
void BusTranslator::ResetData(bool notify) {
    GenericMutexLocker guard(m_lock);
    InitInputNameTable();
    InitAllAuxNameTable(notify);
    InitAllButtonState();
    RefreshBusInputInfoName(false);
}

// Sets the default sources of the bus maps. Buttons 63 to 70 are not touched and keep what they
// had.
void BusTranslator::InitAllButtonState() {
    GenericMutexLocker guard(m_lock);
    ButtonMap* const all[] = {&m_InputLeft, &m_LinearKeyLeft, &m_InputRight, &m_LinearKeyRight};
    // The universal input cards' inputs, then the three stills.
    constexpr int kInputs[] = {9, 13, 54, 62, 36, 26, 10, 38, 16, 22};
    constexpr int kStills[] = {35, 55, 51};

    for (ButtonMap* map : all)
        SetBlack((*map)[0]);
    for (int button = 1; button <= 60; ++button)
        for (ButtonMap* map : all)
            SetUnassigned((*map)[button]);
    // Button 1 gets input 9 and button 10 gets input 22; the stills follow on buttons 11 to 13
    // with inputs 35, 55 and 51. Only the left input map gets these, so in the other three maps
    // buttons 1 to 60 stay unassigned.
    for (int i = 0; i < 10; ++i)
        SetCrossPoint(m_InputLeft[1 + i], kInputs[i], MODULE_UNIVERSAL_INPUT);
    for (int i = 0; i < 3; ++i)
        SetCrossPoint(m_InputLeft[11 + i], kStills[i], MODULE_SYSTEM);
    for (ButtonMap* map : all) {
        SetCrossPoint((*map)[61], 53, MODULE_ME);
        SetCrossPoint((*map)[62], 29, MODULE_ME);
        SetCrossPoint((*map)[72], 5, MODULE_ME);
    }
    SetCrossPoint(m_InputLeft[kMEShiftMapButton], 53, MODULE_ME);
    SetCrossPoint(m_InputRight[kMEShiftMapButton], 53, MODULE_ME);

    CtrlBusElement assign;
    SystemVars* vars = GetSystemVars();
    // The assign button's last source is taken from the system variables, where SetInputInfo put
    // it. Input 17 is used only when there are no system variables or they hold no source.
    const bool haveAssign = vars != nullptr && vars->GetAssignButtonInfo(&assign) == SYS_OK;
    for (ButtonMap* map : {&m_InputLeft, &m_LinearKeyLeft, &m_LinearKeyRight}) {
        BusInputInfo& record = (*map)[kAssignButton];
        if (haveAssign)
            record.SetInputInfo(assign);
        else
            SetCrossPoint(record, 17, MODULE_ME);
    }
}

// Builds the whole document in memory under the lock, so the file shows one moment and not a mix
// of changes. If building fails, the old file is not touched.
int BusTranslator::Save() {
    GenericMutexLocker guard(m_lock);
    tag_eSysErrors created = SYS_OK;
    FrameXMLData store(static_cast<const char*>(nullptr), &created);
    const int written = SaveData(&store, BUS_ENABLE_ALL);
    if (written != SYS_OK)
        return written;
    return SaveNvFile(store, m_sFileName);
}

int BusTranslator::Load() {
    if (GetNonVolatileMgr() == nullptr)
        return SYS_MISSING_IF;
    GenericMutexLocker guard(m_lock);
    std::string text;
    const int read = ReadNvFile(NV_BUS_TRANSLATOR, m_sFileName, "BusTranslatorVars", &text);
    if (read != SYS_OK)
        return read;
    tag_eSysErrors parsed = SYS_OK;
    FrameXMLData store(text.c_str(), &parsed);
    // LoadData is reached only once the whole text has parsed. It clears the enables and
    // overwrites values as it goes, so it must not start on a broken document.
    if (parsed != SYS_OK) {
        SetAsideUnreadableFile(m_sFileName, text);
        return SYS_XML_PARSE;
    }
    LoadData(&store, true);
    return SYS_OK;
}

int BusTranslator::DeleteNV() {
    GenericMutexLocker guard(m_lock);
    return RemoveNvFile(m_sFileName);
}

int BusTranslator::SaveData(FrameDataStorage* store, unsigned int mask) {
    if (store == nullptr)
        return SYS_FAILURE;
    // BUS_ENABLE_ALL is a value of its own, not the sum of the other bits, and is therefore
    // compared as a whole. A mask of 10, which is 2 + 8, writes the bus maps and the aux-output
    // map.
    const auto part = [mask](tag_eBusEnables bit) {
        return mask == BUS_ENABLE_ALL || (mask & static_cast<unsigned int>(bit)) != 0;
    };
    GenericMutexLocker guard(m_lock);
    // Everything below is written inside this section. Each section opened must be closed again
    // before the next sibling, or later values would end up nested in the wrong place.
    const int opened = store->CreateAndSelectSection(DL_BusTranslator, 0, true);
    if (opened != SYS_OK)
        return opened;

    if (part(BUS_ENABLE_BUS_MAPS)) {
        // Writes one pair of rows and is used twice. Buttons 61 and 71 are written from the left
        // map only and under their own section names, as they lie outside the stored range 0 to
        // 20.
        const auto saveRows = [store](const ButtonMap& left, const ButtonMap& right) {
            for (int button = 0; button < kStoredButtons; ++button) {
                left[button].SaveData(store, false, DL_BusButton);
                right[button].SaveData(store, false, DL_BusButtonRight);
            }
            left[kMEMapButton].SaveData(store, true, DL_MEMap);
            left[kMEShiftMapButton].SaveData(store, true, DL_MESHIFTMap);
        };
        saveRows(m_InputLeft, m_InputRight);
        // The key-fill rows use the same names as the input rows, so they need a section of their
        // own to be told apart.
        store->CreateAndSelectSection(DL_KCutSrc, 0, true);
        saveRows(m_LinearKeyLeft, m_LinearKeyRight);
        store->UnSelectSection(DL_KCutSrc, 0);
    }
    if (part(BUS_ENABLE_AUX_OUT_MAP)) {
        store->CreateAndSelectSection(DL_AUX, 0, true);
        for (const BusAUXOutInfo& aux : m_AuxOut)
            aux.SaveData(store);
        store->UnSelectSection(DL_AUX, 0);
    }
    if (part(BUS_ENABLE_OUTPUT_NAMES))
        SaveNames(*store);
    if (part(BUS_ENABLE_XPT_LABELS)) {
        for (int input = 0; input <= kLastXPTLabel; ++input) {
            // LoadData skips the same inputs, so the two filters must stay in step.
            if (!XPTLabelStored(input))
                continue;
            store->CreateAndSelectSection(DL_BusNameType, static_cast<unsigned>(input), true);
            store->AddString(DL_BusName, m_XPTLabels[input].c_str(), true);
            store->UnSelectSection(DL_BusNameType, static_cast<unsigned>(input));
        }
    }
    for (int slot = 0; slot <= kLastStoredSlot; ++slot) {
        store->CreateAndSelectSection(DL_LastModule, static_cast<unsigned>(slot), true);
        store->AddUINT16(DL_SlotModuleType, static_cast<unsigned short>(m_LastModule[slot]), true);
        store->UnSelectSection(DL_LastModule, static_cast<unsigned>(slot));
    }
    return store->UnSelectSection(DL_BusTranslator, 0);
}

int BusTranslator::LoadData(FrameDataStorage* store, bool) {
    if (store == nullptr)
        return SYS_FAILURE;
    GenericMutexLocker guard(m_lock);
    // Cleared before the section is looked for, so a store without translator data leaves no part
    // marked from an earlier load. Afterwards AnythingSet tells CopyData what this store really
    // held.
    m_bEnables.fill(false);
    const int entered = store->SelectSection(DL_BusTranslator, 0);
    if (entered != SYS_OK)
        return entered;

    const auto loadRows = [store](ButtonMap& left, ButtonMap& right) {
        for (int button = 0; button < kStoredButtons; ++button) {
            left[button].LoadData(store, true, false, DL_BusButton);
            right[button].LoadData(store, true, false, DL_BusButtonRight);
        }
        left[kMEMapButton].LoadData(store, true, true, DL_MEMap);
        left[kMEShiftMapButton].LoadData(store, true, true, DL_MESHIFTMap);
    };
    loadRows(m_InputLeft, m_InputRight);
    // The input rows have no section of their own, so finding the key-fill section is what marks
    // the bus maps as present. SaveData writes both under the same mask bit.
    if (store->SelectSection(DL_KCutSrc, 0) == SYS_OK) {
        m_bEnables[EnableIndex(BUS_ENABLE_BUS_MAPS)] = true;
        loadRows(m_LinearKeyLeft, m_LinearKeyRight);
        store->UnSelectSection(DL_KCutSrc, 0);
    }
    if (store->SelectSection(DL_AUX, 0) == SYS_OK) {
        m_bEnables[EnableIndex(BUS_ENABLE_AUX_OUT_MAP)] = true;
        for (BusAUXOutInfo& aux : m_AuxOut)
            aux.LoadData(store, true);
        store->UnSelectSection(DL_AUX, 0);
    }
    LoadNames(*store);
    for (int input = 0; input <= kLastXPTLabel; ++input) {
        if (!XPTLabelStored(input) || store->SelectSection(DL_BusNameType, static_cast<unsigned>(input)) != SYS_OK)
            continue;
        m_bEnables[EnableIndex(BUS_ENABLE_XPT_LABELS)] = true;
        tag_eSysErrors status = SYS_OK;
        // Written straight into the table and not through SetXPTLabel, so no label change is
        // announced. Without a stored string the current label stays.
        if (const char* label = store->GetString(DL_BusName, &status))
            m_XPTLabels[input] = Utf8FromStored(label);
        store->UnSelectSection(DL_BusNameType, static_cast<unsigned>(input));
    }
    for (int slot = 0; slot <= kLastStoredSlot; ++slot) {
        if (store->SelectSection(DL_LastModule, static_cast<unsigned>(slot)) != SYS_OK)
            continue;
        unsigned short module = 0;
        // The slot's module is replaced only if a value was read; otherwise the earlier one stays.
        if (store->GetUINT16(DL_SlotModuleType, &module, false, 0, 0, 0) == SYS_OK)
            m_LastModule[slot] = static_cast<ModuleType>(module);
        store->UnSelectSection(DL_LastModule, static_cast<unsigned>(slot));
    }
    return store->UnSelectSection(DL_BusTranslator, 0);
}

// The name sections: slot 8, module 0 for the M/E aux buses; each output slot with module 4 (aux-output card) and
// module 3 (output card).
void BusTranslator::SaveNames(FrameDataStorage& store) {
    // Puts both names of one output into a section numbered by that output. The caller must have
    // the slot and module sections selected, since output 0 exists on several cards.
    const auto write = [&store](unsigned output, const OutputName& name) {
        store.CreateAndSelectSection(DL_Output, output, true);
        store.AddString(DL_BusName, name.program.c_str(), true);
        store.AddString(DL_BusPvwName, name.preview.c_str(), true);
        store.UnSelectSection(DL_Output, output);
    };
    store.CreateAndSelectSection(DL_Slot, kMECardSlot, true);
    store.CreateAndSelectSection(DL_SlotModuleType, MODULE_ME, true);
    for (unsigned aux = 0; aux < kMEAuxBuses; ++aux)
        write(aux, m_MEAuxNames[aux]);
    store.UnSelectSection(DL_SlotModuleType, MODULE_ME);
    store.UnSelectSection(DL_Slot, kMECardSlot);
    for (unsigned card = 0; card < kOutputCards; ++card) {
        // Card 0 is written as slot 11 and card 2 as slot 13, so the store holds slot numbers and
        // not card indexes.
        const unsigned slot = kFirstOutputSlot + card;
        store.CreateAndSelectSection(DL_Slot, slot, true);
        store.CreateAndSelectSection(DL_SlotModuleType, MODULE_NAC, true);
        for (unsigned output = 0; output < kNACOutputs; ++output)
            write(output, m_NACNames[card][output]);
        store.UnSelectSection(DL_SlotModuleType, MODULE_NAC);
        store.CreateAndSelectSection(DL_SlotModuleType, MODULE_UNIVERSAL_OUTPUT, true);
        for (unsigned channel = 0; channel < kUOCChannels; ++channel)
            write(channel, m_UOCNames[card][channel]);
        store.UnSelectSection(DL_SlotModuleType, MODULE_UNIVERSAL_OUTPUT);
        store.UnSelectSection(DL_Slot, slot);
    }
}

// Reads the layout that SaveNames writes and skips any slot, module or output that is missing.
// Names without a stored text keep their current value.
void BusTranslator::LoadNames(FrameDataStorage& store) {
    const auto read = [this, &store](unsigned output, OutputName& name) {
        if (store.SelectSection(DL_Output, output) != SYS_OK)
            return;
        // One output section is enough to mark the names as present; CopyData then takes over all
        // names, including those the store did not hold.
        m_bEnables[EnableIndex(BUS_ENABLE_OUTPUT_NAMES)] = true;
        tag_eSysErrors status = SYS_OK;
        if (const char* text = store.GetString(DL_BusName, &status))
            name.program = Utf8FromStored(text);
        if (const char* text = store.GetString(DL_BusPvwName, &status))
            name.preview = Utf8FromStored(text);
        store.UnSelectSection(DL_Output, output);
    };
    // Runs the body only while the module section is selected and closes it afterwards, so a
    // missing section neither reads from the wrong level nor leaves one open.
    const auto inModule = [&store](unsigned module, auto&& body) {
        if (store.SelectSection(DL_SlotModuleType, module) != SYS_OK)
            return;
        body();
        store.UnSelectSection(DL_SlotModuleType, module);
    };
    if (store.SelectSection(DL_Slot, kMECardSlot) == SYS_OK) {
        inModule(MODULE_ME, [&] {
            for (unsigned aux = 0; aux < kMEAuxBuses; ++aux)
                read(aux, m_MEAuxNames[aux]);
        });
        store.UnSelectSection(DL_Slot, kMECardSlot);
    }
    for (unsigned card = 0; card < kOutputCards; ++card) {
        const unsigned slot = kFirstOutputSlot + card;
        if (store.SelectSection(DL_Slot, slot) != SYS_OK)
            continue;
        inModule(MODULE_NAC, [&] {
            for (unsigned output = 0; output < kNACOutputs; ++output)
                read(output, m_NACNames[card][output]);
        });
        inModule(MODULE_UNIVERSAL_OUTPUT, [&] {
            for (unsigned channel = 0; channel < kUOCChannels; ++channel)
                read(channel, m_UOCNames[card][channel]);
        });
        store.UnSelectSection(DL_Slot, slot);
    }
}

BusTranslator* GetBusTranslator() {
    // The static local is built once, on the first call, even if several threads arrive together.
    // The pointer is never null and stays owned by this function, so callers must not delete it.
    static BusTranslator translator;
    return &translator;
}

/*
 * Turns key events of the aux section into selections and routing commands for the frame, and
 * turns frame events into lamp states on the panel. Each aux output has its own input row holding
 * its source, last button and shift; the lamps show the row of the lowest selected output that can
 * be used. A press is filtered from hardware to logical number, looked up in the bus translator
 * and sent as one batch to the selected outputs, after which UpdateInputBus works out which key is
 * lit. Observed subjects report through ObserverUpdate, which updates the same rows. Rows are
 * updated first and drawn afterwards, so hidden outputs stay current.
 */
#include "panel/AuxPanel.h"

#include "foundation/AllTransVars.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/GuiSlotTranslation.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/AUXOut.h"
#include "live/AuxMixer.h"
#include "live/Buckets.h"
#include "live/BusTranslator.h"
#include "live/Card.h"
#include "live/MECard.h"
#include "live/NACard.h"
#include "live/Src.h"
#include "live/SrcBuckets.h"
#include "live/UOCard.h"
#include "live/UOChannel.h"
#include "memory/CtrlMemSettings.h"
#include "model/AuxMixer.h"
#include "model/Src.h"
#include "panel/LampColors.h"
#include "panel/PanelVocabulary.h"

#include <QStringList>

#include <cstdio>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Objects 0, 2, 3 and 4 all belong to the input row: SetPanelLEDColor splits its lamps among them,
// and UpdateInputButtonPush turns them back into one button number. Object 5 stands for no object
// and is refused.
constexpr auto kAuxObjInput = static_cast<eAUXObj>(0);
constexpr auto kAuxObjOutput = static_cast<eAUXObj>(1);
constexpr auto kAuxObjSpecial = static_cast<eAUXObj>(2);
constexpr auto kAuxObj72 = static_cast<eAUXObj>(3);
constexpr auto kAuxObjAssign = static_cast<eAUXObj>(4);
constexpr auto kAuxObjNone = static_cast<eAUXObj>(5);
constexpr auto kAuxObjInputShift = static_cast<eAUXObj>(6);
constexpr auto kAuxObjOutputShift = static_cast<eAUXObj>(7);

// One view of the output row covers eight logical outputs: 0 to 7 unshifted and 8 to 15 shifted.
constexpr int kOutputShiftOffset = 8;
constexpr int kInputShiftOffset = 10;
constexpr auto kAuxScheme = static_cast<eButtonColorScheme>(2);
// Source buckets 0 to 38 feed program outputs and 39 to 75 feed preview outputs;
// KeepOutputOnBucket and ApplyBucketChange both tell the two banks apart by this border.
constexpr int kLastProgramBucket = 38;
constexpr int kLastBucket = 75;
constexpr int kXPTSource = 0;
constexpr int kBucketSource = 3;
constexpr int kMESlot = 8;
// Negative, so that UpdateInputButtonPush sees a refused press as a failure and records no held
// key for it.
constexpr int kAuxPushIgnored = -5995;
constexpr unsigned char kMEAuxBuses = 6;
constexpr unsigned kAuxOutputCards = 3;
constexpr unsigned kUOCChannels = 2;

// The input buttons the ZRV-530 aux row has: 0-20, 61 and 71-73.
bool AuxInputButtonOnThisPanel(int button) {
    // Numbers in the gaps, such as 62, are left as they are when UpdateInputBus switches the unlit
    // buttons off.
    return (button >= 0 && button <= 20) || button == 61 || (button >= 71 && button <= 73);
}

eButtonNumIdxType AuxBtn(int button) {
    return static_cast<eButtonNumIdxType>(button);
}

// Reads up to `count` decimal numbers separated by `separator` from a model event's text.
int ReadAuxEventNumbers(const char* text, char separator, int* values, int count) {
    // Numbers that are not found leave their place in the array untouched, so the caller has to
    // clear it first. With '|' the text "2|0|1|-1" fills four places and returns 4; a null text
    // returns 0.
    int read = 0;
    const char* cursor = text;
    while (cursor != nullptr && *cursor != '\0' && read < count) {
        char* end = nullptr;
        const long value = std::strtol(cursor, &end, 10);
        // strtol did not move, so the text is no number here; without this stop the loop would
        // never end.
        if (end == cursor)
            break;
        values[read++] = static_cast<int>(value);
        cursor = end;
        // A run of separators is skipped as one, so an empty field does not keep a place in the
        // array.
        while (*cursor == separator || *cursor == ' ')
            ++cursor;
    }
    return read;
}

// The slot of an aux event's card made absolute: the M/E card sits in slot 8, output-converter and aux-output cards
// are counted from their first slot.
SlotNumber AbsoluteAuxSlot(int module, int slot) {
    // A card of another module type keeps the slot it came with.
    if (module == MODULE_ME)
        return static_cast<SlotNumber>(kMESlot);
    if (module == MODULE_UNIVERSAL_OUTPUT)
        return static_cast<SlotNumber>(slot + GetUOCSlotOffset());
    if (module == MODULE_NAC)
        return static_cast<SlotNumber>(slot + GetNACSlotOffset());
    return static_cast<SlotNumber>(slot);
}

bool SameAuxSource(const CtrlBusElement& a, const CtrlBusElement& b) {
    // Every field is compared whatever the source type is, so two elements with the same
    // crosspoint but different matte values count as different sources.
    return a.GetInputType() == b.GetInputType() && a.GetSrcType() == b.GetSrcType() &&
           a.GetXPTInput() == b.GetXPTInput() && a.GetSrcBucket() == b.GetSrcBucket() &&
           a.GetTestPattern() == b.GetTestPattern() && a.GetMatteSrc() == b.GetMatteSrc() &&
           a.GetMatteY() == b.GetMatteY() && a.GetMatteCb() == b.GetMatteCb() && a.GetMatteCr() == b.GetMatteCr();
}

} // namespace

AuxPanel::AuxPanel(int instance, PanelTimer::Sleep sleep)
    : m_pGlobalLock(GetFrameCommMutex()), m_ucPanel(static_cast<unsigned char>(instance)) {
    // Held for the whole construction, because the rows are filled from the translator and lamps
    // are already drawn here.
    OptionalMutexLocker global(m_pGlobalLock);
    if (SystemVars* vars = GetSystemVars())
        m_bShiftLatching = vars->GetShiftButtonsLatching();
    // The normal row and the mapping row have the same size and shift offset, so a hardware key
    // filters to the same logical output in both as long as their shifts agree.
    const auto makeOutputRow = [this] {
        return std::make_unique<BusStateBase>(kOutputs, kOutputShiftOffset, AuxBtn(0), AuxBtn(0), AUX_PANEL,
                                              m_ucPanel, kAuxScheme, false);
    };
    m_pOutputRow = makeOutputRow();
    m_pOutputMapRow = makeOutputRow();
    // While mapping, any output may be the target, so the mapping row shows them all as LED_OFF,
    // including those that the normal row keeps at LED_DARK for lack of an assignment or card.
    for (int i = 0; i < kOutputs; ++i)
        m_pOutputMapRow->SetBtnLogicValue(AuxBtn(i), LED_OFF);
    // One row for each output: changing the selection then changes only which row is drawn, and no
    // output loses its source, last button or shift.
    for (auto& row : m_InputRows)
        row = std::make_unique<BusStateBase>(kInputButtons, kInputShiftOffset, AuxBtn(0), AuxBtn(1), AUX_PANEL,
                                             m_ucPanel, kAuxScheme, false);
    // Gives the selection a member before the outputs are known; GetFirstValidSelectedAuxDestIndex
    // passes over it as long as output 0 cannot be used.
    m_bSelected[0] = true;
    // The hold kind given here is the one by which ButtonHeldEvent recognises the assign key.
    m_pHoldTimer = std::make_unique<PanelTimer>(kHoldPeriod_ms, AUX_PANEL, m_ucPanel, HOLD_BTN_AUX_ASSIGN, 0, this,
                                                std::move(sleep));
    // Clearing has to come first, since InitFirstAvailOutput lights the key of the output it
    // selects and the clearing would switch it off again.
    ClearOUTPUTButtonState();
    InitFirstAvailOutput(false);
}

AuxPanel::~AuxPanel() {
    // The timer was given a pointer to this panel, so it goes before anything else is taken down.
    m_pHoldTimer.reset();
    UnRegisterObservers();
}

void AuxPanel::UnRegisterObservers() {
    // The same lock under which RegisterObservers joined the subjects.
    OptionalMutexLocker global(m_pGlobalLock);
    m_Registrations.LeaveAll();
}

// ----- Rows, selection and lamps

bool AuxPanel::MultiSelect() const {
    // Read anew at each call, so a change of the setting takes effect with the next question.
    // Without system variables the panel works in single selection.
    SystemVars* vars = GetSystemVars();
    return vars != nullptr && vars->GetAUXMultiSelectMode();
}

BusStateBase* AuxPanel::InputRow(int out) {
    // Any index outside the outputs gives null, including the -1 of
    // GetFirstValidSelectedAuxDestIndex, so the two calls can be nested and only the result needs
    // a test.
    return out >= 0 && out < kOutputs ? m_InputRows[static_cast<std::size_t>(out)].get() : nullptr;
}

BusStateBase* AuxPanel::OutputRowShown() {
    return m_eMapMode == AUX_BUS_OUTPUT_MAP ? m_pOutputMapRow.get() : m_pOutputRow.get();
}

BusStateBase* AuxPanel::GetBus(int object) {
    // The input objects share the row of the lowest usable selected output, so the answer is null
    // when no such output exists. The output objects follow the mapping mode.
    switch (object) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 6:
        return InputRow(GetFirstValidSelectedAuxDestIndex());
    case 1:
    case 7:
        return OutputRowShown();
    default:
        return nullptr;
    }
}

bool AuxPanel::OutputValid(int out) {
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement element;
    // An output counts as usable only when it is in range, assigned to a card output, and that
    // card is available. Selection, routing and the lamps all rest on this test.
    if (translator == nullptr || out < 0 || out >= kOutputs || translator->GetAuxOutInfo(out, &element) != SYS_OK)
        return false;
    return element.IsAssigned() && CardAvailable(element);
}

eLEDValue AuxPanel::GetOutputButtonOffState(int out) {
    // LED_OFF marks an output that could be selected, LED_DARK one that could not.
    return OutputValid(out) ? LED_OFF : LED_DARK;
}

bool AuxPanel::OutputButtonIsSelected(int out) {
    if (out < 0 || out >= kOutputs) {
        DebugPrintf("AuxPanel::OutputButtonIsSelected button (%d) out of range", out);
        return false;
    }
    return m_bSelected[static_cast<std::size_t>(out)];
}

int AuxPanel::GetFirstValidSelectedAuxDestIndex() {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr) {
        ErrorPrintf("AuxPanel::GetFirstValidSelectedAuxDestIndex(): Button Unknown");
        return -1;
    }
    // The lowest usable selected output leads: its row is the one drawn and the one that filters
    // input keys. With outputs 1, 4 and 6 selected and the card of 1 absent, the answer is 4; -1
    // means there is none.
    for (int i = 0; i < kOutputs; ++i)
        if (m_bSelected[static_cast<std::size_t>(i)] && OutputValid(i))
            return i;
    return -1;
}

int AuxPanel::SetPanelLEDColor(int object, int button, sRGBColor color) {
    if (object == kAuxObjNone || object < 0 || object > kAuxObjOutputShift)
        return SYS_RANGE;
    int target = object;
    int index = button;
    // Input buttons with a lamp of their own are redirected by number: 62 becomes index 1 of the
    // special object and 72 becomes index 0 of its own object. Output numbers pass through, as
    // they could otherwise be mistaken for these.
    if (object != kAuxObjOutput && object != kAuxObjOutputShift) {
        switch (button) {
        case BusStateBase::kShiftPairUnshifted:
        case BusStateBase::kShiftPairShifted:
            target = kAuxObjSpecial;
            index = 0;
            break;
        case 62:
            target = kAuxObjSpecial;
            index = 1;
            break;
        case 72:
            target = kAuxObj72;
            index = 0;
            break;
        case kAssignButton:
            target = kAuxObjAssign;
            index = 0;
            break;
        default:
            break;
        }
    }
    return SetPanelButtonColorsRGB(m_ucPanel, static_cast<eAUXObj>(target), color, index);
}

eLEDValue AuxPanel::ShiftValue(BusStateBase* bus) {
    // The preset value stands for a missing row, so callers may ask without testing the pointer.
    eLEDValue value = LED_OFF;
    if (bus != nullptr)
        bus->GetShiftBtnValue(&value);
    return value;
}

bool AuxPanel::OutputShiftButtonIsOn() {
    // Asking the normal row is enough in either mode, because the output shift object sets both
    // output rows together.
    return ShiftValue(m_pOutputRow.get()) != LED_OFF;
}

int AuxPanel::ToggleShiftButton(int object) {
    BusStateBase* bus = GetBus(object);
    if (bus == nullptr)
        return SYS_RANGE;
    // A held key would be released under the other view's logical number, and its first number
    // would then count as pressed for good.
    bus->ClearAllButtonPushStates();
    return SetShiftBtnValue(object, ShiftValue(bus) == LED_OFF ? LED_ON : LED_OFF);
}

int AuxPanel::SetShiftBtnValue(int object, eLEDValue value) {
    const bool input = object == kAuxObjInput || object == kAuxObjInputShift;
    const bool output = object == kAuxObjOutput || object == kAuxObjOutputShift;
    if (!input && !output) {
        ErrorPrintf("AuxPanel::SetShiftBtnValue(): unknown obj");
        return SYS_RANGE;
    }
    // A shift of the input row needs a usable selected output, while the output row can be shifted
    // at any time.
    BusStateBase* bus = input ? InputRow(GetFirstValidSelectedAuxDestIndex()) : OutputRowShown();
    if (bus == nullptr)
        return SYS_RANGE;
    int result = SYS_OK;
    // Both output rows take the shift, so entering or leaving mapping mode does not change the
    // page on display.
    if (object == kAuxObjOutputShift) {
        result = m_pOutputRow->SetShiftBtnValue(value);
        m_pOutputMapRow->SetShiftBtnValue(value);
    } else {
        result = bus->SetShiftBtnValue(value);
    }
    // The redraw must not follow the lit button here: with latching on that could turn the page
    // straight back.
    if (input) {
        RefreshInputBus(false);
        return result;
    }
    // After an output shift the input row is worked out again as well. With no usable output
    // selected that call gives SYS_WRONG_TYPE, after the shift has already been set and drawn.
    RefreshOutputBus();
    return UpdateInputBus(GetFirstValidSelectedAuxDestIndex());
}

int AuxPanel::UpdatePanelWithLogicBtn(int object, BusStateBase* bus, int logical, eLEDValue value,
                                      bool allowPageFlip) {
    if (bus == nullptr) {
        ErrorPrintf("AuxPanel::UpdatePanelWithLogicBtn: pBus = NULL");
        return SYS_MISSING_IF;
    }
    int result = SYS_RANGE;
    // A button on the hidden page brings its page forward only if shifts latch and the caller
    // allows it. The second test then decides: a button that is still hidden has no lamp to draw.
    if (bus->BusButtonIsCurrentlyVisible(AuxBtn(logical)) != SYS_OK && m_bShiftLatching && allowPageFlip)
        result = ToggleShiftButton(object == kAuxObjOutput ? kAuxObjOutputShift : kAuxObjInputShift);
    if (bus->BusButtonIsCurrentlyVisible(AuxBtn(logical)) != SYS_OK)
        return result;
    eButtonNumIdxType hw = AuxBtn(0);
    result = bus->FilterLogicalToHwBtn(AuxBtn(logical), &hw);
    if (result != SYS_OK) {
        ErrorPrintf("AuxPanel::UpdatePanelWithLogicBtn: Obj %d filtering to Hw btn %d", object, logical);
        return result;
    }
    sRGBColor color{};
    // The colour comes from the value passed in, not from the value stored in the row; callers
    // that want the stored one read it first.
    bus->GetBtnColorForValue(AuxBtn(logical), value, &color);
    // 61 and 71 share one lamp; only the one of the current view draws it.
    const bool shifted = ShiftValue(bus) != LED_OFF;
    // In the shifted view a change to button 61 ends here, because the lamp now belongs to 71;
    // drawing it would overwrite the colour of 71.
    if ((hw == BusStateBase::kShiftPairUnshifted && shifted) || (hw == BusStateBase::kShiftPairShifted && !shifted))
        return SYS_OK;
    return SetPanelLEDColor(object, hw, color);
}

int AuxPanel::SetInputButtonToOffState(int object, BusStateBase* bus, int logical, bool draw) {
    if (bus == nullptr)
        return SYS_MISSING_IF;
    // The row itself chooses the off value, which is why it is read back before drawing instead of
    // being assumed.
    int result = bus->SetButtonToOffState(AuxBtn(logical), true);
    if (draw && bus->BusButtonIsCurrentlyVisible(AuxBtn(logical)) == SYS_OK) {
        eLEDValue value = LED_DARK;
        bus->GetBtnLogicValue(AuxBtn(logical), &value);
        // Switching a button off never turns the page, so clearing a whole row leaves the view
        // where it is.
        result = UpdatePanelWithLogicBtn(object, bus, logical, value, false);
        if (result < 0)
            ErrorPrintf("AUX:UpdatePanelWithLogicBtn %d, Button %d", result, logical);
    }
    return result;
}

int AuxPanel::SetOutputButtonToOffState(int logical, bool draw) {
    if (logical < 0 || logical >= kOutputs)
        return SYS_RANGE;
    // An output that has become unusable goes dark instead of off, so the key shows that pressing
    // it will select nothing.
    const eLEDValue off = GetOutputButtonOffState(logical);
    const int result = m_pOutputRow->SetBtnLogicValue(AuxBtn(logical), off);
    if (draw)
        return UpdatePanelWithLogicBtn(kAuxObjOutput, m_pOutputRow.get(), logical, off, false);
    return result;
}

int AuxPanel::ClearOUTPUTButtonState() {
    for (int i = 0; i < kVisibleOutputs; ++i)
        SetOutputButtonToOffState(i, true);
    return SYS_OK;
}

eButtonColorScheme AuxPanel::OutputColorScheme(int out) {
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement element;
    if (translator == nullptr || translator->GetAuxOutInfo(out, &element) != SYS_OK)
        return kAuxScheme;
    const AuxMixerSettings* mixer = translator->GetAuxMixerSettingPointer(out, GetFrameSettings());
    if (mixer == nullptr)
        return kAuxScheme;
    // A preview output gets scheme 3 with mixer types 1 to 3, and a program output gets scheme 4
    // with type 3 alone; any other combination, a missing mixer or a failed lookup keeps the
    // normal scheme.
    const int type = mixer->GetMixerType();
    if (element.IsPVW() && type >= 1 && type <= 3)
        return static_cast<eButtonColorScheme>(3);
    if (element.GetOutType() == AUX_OUT_PGM && type == 3)
        return static_cast<eButtonColorScheme>(4);
    return kAuxScheme;
}

int AuxPanel::SetupSingleOutputState(int out) {
    if (out < 0 || out >= kVisibleOutputs)
        return SYS_RANGE;
    // Changes the row's state without drawing it; callers finish with RefreshOutputBus once their
    // outputs are set. An unusable output keeps its old colour scheme, which does not matter while
    // it is dark.
    if (!OutputValid(out))
        return m_pOutputRow->SetBtnLogicValue(AuxBtn(out), LED_DARK);
    m_pOutputRow->SetBtnColorScheme(AuxBtn(out), OutputColorScheme(out));
    return m_pOutputRow->SetBtnLogicValue(AuxBtn(out), OutputButtonIsSelected(out) ? LED_ON : LED_OFF);
}

int AuxPanel::SetupAllOutputState() {
    for (int i = 0; i < kVisibleOutputs; ++i)
        SetupSingleOutputState(i);
    return SYS_OK;
}

int AuxPanel::InitFirstAvailOutput(bool updateGUI) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr) {
        ErrorPrintf("AuxPanel::InitFirstAvailOutput(): BusTranslator NULL");
        m_bSelected[0] = true;
        return SYS_MISSING_IF;
    }
    // Selects the first assigned output without looking at its card, and adds it to the selection
    // without clearing other members. Finding none is no error.
    for (int i = 0; i < kVisibleOutputs; ++i) {
        if (!translator->IsAuxOutputAssigned(i))
            continue;
        m_bSelected[static_cast<std::size_t>(i)] = true;
        m_pOutputRow->SetBtnLogicValue(AuxBtn(i), LED_ON);
        if (updateGUI)
            SendOutSelToGUI();
        return SYS_OK;
    }
    return SYS_OK;
}

void AuxPanel::SendOutSelToGUI() {
    if (GetGUIControl() == nullptr || GetCtrlMainMgr() == nullptr)
        return;
    // Outputs are numbered from 1 for the GUI: with 0 and 3 selected it receives "1,4" in
    // multi-select and "1" in single selection. An empty selection sends an empty text.
    QStringList outputs;
    const bool multi = MultiSelect();
    for (int i = 0; i < kOutputs; ++i) {
        if (!m_bSelected[static_cast<std::size_t>(i)])
            continue;
        outputs << QString::number(i + 1);
        if (!multi)
            break;
    }
    SendToGUI(outputs.join(","), prop::AUX_OutSel, QString());
}

int AuxPanel::RefreshOutputBus() {
    BusStateBase* row = OutputRowShown();
    const int offset = row->GetShiftOffset();
    const bool shifted = OutputShiftButtonIsOn();
    // The visible page only: with the offset of 8 the shifted view runs from logical 8 to 15, and
    // each number must be filtered to its hardware key. Unshifted, the two numbers are the same.
    const int first = shifted ? offset : row->GetStartBusButtons();
    const int last = shifted ? 2 * offset : offset;
    for (int logical = first; logical < last; ++logical) {
        eButtonNumIdxType hw = AuxBtn(logical);
        if (shifted && row->FilterLogicalToHwBtn(AuxBtn(logical), &hw) != SYS_OK)
            continue;
        sRGBColor color{};
        row->GetBtnCurrentColor(AuxBtn(logical), &color);
        SetPanelButtonColorsRGB(m_ucPanel, kAuxObjOutput, color, hw);
    }
    sRGBColor shiftColor{};
    row->GetShiftLEDColor(&shiftColor);
    SetPanelButtonColorsRGB(m_ucPanel, kAuxObjOutputShift, shiftColor, 0);
    return SYS_OK;
}

int AuxPanel::RefreshInputBus(bool followLitButton) {
    const int out = GetFirstValidSelectedAuxDestIndex();
    BusStateBase* row = InputRow(out);
    if (row == nullptr) {
        ErrorPrintf("RefreshInput Bus - No selected output destinations!");
        // In single selection the lamps stay as they were and the caller gets a failure; in
        // multi-select an empty selection is a normal state, so the keys are switched off.
        if (!MultiSelect())
            return SYS_FAILURE;
        // No output to take the off colours from: output 0's row supplies them.
        for (int i = 0; i < kVisibleOutputs; ++i)
            SetInputButtonToOffState(kAuxObjInput, InputRow(0), i, true);
        return SYS_OK;
    }
    // Turns the page to the lit button when it is hidden. ToggleShiftButton comes back into this
    // method with the flag false, which keeps the two from calling each other again.
    if (followLitButton) {
        eButtonNumIdxType lit = BUTTON_IDX_NONE;
        eLEDValue value = LED_DARK;
        if (row->GetFirstOnOrRedLogicButton(&lit, &value) == SYS_OK && lit != BUTTON_IDX_NONE &&
            row->BusButtonIsCurrentlyVisible(lit) != SYS_OK && m_bShiftLatching)
            ToggleShiftButton(kAuxObjInputShift);
    }
    // The shift is read after the possible page turn above, so that the loop draws the page now in
    // view.
    const int offset = row->GetShiftOffset();
    const int shiftStart = row->GetShiftStartBusButton();
    const bool shifted = ShiftValue(row) != LED_OFF;
    const int special = shifted ? BusStateBase::kShiftPairShifted : BusStateBase::kShiftPairUnshifted;
    // The upper end is included here, unlike in the output row. With an offset of 10 and a start
    // of 1 the loop draws 1 to 10 unshifted and 11 to 20 shifted.
    const int first = shifted ? shiftStart + offset : shiftStart;
    const int last = shifted ? 2 * offset : offset;
    for (int logical = first; logical <= last; ++logical) {
        eButtonNumIdxType hw = AuxBtn(logical);
        if (shifted && row->FilterLogicalToHwBtn(AuxBtn(logical), &hw) != SYS_OK)
            continue;
        sRGBColor color{};
        row->GetBtnCurrentColor(AuxBtn(logical), &color);
        SetPanelButtonColorsRGB(m_ucPanel, kAuxObjInput, color, hw);
    }
    // These buttons lie outside the paged range and are drawn in either view. The pair 61 and 71
    // shares one lamp, so just the button of the current view is sent.
    const auto draw = [this, row](eAUXObj object, int logical) {
        sRGBColor color{};
        row->GetBtnCurrentColor(AuxBtn(logical), &color);
        return SetPanelButtonColorsRGB(m_ucPanel, object, color, object == kAuxObjInput ? logical : 0);
    };
    draw(kAuxObjSpecial, special);
    draw(kAuxObjInput, 0);
    draw(kAuxObj72, 72);
    draw(kAuxObjAssign, kAssignButton);
    sRGBColor shiftColor{};
    row->GetShiftLEDColor(&shiftColor);
    return SetPanelButtonColorsRGB(m_ucPanel, kAuxObjInputShift, shiftColor, 0);
}

int AuxPanel::UpdateInputBus(int out) {
    // No usable output is selected. The card events in ObserverUpdate treat this code as a normal
    // outcome.
    if (out == -1)
        return SYS_WRONG_TYPE;
    BusTranslator* translator = GetBusTranslator();
    BusStateBase* row = InputRow(out);
    if (translator == nullptr || row == nullptr)
        return SYS_MISSING_IF;
    // In multi-select several outputs are selected but one row is displayed, so just the leading
    // output may touch the lamps. The row's own state is updated in any case.
    const bool selected = OutputButtonIsSelected(out);
    const bool draw = selected && (!MultiSelect() || out == GetFirstValidSelectedAuxDestIndex());
    const bool flip = draw && GetToggleVisible(true, row, AUX_PANEL, m_ucPanel);
    const bool valid = OutputValid(out);
    // The row is written before the lamp, so a later full redraw gives the same picture.
    const auto light = [&](int button, eLEDValue value) {
        row->SetBtnLogicValue(AuxBtn(button), value);
        if (draw)
            UpdatePanelWithLogicBtn(kAuxObjInput, row, button, value, flip);
    };
    eButtonNumIdxType last = row->GetLastButtonSrc();
    // Several buttons can carry the same source. When the remembered button still matches the
    // row's source, it is lit and the others go off, so the key that was pressed stays lit and not
    // the lowest one with that source.
    if (DoesRegularSrcMatchLastButton(translator, row, &last, true)) {
        for (int b = 0; b < kInputButtons; ++b) {
            if (b == last)
                light(b, LED_ON);
            else if (AuxInputButtonOnThisPanel(b))
                SetInputButtonToOffState(kAuxObjInput, row, b, draw);
        }
        return SYS_OK;
    }
    const CtrlBusElement current = row->GetSrcInfo();
    bool found = false;
    for (int b = 0; b < kInputButtons; ++b) {
        if (!AuxInputButtonOnThisPanel(b))
            continue;
        CtrlBusElement mapped;
        translator->GetInputInfo(b, &mapped, true);
        // Without a usable remembered button, the first button with the row's source is lit and
        // later ones stay off. If buttons 3 and 7 both carry the source, 3 is lit. An unusable
        // output lights none.
        if (!found && valid && SameAuxSource(mapped, current)) {
            found = true;
            light(b, LED_ON);
            if (last == BUTTON_IDX_NONE || NeedToUpdateLastButton(translator, last, row, true))
                row->SetLastButtonSrc(AuxBtn(b));
            continue;
        }
        SetInputButtonToOffState(kAuxObjInput, row, b, draw);
        // A remembered button that was not lit no longer stands for the source and is forgotten.
        // While the output is unusable it is kept, so that it is still there when the card
        // returns.
        if (valid && b == row->GetLastButtonSrc())
            row->SetLastButtonSrc(BUTTON_IDX_NONE);
    }
    return SYS_OK;
}

int AuxPanel::ChangeBusMapMode(tag_eAuxInputBusMode mode) {
    // Pushes begun in one mode must not count as held keys in the other, where they would use up
    // the limit of UpdateOutputButtonPush.
    m_pOutputRow->ClearAllButtonPushStates();
    m_pOutputMapRow->ClearAllButtonPushStates();
    m_eMapMode = mode;
    return RefreshOutputBus();
}

// ----- Button events

int AuxPanel::ButtonEvent(eAUXObj object, eButtonState state, int index) {
    if (IsThisABigController()) {
        DebugPrintf("Warning! %s not handled correctly for ZRV-560", "ButtonEvent");
        DebugPrintf("AUX BIG CONTROLLER BUTTON PUSH NOT YET BUILT");
        return SYS_OK;
    }
    if (object > kAuxObjOutputShift || object < 0 || object == kAuxObjNone) {
        ErrorPrintf("Out of Range");
        return SYS_RANGE;
    }
    // The input objects go to one handler, which sorts out the button number; the output keys are
    // left for the default branch.
    switch (object) {
    case kAuxObjInput:
    case kAuxObjSpecial:
    case kAuxObj72:
    case kAuxObjAssign:
        return UpdateInputButtonPush(object, index, state);
    case kAuxObjInputShift:
    case kAuxObjOutputShift: {
        // A shift that does not latch is on while held: its release ends it, even after latching was turned on.
        bool& held = object == kAuxObjInputShift ? m_bInputShiftHeld : m_bOutputShiftHeld;
        if (state == BUTTON_PRESSED) {
            // Remembers whether this press is of the held kind, because the latching setting may
            // change before the release arrives.
            held = !m_bShiftLatching;
            // The selection may move while the key is down, so the row that was shifted is noted
            // for the release.
            if (object == kAuxObjInputShift)
                m_iInputShiftRow = GetFirstValidSelectedAuxDestIndex();
            return ToggleShiftButton(object);
        }
        // The mark is cleared whatever follows, so a second release without a press cannot end a
        // shift again.
        const bool heldOn = held;
        held = false;
        if (m_bShiftLatching && !heldOn)
            return SYS_OK;
        // The input shift's release ends the shift of the row its press shifted, whatever the selection became.
        if (object == kAuxObjInputShift)
            return EndInputShifts({std::exchange(m_iInputShiftRow, -1)});
        BusStateBase* bus = GetBus(object);
        if (bus == nullptr)
            return SYS_RANGE;
        // The shift may have ended in the meantime, for example through SetShiftBtnLatched;
        // toggling without this test would then turn it on.
        return ShiftValue(bus) != LED_OFF ? ToggleShiftButton(object) : SYS_OK;
    }
    default: {
        eButtonNumIdxType logical = AuxBtn(0);
        const int filtered = m_pOutputRow->FilterHwtoLogicalBtn(AuxBtn(index), &logical);
        if (filtered != SYS_OK)
            return filtered;
        // In mapping mode an output without assignment or card is a proper target, so it passes
        // too. Otherwise the press of an unusable output is dropped with SYS_OK.
        if (OutputValid(logical) || m_eMapMode == AUX_BUS_OUTPUT_MAP)
            return UpdateOutputButtonPush(kAuxObjOutput, index, state, true);
        return filtered;
    }
    }
}

int AuxPanel::RecordOutputPush(int index, eButtonState state, bool hardwareIndex, int result) {
    // Hardware numbers are filtered first, so the push is booked under the logical output. Pushes
    // from software already carry the logical number.
    if (hardwareIndex) {
        eButtonNumIdxType logical = AuxBtn(0);
        result = m_pOutputRow->FilterHwtoLogicalBtn(AuxBtn(index), &logical);
        if (result == SYS_OK)
            m_pOutputRow->SetBusBtnPushState(logical, state);
    } else {
        m_pOutputRow->SetBusBtnPushState(AuxBtn(index), state);
        result = SYS_OK;
    }
    // A recorded push uses up the mode change: the clearing of leftover lamps in SelectOutput and
    // the repeated selection in AUXOutSelected are allowed once after it.
    m_bMultiSelectModeChanged = false;
    return result;
}

int AuxPanel::AssignMappedOutput(int hardwareIndex) {
    eButtonNumIdxType logical = AuxBtn(0);
    const int filtered = m_pOutputRow->FilterHwtoLogicalBtn(AuxBtn(hardwareIndex), &logical);
    if (filtered != SYS_OK)
        return filtered;
    BusTranslator* translator = GetBusTranslator();
    if (translator != nullptr) {
        CtrlAuxOutElement element;
        translator->GetAuxOutInfo(logical, &element);
        // The label is taken from the source the output carries now, before the element is pointed
        // at another card output. Without a source bucket the name stays empty.
        std::string name;
        if (SrcSettings* bucket = translator->GetSrcBucketSettingPointer(logical, GetFrameSettings(), nullptr))
            translator->GetLogicalButtonLabel(CtrlBusElement(*bucket), name);
        // The card output comes from m_Pending, which the mapping event filled when the mode
        // began.
        element.SetOutType(m_Pending.type);
        element.SetSlotNumber(m_Pending.slot);
        element.SetModuleType(m_Pending.module);
        element.SetIndex(m_Pending.output);
        element.SetName(name);
        translator->SetAuxOutInfo(logical, element, true);
    }
    SendToGUI(QString(), prop::AUX_OutMapDone, QString());
    // One assignment ends the mapping mode, so a further output key selects again.
    ChangeBusMapMode(AUX_BUS_NORMAL);
    return filtered;
}

int AuxPanel::SelectOutput(int logical) {
    // The number must lie within the outputs, since it is used as an index without another test;
    // the callers filter or check it.
    const std::size_t l = static_cast<std::size_t>(logical);
    int result = SYS_OK;
    eLEDValue value = LED_ON;
    if (!MultiSelect()) {
        // After leaving multi-select several keys can still be lit, while the step below switches
        // off only the first one it finds.
        if (m_bMultiSelectModeChanged)
            ClearOUTPUTButtonState();
        eButtonNumIdxType lit = BUTTON_IDX_NONE;
        eLEDValue litValue = LED_DARK;
        // The old key is drawn off only if it is not the key being pressed, which spares that lamp
        // an off and on again.
        if (m_pOutputRow->GetFirstOnOrRedLogicButton(&lit, &litValue) == SYS_OK && lit != BUTTON_IDX_NONE)
            SetOutputButtonToOffState(lit, lit != logical);
        result = m_pOutputRow->SetBtnLogicValue(AuxBtn(logical), LED_ON);
    } else if (m_bSelected[l]) {
        // In multi-select a second press takes the output out of the selection, and its key falls
        // back to off or dark.
        result = SetOutputButtonToOffState(logical, true);
        value = GetOutputButtonOffState(logical);
    } else {
        result = m_pOutputRow->SetBtnLogicValue(AuxBtn(logical), LED_ON);
    }
    if (result < 0) {
        ErrorPrintf("UpdateOutputButtonPush - nothing to update");
    } else {
        // The leading output is noted before the selection changes, so that a held shift can move
        // from the old row to the new one.
        const int previous = GetFirstValidSelectedAuxDestIndex();
        if (!MultiSelect()) {
            // The row is brought up to date before the output counts as selected, so for a newly
            // chosen output nothing is drawn yet; RefreshInputBus at the end draws the finished
            // row.
            UpdateInputBus(logical);
            m_bSelected.fill(false);
            m_bSelected[l] = true;
        } else if (!m_bSelected[l]) {
            UpdateInputBus(logical);
            m_bSelected[l] = true;
        } else {
            m_bSelected[l] = false;
        }
        CarryHeldInputShift(previous, GetFirstValidSelectedAuxDestIndex());
    }
    // The GUI learns of the selection only after the key could be drawn, which may include turning
    // the page to it.
    if (result >= 0 && UpdatePanelWithLogicBtn(kAuxObjOutput, m_pOutputRow.get(), logical, value, true) >= 0)
        SendOutSelToGUI();
    // Comes last because it needs the new selection and the shift that was carried over.
    RefreshInputBus(true);
    return result;
}

void AuxPanel::CarryHeldInputShift(int from, int to) {
    BusStateBase* fromRow = InputRow(from);
    BusStateBase* toRow = InputRow(to);
    // Only a shift that ends with its key has to move; a latched shift belongs to its output and
    // stays there. Without two usable leading outputs there is nothing to move it between.
    if (from == to || m_bShiftLatching || fromRow == nullptr || toRow == nullptr || ShiftValue(fromRow) == LED_OFF)
        return;
    fromRow->SetShiftBtnValue(LED_OFF);
    toRow->SetShiftBtnValue(LED_ON);
    // Its release ends it where it went.
    if (m_iInputShiftRow == from)
        m_iInputShiftRow = to;
}

int AuxPanel::UpdateOutputButtonPush(int object, int index, eButtonState state, bool hardwareIndex) {
    if (object != kAuxObjOutput) {
        ErrorPrintf("AuxPanel::UpdateOutputButtonPush called with wrong object");
        return SYS_RANGE;
    }
    if (m_eMapMode == AUX_BUS_OUTPUT_MAP) {
        // Only a press assigns: a key pressed before the mapping began lets go and assigns nothing.
        if (state != BUTTON_PRESSED)
            return RecordOutputPush(index, state, hardwareIndex, SYS_OK);
        // The press that assigns is not booked as held, since ChangeBusMapMode has just emptied
        // the push states.
        const int assigned = AssignMappedOutput(index);
        m_bMultiSelectModeChanged = false;
        return assigned;
    }
    int result = SYS_OK;
    if (state == BUTTON_PRESSED) {
        // The present key is not booked yet, so the count covers earlier keys: two output keys may
        // be down together, and a third is recorded but selects nothing.
        const int held = m_pOutputRow->GetButtonPushStateCount(BUTTON_PRESSED);
        if (held >= 2) {
            ErrorPrintf("Aux Output push ignored %d", held);
            return RecordOutputPush(index, state, hardwareIndex, result);
        }
        int logical = index;
        if (hardwareIndex) {
            eButtonNumIdxType filtered = AuxBtn(0);
            m_pOutputRow->FilterHwtoLogicalBtn(AuxBtn(index), &filtered);
            logical = filtered;
        } else if (index < kVisibleOutputs) {
            // A selection from software can name an output on the hidden page; with latching the
            // page is turned so that its key can be seen.
            if (m_pOutputRow->BusButtonIsCurrentlyVisible(AuxBtn(index)) != SYS_OK && m_bShiftLatching)
                ToggleShiftButton(kAuxObjOutputShift);
        } else if (index >= kOutputs) {
            ErrorPrintf("Aux Button did not filter to hardware button");
            return RecordOutputPush(index, state, hardwareIndex, result);
        }
        result = SelectOutput(logical);
    }
    return RecordOutputPush(index, state, hardwareIndex, result);
}

int AuxPanel::AUXOutSelected(int out) {
    if (!OutputValid(out))
        return SYS_FAILURE;
    // Selecting the sole selected output again would change nothing and is refused, except right
    // after a mode change, when the push is needed to clear the other members.
    if (OutputButtonIsSelected(out) && !MultiSelect() && !m_bMultiSelectModeChanged)
        return SYS_FAILURE;
    // A press and its release are sent as a pair, because a lone press would stay booked as a held
    // key.
    const int pressed = UpdateOutputButtonPush(kAuxObjOutput, out, BUTTON_PRESSED, false);
    if (pressed < 0)
        return pressed;
    return UpdateOutputButtonPush(kAuxObjOutput, out, BUTTON_RELEASED, false);
}

int AuxPanel::SetAuxMultiSelectModeChanged(bool on) {
    m_bMultiSelectModeChanged = on;
    return SYS_OK;
}

int AuxPanel::UpdateInputButtonPush(int object, int index, eButtonState state) {
    int button = index;
    switch (object) {
    case kAuxObjInput:
        break;
    case kAuxObjSpecial: {
        BusStateBase* row = InputRow(GetFirstValidSelectedAuxDestIndex());
        // Index 0 is the shared key: it means 71 when the row is shifted and 61 when it is not, so
        // a row is needed to decide. Other indexes mean 62 and need none.
        if (index != 0) {
            button = 62;
        } else {
            if (row == nullptr)
                return SYS_RANGE;
            button = ShiftValue(row) != LED_OFF ? BusStateBase::kShiftPairShifted : BusStateBase::kShiftPairUnshifted;
        }
        break;
    }
    case kAuxObj72:
        button = 72;
        break;
    case kAuxObjAssign:
        button = kAssignButton;
        break;
    default:
        return SYS_RANGE;
    }
    int result = SYS_OK;
    // The assign key has two uses. Its press only starts the timer: if the key comes up before the
    // hold fires, the release sends the input push, otherwise AssignButtonHeld has opened the
    // menu.
    if (button == kAssignButton && state == BUTTON_PRESSED) {
        GenericMutexLocker shortcut(m_ShortcutLock);
        m_bAssignHoldFired = false;
        m_bAssignReleased = false;
        if (m_pHoldTimer->isRunning()) {
            // The timer of an earlier short press is still running. The mark makes
            // AssignButtonHeld pass over the tick that belongs to that press, so the new one is
            // not taken for a long hold too early.
            m_bAssignRestart = true;
        } else {
            m_pHoldTimer->start(QThread::InheritPriority);
            m_bAssignRestart = false;
        }
    } else if (button == kAssignButton) {
        bool fired = false;
        {
            // The answer is copied out and the lock released before the push is sent, so the lock
            // is not kept during the exchange with the frame.
            GenericMutexLocker shortcut(m_ShortcutLock);
            m_bAssignReleased = true;
            m_bAssignRestart = false;
            fired = m_bAssignHoldFired;
        }
        if (!fired)
            result = SendInputButtonPush(kAuxObjInput, kAssignButton, state);
    } else if (state == BUTTON_PRESSED) {
        // Other input keys act on the press, and their release only ends the booked push.
        result = SendInputButtonPush(kAuxObjInput, button, BUTTON_PRESSED);
    }
    if (state == BUTTON_PRESSED && result >= 0) {
        const int out = GetFirstValidSelectedAuxDestIndex();
        // The push is booked under the output and logical number valid now, keyed by the physical
        // key. The release could not work them out again once the selection or the shift had
        // changed.
        if (BusStateBase* row = InputRow(out)) {
            eButtonNumIdxType logical = AuxBtn(0);
            result = row->FilterHwtoLogicalBtn(AuxBtn(button), &logical);
            if (result == SYS_OK) {
                row->SetBusBtnPushState(logical, BUTTON_PRESSED);
                m_HeldInputs[{object, index}] = {out, logical};
            }
        }
    } else if (state != BUTTON_PRESSED) {
        // Let go on the row its press was pushed on, whichever output the selection shows now; a press that was
        // refused pushed nothing.
        const auto held = m_HeldInputs.find({object, index});
        if (held != m_HeldInputs.end()) {
            if (BusStateBase* row = InputRow(held->second.first))
                row->SetBusBtnPushState(held->second.second, state);
            m_HeldInputs.erase(held);
        }
    }
    return result;
}

int AuxPanel::ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) {
    if (kind == HOLD_BTN_AUX_ASSIGN)
        return AssignButtonHeld();
    DebugPrintf("AuxPanel::ButtonHeldEvent %d %d", kind, index);
    return SYS_OK;
}

int AuxPanel::AssignButtonHeld() {
    // This tick belongs to an earlier press. Returning without stopping the timer lets a later
    // tick judge the press that followed.
    if (m_bAssignRestart) {
        m_bAssignRestart = false;
        return SYS_OK;
    }
    if (!m_bAssignReleased) {
        // Set before the menu opens, so that the release to come sends no input push. If the key
        // is already up, the timer is merely stopped.
        m_bAssignHoldFired = true;
        if (IGuiControlInterface* gui = GetGUIControl()) {
            const QStringList arguments{"Assign"};
            gui->ShowMenu("System Menu > Clean Feed Setup", &arguments);
        }
    }
    m_pHoldTimer->Stop();
    return SYS_OK;
}

int AuxPanel::SendRouteToFrame(int out, const CtrlBusElement& source, int button, FrameXMLData* batch) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    // The source goes first, and the last button follows only if the source was accepted. A
    // negative button changes the source alone and leaves the frame's remembered button as it is.
    // The batch is handed to both calls.
    const int routed = frame->SetAUXSource(out, source.ToFrameInput(), true, true, true, batch);
    if (routed < 0 || button < 0)
        return routed;
    return frame->SetAUXLastBtn(out, button, batch);
}

int AuxPanel::SendInputButtonPush(int object, int button, eButtonState state) {
    BusStateBase* row = GetBus(object);
    BusTranslator* translator = GetBusTranslator();
    if (row == nullptr || translator == nullptr)
        return SYS_RANGE;
    // This press has not been booked, so a count of 2 means two other keys are down and the new
    // one is refused. The count limits presses only; a release passes, which the assign key relies
    // on.
    const int held = row->GetButtonPushStateCount(state);
    if ((state == BUTTON_PRESSED && held > 1) || (state != BUTTON_PRESSED && state != BUTTON_RELEASED)) {
        ErrorPrintf("Aux Input push ignored %d", held);
        return kAuxPushIgnored;
    }
    eButtonNumIdxType logical = AuxBtn(0);
    int result = row->FilterHwtoLogicalBtn(AuxBtn(button), &logical);
    if (result != SYS_OK)
        return result;
    CtrlBusElement source;
    result = translator->GetInputInfo(logical, &source, true);
    if (result != SYS_OK) {
        ErrorPrintf("AUX:GetInputInfo %d", result);
        return result;
    }
    // Noted before routing, so that UpdateInputBus lights the key that was pressed when several
    // keys carry the same source.
    row->SetLastButtonSrc(logical);
    // A key without a source is no error, but nothing is routed.
    if (source.GetInputType() != BUS_INPUT_ASSIGNED)
        return result;
    // The commands for all selected outputs are gathered here and sent once.
    tag_eSysErrors status = SYS_OK;
    FrameXMLData batch(static_cast<const char*>(nullptr), &status);
    int first = -1;
    for (int out = 0; out < kOutputs; ++out) {
        if (!m_bSelected[static_cast<std::size_t>(out)] || !OutputValid(out))
            continue;
        const int routed = SendRouteToFrame(out, source, logical, &batch);
        // A failing output does not hold up the others: its error is kept as the result, and the
        // first output that succeeded serves for the redraw.
        if (routed < 0)
            result = routed;
        else if (first < 0)
            first = out;
    }
    Frame* frame = GetFrame();
    const int sent = frame != nullptr ? frame->SendXMLData(&batch, true, FrameComm::kCommandPolls) : SYS_MISSING_IF;
    if (sent < 0) {
        ErrorPrintf("AUX:SendRouteToFrame %d", sent);
        return sent;
    }
    // The lowest routed output is the one on display as long as its routing succeeded, so updating
    // that row also updates the lamps.
    if (first >= 0)
        UpdateInputBus(first);
    return result;
}

// ----- Hub and model

int AuxPanel::SendInitData(eHWUpdateType update) {
    if (IsThisABigController()) {
        DebugPrintf("Warning! %s not handled correctly for ZRV-560", "SendInitData");
        return SYS_OK;
    }
    OptionalMutexLocker global(m_pGlobalLock);
    // With the update type 1 nothing is drawn and the call still succeeds.
    if (update != static_cast<eHWUpdateType>(1)) {
        RefreshInputBus(true);
        RefreshOutputBus();
    }
    return SYS_OK;
}

int AuxPanel::RegisterObservers() {
    OptionalMutexLocker global(m_pGlobalLock);
    Frame* frame = GetFrame();
    // Without a frame nothing is joined and SYS_OK is returned, so a later call is needed to
    // receive events.
    if (frame == nullptr)
        return SYS_OK;
    std::vector<FrameSubjectInterface*> subjects;
    // The bus itself reports last buttons, its source reports routing and its mixer reports the
    // mixer type; all three are needed to keep one output's keys right.
    const auto bus = [&subjects](AUX* aux) {
        if (aux != nullptr) {
            subjects.push_back(aux);
            subjects.push_back(aux->GetAuxSrc());
            subjects.push_back(aux->GetAuxMixer());
        }
    };
    MECard& card = frame->GetMECard();
    subjects.push_back(card.GetCard());
    for (unsigned char i = 0; i < kMEAuxBuses; ++i)
        bus(card.GetAUX(i));
    for (unsigned cardIndex = 0; cardIndex < kAuxOutputCards; ++cardIndex) {
        if (NACard* nac = frame->GetNACard(cardIndex)) {
            // The card's state (13) decides whether its aux outputs can be selected, as the M/E card's (8) does.
            subjects.push_back(&nac->GetCard());
            for (unsigned char i = 0; i < kNACardAuxCount; ++i)
                bus(nac->GetAUX(i));
        }
        if (UOCard* uoc = frame->GetUOCard(cardIndex)) {
            subjects.push_back(uoc->GetCard());
            for (unsigned channel = 0; channel < kUOCChannels; ++channel) {
                if (UOChannel* output = uoc->GetUOChannel(channel)) {
                    // The channel announces its last buttons (417, 418), as an aux bus does.
                    subjects.push_back(output);
                    subjects.push_back(output->GetSrc());
                    subjects.push_back(output->GetAuxMixer());
                }
            }
        }
    }
    SrcBuckets& buckets = frame->GetBuckets().GetSrcBuckets();
    // All buckets are joined, because an output fed from a bucket changes its picture when the
    // bucket changes, without any event from the output.
    for (int bucket = 0; bucket < kSrcBuckets; ++bucket)
        subjects.push_back(&buckets.GetSrcBucket(static_cast<unsigned char>(bucket)));
    if (auto* sections = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler())) {
        // The section reports the mapping mode, its bus handler changes in the input and output
        // maps, and its custom handler the transition keys.
        subjects.push_back(sections);
        subjects.push_back(&sections->GetBusHandler());
        subjects.push_back(&sections->GetCustomHandler());
    }
    // A refused registration is printed by the subject; the section then misses that subject's events.
    for (FrameSubjectInterface* subject : subjects)
        m_Registrations.Join(subject);
    return SYS_OK;
}

int AuxPanel::ObserverUpdate(eFrameListenerEvent event, char* text) {
    // Cleared because a short text fills only the first places; the handlers then read 0 for
    // missing fields.
    int values[16] = {};
    const char separator = (event == AUX::kEventPreviewButton || event == AUX::kEventProgramButton) ? '|' : ' ';
    ReadAuxEventNumbers(text, separator, values, 16);
    int result = SYS_OK;
    switch (static_cast<int>(event)) {
    case MECard::kEventCard:
    case UOCard::kEventCard:
    case NACard::kEventCard:
        // A card that comes or goes changes which outputs can be used, and with it which one
        // leads, so the output keys are set up before the input row is chosen.
        SetupAllOutputState();
        RefreshOutputBus();
        result = UpdateInputBus(GetFirstValidSelectedAuxDestIndex());
        if (result == SYS_WRONG_TYPE)
            result = SYS_OK;
        break;
    case Src::kEventSource:
        result = KeepOutputOnBucket(values);
        break;
    case SrcBucket::kEventSrcBucket:
        result = ApplyBucketChange(values);
        break;
    case CtrlHandler::kEventAuxOutMapMode:
        // The fields are slot, module, output, type and the on flag: "5 2 1 0 1" starts mapping
        // for output 1 of module 2 in slot 5. A last field of 0 ends the mode if it is active.
        if (values[4] != 0) {
            m_Pending = {static_cast<SlotNumber>(values[0]), static_cast<ModuleType>(values[1]),
                         static_cast<unsigned short>(values[2]), static_cast<eAuxBusOutputType>(values[3])};
            result = ChangeBusMapMode(AUX_BUS_OUTPUT_MAP);
        } else if (m_eMapMode == AUX_BUS_OUTPUT_MAP) {
            result = ChangeBusMapMode(AUX_BUS_NORMAL);
        }
        break;
    case CtrlCustomHandler::kEventButton:
        result = ApplyCustomTransition(values);
        break;
    case CtrlBusHandler::kEventXPTIn:
        result = HandleBusInputEvent(values[0]);
        break;
    case CtrlBusHandler::kEventAuxOut:
        result = ApplyAuxButtonChange(values[0]);
        break;
    case AuxMixer::kEventMixerType:
        result = ApplyMixerTypeChange(values);
        break;
    case AUX::kEventPreviewButton:
    case AUX::kEventProgramButton:
        result = ApplyLastButton(event, values);
        break;
    case Frame::kEventMasterME2Ctrl:
        DebugPrintf("AuxPanel, need to deal with MASTER_ME2_CTRL %s", text != nullptr ? text : "");
        break;
    default:
        break;
    }
    if (result < 0)
        ErrorPrintf("AuxPanel%d::ObserverUpdate: Event %d, Error %d", m_ucPanel, static_cast<int>(event), result);
    return result;
}

int AuxPanel::KeepOutputOnBucket(const int* v) {
    ModuleType module = MODULE_NONE;
    SlotNumber slot = static_cast<SlotNumber>(0);
    // The first field tells the card: 9 an aux-output card, 11 an output converter, 2 the M/E
    // card. Other codes give SYS_FAILURE, which ObserverUpdate prints. Slots are made absolute as
    // the translation expects them.
    switch (v[0]) {
    case 9:
        module = MODULE_NAC;
        slot = static_cast<SlotNumber>(GetNACSlotOffset() + v[1]);
        break;
    case 11:
        module = MODULE_UNIVERSAL_OUTPUT;
        slot = static_cast<SlotNumber>(GetUOCSlotOffset() + v[1]);
        break;
    case 2:
        module = MODULE_ME;
        slot = static_cast<SlotNumber>(kMESlot);
        break;
    default:
        return SYS_FAILURE;
    }
    const int output = v[2];
    const int sourceType = v[4];
    const int sourceBucket = v[12];
    const bool preview = v[14] != 0;
    // An output in order takes a bucket of its own bank. A program output with bucket 20 passes,
    // while with bucket 40 it goes on to be put back, since 40 lies in the preview bank.
    const bool ownBank = preview ? (sourceBucket > kLastProgramBucket && sourceBucket <= kLastBucket)
                                 : (sourceBucket >= 0 && sourceBucket <= kLastProgramBucket);
    if (sourceType == kBucketSource && ownBank)
        return SYS_OK;
    const int bucket = TranslateModuleSlotOutIndexToSrcBucket(module, slot, static_cast<unsigned>(output), preview);
    DebugPrintf("Force Module %d, Slot %d, Out %d IsPVW %d to src bucket. (%d %d). Bucket%d", module, slot, output,
                preview, sourceType, sourceBucket, bucket);
    // A card output without a bucket translates to -1: never used as a bucket.
    if (bucket < 0 || bucket > kLastBucket) {
        ErrorPrintf("iSrcBucketIndex out of bounds %d", bucket);
        return SYS_OK;
    }
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    SrcSettings source;
    if (TranslateModuleSlotOutToSrc(module, slot, output, &source, GetFrameSettings(), true) > 0) {
        // The output's present source is copied into the bucket before the output is switched to
        // it, so the output goes on showing the same source. A source that is itself a bucket is
        // not copied, as one bucket would then refer to another.
        if (source.GetSrcType() != kBucketSource) {
            source.Init(static_cast<unsigned char>(bucket), DL_Src);
            frame->SetSourceBucket(source);
        } else {
            DebugPrintf("Step A skipped");
        }
    }
    // Starting from black gives the remaining fields defined values before the bucket number is
    // set.
    CtrlBusElement onBucket;
    onBucket.InitToBlack();
    onBucket.SetSrcBucket(static_cast<unsigned char>(bucket));
    return frame->SetAUXSource(module, slot, output, onBucket.ToFrameInput());
}

int AuxPanel::ApplyBucketChange(const int* v) {
    const int bucket = v[0];
    BusTranslator* translator = GetBusTranslator();
    // Events for buckets that do not feed aux outputs are passed over quietly.
    if (!InRangeAuxSourceBucket(bucket) || translator == nullptr)
        return SYS_OK;
    ModuleType module = MODULE_NONE;
    SlotNumber slot = static_cast<SlotNumber>(0);
    unsigned output = 0;
    TranslateSrcBucketToModuleSlotOutIndex(static_cast<unsigned char>(bucket), &module, &slot, &output);
    // Program and preview of one card output share module, slot and index, so the bank of the
    // bucket has to decide between them: 38 is still program, 39 is preview.
    const eAuxBusOutputType type = bucket <= kLastProgramBucket ? AUX_OUT_PGM : AUX_OUT_PVW;
    // The search goes on after a match, since several aux outputs can be mapped to one card
    // output.
    for (int out = 0; out < kOutputs; ++out) {
        CtrlAuxOutElement element;
        if (translator->GetAuxOutInfo(out, &element) != SYS_OK || !element.IsAssigned() ||
            element.GetOutType() != type ||
            !element.MatchUsingModuleSlotOutIndex(module, slot, static_cast<unsigned short>(output)))
            continue;
        BusStateBase* row = InputRow(out);
        const auto st = static_cast<SrcType>(v[1]);
        const auto xpt = static_cast<XPTInput>(v[2]);
        const auto tp = static_cast<eTestPattern>(v[6]);
        const auto ms = static_cast<MatteColorSrc>(v[7]);
        const auto bk = static_cast<unsigned char>(v[8]);
        const auto y = static_cast<unsigned short>(v[3]);
        const auto cb = static_cast<unsigned short>(v[4]);
        const auto cr = static_cast<unsigned short>(v[5]);
        // An echo of what the row already holds ends here and causes no redraw.
        if (MatchWithCurrentBusData(row, st, xpt, y, cb, cr, tp, ms, bk))
            continue;
        // The row must have the new source before UpdateInputBus, which looks for the button by
        // comparing with it.
        CopyAllDataToBusStateBase(row, st, xpt, y, cb, cr, tp, ms, bk);
        UpdateInputBus(out);
    }
    return SYS_OK;
}

int AuxPanel::ApplyAuxButtonChange(int button) {
    BusTranslator* translator = GetBusTranslator();
    BusStateBase* row = InputRow(button);
    if (translator == nullptr || row == nullptr)
        return SYS_OK;
    // Called when the mapping of an output changes. An output that lost its assignment only has
    // its buttons switched off; one that has a new card output takes over the source of that
    // output's bucket.
    if (!translator->IsAuxOutputAssigned(button)) {
        UpdateInputBus(button);
    } else if (SrcSettings* bucket = translator->GetSrcBucketSettingPointer(button, GetFrameSettings(), nullptr)) {
        const CtrlBusElement s(*bucket);
        if (!MatchWithCurrentBusData(row, s.GetSrcType(), s.GetXPTInput(), s.GetMatteY(), s.GetMatteCb(),
                                     s.GetMatteCr(), s.GetTestPattern(), s.GetMatteSrc(), s.GetSrcBucket())) {
            CopyAllDataToBusStateBase(row, s.GetSrcType(), s.GetXPTInput(), s.GetMatteY(), s.GetMatteCb(),
                                      s.GetMatteCr(), s.GetTestPattern(), s.GetMatteSrc(), s.GetSrcBucket());
            UpdateInputBus(button);
        }
    }
    // The output key is set up in any case, because the assignment or the mixer behind it may
    // differ even when the source is the same.
    SetupSingleOutputState(button);
    return RefreshOutputBus();
}

int AuxPanel::ApplyMixerTypeChange(const int* v) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_OK;
    // The module comes first and the slot second in this event, the reverse of the last-button
    // event.
    const auto module = static_cast<ModuleType>(v[0]);
    const SlotNumber slot = AbsoluteAuxSlot(v[0], v[1]);
    bool matched = false;
    for (int out = 0; out < kOutputs; ++out) {
        CtrlAuxOutElement element;
        if (translator->GetAuxOutInfo(out, &element) != SYS_OK || !element.IsAssigned() ||
            !element.MatchUsingModuleSlotOutIndex(module, slot, static_cast<unsigned short>(v[2])))
            continue;
        // The mixer type affects the colour scheme of the output key alone, so the input rows are
        // left as they are and one redraw after the loop is enough.
        SetupSingleOutputState(out);
        matched = true;
    }
    return matched ? RefreshOutputBus() : SYS_OK;
}

int AuxPanel::ApplyLastButton(eFrameListenerEvent event, const int* v) {
    BusTranslator* translator = GetBusTranslator();
    const int button = v[3];
    // A button of -1 carries no last button, so the rows keep the one they have.
    if (button == -1 || translator == nullptr)
        return SYS_OK;
    const auto module = static_cast<ModuleType>(v[1]);
    // Here the slot comes first: "0|2|1|5" means slot 0, module 2, output 1 and button 5.
    const SlotNumber slot = AbsoluteAuxSlot(v[1], v[0]);
    const eAuxBusOutputType type = event == AUX::kEventPreviewButton ? AUX_OUT_PVW : AUX_OUT_PGM;
    for (int out = 0; out < kOutputs; ++out) {
        CtrlAuxOutElement element;
        if (translator->GetAuxOutInfo(out, &element) != SYS_OK || !element.IsAssigned() ||
            element.GetOutType() != type ||
            !element.MatchUsingModuleSlotOutIndex(module, slot, static_cast<unsigned short>(v[2])))
            continue;
        BusStateBase* row = InputRow(out);
        if (!NeedToUpdateLastButton(translator, AuxBtn(button), row, true))
            continue;
        row->SetLastButtonSrc(AuxBtn(button));
        // Lights the new button if it carries the row's source; otherwise UpdateInputBus looks for
        // another and may drop it again.
        UpdateInputBus(out);
    }
    return SYS_OK;
}

std::string AuxPanel::SelectedMixerAuxNumbers() {
    QStringList numbers;
    for (int out = 0; out < kOutputs; ++out)
        if (m_bSelected[static_cast<std::size_t>(out)] && isAuxMixer(out))
            numbers << QString::number(out + 1);
    return numbers.join(",").toStdString();
}

int AuxPanel::ApplyCustomTransition(const int* v) {
    const int type = v[2];
    const int value = v[3];
    const int state = v[4];
    Frame* frame = GetFrame();
    AllTransVars* selections = GetAllTransVars();
    // Only a state of 1 with type 1 acts, so the other events of the same key do not start a
    // second transition.
    if (state != 1 || type != 1 || frame == nullptr || selections == nullptr)
        return SYS_OK;
    // Values 0 and 1 run the outputs stored for ALL TRANS as an auto transition or a cut; 8 and 9
    // do the same for the outputs selected on this panel.
    if (value == 0 || value == 1) {
        // One copy of the selection: a page may replace it meanwhile, and ALL TRANS takes one selection whole.
        const tag_sAllTransData chosen = selections->GetCurrent();
        // The stored array sets its own limit, so the loop stops at the smaller of the two sizes.
        const int stored = static_cast<int>(std::size(chosen.aux));
        for (int out = 0; out < kOutputs && out < stored; ++out)
            if (chosen.aux[static_cast<std::size_t>(out)] != 0)
                frame->SetAuxATRN_CUT(out, value == 0 ? DL_AutoTrans : DL_Cut);
        return SYS_OK;
    }
    if (value != 8 && value != 9)
        return SYS_OK;
    const std::string mixers = SelectedMixerAuxNumbers();
    // Without a selected output that has a mixer there is nothing to run, and an empty list is not
    // sent.
    if (mixers.empty())
        return SYS_OK;
    return value == 8 ? frame->ProcessAuxTrans(QString::fromStdString(mixers))
                      : frame->ProcessAuxCut(QString::fromStdString(mixers));
}

int AuxPanel::HandleBusInputEvent(int button) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_MISSING_IF;
    CtrlBusElement source;
    const int read = translator->GetInputInfo(button, &source, true);
    if (read != SYS_OK) {
        ErrorPrintf("AuxPanel::HandleBusInputEvent(), GetInputInfo %d", read);
        return read;
    }
    // The source behind an input button has changed. Outputs last set by this button follow it to
    // the new source; for other outputs only the lamps can change, because the button may now
    // match their source or have stopped matching it.
    for (int out = 0; out < kOutputs; ++out) {
        if (!OutputValid(out))
            continue;
        BusStateBase* row = InputRow(out);
        const CtrlBusElement current = row->GetSrcInfo();
        if (button == row->GetLastButtonSrc()) {
            CtrlBusElement wanted = source;
            // A button that lost its source takes its outputs to black instead of leaving them on
            // the old picture.
            if (wanted.GetInputType() == BUS_INPUT_UNASSIGNED)
                wanted.InitToBlack();
            if (!SameAuxSource(wanted, current)) {
                // The -1 leaves the remembered button alone, since the output still belongs to the
                // same key.
                const int routed = SendRouteToFrame(out, wanted, -1, nullptr);
                if (routed < 0)
                    ErrorPrintf("AUX:SendRouteToFrame %d", routed);
            } else {
                eLEDValue value = LED_DARK;
                row->GetBtnLogicValue(AuxBtn(button), &value);
                // The source already agrees but the key is not lit, so only the row needs bringing
                // up to date.
                if (value < LED_ON)
                    UpdateInputBus(out);
            }
        } else if (SameAuxSource(source, current)) {
            const int updated = UpdateInputBus(out);
            if (updated < 0)
                ErrorPrintf("AUX:UpdateInputBus %d", updated);
        } else {
            // The button cannot be the lit one for this output, so switching it off alone is
            // enough and the rest of the row is not searched.
            const int off = SetInputButtonToOffState(kAuxObjInput, row, button, OutputButtonIsSelected(out));
            if (off < 0)
                ErrorPrintf("AUX:SetInputButtonToOffState %d, Button %d", off, button);
        }
    }
    return SYS_OK;
}

int AuxPanel::SetShiftBtnLatched(bool latching) {
    m_bShiftLatching = latching;
    // Turning latching on keeps a shift that is in force; turning it off has to end them, as no
    // key is down whose release would do it.
    if (latching)
        return SYS_OK;
    if (OutputShiftButtonIsOn())
        ToggleShiftButton(kAuxObjOutputShift);
    // Every aux's shift ends off, selected or not, whichever row is on display.
    std::vector<int> all(kOutputs);
    std::iota(all.begin(), all.end(), 0);
    return EndInputShifts(all);
}

int AuxPanel::EndInputShifts(const std::vector<int>& outs) {
    bool ended = false;
    for (int out : outs) {
        BusStateBase* row = InputRow(out);
        if (row == nullptr || ShiftValue(row) == LED_OFF)
            continue;
        // Pushes are cleared before the shift changes, for the same reason as in
        // ToggleShiftButton.
        row->ClearAllButtonPushStates();
        row->SetShiftBtnValue(LED_OFF);
        ended = true;
    }
    if (ended)
        RefreshInputBus(false);
    return SYS_OK;
}

int AuxPanel::HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller) {
    if (recalled == nullptr || controller == nullptr)
        return SYS_MISSING_IF;
    GenericMutexLocker internal(m_InternalLock);
    bool ownInputs = false;
    bool ownOutputs = false;
    // The flags tell whether the memory brings its own maps. The translators returned are the ones
    // to use for the recall, whichever kind they are.
    BusTranslator* inputs = controller->GetUsedInputMapBusTranslator(&ownInputs);
    BusTranslator* outputs = controller->GetUsedAuxOutMapBusTranslator(&ownOutputs);
    if (inputs == nullptr || outputs == nullptr)
        return SYS_MISSING_IF;
    const CtrlAUXMemSettings& stored = controller->GetAUX();
    for (int out = 0; out < kOutputs; ++out) {
        // Outputs without an assignment in the map used for the recall have no card output to
        // write to and are passed over.
        if (!outputs->IsAuxOutputAssigned(out))
            continue;
        const auto aux = static_cast<unsigned char>(out);
        BusStateBase* row = InputRow(out);
        // The stored button becomes the row's last one; without it only the memory's own input map says which
        // source the row's current button stands for.
        int button = BUTTON_IDX_NONE;
        if (controller->AnythingSetAUX(AUX_MEM_SOURCE, aux)) {
            button = stored.GetSource(out);
            if (row != nullptr)
                row->SetLastButtonSrc(static_cast<eButtonNumIdxType>(button));
        } else if (ownInputs && row != nullptr) {
            button = row->GetLastButtonSrc();
        }
        // Changes go into the recalled settings and not to the frame, so this method itself sends
        // no command.
        if (button != BUTTON_IDX_NONE)
            RecallAuxSource(*inputs, *outputs, out, button, recalled);
        // The transition time is recalled on its own, even when the memory holds no source for
        // this output.
        if (controller->AnythingSetAUX(AUX_MEM_RATE, aux))
            if (AuxMixerSettings* mixer = outputs->GetAuxMixerSettingPointer(out, recalled))
                mixer->SetTransTime(stored.GetTransTime(out));
    }
    return SYS_OK;
}

// The output keeps feeding its source bucket: the recalled source goes into the bucket and the output takes the
// bucket.
int AuxPanel::RecallAuxSource(BusTranslator& inputs, BusTranslator& outputs, int out, int button,
                              FrameSettings* recalled) {
    CtrlBusElement source;
    inputs.GetInputInfo(button, &source, true);
    // A stored button that has no source in the map recalls black, as in HandleBusInputEvent.
    if (source.GetInputType() == BUS_INPUT_UNASSIGNED)
        source.InitToBlack();
    if (source.GetInputType() != BUS_INPUT_ASSIGNED)
        return SYS_OK;
    int bucket = -1;
    SrcSettings* bucketSettings = outputs.GetSrcBucketSettingPointer(out, recalled, &bucket);
    SrcSettings* output = outputs.GetSrcSettingPointer(out, recalled);
    // Both the bucket and the output's own settings are needed; with one of them missing neither
    // is changed, so the output cannot end up on a bucket that was not filled.
    if (bucketSettings == nullptr || output == nullptr)
        return SYS_OK;
    CopyTranslatorFrame(source, bucketSettings);
    // The bucket now holds the real source, so its own bucket field is reset and the reference to
    // a bucket is left to the output.
    bucketSettings->SetSrcBucket(0);
    output->SetSrcType(SRC_TYPE_BUCKET);
    return output->SetSrcBucket(static_cast<unsigned char>(bucket));
}

// ----- Queries

CtrlBusElement AuxPanel::GetAUXProgramOutputElementInfo(int out) {
    BusStateBase* row = InputRow(out);
    // An index outside the outputs gets the source of output 0, so the caller always receives an
    // element.
    return row != nullptr ? row->GetSrcInfo() : InputRow(0)->GetSrcInfo();
}

CtrlBusElement AuxPanel::GetAUXPreviewOutputElementInfo(int out) {
    CtrlBusElement element;
    element.InitToUnassigned();
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement output;
    // A preview output has no preview of its own and reports an unassigned element, as do
    // unassigned outputs and failed lookups.
    if (translator == nullptr || translator->GetAuxOutInfo(out, &output) != SYS_OK || !output.IsAssigned() ||
        output.IsPVW())
        return element;
    const int bucket =
        TranslateModuleSlotOutIndexToSrcBucket(output.GetModuleType(), output.GetSlotNumber(), output.GetIndex(), true);
    FrameSettings* settings = GetFrameSettings();
    // A card output without a preview bucket translates to -1: there is no preview source to report.
    if (bucket < 0 || bucket > kLastBucket || settings == nullptr)
        return element;
    // Read from the frame settings and not from a row, because the row of a program output holds
    // its program source.
    return CtrlBusElement(settings->GetBucketsSettings().GetSrcBuckets().GetBucket(static_cast<unsigned char>(bucket)));
}

eLEDValue AuxPanel::GetAUXPreviewActiveBtnValue(int out) {
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement element;
    if (translator == nullptr || translator->GetAuxOutInfo(out, &element) != SYS_OK || !element.IsAssigned())
        return LED_DARK;
    const AuxMixerSettings* mixer = translator->GetAuxMixerSettingPointer(out, GetFrameSettings());
    const int type = mixer != nullptr ? static_cast<int>(mixer->GetMixerType()) : 0;
    // A preview output qualifies with any mixer type, a program output just with types 1 and 2.
    if (!element.IsPVW() && type != 1 && type != 2)
        return LED_DARK;
    const AuxMixerStatus* status = translator->GetAuxMixerStatusPointer(out, GetFrameStatus());
    // Red only while an auto transition is running; without a status the lamp stays dark.
    return status != nullptr && status->GetAutoTransInProgress() != 0 ? LED_RED : LED_DARK;
}

int AuxPanel::GetLastBtn(int out) {
    BusStateBase* row = InputRow(out);
    return row != nullptr ? static_cast<int>(row->GetLastButtonSrc()) : BUTTON_IDX_NONE;
}

unsigned short AuxPanel::GetAUXTransTime(int out) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr || out < 0 || out >= kOutputs)
        return 0;
    const AuxMixerSettings* mixer = translator->GetAuxMixerSettingPointer(out, GetFrameSettings());
    // A 0 can also mean that the output is out of range or has no mixer.
    return mixer != nullptr ? mixer->GetTransTime() : 0;
}

bool AuxPanel::isAuxMixer(int out) {
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement element;
    if (translator == nullptr || translator->GetAuxOutInfo(out, &element) != SYS_OK)
        return false;
    // A preview output counts as having a mixer without a look at the type. A program output needs
    // mixer settings whose type is neither 0 nor 4; other output types do not count.
    if (element.IsPVW())
        return true;
    if (element.GetOutType() != AUX_OUT_PGM)
        return false;
    const AuxMixerSettings* mixer = translator->GetAuxMixerSettingPointer(out, GetFrameSettings());
    const int type = mixer != nullptr ? static_cast<int>(mixer->GetMixerType()) : 0;
    return mixer != nullptr && type != 0 && type != 4;
}

// ----- Remote aux panels

int AuxPanel::SendRemoteAuxInputButtonPush(int out, int button) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_MISSING_IF;
    CtrlBusElement source;
    const int read = translator->GetInputInfo(button, &source, true);
    if (read != SYS_OK)
        return read;
    // Only the button is translated here; SendRemoteAuxInputChange decides which outputs are
    // routed.
    return SendRemoteAuxInputChange(out, source, button);
}

int AuxPanel::SendRemoteAuxInputChange(int out, const CtrlBusElement& source, int button) {
    BusStateBase* row = InputRow(out);
    if (row == nullptr || GetBusTranslator() == nullptr)
        return SYS_MISSING_IF;
    // The button is remembered before the source is checked, so it stays noted for this output
    // even if the call then fails for want of an assigned source.
    row->SetLastButtonSrc(AuxBtn(button));
    if (source.GetInputType() != BUS_INPUT_ASSIGNED)
        return SYS_FAILURE;
    // An output that is not selected on this panel is routed alone. If it is selected, the whole
    // selection follows, as with a press on the panel itself; an unusable output alone is passed
    // over with SYS_OK.
    if (!OutputButtonIsSelected(out))
        return OutputValid(out) ? SendRouteToFrame(out, source, button, nullptr) : SYS_OK;
    tag_eSysErrors status = SYS_OK;
    FrameXMLData batch(static_cast<const char*>(nullptr), &status);
    int first = -1;
    int result = SYS_OK;
    for (int i = 0; i < kOutputs; ++i) {
        if (!OutputButtonIsSelected(i) || !OutputValid(i))
            continue;
        const int routed = SendRouteToFrame(i, source, button, &batch);
        // As with a local push, one failing output leaves the others in the batch and its error
        // becomes the result.
        if (routed < 0)
            result = routed;
        else if (first < 0)
            first = i;
    }
    Frame* frame = GetFrame();
    const int sent = frame != nullptr ? frame->SendXMLData(&batch, true, FrameComm::kCommandPolls) : SYS_MISSING_IF;
    if (sent < 0) {
        ErrorPrintf("AUX:SendRouteToFrame %d", sent);
        return sent;
    }
    // The selection is asked again because this panel's row is redrawn only while the remote
    // output still belongs to it.
    if (first >= 0 && OutputButtonIsSelected(out))
        UpdateInputBus(first);
    return result;
}

int AuxPanel::GetSelectedRemotePanelButtonFromAuxOutput(int out, int* button) {
    BusTranslator* translator = GetBusTranslator();
    BusStateBase* row = InputRow(out);
    if (translator == nullptr || row == nullptr || button == nullptr)
        return SYS_MISSING_IF;
    eButtonNumIdxType last = row->GetLastButtonSrc();
    // The remembered button is preferred, so a remote panel lights the key that was pressed even
    // if a lower one carries the same source.
    if (DoesRegularSrcMatchLastButton(translator, row, &last, true)) {
        *button = last;
        return SYS_OK;
    }
    const CtrlBusElement current = row->GetSrcInfo();
    int result = SYS_OK;
    // The search covers buttons 1 to 20 and stops at the first match. With no match the caller's
    // value is left untouched and the result is that of the last lookup, so the caller should set
    // a starting value first.
    for (int b = 1; b <= 20; ++b) {
        CtrlBusElement mapped;
        result = translator->GetInputInfo(b, &mapped, true);
        if (result == SYS_OK && OutputValid(out) && SameAuxSource(mapped, current)) {
            *button = b;
            break;
        }
    }
    return result;
}

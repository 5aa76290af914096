/*
 * Keeps the state of one row of bus buttons and works out how the row's source relates to them. A
 * button carries a pushed state, a logic value and a colour table; the logic value picks the
 * colour. The shift button's value decides which half of the row is in view, and the filters
 * between hardware and logical numbers, the visibility test and the toggle functions at the end
 * depend on it. Sources are compared by asking the bus translator what a button stands for and
 * matching that against the bus's source, which a key bus first looks up through a DVE channel.
 */
#include "panel/BusStateBase.h"

#include "foundation/Debug.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "live/BusTranslator.h"
#include "panel/PanelVocabulary.h"

#include <algorithm>

namespace {
// Results of this row's own, returned beside the SYS_ codes. Callers here test against SYS_OK, so
// a hidden button and an index out of range both read as failure.
constexpr int kButtonHidden = -5993;
constexpr int kSecondPress = -5994;
constexpr int kOtherButtonHeld = -5995;
constexpr int kNoShiftButton = -6983;

// The M/E outputs on the crosspoint inputs: a row never offers its own output nor that of the M/E after it.
constexpr int kME1ProgramInput = 53;
constexpr int kME2ProgramInput = 29;

// The searches for a lit button, strongest first.
constexpr eLEDValue kLitValues[] = {LED_ON, LED_RED, LED_AMBER, LED_DIM_RED};

// LED_OFF and LED_DARK are not in the list, so neither counts as lit.
bool IsLit(eLEDValue value) {
    return std::find(std::begin(kLitValues), std::end(kLitValues), value) != std::end(kLitValues);
}

// Tested before GetXPTInput is compared with a fixed number, so that a source of another type
// whose input field happens to hold 29 is not taken for an M/E output.
bool IsAssignedCrosspoint(const CtrlBusElement& source) {
    return source.GetInputType() == BUS_INPUT_ASSIGNED && source.GetSrcType() == SRC_TYPE_XPT;
}

// Caps a sum at 255 so that a bright colour saturates instead of wrapping: 300 gives 255, where
// the bare cast would give 44.
unsigned char Component(int value) {
    return static_cast<unsigned char>(std::min(value, 255));
}

// The DVE channels whose outputs a bus may show, by crosspoint input.
struct DVEChannelInput {
    int input;
    unsigned char dve;
    unsigned char channel;
};
constexpr DVEChannelInput kDVEChannelInputs[] = {{4, 0, 0}, {0, 0, 1}, {20, 1, 0}, {30, 1, 1}};

// The first and one-past-last index of the current (or the other) shift view's half.
struct ViewHalf {
    int first;
    int end;
    bool shifted;
};

// The unshifted range begins at 0, not at the shift start, so it takes in the buttons before the
// halves as well. With a shift start of 2 and an offset of 10 it covers 0 to 11, and the shifted
// range covers 12 to 21.
ViewHalf HalfOfView(BusStateBaseVirtual* bus, bool shifted) {
    const int s = bus->GetShiftStartBusButton();
    const int o = bus->GetShiftOffset();
    return shifted ? ViewHalf{s + o, s + 2 * o, true} : ViewHalf{0, s + o, false};
}

// Any failure counts as hidden, so an index outside the row is hidden too.
bool Hidden(BusStateBaseVirtual* bus, int index) {
    return bus->BusButtonIsCurrentlyVisible(static_cast<eButtonNumIdxType>(index)) != SYS_OK;
}

// The translator is used without a null check here and in FillSource; callers test it first.
CtrlBusElement InputSource(BusTranslator* translator, int button, bool left) {
    CtrlBusElement element;
    translator->GetInputInfo(button, &element, left);
    return element;
}

CtrlBusElement FillSource(BusTranslator* translator, int button, bool left) {
    CtrlBusElement element;
    translator->GetLinearKeyFillInputInfo(button, &element, left);
    return element;
}

// The button's source on the side DetermineSideToUse picks for the row.
CtrlBusElement RowSource(BusTranslator* translator, ePanelType type, unsigned char instance, int button) {
    bool left = true;
    DetermineSideToUse(translator, type, instance, button, &left);
    return InputSource(translator, button, left);
}

// The return value says whether the shift state could be read, not whether shift is on. On failure
// *on is left alone, so callers set it to false beforehand.
bool ShiftOn(BusStateBaseVirtual* bus, bool* on) {
    eLEDValue shift = LED_OFF;
    if (bus->GetShiftBtnValue(&shift) != SYS_OK)
        return false;
    *on = shift == LED_ON;
    return true;
}
} // namespace

BasicButton::BasicButton(int instance, eLEDValue value, eButtonColorScheme scheme)
    : m_iInstance(instance), m_eScheme(scheme) {
    // The colours load from m_eScheme, which the initialiser list has already set. The value then
    // goes through the checking setter, so one out of range is not stored.
    SetBtnColorToDefaults();
    SetBtnLogicValue(value);
}

// Unlike the pushed state below, a value out of range is refused and the old one stays.
int BasicButton::SetBtnLogicValue(eLEDValue value) {
    const int range = InRange_eLEDValue_Enum(value);
    if (range != SYS_OK)
        return range;
    m_eValue = value;
    return SYS_OK;
}

int BasicButton::SetBtnPushedState(eButtonState state) {
    // Stored whatever it is; the answer tells the caller it was out of range. A state other than 1 never counts as
    // held.
    m_ePushed = state;
    return InRange_eButtonState_Enum(state);
}

// The value indexes m_Colors, so it is checked against both ends of the table first.
int BasicButton::SetBtnColorForValue(eLEDValue value, sRGBColor color) {
    if (value < LED_DARK || value >= kColors)
        return SYS_RANGE;
    m_Colors[static_cast<std::size_t>(value)] = color;
    return SYS_OK;
}

// The offset is added on reading and never written back: an entry of 200 with an offset of 100
// reads as 255 while the table still holds 200. For a value out of range *color is not written.
int BasicButton::GetBtnColorForValue(eLEDValue value, sRGBColor* color) const {
    if (value < LED_DARK || value >= kColors)
        return SYS_RANGE;
    const sRGBColor& entry = m_Colors[static_cast<std::size_t>(value)];
    color->red = Component(entry.red + m_Offset.red);
    color->green = Component(entry.green + m_Offset.green);
    color->blue = Component(entry.blue + m_Offset.blue);
    return SYS_OK;
}

int BasicButton::GetBtnCurrentColor(sRGBColor* color) const {
    return GetBtnColorForValue(m_eValue, color);
}

// Reloading the table drops colours set one by one through SetBtnColorForValue. The scheme has to
// be stored first, because the reload reads m_eScheme.
int BasicButton::SetButtonColorScheme(eButtonColorScheme scheme) {
    m_eScheme = scheme;
    return SetBtnColorToDefaults();
}

// Without system variables the table keeps what it holds, and the answer is still SYS_OK.
int BasicButton::SetBtnColorToDefaults() {
    const SystemVars* vars = GetSystemVars();
    if (vars == nullptr)
        return SYS_OK;
    for (int value = 0; value < kColors; ++value) {
        sRGBColor& entry = m_Colors[static_cast<std::size_t>(value)];
        vars->GetSysLEDColorValue(m_eScheme, static_cast<eLEDValue>(value), &entry.red, &entry.green, &entry.blue);
    }
    return SYS_OK;
}

BusStateBase::BusStateBase(unsigned char count, unsigned short shiftOffset, eButtonNumIdxType start,
                           eButtonNumIdxType shiftStart, ePanelType type, unsigned char instance,
                           eButtonColorScheme scheme, bool allOn)
    : m_eStart(start), m_eShiftStart(shiftStart), m_ShiftButton(0, LED_OFF, static_cast<eButtonColorScheme>(0)),
      m_usShiftOffset(shiftOffset), m_ucCount(std::min<unsigned char>(count, kMaxButtons)), m_bAllOn(allOn),
      m_eType(type), m_ucInstance(instance) {
    // The message is the whole reaction; construction goes on with the values as given.
    if (m_eStart > m_eShiftStart)
        ErrorPrintf("StartButton cannot be greater than SHIFTButton!");
    // The count is the end of the numbering, not the number of buttons: with a start of 2 and a
    // count of 10 the row gets buttons 2 to 9, eight in all. A button's position in m_Buttons can
    // therefore differ from its number, which is why searches return GetInstanceNumber.
    for (int index = std::max(0, static_cast<int>(m_eStart)); index < m_ucCount; ++index)
        m_Buttons.emplace_back(index, LED_DARK, scheme);
    // The buttons were created dark. This raises the assigned ones to LED_OFF, or the whole row
    // when allOn is set; with neither allOn nor a translator they stay dark.
    ClearAllButtonValues();
}

// Uses the same bounds as the loop in the constructor, so an index that passes has a button behind
// it. Methods taking an index check here before they call Button().
int BusStateBase::InRangeBusButtonNumberIdx(eButtonNumIdxType index) {
    return index >= std::max(0, static_cast<int>(m_eStart)) && index < m_ucCount ? SYS_OK : SYS_RANGE;
}

int BusStateBase::InRangeBusButtonState(eButtonState state) {
    return InRange_eButtonState_Enum(state);
}

// *index is written even when nothing is found, and then holds the start button, so the result
// must be checked before the index is used.
int BusStateBase::GetFirstButtonPushState(eButtonState state, eButtonNumIdxType* index) {
    *index = m_eStart;
    if (InRange_eButtonState_Enum(state) != SYS_OK)
        return SYS_NOT_FOUND;
    for (const BasicButton& button : m_Buttons)
        if (button.GetBtnPushedState() == state) {
            *index = static_cast<eButtonNumIdxType>(button.GetInstanceNumber());
            return SYS_OK;
        }
    return SYS_NOT_FOUND;
}

// A state out of range gives a count of 0 rather than an error code, since callers read the answer
// as a number.
int BusStateBase::GetButtonPushStateCount(eButtonState state) {
    if (InRange_eButtonState_Enum(state) != SYS_OK)
        return 0;
    return static_cast<int>(std::count_if(m_Buttons.begin(), m_Buttons.end(),
                                          [state](const BasicButton& b) { return b.GetBtnPushedState() == state; }));
}

int BusStateBase::GetBusBtnPushState(eButtonNumIdxType index, eButtonState* state) {
    const int range = InRangeBusButtonNumberIdx(index);
    if (range != SYS_OK)
        return range;
    *state = Button(index).GetBtnPushedState();
    return SYS_OK;
}

// Passes on the button's answer, so a state out of range comes back as an error although it has
// been stored.
int BusStateBase::SetBusBtnPushState(eButtonNumIdxType index, eButtonState state) {
    const int range = InRangeBusButtonNumberIdx(index);
    if (range != SYS_OK)
        return range;
    return Button(index).SetBtnPushedState(state);
}

int BusStateBase::SetBtnLogicValue(eButtonNumIdxType index, eLEDValue value) {
    int result = InRangeBusButtonNumberIdx(index);
    if (result == SYS_OK)
        result = InRange_eLEDValue_Enum(value);
    if (result != SYS_OK)
        return result;
    BasicButton& button = Button(index);
    // The answer 1 means the button already had this value, which lets a caller tell an unchanged
    // button from a changed one. It is not an error.
    if (button.GetBtnLogicValue() == value)
        return 1;
    return button.SetBtnLogicValue(value);
}

int BusStateBase::GetBtnLogicValue(eButtonNumIdxType index, eLEDValue* value) {
    const int range = InRangeBusButtonNumberIdx(index);
    if (range != SYS_OK)
        return range;
    *value = Button(index).GetBtnLogicValue();
    return SYS_OK;
}

// The remembered button wins if it is lit at all, even against a stronger value elsewhere: with
// button 5 remembered and amber, a button 3 at LED_ON is passed over. Otherwise strength comes
// before position, so button 9 at LED_ON beats button 2 at LED_RED. When nothing is lit the
// outputs hold the start button and LED_DIM_RED, so only the result tells that there was no hit.
int BusStateBase::GetFirstOnOrRedLogicButton(eButtonNumIdxType* index, eLEDValue* value) {
    if (m_eLastButton != BUTTON_IDX_NONE && InRangeBusButtonNumberIdx(m_eLastButton) == SYS_OK &&
        IsLit(Button(m_eLastButton).GetBtnLogicValue())) {
        *index = m_eLastButton;
        *value = Button(m_eLastButton).GetBtnLogicValue();
        return SYS_OK;
    }
    for (eLEDValue lit : kLitValues)
        if (FindFirstBtnLogicValue(lit, index) == SYS_OK) {
            *value = lit;
            return SYS_OK;
        }
    *index = m_eStart;
    *value = LED_DIM_RED;
    return SYS_NOT_FOUND;
}

int BusStateBase::FindFirstBtnLogicValue(eLEDValue value, eButtonNumIdxType* index) {
    *index = m_eStart;
    if (InRange_eLEDValue_Enum(value) != SYS_OK)
        return SYS_NOT_FOUND;
    for (const BasicButton& button : m_Buttons)
        if (button.GetBtnLogicValue() == value) {
            *index = static_cast<eButtonNumIdxType>(button.GetInstanceNumber());
            return SYS_OK;
        }
    return SYS_NOT_FOUND;
}

int BusStateBase::SetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor color) {
    const int range = InRangeBusButtonNumberIdx(index);
    return range != SYS_OK ? range : Button(index).SetBtnColorForValue(value, color);
}

int BusStateBase::GetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor* color) {
    const int range = InRangeBusButtonNumberIdx(index);
    return range != SYS_OK ? range : Button(index).GetBtnColorForValue(value, color);
}

int BusStateBase::GetBtnCurrentColor(eButtonNumIdxType index, sRGBColor* color) {
    const int range = InRangeBusButtonNumberIdx(index);
    return range != SYS_OK ? range : Button(index).GetBtnCurrentColor(color);
}

// A large controller has no shift button: *value stays untouched and the error makes ShiftOn
// report failure.
int BusStateBase::GetShiftBtnValue(eLEDValue* value) {
    if (IsThisABigController()) {
        WarnBigController("GetShiftBtnValue");
        DebugPrintf("ERROR: Large controller does not have a Shift Button.");
        return kNoShiftButton;
    }
    *value = m_ShiftButton.GetBtnLogicValue();
    return SYS_OK;
}

int BusStateBase::SetShiftBtnValue(eLEDValue value) {
    // On a large controller the call has no effect but still succeeds, unlike the read above.
    if (IsThisABigController()) {
        WarnBigController("SetShiftBtnValue");
        return SYS_OK;
    }
    if (InRange_eLEDValue_Enum(value) != SYS_OK)
        return SYS_RANGE;
    // FilterHwtoLogicalBtn depends on the shift value, so changing it while a button is held could
    // give the release a different logical number from the press.
    if (GetButtonPushStateCount(BUTTON_PRESSED) > 0)
        return kOtherButtonHeld;
    m_ShiftButton.SetBtnLogicValue(value);
    return SYS_OK;
}

int BusStateBase::GetShiftLEDColor(sRGBColor* color) {
    return m_ShiftButton.GetBtnCurrentColor(color);
}

int BusStateBase::SetShiftLEDColor(eLEDValue value, sRGBColor color) {
    return m_ShiftButton.SetBtnColorForValue(value, color);
}

// Allows one held button at a time. With button 4 held, another press of 4 gives kSecondPress and
// a press of 6 gives kOtherButtonHeld. The press is only judged here; recording it is up to
// SetBusBtnPushState.
int BusStateBase::CheckIfPushIsValid(eButtonNumIdxType index) {
    const int range = InRangeBusButtonNumberIdx(index);
    if (range != SYS_OK)
        return range;
    eButtonNumIdxType held = BUTTON_IDX_NONE;
    if (GetFirstButtonPushState(BUTTON_PRESSED, &held) != SYS_OK)
        return SYS_OK;
    if (held != index)
        return kOtherButtonHeld;
    DebugPrintf("Got two Button Presses for the same button. number %d", static_cast<int>(index));
    return kSecondPress;
}

// With a shift start of 2 and an offset of 10 this half is 2 to 11 and the shifted half 12 to 21.
// Buttons outside both ranges belong to neither half, and shift does not renumber them.
bool BusStateBase::InUnshiftedHalf(int index) const {
    return index >= m_eShiftStart && index < m_eShiftStart + m_usShiftOffset;
}

bool BusStateBase::InShiftedHalf(int index) const {
    return index >= m_eShiftStart + m_usShiftOffset && index < m_eShiftStart + 2 * m_usShiftOffset;
}

int BusStateBase::BusButtonIsCurrentlyVisible(eButtonNumIdxType index) {
    const int range = InRangeBusButtonNumberIdx(index);
    if (range != SYS_OK)
        return range;
    // With no shift button there is nothing to hide, so a button in range counts as visible.
    if (IsThisABigController()) {
        WarnBigController("BusButtonIsCurrentlyVisible");
        DebugPrintf("BusButtonIsCurrentlyVisible: For large Ctrl undefined");
        return SYS_OK;
    }
    eLEDValue shift = LED_OFF;
    const int read = GetShiftBtnValue(&shift);
    if (read != SYS_OK)
        return read;
    // Rows of these types have one more pair of buttons that trades places with shift, named by
    // constants rather than found by the range of the halves.
    const bool pairRow = CheckME1AndME1Shift();
    if (shift == LED_OFF && (InShiftedHalf(index) || (pairRow && index == kShiftPairShifted)))
        return kButtonHidden;
    if (shift == LED_ON && (InUnshiftedHalf(index) || (pairRow && index == kShiftPairUnshifted)))
        return kButtonHidden;
    return SYS_OK;
}

int BusStateBase::FilterHwtoLogicalBtn(eButtonNumIdxType hw, eButtonNumIdxType* logical) {
    const int range = InRangeBusButtonNumberIdx(hw);
    if (range != SYS_OK)
        return range;
    *logical = hw;
    if (IsThisABigController()) {
        WarnBigController("FilterHwtoLogicalBtn");
        return SYS_OK;
    }
    bool on = false;
    // A press on the unshifted half stands for its partner while shift is on: with a shift start
    // of 2 and an offset of 10, hardware button 5 becomes 15, while button 1 stays 1.
    if (ShiftOn(this, &on) && on && InUnshiftedHalf(hw))
        *logical = static_cast<eButtonNumIdxType>(hw + m_usShiftOffset);
    return SYS_OK;
}

// The way back from FilterHwtoLogicalBtn, but it can fail: a button of the half not in view has no
// hardware place. With a shift start of 2 and an offset of 10, logical 15 gives 5 with shift on
// and kButtonHidden with shift off. The 0 stored on failure can also be a real button number, so
// the result must be checked.
int BusStateBase::FilterLogicalToHwBtn(eButtonNumIdxType logical, eButtonNumIdxType* hw) {
    const int range = InRangeBusButtonNumberIdx(logical);
    if (range != SYS_OK) {
        *hw = static_cast<eButtonNumIdxType>(0);
        return range;
    }
    *hw = logical;
    if (IsThisABigController()) {
        WarnBigController("FilterLogicalToHwBtn");
        return SYS_OK;
    }
    const bool unshifted = InUnshiftedHalf(logical);
    const bool shifted = InShiftedHalf(logical);
    if (!unshifted && !shifted)
        return SYS_OK;
    bool on = false;
    ShiftOn(this, &on);
    // Buttons outside both halves have already returned, so shifted alone tells which half this
    // one is in.
    if (on != shifted) {
        *hw = static_cast<eButtonNumIdxType>(0);
        return kButtonHidden;
    }
    if (shifted)
        *hw = static_cast<eButtonNumIdxType>(logical - m_usShiftOffset);
    return SYS_OK;
}

bool BusStateBase::ExcludedOnThisRow(eButtonNumIdxType index, bool left) {
    if (m_eType != MIXER_PANEL)
        return false;
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return false;
    const CtrlBusElement source = InputSource(translator, index, left);
    if (!IsAssignedCrosspoint(source))
        return false;
    const int input = source.GetXPTInput();
    // The first two tests go by the row's instance, the last two by the M/E order whatever the
    // instance. Instance 0 with order 0 thus loses both 53 and 29, while instance 1 with order 0
    // loses just 29.
    return (input == kME2ProgramInput && m_ucInstance == 1) || (input == kME1ProgramInput && m_ucInstance == 0) ||
           (m_eMEOrder == 0 && input == kME2ProgramInput) || (m_eMEOrder == 1 && input == kME1ProgramInput);
}

// The resting value tells whether a button can be used: LED_OFF if it has an assignment, LED_DARK
// if it has none or is excluded on this row. The side matters only for the exclusion test. The
// answer is 1 if the button already rested at that value.
int BusStateBase::SetButtonToOffState(eButtonNumIdxType index, bool left) {
    const int range = InRangeBusButtonNumberIdx(index);
    if (range != SYS_OK)
        return range;
    const bool excluded = ExcludedOnThisRow(index, left);
    eLEDValue value = LED_OFF;
    // With allOn set the button rests at LED_OFF whether or not it is assigned or excluded, and no
    // translator is needed.
    if (!m_bAllOn) {
        BusTranslator* translator = GetBusTranslator();
        if (translator == nullptr)
            return SYS_RANGE;
        bool assigned = false;
        translator->IsButtonAssigned(index, &assigned);
        value = assigned && !excluded ? LED_OFF : LED_DARK;
    }
    return SetBtnLogicValue(index, value);
}

// Reads the row's own source and looks it up in the table: input 20 gives DVE 1, channel 0. The
// outputs are written only when the answer is true.
bool BusStateBase::GetDVESrcIfAny(unsigned char* dve, unsigned char* channel) {
    const CtrlBusElement source = m_Source.GetSrcInfo();
    if (!IsAssignedCrosspoint(source))
        return false;
    for (const DVEChannelInput& output : kDVEChannelInputs)
        if (output.input == source.GetXPTInput()) {
            *dve = output.dve;
            *channel = output.channel;
            return true;
        }
    return false;
}

int BusStateBase::SetLastButtonSrc(eButtonNumIdxType index) {
    // BUTTON_IDX_NONE skips the range check because it is the way to forget the remembered button.
    if (index != BUTTON_IDX_NONE) {
        const int range = InRangeBusButtonNumberIdx(index);
        if (range != SYS_OK)
            return range;
    }
    m_eLastButton = index;
    return SYS_OK;
}

int BusStateBase::ClearAllButtonPushStates() {
    for (BasicButton& button : m_Buttons)
        button.SetBtnPushedState(BUTTON_RELEASED);
    return SYS_OK;
}

// Tells whether the row has the extra shift pair that the visibility test and the toggle functions
// handle apart from the two halves.
bool BusStateBase::CheckME1AndME1Shift() {
    return m_eType == HALF_MIXER_PANEL || m_eType == AUX_PANEL;
}

// Stores the order without touching the buttons. Values set under the old order stay until
// SetButtonToOffState runs again for them.
int BusStateBase::SetMEOrderType(eMEOrderType order) {
    m_eMEOrder = order;
    return SYS_OK;
}

void BusStateBase::Print() {
    m_Source.GetSrcInfo().DebugPrint();
}

// Cleared means the resting value of SetButtonToOffState, not LED_DARK throughout. The exclusion
// test uses the left side here.
int BusStateBase::ClearAllButtonValues() {
    for (const BasicButton& button : m_Buttons)
        SetButtonToOffState(static_cast<eButtonNumIdxType>(button.GetInstanceNumber()), true);
    return SYS_OK;
}

// Reloads from the scheme each button has now; logic values and pushed states are not affected.
int BusStateBase::ClearAllButtonColor() {
    for (BasicButton& button : m_Buttons)
        button.SetBtnColorToDefaults();
    return SYS_OK;
}

int BusStateBase::SetBtnColorScheme(eButtonNumIdxType index, eButtonColorScheme scheme) {
    const int range = InRangeBusButtonNumberIdx(index);
    return range != SYS_OK ? range : Button(index).SetButtonColorScheme(scheme);
}

KeyBusStateBase::KeyBusStateBase(BankEnum bank, signed char first, signed char second, unsigned char count,
                                 unsigned short shiftOffset, eButtonNumIdxType start, eButtonNumIdxType shiftStart,
                                 ePanelType type, unsigned char instance, eButtonColorScheme scheme, bool allOn)
    : m_Row(count, shiftOffset, start, shiftStart, type, instance, scheme, allOn), m_eBank(bank), m_cFirst(first),
      m_cSecond(second) {}

// When the bus shows a DVE channel, the answer is the source feeding that channel, so input 20
// yields whatever feeds channel 0 of DVE 1. The lookup goes one step: if that source is itself a
// DVE output, it is returned as it is.
CtrlBusElement KeyBusStateBase::GetSrcInfo() {
    const CtrlBusElement raw = m_Row.GetRawSrcInfo();
    unsigned char dve = 0;
    unsigned char channel = 0;
    if (IsAssignedCrosspoint(raw) && m_Row.GetDVESrcIfAny(&dve, &channel)) {
        // Without settings for the channel the row's own source is returned at the end.
        if (const SrcSettings* source = GetDVESrcSettingPointer(dve, channel, 0, GetFrameSettings())) {
            // The bus's label and other fields stay; the source fields are the DVE channel's.
            m_LookedThrough = raw;
            m_LookedThrough.SetInputType(BUS_INPUT_ASSIGNED);
            m_LookedThrough.SetSrcType(source->GetSrcType());
            m_LookedThrough.SetBucket(source->GetSrcBucket());
            m_LookedThrough.SetXPTInput(source->GetXPTInput());
            m_LookedThrough.SetTestPattern(source->GetTestPattern());
            m_LookedThrough.SetMatteSrc(source->GetMatteSrc());
            m_LookedThrough.SetMatteY(source->GetMatteY());
            m_LookedThrough.SetMatteCb(source->GetMatteCb());
            m_LookedThrough.SetMatteCr(source->GetMatteCr());
            return m_LookedThrough;
        }
    }
    return m_Row.GetSrcInfo();
}

// The right side is chosen in one case: the mixer row of instance 1, with M/E lock on, for a
// button assigned on both sides. *left is set to true before anything can fail, so callers that
// ignore the result get the left side.
int DetermineSideToUse(BusTranslator* translator, ePanelType type, unsigned char instance, int button, bool* left) {
    *left = true;
    const FrameSettings* settings = GetFrameSettings();
    if (settings == nullptr)
        return SYS_MISSING_IF;
    if (type == MIXER_PANEL && instance == 1 && settings->GetMELockMode() == MODE_ON && translator != nullptr) {
        const bool onBothSides =
            InputSource(translator, button, true).IsAssigned() && InputSource(translator, button, false).IsAssigned();
        *left = !onBothSides;
    }
    return SYS_OK;
}

// Same rule as DetermineSideToUse, but judged on the fill assignments, so one button may use the
// right side for its input and the left for its fill.
int DetermineLinearKeyFillSideToUse(BusTranslator* translator, ePanelType type, unsigned char instance, int button,
                                    bool* left) {
    *left = true;
    const FrameSettings* settings = GetFrameSettings();
    if (settings == nullptr)
        return SYS_MISSING_IF;
    if (type == MIXER_PANEL && instance == 1 && settings->GetMELockMode() == MODE_ON && translator != nullptr) {
        const bool onBothSides =
            FillSource(translator, button, true).IsAssigned() && FillSource(translator, button, false).IsAssigned();
        *left = !onBothSides;
    }
    return SYS_OK;
}

// *index receives the remembered button even when the answer is false, and may then be
// BUTTON_IDX_NONE.
bool DoesRegularSrcMatchLastButton(BusTranslator* translator, BusStateBaseVirtual* bus, eButtonNumIdxType* index,
                                   bool left) {
    *index = bus->GetLastButtonSrc();
    if (*index == BUTTON_IDX_NONE || translator == nullptr)
        return false;
    return bus->GetSrcInfo() == InputSource(translator, *index, left);
}

// Both halves of the key must match, the alpha against the button's input and the fill against its
// linear key fill. The remembered button is taken from the alpha bus alone.
bool DoesKeySrcMatchLastButton(BusTranslator* translator, BusStateBaseVirtual* alphaBus, BusStateBaseVirtual* fillBus,
                               eButtonNumIdxType* index, bool leftInput, bool leftFill) {
    *index = alphaBus->GetLastButtonSrc();
    if (*index == BUTTON_IDX_NONE || translator == nullptr)
        return false;
    return alphaBus->GetSrcInfo() == InputSource(translator, *index, leftInput) &&
           fillBus->GetSrcInfo() == FillSource(translator, *index, leftFill);
}

// True when the button has a source and the bus now shows a different one. A button without an
// assignment gives false, although it cannot match either.
bool NeedToUpdateLastButton(BusTranslator* translator, eButtonNumIdxType index, BusStateBaseVirtual* bus, bool left) {
    if (index == BUTTON_IDX_NONE || translator == nullptr)
        return false;
    const CtrlBusElement source = InputSource(translator, index, left);
    return source.IsAssigned() && bus->GetSrcInfo() != source;
}

namespace {
// An unassigned bus never matches, whatever its fields hold. The fields are compared regardless of
// type, so two crosspoint sources with the same input but different matte values count as
// different.
bool SameSource(const CtrlBusElement& s, SrcType type, XPTInput input, unsigned short y, unsigned short cb,
                unsigned short cr, eTestPattern pattern, MatteColorSrc matteSrc, unsigned char bucket) {
    return s.GetInputType() == BUS_INPUT_ASSIGNED && s.GetSrcType() == type && s.GetXPTInput() == input &&
           s.GetTestPattern() == pattern && s.GetMatteSrc() == matteSrc && s.GetMatteY() == y && s.GetMatteCb() == cb &&
           s.GetMatteCr() == cr && s.GetSrcBucket() == bucket;
}
} // namespace

bool MatchWithCurrentBusData(BusStateBaseVirtual* bus, SrcType type, XPTInput input, unsigned short y,
                             unsigned short cb, unsigned short cr, eTestPattern pattern, MatteColorSrc matteSrc,
                             unsigned char bucket) {
    return SameSource(bus->GetSrcInfo(), type, input, y, cb, cr, pattern, matteSrc, bucket);
}

// Compares the source before any DVE lookup. For a key bus on input 20, this one matches against
// input 20, while MatchWithCurrentBusData matches against the source feeding the channel when its
// settings are found.
bool MatchWithCurrentRawBusData(BusStateBaseVirtual* bus, SrcType type, XPTInput input, unsigned short y,
                                unsigned short cb, unsigned short cr, eTestPattern pattern, MatteColorSrc matteSrc,
                                unsigned char bucket) {
    return SameSource(bus->GetRawSrcInfo(), type, input, y, cb, cr, pattern, matteSrc, bucket);
}

// Writes the eight values that the two match functions above take as arguments, in the same
// parameter order.
int CopyAllDataToBusStateBase(BusStateBaseVirtual* bus, SrcType type, XPTInput input, unsigned short y,
                              unsigned short cb, unsigned short cr, eTestPattern pattern, MatteColorSrc matteSrc,
                              unsigned char bucket) {
    bus->SetSrcType(type);
    bus->SetSrcXPTInput(input);
    bus->SetSrcMatteY(y);
    bus->SetSrcMatteCb(cb);
    bus->SetSrcMatteCr(cr);
    bus->SetSrcTestPattern(pattern);
    bus->SetMatteSrc(matteSrc);
    bus->SetSrcBucket(bucket);
    return SYS_OK;
}

// The case labels are event numbers; the 53 is not the crosspoint input of the same number above.
// The value is narrowed to unsigned short before it is stored, and other events leave the bus
// unchanged.
void UpdateBusSourceMatte(int event, BusStateBaseVirtual* bus, int value) {
    const auto matte = static_cast<unsigned short>(value);
    switch (event) {
    case 53:
        bus->SetSrcMatteY(matte);
        break;
    case 54:
        bus->SetSrcMatteCb(matte);
        break;
    case 55:
        bus->SetSrcMatteCr(matte);
        break;
    default:
        break;
    }
}

// Acts only while the lit button is held down and the bus shows a crosspoint source. Lifting a
// freeze passes the same tests, so the button must still be marked as pressed at that moment.
void HandleBusSourceFreeze(BusStateBaseVirtual* bus, bool freeze) {
    eButtonNumIdxType index = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    if (bus->GetFirstOnOrRedLogicButton(&index, &value) != SYS_OK)
        return;
    eButtonState state = BUTTON_RELEASED;
    if (bus->GetBusBtnPushState(index, &state) != SYS_OK || state != BUTTON_PRESSED)
        return;
    const CtrlBusElement source = bus->GetSrcInfo();
    if (!IsAssignedCrosspoint(source))
        return;
    if (Frame* frame = GetFrame())
        frame->SetFreezeSource(source.GetXPTInput(), freeze, false);
}

// True means that no visible button of the current view shows the bus's source; it is also the
// answer when the check is disabled or shift cannot be read. With a shift start of 2, an offset of
// 10 and the source on remembered button 15, the answer is true with shift off and false with
// shift on, apart from the extra pair tested below.
bool GetToggleVisible(bool enabled, BusStateBaseVirtual* bus, ePanelType type, unsigned char instance) {
    BusTranslator* translator = GetBusTranslator();
    bool shifted = false;
    if (!enabled || translator == nullptr || !ShiftOn(bus, &shifted))
        return true;
    const CtrlBusElement source = bus->GetSrcInfo();
    bool answer = true;
    const eButtonNumIdxType last = bus->GetLastButtonSrc();
    // The remembered button settles the question before any scan, because the same source may sit
    // on several buttons.
    if (last != BUTTON_IDX_NONE && RowSource(translator, type, instance, last) == source) {
        answer = Hidden(bus, last);
    } else {
        const ViewHalf half = HalfOfView(bus, shifted);
        for (int index = half.first; index < half.end; ++index) {
            if (!(RowSource(translator, type, instance, index) == source))
                continue;
            if (Hidden(bus, index))
                break;
            answer = false;
        }
    }
    if (!answer)
        return false;
    if (!bus->CheckME1AndME1Shift())
        return true;
    const auto showsSource = [&](int index) {
        return RowSource(translator, type, instance, index) == source && !Hidden(bus, index);
    };
    // Both members of the pair are tried, but the one that shift hides cannot count, since
    // showsSource also asks for visibility.
    if (showsSource(BusStateBase::kShiftPairShifted))
        return false;
    return !showsSource(BusStateBase::kShiftPairUnshifted);
}

// The shift state and the range come from the fill bus, the visibility from the alpha bus. The
// first button in the current view that has both an input and a key fill, and matches on either of
// them, decides the answer; the remembered button is not consulted.
bool GetKeyToggleVisible(bool enabled, BusStateBaseVirtual* alphaBus, BusStateBaseVirtual* fillBus, ePanelType type,
                         unsigned char instance) {
    BusTranslator* translator = GetBusTranslator();
    bool shifted = false;
    if (!enabled || translator == nullptr || !ShiftOn(fillBus, &shifted))
        return true;
    const CtrlBusElement alpha = alphaBus->GetSrcInfo();
    const CtrlBusElement fill = fillBus->GetSrcInfo();
    const ViewHalf half = HalfOfView(fillBus, shifted);
    for (int index = half.first; index < half.end; ++index) {
        bool left = true;
        bool leftFill = true;
        DetermineSideToUse(translator, type, instance, index, &left);
        DetermineLinearKeyFillSideToUse(translator, type, instance, index, &leftFill);
        const CtrlBusElement input = InputSource(translator, index, left);
        const CtrlBusElement keyFill = FillSource(translator, index, leftFill);
        // A button missing one of the two assignments cannot stand for a key and is passed over,
        // even if the other one matches.
        if (!input.IsAssigned() || !keyFill.IsAssigned())
            continue;
        if (alpha == input || fill == keyFill)
            return Hidden(alphaBus, index);
    }
    return true;
}

// Like GetToggleVisible, but it also names the button and searches both views, using the left side
// throughout. With a shift start of 2, an offset of 10, shift off and the source on button 15
// alone, the first pass tries 0 to 11 without a hit, the second finds 15, and the answer is true.
// If the translator or the shift state is missing, *index is not written.
bool GetToggleVisible2(BusStateBaseVirtual* bus, ePanelType type, unsigned char instance, eButtonNumIdxType* index) {
    (void)type;
    (void)instance;
    BusTranslator* translator = GetBusTranslator();
    bool shifted = false;
    if (translator == nullptr || !ShiftOn(bus, &shifted))
        return true;
    const CtrlBusElement source = bus->GetSrcInfo();
    const eButtonNumIdxType last = bus->GetLastButtonSrc();
    // A remembered button that still matches is returned even if it is out of view; the answer
    // then tells the caller so.
    if (last != BUTTON_IDX_NONE && InputSource(translator, last, true) == source) {
        *index = last;
        return Hidden(bus, last);
    }
    const bool pairRow = bus->CheckME1AndME1Shift();
    for (int pass = 0; pass < 2; ++pass) {
        // The view in use is searched first, so a source present in both halves is reported on the
        // button the operator can see.
        const ViewHalf half = HalfOfView(bus, pass == 0 ? shifted : !shifted);
        std::vector<int> candidates;
        for (int button = half.first; button < half.end; ++button)
            candidates.push_back(button);
        // Added after the half's own buttons, so the pair is tried last within its pass.
        if (pairRow)
            candidates.push_back(half.shifted ? BusStateBase::kShiftPairShifted : BusStateBase::kShiftPairUnshifted);
        for (int button : candidates)
            if (InputSource(translator, button, true) == source) {
                *index = static_cast<eButtonNumIdxType>(button);
                return pass == 1;
            }
    }
    *index = BUTTON_IDX_NONE;
    return true;
}

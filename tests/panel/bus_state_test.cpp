/*
 * Checks how a row of panel buttons keeps its push states, lamp values, colours and shift view,
 * and how the free helpers relate a bus's source to those buttons. A row takes a hardware button,
 * maps it through the shift state to a logical button, and keeps a lamp value for that logical
 * button. What a button stands for is not held in the row but in the translator behind
 * GetBusTranslator(), which the tests share, so a test that needs a particular assignment makes it
 * first. Key buses add one step: a source that is a DVE output is looked through to the channel's
 * own source once a Frame exists.
 */
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "live/BusTranslator.h"
#include "panel/BusStateBase.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr auto kScheme1 = static_cast<eButtonColorScheme>(1);
// The answer for a logical button that the present shift view does not show. It is distinct from
// SYS_RANGE, which means the row has no such button.
constexpr int kHidden = -5993;
// The answer when the button being pressed is itself already held.
constexpr int kSecondPress = -5994;
// The answer when some other button of the row is held. A shift change attempted during a hold
// gets it too.
constexpr int kOtherHeld = -5995;

// The cast lets the tests pass indices no row accepts, such as 74 or 99.
eButtonNumIdxType B(int index) {
    return static_cast<eButtonNumIdxType>(index);
}

// A source row as the M/E rows, the half M/E and the aux section build it: 74 buttons from 0, shift start 1,
// offset 10 (unshifted half 1 to 10, shifted 11 to 20).
std::unique_ptr<BusStateBase> SourceRow(ePanelType type, unsigned char instance = 0, bool allOn = false) {
    return std::make_unique<BusStateBase>(74, 10, B(0), B(1), type, instance, kScheme1, allOn);
}

// Writes to the shared translator, and nothing here undoes it afterwards. A failed ASSERT_GE
// leaves only this helper, so the calling test runs on. Results above zero count as success.
void Assign(int button, int crosspoint) {
    CtrlBusElement source;
    source.InitToXPTInput("S" + std::to_string(crosspoint), static_cast<XPTInput>(crosspoint), MODULE_NONE);
    ASSERT_GE(GetBusTranslator()->SetInputInfo(button, source, false, true), 0);
}

void Unassign(int button) {
    CtrlBusElement none;
    none.InitToUnassigned();
    ASSERT_GE(GetBusTranslator()->SetInputInfo(button, none, false, true), 0);
}

// The maximum limits the index, not the number of buttons counted from the start: with start
// button 2 and 80 asked for, the valid indices are 2 to 73.
TEST(BusState, aRowHoldsAtMost74ButtonsFromItsStartButton) {
    BusStateBase row(80, 10, B(2), B(2), MIXER_PANEL, 0, kScheme1, false);
    EXPECT_EQ(row.GetMaxBusButtons(), 74);
    EXPECT_EQ(row.InRangeBusButtonNumberIdx(B(73)), SYS_OK);
    EXPECT_EQ(row.InRangeBusButtonNumberIdx(B(74)), SYS_RANGE);
    EXPECT_EQ(row.InRangeBusButtonNumberIdx(B(1)), SYS_RANGE);
    eLEDValue value = LED_ON;
    EXPECT_EQ(row.GetBtnLogicValue(B(1), &value), SYS_RANGE);
    EXPECT_EQ(row.SetBtnLogicValue(B(74), LED_ON), SYS_RANGE);

    // The capture has to exist before the row, because the message comes from the constructor.
    MessageCapture capture;
    BusStateBase odd(20, 10, B(3), B(1), MIXER_PANEL, 0, kScheme1, false);
    EXPECT_TRUE(capture.Contains("StartButton cannot be greater than SHIFTButton!"));
    EXPECT_EQ(odd.GetMaxBusButtons(), 20) << "construction goes on";
}

// The hardware-to-logical filters with the source rows' shift regions.
TEST(BusState, shiftFiltersTranslateOnlyTheHalvesTheShiftButtonSwaps) {
    // With shift on, only hardware 1 to 10 move, by the offset: 3 becomes 3 + 10 = 13. Hardware 11
    // stays 11, so hardware 1 and 11 then both name logical 11. Button 0 and those from 21 up pass
    // unchanged.
    const struct {
        eLEDValue shift;
        int hw;
        int logical;
    } toLogical[] = {
        {LED_OFF, 3, 3},  {LED_OFF, 11, 11}, {LED_ON, 3, 13},  {LED_ON, 1, 11},  {LED_ON, 10, 20},
        {LED_ON, 11, 11}, {LED_ON, 0, 0},    {LED_ON, 61, 61}, {LED_ON, 71, 71}, {LED_ON, 21, 21},
    };
    for (const auto& c : toLogical) {
        // A new row for each case keeps the shift state of one case out of the next.
        auto row = SourceRow(HALF_MIXER_PANEL);
        ASSERT_EQ(row->SetShiftBtnValue(c.shift), SYS_OK);
        eButtonNumIdxType logical = BUTTON_IDX_NONE;
        EXPECT_EQ(row->FilterHwtoLogicalBtn(B(c.hw), &logical), SYS_OK);
        EXPECT_EQ(logical, c.logical) << "shift " << c.shift << " hw " << c.hw;
    }

    // The way back subtracts the offset: logical 20 with shift on is 20 - 10 = hardware 10. A
    // logical button in the half not shown has no hardware button at that moment.
    const struct {
        eLEDValue shift;
        int logical;
        int status;
        int hw;
    } toHardware[] = {
        {LED_OFF, 13, kHidden, 0}, {LED_ON, 13, SYS_OK, 3}, {LED_OFF, 3, SYS_OK, 3},  {LED_ON, 3, kHidden, 0},
        {LED_ON, 20, SYS_OK, 10},  {LED_OFF, 0, SYS_OK, 0}, {LED_ON, 71, SYS_OK, 71}, {LED_OFF, 74, SYS_RANGE, 0},
    };
    for (const auto& c : toHardware) {
        auto row = SourceRow(HALF_MIXER_PANEL);
        ASSERT_EQ(row->SetShiftBtnValue(c.shift), SYS_OK);
        // The preset of 99 proves that the output is written even on failure: a hidden or
        // out-of-range button leaves 0 there. As 0 is also a real button, callers must go by the
        // status.
        eButtonNumIdxType hw = B(99);
        EXPECT_EQ(row->FilterLogicalToHwBtn(B(c.logical), &hw), c.status) << "shift " << c.shift << " " << c.logical;
        EXPECT_EQ(hw, c.hw) << "shift " << c.shift << " logical " << c.logical;
    }
}

TEST(BusState, theShiftViewHidesTheOtherHalfAndOnTheHalfMEAlsoOneOf61And71) {
    // On the full M/E row 61 and 71 stay visible whatever the shift. On the half M/E, shift off
    // hides 71 and shift on hides 61; the aux row hides 71 with shift off as well.
    const struct {
        ePanelType type;
        eLEDValue shift;
        int button;
        int status;
    } cases[] = {
        {MIXER_PANEL, LED_OFF, 13, kHidden},      {MIXER_PANEL, LED_OFF, 3, SYS_OK},
        {MIXER_PANEL, LED_ON, 3, kHidden},        {MIXER_PANEL, LED_ON, 13, SYS_OK},
        {MIXER_PANEL, LED_OFF, 71, SYS_OK},       {MIXER_PANEL, LED_ON, 61, SYS_OK},
        {HALF_MIXER_PANEL, LED_OFF, 71, kHidden}, {HALF_MIXER_PANEL, LED_OFF, 61, SYS_OK},
        {HALF_MIXER_PANEL, LED_ON, 61, kHidden},  {HALF_MIXER_PANEL, LED_ON, 71, SYS_OK},
        {AUX_PANEL, LED_OFF, 71, kHidden},        {HALF_MIXER_PANEL, LED_ON, 0, SYS_OK},
        {HALF_MIXER_PANEL, LED_OFF, 21, SYS_OK},  {HALF_MIXER_PANEL, LED_OFF, 74, SYS_RANGE},
    };
    for (const auto& c : cases) {
        auto row = SourceRow(c.type);
        ASSERT_EQ(row->SetShiftBtnValue(c.shift), SYS_OK);
        EXPECT_EQ(row->BusButtonIsCurrentlyVisible(B(c.button)), c.status)
            << c.type << " shift " << c.shift << " button " << c.button;
    }
}

// If the shift could change during a hold, the release would map differently from the press:
// hardware 5 pressed as logical 5 would come back as logical 15.
TEST(BusState, theShiftButtonStaysWhileAnyButtonOfTheRowIsHeld) {
    auto row = SourceRow(MIXER_PANEL);
    ASSERT_EQ(row->SetBusBtnPushState(B(5), BUTTON_PRESSED), SYS_OK);
    EXPECT_EQ(row->SetShiftBtnValue(LED_ON), kOtherHeld);
    // Starts at a value the row does not hold, so reading LED_OFF shows that the getter wrote it
    // and that the refused change left the shift alone.
    eLEDValue shift = LED_DARK;
    ASSERT_EQ(row->GetShiftBtnValue(&shift), SYS_OK);
    EXPECT_EQ(shift, LED_OFF);
    // Button 5 is still held here, so the range check comes before the check for held buttons.
    EXPECT_EQ(row->SetShiftBtnValue(static_cast<eLEDValue>(7)), SYS_RANGE);
    // Drops the hold without a release for button 5, after which the shift is free to change.
    row->ClearAllButtonPushStates();
    EXPECT_EQ(row->SetShiftBtnValue(LED_ON), SYS_OK);
    ASSERT_EQ(row->GetShiftBtnValue(&shift), SYS_OK);
    EXPECT_EQ(shift, LED_ON);
}

TEST(BusState, aPushIsValidOnlyWhileNoOtherPushIsHeld) {
    auto row = SourceRow(MIXER_PANEL);
    // The check records nothing; SetBusBtnPushState does. The check therefore has to come first:
    // once the press is stored, the same button would be answered as a second press.
    EXPECT_EQ(row->CheckIfPushIsValid(B(4)), SYS_OK);
    ASSERT_EQ(row->SetBusBtnPushState(B(4), BUTTON_PRESSED), SYS_OK);
    EXPECT_EQ(row->CheckIfPushIsValid(B(6)), kOtherHeld);
    MessageCapture capture;
    EXPECT_EQ(row->CheckIfPushIsValid(B(4)), kSecondPress);
    EXPECT_TRUE(capture.Contains("Got two Button Presses for the same button. number 4"));
    // Button 4 is still held, yet the answer is SYS_RANGE: the index is checked before the push
    // states.
    EXPECT_EQ(row->CheckIfPushIsValid(B(74)), SYS_RANGE);
    EXPECT_EQ(row->GetButtonPushStateCount(BUTTON_PRESSED), 1);
    EXPECT_EQ(row->GetButtonPushStateCount(static_cast<eButtonState>(2)), 0);
}

// A pushed state outside 0 and 1 is stored and reported with -9994; it is neither held nor released, so a row
// held only by such a state takes the next press. A logic value outside 0 to 6 is refused and not stored.
TEST(BusState, aPushedStateOutOfRangeIsStoredAndReportedWhileABadLogicValueIsRefused) {
    auto row = SourceRow(MIXER_PANEL);
    ASSERT_EQ(row->SetBusBtnPushState(B(3), BUTTON_PRESSED), SYS_OK);
    EXPECT_EQ(row->CheckIfPushIsValid(B(5)), kOtherHeld);
    // Storing 2 over the pressed state ends the hold despite the error status, which is why button
    // 5 is accepted below.
    EXPECT_EQ(row->SetBusBtnPushState(B(3), static_cast<eButtonState>(2)), SYS_RANGE);
    eButtonState state = BUTTON_RELEASED;
    ASSERT_EQ(row->GetBusBtnPushState(B(3), &state), SYS_OK);
    EXPECT_EQ(static_cast<int>(state), 2);
    EXPECT_EQ(row->GetButtonPushStateCount(BUTTON_PRESSED), 0);
    EXPECT_EQ(row->CheckIfPushIsValid(B(5)), SYS_OK);

    // A single button outside a row keeps the same two rules, so they do not depend on the row's
    // own checks.
    BasicButton button(2, LED_OFF, kScheme1);
    EXPECT_EQ(button.SetBtnPushedState(static_cast<eButtonState>(-1)), SYS_RANGE);
    EXPECT_EQ(static_cast<int>(button.GetBtnPushedState()), -1);
    EXPECT_EQ(button.SetBtnLogicValue(static_cast<eLEDValue>(7)), SYS_RANGE);
    EXPECT_EQ(button.GetBtnLogicValue(), LED_OFF);
}

TEST(BusState, aLogicValueAlreadySetAnswers1AndValue6HasNoColour) {
    auto row = SourceRow(MIXER_PANEL);
    EXPECT_EQ(row->SetBtnLogicValue(B(7), LED_ON), SYS_OK);
    // 1 means "nothing changed" and is no error, so a caller that takes every result other than
    // SYS_OK for a failure would misread it.
    EXPECT_EQ(row->SetBtnLogicValue(B(7), LED_ON), 1);
    EXPECT_EQ(row->SetBtnLogicValue(B(7), static_cast<eLEDValue>(7)), SYS_RANGE);
    // The value is accepted and stored, but there is no colour to read or set for it, so both
    // colour calls below answer SYS_RANGE.
    EXPECT_EQ(row->SetBtnLogicValue(B(7), LED_NO_COLOR), SYS_OK);
    sRGBColor color{};
    EXPECT_EQ(row->GetBtnCurrentColor(B(7), &color), SYS_RANGE);
    EXPECT_EQ(row->SetBtnColorForValue(B(7), LED_NO_COLOR, {1, 2, 3}), SYS_RANGE);
}

TEST(BusState, lampColoursComeFromTheButtonsSchemeInTheSystemVariables) {
    SystemVars* vars = GetSystemVars();
    ASSERT_NE(vars, nullptr);
    // Both schemes get their colour before the row is built, so the result does not depend on when
    // a button reads the system variables.
    ASSERT_EQ(vars->SetSysLEDColorValue(kScheme1, LED_ON, 0, 195, 0), SYS_OK);
    ASSERT_EQ(vars->SetSysLEDColorValue(static_cast<eButtonColorScheme>(2), LED_ON, 176, 51, 0), SYS_OK);
    auto row = SourceRow(MIXER_PANEL);
    row->SetBtnLogicValue(B(2), LED_ON);
    sRGBColor color{};
    ASSERT_EQ(row->GetBtnCurrentColor(B(2), &color), SYS_OK);
    EXPECT_EQ((std::array<int, 3>{color.red, color.green, color.blue}), (std::array<int, 3>{0, 195, 0}));
    // The lamp value stays LED_ON; changing the scheme alone is enough to change the colour from
    // 0, 195, 0 to 176, 51, 0.
    ASSERT_EQ(row->SetBtnColorScheme(B(2), static_cast<eButtonColorScheme>(2)), SYS_OK);
    ASSERT_EQ(row->GetBtnCurrentColor(B(2), &color), SYS_OK);
    EXPECT_EQ((std::array<int, 3>{color.red, color.green, color.blue}), (std::array<int, 3>{176, 51, 0}));
    // A colour set by hand lasts until the row reloads its schemes.
    ASSERT_EQ(row->SetBtnColorForValue(B(2), LED_ON, {9, 9, 9}), SYS_OK);
    // Nothing goes blank here: the red part returns from 9 to 176, the value of scheme 2, so the
    // button's scheme survives the call.
    row->ClearAllButtonColor();
    ASSERT_EQ(row->GetBtnCurrentColor(B(2), &color), SYS_OK);
    EXPECT_EQ(color.red, 176);
}

// Without a last pressed button the strength of the lamp value decides, not the position: red on 9
// beats amber on 4.
TEST(BusState, theFirstLitButtonIsTheLastPressedOneIfLitElseTheStrongestFound) {
    auto row = SourceRow(MIXER_PANEL);
    row->SetBtnLogicValue(B(4), LED_AMBER);
    row->SetBtnLogicValue(B(9), LED_RED);
    eButtonNumIdxType index = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    EXPECT_EQ(row->GetFirstOnOrRedLogicButton(&index, &value), SYS_OK);
    EXPECT_EQ(index, 9);
    EXPECT_EQ(value, LED_RED);

    // Once button 4 is the last pressed one, its amber wins although the red on 9 is still lit.
    row->SetLastButtonSrc(B(4));
    EXPECT_EQ(row->GetFirstOnOrRedLogicButton(&index, &value), SYS_OK);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(value, LED_AMBER);

    // With no lamp lit both outputs are still overwritten, with 0 and LED_DIM_RED. Only
    // SYS_NOT_FOUND tells this from a hit on button 0.
    auto dark = SourceRow(MIXER_PANEL);
    EXPECT_EQ(dark->GetFirstOnOrRedLogicButton(&index, &value), SYS_NOT_FOUND);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(value, LED_DIM_RED);
}

// A row never offers its own M/E's output nor that of the M/E after it in the M/E order.
TEST(BusState, offStateDarkensUnassignedButtonsAndTheMEOutputsARowMayNotOffer) {
    // Buttons 2 and 3 carry the two M/E outputs, 4 a plain input and 5 nothing, one for each
    // reason to darken or not.
    Assign(2, 29);
    Assign(3, 53);
    Assign(4, 19);
    Unassign(5);
    // Crosspoint 53 is the output of instance 0 and 29 that of instance 1. In order 0 instance 1
    // follows instance 0, so row 0 loses both and row 1 only its own 29. Order 1 turns this round:
    // row 1 loses both, row 0 only 53. The half M/E row keeps both, and allOn lifts the darkening
    // even for the unassigned button.
    const struct {
        ePanelType type;
        unsigned char instance;
        int order;
        bool allOn;
        eLEDValue on29, on53, on19, unassigned;
    } cases[] = {
        {MIXER_PANEL, 0, 0, false, LED_DARK, LED_DARK, LED_OFF, LED_DARK},
        {MIXER_PANEL, 1, 1, false, LED_DARK, LED_DARK, LED_OFF, LED_DARK},
        {MIXER_PANEL, 1, 0, false, LED_DARK, LED_OFF, LED_OFF, LED_DARK},
        {MIXER_PANEL, 0, 1, false, LED_OFF, LED_DARK, LED_OFF, LED_DARK},
        {HALF_MIXER_PANEL, 0, 0, false, LED_OFF, LED_OFF, LED_OFF, LED_DARK},
        {MIXER_PANEL, 0, 0, true, LED_OFF, LED_OFF, LED_OFF, LED_OFF},
    };
    for (const auto& c : cases) {
        auto row = SourceRow(c.type, c.instance, c.allOn);
        row->SetMEOrderType(static_cast<eMEOrderType>(c.order));
        const std::string name =
            std::to_string(c.type) + "/" + std::to_string(c.instance) + " order " + std::to_string(c.order);
        const std::pair<int, eLEDValue> expected[] = {{2, c.on29}, {3, c.on53}, {4, c.on19}, {5, c.unassigned}};
        for (const auto& [button, value] : expected) {
            // Lighting the lamp first makes sure that the value read afterwards comes from
            // SetButtonToOffState.
            row->SetBtnLogicValue(B(button), LED_ON);
            EXPECT_EQ(row->SetButtonToOffState(B(button), true), SYS_OK) << name;
            eLEDValue shown = LED_ON;
            row->GetBtnLogicValue(B(button), &shown);
            EXPECT_EQ(shown, value) << name << " button " << button;
        }
    }
}

// Crosspoints 4 and 0 are channels 0 and 1 of DVE 0, and 20 and 30 those of DVE 1. The numbers
// follow no formula, so they are listed.
TEST(BusState, aBusOnADVEOutputNamesThatChannel) {
    auto row = SourceRow(MIXER_PANEL);
    const struct {
        int input;
        bool found;
        int dve;
        int channel;
    } cases[] = {{4, true, 0, 0}, {0, true, 0, 1}, {20, true, 1, 0}, {30, true, 1, 1}, {14, false, 9, 9}};
    for (const auto& c : cases) {
        CtrlBusElement source;
        source.InitToXPTInput("D", static_cast<XPTInput>(c.input), MODULE_NONE);
        row->SetSrcInfo(source);
        // The 9s show that both outputs stay untouched when the source is no DVE output, as with
        // crosspoint 14.
        unsigned char dve = 9;
        unsigned char channel = 9;
        EXPECT_EQ(row->GetDVESrcIfAny(&dve, &channel), c.found) << c.input;
        EXPECT_EQ(dve, c.dve) << c.input;
        EXPECT_EQ(channel, c.channel) << c.input;
    }
    // A source set to black comes from no DVE channel either, so the answer is false.
    CtrlBusElement matte;
    matte.InitToBlack();
    row->SetSrcInfo(matte);
    unsigned char dve = 9;
    unsigned char channel = 9;
    EXPECT_FALSE(row->GetDVESrcIfAny(&dve, &channel));
}

TEST(KeyBusState, aKeyBusOnADVEOutputShowsTheChannelsSourceUnderItsOwnLabel) {
    KeyBusStateBase bus(BANK_ME1, 0, 1, 74, 10, B(0), B(1), MIXER_PANEL, 0, kScheme1, false);
    CtrlBusElement dveOutput;
    dveOutput.InitToXPTInput("9-2", static_cast<XPTInput>(0), MODULE_NONE);
    bus.SetSrcInfo(dveOutput);
    EXPECT_EQ(bus.GetSrcInfo().GetXPTInput(), 0) << "no frame settings: nothing to look through";

    // Never used by name, but it must live to the end of the test: the frame settings fetched
    // below come with it.
    auto frame = std::make_unique<Frame>();
    // DVE 0 channel 1 is the channel whose output is crosspoint 0, the source the bus was given
    // above.
    SrcSettings* channelSource = GetDVESrcSettingPointer(0, 1, 0, GetFrameSettings());
    ASSERT_NE(channelSource, nullptr);
    channelSource->SetSrcType(SRC_TYPE_XPT);
    channelSource->SetXPTInput(static_cast<XPTInput>(27));
    // The crosspoint comes from the channel's source while the label stays that of the DVE output.
    // The stored source is not altered, as the raw getter still gives 0.
    const CtrlBusElement seen = bus.GetSrcInfo();
    EXPECT_EQ(seen.GetXPTInput(), 27);
    EXPECT_STREQ(seen.GetLabel(), "9-2");
    EXPECT_EQ(bus.GetRawSrcInfo().GetXPTInput(), 0);
    // The two match helpers differ in which source they compare: this one uses the source seen
    // through the DVE and finds 27, the raw one below meets the stored 0 and fails.
    EXPECT_TRUE(MatchWithCurrentBusData(&bus, SRC_TYPE_XPT, static_cast<XPTInput>(27), seen.GetMatteY(),
                                        seen.GetMatteCb(), seen.GetMatteCr(), seen.GetTestPattern(), seen.GetMatteSrc(),
                                        seen.GetSrcBucket()));
    EXPECT_FALSE(MatchWithCurrentRawBusData(&bus, SRC_TYPE_XPT, static_cast<XPTInput>(27), seen.GetMatteY(),
                                            seen.GetMatteCb(), seen.GetMatteCr(), seen.GetTestPattern(),
                                            seen.GetMatteSrc(), seen.GetSrcBucket()));
}

TEST(BusStateHelpers, copiedSourcesAndMatteEventsReachTheBusSource) {
    auto row = SourceRow(MIXER_PANEL);
    row->SetBusInType(BUS_INPUT_ASSIGNED);
    EXPECT_EQ(CopyAllDataToBusStateBase(row.get(), SRC_TYPE_MATTE, static_cast<XPTInput>(19), 100, 200, 300,
                                        static_cast<eTestPattern>(0), static_cast<MatteColorSrc>(-1), 0),
              SYS_OK);
    // Event 53 replaces the first matte component, 100 by 111, and event 55 the third, 300 by 333.
    // Event 56 changes nothing that is compared, so 999 appears nowhere and the 200 stays.
    UpdateBusSourceMatte(53, row.get(), 111);
    UpdateBusSourceMatte(55, row.get(), 333);
    UpdateBusSourceMatte(56, row.get(), 999);
    EXPECT_TRUE(MatchWithCurrentBusData(row.get(), SRC_TYPE_MATTE, static_cast<XPTInput>(19), 111, 200, 333,
                                        static_cast<eTestPattern>(0), static_cast<MatteColorSrc>(-1), 0));
}

TEST(BusStateHelpers, theLastButtonMatchesWhileTheBusStillShowsItsSource) {
    Assign(8, 43);
    auto row = SourceRow(MIXER_PANEL);
    CtrlBusElement source;
    source.InitToXPTInput("S43", static_cast<XPTInput>(43), MODULE_NONE);
    row->SetSrcInfo(source);
    // The 99 shows that a failed match resets the index to BUTTON_IDX_NONE; at this point the row
    // has no last pressed button.
    eButtonNumIdxType index = B(99);
    EXPECT_FALSE(DoesRegularSrcMatchLastButton(GetBusTranslator(), row.get(), &index, true));
    EXPECT_EQ(index, BUTTON_IDX_NONE);
    row->SetLastButtonSrc(B(8));
    EXPECT_TRUE(DoesRegularSrcMatchLastButton(GetBusTranslator(), row.get(), &index, true));
    EXPECT_FALSE(NeedToUpdateLastButton(GetBusTranslator(), B(8), row.get(), true));
    // The bus keeps crosspoint 43 while button 8 now stands for 47, so the remembered button no
    // longer describes the bus.
    Assign(8, 47);
    EXPECT_FALSE(DoesRegularSrcMatchLastButton(GetBusTranslator(), row.get(), &index, true));
    EXPECT_TRUE(NeedToUpdateLastButton(GetBusTranslator(), B(8), row.get(), true));
    // Without a button there is nothing to update, although the bus and its last button disagree
    // here.
    EXPECT_FALSE(NeedToUpdateLastButton(GetBusTranslator(), BUTTON_IDX_NONE, row.get(), true));
}

// Whether the bus's source sits on a button the current shift view hides.
TEST(BusStateHelpers, theToggleQuestionsAskWhereTheBusSourceSitsInTheShiftView) {
    // Clears every button first, since an assignment left by another test could show crosspoint 59
    // on a visible button and change the answers.
    for (int button = 0; button < 74; ++button)
        Unassign(button);
    Assign(13, 59);
    auto row = SourceRow(MIXER_PANEL);
    CtrlBusElement source;
    source.InitToXPTInput("S59", static_cast<XPTInput>(59), MODULE_NONE);
    row->SetSrcInfo(source);
    eButtonNumIdxType index = BUTTON_IDX_NONE;

    EXPECT_TRUE(GetToggleVisible(true, row.get(), MIXER_PANEL, 0)) << "button 13 is hidden with shift off";
    EXPECT_TRUE(GetToggleVisible2(row.get(), MIXER_PANEL, 0, &index)) << "found in the other half";
    EXPECT_EQ(index, 13);
    // The answer is true here whatever the row shows, so callers get no information about the
    // source when the question is not enabled.
    EXPECT_TRUE(GetToggleVisible(false, row.get(), MIXER_PANEL, 0)) << "not enabled";

    // Button 13 comes into view. GetToggleVisible2 now answers false but still gives 13: the index
    // tells where the source sits, the result whether it is out of view.
    ASSERT_EQ(row->SetShiftBtnValue(LED_ON), SYS_OK);
    EXPECT_FALSE(GetToggleVisible(true, row.get(), MIXER_PANEL, 0));
    EXPECT_FALSE(GetToggleVisible2(row.get(), MIXER_PANEL, 0, &index));
    EXPECT_EQ(index, 13);

    // On the half M/E, button 61 of the unshifted view shows the source too.
    Assign(61, 59);
    // With shift off, 13 is hidden but 61 is in view, and one visible button with the source is
    // enough for false.
    auto half = SourceRow(HALF_MIXER_PANEL);
    half->SetSrcInfo(source);
    EXPECT_FALSE(GetToggleVisible(true, half.get(), HALF_MIXER_PANEL, 0));

    // No button carries crosspoint 3. The answer is true as for a hidden button, so the index has
    // to be checked to tell "nowhere" from "in the other half".
    source.InitToXPTInput("S3", static_cast<XPTInput>(3), MODULE_NONE);
    row->SetSrcInfo(source);
    EXPECT_TRUE(GetToggleVisible2(row.get(), MIXER_PANEL, 0, &index));
    EXPECT_EQ(index, BUTTON_IDX_NONE);
}

} // namespace

/*
 * Runs the frame state's error handlers and compares the exact sequence of post and remove calls
 * that reach a recording error list. Card errors are evaluated from a card record filled in just
 * before the call, hardware errors from a reported device value, and the time code error from
 * clock values whose flags carry over from one call to the next. Each recorded call reads as verb,
 * error number and slot text, so a changed order fails a test as surely as a changed number. The
 * hardware cases also compare the notifications sent besides the error list.
 */
#include "FrameStateRig.h"

#include <gtest/gtest.h>

namespace {

struct ErrorsRig {
    FrameStateRig state;
    RecordingErrorList errors;
    ErrorsRig() { state.setErrorList(&errors); }
    // Reports card `index` of a kind with its three states and evaluates it in `slot`.
    std::vector<std::string> report(ModuleType type, int index, int slot, int card, int rear, int code) {
        // The result is written through unchecked, so report() may only be called with an index
        // that exists for its kind.
        CardStateInfo* record = state.cardStateRecord(type, index);
        *record = CardStateInfo{card, rear, code};
        // Only the calls are dropped here. Card records from earlier reports stay in the state and
        // can influence the next evaluation.
        errors.calls.clear();
        state.handleFrameCardErrors(type, index, slot);
        return errors.calls;
    }
};

using Calls = std::vector<std::string>;

// Card, rear and software states each add their own calls. In "present without rear", card state 2
// removes 900, 903 and 906, code 2 removes 902, and rear state 0 posts 904. With card state 1 the
// same rear state 0 posts nothing.
TEST(FrameErrorReporting, slotCardStatesDecideWhatIsClearedAndPosted) {
    const struct {
        const char* name;
        int card;
        int rear;
        int code;
        Calls calls;
    } cases[] = {
        {"error", 3, 1, 0, {"remove 903 3||", "remove 905 3||", "remove 904 3||", "remove 902 3||", "post 900 3||"}},
        {"present",
         2,
         1,
         0,
         {"remove 900 3||", "remove 903 3||", "remove 906 3||", "remove 905 3||", "remove 904 3||", "remove 902 3||"}},
        {"present without rear",
         2,
         0,
         2,
         {"remove 900 3||", "remove 903 3||", "remove 906 3||", "remove 902 3||", "post 904 3||"}},
        {"initializing without rear", 1, 0, 1, {"remove 900 3||", "post 903 3||", "post 902 3||"}},
        {"disabled, wrong rear", 4, 3, 5, {"remove 900 3||", "post 903 3||", "post 905 3||"}},
        {"missing",
         0,
         2,
         0,
         {"remove 900 3||", "remove 903 3||", "remove 906 3||", "remove 905 3||", "remove 904 3||"}},
        {"unknown state", 7, 9, 9, {}},
    };
    for (const auto& c : cases) {
        ErrorsRig rig;
        EXPECT_EQ(rig.report(MODULE_UNIVERSAL_INPUT, 0, 3, c.card, c.rear, c.code), c.calls) << c.name;
    }
}

// Slot 11 can be reported by an output, NAC or multiviewer card. A missing card must not remove
// errors there while another kind's record shows a card, or it would wipe the errors of the card
// really fitted.
TEST(FrameErrorReporting, aMissingCardLeavesTheErrorsOfItsSlotsOtherCard) {
    ErrorsRig rig;
    rig.state.cardStateRecord(MODULE_MULTIVIEWER, 0)->iCardState = 2;
    EXPECT_EQ(rig.report(MODULE_UNIVERSAL_OUTPUT, 0, 11, 0, 0, 0), Calls{});
    EXPECT_EQ(rig.report(MODULE_NAC, 1, 12, 0, 0, 1), (Calls{"remove 900 12||", "remove 903 12||", "remove 906 12||",
                                                             "remove 905 12||", "remove 904 12||", "post 902 12||"}))
        << "slot 12 holds no multiviewer";
    // The output record was left at state 0 above, so this NAC record is what now marks slot 11 as
    // occupied.
    rig.state.cardStateRecord(MODULE_NAC, 0)->iCardState = 1;
    // Only the removals are held back: the multiviewer's rear state 2 is still posted as 905.
    EXPECT_EQ(rig.report(MODULE_MULTIVIEWER, 0, 11, 0, 2, 0), Calls{"post 905 11||"});
}

TEST(FrameErrorReporting, theMECardsErrorsCarryNoSlot) {
    ErrorsRig rig;
    EXPECT_EQ(rig.report(MODULE_ME, 0, 8, 2, 0, 0),
              (Calls{"remove 301 ||", "remove 304 ||", "remove 303 ||", "post 305 ||"}));
    EXPECT_EQ(rig.report(MODULE_ME, 0, 8, 2, 1, 0),
              (Calls{"remove 301 ||", "remove 304 ||", "remove 306 ||", "remove 305 ||", "remove 303 ||"}));
    // A missing card posts nothing here although its rear state is 3, and every error posted by
    // the earlier step is removed.
    EXPECT_EQ(rig.report(MODULE_ME, 0, 8, 0, 3, 2),
              (Calls{"remove 301 ||", "remove 304 ||", "remove 306 ||", "remove 305 ||", "remove 303 ||"}));
    EXPECT_EQ(rig.report(MODULE_DVE, 0, 9, 3, 3, 1), Calls{}) << "DVE cards are reported elsewhere";
}

// Slots run from 1 to 14, so 0, 15 and -3 all end up with the same empty slot text.
TEST(FrameErrorReporting, aSlotOutsideTheFrameClearsNoCardErrors) {
    ErrorsRig rig;
    // Rear and software errors posted with the empty slot text are cleared with it; card errors are not.
    EXPECT_EQ(rig.report(MODULE_NATIVE_INPUT, 0, 0, 3, 1, 0),
              (Calls{"remove 905 ||", "remove 904 ||", "remove 902 ||", "post 900 ||"}));
    EXPECT_EQ(rig.report(MODULE_NATIVE_INPUT, 0, 15, 2, 1, 0),
              (Calls{"remove 905 ||", "remove 904 ||", "remove 902 ||"}));
    EXPECT_EQ(rig.report(MODULE_NATIVE_INPUT, 0, -3, 0, 1, 0), (Calls{"remove 905 ||", "remove 904 ||"}));
    EXPECT_EQ(rig.report(MODULE_NATIVE_INPUT, 0, 0, 2, 0, 1), (Calls{"post 904 ||", "post 902 ||"}));
    EXPECT_EQ(rig.report(MODULE_NATIVE_INPUT, 0, 0, 2, 1, 0),
              (Calls{"remove 905 ||", "remove 904 ||", "remove 902 ||"}))
        << "the rear and software errors of slot \"\" go again";
    rig.errors.calls.clear();
    // These calls bypass report(), which would write through the record pointer before the handler
    // could refuse the index.
    rig.state.handleFrameCardErrors(MODULE_NATIVE_INPUT, 7, 3);
    rig.state.handleFrameCardErrors(MODULE_UNIVERSAL_OUTPUT, -1, 11);
    EXPECT_EQ(rig.errors.calls, Calls{}) << "a card index outside its kind names no record";
}

// For the system card, state 2 removes both 200 and 203, state 1 swaps 200 for 203, and state 5
// does the reverse. Text that is no number counts as 0, so "x" posts 204 like "0".
TEST(FrameErrorReporting, hardwareStatesOfTheFrame) {
    const struct {
        const char* device;
        const char* value;
        Calls calls;
        std::vector<std::string> told;
    } cases[] = {
        {"FRM_FanTrayStatus", "0", {"post 101 ||"}, {}},
        {"FRM_FanTrayStatus", "1", {"remove 101 ||"}, {}},
        {"FRM_SysCardStatus", "2", {"remove 200 ||", "remove 203 ||"}, {}},
        {"FRM_SysCardStatus", "1", {"post 203 ||", "remove 200 ||"}, {}},
        {"FRM_SysCardStatus", "5", {"post 200 ||", "remove 203 ||"}, {}},
        {"FRM_SysCodeState", "0", {"remove 202 ||"}, {}},
        {"FRM_SysCodeState", "1", {"post 202 ||"}, {}},
        {"FRM_SysCodeState", "3", {}, {}},
        {"FRM_SysCardCFStatus", "0", {"post 204 ||"}, {"stillsCF off"}},
        {"FRM_SysCardCFStatus", "x", {"post 204 ||"}, {"stillsCF off"}},
        {"FRM_SysCardCFStatus", "1", {"remove 204 ||"}, {"stillsCF on"}},
        {"FRM_SysCardDDRStatus", "0", {"post 205 ||"}, {"button 7 off"}},
        {"FRM_SysCardDDRStatus", "1", {"remove 205 ||"}, {"button 7 on"}},
        {"FRM_Other", "0", {}, {}},
    };
    for (const auto& c : cases) {
        ErrorsRig rig;
        rig.state.handleFrameHwErrors(c.device, "FRM_HwStateProperty", c.value);
        EXPECT_EQ(rig.errors.calls, c.calls) << c.device << " " << c.value;
        EXPECT_EQ(rig.state.told, c.told) << c.device << " " << c.value;
    }
    ErrorsRig rig;
    // The device is a known one and its value would post 101, so the property name alone stops it.
    rig.state.handleFrameHwErrors("FRM_FanTrayStatus", "FRM_Other", "0");
    EXPECT_TRUE(rig.errors.calls.empty());
}

// The memory state and the button must be updated before or apart from any check for an error
// list.
TEST(FrameErrorReporting, theDDRButtonFollowsTheMemoryAlsoWithoutAnErrorList) {
    FrameStateRig state;
    state.handleFrameHwErrors("FRM_SysCardDDRStatus", "FRM_HwStateProperty", "0");
    EXPECT_FALSE(state.getDDRMemoryState());
    EXPECT_EQ(state.told, std::vector<std::string>{"button 7 off"});
}

// The steps build on each other in one rig. Error 601 needs LTC mode, LTC as source and no signal
// together, so it is first posted at the third step, when the source becomes 1.
TEST(FrameErrorReporting, timeCodeInputIsInvalidWhileLTCIsChosenWithoutASignal) {
    ErrorsRig rig;
    const struct {
        const char* property;
        const char* value;
        Calls calls;
    } steps[] = {
        {"MVRT_LTCClockSignal", "0", {}}, // clock mode not LTC: nothing
        {"MVR_ClockMode", "1", {"remove 601 ||"}},
        {"MVRT_ClockSource", "1", {"post 601 ||"}},
        {"MVRT_LTCClockSignal", "1", {"remove 601 ||"}},
        {"MVRT_LTCClockSignal", "0", {"post 601 ||"}},
        {"MVRT_ClockSource", "0", {"remove 601 ||"}},
        {"MVRT_Hours", "1", {}},
    };
    for (const auto& step : steps) {
        rig.errors.calls.clear();
        rig.state.handleLTCErrors(step.property, step.value);
        EXPECT_EQ(rig.errors.calls, step.calls) << step.property << " " << step.value;
    }
}

TEST(FrameErrorReporting, theMultiviewerPassesItsClockValuesToTheTimeCodeCheck) {
    ErrorsRig rig;
    rig.state.UpdateMVRInfo("1", "MVR_ClockMode", "1");
    rig.state.UpdateMVRInfo("1", "MVRT_ClockSource", "1");
    EXPECT_EQ(rig.errors.calls, (Calls{"remove 601 ||", "post 601 ||"}));
    // Clock values that arrive before an error list is set are not remembered, so the list has to
    // be connected first.
    FrameStateRig alone;
    alone.handleLTCErrors("MVR_ClockMode", "1");
    EXPECT_FALSE(alone.m_bLTCClockMode) << "without an error list the flags stay";
}

} // namespace

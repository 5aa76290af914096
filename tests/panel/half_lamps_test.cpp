/*
 * Drives a half mixer panel with numbered text events and with button and fader calls, then checks
 * the lamps, displays, messages and settings that result. Input goes in through Event,
 * SectionEvent or calls on mgr and Row(); results come back from the recorder's log of lamp calls,
 * the documents sent and the getters. Many tests walk a table on one fixture, so a row starts from
 * the state the row before it left, and the order of rows matters. The log is emptied after the
 * setup wherever lamps or documents are counted, or those of the setup would count too.
 */
#include "HalfRig.h"

#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/HME.h"
#include "live/Key.h"
#include "live/KeyFrame.h"
#include "live/MECard.h"
#include "live/NICard.h"
#include "live/UICard.h"
#include "memory/CtrlMemSettings.h"
#include "model/BG.h"
#include "model/DSK.h"
#include "model/HME.h"
#include "model/Key.h"
#include "model/ME.h"
#include "model/MECard.h"
#include "model/Output.h"
#include "panel/CtrlMain.h"
#include "panel/TallyMgr.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using HM = HalfMixer;

// Adds the lamp helpers to the shared rig. A logged lamp call is one line of text: "lamp hme 0",
// the bus number, the button number, then the colour between spaces. The tests match on these
// prefixes, so a change in that format breaks them.
class HalfLamps : public HalfRig {
protected:
    // Points into the live frame settings, not a copy: a test that writes here changes what the
    // panel reads later, without an event being sent.
    static KeySettings* DSK() { return GetKeySettingPointer(BANK_PGM, 0, GetFrameSettings()); }
    // An event 59 for the half M/E's program (301) or preset (300) source on a crosspoint input.
    static std::string SourceEvent(int label, int input) {
        // Thirteen fields separated by spaces, with the label fourth and the input sixth:
        // SourceEvent(301, 47) gives "0 0 0 301 0 47" and seven more zeros.
        return "0 0 0 " + std::to_string(label) + " 0 " + std::to_string(input) + " 0 0 0 0 0 0 0";
    }
    // The last lamp sent to each button of the half M/E.
    Strings LastLamps() {
        // Keyed by the text up to the colour, so a later call for the same button replaces the
        // earlier one. The result is in text order of the keys, not in the order sent.
        std::map<std::string, std::string> last;
        for (const std::string& lamp : recorder.Calls("lamp hme 0 ")) {
            // The search starts just past the prefix. The inner find stops at the space after the
            // bus number and the outer one at the space after the button number, so "lamp hme 0 15
            // 3 255,..." is cut to the key "lamp hme 0 15 3".
            const std::size_t colour = lamp.find(' ', lamp.find(' ', std::string("lamp hme 0 ").size()) + 1);
            last[lamp.substr(0, colour)] = lamp;
        }
        Strings lamps;
        for (const auto& [button, lamp] : last)
            lamps.push_back(lamp);
        return lamps;
    }
    // Every lamp of the half M/E sent is dark.
    bool AllDark(const Strings& lamps) {
        // An empty list counts as dark. A test that expects darkness must therefore also check
        // that lamps were sent, while one that expects AllDark to be false proves both at once.
        for (const std::string& lamp : lamps)
            if (lamp.find(" 255,0,0,0 ") == std::string::npos && lamp.find(" 0,0,0,0 ") == std::string::npos)
                return false;
        return true;
    }
};

// The rows build on each other. Preview turns red while the background is armed and the fader is
// between its ends or a transition runs: 2000 gives red, 4096 does not. The key value turns red
// the same way for an armed DSK (fader at 10), and stays red while the DSK is on program. Fade to
// black dims the red only while it is on and its own transition is not running.
TEST_F(HalfLamps, litValuesFollowFadeToBlackTheArmsAndTheFader) {
    const struct {
        const char* name;
        int event;
        const char* text;
        eLEDValue program, preview, key;
    } steps[] = {
        {"at rest", 5, "", LED_RED, LED_ON, LED_ON},
        {"fade to black on", 155, "1", LED_DIM_RED, LED_ON, LED_ON},
        {"its transition running", 154, "1", LED_RED, LED_ON, LED_ON},
        {"fade to black off", 155, "0", LED_RED, LED_ON, LED_ON},
        {"its transition over", 154, "0", LED_RED, LED_ON, LED_ON},
        {"background armed, fader at 0", 313, "0 0 1", LED_RED, LED_ON, LED_ON},
        {"fader between the ends", 300, "0 0 2000", LED_RED, LED_RED, LED_ON},
        {"an M/E's position is not the half M/E's", 300, "1 0 4096", LED_RED, LED_RED, LED_ON},
        {"fader at the far end", 300, "0 0 4096", LED_RED, LED_ON, LED_ON},
        {"transition in progress", 304, "0 0 1", LED_RED, LED_RED, LED_ON},
        {"transition over", 304, "0 0 0", LED_RED, LED_ON, LED_ON},
        {"background disarmed", 313, "0 0 0", LED_RED, LED_ON, LED_ON},
        {"DSK armed to come on, fader at the end", 141, "0 0 0 1 0", LED_RED, LED_ON, LED_ON},
        {"the fader between the ends", 300, "0 0 10", LED_RED, LED_ON, LED_RED},
        {"DSK on program (and armed to go off)", 141, "0 0 0 0 1", LED_RED, LED_ON, LED_RED},
        {"DSK on program, fader at rest", 300, "0 0 0", LED_RED, LED_ON, LED_RED},
        {"DSK on program under fade to black", 155, "1", LED_DIM_RED, LED_ON, LED_DIM_RED},
    };
    // All three values are read after every event, so a row also proves that its event leaves the
    // other two alone.
    for (const auto& step : steps) {
        Event(step.event, step.text);
        EXPECT_EQ(mgr->GetProgramBusActiveBtnValue(), step.program) << step.name;
        EXPECT_EQ(mgr->GetPreviewBusActiveBtnValue(), step.preview) << step.name;
        EXPECT_EQ(mgr->GetKeyBusActiveBtnValue(), step.key) << step.name;
    }
}

// One physical button stands for two logical ones, so a source lit on the hidden one must not be
// drawn red. Inputs 33 and 35 are carried by buttons 61 and 71; with the shift off, input 35
// lights button 71 but extra button 0 is not drawn red.
TEST_F(HalfLamps, extraButtonZeroShowsButton61OrButton71AsTheShiftShows) {
    mgr->SetShiftLatching(false);
    Event(59, SourceEvent(301, 47)); // button 1 lit: every other button takes its off value
    // Whether extra button 0 of the program row was drawn red for the button.
    auto drawnRed = [this](int button) {
        sRGBColor red{};
        // The expected red is asked from the bus for the logical button instead of being fixed
        // here, so the test follows the panel's colour tables.
        Row().GetBus(HM::kProgramRow)->GetBtnColorForValue(static_cast<eButtonNumIdxType>(button), LED_RED, &red);
        const std::string color =
            " 255," + std::to_string(red.red) + "," + std::to_string(red.green) + "," + std::to_string(red.blue) + " ";
        // The space after the button number makes the match exact. One lamp call in that colour is
        // enough, wherever it comes in the log.
        for (const std::string& lamp : recorder.Calls("lamp hme 0 18 0 "))
            if (lamp.find(color) != std::string::npos)
                return true;
        return false;
    };
    const struct {
        const char* name;
        bool shift;
        int button;
        int input;
        bool drawn;
    } cases[] = {
        {"71, shift off", false, 71, 35, false},
        {"61, shift off", false, 61, 33, true},
        {"71, shift on", true, 71, 35, true},
        {"61, shift on", true, 61, 33, false},
    };
    for (const auto& c : cases) {
        if (c.shift)
            Press(HM::kProgramShift, 0);
        // Cleared after the shift press, because turning the shift may redraw the extra button;
        // what counts is the redraw caused by the source event.
        recorder.Clear();
        Event(59, SourceEvent(301, c.input));
        EXPECT_EQ(drawnRed(c.button), c.drawn) << c.name;
        if (c.shift)
            Release(HM::kProgramShift, 0);
    }
}

// Initial data turns a latching shift over only where the bus's lit button is hidden by it; a source that no button
// carries lights nothing and leaves the shift where it is, however often the data is sent.
TEST_F(HalfLamps, initialDataTurnsALatchingShiftOverOnlyToShowAHiddenLitButton) {
    mgr->SetShiftLatching(true);
    Event(59, SourceEvent(301, 60)); // no button carries input 60
    // Sent twice because a shift that was simply toggled at each send would look right after one
    // send and wrong after the other.
    for (int send = 0; send < 2; ++send) {
        mgr->SendInitData(SUB_PANEL_BUS_ROWS, HW_UPDATE_ALL);
        EXPECT_EQ(Shift(HM::kProgramShift), LED_OFF) << "no lit button, send " << send;
    }

    Event(59, SourceEvent(301, 5)); // button 11 lights: the latching shift turns over to show it
    ASSERT_EQ(Shift(HM::kProgramShift), LED_ON);
    // The click turns the latched shift back by hand, which hides lit button 11 again. The first
    // send must then turn the shift over and the second must leave it on.
    Click(HM::kProgramShift, 0);
    ASSERT_EQ(Shift(HM::kProgramShift), LED_OFF);
    for (int send = 0; send < 2; ++send) {
        mgr->SendInitData(SUB_PANEL_BUS_ROWS, HW_UPDATE_ALL);
        EXPECT_EQ(Shift(HM::kProgramShift), LED_ON) << "lit button 11 shown, send " << send;
    }
}

// The outcome depends on two things, the last preview button and the background arm. With button 3
// remembered and no arm, the event is ignored and input 27 stays. With no button and no arm, the
// bus becomes a black matte. With the arm on, the reported input 21 is taken even though no button
// is remembered.
TEST_F(HalfLamps, aReportedPresetSourceIsBlackWithoutAButtonAndTakenWhileArmed) {
    mgr->SetPVWLastBtn(0, 3);
    mgr->SetPVWBusInfo(0, Xpt(27), false);
    Event(59, SourceEvent(300, 21));
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetXPTInput(), 27) << "not armed, a last button: nothing changes";

    // Without a remembered button the same event as before now has an effect, so the difference
    // comes from the button alone.
    mgr->SetPVWLastBtn(0, BUTTON_IDX_NONE);
    Event(59, SourceEvent(300, 21));
    const CtrlBusElement black = mgr->GetPVWBusInfo(0);
    EXPECT_EQ(black.GetSrcType(), SRC_TYPE_MATTE);
    EXPECT_EQ(black.GetMatteY(), 4096);
    EXPECT_EQ(black.GetMatteCb(), 32769);
    EXPECT_EQ(black.GetMatteCr(), 32769);

    Event(313, "0 0 1");
    Event(59, SourceEvent(300, 21));
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetSrcType(), SRC_TYPE_XPT) << "armed: the reported source";
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetXPTInput(), 21);

    // Label 302 is neither program (301) nor preset (300). This event is answered with a message
    // saying that key sources belong to another event.
    MessageCapture capture;
    Event(59, SourceEvent(302, 21));
    EXPECT_TRUE(capture.Contains("SOURCE_ALL WITH ALPHASRC/FILLSRC, MUST USE KEY_SOURCE_ALL!"));
}

TEST_F(HalfLamps, theDSKsKeySourcesAreTakenOnceAndASelfFilledLumaFillFollowsItsAlpha) {
    // Alpha is the fifth field and fill the twelfth. The first field is the panel, which the last
    // case sets to 1 to show that its sources are left alone.
    auto keySources = [](int alpha, int fill) {
        return "0 0 0 0 " + std::to_string(alpha) + " 0 0 0 0 0 0 " + std::to_string(fill) + " 0 0 0 0 0 0 0";
    };
    // Rows share the state: the alpha goes from 47 to 19 and is still 19 after the other panel's
    // event. In the self fill row the event reports fill 21, yet input 19 is routed, because the
    // fill has to match the alpha.
    const struct {
        const char* name;
        int fillType;
        std::string text;
        int alpha;
        Strings routedFill;
    } cases[] = {
        {"new sources, split fill", kKeyFillSplit, keySources(47, 21), 47, {}},
        {"the same again", kKeyFillSplit, keySources(47, 21), 47, {}},
        {"self fill: the fill follows the alpha", kKeyFillSelf, keySources(19, 21), 19, {"19"}},
        {"another panel", kKeyFillSelf, "1 0 0 0 5 0 0 0 0 0 0 5 0 0 0 0 0 0 0", 19, {}},
    };
    for (const auto& c : cases) {
        // The fill type is written straight into the settings, before ClearAll, so that what is
        // counted afterwards comes from event 60.
        DSK()->SetFillType(static_cast<KeyFillType>(c.fillType));
        ClearAll();
        Event(60, c.text);
        EXPECT_EQ(mgr->GetDSKAlphaBusInfo(0).GetXPTInput(), c.alpha) << c.name;
        EXPECT_EQ(Values(DL_XPTInput), c.routedFill) << c.name;
    }
}

// The DSK bus must be on the lower row and switched to its fill side, or a redraw of the fill
// would not show on these lamps. That is what the DSK ARM hold and event 347 are for; the hold is
// released at the end.
TEST_F(HalfLamps, aShownLumaFillBusIsDrawnOnlyForASplitFill) {
    DSK()->SetFillType(static_cast<KeyFillType>(kKeyFillSplit)); // the fill keeps its own source
    Event(60, "0 0 0 0 47 0 0 0 0 0 0 21 0 0 0 0 0 0 0");
    HoldDSKArm();
    Event(347, "0 0 0 1");
    const struct {
        int fillType;
        bool drawn;
    } cases[] = {{kKeyFillSelf, false}, {kKeyFillSplit, true}};
    for (const auto& c : cases) {
        Event(348, "0 0 0 " + std::to_string(c.fillType));
        // Event 348 may redraw the row by itself, so its lamps are dropped before the event under
        // test.
        recorder.Clear();
        Event(329, "0 0 0 1"); // the fill bus is lit again for a new last button
        EXPECT_EQ(!recorder.Calls("lamp hme 0 15 ").empty(), c.drawn) << "fill type " << c.fillType;
    }
    Release(HalfMixerTBarPanel::kDSKArm, 0);
}

TEST_F(HalfLamps, aMatteChangeResendsTheDSKFillOnceWhilePending) {
    Event(349, "0 0 0 3");
    // A false in the pending column means that the flag is left as the row before left it, not
    // that it is cleared. An unchanged colour keeps the flag, so the second row still resends the
    // fill; that resend uses the flag up, and the third row sends nothing although its colour is
    // new.
    const struct {
        const char* name;
        bool pending;
        const char* text;
        std::size_t fills;
    } cases[] = {
        {"unchanged colour, pending", true, "0 0 0 16014 26198 61440", 0},
        {"changed colour, still pending", false, "0 0 0 100 200 300", 1},
        {"changed colour, the resend cleared the flag", false, "0 0 0 101 201 301", 0},
        {"another M/E", true, "1 0 0 103 203 303", 0},
    };
    for (const auto& c : cases) {
        if (c.pending)
            mgr->SetKeyMatteUpdateSrcFlag(true);
        ClearAll();
        Event(142, c.text);
        EXPECT_EQ(Values(DL_MatteY).size(), c.fills) << c.name;
    }
}

// Starting a mapping keeps the remembered preview button 3, and so does a frame that reports
// itself connected. Losing the frame ends the mapping and forgets the button too, which is why the
// later rows expect none. The fourth row starts a new mapping so that the last can end it by
// request.
TEST_F(HalfLamps, aMappingRequestTakesTheLowerRowUntilEndedOrTheFrameIsLost) {
    mgr->SetPVWLastBtn(0, 3);
    const struct {
        int event;
        const char* text;
        int mode;
        int previewLast;
    } steps[] = {
        {157, "33 1 1", HM::kLowerMapping, 3},
        {0, "127.0.0.1 1", HM::kLowerMapping, 3},
        {0, "127.0.0.1 0", HM::kLowerPreview, BUTTON_IDX_NONE},
        {157, "33 1 1", HM::kLowerMapping, BUTTON_IDX_NONE},
        {157, "0 0 0", HM::kLowerPreview, BUTTON_IDX_NONE},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(Event(s.event, s.text), SYS_OK);
        EXPECT_EQ(Row().GetLowerRowMode(), s.mode) << s.event << " " << s.text;
        EXPECT_EQ(mgr->GetPVWLastBtn(0), s.previewLast) << s.event << " " << s.text;
    }
}

TEST_F(HalfLamps, theManagerActsOnlyForInstanceZeroAndNotWhileProgramIsLockedOut) {
    const struct {
        const char* name;
        int instance;
        bool locked;
        bool acts;
    } cases[] = {
        {"instance 0", 0, false, true},
        {"instance 1", 1, false, false},
        {"locked out", 0, true, false},
    };
    for (const auto& c : cases) {
        GetSystemVars()->SetPGMLockedOut(c.locked);
        ClearAll();
        // An ignored press still returns SYS_OK, so the return value cannot tell whether the
        // manager acted; the documents checked below can.
        EXPECT_EQ(mgr->ButtonEvent(c.instance, Obj(HM::kProgramRow), BUTTON_PRESSED, 2), SYS_OK) << c.name;
        mgr->ButtonEvent(c.instance, Obj(HM::kProgramRow), BUTTON_RELEASED, 2);
        mgr->TBarEvent(c.instance, 2000, false);
        EXPECT_EQ(!Docs().empty(), c.acts) << c.name;
        EXPECT_EQ(!FaderDocs().empty(), c.acts) << c.name;
    }

    // The read-outs are gated the same way: another instance gets the neutral answer; the bus sources are the
    // row's whatever the argument.
    GetSystemVars()->SetPGMLockedOut(false);
    Event(313, "0 0 1");
    // Button 2 was left by the first case. It is a precondition here: without a remembered button,
    // the neutral answer for instance 1 would look the same as the real one.
    ASSERT_EQ(mgr->GetPGMLastBtn(0), 2);
    EXPECT_EQ(mgr->GetPGMLastBtn(1), BUTTON_IDX_NONE);
    EXPECT_EQ(mgr->GetBGARMMode(0), 1);
    EXPECT_EQ(mgr->GetBGARMMode(1), 0);
    EXPECT_EQ(mgr->GetKeyCutLastBtn(0, 1), BUTTON_IDX_NONE) << "the DSK is key 0";
    EXPECT_EQ(mgr->GetPGMBusInfo(1).GetXPTInput(), 21);
}

// The diagnostic dumps: the preview and program buses after a heading, the ZRV-530 panel's place of button 71 as
// "NA "; the back-trace between its two markers.
TEST_F(HalfLamps, theDiagnosticDumpsPrintThePreviewAndProgramBuses) {
    // Held during the dumps so that the pressed table has something to show: button 2 is the third
    // column, hence "PG- 0  0  1  0  ". The release comes after the last dump.
    Press(HM::kProgramRow, 2);
    MessageCapture capture;
    Row().PrintBtnColors(1);
    Row().PrintBtnPressed(2);
    Row().PrintBtnValues(3);
    HalfMixer::checkTraceback();
    Release(HM::kProgramRow, 2);
    const char* colourHeader = "Row Bk       1        2        3        4        5        6        7        8        "
                               "9        10       11       shift";
    for (const char* heading : {"Half Mixer CURRENT COLOR.            verbose 1", colourHeader,
                                "Half Mixer PRESSED.            verbose 2", "Half Mixer VALUES.            verbose 3",
                                "Row 0  1  2  3  ", "PG- 0  0  1  0  ", "<traceback>", "<end traceback>"})
        EXPECT_TRUE(capture.Contains(heading)) << heading;
    // Three dumps of two buses each give the six lines expected below.
    std::size_t busLines = 0;
    for (const std::string& line : capture.Messages())
        if (line.find("PV- ") != std::string::npos || line.find("PG- ") != std::string::npos) {
            ++busLines;
            // A line with a comma is counted but its end is not checked. The others must end in
            // the place of button 71. The cut at size - 3 cannot run below zero, since a line that
            // gets here holds a four-character row name.
            if (line.find(',') == std::string::npos) {
                EXPECT_EQ(line.substr(line.size() - 3), "NA ") << line;
            }
        }
    EXPECT_EQ(busLines, 6u);
}

// The lock-out has two parts that must both be set: the system flag, which later redraws consult,
// and SetLockedOut, which redraws at once. Unlocking follows the same order, flag first, so that
// the redraw finds the new state.
TEST_F(HalfLamps, lockOutDarkensTheRowAndTheTransitionSectionAndUnlockingResendsThem) {
    Click(HM::kLowerRow, 2);
    recorder.Clear();
    GetSystemVars()->SetPGMLockedOut(true);
    mgr->SetLockedOut(true);
    const Strings dark = recorder.Calls("lamp hme 0 ");
    EXPECT_GE(dark.size(), 2u + 20 + 4) << "buttons 0 to 10 of both rows, extras and shifts, then the transition";
    EXPECT_TRUE(AllDark(dark));
    EXPECT_EQ(recorder.Calls("lamp hme 0 14 ").size(), 11u);
    EXPECT_EQ(recorder.Calls("lamp hme 0 16 ").size(), 1u);

    recorder.Clear();
    mgr->SendInitData(SUB_PANEL_BOTH, HW_UPDATE_ALL);
    // Needed before the next check, because a list without lamps would pass as dark.
    EXPECT_FALSE(recorder.Calls("lamp hme 0 ").empty());
    // Only the final colour of each button counts here, so a lamp that is lit for a moment and
    // then darkened during the send is accepted.
    EXPECT_TRUE(AllDark(LastLamps())) << "initial data ends dark while locked out";

    GetSystemVars()->SetPGMLockedOut(false);
    recorder.Clear();
    mgr->SetLockedOut(false);
    EXPECT_FALSE(AllDark(recorder.Calls("lamp hme 0 15 "))) << "the rows are lit again";
    EXPECT_FALSE(recorder.Calls("lcd-update").empty()) << "and the button displays resent";
}

// A redraw turns off only the buttons the ZRV-530 panel has (0 to 20, 61, 71): a preview lit on button 30 (its last
// button, as a recalled register leaves it) stays lit when the operator takes extra button 61; button 1 goes off.
TEST_F(HalfLamps, aRedrawTurnsOffOnlyTheButtonsThePanelHas) {
    // Gives input 40 a home on button 30, which the panel does not have; without this the source
    // could not light that button.
    GetBusTranslator()->SetInputInfo(30, Xpt(40), false, true);
    BusStateBaseVirtual* preview = Row().GetBus(Obj(15));
    ASSERT_NE(preview, nullptr);
    const auto lit = [preview](int button) { return IsOn(preview, button); };
    // The remembered button is set before the source, so that the source finds button 30 as its
    // button.
    mgr->SetPVWLastBtn(0, 30);
    Row().SetPVWBusInfo(Xpt(40), false);
    ASSERT_TRUE(lit(30));
    Row().SetPVWBusInfo(Xpt(47), false);
    // Button 1 has to be lit first, or its being off after the next source would prove nothing.
    ASSERT_TRUE(lit(1));
    Row().SetPVWBusInfo(Xpt(33), false);
    EXPECT_TRUE(lit(61));
    EXPECT_FALSE(lit(1)) << "a button the panel has goes off";
    EXPECT_TRUE(lit(30)) << "a button the panel lacks keeps its value";
}

// The register stores button numbers, and the recall turns them into inputs through the bus map:
// preset button 3 becomes input 27, fill button 2 becomes 21 and cut button 1 becomes 47. The
// preview bus and its lamps follow at once, while the recalled settings get the key sources but no
// preset source.
TEST_F(HalfLamps, aRecallOfAPresetButtonChangesThePreviewBusButNotTheRegistersPresetSource) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData store("<CtrlMEM Num=\"0\"><HME Num=\"0\"><PSTSrc>3</PSTSrc><Key1F>2</Key1F><Key1A>1</Key1A></HME>"
                       "</CtrlMEM>",
                       &status);
    ASSERT_EQ(status, SYS_OK);
    CtrlMemSettings memory(GetBusTranslator(), GetTallyMgr());
    ASSERT_GE(memory.FromXML(store, true), 0);
    auto recalled = std::make_unique<FrameSettings>();
    HMESettings& hme = recalled->GetMECardSettings().GetHMESettings();
    // Starts the background settings with nothing marked as set, so that a preset source written
    // by the recall would show up in the check below.
    hme.GetBGSettings()->UnSetAll();
    // The test pattern must be marked as set beforehand, or finding it unset after the recall
    // would not show that the recall cleared it.
    ASSERT_TRUE(hme.GetMESettings()->GetPGMOutputSettings()->GetTestPatternSettings()->AnythingSet());

    recorder.Clear();
    EXPECT_EQ(mgr->HandlePresetRecall(recalled.get(), &memory), SYS_OK);
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetXPTInput(), 27);
    EXPECT_EQ(recorder.Calls("lamp hme 0 15 3 ").size(), 1u) << "the preview lamps follow";
    EXPECT_EQ(mgr->GetPVWLastBtn(0), 3);
    EXPECT_FALSE(hme.GetBGSettings()->GetPSTSrcSettings()->AnythingSet()) << "the register's preset source stays";
    KeySettings* dsk = hme.GetDSKSettings()->GetKeySettings();
    EXPECT_EQ(dsk->GetAlphaSrcSettings()->GetXPTInput(), 47) << "the stored cut button keys";
    EXPECT_EQ(dsk->GetFillSrcSettings()->GetXPTInput(), 21) << "the stored fill button fills";
    EXPECT_EQ(mgr->GetKeyCutLastBtn(0, 0), 1);
    EXPECT_EQ(mgr->GetKeyFillLastBtn(0, 0), 2);
    for (OutputSettings* output :
         {hme.GetMESettings()->GetPGMOutputSettings(), hme.GetMESettings()->GetPSTOutputSettings(),
          hme.GetMESettings()->GetCLNOutputSettings()}) {
        EXPECT_FALSE(output->GetTestPatternSettings()->AnythingSet());
        EXPECT_FALSE(output->GetRasterBoxSettings()->AnythingSet());
    }
}

// RegisterObserver returns false for an observer that is already on the list, so each call is a
// question about the row's earlier registration. Card, channel and input numbers are samples that
// stand for their kind, not a full sweep of the frame.
TEST_F(HalfLamps, theRowRegistersWithTheSubjectsItFollows) {
    Frame& f = *frame;
    HME* hme = f.GetMECard().GetHME();
    ASSERT_NE(hme, nullptr);
    Key* key = hme->GetDSK()->GetKey();
    KeyFrame* keyFrame = f.GetDVECard(1)->GetDVEChannel(1)->GetDVEEffect()->GetKeyFrame(1);
    UIChannel* channel = f.GetUICard(4)->GetUIChannel(1);
    const struct {
        const char* name;
        FrameSubjectInterface* subject;
    } subjects[] = {
        {"frame", &f},
        {"native input's input", f.GetNICard(3)->GetNativeInput(7)->GetInput()},
        {"universal channel", channel},
        {"its DVI input", &channel->GetDVIInput()},
        {"its HD15 input", &channel->GetHD15Input()},
        {"fade to black", hme->GetFTB()},
        {"transition", hme->GetME()},
        {"DSK", hme->GetDSK()},
        {"DSK key", key},
        {"DSK alpha", key->GetAlphaSrc()},
        {"DSK fill", key->GetFillSrc()},
        {"half M/E", hme},
        {"background", hme->GetBG()},
        {"preset source", hme->GetBG()->GetPSTSrc()},
        {"program source", hme->GetBG()->GetPGMSrc()},
        {"controller", handler},
        {"controller half M/E", &handler->GetHMEHandler()},
        {"controller custom", &handler->GetCustomHandler()},
        {"controller bus", &handler->GetBusHandler()},
        {"DVE key frame", keyFrame},
        {"its source", keyFrame->GetSrc()},
    };
    for (const auto& s : subjects) {
        // Stops the test on a null pointer before the next line calls through it.
        ASSERT_NE(s.subject, nullptr) << s.name;
        EXPECT_FALSE(s.subject->RegisterObserver(&Row())) << s.name << ": already registered";
    }
    EXPECT_FALSE(handler->GetHMEHandler().RegisterObserver(&Row().GetTransitionSection()));
}

TEST_F(HalfLamps, anExternalDSKRedrawsTheLowerRowOnlyWhileItShowsTheDSK) {
    recorder.Clear();
    Event(423, "1");
    EXPECT_TRUE(recorder.Calls("lamp hme 0 15 ").empty()) << "the preview is shown";
    EXPECT_EQ(mgr->GetExtDSKMode(), 1);

    HoldDSKArm();
    recorder.Clear();
    // The same value is sent again, so the redraw cannot depend on the external mode changing;
    // what differs from the first time is that the lower row now shows the DSK.
    Event(423, "1");
    EXPECT_EQ(recorder.Calls("lamp hme 0 15 ").size(), 11u) << "buttons 1 to 10 and button 0";
    EXPECT_EQ(recorder.Calls("lamp hme 0 19 0 ").size(), 1u) << "button 61 on extra button 0";
    EXPECT_EQ(recorder.Calls("lamp hme 0 17 0 ").size(), 1u) << "and the shift";
    Release(HalfMixerTBarPanel::kDSKArm, 0);
}

// Reaching 4096 normally reverses the direction. While event 305 marks the fader dead the position
// is still followed, and the turn is made up as soon as it is live again. The last step uses the
// turn at 0 as proof: had the other panel's event killed this fader, the direction would have
// stayed reversed.
TEST_F(HalfLamps, theTransitionSectionsFaderDoesNotTurnOverWhileDead) {
    HalfMixerTBarPanel& section = Row().GetTransitionSection();
    EXPECT_EQ(SectionEvent(section, 305, "0 0 1"), SYS_OK);
    mgr->TBarEvent(0, 4095, false);
    mgr->TBarEvent(0, 4096, false);
    EXPECT_EQ(mgr->GetTBarDirection(0), TBAR_DIRECTION_UP) << "a dead fader does not turn over";
    SectionEvent(section, 305, "0 0 0");
    EXPECT_EQ(mgr->GetTBarDirection(0), TBarFader::kReversed) << "live again at the far end: it turns";
    SectionEvent(section, 305, "1 0 1");
    mgr->TBarEvent(0, 0, false);
    EXPECT_EQ(mgr->GetTBarDirection(0), TBAR_DIRECTION_UP) << "another panel's fader leaves this one live";
}

// The DSK is armed to come on and runs in DVE mode with a two-key-frame effect, so the FX trigger
// has an effect to arm. A custom-button press only selects it; the documents are sent on release.
TEST_F(HalfLamps, anFXTriggerFromACustomButtonArmsTheDVEEffectInOneDocument) {
    DSK()->SetPSTMode(1);
    HalfMixerTBarPanel& section = Row().GetTransitionSection();
    SectionEvent(section, 141, "0 0 0 1 0");
    DVEChannelSettings* channel = GetDVEChnlSettingPointer(0, 0, GetFrameSettings());
    // Crosspoint output 66 is the DSK's alpha, so this ties channel 0 of DVE 0 to the DSK.
    channel->SetXPTOutput(static_cast<XPTOutput>(66));
    channel->GetDVEEffectSettings()->SetNumKeyFrames(2);
    DSK()->SetDVEMode(MODE_ON);
    SectionEvent(section, 207, "0 0");
    ClearAll();
    SectionEvent(section, 344, "0 1 0 4 1");
    EXPECT_TRUE(Docs().empty()) << "the press only marks the FX";
    SectionEvent(section, 344, "0 1 0 4 0");
    ASSERT_EQ(Docs().size(), 1u) << "the release sends the selection as one batch";
    // The line break in the searched text requires the arm to be the first entry inside the
    // effect.
    EXPECT_NE(Docs()[0].find("<DVEEfct Num=\"0\">\n<Arm>1</Arm>"), std::string::npos) << Docs()[0];
}

} // namespace

namespace {

// A hub whose half M/E is kept at hand, so that the transition section reads its DSK through the hub as in the program.
class HalfOnlyParts : public CtrlMainParts {
public:
    // The caller's pointer is written later, when the manager is made, so the variable behind it
    // has to live at least until then.
    HalfOnlyParts(PanelTimer::Sleep sleep, HalfMixerMgr** made) : m_sleep(std::move(sleep)), m_made(made) {}
    std::unique_ptr<HalfMixerMgr> MakeHalfMixerMgr() override {
        // Ownership goes to the caller with the return; the pointer handed out on the side is for
        // looking only and is valid no longer than the manager.
        auto mgr = std::make_unique<HalfMixerMgr>(m_sleep);
        *m_made = mgr.get();
        return mgr;
    }

private:
    PanelTimer::Sleep m_sleep;
    HalfMixerMgr** m_made;
};

TEST_F(HalfLamps, theTransitionCellNamesTheDSKsAlphaButtonOrEXTForAnExternalDSK) {
    HalfMixerMgr* half = nullptr;
    CtrlMain hub(std::make_unique<HalfOnlyParts>(gate.Sleep(), &half));
    SetCtrlMainMgr(&hub);
    // A failed ASSERT returns from the test early, so the global pointer is reset by a destructor.
    // It is declared after the hub and therefore runs before the hub is destroyed, which keeps the
    // global from dangling.
    struct Unset {
        ~Unset() { SetCtrlMainMgr(nullptr); }
    } unset;
    ASSERT_NE(half, nullptr);
    HalfMixer& row = half->GetRow();
    HalfMixerTBarPanel& section = row.GetTransitionSection();
    SectionEvent(row, 60, "0 0 0 0 21 0 0 0 0 0 0 21 0 0 0 0 0 0 0");
    std::string was;
    // The label belongs to the shared bus translator, so the old text is kept here and put back at
    // the end for later tests.
    GetBusTranslator()->GetXPTLabel(static_cast<XPTInput>(21), was);
    GetBusTranslator()->SetXPTLabel(static_cast<XPTInput>(21), "CAM2", false);
    // Labels are padded to five characters, as in "CAM2 ". While the DSK is external a label event
    // must not overwrite EXT, and when it ends the label returns without being sent again.
    const struct {
        int event;
        const char* text;
        const char* cell;
    } steps[] = {
        {413, "2|CAM2", "CAM2 "},
        {423, "1", "EXT  "},
        {413, "2|CAM2", "EXT  "},
        {423, "0", "CAM2 "},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(SectionEvent(section, s.event, s.text), SYS_OK) << s.event << " " << s.text;
        EXPECT_EQ(section.GetScreen()->GetText(LABEL_LCD_BOTTOM, LCD_COLUMN_1), s.cell) << s.event << " " << s.text;
    }
    GetBusTranslator()->SetXPTLabel(static_cast<XPTInput>(21), was, false);
}

} // namespace

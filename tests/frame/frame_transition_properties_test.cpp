/*
 * Exercises the transition and wipe properties of Frame, from the property name and device text to
 * whichever receiver they end at. Bank settings become command documents, which are compared with
 * those of direct builder calls; cut and auto become button events seen by an observer on the
 * control handler; the all-transition selection changes a store in the controller and is echoed to
 * the GUI. The M/E lock runs through the first two groups, where it makes a request for one M/E
 * act on both. The selection tests rely on a known selection that their fixture puts into the
 * store before each test.
 */
#include "foundation/AllTransVars.h"
#include "foundation/DataDirFixture.h"
#include "foundation/ProgramPath.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class TransitionProperties : public FrameCommandRig {
protected:
    // The all-transition store keeps its file in the data directory it finds on first use.
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }

    // The observer is attached while the test still owns the handler, because the pointer is empty
    // once it has been moved into the frame. The GUI log is cleared last, so that changes reported
    // during set-up do not count as echoes.
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        auto handler = std::make_unique<CtrlHandler>();
        handler->GetCustomHandler().RegisterObserver(&buttons);
        frame->SetCtrlHandler(std::move(handler));
        gui.changes.clear();
    }

    void Lock(bool on) { frame->SetMELockMode(on ? MODE_ON : MODE_OFF); }

    // The documents the frame receives while the work runs.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // Counts from 0, so the device "M/E 1" is ME(0).
    MESettings& ME(int me) {
        return *GetFrameSettings()->GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetMESettings();
    }
    MESettings& PGM() { return *GetFrameSettings()->GetMECardSettings().GetHMESettings().GetMESettings(); }

    EventLog buttons;
    RecordingGui gui;
};

// One request and its outcome. The value is a QVariant because the properties take whole numbers,
// decimals and text.
struct BankCase {
    const char* name;
    const char* device;
    const char* property;
    QVariant value;
    bool locked;
    // What the command builders send for it; empty for a request that must send nothing.
    std::function<void(FrameComm&)> expected;
};

// Both M/Es in one batch, as the lock demands.
std::function<void(FrameComm&)> BothMEs(const std::function<void(FrameComm&, int me)>& call) {
    // The call is captured by copy, since the returned function outlives the argument. The start
    // and stop calls bracket both M/Es so that they leave as one batch, M/E 0 first, and the later
    // text comparison depends on that order.
    return [call](FrameComm& c) {
        c.StartNewXML();
        call(c, 0);
        call(c, 1);
        c.StopNewXML();
    };
}

// Device texts map to a panel and an index: "M/E 1" and "M/E 2" are MIXER_PANEL 0 and 1, "PGM" is
// HALF_MIXER_PANEL 0, and "FTB" has only transition settings, with builders of its own. The lock
// widens requests for an M/E and leaves the program bank and fade to black alone.
std::vector<BankCase> BankCases() {
    const auto uint = [](eDataLabel label, ePanelType panel, int me, unsigned value) {
        // Copies its arguments, because the function runs long after this helper has returned.
        return [=](FrameComm& c) { c.SetMEWipeSettingUINT(label, panel, me, value); };
    };
    // Where a value changes on its way, the row shows the result: an edge width of 70000 keeps its
    // low 16 bits, 70000 - 65536 = 4464, and the ratio 1.77777 is rounded to 1.778. Positions go
    // through the signed builder, so -250 survives. Curve numbers 1 and 2 select the S and the
    // logarithmic curve.
    return {
        {"TypeBothMEsWhenLocked", "M/E 2", "WP_Type", 5, true,
         BothMEs([](FrameComm& c, int me) { c.SetMEWipeSettingUINT(DL_WipeType, MIXER_PANEL, me, 5); })},
        {"TypeProgramBankIgnoresTheLock", "PGM", "WP_Type", 5, true, uint(DL_WipeType, HALF_MIXER_PANEL, 0, 5)},
        {"EdgeTypeOneME", "M/E 1", "WP_EdgeType", 2, false, uint(DL_WipeEdgeType, MIXER_PANEL, 0, 2)},
        {"EdgeWidthLow16Bits", "M/E 2", "WP_EdgeWidth", 70000, false, uint(DL_WipeEdgeWidth, MIXER_PANEL, 1, 4464)},
        {"DirectionFromText", "PGM", "WP_Direction", QString("1"), false, uint(DL_WipeDir, HALF_MIXER_PANEL, 0, 1)},
        {"AspectRatioType", "M/E 1", "WP_AspectRatioType", 1333, false, uint(DL_AR_1, MIXER_PANEL, 0, 1333)},
        {"HPositionSigned", "M/E 1", "WP_HPosition", -250, false,
         [](FrameComm& c) { c.SetMEWipeSettingINT(DL_HPos_147, MIXER_PANEL, 0, -250); }},
        {"VPositionLocked", "M/E 1", "WP_VPosition", 300, true,
         BothMEs([](FrameComm& c, int me) { c.SetMEWipeSettingINT(DL_Vpos, MIXER_PANEL, me, 300); })},
        {"CustomRatioRounded", "M/E 2", "WP_CustomAspectRatio", 1.77777, false,
         [](FrameComm& c) { c.SetMEWipeCustomAspectRatio(MIXER_PANEL, 1, 1.778); }},
        {"CustomRatioLocked", "M/E 1", "WP_CustomAspectRatio", 1.5, true,
         BothMEs([](FrameComm& c, int me) { c.SetMEWipeCustomAspectRatio(MIXER_PANEL, me, 1.5); })},
        {"EdgeColorProgramBank", "PGM", "WP_EdgeColor", QString("4096 32768 32768"), false,
         [](FrameComm& c) { c.SetMEWipeEdgeColor(HALF_MIXER_PANEL, 0, 4096, 32768, 32768); }},
        {"EdgeColorLocked", "M/E 2", "WP_EdgeColor", QString("100 200 300"), true,
         BothMEs([](FrameComm& c, int me) { c.SetMEWipeEdgeColor(MIXER_PANEL, me, 100, 200, 300); })},
        {"RateLocked", "M/E 1", "TransitionRate", 45, true,
         BothMEs([](FrameComm& c, int me) { c.SetMETransTime(MIXER_PANEL, me, 45); })},
        {"RateFadeToBlackOnly", "FTB", "TransitionRate", 30, true,
         [](FrameComm& c) { c.SetFTBTransTime(HALF_MIXER_PANEL, 0, 30); }},
        {"CurveProgramBank", "PGM", "TransitionCurve", 2, false,
         [](FrameComm& c) { c.SetMETransCurve(HALF_MIXER_PANEL, 0, TRANS_CURVE_LOG); }},
        {"CurveFadeToBlack", "FTB", "TransitionCurve", 1, false,
         [](FrameComm& c) { c.SetFTBTransCurve(HALF_MIXER_PANEL, 0, TRANS_CURVE_S); }},
        // Requests that must not reach the frame.
        {"CurveForAllBanks", "ALL", "TransitionCurve", 1, false, {}},
        {"WipeOfFadeToBlack", "FTB", "WP_Type", 3, false, {}},
        {"EdgeColorOfFadeToBlack", "FTB", "WP_EdgeColor", QString("1 2 3"), false, {}},
        {"EdgeColorOfTwoNumbers", "M/E 1", "WP_EdgeColor", QString("100 200"), false, {}},
        {"UnknownBank", "M/E 3", "WP_Type", 3, true, {}},
        {"BankNamesAreCaseSensitive", "m/e 1", "TransitionRate", 3, false, {}},
        {"UnknownWipeProperty", "M/E 1", "WP_Softness", 3, false, {}},
        {"UnknownTransitionProperty", "M/E 1", "TransitionType", 3, false, {}},
    };
}

// The lock is set before recording starts, so anything sent by switching it stays out of the
// comparison.
TEST_F(TransitionProperties, eachRequestReachesTheBanksItsDeviceNames) {
    for (const BankCase& c : BankCases()) {
        Lock(c.locked);
        const auto got = Received([&] { frame->SetValue(c.device, c.property, c.value); });
        std::vector<std::string> want;
        if (c.expected)
            want = Received([&] { c.expected(command); });
        EXPECT_EQ(got, want) << c.name;
        // Keeps a row from passing because the handler and the builder both sent nothing.
        EXPECT_EQ(got.empty(), !c.expected) << c.name;
    }
    // The log is not cleared between rows, so one check at the end covers the whole table.
    EXPECT_TRUE(gui.changes.empty()) << "bank settings are not echoed";
}

// The table test compares with the builders; this one looks at the document text and at the
// settings model, so an error shared by handler and builder would show here.
TEST_F(TransitionProperties, lockedMEsChangeTogetherInOneDocumentAndTheModelFollows) {
    Lock(true);
    const auto sent = Received([&] { frame->SetValue("M/E 2", "WP_Type", 5); });
    // An ASSERT, as sent[0] is read next. A size of one also shows that the two M/Es did not go
    // out as separate documents.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].find(Open(DL_FME, 0)), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(Open(DL_FME, 1)), std::string::npos) << sent[0];
    EXPECT_EQ(ME(0).GetWipeType(), 5);
    EXPECT_EQ(ME(1).GetWipeType(), 5);

    // The numbers the frame receives are the menu's: a signed position, a ratio to three decimals.
    Lock(false);
    // With the lock off, the position may change on M/E 1 alone, which the two model checks below
    // confirm from both sides.
    const auto position = Received([&] { frame->SetValue("M/E 1", "WP_HPosition", -250); });
    ASSERT_EQ(position.size(), 1U);
    EXPECT_NE(position[0].find(Value(DL_HPos_147, "-250")), std::string::npos) << position[0];
    EXPECT_EQ(ME(0).GetWipeHPos(), -250);
    EXPECT_NE(ME(1).GetWipeHPos(), -250);
    const auto ratio = Received([&] { frame->SetValue("PGM", "WP_CustomAspectRatio", 1.77777); });
    ASSERT_EQ(ratio.size(), 1U);
    // The rounding is to three decimals, but the number is written with six, hence 1.778000.
    EXPECT_NE(ratio[0].find(Value(DL_CstmAR, "1.778000")), std::string::npos) << ratio[0];
}

// The services are emptied before the lock goes on, so neither the lock nor any row of the table,
// including the locked pairs, finds a link to send over.
TEST_F(TransitionProperties, withoutALinkNothingIsSentEvenWhileLocked) {
    frame->SetServices(FrameServices{});
    Lock(true);
    for (const BankCase& c : BankCases())
        frame->SetValue(c.device, c.property, c.value);
    EXPECT_TRUE(CommandDocs().empty());
}

// Each device has a pair of function numbers, auto first and cut one higher: all 0 and 1, M/E 1 2
// and 3, M/E 2 4 and 5, program 6 and 7. With the lock on, a cut on M/E 2 presses 3 and then 5.
// "ALL" and "PGM" press one button whatever the lock says, and fade to black has none.
TEST_F(TransitionProperties, cutAndAutoPressTheDevicesCustomTransitionButtons) {
    struct Case {
        const char* device;
        const char* property;
        bool locked;
        std::vector<int> functions;
    };
    const Case cases[] = {
        {"ALL", "TransitionCut", true, {1}},      {"ALL", "TransitionAuto", false, {0}},
        {"M/E 1", "TransitionCut", false, {3}},   {"M/E 2", "TransitionAuto", false, {4}},
        {"M/E 2", "TransitionCut", true, {3, 5}}, {"M/E 1", "TransitionAuto", true, {2, 4}},
        {"PGM", "TransitionAuto", true, {6}},     {"PGM", "TransitionCut", false, {7}},
        {"FTB", "TransitionCut", false, {}},      {"all", "TransitionCut", false, {}},
    };
    for (const Case& c : cases) {
        Lock(c.locked);
        buttons.events.clear();
        // The value is text that is no number, which shows that the press does not depend on it.
        frame->SetValue(c.device, c.property, QVariant("ignored"));
        std::vector<std::string> expected;
        for (int function : c.functions)
            expected.push_back("344 0 0 1 " + std::to_string(function) + " 1");
        EXPECT_EQ(buttons.events, expected) << c.device << " " << c.property << " locked " << c.locked;
    }
}

// ----- The all-transition selection

tag_sAllTransData Selection(std::vector<int> aux, bool me1, bool me2, bool pgm) {
    // Starts from zeroes, so every aux output that is not listed is off. The numbers index the aux
    // array directly and must lie within it.
    tag_sAllTransData data{};
    for (int n : aux)
        data.aux[n] = 1;
    data.fme[0] = me1 ? 1 : 0;
    data.fme[1] = me2 ? 1 : 0;
    data.hme = pgm ? 1 : 0;
    return data;
}

// Compares the whole structure, so an aux output that was switched on by mistake is noticed as
// well as one that is missing.
bool Same(const tag_sAllTransData& a, const tag_sAllTransData& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Makes a selection current without touching the slots or the GUI.
void MakeCurrent(AllTransVars& store, const tag_sAllTransData& data) {
    // Clears first and then sets every flag, on or off, so nothing of the previous selection
    // remains.
    store.ClearCurrent();
    for (int aux = 0; aux < AllTransVars::kAuxCount; ++aux)
        store.setAuxChecked(aux, data.aux[aux] != 0);
    store.SetFMEChecked(0, data.fme[0] != 0);
    store.SetFMEChecked(1, data.fme[1] != 0);
    store.SetHMEChecked(data.hme != 0);
}

// The selection stored in a slot, read back by recalling it without telling the GUI.
tag_sAllTransData Slot(AllTransVars& store, int slot) {
    // Recalling overwrites the current selection, so it is saved here and put back below. Without
    // that, looking into a slot would change the state the test goes on to check.
    const tag_sAllTransData current = store.GetCurrent();
    store.RecallAllTrans(slot, false);
    const tag_sAllTransData stored = store.GetCurrent();
    MakeCurrent(store, current);
    return stored;
}

class AllTransitionSelection : public TransitionProperties {
protected:
    // Gives every test the same start, aux 7 with M/E 1, both as the current selection and in slot
    // 0, so leftovers from an earlier test in the store do not matter. The store is checked for
    // null before store() dereferences it.
    void SetUp() override {
        TransitionProperties::SetUp();
        ASSERT_NE(GetAllTransVars(), nullptr);
        MakeCurrent(store(), Selection({7}, true, false, false));
        store().SaveAllTrans(0);
        gui.changes.clear();
    }
    static AllTransVars& store() { return *GetAllTransVars(); }
};

TEST_F(AllTransitionSelection, aSelectionReplacesTheCurrentOneIsKeptInSlotZeroAndShown) {
    // In the list 100 is M/E 1, 101 is M/E 2 and 102 the program bank; lower numbers are aux
    // outputs counted from 0. The starting aux 7 and M/E 1 have to disappear, and the echo is
    // written afresh from the result, without the empty entry.
    frame->SetValue("0,3,,101,102", "TransitionAllTrans_Sel", 1);
    const tag_sAllTransData expected = Selection({0, 3}, false, true, true);
    EXPECT_TRUE(Same(store().GetCurrent(), expected));
    EXPECT_TRUE(Same(Slot(store(), 0), expected));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"0,3,101,102", "TransitionAllTrans_Sel", "1"}}));
    EXPECT_TRUE(CommandDocs().empty()) << "the selection is the controller's own";

    // Numbers up to 99 name aux outputs (those past the 30th select nothing); above 101 the program bank.
    gui.changes.clear();
    // 29 is the last aux output, 30 and 99 select nothing, 150 counts as the program bank, and the
    // text x reads as 0 and so selects aux 0. The echo therefore reports 0,29,102 in ascending
    // order.
    frame->SetValue("29,30,99,150,x", "TransitionAllTrans_Sel", QString("1"));
    EXPECT_TRUE(Same(store().GetCurrent(), Selection({0, 29}, false, false, true)));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"0,29,102", "TransitionAllTrans_Sel", "1"}}));
}

// All Off is a selection like any other: kept in slot 0, so that a fresh start finds nothing selected.
TEST_F(AllTransitionSelection, anEmptySelectionClearsAndIsKeptInSlotZero) {
    // The start selection is not empty, so both the current selection and slot 0 have to change
    // for this to pass.
    frame->SetValue("", "TransitionAllTrans_Sel", 1);
    EXPECT_TRUE(Same(store().GetCurrent(), tag_sAllTransData{}));
    EXPECT_TRUE(Same(Slot(store(), 0), tag_sAllTransData{}));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"", "TransitionAllTrans_Sel", "1"}}));
}

// The device lists valid outputs, so the value alone is what stops the request.
TEST_F(AllTransitionSelection, aValueOtherThanOneIsReportedAndChangesNothing) {
    MessageCapture capture;
    frame->SetValue("0,1", "TransitionAllTrans_Sel", 0);
    EXPECT_TRUE(capture.Contains("TRANS_ALL_SELECTED_PROPERTY with value = 0 NOT handled")) << capture.All();
    EXPECT_TRUE(Same(store().GetCurrent(), Selection({7}, true, false, false)));
    EXPECT_TRUE(gui.changes.empty());
}

TEST_F(AllTransitionSelection, learnAndRecallUseTheSlotsAndAreAlwaysEchoed) {
    // Learning copies the current selection, still the one from set-up, into slot 4.
    frame->SetValue("", "TransitionAllTrans_Learn", 4);
    EXPECT_TRUE(Same(Slot(store(), 4), Selection({7}, true, false, false)));

    // A different selection is made current, so that the recall has something visible to replace.
    MakeCurrent(store(), Selection({1}, false, false, true));
    gui.changes.clear();
    frame->SetValue("", "TransitionAllTrans_Recall", 4);
    EXPECT_TRUE(Same(store().GetCurrent(), Selection({7}, true, false, false)));
    // The order counts: the recalled selection is shown first, then the recall request itself is
    // echoed.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"7,100", "TransitionAllTrans_Sel", "1"},
                                                   {"", "TransitionAllTrans_Recall", "4"}}));

    // Slot 11 does not exist: nothing is learnt or recalled, and the request is still echoed.
    MakeCurrent(store(), Selection({2}, false, false, false));
    gui.changes.clear();
    frame->SetValue("dev", "TransitionAllTrans_Learn", 11);
    frame->SetValue("dev", "TransitionAllTrans_Recall", 11);
    EXPECT_TRUE(Same(store().GetCurrent(), Selection({2}, false, false, false)));
    // No selection change appears before the recall echo this time, because nothing was recalled.
    // The device text is passed back as it came.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"dev", "TransitionAllTrans_Learn", "11"},
                                                   {"dev", "TransitionAllTrans_Recall", "11"}}));
}

} // namespace

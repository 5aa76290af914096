// The transition page and its rate setup sub-page on the page rig: what each press sends, and what each report
// shows.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/transition/TransitionScreen.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// These are positions on the transition page's tool bar, counted from 0, and are what pressToolBar
// takes. The two setup positions double as the mode argument of openSetup, because each opens the
// setup sub-page in its own mode.
constexpr int kTransSetAll = 9, kTransAuxSetup = 7, kTransAllSetup = 8;
// Positions on the tool bar of the setup sub-page, which replaces the transition page's bar. The
// same position means something else on each page, so these are valid only after openSetup.
constexpr int kTransSetupAllOffButton = 1, kTransSetupAllAuxOnButton = 2;

// Aux outputs fed by the M/E card: aux indexes 2 and 5 by program output 1 (a mixer: both setups), 7 by output 2
// (Pgm/Pvw: all-transition setup only), 0 by output 3 (a mixer), 9 by a preview output (neither).
const std::vector<ReportedTriple> kTransitionAuxes = {
    {"", "ST_MECard", "0 2 0 0"},
    {"", "AUX_OutMap", "1|1|8|0|2|Cam C"},
    {"", "AUX_OutMap", "3|1|8|0|0|Cam A"},
    {"", "AUX_OutMap", "6|1|8|0|0|Cam A2"},
    {"", "AUX_OutMap", "8|1|8|0|1|Cam B"},
    {"", "AUX_OutMap", "10|2|8|0|0|Pvw"},
    {"0 8 1", "AUX_OutMixerType", "1"},
    {"0 8 2", "AUX_OutMixerType", "3"},
    {"0 8 3", "AUX_OutMixerType", "2"},
};

// The tests build a new one for every case, so rates, selections and set-all mode start from their
// defaults and no case depends on the one before it.
class TransitionPage {
public:
    // The cast gives null if the menu of that name is some other class. The constructor cannot
    // fail a test, so some tests assert page first; the helpers below use it unchecked.
    TransitionPage() { page = dynamic_cast<TransitionScreen*>(rig.showPage("Transition Menu")); }

    // Reports go in one by one in list order, and cases rely on that: curve 3 followed by curve 7
    // shows that the second report leaves the first one's result standing.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // Rows are stages in the order M/E 1, M/E 2, PGM, FTB, so row 2 with curve 1 sends the PGM
    // curve 1. Returns whether the click was accepted.
    bool pressCurve(int row, int curve) { return PageRig::click(page->curveToolBar(row)->buttons().value(curve)); }
    // Checked curve of each row, "0123" style.
    std::string curves() const {
        // One digit per stage, in row order: "0300" means that the second row, M/E 2, has curve 3
        // active. A single character is enough because curves run from 0 to 3.
        std::string s;
        for (int row = 0; row < TransitionScreen::kStages; ++row)
            s += char('0' + page->curveToolBar(row)->getActiveButton());
        return s;
    }
    // The press goes to whichever page is in front, so the transition page must be showing. To
    // change from one setup mode to the other, a test first goes back with button 9 of the setup
    // page.
    TransSetupSubScreen* openSetup(int button) {
        rig.pressToolBar(button);
        return page->setupSubScreen();
    }
    // A keypad entry on the rate knob: a value to set (usage 0) or a trim up (1) or down (2).
    void keypad(int usage, int value) { rig.knobButton(0)->sendValueAndUsage(QVariant(value), usage); }
    // Aux indexes 2 (rate 30, as they start) and 5 (rate 45) selected in aux transition setup.
    void selectRates30And45(TransSetupSubScreen* s) {
        // Rate reports number the auxes from 1, while buttons, selections and sent triples use the
        // index from 0. Number 6 is therefore the aux behind auxButton(5). Aux index 2 gets no
        // report and keeps its starting rate of 30.
        rig.report("6", "AUX_OutTransRate", "45");
        // Aux 2 is clicked first and is also the lower index. It is the one whose rate a blank
        // knob steps from.
        PageRig::click(s->auxButton(2));
        PageRig::click(s->auxButton(5));
    }

    PageRig rig;
    TransitionScreen* page = nullptr;
};

// Each case runs its press on a new page and compares the complete list of triples, so an extra,
// missing or reordered send fails as much as a wrong value. Rates start at 0, which is why one
// step up sends 1.
TEST(TransitionScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::function<void(TransitionPage&)> press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"M/E 1 Trans", [](TransitionPage& t) { t.rig.pressToolBar(1); }, {sent("M/E 1", "TransitionAuto", "1")}},
        {"M/E 2 Trans", [](TransitionPage& t) { t.rig.pressToolBar(2); }, {sent("M/E 2", "TransitionAuto", "1")}},
        {"PGM Trans", [](TransitionPage& t) { t.rig.pressToolBar(3); }, {sent("PGM", "TransitionAuto", "1")}},
        {"All Trans", [](TransitionPage& t) { t.rig.pressToolBar(4); }, {sent("ALL", "TransitionAuto", "1")}},
        {"All Cut", [](TransitionPage& t) { t.rig.pressToolBar(5); }, {sent("ALL", "TransitionCut", "1")}},
        {"S-Curve of PGM", [](TransitionPage& t) { t.pressCurve(2, 1); }, {sent("PGM", "TransitionCurve", 1)}},
        {"Exponent of FTB", [](TransitionPage& t) { t.pressCurve(3, 3); }, {sent("FTB", "TransitionCurve", 3)}},
        {"FTB knob up one", [](TransitionPage& t) { t.rig.turnKnob(3, 1); }, {sent("FTB", "TransitionRate", 1)}},
        {"a knob entry of 999", [](TransitionPage& t) { t.rig.knobButton(1)->sendValue(QVariant(999.0)); },
         {sent("M/E 2", "TransitionRate", 999)}},
        {"set-all: one turn sets every stage",
         [](TransitionPage& t) {
             // In set-all mode a turn of any one knob should reach all the stages. Here knob 0
             // goes from 0 to 1, and four triples with the value 1 follow in row order.
             t.rig.pressToolBar(kTransSetAll);
             t.rig.turnKnob(0, 1);
         },
         {sent("M/E 1", "TransitionRate", 1), sent("M/E 2", "TransitionRate", 1), sent("PGM", "TransitionRate", 1),
          sent("FTB", "TransitionRate", 1)}},
        {"set-all ends when the keypad closes",
         [](TransitionPage& t) {
             // Calling onKeypadHideShow(false) stands in for the keypad closing, without opening
             // one. The turn afterwards must send for M/E 1 alone, which shows that the mode has
             // ended.
             t.rig.pressToolBar(kTransSetAll);
             t.rig.page()->knobsToolbar()->onKeypadHideShow(false);
             t.rig.turnKnob(0, 1);
         },
         {sent("M/E 1", "TransitionRate", 1)}},
        {"set-all pressed off again", [](TransitionPage& t) {
             // The button toggles: the second press ends the mode, so turning knob 2 sends for PGM
             // only.
             t.rig.pressToolBar(kTransSetAll);
             t.rig.pressToolBar(kTransSetAll);
             t.rig.turnKnob(2, 1);
         },
         {sent("PGM", "TransitionRate", 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionPage t;
        // A failed ASSERT returns from the whole test, so the remaining cases are not run either.
        // That avoids using a null page in them.
        ASSERT_NE(t.page, nullptr);
        // takeSent hands over what was sent and empties the record, so the comparison below sees
        // only what the press caused.
        t.rig.takeSent();
        c.press(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

TEST(TransitionScreen, showsItsBarsAndOneCheckedCurvePerRow) {
    TransitionPage t;
    // One character per button, from position 0. The E at positions 1 to 5 covers the transition
    // and cut buttons, and the E at 7 to 9 covers the two setups and set-all.
    EXPECT_EQ(t.rig.toolBarStates(), "-EEEEE-EEE");
    EXPECT_EQ(t.rig.knobTexts(), (QStringList{"M/E 1", "M/E 2", "PGM", "FTB"}));
    EXPECT_EQ(t.curves(), "0000");
    t.pressCurve(2, 1);
    // The row shows the pressed curve at once; the test feeds no report to confirm it.
    EXPECT_EQ(t.curves(), "0010");
    // curves() reads only the active button of a row, so it would not notice a second button left
    // down. Counting the checked buttons does.
    int checked = 0;
    for (TouchButton* b : t.page->curveToolBar(2)->buttons())
        checked += b->isChecked();
    EXPECT_EQ(checked, 1);
    t.rig.pressToolBar(kTransSetAll);
    EXPECT_TRUE(t.page->setAllMode());
    t.rig.page()->knobsToolbar()->onKeypadHideShow(false);
    EXPECT_FALSE(t.page->setAllMode());
}

// The page background runs from dark at the top to light below: every row label reads where it sits.
TEST(TransitionScreen, rowLabelsReadOnThePageBackground) {
    TransitionPage t;
    ASSERT_NE(t.page, nullptr);
    for (const char* caption : {"M/E 1", "M/E 2", "PGM", "FTB"}) {
        SCOPED_TRACE(caption);
        // The knobs carry the same four captions, so the search is limited to direct children of
        // the page and cannot pick up a label nested deeper. If several matched, the last one
        // would be used.
        const QLabel* label = nullptr;
        for (const QLabel* l : t.page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text() == QLatin1String(caption))
                label = l;
        ASSERT_NE(label, nullptr);
        // qGray reduces a colour to a brightness from 0 to 255, so text and background can be
        // compared as two numbers whatever their hues.
        const int text = qGray(label->palette().color(QPalette::WindowText).rgb());
        // The label is a direct child, so its geometry is in page coordinates and the centre can
        // be used as a height on the page without mapping. The background varies with height,
        // hence a sample for each label.
        const int back = qGray(t.page->backgroundColorAt(label->geometry().center().y()).rgb());
        // The difference counts in either direction, so light text on dark and dark text on light
        // both pass. Text 20 on 130 differs by 110 and passes; text 60 on 130 differs by 70 and
        // fails.
        EXPECT_GE(std::abs(text - back), 100) << "text " << text << " on " << back;
    }
}

TEST(TransitionScreen, reportsChangeWhatThePageShows) {
    // Reads the buttons for M/E 1, M/E 2 and PGM, in that order. The activity report has another
    // order: PGM, M/E 1, M/E 2. So "0 1 0" turns the first button red and gives "Rdd", and "1 0 1"
    // gives "dRR".
    const auto colours = [](TransitionPage& t) {
        std::string s;
        for (int b : {1, 2, 3})
            s += t.rig.toolBarButton(b)->backColor() == Colors::warningRed ? 'R' : 'd';
        return s;
    };
    // Ignored reports are checked by what they leave alone: a rate for DSK must not land on the
    // FTB knob, which stays at 0, and an activity report with two fields instead of three is
    // dropped as a whole.
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        std::function<std::string(TransitionPage&)> look;
        std::string shows;
    } cases[] = {
        {"M/E 2 curve 3", {{"M/E 2", "TransitionCurve", "3"}}, [](TransitionPage& t) { return t.curves(); }, "0300"},
        {"a curve past 3 changes nothing",
         {{"M/E 2", "TransitionCurve", "3"}, {"M/E 2", "TransitionCurve", "7"}},
         [](TransitionPage& t) { return t.curves(); },
         "0300"},
        {"FTB rate 45", {{"FTB", "TransitionRate", "45"}},
         [](TransitionPage& t) { return t.rig.knobButton(3)->value().toString().toStdString(); }, "45"},
        {"a rate for DSK is ignored", {{"DSK", "TransitionRate", "45"}},
         [](TransitionPage& t) { return t.rig.knobButton(3)->value().toString().toStdString(); }, "0"},
        {"M/E 1 in transition", {{"ALL", "TransitionAuto", "0 1 0"}}, colours, "Rdd"},
        {"PGM and M/E 2 in transition, then done",
         {{"ALL", "TransitionAuto", "1 0 1"}},
         colours,
         "dRR"},
        {"two fields change nothing", {{"ALL", "TransitionAuto", "1 1"}}, colours, "ddd"},
        {"activity for a bank device is ignored", {{"M/E 1", "TransitionAuto", "1 1 1"}}, colours, "ddd"},
        {"a selection report reaches the setup page",
         {{"100,102", "TransitionAllTrans_Sel", "1"}},
         [](TransitionPage& t) {
             // The setup page is read without having been opened, so it has to take in selection
             // reports while hidden. Stages appear in a selection as 100 plus their index: 100 and
             // 102 check the first and third buttons.
             std::string s;
             for (int stage = 0; stage < 3; ++stage)
                 s += t.page->setupSubScreen()->stageButton(stage)->isChecked() ? 'C' : '-';
             return s;
         },
         "C-C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionPage t;
        t.feed(c.reports);
        EXPECT_EQ(c.look(t), c.shows);
        // Taking in a report must not send anything; otherwise the page would answer the
        // controller with its own state.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(TransSetupSubScreen, opensInEitherModeWithItsLook) {
    TransitionPage t;
    t.feed(kTransitionAuxes);
    // The auxes are fed before the page opens, so opening must show state that was reported
    // earlier.
    TransSetupSubScreen* setup = t.openSetup(kTransAllSetup);
    ASSERT_EQ(t.rig.page(), setup);
    EXPECT_EQ(t.rig.title(), "Transition Menu > All Trans Setup");
    // In this mode positions 1 and 2 (All Off, All Aux On) and 5 and 6 (All Trans, All Cut) are
    // enabled. In aux mode below, All Off and the two transition buttons are not.
    EXPECT_EQ(t.rig.toolBarStates(), "EEEE-EE--E");
    EXPECT_TRUE(setup->meFrame()->isVisible());
    EXPECT_EQ(setup->auxButton(7)->isEnabled(), true);
    EXPECT_EQ(setup->auxButton(9)->isEnabled(), false);

    // On the setup page position 9 leads back, whereas on the transition page the same position is
    // set-all. The assertion that follows makes sure that the next openSetup presses the right
    // bar.
    t.rig.pressToolBar(9);
    ASSERT_EQ(t.rig.page(), t.page);
    setup = t.openSetup(kTransAuxSetup);
    EXPECT_EQ(t.rig.title(), "Transition Menu > Aux Trans Setup");
    EXPECT_EQ(t.rig.toolBarStates(), "--EE-----E");
    // Aux transition setup involves no M/E or PGM stages, so their frame is hidden.
    EXPECT_FALSE(setup->meFrame()->isVisible());
    EXPECT_FALSE(setup->auxButton(7)->isEnabled()) << "Pgm/Pvw mixes only in all transitions";
    EXPECT_TRUE(setup->auxButton(2)->isEnabled());
    EXPECT_EQ(t.rig.knobStates(), "d---") << "no aux selected";
}

// The mode column is the tool bar button that opens the setup page. In all-transition mode each
// click sends the entire selection; in aux mode the clicks send nothing, which is why those lists
// contain only rates.
TEST(TransSetupSubScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        int mode;
        std::function<void(TransitionPage&, TransSetupSubScreen*)> press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"stages M/E 1 and PGM with auxes 0 and 7", kTransAllSetup,
         [](TransitionPage&, TransSetupSubScreen* s) {
             // The selection lists stages before auxes, each in ascending order, regardless of the
             // order of presses. The last click adds stage 2, and "100,0,7" becomes "100,102,0,7"
             // rather than gaining 102 at the end.
             PageRig::click(s->stageButton(0));
             PageRig::click(s->auxButton(0));
             PageRig::click(s->auxButton(7));
             PageRig::click(s->stageButton(2));
         },
         {sent("100", "TransitionAllTrans_Sel", "1"), sent("100,0", "TransitionAllTrans_Sel", "1"),
          sent("100,0,7", "TransitionAllTrans_Sel", "1"), sent("100,102,0,7", "TransitionAllTrans_Sel", "1")}},
        {"All Off", kTransAllSetup, [](TransitionPage& t, TransSetupSubScreen*) { t.rig.pressToolBar(kTransSetupAllOffButton); },
         {sent("", "TransitionAllTrans_Sel", "1")}},
        {"All Aux On takes the available auxes", kTransAllSetup,
         [](TransitionPage& t, TransSetupSubScreen*) { t.rig.pressToolBar(kTransSetupAllAuxOnButton); },
         {sent("0,2,5,7", "TransitionAllTrans_Sel", "1")}},
        {"All Trans and All Cut", kTransAllSetup,
         [](TransitionPage& t, TransSetupSubScreen*) {
             // All Trans and All Cut sit one position further along here than on the transition
             // page, where they are 4 and 5.
             t.rig.pressToolBar(5);
             t.rig.pressToolBar(6);
         },
         {sent("ALL", "TransitionAuto", "1"), sent("ALL", "TransitionCut", "1")}},
        {"Learn into register 4, then its echo; a checked register sends nothing", kTransAllSetup,
         [](TransitionPage& t, TransSetupSubScreen* s) {
             // Learn has to be pressed first: it makes the next register press store. Without it a
             // register press recalls, as in the register 10 case.
             PageRig::click(s->learnButton());
             PageRig::click(s->registerButton(4));
             EXPECT_TRUE(s->registerButton(4)->isChecked());
             // The register stays checked until the controller echoes its number. The expected
             // list holds one triple, so neither checking nor unchecking the button may send
             // anything more.
             t.rig.report("", "TransitionAllTrans_Learn", "4");
             EXPECT_FALSE(s->registerButton(4)->isChecked());
         },
         {sent("", "TransitionAllTrans_Learn", "4")}},
        {"recall register 10", kTransAllSetup,
         [](TransitionPage&, TransSetupSubScreen* s) { PageRig::click(s->registerButton(10)); },
         {sent("", "TransitionAllTrans_Recall", "10")}},
        {"rate of auxes 2 and 5 set to 60", kTransAuxSetup,
         [](TransitionPage& t, TransSetupSubScreen* s) {
             // Number 3 is aux index 2, given here the rate it also starts with, against 45 for
             // index 5.
             t.rig.report("3", "AUX_OutTransRate", "30");
             t.selectRates30And45(s);
             EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "") << "differing rates show blank";
             // A value to set is the same for all selected auxes, so it goes out as one triple
             // naming both. A trim, in contrast, needs one triple per aux.
             t.keypad(0, 60);
         },
         {sent("2,5", "AUX_OutTransRate", 60)}},
        {"a blank rate knob steps from the first selected aux's rate", kTransAuxSetup,
         [](TransitionPage& t, TransSetupSubScreen* s) {
             t.selectRates30And45(s);
             t.rig.takeSent();
             // The knob is blank because the rates are 30 and 45. The step starts from aux 2, the
             // first selected: 30 + 1 = 31, and both auxes are sent 31, so aux 5 comes down from
             // 45.
             t.rig.turnKnob(0, 1);
         },
         {sent("2,5", "AUX_OutTransRate", 31)}},
        {"an aux that turns Pgm/Pvw leaves the selection and the knob steps from the rest", kTransAuxSetup,
         [](TransitionPage& t, TransSetupSubScreen* s) {
             // Aux index 5 moves to output 3 (a mixer), whose mixer then becomes Pgm/Pvw.
             t.rig.report("", "AUX_OutMap", "6|1|8|0|2|Cam A2");
             // The map report above must come first. With aux 5 still on output 1, beside aux 2, a
             // change of mixer type would take both out of the selection instead of one.
             t.selectRates30And45(s);
             EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "");
             t.rig.report("0 8 3", "AUX_OutMixerType", "3");
             EXPECT_FALSE(s->auxButton(5)->isEnabled());
             EXPECT_FALSE(s->auxButton(5)->isChecked());
             // With aux 5 gone only the rate 30 is left, so the knob is no longer blank. The turn
             // below sends 31 for aux 2 alone.
             EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "30");
             t.rig.takeSent();
             t.rig.turnKnob(0, 1);
         },
         {sent("2", "AUX_OutTransRate", 31)}},
        {"trim up by 10 sends each its own", kTransAuxSetup,
         [](TransitionPage& t, TransSetupSubScreen* s) {
             // A trim is added to each aux's own rate, which keeps their difference: 30 + 10 = 40
             // and 45 + 10 = 55.
             t.selectRates30And45(s);
             t.keypad(1, 10);
         },
         {sent("2", "AUX_OutTransRate", 40u), sent("5", "AUX_OutTransRate", 55u)}},
        {"trim down by 50 stops at 0", kTransAuxSetup,
         [](TransitionPage& t, TransSetupSubScreen* s) {
             // 30 - 50 and 45 - 50 are both below zero. Each has to be held at 0, since the rates
             // sent are unsigned and a negative result would wrap to a huge number.
             t.selectRates30And45(s);
             t.keypad(2, 50);
         },
         {sent("2", "AUX_OutTransRate", 0u), sent("5", "AUX_OutTransRate", 0u)}},
        {"no aux selected sends nothing", kTransAuxSetup,
         [](TransitionPage& t, TransSetupSubScreen*) { t.keypad(0, 60); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionPage t;
        t.feed(kTransitionAuxes);
        TransSetupSubScreen* setup = t.openSetup(c.mode);
        t.rig.takeSent();
        c.press(t, setup);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

TEST(TransSetupSubScreen, reportsChangeWhatThePageShows) {
    // Three stage marks, a bar, then marks for auxes 0, 2, 3, 5, 7 and 12. A selection of 2, 3,
    // 12, 100 and 102 gives "C-C|-C----": auxes 3 and 12 have no assignment, so they stay
    // unchecked.
    const auto checks = [](TransSetupSubScreen* s) {
        std::string out;
        for (int stage = 0; stage < 3; ++stage)
            out += s->stageButton(stage)->isChecked() ? 'C' : '-';
        out += '|';
        for (int aux : {0, 2, 3, 5, 7, 12})
            out += s->auxButton(aux)->isChecked() ? 'C' : '-';
        return out;
    };
    const struct {
        const char* what;
        int mode;
        // These arrive after the setup page has opened. Rates for numbers 0 and 31 would fall at
        // indexes -1 and 30, outside the 30 auxes; the case reads indexes 0 and 29 to show that
        // such numbers are not moved to the nearest valid aux.
        std::vector<ReportedTriple> reports;
        std::function<std::string(TransSetupSubScreen*)> look;
        std::string shows;
    } cases[] = {
        {"a selection checks its stages and enabled auxes", kTransAllSetup,
         {{"2,3,12,100,102", "TransitionAllTrans_Sel", "1"}}, checks, "C-C|-C----"},
        {"an empty selection unchecks all", kTransAllSetup,
         {{"2,100,102", "TransitionAllTrans_Sel", "1"}, {"", "TransitionAllTrans_Sel", "1"}}, checks, "---|------"},
        {"aux numbers past 29 in a selection are dropped", kTransAllSetup,
         {{"0,45,101", "TransitionAllTrans_Sel", "1"}}, checks, "-C-|C-----"},
        {"reported rates are stored by aux number less one", kTransAuxSetup,
         {{"3,6", "AUX_OutTransRate", "45"}},
         [](TransSetupSubScreen* s) { return std::to_string(s->auxRate(2)) + "," + std::to_string(s->auxRate(5)); },
         "45,45"},
        {"rates for aux numbers 0 and 31 are refused", kTransAuxSetup,
         {{"0,31", "AUX_OutTransRate", "45"}},
         [](TransSetupSubScreen* s) { return std::to_string(s->auxRate(0)) + "," + std::to_string(s->auxRate(29)); },
         "30,30"},
        {"a rate for an aux that is not a mixer is kept", kTransAuxSetup,
         {{"8", "AUX_OutTransRate", "45"}},
         [](TransSetupSubScreen* s) { return std::to_string(s->auxRate(7)); }, "45"},
        {"one selected aux shows its rate", kTransAuxSetup,
         {{"6", "AUX_OutTransRate", "45"}},
         [](TransSetupSubScreen* s) {
             // The rate was reported before the aux was selected, so the knob must fetch the
             // stored rate at the click.
             PageRig::click(s->auxButton(5));
             return s->knobsToolbar()->knobButton(0)->value().toString().toStdString();
         },
         "45"},
        // Names are shown in two lines of four characters.
        {"a card name renames the aux its program output feeds", kTransAllSetup,
         {{"0 8 2", "AUX_OutCardName", "Studio"}},
         [](TransSetupSubScreen* s) { return s->auxButton(7)->text().toStdString(); }, "Stud\n io "},
        {"a card name for module 31 is ignored", kTransAllSetup,
         {{"0 8 2", "AUX_OutCardName", "Studio"}, {"31 8 2", "AUX_OutCardName", "Other"}},
         [](TransSetupSubScreen* s) { return s->auxButton(7)->text().toStdString(); }, "Stud\n io "},
        {"a preview name goes to the aux the preview output feeds", kTransAllSetup,
         {{"0 8 1", "AUX_OutCardPvwName", "Look"}},
         [](TransSetupSubScreen* s) { return s->auxButton(9)->text().toStdString(); }, "Look\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionPage t;
        t.feed(kTransitionAuxes);
        TransSetupSubScreen* setup = t.openSetup(c.mode);
        t.feed(c.reports);
        EXPECT_EQ(c.look(setup), c.shows);
    }
}

// In aux transition setup the frame reports another selection: the rate knob shows the rate of the auxes now
// selected and turns theirs, and a rate keypad opened for the old selection closes with nothing sent.
TEST(TransSetupSubScreen, aReportedSelectionMovesTheRateKnob) {
    // The steps start from the rates of the new selection: 45 + 1 = 46 for aux 5 alone, and 30 + 1
    // = 31 for auxes 2 and 5, whose knob is blank. An empty selection disables the knob, and a
    // turn then sends nothing.
    const struct {
        const char* selection;
        const char* shown; // the rate knob after the report; "" blank
        bool enabled;
        std::vector<SentTriple> turned; // what one step up then sends
    } cases[] = {
        {"5", "45", true, {sent("5", "AUX_OutTransRate", 46)}},
        {"2,5", "", true, {sent("2,5", "AUX_OutTransRate", 31)}},
        {"", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        TransitionPage t;
        t.feed(kTransitionAuxes);
        TransSetupSubScreen* setup = t.openSetup(kTransAuxSetup);
        t.rig.report("6", "AUX_OutTransRate", "45");
        ASSERT_TRUE(PageRig::click(setup->auxButton(2)));
        ASSERT_EQ(t.rig.knobButton(0)->value().toString(), "30");
        ASSERT_TRUE(t.rig.pressKnob(0));
        VirtualKeypad* keypad = setup->knobsToolbar()->keypad();
        // One digit is typed and not entered, so an unfinished value exists when the selection
        // changes. It was meant for aux 2 and must not reach the new selection.
        ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Six)));
        t.rig.takeSent();
        // The value "0" goes with the selection of aux transition setup; the reports for
        // all-transition setup carry "1".
        t.rig.report(c.selection, "TransitionAllTrans_Sel", "0");
        EXPECT_FALSE(keypad->isVisible());
        EXPECT_EQ(t.rig.knobButton(0)->value().toString().toStdString(), c.shown);
        EXPECT_EQ(t.rig.knobButton(0)->isEnabled(), c.enabled);
        t.rig.turnKnob(0, 1);
        EXPECT_EQ(t.rig.takeSent(), c.turned);
    }
}

// A selected aux that goes away leaves the selection the rate keypad was opened for: the keypad closes with nothing
// sent, and the knob shows and turns the rate of the auxes still selected.
TEST(TransSetupSubScreen, aSelectedAuxGoingAwayClosesTheRateKeypad) {
    const struct {
        const char* what;
        // Auxes 2 and 5 share program output 1, so a change to its mixer or its card takes both
        // away. Only unassigning aux 2 by itself can leave aux 5 selected.
        bool withAux5;
        std::vector<ReportedTriple> away;
        const char* shown; // the rate knob afterwards; "" blank
        bool enabled;
        std::vector<SentTriple> turned; // what one step up then sends
    } cases[] = {
        {"aux 2 unassigned, aux 5 still selected", true, {{"", "AUX_OutMap", "3|0|0|31|0|"}}, "45", true,
         {sent("5", "AUX_OutTransRate", 46)}},
        {"aux 2 no longer a mixer", false, {{"0 8 1", "AUX_OutMixerType", "0"}}, "", false, {}},
        {"aux 2's card stops", false, {{"", "ST_MECard", "0 1 0 0"}}, "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionPage t;
        t.feed(kTransitionAuxes);
        TransSetupSubScreen* setup = t.openSetup(kTransAuxSetup);
        t.rig.report("6", "AUX_OutTransRate", "45");
        ASSERT_TRUE(PageRig::click(setup->auxButton(2)));
        // With both selected the knob starts blank, from 30 and 45, and has to change to 45 once
        // aux 2 has gone.
        if (c.withAux5) {
            ASSERT_TRUE(PageRig::click(setup->auxButton(5)));
        }
        ASSERT_TRUE(t.rig.pressKnob(0));
        VirtualKeypad* keypad = setup->knobsToolbar()->keypad();
        ASSERT_TRUE(keypad->isVisible());
        ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Six)));
        t.rig.takeSent();
        t.feed(c.away);
        EXPECT_FALSE(keypad->isVisible());
        // Enter is tried on the closed keypad, with the click's result ignored, to show that the
        // typed 6 can no longer be sent as a rate. The check that follows also covers the reports
        // themselves.
        PageRig::click(keypad->buttonById(VirtualKeypad::Enter));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
        EXPECT_EQ(t.rig.knobButton(0)->value().toString().toStdString(), c.shown);
        EXPECT_EQ(t.rig.knobButton(0)->isEnabled(), c.enabled);
        t.rig.turnKnob(0, 1);
        EXPECT_EQ(t.rig.takeSent(), c.turned);
    }
}

// Auxes 2 and 5 go away and come back while the all-transition selection holds aux 2 (sent by the operator) or
// 2 and 5 (reported while they were away): they show selected again, as the controller still takes them along.
// A touch while they are away changes only what it touched: aux 2 stays in the selection it sends.
TEST(TransSetupSubScreen, anAuxBackFromAwayShowsTheControllersAllTransSelection) {
    // Three ways to lose auxes 2 and 5 and get them back. Each is combined with each history
    // below, so a selection must survive a card stop, a mixer change and a new assignment alike.
    const struct {
        const char* what;
        std::vector<ReportedTriple> away, back;
    } paths[] = {
        {"the M/E card stops and restarts", {{"", "ST_MECard", "0 1 0 0"}}, {{"", "ST_MECard", "0 2 0 0"}}},
        {"the mixer turns Standard and back", {{"0 8 1", "AUX_OutMixerType", "0"}},
         {{"0 8 1", "AUX_OutMixerType", "1"}}},
        {"the auxes are unassigned and assigned again",
         {{"", "AUX_OutMap", "3|0|0|31|0|"}, {"", "AUX_OutMap", "6|0|0|31|0|"}},
         {{"", "AUX_OutMap", "3|1|8|0|0|Cam A"}, {"", "AUX_OutMap", "6|1|8|0|0|Cam A2"}}},
    };
    const auto clickAux2 = [](TransitionPage&, TransSetupSubScreen* s) { PageRig::click(s->auxButton(2)); };
    const auto nothing = [](TransitionPage&, TransSetupSubScreen*) {};
    const struct {
        const char* what;
        std::function<void(TransitionPage&, TransSetupSubScreen*)> before, whileAway;
        std::string shows; // stages | auxes 2 and 5
        // The checked buttons show only what is displayed. A press on aux 7 sends the entire held
        // selection, and so reveals whether aux 2 or 5 was dropped from it without a visible sign.
        SentTriple next;   // what a press on aux 7 then sends
    } histories[] = {
        {"selected by the operator", clickAux2, nothing, "---|C-", sent("2,7", "TransitionAllTrans_Sel", "1")},
        {"reported while away", nothing,
         [](TransitionPage& t, TransSetupSubScreen*) { t.rig.report("2,5,100", "TransitionAllTrans_Sel", "1"); },
         "C--|CC", sent("100,2,5,7", "TransitionAllTrans_Sel", "1")},
        {"M/E 2 touched while away", clickAux2,
         [](TransitionPage&, TransSetupSubScreen* s) { PageRig::click(s->stageButton(1)); }, "-C-|C-",
         sent("101,2,7", "TransitionAllTrans_Sel", "1")},
    };
    for (const auto& p : paths) {
        for (const auto& h : histories) {
            SCOPED_TRACE(std::string(p.what) + ", " + h.what);
            TransitionPage t;
            t.feed(kTransitionAuxes);
            TransSetupSubScreen* setup = t.openSetup(kTransAllSetup);
            h.before(t, setup);
            t.feed(p.away);
            // If the auxes had not really gone, the rest would pass without testing anything.
            ASSERT_FALSE(setup->auxButton(2)->isEnabled());
            h.whileAway(t, setup);
            // Drops the clicks' own sends, including the one for M/E 2 while the auxes are away,
            // so that the later check for silence covers only their return.
            t.rig.takeSent();
            t.feed(p.back);
            std::string shows;
            for (int stage = 0; stage < 3; ++stage)
                shows += setup->stageButton(stage)->isChecked() ? 'C' : '-';
            shows += '|';
            for (int aux : {2, 5})
                shows += setup->auxButton(aux)->isChecked() ? 'C' : '-';
            EXPECT_EQ(shows, h.shows);
            EXPECT_TRUE(t.rig.takeSent().empty());
            ASSERT_TRUE(PageRig::click(setup->auxButton(7)));
            // For the M/E 2 history the held selection is stage 101 and aux 2, and the press adds
            // 7, giving "101,2,7".
            EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{h.next});
        }
    }
}

// The frame reports a rate for an aux that is not a mixer yet; once it is one, the knob shows that rate and steps
// from it, as the frame does.
TEST(TransSetupSubScreen, aRateReportedBeforeTheAuxMixesIsShownOnceItDoes) {
    const struct {
        const char* what;
        // The report takes the number from 1 and the sent triple the index from 0, so the same aux
        // is "8" on the way in and "7" on the way out.
        const char* auxNumber;
        const char* aux; // its index
        std::vector<ReportedTriple> becomesMixer;
    } cases[] = {
        {"a Pgm/Pvw output turns Mixer", "8", "7", {{"0 8 2", "AUX_OutMixerType", "1"}}},
        {"an unassigned aux is assigned to a mixer", "30", "29", {{"", "AUX_OutMap", "30|1|8|0|0|Cam Z"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionPage t;
        t.feed(kTransitionAuxes);
        TransSetupSubScreen* setup = t.openSetup(kTransAuxSetup);
        const int aux = std::stoi(c.aux);
        // The aux must still be unavailable when the rate arrives; otherwise this would only
        // repeat the plain case of a rate for a mixer.
        ASSERT_FALSE(setup->auxButton(aux)->isEnabled());
        t.rig.report(c.auxNumber, "AUX_OutTransRate", "45");
        t.feed(c.becomesMixer);
        ASSERT_TRUE(PageRig::click(setup->auxButton(aux)));
        EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "45");
        t.rig.takeSent();
        // The trim sends 45 + 5 = 50 but leaves the page's own rate at 45 until a report changes
        // it. The turn that follows therefore sends 46, not 51.
        t.keypad(1, 5);
        t.rig.turnKnob(0, 1);
        EXPECT_EQ(t.rig.takeSent(),
                  (std::vector<SentTriple>{sent(c.aux, "AUX_OutTransRate", 50u), sent(c.aux, "AUX_OutTransRate", 46)}));
    }
}

} // namespace

// Picks a page shows before the frame's echo, made just as the frame begins initialising or as its link drops: the
// frame never takes them and the controller, which changes its copy only from the frame's reports, reports nothing
// after them. Once the frame is ready, or the link is back, every such page shows the controller's value again, and
// the operator's next turn or press acts from it.
#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemCleanFeedSetupScreen.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/transition/TransitionScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"
#include "gui/menus/wipe/WipesScreen.h"
#include "gui/shell/MenuScreen.h"

#include "UntakenPicksTable.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace untaken {
namespace {

// The widescreen setup page, whose type page is on display over it.
SystemWidescreenSetupScreen* untakenSetup(PageRig&) {
    auto* page = dynamic_cast<SystemWidescreenSetupScreen*>(MenuScreen::getScreen(QStringLiteral("System Menu > Widescreen Setup")));
    if (page == nullptr)
        ADD_FAILURE() << "no widescreen setup page";
    return page;
}

// A link-loss run calls this twice, before the pick and again once the link is back, so a row's
// reach must work on a fresh page and on one that kept its state. The wipe and keyer rows look for
// their hue knob first for that reason.
void untakenReachPage(PageRig& rig, const UntakenPickCase& c) {
    ASSERT_NE(rig.showPage(QString::fromLatin1(c.title)), nullptr);
    if (c.reach)
        c.reach(rig);
}

// The register cache outlives pages: every row starts from empty registers and leaves none behind.
struct UntakenEmptyRegisters {
    // Cleared on construction against what an earlier test left, and on destruction for the next
    // one. Copying is deleted because a copy's destructor would empty the registers in the middle
    // of a run.
    UntakenEmptyRegisters() { clear(); }
    ~UntakenEmptyRegisters() { clear(); }
    UntakenEmptyRegisters(const UntakenEmptyRegisters&) = delete;
    UntakenEmptyRegisters& operator=(const UntakenEmptyRegisters&) = delete;
    static void clear() {
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
    }
};

// Held values reported, the page shown, the pick made, the frame initialising or the link lost and back, then the
// controller's value shown and the same pick made again.
void untakenRun(const UntakenPickCase& c, bool linkLoss) {
    // Declared before the rig: locals are destroyed in reverse order, so the rig is gone when the
    // registers are emptied, also when an ASSERT returns early.
    const UntakenEmptyRegisters registers;
    PageRig rig;
    for (const ReportedTriple& r : c.held)
        rig.report(r.device, r.property, QString::fromLatin1(r.value));
    untakenReachPage(rig, c);
    ASSERT_EQ(c.shows(rig), c.heldShown);
    // Opening the page and reaching the control may send triples of their own. Dropping them
    // leaves the pick's triples alone in picked, which the last check compares with.
    rig.takeSent();
    c.pick(rig);
    const std::vector<SentTriple> picked = rig.takeSent();
    // A pick that sent nothing would leave nothing for the frame to miss. The page must also show
    // the pick with no report in between, or the later return to heldShown would prove nothing.
    ASSERT_FALSE(picked.empty());
    ASSERT_EQ(c.shows(rig), c.pickShown);

    // The link-loss run goes back to the page through untakenReachPage, while the initialising run
    // leaves the page on display and just reports FrameStatus 0, then 1.
    if (linkLoss) {
        rig.setFrameLink(false);
        rig.setFrameLink(true);
        untakenReachPage(rig, c);
    } else {
        rig.report("", "FrameStatus", "0");
        rig.report("", "FrameStatus", "1");
    }
    const bool frames = c.answeredBy == UntakenAnswer::Frame;
    EXPECT_EQ(c.shows(rig), frames ? c.heldShown : c.pickShown);
    // Putting a value back on display must not act like a pick, so nothing may go out here.
    // Triples sent while the control was reached again count too, as nothing was dropped since the
    // pick.
    EXPECT_EQ(rig.takeSent(), std::vector<SentTriple>{});
    // The next press acts from the controller's value: for the frame's, the same pick sends what the first did.
    (c.next ? c.next : c.pick)(rig);
    // Take the hue knob: held at 120, the first turn shows 121. Back at 120, the same turn must
    // send what the first one sent; a page still at 121 would go a step further. Rows with a next
    // press, or not answered by the frame, state their triples in nextSent.
    EXPECT_EQ(rig.takeSent(), frames && !c.next ? picked : c.nextSent);
}

} // namespace

// Fields of a row in order: name, page title, held reports, reach, pick, shows, the text for the
// held value, the text after the pick, and whether the row runs for a link loss too. The last two
// rows say false, so they run for initialising alone.
std::vector<UntakenPickCase> firstRows() {
    using Rig = PageRig;
    // clang-format off
    return {
        {"Transition: M/E 1 S-Curve", "Transition Menu", {{"M/E 1", "TransitionCurve", "0"}}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<TransitionScreen>(r)->curveToolBar(0)->buttons().value(1)); },
         [](Rig& r) { return untakenChecked(untakenPage<TransitionScreen>(r)->curveToolBar(0)->buttons()); },
         "0", "1", true},
        {"Transition: M/E 2 S-Curve, the curve the controller never reported", "Transition Menu", {}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<TransitionScreen>(r)->curveToolBar(1)->buttons().value(1)); },
         [](Rig& r) { return untakenChecked(untakenPage<TransitionScreen>(r)->curveToolBar(1)->buttons()); },
         "0", "1", true},
        {"Wipe: pattern 5", "Wipe Menu", {{"M/E 1", "WP_Type", "0"}}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<WipesScreen>(r)->patternBox()->buttons().value(5)); },
         [](Rig& r) {
             // Reads the checked button and the bank's own property together, so going from "5 5"
             // back to "0 0" needs both the display and the value behind it to return.
             const WipesScreen* page = untakenPage<WipesScreen>(r);
             return untakenChecked(page->patternBox()->buttons()) + " " +
                    page->bankProperties(0).at(WipesScreen::WipePattern)->value().toString().toStdString();
         },
         "0 0", "5 5", true},
        {"Wipe: edge colour hue", "Wipe Menu", {{"M/E 1", "WP_EdgeColor", kUntakenGreen}},
         [](Rig& r) {
             // Edge type Hard, then the edge knobs, unless the page kept them.
             if (untakenHueKnob(r))
                 return;
             ASSERT_TRUE(r.pressToolBar(3));
             ASSERT_TRUE(r.selectRow(1));
             ASSERT_TRUE(Rig::click(untakenPage<WipesScreen>(r)->edgeTypeSelect()->button(VirtualTableKeypad::ApplyButton)));
             ASSERT_TRUE(r.pressButtonBar(3));
             // untakenRun drops nothing between the second reach and its check for silence, so the
             // triples of applying the edge type have to be dropped here.
             r.takeSent();
         },
         [](Rig& r) { r.turnKnob(0, 1); }, [](Rig& r) { return untakenKnob(r, 0); }, "120", "121", true},
        {"Keyer: matte hue", "Keyer Menu",
         {{"M/E 1, Key 1", "KY_FillType", "3"}, {"M/E 1, Key 1", "KY_FillMatte", kUntakenGreen}},
         [](Rig& r) {
             if (!untakenHueKnob(r)) {
                 ASSERT_TRUE(r.pressButtonBar(5));
             }
         },
         [](Rig& r) { r.turnKnob(0, 1); }, [](Rig& r) { return untakenKnob(r, 0); }, "120", "121", true},
        {"Colour background: hue", "Color Background Menu", {{"0", "ColorBucket", kUntakenGreen}}, nullptr,
         [](Rig& r) { r.turnKnob(0, 1); }, [](Rig& r) { return untakenKnob(r, 0); }, "120", "121", true},
        {"Screens: screen 1's program aux lock", "Screens Menu", {{"3", "AUX_OutStatusChange", "0"}}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<ScreensScreen>(r)->view(3)->lock); },
         [](Rig& r) {
             const ScreensScreen* page = untakenPage<ScreensScreen>(r);
             const TouchButton* lock = page->view(3)->lock;
             // Qt's cacheKey is equal for copies that share one image, so the lock picture is
             // identified without comparing pixels. The sign after it is the checked state, read
             // separately because it could differ from the picture.
             const bool closed = lock->backImage().cacheKey() == page->closedLockImage().cacheKey();
             return std::string(closed ? "closed" : "open") + (lock->isChecked() ? "+" : "-");
         },
         "open-", "closed+", true},
        {"Keyer: Chroma and Matte over a Luma key with Bus fill", "Keyer Menu",
         {{"M/E 1, Key 1", "KY_Type", "0"}, {"M/E 1, Key 1", "KY_FillType", "2"}, {"M/E 1, Key 1", "KY_BusType", "1"}},
         nullptr,
         [](Rig& r) {
             r.toolBarButton(3)->sendValue(QVariant(EnumValue(QStringLiteral("Type"), 2)));
             r.toolBarButton(5)->sendValue(QVariant(EnumValue(QStringLiteral("KeyFill"), 3)));
         },
         [](Rig& r) {
             std::string knobs;
             // Hidden knobs are skipped, so the text lists the captions on offer: three for the
             // Luma key, four once Chroma and Matte are picked.
             for (int k = 0; k < KnobsToolBar::kKnobCount; ++k)
                 if (r.knobButton(k)->isVisible())
                     knobs += r.knobButton(k)->text().toStdString() + ",";
             return untakenEnumMember(r, 3) + "|" + untakenEnumMember(r, 5) + "|" + knobs;
         },
         "Luma|Split|Clip,Gain,Opacity,", "Chroma|Matte|Chroma\nClip,Chroma\nRamp,Opacity,Hue,", true},
        {"Clean Feed: M/E 1 Clean 2 beside the held Clean 1", "System Menu > Clean Feed Setup",
         {{"0", "CLN_OutputProperty", "2"}}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<SystemCleanFeedSetupScreen>(r)->outputButton(1)); },
         [](Rig& r) {
             QList<TouchButton*> buttons;
             for (int i = 0; i < SystemCleanFeedSetupScreen::kOutputButtons; ++i)
                 buttons.append(untakenPage<SystemCleanFeedSetupScreen>(r)->outputButton(i));
             // One letter per button. The pick turns the second letter to C while the first stays
             // C, so the held choice is added to, not replaced.
             return Rig::buttonStates(buttons);
         },
         "CEEEEEEE", "CCEEEEEE", true},
        {"Output Test Patterns: Select All, then H Ramp", "System Menu > Output Test Patterns",
         {{"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 2"}}, nullptr,
         [](Rig& r) {
             r.pressToolBar(0);
             Rig::click(untakenPage<SystemOutputTestPatternsScreen>(r)->patternBox()->buttons().value(0));
         },
         [](Rig& r) { return untakenChecked(untakenPage<SystemOutputTestPatternsScreen>(r)->patternBox()->buttons()); },
         "18", "0", true},
        {"Multiviewer layout 3", "System Menu > Multiviewer > Select Layout", {{"", "MVR_Layout", "0"}}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<SystemMVRLayoutScreen>(r)->singleBox()->buttons().value(3)); },
         [](Rig& r) { return untakenChecked(untakenPage<SystemMVRLayoutScreen>(r)->singleBox()->buttons()); },
         "0", "3", false},
        {"Widescreen type 2", "System Menu > Widescreen Setup",
         {{"", "ST_Slot", "11 2 3"}, {"", "ST_UOCCard", "0 2 0 2"}, {"", "ST_Slot", "12 2 3"},
          {"", "ST_UOCCard", "1 2 0 2"}, {"0", "WS_TYPE", "1"}},
         [](Rig& r) { ASSERT_TRUE(r.pressToolBar(0)); },
         [](Rig& r) {
             Rig::click(untakenSetup(r)->typePage()->typeButton(2));
         },
         [](Rig& r) {
             QList<TouchButton*> buttons;
             for (int type = 0; type < 6; ++type)
                 buttons.append(untakenSetup(r)->typePage()->typeButton(type));
             return untakenChecked(buttons);
         },
         "1", "2", false},
    };
    // clang-format on
}

} // namespace untaken

namespace {

using untaken::UntakenPickCase;

std::vector<UntakenPickCase> everyCase() {
    std::vector<UntakenPickCase> all;
    for (auto area : {untaken::firstRows, untaken::mixRows, untaken::systemRows, untaken::controllerRows}) {
        // Kept in a named vector because begin and end must belong to the same one, which two
        // calls of area() would not give; its rows can then be moved out.
        std::vector<UntakenPickCase> rows = area();
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return all;
}

TEST(UntakenPicks, everyPageShowsTheControllersValueWhenTheFrameIsReadyOrTheLinkIsBack) {
    const std::vector<UntakenPickCase> cases = everyCase();
    const struct {
        const char* what;
        bool linkLoss;
    } losses[] = {{"the frame initialises", false}, {"the link drops and comes back", true}};
    for (const auto& loss : losses) {
        for (const UntakenPickCase& c : cases) {
            if (loss.linkLoss && !c.linkLossToo)
                continue;
            // Failures inside untakenRun point at the same lines whichever row ran, so the trace
            // adds the row and the kind of loss. An ASSERT there ends that run alone and the loop
            // goes on.
            SCOPED_TRACE(std::string(c.what) + ", " + loss.what);
            untaken::untakenRun(c, loss.linkLoss);
        }
    }
}

} // namespace

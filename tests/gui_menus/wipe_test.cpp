// The wipe page on the page rig: what each press, knob turn and joystick movement sends, and what each report shows.
#include "foundation/Property.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/menus/wipe/WipesScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each constant is a position along a bar, and the same position indexes the state strings
// compared below: in "E-EE--EE--" the characters at 6 and 7 belong to the aspect and position
// tools. Tools and button-bar rows that go together share a number, such as 3 for the edge.
constexpr int kWipeBankTool = 0, kWipeDirectionTool = 2, kWipeEdgeTool = 3, kWipeAspectTool = 6,
              kWipePositionTool = 7;
constexpr int kWipeEdgeBar = 3, kWipeCustomBar = 6, kWipeSetPosBar = 7;

// Puts a fresh page on its own rig and wraps the gestures the tests repeat. The bool helpers chain
// their steps with && and so stop at the first press that fails, which lets a table case report a
// broken gesture apart from a wrong triple.
class WipePage {
public:
    // The parameters pick the bank the page opens on: none gives M/E 1, while "PGM" gives the
    // program bank. The cast leaves page null if the rig shows some other type.
    explicit WipePage(const QStringList& parameters = {}) {
        page = dynamic_cast<WipesScreen*>(rig.showPage("Wipe Menu", parameters));
    }

    // Reports go in one by one in list order. Cases that name a property twice depend on that,
    // since the second report has to meet the state left by the first.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // The pattern number doubles as the index of its picture in the box, so pressing picture 12 is
    // expected to send WP_Type 12.
    bool pressPattern(int n) { return PageRig::click(page->patternBox()->buttons().value(n)); }
    // Opens a tool-bar button's list and picks a member.
    bool choose(int tool, int member) {
        // The tool has to be pressed before its member is clicked, because that press opens the
        // list. A button without a popup makes the helper return false.
        if (!rig.pressToolBar(tool))
            return false;
        TouchButton* button = rig.toolBarButton(tool);
        return button->popup() && PageRig::click(button->popup()->buttons().value(member));
    }
    // The Edge button's table, a row accepted.
    bool acceptEdge(int row) {
        // Selecting a row is not enough; the Apply button commits it. Row 0 is Off and sends code
        // 5, while rows 1 and 5 send codes 0 and 4, one less than the row.
        return rig.pressToolBar(kWipeEdgeTool) && rig.selectRow(row) &&
               PageRig::click(page->edgeTypeSelect()->button(VirtualTableKeypad::ApplyButton));
    }
    // Pattern 12 with position adjustment on and the knobs on position.
    bool positionKnobs() {
        // Pattern 12 is fed because it offers both position and aspect ratio. The position tool is
        // a toggle, so this helper expects position adjustment to be off on entry; a second call
        // would switch it off again and lose the Set Position row.
        feed({{"M/E 1", "WP_Type", "12"}});
        return rig.pressToolBar(kWipePositionTool) && rig.pressButtonBar(kWipeSetPosBar);
    }
    // The edge must be accepted first, since the Edge Width Color row appears after a type other
    // than Off is accepted on the page, not after one is reported. Accepting also sends
    // WP_EdgeType, so callers that compare later triples empty the sent list first.
    bool edgeKnobs(int row) { return acceptEdge(row) && rig.pressButtonBar(kWipeEdgeBar); }
    // Enters a value through the knob's button directly, without opening the keypad, so a case can
    // go straight to a value such as 0 or 100.
    void knobEntry(int knob, const QVariant& value) { rig.knobButton(knob)->sendValue(value); }
    // Raises the window's own joystick signal, then runs the event loop so that work the signal
    // left queued is done before the caller reads what was sent.
    void joystick(int x, int y) {
        emit rig.window().signalJoystickEvent(x, y, 0);
        QCoreApplication::processEvents();
    }
    // Four characters give the state of the knobs, then R is added while Reset is visible and W
    // while the colour wheel button is. "--EER" therefore means the last two knobs are bound and
    // Reset is shown.
    std::string knobs() {
        return rig.knobStates() + (page->resetButton()->isVisible() ? "R" : "") +
               (page->colorWheelButton()->isVisible() ? "W" : "");
    }
    // Reads the value stored for a bank, whether or not that bank is on view. Index 0 is M/E 1, 1
    // is M/E 2 and 2 is PGM.
    QVariant value(int bank, WipesScreen::WipeProperty which) const {
        return page->bankProperties(bank).at(which)->value();
    }
    QString toolValue(int tool) { return rig.toolBarButton(tool)->valueBar()->text(); }

    // The rig is declared before the pointer because the constructor body uses it to fill page.
    // The pointer is a plain one, and this class never deletes it.
    PageRig rig;
    WipesScreen* page = nullptr;
};

// Fixes the state before any report arrives: pattern 0 is checked, the edge is Off, neither aspect
// nor position is offered, and no knob is bound. Many later cases build on these defaults without
// feeding them.
TEST(WipesScreen, opensOnMEOneWithItsGridAndNothingToAdjust) {
    WipePage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), "Wipe Menu: M/E 1");
    EXPECT_EQ(t.rig.prompt(), "Select and adjust the desired wipe pattern");
    EXPECT_EQ(t.page->objectName(), "WipesMenuScreen");
    EXPECT_EQ(t.page->getMenuButtonText(), "Wipes");
    ASSERT_EQ(t.page->patternBox()->buttons().size(), WipesScreen::kPatterns);
    EXPECT_EQ(t.page->patternBox()->getActiveButton(), 0);
    for (TouchButton* b : t.page->patternBox()->buttons())
        EXPECT_EQ(b->backImage().size(), QSize(56, 56));
    EXPECT_EQ(t.page->patternBox()->geometry(), QRect(200, 39, 258, 260));
    EXPECT_EQ(t.page->patternTitle()->geometry(), QRect(200, 16, 258, 16));
    EXPECT_EQ(t.rig.toolBarStates(), "E-EE------");
    EXPECT_EQ(t.rig.buttonBarStates(), "---------");
    EXPECT_EQ(t.knobs(), "----");
    EXPECT_EQ(t.toolValue(kWipeBankTool), "M/E 1");
    EXPECT_EQ(t.toolValue(kWipeEdgeTool), "Off");

    // A second page opened on PGM shows that the parameter decides more than the title: the device
    // named in the sent triple changes with it.
    WipePage pgm({"PGM"});
    EXPECT_EQ(pgm.rig.title(), "Wipe Menu: PGM");
    // Empties the sent list so that the comparison below covers the pattern press alone.
    pgm.rig.takeSent();
    pgm.pressPattern(3);
    EXPECT_EQ(pgm.rig.takeSent(), std::vector<SentTriple>{sent("PGM", "WP_Type", "3")});
}

// Each row feeds reports, performs one gesture and compares the complete list of triples, so an
// extra or repeated send fails as surely as a missing one. Positions travel as pixels from the top
// left while the knobs hold offsets from the centre, which is 960 by 540 here.
TEST(WipesScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> before;
        std::function<bool(WipePage&)> press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"pattern 12", {}, [](WipePage& t) { return t.pressPattern(12); }, {sent("M/E 1", "WP_Type", "12")}},
        {"direction N/R", {}, [](WipePage& t) { return t.choose(kWipeDirectionTool, 2); },
         {sent("M/E 1", "WP_Direction", 2)}},
        {"edge Off", {}, [](WipePage& t) { return t.acceptEdge(0); }, {sent("M/E 1", "WP_EdgeType", 5)}},
        {"edge Hard", {}, [](WipePage& t) { return t.acceptEdge(1); }, {sent("M/E 1", "WP_EdgeType", 0)}},
        {"edge Outside Halo", {}, [](WipePage& t) { return t.acceptEdge(5); }, {sent("M/E 1", "WP_EdgeType", 4)}},
        {"aspect Custom", {{"M/E 1", "WP_Type", "6"}}, [](WipePage& t) { return t.choose(kWipeAspectTool, 0); },
         {sent("M/E 1", "WP_AspectRatioType", 0)}},
        {"aspect 4:3", {{"M/E 1", "WP_Type", "6"}}, [](WipePage& t) { return t.choose(kWipeAspectTool, 3); },
         {sent("M/E 1", "WP_AspectRatioType", 1333)}},
        {"another bank, then a pattern", {},
         [](WipePage& t) { return t.choose(kWipeBankTool, 1) && t.pressPattern(4); },
         {sent("M/E 2", "WP_Type", "4")}},
        {"Position off centres only the moved axis",
         {{"M/E 1", "WP_Type", "12"}, {"M/E 1", "WP_HPosition", "1000"}},
         [](WipePage& t) { return t.rig.pressToolBar(kWipePositionTool) && t.rig.pressToolBar(kWipePositionTool); },
         {sent("M/E 1", "WP_HPosition", 960)}},
        {"Position off at the centre sends nothing", {{"M/E 1", "WP_Type", "2"}},
         [](WipePage& t) { return t.rig.pressToolBar(kWipePositionTool) && t.rig.pressToolBar(kWipePositionTool); },
         {}},
        {"H Pos knob to 0", {{"M/E 1", "WP_HPosition", "1000"}},
         [](WipePage& t) {
             // The stored 1000 is an offset of 40 from 960, so an entry of 0 is a real change and
             // sends the centre, 960. Returning false separates a failed setup from a wrong send.
             if (!t.positionKnobs())
                 return false;
             t.knobEntry(2, QVariant(0));
             return true;
         },
         {sent("M/E 1", "WP_HPosition", 960)}},
        {"V Pos knob to 100", {},
         [](WipePage& t) {
             // The vertical offset counts upwards while the frame counts downwards, so 100 becomes
             // 540 - 100 = 440.
             if (!t.positionKnobs())
                 return false;
             t.knobEntry(3, QVariant(100));
             return true;
         },
         {sent("M/E 1", "WP_VPosition", 440)}},
        {"Reset with H Pos 40 and V Pos 0", {{"M/E 1", "WP_HPosition", "1000"}},
         [](WipePage& t) { return t.positionKnobs() && PageRig::click(t.page->resetButton()); },
         {sent("M/E 1", "WP_HPosition", 960)}},
        {"joystick in position mode moves both axes of the box", {},
         [](WipePage& t) {
             // A hundred joystick units make one pixel and the remainder is dropped: 550 gives 5
             // and 960 + 5 = 965, while -320 gives -3, which is downwards, so 540 + 3 = 543.
             if (!t.positionKnobs())
                 return false;
             t.joystick(550, -320);
             return true;
         },
         {sent("M/E 1", "WP_HPosition", 965), sent("M/E 1", "WP_VPosition", 543)}},
        {"joystick moves the vertical band on both axes", {{"M/E 1", "WP_Type", "2"}},
         [](WipePage& t) {
             // Pattern 2 is set up by hand because positionKnobs() would replace it with pattern
             // 12. The joystick gives 300 / 100 = 3 and 900 / 100 = 9, hence 963 and 540 - 9 =
             // 531.
             if (!t.rig.pressToolBar(kWipePositionTool) || !t.rig.pressButtonBar(kWipeSetPosBar))
                 return false;
             t.joystick(300, 900);
             return true;
         },
         {sent("M/E 1", "WP_HPosition", 963), sent("M/E 1", "WP_VPosition", 531)}},
        {"joystick moves the horizontal band on both axes", {{"M/E 1", "WP_Type", "3"}},
         [](WipePage& t) {
             // For this pattern Set Position binds just the vertical knob, yet the joystick still
             // moves both axes, with the same numbers as for the vertical band.
             if (!t.rig.pressToolBar(kWipePositionTool) || !t.rig.pressButtonBar(kWipeSetPosBar))
                 return false;
             t.joystick(300, 900);
             return true;
         },
         {sent("M/E 1", "WP_HPosition", 963), sent("M/E 1", "WP_VPosition", 531)}},
        {"joystick at the limit stays there", {{"M/E 1", "WP_HPosition", "33727"}},
         [](WipePage& t) {
             // The reported 33727 is 960 + 32767, the largest offset allowed. A push of five more
             // pixels is held at that limit, and the unchanged position is still sent.
             if (!t.positionKnobs())
                 return false;
             t.joystick(500, 0);
             return true;
         },
         {sent("M/E 1", "WP_HPosition", 33727)}},
        {"joystick while the knobs set the edge", {},
         [](WipePage& t) {
             // With the edge row checked the knobs are not on position, so the joystick must send
             // nothing, not even a position equal to the present one.
             if (!t.edgeKnobs(1))
                 return false;
             // Drops the WP_EdgeType triple that accepting the edge has just sent; otherwise the
             // empty list expected here could not match.
             t.rig.takeSent();
             t.joystick(500, 500);
             return true;
         },
         {}},
        {"custom aspect 1.3336 goes as 1.334", {{"M/E 1", "WP_Type", "12"}, {"M/E 1", "WP_AspectRatioType", "0"}},
         [](WipePage& t) {
             // Custom Aspect can be pressed because the reports chose a pattern with an aspect
             // ratio and the custom type, 0. The entry 1.3336 is rounded to three decimals before
             // it is sent.
             if (!t.rig.pressButtonBar(kWipeCustomBar))
                 return false;
             t.knobEntry(3, QVariant(1.3336));
             return true;
         },
         {sent("M/E 1", "WP_CustomAspectRatio", 1.334f)}},
        {"edge width 50", {},
         [](WipePage& t) {
             // Row 2 is Soft, which binds the width knob alone. Width keeps its place at knob 3,
             // the same index it has when the colour knobs are bound as well.
             if (!t.edgeKnobs(2))
                 return false;
             t.rig.takeSent();
             t.knobEntry(3, QVariant(50));
             return true;
         },
         {sent("M/E 1", "WP_EdgeWidth", 50)}},
        {"luma to 100 at saturation 0 gives white", {},
         [](WipePage& t) {
             // The Hard edge is needed because it binds the colour knobs. At saturation 0 both
             // chroma levels sit at their midpoint, 32768, so luma 100 sends 60160 32768 32768.
             if (!t.edgeKnobs(1))
                 return false;
             t.rig.takeSent();
             t.knobEntry(2, QVariant(100));
             return true;
         },
         {sent("M/E 1", "WP_EdgeColor", "60160 32768 32768")}},
        {"a user colour picked in the pop-up", {{"3", "ColorLearn", "30000 20000 40000"}},
         [](WipePage& t) {
             // The pop-up counts user colours from 0 while ColorLearn names them from 1, so index
             // 2 is the colour reported for device "3". The levels learned from that report are
             // sent, not a conversion of the RGB value passed here.
             emit t.page->colorPickerPopUp()->ColorPickerSelect(static_cast<unsigned char>(2), qRgb(1, 2, 3));
             return true;
         },
         {sent("M/E 1", "WP_EdgeColor", "30000 20000 40000")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each row keeps toggles, stored values and sent triples from leaking into
        // the next case.
        WipePage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        // Emptied after the reports and before the gesture, so the comparison starts at the
        // gesture itself.
        t.rig.takeSent();
        EXPECT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// In the strings a dash marks a place with nothing shown or bound, E an enabled one and C a
// checked one. A null gesture means the reports alone must produce the state. Since aspect starts
// as custom, a pattern with an aspect ratio shows the Custom Aspect row at once.
TEST(WipesScreen, barsAndKnobsFollowPatternEdgeAndChoices) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        std::function<void(WipePage&)> then;
        std::string tools, bar, knobs;
    } cases[] = {
        {"pattern 12: position and aspect ratio, custom aspect at first", {{"M/E 1", "WP_Type", "12"}}, nullptr,
         "E-EE--EE--", "------E--", "----"},
        {"pattern 2: position only", {{"M/E 1", "WP_Type", "2"}}, nullptr, "E-EE---E--", "---------", "----"},
        {"pattern 5: aspect ratio only", {{"M/E 1", "WP_Type", "5"}}, nullptr, "E-EE--E---", "------E--", "----"},
        {"pattern 20: neither", {{"M/E 1", "WP_Type", "20"}}, nullptr, "E-EE------", "---------", "----"},
        {"Position on shows Set Position", {{"M/E 1", "WP_Type", "3"}},
         [](WipePage& t) { t.rig.pressToolBar(kWipePositionTool); }, "E-EE---E--", "-------E-", "----"},
        {"Set Position on a horizontal band binds V Pos", {{"M/E 1", "WP_Type", "3"}},
         [](WipePage& t) {
             // The position tool has to come first, as it brings up the Set Position row. On this
             // band only the last knob is bound, and Reset appears along with it.
             t.rig.pressToolBar(kWipePositionTool);
             t.rig.pressButtonBar(kWipeSetPosBar);
         },
         "E-EE---E--", "-------C-", "---ER"},
        {"Set Position on a box binds both", {}, [](WipePage& t) { t.positionKnobs(); }, "E-EE--EE--", "------EC-",
         "--EER"},
        {"a box without position hides Set Position and lets the knobs go", {},
         [](WipePage& t) {
             // The report takes position away while its row is checked. The row disappears and the
             // knobs are released, but the button keeps its checked flag, so that flag alone does
             // not tell whether the knobs are on position.
             t.positionKnobs();
             t.feed({{"M/E 1", "WP_Type", "5"}});
             EXPECT_TRUE(t.rig.buttonBarButton(kWipeSetPosBar)->isChecked()) << "stays checked while hidden";
         },
         "E-EE--E---", "------E--", "----"},
        {"Position off lets Set Position go", {},
         [](WipePage& t) {
             // The second press of the tool turns adjustment off, which hides Set Position and
             // releases the knobs and Reset. The Custom Aspect row stays because pattern 12 still
             // has an aspect ratio.
             t.positionKnobs();
             t.rig.pressToolBar(kWipePositionTool);
         },
         "E-EE--EE--", "------E--", "----"},
        {"edge Hard: colour knobs, width and the wheel", {}, [](WipePage& t) { t.edgeKnobs(1); }, "E-EE------",
         "---C-----", "EEEEW"},
        {"edge Soft: width only", {}, [](WipePage& t) { t.edgeKnobs(2); }, "E-EE------", "---C-----", "---E"},
        {"edge Off hides Edge Width Color and lets the knobs go", {},
         [](WipePage& t) {
             // An edge with colour and width bound comes first, so that accepting Off has a row to
             // hide and four knobs and a wheel button to release.
             t.edgeKnobs(1);
             t.acceptEdge(0);
         },
         "E-EE------", "---------", "----"},
        {"a reported edge type does not show Edge Width Color", {{"M/E 1", "WP_EdgeType", "0"}}, nullptr,
         "E-EE------", "---------", "----"},
        {"aspect Custom reported on a box shows Custom Aspect",
         {{"M/E 1", "WP_Type", "7"}, {"M/E 1", "WP_AspectRatioType", "0"}}, nullptr, "E-EE--E---", "------E--",
         "----"},
        {"Custom Aspect binds the aspect knob",
         {{"M/E 1", "WP_Type", "7"}, {"M/E 1", "WP_AspectRatioType", "0"}},
         [](WipePage& t) { t.rig.pressButtonBar(kWipeCustomBar); }, "E-EE--E---", "------C--", "---E"},
        {"a fixed ratio lets Custom Aspect go",
         {{"M/E 1", "WP_Type", "7"}, {"M/E 1", "WP_AspectRatioType", "0"}},
         [](WipePage& t) {
             // The aspect knob is bound before the report arrives. Ratio 1778 is a fixed one, so
             // both the row and the knob have to go.
             t.rig.pressButtonBar(kWipeCustomBar);
             t.feed({{"M/E 1", "WP_AspectRatioType", "1778"}});
         },
         "E-EE--E---", "---------", "----"},
        {"the button bar checks one row at a time", {{"M/E 1", "WP_Type", "12"}, {"M/E 1", "WP_AspectRatioType", "0"}},
         [](WipePage& t) {
             // Both rows are on view when Custom Aspect is pressed after Set Position. The check
             // moves across, the aspect takes the last knob, and Reset goes away with the position
             // knobs.
             t.rig.pressToolBar(kWipePositionTool);
             t.rig.pressButtonBar(kWipeSetPosBar);
             t.rig.pressButtonBar(kWipeCustomBar);
         },
         "E-EE--EE--", "------CE-", "---E"},
        {"a checked row pressed again lets the knobs go", {{"M/E 1", "WP_Type", "12"}},
         [](WipePage& t) {
             // A checked row acts as a toggle: pressing it again unchecks it and frees the knobs,
             // while position adjustment stays on, so the row remains visible.
             t.positionKnobs();
             t.rig.pressButtonBar(kWipeSetPosBar);
         },
         "E-EE--EE--", "------EE-", "----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WipePage t;
        t.feed(c.reports);
        // An empty std::function would throw if called, so rows without a gesture are skipped
        // here.
        if (c.then)
            c.then(t);
        EXPECT_EQ(t.rig.toolBarStates(), c.tools);
        EXPECT_EQ(t.rig.buttonBarStates(), c.bar);
        EXPECT_EQ(t.knobs(), c.knobs);
    }
}

// Several rows feed a valid value before an odd one, so that a dropped report shows as the earlier
// value surviving: edge code 6 after code 1 still reads Soft. Without the first report the default
// could hide the difference.
TEST(WipesScreen, reportsChangeWhatThePageShows) {
    // Builds a reader for one stored property. The bank and property are captured by value because
    // the reader is called later, from the loop, after this call has returned.
    const auto property = [](int bank, WipesScreen::WipeProperty which) {
        return [bank, which](WipePage& t) { return t.value(bank, which).toString().toStdString(); };
    };
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        std::function<std::string(WipePage&)> look;
        std::string shows;
    } cases[] = {
        {"pattern 9 checks its picture", {{"M/E 1", "WP_Type", "9"}},
         [](WipePage& t) { return std::to_string(t.page->patternBox()->getActiveButton()); }, "9"},
        {"a pattern past 12 checks none", {{"M/E 1", "WP_Type", "9"}, {"M/E 1", "WP_Type", "13"}},
         [](WipePage& t) { return std::to_string(t.page->patternBox()->getActiveButton()); }, "-1"},
        {"edge 5 is Off", {{"M/E 1", "WP_EdgeType", "0"}, {"M/E 1", "WP_EdgeType", "5"}},
         [](WipePage& t) { return t.toolValue(kWipeEdgeTool).toStdString(); }, "Off"},
        {"edge 0 is Hard", {{"M/E 1", "WP_EdgeType", "0"}},
         [](WipePage& t) { return t.toolValue(kWipeEdgeTool).toStdString(); }, "Hard"},
        {"edge 4 is Outside Halo", {{"M/E 1", "WP_EdgeType", "4"}},
         [](WipePage& t) { return t.toolValue(kWipeEdgeTool).toStdString(); }, "Out Halo"},
        {"an edge code past 5 is dropped", {{"M/E 1", "WP_EdgeType", "1"}, {"M/E 1", "WP_EdgeType", "6"}},
         [](WipePage& t) { return t.toolValue(kWipeEdgeTool).toStdString(); }, "Soft"},
        {"direction 1", {{"M/E 1", "WP_Direction", "1"}},
         [](WipePage& t) { return t.toolValue(kWipeDirectionTool).toStdString(); }, "Reverse"},
        {"a direction past 2 is dropped", {{"M/E 1", "WP_Direction", "2"}, {"M/E 1", "WP_Direction", "3"}},
         [](WipePage& t) { return t.toolValue(kWipeDirectionTool).toStdString(); }, "N/R"},
        {"H position 1000 is 40 right of centre", {{"M/E 1", "WP_HPosition", "1000"}},
         property(0, WipesScreen::WipeHPos), "40"},
        {"V position 440 is 100 up", {{"M/E 1", "WP_VPosition", "440"}}, property(0, WipesScreen::WipeVPos), "100"},
        {"ratio 1333 is 4:3 and sets the aspect", {{"M/E 1", "WP_AspectRatioType", "1333"}},
         [](WipePage& t) {
             // The type is the index of the ratio in the list, 3 for 4:3, and the aspect is the
             // code divided by 1000, here 1.333. Three fixed decimals keep float noise out of the
             // comparison.
             return t.value(0, WipesScreen::WipeAspectType).toString().toStdString() + " " +
                    QString::number(t.value(0, WipesScreen::WipeAspect).toFloat(), 'f', 3).toStdString();
         },
         "3 1.333"},
        {"ratio 1200 is Custom and keeps the aspect",
         {{"M/E 1", "WP_AspectRatioType", "1500"}, {"M/E 1", "WP_AspectRatioType", "1200"}},
         [](WipePage& t) {
             // 1500 is a listed ratio and sets the aspect to 1.5. 1200 is not listed, so the type
             // falls back to 0 for Custom while the aspect stays at 1.500 and does not become 1.2.
             return t.value(0, WipesScreen::WipeAspectType).toString().toStdString() + " " +
                    QString::number(t.value(0, WipesScreen::WipeAspect).toFloat(), 'f', 3).toStdString();
         },
         "0 1.500"},
        {"a custom ratio", {{"M/E 1", "WP_CustomAspectRatio", "2.5"}}, property(0, WipesScreen::WipeAspect), "2.5"},
        {"edge width as reported", {{"PGM", "WP_EdgeWidth", "250"}}, property(2, WipesScreen::WipeWidth), "250"},
        {"an edge colour as levels and as hue, saturation and luma", {{"M/E 2", "WP_EdgeColor", "60160 32768 32768"}},
         [](WipePage& t) {
             // Bank 1 is M/E 2. The raw level is kept beside the derived values: luma level 60160
             // with both chroma levels at 32768 reads as saturation 0 and luma 100.
             const auto levels = t.page->edgeLevels(1);
             return std::to_string(levels[0]) + " " + t.value(1, WipesScreen::WipeSat).toString().toStdString() +
                    " " + t.value(1, WipesScreen::WipeLuma).toString().toStdString();
         },
         "60160 0 100"},
        {"M/E 2 reports leave M/E 1's view alone", {{"M/E 2", "WP_Type", "12"}, {"M/E 2", "WP_EdgeType", "0"}},
         [](WipePage& t) {
             // Joins the checked picture, the tool states and the edge text, so a leak from the
             // other bank into any of the three changes the string.
             return std::to_string(t.page->patternBox()->getActiveButton()) + t.rig.toolBarStates() +
                    t.toolValue(kWipeEdgeTool).toStdString();
         },
         "0E-EE------Off"},
        {"selecting M/E 2 then shows them", {{"M/E 2", "WP_Type", "12"}, {"M/E 2", "WP_EdgeType", "0"}},
         [](WipePage& t) {
             // The reports came in while M/E 1 was on view, so this shows that they were stored
             // for M/E 2 and that changing bank redraws the pattern, tools, edge text and title
             // from them.
             t.choose(kWipeBankTool, 1);
             return std::to_string(t.page->patternBox()->getActiveButton()) + t.rig.toolBarStates() +
                    t.toolValue(kWipeEdgeTool).toStdString() + " " + t.rig.title().toStdString();
         },
         "12E-EE--EE--Hard Wipe Menu: M/E 2"},
        {"a report for another device is dropped", {{"DSK", "WP_Type", "5"}, {"M/E 3", "WP_Type", "5"}},
         [](WipePage& t) { return std::to_string(t.page->patternBox()->getActiveButton()); }, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WipePage t;
        t.feed(c.reports);
        EXPECT_EQ(c.look(t), c.shows);
        // Taking in a report must not send anything back, or the page would echo the frame's own
        // values to it.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(WipesScreen, edgeColourKnobsFollowReportsUnlessTheColourIsUnchanged) {
    WipePage t;
    ASSERT_TRUE(t.edgeKnobs(1));
    t.feed({{"M/E 1", "WP_EdgeColor", "60160 32768 32768"}});
    EXPECT_EQ(t.rig.knobButton(2)->value().toInt(), 100) << "white has luma 100";
    // Plants a value that the bank's colour does not have. If the repeated report rebuilt the
    // knobs, 7 would be replaced by 100.
    t.rig.knobButton(2)->setValue(QVariant(7));
    t.feed({{"M/E 1", "WP_EdgeColor", "60160 32768 32768"}});
    EXPECT_EQ(t.rig.knobButton(2)->value().toInt(), 7) << "the same colour rebuilds nothing";
    PageRig::click(t.page->colorWheelButton());
    EXPECT_TRUE(t.page->colorPickerPopUp()->isVisible());
    unsigned short y = 0, cb = 0, cr = 0;
    t.page->colorPickerPopUp()->getYCbCr(&y, &cb, &cr);
    // The pop-up takes its levels from the bank, whose luma is 60160, and not from the 7 planted
    // on the knob. The bound leaves room for small conversion losses.
    EXPECT_GT(y, 59000) << "the pop-up opens on the bank's colour";
    // The pop-up has to close with its page, or it would stay open over whatever is shown next.
    t.page->hide();
    EXPECT_FALSE(t.page->colorPickerPopUp()->isVisible());
}

// The output format sets the picture size for positions and each bank's edge-width maximum from the pattern the bank
// has then; a later pattern, pressed or reported, leaves the maximum alone.
TEST(WipesScreen, outputFormatSetsEdgeWidthMaximumAndCentre) {
    // Reads the limit from the bank's property, so it also works for banks that are not on view
    // and have no knobs bound.
    const auto maximum = [](WipePage& t, int bank) {
        return t.page->bankProperties(bank).at(WipesScreen::WipeWidth)->maximum().toInt();
    };
    WipePage t;
    // Until an output setting is signalled the maximum is 1000, whatever the pattern.
    EXPECT_EQ(maximum(t, 0), 1000);
    t.feed({{"M/E 1", "WP_Type", "1"}, {"M/E 2", "WP_Type", "6"}});
    // Naming the format and raising the signal are separate steps; the page is told of the new
    // size by the signal. Pattern 1 then takes the height, 720, and pattern 6 the width, 1280.
    t.rig.window().getOutputFormat()->SetFormatByName("1280x720p @59.94");
    emit t.rig.window().signalOutSettingChanged();
    EXPECT_EQ(t.page->outWidth(), 1280);
    EXPECT_EQ(t.page->outHeight(), 720);
    EXPECT_EQ(maximum(t, 0), 720);
    EXPECT_EQ(maximum(t, 1), 1280) << "a box gets the width";
    EXPECT_EQ(maximum(t, 2), 1280);
    t.feed({{"M/E 1", "WP_Type", "2"}});
    EXPECT_EQ(maximum(t, 0), 720) << "a reported pattern";
    emit t.rig.window().signalOutSettingChanged();
    EXPECT_EQ(maximum(t, 0), 1280) << "the next output setting takes the pattern of then";
    t.pressPattern(1);
    EXPECT_EQ(maximum(t, 0), 1280) << "a pressed pattern";

    t.feed({{"M/E 1", "WP_HPosition", "700"}, {"M/E 1", "WP_VPosition", "300"}});
    // The centre is now 640 by 360, so 700 - 640 and 360 - 300 both give 60.
    EXPECT_EQ(t.value(0, WipesScreen::WipeHPos).toInt(), 60);
    EXPECT_EQ(t.value(0, WipesScreen::WipeVPos).toInt(), 60);
    // Clears the pattern press from above. The two presses that follow turn position on and off
    // again, which sends the centre of the new format for both axes, since both have been moved.
    t.rig.takeSent();
    t.rig.pressToolBar(kWipePositionTool);
    t.rig.pressToolBar(kWipePositionTool);
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("M/E 1", "WP_HPosition", 640), sent("M/E 1", "WP_VPosition", 360)}));
}

// A new output size moves the centre, not the wipe: the position knobs show the offsets from the new centre, and
// one step moves the wipe by one pixel from where the frame has it. Every bank's offsets follow.
TEST(WipesScreen, positionKnobsFollowANewOutputCentre) {
    WipePage t;
    ASSERT_TRUE(t.positionKnobs());
    // M/E 2 gets a position as well although it is not on view, to check that banks without bound
    // knobs are recalculated too.
    t.feed({{"M/E 1", "WP_HPosition", "1000"}, {"M/E 1", "WP_VPosition", "300"}, {"M/E 2", "WP_HPosition", "100"}});
    EXPECT_EQ(t.rig.knobButton(2)->value().toInt(), 40);
    EXPECT_EQ(t.rig.knobButton(3)->value().toInt(), 240);
    t.rig.window().getOutputFormat()->SetFormatByName("1280x720p @59.94");
    emit t.rig.window().signalOutSettingChanged();
    // The wipe stays at 1000 by 300 while the centre moves to 640 by 360, so the offsets become
    // 1000 - 640 = 360 and 360 - 300 = 60. For M/E 2, 100 - 640 gives -540.
    EXPECT_EQ(t.rig.knobButton(2)->value().toInt(), 360);
    EXPECT_EQ(t.rig.knobButton(3)->value().toInt(), 60);
    EXPECT_EQ(t.value(1, WipesScreen::WipeHPos).toInt(), -540);
    t.rig.takeSent();
    // One step each way from the frame's own position gives 1001 and, as up is positive, 299.
    // Offsets left over from the old centre would make the wipe jump here.
    t.rig.turnKnob(2, 1);
    t.rig.turnKnob(3, 1);
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("M/E 1", "WP_HPosition", 1001), sent("M/E 1", "WP_VPosition", 299)}));
    // The horizontal offset is 361 after the turn. Shifting by the change of centre must add
    // nothing when the size has not changed.
    emit t.rig.window().signalOutSettingChanged();
    EXPECT_EQ(t.rig.knobButton(2)->value().toInt(), 361) << "the same size again moves nothing";
}

// An edge width above its maximum stays where it is until turned: an up turn never lowers it, a down turn takes one
// step from it.
TEST(WipesScreen, edgeWidthAboveItsMaximumDoesNotJumpOnATurn) {
    const struct {
        const char* what;
        const char* pattern;
        std::function<void(WipePage&)> after;
        int ticks;
        int sends;
    } cases[] = {
        {"a pattern pressed after the format", "0", [](WipePage& t) { t.pressPattern(1); }, 1, 1501},
        {"a format whose height is below the width, up", "1", [](WipePage&) {}, 1, 1500},
        {"a format whose height is below the width, down", "1", [](WipePage&) {}, -1, 1499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WipePage t;
        ASSERT_TRUE(t.edgeKnobs(1));
        t.feed({{"M/E 1", "WP_Type", c.pattern}});
        t.rig.window().getOutputFormat()->SetFormatByName("1920x1080p @60");
        emit t.rig.window().signalOutSettingChanged();
        // The width is reported after the format is set, so it meets a maximum already in force
        // and is kept above it.
        t.feed({{"M/E 1", "WP_EdgeWidth", "1500"}});
        c.after(t);
        t.rig.takeSent();
        t.rig.turnKnob(3, c.ticks);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("M/E 1", "WP_EdgeWidth", c.sends)});
    }
}

// A reported edge width above the format's maximum leaves the knob and its keypad at that maximum: a typed width
// keeps to it, while a keypad trim steps from the width held, never against its direction.
TEST(WipesScreen, edgeWidthKeypadKeepsTheFormatsMaximum) {
    const struct {
        const char* what;
        std::vector<int> keys;
        const char* shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"1400 typed", {VirtualKeypad::One, VirtualKeypad::Four, VirtualKeypad::Zero, VirtualKeypad::Zero,
                        VirtualKeypad::Enter},
         "1080", {sent("M/E 1", "WP_EdgeWidth", 1080)}},
        {"Trim - 5", {VirtualKeypad::Five, VirtualKeypad::TrimMinus}, "5", {sent("M/E 1", "WP_EdgeWidth", 1495)}},
        {"Trim + 5", {VirtualKeypad::Five, VirtualKeypad::TrimPlus}, "5", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WipePage t;
        ASSERT_TRUE(t.edgeKnobs(1));
        t.feed({{"M/E 1", "WP_Type", "1"}});
        t.rig.window().getOutputFormat()->SetFormatByName("1920x1080p @60");
        emit t.rig.window().signalOutSettingChanged();
        t.feed({{"M/E 1", "WP_EdgeWidth", "1500"}});
        TouchButton* knob = t.rig.knobButton(3);
        // Value and maximum disagree on purpose here: the knob shows what the frame holds, while
        // the limit offered for new entries stays at 1080.
        EXPECT_EQ(knob->value().toInt(), 1500);
        EXPECT_EQ(knob->maximum().toInt(), 1080);
        // The keypad is opened before the sent list is emptied, so the keys clicked below account
        // for everything that is compared.
        ASSERT_TRUE(t.rig.pressKnob(3));
        VirtualKeypad* keypad = t.page->knobsToolbar()->keypad();
        EXPECT_EQ(keypad->title(), "Range 0 to 1080");
        t.rig.takeSent();
        for (int id : c.keys)
            ASSERT_TRUE(PageRig::click(keypad->buttonById(id)));
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// Positions and the custom aspect keep their fixed limits whatever the frame reports: a value beyond them is stored
// as it comes, the knob and its keypad still offer only the limits, and a turn sends the limit.
TEST(WipesScreen, reportsBeyondThePositionAndAspectLimitsLeaveTheLimits) {
    const struct {
        const char* what;
        std::function<bool(WipePage&)> knobs;
        ReportedTriple report;
        WipesScreen::WipeProperty property;
        QVariant stored;
        int knob;
        const char* range;
        SentTriple sends;
    } cases[] = {
        {"H Pos",
         [](WipePage& t) { return t.positionKnobs(); },
         {"M/E 1", "WP_HPosition", "40000"},
         WipesScreen::WipeHPos,
         QVariant(39040),
         2,
         "Range -32767 to 32767",
         sent("M/E 1", "WP_HPosition", 33727)},
        {"V Pos",
         [](WipePage& t) { return t.positionKnobs(); },
         {"M/E 1", "WP_VPosition", "-40000"},
         WipesScreen::WipeVPos,
         QVariant(40540),
         3,
         "Range -32767 to 32767",
         sent("M/E 1", "WP_VPosition", -32227)},
        {"Aspect",
         [](WipePage& t) {
             // The pattern must offer an aspect ratio and the type must be custom, or there is no
             // Custom Aspect row to press.
             t.feed({{"M/E 1", "WP_Type", "12"}, {"M/E 1", "WP_AspectRatioType", "0"}});
             return t.rig.pressButtonBar(kWipeCustomBar);
         },
         {"M/E 1", "WP_CustomAspectRatio", "12.5"},
         WipesScreen::WipeAspect,
         QVariant(12.5),
         3,
         "Range 1 to 10",
         sent("M/E 1", "WP_CustomAspectRatio", 10.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WipePage t;
        ASSERT_TRUE(c.knobs(t));
        t.feed({c.report});
        // The limits are read from the property after the report, so the checks below compare the
        // knob and the keypad with what the bank then holds, and the title pins the actual
        // numbers.
        Property* property = t.page->bankProperties(0).at(c.property);
        EXPECT_EQ(t.value(0, c.property).toDouble(), c.stored.toDouble()) << "stored as it comes";
        TouchButton* knob = t.rig.knobButton(c.knob);
        EXPECT_EQ(knob->minimum().toDouble(), property->minimum().toDouble());
        EXPECT_EQ(knob->maximum().toDouble(), property->maximum().toDouble());
        ASSERT_TRUE(t.rig.pressKnob(c.knob));
        VirtualKeypad* keypad = t.page->knobsToolbar()->keypad();
        EXPECT_EQ(keypad->title(), QString::fromLatin1(c.range));
        EXPECT_EQ(keypad->maximum().toDouble(), property->maximum().toDouble());
        t.rig.takeSent();
        t.rig.turnKnob(c.knob, -1);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{c.sends});
    }
}

} // namespace

namespace {

// Levels as the colour pop-up reads them.
std::string wipePopUpLevels(const ColorPickerPopUp* popUp) {
    unsigned short y = 0, cb = 0, cr = 0;
    popUp->getYCbCr(&y, &cb, &cr);
    return std::to_string(y) + " " + std::to_string(cb) + " " + std::to_string(cr);
}

} // namespace

// A colour picked in the open pop-up just as the frame begins initialising is never taken: once the frame is ready
// the bank shows its starting colour again, and so does the pop-up, whose Learn stores what it shows.
TEST(WipesScreen, anOpenColourPopUpShowsTheStartingColourAgainOnceTheFrameIsReady) {
    WipePage t;
    ASSERT_TRUE(t.edgeKnobs(1));
    PageRig::click(t.page->colorWheelButton());
    ColorPickerPopUp* popUp = t.page->colorPickerPopUp();
    ASSERT_TRUE(popUp->isVisible());
    // Kept as the reference for the starting colour: no colour has been reported or picked yet on
    // this page.
    const std::string opened = wipePopUpLevels(popUp);
    t.rig.takeSent();
    ASSERT_TRUE(PageRig::click(popUp->wheel()->shortcutButton(0)));
    // These two checks make sure the pick was both sent and shown. Without them the later return
    // to the opening levels would prove nothing.
    ASSERT_FALSE(t.rig.takeSent().empty());
    ASSERT_NE(wipePopUpLevels(popUp), opened);
    // Status 0 followed by 1 takes the frame through initialising to ready. Both are fed together,
    // with no colour report between them, so the return to the starting colour comes from the page
    // itself.
    t.feed({{"", "FrameStatus", "0"}, {"", "FrameStatus", "1"}});
    ASSERT_TRUE(popUp->isVisible());
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 0);
    EXPECT_EQ(wipePopUpLevels(popUp), opened);
    // Learn is pressed first and the user colour button then chooses where to store. Button 0 is
    // device "1", and the value sent must be the restored colour, not the one picked before the
    // frame restarted.
    ASSERT_TRUE(PageRig::click(popUp->wheel()->learnButton()));
    ASSERT_TRUE(PageRig::click(popUp->wheel()->userColorButton(0)));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", opened.c_str())}));
}

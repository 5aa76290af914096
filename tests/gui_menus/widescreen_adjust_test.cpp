// The widescreen adjustment page on the page rig: what its tool bar, panel buttons, knobs and Reset send for the
// whole widescreen or the chosen outputs, what the frame's reports make it show, the limits of the source position
// and the exit from a widescreen that is no longer valid.
#include "foundation/Property.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using WSAdjPage = SystemWSSetupSubScreen;
const char* const kWSAdjTitle = "System Menu > Widescreen Setup > Setup";
// Positions on the tool bar, counted from 0, which are also the places of the letters in the
// toolBarStates() texts.
constexpr int kWSAdjAlign = 0, kWSAdjDVISync = 2, kWSAdjAnalogType = 4, kWSAdjRestore = 8;
// Equal to kWSAdjRestore, but a position on another page's tool bar, so the two are kept apart.
constexpr int kWSAdjSetupPageSetup = 8; // "Setup" on the widescreen setup page
enum WSAdjProcess { kWSAdjSharp = 0, kWSAdjFlicker = 1, kWSAdjDeint = 2, kWSAdjMotion = 3 };

// Output cards in slots 11 and 12 in a 1080p system; a value "@name" stands for the frame's text of that format.
const std::vector<ReportedTriple> kWSAdjFrame = {
    {"", "ST_Slot", "11 2 3"},          {"", "ST_UOCCard", "0 2 0 2"},
    {"", "ST_Slot", "12 2 3"},          {"", "ST_UOCCard", "1 2 0 2"},
    {"0", "OS_Format", "@1920x1080p @50"},
    {"3 11 1", "UOC_Format", "@1280x720p @50"}, {"3 11 2", "UOC_Format", "@1280x720p @50"},
    {"3 12 1", "UOC_Format", "@1280x720p @50"}, {"3 12 2", "UOC_Format", "@1280x720p @50"},
};
// Widescreen 0 side by side over both outputs of slot 11.
const std::vector<ReportedTriple> kWSAdjWide01 = {{"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}};

// Brings the page up for widescreen 0 on a frame with two output cards, then drives it by clicks
// and emitted signals. Tests read what was sent through rig.takeSent() and what is shown through
// page. That pointer is not deleted here and is null if no page or another one came up, so tests
// check it first.
class WSAdjRig {
public:
    // The reports go in a fixed order: the cards and formats of kWSAdjFrame, then before, which
    // can replace them, then the widescreen, whose outputs are known by then. The page is shown
    // last, with widescreen 0 as its argument, and what opening sent is dropped so that a test
    // sees the result of its own steps.
    explicit WSAdjRig(const std::vector<ReportedTriple>& widescreen = kWSAdjWide01,
                      const std::vector<ReportedTriple>& before = {}) {
        feed(kWSAdjFrame);
        feed(before);
        feed(widescreen);
        page = dynamic_cast<WSAdjPage*>(rig.showPage(QString::fromLatin1(kWSAdjTitle), {QStringLiteral("0")}));
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports) {
            // A leading '@' is cut off by r.value + 1 and the rest is looked up as a format name.
            // An empty value has its terminator at index 0, so it passes through as an empty text.
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    TouchButton* subMenu(int tag) const { return page->subMenuBox()->buttons().at(tag); }
    TouchButton* process(int tag) const { return page->processBox()->buttons().at(tag); }
    TouchButton* output(int tag) const { return page->outputBox()->buttons().at(tag); }
    TouchButton* color(int tag) const { return page->colorBox()->buttons().at(tag); }
    QString cell(int column) const { return page->statusTable()->item(0, column)->text(); }
    // Emits what a finished choice would emit, so no popup has to be opened. The EnumValue carries
    // the enum's name beside the member number.
    static void choose(TouchButton* button, const char* enumName, int member) {
        emit button->valueChanged(QVariant(EnumValue(QString::fromLatin1(enumName), member)));
    }
    // Emits an absolute value straight from the knob, whether or not the knob is on offer, so a
    // test can check that the page itself ignores it. rig.turnKnob steps from the knob's present
    // value instead.
    void turnTo(int knob, const QVariant& value) { emit rig.knobButton(knob)->valueChanged(value); }
    // A colour knob: a plain value (usage 0) or a keypad trim up (1) or down (2).
    void colorTo(int knob, const QVariant& value, int usage) {
        emit rig.knobButton(knob)->valueChanged(value, usage);
    }
    void openColor(int group) {
        // The sub-menu goes first: it opens without knobs, and the group's button then brings up
        // its knob page.
        PageRig::click(subMenu(WSAdjPage::SubMenuColorCorrect));
        PageRig::click(color(group));
    }

    PageRig rig;
    WSAdjPage* page = nullptr;
};

std::string wsAdjEnumText(const QVariant& value) {
    return EnumValue::isValid(value) ? EnumValue(value.toStringList()).toString().toStdString() : "invalid";
}

} // namespace

TEST(SystemWSSetupSubScreen, opensOnTheWidescreensLowestOutput) {
    // The rig asks for widescreen 0, which these reports do not define, so the page comes up with
    // widescreen -1 and an empty table.
    WSAdjRig t({{"1", "WS_TYPE", "3"}, {"1", "WS_ASSIGN_OUTPUTS", "3,2"}});
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->widescreen(), -1) << "widescreen 0 has no outputs here";
    EXPECT_EQ(t.cell(0), "");

    t.rig.showPage(QString::fromLatin1(kWSAdjTitle), {QStringLiteral("1")});
    EXPECT_EQ(t.rig.prompt(), "Set up all outputs for the widescreen.");
    EXPECT_EQ(t.page->objectName(), "SystemWSSetupSubScreen");
    // Outputs are numbered from 0 across the cards, two to a card: 0 and 1 in slot 11, 2 and 3 in
    // slot 12. The list "3,2" is out of order, yet the page starts on the lowest, 2, which is slot
    // 12 and output 0 within it.
    EXPECT_EQ(t.page->currentSlot(), 12);
    EXPECT_EQ(t.page->currentOutput(), 0);
    EXPECT_EQ(t.cell(0), "2");
    EXPECT_EQ(t.cell(1), "H: 1\nV: 2");
    // Type 3 stacks the two outputs of 1280x720 with no overlap: the width stays 1280 and the
    // height is 2 * 720 = 1440.
    EXPECT_EQ(t.cell(2), "H: 1280\nV: 1440");
    EXPECT_EQ(t.cell(4), "1280x720p @50");
    EXPECT_TRUE(t.page->outputDrawings().at(0)->isVisible());
    EXPECT_FALSE(t.page->outputDrawings().at(1)->isVisible());
    EXPECT_EQ(t.subMenu(1)->text(), "Source\nPosition");
    EXPECT_EQ(t.rig.toolBarTexts().value(kWSAdjAlign), "Align\nTest Pat");
    EXPECT_EQ(t.rig.knobStates(), "----");
    const auto* screensTitle = t.page->screenEnablePanel()->findChild<TitleBar*>();
    ASSERT_NE(screensTitle, nullptr);
    EXPECT_EQ(screensTitle->text(), "Screen 'Enables'");
    EXPECT_EQ(screensTitle->backgroundBrush(), QBrush(Colors::black));
    // The screen buttons' box: 400 wide, centred, from 30 below the panel's top to inside its 100-pixel height.
    const QWidget* panel = t.page->screenEnablePanel();
    const QRect box = panel->findChild<ToolBox*>()->geometry();
    EXPECT_EQ(std::make_tuple(panel->height(), box.x(), box.width(), box.top()),
              std::make_tuple(100, (panel->width() - 400) / 2, 400, 30));
    // QRect's bottom() is top + height - 1, so the strict comparison puts the last row of the box
    // inside the panel.
    EXPECT_LT(box.bottom(), panel->height());
    // Plain touch buttons that toggle on each press, each on its own, in the touch button's own colours.
    const TouchButton plain(nullptr);
    for (int screen = 0; screen < WSAdjPage::kScreens; ++screen) {
        // The buttons are not exclusive, so several outputs can be chosen together. They start out
        // checked, which is why a fresh colour page sends for "0,1".
        const TouchButton* button = t.page->screenEnableButton(screen);
        EXPECT_EQ(std::make_tuple(button->tag().toInt(), button->checkable(), button->autoCheck(),
                                  button->autoExclusive(), button->isChecked(), button->backColor()),
                  std::make_tuple(screen, true, false, false, true, plain.backColor()));
    }
}

// Opened as the widescreen setup page opens it (the widescreen loaded, then the page shown), the first showing
// offers only the sync buttons the current output's connectors and analog type use.
TEST(SystemWSSetupSubScreen, theFirstOpeningOffersOnlyTheUsableSyncButtons) {
    struct WSAdjFirstOpenCase {
        const char* name;
        std::vector<ReportedTriple> before;
        std::string toolBar;
    };
    // The texts have a letter per tool bar position. Position 2 is DVI sync, 4 the analog type and
    // 5 the analog sync polarity: SOG/Y loses 5, the standard-definition output loses 2, 4 and 5,
    // and alignment and Restore at 0 and 8 stay.
    const std::vector<WSAdjFirstOpenCase> cases = {
        {"HV Sync: its polarity too", {}, "E-E-EE--EE"},
        {"SOG/Y: no analog sync polarity", {{"3 11 1", "UOC_HD15SyncType", "2"}}, "E-E-E---EE"},
        {"a standard-definition output: neither DVI nor HD-15",
         {{"3 11 1", "UOC_Format", "@720x576i @50"}},
         "E-------EE"},
    };
    for (const WSAdjFirstOpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageRig rig;
        // Pointers spare copying the three vectors into the initializer list. The order is that of
        // WSAdjRig, which is not used here because it opens the page directly instead of from the
        // setup page's tool bar.
        for (const std::vector<ReportedTriple>* reports : {&kWSAdjFrame, &c.before, &kWSAdjWide01})
            for (const ReportedTriple& r : *reports)
                rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                           r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value));
        ASSERT_NE(rig.showPage(QStringLiteral("System Menu > Widescreen Setup")), nullptr);
        ASSERT_TRUE(rig.pressToolBar(kWSAdjSetupPageSetup));
        ASSERT_NE(rig.pageAs<WSAdjPage>(), nullptr);
        EXPECT_EQ(rig.pageAs<WSAdjPage>()->widescreen(), 0);
        EXPECT_EQ(rig.toolBarStates(), c.toolBar);
    }
}

// Presses and knob turns: exactly what goes to the frame.
TEST(SystemWSSetupSubScreen, pressesSendExactTriples) {
    struct WSAdjPressCase {
        const char* name;
        std::vector<ReportedTriple> before;
        std::function<void(WSAdjRig&)> act;
        std::vector<SentTriple> expected;
    };
    // The device tells the kinds of triple apart: WSS_, WSC_ and TP_ triples name outputs, as in
    // "0,1"; WS_ triples name the widescreen, as in "0"; and the hue and saturation Reset names
    // one output's whole device, as in "3 11 1 1". Alignment H+V, member 3, goes out as pattern
    // 16, but Off goes out as plain 0, not 13.
    const std::vector<WSAdjPressCase> cases = {
        {"alignment H+V", {}, [](WSAdjRig& t) { WSAdjRig::choose(t.rig.toolBarButton(kWSAdjAlign), "WSAlign", 3); },
         {sent("0,1", "TP_OutputTestPatternWS", 16)}},
        {"alignment Off", {}, [](WSAdjRig& t) { WSAdjRig::choose(t.rig.toolBarButton(kWSAdjAlign), "WSAlign", 0); },
         {sent("0,1", "TP_OutputTestPatternWS", 0)}},
        {"DVI sync", {}, [](WSAdjRig& t) { WSAdjRig::choose(t.rig.toolBarButton(kWSAdjDVISync), "DVISync", 2); },
         {sent("0,1", "WSS_DVISyncPolarity", 2)}},
        {"analog type",
         {},
         [](WSAdjRig& t) { WSAdjRig::choose(t.rig.toolBarButton(kWSAdjAnalogType), "AnalogType", 3); },
         {sent("0,1", "WSS_HD15SyncType", 3)}},
        {"restore defaults", {}, [](WSAdjRig& t) { t.rig.pressToolBar(kWSAdjRestore); },
         {sent("0,1", "WSS_ResetScreen", "")}},
        {"Reset on the overlap page sends the four defaults in order",
         {},
         [](WSAdjRig& t) {
             // The overlap page is opened first because Reset acts on the knob page on display.
             // Gammas go out as the real 1.0 and overlaps as the whole number 0.
             PageRig::click(t.output(WSAdjPage::OutputOverlapButton));
             PageRig::click(t.page->resetButton());
         },
         {sent("0", "WS_H_GAMMA", 1.0), sent("0", "WS_V_GAMMA", 1.0), sent("0", "WS_H_OVERLAP", 0),
          sent("0", "WS_V_OVERLAP", 0)}},
        {"H overlap knob", {}, [](WSAdjRig& t) {
             // The overlap page's knobs are H gamma, V gamma, H overlap and V overlap, so knob 2
             // is the H overlap.
             PageRig::click(t.output(WSAdjPage::OutputOverlapButton));
             t.turnTo(2, 32);
         },
         {sent("0", "WS_H_OVERLAP", 32)}},
        {"an absolute colour knob names all chosen outputs at once",
         {},
         [](WSAdjRig& t) {
             t.openColor(0);
             t.colorTo(0, 120, 0);
         },
         {sent("0,1", "WSC_Brightness:", 120)}},
        {"a colour trim moves each output from its own value, within the limits",
         {{"3 11 1", "OCC_Brightness:", "90"}, {"3 11 2", "OCC_Brightness:", "110"}},
         [](WSAdjRig& t) {
             t.openColor(0);
             // From 90 and 110, a trim of 20 gives 110 and 130. No echo follows, so the trim of 60
             // starts from those: 170 and 190 are both cut to the limit, 150. Trims go out per
             // output because the results can differ; an absolute value needs a single triple.
             t.colorTo(0, 20, 1);
             t.colorTo(0, 60, 1);
         },
         {sent("0", "WSC_Brightness:", 110), sent("1", "WSC_Brightness:", 130), sent("0", "WSC_Brightness:", 150),
          sent("1", "WSC_Brightness:", 150)}},
        {"a blank colour knob turns from the first chosen output's value",
         {{"3 11 1", "OCC_Brightness:", "90"}, {"3 11 2", "OCC_Brightness:", "110"}},
         [](WSAdjRig& t) {
             t.openColor(0);
             EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "") << "the outputs differ";
             // The turn of 1 starts from the first output's 90 and sends 91 to both outputs in one
             // triple, so the second leaves its 110 and the two agree again.
             t.rig.turnKnob(0, 1);
         },
         {sent("0,1", "WSC_Brightness:", 91)}},
        {"a colour knob with no output chosen sends nothing",
         {},
         [](WSAdjRig& t) {
             t.openColor(1);
             // These presses uncheck both outputs, since the buttons start out checked; an empty
             // list of outputs must not go out as a device.
             PageRig::click(t.page->screenEnableButton(0));
             PageRig::click(t.page->screenEnableButton(1));
             t.colorTo(0, 120, 0);
         },
         {}},
        {"Reset on hue and saturation goes to each chosen output",
         {},
         [](WSAdjRig& t) {
             // Group 3 holds hue and saturation. Its Reset is sent output by output, hue before
             // saturation, under the OCC_ names, not as one WSC_ triple for the list.
             t.openColor(3);
             PageRig::click(t.page->resetButton());
         },
         {sent("3 11 1 1", "OCC_Hue", 0), sent("3 11 1 1", "OCC_Saturation", 100), sent("3 11 2 1", "OCC_Hue", 0),
          sent("3 11 2 1", "OCC_Saturation", 100)}},
        {"sharpness knob", {}, [](WSAdjRig& t) {
             PageRig::click(t.process(kWSAdjSharp));
             t.turnTo(0, 3);
         },
         {sent("0,1", "WSS_Sharpness", 3)}},
        {"edge feather once an overlap is set",
         {{"0", "WS_H_OVERLAP", "64"}},
         [](WSAdjRig& t) { PageRig::click(t.output(WSAdjPage::OutputFeatherButton)); },
         {sent("0", "WS_FEATHER", 1)}},
        {"edge feather while both overlaps are 0 is disabled",
         {},
         [](WSAdjRig& t) { PageRig::click(t.output(WSAdjPage::OutputFeatherButton)); },
         {}},
        {"source V position knob", {}, [](WSAdjRig& t) {
             PageRig::click(t.subMenu(WSAdjPage::SubMenuSizingScaling));
             t.turnTo(3, 100);
         },
         {sent("0", "WS_SOURCE_V_POS", 100)}},
        {"de-interlace", {}, [](WSAdjRig& t) { WSAdjRig::choose(t.process(kWSAdjDeint), "DeInterlace", 1); },
         {sent("0,1", "WSS_DeInterlace", 1)}},
        {"a knob turn with no knob page", {}, [](WSAdjRig& t) { t.turnTo(0, 3); }, {}},
    };
    for (const WSAdjPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, so chosen outputs, open knob pages and values do not carry over.
        // The comparison takes in the order of the triples and fails on an extra one.
        WSAdjRig t(kWSAdjWide01, c.before);
        ASSERT_NE(t.page, nullptr);
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// With no widescreen loaded nothing names widescreen -1 or an empty list of outputs.
TEST(SystemWSSetupSubScreen, withoutAWidescreenNothingIsSent) {
    const std::vector<std::function<void(WSAdjRig&)>> presses = {
        [](WSAdjRig& t) {
            PageRig::click(t.output(WSAdjPage::OutputOverlapButton));
            t.turnTo(2, 32);
            PageRig::click(t.page->resetButton());
        },
        [](WSAdjRig& t) {
            PageRig::click(t.subMenu(WSAdjPage::SubMenuSizingScaling));
            PageRig::click(t.page->resetButton());
        },
        [](WSAdjRig& t) { WSAdjRig::choose(t.rig.toolBarButton(kWSAdjAlign), "WSAlign", 3); },
        [](WSAdjRig& t) { t.rig.pressToolBar(kWSAdjRestore); },
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE(i);
        // The empty list is passed explicitly because leaving it out would load widescreen 0 by
        // default.
        WSAdjRig t(std::vector<ReportedTriple>{});
        ASSERT_NE(t.page, nullptr);
        presses[i](t);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    }
}

// Reports: what the page shows afterwards.
TEST(SystemWSSetupSubScreen, reportsChangeWhatThePageShows) {
    struct WSAdjReportCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        std::function<std::string(WSAdjRig&)> read;
        std::string expected;
    };
    const auto align = [](WSAdjRig& t) { return wsAdjEnumText(t.rig.toolBarButton(kWSAdjAlign)->value()); };
    const auto hOverlap = [](WSAdjRig& t) { return t.page->overlapProperties().at(2)->value().toString().toStdString(); };
    // Two ways of naming the same output occur: pattern reports use "3,11,0", with commas and the
    // output counted from 0, while UOC_ and OCC_ reports use "3 11 1", with spaces and the output
    // counted from 1.
    const std::vector<WSAdjReportCase> cases = {
        {"a V pattern on the current output", {{"3,11,0", "TP_OutputTestPattern", "15"}}, align, "V"},
        {"a pattern of the output page's own leaves it",
         {{"3,11,0", "TP_OutputTestPattern", "16"}, {"3,11,0", "TP_OutputTestPattern", "7"}},
         align,
         "H+V"},
        {"an overlap of this widescreen", {{"0", "WS_H_OVERLAP", "64"}}, hOverlap, "64"},
        {"an overlap of another widescreen", {{"1", "WS_H_OVERLAP", "64"}}, hOverlap, "0"},
        {"the overlap reaches the table", {{"0", "WS_H_OVERLAP", "64"}},
         [](WSAdjRig& t) { return t.cell(3).toStdString(); }, "H: 64\nV: 0"},
        {"a reported gamma is a real",
         {{"3 11 2", "OCC_Gamma", "1.25"}},
         [](WSAdjRig& t) {
             // The type name is read as well, since a text "1.25" would print the same as the real
             // number.
             const QVariant v = t.page->colorProperties(1).at(2)->value();
             return std::string(v.typeName()) + " " + v.toString().toStdString();
         },
         "double 1.25"},
        {"a colour report without a whole device changes nothing",
         {{"3 11", "OCC_Hue", "-30"}},
         [](WSAdjRig& t) { return t.page->colorProperties(0).at(9)->value().toString().toStdString(); },
         "0"},
        {"sharpness of the current output",
         {{"3 11 1", "UOC_Sharpness", "4"}},
         [](WSAdjRig& t) { return t.page->processProperties().at(0)->value().toString().toStdString(); },
         "4"},
        {"sharpness of another output",
         {{"3 11 2", "UOC_Sharpness", "4"}},
         [](WSAdjRig& t) { return t.page->processProperties().at(0)->value().toString().toStdString(); },
         "0"},
        {"a changed timing is marked in the format column",
         {},
         [](WSAdjRig& t) {
             // Field 5 grows by 8 and the rest of the format text stays, so the cell still names
             // 1280x720p @50, but between asterisks. The report is made here in read, after the
             // case's empty list was fed.
             QStringList fields = reportedFormatText("1280x720p @50").split(QLatin1Char(','));
             fields[5] = QString::number(fields[5].toInt() + 8); // a longer line
             t.rig.report(QStringLiteral("3 11 1"), QStringLiteral("UOC_Format"), fields.join(QLatin1Char(',')));
             return t.cell(4).toStdString();
         },
         "**1280x720p @50**"},
        {"colour knobs over two outputs leave a differing value blank",
         {{"3 11 1", "OCC_Contrast", "100"}, {"3 11 2", "OCC_Contrast", "120"}},
         [](WSAdjRig& t) {
             // No brightness was reported, so both outputs hold 100 and the first knob shows it;
             // contrast is 100 and 120, so the second knob is blank.
             t.openColor(0);
             return t.rig.knobStates() + " " + t.rig.knobButton(0)->value().toString().toStdString() + "|" +
                    t.rig.knobButton(1)->value().toString().toStdString();
         },
         "EEE- 100|"},
    };
    for (const WSAdjReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSAdjRig t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        EXPECT_EQ(c.read(t), c.expected);
    }
}

// Which knobs a knob page offers as the widescreen, its overlaps, the processing and the colour buttons change.
TEST(SystemWSSetupSubScreen, knobPagesFollowTheWidescreenAndItsButtons) {
    struct WSAdjKnobCase {
        const char* name;
        std::vector<ReportedTriple> widescreen;
        std::vector<ReportedTriple> before;
        std::function<void(WSAdjRig&)> act;
        std::string knobs;
    };
    const std::vector<ReportedTriple> stacked = {{"0", "WS_TYPE", "3"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}};
    const auto overlap = [](WSAdjRig& t) { PageRig::click(t.output(WSAdjPage::OutputOverlapButton)); };
    // In these texts E is a knob that turns, d one shown but not turnable, and - no knob. Stacked
    // outputs do not meet side by side, so H gamma and H overlap stay d; V gamma, the second
    // letter, turns to E once the V overlap is 10.
    const std::vector<WSAdjKnobCase> cases = {
        {"two stacked: no H knobs, V gamma waits for a V overlap", stacked, {}, overlap, "dddE"},
        {"two stacked with a V overlap", stacked, {{"0", "WS_V_OVERLAP", "10"}}, overlap, "dEdE"},
        {"Overlap pressed again closes the page",
         kWSAdjWide01,
         {},
         [overlap](WSAdjRig& t) {
             overlap(t);
             overlap(t);
         },
         "----"},
        {"colour sub-menu with no colour button",
         kWSAdjWide01,
         {},
         [](WSAdjRig& t) { PageRig::click(t.subMenu(WSAdjPage::SubMenuColorCorrect)); },
         "----"},
        {"hue and saturation take two knobs", kWSAdjWide01, {}, [](WSAdjRig& t) { t.openColor(3); }, "EE--"},
        {"Field to Frame takes the motion threshold page away",
         kWSAdjWide01,
         {{"0", "OS_Format", "@1920x1080i @50"}},
         [](WSAdjRig& t) {
             // The system is interlaced in this case, which keeps the threshold button on offer.
             // De-interlace member 1 then hides and unchecks it, and the knob page it had opened
             // goes too.
             PageRig::click(t.process(kWSAdjMotion));
             WSAdjRig::choose(t.process(kWSAdjDeint), "DeInterlace", 1);
             EXPECT_FALSE(t.process(kWSAdjMotion)->isVisible());
             EXPECT_FALSE(t.process(kWSAdjMotion)->isChecked());
         },
         "----"},
    };
    for (const WSAdjKnobCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSAdjRig t(c.widescreen, c.before);
        ASSERT_NE(t.page, nullptr);
        c.act(t);
        EXPECT_EQ(t.rig.knobStates(), c.knobs);
    }
}

// A format report that takes away the checked "Flicker\nFilter" or "Motion\nThres-\nhold" takes its knob page with
// it: the knob bar is hidden and a turn of the knob sends nothing.
TEST(SystemWSSetupSubScreen, aKnobPageGoesWithTheButtonAFormatHides) {
    struct WSAdjWithdrawCase {
        const char* name;
        std::vector<ReportedTriple> before;
        int button;
        const char* property;
        std::vector<ReportedTriple> report;
    };
    // The two buttons hang on different formats: the flicker filter on the current output's, the
    // threshold on the system's. Both cases start interlaced and then report a progressive format
    // for the same device. The property is compared letter for letter, so "WSS_FLicker" must keep
    // its capital L.
    const std::vector<WSAdjWithdrawCase> cases = {
        {"Flicker: the current output turns progressive",
         {{"3 11 1", "UOC_Format", "@1920x1080i @50"}},
         kWSAdjFlicker,
         "WSS_FLicker",
         {{"3 11 1", "UOC_Format", "@1280x720p @50"}}},
        {"threshold: the system turns progressive",
         {{"0", "OS_Format", "@1920x1080i @50"}},
         kWSAdjMotion,
         "WSS_MotionThreshold",
         {{"0", "OS_Format", "@1920x1080p @50"}}},
    };
    for (const WSAdjWithdrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSAdjRig t(kWSAdjWide01, c.before);
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(PageRig::click(t.process(c.button)));
        ASSERT_EQ(t.rig.knobStates(), "E---");
        // A live turn comes first: it has to send one triple of the right property, or the silence
        // after the report would prove nothing.
        t.rig.turnKnob(0, 1);
        const std::vector<SentTriple> live = t.rig.takeSent();
        ASSERT_EQ(live.size(), 1u);
        ASSERT_EQ(live[0].property, QString::fromLatin1(c.property));

        t.feed(c.report);
        EXPECT_FALSE(t.process(c.button)->isVisible());
        EXPECT_FALSE(t.process(c.button)->isChecked());
        EXPECT_EQ(t.page->knobsBinding(), WSAdjPage::KnobsNone);
        EXPECT_EQ(t.rig.knobStates(), "----");
        EXPECT_FALSE(t.page->knobsToolbar()->isVisible());
        t.rig.turnKnob(0, 1);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    }
}

// Three 4:3 outputs side by side make a 4:1 wall on a 16:9 source: only the vertical position moves, by 300 lines.
TEST(SystemWSSetupSubScreen, sourcePositionLimitsFollowTheWall) {
    WSAdjRig t({{"0", "WS_TYPE", "2"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1,2"}},
               {{"3 11 1", "UOC_Format", "@1024x768 @50"},
                {"3 11 2", "UOC_Format", "@1024x768 @50"},
                {"3 12 1", "UOC_Format", "@1024x768 @50"}});
    ASSERT_NE(t.page, nullptr);
    EXPECT_FALSE(t.page->hAdjustable());
    EXPECT_TRUE(t.page->vAdjustable());
    // Started at values that are wrong in all four places, so the call has to write each of them
    // for the comparison to hold.
    int hMin = 1, hMax = 1, vMin = 0, vMax = 0;
    t.page->getIWinPosLimitForWS(hMin, hMax, vMin, vMax);
    // The wall is 3 * 1024 = 3072 by 768. Across the full 1920 of the source it takes 1920 * 768 /
    // 3072 = 480 lines, so 1080 - 480 = 600 are left, 300 either way. The width is used up, hence
    // 0 and 0.
    EXPECT_EQ((std::vector<int>{hMin, hMax, vMin, vMax}), (std::vector<int>{0, 0, -300, 300}));
    const QList<Property*>& source = t.page->sourcePositionProperties();
    EXPECT_EQ(source.at(1)->minimum().toInt(), -300);
    EXPECT_EQ(source.at(1)->maximum().toInt(), 300);

    PageRig::click(t.subMenu(WSAdjPage::SubMenuSizingScaling));
    EXPECT_EQ(t.rig.knobStates(), "--dE") << "the H knob is shown but cannot be turned";
    EXPECT_TRUE(t.page->sizingPanel()->isVisible());
    EXPECT_EQ(t.page->sizingPanel()->text(), "");
    // A position past the new limit is pulled back to it.
    t.feed({{"0", "WS_SOURCE_V_POS", "400"}});
    // 400 lies beyond 300. The two reports together must lead to a single triple with the limit,
    // so the frame gets the corrected position as well.
    t.feed({{"0", "OS_Format", "@1920x1080p @50"}});
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0", "WS_SOURCE_V_POS", 300)}));
}

// The overlaps set the size of the wall, and so the source position's range and which axis moves: a reported
// overlap binds the position knobs to them again, as a reported format does. Two outputs of 1280 x 720 side by side
// in a 1080 system: the V knob goes from -270 to 270 until the overlap narrows the wall.
TEST(SystemWSSetupSubScreen, aReportedOverlapRebindsTheSourcePositionKnobs) {
    // The wall is 2560 less the overlap wide, and 720 high. With 640 it is 1920 wide and takes
    // 1920 * 720 / 1920 = 720 lines, so (1080 - 720) / 2 = 180. With 1280 it is 1280 by 720, 16:9
    // like the source, so nothing is left to move.
    const struct {
        const char* overlap;
        int vLimit;
        std::string knobs;
    } cases[] = {{"640", 180, "--dE"}, {"1280", 0, "--dd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlap);
        WSAdjRig t;
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(PageRig::click(t.subMenu(WSAdjPage::SubMenuSizingScaling)));
        // Without an overlap the wall takes 1920 * 720 / 2560 = 540 lines, and (1080 - 540) / 2 =
        // 270 remain on either side.
        ASSERT_EQ(t.rig.knobButton(3)->maximum().toInt(), 270);
        t.feed({{"0", "WS_H_OVERLAP", c.overlap}});
        EXPECT_EQ(t.page->sourcePositionProperties().at(1)->maximum().toInt(), c.vLimit);
        // The knob is checked beside the property because a new range reaches the operator only
        // once it is bound to the knob. A limit of 0 leaves both position knobs at d.
        EXPECT_EQ(t.rig.knobButton(3)->minimum().toInt(), -c.vLimit);
        EXPECT_EQ(t.rig.knobButton(3)->maximum().toInt(), c.vLimit);
        EXPECT_EQ(t.rig.knobStates(), c.knobs);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// The joystick moves the source of a 4:1 wall (only V adjustable, -300 to 300) on the source position page; its
// deflection is inverted there and counts in hundredths.
TEST(SystemWSSetupSubScreen, theJoystickMovesTheAdjustableAxisWithinItsLimits) {
    struct WSAdjJoystickCase {
        const char* name;
        std::vector<ReportedTriple> widescreen;
        int subMenu;
        int x, y;
        std::vector<SentTriple> expected;
    };
    // From -250, a y of -4000 counts as +40 and gives -210; 10000 counts as -100, and -350 is held
    // at -300; -40000 counts as +400 and gives 150. The x of 900 in that last push has no effect,
    // since H cannot move on this wall.
    const std::vector<ReportedTriple> wall = {
        {"0", "WS_TYPE", "2"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1,2"}, {"0", "WS_SOURCE_V_POS", "-250"}};
    // clang-format off
    const std::vector<WSAdjJoystickCase> cases = {
        {"a push inside the limits", wall, WSAdjPage::SubMenuSizingScaling, 0, -4000,
         {sent("0", "WS_SOURCE_V_POS", -210)}},
        {"past the limit: the limit itself", wall, WSAdjPage::SubMenuSizingScaling, 0, 10000,
         {sent("0", "WS_SOURCE_V_POS", -300)}},
        {"diagonal: only the adjustable axis", wall, WSAdjPage::SubMenuSizingScaling, 900, -40000,
         {sent("0", "WS_SOURCE_V_POS", 150)}},
        {"another sub-menu", wall, WSAdjPage::SubMenuOutputProcess, 0, -4000, {}},
        {"no widescreen loaded", {}, WSAdjPage::SubMenuSizingScaling, -500, -500, {}},
    };
    // clang-format on
    for (const WSAdjJoystickCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSAdjRig t(c.widescreen, {{"3 11 1", "UOC_Format", "@1024x768 @50"},
                                  {"3 11 2", "UOC_Format", "@1024x768 @50"},
                                  {"3 12 1", "UOC_Format", "@1024x768 @50"}});
        ASSERT_NE(t.page, nullptr);
        PageRig::click(t.subMenu(c.subMenu));
        t.rig.takeSent();
        // The event comes from the window's signal, not from the page, so the page has to decide
        // by its open sub-menu and its widescreen whether to act.
        emit t.rig.window().signalJoystickEvent(c.x, c.y, 0);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

TEST(SystemWSSetupSubScreen, aWidescreenThatLosesAnOutputSendsTheOperatorBack) {
    WSAdjRig t;
    ASSERT_NE(t.page, nullptr);
    t.feed({{"", "ST_Slot", "13 0 31"}});
    EXPECT_FALSE(DUZUtilities::GetGlobalPopup() != nullptr && DUZUtilities::GetGlobalPopup()->isVisible())
        << "slot 13 holds none of its outputs";
    // Type 1 puts two outputs side by side, so a list with just output 0 makes it invalid. The
    // message counts widescreens from 1, so widescreen 0 appears there as 1.
    t.feed({{"0", "WS_ASSIGN_OUTPUTS", "0"}});
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isVisible());
    EXPECT_TRUE(message->firstMessageLabel()->text().startsWith(QStringLiteral("Widescreen 1 is no longer valid.")));
    // Emitting the window's own signal stands in for a press on Close; the page answers it by
    // leaving for the setup page.
    emit message->signalMessageWindowButtonClick(eMsgButtonClose);
    EXPECT_EQ(t.rig.title(), "System Menu > Widescreen Setup");
}

// Widescreen 0 over slot 11 (+H-V, HV sync -H-V, feathered) and widescreen 1 over slot 12 (-H+V, CSync, not
// feathered), both overlapped; the system interlaced, widescreen 0 motion adaptive, widescreen 1 field to frame.
const std::vector<ReportedTriple> kWSAdjTwoWidescreens = {
    {"0", "OS_Format", "@1920x1080i @50"},
    {"3 11 1", "UOC_DVISyncPolarity", "1"}, {"3 11 1", "UOC_HD15SyncType", "4"},
    {"3 11 1", "UOC_HD15SyncPolarity", "3"}, {"3 11 1", "UOC_DeInterlace", "0"},
    {"3 12 1", "UOC_DVISyncPolarity", "2"}, {"3 12 1", "UOC_HD15SyncType", "3"},
    {"3 12 1", "UOC_HD15SyncPolarity", "0"}, {"3 12 1", "UOC_DeInterlace", "1"},
    {"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}, {"0", "WS_H_OVERLAP", "64"}, {"0", "WS_FEATHER", "1"},
    {"1", "WS_TYPE", "1"}, {"1", "WS_ASSIGN_OUTPUTS", "2,3"}, {"1", "WS_H_OVERLAP", "64"}, {"1", "WS_FEATHER", "0"},
};

// Left in another group on widescreen 0 and opened for widescreen 1: "Output\nand\nProcess" shows widescreen 1's
// first output and feather, and a press acts on them.
TEST(SystemWSSetupSubScreen, anotherWidescreensOutputGroupShowsItsOwnValues) {
    for (int leftIn : {WSAdjPage::SubMenuSizingScaling, WSAdjPage::SubMenuColorCorrect}) {
        SCOPED_TRACE(leftIn);
        WSAdjRig t(kWSAdjTwoWidescreens);
        ASSERT_NE(t.page, nullptr);
        ASSERT_EQ(wsAdjEnumText(t.rig.toolBarButton(kWSAdjDVISync)->value()), "+H-V");
        ASSERT_TRUE(PageRig::click(t.subMenu(leftIn)));
        // The page is shown again while another group is open, so the widescreen changes behind a
        // hidden output group, whose buttons must be right once it is opened. t.page is used
        // further on, which relies on the rig bringing back the same page object.
        t.rig.showPage(QString::fromLatin1(kWSAdjTitle), {QStringLiteral("1")});
        ASSERT_EQ(t.page->widescreen(), 1);
        ASSERT_TRUE(PageRig::click(t.subMenu(WSAdjPage::SubMenuOutputProcess)));
        EXPECT_EQ(wsAdjEnumText(t.rig.toolBarButton(kWSAdjDVISync)->value()), "-H+V");
        EXPECT_EQ(t.page->analogTypeValue().value(), 3);
        EXPECT_EQ(t.page->analogTypeValue().value(),
                  EnumValue(t.rig.toolBarButton(kWSAdjAnalogType)->value().toStringList()).value());
        EXPECT_TRUE(t.rig.toolBarButton(kWSAdjAnalogType)->isVisible());
        EXPECT_FALSE(t.rig.toolBarButton(5)->isVisible()) << "no analog sync for CSync";
        EXPECT_EQ(EnumValue(t.output(WSAdjPage::OutputFeatherButton)->value().toStringList()).value(), 0);
        t.rig.takeSent();
        // Widescreen 1 is not feathered, so the press sends 1. Device "1" shows that it acts on
        // the new widescreen and not on widescreen 0, whose feather was already 1.
        ASSERT_TRUE(PageRig::click(t.output(WSAdjPage::OutputFeatherButton)));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "WS_FEATHER", 1)}));
    }
}

// Widescreen 0's threshold page left in colour correction, the page opened for widescreen 1 (field to frame):
// "Output\nand\nProcess" offers no threshold, and no knob sends one.
TEST(SystemWSSetupSubScreen, anotherWidescreenWithoutMotionAdaptationOffersNoThreshold) {
    WSAdjRig t(kWSAdjTwoWidescreens);
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.process(kWSAdjMotion)->isVisible()) << "widescreen 0 is motion adaptive";
    ASSERT_TRUE(PageRig::click(t.process(kWSAdjMotion)));
    // The threshold page is opened and then left for another group, so the switch of widescreen
    // has to withdraw a knob page that is not on display.
    ASSERT_TRUE(PageRig::click(t.subMenu(WSAdjPage::SubMenuColorCorrect)));
    t.rig.showPage(QString::fromLatin1(kWSAdjTitle), {QStringLiteral("1")});
    ASSERT_EQ(t.page->widescreen(), 1);
    ASSERT_TRUE(PageRig::click(t.subMenu(WSAdjPage::SubMenuOutputProcess)));
    EXPECT_EQ(t.page->deInterlaceValue().value(), 1);
    EXPECT_FALSE(t.process(kWSAdjMotion)->isVisible());
    EXPECT_FALSE(t.process(kWSAdjMotion)->isChecked());
    EXPECT_EQ(t.rig.knobStates(), "----");
    t.rig.takeSent();
    // The click's result is not asserted because the button is hidden here; the click and the turn
    // are tried to show that neither sends.
    PageRig::click(t.process(kWSAdjMotion));
    t.rig.turnKnob(0, 1);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The frame changes the widescreen's outputs or type while the page is open, its lowest output staying where it
// was: the screen buttons, the Type cell and the knobs follow the reported widescreen, and what is sent names it.
TEST(SystemWSSetupSubScreen, aReportedChangeOfOutputsOrTypeRebindsTheButtonsAndKnobs) {
    struct WSAdjChangeCase {
        const char* name;
        std::function<void(WSAdjRig&)> open;
        std::vector<ReportedTriple> report;
        std::string shown;
        std::function<void(WSAdjRig&)> press;
        std::vector<SentTriple> expected;
    };
    const auto overlap = [](WSAdjRig& t) { PageRig::click(t.output(WSAdjPage::OutputOverlapButton)); };
    const std::vector<WSAdjChangeCase> cases = {
        {"outputs 0,1 become 0,2 in colour correction: Bright and Restore",
         [](WSAdjRig& t) { t.openColor(0); },
         {{"0", "WS_ASSIGN_OUTPUTS", "0,2"}},
         "screens 0,2 | H: 2\nV: 1 | EEE-",
         [](WSAdjRig& t) {
             // Brightness starts at 100, so one step sends 101. The device "0,2" in both triples
             // must come from the reported list, not from the "0,1" the page opened with.
             t.rig.turnKnob(0, 1);
             t.rig.pressToolBar(kWSAdjRestore);
         },
         {sent("0,2", "WSC_Brightness:", 101), sent("0,2", "WSS_ResetScreen", "")}},
        {"an output added to a colour page with one output unchosen keeps it unchosen",
         [](WSAdjRig& t) {
             t.openColor(0);
             // Output 1 is unchosen before the report. Afterwards "0,2" is sent: the new output 2
             // comes in chosen and output 1 stays out.
             PageRig::click(t.page->screenEnableButton(1));
         },
         {{"0", "WS_TYPE", "2"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1,2"}},
         "screens 0,1,2 | H: 3\nV: 1 | EEE-",
         [](WSAdjRig& t) { t.rig.turnKnob(0, 1); },
         {sent("0,2", "WSC_Brightness:", 101)}},
        {"side by side turns stacked on the same outputs: the V overlap turns, the H one does not",
         overlap,
         {{"0", "WS_TYPE", "3"}},
         "screens 0,1 | H: 1\nV: 2 | dddE",
         [](WSAdjRig& t) {
             t.rig.turnKnob(3, 1);
             // The H knob is d by now, so this turn adds no triple, and the V overlap's step from
             // 0 to 1 is the single one expected.
             t.rig.turnKnob(2, 1);
         },
         {sent("0", "WS_V_OVERLAP", 1)}},
    };
    for (const WSAdjChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSAdjRig t;
        ASSERT_NE(t.page, nullptr);
        c.open(t);
        // What goes out after this is compared in full at the end, so a report that made the page
        // send would fail the case too.
        t.rig.takeSent();
        t.feed(c.report);
        QStringList screens;
        // isHidden() is asked instead of isVisible(), which is false too when a parent is hidden:
        // the screen buttons' panel need not be on display while the overlap page is open.
        for (int screen = 0; screen < WSAdjPage::kScreens; ++screen)
            if (!t.page->screenEnableButton(screen)->isHidden())
                screens << QString::number(screen);
        EXPECT_EQ("screens " + screens.join(QLatin1Char(',')).toStdString() + " | " + t.cell(1).toStdString() + " | " +
                      t.rig.knobStates(),
                  c.shown);
        if (!t.page->screenEnableButton(2)->isHidden()) {
            // Output 2 is the first of slot 12; the caption counts outputs from 1.
            EXPECT_EQ(t.page->screenEnableButton(2)->text(), QStringLiteral("3\nSlot 12\n Out 1"));
        }
        c.press(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

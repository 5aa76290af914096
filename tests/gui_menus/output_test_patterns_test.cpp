// The output test patterns page on the page rig: what its presses send for one output, a widescreen group and all
// outputs, and how the frame's test-pattern and raster-box reports change its records and pattern box.
#include "foundation/FrameEnums.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/MEC.h"
#include "gui/controls/MVR.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <vector>

namespace {

using TestPatternsPage = SystemOutputTestPatternsScreen;
const char* const kTestPatternsTitle = "System Menu > Output Test Patterns";
constexpr int kTestPatternsSelectAll = 0, kTestPatternsAllOff = 2;
constexpr int kTestPatternsHRamp = 0, kTestPatternsColorBars75 = 3, kTestPatternsBlack = 11,
              kTestPatternsWideH = 13;

const std::vector<ReportedTriple> kTestPatternsMECard = {{"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 2"}};
const std::vector<ReportedTriple> kTestPatternsUOC11 = {{"", "ST_Slot", "11 2 3"}, {"", "ST_UOCCard", "0 2 0 2"}};
const std::vector<ReportedTriple> kTestPatternsUOC12 = {{"", "ST_Slot", "12 2 3"}, {"", "ST_UOCCard", "1 2 0 2"}};
// A widescreen group over screens 0 (slot 11 output 0) and 3 (slot 12 output 1).
const std::vector<ReportedTriple> kTestPatternsWidescreen03 = {{"3 11 1", "AUX_OutMixerType", "1"},
                                                               {"3 12 2", "AUX_OutMixerType", "1"},
                                                               {"0", "WS_TYPE", "1"},
                                                               {"0", "WS_ASSIGN_OUTPUTS", "0,3"}};

// The GUI with the test patterns page shown and the given cards (and other reports) fed first.
class TestPatternsRig {
public:
    explicit TestPatternsRig(const std::vector<std::vector<ReportedTriple>>& before = {kTestPatternsMECard}) {
        for (const auto& reports : before)
            feed(reports);
        page = dynamic_cast<TestPatternsPage*>(rig.showPage(QString::fromLatin1(kTestPatternsTitle)));
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    TouchButton* pattern(int index) const { return page->patternBox()->buttons().at(index); }
    bool pressPattern(int index) const { return PageRig::click(pattern(index)); }
    // A real touch of a connector of a slot's drawing, numbered as the page numbers them.
    bool touchConnector(int slot, int connector) const {
        FrameCard* card = page->slotView(slot)->currentCard();
        if (auto* me = qobject_cast<MEC*>(card)) {
            QTest::mouseClick(me, Qt::LeftButton, {}, me->connectorRect(connector).center());
            return true;
        }
        if (auto* mvr = qobject_cast<MVR*>(card)) {
            // Six rows of equal height from the top.
            const int rowHeight = (mvr->height() - 3) / MVR::kConnectors;
            QTest::mouseClick(mvr, Qt::LeftButton, {}, QPoint(mvr->width() / 2, rowHeight * connector + rowHeight / 2));
            return true;
        }
        auto* drawing = dynamic_cast<ConnectorCard*>(card);
        if (drawing == nullptr || !drawing->isVisible()) {
            ADD_FAILURE() << "slot " << slot << (drawing == nullptr ? ": no connector drawing" : ": drawing hidden");
            return false;
        }
        QTest::mouseClick(drawing, Qt::LeftButton, {}, drawing->connectorRect(connector).center());
        return true;
    }
    int checkedPattern() const {
        for (int i = 0; i < TestPatternsPage::kRasterBoxButton; ++i)
            if (pattern(i)->isChecked())
                return i;
        return -1;
    }

    PageRig rig;
    TestPatternsPage* page = nullptr;
};

TEST(OutputTestPatterns, buildsThePageTheSystemMenuLinksTo) {
    TestPatternsRig t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->objectName(), QStringLiteral("SystemOutputTestPatternScreen"));
    EXPECT_EQ(t.page->patternTitle()->geometry(), QRect(320, 16, 288, 16));
    EXPECT_EQ(t.page->patternBox()->geometry(), QRect(320, 39, 288, 364));
    EXPECT_EQ(t.page->slotView(11)->geometry().topLeft(), QPoint(106, 2));
    // First show: the M/E card's first aux output, its record shown ("Off").
    EXPECT_EQ(t.page->selectedSlot(), 8);
    EXPECT_EQ(t.page->selectedOutput(), 12);
    EXPECT_EQ(t.checkedPattern(), TestPatternsPage::kOffButton);
    EXPECT_FALSE(t.pattern(kTestPatternsWideH)->isEnabled());
    EXPECT_TRUE(t.pattern(16)->isHidden());
    // "All Off" carries the value it sends, 0, but shows no value bar.
    EXPECT_EQ(t.rig.toolBarButton(kTestPatternsAllOff)->value().toInt(), 0);
    EXPECT_FALSE(t.rig.toolBarButton(kTestPatternsAllOff)->isValueButton());
}

// The raster box, a toggle of its own, has the function colours of the tool bar's "Select All Outputs" but the flat
// face of the pattern buttons, with outer border lines.
TEST(OutputTestPatterns, rasterBoxIsDrawnAsAFunctionButton) {
    TestPatternsRig t;
    ASSERT_NE(t.page, nullptr);
    const TouchButton* raster = t.pattern(TestPatternsPage::kRasterBoxButton);
    const TouchButton* function = t.rig.toolBarButton(kTestPatternsSelectAll);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(raster->backColor(), function->backColor());
    EXPECT_EQ(raster->textColor(), function->textColor());
    EXPECT_EQ(raster->borderStyle(), TouchButton::Flat);
    EXPECT_TRUE(raster->drawOuterBorderLines());
    EXPECT_FALSE(t.pattern(TestPatternsPage::kOffButton)->drawOuterBorderLines());
    // The pattern buttons are flat too.
    EXPECT_EQ(t.pattern(TestPatternsPage::kOffButton)->borderStyle(), TouchButton::Flat);
}

TEST(OutputTestPatterns, pressesSendExactTriples) {
    struct TestPatternsPressCase {
        const char* name;
        std::vector<std::vector<ReportedTriple>> before;
        std::function<void(TestPatternsRig&)> press;
        std::vector<SentTriple> expected;
    };
    const std::vector<TestPatternsPressCase> cases = {
        {"one M/E aux output", {kTestPatternsMECard},
         [](TestPatternsRig& t) { t.pressPattern(kTestPatternsBlack); },
         {sent("8,12,0", "TP_OutputTestPattern", "13")}},
        {"raster box on one output", {kTestPatternsMECard},
         [](TestPatternsRig& t) { t.pressPattern(TestPatternsPage::kRasterBoxButton); },
         {sent("8,12,0", "TP_OutputRasterBox", "1")}},
        {"all outputs", {kTestPatternsMECard},
         [](TestPatternsRig& t) {
             t.rig.pressToolBar(kTestPatternsSelectAll);
             t.pressPattern(kTestPatternsHRamp);
         },
         {sent("TestPatternAll", "TP_OutputTestPatternAll", "1")}},
        {"raster box on all outputs", {kTestPatternsMECard},
         [](TestPatternsRig& t) {
             t.rig.pressToolBar(kTestPatternsSelectAll);
             t.pressPattern(TestPatternsPage::kRasterBoxButton);
         },
         {sent("RasterBoxAll", "TP_OutputRasterBoxAll", "1")}},
        {"all off: raster box first, then pattern", {kTestPatternsMECard},
         [](TestPatternsRig& t) { t.rig.pressToolBar(kTestPatternsAllOff); },
         {sent("RasterBoxAll", "TP_OutputRasterBoxAll", "0"), sent("TestPattern", "TP_OutputTestPatternAll", "0")}},
        {"second output of an output card", {kTestPatternsUOC11},
         [](TestPatternsRig& t) {
             t.touchConnector(11, 3);
             t.pressPattern(kTestPatternsColorBars75);
         },
         {sent("11,1,3", "TP_OutputTestPattern", "7")}},
        {"a touch after select-all goes to that output only", {kTestPatternsUOC11},
         [](TestPatternsRig& t) {
             t.rig.pressToolBar(kTestPatternsSelectAll);
             t.touchConnector(11, 0);
             t.pressPattern(kTestPatternsHRamp);
         },
         {sent("11,0,3", "TP_OutputTestPattern", "1")}},
        {"widescreen member: the group's screens", {kTestPatternsUOC11, kTestPatternsUOC12, kTestPatternsWidescreen03},
         [](TestPatternsRig& t) {
             t.touchConnector(11, 2);
             t.pressPattern(kTestPatternsWideH);
         },
         {sent("0,3", "TP_OutputTestPatternWS", "14")}},
        {"no card, no output: nothing", {}, [](TestPatternsRig& t) { t.pressPattern(kTestPatternsBlack); }, {}},
    };
    for (const TestPatternsPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPatternsRig t(c.before);
        c.press(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// With no output selected a press sends nothing and changes no record; the pressed button shows checked all the same.
TEST(OutputTestPatterns, aPressWithNoOutputSelectedSendsNothingButShowsChecked) {
    TestPatternsRig t(std::vector<std::vector<ReportedTriple>>{});
    ASSERT_EQ(t.page->selectedSlot(), -1);
    t.pressPattern(kTestPatternsBlack);
    EXPECT_TRUE(t.pattern(kTestPatternsBlack)->isChecked());
    t.pressPattern(TestPatternsPage::kRasterBoxButton);
    EXPECT_TRUE(t.pattern(TestPatternsPage::kRasterBoxButton)->isChecked());
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_EQ(t.page->record(8, MODULE_ME, 12).testPattern, 0);
    EXPECT_EQ(t.page->record(8, MODULE_ME, 12).rasterBox, 0);
}

TEST(OutputTestPatterns, widescreenMemberPressUpdatesEveryMembersRecord) {
    TestPatternsRig t({kTestPatternsUOC11, kTestPatternsUOC12, kTestPatternsWidescreen03});
    ASSERT_TRUE(t.touchConnector(11, 0));
    EXPECT_TRUE(t.pattern(kTestPatternsWideH)->isEnabled());
    t.pressPattern(kTestPatternsWideH);
    EXPECT_EQ(t.page->record(11, MODULE_UNIVERSAL_OUTPUT, 0).testPattern, 14);
    EXPECT_EQ(t.page->record(12, MODULE_UNIVERSAL_OUTPUT, 1).testPattern, 14);
    EXPECT_EQ(t.page->record(12, MODULE_UNIVERSAL_OUTPUT, 0).testPattern, 0);
    // A member outside any group disables and unchecks the widescreen patterns.
    ASSERT_TRUE(t.touchConnector(11, 3));
    EXPECT_FALSE(t.pattern(kTestPatternsWideH)->isEnabled());
    EXPECT_FALSE(t.pattern(kTestPatternsWideH)->isChecked());
}

TEST(OutputTestPatterns, reportsUpdateRecordsAndPatternBox) {
    struct TestPatternsReportCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        int slot;
        ModuleType type;
        int output;
        int pattern;        // the record's test pattern after the reports
        int raster;         // and its raster box
        int checked;        // the pattern button then checked
        bool rasterChecked; // the raster-box button's state
        bool all;           // all outputs selected
    };
    const std::vector<TestPatternsReportCase> cases = {
        {"slot 8 output 9 is output 0", {{"8,9,0", "TP_OutputTestPattern", "13"}}, 8, MODULE_ME, 0, 13, 0,
         TestPatternsPage::kOffButton, false, false},
        {"selected output's pattern is shown", {{"8,12,0", "TP_OutputTestPattern", "7"}}, 8, MODULE_ME, 12, 7, 0,
         kTestPatternsColorBars75, false, false},
        {"selected output's raster box is shown", {{"8,12,0", "TP_OutputRasterBox", "1"}}, 8, MODULE_ME, 12, 0, 1,
         TestPatternsPage::kOffButton, true, false},
        {"all-outputs pattern selects all", {{"TestPattern", "TP_OutputTestPatternAll", "3"}}, 8, MODULE_ME, 5, 3, 0,
         2, false, true},
        {"all-outputs raster", {{"RasterBoxAll", "TP_OutputRasterBoxAll", "1"}}, 11, MODULE_UNIVERSAL_OUTPUT, 1, 0,
         1, TestPatternsPage::kOffButton, true, true},
        {"differing one-output report in all mode checks Off",
         {{"TestPattern", "TP_OutputTestPatternAll", "3"}, {"8,13,0", "TP_OutputTestPattern", "5"}}, 8, MODULE_ME, 13,
         5, 0, TestPatternsPage::kOffButton, false, true},
        {"output card output 2 has no record", {{"11,2,3", "TP_OutputTestPattern", "5"}}, 11,
         MODULE_UNIVERSAL_OUTPUT, 2, 0, 0, TestPatternsPage::kOffButton, false, false},
        {"malformed device", {{"8", "TP_OutputTestPattern", "5"}}, 8, MODULE_ME, 12, 0, 0,
         TestPatternsPage::kOffButton, false, false},
    };
    for (const TestPatternsReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPatternsRig t({kTestPatternsMECard});
        t.feed(c.reports);
        const TestPatternsPage::OutputData data = t.page->record(c.slot, c.type, c.output);
        EXPECT_EQ(data.testPattern, c.pattern);
        EXPECT_EQ(data.rasterBox, c.raster);
        EXPECT_EQ(t.checkedPattern(), c.checked);
        EXPECT_EQ(t.pattern(TestPatternsPage::kRasterBoxButton)->isChecked(), c.rasterChecked);
        EXPECT_EQ(t.page->allOutputsSelected(), c.all);
    }
}

// Presses the frame may never have taken give way to the records as reported once the frame is ready again. An
// all-outputs report among them is met again as a record only: the output the operator selected since stays the
// selection, shows its record, and takes the next press alone.
TEST(OutputTestPatterns, anAllOutputsReportMetAgainAtReadyLeavesTheOutputSelectedSince) {
    const struct {
        const char* what;
        bool pressOnTheOutput; // a press on slot 11's first output the frame never took
    } cases[] = {{"nothing pressed since", false}, {"a press on the output since, never taken", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestPatternsRig t({kTestPatternsMECard, kTestPatternsUOC11});
        ASSERT_TRUE(t.rig.pressToolBar(kTestPatternsSelectAll));
        ASSERT_TRUE(t.pressPattern(kTestPatternsHRamp));
        t.feed({{"TestPattern", "TP_OutputTestPatternAll", "1"}});
        ASSERT_TRUE(t.touchConnector(11, 0));
        ASSERT_FALSE(t.page->allOutputsSelected());
        if (c.pressOnTheOutput) {
            ASSERT_TRUE(t.pressPattern(kTestPatternsBlack));
        }
        t.rig.takeSent();

        t.feed({{"", "FrameStatus", "0"}, {"", "FrameStatus", "1"}});
        EXPECT_FALSE(t.page->allOutputsSelected());
        // H Ramp reached every output, this one among them.
        EXPECT_EQ(t.page->record(11, MODULE_UNIVERSAL_OUTPUT, 0).testPattern, 1);
        EXPECT_EQ(t.checkedPattern(), kTestPatternsHRamp);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
        ASSERT_TRUE(t.pressPattern(kTestPatternsColorBars75));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("11,0,3", "TP_OutputTestPattern", "7")});
    }
}

TEST(OutputTestPatterns, cardStatusChangeEndsTheAllOutputsSelection) {
    TestPatternsRig t({kTestPatternsMECard});
    t.rig.pressToolBar(kTestPatternsSelectAll);
    ASSERT_TRUE(t.page->allOutputsSelected());
    t.feed(kTestPatternsUOC11);
    EXPECT_FALSE(t.page->allOutputsSelected());
    t.rig.takeSent();
    t.pressPattern(kTestPatternsBlack);
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("8,12,0", "TP_OutputTestPattern", "13")});
}

TEST(OutputTestPatterns, multiviewerFormatGovernsSmpteBars) {
    const std::vector<ReportedTriple> mvr11 = {{"", "ST_Slot", "11 2 5"}, {"", "ST_MVRCard", "0 2 0 2"}};
    struct TestPatternsMvrCase {
        const char* format; // 14: no format
        bool smpte;
        bool sdi; // the SDI connectors usable
    };
    // 0 is 720p, an SDI format with SMPTE Bars; 3 is a computer format; 14 none.
    const TestPatternsMvrCase cases[] = {{"0", true, true}, {"3", false, false}, {"14", false, false}};
    for (const TestPatternsMvrCase& c : cases) {
        SCOPED_TRACE(c.format);
        TestPatternsRig t({mvr11});
        t.feed({{"", "MVR_OutputFormat", c.format}});
        // Row 4, the second output's DVI connector, takes touches whatever the format.
        ASSERT_TRUE(t.touchConnector(11, 4));
        EXPECT_EQ(t.page->selectedSlot(), 11);
        EXPECT_EQ(t.page->selectedOutput(), 1);
        EXPECT_EQ(t.pattern(TestPatternsPage::kSmpteBarsButton)->isEnabled(), c.smpte);
        EXPECT_EQ(t.page->slotView(11)->currentCard()->getConnectorState(2) != FrameCard::ConnectorGrey, c.sdi);
        EXPECT_EQ(t.page->slotView(11)->currentCard()->getConnectorState(3) != FrameCard::ConnectorGrey, c.sdi);
    }
}

// A widescreen made while one of its members is selected makes that selection the group's.
TEST(OutputTestPatterns, widescreenChangeReselectsTheSelectedOutput) {
    TestPatternsRig t({kTestPatternsUOC11, kTestPatternsUOC12});
    ASSERT_EQ(t.page->selectedSlot(), 11);
    ASSERT_EQ(t.page->selectedOutput(), 0);
    ASSERT_FALSE(t.pattern(kTestPatternsWideH)->isEnabled());
    t.feed(kTestPatternsWidescreen03);
    EXPECT_TRUE(t.pattern(kTestPatternsWideH)->isEnabled());
    EXPECT_TRUE(t.page->slotView(12)->currentCard()->isGroupSelected(1));
    t.rig.takeSent();
    t.pressPattern(kTestPatternsWideH);
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("0,3", "TP_OutputTestPatternWS", "14")});
}

// A report that moves the selection sets the patterns offered for the output now selected, as a touch and Select
// All do: no widescreen pattern for an output outside a widescreen, SMPTE Bars back for an output whose format
// carries it.
TEST(OutputTestPatterns, aSelectionMovedByAReportOffersThePatternsOfTheNewOutput) {
    const std::vector<ReportedTriple> mvr11Computer = {
        {"", "ST_Slot", "11 2 5"}, {"", "ST_MVRCard", "0 2 0 2"}, {"", "MVR_OutputFormat", "3"}};
    const std::vector<ReportedTriple> meCardAgain = {{"", "ST_MECard", "0 2 0 2"}};
    const std::vector<ReportedTriple> allOff = {{"RasterBoxAll", "TP_OutputRasterBoxAll", "0"}};
    const int kSmpteBars = TestPatternsPage::kSmpteBarsButton;
    const std::vector<SentTriple> smpte = {sent("8,12,0", "TP_OutputTestPattern", "11")};
    const std::vector<std::vector<ReportedTriple>> widescreen = {kTestPatternsMECard, kTestPatternsUOC11,
                                                                 kTestPatternsUOC12, kTestPatternsWidescreen03};
    const std::vector<std::vector<ReportedTriple>> multiviewer = {kTestPatternsMECard, mvr11Computer};
    const struct {
        const char* name;
        std::vector<std::vector<ReportedTriple>> cards;
        int slot, connector; // touched first
        std::vector<ReportedTriple> report;
        int pressed; // then a pattern pressed: one not offered sends nothing
        std::vector<SentTriple> sends;
    } cases[] = {
        {"widescreen member, card status", widescreen, 11, 0, meCardAgain, kTestPatternsWideH, {}},
        {"widescreen member, another panel's All Off", widescreen, 11, 0, allOff, kTestPatternsWideH, {}},
        {"multiviewer output without SMPTE Bars, card status", multiviewer, 11, 4, meCardAgain, kSmpteBars, smpte},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPatternsRig t(c.cards);
        ASSERT_TRUE(t.touchConnector(c.slot, c.connector));
        ASSERT_EQ(t.page->selectedSlot(), c.slot);
        t.feed(c.report);
        ASSERT_NE(t.page->selectedSlot(), c.slot);
        EXPECT_FALSE(t.pattern(kTestPatternsWideH)->isEnabled());
        t.rig.takeSent();
        t.pressPattern(c.pressed);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

TEST(OutputTestPatterns, ignoredConnectorsChangeNothing) {
    TestPatternsRig t({kTestPatternsMECard});
    t.page->onNewConnectorClicked(10);
    EXPECT_EQ(t.page->selectedOutput(), 12);
}

} // namespace

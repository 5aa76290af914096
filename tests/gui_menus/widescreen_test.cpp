// The widescreen setup page and its type page on the page rig: what presses send (assigning outputs, deleting, aux
// mapping and naming, choosing a type) and what the page shows from reports (rows, diagram, instructions, enabling
// of rows and buttons); and the widescreen record those pages read.
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

using WSPage = SystemWidescreenSetupScreen;
const char* const kWSTestTitle = "System Menu > Widescreen Setup";
enum WSTestButton { kWSTestSelectType = 0, kWSTestAssign = 1, kWSTestMapPanel = 2, kWSTestMapMenu = 3, kWSTestName = 4,
                    kWSTestDelete = 6, kWSTestSetup = 8, kWSTestBack = 9 };

const std::vector<ReportedTriple> kWSTestCard11 = {{"", "ST_Slot", "11 2 3"}, {"", "ST_UOCCard", "0 2 0 2"}};
const std::vector<ReportedTriple> kWSTestCard12 = {{"", "ST_Slot", "12 2 3"}, {"", "ST_UOCCard", "1 2 0 2"}};
const std::vector<ReportedTriple> kWSTestCard13 = {{"", "ST_Slot", "13 2 3"}, {"", "ST_UOCCard", "2 2 0 2"}};
// Widescreen 0 side by side over both outputs of slot 11.
const std::vector<ReportedTriple> kWSTestWide11 = {{"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}};

// The GUI with the given reports fed, then the widescreen setup page shown.
class WSTestRig {
public:
    explicit WSTestRig(const std::vector<std::vector<ReportedTriple>>& before = {kWSTestCard11}) {
        for (const auto& reports : before)
            feed(reports);
        page = dynamic_cast<WSPage*>(rig.showPage(QString::fromLatin1(kWSTestTitle)));
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    void reportFormat(const char* device, const char* name) {
        rig.report(QString::fromLatin1(device), QStringLiteral("UOC_Format"), reportedFormatText(name));
    }
    // A real touch of connector 0 to 5 of a slot's drawing.
    bool touchConnector(int slot, int connector) const {
        auto* card = dynamic_cast<ConnectorCard*>(page->slotDrawing(slot)->currentCard());
        if (card == nullptr || !card->isVisible()) {
            ADD_FAILURE() << "slot " << slot << ": no drawing shown";
            return false;
        }
        QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(connector).center());
        return true;
    }
    // A real touch of one cell of the widescreen table.
    void touchCell(int row, int column) const {
        CustomQTable* table = page->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, column)).center());
    }
    QString cell(int row, int column) const { return page->table()->item(row, column)->text(); }
    static MessageWindow* message() { return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup()); }
    // The texts of the diagram cells shown, in cell order.
    QStringList diagram() const {
        QStringList shown;
        for (int cell = 0; cell < WSPage::kDiagramCells; ++cell)
            if (!page->diagramCell(cell)->isHidden())
                shown.append(QStringLiteral("%1:").arg(cell) + page->diagramCell(cell)->text());
        return shown;
    }
    // Select Type, then the type page's button for that type.
    void chooseType(int type) {
        ASSERT_TRUE(rig.pressToolBar(kWSTestSelectType));
        ASSERT_TRUE(PageRig::click(page->typePage()->typeButton(type)));
    }

    PageRig rig;
    WSPage* page = nullptr;
};

TEST(WidescreenRecord, answersFromItsTypeAndScreens) {
    struct WSRecordCase {
        const char* name;
        eWidescreenType type;
        std::vector<int> added; // in this order
        int needed;
        bool complete;
        int first;
        std::vector<int> byPosition; // getScreen(0), getScreen(1), ... and one past the end
        const char* list;
    };
    const std::vector<WSRecordCase> cases = {
        {"new", WIDESCREEN_NONE, {}, 2, false, 6, {6}, ""},
        {"type 1 with 3 and 2", WIDESCREEN_2X1, {3, 2}, 0, true, 2, {2, 3, 6}, "2,3"},
        {"type 2 with four", WIDESCREEN_3X1, {0, 1, 2, 3}, -1, false, 0, {0, 1, 2, 3, 6}, "0,1,2,3"},
        {"type 0 with two still needs 2", WIDESCREEN_NONE, {4, 5}, 2, false, 4, {4, 5, 6}, "4,5"},
        {"a type above 5 needs 2", static_cast<eWidescreenType>(7), {0}, 2, false, 0, {0, 6}, "0"},
        {"added twice is one", WIDESCREEN_1X2, {1, 1}, 1, false, 1, {1, 6}, "1"},
        {"added out of order", WIDESCREEN_3X2, {5, 0, 4}, 3, false, 0, {0, 4, 5, 6}, "0,4,5"},
    };
    for (const WSRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        WidescreenSettingsInfo record;
        record.setType(c.type);
        for (int screen : c.added)
            record.addScreen(screen);
        EXPECT_EQ(record.numOfOutputsNeededToBeValid(), c.needed);
        EXPECT_EQ(record.isCorrectNumberOfOutputsAssigned(), c.complete);
        EXPECT_EQ(record.getFirstScreen(), c.first);
        for (int i = 0; i < static_cast<int>(c.byPosition.size()); ++i)
            EXPECT_EQ(record.getScreen(i), c.byPosition[static_cast<std::size_t>(i)]) << "position " << i;
        EXPECT_EQ(record.getScreen(-1), UO_SCREEN_NONE);
        EXPECT_EQ(record.getScreensAsCommaDelimitedString(), QString::fromLatin1(c.list));
    }
}

// A new record: no name, no arrangement, no screens, no overlap, feather or source offset, and both gammas 1.
TEST(WidescreenRecord, startsEmptyWithUnitGammas) {
    static_assert(std::has_virtual_destructor_v<WidescreenSettingsInfo>);
    const WidescreenSettingsInfo record;
    EXPECT_TRUE(record.getName().isEmpty());
    EXPECT_EQ(record.getType(), WIDESCREEN_NONE);
    EXPECT_EQ(record.getTestPattern(), 0);
    EXPECT_EQ(record.getScreensAsCommaDelimitedString(), QString());
    EXPECT_EQ((std::vector<int>{record.getHOverlap(), record.getVOverlap(), record.getFeather(), record.getSourceHPos(),
                                record.getSourceVPos()}),
              (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(record.getHGamma(), 1.0f);
    EXPECT_EQ(record.getVGamma(), 1.0f);
}

// The window stores a reported assignment before passing it on, and an unchanged one goes nowhere.
TEST(WidescreenRecord, anUnchangedAssignmentReachesNoPage) {
    PageRig rig;
    QSignalSpy passed(&rig.window(), &TouchScreenWindow::signalSlotFrameWSValueChanged);
    rig.report("1", "WS_ASSIGN_OUTPUTS", "3,2");
    rig.report("1", "WS_ASSIGN_OUTPUTS", "2,3");
    EXPECT_EQ(passed.count(), 1);
    EXPECT_EQ(rig.window().GetWideScreenInfo(1)->getScreensAsCommaDelimitedString(), QStringLiteral("2,3"));
    rig.report("1", "WS_ASSIGN_OUTPUTS", "");
    EXPECT_EQ(rig.window().GetWideScreenInfo(1)->getFirstScreen(), UO_SCREEN_NONE);
}

// A widescreen value whose device names no widescreen is passed on and stored nowhere.
TEST(WidescreenRecord, aValueForNoWidescreenIsPassedOnUnstored) {
    PageRig rig;
    QSignalSpy passed(&rig.window(), &TouchScreenWindow::signalSlotFrameWSValueChanged);
    for (const char* device : {"", "x", "3", "-1"}) {
        rig.report(QString::fromLatin1(device), "WS_TYPE", "3");
        rig.report(QString::fromLatin1(device), "WS_ASSIGN_OUTPUTS", "4,5");
    }
    EXPECT_EQ(passed.count(), 8);
    for (int widescreen = 0; widescreen < 3; ++widescreen) {
        SCOPED_TRACE(widescreen);
        EXPECT_EQ(rig.window().GetWideScreenInfo(widescreen)->getType(), WIDESCREEN_NONE);
        EXPECT_EQ(rig.window().GetWideScreenInfo(widescreen)->getFirstScreen(), UO_SCREEN_NONE);
    }
}

TEST(WidescreenSetup, buildsThePageTheSystemMenuLinksTo) {
    WSTestRig t(std::vector<std::vector<ReportedTriple>>{});
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->objectName(), QStringLiteral("SystemWidescreenSetupScreen"));
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Setup widescreen outputs"));
    EXPECT_EQ(t.rig.toolBarTexts(),
              (QStringList{"Select\nType", "Assign\nOutputs", "Map\nTo Aux\nPanel", "Map\nTo Aux\nMenu", "Name", "",
                           "Delete\nWide-\nscreen", "", "Setup", "Back"}));
    // No card reported: nothing that needs outputs can be used.
    EXPECT_EQ(t.rig.toolBarStates(), "ddddd-d-dE");
    EXPECT_EQ(t.page->currentWidescreen(), 0);
    EXPECT_TRUE(t.page->table()->item(0, WSPage::ColType)->isSelected());
    EXPECT_EQ(t.cell(2, WSPage::ColNum), QStringLiteral("3"));
    EXPECT_EQ(t.page->table()->horizontalHeaderItem(WSPage::ColPvwName)->text(), QStringLiteral("PVW Name"));
    // The selected row is blue with black text, whether or not the table has the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(t.page->table()->palette().color(group, QPalette::Highlight), Colors::blueButton);
        EXPECT_EQ(t.page->table()->palette().color(group, QPalette::HighlightedText), Colors::black);
    }
    EXPECT_EQ(t.page->slotDrawing(12)->geometry(), QRect(60, 5, 50, t.page->slotDrawing(12)->height()));
    EXPECT_EQ(t.page->table()->geometry().top(), 5);
    EXPECT_EQ(t.page->table()->geometry().bottom(), 149);
    EXPECT_EQ(t.page->instructionArea()->geometry().top(), 162);
    EXPECT_EQ(t.page->instructionArea()->text(),
              QStringLiteral("Use Select Type to set the dimensions for this widescreen."));
    // A standard background panel with a wider margin: white text at the top left, lines as written.
    const QLabel* instruction = t.page->instructionArea()->label();
    EXPECT_EQ(std::make_tuple(instruction->margin(), instruction->wordWrap(), instruction->alignment()),
              std::make_tuple(10, false, Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)));
    EXPECT_EQ(t.page->instructionArea()->textColor(), Colors::white);
    EXPECT_EQ(t.page->typePage()->objectName(), QStringLiteral("SystemWidescreenSetupTypeScreen"));
    EXPECT_EQ(t.page->adjustmentScreen()->objectName(), QStringLiteral("SystemWSSetupSubScreen"));
}

TEST(WidescreenSetup, pressesSendExactTriples) {
    struct WSPressCase {
        const char* name;
        std::vector<std::vector<ReportedTriple>> before;
        std::function<void(WSTestRig&)> press;
        std::vector<SentTriple> expected;
    };
    const auto yes = [] { emit WSTestRig::message()->signalMessageWindowButtonClick(eMsgButtonYes); };
    const std::vector<WSPressCase> cases = {
        {"a type from the type page", {kWSTestCard11}, [](WSTestRig& t) { t.chooseType(3); },
         {sent("0", "WS_TYPE", "3")}},
        {"two connectors assigned", {kWSTestCard11, {{"0", "WS_TYPE", "1"}}},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestAssign);
             t.touchConnector(11, 3);
             t.touchConnector(11, 1);
             t.rig.pressToolBar(kWSTestAssign);
         },
         {sent("0", "WS_ASSIGN_OUTPUTS", "0,1")}},
        {"a third output does not fit a side-by-side pair", {kWSTestCard11, kWSTestCard12, {{"0", "WS_TYPE", "1"}}},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestAssign);
             t.touchConnector(12, 5);
             t.touchConnector(11, 0);
             t.touchConnector(11, 4);
             t.rig.pressToolBar(kWSTestAssign);
         },
         {sent("0", "WS_ASSIGN_OUTPUTS", "0,3")}},
        {"a touched output is taken back", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestAssign);
             t.touchConnector(11, 5);
             t.rig.pressToolBar(kWSTestAssign);
         },
         {sent("0", "WS_ASSIGN_OUTPUTS", "0")}},
        {"every output removed", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestAssign);
             t.touchConnector(11, 0);
             t.touchConnector(11, 3);
             t.rig.pressToolBar(kWSTestAssign);
         },
         {sent("0", "WS_ASSIGN_OUTPUTS", "6")}},
        {"unchanged: nothing", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestAssign);
             t.rig.pressToolBar(kWSTestAssign);
         },
         {}},
        {"cancelled: nothing", {kWSTestCard11, {{"0", "WS_TYPE", "1"}}},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestAssign);
             t.touchConnector(11, 0);
             t.rig.pressToolBar(kWSTestBack);
             t.rig.pressToolBar(kWSTestAssign);
             t.rig.pressToolBar(kWSTestAssign);
         },
         {}},
        {"no output before a type", {kWSTestCard11},
         [](WSTestRig& t) {
             t.touchConnector(11, 0);
             EXPECT_FALSE(t.rig.pressToolBar(kWSTestAssign));
         },
         {}},
        {"deletion confirmed", {kWSTestCard11, kWSTestWide11},
         [yes](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestDelete);
             yes();
             yes();
         },
         {sent("0", "WS_Delete", "0,1")}},
        {"deletion declined", {kWSTestCard11, kWSTestWide11},
         [yes](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestDelete);
             emit WSTestRig::message()->signalMessageWindowButtonClick(eMsgButtonNo);
             yes();
         },
         {}},
        {"program side to a panel button", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) { t.rig.pressToolBar(kWSTestMapPanel); },
         {sent("3 11 1", "AUX_OutMapBtn", 1)}},
        {"preview side to a panel button, then the message closed", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) {
             t.touchCell(0, WSPage::ColPvwName);
             t.rig.pressToolBar(kWSTestMapPanel);
             emit WSTestRig::message()->signalMessageWindowButtonClick(eMsgButtonClose);
         },
         {sent("3 11 1", "AUX_OutMapBtn", 2), sent("", "AUX_OutCancelMapBtn", "")}},
        {"leaving the page with the map request open", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestMapPanel);
             t.rig.pressToolBar(kWSTestBack);
         },
         {sent("3 11 1", "AUX_OutMapBtn", 1), sent("", "AUX_OutCancelMapBtn", "")}},
        {"mapped by the panel: closed without cancel", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestMapPanel);
             t.rig.report("", "AUX_OutMapDone", "");
             t.rig.pressToolBar(kWSTestBack);
         },
         {sent("3 11 1", "AUX_OutMapBtn", 1)}},
        {"preview side to aux menu position 5", {kWSTestCard11, kWSTestWide11, {{"", "AUX_OutMap", "5|2|8|0|1|X"}, {"0 8 2", "AUX_OutCardPvwName", "PV"}}},
         [](WSTestRig& t) {
             t.touchCell(0, WSPage::ColPvwMap);
             t.rig.pressToolBar(kWSTestMapMenu);
             EXPECT_TRUE(t.page->auxPositionPicker()->isVisible());
             emit t.page->auxPositionPicker()->acceptButtonClicked(QVariant(4));
         },
         {sent("", "AUX_OutMap", "5|2|11|3|0|PV|X")}},
        {"program side named", {kWSTestCard11, kWSTestWide11},
         [](WSTestRig& t) {
             t.rig.pressToolBar(kWSTestName);
             EXPECT_TRUE(VirtualKeyboard::instance()->isVisible());
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemWidescreenSetupScreen"),
                                                          QStringLiteral("WALL"));
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("OtherScreen"), QStringLiteral("X"));
         },
         {sent("3 11 1 1", "AUX_OutCardName", "WALL")}},
        {"aux functions need every output", {kWSTestCard11, kWSTestCard12, {{"0", "WS_TYPE", "4"}}},
         [](WSTestRig& t) {
             EXPECT_FALSE(t.rig.pressToolBar(kWSTestMapPanel));
             EXPECT_FALSE(t.rig.pressToolBar(kWSTestName));
         },
         {}},
        // Widescreen 0 takes six outputs that one card cannot give: its row stops being selectable and no widescreen
        // is current, so neither an assignment nor a deletion has a widescreen to go to.
        {"no current widescreen: nothing to assign or delete", {{{"0", "WS_TYPE", "5"}}, kWSTestCard11},
         [yes](WSTestRig& t) {
             EXPECT_EQ(t.page->currentWidescreen(), -1);
             t.rig.pressToolBar(kWSTestAssign);
             t.rig.pressToolBar(kWSTestAssign);
             t.rig.pressToolBar(kWSTestDelete);
             yes();
         },
         {}},
    };
    for (const WSPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t(c.before);
        ASSERT_NE(t.page, nullptr);
        c.press(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// The main path: a type chosen and echoed, two connectors assigned and echoed, and the row then complete.
TEST(WidescreenSetup, aTypeAndItsOutputsFillTheRow) {
    WSTestRig t({kWSTestCard11});
    t.reportFormat("3 11 1", "1280x720p @50");
    t.chooseType(1);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0", "WS_TYPE", "1")}));
    t.rig.report("0", "WS_TYPE", "1");
    EXPECT_TRUE(t.page->typePage()->typeButton(1)->isChecked());
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestBack));
    ASSERT_EQ(t.rig.page(), t.page);
    EXPECT_EQ(t.page->instructionArea()->text(),
              QStringLiteral("Use Assign Outputs to assign UOC outputs for this widescreen."));

    ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
    EXPECT_EQ(t.rig.toolBarTexts().value(kWSTestBack), QStringLiteral("Cancel"));
    EXPECT_EQ(t.rig.toolBarStates(), "dCddd-d-dE");
    t.touchConnector(11, 2);
    t.touchConnector(11, 4);
    EXPECT_TRUE(t.page->slotDrawing(11)->currentCard()->isGroupSelected(1));
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0", "WS_ASSIGN_OUTPUTS", "0,1")}));
    t.rig.report("0", "WS_ASSIGN_OUTPUTS", "0,1");

    EXPECT_EQ(t.cell(0, WSPage::ColType), QStringLiteral("H: 2\nV: 1"));
    EXPECT_EQ(t.cell(0, WSPage::ColTotal), QStringLiteral("H: 2560\nV: 720"));
    EXPECT_EQ(t.cell(0, WSPage::ColOverlap), QStringLiteral("H: 0\nV: 0"));
    EXPECT_EQ(t.page->instructionArea()->text(), QString());
    EXPECT_EQ(t.diagram(), (QStringList{"0:Slot 11\nOut 1", "1:Slot 11\nOut 2"}));
    EXPECT_EQ(t.rig.toolBarTexts().value(kWSTestBack), QStringLiteral("Back"));
    EXPECT_EQ(t.rig.toolBarStates(), "EEEEE-E-EE");
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestSetup));
    EXPECT_EQ(t.page->adjustmentScreen()->widescreen(), 0);
    EXPECT_TRUE(t.page->adjustmentScreen()->isVisible());
}

TEST(WidescreenSetup, reportsChangeWhatThePageShows) {
    struct WSReportCase {
        const char* name;
        std::vector<std::vector<ReportedTriple>> before;
        std::vector<ReportedTriple> reports;
        int row;
        int column;
        const char* text;
    };
    const std::vector<WSReportCase> cases = {
        {"an overlap reloads only that cell", {kWSTestCard11, kWSTestWide11}, {{"0", "WS_H_OVERLAP", "64"}}, 0,
         WSPage::ColOverlap, "H: 64\nV: 0"},
        {"an incomplete widescreen shows no overlap", {kWSTestCard11, {{"0", "WS_TYPE", "1"}}},
         {{"0", "WS_H_OVERLAP", "64"}}, 0, WSPage::ColOverlap, ""},
        {"a reported type", {kWSTestCard11}, {{"2", "WS_TYPE", "5"}}, 2, WSPage::ColType, "H: 3\nV: 2"},
        {"an unknown type shows nothing", {kWSTestCard11}, {{"2", "WS_TYPE", "9"}}, 2, WSPage::ColType, ""},
        {"a program aux position", {kWSTestCard11, kWSTestWide11}, {{"", "AUX_OutMap", "5|1|11|3|0|WALL"}}, 0,
         WSPage::ColPgmMap, "5"},
        {"a preview aux position", {kWSTestCard11, kWSTestWide11}, {{"", "AUX_OutMap", "6|2|11|3|0|WALLPV"}}, 0,
         WSPage::ColPvwMap, "6"},
        {"a second position right after its report", {kWSTestCard11, kWSTestWide11},
         {{"", "AUX_OutMap", "4|1|11|3|0|A"}, {"", "AUX_OutMap", "9|1|11|3|0|A"}}, 0, WSPage::ColPgmMap, "9"},
        {"a program name", {kWSTestCard11, kWSTestWide11}, {{"3 11 1", "AUX_OutCardName", "WALL"}}, 0,
         WSPage::ColPgmName, "WALL"},
        {"a preview name of the second output", {kWSTestCard11, kWSTestCard12, {{"1", "WS_TYPE", "3"},
                                                                               {"1", "WS_ASSIGN_OUTPUTS", "2,3"}}},
         {{"3 12 2", "AUX_OutCardPvwName", "TALLPV"}}, 1, WSPage::ColPvwName, "TALLPV"},
        {"a name of an output of no widescreen", {kWSTestCard11, kWSTestCard12, kWSTestWide11},
         {{"3 12 1", "AUX_OutCardName", "LONE"}}, 0, WSPage::ColPgmName, ""},
        {"cleared", {kWSTestCard11, kWSTestWide11},
         {{"", "AUX_OutMap", "5|1|11|3|0|W"}, {"", "AUX_ClearAll", "1|11|3|0"}}, 0, WSPage::ColPgmMap, ""},
    };
    for (const WSReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t(c.before);
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        EXPECT_EQ(t.cell(c.row, c.column), QString::fromLatin1(c.text));
    }
}

// A position mapped twice reads with a "+" once the row is loaded again.
TEST(WidescreenSetup, aRowReloadMarksASecondPosition) {
    WSTestRig t({kWSTestCard11, kWSTestWide11, {{"", "AUX_OutMap", "4|1|11|3|0|A"}, {"", "AUX_OutMap", "9|1|11|3|0|A"}}});
    EXPECT_EQ(t.cell(0, WSPage::ColPgmMap), QStringLiteral("4+"));
}

TEST(WidescreenSetup, rowsAreSelectableWhileUnassignedOutputsCoverThem) {
    WSTestRig t({kWSTestCard11});
    const auto selectable = [&t] {
        std::string rows;
        for (int row = 0; row < WSPage::kWidescreenRows; ++row)
            rows += t.page->isRowSelectable(row) ? 'Y' : 'n';
        return rows;
    };
    EXPECT_EQ(selectable(), "Ynn") << "two outputs: the first row only";
    t.touchCell(1, WSPage::ColType);
    EXPECT_EQ(t.page->currentWidescreen(), 0) << "a row that cannot be completed is not taken";
    EXPECT_TRUE(t.page->table()->item(0, WSPage::ColNum)->isSelected());

    t.feed({{"0", "WS_TYPE", "3"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}});
    t.feed(kWSTestCard11);
    EXPECT_EQ(selectable(), "Ynn") << "both outputs used: the complete row stays";
    t.feed(kWSTestCard12);
    EXPECT_EQ(selectable(), "YYn");
    t.touchCell(1, WSPage::ColPvwName);
    EXPECT_EQ(t.page->currentWidescreen(), 1);
    EXPECT_TRUE(t.page->previewSide());
    EXPECT_EQ(t.rig.toolBarStates(), "Edddd-d-dE") << "no arrangement yet";
    EXPECT_EQ(t.page->instructionArea()->text(),
              QStringLiteral("Use Select Type to set the dimensions for this widescreen."));
    // A standard background panel with a wider margin: white text at the top left, lines as written.
    const QLabel* instruction = t.page->instructionArea()->label();
    EXPECT_EQ(std::make_tuple(instruction->margin(), instruction->wordWrap(), instruction->alignment()),
              std::make_tuple(10, false, Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)));
    EXPECT_EQ(t.page->instructionArea()->textColor(), Colors::white);

    // A card that is not an output card: its drawing is disabled with every connector unusable.
    t.feed({{"", "ST_Slot", "12 2 4"}, {"", "ST_NACCard", "1 2 0 2"}});
    EXPECT_FALSE(t.page->slotDrawing(12)->isEnabled());
}

// While assigning, touching the table keeps the widescreen; a report about another widescreen keeps the choice and
// the mode; in mode 2 a touched output of another widescreen makes that one current.
TEST(WidescreenSetup, assignmentKeepsItsWidescreen) {
    WSTestRig t({kWSTestCard11, kWSTestCard12, {{"1", "WS_TYPE", "3"}, {"1", "WS_ASSIGN_OUTPUTS", "2,3"}},
                 {{"0", "WS_TYPE", "1"}}});
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
    ASSERT_TRUE(t.touchConnector(12, 0));
    EXPECT_TRUE(t.page->pendingOutputs().isEmpty()) << "another widescreen's output";
    EXPECT_EQ(t.page->slotDrawing(12)->currentCard()->getConnectorState(1), FrameCard::ConnectorGrey);
    ASSERT_TRUE(t.touchConnector(11, 0));
    t.touchCell(1, WSPage::ColType);
    EXPECT_EQ(t.page->currentWidescreen(), 0);
    t.rig.report("2", "WS_TYPE", "2");
    EXPECT_EQ(t.page->interactionMode(), WSPage::ModeAssigning);
    EXPECT_EQ(t.page->pendingOutputs(), (QSet<int>{0}));
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestBack));
    EXPECT_EQ(t.page->interactionMode(), WSPage::ModeArrangementChosen);
    EXPECT_EQ(t.rig.toolBarTexts().value(kWSTestBack), QStringLiteral("Back"));

    ASSERT_TRUE(t.touchConnector(12, 3));
    EXPECT_EQ(t.page->currentWidescreen(), 1);
    EXPECT_EQ(t.diagram(), (QStringList{"1:Slot 12\nOut 1", "4:Slot 12\nOut 2"}));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// A touch of the table that the page refuses (any touch while assigning outputs, or a row that cannot be chosen)
// leaves the side highlighted, and Map To Aux Panel, Map To Aux Menu and Name act on that side.
TEST(WidescreenSetup, aRefusedTouchKeepsTheSideMappedAndNamed) {
    struct WSRefusedCase {
        const char* name;
        std::function<void(WSTestRig&)> touch;
        bool preview;
    };
    const std::vector<WSRefusedCase> cases = {
        {"the PVW cell of the current row while assigning",
         [](WSTestRig& t) {
             ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
             t.touchCell(0, WSPage::ColPvwName);
             ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
         },
         false},
        {"the PVW cell of a row that cannot be chosen", [](WSTestRig& t) { t.touchCell(1, WSPage::ColPvwMap); },
         false},
        {"preview chosen, then the PGM cell of a row that cannot be chosen",
         [](WSTestRig& t) {
             t.touchCell(0, WSPage::ColPvwName);
             t.touchCell(2, WSPage::ColPgmName);
         },
         true},
    };
    for (const WSRefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t({kWSTestCard11, kWSTestWide11,
                     {{"", "AUX_OutMap", "5|2|8|0|1|X"}, {"0 8 2", "AUX_OutCardPvwName", "PV"},
                      {"0 8 2", "AUX_OutCardName", "PG"}}});
        ASSERT_NE(t.page, nullptr);
        t.feed({{"3 11 1", "AUX_OutCardName", "WALL"}, {"3 11 1", "AUX_OutCardPvwName", "WALLPV"}});
        c.touch(t);
        ASSERT_EQ(t.page->currentWidescreen(), 0);
        EXPECT_EQ(t.page->previewSide(), c.preview) << "the side highlighted";
        EXPECT_TRUE(t.rig.takeSent().empty());

        ASSERT_TRUE(t.rig.pressToolBar(kWSTestMapPanel));
        t.rig.report("", "AUX_OutMapDone", "");
        ASSERT_TRUE(t.rig.pressToolBar(kWSTestMapMenu));
        emit t.page->auxPositionPicker()->acceptButtonClicked(QVariant(4));
        ASSERT_TRUE(t.rig.pressToolBar(kWSTestName));
        EXPECT_EQ(VirtualKeyboard::instance()->textDisplay()->text(),
                  QString::fromLatin1(c.preview ? "WALLPV" : "WALL"));
        emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemWidescreenSetupScreen"),
                                                     QStringLiteral("NEW"));
        const int side = c.preview ? 2 : 1;
        EXPECT_EQ(t.rig.takeSent(),
                  (std::vector<SentTriple>{
                      sent("3 11 1", "AUX_OutMapBtn", side),
                      sent("", "AUX_OutMap", QStringLiteral("5|%1|11|3|0|%2|X").arg(side).arg(c.preview ? "PV" : "PG")),
                      sent("3 11 1 1", c.preview ? "AUX_OutCardPvwName" : "AUX_OutCardName", "NEW")}));
    }
}

// Widescreen 0 (side by side) is being assigned, output 1 of slots 11 and 12 chosen, when a report about widescreen 1
// arrives, or the format of widescreen 0's own first output: the choice in progress is widescreen 0's and stays, drawn
// and sent as the operator made it. Only an output that widescreen 1 now holds leaves it, greyed as the other
// widescreens' outputs are.
TEST(WidescreenSetup, aReportAboutAnotherWidescreenKeepsTheOutputsBeingAssigned) {
    struct WSOtherCase {
        const char* name;
        std::vector<ReportedTriple> held; // widescreen 0's outputs before the assignment
        std::function<void(WSTestRig&)> report;
        QSet<int> pending;
        std::vector<SentTriple> expected;
    };
    const std::vector<WSOtherCase> cases = {
        {"its type", {}, [](WSTestRig& t) { t.rig.report("1", "WS_TYPE", "3"); }, {0, 2},
         {sent("0", "WS_ASSIGN_OUTPUTS", "0,2")}},
        {"its outputs", {}, [](WSTestRig& t) { t.rig.report("1", "WS_ASSIGN_OUTPUTS", "4"); }, {0, 2},
         {sent("0", "WS_ASSIGN_OUTPUTS", "0,2")}},
        {"the format of its first output", {}, [](WSTestRig& t) { t.reportFormat("3 13 1", "1280x720p @50"); },
         {0, 2}, {sent("0", "WS_ASSIGN_OUTPUTS", "0,2")}},
        {"it takes one of the outputs chosen", {},
         [](WSTestRig& t) { t.rig.report("1", "WS_ASSIGN_OUTPUTS", "2,4"); }, {0},
         {sent("0", "WS_ASSIGN_OUTPUTS", "0")}},
        {"the format of the widescreen's own first output", {{"0", "WS_ASSIGN_OUTPUTS", "0"}},
         [](WSTestRig& t) { t.reportFormat("3 11 1", "1280x720p @50"); }, {0, 2},
         {sent("0", "WS_ASSIGN_OUTPUTS", "0,2")}},
    };
    for (const WSOtherCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t({kWSTestCard11, kWSTestCard12, kWSTestCard13, {{"0", "WS_TYPE", "1"}}, c.held,
                     {{"1", "WS_TYPE", "3"}, {"1", "WS_ASSIGN_OUTPUTS", "4,5"}}});
        ASSERT_NE(t.page, nullptr);
        // The format that makes slot 12's first output usable on some of its connectors.
        t.reportFormat("3 12 1", "1920x1080i @59.94");
        ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
        if (c.held.empty()) {
            ASSERT_TRUE(t.touchConnector(11, 0));
        }
        ASSERT_TRUE(t.touchConnector(12, 0));
        ASSERT_EQ(t.page->pendingOutputs(), (QSet<int>{0, 2}));
        t.rig.takeSent();
        FrameCard* slot12 = t.page->slotDrawing(12)->currentCard();
        using WSConnectors = std::vector<FrameCard::ConnectorState>;
        const WSConnectors grey(3, FrameCard::ConnectorGrey);
        const auto output2 = [slot12] {
            return WSConnectors{slot12->getConnectorState(0), slot12->getConnectorState(1),
                                slot12->getConnectorState(2)};
        };
        const WSConnectors usable = output2();
        ASSERT_NE(usable, grey);
        c.report(t);
        ASSERT_EQ(t.page->currentWidescreen(), 0);
        ASSERT_EQ(t.page->interactionMode(), WSPage::ModeAssigning);
        EXPECT_EQ(t.page->pendingOutputs(), c.pending);
        EXPECT_EQ(slot12->isGroupSelected(0), c.pending.contains(2));
        EXPECT_EQ(output2(), c.pending.contains(2) ? usable : grey)
            << "an output of another widescreen cannot be touched";
        EXPECT_TRUE(t.page->slotDrawing(11)->currentCard()->isGroupSelected(0));
        ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// Widescreen 2 (3 x 1 over outputs 2 and 3) is current and still needs an output of slot 13. When that card leaves,
// no widescreen is current; when it comes back, widescreen 1 is, and the page works on widescreen 1's outputs: the
// drawings show them, the aux mapping names its first output and an unchanged assignment sends nothing.
TEST(WidescreenSetup, aWidescreenMadeCurrentByACardReportIsTakenUpWithItsOutputs) {
    WSTestRig t({kWSTestCard11,
                 kWSTestCard12,
                 kWSTestCard13,
                 kWSTestWide11,
                 {{"1", "WS_TYPE", "2"}, {"1", "WS_ASSIGN_OUTPUTS", "2,3"}}});
    ASSERT_NE(t.page, nullptr);
    t.touchCell(1, WSPage::ColType);
    ASSERT_EQ(t.page->currentWidescreen(), 1);
    ASSERT_EQ(t.page->pendingOutputs(), (QSet<int>{2, 3}));
    const auto selected = [&t](int slot, int output) {
        return t.page->slotDrawing(slot)->currentCard()->isGroupSelected(output);
    };

    t.feed({{"", "ST_UOCCard", "2 3 0 2"}});
    EXPECT_EQ(t.page->currentWidescreen(), -1);
    EXPECT_TRUE(t.page->pendingOutputs().isEmpty());
    EXPECT_FALSE(selected(12, 0));

    t.feed(kWSTestCard13);
    ASSERT_EQ(t.page->currentWidescreen(), 0);
    EXPECT_TRUE(t.page->table()->item(0, WSPage::ColNum)->isSelected());
    EXPECT_EQ(t.page->pendingOutputs(), (QSet<int>{0, 1}));
    EXPECT_EQ((std::vector<bool>{selected(11, 0), selected(11, 1), selected(12, 0), selected(12, 1)}),
              (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(t.diagram(), (QStringList{"0:Slot 11\nOut 1", "1:Slot 11\nOut 2"}));
    t.rig.takeSent(); // what other pages send when the card comes back
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestMapPanel));
    t.rig.report("", "AUX_OutMapDone", "");
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
    ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("3 11 1", "AUX_OutMapBtn", 1)}));
}

// While widescreen 0 (side by side, no outputs yet) is being assigned, the operator touches output 1 of slots 11 and
// 12; then the slot 12 card stops or is pulled. Slot 11 still covers the widescreen, so the assignment goes on, but
// the output of the card that left is no longer chosen: finishing assigns only what the drawings show, and the card
// coming back shows its output unselected. An output the widescreen already holds stays, as the frame has it.
TEST(WidescreenSetup, anOutputOfACardThatLeftIsDroppedFromTheAssignment) {
    struct WSLeftCase {
        const char* name;
        std::vector<ReportedTriple> held;
        std::vector<int> touches; // connectors of slot 11, then of slot 12
        std::vector<ReportedTriple> leave;
        QSet<int> pending;
        std::vector<SentTriple> expected;
    };
    const std::vector<ReportedTriple> stopped = {{"", "ST_UOCCard", "1 3 0 2"}};
    const std::vector<ReportedTriple> pulled = {{"", "ST_Slot", "12 0 31"}};
    const std::vector<WSLeftCase> cases = {
        {"the slot 12 card stops", {}, {0, 0}, stopped, {0}, {sent("0", "WS_ASSIGN_OUTPUTS", "0")}},
        {"the slot 12 card is pulled", {}, {0, 0}, pulled, {0}, {sent("0", "WS_ASSIGN_OUTPUTS", "0")}},
        // Guard: the widescreen's own output of the card that left is not the operator's new choice.
        {"an output the widescreen holds stays", {{"0", "WS_ASSIGN_OUTPUTS", "0,2"}}, {}, stopped, {0, 2}, {}},
    };
    for (const WSLeftCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t({kWSTestCard11, kWSTestCard12, {{"0", "WS_TYPE", "1"}}, c.held});
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
        if (!c.touches.empty()) {
            ASSERT_TRUE(t.touchConnector(11, c.touches.at(0)));
            ASSERT_TRUE(t.touchConnector(12, c.touches.at(1)));
            ASSERT_EQ(t.page->pendingOutputs(), (QSet<int>{0, 2}));
        }
        t.feed(c.leave);
        ASSERT_EQ(t.page->currentWidescreen(), 0);
        ASSERT_EQ(t.page->interactionMode(), WSPage::ModeAssigning);
        EXPECT_EQ(t.page->pendingOutputs(), c.pending);
        t.feed(kWSTestCard12);
        EXPECT_EQ(t.page->slotDrawing(12)->currentCard()->isGroupSelected(0), c.pending.contains(2));
        t.rig.takeSent(); // what other pages send when the card comes back
        ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// Widescreens 0 and 1 (side by side, no outputs yet); outputs are being assigned to widescreen 1 and output 1 of
// slot 12 is chosen. The slot 12 card then stops or is pulled: too few outputs are left for widescreen 1, whose row
// can no longer be chosen, so the assignment ends as Cancel ends it. When the card comes back widescreen 0 is current,
// and neither a connector touch nor anything else assigns it the outputs chosen for widescreen 1.
TEST(WidescreenSetup, anAssignmentEndsWhenItsWidescreenCanNoLongerBeAssigned) {
    const struct {
        const char* name;
        std::vector<ReportedTriple> leave;
    } cases[] = {
        {"the slot 12 card stops", {{"", "ST_UOCCard", "1 3 0 2"}}},
        {"the slot 12 card is pulled", {{"", "ST_Slot", "12 0 31"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t({kWSTestCard11, kWSTestCard12, {{"0", "WS_TYPE", "1"}, {"1", "WS_TYPE", "1"}}});
        ASSERT_NE(t.page, nullptr);
        t.touchCell(1, WSPage::ColType);
        ASSERT_EQ(t.page->currentWidescreen(), 1);
        ASSERT_TRUE(t.rig.pressToolBar(kWSTestAssign));
        ASSERT_TRUE(t.touchConnector(12, 0));
        ASSERT_EQ(t.page->pendingOutputs(), (QSet<int>{2}));

        t.feed(c.leave);
        EXPECT_EQ(t.page->currentWidescreen(), -1);
        EXPECT_NE(t.page->interactionMode(), WSPage::ModeAssigning);
        EXPECT_FALSE(t.rig.toolBarButton(kWSTestAssign)->isChecked());
        EXPECT_EQ(t.rig.toolBarTexts().value(kWSTestBack), QStringLiteral("Back"));

        t.feed(kWSTestCard12);
        ASSERT_EQ(t.page->currentWidescreen(), 0);
        EXPECT_EQ(t.page->interactionMode(), WSPage::ModeArrangementChosen);
        EXPECT_TRUE(t.page->pendingOutputs().isEmpty());
        t.rig.takeSent(); // what other pages send when the card comes back
        ASSERT_TRUE(t.touchConnector(11, 0));
        EXPECT_TRUE(t.page->pendingOutputs().isEmpty());
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    }
}

// A question, note, picker or keyboard opened for one widescreen's output goes when a report moves the page to
// another widescreen, or its widescreen to another first output: the operator's next answer reaches nothing.
TEST(WidescreenSetup, anEntryGoesWhenAReportMovesItsWidescreenOrOutput) {
    struct WSEntryCase {
        const char* name;
        std::vector<std::vector<ReportedTriple>> before;
        int row;
        std::function<bool(WSTestRig&)> open;
        std::vector<ReportedTriple> reports;
        // The operator's answer; false when the entry is no longer there to answer.
        std::function<bool(WSTestRig&)> answer;
        bool stays;
        std::vector<SentTriple> expected;
    };
    // Widescreen 1, 3 x 1 over outputs 2 and 3, waits for an output of slot 13: without that card no widescreen
    // is current, and with it back widescreen 0 is.
    const std::vector<std::vector<ReportedTriple>> waiting = {
        kWSTestCard11,
        kWSTestCard12,
        kWSTestCard13,
        kWSTestWide11,
        {{"1", "WS_TYPE", "2"}, {"1", "WS_ASSIGN_OUTPUTS", "2,3"}}};
    const std::vector<ReportedTriple> card13GoneAndBack = {
        {"", "ST_UOCCard", "2 3 0 2"}, {"", "ST_Slot", "13 2 3"}, {"", "ST_UOCCard", "2 2 0 2"}};
    // Another panel moves widescreen 0 onto the outputs of slot 12.
    const std::vector<ReportedTriple> moved = {{"0", "WS_ASSIGN_OUTPUTS", "2,3"}};
    const auto yes = [](WSTestRig&) { return PageRig::answerGlobalMessage("Yes"); };
    const auto keyboardUp = [](WSTestRig&) { return VirtualKeyboard::instance()->isVisible(); };
    const auto pickerUp = [](WSTestRig& t) { return t.page->auxPositionPicker()->isVisible(); };
    const auto noteUp = [](WSTestRig&) { return WSTestRig::message()->isVisible(); };
    // clang-format off
    const std::vector<WSEntryCase> cases = {
        {"delete asked for widescreen 1, then widescreen 0 made current", waiting, 1,
         [](WSTestRig& t) { return t.rig.pressToolBar(kWSTestDelete); }, card13GoneAndBack, yes, false, {}},
        {"delete asked, then only an overlap reported: Yes deletes it", {kWSTestCard11, kWSTestWide11}, 0,
         [](WSTestRig& t) { return t.rig.pressToolBar(kWSTestDelete); }, {{"0", "WS_H_OVERLAP", "32"}}, yes, true,
         {sent("0", "WS_Delete", "0,1")}},
        {"delete asked, then the widescreen moved", {kWSTestCard11, kWSTestCard12, kWSTestWide11}, 0,
         [](WSTestRig& t) { return t.rig.pressToolBar(kWSTestDelete); }, moved, yes, false, {}},
        {"the name keyboard, then the widescreen moved", {kWSTestCard11, kWSTestCard12, kWSTestWide11}, 0,
         [](WSTestRig& t) { return t.rig.pressToolBar(kWSTestName); }, moved, keyboardUp, false, {}},
        {"the aux menu picker, then the widescreen moved", {kWSTestCard11, kWSTestCard12, kWSTestWide11}, 0,
         [](WSTestRig& t) { return t.rig.pressToolBar(kWSTestMapMenu); }, moved, pickerUp, false, {}},
        // The panel's mapping mode was asked for the old output: it is cancelled.
        {"the map request, then the widescreen moved", {kWSTestCard11, kWSTestCard12, kWSTestWide11}, 0,
         [](WSTestRig& t) { return t.rig.pressToolBar(kWSTestMapPanel) && !t.rig.takeSent().empty(); }, moved,
         noteUp, false, {sent("", "AUX_OutCancelMapBtn", "")}},
    };
    // clang-format on
    for (const WSEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t(c.before);
        ASSERT_NE(t.page, nullptr);
        t.touchCell(c.row, WSPage::ColType);
        ASSERT_EQ(t.page->currentWidescreen(), c.row);
        ASSERT_TRUE(c.open(t));
        t.feed(c.reports);
        // What other pages send when a card comes back.
        std::vector<SentTriple> sentNow;
        for (const SentTriple& triple : t.rig.takeSent())
            if (triple.property.startsWith("WS_") || triple.property.startsWith("AUX_"))
                sentNow.push_back(triple);
        EXPECT_EQ(c.answer(t), c.stays);
        for (const SentTriple& triple : t.rig.takeSent())
            sentNow.push_back(triple);
        EXPECT_EQ(sentNow, c.expected);
        EXPECT_FALSE(VirtualKeyboard::instance()->isVisible());
    }
}

TEST(WidescreenTypeSelect, buttonsFollowReadyOutputsAndTheType) {
    struct WSTypeCase {
        const char* name;
        std::vector<std::vector<ReportedTriple>> reports;
        std::string states; // buttons 1 to 5
    };
    const std::vector<WSTypeCase> cases = {
        {"no card", {}, "ddddd"},
        {"one card", {kWSTestCard11}, "EdEdd"},
        {"one card, whatever the others hold", {kWSTestCard11, {{"1", "WS_TYPE", "1"}, {"1", "WS_ASSIGN_OUTPUTS", "0,1"}}},
         "EdEdd"},
        {"two cards", {kWSTestCard11, kWSTestCard12}, "EEEEd"},
        {"three cards", {kWSTestCard11, kWSTestCard12, kWSTestCard13}, "EEEEE"},
        {"type 4", {kWSTestCard11, kWSTestCard12, kWSTestCard13, {{"0", "WS_TYPE", "4"}}}, "EEECE"},
        {"type 4, then 2", {kWSTestCard11, kWSTestCard12, kWSTestCard13, {{"0", "WS_TYPE", "4"}, {"0", "WS_TYPE", "2"}}},
         "ECEEE"},
        {"another widescreen's type changes nothing", {kWSTestCard11, {{"0", "WS_TYPE", "3"}, {"2", "WS_TYPE", "1"}}},
         "EdCdd"},
    };
    for (const WSTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        WSTestRig t(c.reports);
        ASSERT_NE(t.page, nullptr);
        SystemWidescreenTypeSelectScreen* type = t.page->typePage();
        type->setWidescreenIndex(0, 0);
        std::string states;
        for (int n = 1; n <= SystemWidescreenTypeSelectScreen::kTypeButtons; ++n) {
            const TouchButton* button = type->typeButton(n);
            states += !button->isEnabled() ? 'd' : button->isChecked() ? 'C' : 'E';
            // Checkable, exclusive toggles with the touch button's own raised look and insets.
            EXPECT_EQ(std::make_tuple(button->checkable(), button->autoExclusive(), button->autoCheck(),
                                      button->borderStyle(), button->insetX(), button->insetY()),
                      std::make_tuple(true, true, false, TouchButton::Raised3D, 4.0, 4.0));
        }
        EXPECT_EQ(states, c.states);
    }
}

// A button disabled while its type was checked gives up the check when another type is reported.
TEST(WidescreenTypeSelect, aDisabledButtonDoesNotKeepAnOldType) {
    WSTestRig t({kWSTestCard11, kWSTestCard12, kWSTestCard13, {{"0", "WS_TYPE", "4"}}});
    SystemWidescreenTypeSelectScreen* type = t.page->typePage();
    type->setWidescreenIndex(0, 0);
    ASSERT_TRUE(type->typeButton(4)->isChecked());
    t.feed({{"", "ST_UOCCard", "1 3 0 2"}, {"", "ST_UOCCard", "2 3 0 2"}});
    ASSERT_FALSE(type->typeButton(4)->isEnabled());
    t.rig.report("0", "WS_TYPE", "1");
    EXPECT_TRUE(type->typeButton(1)->isChecked());
    EXPECT_FALSE(type->typeButton(4)->isChecked());
}

// The number over each button: bold, centred, in the label's own text colour.
TEST(WidescreenTypeSelect, numberLabelsKeepTheirDefaultColour) {
    WSTestRig t({kWSTestCard11});
    SystemWidescreenTypeSelectScreen* type = t.page->typePage();
    for (int n = 1; n <= SystemWidescreenTypeSelectScreen::kTypeButtons; ++n) {
        const QLabel* label = type->numberLabel(n);
        EXPECT_EQ(label->text(), QString::number(n));
        EXPECT_EQ(label->alignment(), Qt::AlignHCenter);
        EXPECT_TRUE(label->font().bold());
        EXPECT_FALSE(label->testAttribute(Qt::WA_SetPalette)) << n;
    }
}

TEST(WidescreenTypeSelect, backReturnsToTheSetupPage) {
    WSTestRig t({kWSTestCard11});
    t.chooseType(1);
    EXPECT_EQ(t.rig.page(), t.page->typePage());
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Select the desired widescreen configuration"));
    EXPECT_EQ(t.rig.toolBarStates(), "---------E");
    ASSERT_TRUE(t.rig.pressToolBar(9));
    EXPECT_EQ(t.rig.page(), t.page);
}

} // namespace

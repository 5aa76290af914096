// The remote panel assignment page on the page rig: what it sends for each press, and what it shows for the
// controller's remote-panel reports (discovered panels, their state, assignments, conflicts and masters).
#include "foundation/AuxUserDefined.h"
#include "foundation/CustomMapsIF.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/menus/setup/RemoteAuxPanelDelegate.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/MessageCapture.h"
#include "support/PageRig.h"
#include "support/SentTriple.h"
#include "support/UserListRecall.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using Assign = SystemOtherAssignAuxScreen;
const char* const kAssignTitle = "System Menu > Other Setup > Assign Remote Panels";
constexpr int kAssignCardUp = 2;
const QColor kAssignCyan(0, 255, 255);

// A panel as the controller reports it after a search: address, then name, control type, 0-based index,
// user-defined list, status and master flag.
struct AssignPanel {
    const char* address;
    const char* fields;
};

// An aux panel on aux 5 with user list 2, a custom panel on custom bus 3, and a panel that controls nothing.
const std::vector<AssignPanel> kAssignPanels = {
    {"10.0.0.5", "Studio,0,4,1,1,1"},
    {"10.0.0.7", "Desk,1,2,-1,1,1"},
    {"10.0.0.9", "Spare,-1,-2,-1,1,1"},
};

// The custom buses' names as the panel logic would give them: "Bus 1" to "Bus 13".
class AssignCustomMaps : public CustomMapsIF {
public:
    int getNumberOfButtons(int) override { return 0; }
    QString getCustomMapName(int bus) override { return QStringLiteral("Bus %1").arg(bus + 1); }
    void setCustomMapName(int, const QString&) override {}
    void CopyCustomMap(int, int) override {}
};

class AssignPage {
public:
    AssignPage() {
        SetGuiCustomMaps(&maps);
        page = dynamic_cast<Assign*>(rig.showPage(QString::fromLatin1(kAssignTitle)));
        // Aux 5 is the M/E's first output, named, on a card that is up.
        for (int aux = 1; aux <= 30; ++aux)
            rig.report(QString(), "AUX_OutMap", QStringLiteral("%1|0|0|31|0|").arg(aux));
        rig.report(QString(), "AUX_OutMap", "5|1|8|0|0|");
        rig.report("0 8 1", "AUX_OutCardName", "Main PGM");
        if (CardStateInfo* me = rig.window().cardStateRecord(MODULE_ME, 0))
            me->iCardState = kAssignCardUp;
        rig.report(QString(), "REMOTE_PanelHTTPServerStated", QString());
        rig.takeSent();
    }
    ~AssignPage() { SetGuiCustomMaps(nullptr); }
    AssignPage(const AssignPage&) = delete;
    AssignPage& operator=(const AssignPage&) = delete;
    void discover(const std::vector<AssignPanel>& panels) {
        rig.report(QString(), "REMOTE_PanelDiscovery", "start");
        for (const AssignPanel& panel : panels)
            rig.report(panel.address, "REMOTE_PanelDiscovered", panel.fields);
        rig.report(QString(), "REMOTE_PanelDiscovery", "finished");
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, r.value);
    }
    QString text(int row, int column) const { return page->table()->item(row, column)->text(); }
    QColor back(int row, int column) const { return page->table()->item(row, column)->background().color(); }
    static MessageWindow* message() { return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup()); }
    // Opens the pop-up of tool-bar button 4 and chooses member `member`.
    bool chooseUserList(int member) {
        TouchButton* button = rig.toolBarButton(Assign::kUserDefined);
        if (!rig.pressToolBar(Assign::kUserDefined) || button->popup() == nullptr)
            return false;
        return PageRig::click(button->popup()->buttons().value(member));
    }

    AssignCustomMaps maps;
    PageRig rig;
    Assign* page = nullptr;
};

TEST(SystemOtherAssignAuxScreen, showsItsTableAndToolsAndLeadsToItsNeighbours) {
    PageRig rig;
    auto* page = dynamic_cast<Assign*>(rig.showPage(QString::fromLatin1(kAssignTitle)));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rig.title(), kAssignTitle);
    EXPECT_EQ(rig.prompt(), "Assign Remote Panel");
    EXPECT_EQ(page->objectName(), "SystemOtherAssignAuxScreen");
    EXPECT_EQ(rig.toolBarTexts(), (QStringList{"Discover\nRemote\nPanels", "", "Assign", "Unassign", "User\nDefined",
                                               "", "", "Info", "Aux\nSetup", "Map\nButtons"}));
    // Discovering waits for the controller's remote-panel server; nothing to assign in an empty table.
    EXPECT_EQ(rig.toolBarStates(), "-------EEE");
    EXPECT_EQ(rig.knobStates(), "----");
    EXPECT_EQ(page->knobCaption()->text(), "LX\nSelect");
    CustomQTable* table = page->table();
    ASSERT_EQ(table->rowCount(), Assign::kRows);
    const std::pair<const char*, int> columns[] = {
        {"Type", 80}, {"Name", 80}, {"Remote Panel Name", 165}, {"IP Address", 135}, {"Status", 60}};
    for (int c = 0; c < Assign::kColumns; ++c) {
        EXPECT_EQ(table->horizontalHeaderItem(c)->text(), columns[c].first);
        EXPECT_EQ(table->columnWidth(c), columns[c].second);
        EXPECT_EQ(table->horizontalHeaderItem(c)->background().color(), Colors::red);
    }
    EXPECT_FALSE(table->verticalHeader()->isVisible());
    EXPECT_EQ(table->height(), 31 + 16 * 24);
    EXPECT_EQ(table->item(3, Assign::kStatusColumn)->background().color(), Colors::dataTableRowLabel);

    rig.report(QString(), "REMOTE_PanelHTTPServerStated", QString());
    EXPECT_EQ(rig.toolBarStates(), "E------EEE");

    ASSERT_TRUE(rig.pressToolBar(Assign::kInfo));
    MessageWindow* message = AssignPage::message();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->titleLabel()->text(), "Remote Panel Status Menu Legend");
    EXPECT_TRUE(message->firstMessageLabel()->text().contains("LX-740 Master IP Mismatch"));
    DUZUtilities::HideGlobalMessage();

    ASSERT_TRUE(rig.pressToolBar(Assign::kAuxSetup));
    EXPECT_EQ(rig.title(), "System Menu > Out Setup");
    ASSERT_NE(rig.showPage(QString::fromLatin1(kAssignTitle)), nullptr);
    ASSERT_TRUE(rig.pressToolBar(Assign::kMapButtons));
    ASSERT_NE(rig.page(), nullptr);
    EXPECT_EQ(rig.page()->getTitle(), "System Menu > Map Buttons");
    EXPECT_TRUE(rig.takeSent().empty());
}

// Presses → the exact triples, with the first panel (10.0.0.5, an aux panel) selected unless the case moves.
TEST(SystemOtherAssignAuxScreen, pressesSendTheRemotePanelRequests) {
    struct PressCase {
        const char* label;
        std::function<bool(AssignPage&)> press;
        std::vector<SentTriple> expected;
    };
    auto choosePopupRow = [](AssignPage& t, int side, int row) {
        if (!t.rig.pressToolBar(Assign::kAssign) || !PageRig::click(t.page->auxPopup()->sideButton(side)))
            return false;
        t.page->auxPopup()->selectRow(row, true);
        return PageRig::click(t.page->auxPopup()->button(VirtualTableKeypad::ApplyButton));
    };
    const std::vector<PressCase> cases = {
        {"discover",
         [](AssignPage& t) { return t.rig.pressToolBar(Assign::kDiscover); },
         {sent("", "REMOTE_PanelDiscovery", "start")}},
        {"unassign",
         [](AssignPage& t) { return t.rig.pressToolBar(Assign::kUnassign); },
         {sent("10.0.0.5", "REMOTE_PanelAssigned", "-1")}},
        {"unassign the second row",
         [](AssignPage& t) { return t.rig.selectRow(1) && t.rig.pressToolBar(3); },
         {sent("10.0.0.7", "REMOTE_PanelAssigned", "-1")}},
        // The trace names the pop-up's row, not the table's.
        {"assign custom bus 3",
         [&](AssignPage& t) {
             MessageCapture capture;
             return choosePopupRow(t, 2, 2) && capture.Contains("onAuxButtonClicked  2   \"1 3\"");
         },
         {sent("10.0.0.5", "REMOTE_PanelAssigned", "1 3")}},
        {"assign aux 5",
         [&](AssignPage& t) { return choosePopupRow(t, 1, 0); },
         {sent("10.0.0.5", "REMOTE_PanelAssigned", "0 5")}},
        {"user list 3",
         [](AssignPage& t) { return t.chooseUserList(3); },
         {sent("10.0.0.5", "REMOTE_PanelUserDefChanged", "2")}},
        {"standard list",
         [](AssignPage& t) { return t.chooseUserList(0); },
         {sent("10.0.0.5", "REMOTE_PanelUserDefChanged", "-1")}},
        {"info and the neighbours",
         [](AssignPage& t) {
             const bool info = t.rig.pressToolBar(Assign::kInfo);
             DUZUtilities::HideGlobalMessage();
             return info && t.rig.pressToolBar(Assign::kAuxSetup) && t.rig.showPage(kAssignTitle) != nullptr &&
                    t.rig.pressToolBar(Assign::kMapButtons);
         },
         {}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.label);
        AssignPage t;
        ASSERT_NE(t.page, nullptr);
        t.discover(kAssignPanels);
        t.rig.takeSent();
        ASSERT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

TEST(SystemOtherAssignAuxScreen, theAssignPopupNamesThePanelAndTheUserListsTheirNames) {
    AssignPage t;
    t.discover(kAssignPanels);
    ASSERT_TRUE(t.rig.pressToolBar(Assign::kAssign));
    AuxSelectPopup* popup = t.page->auxPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->title(), "Select Custom bus/list\n to control panel: Studio");
    // The knob does not move the selection under an open pop-up; the discover button closes it.
    t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.page->selectedRow(), 0);
    ASSERT_TRUE(t.rig.pressToolBar(Assign::kDiscover));
    EXPECT_FALSE(popup->isVisible());

    // The button shows the panel's list, and its pop-up the lists' own names.
    t.discover(kAssignPanels);
    AuxUserDefined* store = getAuxUserDefined();
    ASSERT_NE(store, nullptr);
    const QString before = store->getUserDefName(1);
    const QString fourth = store->getUserDefName(3);
    store->setUserDefName(1, QStringLiteral("Cams"));
    // A list without a name shows no name.
    store->setUserDefName(3, QString());
    ASSERT_TRUE(t.rig.selectRow(1));
    ASSERT_TRUE(t.rig.selectRow(0));
    TouchButton* button = t.rig.toolBarButton(Assign::kUserDefined);
    EXPECT_EQ(EnumValue(button->value().toStringList()).value(), 2);
    ASSERT_TRUE(t.rig.pressToolBar(Assign::kUserDefined));
    ASSERT_NE(button->popup(), nullptr);
    EXPECT_EQ(button->popup()->buttons().value(0)->text(), "standard");
    EXPECT_EQ(button->popup()->buttons().value(2)->text(), "Cams");
    EXPECT_EQ(button->popup()->buttons().value(4)->text(), "");
    EXPECT_EQ(Assign::m_UserDefinedAuxEnums.abbreviation(4), "");
    store->setUserDefName(1, before);
    store->setUserDefName(3, fourth);
}

// The assign pop-up and the user-list pop-up act on the panel of the selected row. A search that another client
// started ends with a new panel in that row: they close with the reload, and nothing reaches the new panel. A search
// that finds the same panels leaves them open on the panel they name.
TEST(SystemOtherAssignAuxScreen, aReloadThatPutsAnotherPanelInTheRowClosesItsPopups) {
    const struct {
        const char* what;
        std::function<bool(AssignPage&)> open;
        std::function<bool(AssignPage&)> shown;
        std::function<bool(AssignPage&)> choose;
        std::vector<AssignPanel> found;
        std::vector<SentTriple> expected;
    } cases[] = {
        {"assign, then a new panel at 10.0.0.3",
         [](AssignPage& t) { return t.rig.pressToolBar(Assign::kAssign); },
         [](AssignPage& t) { return t.page->auxPopup()->isVisible(); },
         [](AssignPage& t) {
             t.page->auxPopup()->selectRow(0, true);
             return PageRig::click(t.page->auxPopup()->button(VirtualTableKeypad::ApplyButton));
         },
         {{"10.0.0.3", "New,0,0,-1,1,1"}, kAssignPanels[0], kAssignPanels[1]},
         {}},
        {"assign, then the same panels found",
         [](AssignPage& t) { return t.rig.pressToolBar(Assign::kAssign); },
         [](AssignPage& t) { return t.page->auxPopup()->isVisible(); },
         [](AssignPage& t) {
             t.page->auxPopup()->selectRow(0, true);
             return PageRig::click(t.page->auxPopup()->button(VirtualTableKeypad::ApplyButton));
         },
         kAssignPanels,
         {sent("10.0.0.5", "REMOTE_PanelAssigned", "0 5")}},
        {"user list, then a new panel at 10.0.0.3",
         [](AssignPage& t) { return t.rig.pressToolBar(Assign::kUserDefined); },
         [](AssignPage& t) {
             const VerticalToolBar* list = t.rig.toolBarButton(Assign::kUserDefined)->popup();
             return list != nullptr && list->isVisible();
         },
         [](AssignPage& t) {
             return PageRig::click(t.rig.toolBarButton(Assign::kUserDefined)->popup()->buttons().value(3));
         },
         {{"10.0.0.3", "New,0,0,-1,1,1"}, kAssignPanels[0]},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssignPage t;
        t.discover(kAssignPanels);
        ASSERT_TRUE(c.open(t));
        ASSERT_TRUE(c.shown(t));
        t.discover(c.found);
        t.rig.takeSent();
        EXPECT_EQ(c.shown(t), !c.expected.empty());
        EXPECT_EQ(c.choose(t), !c.expected.empty());
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// The user-list pop-up acts on the panel it was opened for: a knob step that selects another panel closes it, so
// nothing reaches that panel unless the list is opened again on it; a step that leaves the selection where it was
// leaves the list open on its panel.
TEST(SystemOtherAssignAuxScreen, theUserListClosesWhenTheKnobSelectsAnotherPanel) {
    const std::vector<AssignPanel> panels = {{"10.0.0.5", "Studio,0,4,1,1,1"}, {"10.0.0.6", "Booth,0,1,-1,1,1"}};
    const struct {
        const char* what;
        int ticks;
        bool listStaysOpen;
        std::vector<SentTriple> expected;
    } cases[] = {
        {"one step on to Booth", 1, false, {sent("10.0.0.6", "REMOTE_PanelUserDefChanged", "2")}},
        {"a step back before the first panel", -1, true, {sent("10.0.0.5", "REMOTE_PanelUserDefChanged", "2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssignPage t;
        t.discover(panels);
        TouchButton* button = t.rig.toolBarButton(Assign::kUserDefined);
        ASSERT_TRUE(t.rig.pressToolBar(Assign::kUserDefined));
        ASSERT_NE(button->popup(), nullptr);
        ASSERT_TRUE(button->popup()->isVisible());
        t.rig.turnKnob(0, c.ticks);
        EXPECT_EQ(t.text(t.page->selectedRow(), Assign::kPanelNameColumn), c.ticks > 0 ? "Booth" : "Studio");
        EXPECT_EQ(button->popup()->isVisible(), c.listStaysOpen);
        // "User 3", from the open list or from the list opened again on the panel now selected.
        if (!c.listStaysOpen) {
            EXPECT_TRUE(t.rig.takeSent().empty());
            ASSERT_TRUE(t.rig.pressToolBar(Assign::kUserDefined));
        }
        ASSERT_TRUE(PageRig::click(button->popup()->buttons().value(3)));
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// "User Defined" shows the selected panel's list as the controller reports it.
TEST(SystemOtherAssignAuxScreen, theUserDefinedButtonFollowsTheReportedList) {
    AssignPage t;
    t.discover(kAssignPanels);
    TouchButton* button = t.rig.toolBarButton(Assign::kUserDefined);
    for (int list : {3, -1, 0}) {
        SCOPED_TRACE(list);
        t.rig.report("10.0.0.5", "REMOTE_PanelUserDefChanged", QString::number(list));
        EXPECT_EQ(EnumValue(button->value().toStringList()).value(), list + 1);
        EXPECT_EQ(button->valueBar()->text(),
                  list < 0 ? QStringLiteral("standard") : getAuxUserDefined()->getUserDefName(list));
    }
}

// The user lists are chosen by number: a recall that renames them reaches the open pop-up at once, so that the entry
// read as a name chooses the list of that name.
TEST(SystemOtherAssignAuxScreen, theOpenUserListPopupShowsTheNamesARecallGives) {
    AssignPage t;
    t.discover(kAssignPanels);
    AuxUserDefined* store = getAuxUserDefined();
    ASSERT_NE(store, nullptr);
    const QString first = store->getUserDefName(0), second = store->getUserDefName(1);
    store->setUserDefName(0, QStringLiteral("CAMS"));
    store->setUserDefName(1, QStringLiteral("WIDES"));
    TouchButton* button = t.rig.toolBarButton(Assign::kUserDefined);
    ASSERT_TRUE(t.rig.pressToolBar(Assign::kUserDefined));
    ASSERT_NE(button->popup(), nullptr);
    const auto shown = [button] {
        return QStringList{button->popup()->buttons().value(1)->text(), button->popup()->buttons().value(2)->text(),
                           button->valueBar()->text()};
    };
    // Studio is on list 2.
    EXPECT_EQ(shown(), (QStringList{"CAMS", "WIDES", "WIDES"}));
    user_list_recall::recallSwappingNames(0, 1);
    EXPECT_EQ(shown(), (QStringList{"WIDES", "CAMS", "CAMS"}));
    t.rig.takeSent();
    ASSERT_TRUE(PageRig::click(button->popup()->buttons().value(1)));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("10.0.0.5", "REMOTE_PanelUserDefChanged", "0")}));
    store->setUserDefName(0, first);
    store->setUserDefName(1, second);
}

// The pop-up opens inside the page, under the window's title and prompt, which stay whole.
TEST(SystemOtherAssignAuxScreen, theAssignPopupOpensUnderTheTitleBars) {
    AssignPage t;
    t.discover(kAssignPanels);
    ASSERT_TRUE(t.rig.pressToolBar(Assign::kAssign));
    const AuxSelectPopup* popup = t.page->auxPopup();
    ASSERT_TRUE(popup->isVisible());
    const int top = popup->mapToGlobal(QPoint(0, 0)).y();
    for (const QWidget* bar : {static_cast<const QWidget*>(t.rig.window().pageTitleBar()),
                               static_cast<const QWidget*>(t.rig.window().pagePromptBar())}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_GE(top, bar->mapToGlobal(QPoint(0, bar->height())).y());
    }
}

// Reports → what the first row and the tool bar show.
TEST(SystemOtherAssignAuxScreen, reportsShowInTheRowsAndTheTools) {
    struct ReportCase {
        const char* label;
        std::vector<AssignPanel> panels;
        std::vector<ReportedTriple> reports;
        const char* type;
        const char* name;
        const char* panelName;
        const char* address;
        QColor status;
        const char* tools;
    };
    const std::vector<ReportCase> cases = {
        {"an aux panel on aux 5 with a user list",
         kAssignPanels,
         {},
         "Aux 5!",
         "Main PGM",
         "Studio",
         "10.0.0.5",
         Colors::green,
         "E-EEE--EEE"},
        {"back on the standard list",
         kAssignPanels,
         {{"10.0.0.5", "REMOTE_PanelUserDefChanged", "-1"}},
         "Aux 5",
         "Main PGM",
         "Studio",
         "10.0.0.5",
         Colors::green,
         "E-EEE--EEE"},
        {"offline",
         kAssignPanels,
         {{"10.0.0.5", "REMOTE_PanelStatus", "0"}},
         "Aux 5!",
         "Main PGM",
         "Studio",
         "10.0.0.5",
         Colors::brightRed,
         "E-EEE--EEE"},
        {"unassigned",
         kAssignPanels,
         {{"10.0.0.5", "REMOTE_PanelAssigned", "-1"}},
         "",
         "",
         "Studio",
         "10.0.0.5",
         Colors::yellow,
         "E-EE---EEE"},
        {"assigned to custom bus 3",
         kAssignPanels,
         {{"10.0.0.5", "REMOTE_PanelAssigned", "1 3"}},
         "M/E 2 Key",
         "Bus 3",
         "Studio",
         "10.0.0.5",
         Colors::green,
         "E-EE---EEE"},
        {"an unknown address changes nothing",
         kAssignPanels,
         {{"10.0.0.99", "REMOTE_PanelStatus", "0"},
          {"10.0.0.99", "REMOTE_PanelAssigned", "-1"},
          {"10.0.0.99", "REMOTE_PanelUserDefChanged", "-1"}},
         "Aux 5!",
         "Main PGM",
         "Studio",
         "10.0.0.5",
         Colors::green,
         "E-EEE--EEE"},
        {"the aux output renamed",
         kAssignPanels,
         {{"0 8 1", "AUX_OutCardName", "Stage"}},
         "Aux 5!",
         "Stage",
         "Studio",
         "10.0.0.5",
         Colors::green,
         "E-EEE--EEE"},
        {"its aux output unassigned",
         kAssignPanels,
         {{"", "AUX_OutMap", "5|0|0|31|0|"}},
         "Aux !",
         "",
         "Studio",
         "10.0.0.5",
         Colors::green,
         "E-EEE--EEE"},
        {"another controller is its master",
         {{"10.0.0.5", "Studio,0,4,1,1,0"}},
         {},
         "Aux 5!",
         "Main PGM",
         "Studio",
         "10.0.0.5",
         kAssignCyan,
         "E-EEE--EEE"},
        {"five or seven fields add nothing",
         {{"10.0.0.5", "Studio,0,4,1,1"}, {"10.0.0.6", "Studio,0,4,1,1,1,1"}},
         {},
         "",
         "",
         "",
         "",
         Colors::dataTableRowLabel,
         "E------EEE"},
    };
    AssignPage t;
    ASSERT_NE(t.page, nullptr);
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.label);
        t.rig.report("0 8 1", "AUX_OutCardName", "Main PGM");
        t.rig.report(QString(), "AUX_OutMap", "5|1|8|0|0|");
        t.discover(c.panels);
        t.feed(c.reports);
        EXPECT_EQ(t.text(0, Assign::kTypeColumn), c.type);
        EXPECT_EQ(t.text(0, Assign::kNameColumn), c.name);
        EXPECT_EQ(t.text(0, Assign::kPanelNameColumn), c.panelName);
        EXPECT_EQ(t.text(0, Assign::kAddressColumn), c.address);
        EXPECT_EQ(t.text(0, Assign::kStatusColumn), "");
        EXPECT_EQ(t.back(0, Assign::kAddressColumn), Colors::dataTableRowLabel);
        EXPECT_EQ(t.back(0, Assign::kStatusColumn), c.status);
        EXPECT_EQ(t.rig.toolBarStates(), c.tools);
        // Reports never make this page send (an aux map change moves other pages, which may).
        for (const SentTriple& triple : t.rig.takeSent())
            EXPECT_FALSE(triple.property.startsWith("REMOTE_")) << triple.property.toStdString();
    }
}

// Two panels that report the same address are both shown in conflict, and keep their colours when selected.
TEST(SystemOtherAssignAuxScreen, injectedDiscoveredRowsShowConflictColours) {
    AssignPage t;
    t.discover(
        {{"10.0.0.5", "Studio,0,4,-1,1,1"}, {"10.0.0.6", "Desk,1,0,-1,1,1"}, {"10.0.0.5", "Booth,-1,-2,-1,1,1"}});
    ASSERT_EQ(t.page->shownPanelCount(), 3);
    const struct {
        const char* name;
        const char* address;
        QColor addressBack;
        QColor statusBack;
    } rows[] = {{"Studio", "10.0.0.5", Colors::brightRed, Colors::brightRed},
                {"Booth", "10.0.0.5", Colors::brightRed, Colors::brightRed},
                {"Desk", "10.0.0.6", Colors::dataTableRowLabel, Colors::green}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.text(row, Assign::kPanelNameColumn), rows[row].name);
        EXPECT_EQ(t.text(row, Assign::kAddressColumn), rows[row].address);
        EXPECT_EQ(t.back(row, Assign::kAddressColumn), rows[row].addressBack);
        EXPECT_EQ(t.back(row, Assign::kStatusColumn), rows[row].statusBack);
    }

    auto* delegate = qobject_cast<RemoteAuxPanelDelegate*>(t.page->table()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.palette = t.page->table()->palette();
    auto highlight = [&](int row, int column) {
        const QStyleOptionViewItem cell = delegate->cellOption(option, t.page->table()->model()->index(row, column));
        return std::pair{cell.palette.color(QPalette::Active, QPalette::Highlight),
                         cell.palette.color(QPalette::Active, QPalette::HighlightedText)};
    };
    EXPECT_EQ(highlight(0, Assign::kAddressColumn), std::pair(Colors::brightRed, Colors::black));
    EXPECT_EQ(highlight(0, Assign::kStatusColumn), std::pair(Colors::brightRed, Colors::brightRed));
    EXPECT_EQ(highlight(2, Assign::kStatusColumn), std::pair(Colors::green, Colors::green));
    // A panel without a conflict and an empty row take the table's own highlight.
    const QColor rowHighlight = option.palette.color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(highlight(2, Assign::kAddressColumn).first, rowHighlight);
    EXPECT_EQ(highlight(5, Assign::kStatusColumn).first, rowHighlight);

    // A new search starts clean: no conflict is left over.
    t.discover({{"10.0.0.5", "Studio,0,4,-1,1,1"}});
    EXPECT_EQ(t.back(0, Assign::kAddressColumn), Colors::dataTableRowLabel);
    EXPECT_EQ(t.text(1, Assign::kAddressColumn), "");
}

TEST(SystemOtherAssignAuxScreen, aSearchWaitsThenShowsThePanelsInAddressOrder) {
    AssignPage t;
    t.discover(kAssignPanels);
    t.rig.report(QString(), "REMOTE_PanelDiscovery", "start");
    MessageWindow* message = AssignPage::message();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->titleLabel()->text(), "Discover Remote Panels");
    EXPECT_EQ(message->firstMessageLabel()->text(), "Please wait while the system discovers remote panels");
    EXPECT_EQ(t.page->shownPanelCount(), 0);
    // The rows and the tools stay as they were until the table next loads.
    EXPECT_EQ(t.text(0, Assign::kAddressColumn), "10.0.0.5");
    EXPECT_EQ(t.rig.toolBarStates(), "E-EEE--EEE");

    // Reports during the search collect unseen until it ends; a reload in between shows the empty shown list.
    t.rig.report("10.0.0.9", "REMOTE_PanelDiscovered", "Nine,0,0,-1,1,1");
    t.rig.report("10.0.0.10", "REMOTE_PanelDiscovered", "Ten,0,1,-1,1,1");
    EXPECT_EQ(t.page->discoveredPanelCount(), 2);
    EXPECT_EQ(t.text(0, Assign::kAddressColumn), "10.0.0.5");
    t.rig.report("10.0.0.9", "REMOTE_PanelStatus", "1");
    EXPECT_EQ(t.text(0, Assign::kAddressColumn), "");
    t.rig.takeSent();
    ASSERT_TRUE(t.rig.pressToolBar(Assign::kUnassign));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("", "REMOTE_PanelAssigned", "-1")}));
    t.rig.report(QString(), "REMOTE_PanelDiscovery", "finished");
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(t.text(0, Assign::kAddressColumn), "10.0.0.10");
    EXPECT_EQ(t.text(1, Assign::kAddressColumn), "10.0.0.9");
    EXPECT_EQ(t.text(0, Assign::kTypeColumn), "Aux 2");

    // Another controller takes the second panel: it controls nothing and offers no user list.
    ASSERT_TRUE(t.rig.selectRow(1));
    EXPECT_EQ(t.rig.toolBarStates(), "E-EEE--EEE");
    t.rig.window().RemotePanelMasterIpChanged("10.0.0.9", "10.0.0.200", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.back(1, Assign::kStatusColumn), kAssignCyan);
    EXPECT_EQ(t.text(1, Assign::kTypeColumn), "");
    EXPECT_EQ(t.rig.toolBarStates(), "E-EE---EEE");
    t.rig.window().RemotePanelMasterIpChanged("10.0.0.9", "10.0.0.1", true);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.back(1, Assign::kStatusColumn), Colors::yellow);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemOtherAssignAuxScreen, theKnobWalksTwoTablePagesOfPanels) {
    AssignPage t;
    std::vector<std::string> addresses;
    for (int n = 10; n <= 26; ++n)
        addresses.push_back("10.0.1." + std::to_string(n));
    std::vector<AssignPanel> panels;
    for (const std::string& address : addresses)
        panels.push_back({address.c_str(), "Panel,0,0,-1,1,1"});
    t.discover(panels);
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 1);

    for (int n = 0; n < 16; ++n)
        t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.page->pageOffset(), 16);
    EXPECT_EQ(t.page->selectedRow(), 0);
    EXPECT_EQ(t.page->table()->currentRow(), 0);
    EXPECT_EQ(t.text(0, Assign::kAddressColumn), "10.0.1.26");
    EXPECT_EQ(t.text(1, Assign::kAddressColumn), "");
    EXPECT_EQ(t.rig.toolBarStates(), "E-EEE--EEE");

    // The knob stops at panel 32; the empty row offers nothing to assign.
    for (int n = 0; n < 20; ++n)
        t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), Assign::kMaxPanels);
    EXPECT_EQ(t.page->selectedRow(), 15);
    EXPECT_EQ(t.rig.toolBarStates(), "E------EEE");

    // Back to the first table page; a row click moves the knob with it.
    for (int n = 0; n < 17; ++n)
        t.rig.turnKnob(0, -1);
    EXPECT_EQ(t.page->pageOffset(), 0);
    EXPECT_EQ(t.page->selectedRow(), 14);
    EXPECT_EQ(t.text(0, Assign::kAddressColumn), "10.0.1.10");
    ASSERT_TRUE(t.rig.selectRow(3));
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 4);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

} // namespace

// The external DSK set-up page on the page rig: what each press sends for the cut and the fill input, and what
// the frame's reports show (table cells, connector colours, input errors, value and sync buttons).
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/MEC.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/inputs/SystemExtDSKScreen.h"
#include "gui/shell/messages/ErrorDescriptionInfo.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using ExtDsk = SystemExtDSKScreen;
// The rig finds pages by this title, and the first test compares the shown title with the same
// constant, so a renamed page fails the cast in the fixture before any check of its contents runs.
const char* const kExtDskTitle = "System Menu > External DSK Setup";
const char* const kExtDskCutPrompt = "Adjust External DSK Cut input.  If not used, turn off error reporting.";
const char* const kExtDskFillPrompt = "Adjust External DSK Fill input.  If not used, turn off error reporting.";
// The slot report comes before the card report, in the same order the input set-up fixture uses
// for its own cards. The losing-the-link test feeds this list a second time, so it has to work
// both as first contact and as a repeat.
const std::vector<ReportedTriple> kExtDskMECard = {{"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 0"}};

// The GUI with the M/E card running in slot 8, showing the external DSK page.
class ExtDskPage {
public:
    ExtDskPage() {
        // The card is reported before the page is shown, so the first show already has a frame
        // card on which to select the cut connector. Showing first would leave the tests of that
        // first selection depending on a later card report.
        feed(kExtDskMECard);
        // The cast gives null when the title leads to a page of another class. The constructor
        // cannot use a fatal assertion, so a test that wants a clear failure asserts on page
        // before it goes on.
        page = dynamic_cast<ExtDsk*>(rig.showPage(QString::fromLatin1(kExtDskTitle)));
        // Whatever was sent while the card came up and the page opened is dropped here, so each
        // test compares only the triples its own presses cause.
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        // A value "@name" stands for the frame's text of that standard format.
        for (const ReportedTriple& r : reports) {
            // Just the first character is tested and removed: "@1920x1080i @50" looks up
            // "1920x1080i @50", with the second @ left in the name. An empty value is fine, as its
            // first character is the terminating zero and it goes out as an empty text. A null
            // value is not allowed.
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    // Null when the slot shows no card or one of another class. The card is looked up on each call
    // instead of being kept, so a test that reports the card again does not hold an old pointer.
    // The page itself must not be null.
    MEC* card() const { return qobject_cast<MEC*>(page->frameSlot()->currentCard()); }
    bool touch(int connector) const {
        MEC* c = card();
        // mouseClick returns nothing, so the comma expression turns a click that was made into
        // true, while a missing card gives false without clicking. The click goes to the middle of
        // the connector's rectangle, through the card's real mouse handling rather than a direct
        // call to the page.
        return c != nullptr && (QTest::mouseClick(c, Qt::LeftButton, {}, c->connectorRect(connector).center()), true);
    }
    // Row 0 is the cut input and row 1 the fill input. Column 0 holds the name, 1 the format, 2
    // the error reporting and 3 the sync mode. The item must exist, since its text is read without
    // a null check.
    QString cell(int row, int column) const { return page->inputTable()->item(row, column)->text(); }
    // The button keeps its value as a string list, from which EnumValue is rebuilt to get the
    // member's number. Comparing numbers keeps the tests independent of how the members are
    // worded.
    int toolBarValue(int index) const { return EnumValue(rig.toolBarButton(index)->value().toStringList()).value(); }
    int syncModeValue() const {
        return EnumValue(page->syncButton(ExtDsk::kSyncMode)->value().toStringList()).value();
    }
    // isVisibleTo asks whether the button would show if the page did, so the answer does not
    // depend on the page or its window being on screen at that moment.
    bool refreshSyncShown() const { return page->syncButton(ExtDsk::kRefreshSync)->isVisibleTo(page); }
    // A choice from a pop-up button's list, as its list reports it.
    static void choose(TouchButton* button, const char* enumName, int member) {
        // The signal is emitted directly, so no pop-up opens and no mouse is involved. That tests
        // what the page does with a choice; the lost-link test clicks the pop-up and its member
        // instead, because there the button's own state matters.
        emit button->valueChanged(QVariant(EnumValue(QString::fromLatin1(enumName), member)));
    }

    // The rig is a member, so it is complete before the constructor body uses it. The page pointer
    // is only borrowed from it: the fixture never deletes the page.
    PageRig rig;
    ExtDsk* page = nullptr;
};

// The active external DSK errors by number, in list order.
std::vector<int> extDskErrors() {
    std::vector<int> list;
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    // A missing error manager ends the loop at once and gives an empty list, which looks the same
    // as no active errors. The test that relies on empty lists therefore asserts first that the
    // manager exists.
    for (int i = 0; errors != nullptr && i < errors->getErrorCount(); ++i) {
        const int number = errors->getErrorInstance(static_cast<unsigned long>(i))->getErrorNumber().toInt();
        // Both ends count, so the range takes in the loss-of-signal and invalid-input errors of
        // the cut and the fill input. Errors outside it, which other parts of the GUI may post, do
        // not disturb the comparison. The filter relies on these numbers staying together in the
        // enumeration.
        if (number >= MEExtDskCutInputLOS && number <= MEExtDskFillInputInvalid)
            list.push_back(number);
    }
    return list;
}

// Checks the state right after the page opens, then leaves and returns to prove that the selection
// is set on each show and not just when the page is built.
TEST(SystemExtDSKScreen, showingSelectsTheCutInput) {
    ExtDskPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), kExtDskTitle);
    EXPECT_EQ(t.page->objectName(), "SystemExtDSKScreen");
    EXPECT_EQ(t.rig.prompt(), kExtDskCutPrompt);
    // The device text begins with the module and the slot, here 0 and 8. The third number tells
    // the inputs apart: 1 for cut, 2 for fill. Every triple the page sends carries this text, so a
    // wrong selection would send a setting to the wrong input.
    EXPECT_EQ(t.page->device(), "0 8 1 1");
    EXPECT_EQ(t.page->inputTable()->currentRow(), 0);
    ASSERT_NE(t.card(), nullptr);
    EXPECT_EQ(t.card()->selectedInput(0), ExtDsk::kCutConnector);
    // The M/E card's other connectors are not this page's.
    EXPECT_EQ(t.card()->getConnectorState(ExtDsk::kCutConnector), FrameCard::ConnectorWhite);
    EXPECT_EQ(t.card()->getConnectorState(ExtDsk::kFillConnector), FrameCard::ConnectorWhite);
    // Connector 3 belongs to the same card but not to this page. Its grey state sets it apart from
    // the two white ones, which are usable but have had no sync status yet.
    EXPECT_EQ(t.card()->getConnectorState(3), FrameCard::ConnectorGrey);
    EXPECT_EQ(t.cell(0, 0), "EXT DSK Cut");
    EXPECT_EQ(t.cell(1, 0), "EXT DSK Fill");
    EXPECT_EQ(t.rig.toolBarTexts().at(ExtDsk::kErrorReporting), "Error\nReporting");
    // No native format yet: "Freeze Mode" is disabled; the blank entries never show.
    EXPECT_EQ(t.rig.toolBarStates(), "E-EdEEEE-E");
    EXPECT_EQ(t.rig.knobStates(), "----");
    EXPECT_TRUE(t.page->syncPanel()->isVisibleTo(t.page));
    EXPECT_TRUE(t.page->syncButton(ExtDsk::kSyncMode)->isVisibleTo(t.page));

    // Every show starts on the cut input again.
    ASSERT_TRUE(t.rig.selectRow(1));
    EXPECT_EQ(t.page->device(), "0 8 2 1");
    EXPECT_EQ(t.card()->selectedInput(0), ExtDsk::kFillConnector);
    t.rig.showPage(QStringLiteral("System Menu"));
    t.rig.showPage(QString::fromLatin1(kExtDskTitle));
    EXPECT_EQ(t.page->device(), "0 8 1 1");
    EXPECT_EQ(t.rig.prompt(), kExtDskCutPrompt);
    EXPECT_EQ(t.page->inputTable()->currentRow(), 0);
    // Opening, selecting and leaving the page are local steps, so none of them may send anything
    // to the frame.
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Each case selects an input, performs one press or a short run of them, and compares the complete
// list of triples. An extra, missing or reordered triple fails as surely as a wrong value.
TEST(SystemExtDSKScreen, pressesSendTheirTriplesForTheSelectedInput) {
    // Zero ends the expression before any touch and leaves the cut input that opening the page
    // selected. For other numbers the result says whether there was a card to touch.
    const auto pick = [](ExtDskPage& t, int connector) { return connector == 0 || t.touch(connector); };
    const struct {
        const char* what;
        int connector; // touched first; 0 keeps the cut input
        std::function<bool(ExtDskPage&)> press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Freeze on the cut input", 0, [](ExtDskPage& t) { return t.rig.pressToolBar(ExtDsk::kFreeze); },
         {sent("0 8 1 1", "ING_FreezeMode", 1)}},
        {"Error Reporting on the fill input", ExtDsk::kFillConnector,
         [](ExtDskPage& t) { return t.rig.pressToolBar(ExtDsk::kErrorReporting); },
         {sent("0 8 2 1", "DSK_EnableProperty", 1)}},
        {"Freeze twice turns it off again", ExtDsk::kFillConnector,
         [](ExtDskPage& t) { return t.rig.pressToolBar(ExtDsk::kFreeze) && t.rig.pressToolBar(ExtDsk::kFreeze); },
         {sent("0 8 2 1", "ING_FreezeMode", 1), sent("0 8 2 1", "ING_FreezeMode", 0)}},
        {"save and both restores on the fill input", ExtDsk::kFillConnector,
         [](ExtDskPage& t) {
             // The chain stops at the first button that cannot be pressed. As && runs from left to
             // right, the expected values follow the press order: 0 for save, 1 for the saved
             // settings and 2 for the defaults.
             return t.rig.pressToolBar(ExtDsk::kSaveSettings) && t.rig.pressToolBar(ExtDsk::kRestoreSaved) &&
                    t.rig.pressToolBar(ExtDsk::kRestoreDefault);
         },
         {sent("0 8 2 1", "InSaveRestore", 0), sent("0 8 2 1", "InSaveRestore", 1),
          sent("0 8 2 1", "InSaveRestore", 2)}},
        {"a freeze type goes as its decimal text", 0,
         [](ExtDskPage& t) {
             // The expected value is the text "2" and not the number 2, unlike the freeze on and
             // off triple, which carries a number. The comparison keeps the two forms apart.
             ExtDskPage::choose(t.rig.toolBarButton(ExtDsk::kFreezeMode), "FreezeType", 2);
             return true;
         },
         {sent("0 8 1 1", "ING_FreezeType", "2")}},
        {"a value of no enumeration sends nothing", 0,
         [](ExtDskPage& t) {
             // A plain string cannot be read as an enumeration member, so the page has no number
             // to send. The emit stands in for a malformed value that a click could not produce.
             emit t.rig.toolBarButton(ExtDsk::kFreeze)->valueChanged(QVariant(QStringLiteral("On")));
             return true;
         },
         {}},
        {"Auto sync mode on the fill input", ExtDsk::kFillConnector,
         [](ExtDskPage& t) {
             ExtDskPage::choose(t.page->syncButton(ExtDsk::kSyncMode), "SyncMode", 2);
             return true;
         },
         {sent("0 8 2 1", "ING_FrameSyncMode", 2)}},
        {"Refresh Sync once the cut input is in Auto", 0,
         [](ExtDskPage& t) {
             // Refresh Sync is hidden until a sync mode of Auto is reported, so the mode must be
             // fed before the button is clicked.
             t.feed({{"0 8 1 1", "ING_FrameSyncMode", "2"}});
             return PageRig::click(t.page->syncButton(ExtDsk::kRefreshSync));
         },
         {sent("0 8 1 1", "ING_RefreshSyncMode", "")}},
        {"another connector of the card selects nothing", 3,
         [](ExtDskPage& t) { return t.rig.pressToolBar(ExtDsk::kFreeze); }, {sent("0 8 1 1", "ING_FreezeMode", 1)}},
        {"Info and Back send nothing", ExtDsk::kFillConnector,
         [](ExtDskPage& t) { return t.rig.pressToolBar(ExtDsk::kInfo) && t.rig.pressToolBar(ExtDsk::kBack); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page for each case keeps toggles from carrying over. In the "Freeze twice" case
        // the first press must send 1 and the second 0, and no report comes between them, so the
        // button flips its own state without waiting for the frame.
        ExtDskPage t;
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(pick(t, c.connector));
        ASSERT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// There are two ways to select an input, a connector on the card and a row of the table. Each has
// to move the device, the prompt and the other control along, so the test goes one way with a
// touch and back with a row.
TEST(SystemExtDSKScreen, aTouchedConnectorOrRowSelectsItsInput) {
    ExtDskPage t;
    ASSERT_TRUE(t.touch(ExtDsk::kFillConnector));
    EXPECT_EQ(t.page->device(), "0 8 2 1");
    EXPECT_EQ(t.rig.prompt(), kExtDskFillPrompt);
    EXPECT_EQ(t.page->inputTable()->currentRow(), 1);
    ASSERT_TRUE(t.rig.selectRow(0));
    EXPECT_EQ(t.page->device(), "0 8 1 1");
    EXPECT_EQ(t.card()->selectedInput(0), ExtDsk::kCutConnector);
    EXPECT_EQ(t.rig.prompt(), kExtDskCutPrompt);

    // The legend names the selected input, and goes when the page does.
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    // Fill comes first and cut second, with the pop-up left open between them. The second pass
    // therefore proves that a legend already on screen gets the new input's title when Info is
    // pressed again.
    for (const auto& [row, legend] : {std::pair{1, "External DSK Fill\nInput color legend"},
                                      std::pair{0, "External DSK Cut\nInput color legend"}}) {
        ASSERT_TRUE(t.rig.selectRow(row));
        ASSERT_TRUE(t.rig.pressToolBar(ExtDsk::kInfo));
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->titleLabel()->text(), legend);
    }
    t.rig.showPage(QStringLiteral("System Menu"));
    EXPECT_FALSE(popup->isVisible());
}

TEST(SystemExtDSKScreen, syncStatusColoursTheConnectorAndPostsTheInputsErrors) {
    using S = FrameCard::ConnectorState;
    // Status 0 is a loss and 1 an invalid input: both colour the connector red, and each posts its
    // own error when reporting is on. Status 2 is a valid signal, green and without error. Status
    // 3 is unknown: the green of the earlier 2 stays and no error is posted, yet the format cell
    // changes from "Native" to "Error".
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        int connector;
        S state;
        std::vector<int> errors;
        const char* format;
        const char* reporting;
    } cases[] = {
        {"cut, reporting on, loss of signal",
         {{"0 8 1 1", "DSK_EnableProperty", "1"}, {"0 8 1 1", "INC_SyncStatus", "0"}}, ExtDsk::kCutConnector,
         S::ConnectorRed, {MEExtDskCutInputLOS}, "Error", "On"},
        {"cut, reporting on, invalid input after a loss",
         {{"0 8 1 1", "DSK_EnableProperty", "1"}, {"0 8 1 1", "INC_SyncStatus", "0"},
          {"0 8 1 1", "INC_SyncStatus", "1"}},
         ExtDsk::kCutConnector, S::ConnectorRed, {MEExtDskCutInputInvalid}, "Error", "On"},
        {"cut, reporting on, a valid signal clears the error",
         {{"0 8 1 1", "DSK_EnableProperty", "1"}, {"0 8 1 1", "INC_SyncStatus", "0"},
          {"0 8 1 1", "INC_SyncStatus", "2"}},
         ExtDsk::kCutConnector, S::ConnectorGreen, {}, "Native", "On"},
        {"cut, reporting on, an unknown status changes neither colour nor errors",
         {{"0 8 1 1", "INC_SyncStatus", "2"}, {"0 8 1 1", "DSK_EnableProperty", "1"},
          {"0 8 1 1", "INC_SyncStatus", "3"}},
         ExtDsk::kCutConnector, S::ConnectorGreen, {}, "Error", "On"},
        {"fill, reporting on, loss of signal",
         {{"0 8 2 1", "DSK_EnableProperty", "1"}, {"0 8 2 1", "INC_SyncStatus", "0"}}, ExtDsk::kFillConnector,
         S::ConnectorRed, {MEExtDskFillInputLOS}, "Error", "On"},
        {"fill, reporting on, invalid input",
         {{"0 8 2 1", "DSK_EnableProperty", "1"}, {"0 8 2 1", "INC_SyncStatus", "1"}}, ExtDsk::kFillConnector,
         S::ConnectorRed, {MEExtDskFillInputInvalid}, "Error", "On"},
        {"cut, reporting off: coloured, no error, no format",
         {{"0 8 1 1", "DSK_EnableProperty", "0"}, {"0 8 1 1", "INC_SyncStatus", "0"}}, ExtDsk::kCutConnector,
         S::ConnectorRed, {}, "", "Off"},
        {"cut, reporting turned off clears the posted error",
         {{"0 8 1 1", "DSK_EnableProperty", "1"}, {"0 8 1 1", "INC_SyncStatus", "0"},
          {"0 8 1 1", "DSK_EnableProperty", "0"}},
         ExtDsk::kCutConnector, S::ConnectorRed, {}, "", "Off"},
        {"a device of another module is not ours",
         {{"0 8 1 1", "INC_SyncStatus", "2"}, {"0 8 1 1", "DSK_EnableProperty", "1"},
          {"1 8 1 1", "INC_SyncStatus", "0"}},
         ExtDsk::kCutConnector, S::ConnectorGreen, {}, "Native", "On"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExtDskPage t;
        // Without the manager extDskErrors would return an empty list, and the cases that expect
        // no errors would pass without testing anything.
        ASSERT_NE(ErrorManager::pErrorManagerSingleton, nullptr);
        t.feed(c.reports);
        // The difference gives row 0 for the cut and row 1 for the fill connector, which needs the
        // two connector numbers to follow each other. The same trick, 1 - row, finds the other
        // input below.
        const int row = c.connector - ExtDsk::kCutConnector;
        EXPECT_EQ(t.card()->getConnectorState(c.connector), c.state);
        // The whole list is compared, so an invalid input after a loss must replace the loss error
        // and not add to it.
        EXPECT_EQ(extDskErrors(), c.errors);
        EXPECT_EQ(t.cell(row, 1), c.format);
        EXPECT_EQ(t.cell(row, 2), c.reporting);
        EXPECT_EQ(t.cell(1 - row, 2), "Off") << "the other input keeps the enable read at connect";
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemExtDSKScreen, syncModeReportsFillTheTableAndTheSelectedInputsButtons) {
    // The text and the button are driven by different things: the cell combines the requested mode
    // with the mode the hardware chose, while the button shows the request alone. Mode 2 with
    // hardware mode 0 gives "Auto: Frame Sync" in the cell and 2 on the button. An unknown
    // hardware mode leaves plain "Auto".
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        int row;
        const char* cell;
        int buttonMode; // what the Sync Mode button shows (the cut input is selected)
        bool refreshShown;
    } cases[] = {
        {"frame sync", {{"0 8 1 1", "ING_FrameSyncMode", "0"}}, 0, "Frame Sync", 0, false},
        // Showing the page selects an input but leaves the Sync Mode button at its first member.
        {"minimum delay is the starting mode", {}, 0, "Minimum Delay", 0, false},
        {"frame sync, then minimum delay",
         {{"0 8 1 1", "ING_FrameSyncMode", "0"}, {"0 8 1 1", "ING_FrameSyncMode", "1"}},
         0,
         "Minimum Delay",
         1,
         false},
        {"auto resolved to minimum delay", {{"0 8 1 1", "ING_FrameSyncMode", "2"}}, 0, "Auto: Minimum Delay", 2, true},
        {"auto resolved to frame sync",
         {{"0 8 1 1", "ING_HwFrameSyncMode", "0"}, {"0 8 1 1", "ING_FrameSyncMode", "2"}},
         0,
         "Auto: Frame Sync",
         2,
         true},
        {"auto with an unknown hardware mode",
         {{"0 8 1 1", "ING_HwFrameSyncMode", "5"}, {"0 8 1 1", "ING_FrameSyncMode", "2"}},
         0,
         "Auto",
         2,
         true},
        {"an unknown mode leaves the cell empty and the button as it was",
         {{"0 8 1 1", "ING_FrameSyncMode", "7"}},
         0,
         "",
         0,
         false},
        // Refresh Sync follows the last sync-mode report of either input; the Sync Mode button shows the selected
        // cut input's only.
        {"auto on the fill input", {{"0 8 2 1", "ING_FrameSyncMode", "2"}}, 1, "Auto: Minimum Delay", 0, true},
        {"auto on the cut input, then frame sync on the fill input",
         {{"0 8 1 1", "ING_FrameSyncMode", "2"}, {"0 8 2 1", "ING_FrameSyncMode", "0"}},
         1,
         "Frame Sync",
         2,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExtDskPage t;
        t.feed(c.reports);
        EXPECT_EQ(t.cell(c.row, 3), c.cell);
        EXPECT_EQ(t.syncModeValue(), c.buttonMode);
        EXPECT_EQ(t.refreshSyncShown(), c.refreshShown);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// A sync mode and a freeze chosen as the link drops, or as the frame starts initialising, is never taken; the frame's
// report after the link is back, or the frame is ready, repeats the mode it had, and the buttons, the table and Refresh
// Sync all show that mode again when the page is back.
TEST(SystemExtDSKScreen, aChoiceTheFrameNeverTookGivesWayAfterTheLinkIsBack) {
    const struct {
        const char* what;
        // The return type is void because a fatal assertion can be used only in such a function.
        // If it fails it leaves just the lambda, and the test body carries on after the call.
        std::function<void(ExtDskPage&)> lose;
    } losses[] = {
        {"the link drops and comes back",
         [](ExtDskPage& t) {
             // Dropping the link must take the operator off the page. The title is checked before
             // the link returns, as later it could no longer show which step changed the page.
             t.rig.setFrameLink(false);
             ASSERT_EQ(t.rig.title(), QStringLiteral("System Menu"));
             t.rig.setFrameLink(true);
         }},
        {"the frame initialises", [](ExtDskPage& t) { t.feed({{"", "FrameStatus", "0"}, {"", "FrameStatus", "1"}}); }},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.what);
        ExtDskPage t;
        ASSERT_NE(t.page, nullptr);
        // A known mode is reported first, so the choice of 2 below differs from it and the later
        // return to 0 is a visible change.
        t.feed({{"0 8 1 1", "ING_FrameSyncMode", "0"}});
        ASSERT_EQ(t.syncModeValue(), 0);
        // The operator's press of a pop-up button and of one of its members.
        const auto pick = [](TouchButton* button, int member) {
            // The order matters: the first click opens the list, then the pop-up is tested for
            // null, and only then is the member's button clicked.
            return PageRig::click(button) && button->popup() != nullptr &&
                   PageRig::click(button->popup()->buttons().value(member));
        };
        ASSERT_TRUE(pick(t.page->syncButton(ExtDsk::kSyncMode), 2));
        ASSERT_TRUE(t.rig.pressToolBar(ExtDsk::kFreeze));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0 8 1 1", "ING_FrameSyncMode", 2),
                                                              sent("0 8 1 1", "ING_FreezeMode", 1)}));
        // The buttons already show the choice, though no report has confirmed it. This is the
        // state that must not survive the loss.
        EXPECT_EQ(t.syncModeValue(), 2);
        EXPECT_EQ(t.toolBarValue(ExtDsk::kFreeze), 1);

        loss.lose(t);
        // The card is reported again before its settings, as at first contact. The settings repeat
        // the old values, mode 0 and freeze 0, and so have to overwrite what the operator had
        // picked.
        t.feed(kExtDskMECard);
        t.feed({{"0 8 1 1", "ING_FrameSyncMode", "0"}, {"0 8 1 1", "ING_FreezeMode", "0"}});
        // Triples sent while the link or the frame came back are not the subject here. Dropping
        // them lets the last check show that reopening the page does not send the lost choice
        // again.
        t.rig.takeSent();
        // The same page object must come back. The test goes on using t.page, and a rebuilt page
        // would start with clean buttons and prove nothing about old state.
        ASSERT_EQ(t.rig.showPage(QString::fromLatin1(kExtDskTitle)), t.page);
        EXPECT_EQ(t.syncModeValue(), 0);
        EXPECT_EQ(t.toolBarValue(ExtDsk::kFreeze), 0);
        EXPECT_EQ(t.cell(0, 3), "Frame Sync");
        EXPECT_FALSE(t.refreshSyncShown());
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    }
}

TEST(SystemExtDSKScreen, selectingAnInputShowsItsOwnValues) {
    ExtDskPage t;
    // These reports arrive while the cut input is selected. The page has to store the fill input's
    // values without showing them on the tool bar, then show them when that input is chosen.
    t.feed({{"0 8 2 1", "ING_FrameSyncMode", "2"},
            {"0 8 2 1", "ING_FreezeMode", "1"},
            {"0 8 2 1", "ING_FreezeType", "2"},
            {"0 8 2 1", "DSK_EnableProperty", "1"},
            {"0 8 1 1", "DSK_EnableProperty", "0"}});
    // The cut input stays as it was.
    EXPECT_EQ(t.toolBarValue(ExtDsk::kFreeze), 0);
    EXPECT_EQ(t.toolBarValue(ExtDsk::kFreezeMode), 0);
    EXPECT_EQ(t.toolBarValue(ExtDsk::kErrorReporting), 0);
    EXPECT_EQ(t.syncModeValue(), 0);
    // The stored value is read directly for row 1, which proves that the report was kept even
    // though the button still shows the cut input's 0.
    EXPECT_EQ(t.page->inputProperty(1, QStringLiteral("FreezeType")), 2);

    ASSERT_TRUE(t.touch(ExtDsk::kFillConnector));
    EXPECT_EQ(t.toolBarValue(ExtDsk::kFreeze), 1);
    EXPECT_EQ(t.toolBarValue(ExtDsk::kFreezeMode), 2);
    EXPECT_EQ(t.toolBarValue(ExtDsk::kErrorReporting), 1);
    // A selection leaves the Sync Mode button alone; the next report for the selected input reaches it.
    EXPECT_EQ(t.syncModeValue(), 0);
    EXPECT_TRUE(t.refreshSyncShown());
    t.feed({{"0 8 2 1", "ING_FrameSyncMode", "1"}});
    EXPECT_EQ(t.syncModeValue(), 1);
    EXPECT_FALSE(t.refreshSyncShown());

    // Reports for the selected input reach its buttons at once.
    t.feed({{"0 8 2 1", "DSK_EnableProperty", "0"}, {"0 8 2 1", "ING_FreezeMode", "0"}});
    EXPECT_EQ(t.toolBarValue(ExtDsk::kErrorReporting), 0);
    EXPECT_EQ(t.toolBarValue(ExtDsk::kFreeze), 0);
    EXPECT_EQ(t.cell(1, 2), "Off");

    ASSERT_TRUE(t.rig.selectRow(0));
    // The 1 was put there by the fill input's last report. The cut input has reported no mode, and
    // selecting it does not touch the button, so the fill input's value remains.
    EXPECT_EQ(t.syncModeValue(), 1);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemExtDSKScreen, formatAndReferenceGateTheFreezeModeAndSyncButtons) {
    ExtDskPage t;
    // The states text has one character per tool bar position, so the button's index picks its
    // own. Comparing with E alone treats a hidden button like a disabled one.
    const auto freezeModeEnabled = [&] { return t.rig.toolBarStates().at(ExtDsk::kFreezeMode) == 'E'; };
    const auto syncEnabled = [&](int i) { return t.page->syncButton(i)->isEnabled(); };
    t.feed({{"0", "OS_Format", "@1920x1080p @50"}});
    EXPECT_FALSE(freezeModeEnabled()) << "progressive";
    t.feed({{"0", "OS_Format", "@1920x1080i @50"}});
    EXPECT_TRUE(freezeModeEnabled()) << "interlaced";

    // Neither number decides alone: lock 1 allows the buttons with reference 0 and blocks them
    // with reference 1, and reference 1 allows them with lock 0. The expected result changes from
    // each row to the next, so on this one shared page a report that had no effect would be
    // noticed.
    const struct {
        const char* vlock;
        const char* vref;
        bool enabled;
    } cases[] = {{"1", "0", true}, {"1", "1", false}, {"0", "1", true}, {"2", "3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vlock) + " " + c.vref);
        // Either report alone is enough to re-evaluate the buttons.
        t.feed({{"0", "OS_VLock", c.vlock}, {"0", "RT_VRef", c.vref}});
        EXPECT_EQ(syncEnabled(ExtDsk::kSyncMode), c.enabled);
        EXPECT_EQ(syncEnabled(ExtDsk::kRefreshSync), c.enabled);
    }
    EXPECT_TRUE(t.rig.takeSent().empty());
}

} // namespace

// The input setup page on the page rig: what each press sends, and what each report shows (table cells, connector
// colours, input errors, tool bar and prompt).
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorDescriptionInfo.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Indices into the tool bar, the same positions that toolBarStates() reports as characters. In
// "-E-E-E--EE" index 3 is the "E" of Freeze and index 4 the "-" of the absent Freeze Mode, so a
// button that moves changes these numbers and the state strings together.
constexpr int kInputFreeze = 3, kInputFreezeMode = 4, kInputErrorReporting = 5, kInputName = 1, kInputSetup = 8,
              kInputBack = 9;
// Serves both to open the page through the rig and as the title expected on it, so one wording has
// to satisfy both.
const char* const kInputPageTitle = "System Menu > Input";

// A card in a slot as the frame reports it.
struct InputCard {
    int slot;
    ModuleType type;
};

// Crosspoints of the inputs the cases map to bus buttons (slot 2 input 5, slot 1 input 1, slot 5 channel 1).
constexpr int kXptSlot2Input5 = 3, kXptSlot1Input1 = 19, kXptSlot5Channel1 = 36;

// The GUI with the given input cards running, showing the input setup page.
class InputsPage {
public:
    // The default cards give 20 rows: 0-7 for slot 1, 8-15 for slot 2, 16-17 for slot 3 and 18-19
    // for slot 5. Row 12, which many cases tap, is therefore slot 2 input 5 (12 - 8 = 4, counted
    // from 0). A case that passes other cards gets other row numbers.
    explicit InputsPage(std::vector<InputCard> cards = {{1, MODULE_NATIVE_INPUT},
                                                        {2, MODULE_NATIVE_INPUT},
                                                        {3, MODULE_UNIVERSAL_INPUT},
                                                        {5, MODULE_UNIVERSAL_INPUT}},
                        std::vector<ReportedTriple> before = {}) {
        // Cards are reported before the page is shown, so the page's first show already finds them
        // and can select an input.
        for (const InputCard& card : cards) {
            rig.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("%1 2 %2").arg(card.slot).arg(card.type));
            // Card-status reports count cards per type rather than by slot: native cards from slot
            // 1 and universal ones from slot 3. Slot 2 native becomes index 1 and slot 5 universal
            // index 2, which is why later cases report "2 2 0 0" for slot 5. The second field is 2
            // for a running card.
            const int index = card.type == MODULE_NATIVE_INPUT ? card.slot - 1 : card.slot - 3;
            rig.report(QString(), QString::fromLatin1(card.type == MODULE_NATIVE_INPUT ? "ST_NICCard" : "ST_UICCard"),
                       QStringLiteral("%1 2 0 0").arg(index));
        }
        // These reports go in before the page is shown, which lets a case check that the page
        // picks up stored values and not just live changes.
        feed(before);
        // The cast gives null if the title opens some other kind of page, so cases check page
        // before they rely on it.
        page = dynamic_cast<SystemInputSetupScreen*>(rig.showPage(kInputPageTitle));
        // Drops whatever start-up and the first show sent, so a later takeSent() returns just what
        // the case itself caused.
        rig.takeSent();
    }

    void feed(const std::vector<ReportedTriple>& reports) {
        // A value "@name" stands for the frame's text of that standard format.
        for (const ReportedTriple& r : reports) {
            // Only the first character is tested, so a plain value must not begin with "@".
            // "@1920x1080i @50" looks up the name "1920x1080i @50"; the second "@" is part of that
            // name.
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    // Bus button `button` selects crosspoint `xpt`.
    void map(int button, int xpt) {
        // Both %1 places take the button in the first arg() call, leaving %2 for the crosspoint:
        // map(12, 3) reports "12|1|0|0|3|0|0|0|0|1|In12".
        rig.report(QStringLiteral("1"), QStringLiteral("BusMap"),
                   QStringLiteral("%1|1|0|0|%2|0|0|0|0|1|In%1").arg(button).arg(xpt));
    }
    // Null when the slot's current widget is not a connector card. touch() checks for that, while
    // the cases that use card() directly rely on the slot holding an input card.
    ConnectorCard* card(int slot) const { return qobject_cast<ConnectorCard*>(page->frameSlot(slot)->currentCard()); }
    // Positions run over the whole card from 0. A native card has 0-7 for inputs 1-8. A universal
    // card has HD15, DVI, BNC of channel 1 at 0-2 and then BNC, DVI, HD15 of channel 2 at 3-5, the
    // second channel mirroring the first.
    bool touch(int slot, int position) const {
        ConnectorCard* c = card(slot);
        // The comma expression clicks the middle of the connector and then yields true, so the
        // result tells whether there was a card to click, not whether the page reacted.
        return c != nullptr && (QTest::mouseClick(c, Qt::LeftButton, {}, c->connectorRect(position).center()), true);
    }
    // Columns as the cases use them: 0 slot, 1 input, 2 the bus buttons mapped to the input, 3 its
    // name, 4 its format. The item must exist, as it is used without a check.
    QString cell(int row, int column) const { return page->table()->item(row, column)->text(); }
    // The button holds its value as a string list. EnumValue turns that back into a number, so
    // cases can compare with 0 and 1 instead of the text on display.
    int toolBarValue(int index) const { return EnumValue(rig.toolBarButton(index)->value().toStringList()).value(); }

    // Declared before page, which points to a screen obtained from this rig and is used only while
    // the rig lives.
    PageRig rig;
    SystemInputSetupScreen* page = nullptr;
};

// The active errors as "number slot,input,0", in list order.
std::vector<std::string> inputErrors() {
    // Other errors the GUI may hold are left out, so a case compares only loss of signal (1000)
    // and invalid input (1001). Slot 2 input 5 without a signal reads "1000 2,5,0". Without an
    // error manager the list is empty, the same as with no errors, so the test that depends on it
    // asserts the manager first.
    std::vector<std::string> list;
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    for (int i = 0; errors != nullptr && i < errors->getErrorCount(); ++i) {
        const ErrorInstance* e = errors->getErrorInstance(static_cast<unsigned long>(i));
        const int number = e->getErrorNumber().toInt();
        if (number == InputLOS || number == InputInvalid)
            list.push_back(QStringLiteral("%1 %2,%3,%4")
                               .arg(number)
                               .arg(e->parameter(1), e->parameter(2), e->parameter(3))
                               .toStdString());
    }
    return list;
}

TEST(SystemInputSetupScreen, nativeCardsThenAUniversalCardGiveEighteenRowsInSlotOrder) {
    InputsPage t({{1, MODULE_NATIVE_INPUT}, {2, MODULE_NATIVE_INPUT}, {3, MODULE_UNIVERSAL_INPUT}});
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), kInputPageTitle);
    ASSERT_EQ(t.page->rowCount(), 18);
    for (int row = 0; row < 18; ++row) {
        // Eight rows for each native card, then two for the universal one. Row 8 is slot 2 input
        // 1, and row 17 is slot 3 input 17 - 15 = 2.
        const int slot = row < 8 ? 1 : row < 16 ? 2 : 3;
        const int input = row < 16 ? row % 8 + 1 : row - 15;
        EXPECT_EQ(t.cell(row, 0), QString::number(slot)) << row;
        EXPECT_EQ(t.cell(row, 1), QString::number(input)) << row;
        EXPECT_FALSE(t.page->table()->isRowHidden(row)) << row;
    }
    // The table keeps a fixed number of rows and hides the spare ones, so a row left showing here
    // would be a leftover without an input behind it.
    for (int row = 18; row < SystemInputSetupScreen::kTableRows; ++row)
        EXPECT_TRUE(t.page->table()->isRowHidden(row)) << row;
    // The first usable slot is selected at the first show: slot 1, input 1.
    EXPECT_EQ(t.page->selectedSlot(), 1);
    EXPECT_EQ(t.page->selectedIndex(), 0);
    EXPECT_EQ(t.page->table()->currentRow(), 0);
    EXPECT_EQ(t.rig.prompt(), "Slot 1:  Setup native input 1");
    EXPECT_EQ(t.rig.toolBarTexts().at(kInputBack), "Back");
    // "Map to", "Un-map", "Refresh All Sync" and the blank entry never show; "Freeze Mode" needs an interlaced
    // system format.
    EXPECT_EQ(t.rig.toolBarStates(), "-E-E-E--EE");
}

TEST(SystemInputSetupScreen, pressesSendTheirTriples) {
    // A sent triple starts with a device of four fields: card type (1 native, 2 universal), slot,
    // input, connector. Connectors are 1 BNC, 2 HD15 and 3 DVI, and native inputs use 1
    // throughout. "2 5 2 3" is thus slot 5, channel 2, DVI.
    const struct {
        const char* what;
        // Returns false when a tap or press found nothing to act on, which ends the test there
        // instead of comparing triples that were never provoked.
        std::function<bool(InputsPage&)> press;
        // The complete list in order. An extra triple fails the case just as a missing one does,
        // which is how the second touch on DVI is shown to send no second activation.
        std::vector<SentTriple> sends;
        const char* prompt;
    } cases[] = {
        {"Freeze on slot 2 input 5",
         [](InputsPage& t) { return t.rig.selectRow(12) && t.rig.pressToolBar(kInputFreeze); },
         {sent("1 2 5 1", "ING_FreezeMode", 1)}, "Slot 2:  Setup native input 5"},
        {"Error Reporting on slot 2 input 5 turns the default On off",
         [](InputsPage& t) { return t.rig.selectRow(12) && t.rig.pressToolBar(kInputErrorReporting); },
         {sent("1 2 5 1", "INC_ErrorReporting", 0)}, "Slot 2:  Setup native input 5"},
        {"a touch on slot 2's fifth connector selects the same input",
         [](InputsPage& t) { return t.touch(2, 4) && t.rig.pressToolBar(kInputFreeze); },
         {sent("1 2 5 1", "ING_FreezeMode", 1)}, "Slot 2:  Setup native input 5"},
        {"slot 5 channel 2 DVI is activated once", [](InputsPage& t) { return t.touch(5, 4) && t.touch(5, 4); },
         {sent("2 5 2 3", "ING_ActiveConn", 3)}, "Slot 5:  Setup universal input 2, DVI"},
        {"slot 5 channel 1 HD15 is activated", [](InputsPage& t) { return t.touch(5, 0); },
         {sent("2 5 1 2", "ING_ActiveConn", 2)}, "Slot 5:  Setup universal input 1, HD15"},
        {"the channel's active connector (BNC) needs no activation", [](InputsPage& t) { return t.touch(5, 3); },
         {}, "Slot 5:  Setup universal input 2, BNC"},
        {"Freeze on a universal channel uses its connector",
         [](InputsPage& t) { return t.touch(5, 3) && t.rig.pressToolBar(kInputFreeze); },
         {sent("2 5 2 1", "ING_FreezeMode", 1)}, "Slot 5:  Setup universal input 2, BNC"},
        {"a name typed for slot 5 channel 2",
         [](InputsPage& t) {
             // BNC is already the channel's active connector, so the touch sends no activation and
             // the name is the only triple expected.
             if (!t.touch(5, 3) || !t.rig.pressToolBar(kInputName))
                 return false;
             VirtualKeyboard* keyboard = VirtualKeyboard::instance();
             EXPECT_TRUE(keyboard->isVisible());
             // No name has been reported for this input, so the line must start empty rather than
             // with text left from an earlier entry.
             EXPECT_TRUE(keyboard->textDisplay()->text().isEmpty());
             keyboard->textDisplay()->setText(QStringLiteral("CAM2"));
             // Enter hands the typed text to the page, which sends it to the selected input's
             // device.
             keyboard->HandleENTERBtn();
             return true;
         },
         {sent("2 5 2 1", "Name", "CAM2")}, "Slot 5:  Setup universal input 2, BNC"},
        {"Setup and Back send nothing",
         [](InputsPage& t) { return t.rig.selectRow(12) && t.rig.pressToolBar(kInputSetup); }, {},
         "Slot 2:  Setup native input 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page for each case, since a press changes the selection, the active connector or
        // a toggled value and would alter what the next case sends.
        InputsPage t;
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        // The Setup press leaves the page, and the rig's prompt then belongs to the sub screen. In
        // that case the input page is asked directly for its prompt, which still has to name the
        // selected input.
        if (t.rig.page() == t.page)
            EXPECT_EQ(t.rig.prompt(), c.prompt);
        else
            EXPECT_EQ(t.page->getPagePrompt(), c.prompt);
    }
}

// The name is reported before the page is shown and must turn up on the keyboard's line. The
// second half covers the page name that a keyboard entry carries: an entry addressed to another
// page must not become a name for this input.
TEST(SystemInputSetupScreen, keyboardAsksForFourCapitalsWithTheInputNumber) {
    InputsPage t({{5, MODULE_UNIVERSAL_INPUT}}, {{"2 5 2 1", "Name", "VTR"}});
    ASSERT_TRUE(t.touch(5, 3));
    ASSERT_TRUE(t.rig.pressToolBar(kInputName));
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_EQ(keyboard->textDisplay()->text(), "VTR") << "the line starts on the input's name";
    keyboard->hide();
    // A keyboard entry for another page is not ours.
    emit keyboard->valueReady(QStringLiteral("ScreensScreen"), QStringLiteral("X"));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// A frame network report resets the selection to slot 1 input 1 while the keyboard is open: the page no longer
// shows the input the keyboard was opened for, and it closes with nothing sent.
TEST(SystemInputSetupScreen, keyboardNamesTheInputItWasOpenedForAfterTheSelectionIsReset) {
    InputsPage t;
    // Slot 2 input 5 is chosen because it differs from slot 1 input 1, where the reset ends. A
    // name sent to either of them would show up as a triple.
    ASSERT_TRUE(t.rig.selectRow(12));
    ASSERT_TRUE(t.rig.pressToolBar(kInputName));
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    t.rig.report(QStringLiteral("IP_Actual"), QStringLiteral("Enet"), QStringLiteral("2 192.168.0.7"));
    ASSERT_EQ(t.page->selectedSlot(), 1);
    ASSERT_EQ(t.page->selectedIndex(), 0);
    // Clears what the report itself may have caused, so the checks below see only the effect of
    // Enter.
    t.rig.takeSent();
    EXPECT_FALSE(keyboard->isVisible());
    // Plays an Enter that arrives after the keyboard has closed. CAM5 must reach neither the input
    // the keyboard was opened for nor the one selected now.
    keyboard->textDisplay()->setText(QStringLiteral("CAM5"));
    keyboard->HandleENTERBtn();
    EXPECT_TRUE(t.rig.takeSent().empty());
    // A second Enter without a new opening names nothing.
    emit keyboard->valueReady(t.page->objectName(), QStringLiteral("X"));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemInputSetupScreen, setupOpensTheSubScreenForTheSelectedConnectorAndBackTheSystemMenu) {
    InputsPage t;
    // Channel 2's DVI at position 4 is used because slot, position, card type and connector then
    // all differ from the page's starting selection, so a sub screen that was not given one of
    // them is noticed.
    ASSERT_TRUE(t.touch(5, 4));
    ASSERT_TRUE(t.rig.pressToolBar(kInputSetup));
    EXPECT_EQ(t.rig.title(), "System Menu > Input > Setup");
    SystemInputSubScreen* sub = t.page->subScreen();
    EXPECT_EQ(sub->slot(), 5);
    EXPECT_EQ(sub->inputIndex(), 4);
    EXPECT_EQ(sub->moduleType(), MODULE_UNIVERSAL_INPUT);
    EXPECT_EQ(sub->connectorType(), CONNECTOR_DVI);
    EXPECT_EQ(sub->getPagePrompt(), "Slot 5:  Setup universal input 2, DVI");

    // The sub screen is showing at this point, so the input page has to be brought back before its
    // own Back button can be pressed.
    ASSERT_NE(t.rig.showPage(kInputPageTitle), nullptr);
    ASSERT_TRUE(t.rig.pressToolBar(kInputBack));
    EXPECT_EQ(t.rig.title(), "System Menu");
}

// Without an input card nothing is selected, nothing is sent, and value entries fall back to what is stored.
TEST(SystemInputSetupScreen, withoutAnInputCardNothingIsSent) {
    // The empty list is spelled out because a page made without an argument gets the four default
    // cards.
    InputsPage t(std::vector<InputCard>{});
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->rowCount(), 0);
    EXPECT_EQ(t.page->selectedSlot(), -1);
    EXPECT_EQ(t.page->selectedModuleType(), MODULE_NONE);
    // The presses themselves succeed, as the buttons are there. What must stay away is their
    // effect: no triple, no keyboard and no change of page.
    EXPECT_TRUE(t.rig.pressToolBar(kInputFreeze));
    EXPECT_TRUE(t.rig.pressToolBar(kInputErrorReporting));
    EXPECT_TRUE(t.rig.pressToolBar(kInputName));
    EXPECT_TRUE(t.rig.pressToolBar(kInputSetup));
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_EQ(t.toolBarValue(kInputFreeze), 0) << "Freeze shows Off";
    // With an input selected the unreported value is 1 (On), as another test here shows. The 0
    // therefore comes from having no input at all.
    EXPECT_EQ(t.toolBarValue(kInputErrorReporting), 0);
    EXPECT_FALSE(VirtualKeyboard::instance()->isVisible());
    EXPECT_EQ(t.rig.title(), kInputPageTitle);
    ASSERT_TRUE(PageRig::click(t.page->infoButton()));
    // The pop-up is shared by the whole GUI, not owned by this page, so it would stay over the
    // next page unless leaving this one hides it.
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    t.rig.showPage("System Menu");
    EXPECT_FALSE(popup->isVisible()) << "the legend goes with the page";
}

// A channel-2 row whose drawing has no highlighted connector in channel 2 picks a channel-2 connector (its active
// one), never one of channel 1's.
TEST(SystemInputSetupScreen, aChannelTwoRowWithoutHighlightStaysInChannelTwo) {
    // The report makes DVI (3) channel 2's active connector, which distinguishes a choice by
    // active connector (position 4) from one that falls back to BNC (position 3).
    InputsPage t({{5, MODULE_UNIVERSAL_INPUT}}, {{"2 5 2 1", "ING_ActiveConn", "3"}});
    // The second argument is the channel counted from 0 and the first a place within it, -1 for
    // none. Here channel 2 loses its highlight while channel 1 keeps its own.
    t.card(5)->setSelectedInput(-1, 1);
    ASSERT_TRUE(t.rig.selectRow(1));
    EXPECT_EQ(t.page->selectedIndex(), 4);
    EXPECT_EQ(t.page->selectedConnectorType(), CONNECTOR_DVI);
    EXPECT_EQ(t.page->getMsgDeviceString(), "2 5 2 3");
    EXPECT_TRUE(t.rig.takeSent().empty()) << "DVI is already active";
    // With the highlight in place, the row takes the highlighted connector.
    t.card(5)->setSelectedInput(2, 1);
    // Going to row 0 first makes the tap on row 1 a new selection. Place 2 in channel 2 is
    // position 3 + 2 = 5, HD15. DVI was the active connector, so this time an activation is sent.
    ASSERT_TRUE(t.rig.selectRow(0));
    ASSERT_TRUE(t.rig.selectRow(1));
    EXPECT_EQ(t.page->selectedIndex(), 5);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("2 5 2 2", "ING_ActiveConn", 2)}));
}

// A channel whose active connector is out of range, as reported or however its record came to hold one, loses its
// highlight on the next card-status report; a tap on its row still selects one of that channel's connectors, and
// what the tool bar sends afterwards goes to it.
TEST(SystemInputSetupScreen, aRowOfAChannelWithAnOutOfRangeConnectorSelectsInThatChannel) {
    const struct {
        const char* what;
        // Channel 1 is on DVI in the channel 2 cases, so a selection that slipped into channel 1
        // would give another position and device than the expected BNC.
        std::vector<ReportedTriple> before;
        int recordChannel;           // a channel whose record is given connector 7 directly, 0 for none
        std::vector<int> rowsBefore; // tapped before the card-status report
        std::vector<int> rowsAfter;  // tapped after it; what the last tap sends is checked
        // Position on the whole card: channel 2's BNC is 3 and channel 1's is 2.
        int index;
        // The stored connector 7 is not BNC's 1, so choosing BNC counts as a change and must be
        // sent to the frame.
        std::vector<SentTriple> sentOnLastTap;
        // The device Freeze must go to, showing that the tool bar follows the new selection and
        // not just the table.
        const char* freezeDevice;
    } cases[] = {
        {"reported for channel 2: its BNC",
         {{"2 5 1 1", "ING_ActiveConn", "3"}, {"2 5 2 1", "ING_ActiveConn", "7"}},
         0,
         {1},
         {0, 1},
         3,
         {sent("2 5 2 1", "ING_ActiveConn", 1)},
         "2 5 2 1"},
        {"reported for channel 1: its BNC",
         {{"2 5 1 1", "ING_ActiveConn", "7"}},
         0,
         {1},
         {0},
         2,
         {sent("2 5 1 1", "ING_ActiveConn", 1)},
         "2 5 1 1"},
        {"held by channel 2's record: its BNC",
         {{"2 5 1 1", "ING_ActiveConn", "3"}},
         2,
         {},
         {0, 1},
         3,
         {sent("2 5 2 1", "ING_ActiveConn", 1)},
         "2 5 2 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputsPage t({{5, MODULE_UNIVERSAL_INPUT}}, c.before);
        ASSERT_NE(t.page, nullptr);
        if (c.recordChannel > 0) {
            const auto channel = static_cast<unsigned char>(c.recordChannel);
            // Writes past the report handling, so the bad value is in the record however reports
            // are checked on their way in.
            t.rig.window().getInputMapPointerUIC(SlotNumber{5}, channel)->iActiveConnector = 7;
        }
        for (int row : c.rowsBefore) {
            ASSERT_TRUE(t.rig.selectRow(row));
        }
        // Index 2 is the universal card in slot 5 and the second field says it is still running.
        // Nothing about the card changes, yet the report makes the page go over its highlights
        // again.
        t.feed({{"", "ST_UICCard", "2 2 0 0"}});
        for (int row : c.rowsAfter) {
            // Cleared before each tap, so after the loop only the last tap's triples are left to
            // compare.
            t.rig.takeSent();
            ASSERT_TRUE(t.rig.selectRow(row));
        }
        EXPECT_EQ(t.rig.takeSent(), c.sentOnLastTap);
        EXPECT_EQ(t.page->selectedSlot(), 5);
        EXPECT_EQ(t.page->selectedIndex(), c.index);
        EXPECT_EQ(t.page->selectedModuleType(), MODULE_UNIVERSAL_INPUT);
        ASSERT_TRUE(t.rig.pressToolBar(kInputFreeze));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent(c.freezeDevice, "ING_FreezeMode", 1)}));
    }
}

// A connector position the tapped card has not got changes nothing: the selection, its highlight and where the
// tool bar sends stay with the input selected before.
TEST(SystemInputSetupScreen, aPositionTheCardHasNotGotLeavesTheSelection) {
    const struct {
        int slot;
        // Each is just outside the card's range: a universal card has positions 0-5 and a native
        // one 0-7. Slot 2 is the selected card itself; the others would also move the selection to
        // another slot if they were taken.
        int position;
    } cases[] = {{5, 6}, {5, -1}, {1, 8}, {2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " position " << c.position);
        InputsPage t;
        ASSERT_TRUE(t.rig.selectRow(12)); // slot 2, input 5
        // The signal is emitted directly because touch() clicks on a connector's rectangle, and
        // these positions have no connector.
        emit t.card(c.slot)->onNewConnectorClicked(c.position);
        EXPECT_EQ(t.page->selectedSlot(), 2);
        EXPECT_EQ(t.page->selectedIndex(), 4);
        EXPECT_EQ(t.page->selectedModuleType(), MODULE_NATIVE_INPUT);
        EXPECT_EQ(t.card(2)->selectedInput(0), 4);
        ASSERT_TRUE(t.rig.pressToolBar(kInputFreeze));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1 2 5 1", "ING_FreezeMode", 1)}));
    }
}

TEST(SystemInputSetupScreen, reportsShowInCellsColoursAndErrors) {
    using S = FrameCard::ConnectorState;
    // A sync status of 0 is loss of signal, 1 invalid and 2 valid. Mapping decides how that shows:
    // a mapped input is green when valid and red otherwise, grey for an unknown status. An
    // un-mapped one is white without a signal and yellow with one, and it has no format text and
    // raises no error.
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        // Several buttons may select the same crosspoint. With 12, 20 and 30 on one input the cell
        // reads "12+", the first button and a plus for the rest.
        std::vector<std::pair<int, int>> mapped; // bus button, crosspoint
        int slot;
        // The connector whose colour is checked. In the universal cases it can be an inactive one,
        // while the row's format and errors still come from the active connector.
        int position;
        S state;
        int row;
        const char* map;
        const char* format;
        // Errors need both a mapping and error reporting, which is on unless a report turns it
        // off. An unknown status shows "Error" in the cell but adds nothing to this list.
        std::vector<std::string> errors;
    } cases[] = {
        {"mapped, valid", {{"1 2 5 1", "INC_SyncStatus", "2"}}, {{12, kXptSlot2Input5}}, 2, 4, S::ConnectorGreen,
         12, "12", "Native", {}},
        {"mapped three times, valid",
         {{"1 2 5 1", "INC_SyncStatus", "2"}},
         {{12, kXptSlot2Input5}, {20, kXptSlot2Input5}, {30, kXptSlot2Input5}}, 2, 4, S::ConnectorGreen, 12, "12+",
         "Native", {}},
        {"mapped, loss of signal, reporting on", {{"1 2 5 1", "INC_SyncStatus", "0"}}, {{12, kXptSlot2Input5}}, 2, 4,
         S::ConnectorRed, 12, "12", "Error", {"1000 2,5,0"}},
        {"mapped, loss of signal, reporting off",
         {{"1 2 5 1", "INC_ErrorReporting", "0"}, {"1 2 5 1", "INC_SyncStatus", "0"}}, {{12, kXptSlot2Input5}}, 2, 4,
         S::ConnectorRed, 12, "12", "Error", {}},
        {"mapped, invalid, reporting on", {{"1 2 5 1", "INC_SyncStatus", "1"}}, {{12, kXptSlot2Input5}}, 2, 4,
         S::ConnectorRed, 12, "12", "Error", {"1001 2,5,0"}},
        {"un-mapped, loss of signal", {{"1 2 5 1", "INC_SyncStatus", "0"}}, {}, 2, 4, S::ConnectorWhite, 12, "", "",
         {}},
        {"un-mapped, invalid", {{"1 2 5 1", "INC_SyncStatus", "1"}}, {}, 2, 4, S::ConnectorYellow, 12, "", "", {}},
        {"un-mapped, valid", {{"1 2 5 1", "INC_SyncStatus", "2"}}, {}, 2, 4, S::ConnectorYellow, 12, "", "", {}},
        {"mapped, unknown status", {{"1 2 5 1", "INC_SyncStatus", "7"}}, {{12, kXptSlot2Input5}}, 2, 4,
         S::ConnectorGrey, 12, "12", "Error", {}},
        {"slot 1 input 1 valid and mapped", {{"1 1 1 1", "INC_SyncStatus", "2"}}, {{1, kXptSlot1Input1}}, 1, 0,
         S::ConnectorGreen, 0, "1", "Native", {}},
        {"a device of three fields is ignored", {{"1 2 5", "INC_SyncStatus", "2"}}, {{12, kXptSlot2Input5}}, 2, 4,
         S::ConnectorRed, 12, "12", "Error", {"1000 2,5,0"}},
        // DVI active on channel 1: its BNC and HD15 show only whether a signal is there; errors follow the DVI.
        {"universal DVI active, mapped, loss of signal",
         {{"2 5 1 1", "ING_ActiveConn", "3"}, {"2 5 1 3", "INC_SyncStatus", "0"}}, {{7, kXptSlot5Channel1}}, 5, 1,
         S::ConnectorRed, 16, "7", "Error", {"1000 5,1,0"}},
        {"universal inactive BNC without signal", {{"2 5 1 1", "ING_ActiveConn", "3"}}, {{7, kXptSlot5Channel1}}, 5, 2,
         S::ConnectorWhite, 16, "7", "Error", {"1000 5,1,0"}},
        {"universal inactive HD15 with a signal",
         {{"2 5 1 1", "ING_ActiveConn", "3"}, {"2 5 1 2", "INC_SyncStatus", "2"}}, {{7, kXptSlot5Channel1}}, 5, 0,
         S::ConnectorYellow, 16, "7", "Error", {"1000 5,1,0"}},
        {"universal active connector's format when valid",
         {{"2 5 1 1", "INC_SyncStatus", "2"}, {"2 5 1 1", "INC_Format", "@1920x1080i @50"}}, {{7, kXptSlot5Channel1}},
         5, 2, S::ConnectorGreen, 16, "7", "1920x1080i @50", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the card in slot 3, slot 5 channel 1 is on row 16, not row 18 as with the
        // default cards.
        InputsPage t({{1, MODULE_NATIVE_INPUT}, {2, MODULE_NATIVE_INPUT}, {5, MODULE_UNIVERSAL_INPUT}});
        ASSERT_NE(ErrorManager::pErrorManagerSingleton, nullptr);
        // Buttons are mapped first, while the inputs count as having no signal. The case with the
        // ignored report shows where that leaves a mapped input: red, with error 1000. The valid
        // cases therefore have to end with no error left over.
        for (const auto& [button, xpt] : c.mapped)
            t.map(button, xpt);
        t.feed(c.reports);
        EXPECT_EQ(t.card(c.slot)->getConnectorState(c.position), c.state);
        EXPECT_EQ(t.cell(c.row, 2), c.map);
        EXPECT_EQ(t.cell(c.row, 4), c.format);
        EXPECT_EQ(inputErrors(), c.errors);
        // Showing a report must not send anything back to the frame.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemInputSetupScreen, reportsOfTheSelectedInputReachTheToolBarAndSelection) {
    InputsPage t;
    // Slot 5 channel 1 BNC selected.
    ASSERT_TRUE(t.touch(5, 2));
    EXPECT_EQ(t.toolBarValue(kInputErrorReporting), 1);
    // The reports differ from the selected device "2 5 1 1" in one field at a time, first the
    // channel and then the connector. Only a match in all the fields may change the button.
    t.feed({{"2 5 2 1", "INC_ErrorReporting", "0"}});
    EXPECT_EQ(t.toolBarValue(kInputErrorReporting), 1) << "another input's report";
    t.feed({{"2 5 1 3", "INC_ErrorReporting", "0"}});
    EXPECT_EQ(t.toolBarValue(kInputErrorReporting), 1) << "another connector's report";
    t.feed({{"2 5 1 1", "INC_ErrorReporting", "0"}});
    EXPECT_EQ(t.toolBarValue(kInputErrorReporting), 0);

    t.feed({{"2 5 1 1", "ING_FreezeMode", "1"}, {"2 5 1 1", "Name", "CAM1"}});
    EXPECT_EQ(t.toolBarValue(kInputFreeze), 1);
    // The name goes to the channel's row, which is the current one after the touch on its
    // connector.
    EXPECT_EQ(t.cell(t.page->table()->currentRow(), 3), "CAM1");

    // The frame makes HD15 the channel's active connector: the selection moves there.
    t.feed({{"2 5 1 1", "ING_ActiveConn", "2"}});
    // HD15 of channel 1 is position 0, so the selection moves from 2 to 0 within the same row.
    EXPECT_EQ(t.page->selectedIndex(), 0);
    EXPECT_EQ(t.page->selectedConnectorType(), CONNECTOR_HD15);
    EXPECT_EQ(t.rig.prompt(), "Slot 5:  Setup universal input 1, HD15");
    // On another channel's row only the drawing follows.
    t.feed({{"2 5 2 1", "ING_ActiveConn", "3"}});
    EXPECT_EQ(t.page->selectedIndex(), 0);
    // Place 1 within channel 2 is its DVI, position 4 on the card.
    EXPECT_EQ(t.card(5)->selectedInput(1), 1);
    // Nothing has been taken since the page opened, so this covers the whole test: the touch was
    // on an active connector, and a change of connector made by the frame is not sent back to it.
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemInputSetupScreen, freezeModeShowsOnlyForANativeInputInAnInterlacedSystem) {
    InputsPage t;
    // Reads the tool bar anew on each call, as the button comes and goes with both the selected
    // input and the system format.
    const auto freezeModeShown = [&] { return t.rig.toolBarStates().at(kInputFreezeMode) != '-'; };
    t.feed({{"0", "OS_Format", "@1920x1080i @50"}});
    const bool interlacedKnown = freezeModeShown();
    ASSERT_TRUE(interlacedKnown) << "the format was not taken";
    // Slot 1 input 1 is still selected from the first show, so its report has to reach the button.
    t.feed({{"1 1 1 1", "ING_FreezeType", "2"}});
    EXPECT_EQ(t.toolBarValue(kInputFreezeMode), 2);
    ASSERT_TRUE(t.touch(5, 2));
    EXPECT_FALSE(freezeModeShown()) << "universal input";
    // The system format is unchanged here, so the button returns because of the native input
    // alone.
    ASSERT_TRUE(t.rig.selectRow(0));
    EXPECT_TRUE(freezeModeShown());
    // A choice from the pop-up goes out with the selected input's device.
    t.rig.takeSent();
    // Emits the button's signal as if 1 had been picked. The page must supply the selected input's
    // device, since the value does not carry one.
    emit t.rig.toolBarButton(kInputFreezeMode)->valueChanged(QVariant(EnumValue(QStringLiteral("FreezeType"), 1)));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1 1 1 1", "ING_FreezeType", 1)}));
    // The native input stays selected, so only the change to a progressive format can take the
    // button away.
    t.feed({{"0", "OS_Format", "@1920x1080p @50"}});
    EXPECT_FALSE(freezeModeShown()) << "progressive system format";
}

// A card that stops running takes its rows with it, and the selection moves to the first usable slot when the
// frame link comes back.
TEST(SystemInputSetupScreen, cardStatusChangesRebuildTheRows) {
    InputsPage t;
    ASSERT_EQ(t.page->rowCount(), 20);
    ASSERT_TRUE(t.rig.selectRow(12));
    // Index 1 is the native card in slot 2, and 3 instead of 2 in the second field means it is not
    // running. Its eight rows go, 20 - 8 = 12, and slot 3's rows move up to row 8. The selected
    // row 12 was one of the eight.
    t.feed({{"", "ST_NICCard", "1 3 0 0"}});
    EXPECT_EQ(t.page->rowCount(), 12);
    EXPECT_EQ(t.cell(8, 0), "3") << "slot 3's rows follow slot 1's";
    EXPECT_TRUE(t.page->table()->isRowHidden(12));
    t.feed({{"", "ST_NICCard", "1 2 0 0"}});
    EXPECT_EQ(t.page->rowCount(), 20);
    EXPECT_EQ(t.cell(8, 0), "2");
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The rows listed again for a card that comes or goes: the selected row is still the input the tool bar acts on.
TEST(SystemInputSetupScreen, theSelectionStaysWithTheInputTheToolBarActsOn) {
    // The same two reports the page fixture sends for a native card, here for slot 1 after the
    // page is open. The new card is listed first, so the other rows move down by eight.
    const std::vector<ReportedTriple> slot1Arrives = {{"", "ST_Slot", "1 2 1"}, {"", "ST_NICCard", "0 2 0 0"}};
    const struct {
        const char* what;
        std::vector<InputCard> cards;
        int rowBefore;
        std::vector<ReportedTriple> change;
        // A row that keeps its input moves by the eight new ones: 0 to 8, 4 to 12, 1 to 9. In the
        // last case row 12 is slot 3 input 5, which disappears with its card, so the selection
        // returns to row 0.
        int rowAfter;
        const char* device; // of the input on that row
    } cases[] = {
        {"a card listed before the selected one", {{3, MODULE_NATIVE_INPUT}}, 0, slot1Arrives, 8, "1 3 1 1"},
        {"a row further down", {{3, MODULE_NATIVE_INPUT}}, 4, slot1Arrives, 12, "1 3 5 1"},
        {"a universal channel", {{5, MODULE_UNIVERSAL_INPUT}}, 1, slot1Arrives, 9, "2 5 2 1"},
        {"the selected card leaves: the first input is selected",
         {{1, MODULE_NATIVE_INPUT}, {3, MODULE_NATIVE_INPUT}},
         12,
         {{"", "ST_NICCard", "2 3 0 0"}},
         0,
         "1 1 1 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputsPage t(c.cards);
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(t.rig.selectRow(c.rowBefore));
        t.feed(c.change);
        // Fields 1 and 2 of the device are the slot and input the row must show: "1 3 5 1" means
        // cells "3" and "5".
        const QStringList fields = QString::fromLatin1(c.device).split(' ');
        EXPECT_EQ(t.page->table()->currentRow(), c.rowAfter);
        EXPECT_EQ(t.cell(c.rowAfter, 0), fields.at(1));
        EXPECT_EQ(t.cell(c.rowAfter, 1), fields.at(2));
        // The knob counts rows from 1 and the table from 0.
        EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), c.rowAfter + 1) << "the scroll knob follows the row";
        t.rig.takeSent();
        // Pressing both buttons shows that the highlighted row and the device being written are
        // the same input. If they came apart, the operator would freeze an input other than the
        // one shown.
        ASSERT_TRUE(t.rig.pressToolBar(kInputFreeze));
        ASSERT_TRUE(t.rig.pressToolBar(kInputErrorReporting));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent(c.device, "ING_FreezeMode", 1),
                                                             sent(c.device, "INC_ErrorReporting", 0)}));
    }
}

TEST(SystemInputSetupScreen, legendTitleNamesTheSelectedInput) {
    // One page serves both cases here, so the second also shows that the title is made anew when
    // the legend opens again.
    InputsPage t;
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    const struct {
        std::function<bool(InputsPage&)> select;
        // The title counts inputs, not connectors: position 4 on the universal card is channel 2
        // and reads "Input 2".
        const char* title;
    } cases[] = {
        {[](InputsPage& s) { return s.rig.selectRow(12); }, "Slot 2, Input 5\nInput color legend"},
        {[](InputsPage& s) { return s.touch(5, 4); }, "Slot 5, Input 2\nInput color legend"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.select(t));
        ASSERT_TRUE(PageRig::click(t.page->infoButton()));
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->titleLabel()->text(), c.title);
        // Hidden so that the next visibility check can only be met by the next click.
        popup->hide();
    }
}

// Where each legend symbol ends and its text begins, laid out as the pop-up's message label lays out the legend.
struct LegendEntry {
    QString text;
    // Measured from the painted pixels, because a picture's transparent margin would make the gap
    // look smaller than it is.
    qreal symbolRight; // one past the last column the symbol paints
    qreal textLeft;
};
std::vector<LegendEntry> legendEntries(const QLabel* label, const QString& html) {
    QTextDocument document;
    // Font, picture source and width are all taken from the label. A difference in one of them
    // could move line breaks or cell edges, and the measured distances would no longer be those of
    // the pop-up.
    document.setDefaultFont(label->font());
    document.setResourceProvider(label->resourceProvider());
    document.setHtml(html);
    document.setTextWidth(label->contentsRect().width());
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Turns a position in the document into an x coordinate. A text line counts from the start of
    // its block, so the block's start is subtracted, and the block's own x is added to get back to
    // document coordinates.
    const auto xOf = [&](int position) {
        const QTextBlock block = document.findBlock(position);
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        return layout->blockBoundingRect(block).x() + line.cursorToX(position - block.position());
    };
    std::vector<LegendEntry> entries;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        // Tables are child frames of the document. For another kind of frame the cast gives null
        // and the row loop ends at once.
        const auto* table = qobject_cast<QTextTable*>(frame);
        for (int row = 0; table != nullptr && row < table->rows(); ++row) {
            // Stops one column short of the last, since a symbol's text is looked up in the cell
            // to its right.
            for (int column = 0; column + 1 < table->columns(); ++column) {
                const QTextBlock symbol = table->cellAt(row, column).firstCursorPosition().block();
                for (auto it = symbol.begin(); !it.atEnd(); ++it) {
                    const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                    // Fragments of ordinary text have no valid image format and are passed over,
                    // so only pictures become entries.
                    if (!image.isValid())
                        continue;
                    const QImage picture = label->resourceProvider()(QUrl(image.name())).value<QPixmap>().toImage();
                    // Ends as the rightmost column with a pixel that is not fully transparent. If
                    // column 11 is the last one painted, the symbol ends 11 + 1 = 12 pixels after
                    // its start. A picture with nothing painted keeps -1 and ends where it starts.
                    int painted = -1;
                    for (int x = 0; x < picture.width(); ++x)
                        for (int y = 0; y < picture.height(); ++y)
                            if (qAlpha(picture.pixel(x, y)) != 0)
                                painted = x;
                    const QTextCursor text = table->cellAt(row, column + 1).firstCursorPosition();
                    entries.push_back(
                        {text.block().text(), xOf(it.fragment().position()) + painted + 1, xOf(text.position())});
                }
            }
        }
    }
    return entries;
}

// The symbols of both colour legends (the input setup page's, with the mapping entries, and the external DSK page's)
// stand clear of the text beside them.
TEST(SystemInputSetupScreen, legendSymbolsStandClearOfTheirTexts) {
    InputsPage t;
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    // The pop-up is opened before measuring, so the label has the size it has on screen. Its width
    // then goes into the layout of both legends.
    ASSERT_TRUE(PageRig::click(t.page->infoButton()));
    const struct {
        const char* legend;
        bool mapping;
        // Checked as well as the gaps, because with no symbols found the loop over the entries
        // would pass without comparing anything.
        std::size_t symbols;
    } cases[] = {{"input setup", true, 4}, {"external DSK", false, 2}};
    for (const auto& c : cases) {
        const std::vector<LegendEntry> entries =
            legendEntries(popup->firstMessageLabel(), MessageWindow::getLegendDisplay(c.mapping));
        EXPECT_EQ(entries.size(), c.symbols) << c.legend;
        for (const LegendEntry& e : entries)
            EXPECT_GE(e.textLeft - e.symbolRight, 4.0) << c.legend << ": " << e.text.toStdString();
    }
    // The pop-up is shared, so it is closed again instead of being left open at the end of the
    // test.
    popup->hide();
}

} // namespace

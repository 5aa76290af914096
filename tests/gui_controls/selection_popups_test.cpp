/*
 * Builds source, map, discovery and button-table pop-ups and checks their prompts, rows, device
 * strings and accept signals against exact values. Card-dependent tests first fill a fake record
 * store with cards, names and aux buses, then construct a pop-up that reads it, and later change
 * the store and report the slot to see which lists rebuild. Rows carry their shown text in the
 * display role and the value handed on at accept in the user role, so both are compared. One group
 * drives the knob and page buttons through the window signal to check that each list starts
 * afresh.
 */
#include "foundation/Property.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobEventSource.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopUpDiscovery.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/PopUpTables.h"
#include "gui/controls/PopupVirtualTableSelect.h"
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"
#include "gui/kit/TouchButton.h"

#include "support/FakeGuiData.h"
#include "support/GuiApplication.h"

#include <QTest>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Base fixture for pop-ups that need no card data. Tests that depend on cards use the derived
// fixture, which adds the fake record store.
class SelectionPopUpsTest : public ::testing::Test {
protected:
    // Qt widgets cannot be constructed without an application object, so it has to exist before a
    // test body creates its first pop-up.
    SelectionPopUpsTest() { ensureGuiApplication(); }

    // Reads column 0 from top to bottom in the given role. With Qt::UserRole it returns the hidden
    // device strings in the same row order, so two calls can be matched by index. Each row must
    // have an item in column 0, because the item is dereferenced unchecked; an empty table gives
    // an empty list.
    static QStringList entries(const CustomQTable* table, int role = Qt::DisplayRole) {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 0)->data(role).toString();
        return texts;
    }
};

// The line breaks and trailing spaces matter: most prompts are prefixes to which a button or
// window text is appended, so "assign to " followed by "PIP : 5" relies on the final space.
TEST_F(SelectionPopUpsTest, promptsAreExact) {
    EXPECT_EQ(PopUpDiscovery::sksDiscoveredTitle, "Select the ZRV-5300 to which\n you want to connect");
    EXPECT_EQ(PopUpInputSelect::sksTitle, "Select the source to map to\n");
    EXPECT_EQ(PopUpMVRSourceSelect::sksSourceTitle, "Select the source to \nassign to ");
    EXPECT_EQ(PopUpMVRSourceSelect::sksMETitle, "Select the M/E Output to \nassign to ");
    EXPECT_EQ(PopUpMVRSourceSelect::sksAuxTitle, "Select the Aux to \nassign to ");
    EXPECT_EQ(PopUpMapSelect::sksSourceTitle, "Select the source to\n map to\n");
    EXPECT_EQ(PopUpMapSelect::sksFillTitle, "Select the linear key fill\nto map to\n");
    PopUpDiscovery discovery(nullptr);
    EXPECT_EQ(discovery.title(), PopUpDiscovery::sksDiscoveredTitle);
}

// The two pop-ups punctuate the number differently, "Button :12" against "Button : 12", and the
// input pop-up starts with "Button 1" without a colon until a button is set.
TEST_F(SelectionPopUpsTest, inputAndMapPopUpsNameTheButton) {
    PopUpInputSelect input(nullptr);
    EXPECT_EQ(input.title(), "Select the source to map to\nButton 1");
    input.updateButtonDisplay(12);
    EXPECT_EQ(input.title(), "Select the source to map to\nButton :12");

    PopUpMapSelect map(nullptr);
    map.updateButtonDisplay(12);
    EXPECT_EQ(map.title(), "Select the source to\n map to\nButton : 12");
    // False picks the linear key fill prompt. The button number 12 set before must survive the
    // change of prompt.
    map.setKeypadTitle(false);
    EXPECT_EQ(map.title(), "Select the linear key fill\nto map to\nButton : 12");
    // These button numbers stand for M/E buttons in the title, so the number itself is replaced by
    // "M/E".
    for (int meButton : {61, 62, 71}) {
        map.updateButtonDisplay(meButton);
        EXPECT_EQ(map.title(), "Select the linear key fill\nto map to\nButton : M/E");
    }
}

TEST_F(SelectionPopUpsTest, multiviewerBusTableAndItsDalvexList) {
    const QStringList names = {"PROGRAM",  "PREVIEW",  "CLNFEED",  "M/E1 PGM", "M/E1 PVW", "M/E1 CLN",
                               "M/E2 PGM", "M/E2 PVW", "M/E2 CLN", "STL BUF1", "STL BUF2", "STL BUF3"};
    for (int row = 0; row < 12; ++row) {
        const auto& data = PopUpMVRSourceSelect::sMEData[row];
        EXPECT_EQ(data.name, names[row]);
        // The table holds two runs: rows 0 to 8 belong to slot 8 and rows 9 to 11 to slot 14. The
        // index restarts with the second run, so row 9 has index 0 and row 11 has index 2.
        EXPECT_EQ(data.slot, row < 9 ? 8 : 14);
        EXPECT_EQ(data.index, row < 9 ? row : row - 9);
    }
    PopUpMVRSourceSelect popUp(nullptr);
    EXPECT_EQ(popUp.getMEOutputName(0), "PROGRAM");
    EXPECT_EQ(popUp.getMEOutputName(11), "STL BUF3");
    // Index 12 is one past the last row and must give an empty name rather than read beyond the
    // table.
    EXPECT_EQ(popUp.getMEOutputName(12), "");
    // Only the slot 14 run is listed here, so table row 0 is bus row 9. Its device string carries
    // the slot and the restarted index: "1 32 14 0 0".
    popUp.setupMEOutputs();
    EXPECT_EQ(entries(popUp.meTable()), QStringList({"STL BUF1", "STL BUF2", "STL BUF3"}));
    EXPECT_EQ(entries(popUp.meTable(), Qt::UserRole), QStringList({"1 32 14 0 0", "1 32 14 1 0", "1 32 14 2 0"}));
    // 1000 is QTableWidgetItem::UserType, the first type value Qt leaves to applications.
    EXPECT_EQ(popUp.meTable()->item(0, 0)->type(), 1000);
}

// The still capture pop-up lists the other run of the bus table: the nine slot 8 outputs, with the
// index 0 to 8 as the fourth number of the device string.
TEST_F(SelectionPopUpsTest, stillCaptureListsTheNineOutputs) {
    StillStoreCaptureSourceSelectPopup popUp(nullptr);
    popUp.setupMEOutputs();
    const CustomQTable* list = popUp.meTable();
    ASSERT_EQ(list->rowCount(), 9);
    EXPECT_EQ(list->item(0, 0)->text(), "PROGRAM");
    EXPECT_EQ(list->item(8, 0)->text(), "M/E2 CLN");
    EXPECT_EQ(list->item(0, 0)->data(Qt::UserRole).toString(), "1 0 8 0 1");
    EXPECT_EQ(list->item(8, 0)->data(Qt::UserRole).toString(), "1 0 8 8 1");
}

TEST_F(SelectionPopUpsTest, multiviewerTablesAndTitles) {
    PopUpMVRSourceSelect popUp(nullptr);
    // The entries go in unsorted and with mixed case, so that the order expected below can only
    // come from a case-insensitive sort; a plain character sort would put "VTR" before "cam 2".
    // The values a, b and c show that each row's data moves with its text.
    PopUpTables::appendEntry(popUp.inputTable(), "cam 2", "a");
    PopUpTables::appendEntry(popUp.inputTable(), "Cam 1", "b");
    PopUpTables::appendEntry(popUp.inputTable(), "VTR", "c");
    popUp.setupMEOutputs();
    popUp.updateWindowDisplay(5);
    popUp.showSelectedTable(1);
    EXPECT_EQ(popUp.currentTable(), popUp.inputTable());
    EXPECT_EQ(entries(popUp.inputTable()), QStringList({"Cam 1", "cam 2", "VTR"}));
    EXPECT_EQ(entries(popUp.inputTable(), Qt::UserRole), QStringList({"b", "a", "c"}));
    EXPECT_EQ(popUp.inputTable()->currentRow(), 0);
    EXPECT_EQ(popUp.title(), "Select the source to \nassign to PIP : 5");
    popUp.showSelectedTable(3);
    EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 5");
    EXPECT_EQ(popUp.currentTable(), popUp.meTable());
    popUp.updateWindowDisplay(6);
    EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 6");
    // Lists are numbered from 1 to 3 here. Numbers on either side of that range must change
    // neither the table on display nor the title.
    for (unsigned ignored : {0u, 4u}) {
        popUp.showSelectedTable(ignored);
        EXPECT_EQ(popUp.currentTable(), popUp.meTable());
        EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 6");
    }
    popUp.setKeypadTitle(""); // an empty prompt leaves the title
    EXPECT_EQ(popUp.title(), "Select the M/E Output to \nassign to PIP : 6");

    // acceptButtonClicked is overloaded with one and with two arguments, so qOverload has to name
    // the one to watch. The row's value arrives as the second argument.
    QSignalSpy ready(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    popUp.onAcceptButtonClicked(false);
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(1).toString(), "1 32 14 0 0");
}

// The window's card, input and aux records as the source pop-ups read them: names by (slot, input), aux buses by
// (slot, output from 0) and program side.
class SourcePopUpGuiData : public FakeGuiData {
public:
    // Returns null for an input without a name, and the pop-ups then show a numbered text such as
    // "NIC  3". All named inputs share one record, so a returned pointer shows the new name after
    // the next successful lookup; a caller must take the name before asking again.
    CardInputInfo* getInputMapPointer(SlotNumber slot, unsigned char input, ModuleType) override {
        const auto found = names.find({int(slot), int(input)});
        if (found == names.end())
            return nullptr;
        record.sName = found->second;
        return &record;
    }
    // A native input is counted from 0 and gets 1 added, while a universal input is used as given.
    // Input 7 of a native card in slot 5 thus becomes "1 5 8 1", and input 2 of a universal card
    // in slot 2 becomes "2 2 2 1".
    QString translateInputToDeviceString(ModuleType type, SlotNumber slot, int input) override {
        return type == MODULE_NATIVE_INPUT ? QString("1 %1 %2 1").arg(slot).arg(input + 1)
                                           : QString("2 %1 %2 1").arg(slot).arg(input);
    }
    QString translateOutputToDeviceString(ModuleType type, SlotNumber slot, int output) override {
        return QString("%1 %2 %3 1").arg(type).arg(slot).arg(output);
    }
    // The program and preview lookups differ only in the side they pass on to busOf; the module
    // type and the last pointer are ignored, so nothing is written through that pointer.
    int getAUXIndex(ModuleType, SlotNumber slot, unsigned int out, unsigned short*) override {
        return busOf(slot, out, true);
    }
    int getAUXPVWIndex(ModuleType, SlotNumber slot, unsigned int out, unsigned short*) override {
        return busOf(slot, out, false);
    }
    QString getAuxOutputName(ModuleType, SlotNumber slot, unsigned int out, bool program) override {
        return QString("%1 Out%2 %3").arg(int(slot)).arg(out).arg(program ? "PGM" : "PVW");
    }
    // Gives -1 for an output side without a bus, which is how the pop-ups recognise an output to
    // leave out. Bus 0 is a valid answer.
    int busOf(SlotNumber slot, unsigned out, bool program) const {
        const auto found = buses.find({int(slot), int(out), program});
        return found == buses.end() ? -1 : found->second;
    }

    // Keyed by slot and by input counted from 1: {5, 2} is the second input of the card in slot 5.
    std::map<std::pair<int, int>, QString> names;
    std::map<std::tuple<int, int, bool>, int> buses;
    // Storage behind the pointer that getInputMapPointer returns; overwritten by each successful
    // lookup.
    CardInputInfoNIC record;
};

class SourcePopUpsTest : public SelectionPopUpsTest {
protected:
    // As a fixture member it exists before the test body runs and is destroyed after it, so
    // pop-ups local to a test never outlive the records they read.
    SourcePopUpGuiData data;

    // Mirrors the order of the input lists, which is by text without regard to case. Numbers are
    // compared as text too, so "NIC  10" comes before "NIC  2".
    static QStringList sortedTexts(QStringList texts) {
        texts.sort(Qt::CaseInsensitive);
        return texts;
    }
};

TEST_F(SourcePopUpsTest, inputRowsCountOnlyReadyCardsAndListSorted) {
    data.setCard(1, MODULE_NATIVE_INPUT, 1); // not ready: no rows, no numbers
    data.setCard(2, MODULE_UNIVERSAL_INPUT, 2);
    data.setCard(3, MODULE_NATIVE_INPUT, 2);
    // Numbering runs on across ready cards of one kind: slot 3 takes NIC 1 to 8 and slot 5 takes 9
    // to 16. Universal cards have their own count. A name replaces the numbered text but still
    // uses up its number, so "cam B" stands where NIC 10 would be.
    data.setCard(5, MODULE_NATIVE_INPUT, 2);
    data.names[{5, 2}] = "cam B";
    PopUpMVRSourceSelect popUp(nullptr);

    QStringList expected = {"UIC  1", "UIC  2", "cam B"};
    for (int n = 1; n <= 16; ++n) {
        if (n != 10) // input 2 of the second native card has a name
            expected << QString("NIC  %1").arg(n);
    }
    const QStringList texts = entries(popUp.inputTable());
    EXPECT_EQ(texts, sortedTexts(expected));
    EXPECT_EQ(popUp.currentTable(), popUp.inputTable());

    const QStringList strings = entries(popUp.inputTable(), Qt::UserRole);
    // Rows are found by text because sorting breaks the link between number and row. The leading 0
    // is put before the string that translateInputToDeviceString builds.
    EXPECT_EQ(strings.at(int(texts.indexOf("NIC  1"))), "0 1 3 1 1");
    EXPECT_EQ(strings.at(int(texts.indexOf("NIC  16"))), "0 1 5 8 1");
    EXPECT_EQ(strings.at(int(texts.indexOf("cam B"))), "0 1 5 2 1");
    EXPECT_EQ(strings.at(int(texts.indexOf("UIC  2"))), "0 2 2 2 1");
}

TEST_F(SourcePopUpsTest, inputRebuildsFollowTheWindowsElementCodes) {
    data.setCard(3, MODULE_NATIVE_INPUT, 2);
    PopUpMVRSourceSelect popUp(nullptr);
    ASSERT_EQ(popUp.inputTable()->rowCount(), 8);
    popUp.inputTable()->setCurrentCell(5, 0);
    // The device string identifies the entry across a rebuild, as its row may change. Here row 5
    // holds NIC 6; once NIC 1 is called "Studio" it sorts behind the others and NIC 6 moves up to
    // row 4.
    const QVariant current = popUp.inputTable()->item(5, 0)->data(Qt::UserRole);
    data.names[{3, 1}] = "Studio";
    struct InputRebuildCase {
        int slot;
        int element;
        bool rebuilt;
    };
    // Element 5 is not a code that triggers a rebuild, and slot 8 is not an input slot. Slot 4
    // holds no card but lies in the input range, and the rebuild covers all cards, so the new name
    // in slot 3 appears.
    const InputRebuildCase cases[] = {{3, 5, false}, {8, 1, false}, {4, 1, true}};
    for (const InputRebuildCase& c : cases) {
        SCOPED_TRACE(QString("slot %1 element %2").arg(c.slot).arg(c.element).toStdString());
        popUp.inputTable()->item(0, 0)->setText("stale");
        popUp.updateInputs(SlotNumber{c.slot}, 0, tag_eCardInputElement{c.element});
        EXPECT_EQ(entries(popUp.inputTable()).contains("Studio"), c.rebuilt);
    }
    const QTableWidgetItem* kept = popUp.inputTable()->item(popUp.inputTable()->currentRow(), 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->data(Qt::UserRole), current) << "a rebuild keeps the current entry, wherever it moved";

    data.cards.clear(); // the card went: an empty rebuild empties the list
    // The status handler acts on the type of card now in the slot, so an emptied slot leaves the
    // list as it was. updateInputs goes by the slot number and rebuilds from the cards that
    // remain.
    popUp.slotCardStatusChanged(SlotNumber{3});
    EXPECT_EQ(popUp.inputTable()->rowCount(), 8) << "an empty slot is no input card";
    popUp.updateInputs(SlotNumber{3});
    EXPECT_EQ(popUp.inputTable()->rowCount(), 0);
}

TEST_F(SourcePopUpsTest, auxRowsPutProgramBeforePreviewAndSkipUnusedOutputs) {
    data.setCard(11, MODULE_NAC, 2);
    data.setCard(12, MODULE_NAC, 1); // not ready
    // Outputs are counted from 0 in this map but from 1 in names and device strings, so output 2
    // appears as "Out3". The bus numbers 4 and 5 do not show in the strings: both rows have the
    // same "4 11 3 1" in the middle, and the last number tells program (1) from preview (2).
    data.buses[{11, 2, true}] = 4;
    data.buses[{11, 2, false}] = 5;
    data.buses[{12, 0, true}] = 6;
    PopUpMVRSourceSelect popUp(nullptr);
    EXPECT_EQ(entries(popUp.auxTable()), QStringList({"11 Out3 PGM", "11 Out3 PVW"}));
    EXPECT_EQ(entries(popUp.auxTable(), Qt::UserRole), QStringList({"2 4 11 3 1 1", "2 4 11 3 1 2"}));

    // Added before the slot 9 report on purpose: an unwanted rebuild would then show a third row,
    // so a count of two proves that nothing was read again.
    data.buses[{11, 7, true}] = 7;
    data.setCard(9, MODULE_DVE, 2);
    popUp.slotCardStatusChanged(SlotNumber{9}); // the DVE slots change nothing
    EXPECT_EQ(popUp.auxTable()->rowCount(), 2);
    popUp.showSelectedTable(2);
    popUp.slotCardStatusChanged(SlotNumber{11});
    EXPECT_EQ(entries(popUp.auxTable()), QStringList({"11 Out3 PGM", "11 Out3 PVW", "11 Out8 PGM"}));
    // No window has been set yet, so the title ends in a bare "1"; the "PIP : " form comes with
    // the first updateWindowDisplay.
    EXPECT_EQ(popUp.title(), "Select the Aux to \nassign to 1");
    popUp.updateWindowDisplay(4);
    EXPECT_EQ(popUp.title(), "Select the Aux to \nassign to PIP : 4");
}

TEST_F(SourcePopUpsTest, newPopUpIsSetUpForAssigning) {
    PopUpMVRSourceSelect popUp(nullptr);
    EXPECT_EQ(popUp.button(VirtualTableKeypad::ApplyButton)->text(), "Assign");
    EXPECT_TRUE(popUp.sideButton(1)->isChecked());
    // isVisibleTo tells whether the button would appear if the pop-up were shown. isVisible would
    // be false for every child here, as the pop-up is never shown.
    EXPECT_FALSE(popUp.sideButton(4)->isVisibleTo(&popUp));
    EXPECT_EQ(popUp.knobHandler()->getSensitivity().value(), 0);
    EXPECT_EQ(popUp.getDeviceForRow(3, QVariant("1 32 14 1 0")), "1 32 14 1 0");
    // An invalid value must turn into an empty device string.
    EXPECT_EQ(popUp.getDeviceForRow(3, QVariant()), "");
    popUp.updateWindowDisplay(3); // before any list was chosen: the inputs' prefix
    EXPECT_EQ(popUp.title(), "Select the source to \nassign to PIP : 3");
}

TEST_F(SourcePopUpsTest, captureSourceListsTestPatternsAndColourBackgrounds) {
    StillStoreCaptureSourceSelectPopup popUp(nullptr);
    // A title set by the owner has to outlast window updates and changes of list in this pop-up,
    // unlike in the multiviewer one, which composes its title anew each time.
    popUp.setTitle("Select the source\nto capture from\n");
    QSignalSpy accepted(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    QTest::mouseClick(popUp.sideButton(3), Qt::LeftButton);
    ASSERT_EQ(popUp.currentTable(), popUp.testPatternTable());
    EXPECT_EQ(entries(popUp.currentTable()),
              QStringList({"H Ramp", "V Ramp", "100% Color Bars", "75% Color Bars", "16 x 16 Grid", "32 x 32 Grid",
                           "Burst", "50% Gray", "Gray Steps 1", "Gray Steps 2", "White", "Black", "SMPTE Bars",
                           "Color BG 1", "Color BG 2", "Color BG 3", "Color BG 4"}));
    struct CaptureAcceptCase {
        int row;
        const char* source;
    };
    // Rows 0 to 12 are test patterns with prefix 3, rows 13 to 16 colour backgrounds with prefix
    // 4. A pattern's code is not its row (row 3 gives 7, row 12 gives 11), whereas a background
    // counts from its own start: 16 - 13 = 3.
    for (const CaptureAcceptCase& c : {CaptureAcceptCase{3, "3 7"}, {12, "3 11"}, {16, "4 3"}}) {
        popUp.currentTable()->setCurrentCell(c.row, 0);
        popUp.onAcceptButtonClicked();
        ASSERT_FALSE(accepted.isEmpty());
        // Taking the signal out leaves the spy empty, so the check in the next round proves that
        // its own accept sent something.
        EXPECT_EQ(accepted.takeLast().at(1).toString(), c.source);
    }
    popUp.updateWindowDisplay(4);
    QTest::mouseClick(popUp.sideButton(1), Qt::LeftButton);
    EXPECT_EQ(popUp.currentTable(), popUp.inputTable());
    EXPECT_EQ(popUp.title(), "Select the source\nto capture from\n");

    EXPECT_FALSE(popUp.sideButton(4)->isVisibleTo(&popUp));
    EXPECT_FALSE(popUp.sideButton(4)->isEnabled());
    // The outputs are filled in although their side button is hidden and disabled, so the list can
    // still be chosen from code.
    EXPECT_EQ(entries(popUp.meTable(), Qt::UserRole),
              QStringList({"1 0 8 0 1", "1 0 8 1 1", "1 0 8 2 1", "1 0 8 3 1", "1 0 8 4 1", "1 0 8 5 1", "1 0 8 6 1",
                           "1 0 8 7 1", "1 0 8 8 1"}));
    // Qt::Popup consists of several bits, one of them shared with every window. Comparing the
    // masked flags with the full mask requires all of them; a test for non-zero would pass for an
    // ordinary window.
    EXPECT_EQ(popUp.windowFlags() & (Qt::Popup | Qt::FramelessWindowHint), Qt::Popup | Qt::FramelessWindowHint);
}

// The touch-screen window as a shown picker's knob handler hears it, only its knob signal, while it lives.
class KnobWindow : public QObject {
    Q_OBJECT
public:
    // The registration is global and holds a plain pointer, so the destructor has to clear it
    // before the object goes. One window at a time is assumed, since a second would replace the
    // first.
    KnobWindow() { KnobEventSource::set(this); }
    ~KnobWindow() override { KnobEventSource::set(nullptr); }
signals:
    void signalKnobEvent(int iKnobNum, int iValue);
};

// Each list of a source pop-up keeps its own rows but shares the picker's page window and knob: showing a list, or
// rebuilding the shown one, starts both afresh on its rows, and the knob follows the rows the page buttons make
// current. Turns come from the window's knob signal through the picker's knob handler.
TEST_F(SourcePopUpsTest, everyListTurnsWithTheKnobAndPagesFromItsOwnFirstPage) {
    KnobWindow window;
    struct ListSteps {
        unsigned button;
        int rows;
        // A turn moves one row. Down goes to the first row of the next page of eight, or to the
        // last row when there is no further page; neither goes past the end.
        int rowsAfter[4]; // knob +1, Down, knob +1, Down
    };
    // From row 0 a turn gives 1, Down 8 and a turn 9. Sixteen rows have no third page, so the
    // second Down stops at 15.
    const ListSteps inputs{1, 16, {1, 8, 9, 15}};
    const ListSteps aux{2, 12, {1, 8, 9, 11}};
    const struct {
        const char* popUp;
        // A factory rather than a ready object, because each pop-up must be built after the
        // records have been cleared for its case.
        std::function<std::unique_ptr<PopUpMVRSourceSelect>()> make;
        std::vector<ListSteps> lists; // after the shown inputs list is rebuilt, in the order chosen
    } cases[] = {
        {"multiviewer",
         [] { return std::make_unique<PopUpMVRSourceSelect>(nullptr); },
         {inputs, aux, {3, 3, {1, 2, 2, 2}}, inputs}},
        {"still capture",
         [] { return std::make_unique<StillStoreCaptureSourceSelectPopup>(nullptr); },
         {inputs, aux, {3, 17, {1, 8, 9, 16}}, {4, 9, {1, 8, 8, 8}}, inputs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popUp);
        // The records are shared by both cases, so the second would otherwise be built with the
        // first one's cards already present.
        data.cards.clear();
        data.buses.clear();
        // Built before the cards are reported, as at start-up.
        std::unique_ptr<PopUpMVRSourceSelect> popUp = c.make();
        popUp->show();
        data.setCard(1, MODULE_NATIVE_INPUT, 2);
        data.setCard(2, MODULE_NATIVE_INPUT, 2);
        data.setCard(11, MODULE_NAC, 2);
        // Six outputs with a program and a preview side each give the 12 aux rows. Output 0 gets
        // bus 0, which must count as in use.
        for (int out = 0; out < 6; ++out) {
            data.buses[{11, out, true}] = out;
            data.buses[{11, out, false}] = 6 + out;
        }
        popUp->slotCardStatusChanged(SlotNumber{2}); // rebuilds the inputs on display
        popUp->slotCardStatusChanged(SlotNumber{11});
        for (std::size_t i = 0; i < c.lists.size(); ++i) {
            const ListSteps& list = c.lists[i];
            SCOPED_TRACE(testing::Message() << "list " << list.button << ", step " << i);
            // The first list is not selected, so that its knob range and page come from the
            // rebuild alone.
            if (i > 0) {
                TouchButton* side = popUp->sideButton(int(list.button));
                if (side->isVisibleTo(popUp.get()))
                    QTest::mouseClick(side, Qt::LeftButton);
                else
                    popUp->showSelectedTable(list.button); // not offered to the operator in this configuration
            }
            CustomQTable* shown = popUp->currentTable();
            ASSERT_EQ(shown->rowCount(), list.rows);
            // There must be a single knob property, not one per list visited. Its maximum is the
            // last row, so 16 rows allow 0 to 15.
            ASSERT_EQ(popUp->knobProperties().size(), 1);
            EXPECT_EQ(popUp->knobProperties().first()->maximum().toInt(), list.rows - 1);
            EXPECT_EQ(shown->currentRow(), 0);
            for (int step = 0; step < 4; ++step) {
                if (step % 2 == 0)
                    emit window.signalKnobEvent(0, 1);
                else
                    QTest::mouseClick(popUp->button(VirtualTableKeypad::DownButton), Qt::LeftButton);
                EXPECT_EQ(shown->currentRow(), list.rowsAfter[step]) << "after step " << step;
            }
        }
    }
}

// Updating a list that is not on display must refresh its rows without touching the visible table
// or its current row. The knob and page window are shared, so a careless rebuild would reset the
// list the operator is using.
TEST_F(SourcePopUpsTest, inputChangeUnderTheTestPatternsLeavesTheShownList) {
    data.setCard(1, MODULE_NATIVE_INPUT, 2);
    StillStoreCaptureSourceSelectPopup popUp(nullptr);
    popUp.showSelectedTable(3);
    popUp.currentTable()->setCurrentCell(7, 0);
    data.names[{1, 1}] = "Studio";
    popUp.updateInputs(SlotNumber{1});
    EXPECT_EQ(popUp.currentTable(), popUp.testPatternTable());
    EXPECT_EQ(popUp.currentTable()->currentRow(), 7);
    EXPECT_TRUE(entries(popUp.inputTable()).contains("Studio"));
    popUp.setDefaultState();
    EXPECT_EQ(popUp.currentTable(), popUp.inputTable());
    EXPECT_TRUE(popUp.sideButton(1)->isChecked());
}

} // namespace

namespace {

TEST_F(SelectionPopUpsTest, buttonTablePopUpShowsEachButtonsListAndTitle) {
    PopupVirtualTableSelect popUp(nullptr);
    // Lists are kept per side button and created by their first entry. The value can be any
    // QVariant; an invalid one is reported as -1 by getRowValue.
    popUp.addListItem(1, "Camera 2", QVariant(7));
    popUp.addListItem(1, "Aux 1", QVariant(3));
    popUp.addListItem(2, "Plain", QVariant());
    popUp.setButtonTableTitle(2, "Pick a plain row");
    popUp.showSelectedTable(1);
    EXPECT_EQ(entries(popUp.table()), QStringList({"Camera 2", "Aux 1"})) << "insertion order, not sorted";
    EXPECT_EQ(popUp.getRowValue(0), 7);
    QSignalSpy accepted(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    popUp.table()->setCurrentCell(1, 0);
    popUp.onAcceptButtonClicked();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toInt(), 1);
    EXPECT_EQ(accepted.at(0).at(1).toInt(), 3);

    QTest::mouseClick(popUp.sideButton(2), Qt::LeftButton);
    EXPECT_EQ(popUp.title(), "Pick a plain row");
    EXPECT_EQ(popUp.getRowValue(0), -1) << "a row without data";
    popUp.showSelectedTable(3); // no list, no title: table and title stay
    EXPECT_EQ(popUp.title(), "Pick a plain row");
    EXPECT_EQ(entries(popUp.table()), QStringList({"Plain"}));

    popUp.deleteButtonItems(4); // a button without a list
    popUp.deleteButtonItems(1);
    // A deleted list is reported as null, not as an empty list, and the other buttons keep theirs.
    EXPECT_EQ(popUp.getButtonItems(1), nullptr);
    ASSERT_NE(popUp.getButtonItems(2), nullptr);
    EXPECT_EQ(popUp.getButtonItems(2)->size(), 1);

    // The shown list deleted: its row stays on screen but accepts nothing (the list is gone, not read).
    QSignalSpy rowOnly(&popUp, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    popUp.table()->setCurrentCell(0, 0);
    popUp.deleteButtonItems(2);
    popUp.onAcceptButtonClicked();
    // The total of 1 is the accept from the start of the test. Both overloads are counted, so
    // neither form of the signal may have been sent for the deleted list.
    EXPECT_EQ(accepted.count() + rowOnly.count(), 1);
}

} // namespace

namespace {

TEST_F(SourcePopUpsTest, mapSelectListsInputsPatternsBackgroundsAndOthers) {
    data.setCard(3, MODULE_UNIVERSAL_INPUT, 2);
    data.setCard(5, MODULE_NATIVE_INPUT, 2);
    data.names[{5, 2}] = "Studio B";
    PopUpMapSelect popUp(nullptr, true);
    EXPECT_EQ(popUp.button(VirtualTableKeypad::ApplyButton)->text(), "Map");
    QStringList inputs = {"UIC  1", "UIC  2", "NIC  1", "Studio B"};
    for (int n = 3; n <= 8; ++n)
        inputs << QString("NIC  %1").arg(n);
    // This pop-up has one table that is refilled for each list, so it is read again after every
    // button press. The texts of each list are sorted, unlike in the still capture pop-up.
    EXPECT_EQ(entries(popUp.table()), sortedTexts(inputs));
    EXPECT_EQ(popUp.table()->item(0, 0)->data(Qt::UserRole).toString(), "1 5 1 1") << "NIC  1: slot 5, input 1";

    struct MapListCase {
        unsigned button;
        QStringList texts;
    };
    const MapListCase lists[] = {
        {2, {"100% Color Bars", "16 x 16 Grid", "32 x 32 Grid", "50% Gray", "75% Color Bars", "Black", "Burst",
             "Gray Steps 1", "Gray Steps 2", "H Ramp", "SMPTE Bars", "V Ramp", "White"}},
        {3, {"Color BG 1", "Color BG 2", "Color BG 3", "Color BG 4"}},
        {4, {"M/E 1 PGM Return", "M/E 2 PGM Return", "STL BUF 1", "STL BUF 2", "STL BUF 3"}},
    };
    for (const MapListCase& list : lists) {
        SCOPED_TRACE(list.button);
        QTest::mouseClick(popUp.sideButton(int(list.button)), Qt::LeftButton);
        EXPECT_EQ(entries(popUp.table()), list.texts);
        EXPECT_EQ(popUp.table()->currentRow(), 0);
    }
    QSignalSpy accepted(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    // Row 3 is "STL BUF 2". Its value is a plain number, not a device string, and getDeviceForRow
    // only turns it into text.
    popUp.table()->setCurrentCell(3, 0);
    popUp.onAcceptButtonClicked();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(1).toInt(), 55);
    EXPECT_EQ(popUp.getDeviceForRow(3, accepted.at(0).at(1)), "55");

    popUp.showSelectedTable(5);
    // shownList counts from 0, so button 4 is list 3. Button 5 has no list and leaves the shown
    // one in place.
    EXPECT_EQ(popUp.shownList(), 3);
    popUp.updateButtonDisplay(62);
    popUp.setKeypadTitle(false);
    EXPECT_EQ(popUp.title(), "Select the linear key fill\nto map to\nButton : M/E");
}

TEST_F(SourcePopUpsTest, mapSelectInputRebuildsFollowTheShownList) {
    data.setCard(1, MODULE_NATIVE_INPUT, 2);
    PopUpMapSelect popUp(nullptr, true);
    popUp.showSelectedTable(3);
    data.names[{1, 1}] = "Studio";
    popUp.updateInputs(SlotNumber{1}); // a card change under the colour backgrounds
    EXPECT_EQ(entries(popUp.table()).first(), "Color BG 1");
    // List 0 holds the inputs and is refreshed behind the visible backgrounds; setDefaultState
    // then brings the new name to the table without a further update.
    EXPECT_EQ(popUp.listItems(0).size(), 8);
    popUp.setDefaultState();
    EXPECT_TRUE(entries(popUp.table()).contains("Studio"));
    EXPECT_TRUE(popUp.sideButton(1)->isChecked());

    data.names[{1, 1}] = "Renamed";
    popUp.updateInputs(SlotNumber{8}); // slots above 7 change nothing
    EXPECT_FALSE(entries(popUp.table()).contains("Renamed"));

    // The card goes: an empty rebuild empties the table, so no stale input can be mapped.
    data.cards.clear();
    QSignalSpy accepted(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    popUp.updateInputs(SlotNumber{1}, 2, tag_eCardInputElement{1});
    EXPECT_EQ(popUp.table()->rowCount(), 0);
    popUp.onAcceptButtonClicked();
    EXPECT_EQ(accepted.count(), 0);
}

} // namespace

namespace {

TEST_F(SourcePopUpsTest, inputSelectListsReadyInputsAndFollowsRenames) {
    data.setCard(2, MODULE_NATIVE_INPUT, 1); // present, not ready: skipped, numbering starts after it at 1
    data.setCard(3, MODULE_NATIVE_INPUT, 2);
    data.setCard(5, MODULE_UNIVERSAL_INPUT, 2);
    PopUpInputSelect popUp(nullptr, QSize(1, 1));
    QStringList expected = {"UIC  1", "UIC  2"};
    for (int n = 1; n <= 8; ++n)
        expected << QString("NIC  %1").arg(n);
    EXPECT_EQ(entries(popUp.table()), sortedTexts(expected));

    QSignalSpy accepted(&popUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked));
    // The row is looked up by its text because the list is sorted.
    popUp.table()->setCurrentCell(int(entries(popUp.table()).indexOf("NIC  2")), 0);
    popUp.onAcceptButtonClicked();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(1).toString(), "1 3 2 1") << "slot 3, input 2";

    // The card becomes ready before the report for slot 9, so a rebuild triggered by that report
    // would show 18 rows instead of 10.
    data.setCard(2, MODULE_NATIVE_INPUT, 2);
    popUp.updateInputs(SlotNumber{9}); // not an input slot
    EXPECT_EQ(popUp.table()->rowCount(), 10);
    data.names[{3, 1}] = "aardvark cam";
    popUp.updateInputs(SlotNumber{3}, 0, tag_eCardInputElement{1});
    // Slot 2 now comes first and takes NIC 1 to 8, which pushes slot 3 to 9 to 16. Its first input
    // would be NIC 9 but shows its name, and 2 + 8 + 8 rows make 18.
    ASSERT_EQ(popUp.table()->rowCount(), 18) << "the second ready native card continues at 9";
    EXPECT_EQ(popUp.table()->item(0, 0)->text(), "aardvark cam");
    EXPECT_TRUE(entries(popUp.table()).contains("NIC  16"));

    data.cards.clear(); // every card gone: nothing stale stays choosable
    popUp.updateInputs(SlotNumber{3});
    EXPECT_EQ(popUp.table()->rowCount(), 0);
    popUp.updateButtonDisplay(4);
    EXPECT_EQ(popUp.title(), "Select the source to map to\nButton :4");
}

TEST_F(SelectionPopUpsTest, discoveryAddsOneRowPerAnswer) {
    PopUpDiscovery popUp(nullptr, QSize());
    EXPECT_EQ(popUp.button(VirtualTableKeypad::ApplyButton)->text(), "Connect");
    EXPECT_EQ(popUp.table()->horizontalHeaderItem(0)->text(), "IP Address");
    // An answer without a separator is dropped. The table still has its one blank row, which does
    // not count as a value.
    popUp.addRowValue("no separator");
    EXPECT_FALSE(popUp.containsValues());
    EXPECT_EQ(popUp.table()->rowCount(), 1);
    for (const char* answer : {"address: 10.0.0.5|type=ZRV-5300 A|x|", "address: 10.0.0.6|type=ZRV-5300 B|",
                               "address: 10.0.0.7|short|"})
        popUp.addRowValue(answer);
    EXPECT_TRUE(popUp.containsValues());
    // The first valid answer fills the blank row and the next two add rows, hence three and not
    // four.
    ASSERT_EQ(popUp.table()->rowCount(), 3);
    QStringList row;
    popUp.getRowText(1, &row);
    // Fields are cut by position, not by looking for a label. The second field loses its first 11
    // characters, so a shorter one, like the five letters of "short", becomes empty.
    EXPECT_EQ(row, QStringList({"10.0.0.6", "00 B"})) << "9 and 11 characters dropped";
    // The same list is passed for every row; finding just two texts after the second read shows
    // that getRowText replaces its contents.
    popUp.getRowText(2, &row);
    EXPECT_EQ(row, QStringList({"10.0.0.7", ""}));

    popUp.clearAllTableText();
    EXPECT_FALSE(popUp.containsValues());
    // Clearing goes back to the starting state of one blank row, which the next answer fills
    // again.
    EXPECT_EQ(popUp.table()->rowCount(), 1);
    popUp.getRowText(0, &row);
    EXPECT_EQ(row, QStringList({"", ""}));
    popUp.addRowValue("address: 10.0.0.9|type=ZRV-5300 C|");
    EXPECT_EQ(popUp.table()->rowCount(), 1);
    popUp.getRowText(0, &row);
    EXPECT_EQ(row.first(), "10.0.0.9");
}

} // namespace

#include "selection_popups_test.moc"

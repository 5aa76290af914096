/*
 * Drives the window's value handlers directly with the text a frame would report, then checks the
 * stored records, emitted signals, queries sent back, active errors and the state of menus and
 * pages. The fixture owns a scripted controller and the window, and sets up the global error
 * manager that the handlers and the tests share. Many tests walk a table of cases. Some build a
 * new window for each row, while others run their rows in order on one window, so a later row
 * there depends on what the earlier ones stored.
 */
#include "LoggingPage.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/LogManager.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/GuiApplication.h"
#include "support/ScriptedController.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window with its card status, link and system value handlers reachable, and its dispatcher replaced by a
// recorder (the connect-time pull runs through it when the controller is handed over).
class SystemValuesWindow : public TouchScreenWindow {
public:
    SystemValuesWindow() : TouchScreenWindow(nullptr) {}
    using TouchScreenWindow::handleCardStatusValue;
    using TouchScreenWindow::handleEnetValue;
    using TouchScreenWindow::handleFrameConnectionValue;
    using TouchScreenWindow::handleInitValue;
    using TouchScreenWindow::handleMiscValue;
    using TouchScreenWindow::handleSoftwareUpdateValue;
    using TouchScreenWindow::handleStillsValue;
    using TouchScreenWindow::handleVX2ConfigValue;

protected:
    // The body is empty, so a value arriving through this slot goes no further; the tests call the
    // handlers directly instead.
    void slotFrameValueChanged(QString, QString, QString) override {}
};

// The controller is declared before the window because the window keeps using the pointer it is
// given: members are destroyed in reverse order, so the controller outlives the window.
class SystemValuesTest : public ::testing::Test {
protected:
    // The application object has to exist before the window, since Qt allows no widget without
    // one. The error manager is a global, so its instance is fetched only after it has been
    // initialised.
    SystemValuesTest() {
        ensureGuiApplication();
        LogManager::initLogManager(false);
        window = std::make_unique<SystemValuesWindow>();
        ErrorManager::initErrorManager();
        errors = ErrorManager::pErrorManagerSingleton;
        window->SetFrameControlInterface(&controller);
        // Handing over the controller already triggers queries. They are dropped here so that a
        // test's counts and indexes start at its own first query.
        controller.queries.clear();
    }
    ~SystemValuesTest() override {
        // The error manager goes first, while the window still exists, which reverses the order of
        // the constructor.
        ErrorManager::deleteErrorManager();
        window.reset();
    }

    // The active errors as "number p1", most important first.
    std::vector<std::string> activeErrors() const {
        // Walks the indexes from 0 until the manager returns null, so no separate count is needed.
        // An error whose first parameter is empty still gets the separator: number 206 without one
        // reads "206 " with a space at the end.
        std::vector<std::string> listed;
        for (unsigned long i = 0; ErrorInstance* e = errors->getErrorInstance(i); ++i)
            listed.push_back(e->getErrorNumber().toStdString() + " " + e->parameter(1).toStdString());
        return listed;
    }
    std::vector<std::string> queried() const {
        // Keeps the order in which the controller was asked but leaves out the input value sent
        // with each query; tests that care about that value read controller.queries themselves.
        std::vector<std::string> calls;
        for (const auto& q : controller.queries)
            calls.push_back(q.device + "|" + q.property);
        return calls;
    }
    std::vector<int> announcedSlots(const QSignalSpy& spy) const {
        // Each recorded emission is a list of arguments, and the slot is the first of them. A slot
        // announced twice gives two entries, so comparing the lists also checks the count.
        std::vector<int> numbers;
        for (const QList<QVariant>& call : spy)
            numbers.push_back(call[0].value<SlotNumber>());
        return numbers;
    }

    ScriptedController controller;
    std::unique_ptr<SystemValuesWindow> window;
    // Borrowed from the singleton, not owned; it must not be used once the destructor has deleted
    // the manager.
    ErrorManager* errors = nullptr;
};

// Card reports: what each one stores, which slots it announces and which names it asks the controller for.
TEST_F(SystemValuesTest, cardStatusReportsAsATable) {
    const SlotNumber nic0 = GUIGetSlotNumber(0, MODULE_NATIVE_INPUT);
    const SlotNumber uic1 = GUIGetSlotNumber(1, MODULE_UNIVERSAL_INPUT);
    // Builds the expected queries through the window's own device translation, so a row fixes
    // which inputs are asked for and in which order, not how a device string is spelled. It runs
    // while the table is being built, on the fixture's first window.
    const auto nameQueries = [&](ModuleType type, SlotNumber slot, std::vector<int> inputs) {
        std::vector<std::string> calls;
        for (int input : inputs)
            calls.push_back(window->translateInputToDeviceString(type, slot, input).toStdString() + "|Name");
        return calls;
    };
    // Lists one card's record in the order in which a card report's last three numbers are stored:
    // "0 2 1 3" gives {2, 1, 3} for card 0. The record is read without a null check, so the index
    // must name an existing card.
    const auto states = [&](ModuleType type, int index) {
        const CardStateInfo* r = window->cardStateRecord(type, index);
        return std::vector<int>{r->iCardState, r->iRearCardState, r->iCodeState};
    };
    struct Case {
        const char* name;
        const char* property;
        const char* value;
        std::vector<int> announced;
        std::vector<std::string> queries;
        // Runs after the report. The lambdas reach the window through the fixture, so they see the
        // window of the current row and not the one that existed when the table was built.
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"slot above the M/E card",
         "ST_Slot",
         "9 3 6",
         {9},
         {},
         [&] {
             // The report reads as slot, state, module type: "9 3 6" stores state 3 for slot 9,
             // and the type 6 comes back as MODULE_DVE.
             EXPECT_EQ(window->getSlotState(SlotNumber{9}), 3);
             EXPECT_EQ(window->getCardType(SlotNumber{9}), MODULE_DVE);
         }},
        {"slot up to the M/E card is stored, not announced",
         "ST_Slot",
         "5 3 1",
         {},
         {},
         [&] { EXPECT_EQ(window->getCardType(SlotNumber{5}), MODULE_NATIVE_INPUT); }},
        {"slot 15 is not stored but announced, and pulls no bus map",
         "ST_Slot",
         "15 3 6",
         {15},
         {},
         [&] {
             // Both getters give their empty values for this slot, although the announcement goes
             // out with number 15.
             EXPECT_EQ(window->getCardType(SlotNumber{15}), MODULE_NONE);
             EXPECT_EQ(window->getSlotState(SlotNumber{15}), 0);
         }},
        {"slot 0 is neither stored nor announced", "ST_Slot", "0 3 6", {}, {}, [] {}},
        {"negative slot is neither stored nor announced", "ST_Slot", "-2 3 6", {}, {}, [] {}},
        {"M/E card: the first number has no effect",
         "ST_MECard",
         "9 2 1 3",
         {GUIGetSlotNumber(0, MODULE_ME)},
         {},
         [&] {
             EXPECT_EQ(states(MODULE_ME, 0), (std::vector<int>{2, 1, 3}));
         }},
        {"native card index 7 changes nothing",
         "ST_NICCard",
         "7 2 1 3",
         {},
         {},
         [&] {
             // The record at index 6 is checked to show that the refused index was not moved to a
             // neighbour. Its code state of 2 is what the record holds before any report.
             EXPECT_EQ(states(MODULE_NATIVE_INPUT, 6), (std::vector<int>{0, 0, 2}));
         }},
        {"native card running rereads its eight names",
         "ST_NICCard",
         "0 2 1 3",
         {nic0},
         nameQueries(MODULE_NATIVE_INPUT, nic0, {0, 1, 2, 3, 4, 5, 6, 7}),
         [&] {
             EXPECT_EQ(states(MODULE_NATIVE_INPUT, 0), (std::vector<int>{2, 1, 3}));
         }},
        {"native card not running asks nothing", "ST_NICCard", "0 3 1 3", {nic0}, {}, [] {}},
        {"universal card running rereads inputs 1 and 2",
         "ST_UICCard",
         "1 2 0 2",
         {uic1},
         nameQueries(MODULE_UNIVERSAL_INPUT, uic1, {1, 2}),
         [&] {
             EXPECT_EQ(states(MODULE_UNIVERSAL_INPUT, 1), (std::vector<int>{2, 0, 2}));
         }},
        {"unreadable numbers stay 0",
         "ST_UICCard",
         "0 x 5 5",
         {GUIGetSlotNumber(0, MODULE_UNIVERSAL_INPUT)},
         {},
         [&] {
             // Reading stops at the x, so the two 5s after it are not used either. The code state
             // becomes 0 as well, not the 2 that the untouched native record shows above.
             EXPECT_EQ(states(MODULE_UNIVERSAL_INPUT, 0), (std::vector<int>{0, 0, 0}));
         }},
        {"NAC card 2",
         "ST_NACCard",
         "2 2 1 2",
         {GUIGetSlotNumber(2, MODULE_NAC)},
         {},
         [&] {
             EXPECT_EQ(states(MODULE_NAC, 2), (std::vector<int>{2, 1, 2}));
         }},
        {"NAC card 3 is refused", "ST_NACCard", "3 2 1 2", {}, {}, [] {}},
        {"multiviewer card 0",
         "ST_MVRCard",
         "0 3 1 2",
         {GUIGetSlotNumber(0, MODULE_MULTIVIEWER)},
         {},
         [&] {
             EXPECT_EQ(states(MODULE_MULTIVIEWER, 0), (std::vector<int>{3, 1, 2}));
         }},
        {"multiviewer card 1 is refused", "ST_MVRCard", "1 2 1 2", {}, {}, [] {}},
        {"output card 2",
         "ST_UOCCard",
         "2 2 0 1",
         {GUIGetSlotNumber(2, MODULE_UNIVERSAL_OUTPUT)},
         {},
         [&] {
             EXPECT_EQ(states(MODULE_UNIVERSAL_OUTPUT, 2), (std::vector<int>{2, 0, 1}));
         }},
        {"DVE card 2 is refused", "ST_DVECard", "2 2 0 1", {}, {}, [] {}},
        {"other ST_ names are ignored", "ST_Frame", "0 2 1 2", {}, {}, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per row keeps stored cards from leaking into the next row. The controller
        // is shared, so its query list is emptied after each hand-over, and the spy is attached
        // last so that it counts only what the report itself announces.
        window = std::make_unique<SystemValuesWindow>();
        window->SetFrameControlInterface(&controller);
        controller.queries.clear();
        QSignalSpy announced(window.get(), &TouchScreenWindow::signalCardStatusChanged);
        window->handleCardStatusValue("", c.property, c.value);
        EXPECT_EQ(announcedSlots(announced), c.announced);
        EXPECT_EQ(queried(), c.queries);
        c.check();
    }
}

// One holder serves a card's name refresh: it starts empty, and an input the controller does not answer takes
// the name before it.
TEST_F(SystemValuesTest, aRunningInputCardStoresTheNamesItIsAnswered) {
    const SlotNumber slot = GUIGetSlotNumber(0, MODULE_NATIVE_INPUT);
    const auto device = [&](int input) {
        return window->translateInputToDeviceString(MODULE_NATIVE_INPUT, slot, input);
    };
    // Only the second input gets an answer. The first is asked while the holder is still empty,
    // the second fills it with CAM 2, and the six after it go unanswered and so keep that name.
    controller.answer(device(1).toStdString(), "Name", "CAM 2");
    window->handleCardStatusValue("", "ST_NICCard", "0 2 0 2");
    ASSERT_EQ(controller.queries.size(), 8U);
    // An invalid QVariant is what the empty holder looks like when it is passed along with the
    // first query.
    EXPECT_FALSE(controller.queries[0].input.isValid());
    // The records count inputs from 1; the first input asked for was not answered.
    for (unsigned char input = 1; input <= GuiFrameState::kNativeInputs; ++input) {
        const CardInputInfoNIC* record = window->getInputMapPointerNIC(slot, input);
        ASSERT_NE(record, nullptr);
        // The cast to int makes a failure print the input as a number; an unsigned char would be
        // streamed as a character.
        EXPECT_EQ(record->sName, input == 1 ? QString() : QString("CAM 2")) << int(input);
    }
}

// The last slot's report reloads both input bus maps: 74 queries with true (left), then 74 with false (right),
// each pass building its own list.
TEST_F(SystemValuesTest, theLastSlotReloadsBothInputBusMaps) {
    // This part looks only at what is asked, so a BusMap query gets an invalid value and no
    // callback runs.
    controller.answerProperty("BusMap", QVariant());
    controller.onQuery = nullptr;
    window->handleCardStatusValue("", "ST_Slot", "14 2 32");
    ASSERT_EQ(controller.queries.size(), 148U);
    for (int i = 0; i < 148; ++i) {
        SCOPED_TRACE(i);
        // Device numbers start again with the second pass: query 73 is for device 73 with true,
        // query 74 for device 0 with false.
        EXPECT_EQ(controller.queries[i].device, std::to_string(i % 74));
        EXPECT_EQ(controller.queries[i].property, "BusMap");
        EXPECT_EQ(controller.queries[i].input, QVariant(i < 74));
    }

    // Answers that depend on the side asked for: each map holds only its own pass's rows.
    ScriptedController sided;
    window->SetFrameControlInterface(&sided);
    // The callback relies on the current query being at the back of the list already, and on the
    // answer it sets being used for that same query. This lets one device answer differently per
    // side: device 3 gets a row ending in L3 on the first pass and in R3 on the second.
    sided.onQuery = [&](const std::string& device, const std::string&) {
        const bool left = sided.queries.back().input.toBool();
        sided.answer(device, "BusMap",
                     QString::fromStdString(device + "|1|0|0|" + device + "|0|0|0|0|1|" + (left ? "L" : "R") + device));
    };
    window->handleCardStatusValue("", "ST_Slot", "14 2 32");
    EXPECT_STREQ(window->getBusInputMap(3, true)->GetLabel(), "L3");
    EXPECT_STREQ(window->getBusInputMap(3, false)->GetLabel(), "R3");
    EXPECT_STREQ(window->getBusInputMap(73, false)->GetLabel(), "R73");

    // Without a controller nothing is asked and the maps stay.
    window->SetFrameControlInterface(nullptr);
    // The count of 2 below shows that both reports are still announced without a controller.
    // Detaching also matters for lifetime, because sided is local to this test while the window
    // lives on until the fixture is destroyed.
    QSignalSpy announced(window.get(), &TouchScreenWindow::signalCardStatusChanged);
    window->handleCardStatusValue("", "ST_Slot", "14 2 32");
    window->handleCardStatusValue("", "ST_NICCard", "0 2 0 2");
    EXPECT_EQ(announced.size(), 2);
    EXPECT_STREQ(window->getBusInputMap(3, true)->GetLabel(), "L3");
}

// What a DVE card's state does to the lost-card error, the DVE menu button and the page on display.
TEST_F(SystemValuesTest, dveCardStatesAsATable) {
    struct Case {
        const char* name;
        int cardState;
        // Written straight into the first channel record of card 0. A value other than
        // kNotAssigned, such as the 5 used here, means that a key uses the channel.
        int channel1Assignment;
        int otherCardState;
        bool lostPosted;
        bool buttonDisabled;
        const char* pageAfter;
        // The card pulled: its slot reported empty, with no state of the card's own after it.
        bool slotReportedEmptyAlone = false;
    };
    const int none = CardDVEChannelInfo::kNotAssigned;
    const std::vector<Case> cases = {
        {"running", 2, 5, 0, false, false, "DVE Menu"},
        {"starting counts as no failure", 1, 5, 0, false, false, "DVE Menu"},
        {"idle counts as no failure", 4, 5, 0, false, false, "DVE Menu"},
        {"failed while a key uses a channel", 0, 5, 0, true, true, "System Menu"},
        {"failed with both channels unassigned", 0, none, 0, false, true, "System Menu"},
        {"failed while the other card runs", 3, none, 2, false, false, "DVE Menu"},
        {"pulled (its slot alone reported empty) while a key uses a channel", 0, 5, 0, true, true, "System Menu", true},
        {"pulled (its slot alone reported empty) with both channels unassigned", 0, none, 0, false, true, "System Menu",
         true},
        {"pulled (its slot alone reported empty) while the other card runs", 0, none, 2, false, false, "DVE Menu",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<SystemValuesWindow>();
        window->show();
        // The log is declared before the pages that hold its address. The pages are destroyed at
        // the end of the row, before the next row replaces the window that is their parent.
        std::vector<std::string> log;
        LoggingPage dvePage(window.get(), "DVE Menu", &log);
        LoggingPage systemPage(window.get(), "System Menu", &log);
        // The main menu's own DVE button where the column has one.
        while (window->mainMenuBar()->buttons().size() <= MENU_DVE)
            window->mainMenuBar()->addButton(new TouchButton(nullptr), true);
        // The loop above pads the bar until an entry at MENU_DVE exists, so this lookup stays in
        // range however short the column is.
        TouchButton* dveButton = window->mainMenuBar()->buttons()[MENU_DVE];
        // The other card reports first because a DVE report can itself disable the button and
        // leave the DVE page. The button and the page are put into their starting state only after
        // that.
        window->handleCardStatusValue("", "ST_DVECard", QString("1 %1 0 2").arg(c.otherCardState));
        dveButton->setEnabled(true);
        dveButton->setCheckable(true);
        dveButton->setChecked(true, true);
        MenuScreen::showScreen("DVE Menu");
        // The card has to be running before it is pulled. Otherwise the check for state 0 further
        // down would pass without the slot report having cleared anything.
        if (c.slotReportedEmptyAlone)
            window->handleCardStatusValue("", "ST_DVECard", "0 2 0 2");

        const SlotNumber slot = GUIGetSlotNumber(0, MODULE_DVE);
        window->getDVEMapPointer(slot, 1)->iAssignment = c.channel1Assignment;
        // Posting the error beforehand makes the rows that expect none show that the report takes
        // it away.
        errors->postError(DVECardLost, slot, 0, 0);
        QSignalSpy announced(window.get(), &TouchScreenWindow::signalCardStatusChanged);
        if (c.slotReportedEmptyAlone) {
            window->handleCardStatusValue("", "ST_Slot", QString("%1 0 0").arg(slot));
        } else {
            window->handleCardStatusValue("", "ST_DVECard", QString("0 %1 0 2").arg(c.cardState));
        }

        // In the pulled rows only the slot has reported, so a 0 here shows that an empty slot also
        // clears the state of the card that was in it.
        EXPECT_EQ(window->getDVEFrontCardState(0), c.cardState);
        const std::vector<std::string> lost{"700 " + std::to_string(slot)};
        // The whole list is compared, so a row with lostPosted set needs this error to be the only
        // active one.
        EXPECT_EQ(activeErrors() == lost, c.lostPosted);
        EXPECT_EQ(dveButton->isEnabled(), !c.buttonDisabled);
        // The button was checked before the report, so a row that disables it also shows that the
        // check mark goes with it.
        EXPECT_EQ(dveButton->isChecked(), !c.buttonDisabled);
        ASSERT_NE(MenuScreen::_activeMenuScreen, nullptr);
        EXPECT_EQ(MenuScreen::_activeMenuScreen->getTitle().toStdString(), c.pageAfter);
        EXPECT_EQ(announcedSlots(announced), std::vector<int>{slot});
        // The error manager outlives this row's window, so an error left behind would show up in
        // the next row's list.
        errors->removeError(DVECardLost, slot, 0, 0);
    }
}

// The frame link: a repeated report does nothing; a new address alone keeps the cards; a lost link forgets every
// card; the record is the one that "Enet" reports for interface 2.
TEST_F(SystemValuesTest, frameConnectionReportsInSequence) {
    // One window goes through the steps in this order, so each outcome depends on the record the
    // previous step left. The address and link fields give the whole expected record after the
    // step, even where nothing is announced.
    struct Step {
        const char* name;
        const char* device; // "Enet" device, or null for a "FrameConnection" value
        const char* value;
        bool announced;
        const char* address;
        bool connected;
        bool cardsForgotten;
    };
    const std::vector<Step> steps = {
        {"initial empty report repeats the empty record", nullptr, "", false, "", false, false},
        {"link up", nullptr, "10.0.0.5 1", true, "10.0.0.5", true, false},
        {"the same again", nullptr, "10.0.0.5 1", false, "10.0.0.5", true, false},
        {"new address, link up", nullptr, "10.0.0.6 1", true, "10.0.0.6", true, false},
        {"Enet writes the same record", "IP_Actual", "2 10.0.0.7", true, "10.0.0.7", true, false},
        {"which FrameConnection then repeats", nullptr, "10.0.0.7 1", false, "10.0.0.7", true, false},
        {"a state that is not a number is down", nullptr, "10.0.0.7 up", true, "10.0.0.7", false, true},
        {"link up again", nullptr, "10.0.0.7 1", true, "10.0.0.7", true, false},
        {"link down", nullptr, "10.0.0.7 0", true, "10.0.0.7", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The cards are stored again before each step, so a step that forgets them does not hide
        // what the following ones do.
        window->setCardType(SlotNumber{3}, MODULE_UNIVERSAL_INPUT);
        window->setSlotState(SlotNumber{3}, SlotState{2});
        window->cardStateRecord(MODULE_ME, 0)->iCardState = 2;
        window->cardStateRecord(MODULE_UNIVERSAL_INPUT, 6)->iCodeState = 1;
        window->cardStateRecord(MODULE_DVE, 1)->iCardState = 2;
        QSignalSpy network(window.get(), &TouchScreenWindow::signalNetworkSettingChanged);
        if (s.device != nullptr)
            window->handleEnetValue(s.device, "Enet", s.value);
        else
            window->handleFrameConnectionValue("", "FrameConnection", s.value);
        EXPECT_EQ(network.size(), s.announced ? 1 : 0);
        // EXPECT_EQ does not stop the test on a mismatch, so the list is checked again before its
        // first entry is read.
        if (s.announced && !network.isEmpty()) {
            EXPECT_EQ(network[0][0].value<eNICInfo>(), NIC_INFO_FRAME);
        }
        EXPECT_EQ(window->getEnetInfoIPAddr(NIC_INFO_FRAME).toStdString(), s.address);
        EXPECT_EQ(window->getEnetInfoConnected(NIC_INFO_FRAME), s.connected);
        EXPECT_EQ(window->getCardType(SlotNumber{3}), s.cardsForgotten ? MODULE_NONE : MODULE_UNIVERSAL_INPUT);
        EXPECT_EQ(window->getSlotState(SlotNumber{3}), s.cardsForgotten ? 0 : 2);
        EXPECT_EQ(window->getMEFrontCardState(), s.cardsForgotten ? 0 : 2);
        // A forgotten card's code state goes back to 2, not to 0 as its card state does.
        EXPECT_EQ(window->cardStateRecord(MODULE_UNIVERSAL_INPUT, 6)->iCodeState, s.cardsForgotten ? 2 : 1);
        EXPECT_EQ(window->getDVEFrontCardState(1), 2) << "DVE cards are not forgotten";
    }
}

// The frame's address is read as one bounded word: a longer one is cut, and the state after it is still read.
TEST_F(SystemValuesTest, anOverlongFrameAddressIsCut) {
    // Of the 300 characters the first 255 are kept. The other 45 are skipped and not taken for the
    // link state, since the 1 after the space still marks the link as up.
    const QString address(300, QChar('a'));
    window->handleFrameConnectionValue("", "FrameConnection", address + " 1");
    EXPECT_EQ(window->getEnetInfoIPAddr(NIC_INFO_FRAME), address.left(255));
    EXPECT_TRUE(window->getEnetInfoConnected(NIC_INFO_FRAME));
}

// On connection the full menu comes back and the link error goes.
TEST_F(SystemValuesTest, frameConnectionUpEndsTheLinkError) {
    ASSERT_FALSE(window->mainMenuBar()->buttons().isEmpty());
    errors->postError(FrameConnectionLost, GetProductName(), QString(), QString());
    // Makes sure the error is active first; without this, an empty list after the report would
    // prove nothing.
    ASSERT_EQ(activeErrors().size(), 1U);
    window->handleFrameConnectionValue("", "FrameConnection", "10.0.0.5 1");
    EXPECT_TRUE(activeErrors().empty());
    EXPECT_TRUE(window->getEnetInfoConnected(NIC_INFO_FRAME));
}

// A report is an interface number from 0 to 2 followed by a value, and the device names the field.
// Interface 3, a missing value or the unhandled field Gateway is neither stored nor announced. The
// rows share one window: the first two raise and drop the link of interface 1, and the later "1"
// without a state must leave it down.
TEST_F(SystemValuesTest, networkInterfaceFieldsAsATable) {
    struct Case {
        const char* device;
        const char* value;
        int announcedLink; // -1: nothing stored, nothing announced
        std::function<bool()> stored;
    };
    const std::vector<Case> cases = {
        {"Status", "1 1", 1, [&] { return window->getEnetInfoConnected(NIC_INFO_PORT2); }},
        {"Status", "1 0", 1, [&] { return !window->getEnetInfoConnected(NIC_INFO_PORT2); }},
        {"DHCP_Mode", "0 1", 0, [&] { return window->getEnetInfoDHCPMode(NIC_INFO_PORT1) == 1; }},
        {"IP_Actual", "0 192.168.1.20 extra", 0,
         [&] { return window->getEnetInfoIPAddr(NIC_INFO_PORT1) == "192.168.1.20"; }},
        {"Netmask", "2 255.255.0.0", 2,
         [&] { return window->getEnetInfoNetmaskAddr(NIC_INFO_FRAME) == "255.255.0.0"; }},
        {"MAC", "1 00:11:22:33:44:55", 1,
         [&] { return window->getEnetInfoMACAddr(NIC_INFO_PORT2) == "00:11:22:33:44:55"; }},
        {"Status", "3 1", -1, [] { return true; }},
        {"Status", "1", -1, [&] { return !window->getEnetInfoConnected(NIC_INFO_PORT2); }},
        {"Gateway", "1 10.0.0.1", -1, [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.value);
        QSignalSpy network(window.get(), &TouchScreenWindow::signalNetworkSettingChanged);
        window->handleEnetValue(c.device, "Enet", c.value);
        EXPECT_TRUE(c.stored());
        // A mismatch ends the test here, which keeps the read of the first entry below in range.
        ASSERT_EQ(network.size(), c.announcedLink < 0 ? 0 : 1);
        if (c.announcedLink >= 0) {
            EXPECT_EQ(network[0][0].value<eNICInfo>(), c.announcedLink);
        }
    }
}

// The rows run in order on one window, so they also check that one value leaves earlier ones
// alone: the EDID list from one row must survive the Output row, which changes neither list. The
// M/E order is passed to the setup page alone, the M/E lock to the setup page and then the keyer
// page.
TEST_F(SystemValuesTest, miscellaneousValuesAsATable) {
    // Both pages append to this one list, so it also records the order in which they are told. It
    // is emptied before each row.
    std::vector<std::string> told;
    LoggingPage otherSetup(window.get(), "System Menu > Other Setup", &told);
    LoggingPage keyer(window.get(), "Keyer Menu", &told);
    struct Case {
        const char* device;
        const char* property;
        const char* value;
        std::vector<std::string> told;
        std::function<bool()> stored;
    };
    const std::vector<Case> cases = {
        {"", "MISC_FineAdjust", "1", {}, [&] { return window->getFineAdjustMode(); }},
        {"", "MISC_FineAdjust", "on", {}, [&] { return !window->getFineAdjustMode(); }},
        {"Input",
         "MISC_Format",
         "1080i50,,720p60",
         {},
         [&] {
             // The empty part between two commas is kept as an entry, so a format's position in
             // the list matches its position in the report.
             return window->getInputFormats() == QStringList{"1080i50", "", "720p60"};
         }},
        {"EDID", "MISC_Format", "1024x768", {}, [&] { return window->getEDIDFormats() == QStringList{"1024x768"}; }},
        {"Output",
         "MISC_Format",
         "525i",
         {},
         [&] { return window->getEDIDFormats() == QStringList{"1024x768"} && window->getInputFormats().size() == 3; }},
        {"",
         "MISC_MEOrder",
         "2",
         {"System Menu > Other Setup:  MISC_MEOrder 2"},
         [&] { return window->getMEOrderType() == 2; }},
        {"",
         "MISC_MELock",
         "1",
         {"System Menu > Other Setup:  MISC_MELock 1", "Keyer Menu:  MISC_MELock 1"},
         [&] { return window->getMELockMode() == 1; }},
        {"", "MISC_Other", "5", {}, [&] { return window->getMEOrderType() == 2 && window->getMELockMode() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.property + " " + c.value);
        told.clear();
        window->handleMiscValue(c.device, c.property, c.value);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(told, c.told);
    }
}

// A still-store task kind the map holds sets its flag; the warning stays while any task runs.
TEST_F(SystemValuesTest, stillsTasksRaiseTheBackgroundWarningWhileAnyRuns) {
    const std::vector<std::string> warning{"206 "};
    // The device string is the task kind. Kinds 0 and 2 are both started and 0 ends first, which
    // tells one flag per kind apart from a single flag that the latest report would overwrite.
    window->handleStillsValue("0", "STL_MgrStillsState", "1");
    EXPECT_TRUE(window->isStillsBackgroundTaskInProgress());
    EXPECT_EQ(activeErrors(), warning);
    window->handleStillsValue("2", "STL_MgrStillsState", "1");
    window->handleStillsValue("0", "STL_MgrStillsState", "0");
    EXPECT_EQ(activeErrors(), warning) << "erasing still runs";
    // Both reports carry a 0, the value that would end the warning if the kind or the property
    // name went unchecked.
    window->handleStillsValue("7", "STL_MgrStillsState", "0");
    window->handleStillsValue("2", "STL_AutoAdvance", "0");
    EXPECT_EQ(activeErrors(), warning) << "an unknown kind or another STL_ name changes nothing";
    window->handleStillsValue("2", "STL_MgrStillsState", "0");
    EXPECT_FALSE(window->isStillsBackgroundTaskInProgress());
    EXPECT_TRUE(activeErrors().empty());
}

// Init_Other is sent with 0 while the bar is enabled, so a handler that ignored the property name
// would be caught disabling it.
TEST_F(SystemValuesTest, startUpAndUpgradeFlags) {
    window->handleInitValue("", "Init_State", "0");
    EXPECT_FALSE(window->mainMenuBar()->isEnabled());
    window->handleInitValue("", "Init_State", "1");
    EXPECT_TRUE(window->mainMenuBar()->isEnabled());
    window->handleInitValue("", "Init_Other", "0");
    EXPECT_TRUE(window->mainMenuBar()->isEnabled());
    window->handleInitValue("", "Init_State", "2");
    EXPECT_FALSE(window->mainMenuBar()->isEnabled()) << "only 1 enables";

    window->handleSoftwareUpdateValue("SYS_PanelIP", "SYS_SoftwareUpdateProperty", "1");
    EXPECT_TRUE(window->IsCodeUpgradeInProgress());
    window->handleSoftwareUpdateValue("SYS_PanelIP", "SYS_SoftwareUpdateProperty", "0");
    EXPECT_FALSE(window->IsCodeUpgradeInProgress());
}

// The frame does not match the older configuration: the question goes up on its own window, whose answers reach
// the window once however often it is asked; a match takes it down and stops listening.
TEST_F(SystemValuesTest, theOlderConfigurationQuestion) {
    MessageWindow* question = window->configQuestionWindow();
    ASSERT_NE(question, nullptr);
    // Qt counts a child widget as visible only while its ancestors are shown, so the main window
    // is shown before isVisible is asked.
    window->show();
    window->handleVX2ConfigValue("1", "VX2Config", "0");
    window->handleVX2ConfigValue("1", "VX2Config", "0");
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->titleLabel()->text(), "Invalid ZRV-5104 configuration");
    EXPECT_EQ(question->firstMessageLabel()->text(),
              "ZRV-5300 not setup in 5104 configuration.\nPress Yes to configure the system. Press No to exit the "
              "application and leave the settings as is.");
    EXPECT_EQ(question->severity(), eSeverityCautionYesNo);
    // QObject::disconnect returns true only if it removed a connection, so this both asks whether
    // the window still listens and stops it if it does.
    const auto disconnectAnswer = [&] {
        return QObject::disconnect(question, &MessageWindow::signalMessageWindowButtonClick, window.get(),
                                   &TouchScreenWindow::onMessageWindowButtonClick);
    };
    // Put twice, answered once: the answer drops both connections before the second would run.
    emit question->signalMessageWindowButtonClick(eMsgButtonYes);
    // This pair is the result of one answer; a second run of the slot would have added further
    // entries.
    EXPECT_EQ(controller.sets, (std::vector<std::string>{"1|RST_SystemReset|0", "System|SystemState|1"}));
    EXPECT_FALSE(disconnectAnswer());

    // Asks again so that the match has a connection to remove, since the Yes above left none.
    window->handleVX2ConfigValue("1", "VX2Config", "0");
    window->handleVX2ConfigValue("1", "VX2Config", "1");
    EXPECT_FALSE(question->isVisible());
    EXPECT_FALSE(disconnectAnswer());
}

} // namespace

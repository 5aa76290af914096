/*
 * Checks how bus functions are shown and pressed on custom remote panels. The tests drive the
 * rig's translator with assignments, presses and refreshes, then compare the requests recorded for
 * the panels, the presses passed to the bus and the panel's record. Panel buttons 1 to 10 show ten
 * bus buttons at a time, 11 turns the page and 12 carries the bus's name. Taking the recorded
 * requests also empties them, so each check sees just what came after the previous take.
 */
#include "remote/CustomRemotePanel.h"

#include "RemotePanelRig.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Requests = std::vector<std::string>;
const std::string kFirst = "10.0.0.21";
const std::string kSecond = "10.0.0.22";

class CustomRemotePanelTest : public RemotePanelRig {
protected:
    void SetUp() override {
        RemotePanelRig::SetUp();
        AddPanels({kFirst, kSecond});
    }
    // "REMOTE_PanelAssigned" with "1 <bus + 1>".
    void AssignBus(const std::string& ip, int bus) {
        // Buses count from 0 in these tests but from 1 in the assignment message, so bus 4 is sent
        // as 5.
        translator->handleRemotePanelAssigment(Ip(ip), REMOTE_CONTROL_CUSTOM, bus + 1);
    }
    // Labels bus buttons 0 to count - 1 as "B0", "B1" and so on; a button left without an entry
    // counts as unmapped.
    void MapButtons(int bus, int count) {
        for (int button = 0; button < count; ++button)
            env.labels[{bus, button}] = "B" + std::to_string(button);
    }
    // A button with no recorded label or colour reads as an empty string.
    std::string Shown(int button) { return requests.lastLabels.value(button).toStdString(); }
    std::string Colour(int button) { return requests.lastColors.value(button).toStdString(); }
};

// A label is always 18 characters: a space, four characters, two spaces, four more and seven
// spaces. Short text is padded inside its groups, and whatever follows the eighth character is
// dropped.
TEST(CustomRemotePanelLabel, keepsEightCharactersAsTwoGroupsOfFour) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ABCDEFGHIJ", " ABCD  EFGH       "},
        {"AB", " AB               "},
        {"", "                  "},
        // Counted, cut and split in whole characters: an emoji or an accented letter is never halved.
        {"CAM\U0001F3ACSHOT", " CAM\U0001F3AC  SHOT       "},
        {"AB\U0001F3ACDEFGHIJ", " AB\U0001F3ACD  EFGH       "},
        {"Cafe\u0301 Bleu", " Cafe\u0301   Ble       "},
        {"\U0001F3AC", " \U0001F3AC" "   " "  " "    " "       "}, // padded as one character, not two
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(CustomRemotePanel::prepareLabel(QString::fromUtf8(text)).toStdString(), shown) << text;
}

TEST_F(CustomRemotePanelTest, aBusOfEightButtonsFitsOnePageAndItsPageKeyDoesNothing) {
    MapButtons(0, 7); // bus button 7 unmapped
    env.names[0] = QStringLiteral("Effects");
    AssignBus(kFirst, 0);
    EXPECT_EQ(requests.Take(), (Requests{"master " + kFirst, "init " + kFirst + " 1", "all " + kFirst}));
    EXPECT_EQ(Shown(1), CustomRemotePanel::prepareLabel(QStringLiteral("B0")).toStdString());
    EXPECT_EQ(Colour(1), "green");
    // Panel button n shows bus button n - 1 on the first page, so panel button 8 is the unmapped
    // bus button 7.
    EXPECT_EQ(Shown(8), "");
    EXPECT_EQ(Colour(8), "off");
    for (int button : {9, 10, 11})
        EXPECT_EQ(Colour(button), "off") << button;
    EXPECT_EQ(Shown(12), " Effe  cts        ");
    EXPECT_EQ(Colour(12), "green");

    translator->doButtonPress(Ip(kFirst), 11);
    EXPECT_TRUE(requests.Take().empty());
    EXPECT_TRUE(env.customPresses.empty());
    translator->doButtonPress(Ip(kFirst), 2);
    // One press on the panel reaches the bus as two calls, pressed (1) and then released (0), for
    // bus button 2 - 1 = 1.
    EXPECT_EQ(env.customPresses, (std::vector<std::tuple<int, int, int>>{{0, 1, 1}, {0, 1, 0}}));
}

TEST_F(CustomRemotePanelTest, aBusOfTwentyButtonsPagesWithItsShiftKey) {
    MapButtons(4, 20);
    // Bus button 12 lies on the second page, at panel button 12 - 10 + 1 = 3.
    env.me2Buttons.insert({4, 12});
    env.me2Mode = true;
    AssignBus(kFirst, 4);
    EXPECT_EQ(Shown(1), CustomRemotePanel::prepareLabel(QStringLiteral("B0")).toStdString());
    EXPECT_EQ(Shown(11), "Shift");
    EXPECT_EQ(Colour(11), "green");
    requests.Take();

    translator->doButtonPress(Ip(kFirst), 11);
    EXPECT_EQ(requests.Take(), (Requests{"light " + kFirst + " 11 amber", "all " + kFirst}));
    EXPECT_EQ(Shown(1), CustomRemotePanel::prepareLabel(QStringLiteral("B10")).toStdString());
    EXPECT_EQ(Shown(10), CustomRemotePanel::prepareLabel(QStringLiteral("B19")).toStdString());
    EXPECT_EQ(Colour(3), "amber"); // bus button 12 runs the M/E 2 control while that mode is on
    EXPECT_EQ(Colour(11), "amber");

    translator->doButtonPress(Ip(kFirst), 4);
    // The shifted page adds ten: panel button 4 is bus button 10 + 4 - 1 = 13.
    EXPECT_EQ(env.customPresses, (std::vector<std::tuple<int, int, int>>{{4, 13, 1}, {4, 13, 0}}));
}

// Only buttons 1 to 10 press bus functions: the name button shows the bus's name, and a number outside the panel's
// buttons (a hostile request) must not reach the bus nor overflow when the page offset is added.
TEST_F(CustomRemotePanelTest, theNameButtonAndNumbersOutsideThePanelPressNothing) {
    MapButtons(4, 20);
    AssignBus(kFirst, 4);
    const struct {
        bool shifted;
        int button;
    } cases[] = {
        {false, 12},      {true, 12},      {false, 13},      {false, 0},      {true, -1},
        {false, INT_MAX}, {true, INT_MAX}, {false, INT_MIN}, {true, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + (c.shifted ? " shifted" : ""));
        // The page stays turned from one case to the next, so the shift key is pressed only when
        // the case needs the other page.
        if (Record(kFirst).shifted != c.shifted)
            translator->doButtonPress(Ip(kFirst), 11);
        // Drops what the shift key itself sent, so the check below sees the tested press alone.
        requests.Take();
        translator->doButtonPress(Ip(kFirst), c.button);
        EXPECT_TRUE(env.customPresses.empty());
        EXPECT_TRUE(requests.Take().empty());
        EXPECT_EQ(Record(kFirst).shifted, c.shifted);
    }
    // The last function button of either page still reaches the bus.
    translator->doButtonPress(Ip(kFirst), 10);
    translator->doButtonPress(Ip(kFirst), 11);
    translator->doButtonPress(Ip(kFirst), 10);
    // The last case left the panel shifted, so the first press gives 10 + 10 - 1 = 19; button 11
    // then turns back and the second gives 9.
    EXPECT_EQ(env.customPresses,
              (std::vector<std::tuple<int, int, int>>{{4, 19, 1}, {4, 19, 0}, {4, 9, 1}, {4, 9, 0}}));
}

// Assignment, status and presses are also slots of the panel object, so a server's signal can reach them.
TEST_F(CustomRemotePanelTest, assignmentStatusAndPressesAreReachedAsSlots) {
    MapButtons(3, 20);
    CustomRemotePanel* panel = translator->customPanel();
    // The slot is found by its name and argument types at run time, so a renamed slot fails here
    // and not at compile time. Its bus counts from 0, unlike the translator's message.
    ASSERT_TRUE(QMetaObject::invokeMethod(panel, "handleAssigment", Qt::DirectConnection, Q_ARG(QString, Ip(kFirst)),
                                          Q_ARG(int, 3)));
    EXPECT_EQ(Record(kFirst).controlType, REMOTE_CONTROL_CUSTOM);
    EXPECT_EQ(Record(kFirst).auxAssignment, 3);
    ASSERT_TRUE(QMetaObject::invokeMethod(panel, "doRemotePanelStatusChange", Qt::DirectConnection,
                                          Q_ARG(QString, Ip(kFirst)), Q_ARG(bool, false)));
    EXPECT_FALSE(Record(kFirst).online);
    ASSERT_TRUE(QMetaObject::invokeMethod(panel, "doButtonPress", Qt::DirectConnection, Q_ARG(QString, Ip(kFirst)),
                                          Q_ARG(int, 2)));
    EXPECT_EQ(env.customPresses, (std::vector<std::tuple<int, int, int>>{{3, 1, 1}, {3, 1, 0}}));
}

TEST_F(CustomRemotePanelTest, aRefreshOfOneBusButtonReachesOnlyThePanelsShowingItsPage) {
    MapButtons(2, 20);
    AssignBus(kFirst, 2);
    AssignBus(kSecond, 2);
    // Only the second panel is turned to buttons 10 to 19.
    translator->doButtonPress(Ip(kSecond), 11);
    requests.Take();
    env.labels[{2, 12}] = "NEWNAME";
    // The text holds the bus and then the bus button, both from 0. Button 12 is panel button 3 on
    // the second page, so the first panel, still on buttons 0 to 9, is sent nothing.
    translator->ProcessObserverUpdate(RemotePanelEvent::kCustomButtonRefresh, const_cast<char*>("2 12"));
    EXPECT_EQ(requests.Take(), (Requests{"label " + kSecond + " 3 ' NEWN  AME        ' green"}));
}

TEST_F(CustomRemotePanelTest, renamingABusUpdatesItsPanelsAndTheirWorkingNames) {
    MapButtons(5, 20);
    AssignBus(kFirst, 5);
    // The second panel is on another bus and must receive neither the label nor a new working
    // name.
    AssignBus(kSecond, 6);
    requests.Take();
    gui.changes.clear();
    translator->handleCustomListNameChange(5, QStringLiteral("Replay"));
    EXPECT_EQ(requests.Take(), (Requests{"label " + kFirst + " 12 ' Repl  ay         ' green"}));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{kFirst, "REMOTE_PanelWorkingName", "Replay"}}));
}

TEST_F(CustomRemotePanelTest, aBusOutsideTheMapsMakesThePanelUnavailable) {
    AssignBus(kFirst, 13);
    // No "init" or "all" request follows as it does for a mapped bus; the panel is cleared
    // instead.
    EXPECT_EQ(requests.Take(), (Requests{"master " + kFirst, "clear " + kFirst + " green"}));
    translator->doButtonPress(Ip(kFirst), 1);
    EXPECT_TRUE(env.customPresses.empty());
    EXPECT_FALSE(Record(kFirst).available);
}

TEST_F(CustomRemotePanelTest, aBusBeyondTheRecordsRangeNamesNoBus) {
    // Taking 1 from the smallest int would overflow, and 65537 - 1 = 65536 would become bus 0 if
    // cut to 16 bits.
    for (int index : {std::numeric_limits<int>::min(), 65537}) {
        // Starts each round from a valid bus, so the -1 and the unavailable state must come from
        // the bad index.
        AssignBus(kFirst, 0);
        translator->handleRemotePanelAssigment(Ip(kFirst), REMOTE_CONTROL_CUSTOM, index);
        EXPECT_EQ(Record(kFirst).auxAssignment, -1) << index;
        EXPECT_FALSE(Record(kFirst).available) << index;
    }
}

} // namespace

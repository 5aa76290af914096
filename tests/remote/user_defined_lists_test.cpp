#include "foundation/AuxUserDefined.h"

#include "foundation/DataDirFixture.h"
#include "foundation/XMLDataPugi.h"
#include "support/FakeUserListServices.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/RecordingRemotePanels.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Changes = std::vector<std::pair<int, int>>;

class UserDefinedListsTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // Set before any test body, since building a source from a GUI choice and routing a press
        // both go through the services.
        lists.SetServices(&services);
    }

    // Every mapping change reaches the GUI and the remote panels alike.
    Changes Announced() {
        // Compares the two recorders before returning one of them, so each use of Announced also
        // checks that neither side missed a change.
        EXPECT_EQ(gui.listChanges, panels.listChanges);
        return gui.listChanges;
    }
    // Clears both recorders together, as Announced would otherwise find them unequal. The recorded
    // list names are left alone and keep adding up through a test.
    void Forget() {
        gui.listChanges.clear();
        panels.listChanges.clear();
    }

    RecordingGui gui;
    RecordingRemotePanels panels;
    FakeUserListServices services;
    // Declared last and so destroyed first, while the services it points to still exist.
    AuxUserDefined lists;
};

TEST_F(UserDefinedListsTest, aGuiChoiceBuildsItsSourceOrClearsTheButton) {
    struct Case {
        const char* name;
        AssignTypeEnum type;
        int value;
        int slot;
        int number;
        CtrlBusElement expected;
    };
    CtrlBusElement unassigned;
    CtrlBusElement pattern;
    pattern.InitToTestPattern("TP5", static_cast<eTestPattern>(5));
    CtrlBusElement matte;
    matte.InitToMatte("BG3", static_cast<MatteColorSrc>(3), 0, 0, 0);
    CtrlBusElement cleanFeed;
    cleanFeed.InitToSrcBucket("CLN1", 37, MODULE_ME);
    CtrlBusElement cardInput;
    cardInput.InitToXPTInput("In13", static_cast<XPTInput>(13), MODULE_UNIVERSAL_INPUT);
    CtrlBusElement meOutput;
    meOutput.InitToXPTInput("In51", static_cast<XPTInput>(51), MODULE_ME);
    // Choices outside the accepted range clear the button instead of being clamped: pattern 5 is
    // stored but 0 and 17 are not, and background 3 is stored but 4 is not. For a card input, slot
    // 3 with number 1 gives crosspoint 13, whereas slot 20 would lie beyond 70.
    const std::vector<Case> cases = {
        {"card input", ASSIGN_CARD_INPUT, MODULE_UNIVERSAL_INPUT, 3, 1, cardInput},
        {"crosspoint beyond 70", ASSIGN_CARD_INPUT, MODULE_UNIVERSAL_INPUT, 20, 1, unassigned},
        {"test pattern", ASSIGN_TEST_PATTERN, 5, 0, 0, pattern},
        {"test pattern 0", ASSIGN_TEST_PATTERN, 0, 0, 0, unassigned},
        {"test pattern 17", ASSIGN_TEST_PATTERN, 17, 0, 0, unassigned},
        {"colour background", ASSIGN_COLOR_BG, 3, 0, 0, matte},
        {"colour background 4", ASSIGN_COLOR_BG, 4, 0, 0, unassigned},
        {"clean feed of M/E 1", ASSIGN_CARD_OUTPUT, 0, 8, 5, cleanFeed},
        {"M/E card output", ASSIGN_CARD_OUTPUT, 0, 8, 1, meOutput},
        {"output of another module", ASSIGN_CARD_OUTPUT, 7, 8, 1, unassigned},
        {"unknown type", static_cast<AssignTypeEnum>(9), 1, 0, 0, unassigned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lists.setButtonValue(1, 0, FakeUserListServices::Crosspoint(40)); // something to clear
        Forget();
        lists.setButtonValue(1, 4, c.type, c.value, static_cast<SlotNumber>(c.slot), c.number);
        const CtrlBusElement stored = lists.getButton(1, 4);
        EXPECT_EQ(stored.IsAssigned(), c.expected.IsAssigned());
        // For a cleared button the assigned flag is what counts. For a stored one, label and
        // module type are compared separately, so the check does not depend on what operator==
        // covers.
        if (c.expected.IsAssigned()) {
            EXPECT_EQ(stored, c.expected);
            EXPECT_STREQ(stored.GetLabel(), c.expected.GetLabel());
            EXPECT_EQ(stored.GetModuleType(), c.expected.GetModuleType());
        }
        // A choice that clears the button is announced just like one that sets it.
        EXPECT_EQ(Announced(), (Changes{{1, 4}}));
    }
    // The last case is an unknown type, so the button ends up cleared and its label empty.
    EXPECT_EQ(lists.getButtonString(1, 4).toStdString(), "");
}

TEST_F(UserDefinedListsTest, withoutTheBusTranslatorAGuiChoiceStoresNothing) {
    lists.setButtonValue(0, 0, FakeUserListServices::Crosspoint(9));
    Forget();
    // Without this service the choice is dropped as a whole: the old source stays and nothing is
    // announced, unlike an invalid choice, which clears the button.
    services.busTranslator = false;
    lists.setButtonValue(0, 0, ASSIGN_TEST_PATTERN, 5, static_cast<SlotNumber>(0), 0);
    EXPECT_EQ(lists.getButton(0, 0), FakeUserListServices::Crosspoint(9));
    EXPECT_TRUE(Announced().empty());
}

TEST_F(UserDefinedListsTest, listOperationsAnnounceTheirChanges) {
    // List 2 gets its own name so that the copy below can show that buttons are copied but names
    // are not.
    lists.setUserDefName(2, QStringLiteral("Keep"));
    lists.setButtonValue(1, 3, FakeUserListServices::Crosspoint(12));
    Forget();

    lists.copyList(1, 2);
    EXPECT_EQ(lists.getButton(2, 3), FakeUserListServices::Crosspoint(12));
    EXPECT_EQ(lists.getUserDefName(2).toStdString(), "Keep");
    // A button number of -1 means that the whole list changed.
    EXPECT_EQ(Announced(), (Changes{{2, -1}}));

    Forget();
    services.standard[1] = FakeUserListServices::Crosspoint(30);
    services.standard[20] = FakeUserListServices::Crosspoint(31);
    lists.copyFromStandard(0);
    lists.unassignButton(2, 3);
    lists.unassignAllButtons(1);
    lists.copyList(1, 4);        // no such list
    lists.unassignButton(0, 20); // no such button
    lists.LoadFromPreloaded();
    // The two calls with a list or button that does not exist add no entry. The last four entries
    // come from the recall, which announces every list.
    EXPECT_EQ(Announced(), (Changes{{0, -1}, {2, 3}, {1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}));
    // Nothing was staged: the recall gives every list the staging lists' empty name, and says so as a rename does.
    EXPECT_EQ(gui.listNames,
              (std::vector<std::pair<int, std::string>>{{2, "Keep"}, {0, ""}, {1, ""}, {2, ""}, {3, ""}}));
}

// A recall tells the GUI the names it changes, as a rename does, and no other.
TEST_F(UserDefinedListsTest, aRecallAnnouncesTheNamesItChanges) {
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi saved(static_cast<const char*>(nullptr), &status);
    ASSERT_EQ(lists.SaveData(&saved), SYS_OK);
    std::string text;
    saved.GetXMLString(text, true, false);
    const std::string second = "<UserDefListName>User 2</UserDefListName>";
    text.replace(text.find(second), second.size(), "<UserDefListName>WIDES</UserDefListName>");
    XMLDataPugi recorded(text.c_str(), &status);
    // The second argument stages the data instead of putting it into use; the lists change with
    // the LoadFromPreloaded that follows.
    ASSERT_EQ(lists.LoadData(&recorded, true), SYS_OK);
    lists.LoadFromPreloaded();
    // The default names count from 1, so "User 2" belongs to list 1. The other three names are
    // recalled unchanged and are not reported.
    EXPECT_EQ(gui.listNames, (std::vector<std::pair<int, std::string>>{{1, "WIDES"}}));
    EXPECT_EQ(Announced(), (Changes{{0, -1}, {1, -1}, {2, -1}, {3, -1}}));
}

TEST_F(UserDefinedListsTest, aPanelKeyShowsTwoSourcesAndTurnsRedOnAFault) {
    // Buttons 3 and 13 share panel key 4: a key shows button key-1 and the one ten places further
    // on.
    lists.setButtonValue(0, 3, FakeUserListServices::Crosspoint(5, "CAMERA1"));
    lists.setButtonValue(0, 13, FakeUserListServices::Crosspoint(6, "VT"));
    QMap<int, QString> labels;
    QMap<int, QString> colors;
    lists.fillLabelsAndColors(0, labels, colors);
    ASSERT_EQ(labels.size(), 10);
    // Each source gets four characters, cut or padded with blanks: "CAMERA1" becomes "CAME" and
    // "VT" gains two blanks. With the dashes and two spaces between them that makes 16.
    EXPECT_EQ(labels[4].toStdString(), "CAME ------ VT  ");
    EXPECT_EQ(labels[1].toStdString(), "     ------     ");
    EXPECT_EQ(colors[4].toStdString(), "green");

    // Just the second source, crosspoint 6, is at fault, and that is enough to turn the shared key
    // red. Asking by button 13 gives the same label as its key.
    services.faults.insert(6);
    QString label;
    QString color;
    lists.getLabelAndColor(0, 13, label, color);
    EXPECT_EQ(label.toStdString(), "CAME ------ VT  ");
    EXPECT_EQ(color.toStdString(), "red");
    // Four whole characters of each: a letter with its combining accent is one.
    lists.setButtonValue(0, 5, FakeUserListServices::Crosspoint(7, "E\u0301CRAN"));
    lists.getLabelAndColor(0, 5, label, color);
    EXPECT_EQ(label.toStdString(), "E\u0301CRA ------     ");
    // Neither 20 nor 30 is a button; the extremes are bounded before the second page's offset is added.
    for (const int key : {20, -1, INT_MIN, INT_MAX}) {
        // Filled beforehand, so that a call that returns without touching the label is noticed.
        label = QStringLiteral("stale");
        lists.getLabelAndColor(0, key, label, color);
        EXPECT_EQ(label.toStdString(), "") << key;
    }
}

TEST_F(UserDefinedListsTest, aRemotePressRoutesItsButtonToTheAuxOutput) {
    lists.setButtonValue(3, 19, FakeUserListServices::Crosspoint(44));
    lists.setButtonValue(3, 0, FakeUserListServices::Crosspoint(45));
    {
        MessageCapture capture;
        // Key 20 is button 19, the last one of the list.
        lists.dispatchButtonPress(7, 3, 20);
        EXPECT_EQ(capture.Messages(), std::vector<std::string>{"<:> AuxUserDefined: Button Press 20 Dispatched <:>"});
    }
    lists.dispatchButtonPress(7, 3, 0);
    lists.dispatchButtonPress(7, 3, 21);
    // Key 1 holds crosspoint 45, so it is the output number 30 that stops this press. Keys 0 and
    // 21 above lie just outside 1 to 20.
    lists.dispatchButtonPress(30, 3, 1);
    for (const int key : {INT_MIN, -1, INT_MAX}) // bounded before it becomes a button number
        lists.dispatchButtonPress(7, 3, key);
    ASSERT_EQ(services.routed.size(), 1u);
    EXPECT_EQ(std::get<0>(services.routed[0]), 7);
    EXPECT_EQ(std::get<1>(services.routed[0]), FakeUserListServices::Crosspoint(44));
    EXPECT_EQ(std::get<2>(services.routed[0]), -1);

    // getSrcIndex answers with the key number, 20, while matchesSrc takes the button number, 19,
    // for the same source.
    EXPECT_EQ(lists.getSrcIndex(7, 3), 20);
    EXPECT_TRUE(lists.matchesSrc(7, 3, 19));
    EXPECT_FALSE(lists.matchesSrc(7, 3, 0));
    EXPECT_EQ(lists.getSrcIndex(8, 3), -1);
    // Without this service the index is -1 even though the source is still routed to output 7.
    services.ctrlMain = false;
    EXPECT_EQ(lists.getSrcIndex(7, 3), -1);
}

TEST_F(UserDefinedListsTest, aNewCrosspointNameRelabelsOnlyTheButtonsThatShowAnotherName) {
    lists.setButtonValue(0, 2, FakeUserListServices::Crosspoint(12, "Old"));
    lists.setButtonValue(2, 17, FakeUserListServices::Crosspoint(12, "Old"));
    lists.setButtonValue(1, 0, FakeUserListServices::Crosspoint(12, "Studio A"));
    lists.setButtonValue(3, 4, FakeUserListServices::Crosspoint(13, "Old"));
    // Maps a list to the keys that were relabelled, counted from 1: button 2 of list 0 appears as
    // 3 and button 17 of list 2 as 18.
    std::map<int, std::list<int>> changed;
    lists.XPTInputNameChanged(12, "Studio A long", changed);
    // The label "Studio A" is not the name "Studio A long": it is set again, cut to eight characters.
    EXPECT_EQ(changed, (std::map<int, std::list<int>>{{0, {3}}, {1, {1}}, {2, {18}}}));
    EXPECT_EQ(lists.getButtonString(2, 17).toStdString(), "Studio A");
    EXPECT_EQ(lists.getButtonString(1, 0).toStdString(), "Studio A");
    EXPECT_EQ(lists.getButtonString(3, 4).toStdString(), "Old");

    changed.clear();
    // The name now has exactly eight characters and equals the shortened labels, so no button is
    // set again.
    lists.XPTInputNameChanged(12, "Studio A", changed);
    EXPECT_TRUE(changed.empty()) << "every button already carries the name";
}

TEST_F(UserDefinedListsTest, theFileRoundTripsAndAnIncompleteSourceKeepsItsButton) {
    lists.Load();
    lists.setUserDefName(0, QStringLiteral("Cams"));
    lists.setButtonValue(0, 5, FakeUserListServices::Crosspoint(21));
    lists.setButtonValue(0, 6, FakeUserListServices::Crosspoint(22));
    ASSERT_EQ(lists.Save(), SYS_OK);
    std::string text = ReadFile(DataFile("UserDefinedLists.txt"));

    // Button 5 of list 0 loses its "MatteCr"; button 6 is read all the same.
    const std::string button5 = "<BusButton Num=\"5\">";
    // The inner find starts the search at button 5, so an earlier button's element is not hit. The
    // erase takes the rest of the line with its newline.
    const std::size_t at = text.find("<MatteCr>", text.find(button5));
    text.erase(at, text.find('\n', at) - at + 1);
    const std::size_t crosspoint = text.find("<XPTInput>21</XPTInput>");
    // The replacement has the same 23 characters. With the number changed to 33, a source taken
    // over in part would show up as 33 in the check below.
    text.replace(crosspoint, 23, "<XPTInput>33</XPTInput>");
    WriteFile(DataFile("UserDefinedLists.txt"), text);

    AuxUserDefined back;
    back.SetServices(&services);
    // One incomplete source does not fail the load: the list name and button 6 are still read.
    EXPECT_EQ(back.Load(), SYS_OK);
    EXPECT_EQ(back.getUserDefName(0).toStdString(), "Cams");
    EXPECT_EQ(static_cast<int>(back.getButton(0, 5).GetXPTInput()), 19); // the source stayed the default one
    EXPECT_EQ(back.getButton(0, 6), FakeUserListServices::Crosspoint(22));

    WriteFile(DataFile("UserDefinedLists.txt"), "<UserDefinedLists Num=\"0\"><UserDefList");
    AuxUserDefined damaged;
    EXPECT_EQ(damaged.Load(), SYS_XML_PARSE);
    // After the parse error the unreadable text is found unchanged under the ".bad" name.
    EXPECT_EQ(ReadFile(DataFile("UserDefinedLists.txt.bad")), "<UserDefinedLists Num=\"0\"><UserDefList");
}

} // namespace

// The DVE menu's shot boxes on the page rig: the presses of the page buttons, the grid and the shot-box tool bar and
// the triples they send; the controller's shot-box reports and what the grid, the tool bar and the names under the
// key frames show; the naming keyboard; the link of a key frame to its shot box, cleared by the cache; the grid
// while an effect runs; shot-box numbers outside 1..128.
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVEScreen.h"

#include "gui_menus/DveRig.h"
#include "support/PageRig.h"
#include "support/QStringPrinter.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kShotTestCaller[] = "DVEMenuScreen";
const char kShotTestKeyboardTitle[] = "Enter Shotbox name.  8 characters max";

// Tool-bar places of the shot-box bar.
constexpr int kShotTestSave = 3, kShotTestName = 5, kShotTestDelete = 7, kShotTestBack = 9;

TouchButton* shotTestGrid(const DVEScreen& page, int tag) {
    return page.shotBoxToolBox()->buttons().at(tag);
}

std::string shotTestGridStates(const DVEScreen& page) {
    return PageRig::buttonStates(page.shotBoxToolBox()->buttons());
}

// The shot-box bar's Save, Name and Delete places, one letter each ('d' disabled, 'C' checked, 'E' enabled).
std::string shotTestBarStates(const PageRig& rig) {
    const std::string all = rig.toolBarStates();
    return {all[kShotTestSave], all[kShotTestName], all[kShotTestDelete]};
}

bool shotTestPage(const DVEScreen& page, int index) {
    return PageRig::click(page.shotBoxPageToolBox()->buttons().at(index));
}

VirtualKeyboard* shotTestKeyboard() {
    return VirtualKeyboard::instance();
}

// A rig on the shot-box sub-menu of channel 1 with shot boxes 1 "Close Up", 38 "Wide" and 70 "Pan" stored.
struct ShotTestFixture {
    DveRig rig;
    DVEScreen* page = nullptr;

    ShotTestFixture() {
        page = rig.show();
        dveRigReportShot(rig, 1, "1|Close Up");
        dveRigReportShot(rig, 38, "1|Wide");
        dveRigReportShot(rig, 70, "1|Pan");
        shotTestKeyboard()->hide();
        rig.takeSent();
    }
};

// Every press of the sub-menu, in order, and exactly the triples it sends; the device of a shot box is its number,
// the value the key frame on screen.
TEST(DVEShotBox, pressesSendExactlyTheirTriples) {
    enum Kind { Page, Grid, Tool, Keyboard, OtherKeyboard };
    const struct {
        Kind kind;
        int index;
        const char* typed;
        std::vector<SentTriple> sent;
        bool keyboardShown;
    } cases[] = {
        // Button 5 of page "33-64" is shot box 38.
        {Page, 1, nullptr, {}, false},
        {Grid, 5, nullptr, {sent("38", "DVES_ShotApply", "6 9 1 1")}, false},
        // Storing into an empty, unnamed shot box asks for its name at once.
        {Tool, kShotTestSave, nullptr, {}, false},
        {Grid, 7, nullptr, {sent("40", "DVES_ShotSetKF", "6 9 1 1")}, true},
        {Keyboard, 0, "  Slow   zoom out ", {sent("40", "DVES_ShotSetName", "Slow zoo")}, false},
        {OtherKeyboard, 0, "Not mine", {}, false},
        // Storing into a named one does not.
        {Tool, kShotTestSave, nullptr, {}, false},
        {Grid, 5, nullptr, {sent("38", "DVES_ShotSetKF", "6 9 1 1")}, false},
        // Name renames the shot box of the key frame on screen (38, last stored).
        {Tool, kShotTestName, nullptr, {}, true},
        {Keyboard, 0, "Wide 2", {sent("38", "DVES_ShotSetName", "Wide 2")}, false},
        {Tool, kShotTestDelete, nullptr, {}, false},
        {Grid, 5, nullptr, {sent("38", "DVES_ShotDelete", "6 9 1 1")}, false},
        {Page, 3, nullptr, {}, false},
        {Grid, 5, nullptr, {}, false}, // shot box 102 holds nothing: its button cannot be pressed
        {Page, 2, nullptr, {}, false},
        {Grid, 5, nullptr, {sent("70", "DVES_ShotApply", "6 9 1 1")}, false},
        {Tool, kShotTestBack, nullptr, {}, false},
    };
    ShotTestFixture f;
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    int step = 0;
    for (const auto& c : cases) {
        switch (c.kind) {
        case Page:
            EXPECT_TRUE(shotTestPage(*f.page, c.index)) << step;
            break;
        case Grid:
            PageRig::click(shotTestGrid(*f.page, c.index));
            break;
        case Tool:
            EXPECT_TRUE(f.rig.pressToolBar(c.index)) << step;
            break;
        case Keyboard:
            emit shotTestKeyboard()->valueReady(kShotTestCaller, c.typed);
            shotTestKeyboard()->hide();
            break;
        case OtherKeyboard:
            emit shotTestKeyboard()->valueReady("OtherScreen", c.typed);
            break;
        }
        EXPECT_EQ(f.rig.takeSent(), c.sent) << step;
        EXPECT_EQ(shotTestKeyboard()->isVisible(), c.keyboardShown) << step;
        if (c.keyboardShown) {
            EXPECT_EQ(shotTestKeyboard()->title(), kShotTestKeyboardTitle) << step;
            EXPECT_EQ(shotTestKeyboard()->caller(), kShotTestCaller) << step;
            EXPECT_EQ(shotTestKeyboard()->maxLength(), 8) << step;
        }
        ++step;
    }
    EXPECT_EQ(f.page->subMenu(), DVEScreen::SubMenuSizePosition);
    EXPECT_EQ(DveRig::keyFrame(9, 1, 1).shotBoxButton, 70);
}

// The naming keyboard opens on the current name of the shot box it renames; a store into an unnamed shot box
// opens it at once.
TEST(DVEShotBox, theNamingKeyboardStartsFromTheName) {
    ShotTestFixture f;
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    ASSERT_TRUE(shotTestPage(*f.page, 1));
    ASSERT_TRUE(PageRig::click(shotTestGrid(*f.page, 5)));
    ASSERT_TRUE(f.rig.pressToolBar(kShotTestName));
    EXPECT_EQ(shotTestKeyboard()->text(), "Wide");
    shotTestKeyboard()->hide();
    f.rig.takeSent();

    ASSERT_TRUE(f.rig.pressToolBar(kShotTestSave));
    ASSERT_TRUE(PageRig::click(shotTestGrid(*f.page, 9)));
    EXPECT_TRUE(shotTestKeyboard()->isVisible());
    EXPECT_EQ(shotTestKeyboard()->text(), "");
    emit shotTestKeyboard()->valueReady(kShotTestCaller, QStringLiteral("Tilt"));
    EXPECT_EQ(f.rig.takeSent(), (std::vector<SentTriple>{sent("42", "DVES_ShotSetKF", "6 9 1 1"),
                                                         sent("42", "DVES_ShotSetName", "Tilt")}));
    shotTestKeyboard()->hide();
}

// What the sub-menu shows, step by step: the labels and enable states of the grid ('E' enabled, 'C' checked, 'd'
// disabled), the bar's Save, Name and Delete, and the names under the two key frames.
TEST(DVEShotBox, reportsAndModesShowOnTheGridAndTheToolBar) {
    enum Kind { Report, Page, Grid, Tool };
    const struct {
        Kind kind;
        int index;
        const char* value; // a report's value
        int textTag;       // the grid button whose text is checked
        const char* text;
        std::string grid; // the 32 grid buttons
        std::string bar;  // Save, Name, Delete
        const char* keyFrame1Name;
    } cases[] = {
        // Page "1-32": only shot box 1 holds a shot.
        {Page, 0, nullptr, 0, "1\nClos\ne Up", "Eddddddddddddddddddddddddddddddd", "EdE", ""},
        {Report, 5, "1|Long Shot", 4, "5\nLong\nSho ", "EdddEddddddddddddddddddddddddddd", "EdE", ""},
        {Grid, 4, nullptr, 4, "5\nLong\nSho ", "EdddCddddddddddddddddddddddddddd", "EEE", "Long Shot"},
        // Save armed: every button of the page may be pressed, also the empty ones; nothing is marked.
        {Tool, kShotTestSave, nullptr, 1, "2\n", std::string(32, 'E'), "CEE", "Long Shot"},
        {Tool, kShotTestSave, nullptr, 1, "2\n", "EdddCddddddddddddddddddddddddddd", "EEE", "Long Shot"},
        // Delete armed: the shot boxes that hold a shot, none marked.
        {Tool, kShotTestDelete, nullptr, 4, "5\nLong\nSho ", "EdddEddddddddddddddddddddddddddd", "EEC", "Long Shot"},
        {Tool, kShotTestDelete, nullptr, 4, "5\nLong\nSho ", "EdddCddddddddddddddddddddddddddd", "EEE", "Long Shot"},
        // A rename reaches the grid and the name under the key frame.
        {Report, 5, "1|Two Shot", 4, "5\nTwo \nShot", "EdddCddddddddddddddddddddddddddd", "EEE", "Two Shot"},
        // Shot box 40 lies on another page: the grid stays.
        {Report, 40, "1|Zoom", 7, "8\n", "EdddCddddddddddddddddddddddddddd", "EEE", "Two Shot"},
        {Page, 1, nullptr, 7, "40\nZoom\n", "dddddEdEdddddddddddddddddddddddd", "EEE", "Two Shot"},
        // Shot box 5 emptied: its name goes whatever the report says, and so does the key frame's link and Name.
        {Report, 5, "0|Two Shot", 5, "38\nWide\n", "dddddEdEdddddddddddddddddddddddd", "EdE", ""},
        {Page, 0, nullptr, 4, "5\n", "Eddddddddddddddddddddddddddddddd", "EdE", ""},
        {Report, 1, "0|", 0, "1\n", std::string(32, 'd'), "Edd", ""},
    };
    ShotTestFixture f;
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    int step = 0;
    for (const auto& c : cases) {
        switch (c.kind) {
        case Report:
            dveRigReportShot(f.rig, c.index, c.value);
            break;
        case Page:
            EXPECT_TRUE(shotTestPage(*f.page, c.index)) << step;
            break;
        case Grid:
            EXPECT_TRUE(PageRig::click(shotTestGrid(*f.page, c.index))) << step;
            break;
        case Tool:
            EXPECT_TRUE(f.rig.pressToolBar(c.index)) << step;
            break;
        }
        EXPECT_EQ(shotTestGrid(*f.page, c.textTag)->text(), c.text) << step;
        EXPECT_EQ(shotTestGridStates(*f.page), c.grid) << step;
        EXPECT_EQ(shotTestBarStates(f.rig), c.bar) << step;
        EXPECT_EQ(f.page->shotBoxName(1)->text(), c.keyFrame1Name) << step;
        EXPECT_EQ(f.page->shotBoxName(2)->text(), "") << step;
        ++step;
    }
    EXPECT_EQ(DveRig::keyFrame(9, 1, 1).shotBoxButton, 0);
    EXPECT_EQ(f.page->shotBoxEntry(40)->name, "Zoom");
    EXPECT_TRUE(f.page->shotBoxEntry(40)->used);
    EXPECT_EQ(f.page->shotBoxEntry(5)->name, "");
    f.rig.takeSent();
}

// A key frame linked to a shot box of another page: Name may be pressed, no grid button is marked until its page
// is shown. A recall with key frame 2 selected links key frame 2 only.
TEST(DVEShotBox, eachKeyFrameKeepsItsOwnShotBox) {
    DveRig rig;
    CardDVEChannelInfo& channel = DveRig::channel(9, 2);
    channel.keyFrameTotal = 2;
    channel.selectedKeyFrame = 2;
    channel.keyFrames[0].shotBoxButton = 40;
    DVEScreen* page = rig.show({QStringLiteral("Channel2")});
    ASSERT_NE(page, nullptr);
    dveRigReportShot(rig, 40, "1|Zoom");
    dveRigReportShot(rig, 3, "1|Tilt");
    EXPECT_EQ(page->shotBoxName(1)->text(), "Zoom");
    ASSERT_EQ(page->keyFrame(), 2);
    ASSERT_TRUE(dveRigOpenShotBoxes(rig));
    EXPECT_EQ(shotTestBarStates(rig), "EdE");
    rig.takeSent();

    ASSERT_TRUE(PageRig::click(shotTestGrid(*page, 2)));
    EXPECT_EQ(rig.takeSent(), std::vector<SentTriple>{sent("3", "DVES_ShotApply", "6 9 2 2")});
    EXPECT_EQ(channel.keyFrames[1].shotBoxButton, 3);
    EXPECT_EQ(channel.keyFrames[0].shotBoxButton, 40);
    EXPECT_EQ(page->shotBoxName(2)->text(), "Tilt");
    EXPECT_EQ(page->shotBoxName(1)->text(), "Zoom");
    EXPECT_EQ(shotTestBarStates(rig), "EEE");

    // Key frame 1 on screen: its shot box 40 is on page "33-64".
    ASSERT_TRUE(rig.pressToolBar(kShotTestBack));
    channel.selectedKeyFrame = 1;
    rig.show({QStringLiteral("Channel1")});
    rig.show({QStringLiteral("Channel2")});
    ASSERT_EQ(page->keyFrame(), 1);
    ASSERT_TRUE(dveRigOpenShotBoxes(rig));
    EXPECT_EQ(shotTestGridStates(*page), "ddEddddddddddddddddddddddddddddd");
    EXPECT_EQ(shotTestBarStates(rig), "EEE");
    ASSERT_TRUE(shotTestPage(*page, 1));
    EXPECT_EQ(shotTestGridStates(*page), "dddddddCdddddddddddddddddddddddd");
    EXPECT_TRUE(rig.takeSent().empty());
}

// A shot box emptied while another channel is on screen is forgotten by every channel: back on the channel that
// recalled it, no grid button is marked and Name cannot rename the empty box.
TEST(DVEShotBox, anEmptiedShotBoxIsForgottenOnEveryChannel) {
    ShotTestFixture f;
    TouchButton* channel = f.rig.toolBarButton(DVEScreen::TB_Channel);
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    ASSERT_TRUE(shotTestPage(*f.page, 1));
    ASSERT_TRUE(dveRigChoose(channel, 1));
    ASSERT_TRUE(PageRig::click(shotTestGrid(*f.page, 5)));
    ASSERT_EQ(DveRig::keyFrame(9, 2, 1).shotBoxButton, 38);

    ASSERT_TRUE(dveRigChoose(channel, 0));
    ASSERT_TRUE(f.rig.pressToolBar(kShotTestDelete));
    ASSERT_TRUE(PageRig::click(shotTestGrid(*f.page, 5)));
    EXPECT_EQ(f.rig.takeSent(), (std::vector<SentTriple>{sent("38", "DVES_ShotApply", "6 9 2 1"),
                                                         sent("38", "DVES_ShotDelete", "6 9 1 1")}));
    dveRigReportShot(f.rig, 38, "0|");
    EXPECT_EQ(DveRig::keyFrame(9, 2, 1).shotBoxButton, 0);

    ASSERT_TRUE(dveRigChoose(channel, 1));
    ASSERT_EQ(f.page->dveChannel(), 2);
    EXPECT_EQ(shotTestGridStates(*f.page), std::string(32, 'd'));
    EXPECT_FALSE(shotTestGrid(*f.page, 5)->isChecked());
    EXPECT_EQ(shotTestBarStates(f.rig), "Edd");
    EXPECT_EQ(f.page->shotBoxName(1)->text(), "");
    EXPECT_FALSE(f.rig.pressToolBar(kShotTestName));
    EXPECT_FALSE(shotTestKeyboard()->isVisible());
    EXPECT_TRUE(f.rig.takeSent().empty());
}

// Name without a shot box on the key frame ends Save and Delete and opens no keyboard.
TEST(DVEShotBox, nameWithoutAShotBoxOnlyEndsTheModes) {
    ShotTestFixture f;
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    ASSERT_TRUE(f.rig.pressToolBar(kShotTestSave));
    ASSERT_TRUE(f.rig.pressToolBar(kShotTestDelete));
    EXPECT_FALSE(f.page->shotBoxSaveMode());
    EXPECT_TRUE(f.page->shotBoxDeleteMode());
    f.page->onShotBoxToolBarClicked(kShotTestName);
    EXPECT_FALSE(f.page->shotBoxSaveMode());
    EXPECT_FALSE(f.page->shotBoxDeleteMode());
    EXPECT_FALSE(shotTestKeyboard()->isVisible());
    EXPECT_EQ(shotTestBarStates(f.rig), "EdE");
    EXPECT_EQ(shotTestGridStates(*f.page), "Eddddddddddddddddddddddddddddddd");
    EXPECT_TRUE(f.rig.takeSent().empty());
}

// A reported change of a setting of a key frame linked to a shot box clears the link in the cache, and the page
// follows: no name under the key frame, no grid button marked, Name disabled. Another channel's change leaves the
// page alone.
TEST(DVEShotBox, aChangedKeyFrameLosesItsShotBoxOnThePage) {
    const struct {
        int slot;
        int channel;
        const char* width;
        bool voided;
    } cases[] = {
        {9, 2, "7", false},
        {9, 1, "7", true},
    };
    for (const auto& c : cases) {
        ShotTestFixture f;
        DveRig::keyFrame(9, 2, 1).shotBoxButton = 38;
        ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
        ASSERT_TRUE(shotTestPage(*f.page, 1));
        ASSERT_TRUE(PageRig::click(shotTestGrid(*f.page, 5)));
        ASSERT_EQ(f.page->shotBoxName(1)->text(), "Wide");
        f.rig.report(dveRigDevice(c.slot, c.channel, 1), QStringLiteral("DVEB_BorderWidth"),
                     QString::fromLatin1(c.width));
        EXPECT_EQ(DveRig::keyFrame(c.slot, c.channel, 1).shotBoxButton, 0) << c.channel;
        EXPECT_EQ(DveRig::keyFrame(9, 1, 1).shotBoxButton, c.voided ? 0 : 38) << c.channel;
        EXPECT_EQ(f.page->shotBoxName(1)->text(), c.voided ? "" : "Wide") << c.channel;
        EXPECT_EQ(shotTestGridStates(*f.page),
                  c.voided ? "dddddEdddddddddddddddddddddddddd" : "dddddCdddddddddddddddddddddddddd")
            << c.channel;
        EXPECT_EQ(shotTestBarStates(f.rig), c.voided ? "EdE" : "EEE") << c.channel;
        f.rig.takeSent();
    }
}

// While the channel's effect runs, the grid and Save, Name and Delete are disabled and a press sends nothing; when
// it stops they come back.
TEST(DVEShotBox, anEffectInMotionDisablesTheShotBoxes) {
    ShotTestFixture f;
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    ASSERT_TRUE(PageRig::click(shotTestGrid(*f.page, 0)));
    f.rig.takeSent();
    f.rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_TBar_IgnoreME"), QStringLiteral("5 0"));
    f.rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_Arm"), QStringLiteral("1"));
    EXPECT_EQ(shotTestGridStates(*f.page), std::string(32, 'd'));
    EXPECT_EQ(shotTestBarStates(f.rig), "ddd");
    EXPECT_FALSE(f.rig.pressToolBar(kShotTestSave));
    EXPECT_FALSE(PageRig::click(shotTestGrid(*f.page, 0)));
    EXPECT_TRUE(f.rig.takeSent().empty());

    f.rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_Arm"), QStringLiteral("0"));
    EXPECT_EQ(shotTestGridStates(*f.page), "Cddddddddddddddddddddddddddddddd");
    EXPECT_EQ(shotTestBarStates(f.rig), "EEE");
}

// A Save or Delete armed on channel 1's shot boxes ends when the page shows another channel (another menu asking for
// channel 3, or channel 3 picked from the page's own channel list): the first box pressed on channel 3 recalls it
// there, storing nothing over shot box 1 "Close Up" and deleting nothing.
TEST(DVEShotBox, aSaveOrDeleteArmedForOneChannelEndsOnAnother) {
    const struct {
        const char* what;
        int mode; // the shot-box bar's Save or Delete
        std::function<bool(DveRig&)> showChannel3;
    } cases[] = {
        {"Save, another menu asks for channel 3", kShotTestSave,
         [](DveRig& rig) { return rig.show({QStringLiteral("Channel3")}) != nullptr; }},
        {"Delete, another menu asks for channel 3", kShotTestDelete,
         [](DveRig& rig) { return rig.show({QStringLiteral("Channel3")}) != nullptr; }},
        {"Save, channel 3 picked from the list", kShotTestSave,
         [](DveRig& rig) { return dveRigChoose(rig.toolBarButton(DVEScreen::TB_Channel), 2); }},
        {"Delete, channel 3 picked from the list", kShotTestDelete,
         [](DveRig& rig) { return dveRigChoose(rig.toolBarButton(DVEScreen::TB_Channel), 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShotTestFixture f;
        ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
        ASSERT_TRUE(f.rig.pressToolBar(c.mode));
        ASSERT_TRUE(f.page->shotBoxSaveMode() || f.page->shotBoxDeleteMode());
        ASSERT_TRUE(f.rig.pressToolBar(kShotTestBack));
        ASSERT_TRUE(c.showChannel3(f.rig));
        ASSERT_EQ(f.page->dveChannel(), 3);
        ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
        EXPECT_FALSE(f.page->shotBoxSaveMode());
        EXPECT_FALSE(f.page->shotBoxDeleteMode());
        f.rig.takeSent();
        PageRig::click(shotTestGrid(*f.page, 0));
        EXPECT_EQ(f.rig.takeSent(), (std::vector<SentTriple>{sent("1", "DVES_ShotApply", "6 10 1 1")}));
    }
}

// Shot-box numbers outside 1..128, in a report or in the cache, change nothing and never reach past the 128 shot
// boxes.
TEST(DVEShotBox, shotBoxNumbersOutsideTheRangeAreIgnored) {
    const char* const devices[] = {"0", "129", "-3", "x", ""};
    ShotTestFixture f;
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    for (const char* device : devices) {
        f.rig.report(QString::fromLatin1(device), QStringLiteral("DVES_ShotGetInfo"), QStringLiteral("1|Bad"));
        EXPECT_EQ(shotTestGridStates(*f.page), "Eddddddddddddddddddddddddddddddd") << device;
    }
    for (int n = 1; n <= DVEScreen::kShotBoxes; ++n)
        EXPECT_NE(f.page->shotBoxEntry(n)->name, "Bad") << n;
    EXPECT_EQ(f.page->shotBoxEntry(0), nullptr);
    EXPECT_EQ(f.page->shotBoxEntry(129), nullptr);

    DveRig::keyFrame(9, 1, 1).shotBoxButton = 300;
    f.page->updateShotBoxButtons(true);
    EXPECT_EQ(shotTestBarStates(f.rig), "EdE");
    f.page->onShotBoxToolBarClicked(kShotTestName);
    EXPECT_FALSE(shotTestKeyboard()->isVisible());
    EXPECT_TRUE(f.rig.takeSent().empty());
}

// The grid's place: the page column at x 8, 96 below the channel table, 68 x 284, and the 565 x 284 grid beside it;
// both shown only in the shot-box sub-menu, where the main sub-menu buttons go.
TEST(DVEShotBox, theSubMenuShowsThePagesAndTheGridInPlace) {
    ShotTestFixture f;
    EXPECT_FALSE(f.page->shotBoxToolBox()->isVisible());
    EXPECT_TRUE(f.page->mainSubMenuToolBox()->isVisible());
    ASSERT_TRUE(dveRigOpenShotBoxes(f.rig));
    EXPECT_EQ(f.page->shotBoxPageToolBox()->geometry(), QRect(8, 152, 68, 284));
    EXPECT_EQ(f.page->shotBoxToolBox()->geometry(), QRect(80, 152, 565, 284));
    EXPECT_TRUE(f.page->shotBoxToolBox()->isVisible());
    EXPECT_TRUE(f.page->shotBoxPageToolBox()->isVisible());
    EXPECT_FALSE(f.page->mainSubMenuToolBox()->isVisible());
    QStringList pages;
    for (TouchButton* button : f.page->shotBoxPageToolBox()->buttons())
        pages << button->text();
    EXPECT_EQ(pages, (QStringList{"1-32", "33-64", "65-96", "97-128"}));
    ASSERT_TRUE(f.rig.pressToolBar(kShotTestBack));
    EXPECT_FALSE(f.page->shotBoxToolBox()->isVisible());
    EXPECT_TRUE(f.page->mainSubMenuToolBox()->isVisible());
}

} // namespace

// The DVE menu's advanced sub-menus on the page rig: switching between Color Effects and DVE Extras, what their
// value buttons send, the colour toggles, and the processing buttons following the output format, the
// de-interlacer and the edited key frame.
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"

#include "gui_menus/DveRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the DVE page through a DveRig and checks two kinds of result: the triples the page sends
// and the state of its buttons. Tests build a fresh rig, bring up a sub-menu, then click buttons
// or feed in frame reports. Set-up traffic has to be dropped with takeSent before the action under
// test, or it would be compared as well. The device string addresses channel 1, key frame 1: the
// third number is the channel and the last the key frame.
const char kDveAdDevice[] = "6 9 1 1";

// Builds one end of the COMM bracket around a change: any non-zero argument gives "1", which opens
// it, and 0 gives "0", which closes it.
SentTriple dveAdComm(int on) {
    return sent("", "COMM", on != 0 ? "1" : "0");
}

// Channel 1 in the advanced sub-menu `subMenu` (7 Color Effects, 8 DVE Extras).
DVEScreen* dveAdOpen(DveRig& rig, int subMenu) {
    DVEScreen* page = rig.show();
    rig.pressToolBar(DVEScreen::TB_Advanced);
    // The advanced box is up only after the toolbar press above. Its button 0 is Color Effects;
    // any other sub-menu value picks button 1.
    PageRig::click(page->advancedToolBox()->buttons().at(subMenu == DVEScreen::SubMenuColorEffects ? 0 : 1));
    // Drops what opening the page sent, so the caller's next takeSent holds only its own actions.
    rig.takeSent();
    return page;
}

TEST(DVEAdvanced, advancedRequestReturnsToTheSubMenuLastChosen) {
    DveRig rig;
    DVEScreen* page = rig.show();
    rig.pressToolBar(DVEScreen::TB_Advanced);
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuColorEffects);
    EXPECT_TRUE(page->advColorToolBox()->isVisible());
    EXPECT_FALSE(page->mainSubMenuToolBox()->isVisible());
    EXPECT_EQ(page->groupPanel()->text(), "Brightness, Contrast, and Color");
    EXPECT_EQ(PageRig::buttonStates(page->advancedToolBox()->buttons()), "CE");

    PageRig::click(page->advancedToolBox()->buttons().at(1));
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuExtras);
    EXPECT_FALSE(page->advColorToolBox()->isVisible());
    EXPECT_TRUE(page->advExtraToolBox()->isVisible());
    EXPECT_TRUE(page->advExtraProcToolBox()->isVisible());

    rig.pressToolBar(DVEScreen::TB_Advanced); // "Back"
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuSizePosition);
    EXPECT_TRUE(page->mainSubMenuToolBox()->isVisible());
    EXPECT_FALSE(page->advancedToolBox()->isVisible());
    EXPECT_FALSE(page->advExtraToolBox()->isVisible());

    // The first request landed on Color Effects, so arriving at Extras now shows that the choice
    // outlives Back.
    rig.pressToolBar(DVEScreen::TB_Advanced);
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuExtras);
    EXPECT_EQ(PageRig::buttonStates(page->advancedToolBox()->buttons()), "EC");
}

// Colour box: Bright/Contrast, RGB Bright, RGB Contrast, -, Mono, Hue/Sat, Gamma, -, -, Invert.
TEST(DVEAdvanced, colourTogglesExcludeOneAnotherAndGammaIsNeverShown) {
    DveRig rig;
    DVEScreen* page = dveAdOpen(rig, DVEScreen::SubMenuColorEffects);
    const QList<TouchButton*> buttons = page->advColorToolBox()->buttons();
    // One letter per button in box order: E enabled, C checked, d disabled, - not shown. Gamma, at
    // index 6, stays a dash throughout.
    EXPECT_EQ(PageRig::buttonStates(buttons), "EEE-EE---E");
    PageRig::click(buttons.at(0));
    EXPECT_EQ(PageRig::buttonStates(buttons), "CEE-EE---E");
    // Hue/Sat takes the check from Bright/Contrast without a click on the latter.
    PageRig::click(buttons.at(5));
    EXPECT_EQ(PageRig::buttonStates(buttons), "EEE-EC---E");
    // A second click on the checked toggle clears it, so the group may have none checked.
    PageRig::click(buttons.at(5));
    EXPECT_EQ(PageRig::buttonStates(buttons), "EEE-EE---E");
    // Choosing a toggle changes only the page; nothing goes to the frame.
    EXPECT_TRUE(rig.takeSent().empty());
}

TEST(DVEAdvanced, valueButtonsSendTheirModes) {
    const struct {
        const char* name;
        int subMenu;
        // A pointer to the getter lets a row name its box before the page for that row exists.
        ToolBox* (DVEScreen::*box)() const;
        int tag;
        int listEntry; // -1: a stepping button
        // Only what lies between the COMM pair; the loop adds the bracket.
        std::vector<SentTriple> expected;
    } cases[] = {
        {"Mono", 7, &DVEScreen::advColorToolBox, 4, -1, {sent(kDveAdDevice, "DVEV_MonoMode", 1)}},
        {"Invert", 7, &DVEScreen::advColorToolBox, 9, -1, {sent(kDveAdDevice, "DVEV_InvertMode", 1)}},
        {"Image flip", 8, &DVEScreen::advExtraToolBox, 0, 3, {sent(kDveAdDevice, "DVEKF_AdvHVFlip", 3)}},
        {"KF freeze", 8, &DVEScreen::advExtraToolBox, 1, -1, {sent(kDveAdDevice, "DVEKF_AdvHVFrzMode", 1)}},
        {"Run freeze", 8, &DVEScreen::advExtraToolBox, 2, -1, {sent(kDveAdDevice, "DVEE_RunFrzMode", 1)}},
        {"Strobe", 8, &DVEScreen::advExtraToolBox, 3, -1, {sent(kDveAdDevice, "DVEKF_AdvHVStbMode", 1)}},
        {"De-interlacer", 8, &DVEScreen::advExtraProcToolBox, 2, 1, {sent(kDveAdDevice, "DVEKF_AdvDeinterlace", 1)}},
    };
    for (const auto& c : cases) {
        // A new rig for each row keeps one button's new value from being another row's starting
        // point.
        DveRig rig;
        DVEScreen* page = dveAdOpen(rig, c.subMenu);
        TouchButton* button = (page->*c.box)()->buttons().at(c.tag);
        ASSERT_TRUE(c.listEntry < 0 ? PageRig::click(button) : dveRigChoose(button, c.listEntry)) << c.name;
        // Comparing whole vectors checks order and the absence of extra messages. Image flip, list
        // entry 3, must give COMM 1, DVEKF_AdvHVFlip 3, COMM 0.
        std::vector<SentTriple> expected{dveAdComm(1)};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back(dveAdComm(0));
        EXPECT_EQ(rig.takeSent(), expected) << c.name;
    }
}

// While the effect runs the value buttons step back to the stored member and send nothing.
TEST(DVEAdvanced, valueButtonsStepBackWhileTheEffectRuns) {
    DveRig rig;
    DVEScreen* page = dveAdOpen(rig, DVEScreen::SubMenuExtras);
    // Both reports together put the effect in the running state in which the page refuses changes.
    rig.report(kDveAdDevice, QStringLiteral("DVEE_TBar_IgnoreME"), QStringLiteral("1 0"));
    rig.report(kDveAdDevice, QStringLiteral("DVEE_Arm"), QStringLiteral("1"));
    rig.takeSent();
    TouchButton* runFreeze = page->advExtraToolBox()->buttons().at(2);
    TouchButton* sharpness = page->advExtraProcToolBox()->buttons().at(0);
    // Three kinds of control are tried: a stepping button, a toggle and a list choice.
    PageRig::click(runFreeze);
    PageRig::click(sharpness);
    dveRigChoose(page->advExtraToolBox()->buttons().at(0), 2);
    EXPECT_TRUE(rig.takeSent().empty());
    // No report arrives after the clicks, so "Off" and the cleared check come from the page itself
    // putting the buttons back.
    EXPECT_EQ(runFreeze->valueBar()->text(), "Off");
    EXPECT_EQ(page->advExtraToolBox()->buttons().at(0)->valueBar()->text(), "Off");
    EXPECT_FALSE(sharpness->isChecked());
}

// Processing box: Sharpness, Flicker Filter, De-interlace, Motion Threshold, (Motion Info, never shown).
TEST(DVEAdvanced, processingButtonsFollowFormatDeInterlacerAndKeyFrame) {
    const struct {
        const char* format;
        const char* deInterlace;
        int keyFrame;
        std::string states;
    } cases[] = {
        {"1920x1080i @59.94", "0", 1, "EEEE-"},
        {"1920x1080i @59.94", "1", 1, "EEE--"}, // field to frame: no motion threshold
        {"1920x1080i @59.94", "0", 2, "dddd-"},
        {"1920x1080p @59.94", "0", 1, "E-d--"}, // progressive: no flicker filter, no de-interlacing
        {"1920x1080p @59.94", "0", 2, "d-d--"},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = dveAdOpen(rig, DVEScreen::SubMenuExtras);
        rig.report(QString(), QStringLiteral("OS_Format"), reportedFormatText(c.format));
        // Reported for key frame 1 in all rows, including those that go on to edit key frame 2.
        rig.report(kDveAdDevice, QStringLiteral("DVEKF_AdvDeinterlace"), QString::fromLatin1(c.deInterlace));
        // The total must be 2 before key frame 2 can be chosen below.
        rig.report(kDveAdDevice, QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
        // Key frames count from 1 and buttons from 0, so key frame 2 is button 1.
        PageRig::click(page->keyFrameToolBox()->buttons().at(c.keyFrame - 1));
        ASSERT_EQ(page->keyFrame(), c.keyFrame);
        EXPECT_EQ(PageRig::buttonStates(page->advExtraProcToolBox()->buttons()), c.states)
            << c.format << " " << c.deInterlace << " " << c.keyFrame;
        // Run freeze depends on the key frame alone here: it is enabled on key frame 1 in both
        // interlaced and progressive rows.
        EXPECT_EQ(page->advExtraToolBox()->buttons().at(2)->isEnabled(), c.keyFrame == 1) << "run freeze";
    }
}

// Editing key frame 2 unchecks the channel's processing toggles; back on key frame 1 they are offered again.
TEST(DVEAdvanced, keyFrame2UnchecksTheChannelToggles) {
    DveRig rig;
    DVEScreen* page = dveAdOpen(rig, DVEScreen::SubMenuExtras);
    rig.report(kDveAdDevice, QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
    // Selects key frame 1 explicitly, since the toggles are disabled while key frame 2 is edited.
    PageRig::click(page->keyFrameToolBox()->buttons().at(0));
    const QList<TouchButton*> buttons = page->advExtraProcToolBox()->buttons();
    PageRig::click(buttons.at(3));
    EXPECT_EQ(PageRig::buttonStates(buttons), "EEEC-");
    PageRig::click(page->keyFrameToolBox()->buttons().at(1));
    EXPECT_EQ(PageRig::buttonStates(buttons), "dddd-");
    // Going back enables the buttons but does not restore the check: Motion Threshold returns as
    // E, not C.
    PageRig::click(page->keyFrameToolBox()->buttons().at(0));
    EXPECT_EQ(PageRig::buttonStates(buttons), "EEEE-");
}

} // namespace

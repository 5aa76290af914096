// The DVE menu's knobs on the page rig: which knob page each sub-menu binds and what the knobs and their modifier
// buttons show, what a knob turn or a typed value sends on every page (with linked channels), Reset and the aspect
// lock, the value-cycling tool-bar entries and the change of border units.
#include "foundation/ColorConversions.h"
#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/DVEShadowGeometry.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"

#include "DveRig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace {

using DVEKnobTestPage = DVEScreen::KnobsBarBinding;

const char kDVEKnobTestComm[] = "|COMM";

// Opens a sub-menu by its button (0..4), as the operator does.
bool dveKnobTestSubMenu(DveRig& rig, int subMenu) {
    return PageRig::click(rig.dve()->mainSubMenuToolBox()->buttons().value(subMenu));
}

// Each sub-menu binds its page: the knobs' captions and states ('-' hidden), the aspect lock and Reset.
TEST(DVEScreenKnobs, eachSubMenuBindsItsKnobPage) {
    const struct {
        int subMenu;
        DVEKnobTestPage page;
        bool knobBar;
        QStringList texts;
        std::string states;
        bool lock;
        bool reset;
    } cases[] = {
        {1,
         DVEScreen::DVEKnobsSizePosition,
         true,
         {"H Size", "V Size", "H\nPosition", "V\nPosition"},
         "EEEE",
         true,
         true},
        {2,
         DVEScreen::DVEKnobsPanZoom,
         true,
         {"Source\nH Size", "Source\nV Size", "Source\nH Pos", "Source\nV Pos"},
         "EEEE",
         true,
         true},
        {3,
         DVEScreen::DVEKnobsMask,
         true,
         {"Mask\nTop", "Mask\nBottom", "Mask\nLeft", "Mask\nRight"},
         "EEEE",
         false,
         true},
        {0, DVEScreen::DVEKnobsEffectSetup, false, {}, "", false, false},
    };
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(dveKnobTestSubMenu(rig, c.subMenu)) << c.subMenu;
        EXPECT_EQ(page->knobsBarBinding(), c.page) << c.subMenu;
        EXPECT_EQ(page->knobsToolbar()->isVisible(), c.knobBar) << c.subMenu;
        if (c.knobBar) {
            EXPECT_EQ(rig.knobTexts(), c.texts) << c.subMenu;
            EXPECT_EQ(rig.knobStates(), c.states) << c.subMenu;
        }
        if (c.knobBar) {
            // Only the two size knobs move in even steps.
            const bool sizes = c.page != DVEScreen::DVEKnobsMask;
            for (int knob = 0; knob < 4; ++knob)
                EXPECT_EQ(page->knobsToolbar()->evenSteps(knob), sizes && knob < 2) << c.subMenu << " " << knob;
        }
        EXPECT_EQ(page->aspectLockButton()->isVisible(), c.lock) << c.subMenu;
        EXPECT_EQ(page->resetButton()->isVisible(), c.reset) << c.subMenu;
    }
    // The shot boxes have no knobs.
    ASSERT_TRUE(dveKnobTestSubMenu(rig, 1));
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_ShotBox));
    EXPECT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsNone);
    EXPECT_FALSE(page->knobsToolbar()->isVisible());
    EXPECT_FALSE(page->resetButton()->isVisible());
}

// A knob page shows only the knobs it names, whatever page came before, and a knob it hides sends nothing: Shadow
// Effects and Opacity reached from Effect Setup (which hid the whole bar after the size knobs), DVE Extras reached
// from Bright Contrast (which hid the last two knobs), on either key frame. Binding their third knob used to lay the
// bar out again and bring back the first two with the last page's captions.
TEST(DVEScreenKnobs, aPageShowsOnlyItsKnobsWhateverPageCameBefore) {
    enum Route { Shadow, Opacity, Extras };
    const struct {
        const char* name;
        Route route;
        int keyFrame;
        DVEKnobTestPage page;
        std::string states;
    } cases[] = {
        {"shadow effects after effect setup", Shadow, 1, DVEScreen::DVEKnobsShadow, "--EE"},
        {"opacity after effect setup", Opacity, 1, DVEScreen::DVEKnobsOpacity, "--EE"},
        {"extras after bright contrast", Extras, 1, DVEScreen::DVEKnobsExtras, "--d-"},
        {"extras after bright contrast, key frame 2", Extras, 2, DVEScreen::DVEKnobsExtras, "--d-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DveRig rig;
        DVEScreen* page = rig.show();
        ASSERT_NE(page, nullptr);
        if (c.keyFrame == 2) {
            // A second key frame reported is edited at once.
            rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
            ASSERT_EQ(page->keyFrame(), 2);
        }
        if (c.route == Extras) {
            ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_Advanced));
            ASSERT_TRUE(PageRig::click(page->advancedToolBox()->buttons().at(0)));
            ASSERT_TRUE(PageRig::click(page->advColorToolBox()->buttons().at(0))); // Bright Contrast
            ASSERT_EQ(rig.knobStates(), "EE--");
            ASSERT_TRUE(PageRig::click(page->advancedToolBox()->buttons().at(1)));
        } else {
            // Channel 1 feeds M/E 1 Key 2 in picture-in-picture, shadow on.
            rig.report(dveRigDevice(9, 1), QStringLiteral("DVE_Assign"), QStringLiteral("61"));
            rig.report(QStringLiteral("M/E 1, Key 2"), QStringLiteral("KY_PIPMode"), QStringLiteral("1"));
            rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_ShadowMode"), QStringLiteral("1"));
            ASSERT_EQ(rig.knobTexts().mid(0, 2), QStringList({"H Size", "V Size"}));
            ASSERT_TRUE(dveKnobTestSubMenu(rig, DVEScreen::SubMenuEffectSetup));
            ASSERT_FALSE(page->knobsToolbar()->isVisible());
            ASSERT_TRUE(dveKnobTestSubMenu(rig, DVEScreen::SubMenuBorderShadowOpacity));
            ASSERT_TRUE(PageRig::click(c.route == Shadow ? page->shadowToolBox()->buttons().at(2)
                                                         : page->opacityButton()));
        }
        ASSERT_EQ(page->knobsBarBinding(), c.page);
        EXPECT_TRUE(page->knobsToolbar()->isVisible());
        EXPECT_EQ(rig.knobStates(), c.states);
        rig.takeSent();
        rig.turnKnob(0, 1);
        rig.turnKnob(1, 1);
        EXPECT_EQ(dveRigRoute(rig.takeSent()), QStringList()) << "hidden knobs send nothing";
    }
}

// The custom-aspect page needs both the "Custom" aspect and the tool-bar button: it shows the aspect knob alone,
// without Reset or the lock; an aspect that is not custom keeps the size page.
TEST(DVEScreenKnobs, customAspectPageNeedsTheCustomAspectAndItsButton) {
    DveRig rig;
    DVEScreen* page = rig.show();
    CMaskWrapperScaled& window = DveRig::keyFrame(9, 1, 1).window;
    window.setOWinAspectRatioCustomFlag(true);
    page->updateOwinAspectRatio(1);
    EXPECT_EQ(page->owinAspect().value(), 0);
    EXPECT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsSizePosition);

    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_CustomAspect));
    EXPECT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsCustomAspect);
    EXPECT_EQ(rig.knobStates(), "---E");
    EXPECT_EQ(rig.knobTexts().value(3), "Custom\nAspect");
    EXPECT_FALSE(page->resetButton()->isVisible());
    EXPECT_FALSE(page->aspectLockButton()->isVisible());

    // A typed ratio of 1.7775 is 1778 thousandths, sent for the channel.
    rig.knobButton(3)->sendValueAndType(1.7775, false);
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(dveRigRoute(sent), QStringList({kDVEKnobTestComm, "6 9 1 1|DVEW_Window", kDVEKnobTestComm}));
    EXPECT_EQ(dveRigWindowFields(sent[1].value).value(16), 0); // custom
    unsigned int aspect = 0;
    window.getOWinAspectRatio(&aspect);
    EXPECT_EQ(aspect, 1778U);

    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_CustomAspect));
    EXPECT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsSizePosition);
}

// A window knob changes the cached window of the key frame on screen and sends it, with every linked channel's, in
// one bracket; the lock of the size page keeps the aspect, for every channel and key frame.
TEST(DVEScreenKnobs, windowKnobsSendTheLinkedWindows) {
    DveRig rig;
    DVEScreen* page = rig.show();
    // Channels 1, 2 and 4 linked: (9, 1), (9, 2), (10, 2).
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("11"));
    page->setSubScreen(QStringLiteral("Channel2"));
    rig.takeSent();

    rig.knobButton(2)->sendValueAndType(100, false);
    std::vector<SentTriple> sent = rig.takeSent();
    EXPECT_EQ(dveRigRoute(sent), QStringList({kDVEKnobTestComm, "6 9 2 1|DVEW_Window", "6 10 2 1|DVEW_Window",
                                              "6 9 1 1|DVEW_Window", kDVEKnobTestComm}));
    ASSERT_GE(sent.size(), 2U);
    EXPECT_EQ(sent.front().value, QVariant(QStringLiteral("1")));
    EXPECT_EQ(sent.back().value, QVariant(QStringLiteral("0")));
    EXPECT_EQ(dveRigOwinCentre(sent[1].value), QList<double>({100, 270, 960, 540}));

    // Locked (as it starts): the height follows the width.
    rig.knobButton(0)->sendValueAndType(480, false);
    sent = rig.takeSent();
    ASSERT_GE(sent.size(), 2U);
    EXPECT_EQ(dveRigOwinCentre(sent[1].value).mid(2, 2), QList<double>({480, 270}));
    // Unlocked on this channel, the lock stays open for another channel.
    ASSERT_TRUE(PageRig::click(page->aspectLockButton()));
    EXPECT_EQ(page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(false));
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("0"));
    page->setSubScreen(QStringLiteral("Channel3"));
    rig.takeSent();
    rig.knobButton(0)->sendValueAndType(480, false);
    sent = rig.takeSent();
    ASSERT_EQ(dveRigRoute(sent), QStringList({kDVEKnobTestComm, "6 10 1 1|DVEW_Window", kDVEKnobTestComm}));
    EXPECT_EQ(dveRigOwinCentre(sent[1].value).mid(2, 2), QList<double>({480, 540}));
}

// Size and Position and Pan Zoom each keep their own lock: a press turns over the lock that page shows, first time,
// whatever was pressed on the other page; a width step then keeps or frees the height as shown.
TEST(DVEScreenKnobs, eachWindowPageLockActsAsShown) {
    const struct {
        int firstPage; // the sub-menu whose lock is opened first
        int secondPage;
        int heightField; // the height in the sent window: 3 the output window, 7 the input window
    } cases[] = {
        {DVEScreen::SubMenuPanZoom, DVEScreen::SubMenuSizePosition, 3},
        {DVEScreen::SubMenuSizePosition, DVEScreen::SubMenuPanZoom, 7},
    };
    for (const auto& c : cases) {
        DveRig rig;
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEW_Window"),
                   QStringLiteral("0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,0,0,1778,1.778"));
        DVEScreen* page = rig.show();
        ASSERT_TRUE(dveKnobTestSubMenu(rig, c.firstPage)) << c.firstPage;
        ASSERT_TRUE(PageRig::click(page->aspectLockButton())) << c.firstPage;
        EXPECT_EQ(page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(false)) << c.firstPage;

        ASSERT_TRUE(dveKnobTestSubMenu(rig, c.secondPage)) << c.firstPage;
        EXPECT_EQ(page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(true)) << c.firstPage;
        // Still locked: a width step moves the height with it.
        rig.takeSent();
        rig.turnKnob(0, -1);
        std::vector<SentTriple> sent = rig.takeSent();
        ASSERT_EQ(sent.size(), 3U) << c.firstPage;
        EXPECT_LT(dveRigWindowFields(sent[1].value).value(c.heightField), 1080) << c.firstPage;
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEW_Window"),
                   QStringLiteral("0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,0,0,1778,1.778"));

        // The first press opens the lock shown closed, and the height stays.
        ASSERT_TRUE(PageRig::click(page->aspectLockButton())) << c.firstPage;
        EXPECT_EQ(page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(false)) << c.firstPage;
        rig.takeSent();
        rig.turnKnob(0, -1);
        sent = rig.takeSent();
        ASSERT_EQ(sent.size(), 3U) << c.firstPage;
        EXPECT_EQ(dveRigWindowFields(sent[1].value).value(c.heightField), 1080) << c.firstPage;
        EXPECT_LT(dveRigWindowFields(sent[1].value).value(c.heightField - 1), 1920) << c.firstPage;

        // Back on the first page its lock is still open, and a press closes it.
        ASSERT_TRUE(dveKnobTestSubMenu(rig, c.firstPage)) << c.firstPage;
        EXPECT_EQ(page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(false)) << c.firstPage;
        ASSERT_TRUE(PageRig::click(page->aspectLockButton())) << c.firstPage;
        EXPECT_EQ(page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(true)) << c.firstPage;
    }
}

// Every other page sends its setting through the link manager: a turn as a step (the relative flag), a typed value
// as it is, always in a bracket; knobs a page leaves unnamed send nothing.
TEST(DVEScreenKnobs, settingPagesSendTheirProperties) {
    const struct {
        DVEKnobTestPage page;
        int knob;
        QStringList route; // between the brackets
    } cases[] = {
        {DVEScreen::DVEKnobsBorder, 3, {"6 9 1 1|DVEB_BorderWidth"}},
        {DVEScreen::DVEKnobsBorder, 0, {"6 9 1 1|DVEB_BorderColor"}},
        {DVEScreen::DVEKnobsShadowSizePosition, 2, {"6 9 1 1|DVEB_ShadowWindow"}},
        {DVEScreen::DVEKnobsShadow, 2, {"6 9 1 1|DVEB_ShadowColor"}},
        {DVEScreen::DVEKnobsShadow, 3, {"6 9 1 1|DVEB_ShadowEdgeWidth"}},
        {DVEScreen::DVEKnobsOpacity, 2, {"6 9 1 1|DVEKF_Opacity"}},
        {DVEScreen::DVEKnobsOpacity, 3, {"6 9 1 1|DVEB_ShadowOpacity"}},
        {DVEScreen::DVEKnobsBrightContrast, 1, {"6 9 1 1|DVEV_Contrast"}},
        {DVEScreen::DVEKnobsRGBBright, 2, {"6 9 1 1|DVEV_BlueBright"}},
        {DVEScreen::DVEKnobsRGBContrast, 0, {"6 9 1 1|DVEV_RedContrast"}},
        {DVEScreen::DVEKnobsHueSat, 1, {"6 9 1 1|DVEV_Saturation"}},
        {DVEScreen::DVEKnobsExtras, 1, {"6 9 1 1|DVEKF_AdvMotionThreshold"}},
        {DVEScreen::DVEKnobsExtras, 2, {"6 9 1 1|DVEKF_AdvHVStbRate"}},
        // Neither sharpness nor flicker chosen: the first extras knob has nothing to send.
        {DVEScreen::DVEKnobsExtras, 0, {}},
        {DVEScreen::DVEKnobsShadow, 0, {}},
    };
    DveRig rig;
    DVEScreen* page = rig.show();
    for (const auto& c : cases) {
        dveRigSetKnobPage(page, c.page);
        rig.takeSent();
        rig.knobButton(c.knob)->sendValueAndType(3, false);
        QStringList expected;
        if (!c.route.isEmpty())
            expected << kDVEKnobTestComm << c.route << kDVEKnobTestComm;
        EXPECT_EQ(dveRigRoute(rig.takeSent()), expected) << c.page << " knob " << c.knob;
    }
}

// A colour never reported turns from the levels the knobs show (Y, Cb, Cr 0: hue 120, saturation 100, lightness 15;
// shadow 0 per cent), and a second turn before the echo keeps the first.
TEST(DVEScreenKnobs, aColourNeverReportedTurnsFromTheLevelsShown) {
    const auto border = [](unsigned short hue, unsigned short saturation, unsigned short lightness) {
        unsigned short cr = 0;
        unsigned short y = 0;
        unsigned short cb = 0;
        HSL_2_YCbCr(hue, saturation, lightness, &cr, &y, &cb);
        return QString::asprintf("%d %d %d", y, cb, cr);
    };
    const struct {
        const char* name;
        DVEKnobTestPage page;
        std::vector<std::pair<int, int>> turns; // knob, ticks
        QString lastSent;
    } cases[] = {
        {"hue", DVEScreen::DVEKnobsBorder, {{0, 1}}, border(121, 100, 15)},
        {"lightness", DVEScreen::DVEKnobsBorder, {{2, 1}}, border(120, 100, 16)},
        {"hue then saturation", DVEScreen::DVEKnobsBorder, {{0, 1}, {1, -1}}, border(121, 99, 15)},
        {"shadow", DVEScreen::DVEKnobsShadow, {{2, 1}}, QString::asprintf("%u 32768 32768", static_cast<unsigned>(CalcShadowY(1)))},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = rig.show();
        ASSERT_NE(page, nullptr);
        dveRigSetKnobPage(page, c.page);
        rig.takeSent();
        for (const auto& [knob, ticks] : c.turns)
            rig.turnKnob(knob, ticks);
        const std::vector<SentTriple> sent = rig.takeSent();
        ASSERT_GE(sent.size(), 3U) << c.name;
        EXPECT_EQ(sent[sent.size() - 2].value.toString(), c.lastSent) << c.name;
    }
}

// A knob turn is a step: every linked channel's setting moves by the same difference from its own value.
TEST(DVEScreenKnobs, aTurnMovesTheLinkedSettingsAlike) {
    DveRig rig;
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("50"));
    rig.report(dveRigDevice(9, 2), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("30"));
    DVEScreen* page = rig.show();
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("3")); // channels 1 and 2
    dveRigSetKnobPage(page, DVEScreen::DVEKnobsShadow);
    rig.takeSent();
    rig.turnKnob(3, -1);
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(dveRigRoute(sent), QStringList({kDVEKnobTestComm, "6 9 1 1|DVEB_ShadowEdgeWidth",
                                              "6 9 2 1|DVEB_ShadowEdgeWidth", kDVEKnobTestComm}));
    EXPECT_EQ(sent[1].value.toDouble(), 49.0);
    EXPECT_EQ(sent[2].value.toDouble(), 29.0);
}

// A hue the frame reports below zero is cached with its sign: the Hue knob of the channel brought on screen shows it,
// and a turn either way steps from it.
TEST(DVEScreenKnobs, aNegativeHueFromTheCacheIsWhereTheHueKnobTurnsFrom) {
    const struct {
        int ticks;
        double sent;
    } cases[] = {{1, -29.0}, {-1, -31.0}};
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = rig.show();
        ASSERT_NE(page, nullptr);
        rig.report(dveRigDevice(10, 2), QStringLiteral("DVEV_Hue"), QStringLiteral("-30")); // channel 4, not on screen
        EXPECT_EQ(DveRig::keyFrame(10, 2, 1).video.hue, -30);
        rig.show({QStringLiteral("Channel4")});
        const Property* hue = page->knobProperty(DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Hue);
        ASSERT_NE(hue, nullptr);
        EXPECT_EQ(hue->value().toInt(), -30);
        dveRigSetKnobPage(page, DVEScreen::DVEKnobsHueSat);
        rig.takeSent();
        rig.turnKnob(0, c.ticks);
        const std::vector<SentTriple> sent = rig.takeSent();
        ASSERT_EQ(dveRigRoute(sent), QStringList({kDVEKnobTestComm, "6 10 2 1|DVEV_Hue", kDVEKnobTestComm}))
            << c.ticks;
        EXPECT_EQ(sent[1].value.toDouble(), c.sent) << c.ticks;
    }
}

// Every colour report but the two mode switches rebinds the knobs, also one whose name matches no setting: the
// knob shows the key frame's property again (here set behind the knob's back).
TEST(DVEScreenKnobs, colourReportsRebindTheKnobs) {
    const struct {
        const char* property;
        const char* value;
        bool rebinds;
    } cases[] = {
        {"DVEV_BrightnessOffset", "5", true}, {"DVEV_ContrastCurve", "5", true}, {"DVEV_Colorspace", "1", true},
        {"DVEV_Saturation", "90", true},      {"DVEV_MonoMode", "1", false},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = rig.show();
        ASSERT_NE(page, nullptr);
        dveRigSetKnobPage(page, DVEScreen::DVEKnobsBrightContrast);
        Property* bright = page->knobProperty(DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Bright);
        ASSERT_NE(bright, nullptr);
        const int shown = bright->value().toInt();
        ASSERT_EQ(rig.knobButton(0)->value().toInt(), shown) << c.property;
        bright->setValue(shown + 7);
        ASSERT_EQ(rig.knobButton(0)->value().toInt(), shown) << c.property;
        rig.report(dveRigDevice(9, 1), QString::fromLatin1(c.property), QString::fromLatin1(c.value));
        EXPECT_EQ(rig.knobButton(0)->value().toInt(), c.rebinds ? shown + 7 : shown) << c.property;
    }
}

// The border's colour knobs rest while the border is soft; its width knob still sends.
TEST(DVEScreenKnobs, softBorderLeavesTheColourKnobsIdle) {
    DveRig rig;
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_BorderMode"), QStringLiteral("2"));
    DVEScreen* page = rig.show();
    dveRigSetKnobPage(page, DVEScreen::DVEKnobsBorder);
    EXPECT_EQ(rig.knobStates(), "dddE");
    rig.takeSent();
    for (int knob = 0; knob < 3; ++knob)
        rig.knobButton(knob)->sendValueAndType(10, false);
    EXPECT_TRUE(rig.takeSent().empty());
    rig.knobButton(3)->sendValueAndType(4.0f, false);
    EXPECT_EQ(dveRigRoute(rig.takeSent()),
              QStringList({kDVEKnobTestComm, "6 9 1 1|DVEB_BorderWidth", kDVEKnobTestComm}));
}

// Reset sends each page's defaults, in the page's order; the window pages reset the cached window and send it.
TEST(DVEScreenKnobs, resetSendsThePageDefaults) {
    const struct {
        DVEKnobTestPage page;
        QStringList route;
    } cases[] = {
        {DVEScreen::DVEKnobsSizePosition, {kDVEKnobTestComm, "6 9 1 1|DVEW_Window", kDVEKnobTestComm}},
        {DVEScreen::DVEKnobsMask, {kDVEKnobTestComm, "6 9 1 1|DVEW_Window", kDVEKnobTestComm}},
        {DVEScreen::DVEKnobsOpacity,
         {kDVEKnobTestComm, "6 9 1 1|DVEKF_Opacity", kDVEKnobTestComm, kDVEKnobTestComm, "6 9 1 1|DVEB_ShadowOpacity",
          kDVEKnobTestComm}},
        {DVEScreen::DVEKnobsShadowSizePosition, {kDVEKnobTestComm, "6 9 1 1|DVEB_ShadowWindow", kDVEKnobTestComm}},
        {DVEScreen::DVEKnobsShadow,
         {kDVEKnobTestComm, "6 9 1 1|DVEB_ShadowColor", kDVEKnobTestComm, kDVEKnobTestComm,
          "6 9 1 1|DVEB_ShadowEdgeWidth", kDVEKnobTestComm}},
    };
    DveRig rig;
    DVEScreen* page = rig.show();
    for (const auto& c : cases) {
        dveRigSetKnobPage(page, c.page);
        page->setStateKnobModifierButtons(c.page);
        rig.takeSent();
        ASSERT_TRUE(PageRig::click(page->resetButton())) << c.page;
        EXPECT_EQ(dveRigRoute(rig.takeSent()), c.route) << c.page;
    }
    // The opacity defaults are the model's: 100 for the key frame, 50 for the shadow.
    dveRigSetKnobPage(page, DVEScreen::DVEKnobsOpacity);
    ASSERT_TRUE(PageRig::click(page->resetButton()));
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(sent.size(), 6U);
    EXPECT_EQ(sent[1].value.toDouble(), 100.0);
    EXPECT_EQ(sent[4].value.toDouble(), 50.0);
}

// A channel in motion refuses every knob, Reset and the value entries put their former values back.
TEST(DVEScreenKnobs, aChannelInMotionRefusesAdjustment) {
    DveRig rig;
    DVEScreen* page = rig.show();
    CardDVEChannelInfo& record = DveRig::channel(9, 1);
    record.iTBarME = 1;
    record.bArmed = true;
    rig.takeSent();
    rig.knobButton(2)->sendValueAndType(100, false);
    rig.turnKnob(0, 1);
    PageRig::click(page->resetButton());
    EXPECT_TRUE(rig.takeSent().empty());
    TouchButton* aspect = rig.toolBarButton(DVEScreen::TB_AspectRatio);
    aspect->setValue(QVariant(EnumValue(QStringLiteral("AspectRatio"), 0)));
    aspect->sendValue(aspect->value());
    EXPECT_EQ(EnumValue(aspect->value().toStringList()).value(), page->owinAspect().value());
    EXPECT_TRUE(rig.takeSent().empty());
}

// The link entry only opens the keypad and keeps showing the link state; "Custom" marks the window custom and
// sends nothing; another aspect is applied around the centre and sent.
TEST(DVEScreenKnobs, valueEntriesOfTheToolBar) {
    DveRig rig;
    DVEScreen* page = rig.show();
    rig.takeSent();
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_DVELink));
    EXPECT_TRUE(page->linkKeypad()->isVisible());
    EXPECT_EQ(EnumValue(rig.toolBarButton(DVEScreen::TB_DVELink)->value().toStringList()).value(), 0);
    EXPECT_EQ(page->linkState().value(), 0);
    EXPECT_TRUE(rig.takeSent().empty());
    page->linkKeypad()->hide();
    rig.takeSent();

    TouchButton* aspect = rig.toolBarButton(DVEScreen::TB_AspectRatio);
    const auto choose = [aspect](int member) {
        aspect->setValue(QVariant(EnumValue(QStringLiteral("AspectRatio"), member)));
        aspect->sendValue(aspect->value());
    };
    choose(0);
    EXPECT_EQ(dveRigRoute(rig.takeSent()), QStringList());
    EXPECT_EQ(page->owinAspect().value(), 0);
    bool custom = false;
    DveRig::keyFrame(9, 1, 1).window.getOWinAspectRatioCustomFlag(&custom);
    EXPECT_TRUE(custom);
    EXPECT_TRUE(rig.toolBarButton(DVEScreen::TB_CustomAspect)->isVisible());

    choose(3); // 4:3
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(dveRigRoute(sent), QStringList({kDVEKnobTestComm, "6 9 1 1|DVEW_Window", kDVEKnobTestComm}));
    EXPECT_EQ(dveRigWindowFields(sent[1].value).value(16), 1333);
}

// The units button converts the width with the output window's width and sends units and width in one bracket.
TEST(DVEScreenKnobs, borderUnitsConvertTheWidth) {
    const struct {
        int from;
        int to;
        QVariant width; // the width before
        int windowWidth;
        QStringList route;
        QVariant sentWidth; // invalid: none sent
    } cases[] = {
        {1,
         0,
         QVariant(2.0f),
         1280,
         {kDVEKnobTestComm, "6 9 1 1|DVEB_BorderUnits", "6 9 1 1|DVEB_BorderWidth", kDVEKnobTestComm},
         QVariant(25)},
        {0,
         1,
         QVariant(32),
         1280,
         {kDVEKnobTestComm, "6 9 1 1|DVEB_BorderUnits", "6 9 1 1|DVEB_BorderWidth", kDVEKnobTestComm},
         QVariant(2.5f)},
        {1, 1, QVariant(2.0f), 1280, {kDVEKnobTestComm, "6 9 1 1|DVEB_BorderUnits", kDVEKnobTestComm}, QVariant()},
    };
    for (const auto& c : cases) {
        DveRig rig;
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_BorderUnits"), QString::number(c.from));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEW_Window"),
                   dveRigWindowText(0, 0, c.windowWidth, c.windowWidth * 9 / 16));
        DVEScreen* page = rig.show();
        page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderWidth)->setValue(c.width);
        rig.takeSent();
        // The units button of the border panel.
        TouchButton units(nullptr);
        units.setTag(2);
        QObject::connect(&units, SIGNAL(valueChanged(QVariant)), page,
                         SLOT(onSubMenuBSOBorderButtonValueChanged(QVariant)));
        units.sendValue(QVariant(EnumValue(QStringLiteral("DVEBorderUnits"), c.to)));
        const std::vector<SentTriple> sent = rig.takeSent();
        EXPECT_EQ(dveRigRoute(sent), c.route) << c.from << "->" << c.to;
        ASSERT_GE(sent.size(), 3U);
        EXPECT_EQ(sent[1].value, QVariant(c.to)) << c.from << "->" << c.to;
        if (c.sentWidth.isValid()) {
            EXPECT_EQ(sent[2].value.metaType(), c.sentWidth.metaType()) << c.from << "->" << c.to;
            EXPECT_EQ(sent[2].value, c.sentWidth) << c.from << "->" << c.to;
        }
    }
}

} // namespace

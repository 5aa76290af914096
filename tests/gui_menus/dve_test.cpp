// The DVE menu on the page rig: its enumerations, the channel it opens on (first show, another menu's request),
// sub-menu switching with its tool bars, titles and prompts, the tool-bar presses, the channel table, the live
// lamps, the link restriction, and the reported values that reach the page's knob properties.
#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "gui_menus/DveRig.h"
#include "support/MessageCapture.h"
#include "support/PageRig.h"
#include "support/QStringPrinter.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kDVEMenuTitle[] = "DVE Menu";
const char kDVETestCardMissing[] = "WARNING: DVE card missing.  Adjustments will not be visible";
const char kDVETestInMotion[] = "NOTE: DVE currently in motion. No user adjustments can be made";
const char kDVETestSizePrompt[] = "Adjust image size and position.  Use the presets, Joystick, or knobs ";

QStringList dveTestTableRow(const DVEScreen& page) {
    QStringList row;
    for (int column = 0; column < page.channelTable()->columnCount(); ++column)
        row << page.channelTable()->item(0, column)->text();
    return row;
}

QColor dveTestPromptColour(const PageRig& rig) {
    return rig.window().pagePromptBar()->textColor();
}

QColor dveTestLED(const DVEScreen& page, int keyFrame) {
    return page.liveLED(keyFrame)->backgroundBrush().color();
}

// A property's value as text: an enumeration member as "index enumeration".
QString dveTestText(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(' ');
    return v.typeId() == QMetaType::Float ? QString::number(v.toFloat()) : v.toString();
}

QString dveTestValue(const Property* property) {
    return property != nullptr ? dveTestText(property->value()) : QStringLiteral("<none>");
}

TEST(DVEScreen, registersItsEnumerationsAtStartUp) {
    const struct {
        const char* name;
        QStringList members;
        QStringList texts;
        QStringList abbreviations;
        QColor back;
    } cases[] = {
        {"DVEOnOff", {"Off", "On"}, {"Off", "On"}, {"Off", "On"}, Colors::functionButtonColor},
        {"DVEChannelAll",
         {"Channel1", "Channel2", "Channel3", "Channel4"},
         {"Channel\n1", "Channel\n2", "Channel\n3", "Channel\n4"},
         {"Ch 1", "Ch 2", "Ch 3", "Ch 4"},
         Colors::subMenuButtonColor},
        {"AspectRatio",
         {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"},
         {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"},
         {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"},
         Colors::functionButtonColor},
        {"DVEBorderMode",
         {"Off", "Hard", "Soft", "Halo", "Inside Halo", "Outside Halo"},
         {"Off", "Hard", "Soft", "Halo", "Inside Halo", "Outside Halo"},
         {"Off", "Hard", "Soft", "Halo", "In Halo", "Out Halo"},
         Colors::functionButtonColor},
        {"DVEBorderUnits",
         {"Pixels", "Percent"},
         {"Pixels", "Percent"},
         {"Pixels", "Percent"},
         Colors::functionButtonColor},
        {"DVEImageFlip",
         {"Off", "H", "V", "H+V"},
         {"Off", "H", "V", "H+V"},
         {"Off", "H", "V", "H+V"},
         Colors::functionButtonColor},
    };
    for (const auto& c : cases) {
        const Enum* e = Enum::all().value(QString::fromLatin1(c.name));
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->memberNames(), c.members) << c.name;
        for (int i = 0; i < c.members.size(); ++i) {
            EXPECT_EQ(e->multiline(i), c.texts[i]) << c.name << " " << i;
            EXPECT_EQ(e->abbreviation(i), c.abbreviations[i]) << c.name << " " << i;
            EXPECT_EQ(e->backColor(i), c.back) << c.name << " " << i;
            EXPECT_EQ(e->textColor(i), Colors::white) << c.name << " " << i;
        }
    }
    EXPECT_EQ(DVEScreen::m_eDVEEnumAll, Enum::all().value(QStringLiteral("DVEChannelAll")));
}

// The lock pictures are looked up in the resources; one that does not load is logged and the drawn padlock shows.
TEST(DVEScreen, lockPicturesThatDoNotLoadAreLoggedAndDrawn) {
    MessageCapture capture;
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(capture.Contains("Lock closed image load failed")) << capture.All();
    EXPECT_TRUE(capture.Contains("lock opened imageload failed")) << capture.All();
    EXPECT_EQ(page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(true));
}

// Both key frames have lists of their own, in the positions every area indexes, each loaded at the first show
// from its own key frame's cached record: key frame 1 as the rig leaves it (a 960 x 540 window in the top-left
// corner, the rest at the record's start), key frame 2 (the channel has two) with a window in the bottom-right
// corner, a shadow at (20, -30) of 140 x 100 % in the frame's form (shown centre-based, the vertical position
// negated) and an edge width of 80 reported. The channel's own settings (the flicker filter) are loaded into key
// frame 1's list only. Position limits follow the window; the other limits and defaults are those the lists are
// built with.
TEST(DVEScreen, buildsTheKnobPropertiesOfBothKeyFrames) {
    const struct {
        DVEScreen::PropertyList list;
        int position;
        const char* name;
        const char* label;
        const char* value1;
        const char* value2;
        const char* minimum; // "" for none
        const char* maximum;
        const char* defaultValue;
    } cases[] = {
        {DVEScreen::PL_SizePos, DVEScreen::SP_HPos, "HPos", "H\nPosition", "-480", "480", "-33247", "32287", ""},
        {DVEScreen::PL_SizePos, DVEScreen::SP_OwinCustomAspect, "OwinCustomAspect", "Custom\nAspect", "1.778",
         "1.778", "1", "10", "1"},
        {DVEScreen::PL_Mask, DVEScreen::MP_MaskRight, "MaskRight", "Mask\nRight", "0", "0", "0", "100", ""},
        {DVEScreen::PL_ShadowSizePos, DVEScreen::SSP_HShadowSize, "HShadowSize", "Shadow\nH Size", "0", "140", "100",
         "200", "100"},
        {DVEScreen::PL_ShadowSizePos, DVEScreen::SSP_HShadowPos, "HShadowPos", "Shadow\nH Pos", "-50", "40", "-100",
         "100", "7"},
        {DVEScreen::PL_ShadowSizePos, DVEScreen::SSP_VShadowPos, "VShadowPos", "Shadow\nV Pos", "50", "30", "-100",
         "100", "-10"},
        {DVEScreen::PL_Border, DVEScreen::BP_BorderWidth, "BorderWidth", "Width", "0", "0", "0", "2048", "2"},
        {DVEScreen::PL_Border, DVEScreen::BP_BorderUnits, "BorderUnits", "BorderUnits", "1", "1", "0", "1", "1"},
        {DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowLuma, "ShadowLuma", "Shadow\nLuma", "0", "0", "0", "100", "0"},
        {DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowEdgeWidth, "ShadowEdgeWidth", "Edge\nWidth", "0", "80", "0",
         "512", "50"},
        {DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowMode, "ShadowMode", "ShadowMode", "0", "0", "", "", ""},
        {DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowHue, "ShadowHue", "", "120", "120", "0", "360", "50"},
        {DVEScreen::PL_Shadow, DVEScreen::SHP_OverallOpacity, "OverallOpacity", "Overall\nOpacity", "100", "100", "0",
         "100", "100"},
        {DVEScreen::PL_AdvColor, DVEScreen::AC_Gamma, "Gamma", "Gamma", "1", "1", "0.3", "3", "1"},
        {DVEScreen::PL_AdvColor, DVEScreen::AC_Hue, "Hue", "Hue", "0", "0", "-180", "180", "0"},
        {DVEScreen::PL_AdvColor, DVEScreen::AC_Invert, "Invert", "Invert", "0 DVEOnOff", "0 DVEOnOff", "", "", ""},
        {DVEScreen::PL_AdvExtra, DVEScreen::AE_ExtraFlicker, "ExtraFlicker", "Flicker-\nFilter", "0", "12", "0", "20",
         "12"},
        {DVEScreen::PL_AdvExtra, DVEScreen::AE_ExtraDeInterlace, "ExtraDeInterlace", "De-\nIntrlace",
         "0 DeInterlace", "0 DeInterlace", "", "", ""},
        {DVEScreen::PL_AdvExtra, DVEScreen::AE_ExtraStrobe, "ExtraStrobe", "Strobe", "0 DVEOnOff", "0 DVEOnOff", "",
         "", ""},
    };
    const int lengths[] = {5, 5, 4, 4, 6, 10, 13, 9};
    DveRig rig;
    DveRig::channel(9, 1).keyFrameTotal = 2;
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEW_Window"), dveRigWindowText(960, 540, 960, 540));
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEB_ShadowWindow"), QStringLiteral("20 -30 140 100"));
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("80"));
    const DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    for (int list = 0; list < DVEScreen::PL_Count; ++list)
        for (int kf = 1; kf <= 2; ++kf) {
            const auto l = static_cast<DVEScreen::PropertyList>(list);
            EXPECT_NE(page->knobProperty(l, kf, lengths[list] - 1), nullptr) << list << " " << kf;
            EXPECT_EQ(page->knobProperty(l, kf, lengths[list]), nullptr) << list << " " << kf;
        }
    for (const auto& c : cases) {
        const Property* one = page->knobProperty(c.list, 1, c.position);
        const Property* two = page->knobProperty(c.list, 2, c.position);
        ASSERT_NE(one, nullptr) << c.name;
        EXPECT_NE(one, two) << c.name;
        EXPECT_EQ(one->name(), c.name);
        EXPECT_EQ(one->label(), c.label) << c.name;
        EXPECT_EQ(dveTestValue(one), c.value1) << c.name;
        EXPECT_EQ(dveTestText(one->minimum()), c.minimum) << c.name;
        EXPECT_EQ(dveTestText(one->maximum()), c.maximum) << c.name;
        EXPECT_EQ(dveTestText(one->defaultValue()), c.defaultValue) << c.name;
        EXPECT_EQ(dveTestValue(two), c.value2) << c.name;
    }
    EXPECT_EQ(page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderWidth)->value().typeId(),
              QMetaType::Float);
    EXPECT_EQ(page->knobProperty(DVEScreen::PL_Mask, 1, DVEScreen::MP_MaskTop)->value().typeId(), QMetaType::Double);
}

// The shadow's width and height are unsigned on the knobs, whether loaded with the channel or reported later; its
// position stays signed.
TEST(DVEScreen, shadowSizesStayUnsigned) {
    DveRig rig;
    const DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    for (const char* report : {"", "20 30 150 120"}) {
        if (*report != 0)
            rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_ShadowWindow"), QString::fromLatin1(report));
        for (int position : {DVEScreen::SSP_HShadowSize, DVEScreen::SSP_VShadowSize})
            EXPECT_EQ(page->knobProperty(DVEScreen::PL_ShadowSizePos, 1, position)->value().typeId(), QMetaType::UInt)
                << report << " " << position;
        EXPECT_EQ(page->knobProperty(DVEScreen::PL_ShadowSizePos, 1, DVEScreen::SSP_VShadowPos)->value().typeId(),
                  QMetaType::Int)
            << report;
    }
}

// The first show takes the first ready DVE card's first channel, with the key frame the channel had selected,
// and opens Size and Position; without a card nothing is loaded and the prompt warns in yellow.
TEST(DVEScreen, firstShowOpensTheFirstReadyChannel) {
    const struct {
        bool slot9;
        bool slot10;
        int selectedKeyFrame; // of the first channel of the card taken
        int dveChannel;
        int slot;
        int keyFrame;
        const char* title;
        const char* prompt;
        QColor promptColour;
    } cases[] = {
        {true, true, 1, 1, 9, 1, "DVE Menu:  Channel 1", kDVETestSizePrompt, Colors::white},
        {true, false, 2, 1, 9, 2, "DVE Menu:  Channel 1", kDVETestSizePrompt, Colors::white},
        {false, true, 1, 3, 10, 1, "DVE Menu:  Channel 3", kDVETestSizePrompt, Colors::white},
        {false, false, 1, 1, 0, 1, "DVE Menu", kDVETestCardMissing, Colors::yellow},
    };
    for (const auto& c : cases) {
        DveRig rig(c.slot9, c.slot10);
        if (c.slot != 0) {
            DveRig::channel(c.slot, 1).selectedKeyFrame = static_cast<uint8_t>(c.selectedKeyFrame);
            DveRig::channel(c.slot, 1).keyFrameTotal = 2; // a second key frame exists to be selected
        }
        const DVEScreen* page = rig.show();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->dveChannel(), c.dveChannel) << c.slot;
        EXPECT_EQ(page->channelValue().value(), c.dveChannel - 1) << c.slot;
        EXPECT_EQ(page->slot(), c.slot);
        EXPECT_EQ(page->cardChannel(), 1);
        EXPECT_EQ(page->keyFrame(), c.keyFrame) << c.slot;
        EXPECT_EQ(page->keyFrameToolBox()->buttons().at(c.keyFrame - 1)->isChecked(), true) << c.slot;
        EXPECT_EQ(page->keyFrameToolBox()->buttons().at(2 - c.keyFrame)->isChecked(), false) << c.slot;
        EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuSizePosition);
        EXPECT_TRUE(page->mainSubMenuToolBox()->buttons().at(1)->isChecked());
        EXPECT_EQ(rig.title(), c.title);
        EXPECT_EQ(rig.prompt(), c.prompt) << c.slot;
        EXPECT_EQ(dveTestPromptColour(rig), c.promptColour) << c.slot;
        EXPECT_EQ(rig.toolBarTexts().at(0), "DVE");
    }
}

// Each sub-menu with its tool bar, title and prompt; Back returns from Advanced to where it was entered; showing
// the page again comes back to Size and Position (without "Adjust Custom Aspect": the rig's windows are 16:9).
TEST(DVEScreen, subMenusShowTheirToolBarTitleAndPrompt) {
    enum Press { Main, Tool, Reshow };
    const struct {
        Press kind;
        int index;
        int subMenu;
        const char* title;
        const char* prompt;
        std::string toolBar; // '-' hidden, 'E' enabled, 'C' checked, 'd' disabled
    } cases[] = {
        {Main, 3, 3, "DVE Menu:  Channel 1", "Mask the image as desired.  Use the presets, Joystick or knobs.",
         "EEEE-E--EE"},
        {Main, 0, 0, "DVE Menu:  Channel 1", "Set up effect and keyframe parameters.", "EEEE-E--EE"},
        {Main, 2, 2, "DVE Menu:  Channel 1", "Pan and zoom the source inside the PIP.  Use the Joystick or the knobs",
         "EEEE-E--EE"},
        {Tool, 9, 7, "DVE Menu > Advanced", "Set color effects for the selected keyframe.", "EEE--E---E"},
        {Tool, 9, 2, "DVE Menu:  Channel 1", "Pan and zoom the source inside the PIP.  Use the Joystick or the knobs",
         "EEEE-E--EE"},
        {Main, 4, 4, "DVE Menu:  Channel 1", "Select and adjust the keyframe's border, shadow and opacity parameters",
         "EEEE-E--EE"},
        {Tool, 3, 5, "DVE Menu > Shot Box",
         "Assign existing shot to the selected Keyframe. Save, name, or delete Shots", "EEEE-d-d-E"},
        {Reshow, 0, 1, "DVE Menu:  Channel 1", kDVETestSizePrompt, "EEEE-EE-EE"},
        {Main, 3, 3, "DVE Menu:  Channel 1", "Mask the image as desired.  Use the presets, Joystick or knobs.",
         "EEEE-E--EE"},
        {Reshow, 0, 1, "DVE Menu:  Channel 1", kDVETestSizePrompt, "EEEE-EE-EE"},
    };
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    // Border Shadow Opacity is offered only for a channel feeding a keyer in picture-in-picture mode.
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVE_Assign"), QStringLiteral("61"));
    rig.report(QStringLiteral("M/E 1, Key 2"), QStringLiteral("KY_PIPMode"), QStringLiteral("1"));
    for (const auto& c : cases) {
        if (c.kind == Main) {
            ASSERT_TRUE(PageRig::click(page->mainSubMenuToolBox()->buttons().at(c.index))) << c.subMenu;
        } else if (c.kind == Tool) {
            ASSERT_TRUE(rig.pressToolBar(c.index)) << c.subMenu;
        } else {
            rig.showPage(QStringLiteral("Keyer Menu"));
            rig.show();
            EXPECT_EQ(page->mainSubMenuToolBox()->getActiveButton(), 1);
        }
        EXPECT_EQ(page->subMenu(), c.subMenu);
        EXPECT_EQ(rig.title(), c.title) << c.subMenu;
        EXPECT_EQ(rig.prompt(), c.prompt) << c.subMenu;
        EXPECT_EQ(rig.toolBarStates(), c.toolBar) << c.subMenu;
    }
    EXPECT_EQ(rig.toolBarTexts().mid(3), (QStringList{"Shot\nBox", "", "DVE\nLink", "Aspect\nRatio",
                                                      "Adjust\nCustom\nAspect", "Key\nMenu", "Ad-\nvanced"}));
    EXPECT_EQ(rig.toolBarTexts().mid(1, 2), (QStringList{QStringLiteral("\u25C0"), QStringLiteral("\u25B6")}));
    EXPECT_TRUE(rig.takeSent().empty());
}

// While the channel's effect is under way (armed, T-bar moved) the prompt says so, Shot Box is disabled and only
// the channel pop-up, the run buttons, Key Menu and Advanced act; a card that goes missing turns the prompt into the
// yellow warning at the next update.
TEST(DVEScreen, anEffectInMotionRefusesAdjustments) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_TBar_IgnoreME"), QStringLiteral("5 0"));
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_Arm"), QStringLiteral("1"));
    EXPECT_EQ(rig.prompt(), kDVETestInMotion);
    EXPECT_EQ(rig.toolBarStates().substr(0, 4), "EEEd");

    rig.toolBarButton(2)->setValue(1);
    EXPECT_TRUE(rig.pressToolBar(2));
    EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{sent("", "COMM", "1"), sent("6 9 1 1", "DVEE_ATRN", "2"),
                                                       sent("", "COMM", "0")}));
    EXPECT_TRUE(rig.pressToolBar(9));
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuColorEffects);
    EXPECT_TRUE(rig.pressToolBar(9));
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuSizePosition);

    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_Arm"), QStringLiteral("0"));
    EXPECT_EQ(rig.prompt(), kDVETestSizePrompt);
    EXPECT_EQ(rig.toolBarStates().substr(0, 4), "EEEE");

    rig.setCardReady(9, false);
    PageRig::click(page->mainSubMenuToolBox()->buttons().at(0));
    EXPECT_EQ(rig.prompt(), kDVETestCardMissing);
    EXPECT_EQ(dveTestPromptColour(rig), Colors::yellow);
    EXPECT_TRUE(rig.takeSent().empty());
}

// A DVE card that stops while the page edits one of its channels: the page says so, and nothing goes to that card any
// more: not a knob turn on its channel, not a linked channel's share of another channel's turn, not a shot box stored
// from it while Save was chosen.
TEST(DVEScreen, aChannelWhoseCardStopsTakesNothing) {
    const auto turnHSize = [](DveRig& rig) { rig.turnKnob(0, 1); };
    const struct {
        const char* what;
        const char* channel;                 // on screen
        const char* links;                   // "DVEL_LinkInfo"
        std::function<bool(DveRig&)> before; // while the card runs
        std::function<void(DveRig&)> after;  // once it stopped
        bool noted;
        QStringList route;
    } cases[] = {
        {"H size turned on channel 3", "Channel3", "0", [](DveRig&) { return true; }, turnHSize, true, {}},
        {"channels 1 and 3 linked, channel 1 turned",
         "Channel1",
         "5",
         [](DveRig&) { return true; },
         turnHSize,
         false,
         {"|COMM", "6 9 1 1|DVEW_Window", "|COMM"}},
        {"channels 1 and 3 linked, channel 3 turned",
         "Channel3",
         "5",
         [](DveRig&) { return true; },
         turnHSize,
         true,
         {}},
        {"shot-box Save chosen on channel 3, then shot box 5",
         "Channel3",
         "0",
         [](DveRig& rig) { return dveRigOpenShotBoxes(rig) && rig.pressToolBar(3); },
         [](DveRig& rig) { PageRig::click(rig.dve()->shotBoxToolBox()->buttons().at(4)); },
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DveRig rig;
        DVEScreen* page = rig.show({QString::fromLatin1(c.channel)});
        ASSERT_NE(page, nullptr);
        rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QString::fromLatin1(c.links));
        dveRigReportShot(rig, 5, "1|Wide");
        ASSERT_TRUE(c.before(rig));
        rig.takeSent();
        rig.setCardReady(10, false);
        rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("1 3 0 2"));
        auto* note = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        const bool noted = note != nullptr && note->isVisible() &&
                           note->firstMessageLabel()->text().contains(QStringLiteral("no longer valid"));
        EXPECT_EQ(noted, c.noted);
        DUZUtilities::HideGlobalMessage();
        c.after(rig);
        EXPECT_EQ(dveRigRoute(rig.takeSent()), c.route);
    }
}

// The states of the card of the channel on screen (channel 1, slot 9), as the DVE page's rows of the tables meet them.
enum class DveTestCard { Running, MissingFromStart, Stopped, PulledSlotOnly, PulledThenItsState };

void dveTestPutCard(DveRig& rig, DveTestCard card) {
    switch (card) {
    case DveTestCard::Running:
    case DveTestCard::MissingFromStart:
        break;
    case DveTestCard::Stopped:
        rig.setCardReady(9, false);
        rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("0 3 0 2"));
        break;
    case DveTestCard::PulledSlotOnly:
        rig.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("9 0 0"));
        break;
    case DveTestCard::PulledThenItsState:
        rig.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("9 0 0"));
        rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("0 0 0 0"));
        break;
    }
    DUZUtilities::HideGlobalMessage();
}

// The shot-box bar's Save, Name and Delete places and the grid's first box ('d' disabled, 'E' enabled, 'C' checked).
std::string dveTestShotBoxStates(const DveRig& rig) {
    const std::string all = rig.toolBarStates();
    return {all[DVEScreen::TB_ShotBox], all[DVEScreen::TB_DVELink], all[DVEScreen::TB_CustomAspect],
            PageRig::buttonStates({rig.dve()->shotBoxToolBox()->buttons().at(4)}).at(0)};
}

// What the page takes in each state of its card. Missing from the start, the page keeps what it gives that state: the
// warning, with Shot Box and the link keypad open. Stopped or pulled (the slot reported empty, with or without the
// card's own state after it, whichever comes first) it takes nothing and Shot Box greys. Whatever the card, the links
// and a shot box's name are the controller's own and stay available; nothing reaches a card that does not run, nor
// copies its key frame over a stored shot box.
TEST(DVEScreen, whatThePageTakesInEachStateOfItsCard) {
    const struct {
        const char* what;
        DveTestCard card;
        bool warns;
        bool turnSends;
        bool shotBoxOpens;
        std::string inShotBoxes; // Save, Name, Delete, shot box 5: opened after the change, or before it
    } cases[] = {
        {"running", DveTestCard::Running, false, true, true, "EEEC"},
        {"missing from the start", DveTestCard::MissingFromStart, true, false, true, "dEdd"},
        {"stopped", DveTestCard::Stopped, true, false, false, "dEdd"},
        {"pulled: the slot reported empty", DveTestCard::PulledSlotOnly, true, false, false, "dEdd"},
        {"pulled: the slot reported empty, then the card", DveTestCard::PulledThenItsState, true, false, false, "dEdd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool shotBoxesFirst : {false, true}) {
            if (shotBoxesFirst && c.card == DveTestCard::MissingFromStart)
                continue;
            DveRig rig(c.card != DveTestCard::MissingFromStart, true);
            DVEScreen* page = rig.show({QStringLiteral("Channel1")});
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->slot(), 9);
            // Key frame 1 holds shot box 5 "Wide".
            dveRigReportShot(rig, 5, "1|Wide");
            DveRig::keyFrame(9, 1, 1).shotBoxButton = 5;
            if (shotBoxesFirst) {
                ASSERT_TRUE(dveRigOpenShotBoxes(rig));
            }
            dveTestPutCard(rig, c.card);
            rig.takeSent();
            if (shotBoxesFirst) {
                EXPECT_EQ(dveTestShotBoxStates(rig), c.inShotBoxes) << "in the shot boxes as the card goes";
                PageRig::click(page->shotBoxToolBox()->buttons().at(4));
                EXPECT_EQ(rig.takeSent().empty(), c.card != DveTestCard::Running) << "shot box 5 applied";
                continue;
            }
            EXPECT_EQ(rig.prompt() == QString::fromLatin1(kDVETestCardMissing), c.warns);
            rig.turnKnob(0, 1);
            EXPECT_EQ(!rig.takeSent().empty(), c.turnSends);
            EXPECT_TRUE(rig.pressToolBar(DVEScreen::TB_DVELink));
            EXPECT_TRUE(page->linkKeypad()->isVisible()) << "the links are the controller's";
            page->linkKeypad()->hide();
            rig.takeSent();
            EXPECT_EQ(rig.pressToolBar(DVEScreen::TB_ShotBox) && page->subMenu() == DVEScreen::SubMenuShotBox,
                      c.shotBoxOpens);
            if (!c.shotBoxOpens)
                continue;
            EXPECT_EQ(rig.title(), "DVE Menu > Shot Box");
            EXPECT_EQ(dveTestShotBoxStates(rig), c.inShotBoxes);
            EXPECT_TRUE(rig.pressToolBar(DVEScreen::TB_DVELink)) << "Name";
            EXPECT_TRUE(VirtualKeyboard::instance()->isVisible());
            VirtualKeyboard::instance()->hide();
            EXPECT_TRUE(rig.takeSent().empty());
        }
    }
}

// The page follows its card both ways: stopped, the prompt warns and Shot Box greys; running again (the link back, the
// card restarted), the prompt and Shot Box are the channel's once more, and a turn reaches it.
TEST(DVEScreen, aChannelWhoseCardRunsAgainIsAdjustableAgain) {
    DveRig rig;
    DVEScreen* page = rig.show({QStringLiteral("Channel3")});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(rig.prompt(), kDVETestSizePrompt);
    const std::string running = rig.toolBarStates();
    rig.setCardReady(10, false);
    rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("1 3 0 2"));
    DUZUtilities::HideGlobalMessage();
    EXPECT_NE(rig.prompt(), kDVETestSizePrompt);
    EXPECT_NE(rig.toolBarStates()[DVEScreen::TB_ShotBox], running[DVEScreen::TB_ShotBox]) << rig.toolBarStates();
    rig.setCardReady(10, true);
    rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("1 2 0 2"));
    EXPECT_EQ(rig.prompt(), kDVETestSizePrompt);
    EXPECT_EQ(dveTestPromptColour(rig), Colors::white);
    EXPECT_EQ(rig.toolBarStates(), running);
    rig.takeSent();
    rig.turnKnob(0, 1);
    EXPECT_EQ(dveRigRoute(rig.takeSent()), (QStringList{"|COMM", "6 10 1 1|DVEW_Window", "|COMM"}));
}

// "Shot Box" follows the motion of the channel on screen: another channel's motion, or a stop seen while the
// Advanced bar hid the place, must not decide it once that channel is picked or the DVE bar is back.
TEST(DVEScreen, shotBoxFollowsTheMotionOfTheChannelOnScreen) {
    enum Step { Motion, Still, Pick, Advanced, Back };
    const struct {
        Step step;
        int channel; // Motion, Still: the channel of slot 9 that reports; Pick: the entry of the channel pop-up
        char shotBox;
    } steps[] = {
        {Motion, 1, 'd'}, {Advanced, 0, '-'}, {Still, 1, '-'}, {Back, 0, 'E'}, // it stopped out of sight
        {Motion, 1, 'd'}, {Pick, 1, 'E'},                                      // channel 2 is still
        {Pick, 0, 'd'},   {Motion, 2, 'd'},                                    // channel 2 moves out of sight
        {Still, 1, 'E'},  {Pick, 1, 'd'},
    };
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    int n = 0;
    for (const auto& s : steps) {
        const QString device = dveRigDevice(9, s.channel);
        switch (s.step) {
        case Motion:
            rig.report(device, QStringLiteral("DVEE_TBar_IgnoreME"), QStringLiteral("5 0"));
            rig.report(device, QStringLiteral("DVEE_Arm"), QStringLiteral("1"));
            break;
        case Still:
            rig.report(device, QStringLiteral("DVEE_Arm"), QStringLiteral("0"));
            break;
        case Pick:
            ASSERT_TRUE(dveRigChoose(rig.toolBarButton(DVEScreen::TB_Channel), s.channel)) << n;
            ASSERT_EQ(page->dveChannel(), s.channel + 1) << n;
            break;
        case Advanced:
        case Back:
            ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_Advanced)) << n;
            break;
        }
        EXPECT_EQ(rig.toolBarStates()[DVEScreen::TB_ShotBox], s.shotBox) << n;
        ++n;
    }
    EXPECT_TRUE(rig.takeSent().empty());
}

// The run buttons' arrows are 24 pixels high on every bar (24 points at one pixel a point), not the buttons' own
// font grown by 24.
TEST(DVEScreen, theRunArrowsAreTwentyFourPixelsOnEveryBar) {
    DveRig rig;
    ASSERT_NE(rig.show(), nullptr);
    const auto arrowPixels = [&rig] {
        return std::vector<int>{rig.toolBarButton(DVEScreen::TB_RunToKeyFrame1)->titleBar()->font().pixelSize(),
                                rig.toolBarButton(DVEScreen::TB_RunToKeyFrame2)->titleBar()->font().pixelSize()};
    };
    const std::vector<int> expected{24, 24};
    EXPECT_EQ(arrowPixels(), expected) << "DVE";
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_ShotBox));
    EXPECT_EQ(arrowPixels(), expected) << "Shot Box";
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_Advanced)); // Back
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_Advanced));
    EXPECT_EQ(arrowPixels(), expected) << "Advanced";
}

// The run buttons run the effect toward their key frame when their value says it can run; Key Menu opens the
// keyer the channel feeds.
TEST(DVEScreen, toolBarPressesSendExactlyTheirTriples) {
    const struct {
        int button;
        int value;
        std::vector<SentTriple> sent;
    } cases[] = {
        {1, 1, {sent("", "COMM", "1"), sent("6 9 1 1", "DVEE_ATRN", "1"), sent("", "COMM", "0")}},
        {2, 1, {sent("", "COMM", "1"), sent("6 9 1 1", "DVEE_ATRN", "2"), sent("", "COMM", "0")}},
        {2, 0, {}},
        {9, 0, {}}, // Advanced
        {9, 0, {}}, // Back from Advanced
    };
    DveRig rig;
    ASSERT_NE(rig.show(), nullptr);
    for (const auto& c : cases) {
        if (c.button == 1 || c.button == 2)
            rig.toolBarButton(c.button)->setValue(c.value);
        EXPECT_TRUE(rig.pressToolBar(c.button)) << c.button;
        EXPECT_EQ(rig.takeSent(), c.sent) << c.button << " " << c.value;
    }

    rig.report(dveRigDevice(9, 1), QStringLiteral("DVE_Assign"), QStringLiteral("53"));
    EXPECT_TRUE(rig.pressToolBar(8));
    const auto* keyer = rig.pageAs<KeysScreen>();
    ASSERT_NE(keyer, nullptr);
    EXPECT_EQ(keyer->selectedKeyerName(), "M/E 2, Key 1");
    EXPECT_TRUE(rig.takeSent().empty());
}

// A channel in the set of linked channels shows the link on and cannot have Pan Zoom Source or Mask (Mask shown
// falls back to Size and Position); another channel only shows that it is linked to them.
TEST(DVEScreen, linkedChannelsLoseTheirOwnSourceAndMask) {
    const struct {
        unsigned int mask;
        const char* channel; // on screen
        int pressMain;       // sub-menu shown before the report
        const char* link;
        bool panZoomAndMask;
        int subMenu;
        int returnSubMenu;
    } cases[] = {
        {3, "Channel1", 3, "On", false, 1, 3},
        {3, "Channel3", 3, "On", true, 3, 1},
        {0, "Channel1", 2, "Off", true, 2, 1},
        {12, "Channel4", 2, "On", false, 1, 2},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = rig.show({QString::fromLatin1(c.channel)});
        ASSERT_NE(page, nullptr);
        PageRig::click(page->mainSubMenuToolBox()->buttons().at(c.pressMain));
        rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QString::number(c.mask));
        EXPECT_EQ(page->linkState().value(), QString::fromLatin1(c.link) == "On" ? 1 : 0) << c.mask << c.channel;
        EXPECT_EQ(rig.toolBarButton(5)->value(), QVariant(page->linkState())) << c.mask;
        EXPECT_EQ(page->mainSubMenuToolBox()->buttons().at(2)->isEnabled(), c.panZoomAndMask) << c.mask << c.channel;
        EXPECT_EQ(page->mainSubMenuToolBox()->buttons().at(3)->isEnabled(), c.panZoomAndMask) << c.mask << c.channel;
        EXPECT_EQ(page->subMenu(), c.subMenu) << c.mask << c.channel;
        EXPECT_EQ(page->returnSubMenu(), c.returnSubMenu) << c.mask << c.channel;
        EXPECT_TRUE(rig.takeSent().empty());
    }
}

// Back from Advanced to Mask on a channel that was linked meanwhile lands on Size and Position.
TEST(DVEScreen, backToMaskOnALinkedChannelLandsOnSizeAndPosition) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PageRig::click(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuMask)));
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_Advanced));
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("3"));
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuColorEffects);
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_Advanced));
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuSizePosition);
    EXPECT_EQ(rig.prompt(), kDVETestSizePrompt);
    EXPECT_FALSE(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuMask)->isEnabled());
}

// Names, assignments, memories and keyer modes as the table and title show them ("Ch" is "OFF" also for a channel that
// feeds no keyer, whatever the channel showed before); the aspect column names the cached window's aspect (the rig's
// 960 x 540 windows are 16:9).
TEST(DVEScreen, reportsFillTheChannelTableAndTitle) {
    const struct {
        ReportedTriple report;
        QStringList row; // Ch, Keyer, Reg #, Description, Aspect Ratio
        const char* title;
    } cases[] = {
        {{"6 9 1", "DVE_Name", "Spin"}, {"OFF", "", "", "", "16:9"}, "DVE Menu:  Channel Spin"},
        {{"6 9 2", "DVE_Name", "Cube"}, {"OFF", "", "", "", "16:9"}, "DVE Menu:  Channel Spin"},
        {{"6 9 1", "DVE_Assign", "57"}, {"OFF", "M/E 1, Key 1", "", "", "16:9"}, "DVE Menu:  Channel Spin"},
        {{"M/E 1, Key 1", "KY_DVEMode", "1"}, {"ON", "M/E 1, Key 1", "", "", "16:9"}, "DVE Menu:  Channel Spin"},
        {{"M/E 2, Key 1", "KY_DVEMode", "0"}, {"ON", "M/E 1, Key 1", "", "", "16:9"}, "DVE Menu:  Channel Spin"},
        {{"6 9 1 1", "DVEM_LastMem", "12|Intro"},
         {"ON", "M/E 1, Key 1", "12", "Intro", "16:9"},
         "DVE Menu:  Channel Spin"},
        {{"6 9 2 1", "DVEM_LastMem", "7|Other"},
         {"ON", "M/E 1, Key 1", "12", "Intro", "16:9"},
         "DVE Menu:  Channel Spin"},
        {{"6 9 1 1", "DVEM_LastMem", "14|Intro|2"},
         {"ON", "M/E 1, Key 1", "14", "Intro|2", "16:9"},
         "DVE Menu:  Channel Spin"},
        {{"6 9 1 1", "DVEM_LastMem", "0|"}, {"ON", "M/E 1, Key 1", "", "", "16:9"}, "DVE Menu:  Channel Spin"},
        {{"6 9 1", "DVE_Assign", "71"}, {"OFF", "", "", "", "16:9"}, "DVE Menu:  Channel Spin"},
        {{"6 9 1", "DVE_Name", ""}, {"OFF", "", "", "", "16:9"}, "DVE Menu:  Channel 1"},
    };
    DveRig rig;
    const DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        rig.report(QString::fromLatin1(c.report.device), QString::fromLatin1(c.report.property),
                   QString::fromLatin1(c.report.value));
        EXPECT_EQ(dveTestTableRow(*page), c.row) << c.report.property << " " << c.report.value;
        EXPECT_EQ(rig.title(), c.title) << c.report.property << " " << c.report.value;
    }
    // Another channel's name renames its entry of the channel pop-up.
    EXPECT_EQ(DVEScreen::m_eDVEEnumAll->abbreviation(1), "Cube");
    EXPECT_EQ(DVEScreen::m_eDVEEnumAll->multiline(0), "1");
    EXPECT_TRUE(rig.takeSent().empty());
}

// The lamps over the key frames: lit bright red on program, green on preview, for the active key frame or both
// during a transition; dark red otherwise.
TEST(DVEScreen, liveLampsFollowTheKeyerAndTheEffect) {
    const struct {
        int assignment; // crosspoint output; 71 unassigned
        int dveMode;
        int program;
        int preview;
        bool lampFlag;
        int total;
        int active;
        const char* tbar;
        QColor one;
        QColor two;
    } cases[] = {
        {57, 1, 1, 0, false, 2, 2, "0 0", Colors::darkRed, Colors::brightRed},
        {57, 1, 1, 0, false, 2, 1, "0 0", Colors::brightRed, Colors::darkRed},
        {57, 1, 0, 1, false, 2, 1, "0 0", Colors::green, Colors::darkRed},
        {57, 1, 0, 0, true, 2, 2, "0 0", Colors::darkRed, Colors::brightRed},
        {57, 1, 0, 0, false, 2, 1, "0 0", Colors::darkRed, Colors::darkRed},
        {57, 0, 1, 0, false, 2, 1, "0 0", Colors::darkRed, Colors::darkRed},
        {57, 1, 1, 0, false, 2, 1, "1 1", Colors::brightRed, Colors::brightRed},
        {57, 1, 1, 0, false, 1, 2, "1 1", Colors::brightRed, Colors::darkRed},
        {71, 1, 1, 0, false, 2, 1, "0 0", Colors::darkRed, Colors::darkRed},
    };
    DveRig rig;
    const DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        KeyInfo& keyer = DveRig::keyer(0);
        keyer.iDVEMode = c.dveMode;
        keyer.iProgram = c.program;
        keyer.iPreview = c.preview;
        keyer.bPVWPGMLED = c.lampFlag;
        DveRig::channel(9, 1).keyFrameTotal = static_cast<uint8_t>(c.total);
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVE_Assign"), QString::number(c.assignment));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_TBar_IgnoreME"), QString::fromLatin1(c.tbar));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_SetKeyframe"), QString::number(c.active));
        EXPECT_EQ(dveTestLED(*page, 1), c.one) << c.program << c.preview << c.active << c.tbar;
        EXPECT_EQ(dveTestLED(*page, 2), c.two) << c.program << c.preview << c.active << c.tbar;
    }
}

// Reported values reach the knob properties of the key frame they name, on the channel on screen only.
TEST(DVEScreen, reportsReachTheKnobPropertiesOfTheirKeyFrame) {
    const struct {
        ReportedTriple report;
        DVEScreen::PropertyList list;
        int keyFrame;
        int position;
        const char* value;
    } cases[] = {
        {{"6 9 1 1", "DVEV_Brightness", "120"}, DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Bright, "120"},
        {{"6 9 1 2", "DVEV_RedContrast", "80"}, DVEScreen::PL_AdvColor, 2, DVEScreen::AC_RContrast, "80"},
        {{"6 9 1 2", "DVEV_RedContrast", "80"}, DVEScreen::PL_AdvColor, 1, DVEScreen::AC_RContrast, "100"},
        {{"6 9 1", "DVEV_Gamma", "1.5"}, DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Gamma, "1.5"},
        {{"6 9 1 1", "DVEV_MonoMode", "1"}, DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Mono, "1 DVEOnOff"},
        {{"6 9 2 1", "DVEV_Brightness", "150"}, DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Bright, "120"},
        {{"6 10 1 1", "DVEV_Brightness", "150"}, DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Bright, "120"},
        {{"6 9 1 1", "DVEKF_Opacity", "75"}, DVEScreen::PL_Shadow, 1, DVEScreen::SHP_OverallOpacity, "75"},
        {{"6 9 1 2", "DVEB_ShadowEdgeWidth", "30"}, DVEScreen::PL_Shadow, 2, DVEScreen::SHP_ShadowEdgeWidth, "30"},
        {{"6 9 1 1", "DVEB_ShadowOpacity", "40"}, DVEScreen::PL_Shadow, 1, DVEScreen::SHP_ShadowOpacity, "40"},
        {{"6 9 1 1", "DVEB_ShadowColor", "30080 32768 32768"},
         DVEScreen::PL_Shadow,
         1,
         DVEScreen::SHP_ShadowLuma,
         "50"},
        {{"6 9 1 1", "DVEB_ShadowColor", "30080 32768 32768"},
         DVEScreen::PL_Shadow,
         1,
         DVEScreen::SHP_ShadowY,
         "30080"},
        {{"6 9 1 1", "DVEB_ShadowWindow", "20 30 150 120"},
         DVEScreen::PL_ShadowSizePos,
         1,
         DVEScreen::SSP_HShadowPos,
         "45"},
        {{"6 9 1 1", "DVEB_BorderMode", "3"}, DVEScreen::PL_Border, 1, DVEScreen::BP_BorderMode, "3"},
        {{"6 9 1 1", "DVEB_BorderMode", "9"}, DVEScreen::PL_Border, 1, DVEScreen::BP_BorderMode, "3"},
        {{"6 9 1 1", "DVEKF_AdvHVStbRate", "9"}, DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraStrobeRate, "9"},
        {{"6 9 1 2", "DVEKF_AdvSharpness", "5"}, DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraSharpness, "0"},
        {{"6 9 1 1", "DVEKF_AdvSharpness", "5"}, DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraSharpness, "5"},
        {{"6 9 1 2", "DVEKF_AdvHVFrzMode", "1"}, DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraFreeze, "1 DVEOnOff"},
        // Run freeze is the channel's: the edited key frame's (1) property follows it, whichever key frame the
        // report names; a value that is no member changes nothing, text that is no number reads as 0 (Off).
        {{"6 9 1 2", "DVEE_RunFrzMode", "1"}, DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraRunFreeze, "1 DVEOnOff"},
        {{"6 9 1 2", "DVEE_RunFrzMode", "1"}, DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraRunFreeze, "0 DVEOnOff"},
        {{"6 9 1 1", "DVEE_RunFrzMode", "2"}, DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraRunFreeze, "1 DVEOnOff"},
        {{"6 9 1 1", "DVEE_RunFrzMode", "x"}, DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraRunFreeze, "0 DVEOnOff"},
    };
    DveRig rig;
    const DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        rig.report(QString::fromLatin1(c.report.device), QString::fromLatin1(c.report.property),
                   QString::fromLatin1(c.report.value));
        EXPECT_EQ(dveTestValue(page->knobProperty(c.list, c.keyFrame, c.position)), c.value)
            << c.report.device << " " << c.report.property << " " << c.report.value;
    }
    EXPECT_TRUE(rig.takeSent().empty());
}

// A channel change loads both key frames' properties from the cache; the key-frame total shrinking under the
// edited key frame 2 selects key frame 1 and tells the link manager.
TEST(DVEScreen, aChannelChangeLoadsTheCachedKeyFrames) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    CardDVEChannelInfo& channel = DveRig::channel(10, 2);
    channel.keyFrameTotal = 2;
    channel.selectedKeyFrame = 2;
    channel.keyFrames[0].video.brightness = 130;
    channel.keyFrames[1].video.saturation = 60;
    channel.keyFrames[1].video.invertMode = 1;
    rig.show({QStringLiteral("Channel4")});
    EXPECT_EQ(page->keyFrame(), 2);
    EXPECT_TRUE(page->keyFrameToolBox()->buttons().at(1)->isChecked());
    EXPECT_EQ(dveTestValue(page->knobProperty(DVEScreen::PL_AdvColor, 1, DVEScreen::AC_Bright)), "130");
    EXPECT_EQ(dveTestValue(page->knobProperty(DVEScreen::PL_AdvColor, 2, DVEScreen::AC_Sat)), "60");
    EXPECT_EQ(dveTestValue(page->knobProperty(DVEScreen::PL_AdvColor, 2, DVEScreen::AC_Invert)), "1 DVEOnOff");
    EXPECT_EQ(rig.title(), "DVE Menu:  Channel 4");

    rig.report(dveRigDevice(10, 2), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
    EXPECT_EQ(page->keyFrame(), 1);
    EXPECT_TRUE(page->keyFrameToolBox()->buttons().at(0)->isChecked());
    EXPECT_EQ(channel.selectedKeyFrame, 1);
    EXPECT_EQ(page->shotBoxName(2)->text(), "");
    EXPECT_TRUE(rig.takeSent().empty());
}

// Another menu opens the page for a channel by its member name; the page takes the channel's slot, card channel
// and selected key frame. A name that is no channel leaves the channel as it was.
TEST(DVEScreen, opensForTheChannelItIsAskedFor) {
    const struct {
        const char* name;
        int dveChannel;
        int slot;
        int cardChannel;
        int keyFrame;
    } cases[] = {
        {"Channel3", 3, 10, 1, 1}, {"Channel4", 4, 10, 2, 2},                           // its selected key frame is 2
        {"Channel9", 4, 10, 2, 2}, {"Channel2", 2, 9, 2, 1},  {"channel1", 2, 9, 2, 1}, // names are exact
    };
    DveRig rig;
    DveRig::channel(10, 2).selectedKeyFrame = 2;
    DveRig::channel(10, 2).keyFrameTotal = 2; // a second key frame exists to be selected
    for (const auto& c : cases) {
        rig.showPage(QString::fromLatin1(kDVEMenuTitle), {QString::fromLatin1(c.name)});
        const auto* page = rig.pageAs<DVEScreen>();
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->objectName(), "DVEMenuScreen");
        EXPECT_EQ(page->dveChannel(), c.dveChannel) << c.name;
        EXPECT_EQ(page->channelValue().value(), c.dveChannel - 1) << c.name;
        EXPECT_EQ(page->slot(), c.slot) << c.name;
        EXPECT_EQ(page->cardChannel(), c.cardChannel) << c.name;
        EXPECT_EQ(page->keyFrame(), c.keyFrame) << c.name;
        EXPECT_EQ(page->GetDVEMapPointer(),
                  GetDUZData()->getDVEMapPointer(SlotNumber{c.slot}, static_cast<unsigned char>(c.cardChannel)))
            << c.name;
        EXPECT_EQ(page->GetDVEKeyFramePointer(), &page->GetDVEMapPointer()->keyFrames[c.keyFrame - 1]) << c.name;
        EXPECT_EQ(page->GetDVEKeyFramePointer(3), nullptr) << c.name;
    }
}

// Every joystick event is acknowledged, whatever the knob page, so the next one can come.
TEST(DVEScreen, acknowledgesEveryJoystickEvent) {
    DveRig rig;
    ASSERT_NE(rig.show(), nullptr);
    for (int i = 0; i < 3; ++i) {
        GetDUZData()->setJoystickDVEDone(false);
        emit rig.window().signalJoystickEvent(100 * i, -100, 0);
        EXPECT_TRUE(rig.window().joystickDVEDone()) << i;
    }
}

// Hiding the page closes its link keypad.
TEST(DVEScreen, hidingThePageClosesTheLinkKeypad) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    page->linkKeypad()->show();
    rig.showPage(QStringLiteral("Keyer Menu"));
    EXPECT_FALSE(page->linkKeypad()->isVisible());
}

// Links reported while the link keypad is open show on it at once, and its next press keeps them.
TEST(DVEScreen, theOpenLinkKeypadFollowsReportedLinks) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_DVELink));
    DVELinkSettingsKeypad* keypad = page->linkKeypad();
    ASSERT_TRUE(keypad->isVisible());
    rig.takeSent();

    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("12"));
    std::string checks;
    for (int channel = 1; channel <= DVELinkSettingsKeypad::kChannels; ++channel)
        checks += keypad->channelButton(channel)->isChecked() ? 'C' : '-';
    EXPECT_EQ(checks, "--CC");

    ASSERT_TRUE(PageRig::click(keypad->channelButton(1)));
    EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{sent("", "DVEL_LinkInfo", 13u)}));
}

// The link keypad closed because the page edits another key frame or channel sends nothing: the lone channel pressed
// first (a link half made) is not cleared on the frame, as Close would clear it.
TEST(DVEScreen, theLinkKeypadClosedForAnotherKeyFrameOrChannelSendsNothing) {
    const struct {
        const char* what;
        std::function<void(DveRig&)> change;
    } cases[] = {
        {"key frame 2 added by another client",
         [](DveRig& r) { r.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2")); }},
        {"channel 2 asked for by another menu", [](DveRig& r) { r.show({QStringLiteral("Channel2")}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DveRig rig;
        DVEScreen* page = rig.show();
        ASSERT_TRUE(rig.pressToolBar(DVEScreen::TB_DVELink));
        DVELinkSettingsKeypad* keypad = page->linkKeypad();
        ASSERT_TRUE(PageRig::click(keypad->channelButton(1)));
        ASSERT_EQ(rig.takeSent(), (std::vector<SentTriple>{sent("", "DVEL_LinkInfo", 1u)}));

        c.change(rig);
        EXPECT_FALSE(keypad->isVisible());
        EXPECT_EQ(rig.takeSent(), std::vector<SentTriple>{});
    }
}

// The main menu's DVE button opens the page once a DVE card reports that it runs.
TEST(DVEScreen, opensFromTheMainMenuOnceADVECardRuns) {
    constexpr int kDVETestMainMenuPosition = 3;
    DveRig rig(false, false);
    rig.setFrameLink(true);
    EXPECT_FALSE(rig.pressMainMenu(kDVETestMainMenuPosition));
    rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("0 2 0 2"));
    ASSERT_TRUE(rig.pressMainMenu(kDVETestMainMenuPosition));
    const DVEScreen* page = rig.dve();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->slot(), 9);
    EXPECT_EQ(rig.title(), "DVE Menu:  Channel 1");
    EXPECT_EQ(rig.prompt(), kDVETestSizePrompt);
}

// The keyer menu's "DVE Menu" loads its channel every time it opens the page, also the channel shown before: here
// it was first opened before any DVE card ran, so nothing had been loaded yet.
TEST(DVEScreen, theKeyerMenuOpensItsChannelAsCached) {
    DveRig rig(false, false);
    rig.setFrameLink(true);
    const auto openFromKeyer = [&rig]() {
        auto* keyer = dynamic_cast<KeysScreen*>(rig.showPage(QStringLiteral("Keyer Menu")));
        return keyer != nullptr && PageRig::click(keyer->dveMenuButton());
    };
    rig.report(QStringLiteral("6 9 1 1"), QStringLiteral("DVE_Name"), QStringLiteral("Logo DVE"));
    rig.report(QStringLiteral("6 9 1 1"), QStringLiteral("DVE_Assign"), QStringLiteral("57"));
    ASSERT_TRUE(openFromKeyer());
    ASSERT_NE(rig.dve(), nullptr);

    rig.setCardReady(9, true);
    rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("0 2 0 0"));
    ASSERT_TRUE(openFromKeyer());
    DVEScreen* page = rig.dve();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->slot(), 9);
    EXPECT_EQ(page->knobProperty(DVEScreen::PL_SizePos, 1, DVEScreen::SP_HSize)->value().toInt(), 960);
    ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsSizePosition);
    rig.takeSent();
    rig.turnKnob(0, 1);
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(dveRigRoute(sent), QStringList({"|COMM", "6 9 1 1|DVEW_Window", "|COMM"}));
    EXPECT_GT(dveRigWindowFields(sent[1].value).value(2), 900.0) << sent[1].value.toString().toStdString();
}

// A press on a key frame's lamp selects that key frame's button, unless the button is disabled.
TEST(DVEScreen, aLampPressSelectsItsKeyFrameButton) {
    const struct {
        int lamp;
        bool enabled;
        bool oneChecked;
        bool twoChecked;
    } cases[] = {
        {2, false, true, false},
        {2, true, false, true},
        {1, true, true, false},
    };
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        page->keyFrameToolBox()->buttons().at(c.lamp - 1)->setEnabled(c.enabled);
        ASSERT_TRUE(PageRig::click(page->liveLED(c.lamp))) << c.lamp;
        EXPECT_EQ(page->keyFrameToolBox()->buttons().at(0)->isChecked(), c.oneChecked) << c.lamp << c.enabled;
        EXPECT_EQ(page->keyFrameToolBox()->buttons().at(1)->isChecked(), c.twoChecked) << c.lamp << c.enabled;
    }
}

} // namespace

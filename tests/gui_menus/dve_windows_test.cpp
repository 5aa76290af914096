// The DVE menu's window sub-menus on the page rig: the size, mask and position presets, the joystick on each knob
// page (and its acknowledgement), and how a reported window refills the window and mask knobs.
#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"

#include "DveRig.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace {

const char kDVEWinTestComm[] = "|COMM";

ToolBox* dveWinTestBox(DVEScreen* page, const char* name) {
    for (ToolBox* box : page->findChildren<ToolBox*>(Qt::FindDirectChildrenOnly))
        if (box->objectName() == QLatin1String(name))
            return box;
    return nullptr;
}

// The output window (centre-based) of the one bracketed window message sent since the last look.
QList<double> dveWinTestSentOwin(DveRig& rig) {
    const std::vector<SentTriple> sent = rig.takeSent();
    if (sent.size() != 3U || sent[1].property != QLatin1String("DVEW_Window"))
        return {};
    return dveRigOwinCentre(sent[1].value);
}

// Presses the preset button `tag` of a box (null box or missing button: false).
bool dveWinTestPress(ToolBox* box, int tag) {
    return box != nullptr && PageRig::click(box->buttons().value(tag));
}

// The size presets follow the output width; the aspect is kept.
TEST(DVEScreenWindows, sizePresetsFollowTheOutputWidth) {
    const struct {
        const char* format;
        int tag;
        QList<double> owin;
    } cases[] = {
        {"1920x1080i @59.94", 1, {0, 0, 480, 270}},
        {"1920x1080i @59.94", 4, {0, 0, 1920, 1080}},
        {"1366x768  @50", 1, {0, 0, 341, 192}},
        {"1366x768  @50", 3, {0, 0, 1023, 575}},
    };
    for (const auto& c : cases) {
        DveRig rig;
        rig.report(QString(), QStringLiteral("OS_Format"), reportedFormatText(c.format));
        DVEScreen* page = rig.show();
        rig.takeSent();
        ASSERT_TRUE(dveWinTestPress(dveWinTestBox(page, "DVESizePresets"), c.tag)) << c.format << " " << c.tag;
        const QList<double> owin = dveWinTestSentOwin(rig);
        ASSERT_EQ(owin.size(), 4) << c.format << " " << c.tag;
        EXPECT_EQ(owin.value(2), c.owin.value(2)) << c.format << " " << c.tag;
        EXPECT_NEAR(owin.value(3), c.owin.value(3), 1.0) << c.format << " " << c.tag;
    }
}

// A mask preset cuts the picture to its aspect and sends the window; a channel without a card record is left alone.
TEST(DVEScreenWindows, maskPresetsSetTheMaskAspect) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_TRUE(PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuMask)));
    EXPECT_EQ(page->groupPanel()->text(), "Mask");
    ToolBox* presets = dveWinTestBox(page, "DVEMaskPresets");
    ASSERT_NE(presets, nullptr);
    QStringList texts;
    for (TouchButton* b : presets->buttons())
        texts << b->text();
    EXPECT_EQ(texts, QStringList({"16:9", "5:4", "4:3", "3:2", "1:1"}));
    rig.takeSent();
    ASSERT_TRUE(dveWinTestPress(presets, 4)); // 1:1
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(dveRigRoute(sent), QStringList({kDVEWinTestComm, "6 9 1 1|DVEW_Window", kDVEWinTestComm}));
    const QList<double> fields = dveRigWindowFields(sent[1].value);
    // A 16:9 picture cut to 1:1 loses its sides.
    EXPECT_GT(fields.value(14), 0.0);
    EXPECT_GT(fields.value(15), 0.0);
    EXPECT_EQ(fields.value(12), 0.0);
}

// Before any window is known for the channel the presets send nothing, not even an empty batch.
TEST(DVEScreenWindows, presetsWaitForAKnownWindow) {
    PageRig rig;
    rig.window().cardStateRecord(MODULE_DVE, 0)->iCardState = DveRig::kCardReady;
    rig.report(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @59.94"));
    rig.showPage(QString::fromLatin1(DveRig::kTitle));
    auto* page = rig.pageAs<DVEScreen>();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(DveRig::keyFrame(9, 1, 1).window.isInitialised());
    rig.takeSent();
    ASSERT_TRUE(dveWinTestPress(dveWinTestBox(page, "DVESizePresets"), 2));
    EXPECT_TRUE(rig.takeSent().empty());
    ASSERT_TRUE(PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuMask)));
    rig.takeSent();
    ASSERT_TRUE(dveWinTestPress(dveWinTestBox(page, "DVEMaskPresets"), 4));
    EXPECT_TRUE(rig.takeSent().empty());
}

// Inside presets: the corners 5 % of the width in from the edges, plus the border, and the centre. Outside presets:
// just beyond the picture, the border and the shadow's near side included.
TEST(DVEScreenWindows, positionPresetsPlaceTheWindow) {
    const struct {
        bool outside;
        int tag;
        int borderMode; // 0 off
        float borderPercent;
        bool shadow;
        QList<double> owin;
    } cases[] = {
        {false, 0, 0, 0, false, {-384, 174, 960, 540}}, {false, 8, 0, 0, false, {384, -174, 960, 540}},
        {false, 4, 0, 0, false, {0, 0, 960, 540}},      {false, 2, 1, 10, false, {288, 78, 960, 540}}, // border 96
        {true, 1, 0, 0, false, {0, 810, 960, 540}},     {true, 2, 0, 0, false, {1440, 810, 960, 540}},
        {true, 3, 1, 10, false, {-1536, 0, 960, 540}}, // bordered 1152 wide
        {true, 7, 0, 0, true, {0, -810, 960, 540}},    // the shadow (7, -10) reaches 54 beyond the top edge only
        {true, 1, 0, 0, true, {0, 864, 960, 540}},
    };
    for (const auto& c : cases) {
        DveRig rig;
        rig.report(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080p @50"));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_BorderMode"), QString::number(c.borderMode));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_ShadowMode"), QString::number(c.shadow ? 1 : 0));
        // The shadow at (7, -10) as shown, 100 % in size: in the frame's form the vertical axis points down.
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_ShadowWindow"), QStringLiteral("7 10 100 100"));
        DVEScreen* page = rig.show();
        page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderWidth)->setValue(c.borderPercent);
        rig.takeSent();
        ToolBox* grid = dveWinTestBox(page, c.outside ? "DVEPositionOutside" : "DVEPositionInside");
        ASSERT_TRUE(dveWinTestPress(grid, c.tag)) << c.outside << " " << c.tag;
        EXPECT_EQ(dveWinTestSentOwin(rig), c.owin) << c.outside << " " << c.tag;
    }
}

// The grids offer only their places: the outside centre and the inside edge middles cannot be pressed; a press
// on one grid lets the other's go.
TEST(DVEScreenWindows, positionGridsOfferTheirPlaces) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ToolBox* outside = dveWinTestBox(page, "DVEPositionOutside");
    ToolBox* inside = dveWinTestBox(page, "DVEPositionInside");
    ASSERT_NE(outside, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(PageRig::buttonStates(outside->buttons()), "EEEE-EEEE");
    EXPECT_EQ(PageRig::buttonStates(inside->buttons()), "E-E-E-E-E");
    ASSERT_TRUE(dveWinTestPress(outside, 0));
    EXPECT_TRUE(outside->buttons().value(0)->isChecked());
    ASSERT_TRUE(dveWinTestPress(inside, 4));
    EXPECT_FALSE(outside->buttons().value(0)->isChecked());
}

// The joystick moves and zooms the window, the source (inverted) or the mask of the page bound, or the shadow
// with halved steps; it sends only what changed, and every event is acknowledged.
TEST(DVEScreenWindows, joystickAdjustsThePageBound) {
    const struct {
        DVEScreen::KnobsBarBinding page;
        bool fine;
        int x, y, z;
        QStringList route;
        QList<double> fields; // the first twelve fields: output, input, uncropped windows
        int flip = 0;         // "DVEKF_AdvHVFlip" reported first
        float maskTop = 0;    // set on the cached window
    } cases[] = {
        {DVEScreen::DVEKnobsSizePosition,
         false,
         250,
         -250,
         350,
         {kDVEWinTestComm, "6 9 1 1|DVEW_Window", kDVEWinTestComm},
         {-478, 268, 964, 542}},
        {DVEScreen::DVEKnobsSizePosition,
         true,
         250,
         -250,
         350,
         {kDVEWinTestComm, "6 9 1 1|DVEW_Window", kDVEWinTestComm},
         {-479, 269, 960, 540}},
        {DVEScreen::DVEKnobsPanZoom, false, 0, 0, 0, {}, {}},
        {DVEScreen::DVEKnobsShadowSizePosition,
         false,
         250,
         250,
         0,
         {kDVEWinTestComm, "6 9 1 1|DVEB_ShadowWindow", kDVEWinTestComm},
         {}},
        {DVEScreen::DVEKnobsBorder, false, 500, 500, 0, {}, {}},
        // A vertically flipped picture with an uneven mask: a move below one step changes nothing.
        {DVEScreen::DVEKnobsSizePosition, false, 50, 50, 50, {}, {}, 2, 10},
    };
    for (const auto& c : cases) {
        DveRig rig;
        rig.report(QString(), QStringLiteral("MISC_FineAdjust"), QStringLiteral("%1").arg(c.fine ? 1 : 0));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEB_ShadowMode"), QStringLiteral("1"));
        if (c.flip != 0)
            rig.report(dveRigDevice(9, 1), QStringLiteral("DVEKF_AdvHVFlip"), QString::number(c.flip));
        DVEScreen* page = rig.show();
        if (c.maskTop != 0)
            DveRig::keyFrame(9, 1, 1).window.setDVEMaskTop(c.maskTop);
        dveRigSetKnobPage(page, c.page);
        rig.takeSent();
        rig.window().setJoystickDVEDone(false);
        emit rig.window().signalJoystickEvent(c.x, c.y, c.z);
        QCoreApplication::processEvents();
        EXPECT_TRUE(rig.window().joystickDVEDone()) << c.page;
        const std::vector<SentTriple> sent = rig.takeSent();
        EXPECT_EQ(dveRigRoute(sent), c.route) << c.page << " fine " << c.fine;
        if (!c.fields.isEmpty() && sent.size() == 3U) {
            EXPECT_EQ(dveRigOwinCentre(sent[1].value), c.fields) << c.page << " fine " << c.fine;
        }
    }
}

// On the pan-zoom page the joystick moves the source the other way; an effect in motion ignores the joystick but
// still acknowledges it.
TEST(DVEScreenWindows, joystickPansTheSourceInverted) {
    DveRig rig;
    // A source window smaller than the raster, so that it can move.
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEW_Window"),
               QStringLiteral("0,0,960,540,480,270,960,540,0,0,960,540,0,0,0,0,1778,1.778"));
    DVEScreen* page = rig.show();
    ASSERT_TRUE(PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuPanZoom)));
    rig.takeSent();
    emit rig.window().signalJoystickEvent(250, -250, 0);
    QCoreApplication::processEvents();
    std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(sent.size(), 3U);
    // The message counts lines downward: up on the screen is down in the source.
    EXPECT_EQ(dveRigWindowFields(sent[1].value).mid(4, 2), QList<double>({478, 268}));

    DveRig::channel(9, 1).iTBarME = 1;
    DveRig::channel(9, 1).bArmed = true;
    rig.window().setJoystickDVEDone(false);
    emit rig.window().signalJoystickEvent(250, -250, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.takeSent().empty());
    EXPECT_TRUE(rig.window().joystickDVEDone());
}

// A reported window refills its own key frame's knob properties (values and limits) and the aspect; the knobs keep
// showing the key frame on screen.
TEST(DVEScreenWindows, reportedWindowRefillsItsKeyFrame) {
    DveRig rig;
    DVEScreen* page = rig.show();
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEW_Window"),
               QStringLiteral("100,-50,640,360,0,0,1920,1080,100,-50,640,360,0,0,0,0,1333,1.333"));
    const auto value = [page](DVEScreen::PropertyList list, int kf, int position) {
        return page->knobProperty(list, kf, position)->value();
    };
    // Centre-based: the corner (100, -50) of a 640 x 360 window.
    EXPECT_EQ(value(DVEScreen::PL_SizePos, 2, DVEScreen::SP_HPos).toInt(), -540);
    EXPECT_EQ(value(DVEScreen::PL_SizePos, 2, DVEScreen::SP_VPos).toInt(), 410);
    EXPECT_EQ(value(DVEScreen::PL_SizePos, 2, DVEScreen::SP_HSize).toInt(), 640);
    EXPECT_EQ(value(DVEScreen::PL_SizePos, 1, DVEScreen::SP_HSize).toInt(), 960);
    EXPECT_EQ(value(DVEScreen::PL_PanZoom, 2, DVEScreen::PZ_HSrcSize).toInt(), 1920);
    EXPECT_GT(page->knobProperty(DVEScreen::PL_SizePos, 2, DVEScreen::SP_HSize)->maximum().toInt(), 100);
    EXPECT_EQ(value(DVEScreen::PL_Mask, 2, DVEScreen::MP_MaskTop).toDouble(), 0.0);
    EXPECT_EQ(rig.knobButton(0)->value().toInt(), 960);
    // Key frame 1's own aspect is 16:9 (member 5).
    EXPECT_EQ(page->owinAspect().value(), 5);
    rig.report(dveRigDevice(9, 1, 1), QStringLiteral("DVEW_Window"),
               QStringLiteral("0,0,720,540,0,0,1920,1080,0,0,720,540,0,0,0,0,1333,1.333"));
    EXPECT_EQ(page->owinAspect().value(), 3);
    EXPECT_EQ(rig.knobButton(0)->value().toInt(), 720);
}

// A window reported for the key frame not being edited leaves what shows the edited one alone: its aspect, the
// "Aspect\nRatio" button, the table's aspect cell and the custom-aspect button stay at key frame 1's 16:9; key frame
// 2's custom aspect shows when key frame 2 is edited.
TEST(DVEScreenWindows, aWindowOfTheOtherKeyFrameLeavesTheEditedAspect) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
    ASSERT_TRUE(PageRig::click(page->keyFrameToolBox()->buttons().at(0)));
    ASSERT_TRUE(PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuSizePosition)));
    ASSERT_EQ(page->keyFrame(), 1);
    const auto shown = [&rig, page] {
        return QStringList{page->owinAspect().toString(),
                           EnumValue(rig.toolBarButton(DVEScreen::TB_AspectRatio)->value().toStringList()).toString(),
                           page->channelTable()->item(0, page->channelTable()->columnCount() - 1)->text(),
                           rig.toolBarButton(DVEScreen::TB_CustomAspect)->isVisible() ? "custom" : "-"};
    };
    ASSERT_EQ(shown(), QStringList({"16:9", "16:9", "16:9", "-"}));
    rig.takeSent();

    // Key frame 2 with a custom aspect (0 in the aspect field).
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEW_Window"),
               QStringLiteral("0,0,800,540,0,0,1920,1080,0,0,800,540,0,0,0,0,0,1.481"));
    EXPECT_EQ(shown(), QStringList({"16:9", "16:9", "16:9", "-"}));
    EXPECT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsSizePosition);
    EXPECT_EQ(rig.knobButton(0)->value().toInt(), 960);

    ASSERT_TRUE(PageRig::click(page->keyFrameToolBox()->buttons().at(1)));
    EXPECT_EQ(shown(), QStringList({"Custom", "Custom", "Custom", "custom"}));
    EXPECT_EQ(rig.knobButton(0)->value().toInt(), 800);
}

// A flip reported for the key frame on the mask knobs swaps the sides: the knobs show the swapped values and a turn
// steps from them.
TEST(DVEScreenWindows, aFlipRebindsTheMaskKnobs) {
    DveRig rig;
    DVEScreen* page = rig.show();
    ASSERT_TRUE(PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuMask)));
    ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsMask);
    ASSERT_EQ(rig.knobTexts().value(2), "Mask\nLeft");
    // Masked 10 on the left, nothing on the right: typed, sent and reported back.
    rig.takeSent();
    rig.knobButton(2)->sendValueAndType(10.0, false);
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(dveRigRoute(sent), QStringList({kDVEWinTestComm, "6 9 1 1|DVEW_Window", kDVEWinTestComm}));
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEW_Window"), sent[1].value);
    ASSERT_DOUBLE_EQ(rig.knobButton(2)->value().toDouble(), 10.0);
    ASSERT_DOUBLE_EQ(rig.knobButton(3)->value().toDouble(), 0.0);

    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEKF_AdvHVFlip"), QStringLiteral("1"));
    ASSERT_DOUBLE_EQ(page->knobProperty(DVEScreen::PL_Mask, 1, DVEScreen::MP_MaskLeft)->value().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rig.knobButton(2)->value().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rig.knobButton(3)->value().toDouble(), 10.0);

    QSignalSpy left(rig.knobButton(2), SIGNAL(valueChanged(QVariant)));
    rig.turnKnob(2, 1);
    ASSERT_EQ(left.count(), 1);
    EXPECT_LT(left.at(0).at(0).toDouble(), 1.0) << "the step starts from 0";
    EXPECT_LT(DveRig::keyFrame(9, 1, 1).window.getDVEMaskLeft(), 1.0f);
}

// Without a DVE card there is no channel record: presets, window knobs and the joystick change and send nothing,
// and the joystick is still acknowledged.
TEST(DVEScreenWindows, noChannelRecordSendsNothing) {
    DveRig rig(false, false);
    DVEScreen* page = rig.show();
    ASSERT_EQ(page->GetDVEMapPointer(), nullptr);
    rig.takeSent();
    dveWinTestPress(dveWinTestBox(page, "DVEPositionInside"), 0);
    dveWinTestPress(dveWinTestBox(page, "DVEPositionOutside"), 1);
    dveWinTestPress(dveWinTestBox(page, "DVESizePresets"), 2);
    dveRigSetKnobPage(page, DVEScreen::DVEKnobsSizePosition);
    rig.knobButton(2)->sendValueAndType(100, false);
    rig.window().setJoystickDVEDone(false);
    emit rig.window().signalJoystickEvent(500, 500, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.takeSent().empty());
    EXPECT_TRUE(rig.window().joystickDVEDone());
}

// The first show takes every cached shadow's width/height as its aspect ratio.
TEST(DVEScreenWindows, firstShowTakesTheShadowAspects) {
    DveRig rig;
    DveRig::keyFrame(10, 2, 2).shadowWindow = CRectangle(0, 0, 150, 100);
    DveRig::keyFrame(9, 1, 1).shadowWindow = CRectangle(0, 0, 0, 100);
    DveRig::keyFrame(9, 1, 1).fShadowAspectRatio = 3.0f;
    rig.show();
    EXPECT_FLOAT_EQ(DveRig::keyFrame(10, 2, 2).fShadowAspectRatio, 1.5f);
    EXPECT_FLOAT_EQ(DveRig::keyFrame(9, 1, 1).fShadowAspectRatio, 3.0f);
}

} // namespace

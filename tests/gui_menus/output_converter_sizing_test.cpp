// The sizing and scaling group of the output converter page on the page rig: the window knobs, quick fill, mask
// presets, the aspect lock and the joystick change the cached window and send all of it; reported windows move the
// knobs.
#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/MessageCapture.h"
#include "support/PageRig.h"
#include "support/QStringPrinter.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kUocSizeRow12Out2 = 9, kUocSizeSetupButton = 8;
constexpr int kUocSizeAspectRatio = 2, kUocSizeCustomAspect = 3;
enum UocSizeButton { kUocSizeSizePos, kUocSizePanZoom, kUocSizeMask };

// The page of output 2 of slot 12 (1080i in a 1080i system), its sizing group shown.
class UocSizePage {
public:
    UocSizePage() {
        const char* const reports[][3] = {
            {"", "ST_Slot", "8 2 0"},        {"", "ST_MECard", "0 2 0 2"},     {"", "ST_Slot", "11 2 3"},
            {"", "ST_UOCCard", "0 2 0 2"},   {"", "ST_Slot", "12 2 3"},        {"", "ST_UOCCard", "1 2 0 2"},
            {"0", "OS_Format", "@1920x1080i @59.94"}, {"3 12 2", "UOC_Format", "@1920x1080i @59.94"},
            // The full raster, unmasked, 16:9: the window the frame reports for a fresh output.
            {"3 12 2", "UOCW_Window", "0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,0,0,1778,1.778"},
        };
        for (const auto& r : reports)
            rig.report(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                       r[2][0] == '@' ? reportedFormatText(r[2] + 1) : QString::fromLatin1(r[2]));
        rig.showPage(QStringLiteral("System Menu > Out Setup"));
        rig.selectRow(kUocSizeRow12Out2);
        rig.pressToolBar(kUocSizeSetupButton);
        page = rig.pageAs<SystemAuxUOCScreen>();
        if (page != nullptr)
            PageRig::click(page->subMenuBox()->buttons().value(1));
        rig.takeSent();
    }
    TouchButton* sizing(int tag) const { return page->sizingBox()->buttons().value(tag); }
    CMaskWrapperScaled& window() const { return GetDUZData()->getUOCMapPointer(SlotNumber{12}, 2)->window; }
    CRectangle owin() const {
        CRectangle r;
        window().getOWinCenterBased(&r);
        return r;
    }
    void turnTo(int knob, const QVariant& value) { emit rig.knobButton(knob)->valueChanged(value); }
    // The one window message sent since the last call; empty when there was none or more.
    QString takeWindowMessage() {
        const std::vector<SentTriple> sentNow = rig.takeSent();
        if (sentNow.size() != 1 || sentNow[0].device != QLatin1String("3 12 2 1") ||
            sentNow[0].property != QLatin1String("UOCW_Window"))
            return {};
        return sentNow[0].value.toString();
    }

    PageRig rig;
    SystemAuxUOCScreen* page = nullptr;
};

} // namespace

TEST(SystemAuxUOCScreenSizing, theSizingButtonsChooseKnobPagesAndPanels) {
    UocSizePage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->sizingPanel()->text(), "Sizing and Scaling");
    EXPECT_EQ(PageRig::buttonStates(t.page->sizingBox()->buttons()), "EEE");
    const struct {
        int button;
        SystemAuxUOCScreen::KnobsBarBinding binding;
        const char* subTitle; // null: hidden
        bool lock;
    } cases[] = {
        {kUocSizeSizePos, SystemAuxUOCScreen::OutputWindowSizePos, "Quick Adjust", true},
        {kUocSizePanZoom, SystemAuxUOCScreen::SourceWindowSizePos, nullptr, true},
        {kUocSizeMask, SystemAuxUOCScreen::OutputMask, "Mask Presets", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        PageRig::click(t.sizing(c.button));
        EXPECT_EQ(t.page->knobsBinding(), c.binding);
        EXPECT_EQ(t.rig.knobStates(), "EEEE");
        EXPECT_EQ(t.page->quickAdjustPanel()->isVisible(), c.subTitle != nullptr);
        if (c.subTitle != nullptr) {
            EXPECT_EQ(t.page->quickAdjustPanel()->text(), c.subTitle);
        }
        EXPECT_EQ(t.page->quickAdjustBox()->isVisible(), c.button == kUocSizeSizePos);
        EXPECT_EQ(t.page->maskPresetsBox()->isVisible(), c.button == kUocSizeMask);
        EXPECT_EQ(t.page->aspectLockButton()->isVisible(), c.lock);
        EXPECT_TRUE(t.page->resetButton()->isVisible());
    }
    PageRig::click(t.sizing(kUocSizeMask));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::KnobsNone) << "pressed again: unchecked";
    EXPECT_EQ(t.rig.knobStates(), "----");
    EXPECT_FALSE(t.page->aspectLockButton()->isVisible());
}

// Colour correction shows its buttons in the sizing group's title panel, above the sizing buttons, and leaves
// those as the group before left them.
TEST(SystemAuxUOCScreenSizing, colourCorrectionLeavesTheSizingButtonsBeneathItsOwn) {
    UocSizePage t;
    ASSERT_NE(t.page, nullptr);
    const QObjectList& panelChildren = t.page->sizingPanel()->children();
    EXPECT_GT(panelChildren.indexOf(t.page->colorBox()), panelChildren.indexOf(t.page->sizingBox()))
        << "the colour buttons lie above the sizing buttons";
    const struct {
        int subMenu;
        bool sizingButtons, colorButtons;
        const char* title;
    } steps[] = {
        {2, true, true, "Color Correction"},  // from sizing: its buttons stay beneath
        {0, false, false, nullptr},           // output and process hides both
        {2, false, true, "Color Correction"}, // from output and process: none beneath
        {1, true, false, "Sizing and Scaling"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.subMenu);
        PageRig::click(t.page->subMenuBox()->buttons().value(s.subMenu));
        EXPECT_EQ(t.page->sizingBox()->isVisibleTo(t.page->sizingPanel()), s.sizingButtons);
        EXPECT_EQ(t.page->colorBox()->isVisibleTo(t.page->sizingPanel()), s.colorButtons);
        EXPECT_EQ(t.page->sizingPanel()->isVisible(), s.title != nullptr);
        if (s.title != nullptr) {
            EXPECT_EQ(t.page->sizingPanel()->text(), s.title);
        }
    }
}

// The knobs show the cached window once it is read, with its limits.
TEST(SystemAuxUOCScreenSizing, theKnobsShowTheWindowRecord) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeSizePos));
    const CRectangle owin = t.owin();
    EXPECT_GT(owin.getHSize(), 0U);
    EXPECT_EQ(t.rig.knobButton(0)->value().toUInt(), owin.getHSize());
    EXPECT_EQ(t.rig.knobButton(1)->value().toUInt(), owin.getVSize());
    unsigned int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    t.window().getOWinSizeLimitCenterBased(&hMin, &hMax, &vMin, &vMax);
    const Property* hSize = t.page->windowProperties().at(0);
    EXPECT_EQ(hSize->minimum().toUInt(), hMin);
    EXPECT_EQ(hSize->maximum().toUInt(), hMax);
    EXPECT_EQ(t.page->aspectRatioValue().toString(), "16:9") << "the ratio of the window read";
    EXPECT_EQ(t.page->advancedScreen()->statusTable()->item(0, 5)->text(), "16:9");
}

// Every window change goes out as the whole window of the record, to the knob device.
TEST(SystemAuxUOCScreenSizing, windowChangesSendTheWholeWindow) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeSizePos));
    const CRectangle before = t.owin();

    // The lock starts closed: the H size drags the V size with it.
    t.turnTo(0, before.getHSize() - 192);
    QString message = t.takeWindowMessage();
    EXPECT_EQ(message.split(QLatin1Char(',')).size(), 18);
    EXPECT_EQ(t.owin().getHSize(), before.getHSize() - 192);
    EXPECT_LT(t.owin().getVSize(), before.getVSize());

    // Open: only the H size changes.
    EXPECT_TRUE(t.page->showsClosedLock());
    EXPECT_EQ(t.page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(true));
    PageRig::click(t.page->aspectLockButton());
    EXPECT_FALSE(t.page->showsClosedLock());
    EXPECT_EQ(t.page->aspectLockButton()->backImage(), Padlock::aspectLockPicture(false));
    EXPECT_FALSE(t.page->isAspectLocked(SystemAuxUOCScreen::OutputWindowSizePos));
    EXPECT_TRUE(t.page->isAspectLocked(SystemAuxUOCScreen::SourceWindowSizePos)) << "each page has its own lock";
    const unsigned int vSize = t.owin().getVSize();
    t.turnTo(0, before.getHSize() - 384);
    EXPECT_FALSE(t.takeWindowMessage().isEmpty());
    EXPECT_EQ(t.owin().getVSize(), vSize);
    PageRig::click(t.sizing(kUocSizePanZoom));
    EXPECT_TRUE(t.page->showsClosedLock());

    // A mask preset sends the window whatever the mask answers.
    PageRig::click(t.sizing(kUocSizeMask));
    PageRig::click(t.page->maskPresetsBox()->buttons().value(2));
    EXPECT_FALSE(t.takeWindowMessage().isEmpty());
    t.turnTo(0, 10.0F);
    EXPECT_FLOAT_EQ(t.window().getDVEMaskTop(), 10.0F);
    EXPECT_FALSE(t.takeWindowMessage().isEmpty());
}

TEST(SystemAuxUOCScreenSizing, aCustomAspectKnobSetsThousandths) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeSizePos));
    emit t.rig.toolBarButton(kUocSizeAspectRatio)->valueChanged(QVariant(EnumValue(QStringLiteral("AspectRatio"), 0)));
    ASSERT_TRUE(t.rig.pressToolBar(kUocSizeCustomAspect));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::OutputCustomAspect);
    EXPECT_EQ(t.rig.knobStates(), "---E");
    t.rig.takeSent();
    t.turnTo(3, 1.78);
    const QStringList fields = t.takeWindowMessage().split(QLatin1Char(','));
    unsigned int ratio = 0;
    t.window().getOWinAspectRatio(&ratio);
    EXPECT_EQ(ratio, 1780U);
    ASSERT_EQ(fields.size(), 18);
    EXPECT_EQ(fields[16], "0") << "custom: no fixed ratio";
    EXPECT_EQ(fields[17], "1.78");
}

TEST(SystemAuxUOCScreenSizing, aFillPastTheScalerLimitsCautionsAndSendsNothing) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeSizePos));
    PageRig::click(t.page->quickAdjustBox()->buttons().value(2));
    EXPECT_FALSE(t.takeWindowMessage().isEmpty()) << "a fill within the limits is sent";
    // A square picture from the smallest source cannot be enlarged to the raster's width.
    unsigned int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    t.window().getIWinSizeLimitCenterBased(&hMin, &hMax, &vMin, &vMax);
    t.window().setIWinHSizeCenterBased(hMin, false);
    t.window().setIWinVSizeCenterBased(vMin, false);
    t.window().setOWinAspectRatioCenterBased(1000);
    const CRectangle before = t.owin();
    DUZUtilities::HideGlobalMessage();
    PageRig::click(t.page->quickAdjustBox()->buttons().value(0));
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_EQ(t.owin(), before);
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->titleLabel()->text(), "Scaler Limit Exceeded");
}

// The joystick moves the output window one way and the source window the other; elsewhere it does nothing.
TEST(SystemAuxUOCScreenSizing, theJoystickMovesTheWindowOfThePage) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeSizePos));
    const CRectangle before = t.owin();
    t.page->slotJoystickEvent(0, 0, 250);
    EXPECT_EQ(t.owin().getVSize(), before.getVSize() + 2) << "250 gives a step of 2";
    EXPECT_FALSE(t.takeWindowMessage().isEmpty());
    t.page->slotJoystickEvent(500, 0, 0);
    EXPECT_EQ(t.owin().getHPos(), before.getHPos() + 5);
    t.rig.takeSent();

    PageRig::click(t.sizing(kUocSizePanZoom));
    t.turnTo(0, 960);
    t.rig.takeSent();
    CRectangle iwin;
    t.window().getIWinCenterBased(&iwin);
    t.page->slotJoystickEvent(500, 0, 0);
    CRectangle moved;
    t.window().getIWinCenterBased(&moved);
    EXPECT_EQ(moved.getHPos(), iwin.getHPos() - 5) << "the source moves the other way";
    t.rig.takeSent();

    emit t.rig.toolBarButton(kUocSizeAspectRatio)->valueChanged(QVariant(EnumValue(QStringLiteral("AspectRatio"), 0)));
    PageRig::click(t.sizing(kUocSizeSizePos));
    t.rig.pressToolBar(kUocSizeCustomAspect);
    t.rig.takeSent();
    t.page->slotJoystickEvent(500, 500, 500);
    EXPECT_TRUE(t.rig.takeSent().empty()) << "not on the custom aspect page";
    PageRig::click(t.sizing(kUocSizeSizePos));
    t.rig.showPage(QStringLiteral("System Menu > Out Setup"));
    t.page->slotJoystickEvent(500, 500, 500);
    EXPECT_TRUE(t.rig.takeSent().empty()) << "not while another page is shown";
}

// A reported window for this output moves the knobs; one for the other output does not.
TEST(SystemAuxUOCScreenSizing, reportedWindowsRefreshOnlyTheirOutput) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeSizePos));
    const unsigned int shown = t.rig.knobButton(0)->value().toUInt();
    t.turnTo(0, shown - 192);
    const QString message = t.takeWindowMessage();
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(t.rig.knobButton(0)->value().toUInt(), shown) << "a turn alone moves nothing";
    t.rig.report(QStringLiteral("3 12 1"), QStringLiteral("UOCW_Window"), message);
    EXPECT_EQ(t.rig.knobButton(0)->value().toUInt(), shown);
    t.rig.report(QStringLiteral("3 12 2"), QStringLiteral("UOCW_Window"), message);
    EXPECT_EQ(t.rig.knobButton(0)->value().toUInt(), shown - 192);
}

// "Adjust\nCustom\nAspect" toggles: each press turns the custom-aspect knob on or off, and the sub-menu comes back
// to the page the button was left on.
TEST(SystemAuxUOCScreenSizing, theCustomAspectButtonTogglesBackToSizeAndPosition) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeSizePos));
    emit t.rig.toolBarButton(kUocSizeAspectRatio)->valueChanged(QVariant(EnumValue(QStringLiteral("AspectRatio"), 0)));
    const struct {
        bool reenter; // leave for "Output\nand\nProcess" and come back instead of pressing
        SystemAuxUOCScreen::KnobsBarBinding binding;
        const char* knobs;
    } steps[] = {
        {false, SystemAuxUOCScreen::OutputCustomAspect, "---E"},
        {false, SystemAuxUOCScreen::OutputWindowSizePos, "EEEE"},
        {true, SystemAuxUOCScreen::OutputWindowSizePos, "EEEE"},
        {false, SystemAuxUOCScreen::OutputCustomAspect, "---E"},
        {true, SystemAuxUOCScreen::OutputCustomAspect, "---E"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.knobs) + (s.reenter ? " re-entered" : " pressed"));
        if (s.reenter) {
            PageRig::click(t.page->subMenuBox()->buttons().value(0));
            PageRig::click(t.page->subMenuBox()->buttons().value(1));
        } else {
            ASSERT_TRUE(t.rig.pressToolBar(kUocSizeCustomAspect));
        }
        EXPECT_EQ(t.page->knobsBinding(), s.binding);
        EXPECT_EQ(t.rig.knobStates(), s.knobs);
        EXPECT_EQ(t.rig.toolBarButton(kUocSizeCustomAspect)->isChecked(),
                  s.binding == SystemAuxUOCScreen::OutputCustomAspect);
        EXPECT_EQ(t.page->resetButton()->isVisible(), s.binding == SystemAuxUOCScreen::OutputWindowSizePos);
    }
    // Colour correction's hidden button in that place toggles as well.
    PageRig::click(t.page->subMenuBox()->buttons().value(2));
    TouchButton* hidden = t.rig.toolBarButton(kUocSizeCustomAspect);
    EXPECT_TRUE(hidden->checkable() && !hidden->autoCheck() && hidden->isHidden());
}

// The lock pictures are looked up in the resources; one that does not load is logged and the drawn padlock shows.
TEST(SystemAuxUOCScreenSizing, lockPicturesThatDoNotLoadAreLoggedAndDrawn) {
    PageRig rig;
    MessageCapture capture;
    const SystemAuxUOCScreen page(&rig.window());
    EXPECT_TRUE(capture.Contains("Lock closed image load failed")) << capture.All();
    EXPECT_TRUE(capture.Contains("lock opened imageload failed")) << capture.All();
    EXPECT_EQ(page.aspectLockButton()->backImage(), Padlock::aspectLockPicture(true));
}

// A mask step too small to move the window by a line: each echo of the frame is a change, so each tick of "Mask Top"
// starts from the last one.
TEST(SystemAuxUOCScreenSizing, eachEchoedMaskTickStartsFromTheLastOne) {
    UocSizePage t;
    PageRig::click(t.sizing(kUocSizeMask));
    for (const char* expected : {"0.01", "0.02", "0.03"}) {
        SCOPED_TRACE(expected);
        const double shown = t.rig.knobButton(0)->value().toDouble();
        t.turnTo(0, shown + 0.01);
        const QString message = t.takeWindowMessage();
        const QStringList fields = message.split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 18);
        EXPECT_EQ(fields[12].toDouble(), QString::fromLatin1(expected).toDouble());
        t.rig.report(QStringLiteral("3 12 2"), QStringLiteral("UOCW_Window"), message);
        EXPECT_NEAR(t.rig.knobButton(0)->value().toDouble(), QString::fromLatin1(expected).toDouble(), 1e-4)
            << "the knob shows the echoed mask";
    }
}

// The input connector sub-screen on the page rig, opened the way the operator opens it (a connector of the input
// setup page, then "Setup"): the device string, what each press and knob sends, and what the cache shows.
#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "model/VideoFormat.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <vector>

namespace {

constexpr int kInputSubSetupButton = 8;
constexpr int kInputSubRestoreDefaultButton = 7, kInputSubSaveButton = 5, kInputSubBackButton = 9;
const char* const kInputSubSetupTitle = "System Menu > Input";
const char* const kInputSubTitle = "System Menu > Input > Setup";

// The text the frame reports for a standard format.
QString inputSubFormatText(const char* name) {
    tag_eSysErrors status{};
    const VideoFormatSettings format(name, &status);
    const tag_vidf& f = *format.FormatGetVideoFormatStruct();
    return QString::asprintf("%s,%d,%d,%d,%d,%d,%f,%d,%d,%d,%d,%f,%d,%d,%f,%d,%d,%d", f.szName, f.uliHorFreq,
                             f.usHorSyncPixels, f.usHorActivePixels, f.usHorFrPorchPixels, f.usHorTotalPixels,
                             f.fVertFreq, f.usVertSyncLines, f.usVertActiveLines, f.usVertFrPorchLines,
                             f.usVertTotalLines, f.fPixelClock, f.cHSyncPolarity, f.cVSyncPolarity, f.fAspectRatio,
                             f.cInterlaced, f.eType, f.eFormatNumber);
}

// Native cards in slots 1 and 2, a universal card in slot 5; the sub-screen open on one connector.
class InputSubPage {
public:
    explicit InputSubPage(int slot = 2, int position = 4, std::vector<ReportedTriple> before = {}) {
        for (const auto& [s, type, property, index] :
             {std::tuple{1, MODULE_NATIVE_INPUT, "ST_NICCard", 0}, std::tuple{2, MODULE_NATIVE_INPUT, "ST_NICCard", 1},
              std::tuple{5, MODULE_UNIVERSAL_INPUT, "ST_UICCard", 2}}) {
            rig.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("%1 2 %2").arg(s).arg(type));
            rig.report(QString(), QString::fromLatin1(property), QStringLiteral("%1 2 0 0").arg(index));
        }
        feed(before);
        auto* setup = dynamic_cast<SystemInputSetupScreen*>(rig.showPage(kInputSubSetupTitle));
        if (setup == nullptr)
            return;
        auto* card = qobject_cast<ConnectorCard*>(setup->frameSlot(slot)->currentCard());
        if (card == nullptr)
            return;
        QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(position).center());
        rig.pressToolBar(kInputSubSetupButton);
        page = rig.pageAs<SystemInputSubScreen>();
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        // A value "@name" stands for the frame's text of that standard format.
        for (const ReportedTriple& r : reports) {
            const QString value = r.value[0] == '@' ? inputSubFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    TouchButton* colorButton(int tag) const { return page->colorBox()->buttons().at(tag); }
    TouchButton* maskButton(int tag) const { return page->maskBox()->buttons().at(tag); }
    QString cell(int column) const { return page->table()->item(0, column)->text(); }

    PageRig rig;
    SystemInputSubScreen* page = nullptr;
};

// The native window of slot 2 input 5 in a 1080p system.
const std::vector<ReportedTriple> kInputSubNativeWindow = {{"0", "OS_Format", "@1920x1080p @50"},
                                                           {"1 2 5 1", "INC_NIC_Window", "8,4,1904,1072"}};

} // namespace

TEST(SystemInputSubScreen, setupGivesTheConnectorItsDeviceString) {
    const struct {
        int slot, position;
        const char* device;
        int connector;
        bool nativeSet;
    } cases[] = {
        {2, 4, "1 2 5 1", 5, true},
        {1, 7, "1 1 8 1", 8, true},
        {5, 2, "2 5 1 1", 1, false}, // channel 1's BNC
        {5, 4, "2 5 2 3", 2, false}, // channel 2's DVI
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        InputSubPage t(c.slot, c.position);
        ASSERT_NE(t.page, nullptr);
        EXPECT_EQ(t.rig.title(), kInputSubTitle);
        EXPECT_EQ(t.page->device(), c.device);
        EXPECT_EQ(t.page->connector(), c.connector);
        EXPECT_EQ(t.page->syncPalette()->isVisible(), c.nativeSet);
        EXPECT_EQ(t.page->maskPalette()->isVisible(), c.nativeSet);
        EXPECT_EQ(t.page->colorPalette()->isVisible(), c.nativeSet);
        EXPECT_EQ(t.page->table()->isColumnHidden(5), !c.nativeSet);
        EXPECT_EQ(t.rig.knobStates(), "----") << "no knob page before a panel button is pressed";
        EXPECT_EQ(t.rig.toolBarStates().substr(5), "EEE-E");
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemInputSubScreen, pressesSendTheirTriples) {
    using Press = std::function<bool(InputSubPage&)>;
    const struct {
        const char* name;
        std::vector<ReportedTriple> before;
        Press press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"sync mode Min Delay",
         {},
         [](InputSubPage& t) {
             emit t.page->syncModeButton()->valueChanged(QVariant(EnumValue(QStringLiteral("InputSyncMode"), 1)));
             return true;
         },
         {sent("1 2 5 1", "ING_FrameSyncMode", 1)}},
        {"an invalid sync value sends the current mode again",
         {{"1 2 5 1", "ING_FrameSyncMode", "2"}},
         [](InputSubPage& t) {
             emit t.page->syncModeButton()->valueChanged(QVariant(QStringLiteral("nonsense")));
             return true;
         },
         {sent("1 2 5 1", "ING_FrameSyncMode", 2)}},
        {"refresh sync",
         {{"1 2 5 1", "ING_FrameSyncMode", "2"}},
         [](InputSubPage& t) { return PageRig::click(t.page->refreshSyncButton()); },
         {sent("1 2 5 1", "ING_RefreshSyncMode", "")}},
        {"restore default settings",
         {},
         [](InputSubPage& t) { return t.rig.pressToolBar(kInputSubRestoreDefaultButton); },
         {sent("1 2 5 1", "InSaveRestore", 2)}},
        {"save settings",
         {},
         [](InputSubPage& t) { return t.rig.pressToolBar(kInputSubSaveButton); },
         {sent("1 2 5 1", "InSaveRestore", 0)}},
        {"reset on Hue Sat",
         {},
         [](InputSubPage& t) {
             return PageRig::click(t.colorButton(3)) && PageRig::click(t.page->knobModifierButton());
         },
         {sent("1 2 5 1", "INV_Hue", 0), sent("1 2 5 1", "INV_Saturation", 100)}},
        {"reset on Bright Contrast Gamma",
         {},
         [](InputSubPage& t) {
             return PageRig::click(t.colorButton(0)) && PageRig::click(t.page->knobModifierButton());
         },
         {sent("1 2 5 1", "INV_Brightness", 100), sent("1 2 5 1", "INV_Contrast", 100),
          sent("1 2 5 1", "INV_Gamma", 1.0)}},
        {"a green contrast knob sends its text",
         {},
         [](InputSubPage& t) { return PageRig::click(t.colorButton(2)) && (t.rig.turnKnob(1, 1), true); },
         {sent("1 2 5 1", "INV_GreenContrast", "101")}},
        {"clear mask sends the window once",
         kInputSubNativeWindow,
         [](InputSubPage& t) { return PageRig::click(t.maskButton(1)); },
         {sent("1 2 5 1", "INC_NIC_Window", "0,0,1920,1080")}}, // no crop left: the whole raster
        {"clear mask without a window sends nothing",
         {},
         [](InputSubPage& t) { return PageRig::click(t.maskButton(1)); },
         {}},
        {"a mask knob on an unreadable window sends nothing",
         {},
         [](InputSubPage& t) { return PageRig::click(t.maskButton(0)) && (t.rig.turnKnob(0, 2), true); },
         {}},
        {"a mask knob sends the cropped window",
         kInputSubNativeWindow,
         [](InputSubPage& t) { return PageRig::click(t.maskButton(0)) && (t.rig.turnKnob(0, 1), true); },
         {sent("1 2 5 1", "INC_NIC_Window", "8,5,1904,1071")}}, // one line more off the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputSubPage t(2, 4, c.before);
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

TEST(SystemInputSubScreen, colourAndMaskButtonsBindTheKnobPages) {
    InputSubPage t;
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(PageRig::click(t.maskButton(0)));
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsMask);
    EXPECT_EQ(t.rig.knobTexts(), (QStringList{"Mask\nTop", "Mask\nBottom", "Mask\nLeft", "Mask\nRight"}));
    EXPECT_FALSE(t.page->knobModifierButton()->isVisible()) << "a native mask has no Reset";

    ASSERT_TRUE(PageRig::click(t.colorButton(3)));
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsHueSat);
    EXPECT_FALSE(t.maskButton(0)->isChecked());
    EXPECT_EQ(t.rig.knobStates(), "EE--");
    EXPECT_TRUE(t.page->knobModifierButton()->isVisible());

    ASSERT_TRUE(PageRig::click(t.colorButton(3)));
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsOff);
    EXPECT_EQ(t.rig.knobStates(), "----");

    ASSERT_TRUE(PageRig::click(t.colorButton(1)));
    ASSERT_TRUE(t.rig.pressToolBar(kInputSubBackButton));
    EXPECT_EQ(t.rig.title(), kInputSubSetupTitle);
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsOff) << "hiding the page unbinds the knobs";
    EXPECT_FALSE(t.colorButton(1)->isChecked());
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemInputSubScreen, reportsShowInTheTableAndTheSyncButtons) {
    const struct {
        const char* name;
        std::vector<ReportedTriple> reports;
        const char* syncColumn;
        bool refreshShown;
        bool syncEnabled;
    } cases[] = {
        {"frame sync", {{"1 2 5 1", "ING_FrameSyncMode", "0"}}, "Frame Sync", false, true},
        {"minimum delay", {{"1 2 5 1", "ING_FrameSyncMode", "1"}}, "Minimum Delay", false, true},
        {"auto chose minimum delay",
         {{"1 2 5 1", "ING_FrameSyncMode", "2"}, {"1 2 5 1", "ING_HwFrameSyncMode", "1"}},
         "Auto: Minimum Delay",
         true,
         true},
        {"output locked to a reference", {{"0", "OS_VLock", "1"}, {"0", "RT_VRef", "1"}}, "Frame Sync", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputSubPage t(2, 4, c.reports);
        ASSERT_NE(t.page, nullptr);
        EXPECT_EQ(t.cell(0), "2");
        EXPECT_EQ(t.cell(1), "5");
        EXPECT_EQ(t.cell(5), c.syncColumn);
        EXPECT_EQ(t.page->refreshSyncButton()->isVisible(), c.refreshShown);
        EXPECT_EQ(t.page->syncModeButton()->isEnabled(), c.syncEnabled);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemInputSubScreen, theNativeWindowTextIsPositionThenSize) {
    InputSubPage t(2, 4, kInputSubNativeWindow);
    ASSERT_NE(t.page, nullptr);
    ISBCDataInterface* data = GetDUZData();
    ASSERT_NE(data, nullptr);
    CardConnectorInfoNIC* record = data->getInputConnectorPointerNIC(static_cast<SlotNumber>(2), 5, CONNECTOR_BNC);
    EXPECT_EQ(t.page->getInputWindowValue(record), "8,4,1904,1072");
    EXPECT_EQ(t.page->getInputWindowValue(nullptr), "");
    EXPECT_TRUE(t.page->isMasked()) << "8 pixels off the left, 4 lines off the top";
}

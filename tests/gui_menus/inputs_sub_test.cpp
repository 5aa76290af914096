// The input connector sub-screen on the page rig, opened the way the operator opens it (a connector of the input
// setup page, then "Setup"): the device string, what each press and knob sends, and what the cache shows.
#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/MessageCapture.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// This position belongs to the tool bar of the set-up page, from which the sub-screen is opened.
// The positions in the next line belong to the sub-screen itself, so the two sets must not be
// mixed.
constexpr int kInputSubSetupButton = 8;
constexpr int kInputSubRestoreDefaultButton = 7, kInputSubSaveButton = 5, kInputSubBackButton = 9;
const char* const kInputSubSetupTitle = "System Menu > Input";
const char* const kInputSubTitle = "System Menu > Input > Setup";

// Native cards in slots 1 and 2, a universal card in slot 5; the sub-screen open on one connector.
class InputSubPage {
public:
    // Connector positions count from 0, so the default, slot 2 and position 4, opens input 5 with
    // the device "1 2 5 1". The reports in before are fed ahead of opening, and the page has to
    // pick them up from the cached state.
    explicit InputSubPage(int slot = 2, int position = 4, std::vector<ReportedTriple> before = {}) {
        // Each entry ties a slot to its module type, to the property that carries the card's state
        // and to the card's index in that property. The index is not the slot: the native cards in
        // slots 1 and 2 have the indices 0 and 1.
        for (const auto& [s, type, property, index] :
             {std::tuple{1, MODULE_NATIVE_INPUT, "ST_NICCard", 0}, std::tuple{2, MODULE_NATIVE_INPUT, "ST_NICCard", 1},
              std::tuple{5, MODULE_UNIVERSAL_INPUT, "ST_UICCard", 2}}) {
            // The slot is told its module type first and the card then reports itself ready, which
            // lets the set-up page find a card in the slot.
            rig.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("%1 2 %2").arg(s).arg(type));
            rig.report(QString(), QString::fromLatin1(property), QStringLiteral("%1 2 0 0").arg(index));
        }
        feed(before);
        // An early return at any of these steps leaves page null. Every test asserts on it, so a
        // failed opening shows as one clear failure and not as a crash further on.
        auto* setup = dynamic_cast<SystemInputSetupScreen*>(rig.showPage(kInputSubSetupTitle));
        if (setup == nullptr)
            return;
        auto* card = qobject_cast<ConnectorCard*>(setup->frameSlot(slot)->currentCard());
        if (card == nullptr)
            return;
        // The connector must be selected before Setup is pressed, because the sub-screen opens for
        // the selected connector. Clicking the rectangle's centre runs the same path as an
        // operator's touch.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(position).center());
        rig.pressToolBar(kInputSubSetupButton);
        page = rig.pageAs<SystemInputSubScreen>();
        // Drops what opening both pages may have sent, so a test's expected list holds its own
        // presses alone.
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        // A value "@name" stands for the frame's text of that standard format.
        for (const ReportedTriple& r : reports) {
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    // The tag is the button's place in its tool box. From the tests below, colour tag 0 is
    // brightness, contrast and gamma and 3 is hue and saturation, while mask tag 0 opens the mask
    // knobs and 1 clears the mask.
    TouchButton* colorButton(int tag) const { return page->colorBox()->buttons().at(tag); }
    TouchButton* maskButton(int tag) const { return page->maskBox()->buttons().at(tag); }
    // The table describes the one open connector, so row 0 is the row that matters. Column 0 is
    // the slot, 1 the input and 5 the sync mode, which is hidden for a universal card.
    QString cell(int column) const { return page->table()->item(0, column)->text(); }

    PageRig rig;
    SystemInputSubScreen* page = nullptr;
};

// The native window of slot 2 input 5 in a 1080p system.
const std::vector<ReportedTriple> kInputSubNativeWindow = {{"0", "OS_Format", "@1920x1080p @50"},
                                                           {"1 2 5 1", "INC_NIC_Window", "8,4,1904,1072"}};

} // namespace

TEST(SystemInputSubScreen, setupGivesTheConnectorItsDeviceString) {
    // A native position becomes its input number by adding one: position 7 in slot 1 gives "1 1 8
    // 1". On the universal card the third number is the channel and the fourth the kind of
    // connector, 1 for BNC and 3 for DVI, so position 4 gives "2 5 2 3".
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
        // The column follows the same rule as the native palettes, turned round: hidden exactly
        // when they are not shown.
        EXPECT_EQ(t.page->table()->isColumnHidden(5), !c.nativeSet);
        EXPECT_EQ(t.rig.knobStates(), "----") << "no knob page before a panel button is pressed";
        // The comparison starts at position 5, as the earlier positions depend on the knob page
        // and are tested with the knob pages further down.
        EXPECT_EQ(t.rig.toolBarStates().substr(5), "EEE-E");
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemInputSubScreen, pressesSendTheirTriples) {
    using Press = std::function<bool(InputSubPage&)>;
    // The mask cases start from the window 8,4,1904,1072. One step of the top knob moves the edge
    // from 4 to 5 and takes the same line off the height, 1072 to 1071, so the bottom edge stays
    // at 1076. Without a readable window there is nothing to work from, and neither the knob nor
    // the clear button sends.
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
             // The text is no member of the enumeration. Rather than guess, the page repeats the
             // mode it holds, so the earlier report of 2 is what goes out.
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
             // The colour button has to come first: Reset acts on the group bound to the knobs at
             // that moment. For hue and saturation it sends 0 and 100, in knob order.
             return PageRig::click(t.colorButton(3)) && PageRig::click(t.page->knobModifierButton());
         },
         {sent("1 2 5 1", "INV_Hue", 0), sent("1 2 5 1", "INV_Saturation", 100)}},
        {"reset on Bright Contrast Gamma",
         {},
         [](InputSubPage& t) {
             // This group has three properties, so one press of Reset sends three triples. Gamma's
             // default is the real number 1.0, while the other two are the whole number 100.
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
        // Each case opens its own page, with its reports already in place before the press.
        InputSubPage t(2, 4, c.before);
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The colour and mask boxes share one knob bar. The test walks through the changes this allows:
// from one box to the other, off by a second press, and off by leaving the page.
TEST(SystemInputSubScreen, colourAndMaskButtonsBindTheKnobPages) {
    InputSubPage t;
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(PageRig::click(t.maskButton(0)));
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsMask);
    EXPECT_EQ(t.rig.knobTexts(), (QStringList{"Mask\nTop", "Mask\nBottom", "Mask\nLeft", "Mask\nRight"}));
    EXPECT_FALSE(t.page->knobModifierButton()->isVisible()) << "a native mask has no Reset";

    // Choosing a colour group while the mask is bound must take the knobs over and also release
    // the mask button. Otherwise two buttons would claim the same knobs.
    ASSERT_TRUE(PageRig::click(t.colorButton(3)));
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsHueSat);
    EXPECT_FALSE(t.maskButton(0)->isChecked());
    // Hue and saturation use two of the four knobs, so the last two positions show as dashes.
    EXPECT_EQ(t.rig.knobStates(), "EE--");
    EXPECT_TRUE(t.page->knobModifierButton()->isVisible());

    // A second press of the button already in use unbinds the knobs, so the box can be left with
    // nothing selected.
    ASSERT_TRUE(PageRig::click(t.colorButton(3)));
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsOff);
    EXPECT_EQ(t.rig.knobStates(), "----");

    // A group is bound again before Back is pressed, so that the checks after it see hiding the
    // page do the work and not the earlier unbinding.
    ASSERT_TRUE(PageRig::click(t.colorButton(1)));
    ASSERT_TRUE(t.rig.pressToolBar(kInputSubBackButton));
    EXPECT_EQ(t.rig.title(), kInputSubSetupTitle);
    EXPECT_EQ(t.page->knobsBinding(), SystemInputSubScreen::KnobsOff) << "hiding the page unbinds the knobs";
    EXPECT_FALSE(t.colorButton(1)->isChecked());
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemInputSubScreen, reportsShowInTheTableAndTheSyncButtons) {
    // With no sync mode reported the column reads "Frame Sync", as the last case shows. That case
    // changes no mode: lock 1 with reference 1 disables the sync button and leaves the text alone.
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
    // The record is the cached one for the connector the page is open on: slot 2, input 5, BNC.
    // Page and test therefore look at the same data.
    CardConnectorInfoNIC* record = data->getInputConnectorPointerNIC(static_cast<SlotNumber>(2), 5, CONNECTOR_BNC);
    EXPECT_EQ(t.page->getInputWindowValue(record), "8,4,1904,1072");
    // A null record gives an empty text, so callers need not test the record before they ask for
    // its window.
    EXPECT_EQ(t.page->getInputWindowValue(nullptr), "");
    // The window is 1904 wide in a raster of 1920 and 1072 high in one of 1080. With an offset of
    // 8 and 4 the crop is the same on opposite sides, and any such crop counts as a mask.
    EXPECT_TRUE(t.page->isMasked()) << "8 pixels off the left, 4 lines off the top";
}

// Calls the mask helpers directly, without the page, to fix their results: 0 for a change that was
// made and -9998 for a knob or a wrapper that cannot be used.
TEST(SystemInputSubScreen, aMaskKnobAnswersWhatTheWrapperAnswered) {
    InputSubPage t(2, 4, kInputSubNativeWindow);
    ASSERT_NE(t.page, nullptr);
    ISBCDataInterface* data = GetDUZData();
    ASSERT_NE(data, nullptr);
    CardConnectorInfoNIC* record = data->getInputConnectorPointerNIC(static_cast<SlotNumber>(2), 5, CONNECTOR_BNC);
    ASSERT_NE(record, nullptr);
    // The helper changes the wrapper inside the cached record in place, which is why the new top
    // edge can be read back from the record on the next line.
    EXPECT_EQ(processKnobChangeMask(0, 6, &record->maskWrapper), 0);
    EXPECT_EQ(record->maskWrapper.getTop(), 6U);
    // The mask knobs are numbered 0 to 3, so 4 is the first number outside the range.
    EXPECT_EQ(processKnobChangeMask(4, 6, &record->maskWrapper), -9998) << "there are four mask knobs";
    // The helper is overloaded for the native and the universal wrapper, and a bare nullptr would
    // fit both. The cast picks the overload whose null handling is tested.
    EXPECT_EQ(processKnobChangeMask(0, 6, static_cast<CMaskWrapperNIC*>(nullptr)), -9998);
    EXPECT_EQ(processKnobChangeMask(0, 6.5, static_cast<CMaskWrapperUIC*>(nullptr)), -9998);
    EXPECT_TRUE(t.rig.takeSent().empty()) << "the free functions send nothing themselves";
}

TEST(SystemInputSubScreen, aNativeWindowThatCannotBeReadGoesOutEmpty) {
    // The using declaration makes the inherited member reachable through Peek. The pointer formed
    // from it still has the base class's type, so it can be applied to the real page, which is not
    // a Peek.
    struct Peek : SystemInputSubScreen {
        using SystemInputSubScreen::processMaskPropertiesChanges;
    };
    // The second case has no reports and so no window. The message still goes out, with an empty
    // text as its value, so a caller that wants silence must check for a window beforehand.
    const std::pair<std::vector<ReportedTriple>, const char*> cases[] = {{kInputSubNativeWindow, "8,4,1904,1072"},
                                                                         {{}, ""}};
    for (const auto& [before, window] : cases) {
        SCOPED_TRACE(window);
        InputSubPage t(2, 4, before);
        ASSERT_NE(t.page, nullptr);
        (t.page->*(&Peek::processMaskPropertiesChanges))();
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1 2 5 1", "INC_NIC_Window", window)}));
    }
}

namespace {

// Slot 5 channel 1's BNC in a 1080p system, its window the whole raster at 16:9.
const std::vector<ReportedTriple> kInputSubUniversalWindow = {
    {"0", "OS_Format", "@1920x1080p @50"},
    {"2 5 1 1", "INC_Format", "@1920x1080p @50"},
    {"2 5 1 1", "INC_UIC_Window", "480,270,960,540,0,0,1920,1080,480,270,960,540,0,0,0,0,1778,1.778"}};

} // namespace

namespace {

// A knob value exactly as the knob bar hands it on, so that each case fixes the value the wrapper gets.
void inputSubSetKnob(SystemInputSubScreen* page, int knob, const QVariant& value) {
    // Emitting the button's signal skips the knob's step size and limits, so a value such as 10.5
    // arrives unchanged. A knob number without a button does nothing, and the case then fails on
    // its missing triple.
    if (TouchButton* button = page->knobsToolbar()->knobButton(knob))
        emit button->valueChanged(value);
}

// The universal window message with the output window (and its uncropped copy) at `owin`, the input window whole.
SentTriple inputSubUICWindow(const char* owin, const char* tail = "0,0,0,0,1778,1.778",
                             const char* iwin = "0,0,1920,1080") {
    // The output window goes in twice, before and after the input window, because without a mask
    // it equals its uncropped copy. The tail holds the four mask edges, then the number of a
    // listed aspect ratio or 0, then the ratio itself: a 4:3 window ends in 1333,1.333.
    return sent("2 5 1 1", "INC_UIC_Window", QStringLiteral("%1,%2,%1,%3").arg(owin, iwin, tail));
}

} // namespace

TEST(SystemInputSubScreen, universalWindowChangesSendTheWholeWindow) {
    using SubPage = SystemInputSubScreen;
    using Press = std::function<void(InputSubPage&)>;
    // These helpers return the step to run later. They capture their arguments by value, since the
    // step is called from the loop, long after the helper has returned.
    const auto page = [](SubPage::KnobsBarBinding b) { return [b](InputSubPage& t) { t.page->selectKnobsPage(b); }; };
    const auto knob = [](int k, QVariant v) { return [k, v](InputSubPage& t) { inputSubSetKnob(t.page, k, v); }; };
    const auto aspect = [](int member) {
        return [member](InputSubPage& t) {
            // Tool bar button 2 is the aspect ratio. Member 0 is custom, 3 is 4:3 and 5 is 16:9,
            // the ratio the reported window already has.
            emit t.page->hToolBar()->buttons().at(2)->valueChanged(
                QVariant(EnumValue(QStringLiteral("AspectRatio"), member)));
        };
    };
    // The window 480,270,960,540 is centred at 960,540, and sizes change about that point. A width
    // of 480 with the lock gives a height of 270 and the corner 720,405. A ratio of 2.5 gives a
    // width of 540 x 2.5 = 1350 and a left edge of 960 - 675 = 285. A mask of 10.5 % takes 113 of
    // 1080 input lines, leaving 967.
    const struct {
        const char* name;
        std::vector<ReportedTriple> before;
        std::vector<Press> presses;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"H position moves the output window's centre",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsSizePosition), knob(2, 100)},
         {inputSubUICWindow("580,270,960,540")}},
        {"H size with the lock keeps the window's shape",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsSizePosition), knob(0, 480)},
         {inputSubUICWindow("720,405,480,270")}},
        {"H size without the lock changes the width only",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsSizePosition), [](InputSubPage& t) { PageRig::click(t.page->aspectLockButton()); },
          knob(0, 480)},
         {inputSubUICWindow("720,270,480,540", "0,0,0,0,0,0.889")}}, // 0.889 is no listed ratio
        {"custom aspect 2.5 widens the window about its centre",
         kInputSubUniversalWindow,
         {aspect(0), page(SubPage::KnobsCustomAspect), knob(3, 2.5)},
         {inputSubUICWindow("285,270,1350,540", "0,0,0,0,0,2.5")}}, // not a listed ratio: custom
        {"aspect ratio 4:3 narrows the window about its centre",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsSizePosition), aspect(3)},
         {inputSubUICWindow("600,270,720,540", "0,0,0,0,1333,1.333")}},
        {"the window's own aspect ratio only updates the page",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsCustomAspect), aspect(5)},
         {}},
        {"a refused aspect ratio sends nothing",
         {{"0", "OS_Format", "@1920x1080p @50"}, {"2 5 1 1", "INC_Format", "@1920x1080p @50"}},
         {page(SubPage::KnobsSizePosition), aspect(3)},
         {}},
        {"aspect ratio on another page sends nothing",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsPanZoom), aspect(3)},
         {}},
        {"zoom: the input window's V size keeps its shape about its centre",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsPanZoom), knob(1, 540)},
         {sent("2 5 1 1", "INC_UIC_Window",
               "480,270,960,540,480,270,960,540,1,1,1920,1080,0,0,0,0,1778,1.778")}}, // uncropped: twice the output
        {"a universal mask edge keeps its real value",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsMask), knob(0, 10.5)},
         {sent("2 5 1 1", "INC_UIC_Window",
               "480,327,960,484,0,113,1920,967,480,270,960,540,10.5,0,0,0,0,1.983")}}, // 10.5 % off the top
        {"reset of the output window",
         {{"0", "OS_Format", "@1920x1080p @50"},
          {"2 5 1 1", "INC_Format", "@1920x1080p @50"},
          {"2 5 1 1", "INC_UIC_Window", "480,270,960,540,0,0,1920,1080,480,270,960,540,0,0,0,0,1778,1.778"}},
         {page(SubPage::KnobsSizePosition), [](InputSubPage& t) { PageRig::click(t.page->knobModifierButton()); }},
         {inputSubUICWindow("0,0,1920,1080")}},
        {"the aspect lock sends nothing",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsPanZoom), [](InputSubPage& t) { PageRig::click(t.page->aspectLockButton()); }},
         {}},
        {"H position of the capture sends itself, then the window at its defaults",
         kInputSubUniversalWindow,
         {page(SubPage::KnobsHTiming), knob(0, 3)},
         {sent("2 5 1 1", "INT_InputHPos", "3"), inputSubUICWindow("0,0,1920,1080")}},
        {"a window knob without a window sends nothing", {}, {page(SubPage::KnobsSizePosition), knob(2, 100)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Position 2 in slot 5 is the BNC connector of channel 1, the device the window reports
        // are addressed to. The assertion below guards that match, as reports for another device
        // would leave the page without a window.
        InputSubPage t(5, 2, c.before);
        ASSERT_NE(t.page, nullptr);
        ASSERT_EQ(t.page->device(), "2 5 1 1");
        // The steps run in the order written: the knob page first, then the knob or button. The
        // same knob number means something else on another page, so swapping them would change
        // another property or nothing.
        for (const Press& press : c.presses)
            press(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

TEST(SystemInputSubScreen, aChosenAspectRatioAlwaysTriesTheWindowMessage) {
    // Without a window record the wrapper refuses the ratio; the message is still tried, and fails in the open.
    InputSubPage t(5, 2, {{"0", "OS_Format", "@1920x1080p @50"}, {"2 5 1 1", "INC_Format", "@1920x1080p @50"}});
    ASSERT_NE(t.page, nullptr);
    t.page->selectKnobsPage(SystemInputSubScreen::KnobsSizePosition);
    // The capture starts after the page has been opened and the knob page chosen, so the text
    // searched for below comes from the aspect ratio choice.
    MessageCapture log;
    emit t.page->hToolBar()->buttons().at(2)->valueChanged(QVariant(EnumValue(QStringLiteral("AspectRatio"), 3)));
    // The logged code is the -9998 that the mask helpers return for a missing wrapper. The log is
    // the one place where the attempt shows, as nothing is sent.
    EXPECT_TRUE(log.Contains(" owin  error = -9998")) << log.All();
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemInputSubScreen, knobPagesShowTheirModifierButtons) {
    using SubPage = SystemInputSubScreen;
    // In the tool bar text, position 2 is the aspect ratio button, shown on the size and position
    // and the custom aspect pages. Position 3 joins it only with the ratio set to custom. At 16:9
    // a request for the custom page ends on size and position, with four knobs and the lock,
    // instead of the single custom knob.
    const struct {
        const char* name;
        int position;
        SubPage::KnobsBarBinding binding;
        const char* knobs;
        bool reset, lock;
        const char* toolBar;
        bool custom = false; // "Aspect Ratio" set to "Custom" first
    } cases[] = {
        {"size and position at 16:9", 2, SubPage::KnobsSizePosition, "EEEE", true, true, "--E--EEE-E"},
        {"size and position, custom", 2, SubPage::KnobsSizePosition, "EEEE", true, true, "--EE-EEE-E", true},
        {"pan and zoom", 2, SubPage::KnobsPanZoom, "EEEE", true, true, "-----EEE-E"},
        {"custom aspect", 2, SubPage::KnobsCustomAspect, "---E", false, false, "--EE-EEE-E", true},
        {"custom aspect at 16:9 falls back", 2, SubPage::KnobsCustomAspect, "EEEE", true, true, "--E--EEE-E"},
        {"universal mask", 2, SubPage::KnobsMask, "EEEE", true, false, "-----EEE-E"},
        {"native mask", 4, SubPage::KnobsMask, "EEEE", false, false, "-----EEE-E"},
        {"hue and saturation", 2, SubPage::KnobsHueSat, "EE--", true, false, "-----EEE-E"},
        {"sample phase", 2, SubPage::KnobsSamplePhase, "E---", false, false, "-----EEE-E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Position 2 stands for the universal card in slot 5, any other position for the native
        // card in slot 2. The same reports serve both: the native page takes the output format,
        // while the window is addressed to another device.
        InputSubPage t(c.position == 2 ? 5 : 2, c.position, kInputSubUniversalWindow);
        ASSERT_NE(t.page, nullptr);
        // Custom has to be chosen before the knob page, because the custom aspect page is refused
        // while the ratio is 16:9.
        if (c.custom)
            emit t.page->hToolBar()->buttons().at(2)->valueChanged(
                QVariant(EnumValue(QStringLiteral("AspectRatio"), 0)));
        t.page->selectKnobsPage(c.binding);
        EXPECT_EQ(t.rig.knobStates(), c.knobs);
        EXPECT_EQ(t.page->knobModifierButton()->isVisible(), c.reset);
        EXPECT_EQ(t.page->aspectLockButton()->isVisible(), c.lock);
        // The lines drawn beside the padlock belong to it and must come and go with it, or they
        // would be left on pages that have no lock.
        for (QFrame* line : t.page->lockLines())
            EXPECT_EQ(line->isVisible(), c.lock);
        EXPECT_EQ(t.rig.toolBarStates(), c.toolBar);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemInputSubScreen, theAspectLockIsKeptPerWindowPage) {
    using SubPage = SystemInputSubScreen;
    InputSubPage t(5, 2, kInputSubUniversalWindow);
    ASSERT_NE(t.page, nullptr);
    t.page->selectKnobsPage(SubPage::KnobsSizePosition);
    // The button shows the padlock every aspect lock shows, closed or open with the lock.
    const auto showsPadlock = [&t](bool closed) {
        // The picture is compared as well as the checked state, since the two are separate
        // properties of the button and could drift apart.
        return t.page->aspectLockButton()->backImage() == Padlock::aspectLockPicture(closed);
    };
    EXPECT_TRUE(t.page->aspectLockButton()->isChecked()) << "both window pages start locked";
    EXPECT_TRUE(showsPadlock(true));
    ASSERT_TRUE(PageRig::click(t.page->aspectLockButton()));
    EXPECT_FALSE(t.page->isAspectLocked(SubPage::KnobsSizePosition));
    EXPECT_TRUE(showsPadlock(false));
    // The lock was opened on size and position just before, so finding it closed here shows that
    // each page has its own flag. Going back afterwards shows that the open state was remembered.
    t.page->selectKnobsPage(SubPage::KnobsPanZoom);
    EXPECT_TRUE(t.page->aspectLockButton()->isChecked()) << "pan and zoom keeps its own lock";
    EXPECT_TRUE(t.page->isAspectLocked(SubPage::KnobsPanZoom));
    EXPECT_TRUE(showsPadlock(true));
    t.page->selectKnobsPage(SubPage::KnobsSizePosition);
    EXPECT_FALSE(t.page->aspectLockButton()->isChecked());
    EXPECT_TRUE(showsPadlock(false));
    ASSERT_TRUE(t.rig.pressToolBar(kInputSubBackButton));
    EXPECT_FALSE(t.page->aspectLockButton()->isVisible()) << "hiding the page hides the lock";
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(SystemInputSubScreen, joystickMovesOnlyAUniversalWindowPage) {
    using SubPage = SystemInputSubScreen;
    // The joystick's 1000 and -2000 become 10 to the right and 20 down: a hundredth of the value,
    // with the vertical sign turned round. The output window's corner moves from 480,270 to
    // 490,290 and its size stays.
    const struct {
        const char* name;
        int slot, position;
        SubPage::KnobsBarBinding binding;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"size and position",
         5,
         2,
         SubPage::KnobsSizePosition,
         {inputSubUICWindow("490,290,960,540")}}, // 10 right, 20 down
        {"sample phase", 5, 2, SubPage::KnobsSamplePhase, {}},
        {"native mask", 2, 4, SubPage::KnobsMask, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputSubPage t(c.slot, c.position, kInputSubUniversalWindow);
        ASSERT_NE(t.page, nullptr);
        t.page->selectKnobsPage(c.binding);
        t.page->slotJoystickEvent(1000, -2000, 0);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

TEST(SystemInputSubScreen, aCardThatLeavesSendsTheOperatorBack) {
    // The first number of the status is the card's index and the second its state, 2 for ready and
    // 0 for gone. The page is open on slot 2, whose native card has index 1, so just the last case
    // concerns it.
    const struct {
        const char* name;
        const char* status;
        bool message;
    } cases[] = {
        {"another slot's card goes", "0 0 0 0", false}, // native card index 0 sits in slot 1
        {"the card stays ready", "1 2 0 0", false},
        {"the card goes", "1 0 0 0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputSubPage t;
        ASSERT_NE(t.page, nullptr);
        t.rig.report(QString(), QStringLiteral("ST_NICCard"), QString::fromLatin1(c.status));
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isVisible(), c.message);
        // The page stays open under the message. The operator is taken back when the message is
        // closed, which the last lines check.
        EXPECT_EQ(t.rig.title(), kInputSubTitle);
        if (!c.message)
            continue;
        QStringList texts;
        // All label texts are joined and searched, so the test does not depend on which label of
        // the window carries the sentence.
        for (const QLabel* label : popup->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("The card in Slot 2 is no longer valid.")))
            << texts.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(PageRig::click(popup->closeButton()));
        EXPECT_EQ(t.rig.title(), kInputSubSetupTitle);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemInputSubScreen, theFlickerPageNeedsAnInterlacedOutput) {
    using SubPage = SystemInputSubScreen;
    // The flicker knob page is bound before any output format is known, and the format reported
    // afterwards decides whether it may stay. A progressive format unbinds it, and the knobs go
    // blank; an interlaced one leaves its single knob enabled.
    const struct {
        const char* name;
        const char* outputFormat;
        SubPage::KnobsBarBinding after;
    } cases[] = {
        {"progressive output lets the page go", "@1920x1080p @50", SubPage::KnobsOff},
        {"interlaced output keeps it", "@1920x1080i @50", SubPage::KnobsFlicker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputSubPage t(5, 2);
        ASSERT_NE(t.page, nullptr);
        t.page->selectKnobsPage(SubPage::KnobsFlicker);
        t.feed({{"0", "OS_Format", c.outputFormat}});
        EXPECT_EQ(t.page->knobsBinding(), c.after);
        EXPECT_EQ(t.rig.knobStates(), c.after == SubPage::KnobsOff ? "----" : "E---");
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemInputSubScreen, reportsWhileOpenUpdateThePage) {
    InputSubPage t;
    ASSERT_NE(t.page, nullptr);
    // Hue and saturation are bound first, so the hue report has to reach both the stored property
    // and the knob on display.
    ASSERT_TRUE(PageRig::click(t.colorButton(3)));
    t.feed({{"1 2 5 1", "INV_Hue", "-12"}});
    EXPECT_EQ(t.page->colorProperties().at(9)->value(), QVariant(-12));
    EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "-12") << "the knob shows the frame's hue";
    // Both reports must be without effect here: the first is for input 6, and the second carries a
    // system property under this input's device. The hue stays at -12.
    t.feed({{"1 2 6 1", "INV_Hue", "30"}, {"1 2 5 1", "OS_Format", "@1920x1080i @50"}});
    EXPECT_EQ(t.page->colorProperties().at(9)->value(), QVariant(-12)) << "another input's hue is not this page's";
    t.feed({{"1 2 5 1", "INV_Gamma", "1.25"}});
    EXPECT_EQ(t.page->colorProperties().at(2)->value(), QVariant(1.25));

    // The input's sync mode reaches the page through the cache.
    EXPECT_FALSE(t.page->refreshSyncButton()->isVisible());
    // The mode and the hardware's choice arrive as two reports. Mode 2 alone makes the refresh
    // button visible, and hardware mode 1 supplies the second half of the text in the cell.
    t.feed({{"1 2 5 1", "ING_FrameSyncMode", "2"}, {"1 2 5 1", "ING_HwFrameSyncMode", "1"}});
    EXPECT_EQ(t.cell(5), "Auto: Minimum Delay");
    EXPECT_TRUE(t.page->refreshSyncButton()->isVisible());
    EXPECT_EQ(t.page->syncModeButton()->value(), QVariant(EnumValue(QStringLiteral("InputSyncMode"), 2)));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

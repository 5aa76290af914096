// The input connector sub-screen on a universal card's connector, opened as the operator opens it: which capture and
// processing buttons a connector and its format allow, the knob pages the panel buttons bind, what the value
// buttons, quick fills, mask presets and the format pop-up send, and how the page follows the frame's reports.
#include "foundation/Property.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/DUZUtilities.h"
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

#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Connector positions on the universal card's drawing: channel 1's HD15, DVI and BNC.
constexpr int kInputUniHD15 = 0, kInputUniDVI = 1, kInputUniBNC = 2;

// A universal card in slot 5; the sub-screen open on one of channel 1's connectors.
class InputUniPage {
public:
    // The reports in `before` are fed before the page opens, so the page starts from values the
    // rig already holds. If any step fails, `page` stays null, which is why the tests assert on it
    // before using anything else.
    explicit InputUniPage(int position, const std::vector<ReportedTriple>& before = {}) {
        rig.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("5 2 2"));
        rig.report(QString(), QStringLiteral("ST_UICCard"), QStringLiteral("2 2 0 0"));
        // This has to come before showPage() and the connector click: the tests check what the
        // page makes of a state that is already there when it opens. Reports to an open page go
        // through feed() in the test body.
        feed(before);
        auto* setup = dynamic_cast<SystemInputSetupScreen*>(rig.showPage(QStringLiteral("System Menu > Input")));
        auto* card = setup ? qobject_cast<ConnectorCard*>(setup->frameSlot(5)->currentCard()) : nullptr;
        // setup is null when the shown page has another type, and card is null when slot 5 holds
        // no connector card. Both end here with `page` null, so the test fails at its assertion
        // instead of crashing on the click below.
        if (card == nullptr)
            return;
        // The click in the middle of the connector's rectangle picks the connector, and the tool
        // bar press after it opens the sub-screen for that choice. Swapping the two would press
        // the button before a connector is picked.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(position).center());
        rig.pressToolBar(8);
        page = rig.pageAs<SystemInputSubScreen>();
        // Throws away whatever was sent while opening, so a later takeSent() holds just what the
        // test's own actions caused.
        rig.takeSent();
    }
    // A value "@name" stands for the frame's text of that standard format.
    void feed(const std::vector<ReportedTriple>& reports) {
        // Reports go in one by one in list order, so a later triple for the same property
        // overrides an earlier one. Some tests use this to set a value and then spoil it.
        for (const ReportedTriple& r : reports) {
            // Just the leading '@' is the marker: "@1920x1080p @50" looks up "1920x1080p @50",
            // whose inner '@' belongs to the name. An empty value is fine, because its first
            // character is the terminator, but a null pointer is not.
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    // The tag is the button's index in the box's list, so it must lie within that list. The result
    // is the click's own, and callers assert on it.
    bool press(ToolBox* box, int tag) { return PageRig::click(box->buttons().at(tag)); }
    // "Sizing and Scaling", then "Size and Position".
    bool openSizeAndPosition() { return press(page->uicSubMenuBox(), 1) && press(page->sizingBox(), 0); }
    // The string has one character per button in tag order. In "EEEEE-EE" the dash is at index 5,
    // the same number press() takes for that button.
    std::string states(ToolBox* box) const { return PageRig::buttonStates(box->buttons()); }

    // The rig is a member so that it lives as long as the fixture. `page` is borrowed from it and
    // is not deleted here; a new InputUniPage gives a test case fresh state.
    PageRig rig;
    SystemInputSubScreen* page = nullptr;
};

// A 1080p system whose channel 1 runs on the connector `device` with the format `format`.
std::vector<ReportedTriple> inputUniOn(const char* device, const char* format, const char* output = "@1920x1080p @50") {
    // `device + 6` skips the first six characters of the device name, so "2 5 1 2" leaves "2", the
    // connector's own number. The device must therefore have this exact layout. The result points
    // into the caller's string, so nothing is copied or freed.
    return {{"0", "OS_Format", output}, {device, "ING_ActiveConn", device + 6}, {device, "INC_Format", format}};
}

// Eighteen fields. The first four are the output window's left, top, width and height: 480 + 960/2
// = 960 and 270 + 540/2 = 540 put it in the middle of 1920x1080. Next come the source area, here
// the whole picture, the window before masking, and four mask percentages in the order top,
// bottom, left, right. The last two give the aspect ratio, 960/540 = 1.778, once in thousandths
// and once as a real.
const char* const kInputUniWholeWindow = "480,270,960,540,0,0,1920,1080,480,270,960,540,0,0,0,0,1778,1.778";

// Channel 1 on its HD15 in a 1080p system, with the output window `window`.
std::vector<ReportedTriple> inputUniHD15With(const char* window) {
    std::vector<ReportedTriple> reports = inputUniOn("2 5 1 2", "@1920x1080p @50");
    // The window goes last because a format report can refit the window to the new active size;
    // reported first, it might not survive unchanged.
    reports.push_back({"2 5 1 2", "INC_UIC_Window", window});
    return reports;
}

} // namespace

// Opens the page afresh for each row and compares the button states with the two strings. The rows
// vary the connector, the input format, the system's output format, 1:1 sampling and the
// de-interlace mode, since each of these can add or remove buttons.
TEST(SystemInputSubScreenUniversal, buttonsFollowTheConnectorAndItsFormat) {
    const struct {
        const char* name;
        int position;
        std::vector<ReportedTriple> before;
        // For example, "EEE-----" on HD15 with NTSC leaves the first three buttons and drops Color
        // Space, 1:1, Sample Phase and both timing buttons.
        const char* capture; // Auto Acquire, Input Format, EDID Format, Color Space, 1:1, Sample Phase, H, V timing
        // Flicker follows the output and the last two follow the input: NTSC into 1080p gives
        // "E-EEE", while 1080i into 1080i gives "EEEEE". With INC_DeInterlace at 1 the motion
        // threshold drops out as well, giving "EEEE-".
        const char* process; // Sharpness, Flicker, Pulldown, De-interlace, Motion threshold
    } cases[] = {
        {"SDI shows two capture buttons", kInputUniBNC, inputUniOn("2 5 1 1", "@1920x1080p @50"), "EE------", "E-E--"},
        {"HD15 without 1:1 sampling has no sample phase", kInputUniHD15, inputUniOn("2 5 1 2", "@1920x1080p @50"),
         "EEEEE-EE", "E-E--"},
        {"HD15 with 1:1 sampling",
         kInputUniHD15,
         {{"0", "OS_Format", "@1920x1080p @50"},
          {"2 5 1 2", "ING_ActiveConn", "2"},
          {"2 5 1 2", "INC_One2OneSampling", "1"},
          {"2 5 1 2", "INC_Format", "@1920x1080p @50"}},
         "EEEEEEEE",
         "E-E--"},
        {"HD15 with an SD format", kInputUniHD15, inputUniOn("2 5 1 2", "@NTSC (480i)"), "EEE-----", "E-EEE"},
        {"DVI", kInputUniDVI, inputUniOn("2 5 1 3", "@1920x1080p @50"), "EEEE----", "E-E--"},
        {"DVI with an SD format", kInputUniDVI, inputUniOn("2 5 1 3", "@PAL - 16:9"), "EEE-----", "E-EEE"},
        {"interlaced input and output", kInputUniBNC, inputUniOn("2 5 1 1", "@1920x1080i @50", "@1920x1080i @50"),
         "EE------", "EEEEE"},
        {"field to frame needs no motion threshold",
         kInputUniBNC,
         {{"0", "OS_Format", "@1920x1080i @50"},
          {"2 5 1 1", "INC_DeInterlace", "1"},
          {"2 5 1 1", "INC_Format", "@1920x1080i @50"}},
         "EE------",
         "EEEE-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputUniPage t(c.position, c.before);
        ASSERT_NE(t.page, nullptr);
        // The page opens with the first sub-menu, "Capture and Process", checked, so the panel
        // titles tested next belong to that one.
        EXPECT_EQ(t.states(t.page->uicSubMenuBox()), "CEE");
        EXPECT_EQ(t.page->upperPalette()->text(), "Capture and Timing");
        EXPECT_EQ(t.page->lowerPalette()->text(), "Processing");
        EXPECT_FALSE(t.page->syncPalette()->isVisible());
        EXPECT_FALSE(t.page->colorBox()->isVisible());
        EXPECT_EQ(t.states(t.page->captureBox()), c.capture);
        EXPECT_EQ(t.states(t.page->processBox()), c.process);
        // The constructor has already emptied the list, so this catches anything the page sends on
        // its own after it has opened.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// Runs a list of presses on a fresh page, then checks which knob page is bound, which knob labels
// are visible and what the lower panel is titled. The rows with several presses cover switching
// between pages, letting a page go by a second press, and coming back to a sub-menu.
TEST(SystemInputSubScreenUniversal, panelButtonsBindTheirKnobPages) {
    using SubPage = SystemInputSubScreen;
    using Press = std::function<bool(InputUniPage&)>;
    // The outer call returns a press to be run later, after the page exists. The inner lambda
    // holds the tag by value because the outer parameter is gone by then. The four helpers below
    // work the same way, one for each tool box.
    const auto capture = [](int tag) { return [tag](InputUniPage& t) { return t.press(t.page->captureBox(), tag); }; };
    const auto process = [](int tag) { return [tag](InputUniPage& t) { return t.press(t.page->processBox(), tag); }; };
    const auto subMenu = [](int tag) {
        return [tag](InputUniPage& t) { return t.press(t.page->uicSubMenuBox(), tag); };
    };
    const auto sizing = [](int tag) { return [tag](InputUniPage& t) { return t.press(t.page->sizingBox(), tag); }; };
    const auto colour = [](int tag) { return [tag](InputUniPage& t) { return t.press(t.page->colorBox(), tag); }; };
    const struct {
        const char* name;
        // Run in order on one page. {capture(6), subMenu(2), subMenu(0)} binds the H timing knobs,
        // leaves for the colour sub-menu, and expects the same knobs after the return.
        std::vector<Press> presses;
        SubPage::KnobsBarBinding binding;
        QStringList knobs;
        const char* lower; // the lower panel's title, empty when hidden
    } cases[] = {
        {"sample phase", {capture(5)}, SubPage::KnobsSamplePhase, {"Sample\nPhase"}, "Processing"},
        {"sample phase again lets it go", {capture(5), capture(5)}, SubPage::KnobsOff, {}, "Processing"},
        {"sharpness, then sample phase",
         {process(0), capture(5)},
         SubPage::KnobsSamplePhase,
         {"Sample\nPhase"},
         "Processing"},
        {"H timing", {capture(6)}, SubPage::KnobsHTiming, {"H\nPos", "H\nTotal", "H\nActive"}, "Processing"},
        {"V timing after flicker",
         {process(1), capture(7)},
         SubPage::KnobsVTiming,
         {"V\nPos", "V\nActive"},
         "Processing"},
        {"size and position",
         {subMenu(1), sizing(0)},
         SubPage::KnobsSizePosition,
         {"H Size", "V Size", "H Pos", "V Pos"},
         "Quick Adjust"},
        {"pan and zoom has no lower panel",
         {subMenu(1), sizing(1)},
         SubPage::KnobsPanZoom,
         {"Source\nH Size", "Source\nV Size", "Source\nH Pos", "Source\nV Pos"},
         ""},
        {"the mask comes back with its sub-menu",
         {subMenu(1), sizing(2), subMenu(0), subMenu(1)},
         SubPage::KnobsMask,
         {"Mask\nTop", "Mask\nBottom", "Mask\nLeft", "Mask\nRight"},
         "Mask Presets"},
        {"timing page kept across sub-menus",
         {capture(6), subMenu(2), subMenu(0)},
         SubPage::KnobsHTiming,
         {"H\nPos", "H\nTotal", "H\nActive"},
         "Processing"},
        {"hue and saturation", {subMenu(2), colour(3)}, SubPage::KnobsHueSat, {"Hue", "Sat"}, ""},
    };
    // HD15 with 1:1 sampling, so that every capture button is there; an interlaced output for the flicker filter.
    const std::vector<ReportedTriple> before = {{"0", "OS_Format", "@1920x1080i @50"},
                                                {"2 5 1 2", "ING_ActiveConn", "2"},
                                                {"2 5 1 2", "INC_One2OneSampling", "1"},
                                                {"2 5 1 2", "INC_Format", "@1920x1080p @50"},
                                                {"2 5 1 2", "INC_UIC_Window", kInputUniWholeWindow}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputUniPage t(kInputUniHD15, before);
        ASSERT_NE(t.page, nullptr);
        for (const Press& press : c.presses)
            ASSERT_TRUE(press(t));
        EXPECT_EQ(t.page->knobsBinding(), c.binding);
        QStringList shown;
        // Collects the labels of visible knobs alone, since a hidden knob may still carry text
        // from an earlier page. Going left to right also makes the comparison check the order of
        // the labels.
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
            if (TouchButton* button = t.rig.knobButton(knob); button != nullptr && button->isVisible())
                shown << t.rig.knobTexts().at(knob);
        EXPECT_EQ(shown, c.knobs);
        // A hidden panel can keep its old title, so it counts as empty here; otherwise the pan and
        // zoom row would depend on leftover text.
        EXPECT_EQ(t.page->lowerPalette()->isVisible() ? t.page->lowerPalette()->text() : QString(), c.lower);
        // Choosing a knob page changes just the display. A triple here would mean that binding the
        // knobs was taken for an operator's turn.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// "Adjust\nCustom\nAspect" toggles: each press turns the custom-aspect knob on or off, and the sizing sub-menu comes
// back to the page the button was left on.
TEST(SystemInputSubScreenUniversal, theCustomAspectButtonTogglesBackToSizeAndPosition) {
    using SubPage = SystemInputSubScreen;
    constexpr int kCustomAspect = 3;
    InputUniPage t(kInputUniHD15, inputUniHD15With(kInputUniWholeWindow));
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.openSizeAndPosition());
    // Stands in for the operator picking member 0 in the aspect ratio button's pop-up. That choice
    // brings up the custom-aspect button, which the steps below need.
    emit t.rig.toolBarButton(2)->valueChanged(QVariant(EnumValue(QStringLiteral("AspectRatio"), 0)));
    ASSERT_TRUE(t.rig.toolBarButton(kCustomAspect)->isVisible());
    const struct {
        // The steps run in order on one page, and each depends on where the last one left the
        // button. The two re-entry steps come once after the button is off and once after it is
        // on, so a sub-menu that forgot the state would fail one of them.
        bool reenter; // leave for "Capture and Process" and come back instead of pressing
        SubPage::KnobsBarBinding binding;
        const char* knobs;
    } steps[] = {
        {false, SubPage::KnobsCustomAspect, "---E"},
        {false, SubPage::KnobsSizePosition, "EEEE"},
        {true, SubPage::KnobsSizePosition, "EEEE"},
        {false, SubPage::KnobsCustomAspect, "---E"},
        {true, SubPage::KnobsCustomAspect, "---E"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.knobs) + (s.reenter ? " re-entered" : " pressed"));
        if (s.reenter) {
            ASSERT_TRUE(t.press(t.page->uicSubMenuBox(), 0));
            ASSERT_TRUE(t.press(t.page->uicSubMenuBox(), 1));
        } else {
            ASSERT_TRUE(t.rig.pressToolBar(kCustomAspect));
        }
        EXPECT_EQ(t.page->knobsBinding(), s.binding);
        EXPECT_EQ(t.rig.knobStates(), s.knobs);
        // The button's checked look must agree with the bound page, after a press as well as after
        // a re-entry.
        EXPECT_EQ(t.rig.toolBarButton(kCustomAspect)->isChecked(), s.binding == SubPage::KnobsCustomAspect);
        // The modifier button belongs to size and position, so it has to go when the custom-aspect
        // knob takes over and return with the four size knobs.
        EXPECT_EQ(t.page->knobModifierButton()->isVisible(), s.binding == SubPage::KnobsSizePosition);
        if (s.binding == SubPage::KnobsSizePosition) {
            EXPECT_EQ(t.rig.knobTexts().mid(0, 4), (QStringList{"H Size", "V Size", "H Pos", "V Pos"}));
        }
    }
    // This also covers the choice of ratio member 0 before the loop: neither that nor the toggling
    // moves the window, so nothing goes to the frame.
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// A fixed ratio chosen on the custom-aspect knob page: once the frame echoes the window, the page falls back to size
// and position, and the knobs are that page's, with the window's values; a tick moves the window one step.
TEST(SystemInputSubScreenUniversal, aFixedRatioOnTheCustomAspectPageRebindsTheSizeKnobs) {
    using SubPage = SystemInputSubScreen;
    constexpr int kAspectRatio = 2, kCustomAspect = 3;
    // A centred 4:3 window: 720/540 = 1.333, and 600 + 720/2 = 960 is the middle of a 1920 line.
    const char* const fourByThree = "600,270,720,540,0,0,1920,1080,600,270,720,540,0,0,0,0,1333,1.333";
    InputUniPage t(kInputUniHD15, inputUniHD15With(fourByThree));
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.openSizeAndPosition());
    emit t.rig.toolBarButton(kAspectRatio)->valueChanged(QVariant(EnumValue(QStringLiteral("AspectRatio"), 0)));
    ASSERT_TRUE(t.rig.pressToolBar(kCustomAspect));
    ASSERT_EQ(t.page->knobsBinding(), SubPage::KnobsCustomAspect);
    ASSERT_EQ(t.rig.knobStates(), "---E");
    // Member 5 is a fixed ratio, so unlike member 0 above it reshapes the window and sends it. The
    // custom-aspect page is still bound at this point.
    emit t.rig.toolBarButton(kAspectRatio)->valueChanged(QVariant(EnumValue(QStringLiteral("AspectRatio"), 5)));
    const std::vector<SentTriple> sends = t.rig.takeSent();
    ASSERT_EQ(sends.size(), 1u);
    const QString window = sends.front().value.toString();
    // Plays the frame's echo by reporting back exactly what the page sent. The text behind
    // qPrintable() is a temporary that lasts until the end of this full statement, which is long
    // enough because feed() uses it within the call.
    t.feed({{"2 5 1 2", "INC_UIC_Window", qPrintable(window)}});

    EXPECT_EQ(t.page->knobsBinding(), SubPage::KnobsSizePosition);
    EXPECT_FALSE(t.rig.toolBarButton(kCustomAspect)->isVisible());
    EXPECT_EQ(t.rig.knobStates(), "EEEE");
    EXPECT_EQ(t.rig.knobTexts().mid(0, 4), (QStringList{"H Size", "V Size", "H Pos", "V Pos"}));
    // Knob n shows window property n. Labels alone would not prove the rebinding, because a knob
    // could carry the right name and still hold the custom-aspect page's value.
    for (int knob = 0; knob < 4; ++knob)
        EXPECT_EQ(t.rig.knobButton(knob)->value().toInt(), t.page->windowProperties().at(knob)->value().toInt())
            << "knob " << knob;
    EXPECT_TRUE(t.page->knobModifierButton()->isVisible());
    EXPECT_TRUE(t.page->aspectLockButton()->isVisible());
    // One tick of V Pos: the window's top moves one line, nothing else changes.
    t.rig.turnKnob(3, 1);
    const std::vector<SentTriple> moved = t.rig.takeSent();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.front().property, "INC_UIC_Window");
    const QStringList before = window.split(','), after = moved.front().value.toString().split(',');
    // Stops the test before the loop if the field counts differ, since at() must not run past the
    // end of the shorter list.
    ASSERT_EQ(after.size(), before.size());
    for (int field = 0; field < before.size(); ++field) {
        const int step = field == 1 || field == 9 ? 1 : 0; // the top of the output window and of its uncropped form
        // The absolute difference leaves the direction of the tick open. Exact comparison of
        // doubles holds here: unchanged fields parse to the same number, and the moved ones are
        // whole numbers. Reading as double also covers the fractional ratio field.
        EXPECT_EQ(std::abs(after.at(field).toDouble() - before.at(field).toDouble()), step) << "field " << field;
    }
}

// A format of another active size makes the cache fit the window to it: the size knobs show that window, and a turn
// starts from it.
TEST(SystemInputSubScreenUniversal, aNewFormatGivesTheKnobsTheFittedWindow) {
    InputUniPage t(kInputUniHD15, inputUniHD15With(kInputUniWholeWindow));
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.openSizeAndPosition());
    // Fixes the starting width, so the change checked further down must come from the format
    // report.
    ASSERT_EQ(t.rig.knobButton(0)->value().toInt(), 960);
    t.feed({{"2 5 1 2", "INC_Format", "@1280x720p @50"}});
    // The record is the window's own cache for slot 5, channel 1, HD15. The test reads the fitted
    // window from it rather than working out the fit again.
    CardConnectorInfoUIC* record = t.rig.window().getInputConnectorPointerUIC(SlotNumber{5}, 1, CONNECTOR_HD15);
    ASSERT_NE(record, nullptr);
    CRectangle cached;
    ASSERT_EQ(record->maskWrapper.getOWinCenterBased(&cached), 0);
    // A guard for the test itself: if the width stayed at 960, knobs that had not been refreshed
    // would pass the comparison below.
    ASSERT_NE(cached.getHSize(), 960u) << "the cache fits the window to the new format";
    // The sizes are unsigned and need the cast to sit in an int list; the order matches the knobs
    // H Size, V Size, H Pos, V Pos.
    const int values[] = {static_cast<int>(cached.getHSize()), static_cast<int>(cached.getVSize()), cached.getHPos(),
                          cached.getVPos()};
    for (int knob = 0; knob < 4; ++knob)
        EXPECT_EQ(t.rig.knobButton(knob)->value().toInt(), values[knob]) << "knob " << knob;
    t.rig.turnKnob(0, -1);
    const std::vector<SentTriple> sends = t.rig.takeSent();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends.front().property, "INC_UIC_Window");
    CRectangle turned;
    // `cached` still holds the window from before the turn. No echo has been fed, so this shows
    // that the turn changes the cached record at once, without waiting for the frame.
    ASSERT_EQ(record->maskWrapper.getOWinCenterBased(&turned), 0);
    EXPECT_EQ(turned.getHSize(), cached.getHSize() - 1) << "one step down from the fitted window";
    // Field 2 is the output window's width, so the message and the cache must agree on it.
    EXPECT_EQ(sends.front().value.toString().split(',').at(2).toInt(), static_cast<int>(turned.getHSize()));
}

// Each row starts from a list of reports, runs its presses on a fresh HD15 page and compares
// everything sent with the expected list. Rows with an empty list check that a refused action
// stays silent.
TEST(SystemInputSubScreenUniversal, pressesSendTheirTriples) {
    using Press = std::function<bool(InputUniPage&)>;
    // Takes a pointer to the tool box's getter instead of the box itself, because the table is
    // built before any page exists. The getter is called on the row's own page when the press
    // runs.
    const auto click = [](ToolBox* (SystemInputSubScreen::*box)() const, int tag) {
        return [box, tag](InputUniPage& t) { return t.press((t.page->*box)(), tag); };
    };
    // Emits the De-interlace button's valueChanged directly, as its pop-up would after a choice.
    // The enumeration's name travels with the value, so a row can offer a foreign one and expect
    // no message. It returns true just to fit Press.
    const auto pick = [](const char* enumName, int member) {
        return [enumName, member](InputUniPage& t) {
            emit t.page->processBox()->buttons().at(3)->valueChanged(
                QVariant(EnumValue(QString::fromLatin1(enumName), member)));
            return true;
        };
    };
    // Opens the format pop-up with the capture button and then accepts a row by its index. It
    // returns false if the pop-up did not appear, so the row fails at the press instead of
    // emitting from a hidden pop-up.
    const auto accept = [](int captureTag, int row) {
        return [captureTag, row](InputUniPage& t) {
            if (!t.press(t.page->captureBox(), captureTag) || !t.page->formatPopUp()->isVisible())
                return false;
            emit t.page->formatPopUp()->acceptButtonClicked(QVariant(row));
            return true;
        };
    };
    // The window report must stay last, because the two variants below change or drop the final
    // entry. On HD15 the offered formats all stay in the pop-up, so row 1 of the input list is
    // "1920x1080i @50" and row 2 of the EDID list is "1920x1080p @50".
    const std::vector<ReportedTriple> hd15 = {{"0", "OS_Format", "@1920x1080i @50"},
                                              {"Input", "MISC_Format", "720x480p,1920x1080i @50,NTSC (480i)"},
                                              {"EDID", "MISC_Format", "1024x768 @60,1600x1200 @60,1920x1080p @50"},
                                              {"2 5 1 2", "ING_ActiveConn", "2"},
                                              {"2 5 1 2", "INC_Format", "@1920x1080i @50"},
                                              {"2 5 1 2", "INC_UIC_Window", kInputUniWholeWindow}};
    std::vector<ReportedTriple> zoomed = hd15;
    // The source area is just 50x28 for a window of 800x448, already 16 times enlarged. Filling
    // 1920 pixels from 50 would take more than 38 times, which the page refuses.
    zoomed.back() = {"2 5 1 2", "INC_UIC_Window", "560,316,800,448,935,526,50,28,560,316,800,448,0,0,0,0,1786,1.786"};
    // Removes the window report, so the cache has no window for the mask preset to work on.
    std::vector<ReportedTriple> noWindow = hd15;
    noWindow.pop_back();
    const auto uic = [](const char* value) { return sent("2 5 1 2", "INC_UIC_Window", value); };
    // The quick fills sit below "Size and Position", the mask presets below "Mask", in the sizing sub-menu.
    const Press sizing = click(&SystemInputSubScreen::uicSubMenuBox, 1);
    const Press sizePosition = click(&SystemInputSubScreen::sizingBox, 0);
    // In the 4:3 row, a 540-line window needs 540 * 4/3 = 720 pixels. The 960 wide window
    // therefore loses 120 on each side: its left edge moves from 480 to 600, and 120/960 is the
    // 12.5 percent in the mask fields. The source shrinks in step to 1440 pixels from 240, while
    // the unmasked window stays as it was.
    const Press mask = click(&SystemInputSubScreen::sizingBox, 2);
    const struct {
        const char* name;
        // A reference, so the three report lists above must outlive this table; as locals declared
        // earlier, they do.
        const std::vector<ReportedTriple>& before;
        std::vector<Press> presses;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"auto acquire steps from its cached on",
         hd15,
         {click(&SystemInputSubScreen::captureBox, 0)},
         {sent("2 5 1 2", "INC_AutoAcq", 0)}},
        {"colour space", hd15, {click(&SystemInputSubScreen::captureBox, 3)}, {sent("2 5 1 2", "INV_Colorspace", 1)}},
        {"1:1 sampling",
         hd15,
         {click(&SystemInputSubScreen::captureBox, 4)},
         {sent("2 5 1 2", "INC_One2OneSampling", 1)}},
        {"pulldown compensation",
         hd15,
         {click(&SystemInputSubScreen::processBox, 2)},
         {sent("2 5 1 2", "INC_PulldownComp", 1)}},
        {"de-interlace field to frame", hd15, {pick("DeInterlace", 1)}, {sent("2 5 1 2", "INC_DeInterlace", 1)}},
        {"a value of another enumeration sends nothing", hd15, {pick("Nonsense", 1)}, {}},
        {"input format: the row's own text",
         hd15,
         {accept(1, 1)},
         {sent("2 5 1 2", "INC_Format", QStringList{"1920x1080i @50"})}},
        {"EDID format: the list's entry", hd15, {accept(2, 2)}, {sent("2 5 1 2", "INC_EDIDFormat", "1920x1080p @50")}},
        {"fill H/V",
         hd15,
         {sizing, sizePosition, click(&SystemInputSubScreen::quickFillBox, 2)},
         {uic("0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,0,0,1778,1.778")}},
        {"fill past the scaler's limit sends nothing",
         zoomed,
         {sizing, sizePosition, click(&SystemInputSubScreen::quickFillBox, 2)},
         {}},
        {"mask preset 4:3 masks the sides",
         hd15,
         {sizing, mask, click(&SystemInputSubScreen::maskPresetBox, 2)},
         {uic("600,270,720,540,240,0,1440,1080,480,270,960,540,0,0,12.5,12.5,1333,1.333")}},
        {"a narrower capture rescales the window",
         hd15,
         {click(&SystemInputSubScreen::captureBox, 6),
          [](InputUniPage& t) {
              // Knob 2 of the H timing page is H Active. The new width goes out first and the
              // window follows, with a source area of 1800 instead of 1920 pixels.
              emit t.rig.knobButton(2)->valueChanged(QVariant(1800));
              return true;
          }},
         {sent("2 5 1 2", "INT_InputHActive", "1800"),
          uic("0,0,1920,1080,0,0,1800,1080,0,0,1920,1080,0,0,0,0,1778,1.778")}}, // the whole narrower capture
        {"mask preset without a window sends nothing",
         noWindow,
         {sizing, mask, click(&SystemInputSubScreen::maskPresetBox, 2)},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputUniPage t(kInputUniHD15, c.before);
        ASSERT_NE(t.page, nullptr);
        // Confirms that the click picked the HD15 connector, since the expected triples all name
        // this device.
        ASSERT_EQ(t.page->device(), "2 5 1 2");
        for (const Press& press : c.presses)
            ASSERT_TRUE(press(t));
        // Compares the whole list, so an extra message, a missing one or a changed order fails as
        // well as a wrong value.
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// Differs from the silent row in the table above in that it reads the message log: it shows that
// the press got as far as the window message and did not stop at the refused mask.
TEST(SystemInputSubScreenUniversal, aMaskPresetTriesTheWindowMessageWhateverTheMaskAnswered) {
    // Without a window record the wrapper refuses the preset; the message is still tried, and fails in the open.
    InputUniPage t(kInputUniHD15, {{"0", "OS_Format", "@1920x1080i @50"},
                                   {"2 5 1 2", "ING_ActiveConn", "2"},
                                   {"2 5 1 2", "INC_Format", "@1920x1080i @50"}});
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.press(t.page->uicSubMenuBox(), 1));
    ASSERT_TRUE(t.press(t.page->sizingBox(), 2));
    // Created after the page is set up and right before the press, so the log is about the preset
    // and not about opening the page.
    MessageCapture log;
    ASSERT_TRUE(t.press(t.page->maskPresetBox(), 2));
    // The two spaces in the text are part of the message and must stay for the match to succeed.
    EXPECT_TRUE(log.Contains(" owin  error = -9998")) << log.All();
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Uses the same 16 times enlarged window as the refused fill in the table above, but looks at what
// the operator sees: a visible caution with its title and explanation, and still no window
// message.
TEST(SystemInputSubScreenUniversal, aFillPastTheScalerLimitCautionsTheOperator) {
    InputUniPage t(kInputUniHD15,
                   {{"0", "OS_Format", "@1920x1080p @50"},
                    {"2 5 1 2", "ING_ActiveConn", "2"},
                    {"2 5 1 2", "INC_Format", "@1920x1080p @50"},
                    {"2 5 1 2", "INC_UIC_Window", "560,316,800,448,935,526,50,28,560,316,800,448,0,0,0,0,1786,1.786"}});
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.press(t.page->uicSubMenuBox(), 1));
    ASSERT_TRUE(t.press(t.page->sizingBox(), 0));
    ASSERT_TRUE(t.press(t.page->quickFillBox(), 0));
    // The pop-up is shared through DUZUtilities rather than owned by the page. The cast also gives
    // null if the shared pop-up is of another type.
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    QStringList texts;
    for (const QLabel* label : popup->findChildren<QLabel*>())
        texts << label->text();
    // The title must be the full text of one label. The explanation below is searched for in the
    // joined text, so it may be part of a longer label.
    EXPECT_TRUE(texts.contains(QStringLiteral("Scaler Limit Exceeded"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.join('|').contains(QStringLiteral("Unable to scale the image any larger")));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Offers the same list to three connectors and checks which rows remain, which row is selected,
// and how the pop-up and the knob bar trade places when it opens and when the page is left.
TEST(SystemInputSubScreenUniversal, theFormatListFitsTheConnector) {
    // The adjacent strings join into one, so each piece but the last has to end in a comma or two
    // names would fuse. "1600x1200 @75" and "No Such Format" appear in none of the expected lists;
    // the other entries each remain for at least one connector.
    const char* const offered = "NTSC (480i),PAL - 16:9,720x480p,1024x768 @60,1280x720p @59.94,1920x1080i @50,"
                                "1920x1080sF@24,OrvelLink @50,SMPTE 2K psF@25,2048x1080p @24,1600x1200 @60,"
                                "1600x1200 @75,No Such Format";
    const struct {
        const char* name;
        int position;
        const char* device;
        QStringList rows;
        // The index counts rows after filtering, not entries of the offered list. "1920x1080i @50"
        // is row 5 on HD15 but row 3 on DVI, where the two SD formats before it are gone.
        int selected;
    } cases[] = {
        {"SDI",
         kInputUniBNC,
         "2 5 1 1",
         {"NTSC (480i)", "PAL - 16:9", "1280x720p @59.94", "1920x1080i @50", "1920x1080sF@24", "OrvelLink @50",
          "SMPTE 2K psF@25"},
         3},
        {"DVI",
         kInputUniDVI,
         "2 5 1 3",
         {"720x480p", "1024x768 @60", "1280x720p @59.94", "1920x1080i @50", "1920x1080sF@24", "OrvelLink @50",
          "SMPTE 2K psF@25", "2048x1080p @24", "1600x1200 @60"},
         3},
        {"HD15",
         kInputUniHD15,
         "2 5 1 2",
         {"NTSC (480i)", "PAL - 16:9", "720x480p", "1024x768 @60", "1280x720p @59.94", "1920x1080i @50",
          "1920x1080sF@24", "OrvelLink @50", "SMPTE 2K psF@25", "2048x1080p @24", "1600x1200 @60"},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReportedTriple> before = {{"0", "OS_Format", "@1920x1080p @50"},
                                                    {"Input", "MISC_Format", offered},
                                                    {c.device, "ING_ActiveConn", c.device + 6},
                                                    {c.device, "INC_Format", "@1920x1080i @50"}};
        InputUniPage t(c.position, before);
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(t.press(t.page->captureBox(), 1));
        PopUpOutputFormat* popup = t.page->formatPopUp();
        ASSERT_TRUE(popup->isVisible());
        EXPECT_FALSE(t.page->knobsToolbar()->isVisible()) << "the pop-up takes the knob bar's place";
        QStringList rows;
        for (int row = 0; row < popup->rowCount(); ++row) {
            QStringList texts;
            popup->getRowText(row, &texts);
            // value(0) gives an empty text for a row without columns, so such a row shows up as a
            // mismatch in the comparison rather than as an out-of-range access.
            rows << texts.value(0);
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(popup->table()->currentRow(), c.selected) << "the connector's own format";
        // This button goes back to the input page, with the pop-up still open and nothing
        // accepted.
        ASSERT_TRUE(t.rig.pressToolBar(9));
        EXPECT_EQ(t.rig.title(), "System Menu > Input");
        EXPECT_FALSE(popup->isVisible()) << "leaving the page closes the pop-up";
        // The page itself is hidden by now, so isVisible() would be false whatever the bar's
        // state. isVisibleTo() asks whether the bar would show once its page does.
        EXPECT_TRUE(t.page->knobsToolbar()->isVisibleTo(t.page)) << "the knob bar comes back for the next showing";
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// Checks that a reported format fills the timing properties, and that the upper limit of the
// active width depends on the connector even when the format is the same.
TEST(SystemInputSubScreenUniversal, timingKnobsTakeTheFormatsFigures) {
    const struct {
        const char* name;
        int position;
        const char* device;
        // A positive value is the exact limit to expect; -1 means the limit is stored in formatMax
        // and judged after the loop.
        int hActiveMax;
    } cases[] = {
        {"HD15 takes the analogue range", kInputUniHD15, "2 5 1 2", 1926},
        {"DVI keeps the format's own", kInputUniDVI, "2 5 1 3", -1},
    };
    int formatMax = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputUniPage t(c.position, inputUniOn(c.device, "@1920x1080i @50"));
        ASSERT_NE(t.page, nullptr);
        const QList<Property*>& capture = t.page->captureProperties();
        EXPECT_EQ(capture.at(3)->value().toInt(), 1920) << "active pixels";
        // For this interlaced format the figure is the whole frame's 1080 lines, not the 540 of
        // one field.
        EXPECT_EQ(capture.at(5)->value().toInt(), 1080) << "active lines";
        EXPECT_EQ(capture.at(2)->value().toInt(), 2640) << "total pixels";
        if (c.hActiveMax > 0)
            EXPECT_EQ(capture.at(3)->maximum().toInt(), c.hActiveMax);
        else
            formatMax = capture.at(3)->maximum().toInt();
    }
    // If DVI had the same limit, the HD15 row would not show that the connector matters. The limit
    // must also admit the format's own 1920 pixels, which the next check covers.
    EXPECT_NE(formatMax, 1926);
    EXPECT_GE(formatMax, 1920);
}

// Feeds reports to an open BNC page and reads the property behind the knob. The rows cover whole
// and real numbers, text that is not a number, and a report for channel 2, which must leave this
// page's hue at 0.
TEST(SystemInputSubScreenUniversal, reportsForTheConnectorUpdateThePage) {
    const struct {
        const char* name;
        // The rows with unreadable text report a good value first. Without it, a result of 0 could
        // simply be the untouched default: "-4" and then "soft" proves that the bad text itself
        // reads as 0.
        std::vector<ReportedTriple> reports;
        int list; // 0 colour, 1 capture
        int index;
        QVariant expected;
    } cases[] = {
        {"hue", {{"2 5 1 1", "INV_Hue", "-12"}}, 0, 9, -12},
        {"gamma as a real", {{"2 5 1 1", "INV_Gamma", "1.25"}}, 0, 2, 1.25},
        {"another input's hue", {{"2 5 2 1", "INV_Hue", "-12"}}, 0, 9, 0},
        {"a sharpness that is no number reads as 0",
         {{"2 5 1 1", "INC_Sharpness", "-4"}, {"2 5 1 1", "INC_Sharpness", "soft"}},
         1,
         6,
         0},
        {"a hue that is no number reads as 0", {{"2 5 1 1", "INV_Hue", "-12"}, {"2 5 1 1", "INV_Hue", "x"}}, 0, 9, 0},
        {"a gamma that is no number reads as 0.0",
         {{"2 5 1 1", "INV_Gamma", "1.25"}, {"2 5 1 1", "INV_Gamma", "x"}},
         0,
         2,
         0.0},
        {"sharpness", {{"2 5 1 1", "INC_Sharpness", "-4"}}, 1, 6, -4},
        {"motion threshold", {{"2 5 1 1", "INC_MotionThreshold", "7"}}, 1, 8, 7},
        {"sample phase", {{"2 5 1 1", "INC_SamplingPhase", "-3"}}, 1, 0, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputUniPage t(kInputUniBNC, inputUniOn("2 5 1 1", "@1920x1080p @50"));
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        const QList<Property*>& list = c.list == 0 ? t.page->colorProperties() : t.page->captureProperties();
        EXPECT_EQ(list.at(c.index)->value(), c.expected);
        // A report must not be answered with a message, or the page and the frame could keep
        // sending each other the same value.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// One page takes three reports in turn, and the checks build on each other: the format changes
// buttons and timing, the EDID format changes its own text, and the window changes the aspect
// ratio and the size values.
TEST(SystemInputSubScreenUniversal, formatAndWindowReportsRefreshThePage) {
    InputUniPage t(kInputUniHD15, inputUniOn("2 5 1 2", "@1920x1080p @50"));
    ASSERT_NE(t.page, nullptr);
    // The starting state for comparison: the progressive HD format has its timing buttons, so
    // their loss below comes from the NTSC report.
    EXPECT_EQ(t.states(t.page->captureBox()), "EEEEE-EE");
    t.feed({{"2 5 1 2", "INC_Format", "@NTSC (480i)"}});
    EXPECT_EQ(t.page->inputFormat(), "NTSC (480i)");
    EXPECT_EQ(t.states(t.page->captureBox()), "EEE-----") << "an SD format on HD15 takes no timing";
    EXPECT_EQ(t.states(t.page->processBox()), "E-EEE") << "an interlaced format is de-interlaced";
    EXPECT_EQ(t.page->captureProperties().at(3)->value().toInt(), 720);
    t.feed({{"2 5 1 2", "INC_EDIDFormat", "1600x1200 @60"}});
    EXPECT_EQ(t.page->edidFormat(), "1600x1200 @60");
    t.feed({{"2 5 1 2", "INC_UIC_Window", "600,270,720,540,0,0,1920,1080,600,270,720,540,0,0,0,0,1333,1.333"}});
    EXPECT_EQ(t.page->aspectRatio().value(), 3) << "4:3";
    // The tool bar button must follow the reported window too, not just the page's own ratio.
    EXPECT_EQ(t.rig.toolBarButton(2)->value(), QVariant(EnumValue(QStringLiteral("AspectRatio"), 3)));
    EXPECT_EQ(t.page->windowProperties().at(0)->value().toInt(), 720);
    // Property 12 holds the ratio as a real, 720/540 rounded to 1.333 in the report, so it is
    // compared with a tolerance.
    EXPECT_NEAR(t.page->windowProperties().at(12)->value().toDouble(), 1.333, 1e-9);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The page is open on channel 1's connector 1. When that channel switches to connector 3, the
// page's subject is no longer the active one, so a message appears and closing it leads back to
// the input page. The same report for channel 2 must leave the page alone.
TEST(SystemInputSubScreenUniversal, aNewActiveConnectorSendsTheOperatorBack) {
    const struct {
        const char* name;
        const char* device;
        const char* connector;
        bool message;
    } cases[] = {
        {"this input changes connector", "2 5 1 1", "3", true},
        {"the other channel changes", "2 5 2 1", "3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputUniPage t(kInputUniBNC, inputUniOn("2 5 1 1", "@1920x1080p @50"));
        ASSERT_NE(t.page, nullptr);
        t.feed({{c.device, "ING_ActiveConn", c.connector}});
        // The pop-up object is expected in both rows, even when no message is due, so visibility
        // is what tells them apart.
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isVisible(), c.message);
        if (!c.message)
            continue;
        // The return to the input page is checked after the operator closes the message. Closing
        // it also keeps the shared pop-up from still showing in the next row, which expects it
        // hidden.
        ASSERT_TRUE(PageRig::click(popup->closeButton()));
        EXPECT_EQ(t.rig.title(), "System Menu > Input");
    }
}

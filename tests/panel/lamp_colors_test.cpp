/*
 * Checks how lamp and display colours and names are worked out and sent to the panel driver. A
 * display shows two buttons, one for each shift view; their sources come from the program's bus
 * translator, the health of those sources from the frame's settings and status, and the outcome is
 * a recorded driver line. The fixture puts these shared parts into a known state before a case.
 * The geometry cases use no rig but count on the 20-button panel type, which the fixture's
 * TearDown puts back.
 */
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "live/BusTranslator.h"
#include "model/NICard.h"
#include "model/UICard.h"
#include "panel/BusStateBase.h"
#include "panel/CustomTranslator.h"
#include "panel/LampColors.h"
#include "panel/PanelVocabulary.h"
#include "support/MessageCapture.h"

#include "PanelRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr ModuleType kNative = static_cast<ModuleType>(1);
constexpr ModuleType kUniversal = static_cast<ModuleType>(2);
// Crosspoint inputs and where they come in: slot 1 native input 2 (card 0, input 1); slot 5 universal input 1
// (card 2, channel 0); slot 2 native input 1 (card 1, input 0).
constexpr int kNativeXpt = 47;
constexpr int kUniversalXpt = 36;
constexpr int kOtherNativeXpt = 21;

// Writes the four numbers in the order the recorder uses, so the result can be joined straight
// into an expected line: {255, 0, 255, 0} becomes "255,0,255,0".
std::string Color(tagRGBA c) {
    return std::to_string(c.opacity) + "," + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
           std::to_string(c.blue);
}

const std::string kGreen = Color(kLCDGreen);
const std::string kRed = Color(kLCDRed);
const std::string kYellow = Color(kLCDYellow);

// The frame model and the bus maps the display colours read, behind the recording panel.
class LampColorsTest : public PanelRig {
protected:
    // The frame is built before the cards go in, because their state is written through it, and a
    // new frame drops what the last case set. Slots 1, 2 and 5 match the crosspoint constants
    // above.
    void SetUp() override {
        PanelRig::SetUp();
        SetPanelHWType(CTRL_HW_ZRV530);
        ResetBusMaps();
        frame = std::make_unique<Frame>();
        for (int slot : {1, 2})
            InstallCard(slot, kNative);
        InstallCard(5, kUniversal);
    }
    // The bus maps and the panel type belong to the program, not to the fixture. A case that maps
    // inputs or switches to the ZRV-560 would otherwise change the cases after it.
    void TearDown() override {
        ResetBusMaps();
        SetPanelHWType(CTRL_HW_ZRV530);
        PanelRig::TearDown();
    }

    // The display colours read the program's one bus translator, where other cases (of this suite or another) leave
    // their mappings: before and after each case every button but the assign button gets the source of a translator
    // just built.
    static void ResetBusMaps() {
        // Input and linear-key fill are separate maps, each with a left and a right side, so four
        // sources are copied per button.
        BusTranslator fresh;
        for (int button = 0; button < BusTranslator::kButtons; ++button) {
            if (button == BusTranslator::kAssignButton)
                continue;
            for (bool left : {true, false}) {
                CtrlBusElement source;
                ASSERT_EQ(fresh.GetInputInfo(button, &source, left), SYS_OK);
                ASSERT_GE(GetBusTranslator()->SetInputInfo(button, source, false, left), 0);
                ASSERT_EQ(fresh.GetLinearKeyFillInputInfo(button, &source, left), SYS_OK);
                ASSERT_GE(GetBusTranslator()->SetLinearKeyFillInputInfo(button, source, false, left), 0);
            }
        }
    }

    static void InstallCard(int slot, ModuleType type) {
        // State 2 is the one in which the card counts as present; a case below sets 0 to make it
        // missing.
        GetFrameStatus()->SetSlotState(static_cast<SlotNumber>(slot), SlotState{2});
        GetFrameStatus()->SetSlotModuleType(static_cast<SlotNumber>(slot), type);
    }
    static CtrlBusElement Xpt(int crosspoint, ModuleType module) {
        CtrlBusElement source;
        source.InitToXPTInput("S" + std::to_string(crosspoint), static_cast<XPTInput>(crosspoint), module);
        return source;
    }
    static void Input(int button, const CtrlBusElement& source) {
        ASSERT_GE(GetBusTranslator()->SetInputInfo(button, source, false, true), 0);
    }
    static void Fill(int button, const CtrlBusElement& source) {
        ASSERT_GE(GetBusTranslator()->SetLinearKeyFillInputInfo(button, source, false, true), 0);
    }
    // A native input (card, input) with error reporting, sync and format match as given.
    static void Native(int card, int input, bool reporting, bool sync, bool formatMatch) {
        // Reporting is a setting and the two detections are status, so they go to two places. Both
        // indexes start at 0: card 0 with input 1 is the second input of slot 1.
        const auto c = static_cast<unsigned char>(card);
        const auto i = static_cast<unsigned char>(input);
        GetFrameSettings()->GetNICardSettings(c)->GetNativeInputSettings(i)->GetInputSettings()->SetErrorReportingMode(
            reporting ? MODE_ON : MODE_OFF);
        InputStatus* status = GetFrameStatus()->GetNICardStatus(c)->GetNativeInputStatus(i)->GetInputStatus();
        status->SetSyncDetected(sync ? 1 : 0);
        status->SetNativeFormatMatch(formatMatch ? 1 : 0);
    }
    static UIChannelSettings* Channel() { return GetFrameSettings()->GetUICardSettings(2)->GetUIChannelSettings(0); }
    static UIChannelStatus* ChannelStatus() { return GetFrameStatus()->GetUICardStatus(2)->GetUIChannelStatus(0); }

    std::string DisplayColor(ePanelType type, int instance, int button) {
        // Cleared first, so a call that writes nothing gives "0,0,0,0" and not a leftover colour.
        tagRGBA color{};
        EXPECT_EQ(GetButtonLCDColorFromBtnIdx(type, instance, button, &color), SYS_OK);
        return Color(color);
    }

    std::unique_ptr<Frame> frame;
};

// A single-colour lamp has no hue: its brightness is the largest of red, green and blue and goes
// out in the opacity place with the rest 0, so {10, 200, 30} becomes 200,0,0,0 and {90, 40, 120}
// becomes 120,0,0,0. The drawing mode reaches the driver for M/E and half M/E lamps, while the
// EMEM and AUX rows pass 3 and send 0.
TEST_F(LampColorsTest, fullColourLampsGoOutOpaqueAndSingleColourLampsAsTheirBrightness) {
    const sRGBColor c{10, 200, 30};
    BasicButton button(0, LED_OFF, static_cast<eButtonColorScheme>(0));
    button.SetBtnColorForValue(LED_ON, sRGBColor{90, 40, 120});
    const struct {
        const char* name;
        std::function<int()> send;
        std::string line;
    } cases[] = {
        {"rgb me", [&] { return SetPanelButtonColorsRGB(1, eMixerObj{2}, c, 5); }, "lamp me 1 2 5 255,10,200,30 0"},
        {"rgb hme", [&] { return SetPanelButtonColorsRGB(0, eHalfMixerObj{1}, c, 7); },
         "lamp hme 0 1 7 255,10,200,30 0"},
        {"rgb aux", [&] { return SetPanelButtonColorsRGB(0, eAUXObj{3}, c, 2); }, "lamp aux 0 3 2 255,10,200,30 0"},
        {"single me keeps mode", [&] { return SetPanelButtonColorsSingle(0, eMixerObj{18}, c, 0, 3); },
         "lamp me 0 18 0 200,0,0,0 3"},
        {"single hme keeps mode", [&] { return SetPanelButtonColorsSingle(0, eHalfMixerObj{4}, c, 1, 2); },
         "lamp hme 0 4 1 200,0,0,0 2"},
        {"single emem sends mode 0", [&] { return SetPanelButtonColorsSingle(0, eEMEMObj{6}, c, 9, 3); },
         "lamp emem 0 6 9 200,0,0,0 0"},
        {"single aux sends mode 0", [&] { return SetPanelButtonColorsSingle(0, eAUXObj{6}, c, 9, 3); },
         "lamp aux 0 6 9 200,0,0,0 0"},
        {"single custom",
         [&] {
             return SetPanelButtonColorsSingle(1, eCustomObj{2}, sRGBColor{0, 0, 0}, 4);
         },
         "lamp custom 1 2 4 0,0,0,0 0"},
        {"button and panel", [&] { return SetButtonColorSingleAndPanel(&button, 1, eMixerObj{16}, 0, LED_ON, 0); },
         "lamp me 1 16 0 120,0,0,0 0"},
    };
    for (const auto& c_ : cases) {
        recorder.Clear();
        EXPECT_EQ(c_.send(), SYS_OK) << c_.name;
        EXPECT_EQ(recorder.Calls(), Calls{c_.line}) << c_.name;
    }
    EXPECT_EQ(button.GetBtnLogicValue(), LED_ON) << "the value is stored after the colour is sent";

    recorder.Clear();
    EXPECT_EQ(SetButtonColorSingleAndPanel(nullptr, 0, eMixerObj{16}, 0, LED_ON, 0), SYS_MISSING_IF);
    EXPECT_TRUE(recorder.Calls().empty());
}

// There are two kinds of answer: sending a colour counts as done when there is no manager, while
// the functions for a font line, a name or a whole row with its names report the missing one.
TEST_F(LampColorsTest, withoutPanelManagerLampsAndDisplaysSendNothing) {
    StopPanelMgr();
    EXPECT_EQ(SetPanelButtonColorsRGB(0, eMixerObj{0}, sRGBColor{1, 2, 3}, 1), SYS_OK);
    EXPECT_EQ(RefreshOneButtonLCDColor(MIXER_PANEL, 0, kAllLCDButtons, kLCDGreen, true), SYS_OK);
    EXPECT_EQ(RefreshOneButtonLCDFontLineColor(MIXER_PANEL, 0, 3, 1, true, kLCDGreen, true), SYS_MISSING_IF);
    EXPECT_EQ(RefreshOneButtonLCDName(MIXER_PANEL, 0, 3, true), SYS_MISSING_IF);
    EXPECT_EQ(RefreshAllMixerLCDWithInputInfo(MIXER_PANEL, 0, kLCDGreen), SYS_MISSING_IF);
    // The rig left a manager running with no receiver, and the same state is put back for its
    // teardown.
    StartPanelMgr(nullptr);
    EXPECT_TRUE(recorder.Calls().empty());
}

// The four sources are the input and the linear-key fill of buttons 3 and 13. One fault among them
// gives red whatever the M/E; without a fault, mixer instance 1 is yellow, and mixer instance 0
// and the half M/E are green. A lost sync or a format mismatch counts only while error reporting
// is on for that input.
TEST_F(LampColorsTest, aDisplayIsRedWhenAnyOfItsFourSourcesReportsAFaultElseYellowOnME2) {
    // Display 2 shows buttons 3 and 13.
    Input(3, Xpt(kNativeXpt, kNative));
    Input(13, Xpt(kOtherNativeXpt, kNative));
    Native(1, 0, true, true, true);

    const struct {
        const char* name;
        std::function<void()> arrange;
        ePanelType type;
        int instance;
        int button;
        std::string color;
    } cases[] = {
        {"sound, M/E 2", [] { Native(0, 1, true, true, true); }, MIXER_PANEL, 1, 3, kYellow},
        {"sound, M/E 1", [] { Native(0, 1, true, true, true); }, MIXER_PANEL, 0, 3, kGreen},
        {"sound, half M/E instance 1", [] { Native(0, 1, true, true, true); }, HALF_MIXER_PANEL, 1, 3, kGreen},
        {"own input sync lost", [] { Native(0, 1, true, false, true); }, MIXER_PANEL, 1, 3, kRed},
        {"own input format mismatch", [] { Native(0, 1, true, true, false); }, MIXER_PANEL, 0, 3, kRed},
        {"sync lost, reporting off", [] { Native(0, 1, false, false, false); }, MIXER_PANEL, 1, 3, kYellow},
        {"the other button's input",
         [] {
             Native(0, 1, true, true, true);
             Native(1, 0, true, false, true);
         },
         MIXER_PANEL, 0, 3, kRed},
        {"seen from the other button", [] { Native(0, 1, true, false, true); }, MIXER_PANEL, 0, 13, kRed},
        {"card missing from its slot",
         [] {
             Native(0, 1, true, true, true);
             GetFrameStatus()->SetSlotState(SlotNumber{1}, SlotState{0});
         },
         MIXER_PANEL, 0, 3, kRed},
        {"other card in the slot",
         [] {
             Native(0, 1, true, true, true);
             GetFrameStatus()->SetSlotModuleType(SlotNumber{1}, kUniversal);
         },
         MIXER_PANEL, 0, 3, kRed},
        {"linear-key fill faulty",
         [] {
             Native(0, 1, true, true, true);
             Native(0, 2, true, false, true);
             // Crosspoint 27 is the third native input of slot 1, the one just made faulty; the
             // button's own input stays sound.
             Fill(3, Xpt(27, kNative));
         },
         MIXER_PANEL, 0, 3, kRed},
    };
    for (const auto& c : cases) {
        // Puts back what an earlier row may have broken: the card in slot 1 and the inputs used by
        // button 13 and by the fill. Input 1 of card 0 is not here because each row sets it in
        // arrange.
        InstallCard(1, kNative);
        Native(1, 0, true, true, true);
        Native(0, 2, true, true, true);
        c.arrange();
        EXPECT_EQ(DisplayColor(c.type, c.instance, c.button), c.color) << c.name;
    }
}

TEST_F(LampColorsTest, aMatteOrTestPatternInputNeverTurnsItsDisplayRed) {
    CtrlBusElement matte;
    matte.InitToBlack();
    Input(4, matte);
    Fill(4, Xpt(kNativeXpt, kNative));
    Native(0, 1, true, false, false);

    tagRGBA color{};
    // The colour is written even though the answer is SYS_WRONG_TYPE, so that answer does not mean
    // the result was left alone.
    EXPECT_EQ(GetButtonLCDColorFromBusMap(&matte, &color), SYS_WRONG_TYPE);
    EXPECT_EQ(Color(color), kGreen);
    EXPECT_EQ(DisplayColor(MIXER_PANEL, 0, 4), kGreen) << "the fill of a source that is no input is not looked at";
    EXPECT_EQ(GetButtonLCDColorFromBusMap(nullptr, &color), SYS_MISSING_IF);
}

TEST_F(LampColorsTest, aUniversalInputWarnsOnlyForItsActiveConnector) {
    Input(2, Xpt(kUniversalXpt, kUniversal));
    // HD15 reports and has lost sync; BNC does not report but has sync; DVI reports and has sync.
    Channel()->GetHD15InputSettings().GetUniversalInputSettings()->GetInputSettings()->SetErrorReportingMode(MODE_ON);
    // The BNC connector's values are kept under SDI, so these lines prepare the CONNECTOR_BNC row.
    Channel()->GetSDIInputSettings().GetUniversalInputSettings()->GetInputSettings()->SetErrorReportingMode(MODE_OFF);
    ChannelStatus()->GetHD15InputStatus().GetUniversalInputStatus()->GetInputStatus()->SetSyncDetected(0);
    ChannelStatus()->GetSDIInputStatus().GetUniversalInputStatus()->GetInputStatus()->SetSyncDetected(1);
    Channel()->GetDVIInputSettings().GetUniversalInputSettings()->GetInputSettings()->SetErrorReportingMode(MODE_ON);
    ChannelStatus()->GetDVIInputStatus().GetUniversalInputStatus()->GetInputStatus()->SetSyncDetected(1);

    const struct {
        tag_eConnectorType active;
        std::string color;
    } cases[] = {
        {CONNECTOR_HD15, kRed},
        {CONNECTOR_BNC, kGreen},
        {CONNECTOR_DVI, kGreen},
        {static_cast<tag_eConnectorType>(7), kGreen},
    };
    // Only the active connector changes between rows, so the lost sync on HD15 shows in the first
    // and must be ignored in the others. The number 7 matches none of the connectors prepared
    // above and gives green.
    for (const auto& c : cases) {
        Channel()->SetActiveConnector(c.active);
        EXPECT_EQ(DisplayColor(MIXER_PANEL, 0, 2), c.color) << "connector " << c.active;
    }
}

TEST_F(LampColorsTest, remotePanelDisplaysFollowTheSameRule) {
    Input(5, Xpt(kNativeXpt, kNative));
    eBacklightColors color = BACKLIGHT_OFF;
    Native(0, 1, true, true, true);
    EXPECT_EQ(GetRemotePanelButtonLCDColorFromBtnIdx(5, &color), SYS_OK);
    EXPECT_EQ(color, BACKLIGHT_GREEN);
    Native(0, 1, true, false, true);
    // Button 15 shares its display with button 5, so the fault of 5's input shows here too.
    EXPECT_EQ(GetRemotePanelButtonLCDColorFromBtnIdx(15, &color), SYS_OK);
    EXPECT_EQ(color, BACKLIGHT_RED);
}

TEST_F(LampColorsTest, backgroundColoursGoToOneDisplayOrToTheWholeRow) {
    Input(14, Xpt(kNativeXpt, kNative));
    Native(0, 1, true, false, true);

    for (int all : {kAllLCDButtons, kAllLCDButtonsToo}) {
        recorder.Clear();
        EXPECT_EQ(RefreshOneButtonLCDColor(MIXER_PANEL, 1, all, kLCDGreen, true), SYS_OK);
        Calls expected;
        // Buttons count from 1 and displays from 0, with ten to a row: button 14 is display (14 -
        // 1) % 10 = 3. Its fault makes that display red; on the others the green asked for gives
        // way to yellow because this is M/E 2.
        for (int display = 0; display < 10; ++display)
            expected.push_back("lcd-color 1 1 " + std::to_string(display) + " " + (display == 3 ? kRed : kYellow));
        expected.push_back("lcd-update 1 1");
        EXPECT_EQ(recorder.Calls(), expected) << all;
    }

    // Buttons 14 and 4 share display 3 and get the same lines; 10 is the last display, 9. Indexes
    // 21 and 0 are outside the row: they send nothing and still answer SYS_OK. The yellow asked
    // for is not used either, as M/E 1 without a fault is green.
    const struct {
        int index;
        Calls calls;
    } single[] = {
        {14, {"lcd-color 1 0 3 " + kRed, "lcd-font 1 0 3 1 1"}},
        {4, {"lcd-color 1 0 3 " + kRed, "lcd-font 1 0 3 1 1"}},
        {10, {"lcd-color 1 0 9 " + kGreen, "lcd-font 1 0 9 1 1"}},
        {21, {}},
        {0, {}},
    };
    for (const auto& c : single) {
        recorder.Clear();
        EXPECT_EQ(RefreshOneButtonLCDFontLineColor(MIXER_PANEL, 0, c.index, 1, true, kLCDYellow, false), SYS_OK);
        EXPECT_EQ(recorder.Calls(), c.calls) << c.index;
    }
}

TEST_F(LampColorsTest, aButtonNameGoesToItsDisplayLine) {
    CtrlBusElement black;
    black.InitToBlack();
    Input(14, black);
    CtrlBusElement none;
    none.InitToUnassigned();
    for (int button : {1, 6})
        Input(button, none);
    std::string label;
    ASSERT_EQ(GetBusTranslator()->GetLogicalButtonLabel(black, label), SYS_OK);
    ASSERT_FALSE(label.empty());

    // Buttons 1 to 10 write the upper line and 11 to 20 the lower: 14 is the bottom of display 3,
    // 6 the top of display 5. An unassigned button writes four blanks, which replace an old name.
    EXPECT_EQ(RefreshOneButtonLCDName(MIXER_PANEL, 0, 14, true), SYS_OK);
    EXPECT_EQ(RefreshOneButtonLCDName(HALF_MIXER_PANEL, 0, 6, false), SYS_OK);
    EXPECT_EQ(recorder.Calls(),
              (Calls{"button-lcd 1 0 3 bottom '" + label + "' now", "button-lcd 0 0 5 top '    ' later"}));

    recorder.Clear();
    EXPECT_EQ(RefreshAllMixerLCDWithInputInfo(MIXER_PANEL, 0, kLCDGreen), SYS_OK);
    const Calls calls = recorder.Calls();
    // Ten displays with three lines each (colour, font, upper name), then ten lower names, then
    // one update make 41. The lower name of display 3 is therefore entry 30 + 3. The names go out
    // as "later" because one update closes the row.
    ASSERT_EQ(calls.size(), 10u * 3 + 10 + 1);
    EXPECT_EQ(calls[0], "lcd-color 1 0 0 " + kGreen);
    EXPECT_EQ(calls[1], "lcd-font 1 0 0 1 1");
    EXPECT_EQ(calls[2], "button-lcd 1 0 0 top '    ' later");
    EXPECT_EQ(calls[30 + 3], "button-lcd 1 0 3 bottom '" + label + "' later");
    EXPECT_EQ(calls.back(), "lcd-update 1 0");
}

// The partner is 10 away, as a row has 20 buttons. The -5 is put in first to show that an index
// out of range leaves the result untouched.
TEST(LampGeometry, theOtherButtonOfADisplayIsTheOtherShiftView) {
    const struct {
        int index;
        bool found;
        int other;
    } cases[] = {{7, true, 17}, {17, true, 7}, {1, true, 11}, {20, true, 10}, {21, false, -5}, {0, false, -5}};
    for (const auto& c : cases) {
        int other = -5;
        EXPECT_EQ(GetTheOtherButtonIdx(c.index, &other), c.found) << c.index;
        EXPECT_EQ(other, c.other) << c.index;
    }
}

// Four characters go to each line and blanks fill the rest: CAMERA9 becomes "CAME" and "RA9 ".
// Nine characters do not fit, so CAMERA-10 leaves both strings as they were, though the answer is
// still SYS_OK. Three letters, one flag and four letters make eight and fit.
TEST(LampGeometry, aNameOfUpToEightCharactersIsSplitOverBothLines) {
    const struct {
        std::string text;
        std::string top;
        std::string bottom;
    } cases[] = {
        {"", "    ", "    "},         {"CAM", "CAM ", "    "},     {"CAM1", "CAM1", "    "},
        {"CAM1WIDE", "CAM1", "WIDE"}, {"CAMERA9", "CAME", "RA9 "}, {"CAMERA-10", "keep", "keep"},
        // Characters, not bytes: a name is UTF-8.
        {"CAMÉ", "CAMÉ", "    "},     {"CAMÉRA12", "CAMÉ", "RA12"}, {"€1", "€1  ", "    "},
        // Whole characters, as the keyboard counts them: a letter and its combining accent, a flag of two code points.
        {"CAFE\u0301BLEU", "CAFE\u0301", "BLEU"},
        {"ABC\U0001F1EC\U0001F1E7DEFG", "ABC\U0001F1EC\U0001F1E7", "DEFG"},
        {"\U0001F1EC\U0001F1E7\U0001F1EB\U0001F1F7", "\U0001F1EC\U0001F1E7\U0001F1EB\U0001F1F7  ", "    "},
    };
    for (const auto& c : cases) {
        std::string top = "keep";
        std::string bottom = "keep";
        EXPECT_EQ(GetPaddedTopAndBottomLCDStrings(c.text, &top, &bottom), SYS_OK);
        EXPECT_EQ(top, c.top) << c.text;
        EXPECT_EQ(bottom, c.bottom) << c.text;
    }
}

// A custom map with labelled buttons on some buses.
class LabelledCustomMap : public CustomTranslator {
public:
    bool isAssigned(unsigned char bus, unsigned char button) override { return labels.count({bus, button}) != 0; }
    int GetLogicalButtonLabel(unsigned char bus, unsigned char button, std::string& label) override {
        // at() throws for a button without a label, so isAssigned has to be asked first.
        label = labels.at({bus, button});
        // A recognisable number, so that a case can see this answer passed on by the refresh
        // function.
        return 3;
    }
    int HandleButtonMappingChange(signed char, unsigned char, unsigned, unsigned) override { return 0; }
    int HandleButtonMappingAdd(signed char, unsigned char, unsigned, unsigned) override { return 0; }
    int HandleButtonMappingDelete(unsigned char, unsigned char, bool) override { return 0; }
    int HandleButtonMappingDeleteAll(unsigned) override { return 0; }
    int HandleShortNameChange(unsigned, unsigned, std::string) override { return 0; }
    int HandleShortNameDescChange(unsigned, unsigned, std::string) override { return 0; }

    std::map<std::pair<int, int>, std::string> labels;
};

TEST_F(LampColorsTest, anMERowAsCustomBusShowsItsCustomButtonLabelsSplit) {
    LabelledCustomMap map;
    map.labels[{2, 4}] = "CAM1WIDE"; // M/E 2's custom bus, button 5
    map.labels[{1, 14}] = "FRZ";     // M/E 1's custom bus, button 15
    SetCustomTranslator(&map);

    // A label's key is the bus, here the instance plus 1, and the button from 0: index 15 on
    // instance 0 reads {1, 14}. Index 5 there has no label and gets blanks. The upper line goes
    // out as "later" and the lower as "now", so the redraw is asked for once both are written.
    const struct {
        ePanelType type;
        int instance;
        int index;
        int status;
        Calls calls;
    } cases[] = {
        {MIXER_PANEL, 1, 5, 3, {"button-lcd 1 1 4 top 'CAM1' later", "button-lcd 1 1 4 bottom 'WIDE' now"}},
        {MIXER_PANEL, 0, 15, 3, {"button-lcd 1 0 4 top 'FRZ ' later", "button-lcd 1 0 4 bottom '    ' now"}},
        {MIXER_PANEL, 0, 5, SYS_OK, {"button-lcd 1 0 4 top '    ' later", "button-lcd 1 0 4 bottom '    ' now"}},
        {MIXER_PANEL, 0, 21, SYS_OK, {}},
        {HALF_MIXER_PANEL, 0, 5, SYS_WRONG_TYPE, {}},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        EXPECT_EQ(RefreshOneButtonLCDCustomBusName(c.type, c.instance, c.index, true), c.status) << c.index;
        EXPECT_EQ(recorder.Calls(), c.calls) << c.index;
    }

    recorder.Clear();
    EXPECT_EQ(RefreshAllMixerLCDWithCustomBusInfo(MIXER_PANEL, 0, kLCDRed, LED_ON), SYS_OK);
    const Calls calls = recorder.Calls();
    // Ten displays with colour and font come first, then ten with upper and lower text; no update
    // follows, unlike with the input names. Display 4's upper text is entry 20 + 2 * 4 = 28.
    ASSERT_EQ(calls.size(), 20u + 20u);
    EXPECT_EQ(calls[0], "lcd-color 1 0 0 " + kRed);
    EXPECT_EQ(calls[1], "lcd-font 1 0 0 0 1");
    EXPECT_EQ(calls[20 + 2 * 4], "button-lcd 1 0 4 top 'FRZ ' later") << "shift on shows buttons 11 to 20";

    // Taken back while the local map still exists, because the setter was given its address.
    SetCustomTranslator(nullptr);
    EXPECT_EQ(RefreshOneButtonLCDCustomBusName(MIXER_PANEL, 0, 5, true), SYS_MISSING_IF);
}

TEST_F(LampColorsTest, onTheZRV560PanelARowHas32DisplaysAndTheWarningsAreShown) {
    SetPanelHWType(CTRL_HW_ZRV560);
    MessageCapture capture;
    EXPECT_EQ(GetNumLCDButtons(), 32);
    EXPECT_TRUE(capture.Contains("Warning! GetNumLCDButtons not handled correctly for ZRV-560"));

    int other = 0;
    // The distance between the two shift views is the number of displays, here 32, so button 40
    // pairs with 40 - 32 = 8.
    EXPECT_TRUE(GetTheOtherButtonIdx(40, &other));
    EXPECT_EQ(other, 8);

    EXPECT_EQ(RefreshOneButtonLCDColor(MIXER_PANEL, 0, kAllLCDButtonsToo, kLCDGreen, false), SYS_OK);
    EXPECT_EQ(recorder.Calls("lcd-color").size(), 32u);
    EXPECT_TRUE(capture.Contains("Warning! RefreshOneButtonLCDColor not handled correctly for ZRV-560"));

    recorder.Clear();
    CtrlBusElement none;
    none.InitToUnassigned();
    // With 32 displays, button 25 is still in the first view and writes the upper line of display
    // 24; on the 20-button panel it would be out of range.
    Input(25, none);
    EXPECT_EQ(RefreshOneButtonLCDName(MIXER_PANEL, 0, 25, true), SYS_OK);
    EXPECT_EQ(recorder.Calls(), Calls{"button-lcd 1 0 24 top '    ' now"});
    EXPECT_TRUE(capture.Contains("Warning! RefreshOneButtonLCDName not handled correctly for ZRV-560"));

    recorder.Clear();
    // Cleared so that the three warnings must come from this one refresh, which goes through the
    // font and name functions as well.
    capture.Clear();
    RefreshAllMixerLCDWithInputInfo(MIXER_PANEL, 0, kLCDGreen);
    EXPECT_EQ(recorder.Calls("lcd-color").size(), 32u);
    for (const char* function :
         {"RefreshAllMixerLCDWithInputInfo", "RefreshOneButtonLCDFontLineColor", "RefreshOneButtonLCDName"})
        EXPECT_TRUE(capture.Contains(std::string("Warning! ") + function + " not handled correctly for ZRV-560"))
            << function;

    recorder.Clear();
    capture.Clear();
    // For this panel type the custom bus refresh warns, sends nothing and still answers SYS_OK.
    EXPECT_EQ(RefreshAllMixerLCDWithCustomBusInfo(MIXER_PANEL, 0, kLCDGreen, LED_OFF), SYS_OK);
    EXPECT_TRUE(capture.Contains("Warning! RefreshAllMixerLCDWithCustomBusInfo not handled correctly for ZRV-560"));
    EXPECT_TRUE(recorder.Calls().empty());
}

} // namespace

/*
 * Checks the way from the panel manager to the panel driver, the start and stop of that manager,
 * and the state and GUI reports of HWPanel. In the cases on the rig a manager is already running,
 * and a recorder writes down the driver calls as lines of text. The plain cases build their own
 * HWPanel or start the manager themselves. The system variables are shared between cases, so a
 * value that matters is set before it is read.
 */
#include "PanelRig.h"

#include "foundation/SystemVars.h"
#include "panel/HWPanel.h"
#include "panel/PanelMgr.h"
#include "panel/PanelVocabulary.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A receiver that answers 0 to everything; the cases use only its address, to see whether the
// panel took it.
struct NoEvents : ICtrlMainInterface {
    int ButtonEvent(int, eCustomObj, eButtonState, int) override { return 0; }
    int ButtonEvent(int, eEMEMObj, eButtonState, int) override { return 0; }
    int ButtonEvent(int, eHalfMixerObj, eButtonState, int) override { return 0; }
    int ButtonEvent(int, eMixerObj, eButtonState, int) override { return 0; }
    int ButtonEvent(int, eAUXObj, eButtonState, int) override { return 0; }
    int JoystickEvent(int, int, int) override { return 0; }
    int KnobEvent(int, int) override { return 0; }
    int TBarEvent(ePanelType, int, int, bool) override { return 0; }
    int DetectPanel(ePanelType, ePanelSize, tag_eSubPanel, bool, int) override { return 0; }
};

using PanelOutput = PanelRig;

// Fifteen calls leave fourteen lines, since SendInitData answers 0 and writes none. The lines give
// panel types as numbers, 1 for MIXER_PANEL, 0 for HALF_MIXER_PANEL and 6 for EMEM_PANEL, and a
// colour with its opacity first.
TEST_F(PanelOutput, everyOutputReachesTheDriverUnchangedInOrder) {
    PanelMgr* manager = GetPanelMgr();
    ASSERT_NE(manager, nullptr);
    const tagRGBA green{255, 0, 255, 0};
    EXPECT_EQ(manager->SetButtonColors(1, static_cast<eMixerObj>(6), 12, green, 0), 0);
    EXPECT_EQ(manager->SetButtonColors(0, static_cast<eHalfMixerObj>(2), 3, {195, 0, 0, 0}, 4), 0);
    EXPECT_EQ(manager->SetButtonColors(0, static_cast<eAUXObj>(1), 5, green, 0), 0);
    EXPECT_EQ(manager->SetButtonColors(0, static_cast<eEMEMObj>(4), 1, green, 0), 0);
    EXPECT_EQ(manager->SetButtonColors(2, static_cast<eCustomObj>(0), 7, green, 0), 0);
    EXPECT_EQ(manager->SetLEDState(0, static_cast<eMixerObj>(14), 0, true), 0);
    EXPECT_EQ(manager->SetLEDState(0, static_cast<eHalfMixerObj>(15), 1, false), 0);
    EXPECT_EQ(manager->SetLCDText(1, MIXER_PANEL, 4, BUTTON_LCD_BOTTOM, "N1-5", false), 0);
    // Without a column argument the text goes out at column 0; the next call gives 10. Trailing
    // blanks are part of the text and arrive as given.
    EXPECT_EQ(manager->SetLCDText(0, EMEM_PANEL, 0, LABEL_LCD_TOP, "STORE"), 0);
    EXPECT_EQ(manager->SetLCDText(0, EMEM_PANEL, 0, LABEL_LCD_BOTTOM, 10, "12   "), 0);
    EXPECT_EQ(manager->SetLCDTextBackgroundColor(0, HALF_MIXER_PANEL, 9, {255, 255, 255, 0}), 0);
    EXPECT_EQ(manager->SetLCDTextFontAndDivider(1, MIXER_PANEL, 2, true, 1), 0);
    EXPECT_EQ(manager->UpdateAllButtonLCDs(1, MIXER_PANEL), 0);
    // The closing false does not show in the recorded line, whose last number is the direction.
    EXPECT_EQ(manager->UpdateTBarSliderLEDs(MIXER_PANEL, 0, 2048, TBAR_DIRECTION_UP, false), 0);
    EXPECT_EQ(manager->SendInitData(HW_UPDATE_ALL), 0);
    EXPECT_EQ(recorder.Calls(), (Calls{
                                    "lamp me 1 6 12 255,0,255,0 0",
                                    "lamp hme 0 2 3 195,0,0,0 4",
                                    "lamp aux 0 1 5 255,0,255,0 0",
                                    "lamp emem 0 4 1 255,0,255,0 0",
                                    "lamp custom 2 0 7 255,0,255,0 0",
                                    "led me 0 14 0 on",
                                    "led hme 0 15 1 off",
                                    "button-lcd 1 1 4 bottom 'N1-5' later",
                                    "label-lcd 6 0 0 top 0 'STORE'",
                                    "label-lcd 6 0 0 bottom 10 '12   '",
                                    "lcd-color 0 0 9 255,255,255,0",
                                    "lcd-font 1 1 2 1 1",
                                    "lcd-update 1 1",
                                    "tbar-leds 1 0 2048 1",
                                }));
}

TEST_F(PanelOutput, aSecondStartChangesNothingAndIsReported) {
    PanelMgr* first = GetPanelMgr();
    NoEvents receiver;
    MessageCapture capture;
    // The rig has already started the manager with no receiver. The second start must not take
    // this one, a local that ends with the case, so the manager stays the same and the receiver
    // stays null.
    StartPanelMgr(&receiver);
    EXPECT_EQ(GetPanelMgr(), first);
    EXPECT_EQ(panel.GetCtrlMainObject(), nullptr);
    EXPECT_TRUE(capture.Contains("StartPanelMgr() was called twice."));
}

TEST(PanelOutputLifecycle, theFacadeTakesTheReceiverAndIsGoneForGoodAfterTheStop) {
    NoEvents receiver;
    // This holds only if the cases before it stopped their manager.
    EXPECT_EQ(GetPanelMgr(), nullptr);
    StartPanelMgr(&receiver);
    ASSERT_NE(GetPanelMgr(), nullptr);
    ASSERT_NE(GetHWPanel(), nullptr);
    EXPECT_EQ(GetHWPanel()->GetCtrlMainObject(), &receiver);

    StopPanelMgr();
    // The capture has to exist before GetHWPanel is called, because that call is what reports the
    // error.
    MessageCapture capture;
    EXPECT_EQ(GetPanelMgr(), nullptr);
    EXPECT_EQ(GetHWPanel(), nullptr);
    EXPECT_TRUE(capture.Contains("ERROR: GetHWPanel() called during shutdown after the HWPanel has been deleted."));
    // The sections' output is skipped without a manager, and the manager's own answers stay 0.
    PanelMgr orphan;
    EXPECT_EQ(orphan.SetLEDState(0, static_cast<eMixerObj>(0), 0, true), 0);
    EXPECT_FALSE(orphan.GetGlobalCodeUpgradeInProgressFlag());
}

TEST(HWPanelSettings, fadersAreEnabledPerBankAsTheSystemVariablesSay) {
    SystemVars* vars = GetSystemVars();
    ASSERT_NE(vars, nullptr);
    // Banks are named from 1 and instances count from 0, so switching off ME2 must show at mixer
    // instance 1 and leave instances 0 and 2 and the other panel types enabled.
    vars->SetTbarsAndJoystickEnabled(DIAG_ME2_TBAR, 0);
    vars->SetTbarsAndJoystickEnabled(DIAG_JOYSTICK, 0);
    HWPanel panel;
    const struct {
        ePanelType type;
        int instance;
        bool enabled;
    } cases[] = {
        {MIXER_PANEL, 0, true},      {MIXER_PANEL, 1, false}, {MIXER_PANEL, 2, true},
        {HALF_MIXER_PANEL, 0, true}, {AUX_PANEL, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panel.GetTBarEnabled(c.type, c.instance), c.enabled) << c.type << "/" << c.instance;
    EXPECT_FALSE(panel.GetJoyStickEnabled());
    // Both are switched on again because the variables outlive this case.
    vars->SetTbarsAndJoystickEnabled(DIAG_ME2_TBAR, 1);
    vars->SetTbarsAndJoystickEnabled(DIAG_JOYSTICK, 1);
}

TEST(HWPanelSettings, boardsHaveTheirNamesAndPortsAndNoneIsEverConnected) {
    // One number is cast to two board enumerations, so the rows also hold their numbering
    // together. A port of -1 does not mean an invalid board: 2, 4 and 6 are valid without a port,
    // while 0 and 8 have names but are not valid, and 9 lies beyond the named boards.
    const struct {
        int board;
        const char* name;
        int port;
        bool valid;
    } cases[] = {
        {0, "ALL BOARDS", -1, false},   {1, "SM_KEYBOARD", 3, true},  {2, "LG_L_KEYBOARD", -1, true},
        {3, "SM_CUSTOM", 1, true},      {4, "LG_L_CUSTOM", -1, true}, {5, "SM_TRANSITION", 2, true},
        {6, "LG_TRANSITION", -1, true}, {7, "LCD", 0, true},          {8, "UNKNOWN BOARD", -1, false},
        {9, "Unknown", -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(HWPanel::HWPanelTypeToString(static_cast<eHWBoardType>(c.board)), c.name) << c.board;
        EXPECT_EQ(HWPanel::GetBoardSerialPortNum(static_cast<eBoardType>(c.board)), c.port) << c.board;
        EXPECT_EQ(PanelTypeValid(static_cast<eBoardType>(c.board)), c.valid) << c.board;
    }
    HWPanel panel;
    MessageCapture capture;
    EXPECT_EQ(panel.SetClassBoardID(HW_BOARD_SM_TRANSITION, 4), SYS_OK);
    EXPECT_EQ(panel.SetClassBoardID(HW_BOARD_UNKNOWN, 4), SYS_RANGE);
    EXPECT_TRUE(capture.Contains("HWPanel::SetClassBoardID: Board type 8 unknown"));
    EXPECT_FALSE(panel.AllConnected(0));
    EXPECT_EQ(panel.GetAllConnectedCalls(), 1);
    EXPECT_FALSE(panel.GetPanelLockMode(0, false));
    EXPECT_FALSE(panel.GetPanelLockMode(0, true));
}

TEST(HWPanelSettings, faderLEDsStartAsNothingSentAndTheFrameConnectionIsKept) {
    HWPanel panel;
    for (int row = 0; row < HWPanel::kTBarLEDRows; ++row)
        for (int led = 0; led < HWPanel::kTBarLEDsPerRow; ++led)
            EXPECT_EQ(panel.GetTBARLEDState(row, led), 255);
    // There are three states: -1 until the first report, then 1 or 0. FrameConnection hands back
    // the value it was given.
    EXPECT_EQ(panel.GetFrameConnection(), -1);
    EXPECT_TRUE(panel.FrameConnection(true));
    EXPECT_EQ(panel.GetFrameConnection(), 1);
    EXPECT_FALSE(panel.FrameConnection(false));
    EXPECT_EQ(panel.GetFrameConnection(), 0);
}

TEST(HWPanelGui, theCodeUpgradeStateAndTheMemoryAutoLockAreReportedAndStored) {
    // The panel is not handed the recorder, so the recorder must exist before the first call it is
    // to catch.
    RecordingGui gui;
    HWPanel panel;
    panel.SetGlobalCodeUpgradeInProgressFlag(true);
    EXPECT_TRUE(panel.GetGlobalCodeUpgradeInProgressFlag());
    panel.SetGlobalCodeUpgradeInProgressFlag(false);
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"SYS_PanelIP", "SYS_SoftwareUpdateProperty", "1"},
                                                   {"SYS_PanelIP", "SYS_SoftwareUpdateProperty", "0"}}));

    SystemVars* vars = GetSystemVars();
    // Starting from false lets the stored value show which call wrote it: the first argument is
    // the new setting, the second whether to store it.
    vars->SetMemoryAutoLock(false);
    panel.SetMemAutoLock(true, false);
    EXPECT_FALSE(vars->GetMemoryAutoLock()) << "not stored unless asked";
    panel.SetMemAutoLock(true, true);
    EXPECT_TRUE(vars->GetMemoryAutoLock());
}

TEST(HWPanelGui, theThirteenUserPreferencesGoToTheGuiInOrder) {
    RecordingGui gui;
    SystemVars* vars = GetSystemVars();
    // The five numbers differ and the flags after them alternate between 1 and 0, so a preference
    // swapped with its neighbour would show in the list. Flags go out as "1" or "0".
    vars->SetBtnLEDBrightness(3);
    vars->SetPanelBtnBrightness(7);
    vars->SetTouchScreenBrightness(80);
    vars->SetTextDisplayBrightness(5);
    vars->SetTextDisplayContrast(6);
    vars->SetCustomME1Enable(1);
    vars->SetCustomME2Enable(0);
    vars->SetME1LockedOut(true);
    vars->SetME2LockedOut(false);
    vars->SetPGMLockedOut(true);
    vars->SetShiftButtonsLatching(false);
    vars->SetMemoryAutoLock(true);
    vars->SetMemoryStoreAllOn(false);
    HWPanel panel;
    panel.UpdateGUI_UserPrefs();
    const std::string p = "USR_SetPrefProperty";
    // The first field is the preference's id. 5 is left out, which makes thirteen entries from 0
    // to 13.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"0", p, "3"},
                                                   {"1", p, "7"},
                                                   {"2", p, "80"},
                                                   {"3", p, "5"},
                                                   {"4", p, "6"},
                                                   {"6", p, "1"},
                                                   {"7", p, "0"},
                                                   {"8", p, "1"},
                                                   {"9", p, "0"},
                                                   {"10", p, "1"},
                                                   {"11", p, "0"},
                                                   {"12", p, "1"},
                                                   {"13", p, "0"}}));
}

} // namespace

/*
 * Turns requests from the diagnostics pages into calls on the panel facade, the hub, the tally and
 * GPIO managers and the frame link, each looked up again at the time of the call. Entering a page
 * or starting a test locks the panel's normal operation; ending it lifts that lock, with a resend
 * where lamps, displays or tallies were changed. Later steps usually run even after one has
 * failed, and KeepFirstFailure holds the status to return. Public operations keep m_lock while
 * they call helpers that take it again, so the lock has to be re-entrant for the thread that owns
 * it.
 */
#include "panel/Diagnostics.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/GPIOMgr.h"
#include "panel/CtrlMain.h"
#include "panel/HWPanel.h"
#include "panel/TallyMgr.h"

#include <QString>

#include <atomic>
#include <utility>

namespace {

// Null means that GetDiagnostics uses its own object. Atomic, so the pointer can be exchanged
// while other threads ask for it.
std::atomic<Diagnostics*> g_diagnosticsReplacement{nullptr};

// The lit colours keep the first component at 255 and vary the other three in the order red,
// green, blue; kDiagDark has 0 in all four.
constexpr tagRGBA kDiagGreen{255, 0, 255, 0};
constexpr tagRGBA kDiagBlue{255, 0, 0, 255};
constexpr tagRGBA kDiagRed{255, 255, 0, 0};
constexpr tagRGBA kDiagWhite{255, 255, 255, 255};
constexpr tagRGBA kDiagDark{0, 0, 0, 0};

// The panel parts every lamp of the panel belongs to, in the order they are lit or darkened.
struct DiagPanelPart {
    ePanelType type;
    int part;
};
constexpr DiagPanelPart kDiagAllLampParts[] = {
    {AUX_PANEL, 1},        {MIXER_PANEL, 1},  {MIXER_PANEL, 2}, {HALF_MIXER_PANEL, 1},
    {HALF_MIXER_PANEL, 2}, {CUSTOM_PANEL, 1}, {EMEM_PANEL, 1},
};

constexpr int kDiagButtonDisplays = 10;

// Keeps the first failing status of a run of steps.
void KeepFirstFailure(int* kept, int status) {
    // Positive statuses count as success and are dropped. The run 0, 3, -5, -7 leaves -5: 3 is not
    // a failure, and -7 comes after one is already kept.
    if (*kept >= 0 && status < 0)
        *kept = status;
}

// Percent of a fader position (0-4096), rounded half up.
int FaderPercent(int position) {
    // The cast truncates, so the added 0.5 does the rounding: 2048 gives 50, 4096 gives 100, 20
    // (0.49 percent) gives 0 and 21 (0.51 percent) gives 1.
    return static_cast<int>(position / 40.96 + 0.5);
}

} // namespace

Diagnostics::Diagnostics(QString calibrationProgram) : m_Calibration(std::move(calibrationProgram)) {
    // Until the first tally request, GetTallyPattern reports every output as cleared.
    m_Pattern.fill(TALLY_CLEAR);
}

int Diagnostics::StartTouchCalibration() {
    // Start answers false when it did not start the program, which is passed on as
    // SYS_ALREADY_PRESENT. m_lock is not taken, so a calibration does not hold up the tests.
    return m_Calibration.Start() ? SYS_OK : SYS_ALREADY_PRESENT;
}

void Diagnostics::WaitForTouchCalibration() {
    // Blocks the calling thread without holding m_lock; other threads can go on using the
    // diagnostics meanwhile.
    m_Calibration.Wait();
}

void Diagnostics::SetTallyArray(eTallyMatchAction action) {
    // Changes only the stored pattern; SendTallyPattern has to follow for the outputs to change.
    // No lock is taken here: the callers in this class hold m_lock across both steps.
    m_Pattern.fill(action);
}

std::array<eTallyMatchAction, Diagnostics::kTallyOutputs> Diagnostics::GetTallyPattern() const {
    // The array is returned by value, so the caller gets a consistent copy that later requests do
    // not alter.
    GenericMutexLocker guard(m_lock);
    return m_Pattern;
}

// Kinds 0 to 3 choose lamp colours, lamps off, display backlight and display contents; kind 4 ends
// testing. Kinds 0 and 2 keep the panel locked at every level, 0 included. Within this method the
// lock is lifted by kind 4, by an unknown kind, by kind 1 with a level other than 1 and by kind 3
// with level 0.
int Diagnostics::SetHardwareTestMode(int kind, int level) {
    HWPanel* panel = GetHWPanel();
    GenericMutexLocker guard(m_lock);
    if (panel == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    // Ends every test: everything sent again and the panel back in operation.
    const auto endTest = [&](std::initializer_list<eHWUpdateType> updates) {
        // The hardware test mode goes off first and the panel lock last, so the resend in between
        // happens while normal operation is still held back. A failed step does not stop the rest,
        // otherwise one bad resend would leave the panel locked.
        KeepFirstFailure(&result, panel->SetHardwareTestMode(0));
        for (eHWUpdateType update : updates)
            KeepFirstFailure(&result, SendInitDataToPanels(update));
        KeepFirstFailure(&result, panel->SetPanelLockMode(0, false, false));
    };
    // Handled ahead of the lock call below, because ending the tests must not lock the panel
    // first.
    if (kind == 4) {
        DebugPrintf("Diag Test eLED_NO_TESTS");
        endTest({HW_UPDATE_ALL});
        return result;
    }
    KeepFirstFailure(&result, panel->SetPanelLockMode(0, true, false));
    switch (kind) {
    case 0:
        KeepFirstFailure(&result, ChangePanelButtonColors(level));
        break;
    case 1:
        if (level == 1) {
            // The lamps are darkened before the panel enters its own test mode 1.
            KeepFirstFailure(&result, SetAllLEDsToOff());
            KeepFirstFailure(&result, panel->SetHardwareTestMode(1));
        } else {
            endTest({HW_UPDATE_BUTTON_BACKLIGHT});
        }
        break;
    case 2:
        KeepFirstFailure(&result, SetAllTextandButtonDisplaysBacklight(level));
        break;
    case 3:
        // Only levels 1 and 2 have an effect in the helper; a level of 5, for example, sends
        // nothing and answers 0, with the panel still locked. Level 0 resends just the two kinds
        // of display this test writes to.
        if (level != 0)
            KeepFirstFailure(&result, SetAllTextandButtonDisplays(level));
        else
            endTest({HW_UPDATE_BUTTON_LCD, HW_UPDATE_LABEL_LCD});
        break;
    default:
        endTest({HW_UPDATE_ALL});
        break;
    }
    return result;
}

// Level 0 brings back the normal button backlight, 1 to 4 show one colour, and 5 lights everything
// white including the separate LEDs. Any other level is logged and answers SYS_OK without touching
// the lamps.
int Diagnostics::ChangePanelButtonColors(int level) {
    GenericMutexLocker guard(m_lock);
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr)
        return SYS_OK;
    static constexpr tagRGBA kLevelColors[] = {kDiagGreen, kDiagBlue, kDiagRed, kDiagWhite};
    if (level == 0) {
        const int sent = SendInitDataToPanels(HW_UPDATE_BUTTON_BACKLIGHT);
        if (sent < 0)
            ErrorPrintf("Diag::SendInitDataToPanels(HW_UPDATE_BUTTON_BACKLIGHT) ret = %d.", sent);
        return sent;
    }
    int result = SYS_OK;
    // Level 1 is the first table entry, so level 3 reads kLevelColors[2], red. Only part 1 of the
    // three panel types is coloured, a smaller set than level 5 uses.
    if (level >= 1 && level <= 4) {
        for (ePanelType type : {AUX_PANEL, MIXER_PANEL, HALF_MIXER_PANEL})
            KeepFirstFailure(&result, panel->SetColors(type, kLevelColors[level - 1], 1, true));
        return result;
    }
    if (level != 5) {
        ErrorPrintf("Diagnostics: Color %d not defined", level);
        return SYS_OK;
    }
    // Level 5 colours all seven parts of the table, then switches on LEDs that are addressed by
    // object number and index rather than by colour.
    for (const DiagPanelPart& p : kDiagAllLampParts)
        KeepFirstFailure(&result, panel->SetColors(p.type, kDiagWhite, p.part, true));
    const auto hme = [](int object) { return static_cast<eHalfMixerObj>(object); };
    const auto me = [](int object) { return static_cast<eMixerObj>(object); };
    // These calls light index 0 of each object; half-mixer object 11 and mixer object 26 continue
    // with further indices below.
    for (int object : {9, 13, 12, 11})
        KeepFirstFailure(&result, panel->SetLEDState(0, hme(object), 0, true));
    KeepFirstFailure(&result, panel->SetLEDState(0, me(26), 0, true));
    // With index 0 already lit above, indices 1 to 15 complete sixteen LEDs on each of the two
    // objects.
    for (int index = 1; index <= 15; ++index) {
        KeepFirstFailure(&result, panel->SetLEDState(0, hme(11), index, true));
        KeepFirstFailure(&result, panel->SetLEDState(0, me(26), index, true));
    }
    for (int object : {10, 11, 12, 24, 25, 28, 27})
        KeepFirstFailure(&result, panel->SetLEDState(0, me(object), 0, true));
    return result;
}

int Diagnostics::SetAllLEDsToOff() {
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    // Walks the same table as the full white test, so every part that test colours is darkened
    // here as well.
    for (const DiagPanelPart& p : kDiagAllLampParts)
        KeepFirstFailure(&result, panel->SetColors(p.type, kDiagDark, p.part, false));
    return result;
}

int Diagnostics::SetAllTextandButtonDisplaysBacklight(int level) {
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    switch (level) {
    case 0:
        // Level 0 goes back to the user's brightness values. Passing false as the store argument
        // means they are applied without being written back as preferences.
        if (SystemVars* vars = GetSystemVars()) {
            KeepFirstFailure(&result, panel->SetTransAndCustomLCDBrightness(vars->GetTextDisplayBrightness(), false));
            KeepFirstFailure(&result, panel->SetKeyboardButtonLCDBrightness(vars->GetBtnLEDBrightness(), false, true));
        }
        break;
    case 1:
    case 2:
        KeepFirstFailure(&result, panel->SetAllTextandButtonDisplaysBrightness(level));
        break;
    case 3:
    case 4: {
        // Levels 3 and 4 pair a background colour with a brightness: red with 0, green with 255.
        // The ten displays of both mixer panel types get the colour before the brightness is set.
        const tagRGBA color = level == 3 ? kDiagRed : kDiagGreen;
        for (int display = 0; display < kDiagButtonDisplays; ++display) {
            KeepFirstFailure(&result, panel->SetLCDTextBackgroundColor(0, MIXER_PANEL, display, color, true));
            KeepFirstFailure(&result, panel->SetLCDTextBackgroundColor(0, HALF_MIXER_PANEL, display, color, true));
        }
        const int brightness = level == 3 ? 0 : 255;
        panel->SetAllCustomLCDBrightness(brightness);
        panel->SetAllTransitionLCDBrightness(brightness);
        break;
    }
    default:
        break;
    }
    // Both panel types are updated whatever the level was, even for one the switch does not know.
    KeepFirstFailure(&result, panel->UpdateAllButtonLCDs(0, MIXER_PANEL));
    KeepFirstFailure(&result, panel->UpdateAllButtonLCDs(0, HALF_MIXER_PANEL));
    return result;
}

int Diagnostics::SetAllTextandButtonDisplays(int mode) {
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    // Mode 1 passes false and mode 2 passes true; any other mode does nothing and counts as
    // success.
    if (mode == 1 || mode == 2)
        return panel->SetAllTextandButtonDisplays(mode == 2);
    return SYS_OK;
}

int Diagnostics::SendInitDataToPanels(eHWUpdateType update) {
    // SetHardwareTestMode, ChangePanelButtonColors and DiagTBarJoyStickMenuActive already hold
    // this lock when they call, so it is taken a second time by the same thread.
    GenericMutexLocker guard(m_lock);
    int status = SYS_OK;
    HWPanel* panel = GetHWPanel();
    SystemVars* vars = GetSystemVars();
    if (update == HW_UPDATE_ALL && panel != nullptr && vars != nullptr) {
        // A full resend also reapplies the text display brightness, before the hub sends its data.
        // False keeps the value from being stored again.
        const int brightness = vars->GetTextDisplayBrightness();
        status = panel->SetTransAndCustomLCDBrightness(brightness, false);
        if (status < 0)
            ErrorPrintf("Diag::SetTransAndCustomLCDBrightness(iBrightness) brightness = %d ret = %d.", brightness,
                        status);
    }
    if (CtrlMain* hub = GetCtrlMainMgr()) {
        status = hub->SendInitData(update);
        if (status < 0)
            ErrorPrintf("Diag::SendInitData(eHWUpdateType) type = %d ret = %d.", update, status);
    }
    return status;
}

int Diagnostics::SendEnablesToGui() {
    GenericMutexLocker guard(m_lock);
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr || GetGUIControl() == nullptr)
        return SYS_OK;
    // The trace member is used as a printf format and has to contain exactly one %d for the 0 or
    // 1.
    struct Enable {
        const char* device;
        bool enabled;
        const char* trace;
    };
    const Enable enables[] = {
        {"0", panel->GetJoyStickEnabled(), "Diag::SendEnablesToGui: JoyStick TBAR %d"},
        {"1", panel->GetTBarEnabled(MIXER_PANEL, 0), "Diag::SendEnablesToGui: Mixer 1 TBAR %d"},
        {"2", panel->GetTBarEnabled(MIXER_PANEL, 1), "Diag::SendEnablesToGui: Mixer 2 TBAR %d"},
        {"3", panel->GetTBarEnabled(HALF_MIXER_PANEL, 0), "Diag::SendEnablesToGui: HalfMixer TBAR %d"},
    };
    for (const Enable& e : enables) {
        // The device texts "0" to "3" stand for the same inputs as test numbers 0 to 3 in
        // DiagTBarJoyStickTests.
        SendToGUI(e.device, prop::DG_TBAR_SetHWMode, e.enabled ? 1 : 0);
        DebugPrintf(e.trace, e.enabled ? 1 : 0);
    }
    return SYS_OK;
}

int Diagnostics::DiagTBarJoyStickMenuActive(bool open) {
    HWPanel* panel = GetHWPanel();
    const bool gui = GetGUIControl() != nullptr;
    int x = 0, y = 0, z = 0;
    GenericMutexLocker guard(m_lock);
    if (panel == nullptr)
        return SYS_OK;
    // Without a GUI there is no page to serve, so the panel is unlocked even if open is true.
    if (!gui)
        return panel->SetPanelLockMode(0, false, false);
    int result = SYS_OK;
    KeepFirstFailure(&result, panel->SetDiagTbarMenuOpen(open));
    SendEnablesToGui();
    // Closing needs no positions: the panel is released and the label displays are sent again.
    if (!open) {
        KeepFirstFailure(&result, panel->SetPanelLockMode(0, false, false));
        KeepFirstFailure(&result, SendInitDataToPanels(HW_UPDATE_LABEL_LCD));
        return result;
    }
    KeepFirstFailure(&result, panel->SetPanelLockMode(0, true, false));
    // A driver that delivers no position leaves the fader at 0.
    int position = 0;
    KeepFirstFailure(&result, panel->GetTBarPosition(MIXER_PANEL, 0, &position));
    SendToGUI("1", "DG_TBAR_StatusValue ", FaderPercent(position));
    // The second mixer fader is shown as 0 without its position being read.
    SendToGUI("2", "DG_TBAR_StatusValue ", 0);
    // Cleared so that a failed read of the half mixer shows 0 and not the position of the fader
    // read before it.
    position = 0;
    KeepFirstFailure(&result, panel->GetTBarPosition(HALF_MIXER_PANEL, 0, &position));
    SendToGUI("3", "DG_TBAR_StatusValue ", FaderPercent(position));
    const int joystick = panel->GetJoyStickPosition(&x, &y, &z);
    if (joystick < 0) {
        ErrorPrintf("Diag::DiagTBarJoyStickMenuActive GetJoyStickPosition eRet %d", joystick);
        return joystick;
    }
    // Scales each axis to percent of 2048 with integer division, which drops the fraction toward
    // zero: 1024 gives 50, -2048 gives -100 and -10 gives 0.
    SendToGUI("0", "DG_TBAR_JstkStatusValue ",
              QString::asprintf("%d %d %d", x * 100 / 2048, y * 100 / 2048, z * 100 / 2048));
    // When no step failed, the joystick status is returned as it came, even if it is positive.
    return result < 0 ? result : joystick;
}

int Diagnostics::DiagTBarJoyStickTests(int test, int on) {
    GenericMutexLocker guard(m_lock);
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    // Any nonzero value enables the input. Numbers outside 0 to 3 are only traced and answer
    // SYS_OK.
    switch (test) {
    case 0:
        return panel->SetJoyStickEnabled(on != 0);
    case 1:
        return panel->SetTBarEnabled(MIXER_PANEL, 0, on != 0);
    case 2:
        return panel->SetTBarEnabled(MIXER_PANEL, 1, on != 0);
    case 3:
        return panel->SetTBarEnabled(HALF_MIXER_PANEL, 0, on != 0);
    case 4:
        DebugPrintf("Diag TBar/Joystick Test: 'NOT HANDLED'");
        return SYS_OK;
    default:
        DebugPrintf("default: Diag TBar/Joystick Test: 'NOT HANDLED'");
        return SYS_OK;
    }
}

int Diagnostics::SetTBarTopBottom(int fader, int value) {
    GenericMutexLocker guard(m_lock);
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr || GetSystemVars() == nullptr)
        return SYS_MISSING_IF;
    // Fader tests 1-3 are the M/E 1, M/E 2 and half M/E faders.
    ePanelType type = MIXER_PANEL;
    int instance = 0;
    switch (fader) {
    case 1:
        break;
    case 2:
        instance = 1;
        break;
    case 3:
        type = HALF_MIXER_PANEL;
        break;
    case 4:
        DebugPrintf("Diag TBar TOP/Bottom  NONE: 'NOT HANDLED'");
        return SYS_OK;
    default:
        DebugPrintf("default: Diag TBar TOP/Bottom TestType: 'NOT HANDLED'");
        return SYS_OK;
    }
    const int set = panel->SetBoardTBarBottomOrTop(type, instance, value != 0);
    // A setting the board refused is not written to flash; the save runs only after it was
    // accepted.
    if (set < 0)
        return set;
    return panel->SaveBPanelTransitionBoardValuesToFlash();
}

int Diagnostics::JoyStickRecenter() {
    GenericMutexLocker guard(m_lock);
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr || GetGUIControl() == nullptr)
        return SYS_OK;
    const int recentred = panel->SetBoardJoystickRecenter();
    if (recentred < 0) {
        ErrorPrintf("Diag:: Could not save board values to flash");
        return recentred;
    }
    // The readout is set to zero directly, without reading the joystick back, and before the save,
    // so it does not depend on the flash status.
    SendToGUI("0", "DG_TBAR_JstkStatusValue ", QString::asprintf("%d %d %d", 0, 0, 0));
    return panel->SaveBPanelTransitionBoardValuesToFlash();
}

int Diagnostics::SendTallyPattern() {
    FrameComm* link = GetFrameComm();
    if (link == nullptr)
        return SYS_OK;
    // SetTally takes plain ints, so the enum values are copied one by one into an array of
    // kTallyOutputs entries. A missing link counts as success.
    std::array<int, kTallyOutputs> actions{};
    for (int i = 0; i < kTallyOutputs; ++i)
        actions[static_cast<std::size_t>(i)] = m_Pattern[static_cast<std::size_t>(i)];
    return link->SetTally(actions.data());
}

int Diagnostics::TallyEnterExitMenu(int enter) {
    GenericMutexLocker guard(m_lock);
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    // Only 1 enters the page; every other value leaves it.
    if (enter == 1) {
        KeepFirstFailure(&result, panel->SetPanelLockMode(0, true, false));
        if (TallyMgr* tally = GetTallyMgr())
            KeepFirstFailure(&result, tally->UpdateDiagMenu());
        return result;
    }
    // Hand-driven outputs are cleared before the tally manager updates its pins. In the reverse
    // order the clearing pattern would go out after that update. The panel is unlocked once both
    // are done.
    SetTallyArray(TALLY_CLEAR);
    KeepFirstFailure(&result, SendTallyPattern());
    if (TallyMgr* tally = GetTallyMgr())
        KeepFirstFailure(&result, tally->UpdateAllTallyPins(true));
    KeepFirstFailure(&result, panel->SetPanelLockMode(0, false, false));
    return result;
}

int Diagnostics::SetDiagTally(int output, int on, bool all) {
    GenericMutexLocker guard(m_lock);
    // Only 1 sets an output, so a value of 2 clears it.
    const eTallyMatchAction action = on == 1 ? TALLY_SET : TALLY_CLEAR;
    if (all) {
        SetTallyArray(action);
    } else {
        // An output outside 1-24 would send the last pattern again as if it were this request.
        if (output < 1 || output > kTallyOutputs)
            return SYS_RANGE;
        // The other outputs are marked to be left alone, so one request moves one output: output 3
        // with on 1 puts TALLY_SET at index 2 and TALLY_LEAVE in the remaining 23 entries.
        SetTallyArray(TALLY_LEAVE);
        m_Pattern[static_cast<std::size_t>(output - 1)] = action;
    }
    return SendTallyPattern();
}

int Diagnostics::GPIOEnterExitMenu(int enter) {
    GenericMutexLocker guard(m_lock);
    HWPanel* panel = GetHWPanel();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    if (enter != 1)
        return panel->SetPanelLockMode(0, false, false);
    // The panel is locked before the GPIO page is filled. A missing manager is not a failure; the
    // lock status alone is then returned.
    int result = panel->SetPanelLockMode(0, true, false);
    if (GPIOMgr* gpio = GetGPIOMgr())
        KeepFirstFailure(&result, gpio->InitMenuGPIO());
    return result;
}

int Diagnostics::SetDiagGPO(int output, int on) {
    GenericMutexLocker guard(m_lock);
    GPIOMgr* gpio = GetGPIOMgr();
    // Needs no panel, only the GPIO manager; without one nothing is driven and the answer is
    // SYS_OK.
    return gpio != nullptr ? gpio->SetGPO(output, on != 0, true) : SYS_OK;
}

Diagnostics* GetDiagnostics() {
    if (Diagnostics* replacement = g_diagnosticsReplacement.load())
        return replacement;
    // Built on the first call that finds no replacement, and the language makes that construction
    // safe against simultaneous first calls.
    static Diagnostics diagnostics;
    return &diagnostics;
}

void SetDiagnostics(Diagnostics* diagnostics) {
    // The caller keeps the object alive until it is replaced. Pointers fetched earlier from
    // GetDiagnostics still refer to the previous object.
    g_diagnosticsReplacement.store(diagnostics);
}

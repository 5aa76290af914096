/*
 * Runs the half M/E's transition section, its buttons, fader, lamps and text cells, on top of the
 * behaviour that TransitionSection supplies. Button presses and custom events become commands to
 * the frame; the frame's events come back through ObserverUpdate, which refreshes the cached state
 * and repaints lamps and labels from it. The two arm buttons work through a pair of stay-on flags:
 * presses and the hold timer set them, and the release that leaves neither button down sends the
 * selection and clears them. Button and custom events both run under m_InternalMutex, which
 * thereby also covers the map of FX trigger holders.
 */
#include "panel/HalfMixerTBarPanel.h"

#include "foundation/AllTransVars.h"
#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/BG.h"
#include "live/BusTranslator.h"
#include "live/DSK.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/FTB.h"
#include "live/HME.h"
#include "live/Key.h"
#include "live/ME.h"
#include "live/MECard.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "model/Key.h"
#include "panel/CtrlMain.h"
#include "panel/LampColors.h"
#include "panel/PanelMgr.h"

#include <QStringList>

#include <cstdlib>
#include <string>

namespace {

// The button of each slot, in the section's order.
constexpr TransitionButtonPlace kHalfTBarPlaces[] = {
    {HalfMixerTBarPanel::kBGArm, 0}, {HalfMixerTBarPanel::kDSKArm, 0},   {HalfMixerTBarPanel::kMix, 0},
    {HalfMixerTBarPanel::kWipe, 0},  {HalfMixerTBarPanel::kFXTrig, 0},   {HalfMixerTBarPanel::kCut, 0},
    {HalfMixerTBarPanel::kAuto, 0},  {HalfMixerTBarPanel::kFTB, 0},      {HalfMixerTBarPanel::kPushOnly, 0},
    {HalfMixerTBarPanel::kPushOnly, 1},
};

// The FTB lamp's mode while fade to black is on; the panel driver gives it its meaning.
constexpr unsigned kHalfFTBOnMode = 500;

// The screen pads each cell to its five characters.
bool HalfCellHolds(LCDScreen& screen, eLabelLCDRow row, eLCDColumn column, const std::string& text) {
    // Trailing blanks are dropped before comparing, so a cell that reads "DSK" plus two blanks
    // holds "DSK" and need not be written again.
    std::string cell = screen.GetText(row, column);
    while (!cell.empty() && cell.back() == ' ')
        cell.pop_back();
    // The wanted text is trimmed as well; a label with blanks of its own at the end would
    // otherwise never compare equal.
    std::string wanted = text;
    while (!wanted.empty() && wanted.back() == ' ')
        wanted.pop_back();
    return cell == wanted;
}

} // namespace

// The shared section is told which timers serve mix, wipe and FX. The DSK timer is this class's
// own: OwnTimerOf resolves it and OwnHoldTicked acts on it.
HalfMixerTBarPanel::HalfMixerTBarPanel(int instance, PanelTimer::Sleep sleep)
    : TransitionSection({HALF_MIXER_PANEL, kHalfTBarPlaces, kSlots, kBGBtn, kMixBtn, kWipeBtn, kFXBtn, kCutBtn, kAutoBtn,
                         true, LCD_COLUMN_2, kMixTimer, kWipeTimer, kFXTimer, "PGM"},
                        instance, BANK_PGM,
                        {{kWipeTimer, HOLD_BTN_WIPE, 0},
                         {kDSKTimer, HOLD_BTN_DSK, 0},
                         {kMixTimer, HOLD_BTN_MIX, 0},
                         {kFXTimer, HOLD_BTN_FX, 0}},
                        std::move(sleep), "HalfMixerTBarPanel Shortcut mutex", "HalfMixerTBarPanel Hold tick mutex") {}

// The timers stop while this class's members still exist; a tick arriving later would run
// OwnHoldTicked on a partly destroyed object.
HalfMixerTBarPanel::~HalfMixerTBarPanel() {
    StopHoldTimers();
}

// The push-only object has two buttons, and any index but 0 picks the second. Other objects have
// one button each and ignore the index. An object without a button gives null.
BasicButton* HalfMixerTBarPanel::GetButton(eHalfMixerObj object, int index) {
    if (object == kPushOnly)
        return m_Buttons[index != 0 ? kPush1 : kPush0].get();
    // The slot number indexes both the place table and m_Buttons, so the table must keep the order
    // of the Slot values. The loop ends before the push-only slots, which were dealt with above.
    for (int slot = 0; slot < kPush0; ++slot)
        if (kHalfTBarPlaces[slot].object == object)
            return m_Buttons[slot].get();
    return nullptr;
}

bool HalfMixerTBarPanel::LockedOut() const {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr && vars->GetPGMLockedOut();
}

int HalfMixerTBarPanel::TBarEvent(int value, bool first) {
    return m_Fader.Read(HALF_MIXER_PANEL, m_iInstance, value, first, "HME 1st TBAR = %d");
}

// ---------------------------------------------------------------------------------------------------------------
// The DSK's state and FX

bool HalfMixerTBarPanel::Key_PGM_PVW_Match() {
    // Equal modes mean that the next transition leaves the key as it is. Missing settings give the
    // same answer, so callers then treat the key as unchanged.
    KeySettings* settings = GetKeySettingPointer(m_eBank, 0, GetFrameSettings());
    return settings == nullptr || settings->GetPSTMode() == settings->GetPGMMode();
}

// Arms or disarms the DSK's FX, normally only while the DSK is in the next transition.
// outOfTransition lifts that condition; the calls that disarm pass it, so FX can still be cleared
// from a key that has left the transition. False means that nothing was sent or that the shared
// call reported false.
bool HalfMixerTBarPanel::HandleFXTrig(int mode, int value, bool force, bool outOfTransition) {
    if (GetFrameComm() == nullptr || (!m_bDSKInNextTrans && !outOfTransition))
        return false;
    return TransitionArmKeyFX(m_eBank, 0, mode, value, force);
}

// ---------------------------------------------------------------------------------------------------------------
// Lamps, LEDs and text

int HalfMixerTBarPanel::UpdatePanelDSKButtonLED() {
    bool showChanges = true;
    bool showArms = true;
    // A refusal here leaves the lamp, the LED and the in-transition flags as they were.
    if (!ArmLampShows(&showChanges, &showArms))
        return SYS_OK;
    const bool changes = DSKChanges();
    const bool armed = DSKArmedFX();
    // Armed FX put the DSK in the next transition even if its on-air state does not change. With
    // changes false and armed true, m_iDSKInNextTrans becomes 1, while the lamp lights only if
    // showArms is also true.
    m_bDSKInNextTrans = changes || armed;
    m_iDSKInNextTrans = m_bDSKInNextTrans ? 1 : 0;
    const eLEDValue lamp = (showChanges && changes) || (showArms && armed) ? LED_ON : LED_OFF;
    if (Lamp(kDSKBtn) != lamp)
        SetButtonColor(kDSKBtn, lamp);
    return UpdatePanelDSKLED(false);
}

// m_bDSKLEDSent remembers the last value sent, and a repeat is dropped unless forced. SendInitData
// forces it, because a panel being initialised needs the LED even when the value has not changed.
int HalfMixerTBarPanel::UpdatePanelDSKLED(bool force) {
    PanelMgr* panel = GetPanelMgr();
    Frame* frame = GetFrame();
    if (panel == nullptr || frame == nullptr)
        return SYS_OK;
    const bool on = KeyLEDOn(m_eBank, 0, m_bDSKIgnoreTrans, DSKChanges());
    if (on == m_bDSKLEDSent && !force)
        return SYS_OK;
    m_bDSKLEDSent = on;
    panel->SetLEDState(HALF_MIXER_PANEL, kDSKLED, 0, on);
    return frame->KeyPVWPGMLEDValue(HALF_MIXER_PANEL, m_iInstance, 0, on);
}

int HalfMixerTBarPanel::UpdateFXTrigLED() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_OK;
    // The lamp doubles as state: ButtonEventARM reads it to decide whether FX go along with the
    // DSK. The custom panels are refreshed only when it changes.
    const eLEDValue lamp = AnyFXTrigArmed() ? LED_ON : LED_OFF;
    if (Lamp(kFXBtn) == lamp)
        return SYS_OK;
    SetButtonColor(kFXBtn, lamp);
    return frame->SendCustomPanelRefresh(static_cast<CustomBusEnum::Values>(0), 4);
}

int HalfMixerTBarPanel::UpdatePanelFTBLED() {
    return m_bFTBOn ? SetButtonColor(kFTBBtn, LED_ON, kHalfFTBOnMode) : SetButtonColor(kFTBBtn, LED_OFF);
}

// Type 1 selects wipe and any other value mix. The button not chosen goes dark in either case,
// while the chosen one lights only if AllowMixWipeEffectLEDOn agrees, so both can be dark at once.
int HalfMixerTBarPanel::TransTypeSetting(int /*index*/, int type) {
    m_iTransType = type;
    const Slot chosen = type == 1 ? kWipeBtn : kMixBtn;
    const Slot other = type == 1 ? kMixBtn : kWipeBtn;
    SetButtonColor(chosen, AllowMixWipeEffectLEDOn() ? LED_ON : LED_OFF);
    SetButtonColor(other, LED_OFF);
    UpdateDSKFXTrigLabels();
    return SYS_OK;
}

int HalfMixerTBarPanel::UpdateDSKFXTrigLabels() {
    if (!AnyFXTrigArmed()) {
        if (!HalfCellHolds(*m_pScreen, LABEL_LCD_TOP, LCD_COLUMN_1, "DSK"))
            m_pScreen->SetText(LABEL_LCD_TOP, LCD_COLUMN_1, "DSK", true);
        return SYS_OK;
    }
    const char* prefix = nullptr;
    // Without a prefix for the present state the cell keeps its old text.
    if (!FXLabelPrefix(DSKChanges(), &prefix))
        return SYS_OK;
    return m_pScreen->SetBlockedText(LABEL_LCD_TOP, LCD_COLUMN_1, std::string(prefix), std::string("FX"), true);
}

int HalfMixerTBarPanel::UpdateEffectButtons() {
    UpdatePanelBGButtonLED();
    UpdatePanelDSKButtonLED();
    return UpdateDSKFXTrigLabels();
}

int HalfMixerTBarPanel::SetTBarSliderLEDs(int value) {
    PanelMgr* panel = GetPanelMgr();
    // The fader is still tracked during a lock-out, so this test keeps its movements from lighting
    // the slider LEDs of a dark row.
    if (panel == nullptr || LockedOut())
        return SYS_OK;
    return panel->UpdateTBarSliderLEDs(HALF_MIXER_PANEL, 0, value, m_Fader.Direction(), false);
}

int HalfMixerTBarPanel::KeyNameSetting(const std::string& label) {
    // In external mode the name of the source gives way to "EXT", whatever label the caller found.
    const std::string shown = m_bExtDSK ? "EXT" : label;
    if (HalfCellHolds(*m_pScreen, LABEL_LCD_BOTTOM, LCD_COLUMN_1, shown))
        return SYS_OK;
    return m_pScreen->SetText(LABEL_LCD_BOTTOM, LCD_COLUMN_1, shown.c_str(), true);
}

int HalfMixerTBarPanel::UpdateKeyNameSettings() {
    CtrlMain* hub = GetCtrlMainMgr();
    BusTranslator* translator = GetBusTranslator();
    if (hub == nullptr || translator == nullptr)
        return SYS_MISSING_IF;
    std::string label;
    // The name shown is that of the alpha source. If the translator reports an error the cell
    // keeps its text.
    if (translator->GetLogicalButtonLabel(hub->GetHME_DSKAlphaBusInfo(m_iInstance), label) >= 0)
        return KeyNameSetting(label);
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

int HalfMixerTBarPanel::ButtonEvent(eHalfMixerObj object, eButtonState state, int index) {
    // Handled ahead of the connection test, because a release must reach HoldFXTrig even while the
    // frame is disconnected. Otherwise its holder would stay in the map, and the next press would
    // no longer count as the first and would not fire.
    if (object == kFXTrig) {
        GenericMutexLocker lock(m_InternalMutex);
        return HoldFXTrig({kFXTrigKey, index}, state);
    }
    if (!m_bFrameConnected)
        return SYS_OK;
    GenericMutexLocker lock(m_InternalMutex);
    switch (static_cast<int>(object)) {
    case 0:
    case 1:
        return ButtonEventARM(object, state);
    case 2:
    case 4:
        return ButtenEventEffect(object, state);
    case 5:
        return ButtonEventCut(state);
    case 6:
        return ButtonEventFTB(state);
    case 7:
        return ButtonEventATRN(state);
    case 8:
        // A push-only button just has its state set; no command goes to the frame from here.
        return GetButton(object, index)->SetBtnPushedState(state);
    default:
        return SYS_RANGE;
    }
}

int HalfMixerTBarPanel::ButtonEventFTB(eButtonState state) {
    // A repeat of the present state is dropped, so a second press without a release between cannot
    // start another fade.
    if (m_Buttons[kFTBBtn]->GetBtnPushedState() == state)
        return SYS_OK;
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    if (state != BUTTON_PRESSED) {
        SetPushed(kFTBBtn, state);
        return SYS_OK;
    }
    // A press refused during auto or cut is not recorded as pushed, so its release finds the state
    // unchanged and stops at the first test.
    if (Pushed(kAutoBtn) || Pushed(kCutBtn))
        return SYS_OK;
    const int result = frame->SetFTBATRN(HALF_MIXER_PANEL, m_iInstance);
    // The lamp lights at once, without waiting for the mode event that later sets it through
    // UpdatePanelFTBLED. After a failure the button stays unpushed, so the next press can try
    // again.
    if (result >= 0) {
        SetButtonColor(kFTBBtn, LED_ON, kHalfFTBOnMode);
        SetPushed(kFTBBtn, BUTTON_PRESSED);
    }
    return result;
}

int HalfMixerTBarPanel::ButtonEventDSKMixCut(int function, int state) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    if (state != BUTTON_PRESSED)
        return SYS_OK;
    // Function 18 mixes the key; any other value cuts it. HandleCustomEvent passes only 18 or 19.
    return function == 18 ? frame->SetKeyMix(HALF_MIXER_PANEL, m_iInstance, 0)
                          : frame->SetKeyCut(HALF_MIXER_PANEL, m_iInstance, 0);
}

// Outside tap mode a press only marks its side to stay armed, and the commands go out once neither
// arm button is down. With BG and DSK both held, releasing BG sends nothing because DSK is still
// pushed; releasing DSK then arms both. In tap mode a press acts at once and is not recorded as
// pushed.
int HalfMixerTBarPanel::ButtonEventARM(eHalfMixerObj object, eButtonState state) {
    const bool bg = object == kBGArm;
    const Slot slot = bg ? kBGBtn : kDSKBtn;
    Frame* frame = GetFrame();
    const int fxValue = Lamp(kFXBtn);

    if (state == BUTTON_PRESSED) {
        if (frame == nullptr) {
            SetPushed(slot, BUTTON_PRESSED);
            return SYS_OK;
        }
        if (m_bTapMode) {
            DebugPrintf("Allow Tap In/Out, check what we are tapping in/out");
            // m_iTapSource tells which button the tap goes with, and so what the arm button
            // toggles. A tap on BG is ignored when that button is the FX trigger.
            const bool fromFX = m_iTapSource == kFXTrig;
            const bool fromMixWipe = m_iTapSource == kMix || m_iTapSource == kWipe;
            if (bg) {
                if (fromFX)
                    return SYS_OK;
                frame->BGArmMode(HALF_MIXER_PANEL, m_iInstance, m_iBGArmMode == 1 ? MODE_OFF : MODE_ON);
            } else if (fromMixWipe) {
                // A toggle: a DSK that the next transition leaves alone is armed, and one that it
                // would change is disarmed.
                frame->DSKArmMode(m_iInstance, Key_PGM_PVW_Match() ? MODE_ON : MODE_OFF);
            } else if (fromFX) {
                // FX toggle in the same way. Armed FX are always cleared, but switching them on
                // needs either a lit FX lamp with FX allowed or the FX button held.
                if (AnyFXTrigArmed())
                    HandleFXTrig(0, fxValue, true, true);
                else if ((AllowFXTrig() && fxValue == LED_ON) || m_bFXHold)
                    HandleFXTrig(1, LED_ON, false, true);
            } else {
                return SYS_OK;
            }
            m_bTapDone = true;
            return SYS_OK;
        }
        DebugPrintf("Tap In/Out not allowed");
        (bg ? m_bBGArmStayOn : m_bDSKArmStayOn) = true;
        // The hold timer runs only for a DSK already in the next transition, so a long press on
        // one that is not remains a plain arm and opens no menu.
        if (!bg && m_iDSKInNextTrans == 1)
            m_Holds[kDSKTimer].Start(m_ShortcutMutex);
        SetPushed(slot, BUTTON_PRESSED);
        return SYS_OK;
    }

    // Skipped while the other arm button is still down; its own release will then send the
    // selection for both.
    if (!Pushed(bg ? kDSKBtn : kBGBtn) && frame != nullptr) {
        bool fx = false;
        bool dsk = false;
        if (m_bDSKArmStayOn) {
            fx = AllowFXTrig() && fxValue == LED_ON;
            dsk = AllowMixWipeEffectLEDOn();
        } else {
            DebugPrintf("ButtonEventARM, DSK Off");
        }
        bool send = true;
        // Two cases get here. If only the DSK was pressed and neither FX nor mix/wipe applies, the
        // DSK is armed anyway. If neither flag is set, as after a tap, the release sends nothing
        // and the selection stands.
        if (!fx && !dsk && !m_bBGArmStayOn) {
            if (m_bDSKArmStayOn)
                dsk = true;
            else
                send = false;
        }
        if (send) {
            StartTransitionBatch();
            // Switching on comes before switching off. Going from BG to DSK the batch reads DSK
            // on, BG off, and so does not pass through a state with neither armed.
            if (dsk)
                frame->DSKArmMode(0, MODE_ON);
            if (m_bBGArmStayOn)
                frame->BGArmMode(HALF_MIXER_PANEL, m_iInstance, MODE_ON);
            if (!dsk)
                frame->DSKArmMode(0, MODE_OFF);
            if (!m_bBGArmStayOn)
                frame->BGArmMode(HALF_MIXER_PANEL, m_iInstance, MODE_OFF);
            // FX follow the DSK's choice and are cleared when it is not chosen. Both calls pass
            // outOfTransition, since m_bDSKInNextTrans may still describe the state before this
            // batch.
            if (fx)
                HandleFXTrig(1, fxValue, false, true);
            else
                HandleFXTrig(0, fxValue, true, true);
            SendTransitionBatch();
        }
        // Left set, the flags would add this selection to that of the next press.
        m_bBGArmStayOn = false;
        m_bDSKArmStayOn = false;
    }
    if (!bg && frame != nullptr) {
        // Runs on each DSK release, even with BG still held, so the timer cannot tick after the
        // button is up. The release event pairs with the press event that OwnHoldTicked sends.
        m_Holds[kDSKTimer].Release(m_ShortcutMutex);
        frame->DSKButtonEvent(BUTTON_RELEASED);
    }
    SetPushed(slot, state);
    return SYS_OK;
}

int HalfMixerTBarPanel::ButtenEventEffect(eHalfMixerObj object, eButtonState state) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    return EffectButtonEvent(object == kMix, state, *frame);
}

// Puts a DSK with armed FX into the next transition when its modes are still equal. If they
// already differ the key is changing and needs no command; a mix or wipe hold suppresses the step.
void HalfMixerTBarPanel::ArmUnchangedFXKeys(Frame& frame) {
    if (AnyFXTrigArmed() && Key_PGM_PVW_Match() && !MixOrWipeHold())
        frame.DSKArmMode(m_iInstance, MODE_ON);
}

// Kept FX are armed again only if the DSK is in the next transition, whereas clearing them goes
// through regardless.
void HalfMixerTBarPanel::ApplyKeptFX(int fxValue) {
    if (m_bFXStayOn)
        HandleFXTrig(1, fxValue, true, false);
    else
        HandleFXTrig(0, fxValue, true, true);
}

// Sets the flag but never clears it: with onlyArmed true and no FX armed, it keeps its earlier
// value.
void HalfMixerTBarPanel::KeepFXOn(bool onlyArmed) {
    if (!onlyArmed || AnyFXTrigArmed())
        m_bFXStayOn = true;
}

void HalfMixerTBarPanel::ArmKeysInNextTransition(Frame& frame) {
    // Catches a DSK that is in the next transition through its FX alone, with equal modes.
    if (m_bDSKInNextTrans && Key_PGM_PVW_Match())
        frame.DSKArmMode(m_iInstance, MODE_ON);
}

void HalfMixerTBarPanel::DisarmKeys(Frame& frame) {
    frame.DSKArmMode(m_iInstance, MODE_OFF);
}

// Counts the presses of each holder so that several keys can share one trigger; callers hold
// m_InternalMutex. Only the first press and the last release reach the trigger. If the panel key
// and then a custom key go down, the second press is silent, the panel key's release only removes
// its entry, and the custom key's release lets the trigger go.
int HalfMixerTBarPanel::HoldFXTrig(std::pair<int, int> holder, eButtonState state) {
    if (state == BUTTON_PRESSED) {
        // A press the section does not take (the frame not connected) holds nothing.
        if (!m_bFrameConnected)
            return SYS_OK;
        // Must be read before the lookup below, which inserts the holder and would make the map
        // non-empty.
        const bool first = m_FXTrigHolders.empty();
        // The panel's key is one place; a custom key may be held from two (a panel and a remote panel).
        int& presses = m_FXTrigHolders[holder];
        // Two presses of a custom key count 2, so it takes two releases to end them. The panel key
        // is set to 1 rather than raised, so a repeated press still ends with one release.
        presses = holder.first == kFXTrigKey ? 1 : presses + 1;
        return first ? ButtenEventFXTrig(BUTTON_PRESSED) : SYS_OK;
    }
    // A release ends its own press alone: the trigger is let go with the last of them. One whose press was not
    // taken acts on nothing.
    const auto found = m_FXTrigHolders.find(holder);
    if (found == m_FXTrigHolders.end() || --found->second > 0)
        return SYS_OK;
    // The entry goes even while the frame is disconnected; only the release command is withheld
    // then.
    m_FXTrigHolders.erase(found);
    return m_FXTrigHolders.empty() && m_bFrameConnected ? ButtenEventFXTrig(BUTTON_RELEASED) : SYS_OK;
}

int HalfMixerTBarPanel::ButtenEventFXTrig(eButtonState state) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    return FXTrigButtonEvent(*m_Buttons[kFXBtn], state, state, *frame);
}

int HalfMixerTBarPanel::OwnTimerOf(ePanelHoldBtnType kind, unsigned char index) const {
    if (kind == HOLD_BTN_DSK)
        return kDSKTimer;
    ErrorPrintf("HalfMixerTBarPanel::ButtonHeldEvent %d %d", static_cast<int>(kind), static_cast<int>(index));
    return -1;
}

void HalfMixerTBarPanel::OwnHoldTicked(int /*timer*/) {
    // The release that follows re-applies the selection unchanged.
    m_bDSKArmStayOn = m_iDSKInNextTrans == 1;
    // The press that started the timer marked the DSK alone. Without the background's flag, the
    // release after the menu would switch an armed background off.
    m_bBGArmStayOn = m_iBGArmMode == 1;
    if (Frame* frame = GetFrame())
        frame->DSKButtonEvent(BUTTON_PRESSED);
    ShowTransitionMenu("Keyer Menu", QStringList{"DSK"});
}

// ---------------------------------------------------------------------------------------------------------------
// Model events

int HalfMixerTBarPanel::HandleCustomEvent(int bus, int button, int kind, int function, int state) {
    GenericMutexLocker lock(m_InternalMutex);
    // Custom buttons of kind 1 act on the press alone and their release is ignored below, so the
    // press and release of the panel button are played together here.
    auto complete = [this](int (HalfMixerTBarPanel::*press)(eButtonState)) {
        return PressAndRelease([this, press](eButtonState s) { return (this->*press)(s); });
    };
    // The FX trigger is held rather than completed at once, so it needs both edges. Bus and button
    // identify the holder.
    if (kind == 0 && function == 4)
        return HoldFXTrig({bus, button}, state == BUTTON_PRESSED ? BUTTON_PRESSED : BUTTON_RELEASED);
    if (state != BUTTON_PRESSED || kind != 1)
        return SYS_OK;
    AllTransVars* all = GetAllTransVars();
    // Functions 0 and 1 act only if the half M/E is checked for the common transition, and without
    // those variables it counts as checked. Functions 6 and 7 do the same work regardless of that
    // choice.
    const bool inAll = all == nullptr || all->GetHMEChecked();
    if ((function == 0 && inAll) || function == 6)
        return complete(&HalfMixerTBarPanel::ButtonEventATRN);
    if ((function == 1 && inAll) || function == 7)
        return complete(&HalfMixerTBarPanel::ButtonEventCut);
    if (function == 18 || function == 19) {
        const int result = ButtonEventDSKMixCut(function, BUTTON_PRESSED);
        if (result >= 0)
            ButtonEventDSKMixCut(function, BUTTON_RELEASED);
        return result;
    }
    return SYS_OK;
}

int HalfMixerTBarPanel::DVEStateChanged() {
    UpdatePanelDSKButtonLED();
    UpdateFXTrigLED();
    return UpdateDSKFXTrigLabels();
}

// Works in three stages: events the shared section takes, events with a text format of their own,
// then key events whose text begins with panel and instance.
int HalfMixerTBarPanel::ObserverUpdate(eFrameListenerEvent event, char* text) {
    bool handled = false;
    const int shared = HandleSectionEvent(event, text, &handled);
    if (handled)
        return shared;
    switch (static_cast<int>(event)) {
    case FTB::kEventTransTime:
        return m_pScreen->SetTextF(LABEL_LCD_BOTTOM, LCD_COLUMN_3, true, "%4d", text == nullptr ? 0 : std::atoi(text));
    case FTB::kEventMode:
        m_bFTBOn = text != nullptr && std::atoi(text) != 0;
        return UpdatePanelFTBLED();
    case CtrlCustomHandler::kEventButton: {
        const std::vector<int> v = TransitionEventNumbers(text);
        // A custom button event needs five numbers: bus, button, kind, function and state. A
        // shorter text is ignored.
        return v.size() < 5 ? SYS_OK : HandleCustomEvent(v[0], v[1], v[2], v[3], v[4]);
    }
    case CtrlBusHandler::kEventXPTInputName:
        return UpdateKeyNameSettings();
    case DSK::kEventExtCutFillMode: {
        m_bExtDSK = text != nullptr && std::atoi(text) == 1;
        CtrlMain* hub = GetCtrlMainMgr();
        BusTranslator* translator = GetBusTranslator();
        std::string label;
        // The result of the lookup is not tested, so "EXT" appears even when the alpha source has
        // no label.
        if (hub != nullptr && translator != nullptr)
            translator->GetLogicalButtonLabel(hub->GetHME_DSKAlphaBusInfo(m_iInstance), label);
        return hub == nullptr ? SYS_OK : KeyNameSetting(label);
    }
    default:
        break;
    }

    const std::vector<int> v = TransitionEventNumbers(text);
    // Drops key events of other sections. The length test comes first because v[0] to v[2] are
    // read from here on.
    if (v.size() < 3 || v[0] != HALF_MIXER_PANEL || v[1] != m_iInstance)
        return SYS_OK;
    switch (static_cast<int>(event)) {
    case Key::kEventSources:
        return GetCtrlMainMgr() == nullptr ? SYS_OK : UpdateKeyNameSettings();
    case Key::kEventBusModes:
        if (v[2] != 0)
            return SYS_OK;
        // Set from the key's change alone first, because UpdatePanelDSKButtonLED may return before
        // it updates the flags. When it does run through, it adds the armed FX.
        m_bDSKInNextTrans = DSKChanges();
        m_iDSKInNextTrans = m_bDSKInNextTrans ? 1 : 0;
        UpdatePanelDSKButtonLED();
        // The type is unchanged, but whether its lamp may light can depend on the new modes, so it
        // is applied again.
        TransTypeSetting(0, m_iTransType);
        UpdateFXTrigLED();
        return UpdateDSKFXTrigLabels();
    case Key::kEventIgnoreMETrans:
        if (v.size() < 4)
            return SYS_OK;
        m_bDSKIgnoreTrans = v[3] != 0;
        return UpdatePanelDSKLED(false);
    default:
        return SYS_OK;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

// The DSK keeps its arm: the background's answer stands.
int HalfMixerTBarPanel::InitKeyArms(Frame& /*frame*/, int background) {
    return background;
}

int HalfMixerTBarPanel::SendAllLamps(bool dark) {
    // The FTB lamp is not in this list; SendInitData and TurnOFFButtons each handle it separately.
    SendButtonLamps(dark, {kBGBtn, kDSKBtn, kMixBtn, kWipeBtn, kFXBtn, kCutBtn, kAutoBtn});
    return SYS_OK;
}

int HalfMixerTBarPanel::SendInitData(eHWUpdateType update) {
    FrameCommGlobalLock lock;
    // A refresh forgets any effect hold in progress.
    m_bFXHold = m_bMixHold = m_bWipeHold = false;
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_BACKLIGHT) {
        SendAllLamps(false);
        UpdatePanelFTBLED();
        // Sends nothing during a lock-out, so the system variable has to be cleared before an
        // unlocking refresh if the slider LEDs are to be updated.
        SetTBarSliderLEDs(0);
    }
    if (update == HW_UPDATE_ALL || static_cast<int>(update) == 5) {
        m_pScreen->UpdateHardware(0);
        m_pScreen->UpdateHardware(1);
    }
    UpdatePanelDSKLED(true);
    return SYS_OK;
}

int HalfMixerTBarPanel::TurnOFFButtons() {
    SendAllLamps(true);
    SetPanelButtonColorsSingle(m_iInstance, kFTB, sRGBColor{}, 0, 0);
    // Calls the panel directly, because SetTBarSliderLEDs returns early during a lock-out, which
    // is one of the times the row must go dark.
    if (PanelMgr* panel = GetPanelMgr())
        panel->UpdateTBarSliderLEDs(HALF_MIXER_PANEL, 0, 0, m_Fader.Direction(), false);
    return SYS_OK;
}

// Joins the subjects whose events ObserverUpdate receives. Without a frame it joins nothing and
// still reports success, so it has to be called again once there is one.
int HalfMixerTBarPanel::RegisterObservers() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_OK;
    FrameCommGlobalLock lock;
    HME* hme = frame->GetMECard().GetHME();
    m_Registrations.Join(hme);
    m_Registrations.Join(hme->GetFTB());
    m_Registrations.Join(hme->GetME());
    m_Registrations.Join(hme->GetDSK());
    // The key and its two sources are reached through the DSK, so they are joined only if both the
    // DSK and its key exist.
    if (Key* key = hme->GetDSK() != nullptr ? hme->GetDSK()->GetKey() : nullptr) {
        m_Registrations.Join(key);
        m_Registrations.Join(key->GetAlphaSrc());
        m_Registrations.Join(key->GetFillSrc());
    }
    m_Registrations.Join(hme->GetBG());
    RegisterDVEEffectObservers(*frame, m_Registrations, DVEKeyFramePart::Source);
    RegisterHandlerObservers(*frame);
    return SYS_OK;
}

FrameSubjectInterface* HalfMixerTBarPanel::OwnHandler(CtrlHandler& handler) {
    return &handler.GetHMEHandler();
}

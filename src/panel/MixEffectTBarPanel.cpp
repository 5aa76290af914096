/*
 * Drives one M/E transition section of the mixer panel: its arm, mix, wipe, FX, cut and auto keys,
 * its fader and its text cells, on top of what TransitionSection shares between sections. Presses
 * enter through ButtonEvent and become frame commands, while the model's replies enter through
 * ObserverUpdate and refresh lamps, LEDs and labels. Whether a key takes part in the next
 * transition is worked out in UpdatePanelKeyButtonLED and then read by the arm and FX handlers.
 * Arm keys pressed outside tap mode only collect flags; the release of the last held one sends the
 * whole selection as one batch. The hold timers call back into this class, so they have to stop
 * before it is destroyed.
 */
#include "panel/MixEffectTBarPanel.h"

#include "foundation/AllTransVars.h"
#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/GuiControl.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/FME.h"
#include "live/Key.h"
#include "live/ME.h"
#include "live/MECard.h"
#include "live/Src.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "model/Key.h"
#include "panel/CtrlMain.h"
#include "panel/LampColors.h"
#include "panel/MixerEffectObjects.h"
#include "panel/PanelMgr.h"
#include "panel/TransitionCommon.h"

#include <QStringList>

#include <cstdio>
#include <string>

namespace {

// The button of each slot, in the section's order.
constexpr TransitionButtonPlace kTBarButtonPlaces[] = {
    {me_obj::kBGArm, 0},  {me_obj::kKeyArm, 0}, {me_obj::kKeyArm, 1}, {me_obj::kMix, 0},
    {me_obj::kWipe, 0},   {me_obj::kFXTrig, 0}, {me_obj::kCut, 0},    {me_obj::kAuto, 0},
    {me_obj::kKeyMix, 0}, {me_obj::kKeyMix, 1}, {me_obj::kKeyCut, 0}, {me_obj::kKeyCut, 1},
};

// The model events the section follows beside those of every transition section.
enum TBarEvent : int {
    // The numbers come from the model and handler classes, so a renumbering there carries over.
    // The four key events share one switch in ObserverUpdate and must therefore stay distinct; the
    // source, custom button and label events are tested before it because their text is not laid
    // out as panel, instance, key.
    kTBarEvSource = Src::kEventSource,
    kTBarEvKeySources = Key::kEventSources,
    kTBarEvKeyModes = Key::kEventBusModes,
    kTBarEvKeyAutoTrans = Key::kEventAutoTransInProgress,
    kTBarEvKeyIgnoreTrans = Key::kEventIgnoreMETrans,
    kTBarEvCustomButton = CtrlCustomHandler::kEventButton,
    kTBarEvButtonLabel = CtrlBusHandler::kEventXPTInputName,
};

} // namespace

// Instance 0 is M/E 1 and anything else is treated as M/E 2, in the bank as in the title. Each row
// of the timer table ties a timer slot to a hold kind and index; the two key rows must agree with
// OwnTimerOf, which makes the same mapping in the other direction.
MixEffectTBarPanel::MixEffectTBarPanel(int instance, PanelTimer::Sleep sleep)
    : TransitionSection({MIXER_PANEL, kTBarButtonPlaces, kSlots, kBG, kMixBtn, kWipeBtn, kFXBtn, kCutBtn, kAutoBtn, false,
                         LCD_COLUMN_3, kMixTimer, kWipeTimer, kFXTimer, instance == 0 ? "M/E 1" : "M/E 2"},
                        instance, instance == 0 ? BANK_ME1 : BANK_ME2,
                        {{kWipeTimer, HOLD_BTN_WIPE, 0},
                         {kMixTimer, HOLD_BTN_MIX, 0},
                         {kKey1Timer, HOLD_BTN_KEY_ARM, 0},
                         {kKey2Timer, HOLD_BTN_KEY_ARM, 1},
                         {kFXTimer, HOLD_BTN_FX, 0}},
                        std::move(sleep), "MixEffectTBarPanel Shortcut mutex", "MixEffectTBarPanel Hold tick mutex") {}

// The timers stop here and not later, because once this body ends the members of this class are
// destroyed and a tick could no longer reach its OwnHoldTicked.
MixEffectTBarPanel::~MixEffectTBarPanel() {
    StopHoldTimers();
}

// A slot number indexes both the place table and m_Buttons, so the table's order has to match the
// Slot values: kKeyArm with index 1 is found at slot 2. A pair that is not in the table, such as
// kKeyArm with index 2, gives null, and the handlers rely on that to refuse bad indexes.
BasicButton* MixEffectTBarPanel::GetButton(eMixerObj object, int index) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (kTBarButtonPlaces[slot].object == object && kTBarButtonPlaces[slot].index == index)
            return m_Buttons[slot].get();
    return nullptr;
}

int MixEffectTBarPanel::SetBtnPushState(eMixerObj object, eButtonState state, int index) {
    BasicButton* button = GetButton(object, index);
    return button == nullptr ? SYS_RANGE : button->SetBtnPushedState(state);
}

bool MixEffectTBarPanel::LockedOut() const {
    SystemVars* vars = GetSystemVars();
    // Without system variables the section counts as not locked out.
    if (vars == nullptr)
        return false;
    return m_iInstance == 0 ? vars->GetME1LockedOut() : vars->GetME2LockedOut();
}

// ---------------------------------------------------------------------------------------------------------------
// Fader

int MixEffectTBarPanel::TBarEvent(int value, bool first, bool endsOnly) {
    // With endsOnly set, positions between the ends are dropped and an end only resets the fader's
    // direction; no reading is passed on. The first reading is exempt and goes through Read in
    // either mode.
    if (!first && endsOnly) {
        if (value == 0 || value == kTBarEnd)
            m_Fader.InitTBARDirection(value);
        return SYS_OK;
    }
    return m_Fader.Read(MIXER_PANEL, m_iInstance, value, first, "FME 1st TBAR = %d");
}

// ---------------------------------------------------------------------------------------------------------------
// Derived states

bool MixEffectTBarPanel::Key_PGM_PVW_Match(signed char key) {
    // Missing settings count as a match, the same answer as equal preset and program modes.
    KeySettings* settings = GetKeySettingPointer(m_eBank, key, GetFrameSettings());
    return settings == nullptr || settings->GetPSTMode() == settings->GetPGMMode();
}

// The mix or wipe lamp may light only when the next transition would change something: the
// background is armed or at least one of the two keys changes.
bool MixEffectTBarPanel::AllowMixWipeEffectLEDOn() {
    return m_iBGArmMode != 0 || KeyChanges(0) || KeyChanges(1);
}

// A key outside the next transition is refused unless outOfTransition is set. Callers set it when
// they arm a key that is only now being added, or when a disarm has to go through whatever the
// key's state.
bool MixEffectTBarPanel::HandleFXTrigIndex(int key, int mode, int value, bool force, bool outOfTransition) {
    if (GetFrameComm() == nullptr || (!m_bKeyInNextTrans[key] && !outOfTransition))
        return false;
    return TransitionArmKeyFX(m_eBank, key, mode, value, force);
}

// Both keys are handled before the results are combined; writing the two calls directly into the
// || would skip key 1 whenever key 0 succeeded.
bool MixEffectTBarPanel::HandleFXTrig(int mode, int value, bool force, bool outOfTransition) {
    const bool first = HandleFXTrigIndex(0, mode, value, force, outOfTransition);
    const bool second = HandleFXTrigIndex(1, mode, value, force, outOfTransition);
    return first || second;
}

// ---------------------------------------------------------------------------------------------------------------
// Lamps, LEDs and text

int MixEffectTBarPanel::UpdatePanelKeyButtonLED(int key) {
    bool showChanges = true;
    bool showArms = true;
    // When the arm lamps are not to be shown, the method leaves early, so the next-transition
    // flags and the key's LED keep their last values too.
    if (!ArmLampShows(&showChanges, &showArms))
        return SYS_OK;
    const bool changes = KeyChanges(key);
    const bool dveArmed = GetKeyCutArmState(key) || GetKeyFillArmState(key);
    // Membership in the next transition ignores the two show flags, which filter only the lamp. A
    // key with a DVE cut or fill arm but no change is in the transition even while showArms is
    // false and its lamp stays dark.
    m_bKeyInNextTrans[key] = changes || dveArmed;
    m_iKeyInNextTrans[key] = m_bKeyInNextTrans[key] ? 1 : 0;
    const eLEDValue lamp = (showChanges && changes) || (showArms && dveArmed) ? LED_ON : LED_OFF;
    const Slot slot = key == 0 ? kKey1Arm : kKey2Arm;
    if (Lamp(slot) != lamp)
        SetButtonColor(slot, lamp);
    return UpdatePanelKeyLED(key, false);
}

// The section's own LED is sent only when it differs from the last value sent, or when force is
// set. The frame's preview/program LED value is passed on at every call, from the same cached
// state.
int MixEffectTBarPanel::UpdatePanelKeyLED(int key, bool force) {
    PanelMgr* panel = GetPanelMgr();
    Frame* frame = GetFrame();
    if (panel == nullptr || frame == nullptr)
        return SYS_MISSING_IF;
    const bool on = KeyLEDOn(m_eBank, key, m_bIgnoreMETrans[key], KeyChanges(key));
    if (on != m_bKeyLEDSent[key] || force) {
        m_bKeyLEDSent[key] = on;
        panel->SetLEDState(m_iInstance, key == 0 ? me_obj::kKey1LED : me_obj::kKey2LED, 0, on);
    }
    return frame->KeyPVWPGMLEDValue(MIXER_PANEL, m_iInstance, key, m_bKeyLEDSent[key]);
}

// A nonzero type means wipe, zero means mix. The chosen lamp lights only if
// AllowMixWipeEffectLEDOn agrees, so calling this again with the unchanged type is how the lamp is
// re-evaluated after the arms change.
int MixEffectTBarPanel::TransTypeSetting(int /*index*/, int type) {
    m_iTransType = type;
    const Slot chosen = type != 0 ? kWipeBtn : kMixBtn;
    const Slot other = type != 0 ? kMixBtn : kWipeBtn;
    SetButtonColor(chosen, AllowMixWipeEffectLEDOn() ? LED_ON : LED_OFF);
    SetButtonColor(other, LED_OFF);
    return UpdateKeyFXTrigLabels();
}

int MixEffectTBarPanel::UpdateFXTrigLED() {
    const eLEDValue lamp = AnyFXTrigArmed() ? LED_ON : LED_OFF;
    return Lamp(kFXBtn) == lamp ? SYS_OK : SetButtonColor(kFXBtn, lamp);
}

// Key 0 uses cell 1 and key 1 cell 2. A key without an armed FX shows its plain name; when
// FXLabelPrefix returns false, the cell keeps the text it had.
int MixEffectTBarPanel::UpdateKeyFXTrigLabels() {
    for (int key = 0; key < kKeys; ++key) {
        const auto cell = static_cast<eLCDColumn>(key + 1);
        if (!IsSpecificFXTrigArmed(key)) {
            m_pScreen->SetText(LABEL_LCD_TOP, cell, key == 0 ? "KEY1" : "KEY2", true);
            continue;
        }
        const char* prefix = nullptr;
        if (!FXLabelPrefix(KeyChanges(key), &prefix))
            continue;
        m_pScreen->SetBlockedText(LABEL_LCD_TOP, cell, std::string(prefix), std::string("FX"), true);
    }
    return SYS_OK;
}

int MixEffectTBarPanel::UpdateEffectButtons() {
    UpdatePanelBGButtonLED();
    UpdatePanelKeyButtonLED(0);
    UpdatePanelKeyButtonLED(1);
    return UpdateKeyFXTrigLabels();
}

int MixEffectTBarPanel::UpdateKeyNameSetting(int key) {
    CtrlMain* hub = GetCtrlMainMgr();
    BusTranslator* translator = GetBusTranslator();
    if (hub == nullptr || translator == nullptr)
        return SYS_MISSING_IF;
    std::string label;
    // A negative result means no label was obtained, and the cell then keeps its previous name
    // instead of being blanked.
    if (translator->GetLogicalButtonLabel(hub->GetME_KeyAlphaBusInfo(m_iInstance, key), label) >= 0)
        m_pScreen->SetText(LABEL_LCD_BOTTOM, static_cast<eLCDColumn>(key + 1), label.c_str(), true);
    return SYS_OK;
}

// Key 1 is refreshed even if key 0 failed; the first failure is the one reported.
int MixEffectTBarPanel::UpdateKeyNameSettings() {
    const int first = UpdateKeyNameSetting(0);
    const int second = UpdateKeyNameSetting(1);
    return first < 0 ? first : second;
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

int MixEffectTBarPanel::ButtonEvent(eMixerObj object, eButtonState state, int index) {
    // Until the frame is connected, presses and releases alike are swallowed and reported as
    // success, even for an object the section does not have.
    if (!m_bFrameConnected)
        return SYS_OK;
    switch (object) {
    case me_obj::kBGArm:
    case me_obj::kKeyArm:
        return ButtonEventARM(object, index, state);
    case me_obj::kMix:
    case me_obj::kWipe:
        return ButtenEventEffect(object, index, state);
    case me_obj::kAuto:
        return ButtonEventATRN(state);
    case me_obj::kFXTrig:
        return ButtenEventFXTrig(object, index, state);
    case me_obj::kCut:
        return ButtonEventCut(state);
    case me_obj::kKeyMix:
    case me_obj::kKeyCut:
        return ButtonEventKeyMixCut(object, index, state);
    default:
        return SYS_RANGE;
    }
}

int MixEffectTBarPanel::ButtonEventKeyMixCut(eMixerObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    Frame* frame = GetFrame();
    if (button == nullptr || frame == nullptr)
        return SYS_MISSING_IF;
    const Slot cutSlot = index == 0 ? kKeyCut1 : kKeyCut2;
    // Every state other than pressed is handled as a release. The cut lamp is momentary and goes
    // dark here, whereas the key mix lamp is left alone because it follows the auto-transition
    // event in ObserverUpdate.
    if (state != BUTTON_PRESSED) {
        if (object == me_obj::kKeyCut)
            SetButtonColor(cutSlot, LED_OFF);
        button->SetBtnPushedState(BUTTON_RELEASED);
        return SYS_OK;
    }
    const int result = object == me_obj::kKeyMix ? frame->SetKeyMix(MIXER_PANEL, m_iInstance, index)
                                                 : frame->SetKeyCut(MIXER_PANEL, m_iInstance, index);
    // The lamp and the pushed state change only after the frame has accepted the command; a
    // refused press leaves both as they were and returns the frame's error.
    if (result >= 0) {
        if (object == me_obj::kKeyCut)
            SetButtonColor(cutSlot, LED_ON);
        button->SetBtnPushedState(BUTTON_PRESSED);
    }
    return result;
}

void MixEffectTBarPanel::StartHold(TimerSlot slot) {
    m_Holds[slot].Start(m_ShortcutMutex);
}

void MixEffectTBarPanel::ReleaseHold(TimerSlot slot) {
    m_Holds[slot].Release(m_ShortcutMutex);
}

// An arm press works in one of two ways. In tap mode it toggles its item at once. Otherwise it
// only marks its item to stay on, and the release of the last held arm key makes the marked items
// the new selection and turns off the rest.
int MixEffectTBarPanel::ButtonEventARM(eMixerObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    if (button == nullptr)
        return SYS_NOT_FOUND;
    const bool bg = object == me_obj::kBGArm;
    const int key = index;
    Frame* frame = GetFrame();
    // The FX lamp's colour serves twice: compared with LED_ON it tells whether FX is selected, and
    // it is also the value handed on when a key's FX is armed or disarmed.
    const int fxValue = Lamp(kFXBtn);

    if (state == BUTTON_PRESSED) {
        if (frame == nullptr) {
            button->SetBtnPushedState(BUTTON_PRESSED);
            return SYS_OK;
        }
        if (m_bTapMode) {
            DebugPrintf("Allow Tap In/Out, check what we are tapping in/out");
            const bool fromFX = m_iTapSource == me_obj::kFXTrig;
            const bool fromMixWipe = m_iTapSource == me_obj::kMix || m_iTapSource == me_obj::kWipe;
            if (bg) {
                // The background has no FX, so this tap does nothing and leaves m_bTapDone unset.
                if (fromFX)
                    return SYS_OK;
                frame->BGArmMode(MIXER_PANEL, m_iInstance, m_iBGArmMode == 1 ? MODE_OFF : MODE_ON);
            } else if (fromMixWipe) {
                frame->KeyArmMode(m_iInstance, key, KeyChanges(key) ? MODE_OFF : MODE_ON);
            } else if (fromFX) {
                // An armed FX is disarmed first of all. Otherwise the key is armed if it allows FX
                // and the FX lamp is lit; failing that, an FX button being held arms it with
                // LED_ON, since the lamp's own value may be off. The last argument is true because
                // the key need not be in the next transition yet.
                if (IsSpecificFXTrigArmed(key))
                    HandleFXTrigIndex(key, 0, fxValue, false, true);
                else if (AllowFXTrigIndex(key) && fxValue == LED_ON)
                    HandleFXTrigIndex(key, 1, fxValue, false, true);
                else if (m_bFXHold)
                    HandleFXTrigIndex(key, 1, LED_ON, false, true);
            } else {
                return SYS_OK;
            }
            m_bTapDone = true;
            return SYS_OK;
        }
        DebugPrintf("Tap In/Out not allowed");
        if (bg)
            m_bBGArmStayOn = true;
        else
            m_bKeyArmStayOn[key] = true;
        // Only a key already in the next transition starts a hold timer; the background has none.
        if (!bg && m_bKeyInNextTrans[key])
            StartHold(key == 0 ? kKey1Timer : kKey2Timer);
        button->SetBtnPushedState(BUTTON_PRESSED);
        return SYS_OK;
    }

    // While another arm key is still down, a release sends nothing, which is what lets several be
    // chosen together. With the background armed, hold BG, press key 0 and release BG: nothing
    // goes out. Releasing key 0 then finds both marks set, keeps both and turns key 1 off.
    const bool otherArmHeld =
        bg ? (Pushed(kKey1Arm) || Pushed(kKey2Arm)) : (Pushed(kBG) || Pushed(key == 0 ? kKey2Arm : kKey1Arm));
    if (!otherArmHeld) {
        const bool bgOn = m_bBGArmStayOn;
        std::array<bool, kKeys> fx{};
        std::array<bool, kKeys> mw{};
        for (int k = 0; k < kKeys; ++k) {
            if (m_bKeyArmStayOn[k]) {
                // A marked key can be taken for FX, for mix/wipe or for both. An unmarked key
                // keeps false in both arrays and is turned off below.
                fx[k] = AllowFXTrigIndex(k) && fxValue == LED_ON;
                mw[k] = AllowMixWipeEffectLEDOn();
                DebugPrintf(k == 0 ? "ButtonEventARM, KeyIndex 0 = %d, %d" : "ButtonEventARM, KeyIndex 1 = %d, %d",
                            fx[k], mw[k]);
            } else {
                DebugPrintf(k == 0 ? "ButtonEventARM, KeyIndex 0 Off" : "ButtonEventARM, KeyIndex 1 Off");
            }
        }
        bool apply = true;
        // Presses taken in tap mode set no marks, so their release ends with apply false and does
        // not undo the toggle just made.
        if (!bgOn && !fx[0] && !fx[1] && !mw[0] && !mw[1]) {
            // A key pressed alone while nothing changes is still taken into the next transition.
            if (m_bKeyArmStayOn[0])
                mw[0] = true;
            else if (m_bKeyArmStayOn[1])
                mw[1] = true;
            else
                apply = false;
        }
        if (apply && frame != nullptr) {
            // Items to switch on go out before items to switch off. Moving from background to key
            // 0 sends key 0 on, key 1 off and background off, so the sequence does not pass
            // through a point with nothing armed.
            StartTransitionBatch();
            if (mw[0])
                frame->KeyArmMode(m_iInstance, 0, MODE_ON);
            if (mw[1])
                frame->KeyArmMode(m_iInstance, 1, MODE_ON);
            if (bgOn)
                frame->BGArmMode(MIXER_PANEL, m_iInstance, MODE_ON);
            if (!mw[0])
                frame->KeyArmMode(m_iInstance, 0, MODE_OFF);
            if (!mw[1])
                frame->KeyArmMode(m_iInstance, 1, MODE_OFF);
            if (!bgOn)
                frame->BGArmMode(MIXER_PANEL, m_iInstance, MODE_OFF);
            for (int k = 0; k < kKeys; ++k)
                if (fx[k])
                    HandleFXTrigIndex(k, 1, fxValue, false, true);
            // FX is disarmed with force set, unlike the arming above, and for both keys if neither
            // keeps it.
            for (int k = 0; k < kKeys; ++k)
                if (!fx[k])
                    HandleFXTrigIndex(k, 0, fxValue, true, true);
            SendTransitionBatch();
        }
        // The marks are cleared even when nothing was sent, so that the next selection starts
        // empty.
        m_bBGArmStayOn = false;
        m_bKeyArmStayOn = {};
    }
    if (!bg && frame != nullptr)
        ReleaseHold(key == 0 ? kKey1Timer : kKey2Timer);
    button->SetBtnPushedState(BUTTON_RELEASED);
    return SYS_OK;
}

int MixEffectTBarPanel::ButtenEventEffect(eMixerObj object, int index, eButtonState state) {
    if (object != me_obj::kMix && object != me_obj::kWipe)
        return SYS_RANGE;
    BasicButton* button = GetButton(object, index);
    Frame* frame = GetFrame();
    if (button == nullptr || frame == nullptr)
        return SYS_MISSING_IF;
    return EffectButtonEvent(object == me_obj::kMix, state, *frame);
}

// Brings a key whose FX is armed but which does not change into the transition; while mix or wipe
// is held, nothing is armed here.
void MixEffectTBarPanel::ArmUnchangedFXKeys(Frame& frame) {
    for (int k = 0; k < kKeys; ++k)
        if (IsSpecificFXTrigArmed(k) && !KeyChanges(k) && !MixOrWipeHold())
            frame.KeyArmMode(m_iInstance, k, MODE_ON);
}

// A kept key is armed only if it is in the next transition, as outOfTransition is false; the
// disarm passes true so that it also reaches a key that has already left the transition. The kept
// flags are read here but not cleared.
void MixEffectTBarPanel::ApplyKeptFX(int fxValue) {
    for (int k = 0; k < kKeys; ++k) {
        if (m_bKeyFXStayOn[k])
            HandleFXTrigIndex(k, 1, fxValue, true, false);
        else
            HandleFXTrigIndex(k, 0, fxValue, true, true);
    }
}

// Only sets flags: a key skipped because onlyArmed is true keeps whatever flag it had.
void MixEffectTBarPanel::KeepFXOn(bool onlyArmed) {
    for (int k = 0; k < kKeys; ++k)
        if (!onlyArmed || IsSpecificFXTrigArmed(k))
            m_bKeyFXStayOn[k] = true;
}

// Picks the keys that are in the next transition through a DVE arm alone, as recorded by the last
// UpdatePanelKeyButtonLED.
void MixEffectTBarPanel::ArmKeysInNextTransition(Frame& frame) {
    for (int k = 0; k < kKeys; ++k)
        if (m_bKeyInNextTrans[k] && !KeyChanges(k))
            frame.KeyArmMode(m_iInstance, k, MODE_ON);
}

void MixEffectTBarPanel::DisarmKeys(Frame& frame) {
    frame.KeyArmMode(m_iInstance, 0, MODE_OFF);
    frame.KeyArmMode(m_iInstance, 1, MODE_OFF);
}

int MixEffectTBarPanel::ButtenEventFXTrig(eMixerObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    Frame* frame = GetFrame();
    if (button == nullptr || frame == nullptr)
        return SYS_MISSING_IF;
    return FXTrigButtonEvent(*button, state, BUTTON_RELEASED, *frame);
}

// Returns -1 for holds that are not a key arm and for key indexes above 1.
int MixEffectTBarPanel::OwnTimerOf(ePanelHoldBtnType kind, unsigned char index) const {
    if (kind != HOLD_BTN_KEY_ARM || index > 1)
        return -1;
    return index == 0 ? kKey1Timer : kKey2Timer;
}

// Pressing the key marked that key alone, so without the marks set here its release would drop
// everything else from the selection. If the background and key 0 were on, both are marked again
// and the release sends the same pair back.
void MixEffectTBarPanel::OwnHoldTicked(int timer) {
    const int key = timer == kKey1Timer ? 0 : 1;
    // The release that follows re-applies the selection unchanged.
    m_bKeyArmStayOn = m_bKeyInNextTrans;
    m_bBGArmStayOn = m_iBGArmMode == 1;
    // Instance and key count from 0 but are shown from 1: instance 0 with key 1 reads "M/E 1, Key
    // 2".
    ShowTransitionMenu("Keyer Menu", QStringList{QString::asprintf("M/E %d, Key %d", m_iInstance + 1, key + 1)});
}

// ---------------------------------------------------------------------------------------------------------------
// Model events

int MixEffectTBarPanel::HandleCustomEvent(int value, int state) {
    // Codes 0 and 1 run auto and cut on every M/E that is checked, 2 and 3 on M/E 1 only, 4 and 5
    // on M/E 2 only. Codes 10 to 17 are the key mix and key cut buttons, four for each M/E.
    const bool pressed = state == BUTTON_PRESSED;
    // Auto and cut act on the press event alone, so the press and its release are played together
    // and the later release event is ignored.
    auto complete = [this](int (MixEffectTBarPanel::*press)(eButtonState)) {
        return PressAndRelease([this, press](eButtonState s) { return (this->*press)(s); });
    };
    const bool me1 = m_iInstance == 0;
    switch (value) {
    case 0:
    case 1: {
        AllTransVars* all = GetAllTransVars();
        if (!pressed || all == nullptr || !all->GetFMEChecked(m_iInstance))
            return SYS_OK;
        return complete(value == 0 ? &MixEffectTBarPanel::ButtonEventATRN : &MixEffectTBarPanel::ButtonEventCut);
    }
    case 2:
    case 3:
    case 4:
    case 5:
        if (!pressed || me1 != (value < 4))
            return SYS_OK;
        return complete(value % 2 == 0 ? &MixEffectTBarPanel::ButtonEventATRN : &MixEffectTBarPanel::ButtonEventCut);
    default:
        break;
    }
    if (value >= 10 && value <= 17) {
        if (me1 != (value < 14))
            return SYS_OK;
        // Within each group of four, even offsets are mix and odd ones cut, and half the offset is
        // the key. Code 15 belongs to M/E 2 and has offset 1, so it is the cut of key 0; code 16
        // has offset 2, the mix of key 1.
        const int offset = (value - 10) % 4;
        const eMixerObj object = offset % 2 == 0 ? me_obj::kKeyMix : me_obj::kKeyCut;
        const int key = offset / 2;
        if (pressed)
            return ButtonEvent(object, BUTTON_PRESSED, key);
        // A cut needs its release passed on, because that is what darkens the lamp its press lit.
        if (state == BUTTON_RELEASED && object == me_obj::kKeyCut)
            return ButtonEvent(object, BUTTON_RELEASED, key);
    }
    return SYS_OK;
}

int MixEffectTBarPanel::DVEStateChanged() {
    UpdatePanelKeyButtonLED(0);
    UpdatePanelKeyButtonLED(1);
    UpdateFXTrigLED();
    return UpdateKeyFXTrigLabels();
}

int MixEffectTBarPanel::KeyLEDsChanged() {
    UpdatePanelKeyLED(0, false);
    return UpdatePanelKeyLED(1, false);
}

int MixEffectTBarPanel::ObserverUpdate(eFrameListenerEvent event, char* text) {
    bool handled = false;
    // The shared section sees each event first, and the handled flag, not the returned status,
    // decides whether it stops there.
    const int shared = HandleSectionEvent(event, text, &handled);
    if (handled)
        return shared;
    if (event == kTBarEvCustomButton) {
        const std::vector<int> v = TransitionEventNumbers(text);
        // The third number must be 1; the fourth is the button code and the fifth its state.
        // Shorter texts are ignored.
        if (v.size() < 5 || v[2] != 1)
            return SYS_OK;
        return HandleCustomEvent(v[3], v[4]);
    }
    if (event == kTBarEvSource) {
        const std::vector<int> v = TransitionEventNumbers(text);
        if (!v.empty() && v[0] == DVE_PANEL)
            UpdateKeyNameSettings();
        return SYS_OK;
    }
    if (event == kTBarEvButtonLabel)
        return UpdateKeyNameSettings();

    // The remaining events start with panel type, instance and key; those for another section are
    // dropped here, before the key is looked at.
    const std::vector<int> v = TransitionEventNumbers(text);
    if (v.size() < 3 || v[0] != MIXER_PANEL || v[1] != m_iInstance)
        return SYS_OK;
    switch (event) {
    case kTBarEvKeySources:
        if (v[2] == 0 || v[2] == 1)
            return UpdateKeyNameSetting(v[2]);
        return SYS_OK;
    case kTBarEvKeyModes:
        if (v[2] == 0 || v[2] == 1)
            UpdatePanelKeyButtonLED(v[2]);
        // The type has not changed, but the key's mode may have changed whether the transition
        // does anything, and this call re-evaluates the mix or wipe lamp.
        TransTypeSetting(0, m_iTransType);
        UpdateFXTrigLED();
        return UpdateKeyFXTrigLabels();
    case kTBarEvKeyAutoTrans:
        if (v.size() < 4 || (v[2] != 0 && v[2] != 1))
            return SYS_RANGE;
        return SetButtonColor(v[2] == 0 ? kKeyMix1 : kKeyMix2, v[3] != 0 ? LED_ON : LED_OFF);
    case kTBarEvKeyIgnoreTrans:
        // Only keys 0 and 1 exist; another index changes nothing.
        if (v.size() < 4 || (v[2] != 0 && v[2] != 1))
            return SYS_OK;
        // The flag is stored first because UpdatePanelKeyLED works out the LED from it.
        m_bIgnoreMETrans[v[2]] = v[3] != 0;
        return UpdatePanelKeyLED(v[2], false);
    default:
        return SYS_OK;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

// Both keys start disarmed.
int MixEffectTBarPanel::InitKeyArms(Frame& frame, int /*background*/) {
    return frame.KeyAllArmMode(MIXER_PANEL, m_iInstance, MODE_OFF, MODE_OFF);
}

int MixEffectTBarPanel::SendAllLamps(bool dark) {
    SendButtonLamps(dark, {kBG, kKey1Arm, kKey2Arm, kMixBtn, kWipeBtn, kFXBtn, kCutBtn, kAutoBtn, kKeyMix1, kKeyMix2,
                           kKeyCut1, kKeyCut2});
    // The slider LEDs follow the fader's direction and are sent in the same way whether or not the
    // buttons are dark.
    if (PanelMgr* panel = GetPanelMgr())
        panel->UpdateTBarSliderLEDs(MIXER_PANEL, m_iInstance, 0, m_Fader.Direction(), false);
    return SYS_OK;
}

int MixEffectTBarPanel::SendInitData(eHWUpdateType update) {
    FrameCommGlobalLock lock;
    // A hold begun before the hardware was refreshed does not carry over; otherwise a later arm
    // press could still act as though FX were held.
    m_bFXHold = m_bMixHold = m_bWipeHold = false;
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_BACKLIGHT)
        SendAllLamps(false);
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_LABEL_LCD) {
        m_pScreen->UpdateHardware(0);
        m_pScreen->UpdateHardware(1);
    }
    // The key LEDs are forced because they would otherwise be skipped as unchanged, although the
    // hardware being initialised may not show the cached state.
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_BACKLIGHT) {
        UpdatePanelKeyLED(0, true);
        UpdatePanelKeyLED(1, true);
    }
    return SYS_OK;
}

int MixEffectTBarPanel::TurnOFFButtons() {
    return SendAllLamps(true);
}

int MixEffectTBarPanel::RegisterObservers() {
    Frame* frame = GetFrame();
    // Without a frame there is nothing to follow, which counts as success; no registration is
    // made.
    if (frame == nullptr)
        return SYS_OK;
    FrameCommGlobalLock lock;
    // If the frame has no such M/E, its background, keys and key sources are skipped, but the DVE
    // and handler registrations below still take place.
    if (FME* me = frame->GetMECard().GetFME(static_cast<unsigned char>(m_iInstance))) {
        m_Registrations.Join(me->GetBG());
        m_Registrations.Join(me->GetME());
        m_Registrations.Join(me);
        for (int k = 0; k < kKeys; ++k) {
            Key* key = me->GetKey(k);
            m_Registrations.Join(key);
            if (key != nullptr) {
                m_Registrations.Join(key->GetAlphaSrc());
                m_Registrations.Join(key->GetFillSrc());
            }
        }
    }
    RegisterDVEEffectObservers(*frame, m_Registrations, DVEKeyFramePart::KeyFrame);
    RegisterHandlerObservers(*frame);
    return SYS_OK;
}

FrameSubjectInterface* MixEffectTBarPanel::OwnHandler(CtrlHandler& handler) {
    return handler.GetMEHandler(m_iInstance);
}

#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "panel/BusStateBase.h"
#include "panel/LCDScreen.h"
#include "panel/PanelTimer.h"
#include "panel/TransitionCommon.h"

#include <array>
#include <memory>

// The transition section of one M/E row: BG and key ARM buttons (what the next transition changes), MIX and WIPE
// (its type), FX TRIG (the DVE key-frame effects of keys routed through DVE channels), CUT, AUTO, KEY MIX and
// KEY CUT of each key, two key LEDs, the fader bar and the two-line text screen. Presses and fader readings become
// frame operations; as a model observer the section keeps its lamps and text in step with the M/E. ARM buttons
// pressed together become one selection, sent as one batch when the last is released. Holding MIX, WIPE or a key
// ARM button for a timer period opens the matching menu.
//
// Button events run on the panel driver's thread, model events under the global frame lock, hold ticks on the
// timers' threads. The shortcut lock guards the press/release side of the hold flags and the timer starts.
class MixEffectTBarPanel : public TransitionSection {
public:
    static constexpr int kTBarEnd = TBarFader::kEnd;
    static constexpr auto kTBarReversed = TBarFader::kReversed;

    // Without a sleep the hold timers really sleep.
    explicit MixEffectTBarPanel(int instance, PanelTimer::Sleep sleep = {});
    ~MixEffectTBarPanel() override;

    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    // Objects 14 to 20, 22 and 23; nothing (0) until the frame is reported connected.
    int ButtonEvent(eMixerObj object, eButtonState state, int index);
    // A reading 0 to 4096; first marks the first reading after start-up, endsOnly asks only for the direction check.
    int TBarEvent(int value, bool first, bool endsOnly);
    // A reading while the row is locked out: followed, not sent.
    int TrackTBar(int value) {
        m_Fader.Track(value);
        return SYS_OK;
    }
    int SendInitData(eHWUpdateType update);
    int RegisterObservers();
    int TurnOFFButtons();

    bool GetKeyCutArmState(int key) { return TransitionSideDVEArmed(m_eBank, key, 0); }
    bool GetKeyFillArmState(int key) { return TransitionSideDVEArmed(m_eBank, key, 1); }
    int GetInstanceNumber() const { return m_iInstance; }
    // Null for an object or index the section does not have.
    BasicButton* GetButton(eMixerObj object, int index);
    int SetBtnPushState(eMixerObj object, eButtonState state, int index);
    int UpdateTBarLEDs(bool, bool) { return 0; }

private:
    enum Slot {
        kBG,
        kKey1Arm,
        kKey2Arm,
        kMixBtn,
        kWipeBtn,
        kFXBtn,
        kCutBtn,
        kAutoBtn,
        kKeyMix1,
        kKeyMix2,
        kKeyCut1,
        kKeyCut2,
        kSlots
    };
    enum TimerSlot { kWipeTimer, kMixTimer, kKey1Timer, kKey2Timer, kFXTimer, kTimers };

    // The section core's hooks.
    bool LockedOut() const override;
    int DVEStateChanged() override;
    int KeyLEDsChanged() override;
    int TransTypeSetting(int index, int type) override;
    FrameSubjectInterface* OwnHandler(CtrlHandler& handler) override;
    // The key-frame effects of both keys.
    bool AllowFXTrig() override { return AllowFXTrigIndex(0) || AllowFXTrigIndex(1); }
    bool HandleFXTrig(int mode, int value, bool force, bool outOfTransition) override;
    int UpdateEffectButtons() override;
    void KeepFXOn(bool onlyArmed) override;
    void ArmUnchangedFXKeys(Frame& frame) override;
    void ApplyKeptFX(int fxValue) override;
    // The keys' FX kept on go with MIX and WIPE at the end of the effect presses: a later MIX or WIPE tap without
    // FX TRIG re-evaluates the effects afresh.
    void EndKeptFX() override { m_bKeyFXStayOn = {}; }
    void ArmKeysInNextTransition(Frame& frame) override;
    void DisarmKeys(Frame& frame) override;
    int OwnTimerOf(ePanelHoldBtnType kind, unsigned char index) const override;
    void OwnHoldTicked(int timer) override;
    int InitKeyArms(Frame& frame, int background) override;

    int ButtonEventARM(eMixerObj object, int index, eButtonState state);
    int ButtenEventEffect(eMixerObj object, int index, eButtonState state);
    int ButtenEventFXTrig(eMixerObj object, int index, eButtonState state);
    int ButtonEventKeyMixCut(eMixerObj object, int index, eButtonState state);
    int HandleCustomEvent(int value, int state);

    bool Key_PGM_PVW_Match(signed char key);
    bool KeyChanges(int key) { return !Key_PGM_PVW_Match(static_cast<signed char>(key)); }
    bool AllowMixWipeEffectLEDOn();
    bool AllowFXTrigIndex(int key) { return TransitionKeyFXCapable(m_eBank, key, false); }
    bool IsSpecificFXTrigArmed(int key) { return m_bKeyInNextTrans[key] && TransitionKeyFXCapable(m_eBank, key, true); }
    bool AnyFXTrigArmed() { return IsSpecificFXTrigArmed(0) || IsSpecificFXTrigArmed(1); }
    bool HandleFXTrigIndex(int key, int mode, int value, bool force, bool outOfTransition);

    void StartHold(TimerSlot slot);
    void ReleaseHold(TimerSlot slot);

    int UpdatePanelKeyButtonLED(int key);
    int UpdatePanelKeyLED(int key, bool force);
    int UpdateFXTrigLED();
    int UpdateKeyFXTrigLabels();
    int UpdateKeyNameSettings();
    int UpdateKeyNameSetting(int key);
    int SendAllLamps(bool dark);

    static constexpr int kKeys = 2;

    std::array<bool, kKeys> m_bKeyArmStayOn{};
    std::array<bool, kKeys> m_bIgnoreMETrans{};
    std::array<bool, kKeys> m_bKeyFXStayOn{};
    std::array<bool, kKeys> m_bKeyInNextTrans{};
    std::array<bool, kKeys> m_bKeyLEDSent{};
    std::array<int, kKeys> m_iKeyInNextTrans{};
};

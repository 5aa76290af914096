#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/PanelTypes.h"
#include "panel/BusStateBase.h"
#include "panel/LCDScreen.h"
#include "panel/PanelTimer.h"
#include "panel/TransitionCommon.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

// The transition section of the half M/E: BG ARM and DSK ARM (what the next transition changes), MIX and WIPE (its
// type), FX TRIG (the DVE key-frame effect of a DSK routed through a DVE channel), CUT, AUTO, FTB, the DSK LED, the
// fader bar and the two-line text screen. Holding MIX, WIPE or DSK ARM opens the matching menu; holding DSK ARM also
// shows the DSK bus on the half M/E's lower row.
//
// Button events are serialised by the internal lock; model events arrive under the global frame lock; hold ticks
// run on the timers' threads and read the flags the buttons write under the shortcut lock.
class HalfMixerTBarPanel : public TransitionSection {
public:
    // Objects of the section.
    static constexpr auto kBGArm = static_cast<eHalfMixerObj>(0);
    static constexpr auto kDSKArm = static_cast<eHalfMixerObj>(1);
    static constexpr auto kWipe = static_cast<eHalfMixerObj>(2);
    static constexpr auto kMix = static_cast<eHalfMixerObj>(4);
    static constexpr auto kCut = static_cast<eHalfMixerObj>(5);
    static constexpr auto kFTB = static_cast<eHalfMixerObj>(6);
    static constexpr auto kAuto = static_cast<eHalfMixerObj>(7);
    static constexpr auto kPushOnly = static_cast<eHalfMixerObj>(8);
    static constexpr auto kDSKLED = static_cast<eHalfMixerObj>(9);
    static constexpr auto kFXTrig = static_cast<eHalfMixerObj>(21);

    // Without a sleep the hold timers really sleep.
    explicit HalfMixerTBarPanel(int instance, PanelTimer::Sleep sleep = {});
    ~HalfMixerTBarPanel() override;

    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    // Nothing (0) until the frame is reported connected.
    int ButtonEvent(eHalfMixerObj object, eButtonState state, int index);
    int TBarEvent(int value, bool first);
    // A reading while the program bus is locked out: followed, not sent.
    int TrackTBar(int value) {
        m_Fader.Track(value);
        return SYS_OK;
    }
    int SendInitData(eHWUpdateType update);
    int RegisterObservers();
    int TurnOFFButtons();

    // Whether the FX TRIG lamp is lit: the custom sections' DSK FX lamps show what this button shows.
    bool GetDSKFXButtonState() { return Lamp(kFXBtn) == LED_ON; }
    // Whether the DSK's alpha (cut) or fill output runs through a DVE channel whose effect is armed.
    bool GetKeyCutArmState(int key) { return TransitionSideDVEArmed(m_eBank, key, 0); }
    bool GetKeyFillArmState(int key) { return TransitionSideDVEArmed(m_eBank, key, 1); }
    // Null for an object the section does not have.
    BasicButton* GetButton(eHalfMixerObj object, int index);

private:
    enum Slot { kBGBtn, kDSKBtn, kMixBtn, kWipeBtn, kFXBtn, kCutBtn, kAutoBtn, kFTBBtn, kPush0, kPush1, kSlots };
    enum TimerSlot { kWipeTimer, kDSKTimer, kMixTimer, kFXTimer, kTimers };

    // The section core's hooks.
    bool LockedOut() const override;
    int DVEStateChanged() override;
    int KeyLEDsChanged() override { return UpdatePanelDSKLED(false); }
    int TransTypeSetting(int index, int type) override;
    FrameSubjectInterface* OwnHandler(CtrlHandler& handler) override;
    // The DSK's key-frame effect: one FX kept on, ended with the effect presses.
    bool AllowFXTrig() override { return TransitionKeyFXCapable(m_eBank, 0, false); }
    bool HandleFXTrig(int mode, int value, bool force, bool outOfTransition) override;
    void KeepFXOn(bool onlyArmed) override;
    void EndKeptFX() override { m_bFXStayOn = false; }
    void ApplyKeptFX(int fxValue) override;
    void ArmUnchangedFXKeys(Frame& frame) override;
    void ArmKeysInNextTransition(Frame& frame) override;
    void DisarmKeys(Frame& frame) override;
    int UpdateEffectButtons() override;
    int OwnTimerOf(ePanelHoldBtnType kind, unsigned char index) const override;
    void OwnHoldTicked(int timer) override;
    int InitKeyArms(Frame& frame, int background) override;

    int ButtonEventARM(eHalfMixerObj object, eButtonState state);
    int ButtenEventEffect(eHalfMixerObj object, eButtonState state);
    // FX TRIG pressed or let go by one of the places that hold it: the panel's key (kFXTrigKey, its index) or a custom
    // key mapped to DSK FX (its custom bus and button). The trigger is pressed by the first and let go by the last.
    int HoldFXTrig(std::pair<int, int> holder, eButtonState state);
    int ButtenEventFXTrig(eButtonState state);
    int ButtonEventFTB(eButtonState state);
    int ButtonEventDSKMixCut(int function, int state);
    int HandleCustomEvent(int bus, int button, int kind, int function, int state);

    bool Key_PGM_PVW_Match();
    bool DSKChanges() { return !Key_PGM_PVW_Match(); }
    bool AllowMixWipeEffectLEDOn() { return m_iBGArmMode != 0 || DSKChanges(); }
    bool AnyFXTrigArmed() { return m_bDSKInNextTrans && TransitionKeyFXCapable(m_eBank, 0, true); }
    bool DSKArmedFX() { return GetKeyCutArmState(0) || GetKeyFillArmState(0); }

    int UpdatePanelDSKButtonLED();
    int UpdatePanelDSKLED(bool force);
    int UpdateFXTrigLED();
    int UpdatePanelFTBLED();
    int UpdateDSKFXTrigLabels();
    int SetTBarSliderLEDs(int value);
    int KeyNameSetting(const std::string& label);
    int UpdateKeyNameSettings();
    int SendAllLamps(bool dark);

    GenericMUTEX m_InternalMutex{"HalfMixerTBarPanel Internal mutex"};
    bool m_bDSKInNextTrans = false;
    bool m_bDSKLEDSent = false;
    int m_iDSKInNextTrans = 0;
    bool m_bDSKArmStayOn = false;
    bool m_bFXStayOn = false;
    bool m_bDSKIgnoreTrans = false;
    bool m_bFTBOn = false;
    bool m_bExtDSK = false;
    // The places holding FX TRIG down, each with its presses.
    static constexpr int kFXTrigKey = -1;
    std::map<std::pair<int, int>, int> m_FXTrigHolders;
};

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
#include <memory>

// The transition section of the half M/E: BG ARM and DSK ARM (what the next transition changes), MIX and WIPE (its
// type), FX TRIG (the DVE key-frame effect of a DSK routed through a DVE channel), CUT, AUTO, FTB, the DSK LED, the
// fader bar and the two-line text screen. Holding MIX, WIPE or DSK ARM opens the matching menu; holding DSK ARM also
// shows the DSK bus on the half M/E's lower row.
//
// Button events are serialised by the internal lock; model events arrive under the global frame lock; hold ticks
// run on the timers' threads and read the flags the buttons write under the shortcut lock.
class HalfMixerTBarPanel : public FrameObserverInterface, public ITimerPanel {
public:
    static constexpr int kHoldPeriod_ms = 750;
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
    HalfMixerTBarPanel(const HalfMixerTBarPanel&) = delete;
    HalfMixerTBarPanel& operator=(const HalfMixerTBarPanel&) = delete;

    int ObserverUpdate(eFrameListenerEvent event, char* text) override;
    int ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) override;

    // Nothing (0) until the frame is reported connected.
    int ButtonEvent(eHalfMixerObj object, eButtonState state, int index);
    int TBarEvent(int value, bool first);
    int SetupInitState();
    int SendInitData(eHWUpdateType update);
    int RegisterObservers();
    int TurnOFFButtons();

    eTBARDirection GetTBarDirection() const { return m_Fader.Direction(); }
    bool GetDSKFXButtonState() { return AnyFXTrigArmed(); }
    int GetBGARMMode() const { return m_iBGArmMode; }
    // Null for an object the section does not have.
    BasicButton* GetButton(eHalfMixerObj object, int index);
    LCDScreen* GetScreen() { return m_pScreen.get(); }

private:
    enum Slot { kBGBtn, kDSKBtn, kMixBtn, kWipeBtn, kFXBtn, kCutBtn, kAutoBtn, kFTBBtn, kPush0, kPush1, kSlots };
    enum TimerSlot { kWipeTimer, kDSKTimer, kMixTimer, kFXTimer, kTimers };

    int ButtonEventARM(eHalfMixerObj object, eButtonState state);
    int ButtenEventEffect(eHalfMixerObj object, eButtonState state);
    int ButtenEventFXTrig(eButtonState state);
    int ButtonEventCut(eButtonState state);
    int ButtonEventATRN(eButtonState state);
    int ButtonEventFTB(eButtonState state);
    int ButtonEventDSKMixCut(int function, int state);
    int HandleCustomEvent(int kind, int function, int state);

    bool Key_PGM_PVW_Match();
    bool DSKChanges() { return !Key_PGM_PVW_Match(); }
    bool AllowMixWipeEffectLEDOn() { return m_iBGArmMode != 0 || DSKChanges(); }
    bool AllowFXTrig();
    bool AnyFXTrigArmed();
    bool DSKArmedFX();
    bool HandleFXTrig(int mode, int value, bool force, bool outOfTransition);

    void TapOnEffectPress(Slot pressed, eHalfMixerObj source);
    bool EffectHeld(Slot except);
    bool MixOrWipeHold() const { return m_bMixHold || m_bWipeHold; }

    int SetButtonColor(Slot slot, eLEDValue value, unsigned mode = 0);
    eLEDValue Lamp(Slot slot) const { return m_Buttons[slot]->GetBtnLogicValue(); }
    bool Pushed(Slot slot) const { return m_Buttons[slot]->GetBtnPushedState() == BUTTON_PRESSED; }
    void SetPushed(Slot slot, eButtonState state) { m_Buttons[slot]->SetBtnPushedState(state); }
    bool LockedOut() const;

    int UpdatePanelBGButtonLED();
    int UpdatePanelDSKButtonLED();
    int UpdatePanelDSKLED(bool force);
    int UpdateFXTrigLED();
    int UpdatePanelFTBLED();
    int TransTypeSetting(int index, int type);
    int UpdateDSKFXTrigLabels();
    int UpdateEffectButtons();
    int SetTBarSliderLEDs(int value);
    int KeyNameSetting(const std::string& label);
    int UpdateKeyNameSettings();
    int SendAllLamps(bool dark);

    std::array<std::unique_ptr<BasicButton>, kSlots> m_Buttons;
    int m_iInstance;
    GenericMUTEX m_ShortcutMutex{"HalfMixerTBarPanel Shortcut mutex"};
    // Two hold timers can tick at once (MIX and WIPE both held); their actions share the section's state.
    GenericMUTEX m_HoldTickMutex{"HalfMixerTBarPanel Hold tick mutex"};
    GenericMUTEX m_InternalMutex{"HalfMixerTBarPanel Internal mutex"};
    std::unique_ptr<LCDScreen> m_pScreen;
    bool m_bFrameConnected = false;
    bool m_bAutoTransInProgress = false;
    bool m_bTransInProgress = false;
    bool m_bDSKInNextTrans = false;
    bool m_bDSKLEDSent = false;
    int m_iBGArmMode = 0;
    int m_iDSKInNextTrans = 0;
    bool m_bBGArmStayOn = false;
    bool m_bDSKArmStayOn = false;
    bool m_bMixStayOn = false;
    bool m_bWipeStayOn = false;
    bool m_bFXStayOn = false;
    bool m_bDSKIgnoreTrans = false;
    int m_iTransType = 0;
    TBarFader m_Fader;
    bool m_bFTBOn = false;
    std::array<TransitionHold, kTimers> m_Holds;
    bool m_bWipeHold = false;
    bool m_bMixHold = false;
    bool m_bFXHold = false;
    bool m_bExtDSK = false;
    BankEnum m_eBank = BANK_PGM;
    bool m_bTapMode = false;
    bool m_bTapDone = false;
    eHalfMixerObj m_eTapSource = kFXTrig;
};

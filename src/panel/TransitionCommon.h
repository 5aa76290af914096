#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/PanelTypes.h"
#include "panel/BusStateBase.h"
#include "panel/LCDScreen.h"
#include "panel/PanelTimer.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <QStringList>

class CtrlHandler;
class Frame;

// What the transition sections of the M/E rows and of the half M/E share: the fader bar's direction logic, the
// held-button timers with their flags, the batch that sends one release's arms as one document, and the small
// helpers around menus, observers and event texts.

// The fader bar of one section. The lever runs 0 to 4096; reaching the far end completes a transition and flips the
// direction, so the next transition runs by pulling the lever back.
class TBarFader {
public:
    static constexpr int kEnd = 4096;
    // The direction after a stroke from 0 to 4096: the position is the reading's distance from 4096.
    static constexpr auto kReversed = static_cast<eTBARDirection>(2);

    // Sends a reading as a transition position for the section (panel, instance). firstText is printed with the
    // first reading after start, which only sets the last value. A repeated reading answers -9989 (nothing sent).
    int Read(ePanelType panel, int instance, int value, bool first, const char* firstText);
    // A reading of a locked-out section: the lever's position and direction are followed, nothing is sent, so that
    // the first stroke once the lock-out ends starts from where the lever is.
    void Track(int value);
    // Flips the direction when value is the end limit and the fader is not dead.
    void InitTBARDirection(int value);
    void SetDead(bool dead);

    eTBARDirection Direction() const { return m_eDirection; }
    int LastValue() const { return m_iLast; }

private:
    int m_iLast = 0;
    int m_iStartLimit = 0;
    int m_iEndLimit = kEnd;
    eTBARDirection m_eDirection = TBAR_DIRECTION_UP;
    bool m_bDead = false;
};

// One held button's timer with the flags its press, release and ticks share. Press and release write the flags under
// the section's shortcut lock; the ticks read them on the timer's thread.
struct TransitionHold {
    std::unique_ptr<PanelTimer> timer;
    bool released = true;
    bool restartPending = false;

    // A press: the timer starts, or, when it still runs, its next tick is skipped so the press gets a full period.
    void Start(GenericMUTEX& shortcut);
    void Release(GenericMUTEX& shortcut);
    // On a tick: true when this tick is to act (a pending restart is consumed instead).
    bool TickActs();
};

void StartTransitionBatch();
// Sends the commands since StartTransitionBatch as one document.
void SendTransitionBatch();
void ShowTransitionMenu(const char* title, const QStringList& arguments);
// Both DVE cards' channels, their effects and, of each effect's two key frames, the key frame itself (the M/E
// section) or the source inside it (the half M/E section): where a key's FX TRIG state comes from.
enum class DVEKeyFramePart { KeyFrame, Source };
void RegisterDVEEffectObservers(Frame& frame, ObserverRegistrations& registrations, DVEKeyFramePart part);
// The numbers of an event text after skipFirst words; a text that is not numbers gives fewer.
std::vector<int> TransitionEventNumbers(const char* text, int skipFirst = 0);

// A keyer's path (output 0 its alpha, 1 its fill) through a DVE channel, and what its key-frame effect can do there.
struct TransitionDVESide {
    bool found = false;
    signed char card = 0;
    signed char channel = 0;
};
TransitionDVESide TransitionSideOf(BankEnum bank, int key, int output);
// The keyer's DVE mode is on and the channel's effect has at least two key frames to run between.
bool TransitionSideFXCapable(BankEnum bank, int key, const TransitionDVESide& side);
// The keyer can run a key-frame effect on either side; with armed, one that is armed.
bool TransitionKeyFXCapable(BankEnum bank, int key, bool armed);
// The keyer's DVE mode and the effect on a side are not off, whatever the next transition.
bool TransitionSideDVEArmed(BankEnum bank, int key, int output);
// Arms (mode 1) or disarms the keyer's effects on both sides; an effect not able to run, or with the FX TRIG lamp
// (value) off and no force, is disarmed. True when an effect was armed.
bool TransitionArmKeyFX(BankEnum bank, int key, int mode, int value, bool force);

// Where a transition section's buttons are: the panel object and index of each slot.
struct TransitionButtonPlace {
    int object;
    int index;
};

// The transition section core of the M/E rows and the half M/E: the buttons by slot with their lamps, the fader, the
// held-button timers, the flags the buttons share (arms kept on, effect holds, tap mode) and the handling the
// sections do alike: CUT and AUTO, the effect holds and taps, the ARM lamp, and the model events of the transition
// stage. A section names its buttons' slots and supplies what differs through the hooks.
class TransitionSection : public FrameObserverInterface, public ITimerPanel {
public:
    static constexpr int kHoldPeriod_ms = 750;

    TransitionSection(const TransitionSection&) = delete;
    TransitionSection& operator=(const TransitionSection&) = delete;
    ~TransitionSection() override;

    eTBARDirection GetTBarDirection() const { return m_Fader.Direction(); }
    int GetBGARMMode() const { return m_iBGArmMode; }
    LCDScreen* GetScreen() { return m_pScreen.get(); }
    // The background armed for the next transition, then the section's keyers as they start.
    int SetupInitState();
    // Leaves every model subject the section follows.
    void UnRegisterObservers() { m_Registrations.LeaveAll(); }
    // A hold timer's tick: a held MIX or WIPE opens its menu, a held FX TRIG marks its hold, a section's own button
    // does what the section says.
    int ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) override;

protected:
    // The slots of the buttons every section has, the panel section and what tells the sections' answers apart.
    struct Layout {
        ePanelType panel;
        const TransitionButtonPlace* places;
        int slotCount;
        int bg;
        int mix;
        int wipe;
        int fx;
        int cut;
        int autoSlot;
        // AUTO lights while its press is accepted; a release keeps the state the event reports.
        bool autoLamp;
        // The text-screen column of the transition time.
        eLCDColumn transTimeColumn;
        // The hold timers of MIX, WIPE and FX TRIG.
        int mixTimer;
        int wipeTimer;
        int fxTimer;
        // The wipe menu's argument.
        const char* wipeMenuName;
    };
    struct HoldTimer {
        int slot;
        ePanelHoldBtnType kind;
        unsigned char index;
    };
    TransitionSection(const Layout& layout, int instance, BankEnum bank, std::initializer_list<HoldTimer> timers,
                      PanelTimer::Sleep sleep, const char* shortcutName, const char* tickName);

    // A running timer still makes the tick that follows its sleep: a section's destructor stops and waits for them
    // before anything the ticks use goes.
    void StopHoldTimers();

    int SetButtonColor(int slot, eLEDValue value, unsigned mode = 0);
    eLEDValue Lamp(int slot) const { return m_Buttons[slot]->GetBtnLogicValue(); }
    bool Pushed(int slot) const { return m_Buttons[slot]->GetBtnPushedState() == BUTTON_PRESSED; }
    void SetPushed(int slot, eButtonState state) { m_Buttons[slot]->SetBtnPushedState(state); }
    // Sends every button's lamp (dark: black) with mode 0.
    void SendButtonLamps(bool dark, std::initializer_list<int> which);

    int ButtonEventCut(eButtonState state);
    int ButtonEventATRN(eButtonState state);
    // A press followed by its release where the press was taken.
    static int PressAndRelease(const std::function<int(eButtonState)>& press);

    bool MixOrWipeHold() const { return m_bMixHold || m_bWipeHold; }
    bool EffectHeld(int except);
    // A lit MIX, WIPE or FX TRIG pressed alone starts tap mode: ARM presses then tap keyers in or out.
    void TapOnEffectPress(int pressed);
    // Tap mode started from the slot's button ends.
    void EndTapFrom(int slot);
    // An effect button's release: its hold ends.
    void ReleaseEffectHold(int timer, bool* hold);
    // What an ARM lamp shows while effect buttons are held: false leaves the lamp as it is.
    bool ArmLampShows(bool* changes, bool* arms);
    int UpdatePanelBGButtonLED();
    // A keyer's on-air LED: on program, or changing in a running transition unless it ignores the transition.
    bool KeyLEDOn(BankEnum bank, int key, bool ignoresTransition, bool changes) const;
    // The FX label prefix of an armed keyer: " ", or M or W while it changes in a mix or wipe; false for another
    // transition type.
    bool FXLabelPrefix(bool changes, const char** prefix) const;

    // MIX or WIPE pressed or released (the frame known): the press can start tap mode and its hold; releasing an
    // unlit one chooses the transition type, and a release that ends the effect presses applies the FX arms.
    int EffectButtonEvent(bool mix, eButtonState state, Frame& frame);
    // FX TRIG pressed or released: pressed alone it arms the effects of the keyers that can run one (and only those
    // run in the next transition); with MIX or WIPE held it takes the type too.
    int FXTrigButtonEvent(BasicButton& button, eButtonState state, eButtonState released, Frame& frame);

    // The model events the sections take alike; *handled false leaves the event to the section.
    int HandleSectionEvent(int event, const char* text, bool* handled);
    // The handler, the section's own handler, the custom and bus handlers.
    void RegisterHandlerObservers(Frame& frame);

    // The model subjects the section follows.
    ObserverRegistrations m_Registrations{this};

    // Hooks.
    virtual bool LockedOut() const = 0;
    virtual int DVEStateChanged() = 0;
    virtual int KeyLEDsChanged() = 0;
    virtual int TransTypeSetting(int index, int type) = 0;
    virtual FrameSubjectInterface* OwnHandler(CtrlHandler& handler) = 0;
    virtual bool AllowFXTrig() = 0;
    virtual bool HandleFXTrig(int mode, int value, bool force, bool outOfTransition) = 0;
    virtual int UpdateEffectButtons() = 0;
    // The keyers' FX kept on for the release: all, or those armed.
    virtual void KeepFXOn(bool onlyArmed) = 0;
    // On an effect release: the armed keyers that do not change are armed into the transition, then each keyer's FX
    // is armed as kept on or disarmed.
    virtual void ArmUnchangedFXKeys(Frame& frame) = 0;
    virtual void ApplyKeptFX(int fxValue) = 0;
    // On an FX release with MIX or WIPE held: the keyers in the next transition that do not change are armed.
    virtual void ArmKeysInNextTransition(Frame& frame) = 0;
    // On an FX release alone: every keyer is disarmed.
    virtual void DisarmKeys(Frame& frame) = 0;
    // Ends the FX kept on with the effect presses.
    virtual void EndKeptFX() {}
    // The tick of a hold timer of the section's own (a keyer's ARM).
    // The section's own hold timer of a tick (-1 none), and what its tick does.
    virtual int OwnTimerOf(ePanelHoldBtnType kind, unsigned char index) const = 0;
    virtual void OwnHoldTicked(int timer) = 0;
    virtual int InitKeyArms(Frame& frame, int background) = 0;

    const Layout m_Layout;
    std::vector<std::unique_ptr<BasicButton>> m_Buttons;
    int m_iInstance;
    BankEnum m_eBank;
    GenericMUTEX m_ShortcutMutex;
    // Two hold timers can tick at once (MIX and WIPE both held); their actions share the section's state.
    GenericMUTEX m_HoldTickMutex;
    std::unique_ptr<LCDScreen> m_pScreen;
    bool m_bFrameConnected = false;
    bool m_bAutoTransInProgress = false;
    bool m_bTransInProgress = false;
    int m_iBGArmMode = 0;
    bool m_bBGArmStayOn = false;
    bool m_bMixStayOn = false;
    bool m_bWipeStayOn = false;
    int m_iTransType = 0;
    TBarFader m_Fader;
    std::vector<TransitionHold> m_Holds;
    bool m_bWipeHold = false;
    bool m_bMixHold = false;
    bool m_bFXHold = false;
    bool m_bTapMode = false;
    bool m_bTapDone = false;
    int m_iTapSource;
};

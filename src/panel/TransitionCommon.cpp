/*
 * Holds what the transition sections of the panels share: the T-bar's travel, press-and-hold
 * timing, the key-frame effects of a keyer, and the button, lamp and event logic. Pressing a lit
 * effect button starts its hold timer, whose tick comes in through ButtonHeldEvent and turns the
 * press into a hold. MIX, WIPE and FX are judged together, so the commands go out when the last of
 * them is released, unless the tap was already used. Frame events arrive through
 * HandleSectionEvent, which updates the flags that the lamp rules read.
 */
#include "panel/TransitionCommon.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/SysErrors.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/KeyFrame.h"
#include "frame/CtrlHandler.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/Key.h"
#include "live/ME.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "model/Key.h"
#include "panel/LampColors.h"
#include "panel/PanelMgr.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kTransitionBatchPolls = 5500;
constexpr auto kTransitionArmLabel = static_cast<eDataLabel>(84);

DVEChannelSettings* TransitionChannelOf(const TransitionDVESide& side) {
    return GetDVEChnlSettingPointer(static_cast<unsigned char>(side.card), static_cast<unsigned char>(side.channel),
                                    GetFrameSettings());
}
} // namespace

int TBarFader::Read(ePanelType panel, int instance, int value, bool first, const char* firstText) {
    Frame* frame = GetFrame();
    if (frame == nullptr || value == m_iLast)
        return SYS_MISSING_IF;
    // The first reading only sets the reference: nothing is sent, but a fader already resting at
    // its end limit has its direction turned.
    if (first) {
        DebugPrintf(firstText, value);
        m_iLast = value;
        InitTBARDirection(value);
        return SYS_OK;
    }
    // Drops jitter of one step without touching m_iLast, so slow movement still adds up: after
    // 100, a 101 is ignored and a 102 is taken. The two limits are exempt, otherwise a last step
    // of one could leave the transition just short of its end.
    if (std::abs(value - m_iLast) < 2 && value != m_iStartLimit && value != m_iEndLimit)
        return SYS_OK;
    m_iLast = value;
    // The position is the distance travelled from the start of this stroke, not the fader's place.
    // On the reversed stroke a value of kEnd - 10 is position 10, and a value of 0 is position
    // kEnd.
    const int position = m_eDirection == TBAR_DIRECTION_UP ? value : std::abs(value - kEnd);
    int sent = position;
    if (position > kEnd)
        sent = kEnd;
    else if (position < 0)
        sent = 0;
    const int result = frame->SetTBAR(panel, instance, sent);
    // Turned only after the send: with the direction already reversed, the same end value would
    // count as position 0 of the next stroke.
    if (position >= kEnd)
        InitTBARDirection(value);
    return result;
}

// Follows the fader without sending anything, so the next Read measures its change from here.
void TBarFader::Track(int value) {
    m_iLast = value;
    InitTBARDirection(value);
}

// The end of one stroke is the start of the next. An upward stroke that reaches kEnd swaps the
// limits to start kEnd and end 0, and reaching 0 swaps them back. Any other value, or a dead
// T-bar, leaves the direction as it is.
void TBarFader::InitTBARDirection(int value) {
    if (value != m_iEndLimit || m_bDead)
        return;
    if (m_eDirection == TBAR_DIRECTION_UP) {
        m_eDirection = kReversed;
        m_iStartLimit = kEnd;
        m_iEndLimit = 0;
    } else {
        m_eDirection = TBAR_DIRECTION_UP;
        m_iStartLimit = 0;
        m_iEndLimit = kEnd;
    }
}

void TBarFader::SetDead(bool dead) {
    m_bDead = dead;
    // Makes up for a turn that was held back while the T-bar was dead, if the last value lies on
    // the end limit.
    InitTBARDirection(m_iLast);
}

void TransitionHold::Start(GenericMUTEX& shortcut) {
    GenericMutexLocker lock(shortcut);
    released = false;
    // A timer still running from an earlier press is not started again. The flag makes TickActs
    // discard its next tick, which would come too early for the new press.
    if (timer->isRunning()) {
        restartPending = true;
    } else {
        timer->start(QThread::InheritPriority);
        restartPending = false;
    }
}

// Leaves the timer running: its next tick finds the press released, sets no hold and then stops
// the timer.
void TransitionHold::Release(GenericMUTEX& shortcut) {
    GenericMutexLocker lock(shortcut);
    released = true;
    restartPending = false;
}

// False means that this tick belonged to an earlier press. It clears the flag, so the following
// tick counts.
bool TransitionHold::TickActs() {
    if (!restartPending)
        return true;
    restartPending = false;
    return false;
}

void StartTransitionBatch() {
    if (FrameComm* link = GetFrameComm())
        link->StartNewXMLInternal();
}

// Closes the batch that StartTransitionBatch opened. The two must stay paired, so keep early
// returns out of the code between them.
void SendTransitionBatch() {
    if (FrameComm* link = GetFrameComm())
        link->StopNewXMLInternal(true, kTransitionBatchPolls);
}

void ShowTransitionMenu(const char* title, const QStringList& arguments) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMenu(title, &arguments);
}

// Joins each channel, its effect, and either the key frames themselves or their sources, as part
// asks. Missing cards, channels and key frames are skipped, but a channel's effect is used
// unchecked and must exist.
void RegisterDVEEffectObservers(Frame& frame, ObserverRegistrations& registrations, DVEKeyFramePart part) {
    for (unsigned card = 0; card < 2; ++card) {
        DVECard* dve = frame.GetDVECard(card);
        for (unsigned char c = 0; dve != nullptr && c < 2; ++c) {
            DVEChannel* channel = dve->GetDVEChannel(c);
            if (channel == nullptr)
                continue;
            registrations.Join(channel);
            registrations.Join(channel->GetDVEEffect());
            for (unsigned char f = 0; f < 2; ++f) {
                KeyFrame* keyFrame = channel->GetDVEEffect()->GetKeyFrame(f);
                // The cast gives both branches of the conditional one common pointer type.
                if (keyFrame != nullptr)
                    registrations.Join(part == DVEKeyFramePart::KeyFrame ? static_cast<FrameSubjectInterface*>(keyFrame)
                                                                         : keyFrame->GetSrc());
            }
        }
    }
}

// Skips the given number of space-separated words, then reads integers until something else
// follows. With skipFirst 1, "7 1 25" gives 1 and 25. Null text gives an empty list, so callers
// must check the size before indexing.
std::vector<int> TransitionEventNumbers(const char* text, int skipFirst) {
    std::vector<int> values;
    if (text == nullptr)
        return values;
    const char* p = text;
    for (int i = 0; i < skipFirst; ++i) {
        while (*p != '\0' && *p != ' ')
            ++p;
        while (*p == ' ')
            ++p;
    }
    int value = 0;
    int used = 0;
    // %n stores how many characters were read, leading blanks included, so p lands just behind the
    // number. At the end of the text sscanf returns EOF, not 1, which ends the loop.
    while (std::sscanf(p, "%d%n", &value, &used) == 1) {
        values.push_back(value);
        p += used;
    }
    return values;
}

// ---------------------------------------------------------------------------------------------------------------
// A keyer's key-frame effects

TransitionDVESide TransitionSideOf(BankEnum bank, int key, int output) {
    TransitionDVESide side;
    Mode mode = MODE_OFF;
    // The mode that the lookup also returns is dropped; the checks below take the DVE mode from
    // the key's settings.
    IsKeyAssignedToDVE(bank, static_cast<signed char>(key), static_cast<signed char>(output), GetFrameSettings(),
                       &side.found, &side.card, &side.channel, &mode);
    return side;
}

// An effect needs two key frames to run between, so a side with fewer does not count, even with
// its DVE mode on.
bool TransitionSideFXCapable(BankEnum bank, int key, const TransitionDVESide& side) {
    if (!side.found)
        return false;
    KeySettings* keySettings = GetKeySettingPointer(bank, static_cast<signed char>(key), GetFrameSettings());
    DVEChannelSettings* channel = TransitionChannelOf(side);
    return keySettings != nullptr && channel != nullptr && keySettings->GetDVEMode() == MODE_ON &&
           channel->GetDVEEffectSettings()->GetNumKeyFrames() >= 2;
}

// One qualifying side is enough. With armed set, the same side must be both capable and armed; a
// capable cut and an armed but incapable fill do not add up to true.
bool TransitionKeyFXCapable(BankEnum bank, int key, bool armed) {
    for (int output : {0, 1}) {
        const TransitionDVESide side = TransitionSideOf(bank, key, output);
        if (!TransitionSideFXCapable(bank, key, side))
            continue;
        if (!armed)
            return true;
        DVEChannelSettings* channel = TransitionChannelOf(side);
        if (channel != nullptr && channel->GetDVEEffectSettings()->GetArmMode() == MODE_ON)
            return true;
    }
    return false;
}

// Looser than TransitionSideFXCapable: modes other than off count, and the number of key frames is
// not asked.
bool TransitionSideDVEArmed(BankEnum bank, int key, int output) {
    const TransitionDVESide side = TransitionSideOf(bank, key, output);
    if (!side.found)
        return false;
    KeySettings* keySettings = GetKeySettingPointer(bank, static_cast<signed char>(key), GetFrameSettings());
    DVEChannelSettings* channel = TransitionChannelOf(side);
    return keySettings != nullptr && channel != nullptr && keySettings->GetDVEMode() != MODE_OFF &&
           channel->GetDVEEffectSettings()->GetArmMode() != MODE_OFF;
}

// Sends an arm value to both sides of the key, where output 0 is the cut and 1 the fill. With mode
// 1, a lit lamp, two key frames on the cut and one on the fill, the cut is sent 1, the fill 0, and
// the result is true. The result is true only if a 1 was sent, so mode 0 answers false.
bool TransitionArmKeyFX(BankEnum bank, int key, int mode, int value, bool force) {
    FrameComm* link = GetFrameComm();
    if (link == nullptr)
        return false;
    bool armed = false;
    for (int output : {0, 1}) {
        const TransitionDVESide side = TransitionSideOf(bank, key, output);
        if (!side.found) {
            DebugPrintf(output == 0 ? "KeyIndex %d, Cut n/a" : "KeyIndex %d, Fill n/a", key);
            continue;
        }
        KeySettings* keySettings = GetKeySettingPointer(bank, static_cast<signed char>(key), GetFrameSettings());
        DVEChannelSettings* channel = TransitionChannelOf(side);
        if (keySettings == nullptr || channel == nullptr)
            continue;
        // force stands in for the lit lamp only; DVE mode and the key-frame count are still
        // required.
        const bool arm = keySettings->GetDVEMode() == MODE_ON &&
                         channel->GetDVEEffectSettings()->GetNumKeyFrames() >= 2 && (value == LED_ON || force);
        const int sent = arm ? mode : 0;
        // A side that does not qualify is sent 0 instead of being skipped, so an arm left from
        // before is taken off.
        link->SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, kTransitionArmLabel, side.card, side.channel, sent);
        armed = armed || sent == 1;
    }
    return armed;
}

// ---------------------------------------------------------------------------------------------------------------
// The section core

TransitionSection::TransitionSection(const Layout& layout, int instance, BankEnum bank,
                                     std::initializer_list<HoldTimer> timers, PanelTimer::Sleep sleep,
                                     const char* shortcutName, const char* tickName)
    : m_Layout(layout), m_iInstance(instance), m_eBank(bank), m_ShortcutMutex(shortcutName),
      m_HoldTickMutex(tickName), m_iTapSource(layout.places[layout.fx].object) {
    tag_eSysErrors status = SYS_OK;
    m_pScreen = std::make_unique<LCDScreen>(instance, layout.panel, 0, &status);
    m_Holds.resize(timers.size());
    // Slots index a vector sized by the number of timers, so they must run from 0 without gaps or
    // repeats. A gap would leave a hold without a timer, which StopHoldTimers dereferences.
    for (const HoldTimer& t : timers)
        m_Holds[static_cast<std::size_t>(t.slot)].timer =
            std::make_unique<PanelTimer>(kHoldPeriod_ms, layout.panel, instance, t.kind, t.index, this, sleep);
    // Buttons are created in slot order, so one slot number serves both m_Buttons and the layout's
    // places.
    for (int slot = 0; slot < layout.slotCount; ++slot)
        m_Buttons.push_back(
            std::make_unique<BasicButton>(layout.places[slot].index, LED_OFF, static_cast<eButtonColorScheme>(0)));
}

TransitionSection::~TransitionSection() {
    m_Registrations.LeaveAll();
}

// Asks all timers to stop before waiting for the first, so they wind down together and not one
// after another. The destructor does not do this itself.
void TransitionSection::StopHoldTimers() {
    for (TransitionHold& hold : m_Holds)
        hold.timer->Stop();
    for (TransitionHold& hold : m_Holds)
        hold.timer->wait();
}

int TransitionSection::SetButtonColor(int slot, eLEDValue value, unsigned mode) {
    // While locked out, the value is recorded on the button but no colour is sent to the panel.
    if (LockedOut())
        return m_Buttons[slot]->SetBtnLogicValue(value);
    const TransitionButtonPlace& place = m_Layout.places[slot];
    // The object number is stored as a plain int and belongs to a different enum on each kind of
    // panel, so the cast must follow the layout.
    if (m_Layout.panel == HALF_MIXER_PANEL)
        return SetButtonColorSingleAndPanel(m_Buttons[slot].get(), m_iInstance, static_cast<eHalfMixerObj>(place.object),
                                            place.index, value, mode);
    return SetButtonColorSingleAndPanel(m_Buttons[slot].get(), m_iInstance, static_cast<eMixerObj>(place.object),
                                        place.index, value, mode);
}

void TransitionSection::SendButtonLamps(bool dark, std::initializer_list<int> which) {
    for (int slot : which) {
        // Dark sends the zeroed colour but leaves the button's own colour untouched, so a later
        // call without dark brings the lamps back.
        sRGBColor color{};
        if (!dark)
            m_Buttons[slot]->GetBtnCurrentColor(&color);
        const TransitionButtonPlace& place = m_Layout.places[slot];
        if (m_Layout.panel == HALF_MIXER_PANEL)
            SetPanelButtonColorsSingle(m_iInstance, static_cast<eHalfMixerObj>(place.object), color, place.index, 0);
        else
            SetPanelButtonColorsSingle(m_iInstance, static_cast<eMixerObj>(place.object), color, place.index, 0);
    }
}

// Repeats of the current state are ignored. A press while AUTO is held sends no cut and lights
// nothing, yet it is recorded as pushed, so it blocks AUTO until it is released.
int TransitionSection::ButtonEventCut(eButtonState state) {
    Frame* frame = GetFrame();
    if (frame == nullptr || m_Buttons[m_Layout.cut]->GetBtnPushedState() == state)
        return SYS_OK;
    int result = SYS_OK;
    if (state != BUTTON_PRESSED) {
        SetButtonColor(m_Layout.cut, LED_OFF);
    } else if (!Pushed(m_Layout.autoSlot)) {
        result = frame->SetCUT(m_Layout.panel, m_iInstance);
        // A CUT that could not be sent leaves nothing pushed: a press that is never released (a client's, a custom
        // button's) would otherwise hold back every later AUTO and CUT of the section.
        if (result < 0)
            return result;
        SetButtonColor(m_Layout.cut, LED_ON);
    }
    SetPushed(m_Layout.cut, state);
    return result;
}

int TransitionSection::ButtonEventATRN(eButtonState state) {
    if (m_Buttons[m_Layout.autoSlot]->GetBtnPushedState() == state)
        return SYS_OK;
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    if (state != BUTTON_PRESSED) {
        // Without an AUTO lamp the button always goes back to released. The lamp is not switched
        // off here; the auto-transition event does that.
        SetPushed(m_Layout.autoSlot, m_Layout.autoLamp ? state : BUTTON_RELEASED);
        return SYS_OK;
    }
    // Unlike in ButtonEventCut, a blocked press is not recorded, so the next press after CUT is
    // released is not mistaken for a repeat.
    if (Pushed(m_Layout.cut))
        return SYS_OK;
    const int result = frame->SetATRN(m_Layout.panel, m_iInstance);
    if (result >= 0) {
        SetPushed(m_Layout.autoSlot, BUTTON_PRESSED);
        if (m_Layout.autoLamp)
            SetButtonColor(m_Layout.autoSlot, LED_ON);
    }
    return result;
}

// For presses that have no release of their own. A failed press gets no release, and the result is
// that of the press alone.
int TransitionSection::PressAndRelease(const std::function<int(eButtonState)>& press) {
    const int result = press(BUTTON_PRESSED);
    if (result >= 0)
        press(BUTTON_RELEASED);
    return result;
}

bool TransitionSection::EffectHeld(int except) {
    for (int slot : {m_Layout.mix, m_Layout.wipe, m_Layout.fx})
        if (slot != except && Pushed(slot))
            return true;
    return false;
}

// A tap can begin only on a lit button with no other effect button held. Further presses during
// tap mode keep the first source and the done flag; an unlit button or a second held one cancels
// the tap.
void TransitionSection::TapOnEffectPress(int pressed) {
    if (EffectHeld(pressed) || Lamp(pressed) != LED_ON) {
        m_bTapMode = false;
        m_bTapDone = false;
    } else if (!m_bTapMode) {
        m_bTapMode = true;
        m_iTapSource = m_Layout.places[pressed].object;
        m_bTapDone = false;
    }
}

// Does the work of TransitionHold::Release and clears the section's hold flag within the same
// lock.
void TransitionSection::ReleaseEffectHold(int timer, bool* hold) {
    GenericMutexLocker lock(m_ShortcutMutex);
    m_Holds[static_cast<std::size_t>(timer)].released = true;
    m_Holds[static_cast<std::size_t>(timer)].restartPending = false;
    *hold = false;
}

// Tells whether an arm lamp is to be shown and which parts count. An FX hold alone clears changes,
// a MIX or WIPE hold alone clears arms, and both or neither leave the two true. False comes back
// when the other kind of button is pushed during a lone hold, and the two outputs then carry no
// meaning.
bool TransitionSection::ArmLampShows(bool* changes, bool* arms) {
    *changes = true;
    *arms = true;
    if (m_bFXHold && !MixOrWipeHold()) {
        if (Pushed(m_Layout.mix) || Pushed(m_Layout.wipe))
            return false;
        *changes = false;
    } else if (MixOrWipeHold() && !m_bFXHold) {
        if (Pushed(m_Layout.fx))
            return false;
        *arms = false;
    }
    return true;
}

// While FX alone is held the BG lamp goes dark even if BG is armed; m_iBGArmMode keeps the arm for
// the redraw afterwards.
int TransitionSection::UpdatePanelBGButtonLED() {
    const bool fxHoldAlone = m_bFXHold && !MixOrWipeHold();
    return SetButtonColor(m_Layout.bg, m_iBGArmMode != 0 && !fxHoldAlone ? LED_ON : LED_OFF);
}

// A key on program is lit in any case. An off-air key is lit only during a transition, when it
// takes part in the change and the caller does not ignore transitions.
bool TransitionSection::KeyLEDOn(BankEnum bank, int key, bool ignoresTransition, bool changes) const {
    KeySettings* settings = GetKeySettingPointer(bank, static_cast<signed char>(key), GetFrameSettings());
    const bool on = settings != nullptr && settings->GetPGMMode() != 0;
    return on || (!ignoresTransition && (m_bAutoTransInProgress || m_bTransInProgress) && changes);
}

// Type 0 gives "M" and type 1 gives "W". Any other type answers false with the prefix left blank,
// but only if the key changes.
bool TransitionSection::FXLabelPrefix(bool changes, const char** prefix) const {
    *prefix = " ";
    if (!changes)
        return true;
    if (m_iTransType != 0 && m_iTransType != 1)
        return false;
    *prefix = m_iTransType == 0 ? "M" : "W";
    return true;
}

// Only the button that began the tap ends it. The source is stored as a panel object, not a slot,
// hence the lookup.
void TransitionSection::EndTapFrom(int slot) {
    if (m_bTapMode && m_iTapSource == m_Layout.places[slot].object)
        m_bTapMode = m_bTapDone = false;
}

int TransitionSection::EffectButtonEvent(bool mix, eButtonState state, Frame& frame) {
    const int slot = mix ? m_Layout.mix : m_Layout.wipe;
    const int timer = mix ? m_Layout.mixTimer : m_Layout.wipeTimer;
    if (state == BUTTON_PRESSED) {
        TapOnEffectPress(slot);
        m_bMixStayOn = mix;
        m_bWipeStayOn = !mix;
        SetPushed(slot, BUTTON_PRESSED);
        // An unlit button gets no timer, so holding it opens no menu and its release just chooses
        // the type.
        if (Lamp(slot) == LED_ON)
            m_Holds[static_cast<std::size_t>(timer)].Start(m_ShortcutMutex);
        return SYS_OK;
    }
    if (state != BUTTON_RELEASED)
        return SYS_OK;
    // While another effect button is still down nothing is sent, and the stay-on flags survive for
    // that button's release to use.
    if (!EffectHeld(slot)) {
        if (!m_bTapDone) {
            // Releasing an unlit MIX or WIPE is how the operator chooses the transition type.
            if (Lamp(slot) != LED_ON)
                frame.SetTransType(m_Layout.panel, m_iInstance, static_cast<TransType>(mix ? 0 : 1));
            // Read ahead of the batch, so ApplyKeptFX gets the lamp as it was before
            // ArmUnchangedFXKeys ran.
            const int fxValue = Lamp(m_Layout.fx);
            StartTransitionBatch();
            ArmUnchangedFXKeys(frame);
            // The hold flag is cleared only further down, so this still tells a held press from a
            // short one.
            if (!MixOrWipeHold())
                ApplyKeptFX(fxValue);
            SendTransitionBatch();
        }
        m_bMixStayOn = m_bWipeStayOn = false;
        EndKeptFX();
    }
    // Must come before the redraw, which would otherwise still see the hold.
    ReleaseEffectHold(timer, mix ? &m_bMixHold : &m_bWipeHold);
    UpdateEffectButtons();
    SetPushed(slot, BUTTON_RELEASED);
    EndTapFrom(slot);
    return SYS_OK;
}

int TransitionSection::FXTrigButtonEvent(BasicButton& button, eButtonState state, eButtonState released,
                                         Frame& frame) {
    if (state == BUTTON_PRESSED) {
        if (!AllowFXTrig()) {
            DebugPrintf("ButtenEventFXTrig: AllowFXTrig() return false");
        } else {
            TapOnEffectPress(m_Layout.fx);
            DebugPrintf("ButtenEventFXTrig: Allow FX TRIG");
            KeepFXOn(false);
            if (Lamp(m_Layout.fx) == LED_ON)
                m_Holds[static_cast<std::size_t>(m_Layout.fxTimer)].Start(m_ShortcutMutex);
        }
        // The press is recorded even when FX is not allowed, so the other effect buttons see it as
        // held.
        return button.SetBtnPushedState(BUTTON_PRESSED);
    }
    if (!Pushed(m_Layout.mix) && !Pushed(m_Layout.wipe)) {
        if (AllowFXTrig()) {
            const int fxValue = Lamp(m_Layout.fx);
            StartTransitionBatch();
            if (!m_bTapDone) {
                // During an FX hold the && skips HandleFXTrig altogether, so releasing a hold
                // sends no trigger.
                const bool armed = !m_bFXHold && HandleFXTrig(1, fxValue, true, false);
                // Set when MIX or WIPE was pressed and released while FX stayed down. FX down,
                // WIPE down, WIPE up, FX up therefore sends type 1 here, together with the effect.
                if (m_bMixStayOn || m_bWipeStayOn) {
                    frame.SetTransType(m_Layout.panel, m_iInstance, static_cast<TransType>(m_bWipeStayOn ? 1 : 0));
                    if (!m_bFXHold)
                        ArmKeysInNextTransition(frame);
                } else if (armed && !m_bFXHold) {
                    // Only the armed DVE effects run in the next transition.
                    DebugPrintf("Need to disarm ALL BG / Keyers");
                    frame.BGArmMode(m_Layout.panel, m_iInstance, MODE_OFF);
                    DisarmKeys(frame);
                }
            }
            SendTransitionBatch();
        }
        m_bMixStayOn = m_bWipeStayOn = false;
        EndKeptFX();
    }
    ReleaseEffectHold(m_Layout.fxTimer, &m_bFXHold);
    const int result = button.SetBtnPushedState(released);
    UpdateEffectButtons();
    EndTapFrom(m_Layout.fx);
    return result;
}

int TransitionSection::ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) {
    GenericMutexLocker tickLock(m_HoldTickMutex);
    int timer = -1;
    switch (kind) {
    case HOLD_BTN_MIX:
        timer = m_Layout.mixTimer;
        break;
    case HOLD_BTN_WIPE:
        timer = m_Layout.wipeTimer;
        break;
    case HOLD_BTN_FX:
        timer = m_Layout.fxTimer;
        break;
    default:
        // Timers beyond the three effect buttons are looked up by OwnTimerOf; a negative answer
        // means the tick is not for this section.
        timer = OwnTimerOf(kind, index);
        break;
    }
    if (timer < 0)
        return SYS_OK;
    TransitionHold& hold = m_Holds[static_cast<std::size_t>(timer)];
    // Returns without stopping the timer. After press, release and a quick second press, this
    // drops the first tick and leaves the next to decide.
    if (!hold.TickActs())
        return SYS_OK;
    const bool effect = timer == m_Layout.mixTimer || timer == m_Layout.wipeTimer || timer == m_Layout.fxTimer;
    if (!hold.released) {
        if (timer == m_Layout.mixTimer || timer == m_Layout.wipeTimer) {
            (timer == m_Layout.mixTimer ? m_bMixHold : m_bWipeHold) = true;
            KeepFXOn(true);
            if (timer == m_Layout.mixTimer)
                ShowTransitionMenu("Transition Menu", QStringList());
            else
                ShowTransitionMenu("Wipe Menu", QStringList{m_Layout.wipeMenuName});
        } else if (timer == m_Layout.fxTimer) {
            m_bFXHold = true;
        } else {
            OwnHoldTicked(timer);
        }
    }
    if (effect)
        UpdateEffectButtons();
    // Reached whether or not the button was still down, so a hold acts once per press.
    hold.timer->Stop();
    return SYS_OK;
}

int TransitionSection::SetupInitState() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    // Held across both steps, so the BG arm and the key arms are sent under one lock. The BG arm
    // goes first, because its result is an argument of InitKeyArms.
    FrameCommGlobalLock lock;
    return InitKeyArms(*frame, frame->BGArmMode(m_Layout.panel, m_iInstance, MODE_ON));
}

int TransitionSection::HandleSectionEvent(int event, const char* text, bool* handled) {
    *handled = true;
    switch (event) {
    case CtrlHandler::kEventFrameConnection: {
        // This event's text has a leading word to skip, so it is parsed apart from the ones below.
        const std::vector<int> values = TransitionEventNumbers(text, 1);
        if (!values.empty())
            m_bFrameConnected = values[0] != 0;
        return SYS_OK;
    }
    // These carry no check for panel or instance: a DVE change anywhere makes the section look at
    // its state again.
    case Key::kEventDVEMode:
    case DVEChannel::kEventXPTOutput:
    case DVEEffect::kEventArmMode:
        return DVEStateChanged();
    default:
        break;
    }
    const std::vector<int> v = TransitionEventNumbers(text);
    // The text starts with panel and instance. Asking for three numbers here is what makes v[2]
    // valid in the cases below; events for another section break out and are reported as not
    // handled.
    const bool ours = v.size() >= 3 && v[0] == m_Layout.panel && v[1] == m_iInstance;
    switch (event) {
    case ME::kEventAutoTransInProgress:
        if (!ours)
            break;
        m_bAutoTransInProgress = v[2] != 0;
        SetButtonColor(m_Layout.autoSlot, m_bAutoTransInProgress ? LED_ON : LED_OFF);
        return KeyLEDsChanged();
    case ME::kEventTransInProgress:
        if (!ours)
            break;
        m_bTransInProgress = v[2] != 0;
        return KeyLEDsChanged();
    case ME::kEventTBarDead:
        if (!ours)
            break;
        m_Fader.SetDead(v[2] != 0);
        return SYS_OK;
    case ME::kEventTransTime:
        if (!ours)
            break;
        return m_pScreen->SetTextF(LABEL_LCD_BOTTOM, m_Layout.transTimeColumn, true, "%4d", v[2]);
    case ME::kEventTransType:
        if (!ours)
            break;
        return TransTypeSetting(0, v[2]);
    case CtrlPanelEvents::kEventBGArm:
    case CtrlPanelEvents::kEventBGArmNoUpdate: {
        // The echo of an arm only records it; the arm the panel did not send also redraws the lamps.
        if (!ours)
            break;
        const bool redraw = event == CtrlPanelEvents::kEventBGArmNoUpdate;
        int result = SYS_OK;
        // A value other than 0 or 1 keeps the old arm and answers SYS_RANGE, though the redraw
        // below still takes place.
        if (v[2] == 0 || v[2] == 1) {
            m_iBGArmMode = v[2];
            if (redraw)
                UpdatePanelBGButtonLED();
        } else {
            result = SYS_RANGE;
        }
        if (redraw)
            TransTypeSetting(0, m_iTransType);
        return result;
    }
    case CtrlPanelEvents::kEventMemLoad:
        if (!ours)
            break;
        return m_pScreen->SetTextF(LABEL_LCD_BOTTOM, LCD_COLUMN_0, true, "%d", v[2]);
    default:
        break;
    }
    *handled = false;
    return SYS_OK;
}

void TransitionSection::RegisterHandlerObservers(Frame& frame) {
    // A missing handler or one of another type joins nothing, and the section then gets no events
    // from it.
    if (auto* handler = dynamic_cast<CtrlHandler*>(frame.GetCtrlHandler())) {
        m_Registrations.Join(handler);
        m_Registrations.Join(OwnHandler(*handler));
        m_Registrations.Join(&handler->GetCustomHandler());
        m_Registrations.Join(&handler->GetBusHandler());
    }
}

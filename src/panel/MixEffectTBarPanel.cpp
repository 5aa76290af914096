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
struct TBarButtonPlace {
    eMixerObj object;
    int index;
};
constexpr TBarButtonPlace kTBarButtonPlaces[] = {
    {me_obj::kBGArm, 0},  {me_obj::kKeyArm, 0}, {me_obj::kKeyArm, 1}, {me_obj::kMix, 0},
    {me_obj::kWipe, 0},   {me_obj::kFXTrig, 0}, {me_obj::kCut, 0},    {me_obj::kAuto, 0},
    {me_obj::kKeyMix, 0}, {me_obj::kKeyMix, 1}, {me_obj::kKeyCut, 0}, {me_obj::kKeyCut, 1},
};

// The model events the section follows.
enum TBarEvent : int {
    kTBarEvFrameConnection = CtrlHandler::kEventFrameConnection,
    kTBarEvSource = Src::kEventSource,
    kTBarEvKeySources = Key::kEventSources,
    kTBarEvKeyModes = Key::kEventBusModes,
    kTBarEvKeyAutoTrans = Key::kEventAutoTransInProgress,
    kTBarEvKeyIgnoreTrans = Key::kEventIgnoreMETrans,
    kTBarEvDVE149 = Key::kEventDVEMode,
    kTBarEvDVEChannel = DVEChannel::kEventXPTOutput,
    kTBarEvDVEEffect = DVEEffect::kEventArmMode,
    kTBarEvAutoTrans = ME::kEventAutoTransInProgress,
    kTBarEvTransInProgress = ME::kEventTransInProgress,
    kTBarEvFaderDead = ME::kEventTBarDead,
    kTBarEvTransTime = ME::kEventTransTime,
    kTBarEvTransType = ME::kEventTransType,
    kTBarEvBGArm = CtrlPanelEvents::kEventBGArm,
    kTBarEvBGArmMode = CtrlPanelEvents::kEventBGArmNoUpdate,
    kTBarEvCustomButton = CtrlCustomHandler::kEventButton,
    kTBarEvMemoryLoad = CtrlPanelEvents::kEventMemLoad,
    kTBarEvButtonLabel = CtrlBusHandler::kEventXPTInputName,
};

constexpr auto kTBarArmLabel = static_cast<eDataLabel>(84);

} // namespace

MixEffectTBarPanel::MixEffectTBarPanel(int instance, PanelTimer::Sleep sleep)
    : m_iInstance(instance), m_eBank(instance == 0 ? BANK_ME1 : BANK_ME2), m_eTapSource(me_obj::kFXTrig) {
    tag_eSysErrors status = SYS_OK;
    m_pScreen = std::make_unique<LCDScreen>(instance, MIXER_PANEL, 0, &status);
    const struct {
        TimerSlot slot;
        ePanelHoldBtnType kind;
        unsigned char index;
    } timers[] = {{kWipeTimer, HOLD_BTN_WIPE, 0},
                  {kMixTimer, HOLD_BTN_MIX, 0},
                  {kKey1Timer, HOLD_BTN_KEY_ARM, 0},
                  {kKey2Timer, HOLD_BTN_KEY_ARM, 1},
                  {kFXTimer, HOLD_BTN_FX, 0}};
    for (const auto& t : timers)
        m_Holds[t.slot].timer =
            std::make_unique<PanelTimer>(kHoldPeriod_ms, MIXER_PANEL, instance, t.kind, t.index, this, sleep);
    for (int slot = 0; slot < kSlots; ++slot)
        m_Buttons[slot] =
            std::make_unique<BasicButton>(kTBarButtonPlaces[slot].index, LED_OFF, static_cast<eButtonColorScheme>(0));
}

MixEffectTBarPanel::~MixEffectTBarPanel() {
    // A running timer still makes the tick that follows its sleep; the section must outlive it.
    for (TransitionHold& hold : m_Holds)
        hold.timer->Stop();
    for (TransitionHold& hold : m_Holds)
        hold.timer->wait();
}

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
    if (vars == nullptr)
        return false;
    return m_iInstance == 0 ? vars->GetME1LockedOut() : vars->GetME2LockedOut();
}

int MixEffectTBarPanel::SetButtonColor(Slot slot, eLEDValue value) {
    if (LockedOut())
        return m_Buttons[slot]->SetBtnLogicValue(value);
    return SetButtonColorSingleAndPanel(m_Buttons[slot].get(), m_iInstance, kTBarButtonPlaces[slot].object,
                                        kTBarButtonPlaces[slot].index, value, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Fader

int MixEffectTBarPanel::TBarEvent(int value, bool first, bool endsOnly) {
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
    KeySettings* settings = GetKeySettingPointer(m_eBank, key, GetFrameSettings());
    return settings == nullptr || settings->GetPSTMode() == settings->GetPGMMode();
}

bool MixEffectTBarPanel::AllowMixWipeEffectLEDOn() {
    return m_iBGArmMode != 0 || KeyChanges(0) || KeyChanges(1);
}

MixEffectTBarPanel::DVESide MixEffectTBarPanel::SideOf(int key, int output) {
    DVESide side;
    Mode mode = MODE_OFF;
    IsKeyAssignedToDVE(m_eBank, static_cast<signed char>(key), static_cast<signed char>(output), GetFrameSettings(),
                       &side.found, &side.card, &side.channel, &mode);
    return side;
}

// The key's DVE mode is 1 and the channel's effect has at least two key frames to run between.
bool MixEffectTBarPanel::SideFXCapable(int key, const DVESide& side) {
    if (!side.found)
        return false;
    KeySettings* keySettings = GetKeySettingPointer(m_eBank, static_cast<signed char>(key), GetFrameSettings());
    DVEChannelSettings* channel = GetDVEChnlSettingPointer(
        static_cast<unsigned char>(side.card), static_cast<unsigned char>(side.channel), GetFrameSettings());
    return keySettings != nullptr && channel != nullptr && keySettings->GetDVEMode() == MODE_ON &&
           channel->GetDVEEffectSettings()->GetNumKeyFrames() >= 2;
}

Mode MixEffectTBarPanel::SideArmMode(const DVESide& side) {
    DVEChannelSettings* channel = GetDVEChnlSettingPointer(
        static_cast<unsigned char>(side.card), static_cast<unsigned char>(side.channel), GetFrameSettings());
    return channel == nullptr ? MODE_OFF : channel->GetDVEEffectSettings()->GetArmMode();
}

bool MixEffectTBarPanel::AllowFXTrigIndex(int key) {
    return SideFXCapable(key, SideOf(key, 0)) || SideFXCapable(key, SideOf(key, 1));
}

bool MixEffectTBarPanel::IsSpecificFXTrigArmed(int key) {
    if (!m_bKeyInNextTrans[key])
        return false;
    for (int output : {0, 1}) {
        const DVESide side = SideOf(key, output);
        if (SideFXCapable(key, side) && SideArmMode(side) == MODE_ON)
            return true;
    }
    return false;
}

namespace {
bool TBarSideArmed(BankEnum bank, int key, int output) {
    bool found = false;
    signed char card = 0;
    signed char channel = 0;
    Mode mode = MODE_OFF;
    IsKeyAssignedToDVE(bank, static_cast<signed char>(key), static_cast<signed char>(output), GetFrameSettings(),
                       &found, &card, &channel, &mode);
    if (!found)
        return false;
    KeySettings* keySettings = GetKeySettingPointer(bank, static_cast<signed char>(key), GetFrameSettings());
    DVEChannelSettings* settings = GetDVEChnlSettingPointer(static_cast<unsigned char>(card),
                                                            static_cast<unsigned char>(channel), GetFrameSettings());
    return keySettings != nullptr && settings != nullptr && keySettings->GetDVEMode() != MODE_OFF &&
           settings->GetDVEEffectSettings()->GetArmMode() != MODE_OFF;
}
} // namespace

bool MixEffectTBarPanel::GetKeyCutArmState(int key) {
    return TBarSideArmed(m_eBank, key, 0);
}

bool MixEffectTBarPanel::GetKeyFillArmState(int key) {
    return TBarSideArmed(m_eBank, key, 1);
}

bool MixEffectTBarPanel::HandleFXTrigIndex(int key, int mode, int value, bool force, bool outOfTransition) {
    FrameComm* link = GetFrameComm();
    if (link == nullptr || (!m_bKeyInNextTrans[key] && !outOfTransition))
        return false;
    bool armed = false;
    for (int output : {0, 1}) {
        const DVESide side = SideOf(key, output);
        if (!side.found) {
            DebugPrintf(output == 0 ? "KeyIndex %d, Cut n/a" : "KeyIndex %d, Fill n/a", key);
            continue;
        }
        KeySettings* keySettings = GetKeySettingPointer(m_eBank, static_cast<signed char>(key), GetFrameSettings());
        DVEChannelSettings* channel = GetDVEChnlSettingPointer(
            static_cast<unsigned char>(side.card), static_cast<unsigned char>(side.channel), GetFrameSettings());
        if (keySettings == nullptr || channel == nullptr)
            continue;
        const bool arm = keySettings->GetDVEMode() == MODE_ON &&
                         channel->GetDVEEffectSettings()->GetNumKeyFrames() >= 2 && (value == LED_ON || force);
        const int sent = arm ? mode : 0;
        link->SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, kTBarArmLabel, side.card, side.channel, sent);
        armed = armed || sent == 1;
    }
    return armed;
}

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
    if (m_bFXHold && !MixOrWipeHold()) {
        if (Pushed(kMixBtn) || Pushed(kWipeBtn))
            return SYS_OK;
        showChanges = false;
    } else if (MixOrWipeHold() && !m_bFXHold) {
        if (Pushed(kFXBtn))
            return SYS_OK;
        showArms = false;
    }
    const bool changes = KeyChanges(key);
    const bool dveArmed = GetKeyCutArmState(key) || GetKeyFillArmState(key);
    m_bKeyInNextTrans[key] = changes || dveArmed;
    m_iKeyInNextTrans[key] = m_bKeyInNextTrans[key] ? 1 : 0;
    const eLEDValue lamp = (showChanges && changes) || (showArms && dveArmed) ? LED_ON : LED_OFF;
    const Slot slot = key == 0 ? kKey1Arm : kKey2Arm;
    if (Lamp(slot) != lamp)
        SetButtonColor(slot, lamp);
    return UpdatePanelKeyLED(key, false);
}

int MixEffectTBarPanel::UpdatePanelKeyLED(int key, bool force) {
    PanelMgr* panel = GetPanelMgr();
    Frame* frame = GetFrame();
    if (panel == nullptr || frame == nullptr)
        return SYS_MISSING_IF;
    KeySettings* settings = GetKeySettingPointer(m_eBank, static_cast<signed char>(key), GetFrameSettings());
    bool on = settings != nullptr && settings->GetPGMMode() != 0;
    if (!on)
        on = !m_bIgnoreMETrans[key] && (m_bAutoTransInProgress || m_bTransInProgress) && KeyChanges(key);
    if (on != m_bKeyLEDSent[key] || force) {
        m_bKeyLEDSent[key] = on;
        panel->SetLEDState(m_iInstance, key == 0 ? me_obj::kKey1LED : me_obj::kKey2LED, 0, on);
    }
    return frame->KeyPVWPGMLEDValue(MIXER_PANEL, m_iInstance, key, m_bKeyLEDSent[key]);
}

int MixEffectTBarPanel::UpdatePanelBGButtonLED() {
    const bool fxHoldAlone = m_bFXHold && !MixOrWipeHold();
    return SetButtonColor(kBG, m_iBGArmMode != 0 && !fxHoldAlone ? LED_ON : LED_OFF);
}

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

int MixEffectTBarPanel::UpdateKeyFXTrigLabels() {
    for (int key = 0; key < kKeys; ++key) {
        const auto cell = static_cast<eLCDColumn>(key + 1);
        if (!IsSpecificFXTrigArmed(key)) {
            m_pScreen->SetText(LABEL_LCD_TOP, cell, key == 0 ? "KEY1" : "KEY2", true);
            continue;
        }
        const char* prefix = " ";
        if (KeyChanges(key)) {
            if (m_iTransType != 0 && m_iTransType != 1)
                continue;
            prefix = m_iTransType == 0 ? "M" : "W";
        }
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
    if (translator->GetLogicalButtonLabel(hub->GetME_KeyAlphaBusInfo(m_iInstance, key), label) >= 0)
        m_pScreen->SetText(LABEL_LCD_BOTTOM, static_cast<eLCDColumn>(key + 1), label.c_str(), true);
    return SYS_OK;
}

int MixEffectTBarPanel::UpdateKeyNameSettings() {
    const int first = UpdateKeyNameSetting(0);
    const int second = UpdateKeyNameSetting(1);
    return first < 0 ? first : second;
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

int MixEffectTBarPanel::ButtonEvent(eMixerObj object, eButtonState state, int index) {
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

int MixEffectTBarPanel::ButtonEventATRN(eButtonState state) {
    if (m_Buttons[kAutoBtn]->GetBtnPushedState() == state)
        return SYS_OK;
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    if (state != BUTTON_PRESSED) {
        SetPushed(kAutoBtn, BUTTON_RELEASED);
        return SYS_OK;
    }
    if (Pushed(kCutBtn))
        return SYS_OK;
    const int result = frame->SetATRN(MIXER_PANEL, m_iInstance);
    if (result >= 0)
        SetPushed(kAutoBtn, BUTTON_PRESSED);
    return result;
}

int MixEffectTBarPanel::ButtonEventCut(eButtonState state) {
    Frame* frame = GetFrame();
    if (m_Buttons[kCutBtn]->GetBtnPushedState() == state || frame == nullptr)
        return SYS_OK;
    int result = SYS_OK;
    if (state != BUTTON_PRESSED) {
        SetButtonColor(kCutBtn, LED_OFF);
    } else if (!Pushed(kAutoBtn)) {
        result = frame->SetCUT(MIXER_PANEL, m_iInstance);
        if (result >= 0)
            SetButtonColor(kCutBtn, LED_ON);
    }
    SetPushed(kCutBtn, state);
    return result;
}

int MixEffectTBarPanel::ButtonEventKeyMixCut(eMixerObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    Frame* frame = GetFrame();
    if (button == nullptr || frame == nullptr)
        return SYS_MISSING_IF;
    const Slot cutSlot = index == 0 ? kKeyCut1 : kKeyCut2;
    if (state != BUTTON_PRESSED) {
        if (object == me_obj::kKeyCut)
            SetButtonColor(cutSlot, LED_OFF);
        button->SetBtnPushedState(BUTTON_RELEASED);
        return SYS_OK;
    }
    const int result = object == me_obj::kKeyMix ? frame->SetKeyMix(MIXER_PANEL, m_iInstance, index)
                                                 : frame->SetKeyCut(MIXER_PANEL, m_iInstance, index);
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

bool MixEffectTBarPanel::EffectHeld(Slot except) {
    for (Slot slot : {kMixBtn, kWipeBtn, kFXBtn})
        if (slot != except && Pushed(slot))
            return true;
    return false;
}

void MixEffectTBarPanel::TapOnEffectPress(Slot pressed) {
    if (!EffectHeld(pressed) && Lamp(pressed) == LED_ON) {
        if (!m_bTapMode) {
            m_bTapMode = true;
            m_eTapSource = kTBarButtonPlaces[pressed].object;
            m_bTapDone = false;
        }
    } else {
        m_bTapMode = false;
        m_bTapDone = false;
    }
}

int MixEffectTBarPanel::ButtonEventARM(eMixerObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    if (button == nullptr)
        return SYS_NOT_FOUND;
    const bool bg = object == me_obj::kBGArm;
    const int key = index;
    Frame* frame = GetFrame();
    const int fxValue = Lamp(kFXBtn);

    if (state == BUTTON_PRESSED) {
        if (frame == nullptr) {
            button->SetBtnPushedState(BUTTON_PRESSED);
            return SYS_OK;
        }
        if (m_bTapMode) {
            DebugPrintf("Allow Tap In/Out, check what we are tapping in/out");
            const bool fromFX = m_eTapSource == me_obj::kFXTrig;
            const bool fromMixWipe = m_eTapSource == me_obj::kMix || m_eTapSource == me_obj::kWipe;
            if (bg) {
                if (fromFX)
                    return SYS_OK;
                frame->BGArmMode(MIXER_PANEL, m_iInstance, m_iBGArmMode == 1 ? MODE_OFF : MODE_ON);
            } else if (fromMixWipe) {
                frame->KeyArmMode(m_iInstance, key, KeyChanges(key) ? MODE_OFF : MODE_ON);
            } else if (fromFX) {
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
        if (!bg && m_bKeyInNextTrans[key])
            StartHold(key == 0 ? kKey1Timer : kKey2Timer);
        button->SetBtnPushedState(BUTTON_PRESSED);
        return SYS_OK;
    }

    const bool otherArmHeld =
        bg ? (Pushed(kKey1Arm) || Pushed(kKey2Arm)) : (Pushed(kBG) || Pushed(key == 0 ? kKey2Arm : kKey1Arm));
    if (!otherArmHeld) {
        const bool bgOn = m_bBGArmStayOn;
        std::array<bool, kKeys> fx{};
        std::array<bool, kKeys> mw{};
        for (int k = 0; k < kKeys; ++k) {
            if (m_bKeyArmStayOn[k]) {
                fx[k] = AllowFXTrigIndex(k) && fxValue == LED_ON;
                mw[k] = AllowMixWipeEffectLEDOn();
                DebugPrintf(k == 0 ? "ButtonEventARM, KeyIndex 0 = %d, %d" : "ButtonEventARM, KeyIndex 1 = %d, %d",
                            fx[k], mw[k]);
            } else {
                DebugPrintf(k == 0 ? "ButtonEventARM, KeyIndex 0 Off" : "ButtonEventARM, KeyIndex 1 Off");
            }
        }
        bool apply = true;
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
            for (int k = 0; k < kKeys; ++k)
                if (!fx[k])
                    HandleFXTrigIndex(k, 0, fxValue, true, true);
            SendTransitionBatch();
        }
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
    const bool mix = object == me_obj::kMix;
    const Slot slot = mix ? kMixBtn : kWipeBtn;
    const TimerSlot timer = mix ? kMixTimer : kWipeTimer;

    if (state == BUTTON_PRESSED) {
        TapOnEffectPress(slot);
        m_bMixStayOn = mix;
        m_bWipeStayOn = !mix;
        SetPushed(slot, BUTTON_PRESSED);
        if (Lamp(slot) == LED_ON)
            StartHold(timer);
        return SYS_OK;
    }

    if (!EffectHeld(slot)) {
        if (m_bTapDone) {
            m_bMixStayOn = m_bWipeStayOn = false;
        } else {
            // Releasing an unlit MIX or WIPE is how the operator chooses the transition type.
            if (Lamp(slot) != LED_ON)
                frame->SetTransType(MIXER_PANEL, m_iInstance, static_cast<TransType>(mix ? 0 : 1));
            const int fxValue = Lamp(kFXBtn);
            StartTransitionBatch();
            for (int k = 0; k < kKeys; ++k)
                if (IsSpecificFXTrigArmed(k) && !KeyChanges(k) && !MixOrWipeHold())
                    frame->KeyArmMode(m_iInstance, k, MODE_ON);
            if (!MixOrWipeHold()) {
                for (int k = 0; k < kKeys; ++k) {
                    if (m_bKeyFXStayOn[k])
                        HandleFXTrigIndex(k, 1, fxValue, true, false);
                    else
                        HandleFXTrigIndex(k, 0, fxValue, true, true);
                }
            }
            SendTransitionBatch();
            m_bMixStayOn = m_bWipeStayOn = false;
        }
    }
    {
        GenericMutexLocker lock(m_ShortcutMutex);
        m_Holds[timer].released = true;
        m_Holds[timer].restartPending = false;
        (mix ? m_bMixHold : m_bWipeHold) = false;
    }
    UpdateEffectButtons();
    SetPushed(slot, BUTTON_RELEASED);
    if (m_bTapMode && m_eTapSource == object)
        m_bTapMode = m_bTapDone = false;
    return SYS_OK;
}

int MixEffectTBarPanel::ButtenEventFXTrig(eMixerObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    Frame* frame = GetFrame();
    if (button == nullptr || frame == nullptr)
        return SYS_MISSING_IF;

    if (state == BUTTON_PRESSED) {
        if (!AllowFXTrig()) {
            DebugPrintf("ButtenEventFXTrig: AllowFXTrig() return false");
            return button->SetBtnPushedState(BUTTON_PRESSED);
        }
        TapOnEffectPress(kFXBtn);
        DebugPrintf("ButtenEventFXTrig: Allow FX TRIG");
        m_bKeyFXStayOn = {true, true};
        if (Lamp(kFXBtn) == LED_ON)
            StartHold(kFXTimer);
        return button->SetBtnPushedState(BUTTON_PRESSED);
    }

    if (!Pushed(kMixBtn) && !Pushed(kWipeBtn)) {
        if (!AllowFXTrig()) {
            m_bMixStayOn = m_bWipeStayOn = false;
        } else {
            const int fxValue = Lamp(kFXBtn);
            StartTransitionBatch();
            if (!m_bTapDone) {
                bool armed = false;
                if (!m_bFXHold)
                    armed = HandleFXTrig(1, fxValue, true, false);
                if (m_bMixStayOn || m_bWipeStayOn) {
                    frame->SetTransType(MIXER_PANEL, m_iInstance, static_cast<TransType>(m_bWipeStayOn ? 1 : 0));
                    if (!m_bFXHold)
                        for (int k = 0; k < kKeys; ++k)
                            if (m_bKeyInNextTrans[k] && !KeyChanges(k))
                                frame->KeyArmMode(m_iInstance, k, MODE_ON);
                } else if (armed && !m_bFXHold) {
                    // Only the armed DVE effects run in the next transition.
                    DebugPrintf("Need to disarm ALL BG / Keyers");
                    frame->BGArmMode(MIXER_PANEL, m_iInstance, MODE_OFF);
                    frame->KeyArmMode(m_iInstance, 0, MODE_OFF);
                    frame->KeyArmMode(m_iInstance, 1, MODE_OFF);
                }
            }
            SendTransitionBatch();
            m_bMixStayOn = m_bWipeStayOn = false;
        }
    }
    {
        GenericMutexLocker lock(m_ShortcutMutex);
        m_Holds[kFXTimer].released = true;
        m_Holds[kFXTimer].restartPending = false;
        m_bFXHold = false;
    }
    const int result = button->SetBtnPushedState(BUTTON_RELEASED);
    UpdateEffectButtons();
    if (m_bTapMode && m_eTapSource == me_obj::kFXTrig)
        m_bTapMode = m_bTapDone = false;
    return result;
}

int MixEffectTBarPanel::ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) {
    GenericMutexLocker tickLock(m_HoldTickMutex);
    TimerSlot slot = kMixTimer;
    switch (kind) {
    case HOLD_BTN_MIX:
        slot = kMixTimer;
        break;
    case HOLD_BTN_WIPE:
        slot = kWipeTimer;
        break;
    case HOLD_BTN_FX:
        slot = kFXTimer;
        break;
    case HOLD_BTN_KEY_ARM:
        if (index > 1)
            return SYS_OK;
        slot = index == 0 ? kKey1Timer : kKey2Timer;
        break;
    default:
        return SYS_OK;
    }
    TransitionHold& hold = m_Holds[slot];
    if (!hold.TickActs())
        return SYS_OK;
    if (!hold.released) {
        switch (slot) {
        case kMixTimer:
        case kWipeTimer:
            (slot == kMixTimer ? m_bMixHold : m_bWipeHold) = true;
            for (int k = 0; k < kKeys; ++k)
                if (IsSpecificFXTrigArmed(k))
                    m_bKeyFXStayOn[k] = true;
            if (slot == kMixTimer)
                ShowTransitionMenu("Transition Menu", QStringList());
            else
                ShowTransitionMenu("Wipe Menu", QStringList{m_iInstance == 0 ? "M/E 1" : "M/E 2"});
            break;
        case kFXTimer:
            m_bFXHold = true;
            break;
        default: {
            const int key = slot == kKey1Timer ? 0 : 1;
            // The release that follows re-applies the selection unchanged.
            m_bKeyArmStayOn = m_bKeyInNextTrans;
            m_bBGArmStayOn = m_iBGArmMode == 1;
            ShowTransitionMenu("Keyer Menu", QStringList{QString::asprintf("M/E %d, Key %d", m_iInstance + 1, key + 1)});
            break;
        }
        }
    }
    if (slot == kMixTimer || slot == kWipeTimer || slot == kFXTimer)
        UpdateEffectButtons();
    hold.timer->Stop();
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Model events

int MixEffectTBarPanel::HandleCustomEvent(int value, int state) {
    const bool pressed = state == BUTTON_PRESSED;
    auto complete = [this](int (MixEffectTBarPanel::*press)(eButtonState)) {
        const int result = (this->*press)(BUTTON_PRESSED);
        if (result >= 0)
            (this->*press)(BUTTON_RELEASED);
        return result;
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
        const int offset = (value - 10) % 4;
        const eMixerObj object = offset % 2 == 0 ? me_obj::kKeyMix : me_obj::kKeyCut;
        const int key = offset / 2;
        if (pressed)
            return ButtonEvent(object, BUTTON_PRESSED, key);
        if (state == BUTTON_RELEASED && object == me_obj::kKeyCut)
            return ButtonEvent(object, BUTTON_RELEASED, key);
    }
    return SYS_OK;
}

int MixEffectTBarPanel::ObserverUpdate(eFrameListenerEvent event, char* text) {
    if (event == kTBarEvFrameConnection) {
        const std::vector<int> values = TransitionEventNumbers(text, 1);
        if (!values.empty())
            m_bFrameConnected = values[0] != 0;
        return SYS_OK;
    }
    if (event == kTBarEvCustomButton) {
        const std::vector<int> v = TransitionEventNumbers(text);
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
    if (event == kTBarEvDVE149 || event == kTBarEvDVEChannel || event == kTBarEvDVEEffect) {
        UpdatePanelKeyButtonLED(0);
        UpdatePanelKeyButtonLED(1);
        UpdateFXTrigLED();
        return UpdateKeyFXTrigLabels();
    }
    if (event == kTBarEvButtonLabel)
        return UpdateKeyNameSettings();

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
        m_bIgnoreMETrans[v[2]] = v[3] != 0;
        return UpdatePanelKeyLED(v[2], false);
    case kTBarEvAutoTrans:
        m_bAutoTransInProgress = v[2] != 0;
        SetButtonColor(kAutoBtn, m_bAutoTransInProgress ? LED_ON : LED_OFF);
        UpdatePanelKeyLED(0, false);
        return UpdatePanelKeyLED(1, false);
    case kTBarEvTransInProgress:
        m_bTransInProgress = v[2] != 0;
        UpdatePanelKeyLED(0, false);
        return UpdatePanelKeyLED(1, false);
    case kTBarEvFaderDead:
        m_Fader.SetDead(v[2] != 0);
        return SYS_OK;
    case kTBarEvTransTime:
        return m_pScreen->SetTextF(LABEL_LCD_BOTTOM, LCD_COLUMN_3, true, "%4d", v[2]);
    case kTBarEvTransType:
        return TransTypeSetting(0, v[2]);
    case kTBarEvBGArm:
        if (v[2] != 0 && v[2] != 1)
            return SYS_RANGE;
        m_iBGArmMode = v[2];
        return SYS_OK;
    case kTBarEvBGArmMode: {
        int result = SYS_OK;
        if (v[2] == 0 || v[2] == 1) {
            m_iBGArmMode = v[2];
            UpdatePanelBGButtonLED();
        } else {
            result = SYS_RANGE;
        }
        TransTypeSetting(0, m_iTransType);
        return result;
    }
    case kTBarEvMemoryLoad:
        return m_pScreen->SetTextF(LABEL_LCD_BOTTOM, LCD_COLUMN_0, true, "%d", v[2]);
    default:
        return SYS_OK;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

int MixEffectTBarPanel::SetupInitState() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    FrameCommGlobalLock lock;
    frame->BGArmMode(MIXER_PANEL, m_iInstance, MODE_ON);
    return frame->KeyAllArmMode(MIXER_PANEL, m_iInstance, MODE_OFF, MODE_OFF);
}

int MixEffectTBarPanel::SendAllLamps(bool dark) {
    for (int slot = 0; slot < kSlots; ++slot) {
        sRGBColor color{};
        if (!dark)
            m_Buttons[slot]->GetBtnCurrentColor(&color);
        SetPanelButtonColorsSingle(m_iInstance, kTBarButtonPlaces[slot].object, color, kTBarButtonPlaces[slot].index,
                                   0);
    }
    if (PanelMgr* panel = GetPanelMgr())
        panel->UpdateTBarSliderLEDs(MIXER_PANEL, m_iInstance, 0, m_Fader.Direction(), false);
    return SYS_OK;
}

int MixEffectTBarPanel::SendInitData(eHWUpdateType update) {
    FrameCommGlobalLock lock;
    m_bFXHold = m_bMixHold = m_bWipeHold = false;
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_BACKLIGHT)
        SendAllLamps(false);
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_LABEL_LCD) {
        m_pScreen->UpdateHardware(0);
        m_pScreen->UpdateHardware(1);
    }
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
    if (frame == nullptr)
        return SYS_OK;
    FrameCommGlobalLock lock;
    if (FME* me = frame->GetMECard().GetFME(static_cast<unsigned char>(m_iInstance))) {
        RegisterTransitionObserver(me->GetBG(), this);
        RegisterTransitionObserver(me->GetME(), this);
        RegisterTransitionObserver(me, this);
        for (int k = 0; k < kKeys; ++k) {
            Key* key = me->GetKey(k);
            RegisterTransitionObserver(key, this);
            if (key != nullptr) {
                RegisterTransitionObserver(key->GetAlphaSrc(), this);
                RegisterTransitionObserver(key->GetFillSrc(), this);
            }
        }
    }
    RegisterDVEEffectObservers(*frame, this, DVEKeyFramePart::KeyFrame);
    if (auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler())) {
        RegisterTransitionObserver(handler, this);
        RegisterTransitionObserver(handler->GetMEHandler(m_iInstance), this);
        RegisterTransitionObserver(&handler->GetCustomHandler(), this);
        RegisterTransitionObserver(&handler->GetBusHandler(), this);
    }
    return SYS_OK;
}

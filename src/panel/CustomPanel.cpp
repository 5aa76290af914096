/*
 * Turns key presses on one section into the functions its bus maps to them, and keeps that
 * section's lamps, shift page and label screens in step. A hardware key becomes a logical button,
 * MapButton turns that into a button of the bus's map, and the translator carries out the
 * function. What a press began stays in m_HeldFunctions, so its release ends the same function
 * even if the map was edited meanwhile. m_Lock guards this state but is let go around the
 * translator's HandleFunction. LetGoAllButtons only queues releases; SendLetGo has to follow to
 * send them.
 */
#include "panel/CustomPanel.h"

#include "foundation/Debug.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "panel/CustomMap.h"
#include "panel/CustomTranslator.h"
#include "panel/LampColors.h"
#include "panel/PanelMgr.h"
#include "panel/PanelTimer.h"
#include "panel/PanelVocabulary.h"

#include <cstdio>

namespace {

constexpr eCustomObj kCustomButtonObj{0};
constexpr eMixerObj kMixerKeyBusObj{2};
constexpr eMixerObj kMixerKeyShiftObj{5};
// Waited after a handled press or release, once m_Lock has been let go, so other threads can use
// the section meanwhile.
constexpr unsigned short kCustomPressPause_ms = 25;
constexpr int kInitLockWait_ms = 100;
constexpr int kLabelButtonsPerScreen = 4;
// The stand-alone section has no shift lamp.
constexpr int kNoShiftLamp = -9990;
// A shift change while a custom button is held.
constexpr int kCustomButtonHeld = -5995;

// A mixer section works bus 1 for instance 0 and bus 2 for any other instance; every other panel
// type gets the first bus.
CustomBusEnum::Values CustomBusOfSection(ePanelType type, int instance) {
    if (type != MIXER_PANEL)
        return CustomBusEnum::FIRST;
    return static_cast<CustomBusEnum::Values>(instance == 0 ? 1 : 2);
}

// Any value other than LED_ON, LED_DARK included, becomes LED_ON.
eLEDValue Opposite(eLEDValue value) {
    return value == LED_ON ? LED_OFF : LED_ON;
}

} // namespace

CustomPanel::CustomPanel(ePanelType type, int instance, unsigned char buttons, unsigned short shiftOffset,
                         eButtonNumIdxType start, eButtonNumIdxType shiftButton, eButtonColorScheme scheme)
    : m_eType(type), m_iInstance(instance),
      m_Buttons(buttons, shiftOffset, start, shiftButton, type, static_cast<unsigned char>(instance), scheme, false),
      m_eBus(CustomBusOfSection(type, instance)), m_ucButtons(buttons), m_usShiftOffset(shiftOffset),
      m_eStart(start), m_eShiftButton(shiftButton), m_HeldFunctions(buttons) {
    // Label screens are built for the stand-alone section alone; in a mixer section the entries of
    // m_Screens stay null.
    if (type == CUSTOM_PANEL) {
        const int screens = IsThisABigController() ? 3 : 2;
        for (int screen = 0; screen < screens; ++screen) {
            tag_eSysErrors status = SYS_OK;
            auto lcd = std::make_unique<LCDScreen>(instance, CUSTOM_PANEL, static_cast<unsigned char>(screen), &status);
            // Blanks every cell of both rows, so the screen starts from known text. One failed
            // cell is enough for the error print, but the screen is kept all the same.
            for (int row = LABEL_LCD_TOP; row <= LABEL_LCD_BOTTOM; ++row)
                for (int column = LCD_COLUMN_0; column <= LCD_COLUMN_3; ++column)
                    if (lcd->SetText(static_cast<eLabelLCDRow>(row), static_cast<eLCDColumn>(column), "     ",
                                     false) < 0)
                        status = SYS_FAILURE;
            if (status < 0)
                ErrorPrintf("CustomPanel Constructor error creating LCD Panels");
            m_Screens[static_cast<std::size_t>(screen)] = std::move(lcd);
        }
    }
    // Dark is only the starting value: RefreshCustomPanelButtonState later gives the assigned
    // buttons LED_OFF or LED_ON from the map.
    for (int button = start; button < buttons; ++button)
        m_Buttons.SetBtnLogicValue(static_cast<eButtonNumIdxType>(button), LED_DARK);
    m_Buttons.SetShiftBtnValue(LED_OFF);
}

CustomPanel::~CustomPanel() {
    // This body runs before any member is destroyed, so the subjects are left while the lock and
    // the buttons that ObserverUpdate uses still exist.
    m_Registrations.LeaveAll();
}

// With 20 buttons, 19 passes and 20 gives SYS_RANGE. m_HeldFunctions is sized with the same count,
// so an index that passes here may be used on it.
int CustomPanel::InRangeCustomButtonInstanceIdx(int button) const {
    return button >= 0 && button < m_ucButtons ? SYS_OK : SYS_RANGE;
}

bool CustomPanel::isPanelBtnAssigned(int button) {
    CustomTranslator* translator = GetCustomTranslator();
    if (InRangeCustomButtonInstanceIdx(button) != SYS_OK || translator == nullptr)
        return false;
    // A negative result counts as unassigned. It has to be tested before the cast below, which
    // would turn -1 into button 255.
    const int mapped = MapButton(button);
    return mapped >= 0 && translator->isAssigned(static_cast<unsigned char>(m_eBus), static_cast<unsigned char>(mapped));
}

bool CustomPanel::isPanelBtnDSKFxTrigger(int button) {
    CustomTranslator* translator = GetCustomTranslator();
    if (InRangeCustomButtonInstanceIdx(button) != SYS_OK || translator == nullptr)
        return false;
    return translator->isBtnDSKFxTrigger(m_eBus, MapButton(button));
}

bool CustomPanel::isPanelBtnME2Ctrl(int button) {
    CustomTranslator* translator = GetCustomTranslator();
    if (InRangeCustomButtonInstanceIdx(button) != SYS_OK || translator == nullptr)
        return false;
    return translator->isBtnME2Control(m_eBus, MapButton(button));
}

// ----- Events

int CustomPanel::ButtonEvent(eCustomObj object, int index, eButtonState state) {
    // These buttons need no hardware lookup: the index goes on as the logical button.
    if (object != kCustomButtonObj)
        return SYS_RANGE;
    const int result = HandleButtonEvent(index, state);
    TimeDelay_ms(kCustomPressPause_ms);
    return result;
}

int CustomPanel::ButtonEvent(eMixerObj object, int hwIndex, eButtonState state) {
    if (object == kMixerKeyBusObj) {
        DebugPrintf("CustomPanel::ButtonEvent: MIXER inst %d, state %d", m_iInstance, static_cast<int>(state));
        eButtonNumIdxType logical = BUTTON_IDX_NONE;
        {
            // The lock covers the lookup and the bookkeeping only. HandleButtonEvent runs after
            // it, since PressButton and ReleaseButton call the translator with m_Lock free.
            GenericMutexLocker lock(m_Lock);
            // A release lands on the button its press reached, on the page shown at the press: the shift may have
            // ended meanwhile.
            const auto pressed = m_PressedAt.find(hwIndex);
            // Say key 3 reached logical button 14 when pressed: its release takes 14 from
            // m_PressedAt, where a new lookup after a shift change could give another button. A
            // release without a stored press falls through to the lookup.
            if (state != BUTTON_PRESSED && pressed != m_PressedAt.end()) {
                logical = static_cast<eButtonNumIdxType>(pressed->second);
                m_PressedAt.erase(pressed);
            } else {
                // A failed lookup ends the event at once: nothing is stored and no pause follows.
                const int filtered = m_Buttons.FilterHwtoLogicalBtn(static_cast<eButtonNumIdxType>(hwIndex), &logical);
                if (filtered < 0)
                    return filtered;
            }
            // A second press of the same key overwrites its entry, so the release follows the
            // latest press.
            if (state == BUTTON_PRESSED)
                m_PressedAt[hwIndex] = logical;
        }
        const int result = HandleButtonEvent(logical, state);
        TimeDelay_ms(kCustomPressPause_ms);
        return result;
    }
    if (object == kMixerKeyShiftObj)
        return ToggleShiftButton(kMixerKeyShiftObj);
    return SYS_RANGE;
}

int CustomPanel::HandleButtonEvent(int button, eButtonState state) {
    if (InRangeCustomButtonInstanceIdx(button) != SYS_OK)
        return SYS_RANGE;
    // Any state but BUTTON_PRESSED is taken as a release.
    return state == BUTTON_PRESSED ? PressButton(button) : ReleaseButton(button);
}

// Works in three steps: the press is recorded under the lock, the function is sent without it, and
// the lock is taken again to mark the press as sent. A release that comes from another thread in
// between finds sent still false, sets endWanted and leaves the sending to this thread, so the
// translator gets the press before its release.
int CustomPanel::PressButton(int button) {
    CustomTranslator* translator = GetCustomTranslator();
    // Pressed again while still held: its release was lost, so what the first press began ends first.
    ReleaseButton(button);
    const auto index = static_cast<std::size_t>(button);
    CustomTranslator::Function function{};
    int result = SYS_OK;
    {
        GenericMutexLocker lock(m_Lock);
        // An M/E row's section left meanwhile (custom mode turned off, a lock-out) takes no press: nothing is held.
        if (!isPanelBtnAssigned(button) || translator == nullptr || (m_eType == MIXER_PANEL && !m_bCustomSelect))
            return SYS_OK;
        // LED_ON is drawn but not stored, so DrawButtonCurrent can later bring back the value the
        // lamp had.
        DrawButton(button, LED_ON);
        // This push state is what ToggleShiftButton and SetShiftBtnValue ask for when they refuse
        // a shift change.
        result = m_Buttons.SetBusBtnPushState(static_cast<eButtonNumIdxType>(button), BUTTON_PRESSED);
        // Read once and kept: the press and the release both use this copy, whatever happens to
        // the map while the button is down.
        function = translator->GetButtonFunction(m_eBus, MapButton(button));
        m_HeldFunctions[index] = HeldPress{function};
    }
    translator->HandleFunction(m_eBus, MapButton(button), function, BUTTON_PRESSED);
    bool endNow = false;
    {
        GenericMutexLocker lock(m_Lock);
        std::optional<HeldPress>& held = m_HeldFunctions[index];
        if (held) {
            held->sent = true;
            // The wish to end is read and the entry cleared under one lock, so no other thread can
            // send this release a second time.
            endNow = held->endWanted;
            if (endNow)
                held.reset();
        }
    }
    // Let go while the press was on its way: the release is sent after it.
    if (endNow)
        translator->HandleFunction(m_eBus, MapButton(button), function, BUTTON_RELEASED);
    GenericMutexLocker lock(m_Lock);
    // The function just sent may have switched the state this lamp shows, so the stored value is
    // renewed. It is drawn only for an ended press; a button still down keeps its lit lamp.
    RefreshFunctionLamp(button);
    if (endNow)
        DrawButtonCurrent(button);
    return result;
}

// Without a held press it does nothing, so PressButton can call it every time, and a release that
// comes after LetGoAllButtons took the press is not sent twice. The index is used unchecked here;
// HandleButtonEvent has tested it.
int CustomPanel::ReleaseButton(int button) {
    CustomTranslator::Function function{};
    {
        GenericMutexLocker lock(m_Lock);
        std::optional<HeldPress>& held = m_HeldFunctions[static_cast<std::size_t>(button)];
        if (!held)
            return SYS_OK;
        if (!held->sent) {
            // The press is still on its way from another thread: its sender ends it once it has gone.
            held->endWanted = true;
            return m_Buttons.SetBusBtnPushState(static_cast<eButtonNumIdxType>(button), BUTTON_RELEASED);
        }
        function = held->function;
        // Cleared before the lock is let go, so a second release arriving during the send finds
        // nothing to end.
        held.reset();
    }
    if (CustomTranslator* translator = GetCustomTranslator())
        translator->HandleFunction(m_eBus, MapButton(button), function, BUTTON_RELEASED);
    GenericMutexLocker lock(m_Lock);
    // Refresh before draw: the first stores the state the function has left behind, the second
    // shows what is stored.
    RefreshFunctionLamp(button);
    DrawButtonCurrent(button);
    return m_Buttons.SetBusBtnPushState(static_cast<eButtonNumIdxType>(button), BUTTON_RELEASED);
}

// Changes the stored value only and leaves drawing to the caller. A button of neither kind keeps
// its value.
void CustomPanel::RefreshFunctionLamp(int button) {
    if (isPanelBtnME2Ctrl(button))
        RefreshME2CtrlButton(button);
    else if (isPanelBtnDSKFxTrigger(button))
        RefreshDSKFxTriggerButton(button);
}

// ----- Lamps

int CustomPanel::DrawButton(int button, eLEDValue value) {
    sRGBColor color;
    const auto index = static_cast<eButtonNumIdxType>(button);
    const int got = m_Buttons.GetBtnColorForValue(index, value, &color);
    if (got < 0)
        return got;
    // The stand-alone section addresses its lamps by logical button; a mixer row needs the
    // hardware index worked out below.
    if (m_eType == CUSTOM_PANEL)
        return SetPanelButtonColorsSingle(m_iInstance, kCustomButtonObj, color, button);
    // With custom mode off the row's lamps are left alone, and that counts as success.
    if (!m_bCustomSelect)
        return SYS_OK;
    eButtonNumIdxType hw = BUTTON_IDX_NONE;
    const int filtered = m_Buttons.FilterLogicalToHwBtn(index, &hw);
    if (filtered < 0) {
        DebugPrintf("SetPnlBtnColors  FilterLogicalToHwBtn failed %d", filtered);
        return filtered;
    }
    return SetPanelButtonColorsRGB(m_iInstance, kMixerKeyBusObj, color, hw);
}

int CustomPanel::DrawButtonCurrent(int button) {
    eLEDValue value = LED_DARK;
    const int got = m_Buttons.GetBtnLogicValue(static_cast<eButtonNumIdxType>(button), &value);
    return got < 0 ? got : DrawButton(button, value);
}

int CustomPanel::DrawShiftLamp() {
    // Custom mode is not tested here, so callers check m_bCustomSelect before they ask for the
    // lamp.
    if (m_eType != MIXER_PANEL)
        return kNoShiftLamp;
    sRGBColor color;
    m_Buttons.GetShiftLEDColor(&color);
    return SetPanelButtonColorsRGB(m_iInstance, kMixerKeyShiftObj, color, 0);
}

// Stores lamp values without sending any of them, so it has to run before
// RefreshPanelButtonColors, as SendInitData does.
int CustomPanel::RefreshCustomPanelButtonState() {
    GenericMutexLocker lock(m_Lock);
    if (GetCustomTranslator() == nullptr)
        return SYS_MISSING_IF;
    for (int button = FirstButton(); button < m_ucButtons; ++button) {
        const auto index = static_cast<eButtonNumIdxType>(button);
        if (!isPanelBtnAssigned(button)) {
            m_Buttons.SetBtnLogicValue(index, LED_DARK);
            continue;
        }
        // LED_OFF is the value of every assigned button at first; the two kinds that show a state
        // then overwrite it.
        m_Buttons.SetBtnLogicValue(index, LED_OFF);
        if (isPanelBtnME2Ctrl(button))
            RefreshME2CtrlButton(button);
        else if (isPanelBtnDSKFxTrigger(button))
            RefreshDSKFxTriggerButton(button);
    }
    return SYS_OK;
}

bool CustomPanel::isDSKFxTriggerOn() {
    CtrlMain* hub = GetCtrlMainMgr();
    const eLEDValue value = hub != nullptr && hub->GetDSKFXButtonState() ? LED_ON : LED_OFF;
    DebugPrintf("isDSKFxTriggerOn eLEDValue = %d ", static_cast<int>(value));
    return value == LED_ON;
}

int CustomPanel::RefreshDSKFxTriggerButton(int button) {
    // Callers such as RefreshCustomPanelButtonState already hold m_Lock at this point, so the lock
    // must allow the same thread to take it again.
    GenericMutexLocker lock(m_Lock);
    // Without the main control the lamp keeps its last value instead of going to LED_OFF.
    if (GetCtrlMainMgr() == nullptr || !isPanelBtnDSKFxTrigger(button))
        return SYS_OK;
    return m_Buttons.SetBtnLogicValue(static_cast<eButtonNumIdxType>(button), isDSKFxTriggerOn() ? LED_ON : LED_OFF);
}

int CustomPanel::RefreshDSKFxTriggerButtons() {
    GenericMutexLocker lock(m_Lock);
    int result = SYS_OK;
    for (int button = FirstButton(); button < m_ucButtons; ++button)
        result = RefreshDSKFxTriggerButton(button);
    return result;
}

int CustomPanel::RefreshME2CtrlButton(int button) {
    GenericMutexLocker lock(m_Lock);
    if (!isPanelBtnME2Ctrl(button))
        return SYS_OK;
    SystemVars* vars = GetSystemVars();
    // Lit only while both the master mode and the panel mode are on; missing system variables
    // count as off.
    const bool on = vars != nullptr && vars->GetMasterME2CtrlMode() && vars->GetME2CtrlPanelMode();
    return m_Buttons.SetBtnLogicValue(static_cast<eButtonNumIdxType>(button), on ? LED_ON : LED_OFF);
}

int CustomPanel::RefreshME2CtrlButtons() {
    GenericMutexLocker lock(m_Lock);
    int result = SYS_OK;
    for (int button = FirstButton(); button < m_ucButtons; ++button)
        result = RefreshME2CtrlButton(button);
    return result;
}

int CustomPanel::RefreshPanelButtonColors(bool /*flag*/) {
    GenericMutexLocker lock(m_Lock);
    const bool row = m_eType == MIXER_PANEL;
    int result = SYS_OK;
    if (IsThisABigController()) {
        WarnBigController("RefreshPanelButtonColors");
        // On a big controller every button is drawn in one pass, whatever the shift.
        for (int button = m_eStart; button < m_ucButtons; ++button)
            result = DrawButtonCurrent(button);
        if (row && m_bCustomSelect) {
            sRGBColor color;
            // Takes the color the start button would have when dark and sends it by hardware
            // index, past the stored lamp values.
            m_Buttons.GetBtnColorForValue(m_eStart, LED_DARK, &color);
            result = SetPanelButtonColorsRGB(m_iInstance, kMixerKeyBusObj, color, 61);
        }
        return result;
    }
    eLEDValue shift = LED_OFF;
    m_Buttons.GetShiftBtnValue(&shift);
    if (shift != LED_ON) {
        // On a row the last m_usShiftOffset buttons are left out while the shift is off: with 21
        // buttons and an offset of 10, the loop ends after button 10 and 11 to 20 wait for the
        // shift.
        const int last = row ? m_ucButtons - m_usShiftOffset : m_ucButtons;
        for (int button = FirstButton(); button < last; ++button) {
            RefreshME2CtrlButton(button);
            result = DrawButtonCurrent(button);
        }
    } else {
        for (int button = 11; button <= 20; ++button) {
            eButtonNumIdxType hw = BUTTON_IDX_NONE;
            // A button with no hardware key is passed over, and result keeps what the button
            // before it gave.
            if (m_Buttons.FilterLogicalToHwBtn(static_cast<eButtonNumIdxType>(button), &hw) < 0)
                continue;
            RefreshME2CtrlButton(button);
            result = DrawButtonCurrent(button);
        }
    }
    if (row) {
        if (m_bCustomSelect)
            result = DrawShiftLamp();
        if (m_bCustomSelect) {
            sRGBColor color;
            m_Buttons.GetBtnColorForValue(m_eStart, LED_DARK, &color);
            result = SetPanelButtonColorsRGB(m_iInstance, kMixerKeyBusObj, color, 0);
        }
    }
    return result;
}

// ----- Labels

int CustomPanel::RefreshCustomPanelLabelText() {
    GenericMutexLocker lock(m_Lock);
    // Label texts are written for the first bus only; a section on another bus answers SYS_OK and
    // touches no screen.
    if (m_eBus != CustomBusEnum::FIRST)
        return SYS_OK;
    CustomTranslator* translator = GetCustomTranslator();
    int result = SYS_OK;
    for (int button = m_eStart; button < m_ucButtons; ++button) {
        // Starts empty for each button, so an unassigned one replaces its old label with an empty
        // text instead of keeping it.
        std::string label;
        if (translator == nullptr)
            DebugPrintf("error Translator is null");
        else if (isPanelBtnAssigned(button))
            translator->GetLogicalButtonLabel(static_cast<unsigned char>(m_eBus), static_cast<unsigned char>(button),
                                              label);
        std::string top;
        std::string bottom;
        GetPaddedTopAndBottomLCDStrings(label, &top, &bottom);
        // Button 6 gets screen 6 / 4 = 1 and column 6 % 4 = 2, both counted from 0.
        const int screen = button / kLabelButtonsPerScreen;
        const auto column = static_cast<eLCDColumn>(button % kLabelButtonsPerScreen);
        result = LCD_SetText(screen, LABEL_LCD_TOP, column, top.c_str(), false);
        result = LCD_SetText(screen, LABEL_LCD_BOTTOM, column, bottom.c_str(), false);
    }
    return result;
}

int CustomPanel::RefreshPanelLabelTextAndColor() {
    GenericMutexLocker lock(m_Lock);
    if (IsThisABigController())
        return SYS_OK;
    if (m_eType != MIXER_PANEL || !m_bCustomSelect) {
        RefreshCustomPanelLabelText();
        return SYS_OK;
    }
    eLEDValue shift = LED_OFF;
    // The shift is needed for the row's labels; when it cannot be read, the screens are left as
    // they were.
    if (const int got = m_Buttons.GetShiftBtnValue(&shift); got < 0) {
        ErrorPrintf("RefreshAllMixerLCDWithCustomBusInfo getShiftBtnValue failed");
        return got;
    }
    return RefreshAllMixerLCDWithCustomBusInfo(m_eType, m_iInstance, m_iInstance == 0 ? kLCDGreen : kLCDYellow,
                                               shift);
}

int CustomPanel::LCD_SetText(int screen, eLabelLCDRow row, eLCDColumn column, const char* text, bool send) {
    GenericMutexLocker lock(m_Lock);
    if (screen < 0 || screen >= kMaxScreens)
        return SYS_RANGE;
    // Null where the constructor built no screen, as for every screen of a mixer section.
    LCDScreen* lcd = m_Screens[static_cast<std::size_t>(screen)].get();
    if (lcd == nullptr) {
        ErrorPrintf("LCD Pointer is NULL");
        return SYS_MISSING_IF;
    }
    return lcd->SetText(row, column, text, send);
}

// ----- Shift

int CustomPanel::LetGoAllButtons() {
    // Moves each held press into m_LetGo without calling the translator. SendLetGo does that later
    // and should be called without m_Lock held, or its own unlocking would not free the lock for
    // the send.
    GenericMutexLocker lock(m_Lock);
    for (int button = 0; button < m_ucButtons; ++button) {
        std::optional<HeldPress>& held = m_HeldFunctions[static_cast<std::size_t>(button)];
        if (!held)
            continue;
        // A press still on its way from another thread is ended by its sender once it has gone.
        if (!held->sent) {
            held->endWanted = true;
            continue;
        }
        // The mapped button is stored beside the function, so SendLetGo needs no lookup after the
        // page or the mode has changed.
        m_LetGo.push_back({button, MapButton(button), held->function});
        held.reset();
    }
    // Clears the marks of all buttons, also of those whose release is still to be sent, so they no
    // longer hold up a shift change.
    return m_Buttons.ClearAllButtonPushStates();
}

int CustomPanel::SendLetGo() {
    std::vector<LetGo> letGo;
    {
        GenericMutexLocker lock(m_Lock);
        // Swapping empties the queue in one step under the lock: two threads that call this cannot
        // send the same release twice.
        letGo.swap(m_LetGo);
    }
    if (letGo.empty())
        return SYS_OK;
    if (CustomTranslator* translator = GetCustomTranslator())
        for (const LetGo& press : letGo)
            translator->HandleFunction(m_eBus, press.mapped, press.function, BUTTON_RELEASED);
    GenericMutexLocker lock(m_Lock);
    // Lamps are redrawn only after all the releases have gone out, so they show the state the
    // whole group left behind.
    for (const LetGo& press : letGo) {
        RefreshFunctionLamp(press.button);
        DrawButtonCurrent(press.button);
    }
    return SYS_OK;
}

// This section takes over the other's shift value, and the other is left at LED_OFF. Only the
// stored values change; nothing is drawn. The two instances must differ, as the lock order is
// taken from them.
int CustomPanel::switchShiftState(CustomPanel& other) {
    // Both sections' locks, M/E 1's first whichever way the shift goes.
    CustomPanel& first = m_iInstance < other.m_iInstance ? *this : other;
    CustomPanel& second = m_iInstance < other.m_iInstance ? other : *this;
    // With one fixed order, two threads that move the shift in opposite directions cannot each
    // hold one lock and wait for the other.
    GenericMutexLocker firstLock(first.m_Lock);
    GenericMutexLocker secondLock(second.m_Lock);
    eLEDValue value = LED_OFF;
    other.m_Buttons.GetShiftBtnValue(&value);
    m_Buttons.SetShiftBtnValue(value);
    return other.m_Buttons.SetShiftBtnValue(LED_OFF);
}

int CustomPanel::EndShift() {
    // SetShiftBtnValue would answer kCustomButtonHeld while a button is down, so this goes to
    // ShowShift directly.
    GenericMutexLocker lock(m_Lock);
    eLEDValue value = LED_OFF;
    m_Buttons.GetShiftBtnValue(&value);
    // Even with a button of the shifted page still held: that button's release ends the function its press began.
    return value == LED_OFF ? SYS_OK : ShowShift(LED_OFF);
}

int CustomPanel::ToggleShiftButton(eMixerObj object) {
    GenericMutexLocker lock(m_Lock);
    if (object != kMixerKeyShiftObj) {
        DebugPrintf("CustomPanel::ToggleShiftButton()");
        return SYS_RANGE;
    }
    eButtonNumIdxType held = BUTTON_IDX_NONE;
    // held is tested as well as the result, so SYS_OK with no button named does not block the
    // shift.
    if (m_Buttons.GetFirstButtonPushState(BUTTON_PRESSED, &held) == SYS_OK && held != BUTTON_IDX_NONE)
        return kCustomButtonHeld;
    eLEDValue value = LED_OFF;
    m_Buttons.GetShiftBtnValue(&value);
    // SetShiftBtnValue tests for a held button again, with the same answer, since m_Lock is kept
    // from the first test on.
    return SetShiftBtnValue(object, Opposite(value));
}

int CustomPanel::SetShiftBtnValue(eMixerObj object, eLEDValue value) {
    GenericMutexLocker lock(m_Lock);
    // Either of the row's two objects is accepted here, while ToggleShiftButton takes the shift
    // key alone.
    if (object != kMixerKeyBusObj && object != kMixerKeyShiftObj) {
        DebugPrintf("CustomPanel::SetShiftBtnValue()");
        return SYS_RANGE;
    }
    eButtonNumIdxType held = BUTTON_IDX_NONE;
    if (m_Buttons.GetFirstButtonPushState(BUTTON_PRESSED, &held) == SYS_OK && held != BUTTON_IDX_NONE)
        return kCustomButtonHeld;
    return ShowShift(value);
}

// Takes no lock, so callers must hold m_Lock. The push marks are cleared but m_HeldFunctions is
// not: a button still down can end its function later. The new shift must be stored before the two
// refreshes, because both read it back to choose what they draw.
int CustomPanel::ShowShift(eLEDValue value) {
    m_Buttons.ClearAllButtonPushStates();
    int result = m_Buttons.SetShiftBtnValue(value);
    if (result >= 0 && m_bCustomSelect)
        result = DrawShiftLamp();
    RefreshPanelButtonColors(false);
    RefreshPanelLabelTextAndColor();
    return result;
}

// ----- Model

int CustomPanel::SendInitData(eHWUpdateType update) {
    if (GetPanelMgr() == nullptr)
        return SYS_OK;
    if (m_eType == MIXER_PANEL && !getCustomSelectKey())
        return SYS_OK;
    // The global mutex is tried before m_Lock, but ObserverUpdate arrives with m_Lock already
    // held. The wait is therefore limited to 100 ms, so that a thread holding the global mutex and
    // waiting for m_Lock cannot block this one for good.
    GenericMUTEX* global = GetFrameCommMutex();
    // The lamps are resent in any case: a section left out of a resend would show what the panel showed before (a
    // test pattern, a lost link) until some later change redraws it.
    const bool locked = global != nullptr && global->getMutexIfPossible(kInitLockWait_ms) == SYS_OK;
    if (global != nullptr && !locked)
        ErrorPrintf(" Cant get mutex in CustomPanel::SendInitData  busType %d", static_cast<int>(m_eBus));
    GenericMutexLocker lock(m_Lock);
    // Values come first and colors last, since RefreshPanelButtonColors draws what is stored by
    // then.
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_BACKLIGHT)
        RefreshCustomPanelButtonState();
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_LCD_COLOR || update == HW_UPDATE_BUTTON_LCD)
        RefreshPanelLabelTextAndColor();
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_BACKLIGHT)
        RefreshPanelButtonColors(false);
    if (m_eType == CUSTOM_PANEL && (update == HW_UPDATE_ALL || update == HW_UPDATE_LABEL_LCD))
        for (int screen = 0; screen < 2; ++screen)
            if (LCDScreen* lcd = m_Screens[static_cast<std::size_t>(screen)].get()) {
                lcd->UpdateHardware(0);
                lcd->UpdateHardware(1);
            }
    // Released only if the wait succeeded; after a timeout this thread does not own the mutex.
    if (locked)
        global->releaseMutex();
    return SYS_OK;
}

int CustomPanel::RegisterObservers() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    FrameCommGlobalLock lock;
    // The cast gives null for a missing handler as well as for one of another type, so one test
    // covers both.
    auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
    if (handler == nullptr)
        return SYS_MISSING_IF;
    // The stand-alone section listens to the main handler too; a mixer section joins the custom
    // handler alone.
    if (m_eType == CUSTOM_PANEL)
        m_Registrations.Join(handler);
    // A refusal is printed by the subject.
    m_Registrations.Join(handler->GetCustomHandler());
    return SYS_OK;
}

int CustomPanel::ObserverUpdate(eFrameListenerEvent event, char* text) {
    GenericMutexLocker lock(m_Lock);
    int bus = -1, first = 0, second = 0, third = 0, state = 0;
    switch (event) {
    case CtrlCustomHandler::kEventButton:
        // Of the five numbers, the first is compared with this section's bus, the third with the
        // map type, the fourth with the system function and the fifth with the button state. A
        // text with fewer is ignored.
        if (std::sscanf(text, "%d %d %d %d %d", &bus, &first, &second, &third, &state) != 5)
            return SYS_OK;
        // Only the M/E rows' sections show these states; the stand-alone section redraws on its own press.
        if (m_eType != MIXER_PANEL || bus != m_eBus || second != CUSTOM_MAP_SYSTEM || state != BUTTON_PRESSED)
            return SYS_OK;
        if (third == CUSTOM_SYS_ME2_CONTROL)
            RefreshME2CtrlButtons();
        else if (third == CUSTOM_SYS_DSK_FX)
            RefreshDSKFxTriggerButtons();
        else
            return SYS_OK;
        // The refreshes above only store new values; this makes them visible.
        return RefreshPanelButtonColors(false);
    case CtrlCustomHandler::kEventRefreshBtn:
        return SendInitData(HW_UPDATE_ALL);
    case CtrlCustomHandler::kEventRefreshMap:
        // A map change on another bus, or a text without a number, leaves this section as it is.
        if (std::sscanf(text, "%d", &bus) == 1 && bus == m_eBus)
            return SendInitData(HW_UPDATE_BUTTON_BACKLIGHT);
        return SYS_OK;
    default:
        return SYS_OK;
    }
}

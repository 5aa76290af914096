/*
 * Drives the memory keypad: arms a store or recall, collects a register number, chooses the parts
 * it covers and runs it. Keys, hold timers and model events come in by separate doors and mostly
 * run under the register manager's lock followed by the panel lock. The manager holds the active
 * mode, number and enabled parts; the keypad holds what it shows. The lamps of STR and RCL double
 * as the sign that a mode is armed. Recalls from custom buttons or remote callers use the same run
 * step as ENTER, without pressing keys.
 */
#include "panel/MemoryPanel.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/AUXOut.h"
#include "live/AuxMixer.h"
#include "live/Card.h"
#include "live/MECard.h"
#include "live/NACard.h"
#include "live/UOCard.h"
#include "live/UOChannel.h"
#include "memory/PresetMgr.h"
#include "panel/LampColors.h"

#include <cstdio>
#include <utility>

namespace {

constexpr eButtonColorScheme kKeypadScheme{0};
constexpr const char* kMemoryMenu = "Memory Menu";
// Four characters wide, like the text from RegisterText, so that it covers a number of any length
// on the line.
constexpr const char* kIdleRegister = " -  ";
constexpr const char* kNoDescription = "          ";
constexpr unsigned char kKeypadMEAuxBuses = 6;

// A run the register manager refused has been said already when it was a locked register's store, or anything while
// a restore waits for Restart (both -9998), or a store whose files could not be written (-9999): it is said once.
bool RefusalAlreadySaid(Frame& frame, tag_eMemoryStoreRecall mode, int status) {
    if (mode == kMemoryModeStore && status == SYS_FAILURE)
        return true;
    return status == SYS_WRONG_TYPE && (mode == kMemoryModeStore || frame.IsRestoreAwaitingRestart());
}
// RegisterObservers tries this many places for each kind of card and passes over the empty ones.
constexpr unsigned kKeypadCardsPerKind = 3;
constexpr unsigned kKeypadOutputChannels = 2;

struct ModulePlace {
    eEMEMObj object;
    int index;
};

// Where each memory function's module button sits.
constexpr ModulePlace kModulePlaces[MEM_FUNC_COUNT] = {
    {EMEM_MODULE_ME, 0},     {EMEM_MODULE_ME, 1},    {EMEM_MODULE_HME, 0}, {EMEM_MODULE_SYS, 0},
    {EMEM_MODULE_CUSTOM, 0}, {EMEM_MODULE_STILL, 0}, {EMEM_MODULE_AUX, 0}, {EMEM_MODULE_DVE, 0},
};

// The memory function of a module button; -1 for another button.
int MemoryFunctionOf(eEMEMObj object, int index) {
    for (int function = 0; function < MEM_FUNC_COUNT; ++function)
        if (kModulePlaces[function].object == object && kModulePlaces[function].index == index)
            return function;
    return -1;
}

// An unknown function is printed and answered with a real place, the half M/E button. A caller
// must therefore check the range itself before it lights anything there, as SetModuleButtonMode
// does.
ModulePlace TranslateMemoryFunctionToMEMObj(int function) {
    if (function < 0 || function >= MEM_FUNC_COUNT) {
        ErrorPrintf("TranslateMemoryFunctionToMEMObj %d not handled!", function);
        return {EMEM_MODULE_HME, 0};
    }
    return kModulePlaces[function];
}

// A custom button event ("bus button type value state") that recalls a register: a memory function's press.
bool IsCustomRecallPress(const char* text) {
    int bus = 0, button = 0, type = 0, value = 0, state = 0;
    return text != nullptr && std::sscanf(text, "%d %d %d %d %d", &bus, &button, &type, &value, &state) == 5 &&
           type == CUSTOM_MAP_MEMORY && state == BUTTON_PRESSED;
}

std::string RegisterText(int number) {
    char text[16];
    // Right-aligned in four columns: 7 becomes three blanks and a 7, and 1000 fills the field.
    std::snprintf(text, sizeof text, "%4d", number);
    return text;
}

} // namespace

// The one place that sets the lock order: the register manager's lock first, then the panel lock.
// Taking the panel lock first and calling the manager afterwards could deadlock with another
// thread in here. Work run inside may come back, as RunActiveRegister does through
// RegisterChanged, so both locks have to admit the thread that already holds them. The register
// manager must exist.
template <class Work> int MemoryPanel::KeypadLocked(Work&& work) {
    return GetPresetMgr()->RunLocked([&] {
        GenericMutexLocker guard(m_Mutex);
        return work();
    });
}

MemoryPanel::MemoryPanel(int instance, PanelTimer::Sleep sleep, QString calibrationProgram)
    : m_iInstance(instance), m_STR(instance, LED_OFF, kKeypadScheme), m_RCL(instance, LED_OFF, kKeypadScheme),
      m_Modules{
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
      },
      m_Digits{
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
          BasicButton(instance, LED_OFF, kKeypadScheme), BasicButton(instance, LED_OFF, kKeypadScheme),
      },
      m_CLEAR(instance, LED_OFF, kKeypadScheme), m_ENTER(instance, LED_OFF, kKeypadScheme),
      m_BACKSPACE(instance, LED_OFF, kKeypadScheme), m_FINEADJUST(instance, LED_OFF, kKeypadScheme),
      m_PERIOD(instance, LED_OFF, kKeypadScheme), m_TRIMUP(instance, LED_OFF, kKeypadScheme),
      m_TRIMDOWN(instance, LED_OFF, kKeypadScheme), m_INVERT(instance, LED_OFF, kKeypadScheme),
      m_Calibration(std::move(calibrationProgram)) {
    // For the STR and RCL hold, first means that the press has not yet become a long one, so it
    // starts as true.
    m_FunctionHold.first = true;
    const auto makeTimer = [&](ePanelHoldBtnType kind) {
        return std::make_unique<PanelTimer>(kHoldPeriod_ms, EMEM_PANEL, instance, kind, 0, this, sleep);
    };
    m_FunctionHold.timer = makeTimer(HOLD_BTN_MEM_FUNCTION);
    m_CustomHold.timer = makeTimer(HOLD_BTN_MEM_CUSTOM);
    m_StillHold.timer = makeTimer(HOLD_BTN_MEM_STILL);
    m_ClearHold.timer = makeTimer(HOLD_BTN_MEM_CLEAR);
    tag_eSysErrors status = SYS_OK;
    // The screen has to exist before the number is set, because SetLCDRegNumber goes on to
    // UpdateLCDPanel, which writes to it.
    m_pLCD = std::make_unique<LCDScreen>(instance, EMEM_PANEL, 0, &status);
    SetLCDRegNumber(0, false);
    m_pLCD->SetTextTwentyChar(LABEL_LCD_TOP, "STR:  -             ", false);
    m_pLCD->SetText(LABEL_LCD_BOTTOM, LCD_COLUMN_0, "RCL:", false);
    m_pLCD->SetText(LABEL_LCD_BOTTOM, LCD_COLUMN_1, kIdleRegister, false);
    m_pLCD->SetTextTenChar(LABEL_LCD_BOTTOM, LCD_COLUMN_2, kNoDescription, false);
}

MemoryPanel::~MemoryPanel() {
    // Leaving the subjects comes before the panel lock is taken, and the timers are stopped after
    // that, so that neither source of events is left running while the members go.
    UnRegisterObservers();
    GenericMutexLocker guard(m_Mutex);
    for (Hold* hold : {&m_FunctionHold, &m_CustomHold, &m_StillHold, &m_ClearHold})
        if (hold->timer)
            hold->timer->Stop();
    WaitForCalibration();
}

void MemoryPanel::WaitForCalibration() {
    m_Calibration.Wait();
}

// Finds the key for an object and index, or null when the keypad has none. Single keys accept
// index 0, digits 0 to 9, and anything else is looked up in the table of module places. Callers
// rely on the null to refuse an event.
BasicButton* MemoryPanel::GetButton(eEMEMObj object, int index) {
    switch (static_cast<int>(object)) {
    case EMEM_RCL:
        return index == 0 ? &m_RCL : nullptr;
    case EMEM_STR:
        return index == 0 ? &m_STR : nullptr;
    case EMEM_NUMBER:
        return index >= 0 && index < 10 ? &m_Digits[static_cast<std::size_t>(index)] : nullptr;
    case EMEM_CLEAR:
        return index == 0 ? &m_CLEAR : nullptr;
    case EMEM_ENTER:
        return index == 0 ? &m_ENTER : nullptr;
    case EMEM_BACKSPACE:
        return index == 0 ? &m_BACKSPACE : nullptr;
    case EMEM_FINE_ADJUST:
        return index == 0 ? &m_FINEADJUST : nullptr;
    case EMEM_TRIM_DOWN:
        return index == 0 ? &m_TRIMDOWN : nullptr;
    case EMEM_TRIM_UP:
        return index == 0 ? &m_TRIMUP : nullptr;
    case EMEM_INVERT:
        return index == 0 ? &m_INVERT : nullptr;
    case EMEM_PERIOD:
        return index == 0 ? &m_PERIOD : nullptr;
    default: {
        const int function = MemoryFunctionOf(object, index);
        return function < 0 ? nullptr : &m_Modules[static_cast<std::size_t>(function)];
    }
    }
}

// ----- Lamps

int MemoryPanel::SendButtonLamp(BasicButton& button, eEMEMObj object, int index) {
    // Repaints a key from the state it already has, without changing it. SendInitData uses this to
    // bring the hardware back in line.
    sRGBColor color;
    button.GetBtnCurrentColor(&color);
    return SetPanelButtonColorsSingle(m_iInstance, object, color, index, 0);
}

int MemoryPanel::SetLamp(BasicButton& button, eEMEMObj object, int index, eLEDValue value) {
    // The value goes in first, because the colour sent next is the one the button has for its
    // current state.
    button.SetBtnLogicValue(value);
    return SendButtonLamp(button, object, index);
}

int MemoryPanel::SendLamp(eEMEMObj object, int index, eLEDValue value) {
    BasicButton* button = GetButton(object, index);
    return button == nullptr ? SYS_NOT_FOUND : SetLamp(*button, object, index, value);
}

// This is the test for a store or recall being armed. It reads the lamps' logic values, not the
// manager's mode, so changing one of these two lamps also changes how digits, modules, ENTER and
// the other keys behave.
bool MemoryPanel::AnyFunctionButtonEnabled() {
    return m_STR.GetBtnLogicValue() == LED_ON || m_RCL.GetBtnLogicValue() == LED_ON;
}

bool MemoryPanel::AnyModuleButtonEnabled() {
    for (const BasicButton& module : m_Modules)
        if (module.GetBtnLogicValue() == LED_ON)
            return true;
    return false;
}

// Looks at what is physically held, not at what is lit. ENTER is in the list, yet its own press
// does not count in HandleENTERButtonEvent, where the pushed state is stored after this test.
bool MemoryPanel::AnyMemoryPanelButtonIsPressed() {
    for (BasicButton* button : {&m_STR, &m_RCL, &m_CLEAR, &m_ENTER, &m_BACKSPACE, &m_FINEADJUST, &m_PERIOD, &m_TRIMUP,
                                &m_TRIMDOWN, &m_INVERT})
        if (button->GetBtnPushedState() == BUTTON_PRESSED)
            return true;
    for (const BasicButton& button : m_Modules)
        if (button.GetBtnPushedState() == BUTTON_PRESSED)
            return true;
    for (const BasicButton& button : m_Digits)
        if (button.GetBtnPushedState() == BUTTON_PRESSED)
            return true;
    return false;
}

int MemoryPanel::SetModuleButtonMode(eMemoryFunctions function, bool on) {
    const ModulePlace place = TranslateMemoryFunctionToMEMObj(function);
    // A function the keypad does not have changes no lamp.
    if (function < 0 || function >= MEM_FUNC_COUNT)
        return SYS_OK;
    BasicButton& button = m_Modules[static_cast<std::size_t>(function)];
    const eLEDValue value = on ? LED_ON : LED_OFF;
    // A lamp that already shows the value is not sent again, so refreshing the modules on each
    // digit typed costs nothing when no part changed.
    if (button.GetBtnLogicValue() == value)
        return SYS_OK;
    return SetLamp(button, place.object, place.index, value);
}

// Reads the same selector numbers that ToggleModuleEnable writes; the two switches must change
// together, or a lamp would show another part than its key controls. For M/E 1 and 2 the function
// number itself is passed as the bank.
bool MemoryPanel::ModuleEnabledInActive(int function) {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return false;
    switch (function) {
    case MEM_FUNC_ME1:
    case MEM_FUNC_ME2:
        return presets->GetActiveFMEEnablesEnabledFlag(7, function);
    case MEM_FUNC_HME:
        return presets->GetActiveHMEEnablesEnabledFlag(6, 0);
    case MEM_FUNC_SYS:
        return presets->GetActiveSYSEnablesEnabledFlag(9);
    case MEM_FUNC_CUSTOM:
        return presets->GetActiveCustEnablesEnabledFlag(5);
    case MEM_FUNC_STILL:
        return presets->GetActiveStillEnablesEnabledFlag(3);
    case MEM_FUNC_AUX:
        // The aux lamp stands for two sets of enables, sources and rates, and is lit when either
        // is on.
        return presets->GetActiveAUXSrcEnablesEnabledFlag(255) || presets->GetActiveAUXRateEnablesEnabledFlag(255);
    case MEM_FUNC_DVE:
        return presets->GetActiveDVEEnablesEnabledFlag(4);
    default:
        return false;
    }
}

void MemoryPanel::ToggleModuleEnable(int function, bool on) {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return;
    switch (function) {
    case MEM_FUNC_ME1:
    case MEM_FUNC_ME2:
        presets->SetActiveFMEEnables(7, function, on);
        break;
    case MEM_FUNC_HME:
        presets->SetActiveHMEEnables(6, 0, on);
        break;
    case MEM_FUNC_SYS:
        presets->SetActiveSYSEnables(9, QStringLiteral("255"), on);
        break;
    case MEM_FUNC_CUSTOM:
        presets->SetActiveCustEnables(5, on);
        break;
    case MEM_FUNC_STILL:
        presets->SetActiveStillEnables(3, on);
        break;
    case MEM_FUNC_AUX:
        // Both aux sets are switched together. When just one of them was on, the lamp was lit, so
        // the next press of the key turns both off.
        presets->SetActiveAUXSrcEnables(255, on);
        presets->SetActiveAUXRateEnables(255, on);
        break;
    case MEM_FUNC_DVE:
        presets->SetActiveDVEEnables(4, QStringLiteral("255"), on);
        break;
    default:
        break;
    }
}

void MemoryPanel::SetModuleLampsFromActive() {
    for (int function = 0; function < MEM_FUNC_COUNT; ++function)
        SetModuleButtonMode(static_cast<eMemoryFunctions>(function), ModuleEnabledInActive(function));
}

// With digitsOnly, STR, RCL and the modules stay as they are, so a short CLEAR drops the typed
// number but leaves the mode armed. Without it the keypad goes dark, and since the STR and RCL
// lamps mean armed, nothing is armed on the keypad until one is lit again.
int MemoryPanel::ClearAllButtonStateAndColor(bool digitsOnly) {
    if (!digitsOnly) {
        if (m_STR.GetBtnLogicValue() != LED_OFF)
            SetLamp(m_STR, EMEM_STR, 0, LED_OFF);
        if (m_RCL.GetBtnLogicValue() != LED_OFF)
            SetLamp(m_RCL, EMEM_RCL, 0, LED_OFF);
        for (int function = 0; function < MEM_FUNC_COUNT; ++function)
            SetModuleButtonMode(static_cast<eMemoryFunctions>(function), false);
    }
    for (int digit = 0; digit < 10; ++digit) {
        BasicButton& button = m_Digits[static_cast<std::size_t>(digit)];
        if (button.GetBtnLogicValue() != LED_OFF)
            SetLamp(button, EMEM_NUMBER, digit, LED_OFF);
    }
    if (!digitsOnly) {
        SetLamp(m_CLEAR, EMEM_CLEAR, 0, LED_OFF);
        SetLamp(m_ENTER, EMEM_ENTER, 0, LED_OFF);
    }
    return SYS_OK;
}

// ----- Register number and text

int MemoryPanel::SetLCDRegNumber(int number, bool force) {
    // Sets the number in the keypad and in the manager, keeping the manager's mode. It also
    // removes the executed mark, which makes a following ENTER run again; a call just to refresh
    // the line would therefore have a side effect, and UpdateLCDPanel is the one for that.
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return SYS_MISSING_IF;
    m_iEntered = number;
    presets->SetActiveMode(presets->GetActiveMode(), number, force);
    m_bExecuted = false;
    return UpdateLCDPanel();
}

int MemoryPanel::IncrementLCDRegNumber(int digit) {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr || !AnyFunctionButtonEnabled())
        return SYS_OK;
    // Typing shifts the number left by one decimal place: 12 followed by 5 gives 125. A digit that
    // would pass 1000, such as another 0 after 125, is ignored and 125 stays.
    const int number = presets->GetActiveMemoryNum() * 10 + digit;
    return number <= kLastRegister ? SetLCDRegNumber(number, false) : SYS_OK;
}

int MemoryPanel::DecrementLCDRegNumber() {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr || !AnyFunctionButtonEnabled())
        return SYS_OK;
    // Whole-number division drops the last digit: 125 becomes 12, then 1, then 0, which shows as
    // the idle mark.
    const int number = presets->GetActiveMemoryNum() / 10;
    return number <= kLastRegister ? SetLCDRegNumber(number, false) : SYS_OK;
}

void MemoryPanel::ShowRegisterDescription(eLabelLCDRow row, int number) {
    // Remembers which register each line describes, so that RegisterChanged can find the lines to
    // redraw when a register is renamed or stored. The row is tested before it serves as an index.
    if (row == LABEL_LCD_TOP || row == LABEL_LCD_BOTTOM)
        m_Described[static_cast<std::size_t>(row)] = number;
    PresetMgr* presets = GetPresetMgr();
    // A register that does not exist gets ten blanks, which wipe the name shown before.
    const std::string description =
        presets != nullptr && presets->Exist(number) ? presets->getDescription(number).toStdString() : kNoDescription;
    m_pLCD->SetTextTenChar(row, LCD_COLUMN_2, description.c_str(), true);
}

void MemoryPanel::RegisterChanged(int n) {
    // Zero stands for a line that describes nothing, so letting it through would match blank
    // lines.
    if (n < 1)
        return;
    KeypadLocked([&] {
        for (eLabelLCDRow row : {LABEL_LCD_TOP, LABEL_LCD_BOTTOM})
            if (m_Described[static_cast<std::size_t>(row)] == n)
                ShowRegisterDescription(row, n);
        // The register armed for recall changed: its lamps show the parts the recall holds now.
        PresetMgr* presets = GetPresetMgr();
        if (m_RCL.GetBtnLogicValue() == LED_ON && presets->GetActiveMode() == kMemoryModeRecall &&
            presets->GetActiveMemoryNum() == n)
            SetModuleLampsFromActive();
        return SYS_OK;
    });
}

int MemoryPanel::UpdateLCDPanel() {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return SYS_MISSING_IF;
    // Draws the number and name of one line. Below 1 the number becomes the idle mark; the name is
    // wiped as well while a mode is armed, but is left standing when idle is true. A number of 1
    // or more always brings its own name with it.
    const auto showLine = [&](eLabelLCDRow row, int number, bool idle) {
        if (number < 1) {
            m_pLCD->SetText(row, LCD_COLUMN_1, kIdleRegister, true);
            if (!idle) {
                m_Described[static_cast<std::size_t>(row)] = 0;
                m_pLCD->SetTextTenChar(row, LCD_COLUMN_2, kNoDescription, true);
            }
            return;
        }
        m_pLCD->SetText(row, LCD_COLUMN_1, RegisterText(number).c_str(), true);
        ShowRegisterDescription(row, number);
    };
    // With no mode armed, each line shows the last register it ran. An armed mode redraws just its
    // own line, STR above and RCL below, and leaves the other showing what it had.
    switch (presets->GetActiveMode()) {
    case kMemoryModeNone:
        showLine(LABEL_LCD_TOP, m_iLastStored, true);
        showLine(LABEL_LCD_BOTTOM, m_iLastRecalled, true);
        break;
    case kMemoryModeStore:
        showLine(LABEL_LCD_TOP, m_iEntered, false);
        break;
    case kMemoryModeRecall:
        // Which parts a recall can take depends on the register, so the module lamps are read
        // again with each number.
        SetModuleLampsFromActive();
        showLine(LABEL_LCD_BOTTOM, m_iEntered, false);
        break;
    default:
        break;
    }
    return SYS_OK;
}

int MemoryPanel::ProcessMemEnterButton() {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return SYS_MISSING_IF;
    // The last stored and last recalled numbers move on only after a run that did not fail, so an
    // idle keypad goes on showing the last good ones. StepToStoredRegister also starts from the
    // last recalled number.
    const int status = presets->ProcessDataActive();
    if (status >= 0) {
        if (presets->GetActiveMode() == kMemoryModeRecall)
            m_iLastRecalled = presets->GetActiveMemoryNum();
        else if (presets->GetActiveMode() == kMemoryModeStore)
            m_iLastStored = presets->GetActiveMemoryNum();
    }
    return status;
}

void MemoryPanel::SendKeypadAction(int registerNumber) {
    SendToGUI(QString(propword::Num), QString(prop::MEM_Action), registerNumber);
}

// ----- Buttons

int MemoryPanel::ButtonEvent(eEMEMObj object, eButtonState state, int index) {
    // Presses and releases take the same way in, so each handler runs from start to end under both
    // locks.
    return KeypadLocked([&] { return HandleButtonEvent(object, state, index); });
}

int MemoryPanel::HandleButtonEvent(eEMEMObj object, eButtonState state, int index) {
    switch (static_cast<int>(object)) {
    case EMEM_RCL:
    case EMEM_STR:
        return HandleFUNCTIONButtonEvent(object, index, state);
    case EMEM_MODULE_ME:
    case EMEM_MODULE_HME:
    case EMEM_MODULE_CUSTOM:
    case EMEM_MODULE_STILL:
    case EMEM_MODULE_AUX:
    case EMEM_MODULE_SYS:
    case EMEM_MODULE_DVE:
        return HandleMODULEButtonEvent(object, index, state);
    case EMEM_NUMBER:
        return HandleNUMBERButtonEvent(object, index, state);
    case EMEM_CLEAR:
        return HandleCLEARButtonEvent(index, state);
    case EMEM_ENTER:
        return HandleENTERPress(index, state);
    case EMEM_BACKSPACE:
        return HandleBACKSPACEButtonEvent(state);
    case EMEM_FINE_ADJUST:
        return HandleFINEADJUSTButtonEvent(state);
    case EMEM_TRIM_DOWN:
        return HandleMISCKEYPADButtonEvent(object, &m_TRIMDOWN, "TrimDown", state);
    case EMEM_TRIM_UP:
        return HandleMISCKEYPADButtonEvent(object, &m_TRIMUP, "TrimUp", state);
    case EMEM_INVERT:
        return HandleMISCKEYPADButtonEvent(object, &m_INVERT, "Invert", state);
    case EMEM_PERIOD:
        return HandleMISCKEYPADButtonEvent(object, &m_PERIOD, "Period", state);
    default:
        return SYS_RANGE;
    }
}

// Begins a long-press watch. The flag first is set by the caller because its meaning differs: for
// STR, RCL, CUSTOM and STILL true means that the hold has not fired, for CLEAR true means that it
// has.
void MemoryPanel::StartHold(Hold& hold, bool first) {
    GenericMutexLocker guard(m_Mutex);
    hold.released = false;
    hold.first = first;
    // The timer of an earlier, short press may still be running. It is not started twice; the
    // pending mark makes HandleButtonHeld ignore that old expiry, which would otherwise count as a
    // long press of the new one.
    if (hold.timer->isRunning())
        hold.restartPending = true;
    else
        hold.timer->start(QThread::InheritPriority);
}

void MemoryPanel::ReleaseHold(Hold& hold) {
    // The timer is left running and finds the released mark when it expires. Clearing the pending
    // mark matters too: otherwise that expiry would be taken for an old one and would not stop the
    // timer.
    GenericMutexLocker guard(m_Mutex);
    hold.released = true;
    hold.restartPending = false;
}

int MemoryPanel::HandleFUNCTIONButtonEvent(eEMEMObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    if (button == nullptr || (object != EMEM_STR && object != EMEM_RCL)) {
        DebugPrintf("HandleFUNCTIONButtonEvent obj %d, instance %d", static_cast<int>(object), m_iInstance);
        return SYS_NOT_FOUND;
    }
    // The lamp is read before anything below can change it, since the release compares it with the
    // lamp seen at the press.
    const eLEDValue lamp = button->GetBtnLogicValue();
    std::optional<eLEDValue>& pressedLamp = m_FunctionPressLamps[object == EMEM_STR ? 0 : 1];
    if (state == BUTTON_PRESSED) {
        pressedLamp = lamp;
        // STR and RCL share this one hold, while the lamp at the press is kept for each key
        // separately.
        StartHold(m_FunctionHold, true);
    } else {
        ReleaseHold(m_FunctionHold);
        PresetMgr* presets = GetPresetMgr();
        bool pending = false;
        {
            GenericMutexLocker guard(m_Mutex);
            // Still true when the hold has not fired, so this release ends a short press. After a
            // long press the memory menu was asked for instead, and the mode must not change.
            pending = m_FunctionHold.first;
        }
        // The release ends what the press began, arming or leaving the key's mode as its lamp was at the press. A
        // lamp changed meanwhile (a recall from a custom button or a client) has done that already: nothing more is
        // armed or left. A release whose press was not seen acts on nothing.
        if (std::exchange(pressedLamp, std::nullopt) != lamp)
            pending = false;
        if (pending && presets != nullptr && GetGUIControl() != nullptr) {
            // Arming and leaving a mode both start from number 0, so a number typed earlier cannot
            // be run under the new mode.
            SetLCDRegNumber(0, false);
            SendKeypadAction(presets->GetActiveMemoryNum());
            const bool lit = lamp == LED_ON;
            if (object == EMEM_STR) {
                if (!lit) {
                    presets->SetActiveMode(kMemoryModeStore, 0, false);
                    // A new store begins with all parts or none, as the store-all choice says;
                    // without system variables it begins with all.
                    SystemVars* vars = GetSystemVars();
                    if (vars == nullptr || vars->GetMemoryStoreAllOn())
                        presets->EnableAllActive();
                    else
                        presets->DisableAllActive();
                } else {
                    presets->SetActiveMode(kMemoryModeNone, 0, false);
                }
            } else {
                // The key works as a switch: lit at the press means leave the recall, dark means
                // arm one. Pressing RCL while STR is lit therefore goes straight from store to
                // recall.
                presets->SetActiveMode(lit ? kMemoryModeNone : kMemoryModeRecall, 0, false);
            }
        }
    }
    button->SetBtnPushedState(state);
    return SYS_OK;
}

int MemoryPanel::HandleMODULEButtonEvent(eEMEMObj object, int index, eButtonState state) {
    BasicButton* button = GetButton(object, index);
    const int function = MemoryFunctionOf(object, index);
    if (button == nullptr || function < 0) {
        ErrorPrintf("HandleModuleButtonEvent obj %d, instance %d", static_cast<int>(object), m_iInstance);
        return SYS_NOT_FOUND;
    }
    // A press with no store or recall armed is refused, and its release changes no part of one armed meanwhile (a
    // page's or a client's): a release acts only where its press was taken.
    bool& taken = m_ModulePressesTaken[static_cast<std::size_t>(function)];
    // A press is judged by whether a mode is armed, a release by whether its own press was taken.
    // The next line then keeps the answer for a taken press and clears it for everything else, so
    // a second release does nothing.
    const bool refused = state == BUTTON_PRESSED ? !AnyFunctionButtonEnabled() : !taken;
    taken = state == BUTTON_PRESSED && !refused;
    if (refused) {
        DebugPrintf("SKIPPING MODULE BUTTON PRESS, no function button enabled");
        button->SetBtnPushedState(state);
        return SYS_OK;
    }
    // Only the CUSTOM and STILL modules have a long press; for the others the null hold makes
    // every taken release a short one.
    Hold* hold = function == MEM_FUNC_CUSTOM ? &m_CustomHold : function == MEM_FUNC_STILL ? &m_StillHold : nullptr;
    // The new state is the opposite of what the lamp shows now, read before the part is switched.
    const bool wasOff = button->GetBtnLogicValue() == LED_OFF;
    if (state == BUTTON_PRESSED) {
        if (hold != nullptr)
            StartHold(*hold, true);
    } else {
        bool pending = true;
        if (hold != nullptr) {
            ReleaseHold(*hold);
            GenericMutexLocker guard(m_Mutex);
            pending = hold->first;
        }
        // The lamp follows the manager's event 404.
        if (pending)
            ToggleModuleEnable(function, wasOff);
    }
    button->SetBtnPushedState(state);
    return SYS_OK;
}

int MemoryPanel::HandleNUMBERButtonEvent(eEMEMObj object, int index, eButtonState state) {
    BasicButton* button = object == EMEM_NUMBER ? GetButton(object, index) : nullptr;
    if (button == nullptr) {
        ErrorPrintf("HandleNumberButtonEvent obj %d, instance %d", static_cast<int>(object), m_iInstance);
        return SYS_NOT_FOUND;
    }
    if (state == BUTTON_PRESSED && GetGUIControl() != nullptr) {
        if (AnyFunctionButtonEnabled()) {
            // After a run the next digit starts a new number: with 125 just run, 7 gives 7 and not
            // 1257. SetLCDRegNumber removes the executed mark, so the digit after that is added in
            // the usual way and gives 7 and then the new digit.
            if (m_bExecuted)
                SetLCDRegNumber(index, true);
            else
                IncrementLCDRegNumber(index);
            if (PresetMgr* presets = GetPresetMgr())
                SendKeypadAction(presets->GetActiveMemoryNum());
        } else {
            // With no mode armed the keypad serves as a number pad for the screen, and the digit
            // goes there instead.
            SendToGUI(QStringLiteral("Number"), QString(prop::Keypad), index);
        }
    }
    // The key lights while held without its logic value changing.
    sRGBColor color;
    button->GetBtnColorForValue(state == BUTTON_PRESSED ? LED_ON : LED_OFF, &color);
    SetPanelButtonColorsSingle(m_iInstance, EMEM_NUMBER, color, index, 0);
    button->SetBtnPushedState(state);
    return SYS_OK;
}

int MemoryPanel::HandleCLEARButtonEvent(int index, eButtonState state) {
    BasicButton* button = GetButton(EMEM_CLEAR, index);
    if (button == nullptr) {
        DebugPrintf("HandleCLEARButtonEvent Button NULL, instance %d", m_iInstance);
        return SYS_NOT_FOUND;
    }
    if (state == BUTTON_PRESSED) {
        if (!AnyFunctionButtonEnabled())
            SendToGUI(QStringLiteral("Clear"), QString(prop::Keypad), index);
        // For this hold false means not fired yet. HandleButtonHeld sets it to true and leaves the
        // mode, which is how a long CLEAR differs from a short one.
        StartHold(m_ClearHold, false);
        button->SetBtnLogicValue(LED_ON);
    } else {
        ReleaseHold(m_ClearHold);
        bool fired = false;
        {
            GenericMutexLocker guard(m_Mutex);
            fired = m_ClearHold.first;
        }
        // A short CLEAR takes effect at the release: the digits go dark and the number returns to
        // 0 with the mode still armed. After a long one the hold has already disarmed the keypad,
        // so this is skipped.
        if (!fired) {
            ClearAllButtonStateAndColor(true);
            SetLCDRegNumber(0, false);
        }
        button->SetBtnLogicValue(LED_OFF);
    }
    SendButtonLamp(*button, EMEM_CLEAR, index);
    // A number still being typed is wiped at the press already. One that has been run stays on the
    // line during the press, and a short release clears it through the step above.
    if (!m_bExecuted)
        SetLCDRegNumber(0, false);
    button->SetBtnPushedState(state);
    return SYS_OK;
}

int MemoryPanel::HandleENTERPress(int index, eButtonState state) {
    if (state == BUTTON_PRESSED) {
        // Taken only at once: a custom-button recall in progress keeps the panel's ENTER out.
        if (!m_EnterLock.try_lock())
            return SYS_OK;
        // Records that this keypad holds m_EnterLock from the press to the release. A release
        // without it belongs to a press that was turned away, and must not unlock what a recall
        // from elsewhere holds.
        m_bEnterHeld = true;
        return HandleENTERButtonEvent(index, BUTTON_PRESSED);
    }
    if (!m_bEnterHeld)
        return SYS_OK;
    // The release is handled while the lock is still held; the mark is cleared before the unlock,
    // so the next holder does not find it set.
    const int result = HandleENTERButtonEvent(index, BUTTON_RELEASED);
    m_bEnterHeld = false;
    m_EnterLock.unlock();
    return result;
}

int MemoryPanel::HandleENTERButtonEvent(int index, eButtonState state) {
    BasicButton* button = GetButton(EMEM_ENTER, index);
    if (button == nullptr) {
        ErrorPrintf("HandleEnterButtonEvent Button NULL, instance %d", m_iInstance);
        return SYS_NOT_FOUND;
    }
    if (state == BUTTON_PRESSED) {
        SetLamp(*button, EMEM_ENTER, index, LED_ON);
        if (!AnyFunctionButtonEnabled())
            SendToGUI(QString(propword::Enter), QString(prop::Keypad), index);
        // Another key held down, or a register already run, stops this ENTER from running
        // anything. The one combination with a meaning is FINE ADJUST held first, which opens the
        // touch calibration.
        if (AnyMemoryPanelButtonIsPressed() || m_bExecuted) {
            if (m_FINEADJUST.GetBtnPushedState() == BUTTON_PRESSED) {
                // The FINE ADJUST press has already switched its mode, because ENTER was not down
                // then. Switching it again puts the mode back, so the gesture leaves it as it was.
                InvertFineAdjustButtonAndState();
                StartTouchCalibration();
            }
        } else {
            RunActiveRegister();
        }
    } else {
        SetLamp(*button, EMEM_ENTER, index, LED_OFF);
    }
    button->SetBtnPushedState(state);
    return SYS_OK;
}

int MemoryPanel::RunActiveRegister() {
    PresetMgr* presets = GetPresetMgr();
    // The register whose number the line shows, whether the run succeeded or not: the line never pairs that number
    // with another register's name.
    const int number = presets != nullptr ? presets->GetActiveMemoryNum() : 0;
    const int status = ProcessMemEnterButton();
    // Set even when the run failed: a second ENTER does not repeat it, and the next digit begins a
    // new number. Typing or clearing a number makes ENTER work again.
    m_bExecuted = true;
    if (m_RCL.GetBtnLogicValue() == LED_ON && presets != nullptr) {
        // Once a recall has been tried its parts are switched off, so the module lamps go dark
        // although RCL stays lit.
        presets->DisableAllActive();
        SetModuleLampsFromActive();
    }
    if (m_RCL.GetBtnLogicValue() == LED_ON)
        ShowRegisterDescription(LABEL_LCD_BOTTOM, number);
    else if (m_STR.GetBtnLogicValue() == LED_ON) {
        ShowRegisterDescription(LABEL_LCD_TOP, number);
        // The RCL line may describe the register just stored, under its old name.
        RegisterChanged(number);
    }
    return status;
}

// A page's ENTER is not this keypad's ENTER key: it runs the register the page chose (the manager's active one)
// whatever keys of the keypad are held, and never makes the ENTER + FINE ADJUST gesture. It is refused aloud while
// the keypad's own ENTER is down or a custom-button recall runs, and whenever it runs nothing.
int MemoryPanel::RunPageEnter() {
    PresetMgr* presets = GetPresetMgr();
    // Number and mode are noted before the run, so that a refusal names the register that was
    // asked for even if the run changed the active one.
    const int number = presets->GetActiveMemoryNum();
    const tag_eMemoryStoreRecall mode = presets->GetActiveMode();
    Frame* frame = GetFrame();
    // Only tried, not waited for: whoever holds the lock may keep it for as long as a finger stays
    // on ENTER. When it was gained, it is let go again on leaving the function.
    std::unique_lock<std::mutex> enter(m_EnterLock, std::try_to_lock);
    if (!enter.owns_lock() || !AnyFunctionButtonEnabled()) {
        if (frame != nullptr)
            frame->RefuseMemoryEnter(number, mode, false);
        return SYS_OK;
    }
    const int status = RunActiveRegister();
    if (status < 0 && frame != nullptr)
        frame->RefuseMemoryEnter(number, mode, RefusalAlreadySaid(*frame, mode, status));
    return SYS_OK;
}

int MemoryPanel::HandleBACKSPACEButtonEvent(eButtonState state) {
    if (GetGUIControl() == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    if (state == BUTTON_PRESSED) {
        if (AnyFunctionButtonEnabled()) {
            // A number that has been run cannot be shortened; it stays until a digit or CLEAR
            // replaces it. The screen is told the number only when it may have changed.
            if (!m_bExecuted) {
                DecrementLCDRegNumber();
                PresetMgr* presets = GetPresetMgr();
                if (presets == nullptr)
                    result = SYS_MISSING_IF;
                else
                    SendKeypadAction(presets->GetActiveMemoryNum());
            }
        } else {
            SendToGUI(QStringLiteral("Backspace"), QString(prop::Keypad), 0);
        }
    }
    SetLamp(m_BACKSPACE, EMEM_BACKSPACE, 0, state == BUTTON_PRESSED ? LED_ON : LED_OFF);
    m_BACKSPACE.SetBtnPushedState(state);
    return result;
}

int MemoryPanel::HandleFINEADJUSTButtonEvent(eButtonState state) {
    if (state == BUTTON_PRESSED) {
        // This is the calibration gesture made in the other order, with ENTER down first. The mode
        // has not been switched here, so there is nothing to put back.
        if (m_bEnterHeld)
            StartTouchCalibration();
        else
            InvertFineAdjustButtonAndState();
    }
    m_FINEADJUST.SetBtnPushedState(state);
    return SYS_OK;
}

int MemoryPanel::InvertFineAdjustButtonAndState() {
    SystemVars* vars = GetSystemVars();
    if (vars == nullptr)
        return SYS_MISSING_IF;
    // The system variable holds the real state. The new value is written there first, and the lamp
    // and the screen are then set from the same value, so the three agree.
    const bool on = !vars->GetFineAdjustMode();
    vars->SetFineAdjustMode(on);
    SetLamp(m_FINEADJUST, EMEM_FINE_ADJUST, 0, on ? LED_ON : LED_OFF);
    SendToGUI(QString(), QString(prop::MISC_FineAdjust), on);
    return SYS_OK;
}

void MemoryPanel::StartTouchCalibration() {
    m_Calibration.Start();
}

int MemoryPanel::HandleMISCKEYPADButtonEvent(eEMEMObj object, BasicButton* button, const char* name,
                                             eButtonState state) {
    if (button == nullptr || GetGUIControl() == nullptr)
        return SYS_MISSING_IF;
    // With no mode armed the key goes to the screen by name. With a recall armed the two trim keys
    // step through stored registers; in a store they do nothing but light, as do INVERT and PERIOD
    // in either mode.
    if (state == BUTTON_PRESSED) {
        if (!AnyFunctionButtonEnabled())
            SendToGUI(QString::fromLatin1(name), QString(prop::Keypad), 0);
        else if (m_RCL.GetBtnLogicValue() == LED_ON && (object == EMEM_TRIM_DOWN || object == EMEM_TRIM_UP))
            StepToStoredRegister(object == EMEM_TRIM_UP);
    }
    SetLamp(*button, object, 0, state == BUTTON_PRESSED ? LED_ON : LED_OFF);
    button->SetBtnPushedState(state);
    return SYS_OK;
}

void MemoryPanel::StepToStoredRegister(bool up) {
    Frame* frame = GetFrame();
    PresetMgr* presets = GetPresetMgr();
    if (frame == nullptr || presets == nullptr)
        return;
    // The search starts from the number on the line, or from the last one recalled when that is 0.
    // With neither, it begins at register 1 in both directions.
    const int base = presets->GetActiveMemoryNum() != 0 ? presets->GetActiveMemoryNum() : m_iLastRecalled;
    int candidate = base == 0 ? 1 : (up ? base + 1 : base - 1);
    // One full turn over 1 to 1000, wrapping at either end.
    for (int tried = 0; tried < kLastRegister; ++tried) {
        // Stepping up from 1000 gives 1001, which wraps to 1; stepping down from 1 gives 0, which
        // wraps to 1000. The starting register is the last one tried, so it is chosen again when
        // it is the only one stored, and with none stored nothing happens.
        if (candidate < 1)
            candidate = kLastRegister;
        if (candidate > kLastRegister)
            candidate = 1;
        if (presets->Exist(candidate)) {
            frame->SetMemoryNumSelected(candidate);
            SendKeypadAction(candidate);
            return;
        }
        candidate += up ? 1 : -1;
    }
}

// ----- Hold timers

int MemoryPanel::ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char /*index*/) {
    // The expiry takes the same locks as the keys do, so a release is handled wholly before or
    // wholly after it.
    return KeypadLocked([&] { return HandleButtonHeld(kind); });
}

int MemoryPanel::HandleButtonHeld(ePanelHoldBtnType kind) {
    Hold* hold = nullptr;
    switch (kind) {
    case HOLD_BTN_MEM_FUNCTION:
        hold = &m_FunctionHold;
        break;
    case HOLD_BTN_MEM_CUSTOM:
        hold = &m_CustomHold;
        break;
    case HOLD_BTN_MEM_STILL:
        hold = &m_StillHold;
        break;
    case HOLD_BTN_MEM_CLEAR:
        hold = &m_ClearHold;
        break;
    default:
        ErrorPrintf("MemoryPanel::ButtonHeldEvent Unknown Type %d, inst %d", static_cast<int>(kind), m_iInstance);
        return SYS_OK;
    }
    // This expiry belongs to an earlier press. The mark is used up and the timer is not stopped,
    // leaving it to time the press that came after.
    if (hold->restartPending) {
        hold->restartPending = false;
        return SYS_OK;
    }
    // A key let go before the period ended needs no action; the timer is just stopped below.
    if (!hold->released) {
        IGuiControlInterface* gui = GetGUIControl();
        switch (kind) {
        case HOLD_BTN_MEM_FUNCTION:
            // Turns the coming release into one that does nothing more. The mark is set even
            // without a screen to show a menu on, so a long press does not arm or leave a mode in
            // either case.
            hold->first = false;
            if (gui != nullptr)
                gui->ShowMenu(QString::fromLatin1(kMemoryMenu), nullptr);
            break;
        case HOLD_BTN_MEM_CUSTOM:
            hold->first = false;
            if (gui != nullptr)
                DebugPrintf("pGUI->ShowMenu(Custom NEEDS TO BE BUILT)");
            break;
        case HOLD_BTN_MEM_STILL:
            hold->first = false;
            if (gui != nullptr)
                DebugPrintf("pGUI->ShowMenu(Still Still NEEDS TO BE BUILT)");
            break;
        default:
            // This is the CLEAR key: true marks the hold as fired, and leaving the mode drops the
            // store or recall that was armed.
            hold->first = true;
            if (PresetMgr* presets = GetPresetMgr())
                presets->SetActiveMode(kMemoryModeNone, 0, false);
            break;
        }
    }
    hold->timer->Stop();
    return SYS_OK;
}

// ----- Model events

// A custom memory button recalls its register as a page's ENTER runs one: the keypad's own keys are not pressed for
// it, so a key held on the keypad neither drops the recall nor makes the ENTER + FINE ADJUST gesture. The keypad is
// left as RCL, the number and ENTER leave it; a recall that cannot run is refused aloud.
int MemoryPanel::HandleCustomRecall(const char* text) {
    int bus = 0, button = 0, type = 0, value = 0, state = 0;
    if (std::sscanf(text, "%d %d %d %d %d", &bus, &button, &type, &value, &state) != 5)
        return SYS_OK;
    if (type != 2 || state != BUTTON_PRESSED)
        return SYS_OK;
    // Passing false leaves the recall armed and RCL lit when it succeeds. On failure
    // RecallFromOutside answers a negative status, and the refusal is reported with the register
    // the button asked for.
    if (const int status = RecallFromOutside(value, false); status < 0)
        if (Frame* frame = GetFrame())
            frame->RefuseMemoryEnter(value, kMemoryModeRecall, RefusalAlreadySaid(*frame, kMemoryModeRecall, status));
    return SYS_OK;
}

int MemoryPanel::ObserverUpdate(eFrameListenerEvent event, char* text) {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return SYS_MISSING_IF;
    // Sorts events by the locks they may take. Card and mixer reports go straight to the manager;
    // custom presses that recall a register, and the memory events, go through KeypadLocked.
    switch (static_cast<int>(event)) {
    case MECard::kEventCard:
    case UOCard::kEventCard:
    case NACard::kEventCard:
    case CtrlBusHandler::kEventAuxOut:
    case AuxMixer::kEventMixerType: {
        // Reported under the frame's global lock: the keypad's own state is not touched, and the manager does not
        // wait for its lock here.
        const int status = event == AuxMixer::kEventMixerType ? presets->HandleAUXMixerStateChange()
                                                              : presets->HandleAUXCardStateChange();
        if (status < 0)
            ErrorPrintf("MemPanel%d::ObserverUpdate: %s, Event %d, Error %d", m_iInstance, text,
                        static_cast<int>(event), status);
        return SYS_OK;
    }
    case CtrlCustomHandler::kEventButton:
        // Any other custom event, among them a release let go under a row's or the frame's lock, leaves the
        // registers' lock alone: a recall holds it while it takes those.
        if (!IsCustomRecallPress(text))
            return SYS_OK;
        return KeypadLocked([&] { return HandleKeypadEvent(presets, event, text); });
    default:
        return KeypadLocked([&] { return HandleKeypadEvent(presets, event, text); });
    }
}

// Runs with both locks held. The event text carries one number, and a text that cannot be read as
// such is dropped without changing the keypad.
int MemoryPanel::HandleKeypadEvent(PresetMgr* presets, eFrameListenerEvent event, char* text) {
    if (event == CtrlCustomHandler::kEventButton)
        return HandleCustomRecall(text);
    int number = 0;
    switch (static_cast<int>(event)) {
    case CtrlMemoryHandler::kEventMode: {
        if (std::sscanf(text, "%d", &number) != 1)
            return SYS_OK;
        // The keypad is darkened first and then set to the reported mode, so nothing of the former
        // mode stays lit. This also covers changes the keypad did not make itself, such as a mode
        // armed from a page.
        ClearAllButtonStateAndColor(false);
        // The register the manager holds: none after a change of mode, and the one still typed when the mode is only
        // reported again (a rename refreshes the lists that way), which ENTER would still run.
        m_iEntered = presets->GetActiveMemoryNum();
        if (number == kMemoryModeNone) {
            m_STR.SetBtnLogicValue(LED_OFF);
            m_RCL.SetBtnLogicValue(LED_OFF);
        } else if (number == kMemoryModeStore) {
            m_STR.SetBtnLogicValue(LED_ON);
            m_RCL.SetBtnLogicValue(LED_OFF);
            // This controller always runs the Dalvex setup, which stores nothing until modules are chosen.
            presets->DisableAllActive();
        } else if (number == kMemoryModeRecall) {
            m_STR.SetBtnLogicValue(LED_OFF);
            m_RCL.SetBtnLogicValue(LED_ON);
        }
        // Both lamps are sent once here, after their values are settled above without sending.
        SendButtonLamp(m_STR, EMEM_STR, 0);
        SendButtonLamp(m_RCL, EMEM_RCL, 0);
        return UpdateLCDPanel();
    }
    case CtrlMemoryHandler::kEventNum:
        // A number the manager already holds is ignored. Passing it on would remove the executed
        // mark, and a repeated report would let ENTER run the same register twice.
        if (std::sscanf(text, "%d", &number) == 1 && number != presets->GetActiveMemoryNum())
            return SetLCDRegNumber(number, false);
        return SYS_OK;
    case CtrlMemoryHandler::kEventEnter:
        // A page's ENTER runs the register it has just chosen, whatever this keypad ran before: the executed mark
        // holds back only the keypad's own second ENTER.
        return RunPageEnter();
    case CtrlMemoryHandler::kEventEnable:
        if (std::sscanf(text, "%d", &number) != 1)
            return SYS_OK;
        // The enable is read from the manager rather than from the event. A number outside the
        // modules goes to the call below, which prints it and changes no lamp.
        if (number >= 0 && number < MEM_FUNC_COUNT)
            return SetModuleButtonMode(static_cast<eMemoryFunctions>(number), ModuleEnabledInActive(number));
        return SetModuleButtonMode(static_cast<eMemoryFunctions>(number), false);
    default:
        return SYS_OK;
    }
}

int MemoryPanel::RemotePresetRecallSetup(unsigned memory) {
    PresetMgr* presets = GetPresetMgr();
    if (presets == nullptr)
        return -3993;
    return KeypadLocked([&] { return RecallForRemote(memory); });
}

// Clamping to 1001 before the conversion matters: a very large unsigned number could turn negative
// as an int, and a negative one is answered as a register without data instead of one out of
// range.
int MemoryPanel::RecallForRemote(unsigned memory) {
    // A register number beyond int is out of range, as 1001 is.
    const int n = memory > static_cast<unsigned>(kLastRegister) ? kLastRegister + 1 : static_cast<int>(memory);
    return RecallFromOutside(n, true);
}

// Answers 0 when the recall may go ahead, and otherwise the reason, cheapest checks first. For
// example -1 gives kPresetNoData, 0 and 1001 give SYS_RANGE, and a number within the range gives
// kPresetNoData when nothing is stored there.
int MemoryPanel::RefusalOfOutsideRecall(int n) {
    PresetMgr* presets = GetPresetMgr();
    // Register 0 is stored, never recalled: the active register of a recall is 1 to 1000.
    if (n < 1 || n > kLastRegister)
        return n < 0 ? kPresetNoData : SYS_RANGE;
    if (!presets->Exist(n))
        return kPresetNoData;
    // The manager would refuse the run itself (the restored register is not the one the screens name), but only
    // after the keypad had been set to the recall: a store being typed on it would be gone.
    if (RefuseWhileRestoreAwaitsRestart(RefusedAction::Recall))
        return SYS_WRONG_TYPE;
    // A store or recall already under way would have its mode and number changed beneath it, so
    // the new one is turned away.
    if (presets->IsInProgress())
        return SYS_WRONG_TYPE;
    return SYS_OK;
}

int MemoryPanel::RecallFromOutside(int n, bool thenIdle) {
    // Checked before anything changes: a refused recall leaves the registers, the keypad and the pages as they were.
    if (const int refused = RefusalOfOutsideRecall(n); refused < 0)
        return refused;
    // The keypad's own ENTER is down: its press has just run what the keypad armed.
    std::unique_lock<std::mutex> enter(m_EnterLock, std::try_to_lock);
    // The lock is kept until the function returns, so the keypad's ENTER cannot start a run of its
    // own in the middle of this one.
    if (!enter.owns_lock())
        return SYS_WRONG_TYPE;
    PresetMgr* presets = GetPresetMgr();
    int status = presets->SetActiveMode(kMemoryModeRecall, n, true);
    if (status >= 0) {
        // The keypad is brought to the look of an armed recall before the run, because
        // RunActiveRegister reads the RCL lamp to decide whether to switch the parts off and which
        // line to describe. Without this step the run would be treated as a store or as nothing.
        ClearAllButtonStateAndColor(false);
        SetLamp(m_STR, EMEM_STR, 0, LED_OFF);
        SetLamp(m_RCL, EMEM_RCL, 0, LED_ON);
        // UpdateLCDPanel shows this number in recall mode, so it has to be set first.
        m_iEntered = n;
        UpdateLCDPanel();
        status = RunActiveRegister();
    }
    // A recall that failed once armed leaves no recall armed that nobody asked for.
    if (status < 0 || thenIdle) {
        // Disarming follows the run, so that the line then shows the last stored and last recalled
        // registers. After a successful run that includes the one just recalled.
        presets->SetActiveMode(kMemoryModeNone, 0, false);
        UpdateLCDPanel();
    }
    return status;
}

// Collects the subjects first and joins them in one loop at the end. The global lock is held
// throughout, so the set of cards is read and joined in one piece.
int MemoryPanel::RegisterObservers() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_OK;
    FrameCommGlobalLock lock;
    auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
    if (handler == nullptr)
        return SYS_MISSING_IF;
    // Card and aux mixer changes (8, 10, 13, 415) make the manager re-check which aux outputs a store may take.
    std::vector<FrameSubjectInterface*> subjects{&handler->GetMemoryHandler()};
    const auto auxMixer = [&subjects](AUX* aux) {
        if (aux != nullptr)
            subjects.push_back(aux->GetAuxMixer());
    };
    MECard& meCard = frame->GetMECard();
    subjects.push_back(meCard.GetCard());
    for (unsigned char bus = 0; bus < kKeypadMEAuxBuses; ++bus)
        auxMixer(meCard.GetAUX(bus));
    for (unsigned card = 0; card < kKeypadCardsPerKind; ++card) {
        // A place without a card is passed over, as is an aux bus that is not there.
        if (NACard* auxCard = frame->GetNACard(card)) {
            subjects.push_back(&auxCard->GetCard());
            for (unsigned char bus = 0; bus < kNACardAuxCount; ++bus)
                auxMixer(auxCard->GetAUX(bus));
        }
    }
    for (unsigned card = 0; card < kKeypadCardsPerKind; ++card) {
        if (UOCard* outputCard = frame->GetUOCard(card)) {
            subjects.push_back(outputCard->GetCard());
            for (unsigned channel = 0; channel < kKeypadOutputChannels; ++channel)
                if (UOChannel* output = outputCard->GetUOChannel(channel))
                    subjects.push_back(output->GetAuxMixer());
        }
    }
    // The bus handler brings aux output changes, and the custom handler the button events that can
    // recall a register.
    subjects.push_back(&handler->GetBusHandler());
    subjects.push_back(&handler->GetCustomHandler());
    // A refused registration is printed by the subject; the keypad then misses that subject's events.
    for (FrameSubjectInterface* subject : subjects)
        m_Registrations.Join(subject);
    return SYS_OK;
}

void MemoryPanel::UnRegisterObservers() {
    // Before the panel lock: an event under way holds the global lock and waits for the panel lock.
    FrameCommGlobalLock lock;
    m_Registrations.LeaveAll();
}

// Sends the state kept here to the hardware again without changing it. The panel lock is enough,
// since the register manager is not asked for anything; the update kind picks the screen, the
// lamps or both.
int MemoryPanel::SendInitData(eHWUpdateType update) {
    GenericMutexLocker guard(m_Mutex);
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_LABEL_LCD) {
        m_pLCD->UpdateHardware(0);
        m_pLCD->UpdateHardware(1);
    }
    if (update == HW_UPDATE_ALL || update == HW_UPDATE_BUTTON_BACKLIGHT) {
        SendButtonLamp(m_STR, EMEM_STR, 0);
        SendButtonLamp(m_RCL, EMEM_RCL, 0);
        for (int function = 0; function < MEM_FUNC_COUNT; ++function) {
            const ModulePlace place = kModulePlaces[function];
            SendButtonLamp(m_Modules[static_cast<std::size_t>(function)], place.object, place.index);
        }
        for (int digit = 0; digit < 10; ++digit)
            SendButtonLamp(m_Digits[static_cast<std::size_t>(digit)], EMEM_NUMBER, digit);
        SendButtonLamp(m_CLEAR, EMEM_CLEAR, 0);
        SendButtonLamp(m_ENTER, EMEM_ENTER, 0);
        SendButtonLamp(m_BACKSPACE, EMEM_BACKSPACE, 0);
        SendButtonLamp(m_FINEADJUST, EMEM_FINE_ADJUST, 0);
        SendButtonLamp(m_PERIOD, EMEM_PERIOD, 0);
        SendButtonLamp(m_TRIMUP, EMEM_TRIM_UP, 0);
        SendButtonLamp(m_TRIMDOWN, EMEM_TRIM_DOWN, 0);
        SendButtonLamp(m_INVERT, EMEM_INVERT, 0);
        // These two lamps have no key in this class, so they are sent a default colour instead of
        // a stored one.
        SetPanelButtonColorsSingle(m_iInstance, EMEM_LAMP_11, sRGBColor{}, 0, 0);
        SetPanelButtonColorsSingle(m_iInstance, EMEM_LAMP_12, sRGBColor{}, 0, 0);
    }
    return SYS_OK;
}

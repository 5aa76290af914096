/*
 * Stands between the program and the panel's output driver: lamp and display calls are forwarded
 * to the current driver, while locks, board ids, input enables and the connection state are
 * answered from members. Preference setters go to SystemVars, and UpdateGUI_UserPrefs sends the
 * stored values to the GUI. One shared object is created on demand by GetHWPanel and, once
 * DeleteHWPanel has run, is not created again until AllowHWPanel permits it. An object installed
 * with SetHWPanel takes precedence over all of this.
 */
#include "panel/HWPanel.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "foundation/TextEncoding.h"
#include "panel/PanelTimer.h"

#include <QtGlobal>

#include <mutex>

namespace {
// The replacement is not owned; g_pHWPanel is created and deleted here. The creation mutex makes
// the deleted flag and the owned pointer change together.
std::atomic<HWPanel*> g_replacement{nullptr};
std::atomic<HWPanel*> g_pHWPanel{nullptr};
std::atomic<bool> g_bHWPanelDeleted{false};
std::mutex g_HWPanelCreation;

// Serialises UpdateGUI_UserPrefs across threads by a flag and a bounded wait rather than a lock.
std::atomic<bool> g_bUserPrefsBusy{false};
// One hundred waits of 200 ms limit the wait for a busy flag to about 20 seconds.
constexpr int kUserPrefsWaitMs = 200;
constexpr int kUserPrefsWaits = 100;

bool HWInputEnabled(const SystemVars* vars, eDiagTestHW hw) {
    // An input counts as enabled when there are no system variables to say otherwise.
    return vars == nullptr || vars->GetTbarsAndJoystickEnabled(hw) != 0;
}
} // namespace

HWPanel::HWPanel() {
    // An id of -1 marks a board that is not there; AllConnected and SetClassBoardID test for that
    // value.
    for (auto& id : m_aBoardIds)
        id = -1;
    ClearTBARLEDState();
    // The enable settings are read once, at construction, and kept in members that GetTBarEnabled
    // answers from.
    const SystemVars* vars = GetSystemVars();
    m_bJoystickEnabled = HWInputEnabled(vars, DIAG_JOYSTICK);
    m_bME1TBarEnabled = HWInputEnabled(vars, DIAG_ME1_TBAR);
    m_bME2TBarEnabled = HWInputEnabled(vars, DIAG_ME2_TBAR);
    m_bHalfMETBarEnabled = HWInputEnabled(vars, DIAG_HME_TBAR);
}

HWPanel::~HWPanel() = default;

void HWPanel::SetPanelDriver(PanelOutputDriverIF* driver) {
    // Null selects the built-in stub, so this setter never leaves the pointer null. A driver
    // passed in is not owned and must stay alive while it is installed.
    m_pDriver = driver != nullptr ? driver : &m_Stub;
}

// The overloads differ only in the object's enum type, which picks the matching driver overload;
// the driver's status is returned unchanged.
int HWPanel::SetButtonColors(int instance, eAUXObj object, int index, tagRGBA color, unsigned mode) {
    return Driver().SetButtonColors(instance, object, index, color, mode);
}
int HWPanel::SetButtonColors(int instance, eCustomObj object, int index, tagRGBA color, unsigned mode) {
    return Driver().SetButtonColors(instance, object, index, color, mode);
}
int HWPanel::SetButtonColors(int instance, eEMEMObj object, int index, tagRGBA color, unsigned mode) {
    return Driver().SetButtonColors(instance, object, index, color, mode);
}
int HWPanel::SetButtonColors(int instance, eHalfMixerObj object, int index, tagRGBA color, unsigned mode) {
    return Driver().SetButtonColors(instance, object, index, color, mode);
}
int HWPanel::SetButtonColors(int instance, eMixerObj object, int index, tagRGBA color, unsigned mode) {
    return Driver().SetButtonColors(instance, object, index, color, mode);
}
int HWPanel::SetLEDState(int instance, eHalfMixerObj object, int index, bool on) {
    return Driver().SetLEDState(instance, object, index, on);
}
int HWPanel::SetLEDState(int instance, eMixerObj object, int index, bool on) {
    return Driver().SetLEDState(instance, object, index, on);
}
// The displays show 8-bit characters: the program's UTF-8 texts are narrowed here, once, on their way out.
int HWPanel::SetLCDText(int instance, ePanelType type, int display, eButtonLCDRow row, const char* text, bool now) {
    // The narrowed text lives only until this call returns, so a driver that needs it longer has
    // to copy it. A null text is passed on as null and does not turn into an empty string.
    const std::string shown = EightBitText(text);
    return Driver().SetLCDText(instance, type, display, row, text != nullptr ? shown.c_str() : nullptr, now);
}
int HWPanel::SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, unsigned char column,
                        const char* text) {
    const std::string shown = EightBitText(text);
    return Driver().SetLCDText(instance, type, screen, row, column, text != nullptr ? shown.c_str() : nullptr);
}
int HWPanel::SetLCDTextBackgroundColor(int instance, ePanelType type, int display, tagRGBA color, bool flag) {
    return Driver().SetLCDTextBackgroundColor(instance, type, display, color, flag);
}
int HWPanel::SetLCDTextFontAndDivider(int instance, ePanelType type, int display, bool font, int divider) {
    return Driver().SetLCDTextFontAndDivider(instance, type, display, font, divider);
}
int HWPanel::UpdateAllButtonLCDs(int instance, ePanelType type) {
    return Driver().UpdateAllButtonLCDs(instance, type);
}
int HWPanel::UpdateTBarSliderLEDs(ePanelType type, int instance, int position, eTBARDirection direction, bool flag) {
    return Driver().UpdateTBarSliderLEDs(type, instance, position, direction, flag);
}

int HWPanel::FrameConnection(bool connected) {
    // The answer is the stored state, 1 or 0, and not a status code.
    m_iFrameConnection = connected ? 1 : 0;
    return m_iFrameConnection;
}

bool HWPanel::GetPanelLockMode(int /*instance*/, bool hard) {
    // A hard lock satisfies both questions, a soft lock only the general one: with just the soft
    // lock set, hard false answers true and hard true answers false.
    if (hard)
        return m_iHardLock != 0;
    return m_iHardLock != 0 || m_iSoftLock != 0;
}

bool HWPanel::GetTBarEnabled(ePanelType type, int instance) const {
    if (type == MIXER_PANEL) {
        if (instance == 0)
            return m_bME1TBarEnabled;
        if (instance == 1)
            return m_bME2TBarEnabled;
        // Faders without a setting of their own, here other mixer instances and below other panel
        // types, count as enabled.
        return true;
    }
    if (type == HALF_MIXER_PANEL)
        return m_bHalfMETBarEnabled;
    return true;
}

int HWPanel::SetClassBoardID(eBoardType board, int id) {
    // The enum value becomes the array index further down, so this check keeps out-of-range types
    // from writing outside m_aBoardIds. It relies on the keyboard being the first and the LCD the
    // last board in the enum.
    if (board < HW_BOARD_SM_KEYBOARD || board > HW_BOARD_LCD) {
        ErrorPrintf("HWPanel::SetClassBoardID: Board type %d unknown", static_cast<int>(board));
        return SYS_RANGE;
    }
    m_aBoardIds[static_cast<std::size_t>(board)] = id;
    // The two transition flags follow the id: -1 clears both, any other id sets both.
    if (board == HW_BOARD_SM_TRANSITION) {
        m_bSmallTransitionMapped = id != -1;
        m_bSmallTransitionPresent = id != -1;
    }
    return SYS_OK;
}

bool HWPanel::AllConnected(int) {
    // Counts every call, including those that answer false.
    ++m_iAllConnectedCalls;
    // One board with id -1 is enough for false; all four need an id for true.
    for (eBoardType board : {HW_BOARD_SM_TRANSITION, HW_BOARD_SM_KEYBOARD, HW_BOARD_SM_CUSTOM, HW_BOARD_LCD})
        if (GetClassBoardID(board) == -1)
            return false;
    return true;
}

int HWPanel::GetBoardSerialPortNum(eBoardType board) {
    switch (board) {
    case HW_BOARD_SM_KEYBOARD:
        return 3;
    case HW_BOARD_SM_CUSTOM:
        return 1;
    case HW_BOARD_SM_TRANSITION:
        return 2;
    case HW_BOARD_LCD:
        return 0;
    // Board types without a port of their own answer -1, which is distinct from the valid port 0.
    default:
        return -1;
    }
}

const char* HWPanel::HWPanelTypeToString(eHWBoardType board) {
    return HWBoardTypeName(board);
}

void HWPanel::ClearTBARLEDState() {
    for (auto& row : m_TBarLEDs)
        row.fill(255);
}

namespace {
// A preference kept in the system variables when the caller asks for it to be stored.
template <class Value> int StorePreference(bool store, void (SystemVars::*set)(Value), Value value) {
    // The value type is deduced from both the setter and the argument, so the two must match
    // exactly or the call does not compile. SYS_OK is also the answer when nothing is stored,
    // whether because store is false or because there are no system variables.
    if (!store)
        return SYS_OK;
    if (SystemVars* vars = GetSystemVars())
        (vars->*set)(value);
    return SYS_OK;
}
} // namespace

int HWPanel::SetTouchScreenBacklight(int level, bool store) {
    // This setter and those after it, up to SetMemAutoLock, only hand the value to SystemVars;
    // none of them calls the driver.
    return StorePreference(store, &SystemVars::SetTouchScreenBrightness, level);
}
int HWPanel::SetTransAndCustomLCDBrightness(int level, bool store) {
    return StorePreference(store, &SystemVars::SetTextDisplayBrightness, level);
}
int HWPanel::SetTransAndCustomLCDContrast(int level, bool store) {
    return StorePreference(store, &SystemVars::SetTextDisplayContrast, level);
}
int HWPanel::SetCustomME1Mode(unsigned char mode, bool store) {
    return StorePreference(store, &SystemVars::SetCustomME1Enable, mode);
}
int HWPanel::SetCustomME2Mode(unsigned char mode, bool store) {
    return StorePreference(store, &SystemVars::SetCustomME2Enable, mode);
}
int HWPanel::SetKeyboardButtonLCDBrightness(int level, bool store, bool /*send*/) {
    return StorePreference(store, &SystemVars::SetBtnLEDBrightness, level);
}
int HWPanel::SetPanelButtonsBrightness(int level, bool store, bool /*send*/) {
    return StorePreference(store, &SystemVars::SetPanelBtnBrightness, level);
}
int HWPanel::SetME1LockedOut(bool locked, bool store) {
    return StorePreference(store, &SystemVars::SetME1LockedOut, locked);
}
int HWPanel::SetME2LockedOut(bool locked, bool store) {
    return StorePreference(store, &SystemVars::SetME2LockedOut, locked);
}
int HWPanel::SetPGMLockedOut(bool locked, bool store) {
    return StorePreference(store, &SystemVars::SetPGMLockedOut, locked);
}
int HWPanel::SetShiftLatching(bool on, bool store) {
    return StorePreference(store, &SystemVars::SetShiftButtonsLatching, on);
}

int HWPanel::SetMemAutoLock(bool on, bool store) {
    return StorePreference(store, &SystemVars::SetMemoryAutoLock, on);
}

void HWPanel::SetGlobalCodeUpgradeInProgressFlag(bool on) {
    // The flag is set first, so it holds even when there is no GUI to notify.
    m_bCodeUpgradeInProgress = on;
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(QString(propword::SYS_PanelIP), QString(prop::SYS_SoftwareUpdateProperty),
                               static_cast<int>(on));
}

void HWPanel::UpdateGUI_UserPrefs() {
    // Taking the flag is one step, so two callers never both find it free; after the last wait it is taken anyway.
    for (int wait = 0; wait < kUserPrefsWaits; ++wait) {
        // Has to be reset on each pass: a failed exchange writes true into it, and the next
        // attempt would then match a busy flag and appear to succeed.
        bool expected = false;
        if (g_bUserPrefsBusy.compare_exchange_strong(expected, true))
            break;
        TimeDelay_ms(kUserPrefsWaitMs);
    }
    // Changes nothing when the loop obtained the flag; it matters only after all the waits have
    // run out.
    g_bUserPrefsBusy = true;
    IGuiControlInterface* gui = GetGUIControl();
    const SystemVars* vars = GetSystemVars();
    if (gui != nullptr && vars != nullptr) {
        const auto send = [gui](int device, const QVariant& value) {
            gui->FrameValueChanged(QString::number(device), QString(prop::USR_SetPrefProperty), value);
        };
        // On/off preferences are sent as the text "0" or "1", while brightness, contrast and the
        // custom modes go as integers.
        const auto flag = [](bool on) { return QStringLiteral("%1").arg(on ? 1 : 0); };
        send(0, vars->GetBtnLEDBrightness());
        send(1, vars->GetPanelBtnBrightness());
        send(2, vars->GetTouchScreenBrightness());
        send(3, vars->GetTextDisplayBrightness());
        send(4, vars->GetTextDisplayContrast());
        // Device 5 is not a preference.
        send(6, static_cast<int>(vars->GetCustomME1Enable()));
        send(7, static_cast<int>(vars->GetCustomME2Enable()));
        send(8, flag(vars->GetME1LockedOut()));
        send(9, flag(vars->GetME2LockedOut()));
        send(10, flag(vars->GetPGMLockedOut()));
        send(11, flag(vars->GetShiftButtonsLatching()));
        send(12, flag(vars->GetMemoryAutoLock()));
        send(13, flag(vars->GetMemoryStoreAllOn()));
    }
    // Every path has to reach this line. A return added above it would leave the flag set and make
    // the next caller wait the full 20 seconds.
    g_bUserPrefsBusy = false;
}

HWPanel* GetHWPanel() {
    // Checked before anything else, so an installed replacement is returned even after
    // DeleteHWPanel.
    if (HWPanel* replacement = g_replacement.load())
        return replacement;
    // The usual case needs no mutex; the mutex is taken only while there is no panel.
    if (HWPanel* panel = g_pHWPanel.load())
        return panel;
    std::lock_guard creation(g_HWPanelCreation);
    if (g_bHWPanelDeleted) {
        qCritical("ERROR: GetHWPanel() called during shutdown after the HWPanel has been deleted.");
        return nullptr;
    }
    // Looked at again under the mutex, because another thread may have created the panel since the
    // first check. The constructor runs with the mutex held and therefore must not call
    // GetHWPanel.
    if (g_pHWPanel.load() == nullptr)
        g_pHWPanel = new HWPanel;
    return g_pHWPanel.load();
}

void DeleteHWPanel() {
    HWPanel* panel = nullptr;
    {
        std::lock_guard creation(g_HWPanelCreation);
        // Set even if no panel was ever created, so a late first call during shutdown does not
        // create one.
        g_bHWPanelDeleted = true;
        panel = g_pHWPanel.exchange(nullptr);
    }
    if (panel != nullptr) {
        DebugPrintf("Delete HWPanel");
        // Done after the mutex is released, so a GetHWPanel call made during destruction gets null
        // and does not block. Pointers handed out earlier are invalid from here on.
        delete panel;
    }
}

void AllowHWPanel() {
    std::lock_guard creation(g_HWPanelCreation);
    // Creates nothing itself; the next GetHWPanel call builds a new panel.
    g_bHWPanelDeleted = false;
}

void SetHWPanel(HWPanel* panel) {
    // Null brings back the shared panel. DeleteHWPanel does not delete the object given here, so
    // its owner has to.
    g_replacement.store(panel);
}

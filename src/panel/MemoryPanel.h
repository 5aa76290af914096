#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"
#include "panel/BusStateBase.h"
#include "panel/LCDScreen.h"
#include "panel/PanelTimer.h"
#include "panel/TouchCalibration.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The memory keypad's objects.
inline constexpr eEMEMObj EMEM_RCL{0};
inline constexpr eEMEMObj EMEM_STR{1};
inline constexpr eEMEMObj EMEM_MODULE_ME{2};
inline constexpr eEMEMObj EMEM_MODULE_HME{3};
inline constexpr eEMEMObj EMEM_MODULE_CUSTOM{4};
inline constexpr eEMEMObj EMEM_MODULE_STILL{5};
inline constexpr eEMEMObj EMEM_MODULE_AUX{6};
inline constexpr eEMEMObj EMEM_NUMBER{7};
inline constexpr eEMEMObj EMEM_CLEAR{8};
inline constexpr eEMEMObj EMEM_ENTER{9};
inline constexpr eEMEMObj EMEM_LAMP_11{11};
inline constexpr eEMEMObj EMEM_LAMP_12{12};
inline constexpr eEMEMObj EMEM_BACKSPACE{13};
inline constexpr eEMEMObj EMEM_FINE_ADJUST{14};
inline constexpr eEMEMObj EMEM_TRIM_DOWN{15};
inline constexpr eEMEMObj EMEM_TRIM_UP{16};
inline constexpr eEMEMObj EMEM_MODULE_SYS{17};
inline constexpr eEMEMObj EMEM_MODULE_DVE{18};
inline constexpr eEMEMObj EMEM_INVERT{19};
inline constexpr eEMEMObj EMEM_PERIOD{20};

// The parts of the system a register stores or recalls, as the module buttons choose them.
enum eMemoryFunctions : int {
    MEM_FUNC_ME1 = 0,
    MEM_FUNC_ME2 = 1,
    MEM_FUNC_HME = 2,
    MEM_FUNC_SYS = 3,
    MEM_FUNC_CUSTOM = 4,
    MEM_FUNC_STILL = 5,
    MEM_FUNC_AUX = 6,
    MEM_FUNC_DVE = 7,
    MEM_FUNC_COUNT = 8,
};

// The memory keypad (panel type EMEM_PANEL): STR and RCL put the memory registers into store or recall mode, the
// module buttons choose what a register stores or recalls, the digits, CLEAR, BACKSPACE and ENTER pick and run a
// register, TRIM steps to the previous or next stored one, and the text screen shows the registers stored and
// recalled with their descriptions. Store and recall mode, the active register and its module enables live in the
// memory register manager; the lamps and text follow its events (401, 402, 404). With neither STR nor RCL lit the
// keys act as the touch screen's numeric keypad.
//
// The panel lock guards the keypad's state: the keys, the hold flags and ticks, the model's events and the remote
// recall all run under it, whichever thread brings them (the panel's, the hold timers', the GUI's, a remote client's).
// Each of them may call the register manager, which mirrors its changes to the keypad under its own lock: so the
// manager's lock is always taken first (KeypadLocked; the order is written at PresetMgr::m_lock). The ENTER lock is
// only ever tried: it keeps an ENTER press and its release apart from a run from outside the keypad (a page's ENTER,
// a custom memory button, a remote or short-cut recall), which is refused while the keypad's ENTER is down.
//
// A run from outside never goes through the keypad's keys: no held key drops it, it never makes the ENTER + FINE
// ADJUST gesture, and the register runs as it is stored at that moment.
class PresetMgr;

class MemoryPanel : public FrameObserverInterface, public ITimerPanel {
public:
    static constexpr int kHoldPeriod_ms = 500;
    static constexpr int kLastRegister = 1000;

    // sleep paces the hold timers (tests hand in their own); calibrationProgram is the touch calibration's absolute
    // path, the program's own beside its directory when empty.
    explicit MemoryPanel(int instance, PanelTimer::Sleep sleep = {}, QString calibrationProgram = {});
    ~MemoryPanel() override;
    MemoryPanel(const MemoryPanel&) = delete;
    MemoryPanel& operator=(const MemoryPanel&) = delete;

    int GetInstance() const { return m_iInstance; }
    // -9994 for an object the keypad does not have.
    virtual int ButtonEvent(eEMEMObj object, eButtonState state, int index);
    virtual int SendInitData(eHWUpdateType update);
    virtual int RegisterObservers();
    virtual void UnRegisterObservers();
    // A recall asked for by a remote client or the facade's memory action; -3993 without a memory manager or for a
    // register not stored, -9994 for one out of range (register 0 among them), -9998 while the registers are busy or
    // the keypad's ENTER is down. A refused recall changes nothing.
    virtual int RemotePresetRecallSetup(unsigned memory);
    int ObserverUpdate(eFrameListenerEvent event, char* text) override;
    int ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) override;

    int UpdateLCDPanel();
    int SetLCDRegNumber(int number, bool force);
    int IncrementLCDRegNumber(int digit);
    int DecrementLCDRegNumber();
    int ProcessMemEnterButton();
    int SetModuleButtonMode(eMemoryFunctions function, bool on);
    int ClearAllButtonStateAndColor(bool digitsOnly);
    int InvertFineAdjustButtonAndState();
    bool AnyFunctionButtonEnabled();
    bool AnyModuleButtonEnabled();
    bool AnyMemoryPanelButtonIsPressed();
    BasicButton* GetButton(eEMEMObj object, int index);
    LCDScreen& GetLCD() { return *m_pLCD; }
    bool GetExecuted() const { return m_bExecuted; }
    int GetLastStored() const { return m_iLastStored; }
    int GetLastRecalled() const { return m_iLastRecalled; }
    // Waits for a touch calibration started by ENTER + FINE ADJUST to end.
    void WaitForCalibration();
    // Register n was renamed, written or deleted elsewhere: a line that describes it shows what it holds now, and so
    // do the module lamps while n is armed for recall.
    void RegisterChanged(int n);

private:
    // The three flags a hold timer's button keeps: for FUNCTION, custom and stills the first is "press pending",
    // for CLEAR "hold fired".
    struct Hold {
        bool first = false;
        bool released = false;
        bool restartPending = false;
        std::unique_ptr<PanelTimer> timer;
    };

    // Runs work under the manager's lock and then the panel lock.
    template <class Work> int KeypadLocked(Work&& work);
    int HandleButtonEvent(eEMEMObj object, eButtonState state, int index);
    int HandleButtonHeld(ePanelHoldBtnType kind);
    int HandleKeypadEvent(PresetMgr* presets, eFrameListenerEvent event, char* text);
    int RecallForRemote(unsigned memory);
    // Whatever recalls a register from outside the keypad's own keys (a custom memory button, a remote client, a
    // short-cut key) recalls register n as it is stored now, whatever keys of the keypad are held; thenIdle leaves
    // the registers idle afterwards. A refusal (negative: out of range, not stored, busy) changes nothing.
    int RecallFromOutside(int n, bool thenIdle);
    int RefusalOfOutsideRecall(int n);
    int HandleFUNCTIONButtonEvent(eEMEMObj object, int index, eButtonState state);
    int HandleMODULEButtonEvent(eEMEMObj object, int index, eButtonState state);
    int HandleNUMBERButtonEvent(eEMEMObj object, int index, eButtonState state);
    int HandleCLEARButtonEvent(int index, eButtonState state);
    int HandleENTERButtonEvent(int index, eButtonState state);
    int HandleBACKSPACEButtonEvent(eButtonState state);
    int HandleFINEADJUSTButtonEvent(eButtonState state);
    int HandleMISCKEYPADButtonEvent(eEMEMObj object, BasicButton* button, const char* name, eButtonState state);
    int HandleENTERPress(int index, eButtonState state);
    // Stores or recalls the active register as ENTER does and shows the outcome; the manager's status.
    int RunActiveRegister();
    int RunPageEnter();
    int HandleCustomRecall(const char* text);

    // Starts the button's timer, or has a running one wait another period.
    void StartHold(Hold& hold, bool first);
    void ReleaseHold(Hold& hold);
    int SendLamp(eEMEMObj object, int index, eLEDValue value);
    int SendButtonLamp(BasicButton& button, eEMEMObj object, int index);
    int SetLamp(BasicButton& button, eEMEMObj object, int index, eLEDValue value);
    void SetModuleLampsFromActive();
    bool ModuleEnabledInActive(int function);
    void ToggleModuleEnable(int function, bool on);
    void ShowRegisterDescription(eLabelLCDRow row, int number);
    void StepToStoredRegister(bool up);
    void StartTouchCalibration();
    void SendKeypadAction(int registerNumber);

    int m_iInstance;
    int m_iLastStored = 0;
    int m_iLastRecalled = 0;
    int m_iEntered = 0;
    bool m_bExecuted = false;
    // The register whose description each line of the text screen shows (top, bottom); 0 for none. Read by a
    // change of a register, which may come from another thread.
    std::array<std::atomic<int>, 2> m_Described{};
    GenericMUTEX m_Mutex{"MemoryPanel mutex"};
    std::atomic<bool> m_bEnterHeld{false};
    std::mutex m_EnterLock;

    BasicButton m_STR;
    BasicButton m_RCL;
    // STR's and RCL's lamps at their presses, while held.
    std::array<std::optional<eLEDValue>, 2> m_FunctionPressLamps{};
    std::array<BasicButton, MEM_FUNC_COUNT> m_Modules;
    // Per module key, whether its press was taken (a store or recall armed), while held.
    std::array<bool, MEM_FUNC_COUNT> m_ModulePressesTaken{};
    std::array<BasicButton, 10> m_Digits;
    BasicButton m_CLEAR;
    BasicButton m_ENTER;
    BasicButton m_BACKSPACE;
    BasicButton m_FINEADJUST;
    BasicButton m_PERIOD;
    BasicButton m_TRIMUP;
    BasicButton m_TRIMDOWN;
    BasicButton m_INVERT;
    std::unique_ptr<LCDScreen> m_pLCD;

    TouchCalibration m_Calibration;
    // What the keypad registered with, so that it leaves them when it goes.
    ObserverRegistrations m_Registrations{this};

    // Declared last so that they stop first, before anything their ticks use goes.
    Hold m_FunctionHold;
    Hold m_CustomHold;
    Hold m_StillHold;
    Hold m_ClearHold;
};

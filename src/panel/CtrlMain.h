#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelTypes.h"
#include "frame/FramePanelIF.h"
#include "live/SourceLabels.h"
#include "memory/MemoryPanelIF.h"
#include "panel/AuxPanel.h"
#include "panel/CustomPanelMgr.h"
#include "panel/HalfMixerMgr.h"
#include "panel/MemoryPanel.h"
#include "panel/MixerEffectMgr.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

class CtrlMemSettings;
class CustomTranslator;
class FrameSettings;
class MVRFrameIF;
class MVRSetup;

// What the hub builds its sections from and how it waits; the defaults are the program's. A test hands in its own to
// watch what reaches the sections and to pace knobs without sleeping.
class CtrlMainParts {
public:
    virtual ~CtrlMainParts() = default;
    virtual std::unique_ptr<MixerEffectMgr> MakeMixerEffectMgr() { return std::make_unique<MixerEffectMgr>(); }
    virtual std::unique_ptr<HalfMixerMgr> MakeHalfMixerMgr() { return std::make_unique<HalfMixerMgr>(); }
    virtual std::unique_ptr<MemoryPanel> MakeMemoryPanel(int instance) {
        return std::make_unique<MemoryPanel>(instance);
    }
    virtual std::unique_ptr<CustomPanelMgr> MakeCustomPanelMgr() { return std::make_unique<CustomPanelMgr>(); }
    virtual std::unique_ptr<AuxPanel> MakeAuxPanel(int instance) { return std::make_unique<AuxPanel>(instance); }
    // The frame root as the multiviewer label colours use it; the program's (null without a frame root).
    virtual MVRFrameIF* GetMVRFrame();
    // The hub's own front of the custom-button maps.
    virtual std::unique_ptr<CustomTranslator> MakeCustomTranslator();
    // The pause between two knob events in a row.
    virtual void Wait(std::chrono::milliseconds period);
};

// The hub of the hardware-panel logic. It owns the panel sections, receives every panel event through
// ICtrlMainInterface and hands it to its section, (re)initialises the sections' lamps and displays, registers the
// sections and the other panel-state observers with the model, restores the preview buses of the M/E rows and the
// half M/E from "CtrlMemStartup.txt", prepares the sections and the DVE arm states when a memory is recalled, and
// answers the other subsystems' questions about the panel by asking the section concerned.
//
// Events take no lock of the hub: each section guards itself. The hub's lock is held around panel detection and the
// initial data of all sections. The members are virtual so that a test of a subsystem that asks the hub can stand
// in for it.
class CtrlMain : public ICtrlMainInterface,
                 public XPTSourceTranslationIF,
                 public PanelHubIF,
                 public MemoryPanelHubIF {
public:
    static constexpr std::chrono::milliseconds kKnobPacing{100};

    CtrlMain();
    explicit CtrlMain(std::unique_ptr<CtrlMainParts> parts);
    ~CtrlMain() override;
    CtrlMain(const CtrlMain&) = delete;
    CtrlMain& operator=(const CtrlMain&) = delete;

    // Panel events, as the driver delivers them.
    int ButtonEvent(int instance, eCustomObj object, eButtonState state, int index) override;
    int ButtonEvent(int instance, eEMEMObj object, eButtonState state, int index) override;
    int ButtonEvent(int instance, eHalfMixerObj object, eButtonState state, int index) override;
    int ButtonEvent(int instance, eMixerObj object, eButtonState state, int index) override;
    int ButtonEvent(int instance, eAUXObj object, eButtonState state, int index) override;
    int JoystickEvent(int x, int y, int z) override;
    // Two knob events in a row: the second returns only after a 100 ms pause, so a driver that delivers events one
    // after another is held to one knob event per 100 ms while a knob turns.
    int KnobEvent(int knob, int delta) override;
    int TBarEvent(ePanelType type, int instance, int value, bool first) override;
    // A newly connected panel gets its complete initial data; -9994 for a type the hub does not handle.
    int DetectPanel(ePanelType type, ePanelSize size, tag_eSubPanel part, bool connected, int instance) override;

    int RegisterObservers();
    // Undoes RegisterObservers: every section, the tally manager and the GPIO manager leave the model's subjects.
    void UnRegisterObservers();
    int SetupInitState();
    // Every section's lamps and displays; the stand-alone custom section only for a complete resend (0).
    int SendInitData(eHWUpdateType update);
    // A memory is being recalled: the sections take its bus state, and the recalled DVE channels' arm modes are set
    // to match the FX arm states of the keys routed through them.
    int HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller) override;
    // A register renamed, written or deleted other than by a store: the memory section's text follows it.
    void MemoryRegisterChanged(int n) override;
    // The memory keypad section, as the tests of what it shows read it.
    MemoryPanel& GetMemoryPanel() { return *m_pMemoryPanel; }

    // Locks an M/E row (0 or 1), or the half M/E, out of, or back into, control of its bank.
    int SetMELockedOut(int me, bool locked) override;
    int SetPGMLockedOut(bool locked) override;
    // Shift-button latching of the panel sections, and the refresh of the input-button displays' texts and colours.
    // Virtual with no answer, as the property handlers and the model observer call them and their tests stand in.
    void SetShiftLatching(bool latching) override;
    void UpdateInputLCD() override;
    void UpdateInputLCDColor() override;

    // The bus state a memory register stores: panel 0 is the half M/E, 1 an M/E row (instance 0 or 1); keys 0 and 1.
    // Any other panel type prints its "n/a" message and answers -1 (buttons), false or 0.
    bool GetBGARMMode(ePanelType panel, int instance) override;
    int GetPGMLastBtn(ePanelType panel, int instance) override;
    int GetPVWLastBtn(ePanelType panel, int instance) override;
    int GetKeyFillLastBtn(ePanelType panel, int instance, int key) override;
    int GetKeyCutLastBtn(ePanelType panel, int instance, int key) override;
    bool GetKeyFXArmState(ePanelType panel, int instance, int key) override;
    eTBARDirection GetTBarDirection(ePanelType panel, int instance);

    CtrlBusElement GetME_PGMBusInfo(int me);
    CtrlBusElement GetME_PVWBusInfo(int me);
    // The keyers' fill and cut (alpha) sources; virtual because the name refresh's tests stand in for them.
    virtual CtrlBusElement GetME_KeyFillBusInfo(int me, int key);
    virtual CtrlBusElement GetME_KeyAlphaBusInfo(int me, int key);
    CtrlBusElement GetME_KeyFillBusInfoRaw(int me, int key);
    CtrlBusElement GetHME_PGMBusInfo(int instance);
    CtrlBusElement GetHME_PVWBusInfo(int instance);
    virtual CtrlBusElement GetHME_DSKFillBusInfo(int instance);
    virtual CtrlBusElement GetHME_DSKAlphaBusInfo(int instance);
    CtrlBusElement GetHME_DSKFillBusInfoRaw(int instance);
    eLEDValue GetME_ProgramBusActiveBtnValue(int me);
    eLEDValue GetME_PreviewBusActiveBtnValue(int me);
    eLEDValue GetME_KeyBusActiveBtnValue(int me, unsigned char key);
    eLEDValue GetHME_ProgramBusActiveBtnValue();
    eLEDValue GetHME_PreviewBusActiveBtnValue();
    eLEDValue GetHME_KeyBusActiveBtnValue();
    bool GetFME_KeyOnPGM(int me, int key);
    bool GetFME_KeyOnPVW(int me, int key);
    bool GetHME_DSKOnPGM();
    bool GetHME_DSKOnPVW();
    bool GetFME_BGArmState(int me);
    bool GetHME_BGArmState();
    bool GetDSKFXButtonState();
    int GetExtDSKMode();

    // A GUI request is about to change a keyer's matte: the section takes the next matte update as the request's.
    void SetFMEKeyMatteUpdateSrcFlag(int me, unsigned char key, bool fromRequest) override;
    void SetHMEKeyMatteUpdateSrcFlag(bool fromRequest) override;

    // The aux section's view of aux outputs 0 to 29.
    CtrlBusElement GetAUXOutputInfo(int aux) override;
    CtrlBusElement GetAUXPreviewOutputInfo(int aux);
    eLEDValue GetAUXPreviewActiveBtnValue(int aux);
    int GetAUXLastBtn(int aux) override;
    unsigned short GetAUXTransTime(int aux) override;
    bool AUXOutIsSelected(int aux) override;
    // Presses aux output 0 to 29's button on the aux section, which toggles its selection.
    int AUXOutSelected(int aux) override;
    // The aux section's selection mode is about to change between single and multiple.
    void SetAuxMultiSelectModeChanged(bool changed) override;
    int GetSelectedRemotePanelButtonFromAuxOut(int aux, int* button);
    int SendRemoteAuxInputChange(int aux, const CtrlBusElement& source, int button);
    int SendRemoteAuxInputButtonPush(int aux, int button);
    bool isAuxMixer(int aux);

    // Prepares the memory section to recall register n, as a remote recall does.
    int SetForRemoteMemoryRecall(int n) override;
    // Whether the multiviewer tally colours window 0-15's label now, so that the operator's label colour must wait.
    bool NeedToOverrideUMDTextColor(int window, FrameSettings* settings) override;

    // The crosspoint tables, from the slot translations and the frame status, for the model observer's source labels.
    int TranslateXPTToSlotInput(XPTInput input, unsigned char* slot, unsigned char* cardInput) override;
    int TranslateXPTToSlotOutput(XPTInput input, unsigned char* slot, unsigned char* output) override;
    int GetActiveConnectorFromXPT(XPTInput input, tag_eConnectorType* connector) override;
    ModuleType GetSlotModuleType(SlotNumber slot) override;

    // Whether the last panel event was a knob event.
    bool GetKnobPacing() const { return m_bKnobPacing; }

    // The file the preview buses are restored from.
    static std::string StartupFilePath();

private:
    void InitCommandTables();
    void RestorePreviewBuses();
    // Whether the query is for a half M/E or an M/E; otherwise prints "CtrlMain::<query>: eType %d Inst %d n/a".
    static bool BankQuery(const char* query, ePanelType panel, int instance);

    std::unique_ptr<CtrlMainParts> m_pParts;
    std::unique_ptr<GenericMUTEX> m_pMutex;
    std::unique_ptr<MixerEffectMgr> m_pMixerEffectMgr;
    std::unique_ptr<HalfMixerMgr> m_pHalfMixerMgr;
    std::unique_ptr<MemoryPanel> m_pMemoryPanel;
    std::unique_ptr<CustomPanelMgr> m_pCustomPanelMgr;
    std::unique_ptr<AuxPanel> m_pAuxPanel;
    std::unique_ptr<MVRSetup> m_pMVRSetup;
    std::unique_ptr<CustomTranslator> m_pCustomTranslator;
    // Events come from the driver's thread; the flag is read and written there and by nothing else, but an atomic
    // keeps a second caller (a test, the diagnostics) from tearing it.
    std::atomic<bool> m_bKnobPacing{false};
};

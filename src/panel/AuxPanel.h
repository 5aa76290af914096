#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"
#include "panel/BusStateBase.h"
#include "panel/PanelTimer.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BusTranslator;
class CtrlMemSettings;
class FrameSettings;
class FrameXMLData;

// The aux section of the panel (instance 0): a row of output buttons (aux outputs 0 to 29, sixteen of them on two
// pages of eight) selects the outputs being operated, and a row of input buttons routes a source to them. It follows
// the model to keep both rows lit, offers the aux set-up page's output-mapping mode, runs aux-mixer transitions of
// custom buttons and answers the tally manager, the memory registers and the remote aux panels.
//
// Only the ZRV-530 panel is handled. The members the hub calls are virtual so that a test of a subsystem that asks
// the hub can stand in for the section.
class AuxPanel : public FrameObserverInterface, public ITimerPanel {
public:
    enum tag_eAuxInputBusMode : int { AUX_BUS_NORMAL = 0, AUX_BUS_OUTPUT_MAP = 1 };

    static constexpr int kOutputs = 30;
    static constexpr int kInputButtons = 74;
    static constexpr int kVisibleOutputs = 16;
    static constexpr int kAssignButton = 73;
    static constexpr int kHoldPeriod_ms = 500;

    // Without a sleep the hold timer really sleeps; a test hands in its own to fire the hold at once.
    explicit AuxPanel(int instance, PanelTimer::Sleep sleep = {});
    ~AuxPanel() override;
    AuxPanel(const AuxPanel&) = delete;
    AuxPanel& operator=(const AuxPanel&) = delete;

    int GetInstance() const { return m_ucPanel; }
    virtual int ButtonEvent(eAUXObj object, eButtonState state, int index);
    virtual int SendInitData(eHWUpdateType update);
    virtual int RegisterObservers();
    virtual void UnRegisterObservers();
    int ObserverUpdate(eFrameListenerEvent event, char* text) override;
    int ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) override;
    virtual int HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller);
    virtual int SetShiftBtnLatched(bool latching);

    // Aux outputs 0 to 29.
    virtual CtrlBusElement GetAUXProgramOutputElementInfo(int out);
    virtual CtrlBusElement GetAUXPreviewOutputElementInfo(int out);
    virtual eLEDValue GetAUXPreviewActiveBtnValue(int out);
    virtual int GetLastBtn(int out);
    virtual unsigned short GetAUXTransTime(int out);
    virtual bool OutputButtonIsSelected(int out);
    virtual int AUXOutSelected(int out);
    virtual int SetAuxMultiSelectModeChanged(bool on);
    virtual int GetSelectedRemotePanelButtonFromAuxOutput(int out, int* button);
    virtual int SendRemoteAuxInputChange(int out, const CtrlBusElement& source, int button);
    virtual int SendRemoteAuxInputButtonPush(int out, int button);
    virtual bool isAuxMixer(int out);

    // For the section's own tests and the tally manager's: the map mode and the first valid selected output.
    tag_eAuxInputBusMode GetBusMapMode() const { return m_eMapMode; }
    int GetFirstValidSelectedAuxDestIndex();
    bool OutputValid(int out);

private:
    struct PendingAssignment {
        SlotNumber slot = static_cast<SlotNumber>(0);
        ModuleType module = static_cast<ModuleType>(31);
        unsigned short output = 0;
        eAuxBusOutputType type = AUX_OUT_UNASSIGNED;
    };

    BusStateBase* GetBus(int object);
    BusStateBase* InputRow(int out);
    BusStateBase* OutputRowShown();
    bool MultiSelect() const;
    eLEDValue GetOutputButtonOffState(int out);

    int SetPanelLEDColor(int object, int button, sRGBColor color);
    int ToggleShiftButton(int object);
    // The input shifts of the aux outputs given go off, and the input row shown follows.
    int EndInputShifts(const std::vector<int>& outs);
    int SetShiftBtnValue(int object, eLEDValue value);
    eLEDValue ShiftValue(BusStateBase* bus);
    bool OutputShiftButtonIsOn();

    int UpdateOutputButtonPush(int object, int index, eButtonState state, bool hardwareIndex);
    int SelectOutput(int logical);
    int RecordOutputPush(int index, eButtonState state, bool hardwareIndex, int result);
    int AssignMappedOutput(int hardwareIndex);
    int UpdateInputButtonPush(int object, int index, eButtonState state);
    // A held input shift that does not latch goes with the input row shown when the selection changes.
    void CarryHeldInputShift(int from, int to);
    int SendInputButtonPush(int object, int button, eButtonState state);
    int SendRouteToFrame(int out, const CtrlBusElement& source, int button, FrameXMLData* batch);
    int RecallAuxSource(BusTranslator& inputs, BusTranslator& outputs, int out, int button, FrameSettings* recalled);
    int AssignButtonHeld();
    void SendOutSelToGUI();

    int RefreshOutputBus();
    int RefreshInputBus(bool followLitButton);
    int UpdatePanelWithLogicBtn(int object, BusStateBase* bus, int logical, eLEDValue value, bool allowPageFlip);
    int SetInputButtonToOffState(int object, BusStateBase* bus, int logical, bool draw);
    int SetOutputButtonToOffState(int logical, bool draw);
    int ClearOUTPUTButtonState();
    int SetupSingleOutputState(int out);
    int SetupAllOutputState();
    int InitFirstAvailOutput(bool updateGUI);
    int UpdateInputBus(int out);
    int HandleBusInputEvent(int button);
    int ChangeBusMapMode(tag_eAuxInputBusMode mode);
    eButtonColorScheme OutputColorScheme(int out);

    int KeepOutputOnBucket(const int* values);
    int ApplyBucketChange(const int* values);
    int ApplyAuxButtonChange(int button);
    int ApplyMixerTypeChange(const int* values);
    int ApplyLastButton(eFrameListenerEvent event, const int* values);
    int ApplyCustomTransition(const int* values);
    std::string SelectedMixerAuxNumbers();

    GenericMUTEX* m_pGlobalLock;
    GenericMUTEX m_ShortcutLock{"AuxPanel Shortcut mutex"};
    GenericMUTEX m_InternalLock{"AuxPanel Internal mutex"};
    bool m_bShiftLatching = true;
    // The input and output shifts pressed while shifts did not latch and not yet released.
    bool m_bInputShiftHeld = false;
    // The aux output whose input row the held input shift's press shifted (-1: none).
    int m_iInputShiftRow = -1;
    // The input keys held (object and index as delivered), each with the aux output whose row took its press and the
    // logical button pushed there.
    std::map<std::pair<int, int>, std::pair<int, eButtonNumIdxType>> m_HeldInputs;
    bool m_bOutputShiftHeld = false;
    unsigned char m_ucPanel;
    std::unique_ptr<BusStateBase> m_pOutputRow;
    std::unique_ptr<BusStateBase> m_pOutputMapRow;
    std::array<std::unique_ptr<BusStateBase>, kOutputs> m_InputRows;
    std::array<bool, kOutputs> m_bSelected{};
    std::unique_ptr<PanelTimer> m_pHoldTimer;
    bool m_bAssignReleased = false;
    bool m_bAssignRestart = false;
    bool m_bAssignHoldFired = false;
    bool m_bMultiSelectModeChanged = false;
    tag_eAuxInputBusMode m_eMapMode = AUX_BUS_NORMAL;
    PendingAssignment m_Pending;
    // What the section registered with, so that it leaves them when it goes.
    ObserverRegistrations m_Registrations{this};
};

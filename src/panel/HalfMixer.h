#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/PanelTypes.h"
#include "panel/BankRow.h"
#include "panel/BusStateBase.h"
#include "panel/HalfMixerTBarPanel.h"
#include "panel/KeyBusRouting.h"

#include <memory>
#include <vector>

class CtrlMemSettings;
class FrameSettings;

// The half M/E's bus rows (the program bank): the program row above, and the lower row that shows the preview bus,
// the DSK's key bus while DSK ARM is held, or the mapping bus while the touch screen's button mapping waits for a
// press. Each row has a shift button and two extra buttons (61 or 71, and 62). A press becomes a route sent to the
// frame; the lamps follow the model events that come back, and the lit preview and DSK values are reported back into
// the model for tally and the multiviewer.
//
// The row lock is held by shift presses, the lower-row switches, the display refreshes and memory recall; bus
// presses and routing do not take it. Model events arrive under the global frame lock.
class HalfMixer : public BankRow {
public:
    // The row objects; the transition section's objects are HalfMixerTBarPanel's.
    static constexpr auto kProgramRow = static_cast<eHalfMixerObj>(14);
    static constexpr auto kLowerRow = static_cast<eHalfMixerObj>(15);
    static constexpr auto kProgramShift = static_cast<eHalfMixerObj>(16);
    static constexpr auto kLowerShift = static_cast<eHalfMixerObj>(17);
    static constexpr auto kProgramExtra = static_cast<eHalfMixerObj>(18);
    static constexpr auto kLowerExtra = static_cast<eHalfMixerObj>(19);
    // What the lower row shows.
    enum LowerRowMode : int { kLowerPreview = 0, kLowerDSK = 1, kLowerMapping = 2 };

    // The argument is ignored: there is one half M/E. Without a sleep the transition section's hold timers sleep.
    explicit HalfMixer(int instance, PanelTimer::Sleep sleep = {});
    ~HalfMixer() override;
    HalfMixer(const HalfMixer&) = delete;
    HalfMixer& operator=(const HalfMixer&) = delete;

    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    static int GetMaxBusButtons();

    int ButtonEvent(eHalfMixerObj object, eButtonState state, int button);
    int TBarEvent(int position, bool first) { return m_pTBar->TBarEvent(position, first); }
    int TrackTBar(int position) { return m_pTBar->TrackTBar(position); }
    int TurnOFFPanel();
    int UpdateInputLCD() { return RefreshAllMixerLCDs(); }
    int UpdateInputLCDColor() { return RefreshAllMixerLCDsColor(); }

    void SetKeyMatteUpdateSrcFlag(bool pending) { m_DSK.matteUpdatePending = pending; }
    int SetPVWBusInfo(const CtrlBusElement& source, bool unused);

    int GetInstanceNumber(int* instance) const;
    bool GetDSKOnPGM() const { return m_DSK.onPGM; }
    bool GetDSKOnPVW() const { return m_DSK.onPVW; }
    int GetExtDSKMode() const { return m_iExtDSKMode; }
    int GetKeyCutLastBtn(int key) { return key == 0 ? m_pDSKAlpha->GetLastButtonSrc() : BUTTON_IDX_NONE; }
    int GetKeyFillLastBtn(int key) { return key == 0 ? m_pDSKFill->GetLastButtonSrc() : BUTTON_IDX_NONE; }
    CtrlBusElement GetDSKAlphaBusInfo() { return m_pDSKAlpha->GetSrcInfo(); }
    CtrlBusElement GetDSKFillBusInfo() { return m_pDSKFill->GetSrcInfo(); }
    CtrlBusElement GetDSKFillBusInfoRaw() { return m_pDSKFill->GetRawSrcInfo(); }
    eTBARDirection GetTBarDirection() const { return m_pTBar->GetTBarDirection(); }
    bool GetKeyFXArmState(int key);
    bool GetDSKFXButtonState() { return m_pTBar->GetDSKFXButtonState(); }
    eLEDValue GetProgramBusActiveBtnValue() const;
    eLEDValue GetPreviewBusActiveBtnValue() const;
    eLEDValue GetKeyBusActiveBtnValue() const;
    int GetShiftBtnValue(eHalfMixerObj object, eLEDValue* value);
    // The bus an object addresses; null for the transition section's objects and anything of 20 or more.
    BusStateBaseVirtual* GetBus(eHalfMixerObj object);
    int GetLowerRowMode() const { return m_iLowerMode; }
    HalfMixerTBarPanel& GetTransitionSection() { return *m_pTBar; }

    // Diagnostic dumps of the preview and program buses, and a stack back-trace; nothing in the system calls them.
    void PrintBtnColors(int verbose);
    void PrintBtnPressed(int verbose);
    void PrintBtnValues(int verbose);
    static void checkTraceback();

    // Forwards to the bus an object addresses (-9994 without one); nothing in the system calls them.
    int SetBtnColorForValue(eHalfMixerObj object, int button, eLEDValue value, sRGBColor color);
    int GetBtnColorForValue(eHalfMixerObj object, int button, eLEDValue value, sRGBColor* color);
    int GetFirstButtonPushState(eHalfMixerObj object, eButtonState state, eButtonNumIdxType* button);
    int GetShiftLEDColor(eHalfMixerObj object, sRGBColor* color);
    int SetShiftLEDColor(eHalfMixerObj object, eLEDValue value, sRGBColor color);
    int BusButtonIsCurrentlyVisible(eHalfMixerObj object, int button);

private:
    // The bank row's hooks.
    void RegisterBankObservers(Frame& frame) override;
    int RegisterSectionObservers(Frame& frame) override;
    void UnRegisterSectionObservers() override;
    int TransitionSendInitData(eHWUpdateType update) override { return m_pTBar->SendInitData(update); }
    int TransitionSetupInitState() override { return m_pTBar->SetupInitState(); }
    void RefreshBusRows() override;
    int HandleSourceEvent(const std::vector<int>& v) override;
    int HandleKeySourcesEvent(const std::vector<int>& v) override;
    int HandleTBarValue(int position) override;
    int HandleTransInProgress() override { return HandleTBarValue(m_iFaderPosition); }
    int HandleBusInputEvent(int button) override;
    int HandleBusInputLinearEvent(int button) override;
    int UpdateKeyFill(int key, bool force, bool followAlpha) override;
    int UpdateButtonsAndPanelLEDs(int row, BusStateBaseVirtual* bus, bool draw) override;
    int ToggleShiftButton(int object) override;
    int SetPanelLEDColor(int object, int button, sRGBColor color) override;
    BusStateBaseVirtual* ShiftBus(int object) override { return GetBus(static_cast<eHalfMixerObj>(object)); }
    std::vector<int> ShiftObjects() const override { return {kProgramShift, kLowerShift}; }
    BusStateBaseVirtual* ShiftLatchBus(int object) override { return ShiftBus(object); }
    int RecallBank(const Recall& recall) override;
    bool RecallStored(const CtrlMemSettings& controller, int part, int* button) const override;
    int ShiftObjectOfRow(int row) const override { return row == kLowerRow ? kLowerShift : kProgramShift; }
    BusStateBaseVirtual* KeyBus(int key, bool fill) override;
    int RouteFillType(int /*key*/) const override { return m_DSK.fillType; }
    bool LampShown(BusStateBaseVirtual* bus, int button) override;
    void FrameLost() override;

    // Routing (buttons).
    int UpdateBusButtonPush(eHalfMixerObj object, int button, eButtonState state);
    int HandleBusButtonPressed(eHalfMixerObj object, int button);
    int HandleMappingPress(eHalfMixerObj row, eButtonNumIdxType logical);
    int RouteDSKPress(const CtrlBusElement& source, eButtonNumIdxType logical);
    int UpdateKeyType();
    int HandleKeyArmMode(int key, Mode mode);
    // A bus button pressed while a custom key holds Freeze or Unfreeze.
    int HandleCustomButtonEvent();
    int ExtraButton(eHalfMixerObj object, int index);
    bool IsLinear() const { return m_DSK.IsLinear(); }
    bool LumaOrChroma() const { return m_DSK.LumaOrChroma(); }
    CtrlBusElement LinearFillOf(int button);

    // Shift and the lower row.
    int SetShiftBtnValue(eHalfMixerObj object, eLEDValue value);
    int HandleDSKARMButton(eButtonState state);
    int ChangePreviewBusMapMode(bool on);
    int SetFillBusVisible(bool shown);
    int ReleaseAllPreviewAlphaAndFillKeys();
    BusStateBaseVirtual* ShownDSKBus();
    std::vector<BusStateBaseVirtual*> LowerRowBuses();

    // Lamps and displays.
    int ActiveValueFor(int row, BusStateBaseVirtual* bus, bool* draw);
    int UpdateKeyButtonsAndPanelLEDs(eHalfMixerObj row, BusStateBaseVirtual* bus, bool draw);
    int UpdateKeyPanel();
    int RefreshInputBus(int row, int shiftObject, BusStateBaseVirtual* bus) override;
    int SendInitDataBus(bool program);
    int SetupKeyBusColor();
    int RelightPreview() { return UpdateButtonsAndPanelLEDs(kLowerRow, m_pPreview.get(), false); }
    int RelightFTB();
    bool LockedOut() const;

    // Model events.
    int HandleKeyTypeEvent(const std::vector<int>& v, bool fromController);
    void ReadKeyTypes(int* fillType, int* keyType);

    std::unique_ptr<KeyBusStateBase> m_pDSKAlpha;
    std::unique_ptr<KeyBusStateBase> m_pDSKFill;
    std::unique_ptr<BusStateBase> m_pExtDSK;
    std::unique_ptr<BusStateBase> m_pMapping;
    std::unique_ptr<HalfMixerTBarPanel> m_pTBar;
    BankKeyState m_DSK;
    XPTInput m_eMappingInput = XPT_NONE;
    ModuleType m_eMappingModule = MODULE_NONE;
    int m_iExtDSKMode = 0;
    int m_iLowerMode = kLowerPreview;
    int m_iSavedLowerMode = kLowerPreview;
};

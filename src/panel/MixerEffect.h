#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "panel/BankRow.h"
#include "panel/BusStateBase.h"
#include "panel/CustomPanel.h"
#include "panel/KeyBusRouting.h"
#include "panel/MixEffectTBarPanel.h"

#include <array>
#include <memory>

class BusTranslator;
class CtrlMemSettings;
class FrameSettings;

// One M/E row of the panel (instance 0 M/E 1, 1 M/E 2): program, preview and key buses with their shift buttons, the
// key-select button with its three indicator LEDs, the transition section and the custom section that can take the
// key bus's place. A press becomes a route sent to the frame; the lamps follow the model events that come back.
//
// The row lock is held by shift presses, key select, custom mode changes (turned off or on, a lock-out, M/E 2
// control), the key row redraw, the display refreshes and memory recall; bus presses and routing do not take it, nor
// anything that sends to the frame: the custom keys let go under it are released after it. Model events arrive under
// the global frame lock, taken before the row lock; a memory recall takes the registers' lock before both.
class MixerEffect : public BankRow {
public:
    // The key-select modes: key 1, key 2, the custom bus.
    enum eLEDKey : int { LED_KEY1 = 0, LED_KEY2 = 1, LED_CUSTOM = 2 };

    explicit MixerEffect(int instance, PanelTimer::Sleep sleep = {});
    ~MixerEffect() override;
    MixerEffect(const MixerEffect&) = delete;
    MixerEffect& operator=(const MixerEffect&) = delete;

    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    static int GetMaxBusButtons();
    static int InRangeMixerEffectLEDKey(int key) { return key >= 0 && key <= 2 ? 0 : -9994; }

    int ButtonEvent(eMixerObj object, eButtonState state, int button);
    int TBarEvent(int position, bool first, bool endsOnly) { return m_pTBar->TBarEvent(position, first, endsOnly); }
    int TrackTBar(int position) { return m_pTBar->TrackTBar(position); }
    int ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index);
    int TurnOFFPanel();

    void SetKeyMatteUpdateSrcFlag(unsigned char key, bool pending);
    int SetPVWBusInfo(const CtrlBusElement& source, bool update);
    int ForceOutOfCustom();
    int HandleMECustomChanged(bool allowed, bool toggleRequest);
    int UpdateInputLCD() { return RefreshAllMixerLCDs(); }
    int UpdateInputLCDColor() { return RefreshAllMixerLCDsColor(); }
    // Every key of the row let go, the custom section's functions released.
    int ClearAllButtonPushStates();
    // The same in two steps, for an action over both rows under their locks: the keys let go under the row lock,
    // then, once every row lock is let go, the releases of the custom functions they held sent (what they lead to
    // takes other sections' locks, and a memory recall takes the rows' after the registers').
    int LetGoAllKeys();
    int SendCustomLetGo();
    // Takes the shift states of another row, with its held shifts, when shift buttons do not latch; the other row's
    // shifts end off. Whether they were taken.
    bool switchShiftStateIfNotLatching(MixerEffect& source);

    int GetInstanceNumber() const { return m_iInstance; }
    bool GetKeyOnPGM(int key) const { return m_Key[KeyIndex(key)].onPGM; }
    bool GetKeyOnPVW(int key) const { return m_Key[KeyIndex(key)].onPVW; }
    int GetKeyCutLastBtn(int key) { return m_pKeyAlpha[KeyIndex(key)]->GetLastButtonSrc(); }
    int GetKeyFillLastBtn(int key) { return m_pKeyFill[KeyIndex(key)]->GetLastButtonSrc(); }
    CtrlBusElement GetKeyAlphaBusInfo(int key) { return m_pKeyAlpha[KeyIndex(key)]->GetSrcInfo(); }
    CtrlBusElement GetKeyFillBusInfo(int key) { return m_pKeyFill[KeyIndex(key)]->GetSrcInfo(); }
    CtrlBusElement GetKeyFillBusInfoRaw(int key) { return m_pKeyFill[KeyIndex(key)]->GetRawSrcInfo(); }
    eTBARDirection GetTBarDirection() const { return m_pTBar->GetTBarDirection(); }
    bool GetKeyFXArmState(int key) { return m_pTBar->GetKeyCutArmState(key) || m_pTBar->GetKeyFillArmState(key); }
    int GetKeySelectButtonValue(eLEDKey* key) const;
    bool GetFillBusVisible(int key) const { return m_Key[KeyIndex(key)].fillBusShown; }
    eLEDValue GetProgramBusActiveBtnValue();
    eLEDValue GetPreviewBusActiveBtnValue();
    eLEDValue GetKeyBusActiveBtnValue(unsigned char key);
    int GetShiftBtnValue(eMixerObj object, eLEDValue* value);
    BusStateBaseVirtual* GetBus(eMixerObj object);

    // Forwards to the bus an object addresses (-9994 without one); nothing in the system calls them. The key row's
    // shift colour goes to all four key buses; the push states of objects 6 to 8 are those of button 61.
    int SetShiftLEDColor(eMixerObj object, eLEDValue value, sRGBColor color);
    int GetShiftLEDColor(eMixerObj object, sRGBColor* color);
    int SetBusBtnPushState(eMixerObj object, int button, eButtonState state);
    int GetBusBtnPushState(eMixerObj object, int button, eButtonState* state);
    int GetFirstButtonPushState(eMixerObj object, eButtonState state, eButtonNumIdxType* button);
    int SetBtnColorForValue(eMixerObj object, int button, eLEDValue value, sRGBColor color);
    int GetBtnColorForValue(eMixerObj object, int button, eLEDValue value, sRGBColor* color);
    int BusButtonIsCurrentlyVisible(eMixerObj object, int button);
    MixEffectTBarPanel& GetTransitionSection() { return *m_pTBar; }

    // Diagnostic dumps of the program, preview and key 1 and key 2 (alpha) buses; nothing in the system calls them.
    void PrintBtnColors(int verbose);
    void PrintBtnPressed(int verbose);
    void PrintBtnValues(int verbose);
    CustomPanel& GetCustomSection() { return *m_pCustom; }

private:
    static constexpr int kKeys = 2;
    static int KeyIndex(int key) { return key == 0 ? 0 : 1; }

    // The bank row's hooks.
    void RegisterBankObservers(Frame& frame) override;
    int RegisterSectionObservers(Frame& frame) override;
    void UnRegisterSectionObservers() override;
    int TransitionSendInitData(eHWUpdateType update) override { return m_pTBar->SendInitData(update); }
    int TransitionSetupInitState() override { return m_pTBar->SetupInitState(); }
    int BusRowsInitResult() override { return SetKeySelectButtonValue(m_eSelectedKey); }
    void RefreshBusRows() override;
    bool LCDsHidden() const override { return InCustomBusMode(); }
    int HandleSourceEvent(const std::vector<int>& v) override;
    int HandleKeySourcesEvent(const std::vector<int>& v) override;
    int HandleTBarValue(int position) override;
    int HandleTransInProgress() override;
    int HandleBusInputEvent(int button) override;
    int HandleBusInputLinearEvent(int button) override;
    int UpdateKeyFill(int key, bool force, bool followAlpha) override;
    int UpdateButtonsAndPanelLEDs(int row, BusStateBaseVirtual* bus, bool updatePanel) override;
    int ToggleShiftButton(int object) override;
    int SetPanelLEDColor(int object, int button, sRGBColor color) override;
    BusStateBaseVirtual* ShiftBus(int object) override { return GetBus(static_cast<eMixerObj>(object)); }
    std::vector<int> ShiftObjects() const override;
    BusStateBaseVirtual* ShiftLatchBus(int object) override;
    CtrlBusElement RecallFilter(CtrlBusElement element) const override;
    int RecallBank(const Recall& recall) override;
    bool RecallStored(const CtrlMemSettings& controller, int part, int* button) const override;
    int ShiftObjectOfRow(int row) const override;
    BusStateBaseVirtual* KeyBus(int key, bool fill) override;
    int RouteFillType(int key) const override { return m_Key[KeyIndex(key)].fillType; }
    int PreviewRouteKey() const override { return m_eSelectedKey; }
    bool RoutesBlocked() const override;
    bool ButtonSideLeft(int button) override;
    bool CustomTakesShift(int object, int button, eButtonState state, int* result) override;
    int EndCustomShift() override { return m_pCustom->EndShift(); }

    // Routing.
    int UpdateBusButtonPush(eMixerObj object, int button, eButtonState state);
    int UpdateKeyType(int key);
    int HandleKeyArmMode(int key, Mode mode);
    // A bus button pressed while a custom key holds Freeze or Unfreeze.
    int HandleCustomButtonEvent();
    // Every key bus takes the shift value given; nothing is drawn.
    int SetKeyBusShifts(eLEDValue value);
    bool IsLinear(int key) const { return m_Key[key].IsLinear(); }
    bool LumaOrChroma(int key) const { return m_Key[key].LumaOrChroma(); }
    CtrlBusElement LinearFillOf(BusTranslator* translator, int button);

    // Shift and key select.
    int SetShiftBtnValue(eMixerObj object, eLEDValue value);
    int SetAllKeyBusButtonsToReleased();
    int ProcessKeySelectButtonPush();
    int SetKeySelectButtonValue(int key);
    int SetLittleGreenKeyLEDs(int value);
    // Under the row lock; the custom keys let go are released by SendCustomLetGo after it.
    int CustomBusModeUpdated();
    void LeaveCustomMode();
    int SetFillBusVisible(int key, bool shown);
    bool InCustomBusMode() const { return m_iKeySelectMode == LED_CUSTOM; }
    // The same under the row lock, for a key bus press; the custom section refuses a press once it is left.
    bool KeyBusInCustomMode();
    BusStateBaseVirtual* ShownKeyBus();

    // Lamps and displays.
    bool OnAir(int ownOutput, bool viaOtherME);
    int ActiveValueOf(int row, BusStateBaseVirtual* bus);
    int UpdateKeyButtonsAndPanelLEDs(int row, BusStateBaseVirtual* bus, bool updatePanel);
    int UpdateKeyPanel(int key);
    int RefreshInputBus(int row, int shiftObject, BusStateBaseVirtual* bus) override;
    int RefreshKeyBusPanelButtons(bool checkShift);
    // Whether a button of the shift view not shown now carries the bus's source.
    bool SourceInOtherShiftView(BusStateBaseVirtual* bus);
    int SetupPGMBusColor();
    int SetupPVWBusColor();
    int SetupKeyBusColor();
    int SetupKeyBusKindColor(bool fill);
    void ReadKeyTypes(int key);
    void RecolourAll();
    bool LockedOut() const;

    int m_iOtherInstance;
    int m_eSelectedKey = LED_KEY1;
    std::unique_ptr<MixEffectTBarPanel> m_pTBar;
    std::unique_ptr<BasicButton> m_pKeySelect;
    std::array<std::unique_ptr<KeyBusStateBase>, kKeys> m_pKeyAlpha;
    std::array<std::unique_ptr<KeyBusStateBase>, kKeys> m_pKeyFill;
    std::unique_ptr<CustomPanel> m_pCustom;
    int m_iKeySelectMode = LED_KEY1;
    std::array<BankKeyState, kKeys> m_Key{};
    std::array<bool, kKeys> m_bKeyIgnoresTrans{};
    bool m_bCustomAllowed = false;
    // Mirrors: half M/E program, preview, DSK alpha, DSK fill; other M/E program, preview, key 1 alpha, key 1 fill,
    // key 2 alpha, key 2 fill.
    enum Mirror {
        kHMEPgm,
        kHMEPvw,
        kHMEDSKAlpha,
        kHMEDSKFill,
        kOtherPgm,
        kOtherPvw,
        kOtherKey1A,
        kOtherKey1F,
        kOtherKey2A,
        kOtherKey2F,
        kMirrors
    };
    std::array<CtrlBusElement, kMirrors> m_Mirror;
    // Lamp mirrors: half M/E preview, DSK alpha, DSK fill; other M/E preview, key 1 alpha, key 1 fill, key 2 alpha,
    // key 2 fill.
    enum LampMirror {
        kLHMEPvw,
        kLHMEDSKAlpha,
        kLHMEDSKFill,
        kLOtherPvw,
        kLOtherKey1A,
        kLOtherKey1F,
        kLOtherKey2A,
        kLOtherKey2F,
        kLampMirrors
    };
    std::array<eLEDValue, kLampMirrors> m_LampMirror{};
    bool m_bExternalDSK = false;
    eMEOrderType m_eMEOrder{};
};

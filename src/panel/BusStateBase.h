#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/FrameEnums.h"
#include "foundation/PanelEnums.h"
#include "foundation/SystemVars.h"
#include "live/BusInputInfo.h"

#include <array>
#include <vector>

class BusTranslator;

// One lamp button: its logic value picks one colour of its colour table, which is loaded from the system
// variables' row of its colour scheme; the pushed state records whether it is held.
class BasicButton {
public:
    BasicButton(int instance, eLEDValue value, eButtonColorScheme scheme);

    int GetInstanceNumber() const { return m_iInstance; }
    eLEDValue GetBtnLogicValue() const { return m_eValue; }
    eButtonState GetBtnPushedState() const { return m_ePushed; }
    // -9994, and nothing stored, for a value outside 0 to 6.
    int SetBtnLogicValue(eLEDValue value);
    // Stores the state, then answers -9994 for a state other than 0 and 1.
    int SetBtnPushedState(eButtonState state);
    // One entry of the colour table, values 0 to 5 (-9994 otherwise); the read adds the colour offset, capped at
    // 255.
    int SetBtnColorForValue(eLEDValue value, sRGBColor color);
    int GetBtnColorForValue(eLEDValue value, sRGBColor* color) const;
    // The colour of the current logic value.
    int GetBtnCurrentColor(sRGBColor* color) const;
    int SetButtonColorScheme(eButtonColorScheme scheme);
    eButtonColorScheme GetButtonColorScheme() const { return m_eScheme; }
    // Reloads the six colours from the system variables; nothing without them.
    int SetBtnColorToDefaults();

private:
    static constexpr int kColors = 6;

    int m_iInstance;
    std::array<sRGBColor, kColors> m_Colors{};
    eLEDValue m_eValue = LED_DARK;
    eButtonState m_ePushed = BUTTON_RELEASED;
    eButtonColorScheme m_eScheme;
    sRGBColor m_Offset{};
};

// A row of lamp buttons with its shift button, the source on the bus and the last button pressed. With s the shift
// start button and o the shift offset, the unshifted half is s to s+o-1 and the shifted half s+o to s+2o-1: a
// hardware button k of the unshifted half stands for logical button k while the shift button is off (value 1) and
// for k+o while it is on (value 2). On the half M/E and the aux section buttons 61 (unshifted view) and 71 (shifted
// view) form one more pair for visibility. The ZRV-560 panel has no shift button. No lock: the owning section holds
// its own around every use.
class BusStateBase : public BusStateBaseVirtual {
public:
    static constexpr int kMaxButtons = 74;
    static constexpr int kShiftPairUnshifted = 61;
    static constexpr int kShiftPairShifted = 71;

    // The count is capped at 74; a start button above the shift start button is reported and construction goes on.
    BusStateBase(unsigned char count, unsigned short shiftOffset, eButtonNumIdxType start, eButtonNumIdxType shiftStart,
                 ePanelType type, unsigned char instance, eButtonColorScheme scheme, bool allOn);

    unsigned char GetMaxBusButtons() override { return m_ucCount; }
    unsigned char GetStartBusButtons() override { return static_cast<unsigned char>(m_eStart); }
    unsigned char GetShiftStartBusButton() override { return static_cast<unsigned char>(m_eShiftStart); }
    unsigned char GetShiftOffset() override { return static_cast<unsigned char>(m_usShiftOffset); }
    int GetFirstButtonPushState(eButtonState state, eButtonNumIdxType* index) override;
    int GetButtonPushStateCount(eButtonState state) override;
    int GetBusBtnPushState(eButtonNumIdxType index, eButtonState* state) override;
    int SetBusBtnPushState(eButtonNumIdxType index, eButtonState state) override;
    int SetBtnLogicValue(eButtonNumIdxType index, eLEDValue value) override;
    int GetBtnLogicValue(eButtonNumIdxType index, eLEDValue* value) override;
    int GetFirstOnOrRedLogicButton(eButtonNumIdxType* index, eLEDValue* value) override;
    int FindFirstBtnLogicValue(eLEDValue value, eButtonNumIdxType* index) override;
    int SetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor color) override;
    int GetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor* color) override;
    int GetBtnCurrentColor(eButtonNumIdxType index, sRGBColor* color) override;
    int GetShiftBtnValue(eLEDValue* value) override;
    int SetShiftBtnValue(eLEDValue value) override;
    int GetShiftLEDColor(sRGBColor* color) override;
    int SetShiftLEDColor(eLEDValue value, sRGBColor color) override;
    int InRangeBusButtonNumberIdx(eButtonNumIdxType index) override;
    int InRangeBusButtonState(eButtonState state) override;
    int CheckIfPushIsValid(eButtonNumIdxType index) override;
    int FilterHwtoLogicalBtn(eButtonNumIdxType hw, eButtonNumIdxType* logical) override;
    int FilterLogicalToHwBtn(eButtonNumIdxType logical, eButtonNumIdxType* hw) override;
    int SetButtonToOffState(eButtonNumIdxType index, bool left) override;
    int BusButtonIsCurrentlyVisible(eButtonNumIdxType index) override;
    bool GetDVESrcIfAny(unsigned char* dve, unsigned char* channel) override;
    CtrlBusElement GetSrcInfo() override { return m_Source.GetSrcInfo(); }
    CtrlBusElement GetRawSrcInfo() override { return m_Source.GetSrcInfo(); }
    int SetSrcInfo(CtrlBusElement source) override { return m_Source.SetSrcInfo(source); }
    int SetBusInType(eBusInputSrcType type) override { return m_Source.SetBusInType(type); }
    int SetSrcType(SrcType type) override { return m_Source.SetSrcType(type); }
    int SetSrcXPTInput(XPTInput input) override { return m_Source.SetSrcXPTInput(input, MODULE_NONE); }
    int SetMatteSrc(MatteColorSrc matteSrc) override { return m_Source.SetMatteSrc(matteSrc); }
    int SetSrcMatteY(unsigned short y) override { return m_Source.SetSrcMatteY(y); }
    int SetSrcMatteCb(unsigned short cb) override { return m_Source.SetSrcMatteCb(cb); }
    int SetSrcMatteCr(unsigned short cr) override { return m_Source.SetSrcMatteCr(cr); }
    int SetSrcTestPattern(eTestPattern pattern) override { return m_Source.SetSrcTestPattern(pattern); }
    int SetSrcBucket(unsigned char bucket) override { return m_Source.SetSrcBucket(bucket); }
    eButtonNumIdxType GetLastButtonSrc() override { return m_eLastButton; }
    int SetLastButtonSrc(eButtonNumIdxType index) override;
    int ClearAllButtonPushStates() override;
    bool CheckME1AndME1Shift() override;
    int SetMEOrderType(eMEOrderType order) override;
    void Print() override;

    int ClearAllButtonValues();
    int ClearAllButtonColor();
    int SetBtnColorScheme(eButtonNumIdxType index, eButtonColorScheme scheme);
    eMEOrderType GetMEOrderType() const { return m_eMEOrder; }

private:
    BasicButton& Button(eButtonNumIdxType index) { return m_Buttons[static_cast<std::size_t>(index - m_eStart)]; }
    bool InUnshiftedHalf(int index) const;
    bool InShiftedHalf(int index) const;
    bool ExcludedOnThisRow(eButtonNumIdxType index, bool left);

    eButtonNumIdxType m_eStart;
    eButtonNumIdxType m_eShiftStart;
    BasicButton m_ShiftButton;
    std::vector<BasicButton> m_Buttons;
    unsigned short m_usShiftOffset;
    unsigned char m_ucCount;
    bool m_bAllOn;
    BusElement m_Source;
    ePanelType m_eType;
    unsigned char m_ucInstance;
    eMEOrderType m_eMEOrder{};
    eButtonNumIdxType m_eLastButton = BUTTON_IDX_NONE;
};

// A key bus: a row whose source, when it is a DVE channel's output, is looked through to the source that the DVE
// channel takes in the current frame settings. Everything else is the inner row's.
class KeyBusStateBase : public BusStateBaseVirtual {
public:
    // The two numbers are the owner's (the M/E rows pass their M/E index and 0 for alpha, 1 for fill).
    KeyBusStateBase(BankEnum bank, signed char first, signed char second, unsigned char count,
                    unsigned short shiftOffset, eButtonNumIdxType start, eButtonNumIdxType shiftStart, ePanelType type,
                    unsigned char instance, eButtonColorScheme scheme, bool allOn);

    unsigned char GetMaxBusButtons() override { return m_Row.GetMaxBusButtons(); }
    unsigned char GetStartBusButtons() override { return m_Row.GetStartBusButtons(); }
    unsigned char GetShiftStartBusButton() override { return m_Row.GetShiftStartBusButton(); }
    unsigned char GetShiftOffset() override { return m_Row.GetShiftOffset(); }
    int GetFirstButtonPushState(eButtonState state, eButtonNumIdxType* index) override {
        return m_Row.GetFirstButtonPushState(state, index);
    }
    int GetButtonPushStateCount(eButtonState state) override { return m_Row.GetButtonPushStateCount(state); }
    int GetBusBtnPushState(eButtonNumIdxType index, eButtonState* state) override {
        return m_Row.GetBusBtnPushState(index, state);
    }
    int SetBusBtnPushState(eButtonNumIdxType index, eButtonState state) override {
        return m_Row.SetBusBtnPushState(index, state);
    }
    int SetBtnLogicValue(eButtonNumIdxType index, eLEDValue value) override {
        return m_Row.SetBtnLogicValue(index, value);
    }
    int GetBtnLogicValue(eButtonNumIdxType index, eLEDValue* value) override {
        return m_Row.GetBtnLogicValue(index, value);
    }
    int GetFirstOnOrRedLogicButton(eButtonNumIdxType* index, eLEDValue* value) override {
        return m_Row.GetFirstOnOrRedLogicButton(index, value);
    }
    int FindFirstBtnLogicValue(eLEDValue value, eButtonNumIdxType* index) override {
        return m_Row.FindFirstBtnLogicValue(value, index);
    }
    int SetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor color) override {
        return m_Row.SetBtnColorForValue(index, value, color);
    }
    int GetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor* color) override {
        return m_Row.GetBtnColorForValue(index, value, color);
    }
    int GetBtnCurrentColor(eButtonNumIdxType index, sRGBColor* color) override {
        return m_Row.GetBtnCurrentColor(index, color);
    }
    int GetShiftBtnValue(eLEDValue* value) override { return m_Row.GetShiftBtnValue(value); }
    int SetShiftBtnValue(eLEDValue value) override { return m_Row.SetShiftBtnValue(value); }
    int GetShiftLEDColor(sRGBColor* color) override { return m_Row.GetShiftLEDColor(color); }
    int SetShiftLEDColor(eLEDValue value, sRGBColor color) override { return m_Row.SetShiftLEDColor(value, color); }
    int InRangeBusButtonNumberIdx(eButtonNumIdxType index) override { return m_Row.InRangeBusButtonNumberIdx(index); }
    int InRangeBusButtonState(eButtonState state) override { return m_Row.InRangeBusButtonState(state); }
    int CheckIfPushIsValid(eButtonNumIdxType index) override { return m_Row.CheckIfPushIsValid(index); }
    int FilterHwtoLogicalBtn(eButtonNumIdxType hw, eButtonNumIdxType* logical) override {
        return m_Row.FilterHwtoLogicalBtn(hw, logical);
    }
    int FilterLogicalToHwBtn(eButtonNumIdxType logical, eButtonNumIdxType* hw) override {
        return m_Row.FilterLogicalToHwBtn(logical, hw);
    }
    int SetButtonToOffState(eButtonNumIdxType index, bool left) override {
        return m_Row.SetButtonToOffState(index, left);
    }
    int BusButtonIsCurrentlyVisible(eButtonNumIdxType index) override {
        return m_Row.BusButtonIsCurrentlyVisible(index);
    }
    bool GetDVESrcIfAny(unsigned char* dve, unsigned char* channel) override {
        return m_Row.GetDVESrcIfAny(dve, channel);
    }
    // Looked through a DVE channel where the raw source is one's output and the frame settings hold its source.
    CtrlBusElement GetSrcInfo() override;
    CtrlBusElement GetRawSrcInfo() override { return m_Row.GetRawSrcInfo(); }
    int SetSrcInfo(CtrlBusElement source) override { return m_Row.SetSrcInfo(source); }
    int SetBusInType(eBusInputSrcType type) override { return m_Row.SetBusInType(type); }
    int SetSrcType(SrcType type) override { return m_Row.SetSrcType(type); }
    int SetSrcXPTInput(XPTInput input) override { return m_Row.SetSrcXPTInput(input); }
    int SetMatteSrc(MatteColorSrc matteSrc) override { return m_Row.SetMatteSrc(matteSrc); }
    int SetSrcMatteY(unsigned short y) override { return m_Row.SetSrcMatteY(y); }
    int SetSrcMatteCb(unsigned short cb) override { return m_Row.SetSrcMatteCb(cb); }
    int SetSrcMatteCr(unsigned short cr) override { return m_Row.SetSrcMatteCr(cr); }
    int SetSrcTestPattern(eTestPattern pattern) override { return m_Row.SetSrcTestPattern(pattern); }
    int SetSrcBucket(unsigned char bucket) override { return m_Row.SetSrcBucket(bucket); }
    eButtonNumIdxType GetLastButtonSrc() override { return m_Row.GetLastButtonSrc(); }
    int SetLastButtonSrc(eButtonNumIdxType index) override { return m_Row.SetLastButtonSrc(index); }
    int ClearAllButtonPushStates() override { return m_Row.ClearAllButtonPushStates(); }
    bool CheckME1AndME1Shift() override { return m_Row.CheckME1AndME1Shift(); }
    int SetMEOrderType(eMEOrderType order) override { return m_Row.SetMEOrderType(order); }
    void Print() override { m_Row.Print(); }

    int ClearAllButtonValues() { return m_Row.ClearAllButtonValues(); }
    int ClearAllButtonColor() { return m_Row.ClearAllButtonColor(); }
    BankEnum GetBank() const { return m_eBank; }

private:
    BusStateBase m_Row;
    BankEnum m_eBank;
    [[maybe_unused]] signed char m_cFirst;
    [[maybe_unused]] signed char m_cSecond;
    CtrlBusElement m_LookedThrough;
};

// Which side of the bus translator's input map a button of a row takes: the right side only on M/E 2 while the
// frame's M/Es are locked together and the button has a source on both sides. Without frame settings: left, -9989.
int DetermineSideToUse(BusTranslator* translator, ePanelType type, unsigned char instance, int button, bool* left);
// The same over the linear-key fill maps.
int DetermineLinearKeyFillSideToUse(BusTranslator* translator, ePanelType type, unsigned char instance, int button,
                                    bool* left);
// Whether the bus's source is its last button's source in the chosen map; index = the last button.
bool DoesRegularSrcMatchLastButton(BusTranslator* translator, BusStateBaseVirtual* bus, eButtonNumIdxType* index,
                                   bool left);
bool DoesKeySrcMatchLastButton(BusTranslator* translator, BusStateBaseVirtual* alphaBus, BusStateBaseVirtual* fillBus,
                               eButtonNumIdxType* index, bool leftInput, bool leftFill);
// True when the button has a source in the map that differs from the bus's.
bool NeedToUpdateLastButton(BusTranslator* translator, eButtonNumIdxType index, BusStateBaseVirtual* bus, bool left);
bool MatchWithCurrentBusData(BusStateBaseVirtual* bus, SrcType type, XPTInput input, unsigned short y,
                             unsigned short cb, unsigned short cr, eTestPattern pattern, MatteColorSrc matteSrc,
                             unsigned char bucket);
bool MatchWithCurrentRawBusData(BusStateBaseVirtual* bus, SrcType type, XPTInput input, unsigned short y,
                                unsigned short cb, unsigned short cr, eTestPattern pattern, MatteColorSrc matteSrc,
                                unsigned char bucket);
int CopyAllDataToBusStateBase(BusStateBaseVirtual* bus, SrcType type, XPTInput input, unsigned short y,
                              unsigned short cb, unsigned short cr, eTestPattern pattern, MatteColorSrc matteSrc,
                              unsigned char bucket);
// Model events 53, 54, 55 set the bus source's matte Y, Cb, Cr; others are ignored.
void UpdateBusSourceMatte(int event, BusStateBaseVirtual* bus, int value);
// Freezes (or unfreezes) the crosspoint input of the bus's lit, held button.
void HandleBusSourceFreeze(BusStateBaseVirtual* bus, bool freeze);
// Shift toggle questions: whether the bus's source sits on a button hidden in the current shift view.
bool GetToggleVisible(bool enabled, BusStateBaseVirtual* bus, ePanelType type, unsigned char instance);
bool GetToggleVisible2(BusStateBaseVirtual* bus, ePanelType type, unsigned char instance, eButtonNumIdxType* index);
bool GetKeyToggleVisible(bool enabled, BusStateBaseVirtual* alphaBus, BusStateBaseVirtual* fillBus, ePanelType type,
                         unsigned char instance);

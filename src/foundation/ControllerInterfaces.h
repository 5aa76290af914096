/*
 * Declares the abstract interfaces through which panel input, panel output, held-button timers and
 * rows of bus buttons are reached, so callers depend on these signatures and not on the classes
 * behind them. Panel events go in through ICtrlMainInterface, lamp and text changes go out through
 * IPanelMgr, and a hold timer calls back through ITimerPanel. BusStateBaseVirtual is the contract
 * for one row: push states, lamp values and the CtrlBusElement the row selects. No state lives
 * here; it belongs to the implementers.
 */
#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameEnums.h"
#include "foundation/PanelEnums.h"

// How the panel driver, the panel sections and their timers talk to each other. Every operation answers a
// tag_eSysErrors status unless its type says otherwise.

// Panel events into the controller hub.
class ICtrlMainInterface {
public:
    // Virtual so that deleting an implementer through this interface runs the implementer's own
    // destructor; the other interfaces here do the same.
    virtual ~ICtrlMainInterface() = default;
    // The enum type of the object picks the overload, so a plain integer has to be cast to the
    // right enum first. An implementer that declares just some of the ButtonEvent overloads hides
    // the rest from calls made through its own type.
    virtual int ButtonEvent(int instance, eCustomObj object, eButtonState state, int index) = 0;
    virtual int ButtonEvent(int instance, eEMEMObj object, eButtonState state, int index) = 0;
    virtual int ButtonEvent(int instance, eHalfMixerObj object, eButtonState state, int index) = 0;
    virtual int ButtonEvent(int instance, eMixerObj object, eButtonState state, int index) = 0;
    virtual int ButtonEvent(int instance, eAUXObj object, eButtonState state, int index) = 0;
    virtual int JoystickEvent(int x, int y, int z) = 0;
    virtual int KnobEvent(int knob, int delta) = 0;
    virtual int TBarEvent(ePanelType type, int instance, int value, bool first) = 0;
    virtual int DetectPanel(ePanelType type, ePanelSize size, tag_eSubPanel part, bool connected, int instance) = 0;
};

// Panel output: lamps, LEDs and the button and label displays.
class IPanelMgr {
public:
    virtual ~IPanelMgr() = default;
    virtual int SendInitData(eHWUpdateType update) = 0;
    // The object's enum type chooses the overload here too; the other parameters are the same in
    // all five, so the enum alone tells the calls apart.
    virtual int SetButtonColors(int instance, eAUXObj object, int index, tagRGBA color, unsigned int mode) = 0;
    virtual int SetButtonColors(int instance, eCustomObj object, int index, tagRGBA color, unsigned int mode) = 0;
    virtual int SetButtonColors(int instance, eEMEMObj object, int index, tagRGBA color, unsigned int mode) = 0;
    virtual int SetButtonColors(int instance, eHalfMixerObj object, int index, tagRGBA color, unsigned int mode) = 0;
    virtual int SetButtonColors(int instance, eMixerObj object, int index, tagRGBA color, unsigned int mode) = 0;
    virtual int SetLEDState(int instance, eHalfMixerObj object, int index, bool on) = 0;
    virtual int SetLEDState(int instance, eMixerObj object, int index, bool on) = 0;
    virtual int SetLCDText(int instance, ePanelType type, int display, eButtonLCDRow row, const char* text,
                           bool now) = 0;
    virtual int SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, const char* text) = 0;
    // The column is an unsigned char and holds 0 to 255; a larger integer passed here wraps, for
    // example 256 to 0. The type of the row keeps this call apart from the six-argument one for
    // button displays.
    virtual int SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, unsigned char column,
                           const char* text) = 0;
    virtual int SetLCDTextBackgroundColor(int instance, ePanelType type, int display, tagRGBA color) = 0;
    virtual int SetLCDTextFontAndDivider(int instance, ePanelType type, int display, bool font, int divider) = 0;
};

// Called by a button-hold timer while its button stays held.
class ITimerPanel {
public:
    virtual ~ITimerPanel() = default;
    virtual int ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) = 0;
};

// One row of lamp buttons with its shift button, the source on the bus and the last button pressed.
class BusStateBaseVirtual {
public:
    virtual ~BusStateBaseVirtual() = default;
    virtual unsigned char GetMaxBusButtons() = 0;
    virtual unsigned char GetStartBusButtons() = 0;
    virtual unsigned char GetShiftStartBusButton() = 0;
    virtual unsigned char GetShiftOffset() = 0;
    // The button found comes back through the pointer, which leaves the return value free for the
    // status. Check that status before using the index.
    virtual int GetFirstButtonPushState(eButtonState state, eButtonNumIdxType* index) = 0;
    virtual int GetButtonPushStateCount(eButtonState state) = 0;
    virtual int GetBusBtnPushState(eButtonNumIdxType index, eButtonState* state) = 0;
    virtual int SetBusBtnPushState(eButtonNumIdxType index, eButtonState state) = 0;
    virtual int SetBtnLogicValue(eButtonNumIdxType index, eLEDValue value) = 0;
    virtual int GetBtnLogicValue(eButtonNumIdxType index, eLEDValue* value) = 0;
    virtual int GetFirstOnOrRedLogicButton(eButtonNumIdxType* index, eLEDValue* value) = 0;
    virtual int FindFirstBtnLogicValue(eLEDValue value, eButtonNumIdxType* index) = 0;
    virtual int SetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor color) = 0;
    virtual int GetBtnColorForValue(eButtonNumIdxType index, eLEDValue value, sRGBColor* color) = 0;
    virtual int GetBtnCurrentColor(eButtonNumIdxType index, sRGBColor* color) = 0;
    virtual int GetShiftBtnValue(eLEDValue* value) = 0;
    virtual int SetShiftBtnValue(eLEDValue value) = 0;
    virtual int GetShiftLEDColor(sRGBColor* color) = 0;
    virtual int SetShiftLEDColor(eLEDValue value, sRGBColor color) = 0;
    // Like the other int answers this is a status: compare it with SYS_OK rather than reading it
    // as true or false.
    virtual int InRangeBusButtonNumberIdx(eButtonNumIdxType index) = 0;
    virtual int InRangeBusButtonState(eButtonState state) = 0;
    virtual int CheckIfPushIsValid(eButtonNumIdxType index) = 0;
    // Hardware and logical button numbers share one type, so the compiler cannot catch a mix-up
    // between them. Convert here and go back with FilterLogicalToHwBtn.
    virtual int FilterHwtoLogicalBtn(eButtonNumIdxType hw, eButtonNumIdxType* logical) = 0;
    virtual int FilterLogicalToHwBtn(eButtonNumIdxType logical, eButtonNumIdxType* hw) = 0;
    virtual int SetButtonToOffState(eButtonNumIdxType index, bool left) = 0;
    virtual int BusButtonIsCurrentlyVisible(eButtonNumIdxType index) = 0;
    // Answers true or false instead of a status, so no error code comes out of it.
    virtual bool GetDVESrcIfAny(unsigned char* dve, unsigned char* channel) = 0;
    // Returned by value: changing the copy leaves the bus as it was, and a new source has to go
    // back in through SetSrcInfo or the single-field setters below.
    virtual CtrlBusElement GetSrcInfo() = 0;
    // The bus's own source; GetSrcInfo of a key bus may look through a DVE to the DVE's source.
    virtual CtrlBusElement GetRawSrcInfo() = 0;
    virtual int SetSrcInfo(CtrlBusElement source) = 0;
    virtual int SetBusInType(eBusInputSrcType type) = 0;
    virtual int SetSrcType(SrcType type) = 0;
    virtual int SetSrcXPTInput(XPTInput input) = 0;
    virtual int SetMatteSrc(MatteColorSrc matteSrc) = 0;
    virtual int SetSrcMatteY(unsigned short y) = 0;
    virtual int SetSrcMatteCb(unsigned short cb) = 0;
    virtual int SetSrcMatteCr(unsigned short cr) = 0;
    virtual int SetSrcTestPattern(eTestPattern pattern) = 0;
    virtual int SetSrcBucket(unsigned char bucket) = 0;
    // Gives the index itself, so unlike the pointer-style getters above it has no separate way to
    // report a failure.
    virtual eButtonNumIdxType GetLastButtonSrc() = 0;
    virtual int SetLastButtonSrc(eButtonNumIdxType index) = 0;
    virtual int ClearAllButtonPushStates() = 0;
    virtual bool CheckME1AndME1Shift() = 0;
    virtual int SetMEOrderType(eMEOrderType order) = 0;
    virtual void Print() = 0;
};

// Empty; no class implements it.
class FrameCommInterface {
public:
    virtual ~FrameCommInterface() = default;
};

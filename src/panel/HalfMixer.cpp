/*
 * Turns the half M/E's button events into routes sent to the frame, and keeps the buses behind its
 * two rows. ButtonEvent passes an event to the fader panel, the shift handling or
 * UpdateBusButtonPush; a press there goes on to HandleBusButtonPressed, which asks the
 * BusTranslator for the button's source and routes it. The program row has one bus, but the lower
 * row stands for preview, DSK or mapping according to m_iLowerMode, which GetBus reads on each
 * call. Because those lower buses share the same buttons, their push and shift states are kept in
 * step, and switching mapping mode or the visible DSK bus clears the pushes.
 */
#include "panel/HalfMixer.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "panel/LampColors.h"
#include "panel/PanelVocabulary.h"

#include <algorithm>

#include <QString>
#include <QVariant>

namespace {

constexpr auto kHMEScheme = static_cast<eButtonColorScheme>(1);
constexpr unsigned char kHMEButtons = 72;
// ExtraButton relies on this distance: its first button is 61 unshifted and 61 + 10 = 71 shifted,
// so the two must change together.
constexpr unsigned short kHMEShiftOffset = 10;

eButtonNumIdxType HMEBtn(int index) {
    return static_cast<eButtonNumIdxType>(index);
}

std::unique_ptr<BusStateBase> HMEBus(bool allOn) {
    return std::make_unique<BusStateBase>(kHMEButtons, kHMEShiftOffset, HMEBtn(0), HMEBtn(1), HALF_MIXER_PANEL, 0,
                                          kHMEScheme, allOn);
}

// The constructor passes 0 for the DSK's alpha bus and 1 for its fill bus.
std::unique_ptr<KeyBusStateBase> HMEKeyBus(signed char which) {
    return std::make_unique<KeyBusStateBase>(BANK_PGM, 0, which, kHMEButtons, kHMEShiftOffset, HMEBtn(0), HMEBtn(1),
                                             HALF_MIXER_PANEL, 0, kHMEScheme, false);
}

// The half M/E's program bank: program row 14, lower row 15 (preview and the DSK's key bus).
constexpr BankRowPlace kHMEPlace{HALF_MIXER_PANEL, 0, BANK_PGM, 14, 15, 15, SYS_OK, kAllLCDButtons};

} // namespace

int HalfMixer::GetMaxBusButtons() {
    return BusButtons(71);
}

HalfMixer::HalfMixer(int /*instance*/, PanelTimer::Sleep sleep) : BankRow(kHMEPlace, "HalfMixer Internal mutex") {
    // Without system variables the latching flag keeps its initial value.
    if (SystemVars* vars = GetSystemVars())
        m_bShiftLatching = vars->GetShiftButtonsLatching();
    m_pProgram = HMEBus(false);
    m_pPreview = HMEBus(false);
    m_pPreview->SetLastButtonSrc(BUTTON_IDX_NONE);
    m_pDSKAlpha = HMEKeyBus(0);
    m_pDSKFill = HMEKeyBus(1);
    m_pExtDSK = HMEBus(true);
    m_pMapping = HMEBus(true);
    // The mapping bus is built with allOn true, so the buttons that must not be lit are darkened
    // one by one afterwards. HandleMappingPress accepts none of these three either, as it takes 1
    // to 32 only.
    for (int button : {0, 61, 62})
        m_pMapping->SetBtnLogicValue(HMEBtn(button), LED_DARK);
    m_pTBar = std::make_unique<HalfMixerTBarPanel>(m_iInstance, std::move(sleep));
}

HalfMixer::~HalfMixer() = default;

// Follows the program lock-out flag in the system variables; when these are absent the panel
// counts as not locked.
bool HalfMixer::LockedOut() const {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr && vars->GetPGMLockedOut();
}

BusStateBaseVirtual* HalfMixer::ShownDSKBus() {
    if (m_DSK.fillBusShown)
        return m_pDSKFill.get();
    return m_pDSKAlpha.get();
}

// The lower row's answer changes with m_iLowerMode and, in DSK mode, with the fill flag, so a
// pointer obtained before a mode change may no longer be the bus on show. The row, shift and extra
// objects of one row give the same bus. Null means the object has no bus, which callers turn into
// SYS_RANGE.
BusStateBaseVirtual* HalfMixer::GetBus(eHalfMixerObj object) {
    if (object == kProgramRow || object == kProgramShift || object == kProgramExtra)
        return m_pProgram.get();
    if (object != kLowerRow && object != kLowerShift && object != kLowerExtra)
        return nullptr;
    switch (m_iLowerMode) {
    case kLowerMapping:
        return m_pMapping.get();
    case kLowerDSK:
        return ShownDSKBus();
    default:
        return m_pPreview.get();
    }
}

// These are the buses that must agree on the shift state. The external DSK bus is among them
// although GetBus does not return it.
std::vector<BusStateBaseVirtual*> HalfMixer::LowerRowBuses() {
    return {m_pDSKAlpha.get(), m_pDSKFill.get(), m_pPreview.get(), m_pMapping.get(), m_pExtDSK.get()};
}

int HalfMixer::GetInstanceNumber(int* instance) const {
    *instance = m_iInstance;
    return SYS_OK;
}

bool HalfMixer::GetKeyFXArmState(int key) {
    if (key != 0)
        return false;
    // Armed through its cut or its fill, whether or not the DSK is in the next transition.
    return m_pTBar->GetKeyCutArmState(0) || m_pTBar->GetKeyFillArmState(0);
}

int HalfMixer::GetShiftBtnValue(eHalfMixerObj object, eLEDValue* value) {
    GenericMutexLocker lock(m_Mutex);
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetShiftBtnValue(value);
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

int HalfMixer::ButtonEvent(eHalfMixerObj object, eButtonState state, int button) {
    // The cases are object numbers: 14, 15, 18 and 19 are bus buttons, 16 and 17 shift buttons,
    // and 0 to 8 without 3 belong to the fader panel. Number 3 is refused like an unknown object.
    switch (static_cast<int>(object)) {
    case 14:
    case 15:
    case 18:
    case 19:
        return UpdateBusButtonPush(object, button, state);
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return m_pTBar->ButtonEvent(object, state, button);
    case 16:
    case 17:
        return ShiftButtonEvent(object, button, state);
    default:
        return SYS_RANGE;
    }
}

// Translates an extra button's index into a bus button number. Index 0 depends on the row's shift,
// giving 71 while it is lit and 61 otherwise; another index gives 62 in both cases. An object
// without a bus is treated as unshifted, so this may run before the caller's null check.
int HalfMixer::ExtraButton(eHalfMixerObj object, int index) {
    if (index != 0)
        return 62;
    eLEDValue shift = LED_OFF;
    BusStateBaseVirtual* bus = GetBus(object);
    if (bus != nullptr)
        bus->GetShiftBtnValue(&shift);
    return shift == LED_ON ? 71 : 61;
}

int HalfMixer::UpdateBusButtonPush(eHalfMixerObj object, int button, eButtonState state) {
    BusStateBaseVirtual* bus = GetBus(object);
    const bool extra = object == kProgramExtra || object == kLowerExtra;
    const int logicalIn = extra ? ExtraButton(object, button) : button;
    if (bus == nullptr)
        return SYS_RANGE;
    if (state == BUTTON_PRESSED) {
        // This press is not recorded until further down, so the count covers buttons already held.
        // A second button held with the first is still handled; a third is only reported, though
        // its push is recorded below. The handler gets the untranslated button because it calls
        // ExtraButton itself.
        if (bus->GetButtonPushStateCount(BUTTON_PRESSED) <= 1)
            HandleBusButtonPressed(object, button);
        else
            ErrorPrintf("Mixer Button Press illegal (too many buttons pressed)");
    }
    eButtonNumIdxType logical = BUTTON_IDX_NONE;
    const int filtered = bus->FilterHwtoLogicalBtn(HMEBtn(logicalIn), &logical);
    if (filtered < 0)
        return filtered;
    // Recorded after the press was handled, on the bus looked up at the start, even if handling
    // the press switched the lower row to another one.
    bus->SetBusBtnPushState(logical, state);
    // The preview and DSK buses are one physical row: a push on one is a push on all three.
    BusStateBaseVirtual* sharing[] = {m_pPreview.get(), m_pDSKAlpha.get(), m_pDSKFill.get()};
    if (std::find(std::begin(sharing), std::end(sharing), bus) != std::end(sharing))
        for (BusStateBaseVirtual* other : sharing)
            if (other != bus)
                other->SetBusBtnPushState(logical, state);
    return HandleCustomButtonEvent();
}

// Gives the pressed lower-row button the input chosen for mapping, tells the GUI and leaves
// mapping mode, so one mapping is made per entry. Presses on the program row or outside 1 to 32
// are ignored with SYS_OK, and mapping mode stays on.
int HalfMixer::HandleMappingPress(eHalfMixerObj row, eButtonNumIdxType logical) {
    BusTranslator* translator = GetBusTranslator();
    if (row != kLowerRow || logical < 1 || logical > 32 || translator == nullptr)
        return SYS_OK;
    std::string label;
    translator->GetXPTLabel(m_eMappingInput, label);
    CtrlBusElement element;
    element.InitToXPTInput(label, m_eMappingInput, m_eMappingModule);
    translator->SetInputInfo(logical, element, true, true);
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(QString(), QString(prop::BMDone), QVariant(QString()));
    ChangePreviewBusMapMode(false);
    return SYS_OK;
}

int HalfMixer::HandleBusButtonPressed(eHalfMixerObj object, int button) {
    BusStateBaseVirtual* bus = GetBus(object);
    eHalfMixerObj row = object;
    if (object == kProgramExtra || object == kLowerExtra) {
        button = ExtraButton(object, button);
        row = object == kProgramExtra ? kProgramRow : kLowerRow;
    }
    if (bus == nullptr)
        return SYS_RANGE;
    eButtonNumIdxType logical = BUTTON_IDX_NONE;
    const int filtered = bus->FilterHwtoLogicalBtn(HMEBtn(button), &logical);
    if (filtered < 0)
        return filtered;
    // While mapping is on, no press routes a source, not even one on the program row.
    if (m_iLowerMode == kLowerMapping) {
        HandleMappingPress(row, logical);
        return filtered;
    }
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr || GetSystemVars() == nullptr)
        return filtered;
    CtrlBusElement source;
    int result = translator->GetInputInfo(logical, &source, true);
    if (result < 0)
        return result;
    // A button without an assigned source sends no route and leaves the last-button record alone,
    // but the key fill is still updated below.
    if (source.IsAssigned()) {
        bus->SetLastButtonSrc(logical);
        const sFrameInputStruct frameSource = source.ToFrameInput();
        if (row == kProgramRow) {
            result = SendRouteToFrame(BUS_SRC_PROGRAM, 0, frameSource, true, logical);
            // The lamps change only once the frame has accepted the route. With the background
            // unarmed, the preview route that follows replaces this result, so the caller then
            // sees the outcome of the second route.
            if (result >= 0)
                UpdateButtonsAndPanelLEDs(kProgramRow, m_pProgram.get(), true);
            // The frame's preview follows the program while the background is not armed.
            if (m_eBGArmed == MODE_OFF)
                result = SendRouteToFrame(BUS_SRC_PREVIEW, 0, frameSource, true, -1);
        } else if (row == kLowerRow && m_iLowerMode == kLowerPreview) {
            // With the background armed the press is a real preview choice and lights its button.
            // Unarmed, it is sent without a button number and the lamps are not updated here.
            if (m_eBGArmed != MODE_OFF) {
                result = SendRouteToFrame(BUS_SRC_PREVIEW, 0, frameSource, true, logical);
                if (result >= 0)
                    UpdateButtonsAndPanelLEDs(kLowerRow, m_pPreview.get(), true);
            } else {
                result = SendRouteToFrame(BUS_SRC_PREVIEW, 0, frameSource, false, -1);
            }
        } else if (row == kLowerRow && m_iLowerMode == kLowerDSK) {
            result = RouteDSKPress(source, logical);
        }
    }
    UpdateKeyFill(0, false, false);
    return result;
}

// A press on the DSK bus first takes the external DSK out of mode 1. A DVE route that is on, or a
// luma or chroma key, sends the source to the shown bus alone; a linear key sends alpha and its
// paired fill together. In other cases nothing is routed and SYS_OK is returned.
int HalfMixer::RouteDSKPress(const CtrlBusElement& source, eButtonNumIdxType logical) {
    if (m_iExtDSKMode == 1)
        if (Frame* frame = GetFrame())
            frame->SetExtDSKMode(0);
    const KeyDVERoute route = FindKeyDVERoute(m_eBank, 0, m_DSK.fillBusShown ? 1 : 0, GetFrameSettings());
    int result = SYS_OK;
    if ((route.found && route.mode == MODE_ON) || LumaOrChroma()) {
        result = SendRouteToFrame(m_DSK.fillBusShown ? BUS_SRC_KEY_FILL : BUS_SRC_KEY_ALPHA, 0, source.ToFrameInput(),
                                  true, logical);
    } else if (IsLinear()) {
        result = SendKeyLinearRouteToFrame(0, source.ToFrameInput(), LinearFillOf(logical).ToFrameInput(), logical);
    }
    UpdateKeyPanel();
    return result;
}

// Finds the fill paired with an alpha button. Black stands in when no fill is assigned or there is
// no translator, so the caller gets a source it can route.
CtrlBusElement HalfMixer::LinearFillOf(int button) {
    CtrlBusElement fill;
    if (BusTranslator* translator = GetBusTranslator())
        translator->GetLinearKeyFillInputInfo(button, &fill, true);
    if (!fill.IsAssigned())
        fill.InitToBlack();
    return fill;
}

// The DSK is the one keyer: any key names it.
int HalfMixer::UpdateKeyFill(int /*key*/, bool force, bool followAlpha) {
    // The matte fill takes the fill bus's source with the matte colour.
    return SendKeyFill(
        m_DSK.FillInputs(m_pDSKAlpha.get(), m_pDSKFill.get(), m_pPreview.get(), m_pDSKFill.get(), m_eBank, 0), force,
        followAlpha);
}

BusStateBaseVirtual* HalfMixer::KeyBus(int /*key*/, bool fill) {
    return fill ? static_cast<BusStateBaseVirtual*>(m_pDSKFill.get()) : m_pDSKAlpha.get();
}

// Re-sends the key sources after a change of key type. The alpha button is the lit one, or the
// last one pressed when none is lit; without either there is nothing to send.
int HalfMixer::UpdateKeyType() {
    BusTranslator* translator = GetBusTranslator();
    eButtonNumIdxType button = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    if (m_pDSKAlpha->GetFirstOnOrRedLogicButton(&button, &value) < 0)
        button = m_pDSKAlpha->GetLastButtonSrc();
    if (button == BUTTON_IDX_NONE || translator == nullptr) {
        DebugPrintf("HME UpdateKeyType: DSK Fill Src not mapped. Ignore");
        return SYS_OK;
    }
    if (m_DSK.keyType >= 0 && m_DSK.keyType <= 2) {
        CtrlBusElement source;
        translator->GetInputInfo(button, &source, true);
        if (!source.IsAssigned())
            source.InitToBlack();
        // Only a source that differs from what the bus already carries is sent. The results of
        // these routes are not kept; the answer is that of the key fill update.
        if (source != m_pDSKAlpha->GetSrcInfo())
            SendRouteToFrame(BUS_SRC_KEY_ALPHA, 0, source.ToFrameInput(), true, -1);
        if (IsLinear()) {
            const CtrlBusElement fill = LinearFillOf(button);
            if (fill != m_pDSKFill->GetSrcInfo())
                SendRouteToFrame(BUS_SRC_KEY_FILL, 0, fill.ToFrameInput(), true, -1);
        }
    }
    return UpdateKeyFill(0, false, false);
}

// Arming presets the key to the opposite of its program state, and disarming presets it to that
// same state. With the key off on both program and preview, arming sends true. If the two already
// differ, arming sends nothing. The armed state is stored before the frame is called, so it stands
// even if that call fails.
int HalfMixer::HandleKeyArmMode(int key, Mode mode) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    m_DSK.armed = mode;
    int result = SYS_OK;
    if (mode == MODE_ON && m_DSK.onPGM == m_DSK.onPVW)
        result = frame->SetKeyPSTMode(HALF_MIXER_PANEL, m_iInstance, key, !m_DSK.onPGM);
    else if (mode == MODE_OFF)
        result = frame->SetKeyPSTMode(HALF_MIXER_PANEL, m_iInstance, key, m_DSK.onPGM);
    SetupKeyBusColor();
    return result;
}

// Runs after each recorded push, so the held-button logic sees the new state. The mapping bus
// takes no part.
int HalfMixer::HandleCustomButtonEvent() {
    return m_Held.Apply({m_pProgram.get(), m_pPreview.get(), m_pDSKAlpha.get(), m_pDSKFill.get()});
}

// ---------------------------------------------------------------------------------------------------------------
// Shift and the lower row

int HalfMixer::ToggleShiftButton(int number) {
    const auto object = static_cast<eHalfMixerObj>(number);
    if (object != kProgramShift && object != kLowerShift) {
        DebugPrintf("ERROR: HalfMixer::ToggleShiftButton()");
        return SYS_RANGE;
    }
    BusStateBaseVirtual* bus = GetBus(object);
    if (bus == nullptr)
        return SYS_RANGE;
    eLEDValue value = LED_OFF;
    const int read = bus->GetShiftBtnValue(&value);
    if (read < 0)
        return read;
    // Any value other than LED_OFF counts as on and is turned off.
    return SetShiftBtnValue(object, value == LED_OFF ? LED_ON : LED_OFF);
}

int HalfMixer::SetShiftBtnValue(eHalfMixerObj object, eLEDValue value) {
    GenericMutexLocker lock(m_Mutex);
    eHalfMixerObj row = kProgramRow;
    eHalfMixerObj shiftObject = kProgramShift;
    BusStateBaseVirtual* bus = nullptr;
    int result = SYS_OK;
    if (object == kProgramRow || object == kProgramShift) {
        bus = m_pProgram.get();
        // Pushes are cleared before the shift turns over, since a held button would stand for a
        // different logical button afterwards.
        bus->ClearAllButtonPushStates();
        result = bus->SetShiftBtnValue(value);
    } else if (object == kLowerRow || object == kLowerShift) {
        row = kLowerRow;
        shiftObject = kLowerShift;
        bus = GetBus(kLowerRow);
        if (bus == nullptr)
            return SYS_RANGE;
        ReleaseAllPreviewAlphaAndFillKeys();
        // The lower row keeps one shift state whatever it shows.
        for (BusStateBaseVirtual* each : LowerRowBuses())
            result = each->SetShiftBtnValue(value);
    } else {
        DebugPrintf("ERROR: HalfMixerEffect::SetShiftBtnValue()");
        return SYS_RANGE;
    }
    return ShowShiftChange(row, shiftObject, bus, result);
}

int HalfMixer::ReleaseAllPreviewAlphaAndFillKeys() {
    for (BusStateBaseVirtual* bus :
         {static_cast<BusStateBaseVirtual*>(m_pDSKFill.get()), static_cast<BusStateBaseVirtual*>(m_pDSKAlpha.get()),
          static_cast<BusStateBaseVirtual*>(m_pPreview.get()), static_cast<BusStateBaseVirtual*>(m_pMapping.get())})
        bus->ClearAllButtonPushStates();
    return SYS_OK;
}

// The lower row shows the DSK while the arm button is held and returns to preview on release.
int HalfMixer::HandleDSKARMButton(eButtonState state) {
    BusStateBaseVirtual* dskBus =
        m_DSK.fillBusShown && !IsLinear() ? static_cast<BusStateBaseVirtual*>(m_pDSKFill.get()) : m_pDSKAlpha.get();
    BusStateBaseVirtual* shown = nullptr;
    if (state == BUTTON_PRESSED) {
        // Mapping keeps the row, so only the mode to return to changes: DSK if the button is still
        // held when mapping ends, preview if it was released before.
        if (m_iLowerMode == kLowerMapping) {
            m_iSavedLowerMode = kLowerDSK;
            return SYS_OK;
        }
        // Set before the shift test below, because ToggleShiftButton finds its bus through this
        // mode.
        m_iLowerMode = kLowerDSK;
        shown = dskBus;
    } else if (state == BUTTON_RELEASED) {
        if (m_iLowerMode != kLowerDSK) {
            if (m_iLowerMode == kLowerMapping && m_iSavedLowerMode == kLowerDSK)
                m_iSavedLowerMode = kLowerPreview;
            return SYS_OK;
        }
        m_iLowerMode = kLowerPreview;
        shown = m_pPreview.get();
    } else {
        return SYS_OK;
    }
    // A latching shift turns over when the newly shown bus's lit button is hidden.
    eButtonNumIdxType lit = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    if (m_bShiftLatching && shown->GetFirstOnOrRedLogicButton(&lit, &value) >= 0 &&
        shown->BusButtonIsCurrentlyVisible(lit) < 0)
        ToggleShiftButton(kLowerShift);
    RefreshInputBus(kLowerRow, kLowerShift, shown);
    return SYS_OK;
}

int HalfMixer::ChangePreviewBusMapMode(bool on) {
    GenericMutexLocker lock(m_Mutex);
    // The press that ends mapping is recorded on the mapping bus after the mode has gone back,
    // while its release goes to the restored bus. Clearing here on the next entry removes that
    // leftover push.
    ReleaseAllPreviewAlphaAndFillKeys();
    if (on) {
        // Entering twice must not save the mapping mode itself, or leaving would lead back into
        // mapping.
        if (m_iLowerMode != kLowerMapping)
            m_iSavedLowerMode = m_iLowerMode;
        m_iLowerMode = kLowerMapping;
    } else {
        m_iLowerMode = m_iSavedLowerMode;
    }
    RefreshInputBus(kLowerRow, kLowerShift, GetBus(kLowerRow));
    return SYS_OK;
}

int HalfMixer::SetFillBusVisible(bool shown) {
    GenericMutexLocker lock(m_Mutex);
    // Returning early leaves held buttons as they are and saves a resend of the row.
    if (m_DSK.fillBusShown == shown)
        return SYS_OK;
    m_DSK.fillBusShown = shown;
    ReleaseAllPreviewAlphaAndFillKeys();
    return SendInitDataBus(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Forwards nothing in the system calls

int HalfMixer::SetBtnColorForValue(eHalfMixerObj object, int button, eLEDValue value, sRGBColor color) {
    // As in the calls below, the object is resolved at the moment of the call: for the lower row
    // the colour goes to the bus on show, and the hidden ones keep theirs.
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->SetBtnColorForValue(HMEBtn(button), value, color);
}

int HalfMixer::GetBtnColorForValue(eHalfMixerObj object, int button, eLEDValue value, sRGBColor* color) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetBtnColorForValue(HMEBtn(button), value, color);
}

int HalfMixer::GetFirstButtonPushState(eHalfMixerObj object, eButtonState state, eButtonNumIdxType* button) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetFirstButtonPushState(state, button);
}

int HalfMixer::GetShiftLEDColor(eHalfMixerObj object, sRGBColor* color) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetShiftLEDColor(color);
}

int HalfMixer::SetShiftLEDColor(eHalfMixerObj object, eLEDValue value, sRGBColor color) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->SetShiftLEDColor(value, color);
}

// A negative answer from the bus means the button is hidden by the current shift;
// HandleDSKARMButton tests the bus in the same way.
int HalfMixer::BusButtonIsCurrentlyVisible(eHalfMixerObj object, int button) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->BusButtonIsCurrentlyVisible(HMEBtn(button));
}

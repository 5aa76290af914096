/*
 * Drives the program, preview and key bus rows of one M/E on the panel. A press is resolved to a
 * logical button, then through the bus translator to a source, and is sent to the frame as a
 * route; ObserverUpdate takes the model's reports back into the bus records and repaints lamps.
 * Lamp colours depend on whether this M/E is on air, which is worked out from mirrored sources and
 * lamps of the half M/E and the other M/E. The key row's buttons are shared with a custom section,
 * so the selected key or custom mode decides who gets presses and who may draw. Selection, shift
 * and push-state changes are made under the row lock, while the custom section's releases are sent
 * after it is let go.
 */
#include "panel/MixerEffect.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/BG.h"
#include "live/BusTranslator.h"
#include "live/DSK.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/FME.h"
#include "live/FTB.h"
#include "live/Input.h"
#include "live/KeyFrame.h"
#include "live/Key.h"
#include "live/ME.h"
#include "live/MECard.h"
#include "live/NICard.h"
#include "live/Src.h"
#include "live/UICard.h"
#include "live/UIChannel.h"
#include "memory/CtrlMemSettings.h"
#include "model/BG.h"
#include "model/DSK.h"
#include "model/FME.h"
#include "model/HME.h"
#include "model/Key.h"
#include "model/ME.h"
#include "model/MECard.h"
#include "model/Output.h"
#include "panel/BankRowEvents.h"
#include "panel/HWPanel.h"
#include "panel/KeyBusRouting.h"
#include "panel/LampColors.h"
#include "panel/MixerEffectObjects.h"
#include "panel/PanelMgr.h"
#include "panel/PanelVocabulary.h"
#include "panel/TransitionCommon.h"

#include <cstdio>
#include <vector>

namespace {

// The first scheme colours the bus buttons and the second the custom section that borrows the key
// row's buttons.
constexpr auto kMEScheme = static_cast<eButtonColorScheme>(1);
constexpr auto kCustomScheme = static_cast<eButtonColorScheme>(6);
// The crosspoint inputs that carry the output of M/E 1 and of M/E 2. OnAir looks for them in the
// mirrored buses to see who feeds whom, and RecallFilter refuses one of them on recall.
constexpr XPTInput kME1Output = static_cast<XPTInput>(53);
constexpr XPTInput kME2Output = static_cast<XPTInput>(29);
// An inclusive bound: the button loops run up to and including 61, the button that also has panel
// objects of its own (kProgram61, kPreview61, kKey61).
constexpr int kLastValidButton = 61;

eButtonNumIdxType MEBtn(int index) {
    return static_cast<eButtonNumIdxType>(index);
}

// Any instance other than 1 is taken as M/E 1's row, so the bank and the M/E number in the place
// cannot disagree. The constructor picks the other instance by the same test.
BankRowPlace MEPlace(int instance) {
    const int me = instance == 1 ? 1 : 0;
    // A preview matte report that is not the row's is answered as missing.
    return {MIXER_PANEL, me, me == 1 ? BANK_ME2 : BANK_ME1, 0, 1, 2, SYS_MISSING_IF, kAllLCDButtonsToo};
}

// Dim red counts as red because GetProgramBusActiveBtnValue gives dim red for an on-air bus while
// fade to black is on and has finished running. Testing for LED_RED alone would make a feeding bus
// look off air in that state.
bool MEIsRed(eLEDValue value) {
    return value == LED_RED || value == LED_DIM_RED;
}

// The source type is tested as well as the number, since a source that is not a crosspoint can
// still have a crosspoint number in its fields: HandleSourceEvent, for one, stores one with a
// matte source.
bool MEHolds(const CtrlBusElement& source, XPTInput output) {
    return source.GetSrcType() == SRC_TYPE_XPT && source.GetXPTInput() == output;
}

// Copies field by field because the model's source settings and the panel's bus element are
// different types. It repaints nothing; callers that fill a mirror follow it with RecolourAll.
void MECopySource(const SrcSettings& from, CtrlBusElement* to) {
    to->SetSrcType(from.GetSrcType());
    to->SetBucket(from.GetSrcBucket());
    to->SetXPTInput(from.GetXPTInput());
    to->SetTestPattern(from.GetTestPattern());
    to->SetMatteSrc(from.GetMatteSrc());
    to->SetMatteY(from.GetMatteY());
    to->SetMatteCb(from.GetMatteCb());
    to->SetMatteCr(from.GetMatteCr());
}

// The model events an M/E row follows beside those of every bank row.
enum MEEvent : int {
    // These values are case labels in ObserverUpdate next to the bank_event constants, so each
    // must differ from those handled there or the switch will not compile. They are taken from the
    // classes that define the events and follow a renumbering there.
    kMEEvKey1Arm = CtrlMEHandler::kEventKey1Arm,
    kMEEvKey2Arm = CtrlMEHandler::kEventKey2Arm,
    kMEEvKeyIgnore = Key::kEventIgnoreMETrans,
    kMEEvCustomMode = CtrlMEHandler::kEventCustomMode,
    kMEEvPvwLED = CtrlPanelEvents::kEventPVWLED,
    kMEEvAlphaLED = CtrlPanelEvents::kEventKeyAlphaLED,
    kMEEvFillLED = CtrlPanelEvents::kEventKeyFillLED,
    kMEEvMEOrder = Frame::kEventMEOrder,
};

} // namespace

int MixerEffect::GetMaxBusButtons() {
    return BusButtons(61);
}

// Builds the custom section, the transition section and the six buses, then reads the preferences.
// The transition section takes over the sleep function by move, so it must not be used here
// afterwards. If there are no system variables, shift latching and the custom permission keep
// their member defaults.
MixerEffect::MixerEffect(int instance, PanelTimer::Sleep sleep)
    : BankRow(MEPlace(instance), "MixerEffect Internal mutex"), m_iOtherInstance(instance == 1 ? 0 : 1) {
    // The custom mode of the key bus row: its own section on custom bus 1 (M/E 1) or 2 (M/E 2).
    if (IsThisABigController())
        m_pCustom = std::make_unique<CustomPanel>(MIXER_PANEL, m_iInstance, 56, 26, MEBtn(0), MEBtn(26), kCustomScheme);
    else
        m_pCustom = std::make_unique<CustomPanel>(MIXER_PANEL, m_iInstance, 21, 10, MEBtn(0), MEBtn(1), kCustomScheme);
    m_pTBar = std::make_unique<MixEffectTBarPanel>(m_iInstance, std::move(sleep));
    m_pKeySelect = std::make_unique<BasicButton>(m_iInstance, LED_OFF, static_cast<eButtonColorScheme>(0));
    // The buses take the count as an unsigned char, so the button count must stay below 256 or it
    // would wrap here without notice.
    const auto count = static_cast<unsigned char>(GetMaxBusButtons());
    const auto me = static_cast<unsigned char>(m_iInstance);
    m_pPreview = std::make_unique<BusStateBase>(count, 10, MEBtn(0), MEBtn(1), MIXER_PANEL, me, kMEScheme, false);
    // No button has chosen the preview yet. HandleSourceEvent tests for exactly this value to
    // decide whether a preview report with BG disarmed is shown as black.
    m_pPreview->SetLastButtonSrc(BUTTON_IDX_NONE);
    m_pProgram = std::make_unique<BusStateBase>(count, 10, MEBtn(0), MEBtn(1), MIXER_PANEL, me, kMEScheme, false);
    // The third argument tells the two buses of a key apart: 0 for alpha, 1 for fill.
    // FindKeyDVERoute is given the same numbering when a key press is routed.
    for (int k = 0; k < kKeys; ++k)
        m_pKeyAlpha[k] = std::make_unique<KeyBusStateBase>(m_eBank, static_cast<signed char>(m_iInstance), 0, count, 10,
                                                           MEBtn(0), MEBtn(1), MIXER_PANEL, me, kMEScheme, false);
    for (int k = 0; k < kKeys; ++k)
        m_pKeyFill[k] = std::make_unique<KeyBusStateBase>(m_eBank, static_cast<signed char>(m_iInstance), 1, count, 10,
                                                          MEBtn(0), MEBtn(1), MIXER_PANEL, me, kMEScheme, false);
    // Until the first source events arrive the mirrors stand at black, so OnAir has defined
    // sources to compare from the start.
    for (CtrlBusElement& mirror : m_Mirror)
        mirror.InitToBlack();
    if (SystemVars* vars = GetSystemVars()) {
        m_bShiftLatching = vars->GetShiftButtonsLatching();
        m_bCustomAllowed = (m_iInstance == 0 ? vars->GetCustomME1Enable() : vars->GetCustomME2Enable()) != 0;
    }
}

MixerEffect::~MixerEffect() = default;

// Without system variables the row counts as not locked out. SetPanelLEDColor asks this before
// each lamp it sends, so a locked-out row keeps its records current but does not draw.
bool MixerEffect::LockedOut() const {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr && (m_iInstance == 0 ? vars->GetME1LockedOut() : vars->GetME2LockedOut());
}

// Custom mode has no key of its own and falls to key 1 here, so a caller for which custom mode
// matters has to test InCustomBusMode first. The row keeps ownership of the returned bus.
BusStateBaseVirtual* MixerEffect::ShownKeyBus() {
    const int key = m_eSelectedKey == LED_KEY2 ? 1 : 0;
    if (m_Key[key].fillBusShown)
        return m_pKeyFill[key].get();
    return m_pKeyAlpha[key].get();
}

// A row's bus, shift and 61 objects all lead to the same bus. For the key row the answer depends
// on the selected key and on whether its fill is shown, so the same object can give a different
// bus after KEY SELECT. Other objects give null, which the callers turn into SYS_RANGE.
BusStateBaseVirtual* MixerEffect::GetBus(eMixerObj object) {
    switch (object) {
    case me_obj::kProgramBus:
    case me_obj::kProgramShift:
    case me_obj::kProgram61:
        return m_pProgram.get();
    case me_obj::kPreviewBus:
    case me_obj::kPreviewShift:
    case me_obj::kPreview61:
        return m_pPreview.get();
    case me_obj::kKeyBus:
    case me_obj::kKeyShift:
    case me_obj::kKey61:
        return ShownKeyBus();
    default:
        return nullptr;
    }
}

int MixerEffect::GetKeySelectButtonValue(eLEDKey* key) const {
    *key = static_cast<eLEDKey>(m_eSelectedKey);
    return SYS_OK;
}

int MixerEffect::GetShiftBtnValue(eMixerObj object, eLEDValue* value) {
    // The lock covers both steps, because for the key row GetBus depends on the selection and the
    // selection may change between finding the bus and reading it.
    GenericMutexLocker lock(m_Mutex);
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetShiftBtnValue(value);
}

// ---------------------------------------------------------------------------------------------------------------
// Diagnostic dumps

void MixerEffect::PrintBtnColors(int verbose) {
    // In the three dumps each key is represented by its alpha bus; the fill buses are not printed.
    DebugPrintf("Mixer Effect CURRENT COLOR.            verbose %d", verbose);
    DumpBusColors("PG- ", m_pProgram.get());
    DumpBusColors("PV- ", m_pPreview.get());
    DumpBusColors("K1- ", m_pKeyAlpha[0].get());
    DumpBusColors("K2- ", m_pKeyAlpha[1].get());
}

void MixerEffect::PrintBtnPressed(int verbose) {
    DebugPrintf("Mixer Effect PRESSED.            verbose %d", verbose);
    const int count = GetMaxBusButtons();
    DumpBusPushStates("PG- ", m_pProgram.get(), count, false);
    DumpBusPushStates("PV- ", m_pPreview.get(), count, false);
    DumpBusPushStates("K1- ", m_pKeyAlpha[0].get(), count, false);
    DumpBusPushStates("K2- ", m_pKeyAlpha[1].get(), count, false);
}

void MixerEffect::PrintBtnValues(int verbose) {
    const int count = GetMaxBusButtons();
    DebugPrintf("Mixer Effect VALUES.            verbose %d  maxbuttons %d", verbose, count);
    DumpBusValues("PG- ", m_pProgram.get(), count, false);
    DumpBusValues("PV- ", m_pPreview.get(), count, false);
    DumpBusValues("K1- ", m_pKeyAlpha[0].get(), count, false);
    DumpBusValues("K2- ", m_pKeyAlpha[1].get(), count, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Forwards nothing in the system calls

namespace {

// For these objects the button number passed in carries no information: the push-state calls below
// replace it with 61.
bool MEAddresses61(eMixerObj object) {
    return object == me_obj::kProgram61 || object == me_obj::kPreview61 || object == me_obj::kKey61;
}

} // namespace

// A colour for the key row's bus or shift object goes to all four key buses, so the shift lamp
// keeps its colour when the selection or the alpha/fill view changes. The first failure ends the
// loop, and buses already written keep the new colour.
int MixerEffect::SetShiftLEDColor(eMixerObj object, eLEDValue value, sRGBColor color) {
    BusStateBaseVirtual* bus = GetBus(object);
    if (bus == nullptr)
        return SYS_RANGE;
    if (object != me_obj::kKeyBus && object != me_obj::kKeyShift)
        return bus->SetShiftLEDColor(value, color);
    int result = SYS_OK;
    for (int k = 0; k < kKeys; ++k) {
        result = m_pKeyAlpha[k]->SetShiftLEDColor(value, color);
        if (result >= 0)
            result = m_pKeyFill[k]->SetShiftLEDColor(value, color);
        if (result < 0)
            return result;
    }
    return result;
}

// For the key row this reads whichever key bus is shown; SetShiftLEDColor gives the four buses the
// same colour when called with the key bus or key shift object.
int MixerEffect::GetShiftLEDColor(eMixerObj object, sRGBColor* color) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetShiftLEDColor(color);
}

int MixerEffect::SetBusBtnPushState(eMixerObj object, int button, eButtonState state) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->SetBusBtnPushState(MEBtn(MEAddresses61(object) ? 61 : button), state);
}

int MixerEffect::GetBusBtnPushState(eMixerObj object, int button, eButtonState* state) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetBusBtnPushState(MEBtn(MEAddresses61(object) ? 61 : button), state);
}

int MixerEffect::GetFirstButtonPushState(eMixerObj object, eButtonState state, eButtonNumIdxType* button) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetFirstButtonPushState(state, button);
}

int MixerEffect::SetBtnColorForValue(eMixerObj object, int button, eLEDValue value, sRGBColor color) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->SetBtnColorForValue(MEBtn(button), value, color);
}

int MixerEffect::GetBtnColorForValue(eMixerObj object, int button, eLEDValue value, sRGBColor* color) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->GetBtnColorForValue(MEBtn(button), value, color);
}

int MixerEffect::BusButtonIsCurrentlyVisible(eMixerObj object, int button) {
    BusStateBaseVirtual* bus = GetBus(object);
    return bus == nullptr ? SYS_RANGE : bus->BusButtonIsCurrentlyVisible(MEBtn(button));
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

int MixerEffect::ButtonEvent(eMixerObj object, eButtonState state, int button) {
    // Dispatches by object: bus buttons to the routing path, shifts to the shared shift handling,
    // transition buttons to the transition section. Key row objects first pass the custom mode
    // test, because the same physical buttons then belong to the custom section.
    switch (object) {
    case me_obj::kProgramBus:
    case me_obj::kPreviewBus:
    case me_obj::kProgram61:
    case me_obj::kPreview61:
        return UpdateBusButtonPush(object, button, state);
    case me_obj::kKeyBus:
        if (!KeyBusInCustomMode())
            return UpdateBusButtonPush(object, button, state);
        // Button 0 has no function in custom mode and is dropped here. The custom section's result
        // is not passed on; the press counts as handled.
        if (button != 0)
            m_pCustom->ButtonEvent(me_obj::kKeyBus, button, state);
        return SYS_OK;
    // The custom section does not get button 61, so in custom mode the press is consumed and must
    // not fall through to a key route.
    case me_obj::kKey61:
        return KeyBusInCustomMode() ? SYS_OK : UpdateBusButtonPush(object, button, state);
    case me_obj::kProgramShift:
    case me_obj::kPreviewShift:
    case me_obj::kKeyShift:
        return ShiftButtonEvent(object, button, state);
    case me_obj::kKeySelect: {
        int result = SYS_OK;
        {
            // The lock ends with this block, before SendCustomLetGo. Changing the selection lets
            // go of held custom buttons under the lock, and their releases are then sent without
            // holding the row.
            GenericMutexLocker lock(m_Mutex);
            result = state == BUTTON_PRESSED ? ProcessKeySelectButtonPush() : SYS_OK;
        }
        SendCustomLetGo();
        return result;
    }
    case me_obj::kBGArm:
    case me_obj::kKeyArm:
    case me_obj::kMix:
    case me_obj::kWipe:
    case me_obj::kAuto:
    case me_obj::kFXTrig:
    case me_obj::kCut:
    case me_obj::kKeyMix:
    case me_obj::kKeyCut:
        // The transition section takes the state before the index, the reverse of some of the
        // section's other handlers; both convert easily, so check the order when editing.
        return m_pTBar->ButtonEvent(object, state, button);
    default:
        ErrorPrintf("MixerEffect:ButtonEvent %d NOT HANDLED", static_cast<int>(object));
        return SYS_NOT_FOUND;
    }
}

bool MixerEffect::KeyBusInCustomMode() {
    // Takes and drops the lock just for the test, so the answer can be out of date by the time the
    // caller acts on it.
    GenericMutexLocker lock(m_Mutex);
    return InCustomBusMode();
}

// In custom mode the key row's shift belongs to the custom section.
bool MixerEffect::CustomTakesShift(int object, int button, eButtonState state, int* result) {
    // False leaves the shift to the row's own handling, and in that case result is not written.
    // The caller may read it only after true.
    if (object != me_obj::kKeyShift || !InCustomBusMode())
        return false;
    *result = m_pCustom->ButtonEvent(me_obj::kKeyShift, button, state);
    return true;
}

int MixerEffect::ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) {
    m_pTBar->ButtonHeldEvent(kind, index);
    return SYS_OK;
}

// Gives the fill that belongs to a button for a linear key, read from the side chosen for that
// button's fill. An unassigned fill becomes black, so a linear key is never routed with an
// undefined fill. The translator must not be null; callers check it first.
CtrlBusElement MixerEffect::LinearFillOf(BusTranslator* translator, int button) {
    bool left = true;
    DetermineLinearKeyFillSideToUse(translator, MIXER_PANEL, static_cast<unsigned char>(m_iInstance), button, &left);
    CtrlBusElement fill;
    translator->GetLinearKeyFillInputInfo(button, &fill, left);
    if (!fill.IsAssigned())
        fill.InitToBlack();
    return fill;
}

// Routes on a press and records the push state on both press and release. A press resolves the
// hardware button to a logical one, picks the side of a two-source button, reads the source and
// sends it to the bus. A press that is refused, dark or unassigned sends no route for its source,
// but still reaches the recording step at the end, so its release finds a matching state.
int MixerEffect::UpdateBusButtonPush(eMixerObj object, int button, eButtonState state) {
    BusStateBaseVirtual* bus = GetBus(object);
    if (bus == nullptr)
        return SYS_RANGE;
    if (object == me_obj::kProgram61 || object == me_obj::kPreview61 || object == me_obj::kKey61)
        button = 61;
    const bool keyRow = object == me_obj::kKeyBus || object == me_obj::kKey61;
    BusTranslator* translator = GetBusTranslator();
    if (state == BUTTON_PRESSED) {
        // Counts the buttons held before this one, which is recorded further down. Program and
        // preview accept a second button while one is held: 1 > 1 is false, a third gives 2 > 1
        // and is refused. On the key row one held button is enough to refuse the next, as 1 > 0.
        const int held = bus->GetButtonPushStateCount(BUTTON_PRESSED);
        eButtonNumIdxType logical = BUTTON_IDX_NONE;
        if (held > (keyRow ? 0 : 1)) {
            ErrorPrintf("MixerEffect Button Press not legal");
        } else if (bus->FilterHwtoLogicalBtn(MEBtn(button), &logical) >= 0 && translator != nullptr) {
            bool left = true;
            DetermineSideToUse(translator, MIXER_PANEL, static_cast<unsigned char>(m_iInstance), logical, &left);
            CtrlBusElement source;
            eLEDValue value = LED_DARK;
            // The dark value marks a button that takes no presses. The variable starts dark too,
            // so a value that was not filled in also refuses the press.
            if (translator->GetInputInfo(logical, &source, left) >= 0 && bus->GetBtnLogicValue(logical, &value) >= 0 &&
                value != LED_DARK) {
                if (source.IsAssigned()) {
                    // Recorded before the route goes out, since the lamp update after it and later
                    // bus-map changes both look at the last button: HandleBusInputEvent re-routes
                    // a bus when the input behind that button changes.
                    bus->SetLastButtonSrc(logical);
                    const sFrameInputStruct frameSource = source.ToFrameInput();
                    if (bus == m_pPreview.get()) {
                        // With BG disarmed the background does not take part in the next
                        // transition, so the preview choice is sent with the update flag false and
                        // no button number, and the lamps are left alone. The last button still
                        // remembers the choice.
                        if (m_eBGArmed == MODE_OFF) {
                            SendRouteToFrame(BUS_SRC_PREVIEW, m_eSelectedKey, frameSource, false, -1);
                        } else if (SendRouteToFrame(BUS_SRC_PREVIEW, m_eSelectedKey, frameSource, true, logical) >= 0) {
                            UpdateButtonsAndPanelLEDs(1, m_pPreview.get(), true);
                        }
                    } else if (bus == m_pProgram.get()) {
                        // Lamps move only when the route was accepted, so a refused route leaves
                        // the old button lit.
                        if (SendRouteToFrame(BUS_SRC_PROGRAM, 0, frameSource, true, logical) >= 0)
                            UpdateButtonsAndPanelLEDs(0, m_pProgram.get(), true);
                        // With BG disarmed, preview has to equal program or the next transition
                        // would change the background. The program source is therefore sent to
                        // preview as well.
                        if (m_eBGArmed == MODE_OFF)
                            SendRouteToFrame(BUS_SRC_PREVIEW, 0, frameSource, true, -1);
                    } else if (m_eSelectedKey == LED_KEY1 || m_eSelectedKey == LED_KEY2) {
                        // The selection value is used directly as the array index, so LED_KEY1 and
                        // LED_KEY2 must be 0 and 1. The enclosing test keeps the custom value out.
                        const int k = m_eSelectedKey;
                        const KeyDVERoute route =
                            FindKeyDVERoute(m_eBank, k, m_Key[k].fillBusShown ? 1 : 0, GetFrameSettings());
                        // Three ways to route a key. A luma or chroma key changes just the bus
                        // being shown. A linear key on a DVE route that is on gets alpha and fill
                        // as two routes, the fill only if the alpha was accepted. Any other linear
                        // key sends alpha and fill in one call, so the pair changes together.
                        if (LumaOrChroma(k)) {
                            SendRouteToFrame(m_Key[k].fillBusShown ? BUS_SRC_KEY_FILL : BUS_SRC_KEY_ALPHA, k, frameSource,
                                             true, logical);
                        } else if (route.found && route.mode == MODE_ON) {
                            if (SendRouteToFrame(BUS_SRC_KEY_ALPHA, k, frameSource, true, logical) >= 0)
                                SendRouteToFrame(BUS_SRC_KEY_FILL, k, LinearFillOf(translator, logical).ToFrameInput(),
                                                 true, logical);
                        } else {
                            SendKeyLinearRouteToFrame(k, frameSource, LinearFillOf(translator, logical).ToFrameInput(),
                                                      logical);
                        }
                    }
                }
                // Both keys are looked at after a press on any row, because a key's fill can
                // derive from the preview bus or from its alpha bus: a preview press may change
                // the fill of a key that was not touched. Without force, this is a check rather
                // than an unconditional send.
                UpdateKeyFill(0, false, false);
                UpdateKeyFill(1, false, false);
            }
        }
    }
    // The hardware button is resolved again here because this part also runs for releases and for
    // presses refused above. A button that does not map returns its error and leaves no push state
    // behind.
    eButtonNumIdxType logical = BUTTON_IDX_NONE;
    const int filtered = bus->FilterHwtoLogicalBtn(MEBtn(button), &logical);
    if (filtered < 0)
        return filtered;
    bus->SetBusBtnPushState(logical, state);
    return HandleCustomButtonEvent();
}

// A missing link to the frame is the one condition tested here; being locked out is not part of
// it.
bool MixerEffect::RoutesBlocked() const {
    return GetFrameComm() == nullptr;
}

// Works out the fill a key should have from its type, its own buses and the preview, and hands it
// to SendKeyFill. Callers pass force when the matte colour itself changed. A key other than 0 or 1
// is ignored with SYS_OK.
int MixerEffect::UpdateKeyFill(int key, bool force, bool followAlpha) {
    if (key != 0 && key != 1)
        return SYS_OK;
    // The matte fill takes the alpha bus's source with the matte colour.
    return SendKeyFill(m_Key[key].FillInputs(m_pKeyAlpha[key].get(), m_pKeyFill[key].get(), m_pPreview.get(),
                                             m_pKeyAlpha[key].get(), m_eBank, key),
                       force, followAlpha);
}

// Sends a key's sources again after its type changed, starting from the button that stands for the
// key. The alpha is routed only where it differs from the bus record. A linear key then takes the
// fill that belongs to the same button, while luma and chroma keys derive theirs through
// UpdateKeyFill.
int MixerEffect::UpdateKeyType(int key) {
    BusTranslator* translator = GetBusTranslator();
    if ((key != 0 && key != 1) || translator == nullptr)
        return SYS_OK;
    KeyBusStateBase& alpha = *m_pKeyAlpha[key];
    eButtonNumIdxType button = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    // The lit button is preferred; when none is lit, the last one pressed stands in. With neither
    // there is no source to start from and nothing is sent. A key type outside 0 to 2 also ends
    // here.
    if (alpha.GetFirstOnOrRedLogicButton(&button, &value) < 0)
        button = alpha.GetLastButtonSrc();
    if (button == BUTTON_IDX_NONE || m_Key[key].keyType < 0 || m_Key[key].keyType > 2)
        return SYS_OK;
    bool left = true;
    DetermineSideToUse(translator, MIXER_PANEL, static_cast<unsigned char>(m_iInstance), button, &left);
    CtrlBusElement source;
    translator->GetInputInfo(button, &source, left);
    if (!source.IsAssigned())
        source.InitToBlack();
    if (source != alpha.GetSrcInfo())
        SendRouteToFrame(BUS_SRC_KEY_ALPHA, key, source.ToFrameInput(), true, -1);
    if (IsLinear(key)) {
        const CtrlBusElement fill = LinearFillOf(translator, button);
        if (fill != m_pKeyFill[key]->GetSrcInfo())
            SendRouteToFrame(BUS_SRC_KEY_FILL, key, fill.ToFrameInput(), true, -1);
        return SYS_OK;
    }
    return UpdateKeyFill(key, false, false);
}

// Arms or disarms a key by setting its preview state. Armed means preview is the opposite of
// program: a key on in both gets preview off, so the transition takes it off. Disarmed means the
// two are equal: on in program and off in preview gets preview on. If the states already fit, no
// command goes out. Without a frame the arm state is not stored either.
int MixerEffect::HandleKeyArmMode(int key, Mode mode) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    const int k = KeyIndex(key);
    m_Key[k].armed = mode;
    int result = SYS_OK;
    if (mode == MODE_ON && m_Key[k].onPGM == m_Key[k].onPVW)
        result = frame->SetKeyPSTMode(MIXER_PANEL, m_iInstance, k, !m_Key[k].onPGM);
    else if (mode == MODE_OFF && m_Key[k].onPGM != m_Key[k].onPVW)
        result = frame->SetKeyPSTMode(MIXER_PANEL, m_iInstance, k, m_Key[k].onPGM);
    // Comes after the arm state was stored, because the key lamp colour during a transition
    // depends on it.
    SetupKeyBusColor();
    return result;
}

// Applies the Freeze and Unfreeze holds gathered from custom button events to the six buses. It
// runs after each recorded bus press or release, so the holds are judged against current push
// states.
int MixerEffect::HandleCustomButtonEvent() {
    return m_Held.Apply({m_pPreview.get(), m_pProgram.get(), m_pKeyAlpha[0].get(), m_pKeyAlpha[1].get(),
                         m_pKeyFill[0].get(), m_pKeyFill[1].get()});
}

// ---------------------------------------------------------------------------------------------------------------
// Shift and key select

int MixerEffect::ToggleShiftButton(int number) {
    // Turns any state other than off to off, and off to on. For the key row key 1's alpha is read,
    // since a change through the key shift object writes the same state to all four key buses.
    const auto object = static_cast<eMixerObj>(number);
    BusStateBaseVirtual* bus = nullptr;
    if (object == me_obj::kProgramShift)
        bus = m_pProgram.get();
    else if (object == me_obj::kPreviewShift)
        bus = m_pPreview.get();
    else if (object == me_obj::kKeyShift)
        bus = m_pKeyAlpha[0].get();
    if (bus == nullptr) {
        ErrorPrintf("MixerEffect::ToggleShiftButton()");
        return SYS_MISSING_IF;
    }
    eLEDValue value = LED_OFF;
    bus->GetShiftBtnValue(&value);
    return SetShiftBtnValue(object, value == LED_OFF ? LED_ON : LED_OFF);
}

// Objects 0 to 2 are the buses and 3 to 5 their shifts, in the same row order, so o % 3 gives the
// row and row + 3 the shift object: 4 gives row 1 and object 4, and 1 gives the same pair.
// Renumbering these objects would break the arithmetic.
int MixerEffect::SetShiftBtnValue(eMixerObj object, eLEDValue value) {
    GenericMutexLocker lock(m_Mutex);
    const int o = static_cast<int>(object);
    if (o < 0 || o > 5) {
        ErrorPrintf("MixerEffect::SetShiftBtnValue()");
        return SYS_RANGE;
    }
    const int row = o % 3;
    const auto shiftObject = static_cast<eMixerObj>(row + 3);
    BusStateBaseVirtual* bus = nullptr;
    int result = SYS_OK;
    if (row == 2) {
        // The custom section shows on the key buses' buttons: their shift can still end (a held shift let go, shifts
        // made not to latch), unseen until the key buses show again.
        if (m_eSelectedKey != LED_KEY1 && m_eSelectedKey != LED_KEY2)
            return o == 5 && value == LED_OFF ? SetKeyBusShifts(value) : SYS_RANGE;
        bus = ShownKeyBus();
        // The shift object changes all four key buses, the bus object just the one shown. Push
        // states are cleared before the shift changes, so that no press recorded under one view is
        // carried into the other.
        if (o == 5) {
            result = SetKeyBusShifts(value);
        } else {
            bus->ClearAllButtonPushStates();
            result = bus->SetShiftBtnValue(value);
        }
    } else {
        bus = row == 0 ? static_cast<BusStateBaseVirtual*>(m_pProgram.get()) : m_pPreview.get();
        bus->ClearAllButtonPushStates();
        result = bus->SetShiftBtnValue(value);
    }
    return ShowShiftChange(row, shiftObject, bus, result);
}

// Keeps the shift state of the four key buses the same, so the shift does not jump when another
// key or the fill view is selected. Held buttons are let go first. Where a key's alpha refuses the
// value, its fill is skipped.
int MixerEffect::SetKeyBusShifts(eLEDValue value) {
    SetAllKeyBusButtonsToReleased();
    int result = SYS_OK;
    for (int k = 0; k < kKeys; ++k) {
        result = m_pKeyAlpha[k]->SetShiftBtnValue(value);
        if (result >= 0)
            result = m_pKeyFill[k]->SetShiftBtnValue(value);
    }
    return result;
}

std::vector<int> MixerEffect::ShiftObjects() const {
    return {me_obj::kProgramShift, me_obj::kPreviewShift, me_obj::kKeyShift};
}

// Every key bus keeps the key row's shift state: key 1's alpha stands for them.
BusStateBaseVirtual* MixerEffect::ShiftLatchBus(int object) {
    return object == me_obj::kKeyShift ? m_pKeyAlpha[0].get() : GetBus(static_cast<eMixerObj>(object));
}

// A row outside 0 to 2 has no shift button and gives -1.
int MixerEffect::ShiftObjectOfRow(int row) const {
    static constexpr eMixerObj kShiftOfRow[] = {me_obj::kProgramShift, me_obj::kPreviewShift, me_obj::kKeyShift};
    return row >= 0 && row <= 2 ? kShiftOfRow[row] : -1;
}

BusStateBaseVirtual* MixerEffect::KeyBus(int key, bool fill) {
    if (key != 0 && key != 1)
        return nullptr;
    return fill ? static_cast<BusStateBaseVirtual*>(m_pKeyFill[key].get()) : m_pKeyAlpha[key].get();
}

int MixerEffect::SetAllKeyBusButtonsToReleased() {
    for (int k = 0; k < kKeys; ++k) {
        m_pKeyAlpha[k]->ClearAllButtonPushStates();
        m_pKeyFill[k]->ClearAllButtonPushStates();
    }
    return SYS_OK;
}

// Two steps in a fixed order: everything is let go under the row lock, then the custom section's
// releases are sent without it. The result is that of the first step.
int MixerEffect::ClearAllButtonPushStates() {
    const int result = LetGoAllKeys();
    SendCustomLetGo();
    return result;
}

// Covers all six buses and the custom section, which is let go even when the key buses are
// showing. The custom releases are not sent here; the caller must follow with SendCustomLetGo.
int MixerEffect::LetGoAllKeys() {
    GenericMutexLocker lock(m_Mutex);
    m_pPreview->ClearAllButtonPushStates();
    m_pProgram->ClearAllButtonPushStates();
    SetAllKeyBusButtonsToReleased();
    return m_pCustom->LetGoAllButtons();
}

int MixerEffect::SendCustomLetGo() {
    return m_pCustom->SendLetGo();
}

// Steps through key 1, key 2 and custom, then back to key 1; without the custom permission key 2
// is followed by key 1. The caller holds the row lock. The custom section is told of the new mode
// before CustomBusModeUpdated, which redraws by it.
int MixerEffect::ProcessKeySelectButtonPush() {
    const int limit = m_bCustomAllowed ? LED_CUSTOM : LED_KEY2;
    m_iKeySelectMode = m_iKeySelectMode + 1 > limit ? LED_KEY1 : m_iKeySelectMode + 1;
    m_eSelectedKey = m_iKeySelectMode;
    m_pCustom->setCustomSelectKey(InCustomBusMode());
    return CustomBusModeUpdated();
}

// The same physical buttons change owner here, so held buttons of both owners are let go before
// anything is drawn; a press made in one mode cannot then be released in the other. Lamps come
// first, then the labels of whichever side now owns the row. The caller still has to send the
// custom releases.
int MixerEffect::CustomBusModeUpdated() {
    m_pCustom->LetGoAllButtons();
    SetAllKeyBusButtonsToReleased();
    RefreshKeyBusPanelButtons(true);
    if (InCustomBusMode()) {
        m_pCustom->SendInitData(HW_UPDATE_BUTTON_LCD_COLOR);
    } else {
        RefreshAllMixerLCDsColor();
        RefreshAllMixerLCDs();
    }
    return SYS_OK;
}

// Stores the selection and lights its indicator. A value out of range leaves both as they were.
int MixerEffect::SetKeySelectButtonValue(int key) {
    if (InRangeMixerEffectLEDKey(key) < 0)
        return SYS_RANGE;
    m_eSelectedKey = key;
    return SetLittleGreenKeyLEDs(InCustomBusMode() ? LED_CUSTOM : key);
}

// Exactly one of the three indicators is lit: any value that is neither key 1 nor key 2 counts as
// custom.
int MixerEffect::SetLittleGreenKeyLEDs(int value) {
    PanelMgr* panel = GetPanelMgr();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    panel->SetLEDState(m_iInstance, me_obj::kCustomIndicator, 0, value != LED_KEY1 && value != LED_KEY2);
    panel->SetLEDState(m_iInstance, me_obj::kKey1Indicator, 0, value == LED_KEY1);
    panel->SetLEDState(m_iInstance, me_obj::kKey2Indicator, 0, value == LED_KEY2);
    return SYS_OK;
}

// While the custom section has the row, the request changes nothing. Otherwise held key buttons
// are let go before the view switches. The shift is checked only if the view really changed, so a
// repeated report of the same state cannot turn the shift over.
int MixerEffect::SetFillBusVisible(int key, bool shown) {
    if (InCustomBusMode())
        return SYS_OK;
    GenericMutexLocker lock(m_Mutex);
    const int k = KeyIndex(key);
    const bool changed = m_Key[k].fillBusShown != shown;
    m_Key[k].fillBusShown = shown;
    SetAllKeyBusButtonsToReleased();
    return RefreshKeyBusPanelButtons(changed);
}

// The braces end the lock before the custom releases are sent, the same order KEY SELECT uses.
int MixerEffect::ForceOutOfCustom() {
    {
        GenericMutexLocker lock(m_Mutex);
        LeaveCustomMode();
    }
    return SendCustomLetGo();
}

// Returns the key row to key 1 if the custom section has it. The caller must hold the row lock and
// must call this while the custom permission still stands, because without the permission it does
// nothing; HandleMECustomChanged therefore clears the flag after the call.
void MixerEffect::LeaveCustomMode() {
    if (m_bCustomAllowed && InCustomBusMode()) {
        m_iKeySelectMode = LED_KEY1;
        m_eSelectedKey = LED_KEY1;
        m_pCustom->setCustomSelectKey(false);
        CustomBusModeUpdated();
    }
}

// Serves two callers: a toggle request, which also writes the new preference to the hardware panel
// and refreshes the GUI, and a reported permission. A report that equals the current permission
// ends early, without letting go of any buttons.
int MixerEffect::HandleMECustomChanged(bool allowed, bool toggleRequest) {
    bool wasAllowed = false;
    {
        // Only the read is locked. The panel and GUI calls that follow run without the row lock.
        GenericMutexLocker lock(m_Mutex);
        wasAllowed = m_bCustomAllowed;
    }
    if (toggleRequest) {
        if (HWPanel* panel = GetHWPanel()) {
            if (m_iInstance == 0)
                panel->SetCustomME1Mode(static_cast<unsigned char>(!wasAllowed), true);
            else
                panel->SetCustomME2Mode(static_cast<unsigned char>(!wasAllowed), true);
            panel->UpdateGUI_UserPrefs();
        }
    } else if (allowed == wasAllowed) {
        return SYS_OK;
    }
    // Under the row lock, as KEY SELECT takes it: the custom keys held are let go once, and no press lands between;
    // their releases go out after it.
    {
        GenericMutexLocker lock(m_Mutex);
        LeaveCustomMode();
        m_bCustomAllowed = !m_bCustomAllowed;
    }
    return SendCustomLetGo();
}

// ---------------------------------------------------------------------------------------------------------------
// Lamps

bool MixerEffect::OnAir(int ownOutput, bool viaOtherME) {
    // Tells whether an M/E output reaches the half M/E's program, directly or through the other
    // M/E. A program bus counts by its source alone; preview, DSK and key buses count only while
    // their mirrored lamp is red. With an external DSK its sources do not count.
    const auto output = static_cast<XPTInput>(ownOutput);
    if (MEHolds(m_Mirror[kHMEPgm], output))
        return true;
    if (MEHolds(m_Mirror[kHMEPvw], output) && MEIsRed(m_LampMirror[kLHMEPvw]))
        return true;
    if (!m_bExternalDSK && ((MEHolds(m_Mirror[kHMEDSKAlpha], output) && MEIsRed(m_LampMirror[kLHMEDSKAlpha])) ||
                            (MEHolds(m_Mirror[kHMEDSKFill], output) && MEIsRed(m_LampMirror[kLHMEDSKFill]))))
        return true;
    if (!viaOtherME)
        return false;
    const bool otherFeedsUs = MEHolds(m_Mirror[kOtherPgm], output) ||
                              (MEHolds(m_Mirror[kOtherPvw], output) && MEIsRed(m_LampMirror[kLOtherPvw])) ||
                              (MEHolds(m_Mirror[kOtherKey1A], output) && MEIsRed(m_LampMirror[kLOtherKey1A])) ||
                              (MEHolds(m_Mirror[kOtherKey1F], output) && MEIsRed(m_LampMirror[kLOtherKey1F])) ||
                              (MEHolds(m_Mirror[kOtherKey2A], output) && MEIsRed(m_LampMirror[kLOtherKey2A])) ||
                              (MEHolds(m_Mirror[kOtherKey2F], output) && MEIsRed(m_LampMirror[kLOtherKey2F]));
    // Feeding the other M/E matters only if that one is on air itself. Example for M/E 1: its
    // output 53 is on M/E 2's program and 29 on the half M/E's program, so OnAir(53, true) asks
    // OnAir(29, false), which is true. Passing false limits the search to one step, so two M/Es
    // that feed each other cannot recurse without end.
    const int otherOutput = m_iInstance == 0 ? kME2Output : kME1Output;
    return otherFeedsUs && OnAir(otherOutput, false);
}

// Amber means selected but not on air. On air gives red, or dim red once fade to black is on and
// no longer running; during the fade it stays red.
eLEDValue MixerEffect::GetProgramBusActiveBtnValue() {
    if (!OnAir(m_iInstance == 0 ? kME1Output : kME2Output, true))
        return LED_AMBER;
    return m_bFTBOn && !m_bFTBRunning ? LED_DIM_RED : LED_RED;
}

// Preview takes the program colour only while BG is armed and a transition is under way, because
// then its picture is already partly in the output. Fader positions 0 and 4096 are the two ends
// and count as at rest: 2048 with BG armed gives the program value, 4096 without a running
// transition gives LED_ON.
eLEDValue MixerEffect::GetPreviewBusActiveBtnValue() {
    const bool underWay = (m_iFaderPosition != 0 && m_iFaderPosition != 4096) || m_bTransInProgress;
    return m_eBGArmed != MODE_OFF && underWay ? GetProgramBusActiveBtnValue() : LED_ON;
}

// A key on program has the program colour at any time. Otherwise it can get it only during a
// transition it takes part in, so a disarmed key, or one set to ignore M/E transitions, stays at
// LED_ON even with the fader midway.
eLEDValue MixerEffect::GetKeyBusActiveBtnValue(unsigned char key) {
    const int k = KeyIndex(key);
    if (m_Key[k].onPGM)
        return GetProgramBusActiveBtnValue();
    if (m_Key[k].armed == MODE_OFF || m_bKeyIgnoresTrans[k])
        return LED_ON;
    const bool underWay = (m_iFaderPosition != 0 && m_iFaderPosition != 4096) || m_bTransInProgress;
    return underWay ? GetProgramBusActiveBtnValue() : LED_ON;
}

// For the key row the key is found by comparing pointers: a bus that is not one of key 2's is
// taken as key 1's. The bus passed in must therefore be one this row owns.
int MixerEffect::ActiveValueOf(int row, BusStateBaseVirtual* bus) {
    switch (row) {
    case 0:
        return GetProgramBusActiveBtnValue();
    case 1:
        return GetPreviewBusActiveBtnValue();
    case 2:
        return GetKeyBusActiveBtnValue(bus == m_pKeyAlpha[1].get() || bus == m_pKeyFill[1].get() ? 1 : 0);
    default:
        return LED_DARK;
    }
}

// Finds the button that carries the bus's source, gives it the active colour and turns the others
// off. On the key row the updatePanel argument is replaced by a test of what is really shown, so
// callers may pass true for a hidden key bus without drawing over the visible one.
int MixerEffect::UpdateButtonsAndPanelLEDs(int row, BusStateBaseVirtual* bus, bool updatePanel) {
    BusTranslator* translator = GetBusTranslator();
    if (bus == nullptr || translator == nullptr)
        return SYS_MISSING_IF;
    const auto value = static_cast<eLEDValue>(ActiveValueOf(row, bus));
    if (row == 2) {
        const int key = bus == m_pKeyAlpha[1].get() || bus == m_pKeyFill[1].get() ? 1 : 0;
        const bool selected = key == (m_eSelectedKey == LED_KEY2 ? 1 : 0) && !InCustomBusMode();
        const bool isFill = bus == m_pKeyFill[key].get();
        // A linear key is matched on alpha and fill together, which the other method does. It
        // comes back here only for keys that are not linear, so the two cannot call each other in
        // a loop.
        if (IsLinear(key))
            return UpdateKeyButtonsAndPanelLEDs(2, bus, selected && (!isFill || m_Key[key].fillBusShown));
        bool shown = selected && (isFill ? m_Key[key].fillBusShown : !m_Key[key].fillBusShown);
        if (isFill && selected) {
            // The fill bus of a key is shown only while its fill is split; reported only where that changes the flag.
            const bool splitShown = m_Key[key].fillBusShown && m_Key[key].fillType == kKeyFillSplit;
            if (splitShown != shown)
                DebugPrintf(key == 0 ? "FME Key 1: OVERRIDDING bUpdatePanel Was %d, New %d"
                                     : "FME Key 2: OVERRIDDING bUpdatePanel Was %d, New %d",
                            shown, splitShown);
            shown = splitShown;
        }
        updatePanel = shown;
    }
    eButtonNumIdxType found = BUTTON_IDX_NONE;
    const bool hidden = GetToggleVisible2(bus, MIXER_PANEL, static_cast<unsigned char>(m_iInstance), &found);
    const CtrlBusElement current = bus->GetSrcInfo();
    CtrlBusElement foundSource;
    bool lit = false;
    const int result = LightMatchedButton(row, bus, *translator, value, updatePanel, hidden, found,
                                          bus->GetStartBusButtons(), kLastValidButton, &foundSource, &lit);
    // LightMatchedButton has already settled the row in this case. The loop below is for when it
    // did not, and goes through all buttons from the bus's start to 61.
    if (lit)
        return result;
    for (int i = bus->GetStartBusButtons(); i <= kLastValidButton; ++i) {
        if (!IsButtonValidForPanelHWType(i))
            continue;
        CtrlBusElement source;
        if (translator->GetInputInfo(i, &source, true) < 0)
            continue;
        if (i == found && found != BUTTON_IDX_NONE) {
            bus->SetBtnLogicValue(MEBtn(i), value);
            // An existing record is kept when the button found carries the bus's current source.
            // The record decides which button's later input changes re-route the bus, so it should
            // not move without need.
            if (bus->GetLastButtonSrc() == BUTTON_IDX_NONE || foundSource != current)
                bus->SetLastButtonSrc(MEBtn(i));
            if (updatePanel)
                UpdatePanelWithLogicBtn(row, bus, i, value, hidden);
        } else {
            SetButtonToOffState(row, bus, i, updatePanel, false);
        }
    }
    return SYS_OK;
}

// Lights a linear key, for which a button counts as a match only if its input equals the alpha
// source and its linear fill equals the fill source. Only row 2 is accepted.
int MixerEffect::UpdateKeyButtonsAndPanelLEDs(int row, BusStateBaseVirtual* bus, bool updatePanel) {
    if (row != 2)
        return SYS_RANGE;
    BusTranslator* translator = GetBusTranslator();
    if (bus == nullptr || translator == nullptr)
        return SYS_MISSING_IF;
    const int key = bus == m_pKeyAlpha[1].get() || bus == m_pKeyFill[1].get() ? 1 : 0;
    if (!IsLinear(key))
        return UpdateButtonsAndPanelLEDs(2, bus, updatePanel);
    KeyBusStateBase* alpha = m_pKeyAlpha[key].get();
    KeyBusStateBase* fill = m_pKeyFill[key].get();
    const auto value = static_cast<eLEDValue>(ActiveValueOf(2, bus));
    // The query is needed only for drawing; with updatePanel false the default is not used further
    // down.
    const bool toggle =
        updatePanel ? GetKeyToggleVisible(true, alpha, fill, MIXER_PANEL, static_cast<unsigned char>(m_iInstance))
                    : true;
    const auto me = static_cast<unsigned char>(m_iInstance);
    eButtonNumIdxType last = alpha->GetLastButtonSrc();
    bool left = true;
    bool leftFill = true;
    if (last != BUTTON_IDX_NONE) {
        DetermineSideToUse(translator, MIXER_PANEL, me, last, &left);
        DetermineLinearKeyFillSideToUse(translator, MIXER_PANEL, me, last, &leftFill);
    }
    // Short way: the last button still carries both sources, so it is lit and the others are
    // turned off without a search. This also keeps the lamp on the button that was pressed when
    // several buttons carry the same pair.
    if (DoesKeySrcMatchLastButton(translator, alpha, fill, &last, left, leftFill)) {
        bus->SetBtnLogicValue(last, value);
        if (updatePanel)
            UpdatePanelWithLogicBtn(2, bus, last, value, toggle);
        for (int i = bus->GetStartBusButtons(); i <= kLastValidButton; ++i)
            if (i != last && bus->InRangeBusButtonNumberIdx(MEBtn(i)) >= 0)
                SetButtonToOffState(2, bus, i, updatePanel, false);
        return SYS_OK;
    }
    bool matched = false;
    const CtrlBusElement alphaSource = alpha->GetSrcInfo();
    const CtrlBusElement fillSource = fill->GetSrcInfo();
    // A recorded last button is kept only while it still carries the key's alpha and fill; a stale one would make a
    // later bus-map change on it route the key.
    const auto carriesKey = [&](eButtonNumIdxType button) {
        CtrlBusElement input;
        return button != BUTTON_IDX_NONE && translator->GetInputInfo(button, &input, true) >= 0 &&
               input == alphaSource && LinearFillOf(translator, button) == fillSource;
    };
    for (int i = alpha->GetStartBusButtons(); i <= kLastValidButton; ++i) {
        CtrlBusElement input;
        if (alpha->InRangeBusButtonNumberIdx(MEBtn(i)) < 0 || translator->GetInputInfo(i, &input, true) < 0)
            continue;
        const CtrlBusElement linearFill = LinearFillOf(translator, i);
        // The first matching button wins. If buttons 3 and 12 both carry the pair, 3 is lit and 12
        // goes through the off branch, so one button stands for the key. Both buses get the value,
        // so alpha and fill view show the same button.
        if (!matched && input == alphaSource && linearFill == fillSource) {
            matched = true;
            alpha->SetBtnLogicValue(MEBtn(i), value);
            fill->SetBtnLogicValue(MEBtn(i), value);
            if (!carriesKey(alpha->GetLastButtonSrc()))
                alpha->SetLastButtonSrc(MEBtn(i));
            if (!carriesKey(fill->GetLastButtonSrc()))
                fill->SetLastButtonSrc(MEBtn(i));
            if (updatePanel)
                UpdatePanelWithLogicBtn(2, alpha, i, value, toggle);
            continue;
        }
        SetButtonToOffState(2, alpha, i, true, false);
        SetButtonToOffState(2, fill, i, updatePanel, false);
    }
    return SYS_OK;
}

// A linear key is handled as one pair, started from its alpha bus. Other keys have two independent
// buses, each updated on its own; passing true is harmless because the visibility is worked out
// again for the key row.
int MixerEffect::UpdateKeyPanel(int key) {
    if (key != 0 && key != 1)
        return SYS_OK;
    if (IsLinear(key)) {
        const bool selected = key == (m_eSelectedKey == LED_KEY2 ? 1 : 0) && !InCustomBusMode();
        return UpdateKeyButtonsAndPanelLEDs(2, m_pKeyAlpha[key].get(), selected);
    }
    UpdateButtonsAndPanelLEDs(2, m_pKeyAlpha[key].get(), true);
    return UpdateButtonsAndPanelLEDs(2, m_pKeyFill[key].get(), true);
}

bool MixerEffect::ButtonSideLeft(int button) {
    bool left = true;
    DetermineSideToUse(GetBusTranslator(), MIXER_PANEL, static_cast<unsigned char>(m_iInstance), button, &left);
    return left;
}

// Gate for the lamps this row sends while running. A locked-out row sends nothing, and key row
// lamps are held back in custom mode so as not to overwrite the custom section. Button 61 of
// program and preview is redirected to its own object, as the bus objects do not address it; the
// key row's is refused.
int MixerEffect::SetPanelLEDColor(int number, int button, sRGBColor color) {
    auto object = static_cast<eMixerObj>(number);
    if (LockedOut())
        return SYS_OK;
    if (button == 61) {
        if (object == me_obj::kProgramBus)
            object = me_obj::kProgram61;
        else if (object == me_obj::kPreviewBus)
            object = me_obj::kPreview61;
        else
            return SYS_RANGE;
    }
    switch (object) {
    case me_obj::kKeyBus:
    case me_obj::kKeyShift:
        if (InCustomBusMode())
            return SYS_OK;
        break;
    case me_obj::kKey61:
        return SYS_RANGE;
    default:
        if (static_cast<int>(object) > 9)
            return SYS_RANGE;
        break;
    }
    return SetPanelButtonColorsRGB(m_iInstance, object, color, button);
}

// Sends the stored colours of one row without changing any state. In custom mode the key row is
// left to the custom section. On a large controller every valid button has its own lamp; on a
// small one the shift state decides which logical buttons fill the lamps.
int MixerEffect::RefreshInputBus(int row, int shiftObject, BusStateBaseVirtual* bus) {
    if (row == 2 && InCustomBusMode())
        return m_pCustom->SendInitData(HW_UPDATE_ALL);
    const auto object = static_cast<eMixerObj>(row);
    // The colour is read from the logical button and sent to a panel position. The two numbers
    // differ when the shifted half of the bus is shown.
    auto sendAt = [&](int button, int index) {
        sRGBColor color{};
        bus->GetBtnCurrentColor(MEBtn(button), &color);
        SetPanelLEDColor(object, index, color);
    };
    if (IsThisABigController()) {
        WarnBigController("RefreshInputBus");
        for (int i = 0; i <= kLastValidButton; ++i)
            if (bus->InRangeBusButtonNumberIdx(MEBtn(i)) >= 0)
                sendAt(i, i);
        return SYS_OK;
    }
    eLEDValue shift = LED_OFF;
    bus->GetShiftBtnValue(&shift);
    SendBusButtonLamps(bus, shift != LED_OFF, sendAt);
    // Button 0 is sent separately, at the same position whatever the shift state.
    sendAt(0, 0);
    sRGBColor shiftColor{};
    bus->GetShiftLEDColor(&shiftColor);
    return SetPanelLEDColor(shiftObject, 0, shiftColor);
}

int MixerEffect::RefreshKeyBusPanelButtons(bool checkShift) {
    // Often reached with the lock already held, for example from KEY SELECT, and it can lead on to
    // SetShiftBtnValue, which locks again. The row mutex must therefore stay re-enterable by its
    // owning thread.
    GenericMutexLocker lock(m_Mutex);
    const int result = SetKeySelectButtonValue(m_eSelectedKey);
    if (InCustomBusMode()) {
        m_pCustom->SendInitData(HW_UPDATE_BUTTON_BACKLIGHT);
    } else {
        BusStateBaseVirtual* bus = ShownKeyBus();
        // Turned over only to show the bus's source on a button the shift hides: a source that no button of the
        // other view carries would flip the shift on every redraw.
        if (checkShift && m_bShiftLatching &&
            GetToggleVisible(true, bus, MIXER_PANEL, static_cast<unsigned char>(m_iInstance)) &&
            SourceInOtherShiftView(bus))
            ToggleShiftButton(me_obj::kKeyShift);
        // A dark button takes no presses in UpdateBusButtonPush, so button 0 of the key bus is
        // raised to off before the row is drawn.
        eLEDValue first = LED_DARK;
        if (bus->GetBtnLogicValue(MEBtn(0), &first) >= 0 && first == LED_DARK)
            bus->SetBtnLogicValue(MEBtn(0), LED_OFF);
        RefreshInputBus(2, me_obj::kKeyShift, bus);
    }
    sRGBColor color{};
    m_pKeySelect->GetBtnCurrentColor(&color);
    SetPanelLEDColor(me_obj::kKeySelect, 0, color);
    return result;
}

// Tells whether the view not showing now has a button with the bus's source. The unshifted view
// covers 0 up to s + o, the shifted one the next o buttons. With s = 1 and o = 10, an unshifted
// row searches 11 to 20 and a shifted one 0 to 10. Without a translator or a readable shift state
// the answer is false, which leaves the shift alone.
bool MixerEffect::SourceInOtherShiftView(BusStateBaseVirtual* bus) {
    BusTranslator* translator = GetBusTranslator();
    eLEDValue shift = LED_OFF;
    if (translator == nullptr || bus->GetShiftBtnValue(&shift) < 0)
        return false;
    const int s = bus->GetShiftStartBusButton();
    const int o = bus->GetShiftOffset();
    const bool shifted = shift == LED_ON;
    const int first = shifted ? 0 : s + o;
    const int end = shifted ? s + o : s + 2 * o;
    const CtrlBusElement source = bus->GetSrcInfo();
    for (int button = first; button < end; ++button) {
        bool left = true;
        DetermineSideToUse(translator, MIXER_PANEL, static_cast<unsigned char>(m_iInstance), button, &left);
        CtrlBusElement carried;
        if (translator->GetInputInfo(button, &carried, left) >= 0 && carried == source)
            return true;
    }
    return false;
}

// Repaints only if a lit button has a colour other than the one now due, so it is cheap to call on
// any change. A bus with no lit button is left as it is.
int MixerEffect::SetupPGMBusColor() {
    eButtonNumIdxType button = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    if (m_pProgram->GetFirstOnOrRedLogicButton(&button, &value) >= 0 && value != GetProgramBusActiveBtnValue())
        return UpdateButtonsAndPanelLEDs(0, m_pProgram.get(), true);
    return SYS_OK;
}

// Works like the program version, but also passes the new lamp value to the frame. OnAir judges a
// preview bus by its lamp, while a program bus counts without one, so only preview and key lamps
// need reporting.
int MixerEffect::SetupPVWBusColor() {
    eButtonNumIdxType button = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    const eLEDValue active = GetPreviewBusActiveBtnValue();
    if (m_pPreview->GetFirstOnOrRedLogicButton(&button, &value) >= 0 && value != active) {
        if (Frame* frame = GetFrame())
            frame->PVWBusLEDValue(MIXER_PANEL, m_iInstance, active);
        return UpdateButtonsAndPanelLEDs(1, m_pPreview.get(), true);
    }
    return SYS_OK;
}

// Brings the alpha or the fill buses of both keys to their due colour, the selected key first. The
// frame is told of each change, including those on a bus that is not being shown; the lamp update
// then decides for itself whether anything is drawn.
int MixerEffect::SetupKeyBusKindColor(bool fill) {
    const int selected = m_eSelectedKey == LED_KEY2 ? 1 : 0;
    for (int key : {selected, 1 - selected}) {
        BusStateBaseVirtual* bus =
            fill ? static_cast<BusStateBaseVirtual*>(m_pKeyFill[key].get()) : m_pKeyAlpha[key].get();
        eButtonNumIdxType button = BUTTON_IDX_NONE;
        eLEDValue value = LED_DARK;
        const eLEDValue active = GetKeyBusActiveBtnValue(static_cast<unsigned char>(key));
        if (bus->GetFirstOnOrRedLogicButton(&button, &value) < 0 || value == active)
            continue;
        if (Frame* frame = GetFrame()) {
            if (fill)
                frame->KeyFillBusLEDValue(MIXER_PANEL, m_iInstance, key, active);
            else
                frame->KeyAlphaBusLEDValue(MIXER_PANEL, m_iInstance, key, active);
        }
        UpdateButtonsAndPanelLEDs(2, bus, true);
    }
    return SYS_OK;
}

// Does nothing while the custom section is selected. Otherwise the kind of bus now on the panel,
// alpha or fill, is handled before the hidden kind.
int MixerEffect::SetupKeyBusColor() {
    if (m_eSelectedKey != LED_KEY1 && m_eSelectedKey != LED_KEY2)
        return SYS_WRONG_TYPE;
    const int selected = m_eSelectedKey == LED_KEY2 ? 1 : 0;
    const bool shownKind = m_Key[selected].fillBusShown;
    SetupKeyBusKindColor(shownKind);
    // The buses of the other kind.
    return SetupKeyBusKindColor(!shownKind);
}

// The colours are worked out from m_bTransInProgress, so the flag must have its new value before
// this is called.
int MixerEffect::HandleTransInProgress() {
    SetupPVWBusColor();
    return SetupKeyBusColor();
}

// The position is stored first because both colour rules read it. Moving from 0 to 1 already
// counts as a transition under way, and reaching 4096 ends it. The arm events call this with the
// unchanged position just to have preview and keys recoloured.
int MixerEffect::HandleTBarValue(int position) {
    m_iFaderPosition = position;
    const int result = SetupPVWBusColor();
    SetupKeyBusColor();
    return result;
}

// For use after a change to something that OnAir or the program colour reads, such as a mirrored
// source, a mirrored lamp or the fade-to-black state.
void MixerEffect::RecolourAll() {
    SetupPGMBusColor();
    SetupPVWBusColor();
    SetupKeyBusColor();
}

// Runs when the input behind a button changes and treats each bus in one of three ways. If the
// button is the bus's last one and the source now differs, the bus is routed to the new source, so
// it follows its button. If the button now carries the bus's source, the lamps are worked out
// anew. Otherwise the button is turned off on that bus.
int MixerEffect::HandleBusInputEvent(int button) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_OK;
    if (!InCustomBusMode())
        RefreshOneButtonLCDName(MIXER_PANEL, m_iInstance, button, true);
    bool left = true;
    DetermineSideToUse(translator, MIXER_PANEL, static_cast<unsigned char>(m_iInstance), button, &left);
    CtrlBusElement source;
    const int read = translator->GetInputInfo(button, &source, left);
    if (read < 0)
        return read;
    const int selected = m_eSelectedKey == LED_KEY2 ? 1 : 0;
    struct Row {
        int row;
        BusStateBaseVirtual* bus;
        bool shown;
        eBusSrcType kind;
        int key;
    };
    std::vector<Row> rows{{0, m_pProgram.get(), true, BUS_SRC_PROGRAM, 0},
                          {1, m_pPreview.get(), true, BUS_SRC_PREVIEW, 0}};
    for (int k = 0; k < kKeys; ++k) {
        const bool keyShown = k == selected && !InCustomBusMode();
        rows.push_back({2, m_pKeyAlpha[k].get(), keyShown && !m_Key[k].fillBusShown, BUS_SRC_KEY_ALPHA, k});
        // A linear key's fill does not come from this input but from the button's linear fill,
        // which HandleBusInputLinearEvent follows, so its fill bus is left out.
        if (LumaOrChroma(k))
            rows.push_back({2, m_pKeyFill[k].get(), keyShown && m_Key[k].fillBusShown, BUS_SRC_KEY_FILL, k});
    }
    for (const Row& r : rows) {
        const bool isLast = r.bus->GetLastButtonSrc() == button;
        // A last button that lost its assignment sends its bus to black instead of leaving it on a
        // source the button no longer has.
        if (isLast && !source.IsAssigned())
            source.InitToBlack();
        const bool equal = source == r.bus->GetSrcInfo();
        if (isLast && !equal) {
            if (r.kind == BUS_SRC_PROGRAM) {
                SendRouteToFrame(BUS_SRC_PROGRAM, 0, source.ToFrameInput(), true, -1);
                // As with a press on program: while BG is disarmed, preview has to go along with
                // program.
                if (m_eBGArmed == MODE_OFF)
                    SendRouteToFrame(BUS_SRC_PREVIEW, 0, source.ToFrameInput(), true, -1);
            } else if (r.kind == BUS_SRC_PREVIEW) {
                SendRouteToFrame(BUS_SRC_PREVIEW, 0, source.ToFrameInput(), m_eBGArmed != MODE_OFF, -1);
            } else {
                SendRouteToFrame(r.kind, r.key, source.ToFrameInput(), true, -1);
            }
        } else if (equal) {
            UpdateButtonsAndPanelLEDs(r.row, r.bus, r.shown);
        } else {
            SetButtonToOffState(r.row, r.bus, button, r.shown, false);
        }
    }
    return SYS_OK;
}

// The counterpart of HandleBusInputEvent for linear fills, with the same three cases but limited
// to the fill buses of linear keys. A failed read returns its error before any bus is touched.
int MixerEffect::HandleBusInputLinearEvent(int button) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_OK;
    bool left = true;
    DetermineLinearKeyFillSideToUse(translator, MIXER_PANEL, static_cast<unsigned char>(m_iInstance), button, &left);
    CtrlBusElement fill;
    const int read = translator->GetLinearKeyFillInputInfo(button, &fill, left);
    if (read < 0)
        return read;
    const int selected = m_eSelectedKey == LED_KEY2 ? 1 : 0;
    for (int k = 0; k < kKeys; ++k) {
        if (!IsLinear(k))
            continue;
        BusStateBaseVirtual* bus = m_pKeyFill[k].get();
        const bool shown = k == selected && m_Key[k].fillBusShown && !InCustomBusMode();
        if (bus->GetLastButtonSrc() == button) {
            if (!fill.IsAssigned())
                fill.InitToBlack();
            if (fill != bus->GetSrcInfo())
                SendRouteToFrame(BUS_SRC_KEY_FILL, k, fill.ToFrameInput(), true, -1);
        } else if (fill == bus->GetSrcInfo()) {
            UpdateButtonsAndPanelLEDs(2, bus, shown);
        } else {
            SetButtonToOffState(2, bus, button, shown, false);
        }
    }
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Model events

void MixerEffect::ReadKeyTypes(int key) {
    // Reads the fill type and key type from the frame settings. If the key has no settings, the
    // values held so far stay in force.
    KeySettings* settings = GetKeySettingPointer(m_eBank, static_cast<signed char>(key), GetFrameSettings());
    if (settings == nullptr)
        return;
    m_Key[key].fillType = settings->GetFillType();
    m_Key[key].keyType = BankKeyTypeOf(*settings);
}

// Sorts a source report by its sender: the half M/E and the other M/E update mirrors and colours,
// this row's own reports update its buses, and a DVE report repaints the keys. The highest index
// read is 12, hence the minimum of 13 numbers.
int MixerEffect::HandleSourceEvent(const std::vector<int>& v) {
    // panel type, bank, output, element label, then type, crosspoint, Y, Cb, Cr, test pattern, matte source, key frame,
    // bucket.
    if (v.size() < 13)
        return SYS_OK;
    FrameSettings* settings = GetFrameSettings();
    const int type = v[0];
    const int bank = v[1];
    const int label = v[3];
    if (type == HALF_MIXER_PANEL && bank == 0) {
        // The report serves only as a signal here: both background sources are read again from the
        // settings, so the mirrors agree with the model whichever of the two was reported.
        BGSettings* bg = settings->GetMECardSettings().GetHMESettings().GetBGSettings();
        MECopySource(*bg->GetPSTSrcSettings(), &m_Mirror[kHMEPvw]);
        MECopySource(*bg->GetPGMSrcSettings(), &m_Mirror[kHMEPgm]);
        RecolourAll();
        return SYS_OK;
    }
    if (type == MIXER_PANEL && bank == m_iInstance) {
        const BankEventSource reported{v, 4, v[12]};
        if (label == bank_event::kLabelPGMSrc) {
            // A report that matches the bus is often the echo of this row's own route, and ending
            // here avoids a needless repaint.
            if (!reported.Matches(m_pProgram.get(), false)) {
                reported.CopyTo(m_pProgram.get());
                UpdateButtonsAndPanelLEDs(0, m_pProgram.get(), true);
            }
        } else if (label == bank_event::kLabelPSTSrc) {
            // With BG armed, preview follows the model. With it disarmed, preview carries the
            // program source for the sake of the transition, so the report is not shown and a
            // button chosen by the operator stays recorded.
            if (m_eBGArmed != MODE_OFF) {
                if (!reported.Matches(m_pPreview.get(), false)) {
                    reported.CopyTo(m_pPreview.get());
                    UpdateButtonsAndPanelLEDs(1, m_pPreview.get(), true);
                }
            } else if (m_pPreview->GetLastButtonSrc() == BUTTON_IDX_NONE) {
                // No button chose the preview: it shows black.
                CopyAllDataToBusStateBase(m_pPreview.get(), SRC_TYPE_MATTE, static_cast<XPTInput>(v[5]), 4096, 32769,
                                          32769, static_cast<eTestPattern>(v[9]), CtrlBusElement::kNoMatteSrc,
                                          static_cast<unsigned char>(v[12]));
                UpdateButtonsAndPanelLEDs(1, m_pPreview.get(), true);
            }
        } else if (label == bank_event::kLabelAlphaSrc || label == bank_event::kLabelFillSrc) {
            ErrorPrintf("SOURCE_ALL WITH ALPHASRC/FILLSRC, MUST USE KEY_SOURCE_ALL!");
        }
        return SYS_OK;
    }
    if (type == MIXER_PANEL && bank == m_iOtherInstance) {
        FMESettings* other = settings->GetMECardSettings().GetFMESettings(static_cast<unsigned char>(m_iOtherInstance));
        if (other != nullptr) {
            MECopySource(*other->GetBGSettings()->GetPSTSrcSettings(), &m_Mirror[kOtherPvw]);
            MECopySource(*other->GetBGSettings()->GetPGMSrcSettings(), &m_Mirror[kOtherPgm]);
        }
        RecolourAll();
        return SYS_OK;
    }
    // A key routed through a DVE channel shows the source of key frame 0, so a change there can
    // move the lit button of either key.
    if (type == DVE_PANEL && v[11] == 0) {
        UpdateKeyPanel(0);
        UpdateKeyPanel(1);
    }
    return SYS_OK;
}

// Handles alpha and fill together. Each source takes seven numbers, so alpha starts at 3, fill at
// 3 + 7 = 10 and the two buckets follow at 17 and 18, which needs 19 numbers.
int MixerEffect::HandleKeySourcesEvent(const std::vector<int>& v) {
    // panel type, bank, key, alpha (type, crosspoint, Y, Cb, Cr, test pattern, matte source), fill (the same),
    // alpha bucket, fill bucket.
    if (v.size() < 19)
        return SYS_OK;
    FrameSettings* settings = GetFrameSettings();
    const int type = v[0];
    const int bank = v[1];
    const int key = v[2];
    if (type == HALF_MIXER_PANEL && bank == 0) {
        KeySettings* dsk = settings->GetMECardSettings().GetHMESettings().GetDSKSettings()->GetKeySettings();
        MECopySource(*dsk->GetAlphaSrcSettings(), &m_Mirror[kHMEDSKAlpha]);
        MECopySource(*dsk->GetFillSrcSettings(), &m_Mirror[kHMEDSKFill]);
        RecolourAll();
        return SYS_OK;
    }
    if (type != MIXER_PANEL)
        return SYS_OK;
    if (bank == m_iInstance) {
        if (key != 0 && key != 1)
            return SYS_FAILURE;
        const BankEventSource alpha{v, 3, v[17]};
        const BankEventSource fill{v, 10, v[18]};
        // Both comparisons must be made before the copies below, since the later decision about
        // the fill needs to know which of the two had changed.
        const bool alphaMatches = alpha.Matches(m_pKeyAlpha[key].get(), true);
        const bool fillMatches = fill.Matches(m_pKeyFill[key].get(), true);
        if (alphaMatches && fillMatches)
            return SYS_OK;
        alpha.CopyTo(m_pKeyAlpha[key].get());
        fill.CopyTo(m_pKeyFill[key].get());
        const int result = UpdateKeyPanel(key);
        // The types held so far are saved, then read again from the settings, to see whether a
        // type change came along with the sources.
        const int fillType = m_Key[key].fillType;
        const int keyType = m_Key[key].keyType;
        ReadKeyTypes(key);
        const bool typesSame = fillType == m_Key[key].fillType && keyType == m_Key[key].keyType;
        const bool onlyFill = alphaMatches && !fillMatches;
        // The fill is worked out again unless the report brought nothing but a new fill, with the
        // types unchanged and the key linear or its fill not of the self type. In that case the
        // new fill stands as reported. A changed alpha always leads to the recalculation, as the
        // fill may derive from it.
        if (!(onlyFill && typesSame && (IsLinear(key) || m_Key[key].fillType != kKeyFillSelf)))
            UpdateKeyFill(key, false, false);
        return result;
    }
    if (bank == m_iOtherInstance && (key == 0 || key == 1)) {
        KeySettings* other =
            GetKeySettingPointer(m_iOtherInstance == 0 ? BANK_ME1 : BANK_ME2, static_cast<signed char>(key), settings);
        // The other M/E's key sources go through GetActualKeySource first, so the mirror holds the
        // resolved source rather than the key's plain setting.
        if (other != nullptr) {
            MECopySource(GetActualKeySource(*other->GetAlphaSrcSettings(), 0, settings),
                         &m_Mirror[key == 0 ? kOtherKey1A : kOtherKey2A]);
            MECopySource(GetActualKeySource(*other->GetFillSrcSettings(), 0, settings),
                         &m_Mirror[key == 0 ? kOtherKey1F : kOtherKey2F]);
        }
        RecolourAll();
    }
    return SYS_OK;
}

int MixerEffect::ObserverUpdate(eFrameListenerEvent event, char* text) {
    // Turns the text into numbers and first offers the event to the handling shared by all bank
    // rows; only what that leaves is treated here. The settings test comes first because the
    // handlers below use the frame settings without testing them.
    if (GetFrameSettings() == nullptr)
        return SYS_MISSING_IF;
    const std::vector<int> v = TransitionEventNumbers(text);
    bool handled = false;
    const int shared = HandleBankEvent(event, text, v, &handled);
    if (handled)
        return shared;
    // Reads a missing number as 0. Where that could be mistaken for a real value, the length is
    // tested separately.
    auto at = [&](std::size_t i) { return i < v.size() ? v[i] : 0; };
    const bool thisRow = v.size() >= 2 && v[0] == MIXER_PANEL && v[1] == m_iInstance;
    const bool otherRow = v.size() >= 2 && v[0] == MIXER_PANEL && v[1] == m_iOtherInstance;
    const bool halfME = v.size() >= 2 && v[0] == HALF_MIXER_PANEL && v[1] == 0;
    // The controller's M/E sections report as (1, M/E, ...), the M/E number standing where the bank stands.
    const bool thisME = thisRow;
    switch (event) {
    case bank_event::kKeyModes:
        if (!thisRow || v.size() < 5)
            return SYS_OK;
        m_Key[KeyIndex(v[2])].TakeBusModes(v, true);
        return SetupKeyBusColor();
    case bank_event::kKeyMatte:
    case bank_event::kKeyFillMatte: {
        const bool withType = event == bank_event::kKeyFillMatte;
        if (!thisRow || v.size() < (withType ? 7u : 6u) || (v[2] != 0 && v[2] != 1))
            return SYS_OK;
        // Force is needed because just the matte colour changed: the fill's source may look the
        // same, and an unforced update could take it as already sent.
        return m_Key[v[2]].TakeMatte(v, withType) ? UpdateKeyFill(v[2], true, false) : SYS_OK;
    }
    case kMEEvKey1Arm:
    case kMEEvKey2Arm:
        // These two events carry only the M/E and the mode, without a panel type, so the thisRow
        // test does not fit. Modes above 1 are refused. Repeating the current fader position
        // afterwards recolours preview and keys with the new arm state.
        if (v.size() < 2 || v[0] != m_iInstance)
            return SYS_OK;
        if (v[1] > 1)
            return SYS_RANGE;
        HandleKeyArmMode(event == kMEEvKey1Arm ? 0 : 1, v[1] != 0 ? MODE_ON : MODE_OFF);
        return HandleTBarValue(m_iFaderPosition);
    case kMEEvKeyIgnore:
        if (!thisRow || v.size() < 4)
            return SYS_OK;
        m_bKeyIgnoresTrans[KeyIndex(v[2])] = v[3] != 0;
        return SetupKeyBusColor();
    case bank_event::kFTBRunning:
    case bank_event::kFTBMode:
        // Both events have the flag as their first number, and the event chooses which member
        // receives it. Both members enter the on-air colour, so all rows are recoloured.
        if (v.empty())
            return SYS_OK;
        (event == bank_event::kFTBRunning ? m_bFTBRunning : m_bFTBOn) = v[0] != 0;
        RecolourAll();
        return SYS_OK;
    case kMEEvCustomMode:
        if (!thisME || v.size() < 3)
            return SYS_MISSING_IF;
        return HandleMECustomChanged(v[2] != 0, false);
    case kMEEvPvwLED:
    case kMEEvAlphaLED:
    case kMEEvFillLED: {
        // Stays null for lamp reports of this row itself, which have no mirror and are ignored.
        eLEDValue* slot = nullptr;
        if (event == kMEEvPvwLED) {
            if (halfME)
                slot = &m_LampMirror[kLHMEPvw];
            else if (otherRow)
                slot = &m_LampMirror[kLOtherPvw];
        } else {
            const bool fill = event == kMEEvFillLED;
            if (halfME && at(2) == 0)
                slot = &m_LampMirror[fill ? kLHMEDSKFill : kLHMEDSKAlpha];
            else if (otherRow && (at(2) == 0 || at(2) == 1))
                slot = &m_LampMirror[at(2) == 0 ? (fill ? kLOtherKey1F : kLOtherKey1A)
                                                : (fill ? kLOtherKey2F : kLOtherKey2A)];
        }
        // A preview report is panel type, bank, value; a key report has the key before the value,
        // which moves it from index 2 to 3.
        const std::size_t valueAt = event == kMEEvPvwLED ? 2 : 3;
        if (slot == nullptr || v.size() <= valueAt)
            return SYS_OK;
        const auto value = static_cast<eLEDValue>(v[valueAt]);
        // Recolouring can itself report lamp values to the frame, so stopping at an unchanged
        // value keeps rows from answering each other's reports over and over.
        if (*slot == value)
            return SYS_OK;
        *slot = value;
        RecolourAll();
        return SYS_OK;
    }
    case bank_event::kKeyType:
    case bank_event::kCtrlKeyType:
        if (!thisRow || v.size() < 4 || (v[2] != 0 && v[2] != 1))
            return SYS_OK;
        // A key type outside 0 to 2 is not stored and the old one remains. Of the two events, only
        // kCtrlKeyType goes on to send the key's sources again; the other just updates the record.
        if (v[3] >= 0 && v[3] <= 2) {
            m_Key[v[2]].keyType = v[3];
            if (KeySettings* settings =
                    GetKeySettingPointer(m_eBank, static_cast<signed char>(v[2]), GetFrameSettings()))
                m_Key[v[2]].fillType = settings->GetFillType();
        }
        return event == bank_event::kCtrlKeyType ? UpdateKeyType(v[2]) : SYS_OK;
    case bank_event::kCustomButton:
        // custom section, button, event type, event value, button state: only system functions Freeze and Unfreeze.
        if (v.size() >= 5 && v[2] == 0 && (v[3] == 1 || v[3] == 2))
            m_Held.Set(v[0], v[1], v[3], v[4]);
        return SYS_OK;
    case bank_event::kKeyBusType:
        if (!thisRow || v.size() < 4 || (v[2] != 0 && v[2] != 1))
            return SYS_OK;
        SetFillBusVisible(v[2], v[3] != 0);
        return SetupKeyBusColor();
    case bank_event::kFillType:
    case bank_event::kCtrlFillType:
        if (!thisRow || v.size() < 4 || (v[2] != 0 && v[2] != 1) || v[3] < 0 || v[3] > 3)
            return SYS_OK;
        // The settings are read first and the reported fill type is written over them. In the
        // reverse order a settings value not yet updated would replace the reported one.
        ReadKeyTypes(v[2]);
        m_Key[v[2]].fillType = v[3];
        return event == bank_event::kCtrlFillType ? UpdateKeyFill(v[2], false, false) : SYS_OK;
    case bank_event::kExtDSK:
        m_bExternalDSK = at(0) != 0;
        return SYS_OK;
    case kMEEvMEOrder: {
        if (v.empty())
            return SYS_OK;
        // The order is kept here for RecallFilter and given to all six buses before any of them is
        // repainted, so no row is drawn with a mixed order.
        m_eMEOrder = static_cast<eMEOrderType>(v[0]);
        m_pPreview->SetMEOrderType(m_eMEOrder);
        m_pProgram->SetMEOrderType(m_eMEOrder);
        for (int k = 0; k < kKeys; ++k) {
            m_pKeyAlpha[k]->SetMEOrderType(m_eMEOrder);
            m_pKeyFill[k]->SetMEOrderType(m_eMEOrder);
        }
        UpdateButtonsAndPanelLEDs(0, m_pProgram.get(), true);
        UpdateButtonsAndPanelLEDs(1, m_pPreview.get(), true);
        UpdateKeyPanel(0);
        return UpdateKeyPanel(1);
    }
    default:
        return SYS_OK;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

void MixerEffect::SetKeyMatteUpdateSrcFlag(unsigned char key, bool pending) {
    // The key is unsigned, so this one comparison covers the whole valid range; other values are
    // ignored.
    if (key <= 1)
        m_Key[key].matteUpdatePending = pending;
}

// The source is stored even when update is false; that argument only decides whether the lamps are
// sent to the panel.
int MixerEffect::SetPVWBusInfo(const CtrlBusElement& source, bool update) {
    m_pPreview->SetSrcInfo(source);
    return UpdateButtonsAndPanelLEDs(1, m_pPreview.get(), update);
}

// The key row is refreshed with the shift check, so the shift may turn over to bring the key's
// source into view.
void MixerEffect::RefreshBusRows() {
    RefreshInputBus(1, me_obj::kPreviewShift, m_pPreview.get());
    RefreshInputBus(0, me_obj::kProgramShift, m_pProgram.get());
    RefreshKeyBusPanelButtons(true);
    m_pCustom->SendInitData(HW_UPDATE_BUTTON_LCD_COLOR);
}

int MixerEffect::TurnOFFPanel() {
    // The colours go straight to the panel and not through SetPanelLEDColor, which would suppress
    // them while the row is locked out or in custom mode. The stored button states are not
    // changed, so a refresh can bring the lamps back.
    const sRGBColor black{};
    for (eMixerObj object : {me_obj::kPreviewBus, me_obj::kProgramBus, me_obj::kKeyBus})
        for (int button = 0; button <= 10; ++button)
            SetPanelButtonColorsRGB(m_iInstance, object, black, button);
    for (eMixerObj object : {me_obj::kPreview61, me_obj::kProgram61, me_obj::kPreviewShift, me_obj::kProgramShift,
                             me_obj::kKeyShift, me_obj::kKeySelect})
        SetPanelButtonColorsRGB(m_iInstance, object, black, 0);
    return m_pTBar->TurnOFFButtons();
}

// An input's settings (event 107) come from the input inside each native input, not from the native input: the core
// registers those.
void MixerEffect::RegisterBankObservers(Frame& frame) {
    {
        auto add = [this](FrameSubjectInterface* subject) { m_Registrations.Join(subject); };
        // This row's bank whole; of the other bank only what feeds the mirrors: its background sources and keys.
        for (int me : {m_iInstance, m_iOtherInstance}) {
            FME* fme = frame.GetMECard().GetFME(static_cast<unsigned char>(me));
            // A bank that is not there is skipped, and the other one is still registered.
            if (fme == nullptr)
                continue;
            const bool own = me == m_iInstance;
            if (own) {
                add(fme);
                add(fme->GetME());
                add(fme->GetBG());
            }
            if (fme->GetBG() != nullptr) {
                add(fme->GetBG()->GetPSTSrc());
                add(fme->GetBG()->GetPGMSrc());
            }
            for (int k = 0; k < kKeys; ++k)
                if (Key* key = fme->GetKey(k)) {
                    add(key);
                    if (own) {
                        add(key->GetAlphaSrc());
                        add(key->GetFillSrc());
                    }
                }
        }
        // The half M/E's mirrors: its background sources, the DSK (external mode) and the DSK's key (its sources).
        if (HME* hme = frame.GetMECard().GetHME()) {
            if (hme->GetBG() != nullptr) {
                add(hme->GetBG()->GetPSTSrc());
                add(hme->GetBG()->GetPGMSrc());
            }
            add(hme->GetDSK());
            if (hme->GetDSK() != nullptr)
                add(hme->GetDSK()->GetKey());
            add(hme->GetFTB());
        }
        // The frame hands out its handler as an interface. If it is not a CtrlHandler the cast
        // gives null, and the row runs without the controller's own events.
        if (auto* handler = dynamic_cast<CtrlHandler*>(frame.GetCtrlHandler())) {
            add(handler);
            add(handler->GetMEHandler(m_iInstance));
            add(handler->GetMEHandler(m_iOtherInstance));
            add(&handler->GetHMEHandler());
            add(&handler->GetBusHandler());
            add(&handler->GetCustomHandler());
        }
        // A DVE key frame's source reports as the DVE panel (event 59): a key through the channel shows that source.
        RegisterKeyFrameSources(frame, false);
    }
}

int MixerEffect::RegisterSectionObservers(Frame& /*frame*/) {
    m_pTBar->RegisterObservers();
    return m_pCustom->RegisterObservers();
}

// Must name the same two sections as RegisterSectionObservers; one left out would stay registered.
void MixerEffect::UnRegisterSectionObservers() {
    m_pTBar->UnRegisterObservers();
    m_pCustom->UnRegisterObservers();
}

// Moves the shift state of another M/E row to this one, for shifts that act only while held. The
// source's shifts end up off, so the state is moved and not duplicated. If this row's shifts
// latch, nothing changes and the answer is false. Both rows are locked together for the whole
// exchange.
bool MixerEffect::switchShiftStateIfNotLatching(MixerEffect& source) {
    PairLock rows(*this, source);
    if (m_bShiftLatching)
        return false;
    // The two lists are paired by position, so a change to the order of one must be made in the
    // other.
    BusStateBaseVirtual* mine[] = {m_pPreview.get(),     m_pProgram.get(),    m_pKeyAlpha[0].get(),
                                   m_pKeyAlpha[1].get(), m_pKeyFill[0].get(), m_pKeyFill[1].get()};
    BusStateBaseVirtual* theirs[] = {source.m_pPreview.get(),     source.m_pProgram.get(),
                                     source.m_pKeyAlpha[0].get(), source.m_pKeyAlpha[1].get(),
                                     source.m_pKeyFill[0].get(),  source.m_pKeyFill[1].get()};
    for (int i = 0; i < 6; ++i) {
        eLEDValue value = LED_OFF;
        theirs[i]->GetShiftBtnValue(&value);
        mine[i]->SetShiftBtnValue(value);
        theirs[i]->SetShiftBtnValue(LED_OFF);
    }
    m_pCustom->switchShiftState(*source.m_pCustom);
    // The held-shift records move along with the lamps, so that the later release is handled by
    // the row that now shows the shift.
    TakeHeldShifts(source);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Memory recall

// A button on the following M/E's own output gives black: an M/E cannot take its own output.
CtrlBusElement MixerEffect::RecallFilter(CtrlBusElement element) const {
    // The shared filter runs first and this test sees its result. With order 0, input 29 becomes
    // black on M/E 1; with order 1, input 53 becomes black on M/E 2. Other combinations of order
    // and row pass unchanged.
    element = BankRow::RecallFilter(element);
    if (element.GetSrcType() == SRC_TYPE_XPT &&
        ((m_eMEOrder == 0 && m_iInstance == 0 && element.GetXPTInput() == kME2Output) ||
         (m_eMEOrder == 1 && m_iInstance == 1 && element.GetXPTInput() == kME1Output)))
        element.InitToBlack();
    return element;
}

// The button is written only when the register holds something for this part, so the caller may
// use it only after true.
bool MixerEffect::RecallStored(const CtrlMemSettings& controller, int part, int* button) const {
    if (!controller.AnythingSetFME(part, static_cast<unsigned char>(m_iInstance)))
        return false;
    *button = controller.GetME(m_iInstance).GetValue(part);
    return true;
}

// Recalls the background, then for each key the alpha and after it the fill, and finally the M/E's
// outputs. A key without settings is skipped and the other still recalled, while a missing M/E
// ends the recall before anything is changed.
int MixerEffect::RecallBank(const Recall& recall) {
    FMESettings* fme =
        recall.recalled->GetMECardSettings().GetFMESettings(static_cast<unsigned char>(m_iInstance));
    if (fme == nullptr)
        return SYS_MISSING_IF;
    // The register's parts: 1 program, 2 preview, 3 and 4 key 1's alpha and fill, 5 and 6 key 2's.
    RecallBackground(recall, fme->GetBGSettings(), 1, 2);
    for (int k = 0; k < kKeys; ++k) {
        KeySettings* key = fme->GetKeySettings(k);
        if (key == nullptr)
            continue;
        // The parts advance by two for each key: key 2's alpha is 5 and its fill 6.
        RecallKeyAlpha(recall, k, k == 0 ? 3 : 5, m_pKeyAlpha[k].get(), *key);
        RecallKeyFill(recall, k, k == 0 ? 4 : 6, m_Key[k], *key, m_pKeyFill[k].get());
    }
    KeepRecalledOutputs(fme->GetMESettings());
    return SYS_OK;
}

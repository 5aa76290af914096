/*
 * Turns model events, shift presses and memory recalls into bus state, panel lamps and routes to
 * the frame for one bank of a switcher panel. HandleBankEvent sorts the reported numbers, updates
 * the program or preview bus and redraws through virtual hooks that the concrete row supplies.
 * Routes go the other way, from a bus source or a chosen key fill to the frame. Where both locks
 * are needed, the global frame lock is taken before the row's mutex. That mutex is locked again by
 * the same thread on some paths, so it has to stay recursive.
 */
#include "panel/BankRow.h"

#include "panel/BankRowEvents.h"

#include "foundation/SysErrors.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BG.h"
#include "live/BusTranslator.h"
#include "live/Input.h"
#include "live/Key.h"
#include "live/ME.h"
#include "live/Src.h"
#include "live/UIChannel.h"
#include "memory/CtrlMemSettings.h"
#include "model/BG.h"
#include "model/Key.h"
#include "model/ME.h"
#include "model/Output.h"
#include "live/NICard.h"
#include "live/UICard.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/KeyFrame.h"
#include "foundation/Debug.h"
#include "panel/LampColors.h"
#include "panel/PanelVocabulary.h"
#include "panel/TransitionCommon.h"

#include <cstdio>
#include <string>

namespace {

// A plain cast without a range check: whatever number an event or loop supplies goes on to the bus
// unchanged.
eButtonNumIdxType BankBtn(int index) {
    return static_cast<eButtonNumIdxType>(index);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// A keyer's state and an event's sources

void BankKeyState::TakeBusModes(const std::vector<int>& v, bool byValue) {
    // Reads up to v[4] without a size check, so the caller must pass at least five values.
    onPVW = v[3] != 0;
    onPGM = v[4] != 0;
    // The two tests part when both values are nonzero but unequal. With v[3] = 1 and v[4] = 2,
    // byValue arms the keyer, while the on states are both true and leave it unarmed.
    armed = (byValue ? v[3] != v[4] : onPVW != onPGM) ? MODE_ON : MODE_OFF;
}

// Needs six values, or seven with the fill type, which moves Y, Cb and Cr from v[3] to v[5] up to
// v[4] to v[6]. The size is not checked here.
bool BankKeyState::TakeMatte(const std::vector<int>& v, bool withType) {
    const std::size_t base = withType ? 4 : 3;
    const auto y = static_cast<unsigned short>(v[base]);
    const auto cb = static_cast<unsigned short>(v[base + 1]);
    const auto cr = static_cast<unsigned short>(v[base + 2]);
    const bool typeDiffers = withType && v[3] != fillType;
    // A report that repeats the stored values ends here with matteUpdatePending untouched, so a
    // fill that waits goes on waiting for a report that differs.
    if (!typeDiffers && y == matteY && cb == matteCb && cr == matteCr)
        return false;
    // Only types 0 to 3 are stored. The matte values of the same report are taken whatever its
    // type.
    if (withType && v[3] >= 0 && v[3] <= 3)
        fillType = v[3];
    matteY = y;
    matteCb = cb;
    matteCr = cr;
    // The new matte is kept even when no fill waits for it; only the answer to the caller differs.
    if (!matteUpdatePending)
        return false;
    matteUpdatePending = false;
    return true;
}

// Packs a snapshot for ChooseKeyFill: buses, bank and key number come from the caller, the types
// and matte from this state. Later changes to the state do not reach a copy already made.
KeyFillInputs BankKeyState::FillInputs(BusStateBaseVirtual* alpha, BusStateBaseVirtual* fill,
                                       BusStateBaseVirtual* preview, BusStateBaseVirtual* matteBase, BankEnum bank,
                                       int key) const {
    KeyFillInputs in;
    in.alpha = alpha;
    in.fill = fill;
    in.preview = preview;
    in.matteBase = matteBase;
    in.bank = bank;
    in.key = key;
    in.keyType = keyType;
    in.fillType = fillType;
    in.matteY = matteY;
    in.matteCb = matteCb;
    in.matteCr = matteCr;
    return in;
}

// Reads seven values from base on, so with base 3 the vector must reach v[9]. The raw flag only
// picks which comparison function gets them.
bool BankEventSource::Matches(BusStateBaseVirtual* bus, bool raw) const {
    auto match = raw ? &MatchWithCurrentRawBusData : &MatchWithCurrentBusData;
    return match(bus, static_cast<SrcType>(v[base]), static_cast<XPTInput>(v[base + 1]),
                 static_cast<unsigned short>(v[base + 2]), static_cast<unsigned short>(v[base + 3]),
                 static_cast<unsigned short>(v[base + 4]), static_cast<eTestPattern>(v[base + 5]),
                 static_cast<MatteColorSrc>(v[base + 6]), static_cast<unsigned char>(bucket));
}

// Uses the same layout of seven values as Matches; a change to the order of an event's numbers has
// to be made in both.
void BankEventSource::CopyTo(BusStateBaseVirtual* bus) const {
    CopyAllDataToBusStateBase(bus, static_cast<SrcType>(v[base]), static_cast<XPTInput>(v[base + 1]),
                              static_cast<unsigned short>(v[base + 2]), static_cast<unsigned short>(v[base + 3]),
                              static_cast<unsigned short>(v[base + 4]), static_cast<eTestPattern>(v[base + 5]),
                              static_cast<MatteColorSrc>(v[base + 6]), static_cast<unsigned char>(bucket));
}

// ---------------------------------------------------------------------------------------------------------------
// The row

BankRow::BankRow(const BankRowPlace& place, const char* mutexName)
    : m_Place(place), m_iInstance(place.instance), m_Mutex(mutexName), m_eBank(place.bank) {}

BankRow::~BankRow() {
    // Only the row's own subjects are left here. The derived row is already destroyed at this
    // point, so its UnRegisterSectionObservers hook can no longer be reached, and sections have to
    // be unregistered earlier.
    m_Registrations.LeaveAll();
}

int BankKeyTypeOf(const KeySettings& settings) {
    // Chroma mode wins over the stored type: settings of type 1 with chroma mode on give 2, so the
    // keyer is not handled as linear.
    return settings.GetChromaKeyMode() == MODE_ON ? 2 : settings.GetType();
}

int BankRow::BusButtons(int smallPanel) {
    if (IsThisABigController()) {
        WarnBigController("GetMaxBusButtons");
        return smallPanel + 1;
    }
    return smallPanel;
}

int BankRow::RegisterObservers() {
    // Without a frame nothing is registered and the answer is still SYS_OK, so success does not
    // prove that the row follows anything.
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_OK;
    {
        // Held for the row's own subjects only. The inner block releases it before the sections
        // register.
        FrameCommGlobalLock lock;
        m_Registrations.Join(frame);
        RegisterInputObservers(*frame);
        RegisterBankObservers(*frame);
    }
    return RegisterSectionObservers(*frame);
}

void BankRow::UnRegisterObservers() {
    m_Registrations.LeaveAll();
    UnRegisterSectionObservers();
}

void BankRow::RegisterInputObservers(Frame& frame) {
    // Empty card slots, inputs and channels are skipped. Full slots give 32 native inputs, and 5
    // cards with 2 channels give 10 channels of four subjects each.
    for (unsigned card = 0; card < 4; ++card)
        if (NICard* nic = frame.GetNICard(card))
            for (unsigned char input = 0; input < 8; ++input)
                if (NativeInput* native = nic->GetNativeInput(input))
                    m_Registrations.Join(native->GetInput());
    for (unsigned card = 0; card < 5; ++card)
        if (UICard* uic = frame.GetUICard(card))
            for (unsigned char channel = 0; channel < 2; ++channel)
                if (UIChannel* ch = uic->GetUIChannel(channel)) {
                    m_Registrations.Join(ch);
                    m_Registrations.Join(&ch->GetSDIInput());
                    m_Registrations.Join(&ch->GetHD15Input());
                    m_Registrations.Join(&ch->GetDVIInput());
                }
}

void BankRow::RegisterKeyFrameSources(Frame& frame, bool keyFramesToo) {
    // Two cards, two channels and two key frames give at most eight sources to follow.
    for (unsigned card = 0; card < 2; ++card)
        if (DVECard* dve = frame.GetDVECard(card))
            for (unsigned char c = 0; c < 2; ++c)
                if (DVEChannel* channel = dve->GetDVEChannel(c))
                    for (unsigned char f = 0; f < 2; ++f)
                        if (KeyFrame* keyFrame = channel->GetDVEEffect()->GetKeyFrame(f)) {
                            if (keyFramesToo)
                                m_Registrations.Join(keyFrame);
                            m_Registrations.Join(keyFrame->GetSrc());
                        }
}

int BankRow::SendInitData(tag_eSubPanel part, eHWUpdateType update) {
    // Runs before either lock is taken here, and its answer is not passed on; the result returned
    // further down comes from the bus rows alone.
    if (part == SUB_PANEL_TRANSITION || part == SUB_PANEL_BOTH)
        TransitionSendInitData(update);
    if (part != SUB_PANEL_BUS_ROWS && part != SUB_PANEL_BOTH)
        return SYS_OK;
    // The global lock before the row's, as the model events take them.
    FrameCommGlobalLock lock;
    // RefreshAllMixerLCDs and RefreshAllMixerLCDsColor lock this mutex once more while it is held
    // here.
    GenericMutexLocker rowLock(m_Mutex);
    // Asked before any redraw, as the hook may prepare what the refresh then shows. Its answer is
    // returned but does not stop the refresh.
    const int result = BusRowsInitResult();
    switch (update) {
    case HW_UPDATE_BUTTON_LCD_COLOR:
        RefreshAllMixerLCDsColor();
        break;
    case HW_UPDATE_BUTTON_LCD:
        RefreshAllMixerLCDs();
        break;
    default:
        // Every update other than the two display ones redraws the buses; only HW_UPDATE_ALL adds
        // the button displays.
        RefreshBusRows();
        if (update == HW_UPDATE_ALL)
            RefreshAllMixerLCDs();
        break;
    }
    return result;
}

int BankRow::SetupInitState() {
    FrameCommGlobalLock lock;
    return TransitionSetupInitState();
}

int BankRow::RefreshAllMixerLCDs() {
    GenericMutexLocker lock(m_Mutex);
    // Tested under the row lock. While another section owns the displays nothing is written to
    // them, and the caller still gets SYS_OK.
    if (LCDsHidden())
        return SYS_OK;
    return RefreshAllMixerLCDWithInputInfo(m_Place.panel, m_iInstance, kLCDGreen);
}

int BankRow::RefreshAllMixerLCDsColor() {
    GenericMutexLocker lock(m_Mutex);
    if (LCDsHidden())
        return SYS_OK;
    return RefreshOneButtonLCDColor(m_Place.panel, m_iInstance, m_Place.allLCDButtons, kLCDGreen, false);
}

int BankRow::HandleBankEvent(int event, const char* text, const std::vector<int>& v, bool* handled) {
    // The first value names the row's panel type, the second its instance.
    const bool ours = v.size() >= 3 && v[0] == m_Place.panel && v[1] == m_iInstance;
    *handled = true;
    // The cases that use ours may read v[2], since ours already demands three values; those that
    // read further check the size again. An event with no case sets *handled to false, which
    // leaves it to the derived row.
    switch (event) {
    case bank_event::kConnection: {
        int connected = 1;
        // The first word of the text is skipped and the number after it read. As connected starts
        // at 1 and the scan must yield one value, a missing or unreadable number does not count as
        // a lost frame.
        if (text != nullptr && std::sscanf(text, "%*s %d", &connected) == 1 && connected == 0) {
            FrameLost();
            m_pPreview->SetLastButtonSrc(BUTTON_IDX_NONE);
        }
        return SYS_OK;
    }
    case bank_event::kChunkEnd:
    case bank_event::kConnector:
    case bank_event::kInput:
        // These events are not tied to one row, so the colours are refreshed without looking at
        // ours.
        return RefreshAllMixerLCDsColor();
    case bank_event::kSource:
        return HandleSourceEvent(v);
    case bank_event::kKeySources:
        return HandleKeySourcesEvent(v);
    case bank_event::kFaderPosition:
        return ours ? HandleTBarValue(v[2]) : SYS_OK;
    case bank_event::kTransInProgress:
        if (!ours)
            return SYS_OK;
        // Stored before the hook runs, because HandleTransInProgress gets no argument and can only
        // learn the new state from this member.
        m_bTransInProgress = v[2] != 0;
        return HandleTransInProgress();
    case bank_event::kPvwXpt:
        if (!ours)
            return SYS_OK;
        m_pPreview->SetSrcType(SRC_TYPE_XPT);
        m_pPreview->SetSrcXPTInput(static_cast<XPTInput>(v[2]));
        return UpdateButtonsAndPanelLEDs(m_Place.previewRow, m_pPreview.get(), true);
    case bank_event::kPvwMatte:
        // The report carries Y, Cb and Cr in v[2] to v[4] and the matte source in v[5]. One that
        // is too short gets the same answer as one meant for another row.
        if (!ours || v.size() < 6)
            return m_Place.foreignMatteAnswer;
        m_pPreview->SetSrcType(SRC_TYPE_MATTE);
        m_pPreview->SetMatteSrc(static_cast<MatteColorSrc>(v[5]));
        m_pPreview->SetSrcMatteY(static_cast<unsigned short>(v[2]));
        m_pPreview->SetSrcMatteCb(static_cast<unsigned short>(v[3]));
        m_pPreview->SetSrcMatteCr(static_cast<unsigned short>(v[4]));
        return UpdateButtonsAndPanelLEDs(m_Place.previewRow, m_pPreview.get(), true);
    case bank_event::kPvwPattern:
        if (!ours)
            return SYS_OK;
        m_pPreview->SetSrcType(SRC_TYPE_TEST_PATTERN);
        m_pPreview->SetSrcTestPattern(static_cast<eTestPattern>(v[2]));
        return UpdateButtonsAndPanelLEDs(m_Place.previewRow, m_pPreview.get(), true);
    case bank_event::kBGArm:
    case bank_event::kBGArmNoUpdate:
        if (!ours)
            return SYS_OK;
        // Refused before anything is stored, so a value such as 2 leaves the arm state as it was.
        if (v[2] > 1)
            return SYS_RANGE;
        // Both events record the mode. Only kBGArm also sends the preview route and then replays
        // the last fader position through HandleTBarValue, whose answer is the one returned.
        HandleBGArmMode(v[2] != 0 ? MODE_ON : MODE_OFF, event == bank_event::kBGArm);
        return event == bank_event::kBGArm ? HandleTBarValue(m_iFaderPosition) : SYS_OK;
    case bank_event::kPvwLastBtn:
        return ours ? HandleLastButtonEvent(m_pPreview.get(), m_Place.previewRow, v[2], true) : SYS_OK;
    case bank_event::kPgmLastBtn:
        return ours ? HandleLastButtonEvent(m_pProgram.get(), m_Place.programRow, v[2], true) : SYS_OK;
    case bank_event::kAlphaLastBtn:
    case bank_event::kFillLastBtn: {
        if (!ours || v.size() < 4)
            return SYS_OK;
        // The key is v[2] and the button v[3], hence the four values asked for above. A key this
        // row does not have gives a null bus and is passed over.
        BusStateBaseVirtual* bus = KeyBus(v[2], event == bank_event::kFillLastBtn);
        return bus == nullptr ? SYS_OK : HandleLastButtonEvent(bus, m_Place.keyRow, v[3], true);
    }
    case bank_event::kKeyForceFill:
        // The hook is called with force off and followAlpha on.
        return ours ? UpdateKeyFill(v[2], false, true) : SYS_OK;
    case bank_event::kBusInput:
        if (v.empty())
            return SYS_OK;
        // In this event and the next v[0] is a button, not a panel type. So ours says nothing
        // about them, and only an empty vector is turned away.
        HandleBusInputEvent(v[0]);
        return RefreshAllMixerLCDsColor();
    case bank_event::kBusLinear:
        if (v.empty())
            return SYS_OK;
        HandleBusInputLinearEvent(v[0]);
        return RefreshAllMixerLCDsColor();
    default:
        *handled = false;
        return SYS_OK;
    }
}

int BankRow::HandleLastButtonEvent(BusStateBaseVirtual* bus, int row, int button, bool draw) {
    const auto index = BankBtn(button);
    // A button the check finds no need to update causes neither a change nor a redraw.
    if (!NeedToUpdateLastButton(GetBusTranslator(), index, bus, true))
        return SYS_OK;
    // Set before the redraw, which is given only the row and the bus and so has to find the new
    // button there.
    bus->SetLastButtonSrc(index);
    return UpdateButtonsAndPanelLEDs(row, bus, draw);
}

// ---------------------------------------------------------------------------------------------------------------
// Diagnostic dumps

namespace {

void BankDumpColor(std::string& line, const sRGBColor& color) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "%02x,%02x,%02x ", color.red, color.green, color.blue);
    line += cell;
}

void BankDumpNumber(std::string& line, int value) {
    char cell[16];
    // Left-aligned to at least two places so that columns line up: 5 becomes the digit and two
    // spaces, 12 becomes two digits and one space.
    std::snprintf(cell, sizeof cell, "%-2d ", value);
    line += cell;
}

} // namespace

void BankRow::DumpBusColors(const char* label, BusStateBaseVirtual* bus) {
    std::string line = label;
    for (int i = 0; i <= 11; ++i) {
        // Cleared for each button, so a colour the bus does not fill in cannot repeat the one
        // before it.
        sRGBColor color{};
        bus->GetBtnCurrentColor(BankBtn(i), &color);
        BankDumpColor(line, color);
    }
    sRGBColor shift{};
    bus->GetShiftLEDColor(&shift);
    BankDumpColor(line, shift);
    DebugPrintf("%s", line.c_str());
}

void BankRow::DumpBusPushStates(const char* label, BusStateBaseVirtual* bus, int count, bool na) {
    std::string line = label;
    for (int i = 0; i < count; ++i) {
        eButtonState state = BUTTON_RELEASED;
        bus->GetBusBtnPushState(BankBtn(i), &state);
        BankDumpNumber(line, state);
    }
    if (na)
        line += "NA ";
    DebugPrintf("%s", line.c_str());
}

void BankRow::DumpBusValues(const char* label, BusStateBaseVirtual* bus, int count, bool na) {
    std::string line = label;
    for (int i = 0; i < count; ++i) {
        eLEDValue value = LED_DARK;
        const int result = bus->GetBtnLogicValue(BankBtn(i), &value);
        if (result < 0) {
            // A failed button gets a debug line of its own, printed ahead of the collected line,
            // and no column. The values after it therefore move one place to the left.
            DebugPrintf("Button%d failed GetBtnLogicValue, eRet=%d", i, result);
            continue;
        }
        BankDumpNumber(line, value);
    }
    if (na)
        line += "NA ";
    DebugPrintf("%s", line.c_str());
}

// ---------------------------------------------------------------------------------------------------------------
// Shift

int BankRow::ShiftButtonEvent(int object, int button, eButtonState state) {
    GenericMutexLocker lock(m_Mutex);
    int result = SYS_OK;
    // An object outside the 32 bits still toggles its shift but is not remembered. Bit 0 then only
    // stands in as an index, and the tests of known keep it from being read or changed.
    const bool known = object >= 0 && static_cast<std::size_t>(object) < m_HeldShifts.size();
    const auto bit = static_cast<std::size_t>(known ? object : 0);
    if (state == BUTTON_PRESSED) {
        const bool byCustom = CustomTakesShift(object, button, state, &result);
        // A shift that does not latch is on while held: its release ends it, even after latching was turned on.
        if (known) {
            // The mode at the time of the press is what counts. Pressed with latching off, object
            // 3 sets its bit; if latching is turned on before the release, heldOn is still true
            // and the release ends the shift.
            m_HeldShifts.set(bit, !m_bShiftLatching);
            m_CustomShifts.set(bit, byCustom);
        }
        return byCustom ? result : ToggleShiftButton(object);
    }
    const bool heldOn = known && m_HeldShifts.test(bit);
    const bool byCustom = known && m_CustomShifts.test(bit);
    if (known) {
        // Cleared before any of the returns below, so that no press leaves a mark for a later
        // release.
        m_HeldShifts.reset(bit);
        m_CustomShifts.reset(bit);
    }
    // A latched shift was toggled by its press and stays that way; the release has nothing to do.
    if (m_bShiftLatching && !heldOn)
        return SYS_OK;
    // The release ends the shift its press turned on, the custom section's or the row's own, whatever the custom
    // bus mode became meanwhile.
    if (byCustom)
        return EndCustomShift();
    eLEDValue shift = LED_OFF;
    if (BusStateBaseVirtual* bus = ShiftBus(object))
        bus->GetShiftBtnValue(&shift);
    // Toggled only if still on. When the shift went off during the hold, for instance through
    // SetShiftBtnLatched, a blind toggle would turn it on again.
    return shift == LED_OFF ? SYS_OK : ToggleShiftButton(object);
}

void BankRow::TakeHeldShifts(BankRow& source) {
    // PairLock takes the lower instance first whichever row calls, so two hand-overs in opposite
    // directions cannot block each other.
    PairLock rows(*this, source);
    // Added to the shifts already held here, then cleared in the source, so the coming release is
    // answered by one row only.
    m_HeldShifts |= source.m_HeldShifts;
    m_CustomShifts |= source.m_CustomShifts;
    source.m_HeldShifts.reset();
    source.m_CustomShifts.reset();
}

int BankRow::ShowShiftChange(int row, int shiftObject, BusStateBaseVirtual* bus, int result) {
    if (result < 0)
        return result;
    sRGBColor color{};
    bus->GetShiftLEDColor(&color);
    SetPanelLEDColor(shiftObject, 0, color);
    return RefreshInputBus(row, shiftObject, bus);
}

int BankRow::SetShiftBtnLatched(bool latching) {
    GenericMutexLocker lock(m_Mutex);
    // Changed before the toggles below, so any lamp drawing they cause sees latching off and
    // UpdatePanelWithLogicBtn does not flip a shift by itself. Turning latching on changes nothing
    // but this flag.
    m_bShiftLatching = latching;
    if (!latching) {
        for (int object : ShiftObjects()) {
            eLEDValue value = LED_OFF;
            BusStateBaseVirtual* bus = ShiftLatchBus(object);
            // ToggleShiftButton flips the state, so it is called only for a shift that was read
            // successfully and is on; one already off would otherwise come on.
            if (bus != nullptr && bus->GetShiftBtnValue(&value) >= 0 && value != LED_OFF)
                ToggleShiftButton(object);
        }
        // The custom section's shift too, shown or not.
        EndCustomShift();
    }
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Routing

int BankRow::SendRouteToFrame(eBusSrcType kind, int key, sFrameInputStruct source, bool fromPanel, int lastButton) {
    // Asked first, so a blocked row answers SYS_MISSING_IF without handing anything to the router.
    if (RoutesBlocked())
        return SYS_MISSING_IF;
    return RouteBusSourceToFrame(m_Place.panel, m_iInstance, m_eBank, kind, key, source, fromPanel,
                                 RouteFillType(key), lastButton);
}

int BankRow::SendKeyLinearRouteToFrame(int key, const sFrameInputStruct& alpha, const sFrameInputStruct& fill,
                                       int lastButton) {
    return RouteKeyLinearToFrame(m_Place.panel, m_iInstance, key, alpha, fill, lastButton);
}

int BankRow::SendKeyFill(const KeyFillInputs& in, bool force, bool followAlpha) {
    const KeyFillChoice choice = ChooseKeyFill(in, followAlpha);
    // An undecided choice has no source to send, so not even force gets past this point.
    if (!choice.decided)
        return SYS_OK;
    // Done before the route, and also when the fill turns out unchanged and no route follows.
    if (choice.showModeOff)
        if (Frame* frame = GetFrame())
            frame->SetBusShowAlphaFillMode(m_Place.panel, m_iInstance, in.key, false);
    if (choice.next != choice.current || force)
        return SendRouteToFrame(BUS_SRC_KEY_FILL, in.key, choice.next.ToFrameInput(), true, -1);
    return SYS_OK;
}

int BankRow::HandleBGArmMode(Mode mode, bool apply) {
    // The mode is kept even when apply is false or the route below fails.
    m_eBGArmed = mode;
    if (!apply)
        return SYS_OK;
    int result = SYS_OK;
    if (mode == MODE_ON) {
        eButtonNumIdxType button = BUTTON_IDX_NONE;
        eLEDValue value = LED_DARK;
        BusTranslator* translator = GetBusTranslator();
        // Arming sends the source behind the button lit on the preview bus. With no lit button or
        // no translator, no route goes out and the answer stays SYS_OK.
        if (m_pPreview->GetFirstOnOrRedLogicButton(&button, &value) >= 0 && translator != nullptr) {
            CtrlBusElement source;
            // A failed lookup is the answer only if the source stays unassigned; otherwise the
            // answer of the route replaces it.
            result = translator->GetInputInfo(button, &source, true);
            if (source.IsAssigned())
                result = SendRouteToFrame(BUS_SRC_PREVIEW, PreviewRouteKey(), source.ToFrameInput(), true, -1);
        }
    } else {
        // Disarmed, the preview is sent the program's source, taken raw from the bus.
        const CtrlBusElement source = m_pProgram->GetRawSrcInfo();
        if (source.IsAssigned())
            result = SendRouteToFrame(BUS_SRC_PREVIEW, PreviewRouteKey(), source.ToFrameInput(), true, -1);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Lamps

int BankRow::LightMatchedButton(int row, BusStateBaseVirtual* bus, BusTranslator& translator, eLEDValue value,
                                bool draw, bool hidden, eButtonNumIdxType found, int firstButton, int lastButton,
                                CtrlBusElement* foundSource, bool* done) {
    // A button counts as found only if the source the translator gives for it equals this one, so
    // a remembered button whose input mapping has changed is turned down.
    const CtrlBusElement current = bus->GetSrcInfo();
    *done = found != BUTTON_IDX_NONE && translator.GetInputInfo(found, foundSource, true) >= 0 &&
            *foundSource == current;
    // The answer is SYS_OK here too and the bus is untouched; callers must read *done to tell a
    // match from none.
    if (!*done)
        return SYS_OK;
    bus->SetBtnLogicValue(found, value);
    int result = SYS_OK;
    // Here hidden allows the drawing to flip a latching shift when the button is out of view. The
    // buttons turned off below are drawn without that permission.
    if (draw)
        result = UpdatePanelWithLogicBtn(row, bus, found, value, hidden);
    bus->SetLastButtonSrc(found);
    // Only buttons the panel has: what a missing button holds stays as it was.
    for (int i = firstButton; i <= lastButton; ++i)
        if (i != found && IsButtonValidForPanelHWType(i))
            SetButtonToOffState(row, bus, i, draw, false);
    return result;
}

int BankRow::UpdatePanelWithLogicBtn(int row, BusStateBaseVirtual* bus, int button, eLEDValue value, bool turnShift) {
    if (bus == nullptr)
        return SYS_MISSING_IF;
    const int shiftObject = ShiftObjectOfRow(row);
    // With latching on, a button out of view brings its shift page forward. Visibility is then
    // tested again below, because the toggle may have changed it; without latching a hidden button
    // simply ends there.
    if (turnShift && m_bShiftLatching && shiftObject >= 0 && bus->BusButtonIsCurrentlyVisible(BankBtn(button)) < 0)
        ToggleShiftButton(shiftObject);
    if (bus->BusButtonIsCurrentlyVisible(BankBtn(button)) < 0)
        return SYS_OK;
    eButtonNumIdxType hardware = BUTTON_IDX_NONE;
    // Lamps are addressed by physical position, so the logical button is translated first, while
    // colour and LampShown still go by the logical number.
    const int filtered = bus->FilterLogicalToHwBtn(BankBtn(button), &hardware);
    if (filtered < 0)
        return filtered;
    sRGBColor color{};
    bus->GetBtnColorForValue(BankBtn(button), value, &color);
    if (!LampShown(bus, button))
        return SYS_OK;
    return SetPanelLEDColor(row, hardware, color);
}

int BankRow::SetButtonToOffState(int row, BusStateBaseVirtual* bus, int button, bool draw, bool force) {
    if (bus == nullptr)
        return SYS_RANGE;
    const int changed = bus->SetButtonToOffState(BankBtn(button), ButtonSideLeft(button));
    // An answer of 1 from the bus skips the drawing unless force is set. A button out of view is
    // not drawn even then.
    if ((changed != 1 || force) && draw && bus->BusButtonIsCurrentlyVisible(BankBtn(button)) >= 0) {
        eLEDValue value = LED_DARK;
        // Read back from the bus, since the lamp value of a button in its off state is the bus's
        // to decide and need not be dark.
        bus->GetBtnLogicValue(BankBtn(button), &value);
        UpdatePanelWithLogicBtn(row, bus, button, value, false);
    }
    return SYS_OK;
}

void BankRow::SendBusButtonLamps(BusStateBaseVirtual* shown, bool shifted,
                                 const std::function<void(int, int)>& sendAt) {
    if (!shifted) {
        // Unshifted, the logical number and the position are the same, 1 to 10.
        for (int i = 1; i <= 10; ++i)
            sendAt(i, i);
        return;
    }
    for (int i = 11; i <= 20; ++i) {
        eButtonNumIdxType hardware = BUTTON_IDX_NONE;
        // Shifted buttons are sent with their logical number and the position the bus gives; one
        // the bus cannot place is left out.
        if (shown->FilterLogicalToHwBtn(BankBtn(i), &hardware) >= 0)
            sendAt(i, hardware);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Memory recall

int BankRow::HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller) {
    if (recalled == nullptr || controller == nullptr)
        return SYS_MISSING_IF;
    GenericMutexLocker lock(m_Mutex);
    bool own = false;
    BusTranslator* map = controller->GetUsedInputMapBusTranslator(&own);
    // Recall holds the map by reference, so a missing one has to be turned away before the struct
    // is built.
    if (map == nullptr)
        return SYS_MISSING_IF;
    return RecallBank({recalled, *controller, *map, own});
}

CtrlBusElement BankRow::RecallFilter(CtrlBusElement element) const {
    if (!element.IsAssigned())
        element.InitToBlack();
    return element;
}

int BankRow::RecallButtonOf(const Recall& recall, int part, BusStateBaseVirtual* bus) {
    int button = BUTTON_IDX_NONE;
    // A stored BUTTON_IDX_NONE counts as stored: it clears the bus's last button, and the callers
    // then skip the part.
    if (RecallStored(recall.controller, part, &button)) {
        bus->SetLastButtonSrc(BankBtn(button));
        return button;
    }
    return recall.own ? static_cast<int>(bus->GetLastButtonSrc()) : static_cast<int>(BUTTON_IDX_NONE);
}

CtrlBusElement BankRow::RecallSourceOf(const Recall& recall, int button) const {
    CtrlBusElement element;
    // The lookup's answer is not tested. A button without a source leaves the element unassigned,
    // and RecallFilter decides what becomes of it.
    recall.map.GetInputInfo(button, &element, true);
    return RecallFilter(element);
}

void BankRow::RecallBackground(const Recall& recall, BGSettings* bg, int programPart, int previewPart) {
    // The recall's arm mode counts only if the recall sets it. This choice steers the copying
    // below and does not change m_eBGArmed.
    const bool armed =
        bg->AnythingSet(BGSettings::BG_ENABLES_ARM) ? bg->GetArmMode() != MODE_OFF : m_eBGArmed != MODE_OFF;
    const int programButton = RecallButtonOf(recall, programPart, m_pProgram.get());
    if (programButton != BUTTON_IDX_NONE) {
        const CtrlBusElement source = RecallSourceOf(recall, programButton);
        // A derived row's filter may leave a source unassigned; the settings then keep what they
        // hold.
        if (source.IsAssigned()) {
            CopyTranslatorFrame(source, bg->GetPGMSrcSettings());
            // Unarmed, the preset follows the program. With program button 3 and preview button 5,
            // both settings get the source of 3 and the preview bus shows 5; armed, the preset
            // settings get the source of 5.
            if (!armed)
                CopyTranslatorFrame(source, bg->GetPSTSrcSettings());
        }
    }
    const int previewButton = RecallButtonOf(recall, previewPart, m_pPreview.get());
    if (previewButton != BUTTON_IDX_NONE) {
        const CtrlBusElement source = RecallSourceOf(recall, previewButton);
        if (armed) {
            if (source.IsAssigned())
                CopyTranslatorFrame(source, bg->GetPSTSrcSettings());
        } else {
            m_pPreview->SetSrcInfo(source);
            UpdateButtonsAndPanelLEDs(m_Place.previewRow, m_pPreview.get(), true);
        }
    }
}

void BankRow::RecallKeyAlpha(const Recall& recall, int key, int part, BusStateBaseVirtual* alphaBus,
                             KeySettings& settings) {
    const int button = RecallButtonOf(recall, part, alphaBus);
    if (button != BUTTON_IDX_NONE)
        HandlePresetKeySource(m_eBank, static_cast<signed char>(key), 0, settings.GetAlphaSrcSettings(),
                              recall.recalled, GetFrameSettings(), RecallSourceOf(recall, button));
}

void BankRow::RecallKeyFill(const Recall& recall, int key, int part, BankKeyState& state, KeySettings& settings,
                            BusStateBaseVirtual* fillBus) {
    int fillButton = BUTTON_IDX_NONE;
    // Local copies: a stored part replaces them with the recalled types, while the state's own key
    // and fill types are not written here.
    int keyType = state.keyType;
    int fillType = state.fillType;
    int storedButton = BUTTON_IDX_NONE;
    if (RecallStored(recall.controller, part, &storedButton)) {
        keyType = BankKeyTypeOf(settings);
        // A linear keyer's fill comes from its own map whatever its fill type.
        fillType = keyType == 1 ? kKeyFillSplit : settings.GetFillType();
        // A preset fill uses the preview's last button instead of the stored one, so the
        // background has to be recalled first for the keyer to get the recalled preview.
        fillButton = keyType != 1 && fillType == kKeyFillPST ? m_pPreview->GetLastButtonSrc() : storedButton;
        if (keyType != 1 && fillType == kKeyFillMatte) {
            // Kept in the state as well, because the fill below is built from it; without a stored
            // part the matte the row already has is used.
            state.matteY = settings.GetMatteY();
            state.matteCb = settings.GetMatteCb();
            state.matteCr = settings.GetMatteCr();
        }
        fillBus->SetLastButtonSrc(BankBtn(fillButton));
    } else if (recall.own) {
        fillButton =
            keyType != 1 && fillType == kKeyFillPST ? m_pPreview->GetLastButtonSrc() : fillBus->GetLastButtonSrc();
    }
    if (fillButton == BUTTON_IDX_NONE)
        return;
    CtrlBusElement fill;
    // Linear keyers look the button up in a separate fill map, so the same button number can give
    // another source than it does for luma or chroma.
    if (keyType == 1)
        recall.map.GetLinearKeyFillInputInfo(fillButton, &fill, true);
    else
        recall.map.GetInputInfo(fillButton, &fill, true);
    fill = RecallFilter(fill);
    // Comes after the filter so that the matte replaces whatever source, black included, the
    // button gave.
    if (keyType != 1 && fillType == kKeyFillMatte)
        fill.SetMatte(CtrlBusElement::kNoMatteSrc, state.matteY, state.matteCb, state.matteCr);
    HandlePresetKeySource(m_eBank, static_cast<signed char>(key), 1, settings.GetFillSrcSettings(), recall.recalled,
                          GetFrameSettings(), fill);
}

void BankRow::KeepRecalledOutputs(MESettings* outputs) {
    for (OutputSettings* output :
         {outputs->GetPGMOutputSettings(), outputs->GetPSTOutputSettings(), outputs->GetCLNOutputSettings()}) {
        // Changes the recalled settings in place, so it has to run before they are applied.
        output->GetTestPatternSettings()->UnSetAll();
        output->GetRasterBoxSettings()->UnSetAll();
    }
}

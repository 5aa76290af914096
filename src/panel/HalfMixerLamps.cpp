// The half M/E's lamps, button displays and initial data.
#include "panel/HalfMixer.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "panel/LampColors.h"
#include "panel/PanelVocabulary.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The highest logical button number, itself included in the scans below; it takes in the extra
// buttons 61, 62 and 71.
constexpr int kHMELampLastButton = 71;

eButtonNumIdxType HMELampBtn(int index) {
    return static_cast<eButtonNumIdxType>(index);
}

// 0 and 4096 are the two ends of the bar's travel. Position 2048 is under way; 4096 is not, unless
// a transition is reported in progress, which counts even with the bar at rest.
bool HMEUnderWay(int position, bool inProgress) {
    return (position != 0 && position != 4096) || inProgress;
}

} // namespace

// Dim red needs fade to black to be on and finished. While it is still running, or when it is off,
// the lamp is full red.
eLEDValue HalfMixer::GetProgramBusActiveBtnValue() const {
    return m_bFTBOn && !m_bFTBRunning ? LED_DIM_RED : LED_RED;
}

// With the background armed, a transition puts the preview source on air too, so its lamp takes
// the program value: at position 2048 red, back at 0 LED_ON.
eLEDValue HalfMixer::GetPreviewBusActiveBtnValue() const {
    if (m_eBGArmed != MODE_OFF && HMEUnderWay(m_iFaderPosition, m_bTransInProgress))
        return GetProgramBusActiveBtnValue();
    return LED_ON;
}

// A DSK on program has the program value wherever the bar stands. Off program it takes it only
// while armed and in mid-transition.
eLEDValue HalfMixer::GetKeyBusActiveBtnValue() const {
    if (m_DSK.onPGM)
        return GetProgramBusActiveBtnValue();
    if (m_DSK.armed != MODE_OFF && HMEUnderWay(m_iFaderPosition, m_bTransInProgress))
        return GetProgramBusActiveBtnValue();
    return LED_ON;
}

// The lit value of a bus on a row and whether the panel is drawn: the lower row's three buses decide for themselves,
// since only the one the row shows reaches the panel.
int HalfMixer::ActiveValueFor(int row, BusStateBaseVirtual* bus, bool* draw) {
    // Mapping borrows the lamp value of the mode it covers: opened over the DSK it uses the key
    // value, opened over the preview the preview value.
    const int lowerValue =
        m_iLowerMode == kLowerPreview || (m_iLowerMode == kLowerMapping && m_iSavedLowerMode != kLowerDSK)
            ? GetPreviewBusActiveBtnValue()
            : GetKeyBusActiveBtnValue();
    // The fill bus has a display of its own only for a split fill on a DSK that is not linear, and
    // only while that bus is selected.
    const bool splitFillShown = !IsLinear() && m_DSK.fillType == kKeyFillSplit && m_DSK.fillBusShown;
    if (row == kProgramRow)
        return GetProgramBusActiveBtnValue();
    if (row != kLowerRow) {
        if (bus == m_pDSKFill.get() && !splitFillShown)
            *draw = false;
        return LED_DARK;
    }
    // For the preview, alpha and fill buses the caller's draw flag is overwritten, not combined.
    // RelightPreview passes false and still draws while the row shows the preview, and a caller
    // passing true draws nothing for a bus the row does not show. Other buses keep the caller's
    // flag.
    const bool dskMode = m_iLowerMode == kLowerDSK;
    if (bus == m_pPreview.get())
        *draw = m_iLowerMode == kLowerPreview;
    else if (bus == m_pDSKAlpha.get())
        *draw = dskMode && (IsLinear() || !m_DSK.fillBusShown);
    else if (bus == m_pDSKFill.get())
        *draw = dskMode && splitFillShown;
    return lowerValue;
}

// Brings a bus's stored button values in line with its source, and the panel too when drawing
// applies. LightMatchedButton has the first try; if it lights nothing, the loop turns the other
// buttons off and lights the one GetToggleVisible2 found, if there is one.
int HalfMixer::UpdateButtonsAndPanelLEDs(int row, BusStateBaseVirtual* bus, bool draw) {
    BusTranslator* translator = GetBusTranslator();
    if (bus == nullptr || translator == nullptr)
        return SYS_RANGE;
    // This call can also change draw, so it has to come before the lamps are touched.
    const auto value = static_cast<eLEDValue>(ActiveValueFor(row, bus, &draw));
    eButtonNumIdxType found = BUTTON_IDX_NONE;
    const bool hidden = GetToggleVisible2(bus, HALF_MIXER_PANEL, static_cast<unsigned char>(m_iInstance), &found);
    const CtrlBusElement current = bus->GetSrcInfo();
    CtrlBusElement foundSource;
    bool lit = false;
    int result =
        LightMatchedButton(row, bus, *translator, value, draw, hidden, found, 0, kHMELampLastButton, &foundSource, &lit);
    if (lit)
        return result;
    // The scan includes 71. With no button found, every button valid for this panel type is turned
    // off.
    for (int i = 0; i <= kHMELampLastButton; ++i) {
        if (i != found || found == BUTTON_IDX_NONE) {
            if (IsButtonValidForPanelHWType(i))
                result = SetButtonToOffState(row, bus, i, draw, false);
            continue;
        }
        // The value is stored even when nothing is drawn, so that a bus out of view is already
        // right when the lower row switches to it.
        bus->SetBtnLogicValue(found, value);
        if (IsLinear() && bus == m_pDSKFill.get()) {
            // A linear DSK's fill rides with its alpha button.
            bus->SetLastButtonSrc(m_pDSKAlpha->GetLastButtonSrc());
        } else {
            // The remembered button is replaced only if its source is no longer the current one.
            // Suppose buttons 3 and 8 carry the same input and 8 was remembered: finding 3 leaves
            // 8 in place, so the operator's choice survives.
            const eButtonNumIdxType last = bus->GetLastButtonSrc();
            CtrlBusElement lastSource;
            if (last != BUTTON_IDX_NONE)
                translator->GetInputInfo(last, &lastSource, true);
            if (last == BUTTON_IDX_NONE || lastSource != current) {
                bus->SetLastButtonSrc(found);
                // The fill follows here as well, so that both buses of a linear DSK remember the
                // same button whichever is updated first.
                if (IsLinear() && bus == m_pDSKAlpha.get())
                    m_pDSKFill->SetLastButtonSrc(found);
            }
        }
        if (draw)
            result = UpdatePanelWithLogicBtn(row, bus, found, value, hidden);
    }
    return result;
}

int HalfMixer::UpdateKeyButtonsAndPanelLEDs(eHalfMixerObj row, BusStateBaseVirtual* bus, bool draw) {
    // A missing bus or translator is reported apart from a wrong row or bus, which gives
    // SYS_RANGE: only the DSK's alpha and fill on the lower row are accepted.
    if (bus == nullptr || GetBusTranslator() == nullptr)
        return SYS_MISSING_IF;
    if (row != kLowerRow || (bus != m_pDSKAlpha.get() && bus != m_pDSKFill.get()))
        return SYS_RANGE;
    return UpdateButtonsAndPanelLEDs(kLowerRow, bus, draw);
}

int HalfMixer::UpdateKeyPanel() {
    // For a linear DSK the alpha bus alone is updated, and it passes its remembered button on to
    // the fill.
    if (IsLinear())
        return UpdateKeyButtonsAndPanelLEDs(kLowerRow, m_pDSKAlpha.get(), m_iLowerMode == kLowerDSK);
    if (m_iLowerMode == kLowerDSK && !m_DSK.fillBusShown) {
        UpdateKeyButtonsAndPanelLEDs(kLowerRow, m_pDSKAlpha.get(), true);
        return UpdateKeyButtonsAndPanelLEDs(kLowerRow, m_pDSKFill.get(), false);
    }
    // The flags here are requests. Outside DSK mode ActiveValueFor turns the fill's true into
    // false, so the buttons' values are updated without drawing over the preview.
    UpdateKeyButtonsAndPanelLEDs(kLowerRow, m_pDSKAlpha.get(), false);
    return UpdateKeyButtonsAndPanelLEDs(kLowerRow, m_pDSKFill.get(), true);
}

// Extra button 0 shows 61 or 71, whichever the shift shows.
bool HalfMixer::LampShown(BusStateBaseVirtual* bus, int button) {
    // Starting from LED_OFF, a bus that does not fill in its shift value counts as unshifted.
    // Buttons other than 61 and 71 are shown in either state.
    eLEDValue shift = LED_OFF;
    bus->GetShiftBtnValue(&shift);
    return !((button == 61 && shift != LED_OFF) || (button == 71 && shift == LED_OFF));
}

int HalfMixer::SetPanelLEDColor(int number, int button, sRGBColor color) {
    const auto object = static_cast<eHalfMixerObj>(number);
    // While locked out the colour is dropped and success returned, so callers carry on as if it
    // had been sent.
    if (LockedOut())
        return SYS_OK;
    // 61 and 71 share lamp 0 of the row's extra object and 62 has lamp 1: button 71 on the lower
    // row goes to kLowerExtra, lamp 0. Any object but the lower row is taken as the program side.
    if (button == 61 || button == 71 || button == 62) {
        const eHalfMixerObj extra = object == kLowerRow ? kLowerExtra : kProgramExtra;
        return SetPanelButtonColorsRGB(m_iInstance, extra, color, button == 62 ? 1 : 0);
    }
    const int o = static_cast<int>(object);
    // These bounds are the six row objects from kProgramRow to kLowerExtra; the transition
    // section's objects are refused.
    if (o < 14 || o > 19)
        return SYS_RANGE;
    return SetPanelButtonColorsRGB(m_iInstance, object, color, button);
}

// Sends the colours the bus already holds and works out no new values, so the bus must be up to
// date before this is called.
int HalfMixer::RefreshInputBus(int row, int shiftObject, BusStateBaseVirtual* bus) {
    if (bus == nullptr)
        return SYS_RANGE;
    // The button is the logical number whose colour is read and the index is the place it is sent
    // to; the two are kept apart because a shifted row shows another button at the same place.
    auto sendAt = [&](BusStateBaseVirtual* from, int button, int index) {
        sRGBColor color{};
        from->GetBtnCurrentColor(HMELampBtn(button), &color);
        return SetPanelLEDColor(row, index, color);
    };
    // This panel gets buttons 0 to 62 one to one, without the shift handling and the external DSK
    // choice below.
    if (IsThisABigController()) {
        WarnBigController("RefreshInputBus");
        int result = SYS_OK;
        for (int i = 0; i <= 62; ++i)
            result = sendAt(bus, i, i);
        return result;
    }
    // An external DSK is keyed from its own bus.
    const bool external = m_iExtDSKMode == 1 && (bus == m_pDSKAlpha.get() || bus == m_pDSKFill.get());
    BusStateBaseVirtual* shown = external ? m_pExtDSK.get() : bus;
    eLEDValue shift = LED_OFF;
    // The shift is read from the bus that was asked for, and it is ignored when the external DSK's
    // bus stands in for it.
    bus->GetShiftBtnValue(&shift);
    const bool shifted = shift != LED_OFF && !external;
    SendBusButtonLamps(shown, shifted, [&](int button, int index) { sendAt(shown, button, index); });
    // Either number ends at the same extra lamp in SetPanelLEDColor; what the shift selects is
    // whose colour it gets.
    sendAt(shown, shifted ? 71 : 61, shifted ? 71 : 61);
    sendAt(shown, 0, 0);
    sRGBColor shiftColor{};
    // The shift lamp is coloured from the bus actually shown, so an external DSK brings its own.
    shown->GetShiftLEDColor(&shiftColor);
    return SetPanelLEDColor(shiftObject, 0, shiftColor);
}

int HalfMixer::SendInitDataBus(bool program) {
    const eHalfMixerObj row = program ? kProgramRow : kLowerRow;
    const eHalfMixerObj shiftObject = program ? kProgramShift : kLowerShift;
    BusStateBaseVirtual* bus = GetBus(row);
    // A latching shift turns over only to show a lit button it hides; a bus with no lit button leaves it alone.
    eButtonNumIdxType lit = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    // A negative answer from BusButtonIsCurrentlyVisible means the lit button is hidden. The shift
    // has to turn before the refresh below, which reads it to choose the buttons to send. A null
    // bus skips this and comes back as SYS_RANGE.
    if (m_bShiftLatching && bus != nullptr && bus->GetFirstOnOrRedLogicButton(&lit, &value) >= 0 &&
        bus->BusButtonIsCurrentlyVisible(lit) < 0)
        ToggleShiftButton(shiftObject);
    return RefreshInputBus(row, shiftObject, bus);
}

void HalfMixer::RefreshBusRows() {
    SendInitDataBus(false);
    SendInitDataBus(true);
}

int HalfMixer::TurnOFFPanel() {
    // Black goes straight to the panel, past the lock-out test in SetPanelLEDColor. The values
    // kept in the buses are not touched, so a later refresh can bring the rows back.
    const sRGBColor black{};
    for (eHalfMixerObj row : {kLowerRow, kProgramRow})
        SetPanelButtonColorsRGB(m_iInstance, row, black, 0);
    for (eHalfMixerObj row : {kLowerRow, kProgramRow})
        for (int button = 1; button <= 10; ++button)
            SetPanelButtonColorsRGB(m_iInstance, row, black, button);
    for (eHalfMixerObj object : {kLowerExtra, kProgramExtra, kLowerShift, kProgramShift})
        SetPanelButtonColorsRGB(m_iInstance, object, black, 0);
    return m_pTBar->TurnOFFButtons();
}

int HalfMixer::SetPVWBusInfo(const CtrlBusElement& source, bool /*unused*/) {
    // The source has to be set first, since the relight looks for the button that matches it.
    m_pPreview->SetSrcInfo(source);
    return RelightPreview();
}

// Brings the lit key button to the current active value and reports it to the frame. It runs when
// the bar, the key modes or fade to black may have changed that value.
int HalfMixer::SetupKeyBusColor() {
    BusStateBaseVirtual* shown = ShownDSKBus();
    BusStateBaseVirtual* other =
        shown == m_pDSKFill.get() ? static_cast<BusStateBaseVirtual*>(m_pDSKAlpha.get()) : m_pDSKFill.get();
    const eLEDValue active = GetKeyBusActiveBtnValue();
    int result = SYS_OK;
    for (BusStateBaseVirtual* bus : {shown, other}) {
        eButtonNumIdxType button = BUTTON_IDX_NONE;
        eLEDValue value = LED_DARK;
        result = bus->GetFirstOnOrRedLogicButton(&button, &value);
        // A bus with no lit button, or one already at the active value, is passed over, so the
        // frame hears of changes alone. Arming aside, moving an armed DSK's bar from 0 to 2048
        // turns LED_ON to red and reports once.
        if (result < 0 || value == active)
            continue;
        if (Frame* frame = GetFrame()) {
            if (bus == m_pDSKFill.get())
                frame->KeyFillBusLEDValue(HALF_MIXER_PANEL, m_iInstance, 0, active);
            else
                frame->KeyAlphaBusLEDValue(HALF_MIXER_PANEL, m_iInstance, 0, active);
        }
        // Both buses get the new value, but drawing is asked for only on the shown one in DSK
        // mode.
        UpdateButtonsAndPanelLEDs(kLowerRow, bus, bus == shown && m_iLowerMode == kLowerDSK);
    }
    return result;
}

int HalfMixer::HandleTBarValue(int position) {
    // The position must be stored first: the active values for the key and the preview are both
    // worked out from it. Callers also pass the stored position again to recheck the lamps after
    // an arm change.
    m_iFaderPosition = position;
    SetupKeyBusColor();
    eButtonNumIdxType button = BUTTON_IDX_NONE;
    eLEDValue value = LED_DARK;
    const int result = m_pPreview->GetFirstOnOrRedLogicButton(&button, &value);
    const eLEDValue active = GetPreviewBusActiveBtnValue();
    // Only a change is reported. With the background armed and fade to black unchanged, leaving 0
    // reports red once, positions up to 4095 report nothing more, and reaching 4096 reports LED_ON
    // unless a transition is still in progress.
    if (result >= 0 && value != active) {
        if (Frame* frame = GetFrame())
            frame->PVWBusLEDValue(HALF_MIXER_PANEL, m_iInstance, active);
        m_pPreview->SetBtnLogicValue(button, active);
        RelightPreview();
    }
    return result;
}

int HalfMixer::RelightFTB() {
    // The program lamp depends on fade to black at all times, and the lower row's lamp can borrow
    // the program value, so both rows are gone through. In mapping mode the preview is updated
    // without being drawn.
    UpdateButtonsAndPanelLEDs(kProgramRow, m_pProgram.get(), true);
    if (m_iLowerMode == kLowerDSK)
        return SetupKeyBusColor();
    return UpdateButtonsAndPanelLEDs(kLowerRow, m_pPreview.get(), true);
}

// Handles a change of the input behind a button. On each bus that remembers the button, the new
// source is routed, so the bus follows its button; on the others the lamp is just matched again.
int HalfMixer::HandleBusInputEvent(int button) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_OK;
    RefreshOneButtonLCDName(HALF_MIXER_PANEL, m_iInstance, button, true);
    // The preview and alpha buses share the lower row, and their draw flags exclude each other.
    // The fill is absent because HandleBusInputLinearEvent sees to it.
    const struct {
        eHalfMixerObj row;
        BusStateBaseVirtual* bus;
        bool draw;
        eBusSrcType kind;
    } rows[] = {
        {kProgramRow, m_pProgram.get(), true, BUS_SRC_PROGRAM},
        {kLowerRow, m_pPreview.get(), m_iLowerMode == kLowerPreview, BUS_SRC_PREVIEW},
        {kLowerRow, m_pDSKAlpha.get(), m_iLowerMode == kLowerDSK && !m_DSK.fillBusShown, BUS_SRC_KEY_ALPHA},
    };
    int result = SYS_OK;
    for (const auto& r : rows) {
        CtrlBusElement source;
        // A button whose input cannot be read leaves this bus as it is.
        if (translator->GetInputInfo(button, &source, true) < 0)
            continue;
        if (r.bus->GetLastButtonSrc() == button) {
            // A remembered button that has lost its assignment sends its bus to black instead of
            // leaving the old source on it.
            if (!source.IsAssigned())
                source.InitToBlack();
            if (source == r.bus->GetSrcInfo()) {
                result = UpdateButtonsAndPanelLEDs(r.row, r.bus, r.draw);
            } else if (r.kind == BUS_SRC_PROGRAM) {
                result = SendRouteToFrame(BUS_SRC_PROGRAM, 0, source.ToFrameInput(), true, -1);
                // With the background off, the preview is routed to the same source as the
                // program.
                if (m_eBGArmed == MODE_OFF)
                    result = SendRouteToFrame(BUS_SRC_PREVIEW, 0, source.ToFrameInput(), true, -1);
            } else if (r.kind == BUS_SRC_PREVIEW) {
                result = SendRouteToFrame(BUS_SRC_PREVIEW, 0, source.ToFrameInput(), m_eBGArmed != MODE_OFF, -1);
            } else {
                result = SendRouteToFrame(BUS_SRC_KEY_ALPHA, 0, source.ToFrameInput(), true, -1);
            }
        } else if (source == r.bus->GetSrcInfo()) {
            // Another button put this source on the bus, but the changed button now carries it
            // too, so the lamps are matched again; otherwise the button goes off.
            result = UpdateButtonsAndPanelLEDs(r.row, r.bus, r.draw);
        } else {
            result = SetButtonToOffState(r.row, r.bus, button, r.draw, false);
        }
    }
    return result;
}

// The fill's counterpart of HandleBusInputEvent, using the fill input linked to the button. A read
// error is returned before the key type is looked at, and a luma or chroma DSK then needs nothing.
int HalfMixer::HandleBusInputLinearEvent(int button) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_OK;
    CtrlBusElement fill;
    const int read = translator->GetLinearKeyFillInputInfo(button, &fill, true);
    if (read < 0)
        return read;
    if (LumaOrChroma())
        return SYS_OK;
    BusStateBaseVirtual* bus = m_pDSKFill.get();
    const bool draw = m_iLowerMode == kLowerDSK && m_DSK.fillBusShown;
    // The fill bus follows its remembered button: a changed fill is routed, an unassigned one as
    // black, and one already on the bus needs no action.
    if (bus->GetLastButtonSrc() == button) {
        if (!fill.IsAssigned())
            fill.InitToBlack();
        if (fill != bus->GetSrcInfo())
            return SendRouteToFrame(BUS_SRC_KEY_FILL, 0, fill.ToFrameInput(), true, -1);
        return SYS_OK;
    }
    if (fill == bus->GetSrcInfo())
        return UpdateButtonsAndPanelLEDs(kLowerRow, bus, draw);
    return SetButtonToOffState(kLowerRow, bus, button, draw, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Diagnostic dumps

namespace {

// The button numbers over a dump of count buttons.
void HMEDumpHeader(int count) {
    // The four characters match the width of row labels such as "PV- ", and each number fills
    // three: 5 gives "5" and two blanks, 10 gives "10" and one. The columns line up as long as the
    // numbers have at most two digits.
    std::string line = "Row ";
    for (int i = 0; i < count; ++i) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%-2d ", i);
        line += cell;
    }
    DebugPrintf("%s", line.c_str());
}

} // namespace

void HalfMixer::PrintBtnColors(int verbose) {
    // The verbose argument is printed in the title and changes nothing else in the dump.
    DebugPrintf("Half Mixer CURRENT COLOR.            verbose %d", verbose);
    DebugPrintf(
        "Row Bk       1        2        3        4        5        6        7        8        9        10       "
        "11       shift");
    DumpBusColors("PV- ", m_pPreview.get());
    DumpBusColors("PG- ", m_pProgram.get());
}

void HalfMixer::PrintBtnPressed(int verbose) {
    DebugPrintf("Half Mixer PRESSED.            verbose %d", verbose);
    const int count = GetMaxBusButtons();
    HMEDumpHeader(count);
    // The row's last button has no place on the ZRV-530 panel.
    DumpBusPushStates("PV- ", m_pPreview.get(), count, !IsThisABigController());
    DumpBusPushStates("PG- ", m_pProgram.get(), count, !IsThisABigController());
}

void HalfMixer::PrintBtnValues(int verbose) {
    DebugPrintf("Half Mixer VALUES.            verbose %d", verbose);
    const int count = GetMaxBusButtons();
    HMEDumpHeader(count);
    DumpBusValues("PV- ", m_pPreview.get(), count, !IsThisABigController());
    DumpBusValues("PG- ", m_pProgram.get(), count, !IsThisABigController());
}

void HalfMixer::checkTraceback() {
    constexpr int kFrames = 100;
    void* frames[kFrames];
    // At most 100 frames are gathered; a deeper stack is cut off there.
    const int count = backtrace(frames, kFrames);
    DebugPrintf("<traceback>");
    // A null result, as when memory runs out, leaves just the two marker lines in the log.
    if (char** symbols = backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i)
            DebugPrintf("%s", symbols[i]);
        // The array and its strings are one allocated block, so this single call releases all of
        // it; the strings must not be freed one by one.
        std::free(symbols);
    }
    DebugPrintf("<end traceback>");
}

// The keyer menu's inbound values: every keyer change the frame reports is stored in the page's properties and
// fields and rebuilds what shows it. Nothing is sent back from this path but the end of a hue pick that the frame's
// own state ends.
#include "gui/menus/keyer/KeysScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/GuiSlotTranslation.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/menus/color/ColorPickerPopUp.h"

#include <QLatin1String>

namespace {

// Splits the text at any run of white space and fills one slot per number; slots beyond the end of
// the text get 0. With count 3, "16 128" gives 16, 128, 0 and returns 2. Numbers past count are
// ignored.
int keyerReadIntegers(const QString& text, int* numbers, int count) {
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int read = 0;
    for (int i = 0; i < count; ++i) {
        numbers[i] = 0;
        if (i < parts.size()) {
            bool ok = false;
            const int n = parts.at(i).toInt(&ok);
            if (!ok)
                break;
            numbers[i] = n;
            ++read;
        }
    }
    return read;
}

// A decimal integer, 0 when the text is not one.
int keyerDecimal(const QString& text) {
    return text.trimmed().toInt();
}

// The knob values the frame reports, by property, and the position each one writes.
struct KeyerKnobReport {
    const char* property;
    KeysScreen::KeyProperty position;
};
// The chroma ramp has no row because its report also moves the clip's upper limit, which
// doChromaRampPropertyChanged does. A new row needs nothing else: slotFrameValueChanged finds it
// by name and hands its position to doKnobValuePropertyChanged.
const KeyerKnobReport kKeyerKnobReports[] = {
    {prop::KY_Clip, KeysScreen::KP_Clip},
    {prop::KY_Gain, KeysScreen::KP_Gain},
    {prop::KY_Opacity, KeysScreen::KP_Opacity},
    {prop::KY_ChromaClip, KeysScreen::KP_ChromaKeyClip},
    {prop::KY_ChromaHue, KeysScreen::KP_ChromaKeyHue},
    {prop::KY_ChromaOpacity, KeysScreen::KP_ChromaKeyOpacity},
    {prop::KY_SatClip, KeysScreen::KP_ChromaKeySatClip},
    {prop::KY_SatGain, KeysScreen::KP_ChromaKeySatGain},
    {prop::KY_SpillSuppression, KeysScreen::KP_ChromaKeySpillSup},
    {prop::KY_ShadowSuppression, KeysScreen::KP_ChromaKeyShadowSup},
    {prop::KY_HighlightSuppression, KeysScreen::KP_ChromaKeyHilightSup},
    {prop::KY_ChromaLuma, KeysScreen::KP_ChromaKeyLuma},
};

// A stored value and a reported text are the same when the text, read as the stored value's type, equals it.
bool keyerSameValue(const QVariant& stored, const QString& text) {
    // Comparing as text would call a stored 50 and a reported "50.00" different, so the text is
    // first converted to the stored type. Where that is impossible or fails, a fresh variant of
    // the text is compared, because a failed convert() has altered the first one.
    QVariant received(text);
    if (stored.metaType() != received.metaType() && received.canConvert(stored.metaType()) &&
        received.convert(stored.metaType()))
        return received == stored;
    return QVariant(text) == stored;
}

} // namespace

// Dispatches each report by its property name. The handlers that take a device store the value for
// the keyer it names, selected or not, and ignore a device that TranslateDeviceToKeyIndex does not
// know. Those that return a bool ask for the knobs to be rebuilt, which happens once, after the
// dispatch. A name that passes the prefix test but matches no branch goes on to MenuScreen.
void KeysScreen::slotFrameValueChanged(QString device, QString property, QString value) {
    const int selected = getSelectedKeyIndex();
    // Names with other prefixes stop here and are not passed to MenuScreen either.
    if (!property.startsWith(QLatin1String(prop::KY_)) && !property.startsWith(QLatin1String(prop::DVE_)) &&
        !property.startsWith(QLatin1String(prop::MISC_MELock)))
        return;
    // The value of such a report is not read or stored; the group boxes and the input table are
    // rebuilt whatever it says.
    if (property.startsWith(QLatin1String(prop::DVE_))) {
        setUpGroupBoxes();
        refreshInputTable();
        return;
    }
    bool rebind = false;
    bool handled = true;
    const auto is = [&property](const char* name) { return property == QLatin1String(name); };
    const KeyerKnobReport* knobRow = nullptr;
    for (const KeyerKnobReport& row : kKeyerKnobReports) {
        if (is(row.property))
            knobRow = &row;
    }
    if (knobRow != nullptr) {
        rebind = doKnobValuePropertyChanged(knobRow->position, device, value, selected);
    } else if (is(prop::KY_ChromaRamp)) {
        rebind = doChromaRampPropertyChanged(device, value, selected);
    } else if (is(prop::KY_ChromaAutoHueMode)) {
        rebind = doChromaAutoHueModePropertyChanged(device, value, selected);
    } else if (is(prop::KY_ChromaColor)) {
        // The colour the frame took under the cursor: nothing to show.
    } else if (is(prop::KY_ChromaCursorX) || is(prop::KY_ChromaCursorY)) {
        doChromaCursorPropertyChanged(device, value, is(prop::KY_ChromaCursorX));
    } else if (is(prop::KY_ChromaCursorMinMax)) {
        doChromaCursorMinMaxPropertyChanged(device, value);
    } else if (is(prop::KY_FillMatte)) {
        rebind = doFillMattePropertyChanged(device, value);
    } else if (is(prop::KY_NameCut) || is(prop::KY_NameFill)) {
        doKeyCutKeyOrFillPropertiesChanged(device, property, value);
    } else if (is(prop::KY_Type)) {
        rebind = doKeyTypePropertyChanged(device, value);
    } else if (is(prop::KY_FillType)) {
        rebind = doFillTypePropertyChanged(device, value);
    } else if (is(prop::KY_BusType)) {
        doBusTypePropertyChanged(device, value);
    } else if (is(prop::KY_ExtDSK)) {
        doExtDskModePropertyChanged(keyerDecimal(value));
    } else if (is(prop::KY_PIPMode)) {
        doPIPModePropertyChanged();
    } else if (is(prop::KY_DVEMode)) {
        doDVEModePropertyChanged();
    } else if (is(prop::KY_PVWPGM)) {
        doPvwPgmPropertyChanged(device, keyerDecimal(value), selected);
    } else if (is(prop::KY_PVWPGM_LED)) {
        doPgmLEDPropertyChanged(device, keyerDecimal(value), selected);
    } else if (is(prop::MISC_MELock)) {
        doMELockpropertyChanged(keyerDecimal(value));
    } else {
        handled = false;
    }
    // By now the handler has stored its value, so the knobs are bound to the new state; rebuilding
    // before the dispatch would show the old one.
    if (rebind)
        setUpKnobsToolBar();
    if (!handled)
        MenuScreen::slotFrameValueChanged(device, property, value);
}

// Stores the reported value for the device's keyer and tells the caller whether the knobs on
// display are out of date: only when the value changed and the keyer is the selected one. Another
// keyer's value is updated without a redraw and shows when its knobs are next bound.
bool KeysScreen::doKnobValuePropertyChanged(KeyProperty position, const QString& device, const QString& value,
                                            int selected) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return false;
    Property* p = keyProperty(k, position);
    if (keyerSameValue(p->value(), value))
        return false;
    p->setValue(QVariant(value));
    return k == selected;
}

// The ramp is stored like other knob values, but the clip's limit is set even when the ramp did
// not change or the keyer is not selected, so the two stay in step. A ramp of 60 turns the clip's
// first range of 0 to 180 into 0 to 60.
bool KeysScreen::doChromaRampPropertyChanged(const QString& device, const QString& value, int selected) {
    const bool rebind = doKnobValuePropertyChanged(KP_ChromaKeyRamp, device, value, selected);
    int k = -1;
    if (TranslateDeviceToKeyIndex(device, &k)) {
        // The clip can never be turned past the frame's ramp.
        Property* clip = keyProperty(k, KP_ChromaKeyClip);
        clip->setLimits(clip->minimum(), QVariant(keyerDecimal(value)));
    }
    return rebind;
}

// Besides storing the mode, a report arms the keyer's cursor flags, so that
// doChromaCursorPropertyChanged accepts the next X and the next Y report once each. This happens
// before the test for the selected keyer, which decides only about the redraw.
bool KeysScreen::doChromaAutoHueModePropertyChanged(const QString& device, const QString& value, int selected) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return false;
    const auto i = static_cast<std::size_t>(k);
    m_usChromaAutoHueMode[i] = static_cast<unsigned short>(value.trimmed().toUInt());
    m_bTakeCursorX[i] = true;
    m_bTakeCursorY[i] = true;
    if (k != selected)
        return false;
    setUpHorizontalButtonBar();
    return true;
}

// Takes one report per axis, then closes that axis until its flag is set again, as an auto hue
// mode report does. If X reports of 100, 120 and 130 follow such a report, 100 is stored and the
// others are dropped. The axes are independent, so X and Y may come in either order.
void KeysScreen::doChromaCursorPropertyChanged(const QString& device, const QString& value, bool xAxis) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return;
    const auto i = static_cast<std::size_t>(k);
    // A reference, so that clearing it at the end clears the stored flag of the reported axis and
    // not a copy.
    bool& take = xAxis ? m_bTakeCursorX[i] : m_bTakeCursorY[i];
    if (!take)
        return;
    (xAxis ? m_usChromaCursorX[i] : m_usChromaCursorY[i]) = static_cast<short>(value.trimmed().toUInt());
    take = false;
}

// The text holds the X range, then the Y range, each as minimum and maximum: "0 700 0 480" sets X
// to 0 and 700 and Y to 0 and 480. A shorter text leaves 0 in the fields it does not reach.
void KeysScreen::doChromaCursorMinMaxPropertyChanged(const QString& device, const QString& value) {
    int numbers[4];
    keyerReadIntegers(value, numbers, 4);
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return;
    const auto i = static_cast<std::size_t>(k);
    m_iCursorXMin[i] = numbers[0];
    m_iCursorXMax[i] = numbers[1];
    m_iCursorYMin[i] = numbers[2];
    m_iCursorYMax[i] = numbers[3];
}

// The levels come as Y, Cb, Cr, the order in which keyerLevelsText writes them. Only levels that
// differ from the stored ones go on to the hue, saturation and lightness properties and to an open
// pop-up.
bool KeysScreen::doFillMattePropertyChanged(const QString& device, const QString& value) {
    int levels[3];
    keyerReadIntegers(value, levels, 3);
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return false;
    // Set before the comparison below: a keyer whose report matches what is stored has still been
    // heard from, and takeControllerState must then leave its colour alone.
    m_bMatteReported[static_cast<std::size_t>(k)] = true;
    const std::array<unsigned short, 3> received{static_cast<unsigned short>(levels[0]),
                                                 static_cast<unsigned short>(levels[1]),
                                                 static_cast<unsigned short>(levels[2])};
    // SendColorToFrame stores the levels it sends, so the frame's echo stops here and the chosen
    // hue, saturation and lightness stay as they are. Working them out again from the levels could
    // change them; a grey, for one, has no hue to get back.
    if (received == matteLevels(k))
        return false;
    const auto i = static_cast<std::size_t>(k);
    m_usMatteY[i] = received[0];
    m_usMatteCb[i] = received[1];
    m_usMatteCr[i] = received[2];
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short lum = 0;
    YCbCr_2_HSL_And_RGB(received[0], received[1], received[2], &hue, &sat, &lum);
    keyProperty(k, KP_MatteHue)->setValue(QVariant(static_cast<int>(hue)));
    keyProperty(k, KP_MatteSat)->setValue(QVariant(static_cast<int>(sat)));
    keyProperty(k, KP_MatteLum)->setValue(QVariant(static_cast<int>(lum)));
    // The pop-up is open for the keyer on display; another keyer's colour is not its to show or to learn.
    if (m_pColorPickerPopUp != nullptr && k == getSelectedKeyIndex())
        m_pColorPickerPopUp->followLevels(received[0], received[1], received[2]);
    return true;
}

// Clears the matte of the keyers that have sent no matte report yet: their levels become 0 and
// their three matte properties go to the defaults. A keyer that has reported keeps its colour, so
// a report that came first is not overwritten.
void KeysScreen::takeControllerState() {
    bool selectedShown = false;
    for (int k = 0; k < kKeyers; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (m_bMatteReported[i])
            continue;
        m_usMatteY[i] = 0;
        m_usMatteCb[i] = 0;
        m_usMatteCr[i] = 0;
        for (const KeyProperty position : {KP_MatteHue, KP_MatteSat, KP_MatteLum})
            keyProperty(k, position)->setValue(keyProperty(k, position)->defaultValue());
        selectedShown = selectedShown || k == getSelectedKeyIndex();
    }
    // Other keyers may have been reset in the loop as well, but the knobs and the pop-up show the
    // selected one alone and need no update for the rest.
    if (!selectedShown)
        return;
    // An open pop-up shows, and learns, the keyer's matte as a report would leave it.
    if (m_pColorPickerPopUp != nullptr)
        m_pColorPickerPopUp->followLevels(0, 0, 0);
    setUpKnobsToolBar();
}

// A value without a bar is ignored and the old name stays. "7|CAM|2" stores "CAM|2", so a bar
// inside the name survives. Only a changed name causes a refresh, and then just of this keyer's
// entry.
void KeysScreen::doKeyCutKeyOrFillPropertiesChanged(const QString& device, const QString& property,
                                                    const QString& value) {
    int k = -1;
    if (!value.contains(QLatin1Char('|')) || !TranslateDeviceToKeyIndex(device, &k))
        return;
    // The name is the last field: all of it after the first bar.
    const QString reported = value.section(QLatin1Char('|'), 1);
    const auto i = static_cast<std::size_t>(k);
    QString& name = property == QLatin1String(prop::KY_NameCut) ? m_sCutName[i] : m_sFillName[i];
    if (name == reported)
        return;
    name = reported;
    refreshInputEntry(k);
}

// There is no test for an unchanged type: each report from a known keyer rebuilds both horizontal
// bars and, through the return value, the knobs, even when that keyer is not selected. The
// property is set first so that the rebuilds find the new type.
bool KeysScreen::doKeyTypePropertyChanged(const QString& device, const QString& value) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return false;
    keyProperty(k, KP_KeyType)->setValueString(value.trimmed());
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    refreshInputEntry(k);
    return true;
}

// The knobs are rebuilt too: the matte's hue knob belongs to a Matte fill alone.
bool KeysScreen::doFillTypePropertyChanged(const QString& device, const QString& value) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return false;
    keyProperty(k, KP_KeyFill)->setValueString(value.trimmed());
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    refreshInputEntry(k);
    return true;
}

void KeysScreen::doBusTypePropertyChanged(const QString& device, const QString& value) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return;
    Property* bus = keyProperty(k, KP_KeyBus);
    // Compared as the bus reads ("Cut", "Fill"): the frame's member index never reads so, so every report sets the bus
    // and rebuilds the bar, which also corrects a split key's bus that a picture-in-picture report left on Fill.
    if (bus->toString() == value)
        return;
    bus->setValueString(value.trimmed());
    setUpHorizontalButtonBar();
}

// No device is passed because the mode belongs to one keyer, kKeyerDSK. A value of 1 selects
// member 1 and everything else member 0, including 2 or a text that is not a number.
void KeysScreen::doExtDskModePropertyChanged(int mode) {
    keyProperty(kKeyerDSK, KP_ExtDSK)->setValue(QVariant(EnumValue(_DSKExtSrcEnum, mode == 1 ? 1 : 0)));
    setUpHorizontalButtonBar();
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
    setUpGroupBoxes();
}

// The reported mode is not stored here. During the knob rebuild bindKnobGroup asks pipChecked()
// again, and that decides whether the knobs are enabled and Reset is shown.
void KeysScreen::doPIPModePropertyChanged() {
    setUpDVEModeButtonBar();
    setUpKnobsToolBar();
    setUpHorizontalToolBar();
}

void KeysScreen::doDVEModePropertyChanged() {
    setUpGroupBoxes();
    refreshInputTable();
}

// Values 0 and 2 set the state and other values clear it. It is kept for each keyer, while the hue
// pick and the button bar are touched only for the selected one. When the state is cleared, the
// pick ends before the bar is rebuilt, so the bar is drawn with the pick already over.
void KeysScreen::doPvwPgmPropertyChanged(const QString& device, int value, int selected) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return;
    const auto i = static_cast<std::size_t>(k);
    m_bPvwPgmState[i] = value == 0 || value == 2;
    if (k != selected)
        return;
    if (!m_bPvwPgmState[i])
        clearCurrentKeyPickHue();
    setUpHorizontalButtonBar();
}

// Acts on changes alone: 1 switches a dark LED on, 0 switches a lit one off, and a repeat or
// another number such as 2 returns at once. A hue pick is therefore ended when the LED comes on
// and not again by repeated reports.
void KeysScreen::doPgmLEDPropertyChanged(const QString& device, int value, int selected) {
    int k = -1;
    if (!TranslateDeviceToKeyIndex(device, &k))
        return;
    const auto i = static_cast<std::size_t>(k);
    if (value == 1 && !m_bPvwPgmLED[i])
        m_bPvwPgmLED[i] = true;
    else if (value == 0 && m_bPvwPgmLED[i])
        m_bPvwPgmLED[i] = false;
    else
        return;
    if (k != selected)
        return;
    if (m_bPvwPgmLED[i])
        clearCurrentKeyPickHue();
    setUpHorizontalButtonBar();
}

// Any value but 0 locks. The page keeps the lock even while there is no keypad to tell.
void KeysScreen::doMELockpropertyChanged(int lock) {
    m_bMELock = lock != 0;
    if (m_pCopyKeySettingsKeypad != nullptr)
        m_pCopyKeySettingsKeypad->setMELockProperty(m_bMELock);
}

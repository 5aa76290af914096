// The keyer menu's adjustable values: the 28 properties of every keyer, the five knob groups bound to the knob bar,
// what a knob turn and the Reset button send, and the matte colour with its colour picker.
#include "gui/menus/keyer/KeysScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/GuiSlotTranslation.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"

#include <cmath>

namespace {

// The keyer model's limits of the adjustments (the keyer settings' minimum, maximum and default of each).
constexpr float kKeyerDefaultClip = 50, kKeyerMinClip = 0, kKeyerMaxClip = 100;
constexpr float kKeyerDefaultGain = 1, kKeyerMinGain = 0, kKeyerMaxGain = 100;
constexpr float kKeyerDefaultOpacity = 100, kKeyerMinOpacity = 0, kKeyerMaxOpacity = 100;
constexpr float kKeyerDefaultChromaOpacity = 100, kKeyerMinChromaOpacity = 0, kKeyerMaxChromaOpacity = 100;
constexpr float kKeyerDefaultSuppression = 0, kKeyerMinSuppression = 0, kKeyerMaxSuppression = 100;
constexpr float kKeyerDefaultLuma = 37.5F, kKeyerMinLuma = 0, kKeyerMaxLuma = 100;
constexpr float kKeyerDefaultSatClip = 5, kKeyerMinSatClip = 0, kKeyerMaxSatClip = 100;

// Decides what a row becomes in createProperties: a Real is held as a float, an Integer as an int,
// and a Member as an EnumValue without limits.
enum class KeyerKind { Real, Integer, Member };

// The numbers are doubles whatever the kind, and keyerNumber converts them. For a Member only the
// name, label and enumeration are read; its numbers just fill the row.
struct KeyerPropertyRow {
    const char* name;
    const char* label;
    KeyerKind kind;
    double value;
    double minimum;
    double maximum;
    // When false, the property is built with an empty variant as its default and defaultValue is
    // not read.
    bool hasDefault;
    double defaultValue;
    const char* enumeration; // for a member: its enumeration, member 0
};

// Reals are single precision, integers 32 bits; the knob bar steps a real in hundredths.
QVariant keyerNumber(KeyerKind kind, double v) {
    // The cast to int would drop a fraction, but the integer rows hold whole numbers. The type
    // chosen here matters later, because keyerSameValue reads a report as the type that is stored.
    return kind == KeyerKind::Real ? QVariant(static_cast<float>(v)) : QVariant(static_cast<int>(v));
}

// Every keyer's list, in position order.
const KeyerPropertyRow kKeyerPropertyRows[KeysScreen::kKeyProperties] = {
    {"Clip", "Clip", KeyerKind::Real, kKeyerDefaultClip, kKeyerMinClip, kKeyerMaxClip, true, kKeyerDefaultClip,
     nullptr},
    {"Gain", "Gain", KeyerKind::Real, kKeyerDefaultGain, kKeyerMinGain, kKeyerMaxGain, true, kKeyerDefaultGain,
     nullptr},
    {"Opacity", "Opacity", KeyerKind::Real, kKeyerDefaultOpacity, kKeyerMinOpacity, kKeyerMaxOpacity, true,
     kKeyerDefaultOpacity, nullptr},
    {"ChromaKeyClip", "Chroma\nClip", KeyerKind::Integer, 10, 0, 180, true, 10, nullptr},
    {"ChromaKeyRamp", "Chroma\nRamp", KeyerKind::Integer, 90, 0, 180, true, 90, nullptr},
    {"ChromaKeyOpacity", "Opacity", KeyerKind::Real, kKeyerDefaultChromaOpacity, kKeyerMinChromaOpacity,
     kKeyerMaxChromaOpacity, true, kKeyerDefaultChromaOpacity, nullptr},
    {"ChromaKeyHue", "Hue", KeyerKind::Integer, 0, 0, 360, true, 0, nullptr},
    {"ChromaKeySpillSup", "Spill", KeyerKind::Real, kKeyerDefaultSuppression, kKeyerMinSuppression,
     kKeyerMaxSuppression, true, kKeyerDefaultSuppression, nullptr},
    {"ChromaKeyShadowSup", "Chroma\nShadow", KeyerKind::Real, kKeyerDefaultSuppression, kKeyerMinSuppression,
     kKeyerMaxSuppression, true, kKeyerDefaultSuppression, nullptr},
    {"ChromaKeyHilightSup", "Hilight", KeyerKind::Real, kKeyerDefaultSuppression, kKeyerMinSuppression,
     kKeyerMaxSuppression, true, kKeyerDefaultSuppression, nullptr},
    {"ChromaKeyLuma", "Luma", KeyerKind::Real, kKeyerDefaultLuma, kKeyerMinLuma, kKeyerMaxLuma, true,
     kKeyerDefaultLuma, nullptr},
    {"ChromaKeySatClip", "Sat.\nClip", KeyerKind::Real, kKeyerDefaultSatClip, kKeyerMinSatClip, kKeyerMaxSatClip,
     true, kKeyerDefaultSatClip, nullptr},
    {"ChromaKeySatGain", "Sat.\nGain", KeyerKind::Integer, 5, 1, 100, true, 5, nullptr},
    {"EdgeHue", "Hue", KeyerKind::Integer, 0, 0, 360, false, 0, nullptr},
    {"EdgeLum", "Luma", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"EdgeSat", "Sat", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"EdgeWidth", "Width", KeyerKind::Integer, 0, 0, 4, false, 0, nullptr},
    {"MatteHue", "Hue", KeyerKind::Integer, 0, 0, 360, false, 0, nullptr},
    {"MatteLum", "Luma", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"MatteSat", "Sat", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"MaskTop", "Top", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"MaskBottom", "Bottom", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"MaskLeft", "Left", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"MaskRight", "Right", KeyerKind::Integer, 0, 0, 100, false, 0, nullptr},
    {"KeyType", "Type", KeyerKind::Member, 0, 0, 0, false, 0, "Type"},
    {"KeyFill", "KeyFill", KeyerKind::Member, 0, 0, 0, false, 0, "KeyFill"},
    {"KeyBus", "KeyBus", KeyerKind::Member, 0, 0, 0, false, 0, "KeyBus"},
    {"ExtDSK", "ExtDSK", KeyerKind::Member, 0, 0, 0, false, 0, "ExtDSKMode"},
};

// Unchanged leaves the colour-wheel button as the previous group left it: going from the chroma
// group to the spill group, for example, keeps it hidden.
enum class KeyerWheel { Hidden, Shown, Unchanged };

// One knob group: the positions bound to knobs 0 to 3 (-1: the knob is hidden), the property each knob sends
// (null: matte colour or nothing), whether PIP disables the knobs and hides Reset, and the colour-wheel button.
struct KeyerKnobGroup {
    int positions[KnobsToolBar::kKnobCount];
    const char* sends[KnobsToolBar::kKnobCount];
    bool pipDisables;
    KeyerWheel wheel;
};

// The row number is the group number: m_eKnobsBarBinding and the KG_ values index this table
// directly, so the rows must stay in that order. The place within a row is the knob number, which
// a knob button carries as its tag. The matte row names no property because its three knobs
// together make up one KY_FillMatte value.
const KeyerKnobGroup kKeyerKnobGroups[] = {
    {{KeysScreen::KP_Clip, KeysScreen::KP_Gain, KeysScreen::KP_Opacity, -1},
     {prop::KY_Clip, prop::KY_Gain, prop::KY_Opacity, nullptr},
     true,
     KeyerWheel::Hidden},
    {{KeysScreen::KP_MatteHue, KeysScreen::KP_MatteSat, KeysScreen::KP_MatteLum, -1},
     {nullptr, nullptr, nullptr, nullptr},
     false,
     KeyerWheel::Shown},
    {{KeysScreen::KP_ChromaKeyClip, KeysScreen::KP_ChromaKeyRamp, KeysScreen::KP_ChromaKeyOpacity,
      KeysScreen::KP_ChromaKeyHue},
     {prop::KY_ChromaClip, prop::KY_ChromaRamp, prop::KY_ChromaOpacity, prop::KY_ChromaHue},
     true,
     KeyerWheel::Hidden},
    {{KeysScreen::KP_ChromaKeySpillSup, KeysScreen::KP_ChromaKeyShadowSup, KeysScreen::KP_ChromaKeyHilightSup, -1},
     {prop::KY_SpillSuppression, prop::KY_ShadowSuppression, prop::KY_HighlightSuppression, nullptr},
     true,
     KeyerWheel::Unchanged},
    {{KeysScreen::KP_ChromaKeySatClip, KeysScreen::KP_ChromaKeySatGain, -1, -1},
     {prop::KY_SatClip, prop::KY_SatGain, nullptr, nullptr},
     true,
     KeyerWheel::Unchanged},
};
// Upper bound for the tests made on m_eKnobsBarBinding before it is used as an index.
constexpr int kKeyerKnobGroupCount = static_cast<int>(std::size(kKeyerKnobGroups));
// The ramp's place in the chroma row above, by which sendKnobValue knows that the clip may have to
// follow. If that row is reordered, this number must change with it.
constexpr int kKeyerRampKnob = 1;

// Writes the levels in the order doFillMattePropertyChanged reads them, with single blanks
// between: 16, 128 and 128 become "16 128 128".
QString keyerLevelsText(unsigned short y, unsigned short cb, unsigned short cr) {
    return QStringLiteral("%1 %2 %3").arg(y).arg(cb).arg(cr);
}

} // namespace

// Builds a separate set of properties for each keyer, appended in table order, so that a position
// is also the index in the list. Call it once: resize() keeps lists that exist, and a second call
// would append another set behind the first.
void KeysScreen::createProperties() {
    m_keyProperties.resize(kKeyers);
    for (QList<Property*>& list : m_keyProperties) {
        for (const KeyerPropertyRow& row : kKeyerPropertyRows) {
            if (row.kind == KeyerKind::Member) {
                // Starts at member 0 and has no minimum, maximum or default, hence the three empty
                // variants.
                list.append(new Property(row.name, row.label,
                                         QVariant(EnumValue(QString::fromLatin1(row.enumeration), 0)), QVariant(),
                                         QVariant(), QVariant()));
            } else {
                list.append(new Property(row.name, row.label, keyerNumber(row.kind, row.value),
                                         keyerNumber(row.kind, row.minimum), keyerNumber(row.kind, row.maximum),
                                         row.hasDefault ? keyerNumber(row.kind, row.defaultValue) : QVariant()));
            }
        }
    }
    // One of each for the whole page, unlike the lists above, which exist once per keyer. The
    // binding has a minimum of 0 and no maximum.
    m_pageProperties.append(new Property("Keyer", "Keyer", QVariant(EnumValue(_keyersEnum, 0)), QVariant(), QVariant(),
                                         QVariant()));
    m_pageProperties.append(
        new Property("KnobsBinding", "Knobs Binding", QVariant(0), QVariant(0), QVariant(), QVariant()));
}

// Binds the knob bar to the selected keyer's values for the current group. Inbound reports can
// call it at any time, because it returns at once while the page is inactive or there is no bar. A
// group number outside the table, such as -1, hides the bar together with the colour-wheel and
// Reset buttons.
void KeysScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (!isActive() || knobs == nullptr)
        return;
    QList<Property*>& list = selectedList();
    if (m_eKnobsBarBinding < 0 || m_eKnobsBarBinding >= kKeyerKnobGroupCount) {
        knobs->setVisible(false);
        m_pColorWheelButton->setVisible(false);
        m_pResetButton->setVisible(false);
        return;
    }
    bindKnobGroup(m_eKnobsBarBinding, list);
    // Every keyer's knobs have the same captions and ranges; said once they show the keyer's values.
    knobs->setKnobTarget(selectedKeyerName());
}

// Binds the knobs in use, then sets whether they can be turned, then hides the unused ones. The
// caller must have checked group against kKeyerKnobGroupCount, since it indexes the table here
// without a test.
void KeysScreen::bindKnobGroup(int group, QList<Property*>& list) {
    KnobsToolBar* knobs = knobsToolbar();
    const KeyerKnobGroup& g = kKeyerKnobGroups[group];
    knobs->setVisible(true);
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
        if (g.positions[knob] >= 0)
            knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(knob), list, static_cast<unsigned>(g.positions[knob]),
                                          false);
    }
    // With PIP checked the knobs of these groups stay on display but cannot be turned, and Reset
    // disappears. The matte group is the only one outside this rule, and it shows no Reset in
    // either case.
    if (g.pipDisables) {
        const bool pip = pipChecked();
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
            if (g.positions[knob] >= 0)
                knobs->knobButton(knob)->setEnabled(!pip);
        }
        m_pResetButton->setVisible(!pip);
    } else {
        m_pResetButton->setVisible(false);
    }
    // The previous group may have used more knobs: going from the chroma group with four to the
    // saturation group with two has to take knobs 2 and 3 off the bar.
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
        if (g.positions[knob] < 0)
            knobs->knobButton(knob)->setVisible(false);
    }
    if (g.wheel != KeyerWheel::Unchanged)
        m_pColorWheelButton->setVisible(g.wheel == KeyerWheel::Shown);
    // isVisible() is true only when the parents are shown too. Raising puts the button above its
    // siblings, so that none of them covers it.
    if (m_pResetButton->isVisible())
        m_pResetButton->raise();
}

// Turns a button's tag into a group number and changes nothing itself. Tag 5 gives the matte group
// unless the key fill's value is 2; in that case, as for a tag not listed, the current group
// stays.
int KeysScreen::getKnobsBarBindingForCurrentType(int buttonTag) const {
    switch (buttonTag) {
    case 2:
        return KG_AdjustChroma;
    case 3:
        return KG_SpillShadowHilight;
    case 4:
        return KG_SaturationClipGain;
    case 5:
        return m_eKeyFill.value() == 2 ? m_eKnobsBarBinding : KG_MatteColorHueLumaSat;
    default:
        return m_eKnobsBarBinding;
    }
}

// One slot serves all the knobs: sender() tells which one was turned, so it has to be reached
// through a button's signal and returns when no TouchButton sent it. In the chroma group a running
// hue pick ends before the value goes out. Matte turns take their own path, because one knob's
// value is not a whole colour.
void KeysScreen::onKnobButtonValueChanged(QVariant value) {
    if (firstShow)
        return;
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || m_eKnobsBarBinding < 0 || m_eKnobsBarBinding >= kKeyerKnobGroupCount)
        return;
    const int knob = button->tag().toInt();
    if (m_eKnobsBarBinding == KG_AdjustChroma)
        clearCurrentKeyPickHue();
    if (m_eKnobsBarBinding == KG_MatteColorHueLumaSat)
        onMatteColorHueLumaSatKnobButtonValueChanged(knob, value);
    else
        sendKnobValue(m_eKnobsBarBinding, knob, value);
}

// Sends the value as text and writes no property itself; the frame's report brings it to
// doKnobValuePropertyChanged, which stores it. The knob number is tested here, but the group must
// already be in range.
void KeysScreen::sendKnobValue(int group, int knob, const QVariant& value) {
    if (knob < 0 || knob >= KnobsToolBar::kKnobCount)
        return;
    const char* property = kKeyerKnobGroups[group].sends[knob];
    // Null for a knob that the group does not use.
    if (property == nullptr)
        return;
    const QString text = value.toString();
    // With the clip at 80, turning the ramp to 60 sends clip 60 and then ramp 60; in the other
    // order the clip would lie above the ramp for a moment. With the clip at 60 or less, only the
    // ramp is sent.
    if (group == KG_AdjustChroma && knob == kKeyerRampKnob) {
        bool converted = false;
        const unsigned int ramp = text.toUInt(&converted);
        // The clip follows the ramp down, so that it never lies above it.
        if (converted && clampChromaClip(ramp))
            sendKey(prop::KY_ChromaClip, QVariant(text));
    }
    sendKey(property, QVariant(text));
}

// Only tests, and leaves the sending to sendKnobValue. It compares the clip last stored for the
// selected keyer, and an equal clip may stay: 60 against a ramp of 60 gives false. A keyer name
// that cannot be translated also gives false, so the ramp is then sent alone.
bool KeysScreen::clampChromaClip(unsigned int ramp) const {
    int keyer = -1;
    if (!TranslateDeviceToKeyIndex(selectedKeyerName(), &keyer))
        return false;
    return keyProperty(keyer, KP_ChromaKeyClip)->value().toUInt() > ramp;
}

// The matte group has to be caught first: its row names no properties, so sendGroupDefaults would
// send nothing for it. For the chroma group a running hue pick ends before the defaults go out.
void KeysScreen::onKnobModifierButtonClicked(bool) {
    if (m_eKnobsBarBinding == KG_MatteColorHueLumaSat) {
        resetMatteColorHueLumaSat();
        return;
    }
    if (m_eKnobsBarBinding < 0 || m_eKnobsBarBinding >= kKeyerKnobGroupCount)
        return;
    if (m_eKnobsBarBinding == KG_AdjustChroma)
        clearCurrentKeyPickHue();
    sendGroupDefaults(m_eKnobsBarBinding);
}

// Sends the defaults as text, knob by knob, and leaves storing them to the frame's reports. For
// the chroma group these are clip 10, ramp 90, opacity 100 and hue 0; the clip needs no comparison
// with the ramp here, as its default lies below the ramp's.
void KeysScreen::sendGroupDefaults(int group) {
    const KeyerKnobGroup& g = kKeyerKnobGroups[group];
    const QList<Property*>& list = selectedList();
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
        if (g.positions[knob] >= 0 && g.sends[knob] != nullptr)
            sendKey(g.sends[knob], QVariant(list.at(g.positions[knob])->defaultValue().toString()));
    }
}

// The hue pick ends whatever group is bound, unlike a knob turn or Reset, which end it only in the
// chroma group.
void KeysScreen::onKnobToolBarButtonClicked() {
    clearCurrentKeyPickHue();
}

// The common path for a new matte colour from the knobs, the pop-up and the user colours. A colour
// equal to the stored one is not sent again. One that cannot be converted changes nothing, since
// the fields and properties are written only after the conversion has succeeded.
void KeysScreen::SendColorToFrame(unsigned short hue, unsigned short sat, unsigned short lum) {
    const int k = getSelectedKeyIndex();
    const auto i = static_cast<std::size_t>(k);
    if (keyProperty(k, KP_MatteHue)->value().toInt() == hue && keyProperty(k, KP_MatteSat)->value().toInt() == sat &&
        keyProperty(k, KP_MatteLum)->value().toInt() == lum)
        return;
    // HSL_2_YCbCr fills its outputs in the order Cr, Y, Cb, while sendMatteLevels takes Y, Cb, Cr;
    // mixing the two up would compile and send a wrong colour.
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    // Out of range: the knob limits keep every path inside; a value past them is not sent.
    if (HSL_2_YCbCr(hue, sat, lum, &cr, &y, &cb) != 0)
        return;
    // These fields must hold just what is sent, because doFillMattePropertyChanged recognises the
    // frame's echo by comparing it with them.
    m_usMatteY[i] = y;
    m_usMatteCb[i] = cb;
    m_usMatteCr[i] = cr;
    keyProperty(k, KP_MatteHue)->setValue(QVariant(static_cast<int>(hue)));
    keyProperty(k, KP_MatteLum)->setValue(QVariant(static_cast<int>(lum)));
    keyProperty(k, KP_MatteSat)->setValue(QVariant(static_cast<int>(sat)));
    sendMatteLevels(y, cb, cr);
}

void KeysScreen::sendMatteLevels(unsigned short y, unsigned short cb, unsigned short cr) {
    sendKey(prop::KY_FillMatte, QVariant(keyerLevelsText(y, cb, cr)));
}

// A turn changes one component, but the frame takes a whole colour. The turned knob's value comes
// from the signal, the other two from their buttons: hue turned to 120 beside saturation 50 and
// lightness 40 gives 120, 50, 40. This is the order of the knobs; the property list has lightness
// before saturation.
void KeysScreen::onMatteColorHueLumaSatKnobButtonValueChanged(int knob, QVariant value) {
    KnobsToolBar* knobs = knobsToolbar();
    if (knob < 0 || knob > 2 || knobs == nullptr)
        return;
    // Knob 0 hue, 1 saturation, 2 lightness.
    unsigned short hsl[3];
    for (int i = 0; i < 3; ++i)
        hsl[i] = static_cast<unsigned short>(i == knob ? value.toInt() : knobs->knobButton(i)->value().toInt());
    SendColorToFrame(hsl[0], hsl[1], hsl[2]);
    // Binding again shows the stored values, also when SendColorToFrame did not accept the colour
    // and left them as they were.
    setUpKnobsToolBar();
    // The frame's echo brings the same levels and so changes nothing: an open pop-up follows the knobs here.
    if (m_pColorPickerPopUp != nullptr) {
        const std::array<unsigned short, 3> levels = matteLevels(getSelectedKeyIndex());
        m_pColorPickerPopUp->followLevels(levels[0], levels[1], levels[2]);
    }
}

// Unlike SendColorToFrame, this stores nothing. When the frame reports the new levels, they differ
// from the stored ones, so doFillMattePropertyChanged takes them over, updates an open pop-up and
// has the knobs rebuilt. If the defaults cannot be converted, nothing is sent.
void KeysScreen::resetMatteColorHueLumaSat() {
    const int k = getSelectedKeyIndex();
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    if (HSL_2_YCbCr(keyProperty(k, KP_MatteHue)->defaultValue().toDouble(),
                    keyProperty(k, KP_MatteSat)->defaultValue().toDouble(),
                    keyProperty(k, KP_MatteLum)->defaultValue().toDouble(), &cr, &y, &cb) != 0)
        return;
    sendMatteLevels(y, cb, cr);
}

// The starting colour comes from the stored levels and not from the whole-number hue, saturation
// and lightness. It is set before the pop-up is shown, so that the previous colour does not appear
// first. Levels that give no valid colour leave the pop-up's own colour alone.
void KeysScreen::onColorWheelPopupClicked(bool) {
    if (m_pColorPickerPopUp == nullptr)
        return;
    const auto k = static_cast<std::size_t>(getSelectedKeyIndex());
    const QColor colour = YCbCr_2_RGB(m_usMatteY[k], m_usMatteCb[k], m_usMatteCr[k]);
    if (colour.isValid())
        m_pColorPickerPopUp->SetCurrentColor(colour.rgb());
    m_pColorPickerPopUp->show();
    m_pColorPickerPopUp->raise();
    m_pColorPickerPopUp->setOpenedFor(openedForSelection());
}

// The colour passed in is not used. The pop-up's hue, saturation and lightness are read instead,
// because the keyer keeps whole numbers of these and working them out from RGB could shift them.
void KeysScreen::onColorPickerPopUpColorSelect(QRgb) {
    if (m_pColorPickerPopUp == nullptr)
        return;
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short lum = 0;
    m_pColorPickerPopUp->getHSL(&hue, &sat, &lum);
    SendColorToFrame(hue, sat, lum);
    setUpKnobsToolBar();
}

// Applies one of the six user colours, index 0 to 5, to the selected keyer. A higher index or
// absent data leaves the matte as it is.
void KeysScreen::onColorPickerPopUpColorSelect(unsigned char index, QRgb) {
    ISBCDataInterface* data = GetDUZData();
    constexpr unsigned char kUserColors = 6;
    if (index >= kUserColors || data == nullptr || data->getUserColors() == nullptr)
        return;
    // The colour goes through whole-number hue, saturation and lightness, as the knobs show it.
    const ColorComponents levels = data->getUserColors()[index];
    double hue = 0.0;
    double sat = 0.0;
    double lum = 0.0;
    // The stored components are not in the order the conversion takes them, so the indexes run 2,
    // 0, 1 and must not be put in sequence.
    YCbCr_2_HSL(levels[2], levels[0], levels[1], &hue, &sat, &lum);
    // Rounds to the nearest whole number, a half upwards: 209.5 becomes 210 and 209.4 becomes 209.
    // A plain cast would cut 209.9 down to 209.
    const auto nearest = [](double v) { return static_cast<unsigned short>(std::floor(v + 0.5)); };
    SendColorToFrame(nearest(hue), nearest(sat), nearest(lum));
    setUpKnobsToolBar();
}

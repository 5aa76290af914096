// The wipe page's adjustments: the knob bar of each knob mode and what a turn sends, the edge colour from the knobs
// and the colour pop-up, the position from the knobs, the joystick and Reset, the output format, and the values the
// frame reports.
#include "gui/menus/wipe/WipesScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "model/VideoFormat.h"
#include "model/WindowGeometry.h"

#include <QColor>

#include <array>
#include <cmath>

namespace {

constexpr int kWipeKnobs = 4;
constexpr int kWipeNoKnob = -1;

// When a row of the knob table applies.
enum WipeKnobCondition { kWipeAny, kWipeEdgeSoft, kWipePattern2, kWipePattern3 };

// The knob bar of one knob mode: the property each knob binds (none: hidden), Reset, the colour-wheel button. The
// first row whose mode and condition hold applies.
struct WipeKnobLayout {
    int mode;
    WipeKnobCondition condition;
    std::array<int, kWipeKnobs> knobs;
    bool reset;
    bool wheel;
};
const WipeKnobLayout kWipeKnobLayouts[] = {
    {WipesScreen::KnobModeEdge, kWipeEdgeSoft, {kWipeNoKnob, kWipeNoKnob, kWipeNoKnob, WipesScreen::WipeWidth}, false,
     false},
    {WipesScreen::KnobModeEdge,
     kWipeAny,
     {WipesScreen::WipeHue, WipesScreen::WipeSat, WipesScreen::WipeLuma, WipesScreen::WipeWidth},
     false,
     true},
    {WipesScreen::KnobModeCustomAspect, kWipeAny, {kWipeNoKnob, kWipeNoKnob, kWipeNoKnob, WipesScreen::WipeAspect},
     false, false},
    {WipesScreen::KnobModePosition, kWipePattern2, {kWipeNoKnob, kWipeNoKnob, WipesScreen::WipeHPos, kWipeNoKnob},
     true, false},
    {WipesScreen::KnobModePosition, kWipePattern3, {kWipeNoKnob, kWipeNoKnob, kWipeNoKnob, WipesScreen::WipeVPos},
     true, false},
    {WipesScreen::KnobModePosition,
     kWipeAny,
     {kWipeNoKnob, kWipeNoKnob, WipesScreen::WipeHPos, WipesScreen::WipeVPos},
     true,
     false},
};

// The edge colour's knobs: hue, saturation and luma, in knob order.
constexpr WipesScreen::WipeProperty kWipeColorKnobs[] = {WipesScreen::WipeHue, WipesScreen::WipeSat,
                                                         WipesScreen::WipeLuma};

// The banks a reported device names.
const char* const kWipeReportBanks[WipesScreen::kBanks] = {propword::StageME1, propword::StageME2,
                                                           propword::StagePGM};

// What a report of the selected bank refreshes.
enum WipeRefresh : unsigned {
    kWipeRefreshCanvas = 1,
    kWipeRefreshToolBar = 2,
    kWipeRefreshButtonBar = 4,
    kWipeRefreshKnobs = 8,
};

QString wipeColorText(unsigned short y, unsigned short cb, unsigned short cr) {
    return QStringLiteral("%1 %2 %3").arg(y).arg(cb).arg(cr);
}

} // namespace

void WipesScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (!knobs || !isActive() || !EnumValue::isValid(m_pageProperties.at(0)->value()))
        return;
    m_pColorWheelButton->hide();
    const int bank = getSelectedBankIndex();
    const int pattern = selectedPattern();
    const bool soft = bankProperty(bank, WipeEdgeType)->toString() == QLatin1String("Soft");
    const WipeKnobLayout* layout = nullptr;
    for (const WipeKnobLayout& row : kWipeKnobLayouts) {
        const bool holds = row.condition == kWipeAny || (row.condition == kWipeEdgeSoft && soft) ||
                           (row.condition == kWipePattern2 && pattern == 2) ||
                           (row.condition == kWipePattern3 && pattern == 3);
        if (row.mode == m_iKnobMode && holds) {
            layout = &row;
            break;
        }
    }
    // Binding lays the bar out again, which shows its buttons: the unbound ones are hidden afterwards.
    for (int k = 0; k < kWipeKnobs; ++k) {
        const int bound = layout ? layout->knobs[static_cast<std::size_t>(k)] : kWipeNoKnob;
        if (bound == kWipeNoKnob)
            continue;
        knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(k), bankProperties(bank), static_cast<unsigned>(bound),
                                      false);
        // An edge width above the maximum that an output format set below it stays where it is until stepped,
        // and a step never moves it against its direction; the knob and its keypad keep the format's maximum, so a
        // typed width keeps to it. The other knobs keep their fixed limits for steps too.
        if (bound == WipeWidth)
            knobs->setStepsReachValue(k, true);
    }
    for (int k = 0; k < kWipeKnobs; ++k) {
        if (!layout || layout->knobs[static_cast<std::size_t>(k)] == kWipeNoKnob)
            knobs->knobButton(k)->hide();
    }
    m_pResetButton->setVisible(layout && layout->reset);
    m_pColorWheelButton->setVisible(layout && layout->wheel);
    // Every bank's knobs have the same captions and ranges.
    knobs->setKnobTarget(QString::number(bank));
}

void WipesScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    KnobsToolBar* knobs = knobsToolbar();
    if (!button || !knobs)
        return;
    const int k = button->tag().toInt();
    const int bank = getSelectedBankIndex();
    if (m_iKnobMode == KnobModeEdge && k >= 0 && k < 3) {
        bankProperty(bank, kWipeColorKnobs[k])->setValue(QVariant(value.toInt()));
        std::array<unsigned short, 3> hsl{};
        for (int i = 0; i < 3; ++i)
            hsl[static_cast<std::size_t>(i)] =
                static_cast<unsigned short>(i == k ? value.toInt() : knobs->knobButton(i)->value().toInt());
        SendColorToFrame(hsl[0], hsl[1], hsl[2]);
        setUpKnobsToolBar();
        // The frame's echo brings the same levels and so changes nothing: an open pop-up follows the knobs here.
        if (m_pColorPickerPopUp) {
            const std::size_t b = static_cast<std::size_t>(bank);
            m_pColorPickerPopUp->followLevels(m_usEdgeY[b], m_usEdgeCb[b], m_usEdgeCr[b]);
        }
    } else if (m_iKnobMode == KnobModeEdge && k == 3) {
        bankProperty(bank, WipeWidth)->setValue(QVariant(value.toInt()));
        sendToFrame(prop::WP_EdgeWidth, QVariant(value.toInt()));
    } else if (m_iKnobMode == KnobModeCustomAspect && k == 3) {
        const float aspect = std::round(static_cast<float>(value.toDouble()) * 1000.0f) / 1000.0f;
        bankProperty(bank, WipeAspect)->setValue(QVariant(aspect));
        sendToFrame(prop::WP_CustomAspectRatio, QVariant(aspect));
    } else if (m_iKnobMode == KnobModePosition && (k == 2 || k == 3)) {
        int x = 0;
        int y = 0;
        const bool horizontal = k == 2;
        const int offset = value.toInt();
        bankProperty(bank, horizontal ? WipeHPos : WipeVPos)->setValue(QVariant(offset));
        const unsigned w = static_cast<unsigned>(m_iOutWidth);
        const unsigned h = static_cast<unsigned>(m_iOutHeight);
        CalcCenterToTopLeft(horizontal ? offset : 0, horizontal ? 0 : offset, w, h, w, h, &x, &y);
        if (horizontal)
            sendToFrame(prop::WP_HPosition, QVariant(x + m_iOutWidth / 2));
        else
            sendToFrame(prop::WP_VPosition, QVariant(y + m_iOutHeight / 2));
    }
}

void WipesScreen::SendColorToFrame(unsigned short hue, unsigned short sat, unsigned short luma) {
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    // Knob values stay within their ranges; anything else has no colour to send.
    if (HSL_2_YCbCr(hue, sat, luma, &cr, &y, &cb) != 0)
        return;
    storeEdgeColor(getSelectedBankIndex(), y, cb, cr, hue, sat, luma);
    sendToFrame(prop::WP_EdgeColor, QVariant(wipeColorText(y, cb, cr)));
}

void WipesScreen::storeEdgeColor(int bank, unsigned short y, unsigned short cb, unsigned short cr, unsigned short hue,
                                 unsigned short sat, unsigned short luma) {
    const std::size_t b = static_cast<std::size_t>(bank);
    m_usEdgeY[b] = y;
    m_usEdgeCb[b] = cb;
    m_usEdgeCr[b] = cr;
    bankProperty(bank, WipeHue)->setValue(QVariant(int(hue)));
    bankProperty(bank, WipeSat)->setValue(QVariant(int(sat)));
    bankProperty(bank, WipeLuma)->setValue(QVariant(int(luma)));
}

void WipesScreen::onColorWheelPopupClicked(bool) {
    if (!m_pColorPickerPopUp)
        return;
    const std::size_t b = static_cast<std::size_t>(getSelectedBankIndex());
    const QColor rgb = YCbCr_2_RGB(m_usEdgeY[b], m_usEdgeCb[b], m_usEdgeCr[b]);
    if (rgb.isValid())
        m_pColorPickerPopUp->SetCurrentColor(rgb.rgb());
    m_pColorPickerPopUp->show();
    m_pColorPickerPopUp->setOpenedFor(openedForSelection());
}

void WipesScreen::onColorPickerPopUpColorSelect(QRgb) {
    if (!m_pColorPickerPopUp)
        return;
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    m_pColorPickerPopUp->getYCbCr(&y, &cb, &cr);
    usePickedColor(y, cb, cr);
}

void WipesScreen::onColorPickerPopUpColorSelect(unsigned char idx, QRgb) {
    ISBCDataInterface* data = GetDUZData();
    constexpr unsigned char kUserColors = 6;
    if (!m_pColorPickerPopUp || !data || !data->getUserColors() || idx >= kUserColors)
        return;
    const ColorComponents& levels = data->getUserColors()[idx];
    usePickedColor(levels[0], levels[1], levels[2]);
}

void WipesScreen::usePickedColor(unsigned short y, unsigned short cb, unsigned short cr) {
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short lum = 0;
    m_pColorPickerPopUp->getHSL(&hue, &sat, &lum);
    storeEdgeColor(getSelectedBankIndex(), y, cb, cr, hue, sat, lum);
    setUpKnobsToolBar();
    sendToFrame(prop::WP_EdgeColor, QVariant(wipeColorText(y, cb, cr)));
}

void WipesScreen::slotJoystickEvent(int x, int y, int z) {
    if (!isActive() || (m_iKnobMode != KnobModeCustomAspect && m_iKnobMode != KnobModePosition))
        return;
    preProcessJoystickValue(&x, &y, &z, false);
    if (m_iKnobMode != KnobModePosition)
        return;
    const int bank = getSelectedBankIndex();
    // Both axes move whatever the pattern, also the one that the knob bar does not show for a band.
    const auto moved = [](const Property* p, int delta) {
        QVariant v(p->value().toInt() + delta);
        ClipToWithinBounds(v, p->minimum(), p->maximum());
        return v.toInt();
    };
    if (x != 0) {
        const int h = moved(bankProperty(bank, WipeHPos), x);
        bankProperty(bank, WipeHPos)->setValue(QVariant(h));
        sendToFrame(prop::WP_HPosition, QVariant(m_iOutWidth / 2 + h));
    }
    if (y != 0) {
        const int v = moved(bankProperty(bank, WipeVPos), y);
        bankProperty(bank, WipeVPos)->setValue(QVariant(v));
        sendToFrame(prop::WP_VPosition, QVariant(m_iOutHeight / 2 - v));
    }
}

void WipesScreen::onKnobModifierButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button && button == m_pResetButton && button->tag().toInt() == 0)
        centrePosition();
}

void WipesScreen::centrePosition() {
    const int bank = getSelectedBankIndex();
    if (bankProperty(bank, WipeHPos)->value().toInt() != 0) {
        bankProperty(bank, WipeHPos)->setValue(QVariant(0));
        sendToFrame(prop::WP_HPosition, QVariant(m_iOutWidth / 2));
    }
    if (bankProperty(bank, WipeVPos)->value().toInt() != 0) {
        bankProperty(bank, WipeVPos)->setValue(QVariant(0));
        sendToFrame(prop::WP_VPosition, QVariant(m_iOutHeight / 2));
    }
}

void WipesScreen::updateEdgeWidthLimit(int bank) {
    // Bands and halves across the picture reach its width or height; the boxes grow from a point until they fill
    // the width, so they take the width as well. Set only when an output setting arrives, from the pattern the bank
    // has then; the value is left as it is, even above the new maximum.
    const int pattern = bankProperty(bank, WipePattern)->value().toInt();
    const int maximum = pattern == 1 || pattern == 3 ? m_iOutHeight : m_iOutWidth;
    Property* width = bankProperty(bank, WipeWidth);
    width->setLimits(width->minimum(), QVariant(maximum));
}

void WipesScreen::slotOutSettingChanged() {
    ISBCDataInterface* data = GetDUZData();
    const VideoFormatContainer* format = data ? data->getOutputFormat() : nullptr;
    // A format not yet known has no size.
    if (!format || format->FormatGetHorActivePixels() == 0 || format->FormatGetVertActiveLines() == 0)
        return;
    const int oldHalfWidth = m_iOutWidth / 2;
    const int oldHalfHeight = m_iOutHeight / 2;
    m_iOutWidth = format->FormatGetHorActivePixels();
    m_iOutHeight = format->FormatGetVertActiveLines();
    for (int b = 0; b < kBanks; ++b) {
        updateEdgeWidthLimit(b);
        // The frame keeps the wipe at its pixel: the offsets from the centre move with the centre, so that the
        // knobs show where the wipe is and a step moves it by one pixel.
        Property* h = bankProperty(b, WipeHPos);
        Property* v = bankProperty(b, WipeVPos);
        h->setValue(QVariant(h->value().toInt() + oldHalfWidth - m_iOutWidth / 2));
        v->setValue(QVariant(v->value().toInt() - oldHalfHeight + m_iOutHeight / 2));
    }
    setUpKnobsToolBar();
}

void WipesScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    const int selected = getSelectedBankIndex();
    struct Row {
        const char* property;
        unsigned refresh;
        void (*apply)(WipesScreen& page, int bank, const QString& value);
    };
    static const Row rows[] = {
        {prop::WP_Type, kWipeRefreshCanvas | kWipeRefreshToolBar | kWipeRefreshButtonBar,
         [](WipesScreen& page, int bank, const QString& v) {
             page.bankProperty(bank, WipePattern)->setValue(QVariant(v));
         }},
        {prop::WP_EdgeType, kWipeRefreshToolBar | kWipeRefreshButtonBar,
         [](WipesScreen& page, int bank, const QString& v) {
             // The frame counts from Hard (0) to Outside Halo (4) and calls Off 5.
             const int code = v.toInt();
             if (code < 0 || code > 5)
                 return;
             const int member = code == 5 ? 0 : code + 1;
             page.bankProperty(bank, WipeEdgeType)->setValue(QVariant(EnumValue(QStringLiteral("DVEBorderMode"), member)));
         }},
        {prop::WP_Direction, kWipeRefreshToolBar,
         [](WipesScreen& page, int bank, const QString& v) {
             const EnumValue direction(QStringLiteral("Direction"), v.toInt());
             bool number = false;
             v.toInt(&number);
             if (number && EnumValue::isValid(QVariant(direction)))
                 page.bankProperty(bank, WipeDirection)->setValue(QVariant(direction));
         }},
        {prop::WP_EdgeWidth, kWipeRefreshKnobs,
         [](WipesScreen& page, int bank, const QString& v) { page.bankProperty(bank, WipeWidth)->setValue(QVariant(v)); }},
        {prop::WP_HPosition, kWipeRefreshKnobs,
         [](WipesScreen& page, int bank, const QString& v) {
             page.bankProperty(bank, WipeHPos)->setValue(QVariant(v.toInt() - page.m_iOutWidth / 2));
         }},
        {prop::WP_VPosition, kWipeRefreshKnobs,
         [](WipesScreen& page, int bank, const QString& v) {
             page.bankProperty(bank, WipeVPos)->setValue(QVariant(page.m_iOutHeight / 2 - v.toInt()));
         }},
        // The Custom Aspect button follows the aspect type, so the button bar is refreshed too.
        {prop::WP_AspectRatioType, kWipeRefreshToolBar | kWipeRefreshButtonBar | kWipeRefreshKnobs,
         [](WipesScreen& page, int bank, const QString& v) {
             const int ratio = v.toInt();
             const int member = getEnumValueForAspectRatio(ratio).toInt();
             page.bankProperty(bank, WipeAspectType)->setValue(QVariant(member));
             if (member != 0)
                 page.bankProperty(bank, WipeAspect)->setValue(QVariant(static_cast<float>(ratio) / 1000.0f));
         }},
        {prop::WP_CustomAspectRatio, kWipeRefreshKnobs,
         [](WipesScreen& page, int bank, const QString& v) {
             page.bankProperty(bank, WipeAspect)->setValue(QVariant(v.toFloat()));
         }},
        {prop::WP_EdgeColor, 0, [](WipesScreen& page, int bank, const QString& v) { page.applyEdgeColor(bank, v); }},
    };
    const Row* found = nullptr;
    for (const Row& row : rows) {
        if (propertyName == QLatin1String(row.property)) {
            found = &row;
            break;
        }
    }
    if (!found) {
        MenuScreen::slotFrameValueChanged(dev, propertyName, value);
        return;
    }
    int bank = -1;
    for (int b = 0; b < kBanks; ++b) {
        if (dev == QLatin1String(kWipeReportBanks[b]))
            bank = b;
    }
    if (bank < 0)
        return;
    found->apply(*this, bank, value);
    if (bank != selected)
        return;
    if (found->refresh & kWipeRefreshCanvas)
        setUpCanvas();
    if (found->refresh & kWipeRefreshToolBar)
        setUpHorizontalToolBar();
    if (found->refresh & kWipeRefreshButtonBar)
        setUpHorizontalButtonBar();
    else if (found->refresh & kWipeRefreshKnobs)
        setUpKnobsToolBar();
}

void WipesScreen::takeControllerState() {
    bool selectedShown = false;
    for (int bank = 0; bank < kBanks; ++bank) {
        if (m_edgeColorReported[static_cast<std::size_t>(bank)])
            continue;
        storeEdgeColor(bank, 0, 0, 0, 0, 0, 0);
        selectedShown = selectedShown || bank == getSelectedBankIndex();
    }
    if (!selectedShown)
        return;
    // An open pop-up shows, and learns, the bank's colour as a report would leave it.
    if (m_pColorPickerPopUp)
        m_pColorPickerPopUp->followLevels(0, 0, 0);
    setUpKnobsToolBar();
}

void WipesScreen::applyEdgeColor(int bank, const QString& value) {
    // Read as three numbers in a row: the first that is no number ends the reading, the rest count as 0.
    const QStringList parts = value.simplified().split(QLatin1Char(' '));
    std::array<unsigned short, 3> levels{};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool number = false;
        const int level = parts.at(i).toInt(&number);
        if (!number)
            break;
        levels[static_cast<std::size_t>(i)] = static_cast<unsigned short>(level);
    }
    const std::size_t b = static_cast<std::size_t>(bank);
    m_edgeColorReported[b] = true;
    if (m_usEdgeY[b] == levels[0] && m_usEdgeCb[b] == levels[1] && m_usEdgeCr[b] == levels[2])
        return;
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short lum = 0;
    YCbCr_2_HSL_UINT(levels[0], levels[1], levels[2], &hue, &sat, &lum);
    storeEdgeColor(bank, levels[0], levels[1], levels[2], hue, sat, lum);
    // The pop-up is open for the bank on display; another bank's colour is not its to show or to learn.
    if (m_pColorPickerPopUp && bank == getSelectedBankIndex())
        m_pColorPickerPopUp->followLevels(levels[0], levels[1], levels[2]);
    setUpKnobsToolBar();
}

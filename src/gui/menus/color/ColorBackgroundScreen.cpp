/*
 * Runs a page that edits four colour backgrounds, one of them selected at a time. A pick from the
 * knobs, the wheel or a swatch image is shown locally first and then goes out through sendBucket.
 * Reports come back through slotColorBGChanged, which converts levels to a colour again, in
 * showColor, only when neither the wheel nor the knobs account for them. Properties, swatches and
 * stored RGB values are indexed by background, while the picker and the knob bar serve just the
 * selected one.
 */
#include "gui/menus/color/ColorBackgroundScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int kColorBGToolBarButtons = 10;
constexpr int kColorBGFirstButton = 3;

MenuScreen::ButtonData colorBGButton(const char* text) {
    return {TouchButton::Click,
            true,
            false,
            true,
            true,
            false,
            QVariant(),
            text,
            Colors::blue,
            Colors::empty,
            Colors::functionButtonColor,
            Colors::white};
}

// The four visible entries stand at positions 3 to 6 and must agree with kColorBGFirstButton and
// kBackgrounds, from which the click handler works out the background.
MenuScreen::ButtonData kColorBGToolBar[kColorBGToolBarButtons] = {
    MenuScreen::hiddenButton(),        MenuScreen::hiddenButton(),        MenuScreen::hiddenButton(),
    colorBGButton("Set\nColor BG\n1"), colorBGButton("Set\nColor BG\n2"), colorBGButton("Set\nColor BG\n3"),
    colorBGButton("Set\nColor BG\n4"), MenuScreen::hiddenButton(),        MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
};

struct ColorBGKnob {
    const char* name;
    const char* label;
    int maximum;
};

// Hue in degrees, saturation and luma in per cent; each starts at 50.
const ColorBGKnob kColorBGKnobs[] = {
    {"Hue", "Color BG Hue", 360},
    {"Sat", "Color BG Saturation", 100},
    {"Luma", "Color BG Luma", 100},
};
constexpr int kColorBGKnobStart = 50;

constexpr QPoint kColorBGCaptionPos{150, 417};
// Swatch i starts at x = 217 + 72 * i, so the four stand at 217, 289, 361 and 433; a width of 64
// leaves gaps of 8.
constexpr int kColorBGSwatchX = 217;
constexpr int kColorBGSwatchStep = 72;
constexpr int kColorBGSwatchY = 423;
constexpr QSize kColorBGSwatchSize{64, 20};

Enum* buildColorModeEnum() {
    auto* modes = new Enum("Mode");
    modes->addMember("HSL", Colors::functionButtonColor, Colors::white);
    modes->addMember("RGB", Colors::functionButtonColor, Colors::white);
    return modes;
}

ColorComponents* colorBGLevels(int i) {
    ISBCDataInterface* data = GetDUZData();
    return data ? data->getColorBG(static_cast<unsigned int>(i)) : nullptr;
}

} // namespace

Enum* const ColorBackgroundScreen::_colorEnum = buildColorModeEnum();

// The properties must exist before the controls, since setUpKnobsToolBar reads them, and the
// properties, swatches and picker must all exist before slotColorBGChanged loads each background
// from the cache. Without a TouchScreenWindow no change reports are connected.
ColorBackgroundScreen::ColorBackgroundScreen(QWidget* parent) : MenuScreen(parent), m_eMode(_colorEnum, 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_COLOR_BACKGROUND));
    pagePrompt = QStringLiteral("Adjust color background");
    menuButtonText = QStringLiteral("Color\nBG");
    setObjectName(QStringLiteral("ColorBackgroundMenuScreen"));
    for (QList<Property*>& properties : m_vProperties) {
        for (const ColorBGKnob& knob : kColorBGKnobs)
            properties.append(new Property(knob.name, knob.label, QVariant(kColorBGKnobStart), QVariant(0),
                                           QVariant(knob.maximum), QVariant(kColorBGKnobStart)));
    }
    createControls();
    for (int i = 0; i < kBackgrounds; ++i)
        slotColorBGChanged(static_cast<unsigned char>(i));
    if (TouchButton* first = hToolBar()->buttons().value(kColorBGFirstButton))
        first->setChecked(true, true);
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalColorBucketChanged, this, &ColorBackgroundScreen::slotColorBGChanged);
    }
}

ColorBackgroundScreen::~ColorBackgroundScreen() {
    // The picker is created without a Qt parent, so the page must delete it itself, as it does the
    // properties.
    delete m_pColorPicker;
    for (QList<Property*>& properties : m_vProperties)
        qDeleteAll(properties);
}

MenuScreen::ButtonData* ColorBackgroundScreen::getHorizToolBarData(int* size) {
    *size = kColorBGToolBarButtons;
    return kColorBGToolBar;
}

void ColorBackgroundScreen::createControls() {
    hasButtonBar = false;
    hasKnobsToolbar = true;
    MenuScreen::createControls();

    m_pCurrentColorLabel = new QLabel(QStringLiteral("CURRENT\nCOLOR"), this);
    QFont bold = m_pCurrentColorLabel->font();
    bold.setWeight(QFont::Bold);
    m_pCurrentColorLabel->setFont(bold);
    m_pCurrentColorLabel->setAlignment(Qt::AlignRight);
    m_pCurrentColorLabel->adjustSize();
    m_pCurrentColorLabel->move(kColorBGCaptionPos);

    for (int i = 0; i < kBackgrounds; ++i) {
        auto* swatch = new QLabel(this);
        swatch->setFrameShape(QFrame::Box);
        // Without auto-fill the label would not paint the palette's Window colour, which is what
        // fillSwatch changes.
        swatch->setAutoFillBackground(true);
        swatch->setGeometry(
            QRect(QPoint(kColorBGSwatchX + kColorBGSwatchStep * i, kColorBGSwatchY), kColorBGSwatchSize));
        m_pColorBGSwatches[static_cast<std::size_t>(i)] = swatch;
        fillSwatch(i, qRgb(255, 0, 0));
    }
    m_pColorPicker = new ColorPickerWheel(this, 0, 0);
    setUpKnobsToolBar();
}

QLabel* ColorBackgroundScreen::swatch(int i) const {
    return i >= 0 && i < kBackgrounds ? m_pColorBGSwatches[static_cast<std::size_t>(i)] : nullptr;
}

QList<int> ColorBackgroundScreen::knobValues(int i) const {
    QList<int> values;
    if (i >= 0 && i < kBackgrounds)
        for (const Property* p : m_vProperties[static_cast<std::size_t>(i)])
            values.append(p->value().toInt());
    return values;
}

bool ColorBackgroundScreen::isActive() const {
    return MenuScreen::_activeMenuScreen == this;
}

void ColorBackgroundScreen::onShow() {
    MenuScreen::onShow();
    // The unique connection keeps a repeated onShow from connecting twice, which would send each
    // pick twice. onHide removes both connections, so a hidden page ignores the picker.
    connect(m_pColorPicker, qOverload<QRgb>(&ColorPicker::ColorPickerSelect), this,
            qOverload<QRgb>(&ColorBackgroundScreen::onPickerColorSelect), Qt::UniqueConnection);
    connect(m_pColorPicker, qOverload<unsigned char, QRgb>(&ColorPicker::ColorPickerSelect), this,
            qOverload<unsigned char, QRgb>(&ColorBackgroundScreen::onPickerColorSelect), Qt::UniqueConnection);
    setUpKnobsToolBar();
}

void ColorBackgroundScreen::onHide() {
    MenuScreen::onHide();
    disconnect(m_pColorPicker, qOverload<QRgb>(&ColorPicker::ColorPickerSelect), this,
               qOverload<QRgb>(&ColorBackgroundScreen::onPickerColorSelect));
    disconnect(m_pColorPicker, qOverload<unsigned char, QRgb>(&ColorPicker::ColorPickerSelect), this,
               qOverload<unsigned char, QRgb>(&ColorBackgroundScreen::onPickerColorSelect));
    m_pColorPicker->hostHidden();
}

// Loads the selected background's three properties into the knob bar and hides the fourth knob;
// call it after changing the selection or the properties. Reports can arrive while another page is
// active, so it does nothing unless this page is the active one.
void ColorBackgroundScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (!isActive() || !knobs)
        return;
    knobs->show();
    const QList<Property*>& properties = m_vProperties[static_cast<std::size_t>(m_iColorBG)];
    for (int k = 0; k < static_cast<int>(std::size(kColorBGKnobs)); ++k) {
        knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(k), properties, static_cast<unsigned>(k), false);
        knobs->knobButton(k)->setText(QString::fromLatin1(kColorBGKnobs[k].name));
    }
    knobs->knobButton(3)->setText(QString());
    knobs->knobButton(3)->hide();
    // Every background's knobs have the same captions and ranges.
    knobs->setKnobTarget(QString::number(m_iColorBG));
}

void ColorBackgroundScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    // Positions 3 to 6 become backgrounds 0 to 3: button 5 selects 5 - 3 = 2, and buttons 3, 4 and
    // 6 are then unchecked.
    const int t = hToolBar()->buttonIndex(button);
    if (t < kColorBGFirstButton || t >= kColorBGFirstButton + kBackgrounds)
        return;
    if (button->isChecked()) {
        m_iColorBG = t - kColorBGFirstButton;
        for (int i = 0; i < kBackgrounds; ++i)
            if (i != m_iColorBG)
                hToolBar()->buttons().at(kColorBGFirstButton + i)->setChecked(false, true);
    } else {
        // The selected background stays selected.
        button->setChecked(true, true);
    }
    setUpKnobsToolBar();
    // The wheel learns what the selected background now shows.
    m_pColorPicker->SetCurrentColor(m_uiColorBGRgb[static_cast<std::size_t>(m_iColorBG)]);
}

// The sender's tag tells which component moved. That one takes the value passed in, and the other
// two are read from the bar: with 120, 60 and 50 on the knobs, 80 from knob 1 gives
// SendColorToFrame(120, 80, 50).
void ColorBackgroundScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    KnobsToolBar* knobs = knobsToolbar();
    if (!button || !knobs)
        return;
    const int k = button->tag().toInt();
    if (k < 0 || k > 2)
        return;
    int hsl[3];
    for (int i = 0; i < 3; ++i)
        hsl[i] = i == k ? value.toInt() : knobs->knobButton(i)->value().toInt();
    SendColorToFrame(hsl[0], hsl[1], hsl[2]);
}

void ColorBackgroundScreen::SendColorToFrame(int hue, int sat, int luma) {
    const QList<int> current = knobValues(m_iColorBG);
    // Values the properties already hold are dropped, so the same colour is not sent again.
    if (current == QList<int>{hue, sat, luma})
        return;
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    // A non-zero result means failure, and then nothing is stored or sent. The outputs come in the
    // order Cr, Y, Cb, unlike the Y, Cb, Cr order of the calls below.
    if (HSL_2_YCbCr(hue, sat, luma, &cr, &y, &cb) != 0)
        return;
    // The colour cache holds what the controller reported: the pick reaches it with the echo, or never.
    setProperties(m_iColorBG, hue, sat, luma);
    const QColor rgb = YCbCr_2_RGB(y, cb, cr);
    if (rgb.isValid()) {
        fillSwatch(m_iColorBG, rgb.rgb());
        m_pColorPicker->SetCurrentColor(rgb.rgb());
        // Every path keeps the stored colour in step with the swatch, so re-selecting this background gives the
        // wheel (and its Learn) the colour shown.
        m_uiColorBGRgb[static_cast<std::size_t>(m_iColorBG)] = rgb.rgb();
    }
    setUpKnobsToolBar();
    sendBucket(y, cb, cr);
}

void ColorBackgroundScreen::onPickerColorSelect(QRgb rgb) {
    UseColor(rgb);
}

// The levels and HSL are read from the picker, not worked out from rgb, so rgb must already be the
// picker's current colour; otherwise the swatch would show one colour and the frame receive
// another. Sending the picker's own levels lets slotColorBGChanged recognise their echo.
void ColorBackgroundScreen::UseColor(unsigned int rgb) {
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    m_pColorPicker->getYCbCr(&y, &cb, &cr);
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short lum = 0;
    m_pColorPicker->getHSL(&hue, &sat, &lum);
    setProperties(m_iColorBG, hue, sat, lum);
    m_uiColorBGRgb[static_cast<std::size_t>(m_iColorBG)] = rgb;
    fillSwatch(m_iColorBG, rgb);
    setUpKnobsToolBar();
    sendBucket(y, cb, cr);
}

void ColorBackgroundScreen::UseColor(const QImage& image, int x, int y) {
    // A null image or a point outside it is ignored. The picker must take the pixel before the
    // other overload runs, because that one reads the levels back from it.
    if (!image.valid(x, y))
        return;
    const QRgb pixel = image.pixel(x, y);
    m_pColorPicker->SetCurrentColor(pixel);
    UseColor(pixel);
}

void ColorBackgroundScreen::onColorBGShortcutButtonClick() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const int n = button->tag().toInt();
    if (n < 0 || n >= ColorPickerWheel::kShortcuts)
        return;
    UseColor(m_pColorPicker->GetShortcutImage(static_cast<unsigned int>(n)), 0, 0);
}

// Here idx picks the slot whose levels are sent, and rgb serves the display. Levels derived again
// from 8-bit RGB could differ from the stored ones by rounding.
void ColorBackgroundScreen::onPickerColorSelect(unsigned char idx, QRgb rgb) {
    ISBCDataInterface* data = GetDUZData();
    if (idx >= ColorPickerWheel::kUserColors || !data || !data->getUserColors())
        return;
    fillSwatch(m_iColorBG, rgb);
    m_uiColorBGRgb[static_cast<std::size_t>(m_iColorBG)] = rgb;
    setUpKnobsToolBar();
    // The stored levels exactly: the properties and the cache follow with the echo.
    const ColorComponents& levels = data->getUserColors()[idx];
    sendBucket(levels[0], levels[1], levels[2]);
}

// Takes a reported change for one background. Indexes of 4 and above, and backgrounds without
// cached levels, are ignored.
void ColorBackgroundScreen::slotColorBGChanged(unsigned char uiColorBGIndex) {
    const int i = uiColorBGIndex;
    ColorComponents* cached = colorBGLevels(i);
    if (i >= kBackgrounds || !cached)
        return;
    const ColorComponents k = *cached;
    if (i == m_iColorBG) {
        unsigned short y = 0;
        unsigned short cb = 0;
        unsigned short cr = 0;
        m_pColorPicker->getYCbCr(&y, &cb, &cr);
        // The report matches the wheel's own levels, so its RGB and HSL are taken as they are;
        // converting the levels back could move the knobs through rounding.
        if (ColorComponents{y, cb, cr} == k) {
            unsigned short hue = 0;
            unsigned short sat = 0;
            unsigned short lum = 0;
            m_pColorPicker->getHSL(&hue, &sat, &lum);
            fillSwatch(i, m_pColorPicker->getRGB());
            m_uiColorBGRgb[static_cast<std::size_t>(i)] = m_pColorPicker->getRGB();
            setProperties(i, hue, sat, lum);
            setUpKnobsToolBar();
            return;
        }
    }
    const QList<int> hsl = knobValues(i);
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    // The knob values already convert to these levels, as after a knob pick whose levels differ
    // slightly from those the wheel derived from 8-bit RGB. They are kept, since converting back
    // could round them to other numbers.
    if (HSL_2_YCbCr(hsl[0], hsl[1], hsl[2], &cr, &y, &cb) == 0 && ColorComponents{y, cb, cr} == k)
        return;
    showColor(i, k);
}

// Here the levels are the source and everything else is derived. The properties are written before
// setUpKnobsToolBar reads them, and the wheel and knobs change only for the selected background.
void ColorBackgroundScreen::showColor(int i, const ColorComponents& levels) {
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short lum = 0;
    const QColor rgb = YCbCr_2_HSL_And_RGB(levels[0], levels[1], levels[2], &hue, &sat, &lum);
    setProperties(i, hue, sat, lum);
    fillSwatch(i, rgb.rgb());
    m_uiColorBGRgb[static_cast<std::size_t>(i)] = rgb.rgb();
    if (i == m_iColorBG) {
        m_pColorPicker->SetCurrentColor(rgb.rgb());
        setUpKnobsToolBar();
    }
}

// A pick sent but never taken (the link dropped first, or the frame began initialising) is reported to no page when
// the frame's report after it matches what the cache holds, as a user colour's does: every background starts again
// from the cache, and the reports that follow change them as usual.
void ColorBackgroundScreen::takeControllerState() {
    // Unlike slotColorBGChanged, this makes no comparison with the wheel or knobs, so local values
    // cannot hold back the cached ones. A background without cached levels keeps what it shows.
    for (int i = 0; i < kBackgrounds; ++i)
        if (const ColorComponents* cached = colorBGLevels(i))
            showColor(i, *cached);
}

// The picker widget is not shown and gets no mouse events itself, so the page passes them on. A
// press goes to the move handler, so touching down is handled without a drag.
void ColorBackgroundScreen::mousePressEvent(QMouseEvent* event) {
    m_pColorPicker->mouseMoveEvent(event);
}

void ColorBackgroundScreen::mouseMoveEvent(QMouseEvent* event) {
    m_pColorPicker->mouseMoveEvent(event);
}

// QColor::fromRgb ignores the alpha bits, so a stored value of 0 paints opaque black. The index
// must be 0 to 3.
void ColorBackgroundScreen::fillSwatch(int i, QRgb rgb) {
    QLabel* label = m_pColorBGSwatches[static_cast<std::size_t>(i)];
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
    label->setPalette(palette);
}

void ColorBackgroundScreen::setProperties(int i, int hue, int sat, int luma) {
    const QList<Property*>& properties = m_vProperties[static_cast<std::size_t>(i)];
    properties.at(0)->setValue(QVariant(hue));
    properties.at(1)->setValue(QVariant(sat));
    properties.at(2)->setValue(QVariant(luma));
}

// Addresses the selected background, so m_iColorBG must be right before the call. With background
// 2 selected, levels 4096, 32768 and 32768 go out for "2" as "4096 32768 32768".
void ColorBackgroundScreen::sendBucket(unsigned short y, unsigned short cb, unsigned short cr) {
    DUZUtilities::FrameSetValue(QString::number(m_iColorBG), QString::fromLatin1(prop::ColorBucket),
                                QStringLiteral("%1 %2 %3").arg(y).arg(cb).arg(cr));
}

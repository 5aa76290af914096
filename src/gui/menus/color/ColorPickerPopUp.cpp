/*
 * Shows a colour wheel in a modal window of its own and passes its picks to the owner. Colours
 * come in through SetCurrentColor or followLevels, which set swatch and wheel together, and go out
 * when the wheel's signal reaches onPickerColorSelect, which updates the swatch and emits the
 * pop-up's own signal. The wheel keeps the levels and HSL, so the getters just ask it. Hiding the
 * window also tells the wheel, whichever way it was closed.
 */
#include "gui/menus/color/ColorPickerPopUp.h"

#include "foundation/ColorConversions.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/color/ColorPickerWheel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QPoint kPopUpWindowPos{88, 70};
constexpr int kPopUpWheelTop = 40;
constexpr QRect kPopUpClose{545, 408, 60, 60};
constexpr QRect kPopUpSwatch{120, 408, 60, 60};
constexpr QPoint kPopUpCaption{121, 370};

} // namespace

ColorPickerPopUp::ColorPickerPopUp(QWidget* parent) : TouchControl(parent) {
    setVisible(false);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // doLayout places the controls through their pointers, so createControls has to run first.
    createControls();
    doLayout();
}

ColorPickerPopUp::~ColorPickerPopUp() {
    // The wheel has no Qt parent, so it is not deleted along with the pop-up's children.
    delete m_pColorPicker;
}

void ColorPickerPopUp::createControls() {
    m_pColorPicker = new ColorPickerWheel(this, 0, kPopUpWheelTop);
    connect(m_pColorPicker, qOverload<QRgb>(&ColorPicker::ColorPickerSelect), this,
            qOverload<QRgb>(&ColorPickerPopUp::onPickerColorSelect));
    connect(m_pColorPicker, qOverload<unsigned char, QRgb>(&ColorPicker::ColorPickerSelect), this,
            qOverload<unsigned char, QRgb>(&ColorPickerPopUp::onPickerColorSelect));

    m_pCloseButton = new TouchButton(this);
    m_pCloseButton->setBackColor(Colors::Keypad::close);
    m_pCloseButton->setText(QStringLiteral("Close"));
    m_pCloseButton->setTag(0);
    m_pCloseButton->setEnabled(true);
    m_pCloseButton->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/TextButtonFont")));
    connect(m_pCloseButton, &TouchButton::clicked, this, &ColorPickerPopUp::onCloseButtonClicked);

    m_pCurrentColorButton = new TouchButton(this);
    m_pCurrentColorButton->setCheckable(false);
    m_pCurrentColorButton->setBorderStyle(TouchButton::Flat);
    m_pCurrentColorButton->setDrawOuterBorderLines(false);
    m_pCurrentColorButton->show();

    m_pCurrentColorLabel = new QLabel(QStringLiteral("CURRENT\nCOLOR"), this);
    QFont bold = m_pCurrentColorLabel->font();
    bold.setWeight(QFont::Bold);
    m_pCurrentColorLabel->setFont(bold);

    setDropShadow(false);
}

void ColorPickerPopUp::doLayout() {
    QWidget* window = DUZUtilities::GetTouchScreenWindowObj();
    // The pop-up is a window of its own, so its position is in screen coordinates; without a main
    // window the offset is used as it stands.
    const QPoint topLeft = window ? window->mapToGlobal(kPopUpWindowPos) : kPopUpWindowPos;
    setGeometry(QRect(topLeft, QSize(kWidth, kHeight)));
    m_pCloseButton->setGeometry(kPopUpClose);
    m_pCurrentColorButton->setGeometry(kPopUpSwatch);
    m_pCurrentColorLabel->adjustSize();
    m_pCurrentColorLabel->setAlignment(Qt::AlignHCenter);
    m_pCurrentColorLabel->move(kPopUpCaption);
}

void ColorPickerPopUp::render(QPainter& painter, QRect rect) {
    // The two fills meet without a gap: with a shadow size of 4 the band is 12 high, and the rest
    // starts 12 down and is 12 shorter.
    const int band = 3 * shadowSize();
    const QRect top(rect.left(), rect.top(), rect.width(), band);
    const QRect rest(rect.left(), rect.top() + band, rect.width(), rect.height() - band);
    painter.fillRect(top, Utils::createGradientBrush(Colors::white, top, Utils::Vertical, 0.2));
    painter.fillRect(rest, Utils::createGradientBrush(Colors::Keypad::pad, rest,
                                                      Utils::Vertical, 0.3));
}

void ColorPickerPopUp::onShow() {}

void ColorPickerPopUp::onHide() {}

void ColorPickerPopUp::SetCurrentColor(unsigned int rgb) {
    m_uiColor = rgb;
    m_pCurrentColorButton->setBackColor(QColor::fromRgb(rgb));
    m_pColorPicker->SetCurrentColor(rgb);
}

void ColorPickerPopUp::getYCbCr(unsigned short* y, unsigned short* cb, unsigned short* cr) const {
    m_pColorPicker->getYCbCr(y, cb, cr);
}

void ColorPickerPopUp::getHSL(unsigned short* hue, unsigned short* sat, unsigned short* lum) const {
    m_pColorPicker->getHSL(hue, sat, lum);
}

void ColorPickerPopUp::followLevels(unsigned short y, unsigned short cb, unsigned short cr) {
    unsigned short shownY = 0;
    unsigned short shownCb = 0;
    unsigned short shownCr = 0;
    getYCbCr(&shownY, &shownCb, &shownCr);
    // An owner reporting back a pick made here can bring the levels the wheel already has;
    // stopping then keeps the wheel's colour and HSL from being replaced by a rounded conversion.
    if (shownY == y && shownCb == cb && shownCr == cr)
        return;
    const QColor colour = YCbCr_2_RGB(y, cb, cr);
    if (!colour.isValid())
        return;
    SetCurrentColor(colour.rgb());
    update();
}

void ColorPickerPopUp::onPickerColorSelect(QRgb rgb) {
    // A pick for an item the owner no longer shows (another keyer, key frame or channel) would colour that one.
    if (!stillOpenedFor())
        return;
    // The wheel made this pick itself, so only the swatch and m_uiColor need to follow before the
    // signal goes on.
    m_pCurrentColorButton->setBackColor(QColor::fromRgb(rgb));
    m_uiColor = rgb;
    emit ColorPickerSelect(rgb);
}

void ColorPickerPopUp::onPickerColorSelect(unsigned char idx, QRgb rgb) {
    if (!stillOpenedFor())
        return;
    m_pCurrentColorButton->setBackColor(QColor::fromRgb(rgb));
    m_uiColor = rgb;
    emit ColorPickerSelect(idx, rgb);
}

void ColorPickerPopUp::onCloseButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // An unset tag also converts to 0, so isValid tells the Close button's real tag 0 from a
    // missing one.
    if (isVisible() && button && button->tag().toInt() == 0 && button->tag().isValid())
        hide();
}

void ColorPickerPopUp::mousePressEvent(QMouseEvent* event) {
    // A press is handled as a move, because the wheel is not a shown widget and gets no mouse
    // events itself. The pointer is null until createControls has run.
    if (m_pColorPicker)
        m_pColorPicker->mouseMoveEvent(event);
}

void ColorPickerPopUp::mouseMoveEvent(QMouseEvent* event) {
    if (m_pColorPicker)
        m_pColorPicker->mouseMoveEvent(event);
}

void ColorPickerPopUp::hideEvent(QHideEvent* event) {
    TouchControl::hideEvent(event);
    if (m_pColorPicker)
        m_pColorPicker->hostHidden();
}

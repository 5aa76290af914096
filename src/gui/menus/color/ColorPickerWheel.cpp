/*
 * Builds a colour-picking block as child controls of a host page and turns touches and button taps
 * into a current colour and a ColorPickerSelect signal. The host forwards its mouse events, and
 * the wheel picture is itself the colour map: the pixel under the point is the colour picked. A
 * shortcut button reports the top-left pixel of its swatch, and a user colour button reads the
 * cached levels. In learn mode a user button stores instead of picking: it sends the current
 * levels to the frame, and its repaint waits for onColorLearnChange. Hiding ends learn mode.
 */
#include "gui/menus/color/ColorPickerWheel.h"

#include "foundation/ColorConversions.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/color/ColorPictures.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>

namespace {

// Control positions within the block.
constexpr QPoint kWheelLearnPos{6, 6};
constexpr int kWheelLearnSize = 60;
constexpr int kWheelUserX = 10;
constexpr int kWheelUserY = 72;
constexpr int kWheelStep = 61;
constexpr int kWheelSwatchSize = 50;
constexpr QRect kWheelSeparator{80, 7, 16, 420};
constexpr int kWheelShortcutX = 119;
constexpr int kWheelShortcutY = 7;

void deleteWheelControl(QWidget* widget) {
    // The host may already have taken its children down with it.
    QPointer<QWidget> guarded(widget);
    delete guarded.data();
}

} // namespace

ColorPickerWheel::ColorPickerWheel(QWidget* host, int xOffset, int yOffset)
    : ColorPicker(host), m_iXOffset(xOffset), m_iYOffset(yOffset) {
    createColorWheelAndControls(host);
}

ColorPickerWheel::~ColorPickerWheel() {
    deleteWheelControl(m_pWheelLabel);
    deleteWheelControl(m_pLearnButton);
    for (TouchButton* button : m_pUserColorButtons)
        deleteWheelControl(button);
    deleteWheelControl(m_pSeparator);
}

void ColorPickerWheel::createColorWheelAndControls(QWidget* host) {
    const int x = m_iXOffset;
    const int y = m_iYOffset;
    // The image is kept beside the label's pixmap because mouseMoveEvent reads its pixels and
    // GetPickerGamutImage hands it out; its size also sets the label's geometry.
    m_gamutImage = ColorPictures::colorWheel();

    m_pWheelLabel = new QLabel(host);
    m_pWheelLabel->setPixmap(QPixmap::fromImage(m_gamutImage));
    m_pWheelLabel->setGeometry(QRect(QPoint(x + kWheelLeft, y + kWheelTop), m_gamutImage.size()));
    m_pWheelLabel->setMouseTracking(true);
    // Touches reach the host, which forwards them here.
    m_pWheelLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pWheelLabel->show();
    // QRect::center() halves the sum of the edges: at offset 0 the label spans x 182 to 531 and y
    // 63 to 412, so the centre is (356, 237). That is 174 pixels in from the top-left, the point
    // the picture is drawn around, so the touch radius and the drawn radius agree.
    m_wheelCenter = m_pWheelLabel->geometry().center();

    m_pLearnButton = Utils::createStdButton(QStringLiteral("Learn"), 0, host);
    m_pLearnButton->setGeometry(x + kWheelLearnPos.x(), y + kWheelLearnPos.y(), kWheelLearnSize, kWheelLearnSize);
    m_pLearnButton->setEnabled(true);
    m_pLearnButton->show();
    connect(m_pLearnButton, &TouchButton::clicked, this, &ColorPickerWheel::onLearnButtonClick);

    for (int i = 0; i < kUserColors; ++i) {
        TouchButton* button = Utils::createStdButton(QString(), i, host);
        button->setGeometry(x + kWheelUserX, y + kWheelUserY + kWheelStep * i, kWheelSwatchSize, kWheelSwatchSize);
        button->setCheckable(false);
        button->setBorderStyle(TouchButton::Flat);
        button->setDrawOuterBorderLines(false);
        button->show();
        // The pointer has to be in the array before setUserColorButton runs, as that method finds
        // the button there by index. In the other order the new button would get no colour until
        // the next echo.
        m_pUserColorButtons[static_cast<std::size_t>(i)] = button;
        setUserColorButton(static_cast<unsigned char>(i));
        connect(button, &TouchButton::clicked, this, &ColorPickerWheel::onUserShortcutButtonClick);
    }
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalColorLearnChange, this, &ColorPickerWheel::onColorLearnChange);

    m_pSeparator = new QFrame(host);
    m_pSeparator->setFrameShape(QFrame::VLine);
    m_pSeparator->setLineWidth(1);
    m_pSeparator->setGeometry(kWheelSeparator.translated(x, y));
    m_pSeparator->show();

    // The swatches and their colours must be loaded before the loop below, which takes a null
    // swatch as missing and paints its button black.
    loadShortcutImages();
    for (int i = 0; i < kShortcuts; ++i) {
        auto* button = new TouchButton(host);
        const QImage& swatch = m_shortcutImages[static_cast<std::size_t>(i)];
        if (swatch.isNull()) {
            button->setBackColor(Colors::black);
        } else {
            button->setBackImage(swatch);
            button->setBackColor(QColor(m_uiShortcutColors[static_cast<std::size_t>(i)]));
        }
        button->setGeometry(x + kWheelShortcutX + kWheelStep * i, y + kWheelShortcutY, kWheelSwatchSize,
                            kWheelSwatchSize);
        button->setCheckable(false);
        button->setBorderStyle(TouchButton::Flat);
        button->setDrawOuterBorderLines(false);
        button->setTag(i);
        button->show();
        m_pShortcutButtons[static_cast<std::size_t>(i)] = button;
        connect(button, &TouchButton::clicked, this, &ColorPickerWheel::onColorShortcutButtonClick);
    }
    setLearnMode(false);
}

void ColorPickerWheel::loadShortcutImages() {
    for (unsigned int i = 0; i < kShortcuts; ++i) {
        m_shortcutImages[i] = ColorPictures::shortcutSwatch(i);
        // A missing swatch leaves its colour at 0, and onColorShortcutButtonClick ignores the tap,
        // so that 0 is not reported as a pick.
        if (!m_shortcutImages[i].isNull())
            m_uiShortcutColors[i] = m_shortcutImages[i].pixel(0, 0);
    }
}

bool ColorPickerWheel::SetShortcutImage(unsigned int n, QImage& image) {
    if (n >= kShortcuts || image.isNull())
        return false;
    m_shortcutImages[n] = image;
    m_uiShortcutColors[n] = image.pixel(0, 0);
    return true;
}

QImage ColorPickerWheel::GetShortcutImage(unsigned int n) const {
    return n < kShortcuts ? m_shortcutImages[n] : QImage();
}

QImage ColorPickerWheel::GetPickerGamutImage() const {
    return m_gamutImage;
}

// A bad index, no data interface and no cached colours all give an invalid QColor, so callers test
// isValid() and need no checks of their own.
QColor ColorPickerWheel::getUserRGBColor(unsigned char idx) const {
    ISBCDataInterface* data = GetDUZData();
    if (idx >= kUserColors || !data || !data->getUserColors())
        return {};
    const ColorComponents& levels = data->getUserColors()[idx];
    QColor c = YCbCr_2_RGB(levels[0], levels[1], levels[2]);
    c.setAlpha(255);
    return c;
}

// A valid colour also proves idx is below 6, which is what makes the array access further down
// stay in range.
void ColorPickerWheel::setUserColorButton(unsigned char idx) {
    const QColor c = getUserRGBColor(idx);
    if (!c.isValid())
        return;
    TouchButton* button = m_pUserColorButtons[idx];
    if (button && button->backColor() != c)
        button->setBackColor(c);
}

TouchButton* ColorPickerWheel::userColorButton(int idx) const {
    return idx >= 0 && idx < kUserColors ? m_pUserColorButtons[static_cast<std::size_t>(idx)] : nullptr;
}

TouchButton* ColorPickerWheel::shortcutButton(int n) const {
    return n >= 0 && n < kShortcuts ? m_pShortcutButtons[static_cast<std::size_t>(n)] : nullptr;
}

void ColorPickerWheel::mousePressEvent(QMouseEvent* event) {
    mouseMoveEvent(event);
}

// The flag drops a move that arrives while the slots of ColorPickerSelect are still running; such
// a move is lost, not queued.
void ColorPickerWheel::mouseMoveEvent(QMouseEvent* event) {
    if (m_bInMouseMove || !event)
        return;
    m_bInMouseMove = true;
    const QPoint p = event->position().toPoint();
    if (m_pWheelLabel && m_pWheelLabel->geometry().contains(p)) {
        const double d = std::hypot(double(p.x() - m_wheelCenter.x()), double(p.y() - m_wheelCenter.y()));
        if (d < kPickRadius) {
            // Host coordinates become picture coordinates: at offset 0 a touch at (356, 237) reads
            // pixel (174, 174), the white centre. The contains() test keeps the pixel inside the
            // picture, and the radius test keeps the touch off its transparent corners.
            const QRgb rgb = m_gamutImage.pixel(p.x() - kWheelLeft - m_iXOffset, p.y() - kWheelTop - m_iYOffset);
            SetCurrentColor(rgb);
            emit ColorPickerSelect(rgb);
        }
    }
    m_bInMouseMove = false;
}

void ColorPickerWheel::onColorShortcutButtonClick() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const unsigned int n = button->tag().toUInt();
    if (n >= kShortcuts || m_shortcutImages[n].isNull())
        return;
    SetCurrentColor(m_uiShortcutColors[n]);
    emit ColorPickerSelect(m_uiShortcutColors[n]);
}

void ColorPickerWheel::onUserShortcutButtonClick() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const int idx = button->tag().toInt();
    if (idx < 0 || idx >= kUserColors)
        return;
    // A learning tap stores and does not pick, so no ColorPickerSelect is emitted. The third
    // button has index 2 and sends slot "3" with its three levels as one string separated by
    // spaces; onColorLearnChange takes the same 1-based number back.
    if (m_bLearnMode) {
        unsigned short y = 0;
        unsigned short cb = 0;
        unsigned short cr = 0;
        getYCbCr(&y, &cb, &cr);
        setLearnMode(false);
        // The button repaints when the controller echoes the stored colour.
        DUZUtilities::FrameSetValue(QString::number(idx + 1), QString::fromLatin1(prop::ColorLearn),
                                    QStringLiteral("%1 %2 %3").arg(y).arg(cb).arg(cr));
        return;
    }
    const QColor c = getUserRGBColor(static_cast<unsigned char>(idx));
    if (!c.isValid()) {
        qDebug() << " colorPickerWheel-User RGB value not valid()";
        return;
    }
    SetCurrentColor(c.rgb());
    // This overload carries the button's index as well, so a listener can tell a user colour from
    // a colour picked on the wheel or a shortcut.
    emit ColorPickerSelect(static_cast<unsigned char>(idx), c.rgb());
}

void ColorPickerWheel::onLearnButtonClick() {
    setLearnMode(!m_bLearnMode);
}

void ColorPickerWheel::onColorLearnChange(unsigned char slot) {
    // Slots are numbered 1 to 6 on the way in; anything else names no button.
    if (slot < 1 || slot > kUserColors)
        return;
    setUserColorButton(static_cast<unsigned char>(slot - 1));
}

void ColorPickerWheel::hostHidden() {
    setLearnMode(false);
}

void ColorPickerWheel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    setLearnMode(false);
}

// The flag and the Learn button's check state change together here, so the button cannot show a
// mode that the next user-button tap would not follow.
void ColorPickerWheel::setLearnMode(bool on) {
    m_bLearnMode = on;
    if (m_pLearnButton)
        m_pLearnButton->setChecked(on, true);
}

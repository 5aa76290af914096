/*
 * Puts an inner label over a background that the bar paints itself, and passes text, font,
 * alignment, margins and frame on to that label. The constructor makes the label first and lays it
 * out afterwards, as doLayout has nothing to place before. Text and colour setters reach the label
 * at once, while background and border come from members that render reads at the next paint.
 */
#include "gui/kit/TitleBar.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/CaptionLabel.h"
#include "gui/kit/Utils.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

TitleBar::TitleBar(QWidget* parent) : TouchControl(parent) {
    createControls();
    doLayout();
}

void TitleBar::createControls() {
    m_label = new CaptionLabel(this);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_label->setAutoFillBackground(false);
    // The extra bottom margin lifts the text to the optical centre of the bar.
    m_label->setContentsMargins(-1, -1, -1, -5);
}

void TitleBar::doLayout() {
    if (m_label)
        m_label->setGeometry(clientRect());
}

// A default brush has no pattern and fills nothing, so a bar that was given no brush paints no
// background.
void TitleBar::render(QPainter& painter, QRect rect) {
    painter.fillRect(rect, m_backgroundBrush);
    if (drawBorder) {
        painter.setPen(borderColor);
        painter.drawRect(rect);
    }
}

void TitleBar::setBackgroundBrush(const QBrush& brush) {
    if (brush == m_backgroundBrush)
        return;
    m_backgroundBrush = brush;
    update();
}

void TitleBar::setText(const QString& text) {
    if (!m_label)
        return;
    // The label keeps its format between calls, so both setters state it; otherwise a text
    // following setRichText would still be read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(text);
}

void TitleBar::setRichText(const QString& text) {
    if (!m_label)
        return;
    m_label->setTextFormat(Qt::RichText);
    m_label->setText(text);
}

// After setRichText this returns the markup, not the visible words.
QString TitleBar::text() const {
    return m_label ? m_label->text() : QString();
}

void TitleBar::setFont(const QFont& font) {
    // A font in points is drawn at as many pixels, as the settings' fonts are.
    if (m_label)
        m_label->setFont(AppSettings::screenFont(font));
}

void TitleBar::setAlignment(Qt::Alignment alignment) {
    if (m_label)
        m_label->setAlignment(alignment);
}

Qt::Alignment TitleBar::alignment() const {
    return m_label ? m_label->alignment() : Qt::Alignment();
}

void TitleBar::setWordWrap(bool on) {
    if (m_label)
        m_label->setWordWrap(on);
}

void TitleBar::setIndent(int indent) {
    if (m_label)
        m_label->setIndent(indent);
}

void TitleBar::setMargin(int margin) {
    if (m_label)
        m_label->setMargin(margin);
}

void TitleBar::setLabelContentsMargins(int left, int top, int right, int bottom) {
    if (m_label)
        m_label->setContentsMargins(left, top, right, bottom);
}

// Replaces all four margins, those from createControls included; with offset 6 the text area
// begins 6 pixels lower.
void TitleBar::setVerticalTextOffset(int offset) {
    setLabelContentsMargins(0, offset, 0, 0);
}

void TitleBar::setFrameStyle(int style, int lineWidth) {
    if (!m_label)
        return;
    m_label->setFrameStyle(style);
    m_label->setLineWidth(lineWidth);
    update();
}

void TitleBar::setTextColor(QColor colour) {
    m_textColor = colour;
    if (m_label)
        Utils::setWidgetTextColor(m_label, colour);
}

// Reports on release and with true alone; no pressed(false) follows.
void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (clickable && event->button() == Qt::LeftButton)
        emit pressed(true);
}

#include "gui/controls/VirtualKeypadBase.h"

#include "gui/shell/AppSettings.h"
#include "gui/shell/Colors.h"
#include "gui/shell/TitleBar.h"
#include "gui/shell/Utils.h"

#include <QPainter>

namespace {
constexpr int kBaseTitleHeight = 56;
constexpr int kBaseIndicatorHeight = 32;
constexpr int kFrameUndoDepth = 2;
} // namespace

VirtualKeypadBase::VirtualKeypadBase(QWidget* parent, bool titleOnly) : TouchControl(parent), m_bTitleOnly(titleOnly) {
    setDropShadow(Settings().value(QStringLiteral("KeyPad/Shadow")).toBool());
    createControls();
}

void VirtualKeypadBase::createControls() {
    m_pTitle = new TitleBar(this);
    m_pTitle->setObjectName(QStringLiteral("Title"));
    m_pTitle->setBackgroundBrush(QBrush(Colors::Keypad::title));
    m_pTitle->setTextColor(Colors::black);
    m_pTitle->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/TitleFont")));
    m_pTitle->setWordWrap(true);
    if (!m_bTitleOnly) {
        m_pIndicator = new TitleBar(this);
        m_pIndicator->setObjectName(QStringLiteral("Indicator"));
        m_pIndicator->setBackgroundBrush(QBrush(Colors::subTitleYellow));
        m_pIndicator->setTextColor(Colors::black);
        m_pIndicator->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/IndicatorFont")));
        m_pIndicator->drawBorder = true;
        m_pIndicator->borderColor = Colors::black;
    }
}

QVariant VirtualKeypadBase::value() const {
    return QVariant(indicatorText().toDouble());
}

void VirtualKeypadBase::setValue(QVariant value) {
    m_sStoredValue = value.toString();
    setIndicatorText(m_sStoredValue);
    addUndo(m_sStoredValue);
}

void VirtualKeypadBase::show() {
    raise();
    setVisible(true);
}

void VirtualKeypadBase::addUndo(QString text) {
    m_undo.append(text);
    if (m_undo.size() > kFrameUndoDepth)
        m_undo.removeFirst();
}

QString VirtualKeypadBase::getUndo() {
    if (m_undo.isEmpty())
        return QString();
    if (m_undo.size() > 1)
        m_undo.swapItemsAt(0, 1);
    return m_undo.last();
}

void VirtualKeypadBase::onHide() {
    setTitle(QString());
    setIndicatorText(QString());
    m_undo.clear();
}

void VirtualKeypadBase::setTitle(QString title) {
    m_pTitle->setText(title);
}

QString VirtualKeypadBase::title() const {
    return m_pTitle->text();
}

void VirtualKeypadBase::setIndicatorText(const QString& text) {
    if (m_pIndicator)
        m_pIndicator->setText(text);
}

QString VirtualKeypadBase::indicatorText() const {
    return m_pIndicator ? m_pIndicator->text() : QString();
}

int VirtualKeypadBase::contentTop() const {
    const QWidget* last = m_bTitleOnly ? static_cast<QWidget*>(m_pTitle) : m_pIndicator;
    return last->y() + last->height();
}

void VirtualKeypadBase::layoutHeader(int width) {
    const int s = shadowSize();
    m_pTitle->setGeometry(s, s, width - 2 * s, kBaseTitleHeight);
    if (m_pIndicator)
        m_pIndicator->setGeometry(s, s + kBaseTitleHeight + s / 2, width - 2 * s, kBaseIndicatorHeight);
}

void VirtualKeypadBase::render(QPainter& painter, QRect rect) {
    painter.fillRect(rect, Utils::createGradientBrush(Colors::Keypad::pad, rect, Utils::Vertical, 0.8));
    painter.setPen(Colors::black);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

#include "gui/controls/VirtualKeypad.h"

#include "gui/shell/TouchButton.h"

#include <QFont>
#include <QLabel>
#include <algorithm>

namespace {
constexpr int kUndoDepth = 2;
const QChar kLeftArrow(0x2190);
} // namespace

const VirtualKeypad::sCaptionData VirtualKeypad::ButtonData[kButtonCount] = {
    {QString(), DefaultValue, false},
    {QString(), Blank, false},
    {QString(), Backspace, true},
    {QStringLiteral("Undo"), Undo, true},
    {QStringLiteral("7"), Key7, true},
    {QStringLiteral("8"), Key8, true},
    {QStringLiteral("9"), Key9, true},
    {QStringLiteral("Clear"), Clear, true},
    {QStringLiteral("4"), Key4, true},
    {QStringLiteral("5"), Key5, true},
    {QStringLiteral("6"), Key6, true},
    {QStringLiteral("Trim -"), TrimMinus, true},
    {QStringLiteral("1"), Key1, true},
    {QStringLiteral("2"), Key2, true},
    {QStringLiteral("3"), Key3, true},
    {QStringLiteral("Trim +"), TrimPlus, true},
    {QStringLiteral("+/-"), PlusMinus, true},
    {QStringLiteral("0"), Key0, true},
    {QStringLiteral("."), DecimalPoint, true},
    {QStringLiteral("Enter"), Enter, true},
};

VirtualKeypad::VirtualKeypad(QWidget* parent, bool titleOnly) : VirtualButtonKeypad(parent, titleOnly) {
    createControls();
    hide();
}

void VirtualKeypad::createControls() {
    if (gridButtons().size() != kButtonCount)
        return;
    for (int n = 0; n < kButtonCount; ++n) {
        TouchButton* button = gridButtons().at(n);
        const sCaptionData& row = ButtonData[n];
        if (row.id == Backspace) {
            button->setText(QString(kLeftArrow));
            button->titleBar()->setFont(QFont(QStringLiteral("Dingbats"), 21));
        } else {
            button->setText(row.caption);
        }
        button->setTag(row.id);
        button->setEnabled(row.enabled);
        connect(button, &TouchButton::clicked, this, &VirtualKeypad::onKeypadButtonClicked, Qt::UniqueConnection);
    }
    showText(m_sText);
}

void VirtualKeypad::doLayout() {
    // Beside the knob bar at the right edge of the screen.
    if (QWidget* screen = parentWidget())
        move(std::max(0, screen->width() - width() - 80), 60);
}

void VirtualKeypad::show() {
    doLayout();
    raise();
    TouchControl::show();
}

void VirtualKeypad::setDefaultValueState(bool on) {
    m_bDefaultValueState = on;
    TouchButton* key = buttonById(DefaultValue);
    if (!key)
        return;
    if (on) {
        key->setText(QStringLiteral("Default\nValue"));
        key->setEnabled(true);
        connect(key, &TouchButton::clicked, this, &VirtualKeypad::onKeypadButtonClicked, Qt::UniqueConnection);
    } else {
        key->setText(QString());
        key->setEnabled(false);
        disconnect(key, &TouchButton::clicked, this, &VirtualKeypad::onKeypadButtonClicked);
    }
}

void VirtualKeypad::setTrimAndInvertState(bool on) {
    for (int id : {TrimMinus, TrimPlus, PlusMinus}) {
        if (TouchButton* key = buttonById(id))
            key->setEnabled(on);
    }
}

void VirtualKeypad::setInvertState(bool on) {
    if (TouchButton* key = buttonById(PlusMinus))
        key->setEnabled(on);
}

void VirtualKeypad::setMinMaxDefaultValue(QVariant minimum, QVariant maximum, QVariant defaultValue) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_default = defaultValue;
}

bool VirtualKeypad::isFloatingPoint() const {
    return m_minimum.typeId() == QMetaType::Double || m_minimum.typeId() == QMetaType::Float;
}

void VirtualKeypad::setValue(QVariant value) {
    const double number = value.toDouble();
    showText(isFloatingPoint() ? QString::number(number) : QString::number(static_cast<long long>(number)));
}

void VirtualKeypad::addUndo(QString text) {
    m_undo.append(text);
    while (m_undo.size() > kUndoDepth)
        m_undo.removeFirst();
}

void VirtualKeypad::showText(const QString& text) {
    m_sText = text;
    setIndicatorText(text);
}

void VirtualKeypad::deliver(ValueUsage usage) {
    m_value = QVariant(m_sText.toDouble());
    emit valueReady(&m_value, usage);
}

void VirtualKeypad::onKeypadButtonClicked() {
    if (auto* key = qobject_cast<TouchButton*>(sender()))
        updateKeypad(static_cast<Buttons>(key->tag().toInt()));
}

void VirtualKeypad::onExternalKeypadButtonClicked(QString, QString value) {
    bool ok = false;
    const int key = value.toInt(&ok);
    if (ok && isVisible())
        updateKeypad(static_cast<Buttons>(key));
}

void VirtualKeypad::updateKeypad(VirtualKeypad::Buttons key) {
    QString text = m_sText;
    switch (key) {
    case Key0:
    case Key1:
    case Key2:
    case Key3:
    case Key4:
    case Key5:
    case Key6:
    case Key7:
    case Key8:
    case Key9: {
        const QString digit = QString::number(int(key));
        if (text == QLatin1String("0"))
            text = digit;
        else if (text == QLatin1String("-0"))
            text = QLatin1Char('-') + digit;
        else
            text += digit;
        break;
    }
    case Backspace:
        if (text.size() < 2)
            text = QStringLiteral("0");
        else
            text.chop(1);
        break;
    case TrimPlus:
        m_bLastKeyTrim = true;
        deliver(Add);
        return;
    case TrimMinus:
        m_bLastKeyTrim = true;
        deliver(Subtract);
        return;
    case Clear:
        text = QStringLiteral("0");
        break;
    case DecimalPoint:
        if (isFloatingPoint() && !text.contains(QLatin1Char('.')))
            text += QLatin1Char('.');
        break;
    case PlusMinus:
        if (text.startsWith(QLatin1Char('-')))
            text.remove(0, 1);
        else
            text.prepend(QLatin1Char('-'));
        break;
    case Undo:
        // The older of the two kept entries is the value before the last change.
        if (!m_undo.isEmpty())
            text = m_undo.first();
        break;
    case Enter:
        m_bLastKeyTrim = false;
        deliver(Set);
        return;
    case DefaultValue:
        if (m_bDefaultValueState && m_default.isValid())
            text = isFloatingPoint() ? QString::number(m_default.toDouble()) : QString::number(m_default.toInt());
        break;
    case Blank:
        break;
    }
    m_bLastKeyTrim = false;
    showText(text);
}

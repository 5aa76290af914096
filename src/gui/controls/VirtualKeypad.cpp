#include "gui/controls/VirtualKeypad.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include <QFont>
#include <QKeyEvent>
#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace {
const QChar kLeftArrow(0x2190);

bool isReal(const QVariant& limit) {
    return limit.typeId() == QMetaType::Double || limit.typeId() == QMetaType::Float;
}

// "-", "." or nothing reads as 0, a value nobody typed.
bool showsNoDigit(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

bool typesNoPrintableCharacter(const QString& typed) {
    const QList<uint> characters = typed.toUcs4();
    return std::any_of(characters.cbegin(), characters.cend(), [](uint c) { return !QChar::isPrint(char32_t(c)); });
}
} // namespace

const QString VirtualKeypad::sksWholeNumberMessage =
    QStringLiteral("This value is a whole number. Please enter it without a decimal point");
const QString VirtualKeypad::sksWholeNumberTitle = QStringLiteral("Keypad: Whole numbers only");
const QString VirtualKeypad::sksNoSignMessage =
    QStringLiteral("This value cannot be negative. Please enter it without a minus sign");
const QString VirtualKeypad::sksNoSignTitle = QStringLiteral("Keypad: No negative numbers");

const VirtualKeypad::sCaptionData VirtualKeypad::ButtonData[kButtonCount] = {
    {QString(), Default, false},           {QString(), None, false},
    {QString(), Backspace, true},          {QStringLiteral("Undo"), Undo, true},
    {QStringLiteral("7"), Seven, true},    {QStringLiteral("8"), Eight, true},
    {QStringLiteral("9"), Nine, true},     {QStringLiteral("Clear"), Clear, true},
    {QStringLiteral("4"), Four, true},     {QStringLiteral("5"), Five, true},
    {QStringLiteral("6"), Six, true},      {QStringLiteral("Trim -"), TrimMinus, true},
    {QStringLiteral("1"), One, true},      {QStringLiteral("2"), Two, true},
    {QStringLiteral("3"), Three, true},    {QStringLiteral("Trim +"), TrimPlus, true},
    {QStringLiteral("+/-"), Invert, true}, {QStringLiteral("0"), Zero, true},
    {QStringLiteral("."), Period, true},   {QStringLiteral("Enter"), Enter, true},
};

VirtualKeypad::VirtualKeypad(QWidget* parent, bool embedded) : VirtualButtonKeypad(parent, false, embedded) {
    createControls();
    setIndicatorText(QStringLiteral("0"));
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
            button->titleBar()->setFont(AppSettings::screenFont(QFont(QStringLiteral("Dingbats"), 21)));
        } else {
            button->setText(row.caption);
        }
        button->setTag(row.id);
        button->setEnabled(row.enabled);
        connect(button, &TouchButton::clicked, this, &VirtualKeypad::onKeypadButtonClicked, Qt::UniqueConnection);
    }
}

void VirtualKeypad::onShow() {
    restartEntry();
}

void VirtualKeypad::restartEntry() {
    m_bEntryStarted = false;
    m_bSignChosen = false;
    m_bTrim = false;
    m_bTyping = false;
}

void VirtualKeypad::onHide() {
    VirtualButtonKeypad::onHide();
    m_bTrim = false;
    m_bNoValue = false;
}

void VirtualKeypad::showNoValue() {
    VirtualButtonKeypad::showNoValue();
    restartEntry();
    m_bNoValue = true;
}

void VirtualKeypad::setValue(QVariant value) {
    VirtualButtonKeypad::setValue(value);
    m_bNoValue = false;
}

void VirtualKeypad::beginTyping() {
    m_bTrim = false;
    m_bTyping = true;
}

void VirtualKeypad::setKeyState(TouchButton* key, bool on) {
    if (!key)
        return;
    key->setEnabled(on);
    if (on)
        connect(key, &TouchButton::clicked, this, &VirtualKeypad::onKeypadButtonClicked, Qt::UniqueConnection);
    else
        disconnect(key, nullptr, nullptr, nullptr);
}

void VirtualKeypad::retireKey(TouchButton* key, bool emptyCaption) {
    if (!key)
        return;
    key->setEnabled(false);
    if (emptyCaption)
        key->setText(QString());
    disconnect(key, nullptr, nullptr, nullptr);
}

void VirtualKeypad::setDefaultValueState(bool on) {
    TouchButton* key = buttonById(Default);
    if (!key)
        return;
    key->setText(on ? QStringLiteral("Default\nValue") : QString());
    setKeyState(key, on);
}

void VirtualKeypad::setTrimAndInvertState(bool on) {
    for (TouchButton* key : gridButtons()) {
        const int id = key->tag().toInt();
        if (id == TrimMinus || id == TrimPlus || id == Invert)
            setKeyState(key, on);
    }
}

void VirtualKeypad::setInvertState(bool on) {
    setKeyState(buttonById(Invert), on);
}

void VirtualKeypad::setMinMaxValue(QVariant minimum, QVariant maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    setDefaultValueState(false);
}

void VirtualKeypad::setMinMaxDefaultValue(QVariant minimum, QVariant maximum, QVariant defaultValue) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_default = defaultValue;
    setDefaultValueState(defaultValue.isValid());
}

void VirtualKeypad::setDefaultValue(QVariant defaultValue) {
    m_default = defaultValue;
    if (defaultValue.isValid())
        setDefaultValueState(true);
}

// A real limit (double or float, as a real-valued knob is bound) takes fractions; limits that are both whole numbers
// take whole numbers only. Without limits the keypad edits something other than a number and types no point.
bool VirtualKeypad::allowsDecimalPoint() const {
    return isReal(m_minimum) || isReal(m_maximum);
}

bool VirtualKeypad::wholeNumbersOnly() const {
    return (m_minimum.isValid() || m_maximum.isValid()) && !allowsDecimalPoint();
}

bool VirtualKeypad::refusesEntry(const QString& text) const {
    if (!wholeNumbersOnly())
        return false;
    // A point with no digit reads as 0, a value nobody typed: it is refused as a fraction is.
    const double value = text.toDouble();
    const bool digits = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    if (value == std::trunc(value) && (digits || !text.contains(QLatin1Char('.'))))
        return false;
    // Dropping the point would send ten times what was typed; the message says why nothing is sent.
    DUZUtilities::ShowGlobalMessage(sksWholeNumberMessage, sksWholeNumberTitle, kErrorSeverity, true);
    return true;
}

void VirtualKeypad::report(ValueUsage usage, const QString& text) {
    // An entry for an item that has gone or left the page's selection would land on another item.
    if (!stillOpenedFor())
        return;
    m_result = QVariant(text.toDouble());
    emit valueReady(&m_result, usage);
}

void VirtualKeypad::HandleENTERBtn() {
    const QString text = indicatorText();
    if (m_bNoValue || refusesEntry(text) || showsNoDigit(text))
        return;
    m_bEntryStarted = false;
    m_bSignChosen = false;
    m_bTrim = false;
    m_bTyping = false;
    report(Set, text);
}

void VirtualKeypad::startEntry(QString& text) {
    if (m_bEntryStarted)
        return;
    // A sign chosen before the first digit belongs to the new number; the shown value's own sign does not.
    text = m_bSignChosen && text.startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    m_bEntryStarted = true;
    m_bSignChosen = false;
}

void VirtualKeypad::onKeypadButtonClicked(bool) {
    if (auto* key = qobject_cast<TouchButton*>(sender()))
        updateKeypad(static_cast<Buttons>(key->tag().toInt()));
}

void VirtualKeypad::onExternalKeypadButtonClicked(QString kind, QString value) {
    if (!isVisible())
        return;
    static const struct {
        const char* kind;
        Buttons key;
    } kNamedKeys[] = {
        {"Enter", Enter},   {"Clear", Clear},     {"Backspace", Backspace}, {"Period", Period},
        {"Invert", Invert}, {"TrimUp", TrimPlus}, {"TrimDown", TrimMinus},  {"Default", Default},
    };
    Buttons key = None;
    if (kind == QLatin1String("Number")) {
        key = static_cast<Buttons>(value.toUInt()); // no number reads 0
    } else {
        for (const auto& named : kNamedKeys) {
            if (kind == QLatin1String(named.kind))
                key = named.key;
        }
    }
    if (key != None && key >= Zero && key < None)
        updateKeypad(key);
}

void VirtualKeypad::updateKeypad(VirtualKeypad::Buttons key) {
    QString text = indicatorText();
    switch (key) {
    case Zero:
    case One:
    case Two:
    case Three:
    case Four:
    case Five:
    case Six:
    case Seven:
    case Eight:
    case Nine:
        beginTyping();
        startEntry(text);
        if (text == QLatin1String("0"))
            text.clear();
        else if (text == QLatin1String("-0"))
            text = QStringLiteral("-");
        text += QString::number(int(key));
        break;
    case Backspace:
        m_bEntryStarted = true;
        beginTyping();
        if (text.size() < 2)
            text = QStringLiteral("0");
        else
            text.chop(1);
        break;
    case Clear:
        beginTyping();
        text = QStringLiteral("0");
        break;
    case Period:
        m_bTrim = false;
        if (!allowsDecimalPoint() && !wholeNumbersOnly())
            return;
        // On a whole-number value the point shows as typed and Enter refuses the fraction.
        beginTyping();
        startEntry(text);
        if (!text.contains(QLatin1Char('.')))
            text += QLatin1Char('.');
        break;
    case Invert:
        beginTyping();
        // Pressed before any digit it chooses the sign of the number about to be typed; the shown value takes it
        // meanwhile, so Enter now sends the negated value.
        if (!m_bEntryStarted)
            m_bSignChosen = true;
        if (text.startsWith(QLatin1Char('-')))
            text.remove(0, 1);
        else if (!text.isEmpty())
            text.prepend(QLatin1Char('-'));
        break;
    case TrimPlus:
    case TrimMinus:
        if (m_bNoValue || refusesEntry(text) || showsNoDigit(text))
            return;
        m_bEntryStarted = false;
        m_bSignChosen = false;
        m_bTrim = true;
        m_bTyping = false;
        report(key == TrimPlus ? Add : Subtract, text);
        return;
    case Undo:
        m_bEntryStarted = false;
        m_bSignChosen = false;
        m_bTrim = false;
        m_bTyping = false;
        if (undoList().isEmpty()) {
            // Nothing was kept to put back (no value was shown): the keypad shows what it opened with, unsent.
            text = storedValue();
            m_bNoValue = text.isEmpty();
            break;
        }
        text = getUndo();
        m_bUndoing = true;
        report(Set, text);
        m_bUndoing = false;
        break;
    case Enter:
        HandleENTERBtn();
        return;
    case Cancel:
        setIndicatorText(storedValue());
        hide();
        return;
    case Default:
        if (!m_default.isValid())
            return;
        m_bEntryStarted = false;
        m_bSignChosen = false;
        // The default is the operator's choice until Enter sends it, as a typed number is.
        beginTyping();
        text = QString::number(m_default.toDouble(), 'g', 6);
        break;
    case Close:
    case TC:
    case None:
        return;
    }
    // Until a key shows a number (+/- or a Backspace on no value shows none), there is still nothing to send.
    if (!text.isEmpty())
        m_bNoValue = false;
    setIndicatorText(text);
}

void VirtualKeypad::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Backspace) {
        m_bEntryStarted = true;
        beginTyping();
        QString text = indicatorText();
        if (!text.isEmpty()) {
            text.chop(1);
            setIndicatorText(text);
        }
    } else if (key == Qt::Key_Delete) {
        return;
    } else if (key == Qt::Key_Escape) {
        // As the keyboard's Escape and the Close button: closed, nothing sent.
        closeUnsent();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The keypad's own Enter, so a keypad that checks its entry checks a typed Return the same way.
        updateKeypad(Enter);
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // A typed digit is the keypad's own digit key, so a time or date keypad builds its entry as from its keys.
        updateKeypad(static_cast<Buttons>(key - Qt::Key_0));
    } else if (key == Qt::Key_Minus) {
        // The sign key of a number keypad; where the sign is not offered the minus is refused, not dropped.
        if (!m_minimum.isValid() && !m_maximum.isValid())
            return;
        const TouchButton* invert = buttonById(Invert);
        if (invert && invert->isEnabled())
            VirtualKeypad::updateKeypad(Invert);
        else
            DUZUtilities::ShowGlobalMessage(sksNoSignMessage, sksNoSignTitle, kErrorSeverity, true);
    } else if (key > Qt::Key_Minus && !event->text().isEmpty() && !typesNoPrintableCharacter(event->text())) {
        // Keys that type nothing (Shift, arrows) or no printable character (Tab, Ctrl+V) leave the entry alone.
        VirtualKeypad::updateKeypad(Period);
    }
}

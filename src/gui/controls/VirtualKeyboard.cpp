#include "gui/controls/VirtualKeyboard.h"

#include "gui/shell/AppSettings.h"
#include "gui/shell/Colors.h"
#include "gui/shell/DUZUtilities.h"
#include "gui/shell/TouchButton.h"

#include <QFont>
#include <QLabel>
#include <QPointer>

namespace {

using KeyboardRow = VirtualKeyboard::sKeyData;
const QColor kKeyboardGrey = Colors::KeyBoard::grayButton;
const QColor kKeyboardFunction = Colors::KeyBoard::functionButtonColor;
const QColor kKeyboardSubMenu = Colors::KeyBoard::subMenuButtonColor;

// A one-unit grey character key; its caption is what it types.
KeyboardRow charKey(const char* lower, const char* upper, bool namesExcluded = false) {
    return {
        QString::fromLatin1(lower), QString::fromLatin1(upper), kKeyboardGrey, 1, 0, false, 0, 0, false, namesExcluded};
}
KeyboardRow wordKey(const char* caption, QColor colour, double width, double gap, bool newRow) {
    const QString text = QString::fromLatin1(caption);
    return {text, text, colour, width, gap, newRow, 0, 0, true, false};
}
KeyboardRow blankKey(const char* caption, QColor colour, double width, bool newRow, bool namesExcluded) {
    const QString text = QString::fromLatin1(caption);
    return {text, text, colour, width, 0, newRow, 0, 0, false, namesExcluded};
}

const QChar kBackspaceArrow(0x2190);

} // namespace

const VirtualKeyboard::sKeyData VirtualKeyboard::keyData[kKeyCount] = {
    // Row 1, indexes 0-13.
    charKey(" ", " "),
    charKey("1", "1"),
    charKey("2", "2"),
    charKey("3", "3"),
    charKey("4", "4"),
    charKey("5", "5"),
    charKey("6", "6"),
    charKey("7", "7"),
    charKey("8", "8"),
    charKey("9", "9"),
    charKey("0", "0"),
    charKey("-", "-"),
    charKey("=", "="),
    wordKey("Backspace", kKeyboardSubMenu, 1.5, 0, false),
    // Row 2, indexes 14-27.
    blankKey(" ", kKeyboardFunction, 1.5, true, false),
    charKey("q", "Q"),
    charKey("w", "W"),
    charKey("e", "E"),
    charKey("r", "R"),
    charKey("t", "T"),
    charKey("y", "Y"),
    charKey("u", "U"),
    charKey("i", "I"),
    charKey("o", "O"),
    charKey("p", "P"),
    charKey("[", "{", true),
    charKey("]", "}", true),
    charKey(" ", " ", true),
    // Row 3, indexes 28-40.
    wordKey("Caps Lock", kKeyboardSubMenu, 2, 0, true),
    charKey("a", "A"),
    charKey("s", "S"),
    charKey("d", "D"),
    charKey("f", "F"),
    charKey("g", "G"),
    charKey("h", "H"),
    charKey("j", "J"),
    charKey("k", "K"),
    charKey("l", "L"),
    charKey(";", ":"),
    charKey("+", "*"),
    wordKey("Enter", kKeyboardFunction, 1.5, 0, false),
    // Row 4, indexes 41-52.
    blankKey("", kKeyboardFunction, 2.25, true, false),
    charKey("z", "Z"),
    charKey("x", "X"),
    charKey("c", "C"),
    charKey("v", "V"),
    charKey("b", "B"),
    charKey("n", "N"),
    charKey("m", "M"),
    charKey("<", "<", true),
    charKey(">", ">", true),
    charKey("?", "?"),
    blankKey(" ", kKeyboardFunction, 2.25, false, false),
    // Row 5, indexes 53-55.
    wordKey("Cancel", kKeyboardSubMenu, 1.5, 0.75, true),
    {QStringLiteral("space"), QStringLiteral("space"), kKeyboardFunction, 10, 0.75, false, ' ', ' ', false, false},
    wordKey("Cancel", kKeyboardSubMenu, 1.5, 1, false),
};

VirtualKeyboard::VirtualKeyboard(QWidget* parent) : VirtualKeypadBase(parent, false) {
    resize(2 * kFirstKeyX + 15 * kKeyUnit, kFirstKeyY + 5 * kKeyUnit + kFirstKeyX);
    layoutHeader(width());
    createControls();
    doLayout();
    setButtonsText(false);
}

VirtualKeyboard* VirtualKeyboard::instance() {
    static QPointer<VirtualKeyboard> keyboard;
    if (keyboard.isNull()) {
        keyboard = new VirtualKeyboard(DUZUtilities::GetTouchScreenWindowObj());
        keyboard->hide();
    }
    return keyboard.data();
}

void VirtualKeyboard::createControls() {
    if (!titleBar() || !m_keys.isEmpty())
        return;
    for (int index = 0; index < kKeyCount; ++index) {
        const sKeyData& row = keyData[index];
        auto* key = new TouchButton(this);
        key->setBackColor(row.color);
        key->setTag(index);
        key->titleBar()->setFont(AppSettings::fontValue(row.textKey ? QStringLiteral("KeyBoard/TextButtonFont")
                                                                    : QStringLiteral("KeyBoard/CharacterButtonFont")));
        connect(key, &TouchButton::clicked, this, &VirtualKeyboard::onButtonClicked);
        m_keys.append(key);
    }
}

void VirtualKeyboard::doLayout() {
    if (m_keys.size() != kKeyCount)
        return;
    layoutHeader(width());
    int x = kFirstKeyX;
    int y = kFirstKeyY;
    for (int index = 0; index < kKeyCount; ++index) {
        const sKeyData& row = keyData[index];
        if (row.newRow) {
            y += kKeyUnit;
            x = kFirstKeyX;
        }
        const int keyWidth = static_cast<int>(kKeyUnit * row.width);
        m_keys.at(index)->setGeometry(x, y, keyWidth, kKeyUnit);
        x = static_cast<int>(x + keyWidth + row.gap * kKeyUnit);
    }
}

void VirtualKeyboard::setButtonsText(bool shifted) {
    m_bShifted = shifted;
    for (int index = 0; index < m_keys.size(); ++index) {
        const sKeyData& row = keyData[index];
        TouchButton* key = m_keys.at(index);
        const QString caption = shifted ? row.upper : row.lower;
        const bool enabled = caption != QLatin1String(" ") && !(m_bNameOnly && row.namesExcluded) &&
                             !(m_bCapsOnly && caption == QLatin1String("Caps Lock"));
        key->setEnabled(enabled);
        if (caption == QLatin1String("Backspace")) {
            key->titleBar()->setFont(QFont(QStringLiteral("Dingbats"), 18));
            key->setText(enabled ? QString(kBackspaceArrow) : QString());
        } else {
            key->setText(enabled ? caption : QString());
        }
    }
}

void VirtualKeyboard::setNameOnlyMode(bool on) {
    m_bNameOnly = on;
    setButtonsText(m_bShifted);
}

void VirtualKeyboard::setCapsOnlyMode(bool on) {
    m_bCapsOnly = on;
    setButtonsText(m_bShifted);
}

void VirtualKeyboard::setText(const QString& text) {
    m_sText = text;
    setIndicatorText(text);
}

void VirtualKeyboard::onButtonClicked() {
    auto* key = qobject_cast<TouchButton*>(sender());
    if (!key)
        return;
    const int index = key->tag().toInt();
    if (index < 0 || index >= kKeyCount)
        return;
    const sKeyData& row = keyData[index];
    const QString caption = m_bShifted ? row.upper : row.lower;
    if (caption == QLatin1String("Cancel")) {
        hide();
    } else if (caption == QLatin1String("Enter")) {
        emit textAccepted(m_sText);
        hide();
    } else if (caption == QLatin1String("Caps Lock")) {
        setButtonsText(!m_bShifted);
    } else if (caption == QLatin1String("Backspace")) {
        m_sText.chop(1);
        setText(m_sText);
    } else if (m_sText.size() < m_iMaxLength) {
        const char insert = m_bShifted ? row.insertUpper : row.insertLower;
        setText(m_sText + (insert != 0 ? QString(QLatin1Char(insert)) : caption));
    }
}

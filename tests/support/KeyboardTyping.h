#pragma once

// Typing on the one on-screen keyboard as the operator does: its own keys by real clicks, or a physical keyboard's
// keys as key events, then Enter.
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/TouchButton.h"

#include <QString>
#include <QTest>

namespace keyboard_typing {

// The enabled on-screen key showing that caption, or none.
inline TouchButton* shownKey(const QString& caption) {
    for (TouchButton* key : VirtualKeyboard::instance()->keys()) {
        if (key->isEnabled() && key->text() == caption)
            return key;
    }
    return nullptr;
}

inline bool click(TouchButton* key) {
    if (key == nullptr || !key->isVisible())
        return false;
    QTest::mouseClick(key, Qt::LeftButton);
    return true;
}

// Clicks the key of each character in turn ("space" for a space), pressing Caps Lock first when only the other
// case is shown; false when a character has no key.
inline bool clickKeys(const QString& text) {
    for (QChar c : text) {
        const QString caption = c == QLatin1Char(' ') ? QStringLiteral("space") : QString(c);
        TouchButton* key = shownKey(caption);
        if (key == nullptr && c.isLetter()) {
            if (!click(shownKey(QStringLiteral("Caps Lock"))))
                return false;
            key = shownKey(caption);
        }
        if (!click(key))
            return false;
    }
    return true;
}

// Types the text on a physical keyboard, one key per character (Qt's key codes of Latin-1 characters are their
// upper-case code points); "\b" is the Backspace key.
inline void typeKeys(const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(VirtualKeyboard::instance(), Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, VirtualKeyboard::instance(), Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// The blank key at the start of row 4: enabled, it types nothing.
inline bool clickBlankKey() {
    constexpr int kBlankKey = 41;
    return click(VirtualKeyboard::instance()->keys().value(kBlankKey));
}

inline bool clickEnter() {
    return click(shownKey(QStringLiteral("Enter")));
}

} // namespace keyboard_typing

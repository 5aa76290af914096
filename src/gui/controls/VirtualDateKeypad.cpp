/*
 * Feeds the digit, slash and editing keys through updateKeypad, which rewrites the indicator text
 * and passes the keys it does not handle to the base keypad. The entry flag decides whether a
 * digit replaces the shown text or extends it: Clear, Undo and Enter drop it, a digit or Backspace
 * raises it.
 */
#include "gui/controls/VirtualDateKeypad.h"

#include "gui/kit/TouchButton.h"

#include <QKeyEvent>

#include <cstdio>

namespace {
// "MM/dd/yyyy": two slashes and eight digits.
constexpr int kDateTextLength = 10;
const QChar kDateSeparator(QLatin1Char('/'));
} // namespace

VirtualDateKeypad::VirtualDateKeypad(QWidget* parent) : VirtualKeypad(parent, true) {
    createControls();
}

void VirtualDateKeypad::createControls() {
    VirtualKeypad::createControls();
    for (TouchButton* key : gridButtons()) {
        const int id = key->tag().toInt();
        if (id == TrimMinus || id == TrimPlus || id == Period)
            retireKey(key, true);
        else if (id == Invert)
            key->setText(QString(kDateSeparator));
    }
}

void VirtualDateKeypad::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Slash)
        updateKeypad(Invert);
    else
        VirtualKeypad::keyPressEvent(event);
}

void VirtualDateKeypad::updateKeypad(VirtualKeypad::Buttons key) {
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
        if (!entryStarted())
            text.clear();
        if (text.size() >= kDateTextLength)
            return;
        // The slash goes in before the third and the fifth digit: "12" and 3 give "12/3", "12/31"
        // and 2 give "12/31/2".
        if (text.size() == 2 || text.size() == 5)
            text += kDateSeparator;
        text += QString::number(int(key));
        setEntryStarted(true);
        break;
    case Backspace:
        setEntryStarted(true);
        if (text.isEmpty())
            return;
        text.chop(1);
        break;
    case Clear:
        text.clear();
        setEntryStarted(false);
        break;
    case Invert: // the separator key
        if (!entryStarted() || text.count(kDateSeparator) > 1)
            return;
        // A single digit gets its leading zero: "1" becomes "01/", and "01/5" becomes "01/05/".
        if (text.size() == 1)
            text.prepend(QLatin1Char('0'));
        else if (text.size() == 4)
            text.insert(text.indexOf(kDateSeparator) + 1, QLatin1Char('0'));
        text += kDateSeparator;
        break;
    // Undo puts the recalled text in the indicator without reporting it; that takes an Enter.
    case Undo:
        text = getUndo();
        setEntryStarted(false);
        break;
    case Enter:
        setEntryStarted(false);
        // The signal carries a pointer, so the text is kept in a member that outlives this call.
        m_date = QVariant(text);
        emit valueReady(&m_date, Set);
        addUndo(text);
        return;
    default:
        if (key == Close)
            std::fputs("Close\n", stdout);
        else
            std::printf("tag = %d\n", int(key));
        VirtualKeypad::updateKeypad(key);
        return;
    }
    setIndicatorText(text);
}

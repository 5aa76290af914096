/*
 * Turns a constant table into rows of touch buttons once, then gives access to them by index or by
 * tag. The constructor calls createControls, which lets the base build its part first and then
 * places the grid below the header. The setters look the button up through gridButton and do
 * nothing when it returns null, and the list forms pass their indexes to the single-index form one
 * by one.
 */
#include "gui/controls/VirtualButtonKeypad.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"

namespace {
VirtualButtonKeypad::sButtonData gridActionKey(int id, bool newRow = false) {
    return {QString(), Colors::Keypad::action, id, newRow, 0, true};
}
VirtualButtonKeypad::sButtonData gridDigitKey(int id, bool newRow = false) {
    return {QString(), Colors::Keypad::digit, id, newRow, 0, true};
}
} // namespace

// An id is the index plus one, so id 7 sits at index 6. newRow marks the first button of rows two
// to five; the first entry leaves it off because the starting position already is row one.
const VirtualButtonKeypad::sButtonData VirtualButtonKeypad::buttonData[kButtonCount] = {
    gridActionKey(1),       gridActionKey(2), gridActionKey(3), gridActionKey(4),  //
    gridDigitKey(5, true),  gridDigitKey(6),  gridDigitKey(7),  gridActionKey(8),  //
    gridDigitKey(9, true),  gridDigitKey(10), gridDigitKey(11), gridActionKey(12), //
    gridDigitKey(13, true), gridDigitKey(14), gridDigitKey(15), gridActionKey(16), //
    gridDigitKey(17, true), gridDigitKey(18), gridDigitKey(19), gridActionKey(20),
};

VirtualButtonKeypad::VirtualButtonKeypad(QWidget* parent, bool singleTitle, bool embedded)
    : VirtualKeypadBase(parent, singleTitle, embedded) {
    // In a constructor the call reaches this class's version, not a derived override, so a derived
    // keypad has to run its own setup from its own constructor.
    createControls();
}

VirtualButtonKeypad::VirtualButtonKeypad(QWidget* parent, bool singleTitle)
    : VirtualButtonKeypad(parent, singleTitle, false) {}

VirtualButtonKeypad::VirtualButtonKeypad(QWidget* parent) : VirtualButtonKeypad(parent, false, false) {}

void VirtualButtonKeypad::createControls() {
    VirtualKeypadBase::createControls();
    // A repeated call must not add a second set of buttons on top of the first.
    if (!m_gridButtons.isEmpty())
        return;
    const QFont textFont = AppSettings::fontValue(QStringLiteral("KeyPad/TextButtonFont"));
    const QFont digitFont = AppSettings::fontValue(QStringLiteral("KeyPad/DigitButtonFont"));
    const int s = shadowSize();
    int left = s;
    int top = headerBottomRow() + s;
    for (const sButtonData& row : buttonData) {
        if (row.newRow) {
            top += kButtonPitch;
            left = s;
        }
        const int width = row.columnSpan > 0 ? row.columnSpan * kButtonSide + 4 : kButtonSide;
        auto* button = new TouchButton(this);
        button->setGeometry(left, top, width, kButtonSide);
        button->setBackColor(row.color);
        button->setText(row.caption);
        button->setTag(row.id);
        button->setEnabled(row.enabled);
        // The colour doubles as the kind of key: the action colour gets the text font, another
        // colour the digit font.
        button->titleBar()->setFont(row.color == Colors::Keypad::action ? textFont : digitFont);
        m_gridButtons.append(button);
        // With a side of 60 and a pitch of 64, the four buttons of a row start at s, s + 64, s +
        // 128 and s + 192, with a gap of 4 between them.
        left += kButtonPitch;
    }
}

TouchButton* VirtualButtonKeypad::gridButton(int index) const {
    return index >= 0 && index < m_gridButtons.size() ? m_gridButtons.at(index) : nullptr;
}

TouchButton* VirtualButtonKeypad::buttonById(int id) const {
    for (TouchButton* button : m_gridButtons) {
        if (button->tag().toInt() == id)
            return button;
    }
    return nullptr;
}

void VirtualButtonKeypad::setButtonText(QString text, int index) {
    if (TouchButton* button = gridButton(index))
        button->setText(text);
}

void VirtualButtonKeypad::setButtonColor(QColor colour, QList<int> indexes) {
    for (int index : indexes)
        setButtonColor(colour, index);
}

void VirtualButtonKeypad::setButtonColor(QColor colour, int index) {
    // The button repaints only when its colour changes.
    if (TouchButton* button = gridButton(index))
        button->setBackColor(colour);
}

void VirtualButtonKeypad::setButtonFont(QFont font, QList<int> indexes) {
    for (int index : indexes)
        setButtonFont(font, index);
}

// The font passes through screenFont here, while createControls sets the configured fonts just as
// fontValue returns them.
void VirtualButtonKeypad::setButtonFont(QFont font, int index) {
    if (TouchButton* button = gridButton(index))
        button->titleBar()->setFont(AppSettings::screenFont(font));
}

void VirtualButtonKeypad::setButtonEnabled(bool on, QList<int> indexes) {
    for (int index : indexes)
        setButtonEnabled(on, index);
}

void VirtualButtonKeypad::setButtonEnabled(bool on, int index) {
    if (TouchButton* button = gridButton(index))
        button->setEnabled(on);
}

void VirtualButtonKeypad::setButtonVisible(bool on, QList<int> indexes) {
    for (int index : indexes)
        setButtonVisible(on, index);
}

void VirtualButtonKeypad::setButtonVisible(bool on, int index) {
    if (TouchButton* button = gridButton(index))
        button->setVisible(on);
}

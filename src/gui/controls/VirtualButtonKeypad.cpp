#include "gui/controls/VirtualButtonKeypad.h"

#include "gui/shell/AppSettings.h"
#include "gui/shell/Colors.h"
#include "gui/shell/TouchButton.h"

namespace {
constexpr int kGridColumns = 4;

VirtualButtonKeypad::sButtonData gridActionKey(int id, bool newRow = false) {
    return {QString(), Colors::Keypad::action, id, newRow, 0, true};
}
VirtualButtonKeypad::sButtonData gridDigitKey(int id, bool newRow = false) {
    return {QString(), Colors::Keypad::digit, id, newRow, 0, true};
}
} // namespace

const VirtualButtonKeypad::sButtonData VirtualButtonKeypad::buttonData[kButtonCount] = {
    gridActionKey(1),       gridActionKey(2), gridActionKey(3), gridActionKey(4),  //
    gridDigitKey(5, true),  gridDigitKey(6),  gridDigitKey(7),  gridActionKey(8),  //
    gridDigitKey(9, true),  gridDigitKey(10), gridDigitKey(11), gridActionKey(12), //
    gridDigitKey(13, true), gridDigitKey(14), gridDigitKey(15), gridActionKey(16), //
    gridDigitKey(17, true), gridDigitKey(18), gridDigitKey(19), gridActionKey(20),
};

VirtualButtonKeypad::VirtualButtonKeypad(QWidget* parent, bool titleOnly) : VirtualKeypadBase(parent, titleOnly) {
    resize(keypadSize().width(), 200);
    layoutHeader(keypadSize().width());
    createControls();
    resize(keypadSize());
}

QSize VirtualButtonKeypad::keypadSize() const {
    const int s = shadowSize();
    const int width = 2 * s + kGridColumns * kButtonPitch - (kButtonPitch - kButtonSide);
    const int height = contentTop() + s + 5 * kButtonPitch - (kButtonPitch - kButtonSide) + s;
    return QSize(width, height);
}

void VirtualButtonKeypad::createControls() {
    // The base builds the title and indicator first; the grid needs their geometry.
    if (!titleBar())
        return;
    const int s = shadowSize();
    int left = s;
    int top = contentTop() + s;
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
        const bool action = row.color == Colors::Keypad::action;
        button->titleBar()->setFont(AppSettings::fontValue(action ? QStringLiteral("KeyPad/TextButtonFont")
                                                                  : QStringLiteral("KeyPad/DigitButtonFont")));
        m_gridButtons.append(button);
        left += kButtonPitch;
    }
}

TouchButton* VirtualButtonKeypad::buttonById(int id) const {
    for (TouchButton* button : m_gridButtons) {
        if (button->tag().toInt() == id)
            return button;
    }
    return nullptr;
}

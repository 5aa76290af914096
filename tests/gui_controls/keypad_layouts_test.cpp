/*
 * Checks the key tables, places and key handling of the numeric keypad, the on-screen keyboard and
 * the two table pickers. Static tables are read directly for ids and colours, while captions,
 * geometry and enabled state are read from the built buttons. Numeric keys go in through
 * updateKeypad(), whereas the keyboard and the side buttons are driven by mouse clicks. Results
 * come back as the displayed text and through the valueReady and sideButtonClicked signals. The
 * widgets here are parentless locals, so each test starts from a newly built one.
 */
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

class KeypadLayoutsTest : public ::testing::Test {
protected:
    // Qt needs its application object before a test body can build a widget.
    KeypadLayoutsTest() { ensureGuiApplication(); }
};

TEST_F(KeypadLayoutsTest, buttonGridIdsColoursAndRows) {
    int id = 1;
    for (const auto& row : VirtualButtonKeypad::buttonData) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.id, id);
        EXPECT_TRUE(row.caption.isEmpty());
        EXPECT_EQ(row.columnSpan, 0);
        EXPECT_TRUE(row.enabled);
        // Each row after the first opens with its own marker, so rows of four start at ids 5, 9,
        // 13 and 17; id 1 needs none.
        EXPECT_EQ(row.newRow, id == 5 || id == 9 || id == 13 || id == 17);
        // Ids count from 1, so the last column is where id % 4 is 0.
        const bool action = id <= 4 || id % 4 == 0;
        EXPECT_EQ(row.color, action ? Colors::Keypad::action : Colors::Keypad::digit);
        ++id;
    }
}

TEST_F(KeypadLayoutsTest, numericKeypadCaptionsAndPlaces) {
    VirtualKeypad keypad(nullptr, false);
    const int s = keypad.shadowSize();
    // The grid begins one shadow below the header's last row, whatever height the header has.
    const int top = keypad.headerBottomRow() + s;
    const QStringList captions = {"",       "",      QString(QChar(0x2190)),
                                  "Undo",   "7",     "8",
                                  "9",      "Clear", "4",
                                  "5",      "6",     "Trim -",
                                  "1",      "2",     "3",
                                  "Trim +", "+/-",   "0",
                                  ".",      "Enter"};
    // Tags do not follow grid order. A digit key carries its own digit: the fifth button shows 7
    // and has tag 7, and the eighteenth shows 0 and has tag 0.
    const int ids[] = {21, 22, 10, 18, 7, 8, 9, 13, 4, 5, 6, 12, 1, 2, 3, 11, 17, 0, 14, 19};
    const auto& buttons = keypad.gridButtons();
    ASSERT_EQ(buttons.size(), 20);
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(buttons[n]->text(), captions[n]);
        EXPECT_EQ(buttons[n]->tag().toInt(), ids[n]);
        // Keys are 60 pixels wide on a 64-pixel pitch. For n = 18 the column is 2 and the row is
        // 4, which gives s + 128 and top + 256.
        EXPECT_EQ(buttons[n]->geometry(), QRect(s + (n % 4) * 64, top + (n / 4) * 64, 60, 60));
        EXPECT_EQ(buttons[n]->isEnabled(), n >= 2);
    }
    EXPECT_EQ(buttons[2]->titleBar()->font().family(), "Dingbats");
    EXPECT_EQ(buttons[2]->titleBar()->font().pixelSize(), 21);
    // The first key is blank and disabled until the default state is switched on; switching it off
    // must undo both the caption and the enabling.
    keypad.setDefaultValueState(true);
    EXPECT_EQ(buttons[0]->text(), "Default\nValue");
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled()); // the blank key stays so
    keypad.setDefaultValueState(false);
    EXPECT_EQ(buttons[0]->text(), "");
    EXPECT_FALSE(buttons[0]->isEnabled());
}

TEST_F(KeypadLayoutsTest, numericKeypadKeys) {
    struct Case {
        const char* name;
        QVariant maximum;
        QString start;
        std::vector<VirtualKeypad::Buttons> keys;
        QString expected;
    };
    using K = VirtualKeypad;
    // The maximum's type decides how the point key acts, as the minimum is the int 0 in every
    // case. With the int 100 the point replaces the 5 and stands alone as "."; with the double
    // 100.0 the keys 1, point, 2, point build "1.2" and the second point is dropped. The sign key
    // turns "0" into "-0", whose zero the next digit replaces, giving "-3".
    const Case cases[] = {
        {"digit replaces a leading zero", 100, "0", {K::Key7}, "7"},
        {"digit replaces minus zero", 100, "0", {K::PlusMinus, K::Key3}, "-3"},
        {"the first digit starts a new number, the next append", 100, "12", {K::Key3, K::Key4}, "34"},
        {"backspace", 100, "123", {K::Backspace}, "12"},
        {"backspace on one character gives zero", 100, "7", {K::Backspace}, "0"},
        {"clear", 100, "55", {K::Clear}, "0"},
        {"sign toggles", 100, "5", {K::PlusMinus, K::PlusMinus}, "5"},
        {"point shows on a whole value, for Enter to refuse", 100, "5", {K::DecimalPoint}, "."},
        {"point only once", 100.0, "5", {K::Key1, K::DecimalPoint, K::Key2, K::DecimalPoint}, "1.2"},
        {"default value", 100, "5", {K::DefaultValue}, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualKeypad keypad(nullptr, false);
        keypad.setDefaultValueState(true);
        // The 9 is the default that the DefaultValue case expects to see on the display.
        keypad.setMinMaxDefaultValue(0, c.maximum, 9);
        keypad.setValue(c.start.toDouble());
        for (auto key : c.keys)
            keypad.updateKeypad(key);
        EXPECT_EQ(keypad.text(), c.expected);
    }
}

TEST_F(KeypadLayoutsTest, keypadDeliversWithItsUsage) {
    VirtualKeypad keypad(nullptr, false);
    keypad.setValue(25);
    // The spy starts after setValue(), so it records just the three key presses: Enter, TrimPlus
    // and TrimMinus, in that order.
    QSignalSpy ready(&keypad, &VirtualKeypad::valueReady);
    keypad.updateKeypad(VirtualKeypad::Enter);
    keypad.updateKeypad(VirtualKeypad::TrimPlus);
    EXPECT_TRUE(keypad.lastKeyWasTrim());
    keypad.updateKeypad(VirtualKeypad::TrimMinus);
    ASSERT_EQ(ready.count(), 3);
    EXPECT_EQ(ready.at(0).at(1).value<VirtualKeypad::ValueUsage>(), VirtualKeypad::Set);
    EXPECT_EQ(ready.at(1).at(1).value<VirtualKeypad::ValueUsage>(), VirtualKeypad::Add);
    EXPECT_EQ(ready.at(2).at(1).value<VirtualKeypad::ValueUsage>(), VirtualKeypad::Subtract);
    keypad.addUndo("1");
    keypad.addUndo("2");
    keypad.addUndo("3");
    // The undo list keeps the two newest entries, so adding "3" pushes out "1".
    EXPECT_EQ(keypad.undoList(), QStringList({"2", "3"}));
    keypad.updateKeypad(VirtualKeypad::Undo);
    // Undo shows "2", the older of the two entries kept.
    EXPECT_EQ(keypad.text(), "2");
}

TEST_F(KeypadLayoutsTest, keyboardRowsAndPlaces) {
    VirtualKeyboard keyboard(nullptr);
    const auto& keys = keyboard.keys();
    ASSERT_EQ(keys.size(), 56);
    // First key of each row, and the x of the keys after the wide ones.
    EXPECT_EQ(keys[0]->geometry(), QRect(18, 120, 46, 46));
    // An ordinary key is 46 pixels square. This one closes the first row after thirteen of them
    // and is one and a half keys wide, 69 pixels.
    EXPECT_EQ(keys[13]->geometry(), QRect(18 + 13 * 46, 120, 69, 46));
    EXPECT_EQ(keys[14]->geometry(), QRect(18, 166, 69, 46));
    EXPECT_EQ(keys[15]->x(), 18 + 69);
    EXPECT_EQ(keys[28]->geometry(), QRect(18, 212, 92, 46));
    // 2.25 keys would be 103.5 pixels; the width is cut to 103, and the next key starts right
    // there.
    EXPECT_EQ(keys[41]->geometry(), QRect(18, 258, 103, 46));
    EXPECT_EQ(keys[42]->x(), 18 + 103);
    EXPECT_EQ(keys[53]->geometry(), QRect(18, 304, 69, 46));
    EXPECT_EQ(keys[54]->geometry(), QRect(18 + 69 + 34, 304, 460, 46)); // 87 + 34.5 truncated
    // The running x goes on from the truncated 121: 121 + 460 + 34.5 = 615.5, cut to 615. Carrying
    // the lost half pixel along would give 616.
    EXPECT_EQ(keys[55]->x(), int(121 + 460 + 34.5));
    EXPECT_EQ(VirtualKeyboard::keyData[40].color, Colors::KeyBoard::functionButtonColor);
    EXPECT_EQ(VirtualKeyboard::keyData[53].color, Colors::KeyBoard::subMenuButtonColor);
    EXPECT_EQ(VirtualKeyboard::keyData[30].upper, "S");
    EXPECT_EQ(VirtualKeyboard::keyData[39].upper, "*");
}

TEST_F(KeypadLayoutsTest, keyboardTyping) {
    VirtualKeyboard keyboard(nullptr);
    const auto& keys = keyboard.keys();
    // Real clicks, so the wiring from each button to the keyboard is tested along with the typing.
    auto press = [&](int index) { QTest::mouseClick(keys[index], Qt::LeftButton); };
    // With -1 as the third argument the five characters typed below all go in; the later call
    // passes 4 and typing stops there.
    keyboard.setTitleAndShow("Name", "tag", -1, true);
    press(28); // Caps Lock: the keyboard opens in capitals
    EXPECT_FALSE(keyboard.isShifted());
    EXPECT_EQ(keys[15]->text(), "q");
    press(1);  // "1"
    press(54); // space inserts a space, not its caption
    press(15); // "q"
    press(28); // Caps Lock
    EXPECT_TRUE(keyboard.isShifted());
    EXPECT_EQ(keys[15]->text(), "Q");
    press(1);  // digits are the same shifted
    press(15); // "Q"
    press(41); // the blank function key types nothing
    EXPECT_EQ(keyboard.text(), "1 q1Q");
    // The arrow caption of this key is never inserted; pressing it removes the last character, the
    // "Q".
    press(13); // Backspace
    EXPECT_EQ(keyboard.text(), "1 q1");
    EXPECT_EQ(keys[13]->text(), QString(QChar(0x2190)));
    EXPECT_EQ(keys[13]->titleBar()->font().family(), "Dingbats");
    EXPECT_EQ(keys[13]->titleBar()->font().pixelSize(), 18);
    // Showing the keyboard again keeps the text. "1 q1" already has 4 characters, so the next key
    // adds nothing.
    keyboard.setTitleAndShow("Name", "tag", 4, true);
    press(16);
    EXPECT_EQ(keyboard.text(), "1 q1");
    QSignalSpy accepted(&keyboard, &VirtualKeyboard::valueReady);
    // Enter sends the tag given to setTitleAndShow() along with the text, then hides the keyboard.
    press(40); // Enter
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toString(), "tag");
    EXPECT_EQ(accepted.at(0).at(1).toString(), "1 q1");
    EXPECT_FALSE(keyboard.isVisible());
}

TEST_F(KeypadLayoutsTest, keyboardModesDisableKeys) {
    VirtualKeyboard keyboard(nullptr);
    const auto& keys = keyboard.keys();
    EXPECT_FALSE(keys[0]->isEnabled()); // a " " caption
    EXPECT_FALSE(keys[14]->isEnabled());
    // An empty caption is not the same as a " " caption: this key stays enabled although it shows
    // nothing.
    EXPECT_TRUE(keys[41]->isEnabled());
    EXPECT_EQ(keys[41]->text(), "");
    keyboard.setNameOnlyFlag(true);
    // Called after the flag so that captions and enabled states are worked out again; the checks
    // below read the result.
    keyboard.setButtonsText();
    for (int index = 0; index < 56; ++index) {
        SCOPED_TRACE(index);
        // These five keys must be off in name-only mode, and the ten from 15 to 24 must stay on.
        // Other indexes are run through without a check.
        const bool excluded = index == 25 || index == 26 || index == 27 || index == 49 || index == 50;
        if (excluded) {
            EXPECT_FALSE(keys[index]->isEnabled());
        }
        if (index >= 15 && index <= 24) {
            EXPECT_TRUE(keys[index]->isEnabled());
        }
    }
    EXPECT_EQ(keys[25]->text(), "");
    keyboard.setCapsOnly(true);
    // No setButtonsText() is needed here: setCapsOnly() disables Caps Lock by itself.
    EXPECT_FALSE(keys[28]->isEnabled());
}

TEST_F(KeypadLayoutsTest, tablePickerButtons) {
    VirtualTableKeypad picker(nullptr, false, QSize(1, 0), true);
    const int s = picker.shadowSize();
    const QStringList captions = {"Up", "", "Down", "Apply"};
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        TouchButton* button = picker.button(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), captions[id - 1]);
        // Measured from the bottom edge: below the 60-pixel button remain one pixel and the
        // shadow.
        EXPECT_EQ(button->geometry(), QRect(s + (id - 1) * 64, picker.clientRect().height() - 61 - s, 60, 60));
        EXPECT_EQ(button->isEnabled(), id != 2);
        EXPECT_EQ(button->titleBar()->font().family(), "San Serif");
    }
    EXPECT_EQ(VirtualTableKeypad::buttonData[3].color, Colors::Keypad::action);
    // findChildren() also counts buttons outside this row, so the test compares the count before
    // and after instead of expecting 4.
    const int buttonsBefore = int(picker.findChildren<TouchButton*>().size());
    EXPECT_EQ(VirtualTableKeypad::buttonData[0].color, Colors::subMenuButtonColor);
    picker.createButtons(); // existing buttons are not made again
    EXPECT_EQ(picker.findChildren<TouchButton*>().size(), buttonsBefore);
}

TEST_F(KeypadLayoutsTest, sideButtonsOfTheSelectPicker) {
    VirtualTableSelectKeypad picker(nullptr, QSize(1, 0), true);
    QSignalSpy chosen(&picker, &VirtualTableSelectKeypad::sideButtonClicked);
    for (int id = 1; id <= 4; ++id) {
        TouchButton* button = picker.sideButton(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::number(id));
        EXPECT_EQ(button->backColor(), Colors::mutualExclusiveButtonColor);
        EXPECT_EQ(button->isEnabled(), id != 4);
    }
    // Four 60-pixel buttons with three 4-pixel gaps: 240 + 12 = 252.
    EXPECT_EQ(picker.sideBox()->size(), QSize(60, 252));
    // Enabled later, button 4 is still not connected.
    picker.sideButton(4)->setEnabled(true);
    picker.show();
    QTest::mouseClick(picker.sideButton(4), Qt::LeftButton);
    QTest::mouseClick(picker.sideButton(2), Qt::LeftButton);
    // Both buttons were clicked while enabled, yet only button 2 reports, with its id as the
    // argument.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
}

} // namespace

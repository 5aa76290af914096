/*
 * Checks a keypad for entering a time of day on a 12-hour or 24-hour clock, from key layout and
 * typing to Enter, undo and validation. Key tests open the keypad with a known time, feed it key
 * codes and compare the text shown or the reports gathered from the valueReady signal. Opening
 * sets the time and mode and then empties the reports, so it has to come before the keys. The
 * cases of one test share one keypad, which is why many of them hide it before the next one opens
 * it.
 */
#include "gui/controls/VirtualTimeKeypad.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

namespace {

using K = VirtualKeypad;
using T = VirtualTimeKeypad;
constexpr auto k12 = SYSTEM_CLOCK_12_HOUR;
constexpr auto k24 = SYSTEM_CLOCK_24_HOUR;

class TimeKeypadTest : public ::testing::Test {
protected:
    TimeKeypadTest() {
        ensureGuiApplication();
        page = std::make_unique<QWidget>();
        page->resize(800, 600);
        keypad = new VirtualTimeKeypad(page.get(), true, true);
        // Stores a report as the value's text, a blank and the usage number, so "7 0" means the
        // text "7" with usage 0.
        QObject::connect(keypad, &VirtualKeypad::valueReady, [this](QVariant* value, VirtualKeypad::ValueUsage u) {
            reports.push_back(value->toString() + QStringLiteral(" %1").arg(u));
        });
        page->show();
    }

    // Clears the reports last, so that what a test finds there comes from its own keys and not
    // from setting or showing the value.
    void open(QTime time, eSystemClockMode mode) {
        keypad->setValue(time, mode);
        keypad->show();
        reports.clear();
    }

    // Digits are passed as their own number and the other keys as enum values from two classes,
    // which is why the vectors hold int and the cast is made here.
    void press(const std::vector<int>& keys) {
        for (int key : keys)
            keypad->updateKeypad(static_cast<T::TimeButtons>(key));
    }

    std::unique_ptr<QWidget> page;
    // The page is the parent and deletes the keypad, so this pointer is not an owner.
    VirtualTimeKeypad* keypad = nullptr;
    std::vector<QString> reports;
};

TEST_F(TimeKeypadTest, keyLayout) {
    struct Case {
        int index;
        QString caption;
        int tag;
        bool enabled;
    };
    const Case cases[] = {
        {0, "AM\nPM", T::AmPm, true}, {1, "12HR\n24HR", T::Mode12or24, true}, {11, "", K::TrimMinus, false},
        {15, "", K::TrimPlus, false}, {16, "", K::Invert, false},            {18, ":", K::Period, true},
        {3, "Undo", K::Undo, true},   {19, "Enter", K::Enter, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TouchButton* key = keypad->gridButtons().at(c.index);
        EXPECT_EQ(key->text(), c.caption);
        EXPECT_EQ(key->tag().toInt(), c.tag);
        EXPECT_EQ(key->isEnabled(), c.enabled);
    }
    // The retired keys are deaf even when their signal fires.
    open(QTime(10, 20, 30), k24);
    // Emitting the signal by hand goes past the disabled state, which would already stop a mouse
    // click, and so tests that nothing acts on it.
    for (int index : {11, 15, 16})
        emit keypad->gridButtons().at(index)->clicked(false);
    EXPECT_EQ(keypad->text(), "10:20:30");
    EXPECT_TRUE(reports.empty());
    // With both flags false the AM/PM key and the clock mode key are disabled. This keypad is on
    // the stack and leaves the page's children at the end of the test, before the page is
    // destroyed.
    VirtualTimeKeypad plain(page.get(), false, false);
    EXPECT_FALSE(plain.gridButtons().at(0)->isEnabled());
    EXPECT_FALSE(plain.gridButtons().at(1)->isEnabled());
}

TEST_F(TimeKeypadTest, setValueShowsTheClockMode) {
    struct Case {
        QTime time;
        eSystemClockMode mode;
        QString shown;
        bool amPmKey;
        QString title;
    };
    // Hour 0 shows as 12 AM, hour 12 as 12 PM and hour 23 as 11 PM. The hour has no leading zero
    // in either mode, while minutes and seconds have two digits: 9:05:00.
    const Case cases[] = {
        {QTime(0, 15, 30), k12, "12:15:30 AM", true, "HH:MM:SS AM/PM"},
        {QTime(12, 0, 0), k12, "12:00:00 PM", true, "HH:MM:SS AM/PM"},
        {QTime(23, 59, 59), k12, "11:59:59 PM", true, "HH:MM:SS AM/PM"},
        {QTime(9, 5, 0), k12, "9:05:00 AM", true, "HH:MM:SS AM/PM"},
        {QTime(23, 59, 59), k24, "23:59:59", false, "HH:MM:SS"},
        {QTime(0, 0, 1), k24, "0:00:01", false, "HH:MM:SS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        open(c.time, c.mode);
        EXPECT_EQ(keypad->text(), c.shown);
        EXPECT_EQ(keypad->gridButtons().at(0)->isEnabled(), c.amPmKey);
        EXPECT_EQ(keypad->title(), c.title);
        // Setting a value also makes it the latest undo entry, in the form in which it is shown.
        EXPECT_EQ(keypad->undoList().last(), c.shown);
        // Hiding empties the text but must not lose the time or the mode, as showing again has to
        // bring both back.
        keypad->hide();
        EXPECT_EQ(keypad->text(), "");
        keypad->show(); // redraws the last full time and the title of the mode
        EXPECT_EQ(keypad->text(), c.shown);
        EXPECT_EQ(keypad->title(), c.title);
        keypad->hide();
    }
}

TEST_F(TimeKeypadTest, typing) {
    struct Case {
        const char* name;
        eSystemClockMode mode;
        std::vector<int> keys;
        QString shown;
    };
    // The first digit replaces the 10:20:30 that was opened, but a colon before any digit leaves
    // it alone. A colon key completes a short group: 1, 2, colon, 5, colon gives "12:05:".
    // Backspace removes single characters, colons included, so two of them turn "12:3" into "12".
    // The suffix starts as AM because the opened time is in the morning.
    const Case cases[] = {
        {"colons come by themselves", k24, {1, 2, 3, 0, 4, 5}, "12:30:45"},
        {"a seventh digit is ignored", k24, {1, 2, 3, 0, 4, 5, 6}, "12:30:45"},
        {"the colon pads a single hour", k24, {9, K::Period}, "09:"},
        {"the colon pads single minutes", k24, {1, 2, K::Period, 5, K::Period}, "12:05:"},
        {"no colon before any digit", k24, {K::Period}, "10:20:30"},
        {"no third colon", k24, {1, 2, K::Period, 5, K::Period, 1, K::Period}, "12:05:1"},
        {"backspace", k24, {1, 2, 3, K::Backspace, K::Backspace}, "12"},
        {"clear", k24, {1, K::Clear}, ""},
        {"the suffix follows in 12-hour mode", k12, {1, 1}, "11 AM"},
        {"the AM/PM key toggles", k12, {1, 1, T::AmPm}, "11 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QTime(10, 20, 30), c.mode);
        press(c.keys);
        EXPECT_EQ(keypad->text(), c.shown);
        EXPECT_EQ(keypad->fullTimeText(), c.shown);
        // Typing alone reports nothing; a report needs Enter.
        EXPECT_TRUE(reports.empty());
        keypad->hide();
    }
}

TEST_F(TimeKeypadTest, enterReportsTheText) {
    struct Case {
        const char* name;
        eSystemClockMode mode;
        std::vector<int> keys;
        QString reported;
    };
    // Enter adds ":00" once hours and minutes are there, so "12:30 PM" becomes "12:30:00 PM".
    // Hours alone, with or without a trailing colon, are reported as they stand. Enter without
    // typing reports the opened time.
    const Case cases[] = {
        {"seconds are added", k12, {1, 2, 3, 0, T::AmPm, K::Enter}, "12:30:00 PM 0"},
        {"hours alone stay so", k24, {7, K::Enter}, "7 0"},
        {"a trailing colon stays", k24, {1, 2, K::Period, K::Enter}, "12: 0"},
        {"a full time", k24, {2, 3, 1, 5, 0, 0, K::Enter}, "23:15:00 0"},
        {"the shown time", k12, {K::Enter}, "10:20:30 AM 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QTime(10, 20, 30), c.mode);
        press(c.keys);
        // Comparing the whole vector also proves that Enter reports exactly once.
        EXPECT_EQ(reports, std::vector<QString>({c.reported}));
        keypad->hide();
    }
}

TEST_F(TimeKeypadTest, modeKeyConvertsTheHour) {
    struct Case {
        const char* name;
        eSystemClockMode mode;
        std::vector<int> keys;
        QString shown;
        eSystemClockMode after;
    };
    // The text typed so far is converted without being completed. PM adds 12 to the hour except at
    // 12: 1:30 PM becomes 13:30 and 12 PM stays 12. At midnight 12:00 AM becomes 0:00. The other
    // way, 17 becomes 5 PM and 0 becomes 12 AM.
    const Case cases[] = {
        {"1:30 PM to 24-hour", k12, {1, K::Period, 3, 0, T::AmPm, T::Mode12or24}, "13:30", k24},
        {"0:05 to 12-hour", k24, {0, K::Period, 0, 5, T::Mode12or24}, "12:05 AM", k12},
        {"12:00 AM to 24-hour", k12, {1, 2, 0, 0, T::Mode12or24}, "0:00", k24},
        {"12 to 12-hour is PM", k24, {1, 2, T::Mode12or24}, "12 PM", k12},
        {"17:45:10 to 12-hour", k24, {1, 7, 4, 5, 1, 0, T::Mode12or24}, "5:45:10 PM", k12},
        {"9 AM to 24-hour needs no change", k12, {9, T::Mode12or24}, "9", k24},
        {"12 PM to 24-hour needs no change", k12, {1, 2, T::AmPm, T::Mode12or24}, "12", k24},
        {"there and back", k24, {1, 9, 3, 0, T::Mode12or24, T::Mode12or24}, "19:30", k24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QTime(10, 20, 30), c.mode);
        press(c.keys);
        EXPECT_EQ(keypad->text(), c.shown);
        EXPECT_EQ(keypad->clockMode(), c.after);
        // The AM/PM key works in 12-hour mode alone, so it has to follow each mode change.
        EXPECT_EQ(keypad->gridButtons().at(0)->isEnabled(), c.after == k12);
        EXPECT_EQ(keypad->title(), c.after == k12 ? "HH:MM:SS AM/PM" : "HH:MM:SS");
        keypad->hide();
    }
}

TEST_F(TimeKeypadTest, undoRestoresTheClockMode) {
    open(QTime(13, 30, 0), k12);
    // Sets the same time again in the other mode, so that the two undo entries differ in clock
    // mode and text.
    keypad->setValue(QTime(13, 30, 0), k24);
    press({K::Undo});
    EXPECT_EQ(keypad->text(), "1:30:00 PM");
    EXPECT_EQ(keypad->clockMode(), k12);
    EXPECT_TRUE(keypad->isPM());
    // A second undo returns to the value the first one left, so repeated undo swaps between the
    // two.
    press({K::Undo});
    EXPECT_EQ(keypad->text(), "13:30:00");
    EXPECT_EQ(keypad->clockMode(), k24);
    EXPECT_FALSE(keypad->isPM());
    // The third undo is back at 1:30:00 PM, so the digit that follows takes over both the 12-hour
    // mode and the PM.
    press({K::Undo, 5});
    EXPECT_EQ(keypad->text(), "5 PM"); // undo shows a value: the next digit starts anew
    EXPECT_TRUE(reports.empty());
}

TEST_F(TimeKeypadTest, typedReturnGoesThroughTheTimeEnter) {
    open(QTime(10, 20, 30), k12);
    press({1, 2, 3, 0});
    // The key event takes the keyboard path instead of updateKeypad, and must still add the
    // seconds and the suffix.
    QTest::keyClick(keypad, Qt::Key_Return);
    EXPECT_EQ(reports, std::vector<QString>({"12:30:00 AM 0"})); // the time text, never a number
}

TEST_F(TimeKeypadTest, validation) {
    struct Case {
        QString text;
        eSystemClockMode mode;
        bool pm;
        bool valid;
    };
    // Short forms such as "7" and "23:5" pass. Hour 24 and minute 60 are just out of range, and
    // empty text, letters and a trailing colon fail.
    const Case cases[] = {
        {"", k24, false, false},       {"12:30:45", k24, false, true}, {"7", k24, false, true},
        {"23:5", k24, false, true},    {"24:00", k24, false, false},   {"12:60", k24, false, false},
        {"1:30:00 PM", k12, true, true}, {"11", k12, true, true},      {"25", k12, false, false},
        {"12:", k24, false, false},    {"ab", k24, false, false},      {"9:15", k12, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Set in both directions for each case, because the keypad keeps AM or PM from the case
        // before.
        if (c.pm)
            keypad->setPM();
        else
            keypad->setAM();
        EXPECT_EQ(keypad->validateAdjustIfNecessary(c.text, c.mode), c.valid);
    }
}

} // namespace

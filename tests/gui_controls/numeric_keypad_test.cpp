/*
 * Drives a VirtualKeypad from outside and checks two results: the text on its indicator and the
 * values it sends through valueReady. Keys go in as updateKeypad calls, mouse clicks, keyboard
 * events or panel messages, and the fixture's lambda gathers the signals in reports. Many tests
 * start with open(), after which the first digit replaces the shown value and later digits append.
 * The type of the limits matters too: with int limits a fraction can be typed, but Enter and the
 * trim keys refuse it. Table tests hide the keypad after each row, because closing drops state
 * such as the trim flag and the undo list.
 */
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

namespace {

using K = VirtualKeypad;

// One valueReady signal, copied out so that it outlives the call. The usage is an int, so table
// rows can write K::Set or K::Add directly. The defaulted comparison is exact, which suits values
// such as 2.5 that a double holds exactly, and it treats -0.0 as equal to 0.
struct Report {
    double value;
    int usage;
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Report. Without it a failed comparison would print raw bytes instead of, say, {75, 0}-style
// pairs.
void PrintTo(const Report& r, std::ostream* os) {
    *os << "{" << r.value << ", " << r.usage << "}";
}

// GoogleTest builds a new fixture for each TEST_F, so tests share no keypad. Rows of a table
// inside one test do share it, and must reset what they change.
class NumericKeypadTest : public ::testing::Test {
protected:
    NumericKeypadTest() {
        // Comes first because Qt cannot create a QWidget before the application object exists.
        ensureGuiApplication();
        screen = std::make_unique<QWidget>();
        screen->resize(800, 600);
        keypad = new VirtualKeypad(screen.get(), false);
        // The value arrives as a pointer, so the lambda converts it at once and keeps no pointer
        // to it.
        QObject::connect(keypad, &VirtualKeypad::valueReady, [this](QVariant* value, VirtualKeypad::ValueUsage usage) {
            reports.push_back({value->toDouble(), usage});
        });
        // A child widget counts as visible only when its parents are shown, so the isVisible()
        // checks depend on this call.
        screen->show();
    }

    // Opens the keypad the way an owner does: limits, value, then show.
    void open(QVariant value, QVariant maximum = 100, QVariant minimum = 0) {
        // Mind the order: open() takes the maximum before the minimum, while setMinMaxValue takes
        // the minimum first.
        keypad->setMinMaxValue(minimum, maximum);
        keypad->setValue(value);
        keypad->show();
        // Cleared last, so that a test compares only the reports its own keys cause.
        reports.clear();
    }

    // Sends a real mouse event, so a disabled key ignores it, whereas updateKeypad bypasses the
    // button. ASSERT_NE returns from this helper only: a missing key fails the test, but the
    // caller carries on.
    void click(int id) {
        TouchButton* key = keypad->buttonById(id);
        ASSERT_NE(key, nullptr) << id;
        QTest::mouseClick(key, Qt::LeftButton);
    }

    std::unique_ptr<QWidget> screen;
    // Owned by screen, its Qt parent, which deletes it; it must not be deleted here as well.
    VirtualKeypad* keypad = nullptr;
    std::vector<Report> reports;
};

// The 7 replaces the shown 42 and the 5 appends, giving 75, which Enter reports once with usage
// Set.
TEST_F(NumericKeypadTest, sevenFiveEnterReportsSeventyFive) {
    open(42);
    for (int id : {K::Seven, K::Five, K::Enter})
        click(id);
    EXPECT_EQ(reports, std::vector<Report>({{75, K::Set}}));
    EXPECT_EQ(keypad->text(), "75");
    EXPECT_TRUE(keypad->isVisible()); // the owner decides when it closes
}

// Skips open() on purpose: without any show(), the 7 must still replace 42 rather than make "427".
TEST_F(NumericKeypadTest, aKeypadNeverShownStartsANewNumberAtTheFirstDigit) {
    keypad->setMinMaxValue(0, 100);
    keypad->setValue(42);
    keypad->updateKeypad(K::Seven);
    EXPECT_EQ(keypad->text(), "7");
}

TEST_F(NumericKeypadTest, keysEditTheShownText) {
    struct Case {
        const char* name;
        QVariant shown;
        QVariant maximum;
        std::vector<K::Buttons> keys;
        QString expected;
        // Last in the struct with a default, so a row names a minimum only when it matters, as the
        // -1.5 row does.
        QVariant minimum = 0;
    };
    // The QVariant type of a limit is part of the input: 100 is an int, 100.0 a double. With no
    // limits at all the point key is ignored, so 1, point, 2 gives "12". A sign pressed first
    // negates the shown value but does not start typing: 12 becomes "-12", and the next 5 replaces
    // the amount and keeps the sign, giving "-5". Pressed after a 2, it turns the typed number, so
    // a 5 then appends to make "-25".
    const Case cases[] = {
        {"a digit replaces the shown value", 42, 100, {K::Seven}, "7"},
        {"typed digits append", 42, 100, {K::Seven, K::Five}, "75"},
        {"clear then a digit", 42, 100, {K::Clear, K::Three}, "3"},
        {"no leading zeros", 0, 100, {K::Zero, K::Zero}, "0"},
        {"sign then a digit", 0, 100, {K::Invert, K::Five}, "-5"},
        {"sign removed", -5, 100, {K::Invert}, "5"},
        {"sign on an empty text", "", 100, {K::Invert}, ""},
        {"backspace on one digit gives zero", 7, 100, {K::Backspace}, "0"},
        {"backspace removes the last digit", 123, 100, {K::Backspace}, "12"},
        {"a point on a whole value shows as typed", 5, 100, {K::One, K::Period, K::Five}, "1.5"},
        {"a real minimum takes a point", 5, 100, {K::One, K::Period, K::Two}, "1.2", -1.5},
        {"a float maximum takes a point", 5, QVariant(100.0f), {K::One, K::Period, K::Two}, "1.2"},
        {"no limits, no point", 5, QVariant(), {K::One, K::Period, K::Two}, "12", QVariant()},
        {"sign first shows the value negated", 12, 100, {K::Invert}, "-12"},
        {"sign first starts a negative number", 12, 100, {K::Invert, K::Five}, "-5"},
        {"sign first, then a point", 12, 100.0, {K::Invert, K::Period, K::Five}, "-.5"},
        {"sign twice first starts a positive number", 12, 100, {K::Invert, K::Invert, K::Five}, "5"},
        {"a shown negative value is replaced", -12, 100, {K::Five}, "5"},
        {"sign while typing turns the typed number", 12, 100, {K::Two, K::Invert, K::Five}, "-25"},
        {"point alone when not typing", 5, 100.0, {K::Period}, "."},
        {"second point ignored", 5, 100.0, {K::One, K::Period, K::Five, K::Period}, "1.5"},
        {"trim leaves the amount, the next digit replaces it", 5, 100, {K::TrimPlus, K::Three}, "3"},
        {"close, time code and the blank key change nothing", 8, 100, {K::Close, K::TC, K::None, K::Four}, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.shown, c.maximum, c.minimum);
        for (K::Buttons key : c.keys)
            keypad->updateKeypad(key);
        EXPECT_EQ(keypad->text(), c.expected);
        // Ends the typing, so the next row's first digit starts a new number.
        keypad->hide();
    }
}

TEST_F(NumericKeypadTest, reportsValueAndUsage) {
    struct Case {
        const char* name;
        QVariant shown;
        QVariant maximum;
        std::vector<K::Buttons> keys;
        std::vector<Report> expected;
        // The text left after the last key. It shows that a refused entry such as "2.5" stays on
        // the indicator, and that Cancel leaves it empty.
        QString shownAfter;
    };
    // A sign left alone differs from a signed zero. From 30, Invert and two Backspaces go "-30",
    // "-3", "-", which is no number, so Enter reports nothing. From 0, Backspace keeps "0" and
    // Invert makes "-0", which Enter reports as 0. A whole-number limit judges the value and not
    // the spelling: "2.0" is taken as 2, "2.5" is refused.
    const Case cases[] = {
        {"enter", 42, 100, {K::Enter}, {{42, K::Set}}, "42"},
        {"trim up adds the shown amount", 5, 100, {K::TrimPlus}, {{5, K::Add}}, "5"},
        {"trim down subtracts it", 5, 100, {K::TrimMinus}, {{5, K::Subtract}}, "5"},
        {"a lone point reports nothing", 5, 100.0, {K::Period, K::Enter}, {}, "."},
        {"a sign left alone reports nothing", 30, 100, {K::Invert, K::Backspace, K::Backspace, K::Enter}, {}, "-"},
        {"a trim by a sign left alone reports nothing", 30, 100,
         {K::Invert, K::Backspace, K::Backspace, K::TrimPlus}, {}, "-"},
        {"a point alone, then a digit, reports the digit", 5, 10.0, {K::Period, K::Enter, K::Five, K::Enter},
         {{0.5, K::Set}}, ".5"},
        {"a lone minus reports 0", 0, 100, {K::Backspace, K::Invert, K::Enter}, {{0, K::Set}}, "-0"},
        {"a fraction", 1, 10.0, {K::Two, K::Period, K::Five, K::Enter}, {{2.5, K::Set}}, "2.5"},
        {"a fraction of a whole value is refused", 1, 100, {K::Two, K::Period, K::Five, K::Enter}, {}, "2.5"},
        {"a trim by a fraction of a whole value is refused", 1, 100, {K::Two, K::Period, K::Five, K::TrimPlus},
         {}, "2.5"},
        {"a whole number with a point is taken", 1, 100, {K::Two, K::Period, K::Zero, K::Enter}, {{2, K::Set}},
         "2.0"},
        {"sign first reports the new negative number", 12, 100, {K::Invert, K::Five, K::Enter}, {{-5, K::Set}},
         "-5"},
        {"sign first, then Enter, reports the value negated", 12, 100, {K::Invert, K::Enter}, {{-12, K::Set}},
         "-12"},
        {"no report for editing keys", 1, 100, {K::Nine, K::Clear, K::Backspace, K::Invert}, {}, "-0"},
        {"cancel reports nothing", 3, 100, {K::Four, K::Cancel}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.shown, c.maximum);
        for (K::Buttons key : c.keys)
            keypad->updateKeypad(key);
        EXPECT_EQ(reports, c.expected);
        EXPECT_EQ(keypad->text(), c.shownAfter);
        keypad->hide();
    }
}

// The flag tells whether the latest key was a trim key: any other key tried here, or closing,
// resets it.
TEST_F(NumericKeypadTest, trimFlagFollowsTheLastKey) {
    open(5);
    keypad->updateKeypad(K::TrimMinus);
    EXPECT_TRUE(keypad->lastKeyWasTrim());
    keypad->updateKeypad(K::One);
    EXPECT_FALSE(keypad->lastKeyWasTrim());
    keypad->updateKeypad(K::TrimPlus);
    keypad->hide(); // closing forgets it
    EXPECT_FALSE(keypad->lastKeyWasTrim());
}

// Sets two values before showing, which open() cannot do, so that there is an older one to go back
// to. Undo swaps between 10 and 20 and reports each as Set. As reports is not cleared here, the
// exact match also proves that setValue and show report nothing.
TEST_F(NumericKeypadTest, undoAlternatesAndReports) {
    keypad->setMinMaxValue(0, 100);
    keypad->setValue(10);
    keypad->setValue(20);
    keypad->show();
    keypad->updateKeypad(K::Undo);
    EXPECT_EQ(keypad->text(), "10");
    keypad->updateKeypad(K::Undo);
    EXPECT_EQ(keypad->text(), "20");
    EXPECT_EQ(reports, std::vector<Report>({{10, K::Set}, {20, K::Set}}));
    keypad->hide();
    EXPECT_TRUE(keypad->undoList().isEmpty());
    EXPECT_EQ(keypad->title(), "");
}

// With no entry getUndo gives an empty text, and with one it repeats that entry. Adding "2" and
// "3" pushes out "1"; reading then starts at the older entry and alternates 2, 3, 2.
TEST_F(NumericKeypadTest, undoListKeepsTheTwoNewest) {
    EXPECT_EQ(keypad->getUndo(), "");
    keypad->addUndo("1");
    EXPECT_EQ(keypad->getUndo(), "1");
    EXPECT_EQ(keypad->getUndo(), "1");
    keypad->addUndo("2");
    keypad->addUndo("3");
    EXPECT_EQ(keypad->undoList(), QStringList({"2", "3"}));
    EXPECT_EQ(keypad->getUndo(), "2");
    EXPECT_EQ(keypad->getUndo(), "3");
    EXPECT_EQ(keypad->getUndo(), "2");
}

// value() turns the indicator into a number, with "-" and an empty text reading as 0, while
// storedValue() gives back exactly what was set.
TEST_F(NumericKeypadTest, valueReadsTheIndicatorAsANumber) {
    const std::pair<QString, double> cases[] = {{"12.5", 12.5}, {"-", 0}, {"", 0}, {"75", 75}};
    for (const auto& [shown, expected] : cases) {
        SCOPED_TRACE(shown.toStdString());
        keypad->setValue(shown);
        EXPECT_EQ(keypad->value().toDouble(), expected);
        EXPECT_EQ(keypad->storedValue(), shown);
    }
}

TEST_F(NumericKeypadTest, defaultKeyFollowsTheOwnersDefault) {
    TouchButton* key = keypad->buttonById(K::Default);
    ASSERT_NE(key, nullptr);
    keypad->setDefaultValue(7);
    // Setting limits drops a default given earlier, so the key is off here although 7 was set just
    // before.
    keypad->setMinMaxValue(0, 10);
    EXPECT_FALSE(key->isEnabled());
    EXPECT_EQ(key->text(), "");
    keypad->setDefaultValue(QVariant());
    EXPECT_FALSE(key->isEnabled());
    keypad->setDefaultValue(2.5);
    EXPECT_TRUE(key->isEnabled());
    EXPECT_EQ(key->text(), "Default\nValue");

    // The expected texts have at most six significant digits and no trailing zeros: 25.0 shows as
    // "25" and 1.0 / 3 as "0.333333".
    const std::pair<QVariant, QString> shown[] = {{2.5, "2.5"}, {25.0, "25"}, {0.125, "0.125"}, {1.0 / 3, "0.333333"}};
    for (const auto& [def, text] : shown) {
        SCOPED_TRACE(text.toStdString());
        keypad->setMinMaxDefaultValue(0, 100.0, def);
        open(9, 100.0);
        // Needed again because open() sets the limits, which clears the default from the line
        // before it.
        keypad->setDefaultValue(def);
        click(K::Default);
        EXPECT_EQ(keypad->text(), text);
        // The Default key only fills the indicator; the owner hears nothing until a key such as
        // Enter.
        EXPECT_TRUE(reports.empty());
        keypad->updateKeypad(K::Four); // shows a value again: the next digit replaces it
        EXPECT_EQ(keypad->text(), "4");
        keypad->hide();
    }
    keypad->setMinMaxDefaultValue(0, 100, QVariant());
    EXPECT_FALSE(key->isEnabled());
}

TEST_F(NumericKeypadTest, disabledTrimAndInvertKeysAreDeafAndReenabledOnesReportOnce) {
    keypad->setTrimAndInvertState(false);
    for (int id : {K::TrimPlus, K::TrimMinus, K::Invert})
        EXPECT_FALSE(keypad->buttonById(id)->isEnabled()) << id;
    open(5);
    // A disabled key's click never reaches the keypad, even when its signal fires.
    emit keypad->buttonById(K::TrimPlus)->clicked(false);
    EXPECT_TRUE(reports.empty());
    keypad->setTrimAndInvertState(true);
    // Enabled twice on purpose: one click must still give one report, so enabling again must not
    // add a second connection.
    keypad->setTrimAndInvertState(true);
    click(K::TrimPlus);
    EXPECT_EQ(reports, std::vector<Report>({{5, K::Add}}));
    // Turns off the sign key alone; the trim keys stay usable.
    keypad->setInvertState(false);
    EXPECT_FALSE(keypad->buttonById(K::Invert)->isEnabled());
    EXPECT_TRUE(keypad->buttonById(K::TrimMinus)->isEnabled());
}

// The touch-screen window as the keypad reaches it: only its global message window.
class RefusalWindow : public RecordingGui {
public:
    void ShowGlobalMessage(const QString& message, const QString& title, int severity, bool closeButton) override {
        // Packs title, severity and close button into one text, such as "Keypad: Whole numbers
        // only|13|1", so a row can check all three with a single comparison.
        titles.push_back(QStringLiteral("%1|%2|%3").arg(title).arg(severity).arg(closeButton));
        texts.push_back(message);
    }
    std::vector<QString> titles;
    std::vector<QString> texts;
};

// An entry the keypad cannot take is refused with its message and reports nothing; what it takes reports silently.
TEST_F(NumericKeypadTest, entriesItCannotTakeAreRefusedWithItsMessage) {
    struct Case {
        const char* name;
        QVariant maximum;
        bool signKey;
        std::vector<K::Buttons> keys;
        // Typed on the keyboard after the clicked keys of the same row; the rows fill one list or
        // the other.
        std::vector<Qt::Key> typed;
        QString title;
        std::vector<Report> expected;
    };
    const QString wholeOnly = QStringLiteral("Keypad: Whole numbers only|13|1");
    const QString noSign = QStringLiteral("Keypad: No negative numbers|13|1");
    // Refusal comes when the value would be sent, not when the point is typed: point then Enter
    // gives a single message. The minus is different, being refused as it is typed when the sign
    // key is off. The 5 after it then replaces 42, and Return reports 5. An empty title means that
    // no message may appear.
    const Case cases[] = {
        {"Enter on a fraction of a whole value", 100, true, {K::One, K::Period, K::Five, K::Enter}, {}, wholeOnly, {}},
        {"Trim - by a fraction of a whole value", 100, true, {K::Period, K::Five, K::TrimMinus}, {}, wholeOnly, {}},
        {"Return on a typed fraction of a whole value", 100, true, {},
         {Qt::Key_1, Qt::Key_Period, Qt::Key_5, Qt::Key_Return}, wholeOnly, {}},
        {"a minus where the sign key is off", 100, false, {}, {Qt::Key_Minus, Qt::Key_5, Qt::Key_Return}, noSign,
         {{5, K::Set}}},
        {"a fraction of a real value", 100.0, true, {K::One, K::Period, K::Five, K::Enter}, {}, {}, {{1.5, K::Set}}},
        {"a whole number written with a point", 100, true, {K::Two, K::Period, K::Zero, K::TrimPlus}, {}, {},
         {{2, K::Add}}},
        {"a point alone on a whole value, then Enter", 100, true, {K::Period, K::Enter}, {}, wholeOnly, {}},
        {"a sign and a point alone on a whole value, then a trim", 100, true, {K::Invert, K::Period, K::TrimPlus}, {},
         wholeOnly, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so titles holds only the messages of that row.
        RefusalWindow window;
        // Set for each row, because one row turns the sign key off and the keypad is shared.
        keypad->setInvertState(c.signKey);
        open(42, c.maximum);
        for (K::Buttons key : c.keys)
            click(key);
        for (Qt::Key key : c.typed)
            QTest::keyClick(keypad, key);
        EXPECT_EQ(window.titles, c.title.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.title});
        EXPECT_EQ(reports, c.expected);
        keypad->hide();
    }
}

TEST_F(NumericKeypadTest, panelKeysActOnlyWhileOpen) {
    struct Case {
        const char* name;
        const char* kind;
        const char* value;
        QString shown;
        std::vector<Report> expected;
    };
    // Kind and value both arrive as text. The value counts only for "Number", where unreadable
    // text such as "x" acts as the digit 0 and replaces 42 with "0". The code "22" and an unknown
    // kind leave both text and reports alone.
    const Case cases[] = {
        {"a digit", "Number", "7", "7", {}},
        {"no number reads zero", "Number", "x", "0", {}},
        {"the blank key's code", "Number", "22", "42", {}},
        {"an unknown kind", "Shift", "0", "42", {}},
        {"enter", "Enter", "0", "42", {{42, K::Set}}},
        {"trim up", "TrimUp", "0", "42", {{42, K::Add}}},
        {"trim down", "TrimDown", "0", "42", {{42, K::Subtract}}},
        {"clear", "Clear", "0", "0", {}},
        {"backspace", "Backspace", "0", "4", {}},
        {"invert", "Invert", "0", "-42", {}},
        {"default", "Default", "0", "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keypad->setMinMaxDefaultValue(0, 100, 3);
        keypad->setValue(42);
        keypad->onExternalKeypadButtonClicked("Number", "9"); // hidden: ignored
        keypad->show();
        // Placed after show() and before the call under test, so each report in the comparison
        // comes from that one key.
        reports.clear();
        keypad->onExternalKeypadButtonClicked(c.kind, c.value);
        EXPECT_EQ(keypad->text(), c.shown);
        EXPECT_EQ(reports, c.expected);
        keypad->hide();
    }
}

TEST_F(NumericKeypadTest, keyboardKeys) {
    struct Case {
        const char* name;
        QVariant shown;
        QVariant maximum;
        std::vector<Qt::Key> keys;
        QString expected;
        std::vector<Report> reported;
        // Defaults to true, as Escape is the only key here that closes the keypad; Return reports
        // but leaves it open.
        bool staysOpen = true;
    };
    // Keyboard Backspace may empty the text, unlike the on-screen key, which stops at "0"; Return
    // on the empty text then reports nothing. The limits do not clamp a typed number: -25 is
    // reported although the range is 0 to 10.
    const Case cases[] = {
        {"digits", 42, 100, {Qt::Key_7, Qt::Key_5}, "75", {}},
        {"escape closes with nothing sent, as Close does", 42, 10.0, {Qt::Key_4, Qt::Key_Escape}, "", {}, false},
        {"return on a text backspace emptied reports nothing", 7, 100, {Qt::Key_Backspace, Qt::Key_Return}, "", {}},
        {"tab types nothing", 7, 10.0, {Qt::Key_Tab}, "7", {}},
        {"return reports", 42, 100, {Qt::Key_7, Qt::Key_Return}, "7", {{7, K::Set}}},
        {"keypad enter reports", 42, 100, {Qt::Key_Enter}, "42", {{42, K::Set}}},
        {"backspace may empty the text", 7, 100, {Qt::Key_Backspace}, "", {}},
        {"delete does nothing", 7, 100, {Qt::Key_Delete}, "7", {}},
        {"a point key with a fractional maximum", 7, 10.0, {Qt::Key_1, Qt::Key_Period, Qt::Key_5}, "1.5", {}},
        {"a point key with a whole maximum shows, Return refuses it", 7, 10,
         {Qt::Key_1, Qt::Key_Period, Qt::Key_5, Qt::Key_Return}, "1.5", {}},
        {"minus starts a negative number", 7, 10, {Qt::Key_Minus, Qt::Key_2, Qt::Key_5, Qt::Key_Return}, "-25",
         {{-25, K::Set}}},
        {"below minus does nothing", 7, 10.0, {Qt::Key_Space, Qt::Key_Plus}, "7", {}},
        {"a key that types nothing does nothing", 7, 10.0, {Qt::Key_Shift, Qt::Key_Up}, "7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.shown, c.maximum);
        for (Qt::Key key : c.keys)
            QTest::keyClick(keypad, key);
        EXPECT_EQ(keypad->text(), c.expected);
        EXPECT_EQ(reports, c.reported);
        // Checked before hide(), which would make the keypad invisible in any case.
        EXPECT_EQ(keypad->isVisible(), c.staysOpen);
        keypad->hide();
    }
}

TEST_F(NumericKeypadTest, embeddedKeypadSitsInItsPage) {
    // A local with a Qt parent: it is destroyed at the end of the test, before the fixture's
    // screen, and so removes itself from the parent and is not deleted twice.
    VirtualKeypad embedded(screen.get(), true);
    embedded.show();
    // pos() is relative to the parent, so this is a place within the 800 by 600 page and not on
    // the desktop.
    EXPECT_EQ(embedded.pos(), QPoint(360, 10));
}

} // namespace

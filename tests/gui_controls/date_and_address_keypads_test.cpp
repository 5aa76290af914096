/*
 * Drives the date and the address keypad by button clicks, by direct updateKeypad calls and by
 * keyboard events, and checks the text shown and the values reported. The fixture puts one keypad
 * of each kind on a page; their valueReady signals end as strings in one shared list, and a fake
 * window collects the global messages in another. Tests load a value with open, press keys and
 * compare the lists. Since open empties the reports but not the messages, tests that compare
 * messages after several opens clear those themselves.
 */
#include "gui/controls/VirtualDateKeypad.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

using K = VirtualKeypad;

// The touch-screen window as the keypads reach it: only its global message window.
class MessageWindow : public RecordingGui {
public:
    // Joins the four arguments into one string, so a single comparison checks them together; the
    // flag is printed as a number, which is why an expected message ends in "|13|1".
    void ShowGlobalMessage(const QString& message, const QString& title, int severity, bool closeButton) override {
        messages.push_back(QStringLiteral("%1|%2|%3|%4").arg(message, title).arg(severity).arg(closeButton));
    }
    std::vector<QString> messages;
};

class DateAndAddressKeypadsTest : public ::testing::Test {
protected:
    // The application object has to exist before the first QWidget is built, so
    // ensureGuiApplication comes first.
    DateAndAddressKeypadsTest() {
        ensureGuiApplication();
        page = std::make_unique<QWidget>();
        page->resize(800, 600);
        date = new VirtualDateKeypad(page.get());
        address = new VirtualIPAddrKeypad(page.get());
        for (VirtualKeypad* keypad : {static_cast<VirtualKeypad*>(date), static_cast<VirtualKeypad*>(address)}) {
            QObject::connect(keypad, &VirtualKeypad::valueReady, [this](QVariant* value, VirtualKeypad::ValueUsage u) {
                reports.push_back(value->toString() + QStringLiteral(" %1").arg(u));
            });
        }
        page->show();
    }

    // Reports are cleared last, so whatever setting the value or showing the keypad may emit is
    // not counted as the result of a key.
    void open(VirtualKeypad* keypad, const QString& value) {
        keypad->setValue(value);
        keypad->show();
        reports.clear();
    }

    // Declared before the page and so destroyed after it: the keypads never outlive the window
    // that takes their messages.
    MessageWindow window;
    std::unique_ptr<QWidget> page;
    // Both keypads are children of the page, which deletes them; these pointers must not be
    // deleted here.
    VirtualDateKeypad* date = nullptr;
    VirtualIPAddrKeypad* address = nullptr;
    std::vector<QString> reports;
};

TEST_F(DateAndAddressKeypadsTest, keyLayoutChanges) {
    struct Case {
        int id;
        QString dateCaption;
        bool dateEnabled;
        QString addressCaption;
        bool addressEnabled;
    };
    // The separator key differs between the two: the date keypad uses Invert as "/" and has no
    // point, the address keypad uses Period and disables Invert. Seven is the control row, a key
    // that both leave as it is.
    const Case cases[] = {
        {K::TrimMinus, "", false, "Trim -", false},
        {K::TrimPlus, "", false, "Trim +", false},
        {K::Invert, "/", true, "+/-", false},
        {K::Period, "", false, ".", true},
        {K::Seven, "7", true, "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(date->buttonById(c.id)->text(), c.dateCaption);
        EXPECT_EQ(date->buttonById(c.id)->isEnabled(), c.dateEnabled);
        EXPECT_EQ(address->buttonById(c.id)->text(), c.addressCaption);
        EXPECT_EQ(address->buttonById(c.id)->isEnabled(), c.addressEnabled);
    }
    // The retired keys are deaf even when their signal fires.
    date->show();
    // A mouse click on a disabled button emits nothing, so clicked is emitted by hand to reach the
    // handlers behind it.
    for (int id : {K::TrimMinus, K::TrimPlus, K::Period}) {
        emit date->buttonById(id)->clicked(false);
        // Period is live on the address keypad, so Invert, its own disabled key, takes that turn.
        emit address->buttonById(id == K::Period ? int(K::Invert) : id)->clicked(false);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(date->pos(), QPoint(360, 10));
}

TEST_F(DateAndAddressKeypadsTest, dateTyping) {
    struct Case {
        const char* name;
        std::vector<K::Buttons> keys;
        QString expected;
    };
    // Each row starts from 01/02/2026, which the first digit replaces. Keys 1 2 3 show 12/3; the
    // separator then pads the day to 12/03/, a further 1 gives 12/03/1, and one more separator
    // changes nothing. From 12/3 the first Backspace leaves 12/ and the second removes just the
    // slash.
    const Case cases[] = {
        {"slashes come by themselves", {K::One, K::Two, K::Three, K::One, K::Two, K::Zero, K::Two, K::Six}, "12/31/2026"},
        {"stops at ten characters",
         {K::One, K::Two, K::Three, K::One, K::Two, K::Zero, K::Two, K::Six, K::Seven, K::Eight, K::Nine},
         "12/31/2026"},
        {"the separator before any digit does nothing", {K::Invert}, "01/02/2026"},
        {"the separator pads a single month", {K::Five, K::Invert}, "05/"},
        {"the separator pads a single day", {K::One, K::Two, K::Three, K::Invert}, "12/03/"},
        {"no third separator", {K::One, K::Two, K::Three, K::Invert, K::One, K::Invert}, "12/03/1"},
        {"backspace after a slash removes only it", {K::One, K::Two, K::Three, K::Backspace, K::Backspace}, "12"},
        {"backspace on nothing", {K::Clear, K::Backspace}, ""},
        {"clear then a digit", {K::Three, K::Clear, K::Four}, "4"},
        {"the point key is dead", {K::Three, K::Period}, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(date, "01/02/2026");
        for (K::Buttons key : c.keys)
            date->updateKeypad(key);
        EXPECT_EQ(date->text(), c.expected);
        // Editing alone reports nothing, whatever the keys; a report needs Enter or Return.
        EXPECT_TRUE(reports.empty());
        date->hide();
    }
}

TEST_F(DateAndAddressKeypadsTest, dateEnterReportsTheTextAndUndoOnlyShows) {
    open(date, "01/02/2026");
    // The digits are grouped two, two and four and reported as text with no calendar check:
    // 31/04/2027 is a date in neither day nor month order and still comes through.
    for (int id : {K::Three, K::One, K::Zero, K::Four, K::Two, K::Zero, K::Two, K::Seven, K::Enter})
        QTest::mouseClick(date->buttonById(id), Qt::LeftButton);
    EXPECT_EQ(reports, std::vector<QString>({"31/04/2027 0"}));
    // Undo puts back the value given to open, but the count stays at one report. The address
    // keypad differs here: its Undo reports as well.
    date->updateKeypad(K::Undo);
    EXPECT_EQ(date->text(), "01/02/2026");
    EXPECT_EQ(reports.size(), 1u);
    // A typed Return reports the date as the on-screen Enter does, not as a number.
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(reports.back(), "01/02/2026 0");
}

// Digits typed on the keyboard build the date as the keypad's own digit keys do, so Return reports that date.
TEST_F(DateAndAddressKeypadsTest, typedDigitsBuildTheDate) {
    // The text is sent without slashes, so those in the result come from the keypad, and the first
    // typed digit must replace the loaded date just as a touched one does.
    open(date, "01/02/2026");
    QTest::keyClicks(date, "31042027");
    EXPECT_EQ(date->text(), "31/04/2027");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(reports, std::vector<QString>({"31/04/2027 0"}));
}

TEST_F(DateAndAddressKeypadsTest, dateTracesTheKeysItLeavesToTheNumericPad) {
    open(date, "01/02/2026");
    date->setDefaultValue(7.0);
    // The trace goes to standard output, so the capture has to start before the first key and be
    // read back before the other checks.
    testing::internal::CaptureStdout();
    date->updateKeypad(K::Three);                                    // its own key: no line
    QTest::mouseClick(date->buttonById(K::Default), Qt::LeftButton); // passed on: traced, then handled
    date->updateKeypad(K::Close);
    // The first line comes from the Default key and the second from Close; the digit key adds
    // none.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tag = 21\nClose\n");
    // Default replaces the typed 3 with the default value, and 7.0 is shown as a plain "7". Close,
    // given through updateKeypad, leaves the keypad visible.
    EXPECT_EQ(date->text(), "7");
    EXPECT_TRUE(date->isVisible());
}

TEST_F(DateAndAddressKeypadsTest, addressValidation) {
    struct Case {
        QString text;
        bool usable;
    };
    const Case cases[] = {
        {"192.168.1.20", true}, {"10.0.0.1", true},     {"fe80::1", true},          {"192.168.010.005", true},
        {"127.0.0.1", false},   {"0.0.0.0", false},     {"255.255.255.255", false}, {"::1", false},
        {"::", false},          {"10.0.1", false},      {"10.0.0.1.", false},       {"256.1.1.1", false},
        {"", false},            {"1.2.3.4.5", false},   {"abc", false},             {"255.255.255.0", false},
        {"127.0.0.2", false},   {"0.1.2.3", false},     {"224.0.0.1", false},       {"ff02::1", false},
        {"10.0.0.0256", false}, {"10..0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(VirtualIPAddrKeypad::isUsableHostAddress(c.text), c.usable);
        window.messages.clear();
        // The name is what the message is built from: "IP Address" gives "Please enter a valid IP
        // Address" under the title "Invalid IP Address".
        address->setName("IP Address");
        open(address, c.text);
        address->updateKeypad(K::Enter);
        if (c.usable) {
            EXPECT_EQ(reports, std::vector<QString>({c.text + " 0"}));
            EXPECT_TRUE(window.messages.empty());
        } else {
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(window.messages,
                      std::vector<QString>({"Please enter a valid IP Address|Invalid IP Address|13|1"}));
            // A refused Enter adds no entry, otherwise the same text would stand here twice. The
            // keypad is reused for all rows, so values from earlier rows must be gone too.
            EXPECT_EQ(address->undoList(), QStringList({c.text})); // only the owner's value
        }
        // Enter leaves the text in place, accepted or refused, so a refused entry can be corrected
        // rather than typed again.
        EXPECT_EQ(address->text(), c.text);
        address->hide();
    }
}

// Every field of a typed address is decimal: the general address parser's octal and shortened readings would make
// it another address than the one typed.
TEST(VirtualIPAddrKeypad, readsEveryFieldAsDecimal) {
    const struct {
        const char* text;
        const char* address; // empty: no address
    } cases[] = {
        {"192.168.010.005", "192.168.10.5"}, {"192.168.001.010", "192.168.1.10"}, {"172.016.000.001", "172.16.0.1"},
        {"192.168.1.08", "192.168.1.8"},     {"010.0.0.1", "10.0.0.1"},           {" 10.0.0.7 ", "10.0.0.7"},
        {"fe80::1", "fe80::1"},              {"10.0.1", ""},                      {"0x0a.0.0.1", ""},
        {"10.0.0.-1", ""},                   {"10.0.0.+1", ""},                   {"3232235777", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QHostAddress address = VirtualIPAddrKeypad::readAddress(QString::fromLatin1(c.text));
        // Qt compares a null QString equal to an empty one, so a null address matches the empty
        // entries of the table.
        EXPECT_EQ(address.isNull() ? QString() : address.toString(), QString::fromLatin1(c.address));
    }
}

// The mask entry takes only a mask, the address entry only a host address; the message names the entry.
TEST_F(DateAndAddressKeypadsTest, theMaskEntryTakesOnlyAContiguousMask) {
    const struct {
        const char* text;
        bool mask;
    } cases[] = {
        {"255.255.255.0", true},    {"255.255.254.0", true},  {"128.0.0.0", true},       {"255.255.255.252", true},
        {"255.255.255.000", true},  {"255.255.225.0", false}, {"255.0.255.0", false},    {"192.168.1.20", false},
        {"255.255.255.255", false}, {"0.0.0.0", false},       {"fe80::1", false},        {"255.255.255", false},
    };
    address->setName("Subnet Mask");
    address->setEntry(VirtualIPAddrKeypad::Entry::SubnetMask);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VirtualIPAddrKeypad::isSubnetMask(QString::fromLatin1(c.text)), c.mask);
        window.messages.clear();
        open(address, QString::fromLatin1(c.text));
        address->updateKeypad(K::Enter);
        if (c.mask) {
            EXPECT_EQ(reports, std::vector<QString>({QString::fromLatin1(c.text) + " 0"}));
            EXPECT_TRUE(window.messages.empty());
        } else {
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(window.messages,
                      std::vector<QString>({"Please enter a valid Subnet Mask|Invalid Subnet Mask|13|1"}));
        }
        address->hide();
    }
}

TEST_F(DateAndAddressKeypadsTest, addressReturnGoesThroughTheSameCheck) {
    address->setName("Subnet Mask");
    open(address, "127.0.0.1");
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(window.messages, std::vector<QString>({"Please enter a valid Subnet Mask|Invalid Subnet Mask|13|1"}));
    window.messages.clear();
    address->hide();
    open(address, "10.1.2.3");
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(reports, std::vector<QString>({"10.1.2.3 0"})); // the text, never a number
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(DateAndAddressKeypadsTest, addressNameStartsAsNumber) {
    // No name has been set, so the message falls back to "number"; a lone 1 is no address and
    // triggers it.
    open(address, "1");
    address->updateKeypad(K::Enter);
    EXPECT_EQ(window.messages, std::vector<QString>({"Please enter a valid number|Invalid number|13|1"}));
}

TEST_F(DateAndAddressKeypadsTest, addressTypingAndUndo) {
    open(address, "10.0.0.1");
    // The point is appended to the loaded value and does not count as the start of a new entry, so
    // the digit after it still replaces the whole text with "1".
    address->updateKeypad(K::Period);
    EXPECT_EQ(address->text(), "10.0.0.1.");
    address->updateKeypad(K::One);
    EXPECT_EQ(address->text(), "1");
    // Points are not checked while typing, so two in a row stay until Enter judges the text. The
    // three disabled keys at the end change nothing.
    for (K::Buttons key : {K::Nine, K::Two, K::Period, K::Period, K::Invert, K::TrimPlus, K::TrimMinus})
        address->updateKeypad(key);
    EXPECT_EQ(address->text(), "192..");
    EXPECT_TRUE(reports.empty());
    // Backspace takes one of the two points, leaving "192."; the following keys complete
    // 192.168.1.4.
    for (K::Buttons key : {K::Backspace, K::One, K::Six, K::Eight, K::Period, K::One, K::Period, K::Four, K::Enter})
        address->updateKeypad(key);
    EXPECT_EQ(reports, std::vector<QString>({"192.168.1.4 0"}));
    // Undo goes back to the value given to open and reports it at once, so the owner is brought
    // back in step with the display.
    address->updateKeypad(K::Undo);
    EXPECT_EQ(address->text(), "10.0.0.1");
    EXPECT_EQ(reports.back(), "10.0.0.1 0");
}

TEST_F(DateAndAddressKeypadsTest, tagsAreKept) {
    // The tag is held as a Qt property that keeps whatever type it was given, an integer on one
    // keypad and a string on the other.
    address->setTag(3);
    date->setTag("x");
    EXPECT_EQ(address->property("tag").toInt(), 3);
    EXPECT_EQ(date->property("tag").toString(), "x");
}

// The separator typed on the keyboard is the keypad's own separator key: the date and address read as typed, and
// Return reports them so.
TEST_F(DateAndAddressKeypadsTest, typedSeparatorsAreTheKeypadsOwn) {
    // In 1/5/2026 each typed slash pads the field before it, giving 01/ and then 01/05/. In
    // 12/31/2026 the typed slashes fall where the keypad puts its own, and must not be doubled.
    const struct {
        const char* what;
        bool isDate;
        const char* start;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"date with single-digit month and day", true, "01/02/2026", "1/5/2026", "01/05/2026"},
        {"date with the separators it would put in", true, "01/02/2026", "12/31/2026", "12/31/2026"},
        {"host address", false, "10.0.0.1", "192.168.1.20", "192.168.1.20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One arm is cast to the base class because pointers to two different derived classes have
        // no common type in a conditional expression.
        VirtualKeypad* keypad = c.isDate ? static_cast<VirtualKeypad*>(date) : address;
        open(keypad, QString::fromLatin1(c.start));
        QTest::keyClicks(keypad, QString::fromLatin1(c.typed));
        EXPECT_EQ(keypad->text(), QString::fromLatin1(c.shown));
        QTest::keyClick(keypad, Qt::Key_Return);
        EXPECT_EQ(reports, std::vector<QString>({QString::fromLatin1(c.shown) + QStringLiteral(" 0")}));
        keypad->hide();
    }
}
} // namespace

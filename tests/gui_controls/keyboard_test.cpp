#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/CaptionLabel.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"
#include "support/QStringPrinter.h"
#include "support/RecordingTouchScreen.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Key indexes of the key table.
constexpr int kKeyQ = 15;
constexpr int kKeyA = 29;
constexpr int kCapsLock = 28;
constexpr int kEnter = 40;
constexpr int kBackspace = 13;
constexpr int kSpace = 54;
constexpr int kCancel = 53;
constexpr int kOpenBracket = 25;
// The enabled blank key at the start of row 4, which types nothing.
constexpr int kBlankKey = 41;

class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() {
        ensureGuiApplication();
        screen = std::make_unique<RecordingTouchScreen>();
        screen->show();
        keyboard = VirtualKeyboard::instance();
    }
    ~KeyboardTest() override {
        delete keyboard; // the next test starts with a new one
        screen.reset();
    }

    void press(int index, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(keyboard->keys().at(index), Qt::LeftButton);
    }

    std::unique_ptr<RecordingTouchScreen> screen;
    VirtualKeyboard* keyboard = nullptr;
};

TEST_F(KeyboardTest, opensCentredOnTheScreenWithItsTitleAndLimit) {
    EXPECT_EQ(keyboard->parentWidget(), screen.get());
    EXPECT_EQ(VirtualKeyboard::instance(), keyboard);
    keyboard->setTitleAndShow("Enter folder name", "folder", 48, true);
    EXPECT_EQ(keyboard->pos(), screen->mapToGlobal(QPoint(40, 98)));
    EXPECT_EQ(keyboard->title(), "Enter folder name.  48 characters max");
    EXPECT_EQ(keyboard->titleLine()->geometry(), QRect(QPoint(130, 44), QPoint(573, 75)));
    EXPECT_EQ(keyboard->textDisplay()->y(), 83);
    EXPECT_EQ(keyboard->clearTextButton()->geometry(), QRect(617, 44, 67, 60));
    keyboard->hide();
    keyboard->setTitleAndShow("Description", "desc", -1, false);
    EXPECT_EQ(keyboard->title(), "Description");
    EXPECT_EQ(keyboard->maxLength(), 64);
}

TEST_F(KeyboardTest, typingStopsAtTheLimitAndBackspaceStillWorks) {
    keyboard->setTitleAndShow("Name", "name", 30, true);
    press(kKeyA, 31);
    EXPECT_EQ(keyboard->text(), QString(30, QLatin1Char('A')));
    press(kBackspace);
    press(kKeyQ);
    EXPECT_EQ(keyboard->text(), QString(29, QLatin1Char('A')) + "Q");
    QTest::keyClick(keyboard, Qt::Key_B);
    EXPECT_EQ(keyboard->text().size(), 30);
}

TEST_F(KeyboardTest, capitalsCapsOnlyAndNameOnlyRules) {
    keyboard->setTitleAndShow("Name", "name", -1, true);
    EXPECT_TRUE(keyboard->isShifted());
    EXPECT_EQ(keyboard->keys().at(kKeyQ)->text(), "Q");
    press(kCapsLock);
    EXPECT_EQ(keyboard->keys().at(kKeyQ)->text(), "q");
    // Names leave out brackets and angle brackets.
    EXPECT_FALSE(keyboard->keys().at(kOpenBracket)->isEnabled());
    EXPECT_EQ(keyboard->keys().at(kOpenBracket)->text(), "");
    keyboard->hide();
    keyboard->setTitleAndShow("Description", "desc", -1, false);
    press(kOpenBracket);
    EXPECT_EQ(keyboard->text(), "[");
    keyboard->setCapsOnly(true);
    EXPECT_TRUE(keyboard->isShifted());
    EXPECT_FALSE(keyboard->keys().at(kCapsLock)->isEnabled());
    EXPECT_EQ(keyboard->keys().at(kCapsLock)->text(), "");
    QTest::keyClicks(keyboard, "ab");
    EXPECT_EQ(keyboard->text(), "[AB");
    keyboard->setCapsOnly(false);
    EXPECT_TRUE(keyboard->isShifted());
    EXPECT_TRUE(keyboard->keys().at(kCapsLock)->isEnabled());
}

TEST_F(KeyboardTest, enterReportsTheTrimmedTextWithTheCallerTag) {
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    keyboard->setTitleAndShow("Name", "still 4", -1, true);
    press(kSpace);
    press(kKeyA);
    press(kSpace);
    press(kEnter);
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).toString(), "still 4");
    EXPECT_EQ(ready.at(0).at(1).toString(), "A");
    EXPECT_FALSE(keyboard->isVisible());
    // Every opening starts empty.
    keyboard->setTitleAndShow("Name", "memory 2", -1, true);
    EXPECT_EQ(keyboard->text(), "");
    QTest::keyClicks(keyboard, "x y");
    QTest::keyClick(keyboard, Qt::Key_Return);
    ASSERT_EQ(ready.count(), 2);
    EXPECT_EQ(ready.at(1).at(0).toString(), "memory 2");
    EXPECT_EQ(ready.at(1).at(1).toString(), "x y");
    EXPECT_TRUE(screen->messages.empty());
}

// A physical keyboard types what the on-screen keys could: never the separators of the message that carries the
// text (the comma and the bar unless the entry names its own), and in a name none of the keys left out of names.
TEST_F(KeyboardTest, physicalKeysTakeOnlyWhatTheOnScreenKeysCouldType) {
    const struct {
        const char* what;
        bool nameOnly;
        const char* typed;
        const char* shows;
        const char* separators = nullptr; // null: the entry's default
    } cases[] = {
        {"a comma in a description", false, "Intro, part 2", "Intro part 2"},
        {"a bar in a name", true, "AB|CD", "ABCD"},
        {"a bar in a description", false, "CAM|0", "CAM0"},
        {"brackets in a name", true, "[A]{B}<C>", "ABC"},
        {"brackets in a description", false, "[A]<B>", "[A]<B>"},
        {"other keys in a name", true, "A-1=2;+?", "A-1=2;+?"},
        {"a comma in a text a bar-joined message carries", false, "CAM 1,2", "CAM 1,2", "|"},
        {"a bar in a text a bar-joined message carries", false, "A|B,C", "AB,C", "|"},
        {"a bar in a text a comma-separated message carries", false, "A|B,C", "A|BC", ","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
        if (c.separators != nullptr)
            keyboard->setTitleAndShow("Name", "name", -1, c.nameOnly, QString::fromLatin1(c.separators));
        else
            keyboard->setTitleAndShow("Name", "name", -1, c.nameOnly);
        for (QChar k : QString::fromLatin1(c.typed))
            QTest::sendKeyEvent(QTest::Click, keyboard, Qt::Key(k.toUpper().unicode()), QString(k), Qt::NoModifier);
        EXPECT_EQ(keyboard->text(), QString::fromLatin1(c.shows));
        QTest::keyClick(keyboard, Qt::Key_Return);
        ASSERT_EQ(ready.count(), 1);
        EXPECT_EQ(ready.at(0).at(1).toString(), QString::fromLatin1(c.shows));
    }
}

// A physical key that types no printable character types nothing, so what Enter reports is what was shown; Escape
// closes the keyboard as Cancel does, with nothing reported.
TEST_F(KeyboardTest, physicalKeysThatTypeNoPrintableCharacterTypeNothing) {
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } cases[] = {
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")},
        {"a control character of a dead key", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\x7F")},
        {"a format character", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u200B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
        keyboard->setTitleAndShow("Description", "desc", 30, false);
        QTest::keyClicks(keyboard, QStringLiteral("Intro"));
        QTest::sendKeyEvent(QTest::Click, keyboard, c.key, c.text, c.modifiers);
        EXPECT_EQ(keyboard->text(), QStringLiteral("Intro"));
        QTest::keyClick(keyboard, Qt::Key_Return);
        ASSERT_EQ(ready.count(), 1);
        EXPECT_EQ(ready.at(0).at(1).toString(), QStringLiteral("Intro"));
    }
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    keyboard->setTitleAndShow("Description", "desc", 30, false);
    QTest::keyClicks(keyboard, QStringLiteral("Intro"));
    QTest::sendKeyEvent(QTest::Click, keyboard, Qt::Key_Escape, QStringLiteral("\x1B"), Qt::NoModifier);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(keyboard->text(), "");
    EXPECT_EQ(ready.count(), 0);
}

// An entry whose message holds only 8-bit characters takes none beyond them from a physical keyboard, so what Enter
// reports is what was shown; other entries take any character.
TEST_F(KeyboardTest, physicalKeysTakeOnlyWhatTheEntrysMessageCarries) {
    const struct {
        const char* what;
        VirtualKeyboard::Carried carried;
        const char* typed; // UTF-8
        const char* shows;
    } cases[] = {
        {"the euro sign in 8-bit text", VirtualKeyboard::Carried::Latin1, "Euro \u20AC5", "Euro 5"},
        {"a letter beyond 8 bits in 8-bit text", VirtualKeyboard::Carried::Latin1, "\u0141od\u017A", "od"},
        {"an accented letter in 8-bit text", VirtualKeyboard::Carried::Latin1, "Caf\u00E9 \u00BD", "Caf\u00E9 \u00BD"},
        {"the euro sign in any text", VirtualKeyboard::Carried::AnyCharacter, "Euro \u20AC5", "Euro \u20AC5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
        keyboard->setTitleAndShow("Description", "desc", 30, false, QStringLiteral(","), c.carried);
        for (QChar k : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, keyboard, Qt::Key(k.toUpper().unicode()), QString(k), Qt::NoModifier);
        EXPECT_EQ(keyboard->text(), QString::fromUtf8(c.shows));
        QTest::keyClick(keyboard, Qt::Key_Return);
        ASSERT_EQ(ready.count(), 1);
        EXPECT_EQ(ready.at(0).at(1).toString(), QString::fromUtf8(c.shows));
    }
    // The next entry that says nothing takes any character again.
    keyboard->setTitleAndShow("Description", "desc", 30, false);
    QTest::sendKeyEvent(QTest::Click, keyboard, Qt::Key_unknown, QStringLiteral("\u20AC"), Qt::NoModifier);
    EXPECT_EQ(keyboard->text(), QStringLiteral("\u20AC"));
}

// In capitals only, a key is taken as it is shown, so an 8-bit entry refuses a small letter whose capital lies
// beyond 8 bits rather than sending a name the label cannot keep.
TEST_F(KeyboardTest, capitalsOnlyTakeAKeyByTheCapitalItShows) {
    const struct {
        const char* typed; // UTF-8
        const char* shows;
    } cases[] = {
        {"\u00E9", "\u00C9"},
        {"\u00B5", ""},
        {"\u00FF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        keyboard->setCapsOnly(true);
        keyboard->setTitleAndShow("Name", "name", 8, true, QStringLiteral(","), VirtualKeyboard::Carried::Latin1);
        QTest::sendKeyEvent(QTest::Click, keyboard, Qt::Key_unknown, QString::fromUtf8(c.typed), Qt::NoModifier);
        EXPECT_EQ(keyboard->text(), QString::fromUtf8(c.shows));
        keyboard->hide();
    }
    keyboard->setCapsOnly(false);
}

// An entry opened for an item follows a new value of the item until the operator changes the text: a key,
// Backspace or Clear Text ends it; Caps Lock does not. It reads the item itself when the shown controls are told to
// follow theirs, and again at Enter. An Enter on the name it follows changed nothing and sends nothing.
TEST_F(KeyboardTest, followsANewNameOnlyUntilTheOperatorChangesTheText) {
    const struct {
        const char* what;
        std::function<void()> before;
        const char* shows;
    } cases[] = {
        {"nothing typed", [] {}, "FromRemote"},
        {"a key typed", [this] { press(kKeyA); }, "OpeningA"},
        {"a physical key typed", [this] { QTest::keyClick(keyboard, Qt::Key_Q); }, "Openingq"},
        {"Backspace", [this] { press(kBackspace); }, "Openin"},
        {"Clear Text", [this] { QTest::mouseClick(keyboard->clearTextButton(), Qt::LeftButton); }, ""},
        {"Caps Lock pressed", [this] { press(kCapsLock); }, "FromRemote"},
        {"the blank key touched", [this] { press(kBlankKey); }, "FromRemote"},
        {"a physical key refused", [this] { QTest::keyClick(keyboard, Qt::Key_Bar); }, "FromRemote"},
    };
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString name = QStringLiteral("Opening");
        keyboard->textDisplay()->setText(name);
        keyboard->setOpenedFor(OpenedFor(QStringLiteral("2|Name"), [&name] { return std::optional<QVariant>(name); }));
        keyboard->setTitleAndShow("Description", "memory", 30, false);
        c.before();
        const QString shows = QString::fromLatin1(c.shows);
        // The same value read again is no rename: the text stays.
        TouchControl::followOpenedItems();
        EXPECT_EQ(keyboard->text(), shows == QLatin1String("FromRemote") ? QStringLiteral("Opening") : shows);
        name = QStringLiteral("FromRemote");
        TouchControl::followOpenedItems();
        EXPECT_EQ(keyboard->text(), shows);
        ready.clear();
        press(kEnter);
        const bool changed = !shows.isEmpty() && shows != QLatin1String("FromRemote");
        ASSERT_EQ(ready.count(), changed ? 1 : 0);
        if (ready.count() == 1) {
            EXPECT_EQ(ready.at(0).at(1).toString(), shows);
        }
        EXPECT_FALSE(keyboard->isVisible());
        screen->messages.clear();
    }
}

// Its item gone, or no longer the page's selection, the keyboard closes with nothing reported: when it is read after
// a change elsewhere, or at Enter when nothing read it before. An opening for no item follows nothing, and the next
// opening does not inherit the last one's item.
TEST_F(KeyboardTest, closesUnsentWhenItsItemGoes) {
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    for (bool readBeforeEnter : {true, false}) {
        SCOPED_TRACE(readBeforeEnter);
        bool present = true;
        keyboard->setOpenedFor(OpenedFor(QStringLiteral("5|Name"), [&present] {
            return present ? std::optional<QVariant>(QStringLiteral("Logo")) : std::nullopt;
        }));
        keyboard->setTitleAndShow("Name", "still 6", 8, true);
        press(kKeyA);
        present = false;
        if (readBeforeEnter)
            TouchControl::followOpenedItems();
        else
            press(kEnter);
        EXPECT_EQ(ready.count(), 0);
        EXPECT_FALSE(keyboard->isVisible());
        EXPECT_TRUE(screen->messages.empty());
    }
    keyboard->setTitleAndShow("Name", "folder", 8, true);
    EXPECT_FALSE(keyboard->openedFor().isSet());
    press(kKeyA);
    TouchControl::followOpenedItems();
    press(kEnter);
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(1).toString(), QStringLiteral("A"));
}

// The keyboard works in whole characters as shown: Backspace takes a character beyond 16 bits whole, the limit counts
// characters (a capital of two letters does not fit the last place), and what Enter reports is what was shown.
TEST_F(KeyboardTest, typesCountsAndRemovesWholeCharacters) {
    const QString clapper = QString::fromUtf8("\U0001F3AC");
    const struct {
        const char* what;
        int maxLength;
        bool capsOnly;
        QStringList keys; // each the text of one physical key; "\b" a Backspace
        QString shows;
    } cases[] = {
        {"Backspace after a character beyond 16 bits", 30, false, {"I", "n", "t", "r", "o", " ", clapper, "\b"},
         "Intro "},
        {"a character beyond 16 bits fits the last place", 8, false, {"A", "B", "C", "D", "E", "F", "G", clapper},
         "ABCDEFG" + clapper},
        {"a key after it at the limit", 8, false, {"A", "B", "C", "D", "E", "F", clapper, "G"},
         "ABCDEF" + clapper + "G"},
        {"a capital of two letters past the limit", 4, true, {"V", "T", "R", QString::fromUtf8("\u00DF")}, "VTR"},
        {"a capital of two letters that fits", 4, true, {"V", "T", QString::fromUtf8("\u00DF")}, "VTSS"},
    };
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ready.clear();
        keyboard->setCapsOnly(c.capsOnly);
        keyboard->setTitleAndShow("Description", "memory", c.maxLength, false);
        for (const QString& key : c.keys) {
            if (key == QLatin1String("\b"))
                QTest::keyClick(keyboard, Qt::Key_Backspace);
            else
                QTest::sendKeyEvent(QTest::Click, keyboard, key == QLatin1String(" ") ? Qt::Key_Space : Qt::Key_unknown,
                                    key, Qt::NoModifier);
        }
        EXPECT_EQ(keyboard->text(), c.shows);
        press(kEnter);
        ASSERT_EQ(ready.count(), 1);
        EXPECT_EQ(ready.at(0).at(1).toString(), c.shows.trimmed());
    }
    keyboard->setCapsOnly(false);
}

// A name the page puts in that is longer than the entry keeps shows as Enter will send it, cut in whole characters;
// so does a longer new name followed while nothing is typed. A name shown whole is unchanged: Enter sends nothing.
TEST_F(KeyboardTest, aLongerNameShowsAsEnterWillSendIt) {
    const QString clapper = QString::fromUtf8("\U0001F3AC");
    const struct {
        const char* what;
        QString name;
        QString renamed; // empty: no rename
        QString shows;
    } cases[] = {
        {"a reported name of 14 characters", "CLOSINGCREDITS", "", "CLOSINGC"},
        {"a name cut after a character beyond 16 bits", "ABCDEFG" + clapper + "XY", "", "ABCDEFG" + clapper},
        {"a name of 8 characters", "OPENINGS", "", "OPENINGS"},
        {"a longer new name followed", "LOGO", "OPENINGTITLES", "OPENINGT"},
    };
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ready.clear();
        QString name = c.name;
        keyboard->textDisplay()->setText(name);
        keyboard->setOpenedFor(OpenedFor(QStringLiteral("5|Name"), [&name] { return std::optional<QVariant>(name); }));
        keyboard->setTitleAndShow("Name", "still 6", 8, true);
        if (!c.renamed.isEmpty()) {
            name = c.renamed;
            TouchControl::followOpenedItems();
        }
        EXPECT_EQ(keyboard->text(), c.shows);
        press(kEnter);
        const bool changed = c.shows != (c.renamed.isEmpty() ? c.name : c.renamed);
        ASSERT_EQ(ready.count(), changed ? 1 : 0);
        if (changed) {
            EXPECT_EQ(ready.at(0).at(1).toString(), c.shows);
        }
    }
}

// The text line shows what Enter will report: markup typed into a description is drawn as typed.
TEST_F(KeyboardTest, theTextLineDrawsTypedMarkupAsTyped) {
    for (const char* typed : {"Wide <B>", "Cam <A> 2", "Q&lt;A"}) {
        SCOPED_TRACE(typed);
        keyboard->setTitleAndShow("Description", "memory", 30, false);
        QTest::keyClicks(keyboard, QString::fromLatin1(typed));
        auto* line = qobject_cast<CaptionLabel*>(keyboard->textDisplay()->label());
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(CaptionText::isPlainText(*line));
        EXPECT_EQ(line->shownText(), QString::fromLatin1(typed));
        keyboard->hide();
    }
}

TEST_F(KeyboardTest, refusesAnEmptyNameWithItsMessage) {
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    for (bool hardwareReturn : {false, true}) {
        SCOPED_TRACE(hardwareReturn);
        screen->messages.clear();
        keyboard->setTitleAndShow("Name", "name", -1, true);
        press(kSpace, 3);
        if (hardwareReturn)
            QTest::keyClick(keyboard, Qt::Key_Enter);
        else
            press(kEnter);
        EXPECT_EQ(ready.count(), 0);
        EXPECT_FALSE(keyboard->isVisible());
        ASSERT_EQ(screen->messages.size(), 1u);
        const RecordingTouchScreen::Message& shown = screen->messages.front();
        EXPECT_EQ(shown.text, "Name cannot be empty. Please enter at least 1 character");
        EXPECT_EQ(shown.title, "Keyboard: Cannot be empty");
        EXPECT_EQ(shown.severity, 13);
        EXPECT_TRUE(shown.closeButton);
    }
}

TEST_F(KeyboardTest, cancelAndClearTextSendNothing) {
    QSignalSpy ready(keyboard, &VirtualKeyboard::valueReady);
    keyboard->setTitleAndShow("Name", "name", -1, true);
    press(kKeyA, 2);
    QTest::mouseClick(keyboard->clearTextButton(), Qt::LeftButton);
    EXPECT_EQ(keyboard->text(), "");
    press(kKeyA);
    QTest::keyClick(keyboard, Qt::Key_Backspace);
    QTest::keyClick(keyboard, Qt::Key_Delete);
    EXPECT_EQ(keyboard->text(), "");
    press(kKeyA);
    press(kCancel);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(keyboard->title(), "");
    EXPECT_EQ(ready.count(), 0);
}

} // namespace

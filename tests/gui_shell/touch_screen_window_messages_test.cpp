// The window's message windows and its answer to the older-configuration question.
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/GuiApplication.h"
#include "support/RecordingController.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Sets = std::vector<std::string>;

// Each test gets a fresh window, since googletest constructs the fixture anew per test. A
// recording controller takes the window's property sets, and a counter takes its shutdown request.
class WindowMessagesTest : public ::testing::Test {
protected:
    WindowMessagesTest() {
        ensureGuiApplication();
        window = std::make_unique<TouchScreenWindow>(nullptr);
        window->resize(800, 600);
        // Built by the main menu's controls where they exist.
        if (window->mainAppPopup() == nullptr)
            window->createMessageWindows();
        // From here on, what the window sets on the frame lands in controller.sets as
        // "device|property|value", in the order sent.
        window->SetFrameControlInterface(&controller);
        // With this callback in place a No answer is only counted. Without one it ends the
        // process, which would take the test run down with it.
        window->setShutdownRequest([this] { ++shutdownRequests; });
    }

    // This and topLevel() are static lookups that still work once the window is gone and then give
    // null. mainApp() and question() go through the window pointer, so they must not be called
    // after window.reset().
    MessageWindow* global() const { return TouchScreenWindow::globalPopup(); }
    MessageWindow* topLevel() const { return TouchScreenWindow::topLevelPopup(); }
    MessageWindow* mainApp() const { return window->mainAppPopup(); }
    MessageWindow* question() const { return window->configQuestionWindow(); }

    // The question as the older-configuration check puts it.
    void askQuestion() {
        question()->display(QStringLiteral("ZRV-5300 not setup in 5104 configuration."),
                            QStringLiteral("Invalid ZRV-5104 configuration"), eSeverityErrorYesNo, false);
        // The answer removes this connection, so it has to be made each time the question is put.
        // Asking twice without an answer in between would connect twice and run the slot twice for
        // one click.
        QObject::connect(question(), &MessageWindow::signalMessageWindowButtonClick, window.get(),
                         &TouchScreenWindow::onMessageWindowButtonClick);
    }

    // Members are destroyed in reverse order, so the window, declared last, goes first, while the
    // controller and the counter it refers to still exist. Keep it last.
    RecordingController controller;
    int shutdownRequests = 0;
    std::unique_ptr<TouchScreenWindow> window;
};

TEST_F(WindowMessagesTest, buildsFourHiddenMessageWindowsOfItsOwn) {
    const std::vector<MessageWindow*> windows{global(), mainApp(), topLevel(), question()};
    for (MessageWindow* messageWindow : windows) {
        ASSERT_NE(messageWindow, nullptr);
        EXPECT_EQ(messageWindow->parentWidget(), window.get());
        EXPECT_FALSE(messageWindow->isVisible());
    }
    // A set drops duplicates, so a size of four proves that no two of the getters share a window.
    EXPECT_EQ(std::set<MessageWindow*>(windows.begin(), windows.end()).size(), 4u);
    EXPECT_EQ(window->GetGlobalPopup(), global());
    EXPECT_EQ(window->GetTopLevelPopup(), topLevel());
    // The configuration question is built last, so the static show of a message window uses it.
    EXPECT_EQ(MessageWindow::_instance, question());
}

TEST_F(WindowMessagesTest, theControllersMessageGoesToTheMainAppPopupAndAnEmptyTextTakesItDown) {
    struct Case {
        const char* message;
        const char* title;
    };
    // Either text being empty is enough to hide the pop-up, so the cases are an empty message, an
    // empty title and both. Each round shows the pop-up first, so there is something to take down.
    for (const Case& hiding : {Case{"", "Initializing"}, Case{"Please wait", ""}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(hiding.message) + " / " + hiding.title);
        window->ShowMessage("System initializing. Please wait....", "Initializing", eSeverityNoteNoClose);
        ASSERT_TRUE(mainApp()->isVisible());
        EXPECT_EQ(mainApp()->firstMessageLabel()->text(), "System initializing. Please wait....");
        EXPECT_EQ(mainApp()->titleLabel()->text(), "Initializing");
        EXPECT_EQ(mainApp()->severity(), eSeverityNoteNoClose);
        EXPECT_FALSE(global()->isVisible());
        EXPECT_FALSE(topLevel()->isVisible());

        // The severity differs from the one shown above on purpose: had it been applied, the
        // severity check below would see it.
        window->ShowMessage(hiding.message, hiding.title, eSeverityError);
        EXPECT_FALSE(mainApp()->isVisible());
        // Hidden, not replaced: the severity of the empty message was never applied.
        EXPECT_EQ(mainApp()->severity(), eSeverityNoteNoClose);
    }
}

TEST_F(WindowMessagesTest, hidingAPopupKeepsItsTextsAndOwner) {
    struct Case {
        const char* name;
        // These are plain function pointers, so the lambdas cannot capture the window and receive
        // it as an argument. The rows that use the static functions ignore it.
        MessageWindow* (*popup)(TouchScreenWindow&);
        void (*show)(TouchScreenWindow&);
        void (*hide)(TouchScreenWindow&);
    };
    const Case cases[] = {
        {"global", [](TouchScreenWindow&) { return TouchScreenWindow::globalPopup(); },
         [](TouchScreenWindow&) {
             TouchScreenWindow::ShowGlobalMessage("Stored", "Memory", eSeverityCaution, true);
         },
         [](TouchScreenWindow& w) { w.HideGlobalMessage(); }},
        {"top-level", [](TouchScreenWindow&) { return TouchScreenWindow::topLevelPopup(); },
         [](TouchScreenWindow&) {
             TouchScreenWindow::ShowTopLevelMessage("Stored", "Memory", eSeverityCaution, true);
         },
         [](TouchScreenWindow& w) { w.HideTopLevelMessage(); }},
        {"main-app", [](TouchScreenWindow& w) { return w.mainAppPopup(); },
         [](TouchScreenWindow& w) { w.ShowMainAppMessage("Stored", "Memory", eSeverityCaution, true); },
         [](TouchScreenWindow& w) { w.HideMainAppMessage(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*window);
        MessageWindow* popup = c.popup(*window);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->severityLabel()->text(), "Caution");
        // Set after the show, so that only the hide lies between this and the owner check below.
        popup->setOwnerProperty(QStringLiteral("FrameStatus"));

        c.hide(*window);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(popup->firstMessageLabel()->text(), "Stored");
        EXPECT_EQ(popup->titleLabel()->text(), "Memory");
        EXPECT_EQ(popup->ownerProperty(), "FrameStatus");
    }
}

TEST_F(WindowMessagesTest, theStaticsDoNothingWithoutAWindow) {
    // Kept for comparing the address only. The message windows are children of the window and are
    // deleted with it on the next line, so this pointer must not be dereferenced afterwards.
    const MessageWindow* latest = MessageWindow::_instance;
    window.reset();
    EXPECT_EQ(TouchScreenWindow::globalPopup(), nullptr);
    EXPECT_EQ(TouchScreenWindow::topLevelPopup(), nullptr);
    TouchScreenWindow::ShowGlobalMessage("Stored", "Memory", eSeverityNote, true);
    TouchScreenWindow::ShowGlobalMessage(QStringLiteral("Stored"), QStringLiteral("Memory"), eSeverityNote, true);
    TouchScreenWindow::ShowTopLevelMessage(QStringLiteral("Stored"), QStringLiteral("Memory"), eSeverityNote, true);
    EXPECT_EQ(MessageWindow::_instance, latest) << "no message window was built for them";
}

// Every door that takes C-string texts reads them as UTF-8, so a text past ASCII arrives as written.
TEST_F(WindowMessagesTest, cStringTextsAreReadAsUtf8AtEveryDoor) {
    // The literals are split because a hex escape takes in every hex digit that follows: "\x934"
    // would be read as one oversized character instead of byte 93 and the digit 4. The bytes C3
    // A4, E2 80 93 and E2 80 A6 are U+00E4, U+2013 and U+2026.
    const char* message = "Eing\xC3\xA4nge 3\xE2\x80\x93" "4 gesperrt\xE2\x80\xA6";
    const char* title = "Speicher \xC2\xB0" "12";
    const QString expectedMessage = QString::fromUtf16(u"Eing\u00e4nge 3\u20134 gesperrt\u2026");
    const QString expectedTitle = QString::fromUtf16(u"Speicher \u00b012");

    TouchScreenWindow::ShowGlobalMessage(message, title, eSeverityNote, true);
    EXPECT_EQ(global()->firstMessageLabel()->text(), expectedMessage);
    EXPECT_EQ(global()->titleLabel()->text(), expectedTitle);
    window->HideGlobalMessage();

    // Hiding keeps the texts, so the labels still hold what the previous call wrote. The dashes
    // overwrite them; otherwise the checks below would pass even if the next call did nothing.
    DUZUtilities::ShowGlobalMessage("-", "-", eSeverityNote, true);
    DUZUtilities::ShowGlobalMessage(message, title, eSeverityNote, true);
    EXPECT_EQ(global()->firstMessageLabel()->text(), expectedMessage);
    EXPECT_EQ(global()->titleLabel()->text(), expectedTitle);
    window->HideGlobalMessage();

    // The spy records only what is emitted after it is built, so it has to come before the call.
    // This door is checked at its signal instead of at a label.
    QSignalSpy shown(window.get(), &TouchScreenWindow::signalShowMessage);
    window->ShowMessage(message, title, 13);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][0].toString(), expectedMessage);
    EXPECT_EQ(shown[0][1].toString(), expectedTitle);
}

// The frame's notices land in the global and the top-level pop-ups, not in each other's.
TEST_F(WindowMessagesTest, theFramesNoticesReachTheirPopups) {
    // The three steps build on each other in one window: "2" raises the top-level pop-up, "0" the
    // global one, and "1" must leave all of them down.
    window->handleMessageWindowDisplay(QString(), QStringLiteral("FrameStatus"), QStringLiteral("2"));
    EXPECT_TRUE(topLevel()->isVisible());
    EXPECT_FALSE(global()->isVisible());
    EXPECT_EQ(topLevel()->titleLabel()->text(), "ZRV-5300 Processing");

    window->handleMessageWindowDisplay(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
    EXPECT_TRUE(global()->isVisible());
    EXPECT_EQ(global()->ownerProperty(), "FrameStatus");

    window->handleMessageWindowDisplay(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
    EXPECT_FALSE(topLevel()->isVisible());
    EXPECT_FALSE(global()->isVisible());
    EXPECT_FALSE(mainApp()->isVisible());
}

struct MessageAnswerCase {
    const char* name;
    eMessageWindowButton button;
    // Handed to the window's network state before the question is answered. When true, a Yes is
    // expected to send the reset but not the SystemState set.
    bool stillsTaskRunning;
    // The expected sets in order. Their number is also the number of notices expected, one being
    // noted during each set.
    std::vector<std::string> sets;
    int shutdownRequests;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ConfigurationAnswerTest : public WindowMessagesTest, public ::testing::WithParamInterface<MessageAnswerCase> {};

TEST_P(ConfigurationAnswerTest, answersTheOlderConfigurationQuestion) {
    const MessageAnswerCase& c = GetParam();
    window->network().setStillsTaskState(STILLS_STATE_DELETING, c.stillsTaskRunning);
    askQuestion();
    // Connected after the window's own slot: it runs only if the answer leaves the connections in place.
    int laterReceivers = 0;
    // Qt calls receivers in the order they were connected and skips one disconnected during the
    // emission. With the window as context, this lambda goes when the question is disconnected
    // from the window, so the count stays 0.
    QObject::connect(question(), &MessageWindow::signalMessageWindowButtonClick, window.get(),
                     [&laterReceivers] { ++laterReceivers; });
    std::vector<std::string> noticeDuringSets;
    // Runs inside each set and so catches what the user would see at that moment. The state after
    // the answer would not show it, as the notice is down again by then.
    controller.onSet = [&] {
        noticeDuringSets.push_back(
            (question()->isVisible() ? "up: " : "down: ") + question()->titleLabel()->text().toStdString() +
            (question()->closeButton()->isVisible() ? " with Close" : ""));
    };

    // Sender and receiver live on the same thread, so the slot, with all its sets, has finished
    // when this returns.
    emit question()->signalMessageWindowButtonClick(c.button);

    EXPECT_EQ(controller.sets, c.sets);
    EXPECT_EQ(shutdownRequests, c.shutdownRequests);
    EXPECT_EQ(laterReceivers, 0) << "every connection from the question to the window is gone";
    // Yes with no stills task expects two equal entries; No and Close send nothing and expect an
    // empty list. A visible Close button would add a suffix and fail the comparison.
    EXPECT_EQ(noticeDuringSets, std::vector<std::string>(c.sets.size(), "up: <B>ZRV-5104 Setup</B>"));
    if (c.button == eMsgButtonYes) {
        EXPECT_FALSE(question()->isVisible());
        EXPECT_EQ(question()->severity(), eSeverityNoteNoClose);
    }

    // A second answer without the question being put again reaches nothing.
    controller.sets.clear();
    // The expected shutdown count is the same as before: after No it must stay at 1, not rise to
    // 2.
    emit question()->signalMessageWindowButtonClick(c.button);
    EXPECT_TRUE(controller.sets.empty());
    EXPECT_EQ(shutdownRequests, c.shutdownRequests);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfigurationAnswerTest,
    ::testing::Values(
        MessageAnswerCase{"yes", eMsgButtonYes, false, {"1|RST_SystemReset|0", "System|SystemState|1"}, 0},
        MessageAnswerCase{"yesWhileAStillsTaskRuns", eMsgButtonYes, true, {"1|RST_SystemReset|0"}, 0},
        MessageAnswerCase{"noEndsTheProgram", eMsgButtonNo, false, {}, 1},
        MessageAnswerCase{"close", eMsgButtonClose, false, {}, 0}),
    [](const ::testing::TestParamInfo<MessageAnswerCase>& info) { return std::string(info.param.name); });

// Without a recorder, No ends the process at once with status 0; no event loop has to run for it.
TEST(ConfigurationAnswerDeathTest, noEndsTheProcessAtOnceWithStatusZero) {
    // In this style the child process runs the test binary afresh up to the statement below,
    // instead of carrying on from a fork of a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No shutdown callback is set here. If No merely returned, the block would go on to exit with
    // status 3, which cannot be mistaken for the expected 0.
    EXPECT_EXIT(
        {
            ensureGuiApplication();
            TouchScreenWindow window(nullptr);
            if (window.configQuestionWindow() == nullptr)
                window.createMessageWindows();
            window.onMessageWindowButtonClick(eMsgButtonNo);
            std::fprintf(stderr, "still running\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The Yes button of the question itself leads to the same answer.
TEST_F(WindowMessagesTest, pressingYesOnTheQuestionConfiguresTheSystem) {
    askQuestion();
    // A real click on the button, where the other tests emit the signal themselves, so the path
    // from button to signal is covered too.
    QTest::mouseClick(question()->buttons().at(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(controller.sets, (Sets{"1|RST_SystemReset|0", "System|SystemState|1"}));
    EXPECT_FALSE(question()->isVisible());
}

} // namespace

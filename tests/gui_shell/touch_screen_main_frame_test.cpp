// The host window: what it holds, what its application-wide event filter does, and its test panel.
#include "foundation/GuiControl.h"
#include "gui/kit/AppSettings.h"
#include "gui/shell/TouchScreenGUI.h"
#include "gui/shell/TouchScreenMainFrame.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"

#include "support/GuiApplication.h"
#include "support/RecordingController.h"

#include <gtest/gtest.h>

#include <QDial>
#include <QHelpEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace {

// A widget inside the host window that counts what reaches it; it ignores keys, so they travel on to its parents.
class ProbeWidget : public QWidget {
public:
    explicit ProbeWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    std::vector<int> keysPressed;
    int toolTips = 0;

protected:
    // An application-wide filter runs before the receiver's event(), so a tooltip swallowed there
    // never reaches this count.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            ++toolTips;
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        keysPressed.push_back(event->key());
        event->ignore();
    }
};

class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest() {
        ensureGuiApplication();
        frame = std::make_unique<TouchScreenMainFrame>(nullptr, Qt::WindowFlags());
        // What the touch screen sends to the frame is collected in controller.sets, where the
        // tests can read it.
        frame->touchScreen()->SetFrameControlInterface(&controller);
    }

    // Finds the dial by object name, counted from 1; the result is null if there is none. It
    // searches the frame, so it cannot be used after frame.reset().
    QDial* dial(int number) const { return frame->findChild<QDial*>(QStringLiteral("dial_%1").arg(number)); }
    QPushButton* testButton(int number) const {
        return frame->findChild<QPushButton*>(QStringLiteral("testButton%1").arg(number));
    }

    // Declared before the frame because members are destroyed in reverse order: the touch screen
    // holds a pointer to the controller and has to go first.
    RecordingController controller;
    std::unique_ptr<TouchScreenMainFrame> frame;
};

// Building the window fills several process-wide pointers, and destroying it has to clear them
// all, or the next test would start with pointers to a dead window.
TEST_F(MainFrameTest, holdsTheTouchScreenAtItsTopLeftCorner) {
    EXPECT_EQ(frame->windowTitle(), "Orvel: ZRV-5104 GUI");
    EXPECT_EQ(frame->objectName(), "Touch Screen Host");
    EXPECT_EQ(frame->size(), QSize(800, 600));
    TouchScreenWindow* touchScreen = frame->touchScreen();
    ASSERT_NE(touchScreen, nullptr);
    EXPECT_EQ(touchScreen->parentWidget(), frame->centralWidget());
    EXPECT_EQ(touchScreen->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(touchScreen->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(TouchScreenWindow::_instance, touchScreen);
    EXPECT_EQ(TouchScreenMainFrame::_instance, frame.get());
    // The cast matters: an interface that is one of several base classes can sit at another
    // address than the object, so the pointers are compared as the same type.
    EXPECT_EQ(GetGUIControl(), static_cast<IGuiControlInterface*>(touchScreen));
    EXPECT_NE(ErrorManager::pErrorManagerSingleton, nullptr) << "built before the touch screen";
    // The test panel exists and stays hidden.
    for (int number = 1; number <= 4; ++number) {
        ASSERT_NE(dial(number), nullptr) << number;
        EXPECT_TRUE(dial(number)->isHidden()) << number;
    }
    for (int number = 1; number <= 6; ++number) {
        ASSERT_NE(testButton(number), nullptr) << number;
        EXPECT_TRUE(testButton(number)->isHidden()) << number;
        EXPECT_EQ(testButton(number)->text(), QString::number(number));
    }

    frame.reset();
    EXPECT_EQ(TouchScreenMainFrame::_instance, nullptr);
    EXPECT_EQ(TouchScreenWindow::_instance, nullptr);
    EXPECT_EQ(GetGUIControl(), nullptr);
    EXPECT_EQ(ErrorManager::pErrorManagerSingleton, nullptr);
}

// A second host window (the test rigs build one inside another) replaces the process's error manager; the manager
// each window made still goes with that window, whichever goes first.
TEST_F(MainFrameTest, eachHostWindowTakesItsErrorManagerWithIt) {
    // Runs both orders of destruction. With false the second window goes before the first; with
    // true the first one goes while the second still exists.
    for (const bool firstGoesFirst : {false, true}) {
        SCOPED_TRACE(firstGoesFirst);
        // The first round uses the fixture's window. Each round ends with both windows gone, so
        // the next one has to build its own.
        if (!frame)
            frame = std::make_unique<TouchScreenMainFrame>(nullptr, Qt::WindowFlags());
        // A QPointer turns null when its object is deleted, which is how the test sees that a
        // manager is gone without touching it.
        const QPointer<ErrorManager> first = ErrorManager::pErrorManagerSingleton;
        auto second = std::make_unique<TouchScreenMainFrame>(nullptr, Qt::WindowFlags());
        const QPointer<ErrorManager> made = ErrorManager::pErrorManagerSingleton;
        ASSERT_NE(made, first);
        if (firstGoesFirst)
            frame.reset();
        second.reset();
        // Does nothing in the round where the first window has already gone.
        frame.reset();
        EXPECT_TRUE(first.isNull());
        EXPECT_TRUE(made.isNull());
        EXPECT_EQ(ErrorManager::pErrorManagerSingleton, nullptr);
    }
}

TEST_F(MainFrameTest, theFullScreenSettingChoosesTheDisplay) {
    // The fixture's window was built under the earlier setting; it makes way so that just one host
    // exists at a time.
    frame.reset();
    // False comes last on purpose of order: it is the value left in the settings, and
    // altReturnTogglesFullScreenOnRelease relies on a window that starts out windowed.
    for (const bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen);
        // Written before the window is built, because the state is checked straight after
        // construction, without showing it.
        Settings().setValue(QStringLiteral("FullScreen"), fullScreen);
        TouchScreenMainFrame host(nullptr, Qt::WindowFlags());
        EXPECT_EQ(host.windowState().testFlag(Qt::WindowFullScreen), fullScreen);
        if (!fullScreen) {
            EXPECT_FALSE(host.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        }
    }
}

// Beside the touch screen, in a window wider than it, the host shows grey.
TEST_F(MainFrameTest, paintsTheAreaBesideTheTouchScreenGrey) {
    // The touch screen covers 800 × 600 from the corner, so x = 900 lies beside it in both
    // samples, and y = 650 is also below its bottom edge.
    frame->resize(1000, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->repaint();
    // What the window system is given, not a separate rendering of the widgets.
    const QImage picture = frame->screen()->grabWindow(frame->winId()).toImage();
    // A narrower picture would have no pixel at x = 900 to compare.
    ASSERT_GE(picture.width(), 1000);
    EXPECT_EQ(picture.pixelColor(900, 20), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(900, 650), QColor(128, 128, 128));
}

TEST_F(MainFrameTest, swallowsEveryTooltip) {
    auto* probe = new ProbeWidget(frame->centralWidget());
    QHelpEvent toolTip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // sendEvent returns true because the filter reports the event as handled. The probe was added
    // after the host was built, so the filter is not tied to widgets known beforehand.
    EXPECT_TRUE(QApplication::sendEvent(probe, &toolTip));
    EXPECT_EQ(probe->toolTips, 0);

    // Without the host window the same event arrives.
    ProbeWidget outside(nullptr);
    // The filter goes with the host window, so tooltips elsewhere in the process work again.
    frame.reset();
    QHelpEvent later(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&outside, &later);
    EXPECT_EQ(outside.toolTips, 1);
}

// The number sent is the key's own, so F5 gives "KeyPress|MEM_Action|5". F12 is the last key taken
// over: F13 reaches the widget like Escape and sends nothing.
TEST_F(MainFrameTest, functionKeysBecomeMemoryActionsAndOtherKeysPassOn) {
    frame->show();
    auto* probe = new ProbeWidget(frame->centralWidget());
    probe->setFocus();
    struct Case {
        int key;
        bool swallowed;
        const char* sent;
    };
    const Case cases[] = {
        {Qt::Key_F1, true, "KeyPress|MEM_Action|1"},
        {Qt::Key_F5, true, "KeyPress|MEM_Action|5"},
        {Qt::Key_F12, true, "KeyPress|MEM_Action|12"},
        {Qt::Key_F13, false, nullptr},
        {Qt::Key_Escape, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Both records are emptied so that each case sees only its own key.
        probe->keysPressed.clear();
        controller.sets.clear();
        QTest::keyPress(probe, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(probe->keysPressed.empty(), c.swallowed);
        EXPECT_EQ(controller.sets, c.sent != nullptr ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    }
}

// Alt+Return switches full screen when it is let go. The release reaches the window and then every widget it
// propagates to; it switches once all the same.
TEST_F(MainFrameTest, altReturnTogglesFullScreenOnRelease) {
    frame->show();
    auto* probe = new ProbeWidget(frame->centralWidget());
    probe->setFocus();
    // Keys go to the native window rather than to a widget, so they take the full route on which
    // one release is seen several times. The handle exists only once the frame has been shown.
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(frame->isFullScreen());

    QTest::keyPress(window, Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(frame->isFullScreen()) << "the press alone does nothing";
    QTest::keyRelease(window, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(frame->isFullScreen());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);

    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(frame->isFullScreen()) << "Return without Alt does nothing";

    QTest::keyClick(window, Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(frame->isFullScreen());
    // Override cursors form a stack, so a null result shows that the blank one was taken off again
    // and none was left beneath it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Dials count from 1 and knobs from 0, so dial 2 reports as knob 1. The second value is a
// difference: from 10 to -5 is -15. Each dial keeps its own last position, so dial 4 starts from 0
// and reports 3.
TEST_F(MainFrameTest, testDialsReportTheChangeSinceTheirLastPosition) {
    QSignalSpy knobs(frame->touchScreen(), &TouchScreenWindow::signalKnobEvent);
    dial(2)->setValue(10);
    dial(2)->setValue(-5);
    dial(4)->setValue(3);
    ASSERT_EQ(knobs.size(), 3);
    EXPECT_EQ(knobs.at(0), (QList<QVariant>{1, 10}));
    EXPECT_EQ(knobs.at(1), (QList<QVariant>{1, -15}));
    EXPECT_EQ(knobs.at(2), (QList<QVariant>{3, 3}));
}

// The buttons only emit a request with a menu name and one parameter. Buttons 5 and 6 have no menu
// and stay silent.
TEST_F(MainFrameTest, testButtonsAskForTheirMenus) {
    QSignalSpy menus(frame->touchScreen(), &TouchScreenWindow::signalShowMenu);
    struct Case {
        int button;
        const char* menu;
        const char* parameter;
    };
    const Case cases[] = {
        {1, "Wipe Menu", "M/E 1"},
        {2, "Wipe Menu", "PGM"},
        {3, "Keyer Menu", "M/E 1, Key 1"},
        {4, "Keyer Menu", "DSK"},
        {5, nullptr, nullptr},
        {6, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        menus.clear();
        testButton(c.button)->click();
        if (c.menu == nullptr) {
            EXPECT_TRUE(menus.isEmpty());
            // Without a menu there is no signal to take arguments from.
            continue;
        }
        ASSERT_EQ(menus.size(), 1);
        EXPECT_EQ(menus.at(0).at(0).toString(), c.menu);
        EXPECT_EQ(menus.at(0).at(1).toStringList(), QStringList{c.parameter});
    }
    // Asking for menus goes through the signal alone; nothing was sent to the controller in the
    // whole run.
    EXPECT_TRUE(controller.sets.empty());
}

// Uses no fixture, because the object under test builds the host window itself and shows it
// without being asked.
TEST(TouchScreenGUITest, showsTheHostWindowItBuildsAndTakesItDown) {
    ensureGuiApplication();
    {
        TouchScreenGUI gui;
        ASSERT_NE(gui.mainFrame(), nullptr);
        EXPECT_EQ(TouchScreenMainFrame::_instance, gui.mainFrame());
        EXPECT_TRUE(gui.mainFrame()->isVisible());
        gui.hide();
        EXPECT_FALSE(gui.mainFrame()->isVisible());
    }
    // Checked after the inner block, whose end destroys the GUI object and with it the host
    // window.
    EXPECT_EQ(TouchScreenMainFrame::_instance, nullptr);
    EXPECT_EQ(GetGUIControl(), nullptr);
}

} // namespace

#include "foundation/ControllerInterface.h"
#include "foundation/GuiControl.h"
#include "foundation/SBCDataInterface.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/GuiApplication.h"
#include "support/MessageCapture.h"
#include "support/RecordingController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>
#include <semaphore>
#include <string>
#include <vector>

namespace {

struct ReportedValue {
    std::string device;
    std::string property;
    std::string value;
    bool onGuiThread;
    bool operator==(const ReportedValue&) const = default;
};

// The window with its dispatcher replaced by a recorder.
class RecordingWindow : public TouchScreenWindow {
public:
    RecordingWindow() : TouchScreenWindow(nullptr) {}
    std::vector<ReportedValue> reported;

    void passValueTo(int menu, const char* device, const char* property, const char* value) {
        passToScreen(menu, QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
    }
    bool hasScreen(int menu) const { return screenExists(menu); }
    bool screenIsActive(int menu) const { return isActiveScreen(menu); }

protected:
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override {
        reported.push_back({device.toStdString(), propertyName.toStdString(), value.toStdString(),
                            QThread::currentThread() == qApp->thread()});
    }
};

// A page that remembers what the window asked of it.
class SubScreenPage : public MenuScreen {
public:
    SubScreenPage(QWidget* parent, const char* pageTitle) : MenuScreen(parent) {
        title = QString::fromLatin1(pageTitle);
        createControls();
    }
    void setSubScreen(QString name) override { subScreens.push_back(name.toStdString()); }
    void slotFrameValueChanged(QString device, QString property, QString value) override {
        values.push_back((device + ' ' + property + ' ' + value).toStdString());
    }
    std::vector<std::string> subScreens;
    std::vector<std::string> values;
};

// Runs `work` on a thread of its own and returns when it has finished.
void runOnWorker(const std::function<void()>& work) {
    std::unique_ptr<QThread> worker(QThread::create(work));
    worker->start();
    worker->wait();
}

class TouchScreenWindowTest : public ::testing::Test {
protected:
    TouchScreenWindowTest() { ensureGuiApplication(); }
};

TEST_F(TouchScreenWindowTest, isTheRegisteredGuiWhileItLives) {
    {
        RecordingWindow window;
        EXPECT_EQ(TouchScreenWindow::_instance, &window);
        EXPECT_EQ(GetGUIControl(), static_cast<IGuiControlInterface*>(&window));
        EXPECT_EQ(window.GetFrameControlInterface(), static_cast<IControllerInterface*>(&window));
        // A cast by name answers each interface with the window's part of that kind.
        EXPECT_EQ(window.qt_metacast("IGuiControlInterface"), static_cast<IGuiControlInterface*>(&window));
        EXPECT_EQ(window.qt_metacast("IControllerInterface"), static_cast<IControllerInterface*>(&window));
        EXPECT_EQ(window.qt_metacast("INotifyPropertyChanged"), static_cast<INotifyPropertyChanged*>(&window));
        EXPECT_EQ(window.qt_metacast("ISBCDataInterface"), static_cast<ISBCDataInterface*>(&window));
        EXPECT_EQ(window.qt_metacast("TouchScreenWindow"), &window);
    }
    EXPECT_EQ(TouchScreenWindow::_instance, nullptr);
    EXPECT_EQ(GetGUIControl(), nullptr);
}

// Pages read frame state through the registered data interface, which is the window itself; a page that finishes
// with a joystick event through that interface frees the window's own hand-shake, not a copy of it.
TEST_F(TouchScreenWindowTest, isTheFrameStateThatPagesRead) {
    {
        RecordingWindow window;
        ASSERT_EQ(GetDUZData(), static_cast<ISBCDataInterface*>(&window));
        window.setJoystickDVEDone(false);
        GetDUZData()->setJoystickDVEDone(true);
        EXPECT_TRUE(window.joystickDVEDone());
    }
    EXPECT_EQ(GetDUZData(), nullptr);
}

// The cache hands a reported value to the page of that menu title, when the page exists.
TEST_F(TouchScreenWindowTest, theCacheReachesPagesByTheirMenuTitles) {
    RecordingWindow window;
    SubScreenPage page(&window, "Keyer Menu");
    window.passValueTo(MENU_KEYER, "1", "KY_Mode", "2");
    window.passValueTo(MENU_WIPE, "1", "KY_Mode", "2");
    EXPECT_EQ(page.values, (std::vector<std::string>{"1 KY_Mode 2"}));
    EXPECT_TRUE(window.hasScreen(MENU_KEYER));
    EXPECT_FALSE(window.hasScreen(MENU_WIPE));
    window.show();
    MenuScreen::showScreen(QStringLiteral("Keyer Menu"));
    EXPECT_TRUE(window.screenIsActive(MENU_KEYER));
    EXPECT_FALSE(window.screenIsActive(MENU_DVE));
}

// Values from a controller thread are not handled there: they reach the dispatcher later, on the GUI thread, as
// text and in the order they were reported. On the GUI thread the dispatcher has run when the call returns.
TEST_F(TouchScreenWindowTest, frameValuesFromAWorkerArriveOnTheGuiThreadInOrder) {
    RecordingWindow window;
    runOnWorker([&window] {
        for (int i = 0; i < 50; ++i)
            window.FrameValueChanged("M/E 1, Key 1", "KY_Gain", QVariant(i));
        window.FrameValueChanged("", "Init_State", QVariant());
    });
    EXPECT_TRUE(window.reported.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(window.reported.size(), 51U);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(window.reported[i], (ReportedValue{"M/E 1, Key 1", "KY_Gain", std::to_string(i), true}));
    EXPECT_EQ(window.reported.back(), (ReportedValue{"", "Init_State", "", true})) << "an invalid value is empty text";

    window.FrameValueChanged("DSK", "KY_Clip", QVariant(0.25));
    ASSERT_EQ(window.reported.size(), 52U);
    EXPECT_EQ(window.reported.back(), (ReportedValue{"DSK", "KY_Clip", "0.25", true}));
}

// The parameter list crosses to the GUI thread as a copy: the caller's list is gone before the page opens.
TEST_F(TouchScreenWindowTest, showMenuFromAWorkerOpensThePageWithItsParameters) {
    RecordingWindow window;
    SubScreenPage keyer(&window, "Keyer Menu");
    SubScreenPage other(&window, "Wipe Menu");
    // With the frame linked: without it, a menu request opens only what the main menu offers.
    window.network().setEnetInfoConnected(NIC_INFO_FRAME, true);
    window.show();
    runOnWorker([&window] {
        auto parameters = std::make_unique<QStringList>(QStringList{"DSK"});
        window.ShowMenu("Keyer Menu", parameters.get());
        parameters->replace(0, "overwritten");
        parameters.reset();
        window.ShowMenu("Keyer Menu", nullptr);
    });
    EXPECT_FALSE(keyer.isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(keyer.isVisible());
    EXPECT_EQ(MenuScreen::_activeMenuScreen, &keyer);
    EXPECT_EQ(keyer.subScreens, (std::vector<std::string>{"DSK"})) << "no parameters, no sub-screen";

    const QStringList empty;
    window.ShowMenu("No Such Menu", &empty);
    EXPECT_TRUE(keyer.isVisible());
    EXPECT_EQ(keyer.subScreens.size(), 1U);
}

TEST_F(TouchScreenWindowTest, framePropertySetsReachTheControllerOnceItIsHandedOver) {
    RecordingWindow window;
    RecordingController controller;
    TouchScreenWindow::FrameSetValue("M/E 1", "TransitionCut", 0); // the window's own interface: nothing happens
    window.SetFrameControlInterface(&controller);
    EXPECT_EQ(window.GetFrameControlInterface(), &controller);
    TouchScreenWindow::FrameSetValue("M/E 1", "KY_Gain", "0.50");
    EXPECT_EQ(controller.sets, (std::vector<std::string>{"M/E 1|KY_Gain|0.50"}));
}

// While one set is inside the controller, the sets made meanwhile on the GUI thread (a page answering a value reported
// during the set) are sent once it has returned, in the order made, and so are the sets those make; none is lost.
TEST_F(TouchScreenWindowTest, aSetDuringAnotherIsSentOnceItHasReturnedInOrder) {
    RecordingWindow window;
    RecordingController controller;
    window.SetFrameControlInterface(&controller);
    std::vector<std::size_t> sentWhenNestedReturned;
    controller.onSet = [&] {
        const std::string current = controller.sets.back();
        if (current == "M/E 1|KY_Gain|0.50") {
            TouchScreenWindow::FrameSetValue("M/E 2", "WP_Type", 4);
            TouchScreenWindow::FrameSetValue("", "TransitionAllTrans_Sel", 1);
            sentWhenNestedReturned.push_back(controller.sets.size());
        } else if (current == "M/E 2|WP_Type|4") {
            TouchScreenWindow::FrameSetValue("M/E 2", "WP_Size", 50);
        }
    };
    TouchScreenWindow::FrameSetValue("M/E 1", "KY_Gain", "0.50");
    EXPECT_EQ(sentWhenNestedReturned, (std::vector<std::size_t>{1})) << "a nested set went in while another was inside";
    EXPECT_EQ(controller.sets, (std::vector<std::string>{"M/E 1|KY_Gain|0.50", "M/E 2|WP_Type|4",
                                                         "|TransitionAllTrans_Sel|1", "M/E 2|WP_Size|50"}));
    TouchScreenWindow::FrameSetValue("M/E 1", "TransitionCut", 0);
    EXPECT_EQ(controller.sets.back(), "M/E 1|TransitionCut|0");
}

// A set made on another thread never reaches the controller from that thread: it is handed to the window's thread and
// sent there when its events run, after a set inside the controller at that moment, and in the order made.
TEST_F(TouchScreenWindowTest, aSetFromAnotherThreadIsSentOnTheWindowsThread) {
    const struct {
        const char* name;
        bool duringAnotherSet;
    } cases[] = {{"while no set is inside", false}, {"while a set is inside", true}};
    for (const auto& c : cases) {
        RecordingWindow window;
        RecordingController controller;
        window.SetFrameControlInterface(&controller);
        std::vector<bool> onGuiThread;
        controller.onSet = [&] { onGuiThread.push_back(QThread::currentThread() == qApp->thread()); };
        const auto fromWorker = [] {
            runOnWorker([] {
                TouchScreenWindow::FrameSetValue("M/E 2", "WP_Type", 4);
                DUZUtilities::FrameSetValue("M/E 2", "WP_Size", 50);
            });
        };
        if (c.duringAnotherSet) {
            controller.onSet = [&] {
                onGuiThread.push_back(QThread::currentThread() == qApp->thread());
                if (controller.sets.size() == 1)
                    fromWorker();
            };
            TouchScreenWindow::FrameSetValue("M/E 1", "KY_Gain", "0.50");
        } else {
            fromWorker();
        }
        QCoreApplication::processEvents();
        std::vector<std::string> expected{"M/E 2|WP_Type|4", "M/E 2|WP_Size|50"};
        if (c.duringAnotherSet)
            expected.insert(expected.begin(), "M/E 1|KY_Gain|0.50");
        EXPECT_EQ(controller.sets, expected) << c.name;
        EXPECT_EQ(onGuiThread, std::vector<bool>(expected.size(), true)) << c.name;
    }
}

// A page has three names for its way out (its own setFrameValue, the window's and the kit's FrameSetValue); they are
// one door, so each reaches the controller and a set through any of them made while one through another is inside the
// controller is sent once that one has returned.
TEST_F(TouchScreenWindowTest, everySetGoesThroughOneDoorThatKeepsTheirOrder) {
    using Door = std::function<void(const char*, const char*, int)>;
    const struct {
        const char* name;
        Door door;
    } doors[] = {
        {"kit", [](const char* d, const char* p, int v) { DUZUtilities::FrameSetValue(d, p, v); }},
        {"window", [](const char* d, const char* p, int v) { TouchScreenWindow::FrameSetValue(d, p, v); }},
        {"page",
         [](const char* d, const char* p, int v) { MenuScreen::_activeMenuScreen->setFrameValue(d, p, v, true); }},
    };
    RecordingWindow window;
    SubScreenPage page(&window, "Keyer Menu");
    window.show();
    MenuScreen::showScreen(QStringLiteral("Keyer Menu"));
    ASSERT_EQ(MenuScreen::_activeMenuScreen, &page);
    RecordingController controller;
    window.SetFrameControlInterface(&controller);
    for (const auto& outer : doors) {
        for (const auto& inner : doors) {
            controller.sets.clear();
            std::size_t sentWhenInnerReturned = 0;
            controller.onSet = [&] {
                if (controller.sets.size() != 1)
                    return;
                inner.door("M/E 2", "WP_Type", 4);
                sentWhenInnerReturned = controller.sets.size();
            };
            outer.door("M/E 1", "KY_Gain", 1);
            EXPECT_EQ(sentWhenInnerReturned, 1U) << outer.name << " " << inner.name;
            EXPECT_EQ(controller.sets, (std::vector<std::string>{"M/E 1|KY_Gain|1", "M/E 2|WP_Type|4"}))
                << outer.name << " " << inner.name;
        }
    }
}

// The kit shows a page and titles the window through the window's properties, as the pages above it ask.
TEST_F(TouchScreenWindowTest, theKitShowsPagesAndTitlesThroughTheWindow) {
    RecordingWindow window;
    SubScreenPage keyer(&window, "Keyer Menu");
    SubScreenPage wipe(&window, "Wipe Menu");
    window.show();
    DUZUtilities::SetActiveScreen(QStringLiteral("Wipe Menu"));
    EXPECT_EQ(MenuScreen::_activeMenuScreen, &wipe);
    EXPECT_TRUE(wipe.isVisible());
    DUZUtilities::SetActiveScreen(QStringLiteral("Keyer Menu"));
    EXPECT_EQ(window.activeScreen().toString(), QStringLiteral("Keyer Menu"));
    DUZUtilities::SetPageTitle(QStringLiteral("Keyer Menu: DSK"));
    EXPECT_EQ(window.pageTitle(), QStringLiteral("Keyer Menu: DSK"));
}

TEST_F(TouchScreenWindowTest, controllerCallsBecomeSignals) {
    RecordingWindow window;
    QSignalSpy knobs(&window, &TouchScreenWindow::signalKnobEvent);
    QSignalSpy names(&window, &TouchScreenWindow::signalUDListNameChanged);
    QSignalSpy mappings(&window, &TouchScreenWindow::signalUDListMappingChanged);
    QSignalSpy lockOuts(&window, &TouchScreenWindow::signalPGMLockedOut);
    QSignalSpy masters(&window, &TouchScreenWindow::signalMasterIpChanged);
    QSignalSpy messages(&window, &TouchScreenWindow::signalShowMessage);
    EXPECT_EQ(window.KnobEvent(2, -3), 0);
    window.UDListNameChanged(1, "Studio");
    window.UDListMappingChanged(1, 7);
    window.PGMLockedOut(true);
    window.RemotePanelMasterIpChanged("panel-1", "10.0.0.5", false);
    window.ShowMessage(std::string("System initializing. Please wait...."), std::string("Initializing"), 6);
    ASSERT_EQ(knobs.size(), 1);
    EXPECT_EQ(knobs[0], (QList<QVariant>{2, -3}));
    EXPECT_EQ(names[0], (QList<QVariant>{1, "Studio"}));
    EXPECT_EQ(mappings[0], (QList<QVariant>{1, 7}));
    EXPECT_EQ(lockOuts[0], (QList<QVariant>{true}));
    EXPECT_EQ(masters[0], (QList<QVariant>{"panel-1", "10.0.0.5", false}));
    EXPECT_EQ(messages[0], (QList<QVariant>{"System initializing. Please wait....", "Initializing", 6}));
}

TEST_F(TouchScreenWindowTest, pagePromptIsWrittenOnlyWhenItDiffers) {
    RecordingWindow window;
    window.setProperty("pageTitle", "Keyer Menu");
    window.setProperty("pagePrompt", "Select a key");
    EXPECT_EQ(window.property("pageTitle").toString(), "Keyer Menu");
    EXPECT_EQ(window.property("pagePrompt").toString(), "Select a key");
}

// The joystick hand-shake: an event waits, looking at the flag between waits, until a page has taken it; with no
// taker it gives up after 101 waits and drops every later event until a page sets the flag again.
TEST_F(TouchScreenWindowTest, joystickEventsWaitForTheirTaker) {
    struct Case {
        const char* name;
        int takenAtWait; // 0: taken directly by the page; -1: never taken
        int waits;
        bool timedOut;
    };
    const Case cases[] = {
        {"taken directly", 0, 0, false},
        {"taken during the third wait", 3, 3, false},
        {"never taken", -1, TouchScreenWindow::kJoystickWaits, true},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        int waits = 0;
        window.setJoystickWait([&] {
            if (++waits == c.takenAtWait)
                window.setJoystickDVEDone(true);
        });
        QObject page;
        std::vector<QList<int>> received;
        QObject::connect(&window, &TouchScreenWindow::signalJoystickEvent, &page, [&](int x, int y, int z) {
            received.push_back({x, y, z});
            if (c.takenAtWait == 0)
                window.setJoystickDVEDone(true);
        });
        MessageCapture capture;
        EXPECT_EQ(window.JoystickEvent(120, -40, 8), 0) << c.name;
        EXPECT_EQ(waits, c.waits) << c.name;
        EXPECT_EQ(received, (std::vector<QList<int>>{{120, -40, 8}})) << c.name;
        EXPECT_EQ(capture.Contains("JOYSTICK TIMEOUT...."), c.timedOut) << c.name;
        EXPECT_EQ(window.joystickDVEDone(), !c.timedOut) << c.name;
    }
}

TEST_F(TouchScreenWindowTest, joystickEventsAreDroppedUntilThePreviousOneIsTaken) {
    RecordingWindow window;
    int waits = 0;
    window.setJoystickWait([&] { ++waits; });
    QSignalSpy events(&window, &TouchScreenWindow::signalJoystickEvent);
    window.JoystickEvent(1, 1, 1);
    ASSERT_EQ(waits, TouchScreenWindow::kJoystickWaits);
    window.JoystickEvent(2, 2, 2);
    EXPECT_EQ(events.size(), 1) << "dropped at once";
    EXPECT_EQ(waits, TouchScreenWindow::kJoystickWaits) << "without waiting";
    window.setJoystickDVEDone(true);
    window.JoystickEvent(3, 3, 3);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[1], (QList<QVariant>{3, 3, 3}));
}

// From a controller thread the event is queued to the GUI thread; the calling thread waits until the page there
// has taken it.
TEST_F(TouchScreenWindowTest, aJoystickEventFromAWorkerIsTakenOnTheGuiThread) {
    RecordingWindow window;
    std::binary_semaphore taken(0);
    int waits = 0;
    window.setJoystickWait([&] {
        ++waits;
        ASSERT_TRUE(taken.try_acquire_for(std::chrono::seconds(10)));
    });
    QObject page;
    bool onGuiThread = false;
    QObject::connect(&window, &TouchScreenWindow::signalJoystickEvent, &page, [&](int, int, int) {
        onGuiThread = QThread::currentThread() == qApp->thread();
        window.setJoystickDVEDone(true);
        taken.release();
    });
    std::unique_ptr<QThread> worker(QThread::create([&window] { window.JoystickEvent(5, 6, 7); }));
    worker->start();
    while (!worker->isFinished())
        QCoreApplication::processEvents();
    worker->wait();
    EXPECT_TRUE(onGuiThread);
    EXPECT_LE(waits, 1) << "the taker may already have run when the worker first looks";
    EXPECT_TRUE(window.joystickDVEDone());
}

} // namespace

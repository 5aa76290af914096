// The running program with its GUI, against a fake frame on loopback: what the frame's links report reaches what the
// operator sees, through the model, the bridge and the window's dispatcher.
#include "ControllerProgram.h"
#include "ProgramOnFakeFrame.h"

#include "foundation/SBCDataInterface.h"
#include "frame/FrameSettings.h"
#include "frame/fixtures/FullStateXml.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"
#include "panel/HWPanel.h"
#include "support/FakeFrame.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

// The panel output object in the program's place, recording the lock changes that reach it from any thread.
class LockRecordingPanel : public HWPanel {
public:
    LockRecordingPanel() { SetHWPanel(this); }
    ~LockRecordingPanel() override { SetHWPanel(nullptr); }
    int SetPanelLockMode(int panel, bool on, bool user) override {
        std::lock_guard guard(m_guard);
        m_locks.push_back(std::to_string(panel) + (on ? " locked" : " unlocked") + (user ? " by the user" : ""));
        return 0;
    }
    std::vector<std::string> Locks() {
        std::lock_guard guard(m_guard);
        return m_locks;
    }

private:
    std::mutex m_guard;
    std::vector<std::string> m_locks;
};

class ProgramFrameStatus : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app.emplace(ProgramTestArgc(), ProgramTestArgv());
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        if (program)
            program->Shutdown();
        program.reset();
        fake.reset();
    }

    void start(const FakeFrame::Ports& frame) {
        ASSERT_TRUE(PrepareProgramData(dir.path(), frame));
        program = std::make_unique<ControllerProgram>(QuickProgramOptions());
        program->Start(*app);
        window = TouchScreenWindow::_instance;
        ASSERT_NE(window, nullptr);
    }

    // One letter per main-menu position: E usable, d not. A button keeps its own flag, and a disabled column makes
    // every position unusable.
    std::string usablePositions() const {
        std::string line;
        for (TouchButton* b : window->mainMenuBar()->buttons())
            line += b->isEnabled() && b->QWidget::isEnabled() ? 'E' : 'd';
        return line;
    }
    bool frameLinkUp() const { return window->getEnetInfoConnected(NIC_INFO_FRAME); }
    // The active error of that number and first parameter, if any.
    static ErrorInstance* activeError(ErrorEnumType number, const QString& first) {
        ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
        for (unsigned long i = 0; errors != nullptr && errors->getErrorInstance(i) != nullptr; ++i) {
            ErrorInstance* e = errors->getErrorInstance(i);
            if (e->description()->errorNumber() == number && e->parameter(1) == first)
                return e;
        }
        return nullptr;
    }
    // A status document with one card's state, as the frame sends it when the state changes.
    static std::string cardReport(const std::string& element, int card, int cardState) {
        return "<Frame Num=\"0\"><CmdType>4</CmdType><" + element + " Num=\"" + std::to_string(card) +
               "\"><Card Num=\"0\"><CardState>" + std::to_string(cardState) + "</CardState></Card></" + element +
               "></Frame>";
    }

    std::optional<QApplication> app;
    QTemporaryDir dir;
    std::unique_ptr<FakeFrame> fake;
    std::unique_ptr<ControllerProgram> program;
    TouchScreenWindow* window = nullptr;
};

// With the frame not there yet the column is usable once the main loop runs, but only as the limited menu, and the
// error button tells of the lost connection; when the frame comes up the full menu appears and the error goes.
TEST_F(ProgramFrameStatus, theMainMenuGoesFullOnceTheFrameLinkIsUp) {
    FakeFrame::Ports ports;
    {
        // Free ports for the frame that is started later; nothing listens on them until then.
        FakeFrame probe;
        ASSERT_TRUE(probe.IsListening()) << probe.ErrorText();
        ports = probe.GetPorts();
    }
    start(ports);
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(ProcessEventsUntil([&] { return window->mainMenuBar()->isEnabled(); }))
        << "the main loop reports that it runs";
    EXPECT_FALSE(frameLinkUp());
    EXPECT_EQ(usablePositions(), "ddddddEdddEd") << "the limited menu";
    ErrorInstance* lost = activeError(FrameConnectionLost, GetProductName());
    ASSERT_NE(lost, nullptr) << "the system page on display needs the frame";
    EXPECT_TRUE(window->errorButton()->isVisible());
    EXPECT_EQ(window->errorButton()->text(), lost->getButtonText());

    fake = std::make_unique<FakeFrame>(ports);
    ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frameLinkUp(); })) << "the main loop reconnects";
    EXPECT_EQ(window->getEnetInfoIPAddr(NIC_INFO_FRAME), "127.0.0.1");
    EXPECT_TRUE(window->mainMenuBar()->isEnabled());
    // The DVE position waits for a DVE card that reports running (the fake frame's first DVE card is absent, the
    // second initialising); the stills position follows the system card's memory, which is good.
    EXPECT_EQ(usablePositions(), "EEEddEEEEdEd");
    EXPECT_EQ(activeError(FrameConnectionLost, GetProductName()), nullptr);
}

// A native input card that the frame reports failed raises the slot's card error, which the error button shows;
// reported running again, the error ends.
TEST_F(ProgramFrameStatus, aCardFailureFromTheStatusLinkShowsOnTheErrorButton) {
    fake = std::make_unique<FakeFrame>();
    ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
    // The frame runs the controller's own software and has a card behind every bus button (the default buttons
    // reach slots 6 and 7), so that the System menu's version and lost-input errors do not join the ranking below.
    std::string state = kFullStateXml;
    const auto replaceInState = [&state](const std::string& from, const std::string& to) {
        const auto at = state.find(from);
        if (at == std::string::npos)
            return false;
        state.replace(at, from.size(), to);
        return true;
    };
    ASSERT_TRUE(replaceInState("<SWVrsn>5.1.2</SWVrsn>", std::string("<SWVrsn>") + FrameSettings::kCodeVersion +
                                                             "</SWVrsn>"));
    for (const std::string slot : {"6", "7"})
        ASSERT_TRUE(replaceInState("<Slot Num=\"" + slot + "\"><SlotState>0</SlotState><SlotModuleType>31",
                                   "<Slot Num=\"" + slot + "\"><SlotState>2</SlotState><SlotModuleType>2"));
    fake->SetFullState(state);
    start(fake->GetPorts());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, 30000));
    // The full-state answer has the first native input card running in slot 1.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return frameLinkUp() && window->getFrontCardState(SlotNumber{1}, MODULE_NATIVE_INPUT) == 2; }));
    ASSERT_EQ(activeError(FrameCardErr, "1"), nullptr);

    ASSERT_EQ(fake->PushStatus(cardReport("NICard", 0, 3)), 1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return activeError(FrameCardErr, "1") != nullptr; }))
        << "the card error of slot 1 is raised";
    TouchButton* errorButton = window->errorButton();
    EXPECT_TRUE(errorButton->isVisible());
    // The card error outranks the missing rear cards that the fake frame's cards report.
    EXPECT_EQ(ErrorManager::pErrorManagerSingleton->getErrorInstance(0), activeError(FrameCardErr, "1"));
    EXPECT_EQ(errorButton->text(), "Slot 1\nerror");

    ASSERT_EQ(fake->PushStatus(cardReport("NICard", 0, 2)), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return activeError(FrameCardErr, "1") == nullptr; }))
        << "running again ends it";
    EXPECT_EQ(window->getFrontCardState(SlotNumber{1}, MODULE_NATIVE_INPUT), 2);
}

// The DVE position becomes usable when a DVE card reports that it runs.
TEST_F(ProgramFrameStatus, aDVECardThatComesUpMakesTheDVEMenuUsable) {
    fake = std::make_unique<FakeFrame>();
    ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
    start(fake->GetPorts());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, 30000));
    // The fake frame's second DVE card is initialising.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frameLinkUp() && window->getDVEFrontCardState(1) == 1; }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->mainMenuBar()->isEnabled(); }));
    EXPECT_EQ(usablePositions(), "EEEddEEEEdEd");

    ASSERT_EQ(fake->PushStatus(cardReport("DVECard", 1, 2)), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return usablePositions() == "EEEEdEEEEdEd"; })) << usablePositions();
}

// The program gives the frame root its panel: a frame that reports itself down locks the panel, and one that
// comes up unlocks it and has its set-up checked against the Dalvex configuration (the fake frame's aux mixers are
// not set up for it, so the question goes up).
TEST_F(ProgramFrameStatus, theFrameStateLocksThePanelAndAFrameComingUpIsChecked) {
    fake = std::make_unique<FakeFrame>();
    ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
    ASSERT_TRUE(PrepareProgramData(dir.path(), fake->GetPorts()));
    // Made once the data directory names the fake frame: the panel object reads the system variables.
    LockRecordingPanel panel;
    program = std::make_unique<ControllerProgram>(QuickProgramOptions());
    program->Start(*app);
    window = TouchScreenWindow::_instance;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, 30000));
    ASSERT_TRUE(ProcessEventsUntil([&] { return frameLinkUp(); }));
    MessageWindow* question = window->configQuestionWindow();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->isVisible());
    const auto frameState = [](int state) {
        return "<Frame Num=\"0\"><CmdType>4</CmdType><FrameState>" + std::to_string(state) + "</FrameState></Frame>";
    };

    // The full-state answer says the frame is up; that comes inside the query, so nothing is checked yet.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !panel.Locks().empty(); }));
    EXPECT_EQ(panel.Locks(), std::vector<std::string>{"0 unlocked"});
    EXPECT_FALSE(question->isVisible());

    ASSERT_EQ(fake->PushStatus(frameState(0)), 1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return panel.Locks().size() == 2; }));
    EXPECT_EQ(panel.Locks().back(), "0 locked");

    // Coming up starts a full-state query (whose answer reports the frame up again), then checks the set-up.
    ASSERT_EQ(fake->PushStatus(frameState(1)), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return question->isVisible(); })) << "the Dalvex check ran";
    const std::vector<std::string> locks = panel.Locks();
    ASSERT_GT(locks.size(), 2u);
    for (std::size_t i = 2; i < locks.size(); ++i)
        EXPECT_EQ(locks[i], "0 unlocked");
    EXPECT_EQ(question->titleLabel()->text(), "Invalid ZRV-5104 configuration");
    program->Shutdown();
}

} // namespace

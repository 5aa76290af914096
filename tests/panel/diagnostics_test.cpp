/*
 * Checks the panel diagnostics through what they send out: tally documents given to the command
 * link, lock and test calls recorded on the panel, position values shown in the GUI, and the touch
 * calibration program. The tally fixture listens to the link's dispatches for the length of each
 * test. The calibration test replaces the process runner with one that blocks until released, so
 * that it can look at the state while a calibration is under way.
 */
#include "foundation/DataLabels.h"
#include "foundation/ProcessRunner.h"
#include "foundation/SysErrors.h"
#include "foundation/SystemVars.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "link/FrameCommDocuments.h"
#include "panel/Diagnostics.h"
#include "support/RecordingGui.h"
#include "support/RecordingPanel.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Builds the element as it stands in the document text, with the mask in decimal: bit 2 gives 4
// between the tags.
std::string TallyElement(eDataLabel label, unsigned mask) {
    const std::string name = DataLabelName(label);
    return "<" + name + ">" + std::to_string(mask) + "</" + name + ">";
}

// The tally documents the diagnostics hand to the command link, as built (the program's link is not connected).
class DiagnosticsTest : public testing::Test {
protected:
    void SetUp() override {
        // The observer captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        SetFrameCommDispatchObserver([this](const FrameComm&, const std::string& text, const FrameCommSendMode&) {
            if (text.find("<" + std::string(DataLabelName(DL_Tally))) != std::string::npos)
                tallyDocs.push_back(text);
        });
    }
    void TearDown() override { SetFrameCommDispatchObserver({}); }

    Diagnostics diagnostics;
    std::vector<std::string> tallyDocs;
};

TEST_F(DiagnosticsTest, singleTallyOutputTouchesOnlyThatOutput) {
    struct Case {
        const char* name;
        int output, on;
        bool all;
        unsigned set, clear;
        eTallyMatchAction entry2, others;
    };
    // Output numbers start at 1, so output 3 is pattern entry 2 and mask 1 << 2 = 4. With `all`
    // set, the output number 0 is not refused and the mask covers 24 bits, 0xFFFFFF.
    const Case cases[] = {
        {"output 3 on", 3, 1, false, 1U << 2, 0, TALLY_SET, TALLY_LEAVE},
        {"only 1 means on", 3, 2, false, 0, 1U << 2, TALLY_CLEAR, TALLY_LEAVE},
        {"all off", 0, 0, true, 0, 0xFFFFFF, TALLY_CLEAR, TALLY_CLEAR},
        {"all on", 0, 1, true, 0xFFFFFF, 0, TALLY_SET, TALLY_SET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tallyDocs.clear();
        EXPECT_GE(diagnostics.SetDiagTally(c.output, c.on, c.all), 0);
        const auto pattern = diagnostics.GetTallyPattern();
        for (int i = 0; i < Diagnostics::kTallyOutputs; ++i)
            EXPECT_EQ(pattern[static_cast<std::size_t>(i)], i == 2 ? c.entry2 : c.others) << i;
        ASSERT_EQ(tallyDocs.size(), 1U);
        // A mask of 0 must not be written as an element, so the search has to succeed exactly when
        // the expected mask is not 0.
        EXPECT_EQ(tallyDocs[0].find(TallyElement(DL_Set, c.set)) != std::string::npos, c.set != 0) << tallyDocs[0];
        EXPECT_EQ(tallyDocs[0].find(TallyElement(DL_Clear, c.clear)) != std::string::npos, c.clear != 0)
            << tallyDocs[0];
    }
}

TEST_F(DiagnosticsTest, tallyOutputOutsideTheTwentyFourIsRefused) {
    for (int output : {0, 25, -3}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(diagnostics.SetDiagTally(output, 1, false), SYS_RANGE);
    }
    EXPECT_TRUE(tallyDocs.empty()) << "nothing resent as if it were the request";
    // The pattern starts out as clear for each output, and the refused requests must leave it that
    // way.
    for (eTallyMatchAction action : diagnostics.GetTallyPattern())
        EXPECT_EQ(action, TALLY_CLEAR);
}

TEST_F(DiagnosticsTest, testsLockThePanelUntilTheyEnd) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> steps;
        std::vector<std::string> calls;
    };
    // Each step is a test kind and a level. Ending the button test locks the panel again before
    // unlocking it, so the lock call appears twice there but the unlock once.
    const Case cases[] = {
        {"lamp colours stay locked until the end of all tests",
         {{0, 1}, {4, 0}},
         {"SetPanelLockMode 0 1 0", "SetHardwareTestMode 0", "SetTransAndCustomLCDBrightness 7 0",
          "SetPanelLockMode 0 0 0"}},
        {"button test ends with any other level",
         {{1, 1}, {1, 0}},
         {"SetPanelLockMode 0 1 0", "SetHardwareTestMode 1", "SetPanelLockMode 0 1 0", "SetHardwareTestMode 0",
          "SetPanelLockMode 0 0 0"}},
        {"pixel test ends with level 0",
         {{3, 0}},
         {"SetPanelLockMode 0 1 0", "SetHardwareTestMode 0", "SetPanelLockMode 0 0 0"}},
        {"an unknown kind ends everything",
         {{-1, 0}},
         {"SetPanelLockMode 0 1 0", "SetHardwareTestMode 0", "SetTransAndCustomLCDBrightness 7 0",
          "SetPanelLockMode 0 0 0"}},
    };
    SystemVars* vars = GetSystemVars();
    // The system variables are shared beyond this test, so the brightness is saved here and put
    // back at the end. The 7 set in between is the one expected in the recorded calls.
    const int brightness = vars->GetTextDisplayBrightness();
    vars->SetTextDisplayBrightness(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPanel panel;
        for (const auto& [kind, level] : c.steps)
            EXPECT_EQ(diagnostics.SetHardwareTestMode(kind, level), 0);
        EXPECT_EQ(panel.calls, c.calls);
    }
    vars->SetTextDisplayBrightness(brightness);
}

TEST_F(DiagnosticsTest, faderPageReportsDefinedPositionsWhenTheDriverGivesNone) {
    RecordingPanel panel;
    RecordingGui gui;
    diagnostics.DiagTBarJoyStickMenuActive(true);
    const std::vector<GuiChange> positions = {
        {"1", "DG_TBAR_StatusValue ", "0"},
        {"2", "DG_TBAR_StatusValue ", "0"},
        {"3", "DG_TBAR_StatusValue ", "0"},
        {"0", "DG_TBAR_JstkStatusValue ", "0 0 0"},
    };
    // Stops the test before `end() - 4` could reach in front of the first change. Only the last
    // four are compared, since opening the page may report other things earlier.
    ASSERT_GE(gui.changes.size(), positions.size());
    EXPECT_EQ(std::vector<GuiChange>(gui.changes.end() - 4, gui.changes.end()), positions);
    EXPECT_EQ(panel.calls, std::vector<std::string>{"SetPanelLockMode 0 1 0"});
}

} // namespace

namespace {

// A calibration program that runs until the test lets it end, and then says the touch controller timed out.
class DiagnosticsHeldRunner : public ProcessRunner {
public:
    // Takes over as the process runner for its own lifetime, so it must outlive any calibration
    // started meanwhile.
    DiagnosticsHeldRunner() { SetProcessRunner(this); }
    ~DiagnosticsHeldRunner() override { SetProcessRunner(nullptr); }

    bool Run(const QString& program, const QStringList&, QByteArray* output) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The start is recorded and signalled before blocking, which is what lets WaitUntilRunning
        // return while the program is still held. The wait gives up the mutex, so Release can take
        // it.
        programs.push_back(program.toStdString());
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        if (output != nullptr)
            *output = "touch controller timed out\n";
        return true;
    }
    bool StartDetached(const QString&, const QStringList&) override { return true; }
    void Exit(int) override {}
    void SetupNIC(int, bool) override {}

    void WaitUntilRunning(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The count is tested under the lock, so a program that started before this call is not
        // missed.
        m_changed.wait(lock, [&] { return programs.size() >= count; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stays set, so later runs pass straight through without another release.
        m_released = true;
        m_changed.notify_all();
    }

    // Filled under the mutex; the test reads it without locking, after WaitForTouchCalibration has
    // returned.
    std::vector<std::string> programs;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

// The calibration program waits for the operator: starting it returns at once, a second request while it runs is
// dropped, and its "timed out" marks the LCD panel connected once it ends.
TEST(DiagnosticsCalibration, touchCalibrationRunsOffTheCallersThreadOneAtATime) {
    DiagnosticsHeldRunner runner;
    // Takes away a request left from earlier, so the checks below see only what this calibration
    // causes.
    TakeLCDPanelConnectedRequest();
    Diagnostics diagnostics(QStringLiteral("/opt/zrv/tscal"));
    EXPECT_EQ(diagnostics.StartTouchCalibration(), SYS_OK);
    // Makes sure the first run is really being held before the second request is tried and the
    // connected mark is checked.
    runner.WaitUntilRunning(1);
    EXPECT_EQ(diagnostics.StartTouchCalibration(), SYS_ALREADY_PRESENT);
    EXPECT_FALSE(TakeLCDPanelConnectedRequest());
    runner.Release();
    diagnostics.WaitForTouchCalibration();
    EXPECT_TRUE(TakeLCDPanelConnectedRequest());
    // The earlier run has ended, so a new one is accepted, and the second recorded program
    // confirms that it was started.
    EXPECT_EQ(diagnostics.StartTouchCalibration(), SYS_OK);
    diagnostics.WaitForTouchCalibration();
    EXPECT_EQ(runner.programs, (std::vector<std::string>{"/opt/zrv/tscal", "/opt/zrv/tscal"}));
}

} // namespace

// The fader-bar LED thread in the running program against the fake frame: the transition positions the frame reports
// reach the panel's fader LEDs, a panel firmware load holds them, and shutdown ends the thread before the panel output
// manager goes.
#include "ProgramPageSession.h"

#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "panel/LEDTaskThread.h"
#include "support/MessageCapture.h"
#include "support/RecordingPanel.h"
#include "support/RecordingPanelDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A settings report with the transition positions of the half M/E and of M/E 1 and 2.
std::string TransitionPositions(int half, int me1, int me2) {
    const auto me = [](int position) {
        return "<ME Num=\"0\"><TransPos>" + std::to_string(position) + "</TransPos></ME>";
    };
    return "<Frame Num=\"0\"><CmdType>4</CmdType><MECard Num=\"0\"><FME Num=\"0\">" + me(me1) +
           "</FME><FME Num=\"1\">" + me(me2) + "</FME><HME Num=\"0\">" + me(half) + "</HME></MECard></Frame>";
}

bool HasCall(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The index of the first captured line that holds the text, or -1.
long FirstLineHolding(const MessageCapture& capture, const std::string& text) {
    std::istringstream lines(capture.All());
    std::string line;
    for (long i = 0; std::getline(lines, line); ++i)
        if (line.find(text) != std::string::npos)
            return i;
    return -1;
}

TEST(ProgramFaderLEDs, reportedTransitionPositionsReachTheFaderLEDsUntilShutdownStopsTheThread) {
    // Made before the session, so that they outlive the program's LED thread.
    RecordingPanel panel;
    RecordingPanelDriver leds(&panel);
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(ProcessEventsUntil([] { return IsInitialQueryStateDone() && !GetQueryStateInProgress(); }));
    const LEDTaskThread* thread = session.program()->GetLEDTaskThread();
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(thread->isRunning());
    CtrlMain* hub = GetCtrlMainMgr();
    ASSERT_NE(hub, nullptr);

    ASSERT_EQ(session.frame().PushStatus(TransitionPositions(1200, 2500, 3700)), 1);
    // Each bank with its own position and the direction its own fader moves next.
    const auto direction = [hub](ePanelType type, int instance) {
        return std::to_string(static_cast<int>(hub->GetTBarDirection(type, instance)));
    };
    const std::vector<std::string> expected = {"tbar-leds 0 0 1200 " + direction(HALF_MIXER_PANEL, 0),
                                               "tbar-leds 1 0 2500 " + direction(MIXER_PANEL, 0),
                                               "tbar-leds 1 1 3700 " + direction(MIXER_PANEL, 1)};
    EXPECT_TRUE(ProcessEventsUntil([&] {
        const std::vector<std::string> calls = leds.Calls("tbar-leds");
        return std::all_of(expected.begin(), expected.end(), [&](const std::string& e) { return HasCall(calls, e); });
    })) << ::testing::PrintToString(leds.Calls("tbar-leds"));

    // A panel firmware load holds the LEDs. The facade's own flag: the recorder's call log is the main loop's.
    const auto passesFromNow = [thread](unsigned count) {
        const unsigned target = thread->PassCount() + count;
        return ProcessEventsUntil([&] { return thread->PassCount() >= target; });
    };
    panel.HWPanel::SetGlobalCodeUpgradeInProgressFlag(true);
    // The pass that may have looked before the flag was set is over.
    ASSERT_TRUE(passesFromNow(2));
    leds.Clear();
    ASSERT_TRUE(passesFromNow(3));
    EXPECT_EQ(leds.Calls("tbar-leds"), std::vector<std::string>{});
    panel.HWPanel::SetGlobalCodeUpgradeInProgressFlag(false);
    EXPECT_TRUE(ProcessEventsUntil([&] { return HasCall(leds.Calls("tbar-leds"), expected[0]); }));

    // The thread ends on its stop flag, before the panel output manager is stopped and before the shutdown flag.
    MessageCapture capture;
    session.shutdown();
    const long stopping = FirstLineHolding(capture, "Exiting main: Stopping PanelMgr.");
    const long exiting = FirstLineHolding(capture, "LEDTaskThread::run() is exiting.");
    const long shuttingDown = FirstLineHolding(capture, "Exiting main: calling SetSystemIsShuttingDown().");
    EXPECT_GE(stopping, 0) << capture.All();
    EXPECT_GT(exiting, stopping) << capture.All();
    EXPECT_GT(shuttingDown, exiting) << capture.All();
}

} // namespace

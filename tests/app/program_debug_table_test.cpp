// The console's debug table in the running program against the fake frame: its lamp test reaches the panel through
// the panel output manager, and its fader test moves the fader bar on the command link.
#include "ProgramPageSession.h"

#include "foundation/CmdMgr.h"
#include "support/FakeEndpoint.h"
#include "support/RecordingPanel.h"
#include "support/RecordingPanelDriver.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Runs one console line as the console thread does; what the client was answered.
std::string RunDebugLine(const std::string& line) {
    FakeEndpoint endpoint;
    GetCmdMgr()->ProcessSingleCmd(&endpoint, line.c_str(), static_cast<int>(line.size()));
    return endpoint.Sent();
}

TEST(ProgramDebugTable, theLampTestSwitchesThePanelsLamp) {
    // Made before the session, so that they outlive the program's threads that reach the panel (the fader-bar LED
    // thread among them).
    RecordingPanel facade;
    RecordingPanelDriver panel(&facade);
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    // Only what the command switches: not the lamps the start-up set.
    panel.Clear();
    EXPECT_EQ(RunDebugLine("LED -n 2 -m 1"), "LED -e +0000  OK\r\n");
    EXPECT_EQ(panel.Calls("led "), std::vector<std::string>{"led me 0 12 0 on"});
}

TEST(ProgramDebugTable, theFaderTestMovesTheFaderBarOnTheCommandLink) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    session.frame().ClearReceived();
    // By word: the frame's table, which also has ATRN, is registered only with the first frame document, after the
    // debug table.
    const std::string answer = RunDebugLine("ATRN -m 0 -o 100 -d 1");
    // Each position waits one poll for the frame's answer, so on a busy machine the last one can time out: the top
    // is then not sent again and the time-out is the command's answer.
    const bool lastSendAnswered = answer == "ATRN -e +0000";
    if (!lastSendAnswered) {
        EXPECT_EQ(answer, "ATRN -e -9995");
    }
    // The movement does not wait for the frame's answers: its last document is waited for.
    const std::string last = lastSendAnswered ? "<Pos>4096</Pos>" : "<Pos>4000</Pos>";
    ASSERT_TRUE(
        session.waitForCommand([&last](const std::string& d) { return d.find(last) != std::string::npos; }).has_value())
        << "the fader movement never reached its last position on the command link";
    std::vector<std::string> positions;
    const std::regex position("<HME Num=\"0\">[\\s\\S]*<Pos>(\\d+)</Pos>");
    for (const std::string& document : session.frame().Received(FakeFrame::Link::Command)) {
        std::smatch match;
        if (std::regex_search(document, match, position))
            positions.push_back(match[1]);
    }
    std::vector<std::string> expected;
    for (int p = 0; p <= 4000; p += 100)
        expected.push_back(std::to_string(p));
    if (lastSendAnswered)
        expected.push_back("4096");
    EXPECT_EQ(positions, expected);
}

} // namespace

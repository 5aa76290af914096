/*
 * Tests restarting the program through a recording runner, then runs a real command through the
 * program's own runner.
 */
#include "foundation/ProcessRunner.h"

#include "support/MessageCapture.h"
#include "support/RecordingProcessRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessRunner, aRestartGoesWithoutArgumentsAndEndsThisProcessOnlyOnceTheNewOneStarted) {
    // Receives the start and exit requests while it exists, so the test process is not ended.
    RecordingProcessRunner runner;
    EXPECT_TRUE(RestartProgram("/opt/zrv/zrv-controller"));
    EXPECT_EQ(runner.calls, (std::vector<std::string>{"start /opt/zrv/zrv-controller", "exit 0"}));

    runner.calls.clear();
    runner.startSucceeds = false;
    MessageCapture log;
    EXPECT_FALSE(RestartProgram("/opt/zrv/zrv-controller"));
    // Only the start attempt is recorded: without a new process this one must keep running.
    EXPECT_EQ(runner.calls.size(), 1u);
    EXPECT_TRUE(log.Contains("Restart failed: could not start /opt/zrv/zrv-controller"));
}

TEST(ProcessRunner, theProgramsRunnerPassesArgumentsWithoutAShell) {
    QByteArray output;
    // A shell would expand $HOME and end the command at the semicolon; here both arrive as plain
    // text.
    ASSERT_TRUE(GetProcessRunner().Run("/bin/echo", {"$HOME;", "a b"}, &output));
    EXPECT_EQ(output, "$HOME; a b\n");
    EXPECT_FALSE(GetProcessRunner().Run("/nonexistent/tscal", {}, &output));
}

} // namespace

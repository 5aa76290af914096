// The running program against the fake frame, driven at the output test patterns page: a pattern pressed for all
// outputs reaches the frame as a command document carrying that pattern.
#include "ProgramPageSession.h"

#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kTestPatternsProgramSelectAll = 0, kTestPatternsProgramBlack = 11;

TEST(ProgramOutputTestPatternsPages, sendsAPatternForAllOutputs) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page =
        dynamic_cast<SystemOutputTestPatternsScreen*>(session.showPage("System Menu > Output Test Patterns"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kTestPatternsProgramSelectAll)));
    ASSERT_TRUE(page->allOutputsSelected());

    ASSERT_TRUE(session.press(page->patternBox()->buttons().at(kTestPatternsProgramBlack)));
    const auto document = session.waitForCommand(
        [](const std::string& d) { return d.find("<TestPattern>13</TestPattern>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no test pattern reached the frame";
}

// The frame's report of the program output's pattern reaches the page's record of M/E output 0.
TEST(ProgramOutputTestPatternsPages, aFrameReportReachesThePagesRecord) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page =
        dynamic_cast<SystemOutputTestPatternsScreen*>(session.showPage("System Menu > Output Test Patterns"));
    ASSERT_NE(page, nullptr);
    const std::string report = "<Frame Num=\"0\"><CmdType>4</CmdType><MECard Num=\"0\"><HME Num=\"0\"><ME Num=\"0\">"
                               "<PGMOutput Num=\"0\"><TestPattern Num=\"0\"><TestPattern>7</TestPattern></TestPattern>"
                               "</PGMOutput></ME></HME></MECard></Frame>";
    ASSERT_EQ(session.frame().PushStatus(report), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->record(8, MODULE_ME, 0).testPattern == 7; }, 10000))
        << "the report never reached the page";
}

} // namespace

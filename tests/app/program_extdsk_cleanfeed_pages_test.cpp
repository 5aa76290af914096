// The running program against the fake frame, driven at the external DSK and clean-feed pages: a press reaches the
// frame as a document on the command link, and a clean-feed selection the frame reports checks its button.
#include "ProgramPageSession.h"

#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemCleanFeedSetupScreen.h"
#include "gui/menus/inputs/SystemExtDSKScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramExtDskCleanFeedPages, freezeOnTheCutInputReachesTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemExtDSKScreen*>(session.showPage("System Menu > External DSK Setup"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->device(), "0 8 1 1");
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(SystemExtDSKScreen::kFreeze)));
    const auto document = session.waitForCommand(
        [](const std::string& d) { return d.find("<FreezeMode>1</FreezeMode>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no freeze reached the frame";
    EXPECT_EQ(FakeFrame::CommandType(*document), 1) << *document;
    EXPECT_NE(document->find("DSKInpt"), std::string::npos) << *document;
}

TEST(ProgramExtDskCleanFeedPages, cleanFeedPressReachesTheFrameAndItsReportChecksTheButton) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemCleanFeedSetupScreen*>(session.showPage("System Menu > Clean Feed Setup"));
    ASSERT_NE(page, nullptr);
    // "PGM\nOut": the half M/E's clean feed carries its program output.
    ASSERT_TRUE(session.press(page->outputButton(7)));
    const auto document = session.waitForCommand(
        [](const std::string& d) { return d.find("<CleanOut>6</CleanOut>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no clean-feed selection reached the frame";
    EXPECT_NE(document->find("<HME Num=\"0\">"), std::string::npos) << *document;

    // M/E 1's clean feed set to Clean 2 by the frame.
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><MECard Num=\"0\"><FME Num=\"0\">"
                                         "<ME Num=\"0\"><CleanOut>3</CleanOut></ME></FME></MECard></Frame>"),
              1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->outputButton(1)->isChecked(); }, 10000))
        << "M/E 1 Clean 2 was not checked";
    EXPECT_FALSE(page->outputButton(0)->isChecked());
}

} // namespace

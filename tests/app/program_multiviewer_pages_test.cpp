// The running program against the fake frame, driven at the multiviewer pages: a layout picked on the layout page
// reaches the frame as a layout command, and the frame's report of a layout reshapes the setup page's table.
#include "ProgramPageSession.h"

#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramMultiviewerPages, aPickedLayoutReachesTheFrameAndAReportedOneTheTable) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* layoutPage =
        dynamic_cast<SystemMVRLayoutScreen*>(session.showPage("System Menu > Multiviewer > Select Layout"));
    ASSERT_NE(layoutPage, nullptr);
    ASSERT_TRUE(session.press(layoutPage->singleBox()->buttons().at(5)));
    const auto document = session.waitForCommand([](const std::string& d) {
        return d.find("<MVLayout") != std::string::npos && d.find("<Reset>5</Reset>") != std::string::npos;
    });
    ASSERT_TRUE(document.has_value()) << "no layout command reached the frame";

    auto* setup = dynamic_cast<SystemMVRSetupScreen*>(session.showPage("System Menu > Multiviewer"));
    ASSERT_NE(setup, nullptr);
    const std::string report = "<Frame Num=\"0\"><CmdType>4</CmdType><MVCard Num=\"0\"><MVLayout Num=\"0\">"
                               "<Type>16</Type></MVLayout></MVCard></Frame>";
    ASSERT_EQ(session.frame().PushStatus(report), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return setup->currentLayout() == 16; }, 10000))
        << "the report never reached the setup page";
    EXPECT_EQ(setup->windowCount(), 13);
    EXPECT_EQ(layoutPage->selectedLayout(), 16);
}

} // namespace

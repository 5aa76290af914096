// The running program against the fake frame, driven at the setup family's other set-up page: an M/E order the
// frame reports shows on the page, and restoring the default order, once confirmed, reaches the frame as a document
// on the command link; "Assign Remote Panels" opens the remote panel assignment page. (The communications page's
// presses, and the remote panel search, would reconfigure the frame link or broadcast on the network, so they are
// left to the page rig.)
#include "ProgramPageSession.h"

#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramSetupPages, theReportedMEOrderShowsAndItsDefaultReachesTheFrameAfterYes) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemMESetupScreen*>(session.showPage("System Menu > Other Setup"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><MEOrder>1</MEOrder></Frame>"), 1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->currentOrder().value() == 1; }, 10000))
        << "the frame's M/E order did not reach the page";

    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(SystemMESetupScreen::kRestoreDefault)));
    ASSERT_TRUE(page->confirming());
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(message, nullptr);
    emit message->signalMessageWindowButtonClick(eMsgButtonYes);
    const auto document = session.waitForCommand(
        [](const std::string& d) { return d.find("<MEOrder>0</MEOrder>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no M/E order reached the frame";
}

TEST(ProgramSetupPages, assignRemotePanelsOpensTheAssignmentPage) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* other = dynamic_cast<SystemMESetupScreen*>(session.showPage("System Menu > Other Setup"));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(session.press(other->hToolBar()->buttons().at(SystemMESetupScreen::kAssignRemotePanels)));
    auto* page = dynamic_cast<SystemOtherAssignAuxScreen*>(MenuScreen::_activeMenuScreen);
    ASSERT_NE(page, nullptr) << "the assignment page did not open";
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->getTitle(), "System Menu > Other Setup > Assign Remote Panels");
    EXPECT_TRUE(page->hToolBar()->buttons().at(SystemOtherAssignAuxScreen::kInfo)->isVisible());
}

} // namespace

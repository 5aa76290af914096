// The running program against the fake frame, driven at the tally and user preference pages: the tally manager's
// start-up report fills the tally table, and a preference pressed on the user page reaches the frame.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"

#include <gtest/gtest.h>

#include <QTableWidgetItem>

#include <string>

namespace {

TEST(ProgramSetupPages, theTallyManagersReportFillsTheTallyTable) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page =
        dynamic_cast<SystemTallySetupScreen*>(session.showPage("System Menu > Tally Closure Setup"));
    ASSERT_NE(page, nullptr);
    // Every tally's colour group is reported at start-up, so each colour cell holds its group.
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return page->table()->item(23, 0)->data(Qt::UserRole).isValid(); }, 10000))
        << "the tally report never reached the page";
}

TEST(ProgramSetupPages, blackOnInvalidVideoReachesTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemUserScreen*>(session.showPage("System Menu > User Preferences"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->currentIndex(), 5);
    ASSERT_TRUE(session.press(page->valueButton()));
    const auto document = session.waitForCommand(
        [](const std::string& d) { return d.find("<BlackOnInvalidVideo>") != std::string::npos; });
    EXPECT_TRUE(document.has_value()) << "no black-on-invalid-video setting reached the frame";
}

} // namespace

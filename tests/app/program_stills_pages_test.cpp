// The running program against the fake frame, driven at the stills family's page: a capture pressed on the page
// reaches the frame as a command document, and a store the frame reports full reaches the page.
#include "ProgramPageSession.h"

#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/stills/StillsScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tag carries the store number, so the match doesn't depend on grid order. Hidden buttons are
// skipped even when their tag matches, and the result is nullptr when no visible button has the
// store.
TouchButton* stillsGridButton(StillsScreen& page, int store) {
    for (TouchButton* still : page.stillGrid()->buttons()) {
        if (still->isVisible() && still->tag().toInt() == store)
            return still;
    }
    return nullptr;
}

// The order of presses matters: the page is put in capture mode first, then store 11 is picked in
// the grid, then the capture is pressed.
TEST(ProgramStillsPages, aCaptureReachesTheFrameAsACaptureCommandOnItsStore) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<StillsScreen*>(session.showPage("Stills Menu"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(StillsScreen::kMenuMode)));
    ASSERT_TRUE(page->captureMode());
    ASSERT_TRUE(session.press(stillsGridButton(*page, 11)));
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(StillsScreen::kCaptureStill)));
    // The wait matches on the command element alone. Manager and store are checked afterwards, so
    // a capture sent to the wrong store fails with its document printed instead of as a timeout.
    const auto document = session.waitForCommand(
        [](const std::string& d) { return d.find("<CaptureCmd") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no capture reached the frame";
    EXPECT_NE(document->find("<StillMgr"), std::string::npos) << *document;
    EXPECT_NE(document->find("<Still Num=\"11\""), std::string::npos) << *document;
}

TEST(ProgramStillsPages, aStoreTheFrameReportsFullBecomesRecallable) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<StillsScreen*>(session.showPage("Stills Menu"));
    ASSERT_NE(page, nullptr);
    // The store number is the same on both sides: Still 4 in the status is read back as store(4),
    // whose state must turn from the reported 3 into STILL_STATE_IMAGE.
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><StillMgr Num=\"0\"><Still Num=\"4\">"
                                         "<StillState>3</StillState></Still></StillMgr></Frame>"),
              1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->store(4).state == STILL_STATE_IMAGE; }, 10000))
        << "the full store never reached the page";
}

} // namespace

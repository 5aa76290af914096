// The running program against the fake frame, driven at the DVE page: the page opens on the first ready DVE
// channel, a run press reaches the frame as an effect command for that channel, and a channel name the frame
// reports reaches the page's title.
#include "ProgramPageSession.h"

#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVEScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kProgramDVERunToKeyFrame2 = 2;

bool dveDocumentHas(const std::string& document, const char* part) {
    return document.find(part) != std::string::npos;
}

TEST(ProgramDVEPages, aRunPressReachesTheFrameAndAReportedNameTheTitle) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    // The first DVE card reports that it runs.
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><DVECard Num=\"0\"><Card Num=\"0\">"
                                         "<CardState>2</CardState></Card></DVECard></Frame>"),
              1);
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return session.window().getFrontCardState(SlotNumber{9}, MODULE_DVE) == 2; }, 10000));
    auto* page = dynamic_cast<DVEScreen*>(session.showPage("DVE Menu"));
    ASSERT_NE(page, nullptr);
    // The page opens on the running card's first channel.
    EXPECT_EQ(page->slot(), 9);
    EXPECT_EQ(page->cardChannel(), 1);
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuSizePosition);

    // The run button can run when its value says so.
    TouchButton* run = page->hToolBar()->buttons().at(kProgramDVERunToKeyFrame2);
    run->setValue(1);
    ASSERT_TRUE(session.press(run));
    const auto document = session.waitForCommand([](const std::string& d) { return dveDocumentHas(d, "<AutoTrans"); });
    ASSERT_TRUE(document.has_value()) << "no effect command reached the frame";
    EXPECT_TRUE(dveDocumentHas(*document, "<DVECard Num=\"0\">")) << *document;
    EXPECT_TRUE(dveDocumentHas(*document, "<DVEChnl Num=\"0\">")) << *document;

    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><DVECard Num=\"0\">"
                                         "<DVEChnl Num=\"0\"><DVEName>Spin</DVEName></DVEChnl></DVECard></Frame>"),
              1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return session.window().pageTitle() == "DVE Menu:  Channel Spin"; }, 10000))
        << session.window().pageTitle().toStdString();
}

} // namespace

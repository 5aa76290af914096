// The running program against the fake frame, driven at the widescreen setup page: a widescreen type the frame
// reports reaches the page's table, and a type chosen on the type page reaches the frame as a command document.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramWidescreenPages, aReportedTypeShowsAndAChosenTypeReachesTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemWidescreenSetupScreen*>(session.showPage("System Menu > Widescreen Setup"));
    ASSERT_NE(page, nullptr);

    const std::string report = "<Frame Num=\"0\"><CmdType>4</CmdType><Widescreen Num=\"1\"><WSType>3</WSType>"
                               "</Widescreen></Frame>";
    ASSERT_EQ(session.frame().PushStatus(report), 1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return page->table()->item(1, SystemWidescreenSetupScreen::ColType)->text() == "H: 1\nV: 2"; }, 10000))
        << "the report never reached the page";

    // The full state holds a ready output card in slot 12: two outputs, enough for two stacked screens.
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->outputsUsable(); }, 10000));
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(0)));
    ASSERT_TRUE(session.press(page->typePage()->typeButton(3)));
    const auto document = session.waitForCommand([](const std::string& d) {
        return d.find("<Widescreen Num=\"0\">") != std::string::npos &&
               d.find("<WSType>3</WSType>") != std::string::npos;
    });
    EXPECT_TRUE(document.has_value()) << "no widescreen type reached the frame";
}

} // namespace

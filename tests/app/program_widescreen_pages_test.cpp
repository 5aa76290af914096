// The running program against the fake frame, driven at the widescreen setup page: a widescreen type the frame
// reports reaches the page's table, and a type chosen on the type page reaches the frame as a command document.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "foundation/Property.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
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

// The adjustment page opened from the setup page for a widescreen the frame reports over the card of slot 12: Reset
// on its overlap knobs reaches the frame, and an overlap the frame reports reaches its knob.
TEST(ProgramWidescreenPages, theAdjustmentPageSendsAndFollowsTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* setup = dynamic_cast<SystemWidescreenSetupScreen*>(session.showPage("System Menu > Widescreen Setup"));
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return setup->outputsUsable(); }, 10000));
    const std::string stacked = "<Frame Num=\"0\"><CmdType>4</CmdType><Widescreen Num=\"0\"><WSType>3</WSType>"
                                "<Screen0>0</Screen0><Screen1>0</Screen1><Screen2>1</Screen2><Screen3>1</Screen3>"
                                "</Widescreen></Frame>";
    ASSERT_EQ(session.frame().PushStatus(stacked), 1);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return setup->table()->item(0, SystemWidescreenSetupScreen::ColType)->text() == "H: 1\nV: 2"; }, 10000));

    // The menu request that opens the adjustment page for widescreen 0, as the setup page's Setup button does.
    const QStringList widescreen{QStringLiteral("0")};
    DUZUtilities::ShowMenu(QStringLiteral("System Menu > Widescreen Setup > Setup"), &widescreen);
    SystemWSSetupSubScreen* page = setup->adjustmentScreen();
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->isVisible() && page->widescreen() == 0; }, 10000));
    EXPECT_EQ(page->currentSlot(), 12);

    ASSERT_TRUE(session.press(page->outputBox()->buttons().at(SystemWSSetupSubScreen::OutputOverlapButton)));
    ASSERT_TRUE(session.press(page->resetButton()));
    const auto document = session.waitForCommand([](const std::string& d) {
        return d.find("<Widescreen Num=\"0\">") != std::string::npos && d.find("<HGamma>") != std::string::npos;
    });
    EXPECT_TRUE(document.has_value()) << "the overlap reset never reached the frame";

    const std::string overlap = "<Frame Num=\"0\"><CmdType>4</CmdType><Widescreen Num=\"0\"><VOverlap>24</VOverlap>"
                                "</Widescreen></Frame>";
    ASSERT_EQ(session.frame().PushStatus(overlap), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->overlapProperties().at(3)->value().toInt() == 24; }, 10000))
        << "the reported overlap never reached the knob";

    // The frame model lives as long as the test process, and the fake frame's full state names only the first two
    // screens: the widescreen goes back to its arrangement there, so that a later run in this process starts as the
    // first did.
    const std::string restored = "<Frame Num=\"0\"><CmdType>4</CmdType><Widescreen Num=\"0\"><WSType>1</WSType>"
                                 "<Screen0>1</Screen0><Screen1>1</Screen1><Screen2>0</Screen2><Screen3>0</Screen3>"
                                 "</Widescreen></Frame>";
    ASSERT_EQ(session.frame().PushStatus(restored), 1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return setup->table()->item(0, SystemWidescreenSetupScreen::ColType)->text() != "H: 1\nV: 2"; }, 10000));
}

} // namespace

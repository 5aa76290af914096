// The running program against the fake frame, driven at the diagnostics page's GPIO test: a GPO button reaches the
// frame as a GPIO command and comes back lit, and the GPI levels the frame reports reach the page's table.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemDiagnosticsScreen.h"

#include <gtest/gtest.h>

#include <QGroupBox>

#include <string>

namespace {

constexpr int kDiagProgramGPIOs = 4;

TEST(ProgramDiagnosticsPages, gpoReachesTheFrameAndGpiLevelsReachThePage) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemDiagnosticsScreen*>(session.showPage("System Menu > Diagnostics"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kDiagProgramGPIOs)));
    ASSERT_TRUE(page->gpoBox()->isVisible());

    TouchButton* gpo3 = page->gpoToolBox()->buttons().at(2);
    ASSERT_TRUE(session.press(gpo3));
    const auto document = session.waitForCommand([](const std::string& d) {
        return d.find("<GPIO") != std::string::npos && d.find("<Set>4</Set>") != std::string::npos;
    });
    EXPECT_TRUE(document.has_value()) << "no GPO command reached the frame";
    EXPECT_TRUE(ProcessEventsUntil([&] { return gpo3->isChecked(); }, 10000)) << "the GPO level did not come back";

    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><SystemCard Num=\"0\"><GPIO "
                                         "Num=\"0\"><GPIState>5</GPIState></GPIO></SystemCard></Frame>"),
              1);
    CustomQTable* gpi = page->gpiTable();
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
            return gpi->item(0, 1)->text() == QLatin1String("High") &&
                   gpi->item(1, 1)->text() == QLatin1String("Low") &&
                   gpi->item(2, 1)->text() == QLatin1String("High") && gpi->item(3, 1)->text() == QLatin1String("Low");
        },
        10000))
        << gpi->item(0, 1)->text().toStdString() << gpi->item(1, 1)->text().toStdString();
}

} // namespace

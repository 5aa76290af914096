// The running program against the fake frame, driven at the input connector sub-screen: opened with "Setup" on the
// selected native input, Reset on the "Hue Sat" colour page reaches the frame as one document on the command link.
#include "ProgramPageSession.h"

#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kProgramInputSubSetup = 8;
constexpr int kProgramInputSubHueSat = 3;

TEST(ProgramInputSubPages, resetOnHueSatReachesTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* setup = dynamic_cast<SystemInputSetupScreen*>(session.showPage("System Menu > Input"));
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return setup->rowCount() > 0 && setup->selectedSlot() > 0; }, 10000))
        << "no input card reached the page";
    ASSERT_TRUE(session.press(setup->hToolBar()->buttons().at(kProgramInputSubSetup)));
    SystemInputSubScreen* page = setup->subScreen();
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->isVisible(); }, 10000));
    EXPECT_EQ(page->device(), "1 1 1 1");
    ASSERT_TRUE(session.press(page->colorBox()->buttons().at(kProgramInputSubHueSat)));
    ASSERT_TRUE(session.press(page->knobModifierButton()));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<Sat>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no saturation reached the frame";
    EXPECT_NE(document->find("<NICard Num=\"0\">"), std::string::npos) << *document;
    EXPECT_NE(document->find("<Sat>100</Sat>"), std::string::npos) << *document;
}

} // namespace

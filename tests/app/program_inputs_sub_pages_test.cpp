// The running program against the fake frame, driven at the input connector sub-screen: opened with "Setup" on the
// selected native input, Reset on the "Hue Sat" colour page reaches the frame as one document on the command link;
// opened on a universal card's HD15 connector, the capture panel's "Auto Acquire" reaches the frame and a status
// from the frame reaches the page's knob property.
#include "ProgramPageSession.h"

#include "foundation/Property.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"

#include <gtest/gtest.h>

#include <QTest>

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

// Slot 5 holds the fitted frame's third universal card; its channel 2 runs on the HD15 connector.
constexpr int kProgramInputSubUniversalSlot = 5, kProgramInputSubChannel2HD15 = 5;
constexpr int kProgramInputSubAutoAcquire = 0, kProgramInputSubSharpness = 6;

TEST(ProgramInputSubPages, universalCaptureReachesTheFrameAndItsReportsThePage) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* setup = dynamic_cast<SystemInputSetupScreen*>(session.showPage("System Menu > Input"));
    ASSERT_NE(setup, nullptr);
    ConnectorCard* card = nullptr;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            FrameSlot* slot = setup->frameSlot(kProgramInputSubUniversalSlot);
            card = slot != nullptr ? qobject_cast<ConnectorCard*>(slot->currentCard()) : nullptr;
            return card != nullptr && card->isVisible();
        },
        10000))
        << "no universal card reached the page";
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(kProgramInputSubChannel2HD15).center());
    ASSERT_TRUE(session.press(setup->hToolBar()->buttons().at(kProgramInputSubSetup)));
    SystemInputSubScreen* page = setup->subScreen();
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->isVisible(); }, 10000));
    EXPECT_EQ(page->device(), "2 5 2 2");
    ASSERT_TRUE(page->captureBox()->isVisible());

    ASSERT_TRUE(session.press(page->captureBox()->buttons().at(kProgramInputSubAutoAcquire)));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<AutoAcq>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no auto acquire reached the frame";
    EXPECT_NE(document->find("<UICard Num=\"2\">"), std::string::npos) << *document;

    // The frame reports a new sharpness for this connector on its status link.
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><UICard Num=\"2\"><UIChannel "
                                         "Num=\"1\"><HD15Conn Num=\"0\"><UniversalInput Num=\"0\"><Sharp>-4</Sharp>"
                                         "</UniversalInput></HD15Conn></UIChannel></UICard></Frame>"),
              1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return page->captureProperties().at(kProgramInputSubSharpness)->value().toInt() == -4; }, 10000))
        << "the sharpness report did not reach the page";
}

} // namespace

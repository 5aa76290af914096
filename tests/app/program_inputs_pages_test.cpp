// The running program against the fake frame, driven at the inputs family's page: Freeze pressed on an input reaches
// the frame as a document on the command link, and a loss of signal the frame reports turns the input's connector
// red.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kProgramInputsFreeze = 3;

TEST(ProgramInputsPages, freezeOnTheSelectedInputReachesTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemInputSetupScreen*>(session.showPage("System Menu > Input"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->rowCount() > 0 && page->selectedSlot() > 0; }, 10000))
        << "no input card reached the page";
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kProgramInputsFreeze)));
    const auto document = session.waitForCommand(
        [](const std::string& d) { return d.find("Freeze") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no freeze reached the frame";
    EXPECT_EQ(FakeFrame::CommandType(*document), 1) << *document;
    // The first input of the first native card (slot 1), its one connector.
    EXPECT_EQ(page->selectedSlot(), 1);
    EXPECT_NE(document->find("<NICard Num=\"0\">"), std::string::npos) << *document;
    EXPECT_NE(document->find("<NativeInput Num=\"0\">"), std::string::npos) << *document;
    EXPECT_NE(document->find("<FreezeMode>1</FreezeMode>"), std::string::npos) << *document;
}

// The frame reports slot 1 input 1's signal valid, then lost: its connector turns from a signal colour (green when
// mapped, yellow when not) to a no-signal colour (red when mapped, white when not).
TEST(ProgramInputsPages, aSignalStateFromTheFrameRecoloursTheConnector) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemInputSetupScreen*>(session.showPage("System Menu > Input"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->frameSlot(1)->cardAvailable(); }, 10000));
    const auto report = [](int sync) {
        return "<Frame Num=\"0\"><CmdType>4</CmdType><NICard Num=\"0\"><NativeInput Num=\"0\"><Input Num=\"0\"><Sync>" +
               std::to_string(sync) + "</Sync></Input></NativeInput></NICard></Frame>";
    };
    const auto state = [&] { return page->frameSlot(1)->currentCard()->getConnectorState(0); };
    ASSERT_EQ(session.frame().PushStatus(report(2)), 1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return state() == FrameCard::ConnectorGreen || state() == FrameCard::ConnectorYellow; }, 10000))
        << "state " << state();
    ASSERT_EQ(session.frame().PushStatus(report(0)), 1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return state() == FrameCard::ConnectorRed || state() == FrameCard::ConnectorWhite; }, 10000))
        << "state " << state();
}

} // namespace

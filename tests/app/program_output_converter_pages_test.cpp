// The running program against the fake frame, driven at the output converter page of output 1 of the output card
// in slot 12: a sharpness knob turned on the page reaches the frame as a command document, and a sharpness the
// frame reports moves the page's knob.
#include "ProgramPageSession.h"

#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kUocProgramTitle = "System Menu > Out Setup > SOC Setup";
constexpr int kUocProgramSharpness = 0;

TEST(ProgramOutputConverterPages, sendsTheSharpnessKnobAndShowsTheReportedSharpness) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemAuxUOCScreen*>(MenuScreen::getScreen(QString::fromLatin1(kUocProgramTitle)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return session.window().getCardType(SlotNumber{12}) == MODULE_UNIVERSAL_OUTPUT; }, 10000))
        << "the frame reported no output card in slot 12";
    page->initializeMenu(SlotNumber{12}, 0, MODULE_UNIVERSAL_OUTPUT);
    ASSERT_EQ(session.showPage(QString::fromLatin1(kUocProgramTitle)), page);

    ASSERT_TRUE(session.press(page->processBox()->buttons().at(kUocProgramSharpness)));
    emit page->knobsToolbar()->knobButton(0)->valueChanged(QVariant(-3));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<Sharp>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no sharpness reached the frame";
    EXPECT_NE(document->find("<UOCard Num=\"1\">"), std::string::npos) << *document;
    EXPECT_NE(document->find("<Sharp>-3</Sharp>"), std::string::npos) << *document;

    const std::string report = "<Frame Num=\"0\"><CmdType>4</CmdType><UOCard Num=\"1\"><UOChannel Num=\"0\">"
                               "<Sharp>6</Sharp></UOChannel></UOCard></Frame>";
    ASSERT_EQ(session.frame().PushStatus(report), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->processProperties().at(0)->value().toInt() == 6; }, 10000))
        << "the reported sharpness never reached the page";
    EXPECT_EQ(page->knobsToolbar()->knobButton(0)->value().toInt(), 6);
}

// The advanced timing page of the same output: an H offset the frame reports reaches the page and the output's cached
// record.
TEST(ProgramOutputConverterPages, theAdvancedPageShowsTheReportedHOffset) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemAuxUOCAdvScreen*>(
        MenuScreen::getScreen(QString::fromLatin1(kUocProgramTitle) + QStringLiteral(" > Advanced")));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return session.window().getCardType(SlotNumber{12}) == MODULE_UNIVERSAL_OUTPUT; }, 10000))
        << "the frame reported no output card in slot 12";
    page->initializeMenu(SlotNumber{12}, 0, MODULE_UNIVERSAL_OUTPUT);
    ASSERT_EQ(session.showPage(page->getTitle()), page);

    const std::string report = "<Frame Num=\"0\"><CmdType>4</CmdType><UOCard Num=\"1\"><UOChannel Num=\"0\">"
                               "<HOffset>17</HOffset></UOChannel></UOCard></Frame>";
    ASSERT_EQ(session.frame().PushStatus(report), 1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return page->properties().at(SystemAuxUOCAdvScreen::HOffset)->value().toInt() == 17; }, 10000))
        << "the reported offset never reached the page";
    EXPECT_EQ(session.window().getUOCMapPointer(SlotNumber{12}, 1)->iHOffset, 17);
}

} // namespace

// The running program against the fake frame, driven at the keyer menu: the DSK's gain knob reaches the frame as a
// document on the command link, and a gain the frame reports for the DSK reaches the page's knob.
#include "ProgramPageSession.h"

#include "foundation/Property.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/keyer/KeysScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool keyerHas(const std::string& document, const char* part) {
    return document.find(part) != std::string::npos;
}

TEST(ProgramKeyerPages, theDSKGainKnobReachesTheFrameAndTheFramesGainReachesTheKnob) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<KeysScreen*>(session.showPage("Keyer Menu"));
    ASSERT_NE(page, nullptr);
    page->setSubScreen(QStringLiteral("DSK"));
    session.frame().ClearReceived();
    page->knobsToolbar()->knobButton(1)->sendValue(QVariant(7.0));
    const auto document = session.waitForCommand([](const std::string& d) { return keyerHas(d, "<Gain>"); });
    ASSERT_TRUE(document.has_value()) << "no gain reached the frame";
    EXPECT_TRUE(keyerHas(*document, "<DSK Num=\"0\">")) << *document;
    EXPECT_TRUE(keyerHas(*document, "<Gain>7")) << *document;

    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><MECard Num=\"0\"><HME Num=\"0\">"
                                         "<DSK Num=\"0\"><Key Num=\"0\"><Gain>12.5</Gain></Key></DSK></HME></MECard>"
                                         "</Frame>"),
              1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
            return page->keyProperties(KeysScreen::kKeyerDSK).at(KeysScreen::KP_Gain)->value().toDouble() == 12.5 &&
                   page->knobsToolbar()->knobButton(1)->value().toDouble() == 12.5;
        },
        10000));
}

} // namespace

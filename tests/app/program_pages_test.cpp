// The running program against the fake frame, driven at a page: a press on the page reaches the frame as a
// document on the command link.
#include "ProgramPageSession.h"

#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/kit/TouchButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The keyer page's copy of one key's settings to another: the keypad opened over the keyer page, M/E 1 Key 2
// chosen and Paste pressed send a settings document that carries M/E 1's key 2 (and, under the frame's M/E lock,
// M/E 2's), never the source key.
TEST(ProgramPages, aPasteOnTheKeyerPageSendsTheCopiedKeyToTheFrame) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    MenuScreen* keyer = session.showPage("Keyer Menu");
    ASSERT_NE(keyer, nullptr);

    auto* keypad = new VirtualCopyKeySettingsKeypad(keyer);
    keypad->setMELockProperty(false);
    keypad->restoreAllButtonState();
    keypad->setCopyFromKey(QStringLiteral("M/E 1, Key 1"));
    keypad->show();
    ASSERT_TRUE(session.press(keypad->gridButton(VirtualCopyKeySettingsKeypad::COPY_KEY_ME1_KEY2 - 1)));
    EXPECT_TRUE(session.waitForCommand([](const std::string&) { return true; }, 0) == std::nullopt)
        << "choosing a key sends nothing";
    ASSERT_TRUE(session.press(keypad->gridButton(VirtualCopyKeySettingsKeypad::COPY_KEY_PASTE - 1)));

    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<Key") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no key document reached the frame";
    std::string flat;
    for (const char c : *document) {
        if (c != '\n' && c != '\r')
            flat += c;
    }
    EXPECT_EQ(flat.find("<CmdType>"), std::string::npos) << "an unmarked change set, applied as settings: " << flat;
    EXPECT_NE(flat.find("<FME Num=\"0\"><Key Num=\"1\">"), std::string::npos) << "M/E 1's key 2: " << flat;
    EXPECT_EQ(flat.find("<Key Num=\"0\">"), std::string::npos) << "the source key is not written: " << flat;
}

} // namespace

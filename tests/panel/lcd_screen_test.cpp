/*
 * Checks the text an LCDScreen keeps against the text it sends. Writes go in through SetText,
 * SetTextTenChar, SetTextTwentyChar and SetBlockedText; GetText then reads back the stored cells,
 * while the recorder lists the label-lcd commands that went out. The final bool of a write decides
 * whether a changed cell is also sent, and UpdateHardware sends a stored row whatever changed. The
 * last two tests run without the PanelRig fixture, so they look only at stored text, status codes
 * and messages.
 */
#include "PanelRig.h"

#include "panel/LCDScreen.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class LCDScreenTest : public PanelRig {
protected:
    // Reads through GetText, so it shows what is stored even when nothing was sent. The expected
    // lists hold four entries, which ties these tests to kCells being 4.
    static std::vector<std::string> Line(LCDScreen& screen, eLabelLCDRow row) {
        std::vector<std::string> cells;
        for (int c = 0; c < LCDScreen::kCells; ++c)
            cells.push_back(screen.GetText(row, static_cast<eLCDColumn>(c)));
        return cells;
    }
};

TEST_F(LCDScreenTest, aNewScreenShowsItsSectionsDefaultLinesAndSendsNothing) {
    const struct {
        ePanelType type;
        std::vector<std::string> top;
    } cases[] = {
        {HALF_MIXER_PANEL, {"MEM  ", "DSK  ", "TRAN ", " FTB "}},
        {MIXER_PANEL, {"MEM  ", "KEY1 ", "KEY2 ", "TRAN "}},
        {CUSTOM_PANEL, {"     ", "     ", "     ", "     "}},
        {EMEM_PANEL, {"     ", "     ", "     ", "     "}},
    };
    for (const auto& c : cases) {
        // Starts as a failure so that SYS_OK can only come from the constructor; the unknown-panel
        // test starts from SYS_OK for the same reason.
        tag_eSysErrors status = SYS_FAILURE;
        LCDScreen screen(0, c.type, 0, &status);
        EXPECT_EQ(status, SYS_OK) << c.type;
        EXPECT_EQ(Line(screen, LABEL_LCD_TOP), c.top) << c.type;
        EXPECT_EQ(Line(screen, LABEL_LCD_BOTTOM), std::vector<std::string>(4, "---- ")) << c.type;
    }
    EXPECT_EQ(recorder.Calls(), Calls{});
}

TEST_F(LCDScreenTest, aPanelTypeWithoutADefaultLineIsReportedAndKeepsEmptyLines) {
    MessageCapture capture;
    tag_eSysErrors status = SYS_OK;
    LCDScreen screen(0, AUX_PANEL, 0, &status);
    EXPECT_EQ(status, SYS_WRONG_TYPE);
    EXPECT_TRUE(capture.Contains("LCDScreen: Unknown panel 2"));
    // Empty strings, not five spaces: this tells a row that was never set up from the blank
    // default line of a custom panel.
    EXPECT_EQ(Line(screen, LABEL_LCD_TOP), std::vector<std::string>(4, ""));
    EXPECT_EQ(Line(screen, LABEL_LCD_BOTTOM), std::vector<std::string>(4, ""));
}

TEST_F(LCDScreenTest, onlyAChangedCellIsSentAtItsStartColumnWithTheScreensAddress) {
    LCDScreen screen(1, MIXER_PANEL, 0, nullptr);
    // Padded to five characters, "KEY1" equals the default "KEY1 " of this cell, so even a write
    // that asks for sending stays silent.
    EXPECT_EQ(screen.SetText(LABEL_LCD_TOP, LCD_COLUMN_1, "KEY1", true), SYS_OK);
    EXPECT_EQ(recorder.Calls(), Calls{}) << "the cell already holds KEY1 and a space";

    // Cut to "ABCDE" and sent at character column 3 * 5 = 15. The next write compares equal after
    // the same cut and adds no second command.
    EXPECT_EQ(screen.SetText(LABEL_LCD_BOTTOM, LCD_COLUMN_3, "ABCDEFGHIJ", true), SYS_OK);
    EXPECT_EQ(screen.SetText(LABEL_LCD_BOTTOM, LCD_COLUMN_3, "ABCDE", true), SYS_OK);
    EXPECT_EQ(screen.SetText(LABEL_LCD_TOP, LCD_COLUMN_0, "MIX", false), SYS_OK);
    EXPECT_EQ(recorder.Calls(), Calls{"label-lcd 1 1 0 bottom 15 'ABCDE'"});
    EXPECT_EQ(screen.GetText(LABEL_LCD_TOP, LCD_COLUMN_0), "MIX  ") << "stored although not sent";
}

TEST_F(LCDScreenTest, refusedWritesChangeNothing) {
    LCDScreen screen(0, MIXER_PANEL, 0, nullptr);
    EXPECT_EQ(screen.SetText(LABEL_LCD_TOP, static_cast<eLCDColumn>(4), "X", true), SYS_RANGE);
    EXPECT_EQ(screen.SetText(LABEL_LCD_TOP, static_cast<eLCDColumn>(-1), "X", true), SYS_RANGE);
    // An unknown row is answered with SYS_OK, unlike an unknown column, so the status doesn't tell
    // the caller that the text was dropped.
    EXPECT_EQ(screen.SetText(static_cast<eLabelLCDRow>(2), LCD_COLUMN_0, "X", true), SYS_OK);
    EXPECT_EQ(screen.SetText(LABEL_LCD_TOP, LCD_COLUMN_0, nullptr, true), SYS_MISSING_IF);
    EXPECT_EQ(screen.SetTextTwentyChar(LABEL_LCD_TOP, nullptr, true), SYS_MISSING_IF);
    EXPECT_EQ(Line(screen, LABEL_LCD_TOP), (std::vector<std::string>{"MEM  ", "KEY1 ", "KEY2 ", "TRAN "}));
    EXPECT_EQ(screen.GetText(static_cast<eLabelLCDRow>(2), LCD_COLUMN_0), "");
    EXPECT_EQ(screen.GetText(LABEL_LCD_TOP, static_cast<eLCDColumn>(4)), "");
    EXPECT_EQ(recorder.Calls(), Calls{});
}

TEST_F(LCDScreenTest, spreadTextFillsCellsFromItsColumnBlanksTheRestOrDropsWhatDoesNotFit) {
    LCDScreen screen(0, EMEM_PANEL, 0, nullptr);
    // Eleven characters fill two cells, leave "K" padded in the third and blank the fourth.
    screen.SetTextTwentyChar(LABEL_LCD_BOTTOM, "ABCDEFGHIJK", false);
    EXPECT_EQ(Line(screen, LABEL_LCD_BOTTOM), (std::vector<std::string>{"ABCDE", "FGHIJ", "K    ", "     "}));

    screen.SetTextTwentyChar(LABEL_LCD_TOP, "01234567890123456789", false);
    // Two cells remain from column 2, so "klm" is dropped; the cells before the start column keep
    // their text.
    screen.SetTextTenChar(LABEL_LCD_TOP, LCD_COLUMN_2, "abcdefghijklm", false);
    EXPECT_EQ(Line(screen, LABEL_LCD_TOP), (std::vector<std::string>{"01234", "56789", "abcde", "fghij"}));

    // Blanking runs to the end of the row: three cells here, more than the ten characters in the
    // method's name.
    screen.SetTextTenChar(LABEL_LCD_TOP, LCD_COLUMN_1, "", false);
    EXPECT_EQ(Line(screen, LABEL_LCD_TOP), (std::vector<std::string>{"01234", "     ", "     ", "     "}));

    // A text longer than a signed byte counts still fills the line with its beginning.
    const std::string longText = "LONG1LONG2LONG3LONG4" + std::string(140, 'x');
    // The length is 160, which would read as -96 in a signed byte.
    screen.SetTextTwentyChar(LABEL_LCD_TOP, longText.c_str(), false);
    EXPECT_EQ(Line(screen, LABEL_LCD_TOP), (std::vector<std::string>{"LONG1", "LONG2", "LONG3", "LONG4"}));
}

TEST_F(LCDScreenTest, cellsCountCharactersOfAUtf8TextAndTheDisplayGetsThemIn8Bits) {
    LCDScreen screen(0, MIXER_PANEL, 0, nullptr);
    // Eight characters but eleven bytes in UTF-8; cutting by bytes would split the cells
    // elsewhere.
    screen.SetTextTenChar(LABEL_LCD_BOTTOM, LCD_COLUMN_2, "Café €12", true);
    EXPECT_EQ(Line(screen, LABEL_LCD_BOTTOM), (std::vector<std::string>{"---- ", "---- ", "Café ", "€12  "}));
    // é has the 8-bit code E9, while € has none in that set and goes out as a question mark.
    // GetText still returns the original characters.
    EXPECT_EQ(recorder.Calls(), (Calls{"label-lcd 1 0 0 bottom 10 'Caf\xE9 '", "label-lcd 1 0 0 bottom 15 '?12  '"}));
    recorder.Clear();
    EXPECT_EQ(screen.UpdateHardware(LABEL_LCD_BOTTOM), SYS_OK);
    EXPECT_EQ(recorder.Calls(), Calls{"label-lcd 1 0 0 bottom 0 '---- ---- Caf\xE9 ?12  '"});
}

TEST_F(LCDScreenTest, spreadingTheSameTextAgainSendsOnlyTheCellsThatChanged) {
    LCDScreen screen(0, HALF_MIXER_PANEL, 0, nullptr);
    screen.SetTextTwentyChar(LABEL_LCD_BOTTOM, "1234 MIX  0:15 ON   ", true);
    recorder.Clear();
    screen.SetTextTwentyChar(LABEL_LCD_BOTTOM, "1234 MIX  0:15 ON   ", true);
    EXPECT_EQ(recorder.Calls(), Calls{});
    // Only the second cell differs, hence one command at column 5.
    screen.SetTextTwentyChar(LABEL_LCD_BOTTOM, "1234 WIPE 0:15 ON   ", true);
    EXPECT_EQ(recorder.Calls(), Calls{"label-lcd 0 0 0 bottom 5 'WIPE '"});
}

TEST_F(LCDScreenTest, blockedTextJoinsItsPartsWithThePanelsSeparatorGlyph) {
    LCDScreen screen(0, MIXER_PANEL, 0, nullptr);
    EXPECT_EQ(screen.SetBlockedText(LABEL_LCD_TOP, LCD_COLUMN_1, "M", "FX", true), SYS_OK);
    // The glyph is a single raw byte that counts as one character, so one space pads the cell. It
    // is joined separately because a hex escape written directly before "FX" would swallow the F.
    const std::string expected = std::string("M") + static_cast<char>(0xD6) + "FX ";
    EXPECT_EQ(screen.GetText(LABEL_LCD_TOP, LCD_COLUMN_1), expected);
    EXPECT_EQ(recorder.Calls(), Calls{"label-lcd 1 0 0 top 5 '" + expected + "'"});
}

TEST_F(LCDScreenTest, aWholeLineGoesOutAsOneTwentyCharacterText) {
    LCDScreen screen(0, MIXER_PANEL, 0, nullptr);
    EXPECT_EQ(screen.UpdateHardware(1), SYS_OK);
    EXPECT_EQ(screen.UpdateHardware(0), SYS_OK);
    EXPECT_EQ(screen.UpdateHardware(2), SYS_RANGE);
    EXPECT_EQ(recorder.Calls(), (Calls{"label-lcd 1 0 0 bottom 0 '---- ---- ---- ---- '",
                                       "label-lcd 1 0 0 top 0 'MEM  KEY1 KEY2 TRAN '"}));
}

// A plain TEST, so no rig provides a panel manager. Storing a cell still succeeds with sending
// requested; only the whole-line update reports the missing manager.
TEST(LCDScreenWithoutPanel, cellsAreKeptButALineCannotBeSent) {
    MessageCapture capture;
    LCDScreen screen(0, CUSTOM_PANEL, 2, nullptr);
    EXPECT_EQ(screen.SetText(LABEL_LCD_TOP, LCD_COLUMN_0, "AUX 1", true), SYS_OK);
    EXPECT_EQ(screen.GetText(LABEL_LCD_TOP, LCD_COLUMN_0), "AUX 1");
    EXPECT_EQ(screen.UpdateHardware(0), SYS_MISSING_IF);
    EXPECT_TRUE(capture.Contains("LCDScreen PanelMgr pointer is NULL"));
}

// A cell read while another thread rewrites it is one of the texts written, never a mix of two.
TEST(LCDScreenThreads, aCellIsReadWholeWhileAnotherThreadWritesIt) {
    LCDScreen screen(0, EMEM_PANEL, 0, nullptr);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            screen.SetText(LABEL_LCD_TOP, LCD_COLUMN_2, i % 2 == 0 ? "AAAAA" : "BBBBB", false);
        done = true;
    });
    int torn = 0;
    while (!done) {
        const std::string cell = screen.GetText(LABEL_LCD_TOP, LCD_COLUMN_2);
        // Five spaces are accepted because the reader may run before the first write.
        if (cell != "AAAAA" && cell != "BBBBB" && cell != "     ")
            ++torn;
    }
    // The writer uses screen and done by reference, so it must end before they go out of scope.
    writer.join();
    EXPECT_EQ(torn, 0);
}

} // namespace

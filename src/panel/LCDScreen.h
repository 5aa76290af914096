#pragma once

#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"

#include <array>
#include <string>

// A section's two-line text screen of twenty characters a line, kept as four cells of five characters a line. A
// cell is written only when its text changes, and only a changed cell goes to the panel (when asked to send);
// UpdateHardware sends a whole line. Writes and sends hold the screen's lock, so a cell and its send stay together
// whichever thread writes (the panel driver's, the model's observer thread, hold timers).
class LCDScreen {
public:
    static constexpr int kCellWidth = 5;
    static constexpr int kCells = 4;
    // The byte between the two parts of a blocked text: a glyph of the panel's character set, not a space.
    static constexpr char kBlockSeparator = static_cast<char>(0xD6);

    // The status is 0, or -9998 for a panel type that has no default top line (both lines then stay empty).
    LCDScreen(int instance, ePanelType type, unsigned char display, tag_eSysErrors* status);
    ~LCDScreen();
    LCDScreen(const LCDScreen&) = delete;
    LCDScreen& operator=(const LCDScreen&) = delete;

    // The first five characters, padded with spaces. 0; -9989 for a missing text; -9994 for a column outside 0 to
    // 3; a line other than 0 and 1 changes nothing and answers 0.
    int SetText(eLabelLCDRow row, eLCDColumn column, const char* text, bool send);
    int SetTextF(eLabelLCDRow row, eLCDColumn column, bool send, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // The first text, the block separator, the second text, as one cell.
    int SetBlockedText(eLabelLCDRow row, eLCDColumn column, const std::string& first, const std::string& second,
                       bool send);
    // Spreads a text over the line's cells from column 0; see SetTextTenChar.
    int SetTextTwentyChar(eLabelLCDRow row, const char* text, bool send);
    // Spreads a text over the cells from the column on, five characters a cell. Once it is all placed the line's
    // remaining cells are blanked; when the cells run out first the rest is dropped. -9989 for a missing text.
    int SetTextTenChar(eLabelLCDRow row, eLCDColumn column, const char* text, bool send);

    // A copy of the cell's five characters, taken under the lock; empty for a line or column out of range.
    std::string GetText(eLabelLCDRow row, eLCDColumn column);

    // Sends one whole line from column 0: the facade's status, -9989 without a panel manager, -9994 for any other
    // row.
    int UpdateHardware(signed char row);

private:
    // Five characters in UTF-8, up to four bytes each.
    using Cell = std::array<char, kCellWidth * 4 + 1>;
    using Line = std::array<Cell, kCells>;

    Line* LineOf(int row);

    Line m_top{};
    Line m_bottom{};
    GenericMUTEX m_Mutex{"LCDScreen mutex"};
    ePanelType m_eType;
    int m_iInstance;
    unsigned char m_ucDisplay;
};

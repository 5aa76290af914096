/*
 * Keeps a text screen's cells in memory and passes changes to the panel. The multi-cell writers
 * cut their text up and end in SetText, which pads, compares, stores and optionally sends one
 * cell; UpdateHardware instead rebuilds a full line from the stored cells. They share one mutex,
 * which must allow re-entry because the constructor and SetTextTenChar hold it while calling
 * SetText.
 */
#include "panel/LCDScreen.h"

#include "foundation/Debug.h"
#include "foundation/TextEncoding.h"
#include "panel/PanelMgr.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
// The top line a new screen shows, by the section's panel type.
const char* DefaultTopLine(ePanelType type) {
    // Each string is twenty characters, laid out for five-character cells: the half mixer's splits
    // into "MEM  ", "DSK  ", "TRAN " and " FTB ". A null return tells the constructor that the
    // type is unknown.
    switch (type) {
    case HALF_MIXER_PANEL:
        return "MEM  DSK  TRAN  FTB ";
    case MIXER_PANEL:
        return "MEM  KEY1 KEY2 TRAN ";
    case CUSTOM_PANEL:
    case EMEM_PANEL:
        return "                    ";
    default:
        return nullptr;
    }
}

constexpr std::size_t kFormatBuffer = 50;

// A cell's worth of a UTF-8 text: its first five characters, never part of one. The display narrows them to its
// 8-bit characters on the way out, so the cells count characters, not bytes.
std::string CellPart(const char* text) {
    return Utf8Prefix(text, static_cast<std::size_t>(LCDScreen::kCellWidth));
}

void PadToCell(std::string& part) {
    constexpr auto width = static_cast<std::size_t>(LCDScreen::kCellWidth);
    const std::size_t length = Utf8Length(part.c_str());
    if (length < width)
        part.append(width - length, ' ');
}
} // namespace

LCDScreen::LCDScreen(int instance, ePanelType type, unsigned char display, tag_eSysErrors* status)
    : m_eType(type), m_iInstance(instance), m_ucDisplay(display) {
    GenericMutexLocker lock(m_Mutex);
    const char* top = DefaultTopLine(type);
    if (top == nullptr) {
        ErrorPrintf("LCDScreen: Unknown panel %d", static_cast<int>(type));
        if (status != nullptr)
            *status = SYS_WRONG_TYPE;
        return;
    }
    // The defaults are stored without being sent, so UpdateHardware is needed to put them on the
    // panel.
    SetTextTwentyChar(LABEL_LCD_TOP, top, false);
    if (status != nullptr)
        *status = SYS_OK;
    for (int c = 0; c < kCells; ++c)
        SetText(LABEL_LCD_BOTTOM, static_cast<eLCDColumn>(c), "---- ", false);
}

LCDScreen::~LCDScreen() {
    // Waits for a write or send still running on another thread.
    GenericMutexLocker lock(m_Mutex);
}

LCDScreen::Line* LCDScreen::LineOf(int row) {
    if (row == LABEL_LCD_TOP)
        return &m_top;
    if (row == LABEL_LCD_BOTTOM)
        return &m_bottom;
    return nullptr;
}

int LCDScreen::SetText(eLabelLCDRow row, eLCDColumn column, const char* text, bool send) {
    GenericMutexLocker lock(m_Mutex);
    if (text == nullptr)
        return SYS_MISSING_IF;
    std::string part = CellPart(text);
    PadToCell(part);
    // The cell starts zeroed and is one byte longer than five four-byte characters, so the copy
    // stays terminated and the whole-array comparison below sees no stray bytes.
    Cell cell{};
    std::memcpy(cell.data(), part.c_str(), part.size());
    if (column < LCD_COLUMN_0 || column > LCD_COLUMN_3)
        return SYS_RANGE;
    Line* line = LineOf(row);
    if (line == nullptr)
        return SYS_OK;
    Cell& stored = (*line)[static_cast<std::size_t>(column)];
    // The comparison is with the stored text, not with what the panel shows: text written earlier
    // with send false is not sent by repeating it with send true, and needs UpdateHardware.
    if (stored == cell)
        return SYS_OK;
    stored = cell;
    if (send) {
        // The offset counts characters, so column 2 starts at 10. Without a panel manager the cell
        // is still stored and the result is still SYS_OK.
        if (PanelMgr* panel = GetPanelMgr())
            panel->SetLCDText(m_iInstance, m_eType, m_ucDisplay, row, static_cast<unsigned char>(kCellWidth * column),
                              stored.data());
    }
    return SYS_OK;
}

int LCDScreen::SetTextF(eLabelLCDRow row, eLCDColumn column, bool send, const char* format, ...) {
    char buffer[kFormatBuffer];
    va_list args;
    va_start(args, format);
    // Output past 49 bytes is cut, which cannot affect the cell: its five characters take at most
    // 20 bytes.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return SetText(row, column, buffer, send);
}

int LCDScreen::SetBlockedText(eLabelLCDRow row, eLCDColumn column, const std::string& first, const std::string& second,
                              bool send) {
    const std::string text = first + kBlockSeparator + second;
    return SetText(row, column, text.c_str(), send);
}

int LCDScreen::SetTextTwentyChar(eLabelLCDRow row, const char* text, bool send) {
    return SetTextTenChar(row, LCD_COLUMN_0, text, send);
}

int LCDScreen::SetTextTenChar(eLabelLCDRow row, eLCDColumn column, const char* text, bool send) {
    GenericMutexLocker lock(m_Mutex);
    if (text == nullptr)
        return SYS_MISSING_IF;
    // A text's length is a count of characters of any size, never a signed byte that a long text would wrap.
    const std::size_t length = std::strlen(text);
    std::size_t placed = 0;
    int cell = column;
    // The position advances by the bytes of each part, so a twelve-character ASCII text from
    // column 1 fills cells 1 and 2 and puts two characters in cell 3. A column out of range skips
    // both loops and still returns SYS_OK.
    while (placed < length && cell >= LCD_COLUMN_0 && cell <= LCD_COLUMN_3) {
        SetText(row, static_cast<eLCDColumn>(cell), text + placed, send);
        placed += CellPart(text + placed).size();
        ++cell;
    }
    if (placed >= length)
        for (; cell >= LCD_COLUMN_0 && cell <= LCD_COLUMN_3; ++cell)
            SetText(row, static_cast<eLCDColumn>(cell), "", send);
    return SYS_OK;
}

std::string LCDScreen::GetText(eLabelLCDRow row, eLCDColumn column) {
    GenericMutexLocker lock(m_Mutex);
    Line* line = LineOf(row);
    if (line == nullptr || column < LCD_COLUMN_0 || column > LCD_COLUMN_3)
        return std::string();
    const Cell& cell = (*line)[static_cast<std::size_t>(column)];
    return std::string(cell.data());
}

int LCDScreen::UpdateHardware(signed char row) {
    GenericMutexLocker lock(m_Mutex);
    PanelMgr* panel = GetPanelMgr();
    if (panel == nullptr) {
        DebugPrintf("LCDScreen PanelMgr pointer is NULL");
        return SYS_MISSING_IF;
    }
    Line* line = LineOf(row);
    if (line == nullptr)
        return SYS_RANGE;
    std::string text;
    for (const Cell& cell : *line) {
        std::string part(cell.data());
        // A cell never written is an empty string; padding it keeps the later cells at their own
        // columns.
        PadToCell(part);
        text += part;
    }
    return panel->SetLCDText(m_iInstance, m_eType, m_ucDisplay, static_cast<eLabelLCDRow>(row),
                             static_cast<unsigned char>(0), text.c_str());
}

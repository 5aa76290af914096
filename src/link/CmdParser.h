#pragma once

#include "foundation/SysErrors.h"

#include <string>

class UserInterface;

// Collects one console client's received bytes into lines and hands each complete line to the command registry.
// A line ends at CR or LF; CR LF counts as one line end, also when the two arrive in separate reads.
class CmdParser {
public:
    static constexpr int kConsoleBufferSize = 300000;

    // The buffer holds at most size - 2 bytes of one line; status is -8000 for a negative size.
    explicit CmdParser(int size = kConsoleBufferSize, tag_eSysErrors* status = nullptr);

    // Answers the status of the last line handed on (or -9987 for an over-long line), 0 when no line ended.
    // done, when given, is set when the last byte of the data ended a line.
    int ProcessDebugCmds(UserInterface* endpoint, const char* data, int length, bool* done);

    void ClearBuffer();
    int GetCurrentBufferSize() const { return m_iSize; }
    int GetByteCountInBuffer() const { return static_cast<int>(m_buffer.size()); }
    // The last line handed on, after editing.
    const std::string& GetLastCommand() const { return m_line; }

private:
    int FinishLine(UserInterface* endpoint);

    int m_iSize;
    // Raw bytes of the line being collected; backspaces are applied when the line ends.
    std::string m_buffer;
    std::string m_line;
    // The previous byte was a CR, so an LF right after it ends no second line.
    bool m_bAfterCR = false;
    // The current line outgrew the buffer; its bytes are dropped up to its line end.
    bool m_bOverflowed = false;
};

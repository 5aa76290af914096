#include "link/CmdParser.h"

#include "foundation/CmdMgr.h"
#include "foundation/Command.h"
#include "foundation/Debug.h"
#include "foundation/UserInterface.h"

namespace {
constexpr char kBackspace = 8;
} // namespace

CmdParser::CmdParser(int size, tag_eSysErrors* status) : m_iSize(size < 0 ? 0 : size) {
    if (status != nullptr)
        *status = size < 0 ? SYS_NO_MEMORY : SYS_OK;
    if (m_iSize > 2)
        m_buffer.reserve(static_cast<size_t>(m_iSize - 2));
}

void CmdParser::ClearBuffer() {
    m_buffer.clear();
    m_bOverflowed = false;
}

int CmdParser::ProcessDebugCmds(UserInterface* endpoint, const char* data, int length, bool* done) {
    if (length <= 0)
        return SYS_OK;
    if (data == nullptr)
        return SYS_NULL_ARGUMENT;

    const size_t capacity = m_iSize > 2 ? static_cast<size_t>(m_iSize - 2) : 0;
    int result = SYS_OK;
    for (int i = 0; i < length; ++i) {
        const char c = data[i];
        const bool afterCR = m_bAfterCR;
        m_bAfterCR = c == '\r';
        if (c == '\r' || c == '\n') {
            if (!(c == '\n' && afterCR))
                result = FinishLine(endpoint);
            if (i == length - 1 && done != nullptr)
                *done = true;
            continue;
        }
        // Terminals pad a CR with NUL; a NUL kept in the line would hide everything after it.
        if (c == '\0' || m_bOverflowed)
            continue;
        if (m_buffer.size() >= capacity) {
            ErrorPrintf("BUFFER OVERFLOW (%d)! Count %d, Incoming %d\n", m_iSize, GetByteCountInBuffer(), length);
            m_buffer.clear();
            m_bOverflowed = true;
            result = SYS_TABLE_FULL;
            continue;
        }
        m_buffer.push_back(c);
    }
    return result;
}

// An over-long line is never run, not even cut short, since a truncated command could do something else; the
// client still gets one answer for it.
int CmdParser::FinishLine(UserInterface* endpoint) {
    if (m_bOverflowed) {
        m_bOverflowed = false;
        m_buffer.clear();
        if (endpoint != nullptr) {
            std::string answer;
            Command::CreateErrorCode(answer, "", SYS_TABLE_FULL);
            endpoint->TxData(answer);
        }
        return SYS_TABLE_FULL;
    }
    m_line.clear();
    for (char c : m_buffer) {
        if (c != kBackspace)
            m_line.push_back(c);
        else if (!m_line.empty())
            m_line.pop_back();
    }
    m_buffer.clear();
    return GetCmdMgr()->ProcessSingleCmd(endpoint, m_line.c_str(), static_cast<int>(m_line.size()));
}

#include "link/CmdParser.h"

#include "foundation/CmdMgr.h"
#include "foundation/Command.h"
#include "foundation/Debug.h"
#include "foundation/UserInterface.h"
#include "link/ReceiveParser.h"

#include <algorithm>

namespace {
constexpr char kBackspace = 8;
constexpr std::string_view kDocumentStart = "<Frame ";
constexpr std::string_view kDocumentEnd = "</Frame>";
} // namespace

CmdParser::CmdParser(int size, tag_eSysErrors* status) : CmdParser(size, false, status) {}

CmdParser::CmdParser(int size, bool waitForXML, tag_eSysErrors* status)
    : m_iSize(size < 0 ? 0 : size), m_bWaitForXML(waitForXML) {
    if (status != nullptr)
        *status = size < 0 ? SYS_NO_MEMORY : SYS_OK;
}

void CmdParser::SetWaitForXMLDataFlag(bool waitForXML) {
    m_bWaitForXML = waitForXML;
    ClearBuffer();
}

void CmdParser::ClearBuffer() {
    m_buffer.clear();
    m_bOverflowed = false;
}

int CmdParser::ResizeBuff(int size) {
    if (size < 0)
        return SYS_NO_MEMORY;
    m_iSize = size;
    ClearBuffer();
    return SYS_OK;
}

int CmdParser::ProcessRxBytes(UserInterface* endpoint, const char* data, int length, bool* done) {
    return m_bWaitForXML ? ProcessXMLData(endpoint, data, length, done)
                         : ProcessDebugCmds(endpoint, data, length, done);
}

// The data is taken in pieces that fit the room left, and complete documents are delivered after each piece, so
// only a single document longer than the buffer can overflow it; a read that carries several documents cannot.
int CmdParser::ProcessXMLData(UserInterface* endpoint, const char* data, int length, bool* done) {
    if (length <= 0)
        return SYS_OK;
    if (data == nullptr)
        return SYS_NULL_ARGUMENT;

    int result = SYS_OK;
    size_t offset = 0;
    const size_t total = static_cast<size_t>(length);
    while (offset < total) {
        const size_t room = Capacity() > m_buffer.size() ? Capacity() - m_buffer.size() : 0;
        if (room == 0) {
            Overflow(length);
            result = SYS_TABLE_FULL;
            if (Capacity() == 0)
                break;
            continue;
        }
        const size_t n = std::min(room, total - offset);
        m_buffer.append(data + offset, n);
        offset += n;
        if (m_bOverflowed)
            ResumeAfterSkippedDocument();
        // Re-entered from a document being applied: the outer call delivers what was added here.
        if (m_bBusy)
            continue;
        bool delivered = false;
        int status = SYS_OK;
        try {
            status = DeliverDocuments(endpoint, &delivered);
        } catch (...) {
            // Nothing is known of the state the failure left behind: what was collected is given up with the call.
            m_bBusy = false;
            ClearBuffer();
            ErrorPrintf("Parsing/Processing XML data");
            if (delivered && done != nullptr)
                *done = true;
            return SYS_FAILURE;
        }
        if (delivered) {
            result = status;
            if (done != nullptr)
                *done = true;
        }
    }
    return result;
}

// The document being collected can never complete within the buffer: it is dropped, and so is the rest of it as
// it arrives.
void CmdParser::Overflow(int incoming) {
    ErrorPrintf("BUFFER OVERFLOW (%d)! Count %d, Incoming %d\n", m_iSize, GetByteCountInBuffer(), incoming);
    m_buffer.clear();
    m_bOverflowed = true;
}

// Skipping an over-long document: collection starts again after its end, or at the next document's start if that
// comes first (the over-long one was cut short).
void CmdParser::ResumeAfterSkippedDocument() {
    const size_t end = m_buffer.find(kDocumentEnd);
    const size_t start = m_buffer.find(kDocumentStart);
    if (end != std::string::npos && (start == std::string::npos || end < start)) {
        m_buffer.erase(0, end + kDocumentEnd.size());
        m_bOverflowed = false;
    } else if (start != std::string::npos) {
        m_buffer.erase(0, start);
        m_bOverflowed = false;
    } else if (m_buffer.size() >= kDocumentEnd.size()) {
        // Keep just enough to recognise an end tag split across reads.
        m_buffer.erase(0, m_buffer.size() - (kDocumentEnd.size() - 1));
    }
}

int CmdParser::DeliverDocuments(UserInterface* endpoint, bool* delivered) {
    m_bBusy = true;
    int result = SYS_OK;
    for (;;) {
        const size_t start = m_buffer.find(kDocumentStart);
        if (start == std::string::npos) {
            // Nothing but noise: keep only what could be the beginning of a split start tag.
            if (m_buffer.size() >= kDocumentStart.size())
                m_buffer.erase(0, m_buffer.size() - (kDocumentStart.size() - 1));
            break;
        }
        const size_t end = m_buffer.find(kDocumentEnd, start + kDocumentStart.size());
        const size_t next = m_buffer.find(kDocumentStart, start + kDocumentStart.size());
        if (next != std::string::npos && (end == std::string::npos || next < end)) {
            // Documents do not nest, so this one lost its end; the next one must not be swallowed with it.
            ErrorPrintf("CmdParser: incomplete Frame document of %d bytes skipped\r\n", static_cast<int>(next - start));
            m_buffer.erase(0, next);
            continue;
        }
        if (end == std::string::npos) {
            m_buffer.erase(0, start);
            break;
        }
        // The document's text takes the first byte of the line end after its end tag when that has arrived; the
        // rest of the line end stays in front of the next document. A document that follows without a line end
        // keeps its first byte.
        size_t stop = end + kDocumentEnd.size();
        if (stop < m_buffer.size() && (m_buffer[stop] == '\r' || m_buffer[stop] == '\n'))
            ++stop;
        // Copied out first: applying it may append to the buffer.
        const std::string text = m_buffer.substr(start, stop - start);
        m_buffer.erase(0, stop);
        *delivered = true;
        result = ApplyDocument(endpoint, text);
    }
    m_bBusy = false;
    return result;
}

int CmdParser::ApplyDocument(UserInterface* endpoint, std::string_view text) {
    return m_sink ? m_sink(endpoint, text) : ApplyFrameDocument(endpoint, text);
}

int CmdParser::ProcessDebugCmds(UserInterface* endpoint, const char* data, int length, bool* done) {
    if (length <= 0)
        return SYS_OK;
    if (data == nullptr)
        return SYS_NULL_ARGUMENT;

    const std::string_view bytes(data, static_cast<size_t>(length));
    int result = SYS_OK;
    size_t i = 0;
    while (i < bytes.size()) {
        // An LF anywhere later in the data is preferred to an earlier CR.
        size_t end = bytes.find('\n', i);
        if (end == std::string_view::npos)
            end = bytes.find('\r', i);
        if (end == std::string_view::npos) {
            CollectLine(bytes.substr(i), length, &result);
            break;
        }
        CollectLine(bytes.substr(i, end - i), length, &result);
        while (!m_buffer.empty() && (m_buffer.back() == '\r' || m_buffer.back() == '\n'))
            m_buffer.pop_back();
        result = FinishLine(endpoint);
        if (end == bytes.size() - 1 && done != nullptr)
            *done = true;
        i = end + 1;
    }
    return result;
}

void CmdParser::CollectLine(std::string_view bytes, int incoming, int* result) {
    const size_t capacity = Capacity();
    for (const char c : bytes) {
        // Terminals pad a CR with NUL; a NUL kept in the line would hide everything after it.
        if (c == '\0' || m_bOverflowed)
            continue;
        if (m_buffer.size() >= capacity) {
            ErrorPrintf("BUFFER OVERFLOW (%d)! Count %d, Incoming %d\n", m_iSize, GetByteCountInBuffer(), incoming);
            m_buffer.clear();
            m_bOverflowed = true;
            *result = SYS_TABLE_FULL;
            continue;
        }
        m_buffer.push_back(c);
    }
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

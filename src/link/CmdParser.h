#pragma once

#include "foundation/SysErrors.h"

#include <functional>
#include <string>
#include <string_view>

class UserInterface;

// Cuts a stream of received bytes into complete units and hands each on; it never interprets them.
//
// Line mode (the console): a line ends at the first LF of the data, or at its first CR when the data holds no LF;
// the CRs and LFs at the end of a line are removed. So a CR that an LF follows in the same read stays inside the line,
// and a CR and its LF in separate reads hand on a line and then an empty one. Each line goes to the command registry.
//
// XML mode (the frame links): a unit is one frame document from "<Frame " up to "</Frame>" and the first byte of the
// line end after it, when that came with it. Each complete document goes to the frame message reader. Bytes outside
// documents are dropped. A document that cannot be parsed, that is cut short by the start of the next one, or that
// outgrows the buffer is logged and skipped; the documents after it are still delivered. An exception while a document
// is built or applied ends the call with -9999 and empties the buffer.
class CmdParser {
public:
    static constexpr int kConsoleBufferSize = 300000;

    // Receives one complete document's text (terminated by NUL at text[size()]) with the endpoint given to the
    // parser; answers the status of applying it.
    using DocumentSink = std::function<int(UserInterface* endpoint, std::string_view text)>;

    // Line mode. The buffer holds at most size - 2 bytes of one unit; status is -8000 for a negative size.
    explicit CmdParser(int size = kConsoleBufferSize, tag_eSysErrors* status = nullptr);
    // waitForXML selects XML mode.
    CmdParser(int size, bool waitForXML, tag_eSysErrors* status);

    bool GetWaitForXMLDataFlag() const { return m_bWaitForXML; }
    // Changing the mode drops whatever was collected in the old one.
    void SetWaitForXMLDataFlag(bool waitForXML);

    // The entry point: XML or line mode by the parser's mode. Answers the status of the last unit handed on, -9987
    // when a unit outgrew the buffer (and nothing later was handed on), else 0. done, when given, is set when a
    // complete unit was found (line mode: when the last byte of the data ended a line).
    int ProcessRxBytes(UserInterface* endpoint, const char* data, int length, bool* done);
    int ProcessXMLData(UserInterface* endpoint, const char* data, int length, bool* done);
    int ProcessDebugCmds(UserInterface* endpoint, const char* data, int length, bool* done);

    // Replaces the default reader (FrameHandler::ProcessXML on the endpoint's model interfaces); an empty sink
    // restores it.
    void SetDocumentSink(DocumentSink sink) { m_sink = std::move(sink); }

    void ClearBuffer();
    // 0, or -8000 for a negative size; the buffer is empty afterwards.
    int ResizeBuff(int size);
    int GetCurrentBufferSize() const { return m_iSize; }
    int GetByteCountInBuffer() const { return static_cast<int>(m_buffer.size()); }
    // The last line handed on, after editing.
    const std::string& GetLastCommand() const { return m_line; }

private:
    // Appends bytes of the line being collected; an over-long line is dropped whole and sets result to -9987.
    void CollectLine(std::string_view bytes, int incoming, int* result);
    int FinishLine(UserInterface* endpoint);
    size_t Capacity() const { return m_iSize > 2 ? static_cast<size_t>(m_iSize - 2) : 0; }

    // XML mode.
    void Overflow(int incoming);
    void ResumeAfterSkippedDocument();
    int DeliverDocuments(UserInterface* endpoint, bool* done);
    int ApplyDocument(UserInterface* endpoint, std::string_view text);

    int m_iSize;
    bool m_bWaitForXML = false;
    // Line mode: raw bytes of the line being collected (backspaces are applied when the line ends).
    // XML mode: the bytes that follow the last delivered document.
    std::string m_buffer;
    std::string m_line;
    // The current unit outgrew the buffer; its bytes are dropped up to its end.
    bool m_bOverflowed = false;
    // Documents are being delivered: applying one may feed this parser again on the same thread, and those bytes
    // must wait behind the document being applied.
    bool m_bBusy = false;
    DocumentSink m_sink;
};

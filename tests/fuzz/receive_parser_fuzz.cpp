// Feeds arbitrary bytes, cut into arbitrary reads, to the receive parser in document mode and checks its framing:
// with room enough, the documents found (less the line-end byte a read may add to one) do not depend on how the
// stream was cut and match a plain scan of the whole stream; with a small buffer, every document delivered is still a
// whole one that fits.

#include "link/CmdParser.h"
#include "link/ReceiveParser.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kStart = "<Frame ";
constexpr std::string_view kEnd = "</Frame>";

void Silence(QtMsgType, const QMessageLogContext&, const QString&) {}

// The documents of a stream: each start tag up to the first end tag, unless another start tag comes first.
std::vector<std::string> Scan(std::string_view stream) {
    std::vector<std::string> docs;
    size_t start = stream.find(kStart);
    while (start != std::string_view::npos) {
        const size_t end = stream.find(kEnd, start + kStart.size());
        const size_t next = stream.find(kStart, start + kStart.size());
        if (end == std::string_view::npos && next == std::string_view::npos)
            break;
        if (next != std::string_view::npos && (end == std::string_view::npos || next < end)) {
            start = next;
            continue;
        }
        docs.emplace_back(stream.substr(start, end + kEnd.size() - start));
        start = stream.find(kStart, end + kEnd.size());
    }
    return docs;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

std::vector<std::string> Run(CmdParser& parser, std::string_view stream, const std::vector<size_t>& cuts) {
    std::vector<std::string> docs;
    parser.SetDocumentSink([&](UserInterface*, std::string_view text) {
        Check(text.data()[text.size()] == '\0');
        // The first byte of a line end goes with the document when it came in the same read.
        if (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
            text.remove_suffix(1);
        Check(text.substr(0, kStart.size()) == kStart);
        Check(text.size() >= kStart.size() + kEnd.size());
        Check(text.substr(text.size() - kEnd.size()) == kEnd);
        Check(text.find(kStart, 1) == std::string_view::npos);
        docs.emplace_back(text);
        return 0;
    });
    size_t from = 0;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        const size_t to = i < cuts.size() ? cuts[i] : stream.size();
        // Reads arrive terminated, as the socket delivers them.
        const std::string read(stream.substr(from, to - from));
        parser.ProcessRxBytes(nullptr, read.c_str(), static_cast<int>(read.size()), nullptr);
        const int capacity = parser.GetCurrentBufferSize() > 2 ? parser.GetCurrentBufferSize() - 2 : 0;
        Check(parser.GetByteCountInBuffer() <= capacity);
        from = to;
    }
    return docs;
}

} // namespace

// Every parser here has a sink, so the frame model's reader is never reached.
int ApplyFrameDocument(UserInterface*, std::string_view) {
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (qInstallMessageHandler(Silence), true);
    (void)silenced;
    if (size < 2)
        return 0;
    // First byte: the small buffer's size; second: the seed of the cut points.
    const int smallSize = 2 + data[0];
    unsigned int seed = data[1];
    const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);

    std::vector<size_t> cuts;
    for (size_t at = 0; at < stream.size();) {
        seed = seed * 1103515245u + 12345u;
        at += 1 + (seed >> 16) % 40;
        if (at < stream.size())
            cuts.push_back(at);
    }

    const int roomy = static_cast<int>(stream.size()) + 2;
    CmdParser whole(roomy, true, nullptr);
    CmdParser pieces(roomy, true, nullptr);
    const std::vector<std::string> expected = Scan(stream);
    Check(Run(whole, stream, {}) == expected);
    Check(Run(pieces, stream, cuts) == expected);

    CmdParser small(smallSize, true, nullptr);
    for (const std::string& doc : Run(small, stream, cuts))
        Check(static_cast<int>(doc.size()) <= smallSize - 2);
    return 0;
}

// A stand-in switcher frame for running the controller without hardware.
//
//   zrv-fake-frame [-v] [--full-state FILE] [COMMAND_PORT STATUS_PORT FADER_PORT]
//
// Listens on 127.0.0.1 (free ports when none are given), prints "command=N status=N fader=N" once it listens, and
// serves until killed. -v reports every received document on standard error.

#include "support/FakeFrame.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: zrv-fake-frame [-v] [--full-state FILE] [COMMAND_PORT STATUS_PORT FADER_PORT]\n");
    // Status 2 marks a bad command line; the failures further down in main return 1.
    return 2;
}

// Reads a whole decimal number from 0 to 65535 and writes *port only on success. "8080" passes,
// while "80x" fails because strtol stops at the x, and "65536" fails on the range.
bool ParsePort(const std::string& text, quint16* port) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test: strtol would return 0 with end at the terminator, which
    // looks like a valid port 0.
    if (text.empty() || *end != '\0' || value < 0 || value > 65535)
        return false;
    *port = static_cast<quint16>(value);
    return true;
}

const char* LinkName(FakeFrame::Link link) {
    switch (link) {
    case FakeFrame::Link::Command:
        return "command";
    case FakeFrame::Link::Status:
        return "status";
    case FakeFrame::Link::Fader:
        return "fader";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    bool verbose = false;
    std::string fullStatePath;
    std::vector<std::string> ports;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-v")
            verbose = true;
        else if (arg == "--full-state" && i + 1 < argc)
            fullStatePath = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            ports.push_back(arg);
    }
    FakeFrame::Ports requested;
    if (!ports.empty()) {
        // The ports come as all three or none, since by position alone one or two could not be
        // told apart.
        if (ports.size() != 3 || !ParsePort(ports[0], &requested.command) || !ParsePort(ports[1], &requested.status) ||
            !ParsePort(ports[2], &requested.fader))
            return Usage();
    }

    FakeFrame frame(requested);
    if (!frame.IsListening()) {
        std::fprintf(stderr, "zrv-fake-frame: cannot listen: %s\n", frame.ErrorText().c_str());
        return 1;
    }
    if (!fullStatePath.empty()) {
        QFile file(QString::fromStdString(fullStatePath));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "zrv-fake-frame: cannot read %s\n", fullStatePath.c_str());
            return 1;
        }
        frame.SetFullState(file.readAll().toStdString());
    }
    if (verbose) {
        frame.SetOnReceived([](FakeFrame::Link link, const std::string& document) {
            std::fprintf(stderr, "zrv-fake-frame: %s link: CmdType %d, %zu bytes\n", LinkName(link),
                         FakeFrame::CommandType(document), document.size());
        });
    }

    // The ports are read back from the frame, because the requested ones do not tell which free
    // ports were taken.
    const FakeFrame::Ports bound = frame.GetPorts();
    std::printf("command=%u status=%u fader=%u\n", unsigned(bound.command), unsigned(bound.status),
                unsigned(bound.fader));
    // Output to a pipe is buffered and exec() keeps running, so without the flush a waiting reader
    // might not get the port line.
    std::fflush(stdout);
    return app.exec();
}

#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/LogManager.h"
#include "frame/Frame.h"
#include "foundation/ProgramPath.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {
constexpr unsigned int kDefaultConsolePort = 5110;

// Signals only write a byte; the event loop reads it and quits, which keeps the handler async-signal-safe.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(g_signalPipe[1], &byte, 1);
}

void InstallQuitHandler(QApplication& app) {
    if (pipe(g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, OnSignal);
}

unsigned int ConsolePort(int argc, char** argv) {
    if (argc > 1)
        return static_cast<unsigned int>(std::strtoul(argv[1], nullptr, 10));
    printf("Warning! No TCP Server port in cmd line. Using %d\n", kDefaultConsolePort);
    return kDefaultConsolePort;
}
} // namespace

int main(int argc, char** argv) {
    // The data lives beside the executable, wherever it was started from.
    SetProgramExecPath(ExecutableDirectory());
    CreateDataDirectory();
    QApplication app(argc, argv);

    LogManager::initLogManager(true);
    auto globalLock = std::make_unique<GenericMUTEX>("Global FrameComm mutex");
    InstallQuitHandler(app);
    // The console server that listens on this port starts with the service threads.
    [[maybe_unused]] const unsigned int consolePort = ConsolePort(argc, argv);

    // The frame root builds the whole model; it lives to the end of the program.
    StartFrameMgr();

    const int result = app.exec();

    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    globalLock.reset();
    printf("Exiting main complete.\n");
    return result;
}

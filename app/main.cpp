#include "ControllerProgram.h"

#include "foundation/ProgramPath.h"
#include "link/ControllerGlobals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {

// Signals only write a byte; the event loop reads it and quits, which keeps the handler async-signal-safe.
int g_signalPipe[2] = {-1, -1};

void sigint_handler(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(g_signalPipe[1], &byte, 1);
}

void InstallQuitHandler(QApplication& app) {
    if (pipe(g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const auto got = read(g_signalPipe[0], &byte, 1);
        QCoreApplication::exit(0);
    });
    // The handler stays installed, so a second signal asks again. SIGKILL is never delivered to a handler.
    struct sigaction action {};
    action.sa_handler = sigint_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // 1-2: the program's names; the data lives in the directory of the path it was started by.
    SetProgramInvocationName(argc > 0 ? argv[0] : nullptr);
    SetProgramExecPath(ProgramExecPathFromInvocation());
    CreateDataDirectory();
    QApplication app(argc, argv);

    ControllerProgram::Options options;
    options.installQuitHandler = [&app] { InstallQuitHandler(app); };
    options.consolePort = ConsolePortArgument(argc, argv);
    ControllerProgram program(options);
    program.Start(app);
    app.exec();
    program.Shutdown();
    return 0;
}

#pragma once

// What the tests of the running program share: a data directory of its own whose system variables name a fake
// frame on the loopback address, options that make start-up and shutdown wait for nothing, and a bounded wait that
// keeps the GUI thread's events running.
#include "ControllerProgram.h"

#include "foundation/ProgramPath.h"
#include "support/FakeFrame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>

#include <chrono>
#include <fstream>
#include <string>

// Creates the program's data directory under the directory and writes system variables that name the frame's
// command and status links on 127.0.0.1. False when the directory cannot be made.
// The arguments a program test's application is built from; Qt keeps referring to them, so they live as long as
// the test program.
inline int& ProgramTestArgc() {
    static int argc = 1;
    return argc;
}
inline char** ProgramTestArgv() {
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    return argv;
}

inline bool PrepareProgramData(const QString& directory, const FakeFrame::Ports& frame) {
    SetProgramExecPath(directory.toStdString());
    if (CreateDataDirectory() != 0)
        return false;
    std::ofstream(directory.toStdString() + "/ZRVData/SysVar.txt")
        << "<SysVars Num=\"0\">\n<FrameIP>127.0.0.1</FrameIP>\n<FramePort>" << frame.command
        << "</FramePort>\n<FrameASyncPort>" << frame.status << "</FrameASyncPort>\n</SysVars>\n";
    return true;
}

// The console on a port the system chooses, and no pause at shutdown.
inline ControllerProgram::Options QuickProgramOptions() {
    ControllerProgram::Options options;
    options.console.systemChoosesPort = true;
    options.shutdownPause = std::chrono::milliseconds(0);
    return options;
}

// Values from the controller's threads reach the GUI as queued calls: runs them until the condition holds or the
// time is up, and answers the condition's last value.
template <class Condition> bool ProcessEventsUntil(Condition condition, int timeoutMs = 30000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

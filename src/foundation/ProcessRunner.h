#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Everything the controller does to processes and to the machine goes through this one seam: halting, restarting
// itself, the touch-screen calibration program and the set-up of its own network interfaces. Programs are started
// with argument vectors, never through a shell. Tests put a recording runner in place of the program's own.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs a program, waits without a time limit until it ends and gives its standard output; false when it could
    // not be started.
    virtual bool Run(const QString& program, const QStringList& arguments, QByteArray* output) = 0;
    // Starts a program that outlives this one; false when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
    // Ends this process at once with the status, without the orderly shutdown.
    virtual void Exit(int status) = 0;
    // Applies a controller network interface's stored settings to the operating system.
    virtual void SetupNIC(int nic, bool on) = 0;
};

// The registered runner, or the program's own.
ProcessRunner& GetProcessRunner();
// Puts another runner (not owned) in place of the program's; null goes back to the program's own.
void SetProcessRunner(ProcessRunner* runner);

// Starts the program at path again, detached and without arguments (so it listens on the default console port), and
// ends this process with status 0.
// When the new process could not be started, the failure is logged and this process goes on (false).
bool RestartProgram(const QString& path);

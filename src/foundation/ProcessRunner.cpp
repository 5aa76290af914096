/*
 * Starts programs, restarts this one and ends it through a replaceable runner. RestartProgram
 * fetches the current runner on each call, so one set through SetProcessRunner takes effect at the
 * next restart and must stay alive while it is registered.
 */
#include "foundation/ProcessRunner.h"

#include "foundation/Debug.h"

#include <QProcess>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

class SystemProcessRunner : public ProcessRunner {
public:
    bool Run(const QString& program, const QStringList& arguments, QByteArray* output) override {
        QProcess process;
        process.start(program, arguments, QIODevice::ReadWrite);
        if (!process.waitForStarted(-1))
            return false;
        // QProcess gathers the output while waiting, so it can be read whole afterwards. The
        // program's exit status is not reported.
        process.waitForFinished(-1);
        if (output != nullptr)
            *output = process.readAllStandardOutput();
        return true;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    void Exit(int status) override {
        // _Exit need not flush the stdio streams, so they are flushed here first.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    // The network cards are set up outside this program.
    void SetupNIC(int, bool) override {}
};

SystemProcessRunner g_systemRunner;
std::atomic<ProcessRunner*> g_runner{nullptr};

} // namespace

ProcessRunner& GetProcessRunner() {
    ProcessRunner* runner = g_runner.load();
    return runner != nullptr ? *runner : g_systemRunner;
}

void SetProcessRunner(ProcessRunner* runner) {
    g_runner.store(runner);
}

bool RestartProgram(const QString& path) {
    ProcessRunner& runner = GetProcessRunner();
    if (!runner.StartDetached(path, {})) {
        ErrorPrintf("Restart failed: could not start %s", path.toStdString().c_str());
        return false;
    }
    // The system runner does not return from Exit; true is reached only with a runner whose Exit
    // returns.
    runner.Exit(0);
    return true;
}

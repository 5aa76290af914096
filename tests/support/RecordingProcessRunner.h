#pragma once

#include "foundation/ProcessRunner.h"

#include <string>
#include <vector>

// Stands in for the program's process runner while it lives: records what would run, and never halts, restarts or
// reconfigures anything. Each call is one line: "run <program> <arguments>", "start <program> <arguments>",
// "exit <status>", "setup nic <n> <on>".
class RecordingProcessRunner : public ProcessRunner {
public:
    RecordingProcessRunner() { SetProcessRunner(this); }
    ~RecordingProcessRunner() override { SetProcessRunner(nullptr); }
    RecordingProcessRunner(const RecordingProcessRunner&) = delete;
    RecordingProcessRunner& operator=(const RecordingProcessRunner&) = delete;

    bool Run(const QString& program, const QStringList& arguments, QByteArray* output) override {
        calls.push_back(Line("run", program, arguments));
        if (output != nullptr)
            *output = runOutput;
        return runStarts;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override {
        calls.push_back(Line("start", program, arguments));
        return startSucceeds;
    }
    void Exit(int status) override { calls.push_back("exit " + std::to_string(status)); }
    void SetupNIC(int nic, bool on) override {
        calls.push_back("setup nic " + std::to_string(nic) + (on ? " on" : " off"));
    }

    std::vector<std::string> calls;
    QByteArray runOutput;
    bool runStarts = true;
    bool startSucceeds = true;

private:
    static std::string Line(const char* kind, const QString& program, const QStringList& arguments) {
        std::string line = std::string(kind) + " " + program.toStdString();
        for (const QString& argument : arguments)
            line += " " + argument.toStdString();
        return line;
    }
};

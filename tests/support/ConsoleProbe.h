#pragma once

#include "foundation/Command.h"
#include "support/FakeEndpoint.h"

#include <memory>
#include <string>

// Builds console commands as the registry would and collects what their handlers send back.
class ConsoleProbe {
public:
    std::unique_ptr<Command> Line(int number, const std::string& line) {
        m_endpoint.Socket().sends.clear();
        return std::make_unique<Command>(number, SplitCommandLine(line.c_str(), static_cast<int>(line.size())),
                                         &m_endpoint);
    }
    std::string Sent() const { return m_endpoint.Sent(); }

    // Runs one line through a handler whose records stand in for the live object: the settings serve as its set, get
    // and settings interfaces, the status as its three status interfaces.
    template <class Handler, class Commands, class Settings, class Status>
    int Run(Handler& handler, int number, const std::string& line, Commands* commands, Settings& settings,
            Status& status) {
        auto command = Line(number, line);
        return handler.ProcessCmd(command.get(), commands, &settings, &settings, &settings, &status, &status, &status);
    }

private:
    FakeEndpoint m_endpoint;
};

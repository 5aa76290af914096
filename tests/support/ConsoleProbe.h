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

private:
    FakeEndpoint m_endpoint;
};

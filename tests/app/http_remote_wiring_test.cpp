// The program's HTTP remote-panel server as shipped: built by its thread after the delay, it logs that it is
// disabled, listens on no port, and its lines come in their order through start-up and shutdown.
#include "ControllerProgram.h"
#include "ProgramOnFakeFrame.h"

#include "remote/HttpRemotePanelSvr.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The index of the first captured line that holds the text, or -1.
long LineOf(const MessageCapture& capture, const std::string& text) {
    const auto& lines = capture.Messages();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return static_cast<long>(i);
    return -1;
}

TEST(HttpRemoteWiring, theShippedServerLogsThatItIsDisabledAndOpensNoPort) {
    // The program tests that may run before or after this one in the same process build an application of their own.
    std::unique_ptr<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application = std::make_unique<QCoreApplication>(ProgramTestArgc(), ProgramTestArgv());
    MessageCapture capture;

    RemoteServerThreadOptions options = ControllerProgram::DefaultHttpRemote();
    EXPECT_EQ(options.startDelay, 25000ms);
    ASSERT_TRUE(options.factory);
    std::atomic<int> built{0};
    std::atomic<bool> listening{true};
    const RemoteServerFactory shipped = options.factory;
    options.factory = [&](unsigned int port) {
        std::unique_ptr<RemoteServiceServerIF> server = shipped(port);
        auto* http = dynamic_cast<CHttpRemoteSvr*>(server.get());
        listening = http == nullptr || http->isListening();
        ++built;
        return server;
    };
    options.startDelay = 0ms;
    options.shutdownPause = 0ms;

    HttpRemoteSvrThread thread(0, nullptr, options);
    QTcpServer probe;
    const bool portFree = probe.listen(QHostAddress::AnyIPv4, static_cast<quint16>(thread.GetPort()));
    probe.close();
    thread.start();
    QDeadlineTimer deadline(10000);
    while (!thread.HasServer() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    ASSERT_TRUE(thread.HasServer());
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(listening) << "the program's server does not listen";
    if (portFree) {
        QTcpServer again;
        EXPECT_TRUE(again.listen(QHostAddress::AnyIPv4, static_cast<quint16>(thread.GetPort())))
            << "nothing holds the server's port";
    }

    thread.StartShutdown();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(10000)));
    const std::vector<std::string> order = {"Launching Http Remote Server thread",
                                            "Http Remote TCP Server:disabled for GUI",
                                            "HTTP Remote Thread Starting Shutdown of Server",
                                            "Http RemoteServer is Starting Shutdown of Connections",
                                            "Http Remote Server destructor called",
                                            "Exiting Http Remote Server thread"};
    long previous = -1;
    for (const std::string& line : order) {
        const long at = LineOf(capture, line);
        EXPECT_GT(at, previous) << line << "\n" << capture.All();
        previous = at;
    }
}

} // namespace

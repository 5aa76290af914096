// The program's own start-up path, run against a fake frame on loopback: the operations that reach the panels and
// the GUI only through the controller's own section must answer in the running program, not only in rigs that
// install a section handler themselves.
#include "ControllerProgram.h"
#include "ProgramOnFakeFrame.h"
#include "ProgramPageSession.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/Debug.h"
#include "foundation/ProgramPath.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "memory/MenuCtrlMemoryIF.h"
#include "model/ShotBoxVars.h"
#include "panel/CtrlMain.h"
#include "panel/HWPanel.h"
#include "panel/PanelMgr.h"
#include "remote/EnetRemoteCtrlSvr.h"
#include "support/FakeFrame.h"
#include "support/MessageCapture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The main loop notifies from its own thread as well, so the entries are guarded.
class SharedLog : public FrameObserverInterface {
public:
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        std::lock_guard guard(m_guard);
        m_entries.push_back(std::to_string(event) + " " + text);
        return 0;
    }
    bool Contains(const std::string& entry) const {
        std::lock_guard guard(m_guard);
        return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
    }

private:
    mutable std::mutex m_guard;
    std::vector<std::string> m_entries;
};

TEST(ControllerProgram, localOperationsReachTheSectionHandlerTheProgramBuilds) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(ProgramTestArgc(), ProgramTestArgv());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeFrame fake;
    ASSERT_TRUE(fake.IsListening()) << fake.ErrorText();
    // The system variables name the frame: the fake one, on the loopback address.
    ASSERT_TRUE(PrepareProgramData(dir.path(), fake.GetPorts()));
    ControllerProgram program(QuickProgramOptions());
    const int refusedBefore = FrameSubjectInterface::GetRefusedRegistrationCount();
    program.Start(app);
    EXPECT_TRUE(fake.WaitForConnections(FakeFrame::Link::Command, 1, 30000))
        << "the main loop connects where the system variables say";
    // The panel hub is built and receives the panel's events; every observer the start-up registers found an entry.
    CtrlMain* hub = GetCtrlMainMgr();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(GetPanelMgr(), nullptr);
    ASSERT_NE(GetHWPanel(), nullptr);
    EXPECT_EQ(GetHWPanel()->GetCtrlMainObject(), hub);
    EXPECT_EQ(FrameSubjectInterface::GetRefusedRegistrationCount(), refusedBefore);

    Frame* frame = GetFrame();
    ASSERT_NE(frame, nullptr);
    auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
    ASSERT_NE(handler, nullptr) << "the frame root builds its own section handler";
    SharedLog memory;
    SharedLog bus;
    handler->GetMemoryHandler().RegisterObserver(&memory);
    handler->GetBusHandler().RegisterObserver(&bus);

    EXPECT_EQ(frame->SetMemoryMode(tag_eMemoryStoreRecall{1}), SYS_OK);
    EXPECT_EQ(frame->SetMemoryNumSelected(12), SYS_OK);
    EXPECT_TRUE(memory.Contains("401 1"));
    EXPECT_TRUE(memory.Contains("402 12"));
    // The program's bus translator announces through the frame root to the same handler.
    CtrlBusElement source;
    source.InitToXPTInput("Cam", static_cast<XPTInput>(5), MODULE_ME);
    BusTranslator* translator = GetBusTranslator();
    ASSERT_NE(translator, nullptr);
    EXPECT_GE(translator->SetInputInfo(3, source, true, true), 0);
    EXPECT_TRUE(bus.Contains("406 3"));

    // The shot box reaches the DVE key frames through the frame root the program gave it.
    ShotBoxVars* shotBox = GetShotBoxVars();
    ASSERT_NE(shotBox, nullptr);
    EXPECT_EQ(shotBox->StoreShotbox(0, 0, 0, 0), SYS_OK);
    EXPECT_NE(shotBox->CopyShotbox(0, 0, 0, 1), SYS_MISSING_IF);

    // The commands above went over the opened command link, which the panel facade was told of.
    EXPECT_EQ(GetHWPanel()->GetFrameConnection(), 1);

    handler->GetMemoryHandler().UnRegisterObserver(&memory);
    handler->GetBusHandler().UnRegisterObserver(&bus);

    // The GUI's observer follows the model, and the memory registers report through it.
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    EXPECT_EQ(GetMenuCtrlMemoryIF(), bridge);
    EXPECT_TRUE(frame->UnRegisterObserver(bridge));
    EXPECT_TRUE(handler->GetBusHandler().UnRegisterObserver(bridge));
    EXPECT_TRUE(frame->GetSystemCard().GetVidRef().UnRegisterObserver(bridge));
    program.Shutdown();
    EXPECT_EQ(GetMenuCtrlMemoryIF(), nullptr);
    EXPECT_EQ(GetPanelMgr(), nullptr);
}

// The first of the texts not found in order among the messages (each after the one before it); empty when all were.
std::string FirstOutOfOrder(const std::vector<std::string>& messages, const std::vector<std::string>& texts) {
    auto at = messages.begin();
    for (const std::string& text : texts) {
        at = std::find_if(at, messages.end(),
                          [&text](const std::string& message) { return message.find(text) != std::string::npos; });
        if (at == messages.end())
            return text;
        ++at;
    }
    return std::string();
}

// Every step of start-up and shutdown logs its progress line where it begins, so that a hang shows the step it
// stopped in: the panel hub's own line comes after the lines that announce it.
// The quit handler is installed once the global lock exists and before the model is built.
TEST(ControllerProgram, startUpAndShutdownLogTheirStepsInOrder) {
    ProgramPageSession session;
    MessageCapture capture;
    int installed = 0;
    session.options().installQuitHandler = [&installed] {
        ++installed;
        EXPECT_NE(GetFrameCommMutex(), nullptr);
        DebugPrintf("(quit handler installed)");
    };
    ASSERT_TRUE(session.start());
    session.shutdown();
    EXPECT_EQ(installed, 1);
    const std::vector<std::string> steps = {
        "(quit handler installed)",
        "---- Start Init 0 ----",
        "---- Start Init 1 ----",
        "---- Start Init 1a ----",
        "Start CtrlMain",
        "---- Start Init 1b ----",
        "---- Start Init 1ba ----",
        "---- Start Init 1bb ----",
        "---- Start Init 1bc ----",
        "---- Start Init 1c ----",
        "---- Start Init 1d ----",
        "---- Start Init 1e ----",
        "---- Start Init 1f ----",
        "---- Start Init 2 ----",
        "---- Start Init 2a ----",
        "---- Start Init 2b ----",
        "---- Start Init 2c ----",
        "---- Start Init 3 ----",
        "---- Start Init 4 ----",
        "---- Start Init 5 ----",
        "Exiting main: tell sockets to frame to stop communicating.",
        "Exiting main: setting m_bResetInProgress.",
        "Exiting main: Stopping PanelMgr.",
        "Exiting main: calling SetSystemIsShuttingDown().",
        "Exiting main: deleting QVMController, pQVMGUI.",
        "Exiting main: Stopping FrameMgr.",
        "Exiting Ctrl app...",
        "Exiting sockets",
        "Exiting sockets done",
        "Exiting main: deleting frame comm mutex.",
        "MainLoop Thread destroyed",
        "Exiting main complete.",
    };
    EXPECT_EQ(FirstOutOfOrder(capture.Messages(), steps), "") << capture.All();
}

// What arrives on the socket until it ends with the prompt, or the wait runs out.
QByteArray ReadReply(QTcpSocket& socket) {
    QDeadlineTimer deadline(10000);
    QByteArray reply = socket.readAll();
    while (!reply.endsWith("KC>") && !deadline.hasExpired() &&
           socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        reply += socket.readAll();
    return reply;
}

TEST(ControllerProgram, theRemoteControlServerItStartsServesOnPort3000) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(ProgramTestArgc(), ProgramTestArgv());
    {
        // The program's port on every address, as the program takes it: another program may hold it.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::AnyIPv4, EnetRemoteCtrlSvrThread::kDefaultPort))
            GTEST_SKIP() << "port 3000 is taken";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramExecPath(dir.path().toStdString());
    ASSERT_EQ(CreateDataDirectory(), 0);
    // The main loop connects to the frame the system variables name; it stays on this machine.
    std::ofstream(dir.path().toStdString() + "/ZRVData/SysVar.txt")
        << "<SysVars Num=\"0\">\n<FrameIP>127.0.0.1</FrameIP>\n</SysVars>\n";

    ControllerProgram::Options options;
    options.console.systemChoosesPort = true;
    options.shutdownPause = std::chrono::milliseconds(0);
    options.remoteControl.startDelay = std::chrono::milliseconds(0);
    ControllerProgram program(options);
    program.Start(app);

    // The server comes up on its own thread; until then a connection is refused.
    QTcpSocket client;
    QDeadlineTimer deadline(10000);
    do {
        client.abort();
        client.connectToHost(QHostAddress::LocalHost, EnetRemoteCtrlSvrThread::kDefaultPort);
    } while (!client.waitForConnected(1000) && !deadline.hasExpired());
    ASSERT_EQ(client.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(ReadReply(client), "KC>");
    client.write("CUT\r\n");
    EXPECT_EQ(ReadReply(client), "KC>");
    client.write("MEMLIST\r\n");
    EXPECT_EQ(ReadReply(client), "KC>") << "no register is stored";
    client.write("PRESET R 1\r\n");
    EXPECT_EQ(ReadReply(client), "!ERR_10\r\nKC>");

    program.Shutdown();
    EXPECT_TRUE(client.state() == QAbstractSocket::UnconnectedState || client.waitForDisconnected(10000));
}

// The remote-control server serves a client on a thread of its own and sends on the command link that the main loop
// opened: the command still reaches the frame, and the link's socket is never driven through the notifiers of the
// thread that opened it.
TEST(ControllerProgram, aRemoteCutReachesTheFrameWithoutASocketThreadWarning) {
    ProgramPageSession session;
    ControllerProgram::Options& options = session.options();
    options.remoteControl.startDelay = std::chrono::milliseconds(0);
    options.remoteControl.shutdownPause = std::chrono::milliseconds(0);
    std::atomic<quint16> remotePort{0};
    options.remoteControl.factory = [&remotePort](unsigned int) -> std::unique_ptr<RemoteServiceServerIF> {
        RemoteCtrlOptions serverOptions;
        serverOptions.listenAddress = QHostAddress::LocalHost;
        auto server = std::make_unique<CEnetRemoteCtrlSvr>(0, nullptr, serverOptions);
        remotePort = server->serverPort();
        return server;
    };
    MessageCapture capture;
    ASSERT_TRUE(session.start());
    // Once the first full-state query is over the model is idle, so the cut is sent at once, not queued for the
    // main loop.
    ASSERT_TRUE(ProcessEventsUntil([&] { return IsInitialQueryStateDone() && !GetQueryStateInProgress(); }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return remotePort != 0; }));
    FakeFrame& fake = session.frame();

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, remotePort);
    ASSERT_TRUE(client.waitForConnected(10000));
    EXPECT_EQ(ReadReply(client), "KC>");
    const std::size_t before = fake.ReceivedCount(FakeFrame::Link::Command);
    client.write("CUT\r\n");
    EXPECT_EQ(ReadReply(client), "KC>");
    // The cut was sent and answered before the prompt came back.
    const std::vector<std::string> received = fake.Received(FakeFrame::Link::Command);
    EXPECT_TRUE(std::any_of(received.begin() + static_cast<std::ptrdiff_t>(before), received.end(),
                            [](const std::string& document) { return document.find("<Cut") != std::string::npos; }))
        << received.size() - before << " documents after the greeting";

    session.shutdown();
    EXPECT_FALSE(capture.Contains("QSocketNotifier")) << capture.All();
    EXPECT_FALSE(capture.Contains("another thread")) << capture.All();
}

TEST(ControllerProgram, thePanelFacadeHearsWhenTheCommandLinkOpensAndCloses) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    HWPanel* panel = GetHWPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetFrameConnection(), 1);
    // The frame goes away for good: the link closes and every later attempt to open it fails.
    session.frame().SetRefuseConnections(FakeFrame::Link::Command, true);
    GetFrameComm()->CloseSocket();
    EXPECT_TRUE(ProcessEventsUntil([&] { return panel->GetFrameConnection() == 0; }, 10000))
        << "the panel facade still takes the frame for connected";
}

} // namespace

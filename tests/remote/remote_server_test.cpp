// The remote-control server over loopback: the greeting, the framing of lines, the replies byte for byte, the help
// text, the connection limit and shutdown.
#include "RemoteRig.h"

#include "remote/EnetRemoteCtrlSocket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace remote_rig;

class RemoteServer : public RemoteRig {};

QByteArray Help() {
    return CEnetRemoteCtrlSocket::HelpText() + "\r\n" + kPrompt;
}

TEST_F(RemoteServer, answersEveryLineByteForByte) {
    auto client = Connect();
    struct Case {
        QByteArray line;
        QByteArray reply;
    };
    const std::vector<Case> cases = {
        {"CUT\r\n", kPrompt},
        {"cut\r\n", kPrompt},
        {"ATRN EXTRA\r\n", kPrompt},
        {"FOO\r\n", Error(0)},
        {"PRESET\r\n", Error(1)},
        {"PRESET R 2000\r\n", Error(2)},
        {"PRESET R 1001\r\n", Error(2)},
        {"PRESET X 5\r\n", Error(2)},
        {"PRESET R 7\r\n", Error(10)},
        {"PRESET R -3\r\n", Error(10)},
        {"MEMGET 5\r\n", Error(1)},
        {"SYSGET 1\r\n", Error(2)},
        {"SYSPUT 2\r\n", Error(2)},
        {"SYSPUT 0\r\n", kPrompt},
        // A bare line end gets the prompt alone.
        {"\r\n", kPrompt},
        // Four bytes: too short, whichever line end.
        {"CUT\r", Error(0)},
        {"CUT\n", Error(0)},
        // 21 bytes: too long, and not executed.
        {"ATRN               \r\n", Error(0)},
        // After the prompt text is taken out, four characters are too few; with a blank, five are enough.
        {"KC>ATRN\r\n", Error(0)},
        {"KC>ATRN \r\n", kPrompt},
        // Blanks hold no command.
        {"     \r\n", Error(0)},
        // Any "HELP" or "?" in the command selects the help text.
        {"help\r\n", Help()},
        {"MEMLIST ?\r\n", Help()},
        {"xHELPx\r\n", Help()},
        // "?" and a line end are too short to be a command.
        {"?\r\n", Error(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(client->Exchange(c.line), c.reply) << c.line.toStdString();
}

TEST_F(RemoteServer, theHelpTextIsThe453BytesEveryClientGets) {
    auto first = Connect();
    auto second = Connect();
    EXPECT_EQ(CEnetRemoteCtrlSocket::HelpText().size(), 453);
    EXPECT_TRUE(CEnetRemoteCtrlSocket::HelpText().startsWith("\n     Available Commands             Description"));
    EXPECT_TRUE(
        CEnetRemoteCtrlSocket::HelpText().contains("PRESET [R] [Preset Number]  Recalls the numbered preset.\r\n"));
    EXPECT_EQ(first->Exchange("HELP\r\n"), Help());
    EXPECT_EQ(second->Exchange("help\r\n"), Help());
}

TEST_F(RemoteServer, linesWithoutACommandGetNoAnswerAndTheConnectionGoesOn) {
    auto client = Connect();
    for (const QByteArray& line : {QByteArray("\r\r\r\r\n"), QByteArray("KC>\r\n"), QByteArray("KC>KC>\r\n")}) {
        client->Send(line);
        EXPECT_TRUE(client->StaysSilent()) << line.toStdString();
    }
    // Bytes without a line end wait for one; a CR counts only within the first 20 bytes.
    client->Send("CU");
    EXPECT_TRUE(client->StaysSilent());
    EXPECT_EQ(client->Exchange("T\r\n"), kPrompt);
    client->Send("ATRN" + QByteArray(16, ' ') + "\r");
    EXPECT_TRUE(client->StaysSilent());
    EXPECT_EQ(client->Exchange("\n"), Error(0)) << "22 bytes are too long";
}

TEST_F(RemoteServer, anEmptyCommandBehindWaitingBytesIsAnErrorAndBehindTooManyItClosesTheConnection) {
    auto patient = Connect();
    EXPECT_EQ(patient->Exchange("KC>\r\nAB"), Error(0));
    EXPECT_TRUE(patient->IsConnected());

    auto flooding = Connect();
    flooding->Send("KC>\r\n" + QByteArray(24, 'A'));
    EXPECT_TRUE(flooding->WaitClosed());
    EXPECT_EQ(flooding->Taken(), Error(0));
}

TEST_F(RemoteServer, servesTenClientsAndClosesTheEleventhUntilOneLeaves) {
    std::vector<std::unique_ptr<RemoteClient>> clients;
    for (int i = 0; i < CEnetRemoteCtrlSvr::kMaxConnections; ++i)
        clients.push_back(Connect());
    RemoteClient eleventh(m_port);
    EXPECT_TRUE(eleventh.WaitClosed()) << "a connection beyond the limit is closed, not held";
    EXPECT_TRUE(eleventh.Taken().isEmpty());
    for (auto& client : clients)
        EXPECT_EQ(client->Exchange("CUT\r\n"), kPrompt);

    clients.front()->Close();
    // The server counts the departure on its own thread: a newcomer is closed until then, then greeted.
    QDeadlineTimer deadline(kWaitMs);
    bool served = false;
    while (!served && !deadline.hasExpired()) {
        RemoteClient next(m_port);
        const QByteArray greeting = next.ReadReply();
        served = greeting == kPrompt;
        if (served)
            EXPECT_EQ(next.Exchange("ATRN\r\n"), kPrompt);
        else
            EXPECT_TRUE(greeting.isEmpty());
    }
    EXPECT_TRUE(served);
}

TEST_F(RemoteServer, shutdownClosesEveryClientAndRefusesNewOnes) {
    auto client = Connect();
    const quint16 port = m_port;
    StopServer();
    EXPECT_TRUE(client->WaitClosed());
    RemoteClient late(port);
    EXPECT_FALSE(late.IsConnected() && late.ReadReply() == kPrompt);
}

} // namespace

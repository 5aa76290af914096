// The text console from end to end: the console thread's server on a loopback port chosen at run time, the
// program's command registry holding the frame's table and the service table, and the program's live frame after the
// full-state document was applied to it; every exchange goes through real TCP clients.
#include "link/CmdsDebug.h"
#include "link/ServiceThreads.h"

#include "foundation/CmdMgr.h"
#include "foundation/GenericMUTEX.h"
#include "frame/Frame.h"
#include "frame/FrameHandler.h"
#include "frame/fixtures/FullStateXml.h"
#include "support/XmlFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr unsigned int kLoopback = 0x7f000001;
constexpr int kPatienceMs = 30000; // bounds only a failure

// A line no table serves: its answer marks the end of everything the lines sent before it produced.
constexpr char kMarkerLine[] = "7777\r\n";
constexpr char kMarkerAnswer[] = "7777 -e -9000";

void EnsureEndToEndApplication() {
    static int argc = 1;
    static char name[] = "console_end_to_end_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// What the whole process shares: the program's frame (the first one built, so the one the console reaches) with the
// full-state document applied, and the two tables in the program's registry, which the server's lines go to. The
// registry keeps its tables for the rest of the process, so all of it is made once and never destroyed.
struct ConsoleWorld {
    ConsoleWorld() {
        frame = std::make_unique<Frame>();
        frameTable.SetGlobalLock(&frameLock);
        {
            GenericMutexLocker guard(frameLock);
            auto in = ParseStore(kFullStateXml);
            auto reply = EmptyStore();
            applied = frameTable.ProcessXML(nullptr, *in, *reply, frame.get(), frame.get(), GetFrameSettings(),
                                            GetFrameStatus(), frame.get());
        }
        frameRegistered =
            GetCmdMgr()->RegisterLUT(&frameTable, FrameHandler::kFirstCmdNumber, FrameHandler::kLastCmdNumber);
        debugRegistered = GetCmdMgr()->RegisterLUT(&debugTable, CmdsDebug::kFirstCmdNumber, CmdsDebug::kLastCmdNumber);
    }

    GenericMUTEX frameLock{"console end-to-end frame lock"};
    std::unique_ptr<Frame> frame;
    FrameHandler frameTable;
    CmdsDebug debugTable;
    int applied = SYS_FAILURE;
    int frameRegistered = SYS_FAILURE;
    int debugRegistered = SYS_FAILURE;
};

ConsoleWorld& World() {
    static ConsoleWorld* world = new ConsoleWorld();
    return *world;
}

// A console client on the loopback address.
class Client {
public:
    explicit Client(quint16 port) {
        socket.connectToHost(QHostAddress(kLoopback), port);
        connected = socket.waitForConnected(kPatienceMs);
    }

    // Hands the bytes to the system in one write.
    void Write(const std::string& bytes) {
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kPatienceMs)) {
        }
    }

    // Reads until what arrived ends with the text, or patience runs out; true when it does.
    bool ReadUntilEndsWith(const std::string& end) {
        QDeadlineTimer deadline(kPatienceMs);
        while (!EndsWith(received, end)) {
            if (deadline.hasExpired())
                return false;
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                continue;
            received += socket.readAll().toStdString();
        }
        return true;
    }

    // Sends each part as a write of its own, then the marker line; everything answered before the marker's answer,
    // or "<no answer>" followed by what did arrive when the marker was not answered in time.
    std::string Exchange(const std::vector<std::string>& parts) {
        received.clear();
        for (const std::string& part : parts)
            Write(part);
        Write(kMarkerLine);
        if (!ReadUntilEndsWith(kMarkerAnswer))
            return "<no answer>" + received;
        return received.substr(0, received.size() - (sizeof kMarkerAnswer - 1));
    }
    std::string Ask(const std::string& line) { return Exchange({line + "\r\n"}); }

    // Whatever is waiting now, without waiting for more.
    std::string Pending() {
        socket.waitForReadyRead(0);
        return socket.readAll().toStdString();
    }

    static bool EndsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    QTcpSocket socket;
    bool connected = false;
    std::string received;
};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool EndToEndContains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The start of an answer, for the failure messages of long ones.
std::string Head(const std::string& text) {
    return text.substr(0, 400);
}

class ConsoleEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        EnsureEndToEndApplication();
        ConsoleWorld& world = World();
        ASSERT_EQ(world.applied, SYS_OK);
        ASSERT_EQ(world.frameRegistered, SYS_OK);
        ASSERT_EQ(world.debugRegistered, SYS_OK);
        ASSERT_EQ(GetFrame(), world.frame.get()) << "the console reaches the frame the document was applied to";

        EnetSrvrThreadOptions options;
        options.pollInterval = 2ms;
        options.server = EnetTCPSrvrOptions{1, kLoopback};
        options.systemChoosesPort = true;
        server = std::make_unique<EnetSrvrThread>(0, options);
        server->start();
        port = static_cast<quint16>(server->WaitUntilServing(std::chrono::milliseconds(kPatienceMs)));
        ASSERT_NE(port, 0u);
    }

    void TearDown() override {
        clients.clear();
        server.reset();
    }

    Client& Connect() {
        clients.push_back(std::make_unique<Client>(port));
        EXPECT_TRUE(clients.back()->connected);
        return *clients.back();
    }

    std::unique_ptr<EnetSrvrThread> server;
    quint16 port = 0;
    std::vector<std::unique_ptr<Client>> clients;
};

struct ExactCase {
    const char* line;
    const char* answer;
};

TEST_F(ConsoleEndToEnd, emptyUnknownAndOutOfTableLinesAreAnsweredExactly) {
    Client& c = Connect();
    const ExactCase cases[] = {
        {"", "-e +0000"},
        {"   ", "-e +0000"},
        // The word is echoed, then the refusal with no word of its own.
        {"BOGUS", "BOGUS-e -9000"},
        {"bogus", "BOGUS-e -9000"},
        {"NOSUCHWORD --slot 14", "NOSUCHWORD-e -9000"},
        {"95", "95 -e -9000"},
        {"92 --slot 14", "92 -e -9000"},
        {"4999", "4999 -e -9000"},
        {"5009", "5009 -e -9000"},
        {"5001", "5001 -e -9000"},
        {"91", "91 -e -9000"},
    };
    for (const ExactCase& k : cases)
        EXPECT_EQ(c.Ask(k.line), k.answer) << "line \"" << k.line << "\"";
}

TEST_F(ConsoleEndToEnd, wordsWithAMissingOrOutOfRangeOptionAreRefusedAsTheirHandlersAnswer) {
    Client& c = Connect();
    const ExactCase cases[] = {
        // The frame's table: the card is named by --slot, 1 to 14, and must be one the frame reported.
        {"SYSCARD --qall", "SYSCARD -e -9000"},
        {"SYSCARD --slot 0 --qall", "SYSCARD -e -9000"},
        {"SYSCARD --slot 15 --qall", "SYSCARD -e -9000"},
        {"SYSCARD --slot x --qall", "SYSCARD -e -9000"},
        {"SYSCARD --slot -3 --qall", "SYSCARD -e -9000"},
        {"UICARD --slot 6 --qall", "UICARD -e -9000"},
        {"MECARD --slot 7 --qall", "MECARD -e -9000"},
        {"GPIO --slot 8 -s 1", "GPIO -e -9000"},
        {"GPIO", "GPIO -e -9000"},
        {"ATRN", "ATRN -e -9000"},
        // The M/E card's banks: 0 the half M/E, 1 and up the full ones.
        {"KEY --slot 8 --key 0 --qsettings", "KEY -e -9000"},
        {"KEY --slot 8 --me 9 --key 0 --qsettings", "KEY -e -9000"},
        {"KEY --slot 8 --me -1 --key 0 --qsettings", "KEY -e -9000"},
        // The card's handler: neither a query nor an action, or a channel it lacks.
        {"SYSCARD --slot 14", "SYSCARD -e -8999"},
        {"SYSCARD --slot 14 --bogus", "SYSCARD -e -8999"},
        {"MECARD --slot 8", "MECARD -e -8999"},
        {"UICHAN --slot 5 --qsettings", "UICHAN -e -8999"},
        {"UICHAN --slot 5 --ch 9 --qsettings", "UICHAN -e -8999"},
    };
    for (const ExactCase& k : cases)
        EXPECT_EQ(c.Ask(k.line), k.answer) << "line \"" << k.line << "\"";

    // The service table's diagnostics need a board type of 0 to 4.
    for (const char* line : {"DIAG", "DIAG -t 9", "DIAG -t x"})
        EXPECT_EQ(c.Ask(line), "DIAG -e -9994  Input type out of range.\r\n") << line;
}

struct QueryCase {
    const char* line;
    const char* start;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

TEST_F(ConsoleEndToEnd, queriesOnCardsAnswerTheValuesOfTheAppliedDocument) {
    Client& c = Connect();
    const QueryCase cases[] = {
        // The system card's hardware identity and power supplies are not taken from messages.
        {"SYSCARD --slot 14 --qstatus --norecurse",
         "SYSCARD -e +0000<SystemCard Num=\"0\">",
         {"<CardState>2</CardState>", "<FanTrayPresent>1</FanTrayPresent>", "</SystemCard>"},
         {"<VidRef", "<Enet", "<PowerSupply", "<StaticIP>", "<HWCardID>7</HWCardID>", "<HWRearID>4</HWRearID>"}},
        {"syscard --slot 14 --qstatus --norecurse",
         "SYSCARD -e +0000<SystemCard Num=\"0\">",
         {"<DDRPresent>1</DDRPresent>"},
         {"<HWFab>3</HWFab>"}},
        // The live Ethernet port keeps nothing, so the frame's addresses never reach the answer.
        {"SYSCARD --slot 14 --qall",
         "SYSCARD -e +0000<SystemCard Num=\"0\">",
         {"<CardState>2</CardState>", "<GPIState>3</GPIState>", "<FrameFormat>10</FrameFormat>", "<RefType>1</RefType>",
          "<PowerSupply Num=\"1\">", "</SystemCard>"},
         {"10.1.20.40", "00:50:C2:4A:10:07", "<HWCardID>7</HWCardID>", "<FanFail>1</FanFail>"}},
        {"MECARD --slot 8 --qall",
         "MECARD -e +0000<MECard Num=\"0\">",
         {"<HWCardID>16</HWCardID>", "<TransTime>45</TransTime>", "<Hue>120</Hue>", "<Opacity>80.000000</Opacity>",
          "<AuxMixerType>1</AuxMixerType>", "</MECard>"},
         {}},
        {"ME --slot 8 --me 1 --qsettings --norecurse",
         "ME -e +0000<ME Num=\"0\">",
         {"<TransTime>45</TransTime>", "<TransCurve>1</TransCurve>", "</ME>"},
         {}},
        {"KEY --slot 8 --me 1 --key 0 --qsettings --norecurse",
         "KEY -e +0000<Key Num=\"0\">",
         {"<Clip>25.500000</Clip>", "<Gain>1.500000</Gain>", "<FillType>1</FillType>", "<AlphaBtn>4</AlphaBtn>"},
         {"<AlphaSrc"}},
        {"KEYC --slot 8 --me 2 --key 1 --qsettings --norecurse",
         "KEYC -e +0000<Key Num=\"1\">",
         {"<Clip>42.500000</Clip>", "<ChrMode>1</ChrMode>", "<Hue>120</Hue>", "<ChrClip>30</ChrClip>"},
         {}},
        // A card section has no values of its own: without its children the answer is empty.
        {"MECARD --slot 8 --qall --norecurse", "MECARD -e +0000", {}, {"<"}},
        {"UICARD --slot 5 --qall",
         "UICARD -e +0000<UICard Num=\"2\">",
         {"<HWCardID>9</HWCardID>", "<ActiveConn>2</ActiveConn>", "<SamplePhs>3</SamplePhs>", "</UICard>"},
         {}},
        {"UICARD --slot 5 --qall --norecurse", "UICARD -e +0000", {}, {"<"}},
        {"UICHAN --slot 5 --ch 1 --qsettings --norecurse",
         "UICHAN -e +0000<UIChannel Num=\"1\">",
         {"<ActiveConn>2</ActiveConn>"},
         {"<HD15Conn"}},
    };
    for (const QueryCase& k : cases) {
        const std::string answer = c.Ask(k.line);
        EXPECT_TRUE(StartsWith(answer, k.start)) << k.line << "\n" << Head(answer);
        for (const char* part : k.present)
            EXPECT_TRUE(EndToEndContains(answer, part)) << k.line << " lacks " << part << "\n" << answer;
        for (const char* part : k.absent)
            EXPECT_FALSE(EndToEndContains(answer, part)) << k.line << " holds " << part << "\n" << answer;
    }
}

TEST_F(ConsoleEndToEnd, everyCardTheFrameReportsAnswersItsQueryThroughItsSlot) {
    // The fixture's slots: the module type reported, the word that queries that card, its section and, where the
    // document gave the card one, its hardware identifier (for the system card, which takes no identity from
    // messages, its card state).
    const struct {
        int slot;
        ModuleType type;
        const char* word;
        const char* section;
        const char* value;
    } cards[] = {
        {1, MODULE_NATIVE_INPUT, "NICARD", "<NICard Num=\"0\">", "<HWCardID>3</HWCardID>"},
        {2, MODULE_NATIVE_INPUT, "NICARD", "<NICard Num=\"1\">", "<HWCardID>3</HWCardID>"},
        {3, MODULE_UNIVERSAL_INPUT, "UICARD", "<UICard Num=\"0\">", nullptr},
        {4, MODULE_UNIVERSAL_INPUT, "UICARD", "<UICard Num=\"1\">", nullptr},
        {5, MODULE_UNIVERSAL_INPUT, "UICARD", "<UICard Num=\"2\">", "<HWCardID>9</HWCardID>"},
        {8, MODULE_ME, "MECARD", "<MECard Num=\"0\">", "<HWCardID>16</HWCardID>"},
        {9, MODULE_DVE, "DVECARD", "<DVECard Num=\"0\">", nullptr},
        {10, MODULE_DVE, "DVECARD", "<DVECard Num=\"1\">", "<HWCardID>12</HWCardID>"},
        {11, MODULE_MULTIVIEWER, "MVCARD", "<MVCard Num=\"0\">", "<HWCardID>21</HWCardID>"},
        {12, MODULE_UNIVERSAL_OUTPUT, "UOCARD", "<UOCard Num=\"1\">", "<HWCardID>14</HWCardID>"},
        {13, MODULE_NAC, "NACARD", "<NACard Num=\"2\">", "<HWCardID>15</HWCardID>"},
        {14, MODULE_SYSTEM, "SYSCARD", "<SystemCard Num=\"0\">", "<CardState>2</CardState>"},
    };
    const int emptySlots[] = {6, 7};

    FrameStatus* status = GetFrameStatus();
    ASSERT_NE(status, nullptr);
    Client& c = Connect();
    for (const auto& card : cards) {
        ASSERT_EQ(status->GetSlotModuleType(static_cast<SlotNumber>(card.slot)), card.type) << "slot " << card.slot;
        const std::string line = std::string(card.word) + " --slot " + std::to_string(card.slot) + " --qall";
        const std::string answer = c.Ask(line);
        EXPECT_TRUE(StartsWith(answer, std::string(card.word) + " -e +0000" + card.section)) << line << "\n"
                                                                                             << Head(answer);
        const std::string section(card.section);
        const std::string closing = "</" + section.substr(1, section.find(' ') - 1) + ">";
        EXPECT_TRUE(EndToEndContains(answer, closing)) << line << "\n" << Head(answer);
        if (card.value != nullptr) {
            EXPECT_TRUE(EndToEndContains(answer, card.value)) << line << "\n" << Head(answer);
        }
    }
    for (int slot : emptySlots) {
        ASSERT_EQ(status->GetSlotModuleType(static_cast<SlotNumber>(slot)), MODULE_NONE) << "slot " << slot;
        for (const auto& card : cards) {
            const std::string line = std::string(card.word) + " --slot " + std::to_string(slot) + " --qall";
            EXPECT_EQ(c.Ask(line), std::string(card.word) + " -e -9000") << line;
        }
    }
}

TEST_F(ConsoleEndToEnd, aLineSplitAcrossWritesRunsOnceWhenItsEndArrives) {
    Client& c = Connect();
    const std::string whole = c.Ask("SYSCARD --slot 14 --qstatus --norecurse");
    ASSERT_TRUE(StartsWith(whole, "SYSCARD -e +0000<SystemCard Num=\"0\">")) << Head(whole);

    const std::vector<std::vector<std::string>> splits = {
        {"SYSC", "ARD --slot 14 --qstatus --norecurse\r\n"},
        {"S", "YSCARD --sl", "ot 1", "4 --qstatus --nore", "curse", "\r", "\n"},
        {"SYSCARD --slot 14 --qstatus --norecurse", "\r\n"},
    };
    for (const auto& parts : splits)
        EXPECT_EQ(c.Exchange(parts), whole) << parts.front() << "|" << parts[1];

    // Two lines in one write, and a line's end arriving with the start of the next.
    EXPECT_EQ(c.Exchange({"95\r\n91\r\n"}), "95 -e -900091 -e -9000");
    EXPECT_EQ(c.Exchange({"9", "5\r\n9", "1\r\n"}), "95 -e -900091 -e -9000");
}

TEST_F(ConsoleEndToEnd, aPartialLineIsNotRunWhileAnotherClientIsServed) {
    Client& first = Connect();
    Client& second = Connect();
    // Both taken into the server's table, the first one first.
    ASSERT_EQ(first.Ask(""), "-e +0000");
    ASSERT_EQ(second.Ask(""), "-e +0000");

    first.Write("SYSCARD --slot 14 --qst");
    // The server reads every client on each poll, so by the time the second client is answered the first one's
    // bytes have been read, and nothing may have been answered for them.
    EXPECT_EQ(second.Ask("95"), "95 -e -9000");
    EXPECT_EQ(second.Ask("91"), "91 -e -9000");
    EXPECT_EQ(first.Pending(), "");
    const std::string answer = first.Exchange({"atus --norecurse\r\n"});
    EXPECT_TRUE(StartsWith(answer, "SYSCARD -e +0000<SystemCard Num=\"0\">")) << Head(answer);
    EXPECT_EQ(answer.find("SYSCARD -e", 1), std::string::npos) << "answered once\n" << answer;
}

TEST_F(ConsoleEndToEnd, backspaceRemovesThePreviousCharacter) {
    Client& c = Connect();
    const std::string query = c.Ask("SYSCARD --slot 14 --qstatus --norecurse");
    ASSERT_TRUE(StartsWith(query, "SYSCARD -e +0000<SystemCard Num=\"0\">")) << Head(query);

    const struct {
        std::vector<std::string> parts;
        std::string answer;
    } cases[] = {
        {{"SYSCARDX\b --slot 14 --qstatus --norecurse\r\n"}, query},
        {{"SYSCARQ\bD --slot 13\b4 --qstatus --norecurse\r\n"}, query},
        {{"SYSCARDZZ", "\b\b --slot 14 --qstatus --norecurse\r\n"}, query},
        {{"\b\b\bSYSCARD --slot 14 --qstatus --norecurse\r\n"}, query},
        {{"95\b\b\r\n"}, "-e +0000"},
        {{"95\b\b\b\b\r\n"}, "-e +0000"},
        {{"95\b1\r\n"}, "91 -e -9000"},
        {{"BOGUSX\b\r\n"}, "BOGUS-e -9000"},
        {{"SYSCARD --slot 14 --qstatus --norecurse" + std::string(21, '\b') + "\r\n"}, "SYSCARD -e -8999"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.Exchange(k.parts), k.answer) << k.parts.front();
}

TEST_F(ConsoleEndToEnd, severalClientsAreServedSideBySide) {
    std::vector<Client*> several;
    // Two per client address; a third from the same address would replace the second.
    for (int i = 0; i < 2; ++i)
        several.push_back(&Connect());
    for (Client* c : several)
        c->Write("UICARD --slot 5 --qall\r\n");
    for (Client* c : several) {
        const std::string answer = c->Exchange({});
        EXPECT_TRUE(StartsWith(answer, "UICARD -e +0000<UICard Num=\"2\">")) << Head(answer);
        EXPECT_TRUE(EndToEndContains(answer, "<SamplePhs>3</SamplePhs>")) << Head(answer);
    }
}

} // namespace

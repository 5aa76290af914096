// The remote-control commands against the memory registers, the bus translator's file and the frame: what a client
// receives, and what changes behind it.
#include "RemoteRig.h"

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "live/BusTranslator.h"
#include "panel/LCDScreen.h"
#include "remote/RemoteCmdMgr.h"

#include "support/RecordingGui.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace remote_rig;
using frame_command_rig::Value;
using memory_rig::Contains;
using memory_rig::ReadText;
using memory_rig::WriteText;

// The panel hub records remote recalls.
class RecallHub : public memory_rig::FakeHub {
public:
    int SetForRemoteMemoryRecall(int n) override {
        recalls.push_back(n);
        return 0;
    }
    std::vector<int> recalls;
};

class RemoteCommands : public RemoteRig {
protected:
    void SetUp() override {
        RemoteRig::SetUp();
        SetCtrlMainMgr(&recallHub);
    }

    QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

    RecallHub recallHub;
};

TEST_F(RemoteCommands, presetRecallsAStoredRegisterThroughThePanelsMemorySection) {
    StoreRegister(5);
    StoreRegister(1000);
    auto client = Connect();
    EXPECT_EQ(client->Exchange("PRESET R 5\r\n"), kPrompt);
    EXPECT_EQ(client->Exchange("preset r 1000\r\n"), kPrompt);
    // Text that is not a number reads as register 0, which is not stored.
    EXPECT_EQ(client->Exchange("PRESET R abc\r\n"), Error(10));
    EXPECT_EQ(recallHub.recalls, (std::vector<int>{5, 1000}));

    SetCtrlMainMgr(nullptr);
    EXPECT_EQ(client->Exchange("PRESET R 5\r\n"), Error(9)) << "no panel hub";
}

TEST_F(RemoteCommands, memlistGivesTheStoredRegistersBelow1000WithLockAndDescription) {
    auto client = Connect();
    EXPECT_EQ(client->Exchange("MEMLIST\r\n"), kPrompt) << "nothing stored";

    for (int n : {3, 12, 1000})
        StoreRegister(n);
    PresetMgr& registers = *GetPresetMgr();
    registers.setLock(3, true);
    registers.setDescription(3, QStringLiteral("Opening"));
    registers.setDescription(12, QString());
    EXPECT_EQ(client->Exchange("MEMLIST\r\n"), "\"3,1,1,Opening\"\"12,1,0,\"" + kPrompt);

    // A description the keyboards let in beyond 8 bits reaches the client unchanged, in UTF-8.
    registers.setDescription(3, QStringLiteral("Café €"));
    EXPECT_EQ(client->Exchange("MEMLIST\r\n"), "\"3,1,1,Café €\"\"12,1,0,\"" + kPrompt);
}

TEST_F(RemoteCommands, memgetSendsEitherFileOfAStoredRegisterAsStored) {
    StoreRegister(5);
    auto client = Connect();
    EXPECT_EQ(client->Exchange("MEMGET 5 C\r\n"), Bytes(ReadText(CtrlFile(5))) + kPrompt);
    EXPECT_EQ(client->Exchange("memget 5 f\r\n"), Bytes(ReadText(FrameFile(5))) + kPrompt);
    EXPECT_TRUE(Contains(ReadText(CtrlFile(5)), "<CtrlMEM"));
    EXPECT_TRUE(Contains(ReadText(FrameFile(5)), "<Frame"));
    // Another selector sends nothing; a register that is not stored or out of range is out of range.
    EXPECT_EQ(client->Exchange("MEMGET 5 X\r\n"), kPrompt);
    EXPECT_EQ(client->Exchange("MEMGET 7 C\r\n"), Error(2));
    EXPECT_EQ(client->Exchange("MEMGET 1001 C\r\n"), Error(2));
}

TEST_F(RemoteCommands, memputStoresBothFilesOfARegisterThatMemgetThenReturns) {
    StoreRegister(5);
    GetPresetMgr()->setDescription(5, QStringLiteral("Copied"));
    const QByteArray control = Bytes(ReadText(CtrlFile(5)));
    const QByteArray frameFile = Bytes(ReadText(FrameFile(5)));
    auto client = Connect();

    ExpectDocument(control.size());
    client->Send("MEMPUT 9 C\r\n");
    EXPECT_EQ(client->ReadUntil("\n"), "\n") << "the go-ahead";
    EXPECT_EQ(client->Exchange(control), kPrompt);
    EXPECT_FALSE(GetPresetMgr()->Exist(9)) << "a register is complete with both files";
    ExpectDocument(frameFile.size());
    client->Send("MEMPUT 9 F\r\n");
    EXPECT_EQ(client->ReadUntil("\n"), "\n");
    EXPECT_EQ(client->Exchange(frameFile), kPrompt);

    EXPECT_TRUE(GetPresetMgr()->Exist(9));
    EXPECT_EQ(GetPresetMgr()->getDescription(9), QStringLiteral("Copied"));
    EXPECT_EQ(ReadText(CtrlFile(9)), ReadText(CtrlFile(5)));
    EXPECT_EQ(client->Exchange("MEMGET 9 F\r\n"), frameFile + kPrompt);
    EXPECT_EQ(client->Exchange("MEMLIST\r\n"), "\"5,1,0,Copied\"\"9,1,0,Copied\"" + kPrompt);
}

// A register stored again without a description reaches the pages that name registers by it (the map buttons
// page's register picker and Customs table) as a new description does: empty.
TEST_F(RemoteCommands, memputOfAnUnnamedRegisterClearsTheNameThePagesShow) {
    StoreRegister(3);
    GetPresetMgr()->setDescription(3, QString());
    const QByteArray unnamed = Bytes(ReadText(CtrlFile(3)));
    GetPresetMgr()->setDescription(3, QStringLiteral("Opening"));
    RecordingGui gui;
    auto client = Connect();
    ExpectDocument(unnamed.size());
    client->Send("MEMPUT 3 C\r\n");
    ASSERT_EQ(client->ReadUntil("\n"), "\n");
    EXPECT_EQ(client->Exchange(unnamed), kPrompt);
    EXPECT_EQ(GetPresetMgr()->getDescription(3), QString());
    const GuiChange cleared{"2,3", "CB_DescButton", ""};
    EXPECT_NE(std::find(gui.changes.begin(), gui.changes.end(), cleared), gui.changes.end());
}

// The panel's memory keypad describes the register it last recalled; a client's MEMPUT that renames that register, or
// clears its name, changes what the keypad shows.
TEST_F(RemoteCommands, memputRenamesTheRegisterThePanelsMemoryKeypadDescribes) {
    StoreRegister(5);
    PresetMgr& registers = *GetPresetMgr();
    ASSERT_EQ(registers.SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    registers.setDescription(5, QStringLiteral("Opening"));
    const QByteArray renamed = Bytes(ReadText(CtrlFile(5)));
    registers.setDescription(5, QString());
    const QByteArray unnamed = Bytes(ReadText(CtrlFile(5)));
    registers.setDescription(5, QStringLiteral("Intro"));
    // The hub's memory section recalls it, as for a remote client's PRESET.
    ASSERT_EQ(recallHub.CtrlMain::SetForRemoteMemoryRecall(5), SYS_OK);
    LCDScreen& text = recallHub.GetMemoryPanel().GetLCD();
    const auto described = [&text] {
        return text.GetText(LABEL_LCD_BOTTOM, LCD_COLUMN_2) + text.GetText(LABEL_LCD_BOTTOM, LCD_COLUMN_3);
    };
    // Ten characters, filled with blanks.
    ASSERT_EQ(described(), "Intro     ");

    const struct {
        const char* what;
        QByteArray document;
        std::string described;
    } cases[] = {{"renamed", renamed, "Opening   "}, {"name cleared", unnamed, "          "}};
    auto client = Connect();
    for (const auto& c : cases) {
        ExpectDocument(c.document.size());
        client->Send("MEMPUT 5 C\r\n");
        ASSERT_EQ(client->ReadUntil("\n"), "\n") << c.what;
        EXPECT_EQ(client->Exchange(c.document), kPrompt) << c.what;
        EXPECT_EQ(described(), c.described) << c.what;
    }
}

// A control file that brings a short-cut key takes it from the register that had it, as an assignment on the
// Memory page does: the key recalls one register, the one given it last, and the other is shown without it.
TEST_F(RemoteCommands, memputOfARegisterWithAKeyTakesTheKeyFromTheRegisterThatHadIt) {
    StoreRegister(3);
    StoreRegister(5);
    PresetMgr& registers = *GetPresetMgr();
    registers.setKeyAssign(5, 3);
    const QByteArray withKey = Bytes(ReadText(CtrlFile(5)));
    registers.setKeyAssign(3, 3);
    ASSERT_EQ(registers.getKeyAssign(5), 0);
    bridge.calls.clear();
    auto client = Connect();
    ExpectDocument(withKey.size());
    client->Send("MEMPUT 5 C\r\n");
    ASSERT_EQ(client->ReadUntil("\n"), "\n");
    EXPECT_EQ(client->Exchange(withKey), kPrompt);

    EXPECT_EQ(registers.getKeyAssign(5), 3);
    EXPECT_EQ(registers.getKeyAssign(3), 0);
    EXPECT_EQ(registers.getMemoryWithKeyAssign(3), 5);
    EXPECT_PRED2(Contains, ReadText(CtrlFile(3)), Value(DL_KeyAssign, "0"));
    EXPECT_NE(std::find(bridge.calls.begin(), bridge.calls.end(), "Avail 3 1 0 0 Reg-3"), bridge.calls.end())
        << "register 3 is still shown with the key";

    // A file without a key takes none.
    registers.setKeyAssign(3, 7);
    ExpectDocument(withKey.size());
    client->Send("MEMPUT 3 C\r\n");
    ASSERT_EQ(client->ReadUntil("\n"), "\n");
    std::string noKey = withKey.toStdString();
    const std::string keyed = Value(DL_KeyAssign, "3");
    ASSERT_NE(noKey.find(keyed), std::string::npos);
    noKey.replace(noKey.find(keyed), keyed.size(), Value(DL_KeyAssign, "0"));
    EXPECT_EQ(client->Exchange(Bytes(noKey)), kPrompt);
    EXPECT_EQ(registers.getKeyAssign(3), 0);
    EXPECT_EQ(registers.getKeyAssign(5), 3);
}

TEST_F(RemoteCommands, memputRefusesWhatIsNotTheRegistersFileAndKeepsTheOldOne) {
    StoreRegister(5);
    const std::string before = ReadText(CtrlFile(5));
    const std::string frameFile = ReadText(FrameFile(5));
    auto client = Connect();
    struct Case {
        const char* name;
        QByteArray document;
    };
    const std::vector<Case> cases = {
        {"not well-formed", "<CtrlMEM Num=\"0\"><Description>x</CtrlMEM>"},
        {"the frame file sent as the control file", Bytes(frameFile) + "</CtrlMEM>"},
        {"another root", "<Other>1</Other></CtrlMEM>"},
    };
    for (const Case& c : cases) {
        ExpectDocument(c.document.size());
        client->Send("MEMPUT 5 C\r\n");
        ASSERT_EQ(client->ReadUntil("\n"), "\n") << c.name;
        EXPECT_EQ(client->Exchange(c.document), Error(3)) << c.name;
        EXPECT_EQ(ReadText(CtrlFile(5)), before) << c.name;
    }
    EXPECT_EQ(client->Exchange("MEMPUT 1001 C\r\n"), Error(2));
    EXPECT_EQ(client->Exchange("MEMPUT 5 X\r\n"), Error(10));
    EXPECT_EQ(client->Exchange("MEMPUT 5\r\n"), Error(1));
    EXPECT_TRUE(QDir(QString::fromStdString(DataDir() + "/MEM")).entryList({"*.part"}, QDir::Files).isEmpty());
}

// What follows the end tag in a later piece but within the same pause (the sender's closing line end) belongs to the
// document; it is no command line of its own.
TEST_F(RemoteCommands, memputTakesALineEndAfterTheEndTagIntoTheDocument) {
    StoreRegister(5);
    const QByteArray control = Bytes(ReadText(CtrlFile(5)));
    ASSERT_LT(control.size(), 8000) << "the whole document fits the receive buffer";
    auto client = Connect();
    ExpectDocument(control.size() + 2);
    client->Send("MEMPUT 5 C\r\n");
    ASSERT_EQ(client->ReadUntil("\n"), "\n");
    ASSERT_TRUE(AwaitPause()) << "the collection looked before the document came";
    client->Send(control);
    client->Send("\r\n");
    EXPECT_EQ(client->ReadReply(), kPrompt);
    const QByteArray record = "\"5,1,0," + GetPresetMgr()->getDescription(5).toUtf8() + "\"";
    EXPECT_EQ(client->Exchange("MEMLIST\r\n"), record + kPrompt)
        << "one prompt for the document, none for its line end";
    EXPECT_EQ(ReadText(CtrlFile(5)), control.toStdString());
}

TEST_F(RemoteCommands, aSilentOrEndlessMemputIsRefusedAndOtherClientsWaitForIt) {
    StoreRegister(5);
    const std::string before = ReadText(CtrlFile(5));
    auto silent = Connect();
    auto other = Connect();

    // A transfer that never starts is given up after four pauses.
    std::atomic<int> pauses{0};
    SetDocumentPause([&](const RemoteArrivalWait&) { ++pauses; });
    EXPECT_EQ(silent->Exchange("MEMPUT 5 C\r\n"), "\n" + Error(3));
    EXPECT_EQ(pauses, 4);

    // The pauses hold until the other client's line has been seen to wait.
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    SetDocumentPause([&](const RemoteArrivalWait&) {
        std::unique_lock<std::mutex> lock(gate);
        opened.wait(lock, [&] { return open; });
    });
    silent->Send("MEMPUT 5 C\r\n");
    ASSERT_EQ(silent->ReadUntil("\n"), "\n");
    silent->Send("<CtrlMEM Num=\"0\">");
    other->Send("CUT\r\n");
    EXPECT_TRUE(other->StaysSilent()) << "no other client's line is handled while a document is collected";
    {
        std::lock_guard<std::mutex> lock(gate);
        open = true;
    }
    opened.notify_all();
    EXPECT_EQ(silent->ReadReply(), Error(3)) << "the sender fell silent before the end tag";
    EXPECT_EQ(other->ReadReply(), kPrompt) << "the waiting line is handled once the collection has ended";

    // A document far beyond any register file is taken in and refused.
    const QByteArray huge = "<CtrlMEM Num=\"0\">" + QByteArray(RemoteCmdMgr::kMaxDocumentBytes, ' ') + "</CtrlMEM>";
    ExpectDocument(huge.size());
    silent->Send("MEMPUT 5 C\r\n");
    ASSERT_EQ(silent->ReadUntil("\n"), "\n");
    silent->Send(huge);
    EXPECT_EQ(silent->ReadReply(), Error(3));
    EXPECT_EQ(ReadText(CtrlFile(5)), before);
    EXPECT_EQ(silent->Exchange("CUT\r\n"), kPrompt);
}

TEST_F(RemoteCommands, sysgetSendsTheBusTranslatorsFileAndSysputChangesNothing) {
    BusTranslator* translator = GetBusTranslator();
    ASSERT_NE(translator, nullptr);
    // As the program starts it: with its file in the data directory.
    translator->Initialize(0, true);
    const std::string path = translator->GetFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()));
    ASSERT_GE(translator->Save(), 0);
    const std::string stored = ReadText(path);
    ASSERT_FALSE(stored.empty());
    auto client = Connect();
    EXPECT_EQ(client->Exchange("SYSGET 0\r\n"), Bytes(stored) + kPrompt);
    EXPECT_EQ(client->Exchange("SYSGET ABC\r\n"), Bytes(stored) + kPrompt);
    EXPECT_EQ(client->Exchange("SYSPUT 0\r\n"), kPrompt);
    EXPECT_EQ(ReadText(path), stored);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    EXPECT_EQ(client->Exchange("SYSGET 0\r\n"), Error(10));
}

// The panel's transition section, as far as a cut goes: it sends the M/E's cut when it sees the cut button pressed.
class CutSection : public FrameObserverInterface {
public:
    explicit CutSection(FrameComm& link) : m_link(link) {}
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        std::lock_guard<std::mutex> lock(m_guard);
        events.push_back(std::to_string(event) + " " + text);
        if (std::string(text) == "0 0 1 1 1")
            m_link.SetCUT(MIXER_PANEL, 0);
        return 0;
    }
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(m_guard);
        return events;
    }

private:
    FrameComm& m_link;
    std::mutex m_guard;
    std::vector<std::string> events;
};

TEST_F(RemoteCommands, aCutAndAnAutoTransitionPressTheTransitionButtonsAndTheCutReachesTheFrame) {
    auto handler = std::make_unique<CtrlHandler>();
    CutSection section(command);
    handler->GetCustomHandler().RegisterObserver(&section);
    frame->SetCtrlHandler(std::move(handler));
    auto client = Connect();

    EXPECT_EQ(client->Exchange("CUT\r\n"), kPrompt);
    ASSERT_TRUE(fake->WaitForReceived(FakeFrame::Link::Command, 1, kWaitMs));
    const auto sent = CommandDocs();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_TRUE(Contains(sent[0], frame_command_rig::EmptyTag(DL_Cut))) << sent[0];

    EXPECT_EQ(client->Exchange("ATRN\r\n"), kPrompt);
    EXPECT_EQ(section.Events(), (std::vector<std::string>{"344 0 0 1 1 1", "344 0 0 1 0 1"}));
}

} // namespace

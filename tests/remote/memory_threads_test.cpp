// The memory registers reached from several threads at once, as the program has them: a remote client's commands on
// the server's thread, the panel's memory keys on a thread of their own and the Memory page's settings on the test's
// own thread, which stands for the GUI's. Each pair runs a bounded number of rounds while the other side runs; a
// thread sanitizer build reports any register read while another thread replaces it, and a watchdog fails a test
// whose threads wait for each other for good.
#include "RemoteRig.h"
#include "ThreadSides.h"

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "panel/LCDScreen.h"
#include "panel/MemoryPanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace remote_rig;
using namespace thread_sides;
using memory_rig::ReadText;

// Rounds a client runs, and at most the rounds the side on this process's own threads runs meanwhile: enough for the
// two sides to meet many times, few enough for a sanitizer build.
constexpr int kRounds = 40;
constexpr int kLocalRounds = 200;

// The touch screen as far as the panel's keys need one; it is told things from every thread.
class SharedGui : public IGuiControlInterface {
public:
    SharedGui() { SetGUIControl(this); }
    ~SharedGui() override { SetGUIControl(nullptr); }
    SharedGui(const SharedGui&) = delete;
    SharedGui& operator=(const SharedGui&) = delete;
    void FrameValueChanged(QString, QString, QVariant) override { ++changes; }
    std::atomic<int> changes{0};
};

class MemoryThreads : public RemoteRig {
protected:
    void SetUp() override {
        RemoteRig::SetUp();
        frame->SetCtrlHandler(std::make_unique<CtrlHandler>());
        ASSERT_EQ(Keypad().RegisterObservers(), SYS_OK);
    }
    void TearDown() override {
        Keypad().UnRegisterObservers();
        frame->SetCtrlHandler(nullptr);
        RemoteRig::TearDown();
    }

    MemoryPanel& Keypad() { return hub.GetMemoryPanel(); }
    void Press(eEMEMObj object, int index = 0) {
        Keypad().ButtonEvent(object, BUTTON_PRESSED, index);
        Keypad().ButtonEvent(object, BUTTON_RELEASED, index);
    }
    // What the keypad's RCL line says of the register it shows.
    std::string RecallLine() {
        LCDScreen& text = Keypad().GetLCD();
        return text.GetText(LABEL_LCD_BOTTOM, LCD_COLUMN_2) + text.GetText(LABEL_LCD_BOTTOM, LCD_COLUMN_3);
    }
    // The Memory page's settings, as the page sends them.
    void Page(const char* device, const char* property, const QVariant& value) {
        frame->SetValue(device, property, value);
    }
    void PageRename(int n, const QString& name) {
        Page("Description", "MEM_Info", QString::number(n) + QLatin1Char(',') + name);
    }

    // Register n's control file as it is now, with the given name.
    QByteArray ControlFileNamed(int n, const QString& name) {
        GetPresetMgr()->setDescription(n, name);
        return QByteArray::fromStdString(ReadText(CtrlFile(n)));
    }

    // A client on its own thread sends register 5's control file, one after the other of the documents given, once a
    // round. Each must be taken.
    std::unique_ptr<Side> ClientPutting(std::vector<QByteArray> documents) {
        ExpectDocument(documents.front().size());
        return std::make_unique<Side>([this, documents = std::move(documents)] {
            auto client = Connect();
            for (int round = 0; round < kRounds; ++round) {
                const QByteArray& document = documents[static_cast<std::size_t>(round) % documents.size()];
                client->Send("MEMPUT 5 C\r\n");
                ASSERT_EQ(client->ReadUntil("\n"), "\n") << "round " << round;
                ASSERT_EQ(client->Exchange(document), kPrompt) << "round " << round;
            }
        });
    }

    // The panel's RCL 5, then CLEAR and 5 again, round after round, on a thread of its own: each 5 builds register
    // 5's recall and shows its name, each CLEAR drops them. It ends showing register 5.
    std::unique_ptr<Side> PanelShowingFive(const std::atomic<bool>& otherDone) {
        return std::make_unique<Side>([this, &otherDone] {
            Press(EMEM_RCL);
            Press(EMEM_NUMBER, 5);
            for (int round = 0; round < kLocalRounds && !otherDone; ++round) {
                Press(EMEM_CLEAR);
                Press(EMEM_NUMBER, 5);
            }
        });
    }

    SharedGui gui;
};

std::string Padded(const QString& name) {
    return (name.toStdString() + std::string(10, ' ')).substr(0, 10);
}

// A client stores register 5's control file while the page renames register 5: each rename and each file is whole,
// and the name stays one of those given.
TEST_F(MemoryThreads, aPageRenameAndAClientsMemputOfTheSameRegisterKeepItWhole) {
    StoreRegister(5);
    ASSERT_EQ(GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    const QByteArray opening = ControlFileNamed(5, QStringLiteral("Opening"));
    const QByteArray closing = ControlFileNamed(5, QStringLiteral("Closing"));
    Watchdog watchdog("a page rename against a client's MEMPUT");

    auto client = ClientPutting({opening, closing});
    for (int round = 0; round < kLocalRounds && !client->Done(); ++round)
        PageRename(5, round % 2 == 0 ? QStringLiteral("PageA") : QStringLiteral("PageB"));
    client->Join();

    const QString name = GetPresetMgr()->getDescription(5);
    EXPECT_TRUE(name == "Opening" || name == "Closing" || name == "PageA" || name == "PageB") << name.toStdString();
    EXPECT_TRUE(GetPresetMgr()->Exist(5));
    const auto client2 = Connect();
    EXPECT_EQ(client2->Exchange("MEMLIST\r\n"), "\"5,1,0," + name.toLatin1() + "\"" + kPrompt);
}

// The panel's RCL line names register 5 while a client's MEMPUT replaces it: the line ends naming it as it is.
TEST_F(MemoryThreads, thePanelsRecallLineNamesTheRegisterAClientReplacesAsItIsNow) {
    StoreRegister(5);
    ASSERT_EQ(GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    const QByteArray opening = ControlFileNamed(5, QStringLiteral("Opening"));
    const QByteArray closing = ControlFileNamed(5, QStringLiteral("Closing"));
    Watchdog watchdog("the panel's RCL line against a client's MEMPUT");

    auto client = ClientPutting({opening, closing});
    std::atomic<bool> clientDone{false};
    auto panel = PanelShowingFive(clientDone);
    client->Join();
    clientDone = true;
    panel->Join();

    EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 5);
    EXPECT_EQ(RecallLine(), Padded(GetPresetMgr()->getDescription(5)));
}

// A client lists the registers and reads register 5's files while the panel stores register 5 (STR 5 ENTER) again
// and again: each answer is whole.
TEST_F(MemoryThreads, aClientsMemlistAndMemgetWhileThePanelStoresTheRegisterAreWhole) {
    StoreRegister(5);
    ASSERT_EQ(GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    GetPresetMgr()->setDescription(5, QStringLiteral("Opening"));
    Watchdog watchdog("a client's MEMLIST and MEMGET against the panel's store");

    Side client([this] {
        auto remote = Connect();
        for (int round = 0; round < kRounds; ++round) {
            EXPECT_EQ(remote->Exchange("MEMLIST\r\n"), "\"5,1,0,Opening\"" + kPrompt) << "round " << round;
            const QByteArray control = remote->Exchange("MEMGET 5 C\r\n");
            EXPECT_TRUE(control.contains("<CtrlMEM") && control.contains("</CtrlMEM>") && control.endsWith(kPrompt))
                << "round " << round << ": " << control.toStdString();
        }
    });
    for (int round = 0; round < kLocalRounds && !client.Done(); ++round) {
        Press(EMEM_STR);
        Press(EMEM_MODULE_ME, 0);
        Press(EMEM_NUMBER, 5);
        Press(EMEM_ENTER);
        Press(EMEM_STR);
    }
    client.Join();
    EXPECT_EQ(Keypad().GetLastStored(), 5);
}

// The page renames register 5, and so redraws the keypad's lamps and lines from the register being recalled, while
// the panel's keys build and drop register 5's recall: the line ends naming register 5 as the page last named it.
TEST_F(MemoryThreads, aPageRenameWhileThePanelsKeysChangeTheRecalledRegisterLeavesTheLineRight) {
    StoreRegister(5);
    ASSERT_EQ(GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    Watchdog watchdog("a page rename against the panel's keys");

    std::atomic<bool> pageDone{false};
    auto panel = PanelShowingFive(pageDone);
    QString last;
    for (int round = 0; round < kLocalRounds && !panel->Done(); ++round) {
        last = QStringLiteral("Page%1").arg(round);
        PageRename(5, last);
    }
    pageDone = true;
    panel->Join();

    EXPECT_EQ(GetPresetMgr()->getDescription(5), last);
    EXPECT_EQ(RecallLine(), Padded(last));
}

// STORE, RECALL and Off on the Memory page while a client recalls register 5 (PRESET R 5): the page's mode goes
// through the manager to the keypad, the client's recall through the keypad to the manager; neither waits for the
// other for good.
TEST_F(MemoryThreads, thePagesModeButtonsAndAClientsPresetRecallBothFinish) {
    StoreRegister(5);
    ASSERT_EQ(GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    Watchdog watchdog("the page's STORE, RECALL and Off against a client's PRESET R 5");

    Side client([this] {
        auto remote = Connect();
        for (int round = 0; round < kRounds; ++round) {
            const QByteArray reply = remote->Exchange("PRESET R 5\r\n");
            // Refused only while the page's own store or recall runs.
            EXPECT_TRUE(reply == kPrompt || reply == Error(9)) << "round " << round << ": "
                                                                             << reply.toStdString();
        }
    });
    for (int round = 0; round < kLocalRounds && !client.Done(); ++round)
        for (int mode : {kMemoryModeStore, kMemoryModeRecall, kMemoryModeNone})
            Page("Mode", "MEM_Action", mode);
    client.Join();

    const auto remote = Connect();
    EXPECT_EQ(remote->Exchange("PRESET R 5\r\n"), kPrompt);
    EXPECT_EQ(Keypad().GetLastRecalled(), 5);
}

} // namespace

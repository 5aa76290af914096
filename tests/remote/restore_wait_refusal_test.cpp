// While a restore waits for Restart: every writer of a file the controller keeps, reached the way the program reaches
// it (a page's triple, the panel, a custom button, a remote client, the owner's own save), leaves the restored data
// directory as the restore left it and says so on the screen; and every recall of a memory register is refused the
// same way, as the restored register is not the one the screens name.
#include "RemoteRig.h"

#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/NVMgr.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameRegistersIF.h"
#include "model/ShotBoxVars.h"
#include "panel/CustomMap.h"
#include "panel/MemoryPanel.h"
#include "remote/RemotePanelVars.h"

#include "support/RecordingPanel.h"
#include "support/RecordingProcessRunner.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace remote_rig;
using memory_rig::Contains;
using memory_rig::ReadText;
using memory_rig::WriteText;

constexpr char kRefusalTitle[] = "Error: Save refused";
// A refusal names what it refused.
constexpr char kRecallRefusalTitle[] = "Error: Recall refused";
constexpr char kResetRefusalTitle[] = "Error: Reset refused";

class RestoreWaitRefusal : public RemoteRig {
protected:
    void SetUp() override {
        RemoteRig::SetUp();
        frame->SetCtrlHandler(std::make_unique<CtrlHandler>());
        ASSERT_EQ(Keypad().RegisterObservers(), SYS_OK);
        // The owners read this data directory, as a start does.
        GetSystemVars()->ReadAfresh();
        GetAllTransVars()->ReadAfresh();
        GetShotBoxVars()->ReadAfresh();
        getCustomMaps()->ReadAfresh();
        getRemotePanelVars()->ReadAfresh();
        getAuxUserDefined()->Load();
        GetShotBoxVars()->SetFrameIF(frame.get());

        // Register 5 as the backup holds it, then stored again as "Now" with another preview button: the restore
        // brings back the first.
        StoreRegister(5);
        const std::string backupFrame = ReadText(FrameFile(5));
        const std::string backupCtrl = ReadText(CtrlFile(5));
        hub.offset = 1;
        StoreRegister(5);
        ASSERT_EQ(GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
        ASSERT_EQ(GetPresetMgr()->setDescription(5, QStringLiteral("Now")), SYS_OK);
        ASSERT_EQ(GetPresetMgr()->setKeyAssign(5, 3), SYS_OK);
        frame->SetValue("1", "DVES_ShotSetKF", QString("6 9 1 2"));
        frame->SetValue("1", "DVES_ShotSetName", QString("Wide"));
        ASSERT_EQ(GetShotBoxVars()->GetSlot(0)->used, 1);
        // Every file there is (an owner the rig gives no file is not written).
        frame->DoSysSaveAll();

        // The restore: every file of the data directory is another now, register 5 the backup's.
        for (const std::string& file : Files())
            WriteText(file, "restored " + file);
        WriteText(FrameFile(5), backupFrame);
        WriteText(CtrlFile(5), backupCtrl);
        restored = Snapshot();
        frame->SetValue("RestoreDone", "SYS_BackupRestoreProperty", QString("Frame.txt"));
        ASSERT_TRUE(frame->IsRestoreAwaitingRestart());
        hub.recalled.clear();
        gui.messages.clear();
        TakeSent();
    }

    void TearDown() override {
        GetNonVolatileMgr()->SetRestoreAwaitingRestart(false);
        GetShotBoxVars()->SetFrameIF(nullptr);
        Keypad().UnRegisterObservers();
        frame->SetCtrlHandler(nullptr);
        RemoteRig::TearDown();
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        QDirIterator it(QString::fromStdString(DataDir()), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.push_back(it.next().toStdString());
        return files;
    }
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> contents;
        for (const std::string& file : Files())
            contents[file] = ReadText(file);
        return contents;
    }
    bool Refused(const char* title = kRefusalTitle) const {
        for (const std::string& message : gui.messages)
            if (Contains(message, title))
                return true;
        return false;
    }

public:
    // What the rows below reach: the frame's property setter, a client, the panel's memory keypad.
    Frame& Controller() { return *frame; }
    std::unique_ptr<RemoteClient> Client() { return Connect(); }
    MemoryPanel& Keypad() { return hub.GetMemoryPanel(); }
    void Press(eEMEMObj object, int index = 0) {
        Keypad().ButtonEvent(object, BUTTON_PRESSED, index);
        Keypad().ButtonEvent(object, BUTTON_RELEASED, index);
    }
    void PageRecall(int n) {
        frame->SetValue("Mode", "MEM_Action", static_cast<int>(kMemoryModeRecall));
        frame->SetValue("Num", "MEM_Action", n);
        frame->SetValue("Enter", "MEM_Action", 0);
    }

protected:
    memory_rig::MessageGui gui;
    RecordingPanel panel;
    RecordingProcessRunner runner;
    std::map<std::string, std::string> restored;
};

using Act = std::function<void(RestoreWaitRefusal&)>;

enum class Refused { Save, Recall, Reset };

struct RefusalRow {
    const char* what;
    Act act;
    // A recall: the frame is given no register. A reset: nothing is reset, and the controller does not restart.
    Refused refused = Refused::Save;
};

// Every writer of the files the controller keeps, and every recall, by the paths that reach it.
const RefusalRow kRefusalRows[] = {
    // Save All writes every file.
    {"Save All from the System page",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("System", "SystemState", 1); }},
    {"Save All on the panel's thread (its custom Save All button)",
     [](RestoreWaitRefusal& t) { std::thread([&t] { t.Controller().DoSysSaveAll(); }).join(); }},
    {"the configuration reset (the configuration question's Yes)",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("1", "RST_SystemReset", 0); }, Refused::Reset},
    {"Soft Reset ZRV-5300", [](RestoreWaitRefusal& t) { t.Controller().SetValue("2", "RST_SystemReset", 0); },
     Refused::Reset},
    {"Factory Reset, Reset All", [](RestoreWaitRefusal& t) { t.Controller().SetValue("0", "RST_SystemReset", 1); },
     Refused::Reset},
    {"Factory Reset, Reset and Save IP",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("0", "RST_SystemReset", 2); }, Refused::Reset},
    {"the factory reset of the control panel",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("1", "RST_SystemReset", 1); }, Refused::Reset},
    // The backup register 9999.
    {"a backup's register 9999",
     [](RestoreWaitRefusal& t) {
         t.Controller().SetValue("BackupFrameSettings", "SYS_BackupRestoreProperty", QString("Frame.txt"));
         t.Controller().SetValue("BackupDone", "SYS_BackupRestoreProperty", QString("Frame.txt"));
     }},
    // The memory registers' files.
    {"the panel's STR 5 ENTER",
     [](RestoreWaitRefusal& t) {
         t.Press(EMEM_STR);
         t.Press(EMEM_NUMBER, 5);
         t.Press(EMEM_ENTER);
     }},
    {"the Memory page's store of register 6",
     [](RestoreWaitRefusal& t) {
         t.Controller().SetValue("Mode", "MEM_Action", static_cast<int>(kMemoryModeStore));
         t.Controller().SetValue("Num", "MEM_Action", 6);
         t.Controller().SetValue("Enter", "MEM_Action", 0);
     }},
    {"the Memory page's rename",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("Description", "MEM_Info", QString("5,Renamed")); }},
    {"the Memory page's lock",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("Lock", "MEM_Info", QString("5,1")); }},
    {"the Memory page's short-cut key",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("KeyAssign", "MEM_Info", QString("5,4")); }},
    {"the Memory page's delete", [](RestoreWaitRefusal& t) { t.Controller().SetValue("Delete", "MEM_Action", 5); }},
    {"a client's MEMPUT",
     [](RestoreWaitRefusal& t) {
         auto client = t.Client();
         EXPECT_TRUE(client->Exchange("MEMPUT 5 C\r\n").startsWith("!ERR"));
     }},
    // The all-transition selections.
    {"All Trans Setup's Learn 3",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("", "TransitionAllTrans_Learn", QString("3")); }},
    {"a change of the all-transition selection (All Trans Setup, the Screens page)",
     [](RestoreWaitRefusal& t) { t.Controller().SetValue("0,3,101", "TransitionAllTrans_Sel", 1); }},
    // The DVE shot boxes.
    {"the DVE page's shot store",
     [](RestoreWaitRefusal& t) {
         t.Controller().SetValue("2", "DVES_ShotSetKF", QString("6 9 1 2"));
         EXPECT_EQ(GetShotBoxVars()->GetSlot(1)->used, 0);
     }},
    {"the DVE page's shot rename",
     [](RestoreWaitRefusal& t) {
         t.Controller().SetValue("1", "DVES_ShotSetName", QString("Tight"));
         EXPECT_EQ(GetShotBoxVars()->GetSlot(0)->name, "Wide");
     }},
    {"the DVE page's shot delete",
     [](RestoreWaitRefusal& t) {
         t.Controller().SetValue("1", "DVES_ShotDelete", QString());
         EXPECT_EQ(GetShotBoxVars()->GetSlot(0)->used, 1);
     }},
    // Each owner's own save and erase, whoever calls it.
    {"SysVar.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(GetSystemVars()->Save(), 0); }},
    {"BusTranslator.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(GetBusTranslator()->Save(), 0); }},
    {"Tally.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(GetTallyMgr()->Save(), 0); }},
    {"Shotbox.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(GetShotBoxVars()->Save(), 0); }},
    {"AllTrans.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(GetAllTransVars()->Save(), 0); }},
    {"CustomMap.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(getCustomMaps()->save(), 0); }},
    {"RemotePanel.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(getRemotePanelVars()->save(), 0); }},
    {"UserDefinedLists.txt's own save", [](RestoreWaitRefusal&) { EXPECT_LT(getAuxUserDefined()->Save(), 0); }},
    {"CtrlMemStartup.txt's own save", [](RestoreWaitRefusal&) { WritePanelStartupFile(); }},
    {"the registers' own erase",
     [](RestoreWaitRefusal&) {
         EXPECT_LT(GetPresetMgr()->DeleteNV(), 0);
         EXPECT_EQ(GetPresetMgr()->getDescription(5), QStringLiteral("Now"));
     }},
    {"SysVar.txt's own erase", [](RestoreWaitRefusal&) { EXPECT_LT(GetSystemVars()->DeleteNV(), 0); }},
    // Recalls of register 5.
    {"the panel's RCL 5 ENTER",
     [](RestoreWaitRefusal& t) {
         t.Press(EMEM_RCL);
         t.Press(EMEM_NUMBER, 5);
         t.Press(EMEM_ENTER);
     },
     Refused::Recall},
    {"the Memory or Screens page's recall of 5", [](RestoreWaitRefusal& t) { t.PageRecall(5); }, Refused::Recall},
    {"a custom button that recalls 5",
     [](RestoreWaitRefusal& t) {
         t.Controller().SendCustomButton(CustomBusEnum::FIRST, 2, CUSTOM_MAP_MEMORY, 5, BUTTON_PRESSED);
     },
     Refused::Recall},
    {"the short-cut key of 5", [](RestoreWaitRefusal& t) { t.Controller().SetValue("KeyPress", "MEM_Action", 3); },
     Refused::Recall},
    {"a client's PRESET R 5",
     [](RestoreWaitRefusal& t) {
         auto client = t.Client();
         EXPECT_TRUE(client->Exchange("PRESET R 5\r\n").startsWith("!ERR"));
     },
     Refused::Recall},
};

void PrintTo(const RefusalRow& row, std::ostream* out) {
    *out << row.what;
}

// Each row on a data directory just restored, as the program has it while the Restart note waits.
class RestoreWaitRefusalRows : public RestoreWaitRefusal, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(RestoreWaitRefusalRows, isRefusedWhileARestoreWaitsForRestart) {
    const RefusalRow& row = GetParam();
    SCOPED_TRACE(row.what);
    row.act(*this);
    QCoreApplication::processEvents();
    EXPECT_EQ(Snapshot(), restored) << "a restored file was written";
    switch (row.refused) {
    case Refused::Save:
        EXPECT_TRUE(Refused()) << "nothing said why";
        break;
    case Refused::Recall:
        EXPECT_TRUE(Refused(kRecallRefusalTitle)) << "the recall is not said refused";
        EXPECT_FALSE(Refused()) << "a recall is said refused as a save";
        EXPECT_TRUE(hub.recalled.empty()) << "the frame was given the restored register";
        break;
    case Refused::Reset:
        // Refused whole, before anything is reset: the operator sees why, as no restart follows.
        EXPECT_EQ(gui.messages.size(), 1u);
        EXPECT_TRUE(Refused(kResetRefusalTitle)) << "the reset is not said refused";
        EXPECT_TRUE(panel.calls.empty()) << "the panel was reset";
        for (const std::string& document : TakeSent())
            EXPECT_FALSE(Contains(document, "<Reset>")) << "the frame was reset";
        EXPECT_TRUE(runner.calls.empty()) << "the controller restarted";
        break;
    }
    // The restored files stay for the restart, which reads them.
    EXPECT_TRUE(frame->IsRestoreAwaitingRestart());
}

INSTANTIATE_TEST_SUITE_P(EveryWriterAndEveryRecall, RestoreWaitRefusalRows, ::testing::ValuesIn(kRefusalRows));

// A recall from outside the keypad (a client, a custom button, a short-cut key) refused while a restore waits: the
// store the operator is typing on the keypad stays armed as it was, and the refusal is said once.
struct OutsideRecallRow {
    const char* what;
    Act act;
};

const OutsideRecallRow kOutsideRecallRows[] = {
    {"a client's PRESET R 5",
     [](RestoreWaitRefusal& t) { EXPECT_TRUE(t.Client()->Exchange("PRESET R 5\r\n").startsWith("!ERR")); }},
    {"a custom button that recalls 5",
     [](RestoreWaitRefusal& t) {
         t.Controller().SendCustomButton(CustomBusEnum::FIRST, 2, CUSTOM_MAP_MEMORY, 5, BUTTON_PRESSED);
     }},
    {"the short-cut key of 5", [](RestoreWaitRefusal& t) { t.Controller().SetValue("KeyPress", "MEM_Action", 3); }},
};

TEST_F(RestoreWaitRefusal, anOutsideRecallLeavesTheKeypadAsItWasAndSaysSoOnce) {
    for (const OutsideRecallRow& row : kOutsideRecallRows) {
        SCOPED_TRACE(row.what);
        Press(EMEM_STR);
        Press(EMEM_NUMBER, 1);
        Press(EMEM_NUMBER, 2);
        ASSERT_EQ(GetPresetMgr()->GetActiveMode(), kMemoryModeStore);
        ASSERT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 12);
        gui.messages.clear();

        row.act(*this);
        QCoreApplication::processEvents();
        EXPECT_TRUE(hub.recalled.empty());
        EXPECT_EQ(GetPresetMgr()->GetActiveMode(), kMemoryModeStore) << "the store being typed was dropped";
        EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 12);
        ASSERT_EQ(gui.messages.size(), 1u);
        EXPECT_TRUE(Refused(kRecallRefusalTitle));
        Press(EMEM_STR);
    }
}

// A client's MEMPUT asked for before the restore, whose document arrives after it: the restored register's file is
// not written, and the client hears the refusal.
TEST_F(RestoreWaitRefusal, aMemputWhoseDocumentArrivesAfterTheRestoreIsRefusedAtTheWrite) {
    GetNonVolatileMgr()->SetRestoreAwaitingRestart(false);
    QString text = QString::fromStdString(ReadText(CtrlFile(5)));
    text.replace(QRegularExpression(QStringLiteral("<Desc>[^<]*</Desc>")), QStringLiteral("<Desc>FromRemote</Desc>"));
    const QByteArray document = text.toUtf8();
    ASSERT_TRUE(document.contains("<Desc>FromRemote</Desc>"));
    auto client = Connect();
    ExpectDocument(document.size());
    client->Send("MEMPUT 5 C\r\n");
    ASSERT_EQ(client->ReadUntil("\n"), "\n") << "the go-ahead";

    frame->SetValue("RestoreDone", "SYS_BackupRestoreProperty", QString("Frame.txt"));
    EXPECT_TRUE(client->Exchange(document).startsWith("!ERR"));
    EXPECT_EQ(Snapshot(), restored);
    EXPECT_TRUE(Refused());
    EXPECT_EQ(GetPresetMgr()->getDescription(5), QStringLiteral("Now")) << "the screens name the register as before";
}

} // namespace

// Every file the controller keeps in its data directory, with every writer of it, the thread the writer runs on,
// what a write that fails reports and what the writer does while a restore waits for Restart. One row per file and
// writer. Each writer runs on its own thread against the other side of the program: a writer on the GUI's thread
// (the test's own) or the remote-control port's against the panel's custom Save All, a writer on the panel's thread
// against the pages' changes of the shot boxes and the all-transition selection; a thread sanitizer build reports any
// object read while another thread changes it without its owner's lock.
#include "FakeHttpPanel.h"
#include "RemoteRig.h"

#include "foundation/GenericMUTEX.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "model/DVEChannel.h"
#include "model/ShotBoxVars.h"
#include "memory/PresetMgr.h"
#include "panel/CustomTranslator.h"
#include "panel/MemoryPanel.h"
#include "support/DataFileOwners.h"
#include "support/RecordingPanel.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace remote_rig;

// Rounds each side runs: enough for the two to meet, few enough for a sanitizer build.
constexpr int kFileRounds = 12;

// The GUI as the controller tells it things, from every thread.
class LockedGui : public IGuiControlInterface {
public:
    LockedGui() { SetGUIControl(this); }
    ~LockedGui() override { SetGUIControl(nullptr); }
    LockedGui(const LockedGui&) = delete;
    LockedGui& operator=(const LockedGui&) = delete;

    void FrameValueChanged(QString device, QString property, QVariant value) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_changes.push_back(property.toStdString() + "|" + value.toString().toStdString());
        (void)device;
    }
    void ShowMessage(const char* text, const char* title, int kind) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_messages.push_back(std::string(title) + "|" + std::to_string(kind));
        (void)text;
    }
    std::vector<std::string> Changes() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_changes;
    }
    std::vector<std::string> Messages() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_messages;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_changes.clear();
        m_messages.clear();
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_changes;
    std::vector<std::string> m_messages;
};

// The remote-control port's writer runs on the server's thread, driven by a client from the GUI's side of the test.
enum class WriterThread { Gui, Panel, Remote };

// What the operator is told when the writer's file cannot be written.
enum class FailureReport {
    // The System page is answered SystemState with the failed step's status, never 0: it says the save failed.
    SaveAllFailed,
    // The backup page is answered with the failed step's status, never 0: it says the backup failed.
    BackupFailed,
    // Left out of Save All's result on purpose (a convenience file); the owner logs it.
    Logged,
    // The change stays in force and the operator is told it could not be saved.
    ChangeNotSaved,
    // A register's change (its name, lock or short-cut key) is not made, whole: every register's files and what the
    // Memory page is shown stay as they were, and the operator is told "Error: Save failed".
    RegisterNotChanged,
    // The store is not made, whole: the register's files stay as they were (none left behind for a new one), and the
    // operator is told "Error: Store failed".
    RegisterNotStored,
    // The register stays whole and listed, and the operator is told "Error: Delete failed".
    RegisterNotDeleted,
    // The reset is in force; the operator is told that its save failed ("Error: Save failed").
    ResetNotSaved,
    // The client is answered with an error (!ERR_3), never the bare prompt; the register's files stay as they were.
    ClientAnsweredError,
};

// What the writer does while a restore waits for Restart.
enum class WhileRestoreWaits { Refuses, Writes };

class DataFiles;

struct FileWriterRow {
    const char* file;
    const char* writer;
    WriterThread thread;
    std::function<void(DataFiles&)> write;
    FailureReport failure;
    WhileRestoreWaits restore;
    // What the writer needs in place before it writes (the registers it changes); none by default.
    std::function<void(DataFiles&)> prepare = {};
    // The refusal's title while a restore waits for Restart.
    const char* refusal = "Error: Save refused|13";
};

class DataFiles : public RemoteRig {
protected:
    void SetUp() override {
        // A test before may have ended the application its own way.
        fake_http_panel::EnsureApplication();
        RemoteRig::SetUp();
        frame->SetCtrlHandler(std::make_unique<CtrlHandler>());
        // As at start-up: the sends to the frame from every thread take the global lock.
        SetFrameCommMutex(&global);
        AdoptDataDirectory();
        // The memory keypad runs the pages' ENTER.
        ASSERT_EQ(hub.GetMemoryPanel().RegisterObservers(), SYS_OK);
    }
    void TearDown() override {
        frame->SetRestoreAwaitingRestart(false);
        // The live data directory never keeps the backup register.
        frame->SetValue("BackupDone", "SYS_BackupRestoreProperty", QStringLiteral("Frame.txt"));
        Unblock();
        hub.GetMemoryPanel().UnRegisterObservers();
        frame->SetCtrlHandler(nullptr);
        SetFrameCommMutex(nullptr);
        RemoteRig::TearDown();
    }

public:
    // The writers, as each reaches its owner.
    void SystemPageSaveAll() { frame->SetValue("System", "SystemState", 1); }
    void CustomSaveAll() { GetCustomTranslator()->SendSaveAll(BUTTON_PRESSED); }
    // Backup System's save and register store, and the register taken out of the live directory after the copy.
    void BackupSave() {
        frame->SetValue("BackupFrameSettings", "SYS_BackupRestoreProperty", QStringLiteral("Frame.txt"));
    }
    void BackupDone() { frame->SetValue("BackupDone", "SYS_BackupRestoreProperty", QStringLiteral("Frame.txt")); }
    void StoreShot() { frame->SetValue("2", "DVES_ShotSetKF", QStringLiteral("6 9 1 1")); }
    void NameShot(int round) {
        frame->SetValue("3", "DVES_ShotSetName", round % 2 == 0 ? QStringLiteral("Wide") : QStringLiteral("Close"));
    }
    void DeleteShot() { frame->SetValue("4", "DVES_ShotDelete", QString()); }
    void SelectAllTrans(int round) {
        frame->SetValue(round % 2 == 0 ? "0,3,101" : "1,2,4,5,6,7,8,9,100,102", "TransitionAllTrans_Sel", 1);
    }
    void LearnAllTrans() { frame->SetValue("1", "TransitionAllTrans_Learn", 3); }
    // The reset page's Reset To 5104 Defaults and Soft Reset ZRV-5300, answered Yes.
    void ResetTo5104Defaults() { frame->SetValue("1", "RST_SystemReset", QStringLiteral("0")); }
    void SoftResetFrame() { frame->SetValue("2", "RST_SystemReset", QStringLiteral("0")); }
    // A client's MEMPUT 6 C with register 5's control file; the answer is kept for the row's checks.
    void ClientPutsRegister() {
        const QByteArray document = QByteArray::fromStdString(memory_rig::ReadText(CtrlFile(5)));
        auto client = Connect();
        ExpectDocument(document.size());
        client->Send("MEMPUT 6 C\r\n");
        QByteArray answer = client->ReadUntil("\n");
        // Refused before the go-ahead, the error is the whole answer.
        if (answer == "\n")
            answer = client->Exchange(document);
        else if (!answer.endsWith(kPrompt))
            answer += client->ReadReply();
        std::lock_guard<std::mutex> lock(m_answerLock);
        m_answer = answer;
    }
    QByteArray ClientAnswer() {
        std::lock_guard<std::mutex> lock(m_answerLock);
        return std::exchange(m_answer, {});
    }

    // The Memory page's changes of register 5 and its store of register 6 (as the Screens page's ENTER), and the
    // panel's STR 6 ENTER.
    void RenameRegister(int round) {
        frame->SetValue("Description", "MEM_Info",
                        round % 2 == 0 ? QStringLiteral("5,Wide") : QStringLiteral("5,Close"));
    }
    void LockRegister() { frame->SetValue("Lock", "MEM_Info", QStringLiteral("5,1")); }
    void KeyRegister() { frame->SetValue("KeyAssign", "MEM_Info", QStringLiteral("5,3")); }
    void DeleteRegister() { frame->SetValue("Delete", "MEM_Action", 5); }
    void PageStore() {
        frame->SetValue("Mode", "MEM_Action", static_cast<int>(kMemoryModeStore));
        frame->SetValue("Num", "MEM_Action", 6);
        // The half M/E's preset bus chosen on the page's enables: a store begins with nothing chosen.
        frame->SetValue("2", "MEM_Active", QStringLiteral("0,%1,2").arg(Preset::HME_PST));
        frame->SetValue("Enter", "MEM_Action", 0);
        frame->SetValue("Mode", "MEM_Action", static_cast<int>(kMemoryModeNone));
    }
    void PanelStore() {
        MemoryPanel& keypad = hub.GetMemoryPanel();
        const auto press = [&](eEMEMObj object, int index) {
            keypad.ButtonEvent(object, BUTTON_PRESSED, index);
            keypad.ButtonEvent(object, BUTTON_RELEASED, index);
        };
        press(EMEM_STR, 0);
        press(EMEM_NUMBER, 6);
        // The half M/E's preset bus chosen (its module key): a store begins with nothing chosen.
        GetPresetMgr()->SetActiveHMEEnables(Preset::HME_PST, 0, true);
        press(EMEM_ENTER, 0);
        press(EMEM_STR, 0);
    }
    // Registers 5 (unlocked, named "Reg-5", no key) and 7 (short-cut key 3) stored; register 6 as it is.
    void StoredRegisters() {
        PresetMgr& registers = *GetPresetMgr();
        registers.SetActiveMode(kMemoryModeNone, 0, false);
        registers.setLock(5, false);
        StoreRegister(5);
        registers.setDescription(5, QStringLiteral("Reg-5"));
        registers.setKeyAssign(5, 0);
        registers.setLock(7, false);
        StoreRegister(7);
        registers.setKeyAssign(7, 3);
        registers.SetActiveMode(kMemoryModeNone, 0, false);
    }
    // Registers 5 and 7 as above, and register 6 stored.
    void StoredRegistersWith6() {
        StoredRegisters();
        GetPresetMgr()->setLock(6, false);
        StoreRegister(6);
        GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false);
    }
    // Register n as the Memory page is shown it: exists, lock, key, name.
    std::string Register(int n) {
        PresetMgr& registers = *GetPresetMgr();
        return "Avail " + std::to_string(n) + " " + std::to_string(registers.Exist(n)) + " " +
               std::to_string(registers.getLock(n)) + " " + std::to_string(registers.getKeyAssign(n)) + " " +
               registers.getDescription(n).toStdString();
    }
    // The last of register n's rows the Memory page was sent, or none.
    std::string LastShown(int n) {
        const std::string prefix = "Avail " + std::to_string(n) + " ";
        for (auto it = bridge.calls.rbegin(); it != bridge.calls.rend(); ++it)
            if (it->rfind(prefix, 0) == 0 || it->rfind("Name " + std::to_string(n) + " ", 0) == 0)
                return *it;
        return {};
    }
    // Every register file as it is, the blocked ones left out.
    std::map<std::string, std::string> RegisterFiles() const {
        std::map<std::string, std::string> files;
        QDirIterator it(QString::fromStdString(DataDir() + "/MEM"), QDir::Files);
        while (it.hasNext()) {
            const std::string path = it.next().toStdString();
            files[path] = memory_rig::ReadText(path);
        }
        return files;
    }
    void AllTransOff() { frame->SetValue("", "TransitionAllTrans_Sel", 1); }

    // The pages' changes of what Save All reads, on the GUI's thread.
    void PageChanges(int round) {
        NameShot(round);
        SelectAllTrans(round);
    }

    std::string PathOf(const char* file) const { return DataDir() + "/" + file; }
    bool Exists(const char* file) const { return QFileInfo(QString::fromStdString(PathOf(file))).isFile(); }
    void Remove(const char* file) { QFile::remove(QString::fromStdString(PathOf(file))); }
    // A directory where the file goes: its write fails however often it is tried.
    void Block(const char* file) {
        Remove(file);
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(PathOf(file))));
        m_blocked.push_back(file);
    }
    void Unblock() {
        for (const char* file : m_blocked)
            QDir().rmdir(QString::fromStdString(PathOf(file)));
        m_blocked.clear();
    }

    // The writer on its thread, round after round, against the other side on the other thread.
    void RunAgainstTheOtherSide(const FileWriterRow& row) {
        std::atomic<bool> done{false};
        std::thread panel([&] {
            for (int round = 0; round < kFileRounds; ++round) {
                if (row.thread == WriterThread::Panel)
                    row.write(*this);
                else
                    CustomSaveAll();
            }
            done = true;
        });
        for (int round = 0; round < kFileRounds || !done; ++round) {
            if (row.thread != WriterThread::Panel)
                row.write(*this);
            else
                PageChanges(round);
            if (round >= 10 * kFileRounds)
                break;
        }
        panel.join();
    }

    LockedGui gui;
    // The reset's panel.
    RecordingPanel panel;

private:
    std::vector<const char*> m_blocked;
    std::mutex m_answerLock;
    QByteArray m_answer;
};

// A failed Save All answers the GUI with the failed step's status; a save that went answers 0.
bool AnsweredFailure(const std::vector<std::string>& changes) {
    bool failed = false;
    for (const std::string& change : changes) {
        if (change == "SystemState|0")
            return false;
        failed = failed || change.rfind("SystemState|-", 0) == 0;
    }
    return failed;
}

bool AnsweredBackupFailed(const std::vector<std::string>& changes) {
    bool failed = false;
    for (const std::string& change : changes) {
        if (change == "SYS_BackupRestoreProperty|0")
            return false;
        failed = failed || change.rfind("SYS_BackupRestoreProperty|-", 0) == 0;
    }
    return failed;
}

bool AnsweredSaved(const std::vector<std::string>& changes) {
    for (const std::string& change : changes)
        if (change == "SystemState|0")
            return true;
    return false;
}

std::vector<FileWriterRow> FileWriterRows() {
    const auto pageSave = [](DataFiles& t) { t.SystemPageSaveAll(); };
    const auto panelSave = [](DataFiles& t) { t.CustomSaveAll(); };
    const auto backup = [](DataFiles& t) {
        t.BackupSave();
        t.BackupDone();
    };
    std::vector<FileWriterRow> rows;
    // Save All writes every one of these, from the System page (and the configuration question) on the GUI's thread
    // and from a custom Save All button on the panel's thread.
    for (const char* file : {"SysVar.txt", "BusTranslator.txt", "Tally.txt", "Shotbox.txt", "CustomMap.txt",
                             "AllTrans.txt", "UserDefinedLists.txt"}) {
        rows.push_back({file, "System page Save All", WriterThread::Gui, pageSave, FailureReport::SaveAllFailed,
                        WhileRestoreWaits::Refuses});
        rows.push_back({file, "custom Save All", WriterThread::Panel, panelSave, FailureReport::SaveAllFailed,
                        WhileRestoreWaits::Refuses});
        rows.push_back({file, "Backup System", WriterThread::Gui, backup, FailureReport::BackupFailed,
                        WhileRestoreWaits::Refuses});
    }
    // The backup register, written beside the data for the copy (and taken out again after it).
    for (const char* file : {"MEMFrame9999.txt", "MEMCtrl9999.txt"})
        rows.push_back({file, "Backup System", WriterThread::Gui, [](DataFiles& t) { t.BackupSave(); },
                        FailureReport::BackupFailed, WhileRestoreWaits::Refuses});
    rows.push_back({"CtrlMemStartup.txt", "System page Save All", WriterThread::Gui, pageSave, FailureReport::Logged,
                    WhileRestoreWaits::Refuses});
    rows.push_back({"CtrlMemStartup.txt", "custom Save All", WriterThread::Panel, panelSave, FailureReport::Logged,
                    WhileRestoreWaits::Refuses});
    // The reset page's configuration resets save all of it.
    const std::pair<const char*, void (DataFiles::*)()> resets[] = {
        {"Reset To 5104 Defaults", &DataFiles::ResetTo5104Defaults},
        {"Soft Reset ZRV-5300", &DataFiles::SoftResetFrame},
    };
    for (const char* file : {"SysVar.txt", "BusTranslator.txt", "AllTrans.txt"})
        for (const auto& [writer, reset] : resets)
            rows.push_back({file, writer, WriterThread::Gui, [reset = reset](DataFiles& t) { (t.*reset)(); },
                            FailureReport::ResetNotSaved, WhileRestoreWaits::Refuses, {}, "Error: Reset refused|13"});
    // The register manager's own files, one pair per register.
    const auto registers = [](DataFiles& t) { t.StoredRegisters(); };
    const auto registersWith6 = [](DataFiles& t) { t.StoredRegistersWith6(); };
    rows.push_back({"MEM/MEMCtrl5.txt", "Memory page: rename", WriterThread::Gui,
                    [](DataFiles& t) { t.RenameRegister(0); }, FailureReport::RegisterNotChanged,
                    WhileRestoreWaits::Refuses, registers});
    rows.push_back({"MEM/MEMCtrl5.txt", "Memory page: lock", WriterThread::Gui, [](DataFiles& t) { t.LockRegister(); },
                    FailureReport::RegisterNotChanged, WhileRestoreWaits::Refuses, registers});
    rows.push_back({"MEM/MEMCtrl5.txt", "Memory page: short-cut key", WriterThread::Gui,
                    [](DataFiles& t) { t.KeyRegister(); }, FailureReport::RegisterNotChanged,
                    WhileRestoreWaits::Refuses, registers});
    // The key is taken from register 7 as well: when that file cannot be written, register 5 keeps none either.
    rows.push_back({"MEM/MEMCtrl7.txt", "Memory page: short-cut key", WriterThread::Gui,
                    [](DataFiles& t) { t.KeyRegister(); }, FailureReport::RegisterNotChanged,
                    WhileRestoreWaits::Refuses, registers});
    rows.push_back({"MEM/MEMCtrl5.txt", "Memory page: delete", WriterThread::Gui,
                    [](DataFiles& t) { t.DeleteRegister(); }, FailureReport::RegisterNotDeleted,
                    WhileRestoreWaits::Refuses, registers});
    for (const char* file : {"MEM/MEMCtrl6.txt", "MEM/MEMFrame6.txt"}) {
        // A new register 6, and register 6 stored over.
        for (const auto& prepare :
             {std::function<void(DataFiles&)>(registers), std::function<void(DataFiles&)>(registersWith6)}) {
            rows.push_back({file, "Memory or Screens page: store", WriterThread::Gui,
                            [](DataFiles& t) { t.PageStore(); }, FailureReport::RegisterNotStored,
                            WhileRestoreWaits::Refuses, prepare});
            rows.push_back({file, "panel: STR 6 ENTER", WriterThread::Panel, [](DataFiles& t) { t.PanelStore(); },
                            FailureReport::RegisterNotStored, WhileRestoreWaits::Refuses, prepare});
        }
    }
    // A client's MEMPUT replaces one of a register's files.
    rows.push_back({"MEM/MEMCtrl6.txt", "client: MEMPUT 6 C", WriterThread::Remote,
                    [](DataFiles& t) { t.ClientPutsRegister(); }, FailureReport::ClientAnsweredError,
                    WhileRestoreWaits::Refuses, registersWith6});
    // The pages that save their own file at each change.
    rows.push_back({"Shotbox.txt", "DVE page: store a shot", WriterThread::Gui, [](DataFiles& t) { t.StoreShot(); },
                    FailureReport::ChangeNotSaved, WhileRestoreWaits::Refuses});
    rows.push_back({"Shotbox.txt", "DVE page: name a shot", WriterThread::Gui, [](DataFiles& t) { t.NameShot(0); },
                    FailureReport::ChangeNotSaved, WhileRestoreWaits::Refuses});
    rows.push_back({"Shotbox.txt", "DVE page: delete a shot", WriterThread::Gui, [](DataFiles& t) { t.DeleteShot(); },
                    FailureReport::ChangeNotSaved, WhileRestoreWaits::Refuses});
    rows.push_back({"AllTrans.txt", "transition pages: select", WriterThread::Gui,
                    [](DataFiles& t) { t.SelectAllTrans(0); }, FailureReport::ChangeNotSaved,
                    WhileRestoreWaits::Refuses});
    rows.push_back({"AllTrans.txt", "All Trans Setup: All Off", WriterThread::Gui,
                    [](DataFiles& t) { t.AllTransOff(); }, FailureReport::ChangeNotSaved, WhileRestoreWaits::Refuses});
    rows.push_back({"AllTrans.txt", "All Trans Setup: Learn", WriterThread::Gui,
                    [](DataFiles& t) { t.LearnAllTrans(); }, FailureReport::ChangeNotSaved, WhileRestoreWaits::Refuses});
    return rows;
}

TEST_F(DataFiles, everyFileItsWritersTheirThreadsTheirFailuresAndTheWaitForRestart) {
    std::set<std::string> threaded;
    for (const FileWriterRow& row : FileWriterRows()) {
        SCOPED_TRACE(std::string(row.file) + " by " + row.writer);
        const auto prepare = [&] {
            if (row.prepare)
                row.prepare(*this);
        };

        // Once per writer: on its thread against the other side.
        if (threaded.insert(row.writer).second) {
            prepare();
            RunAgainstTheOtherSide(row);
        }

        // A write that works writes the file. A register's files are the manager's: they are laid by its own
        // writers.
        if (!row.prepare)
            Remove(row.file);
        prepare();
        gui.Clear();
        row.write(*this);
        EXPECT_EQ(Exists(row.file), row.failure != FailureReport::RegisterNotDeleted);

        // A write that fails.
        prepare();
        Block(row.file);
        const std::map<std::string, std::string> registerFiles = RegisterFiles();
        const std::string register5 = Register(5), register6 = Register(6), register7 = Register(7);
        gui.Clear();
        bridge.calls.clear();
        row.write(*this);
        switch (row.failure) {
        case FailureReport::SaveAllFailed:
            EXPECT_TRUE(AnsweredFailure(gui.Changes())) << "the save is not said done";
            break;
        case FailureReport::BackupFailed:
            EXPECT_TRUE(AnsweredBackupFailed(gui.Changes())) << "the backup is not said complete";
            break;
        case FailureReport::Logged:
            EXPECT_TRUE(AnsweredSaved(gui.Changes()));
            break;
        case FailureReport::ChangeNotSaved:
            EXPECT_EQ(gui.Messages(), std::vector<std::string>{"Error: Save failed|13"});
            break;
        case FailureReport::ResetNotSaved: {
            // The all-transition selection the reset puts in force says its own failure as well.
            const std::vector<std::string> messages = gui.Messages();
            EXPECT_FALSE(messages.empty()) << "the reset's save is not said failed";
            for (const std::string& message : messages)
                EXPECT_EQ(message, "Error: Save failed|13");
            break;
        }
        case FailureReport::RegisterNotChanged:
            EXPECT_EQ(gui.Messages(), std::vector<std::string>{"Error: Save failed|13"});
            EXPECT_EQ(RegisterFiles(), registerFiles) << "a register's file was written";
            EXPECT_EQ(Register(5), register5);
            EXPECT_EQ(Register(7), register7);
            EXPECT_EQ(LastShown(5), register5) << "the page is not shown register 5 as it is kept";
            break;
        case FailureReport::RegisterNotStored:
            EXPECT_EQ(gui.Messages(), std::vector<std::string>{"Error: Store failed|13"});
            EXPECT_EQ(RegisterFiles(), registerFiles) << "a register's file was written";
            EXPECT_EQ(Register(6), register6);
            break;
        case FailureReport::ClientAnsweredError:
            EXPECT_EQ(ClientAnswer(), Error(3));
            EXPECT_EQ(RegisterFiles(), registerFiles) << "a register's file was written";
            EXPECT_EQ(Register(6), register6);
            break;
        case FailureReport::RegisterNotDeleted:
            EXPECT_EQ(gui.Messages(), std::vector<std::string>{"Error: Delete failed|13"});
            EXPECT_EQ(RegisterFiles(), registerFiles) << "a register's file was removed";
            EXPECT_EQ(Register(5), register5);
            EXPECT_EQ(LastShown(5), "") << "the page is shown register 5 gone";
            break;
        }
        Unblock();

        // While a restore waits for Restart.
        if (!row.prepare)
            Remove(row.file);
        prepare();
        const std::string before = Exists(row.file) ? memory_rig::ReadText(PathOf(row.file)) : std::string();
        frame->SetRestoreAwaitingRestart(true);
        gui.Clear();
        row.write(*this);
        frame->SetRestoreAwaitingRestart(false);
        if (row.restore == WhileRestoreWaits::Refuses) {
            const std::string after = Exists(row.file) ? memory_rig::ReadText(PathOf(row.file)) : std::string();
            EXPECT_EQ(after, before) << "the restored file is left as it is";
            EXPECT_EQ(gui.Messages(), std::vector<std::string>{row.refusal});
            EXPECT_FALSE(AnsweredSaved(gui.Changes()));
            if (row.failure == FailureReport::ClientAnsweredError) {
                EXPECT_EQ(ClientAnswer(), Error(9)) << "the client is told its MEMPUT was refused";
            }
        } else {
            EXPECT_TRUE(Exists(row.file));
        }
    }
}

// The DVE page stores key frame 1 of DVE channel 1 as a shot on the GUI's thread while the status link applies the
// frame's reports of that key frame on its own thread, under the global lock as the main loop does. The shot is copied
// under the same lock: it holds one report whole, never half of each (a thread sanitizer build reports the copy
// otherwise).
TEST_F(DataFiles, aShotStoredWhileTheStatusLinkAppliesThatKeyFrameHoldsOneReportWhole) {
    KeyFrameSettings& live = *GetDVEChnlSettingPointer(0, 0, GetFrameSettings())->GetDVEEffectSettings()->GetKeyFrameSettings(0);
    // Each report sets the opacity and the shadow's edge together: 25 with edge 5, or 75 with edge 15.
    const auto whole = [](const KeyFrameSettings& k) {
        const float opacity = k.GetOpacity();
        const int edge = static_cast<int>(k.GetShadowSettings().GetShadowEdgeWidth());
        return (opacity == 25.0f && edge == 5) || (opacity == 75.0f && edge == 15);
    };
    {
        GenericMutexLocker lock(global);
        live.SetOpacity(25.0f);
        live.GetShadowSettings().SetShadowEdgeWidth(5);
    }
    std::atomic<bool> done{false};
    std::thread status([&] {
        for (int round = 0; round < 20 * kFileRounds; ++round) {
            GenericMutexLocker lock(global);
            const bool second = round % 2 == 0;
            live.SetOpacity(second ? 75.0f : 25.0f);
            live.GetShadowSettings().SetShadowEdgeWidth(second ? 15 : 5);
        }
        done = true;
    });
    int torn = 0;
    for (int round = 0; round < kFileRounds || !done; ++round) {
        StoreShot();
        if (!whole(GetShotBoxVars()->GetSlot(1)->keyFrame))
            ++torn;
        if (round >= 10 * kFileRounds)
            break;
    }
    status.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(GetShotBoxVars()->GetSlot(1)->used, 1);
}

// Every all-transition selection made is kept as it is made, the empty one too: a fresh start finds it.
TEST_F(DataFiles, theAllTransitionSelectionMadeComesBackAfterAFreshStart) {
    AllTransVars* transitions = GetAllTransVars();
    ASSERT_NE(transitions, nullptr);
    for (const char* selection : {"100", ""}) {
        SCOPED_TRACE(std::string("selection \"") + selection + "\"");
        frame->SetValue("2,100", "TransitionAllTrans_Sel", 1);
        frame->SetValue(selection, "TransitionAllTrans_Sel", 1);
        transitions->ReadAfresh();
        const tag_sAllTransData current = transitions->GetCurrent();
        EXPECT_EQ(current.aux[2], 0);
        EXPECT_EQ(current.fme[0], *selection != '\0' ? 1 : 0);
    }
}

// A register that restores an all-transition selection of its own puts it in force and keeps it: a fresh start finds
// it, as it finds one made on a page.
TEST_F(DataFiles, theAllTransitionSelectionARecallPutsInForceComesBackAfterAFreshStart) {
    AllTransVars* transitions = GetAllTransVars();
    PresetMgr* registers = GetPresetMgr();
    ASSERT_NE(transitions, nullptr);
    ASSERT_NE(registers, nullptr);
    // Register 6 stored with its own selection (the custom part's transitions) of aux 0 and M/E 1.
    frame->SetValue("0,100", "TransitionAllTrans_Sel", 1);
    ASSERT_EQ(registers->SetActiveMode(kMemoryModeStore, 6, false), SYS_OK);
    ASSERT_EQ(registers->SetActiveCustEnables(PresetCust::kTransitions, true), SYS_OK);
    ASSERT_EQ(registers->ProcessDataActive(), SYS_OK);
    frame->SetValue("2", "TransitionAllTrans_Sel", 1);
    // Recalled: the register's selection is in force, and it is what a fresh start finds.
    ASSERT_EQ(registers->SetActiveMode(kMemoryModeRecall, 6, false), SYS_OK);
    ASSERT_EQ(registers->ProcessDataActive(), SYS_OK);
    ASSERT_EQ(registers->SetActiveMode(kMemoryModeNone, 0, false), SYS_OK);
    const tag_sAllTransData recalled = transitions->GetCurrent();
    ASSERT_EQ(recalled.aux[0], 1);
    ASSERT_EQ(recalled.aux[2], 0);
    transitions->ReadAfresh();
    const tag_sAllTransData current = transitions->GetCurrent();
    EXPECT_EQ(current.aux[0], 1);
    EXPECT_EQ(current.aux[2], 0);
    EXPECT_EQ(current.fme[0], 1);
}

} // namespace

// Every file the controller keeps in its data directory, with every writer of it, the thread the writer runs on,
// what a write that fails reports and what the writer does while a restore waits for Restart. One row per file and
// writer. Each writer runs on its own thread against the other side of the program: a writer on the GUI's thread
// (the test's own) against the panel's custom Save All, a writer on the panel's thread against the pages' changes of
// the shot boxes and the all-transition selection; a thread sanitizer build reports any object read while another
// thread changes it without its owner's lock.
#include "FakeHttpPanel.h"
#include "RemoteRig.h"

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "memory/PresetMgr.h"
#include "panel/CustomTranslator.h"
#include "support/DataFileOwners.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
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

enum class WriterThread { Gui, Panel };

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
};

class DataFiles : public RemoteRig {
protected:
    void SetUp() override {
        // A test before may have ended the application its own way.
        fake_http_panel::EnsureApplication();
        RemoteRig::SetUp();
        frame->SetCtrlHandler(std::make_unique<CtrlHandler>());
        AdoptDataDirectory();
    }
    void TearDown() override {
        frame->SetRestoreAwaitingRestart(false);
        // The live data directory never keeps the backup register.
        frame->SetValue("BackupDone", "SYS_BackupRestoreProperty", QStringLiteral("Frame.txt"));
        Unblock();
        frame->SetCtrlHandler(nullptr);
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
            if (row.thread == WriterThread::Gui)
                row.write(*this);
            else
                PageChanges(round);
            if (round >= 10 * kFileRounds)
                break;
        }
        panel.join();
    }

    LockedGui gui;

private:
    std::vector<const char*> m_blocked;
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

        // Once per writer: on its thread against the other side.
        if (threaded.insert(row.writer).second)
            RunAgainstTheOtherSide(row);

        // A write that works writes the file.
        Remove(row.file);
        gui.Clear();
        row.write(*this);
        EXPECT_TRUE(Exists(row.file));

        // A write that fails.
        Block(row.file);
        gui.Clear();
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
        }
        Unblock();

        // While a restore waits for Restart.
        Remove(row.file);
        frame->SetRestoreAwaitingRestart(true);
        gui.Clear();
        row.write(*this);
        frame->SetRestoreAwaitingRestart(false);
        if (row.restore == WhileRestoreWaits::Refuses) {
            EXPECT_FALSE(Exists(row.file)) << "the restored file is left as it is";
            EXPECT_EQ(gui.Messages(), std::vector<std::string>{"Error: Save refused|13"});
            EXPECT_FALSE(AnsweredSaved(gui.Changes()));
        } else {
            EXPECT_TRUE(Exists(row.file));
        }
    }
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

#include "foundation/NVMgr.h"
#include "foundation/ProcessRunner.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "memory/Preset.h"
#include "support/DataFileOwners.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/RecordingPanel.h"
#include "support/RecordingProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Returns the whole file as one string, or an empty string when it cannot be opened, so a find on
// the result then simply fails.
std::string BackupReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BackupProperties : public FrameCommandRig {
protected:
    // Runs once, before the first test, so every test here works in the same directory and can
    // meet files left by an earlier one.
    static void SetUpTestSuite() { dataDir = UseTemporaryDataDirectory(); }

    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        SetProgramInvocationName("/opt/zrv/zrv-controller");
        // Taking the request also clears it, so one left over from before cannot satisfy a later
        // check.
        TakeCloseAllSocketsRequest();
    }

    // Returns only what the work itself caused, because earlier documents are cleared first. It
    // does not wait, so it suits calls that have their answer on return or send nothing.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }
    // For sends that do not wait for the frame's answer: the document may still be on its way.
    std::vector<std::string> ReceivedOne(const std::function<void()>& work) {
        // Clearing has to come before the work; otherwise an older document would satisfy the wait
        // for one document at once.
        fake->ClearReceived();
        work();
        fake->WaitForReceived(FakeFrame::Link::Command, 1, 5000);
        return CommandDocs();
    }

    // Register("MEMFrame") gives dataDir + "/MEMFrame9999.txt", the file of register 9999.
    static std::string Register(const char* prefix) { return dataDir + "/" + prefix + "9999.txt"; }
    // True for a directory as well as a file, so a blocking directory left behind would count as a
    // register.
    static bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

    // Static because SetUpTestSuite fills it before any fixture object exists.
    static inline std::string dataDir;
    RecordingGui gui;
    RecordingPanel panel;
    RecordingProcessRunner runner;
};

TEST_F(BackupProperties, backupWritesTheBackupRegisterBesideTheDataAndDoneRemovesIt) {
    std::string systemVars;
    GetNonVolatileMgr()->GetNvFileName(NV_SYSTEM_VARS, &systemVars);
    // With the file gone beforehand, finding it after the backup proves that the backup itself
    // saved it.
    QFile::remove(QString::fromStdString(systemVars));
    frame->SetValue("BackupFrameSettings", "SYS_BackupRestoreProperty", QString("backup.tar.gz"));
    ASSERT_TRUE(Exists(Register("MEMFrame")));
    ASSERT_TRUE(Exists(Register("MEMCtrl")));
    EXPECT_EQ(Preset::FramePath(Preset::kBackupRegister, true), Register("MEMFrame"));
    EXPECT_NE(BackupReadText(Register("MEMCtrl")).find("Internal use only (Backup Restore Preset)"), std::string::npos);
    // Everything was saved before the register was taken.
    EXPECT_TRUE(Exists(systemVars));

    // The same property carries both steps; the device name alone selects between writing the
    // register and removing it.
    frame->SetValue("BackupDone", "SYS_BackupRestoreProperty", QVariant());
    EXPECT_FALSE(Exists(Register("MEMFrame")));
    EXPECT_FALSE(Exists(Register("MEMCtrl")));
    // Neither step may start a process.
    EXPECT_TRUE(runner.calls.empty());
}

TEST_F(BackupProperties, aBackupRegisterThatCannotBeWrittenIsReported) {
    // A directory where the register's file would go makes its write fail.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Register("MEMFrame"))));
    // Has to exist before SetValue, since it must be in place when the message is written.
    MessageCapture log;
    frame->SetValue("BackupFrameSettings", "SYS_BackupRestoreProperty", QVariant());
    EXPECT_TRUE(log.Contains("Backup register 9999 not written")) << log.All();
    // The directory outlives this test, and left in place it would make later register writes
    // fail.
    QDir(QString::fromStdString(Register("MEMFrame"))).removeRecursively();
}

// The backup page says the backup is complete only when the controller answers its save and register store with 0.
TEST_F(BackupProperties, theBackupsSaveAndRegisterStoreAreAnsweredWithTheirFirstFailure) {
    // Each row names the one file whose write is made to fail. The first row blocks nothing and
    // shows the answer of a good backup.
    const struct {
        const char* blocked;
        bool fails;
    } cases[] = {
        {nullptr, false},           {"Tally.txt", true},       {"AllTrans.txt", true},
        {"MEMFrame9999.txt", true}, {"MEMCtrl9999.txt", true},
    };
    // Save All writes every owner's file into this data directory.
    AdoptDataDirectory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked != nullptr ? c.blocked : "nothing blocked");
        // A directory where the file goes makes its write fail.
        const QString blocked = c.blocked != nullptr ? QString::fromStdString(dataDir + "/" + c.blocked) : QString();
        // An earlier pass may have left a plain file of this name, and mkpath cannot make a
        // directory over it.
        if (!blocked.isEmpty()) {
            QFile::remove(blocked);
            ASSERT_TRUE(QDir().mkpath(blocked));
        }
        // The answers are counted per case, so those of the previous pass have to go.
        gui.changes.clear();
        frame->SetValue("BackupFrameSettings", "SYS_BackupRestoreProperty", QString("Frame.txt"));
        if (!blocked.isEmpty())
            QDir(blocked).removeRecursively();
        frame->SetValue("BackupDone", "SYS_BackupRestoreProperty", QString("Frame.txt"));
        // A register left half written is not the next case's.
        QFile::remove(QString::fromStdString(Register("MEMFrame")));
        QFile::remove(QString::fromStdString(Register("MEMCtrl")));
        // Only answers to BackupFrameSettings count; whatever BackupDone reports carries its own
        // device name and is skipped.
        std::vector<std::string> answers;
        for (const GuiChange& change : gui.changes)
            if (change.property == "SYS_BackupRestoreProperty" && change.device == "BackupFrameSettings")
                answers.push_back(change.value);
        // One answer covers the save and the register store together: 0 when all went well, a
        // negative code otherwise.
        ASSERT_EQ(answers.size(), 1u);
        if (c.fails)
            EXPECT_LT(std::stoi(answers.front()), 0);
        else
            EXPECT_EQ(answers.front(), "0");
    }
}

TEST_F(BackupProperties, actionsWithoutAnEffectChangeNothing) {
    for (const char* device : {"RestoreFrameSettings", "Backup", "Restore", "BackupDone"}) {
        const auto docs = Received([&] { frame->SetValue(device, "SYS_BackupRestoreProperty", QVariant()); });
        EXPECT_TRUE(docs.empty()) << device;
    }
    // Near misses of the one pair that restarts the controller, UpdateSoftware with 0: another
    // name, another value and another case.
    for (const auto& [device, value] : std::vector<std::pair<const char*, int>>{
             {"UpdateZRV_5300", 0}, {"UpdateSoftware", 1}, {"updatesoftware", 0}}) {
        // The names are captured by initialisers because C++17 does not let a lambda capture
        // structured bindings directly.
        const auto docs = Received(
            [&, device = device, value = value] { frame->SetValue(device, "SYS_SoftwareUpdateProperty", value); });
        EXPECT_TRUE(docs.empty()) << device;
    }
    EXPECT_FALSE(Exists(Register("MEMFrame")));
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_TRUE(panel.calls.empty());
}

TEST_F(BackupProperties, updateSoftwareRestartsTheControllerWithoutArguments) {
    frame->SetValue("UpdateSoftware", "SYS_SoftwareUpdateProperty", 0);
    EXPECT_EQ(panel.calls, std::vector<std::string>{"ResetSystem 0"});
    // The new process is started before the old one exits. Its command is the invocation name from
    // SetUp with nothing after it.
    EXPECT_EQ(runner.calls, (std::vector<std::string>{"start /opt/zrv/zrv-controller", "exit 0"}));
}

TEST_F(BackupProperties, frameBundleInstallSendsInstallAndClosesTheLinks) {
    // The direct UpgradeCode call supplies the expected document, so the test does not spell out
    // its text.
    const auto want = ReceivedOne([&] { command.UpgradeCode("FrameTarball.tar.gz"); });
    ASSERT_EQ(want.size(), 1u);
    // Drops any request the direct call raised, so the check below can only be met by the
    // property.
    TakeCloseAllSocketsRequest();
    const auto got = ReceivedOne(
        [&] { frame->SetValue("InstallZRV_5300", "SYS_SoftwareUpdateProperty", QString("FrameTarball.tar.gz")); });
    EXPECT_EQ(got, want);
    EXPECT_TRUE(TakeCloseAllSocketsRequest());

    // Empty services take the link away. The install is then only logged, and no closing of the
    // sockets is requested.
    frame->SetServices(FrameServices{});
    MessageCapture log;
    frame->SetValue("InstallZRV_5300", "SYS_SoftwareUpdateProperty", QString("FrameTarball.tar.gz"));
    EXPECT_TRUE(log.Contains("UpgradeCode: FrameComm is NULL"));
    EXPECT_FALSE(TakeCloseAllSocketsRequest());
}

} // namespace

// The running program against the fake frame, driven at the system family's pages: a backup leaves the frame's
// settings (register 9999) in the backup and not in the live data directory, a restore waiting for Restart is not
// undone by a save, a soft reset of the frame reaches it as a command, and the frame's software version reaches the
// System menu's status table.
#include "ProgramPageSession.h"

#include "foundation/ProgramPath.h"
#include "foundation/PropertyNames.h"
#include "link/ControllerGlobals.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemScreen.h"
#include "gui/shell/messages/MessageWindow.h"
#include "memory/CustomMapRecords.h"
#include "memory/Preset.h"
#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "panel/CustomTranslator.h"
#include "remote/EnetRemoteCtrlSvr.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <functional>

#include <string>
#include <utility>

namespace {

// Positions in the tool bar's button list: 0 and 1 on the Backup and Restore page, 4 on the Reset
// page. If a page reorders its tool bar, these must follow, or the tests press another button.
constexpr int kSystemProgramBackup = 0, kSystemProgramRestore = 1, kSystemProgramSoftFrameReset = 4;

// The next directory dialog is answered with that folder.
void chooseSystemProgramFolder(const QString& folder) {
    // The zero timer fires once an event loop turns, which is the dialog's own modal loop. So this
    // must be called before the press that opens the dialog, and again for each further dialog.
    // The folder is captured by value because the function has returned by then. If no file dialog
    // is the active modal widget at that moment, nothing is answered.
    QTimer::singleShot(0, [folder] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            // accept is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}

// The files are checked straight after the press, with no wait, so the test relies on the backup
// being finished when the press returns.
TEST(ProgramSystemPages, backupHoldsTheFrameSettingsAndTheLiveDirectoryDoesNot) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    MenuScreen* page = session.showPage("System Menu > Backup and Restore");
    ASSERT_NE(page, nullptr);
    QTemporaryDir backupDir;
    const QString live = QString::fromStdString(GetProgramExecPath()) + QStringLiteral("/ZRVData/");
    const QString copy = backupDir.path() + QStringLiteral("/ZRVData/");

    chooseSystemProgramFolder(backupDir.path());
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kSystemProgramBackup)));
    for (const char* name : {"MEMFrame9999.txt", "MEMCtrl9999.txt"}) {
        // QFileInfo gives size 0 for a file that does not exist, so this one check catches both a
        // missing and an empty file.
        EXPECT_GT(QFileInfo(copy + QLatin1String(name)).size(), 0) << name << " missing from the backup";
        EXPECT_FALSE(QFileInfo::exists(live + QLatin1String(name))) << name << " left in the live directory";
    }
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("SysVar.txt")));
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->firstMessageLabel()->text(), QStringLiteral("System backup complete."));
}

std::string systemProgramFileText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty text. This lets a register that was never stored
    // be compared before and after: it stays equal as long as no file with content appears.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A restore has put back a backup whose "SysVar.txt" the running controller does not hold (a mark in it), and its
// Restart note is up. A Save All before Restart (the panel's custom button mapped to Save All, the configuration
// question's Yes), a register store from the panel or a rename from the Memory page is refused with a message, and a remote client's MEMPUT is refused: the restored files stay as
// restored and the Restart note stays up, still true.
TEST(ProgramSystemPages, aRestoreWaitingForRestartIsNotUndoneBySaving) {
    // Each case makes one attempt to save and uses whichever of the session and the remote client
    // it needs. The message flag tells whether an error window must appear; it is false for the
    // remote client, which gets its refusal as an answer on the socket.
    const struct {
        const char* what;
        std::function<void(ProgramPageSession&, QTcpSocket&)> save;
        bool message;
    } cases[] = {
        {"the panel's custom button mapped to Save All",
         [](ProgramPageSession&, QTcpSocket&) {
             CtrlMain* hub = GetCtrlMainMgr();
             // Custom button 0 does a Save All because the loop below maps it to
             // CUSTOM_SYS_SAVE_ALL before this runs.
             hub->ButtonEvent(0, eCustomObj{0}, BUTTON_PRESSED, 0);
             hub->ButtonEvent(0, eCustomObj{0}, BUTTON_RELEASED, 0);
         },
         true},
        {"the configuration question's Yes",
         [](ProgramPageSession& session, QTcpSocket&) {
             session.window().FrameValueChanged(QString(), QStringLiteral("VX2Config"), QVariant(QStringLiteral("0")));
             MessageWindow* question = session.window().configQuestionWindow();
             // A failing ASSERT here leaves just this lambda; the test body still goes on to its
             // file checks.
             ASSERT_TRUE(question != nullptr && question->isVisible());
             TouchButton* yes = nullptr;
             for (TouchButton* button : question->buttons())
                 if (button->isVisible() && button->isEnabled() && button->text() == QLatin1String("Yes"))
                     yes = button;
             ASSERT_TRUE(session.press(yes));
         },
         true},
        {"the panel's STR 5 ENTER",
         [](ProgramPageSession&, QTcpSocket&) {
             CtrlMain* hub = GetCtrlMainMgr();
             for (const auto& [key, index] : {std::pair{EMEM_STR, 0}, {EMEM_NUMBER, 5}, {EMEM_ENTER, 0}}) {
                 hub->ButtonEvent(0, key, BUTTON_PRESSED, index);
                 hub->ButtonEvent(0, key, BUTTON_RELEASED, index);
             }
         },
         true},
        {"the Memory page's rename of register 7",
         [](ProgramPageSession&, QTcpSocket&) {
             DUZUtilities::FrameSetValue(QString::fromLatin1(propword::Description), QString::fromLatin1(prop::MEM_Info),
                                         QVariant(QStringLiteral("7,Renamed")));
         },
         true},
        {"a remote client's MEMPUT",
         [](ProgramPageSession&, QTcpSocket& client) {
             // The answer may arrive in pieces, so it is gathered until the "KC>" prompt. The
             // deadline spans all the reads: if the first takes 4 s, about 6 s are left for the
             // rest.
             client.write("MEMPUT 5 C\r\n");
             QByteArray answer;
             QDeadlineTimer deadline(10000);
             while (!answer.endsWith("KC>") && client.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                 answer += client.readAll();
             // This holds because the greeting was read off the socket right after connecting;
             // otherwise the answer would begin with it.
             EXPECT_TRUE(answer.startsWith("!ERR")) << answer.toStdString();
         },
         false},
    };
    // Every case gets its own session, backup and restore, so a save that slips through in one
    // cannot affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramPageSession session;
        // Zero means that the server is not up yet. The factory stores the real port here once the
        // server is constructed, and the client waits for it before connecting.
        std::atomic<quint16> port{0};
        ControllerProgram::Options& options = session.options();
        // The options are filled in before start(), and the zero delays keep the remote service
        // from adding waits to each case.
        options.remoteControl.startDelay = std::chrono::milliseconds(0);
        options.remoteControl.shutdownPause = std::chrono::milliseconds(0);
        options.remoteControl.factory = [&port](unsigned int) -> std::unique_ptr<RemoteServiceServerIF> {
            RemoteCtrlOptions serverOptions;
            serverOptions.listenAddress = QHostAddress::LocalHost;
            auto server = std::make_unique<CEnetRemoteCtrlSvr>(0, nullptr, serverOptions);
            port = server->serverPort();
            return server;
        };
        ASSERT_TRUE(session.start());
        ASSERT_EQ(GetCustomTranslator()->HandleButtonMappingAdd(0, 0, CUSTOM_MAP_SYSTEM, CUSTOM_SYS_SAVE_ALL), 0);
        // Register 7 is stored and backed up; register 5 is not stored.
        for (const auto& [key, index] : {std::pair{EMEM_STR, 0}, {EMEM_NUMBER, 7}, {EMEM_ENTER, 0}, {EMEM_STR, 0}}) {
            GetCtrlMainMgr()->ButtonEvent(0, key, BUTTON_PRESSED, index);
            GetCtrlMainMgr()->ButtonEvent(0, key, BUTTON_RELEASED, index);
        }
        // The fourth key, a second STR, leaves store mode. Waiting for both conditions makes sure
        // register 7 is there to be backed up and that the panel case later starts from no mode,
        // where its STR enters store mode.
        ASSERT_TRUE(ProcessEventsUntil([] { return GetPresetMgr()->Exist(7) && GetPresetMgr()->GetActiveMode() == kMemoryModeNone; }));
        MenuScreen* page = session.showPage("System Menu > Backup and Restore");
        ASSERT_NE(page, nullptr);
        QTemporaryDir backupDir;
        const QString live = QString::fromStdString(GetProgramExecPath()) + QStringLiteral("/ZRVData/");
        const QString copy = backupDir.path() + QStringLiteral("/ZRVData/");
        chooseSystemProgramFolder(backupDir.path());
        ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kSystemProgramBackup)));
        // The Restart note is looked up later through the same global popup, so the backup's
        // message is closed first.
        ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
        // The backup's settings file differs from what the controller holds.
        QFile backupVars(copy + QStringLiteral("SysVar.txt"));
        // Appending a mark makes the backup differ from anything the controller would write
        // itself: a save after the restore would rewrite SysVar.txt without it, and the comparison
        // would fail.
        ASSERT_TRUE(backupVars.open(QIODevice::Append));
        backupVars.write("<!-- restored -->\n");
        // Closing flushes the buffered mark to disk before the file is read back as the expected
        // text.
        backupVars.close();
        const std::string restored = systemProgramFileText(copy + QStringLiteral("SysVar.txt"));
        const std::string register5 = systemProgramFileText(QString::fromStdString(Preset::CtrlPath(5, false)));
        const std::string register7 = systemProgramFileText(QString::fromStdString(Preset::CtrlPath(7, false)));
        // Without this check, a register 7 that was never written would compare equal as empty
        // text before and after, and the rename case would prove nothing.
        ASSERT_FALSE(register7.empty());

        chooseSystemProgramFolder(backupDir.path());
        ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kSystemProgramRestore)));
        auto* note = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisible());
        const QString restartNote = note->firstMessageLabel()->text();
        ASSERT_TRUE(restartNote.startsWith("System restore complete.")) << restartNote.toStdString();
        // Confirms that the marked file is live before the save is tried, so a later difference
        // can be put down to the save.
        ASSERT_EQ(systemProgramFileText(live + QStringLiteral("SysVar.txt")), restored);

        QTcpSocket client;
        ASSERT_TRUE(ProcessEventsUntil([&] { return port != 0; }));
        client.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(client.waitForConnected(10000));
        ASSERT_TRUE(client.waitForReadyRead(10000));
        client.readAll();

        c.save(session, client);
        // Runs what the attempt left queued, so that a delayed write would show in the files
        // compared next.
        QCoreApplication::processEvents();
        EXPECT_EQ(systemProgramFileText(live + QStringLiteral("SysVar.txt")), restored) << "the restore was undone";
        EXPECT_EQ(systemProgramFileText(QString::fromStdString(Preset::CtrlPath(5, false))), register5);
        EXPECT_EQ(systemProgramFileText(QString::fromStdString(Preset::CtrlPath(7, false))), register7);
        if (c.message) {
            // The refusal is looked for in the main window's own popup, not in the global one that
            // holds the Restart note.
            const MessageWindow* refusal = session.window().mainAppPopup();
            EXPECT_TRUE(refusal != nullptr && refusal->isVisible() && refusal->severity() == eSeverityError);
        }
        // Both visibility and text are checked, since the popup could be showing another message.
        // The wait allows the note to return after a refusal has covered it.
        EXPECT_TRUE(ProcessEventsUntil([&] { return note->isVisible() && note->firstMessageLabel()->text() == restartNote; },
                                       5000))
            << "the Restart note did not come back";
    }
}

// The press on the tool bar just raises a question; the command is expected after its Yes, which
// is found by its visible label.
TEST(ProgramSystemPages, softResetOfTheFrameReachesItAsACommand) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    MenuScreen* page = session.showPage("System Menu > Reset");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kSystemProgramSoftFrameReset)));
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    TouchButton* yes = nullptr;
    for (TouchButton* button : popup->buttons()) {
        if (button->isVisible() && button->text() == QLatin1String("Yes"))
            yes = button;
    }
    ASSERT_TRUE(session.press(yes));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<Reset>0</Reset>") != std::string::npos; });
    EXPECT_TRUE(document.has_value()) << "no reset reached the frame";
}

// The status is pushed once the page is open, so this covers an update of a shown table: the
// version must appear in row 0, column 2, exactly as the frame sent it.
TEST(ProgramSystemPages, theFrameVersionReachesTheStatusTable) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemScreen*>(session.showPage("System Menu"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><SWVrsn>7.4.1</SWVrsn></Frame>"), 1);
    EXPECT_TRUE(
        ProcessEventsUntil([&] { return page->systemTable()->item(0, 2)->text() == QLatin1String("7.4.1"); }, 10000))
        << page->systemTable()->item(0, 2)->text().toStdString();
}

} // namespace

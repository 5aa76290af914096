// The software page on the page rig: its tool bar and versions table, the frame software upload against a fake FTP
// server on loopback (the newest release stored, the progress and Restart messages, the install command; every failure
// with its text and the panel unlocked), the panel boards' reports with the reloads they offer, and the controller's
// own bundle extraction through the process seam.
#include "foundation/CSystemUtil.h"
#include "foundation/ProgramPath.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemSoftwareScreen.h"
#include "gui/menus/system/SystemSoftwareUpdateThread.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/FakeFtpServer.h"
#include "support/MessageCapture.h"
#include "support/NeutralGuiData.h"
#include "support/PageRig.h"
#include "support/RecordingProcessRunner.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int kSwUpdateFrameIndex = 1, kSwTouchIndex = 3, kSwFlashIndex = 4, kSwBackIndex = 9;
const QString kSwTitle = QStringLiteral("System Menu > Software");

MessageWindow* swPopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

bool swAnswer(const char* caption) {
    MessageWindow* popup = swPopup();
    if (popup == nullptr || !popup->isVisible())
        return false;
    if (QLatin1String(caption) == QLatin1String("Close"))
        return PageRig::click(popup->closeButton());
    for (TouchButton* button : popup->buttons()) {
        if (button->isVisible() && button->text() == QLatin1String(caption))
            return PageRig::click(button);
    }
    return false;
}

// Every message the global window shows, in order: its text and severity.
class SwShownMessages : public QObject {
public:
    explicit SwShownMessages(MessageWindow* popup) : m_popup(popup) { popup->installEventFilter(this); }
    ~SwShownMessages() override { m_popup->removeEventFilter(this); }
    std::vector<std::pair<std::string, int>> shown;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            shown.emplace_back(m_popup->firstMessageLabel()->text().toStdString(), int(m_popup->severity()));
        return false;
    }

private:
    MessageWindow* m_popup;
};

// The GUI with the software page on display; the program's folder (and so its "sw" folder) is a temporary one.
class SwPage {
public:
    SwPage() : rig(([this] { SetProgramExecPath(programDir.path().toStdString()); }(), nullptr)) {
        rig.showPage(QStringLiteral("System Menu"));
        page = dynamic_cast<SystemSoftwareScreen*>(rig.showPage(kSwTitle));
        rig.takeSent();
    }
    ~SwPage() { SetProgramExecPath(std::string()); }

    QString swFolder() const { return programDir.path() + QStringLiteral("/sw"); }
    // A release folder with a frame bundle holding `content` (none for an empty content).
    void addRelease(const char* name, const QByteArray& content) {
        const QString folder = swFolder() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(folder);
        if (content.isEmpty())
            return;
        QFile file(folder + QStringLiteral("/FrameTarball.tar.gz"));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    // The frame connected at `address` (an FTP URL reaches a fake server's port).
    void frameAt(const QString& address) { rig.report(QString(), QStringLiteral("FrameConnection"), address + " 1"); }
    int state() const { return page->updateThread()->getState(); }
    bool idle() {
        QCoreApplication::processEvents();
        return state() == SystemSoftwareUpdateThread::Idle;
    }

    QTemporaryDir programDir;
    PageRig rig;
    SystemSoftwareScreen* page = nullptr;
};

// A software page built on a panel of the given type (0 the smaller, 1 the larger) as the GUI's cache holds it; the
// cache answers so for as long as the page lives.
class SwBoardsPage {
public:
    explicit SwBoardsPage(int panel) : data(panel) {
        cache = GetDUZData();
        SetDUZData(&data);
        page = new SystemSoftwareScreen(&rig.window());
        rig.window().doLayout();
        rig.showPage(kSwTitle);
        rig.takeSent();
    }
    ~SwBoardsPage() { SetDUZData(cache); }
    // The window routes board reports to the page it built first; this one takes them directly.
    void report(const char* device, const char* property, const char* value) {
        page->slotFrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property),
                                    QString::fromLatin1(value));
    }

    struct PanelType : NeutralGuiData {
        explicit PanelType(int t) : type(t) {}
        int getZRVHWType() override { return type; }
        int type;
    };

    PageRig rig;
    PanelType data;
    ISBCDataInterface* cache = nullptr;
    SystemSoftwareScreen* page = nullptr;
};

QString swCell(const SwPage& t, int row, int column) {
    const QTableWidgetItem* item = t.page->statusTable()->item(row, column);
    return item != nullptr ? item->text() : QStringLiteral("<none>");
}

const SentTriple kSwLockOn = sent("", "HWPanelLock", "LOCK_ON");
const SentTriple kSwLockOff = sent("", "HWPanelLock", "LOCK_OFF");

TEST(SystemSoftwareScreen, opensWithItsToolBarAndFollowsTheFrameLink) {
    SwPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("System Software update"));
    EXPECT_EQ(t.page->objectName(), QStringLiteral("SystemSoftwareScreen"));
    EXPECT_EQ(t.rig.toolBarTexts(), (QStringList{"Update\nSoftware", "Update\nZRV-5300", "", "Update\nTouch\nScreen",
                                                 "Update\nZRV-530\nFlash", "", "", "", "", "Back"}));
    EXPECT_EQ(t.rig.toolBarStates(), "-E-------E");
    EXPECT_EQ(swCell(t, 0, 0), QStringLiteral("ZRV-5300"));
    EXPECT_EQ(swCell(t, 1, 0), QStringLiteral("ZRV-5104 GUI"));
    EXPECT_EQ(swCell(t, 0, 1), QStringLiteral("Connected"));

    t.rig.setFrameLink(false);
    EXPECT_EQ(t.rig.toolBarStates(), "-d-------E");
    EXPECT_EQ(swCell(t, 0, 1), QStringLiteral("Not Connected"));
    EXPECT_EQ(t.page->statusTable()->item(0, 1)->foreground().color(), QColor(153, 0, 0));
    t.rig.setFrameLink(true);
    EXPECT_EQ(t.rig.toolBarStates(), "-E-------E");

    ASSERT_TRUE(t.rig.pressToolBar(kSwBackIndex));
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu"));
}

TEST(SystemSoftwareScreen, versionReportsDecideTheFrameStatus) {
    const struct {
        const char* ctrl;
        const char* frame;
        const char* status;
    } cases[] = {
        {"1.2.3", "1.2.3, build 7", "Connected"},
        {"1.2.3", "1.3.0", "Mismatch"},
        {"1.2.3 beta", "1.2.3", "Connected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        SwPage t;
        t.rig.report("Ctrl", "Ver", c.ctrl);
        t.rig.report("Frame", "Ver", c.frame);
        EXPECT_EQ(swCell(t, 1, 2), QLatin1String(c.ctrl));
        EXPECT_EQ(swCell(t, 0, 2), QLatin1String(c.frame));
        EXPECT_EQ(swCell(t, 0, 1), QLatin1String(c.status));
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemSoftwareScreen, frameProgressReportsShowTheirMessages) {
    const struct {
        const char* device;
        const char* value;
        const char* startsWith; // null: the message is only hidden
        int severity;
    } cases[] = {
        {"UpdateZRV_5300", "0", "Software installation complete.  Press Restart.  The connection",
         eSeverityNoteRestart},
        {"UpdateZRV_5300", "2", "Waiting for ZRV-5300 to restart ...", eSeverityNote},
        {"UpdateZRV_5300", "3", "The connection to the ZRV-5300 has been restored.", eSeverityNote},
        {"UpdateSoftware", "0", "Software installation complete.  Press Restart to restart the Control Panel.",
         eSeverityNoteRestart},
        {"UpdateZRV_5300", "5", nullptr, 0},
        {"Other", "0", nullptr, 0},
    };
    SwPage t;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.value);
        DUZUtilities::ShowGlobalMessage(QStringLiteral("before"), QStringLiteral("t"), eSeverityNote, true);
        t.rig.report(c.device, "SYS_SoftwareUpdateProperty", c.value);
        if (c.startsWith == nullptr) {
            EXPECT_FALSE(swPopup()->isVisible());
            continue;
        }
        ASSERT_TRUE(swPopup()->isVisible());
        EXPECT_TRUE(swPopup()->firstMessageLabel()->text().startsWith(QLatin1String(c.startsWith)));
        EXPECT_EQ(swPopup()->severity(), c.severity);
        swAnswer("Close");
        // Restart after a progress report with no upload behind it sends nothing.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// The newest release is stored under its own name; a failed login before it leaves no trace on the next attempt;
// Restart has the frame install it.
TEST(SystemSoftwareScreen, newestReleaseIsUploadedAndRestartInstallsIt) {
    SwPage t;
    t.addRelease("ZRV_Rev01.09.00", "old bundle");
    t.addRelease("ZRV_Rev01.10.00", "new bundle");
    t.addRelease("ZRV_Rev01.02.00", "older bundle");
    FakeFtpServer server;
    t.frameAt(server.url());
    SwShownMessages messages(swPopup());

    server.setAccount(QStringLiteral("controller"), QStringLiteral("other"));
    ASSERT_TRUE(t.rig.pressToolBar(kSwUpdateFrameIndex));
    ASSERT_TRUE(swAnswer("Yes"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return t.idle() && !messages.shown.empty() && messages.shown.back().second == eSeverityError; }, 10000));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{kSwLockOn, kSwLockOff}));
    swAnswer("Close");

    server.setAccount(QStringLiteral("controller"), QStringLiteral("quorl"));
    messages.shown.clear();
    ASSERT_TRUE(t.rig.pressToolBar(kSwUpdateFrameIndex));
    ASSERT_TRUE(swAnswer("Yes"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (t.state()) == (int(SystemSoftwareUpdateThread::FrameUploadComplete)); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !messages.shown.empty() && messages.shown.back().second == eSeverityNoteRestart; }, 10000));
    EXPECT_EQ(server.stored().value(QStringLiteral("FrameTarball.tar.gz")), QByteArray("new bundle"));
    EXPECT_TRUE(server.commands().contains(QStringLiteral("USER controller")));
    EXPECT_TRUE(server.commands().contains(QStringLiteral("TYPE I")));
    ASSERT_EQ(messages.shown.size(), 3u); // the question, the progress, the Restart
    EXPECT_EQ(messages.shown[1],
              std::make_pair(std::string("Software Installation in progress.  Please wait while the<br>software is "
                                         "being installed in the ZRV-5300 ..."),
                             int(eSeverityNoteNoClose)));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{kSwLockOn}));
    EXPECT_EQ(t.page->ftpClient(), nullptr);

    ASSERT_TRUE(swAnswer("Close"));
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("InstallZRV_5300", "SYS_SoftwareUpdateProperty", "FrameTarball.tar.gz")}));
    EXPECT_EQ(swPopup()->firstMessageLabel()->text(), QStringLiteral("Initiating ZRV-5300 restart ..."));
    EXPECT_TRUE(t.idle());
}

// A directory in the frame's FTP address is entered (from the root) before the store; when the frame refuses it, the
// bundle is stored where the login left the session, and the upload still completes.
TEST(SystemSoftwareScreen, theAddressDirectoryIsEnteredAndARefusedOneIsPassedOver) {
    for (const FakeFtpServer::Mode mode : {FakeFtpServer::Mode::Normal, FakeFtpServer::Mode::RefuseCwd}) {
        SCOPED_TRACE(int(mode));
        SwPage t;
        t.addRelease("ZRV_Rev03.00.00", "bundle");
        FakeFtpServer server(mode);
        t.frameAt(server.url() + QStringLiteral("/updates"));
        SwShownMessages messages(swPopup());
        ASSERT_TRUE(t.rig.pressToolBar(kSwUpdateFrameIndex));
        ASSERT_TRUE(swAnswer("Yes"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return !messages.shown.empty() && messages.shown.back().second != eSeverityNoteNoClose &&
                       messages.shown.back().second != eSeverityCautionYesNo;
            },
            10000));
        EXPECT_EQ(messages.shown.back().second, int(eSeverityNoteRestart)) << messages.shown.back().first;
        EXPECT_TRUE(server.commands().contains(QStringLiteral("CWD /updates")))
            << server.commands().join(' ').toStdString();
        EXPECT_EQ(server.stored().value(QStringLiteral("FrameTarball.tar.gz")), QByteArray("bundle"));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{kSwLockOn}));
    }
}

// Every failure ends with its own text, the panel unlocked (not after a time-out) and the worker idle again.
TEST(SystemSoftwareScreen, frameUpdateFailuresShowTheirTextsAndUnlock) {
    enum class Setup { NoRelease, LinkDrops, LoginRefused, NoServer, StoreRefused, TimesOut, NoBundleFile };
    const struct {
        const char* name;
        Setup setup;
        const char* text; // null: no message
        bool unlocks;
    } cases[] = {
        {"no release", Setup::NoRelease, "No correct ZRV-5300 software bundle available.", true},
        {"link drops", Setup::LinkDrops, "Can't connect to ZRV-5300.", true},
        {"login refused", Setup::LoginRefused, "An error occurred while updating ZRV-5300.<br>Please try again.", true},
        {"no server", Setup::NoServer, "An error occurred while updating ZRV-5300.<br>Please try again.", true},
        {"store refused", Setup::StoreRefused, "An error occurred while updating ZRV-5300.<br>Please try again.", true},
        {"times out", Setup::TimesOut, "A timeout occurred while updating ZRV-5300.<br>Please try again.", false},
        {"no bundle file", Setup::NoBundleFile, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwPage t;
        FakeFtpServer server(c.setup == Setup::LoginRefused   ? FakeFtpServer::Mode::RefuseLogin
                             : c.setup == Setup::StoreRefused ? FakeFtpServer::Mode::RefuseStore
                             : c.setup == Setup::TimesOut     ? FakeFtpServer::Mode::Silent
                                                              : FakeFtpServer::Mode::Normal);
        if (c.setup != Setup::NoRelease)
            t.addRelease("ZRV_Rev02.00.01", c.setup == Setup::NoBundleFile ? QByteArray() : QByteArray("bundle"));
        // A port held bound but not listening refuses connections, and no other program can take it meanwhile.
        QTcpSocket refusing;
        if (c.setup == Setup::NoServer) {
            ASSERT_TRUE(refusing.bind(QHostAddress::LocalHost, 0));
            t.frameAt(QStringLiteral("ftp://127.0.0.1:%1").arg(refusing.localPort()));
        } else {
            t.frameAt(server.url());
        }
        SwShownMessages messages(swPopup());
        MessageCapture capture;
        ASSERT_TRUE(t.rig.pressToolBar(kSwUpdateFrameIndex));
        // The frame's port reports its link down while the question is up: the start check finds no frame.
        if (c.setup == Setup::LinkDrops)
            t.rig.report(QStringLiteral("Status"), QStringLiteral("Enet"), QStringLiteral("2 0"));
        ASSERT_TRUE(swAnswer("Yes"));
        if (c.setup == Setup::TimesOut) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !server.commands().isEmpty() || t.page->ftpClient() != nullptr; }, 10000));
            EXPECT_TRUE(t.page->updateThread()->timeoutActive());
            t.page->updateThread()->updateTimeout();
        }
        if (c.text != nullptr) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !messages.shown.empty() && messages.shown.back().second == eSeverityError; }, 10000));
            EXPECT_EQ(messages.shown.back().first, c.text);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.idle(); }, 10000));
        EXPECT_EQ(t.page->ftpClient(), nullptr);
        EXPECT_FALSE(t.page->updateThread()->timeoutActive());
        std::vector<SentTriple> expected{kSwLockOn};
        if (c.unlocks)
            expected.push_back(kSwLockOff);
        EXPECT_EQ(t.rig.takeSent(), expected);
        if (c.text == nullptr) {
            EXPECT_EQ(messages.shown.size(), 1u); // only the question
            // The start check failed without a state of its own: the busy state is logged.
            const std::vector<std::string>& logged = capture.Messages();
            EXPECT_NE(std::find(logged.begin(), logged.end(), "fail 2"), logged.end()) << capture.All();
        }
        EXPECT_TRUE(server.stored().isEmpty());
    }
}

TEST(SystemSoftwareScreen, answerNoSendsNothingAndStaysIdle) {
    SwPage t;
    t.addRelease("ZRV_Rev02.00.01", "bundle");
    ASSERT_TRUE(t.rig.pressToolBar(kSwUpdateFrameIndex));
    EXPECT_EQ(swPopup()->severity(), eSeverityCautionYesNo);
    EXPECT_EQ(swPopup()->firstMessageLabel()->text(),
              QStringLiteral("Are you sure you want to update the ZRV-5300 software?"));
    ASSERT_TRUE(swAnswer("No"));
    EXPECT_TRUE(t.idle());
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Board reports keep the reload buttons and the error list in step; a confirmed reload sends its board.
TEST(SystemSoftwareScreen, boardReportsOfferReloadsAndKeepErrorsPosted) {
    const struct {
        int panel; // 0 the smaller, 1 the larger
        std::vector<ReportedTriple> reports;
        bool flash, touch;
        std::vector<ErrorEnumType> posted;
    } cases[] = {
        {0, {{"3", "PNL_CodeMatchProperty", "0"}}, true, false, {CustBoardSwMismatch}},
        {0, {{"3", "PNL_CodeMatchProperty", "0"}, {"3", "PNL_CodeMatchProperty", "1"}}, false, false, {}},
        {1, {{"4", "PNL_OkProperty", "0"}, {"4", "PNL_CodeMatchProperty", "1"}}, true, false, {CustBoardFailure}},
        {1, {{"4", "PNL_OkProperty", "0"}, {"4", "PNL_OkProperty", "1"}}, false, false, {}},
        {0, {{"7", "PNL_OkProperty", "0"}}, false, true, {DisplayFailure}},
        {0, {{"5", "PNL_CodeMatchProperty", "0"}}, false, false, {TransBoardSwMismatch}},
        {0, {{"9", "PNL_OkProperty", "0"}, {"0", "PNL_OkProperty", "0"}}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reports.front().device + std::string(" ") + c.reports.front().property);
        SwBoardsPage t(c.panel);
        ASSERT_EQ(t.rig.page(), t.page);
        ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
        ASSERT_NE(errors, nullptr);
        const int before = errors->getErrorCount();
        for (const ReportedTriple& r : c.reports)
            t.report(r.device, r.property, r.value);
        EXPECT_EQ(t.rig.toolBarButton(kSwFlashIndex)->isVisible(), c.flash);
        EXPECT_EQ(t.rig.toolBarButton(kSwTouchIndex)->isVisible(), c.touch);
        EXPECT_EQ(errors->getErrorCount() - before, int(c.posted.size()));
        // Each posted error is the one the table names: removing it restores the count.
        for (const ErrorEnumType e : c.posted)
            errors->removeError(e, GetProductName(), QString(), QString());
        EXPECT_EQ(errors->getErrorCount(), before);
    }
}

TEST(SystemSoftwareScreen, reloadConfirmationsSendTheirBoard) {
    const struct {
        int panel;
        int button;
        const char* answer;
        const char* text;
        std::vector<SentTriple> sent;
    } cases[] = {
        {0,
         kSwFlashIndex,
         "Yes",
         "Are you sure you want to update the software \nin the ZRV-530 Flash?",
         {sent("0", "PNL_CodeMatchProperty", "")}},
        {1,
         kSwFlashIndex,
         "Yes",
         "Are you sure you want to update the software \nin the ZRV-560 Flash?",
         {sent("0", "PNL_CodeMatchProperty", "")}},
        {0,
         kSwTouchIndex,
         "Yes",
         "Are you sure you want to update the software \nin the Touch Screen?",
         {sent("7", "PNL_CodeMatchProperty", "")}},
        {0, kSwTouchIndex, "No", "Are you sure you want to update the software \nin the Touch Screen?", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SwBoardsPage t(c.panel);
        ASSERT_EQ(t.rig.page(), t.page);
        t.report(c.panel == 0 ? "1" : "2", "PNL_OkProperty", "0");
        t.report("7", "PNL_CodeMatchProperty", "0");
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        EXPECT_EQ(swPopup()->firstMessageLabel()->text(), QLatin1String(c.text));
        ASSERT_TRUE(swAnswer(c.answer));
        EXPECT_EQ(t.rig.takeSent(), c.sent);
        for (const ErrorEnumType e : {BusBoardFailure, DisplaySwMismatch})
            ErrorManager::pErrorManagerSingleton->removeError(e, GetProductName(), QString(), QString());
    }
}

// The controller's own bundle: listed and extracted with argument vectors into the software folder only, refused
// when a member would leave it; the other releases go once it is in. No medium is ever reported, so a request ends
// with "No USB drive detected".
TEST(SystemSoftwareUpdateThread, controllerBundleIsExtractedOnlyIntoTheSoftwareFolder) {
    const struct {
        const char* name;
        QByteArray listing;
        int result;
        std::vector<std::string> calls; // "%b" stands for the bundle, "%s" for the software folder
        QStringList releasesAfter;
    } cases[] = {
        {"member leaves",
         "ZRV_Rev02.00.00/a\n../../etc/passwd\n",
         SystemSoftwareUpdateThread::CtrlInstallFailed,
         {"run tar -tzf %b"},
         {"ZRV_Rev01.00.00", "ZRV_Rev02.00.00"}},
        {"absolute member",
         "/etc/passwd\n",
         SystemSoftwareUpdateThread::CtrlInstallFailed,
         {"run tar -tzf %b"},
         {"ZRV_Rev01.00.00", "ZRV_Rev02.00.00"}},
        {"link member",
         "lrwxrwxrwx root/root 0 2026-01-01 00:00 ZRV_Rev02.00.00/x -> /etc\n",
         SystemSoftwareUpdateThread::CtrlInstallFailed,
         {"run tar -tzf %b", "run tar -tvzf %b"},
         {"ZRV_Rev01.00.00", "ZRV_Rev02.00.00"}},
        {"good",
         "ZRV_Rev02.00.00/\nZRV_Rev02.00.00/prog\n",
         SystemSoftwareUpdateThread::CtrlInstallComplete,
         {"run tar -tzf %b", "run tar -tvzf %b", "run tar -xzf %b -C %s"},
         {"ZRV_Rev02.00.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwPage t;
        RecordingProcessRunner runner;
        runner.runOutput = c.listing;
        QTemporaryDir usb;
        const QString bundle = usb.path() + QStringLiteral("/ZRV_Rev02.00.00.tar.gz");
        QFile file(bundle);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        t.addRelease("ZRV_Rev01.00.00", "x");
        t.addRelease("ZRV_Rev02.00.00", QByteArray()); // what a real tar would leave
        EXPECT_EQ(t.page->updateThread()->installBundle(bundle), c.result);
        std::vector<std::string> expected;
        for (std::string call : c.calls) {
            if (const auto at = call.find("%b"); at != std::string::npos)
                call.replace(at, 2, bundle.toStdString());
            if (const auto at = call.find("%s"); at != std::string::npos)
                call.replace(at, 2, t.swFolder().toStdString());
            expected.push_back(call);
        }
        EXPECT_EQ(runner.calls, expected);
        EXPECT_EQ(SystemSoftwareUpdateThread::releaseDirectories(t.swFolder()), c.releasesAfter);
    }

    SwPage t;
    RecordingProcessRunner runner;
    SwShownMessages messages(swPopup());
    ASSERT_TRUE(t.page->updateThread()->requestControllerInstall(QStringLiteral("/nowhere/ZRV_Rev02.00.00.tar.gz")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty() && t.idle(); }, 10000));
    EXPECT_EQ(messages.shown.back(), std::make_pair(std::string("No USB drive detected"), int(eSeverityError)));
    EXPECT_TRUE(runner.calls.empty());
}

// The worker ends of its own once the program shuts down: at once when it starts after the flag is set, and on its
// next wake-up (after reporting the state it finds) when the flag is set while it waits.
TEST(SystemSoftwareUpdateThread, endsWhenItWakesDuringShutdown) {
    for (const bool setBeforeStart : {true, false}) {
        SCOPED_TRACE(setBeforeStart);
        std::atomic<int> reports{0};
        SystemSoftwareUpdateThread thread;
        QObject::connect(
            &thread, &SystemSoftwareUpdateThread::updateThreadStateChange, &thread, [&reports](int) { ++reports; },
            Qt::DirectConnection);
        struct FlagCleared {
            ~FlagCleared() { CSystemUtil::s_bSystemShuttingDown = false; }
        } flagCleared;
        if (setBeforeStart)
            CSystemUtil::SetSystemIsShuttingDown();
        thread.start();
        if (!setBeforeStart) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    thread.setState(SystemSoftwareUpdateThread::Idle);
                    return reports > 0;
                },
                10000));
            CSystemUtil::SetSystemIsShuttingDown();
        }
        bool ended = thread.wait(QDeadlineTimer(0));
        for (int tries = 0; !ended && tries < 500; ++tries) {
            thread.setState(SystemSoftwareUpdateThread::Idle);
            ended = thread.wait(QDeadlineTimer(10));
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(reports > 0, !setBeforeStart);
    }
}

TEST(SystemSoftwareUpdateThread, aStateSetWhileThePreviousIsReportedIsReportedToo) {
    // The connection refused at once: "failed" is set while the worker is still reporting "running".
    // The worker reports into these until it is joined: they are declared first, so the thread's destructor stops
    // and joins it before they go, on every way out of the test.
    QList<int> reported;
    QMutex reportedLock;
    SystemSoftwareUpdateThread thread;
    QObject::connect(
        &thread, &SystemSoftwareUpdateThread::updateThreadStateChange, &thread,
        [&](int state) {
            QMutexLocker lock(&reportedLock);
            reported.append(state);
            if (state == SystemSoftwareUpdateThread::FrameTransferRunning)
                thread.setState(SystemSoftwareUpdateThread::FrameTransferFailed);
        },
        Qt::DirectConnection);
    thread.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isRunning(); }, 10000));
    // Repeat until the worker waits: a state set before it first waits is taken by its start.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            thread.setState(SystemSoftwareUpdateThread::FrameTransferRunning);
            QMutexLocker lock(&reportedLock);
            return !reported.isEmpty();
        },
        10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QMutexLocker lock(&reportedLock);
            return reported.contains(SystemSoftwareUpdateThread::FrameTransferFailed);
        },
        5000));
}

} // namespace

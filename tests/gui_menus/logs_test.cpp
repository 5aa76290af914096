// The log page with the frame's log stream (a fake log port on loopback), and the error list page, on the page rig:
// what each shows, what each press sends, and how knob 1 and the table's selection follow each other.
#include "foundation/CSystemUtil.h"
#include "foundation/LogManager.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/FrameLogFetcher.h"
#include "gui/menus/system/SystemErrorScreen.h"
#include "gui/menus/system/SystemLogScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/MessageCapture.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

const QString kLogsTitle = QStringLiteral("System Menu > Diagnostics > View Log");
const QString kErrorsTitle = QStringLiteral("System Menu > Diagnostics > View Errors");
constexpr int kLogsClearIndex = 0, kLogsBottomIndex = 7, kLogsBackIndex = 9;
constexpr int kErrorsInfoIndex = 3, kErrorsTopIndex = 6, kErrorsBottomIndex = 7;

MessageWindow* logsPopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

QStringList logsColumn(const QTableWidget* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column) != nullptr ? table->item(row, column)->text() : QStringLiteral("?"));
    return texts;
}

QStringList logsHeaders(const QTableWidget* table) {
    QStringList labels;
    for (int column = 0; column < table->columnCount(); ++column)
        labels.append(table->horizontalHeaderItem(column) != nullptr ? table->horizontalHeaderItem(column)->text()
                                                                      : QString());
    return labels;
}

// The frame's log port: one client at a time, the lines written to it as given.
class LogsFakeLogPort : public QObject {
public:
    LogsFakeLogPort() {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            client = server.nextPendingConnection();
            ++connections;
        });
    }
    void send(const QByteArray& bytes) {
        client->write(bytes);
        client->flush();
    }
    QTcpServer server;
    QPointer<QTcpSocket> client;
    int connections = 0;
};

// The GUI with the log page built as the diagnostics page builds it, shown.
class LogsPage {
public:
    LogsPage() {
        if (LogManager::instance() == nullptr)
            LogManager::initLogManager(false);
        page = new SystemLogScreen(&rig.window());
        rig.window().doLayout();
        page->logFetcher()->setLogPort(port.server.serverPort());
        rig.showPage(kLogsTitle);
        rig.takeSent();
    }
    bool frameView() {
        return PageRig::click(page->frameLogButton()) && page->viewMode() == SystemLogScreen::FrameLog;
    }
    PageRig rig;
    LogsFakeLogPort port;
    SystemLogScreen* page = nullptr;
};

const SentTriple kLogsClear = sent("", "FrameClearLog", "");

TEST(SystemLogScreen, opensOnTheControllerLogWithItsToolBar) {
    LogsPage t;
    ASSERT_EQ(t.rig.page(), t.page);
    EXPECT_EQ(t.page->objectName(), QStringLiteral("SystemLogMenuScreen"));
    EXPECT_EQ(t.rig.toolBarTexts(), (QStringList{"Clear\nLog", "", "Tech\nSupport", "", "Page\nUp", "Page\nDown",
                                                 "Go to\nTop", "Go to\nBottom", "Save\nto\nUSB", "Back"}));
    EXPECT_EQ(t.rig.toolBarStates(), "E-E-EEEE-E");
    EXPECT_EQ(t.rig.knobStates(), "----");
    EXPECT_TRUE(t.page->appLogButton()->isChecked());
    EXPECT_FALSE(t.page->frameLogButton()->isChecked());
    EXPECT_EQ(logsHeaders(t.page->table()), (QStringList{"Date/Time", "Type", "Description"}));
    EXPECT_EQ(t.page->table()->geometry().topLeft(), QPoint(80, 8));
    EXPECT_EQ(t.page->table()->geometry().right(), t.page->width() - 9);

    LogManager::AddEntry(LogLevelType(4), QStringLiteral("disk full"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logsColumn(t.page->table(), 2).contains(QStringLiteral("disk full")); }, 10000));
    const int row = static_cast<int>(logsColumn(t.page->table(), 2).indexOf(QStringLiteral("disk full")));
    EXPECT_EQ(t.page->table()->item(row, 1)->text(), QStringLiteral("Error"));

    // Clear Log in this view empties the controller's log and sends nothing.
    ASSERT_TRUE(t.rig.pressToolBar(kLogsClearIndex));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (t.page->table()->rowCount()) == (0); }, 10000));
    EXPECT_TRUE(t.rig.takeSent().empty());

    ASSERT_TRUE(t.rig.pressToolBar(kLogsBackIndex));
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu > Diagnostics"));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{kLogsClear});
}

// The frame's lines arrive cleaned, in order, one batch at a time; leaving the view has the frame empty its log.
TEST(SystemLogScreen, frameLogLinesArriveCleanedAndLeavingClearsTheFrameLog) {
    LogsPage t;
    ASSERT_TRUE(t.frameView());
    EXPECT_EQ(logsHeaders(t.page->table()), QStringList{"Description"});
    EXPECT_EQ(t.page->table()->rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.port.client != nullptr; }, 10000));
    EXPECT_TRUE(t.rig.takeSent().empty());

    const QByteArray longLine(600, 'x');
    t.port.send("12:00:01\tboot ok\r\n\r\nsecond\n" + longLine + "\nbefore" + QByteArray(1, '\0') + "after\n");
    const QStringList expected{"12:00:01boot ok", "", "second", QString(499, 'x'), QString(101, 'x'), "before"};
    ASSERT_TRUE(QTest::qWaitFor([&] { return (logsColumn(t.page->table(), 0)) == (expected); }, 10000));
    t.port.send("third\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (logsColumn(t.page->table(), 0).size()) == (expected.size() + 1); }, 10000));
    EXPECT_EQ(logsColumn(t.page->table(), 0).last(), QStringLiteral("third"));

    // The checked mode button again: nothing changes, nothing is sent.
    ASSERT_TRUE(PageRig::click(t.page->frameLogButton()));
    EXPECT_EQ(t.page->table()->rowCount(), expected.size() + 1);
    EXPECT_TRUE(t.rig.takeSent().empty());

    // Clear Log in the frame view.
    ASSERT_TRUE(t.rig.pressToolBar(kLogsClearIndex));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{kLogsClear});
    EXPECT_EQ(t.page->table()->rowCount(), 0);

    // Back to the controller's log: the frame log is cleared and the reader ends, closing its connection.
    t.port.send("late\n");
    ASSERT_TRUE(PageRig::click(t.page->appLogButton()));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{kLogsClear});
    EXPECT_EQ(logsHeaders(t.page->table()), (QStringList{"Date/Time", "Type", "Description"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.page->logFetcher()->isRunning(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return t.port.client == nullptr || t.port.client->state() == QAbstractSocket::UnconnectedState; }, 10000));
    EXPECT_TRUE(t.page->frameLines().isEmpty());
}

TEST(SystemLogScreen, frameLinkChangeReconnectsAndAFailedConnectionIsALine) {
    LogsPage t;
    ASSERT_TRUE(t.frameView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (t.port.connections) == (1); }, 10000));
    t.rig.setFrameLink(false); // the link's state changed: the reader connects anew
    ASSERT_TRUE(QTest::qWaitFor([&] { return (t.port.connections) == (2); }, 10000));

    // A frame address that is not an address: one failure line, and the reader keeps running without spinning up new
    // lines.
    t.rig.report(QString(), QStringLiteral("FrameConnection"), QStringLiteral("frame 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (logsColumn(t.page->table(), 0)) == (QStringList{"Frame log socket failed to connect!"}); }, 10000));
    EXPECT_TRUE(t.page->logFetcher()->isRunning());

    // Hidden in the frame view: the reader stops, the frame is told to clear, the page reopens in the frame view.
    t.rig.takeSent();
    t.rig.showPage(QStringLiteral("System Menu"));
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{kLogsClear});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.page->logFetcher()->isRunning(); }, 10000));
    t.rig.showPage(kLogsTitle);
    EXPECT_EQ(t.page->viewMode(), SystemLogScreen::FrameLog);
    EXPECT_TRUE(t.page->logFetcher()->isRunning());
}

// Hidden and shown again before the reader has seen its stop: the page does not wait for a reader that goes on, and
// the lines keep coming.
TEST(SystemLogScreen, frameViewHiddenAndShownAgainAtOnceKeepsReading) {
    LogsPage t;
    ASSERT_TRUE(t.frameView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.port.client != nullptr; }, 10000));
    t.rig.showPage(QStringLiteral("System Menu"));
    t.rig.showPage(kLogsTitle);
    EXPECT_TRUE(t.page->logFetcher()->isRunning());
    t.port.send("again\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (logsColumn(t.page->table(), 0)) == (QStringList{"again"}); }, 10000));
}

// A frame that does not answer: a SOCKS proxy on loopback that never replies stands between the reader and the frame's
// address, so that the reader's connection stays in the making as long as the test needs. An attempt shows as a
// connection that greets the proxy; it is kept open and silent.
class LogsSilentProxy : public QObject {
public:
    LogsSilentProxy() : m_before(QNetworkProxy::applicationProxy()) {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* peer = server.nextPendingConnection()) {
                connect(peer, &QTcpSocket::readyRead, this, [this, peer] {
                    if (peer->readAll().startsWith('\x05') && !m_greeted.contains(peer))
                        m_greeted.append(peer);
                });
            }
        });
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), server.serverPort()));
    }
    ~LogsSilentProxy() override { QNetworkProxy::setApplicationProxy(m_before); }
    qsizetype attempts() const { return m_greeted.size(); }
    QTcpServer server;

private:
    QNetworkProxy m_before;
    QList<QTcpSocket*> m_greeted;
};

// While the reader connects, the GUI thread's calls into it return at once, and an unanswered connection is no line.
TEST(SystemLogScreen, aFrameThatDoesNotAnswerHoldsUpNothingAndIsNoLine) {
    LogsPage t;
    LogsSilentProxy proxy;
    // Reached only through the proxy: nothing leaves this computer.
    t.rig.report(QString(), QStringLiteral("FrameConnection"), QStringLiteral("192.0.2.1 1"));
    ASSERT_TRUE(t.frameView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.attempts() >= 1; }, 10000));

    QElapsedTimer elapsed;
    elapsed.start();
    t.page->logFetcher()->networkSettingChanged(NIC_INFO_FRAME);
    EXPECT_LT(elapsed.elapsed(), 500) << "the GUI thread waited for the reader's connection";
    EXPECT_TRUE(t.page->frameLines().isEmpty());

    // The next pass connects anew; the attempt before it ended without a line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.attempts() >= 2; }, 10000));
    EXPECT_TRUE(t.page->frameLines().isEmpty());
    elapsed.restart();
    ASSERT_TRUE(PageRig::click(t.page->appLogButton()));
    EXPECT_LT(elapsed.elapsed(), 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.page->logFetcher()->isRunning(); }, 10000));
}

// Once the program shuts down, the reader ends at the top of its next pass and closes its connection, although the
// page still shows the frame's log.
TEST(SystemLogScreen, theReaderEndsWhenTheProgramShutsDown) {
    LogsPage t;
    ASSERT_TRUE(t.frameView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.port.client != nullptr; }, 10000));
    struct ShuttingDown {
        ShuttingDown() { CSystemUtil::SetSystemIsShuttingDown(); }
        ~ShuttingDown() { CSystemUtil::s_bSystemShuttingDown = false; }
    } shuttingDown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.page->logFetcher()->isRunning(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return t.port.client == nullptr || t.port.client->state() == QAbstractSocket::UnconnectedState; }, 10000));
    EXPECT_EQ(t.page->viewMode(), SystemLogScreen::FrameLog);
}

TEST(SystemLogScreen, knobOneAndTheSelectionFollowEachOther) {
    LogsPage t;
    ASSERT_TRUE(t.frameView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.port.client != nullptr; }, 10000));
    t.port.send("a\nb\nc\nd\ne\nf\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (t.page->table()->rowCount()) == (6); }, 10000));
    TouchButton* knob = t.page->knobsToolbar()->knobButton(0);
    EXPECT_EQ(knob->text(), QStringLiteral("Scroll"));
    EXPECT_EQ(knob->maximum().toInt(), 6);
    {
        MessageCapture capture;
        t.rig.turnKnob(0, 1);
        EXPECT_TRUE(capture.Contains("log knob 1 selects row 0")) << capture.All();
    }
    EXPECT_EQ(t.page->table()->currentRow(), 0);
    ASSERT_TRUE(t.rig.selectRow(4));
    EXPECT_EQ(knob->value().toInt(), 5);
    ASSERT_TRUE(t.rig.pressToolBar(kLogsBottomIndex));
    EXPECT_EQ(t.page->table()->currentRow(), 5);
}

// The GUI with the error list page built as the diagnostics page builds it.
class ErrorsPage {
public:
    ErrorsPage() {
        errors = ErrorManager::pErrorManagerSingleton;
        for (int i = errors->getErrorCount() - 1; i >= 0; --i)
            errors->removeError(errors->getErrorInstance(static_cast<unsigned long>(i))->sequenceNumber());
        page = new SystemErrorScreen(&rig.window());
        rig.window().doLayout();
    }
    ~ErrorsPage() {
        for (int i = errors->getErrorCount() - 1; i >= 0; --i)
            errors->removeError(errors->getErrorInstance(static_cast<unsigned long>(i))->sequenceNumber());
    }
    PageRig rig;
    ErrorManager* errors = nullptr;
    SystemErrorScreen* page = nullptr;
};

TEST(SystemErrorScreen, emptyListShowsNoRowsAndNoInfo) {
    ErrorsPage t;
    ASSERT_EQ(t.rig.showPage(kErrorsTitle), t.page);
    EXPECT_EQ(t.page->objectName(), QStringLiteral("SystemErrorMenuScreen"));
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Select an error message to view troubleshooting guidelines"));
    EXPECT_EQ(t.rig.toolBarTexts(), (QStringList{"", "", "Tech\nSupport", "Show\nInfo", "Page\nUp", "Page\nDown",
                                                 "Go to\nTop", "Go to\nBottom", "Save\nto\nUSB", "Back"}));
    EXPECT_EQ(t.rig.toolBarStates(), "--E-EEEE-E");
    EXPECT_EQ(logsHeaders(t.page->table()), (QStringList{"Priority", "Date/Time", "Err #", "Description"}));
    EXPECT_EQ(t.page->table()->rowCount(), 0);
    EXPECT_EQ(t.page->knobsToolbar()->knobButton(0)->maximum().toInt(), 0);
    const std::vector<int> widths{t.page->table()->columnWidth(0), t.page->table()->columnWidth(1),
                                  t.page->table()->columnWidth(2), t.page->table()->columnWidth(3)};
    const int w = t.page->table()->width(), u = w / 12;
    EXPECT_EQ(widths, (std::vector<int>{u, 3 * u, u, w - 5 * u}));
    ASSERT_TRUE(t.rig.pressToolBar(kErrorsBottomIndex));
    EXPECT_EQ(t.page->table()->currentRow(), -1);
    ASSERT_TRUE(t.rig.pressToolBar(2));
    EXPECT_EQ(logsPopup()->titleLabel()->text(), QStringLiteral("Technical Support"));
}

TEST(SystemErrorScreen, rowsFollowTheErrorListAndShowTheirTroubleshooting) {
    ErrorsPage t;
    t.errors->postError(CustBoardSwMismatch, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
    t.errors->postError(DisplayFailure, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
    t.errors->postError(InputCardLost, 3, 0, 0);
    ASSERT_EQ(t.rig.showPage(kErrorsTitle), t.page);
    ASSERT_EQ(t.page->table()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const ErrorInstance* error = t.errors->getErrorInstance(static_cast<unsigned long>(row));
        EXPECT_EQ(t.page->table()->item(row, 0)->text(), error->getPriority());
        EXPECT_EQ(t.page->table()->item(row, 2)->text(), error->getErrorNumber());
        EXPECT_EQ(t.page->table()->item(row, 3)->text(), error->getShortDesc());
    }
    EXPECT_EQ(t.page->knobsToolbar()->knobButton(0)->maximum().toInt(), 3);

    ASSERT_TRUE(t.rig.selectRow(1));
    EXPECT_EQ(t.page->knobsToolbar()->knobButton(0)->value().toInt(), 2);
    EXPECT_EQ(t.rig.toolBarStates(), "--EEEEEE-E");
    ASSERT_TRUE(t.rig.pressToolBar(kErrorsInfoIndex));
    EXPECT_EQ(logsPopup()->titleLabel()->text(), QStringLiteral("Troubleshooting Info"));
    EXPECT_EQ(t.page->troubleshootingText(), t.errors->getErrorInstance(1)->getTroubleShootingText());
    EXPECT_FALSE(t.page->troubleshootingText().isEmpty());

    t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.page->table()->currentRow(), 2);
    ASSERT_TRUE(t.rig.pressToolBar(kErrorsTopIndex));
    EXPECT_EQ(t.page->table()->currentRow(), 0);

    // Posted while shown: listed at once; the knob keeps the count of the last show.
    t.errors->postError(MECardLost, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (t.page->table()->rowCount()) == (4); }, 10000));
    EXPECT_EQ(t.page->knobsToolbar()->knobButton(0)->maximum().toInt(), 3);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The selected row and "Show\nInfo" name the same error when a change of the list moves the errors between rows.
TEST(SystemErrorScreen, showInfoFollowsTheErrorTheSelectedRowShows) {
    const struct {
        const char* what;
        std::function<void(ErrorManager*)> change;
        int rows;
    } cases[] = {
        {"a more important error posted above the selected row",
         [](ErrorManager* errors) {
             errors->postError(FrameConnectionLost, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
         },
         4},
        {"the error above the selected row removed",
         [](ErrorManager* errors) { errors->removeError(DisplayFailure, QStringLiteral("ZRV-5104 GUI"), QString(),
                                                        QString()); },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ErrorsPage t;
        // Listed as DisplayFailure, InputCardLost, CustBoardSwMismatch; the second row is selected.
        t.errors->postError(DisplayFailure, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
        t.errors->postError(CustBoardSwMismatch, QStringLiteral("ZRV-5104 GUI"), QString(), QString());
        t.errors->postError(InputCardLost, 3, 0, 0);
        ASSERT_EQ(t.rig.showPage(kErrorsTitle), t.page);
        ASSERT_TRUE(t.rig.selectRow(1));
        const QString before = t.errors->getErrorInstance(1)->getTroubleShootingText();

        c.change(t.errors);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.page->table()->rowCount() == c.rows; }, 10000));
        const int row = t.page->table()->currentRow();
        ASSERT_EQ(row, 1);
        const ErrorInstance* shown = t.errors->getErrorInstance(static_cast<unsigned long>(row));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(t.page->table()->item(row, 2)->text(), shown->getErrorNumber());
        ASSERT_NE(shown->getTroubleShootingText(), before) << "the change must bring another error to the row";
        ASSERT_TRUE(t.rig.pressToolBar(kErrorsInfoIndex));
        EXPECT_EQ(logsPopup()->titleLabel()->text(), QStringLiteral("Troubleshooting Info"));
        EXPECT_EQ(logsPopup()->firstMessageLabel()->text(), shown->getTroubleShootingText());
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

} // namespace

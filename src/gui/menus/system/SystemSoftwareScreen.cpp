/*
 * Shows the frame's and control panel's versions and links, and updates the frame or the panel's
 * boards after a question. For the frame, a confirmed update picks a release bundle, uploads it by
 * FTP and asks for a restart. A worker thread holds the update state, and its reports come back as
 * messages that may also unlock the panel or return the state to idle. The page remembers which
 * slot awaits a message's answer, so that a message taken down unanswered still ends or resumes
 * its wait. Board reports decide whether the panel's own update buttons are visible.
 */
#include "gui/menus/system/SystemSoftwareScreen.h"

#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/FrameFtpUpload.h"
#include "gui/menus/system/SystemSoftwareUpdateThread.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using UpdateState = SystemSoftwareUpdateThread;

constexpr int kSoftwareToolBarButtons = 10;
// These are positions in kSoftwareToolBar and also the tags that onHorizToolBarClicked switches
// on. The unused numbers, such as 2, are hidden places in the bar.
enum SoftwareToolBarIndex {
    kSoftwareUpdateCtrl = 0,
    kSoftwareUpdateFrame = 1,
    kSoftwareTouchScreen = 3,
    kSoftwareFlash = 4,
    kSoftwareBack = 9,
};

MenuScreen::ButtonData softwareSubmenuButton(const char* text) {
    return {TouchButton::Click,
            true,
            false,
            false,
            false,
            false,
            QVariant(),
            text,
            Colors::white,
            Colors::subMenuButtonColor,
            Colors::subMenuButtonColor,
            Colors::white};
}

MenuScreen::ButtonData softwareFunctionButton(const char* text, QColor valueBack = Colors::empty) {
    return {TouchButton::Click,
            true,
            false,
            false,
            false,
            false,
            QVariant(),
            text,
            valueBack,
            Colors::empty,
            Colors::functionButtonColor,
            Colors::white};
}

// Not const because getHorizToolBarData hands out a plain pointer to it. The one array serves
// every instance of the page.
MenuScreen::ButtonData kSoftwareToolBar[kSoftwareToolBarButtons] = {
    softwareSubmenuButton("Update\nSoftware"),
    softwareFunctionButton("Update\nZRV-5300", Colors::blue),
    MenuScreen::hiddenButton(),
    softwareFunctionButton("Update\nTouch\nScreen"),
    softwareFunctionButton("Update\nZRV-530\nFlash"),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    softwareSubmenuButton("Back"),
};

// The versions table: the frame's row, then the control panel's (its device cell shows the product name).
constexpr int kSoftwareRows = 2, kSoftwareColumns = 3;
constexpr int kSoftwareFrameRow = 0, kSoftwareCtrlRow = 1;
constexpr int kSoftwareDeviceColumn = 0, kSoftwareStatusColumn = 1, kSoftwareVersionColumn = 2;
const char* const _systemStatus[kSoftwareRows][kSoftwareColumns] = {{"ZRV-5300", "", ""}, {"", "", ""}};
constexpr int kSoftwareColumnWidths[kSoftwareColumns] = {85, 105, 215};
// From 275 to 669 inclusive is 395 pixels, the same as the title's width.
const QRect kSoftwareTableRect(QPoint(275, 32), QPoint(669, 103));
constexpr int kSoftwareTitleWidth = 395, kSoftwareTitleHeight = 24;

// Panel boards: the smaller panel's, the larger panel's, and the error each report keeps posted.
constexpr int kSoftwareSmallBoards[] = {1, 3, 5};
// The lists run in parallel: 1 and 2, 3 and 4, 5 and 6 are the same kind of board on the two
// panels and share their error types below.
constexpr int kSoftwareLargeBoards[] = {2, 4, 6};
struct SoftwareBoardErrors {
    int board;
    ErrorEnumType notOk;
    ErrorEnumType codeMismatch;
};
// A board number without a row here is ignored by boardReport.
const SoftwareBoardErrors kSoftwareBoardErrors[] = {
    {1, BusBoardFailure, BusBoardSwMismatch},     {2, BusBoardFailure, BusBoardSwMismatch},
    {3, CustBoardFailure, CustBoardSwMismatch},   {4, CustBoardFailure, CustBoardSwMismatch},
    {5, TransBoardFailure, TransBoardSwMismatch}, {6, TransBoardFailure, TransBoardSwMismatch},
    {7, DisplayFailure, DisplaySwMismatch},
};
// Reports of these boards decide the Flash button; the touch screen's decides its own.
constexpr int kSoftwareFlashBoards[] = {1, 2, 3, 4, 6};

// 90 seconds, given to each step of the transfer and not to the transfer as a whole: the timer is
// restarted as the steps go on.
constexpr int kSoftwareTimeoutMs = 90000;
constexpr int kSoftwareFtpPort = 21;
// Used in three places that must agree: the local file inside the release folder, the name given
// to the upload, and the value of the install command sent to the frame.
constexpr char kSoftwareBundleName[] = "FrameTarball.tar.gz";
constexpr char kSoftwareFtpUserKey[] = "FrameUpdate/FtpUser";
constexpr char kSoftwareFtpPasswordKey[] = "FrameUpdate/FtpPassword";
constexpr char kSoftwareFtpUser[] = "controller";
constexpr char kSoftwareFtpPassword[] = "quorl";

constexpr char kFrameUpdateTitle[] = "<B>ZRV-5300 software update</B>";
constexpr char kCtrlUpdateTitle[] = "<B>ZRV-530 software update</B>";

// What the page shows for a reported update state: text, title, severity, and whether the update ends there
// (panel unlocked unless stated, state back to idle).
struct SoftwareStateMessage {
    // Matched exactly against the reported state. A state without a row changes nothing on the
    // page.
    int state;
    const char* text;
    const char* title;
    // Also decides how the message is answered: a restart note and a yes/no question each get
    // their own answer slot, other severities none.
    int severity;
    // When set, the state goes back to Idle as soon as the message is up, so nothing waits for an
    // answer.
    bool ends;
    // Separate from ends, because only some of the updates that end there unlock the panel at that
    // point.
    bool unlocks;
};
const SoftwareStateMessage kSoftwareStateMessages[] = {
    {UpdateState::NoUsbDrive, "No USB drive detected", kCtrlUpdateTitle, eSeverityError, true, false},
    {UpdateState::NoFrameRelease, "No correct ZRV-5300 software bundle available.", kFrameUpdateTitle, eSeverityError,
     true, true},
    {UpdateState::CtrlBundleOlder,
     "Caution:  The software version you are trying to install is older than the currently-installed version.  "
     "Proceed?",
     kCtrlUpdateTitle, eSeverityCautionYesNo, false, false},
    {UpdateState::CtrlInstalling,
     "Software Installation in progress.  Please wait while the<br>software is being installed in the Control Panel "
     "...",
     kCtrlUpdateTitle, eSeverityNoteNoClose, false, false},
    {UpdateState::FrameTransferRunning,
     "Software Installation in progress.  Please wait while the<br>software is being installed in the ZRV-5300 ...",
     kFrameUpdateTitle, eSeverityNoteNoClose, false, false},
    {UpdateState::CtrlInstallComplete,
     "Software installation complete.  Press <b>Restart</b> to<br>restart the Control Panel.  Once complete, "
     "please<br>update the ZRV-5300 if required.",
     kCtrlUpdateTitle, eSeverityNoteRestart, false, false},
    {UpdateState::FrameUploadComplete,
     "Software installation complete.  Press <b>Restart</b>. The<br>connection will be temporarily lost, and output "
     "video<br>may be temporarily interrupted.",
     kFrameUpdateTitle, eSeverityNoteRestart, false, false},
    {UpdateState::FrameNotConnected, "Can't connect to ZRV-5300.", kFrameUpdateTitle, eSeverityError, true, true},
    {UpdateState::FrameAddressMissing, "Can't connect to ZRV-5300.", kFrameUpdateTitle, eSeverityError, true, true},
    {UpdateState::CtrlInstallFailed, "An error occurred while updating software.<br>Please try again", kCtrlUpdateTitle,
     eSeverityError, true, false},
    {UpdateState::FrameTransferFailed, "An error occurred while updating ZRV-5300.<br>Please try again.",
     kFrameUpdateTitle, eSeverityError, true, true},
    {UpdateState::TimedOut, "A timeout occurred while updating ZRV-5300.<br>Please try again.", kFrameUpdateTitle,
     eSeverityError, true, false},
};

// The frame's progress reports ("UpdateZRV_5300", "UpdateSoftware") and what each shows.
struct SoftwareProgressMessage {
    const char* device;
    // Compared with the report's value as a number, together with the device name.
    int value;
    const char* text;
    const char* title;
    int severity;
};
// A report without a row, such as UpdateZRV_5300 with the value 1, only takes down the message on
// display.
const SoftwareProgressMessage kSoftwareProgressMessages[] = {
    {propword::UpdateZRV_5300, 0,
     "Software installation complete.  Press Restart.  The connection will be temporarily lost, and output video may "
     "be temporarily interrupted.",
     kFrameUpdateTitle, eSeverityNoteRestart},
    {propword::UpdateZRV_5300, 2, "Waiting for ZRV-5300 to restart ...", kFrameUpdateTitle, eSeverityNote},
    {propword::UpdateZRV_5300, 3, "The connection to the ZRV-5300 has been restored.", kFrameUpdateTitle,
     eSeverityNote},
    {propword::UpdateSoftware, 0,
     "Software installation complete.  Press Restart to restart the Control Panel.  Once complete, please update the "
     "ZRV-5300 if required.",
     kCtrlUpdateTitle, eSeverityNoteRestart},
};

// The text up to its first comma or space.
QString softwareShortVersion(const QString& text) {
    // "3.2.1, beta" gives "3.2.1". Empty text gives an empty version, which refreshConnectionTable
    // takes as not reported yet.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[, ]")));
    return end < 0 ? text : text.left(end);
}

// Compares only the leading tokens, so different text after the first comma or space is not a
// difference.
bool softwareVersionsDiffer(const QString& a, const QString& b) {
    QString left = softwareShortVersion(a);
    QString right = softwareShortVersion(b);
    return compareVersionStrings(left, right) != 0;
}

// Null when the global popup does not exist or is not a MessageWindow, so each caller tests it.
MessageWindow* softwarePopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

// Gives null for a missing bar or too short a button list, which lets status updates run when the
// button is not there. The index must not be negative.
TouchButton* softwareButton(HorizontalToolBar* bar, int index) {
    if (bar == nullptr)
        return nullptr;
    const QList<TouchButton*> buttons = bar->buttons();
    return index < buttons.size() ? buttons.at(index) : nullptr;
}

// The panel type as the GUI's cache of frame state holds it: 0 the smaller panel, any other the larger.
bool softwareLargePanel() {
    ISBCDataInterface* data = GetDUZData();
    // Without a data interface the panel counts as the smaller one.
    return data != nullptr && data->getZRVHWType() != 0;
}

} // namespace

// The table is built before the two calls that write into it. The worker is made last, so nothing
// called before that point may use m_pUpdateThread.
SystemSoftwareScreen::SystemSoftwareScreen(QWidget* parent, const QString& softwareFolder) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_SOFTWARE));
    pagePrompt = QStringLiteral("System Software update");
    setObjectName(QStringLiteral("SystemSoftwareScreen"));
    createControls();
    refreshConnectionTable();
    slotFrameValueChanged(QString::fromLatin1(propword::Ctrl), QString::fromLatin1(prop::Ver), QString());
    m_pUpdateThread = new SystemSoftwareUpdateThread(softwareFolder);
    // The blocking connection holds the worker until the page has dealt with the report, so the
    // slot can change the state before the worker goes on. The signal must come from the worker's
    // thread: emitted from the page's own thread it would deadlock.
    connect(m_pUpdateThread, &SystemSoftwareUpdateThread::updateThreadStateChange, this,
            &SystemSoftwareScreen::onUpdateThreadStateChange, Qt::BlockingQueuedConnection);
    m_pUpdateThread->start(QThread::InheritPriority);
}

// The worker is told to stop and joined before it is deleted; one held in a report to this page is let go first (no
// new report can reach the page once it is disconnected, and dropping the posted report releases the one made).
SystemSoftwareScreen::~SystemSoftwareScreen() {
    // The uploader goes before the file, because it was given that file to read from.
    delete m_pFtp;
    m_pFtp = nullptr;
    deleteFileObject();
    disconnect(m_pUpdateThread, nullptr, this, nullptr);
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    delete m_pUpdateThread;
}

MenuScreen::ButtonData* SystemSoftwareScreen::getHorizToolBarData(int* count) {
    *count = kSoftwareToolBarButtons;
    // Points to static storage that the caller must not free.
    return kSoftwareToolBar;
}

void SystemSoftwareScreen::createControls() {
    MenuScreen::createControls();
    // Hidden until there is a reason to show them: boardReport reveals the touch screen and Flash
    // buttons when a board reports a problem.
    for (const int hidden : {kSoftwareUpdateCtrl, kSoftwareTouchScreen, kSoftwareFlash}) {
        if (TouchButton* button = softwareButton(hToolBar(), hidden))
            button->setVisible(false);
    }
    const bool large = softwareLargePanel();
    for (const int board : large ? kSoftwareLargeBoards : kSoftwareSmallBoards) {
        // Boards count as good until they report otherwise. isHWBoardMismatch reads a missing
        // entry as bad, so without these defaults the first report of one board would show the
        // Flash button on behalf of all the others.
        m_codeMatch[board] = true;
        m_boardOk[board] = true;
    }
    m_codeMatch[LCD] = true;
    m_boardOk[LCD] = true;

    m_pStatusTable = new CustomQTable(kSoftwareRows, kSoftwareColumns, this);
    m_pStatusTable->setHorizontalHeaderLabels(
        {QStringLiteral("Device"), QStringLiteral("Status"), QStringLiteral("SW Version")});
    m_pStatusTable->verticalHeader()->hide();
    m_pStatusTable->setHorizHeaderColors(Colors::dataTableRowCell, Colors::white);
    m_pStatusTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pStatusTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pStatusTable->setFocusPolicy(Qt::NoFocus);
    m_pStatusTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pStatusTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pStatusTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    for (int column = 0; column < kSoftwareColumns; ++column)
        m_pStatusTable->setColumnWidth(column, kSoftwareColumnWidths[column]);
    for (int row = 0; row < kSoftwareRows; ++row) {
        for (int column = 0; column < kSoftwareColumns; ++column) {
            // Only cells without an item get a new one. setCell skips missing items, so every cell
            // has to be filled here.
            QTableWidgetItem* item = m_pStatusTable->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                m_pStatusTable->setItem(row, column, item);
            }
            item->setText(row == kSoftwareCtrlRow && column == kSoftwareDeviceColumn
                              ? GetProductName()
                              : QString::fromLatin1(_systemStatus[row][column]));
            item->setData(Qt::BackgroundRole, Colors::dataTableRowLabel);
            item->setData(Qt::ForegroundRole, Colors::black);
            item->setTextAlignment(column == kSoftwareStatusColumn ? Qt::AlignCenter
                                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    m_pStatusTitle = new TitleBar(this);
    m_pStatusTable->setDefaultExternalHeaderAttributes(m_pStatusTitle);
    m_pStatusTitle->setText(QStringLiteral("System Status"));

    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemSoftwareScreen::slotEthernetSettingUpdated);
    doLayout();
}

void SystemSoftwareScreen::doLayout() {
    MenuScreen::doLayout();
    // A layout pass before createControls has made the table has nothing to place beyond the base
    // class's part.
    if (m_pStatusTable == nullptr)
        return;
    m_pStatusTable->setGeometry(kSoftwareTableRect);
    // The title's top is 32 - 24 = 8, so its last row is 31 and it ends directly above the table.
    m_pStatusTitle->setGeometry(kSoftwareTableRect.left(), kSoftwareTableRect.top() - kSoftwareTitleHeight,
                                kSoftwareTitleWidth, kSoftwareTitleHeight);
}

// Only logs the positions; the event is not passed on to the base class.
void SystemSoftwareScreen::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const QPoint local = event->position().toPoint();
    DebugPrintf("in mouse move, Global (%d %d), local (%d, %d)", global.x(), global.y(), local.x(), local.y());
}

QString SystemSoftwareScreen::cellText(int row, int column) const {
    const QTableWidgetItem* item = m_pStatusTable != nullptr ? m_pStatusTable->item(row, column) : nullptr;
    return item != nullptr ? item->text() : QString();
}

// Does nothing when the table or the item is missing, so reports that arrive early are harmless to
// the table code.
void SystemSoftwareScreen::setCell(int row, int column, const QString& text, QColor color) {
    QTableWidgetItem* item = m_pStatusTable != nullptr ? m_pStatusTable->item(row, column) : nullptr;
    if (item == nullptr)
        return;
    item->setText(text);
    item->setData(Qt::ForegroundRole, color);
}

// Refreshes the table for every network change, then ends an update whose Restart note is still
// waiting to be shown if the frame link is down. A missing data interface counts as a lost link.
void SystemSoftwareScreen::slotEthernetSettingUpdated(eNICInfo info) {
    refreshConnectionTable();
    ISBCDataInterface* data = GetDUZData();
    if (info != NIC_INFO_FRAME || !m_bRestartNoteOwed ||
        (data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME)))
        return;
    // Without the link the install command would go nowhere: the update ends, so that the panel unlocks and the next
    // update can start.
    m_bRestartNoteOwed = false;
    // The flag is cleared beforehand, so a pending putRestartNoteUpAgain finds nothing owed and
    // does not bring the note back.
    endWithdrawnWait(&SystemSoftwareScreen::onMessageWindowRestartClicked);
}

// Recomputes both status cells and the frame update button from the current links. It reads the
// versions from the table, so a new version has to be written there before a refresh can take it
// into account.
void SystemSoftwareScreen::refreshConnectionTable() {
    ISBCDataInterface* data = GetDUZData();
    const bool port1 = data != nullptr && data->getEnetInfoConnected(NIC_INFO_PORT1);
    const bool port2 = data != nullptr && data->getEnetInfoConnected(NIC_INFO_PORT2);
    const bool frame = data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME);
    if (m_pStatusTable != nullptr && m_pStatusTable->item(kSoftwareFrameRow, kSoftwareStatusColumn) != nullptr) {
        if (frame) {
            const QString frameVersion = cellText(kSoftwareFrameRow, kSoftwareVersionColumn);
            // An empty frame version means that the connected frame has not reported one yet,
            // which shows as Connected and not as Mismatch.
            const bool mismatch =
                !softwareShortVersion(frameVersion).isEmpty() &&
                softwareVersionsDiffer(frameVersion, cellText(kSoftwareCtrlRow, kSoftwareVersionColumn));
            setCell(kSoftwareFrameRow, kSoftwareStatusColumn,
                    mismatch ? QStringLiteral("Mismatch") : QStringLiteral("Connected"),
                    mismatch ? Colors::red : Colors::black);
        } else {
            setCell(kSoftwareFrameRow, kSoftwareStatusColumn, QStringLiteral("Not Connected"), Colors::red);
            // Cleared so that a frame that comes back is not compared by the version it had before
            // the link was lost.
            setCell(kSoftwareFrameRow, kSoftwareVersionColumn, QString(), Colors::black);
        }
    }
    // An update needs the link to the frame, so the button follows it.
    if (TouchButton* update = softwareButton(hToolBar(), kSoftwareUpdateFrame))
        update->setEnabled(frame);
    setCell(kSoftwareCtrlRow, kSoftwareStatusColumn,
            port1 || port2 ? QStringLiteral("Connected") : QStringLiteral("Not Connected"),
            port1 || port2 ? Colors::black : Colors::red);
}

// Works out the button from sender(), so it does something only when called through a button's
// signal.
void SystemSoftwareScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kSoftwareUpdateCtrl:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_UPDATE_SOFTWARE)));
        break;
    case kSoftwareUpdateFrame:
        // Set before the question appears, and read and cleared by onMessageWindowButtonClick. It
        // tells a Yes to this question from a Yes to another one that uses the same slot.
        m_bFrameUpdate = true;
        DUZUtilities::ShowGlobalMessage(QStringLiteral("Are you sure you want to update the ZRV-5300 software?"),
                                        QStringLiteral("Update ZRV-5300 Software"), eSeverityCautionYesNo, true);
        // Has to follow ShowGlobalMessage, because it adopts the message that is on display.
        connectPopup(&SystemSoftwareScreen::onMessageWindowButtonClick);
        break;
    case kSoftwareTouchScreen:
        doPanelHWUpdate(false);
        break;
    case kSoftwareFlash:
        doPanelHWUpdate(true);
        break;
    case kSoftwareBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

// Ties the message on display to the slot that takes its answer, and remembers that slot in case
// the message is withdrawn. If no message could be adopted, the remembered slot stays unchanged.
void SystemSoftwareScreen::connectPopup(AnswerSlot answer) {
    // The Restart after an upload says the upload is done and only the restart is left: leaving the page does not
    // take it down.
    const MessageLife life =
        answer == &SystemSoftwareScreen::onMessageWindowRestartClicked ? MessageLife::UntilAnswered
                                                                        : MessageLife::ClosesWithPage;
    if (adoptShownMessage([this, answer](eMessageWindowButton button) { (this->*answer)(button); },
                          [this] { onMessageWithdrawn(); }, life) != nullptr)
        m_waitingAnswer = answer;
}

void SystemSoftwareScreen::onMessageWithdrawn() {
    // Taking the slot out as it is read makes sure that one withdrawal is handled only once.
    const AnswerSlot answer = std::exchange(m_waitingAnswer, nullptr);
    // There are three outcomes. Inside replaceMessage the answer is only parked, since the next
    // message may continue the wait. A Restart note for a finished upload is owed and comes back
    // later. Everything else ends now.
    if (m_bReplacingMessage)
        m_withdrawnAnswer = answer;
    else if (answer == &SystemSoftwareScreen::onMessageWindowRestartClicked &&
             m_pUpdateThread->getState() == UpdateState::FrameUploadComplete)
        oweRestartNote();
    else
        endWithdrawnWait(answer);
}

// The bundle is on the frame and only its install is left: another message over the Restart note (a save's note,
// the frame initialising) does not end the update; the note comes back once the window is free. A lost frame link
// ends it (slotEthernetSettingUpdated), as does the frame's progress report, whether the note is up or waiting.
void SystemSoftwareScreen::oweRestartNote() {
    m_bRestartNoteOwed = true;
    // The unique connection keeps repeated withdrawals from stacking up several calls for each
    // change of visibility.
    if (MessageWindow* popup = softwarePopup())
        connect(popup, &MessageWindow::visibleChanged, this, &SystemSoftwareScreen::putRestartNoteUpAgain,
                Qt::UniqueConnection);
    // The window may already be free, in which case no further visibility change would come to
    // trigger the note.
    QTimer::singleShot(0, this, &SystemSoftwareScreen::putRestartNoteUpAgain);
}

void SystemSoftwareScreen::putRestartNoteUpAgain() {
    // The note may return only while it is still owed, the window exists and is hidden, and the
    // upload is still waiting for its restart.
    const auto owedAndFree = [this] {
        const MessageWindow* popup = softwarePopup();
        return m_bRestartNoteOwed && popup != nullptr && !popup->isVisible() &&
               m_pUpdateThread->getState() == UpdateState::FrameUploadComplete;
    };
    if (!owedAndFree())
        return;
    // The window reports its own hiding before the message that replaces it is up: look again once that is done.
    QTimer::singleShot(0, this, [this, owedAndFree] {
        // Between the two looks another message may have come up or the update may have ended, so
        // all the conditions are tested again.
        if (!owedAndFree())
            return;
        // Cleared before the note is shown, so that the visibility change it causes does not ask
        // for the note again.
        m_bRestartNoteOwed = false;
        // Goes through the normal state handler, so the returning note has the same text and the
        // same answer slot as the first one.
        onUpdateThreadStateChange(UpdateState::FrameUploadComplete);
    });
}

// Taken down unanswered for good: a question (the frame link lost, the frame initialising, a progress report) counts
// as its No; a Restart after an upload that the frame link's loss or a progress report took down ends the update, so
// that the panel unlocks and the next update can start.
void SystemSoftwareScreen::endWithdrawnWait(AnswerSlot answer) {
    if (answer != &SystemSoftwareScreen::onMessageWindowRestartClicked) {
        // A null answer means that nothing was waiting. Otherwise the slot itself runs with No and
        // does its own clean-up.
        if (answer != nullptr)
            (this->*answer)(eMsgButtonNo);
        return;
    }
    disconnectPopup();
    // resetState returns the state it replaced. The panel is unlocked only if that was a finished
    // upload; a control panel install ends without touching the lock.
    if (m_pUpdateThread->resetState() == UpdateState::FrameUploadComplete)
        panelLock(false);
}

// Shows a new message through the given function and then settles the wait of the one it
// displaced. While it runs, onMessageWithdrawn parks the old answer slot and does not act on it.
void SystemSoftwareScreen::replaceMessage(const std::function<void()>& show) {
    m_bReplacingMessage = true;
    m_withdrawnAnswer = nullptr;
    show();
    m_bReplacingMessage = false;
    // A Restart put up again, or the next question of the update, waits on for the state the old one waited on; a
    // plain note leaves the old wait ended.
    const AnswerSlot withdrawn = std::exchange(m_withdrawnAnswer, nullptr);
    // If the update question is displaced by a plain error note, no slot is waiting afterwards and
    // the question is answered No. If a Restart note is displaced by another Restart note, the new
    // one has set m_waitingAnswer and the update goes on.
    if (withdrawn != nullptr && m_waitingAnswer == nullptr)
        endWithdrawnWait(withdrawn);
}

// Cuts every connection from the popup to this page, including the visibility one made by
// oweRestartNote.
void SystemSoftwareScreen::disconnectPopup() {
    if (MessageWindow* popup = softwarePopup())
        disconnect(popup, nullptr, this, nullptr);
}

// doStartFrameUpdate turns the lock on. A start that fails, a state row marked as unlocking, and a
// Restart wait that is ended turn it off.
void SystemSoftwareScreen::panelLock(bool on) {
    setFrameValue(QString(), QString::fromLatin1(prop::HWPanelLock),
                  QString::fromLatin1(on ? propword::LOCK_ON : propword::LOCK_OFF), false);
}

// Answers two different questions, told apart by the worker's state: whether to install an older
// control panel bundle, and whether to update the frame.
void SystemSoftwareScreen::onMessageWindowButtonClick(tag_eMessageWindowButton eButton) {
    disconnectPopup();
    // Taken and cleared before any return, so the request holds for one answer only.
    const bool frameUpdate = m_bFrameUpdate;
    m_bFrameUpdate = false;
    const int state = m_pUpdateThread->getState();
    if (state == UpdateState::CtrlBundleOlder) {
        // The worker runs alongside, so the state is changed only if it is still the one just
        // read. Yes moves on to the install, anything else goes back to Idle.
        m_pUpdateThread->exchangeState(state,
                                       eButton == eMsgButtonYes ? UpdateState::CtrlInstalling : UpdateState::Idle);
        return;
    }
    // In any other state an update is already under way, and this answer must not start a second
    // one.
    if (state != UpdateState::Idle)
        return;
    if (eButton != eMsgButtonYes) {
        m_pUpdateThread->wake();
        return;
    }
    // Moving from Idle to FrameUpdateBusy claims the update. If the state has changed since it was
    // read, the exchange fails and nothing is started.
    if (!frameUpdate || !m_pUpdateThread->exchangeState(UpdateState::Idle, UpdateState::FrameUpdateBusy))
        return;
    if (doStartFrameUpdate()) {
        doFTP();
        return;
    }
    DebugPrintf("fail %d", m_pUpdateThread->getState());
    // A failure with a state of its own is handled by that state's report; the missing bundle file has none.
    if (m_pUpdateThread->exchangeState(UpdateState::FrameUpdateBusy, UpdateState::Idle))
        panelLock(false);
}

// Checks what an upload needs and fills in m_sFtpHost and m_sTarballPath. On false it has set a
// state that names the failure, except for a missing bundle file, which the caller handles.
bool SystemSoftwareScreen::doStartFrameUpdate() {
    // Locked before the first check, so the failure states below find a locked panel to unlock.
    panelLock(true);
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || !data->getEnetInfoConnected(NIC_INFO_FRAME)) {
        DebugPrintf("Frame not connected\n");
        m_pUpdateThread->setState(UpdateState::FrameNotConnected);
        return false;
    }
    // On a bench the upload goes to this machine and the frame's reported address is not used.
    m_sFtpHost = IsRunningOnBench() ? QStringLiteral("localhost") : data->getEnetInfoIPAddr(NIC_INFO_FRAME);
    if (m_sFtpHost.isEmpty()) {
        DebugPrintf("Can't get Frame IP\n");
        m_pUpdateThread->setState(UpdateState::FrameAddressMissing);
        return false;
    }
    const QString folder = m_pUpdateThread->softwareFolder();
    DebugPrintf("doStartFrameUpdate: Directory %s", qPrintable(folder));
    const QStringList releases = SystemSoftwareUpdateThread::releaseDirectories(folder);
    if (releases.isEmpty()) {
        DebugPrintf("No matching ZRV directories found in %s\n", qPrintable(QFileInfo(folder).absoluteFilePath()));
        m_pUpdateThread->setState(UpdateState::NoFrameRelease);
        return false;
    }
    // The highest version wins; among equal versions the one listed last.
    QString chosen = releases.first();
    // Starts from 0.0.0, so a release with that same version can still be chosen through the test
    // for equality.
    int best[3] = {0, 0, 0};
    for (const QString& release : releases) {
        int v[3] = {0, 0, 0};
        extractVersionNumbers(release, v[0], v[1], v[2]);
        // Compares number by number: 2.10.0 beats 2.9.0 because 10 is greater than 9, where a text
        // comparison would choose the other. The equality half lets a later entry replace an equal
        // earlier one.
        if (std::lexicographical_compare(best, best + 3, v, v + 3) || std::equal(v, v + 3, best)) {
            std::copy(v, v + 3, best);
            chosen = release;
        }
    }
    m_sTarballPath = folder + QLatin1Char('/') + chosen + QLatin1Char('/') + QLatin1String(kSoftwareBundleName);
    // Tests only that the file exists; doFtpPut opens it once the login has succeeded.
    return QFileInfo::exists(m_sTarballPath);
}

// Works as a switch: with a transfer in progress it ends that one, otherwise it starts a new one.
// The failure paths call it to stop, which is correct only while m_pFtp is still set.
void SystemSoftwareScreen::doFTP() {
    if (m_pFtp != nullptr) {
        DebugPrintf("Ending FTP transaction\n");
        m_pUpdateThread->stopTimeout();
        // The transfer is aborted before the file is deleted, as it may still be reading from it.
        deleteFTPObject(true);
        deleteFileObject();
        return;
    }
    DebugPrintf("Starting FTP transaction\n");
    m_pUpdateThread->setState(UpdateState::FrameTransferRunning);
    m_FTPStatus = 0;
    m_pFtp = new FrameFtpUpload(this);
    connect(m_pFtp, &FrameFtpUpload::commandFinished, this, &SystemSoftwareScreen::ftpCommandFinished);
    // Covers the connection step. ftpCommandFinished stops the timer at each result and starts it
    // again for the steps that follow.
    m_pUpdateThread->startTimeout(kSoftwareTimeoutMs);
    // The settings take precedence over the built-in login, and a user name inside an ftp URL
    // takes precedence over both.
    QString user =
        Settings().value(QString::fromLatin1(kSoftwareFtpUserKey), QString::fromLatin1(kSoftwareFtpUser)).toString();
    QString password =
        Settings()
            .value(QString::fromLatin1(kSoftwareFtpPasswordKey), QString::fromLatin1(kSoftwareFtpPassword))
            .toString();
    QString host = m_sFtpHost;
    int port = kSoftwareFtpPort;
    QString directory;
    const QUrl url(m_sFtpHost);
    // The host may be a complete ftp URL, which then supplies host, port and directory. A plain
    // host name has no scheme and is used as it stands, with port 21 and an empty directory.
    if (url.isValid() && url.scheme().toLower() == QLatin1String("ftp")) {
        host = url.host();
        // Port 21 applies only when the URL names none.
        port = url.port(kSoftwareFtpPort);
        if (!url.userName().isEmpty()) {
            user = url.userName(QUrl::FullyDecoded);
            password = url.password(QUrl::FullyDecoded);
        }
        directory = url.path();
    }
    m_pFtp->start(host, port, user, password, directory, QString::fromLatin1(kSoftwareBundleName));
}

// Opens the bundle and hands it to the uploader. On failure it ends the transfer and leaves
// m_FTPStatus at 1; the caller has to check that, because m_pFtp is null by then.
void SystemSoftwareScreen::doFtpPut() {
    if (m_sTarballPath.isEmpty()) {
        DebugPrintf("doFtpPut: Empty filename\n");
        doFTP();
        m_FTPStatus = 1;
        return;
    }
    // Checked again because the file may have disappeared since doStartFrameUpdate found it.
    if (!QFileInfo::exists(m_sTarballPath)) {
        DebugPrintf("No such file %s\n", qPrintable(m_sTarballPath));
        doFTP();
        m_FTPStatus = 1;
        return;
    }
    if (m_pFile != nullptr)
        DebugPrintf("ERROR file is NOT NULL!!");
    // Closes whatever file an earlier upload left, so that replacing the pointer cannot leak it.
    deleteFileObject();
    m_pFile = new QFile(m_sTarballPath);
    if (!m_pFile->open(QIODevice::ReadOnly)) {
        DebugPrintf("Can't open file\n");
        deleteFileObject();
        doFTP();
        m_FTPStatus = 1;
        return;
    }
    // The file has to stay open until the Put result arrives, where it is closed and deleted.
    m_pFtp->put(m_pFile);
}

// Moves the transfer on by one step for each finished command, or ends it with
// FrameTransferFailed.
void SystemSoftwareScreen::ftpCommandFinished(int, bool error) {
    // The step that was being timed is over, whatever its result. The steps that are followed by
    // another start the timer again themselves.
    m_pUpdateThread->stopTimeout();
    // After a transfer has been dropped there is no current command to look at.
    if (m_pFtp == nullptr)
        return;
    switch (m_pFtp->currentCommand()) {
    case FrameFtpUpload::ConnectToHost:
        if (error) {
            DebugPrintf("Unable to connect to host\n");
            m_FTPStatus = 1;
            // m_pFtp is set here, so this call ends the transfer and does not start a new one.
            doFTP();
            m_pUpdateThread->setState(UpdateState::FrameTransferFailed);
        }
        break;
    case FrameFtpUpload::Login:
        if (!error) {
            // Started before doFtpPut, whose failure path stops it again through doFTP.
            m_pUpdateThread->startTimeout(kSoftwareTimeoutMs);
            doFtpPut();
            // Here a failure means that the file could not be opened or found, not that the login
            // failed.
            if (m_FTPStatus != 0) {
                DebugPrintf("m_FTPStatus %d\r\n", m_FTPStatus);
                m_pUpdateThread->setState(UpdateState::FrameTransferFailed);
            }
        } else {
            // The error text is read before doFTP, which drops the uploader and sets its pointer
            // to null.
            DebugPrintf("FTP: Login error = \"%s\"\n", qPrintable(m_pFtp->errorString()));
            m_FTPStatus = 1;
            doFTP();
            m_pUpdateThread->setState(UpdateState::FrameTransferFailed);
        }
        break;
    case FrameFtpUpload::Put:
        if (!error) {
            m_FTPStatus = 0;
            m_pUpdateThread->setState(UpdateState::FrameUploadComplete);
        } else {
            DebugPrintf("FTP: Put error = \"%s\"\n", qPrintable(m_pFtp->errorString()));
            m_FTPStatus = 1;
            m_pUpdateThread->setState(UpdateState::FrameTransferFailed);
        }
        // The last command has finished, so there is nothing to abort. The uploader is released
        // before the file it was reading.
        deleteFTPObject(false);
        deleteFileObject();
        break;
    case FrameFtpUpload::Cd:
        // The upload follows in the same session: its step is bounded as well.
        m_pUpdateThread->startTimeout(kSoftwareTimeoutMs);
        break;
    default:
        break;
    }
}

void SystemSoftwareScreen::deleteFTPObject(bool abort) {
    if (m_pFtp == nullptr)
        return;
    // Disconnecting first keeps an abort from calling back into ftpCommandFinished while the
    // transfer is being taken down.
    disconnect(m_pFtp, nullptr, this, nullptr);
    if (abort)
        m_pFtp->abort();
    // This can run inside a signal of the uploader itself, so deleting it at once would destroy an
    // object that is still executing.
    m_pFtp->deleteLater();
    // Cleared immediately, since doFTP and ftpCommandFinished use the pointer to tell whether a
    // transfer is in progress.
    m_pFtp = nullptr;
}

// Call it after the uploader has been dropped. A null file is fine, so it can be called more than
// once.
void SystemSoftwareScreen::deleteFileObject() {
    if (m_pFile == nullptr)
        return;
    m_pFile->close();
    delete m_pFile;
    m_pFile = nullptr;
}

// Handles a state reported by the worker, and also the finished upload that putRestartNoteUpAgain
// passes in to show its note again.
void SystemSoftwareScreen::onUpdateThreadStateChange(int state) {
    const SoftwareStateMessage* message = nullptr;
    for (const SoftwareStateMessage& row : kSoftwareStateMessages) {
        if (row.state == state)
            message = &row;
    }
    if (message == nullptr)
        return;
    // The timer reports the timeout but the transfer may still be open, so it is aborted before
    // the file is closed.
    if (state == UpdateState::TimedOut && m_pFtp != nullptr) {
        deleteFTPObject(true);
        deleteFileObject();
    }
    replaceMessage([this, state, message] {
        if (state == UpdateState::CtrlInstallComplete)
            DUZUtilities::HideGlobalMessage();
        DUZUtilities::ShowGlobalMessage(QString::fromLatin1(message->text), QString::fromLatin1(message->title),
                                        message->severity, true);
        // The restart note and the question wait for an answer. Other messages are adopted without
        // a slot, which leaves m_waitingAnswer empty so that replaceMessage ends any older wait.
        if (message->severity == eSeverityNoteRestart)
            connectPopup(&SystemSoftwareScreen::onMessageWindowRestartClicked);
        else if (message->severity == eSeverityCautionYesNo)
            connectPopup(&SystemSoftwareScreen::onMessageWindowButtonClick);
        else
            adoptShownMessage();
    });
    if (message->unlocks)
        panelLock(false);
    // The exchange names the reported state, so a state that was set in the meantime is not
    // overwritten by Idle.
    if (message->ends)
        m_pUpdateThread->exchangeState(state, UpdateState::Idle);
}

void SystemSoftwareScreen::onMessageWindowRestartClicked(tag_eMessageWindowButton eButton) {
    disconnectPopup();
    // The Restart button is reported as eMsgButtonClose; any other answer leaves the update state
    // as it was.
    if (eButton != eMsgButtonClose)
        return;
    // One slot serves both Restart notes. The state that the reset returns tells whether the frame
    // or the control panel is to be restarted.
    const int previous = m_pUpdateThread->resetState();
    if (previous == UpdateState::FrameUploadComplete) {
        DebugPrintf("%s:%d: Restart Frame\n", __FILE__, __LINE__);
        putUpMessage(QStringLiteral("Initiating ZRV-5300 restart ..."),
                     QStringLiteral("<B>ZRV-5300 Update Restart</B>"), eSeverityNoteBusyNoClose, true);
        // The install command carries the bundle's file name as its value, the same name the
        // upload used.
        setFrameValue(QString::fromLatin1(propword::InstallZRV_5300),
                      QString::fromLatin1(prop::SYS_SoftwareUpdateProperty), QString::fromLatin1(kSoftwareBundleName),
                      false);
    } else if (previous == UpdateState::CtrlInstallComplete) {
        DebugPrintf("%s:%d: Restart Controller\n", __FILE__, __LINE__);
        setFrameValue(QString::fromLatin1(propword::UpdateSoftware),
                      QString::fromLatin1(prop::SYS_SoftwareUpdateProperty), QStringLiteral("0"), false);
    }
}

void SystemSoftwareScreen::slotFrameValueChanged(QString device, QString property, QString value) {
    if (property == QLatin1String(prop::SYS_SoftwareUpdateProperty)) {
        // A Restart note waiting under another message is taken down by the report as one on display would be.
        const bool restartOwed = std::exchange(m_bRestartNoteOwed, false);
        // The message on display is hidden inside the replacement, so its waiting slot is parked
        // and settled once it is known whether a new Restart note takes over.
        replaceMessage([this, restartOwed, &device, &value] {
            DUZUtilities::HideGlobalMessage();
            // An owed note is not on display, so hiding the popup cannot report it as withdrawn.
            // Its slot is put in by hand, and the update ends unless a new Restart note follows.
            if (restartOwed)
                m_withdrawnAnswer = &SystemSoftwareScreen::onMessageWindowRestartClicked;
            // Text that is not a number converts to 0 and so selects the rows with the value 0.
            const int number = value.toInt();
            for (const SoftwareProgressMessage& row : kSoftwareProgressMessages) {
                if (device != QLatin1String(row.device) || number != row.value)
                    continue;
                DUZUtilities::ShowGlobalMessage(QString::fromLatin1(row.text), QString::fromLatin1(row.title),
                                                row.severity, true);
                // Only the Restart rows wait for an answer; the others are plain notes.
                if (row.severity == eSeverityNoteRestart)
                    connectPopup(&SystemSoftwareScreen::onMessageWindowRestartClicked);
            }
        });
    } else if (property == QLatin1String(prop::PNL_CodeMatchProperty) ||
               property == QLatin1String(prop::PNL_OkProperty)) {
        boardReport(device, property, value);
    } else if (property == QLatin1String(prop::Ver)) {
        if (device == QLatin1String(propword::Ctrl)) {
            setCell(kSoftwareCtrlRow, kSoftwareVersionColumn, value, Colors::black);
        } else if (device == QLatin1String(propword::Frame)) {
            if (softwareVersionsDiffer(value, cellText(kSoftwareCtrlRow, kSoftwareVersionColumn)))
                setCell(kSoftwareFrameRow, kSoftwareStatusColumn, QStringLiteral("Mismatch"), Colors::red);
            setCell(kSoftwareFrameRow, kSoftwareVersionColumn, value, Colors::black);
        }
    }
}

// Records one board's report and brings the matching button and error in line with it. The device
// name is the board number as text; anything that is not a number becomes 0, which has no row and
// is ignored.
void SystemSoftwareScreen::boardReport(const QString& device, const QString& property, const QString& value) {
    int board = device.toInt();
    if (board > UNKNOWN_BOARD)
        board = UNKNOWN_BOARD;
    const bool good = value.toInt() != 0;
    const SoftwareBoardErrors* errors = nullptr;
    for (const SoftwareBoardErrors& row : kSoftwareBoardErrors) {
        if (row.board == board)
            errors = &row;
    }
    if (errors == nullptr)
        return;
    // A board has two independent reports, its condition and its code version, each with its own
    // map and its own error.
    const bool okReport = property == QLatin1String(prop::PNL_OkProperty);
    (okReport ? m_boardOk : m_codeMatch)[board] = good;
    const ErrorEnumType error = okReport ? errors->notOk : errors->codeMismatch;
    if (std::find(std::begin(kSoftwareFlashBoards), std::end(kSoftwareFlashBoards), board) !=
        std::end(kSoftwareFlashBoards)) {
        // Looks at all the boards of this panel, not just the one reporting. If board 3 turns good
        // while board 1 is still bad, the button stays visible.
        if (TouchButton* flash = softwareButton(hToolBar(), kSoftwareFlash))
            flash->setVisible(isHWBoardMismatch());
    } else if (board == LCD) {
        // Both reports have to be good for the button to disappear, and a missing one counts as
        // bad.
        if (TouchButton* touch = softwareButton(hToolBar(), kSoftwareTouchScreen))
            touch->setVisible(!(m_codeMatch.value(LCD, false) && m_boardOk.value(LCD, false)));
    }
    if (ErrorManager* manager = ErrorManager::pErrorManagerSingleton) {
        if (good)
            manager->removeError(error, GetProductName(), QString(), QString());
        else
            manager->postError(error, GetProductName(), QString(), QString());
    }
}

bool SystemSoftwareScreen::isHWBoardMismatch() {
    // Stops at the first board with a bad or missing report. Only the boards of the fitted panel
    // type are looked at, since the other type's boards have no entries from createControls.
    for (const int board : softwareLargePanel() ? kSoftwareLargeBoards : kSoftwareSmallBoards) {
        if (!m_codeMatch.value(board, false) || !m_boardOk.value(board, false))
            return true;
    }
    return false;
}

// Asks before updating either the touch screen or all the boards. Nothing is sent until
// onMessageWindowHWButtonClick gets a Yes.
void SystemSoftwareScreen::doPanelHWUpdate(bool flash) {
    const bool large = softwareLargePanel();
    const QString what = !flash  ? QStringLiteral("Touch Screen")
                         : large ? QStringLiteral("ZRV-560 Flash")
                                 : QStringLiteral("ZRV-530 Flash");
    // Stored before the question is shown, because the answer slot receives only the button and
    // has to look the target up.
    m_eUpdateBoard = flash ? ALL_BOARDS : LCD;
    DUZUtilities::ShowGlobalMessage(
        QStringLiteral("Are you sure you want to update the software \nin the ") + what + QLatin1Char('?'),
        QStringLiteral("<B>Update ") + what + QStringLiteral("</B>"), eSeverityCautionYesNo, true);
    connectPopup(&SystemSoftwareScreen::onMessageWindowHWButtonClick);
}

void SystemSoftwareScreen::onMessageWindowHWButtonClick(tag_eMessageWindowButton eButton) {
    disconnectPopup();
    // A withdrawn question also arrives here as No, so the stored target is forgotten in that case
    // too.
    if (eButton != eMsgButtonYes) {
        m_eUpdateBoard = UNKNOWN_BOARD;
        return;
    }
    if (m_eUpdateBoard == UNKNOWN_BOARD)
        return;
    // The request is addressed by board number and carries an empty value for the code-match
    // property.
    setFrameValue(QString::number(m_eUpdateBoard), QString::fromLatin1(prop::PNL_CodeMatchProperty), QString(), false);
}

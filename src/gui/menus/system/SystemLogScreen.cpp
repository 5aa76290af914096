/*
 * Shows one of two logs in the same table: the application's entries from LogManager, or the
 * frame's lines that a FrameLogFetcher hands over. m_mode says which one, and both the mode
 * buttons and the fill are derived from it. The fetcher is polled while the frame log is on view
 * and stopped on hiding or switching away. Its lines collect in m_frameLines, guarded by
 * m_linesLock together with the flag that says whether they are still wanted, and the table is
 * refilled from a call queued to the GUI thread.
 */
#include "gui/menus/system/SystemLogScreen.h"

#include "foundation/Debug.h"
#include "foundation/LogManager.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/help/HelpScreen.h"
#include "gui/menus/system/FrameLogFetcher.h"
#include "gui/menus/system/SystemListTable.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QMutexLocker>

namespace {

constexpr int kLogToolBarButtons = 10;
// Positions in kLogToolBar, matched against the clicked button's tag; 1 and 3 are the hidden
// entries. Keep both in the same order.
enum LogToolBarIndex {
    kLogClear = 0,
    kLogTechSupport = 2,
    kLogPageUp = 4,
    kLogPageDown = 5,
    kLogTop = 6,
    kLogBottom = 7,
    kLogSave = 8,
    kLogBack = 9,
};

MenuScreen::ButtonData logAction(const char* text, bool visible = true) {
    return {TouchButton::Click, visible,      false, false, false, false, QVariant(), text, Colors::blue, Colors::white,
            Colors::blueButton, Colors::white};
}

MenuScreen::ButtonData kLogToolBar[kLogToolBarButtons] = {
    logAction("Clear\nLog"),
    MenuScreen::hiddenButton(),
    logAction("Tech\nSupport"),
    MenuScreen::hiddenButton(),
    logAction("Page\nUp"),
    logAction("Page\nDown"),
    logAction("Go to\nTop"),
    logAction("Go to\nBottom"),
    // Saving to removable media: no medium is ever reported, so the entry stays hidden.
    logAction("Save\nto\nUSB", false),
    {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::white, Colors::brownButton,
     Colors::brownButton, Colors::white},
};

constexpr int kLogAppColumns = 3;
// A QRect made from two points includes both corners, so each button is 64 by 64 pixels, with 8
// free pixels between the two.
const QRect kLogAppButton(QPoint(8, 8), QPoint(71, 71));
const QRect kLogFrameButton(QPoint(8, 80), QPoint(71, 143));
// On a page 800 wide the table gets a width of 800 - 9 - 80 + 1 = 712 and covers columns 80 to
// 791. The bottom margin counts the 8 pixels above the table as well, which leaves 8 between it
// and the tool bar.
constexpr int kLogTableLeft = 80, kLogTableTop = 8, kLogTableRightMargin = 9, kLogTableBottomMargin = 16;

TouchButton* logModeButton(QWidget* parent, const char* text) {
    auto* button = new TouchButton(parent);
    button->setText(QString::fromLatin1(text));
    button->setCheckable(true);
    // A press changes the check mark by itself, so the mode slots call setupButtons() even when
    // the mode stays as it was.
    button->setAutoCheck(true);
    button->setEnabled(true);
    button->setBorderStyle(TouchButton::Flat);
    button->setDrawOuterBorderLines(false);
    button->setBackColor(Colors::mutualExclusiveButtonColor);
    button->setTextColor(Colors::black);
    return button;
}

} // namespace

SystemLogScreen::SystemLogScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_VIEW_LOG));
    pagePrompt = QString();
    menuButtonText = QStringLiteral("Logs");
    setObjectName(QStringLiteral("SystemLogMenuScreen"));
    hasKnobsToolbar = true;
    hasButtonBar = true;
    // The controls come first: setupButtons() and the connections below use the two buttons and
    // the table.
    createControls();
    setupButtons();
    // The fetcher keeps to this page for delivering its lines, and it has to exist before the
    // network signal is connected to it.
    m_pFetcher = new FrameLogFetcher(*this);
    connect(m_pAppButton, &TouchButton::pressed, this, &SystemLogScreen::showAppLog);
    connect(m_pFrameButton, &TouchButton::pressed, this, &SystemLogScreen::showFrameLog);
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this, &SystemLogScreen::tableSelectionChanged);
    if (LogManager* log = LogManager::instance())
        connect(log, &LogManager::entryCountChanged, this, &SystemLogScreen::doEntryCountChanged);
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, m_pFetcher,
                &FrameLogFetcher::networkSettingChanged);
}

SystemLogScreen::~SystemLogScreen() {
    // The page owns the fetcher. Deleting it in the destructor body means that the line list and
    // its lock still exist while the fetcher is taken down.
    delete m_pFetcher;
}

MenuScreen::ButtonData* SystemLogScreen::getHorizToolBarData(int* count) {
    *count = kLogToolBarButtons;
    return kLogToolBar;
}

void SystemLogScreen::createControls() {
    MenuScreen::createControls();
    m_pAppButton = logModeButton(this, "ZRV\n530");
    m_pFrameButton = logModeButton(this, "ZRV\n5300");
    // Starts with the three columns of the application log; the headers and widths are set by each
    // fill, since the frame log has a single column.
    m_pTable = systemlist::makeTable(this, kLogAppColumns);
    systemlist::setupScrollKnob(knobsToolbar());
    doLayout();
}

void SystemLogScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pTable == nullptr)
        return;
    m_pAppButton->setGeometry(kLogAppButton);
    m_pFrameButton->setGeometry(kLogFrameButton);
    const int toolBar = hToolBar() != nullptr ? hToolBar()->height() : 0;
    // The table's right edge is the page's column W - 9, inclusive.
    m_pTable->setGeometry(kLogTableLeft, kLogTableTop, width() - kLogTableRightMargin - kLogTableLeft + 1,
                          height() - toolBar - kLogTableBottomMargin);
}

void SystemLogScreen::setupButtons() {
    // Both marks are computed from m_mode, so the two buttons cannot end up checked together.
    m_pAppButton->setChecked(m_mode == AppLog, true);
    m_pFrameButton->setChecked(m_mode == FrameLog, true);
}

void SystemLogScreen::onShow() {
    MenuScreen::onShow();
    doLayout();
    // The mode outlasts hiding, so a page left in the frame log takes up the polling that onHide()
    // stopped.
    if (m_mode == FrameLog)
        startBackgroundPolling();
    populateTable();
    // populateTable() has already set the maximum; this call is needed for its last argument,
    // which hides the knob buttons.
    systemlist::setScrollMaximum(knobsToolbar(), m_pTable->rowCount(), true);
    tableSelectionChanged();
}

void SystemLogScreen::onHide() {
    MenuScreen::onHide();
    // Polling stops before the lines are cleared, or a late batch could refill the list of a
    // hidden page.
    if (m_mode == FrameLog)
        stopBackgroundPolling();
    // Runs in both modes and leaves the table in its one-column form; the next onShow() fills it
    // again for the current mode.
    clearFrameLog();
}

void SystemLogScreen::showAppLog(bool bShow) {
    // Nothing to switch when the button is released or the application log is already on view; the
    // check marks are just put back in line with the mode.
    if (!bShow || m_mode != FrameLog) {
        setupButtons();
        return;
    }
    // The reader is stopped before the lines are dropped, so that no late batch outlives the view.
    stopBackgroundPolling();
    clearFrameLog();
    // Set before the two calls below, because both read m_mode.
    m_mode = AppLog;
    setupButtons();
    populateTable();
}

void SystemLogScreen::showFrameLog(bool bShow) {
    if (!bShow || m_mode == FrameLog) {
        setupButtons();
        return;
    }
    m_mode = FrameLog;
    setupButtons();
    startBackgroundPolling();
    // Shows the lines received so far, possibly none; later ones arrive through
    // frameLinesArrived().
    populateTable();
}

void SystemLogScreen::startBackgroundPolling() {
    {
        // The flag is raised before the fetcher starts, otherwise its first batch could be
        // dropped.
        QMutexLocker lock(&m_linesLock);
        m_acceptFrameLines = true;
    }
    m_pFetcher->setFetchLogs(true);
}

// A batch the stopped reader still hands over is dropped.
void SystemLogScreen::stopBackgroundPolling() {
    {
        // Waits for an append in progress; a batch that takes the lock afterwards finds the flag
        // down. The lock is released before the fetcher is called, so a reader waiting for it can
        // go on.
        QMutexLocker lock(&m_linesLock);
        m_acceptFrameLines = false;
    }
    m_pFetcher->setFetchLogs(false);
}

void SystemLogScreen::populateTable() {
    if (m_mode == AppLog)
        populateAppTable();
    else
        populateFrameTable();
    // The row count has changed with the fill, and the knob must be able to reach the last row.
    // The knob buttons keep their visibility.
    systemlist::setScrollMaximum(knobsToolbar(), m_pTable->rowCount(), false);
}

void SystemLogScreen::populateAppTable() {
    // The old rows go first, so no frame lines remain under the new headers.
    m_pTable->changeRowCount(0);
    // Needed after the frame log, which cuts the table to one column.
    if (m_pTable->columnCount() < kLogAppColumns)
        m_pTable->changeColumnCount(kLogAppColumns);
    systemlist::setColumns(m_pTable,
                           {QStringLiteral("Date/Time"), QStringLiteral("Type"), QStringLiteral("Description")});
    // The last column takes the remainder, so the widths add up exactly: 712 gives 178, 118 and
    // 416.
    const int w = m_pTable->width();
    m_pTable->setColumnWidth(0, w / 4);
    m_pTable->setColumnWidth(1, w / 6);
    m_pTable->setColumnWidth(2, w - w / 6 - w / 4);
    LogManager* log = LogManager::instance();
    const int count = log != nullptr ? static_cast<int>(log->getEntryCount()) : 0;
    m_pTable->changeRowCount(count);
    for (int row = 0; row < count; ++row) {
        const std::optional<LogEntry> entry = log->getLogEntry(static_cast<unsigned long>(row));
        // An entry that cannot be had leaves its row unwritten, and the later rows keep their
        // numbers.
        if (!entry)
            continue;
        systemlist::setCell(m_pTable, row, 0, entry->getTimeStamp());
        systemlist::setCell(m_pTable, row, 1, entry->getEntryTypeString());
        systemlist::setCell(m_pTable, row, 2, entry->getEntryText());
    }
}

void SystemLogScreen::populateFrameTable() {
    m_pTable->changeRowCount(0);
    m_pTable->changeColumnCount(1);
    systemlist::setColumns(m_pTable, {QStringLiteral("Description")});
    m_pTable->setColumnWidth(0, m_pTable->width());
    // Held to the end so that the row count and the lines belong to the same state of the list.
    // Nothing called from here, slots included, may take m_linesLock again.
    QMutexLocker lock(&m_linesLock);
    m_pTable->changeRowCount(static_cast<int>(m_frameLines.size()));
    for (int row = 0; row < m_frameLines.size(); ++row)
        systemlist::setCell(m_pTable, row, 0, m_frameLines.at(row));
}

void SystemLogScreen::addFrameLogEntries(QStringList& lines) {
    {
        QMutexLocker lock(&m_linesLock);
        // Tested under the same lock as the append, so polling cannot be stopped between the two.
        // Lines that come after the stop are discarded.
        if (!m_acceptFrameLines)
            return;
        m_frameLines.append(lines);
    }
    // Called once the lock is released; the refill takes it again for itself.
    frameLinesArrived();
}

void SystemLogScreen::addFrameLogEntry(QString& line) {
    {
        // The same steps as for a batch, with one refill queued per line.
        QMutexLocker lock(&m_linesLock);
        if (!m_acceptFrameLines)
            return;
        m_frameLines.append(line);
    }
    frameLinesArrived();
}

void SystemLogScreen::frameLinesArrived() {
    // The table belongs to the GUI thread; the reader only queues the refill.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked when the queued call runs, since the page may have been hidden or switched
            // in the meantime. A refill reads the whole list, so several queued calls in a row
            // give the same table.
            if (isVisible() && m_mode == FrameLog)
                populateTable();
        },
        Qt::QueuedConnection);
}

QStringList SystemLogScreen::frameLines() {
    // Returns a copy made under the lock, which the caller can read while new lines come in.
    QMutexLocker lock(&m_linesLock);
    return m_frameLines;
}

void SystemLogScreen::clearFrameLog() {
    {
        // The block ends the lock before populateFrameTable(), which takes it again; a plain
        // QMutex cannot be locked twice by one thread.
        QMutexLocker lock(&m_linesLock);
        m_frameLines.clear();
    }
    // Goes out on every call, so hiding the page or leaving the frame log sends it too, not just
    // the Clear Log button.
    setFrameValue(QString(), QString::fromLatin1(prop::FrameClearLog), QVariant(QString()), false);
    populateFrameTable();
}

void SystemLogScreen::doClearLog() {
    // Clears the log on view and leaves the other alone. The application table is not refilled
    // here; that is left to entryCountChanged.
    if (m_mode == AppLog) {
        if (LogManager* log = LogManager::instance())
            log->clearLog();
    } else {
        clearFrameLog();
    }
}

void SystemLogScreen::doEntryCountChanged(int) {
    // The other cases need no work: onShow() fills a hidden page, and the frame log does not come
    // from LogManager.
    if (isVisible() && m_mode == AppLog)
        populateTable();
}

void SystemLogScreen::tableSelectionChanged() {
    // With no current row this is -1, which puts the knob at 0, the value that selects nothing;
    // row 4 puts it at 5.
    const int row = m_pTable->currentRow();
    TouchButton* knob = knobsToolbar() != nullptr ? knobsToolbar()->knobButton(0) : nullptr;
    // setScrollValue() makes the same comparison; here it keeps the debug line to real changes.
    if (knob != nullptr && knob->value().toInt() != row + 1) {
        DebugPrintf("log table row %d, knob %d\n", row, row + 1);
        systemlist::setScrollValue(knobsToolbar(), row + 1);
    }
}

void SystemLogScreen::onKnobButtonValueChanged(QVariant value) {
    auto* knob = qobject_cast<TouchButton*>(sender());
    if (knob == nullptr || knob->tag().toInt() != 0)
        return;
    const int row = value.toInt() - 1;
    // Decides about the debug line alone. selectByKnob() does its own check, including the upper
    // end that is not tested here.
    if (row >= 0 && row != m_pTable->currentRow())
        DebugPrintf("log knob %d selects row %d\n", row + 1, row);
    systemlist::selectByKnob(m_pTable, value);
}

void SystemLogScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The tag is the entry's position in the bar; the page and end buttons act on the table
    // whichever log it holds.
    switch (button->tag().toInt()) {
    case kLogClear:
        doClearLog();
        break;
    case kLogTechSupport:
        putUpMessage(HelpScreen::getSupportText(), QStringLiteral("Technical Support"), eSeverityNote, true);
        break;
    case kLogPageUp:
        m_pTable->pageUp();
        break;
    case kLogPageDown:
        m_pTable->pageDown();
        break;
    case kLogTop:
        systemlist::goToTop(m_pTable);
        break;
    case kLogBottom:
        systemlist::goToBottom(m_pTable);
        break;
    case kLogBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DIAGNOSTICS)));
        break;
    default:
        break;
    }
}

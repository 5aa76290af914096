#pragma once

#include "gui/shell/MenuScreen.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

class CustomQTable;
class FrameLogFetcher;
class TouchButton;

// The log page: the controller's own message log, or the frame's log as the frame streams it while that view is open.
// Two mode buttons switch between them. The frame's lines are kept only here, from the moment the frame view opens;
// the frame is told to empty its log whenever the frame view is left and whenever the page is hidden.
class SystemLogScreen : public MenuScreen {
    Q_OBJECT

public:
    enum ViewMode : int { AppLog = 0, FrameLog = 1 };

    explicit SystemLogScreen(QWidget* parent);
    ~SystemLogScreen() override;

    int viewMode() const { return m_mode; }
    CustomQTable* table() const { return m_pTable; }
    TouchButton* appLogButton() const { return m_pAppButton; }
    TouchButton* frameLogButton() const { return m_pFrameButton; }
    FrameLogFetcher* logFetcher() const { return m_pFetcher; }

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* count) override;

    // From the frame log reader's thread: lines appended in arrival order; the table follows on the GUI thread.
    void addFrameLogEntries(QStringList& lines);
    void addFrameLogEntry(QString& line);
    // The frame lines held, oldest first.
    QStringList frameLines();

public slots:
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void doEntryCountChanged(int iEntryCount);
    void tableSelectionChanged();
    void showAppLog(bool bShow);
    void showFrameLog(bool bShow);

private:
    void setupButtons();
    void populateTable();
    void populateFrameTable();
    void populateAppTable();
    void doClearLog();
    void startBackgroundPolling();
    void stopBackgroundPolling();
    void clearFrameLog();
    void frameLinesArrived();

    int m_mode = AppLog;
    CustomQTable* m_pTable = nullptr;
    TouchButton* m_pAppButton = nullptr;
    TouchButton* m_pFrameButton = nullptr;
    QMutex m_linesLock;
    FrameLogFetcher* m_pFetcher = nullptr;
    QStringList m_frameLines;
    bool m_acceptFrameLines = false;
};

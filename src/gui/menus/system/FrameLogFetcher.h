#pragma once

#include "foundation/SBCDataInterface.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class QTcpSocket;
class SystemLogScreen;

// The client of the frame's log stream: while the log page shows the frame's log it connects to the frame's log port,
// reads whole lines (at most 499 bytes a read, cut at a zero byte, tabs and line ends removed) and hands them to the
// page in one batch per pass, at most about twice a second. It only reads. The socket is reconnected at each start
// and after each change of the frame link; a closed or failed socket is not retried on its own, and idle passes wait
// instead of spinning. The reader ends at the top of a pass once it is stopped or the program shuts down.
class FrameLogFetcher : public QThread {
    Q_OBJECT

public:
    static constexpr quint16 kFrameLogPort = 9879;

    explicit FrameLogFetcher(SystemLogScreen& page);
    // Stops the reader and joins it.
    ~FrameLogFetcher() override;

    // True starts the reader (when it does not run); false ends it at the top of its next pass.
    void setFetchLogs(bool fetch);
    // The port of the frame's log stream; tests point it at their own.
    void setLogPort(quint16 port) { m_port = port; }

public slots:
    void networkSettingChanged(eNICInfo eInfo);

protected:
    void run() override;

private:
    void setSocketAddress(QTcpSocket& socket);
    // Waits up to `milliseconds`, or less when the reader is stopped or told to reconnect.
    void pause(int milliseconds);
    QString frameAddress();

    SystemLogScreen& m_page;
    QMutex m_lock;
    QWaitCondition m_wake;
    std::atomic<bool> m_run{true};
    // A thread body is on its way and has not decided to end: guarded by m_lock, as is that decision.
    bool m_active = false;
    bool m_reconnect = true;
    QString m_address;
    std::atomic<quint16> m_port{kFrameLogPort};
};

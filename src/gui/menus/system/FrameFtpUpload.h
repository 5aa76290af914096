#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>

class QIODevice;
class QThread;

// The FTP client of the frame software upload: connect, log in, optionally change directory, then store one file
// in binary mode under its own name in the session's current directory (a refused change of directory leaves the
// session where it was). The commands run in order on a worker thread of their own (libcurl); each
// finished command is reported on the owner's thread by commandFinished, like a queued FTP client does. The file to
// store is handed in by put() once the login is reported; until then the transfer waits for it. Credentials are never
// logged.
class FrameFtpUpload : public QObject {
    Q_OBJECT

public:
    enum Command : int { None = 0, ConnectToHost = 1, Login = 2, Cd = 3, Put = 4 };

    explicit FrameFtpUpload(QObject* parent = nullptr);
    // Aborts a transfer still running and waits for its thread.
    ~FrameFtpUpload() override;

    // Starts the session: connect to host:port, log in, change into `directory` when it is not empty, and store
    // the file that put() hands in as `remoteName`.
    void start(const QString& host, int port, const QString& user, const QString& password, const QString& directory,
               const QString& remoteName);
    // The file to store; the device must stay open and untouched until Put is reported.
    void put(QIODevice* file);
    // Ends the session at once; no further command is reported.
    void abort();

    Command currentCommand() const { return m_current; }
    QString errorString() const { return m_error; }

signals:
    void commandFinished(int commandId, bool error);

private:
    void runSession(const QString& url, const QString& user, const QString& password, const QString& directory);
    void finishCommand(Command command, bool error, const QString& text);
    static size_t onResponse(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, long long, long long, long long, long long);

    QThread* m_worker = nullptr;
    Command m_current = None;
    QString m_error;
    std::atomic<bool> m_aborted{false};
    // Worker-side view of the replies seen so far.
    std::atomic<int> m_reached{None};
    bool m_changesDirectory = false;
    QMutex m_fileLock;
    QWaitCondition m_fileReady;
    QIODevice* m_file = nullptr;
    bool m_fileGiven = false;
};

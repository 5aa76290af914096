/*
 * Performs a single FTP upload as one blocking libcurl call on a worker thread and turns the
 * server's reply lines into step-by-step reports. start() builds the URL and launches
 * runSession(), and libcurl then calls onResponse(), onRead() and onProgress() on that same
 * thread. onRead() holds the transfer back until put() has handed in a device under m_fileLock, or
 * abort() ends the wait. finishCommand() posts each result to the object's own thread. The worker
 * pointer is kept after the session ends, so an object carries out one session in its life.
 */
#include "gui/menus/system/FrameFtpUpload.h"

#include <QIODevice>
#include <QMutexLocker>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

// A reply code at the start of a server line, when it is a final one ("230 ", not "230-").
int ftpUploadReplyCode(const char* data, size_t length) {
    // The data comes with a length and need not end in a zero byte, so the length is tested before
    // data[3] is read.
    if (length < 4 || data[3] != ' ')
        return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return 0;
        // "250 " gives 2, then 25, then 250.
        code = code * 10 + (data[i] - '0');
    }
    return code;
}

} // namespace

FrameFtpUpload::FrameFtpUpload(QObject* parent) : QObject(parent) {
    static std::once_flag initialised;
    // The libcurl set-up is process-wide, so it runs once however many upload objects are created.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

FrameFtpUpload::~FrameFtpUpload() {
    // The worker uses this object's members, so it must have ended before they go; abort() also
    // frees it if it is waiting for a file.
    abort();
    if (m_worker != nullptr) {
        m_worker->wait();
        delete m_worker;
    }
}

void FrameFtpUpload::start(const QString& host, int port, const QString& user, const QString& password,
                           const QString& directory, const QString& remoteName) {
    if (m_worker != nullptr)
        return;
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(port);
    // The file goes into whatever directory the session is in when it is stored.
    url.setPath(QLatin1Char('/') + remoteName);
    // A line break would smuggle further commands into the session: such a directory is not entered.
    const bool oneLine = !directory.contains(QLatin1Char('\r')) && !directory.contains(QLatin1Char('\n'));
    const QString changeTo = oneLine ? directory : QString();
    // Set before the thread starts, so onResponse() can read it without a lock.
    m_changesDirectory = !changeTo.isEmpty();
    m_current = ConnectToHost;
    const QString address = url.toString(QUrl::FullyEncoded);
    m_worker =
        QThread::create([this, address, user, password, changeTo] { runSession(address, user, password, changeTo); });
    m_worker->start();
}

void FrameFtpUpload::put(QIODevice* file) {
    QMutexLocker lock(&m_fileLock);
    m_file = file;
    // Kept apart from m_file so that a null device also ends the wait: onRead() then aborts the
    // transfer and Put is reported as failed.
    m_fileGiven = true;
    m_current = Put;
    m_fileReady.wakeAll();
}

void FrameFtpUpload::abort() {
    m_aborted = true;
    // onRead() holds this lock from its test of m_aborted until it waits, so the wake-up cannot
    // fall between the two.
    QMutexLocker lock(&m_fileLock);
    m_fileReady.wakeAll();
}

// Called on the worker thread. The flag is tested again when the queued call runs, because abort()
// may come between posting and delivery.
void FrameFtpUpload::finishCommand(Command command, bool error, const QString& text) {
    if (m_aborted)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, command, error, text] {
            if (m_aborted)
                return;
            m_current = command;
            m_error = text;
            emit commandFinished(command, error);
        },
        Qt::QueuedConnection);
}

size_t FrameFtpUpload::onResponse(char* data, size_t size, size_t count, void* self) {
    auto* upload = static_cast<FrameFtpUpload*>(self);
    const size_t length = size * count;
    const int code = ftpUploadReplyCode(data, length);
    const int reached = upload->m_reached;
    // Codes count only in their order: 220, 331, 230 reports ConnectToHost, passes over 331, then
    // reports Login.
    if (code == 220 && reached == None) {
        upload->m_reached = ConnectToHost;
        upload->finishCommand(ConnectToHost, false, QString());
    } else if (code == 230 && reached == ConnectToHost) {
        upload->m_reached = Login;
        upload->finishCommand(Login, false, QString());
    } else if (reached == Login && upload->m_changesDirectory && (code == 250 || code >= 400)) {
        // The change of directory, refused or not: a refusal leaves the session where it was.
        upload->m_reached = Cd;
        upload->finishCommand(Cd, code >= 400,
                              code >= 400 ? QString::fromLatin1(data, int(length)).trimmed() : QString());
    }
    return length;
}

size_t FrameFtpUpload::onRead(char* data, size_t size, size_t count, void* self) {
    auto* upload = static_cast<FrameFtpUpload*>(self);
    QMutexLocker lock(&upload->m_fileLock);
    while (!upload->m_fileGiven && !upload->m_aborted)
        upload->m_fileReady.wait(&upload->m_fileLock);
    if (upload->m_aborted || upload->m_file == nullptr)
        return CURL_READFUNC_ABORT;
    const qint64 read = upload->m_file->read(data, static_cast<qint64>(size * count));
    // Zero bytes tell libcurl that the file is complete; a read error must not look like that, so
    // it aborts instead.
    return read < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(read);
}

int FrameFtpUpload::onProgress(void* self, long long, long long, long long, long long) {
    return static_cast<FrameFtpUpload*>(self)->m_aborted ? 1 : 0;
}

void FrameFtpUpload::runSession(const QString& url, const QString& user, const QString& password,
                                const QString& directory) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        finishCommand(ConnectToHost, true, QStringLiteral("FTP client unavailable"));
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    const QByteArray userName = user.toUtf8();
    const QByteArray secret = password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, userName.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // Keeps libcurl from using signals for timeouts, which do not suit a thread other than the
    // main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FrameFtpUpload::onResponse);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &FrameFtpUpload::onRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, this);
    // Progress calls are off by default; without them abort() could not stop a transfer between
    // reads.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FrameFtpUpload::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Sent after the login; the leading "*" lets the store go on when the server refuses it.
    curl_slist* changeDirectory = nullptr;
    if (!directory.isEmpty()) {
        changeDirectory = curl_slist_append(nullptr, ("*CWD " + directory).toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_QUOTE, changeDirectory);
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    curl_slist_free_all(changeDirectory);
    const QString text = QString::fromUtf8(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
    if (result == CURLE_OK) {
        finishCommand(Put, false, QString());
        return;
    }
    const int reached = m_reached;
    // The failure is charged to the step after the last one reached: a refused password leaves
    // m_reached at ConnectToHost, so Login is reported as failed.
    finishCommand(reached == None ? ConnectToHost : reached == ConnectToHost ? Login : Put, true, text);
}

/*
 * Keeps short text messages in fixed-size logs, one each for debug, error and diagnostic messages,
 * and lists them to a command connection, standard output or a file. A message goes through
 * LogInterface to the MessageLog of its type, which overwrites its oldest record. Age numbers, not
 * positions, give the order of the records, and m_lock guards them. For output, GetLogInfo turns
 * the direction into a range of entries and DisplayLog formats each one for a sink function, so
 * all targets share the same loop.
 */
#include "foundation/MessageLog.h"

#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

MessageLog::MessageLog(tag_eSysErrors* result, unsigned int size)
    : m_records(new (std::nothrow) Record[size]), m_uSize(size) {
    if (!m_records && size > 0) {
        if (result)
            *result = SYS_NO_MEMORY;
        return;
    }
    // Gives the records their starting ages, which FindNextLogEntry and UseLog depend on.
    ClearLog();
    if (result)
        *result = SYS_OK;
}

MessageLog::~MessageLog() { GenericMutexLocker guard(m_lock); }

int MessageLog::AddLog(const char* text, int length, const char*, int) {
    if (m_eMode != eModeOn)
        return SYS_FAILURE;
    // Held across both steps, since the record found must still be the oldest when it is
    // overwritten. Neither helper takes the lock itself.
    GenericMutexLocker guard(m_lock);
    const int index = FindNextLogEntry();
    if (index >= 0)
        UseLog(index, text, length);
    return SYS_OK;
}

int MessageLog::AddLog(const std::string& text) {
    return AddLog(text.c_str(), static_cast<int>(text.size()), nullptr, 0);
}

int MessageLog::AddLog(const std::string& text, const std::string& extra) {
    return AddLog(text.c_str(), static_cast<int>(text.size()), extra.c_str(), static_cast<int>(extra.size()));
}

// The oldest record has the lowest age. Unused records start below the used ones, so they are
// filled before any message is overwritten.
int MessageLog::FindNextLogEntry() {
    if (m_uSize == 0 || !m_records)
        return -1;
    int lowest = 0;
    for (unsigned int i = 1; i < m_uSize; ++i)
        if (m_records[i].age < m_records[lowest].age)
            lowest = static_cast<int>(i);
    return lowest;
}

// Keeps the ages a permutation of 0 to size - 1, with the newest at the top. In a cleared log of 4
// the ages are 0, 1, 2, 3; writing record 0 makes them 3, 0, 1, 2, and then writing record 1 makes
// them 2, 3, 0, 1. This holds only if index is the record with age 0, as FindNextLogEntry returns
// it.
void MessageLog::UseLog(int index, const char* text, int length) {
    Record& record = m_records[index];
    for (unsigned int i = 0; i < m_uSize; ++i)
        if (static_cast<int>(i) != index && m_records[i].age > 0)
            --m_records[i].age;
    record.used = 1;
    record.age = static_cast<unsigned short>(m_uSize - 1);

    size_t copied = 0;
    // Stops at a terminator inside the given length and leaves one byte of the record for its own.
    if (text != nullptr && length > 0)
        copied = strnlen(text, std::min<size_t>(length, kTextSize - 1));
    memcpy(record.text, text, copied);
    record.text[copied] = '\0';

    // Writers end their text with a blank or a line end, which is dropped here.
    if (copied >= 3) {
        // The two-character line ends are tested first, because cutting one character would leave
        // half of the pair: "abc\r\n" becomes "abc". Texts of one or two characters are kept as
        // they are.
        char* end = record.text + copied;
        if ((end[-2] == '\r' && end[-1] == '\n') || (end[-2] == '\n' && end[-1] == '\r'))
            end[-2] = '\0';
        else
            end[-1] = '\0';
    }
    if (m_iCount < static_cast<int>(m_uSize))
        ++m_iCount;
}

// Entry 0 is the newest message and higher numbers go back in time. In a log of 4 after two
// messages, entry 1 looks for age 4 - 1 - 1 = 2, which is the first message. The text is returned
// as a copy, so a later message cannot change it.
std::optional<std::string> MessageLog::GetLogEntry(int i) {
    GenericMutexLocker guard(m_lock);
    if (i < 0 || i >= m_iCount)
        return std::nullopt;
    const unsigned int age = m_uSize - 1 - static_cast<unsigned int>(i);
    for (unsigned int k = 0; k < m_uSize; ++k)
        if (m_records[k].age == age)
            return std::string(m_records[k].text);
    return std::nullopt;
}

int MessageLog::GetLogCount() {
    GenericMutexLocker guard(m_lock);
    return m_iCount;
}

eMode MessageLog::GetLogMode() {
    GenericMutexLocker guard(m_lock);
    return m_eMode;
}

void MessageLog::SetLogMode(eMode mode) {
    GenericMutexLocker guard(m_lock);
    m_eMode = mode;
}

// Record 0 gets the lowest age and is therefore the next one written. The log mode is left as it
// is.
void MessageLog::ClearLog() {
    GenericMutexLocker guard(m_lock);
    for (unsigned int i = 0; i < m_uSize; ++i) {
        m_records[i].used = 0;
        m_records[i].age = static_cast<unsigned short>(i);
        m_records[i].text[0] = '\0';
    }
    m_iCount = 0;
}

const char* const LogInterface::asLogType[3] = {"DEBUG LOG", "ERROR LOG", "DIAGNOSTIC LOG"};

// Stops at the first log that cannot be allocated, which leaves the later ones null; the result
// tells the caller that the object is incomplete.
LogInterface::LogInterface(tag_eSysErrors* result) {
    tag_eSysErrors status = SYS_OK;
    for (int type = 0; type < 3 && status == SYS_OK; ++type)
        m_logs[type] = std::make_unique<MessageLog>(&status, kLogSizes[type]);
    if (result)
        *result = status;
}

MessageLog* LogInterface::GetLog(tag_eMessageTypes type) {
    if (type < MSG_DEBUG || type > MSG_DIAGNOSTIC)
        return nullptr;
    return m_logs[type].get();
}

int LogInterface::AddMsgToLog(tag_eMessageTypes type, const char* text, const char* extra) {
    MessageLog* log = GetLog(type);
    if (log == nullptr || text == nullptr)
        return SYS_FAILURE;
    const int extraLength = extra ? static_cast<int>(strlen(extra)) : 0;
    return log->AddLog(text, static_cast<int>(strlen(text)), extra, extraLength);
}

int LogInterface::AddMsgToLog(tag_eMessageTypes type, const std::string& text) {
    MessageLog* log = GetLog(type);
    return log ? log->AddLog(text) : SYS_FAILURE;
}

int LogInterface::AddMsgToLog(tag_eMessageTypes type, const std::string& text, const std::string& extra) {
    MessageLog* log = GetLog(type);
    return log ? log->AddLog(text, extra) : SYS_FAILURE;
}

void LogInterface::ClearLog(tag_eMessageTypes type) {
    if (MessageLog* log = GetLog(type < MSG_DEBUG ? MSG_DEBUG : type))
        log->ClearLog();
}

void LogInterface::SetLogMode(tag_eMessageTypes type, eMode mode) {
    if (type == MSG_ALL) {
        // Uses the pointers without a test, so all three logs must have been created.
        for (auto& log : m_logs)
            log->SetLogMode(mode);
    } else if (MessageLog* log = GetLog(type)) {
        log->SetLogMode(mode);
    }
}

eMode LogInterface::GetLogMode(tag_eMessageTypes type) {
    if (type == MSG_ALL)
        return eModeOn;
    MessageLog* log = GetLog(type);
    return log ? log->GetLogMode() : eModeOff;
}

void LogInterface::ShowLog(tag_eMessageTypes type, CommandIF* out, bool reverse, bool numbered) {
    type = static_cast<tag_eMessageTypes>(std::clamp<int>(type, MSG_DEBUG, MSG_ALL));
    if (type != MSG_ALL) {
        ProcessShowLog(type, out, reverse, numbered);
        return;
    }
    for (int t = MSG_DEBUG; t <= MSG_DIAGNOSTIC; ++t)
        ProcessShowLog(static_cast<tag_eMessageTypes>(t), out, reverse, numbered);
}

// Gives the first entry and the one past the last in the chosen direction. With 3 messages,
// forward is 0 to 3 and lists the newest first; reverse is 2 to -1 and lists the oldest first.
void LogInterface::GetLogInfo(tag_eMessageTypes type, bool reverse, int* count, int* first, int* stop) {
    MessageLog* log = GetLog(type);
    *count = log ? log->GetLogCount() : 0;
    *first = 0;
    *stop = *count;
    if (*count == 0) {
        *stop = 0;
    } else if (reverse) {
        *first = *count - 1;
        *stop = -1;
    }
}

namespace {
// The target must be a CommandIF pointer, as the cast cannot check it. A false return, here on a
// negative send result, ends the listing.
bool SendToCommand(void* target, const char* line) {
    auto* out = static_cast<CommandIF*>(target);
    if (out == nullptr) {
        fputs(line, stdout);
        return true;
    }
    return out->SendBinary(line, static_cast<unsigned short>(strlen(line))) >= 0;
}

bool WriteToFile(void* target, const char* line) { return fputs(line, static_cast<FILE*>(target)) >= 0; }

bool AppendToString(void* target, const char* line) {
    static_cast<std::string*>(target)->append(line);
    return true;
}
} // namespace

void LogInterface::ProcessShowLog(tag_eMessageTypes type, CommandIF* out, bool reverse, bool numbered) {
    int count, first, stop;
    GetLogInfo(type, reverse, &count, &first, &stop);
    DisplayLog(type, count, first, stop, &SendToCommand, out, numbered, false);
}

void LogInterface::ProcessShowLog(tag_eMessageTypes type, FILE* file, bool reverse, bool numbered) {
    int count, first, stop;
    GetLogInfo(type, reverse, &count, &first, &stop);
    DisplayLog(type, count, first, stop, &WriteToFile, file, numbered, true);
}

void LogInterface::DisplayLog(tag_eMessageTypes type, int count, int first, int stop, LineSink sink, void* target,
                              bool numbered, bool fileForm) {
    MessageLog* log = GetLog(type);
    if (log == nullptr)
        return;
    char line[200];
    // The notice is sent even without numbering, so an empty log still gives the reader an answer.
    if (count == 0) {
        snprintf(line, sizeof line, "%s empty.\r\n", asLogType[type]);
        sink(target, line);
        return;
    }
    if (numbered) {
        snprintf(line, sizeof line, "\r\n-- %s --\r\n", asLogType[type]);
        if (!sink(target, line))
            return;
    }
    // A reverse range always has stop below first, even for a single message (0 to -1), so the
    // comparison is enough to find the direction.
    const int step = first <= stop ? 1 : -1;
    for (int i = first; i != stop; i += step) {
        // The lock is taken for each entry and not for the whole listing, so a slow target does
        // not hold up writers. If the log is cleared meanwhile, the entries that are gone print as
        // empty text.
        const std::string text = log->GetLogEntry(i).value_or(std::string());
        if (numbered)
            snprintf(line, sizeof line, "%3d: '%s'\r\n", i, text.c_str());
        else
            snprintf(line, sizeof line, fileForm ? "'%s'\r\n" : "%s\r\n", text.c_str());
        if (!sink(target, line))
            return;
    }
}

// The name is the same for every type and relative to the working directory, so each save there
// replaces the one before it.
int LogInterface::SaveToFile(tag_eMessageTypes type, bool reverse) {
    int count, first, stop;
    GetLogInfo(type, reverse, &count, &first, &stop);
    std::string text;
    DisplayLog(type, count, first, stop, &AppendToString, &text, true, true);

    // Written aside and renamed into place, so an interrupted save never leaves half a log.
    QSaveFile file(QStringLiteral("QVMCtrl_Log.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return SYS_FAILURE;
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return SYS_FAILURE;
    }
    return file.commit() ? SYS_OK : SYS_FAILURE;
}

LogInterface* GetSystemLog() {
    static std::mutex creation;
    static std::unique_ptr<LogInterface> systemLog;
    // Makes simultaneous first calls create a single log.
    std::lock_guard guard(creation);
    if (!systemLog) {
        tag_eSysErrors status = SYS_OK;
        auto log = std::make_unique<LogInterface>(&status);
        // Kept only when all its logs were created. Otherwise the caller gets null and the next
        // call tries again.
        if (status == SYS_OK)
            systemLog = std::move(log);
    }
    return systemLog.get();
}

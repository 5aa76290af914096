/*
 * Keeps the controller log as a bounded, numbered list in one program-wide object. The static
 * AddEntry calls look up that object and pass the text to postEntry, which drops it if its level
 * is off, trims the oldest entries, appends the new one and then signals the new count.
 * initLogManager has to run first; until then AddEntry returns -1 and GetLogThisLevel returns
 * false. The list and the entry counter are changed under m_lock.
 */
#include "foundation/LogManager.h"

#include <QLocale>
#include <cstdio>

std::atomic<LogManager*> LogManager::pLogManagerSingleton{nullptr};

namespace {
const char* const kLevelTexts[] = {"Debug", "Info", "System", "Warning", "Error", "SW error"};
// Also bounds the index into m_abLevelOn, so a level added to the texts needs a switch there too.
constexpr int kLevelCount = sizeof kLevelTexts / sizeof kLevelTexts[0];
} // namespace

QString LogLevelText(int level) {
    if (level < 0 || level >= kLevelCount)
        return QString();
    return QString::fromLatin1(kLevelTexts[level]);
}

LogEntry::LogEntry(LogLevelType level, int number, QString text, QDateTime stamp)
    : m_eLevel(level), m_iNumber(number), m_sText(std::move(text)), m_stamp(std::move(stamp)) {}

// Formatted when asked for, so the text follows the system locale of the reader's moment, not of
// the posting.
QString LogEntry::getTimeStamp() const { return QLocale::system().toString(m_stamp, QLocale::ShortFormat); }

QString LogEntry::getEntryTypeString() const { return LogLevelText(m_eLevel); }

LogManager::LogManager() = default;

LogManager::~LogManager() {
    GenericMutexLocker guard(m_lock);
    m_entries.clear();
}

void LogManager::initLogManager(bool logStart) {
    if (pLogManagerSingleton != nullptr)
        return;
    // Lives to the end of the program, like every other print level switch.
    pLogManagerSingleton = new LogManager();
    if (logStart)
        pLogManagerSingleton.load()->postEntry(LOG_SYSTEM, QStringLiteral("Log started"));
}

int LogManager::AddEntry(LogLevelType level, const QString& text) {
    // Loaded once, so the null test and the call below use the same pointer.
    LogManager* manager = pLogManagerSingleton;
    if (manager == nullptr) {
        printf("Error: LogManager::AddEntry(...) called before the LogManager has been initialized.\n");
        return -1;
    }
    return manager->postEntry(level, text);
}

int LogManager::AddEntry(LogLevelType level, const char* text) { return AddEntry(level, QString::fromUtf8(text)); }

int LogManager::AddEntry(LogLevelType level, const std::string& text) {
    return AddEntry(level, QString::fromStdString(text));
}

bool LogManager::GetLogThisLevel(LogLevelType level) {
    LogManager* manager = pLogManagerSingleton;
    return manager != nullptr && manager->levelEnabled(level);
}

// The range test comes first because the level is used as an index. By default levels 2 to 4
// (System, Warning, Error) are on.
bool LogManager::levelEnabled(LogLevelType level) const {
    return level >= 0 && level < kLevelCount && m_abLevelOn[level];
}

int LogManager::postEntry(LogLevelType level, const QString& text) {
    int number = 0;
    int count = 0;
    {
        GenericMutexLocker guard(m_lock);
        if (!levelEnabled(level))
            return -1;
        // Trimmed before the append, so the list never exceeds the limit: at 300 entries one goes
        // and the new one makes 300 again.
        while (m_entries.size() >= static_cast<size_t>(iMaxEntryCount))
            m_entries.pop_front();
        // Numbers start at 1 and keep rising through trimming and clearLog, so they identify an
        // entry where its position does not.
        number = ++m_iEntryCounter;
        m_entries.emplace_back(level, number, text, QDateTime::currentDateTime());
        count = static_cast<int>(m_entries.size());
    }
    // Sent after the lock is released, because a directly connected slot runs inside this call and
    // may ask for the count or an entry, which takes m_lock.
    emit entryCountChanged(count);
    return number;
}

void LogManager::removeOldestEntry() {
    GenericMutexLocker guard(m_lock);
    if (!m_entries.empty())
        m_entries.pop_front();
}

// Position 0 is the oldest entry. Positions shift down when the list is trimmed, so one taken from
// an earlier count may name another entry or none.
std::optional<LogEntry> LogManager::getLogEntry(unsigned long i) {
    GenericMutexLocker guard(m_lock);
    if (i >= m_entries.size())
        return std::nullopt;
    return m_entries[i];
}

unsigned long LogManager::getEntryCount() {
    GenericMutexLocker guard(m_lock);
    return m_entries.size();
}

void LogManager::clearLog() {
    {
        GenericMutexLocker guard(m_lock);
        m_entries.clear();
    }
    emit entryCountChanged(0);
}

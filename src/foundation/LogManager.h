#pragma once

#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <optional>
#include <string>

// One time-stamped entry of the controller log.
class LogEntry {
public:
    LogEntry(LogLevelType level, int number, QString text, QDateTime stamp);

    QString getEntryText() const { return m_sText; }
    QString getTimeStamp() const;
    QString getEntryNumber() const { return QString::number(m_iNumber); }
    QString getEntryTypeString() const;
    LogLevelType getLevel() const { return m_eLevel; }
    int getNumber() const { return m_iNumber; }
    bool operator<(const LogEntry& other) const { return m_iNumber < other.m_iNumber; }

private:
    LogLevelType m_eLevel;
    int m_iNumber;
    QString m_sText;
    QDateTime m_stamp;
};

// Level texts of the log entries, indexed by LogLevelType; empty for any other value.
QString LogLevelText(int level);

// The levelled controller log kept for the maintenance pages; its switches also gate the print levels.
class LogManager : public QObject {
    Q_OBJECT

public:
    static constexpr int iMaxEntryCount = 300;

    ~LogManager() override;

    static void initLogManager(bool logStart);
    static void initInstance() {}
    static LogManager* instance() { return pLogManagerSingleton; }

    static int AddEntry(LogLevelType level, const QString& text);
    static int AddEntry(LogLevelType level, const char* text);
    static int AddEntry(LogLevelType level, const std::string& text);
    static bool GetLogThisLevel(LogLevelType level);

    int postEntry(LogLevelType level, const QString& text);
    void removeOldestEntry();
    // A copy: a later post may trim the list under the caller.
    std::optional<LogEntry> getLogEntry(unsigned long i);
    unsigned long getEntryCount();
    void clearLog();

signals:
    void entryCountChanged(int iCount);

private:
    LogManager();
    bool levelEnabled(LogLevelType level) const;

    GenericMUTEX m_lock{"LogManager mutex"};
    int m_iEntryCounter = 0;
    bool m_abLevelOn[6] = {false, false, true, true, true, false};
    std::deque<LogEntry> m_entries;

    static std::atomic<LogManager*> pLogManagerSingleton;
};

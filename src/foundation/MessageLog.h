#pragma once

#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/SysErrors.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// A fixed ring of short messages; the record with the highest age holds the newest one.
class MessageLog {
public:
    static constexpr int kTextSize = 66;

    MessageLog(tag_eSysErrors* result, unsigned int size);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    int AddLog(const char* text, int length, const char* extra, int extraLength);
    int AddLog(const std::string& text);
    int AddLog(const std::string& text, const std::string& extra);

    int FindNextLogEntry();
    void UseLog(int index, const char* text, int length);

    // The i-th newest message (0 the newest) as a copy, since a later message may overwrite its record.
    std::optional<std::string> GetLogEntry(int i);
    int GetLogCount();
    eMode GetLogMode();
    void SetLogMode(eMode mode);
    void ClearLog();
    const char* GetTimeStampEntry(unsigned int) { return nullptr; }

private:
    struct Record {
        int used;
        unsigned short age;
        char text[kTextSize];
    };

    std::unique_ptr<Record[]> m_records;
    eMode m_eMode = eModeOn;
    int m_iCount = 0;
    unsigned int m_uSize;
    GenericMUTEX m_lock{"MessageLog mutex"};
};

// The three message logs (debug, error, diagnostic) that the console lists and clears.
class LogInterface {
public:
    static constexpr unsigned int kLogSizes[3] = {110, 110, 200};
    static const char* const asLogType[3];

    // Result is negative when one of the logs could not be created.
    explicit LogInterface(tag_eSysErrors* result);

    int LogGetMinLimit() const { return 0; }
    int LogGetMaxLimit() const { return 3; }

    int AddMsgToLog(tag_eMessageTypes type, const char* text, const char* extra);
    int AddMsgToLog(tag_eMessageTypes type, const std::string& text);
    int AddMsgToLog(tag_eMessageTypes type, const std::string& text, const std::string& extra);
    void ClearLog(tag_eMessageTypes type);
    void SetLogMode(tag_eMessageTypes type, eMode mode);
    eMode GetLogMode(tag_eMessageTypes type);

    void ShowLog(tag_eMessageTypes type, CommandIF* out, bool reverse, bool numbered);
    void ProcessShowLog(tag_eMessageTypes type, CommandIF* out, bool reverse, bool numbered);
    void ProcessShowLog(tag_eMessageTypes type, FILE* file, bool reverse, bool numbered);
    void GetLogInfo(tag_eMessageTypes type, bool reverse, int* count, int* first, int* stop);
    int SaveToFile(tag_eMessageTypes type, bool reverse);

    MessageLog* GetLog(tag_eMessageTypes type);

private:
    // Writes one listing line; false ends the listing.
    using LineSink = bool (*)(void* target, const char* line);
    void DisplayLog(tag_eMessageTypes type, int count, int first, int stop, LineSink sink, void* target,
                    bool numbered, bool fileForm);

    std::unique_ptr<MessageLog> m_logs[3];
};

// The system log, created on first use; null when one of its logs could not be created.
LogInterface* GetSystemLog();

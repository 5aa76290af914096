#pragma once

#include "foundation/SysErrors.h"

#include <cstdarg>
#include <string>

// Levels of the print functions and of the log manager's entries.
enum LogLevelType : int {
    LOG_DEBUG = 0,
    LOG_INFO = 1,
    LOG_SYSTEM = 2,
    LOG_WARNING = 3,
    LOG_ERROR = 4,
    LOG_SW_ERROR = 5,
};

// Selects one of the three message logs and one of the print switches.
enum tag_eMessageTypes : int {
    MSG_DEBUG = 0,
    MSG_ERROR = 1,
    MSG_DIAGNOSTIC = 2,
    MSG_ALL = 3,
};

// Acceptance mode of a message log: 1 accepts new messages, anything else refuses them.
enum eMode : int {
    eModeOff = 0,
    eModeOn = 1,
};

// The answer sink of a console command.
class CommandIF {
public:
    virtual ~CommandIF() = default;
    virtual int SendBinary(const char* data, unsigned short length) = 0;
};

void DebugInfoSetMode(tag_eMessageTypes type, bool on);
bool DebugInfoGetMode(tag_eMessageTypes type);

class SysPrint {
public:
    static void Print(LogLevelType level, const char* text);
    static void Print(LogLevelType level, const std::string& text);
    static void PrintArgs(LogLevelType level, const char* fmt, va_list args);
    static void Printf(LogLevelType level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};

void DebugPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void ErrorPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void DiagnosticPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Receivers split some texts at a separator, so a name that holds it arrives cut short there: the text still goes
// out as it is, and the cut is logged with where it happens. Nothing for a null name or one without the separator.
void ReportNameCutBySeparator(const char* where, const char* name, char separator);

int AddMsgToLogInterface(tag_eMessageTypes type, const char* text);
void ClearDebugLog();
void ClearErrorLog();
void ClearDiagnosticLog();
void DebugMessageLogMode(tag_eMessageTypes type, eMode mode);

// Kept for callers of the panel sections and the frame handler; they do nothing here.
void Print(tag_eMessageTypes type, const std::string& text);
void DebugPrint(const std::string& text);
int GetDateAndTimeFromRTC(char* text, int* value);
bool PrintRXXML();
bool PrintTXXML();

// Base of every model class: a tag and a level that filter its traces.
class Debug {
public:
    Debug() = default;
    virtual ~Debug() = default;

    void DebugMode(unsigned short level, std::string tag, bool flag);
    // A trace does not change the object, so const records may trace too.
    void DebugPrint(unsigned short level, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));
    void DebugPrint(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
    void ErrorPrint(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    unsigned short GetDebugLevel() const { return m_usLevel; }
    const std::string& GetDebugTag() const { return m_sTag; }
    bool GetDebugFlag() const { return m_bFlag; }

private:
    std::string m_sTag;
    unsigned short m_usLevel = 0;
    bool m_bFlag = false;
};

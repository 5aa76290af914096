/*
 * Carries formatted text to two separate outputs: Qt's debug output for traces and errors, and the
 * system message log for diagnostics. An object trace passes the object's own level, gets its tag
 * in PrintTagged, and then takes the same route as a plain DebugPrintf or ErrorPrintf, through
 * PrintArgs to Print, where the debug switch or the LogManager level decides. The message log
 * functions fetch the log on each call and do nothing when there is none.
 */
#include "foundation/Debug.h"

#include <cstring>

#include "foundation/LogManager.h"
#include "foundation/MessageLog.h"

#include <QtGlobal>
#include <atomic>
#include <cstdio>

namespace {
// Switches indexed by tag_eMessageTypes; only the debug switch gates printing.
std::atomic<bool> bDebugInfoMode[4] = {true, true, true, false};

constexpr size_t kPrintBufferSize = 512;
// Holds an object's message before its tag is added. At most 255 characters survive this step, and
// tag, brackets and message together are then cut to 511 by the print buffer.
constexpr size_t kDebugBufferSize = 256;

// A cheap test made before formatting. LOG_DEBUG passes even with its switch off, because Print
// makes that decision afterwards.
bool LevelPrints(LogLevelType level) {
    return level == LOG_DEBUG || level == LOG_ERROR || LogManager::GetLogThisLevel(level);
}
} // namespace

void DebugInfoSetMode(tag_eMessageTypes type, bool on) {
    if (type == MSG_ALL) {
        // Also sets the slot of MSG_ALL itself. Later changes to a single type leave that slot
        // alone, so asking for MSG_ALL returns the last value set for all, not a summary of the
        // others.
        for (auto& mode : bDebugInfoMode)
            mode = on;
    } else if (type >= MSG_DEBUG && type < MSG_ALL) {
        bDebugInfoMode[type] = on;
    }
}

bool DebugInfoGetMode(tag_eMessageTypes type) {
    if (type < MSG_DEBUG || type > MSG_ALL)
        return false;
    return bDebugInfoMode[type];
}

void SysPrint::Print(LogLevelType level, const char* text) {
    if (text == nullptr)
        return;
    // Errors go out whatever the switches and the log manager say. The text is handed over as an
    // argument, never as the format, so a percent sign in it prints unchanged.
    if (level == LOG_ERROR)
        qDebug("ERROR: %s", text);
    else if (level == LOG_DEBUG ? bDebugInfoMode[MSG_DEBUG].load() : LogManager::GetLogThisLevel(level))
        qDebug("%s", text);
}

void SysPrint::Print(LogLevelType level, const std::string& text) { Print(level, text.c_str()); }

void SysPrint::PrintArgs(LogLevelType level, const char* fmt, va_list args) {
    if (!LevelPrints(level))
        return;
    char buffer[kPrintBufferSize];
    // Longer text is cut to 511 characters plus the terminator. This uses up args, so the caller
    // may only end the list afterwards.
    vsnprintf(buffer, sizeof buffer, fmt, args);
    Print(level, buffer);
}

void SysPrint::Printf(LogLevelType level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    PrintArgs(level, fmt, args);
    va_end(args);
}

void DebugPrintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    SysPrint::PrintArgs(LOG_DEBUG, fmt, args);
    va_end(args);
}

void ErrorPrintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    SysPrint::PrintArgs(LOG_ERROR, fmt, args);
    va_end(args);
}

void ReportNameCutBySeparator(const char* where, const char* name, char separator) {
    if (name != nullptr && std::strchr(name, separator) != nullptr)
        ErrorPrintf("%s: the name \"%s\" holds the separator '%c' and is cut there by its receiver", where, name,
                    separator);
}

void DiagnosticPrintf(const char* fmt, ...) {
    char buffer[kPrintBufferSize];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    AddMsgToLogInterface(MSG_DIAGNOSTIC, buffer);
}

int AddMsgToLogInterface(tag_eMessageTypes type, const char* text) {
    LogInterface* log = GetSystemLog();
    if (log == nullptr)
        return SYS_OK;
    // SYS_OK from this function does not prove that the message was stored, since a missing log
    // gives the same answer.
    return log->AddMsgToLog(type, text, nullptr);
}

static void ClearSystemLog(tag_eMessageTypes type) {
    if (LogInterface* log = GetSystemLog())
        log->ClearLog(type);
}

void ClearDebugLog() { ClearSystemLog(MSG_DEBUG); }
void ClearErrorLog() { ClearSystemLog(MSG_ERROR); }
void ClearDiagnosticLog() { ClearSystemLog(MSG_DIAGNOSTIC); }

void DebugMessageLogMode(tag_eMessageTypes type, eMode mode) {
    if (LogInterface* log = GetSystemLog())
        log->SetLogMode(type, mode);
}

void Print(tag_eMessageTypes, const std::string&) {}
void DebugPrint(const std::string&) {}

int GetDateAndTimeFromRTC(char* text, int* value) {
    if (text != nullptr)
        text[0] = '\0';
    if (value != nullptr)
        *value = 0;
    return SYS_OK;
}

bool PrintRXXML() { return false; }
bool PrintTXXML() { return false; }

void Debug::DebugMode(unsigned short level, std::string tag, bool flag) {
    m_usLevel = level;
    m_sTag = std::move(tag);
    m_bFlag = flag;
}

namespace {
// Formats a model trace and prints it behind the object's tag.
void PrintTagged(void (*print)(const char*, ...), const std::string& tag, const char* fmt, va_list args) {
    char message[kDebugBufferSize];
    vsnprintf(message, sizeof message, fmt, args);
    print("[%s]%s", tag.c_str(), message);
}
} // namespace

void Debug::DebugPrint(unsigned short level, const char* fmt, ...) const {
    // The object's level is the highest one still printed: at level 2, traces of level 0, 1 and 2
    // pass and 3 is dropped.
    if (m_usLevel < level)
        return;
    va_list args;
    va_start(args, fmt);
    PrintTagged(&DebugPrintf, m_sTag, fmt, args);
    va_end(args);
}

void Debug::DebugPrint(const char* fmt, ...) const {
    // A trace without a level needs the object's level to be above 0, so a new object stays silent
    // here until DebugMode raises it.
    if (m_usLevel == 0)
        return;
    va_list args;
    va_start(args, fmt);
    PrintTagged(&DebugPrintf, m_sTag, fmt, args);
    va_end(args);
}

// Ignores the object's level, so errors appear even from objects whose traces are off.
void Debug::ErrorPrint(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    PrintTagged(&ErrorPrintf, m_sTag, fmt, args);
    va_end(args);
}

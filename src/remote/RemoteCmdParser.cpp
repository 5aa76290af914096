/*
 * Turns one received command line into a numeric reply code, where -1 means success. The line is
 * split into words, its mnemonic and parameter count are checked against a table shared by every
 * parser, and only then does the command manager run it. The manager's status is finally mapped to
 * the same set of reply codes, so a rejected line and a failed command reach the caller alike.
 */
#include "remote/RemoteCmdParser.h"

#include "foundation/Debug.h"
#include "memory/Preset.h"

#include <QStringList>

#include <cstring>
#include <mutex>

std::map<QString, int> RemoteCmdParser::m_CommandMap;

RemoteCmdParser::RemoteCmdParser() : m_pCmdMgr(std::make_unique<RemoteCmdMgr>()) {
    // The table is static, so only the first parser built fills it; call_once makes parsers built
    // meanwhile on other threads wait until it is complete.
    static std::once_flag filled;
    std::call_once(filled, &RemoteCmdParser::CreateRemoteCommandMap);
}

void RemoteCmdParser::CreateRemoteCommandMap() {
    // Each number is the minimum count of parameters, the mnemonic not included.
    m_CommandMap = {
        {QStringLiteral("PRESET"), 2},  {QStringLiteral("ATRN"), 0},   {QStringLiteral("CUT"), 0},
        {QStringLiteral("MEMLIST"), 0}, {QStringLiteral("MEMGET"), 2}, {QStringLiteral("MEMPUT"), 2},
        {QStringLiteral("SYSGET"), 1},  {QStringLiteral("SYSPUT"), 1},
    };
}

int RemoteCmdParser::ProcessRxBytes(std::string command, RemoteClientIF* client) {
    // Text after an embedded NUL is dropped, as strlen stops there.
    QString text = QString::fromLatin1(command.c_str(), static_cast<qsizetype>(std::strlen(command.c_str())));
    text.remove(QLatin1Char('\n'));
    // Only blanks separate words; a tab stays inside its word.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString mnemonic = words.isEmpty() ? QString() : words.first();
    // A blank line gives a count of -1, but its empty mnemonic is not in the table, so the answer
    // is 0.
    const int verdict = VerifyMnemonicAndParamCount(mnemonic, static_cast<int>(words.size()) - 1);
    if (verdict != -1)
        return verdict;
    return ConverteSysErrorCodetoTesmarCode(m_pCmdMgr->ProcessRemoteCmd(words, client));
}

int RemoteCmdParser::VerifyMnemonicAndParamCount(const QString& mnemonic, int parameterCount) {
    const auto found = m_CommandMap.find(mnemonic);
    if (found == m_CommandMap.end())
        return 0;
    // Here -1 means "go on", not success. "MEMGET 5" has one parameter of two and gives 1; surplus
    // parameters pass.
    return parameterCount < found->second ? 1 : -1;
}

int RemoteCmdParser::ConverteSysErrorCodetoTesmarCode(tag_eSysErrors status) {
    // Switching on the int lets statuses cast from plain numbers, such as a recall's result, fall
    // to the default, 3.
    switch (static_cast<int>(status)) {
    case SYS_OK:
        DebugPrintf("Success error code returned\n ");
        return -1;
    case SYS_CMD_UNKNOWN:
        DebugPrintf("Command not recognized error code returned\n ");
        return 0;
    case SYS_BAD_OPTION:
        DebugPrintf("Incorrect number of arguments error code returned\n ");
        return 1;
    case SYS_RANGE:
        DebugPrintf("Out of range value error code returned\n ");
        return 2;
    case SYS_WRONG_TYPE:
        DebugPrintf("Preset Recall Resource Conflict error code returned\n ");
        return 9;
    case SYS_NOT_FOUND:
    case SYS_MISSING_IF:
    case kPresetNoData:
        DebugPrintf("Requested Information doesn't exist error code returned\n ");
        return 10;
    default:
        DebugPrintf("Unknown error code returned %d\n ", static_cast<int>(status));
        return 3;
    }
}

#pragma once

#include "foundation/SysErrors.h"
#include "remote/RemoteCmdMgr.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

class RemoteClientIF;

// Splits a remote-control command into words, checks it against the command table and hands it to its handler. One
// per client; the table is shared by all.
class RemoteCmdParser {
public:
    RemoteCmdParser();

    // The reply code of a command line (without line ends, upper-cased): -1 for no error line.
    int ProcessRxBytes(std::string command, RemoteClientIF* client);
    // 0: the mnemonic is not in the table; 1: fewer parameters than it needs; -1: it may be dispatched.
    static int VerifyMnemonicAndParamCount(const QString& mnemonic, int parameterCount);
    // The number that follows "!ERR_" for a status; -1 for none.
    static int ConverteSysErrorCodetoTesmarCode(tag_eSysErrors status);

private:
    static void CreateRemoteCommandMap();

    // Mnemonic to the least number of parameters it needs; filled once by the first parser.
    static std::map<QString, int> m_CommandMap;
    std::unique_ptr<RemoteCmdMgr> m_pCmdMgr;
};

#pragma once

#include "foundation/SysErrors.h"

#include <QByteArray>
#include <QStringList>

class RemoteClientIF;

// The remote-control command handlers; no state of their own. Word 0 is the mnemonic, the parameters follow.
class RemoteCmdMgr {
public:
    // A MEMPUT document beyond this size is refused: far above any register file.
    static constexpr qsizetype kMaxDocumentBytes = 4 * 1024 * 1024;
    // The receive limit of a connection once it has sent a document.
    static constexpr int kDocumentReceiveLimit = 8192;

    tag_eSysErrors ProcessRemoteCmd(const QStringList& words, RemoteClientIF* client);

    tag_eSysErrors HandlePRESETCmd(const QStringList& words);
    tag_eSysErrors HandleATRNCmd(const QStringList& words);
    tag_eSysErrors HandleCUTCmd(const QStringList& words);
    tag_eSysErrors HandleMEMLISTCmd(const QStringList& words, RemoteClientIF* client);
    tag_eSysErrors HandleMEMGETCmd(const QStringList& words, RemoteClientIF* client);
    tag_eSysErrors HandleMEMPUTCmd(const QStringList& words, RemoteClientIF* client);
    tag_eSysErrors HandleSYSGETCmd(const QStringList& words, RemoteClientIF* client);
    tag_eSysErrors HandleSYSPUTCmd(const QStringList& words, RemoteClientIF* client);
    tag_eSysErrors ProcessRecallPreset(int n);

    // Stores a received register file: it must parse and have the file's own root ("CtrlMEM" for the control file,
    // "Frame" for the frame file). The file is replaced through a temporary file and a rename, so a failure leaves
    // the old one whole.
    static tag_eSysErrors StoreRegisterFile(int n, bool control, const QByteArray& document);
};

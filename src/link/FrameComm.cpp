/*
 * Carries XML documents to a frame over TCP and feeds replies, and on request the sent text
 * itself, to parsers that apply them locally. ProcessData serialises a document and applies it
 * locally, sends it through TxDataGetResponse or queues it while the frame is busy. ProcessUI is
 * meant to be called repeatedly: it drains the queue one command a pass, reconnects, sends
 * keepalives and sets the multiviewer clock. Opening a command link also queries the frame's full
 * state. Locks go in the order global, link, then queue or socket guard; the first two are retaken
 * by a thread already holding them, so both must be recursive.
 */
#include "link/FrameComm.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "foundation/UserInterface.h"
#include "foundation/Utility.h"
#include "link/CmdParser.h"
#include "link/ControllerGlobals.h"
#include "link/LinkFrameIF.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace {
constexpr const char* kCRLF = "\r\n";

// The command flag wins over the name, so a command link called "FastFrameComm" is still Command.
// Without the flag, a null name or one that is not an exact match gives Status.
eFrameLinkRole RoleOf(bool commandLink, const char* name) {
    if (commandLink)
        return eFrameLinkRole::Command;
    return (name != nullptr && std::strcmp(name, "FastFrameComm") == 0) ? eFrameLinkRole::FaderBar
                                                                        : eFrameLinkRole::Status;
}

std::string DottedAddress(unsigned address) {
    // Dotted IPv4 text needs at most 16 characters with its NUL, so 32 leaves room.
    char text[32] = {};
    ConvertToIPAddrStr(address, text);
    return text;
}

} // namespace

bool LocalClockTime(int* hour, int* minute, int* second) {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this caller-owned structure, so threads asking at once do not share a
    // result. On failure the three outputs are left untouched.
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return false;
    *hour = local.tm_hour;
    *minute = local.tm_min;
    *second = local.tm_sec;
    return true;
}

FrameComm::FrameComm(bool commandLink, const char* name) : FrameComm(RoleOf(commandLink, name), name) {}

FrameComm::FrameComm(eFrameLinkRole role, const char* name)
    : m_eRole(role), m_sName(name != nullptr ? name : ""), m_SocketFactory(DefaultFrameLinkSocketFactory()) {
    // The keepalive never changes, so it is serialised once here with its line ending, and
    // SendKeepalive resends the same bytes.
    tag_eSysErrors status = SYS_OK;
    FrameXMLData keepalive(static_cast<const char*>(nullptr), &status);
    CreateFrameCommand(static_cast<eXMLDataType>(5), &keepalive);
    keepalive.UnSelectSection(DL_Frame, 0);
    keepalive.GetXMLString(m_sKeepalive, false, false);
    m_sKeepalive += kCRLF;
    InitData(0, 0);
}

// The link lock makes destruction wait for an exchange that holds it. The pointer TakeSocket
// returns is discarded, which deletes the socket here.
FrameComm::~FrameComm() {
    GenericMutexLocker lock(m_LinkMutex);
    Shutdown();
    TakeSocket();
}

// Replaces the parsers and buffers without taking a lock, so no exchange may be running. It stores
// the address but opens nothing.
void FrameComm::InitData(unsigned address, unsigned port) {
    m_uiReportState = 1;
    m_uiAddress = address;
    m_uiPort = port;
    tag_eSysErrors status = SYS_OK;
    // A parser that fails to construct is dropped to null. The methods that use the parsers test
    // for that: ApplyLocally and GetResponse return SYS_FAILURE instead of parsing.
    m_pEchoParser = std::make_unique<CmdParser>(kParserSize, true, &status);
    if (status != SYS_OK)
        m_pEchoParser.reset();
    status = SYS_OK;
    m_pResponseParser = std::make_unique<CmdParser>(kParserSize, true, &status);
    if (status != SYS_OK)
        m_pResponseParser.reset();
    m_pReceiveBuffer = std::make_unique<char[]>(kReceiveBufferSize);
    status = SYS_OK;
    m_pEchoUI = std::make_unique<UserInterface>(UI_TYPE_NONE, 0, 0, 0, nullptr, &status);
    status = SYS_OK;
    m_pResponseUI = std::make_unique<UserInterface>(UI_TYPE_NONE, 0, 0, 0, nullptr, &status);
}

// Leaves the new Frame section selected so that the caller can add elements inside it. Callers
// here leave it again with UnSelectSection before the document is serialised. A negative result
// means the type was not set.
int FrameComm::CreateFrameCommand(eXMLDataType type, FrameXMLData* document) {
    if (document == nullptr)
        return SYS_NULL_ARGUMENT;
    const int result = document->CreateAndSelectSection(DL_Frame, 0, true);
    if (result < 0)
        return result;
    return document->SetXMLType(type);
}

// LockGlobal and UnlockGlobal each look the mutex up afresh, so it must not be changed between
// them; the unlock would release a different one.
GenericMUTEX* FrameComm::GlobalMutex() const {
    return m_pGlobalMutex != nullptr ? m_pGlobalMutex : GetFrameCommMutex();
}

void FrameComm::LockGlobal() {
    if (GenericMUTEX* global = GlobalMutex())
        global->getMutex();
}

void FrameComm::UnlockGlobal() {
    if (GenericMUTEX* global = GlobalMutex())
        global->releaseMutex();
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

int FrameComm::OpenSocket(bool force) {
    if (m_bShuttingDown)
        return SYS_LINK_CLOSED;
    // The command link's open runs the full-state query, which applies the reply under the global lock: take it
    // first, as everywhere else, so that no thread holds the link lock while waiting for the global one.
    OptionalMutexLocker global(IsCommand() ? GlobalMutex() : nullptr);
    GenericMutexLocker lock(m_LinkMutex);
    int result = SYS_OK;
    if (m_pSocket != nullptr) {
        // An open socket is left alone unless force is set. Passing false for open differs from
        // the actual state, so SetSocketOpenState reports the connection again, as open, before
        // SYS_FAILURE is returned.
        if (m_pSocket->IsSocketOpen() && !force) {
            SetSocketOpenState(false, true);
            return SYS_FAILURE;
        }
        result = m_pSocket->Open();
    } else {
        tag_eSysErrors status = SYS_OK;
        PutSocket(m_SocketFactory ? m_SocketFactory(m_uiAddress, m_uiPort, m_sName, &status) : nullptr);
        // A missing socket counts as not open whatever status the factory left. A socket that came
        // back with a negative status is kept, and the next forced open calls Open on it.
        result = m_pSocket != nullptr ? status : SYS_SOCKET_NOT_OPEN;
    }
    if (result < 0) {
        // Repeated failures are reported once: the first report clears m_uiReportState, and later
        // failed attempts find nothing changed.
        SetSocketOpenState(false, true);
        return result;
    }
    // While this is false, ProcessData discards documents instead of queueing them, so nothing new
    // joins the queue as it is emptied for the new connection.
    m_bLinkReady = false;
    // Marks the state as unreported, so the next call reports the connection even if the link was
    // already known to be open.
    m_uiReportState = 1;
    SetSocketOpenState(true, true);
    DropQueue("link opened");
    SysPrint::Printf(LOG_SYSTEM, "Connect on port %d", static_cast<int>(m_uiPort));
    m_iIdlePassCount = 0;
    m_bLinkReady = true;

    if (IsCommand()) {
        result = QueryState();
        if (result >= 0) {
            // While a restore waits for Restart the backup register in the data directory is the restored one, which
            // the restart applies: applied now it would set the frame to what the screens do not show.
            if (!m_bBackupCheckDone && !GetNonVolatileMgr()->IsRestoreAwaitingRestart()) {
                bool restored = false;
                RunBackupCheck(&restored);
                if (restored)
                    return result;
            }
            if (IsSocketOpen() && m_Services.updateAllTally)
                m_Services.updateAllTally();
        }
    }
    return result;
}

int FrameComm::OpenNewSocket(unsigned address, unsigned port) {
    if (m_bShuttingDown)
        return SYS_LINK_CLOSED;
    OptionalMutexLocker global(IsCommand() ? GlobalMutex() : nullptr);
    GenericMutexLocker lock(m_LinkMutex);
    if (m_pSocket != nullptr) {
        // Closing comes before the new address is stored, because the close report carries
        // m_uiAddress and must name the old connection. With the pointer then empty, OpenSocket
        // builds a new socket through the factory.
        CloseSocket();
        TakeSocket();
    }
    m_uiAddress = address;
    m_uiPort = port;
    return OpenSocket(false);
}

// Works with no socket too. Both parsers are cleared so that half a document from this connection
// is not joined to the first bytes of the next. The socket object is kept, so a forced OpenSocket
// can reopen it.
int FrameComm::CloseSocket() {
    GenericMutexLocker lock(m_LinkMutex);
    const int result = m_pSocket != nullptr ? m_pSocket->Close() : SYS_OK;
    if (m_pEchoParser)
        m_pEchoParser->ClearBuffer();
    if (m_pResponseParser)
        m_pResponseParser->ClearBuffer();
    m_uiReportState = 1;
    SetSocketOpenState(false, true);
    m_iIdlePassCount = 0;
    DropQueue("link closed");
    m_bIdle = true;
    return result;
}

void FrameComm::ResetSocketAndCounters() {
    // Under the link lock, as every other use of the socket, so a send from another thread never meets it deleted.
    GenericMutexLocker lock(m_LinkMutex);
    if (m_pSocket != nullptr) {
        CloseSocket();
        TakeSocket();
    }
    // Cleared only after CloseSocket, whose connection report still needs the old address.
    m_uiAddress = 0;
    m_uiPort = 0;
    m_iIdlePassCount = 0;
    m_iConsecutiveTimeouts = 0;
    m_bIdle = true;
    m_uiReportState = 1;
}

// Asked without the link lock by other threads (the tally manager, the fader-bar LED thread) while the main loop
// replaces the socket: the pointer is read and replaced under a guard of its own, taken last and held briefly.
bool FrameComm::IsSocketOpen() {
    if (m_bShuttingDown)
        return false;
    std::lock_guard guard(m_SocketGuard);
    return m_pSocket != nullptr && m_pSocket->IsSocketOpen();
}

std::unique_ptr<FrameLinkSocket> FrameComm::TakeSocket() {
    std::lock_guard guard(m_SocketGuard);
    return std::move(m_pSocket);
}

void FrameComm::PutSocket(std::unique_ptr<FrameLinkSocket> socket) {
    std::lock_guard guard(m_SocketGuard);
    m_pSocket = std::move(socket);
}

// Reports a change of connection state once. With nothing pending, a call whose open matches the
// socket returns early; a mismatch or a set m_uiReportState goes on to report. Only the command
// link reports, but the pending mark is cleared for the other roles as well.
int FrameComm::SetSocketOpenState(bool open, bool report) {
    if (m_bShuttingDown)
        return SYS_OK;
    const bool actual = IsSocketOpen();
    if (actual == open && m_uiReportState == 0)
        return SYS_OK;
    m_uiReportState = 0;
    if (!IsCommand() || !report)
        return SYS_OK;
    // The value reported is the socket's actual state; open only decides whether anything changed.
    if (m_Services.reportConnection)
        m_Services.reportConnection(DottedAddress(m_uiAddress).c_str(), actual);
    return SYS_OK;
}

void FrameComm::DropQueue(const char* why) {
    GenericMutexLocker lock(m_QueueMutex);
    // Commands queued during a chunk are not replayed on a later connection; say so rather than lose them silently.
    for (const std::string& text : m_QueuedTexts)
        ErrorPrintf("FrameComm %s: dropped queued command (%s): %.120s", m_sName.c_str(), why, text.c_str());
    // The four lists run in parallel, one entry in each per command, so they must be filled,
    // drained and emptied together under the queue lock.
    m_QueuedTexts.clear();
    m_QueuedParse.clear();
    m_QueuedEcho.clear();
    m_QueuedPolls.clear();
}

int FrameComm::GetQueueSize() {
    GenericMutexLocker lock(m_QueueMutex);
    return static_cast<int>(m_QueuedTexts.size());
}

// ---------------------------------------------------------------------------------------------------------------
// Exchange

int FrameComm::ApplyLocally(std::string& text) {
    if (!m_pEchoParser)
        return SYS_FAILURE;
    LockGlobal();
    const int result =
        m_pEchoParser->ProcessRxBytes(m_pEchoUI.get(), text.data(), static_cast<int>(text.size()), nullptr);
    UnlockGlobal();
    return result;
}

// Sends one text and, if polls is not negative, waits for the reply. A polls of -1 sends without
// waiting, 0 allows one poll, and 300 allows 301 empty polls in a row. The text is applied locally
// only after the exchange has succeeded, so a timed-out command does not change the model.
int FrameComm::TxDataGetResponse(const char* text, unsigned length, int polls, bool echo, bool parseReply) {
    if (m_bShuttingDown)
        return SYS_LINK_CLOSED;
    // The whole exchange on the command link, the echo's application or clearing included, under the global lock:
    // the GUI's, the panel's and the remote port's threads send on the one link, and its echo parser is one.
    OptionalMutexLocker global(IsCommand() ? GlobalMutex() : nullptr);
    m_bIdle = false;
    if (!IsSocketOpen()) {
        SysPrint::Printf(LOG_WARNING, "TxDataGetResponse: Socket closed");
        m_bIdle = true;
        return SYS_SOCKET_NOT_OPEN;
    }
    // The common exit for failures under the link lock: it drops partial echo text and sets the
    // link idle again. Without the idle flag ProcessUI would keep returning early and never
    // reconnect.
    const auto failure = [this](int status) {
        if (m_pEchoParser)
            m_pEchoParser->ClearBuffer();
        m_bIdle = true;
        return status;
    };

    int result = SYS_OK;
    {
        // A reply on the command link may be applied inside the wait: global lock (taken above) first, then the link
        // lock.
        GenericMutexLocker lock(m_LinkMutex);
        result = m_pSocket != nullptr ? m_pSocket->TxData(text, length) : SYS_SOCKET_NOT_OPEN;
        bool wait = true;
        if (result == SYS_NOT_FOUND) {
            result = SYS_OK;
        } else if (result < 0 || !IsSocketOpen()) {
            SysPrint::Printf(LOG_ERROR, "Socket TxData failed %d", result);
            CloseSocket();
            if (result < 0)
                return failure(result);
            // The send was accepted but the socket has closed since. No reply can come, so the
            // wait is skipped, yet the text is still echoed if asked.
            wait = false;
        }
        if (wait && polls >= 0) {
            int status = GetResponse(static_cast<unsigned>(polls), parseReply);
            if (status == SYS_NOT_FOUND)
                status = SYS_OK;
            if (status >= 0) {
                m_iConsecutiveTimeouts = 0;
                result = status;
            } else if (status == SYS_TIMEOUT && polls > 0) {
                // The first two timeouts in a row return SYS_TIMEOUT and keep the link; the third
                // makes the count 3 and closes it. During a full-state query a single timeout
                // closes it, and the reconnect then starts a new query. A timeout with polls 0
                // takes the branch below and is not counted.
                ++m_iConsecutiveTimeouts;
                if (m_iConsecutiveTimeouts > 2 || GetQueryStateInProgress()) {
                    CloseSocket();
                    return failure(SYS_LINK_CLOSED);
                }
                return failure(SYS_TIMEOUT);
            } else {
                return failure(status);
            }
        }
    }

    if (echo) {
        // A copy, because the caller's text is const and the parser needs a writable buffer. The
        // link lock is already released here, while a command link still holds the global one.
        std::string sent(text, length);
        ApplyLocally(sent);
    } else if (m_pEchoParser) {
        m_pEchoParser->ClearBuffer();
    }
    if (result >= 0)
        m_iIdlePassCount = 0;
    m_bIdle = true;
    return result;
}

// Reads until an acknowledgement arrives, the parser reports a complete document, the socket fails
// or the empty polls run out. The link lock is held for one read at a time and released before
// parsing, though a caller such as TxDataGetResponse may still hold it outside.
int FrameComm::GetResponse(unsigned polls, bool parseReply) {
    if (m_bShuttingDown)
        return SYS_LINK_CLOSED;
    if (!IsSocketOpen())
        return SYS_SOCKET_NOT_OPEN;
    // Same lock order as the send: the global lock before the link lock on the command link.
    OptionalMutexLocker global(IsCommand() ? GlobalMutex() : nullptr);
    unsigned emptyPolls = 0;
    // Returned if the system shuts down before anything was parsed; after that, the result of the
    // last parsed chunk is returned instead.
    int result = SYS_LINK_CLOSED;
    for (;;) {
        if (CSystemUtil::s_bSystemShuttingDown)
            break;
        int count = 0;
        int status = SYS_OK;
        unsigned used = 1;
        {
            GenericMutexLocker lock(m_LinkMutex);
            // One more than polls, since the loop gives up only when emptyPolls exceeds polls.
            // With polls 0, left is 1: one empty read makes emptyPolls 1 and ends in SYS_TIMEOUT.
            const unsigned left = polls + 1 - emptyPolls;
            // One byte of the buffer is held back for the NUL the socket writes after the data, so
            // at most 74999 bytes are read at once.
            status = RxDataWithin(m_pReceiveBuffer.get(), kReceiveBufferSize - 1, &count, std::min(left, kPollsPerWait),
                                  &used);
        }
        if (status < 0) {
            SysPrint::Printf(LOG_ERROR, "FrameComm disconnect %s (%d, 2)\n", DottedAddress(m_uiAddress).c_str(),
                             status);
            result = status;
            break;
        }
        if (count <= 0) {
            emptyPolls += used;
            if (emptyPolls <= polls)
                continue;
            if (IsCommand())
                SysPrint::Printf(LOG_WARNING, "FrameComm::GetResponse Port %d: timeout. Waited %d, Inc %d",
                                 static_cast<int>(m_uiPort), static_cast<int>(polls), 1);
            result = SYS_TIMEOUT;
            break;
        }
        // The fader bar's replies are dropped whatever their size. On the command link 54 bytes
        // are dropped and 55 are parsed, unless a query is running or the caller asked for
        // parsing; then short replies are parsed too.
        if (m_eRole == eFrameLinkRole::FaderBar ||
            (IsCommand() && !GetQueryStateInProgress() && !parseReply && count <= kMaxAckBytes)) {
            // The acknowledgement: discarded unparsed.
            if (m_pResponseParser)
                m_pResponseParser->ClearBuffer();
            result = SYS_OK;
            break;
        }
        if (!m_pResponseParser) {
            result = SYS_FAILURE;
            break;
        }
        bool done = false;
        // Status documents and query replies change the model: the global lock serialises them with every other
        // application. The status link reads under the link lock only and applies after releasing it.
        const bool global = m_eRole == eFrameLinkRole::Status || (IsCommand() && GetQueryStateInProgress());
        if (global)
            LockGlobal();
        result = m_pResponseParser->ProcessRxBytes(m_pResponseUI.get(), m_pReceiveBuffer.get(), count, &done);
        if (global)
            UnlockGlobal();
        if (done)
            break;
        // Each chunk renews the allowance, so polls limits the silence between chunks and not the
        // length of the whole reply.
        emptyPolls = 0;
    }
    if (result >= 0)
        m_iIdlePassCount = 0;
    return result;
}

int FrameComm::RxData(char* buffer, unsigned size, int* count, unsigned) {
    return RxDataWithin(buffer, size, count, 1, nullptr);
}

// A failed read closes the whole link, not just the read: the parsers are cleared, the queue is
// dropped and the change is reported. The caller only has to pass the negative status on.
int FrameComm::RxDataWithin(char* buffer, unsigned size, int* count, unsigned polls, unsigned* used) {
    if (count != nullptr)
        *count = 0;
    if (used != nullptr)
        *used = 1;
    if (m_bShuttingDown)
        return SYS_LINK_CLOSED;
    GenericMutexLocker lock(m_LinkMutex);
    if (m_pSocket == nullptr || !m_pSocket->IsSocketOpen())
        return SYS_SOCKET_NOT_OPEN;
    const int status = m_pSocket->RxDataWithin(buffer, size, count, polls, used);
    if (status < 0)
        CloseSocket();
    return status;
}

int FrameLinkSocket::RxDataWithin(char* buffer, unsigned size, int* count, unsigned polls, unsigned* used) {
    int ignored = 0;
    // The loop tests *count to know whether bytes arrived, so a null count is pointed at a local.
    if (count == nullptr)
        count = &ignored;
    unsigned spent = 0;
    int status = SYS_OK;
    // Polls at least once, even for polls 0. With polls 3 and data on the second try, it stops
    // there and reports 2 spent.
    do {
        ++spent;
        status = RxData(buffer, size, count);
    } while (status >= 0 && *count <= 0 && spent < polls);
    if (used != nullptr)
        *used = spent;
    return status;
}

// A bare send: it waits for no reply, applies nothing locally and leaves the idle flag and pass
// count alone.
int FrameComm::TxData(const char* text, unsigned length) {
    if (m_bShuttingDown)
        return SYS_LINK_CLOSED;
    GenericMutexLocker lock(m_LinkMutex);
    if (m_pSocket == nullptr || !m_pSocket->IsSocketOpen())
        return SYS_SOCKET_NOT_OPEN;
    return m_pSocket->TxData(text, length);
}

// SYS_OK does not prove that the document reached the frame. It is also returned for an empty
// document, before the link is first ready, when the command is only queued and when it is sent
// during a query.
int FrameComm::ProcessData(FrameXMLData* document, bool send, bool echo, int polls, bool parseReply) {
    if (document == nullptr || document->IsCurrentSectionEmpty()) {
        DebugPrintf("FrameComm::ProcessData, detect empty XML string. discard");
        return SYS_OK;
    }
    bool frameIdle = true;
    if (IsCommand()) {
        if (const LinkFrameIF* frame = GetLinkFrame())
            frameIdle = frame->IsIdle();
    }
    std::string text;
    document->GetXMLString(text, false, false);
    if (!send)
        return ApplyLocally(text);
    // Not ready means the document is neither sent nor applied locally, even if echo was asked
    // for.
    if (!m_bLinkReady)
        return SYS_OK;
    text += kCRLF;
    const bool querying = GetQueryStateInProgress();
    if (!querying && frameIdle)
        return TxDataGetResponse(text.data(), static_cast<unsigned>(text.size()), polls, echo, parseReply);
    if (querying) {
        // The link is already waiting for the query's reply, so this goes out with no wait of its
        // own, which could consume part of that reply. The echo is skipped too.
        TxDataGetResponse(text.data(), static_cast<unsigned>(text.size()), -1, false, false);
        return SYS_OK;
    }
    GenericMutexLocker lock(m_QueueMutex);
    // The text already carries its line ending, so ProcessUI can send it unchanged.
    m_QueuedTexts.append(text);
    m_QueuedEcho.append(echo);
    m_QueuedParse.append(parseReply);
    m_QueuedPolls.append(polls);
    return SYS_OK;
}

// Unlike ProcessData, which quietly accepts an empty document, this returns SYS_FAILURE for one.
int FrameComm::SendXMLData(FrameXMLData* document, bool echo, int polls) {
    if (document == nullptr || document->IsCurrentSectionEmpty())
        return SYS_FAILURE;
    return ProcessData(document, true, echo, polls, false);
}

namespace {
std::unique_ptr<FrameXMLData> NewDocument() {
    tag_eSysErrors status = SYS_OK;
    auto document = std::make_unique<FrameXMLData>(static_cast<const char*>(nullptr), &status);
    return status == SYS_OK ? std::move(document) : nullptr;
}
} // namespace

// The map keeps ownership. The pointer is good until the same thread's next Renew or Take, and
// must not be handed to another thread.
FrameXMLData* FrameComm::ThreadBatches::Open() {
    std::lock_guard guard(m_lock);
    const auto found = m_open.find(std::this_thread::get_id());
    return found != m_open.end() ? found->second.get() : nullptr;
}

std::unique_ptr<FrameXMLData> FrameComm::ThreadBatches::Renew(bool* made) {
    // Built before the guard is taken, so other threads are not held up while the document is
    // made.
    std::unique_ptr<FrameXMLData> fresh = NewDocument();
    *made = fresh != nullptr;
    std::lock_guard guard(m_lock);
    std::unique_ptr<FrameXMLData>& mine = m_open[std::this_thread::get_id()];
    std::unique_ptr<FrameXMLData> previous = std::move(mine);
    mine = std::move(fresh);
    // If no new document could be made, the thread's entry is removed so that Open returns null.
    // The previous batch is still handed back and can be sent.
    if (mine == nullptr)
        m_open.erase(std::this_thread::get_id());
    return previous;
}

std::unique_ptr<FrameXMLData> FrameComm::ThreadBatches::Take() {
    std::lock_guard guard(m_lock);
    const auto found = m_open.find(std::this_thread::get_id());
    if (found == m_open.end())
        return nullptr;
    std::unique_ptr<FrameXMLData> batch = std::move(found->second);
    m_open.erase(found);
    return batch;
}

// The batch is no longer anyone's: what its sending builds goes out on its own.
int FrameComm::SendBatch(std::unique_ptr<FrameXMLData> batch, bool echo, int polls) {
    if (batch == nullptr || batch->IsCurrentSectionEmpty())
        return SYS_FAILURE;
    return ProcessData(batch.get(), true, echo, polls, false);
}

int FrameComm::StartNewXML() {
    bool made = false;
    if (std::unique_ptr<FrameXMLData> previous = m_Batches.Renew(&made)) {
        DebugPrintf("ProcessData for info still in XML buffer");
        SendBatch(std::move(previous), true, kCommandPolls);
    }
    return made ? SYS_OK : SYS_NO_MEMORY;
}

// Taking the batch out of the map before sending means commands built on this thread during the
// send no longer find it open. With no batch, or an empty one, the result is SYS_FAILURE.
int FrameComm::StopNewXML() {
    return SendBatch(m_Batches.Take(), true, kCommandPolls);
}

int FrameComm::StartNewXMLInternal() {
    bool made = false;
    if (std::unique_ptr<FrameXMLData> previous = m_InternalBatches.Renew(&made))
        SendBatch(std::move(previous), true, kCommandPolls);
    return made ? SYS_OK : SYS_NO_MEMORY;
}

int FrameComm::StopNewXMLInternal(bool echo, int polls) {
    return SendBatch(m_InternalBatches.Take(), echo, polls);
}

int FrameComm::StartShutdown() {
    if (!m_bShuttingDown)
        SysPrint::Printf(LOG_SYSTEM, "Frame socket %s is starting shutdown -- stopping all communications.",
                         m_sName.c_str());
    m_bShuttingDown = true;
    return SYS_OK;
}

// The flag is set before the link lock is requested, so a thread waiting in GetResponse sees it at
// its next read and gives the lock up. The socket is closed but kept, so it can be reopened after
// EndShutdown.
int FrameComm::Shutdown() {
    StartShutdown();
    m_iIdlePassCount = 0;
    m_bIdle = true;
    GenericMutexLocker lock(m_LinkMutex);
    if (m_pSocket != nullptr)
        m_pSocket->Close();
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Full-state query, idle work, special commands

bool FrameComm::GetQueryStateInProgress() {
    // The leading :: picks the free function; without it the method would call itself. The flag is
    // therefore not this link's own, and other links see it too.
    return ::GetQueryStateInProgress();
}

int FrameComm::SetGPO(bool* outputs) {
    return SetGPOStates(outputs);
}

// The caller must hold the global lock and then the link lock, as OpenSocket and PerformQueryState
// do. While the flag is set, replies of any size are parsed and one timeout closes the link. It is
// cleared, and the initial query marked done, even when the query fails.
int FrameComm::QueryState() {
    SetQueryStateInProgress(true);
    tag_eSysErrors status = SYS_OK;
    FrameXMLData query(static_cast<const char*>(nullptr), &status);
    CreateFrameCommand(static_cast<eXMLDataType>(3), &query);
    query.SetQueryType(static_cast<eXMLQueryType>(3), true);
    query.UnSelectSection(DL_Frame, 0);
    SysPrint::Printf(LOG_SYSTEM, "************Query State Start\r\n");
    // ProcessData would see the query flag and send without waiting, so the query goes through
    // ProcessQueryData, which waits for the reply.
    const int result = ProcessQueryData(&query, true, false, m_Timing.queryPolls);
    SysPrint::Printf(LOG_SYSTEM, "************Query State DONE %d\r\n", result);
    SetInitialQueryStateDone(true);
    SetQueryStateInProgress(false);
    return result;
}

int FrameComm::PerformQueryState() {
    LockGlobal();
    int result = SYS_OK;
    {
        // The inner block releases the link lock before the global one, the reverse of the order
        // they were taken in.
        GenericMutexLocker lock(m_LinkMutex);
        result = QueryState();
    }
    UnlockGlobal();
    return result;
}

int FrameComm::ProcessQueryData(FrameXMLData* document, bool send, bool echo, int polls) {
    if (document == nullptr || document->IsCurrentSectionEmpty()) {
        DebugPrintf("FrameComm::ProcessQueryData, detect empty XML string. discard");
        return SYS_OK;
    }
    std::string text;
    document->GetXMLString(text, false, false);
    if (!send)
        return ApplyLocally(text);
    text += kCRLF;
    return TxDataGetResponse(text.data(), static_cast<unsigned>(text.size()), polls, echo, false);
}

void FrameComm::RunBackupCheck(bool* restored) {
    *restored = false;
    std::unique_ptr<FrameBackupRegisterIF> backup =
        m_Services.makeBackupRegister ? m_Services.makeBackupRegister() : nullptr;
    if (backup != nullptr && backup->Exist()) {
        const int status = backup->Restore();
        if (status >= 0) {
            // Deleted only once restored, so a failed restore is tried again after the next restart.
            backup->Delete();
            if (m_Services.saveAll && GetLinkFrame() != nullptr)
                m_Services.saveAll();
            *restored = true;
        } else {
            SysPrint::Printf(LOG_ERROR, "FrameComm: backup register restore failed %d; register kept", status);
        }
    }
    // Set whether or not there was a register and whether or not its restore worked, so later
    // reconnects in this process skip the check.
    m_bBackupCheckDone = true;
}

int FrameComm::SendKeepalive() {
    return TxDataGetResponse(m_sKeepalive.data(), static_cast<unsigned>(m_sKeepalive.size()), m_Timing.keepalivePolls,
                             false, false);
}

// One pass of idle work, doing at most one job: reconnect, keepalive, one queued command or the
// clock. It returns kReconnected when a reconnect left the socket open, otherwise a status.
int FrameComm::ProcessUI() {
    const bool present = m_Services.memoryManagerPresent ? m_Services.memoryManagerPresent() : true;
    if (!present)
        return SYS_OK;
    const auto busy = [this] { return m_Services.memoryManagerBusy ? m_Services.memoryManagerBusy() : false; };
    if (!m_bIdle) {
        m_iIdlePassCount = 0;
        return SYS_OK;
    }
    // The old value is compared, so with the default limit of 350 the keepalive falls on the 352nd
    // quiet pass, when old is 351. With the reconnect limit of 0, a closed link is tried on the
    // second pass.
    const int old = m_iIdlePassCount.fetch_add(1);
    const bool open = IsSocketOpen();
    const int limit = open ? m_Timing.keepalivePassLimit : m_Timing.reconnectPassLimit;
    if (old > limit) {
        m_iIdlePassCount = 0;
        if (!open) {
            OptionalMutexLocker global(IsCommand() ? GlobalMutex() : nullptr);
            GenericMutexLocker lock(m_LinkMutex);
            AttemptConnection();
            return IsSocketOpen() ? kReconnected : SYS_OK;
        }
        if (IsCommand() && !busy()) {
            const int status = SendKeepalive();
            if (status != SYS_TIMEOUT)
                return status;
            // The pause runs with no lock held by this method, so other threads can send
            // meanwhile, but the calling thread stands still for it. The memory manager may have
            // started work by then, hence the second check.
            std::this_thread::sleep_for(std::chrono::milliseconds(m_Timing.keepaliveRetryDelayMs));
            if (busy())
                return SYS_OK;
            return SendKeepalive();
        }
        return SYS_OK;
    }
    if (!open)
        return SYS_OK;

    std::string text;
    bool echo = false;
    bool parse = false;
    int polls = 0;
    bool queued = false;
    {
        // The queue lock covers only the removal. Holding it during the exchange would block
        // threads that want to queue a command.
        GenericMutexLocker lock(m_QueueMutex);
        if (!m_QueuedTexts.isEmpty()) {
            text = m_QueuedTexts.takeFirst();
            echo = m_QueuedEcho.takeFirst();
            parse = m_QueuedParse.takeFirst();
            polls = m_QueuedPolls.takeFirst();
            queued = true;
        }
    }
    if (queued)
        return TxDataGetResponse(text.data(), static_cast<unsigned>(text.size()), polls, echo, parse);

    // The count was raised above, so equality with 10 is met on the tenth quiet pass after a
    // reset, and only if no command was queued.
    if (IsCommand() && m_iIdlePassCount == m_Timing.clockPass && m_Services.mvClockNeedsSet &&
        m_Services.mvClockNeedsSet())
        return SetMVClockFromLocalTime();
    return SYS_OK;
}

int FrameComm::SetMVClockFromLocalTime() {
    int hour = 0;
    int minute = 0;
    int second = 0;
    const bool valid =
        m_Services.localTime ? m_Services.localTime(&hour, &minute, &second) : LocalClockTime(&hour, &minute, &second);
    // Second 60 is accepted because the C library allows it for a leap second.
    if (!valid || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
        ErrorPrintf("Current Time is invalid - do not update Frame's time!");
        return SYS_OK;
    }
    if (m_Services.setMVClock)
        m_Services.setMVClock(hour, minute, second);
    return SYS_OK;
}

int FrameComm::CheckDalvexSetup() {
    GenericMutexLocker lock(m_LinkMutex);
    if (!IsCommand() || !IsDalvex())
        return SYS_OK;
    IGuiControlInterface* gui = GetGUIControl();
    if (gui == nullptr)
        return SYS_OK;
    // With no checker supplied, the set-up counts as valid and "1" is passed on.
    const bool valid = m_Services.isValidDalvexSetup ? m_Services.isValidDalvexSetup() : true;
    gui->FrameValueChanged("1", prop::VX2Config, valid ? "1" : "0");
    return SYS_OK;
}

int FrameComm::UpgradeCode(std::string path) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData document(static_cast<const char*>(nullptr), &status);
    CreateFrameCommand(static_cast<eXMLDataType>(1), &document);
    document.AddStringAllowSpaces(DL_Install, path.c_str(), true);
    document.UnSelectSection(DL_Frame, 0);
    // With polls 0 the reply gets a single poll. If none has come by then the result is
    // SYS_TIMEOUT, but it does not count towards closing the link.
    return ProcessData(&document, true, false, 0, false);
}

int FrameComm::TxEMEM(FrameXMLData* document, bool send, bool echo) {
    return ProcessData(document, send, echo, kMemoryPolls, false);
}

int FrameComm::SaveEMEM(const char* name) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData document(static_cast<const char*>(nullptr), &status);
    if (name == nullptr) {
        CreateFrameCommand(static_cast<eXMLDataType>(1), &document);
        // An unnumbered flag element: the cursor never entered it, so there is nothing to leave.
        document.CreateNewSection("Save", 0, false);
        document.UnSelectSection(DL_Frame, 0);
    }
    return ProcessData(&document, true, false, kCommandPolls, false);
}

// ---------------------------------------------------------------------------------------------------------------
// The program's links

namespace {
// Built in the product's order on first use of any of them.
struct ProgramLinks {
    // Members are built in the order written here and destroyed in reverse, so moving these lines
    // changes the start-up order.
    FrameComm async{false, "AsyncFrameComm"};
    FrameComm fast{false, "FastFrameComm"};
    FrameComm main{true, "FrameComm"};
};

ProgramLinks& Links() {
    // A function-local static is built once even if several threads ask first at the same time,
    // and the pointers handed out below stay good until program exit.
    static ProgramLinks links;
    return links;
}
} // namespace

FrameComm* GetFrameComm() {
    return &Links().main;
}

FrameComm* GetAsyncFrameComm() {
    return &Links().async;
}

FrameComm* GetFastFrameComm() {
    return &Links().fast;
}

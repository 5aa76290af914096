/*
 * Keeps the process-wide state that the controller's threads share: progress flags, pointers to
 * the main objects, requests for the main loop and the program's invocation name. A request is a
 * flag that a Set or Queue function raises and a Take function clears as it reads it, so several
 * requests of one kind before a pass merge into one. Where a request carries data, the data is
 * stored before the flag is raised. The key-state query and the names use mutexes instead, because
 * their values must match each other.
 */
#include "link/ControllerGlobals.h"

#include "foundation/Debug.h"
#include "foundation/ProcessRunner.h"
#include "foundation/ProgramPath.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
// Atomics: the flags are written by the GUI, console and remote threads and read by the main loop.
std::atomic<GenericMUTEX*> m_FrameCommMutexPtr{nullptr};
std::atomic<bool> m_bResetInProgress{false};
std::atomic<bool> m_bQueryStateInProgress{false};
std::atomic<bool> m_bInitialQueryStateDone{false};
std::atomic<bool> m_bNewLCDConnectSetting{false};
std::atomic<bool> m_bNewLCDDisconnectSetting{false};
std::atomic<bool> m_bAutoDiscover{false};
std::atomic<bool> m_bRemotePanelDiscover{false};
std::atomic<unsigned> m_uiNewIPAddress{0};
std::atomic<bool> m_bNewIPAddress{false};
std::atomic<bool> m_bCloseAllSockets{false};
std::atomic<bool> m_bSetupTally{false};
std::atomic<bool> m_bSingleMatch{false};
// Only recorded here, not owned: the setters replace the pointer and delete nothing.
std::atomic<CtrlMain*> pCtrlMain{nullptr};
std::atomic<MainLoop*> pMainLoop{nullptr};
// Never set: the debug GUI is not built.
QVMController* const pQVMGUI = nullptr;

// Panel, instance and count change together, so the key-state query keeps them under one small lock.
std::mutex g_keyStateGuard;
ePanelType m_ePanel = HALF_MIXER_PANEL;
int m_iPanelInstance = 0;
bool m_bQueryKeyState = false;
unsigned char m_iQueryKeyStateCount = 0;

// Both names change under one lock, because ProgramExecPathFromInvocation uses the length of one
// to cut the other.
std::mutex g_namesGuard;
std::string szProgramInvocationName;
std::string szProgramInvocationShortName;

constexpr unsigned int kDefaultConsolePort = 5110;
} // namespace

GenericMUTEX* GetFrameCommMutex() {
    return m_FrameCommMutexPtr;
}
void SetFrameCommMutex(GenericMUTEX* mutex) {
    m_FrameCommMutexPtr = mutex;
}

bool GetQueryStateInProgress() {
    return m_bQueryStateInProgress;
}
void SetQueryStateInProgress(bool inProgress) {
    m_bQueryStateInProgress = inProgress;
}
bool IsInitialQueryStateDone() {
    return m_bInitialQueryStateDone;
}
void SetInitialQueryStateDone(bool done) {
    if (done)
        m_bInitialQueryStateDone = true;
}

bool ResetInProgress() {
    return m_bResetInProgress;
}
void SetResetInProgress(bool inProgress) {
    m_bResetInProgress = inProgress;
}
bool SimMode() {
    return false;
}

CtrlMain* GetCtrlMainMgr() {
    // Read once into a local, so that the pointer tested is the one returned even when another
    // thread replaces it meanwhile.
    CtrlMain* hub = pCtrlMain;
    if (hub == nullptr)
        DebugPrintf("Warning! GetCtrlMgr() returning NULL");
    return hub;
}
void SetCtrlMainMgr(CtrlMain* hub) {
    pCtrlMain = hub;
}

QVMController* GetCtrlDebugGUIMgr() {
    if (pQVMGUI == nullptr)
        DebugPrintf("Warning! GetCtrlDebugGUIMgr() returning NULL");
    return pQVMGUI;
}

MainLoop* GetMainLoop() {
    return pMainLoop;
}
void SetMainLoop(MainLoop* loop) {
    pMainLoop = loop;
}

// Connect and disconnect have separate flags, so a disconnect does not withdraw a connect that
// still waits.
void SetLCDPanelConnected(bool connected) {
    if (connected)
        m_bNewLCDConnectSetting = true;
    else
        m_bNewLCDDisconnectSetting = true;
}

// Passing false withdraws a request that the main loop has not yet taken.
void SetAutoDiscoverMode(bool on) {
    m_bAutoDiscover = on;
}
void SetRemotePanelDiscoverMode(bool on) {
    m_bRemotePanelDiscover = on;
}
void SetupNIC(eNICNum nic, bool on) {
    GetProcessRunner().SetupNIC(nic, on);
}
void CloseAllSockets() {
    m_bCloseAllSockets = true;
}

// There is room for one query. A new one replaces a pending one and restarts its count, so of
// several in quick succession only the last panel is asked.
void QueueQueryKeyState(ePanelType panel, int instance) {
    std::lock_guard guard(g_keyStateGuard);
    m_iQueryKeyStateCount = 0;
    m_ePanel = panel;
    m_iPanelInstance = instance;
    m_bQueryKeyState = true;
}

void SetupTally(bool request, bool singleMatch) {
    // Stored before the request flag, because TakeSetupTallyRequest reads it once it has seen that
    // flag.
    m_bSingleMatch = singleMatch;
    m_bSetupTally = request;
}

void SetNewFrameIP(unsigned address) {
    if (SystemVars* vars = GetSystemVars())
        vars->SetFrameIPAddr(address);
    // The address must be in place before the flag, or the main loop could take the request with
    // the previous address.
    m_uiNewIPAddress = address;
    m_bNewIPAddress = true;
}

int GetLCDThreadTouchLoop() {
    return 0;
}

bool TakeLCDPanelConnectedRequest() {
    return m_bNewLCDConnectSetting.exchange(false);
}
bool TakeAutoDiscoverRequest() {
    return m_bAutoDiscover.exchange(false);
}
bool TakeRemotePanelDiscoverRequest() {
    return m_bRemotePanelDiscover.exchange(false);
}

bool TakeNewFrameIPRequest(unsigned* address) {
    // The flag is cleared before the address is read. An address set in between raises the flag
    // again and is taken on the next pass; clearing afterwards could lose it.
    if (!m_bNewIPAddress.exchange(false))
        return false;
    if (address != nullptr)
        *address = m_uiNewIPAddress;
    return true;
}

bool TakeCloseAllSocketsRequest() {
    return m_bCloseAllSockets.exchange(false);
}

bool CountKeyStateQueryPass(KeyStateRequest* request) {
    std::lock_guard guard(g_keyStateGuard);
    if (!m_bQueryKeyState)
        return false;
    // The count before this pass decides: 0 and 1 answer false, 2 lets the query go. Passes
    // without a pending query return above and are not counted.
    const unsigned char before = m_iQueryKeyStateCount++;
    if (before < 2)
        return false;
    m_bQueryKeyState = false;
    m_iQueryKeyStateCount = 0;
    if (request != nullptr)
        *request = KeyStateRequest{m_ePanel, m_iPanelInstance};
    return true;
}

bool TakeSetupTallyRequest(bool* singleMatch) {
    if (!m_bSetupTally.exchange(false))
        return false;
    if (singleMatch != nullptr)
        *singleMatch = m_bSingleMatch;
    return true;
}

void DropLinkRequests() {
    {
        std::lock_guard guard(g_keyStateGuard);
        m_bQueryKeyState = false;
        m_iQueryKeyStateCount = 0;
    }
    // The single-match flag may keep its old value, since it is read only after a new request,
    // which writes it first.
    m_bSetupTally = false;
}

// Clears requests only; state such as the reset flag and the finished initial query stays as it
// is.
void DropAllMainLoopRequests() {
    DropLinkRequests();
    m_bNewLCDConnectSetting = false;
    m_bNewLCDDisconnectSetting = false;
    m_bAutoDiscover = false;
    m_bRemotePanelDiscover = false;
    m_bNewIPAddress = false;
    m_bCloseAllSockets = false;
}

// "/opt/app/ctrl" gives "ctrl" and "/opt/app/" gives an empty string. A name without a slash gives
// ".", just as null does.
std::string GetBaseName(const char* path) {
    DebugPrintf("GetBaseName: Get %s\r\n", path != nullptr ? path : "(null)");
    if (path == nullptr)
        return ".";
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? std::string(slash + 1) : std::string(".");
}

void SetProgramInvocationName(const char* argv0) {
    std::lock_guard guard(g_namesGuard);
    szProgramInvocationName = argv0 != nullptr ? argv0 : "";
    szProgramInvocationShortName = GetBaseName(argv0);
}

std::string GetProgramInvocationName() {
    std::lock_guard guard(g_namesGuard);
    return szProgramInvocationName;
}

std::string GetProgramInvocationShortName() {
    std::lock_guard guard(g_namesGuard);
    return szProgramInvocationShortName;
}

std::string ProgramExecPathFromInvocation() {
    // The names are read directly under this lock. Calling the getters here would lock the same
    // non-recursive mutex twice.
    std::lock_guard guard(g_namesGuard);
    // Must come before the cut: for "ctrl" the recorded base name is ".", and removing one
    // character would leave "ctr".
    if (szProgramInvocationName.find('/') == std::string::npos)
        return ExecutableDirectory();
    return szProgramInvocationName.substr(0, szProgramInvocationName.size() - szProgramInvocationShortName.size());
}

// Text that does not start with a number reads as 0, the same as no argument, and
// ConsolePortOrDefault then supplies the default.
unsigned int ConsolePortArgument(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr || argv[1] == nullptr)
        return 0;
    return static_cast<unsigned int>(std::atoi(argv[1]));
}

unsigned int ConsolePortOrDefault(unsigned int port) {
    if (port != 0)
        return port;
    DebugPrintf("Warning! No TCP Server port in cmd line. Using %d\r\n", kDefaultConsolePort);
    return kDefaultConsolePort;
}

// Needs SetProgramInvocationName to have run before; until then the recorded name is empty.
bool RestartController() {
    return RestartProgram(QString::fromStdString(GetProgramInvocationName()));
}

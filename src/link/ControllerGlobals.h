#pragma once

#include "foundation/CSystemUtil.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelTypes.h"
#include "foundation/SystemVars.h"

#include <memory>
#include <string>

class CtrlMain;
class MainLoop;
class QVMController;

// The "Global FrameComm mutex": null before start-up creates it and after shutdown deletes it.
GenericMUTEX* GetFrameCommMutex();
void SetFrameCommMutex(GenericMUTEX* mutex);

// Holds the global lock for a scope, when start-up has made one (tests may run without it).
class FrameCommGlobalLock : public OptionalMutexLocker {
public:
    FrameCommGlobalLock() : OptionalMutexLocker(GetFrameCommMutex()) {}
};

// A whole copy of the live frame settings, taken under the global lock: a document applied halfway meanwhile would
// mix old and new settings into it. The lock is released again at once, so that no link wait happens under it.
template <class Settings> std::unique_ptr<Settings> CopyUnderGlobalLock(const Settings& live) {
    FrameCommGlobalLock lock;
    return std::make_unique<Settings>(live);
}

bool GetQueryStateInProgress();
void SetQueryStateInProgress(bool inProgress);
bool IsInitialQueryStateDone();
// Never cleared once set.
void SetInitialQueryStateDone(bool done);

bool ResetInProgress();
void SetResetInProgress(bool inProgress);
bool SimMode();

// The panel hub; null, with "Warning! GetCtrlMgr() returning NULL" each time, while there is none.
CtrlMain* GetCtrlMainMgr();
void SetCtrlMainMgr(CtrlMain* hub);

// The debug GUI, which this system never creates: null, with "Warning! GetCtrlDebugGUIMgr() returning NULL" each time.
QVMController* GetCtrlDebugGUIMgr();

// The running main loop, or null.
MainLoop* GetMainLoop();
void SetMainLoop(MainLoop* loop);

// Requests that other threads leave for the main loop; it reads and clears them once per pass.
void SetLCDPanelConnected(bool connected);
void SetAutoDiscoverMode(bool on);
void SetRemotePanelDiscoverMode(bool on);
// Through the process seam, whose program runner leaves the network cards to the system.
void SetupNIC(eNICNum nic, bool on);
void CloseAllSockets();
void QueueQueryKeyState(ePanelType panel, int instance);
void SetupTally(bool request, bool singleMatch);
// Stores the address in the system variables (saving them is the caller's business) and asks for the switch.
void SetNewFrameIP(unsigned address);
// The display thread's touch-loop value: always 0.
int GetLCDThreadTouchLoop();

// The main loop's side of the requests: each Take reads and clears.
struct KeyStateRequest {
    ePanelType panel = HALF_MIXER_PANEL;
    int instance = 0;
};
bool TakeLCDPanelConnectedRequest();
bool TakeAutoDiscoverRequest();
bool TakeRemotePanelDiscoverRequest();
// True with the address when a switch was asked for.
bool TakeNewFrameIPRequest(unsigned* address);
bool TakeCloseAllSocketsRequest();
// Counts one pass of a pending key-state query; true, with the query filled and the request cleared, on the third.
bool CountKeyStateQueryPass(KeyStateRequest* request);
// True, with the single-output flag, when a tally set-up was asked for; the request is cleared either way.
bool TakeSetupTallyRequest(bool* singleMatch);
// The command link is closed: pending key-state queries and tally set-ups are dropped.
void DropLinkRequests();
// The program has shut down: every request left for the main loop is dropped, so that a later start in the same
// process begins without them.
void DropAllMainLoopRequests();

// Prints "GetBaseName: Get %s\r\n"; the part after the last "/", or "." for a null path.
std::string GetBaseName(const char* path);
// Records the first word of the command line and its base name.
void SetProgramInvocationName(const char* argv0);
std::string GetProgramInvocationName();
std::string GetProgramInvocationShortName();
// The executable directory by the recorded invocation name: the name less as many characters as its base name has
// ("/opt/app/ctrl" gives "/opt/app/"). A name without "/" names no directory; the running executable's is taken.
std::string ProgramExecPathFromInvocation();
// Starts the program again by the name it was started with and without arguments, then ends this process at once (the
// process seam's RestartProgram); false, and this process goes on, when the new one could not be started.
bool RestartController();

// The text console's port: the first argument as atoi reads it, 0 without one.
unsigned int ConsolePortArgument(int argc, const char* const* argv);
// What the console listens on: the given port, or 5110 with "Warning! No TCP Server port in cmd line. Using %d".
unsigned int ConsolePortOrDefault(unsigned int port);

#pragma once

#include "foundation/CmdMgr.h"
#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelTypes.h"
#include "link/PanelDriverStub.h"

#include <array>
#include <functional>
#include <span>

class LogInterface;

// What the service commands drive; every member may be left empty. The defaults are the program's: the registry
// from GetCmdMgr, the system log, the stub panel driver for boards and lamps, a sleeping delay, and no fader bar.
struct CmdsDebugServices {
    CmdMgr* registry = nullptr;
    LogInterface* log = nullptr;
    PanelBoardDriverIF* boards = nullptr;
    // The panel output manager's lamps; without them (none given, or the manager not running) LED sends nothing and
    // answers 0.
    PanelLampIF* lamps = nullptr;
    // The command link's fader-bar position send (panel type, M/E index, position 0 to 4096); without it ATRN does
    // nothing and answers 0.
    std::function<int(ePanelType, int, int)> faderBar;
    std::function<void(unsigned short ms)> delay;
};

// The console's table of service commands (numbers 5001 to 5008): help of all tables, panel board diagnostics and
// loads, single panel lamps and a test fader movement. The commands run one at a time under the "CmdsDebug mutex".
class CmdsDebug : public CmdLUTBase {
public:
    static constexpr int kFirstCmdNumber = 5001;
    static constexpr int kLastCmdNumber = 5008;
    static constexpr int kFRIHELP = 5002;
    static constexpr int kDIAG = 5003;
    static constexpr int kDIAGD = 5004;
    static constexpr int kLOAD = 5005;
    static constexpr int kLED = 5006;
    static constexpr int kATRN = 5007;
    static constexpr int kHelpPageLines = 20;

    CmdsDebug();
    explicit CmdsDebug(CmdsDebugServices services);
    CmdsDebug(const CmdsDebug&) = delete;
    CmdsDebug& operator=(const CmdsDebug&) = delete;

    static std::span<const CmdTableRow> CommandTable();

    // -7999 / -7998 when the lock cannot be taken / released; -9000 for a number of the range without a command.
    // The frame interfaces are not used.
    int ProcessSlotCmd(Command* command, FrameCmdIF* cmd, FrameSetIF* set, FrameGetIF* get, FrameXMLIF* settingsXML,
                       FrameSetStatusIF* setStatus, FrameGetStatusIF* getStatus, FrameXMLIF* statusXML) override;
    bool CmdFoundInLUT(const char* word, int* number) override;
    // Pages after every 20 lines counted across all tables; -9985 when the client ends the help with ESC.
    int DisplayHelp(Command* command, int* lineCount, bool listedOnly) override;

    int HandleFRIHELP(Command* command);
    // Clears and refills the diagnostic log, runs the board diagnostics that -t (0 all, 1 keyboard, 2 custom,
    // 3 transition, 4 LCD) names and shows the log; -9994 without a valid -t.
    int HandleDIAGCmd(Command* command);
    int HandleDIAGDCmd(Command* command);
    int HandleLOADCmd(Command* command);
    int HandleLEDCmd(Command* command);
    int HandleATRNCmd(Command* command);

private:
    int Run(Command* command);
    int RunDiagnostics(int type);

    CmdsDebugServices m_Services;
    PanelDriverStub m_Stub;
    GenericMUTEX m_Mutex{"CmdsDebug mutex"};
};

// Puts the command's endpoint in debug mode and sends it the message log of that type (all three for 3), newest
// first, numbered or plain; nothing without a system log.
void DebugMessageShowLog(tag_eMessageTypes type, Command* command, bool numbered, LogInterface* log = nullptr);
// Clears one message log of the system log.
void DebugMessageClearLog(tag_eMessageTypes type, LogInterface* log = nullptr);

/*
 * Carries out the console's service commands: help, board diagnostics and loads, a lamp test and a
 * fader sweep. ProcessSlotCmd takes the mutex and Run picks the handler by command number. The
 * handler reads its options from the Command, drives the hardware through m_Services and returns a
 * status. Diagnostic text is gathered in a log, which DIAG clears, fills and sends, and which
 * DIAGD sends again without a new run.
 */
#include "link/CmdsDebug.h"

#include "foundation/MessageLog.h"
#include "foundation/PanelEnums.h"
#include "foundation/UserInterface.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Word lookup, help and CommandTable all read this one table. A new command needs a row here, a
// larger array size and a case in Run.
constexpr std::array<CmdTableRow, 6> sgsDebugCmdLUT{{
    {"FRIHELP", "Show debug commands", CmdsDebug::kFRIHELP, 0},
    {"DIAG", "Diagnostic command", CmdsDebug::kDIAG, 0},
    {"DIAGD", "Dump last diagnostic test result", CmdsDebug::kDIAGD, 0},
    {"LOAD", "Load board apps", CmdsDebug::kLOAD, 0},
    {"LED", "Test LEDs", CmdsDebug::kLED, 0},
    {"ATRN", "Test ATRN", CmdsDebug::kATRN, 0},
}};

constexpr const char* kSoftwareRevision = "07.50.03";
constexpr int kFaderTop = 4096;

// The answer goes first and carries the result; the text follows it.
void Answer(Command* command, int result, const std::string& text = std::string()) {
    command->AddErrorCodeToResponse(static_cast<tag_eSysErrors>(result));
    // DIAG passes no text, because its text reaches the client through the log; then only the
    // result is sent.
    if (!text.empty())
        command->SendString(text);
}

// Texts of the lamp test go to the client and to the debug output.
void AnswerAndLog(Command* command, int result, const std::string& text) {
    Answer(command, result, text);
    DebugPrintf("%s", text.c_str());
}

} // namespace

CmdsDebug::CmdsDebug() : CmdsDebug(CmdsDebugServices{}) {}

// Fills the empty services, so that the handlers need not choose between a given one and a
// default. Boards and lamps may then point at this object's own m_Stub, so a copied object would
// still use the stub of the first; copying is deleted. The fader bar gets no default, and
// HandleATRNCmd tests for it.
CmdsDebug::CmdsDebug(CmdsDebugServices services) : m_Services(std::move(services)) {
    if (m_Services.registry == nullptr)
        m_Services.registry = GetCmdMgr();
    if (m_Services.log == nullptr)
        m_Services.log = GetSystemLog();
    if (m_Services.boards == nullptr)
        m_Services.boards = &m_Stub;
    if (m_Services.lamps == nullptr)
        m_Services.lamps = &m_Stub;
    if (!m_Services.delay)
        m_Services.delay = [](unsigned short ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

std::span<const CmdTableRow> CmdsDebug::CommandTable() {
    return sgsDebugCmdLUT;
}

bool CmdsDebug::CmdFoundInLUT(const char* word, int* number) {
    return FindCmdTableRow(sgsDebugCmdLUT, word, number);
}

int CmdsDebug::DisplayHelp(Command* command, int* lineCount, bool listedOnly) {
    CmdHelpStyle style;
    style.pageLines = kHelpPageLines;
    return SendCmdTableHelp(command, sgsDebugCmdLUT, lineCount, listedOnly, style);
}

// The null test comes before the lock, so that early return has nothing to release. A failed
// release replaces the handler's result, although the command has already run.
int CmdsDebug::ProcessSlotCmd(Command* command, FrameCmdIF*, FrameSetIF*, FrameGetIF*, FrameXMLIF*, FrameSetStatusIF*,
                              FrameGetStatusIF*, FrameXMLIF*) {
    if (command == nullptr)
        return SYS_NULL_ARGUMENT;
    if (m_Mutex.getMutex() != SYS_OK)
        return SYS_LOCK_FAILED;
    const int result = Run(command);
    if (m_Mutex.releaseMutex() != SYS_OK)
        return SYS_UNLOCK_FAILED;
    return result;
}

int CmdsDebug::Run(Command* command) {
    switch (command->GetCommand()) {
    case kFRIHELP:
        return HandleFRIHELP(command);
    case kDIAG:
        return HandleDIAGCmd(command);
    case kDIAGD:
        return HandleDIAGDCmd(command);
    case kLOAD:
        return HandleLOADCmd(command);
    case kLED:
        return HandleLEDCmd(command);
    case kATRN:
        return HandleATRNCmd(command);
    // The number range is wider than the table: 5001 and 5008 have no handler and end here.
    default:
        return SYS_CMD_UNKNOWN;
    }
}

// Goes through the registry and not through this class's DisplayHelp, which knows only its own
// table. DisplayHelp takes no lock, so it can be called while ProcessSlotCmd holds the mutex. The
// registry's result is dropped.
int CmdsDebug::HandleFRIHELP(Command* command) {
    m_Services.registry->DisplayHelp(command, false);
    return SYS_OK;
}

int CmdsDebug::RunDiagnostics(int type) {
    PanelBoardDriverIF& boards = *m_Services.boards;
    switch (type) {
    case 1:
        return boards.HWDiagCommand(kPanelBoardKeyboard, 0);
    case 2:
        return boards.HWDiagCommand(kPanelBoardCustom, 0);
    case 3:
        return boards.HWDiagCommand(kPanelBoardTransition, 0);
    case 4:
        return boards.HWDiagCommand(kPanelBoardLCD, 0);
    default:
        break;
    }
    // Type 0 runs every board even when an earlier one fails, so each gets its turn. With keyboard
    // at -3 and transition at -5 the answer is -5; results of 0 and above all become SYS_OK.
    const int custom = boards.HWDiagCommand(kPanelBoardCustom, 0);
    const int keyboard = boards.HWDiagCommand(kPanelBoardKeyboard, 0);
    const int transition = boards.HWDiagCommand(kPanelBoardTransition, 0);
    const int lcd = boards.HWDiagCommand(kPanelBoardLCD, 0);
    // The last board's failure is the one reported.
    for (int result : {lcd, transition, keyboard, custom})
        if (result < 0)
            return result;
    return SYS_OK;
}

int CmdsDebug::HandleDIAGCmd(Command* command) {
    static constexpr char kExample[] = "\r\nExample:  DIAG -t2 -i0\r\n-type: 0=all, 1=keyboard, 2=custom, "
                                       "3=transition, 4=LCD\r\n-Inst: 0=Left, 1=Mid, 2=Right\r\n";
    int type = 0;
    // Stays the answer when -t is refused; otherwise the diagnostics overwrite it.
    int result = SYS_RANGE;
    if (!command->GetInt('t', type, 0, 4)) {
        Answer(command, result, "  Input type out of range.\r\n");
    } else {
        // Emptied first, so that the log shown below, and by a later DIAGD, holds no lines of an
        // earlier run.
        ClearDiagnosticLog();
        DiagnosticPrintf("\r\n");
        DiagnosticPrintf("ZRV-530 ");
        DiagnosticPrintf("Software Revision   : %s ", kSoftwareRevision);
        DiagnosticPrintf("\r\n");
        // The sign and digits are logged after the run: -37 gives "DIAG -e -0037 ", while any
        // result from 0 up is logged as +0000.
        result = RunDiagnostics(type);
        // Four digits after the sign, as "%0.4d" gives them.
        if (result < 0)
            DiagnosticPrintf("DIAG -e %.4d ", result);
        else
            DiagnosticPrintf("DIAG -e +0000 ");
        // Sent before the log, so that the client gets the result code ahead of the text.
        Answer(command, result);
        DebugMessageShowLog(MSG_DIAGNOSTIC, command, false, m_Services.log);
    }
    // Asking for the example does not replace the run; the example follows whatever was answered
    // above, a range error included.
    if (command->OptionPresent('h'))
        command->SendString(kExample);
    return result;
}

int CmdsDebug::HandleDIAGDCmd(Command* command) {
    DebugMessageShowLog(MSG_DIAGNOSTIC, command, true, m_Services.log);
    return SYS_OK;
}

// Loads one board or all of them. Without a valid -b no load is started and the result stays
// SYS_OK.
int CmdsDebug::HandleLOADCmd(Command* command) {
    static constexpr char kExample[] = "\r\nExample:  LOAD -b2 -f0   \r\n-board: 0=all, 1=keyboard, 2=custom, "
                                       "3=transition, 4=LCD, 5=FPGA\r\n-force: 0=false, 1=true";
    int board = 0;
    int result = SYS_OK;
    std::string text;
    if (command->GetInt('b', board, 0, 5)) {
        DebugPrintf("LOAD COMMAND: ");
        int force = 0;
        // This ranged read serves only the debug text. The decision to force comes from the
        // unranged read below, so -f7 still forces the load.
        if (command->GetInt('f', force, 0, 5))
            DebugPrintf("FORCE '%d'", force);
        int given = 0;
        // A load is forced unless -f names 0.
        const bool forced = !(command->GetInt('f', given) && given == 0);
        // The -b number is the index into this table, so the rows must keep the order of the
        // example text. The range 0 to 5 accepted above keeps the index within the six rows.
        static constexpr struct {
            const char* title;
            int boardType;
        } kBoards[] = {{"LOAD ALL: ", kPanelBoardAll},
                       {"LOAD KEYBOARD: ", kPanelBoardKeyboard},
                       {"LOAD CUSTOM BOARD: ", kPanelBoardCustom},
                       {"LOAD TRANSITION BOARD: ", kPanelBoardTransition},
                       {"LOAD LCD BOARD: ", kPanelBoardLCD},
                       {"LOAD FPGA: ", kPanelBoardFPGA}};
        const auto& target = kBoards[board];
        DebugPrintf("%s", target.title);
        // A driver that leaves the status unset is reported as an unknown fault.
        int status = -1;
        // The FPGA has a driver call of its own, which takes no board type.
        result = target.boardType == kPanelBoardFPGA
                     ? m_Services.boards->ExternalFPGALoadCall(forced, &status)
                     : m_Services.boards->ExternalLoadCall(target.boardType, forced, &status);
        const char* name = HWBoardTypeName(static_cast<eHWBoardType>(target.boardType));
        // snprintf cuts a text that is too long at 127 characters and still terminates it, so a
        // long board name cannot overrun the array.
        char formatted[128];
        // The status chooses only the wording; the value returned to the caller is the driver
        // call's own result.
        switch (status) {
        case 0:
            std::snprintf(formatted, sizeof formatted, "LOAD SUCCESSFUL: %s", name);
            break;
        case 1:
            std::snprintf(formatted, sizeof formatted, "LOAD FAILED: %s", name);
            break;
        case 2:
            std::snprintf(formatted, sizeof formatted, "LOAD FAILED: BIN FILE NOT FOUND: %s", name);
            break;
        case 3:
            std::snprintf(formatted, sizeof formatted, "FAILED: BOARD LOAD UNKNOWN: %s", name);
            break;
        default:
            std::snprintf(formatted, sizeof formatted, "UNKNOWN FAULT: %s", name);
            break;
        }
        text = formatted;
    }
    // The example replaces the outcome text of a load made by the same command. Only this branch
    // answers the client from here; otherwise the text goes to the debug output alone.
    if (command->OptionPresent('h')) {
        text = kExample;
        Answer(command, result, text);
    }
    if (!text.empty())
        DebugPrintf("%s", text.c_str());
    return result;
}

int CmdsDebug::HandleLEDCmd(Command* command) {
    PanelLampIF* lamps = m_Services.lamps;
    if (lamps == nullptr || !lamps->LampsPresent())
        return SYS_OK;
    // Tested before the other options, so asking for the example switches no lamp.
    if (command->OptionPresent('h')) {
        AnswerAndLog(command, SYS_OK, "\r\nExample:  LED -n2 -m0   \r\n-n: LED number\r\n-m: 0=Off, 1=On\n\r");
        return SYS_OK;
    }
    int lamp = 0;
    // The range is only a first filter: numbers 3 to 99 pass it but have no case below, and they
    // end in the default branch with a text of their own.
    if (!command->GetInt('n', lamp, 0, 102)) {
        AnswerAndLog(command, SYS_RANGE, "  LED number out of range.\r\n");
        return SYS_RANGE;
    }
    int mode = 0;
    if (!command->GetInt('m', mode, 0, 1)) {
        AnswerAndLog(command, SYS_RANGE, "  LED mode out of range.\r\n");
        return SYS_RANGE;
    }
    const bool on = mode == 1;
    int result = SYS_OK;
    switch (lamp) {
    case 0:
        result = lamps->SetLEDState(0, 0, eMixerObj{11}, on);
        break;
    case 1:
        result = lamps->SetLEDState(0, 0, eMixerObj{10}, on);
        break;
    case 2:
        result = lamps->SetLEDState(0, 0, eMixerObj{12}, on);
        break;
    case 100:
        result = lamps->SetLEDState(0, 0, eMixerObj{24}, on);
        break;
    case 101:
        result = lamps->SetLEDState(0, 0, eMixerObj{25}, on);
        break;
    // This lamp is named by an eHalfMixerObj, where the other cases pass an eMixerObj.
    case 102:
        result = lamps->SetLEDState(0, 0, eHalfMixerObj{9}, on);
        break;
    default:
        AnswerAndLog(command, SYS_RANGE, "  LED out of range.\r\n");
        return SYS_RANGE;
    }
    AnswerAndLog(command, result, result < 0 ? " LED command failed for unknown reason\r\n" : "  OK\r\n");
    return result;
}

// Moves the fader bar from 0 to the top in steps, pausing after each. Without options it sweeps
// section 1 in steps of 15 with 10 ms pauses.
int CmdsDebug::HandleATRNCmd(Command* command) {
    if (!m_Services.faderBar)
        return SYS_OK;
    int section = 1;
    int step = 15;
    int delayMs = 10;
    command->GetInt('m', section, 0, 2, 1);
    // The lower limit of 1 matters: a step of 0 would keep the loop below from ending.
    command->GetInt('o', step, 1, 100, 15);
    command->GetInt('d', delayMs, 1, 100, 10);
    // Section 0 gives the half mixer with index 0, section 1 the mixer with index 0, and section 2
    // the mixer with index 1.
    const ePanelType panel = section == 0 ? HALF_MIXER_PANEL : MIXER_PANEL;
    const int index = section == 2 ? 1 : 0;
    int result = SYS_OK;
    // A step of 15 makes 274 sends, from 0 to 4095, and about 2.7 seconds of pauses. Through
    // ProcessSlotCmd the mutex is held all that time, so other service commands wait. A failed
    // send does not stop the sweep; only the last one's result is kept.
    for (int position = 0; position <= kFaderTop; position += step) {
        result = m_Services.faderBar(panel, index, position);
        m_Services.delay(static_cast<unsigned short>(delayMs));
    }
    // Steps that do not divide 4096 stop short of the top, as 15 does at 4095, so the end position
    // is sent separately. It is left out when the last step failed.
    if (result >= 0)
        result = m_Services.faderBar(panel, index, kFaderTop);
    return result;
}

void DebugMessageShowLog(tag_eMessageTypes type, Command* command, bool numbered, LogInterface* log) {
    if (command == nullptr)
        return;
    if (log == nullptr)
        log = GetSystemLog();
    // A command without an endpoint skips this and still has the log shown. Debug mode is not
    // switched back here.
    if (command->GetUI() != nullptr)
        command->GetUI()->UpdateDebugMode(true);
    if (log != nullptr)
        log->ShowLog(type, command, true, numbered);
}

void DebugMessageClearLog(tag_eMessageTypes type, LogInterface* log) {
    if (log == nullptr)
        log = GetSystemLog();
    if (log != nullptr)
        log->ClearLog(type);
}

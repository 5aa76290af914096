#pragma once

#include "foundation/Command.h"
#include "foundation/FrameRootIF.h"
#include "foundation/SysErrors.h"

#include <array>
#include <span>

class UserInterface;

// One row of a command table, laid out as the tables are stored: word and description zero-padded.
struct CmdTableRow {
    char word[17];
    char description[83];
    int number;
    // 1 when the row is part of the short help.
    int listed;
};
static_assert(sizeof(CmdTableRow) == 108, "command table rows keep their stored layout");

// A table of named, numbered console commands.
class CmdLUTBase {
public:
    virtual ~CmdLUTBase() = default;
    // Runs the command whose number the Command carries; the interfaces are the frame model's roots.
    virtual int ProcessSlotCmd(Command* command, FrameCmdIF* cmdIF, FrameSetIF* setIF, FrameGetIF* getIF,
                               FrameXMLIF* xmlIF, FrameSetStatusIF* setStatusIF, FrameGetStatusIF* getStatusIF,
                               FrameXMLIF* xmlStatusIF) = 0;
    virtual bool CmdFoundInLUT(const char* word, int* number) = 0;
    // A negative result stops the help of the tables that follow.
    virtual int DisplayHelp(Command* command, int* lineCount, bool listedOnly) = 0;
};

// How a table lays out its help.
struct CmdHelpStyle {
    // Sent with the help header before the rows; the two count as 4 lines.
    const char* title = nullptr;
    // Rows per page before the client is asked for a key (ESC ends the help); 0 never pages and counts no rows.
    int pageLines = 0;
    // Pause between reads while waiting for that key.
    unsigned short keyPollMs = 50;
};

// The first row whose word equals the given word exactly (case-sensitive).
bool FindCmdTableRow(std::span<const CmdTableRow> rows, const char* word, int* number);

// Sends a table's help rows (" %-10s %-40s\r\n"), only listed ones when asked, then "\r\n". Answers 0, -9985
// when the client ended the help with ESC, or the failing status of the wait for a key.
int SendCmdTableHelp(Command* command, std::span<const CmdTableRow> rows, int* lineCount, bool listedOnly,
                     const CmdHelpStyle& style);

void prnHelpHeader(Command* command);

// The registry of command tables, each serving a range of command numbers.
class CmdMgr {
public:
    static constexpr int kMaxTables = 15;

    CmdMgr() = default;
    CmdMgr(const CmdMgr&) = delete;
    CmdMgr& operator=(const CmdMgr&) = delete;

    // Tables are not owned; they live for the rest of the program. first and last are inclusive.
    int RegisterLUT(CmdLUTBase* table, int first, int last);
    bool CmdFoundInLUT(const char* word, int* number) const;
    bool ProcessCommandLine(const char* line, int length, UserInterface* endpoint);
    int ProcessSingleCmd(UserInterface* endpoint, const char* line, int length);
    int DisplayHelp(Command* command, bool listedOnly);
    int GetNumberOfTables() const { return m_iCount; }

private:
    struct Entry {
        CmdLUTBase* table = nullptr;
        int first = -1;
        int last = -1;
    };
    CmdLUTBase* TableForNumber(int number) const;

    std::array<Entry, kMaxTables> m_entries{};
    int m_iCount = 0;
};

// The one registry of the program, created on first use.
CmdMgr* GetCmdMgr();

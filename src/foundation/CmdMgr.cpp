/*
 * Turns a text line into a command and runs it on the registered table whose number range holds
 * it. ProcessSingleCmd hands the line to ProcessCommandLine, which splits it, gets a number from
 * the first word, picks a table by that number and adds the table's status to the response. Tables
 * must be registered before their commands can be found, and registration order settles word
 * lookups and overlapping ranges. The help functions print table rows in pages, carrying one line
 * count from table to table.
 */
#include "foundation/CmdMgr.h"

#include "foundation/UserInterface.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kEscape = 27;
constexpr int kTitleAndHeaderLines = 4;

void SendToEndpoint(UserInterface* endpoint, const std::string& text) {
    if (endpoint != nullptr)
        endpoint->TxData(text);
}

// The decimal digits that start the word; a word without them (a dash, say) is command 0.
int LeadingNumber(const std::string& word) {
    long long number = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        // Checked after each digit, so the running value cannot overflow however many digits
        // follow; 2147483648 gives INT_MAX.
        if (number > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(number);
}

// Bounds the length by the array's size, so text that fills its array without a terminator is
// still read correctly.
std::string Field(const char* text, size_t size) {
    return std::string(text, strnlen(text, size));
}

} // namespace

bool FindCmdTableRow(std::span<const CmdTableRow> rows, const char* word, int* number) {
    if (word == nullptr)
        return false;
    for (const CmdTableRow& row : rows) {
        // The match is exact and case-sensitive, and the first of two equal words wins.
        if (Field(row.word, sizeof row.word) == word) {
            if (number != nullptr)
                *number = row.number;
            return true;
        }
    }
    return false;
}

void prnHelpHeader(Command* command) {
    if (command == nullptr)
        return;
    static constexpr char kTitles[] = "\r\n Commands          Description\r\n";
    static constexpr char kRule[] = " --------  --  ----------------------------------\r\n";
    command->SendBinary(kTitles, sizeof kTitles - 1);
    command->SendBinary(kRule, sizeof kRule - 1);
}

int SendCmdTableHelp(Command* command, std::span<const CmdTableRow> rows, int* lineCount, bool listedOnly,
                     const CmdHelpStyle& style) {
    if (command == nullptr || lineCount == nullptr)
        return SYS_NULL_ARGUMENT;
    if (style.title != nullptr) {
        command->SendString(style.title);
        prnHelpHeader(command);
    }
    int result = SYS_OK;
    for (const CmdTableRow& row : rows) {
        if (listedOnly && row.listed != 1)
            continue;
        char text[128];
        std::snprintf(text, sizeof text, " %-10s %-40s\r\n", Field(row.word, sizeof row.word).c_str(),
                      Field(row.description, sizeof row.description).c_str());
        command->SendString(text);
        // With pageLines 20 and a count of 0, rows 1 to 19 continue here and the prompt follows
        // row 20. A page length of 0 or less turns paging off and leaves the count alone.
        if (style.pageLines <= 0 || (*lineCount)++ < style.pageLines - 1)
            continue;
        command->SendString("\r\nPress a key to continue....");
        char key = 0;
        UserInterface* endpoint = command->GetUI();
        const int status = endpoint != nullptr ? endpoint->WaitForChar(&key, style.keyPollMs, 0) : SYS_FAILURE;
        if (status < 0) {
            result = status;
            break;
        }
        if (key == kEscape) {
            command->SendString("\r\n");
            result = SYS_HELP_ABORTED;
            break;
        }
        *lineCount = 0;
        prnHelpHeader(command);
    }
    command->SendString("\r\n");
    // The title and header are added only after the rows, so they count towards the page the next
    // call continues.
    if (style.title != nullptr)
        *lineCount += kTitleAndHeaderLines;
    return result;
}

int CmdMgr::RegisterLUT(CmdLUTBase* table, int first, int last) {
    if (table == nullptr)
        return SYS_NULL_ARGUMENT;
    if (m_iCount >= kMaxTables)
        return SYS_TABLE_FULL;
    // Only the pointer is kept, so the table must outlive its use here.
    m_entries[static_cast<size_t>(m_iCount++)] = Entry{table, first, last};
    return SYS_OK;
}

bool CmdMgr::CmdFoundInLUT(const char* word, int* number) const {
    for (int i = 0; i < m_iCount; ++i)
        if (m_entries[static_cast<size_t>(i)].table->CmdFoundInLUT(word, number))
            return true;
    return false;
}

CmdLUTBase* CmdMgr::TableForNumber(int number) const {
    for (int i = 0; i < m_iCount; ++i) {
        const Entry& entry = m_entries[static_cast<size_t>(i)];
        // Both ends of the range are inclusive.
        if (number >= entry.first && number <= entry.last)
            return entry.table;
    }
    return nullptr;
}

bool CmdMgr::ProcessCommandLine(const char* line, int length, UserInterface* endpoint) {
    std::vector<std::string> words = SplitCommandLine(line, length);
    if (words.empty()) {
        // An empty line, or one of blanks only, runs nothing and is answered as done.
        std::string answer;
        Command::CreateErrorCode(answer, "", SYS_OK);
        SendToEndpoint(endpoint, answer);
        return true;
    }

    const std::string& word = words.front();
    int number = 0;
    // Only a word starting with A to Z is looked up; others are read as digits, so "12x" gives 12
    // and "abc" gives 0.
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z') {
        if (!CmdFoundInLUT(word.c_str(), &number)) {
            SendToEndpoint(endpoint, word);
            return false;
        }
    } else {
        number = LeadingNumber(word);
    }

    // The number is settled first because the words, which word refers into, are moved away here.
    Command command(number, std::move(words), endpoint);
    // The table is chosen by number even for a word, so the one that runs the command need not be
    // the one that knew the word.
    CmdLUTBase* table = TableForNumber(number);
    if (table == nullptr) {
        // This case is answered here and returns true, so ProcessSingleCmd adds no second error;
        // only an unknown word returns false.
        command.AddErrorCodeToResponse(SYS_CMD_UNKNOWN);
        return true;
    }
    const FrameRootInterfaces& roots = GetFrameRootInterfaces();
    const int status = table->ProcessSlotCmd(&command, roots.command, roots.set, roots.get, roots.settingsXML,
                                             roots.setStatus, roots.getStatus, roots.statusXML);
    command.AddErrorCodeToResponse(static_cast<tag_eSysErrors>(status));
    return true;
}

int CmdMgr::ProcessSingleCmd(UserInterface* endpoint, const char* line, int length) {
    if (ProcessCommandLine(line, length, endpoint))
        return SYS_OK;
    if (endpoint != nullptr) {
        std::string answer;
        Command::CreateErrorCode(answer, endpoint->GetLastCommand(), SYS_CMD_UNKNOWN);
        endpoint->TxData(answer);
    }
    return SYS_FAILURE;
}

int CmdMgr::DisplayHelp(Command* command, bool listedOnly) {
    prnHelpHeader(command);
    int lineCount = 0;
    // The shared count lets a page run across tables. A negative result stops the listing, yet the
    // caller still gets SYS_OK.
    for (int i = 0; i < m_iCount; ++i)
        if (m_entries[static_cast<size_t>(i)].table->DisplayHelp(command, &lineCount, listedOnly) < 0)
            break;
    return SYS_OK;
}

// The registry is built on the first call and shared by all callers.
CmdMgr* GetCmdMgr() {
    static CmdMgr registry;
    return &registry;
}

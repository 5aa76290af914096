/*
 * Tests the command registry and the endpoint it answers on. A typed line goes to CmdMgr, which
 * picks a table by word or by number range, lets that table's handler run the command and sends
 * one status answer, with query data behind it. Recording tables note what reaches them, and a
 * fake endpoint keeps what is sent and supplies what is received. Later tests cover help, which
 * counts lines across tables to page its output, and the endpoint's transfers, waits, socket
 * queries and last command.
 */
#include "foundation/CmdMgr.h"
#include "foundation/UserInterface.h"
#include "support/FakeEndpoint.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// A command table that records what it is asked to run and answers with a chosen status.
class RecordingTable : public CmdLUTBase {
public:
    RecordingTable(std::vector<CmdTableRow> rows, CmdHelpStyle style) : m_rows(std::move(rows)), m_style(style) {}

    // Numbers pile up over calls, so a test can tell how often the table ran, while words and
    // interfaces are those of the latest call.
    int ProcessSlotCmd(Command* command, FrameCmdIF* cmdIF, FrameSetIF*, FrameGetIF*, FrameXMLIF*, FrameSetStatusIF*,
                       FrameGetStatusIF*, FrameXMLIF* xmlStatusIF) override {
        numbers.push_back(command->GetCommand());
        words.clear();
        for (int i = 0; i < command->GetArgc(); ++i)
            words.emplace_back(command->GetArgv(i));
        receivedCmdIF = cmdIF;
        receivedXMLStatusIF = xmlStatusIF;
        // The first data sent through the command brings the answer with it, as +0000. The status
        // returned afterwards comes too late to be sent: "rect -?" answers +0000 even when the
        // handler returns SYS_BAD_OPTION.
        if (command->IsQuery())
            command->SendString(std::string(command->GetCommandStr()) + " -n 1\n");
        return status;
    }
    bool CmdFoundInLUT(const char* word, int* number) override { return FindCmdTableRow(m_rows, word, number); }
    int DisplayHelp(Command* command, int* lineCount, bool listedOnly) override {
        // Counted so that a test can show that a table was not asked for help.
        ++helpCalls;
        return SendCmdTableHelp(command, m_rows, lineCount, listedOnly, m_style);
    }

    std::vector<int> numbers;
    Words words;
    FrameCmdIF* receivedCmdIF = nullptr;
    FrameXMLIF* receivedXMLStatusIF = nullptr;
    int status = SYS_OK;
    int helpCalls = 0;

private:
    std::vector<CmdTableRow> m_rows;
    CmdHelpStyle m_style;
};

// The last value marks rows that the short help lists, here GPIO and ATRN but not RECT. ATRN
// stands in both tables, as 33 and as 5007, so the number found tells which table was used.
const std::vector<CmdTableRow> kFrameRows = {
    {"GPIO", "Adjust GPIO settings", 10, 1},
    {"RECT", "Set Rectangle properties", 75, 0},
    {"ATRN", "Auto transition", 33, 1},
};
const std::vector<CmdTableRow> kDebugRows = {
    {"FRIHELP", "Show debug commands", 5002, 0},
    {"ATRN", "Test ATRN", 5007, 0},
};

class RegistryTest : public testing::Test {
protected:
    // The frame table comes first and therefore wins for a word both tables know. The ranges leave
    // gaps, so a number such as 95 belongs to neither table.
    RegistryTest() {
        registry.RegisterLUT(&frameTable, 0, 91);
        registry.RegisterLUT(&debugTable, 5001, 5008);
    }

    int Process(const std::string& line) {
        return registry.ProcessSingleCmd(&endpoint, line.data(), static_cast<int>(line.size()));
    }

    // The registry calls the tables through the addresses it was given. They are declared before
    // it and so are destroyed after it.
    RecordingTable frameTable{kFrameRows, CmdHelpStyle{" --- FRAME CMDS ---\r\n", 0, 0}};
    RecordingTable debugTable{kDebugRows, CmdHelpStyle{nullptr, 20, 0}};
    CmdMgr registry;
    FakeEndpoint endpoint;
};

struct DispatchCase {
    const char* name;
    std::string line;
    int handlerStatus;
    std::string sent;
    int result;
    // 0 no table, 1 the frame table, 2 the debug table.
    int table;
    // The number the handler should see; not looked at when table is 0.
    int number;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchTest : public RegistryTest, public testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, routesAndAnswersOnce) {
    const DispatchCase& c = GetParam();
    // Both tables return the same status, so it does not matter here which one is chosen.
    // Comparing whole lists then shows that the command ran once, in the expected table and in no
    // other.
    frameTable.status = debugTable.status = c.handlerStatus;
    EXPECT_EQ(Process(c.line), c.result);
    EXPECT_EQ(endpoint.Sent(), c.sent);
    const std::vector<int> none;
    const std::vector<int> one{c.number};
    EXPECT_EQ(frameTable.numbers, c.table == 1 ? one : none);
    EXPECT_EQ(debugTable.numbers, c.table == 2 ? one : none);
}

// A line whose first word starts with a digit or a dash goes by number: "75abc" gives 75, and "-x"
// gives 0, which lies in the frame table's range. A handler's failure shows in the answer while
// the call returns SYS_OK. An unknown word and a number outside the ranges both answer -9000, but
// only the unknown word makes the call return SYS_FAILURE.
INSTANTIATE_TEST_SUITE_P(
    Lines, DispatchTest,
    testing::Values(
        DispatchCase{"wordIsUpperCasedAndFound", "gpio -n 1", SYS_OK, "GPIO -e +0000", SYS_OK, 1, 10},
        DispatchCase{"handlerStatusIsAnswered", "gpio -n 9", SYS_BAD_OPTION, "GPIO -e -8999", SYS_OK, 1, 10},
        DispatchCase{"queryDataFollowsTheAnswer", "rect -?", SYS_BAD_OPTION, "RECT -e +0000RECT -n 1\n", SYS_OK, 1, 75},
        DispatchCase{"numberAsTyped", "10 -?", SYS_OK, "10 -e +000010 -n 1\n", SYS_OK, 1, 10},
        DispatchCase{"leadingDigitsOnly", "75abc", SYS_OK, "75ABC -e +0000", SYS_OK, 1, 75},
        DispatchCase{"dashWordIsNumberZero", "-x 1", SYS_OK, "-X -e +0000", SYS_OK, 1, 0},
        DispatchCase{"firstTableKnowingTheWordWins", "atrn", SYS_OK, "ATRN -e +0000", SYS_OK, 1, 33},
        DispatchCase{"numberReachesItsRange", "5007", SYS_OK, "5007 -e +0000", SYS_OK, 2, 5007},
        DispatchCase{"numberOutsideAllRanges", "95", SYS_OK, "95 -e -9000", SYS_OK, 0, 0},
        DispatchCase{"longWordLeftOutOfTheAnswer", "123456789012345678901234567890", SYS_OK, "-e -9000", SYS_OK, 0, 0},
        DispatchCase{"unknownWord", "foo -n 1", SYS_OK, "FOO-e -9000", SYS_FAILURE, 0, 0},
        DispatchCase{"emptyLine", "", SYS_OK, "-e +0000", SYS_OK, 0, 0},
        DispatchCase{"blanksOnlyAreNotDispatched", "   ", SYS_OK, "-e +0000", SYS_OK, 0, 0}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

TEST_F(RegistryTest, handlerSeesTheWordsAndTheRootInterfaces) {
    // The two ints just lend distinct addresses. The recording table stores and compares the
    // pointers without following them.
    int commandRoot = 0;
    int statusXMLRoot = 0;
    FrameRootInterfaces roots;
    roots.command = reinterpret_cast<FrameCmdIF*>(&commandRoot);
    roots.statusXML = reinterpret_cast<FrameXMLIF*>(&statusXMLRoot);
    SetFrameRootInterfaces(roots);
    Process("gpio -s \"a b\" -n 1");
    // The root interfaces outlast the registry and this test, so they are cleared before the ints
    // they point to go out of scope.
    SetFrameRootInterfaces(FrameRootInterfaces{});

    // The quoted text arrives as one word without its quotes, and only the command word is
    // upper-cased.
    EXPECT_EQ(frameTable.words, (Words{"GPIO", "-s", "a b", "-n", "1"}));
    EXPECT_EQ(frameTable.receivedCmdIF, roots.command);
    EXPECT_EQ(frameTable.receivedXMLStatusIF, roots.statusXML);
}

TEST_F(RegistryTest, lookupAsksTheTablesInRegistrationOrder) {
    int number = -1;
    EXPECT_TRUE(registry.CmdFoundInLUT("FRIHELP", &number));
    EXPECT_EQ(number, 5002);
    EXPECT_TRUE(registry.CmdFoundInLUT("ATRN", &number));
    EXPECT_EQ(number, 33);
    // Lower case works in a typed line because the command word is upper-cased before the lookup;
    // a direct lookup gets no such help.
    EXPECT_FALSE(registry.CmdFoundInLUT("gpio", &number)) << "table words compare case-sensitively";
}

TEST(Registry, refusesTheSixteenthTable) {
    CmdMgr registry;
    RecordingTable table{kFrameRows, {}};
    RecordingTable late{kDebugRows, {}};
    for (int i = 0; i < CmdMgr::kMaxTables; ++i)
        EXPECT_EQ(registry.RegisterLUT(&table, 1000 + i, 1000 + i), SYS_OK);
    // The accepted tables cover 1000 and up, one number each, so 5 belongs to none of them. The
    // refused table would have covered it, and the answer -9000 below shows that it was left out.
    EXPECT_EQ(registry.RegisterLUT(&late, 0, 9000), SYS_TABLE_FULL);
    EXPECT_EQ(registry.GetNumberOfTables(), CmdMgr::kMaxTables);

    FakeEndpoint endpoint;
    registry.ProcessSingleCmd(&endpoint, "5", 1);
    EXPECT_TRUE(late.numbers.empty());
    EXPECT_EQ(endpoint.Sent(), "5 -e -9000");
}

TEST(Registry, oneRegistryForTheProgram) {
    EXPECT_EQ(GetCmdMgr(), GetCmdMgr());
}

const std::string kHeader = "\r\n Commands          Description\r\n"
                            " --------  --  ----------------------------------\r\n";

// Pads the word to 10 characters and the description to 40, so a row without a description still
// ends in 40 blanks.
std::string Row(const std::string& word, const std::string& description) {
    char text[128];
    std::snprintf(text, sizeof text, " %-10s %-40s\r\n", word.c_str(), description.c_str());
    return text;
}

TEST_F(RegistryTest, helpListsEveryTableAfterTheHeader) {
    Command command(5002, Words{"FRIHELP"}, &endpoint);
    EXPECT_EQ(registry.DisplayHelp(&command, false), SYS_OK);
    // The header appears twice: once from the registry and once below the frame table's title. The
    // debug table has no title and repeats no header. A line break closes each table.
    EXPECT_EQ(endpoint.Sent(), "FRIHELP -e +0000" + kHeader + " --- FRAME CMDS ---\r\n" + kHeader +
                                   Row("GPIO", "Adjust GPIO settings") + Row("RECT", "Set Rectangle properties") +
                                   Row("ATRN", "Auto transition") + "\r\n" + Row("FRIHELP", "Show debug commands") +
                                   Row("ATRN", "Test ATRN") + "\r\n");
}

TEST_F(RegistryTest, shortHelpListsOnlyListedRows) {
    Command command(5002, Words{"FRIHELP"}, &endpoint);
    registry.DisplayHelp(&command, true);
    // Neither debug row is marked as listed, so that table adds nothing but its closing line
    // break.
    EXPECT_EQ(endpoint.Sent(), "FRIHELP -e +0000" + kHeader + " --- FRAME CMDS ---\r\n" + kHeader +
                                   Row("GPIO", "Adjust GPIO settings") + Row("ATRN", "Auto transition") + "\r\n" +
                                   "\r\n");
}

TEST(HelpHeader, nothingWithoutACommand) {
    // There is no output to compare; the call just has to return when given a null command.
    prnHelpHeader(nullptr);
}

// A table of 22 rows pages after 20 lines, counted on the line counter the tables share.
class PagedHelpTest : public testing::Test {
protected:
    PagedHelpTest() {
        for (int i = 0; i < 22; ++i) {
            // Zeroed first, so the description is empty and the row is not marked as listed.
            CmdTableRow row{};
            std::snprintf(row.word, sizeof row.word, "C%02d", i);
            row.number = 5001;
            rows.push_back(row);
        }
    }

    // The rows from the first number up to but not including the second, as the help prints them.
    std::string Rows(int from, int to) const {
        std::string text;
        for (int i = from; i < to; ++i)
            text += Row(rows[static_cast<size_t>(i)].word, "");
        return text;
    }

    FakeEndpoint endpoint;
    Command command{5002, Words{"FRIHELP"}, &endpoint};
    std::vector<CmdTableRow> rows;
    const CmdHelpStyle paged{nullptr, 20, 0};
    const std::string prompt = "\r\nPress a key to continue....";
};

TEST_F(PagedHelpTest, aKeyShowsTheNextPage) {
    endpoint.Receive("x");
    // Four lines count as already shown, which leaves room for 16 rows on the first page: 4 + 16 =
    // 20. The key restarts the count, and the repeated header is not counted, so the last six rows
    // leave it at 6.
    int lines = 4;
    EXPECT_EQ(SendCmdTableHelp(&command, rows, &lines, false, paged), SYS_OK);
    EXPECT_EQ(endpoint.Sent(), "FRIHELP -e +0000" + Rows(0, 16) + prompt + kHeader + Rows(16, 22) + "\r\n");
    EXPECT_EQ(lines, 6);
}

TEST_F(PagedHelpTest, escapeEndsTheHelp) {
    endpoint.Receive("\x1b");
    // Starting from 0, a full page of 20 rows comes before the prompt. Escape then ends the help
    // with a status of its own, so that a caller can tell it from a finished list.
    int lines = 0;
    EXPECT_EQ(SendCmdTableHelp(&command, rows, &lines, false, paged), SYS_HELP_ABORTED);
    EXPECT_EQ(endpoint.Sent(), "FRIHELP -e +0000" + Rows(0, 20) + prompt + "\r\n\r\n");
}

TEST_F(PagedHelpTest, registryStopsAtAnAbortedTable) {
    RecordingTable first{rows, paged};
    RecordingTable second{kFrameRows, {}};
    CmdMgr registry;
    registry.RegisterLUT(&first, 5001, 5008);
    registry.RegisterLUT(&second, 0, 91);
    endpoint.Receive("\x1b");
    // The abort stops the loop over the tables but is not an error to the registry's caller, who
    // gets SYS_OK.
    EXPECT_EQ(registry.DisplayHelp(&command, false), SYS_OK);
    EXPECT_EQ(second.helpCalls, 0);
}

TEST_F(PagedHelpTest, aLostClientEndsTheHelp) {
    // The read behind the prompt fails, and its status is handed on in place of SYS_HELP_ABORTED.
    endpoint.Socket().rxStatus = SYS_LINK_CLOSED;
    int lines = 0;
    EXPECT_EQ(SendCmdTableHelp(&command, rows, &lines, false, paged), SYS_LINK_CLOSED);
}

TEST(UserInterfaceSetUp, typesWithoutADriver) {
    struct Case {
        tag_eUserInterfaceType type;
        tag_eSysErrors result;
        bool printed;
    };
    const std::vector<Case> cases = {
        {UI_TYPE_NONE, SYS_OK, false},
        {UI_TYPE_TCP_FIRST, SYS_SOCKET_NOT_OPEN, false},
        {static_cast<tag_eUserInterfaceType>(7), SYS_SOCKET_NOT_OPEN, true},
    };
    for (const Case& c : cases) {
        MessageCapture capture;
        // Starts as SYS_FAILURE, which no case expects, so each result must have been written by
        // the constructor.
        tag_eSysErrors result = SYS_FAILURE;
        UserInterface endpoint(c.type, 4, 0x0a000001, 1, nullptr, &result);
        EXPECT_EQ(result, c.result) << c.type;
        EXPECT_EQ(capture.Contains("ERROR: *** UserInterface 7 not impl yet ***\r\n"), c.printed) << c.type;
        EXPECT_EQ(endpoint.GetUIType(), c.type);
        EXPECT_STREQ(endpoint.GetLastCommand(), "");
        EXPECT_FALSE(endpoint.GetDebugMode());
        // Sending fails for UI_TYPE_NONE too, although its set-up reported SYS_OK: success there
        // does not mean there is something to send through.
        EXPECT_EQ(endpoint.TxData("x", 1), SYS_FAILURE);
    }
}

TEST(UserInterfaceTransfer, zeroLengthSendsNothing) {
    FakeEndpoint endpoint;
    EXPECT_EQ(endpoint.TxData("abc", 0), SYS_OK);
    EXPECT_TRUE(endpoint.Socket().sends.empty());
    // The length decides what goes out, not the terminator: 2 of "abc" sends "ab".
    EXPECT_EQ(endpoint.TxData("abc", 2), SYS_OK);
    EXPECT_EQ(endpoint.Sent(), "ab");
    endpoint.Socket().txStatus = SYS_LINK_CLOSED;
    EXPECT_EQ(endpoint.TxData(std::string("x")), SYS_LINK_CLOSED);
}

TEST(UserInterfaceTransfer, rxStringTerminatesWhatItRead) {
    FakeEndpoint endpoint;
    // Filled with other characters, so that a missing terminator would show in the string
    // comparison.
    char buffer[8] = "zzzzzzz";
    int count = -1;
    // A size of 1 has room for the terminator alone, so the call is refused and the count set to
    // 0.
    EXPECT_EQ(endpoint.RxString(buffer, 1, &count), SYS_TABLE_FULL);
    EXPECT_EQ(count, 0);

    endpoint.Receive("abcdef");
    // The size includes the terminator: 4 takes three of the six waiting characters.
    EXPECT_EQ(endpoint.RxString(buffer, 4, &count), SYS_OK);
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(buffer, "abc");

    endpoint.Socket().rxStatus = SYS_LINK_CLOSED;
    EXPECT_EQ(endpoint.RxString(buffer, 4, &count), SYS_LINK_CLOSED);
}

class WaitForCharTest : public testing::Test {
protected:
    FakeEndpoint endpoint;
    char c = 0;
};

TEST_F(WaitForCharTest, givesUpAfterTriesPlusOneReads) {
    // The first read is not counted as a try, so 2 tries make 3 reads.
    EXPECT_EQ(endpoint.WaitForChar(&c, 0, 2), SYS_TIMEOUT);
    EXPECT_EQ(endpoint.Socket().rxCalls, 3);
}

TEST_F(WaitForCharTest, returnsTheFirstByteThatArrives) {
    endpoint.Socket().incoming = {"", "qr"};
    // With 0 tries the wait carries on past the empty first read. The second read brings "qr", of
    // which the first byte is returned.
    EXPECT_EQ(endpoint.WaitForChar(&c, 0, 0), SYS_OK);
    EXPECT_EQ(c, 'q');
    EXPECT_EQ(endpoint.Socket().rxCalls, 2);
}

// The socket driver writes a NUL after what it reads: none of it may land beside the caller's one character.
TEST_F(WaitForCharTest, writesOnlyTheCharacterItWasGiven) {
    endpoint.Socket().terminates = true;
    endpoint.Socket().incoming = {"q"};
    char bytes[2] = {0, 'G'};
    EXPECT_EQ(endpoint.WaitForChar(&bytes[0], 0, 0), SYS_OK);
    EXPECT_EQ(bytes[0], 'q');
    EXPECT_EQ(bytes[1], 'G');
}

TEST_F(WaitForCharTest, aFailedReadEndsTheWait) {
    endpoint.Socket().rxStatus = SYS_LINK_CLOSED;
    // A failed read is not treated like an empty one: the wait ends after one read, although 0
    // tries would carry on past an empty result.
    EXPECT_EQ(endpoint.WaitForChar(&c, 0, 0), SYS_LINK_CLOSED);
    EXPECT_EQ(endpoint.Socket().rxCalls, 1);
}

TEST(UserInterfaceSocket, addressAndHandleFollowTheType) {
    FakeEndpoint tcp;
    unsigned int address = 0;
    unsigned int port = 0;
    unsigned int handle = 0;
    EXPECT_EQ(tcp.GetIPAddrAndPort(&address, &port), SYS_OK);
    EXPECT_EQ(address, 0x0a000001u);
    EXPECT_EQ(port, 5110u);
    EXPECT_EQ(tcp.GetSocketHandle(&handle), SYS_OK);
    EXPECT_EQ(handle, 17u);
    // The mode settings belong to the flow-control type and are refused on TCP; the socket handle
    // is the other way round, as the second endpoint shows.
    EXPECT_EQ(tcp.SetTranslationMode(true), SYS_WRONG_TYPE);

    FakeEndpoint flowControlled(UI_TYPE_FLOW_CONTROL);
    EXPECT_EQ(flowControlled.GetSocketHandle(&handle), SYS_WRONG_TYPE);
    EXPECT_EQ(flowControlled.SetTranslationMode(true), SYS_OK);
    EXPECT_EQ(flowControlled.SetSoftwareFlowControlMode(false), SYS_OK);

    // Afterwards the endpoint has nothing to work through, so address, send and receive calls
    // fail. The receive still sets its count to 0, so a caller does not go by an old value.
    tcp.ClearUITypeMemory();
    EXPECT_EQ(tcp.GetIPAddrAndPort(&address, &port), SYS_FAILURE);
    EXPECT_EQ(tcp.TxData(std::string("x")), SYS_FAILURE);
    int count = -1;
    char buffer[4];
    EXPECT_EQ(tcp.RxData(buffer, sizeof buffer, &count), SYS_FAILURE);
    EXPECT_EQ(count, 0);
}

TEST(UserInterfaceLastCommand, sizeCountsTheTerminator) {
    UserInterface endpoint(UI_TYPE_NONE, 0, 0, 0, nullptr, nullptr);
    // Size 5 keeps four characters and the terminator, which cuts the text to "GPIO". The numeric
    // flag follows the kept text and turns true for "10".
    EXPECT_EQ(endpoint.SetLastCommand("GPIO -n 1", 5), SYS_OK);
    EXPECT_STREQ(endpoint.GetLastCommand(), "GPIO");
    EXPECT_EQ(endpoint.GetLastCommandSize(), 5);
    EXPECT_FALSE(endpoint.GetLastCommandNumeric());
    EXPECT_EQ(endpoint.SetLastCommand("10", 3), SYS_OK);
    EXPECT_TRUE(endpoint.GetLastCommandNumeric());
    // The largest size is 31, which is 30 characters and the terminator. A size of 32 is refused
    // as a whole, without cutting, and the earlier "10" stays.
    EXPECT_EQ(endpoint.SetLastCommand(std::string(40, 'A').c_str(), 32), SYS_TABLE_FULL);
    EXPECT_STREQ(endpoint.GetLastCommand(), "10");
    EXPECT_EQ(endpoint.SetLastCommand(std::string(40, 'A').c_str(), 31), SYS_OK);
    EXPECT_EQ(std::string(endpoint.GetLastCommand()), std::string(30, 'A'));
}

} // namespace

/*
 * Checks how the input and output states and the set and clear commands travel through the handler
 * from XML and from the console. States live only in the status record, and the settings record
 * adds nothing to the text. Commands go to a recorder that logs each mask as a decimal number and
 * returns a result chosen by the test.
 */
#include "model/GPIO.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The recorder also stands in for the set and get interfaces, which take nothing of their own here.
class CommandLog : public Logged<GPIOCommands>, public GPIOSetIF, public GPIOGetIF {};

TEST(GPIOHandler, appliedStatesAreWrittenBack) {
    // The value 4294967295 is the largest that fits 32 unsigned bits, so a state with all of them
    // set must come back without turning negative.
    const char* sections[] = {
        "<GPIO Num=\"0\">\n<GPOState>255</GPOState>\n<GPIState>5</GPIState>\n</GPIO>\n",
        "<GPIO Num=\"0\">\n<GPIState>15</GPIState>\n</GPIO>\n",
        "<GPIO Num=\"0\">\n<GPOState>4294967295</GPOState>\n</GPIO>\n",
    };
    for (const char* section : sections) {
        GPIOHandler handler;
        GPIOStatus status;
        GPIOSettings settings;
        // A fresh status has both states flagged. Cleared, it writes back only those the message
        // carried.
        status.UnSetAll();
        auto in = ParseStore(section);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << section;
        auto out = EmptyStore();
        status.ToXML(*out, XML_QUERY_STATUS, true);
        settings.ToXML(*out, XML_QUERY_SETTINGS, true);
        EXPECT_EQ(Text(*out), section);
    }
}

TEST(GPIOHandler, queryWritesTheStatesOnlyForStatus) {
    const struct {
        eXMLQueryType query;
        const char* out;
    } cases[] = {
        {XML_QUERY_STATUS, "<GPIO Num=\"0\">\n<GPOState>0</GPOState>\n<GPIState>0</GPIState>\n</GPIO>\n"},
        {XML_QUERY_SETTINGS, ""},
        {XML_QUERY_ALL, "<GPIO Num=\"0\">\n<GPOState>0</GPOState>\n<GPIState>0</GPIState>\n</GPIO>\n"},
    };
    for (const auto& c : cases) {
        GPIOHandler handler;
        GPIOSettings settings;
        GPIOStatus status;
        // The message is empty, so the query passed as an argument alone decides what is written.
        auto in = EmptyStore();
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, c.query), SYS_OK);
        EXPECT_EQ(Text(*out), c.out) << c.query;
    }
}

TEST(GPIOHandler, commandsSwitchOutputsAndAMissingSectionIsReported) {
    GPIOHandler handler;
    CommandLog cmd;
    cmd.result = SYS_RANGE; // the commands' own results do not count
    // Clear comes first in the message, yet the set command is called first.
    auto store = ParseStore("<GPIO Num=\"0\"><Clear>2</Clear><Set>129</Set></GPIO>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &cmd), SYS_OK);
    EXPECT_EQ(cmd.calls, (std::vector<std::string>{"set 129", "clear 2"}));

    auto other = ParseStore("<Tally Num=\"0\"><Set>1</Set></Tally>");
    // A section that is absent gives a negative result here and does not pass silently as success.
    EXPECT_LT(handler.ProcessXMLCommand(*other, &cmd), 0);
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_NULL_ARGUMENT);
    // The count is still 2, so neither the foreign section nor the missing interface led to a
    // call.
    EXPECT_EQ(cmd.calls.size(), 2u);
}

TEST(GPIOConsole, switchesOutputsWithHexadecimalMasks) {
    // Masks are read as hexadecimal with or without 0x: a0 is logged as 160 and 0x0f as 15. Set
    // again runs before clear. Unlike the XML path, the command's own result is returned and put
    // into the reply.
    const struct {
        int number;
        const char* line;
        int commandResult;
        std::vector<std::string> calls;
        int result;
        const char* sent;
    } cases[] = {
        {10, "GPIO -s 3", SYS_OK, {"set 3"}, SYS_OK, "GPIO -e +0000"},
        {10, "GPIO -c a0 -s 0x0f", SYS_OK, {"set 15", "clear 160"}, SYS_OK, "GPIO -e +0000"},
        {10, "GPIO -s 1", SYS_RANGE, {"set 1"}, SYS_RANGE, "GPIO -e -9994"},
        {10, "GPIO", SYS_OK, {}, SYS_OK, "GPIO -e +0000"},
        {11, "TALLY -s 1", SYS_OK, {}, SYS_CMD_UNKNOWN, ""},
    };
    for (const auto& c : cases) {
        GPIOHandler handler;
        CommandLog cmd;
        cmd.result = c.commandResult;
        ConsoleProbe probe;
        auto command = probe.Line(c.number, c.line);
        EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &cmd, &cmd), c.result) << c.line;
        EXPECT_EQ(cmd.calls, c.calls) << c.line;
        EXPECT_EQ(probe.Sent(), c.sent) << c.line;
    }
    GPIOHandler handler;
    ConsoleProbe probe;
    auto command = probe.Line(10, "GPIO -s 1");
    // Without interfaces the line is refused before a reply is sent.
    EXPECT_EQ(handler.ProcessCmd(command.get(), nullptr, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace

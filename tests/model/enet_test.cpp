/*
 * Checks how Enet settings, status and commands travel between XML text, setter interfaces and a
 * console line. Parsed sections go through EnetHandler either into recording targets or into real
 * records, and the records are then written out again and compared as text. The recorders keep
 * their calls in arrival order, so the tests fix the sequence of setters as well as the values
 * passed. Console lines go through ProcessCmd to the same kind of recorder, with the reply checked
 * as well.
 */
#include "model/Enet.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Settings and status share setter names, so each side gets its own log.
class SettingsLog : public EnetSetIF, public EnetCmdIF {
public:
    int SetIPAddress(std::string v) override { return Log("ip " + v); }
    int SetNetMask(std::string v) override { return Log("mask " + v); }
    int SetGateway(std::string v) override { return Log("gateway " + v); }
    int SetDHCPMode(Mode v) override { return Log("dhcp " + std::to_string(v)); }
    int Reset() override { return Log("reset"); }
    std::vector<std::string> calls;
    std::string failing;

private:
    int Log(std::string call) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It must run before the push, which moves the text away. A failing call is still
        // recorded.
        const bool fail = !failing.empty() && call.rfind(failing, 0) == 0;
        calls.push_back(std::move(call));
        return fail ? SYS_RANGE : SYS_OK;
    }
};

class EnetStatusLog : public EnetSetStatusIF {
public:
    int SetMACAddress(std::string v) override { return Log("mac " + v); }
    int SetIPAddress(std::string v) override { return Log("ip " + v); }
    int SetNetMask(std::string v) override { return Log("mask " + v); }
    int SetGateway(std::string v) override { return Log("gateway " + v); }
    std::vector<std::string> calls;

private:
    int Log(std::string call) {
        calls.push_back(std::move(call));
        return SYS_OK;
    }
};

TEST(EnetRecords, newSettingsWriteTheDefaultsAndNewStatusWritesNothing) {
    // The defaults count as set from construction, so they are written without any setter call.
    // The instance is 3, yet the section is expected with Num="0".
    EnetSettings settings(3, DL_Enet);
    auto store = EmptyStore();
    EXPECT_EQ(settings.ToXML(*store, XML_QUERY_SETTINGS, true), SYS_OK);
    EXPECT_EQ(Text(*store),
              "<Enet Num=\"0\">\n<StaticIP>192.168.0.4</StaticIP>\n<StaticMask>255.255.255.0</StaticMask>\n"
              "<StaticGateway>192.168.0.200</StaticGateway>\n<Mode>0</Mode>\n</Enet>\n");

    EnetStatus status;
    EXPECT_FALSE(status.AnythingSet());
    // With nothing set, not even an empty Enet section may appear, whichever query asks.
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto empty = EmptyStore();
        status.ToXML(*empty, query, true);
        EXPECT_EQ(Text(*empty), "") << query;
    }
}

TEST(EnetHandler, appliesSectionsInOrderAndAnswersTheLastAbsentElement) {
    // The first section lists its elements backwards, yet the setters run in a fixed order. Mode 2
    // reaches the setter as 0. An element that is absent, or empty like StaticIP in the third
    // case, causes no call and makes the result SYS_NOT_FOUND. A section with another number is
    // passed over with SYS_OK.
    const struct {
        const char* section;
        std::vector<std::string> settings;
        std::vector<std::string> status;
        int result;
    } cases[] = {
        {"<Enet Num=\"0\"><Mode>1</Mode><StaticGateway>10.0.0.1</StaticGateway><StaticMask>255.0.0.0</StaticMask>"
         "<StaticIP>10.0.0.2</StaticIP><Gateway>10.1.1.1</Gateway><Mask>255.255.0.0</Mask><IP>10.1.1.2</IP>"
         "<MACAddress>00:0A:95:9D:68:16</MACAddress></Enet>",
         {"ip 10.0.0.2", "mask 255.0.0.0", "gateway 10.0.0.1", "dhcp 1"},
         {"mac 00:0A:95:9D:68:16", "ip 10.1.1.2", "mask 255.255.0.0", "gateway 10.1.1.1"},
         SYS_OK},
        {"<Enet Num=\"0\"><Mode>2</Mode><MACAddress>m</MACAddress><IP>a</IP><Mask>k</Mask></Enet>",
         {"dhcp 0"},
         {"mac m", "ip a", "mask k"},
         SYS_NOT_FOUND},
        {"<Enet Num=\"0\"><StaticIP /><Gateway>g</Gateway></Enet>", {}, {"gateway g"}, SYS_NOT_FOUND},
        {"<Enet Num=\"1\"><Mode>1</Mode></Enet>", {}, {}, SYS_OK},
    };
    for (const auto& c : cases) {
        EnetHandler handler;
        SettingsLog settings;
        EnetStatusLog status;
        auto store = ParseStore(c.section);
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &settings, &status), c.result) << c.section;
        EXPECT_EQ(settings.calls, c.settings) << c.section;
        EXPECT_EQ(status.calls, c.status) << c.section;
    }
    EnetHandler handler;
    auto store = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

TEST(EnetHandler, appliedSectionsAreWrittenBackUnchanged) {
    const char* sections[] = {
        "<Enet Num=\"0\">\n<StaticIP>10.0.0.2</StaticIP>\n<Mode>1</Mode>\n</Enet>\n",
        "<Enet Num=\"0\">\n<MACAddress>00:0A:95:9D:68:16</MACAddress>\n<Gateway>10.1.1.1</Gateway>\n</Enet>\n",
        "<Enet Num=\"0\">\n<MACAddress>m</MACAddress>\n<IP>a</IP>\n<Mask>k</Mask>\n<Gateway>g</Gateway>\n"
        "<StaticIP>i</StaticIP>\n<StaticMask>n</StaticMask>\n<StaticGateway>w</StaticGateway>\n<Mode>0</Mode>\n"
        "</Enet>\n",
    };
    for (const char* section : sections) {
        EnetHandler handler;
        EnetSettings settings;
        EnetStatus status;
        // Clears the flags of the constructor defaults; otherwise elements the section never held
        // would be written back.
        settings.UnSetAll();
        auto in = ParseStore(section);
        // The result is left unchecked because the first two sections lack elements and so do not
        // answer SYS_OK.
        handler.ProcessXMLSettings(*in, &settings, &status);
        auto out = EmptyStore();
        // Status goes first because the expected text has its elements ahead of the settings. Both
        // writes must end up in one shared Enet section.
        status.ToXML(*out, XML_QUERY_STATUS, true);
        settings.ToXML(*out, XML_QUERY_SETTINGS, true);
        EXPECT_EQ(Text(*out), section);
    }
}

TEST(EnetRecords, statusCallIFPassesTheMACAndAddress) {
    EnetStatus status;
    status.SetMACAddress("00:11:22:33:44:55");
    status.SetIPAddress("10.0.0.7");
    // Mask and gateway were never set on the record, so CallIF must not pass them on.
    EnetStatusLog target;
    EXPECT_EQ(status.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"mac 00:11:22:33:44:55", "ip 10.0.0.7"}));

    // Only the MAC is set here and it matches, so it is dropped from the diff. The address is
    // unset on this side and therefore counts as different.
    EnetStatus current;
    current.SetMACAddress("00:11:22:33:44:55");
    EnetStatusLog diff;
    EXPECT_EQ(status.DiffAndCallIF(&diff, &current), SYS_OK);
    EXPECT_EQ(diff.calls, std::vector<std::string>{"ip 10.0.0.7"});
    EXPECT_EQ(status.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(EnetHandler, resetCommandAndMissingSection) {
    EnetHandler handler;
    SettingsLog cmd;
    auto store = ParseStore("<Enet Num=\"0\"><Reset /></Enet>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &cmd), SYS_OK);
    EXPECT_EQ(cmd.calls, std::vector<std::string>{"reset"});

    // The setter's own failure code has to come back as the result of the command.
    cmd.failing = "reset";
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &cmd), SYS_RANGE);

    auto other = ParseStore("<Tally Num=\"0\"><Reset /></Tally>");
    EXPECT_LT(handler.ProcessXMLCommand(*other, &cmd), 0) << "a missing section is reported";
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_NULL_ARGUMENT);
}

class EnetConsole : public testing::Test {
protected:
    // The set interface is a parameter so that a test can pass null for it alone; the values to
    // query and the command target are always present.
    int Run(int number, const std::string& line, EnetSetIF* set) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), set, &settings, &log);
    }
    EnetHandler handler;
    EnetSettings settings;
    SettingsLog log;
    ConsoleProbe probe;
};

TEST_F(EnetConsole, answersAndAppliesOptions) {
    // The query reply follows the acknowledgement directly, without a separator, and shows the
    // defaults because options go to the log and never change the settings record. Options are
    // applied in a fixed order, whatever their order on the line. Unlike the XML element, -d
    // passes 7 through unchanged. After the address fails, dhcp is still called, and the reply
    // carries -9994 for SYS_RANGE.
    const struct {
        const char* line;
        std::vector<std::string> calls;
        const char* failing;
        int result;
        const char* sent;
    } cases[] = {
        {"ENET -?", {}, "", SYS_OK, "ENET -e +0000ENET -i 192.168.0.4 -n 255.255.255.0 -g 192.168.0.200 -d 0\n"},
        {"ENET -d 7 -g 1.2.3.4 -n 255.0.0.0 -i 1.2.3.5 --reset",
         {"ip 1.2.3.5", "mask 255.0.0.0", "gateway 1.2.3.4", "dhcp 7", "reset"},
         "",
         SYS_OK,
         "ENET -e +0000"},
        {"ENET -i 1.1.1.1 -d 1", {"ip 1.1.1.1", "dhcp 1"}, "ip", SYS_RANGE, "ENET -e -9994"},
        {"ENET", {}, "", SYS_OK, "ENET -e +0000"},
    };
    for (const auto& c : cases) {
        // The log outlives each case, so both the calls and the failure prefix must be reset
        // before the next line runs.
        log.calls.clear();
        log.failing = c.failing;
        EXPECT_EQ(Run(12, c.line, &log), c.result) << c.line;
        EXPECT_EQ(log.calls, c.calls) << c.line;
        EXPECT_EQ(probe.Sent(), c.sent) << c.line;
    }
}

TEST_F(EnetConsole, refusesOtherNumbersAndMissingInterfacesWithoutReply) {
    EXPECT_EQ(Run(11, "TALLY -i 1.2.3.4", &log), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "");
    // The number is accepted here, so the null set interface alone causes the refusal, and the
    // sender gets no error reply.
    EXPECT_EQ(Run(12, "ENET -i 1.2.3.4", nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_TRUE(log.calls.empty());
}

} // namespace

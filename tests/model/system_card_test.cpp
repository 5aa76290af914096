/*
 * Runs XML sections and console lines through the system card's handler and compares the text,
 * calls and return codes that come out. Parsed sections go into settings and status records, and
 * ToXML turns these back into text. SystemStatusLog replaces the live status side where the order
 * of setter calls counts, and SystemCardConsole keeps one set of records across the console cases.
 * A new status record counts its defaults as set, so tests that must tell applied values from
 * defaults call UnSetAll first.
 */
#include "model/SystemCard.h"
#include "model/VideoFormat.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs the card's own status setters and hands out real records for the children.
class SystemStatusLog : public SystemCardSetStatusIF {
public:
    int SetCardState(CardState v) override { return Log("card", v); }
    int SetRearCardState(RearCardState v) override { return Log("rear", v); }
    int SetCodeState(CodeState v) override { return Log("code", v); }
    int SetHWCardID(unsigned char v) override { return Log("id", v); }
    int SetHWCardFab(unsigned char v) override { return Log("fab", v); }
    int SetHWCardAssembly(unsigned char v) override { return Log("assembly", v); }
    int SetHWRearCardID(unsigned char v) override { return Log("rearid", v); }
    int SetPowerState(unsigned char v) override { return Log("power", v); }
    int SetFanAlert(unsigned char v) override { return Log("fan", v); }
    int SetFanTrayPresent(unsigned char v) override { return Log("tray", v); }
    int SetCompactFlashPresent(unsigned char v) override { return Log("cf", v); }
    int SetDDRMemoryPresent(unsigned char v) override { return Log("ddr", v); }
    // Children are taken from records, so values sent to them are stored there and leave no entry
    // in calls.
    EnetSetStatusIF* GetEnetSetStatusIF() override { return records.GetEnetSetStatusIF(); }
    TallySetStatusIF* GetTallySetStatusIF() override { return records.GetTallySetStatusIF(); }
    VidRefSetStatusIF* GetVidRefSetStatusIF() override { return records.GetVidRefSetStatusIF(); }
    GPIOSetStatusIF* GetGPIOSetStatusIF() override { return records.GetGPIOSetStatusIF(); }
    PowerSupplySetStatusIF* GetPowerSupplySetStatusIF(unsigned char i) override {
        return records.GetPowerSupplySetStatusIF(i);
    }

    std::vector<std::string> calls;
    SystemCardStatus records;

private:
    // The value is written in decimal, so an unsigned char 5 is logged as "id 5" and not as a raw
    // character. Returning SYS_OK keeps the log from adding failures of its own to a result.
    int Log(const char* name, int value) {
        calls.push_back(std::string(name) + " " + std::to_string(value));
        return SYS_OK;
    }
};

// Every default is written because a new record has its fields set: CodeState shows 2, FrameFormat
// 34 and the others 0. Recursion puts the children after the card's own elements, inside the same
// SystemCard section.
TEST(SystemCardStatus, newStatusWritesItsFieldsAndRecursivelyItsChildrenAndSupplies) {
    SystemCardStatus status;
    const std::string own =
        "<SystemCard Num=\"0\">\n<CardState>0</CardState>\n<RearCardState>0</RearCardState>\n"
        "<CodeState>2</CodeState>\n<HWCardID>0</HWCardID>\n<HWFab>0</HWFab>\n<HWAssem>0</HWAssem>\n"
        "<HWRearID>0</HWRearID>\n<PowerState>0</PowerState>\n<FanAlert>0</FanAlert>\n"
        "<FanTrayPresent>0</FanTrayPresent>\n<CFPresent>0</CFPresent>\n<DDRPresent>0</DDRPresent>\n";
    // The opening tag is missing because it carries the supply's number, 0 or 1, and is added at
    // each use.
    const std::string supply = "<DCState>0</DCState>\n<ACStae>0</ACStae>\n<Present>0</Present>\n"
                               "<FanFail>0</FanFail>\n<OverTemp>0</OverTemp>\n</PowerSupply>\n";
    auto flat = EmptyStore();
    EXPECT_EQ(status.ToXML(*flat, XML_QUERY_STATUS, false), SYS_OK);
    EXPECT_EQ(Text(*flat), own + "</SystemCard>\n");

    auto deep = EmptyStore();
    EXPECT_EQ(status.ToXML(*deep, XML_QUERY_STATUS, true), SYS_OK);
    EXPECT_EQ(Text(*deep), own +
                               "<Tally Num=\"0\">\n<State>0</State>\n</Tally>\n<VidRef Num=\"0\">\n"
                               "<FrameFormat>34</FrameFormat>\n<SyncStatus>0</SyncStatus>\n<Locked>0</Locked>\n"
                               "</VidRef>\n<GPIO Num=\"0\">\n<GPOState>0</GPOState>\n<GPIState>0</GPIState>\n"
                               "</GPIO>\n<PowerSupply Num=\"0\">\n" +
                               supply + "<PowerSupply Num=\"1\">\n" + supply + "</SystemCard>\n");

    // A status record asked for settings leaves not even an empty section, even with recursion on.
    auto settingsOnly = EmptyStore();
    status.ToXML(*settingsOnly, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*settingsOnly), "");
}

TEST(SystemCardHandler, appliedSectionsAreStoredAndWrittenBack) {
    const struct {
        const char* section;
        int result;
        const char* written; // null: the section itself
    } cases[] = {
        // The hardware identity and the power supplies are not read from messages: only the fan alert is kept.
        {"<SystemCard Num=\"0\">\n<HWCardID>5</HWCardID>\n<HWRearID>9</HWRearID>\n<FanAlert>1</FanAlert>\n"
         "<PowerSupply Num=\"0\">\n<Present>1</Present>\n</PowerSupply>\n<PowerSupply "
         "Num=\"1\">\n<DCState>0</DCState>\n"
         "<ACStae>1</ACStae>\n<Present>1</Present>\n<FanFail>1</FanFail>\n<OverTemp>1</OverTemp>\n</PowerSupply>\n"
         "</SystemCard>\n",
         SYS_OK, "<SystemCard Num=\"0\">\n<FanAlert>1</FanAlert>\n</SystemCard>\n"},
        {"<SystemCard "
         "Num=\"0\">\n<CardState>3</CardState>\n<RearCardState>4</RearCardState>\n<CodeState>1</CodeState>\n"
         "<PowerState>1</PowerState>\n<FanTrayPresent>1</FanTrayPresent>\n<CFPresent>1</CFPresent>\n"
         "<DDRPresent>1</DDRPresent>\n</SystemCard>\n",
         SYS_OK, nullptr},
        // The Ethernet and video-reference sections lack elements: their handlers report the last absent one.
        {"<SystemCard Num=\"0\">\n<Enet "
         "Num=\"0\">\n<MACAddress>00:0A:95:9D:68:16</MACAddress>\n<StaticIP>10.0.0.9</StaticIP>\n"
         "</Enet>\n<Tally Num=\"0\">\n<State>6</State>\n</Tally>\n<VidRef Num=\"0\">\n<Locked>1</Locked>\n"
         "<HOffset>-8</HOffset>\n</VidRef>\n<GPIO Num=\"0\">\n<GPIState>5</GPIState>\n</GPIO>\n</SystemCard>\n",
         SYS_NOT_FOUND, nullptr},
    };
    for (const auto& c : cases) {
        SystemCardHandler handler;
        SystemCardSettings settings;
        SystemCardStatus status;
        settings.UnSetAll();
        // Defaults count as set, so without this the output would also hold elements that the
        // message never named.
        status.UnSetAll();
        auto in = ParseStore(c.section);
        // The text is compared for the failing case too: SYS_NOT_FOUND reports an absent element,
        // but the values that were present have still been stored.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), c.result) << c.section;
        auto out = EmptyStore();
        // Both records write into one store and share its sections: in the last case VidRef takes
        // Locked from the status and HOffset from the settings, yet a single VidRef section comes
        // out.
        status.ToXML(*out, XML_QUERY_STATUS, true);
        settings.ToXML(*out, XML_QUERY_SETTINGS, true);
        EXPECT_EQ(Text(*out), c.written != nullptr ? c.written : c.section);
    }
}

// The message puts DDRPresent before CodeState, but the log reads code, then ddr: the handler
// follows its own field order, not the message's.
TEST(SystemCardHandler, appliesTheCardBeforeItsChildrenButNeitherItsIdentityNorItsSupplies) {
    SystemCardHandler handler;
    SystemStatusLog log;
    log.records.UnSetAll();
    auto in = ParseStore("<SystemCard Num=\"0\"><PowerSupply Num=\"1\"><FanFail>1</FanFail></PowerSupply>"
                         "<HWFab>2</HWFab><HWCardID>5</HWCardID><DDRPresent>1</DDRPresent><CodeState>7</CodeState>"
                         "<GPIO Num=\"0\"><GPOState>3</GPOState></GPIO></SystemCard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &log), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"code 7", "ddr 1"}));
    EXPECT_EQ(log.records.GetGPIOGetStatusIF()->GetGPOState(), 3u);
    EXPECT_EQ(log.records.GetPowerSupplyGetStatusIF(1)->GetFanFail(), 0);
    // The value 0 is also the default, so the flags are checked as well. The cast is valid only
    // because log.records hands out its own PowerSupplyStatus objects.
    EXPECT_FALSE(static_cast<PowerSupplyStatus*>(log.records.GetPowerSupplyGetStatusIF(1))->AnythingSet())
        << "no supply value is applied";

    // The live system card hands out the records' supplies; a message still reaches none of them.
    SystemCardSettings settings;
    SystemCardStatus status;
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_EQ(status.GetPowerSupplyGetStatusIF(1)->GetFanFail(), 0);
    EXPECT_EQ(status.GetHWCardFab(), 0) << "the identity keeps its previous value";
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// A new source has all its fields set, so CallIF sends the card's twelve own values, changed or
// not. DiffAndCallIF sends only what differs from the second record, and there the hardware ID
// precedes the power state.
TEST(SystemCardStatus, callIFPutsThePowerStateBeforeTheHardwareButDiffKeepsFieldOrder) {
    SystemCardStatus source;
    source.SetCardState(static_cast<CardState>(1));
    source.GetPowerSupplySetStatusIF(1)->SetOverTemp(1);
    SystemStatusLog target;
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"card 1", "rear 0", "code 2", "power 0", "id 0", "fab 0",
                                                      "assembly 0", "rearid 0", "fan 0", "tray 0", "cf 0", "ddr 0"}));
    EXPECT_EQ(target.records.GetPowerSupplyGetStatusIF(1)->GetOverTemp(), 1) << "supplies are copied too";

    // Three of the card's own fields differ: the card state is 1 against the default 0, and the ID
    // and power state are 0 against 9. The diff sends the source's side, hence id 0 and not id 9.
    SystemCardStatus current;
    current.SetHWCardID(9);
    current.SetPowerState(9);
    SystemStatusLog diff;
    EXPECT_EQ(source.DiffAndCallIF(&diff, &current), SYS_OK);
    EXPECT_EQ(diff.calls, (std::vector<std::string>{"card 1", "id 0", "power 0"}));
    EXPECT_EQ(diff.records.GetPowerSupplyGetStatusIF(1)->GetOverTemp(), 1);
}

// Pointers are compared, not values, since two new supplies would look alike. The last check shows
// that index 1 has its own record, so the fallback is not simply one supply for every index.
TEST(SystemCardStatus, anOutOfRangeSupplyIndexGivesSupplyZero) {
    SystemCardStatus status;
    EXPECT_EQ(status.GetPowerSupplyGetStatusIF(7), status.GetPowerSupplyGetStatusIF(0));
    EXPECT_EQ(status.GetPowerSupplySetStatusIF(2), status.GetPowerSupplySetStatusIF(0));
    EXPECT_NE(status.GetPowerSupplyGetStatusIF(1), status.GetPowerSupplyGetStatusIF(0));
}

// The message has GPIO, Tally, Enet, but the calls come as Ethernet, tally, GPIO, after the card's
// own log. A failing clearlog does not stop the children; its code is returned once they have
// succeeded.
TEST(SystemCardHandler, clearsTheLogAndPassesCommandsToTheChildren) {
    SystemCardHandler handler;
    Logged<SystemCardCommands> cmd;
    auto in = ParseStore("<SystemCard Num=\"0\"><Clear /><GPIO Num=\"0\"><Clear>1</Clear></GPIO>"
                         "<Tally Num=\"0\"><Set>2</Set><Clear>4</Clear></Tally><Enet Num=\"0\"><Reset /></Enet>"
                         "</SystemCard>");
    cmd.Answer("clearlog", SYS_FAILURE);
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &cmd), SYS_FAILURE) << "the log's failure when the children succeed";
    EXPECT_EQ(cmd.calls,
              (std::vector<std::string>{"clearlog", "enet reset", "tally set 2", "tally clear 4", "gpo clear 1"}));

    cmd.Answer("gpo clear", SYS_RANGE); // the GPIO handler does not pass its commands' results on
    cmd.calls.clear();
    auto noClear = ParseStore("<SystemCard Num=\"0\"><GPIO Num=\"0\"><Clear>1</Clear></GPIO></SystemCard>");
    // Only the sign is checked, so the test does not fix which absent section supplies the code.
    // The GPIO command is sent all the same.
    EXPECT_LT(handler.ProcessXMLCommand(*noClear, &cmd), 0) << "the absent tally and Ethernet sections are reported";
    EXPECT_EQ(cmd.calls, std::vector<std::string>{"gpo clear 1"});

    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

class SystemCardConsole : public testing::Test {
protected:
    SystemCardConsole() {
        format.FormatSetHorTotalPixels(2200);
        format.FormatSetVertTotalLines(1125);
    }
    // One settings record fills three interface arguments and one status record the other three,
    // so what a console line writes can be read back from the fixture.
    int Run(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &cmd, &settings, &settings, &settings, &status, &status, &status,
                                  &format);
    }
    SystemCardHandler handler;
    SystemCardSettings settings;
    SystemCardStatus status;
    Logged<SystemCardCommands> cmd;
    VideoFormatSettings format;
    ConsoleProbe probe;
};

TEST_F(SystemCardConsole, routesConsoleNumbersToItsChildren) {
    status.GetTallySetStatusIF()->SetState(21);
    const struct {
        int number;
        const char* line;
        int result;
        const char* sent;
        std::vector<std::string> calls;
    } cases[] = {
        {10, "GPIO -s 3", SYS_OK, "GPIO -e +0000", {"gpo set 3"}},
        {11, "TALLY -?", SYS_OK, "TALLY -e +0000TALLY -t 21\n", {}},
        {11, "TALLY -c 1", SYS_OK, "TALLY -e +0000", {"tally clear 1"}},
        {12, "ENET -i 10.0.0.9 --reset", SYS_OK, "ENET -e +0000", {"enet reset"}},
        {12, "ENET -?", SYS_OK, "ENET -e +0000ENET -i 10.0.0.9 -n 255.255.255.0 -g 192.168.0.200 -d 0\n", {}},
        {13, "SYNCGEN -m 1", SYS_CMD_UNKNOWN, "SYNCGEN -e -9000", {}},
        {14, "VIDREF --mode 0 --hoffset -1100", SYS_OK, "VIDREF -e +0000", {}},
        {15, "SYSCARD --clearlog", SYS_OK, "SYSCARD -e +0000", {"clearlog"}},
        {15, "SYSCARD", SYS_BAD_OPTION, "SYSCARD -e -8999", {}},
        {62, "FRAME", SYS_CMD_UNKNOWN, "FRAME -e -9000", {}},
    };
    for (const auto& c : cases) {
        cmd.calls.clear();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.sent) << c.line;
        EXPECT_EQ(cmd.calls, c.calls) << c.line;
    }
    // VIDREF changes settings without sending a command, so its case has an empty call list and
    // its effect is checked here.
    EXPECT_EQ(settings.GetVidRefGetIF()->GetLockToInRef(), MODE_OFF);
    EXPECT_EQ(settings.GetVidRefGetIF()->GetOutHPhase(), -1100);
}

TEST_F(SystemCardConsole, queriesTheCardAndRefusesMissingInterfacesWithoutReply) {
    EXPECT_EQ(Run(15, "SYSCARD --qstatus --norecurse --clearlog"), SYS_OK);
    // Searching with rfind from position 0 can match only at the start, which makes this a prefix
    // test. Console XML is indented by two spaces, unlike the text of the stores.
    EXPECT_EQ(probe.Sent().rfind("SYSCARD -e +0000<SystemCard Num=\"0\">\n  <CardState>0</CardState>", 0), 0u)
        << probe.Sent();
    EXPECT_EQ(probe.Sent().find("PowerSupply"), std::string::npos);
    EXPECT_TRUE(cmd.calls.empty()) << "a query applies nothing";

    auto command = probe.Line(10, "GPIO -s 3");
    // One null status argument refuses the whole line, even though the same line above did no more
    // than send a command, and not even an error reply goes out.
    EXPECT_EQ(
        handler.ProcessCmd(command.get(), &cmd, &settings, &settings, &settings, &status, nullptr, &status, &format),
        SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_TRUE(cmd.calls.empty());
}

} // namespace

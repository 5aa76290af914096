/*
 * Checks the exact XML text that FrameComm's system-level commands produce and the mode each is
 * sent with. A table pairs one call per row with its expected document and send mode, and a single
 * test hands the whole table to the rig's checker. Two more tests cover what a row does not: a
 * complete video format record, compared with the text its own settings object writes, and the
 * frame settings after an echoed command.
 */
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/ControllerGlobals.h"
#include "model/VideoFormat.h"
#include "support/FakeFrame.h"
#include "support/FrameCommandRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;
// Hides the global Command type for the expectations below.

// Frame / SystemCard 0 / one section.
std::string System(int type, eDataLabel section, const std::string& body) {
    return Doc(type, Sec(DL_SystemCard, 0, Sec(section, 0, body)));
}

class FrameSystemCommandsTest : public FrameCommandRig {};

std::vector<bool> Outputs(std::initializer_list<int> on) {
    std::vector<bool> outputs(FrameComm::kGPOutputs, false);
    // The index is not checked here, so each listed output must lie between 0 and kGPOutputs - 1.
    for (int i : on)
        outputs[static_cast<size_t>(i)] = true;
    return outputs;
}
int SendGPO(FrameComm& c, const std::vector<bool>& states) {
    // SetGPOStates takes a plain bool array, and std::vector<bool> packs its bits and has no such
    // array to pass, so the states are copied out one by one. The vector must hold at least
    // kGPOutputs entries.
    bool outputs[FrameComm::kGPOutputs];
    for (int i = 0; i < FrameComm::kGPOutputs; ++i)
        outputs[i] = states[static_cast<size_t>(i)];
    return c.SetGPOStates(outputs);
}
// Actions per tally output from (output, action) pairs; the rest 0.
int SendTally(FrameComm& c, std::initializer_list<std::pair<int, int>> set) {
    // The empty braces zero the array, so an output missing from the list has action 0 and ends up
    // in neither the set nor the clear mask.
    int actions[FrameComm::kTallyOutputs] = {};
    for (const auto& [output, action] : set)
        actions[output] = action;
    return c.SetTally(actions);
}

std::vector<CommandCase> SystemCommandCases() {
    return {
        {"OutputFormatNumber", [](FrameComm& c) { return c.SetFrameOutputFormat(static_cast<eFrameFormat>(18)); },
         Doc(1, Value(DL_ResetOut, "18")), Mode_::Send},
        {"VidRef", [](FrameComm& c) { return c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_VOffset_143, -7); },
         System(2, DL_VidRef, Value(DL_VOffset_143, "-7")), Mode_::SendEcho},
        {"StaticIPAndMask", [](FrameComm& c) { return c.SetFrameStaticIPAndNetMask("10.1.2.3", "255.255.0.0"); },
         System(2, DL_Enet, Value(DL_StaticIP, "10.1.2.3") + Value(DL_StaticMask, "255.255.0.0")), Mode_::Send},
        {"StaticIP", [](FrameComm& c) { return c.SetFrameStaticIP("10.1.2.4"); },
         System(2, DL_Enet, Value(DL_StaticIP, "10.1.2.4")), Mode_::Send},
        {"Netmask", [](FrameComm& c) { return c.SetFrameNetmask("255.0.0.0"); },
         System(2, DL_Enet, Value(DL_StaticMask, "255.0.0.0")), Mode_::Send},
        {"ApplyAddress", [](FrameComm& c) { return c.ApplyFrameStaticIPAndNetMask(); },
         System(1, DL_Enet, EmptyTag(DL_Reset)), Mode_::Send},
        {"GPOMixed",
         [](FrameComm& c) {
             // Outputs 0 and 3 give 1 + 8 = 9 for the set mask; the other six of the eight give
             // 255 - 9 = 246 for the clear mask.
             return SendGPO(c, Outputs({0, 3}));
         },
         System(1, DL_GPIO, Value(DL_Set, "9") + Value(DL_Clear, "246")), Mode_::Send1500},
        {"GPOAllOn",
         [](FrameComm& c) {
             // With all eight on, the clear mask would be 0, and its element is then left out
             // rather than sent as 0.
             return SendGPO(c, Outputs({0, 1, 2, 3, 4, 5, 6, 7}));
         },
         System(1, DL_GPIO, Value(DL_Set, "255")), Mode_::Send1500},
        {"GPOAllOff", [](FrameComm& c) { return SendGPO(c, Outputs({})); }, System(1, DL_GPIO, Value(DL_Clear, "255")),
         Mode_::Send1500},
        {"TallySetAndClear",
         [](FrameComm& c) {
             // Action 2 sets and action 1 clears: output 0 gives bit 0, which is 1, and output 23
             // gives 2^23 = 8388608.
             return SendTally(c, {{0, 2}, {23, 1}});
         },
         System(1, DL_Tally, Value(DL_Set, "1") + Value(DL_Clear, "8388608")), Mode_::Send1500},
        {"TallyOnlyClear",
         [](FrameComm& c) {
             // Outputs 4 and 5 give 16 + 32 = 48. Action 3 on output 6 adds to neither mask, or
             // the clear value would be 112.
             return SendTally(c, {{4, 1}, {5, 1}, {6, 3}});
         },
         System(1, DL_Tally, Value(DL_Clear, "48")), Mode_::Send1500},
        {"TallyNothingStillSendsSection", [](FrameComm& c) { return SendTally(c, {}); }, System(1, DL_Tally, ""),
         Mode_::Send1500},
        {"ClearLog", [](FrameComm& c) { return c.ClearFrameLog(); }, System(1, DL_Clear, ""), Mode_::Send1500},
        {"Reset", [](FrameComm& c) { return c.SetReset(3); }, Doc(1, Value(DL_Reset, "3")), Mode_::Send},
        {"BlackLOS", [](FrameComm& c) { return c.SetBlackLOS(static_cast<Mode>(1)); },
         Doc(2, Value(DL_BlackOnInvalidVideo, "1")), Mode_::SendEcho},
        {"ExtDSK", [](FrameComm& c) { return c.SetExtDSKMode(2); },
         Bank(2, DL_HME, 0, Sec(DL_DSK, 0, Value(DL_ExtCutFill, "2"))), Mode_::SendEcho},
        {"KeySwap", [](FrameComm& c) { return c.SetKeySwap(1); },
         Bank(1, DL_FME, 1, EmptyTag(DL_KeySwap)), Mode_::Send},
    };
}

TEST_F(FrameSystemCommandsTest, EachCommandSendsItsDocumentWithItsSendMode) {
    ExpectEachSendsItsDocument(SystemCommandCases());
}

TEST_F(FrameSystemCommandsTest, OutputFormatRecordIsWrittenAsItsSettingsWriteIt) {
    VideoFormatSettings format;
    tag_eSysErrors status = SYS_OK;
    FrameXMLData own(static_cast<const char*>(nullptr), &status);
    // The expected text is built by hand in the order command, record, closing of the Frame
    // section, so the test follows the format's own writer instead of repeating its fields.
    FrameComm::CreateFrameCommand(XML_TYPE_SETTINGS, &own);
    format.ToXML(own, XML_QUERY_ALL, true);
    own.UnSelectSection(DL_Frame, 0);
    std::string expected;
    own.GetXMLString(expected, false, false);
    // Without this check a record missing from both texts would still compare equal below.
    ASSERT_NE(expected.find("<" + N(DL_VideoFormat) + " Num=\"0\""), std::string::npos);

    EXPECT_GE(command.SetFrameOutputFormat(format), 0);
    ASSERT_EQ(CommandDocs().size(), 1u);
    EXPECT_EQ(CommandDocs().at(0), expected);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_FALSE(dispatched[0].mode.echo);
}

TEST_F(FrameSystemCommandsTest, EchoedSystemSettingReachesTheModel) {
    ASSERT_EQ(command.SetBlackLOS(static_cast<Mode>(1)), SYS_OK);
    // Reading the settings back shows that the call changed the local model as well as producing a
    // document.
    EXPECT_EQ(static_cast<int>(GetFrameSettings()->GetBlackingMode()), 1);
}
} // namespace

/*
 * Checks the input commands of FrameComm: how a slot and input, or a crosspoint number, turns into
 * a card, channel and connector path, and which document and send mode result. The fixture plugs a
 * fixed set of cards into the frame model, because crosspoint numbers are resolved against the
 * card kinds in the slots. Tables drive the successful commands, the refused ones and the bare
 * mapping function; separate tests cover resets, video formats and the echo into the model. Setup
 * has to clear the received and dispatched lists last, since the tests count from zero.
 */
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "model/VideoFormat.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;
// Hides the global Command type for the expectations below.

const auto kSet = XML_TYPE_SETTINGS;
// Constants at namespace scope can be used in a lambda without being captured, which is why most
// lambdas below have empty brackets.
const auto kCmd = XML_TYPE_COMMAND;

// Casts without a range check, so the failure cases can pass numbers that belong to no card input.
XPTInput X(int input) {
    return static_cast<XPTInput>(input);
}

// Frame / card / channel.
std::string Chan(int type, eDataLabel card, int cardNumber, eDataLabel channel, int channelNumber,
                 const std::string& body) {
    // Sections are built from the inside out: the body is wrapped in the channel, then the card,
    // then the document. Card and channel numbers are zero-based here, unlike the slots and inputs
    // given to many of the commands.
    return Doc(type, Sec(card, cardNumber, Sec(channel, channelNumber, body)));
}
std::string NIC(int type, int card, int input, const std::string& body) {
    return Chan(type, DL_NICard, card, DL_NativeInput, input, body);
}
std::string UIC(int type, int card, int channel, const std::string& body) {
    return Chan(type, DL_UICard, card, DL_UIChannel, channel, body);
}
// Frame / UICard / UIChannel / connector 0 / UniversalInput 0.
std::string Universal(int type, int card, int channel, eDataLabel connector, const std::string& body) {
    return UIC(type, card, channel, Sec(connector, 0, Sec(DL_UniversalInput, 0, body)));
}
// The path is fixed, with no card or crosspoint parameter, because the DSK input commands lead to
// the same place whatever crosspoint they are given.
std::string DSKInput(int type, const std::string& body) {
    return Bank(type, DL_HME, 0, Sec(DL_DSK, 0, Sec(DL_DSKInpt, 0, body)));
}
// The two values that open each queried level. The tests use 0 on the levels passed through and 3
// on the section that is wanted.
std::string QueryHeader(int query) {
    return Value(DL_Query, std::to_string(query)) + Value(DL_Recursive, "1");
}

// The fitting the crosspoint cases run on: native input cards in slots 1 and 2, universal ones in 3 to 7; input 2
// of the card in slot 5 (crosspoint 26) is on its DVI connector.
class FrameInputCommandsTest : public FrameCommandRig {
protected:
    // Builds on the rig's own setup and then fits the cards. The order matters: slots first, then
    // the active connectors, then the clearing of both lists.
    void SetUp() override {
        FrameCommandRig::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the code below would go on with a half-built rig.
        if (HasFatalFailure())
            return;
        for (int slot = 1; slot <= 7; ++slot)
            SetSlot(slot, slot <= 2 ? MODULE_NATIVE_INPUT : MODULE_UNIVERSAL_INPUT);
        // Universal cards count from slot 3, so card 2 is slot 5 and channel 1 is its input 2. The
        // next call puts input 1 of slot 3 on HD15, which the slot 3 crosspoint test relies on.
        SetActiveConnector(2, 1, CONNECTOR_DVI);
        SetActiveConnector(0, 0, CONNECTOR_HD15);
        // Whatever was sent during setup must not count towards a test's documents.
        fake->ClearReceived();
        dispatched.clear();
    }

    void SetSlot(int slot, ModuleType type) { frame->SetSlotModuleType(static_cast<SlotNumber>(slot), type); }
    // Takes zero-based card and channel numbers, while SetSlot above takes a one-based slot. It
    // writes to the settings model directly and does not go through a command.
    static void SetActiveConnector(int card, int channel, tag_eConnectorType connector) {
        GetFrameSettings()
            ->GetUICardSettings(static_cast<unsigned char>(card))
            ->GetUIChannelSetIF(static_cast<unsigned char>(channel))
            ->SetActiveConnector(connector);
    }
    // Despite its name this does not suppress a reset. It replaces the timing with one that sets
    // no delay before the query that follows an input reset and allows 3000 query polls.
    void NoReset() {
        FrameCommTiming timing;
        timing.queryPolls = 3000;
        timing.inputResetQueryDelayMs = 0;
        command.SetTiming(timing);
    }
    // Expects exactly one document and one dispatch since the last clearing. A failed ASSERT
    // leaves this helper only; the calling test carries on.
    void ExpectOne(const std::string& expected, Mode_ mode) {
        ASSERT_EQ(CommandDocs().size(), 1u);
        EXPECT_EQ(CommandDocs().at(0), expected);
        ASSERT_EQ(dispatched.size(), 1u);
        ExpectMode(dispatched[0].mode, mode);
    }
};

std::vector<CommandCase> InputCommandCases() {
    // The window case copies these rectangles by value, because its lambda runs after this
    // function has returned.
    const FrameComm::DVEWindow out{1, 2, 3, 4};
    const FrameComm::DVEWindow in{5, 6, 7, 8};
    const FrameComm::DVEWindow uncropped{9, 10, 11, 12};
    const std::string window = StandardWindowRecord();
    // Slots and inputs in the calls are one-based, while the documents count from zero. Native
    // cards start at slot 1 and universal ones at slot 3, so universal slot 6, input 2 becomes
    // card 3, channel 1, and native slot 2, input 3 becomes card 1, channel 2. Connectors 1, 2 and
    // 3 select SDI, HD15 and DVI. Where a call ends in true or false, that flag chooses between
    // SendEcho and Send.
    return {
        // By crosspoint input.
        {"UniversalInputTakesItsActiveConnector",
         [](FrameComm& c) { return c.SetInputSettingINT32(kSet, DL_FreezeType, X(26), 2, true); },
         Universal(2, 2, 1, DL_DVIConn, Sec(DL_Input, 0, Value(DL_FreezeType, "2"))), Mode_::SendEcho},
        {"NativeInputHasNoConnector",
         [](FrameComm& c) { return c.SetInputSettingINT32(kCmd, DL_FreezeMode, X(47), 1, false); },
         NIC(1, 0, 1, Sec(DL_Input, 0, Value(DL_FreezeMode, "1"))), Mode_::Send},
        {"InputCommandElement", [](FrameComm& c) { return c.SetInputSettingVOID(kCmd, DL_Lock_118, X(21), false); },
         NIC(1, 1, 0, Sec(DL_Input, 0, EmptyTag(DL_Lock_118))), Mode_::Send},
        {"InputCardSettingStopsAtTheChannel",
         [](FrameComm& c) { return c.SetInputCardSettingINT32(kSet, DL_FreezeType, X(26), 1, true); },
         UIC(2, 2, 1, Value(DL_FreezeType, "1")), Mode_::SendEcho},
        {"DSKInputSetting", [](FrameComm& c) { return c.SetDSKInputSettingINT32(kSet, DL_FreezeType, X(19), 0, true); },
         DSKInput(2, Value(DL_FreezeType, "0")), Mode_::SendEcho},
        {"DSKInputCommand", [](FrameComm& c) { return c.SetDSKInputSettingVOID(kCmd, DL_Lock_118, X(19), false); },
         DSKInput(1, EmptyTag(DL_Lock_118)), Mode_::Send},
        // By card input.
        {"UniversalSettingOnItsConnector",
         [](FrameComm& c) { return c.SetUICSettingINT32(kSet, DL_CblEq, MODULE_UNIVERSAL_INPUT, 6, 2, 2, 5); },
         UIC(2, 3, 1, Sec(DL_HD15Conn, 0, Value(DL_CblEq, "5"))), Mode_::SendEcho},
        {"NativeSettingOnTheChannel",
         [](FrameComm& c) { return c.SetUICSettingINT32(kSet, DL_CblEq, MODULE_NATIVE_INPUT, 2, 3, 1, 7); },
         NIC(2, 1, 2, Value(DL_CblEq, "7")), Mode_::SendEcho},
        {"UnknownConnectorIsBuiltAsSDI",
         [](FrameComm& c) { return c.SetUICSettingINT32(kSet, DL_CblEq, MODULE_UNIVERSAL_INPUT, 4, 1, 9, 1); },
         UIC(2, 1, 0, Sec(DL_SDIConn, 0, Value(DL_CblEq, "1"))), Mode_::SendEcho},
        {"SettingText",
         [](FrameComm& c) { return c.SetUICSettingString(kSet, DL_Name_247, MODULE_UNIVERSAL_INPUT, 3, 1, 3, " Cam"); },
         UIC(2, 0, 0, Sec(DL_DVIConn, 0, Value(DL_Name_247, "Cam"))), Mode_::SendEcho},
        {"ActiveConnector", [](FrameComm& c) { return c.SetActiveConnector(MODULE_UNIVERSAL_INPUT, 7, 2, 3); },
         UIC(2, 4, 1, Value(DL_ActiveConn, "3")), Mode_::SendEcho},
        {"GammaOfTheExternalDSK", [](FrameComm& c) { return c.SetVideoGamma(DL_Gamma, MODULE_ME, 8, 1, 1, 2.2); },
         Bank(2, DL_HME, 0, Sec(DL_DSK, 0, Sec(DL_VideoColor, 0, Value(DL_Gamma, "2.200000")))), Mode_::SendEcho},
        {"GammaOfAUniversalInput",
         [](FrameComm& c) { return c.SetVideoGamma(DL_Gamma, MODULE_UNIVERSAL_INPUT, 5, 1, 3, 1.8); },
         Universal(2, 2, 0, DL_DVIConn, Sec(DL_Input, 0, Sec(DL_VideoColor, 0, Value(DL_Gamma, "1.800000")))),
         Mode_::SendEcho},
        {"ColourOfANativeInput",
         [](FrameComm& c) { return c.SetInputVideoColor(DL_BrightR, MODULE_NATIVE_INPUT, 1, 8, 1, -12); },
         NIC(2, 0, 7, Sec(DL_Input, 0, Sec(DL_VideoColor, 0, Value(DL_BrightR, "-12")))), Mode_::SendEcho},
        {"UniversalInputWindow",
         [=](FrameComm& c) {
             // Passes the rectangles in the same order and with the same numbers as the DVE window
             // case, so both can expect the same standard record under different paths.
             return c.UpdateUICMask(MODULE_UNIVERSAL_INPUT, 5, 2, 2, out, in, uncropped, 0.5, 1.25, 2.0, 3.75, 2,
                                    1.777);
         },
         Universal(2, 2, 1, DL_HD15Conn, window), Mode_::SendEcho},
        {"NativeInputCrop", [](FrameComm& c) { return c.UpdateNICMask(MODULE_NATIVE_INPUT, 2, 4, 1, -1, 2, 30, 40); },
         NIC(2, 1, 3, Sec(DL_Crop, 0, Rect4(DL_Rect, -1, 2, 30, 40))), Mode_::SendEcho},
        {"SaveUniversalConfig",
         [](FrameComm& c) { return c.SetInputConfig(INPUT_CONFIG_SAVE, MODULE_UNIVERSAL_INPUT, 3, 2, 1); },
         UIC(1, 0, 1, Sec(DL_SDIConn, 0, EmptyTag(DL_Save))), Mode_::Send},
        {"RecallDSKConfig", [](FrameComm& c) { return c.SetInputConfig(INPUT_CONFIG_RECALL, MODULE_ME, 8, 1, 1); },
         Bank(1, DL_HME, 0, Sec(DL_DSK, 0, EmptyTag(DL_Recall))), Mode_::Send},
        // Universal input by card and channel.
        {"UniversalInputSettingIs16Bit",
         [](FrameComm& c) { return c.SetUniversalInputSetting(DL_SamplePhs, 1, 0, DL_DVIConn, -3); },
         Universal(2, 1, 0, DL_DVIConn, Value(DL_SamplePhs, "-3")), Mode_::SendEcho},
    };
}

// Needs the fixture's cards and connectors: crosspoint 26 leads to card 2, channel 1 on DVI only
// because SetUp arranged it so.
TEST_F(FrameInputCommandsTest, EachCommandSendsItsDocumentWithItsSendMode) {
    ExpectEachSendsItsDocument(InputCommandCases());
}

TEST_F(FrameInputCommandsTest, MappingFailuresAreReturnedAndNothingIsSent) {
    struct Case {
        const char* name;
        std::function<int(FrameComm&)> run;
        int result;
    };
    // The exact code matters, not just failure: most cases are refused with SYS_RANGE, but
    // crosspoint 1 has to pass on SYS_FAILURE from the translation.
    const std::vector<Case> cases = {
        {"CrosspointOfNoCardInput",
         [](FrameComm& c) { return c.SetInputSettingINT32(kSet, DL_FreezeType, X(4), 1, true); }, SYS_RANGE},
        {"SystemCardCrosspoint", [](FrameComm& c) { return c.SetInputSettingVOID(kCmd, DL_Lock_118, X(35), false); },
         SYS_RANGE},
        // Without a native input card in slot 3 this crosspoint has no input; the translation's code comes back.
        {"NativeOnlyCrosspoint",
         [](FrameComm& c) { return c.SetInputSettingINT32(kSet, DL_FreezeType, X(1), 1, true); }, SYS_FAILURE},
        {"CardSettingOfNoCardInput",
         [](FrameComm& c) { return c.SetInputCardSettingINT32(kSet, DL_FreezeType, X(70), 1, true); }, SYS_RANGE},
        {"ActiveConnectorZero", [](FrameComm& c) { return c.SetActiveConnector(MODULE_UNIVERSAL_INPUT, 5, 1, 0); },
         SYS_RANGE},
        {"GammaOnADVECard", [](FrameComm& c) { return c.SetVideoGamma(DL_Gamma, MODULE_DVE, 9, 1, 1, 1.0); },
         SYS_RANGE},
        {"ColourOnUnknownConnector",
         [](FrameComm& c) { return c.SetInputVideoColor(DL_Bright, MODULE_NATIVE_INPUT, 1, 1, 4, 3); }, SYS_RANGE},
        {"SettingOnAnOutputCard",
         [](FrameComm& c) { return c.SetUICSettingINT32(kSet, DL_CblEq, MODULE_UNIVERSAL_OUTPUT, 12, 1, 1, 0); },
         SYS_RANGE},
        {"CropOnAnEmptySlot", [](FrameComm& c) { return c.UpdateNICMask(MODULE_NONE, 1, 1, 1, 0, 0, 1, 1); },
         SYS_RANGE},
        {"ResetOnAnAuxCard", [](FrameComm& c) { return c.SetInputConfig(INPUT_CONFIG_RESET, MODULE_NAC, 13, 1, 1); },
         SYS_RANGE},
    };
    // The last case asks for a reset, so the query delay is set to zero beforehand.
    NoReset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(command), c.result);
    }
    // Checked once after the loop. The lists are not cleared between cases, so a single document
    // sent by one of them is enough to fail here.
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
}

TEST_F(FrameInputCommandsTest, SlotThreeCrosspointFollowsTheCardKindTheFrameReports) {
    // Crosspoint 9 is input 5 of a native card in slot 3, or input 1 of a universal one.
    SetSlot(3, MODULE_NATIVE_INPUT);
    // The same call is made twice with only the card kind changed in between. As a native card
    // slot 3 is card 2, and crosspoint 9 gives channel 4; as a universal card it is card 0,
    // channel 0, on the HD15 connector chosen in SetUp.
    EXPECT_EQ(command.SetInputSettingINT32(kSet, DL_FreezeType, X(9), 1, true), SYS_OK);
    SetSlot(3, MODULE_UNIVERSAL_INPUT);
    EXPECT_EQ(command.SetInputSettingINT32(kSet, DL_FreezeType, X(9), 1, true), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(0), NIC(2, 2, 4, Sec(DL_Input, 0, Value(DL_FreezeType, "1"))));
    EXPECT_EQ(CommandDocs().at(1), Universal(2, 0, 0, DL_HD15Conn, Sec(DL_Input, 0, Value(DL_FreezeType, "1"))));
}

TEST_F(FrameInputCommandsTest, DSKInputIgnoresItsCrosspoint) {
    EXPECT_EQ(command.SetDSKInputSettingINT32(kSet, DL_FreezeType, X(19), 2, true), SYS_OK);
    // Crosspoint 4 is refused by the general input setting in the failure table, yet here it
    // succeeds and gives the same document as crosspoint 19.
    EXPECT_EQ(command.SetDSKInputSettingINT32(kSet, DL_FreezeType, X(4), 2, true), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(0), CommandDocs().at(1));
}

TEST_F(FrameInputCommandsTest, ResetSendsTheResetThenQueriesTheInput) {
    struct Case {
        const char* name;
        ModuleType module;
        int slot;
        int input;
        int connector;
        std::string reset;
        std::string query;
    };
    // The query names the same section that was reset. The frame and card levels carry header 0
    // and the innermost section carries 3; a level directly above that section, such as the
    // UIChannel or HME, has no header of its own.
    const std::vector<Case> cases = {
        {"Universal", MODULE_UNIVERSAL_INPUT, 4, 2, 3, UIC(1, 1, 1, Sec(DL_DVIConn, 0, EmptyTag(DL_Reset))),
         Doc(3, QueryHeader(0) +
                    Sec(DL_UICard, 1, QueryHeader(0) + Sec(DL_UIChannel, 1, Sec(DL_DVIConn, 0, QueryHeader(3)))))},
        // Without a connector section the channel itself is what is asked for.
        {"Native", MODULE_NATIVE_INPUT, 1, 3, 1, NIC(1, 0, 2, EmptyTag(DL_Reset)),
         Doc(3, QueryHeader(0) + Sec(DL_NICard, 0, QueryHeader(0) + Sec(DL_NativeInput, 2, QueryHeader(3))))},
        {"ExternalDSK", MODULE_ME, 8, 1, 1, Bank(1, DL_HME, 0, Sec(DL_DSK, 0, EmptyTag(DL_Reset))),
         Doc(3, QueryHeader(0) + Sec(DL_MECard, 0, QueryHeader(0) + Sec(DL_HME, 0, Sec(DL_DSK, 0, QueryHeader(3)))))},
    };
    NoReset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Documents and modes are read at indexes 0 and 1 below, so each case has to start with
        // empty lists.
        fake->ClearReceived();
        dispatched.clear();
        EXPECT_GE(command.SetInputConfig(INPUT_CONFIG_RESET, c.module, c.slot, c.input, c.connector), 0);
        ASSERT_EQ(CommandDocs().size(), 2u);
        EXPECT_EQ(CommandDocs().at(0), c.reset);
        EXPECT_EQ(CommandDocs().at(1), c.query);
        ASSERT_EQ(dispatched.size(), 2u);
        // The reset goes out without an echo, so the query after it is what asks the frame for the
        // input's values.
        ExpectMode(dispatched[0].mode, Mode_::Send);
        ExpectMode(dispatched[1].mode, Mode_::Query);
    }
}

TEST_F(FrameInputCommandsTest, FormatIsSentEchoedOrUnechoedWithItsReset) {
    VideoFormatSettings format;
    format.FormatSetHorActivePixels(1280);
    tag_eSysErrors status = SYS_OK;
    FrameXMLData own(static_cast<const char*>(nullptr), &status);
    // The expected body comes from the model's own writer, so this test checks the path and the
    // sending, not the layout of the format itself.
    format.ToXML(own, XML_QUERY_ALL, true);
    std::string body;
    own.GetXMLString(body, false, false);
    // Guards the expectation: if the writer left out the width set above, the comparisons below
    // could pass without showing that it was sent.
    ASSERT_NE(body.find(Value(DL_HActive, "1280")), std::string::npos);

    // Card and channel are already zero-based in this call, so 2 and 1 appear unchanged in the
    // path.
    EXPECT_GE(command.SetUICFormat(2, 1, DL_HD15Conn, format, false), 0);
    ExpectOne(Universal(2, 2, 1, DL_HD15Conn, body), Mode_::SendEcho);

    fake->ClearReceived();
    dispatched.clear();
    // With the reset requested, the format itself is no longer echoed. It goes out first as a
    // setting, followed by a command document that resets the VideoFormat section on the same
    // connector.
    EXPECT_GE(command.SetUICFormat(2, 1, DL_HD15Conn, format, true), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(0), Universal(2, 2, 1, DL_HD15Conn, body));
    EXPECT_EQ(CommandDocs().at(1), Universal(1, 2, 1, DL_HD15Conn, Sec(DL_VideoFormat, 0, EmptyTag(DL_Reset))));
    ASSERT_EQ(dispatched.size(), 2u);
    ExpectMode(dispatched[0].mode, Mode_::Send);
    ExpectMode(dispatched[1].mode, Mode_::Send);
}

TEST_F(FrameInputCommandsTest, EchoedConnectorChoiceReachesTheModel) {
    ASSERT_EQ(command.SetActiveConnector(MODULE_UNIVERSAL_INPUT, 6, 1, CONNECTOR_HD15), SYS_OK);
    // Slot 6, input 1 is card 3, channel 0, which SetUp leaves alone, so the value does not come
    // from the fixture. The model is read as soon as the command returns, without a further query.
    EXPECT_EQ(GetFrameSettings()->GetUICardSettings(3)->GetUIChannelGetIF(0)->GetActiveConnector(), CONNECTOR_HD15);
}

// Calls the mapping function directly, so it needs neither the frame nor the fixture.
TEST(ChangeSlotInputToInputValues, MapsEachCardKindAndConnector) {
    struct Case {
        const char* name;
        ModuleType module;
        int slot;
        int input;
        int connector;
        int result;
        eDataLabel card;
        eDataLabel channel;
        int cardNumber;
        int channelNumber;
        eDataLabel connectorLabel;
    };
    // A starting value for the labels. Together with -7 for the numbers it shows which outputs a
    // failing call leaves untouched.
    constexpr eDataLabel kUnset = DL_Frame;
    // Failing calls still fill in part of the result. Connector 0 on slot 7 returns SYS_RANGE but
    // gives card 4 (7 - 3), channel 0 and SDI. A slot without an input card leaves card and
    // channel as they were, yet still translates connector 3 to DVI.
    const std::vector<Case> cases = {
        {"Native", MODULE_NATIVE_INPUT, 2, 3, 1, SYS_OK, DL_NICard, DL_NativeInput, 1, 2, DL_SDIConn},
        {"Universal", MODULE_UNIVERSAL_INPUT, 4, 2, 3, SYS_OK, DL_UICard, DL_UIChannel, 1, 1, DL_DVIConn},
        {"ExternalDSK", MODULE_ME, 8, 1, 2, SYS_OK, DL_MECard, DL_HME, 0, 0, DL_HD15Conn},
        // A bad connector still gives the card and channel.
        {"ConnectorZero", MODULE_UNIVERSAL_INPUT, 7, 1, 0, SYS_RANGE, DL_UICard, DL_UIChannel, 4, 0, DL_SDIConn},
        {"NoInputCard", MODULE_DVE, 9, 1, 3, SYS_RANGE, kUnset, kUnset, -7, -7, DL_DVIConn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eDataLabel card = kUnset;
        eDataLabel channel = kUnset;
        int cardNumber = -7;
        int channelNumber = -7;
        eDataLabel connector = kUnset;
        // Created anew in each pass, so a message from an earlier case cannot satisfy the check at
        // the end.
        MessageCapture messages;
        EXPECT_EQ(ChangeSlotInputToInputValues(c.module, c.slot, c.input, c.connector, &card, &channel, &cardNumber,
                                               &channelNumber, &connector),
                  c.result);
        EXPECT_EQ(card, c.card);
        EXPECT_EQ(channel, c.channel);
        EXPECT_EQ(cardNumber, c.cardNumber);
        EXPECT_EQ(channelNumber, c.channelNumber);
        EXPECT_EQ(connector, c.connectorLabel);
        // Works in both directions: the message has to appear for connector 0 and must be absent
        // for the other connectors, including the failing DVE case.
        EXPECT_EQ(messages.Contains("ChangeSlotInputToInputValues Connector 0 is not allowed"), c.connector == 0);
    }
}
} // namespace

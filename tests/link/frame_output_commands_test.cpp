/*
 * Checks the documents FrameComm builds for output converter channels, card test patterns and
 * rasters, widescreens and clean feed, and whether each is sent, echoed, queried or merely
 * collected. Helpers nest sections into the expected text, and a table covers the calls that
 * produce one document. The other tests follow calls whose outcome depends on more: an output
 * index, a module type, a reset flag, a closed socket, a caller's document or an open batch.
 * Between StartNewXML and StopNewXML commands gather in one document that goes out at the stop. A
 * few tests also read the frame settings afterwards to see that a command reached the local model.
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
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;
// Hides the global Command type for the expectations below.

// Frame / UOCard card / UOChannel channel and the levels below it.
std::string ChnlBody(int card, int channel, const std::string& body) {
    return Sec(DL_UOCard, card, Sec(DL_UOChannel, channel, body));
}
std::string Chnl(int type, int card, int channel, const std::string& body) {
    return Doc(type, ChnlBody(card, channel, body));
}
// The type is fixed at 2 because SetOutVideoColor and SetOutVideoGamma take no type argument and
// are expected to write settings.
std::string Colour(int card, int channel, const std::string& body) {
    return Chnl(2, card, channel, Sec(DL_Output, 0, Sec(DL_VideoColor, 0, body)));
}
std::string Reset() {
    return Sec(DL_VideoFormat, 0, EmptyTag(DL_Reset));
}
// The label names both the section and the value inside it, so the nesting of DL_TestPattern in
// itself is intended.
std::string Pattern(int pattern) {
    return Sec(DL_TestPattern, 0, Value(DL_TestPattern, std::to_string(pattern)));
}
std::string Raster(int mode) {
    return Sec(DL_RasterBox, 0, Value(DL_RasterBoxMode, std::to_string(mode)));
}
// MECard 0 / bank / ME 0 / output section 0 holding the body (no Frame around it).
std::string MEOut(eDataLabel bank, int instance, eDataLabel output, const std::string& body) {
    // The bank is DL_HME or DL_FME and the instance tells the two FME banks apart. Aux buses have
    // no ME level, which is why AuxOut builds them separately.
    return Sec(bank, instance, Sec(DL_ME, 0, Sec(output, 0, body)));
}
std::string AuxOut(int bus, const std::string& body) {
    return Sec(DL_Aux, bus, Sec(DL_AUXOutput, 0, body));
}
std::string Widescreen(int type, int widescreen, const std::string& body) {
    return Doc(type, Sec(DL_Widescreen, widescreen, body));
}
// The format as its settings write themselves, outside any path.
std::string FormatText(VideoFormatSettings& format) {
    // The expected format text is taken from the settings object itself instead of being spelled
    // out. Tests that use it therefore check where the format is placed and how it is sent, not
    // which fields a format has.
    tag_eSysErrors status = SYS_OK;
    FrameXMLData own(static_cast<const char*>(nullptr), &status);
    FrameComm::CreateFrameCommand(XML_TYPE_SETTINGS, &own);
    format.ToXML(own, XML_QUERY_ALL, true);
    own.UnSelectSection(DL_Frame, 0);
    std::string text;
    own.GetXMLString(text, false, false);
    const std::string head = Open(DL_Frame, 0) + Value(DL_CmdType, "2");
    // Cuts away the Frame opening tag with its command type at the front and the Frame closing tag
    // at the back. With a 30-character head and an 8-character closing tag, a text of 100
    // characters yields the 62 characters from position 30. Only lengths are used, so the head
    // built here has to match what CreateFrameCommand writes for settings.
    return text.substr(head.size(), text.size() - head.size() - Close(DL_Frame).size());
}
std::string OutputText(FrameXMLData& document) {
    std::string text;
    document.GetXMLString(text, false, false);
    return text;
}

class FrameOutputCommandsTest : public FrameCommandRig {
protected:
    // The test owns the document and lends it to the commands through get(), so one document can
    // collect several calls and still be read afterwards.
    std::unique_ptr<FrameXMLData> NewDocument() {
        tag_eSysErrors status = SYS_OK;
        return std::make_unique<FrameXMLData>(static_cast<const char*>(nullptr), &status);
    }
};

std::vector<CommandCase> OutputCommandCases() {
    const auto set = XML_TYPE_SETTINGS;
    const auto cmd = XML_TYPE_COMMAND;
    const auto uoc = MODULE_UNIVERSAL_OUTPUT;
    const std::string window = StandardWindowRecord();
    // Where the last flag is true, the given output number does not limit the call: the NAC case
    // names bus 3 yet expects buses 0 to 7, and the MV case names output 1 yet expects 0 and 1.
    // Floating-point values are written with six decimals, so 2.2 becomes 2.200000. The plain
    // format reset is the one case here that is not echoed; the grouped reset without a document
    // is.
    return {
        {"ChannelSetting", [=](FrameComm& c) { return c.SetUOCChannelINT32(set, DL_OutputType, 1, 0, -3); },
         Chnl(2, 1, 0, Value(DL_OutputType, "-3")), Mode_::SendEcho},
        {"ChannelCommandKeepsItsType", [=](FrameComm& c) { return c.SetUOCChannelINT32(cmd, DL_OutputType, 0, 1, 7); },
         Chnl(1, 0, 1, Value(DL_OutputType, "7")), Mode_::SendEcho},
        {"OutputColour", [=](FrameComm& c) { return c.SetOutVideoColor(DL_BrightR, uoc, 2, 1, -15); },
         Colour(2, 1, Value(DL_BrightR, "-15")), Mode_::SendEcho},
        {"OutputGamma", [=](FrameComm& c) { return c.SetOutVideoGamma(DL_Gamma, uoc, 0, 0, 2.2); },
         Colour(0, 0, Value(DL_Gamma, "2.200000")), Mode_::SendEcho},
        {"FormatResetIsNotEchoed", [](FrameComm& c) { return c.ResetUOCFormat(1, 1, false); }, Chnl(1, 1, 1, Reset()),
         Mode_::Send},
        {"GroupedResetWithoutDocumentIsEchoed", [](FrameComm& c) { return c.ResetUOCFormatGrouped(0, 1, nullptr); },
         Chnl(1, 0, 1, Reset()), Mode_::SendEcho},
        {"Window",
         [](FrameComm& c) {
             // The first rectangle ends up in OWIN, the second in IWIN and the third in
             // UncroppedOWIN, although IWIN is written first. The four fractions after them are
             // the mask, followed by the aspect ratio number and the custom ratio. These arguments
             // must stay in step with the rig's StandardWindowRecord, which supplies the expected
             // text.
             return c.UpdateUOCWindow(2, 0, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, 0.5, 1.25, 2.0, 3.75, 2,
                                      1.777);
         },
         Chnl(2, 2, 0, window), Mode_::SendEcho},

        {"MVOutputPattern", [](FrameComm& c) { return c.SetMVRCardOutputTestPattern(1, 5, false); },
         Doc(2, Sec(DL_MVCard, 0, Sec(DL_MVOutput, 1, Pattern(5)))), Mode_::SendEcho},
        {"MVAllRasters", [](FrameComm& c) { return c.SetMVRCardOutputRaster(1, 1, true); },
         Doc(2, Sec(DL_MVCard, 0, Sec(DL_MVOutput, 0, Raster(1)) + Sec(DL_MVOutput, 1, Raster(1)))), Mode_::SendEcho},
        {"UOCOutputPattern", [](FrameComm& c) { return c.SetUOCardOutputTestPattern(2, 1, 9, false); },
         Doc(2, ChnlBody(2, 1, Sec(DL_Output, 0, Pattern(9)))), Mode_::SendEcho},
        {"UOCAllRasters", [](FrameComm& c) { return c.SetUOCardOutputRaster(1, 0, 1, true); },
         Doc(2, Sec(DL_UOCard, 1,
                    Sec(DL_UOChannel, 0, Sec(DL_Output, 0, Raster(1))) +
                        Sec(DL_UOChannel, 1, Sec(DL_Output, 0, Raster(1))))),
         Mode_::SendEcho},
        {"NACOutputRaster", [](FrameComm& c) { return c.SetNACardOutputRaster(1, 6, 0, false); },
         Doc(2, Sec(DL_NACard, 1, AuxOut(6, Raster(0)))), Mode_::SendEcho},
        {"NACAllPatterns", [](FrameComm& c) { return c.SetNACardOutputTestPattern(0, 3, 2, true); },
         Doc(2, Sec(DL_NACard, 0,
                    AuxOut(0, Pattern(2)) + AuxOut(1, Pattern(2)) + AuxOut(2, Pattern(2)) + AuxOut(3, Pattern(2)) +
                        AuxOut(4, Pattern(2)) + AuxOut(5, Pattern(2)) + AuxOut(6, Pattern(2)) + AuxOut(7, Pattern(2)))),
         Mode_::SendEcho},

        {"WSTypeOtherThanNoneSendsOnlyTheType",
         [](FrameComm& c) { return c.SetWSType(1, static_cast<eWidescreenType>(2)); },
         Widescreen(2, 1, Value(DL_WSType, "2")), Mode_::SendEcho},
        {"WSReset", [](FrameComm& c) { return c.SetWSResetCMD(2); }, Widescreen(1, 2, EmptyTag(DL_Reset)),
         Mode_::SendEcho},
        {"WSAssignedOutputs",
         [](FrameComm& c) {
             // Array position becomes screen number: entry 0 goes to Screen0 and entry 5 to
             // Screen5. The call receives a bare pointer and no length, and six values are
             // expected, so the array needs six entries.
             const unsigned char screens[] = {1, 0, 1, 1, 0, 0};
             return c.SetWSAssignedOutputs(0, screens);
         },
         Widescreen(2, 0,
                    Value(DL_Screen0, "1") + Value(DL_Screen1, "0") + Value(DL_Screen2, "1") + Value(DL_Screen3, "1") +
                        Value(DL_Screen4, "0") + Value(DL_Screen5, "0")),
         Mode_::SendEcho},
        {"WSOverlapNegative", [](FrameComm& c) { return c.SetWSOverlap(DL_VOverlap, 1, -12); },
         Widescreen(2, 1, Value(DL_VOverlap, "-12")), Mode_::SendEcho},
        {"WSSourcePos", [](FrameComm& c) { return c.SetWSSourcePos(DL_SrcHPos, 0, 300); },
         Widescreen(2, 0, Value(DL_SrcHPos, "300")), Mode_::SendEcho},
        {"WSGamma", [](FrameComm& c) { return c.SetWSGamma(DL_HGamma, 2, 1.8); },
         Widescreen(2, 2, Value(DL_HGamma, "1.800000")), Mode_::SendEcho},
        {"WSFeather", [](FrameComm& c) { return c.SetWSFeatherMode(0, static_cast<Mode>(1)); },
         Widescreen(2, 0, Value(DL_FeatherMode, "1")), Mode_::SendEcho},
        {"WSDefaults", [](FrameComm& c) { return c.SetWSValuesToDefault(1); },
         Widescreen(2, 1,
                    Value(DL_HOverlap, "0") + Value(DL_VOverlap, "0") + Value(DL_FeatherMode, "0") +
                        Value(DL_HGamma, "1.000000") + Value(DL_VGamma, "1.000000") + Value(DL_SrcHPos, "0") +
                        Value(DL_SrcVPos, "0")),
         Mode_::SendEcho},
    };
}

TEST_F(FrameOutputCommandsTest, EachCommandSendsItsDocumentOnceWithItsSendMode) {
    ExpectEachSendsItsDocument(OutputCommandCases());
}

// ---------------------------------------------------------------------------------------------------------------
// M/E card outputs

struct MEOutputCase {
    // Cast to tag_eME_TP for the call; the number alone selects the bank, the instance and the
    // output.
    int index;
    std::string output; // below MECard 0
};

TEST_F(FrameOutputCommandsTest, EachMECardOutputIndexReachesItsOwnOutput) {
    // Indexes 0 to 8 run through three banks of three outputs: HME 0, FME 0, then FME 1, each as
    // PGM, PST, CLN. Index 7 is thus the third bank (7 / 3 = 2) and its second output (7 % 3 = 1),
    // the PST output of FME 1. From 9 onwards the index minus 9 is the aux bus, so 14 reaches bus
    // 5.
    const std::vector<MEOutputCase> cases = {
        {0, MEOut(DL_HME, 0, DL_PGMOutput, Pattern(3))},
        {1, MEOut(DL_HME, 0, DL_PSTOutput, Pattern(3))},
        {2, MEOut(DL_HME, 0, DL_CLNOutput, Pattern(3))},
        {3, MEOut(DL_FME, 0, DL_PGMOutput, Pattern(3))},
        {5, MEOut(DL_FME, 0, DL_CLNOutput, Pattern(3))},
        {6, MEOut(DL_FME, 1, DL_PGMOutput, Pattern(3))},
        {7, MEOut(DL_FME, 1, DL_PSTOutput, Pattern(3))},
        {8, MEOut(DL_FME, 1, DL_CLNOutput, Pattern(3))},
        {9, AuxOut(0, Pattern(3))},
        {10, AuxOut(1, Pattern(3))},
        {14, AuxOut(5, Pattern(3))},
    };
    for (const MEOutputCase& c : cases) {
        SCOPED_TRACE(c.index);
        // Emptying the fake's record on each pass keeps the size check below about this index
        // alone.
        fake->ClearReceived();
        EXPECT_EQ(command.SetMECardOutputTestPatterns(static_cast<tag_eME_TP>(c.index), 3, false), SYS_OK);
        ASSERT_EQ(CommandDocs().size(), 1u);
        EXPECT_EQ(CommandDocs().at(0), Doc(2, Sec(DL_MECard, 0, c.output)));
    }
    fake->ClearReceived();
    // The raster command has to resolve its index the same way as the pattern command, so index 7
    // leads to FME 1 PST here as well.
    EXPECT_EQ(command.SetMECardOutputRaster(static_cast<tag_eME_TP>(7), 1, false), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 1u);
    EXPECT_EQ(CommandDocs().at(0), Doc(2, Sec(DL_MECard, 0, MEOut(DL_FME, 1, DL_PSTOutput, Raster(1)))));
}

TEST_F(FrameOutputCommandsTest, AllMECardOutputsGoInOneDocumentSentOnce) {
    // Index 4 alone would mean the PST output of FME 0; with the flag set it must not narrow the
    // result.
    EXPECT_EQ(command.SetMECardOutputRaster(static_cast<tag_eME_TP>(4), 0, true), SYS_OK);
    std::string card;
    // Three banks with three outputs each and six aux buses make 15 outputs. The loops append them
    // in the order the command writes them, since the comparison is on the finished text.
    for (const auto& [bank, instance] : {std::pair{DL_HME, 0}, std::pair{DL_FME, 0}, std::pair{DL_FME, 1}})
        card += Sec(
            bank, instance,
            Sec(DL_ME, 0,
                Sec(DL_PGMOutput, 0, Raster(0)) + Sec(DL_PSTOutput, 0, Raster(0)) + Sec(DL_CLNOutput, 0, Raster(0))));
    for (int bus = 0; bus < 6; ++bus)
        card += AuxOut(bus, Raster(0));
    ASSERT_EQ(CommandDocs().size(), 1u);
    EXPECT_EQ(CommandDocs().at(0), Doc(2, Sec(DL_MECard, 0, card)));
    ASSERT_EQ(dispatched.size(), 1u);
    ExpectMode(dispatched[0].mode, Mode_::SendEcho);
}

TEST_F(FrameOutputCommandsTest, UnknownMECardOutputIsLoggedAndAddsNothing) {
    MessageCapture log;
    auto mine = NewDocument();
    // The values lie just outside the valid range on both sides: 14 is the last aux bus and 0 the
    // first ME output.
    for (int index : {15, -1}) {
        SCOPED_TRACE(index);
        log.Clear();
        // An unknown output still returns SYS_OK, so a caller cannot detect it from the result;
        // the log line is the visible sign. The calls with and without a document must both leave
        // nothing behind.
        EXPECT_EQ(command.SetMECardOutputTestPatterns(static_cast<tag_eME_TP>(index), 1, false), SYS_OK);
        EXPECT_EQ(command.SetMECardOutputRaster(static_cast<tag_eME_TP>(index), 1, false, mine.get()), SYS_OK);
        EXPECT_TRUE(log.Contains("FrameComm:: Output " + std::to_string(index) + " not handled")) << log.All();
    }
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
    EXPECT_TRUE(mine->IsCurrentSectionEmpty());
}

// ---------------------------------------------------------------------------------------------------------------
// Output converter channels

TEST_F(FrameOutputCommandsTest, ColourAndGammaAreOnlyForOutputConverterCards) {
    auto mine = NewDocument();
    // The module type acts as a filter: for these four the setters return SYS_OK but neither
    // dispatch nor touch the caller's document. The table uses MODULE_UNIVERSAL_OUTPUT, the type
    // for which they do write.
    for (ModuleType module : {MODULE_ME, MODULE_NAC, MODULE_MULTIVIEWER, MODULE_NONE}) {
        SCOPED_TRACE(static_cast<int>(module));
        EXPECT_EQ(command.SetOutVideoColor(DL_ContrR, module, 0, 0, 5), SYS_OK);
        EXPECT_EQ(command.SetOutVideoGamma(DL_Gamma, module, 0, 0, 1.5), SYS_OK);
        EXPECT_EQ(command.SetOutVideoColor(DL_ContrR, module, 0, 0, 5, mine.get()), SYS_OK);
        EXPECT_EQ(command.SetOutVideoGamma(DL_Gamma, module, 0, 0, 1.5, mine.get()), SYS_OK);
    }
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
    EXPECT_TRUE(mine->IsCurrentSectionEmpty());
}

TEST_F(FrameOutputCommandsTest, FormatWithoutResetIsSentAndEchoed) {
    VideoFormatSettings format;
    const std::string body = FormatText(format);
    // Guards the expectation itself: if FormatText had cut away too much, the comparison below
    // would be against a damaged body.
    ASSERT_NE(body.find(Open(DL_VideoFormat, 0)), std::string::npos);
    EXPECT_GE(command.SetUOCFormat(1, 0, format, false), 0);
    ASSERT_EQ(CommandDocs().size(), 1u);
    EXPECT_EQ(CommandDocs().at(0), Chnl(2, 1, 0, body));
    ASSERT_EQ(dispatched.size(), 1u);
    ExpectMode(dispatched[0].mode, Mode_::SendEcho);
}

TEST_F(FrameOutputCommandsTest, FormatWithResetSendsTwoUnechoedDocumentsAndNoQuery) {
    VideoFormatSettings format;
    const int queries = fake->QueriesAnswered(); // the link's own full-state query at open counts too
    // The format goes first as settings and the reset follows as a command for the same channel.
    // Both are dispatched without echo, unlike a format sent without a reset, so the flag changes
    // the mode of the first document too.
    EXPECT_GE(command.SetUOCFormat(2, 1, format, true), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(0), Chnl(2, 2, 1, FormatText(format)));
    EXPECT_EQ(CommandDocs().at(1), Chnl(1, 2, 1, Reset()));
    ASSERT_EQ(dispatched.size(), 2u);
    ExpectMode(dispatched[0].mode, Mode_::Send);
    ExpectMode(dispatched[1].mode, Mode_::Send);
    EXPECT_EQ(fake->QueriesAnswered(), queries);
}

TEST_F(FrameOutputCommandsTest, FailedFormatIsNotFollowedByItsReset) {
    command.CloseSocket();
    DropLinkRequests();
    VideoFormatSettings format;
    // The negative result of the format stops the sequence, so a single dispatch is expected.
    // SetWSType with type 0 behaves differently and goes on to its reset after a failure.
    EXPECT_LT(command.SetUOCFormat(0, 0, format, true), 0);
    EXPECT_EQ(dispatched.size(), 1u);
}

TEST_F(FrameOutputCommandsTest, ResetWithRequeryAsksForTheWholeChannel) {
    const int queries = fake->QueriesAnswered();
    // Sends the reset, then a type 3 document for the same channel. The count is read beforehand
    // so that exactly one more answered query can be attributed to this call.
    EXPECT_GE(command.ResetUOCFormat(1, 0, true), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(0), Chnl(1, 1, 0, Reset()));
    // The two outer levels, Frame and UOCard 1, carry Query 0, while the channel itself carries
    // Query 3. All three have Recursive set to 1, so this string serves the outer levels but not
    // the innermost one.
    const std::string asked = Value(DL_Query, "0") + Value(DL_Recursive, "1");
    EXPECT_EQ(CommandDocs().at(1),
              Doc(3, asked + Sec(DL_UOCard, 1,
                                 asked + Sec(DL_UOChannel, 0, Value(DL_Query, "3") + Value(DL_Recursive, "1")))));
    ASSERT_EQ(dispatched.size(), 2u);
    ExpectMode(dispatched[0].mode, Mode_::Send);
    ExpectMode(dispatched[1].mode, Mode_::Query);
    EXPECT_EQ(fake->QueriesAnswered(), queries + 1);
}

TEST_F(FrameOutputCommandsTest, GroupedFormsWriteIntoTheCallersDocumentAndSendNothing) {
    VideoFormatSettings format;
    auto formats = NewDocument();
    auto resets = NewDocument();
    // Formats are settings and resets are commands, and a document has one command type, so each
    // kind collects in a document of its own. Both channels must land under a single UOCard 1
    // section.
    for (int channel : {0, 1}) {
        EXPECT_EQ(command.SetUOCFormatGrouped(1, channel, format, formats.get()), SYS_OK);
        EXPECT_EQ(command.ResetUOCFormatGrouped(1, channel, resets.get()), SYS_OK);
    }
    auto tests = NewDocument();
    EXPECT_EQ(command.SetUOCardOutputTestPattern(0, 1, 4, false, tests.get()), SYS_OK);
    EXPECT_EQ(command.SetMVRCardOutputRaster(0, 1, false, tests.get()), SYS_OK);
    // The raster call before this one wrote to MVCard, yet the value has to go back into the
    // UOChannel 1 section opened by the pattern call. The expected text therefore has OutputType
    // beside Output, ahead of MVCard.
    EXPECT_EQ(command.SetUOCChannelINT32(XML_TYPE_SETTINGS, DL_OutputType, 0, 1, 2, tests.get()), SYS_OK);
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());

    const std::string body = FormatText(format);
    EXPECT_EQ(OutputText(*formats), Doc(2, Sec(DL_UOCard, 1, Sec(DL_UOChannel, 0, body) + Sec(DL_UOChannel, 1, body))));
    EXPECT_EQ(OutputText(*resets),
              Doc(1, Sec(DL_UOCard, 1, Sec(DL_UOChannel, 0, Reset()) + Sec(DL_UOChannel, 1, Reset()))));
    EXPECT_EQ(
        OutputText(*tests),
        Doc(2, Sec(DL_UOCard, 0, Sec(DL_UOChannel, 1, Sec(DL_Output, 0, Pattern(4)) + Value(DL_OutputType, "2"))) +
                   Sec(DL_MVCard, 0, Sec(DL_MVOutput, 0, Raster(1)))));
}

TEST_F(FrameOutputCommandsTest, WindowJoinsAnOpenBatch) {
    ASSERT_EQ(command.StartNewXML(), SYS_OK);
    EXPECT_EQ(command.UpdateUOCWindow(0, 1, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, 0, 0, 0, 0, 0, 1.0), SYS_OK);
    // Same channel as the call above, with 40 in place of 4 and aspect ratio 1 in place of 0. The
    // batch must end up with one PIP section holding the later values, not two sections or a
    // mixture.
    EXPECT_EQ(command.UpdateUOCWindow(0, 1, {1, 2, 3, 40}, {5, 6, 7, 8}, {9, 10, 11, 12}, 0, 0, 0, 0, 1, 1.0), SYS_OK);
    EXPECT_TRUE(CommandDocs().empty());
    EXPECT_GE(command.StopNewXML(), 0);
    ASSERT_EQ(CommandDocs().size(), 1u);
    const std::string zeroMask = Value(DL_MaskTop, "0.000000") + Value(DL_MaskBottom, "0.000000") +
                                 Value(DL_MaskLeft, "0.000000") + Value(DL_MaskRight, "0.000000");
    // The second window replaces the first.
    EXPECT_EQ(CommandDocs().at(0), Chnl(2, 0, 1,
                                        Sec(DL_PIP, 0,
                                            Rect4(DL_IWIN, 5, 6, 7, 8) + Rect4(DL_OWIN, 1, 2, 3, 40) +
                                                Rect4(DL_UncroppedOWIN, 9, 10, 11, 12) + Sec(DL_PipMask, 0, zeroMask) +
                                                Value(DL_PipAR, "1") + Value(DL_PipCustomAR, "1.000000"))));
}

// ---------------------------------------------------------------------------------------------------------------
// Widescreens

TEST_F(FrameOutputCommandsTest, WidescreenTypeNoneSendsTheTypeThenAReset) {
    // Type 0 is the special case: the type is sent as settings and a reset for the same widescreen
    // follows as a command. Other types send the first document alone, as the table shows with
    // type 2.
    EXPECT_GE(command.SetWSType(2, static_cast<eWidescreenType>(0)), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(0), Widescreen(2, 2, Value(DL_WSType, "0")));
    EXPECT_EQ(CommandDocs().at(1), Widescreen(1, 2, EmptyTag(DL_Reset)));
}

TEST_F(FrameOutputCommandsTest, WidescreenTypeNoneStillSendsTheResetAfterAFailure) {
    command.CloseSocket();
    DropLinkRequests();
    // The failure is reported in the result but does not hold back the second document, so both
    // must be in dispatched although the socket is closed.
    EXPECT_LT(command.SetWSType(0, static_cast<eWidescreenType>(0)), 0);
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[1].text, Widescreen(1, 0, EmptyTag(DL_Reset)));
}

TEST_F(FrameOutputCommandsTest, WidescreenTypeIsAppliedLocally) {
    ASSERT_EQ(command.SetWSType(1, static_cast<eWidescreenType>(3)), SYS_OK);
    // Read directly after the call, so the settings have to be updated by the time SetWSType
    // returns.
    EXPECT_EQ(static_cast<int>(GetFrameSettings()->GetWidescreenSettings(1)->GetType()), 3);
}

// ---------------------------------------------------------------------------------------------------------------
// Clean feed

struct CleanFeedCase {
    // Shown by SCOPED_TRACE so that a failing pass of the loop can be told apart.
    const char* name;
    ePanelType panel;
    int bank;
    int output;
    // The complete document including its type, whereas MEOutputCase stores just the part below
    // MECard.
    std::string expected;
};

std::string BucketBody(int bucket, int crosspoint) {
    // Buckets sit directly under Frame, beside MECard, so this text is appended after CleanOut
    // instead of being nested in it.
    return Sec(DL_Bkts, 0, Sec(DL_SrcBkt, 0, Sec(DL_Src, bucket, XptBody(crosspoint))));
}
std::string CleanOut(eDataLabel bank, int instance, int output) {
    return Sec(DL_MECard, 0, Sec(bank, instance, Sec(DL_ME, 0, Value(DL_CleanOut, std::to_string(output)))));
}

TEST_F(FrameOutputCommandsTest, CleanFeedWritesTheSelectionAndTheMEsBucketInOneDocument) {
    // HME 0 uses bucket 36, FME 0 bucket 37 and FME 1 bucket 38. The crosspoint depends on the ME
    // as well as on the selection: selection 2 gives 17 on the half ME but 61 on FME 0. Selection
    // 5 has no crosspoint, so the bucket is left out of the document, and an aux panel writes its
    // selection under DL_Aux with no bucket at all.
    const std::vector<CleanFeedCase> cases = {
        {"HalfMEProgram", HALF_MIXER_PANEL, 0, 6, Doc(2, CleanOut(DL_HME, 0, 6) + BucketBody(36, 5))},
        {"HalfMEClean", HALF_MIXER_PANEL, 0, 2, Doc(2, CleanOut(DL_HME, 0, 2) + BucketBody(36, 17))},
        {"ME1Clean", MIXER_PANEL, 0, 2, Doc(2, CleanOut(DL_FME, 0, 2) + BucketBody(37, 61))},
        {"ME2Normal", MIXER_PANEL, 1, 4, Doc(2, CleanOut(DL_FME, 1, 4) + BucketBody(38, 29))},
        {"NoCrosspointLeavesTheBucket", MIXER_PANEL, 0, 5, Doc(2, CleanOut(DL_FME, 0, 5))},
        {"AuxHasNoCleanFeedBucket", AUX_PANEL, 1, 2, Doc(2, CleanOut(DL_Aux, 1, 2))},
    };
    for (const CleanFeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake->ClearReceived();
        // Both records are checked for exactly one entry per case, so both are emptied on each
        // pass.
        dispatched.clear();
        EXPECT_EQ(command.SetMECleanFeedOutput(c.panel, c.bank, static_cast<eCLNOut>(c.output)), SYS_OK);
        ASSERT_EQ(CommandDocs().size(), 1u);
        EXPECT_EQ(CommandDocs().at(0), c.expected);
        ASSERT_EQ(dispatched.size(), 1u);
        ExpectMode(dispatched[0].mode, Mode_::SendEcho);
    }
}

TEST_F(FrameOutputCommandsTest, CleanFeedJoinsAnOpenBatchAndReachesTheModel) {
    ASSERT_EQ(command.StartNewXML(), SYS_OK);
    EXPECT_EQ(command.SetMECleanFeedOutput(MIXER_PANEL, 1, static_cast<eCLNOut>(3)), SYS_OK);
    // While the batch is open even the local echo is held back, so the model checks have to come
    // after StopNewXML.
    EXPECT_TRUE(dispatched.empty());
    EXPECT_GE(command.StopNewXML(), 0);
    ASSERT_EQ(CommandDocs().size(), 1u);
    EXPECT_EQ(CommandDocs().at(0), Doc(2, CleanOut(DL_FME, 1, 3) + BucketBody(38, 45)));

    FrameSettings* settings = GetFrameSettings();
    EXPECT_EQ(static_cast<int>(settings->GetMECardSettings().GetFMESettings(1)->GetMESettings()->GetCLNOut()), 3);
    // The clean feed has two effects in the model: the selection in the ME settings, and bucket 38
    // pointing at crosspoint 45 with source type 0. Checking one would not show that the other was
    // applied.
    const SrcSettings& bucket = settings->GetBucketsSettings().GetSrcBuckets().GetBucket(38);
    EXPECT_EQ(static_cast<int>(bucket.GetSrcType()), 0);
    EXPECT_EQ(static_cast<int>(bucket.GetXPTInput()), 45);
}

TEST_F(FrameOutputCommandsTest, CleanFeedOnARefusedPanelBuildsNothing) {
    // A panel value the command refuses gives SYS_RANGE before anything is built, in contrast to
    // an unknown ME card output, which is logged and returns SYS_OK.
    EXPECT_EQ(command.SetMECleanFeedOutput(static_cast<ePanelType>(7), 0, static_cast<eCLNOut>(2)), SYS_RANGE);
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
}
} // namespace

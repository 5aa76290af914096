/*
 * Checks a DVE card's records and the handler that fills them from XML and console lines. Values
 * carry flags: several tests clear them with UnSetAll, apply input and write the records back, so
 * the text shows what the input reached. The handler is built with a card number and skips XML
 * sections for other cards; below that, channel and key frame numbers choose the record. CallIF
 * passes flagged values on to another settings interface. The last test reads a moving window out
 * of the same records and turns it into the keyer's cursor range.
 */
#include "model/DVECard.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The expected list comes to 57 sections: the card, then for two channels the channel, its effect
// and two key frames of 13 sections, so 1 + 2 * (2 + 2 * 13). Order counts too, because the
// vectors are compared element by element.
TEST(DVECardRecords, aFreshCardWritesBothChannelsWithTheirEffectsAndKeyFrames) {
    DVECardSettings settings(1);
    DVECardStatus status(1);
    const std::string text = Written(settings, status, XML_QUERY_SETTINGS, true);
    // The first entry stands for the key frame itself and is skipped below, since its number
    // changes; the other twelve are the same for both key frames.
    const std::vector<std::string> keyFrame = {"KyFrm",    "PIP0",    "IWIN0",       "OWIN0", "UncroppedOWIN0",
                                               "PipMask0", "DVESrc0", "VideoColor0", "Brdr0", "Color0",
                                               "Shdw0",    "Color0",  "Rect0"};
    std::vector<std::string> expected = {"DVECard1"};
    for (const char* channel : {"0", "1"}) {
        expected.push_back(std::string("DVEChnl") + channel);
        expected.push_back("DVEEfct0");
        for (const char* number : {"0", "1"}) {
            expected.push_back(std::string("KyFrm") + number);
            expected.insert(expected.end(), keyFrame.begin() + 1, keyFrame.end());
        }
    }
    EXPECT_EQ(NumberedSections(text), expected);
    // Names join the slot and the channel counted from one: card 1 goes with slot 10, so channel 0
    // becomes DVE_10_1.
    EXPECT_NE(text.find("<DVEChnl Num=\"0\">\n<DVEName>DVE_10_1</DVEName>\n<Sharp>0</Sharp>\n<Flick>20</Flick>\n"
                        "<Motion>15</Motion>\n<DIntclr>0</DIntclr>\n<XPTOut>71</XPTOut>\n"),
              std::string::npos);
    EXPECT_NE(text.find("<DVEName>DVE_10_2</DVEName>"), std::string::npos);
    EXPECT_EQ(Written(settings, status, XML_QUERY_SETTINGS, false), "") << "the card has no value of its own";
}

// A round trip: the section goes in through the handler, a query comes out, and the two texts must
// agree byte for byte. The literal therefore has to keep the writer's element order, line breaks
// and number format, such as 62.500000 for the opacity.
TEST(DVECardHandler, aDVECardSubtreeIsAppliedAndWrittenBackAsItCame) {
    // Everything below is what the records then hold flagged, so it is written back exactly.
    const std::string subtree =
        "<DVECard Num=\"1\">\n"
        "<Card Num=\"0\">\n<CardState>2</CardState>\n</Card>\n"
        "<DVEChnl Num=\"0\">\n<Sharp>-4</Sharp>\n<XPTOut>12</XPTOut>\n</DVEChnl>\n"
        "<DVEChnl Num=\"1\">\n"
        "<DVEName>Corner</DVEName>\n"
        "<DVEEfct Num=\"0\">\n<AutoTransIP>1</AutoTransIP>\n"
        "<Arm>1</Arm>\n<ActvKyFrm>1</ActvKyFrm>\n<TransPos>1024</TransPos>\n<TransCurve>1</TransCurve>\n"
        "<KyFrm Num=\"1\">\n<Opacity>62.500000</Opacity>\n<DVEFlp>3</DVEFlp>\n"
        "<PIP Num=\"0\">\n<PipAR>1778</PipAR>\n<PipCustomAR>1.778000</PipCustomAR>\n"
        "<OWIN Num=\"0\">\n<HPos>960</HPos>\n<Vpos>0</Vpos>\n<HSize>960</HSize>\n<VSize>540</VSize>\n</OWIN>\n"
        "</PIP>\n"
        "<DVESrc Num=\"0\">\n<XPTInput>12</XPTInput>\n</DVESrc>\n"
        "<Brdr Num=\"0\">\n<BrdrTyp>1</BrdrTyp>\n<Color Num=\"0\">\n<Y>30000</Y>\n</Color>\n</Brdr>\n"
        "<Shdw Num=\"0\">\n<Mode>1</Mode>\n"
        "<Rect Num=\"0\">\n<HPos>-5</HPos>\n<Vpos>5</Vpos>\n<HSize>90</HSize>\n<VSize>90</VSize>\n</Rect>\n"
        "</Shdw>\n</KyFrm>\n</DVEEfct>\n</DVEChnl>\n</DVECard>\n";
    DVECardHandler handler(1);
    DVECardSettings settings(1);
    DVECardStatus status(1);
    // New settings start out flagged, so without this the query would write their defaults as
    // well.
    settings.UnSetAll();
    status.UnSetAll();
    // With card 0's section standing first, a handler that took the first DVECard section whatever
    // its number would leave a sharpness of 9.
    auto in = ParseStore("<DVECard Num=\"0\"><DVEChnl Num=\"0\"><Sharp>9</Sharp></DVEChnl></DVECard>" + subtree);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);

    // A query of the whole card writes, section by section, the status and then the settings.
    auto query = EmptyStore();
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*query, *out, &settings, &status, XML_QUERY_ALL), SYS_OK);
    // Status and settings share an element where both have values: in DVEEfct, AutoTransIP comes
    // from the status and Arm onward from the settings.
    EXPECT_EQ(Text(*out), subtree);
}

// One value must yield exactly its own path when written: the card, channel 0 and the sharpness,
// with nothing for channel 1 or the effects.
TEST(DVECardHandler, aSectionWithOneChannelValueReachesOnlyThatChannel) {
    DVECardHandler handler(1);
    DVECardSettings settings(1);
    DVECardStatus status(1);
    settings.UnSetAll();
    status.UnSetAll();
    auto in = ParseStore("<DVECard Num=\"1\"><DVEChnl Num=\"0\"><Sharp>3</Sharp></DVEChnl></DVECard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_EQ(Written(settings, status, XML_QUERY_ALL, true),
              "<DVECard Num=\"1\">\n<DVEChnl Num=\"0\">\n<Sharp>3</Sharp>\n</DVEChnl>\n</DVECard>\n");
    // With both records missing the call fails, even though the section matches this card.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
    // A section for another card is no error: the call answers SYS_OK and the sharpness stays at 3
    // instead of becoming 5.
    auto other = ParseStore("<DVECard Num=\"0\"><DVEChnl Num=\"0\"><Sharp>5</Sharp></DVEChnl></DVECard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &settings, &status), SYS_OK);
    EXPECT_EQ(settings.GetDVEChannelSettings(0)->GetSharpness(), 3);
}

// A set interface that records the brackets and may decline to be set at all.
class Target : public DVECardSettings {
public:
    // CallIF asks this before it opens the brackets or copies a value; false makes it leave the
    // target alone.
    bool NeedToSetIF() override { return need; }
    // The failure answered here and by EndChunk must neither stop the copy nor show in CallIF's
    // result.
    int StartChunk() override {
        calls.push_back("start");
        return SYS_FAILURE;
    }
    int EndChunk() override {
        calls.push_back("end");
        return SYS_FAILURE;
    }
    bool need = true;
    // Keeps the brackets in call order, so a test can see that start came before end and that
    // neither came twice.
    std::vector<std::string> calls;
};

// Takes CallIF through a target that declines, one that accepts and a null one, then tries
// DiffAndCallIF. The source keeps a single flagged value, channel 1's flicker filter of 3, so
// nothing else can turn up in a target.
TEST(DVECardSettings, callIFBracketsTheTargetAndAnswersZero) {
    DVECardSettings source(0);
    source.UnSetAll();
    source.GetDVEChannelSettings(1)->SetFlickerFilter(3);

    Target declining;
    declining.need = false;
    declining.UnSetAll();
    // The card's trace needs a debug level of 100: at 99 the call is silent, at 100 it writes one
    // message.
    source.DebugMode(99, "DVE9:", false);
    MessageCapture capture;
    EXPECT_EQ(source.CallIF(&declining), SYS_OK);
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    source.DebugMode(100, "DVE9:", false);
    EXPECT_EQ(source.CallIF(&declining), SYS_OK);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[DVE9:]DVECardSettings::CallIF\n"}))
        << "traced before the target is asked";
    // Declining counts as success: CallIF answered SYS_OK, but no bracket was opened and no value
    // arrived.
    EXPECT_TRUE(declining.calls.empty());
    EXPECT_FALSE(declining.AnythingSet());
    source.DebugMode(0, "", false);

    Target target;
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    // Both brackets were called although both answer SYS_FAILURE, and the value checked next shows
    // that the failed start did not stop the transfer.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(target.GetDVEChannelSettings(1)->GetFlickerFilter(), 3);
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);

    // The list still holds the brackets of the CallIF above and must be emptied before the next
    // check.
    target.calls.clear();
    // The source is compared with itself, so no value differs and there is nothing to send; the
    // answer is still success.
    EXPECT_EQ(source.DiffAndCallIF(&target, &source), SYS_OK);
    EXPECT_TRUE(target.calls.empty()) << "no brackets for a difference";
}

// The records stand in for the live card, with the command log for its commands.
class DVECardConsole : public testing::Test {
public:
    // Returns the handler's result; the reply text is read separately through the probe's Sent().
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &log, settings, status); }
    // Follows the pointers without checks, so channel and keyFrame have to be numbers the card
    // has, 0 or 1.
    KeyFrameSettings& KeyFrame(unsigned char channel, unsigned char keyFrame) {
        return *settings.GetDVEChannelSettings(channel)->GetDVEEffectSettings()->GetKeyFrameSettings(keyFrame);
    }

    DVECardHandler handler{0};
    DVECardSettings settings{0};
    DVECardStatus status{0};
    Logged<DVECardCommands> log;
    ConsoleProbe probe;
};

// The channel may be given as --ch or --channel and the key frame as --kf or --keyframe. A missing
// or unknown number, as in --ch 2, is SYS_BAD_OPTION and replies -8999; a command the card does
// not serve replies -9000. COLOR lands in the border's colour and RECT in the shadow's rectangle,
// as their checks read.
TEST_F(DVECardConsole, routesByChannelAndKeyFrameWithExactReplies) {
    using Check = std::function<bool(DVECardConsole&)>;
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {1, "DVECARD --slot 9", SYS_BAD_OPTION, "DVECARD -e -8999", nullptr},
        {1, "DVECARD --qsettings --norecurse", SYS_OK, "DVECARD -e +0000", nullptr},
        {2, "DVECHAN --slot 9 --sharp 3", SYS_BAD_OPTION, "DVECHAN -e -8999", nullptr},
        {2, "DVECHAN --slot 9 --ch 2 --sharp 3", SYS_BAD_OPTION, "DVECHAN -e -8999", nullptr},
        {2, "DVECHAN --slot 9 --channel 1 --sharp 3", SYS_OK, "DVECHAN -e +0000",
         [](DVECardConsole& t) { return t.settings.GetDVEChannelSettings(1)->GetSharpness() == 3; }},
        {3, "DVEEFFECT --slot 9 --ch 1 --pos 100", SYS_OK, "DVEEFFECT -e +0000",
         [](DVECardConsole& t) {
             // Channel 0 must still hold its default of 0, which shows that the line went to
             // channel 1 alone.
             return t.settings.GetDVEChannelSettings(1)->GetDVEEffectSettings()->GetTransPos() == 100 &&
                    t.settings.GetDVEChannelSettings(0)->GetDVEEffectSettings()->GetTransPos() == 0;
         }},
        {4, "KEYFRAME --slot 9 --ch 0 --kf 1 --opacity 5", SYS_OK, "KEYFRAME -e +0000",
         [](DVECardConsole& t) { return t.KeyFrame(0, 1).GetOpacity() == 5 && t.KeyFrame(0, 0).GetOpacity() == 100; }},
        {4, "KEYFRAME --slot 9 --ch 0 --opacity 5", SYS_BAD_OPTION, "KEYFRAME -e -8999", nullptr},
        {8, "PIP --slot 9 --ch 1 --kfall --owin --hsize 320", SYS_OK, "PIP -e +0000",
         [](DVECardConsole& t) {
             // --kfall takes the place of a key frame number and applies the line to key frames 0
             // and 1.
             return t.KeyFrame(1, 0).GetPIPGetIF()->GetOWINRectGetIF()->GetHSize() == 320 &&
                    t.KeyFrame(1, 1).GetPIPGetIF()->GetOWINRectGetIF()->GetHSize() == 320;
         }},
        {73, "BORDER --slot 9 --ch 0 --kf 0 --btype 2", SYS_OK, "BORDER -e +0000",
         [](DVECardConsole& t) { return t.KeyFrame(0, 0).GetBorderSettings().GetBorderType() == BORDER_SOFT; }},
        {73, "BORDER --slot 9 --ch 0 --kf 0 --btype 6", SYS_BAD_OPTION, "BORDER -e -8999", nullptr},
        {60, "COLOR --slot 9 --ch 0 --keyframe 1 -y 2000", SYS_OK, "COLOR -e +0000",
         [](DVECardConsole& t) { return t.KeyFrame(0, 1).GetBorderSettings().GetBorderColorGetIF()->GetY() == 2000; }},
        {74, "SHADOW --slot 9 --ch 1 --kf 0 --mode 1", SYS_OK, "SHADOW -e +0000",
         [](DVECardConsole& t) { return t.KeyFrame(1, 0).GetShadowSettings().GetShadowMode() == MODE_ON; }},
        {75, "RECT --slot 9 --ch 1 --kf 0 --hpos -20", SYS_OK, "RECT -e +0000",
         [](DVECardConsole& t) { return t.KeyFrame(1, 0).GetShadowSettings().GetRectSettings()->GetHPos() == -20; }},
        {61, "VIDCOL --slot 9 --ch 0 --kf 0 --ihue 10", SYS_OK, "VIDCOL -e +0000",
         [](DVECardConsole& t) { return t.KeyFrame(0, 0).GetVideoColorSettings().GetHue() == 10; }},
        {72, "SRC --slot 9 --ch 0 --kf 0 -x 7", SYS_OK, "SRC -e +0000",
         [](DVECardConsole& t) { return t.KeyFrame(0, 0).GetSrcSettings().GetXPTInput() == 7; }},
        {63, "CARD --slot 9", SYS_CMD_UNKNOWN, "CARD -e -9000", nullptr},
        {77, "MVPIP --slot 9 --ch 0", SYS_CMD_UNKNOWN, "MVPIP -e -9000", nullptr},
    };
    for (const auto& c : cases) {
        // Starting from a new card keeps a value left by an earlier line from satisfying a later
        // check.
        settings = DVECardSettings(0);
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        // An empty std::function tests false, so cases given nullptr pass here without a call.
        EXPECT_TRUE(!c.check || c.check(*this)) << c.line;
    }
}

TEST_F(DVECardConsole, queriesAnswerWithTheCardsRecordsAndNullsGetNoReply) {
    EXPECT_EQ(Run(63, "CARD --qstatus --norecurse"), SYS_OK);
    // rfind with position 0 can match only at the start of the text, so this pins the beginning of
    // the reply and leaves the rest open.
    EXPECT_EQ(probe.Sent().rfind("CARD -e +0000<Card Num=\"0\">", 0), 0u) << probe.Sent();
    EXPECT_EQ(Run(3, "DVEEFFECT --ch 1 --qall --norecurse"), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("DVEEFFECT -e +0000<DVEEfct Num=\"0\">", 0), 0u) << probe.Sent();

    // The line is valid and would set the sharpness to 3; the null among the settings interfaces
    // is what stops it. Nothing is sent and the sharpness keeps its default of 0.
    auto command = probe.Line(2, "DVECHAN --ch 0 --sharp 3");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &log, &settings, &settings, nullptr, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetDVEChannelSettings(0)->GetSharpness(), 0);
}

TEST_F(DVECardConsole, effectCommandsReachTheNamedChannel) {
    // The options are given as auto then cut but carried out as cut then auto: the handler works
    // through them in an order of its own.
    Run(3, "DVEEFFECT --ch 1 --atrn --cut");
    Run(4, "KEYFRAME --channel 0 --kfall --reset");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"ch1 cut", "ch1 atrn", "ch0 kf0 reset", "ch0 kf1 reset"}));
}

// The keyer's cursor range over the DVE card records: card 1 channel 0 enters the matrix on crosspoint input 20.
TEST(DVECardCursorFrame, theKeyerSeesTheDVEWindowWhereItsMoveStands) {
    DVECardSettings cards[2] = {DVECardSettings(0), DVECardSettings(1)};
    DVEEffectSettings& effect = *cards[1].GetDVEChannelSettings(0)->GetDVEEffectSettings();
    RectSettings& first = *effect.GetKeyFrameSettings(0)->GetPIPSettings().GetOWINRectSettings();
    RectSettings& second = *effect.GetKeyFrameSettings(1)->GetPIPSettings().GetOWINRectSettings();
    first.SetHPos(0);
    first.SetVPos(0);
    first.SetHSize(960);
    first.SetVSize(540);
    second.SetHPos(960);
    second.SetVPos(540);
    second.SetHSize(960);
    second.SetVSize(540);
    // 2048 is half of the 4096 steps of a move. Both key frames have the same size, so the
    // position alone changes: 0 to 960 gives 480, and 0 to 540 gives 270.
    effect.SetTransPos(2048);

    tag_eSysErrors made = SYS_FAILURE;
    // The constructor reports through made, and the test stops on a failure because a later range
    // depends on the 1280 by 720 format.
    const VideoFormatSettings output("1280x720p @60", &made);
    ASSERT_EQ(made, SYS_OK);
    DVECardCursorFrame frame(cards, 2, &output);

    RectSettings window;
    ASSERT_TRUE(frame.GetDVEOutputWindow(1, 0, window));
    EXPECT_EQ(window.GetHPos(), 480);
    EXPECT_EQ(window.GetVPos(), 270);
    // Two cards with two channels have the numbers 0 and 1, so card 2 and channel 2 are refused
    // with false.
    EXPECT_FALSE(frame.GetDVEOutputWindow(2, 0, window));
    EXPECT_FALSE(frame.GetDVEOutputWindow(0, 2, window));

    KeySettings key;
    key.SetDVEMode(MODE_ON);
    key.GetAlphaSrcSetIF()->SetXPTInput(static_cast<XPTInput>(20));
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    EXPECT_EQ(GetCursorMinMax(&key, frame, xMin, xMax, yMin, yMax), SYS_OK);
    // The maximum is the position plus the size: 480 + 960 = 1440 and 270 + 540 = 810. Both lie
    // beyond the 1280 by 720 output, so the range is not clipped to it.
    EXPECT_EQ((std::vector<int>{xMin, xMax, yMin, yMax}), (std::vector<int>{480, 1440, 270, 810}));

    // With DVE mode off the window no longer counts, and the range is the whole output format.
    key.SetDVEMode(MODE_OFF);
    GetCursorMinMax(&key, frame, xMin, xMax, yMin, yMax);
    EXPECT_EQ((std::vector<int>{xMin, xMax, yMin, yMax}), (std::vector<int>{0, 1280, 0, 720}));

    // With no output format to ask, the range falls back to 1920 by 1080.
    DVECardCursorFrame unformatted(cards, 2, nullptr);
    GetCursorMinMax(&key, unformatted, xMin, xMax, yMin, yMax);
    EXPECT_EQ((std::vector<int>{xMin, xMax, yMin, yMax}), (std::vector<int>{0, 1920, 0, 1080}));
}

} // namespace

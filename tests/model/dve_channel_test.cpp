/*
 * Checks one DVE channel: its settings record, the handler that fills it from XML, and its console
 * commands. Two enable groups switch the record's flags in bulk, and writing the record after
 * UnSetAll shows what a step has flagged. The handler takes sections for its own channel number,
 * sends settings and status values to separate records and passes the nested effect on. Overridden
 * setters that refuse their values show which results reach the caller.
 */
#include "model/DVEChannel.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name adds 9 to the card number and 1 to the channel number: card 1, channel 0 gives
// DVE_10_1.
TEST(DVEChannelSettings, initNamesTheChannelAfterItsCardsSlot) {
    const struct {
        unsigned char channel;
        unsigned char card;
        const char* name;
    } cases[] = {{0, 0, "DVE_9_1"}, {1, 0, "DVE_9_2"}, {0, 1, "DVE_10_1"}, {1, 1, "DVE_10_2"}};
    for (const auto& c : cases) {
        DVEChannelSettings settings;
        EXPECT_EQ(settings.GetName(), "NoName");
        settings.Init(c.channel, c.card);
        // Without recursion the nested effect does not appear, so this is the channel's own
        // defaults and nothing more.
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false),
                  "<DVEChnl Num=\"" + std::to_string(c.channel) + "\">\n<DVEName>" + c.name +
                      "</DVEName>\n<Sharp>0</Sharp>\n<Flick>20</Flick>\n<Motion>15</Motion>\n<DIntclr>0</DIntclr>\n"
                      "<XPTOut>71</XPTOut>\n</DVEChnl>\n");
    }
}

// The assignment group covers the name and the crosspoint output. The effect group covers the
// picture values together with what the nested effect holds, apart from its arm.
TEST(DVEChannelSettings, enableGroupsSplitTheAssignmentFromThePictureAndEffect) {
    DVEChannelSettings settings;
    settings.UnSetAll();
    settings.SetName("Left");
    EXPECT_TRUE(settings.AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_ASSIGNMENT));
    EXPECT_FALSE(settings.AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_EFFECT));

    settings.UnSetAll();
    // The flag sits in key frame 1 of the effect and still counts for the channel's effect group.
    settings.GetDVEEffectSettings()->GetKeyFrameSetIF(1)->SetStrobeMode(MODE_ON);
    EXPECT_FALSE(settings.AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_ASSIGNMENT));
    EXPECT_TRUE(settings.AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_EFFECT));

    settings.UnSetAll();
    settings.GetDVEEffectSettings()->SetArmMode(MODE_ON);
    EXPECT_FALSE(settings.AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_EFFECT)) << "the arm is the effect's own";

    settings.SetAll();
    // The arm survives along with the two assignment values. 71 is what an unassigned output is
    // written as.
    settings.UnSetEnables(DVEChannelSettings::DVE_CHANNEL_ENABLES_EFFECT);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<DVEChnl Num=\"0\">\n<DVEName>Left</DVEName>\n<XPTOut>71</XPTOut>\n<DVEEfct Num=\"0\">\n<Arm>1</Arm>\n"
              "</DVEEfct>\n</DVEChnl>\n");
    settings.UnSetAll();
    // 5 is neither group, so no flag is set.
    settings.SetEnables(static_cast<DVEChannelSettings::tag_eDVEChnlEnables>(5));
    EXPECT_FALSE(settings.AnythingSet());
}

// CallIF copies flagged values, the nested effect's among them; DiffAndCallIF narrows them to
// those that differ from the record given as current.
TEST(DVEChannelSettings, callIFCopiesFlaggedFieldsAndTheEffect) {
    DVEChannelSettings source;
    source.UnSetAll();
    source.SetName("Wide");
    source.SetMotionThreshold(-3);
    source.GetDVEEffectSettings()->SetTransTime(90);
    DVEChannelSettings target;
    target.UnSetAll();
    source.DebugMode(1, "CH0:", false);
    MessageCapture capture;
    // The null check comes before the trace, which is why no message appears though tracing is on.
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[CH0:]DVEChannelSettings::CallIF\n"}));
    EXPECT_EQ(Written(target, XML_QUERY_SETTINGS, true),
              "<DVEChnl Num=\"0\">\n<DVEName>Wide</DVEName>\n<Motion>-3</Motion>\n<DVEEfct Num=\"0\">\n"
              "<TransTime>90</TransTime>\n</DVEEfct>\n</DVEChnl>\n");

    // This record shares the source's name but keeps the default motion of 15 and transition time
    // of 30. Those differ from -3 and 90, so they are sent and the name is left out.
    DVEChannelSettings current;
    current.SetName("Wide");
    // Cleared so that values from the CallIF above cannot pass for part of the difference.
    target.UnSetAll();
    capture.Clear();
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_TRUE(capture.Messages().empty()) << "only CallIF traces: " << capture.All();
    EXPECT_EQ(Written(target, XML_QUERY_SETTINGS, true),
              "<DVEChnl Num=\"0\">\n<Motion>-3</Motion>\n<DVEEfct Num=\"0\">\n<TransTime>90</TransTime>\n"
              "</DVEEfct>\n</DVEChnl>\n");
}

// A channel whose setters refuse the picture processing and whose effect refuses a key frame's value.
class RefusingChannel : public DVEChannelSettings {
public:
    // Replaces the nested effect so that a refusal inside a key frame can be followed up to the
    // channel's result.
    class RefusingEffect : public DVEEffectSettings {
    public:
        class RefusingKeyFrame : public KeyFrameSettings {
        public:
            int SetFreezeMode(Mode) override { return SYS_WRONG_TYPE; }
        };
        // Whatever number is asked for, the same refusing key frame answers.
        KeyFrameSetIF* GetKeyFrameSetIF(unsigned char) override { return &keyFrame; }
        RefusingKeyFrame keyFrame;
    };
    // This failure must stay hidden: the handler does not count what SetSharpness answers.
    int SetSharpness(short) override { return SYS_FAILURE; }
    int SetDeinterlacerType(eDeinterlacerType) override { return SYS_RANGE; }
    // The handler has to reach the effect through this interface, or the refusing key frame would
    // be bypassed.
    DVEEffectSetIF* GetDVEEffectSetIF() override { return &effect; }
    RefusingEffect effect;
};

// A refused sharpness alone gives SYS_OK, while a refused deinterlacer type gives SYS_RANGE. When
// a key frame refuses as well, its SYS_WRONG_TYPE wins over SYS_RANGE. An empty section is a
// success.
TEST(DVEChannelHandler, theEffectOutranksTheLastThreeSettersAndTheOthersDoNotCount) {
    const struct {
        const char* in;
        int result;
    } cases[] = {
        {"<Sharp>4</Sharp>", SYS_OK},
        {"<DIntclr>1</DIntclr><Sharp>4</Sharp>", SYS_RANGE},
        {"<DIntclr>1</DIntclr><DVEEfct Num=\"0\"><KyFrm Num=\"0\"><FreezeMode>1</FreezeMode></KyFrm></DVEEfct>",
         SYS_WRONG_TYPE},
        {"", SYS_OK},
    };
    for (const auto& c : cases) {
        DVEChannelHandler handler(1);
        RefusingChannel settings;
        auto in = ParseStore(std::string("<DVEChnl Num=\"1\">") + c.in + "</DVEChnl>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), c.result) << c.in;
    }

    DVEChannelHandler handler;
    handler.Init(1);
    DVEChannelSettings settings;
    DVEChannelStatus status;
    settings.UnSetAll();
    // The section for channel 0 comes first and is skipped, so the name is Top and not Lost.
    // IgnoreME goes to the status record rather than the settings.
    auto in = ParseStore("<DVEChnl Num=\"0\"><DVEName>Lost</DVEName></DVEChnl>"
                         "<DVEChnl Num=\"1\"><DVEName>Top</DVEName><XPTOut>80</XPTOut><Motion>-7</Motion>"
                         "<DVEEfct Num=\"0\"><IgnoreME>1</IgnoreME></DVEEfct></DVEChnl>");
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    // The record was built without Init and writes Num 0 although the handler serves channel 1:
    // the record keeps a number of its own.
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<DVEChnl Num=\"0\">\n<DVEName>Top</DVEName>\n<Motion>-7</Motion>\n<XPTOut>0</XPTOut>\n</DVEChnl>\n")
        << "an out-of-range crosspoint output becomes 0, not none";
    EXPECT_TRUE(capture.Contains("out of range")) << capture.All();
    EXPECT_EQ(status.GetDVEEffectStatus()->GetIgnoreMETrans(), 1);
}

TEST(DVEChannelHandler, aStatusQueryWritesNoChannelElementButTheEffectsStatus) {
    DVEChannelHandler handler;
    DVEChannelSettings settings;
    DVEChannelStatus status;
    // The effect's status is unflagged until Init, and unflagged values are not written.
    status.Init(0);
    auto in = EmptyStore();
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_STATUS), SYS_OK);
    EXPECT_EQ(Text(*out), "<DVEChnl Num=\"0\">\n<DVEEfct Num=\"0\">\n<AutoTransIP>0</AutoTransIP>\n"
                          "<IgnoreME>0</IgnoreME>\n</DVEEfct>\n</DVEChnl>\n");
}

// Feeds lines straight to a channel's handler, with no card in between to read a --ch option. The
// same records fill the three settings and three status places of ProcessCmd, so what a line sets
// can be read back at once.
class DVEChannelConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &log.channels[0], &settings, &settings, &settings, &status, &status,
                                  &status);
    }

    DVEChannelHandler handler;
    DVEChannelSettings settings;
    DVEChannelStatus status;
    Logged<DVECardCommands> log;
    ConsoleProbe probe;
};

// A refused value does not make a DVECHAN line fail: --sharp 11, --motion 16 and -x 72 reply +0000
// and leave the defaults in place. So the console keeps a bad output unassigned, where XML turned
// 80 into 0. A line without options succeeds too, unlike a bare DVEEFFECT line.
TEST_F(DVEChannelConsole, setsTheChannelAndPassesTheEffectsLinesOn) {
    const struct {
        int number;
        const char* line;
        const char* reply;
        short sharpness;
        short motion;
        XPTOutput output;
        std::string name;
    } cases[] = {
        {2, "DVECHAN", "DVECHAN -e +0000", 0, 15, DVEChannelSettings::kNoXPTOutput, "NoName"},
        {2, "DVECHAN --sharp 11", "DVECHAN -e +0000", 0, 15, DVEChannelSettings::kNoXPTOutput, "NoName"},
        {2, "DVECHAN --motion 7 --sharp -10", "DVECHAN -e +0000", -10, 7, DVEChannelSettings::kNoXPTOutput, "NoName"},
        {2, "DVECHAN -n Left -x 12", "DVECHAN -e +0000", 0, 15, static_cast<XPTOutput>(12), "Left"},
        {2, "DVECHAN -x 72 --motion 16", "DVECHAN -e +0000", 0, 15, DVEChannelSettings::kNoXPTOutput, "NoName"},
        {3, "DVEEFFECT --cut", "DVEEFFECT -e +0000", 0, 15, DVEChannelSettings::kNoXPTOutput, "NoName"},
        {63, "CARD --qall", "CARD -e -9000", 0, 15, DVEChannelSettings::kNoXPTOutput, "NoName"},
    };
    for (const auto& c : cases) {
        settings = DVEChannelSettings();
        Run(c.number, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetSharpness(), c.sharpness) << c.line;
        EXPECT_EQ(settings.GetMotionThreshold(), c.motion) << c.line;
        EXPECT_EQ(settings.GetXPTOutput(), c.output) << c.line;
        EXPECT_EQ(settings.GetName(), c.name) << c.line;
    }
    // The log runs over the whole table, so this also shows that the DVECHAN and CARD lines issued
    // no commands.
    EXPECT_EQ(log.calls, std::vector<std::string>{"ch0 cut"});
}

} // namespace

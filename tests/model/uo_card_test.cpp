/*
 * Pins the output card: its records for two channels, the messages that fill and query them, and
 * the console commands that change them. Init and SetDefaults give a channel its values, enable
 * groups choose which flags are raised, and ToXML writes the flagged fields. UOCardHandler takes
 * messages and console lines for the card and leads them to a channel and its children. CallIF,
 * DiffAndCallIF and CopyUOChanSettings pass values from one set of records to another. The console
 * tests run against the fixture's records, with a command object whose methods do nothing.
 */
#include "model/UOCard.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A channel's own fields after Init, written alone.
std::string ChannelDefaults(int channel) {
    // Also the yardstick for an untouched channel in the console tests, so a changed default has
    // to be entered here once for both uses.
    return "<UOChannel Num=\"" + std::to_string(channel) +
           "\">\n"
           "<HOffset>0</HOffset>\n<VOffset>0</VOffset>\n<Sharp>0</Sharp>\n<Flick>12</Flick>\n<Motion>15</Motion>\n"
           "<Deint>0</Deint>\n<SyncType>4</SyncType>\n<HD15Pol>3</HD15Pol>\n<HD15SOG>0</HD15SOG>\n<DVIPol>0</DVIPol>\n"
           "<PVWBtn>0</PVWBtn>\n<PGMBtn>0</PGMBtn>\n"
           "</UOChannel>\n";
}

TEST(UOChannelSettings, initGivesTheDefaultsOfAComputerOutputAndWritesThemInFieldOrder) {
    UOChannelSettings channel;
    channel.Init(1);
    EXPECT_EQ(Written(channel, XML_QUERY_SETTINGS, false), ChannelDefaults(1));
    EXPECT_STREQ(channel.GetVideoFormatSettings()->FormatGetName(), "1024x768 @59.94");
    // The channel carries its own number, but its children are numbered 0 because a channel has
    // one of each kind.
    EXPECT_EQ(NumberedSections(Written(channel, XML_QUERY_SETTINGS, true)),
              (std::vector<std::string>{"UOChannel1", "Src0", "PvwSrc0", "PIP0", "IWIN0", "OWIN0", "UncroppedOWIN0",
                                        "PipMask0", "Output0", "VideoColor0", "TestPattern0", "Color0", "RasterBox0",
                                        "VideoFormat0", "AuxMixer0"}));

    UOChannelStatus status;
    status.Init(1);
    EXPECT_EQ(NumberedSections(Written(status, XML_QUERY_STATUS, true)),
              (std::vector<std::string>{"UOChannel1", "AuxMixer0"}))
        << "only the mixer reports a status";
    // Without its children the channel's status has no field of its own, so not even an empty
    // section is written.
    EXPECT_EQ(Written(status, XML_QUERY_STATUS, false), "");
}

// The sync type follows the kind of output: the computer format gets separate syncs, the video
// formats sync on Y. The SD row shows that sync on Y does not by itself bring positive polarities
// or a SOG type of ON.
TEST(UOChannelSettings, defaultsFollowTheOutputFormat) {
    const struct {
        const char* output;
        eHD15SyncType sync;
        eSyncPolarity polarity;
        eSOGType sog;
    } cases[] = {
        {"1024x768 @59.94", HD15_SYNC_HV, SYNC_POL_NH_NV, SOG_OFF},
        {"1920x1080i @59.94", HD15_SYNC_SOG_Y, SYNC_POL_PH_PV, SOG_ON},
        {"1280x720p @60", HD15_SYNC_SOG_Y, SYNC_POL_PH_PV, SOG_ON},
        {"NTSC (480i)", HD15_SYNC_SOG_Y, SYNC_POL_NH_NV, SOG_OFF}, // serial digital, but SD interlaced
    };
    for (const auto& c : cases) {
        // Native and output format differ on purpose: the input window takes its width of 1920
        // from the first, the sync settings and the stored format come from the second.
        VideoFormatSettings native;
        native.SetFormatByName("1920x1080p @60");
        VideoFormatSettings output;
        output.SetFormatByName(c.output);
        UOChannelSettings channel;
        channel.Init(0);
        channel.SetSharpness(-4);
        channel.SetPVWLastBtn(7);
        // The setters above raised flags too. Clearing them here means that the flags seen after
        // SetDefaults are those it raised itself.
        channel.UnSetAll();
        channel.SetDefaults(native, output);
        EXPECT_EQ(channel.GetHD15SyncType(), c.sync) << c.output;
        EXPECT_EQ(channel.GetHD15SyncPolarity(), c.polarity) << c.output;
        EXPECT_EQ(channel.GetHD15SOGType(), c.sog) << c.output;
        EXPECT_EQ(channel.GetSharpness(), 0) << c.output;
        EXPECT_EQ(channel.GetPVWLastBtn(), 7) << "the last buttons are left alone";
        EXPECT_STREQ(channel.GetVideoFormatSettings()->FormatGetName(), c.output);
        EXPECT_EQ(channel.GetPIPSettings()->GetIWINRectGetIF()->GetHSize(), 1920u) << "window from the native format";
        // The own fields are flagged, the last buttons and the copied format are not.
        const std::string own = Written(channel, XML_QUERY_SETTINGS, false);
        EXPECT_NE(own.find("<DVIPol>0</DVIPol>"), std::string::npos) << c.output;
        // The last button keeps its 7 and stays unflagged, so a default reset does not send it
        // along.
        EXPECT_EQ(own.find("PVWBtn"), std::string::npos) << c.output;
        EXPECT_FALSE(channel.GetVideoFormatSettings()->AnythingSet()) << c.output;
    }
}

// Any letter other than P or N makes both polarities positive, even if the other letter is valid:
// X with N gives the same as P with P. The rates are matched exactly, so 50 and 25 select the 50
// Hz format while 49.99 falls to 59.94.
TEST(UOChannelFunctions, syncPolarityAndTheNativeRatesDefaultFormat) {
    const struct {
        signed char h, v;
        eSyncPolarity polarity;
    } polarities[] = {
        {'P', 'P', SYNC_POL_PH_PV}, {'P', 'N', SYNC_POL_PH_NV}, {'N', 'P', SYNC_POL_NH_PV},
        {'N', 'N', SYNC_POL_NH_NV}, {'P', 'X', SYNC_POL_PH_PV}, {'X', 'N', SYNC_POL_PH_PV},
    };
    for (const auto& c : polarities)
        EXPECT_EQ(GetSyncPolarityType(c.h, c.v), c.polarity) << c.h << c.v;

    const struct {
        float rate;
        const char* format;
    } rates[] = {
        {50.0f, "1024x768 @50"},    {25.0f, "1024x768 @50"},     {59.94f, "1024x768 @59.94"},
        {24.0f, "1024x768 @59.94"}, {49.99f, "1024x768 @59.94"},
    };
    for (const auto& c : rates) {
        UOChannelSettings channel;
        channel.Init(0);
        ResetUOCNativeFormatSettings(c.rate, &channel);
        EXPECT_STREQ(channel.GetVideoFormatSettings()->FormatGetName(), c.format) << c.rate;
    }
    // A null channel is accepted; there is nothing to compare, the call just has to return.
    ResetUOCNativeFormatSettings(50.0f, nullptr);
}

TEST(UOChannelSettings, enableGroupsLeaveTheSourcesAlone) {
    const struct {
        // An int, so that the last row can pass 3, a number that stands for no group and must
        // raise nothing.
        int group;
        bool output, curve, time;
    } cases[] = {
        {UOChannelSettings::UO_CHANNEL_ENABLES_OUTPUT, true, false, false},
        {UOChannelSettings::UO_CHANNEL_ENABLES_CURVE, false, true, false},
        {UOChannelSettings::UO_CHANNEL_ENABLES_TIME, false, false, true},
        {3, false, false, false},
    };
    for (const auto& c : cases) {
        UOChannelSettings channel;
        channel.Init(0);
        // Init raises flags of its own, and they would hide what SetEnables adds.
        channel.UnSetAll();
        const auto group = static_cast<UOChannelSettings::tag_eUOChannelEnables>(c.group);
        channel.SetEnables(group);
        EXPECT_EQ(channel.AnythingSet(UOChannelSettings::UO_CHANNEL_ENABLES_OUTPUT), c.output) << c.group;
        EXPECT_EQ(channel.AnythingSet(UOChannelSettings::UO_CHANNEL_ENABLES_CURVE), c.curve) << c.group;
        EXPECT_EQ(channel.AnythingSet(UOChannelSettings::UO_CHANNEL_ENABLES_TIME), c.time) << c.group;
        // No group reaches the program or preview source; a caller who wants them sent has to flag
        // them apart.
        EXPECT_FALSE(channel.GetSrcSettings()->AnythingSet()) << c.group;
        EXPECT_FALSE(channel.GetPvwSrcSettings()->AnythingSet()) << c.group;
        // The output group goes on into the mixer, where it raises the flags of the mixer's type
        // group.
        EXPECT_EQ(channel.GetAuxMixerSettings()->AnythingSet(AuxMixerSettings::AUX_MIXER_ENABLES_TYPE), c.output);
        channel.UnSetEnables(group);
        // UnSetEnables has to clear exactly what SetEnables raised; a leftover in any child would
        // show here.
        EXPECT_FALSE(channel.AnythingSet()) << c.group;
    }

    UOChannelSettings channel;
    channel.Init(0);
    channel.UnSetAll();
    channel.GetSrcSetIF()->SetSrcType(SRC_TYPE_MATTE);
    // Asked without a group, AnythingSet also looks at the sources, so its answer can be true
    // while none of the groups has anything set.
    EXPECT_TRUE(channel.AnythingSet());
    EXPECT_FALSE(channel.AnythingSet(UOChannelSettings::UO_CHANNEL_ENABLES_OUTPUT)) << "sources belong to no group";

    channel.UnSetAll();
    // False limits the call to the channel's own fields; with true below it goes down into the
    // children.
    channel.SetAll(false);
    EXPECT_TRUE(channel.AnythingSet(UOChannelSettings::UO_CHANNEL_ENABLES_OUTPUT));
    EXPECT_FALSE(channel.GetPIPSettings()->AnythingSet()) << "not recursive";
    channel.SetAll(true);
    EXPECT_TRUE(channel.GetSrcSettings()->AnythingSet());
}

// The time group reaches one field per channel, the mixer's transition time. The channel sections
// appear without fields of their own, just to enclose the mixer.
TEST(UOCardSettings, cardEnableGroupTwoFlagsBothMixersTransitionTimesOnly) {
    UOCardSettings card;
    card.Init(0);
    card.UnSetAll();
    card.SetEnables(UOCardSettings::UO_CARD_ENABLES_TIME);
    const std::string channel = "<AuxMixer Num=\"0\">\n<TransTime>30</TransTime>\n</AuxMixer>\n";
    EXPECT_EQ(Written(card, XML_QUERY_SETTINGS, true), "<UOCard Num=\"0\">\n<UOChannel Num=\"0\">\n" + channel +
                                                           "</UOChannel>\n<UOChannel Num=\"1\">\n" + channel +
                                                           "</UOChannel>\n</UOCard>\n");
    EXPECT_TRUE(card.AnythingSet(UOCardSettings::UO_CARD_ENABLES_TIME));
    EXPECT_FALSE(card.AnythingSet(UOCardSettings::UO_CARD_ENABLES_CURVE));
    card.UnSetEnables(UOCardSettings::UO_CARD_ENABLES_TIME);
    EXPECT_FALSE(card.AnythingSet());
    // A number without a group raises nothing, at card level as at channel level.
    card.SetEnables(static_cast<UOCardSettings::tag_eUOCardEnables>(5));
    EXPECT_FALSE(card.AnythingSet());
}

// The buckets run on from card to card: program is 30 + 2 * card + channel, preview 69 + 2 * card
// + channel. Card 1, channel 1 therefore gets 33 and 72.
TEST(UOCardSettings, initPointsEachChannelAtItsCardsBuckets) {
    const struct {
        unsigned char card;
        unsigned char program[2], preview[2];
    } cases[] = {{0, {30, 31}, {69, 70}}, {1, {32, 33}, {71, 72}}, {2, {34, 35}, {73, 74}}};
    for (const auto& c : cases) {
        UOCardSettings card;
        card.Init(c.card);
        EXPECT_EQ(card.GetInstance(), c.card);
        for (unsigned char ch = 0; ch < 2; ++ch) {
            const UOChannelSettings* channel = card.GetUOChannelSettings(ch);
            EXPECT_EQ(channel->GetInstance(), ch);
            EXPECT_EQ(channel->GetSrcSettings()->GetSrcType(), SRC_TYPE_BUCKET);
            EXPECT_EQ(channel->GetSrcSettings()->GetSrcBucket(), c.program[ch]) << int(c.card) << int(ch);
            EXPECT_EQ(channel->GetPvwSrcSettings()->GetSrcType(), SRC_TYPE_BUCKET);
            EXPECT_EQ(channel->GetPvwSrcSettings()->GetSrcBucket(), c.preview[ch]) << int(c.card) << int(ch);
        }
    }
}

// A card's records as a target whose channel 1 refuses its sharpness and that counts its brackets.
class TargetCard : public UOCardSettings {
public:
    class RefusingChannel : public UOChannelSettings {
    public:
        // Refuses every value without storing it, so a failure in the middle of a card's copy can
        // be provoked.
        int SetSharpness(short) override { return SYS_RANGE; }
    };
    bool NeedToSetIF() override { return need; }
    int StartChunk() override {
        ++starts;
        return 0;
    }
    int EndChunk() override {
        ++ends;
        return 0;
    }
    UOChannelSetIF* GetUOChannelSetIF(unsigned char channel) override {
        // Replaces channel 1 in the set interface only; GetUOChannelSettings still returns the
        // ordinary record.
        return channel == 1 ? &refusing : UOCardSettings::GetUOChannelSetIF(channel);
    }
    RefusingChannel refusing;
    bool need = true;
    int starts = 0;
    int ends = 0;
};

TEST(UOCardSettings, callIFBracketsAndReportsAFailingChannelWhileDiffAndCallIFAnswersZero) {
    UOCardSettings source;
    source.Init(0);
    source.UnSetAll();
    source.GetUOChannelSettings(0)->SetSharpness(3);
    source.GetUOChannelSettings(1)->SetSharpness(4);

    TargetCard target;
    // Channel 0 accepts its 3 and channel 1 refuses its 4; the refusal becomes the result of the
    // whole call.
    EXPECT_EQ(source.CallIF(&target), SYS_RANGE);
    EXPECT_EQ(target.GetUOChannelSettings(0)->GetSharpness(), 3);
    EXPECT_EQ(target.starts, 1);
    // The batch is closed although a channel failed, so starts and ends stay paired.
    EXPECT_EQ(target.ends, 1);

    UOCardSettings current;
    current.Init(0);
    // Both channels differ from the current sharpness of 0, so channel 1 is offered its value and
    // refuses again, yet the answer is SYS_OK. A caller cannot learn of a refused value from this
    // call.
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(target.starts, 1) << "no bracket";
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);

    target.need = false;
    // Put back to 0, so that a 3 found afterwards could only come from the call below.
    target.GetUOChannelSettings(0)->SetSharpness(0);
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.GetUOChannelSettings(0)->GetSharpness(), 0) << "a target that needs nothing gets nothing";
    EXPECT_EQ(target.starts, 1);
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(UOChannelSettings, copyKeepsTheDestinationsBucketsAndHandsThemTheSourcesBuckets) {
    UOCardSettings cards[2];
    cards[0].Init(0);
    cards[1].Init(1);
    UOChannelSettings& destination = *cards[0].GetUOChannelSettings(0); // buckets 30 and 69
    UOChannelSettings& source = *cards[1].GetUOChannelSettings(1);      // buckets 33 and 72
    source.SetSharpness(7);
    // Init makes both sources buckets; changing the preview to another type covers the case in
    // which no bucket contents are to be moved.
    source.GetPvwSrcSetIF()->SetSrcType(SRC_TYPE_XPT);

    SrcBucketsSettings buckets;
    // Three different matte values mark the buckets, so the checks can tell whose contents ended
    // up where.
    buckets.GetBucket(33).SetMatteY(1234);
    buckets.GetBucket(72).SetMatteY(4321);
    buckets.GetBucket(69).SetMatteY(555);

    EXPECT_EQ(CopyUOChanSettings(destination, source, buckets), SYS_OK);
    EXPECT_EQ(destination.GetSharpness(), 7);
    // The destination keeps its own bucket number. Taking over 33 would leave two channels on one
    // bucket, so the contents of 33 are copied into 30 instead.
    EXPECT_EQ(destination.GetSrcSettings()->GetSrcBucket(), 30);
    EXPECT_EQ(destination.GetPvwSrcSettings()->GetSrcBucket(), 69);
    // The type follows the source even though the bucket number beside it does not.
    EXPECT_EQ(destination.GetPvwSrcSettings()->GetSrcType(), SRC_TYPE_XPT);
    EXPECT_EQ(buckets.GetBucket(30).GetMatteY(), 1234) << "the program bucket takes over";
    // Bucket 69 would hold 4321 from bucket 72 if the preview had been copied like the program
    // source.
    EXPECT_EQ(buckets.GetBucket(69).GetMatteY(), 555) << "the preview source was no bucket";
}

// A channel's records whose setters may refuse; the refusal counts only for some fields.
class RefusingSetter : public UOChannelSettings {
public:
    // The field to refuse is named by its element; with any other text, such as the empty default,
    // the value goes to the real setter.
    int SetSharpness(short v) override { return refuse == "Sharp" ? SYS_FAILURE : UOChannelSettings::SetSharpness(v); }
    int SetMotionThreshold(short v) override {
        return refuse == "Motion" ? SYS_FAILURE : UOChannelSettings::SetMotionThreshold(v);
    }
    int SetPVWLastBtn(int v) override { return refuse == "PVWBtn" ? SYS_FAILURE : UOChannelSettings::SetPVWLastBtn(v); }
    int SetDVISyncPolarity(eSyncPolarity v) override {
        return refuse == "DVIPol" ? SYS_FAILURE : UOChannelSettings::SetDVISyncPolarity(v);
    }
    std::string refuse;
};

// Selectors out of range are stored as 0: deinterlacer 3, polarity 9 or -1, SOG type 2. The sync
// type is an exception and keeps its 7. Sharpness and offsets are not limited here, though the
// console refuses an offset of 10001.
TEST(UOChannelHandler, aMessageClampsTheEnumerationsAndCountsOnlySomeRefusals) {
    const struct {
        const char* elements;
        std::function<bool(const UOChannelSettings&)> stored;
    } clamps[] = {
        {"<Deint>3</Deint>", [](const auto& s) { return s.GetDeinterlacerType() == 0; }},
        {"<Deint>1</Deint>", [](const auto& s) { return s.GetDeinterlacerType() == 1; }},
        {"<HD15Pol>9</HD15Pol>", [](const auto& s) { return s.GetHD15SyncPolarity() == 0; }},
        {"<HD15Pol>2</HD15Pol>", [](const auto& s) { return s.GetHD15SyncPolarity() == 2; }},
        {"<HD15SOG>2</HD15SOG>", [](const auto& s) { return s.GetHD15SOGType() == 0; }},
        {"<DVIPol>-1</DVIPol>", [](const auto& s) { return s.GetDVISyncPolarity() == 0; }},
        {"<SyncType>7</SyncType>", [](const auto& s) { return s.GetHD15SyncType() == 7; }},
        {"<Sharp>300</Sharp><HOffset>-20000</HOffset>",
         [](const auto& s) { return s.GetSharpness() == 300 && s.GetHClockOffset() == -20000; }},
    };
    UOChannelHandler handler;
    handler.Init(1);
    for (const auto& c : clamps) {
        UOChannelSettings channel;
        // The record starts from Init's values, where the HD15 polarity is 3, so a 0 after a bad
        // polarity was put there by the message.
        channel.Init(1);
        auto in = ParseStore(std::string("<UOChannel Num=\"1\">") + c.elements + "</UOChannel>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &channel, nullptr), SYS_OK) << c.elements;
        EXPECT_TRUE(c.stored(channel)) << c.elements;
    }

    // A refused sharpness or DVI polarity makes the message fail, whereas a refused motion
    // threshold or last button still answers SYS_OK. The four elements stay the same in each run;
    // only the refusing setter changes.
    const struct {
        const char* refuse;
        int result;
    } refusals[] = {
        {"", SYS_OK}, {"Sharp", SYS_FAILURE}, {"DVIPol", SYS_FAILURE}, {"Motion", SYS_OK}, {"PVWBtn", SYS_OK}};
    for (const auto& c : refusals) {
        RefusingSetter channel;
        channel.refuse = c.refuse;
        auto in = ParseStore("<UOChannel Num=\"1\"><Sharp>1</Sharp><Motion>2</Motion><DVIPol>1</DVIPol>"
                             "<PVWBtn>3</PVWBtn></UOChannel>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &channel, nullptr), c.result) << c.refuse;
    }

    UOChannelSettings channel;
    auto other = ParseStore("<UOChannel Num=\"0\"><Sharp>1</Sharp></UOChannel>");
    // The handler is channel 1 and the section is for channel 0: it is passed over without an
    // error.
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &channel, nullptr), SYS_OK);
    EXPECT_EQ(channel.GetSharpness(), 0) << "another channel's section";
    // The same section, which this handler would ignore, is refused when the settings are missing,
    // so the null check does not depend on the number.
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessXMLCommand(*other, nullptr), SYS_NULL_ARGUMENT);
}

TEST(UOCardHandler, aWholeCardRoundTripsThroughAMessage) {
    UOCardSettings settings;
    settings.Init(2);
    UOCardStatus status;
    status.Init(2);
    UOChannelSettings& channel = *settings.GetUOChannelSettings(1);
    // The values set here differ from Init's defaults, so a field that got lost on the way would
    // come back as its default and change the text.
    channel.SetSharpness(-3);
    channel.SetHD15SyncType(HD15_SYNC_CSYNC);
    channel.SetPGMLastBtn(9);
    channel.GetAuxMixerSetIF()->SetTransTime(45);
    channel.GetVideoFormatSettings()->SetFormatByName("1280x720p @60");
    status.SetHasYxo(true);

    auto message = EmptyStore();
    // Status goes first and settings second into one store; the reply further down has to be
    // written in the same order for the texts to match.
    status.ToXML(*message, XML_QUERY_ALL, true);
    settings.ToXML(*message, XML_QUERY_ALL, true);
    const std::string sent = Text(*message);

    UOCardSettings applied;
    // The flags from Init are left standing, so the second text has the full set of fields and any
    // difference lies in the values.
    applied.Init(2);
    UOCardStatus appliedStatus;
    appliedStatus.Init(2);
    UOCardHandler handler(2);
    EXPECT_EQ(handler.ProcessXMLSettings(*message, &applied, &appliedStatus), SYS_OK);
    EXPECT_TRUE(appliedStatus.GetHasYxo());
    EXPECT_EQ(applied.GetUOChannelSettings(1)->GetSharpness(), -3);
    EXPECT_STREQ(applied.GetUOChannelSettings(1)->GetVideoFormatSettings()->FormatGetName(), "1280x720p @60");

    auto back = EmptyStore();
    appliedStatus.ToXML(*back, XML_QUERY_ALL, true);
    applied.ToXML(*back, XML_QUERY_ALL, true);
    EXPECT_EQ(Text(*back), sent);
}

// A 2 counts as set just like a 1. The status needs no settings interface, so the first argument
// can be null for a message that carries only this element.
TEST(UOCardHandler, yxoIsAnyNonZeroNumberAndAFreshStatusReportsIt) {
    const struct {
        const char* value;
        bool has;
    } cases[] = {{"2", true}, {"1", true}, {"0", false}};
    UOCardHandler handler(1);
    for (const auto& c : cases) {
        UOCardStatus status;
        status.Init(1);
        // Starts from the opposite of the expected value, so the check cannot pass unless the
        // message was applied.
        status.SetHasYxo(!c.has);
        auto in = ParseStore(std::string("<UOCard Num=\"1\"><HasYxo>") + c.value + "</HasYxo></UOCard>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &status), SYS_OK);
        EXPECT_EQ(status.GetHasYxo(), c.has) << c.value;
    }
    UOCardStatus fresh;
    // A fresh status has its flag raised without Init, so the first query reports a 0 instead of
    // nothing.
    EXPECT_EQ(Written(fresh, XML_QUERY_STATUS, false), "<UOCard Num=\"0\">\n<HasYxo>0</HasYxo>\n</UOCard>\n");

    auto in = ParseStore("<UOCard Num=\"1\"/>");
    // The card answers a missing command interface with SYS_FAILURE, while a channel answers
    // SYS_NULL_ARGUMENT.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_FAILURE);
}

// Each section carries its own Query element, and XML_QUERY_AS_ASKED leaves the choice to it. The
// card asks for 0 and channel 0 for 3, so the reply has the card's section as an enclosure,
// channel 0 with its children, and neither channel 1 nor the card's own Card section.
TEST(UOCardHandler, aTargetedQueryAnswersOneChannel) {
    UOCardHandler handler(1);
    UOCardSettings settings;
    settings.Init(1);
    UOCardStatus status;
    status.Init(1);
    auto in = ParseStore("<UOCard Num=\"1\"><Query>0</Query><Recursive>1</Recursive>"
                         "<UOChannel Num=\"0\"><Query>3</Query><Recursive>1</Recursive></UOChannel></UOCard>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    const auto sections = NumberedSections(Text(*out));
    // ASSERT, because the next lines index into the list and must not run on a shorter one.
    ASSERT_GE(sections.size(), 3u);
    EXPECT_EQ(sections[0], "UOCard1");
    EXPECT_EQ(sections[1], "UOChannel0");
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "UOChannel0"), 1);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "UOChannel1"), 0);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "VideoFormat0"), 1);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "Card0"), 0);
}

// The card's records stand in for the live card; the channels' commands do nothing.
class UOCardConsole : public testing::Test {
public:
    // One object plays every level of the command tree by returning itself, which gives the
    // handlers an interface to follow down to each child without building a real tree.
    class Commands : public UOCardCmdIF,
                     public UOChannelCmdIF,
                     public CardCmdIF,
                     public SrcCmdIF,
                     public PIPCmdIF,
                     public OutputCmdIF,
                     public VideoFormatCmdIF,
                     public AuxMixerCmdIF {
    public:
        CardCmdIF* GetCardCmdIF() override { return this; }
        UOChannelCmdIF* GetUOChannelCmdIF(unsigned char) override { return this; }
        int SetOutputFormat(std::string) override { return 0; }
        SrcCmdIF* GetSrcCmdIF() override { return this; }
        SrcCmdIF* GetPvwSrcCmdIF() override { return this; }
        PIPCmdIF* GetPIPCmdIF() override { return this; }
        OutputCmdIF* GetOutputCmdIF() override { return this; }
        VideoFormatCmdIF* GetVideoFormatCmdIF() override { return this; }
        AuxMixerCmdIF* GetAuxMixerCmdIF() override { return this; }
        // The three window getters share one rectangle, since no state is kept in it that could
        // tell them apart.
        RectCmdIF* GetIWINRectCmdIF() override { return &rect; }
        RectCmdIF* GetOWINRectCmdIF() override { return &rect; }
        RectCmdIF* GetUncroppedOWINRectCmdIF() override { return &rect; }
        MaskCmdIF* GetMaskCmdIF() override { return &mask; }
        VideoColorCmdIF* GetVideoColorCmdIF() override { return &videoColor; }
        TestPatternCmdIF* GetTestPatternCmdIF() override { return &testPattern; }
        RasterBoxCmdIF* GetRasterBoxCmdIF() override { return &rasterBox; }
        int SetDefaultsWithSameVFS() override { return 0; }
        int SetFormatByName(const char*) override { return 0; }
        int SetFormatByFormatNumber(eVidFNumber) override { return 0; }
        int AutoTrans() override { return 0; }
        int Trans(unsigned short) override { return 0; }
        int Cut() override { return 0; }

        RectCmdIF rect;
        MaskCmdIF mask;
        VideoColorCmdIF videoColor;
        // The test pattern needs a class of its own because it has a child, the colour, to hand
        // out.
        class Pattern : public TestPatternCmdIF {
        public:
            ColorCmdIF* GetColorCmdIF() override { return &color; }
            ColorCmdIF color;
        } testPattern;
        RasterBoxCmdIF rasterBox;
    };

    // Assigns new objects before Init, because the loops call this again between cases and no
    // value or flag may carry over.
    void SetUp() override {
        settings = UOCardSettings();
        settings.Init(1);
        status = UOCardStatus();
        status.Init(1);
    }
    int Run(int number, const std::string& line) {
        // The command number is passed beside the text, so a row has to keep the two in step: 82
        // with UOCHAN, 59 with TP, 72 with SRC.
        return probe.Run(handler, number, line, &commands, settings, status);
    }
    UOChannelSettings& Channel(unsigned char c) { return *settings.GetUOChannelSettings(c); }

    // The number matches the Init(1) of the records, and the sections in the replies carry it.
    UOCardHandler handler{1};
    UOCardSettings settings;
    UOCardStatus status;
    Commands commands;
    ConsoleProbe probe;
};

// An option out of range is skipped, not fatal: flicker 21 is dropped while sharpness 5 in the
// same line is stored, and the command succeeds. It fails when no valid option is left, as with
// flicker 21 alone, or when the channel is missing or not 0 or 1.
TEST_F(UOCardConsole, uochanSetsTheChannelThatChNamesWithEveryValidOption) {
    using Check = std::function<bool(UOCardConsole&)>;
    const Check untouched = [](UOCardConsole& t) {
        for (unsigned char c = 0; c < 2; ++c)
            if (Written(t.Channel(c), XML_QUERY_SETTINGS, false) != ChannelDefaults(c))
                return false;
        return true;
    };
    const struct {
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {"UOCHAN --ch 0 --flicker 21 --sharp 5", SYS_OK, "UOCHAN -e +0000",
         [](UOCardConsole& t) { return t.Channel(0).GetSharpness() == 5 && t.Channel(0).GetFlickerFilter() == 12; }},
        {"UOCHAN --ch 0 --flicker 21", SYS_CMD_UNKNOWN, "UOCHAN -e -9000", untouched},
        {"UOCHAN --ch 1 --hoffset -10000 --voffset 10000 --motion 0 --deint 1", SYS_OK, "UOCHAN -e +0000",
         [](UOCardConsole& t) {
             const auto& c = t.Channel(1);
             // The limits themselves, -10000 and 10000, are accepted; 10001 in a later row is not.
             return c.GetHClockOffset() == -10000 && c.GetVClockOffset() == 10000 && c.GetMotionThreshold() == 0 &&
                    c.GetDeinterlacerType() == 1 && t.Channel(0).GetHClockOffset() == 0;
         }},
        {"UOCHAN --ch 1 --synctype 0 --hd15syncpol 2 --hd15sog 1 --dvisyncpol 3", SYS_OK, "UOCHAN -e +0000",
         [](UOCardConsole& t) {
             const auto& c = t.Channel(1);
             return c.GetHD15SyncType() == 0 && c.GetHD15SyncPolarity() == 2 && c.GetHD15SOGType() == 1 &&
                    c.GetDVISyncPolarity() == 3;
         }},
        {"UOCHAN --ch 0 --hoffset 10001 --synctype 5 --sharp -11", SYS_CMD_UNKNOWN, "UOCHAN -e -9000", untouched},
        {"UOCHAN --ch 0 --s 3", SYS_CMD_UNKNOWN, "UOCHAN -e -9000", untouched},
        {"UOCHAN --ch 2 --sharp 1", SYS_CMD_UNKNOWN, "UOCHAN -e -9000", untouched},
        {"UOCHAN --sharp 1", SYS_CMD_UNKNOWN, "UOCHAN -e -9000", untouched},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(Run(82, c.line), c.result) << c.line;
        // The reply repeats the word and gives the result with its sign and at least four digits:
        // success is +0000 and an unknown command is -9000.
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(c.check(*this)) << c.line;
    }
}

// The channel option picks the channel and the word picks the child in it. SRC can also name a
// bus: 0 means the preview source, while 7 or no bus at all means the program source. Without a
// channel the line is refused and the source stays a bucket.
TEST_F(UOCardConsole, theChannelsOtherWordsReachTheirChild) {
    using Check = std::function<bool(UOCardConsole&)>;
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {59, "TP --ch 1 -t 5", SYS_OK, "TP -e +0000",
         [](UOCardConsole& t) {
             return t.Channel(1).GetOutputSettings()->GetTestPatternGetIF()->GetTestPattern() == 5 &&
                    t.Channel(0).GetOutputSettings()->GetTestPatternGetIF()->GetTestPattern() == TP_NONE;
         }},
        {58, "OUTPUT --ch 0 -t 5", SYS_BAD_OPTION, "OUTPUT -e -8999", nullptr},
        {66, "RASTER --ch 0 -m 1", SYS_OK, "RASTER -e +0000",
         [](UOCardConsole& t) {
             return t.Channel(0).GetOutputSettings()->GetRasterBoxGetIF()->GetRasterBoxMode() == 1;
         }},
        {8, "PIP --ch 1 --owin --hpos 10", SYS_OK, "PIP -e +0000",
         [](UOCardConsole& t) { return t.Channel(1).GetPIPSettings()->GetOWINRectGetIF()->GetHPos() == 10; }},
        {72, "SRC --ch 0 -t 1", SYS_OK, "SRC -e +0000",
         [](UOCardConsole& t) { return t.Channel(0).GetSrcSettings()->GetSrcType() == SRC_TYPE_MATTE; }},
        {72, "SRC --ch 0 --bus 7 -t 1", SYS_OK, "SRC -e +0000",
         [](UOCardConsole& t) { return t.Channel(0).GetSrcSettings()->GetSrcType() == SRC_TYPE_MATTE; }},
        {72, "SRC --ch 0 --bus 0 -t 2", SYS_OK, "SRC -e +0000",
         [](UOCardConsole& t) {
             // Checks both sources, since the wrong one changing is the mistake to expect here.
             return t.Channel(0).GetPvwSrcSettings()->GetSrcType() == SRC_TYPE_TEST_PATTERN &&
                    t.Channel(0).GetSrcSettings()->GetSrcType() == SRC_TYPE_BUCKET;
         }},
        {84, "AUXME --ch 1 --ttime 90", SYS_OK, "AUXME -e +0000",
         [](UOCardConsole& t) { return t.Channel(1).GetAuxMixerSettings()->GetTransTime() == 90; }},
        {72, "SRC -t 1", SYS_CMD_UNKNOWN, "SRC -e -9000",
         [](UOCardConsole& t) { return t.Channel(0).GetSrcSettings()->GetSrcType() == SRC_TYPE_BUCKET; }},
        {81, "UOCARD --ch 0", SYS_CMD_UNKNOWN, "UOCARD -e -9000", nullptr},
        {54, "KEY --ch 0", SYS_CMD_UNKNOWN, "KEY -e -9000", nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        // Rows without a check change nothing worth looking at; for them the result and the reply
        // are enough.
        if (c.check) {
            EXPECT_TRUE(c.check(*this)) << c.line;
        }
    }
}

// The reply is the result followed directly by the section, indented by two spaces per level. With
// --norecurse the children are left out, so the card's status is short enough to be compared up to
// its closing tag.
TEST_F(UOCardConsole, queriesAnswerFromTheAddressedRecords) {
    const struct {
        int number;
        const char* line;
        const char* start;
    } cases[] = {
        {81, "UOCARD --qstatus --norecurse", "UOCARD -e +0000<UOCard Num=\"1\">\n  <HasYxo>0</HasYxo>\n</UOCard>"},
        {82, "UOCHAN --ch 1 --qsettings --norecurse", "UOCHAN -e +0000<UOChannel Num=\"1\">\n  <HOffset>0</HOffset>"},
        {20, "VFS --ch 0 --qsettings", "VFS -e +0000<VideoFormat Num=\"0\">\n  <Name>1024x768 @59.94</Name>"},
        {63, "CARD --qstatus", "CARD -e +0000<Card Num=\"0\">\n  <CardState>0</CardState>"},
    };
    for (const auto& c : cases) {
        // The rows only ask, so they share one set of records without a SetUp in between.
        EXPECT_EQ(Run(c.number, c.line), SYS_OK) << c.line;
        // Searching backwards from position 0 can match only at the very beginning, so this tests
        // a prefix and leaves the rest of a long reply open.
        EXPECT_EQ(probe.Sent().rfind(c.start, 0), 0u) << probe.Sent();
    }
}

// A null interface stops the command before anything is stored or sent. That differs from an
// unknown word, which gets a reply with -9000, as the second half shows on a channel handler
// called directly.
TEST_F(UOCardConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(82, "UOCHAN --ch 0 --sharp 1");
    // Only one of the settings interfaces is null, and the others are not used in its place.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, nullptr, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(Channel(0).GetSharpness(), 0);

    UOChannelHandler channel;
    command = probe.Line(54, "KEY");
    EXPECT_EQ(channel.ProcessCmd(command.get(), &commands, &Channel(0), &Channel(0), &Channel(0),
                                 status.GetUOChannelStatus(0), status.GetUOChannelStatus(0),
                                 status.GetUOChannelStatus(0)),
              SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "KEY -e -9000");
}

TEST(UOChannelSettings, tracesItsSettersAndTagsOnlyItsFormat) {
    UOChannelSettings channel;
    channel.Init(0);
    channel.DebugMode(1, "UOC1:", false);
    // The format's tag is built from the channel's by adding VFS:, while the source keeps an empty
    // tag.
    EXPECT_EQ(channel.GetVideoFormatSettings()->GetDebugTag(), "UOC1:VFS:");
    EXPECT_EQ(channel.GetSrcSettings()->GetDebugTag(), "");
    // Created after DebugMode, so the list holds what the two setters send and nothing from
    // switching the trace on.
    MessageCapture capture;
    channel.SetSharpness(5);
    channel.SetPVWLastBtn(2);
    // The value follows the name without a space, unlike in the HD15 setters' traces; the
    // comparison is literal, so the difference matters.
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"[UOC1:]UOChannelSettings::SetSharpness(5)\n"})
        << "the last buttons store silently";
}

} // namespace

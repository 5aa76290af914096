/*
 * Checks a whole live DVE card, fed in turn by an XML message, console lines and a record copy.
 * Each input passes through the card to its channels, their effects and key frames, and the
 * borders and shadows below those. Some values are reported as soon as they are set; others are
 * held and come out when FinishChunk closes the batch. Events count from one, so card 1, channel 0
 * and key frame 1 appear as 2, 1 and 2.
 */
#include "live/DVECard.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// DVE card 1 over its records, observed on the card part and on every DVE object below it (not on the shared
// window, source and video colour, whose reports are their own families').
class LiveDVECard : public testing::Test {
protected:
    void SetUp() override {
        card.CardRegisterObserver(&observer);
        // Registration has to reach each object separately, since the tests compare the complete
        // list of events and an object without the observer would drop out of it.
        for (unsigned char c = 0; c < 2; ++c) {
            DVEChannel* channel = card.GetDVEChannel(c);
            channel->RegisterObserver(&observer);
            channel->GetDVEEffect()->RegisterObserver(&observer);
            for (unsigned char k = 0; k < 2; ++k) {
                KeyFrame* keyFrame = channel->GetDVEEffect()->GetKeyFrame(k);
                keyFrame->RegisterObserver(&observer);
                keyFrame->GetBorder()->RegisterObserver(&observer);
                keyFrame->GetBorder()->GetColor()->RegisterObserver(&observer);
                keyFrame->GetShadow()->RegisterObserver(&observer);
                keyFrame->GetShadow()->GetColor()->RegisterObserver(&observer);
            }
        }
        // Clears the flags last, so that a raised eChunkDVE can only come from the test body.
        InitPostCheckVars();
    }

    // One frame message, bracketed as the frame brackets it.
    int Apply(const std::string& text) {
        auto in = ParseStore(text);
        card.StartChunk();
        const int result = handler.ProcessXMLSettings(*in, &card, &card);
        // Copied before FinishChunk, so a test can tell the immediate events from those held until
        // the batch closed.
        applied = observer.events;
        card.FinishChunk();
        return result;
    }

    // The card is given pointers to both records, so they must be declared, and thereby built,
    // before it.
    DVECardSettings settings{1};
    DVECardStatus status{1};
    DVECard card{1, &settings, &status};
    DVECardHandler handler{1};
    EventLog observer;
    std::vector<std::string> applied; // the events sent before the batch closed
};

// One message touches nearly every level of card 1. The call returns SYS_NOT_FOUND even though the
// values are applied, so the events are the real check here.
TEST_F(LiveDVECard, aMessageReportsImmediateValuesAtOnceAndTheRestWhenTheBatchCloses) {
    EXPECT_EQ(Apply("<DVECard Num=\"1\"><Card Num=\"0\"><CardState>2</CardState></Card>"
                    "<DVEChnl Num=\"0\"><Sharp>-3</Sharp><XPTOut>12</XPTOut>"
                    "<DVEEfct Num=\"0\"><FreezeMode>1</FreezeMode><Arm>1</Arm><ActvKyFrm>1</ActvKyFrm>"
                    "<NmKyFrms>2</NmKyFrms><TransPos>1024</TransPos><TransCurve>2</TransCurve>"
                    "<TransTime>60</TransTime><IgnoreME>1</IgnoreME>"
                    "<KyFrm Num=\"1\"><Opacity>37.5</Opacity><DVEFlp>2</DVEFlp><StrobeMode>1</StrobeMode>"
                    "<StrobeInt>9</StrobeInt><FreezeMode>1</FreezeMode>"
                    "<Brdr Num=\"0\"><UntTyp>0</UntTyp><BrdrTyp>1</BrdrTyp><BrdrWdth>4</BrdrWdth>"
                    "<Color Num=\"0\"><Y>30000</Y></Color></Brdr>"
                    "<Shdw Num=\"0\"><Mode>1</Mode><Opacity>25</Opacity><Wdth>8</Wdth>"
                    "<Color Num=\"0\"><Cb>100</Cb></Color><Rect Num=\"0\"><HSize>80</HSize></Rect></Shdw>"
                    "</KyFrm></DVEEfct></DVEChnl></DVECard>"),
              SYS_NOT_FOUND)
        << "the shadow's rectangle answers for its absent elements";
    // Immediate events, in the order the message is applied: channel, effect, key frame, border,
    // then shadow. For example, opacity 37.5 on key frame 1 of channel 0 becomes 2|1|2|37.50. Some
    // events separate their fields with bars and others with spaces, and the comparison is on
    // exact text.
    EXPECT_EQ(applied, (std::vector<std::string>{
                           "217: 2|1|-3",
                           "211: 2 1 1",
                           "204: 2 1 2",
                           "205: 2 1 60",
                           "215: 2|1|2|37.50",
                           "214: 2|1|2|2",
                           "212: 2|1|2|1",
                           "213: 2|1|2|9",
                           "210: 2|1|2|1",
                           "221: 2 1 2 0",
                           "220: 2 1 2 1",
                           "219: 2 1 2 4.000000",
                           "223: 2 1 2 1",
                           "224: 2 1 2 25.000000",
                           "222: 2 1 2 8",
                       }));
    // The log keeps growing through the batch, so the closing events are those after the first 15,
    // which were copied into applied.
    const std::vector<std::string> closing(observer.events.begin() + static_cast<long>(applied.size()),
                                           observer.events.end());
    // Held changes come out from the card part first, then the border and shadow colours, the
    // shadow rectangle, the effect and last the channel's crosspoint. Colour parts the message
    // left out show defaults, such as 32768 beside the border's Y of 30000. The effect's position
    // and ignore flag share one event, 1024 and 1. Active key frame 1 goes out as 2, the same
    // number as the key frame count.
    EXPECT_EQ(closing, (std::vector<std::string>{
                           "11: 1 2 0 2",
                           "358: 10 7 30000 32768 32768 2 1 2 -1",
                           "358: 11 7 4096 100 32768 2 1 2 -1",
                           "225: 2 1 2 7 10 80 100",
                           "216: 2 1 1024 1",
                           "206: 2 1 2",
                           "203: 2 1 2",
                           "207: 2 1 1",
                           "202: 2|1|12",
                       }));
    EXPECT_TRUE(GetPostCheck(eChunkDVE));
}

// A shadow mode is an immediate value, so it is reported while the message is applied, raises no
// flag and leaves FinishChunk nothing to send.
TEST_F(LiveDVECard, aBatchWithoutHeldChangesClosesSilently) {
    Apply("<DVECard Num=\"1\"><DVEChnl Num=\"1\"><DVEEfct Num=\"0\"><KyFrm Num=\"0\">"
          "<Shdw Num=\"0\"><Mode>0</Mode></Shdw></KyFrm></DVEEfct></DVEChnl></DVECard>");
    EXPECT_EQ(observer.events, std::vector<std::string>{"223: 2 2 1 0"}) << "no rectangle report without a change";
    EXPECT_FALSE(GetPostCheck(eChunkDVE));

    observer.events.clear();
    // The handler was built for card 1, so a section numbered 0 is passed over and neither reports
    // nor holds anything.
    Apply("<DVECard Num=\"0\"><DVEChnl Num=\"1\"><Sharp>5</Sharp></DVEChnl></DVECard>");
    EXPECT_TRUE(observer.events.empty()) << "another card's section";
}

TEST_F(LiveDVECard, theConsoleReachesTheLiveObjectsThroughTheCard) {
    ConsoleProbe probe;
    // The card stands in for the settings, command and status interfaces, and the two records are
    // passed beside it.
    auto run = [&](int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &card, &card, &settings, &settings, &card, &status, &status);
    };
    card.StartChunk();
    EXPECT_EQ(run(4, "KEYFRAME --slot 10 --ch 1 --kf 0 --opacity 40"), SYS_OK);
    EXPECT_EQ(run(3, "DVEEFFECT --slot 10 --ch 1 --pos 300"), SYS_OK);
    EXPECT_EQ(run(2, "DVECHAN --slot 10 --ch 0 -x 5 --flicker 3"), SYS_OK);
    // With --kfall the border width goes to both key frames of the channel, which gives two 219
    // events for one command.
    EXPECT_EQ(run(73, "BORDER --slot 10 --ch 0 --kfall --bwidth 2.5"), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"215: 2|2|1|40.00", "218: 2|1|3", "219: 2 1 1 2.500000",
                                                         "219: 2 1 2 2.500000"}));
    observer.events.clear();
    card.FinishChunk();
    // Closing follows channel order, not command order: the crosspoint of channel 0 comes before
    // the position of channel 1, although the position was set first. The last 0 is the ignore
    // flag, which was never set.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"202: 2|1|5", "216: 2 2 300 0"}));
    EXPECT_EQ(settings.GetDVEChannelSettings(1)->GetDVEEffectSettings()->GetTransPos(), 300);
}

// The crosspoint is set to 3 and then 4 in the source, but a record holds one value, so only 4 is
// copied. Both copied values are of the held kind: CallIF alone sends nothing, and FinishChunk
// reports each once, channel 0 first.
TEST_F(LiveDVECard, aRecordCopyIsBracketedAndReportedOnce) {
    DVECardSettings source(1);
    source.UnSetAll();
    source.GetDVEChannelSettings(0)->SetXPTOutput(static_cast<XPTOutput>(3));
    source.GetDVEChannelSettings(0)->SetXPTOutput(static_cast<XPTOutput>(4));
    source.GetDVEChannelSettings(1)->GetDVEEffectSettings()->SetArmMode(MODE_ON);
    EXPECT_EQ(source.CallIF(&card), SYS_OK);
    EXPECT_TRUE(observer.events.empty());
    card.FinishChunk();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"202: 2|1|4", "207: 2 2 1"}));
}

TEST(DVECardWithoutRecords, hasNoPartsAndSaysSo) {
    // Must exist before the card, because the message is written by the constructor.
    MessageCapture capture;
    DVECard card(0, nullptr, nullptr);
    EXPECT_TRUE(capture.Contains("Constr: DVE Card Settings and/or Status are null!")) << capture.All();
    EXPECT_EQ(card.GetCard(), nullptr);
    EXPECT_EQ(card.GetDVEChannelSetIF(0), nullptr);
    EXPECT_EQ(card.GetCardCmdIF(), nullptr);
    // With no parts behind it, the card must still accept an observer and answer 0 to both ends of
    // a batch.
    EventLog observer;
    card.CardRegisterObserver(&observer);
    EXPECT_EQ(card.StartChunk(), 0);
    EXPECT_EQ(card.FinishChunk(), 0);
}

} // namespace

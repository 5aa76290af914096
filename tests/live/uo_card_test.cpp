/*
 * Checks an output card by calling its channels directly, by console lines, by XML messages and by
 * applying a recalled record, and compares the events and the stored values. Processing, sync and
 * video format changes are reported at once. Card part, source and last-button changes are held
 * from StartChunk to FinishChunk and then sent in a fixed order. The live card works on records
 * owned by the test, so values are read back from there.
 */
#include "live/UOCard.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Output card 2 over its own records, with one observer on the card, its card part and channel 0 with the children
// that report.
class LiveUOCard : public testing::Test {
protected:
    // The records are initialised first and the card is built over them afterwards, which is why
    // it is held by pointer instead of being a plain member.
    LiveUOCard() {
        settings.Init(2);
        status.Init(2);
        card = std::make_unique<UOCard>(2, &settings, &status);
        card->RegisterObserver(&observer);
        card->CardRegisterObserver(&observer);
        for (unsigned char c = 0; c < 2; ++c) {
            UOChannel* channel = card->GetUOChannel(c);
            channel->RegisterObserver(&observer);
            channel->GetSrc()->RegisterObserver(&observer);
            channel->GetPvwSrc()->RegisterObserver(&observer);
            channel->GetVideoFormat()->RegisterObserver(&observer);
        }
    }

    int Console(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), card.get(), card.get(), &settings, &settings, card.get(), &status,
                                  &status);
    }

    UOCardSettings settings;
    UOCardStatus status;
    std::unique_ptr<UOCard> card;
    UOCardHandler handler{2};
    EventLog observer;
    ConsoleProbe probe;
};

TEST_F(LiveUOCard, processingAndSyncChangesAreReportedAtOnce) {
    using Setter = std::function<int(UOChannel&)>;
    using Stored = std::function<bool(const UOChannelSettings&)>;
    // These events carry the card and channel as they are, counted from 0: "602: 2 1 -250" is card
    // 2, channel 1 and the new clock offset.
    const struct {
        Setter set;
        std::vector<std::string> events;
        // Needed most by the two rows without events. The SOG type is stored silently, whereas
        // SetOutputFormat answers SYS_OK but leaves the stored format name at "1024x768 @59.94".
        Stored stored;
    } cases[] = {
        {[](UOChannel& c) { return c.SetMotionThreshold(3); },
         {"600: 2 1 3"},
         [](const auto& s) { return s.GetMotionThreshold() == 3; }},
        {[](UOChannel& c) { return c.SetDeinterlacerType(eDeinterlacerType{1}); },
         {"601: 2 1 1"},
         [](const auto& s) { return s.GetDeinterlacerType() == 1; }},
        {[](UOChannel& c) { return c.SetHClockOffset(-250); },
         {"602: 2 1 -250"},
         [](const auto& s) { return s.GetHClockOffset() == -250; }},
        {[](UOChannel& c) { return c.SetVClockOffset(12); },
         {"603: 2 1 12"},
         [](const auto& s) { return s.GetVClockOffset() == 12; }},
        {[](UOChannel& c) { return c.SetSharpness(-4); },
         {"604: 2 1 -4"},
         [](const auto& s) { return s.GetSharpness() == -4; }},
        {[](UOChannel& c) { return c.SetFlickerFilter(20); },
         {"605: 2 1 20"},
         [](const auto& s) { return s.GetFlickerFilter() == 20; }},
        {[](UOChannel& c) { return c.SetHD15SyncType(HD15_SYNC_CVBS); },
         {"606: 2 1 0"},
         [](const auto& s) { return s.GetHD15SyncType() == HD15_SYNC_CVBS; }},
        {[](UOChannel& c) { return c.SetHD15SyncPolarity(SYNC_POL_NH_PV); },
         {"607: 2 1 2"},
         [](const auto& s) { return s.GetHD15SyncPolarity() == SYNC_POL_NH_PV; }},
        {[](UOChannel& c) { return c.SetDVISyncPolarity(SYNC_POL_NH_NV); },
         {"608: 2 1 3"},
         [](const auto& s) { return s.GetDVISyncPolarity() == SYNC_POL_NH_NV; }},
        {[](UOChannel& c) { return c.SetHD15SOGType(SOG_ON); }, {}, [](const auto& s) { return s.GetHD15SOGType(); }},
        {[](UOChannel& c) { return c.SetOutputFormat("1920x1080i @59.94"); },
         {},
         [](const auto& s) { return std::string(s.GetVideoFormatSettings()->FormatGetName()) == "1024x768 @59.94"; }},
    };
    for (const auto& c : cases) {
        observer.events.clear();
        EXPECT_EQ(c.set(*card->GetUOChannel(1)), SYS_OK);
        EXPECT_EQ(observer.events, c.events);
        EXPECT_TRUE(c.stored(*settings.GetUOChannelSettings(1)));
    }
}

TEST_F(LiveUOCard, lastButtonsAreReportedOncePerBatchWithTheirLastValue) {
    UOChannel& channel = *card->GetUOChannel(1);
    // The flags behind GetPostCheck are not part of this fixture, so they are reset here to keep
    // earlier use from making the check below pass.
    InitPostCheckVars();
    card->StartChunk();
    for (int button : {4, 5, 9})
        EXPECT_EQ(channel.SetPVWLastBtn(button), SYS_OK);
    channel.SetPGMLastBtn(11);
    EXPECT_TRUE(observer.events.empty());
    // The setter has already raised the general flag while the batch is still open, although no
    // event has been sent.
    EXPECT_TRUE(GetPostCheck(eChunkGeneral));
    card->FinishChunk();
    // Of 4, 5 and 9 only the last value is sent. Card 2 appears as 3 in these two events, while
    // channel 1 keeps its number.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"417: 2|3|1|9", "418: 2|3|1|11"}));

    observer.events.clear();
    card->StartChunk();
    card->FinishChunk();
    EXPECT_TRUE(observer.events.empty()) << "the marks are spent";
}

TEST_F(LiveUOCard, aFrameMessageReportsEachChangeWhenItsRuleSays) {
    auto message = ParseStore("<UOCard Num=\"2\"><HasYxo>1</HasYxo><Card Num=\"0\"><CardState>2</CardState></Card>"
                              "<UOChannel Num=\"0\"><Sharp>2</Sharp><PGMBtn>6</PGMBtn>"
                              "<Src Num=\"0\"><SrcType>1</SrcType></Src>"
                              "<VideoFormat Num=\"0\"><HTotal>1400</HTotal></VideoFormat></UOChannel></UOCard>");
    card->StartChunk();
    EXPECT_EQ(handler.ProcessXMLSettings(*message, card.get(), card.get()), SYS_OK);
    // Sent while the message is being read: Yxo once for each channel, the sharpness, and event 16
    // for the video format. The card part, the source and the button are missing because they
    // wait.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"609: 2 0 1", "609: 2 1 1", "604: 2 0 2", "16: 2 3 2 0 1"}));
    observer.events.clear();
    card->FinishChunk();
    // The order at the close is fixed by the card, not by the message: the source comes before the
    // button although PGMBtn stands ahead of Src in the text.
    EXPECT_EQ(
        observer.events,
        (std::vector<std::string>{"10: 2 2 0 2", "59: 11 2 0 31 1 19 4096 32769 32769 1 -1 0 34 0 0", "418: 2|3|0|6"}));
    // Yxo arrives in a settings message but is kept in the status record.
    EXPECT_TRUE(status.GetHasYxo());
    EXPECT_EQ(settings.GetUOChannelSettings(0)->GetVideoFormatSettings()->FormatGetHorTotalPixels(), 1400);
}

TEST_F(LiveUOCard, consoleLinesReachTheLiveChannels) {
    EXPECT_EQ(Console(82, "UOCHAN --ch 1 --sharp 3"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "UOCHAN -e +0000");
    EXPECT_EQ(observer.events, std::vector<std::string>{"604: 2 1 3"});

    observer.events.clear();
    card->StartChunk();
    // The type given with "-t" is the fifth number of event 59, here 2. The final 1 marks the
    // preview source; the program source in the message test ends in 0.
    EXPECT_EQ(Console(72, "SRC --ch 0 --bus 0 -t 2"), SYS_OK);
    card->FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"59: 11 2 0 31 2 19 4096 32769 32769 1 -1 0 73 0 1"})
        << "the preview source reports with its preview flag";
}

TEST_F(LiveUOCard, aRecalledRecordIsAppliedInsideTheCardsBatch) {
    UOCardSettings recalled;
    recalled.Init(2);
    // Removes the marks Init left, so that CallIF passes on just the two values set below and not
    // the whole record.
    recalled.UnSetAll();
    recalled.GetUOChannelSettings(0)->SetFlickerFilter(3);
    recalled.GetUOChannelSettings(1)->SetPVWLastBtn(8);
    EXPECT_EQ(recalled.CallIF(card.get()), SYS_OK);
    EXPECT_EQ(observer.events, std::vector<std::string>{"605: 2 0 3"});
    observer.events.clear();
    // CallIF leaves the batch open. The flicker value went out at once, but the button stays held
    // until the caller closes the batch, which the test does without ever calling StartChunk
    // itself.
    card->FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"417: 2|3|1|8"});
}

TEST(LiveUOCardWithoutRecords, hasNoChildrenButStillReportsYxo) {
    MessageCapture capture;
    UOCard card(1, nullptr, nullptr);
    EXPECT_TRUE(capture.Contains("Constr: UOCard Settings and/or Status are null!")) << capture.All();
    EXPECT_EQ(card.GetCard(), nullptr);
    EXPECT_EQ(card.GetUOChannel(0), nullptr);
    EXPECT_EQ(card.GetUOChannelSetIF(1), nullptr);
    EXPECT_EQ(card.StartChunk(), 0);
    EXPECT_EQ(card.FinishChunk(), 0);
    EventLog observer;
    card.CardRegisterObserver(&observer);
    card.RegisterObserver(&observer);
    // Yxo needs neither records nor channels: both events are sent, one for channel 0 and one for
    // channel 1, though GetUOChannel gives null.
    EXPECT_EQ(card.SetHasYxo(true), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"609: 1 0 1", "609: 1 1 1"}));

    UOCardSettings settings;
    UOCardStatus status;
    // With both records the channels 0 and 1 exist, and an index past them gives null instead of a
    // wrong channel.
    UOCard full(0, &settings, &status);
    EXPECT_NE(full.GetUOChannel(1), nullptr);
    EXPECT_EQ(full.GetUOChannel(2), nullptr);
}

} // namespace

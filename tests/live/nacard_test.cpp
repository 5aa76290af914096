/*
 * Drives a live aux-output card by XML message, by a changed copy of its records and by a console
 * command, and checks that all three reach the same buses. Each way only marks changes in the
 * card; the events come when FinishChunk closes the batch, so the tests call it before they
 * compare the log. One observer listens on several lists, which makes the order of events across
 * buses visible.
 */
#include "live/NACard.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Aux-output card 1 in slot 12, with one observer on its card part, its buses and their sources.
class LiveNACard : public testing::Test {
protected:
    void SetUp() override {
        card.GetCard().RegisterObserver(&observer);
        for (unsigned char i = 0; i < kNACardAuxCount; ++i) {
            card.GetAUX(i)->RegisterObserver(&observer);
            card.GetAUX(i)->GetAuxSrc()->RegisterObserver(&observer);
            card.GetAUX(i)->GetPvwSrc()->RegisterObserver(&observer);
        }
    }

    // Gives the record its card number and hands back the same object, so that this happens inside
    // the initialiser of the card, before the card is built on it. The records have to be declared
    // ahead of the card for that.
    static NACardSettings& Numbered(NACardSettings& s) {
        s.Init(1);
        return s;
    }
    static NACardStatus& Numbered(NACardStatus& s) {
        s.Init(1);
        return s;
    }

    NACardSettings settings;
    NACardStatus status;
    NACard card{1, SlotNumber{12}, Numbered(settings), Numbered(status)};
    NACardHandler handler{1};
    EventLog observer;
};

TEST_F(LiveNACard, buildsEightBusesOfItsOwn) {
    EXPECT_EQ(card.GetCardNumber(), 1);
    EXPECT_EQ(card.GetSlot(), SlotNumber{12});
    for (unsigned char i = 0; i < kNACardAuxCount; ++i) {
        ASSERT_NE(card.GetAUX(i), nullptr);
        EXPECT_EQ(card.GetAUX(i)->GetModule(), MODULE_NAC);
        EXPECT_EQ(card.GetAUX(i)->GetCardInstance(), 1);
        EXPECT_EQ(card.GetAUX(i)->GetBus(), i);
        EXPECT_EQ(card.GetAUXSetIF(i), card.GetAUX(i));
    }
    // Buses run from 0 to 7. Every way to ask for a bus answers a number past the end with null.
    EXPECT_EQ(card.GetAUX(8), nullptr);
    EXPECT_EQ(card.GetAUXSetIF(8), nullptr);
    EXPECT_EQ(card.GetAUXCmdIF(8), nullptr);
    EXPECT_EQ(card.GetAUXSetStatusIF(255), nullptr);
    EXPECT_EQ(card.SetNativeFormat(eFrameFormat{3}), 0);
}

TEST_F(LiveNACard, aMessageIsReportedWhenTheFrameClosesTheBatch) {
    auto in = ParseStore("<NACard Num=\"1\"><Card Num=\"0\"><CardState>2</CardState></Card>"
                         "<Aux Num=\"5\"><PGMBtn>9</PGMBtn></Aux>"
                         "<Aux Num=\"2\"><PVWBtn>4</PVWBtn><PvwSrc Num=\"0\"><XPTInput>7</XPTInput></PvwSrc></Aux>"
                         "</NACard>");
    InitPostCheckVars();
    EXPECT_FALSE(card.CardIsReady());
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &card, &card), SYS_OK);
    // The message has taken effect, as the card is ready at once, but its events wait and the
    // raised flag tells the frame that a batch is open.
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(GetPostCheck(eChunkNAC));
    EXPECT_TRUE(card.CardIsReady());

    // The second call must add nothing, since the first one emptied the batch. Bus 2 is reported
    // before bus 5 although the message names them the other way round.
    EXPECT_EQ(card.FinishChunk(), 0);
    card.FinishChunk();
    // The preview source of bus 2 still shows bucket 55, the preview of output 2 of the card in slot 12.
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"13: 1 2 0 2", "59: 9 1 2 338 3 7 4096 32769 32769 1 -1 0 55 0 1",
                                        "417: 1|4|2|4", "418: 1|4|5|9"}));
}

TEST_F(LiveNACard, aCopyOfTheRecordsReachesTheBuses) {
    NACardSettings changes;
    // Clears the marks on all fields, so that only the two set next are carried over to the card.
    changes.UnSetAll();
    changes.GetAUXSettings(3)->SetPVWLastBtn(2);
    changes.GetAUXSettings(6)->GetAuxMixerSettings()->SetTransTime(40);
    AuxMixer* mixer = card.GetAUX(6)->GetAuxMixer();
    // The fixture does not listen to the mixers, so this one is joined here.
    mixer->RegisterObserver(&observer);

    EXPECT_EQ(changes.CallIF(&card), SYS_OK);
    card.FinishChunk();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"416: 4 1 6 40", "417: 1|4|3|2"}));
    EXPECT_EQ(settings.GetAUXSettings(3)->GetPVWLastBtn(), 2);
}

TEST_F(LiveNACard, theConsoleReachesTheLiveBusThatTheOptionNames) {
    ConsoleProbe probe;
    // Option -o counts from 0 and picks bus 6, and -x gives input 20. The event ends in 0 where
    // that of a preview source ends in 1, so --bus 1 chose the other source.
    auto command = probe.Line(29, "AUXOUT -o 6 --bus 1 -x 20");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &card, &card, &settings, &settings, &card, &status, &status), SYS_OK);
    // The reply comes before the batch is closed, so it does not wait for the event.
    EXPECT_EQ(probe.Sent(), "AUXOUT -e +0000");
    card.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"59: 9 1 6 184 3 20 4096 32769 32769 1 -1 0 20 0 0"});
}

} // namespace

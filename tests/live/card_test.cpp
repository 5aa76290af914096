/*
 * Drives card objects through their setters and XML parsing, then checks what reaches registered
 * observers when a batch is closed with FinishChunk. EventLog stands in as the observer and keeps
 * each notification as a string of an event number, a colon and the reported values, so the tests
 * compare plain text. Settings and status objects are created first and handed to the card, which
 * writes into them. The shared registration helper runs the same checks on five card types, and
 * the last test shows that the event number and index tell the families apart.
 */
#include "live/Card.h"
#include "live/DVECard.h"
#include "live/MECard.h"
#include "live/NICard.h"
#include "live/UICard.h"
#include "live/UOCard.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A table-driven test: each row is the XML inside one Card element and the exact events expected
// after the batch. The hardware ID row expects none, since those values are stored without a
// report. In the last row CardState goes 2 then 3 with RearCardState 1 between, yet a single event
// results, carrying the final 3 and 1. Its last number is 2 although the row has no CodeState
// element, so that field does not simply echo the XML.
TEST(LiveCard, onlyStateChangesReportAndOnceAtTheEndOfTheBatch) {
    const struct {
        const char* elements;
        std::vector<std::string> events;
    } cases[] = {
        {"<CodeState>5</CodeState>", {"13: 1 0 0 5"}},
        {"<HWCardID>9</HWCardID><HWFab>3</HWFab><HWRearID>4</HWRearID>", {}},
        {"<CardState>2</CardState><RearCardState>1</RearCardState><CardState>3</CardState>", {"13: 1 3 1 2"}},
    };
    for (const auto& c : cases) {
        CardSettings settings;
        CardStatus status;
        Card card(1, 13, settings, status);
        CardHandler handler;
        EventLog observer;
        card.RegisterObserver(&observer);
        auto store = ParseStore(std::string("<NACard Num=\"1\"><Card Num=\"0\">") + c.elements + "</Card></NACard>");
        // The section number matches the Num attribute of the NACard element built above.
        store->SelectSection(DL_NACard, 1);
        // Clears the post-check flags, which live outside the card. Without this, the flag raised
        // by the first row could still be set when the second row expects it to be false.
        InitPostCheckVars();

        card.StartChunk();
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &card, &card), SYS_OK);
        EXPECT_TRUE(observer.events.empty()) << "nothing before the batch closes";
        card.FinishChunk();
        // The second close must add nothing: pending changes are consumed by the first, so the
        // expected list still holds at most one event.
        card.FinishChunk();
        EXPECT_EQ(observer.events, c.events) << c.elements;
        EXPECT_EQ(GetPostCheck(eChunkGeneral), !c.events.empty()) << c.elements;
    }
}

TEST(LiveCard, storesEveryValueAndIsReadyInStateTwo) {
    CardSettings settings;
    CardStatus status;
    Card card(0, 13, settings, status);
    EXPECT_FALSE(card.CardIsReady());
    // Readiness follows the card state in both directions: 2 makes the card ready, and going back
    // to 1 below withdraws it.
    EXPECT_EQ(card.SetCardState(CardState{2}), SYS_OK);
    EXPECT_TRUE(card.CardIsReady());
    EXPECT_EQ(card.SetHWCardAssembly(7), SYS_OK);
    EXPECT_EQ(card.SetHWRearCardID(8), SYS_OK);
    // Read from the caller's status object, not the card, which proves the setters write through
    // to it.
    EXPECT_EQ(status.GetHWCardAssembly(), 7);
    EXPECT_EQ(status.GetHWRearCardID(), 8);
    card.SetCardState(CardState{1});
    EXPECT_FALSE(card.CardIsReady());
}

// Registers with the card part of a card object: once per observer, at most fifteen, each refusal printed without a
// line end; the card object's own list is not touched.
template <class CardObject> void ExpectCardRegistration(CardObject& card, const char* name) {
    std::array<EventLog, 16> observers;
    testing::internal::CaptureStdout();
    card.CardRegisterObserver(&observers[0]);
    // A null pointer is dropped silently, and the count of 1 checked further down confirms that it
    // takes no slot.
    card.CardRegisterObserver(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;

    testing::internal::CaptureStdout();
    card.CardRegisterObserver(&observers[0]);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RegisterObserver: catch duplicate") << name;
    EXPECT_EQ(card.GetCard()->GetObserverCount(), 1) << name;

    testing::internal::CaptureStdout();
    // Observer 0 is already in, so indexes 1 to 14 bring the total to exactly 15. Index 15 is then
    // the sixteenth and is refused.
    for (size_t i = 1; i < 15; ++i)
        card.CardRegisterObserver(&observers[i]);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
    testing::internal::CaptureStdout();
    card.CardRegisterObserver(&observers[15]);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error! RegisterObserver: Reach max observer") << name;
    EXPECT_EQ(card.GetCard()->GetObserverCount(), 15) << name;
    EXPECT_EQ(card.GetObserverCount(), 0) << name;

    // The change is made on the card part but the batch is closed on the outer object, so this
    // also checks that FinishChunk is passed down. The last accepted observer gets one event and
    // the refused one gets none.
    card.GetCardSetStatusIF()->SetCodeState(CodeState{4});
    card.FinishChunk();
    EXPECT_EQ(observers[14].events.size(), 1u) << name;
    EXPECT_TRUE(observers[15].events.empty()) << name;
}

TEST(LiveCardRegistration, cardObjectsRegisterWithTheirCardPart) {
    UOCardSettings uoSettings;
    UOCardStatus uoStatus;
    UOCard uo(0, &uoSettings, &uoStatus);
    ExpectCardRegistration(uo, "output card");
    DVECardSettings dveSettings;
    DVECardStatus dveStatus;
    DVECard dve(1, &dveSettings, &dveStatus);
    ExpectCardRegistration(dve, "DVE card");
    NICardSettings niSettings;
    NICardStatus niStatus;
    NICard ni(3, &niSettings, &niStatus);
    ExpectCardRegistration(ni, "native input card");
    UICardSettings uiSettings;
    UICardStatus uiStatus;
    UICard ui(4, &uiSettings, &uiStatus);
    ExpectCardRegistration(ui, "universal input card");
    MECardSettings meSettings;
    MECardStatus meStatus;
    MECard me(meSettings, meStatus);
    ExpectCardRegistration(me, "mix/effect card");
}

// Each card family's card part reports its own event with the card index as stored.
TEST(LiveCardRegistration, eachFamilyReportsItsCardEventWithItsIndex) {
    UOCardSettings uoSettings;
    UOCardStatus uoStatus;
    UOCard uo(2, &uoSettings, &uoStatus);
    DVECardSettings dveSettings;
    DVECardStatus dveStatus;
    DVECard dve(1, &dveSettings, &dveStatus);
    NICardSettings niSettings;
    NICardStatus niStatus;
    NICard ni(3, &niSettings, &niStatus);
    UICardSettings uiSettings;
    UICardStatus uiStatus;
    UICard ui(4, &uiSettings, &uiStatus);
    EventLog observer;
    uo.CardRegisterObserver(&observer);
    dve.CardRegisterObserver(&observer);
    ni.CardRegisterObserver(&observer);
    ui.CardRegisterObserver(&observer);
    // All four are driven through the same interface, so differences in the events come from the
    // card objects and not from the calls.
    for (CardSetStatusIF* card :
         {uo.GetCardSetStatusIF(), dve.GetCardSetStatusIF(), ni.GetCardSetStatusIF(), ui.GetCardSetStatusIF()})
        card->SetCardState(CardState{2});
    // One log serves all four cards, so the order of these calls fixes the order of the expected
    // strings.
    uo.FinishChunk();
    dve.FinishChunk();
    ni.FinishChunk();
    ui.FinishChunk();
    // In "10: 2 2 0 2" the output card's event 10 is followed by index 2 and card state 2; the DVE
    // card, built with index 1, gives "11: 1 2 0 2".
    EXPECT_EQ(observer.events, (std::vector<std::string>{"10: 2 2 0 2", "11: 1 2 0 2", "6: 3 2 0 2", "7: 4 2 0 2"}));
}

} // namespace

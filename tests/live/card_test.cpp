#include "live/Card.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Observer : public FrameObserverInterface {
public:
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        events.emplace_back(std::to_string(event) + ": " + text);
        return 0;
    }
    std::vector<std::string> events;
};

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
        Observer observer;
        card.RegisterObserver(&observer);
        auto store = ParseStore(std::string("<NACard Num=\"1\"><Card Num=\"0\">") + c.elements + "</Card></NACard>");
        store->SelectSection(DL_NACard, 1);
        InitPostCheckVars();

        card.StartChunk();
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &card, &card), SYS_OK);
        EXPECT_TRUE(observer.events.empty()) << "nothing before the batch closes";
        card.FinishChunk();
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
    EXPECT_EQ(card.SetCardState(CardState{2}), SYS_OK);
    EXPECT_TRUE(card.CardIsReady());
    EXPECT_EQ(card.SetHWCardAssembly(7), SYS_OK);
    EXPECT_EQ(card.SetHWRearCardID(8), SYS_OK);
    EXPECT_EQ(status.GetHWCardAssembly(), 7);
    EXPECT_EQ(status.GetHWRearCardID(), 8);
    card.SetCardState(CardState{1});
    EXPECT_FALSE(card.CardIsReady());
}

} // namespace

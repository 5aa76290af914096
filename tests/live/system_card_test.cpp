#include "live/SystemCard.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Observer : public FrameObserverInterface {
public:
    explicit Observer(std::vector<std::string>& events) : m_events(events) {}
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        m_events.emplace_back(std::to_string(event) + ": " + text);
        return 0;
    }

private:
    std::vector<std::string>& m_events;
};

class LiveSystemCard : public testing::Test {
protected:
    LiveSystemCard() {
        card.GetEnet().RegisterObserver(&observer);
        card.GetGPIO().RegisterObserver(&observer);
        card.GetVidRef().RegisterObserver(&observer);
    }
    int Apply(const char* message) {
        auto store = ParseStore(message);
        store->SelectSection(DL_Frame, 0);
        return handler.ProcessXMLSettings(*store, &card, &card);
    }
    SystemCardSettings settings;
    SystemCardStatus status;
    SystemCard card{settings, status};
    SystemCardHandler handler;
    std::vector<std::string> events;
    Observer observer{events};
};

TEST_F(LiveSystemCard, aStatusMessageReachesItsChildrenAndTheRecords) {
    status.UnSetAll();
    Apply("<Frame Num=\"0\"><SystemCard Num=\"0\"><FanAlert>1</FanAlert><CardState>2</CardState>"
          "<HWCardID>5</HWCardID><Enet Num=\"0\"><MACAddress>00:0A:95:9D:68:16</MACAddress><Mask>255.0.0.0</Mask>"
          "<Mode>1</Mode></Enet><Tally Num=\"0\"><State>3</State></Tally><VidRef Num=\"0\"><SyncStatus>2</SyncStatus>"
          "<Mode>0</Mode></VidRef><GPIO Num=\"0\"><GPOState>1</GPOState><GPIState>6</GPIState></GPIO>"
          "<PowerSupply Num=\"1\"><ACStae>0</ACStae><FanFail>1</FanFail><OverTemp>1</OverTemp><Present>1</Present>"
          "</PowerSupply></SystemCard></Frame>");
    EXPECT_EQ(events, (std::vector<std::string>{"3: 1", "2: 00:0A:95:9D:68:16", "1: 255.0.0.0", "500: 0", "506: 2",
                                                "421: 1", "422: 6"}));
    EXPECT_EQ(status.GetFanAlert(), 1);
    EXPECT_EQ(status.GetCardState(), 2);
    EXPECT_EQ(status.GetHWCardID(), 5) << "the card's identity is kept";
    EXPECT_EQ(status.GetGPIOGetStatusIF()->GetGPIState(), 6u);
    EXPECT_EQ(status.GetVidRefGetStatusIF()->GetInRefStatus(), 2);
    EXPECT_EQ(settings.GetVidRefGetIF()->GetLockToInRef(), MODE_OFF);
    EXPECT_EQ(status.GetTallyGetStatusIF()->GetState(), 0u) << "the live tally keeps nothing";

    const PowerSupplyGetStatusIF* failing = status.GetPowerSupplyGetStatusIF(1);
    EXPECT_EQ(failing->GetFanFail(), 1);
    EXPECT_EQ(failing->GetOverTemp(), 1);
    EXPECT_EQ(failing->GetPresent(), 1);
    EXPECT_EQ(status.GetPowerSupplyGetStatusIF(0)->GetFanFail(), 0);
}

TEST_F(LiveSystemCard, clearingTheLogAndTheSupplyIndex) {
    auto store = ParseStore("<SystemCard Num=\"0\"><Clear /><Enet Num=\"0\"><Reset /></Enet><Tally Num=\"0\">"
                            "<Set>1</Set><Clear>1</Clear></Tally><GPIO Num=\"0\"><Set>1</Set></GPIO></SystemCard>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &card), SYS_OK);
    EXPECT_EQ(card.ClearDebugLog(), 0);
    EXPECT_EQ(card.GetPowerSupplySetStatusIF(7), status.GetPowerSupplySetStatusIF(0));
    EXPECT_EQ(card.GetPowerSupplySetStatusIF(1), status.GetPowerSupplySetStatusIF(1));
}

} // namespace

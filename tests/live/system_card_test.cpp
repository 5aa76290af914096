/*
 * Feeds messages, commands and direct setter calls to a live system card and compares its events
 * and records. The card writes what it is given into the status and settings records and tells its
 * observers about some of the values. Its network, GPIO and video reference children keep observer
 * lists of their own, so the fixture registers one observer with each of them and gets a single
 * list in the order of the calls. Records are declared before the card that works on them, and the
 * event list before the observer that refers to it.
 */
#include "live/SystemCard.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Logs each event as its number, a colon and the text, so 14 with the text 2 becomes "14: 2". The
// list belongs to the test and is held by reference, so it has to outlive the observer.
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
    // Registering with the card alone would miss the events of these children, because each one
    // reports to its own list.
    LiveSystemCard() {
        card.RegisterObserver(&observer);
        card.GetEnet().RegisterObserver(&observer);
        card.GetGPIO().RegisterObserver(&observer);
        card.GetVidRef().RegisterObserver(&observer);
    }
    // The message wraps the card in a Frame section, and the handler looks for the card in the
    // section that is selected. Frame 0 therefore has to be selected before the handler runs.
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

// The events follow the order in which the handler reads the values, not the order of the message:
// the card state comes first although the fan alert is written before it, and the network mode
// comes before the address and the mask. The fan alert is stored without an event, so only its
// record shows that it arrived.
TEST_F(LiveSystemCard, aStatusMessageReachesItsChildrenAndTheRecords) {
    status.UnSetAll();
    Apply("<Frame Num=\"0\"><SystemCard Num=\"0\"><FanAlert>1</FanAlert><CardState>2</CardState>"
          "<HWCardID>5</HWCardID><Enet Num=\"0\"><MACAddress>00:0A:95:9D:68:16</MACAddress><Mask>255.0.0.0</Mask>"
          "<Mode>1</Mode></Enet><Tally Num=\"0\"><State>3</State></Tally><VidRef Num=\"0\"><SyncStatus>2</SyncStatus>"
          "<Mode>0</Mode></VidRef><GPIO Num=\"0\"><GPOState>1</GPOState><GPIState>6</GPIState></GPIO>"
          "<PowerSupply Num=\"1\"><ACStae>0</ACStae><FanFail>1</FanFail><OverTemp>1</OverTemp><Present>1</Present>"
          "</PowerSupply></SystemCard></Frame>");
    EXPECT_EQ(events, (std::vector<std::string>{"14: 2", "3: 1", "2: 00:0A:95:9D:68:16", "1: 255.0.0.0", "500: 0",
                                                "506: 2", "421: 1", "422: 6"}));
    EXPECT_EQ(status.GetFanAlert(), 1);
    EXPECT_EQ(status.GetCardState(), 2);
    EXPECT_EQ(status.GetHWCardID(), 0) << "the card's identity is not taken from messages";
    EXPECT_EQ(status.GetGPIOGetStatusIF()->GetGPIState(), 6u);
    EXPECT_EQ(status.GetVidRefGetStatusIF()->GetInRefStatus(), 2);
    // The mode of the video reference ends up in the settings record while its sync status goes to
    // the status record, so one section of the message fills both.
    EXPECT_EQ(settings.GetVidRefGetIF()->GetLockToInRef(), MODE_OFF);
    EXPECT_EQ(status.GetTallyGetStatusIF()->GetState(), 0u) << "the live tally keeps nothing";

    // The power supplies have no handler: their sections change nothing.
    const PowerSupplyGetStatusIF* reported = status.GetPowerSupplyGetStatusIF(1);
    EXPECT_EQ(reported->GetFanFail(), 0);
    EXPECT_EQ(reported->GetOverTemp(), 0);
    EXPECT_EQ(reported->GetPresent(), 0);
}

// A status record that refuses every value it is given.
class RefusingStatus : public SystemCardStatus {
public:
    int SetCardState(CardState) override { return SYS_RANGE; }
    int SetRearCardState(RearCardState) override { return SYS_RANGE; }
    int SetCodeState(CodeState) override { return SYS_RANGE; }
    int SetHWCardID(unsigned char) override { return SYS_RANGE; }
    int SetHWCardFab(unsigned char) override { return SYS_RANGE; }
    int SetHWCardAssembly(unsigned char) override { return SYS_RANGE; }
    int SetHWRearCardID(unsigned char) override { return SYS_RANGE; }
    int SetPowerState(unsigned char) override { return SYS_RANGE; }
    int SetFanAlert(unsigned char) override { return SYS_RANGE; }
    int SetFanTrayPresent(unsigned char) override { return SYS_RANGE; }
    int SetCompactFlashPresent(unsigned char) override { return SYS_RANGE; }
    int SetDDRMemoryPresent(unsigned char) override { return SYS_RANGE; }
};

// The card's own states: five report at once with the value alone, the rest are stored silently; each answers what
// the record answered, and a refused value is not reported.
TEST(LiveSystemCardStates, reportAtOnceOrStoreSilentlyAndAnswerTheRecord) {
    using Getter = std::function<int(const SystemCardStatus&)>;
    // Each row names one setter, the events it should cause, the getter that reads the value back
    // and the value itself. An empty event list marks a state that is stored silently. The
    // identity numbers belong to these: a direct call stores them, although a message doesn't.
    const struct {
        std::function<int(SystemCardSetStatusIF&)> set;
        std::vector<std::string> events;
        Getter stored;
        int value;
    } cases[] = {
        {[](auto& c) { return c.SetCardState(CardState{2}); }, {"14: 2"}, [](auto& s) { return s.GetCardState(); }, 2},
        {[](auto& c) { return c.SetCodeState(CodeState{3}); }, {"15: 3"}, [](auto& s) { return s.GetCodeState(); }, 3},
        {[](auto& c) { return c.SetFanTrayPresent(1); }, {"20: 1"}, [](auto& s) { return s.GetFanTrayPresent(); }, 1},
        {[](auto& c) { return c.SetCompactFlashPresent(1); },
         {"22: 1"},
         [](auto& s) { return s.GetCompactFlashPresent(); },
         1},
        {[](auto& c) { return c.SetDDRMemoryPresent(1); },
         {"23: 1"},
         [](auto& s) { return s.GetDDRMemoryPresent(); },
         1},
        {[](auto& c) { return c.SetRearCardState(RearCardState{1}); },
         {},
         [](auto& s) { return s.GetRearCardState(); },
         1},
        {[](auto& c) { return c.SetPowerState(3); }, {}, [](auto& s) { return s.GetPowerState(); }, 3},
        {[](auto& c) { return c.SetFanAlert(1); }, {}, [](auto& s) { return s.GetFanAlert(); }, 1},
        {[](auto& c) { return c.SetHWCardID(5); }, {}, [](auto& s) { return s.GetHWCardID(); }, 5},
        {[](auto& c) { return c.SetHWCardFab(6); }, {}, [](auto& s) { return s.GetHWCardFab(); }, 6},
        {[](auto& c) { return c.SetHWCardAssembly(7); }, {}, [](auto& s) { return s.GetHWCardAssembly(); }, 7},
        {[](auto& c) { return c.SetHWRearCardID(8); }, {}, [](auto& s) { return s.GetHWRearCardID(); }, 8},
    };
    // Records, card and log are new in each round, so a value or an event from one row can't
    // satisfy the next.
    for (const auto& c : cases) {
        SystemCardSettings settings;
        SystemCardStatus status;
        SystemCard card(settings, status);
        std::vector<std::string> events;
        Observer observer(events);
        card.RegisterObserver(&observer);
        EXPECT_EQ(c.set(card), SYS_OK) << c.value;
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(c.stored(status), c.value);

        // The same setter is run again on a card whose record refuses it. The observer is shared
        // by both cards, so the log is cleared first, or the event of the accepted call would be
        // taken for one of the refused call.
        RefusingStatus refusing;
        SystemCard refused(settings, refusing);
        refused.RegisterObserver(&observer);
        events.clear();
        EXPECT_EQ(c.set(refused), SYS_RANGE) << c.value;
        EXPECT_TRUE(events.empty()) << "a refused value is not reported";
    }
}

// The two setters get different values, 1 and 0, so writing both to the same field or swapping
// their events 22 and 23 would show up in the checks.
TEST(LiveSystemCardStates, compactFlashAndMemoryAreDifferentFields) {
    SystemCardSettings settings;
    SystemCardStatus status;
    SystemCard card(settings, status);
    std::vector<std::string> events;
    Observer observer(events);
    card.RegisterObserver(&observer);
    card.SetDDRMemoryPresent(1);
    card.SetCompactFlashPresent(0);
    EXPECT_EQ(status.GetDDRMemoryPresent(), 1);
    EXPECT_EQ(status.GetCompactFlashPresent(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"23: 1", "22: 0"}));
}

// Here the card section is the outermost one, so the command handler runs without a Frame being
// selected first. Supply number 7 is out of range and falls back to supply 0, while 1 is a supply
// of its own. Both pointers equal those of the status record, so the card hands out the record's
// objects directly.
TEST_F(LiveSystemCard, clearingTheLogAndTheSupplyIndex) {
    auto store = ParseStore("<SystemCard Num=\"0\"><Clear /><Enet Num=\"0\"><Reset /></Enet><Tally Num=\"0\">"
                            "<Set>1</Set><Clear>1</Clear></Tally><GPIO Num=\"0\"><Set>1</Set></GPIO></SystemCard>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &card), SYS_OK);
    EXPECT_EQ(card.ClearDebugLog(), 0);
    EXPECT_EQ(card.GetPowerSupplySetStatusIF(7), status.GetPowerSupplySetStatusIF(0));
    EXPECT_EQ(card.GetPowerSupplySetStatusIF(1), status.GetPowerSupplySetStatusIF(1));
}

} // namespace

/*
 * Exercises a live aux bus together with its sources, output and mixer, on several kinds of card.
 * A single observer listens to the bus and its children, so the expected lists also fix the order
 * of events between them. Some changes are reported at once, while buttons and sources wait until
 * FinishChunk closes the batch. Input comes by direct calls, by XML message and by console line.
 */
#include "live/AUXOut.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One live bus over its records, with one observer on the bus and on every live child that reports.
struct Bus {
    // The records are initialised with the bus number before the live bus is built over them, and
    // they are declared ahead of it so that they outlive it. The test pattern is checked for null
    // because not every bus has one.
    Bus(ModuleType module, unsigned char card, unsigned char number) {
        settings.Init(number);
        status.Init(number);
        live = std::make_unique<AUX>(module, card, number, &settings, &status);
        live->RegisterObserver(&observer);
        live->GetAuxSrc()->RegisterObserver(&observer);
        live->GetPvwSrc()->RegisterObserver(&observer);
        live->GetAuxMixer()->RegisterObserver(&observer);
        if (TestPattern* pattern = live->GetOutput()->GetTestPattern())
            pattern->RegisterObserver(&observer);
    }

    AUXSettings settings;
    AUXStatus status;
    std::unique_ptr<AUX> live;
    EventLog observer;
};

TEST(LiveAUX, buttonsAreReportedOnceWhenTheBatchCloses) {
    // Events carry card, module, bus and button, in that order: 1|4|5|7 is card 1, module 4, bus
    // 5, button 7. The flag is the one post check the card's type must raise.
    const struct {
        ModuleType module;
        unsigned char card, bus;
        tag_eChunkSignalType flag;
        std::vector<std::string> events;
    } cases[] = {
        {MODULE_ME, 0, 2, eChunkME, {"417: 0|0|2|7", "418: 0|0|2|3"}},
        {MODULE_NAC, 1, 5, eChunkNAC, {"417: 1|4|5|7", "418: 1|4|5|3"}},
        {MODULE_UNIVERSAL_OUTPUT, 2, 1, eChunkGeneral, {"417: 2|3|1|7", "418: 2|3|1|3"}},
    };
    for (const auto& c : cases) {
        Bus bus(c.module, c.card, c.bus);
        // Clears flags that an earlier case raised; the loop below requires every kind but the
        // expected one to be unset.
        InitPostCheckVars();
        bus.live->StartChunk();
        EXPECT_EQ(bus.live->SetPGMLastBtn(3), SYS_OK);
        EXPECT_EQ(bus.live->SetPVWLastBtn(7), SYS_OK);
        EXPECT_TRUE(bus.observer.events.empty()) << "nothing before the batch closes";
        for (int kind = eChunkDVE; kind <= eChunkGeneral; ++kind)
            EXPECT_EQ(GetPostCheck(static_cast<tag_eChunkSignalType>(kind)), kind == c.flag) << kind;
        EXPECT_EQ(bus.live->FinishChunk(), 0);
        // A second close with nothing new must add no event, which the comparison below would
        // show.
        bus.live->FinishChunk();
        EXPECT_EQ(bus.observer.events, c.events) << "preview first, and only once";
        EXPECT_EQ(bus.settings.GetPVWLastBtn(), 7);
        EXPECT_EQ(bus.settings.GetPGMLastBtn(), 3);
    }

    // With only the program button set, no preview event is sent, so each button is tracked by
    // itself.
    Bus bus(MODULE_ME, 0, 4);
    bus.live->SetPGMLastBtn(1);
    bus.live->FinishChunk();
    EXPECT_EQ(bus.observer.events, std::vector<std::string>{"418: 0|0|4|1"});
}

TEST(LiveAUX, aMessageReachesEveryChildUnderTheBussNumbers) {
    // Test pattern and mixer time are reported while the message is applied. The source and the
    // program button follow in FinishChunk, source first.
    const struct {
        ModuleType module;
        unsigned char card, bus;
        std::vector<std::string> applying; // sent while the message is applied
        std::vector<std::string> finishing;
    } cases[] = {
        {MODULE_ME,
         0,
         2,
         {"133: 2 0 13 6 2", "416: 0 0 2 12"},
         {"59: 2 0 2 184 1 12 4096 32769 32769 1 -1 0 0 0 0", "418: 0|0|2|9"}},
        {MODULE_NAC,
         1,
         5,
         {"135: 9 1 20 6 5", "416: 4 1 5 12"},
         {"59: 9 1 5 184 1 12 4096 32769 32769 1 -1 0 0 0 0", "418: 1|4|5|9"}},
    };
    for (const auto& c : cases) {
        Bus bus(c.module, c.card, c.bus);
        AUXHandler handler(c.bus);
        auto in = ParseStore("<Aux Num=\"" + std::to_string(c.bus) +
                             "\"><PGMBtn>9</PGMBtn><AuxSource Num=\"0\"><XPTInput>12</XPTInput></AuxSource>"
                             "<AUXOutput Num=\"0\"><TestPattern Num=\"0\"><TestPattern>6</TestPattern></TestPattern>"
                             "</AUXOutput><AuxMixer Num=\"0\"><TransTime>12</TransTime></AuxMixer></Aux>");
        bus.live->StartChunk();
        EXPECT_EQ(handler.ProcessXMLSettings(*in, bus.live.get(), bus.live.get()), SYS_OK);
        EXPECT_EQ(bus.observer.events, c.applying);
        // Emptied so that the second comparison sees only what closing the batch sends.
        bus.observer.events.clear();
        bus.live->FinishChunk();
        EXPECT_EQ(bus.observer.events, c.finishing);
    }
}

TEST(LiveAUX, onlyTheMixEffectCardsSixBusesHaveAnOutputToProcess) {
    for (unsigned char number = 0; number <= 6; ++number) {
        Bus bus(MODULE_ME, 0, number);
        // On this card buses 0 to 5 offer a test pattern and bus 6 does not. The cast makes a
        // failure print a number, since an unsigned char would print as a character.
        EXPECT_EQ(bus.live->GetOutputSetIF()->GetTestPatternSetIF() != nullptr, number < 6) << int(number);
    }
    Bus bus(MODULE_NAC, 2, 7);
    // The limit belongs to the mix/effect card: bus 7 of another card type has its test pattern.
    EXPECT_NE(bus.live->GetOutputSetIF()->GetTestPatternSetIF(), nullptr);
}

TEST(LiveAUX, commandsReachTheLiveChildren) {
    Bus bus(MODULE_ME, 0, 1);
    AUXHandler handler(1);
    auto in = ParseStore("<Aux Num=\"1\"><AuxSource Num=\"0\"/><PvwSrc Num=\"0\"/><AUXOutput Num=\"0\"/>"
                         "<AuxMixer Num=\"0\"><Cut/><AutoTrans/></AuxMixer></Aux>");
    // The cut and the automatic transition are accepted by the mixer without any event, and the
    // empty elements for the other children are accepted as well.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, bus.live.get()), SYS_OK);
    EXPECT_TRUE(bus.observer.events.empty()) << "the frame runs the transition";
}

TEST(LiveAUX, theConsoleChoosesTheSourceThatReports) {
    // Without the bus option the event carries 184, the same number the AuxSource message produced
    // above. With --bus 0 it carries 338 and ends in 1 instead. The input of 5 appears in both.
    const struct {
        const char* line;
        std::vector<std::string> events;
    } cases[] = {
        {"AUXOUT --bus 0 -x 5", {"59: 9 1 5 338 1 5 4096 32769 32769 1 -1 0 0 0 1"}},
        {"AUXOUT -x 5", {"59: 9 1 5 184 1 5 4096 32769 32769 1 -1 0 0 0 0"}},
    };
    for (const auto& c : cases) {
        Bus bus(MODULE_NAC, 1, 5);
        AUXHandler handler(5);
        ConsoleProbe probe;
        auto command = probe.Line(29, c.line);
        AUX* live = bus.live.get();
        EXPECT_EQ(
            handler.ProcessCmd(command.get(), live, live, &bus.settings, &bus.settings, live, &bus.status, &bus.status),
            SYS_OK)
            << c.line;
        EXPECT_EQ(probe.Sent(), "AUXOUT -e +0000") << c.line;
        // Source changes wait for the batch to close, so without this call the list of events
        // would still be empty.
        bus.live->FinishChunk();
        EXPECT_EQ(bus.observer.events, c.events) << c.line;
    }
}

} // namespace

/*
 * Exercises the records and the handler of a whole card, which contains six aux buses, two full
 * banks, a half bank and, on the status side, a card part. Messages go through the handler into
 * the records, which are then written back, copied, compared or queried, and the tests look at
 * which child was reached and in what order. That order is not the same for handling, copying and
 * writing. Children that refuse a value are put in place of real ones to show which operations
 * pass a failure up and which swallow it.
 */
#include "model/MECard.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/RefusingRecords.h"
#include "support/TestFiles.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A whole card as the frame reports it: the card part, both full banks with both keyers, background and transition,
// the half bank with transition, downstream key (keyer and external input), fade to black and background, and the
// six aux buses. Read from the source tree, beside this file.
std::string CardFixture() {
    return ReadTestFixture("model/fixtures/mecard.xml");
}

// Filter for SectionsNamed, which lists the matching sections with their numbers in the order
// written. Deeper sections such as AuxSource or Key are left out, so the lists show only the order
// of the card's direct children.
const std::set<std::string> kCardParts{"MECard", "Card", "FME", "HME", "Aux"};

// Bus n takes bucket n as its source and bucket 39 + n for preview: bus 3 has buckets 3 and 42, as
// the written text at the end confirms.
TEST(MECardRecords, aFreshCardPointsEveryBusAtTheBucketsOfItsOutput) {
    MECardSettings settings;
    for (unsigned char bus = 0; bus < kMECardAuxBuses; ++bus) {
        AUXSettings* aux = settings.GetAUXSettings(bus);
        ASSERT_NE(aux, nullptr);
        EXPECT_EQ(aux->GetInstance(), bus);
        EXPECT_EQ(aux->GetAuxSrcGetIF()->GetSrcType(), SRC_TYPE_BUCKET);
        EXPECT_EQ(aux->GetAuxSrcGetIF()->GetSrcBucket(), bus);
        EXPECT_EQ(aux->GetPvwSrcGetIF()->GetSrcType(), SRC_TYPE_BUCKET);
        EXPECT_EQ(aux->GetPvwSrcGetIF()->GetSrcBucket(), 39 + bus);
    }
    EXPECT_TRUE(settings.AnythingSet());
    const std::string bus3 = Written(*settings.GetAUXSettings(3), XML_QUERY_SETTINGS, true);
    EXPECT_NE(bus3.find("<AuxSource Num=\"0\">\n<Bkt>3</Bkt>\n"), std::string::npos) << bus3;
    EXPECT_NE(bus3.find("<PvwSrc Num=\"0\">\n<Bkt>42</Bkt>\n"), std::string::npos) << bus3;
}

TEST(MECardRecords, numberedAccessorsAnswerNullPastTheLastChild) {
    MECardSettings settings;
    MECardStatus status;
    // The indexes lie on both sides of each limit: 1 and 2 for the banks, 5 and 6 for the buses,
    // and 255 as the largest an unsigned char can hold. Index 2 is a bus but no longer a bank.
    // Callers must check for null.
    for (unsigned char index : {0, 1, 2, 5, 6, 255}) {
        const bool bus = index < 6;
        const bool bank = index < 2;
        EXPECT_EQ(settings.GetAUXSetIF(index) != nullptr, bus) << int(index);
        EXPECT_EQ(settings.GetAUXGetIF(index) != nullptr, bus) << int(index);
        EXPECT_EQ(settings.GetAUXXMLIF(index) != nullptr, bus) << int(index);
        EXPECT_EQ(status.GetAUXSetStatusIF(index) != nullptr, bus) << int(index);
        EXPECT_EQ(status.GetAUXGetStatusIF(index) != nullptr, bus) << int(index);
        EXPECT_EQ(settings.GetFMESetIF(index) != nullptr, bank) << int(index);
        EXPECT_EQ(settings.GetFMEGetIF(index) != nullptr, bank) << int(index);
        EXPECT_EQ(status.GetFMESetStatusIF(index) != nullptr, bank) << int(index);
        EXPECT_EQ(status.GetFMEXMLIF(index) != nullptr, bank) << int(index);
    }
    EXPECT_EQ(settings.GetFMESettings(1)->GetInstance(), 1);
    EXPECT_EQ(status.GetFMEStatus(1)->GetInstance(), 1);
    EXPECT_EQ(status.GetAUXStatus(5)->GetInstance(), 5);
}

TEST(MECardRecords, theChildrenAreWrittenOnlyWhenRecursiveFullBanksBeforeTheHalfBank) {
    MECardSettings settings;
    MECardStatus status;
    // Unflagged children are not written, so all status flags are raised to make every section
    // appear in the list.
    status.SetAll();
    EXPECT_EQ(SectionsNamed(Written(settings, XML_QUERY_SETTINGS, true), kCardParts),
              (std::vector<std::string>{"MECard 0", "Aux 0", "Aux 1", "Aux 2", "Aux 3", "Aux 4", "Aux 5", "FME 0",
                                        "FME 1", "HME 0"}));
    EXPECT_EQ(SectionsNamed(Written(status, XML_QUERY_STATUS, true), kCardParts),
              (std::vector<std::string>{"MECard 0", "Card 0", "FME 0", "FME 1", "HME 0", "Aux 0", "Aux 1", "Aux 2",
                                        "Aux 3", "Aux 4", "Aux 5"}));
    // The card has no fields of its own, so without recursion even a query for everything yields
    // no text, not even an empty MECard section.
    EXPECT_EQ(Written(settings, XML_QUERY_ALL, false), "");
    EXPECT_EQ(Written(status, XML_QUERY_ALL, false), "");
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, true), "");

    settings.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    // A recursive query with no flag up is also empty: the MECard section appears only if a child
    // has something to write.
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), "");
}

// The records of a card with every flag clear, and the card's handler.
class WholeCard : public testing::Test {
protected:
    // Fresh settings come with flags up. With all of them cleared, what is written later is
    // exactly what a message applied.
    void SetUp() override {
        settings.UnSetAll();
        status.UnSetAll();
    }

    MECardHandler handler;
    MECardSettings settings;
    MECardStatus status;
};

// The fixture carries the frame's order; written back, status comes first and then settings, as a console "qall"
// prints it.
TEST_F(WholeCard, theWholeCardIsAppliedAndWrittenBackUnchanged) {
    auto in = ParseStore(CardFixture());
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    auto out = EmptyStore();
    // The comparison below is on text, so the order of these two calls matters: both write into
    // one store, and the fixture has the status sections first.
    EXPECT_EQ(status.ToXML(*out, XML_QUERY_STATUS, true), SYS_OK);
    EXPECT_EQ(settings.ToXML(*out, XML_QUERY_SETTINGS, true), SYS_OK);
    EXPECT_EQ(Text(*out), Text(*in));

    ConsoleProbe probe;
    auto command = probe.Line(55, "MECARD --qall");
    EXPECT_EQ(handler.HandleMECARD(command.get(), &settings, &status), SYS_OK);
    std::string indented;
    in->GetXMLString(indented, true, true);
    // The XML follows the success code without any separator, and its indented form is the same as
    // that of the message that was applied.
    EXPECT_EQ(probe.Sent(), "MECARD -e +0000" + indented);

    command = probe.Line(55, "MECARD -x 1");
    EXPECT_EQ(handler.HandleMECARD(command.get(), &settings, &status), SYS_BAD_OPTION);
    EXPECT_EQ(probe.Sent(), "MECARD -e -8999");
}

// Only the path to the named child is written back: bank 1 with key 0, and neither bank 0 nor key
// 1. The status record stays without flags.
TEST_F(WholeCard, aMessageChangesOnlyTheChildItNames) {
    auto in = ParseStore("<MECard Num=\"0\"><FME Num=\"1\"><Key Num=\"0\"><Gain>3</Gain></Key></FME></MECard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_EQ(settings.GetFMESettings(1)->GetKeySettings(0)->GetGain(), 3.0f);
    EXPECT_EQ(SectionsNamed(Written(settings, XML_QUERY_SETTINGS, true), {"MECard", "FME", "Key"}),
              (std::vector<std::string>{"MECard 0", "FME 1", "Key 0"}));
    EXPECT_FALSE(status.AnythingSet());

    // A message for another card section is no error. It answers SYS_OK, and the button on bus 1
    // keeps its 0.
    auto elsewhere = ParseStore("<NACard Num=\"0\"><Aux Num=\"1\"><PGMBtn>4</PGMBtn></Aux></NACard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*elsewhere, &settings, &status), SYS_OK);
    EXPECT_EQ(settings.GetAUXSettings(1)->GetPGMLastBtn(), 0);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// The children stand in the message in exactly the reverse of the order in which they must be
// handled, so a handler that followed the document would fail at the first comparison.
TEST_F(WholeCard, theHandlerVisitsTheCardPartTheBusesTheHalfBankThenTheFullBanks) {
    // Raising the level on the card's handler has to reach the handlers below it, since the order
    // is read from their trace lines.
    handler.DebugMode(100, "MC:", false);
    auto in = ParseStore("<MECard Num=\"0\"><FME Num=\"1\"/><FME Num=\"0\"/><HME Num=\"0\"/><Aux Num=\"5\"/>"
                         "<Aux Num=\"0\"/><Card Num=\"0\"/></MECard>");
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    const std::string all = capture.All();
    const std::vector<std::string> traces{
        "[MC:]MECardHandler::ProcessXMLSettings",     "[MC:CARD:]CardHandler::ProcessXMLSettings",
        "[MC:AUX0]AUXHandler::ProcessXMLSettings",    "[MC:AUX5]AUXHandler::ProcessXMLSettings",
        "[MC:HME:]HMEHandler::ProcessXMLSettings",    "[MC:FME0:]FMEHandler(0)::ProcessXMLSettings",
        "[MC:FME1:]FMEHandler(1)::ProcessXMLSettings"};
    for (size_t i = 0; i < traces.size(); ++i) {
        // Has to stop the test when a trace is missing: its position would be npos, and the
        // comparison below would then pass, as any found position is smaller.
        ASSERT_NE(all.find(traces[i]), std::string::npos) << traces[i] << "\n" << all;
        if (i > 0) {
            EXPECT_LT(all.find(traces[i - 1]), all.find(traces[i])) << traces[i] << "\n" << all;
        }
    }

    // The records build their tags separately from the handlers. Each level appends its own part
    // to the tag it receives, so MC: becomes MC:FME1: and then MC:FME1:Key0:.
    settings.DebugMode(100, "MC:", false);
    status.DebugMode(100, "MC:", false);
    EXPECT_EQ(settings.GetAUXSettings(4)->GetDebugTag(), "MC:AUX4");
    EXPECT_EQ(settings.GetFMESettings(1)->GetKeySettings(0)->GetDebugTag(), "MC:FME1:Key0:");
    EXPECT_EQ(settings.GetHMESettings().GetDebugTag(), "MC:HME:");
    EXPECT_EQ(status.GetCardStatus().GetDebugTag(), "MC:CARD:");
    EXPECT_EQ(status.GetFMEStatus(0)->GetDebugTag(), "MC:FME0:");
}

// A source that refuses every crosspoint input, and containers that hand it out where a test needs a failure.
class RefusingMECardSrc : public SrcSettings {
public:
    RefusingMECardSrc() : SrcSettings(0, DL_AuxSource) {}
    int SetXPTInput(XPTInput) override { return SYS_FAILURE; }
};

class RefusingMECardBus : public AUXSettings {
public:
    // Only the interface used for setting is replaced. Reads through the inherited getters still
    // see the base record's own source, which a refused value never reaches.
    SrcSetIF* GetAuxSrcSetIF() override { return &source; }
    RefusingMECardSrc source;
};

// Bus 2 and full bank 1 refuse; the bracket is logged around whatever the children receive.
class RefusingCard : public MECardSettings {
public:
    int StartChunk() override {
        calls.push_back("start");
        return SYS_OK;
    }
    int EndChunk() override {
        calls.push_back("end");
        return SYS_OK;
    }
    AUXSetIF* GetAUXSetIF(unsigned char index) override {
        // The request is logged before the child is chosen, so a bus or bank appears in the log
        // even when nothing is set on it afterwards.
        calls.push_back("bus " + std::to_string(index));
        // All other indexes go to the base class, so accepted values land in real records and can
        // be read back.
        return index == 2 ? &bus : MECardSettings::GetAUXSetIF(index);
    }
    FMESetIF* GetFMESetIF(unsigned char index) override {
        calls.push_back("bank " + std::to_string(index));
        return index == 1 ? &bank : MECardSettings::GetFMESetIF(index);
    }
    HMESetIF* GetHMESetIF() override {
        calls.push_back("half");
        return MECardSettings::GetHMESetIF();
    }

    RefusingMECardBus bus;
    RefusingBank bank;
    std::vector<std::string> calls;
};

// A failure does not stop the message, and a later one replaces an earlier one. Bus 2 alone gives
// SYS_FAILURE; with bank 1 refusing as well the answer is SYS_RANGE, because the full banks are
// handled after the buses. Bank 0 accepts the same key setting that bank 1 refuses.
TEST_F(WholeCard, aMessageAnswersTheLastFailureAmongTheChildren) {
    const struct {
        const char* message;
        int result;
    } cases[] = {
        {"<MECard Num=\"0\"><Aux Num=\"2\"><AuxSource Num=\"0\"><XPTInput>4</XPTInput></AuxSource></Aux></MECard>",
         SYS_FAILURE},
        {"<MECard Num=\"0\"><Aux Num=\"2\"><AuxSource Num=\"0\"><XPTInput>4</XPTInput></AuxSource></Aux>"
         "<FME Num=\"1\"><Key Num=\"1\"><ChrMode>1</ChrMode></Key></FME></MECard>",
         SYS_RANGE},
        {"<MECard Num=\"0\"><FME Num=\"0\"><Key Num=\"1\"><ChrMode>1</ChrMode></Key></FME></MECard>", SYS_OK},
    };
    for (const auto& c : cases) {
        RefusingCard target;
        auto in = ParseStore(c.message);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &target, &status), c.result) << c.message;
    }
}

// CallIF brackets the target's batch and answers 0 whatever the bus and the bank refused; DiffAndCallIF copies only
// what differs, opens no batch and answers the last refusal.
TEST(MECardRecords, aCopyIsBracketedAndAnswersZeroButADiffAnswersTheLastFailure) {
    MECardSettings source;
    // Leaves only the three values set below flagged: one for the refusing bus, one for the half
    // bank that accepts, and one for the refusing bank.
    source.UnSetAll();
    source.GetAUXSettings(2)->GetAuxSrcSettings()->SetXPTInput(XPTInput{4});
    source.GetHMESettings().GetFTBSetIF()->SetTransTime(45);
    source.GetFMESettings(1)->GetKeySettings(1)->SetChromaKeyMode(MODE_ON);

    RefusingCard target;
    EXPECT_EQ(source.CallIF(&target), SYS_OK) << "the bus and the bank refused";
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "bus 0", "bus 1", "bus 2", "bus 3", "bus 4", "bus 5",
                                                      "half", "bank 0", "bank 1", "end"}));
    // The half bank is visited after bus 2 has refused, so finding 45 here shows that the copy
    // went on.
    EXPECT_EQ(target.GetHMESettings().GetFTBGetIF()->GetTransTime(), 45) << "a failure does not stop the copy";

    // Each case changes a copy of the source, so only the changed fields differ. A fade time of 30
    // against 45 goes to the accepting half bank and gives SYS_OK. Input 5 against 4 meets the
    // refusing bus. Adding the chroma mode brings in the bank, whose SYS_RANGE replaces the bus's
    // SYS_FAILURE.
    const struct {
        const char* what;
        std::function<void(MECardSettings&)> current;
        int result;
    } cases[] = {
        {"nothing refused differs", [](MECardSettings& c) { c.GetHMESettings().GetFTBSetIF()->SetTransTime(30); },
         SYS_OK},
        {"the bus's input differs",
         [](MECardSettings& c) { c.GetAUXSettings(2)->GetAuxSrcSettings()->SetXPTInput(XPTInput{5}); }, SYS_FAILURE},
        {"the bank comes after the bus",
         [](MECardSettings& c) {
             c.GetAUXSettings(2)->GetAuxSrcSettings()->SetXPTInput(XPTInput{5});
             c.GetFMESettings(1)->GetKeySettings(1)->SetChromaKeyMode(MODE_OFF);
         },
         SYS_RANGE},
    };
    for (const auto& c : cases) {
        MECardSettings current = source;
        c.current(current);
        RefusingCard diffed;
        EXPECT_EQ(source.DiffAndCallIF(&diffed, &current), c.result) << c.what;
        EXPECT_EQ(std::count(diffed.calls.begin(), diffed.calls.end(), "start"), 0) << c.what;
        EXPECT_EQ(std::count(diffed.calls.begin(), diffed.calls.end(), "end"), 0) << c.what;
    }

    RefusingCard diffed;
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&diffed, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(nullptr, &source), SYS_NULL_ARGUMENT);
}

// Refuses the code state without storing it, so after a copy the target still differs from the
// source in this field.
class RefusingCardStatus : public CardStatus {
public:
    int SetCodeState(CodeState) override { return SYS_FAILURE; }
};

class StatusWithRefusingCard : public MECardStatus {
public:
    CardSetStatusIF* GetCardSetStatusIF() override { return &card; }
    RefusingCardStatus card;
};

// Unlike the settings record, the status record answers SYS_OK for a diff as well as for a copy,
// so a caller cannot learn of a refused value from either result. The cursor position in bank 1
// shows that the remaining children are still copied. Null arguments are the one failure reported
// here.
TEST(MECardRecords, aStatusCopyAnswersZeroWhateverItsChildrenRefuse) {
    MECardStatus source;
    source.UnSetAll();
    source.GetCardStatus().SetCodeState(CodeState{3});
    source.GetFMEStatus(1)->GetKeyStatus(0)->SetCursorX(100);
    StatusWithRefusingCard target;
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK) << "the card part refused";
    EXPECT_EQ(target.GetFMEStatus(1)->GetKeyStatus(0)->GetCursorX(), 100);
    EXPECT_EQ(source.DiffAndCallIF(&target, &target), SYS_OK) << "the code state still differs and is refused";
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(nullptr, &target), SYS_NULL_ARGUMENT);
}

// The query is answered in the handler's order, with the half bank before the full banks, whereas
// writing the record directly puts the full banks first. The fresh record is used because its
// flags are up.
TEST_F(WholeCard, aQueryIsAnsweredByTheChildrenInHandlerOrder) {
    MECardSettings fresh;
    auto in = ParseStore("<MECard Num=\"0\"><Query>2</Query><Recursive>1</Recursive></MECard>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &fresh, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(SectionsNamed(Text(*out), kCardParts),
              (std::vector<std::string>{"MECard 0", "Aux 0", "Aux 1", "Aux 2", "Aux 3", "Aux 4", "Aux 5", "HME 0",
                                        "FME 0", "FME 1"}));

    // A query placed inside a child is answered by that child alone, still wrapped in the MECard
    // section. Without recursion bus 4 writes its two buttons but not its source sections.
    auto childOnly = ParseStore("<MECard Num=\"0\"><Aux Num=\"4\"><Query>2</Query><Recursive>0</Recursive></Aux>"
                                "</MECard>");
    auto answer = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*childOnly, *answer, &fresh, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*answer), "<MECard Num=\"0\">\n<Aux Num=\"4\">\n<PVWBtn>0</PVWBtn>\n<PGMBtn>0</PGMBtn>\n</Aux>\n"
                             "</MECard>\n");
}

// The message names bank 1 first and bus 3 near the end, yet the bus command runs first, then the
// half bank's, then those of bank 0 and bank 1. The empty Card section adds no call to the log.
TEST_F(WholeCard, commandsReachTheChildTheyNameInHandlerOrder) {
    Logged<MECardCommands> commands;
    auto in = ParseStore("<MECard Num=\"0\">"
                         "<FME Num=\"1\"><KeySwap/><Key Num=\"1\"><Cut/></Key></FME>"
                         "<FME Num=\"0\"><ME Num=\"0\"><Trans Num=\"0\"><Pos>2048</Pos></Trans></ME></FME>"
                         "<HME Num=\"0\"><FTB Num=\"0\"><AutoTrans/></FTB><DSK Num=\"0\"><Save/></DSK></HME>"
                         "<Aux Num=\"3\"><AuxMixer Num=\"0\"><Cut/></AuxMixer></Aux>"
                         "<Card Num=\"0\"/></MECard>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), SYS_OK);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"aux3 mixer cut", "ftb auto", "dsk save", "fme0 me trans 2048",
                                                        "fme1 keyswap", "fme1 key1 cut"}));
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

} // namespace

/*
 * Checks the live card, which stands over one settings record and one status record and shares
 * them out to a half bank, two full banks and six auxiliary buses. A frame message runs as one
 * batch: StartChunk, then the handler writing through the card's interfaces, then FinishChunk,
 * which sends the collected changes in a fixed child order. A console line goes through
 * ProcessCmd, which picks the bank or bus from the options and leaves its reply in the probe. The
 * tests compare events, replies and record contents, and some steps build on the state left by the
 * one before.
 */
#include "live/MECard.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/TestFiles.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a whole settings record into text so that two cards can be compared in one step. The
// record is taken by value, so writing it out cannot disturb the caller's copy.
std::string MECardWritten(MECardSettings record) {
    auto out = EmptyStore();
    record.ToXML(*out, XML_QUERY_SETTINGS, true);
    return Text(*out);
}

// The card as the frame root holds it: its records, the live card over them and the card's handler. Messages and
// console lines reach the live card through its set, command and set-status interfaces and read the records.
class LiveMECard : public testing::Test {
protected:
    void SetUp() override {
        card.FinishChunk(); // the external input's first batch reports both of its signals
        // Has to follow the batch above, so that the tests start with no marks in either record.
        settings.UnSetAll();
        status.UnSetAll();
        InitPostCheckVars();
    }

    // One observer on the card and on every live object below it that reports.
    void ObserveAll() {
        // A reporting object that is not registered here changes unseen, so a new child of the
        // card has to be added or the event lists in the batch tests will not cover it.
        card.RegisterObserver(&log);
        card.CardRegisterObserver(&log);
        HME* half = card.GetHME();
        for (FrameSubjectInterface* s : std::vector<FrameSubjectInterface*>{
                 half->GetFTB(), half->GetDSK(), half->GetDSK()->GetKey(), half->GetBG(), half->GetME()})
            s->RegisterObserver(&log);
        for (unsigned char k = 0; k < kMECardFullBanks; ++k) {
            FME* bank = card.GetFME(k);
            for (FrameSubjectInterface* s :
                 std::vector<FrameSubjectInterface*>{bank->GetKey(0), bank->GetKey(1), bank->GetBG(), bank->GetME()})
                s->RegisterObserver(&log);
        }
        for (unsigned char i = 0; i < kMECardAuxBuses; ++i)
            card.GetAUX(i)->RegisterObserver(&log);
    }

    // Applies one message as the frame does: one batch, opened through the set interface.
    int Apply(const std::string& message) {
        // The parsed store has to live until the handler has read it; the batch opens only after
        // parsing.
        auto in = ParseStore(message);
        static_cast<MECardSetIF&>(card).StartChunk();
        const int result = handler.ProcessXMLSettings(*in, &card, &card);
        // Closes the batch even when the handler refused the message, so a failed message cannot
        // leave a batch open for the next one. The answer returned is the handler's, not that of
        // FinishChunk.
        card.FinishChunk();
        return result;
    }

    int Run(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        // The live card fills the set, command and set-status places. Each record fills two
        // places, first as the source of single values and then as the source of XML.
        return handler.ProcessCmd(command.get(), &card, &card, &settings, &settings, &card, &status, &status);
    }

    // The card is built over these two records, so they must be declared before it: they are then
    // constructed first and destroyed last.
    MECardSettings settings;
    MECardStatus status;
    MECard card{settings, status};
    MECardHandler handler;
    EventLog log;
    ConsoleProbe probe;
};

TEST_F(LiveMECard, buildsItsBanksAndBusesOverTheCardRecords) {
    for (unsigned char k = 0; k < kMECardFullBanks; ++k) {
        ASSERT_NE(card.GetFME(k), nullptr);
        EXPECT_EQ(card.GetFME(k)->GetMENumber(), k);
        // The set interface is the live bank itself seen through another type, not a separate
        // object.
        EXPECT_EQ(card.GetFMESetIF(k), card.GetFME(k));
    }
    for (unsigned char i = 0; i < kMECardAuxBuses; ++i) {
        ASSERT_NE(card.GetAUX(i), nullptr);
        EXPECT_EQ(card.GetAUX(i)->GetModule(), MODULE_ME);
        EXPECT_EQ(card.GetAUX(i)->GetCardInstance(), 0);
        EXPECT_EQ(card.GetAUX(i)->GetBus(), i);
        EXPECT_EQ(card.GetAUXCmdIF(i), card.GetAUX(i));
    }
    // Two full banks are numbered 0 and 1, so 2 is the first number out of range, as 6 is for the
    // buses; 255 is the largest an unsigned char holds. Out of range answers null, so callers must
    // test the pointer.
    EXPECT_EQ(card.GetFME(2), nullptr);
    EXPECT_EQ(card.GetFMECmdIF(2), nullptr);
    EXPECT_EQ(card.GetFMESetStatusIF(255), nullptr);
    EXPECT_EQ(card.GetAUX(6), nullptr);
    EXPECT_EQ(card.GetAUXSetIF(6), nullptr);
    EXPECT_EQ(card.GetAUXSetStatusIF(255), nullptr);
    EXPECT_EQ(card.GetCardSetStatusIF(), card.GetCard());
    EXPECT_EQ(card.GetHMECmdIF(), card.GetHME());

    // Writes to the last bank and the last bus and reads the records at the same numbers, which
    // shows that each child was given its own part of the card's record.
    card.GetFMESetIF(1)->GetKeySetIF(0)->SetGain(2.5f);
    card.GetAUXSetIF(5)->SetPGMLastBtn(7);
    EXPECT_EQ(settings.GetFMESettings(1)->GetKeySettings(0)->GetGain(), 2.5f);
    EXPECT_EQ(settings.GetAUXSettings(5)->GetPGMLastBtn(), 7);
}

// Children in number order at the end of the batch: the card part, the auto transitions of all banks, the half bank,
// full banks 0 and 1, buses 0 to 5, whatever order the message had.
TEST_F(LiveMECard, aMessageIsOneBatchReportedOnceInChildOrder) {
    ObserveAll();
    // Buses and banks are deliberately out of number order here, so that an implementation which
    // reports in order of arrival would fail.
    auto in = ParseStore("<MECard Num=\"0\">"
                         "<Aux Num=\"4\"><PGMBtn>9</PGMBtn></Aux><Aux Num=\"1\"><PVWBtn>2</PVWBtn></Aux>"
                         "<FME Num=\"1\"><ME Num=\"0\"><AutoTransIP>1</AutoTransIP></ME>"
                         "<BG Num=\"0\"><Arm>0</Arm></BG></FME>"
                         "<FME Num=\"0\"><BG Num=\"0\"><Arm>0</Arm></BG></FME>"
                         "<HME Num=\"0\"><BG Num=\"0\"><PVWBtn>5</PVWBtn></BG></HME>"
                         "<Card Num=\"0\"><CodeState>3</CodeState></Card></MECard>");
    static_cast<MECardSetIF&>(card).StartChunk();
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &card, &card), SYS_OK);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.events.empty()) << log.events.front();
    EXPECT_TRUE(GetPostCheck(eChunkME));
    EXPECT_EQ(card.FinishChunk(), 0);
    // Event 303 lists the auto transition of the half bank, full bank 0 and full bank 1 in that
    // order, so "303: 0 0 1" means only full bank 1 is running. In the bus events the last two
    // numbers are the bus and the button: bus 1 with button 2, then bus 4 with button 9.
    EXPECT_EQ(log.events, (std::vector<std::string>{"8: 0 0 0 3", "303: 0 0 1", "314: 0 0 5", "313: 1 0 0",
                                                    "313: 1 1 0", "302: 1 1 1", "417: 0|0|1|2", "418: 0|0|4|9"}));

    log.events.clear();
    static_cast<MECardSetIF&>(card).StartChunk();
    card.FinishChunk();
    EXPECT_TRUE(log.events.empty()) << "each change is reported once";
}

TEST_F(LiveMECard, theBanksAutoTransitionsAreReportedTogetherBeforeEachBanksOwn) {
    ObserveAll();
    // The rows depend on their order, because the status record is not reset between them. Full
    // bank 1 is started in the first row and still shows in the second as "303: 1 0 1"; the third
    // stops it and starts full bank 0, giving "303: 1 1 0". The last row changes no auto
    // transition, so no 303 appears.
    const struct {
        const char* message;
        std::vector<std::string> events;
    } batches[] = {
        {"<MECard Num=\"0\"><FME Num=\"1\"><ME Num=\"0\"><AutoTransIP>1</AutoTransIP></ME></FME></MECard>",
         {"303: 0 0 1", "302: 1 1 1"}},
        {"<MECard Num=\"0\"><HME Num=\"0\"><ME Num=\"0\"><AutoTransIP>1</AutoTransIP></ME></HME></MECard>",
         {"303: 1 0 1", "302: 0 0 1"}},
        {"<MECard Num=\"0\"><FME Num=\"1\"><ME Num=\"0\"><AutoTransIP>0</AutoTransIP></ME></FME>"
         "<FME Num=\"0\"><ME Num=\"0\"><AutoTransIP>1</AutoTransIP></ME></FME></MECard>",
         {"303: 1 1 0", "302: 1 0 1", "302: 1 1 0"}},
        {"<MECard Num=\"0\"><Aux Num=\"2\"><PGMBtn>3</PGMBtn></Aux>"
         "<FME Num=\"0\"><ME Num=\"0\"><TransIP>1</TransIP></ME></FME></MECard>",
         {"304: 1 0 1", "418: 0|0|2|3"}},
    };
    for (const auto& batch : batches) {
        // Only the log is cleared; the transition states carry over to the next row.
        log.events.clear();
        EXPECT_EQ(Apply(batch.message), SYS_OK) << batch.message;
        EXPECT_EQ(log.events, batch.events) << batch.message;
    }
}

std::string CardFixture() {
    return ReadTestFixture("model/fixtures/mecard.xml");
}

// The whole card reported at once lands in the records the live card was built over.
TEST_F(LiveMECard, aWholeCardMessageReachesTheRecordsThroughTheLiveCard) {
    ObserveAll();
    EXPECT_EQ(Apply(CardFixture()), SYS_OK);
    // The whole card produces a long list, so two events are counted instead of comparing
    // everything; a count of exactly 1 also rules out repeats.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "8: 0 2 1 2"), 1);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "303: 0 0 1"), 1);
    EXPECT_EQ(settings.GetFMESettings(0)->GetKeySettings(1)->GetHue(), 120);
    EXPECT_EQ(settings.GetHMESettings().GetDSKSettings()->GetDSKInputSettings()->GetFreezeType(), 2);
    EXPECT_EQ(settings.GetAUXSettings(1)->GetAuxSrcSettings()->GetXPTInput(), XPTInput{12});
    EXPECT_EQ(status.GetCardStatus().GetHWCardID(), 16);
}

// A whole copy into the live card meets the downstream key's missing saved input, which the card's copy does not
// pass on as its answer; every value still arrives.
TEST_F(LiveMECard, aWholeCopyIntoTheLiveCardAnswersZero) {
    // A plain record, not tied to any live card, serves as the source of the copy.
    MECardSettings copy;
    copy.GetFMESettings(1)->GetKeySettings(0)->SetGain(4.5f);
    copy.GetHMESettings().GetDSKSettings()->SetExtCutFillMode(MODE_ON);
    // The half bank is copied alone first to show that the missing input does give an error at
    // that level; the zero on the next line is therefore the card's own answer and not a sign that
    // nothing was missing.
    EXPECT_EQ(copy.GetHMESettings().CallIF(card.GetHMESetIF()), SYS_NULL_ARGUMENT) << "the saved input is missing";
    EXPECT_EQ(copy.CallIF(&card), SYS_OK);
    EXPECT_EQ(settings.GetFMESettings(1)->GetKeySettings(0)->GetGain(), 4.5f);
    EXPECT_EQ(settings.GetHMESettings().GetDSKSettings()->GetExtCutFillMode(), MODE_ON);
}
// Every word the card serves, reached by "--me" (0 the half bank, 1 and 2 the full banks) or "-o" (the bus).
TEST_F(LiveMECard, consoleLinesReachTheBankOrBusTheyName) {
    using Check = std::function<bool(MECardSettings&)>;
    // Compares everything the settings record would write with a fresh card, so a stray write to
    // any bank or bus shows up. It does not look at the status record.
    const Check untouched = [](MECardSettings& s) { return MECardWritten(s) == MECardWritten(MECardSettings()); };
    // Each row holds the word's number, the line, the expected answer and the exact reply. A bank
    // word with a missing or unknown bank answers SYS_CMD_UNKNOWN with "-9000", while a bus word
    // with a missing or unknown bus answers SYS_BAD_OPTION with "-8999". TRN and FTB succeed with
    // an empty reply.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {54, "KEY --me 2 --key 0 -t 1", SYS_OK, "KEY -e +0000",
         [](MECardSettings& s) {
             // The option counts the half bank as 0, so it is one above the record's index: "--me
             // 2" reaches GetFMESettings(1). The neighbour at index 0 is read too, to show that it
             // was left alone.
             return s.GetFMESettings(1)->GetKeySettings(0)->GetType() == 1 &&
                    s.GetFMESettings(0)->GetKeySettings(0)->GetType() == 0;
         }},
        {54, "KEY --me 0 -t 1", SYS_OK, "KEY -e +0000",
         [](MECardSettings& s) { return s.GetHMESettings().GetDSKSettings()->GetKeySettings()->GetType() == 1; }},
        {54, "KEY --key 0 -t 1", SYS_CMD_UNKNOWN, "KEY -e -9000", untouched},
        {54, "KEY --me 3 --key 0 -t 1", SYS_CMD_UNKNOWN, "KEY -e -9000", untouched},
        {37, "KEYL --me 1 --key 1 -g 5", SYS_OK, "KEYL -e +0000",
         [](MECardSettings& s) { return s.GetFMESettings(0)->GetKeySettings(1)->GetGain() == 5.0f; }},
        {36, "KEYC --me 2 --key 0 --hue 90", SYS_OK, "KEYC -e +0000",
         [](MECardSettings& s) { return s.GetFMESettings(1)->GetKeySettings(0)->GetHue() == 90; }},
        {38, "KEYSRC --me 2 --key 1 --fill -x 7", SYS_OK, "KEYSRC -e +0000",
         [](MECardSettings& s) {
             // Both numbers matter here: bank option 2 becomes index 1, while the key option 1 is
             // used as it stands.
             return s.GetFMESettings(1)->GetKeySettings(1)->GetFillSrcSettings()->GetXPTInput() == XPTInput{7};
         }},
        {34, "KEYZ --me 1", SYS_OK, "KEYZ -e +0000", untouched},
        {34, "KEYZ --me 0", SYS_CMD_UNKNOWN, "KEYZ -e -9000", untouched},
        {34, "KEYZ", SYS_CMD_UNKNOWN, "KEYZ -e -9000", untouched},
        {26, "TRN --me 2 -t 512", SYS_OK, "", untouched},
        {26, "TRN --me 0 --dead", SYS_OK, "", untouched},
        {26, "TRN -t 512", SYS_CMD_UNKNOWN, "TRN -e -9000", untouched},
        {52, "ME --me 2 --pos 100", SYS_OK, "ME -e +0000",
         [](MECardSettings& s) {
             // Reads the half bank as well, since a wrong choice of bank could otherwise store the
             // position there unnoticed.
             return s.GetFMESettings(1)->GetMESettings()->GetTransPos() == 100 &&
                    s.GetHMESettings().GetMESettings()->GetTransPos() == 0;
         }},
        {24, "CLN --me 1 -c 3", SYS_OK, "CLN -e +0000",
         [](MECardSettings& s) { return s.GetFMESettings(0)->GetMESettings()->GetCLNOut() == eCLNOut{3}; }},
        {31, "BGSRC --me 0 --bus 0 -x 4", SYS_OK, "BGSRC -e +0000",
         [](MECardSettings& s) {
             // Bus 0 of a bank's background is the preset source, so the input must arrive there.
             return s.GetHMESettings().GetBGSettings()->GetPSTSrcSettings()->GetXPTInput() == XPTInput{4};
         }},
        {53, "BG --me 2 --qsettings --norecurse", SYS_OK,
         "BG -e +0000<BG Num=\"0\">\n  <Arm>1</Arm>\n  <PVWBtn>0</PVWBtn>\n  <PGMBtn>0</PGMBtn>\n</BG>\n", nullptr},
        {57, "FME --me 2 --qsettings --norecurse", SYS_OK, "FME -e +0000", nullptr},
        {57, "FME --me 0 --qsettings", SYS_CMD_UNKNOWN, "FME -e -9000", nullptr},
        // A bank output's live colour keeps no record of its own, so the line ends there.
        {61, "VIDCOL --me 2 --output 1 --ihue 30", SYS_MISSING_IF, "VIDCOL -e -9989", untouched},
        {61, "VIDCOL --me 0 --dsk --ihue 30", SYS_OK, "VIDCOL -e +0000",
         [](MECardSettings& s) {
             return s.GetHMESettings().GetDSKSettings()->GetExtFillVideoColorSettings()->GetHue() == 30;
         }},
        {59, "TP --me 1 --output 2 -t 5", SYS_OK, "TP -e +0000",
         [](MECardSettings& s) {
             // Output 2 is the clean output, so the pattern must land in that output's own record
             // below the bank.
             return s.GetFMESettings(0)
                        ->GetMESettings()
                        ->GetCLNOutputSettings()
                        ->GetTestPatternSettings()
                        ->GetTestPattern() == eTestPattern{5};
         }},
        // The output words name a bank, never a bus.
        {59, "TP -o 2 -t 5", SYS_CMD_UNKNOWN, "TP -e -9000", untouched},
        {56, "HME --qsettings --norecurse", SYS_OK, "HME -e +0000", nullptr},
        {43, "DSK -m 1", SYS_OK, "DSK -e +0000",
         [](MECardSettings& s) { return s.GetHMESettings().GetDSKGetIF()->GetExtCutFillMode() == MODE_ON; }},
        {48, "FTB -t 45", SYS_OK, "",
         [](MECardSettings& s) { return s.GetHMESettings().GetFTBGetIF()->GetTransTime() == 45; }},
        {83, "DSKINPUT --freezemode 1", SYS_OK, "DSKINPUT -e +0000", nullptr},
        {29, "AUXOUT -o 3 --bus 0 -x 5", SYS_OK, "AUXOUT -e +0000",
         [](MECardSettings& s) {
             // Bus 2 is compared with "not 5" instead of a fixed value, so the test does not
             // depend on what a fresh bus holds.
             return s.GetAUXSettings(3)->GetPvwSrcSettings()->GetXPTInput() == XPTInput{5} &&
                    s.GetAUXSettings(2)->GetPvwSrcSettings()->GetXPTInput() != XPTInput{5};
         }},
        {29, "AUXOUT --bus 0 -x 5", SYS_BAD_OPTION, "AUXOUT -e -8999", untouched},
        {29, "AUXOUT -o 6 --bus 0 -x 5", SYS_BAD_OPTION, "AUXOUT -e -8999", untouched},
        {84, "AUXME -o 5 --ttype 2", SYS_OK, "AUXME -e +0000",
         [](MECardSettings& s) {
             return s.GetAUXSettings(5)->GetAuxMixerSettings()->GetMixerType() == eAuxMixerType{2};
         }},
        {84, "AUXME --me 1 --ttype 2", SYS_BAD_OPTION, "AUXME -e -8999", untouched},
        {63, "CARD --qsettings --qstatus --norecurse", SYS_OK,
         "CARD -e +0000<Card Num=\"0\">\n  <CardState>0</CardState>\n  <RearCardState>0</RearCardState>\n"
         "  <CodeState>2</CodeState>\n  <HWCardID>0</HWCardID>\n  <HWFab>0</HWFab>\n  <HWAssem>0</HWAssem>\n"
         "  <HWRearID>0</HWRearID>\n</Card>\n",
         nullptr},
        {55, "MECARD --me 1", SYS_BAD_OPTION, "MECARD -e -8999", untouched},
        {55, "MECARD --qsettings --norecurse", SYS_OK, "MECARD -e +0000", nullptr},
        {25, "ATRN --me 1", SYS_CMD_UNKNOWN, "ATRN -e -9000", untouched},
        {27, "TRNP --me 1", SYS_CMD_UNKNOWN, "TRNP -e -9000", untouched},
        {28, "TRNWEP --me 1", SYS_CMD_UNKNOWN, "TRNWEP -e -9000", untouched},
        {44, "DSKC --me 0", SYS_CMD_UNKNOWN, "DSKC -e -9000", untouched},
        {45, "DSKL --me 0", SYS_CMD_UNKNOWN, "DSKL -e -9000", untouched},
        {49, "FTBATRN", SYS_CMD_UNKNOWN, "FTBATRN -e -9000", untouched},
    };
    for (const auto& c : cases) {
        // The records are assigned and not replaced by new objects, because the live card was
        // built over these very ones. The live card itself is kept for all rows, so only the
        // records start afresh.
        settings = MECardSettings();
        status = MECardStatus();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        // An exact comparison: the XML follows the answer code directly, with no line break
        // between them.
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        // A row without a check is judged by its answer and reply alone.
        EXPECT_TRUE(!c.check || c.check(settings)) << c.line;
    }
}

TEST_F(LiveMECard, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(55, "MECARD --qall");
    // The set interface, the status source and the command itself are left out in turn. Each call
    // must stop with SYS_NULL_ARGUMENT before anything is sent.
    EXPECT_EQ(handler.ProcessCmd(command.get(), nullptr, &card, &settings, &settings, &card, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessCmd(command.get(), &card, &card, &settings, &settings, &card, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessCmd(nullptr, &card, &card, &settings, &settings, &card, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");

    // Without the XML interfaces the card still routes; the child refuses what it cannot serve.
    command = probe.Line(54, "KEY --me 1 --key 0 -t 1");
    // Only the two XML places are null here, so the card can still find the bank and key; the
    // refusal then comes from further down and again leaves no reply.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &card, &card, &settings, nullptr, &card, &status, nullptr),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace

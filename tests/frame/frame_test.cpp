/*
 * Exercises the frame root: how a live Frame is published to the global getters, how it builds its
 * cards, how XML messages are applied as chunks, and which calls reach the services it is given.
 * The LiveFrame tests feed text through Apply, which parses it and runs a FrameHandler over the
 * Frame and its published settings and status. Fakes and tagged observers write short strings into
 * vectors, and several of them often share one vector, so a comparison checks order across sources
 * as well as content. The published root is process-wide, so a test that builds a Frame expects no
 * other one to be alive.
 */
#include "foundation/CmdMgr.h"
#include "foundation/FrameRootIF.h"
#include "frame/Frame.h"
#include "frame/FrameHandler.h"
#include "support/FakeEndpoint.h"
#include "support/MessageCapture.h"
#include "support/TaggedLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Link double that records each call as a string. Its log points at its own calls until a test
// redirects it to a shared list, so a copied FakeLink would go on writing to the list of the one
// it was copied from.
struct FakeLink : FrameLinkIF {
    bool GetQueryStateInProgress() override { return querying; }
    int PerformQueryState() override {
        log->push_back("query");
        // The flag is raised only around the callback, so code run from it sees a query in
        // progress, as it would while a real reply is handled. Without a callback, a value preset
        // by the test is left alone.
        if (onQuery) {
            querying = true;
            onQuery();
            querying = false;
        }
        return SYS_OK;
    }
    int CheckDalvexSetup() override {
        log->push_back("check");
        return SYS_OK;
    }
    int SetGPO(bool* outputs) override {
        // Only the first and last of the outputs are logged, which is enough to show that the
        // array arrived; the caller must pass at least eight elements. With both true the entry is
        // "gpo 11".
        log->push_back(std::string("gpo ") + (outputs[0] ? "1" : "0") + (outputs[7] ? "1" : "0"));
        // The test of typed operations expects this same number back from Frame::SetGPO, which
        // proves that the link's status is passed through.
        return 7;
    }
    bool querying = false;
    std::function<void()> onQuery;
    Events calls;
    Events* log = &calls;
};

// One object plays three services, so a test can put the same pointer in several places of
// FrameServices and read the calls in one ordered list. The list is held by reference and has to
// outlive this object.
struct FakeServices : FrameSlotListenerIF, FrameTallyIF, FramePanelLockIF {
    explicit FakeServices(Events& out) : log(out) {}
    int SetSlotCardType(SlotNumber slot, ModuleType type, SlotState state) override {
        // Logged as slot, type, state. The frame's own slot event lists the state before the type,
        // so the two strings for one change have their last numbers swapped.
        log.push_back("translator " + std::to_string(slot) + " " + std::to_string(type) + " " + std::to_string(state));
        return SYS_OK;
    }
    int UpdateAllTallyPins(bool force) override {
        log.push_back(std::string("tally ") + (force ? "1" : "0"));
        return SYS_OK;
    }
    int SetPanelLocked(bool locked) override {
        log.push_back(std::string("panel ") + (locked ? "locked" : "unlocked"));
        return SYS_OK;
    }
    Events& log;
};

// The whole document, as the section handler received it.
struct FakeCtrlHandler : CtrlSectionHandlerIF {
    // The text goes to a string owned by the test, because the handler itself is handed over to
    // the frame in a unique_ptr and the test keeps no access to it.
    explicit FakeCtrlHandler(std::string& out) : received(out) {}
    int ProcessXML(DataStorage* document) override {
        document->GetXMLString(received, true, false);
        // A distinctive status, so that the caller can tell the handler's result from one produced
        // on the way.
        return -1234;
    }
    std::string& received;
};

// Wraps a fragment in the outer element of a frame message. An empty body is valid and still gives
// a message that opens and ends a chunk.
std::string FrameMessage(const std::string& body) {
    return "<Frame Num=\"0\"><CmdType>4</CmdType>" + body + "</Frame>";
}

// Fixture with one Frame, built in SetUp and observed from the start under the tag "frame".
// Anything the frame itself reports therefore lands in events, next to whatever else a test lets
// write there.
class LiveFrame : public testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<Frame>();
        frame->RegisterObserver(&frameLog);
    }

    // One document through the frame handler, as the link's receive path applies it.
    int Apply(const std::string& text) {
        auto in = ParseStore(text);
        auto reply = EmptyStore();
        // The frame is passed as the target interfaces, while settings and status come from the
        // global getters. This works only because the fixture's Frame is the published one. The
        // reply store is dropped, so tests judge a message by its status, its reports and the
        // stored values.
        return handler.ProcessXML(nullptr, *in, *reply, frame.get(), frame.get(), GetFrameSettings(), GetFrameStatus(),
                                  frame.get());
    }

    // Declaration order matters here. Members are destroyed in reverse, so the frame goes first,
    // while the log that observes it and the list behind that log still exist.
    Events events;
    TaggedLog frameLog{"frame", events};
    FrameHandler handler;
    std::unique_ptr<Frame> frame;
};

TEST(FrameRoot, isReachableAndPublishedOnlyWhileTheFirstOneLives) {
    MessageCapture capture;
    // This expects no Frame to be alive when the test starts; each getter then answers null and
    // also prints its own warning.
    EXPECT_EQ(GetFrame(), nullptr);
    EXPECT_EQ(GetFrameSettings(), nullptr);
    EXPECT_EQ(GetFrameStatus(), nullptr);
    EXPECT_TRUE(capture.Contains("Warning! GetFrame() return NULL\r\n"));
    EXPECT_TRUE(capture.Contains("Warning! GetFrameSettings() return NULL\r\n"));
    EXPECT_TRUE(capture.Contains("Warning! GetFrameStatus() return NULL\r\n"));
    {
        auto first = std::make_unique<Frame>();
        ASSERT_EQ(GetFrame(), first.get());
        ASSERT_NE(GetFrameSettings(), nullptr);
        ASSERT_NE(GetFrameStatus(), nullptr);
        // A Frame has several interface bases, and the address of one of them can differ from that
        // of the whole object, so the comparison casts to the exact base.
        EXPECT_EQ(GetFrameRootInterfaces().set, static_cast<FrameSetIF*>(first.get()));

        // Starting the manager while a Frame is already published must keep that one and not
        // replace it.
        StartFrameMgr();
        EXPECT_EQ(GetFrame(), first.get());
        // The second Frame neither takes over the root when built nor clears it when destroyed;
        // only the end of the published one may do that.
        auto second = std::make_unique<Frame>();
        EXPECT_EQ(GetFrame(), first.get());
        second.reset();
        EXPECT_EQ(GetFrame(), first.get()) << "another Frame going leaves the program's in place";
        EXPECT_EQ(GetFrameRootInterfaces().set, static_cast<FrameSetIF*>(first.get()));
    }
    // Emptied first, so that the warning expected below has to come from the call after the
    // Frame's end and not from the start of the test.
    capture.Clear();
    EXPECT_EQ(GetFrame(), nullptr);
    EXPECT_TRUE(capture.Contains("Warning! GetFrame() return NULL\r\n"));
    // The interface set is cleared together with the getters, so nobody can pick up a pointer into
    // the destroyed Frame from it.
    EXPECT_EQ(GetFrameRootInterfaces().command, nullptr);
    EXPECT_EQ(GetFrameRootInterfaces().statusXML, nullptr);
}

// The keyer console's chroma cursor range asks the program's frame root while it lives.
TEST(FrameRoot, theCursorRangeWithoutAFrameFollowsTheProgramsFrame) {
    KeySettings key;
    key.SetDVEMode(MODE_OFF);
    // The outputs start at -1, a value no expected range contains, so one that is left unwritten
    // shows up in the comparison. No frame is passed in, which is what makes the function look up
    // the program's own.
    const auto range = [&key] {
        int xMin = -1, xMax = -1, yMin = -1, yMax = -1;
        GetCursorMinMax(&key, xMin, xMax, yMin, yMax);
        return std::vector<int>{xMin, xMax, yMin, yMax};
    };
    {
        auto first = std::make_unique<Frame>();
        first->GetVideoFormatSetIF()->FormatSetHorActivePixels(1280);
        first->GetVideoFormatSetIF()->FormatSetVertActiveLines(720);
        EXPECT_EQ(range(), (std::vector<int>{0, 1280, 0, 720}));
        // Building and dropping a second Frame, whose format was never set to 1280 by 720, must
        // not change the answer.
        auto second = std::make_unique<Frame>();
        second.reset();
        EXPECT_EQ(range(), (std::vector<int>{0, 1280, 0, 720})) << "another Frame going leaves the program's in place";
    }
    // With no Frame left, the range falls back to 1920 by 1080.
    EXPECT_EQ(range(), (std::vector<int>{0, 1920, 0, 1080}));
}

// The console registry hands every table the interfaces the root published.
TEST(FrameRoot, consoleCommandsReachTheRootsInterfaces) {
    // Command table that keeps the interfaces it was called with, so the test can compare them
    // with the live objects.
    struct RootsTable : CmdLUTBase {
        int ProcessSlotCmd(Command*, FrameCmdIF* cmdIF, FrameSetIF* setIF, FrameGetIF* getIF, FrameXMLIF* xmlIF,
                           FrameSetStatusIF* setStatusIF, FrameGetStatusIF* getStatusIF,
                           FrameXMLIF* xmlStatusIF) override {
            // The braces fill FrameRootInterfaces by position, so this list has to follow the
            // order of its members.
            received = {cmdIF, setIF, getIF, xmlIF, setStatusIF, getStatusIF, xmlStatusIF};
            return SYS_OK;
        }
        bool CmdFoundInLUT(const char*, int*) override { return false; }
        int DisplayHelp(Command*, int*, bool) override { return SYS_OK; }
        FrameRootInterfaces received;
    };
    RootsTable table;
    CmdMgr registry;
    // The table is registered before any Frame exists. That it later receives live pointers shows
    // they are looked up when a command runs and not when the table is registered.
    ASSERT_EQ(registry.RegisterLUT(&table, 1, 1), SYS_OK);
    FakeEndpoint endpoint;

    auto frame = std::make_unique<Frame>();
    registry.ProcessSingleCmd(&endpoint, "1", 1);
    EXPECT_EQ(table.received.command, static_cast<FrameCmdIF*>(frame.get()));
    EXPECT_EQ(table.received.set, static_cast<FrameSetIF*>(frame.get()));
    // The interfaces are split: commands and setters lead to the Frame, while getters and XML
    // access lead straight to the settings and status objects.
    EXPECT_EQ(table.received.get, static_cast<FrameGetIF*>(GetFrameSettings()));
    EXPECT_EQ(table.received.settingsXML, static_cast<FrameXMLIF*>(GetFrameSettings()));
    EXPECT_EQ(table.received.setStatus, static_cast<FrameSetStatusIF*>(frame.get()));
    EXPECT_EQ(table.received.getStatus, static_cast<FrameGetStatusIF*>(GetFrameStatus()));
    EXPECT_EQ(table.received.statusXML, static_cast<FrameXMLIF*>(GetFrameStatus()));
    EXPECT_EQ(endpoint.GetSetIF(), static_cast<FrameSetIF*>(frame.get())) << "an endpoint's own getters agree";

    frame.reset();
    // The same registered table now gets nulls, so a table has to expect null interfaces whenever
    // no Frame is alive.
    registry.ProcessSingleCmd(&endpoint, "1", 1);
    EXPECT_EQ(table.received.command, nullptr);
    EXPECT_EQ(table.received.settingsXML, nullptr);
}

TEST_F(LiveFrame, everyCardKindIsBuiltAndNumberedAccessorsStopAtTheLastCard) {
    // One row per numbered card kind: its count, the getter of the live object and the getters of
    // its three interfaces. The results are reduced to const void*, because only null or not null
    // is checked and the types differ from row to row.
    const struct {
        const char* kind;
        unsigned count;
        std::function<const void*(Frame&, unsigned char)> live;
        std::vector<std::function<const void*(Frame&, unsigned char)>> interfaces;
    } kinds[] = {
        {"native input",
         kFrameNICards,
         [](Frame& f, unsigned char i) { return f.GetNICard(i); },
         {[](Frame& f, unsigned char i) -> const void* { return f.GetNICardSetIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetNICardCmdIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetNICardSetStatusIF(i); }}},
        {"universal input",
         kFrameUICards,
         [](Frame& f, unsigned char i) { return f.GetUICard(i); },
         {[](Frame& f, unsigned char i) -> const void* { return f.GetUICardSetIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetUICardCmdIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetUICardSetStatusIF(i); }}},
        {"output converter",
         kFrameUOCards,
         [](Frame& f, unsigned char i) { return f.GetUOCard(i); },
         {[](Frame& f, unsigned char i) -> const void* { return f.GetUOCardSetIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetUOCardCmdIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetUOCardSetStatusIF(i); }}},
        {"DVE",
         kFrameDVECards,
         [](Frame& f, unsigned char i) { return f.GetDVECard(i); },
         {[](Frame& f, unsigned char i) -> const void* { return f.GetDVECardSetIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetDVECardCmdIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetDVECardSetStatusIF(i); }}},
        {"aux output",
         kFrameNACards,
         [](Frame& f, unsigned char i) { return f.GetNACard(i); },
         {[](Frame& f, unsigned char i) -> const void* { return f.GetNACardSetIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetNACardCmdIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetNACardSetStatusIF(i); }}},
        {"widescreen",
         kFrameWidescreens,
         [](Frame& f, unsigned char i) { return f.GetWidescreen(i); },
         {[](Frame& f, unsigned char i) -> const void* { return f.GetWidescreenSetIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetWidescreenCmdIF(i); },
          [](Frame& f, unsigned char i) -> const void* { return f.GetWidescreenSetStatusIF(i); }}},
    };
    for (const auto& k : kinds) {
        for (unsigned char i = 0; i < k.count; ++i) {
            EXPECT_NE(k.live(*frame, i), nullptr) << k.kind << " " << int(i);
            for (const auto& accessor : k.interfaces)
                EXPECT_NE(accessor(*frame, i), nullptr) << k.kind << " " << int(i);
        }
        // Tries the first index past the end and the largest an unsigned char can hold. Both must
        // give null from every getter of the row, so callers can probe without knowing the count.
        // The casts give the braced list a single element type.
        for (unsigned char past : {static_cast<unsigned char>(k.count), static_cast<unsigned char>(255)}) {
            EXPECT_EQ(k.live(*frame, past), nullptr) << k.kind << " " << int(past);
            for (const auto& accessor : k.interfaces)
                EXPECT_EQ(accessor(*frame, past), nullptr) << k.kind << " " << int(past);
        }
    }
    for (unsigned char i = 0; i < kFrameNACards; ++i)
        EXPECT_EQ(frame->GetNACard(i)->GetSlot(), SlotNumber{11 + i}) << "aux output cards sit in slots 11 to 13";
    EXPECT_NE(frame->GetMVCardSetIF(), nullptr);
    EXPECT_NE(frame->GetStillStoreMgrSetIF(), nullptr);
}

// A card state for one card of every kind: each report must come from the live card built over that card's records.
TEST_F(LiveFrame, eachLiveCardStoresIntoAndReportsForItsOwnRecords) {
    Events cards;
    TaggedLog cardLog{"card", cards};
    // All the observers share one tag, so the event number and index in an entry tell which card
    // reported.
    frame->GetMECard().CardRegisterObserver(&cardLog);
    frame->GetUICard(4)->CardRegisterObserver(&cardLog);
    frame->GetNICard(3)->CardRegisterObserver(&cardLog);
    frame->GetDVECard(1)->CardRegisterObserver(&cardLog);
    frame->GetMVCard()->CardRegisterObserver(&cardLog);
    frame->GetUOCard(2)->CardRegisterObserver(&cardLog);
    frame->GetNACard(2)->GetCard().RegisterObserver(&cardLog);
    // The outer element's Num picks the card; the inner Card element is the same for every kind.
    const std::string card = "<Card Num=\"0\"><CardState>2</CardState></Card>";

    // The message names the ME, MV, NI, UI, DVE, UO and NA cards in that order, but the reports
    // are expected as ME, UI, NI, DVE, MV, UO, NA. The order thus comes from the end of the chunk,
    // not from the text. In "card:7 4 2 0 2", 4 is the index of the UI card and the first 2 is the
    // state just sent; the message carries neither of the last two values.
    EXPECT_EQ(Apply(FrameMessage("<SystemCard Num=\"0\"><FanAlert>1</FanAlert></SystemCard>"
                                 "<MECard Num=\"0\">" +
                                 card + "</MECard><MVCard Num=\"0\">" + card +
                                 "</MVCard>"
                                 "<NICard Num=\"3\">" +
                                 card + "</NICard><UICard Num=\"4\">" + card +
                                 "</UICard>"
                                 "<DVECard Num=\"1\">" +
                                 card + "</DVECard><UOCard Num=\"2\">" + card +
                                 "</UOCard>"
                                 "<NACard Num=\"2\">" +
                                 card + "</NACard>")),
              SYS_OK);

    // Index as built, card state, rear card state, code state; in the order the chunk end finishes the cards.
    EXPECT_EQ(cards, (Events{"card:8 0 2 0 2", "card:7 4 2 0 2", "card:6 3 2 0 2", "card:11 1 2 0 2", "card:12 0 2 0 2",
                             "card:10 2 2 0 2", "card:13 2 2 0 2"}));
    FrameStatus& status = *GetFrameStatus();
    EXPECT_EQ(status.GetSystemCardStatus().GetFanAlert(), 1);
    EXPECT_EQ(status.GetMECardStatus().GetCardStatus().GetCardState(), 2);
    EXPECT_EQ(status.GetMVCardStatus().GetCardStatus().GetCardState(), 2);
    EXPECT_EQ(status.GetNICardStatus(3)->GetCardStatus().GetCardState(), 2);
    // A neighbour that the message didn't name must stay at 0, which catches a card wired to the
    // wrong record.
    EXPECT_EQ(status.GetNICardStatus(2)->GetCardStatus().GetCardState(), 0);
    EXPECT_EQ(status.GetUICardStatus(4)->GetCardStatus().GetCardState(), 2);
    EXPECT_EQ(status.GetDVECardStatus(1)->GetCardStatus().GetCardState(), 2);
    EXPECT_EQ(status.GetUOCardStatus(2)->GetCardStatus().GetCardState(), 2);
    EXPECT_EQ(status.GetNACardStatus(2)->GetCardStatus().GetCardState(), 2);
    EXPECT_EQ(status.GetNACardStatus(0)->GetCardStatus().GetCardState(), 0);
}

TEST_F(LiveFrame, theFramesOwnChildrenWorkOnTheFramesRecords) {
    FrameSettings& settings = *GetFrameSettings();

    Events widescreen;
    TaggedLog widescreenLog{"ws", widescreen};
    frame->GetWidescreen(2)->RegisterObserver(&widescreenLog);
    // The value is set through the live object and read back from the settings record with the
    // same index. Record 1 is checked too, so a write to the wrong index would be noticed.
    EXPECT_EQ(frame->GetWidescreenSetIF(2)->SetHOverlap(40), SYS_OK);
    EXPECT_EQ(settings.GetWidescreenSettings(2)->GetHOverlap(), 40);
    EXPECT_NE(settings.GetWidescreenSettings(1)->GetHOverlap(), 40);
    EXPECT_EQ(widescreen, (Events{"ws:653 2 40"}));

    // The frame's format feeds the keyer's cursor range and the stills' native format.
    unsigned short pixels = 0;
    unsigned short lines = 0;
    frame->GetVideoFormatSetIF()->FormatSetHorActivePixels(1280);
    frame->GetVideoFormatSetIF()->FormatSetVertActiveLines(720);
    frame->GetKeyCursorFrame().GetOutputActiveSize(pixels, lines);
    EXPECT_EQ(pixels, 1280);
    EXPECT_EQ(lines, 720);
    // Set through the frame's video format and read back through the getter that the stills use,
    // which shows that both work on one record.
    frame->GetVideoFormatSetIF()->FormatSetVidFNumber(eVidFNumber{42});
    EXPECT_EQ(frame->GetNativeFormatNumber(), eVidFNumber{42});

    // GPIO observers attach to the system card's GPIO object itself, not to the frame, so the two
    // pointers must be identical.
    EXPECT_EQ(frame->GetGPIOSubject(), static_cast<FrameSubjectInterface*>(&frame->GetSystemCard().GetGPIO()));
    frame->GetStillStoreMgrSetIF()->GetCaptureSrcSetIF()->SetXPTInput(XPTInput{9});
    EXPECT_EQ(settings.GetStillStoreMgrSettings().GetCaptureSrcSettings().GetXPTInput(), XPTInput{9});
}

TEST_F(LiveFrame, aSettingsMessageIsOneChunkWhoseChangesReportOnceAtItsEnd) {
    Events log;
    FakeServices services{log};
    // FrameServices is filled by position: main link, fast link, slot listener, tally, panel lock.
    // Any of them may be null, and here only the tally is given.
    frame->SetServices(FrameServices{nullptr, nullptr, nullptr, &services, nullptr});
    TaggedLog bucketLog{"bucket", events};
    frame->GetBuckets().GetSrcBuckets().GetSrcBucket(3).RegisterObserver(&bucketLog);
    // Notes the idle flag at the moment of each report. A 0 means that the chunk was still open
    // when the observer was called, so observers can't take the frame to be idle.
    struct IdleProbe : FrameObserverInterface {
        int ObserverUpdate(eFrameListenerEvent, char*) override {
            idleSeen.push_back(GetFrame()->GetIdleFlag());
            return 0;
        }
        std::vector<int> idleSeen;
    } probe;
    frame->GetBuckets().GetSrcBuckets().GetSrcBucket(3).RegisterObserver(&probe);

    // The same field is sent twice, 12 and then 13, followed by a second field. One report with 13
    // and 5000 is expected, so setters inside a chunk only mark the bucket as changed and the last
    // value wins.
    const std::string bucket = "<Bkts Num=\"0\"><SrcBkt Num=\"0\"><Src Num=\"3\"><XPTInput>12</XPTInput>"
                               "<XPTInput>13</XPTInput><MatteY>5000</MatteY></Src></SrcBkt></Bkts>";
    EXPECT_EQ(Apply(FrameMessage(bucket)), SYS_OK);
    EXPECT_EQ(events, (Events{"bucket:61 3 1 13 5000 32769 32769 1 -1 0 0"}));
    EXPECT_EQ(probe.idleSeen, (std::vector<int>{0})) << "reported inside the chunk";
    EXPECT_EQ(frame->GetIdleFlag(), 1);
    EXPECT_EQ(log, (Events{"tally 0"})) << "tally is recomputed once per chunk";

    events.clear();
    // An empty message still runs a whole chunk. If the first chunk had left its pending marks
    // set, the bucket would be reported again here.
    EXPECT_EQ(Apply(FrameMessage("")), SYS_OK);
    EXPECT_TRUE(events.empty()) << "nothing pending is reported twice";
}

// Pending changes in every family; the post-check flags alone decide which families the chunk end finishes.
struct FamilyCase {
    const char* name;
    // The single post-check flag raised before the chunk ends.
    tag_eChunkSignalType flag;
    // Tags of the observers expected to hear something, in the order in which they are called.
    Events finished;
};

class FrameFamilies : public LiveFrame, public testing::WithParamInterface<FamilyCase> {};

TEST_P(FrameFamilies, onlyFlaggedFamiliesFinish) {
    // Each family gets an observer with its own tag, all writing to the list that the fixture's
    // "frame" observer uses too.
    TaggedLog buckets{"buckets", events}, me{"me", events}, uic{"uic", events}, dve{"dve", events}, mvr{"mvr", events},
        nac{"nac", events}, stills{"stills", events};
    frame->GetBuckets().GetSrcBuckets().GetSrcBucket(3).RegisterObserver(&buckets);
    frame->GetMECard().GetAUX(0)->RegisterObserver(&me);
    frame->GetUICard(2)->CardRegisterObserver(&uic);
    frame->GetDVECard(1)->GetDVEChannel(0)->RegisterObserver(&dve);
    frame->GetMVCard()->GetMVClock()->RegisterObserver(&mvr);
    frame->GetNACard(1)->GetAUX(2)->RegisterObserver(&nac);
    frame->GetStillStoreMgr()->GetCaptureSrc().RegisterObserver(&stills);

    // From here on the setters leave their reports pending, so every family has something to
    // finish when the chunk ends.
    frame->StartChunk();
    frame->SetMEOrderType(eMEOrderType{1});
    frame->GetBuckets().GetSrcBuckets().GetSrcBucket(3).SetXPTInput(XPTInput{12});
    frame->GetMECard().GetAUX(0)->SetPVWLastBtn(5);
    frame->GetUICard(2)->GetCardSetStatusIF()->SetCardState(CardState{2});
    frame->GetDVECard(1)->GetDVEChannel(0)->SetXPTOutput(XPTOutput{12});
    frame->GetMVCard()->GetMVClock()->SetClockEnable(MODE_ON);
    frame->GetNACard(1)->GetAUX(2)->SetPVWLastBtn(4);
    frame->GetStillStoreMgr()->GetCaptureSrc().SetXPTInput(XPTInput{7});
    // Drops whatever the setters may have reported at once, so that only the output of FinishChunk
    // is compared.
    events.clear();
    // The reset has to come after the changes and before the one flag is raised; otherwise a flag
    // from an earlier step could let another family finish too.
    InitPostCheckVars();
    SetPostCheck(true, GetParam().flag);
    frame->FinishChunk();

    std::vector<std::string> finished;
    // Keeps the part before the colon, so "frame:1101 1" counts as "frame". A family that reported
    // twice would appear twice and fail the comparison.
    for (const std::string& e : events)
        finished.push_back(e.substr(0, e.find(':')));
    EXPECT_EQ(finished, GetParam().finished);
}

// Each special flag finishes just its own family, and the general one finishes all eight in a
// fixed order. The UI cards appear only in the general row. The names given to the cases become
// part of the test names, so they must be unique and hold only characters allowed in an
// identifier.
INSTANTIATE_TEST_SUITE_P(Chunk, FrameFamilies,
                         testing::Values(FamilyCase{"dve", eChunkDVE, {"dve"}}, FamilyCase{"me", eChunkME, {"me"}},
                                         FamilyCase{"mvr", eChunkMVR, {"mvr"}}, FamilyCase{"nac", eChunkNAC, {"nac"}},
                                         FamilyCase{"buckets", eChunkBuckets, {"buckets"}},
                                         FamilyCase{"frameTop", eChunkFrameTop, {"frame"}},
                                         FamilyCase{"stills", eChunkFrameStills, {"stills"}},
                                         FamilyCase{"general",
                                                    eChunkGeneral,
                                                    {"frame", "buckets", "me", "uic", "dve", "mvr", "nac", "stills"}}),
                         [](const testing::TestParamInfo<FamilyCase>& info) { return info.param.name; });

TEST_F(LiveFrame, meOrderAndLockAreReportedOnlyForAChunkThatSetThem) {
    // The cases run in turn on one frame, so stored values carry over. The order is already 1 when
    // the third case sends 1 again, and it is still reported: what counts is that the chunk set
    // it, not that it changed. An order of 3 is reported as 0. The last two rows change only cards
    // and must not repeat the order or the lock.
    const struct {
        const char* body;
        Events reported;
    } cases[] = {
        {"<MEOrder>1</MEOrder><MELock>1</MELock>", {"frame:1101 1", "frame:1102 1"}},
        {"<MELock>0</MELock>", {"frame:1102 0"}},
        {"<MEOrder>1</MEOrder>", {"frame:1101 1"}},
        {"<MEOrder>3</MEOrder>", {"frame:1101 0"}},
        {"<SystemCard Num=\"0\"><CardState>2</CardState></SystemCard>", {}},
        {"<MECard Num=\"0\"><Card Num=\"0\"><CardState>2</CardState></Card></MECard>", {}},
    };
    for (const auto& c : cases) {
        events.clear();
        MessageCapture quiet;
        Apply(FrameMessage(c.body));
        EXPECT_EQ(events, c.reported) << c.body;
    }
}

TEST_F(LiveFrame, frameLevelSettersReportWhatTheyStore) {
    frame->SetDVELinks(5);
    frame->SetBlackingMode(MODE_OFF);
    frame->SetFrameSWVersion("08.01.02");
    frame->SetCodeVersion("09.00.00");
    // Outside a chunk the setters report straight away, in call order. Four are called but three
    // report: the code version is stored without an event, which is why it is checked in the
    // settings below.
    EXPECT_EQ(events, (Events{"frame:200 5", "frame:18 0", "frame:4 08.01.02"}));
    EXPECT_EQ(GetFrameSettings()->GetDVELinks(), 5u);
    EXPECT_EQ(GetFrameSettings()->GetBlackingMode(), MODE_OFF);
    EXPECT_EQ(GetFrameSettings()->GetCodeVersion(), "09.00.00");
}

TEST_F(LiveFrame, slotChangesAreReportedOncePerSlotInSlotOrderAfterTheTranslatorHeard) {
    // The services write to the same list as the frame's observer, which makes the order between
    // the translator and the observers testable.
    FakeServices services{events};
    frame->SetServices(FrameServices{nullptr, nullptr, &services, &services, nullptr});
    // Slot 11 comes before slot 3 in the text, and state and type arrive as separate elements. The
    // expected list still has slot 3 first and one report per slot, so both values are gathered
    // and sent when the chunk ends.
    EXPECT_EQ(Apply(FrameMessage("<Slot Num=\"11\"><SlotState>2</SlotState><SlotModuleType>4</SlotModuleType></Slot>"
                                 "<Slot Num=\"3\"><SlotState>1</SlotState><SlotModuleType>1</SlotModuleType></Slot>")),
              SYS_OK);
    EXPECT_EQ(events, (Events{"translator 3 1 1", "frame:5 3 1 1", "translator 11 4 2", "frame:5 11 2 4", "tally 0"}));
    EXPECT_EQ(GetFrameStatus()->GetSlotModuleType(SlotNumber{11}), MODULE_NAC);

    // Slot numbers outside 1 to 14 index nothing and report nothing.
    events.clear();
    frame->StartChunk();
    // 0 and 15 lie just outside the valid range, -1 and 1000 well outside it. The setters still
    // answer SYS_OK, so the status doesn't tell a caller that the slot was ignored.
    for (int slot : {0, 15, -1, 1000}) {
        EXPECT_EQ(frame->SetSlotState(SlotNumber{slot}, SlotState{2}), SYS_OK);
        EXPECT_EQ(frame->SetSlotModuleType(SlotNumber{slot}, MODULE_DVE), SYS_OK);
    }
    frame->FinishChunk();
    // The tally is recomputed at the end of a chunk even when no slot changed.
    EXPECT_EQ(events, (Events{"tally 0"}));
}

// A frame that comes up inside a status message runs the full-state query, whose reply is a chunk of its own.
TEST_F(LiveFrame, aChunkNestedInAnotherNeitherEndsItNorReportsTwice) {
    FakeLink link;
    frame->SetServices(FrameServices{&link, nullptr, nullptr, nullptr, nullptr});
    TaggedLog bucketLog{"bucket", events};
    frame->GetBuckets().GetSrcBuckets().GetSrcBucket(3).RegisterObserver(&bucketLog);
    int idleAfterQuery = -1;
    // Runs while the outer message is still being applied, on the same thread and through the same
    // handler, so both the handler and the chunk bookkeeping have to bear re-entry.
    link.onQuery = [&] {
        Apply(FrameMessage("<Bkts Num=\"0\"><SrcBkt Num=\"0\"><Src Num=\"3\"><XPTInput>20</XPTInput></Src>"
                           "</SrcBkt></Bkts>"));
        // Taken right after the inner chunk has ended and before the outer one does; a 1 here
        // would mean that the inner end had closed both.
        idleAfterQuery = frame->GetIdleFlag();
    };

    MessageCapture capture;
    // The frame state comes first, so the query and its reply run before the outer bucket fields
    // are read. The inner message sets the input to 20 and the outer one the matte to 5000; a
    // single report with both values shows that the inner end left the bucket pending for the
    // outer one.
    EXPECT_EQ(Apply(FrameMessage("<FrameState>1</FrameState><Bkts Num=\"0\"><SrcBkt Num=\"0\"><Src Num=\"3\">"
                                 "<MatteY>5000</MatteY></Src></SrcBkt></Bkts>")),
              SYS_OK);
    EXPECT_EQ(link.calls, (Events{"query"}));
    EXPECT_EQ(idleAfterQuery, 0) << "the outer chunk is still open";
    EXPECT_EQ(frame->GetIdleFlag(), 1);
    EXPECT_EQ(events, (Events{"frame:19 1", "bucket:61 3 1 20 5000 32769 32769 1 -1 0 0"}));
    EXPECT_FALSE(capture.Contains("StartChunk: Idle")) << "a nested chunk waits for nothing";
}

// Applying frame XML is serialised by the global frame-link lock, so this only happens when that is broken.
TEST_F(LiveFrame, aChunkOfAnotherThreadIsWaitedForBrieflyAndThenTakenOver) {
    ASSERT_EQ(frame->StartChunk(), SYS_OK);
    MessageCapture capture;
    std::chrono::steady_clock::duration waited{};
    // Only the thread differs from the nested case: the same thread may open a chunk again at
    // once, while another one has to wait first.
    std::thread other([&] {
        const auto begin = std::chrono::steady_clock::now();
        frame->StartChunk();
        waited = std::chrono::steady_clock::now() - begin;
    });
    // The join must come before waited is read, since the other thread writes it.
    other.join();
    EXPECT_GE(waited, std::chrono::milliseconds(Frame::kChunkWaitMs));
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"StartChunk: Idle = 0"}));
    // Still busy, because the second thread has taken the chunk over.
    EXPECT_EQ(frame->GetIdleFlag(), 0);
    // StartChunk was called twice, yet one FinishChunk makes the frame idle. A takeover replaces
    // the open chunk and doesn't add a nesting level as a call from the same thread does.
    frame->FinishChunk();
    EXPECT_EQ(frame->GetIdleFlag(), 1);
}

TEST_F(LiveFrame, frameStateDrivesTheQueryThePanelAndTheConfigurationCheck) {
    // State 1 starts a query unless one is running and unlocks the panel if there is one; the
    // configuration check is expected only when both happen, and last. States 0 and 2 just lock
    // the panel, whether or not a query is running.
    const struct {
        const char* name;
        int state;
        bool querying;
        bool panel;
        Events calls;
    } cases[] = {
        {"up", 1, false, true, {"query", "panel unlocked", "check"}},
        {"upDuringAQuery", 1, true, true, {"panel unlocked"}},
        {"upWithoutPanel", 1, false, false, {"query"}},
        {"down", 0, false, true, {"panel locked"}},
        {"failed", 2, true, true, {"panel locked"}},
    };
    for (const auto& c : cases) {
        Events calls;
        FakeLink link;
        link.querying = c.querying;
        // Link and panel write to one list, so that "query", "panel unlocked", "check" is compared
        // as a sequence.
        link.log = &calls;
        FakeServices services{calls};
        // Also replaces the pointers of the previous case, whose link and services were destroyed
        // at the end of its pass through the loop.
        frame->SetServices(FrameServices{&link, nullptr, nullptr, nullptr, c.panel ? &services : nullptr});
        events.clear();
        EXPECT_EQ(frame->SetFrameState(FrameState{c.state}), SYS_OK);
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(events, (Events{"frame:19 " + std::to_string(c.state)})) << c.name;
        EXPECT_EQ(GetFrameStatus()->GetFrameState(), c.state) << c.name;
    }
}

TEST_F(LiveFrame, typedOperationsRouteThroughTheLinkOrTheControllerSection) {
    int calls = 0;
    // Counts its own calls, so the test can tell a refused operation from one that ran and
    // happened to return the same status.
    const auto count = [&](FrameComm&) { return ++calls; };
    EXPECT_EQ(frame->ViaFrameComm(count), SYS_MISSING_IF);
    EXPECT_EQ(frame->ViaFastFrameComm(count), SYS_MISSING_IF);
    bool outputs[8] = {true, false, false, false, false, false, false, true};
    EXPECT_EQ(frame->SetGPO(outputs), SYS_MISSING_IF);
    EXPECT_EQ(calls, 0) << "nothing is sent without a link";

    FakeLink main;
    FakeLink fast;
    frame->SetServices(FrameServices{&main, &fast, nullptr, nullptr, nullptr});
    // FakeLink overrides nothing that would supply a FrameComm, so having a link isn't enough and
    // the callback is still not run.
    EXPECT_EQ(frame->ViaFrameComm(count), SYS_MISSING_IF) << "a link without command builders carries no command";
    // Returns 3 only when the callback is given the main link, which checks both the choice
    // between the two links and that the callback's value is passed back.
    EXPECT_EQ(frame->ViaLink([&](FrameLinkIF& link) { return &link == &main ? 3 : -1; }), 3);
    EXPECT_EQ(frame->SetGPO(outputs), 7);
    EXPECT_EQ(main.calls, (Events{"gpo 11"}));

    bool filled = false;
    // Removes the handler. The section must then be refused before its callback runs, so a
    // callback may rely on its document being delivered.
    frame->SetCtrlHandler(nullptr);
    EXPECT_EQ(frame->ApplyCtrlSection([&](DataStorage&) { filled = true; }), SYS_MISSING_IF);
    EXPECT_FALSE(filled) << "no document is built without the section handler";

    std::string received;
    // The frame takes ownership of the handler; the test sees the result through the string.
    frame->SetCtrlHandler(std::make_unique<FakeCtrlHandler>(received));
    // The panel type picks the element name, HME for the half mixer and ME for the other two, and
    // the second argument becomes its Num.
    const struct {
        ePanelType panel;
        int me;
        const char* document;
    } cases[] = {
        {HALF_MIXER_PANEL, 0, "<QVMCtrl Num=\"0\">\n<HME Num=\"0\">\n<PVWLED>2</PVWLED>\n</HME>\n</QVMCtrl>\n"},
        {MIXER_PANEL, 1, "<QVMCtrl Num=\"0\">\n<ME Num=\"1\">\n<PVWLED>2</PVWLED>\n</ME>\n</QVMCtrl>\n"},
        {AUX_PANEL, 0, "<QVMCtrl Num=\"0\">\n<ME Num=\"0\">\n<PVWLED>2</PVWLED>\n</ME>\n</QVMCtrl>\n"},
    };
    for (const auto& c : cases) {
        received.clear();
        // The callback adds only the LED value; the elements around it come from the frame.
        EXPECT_EQ(frame->ApplyCtrlPanelSection(c.panel, c.me, [](DataStorage& d) { d.AddUINT32(DL_PVWLED, 2, true); }),
                  -1234)
            << "the handler's status";
        EXPECT_EQ(received, c.document);
    }
    // The index picks between the two elements passed in: 0 gives the first, 1 the second.
    EXPECT_EQ(Frame::KeyElement(0, DL_Key1ALED, DL_Key2ALED), DL_Key1ALED);
    EXPECT_EQ(Frame::KeyElement(1, DL_Key1ALED, DL_Key2ALED), DL_Key2ALED);
}

} // namespace

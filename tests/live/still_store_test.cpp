/*
 * Drives a live still store through settings messages, console lines, recalls and direct calls,
 * and compares the events that reach its observer. States, names, buffer values and progress flags
 * go out when they are set, while the validity of a still (event 705) stays pending until a later
 * batch is closed. The fixture owns the settings, the status and the native format and shares them
 * with the store, so a test can read stored values from the records and change the format under a
 * running store. Take hands over the logged events and empties the log, so each check sees only
 * what came since the one before.
 */
#include "live/StillStoreMgr.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The number is a plain public member, so a test can switch the format while the store keeps using
// the same object.
class NativeFormat : public StillNativeFormatIF {
public:
    eVidFNumber GetNativeFormatNumber() const override { return number; }
    eVidFNumber number = eVidFNumber{2901}; // 1920x1080i @59.94
};

using Events = std::vector<std::string>;

// The frame's road for one message: chunk start, the still store's section, and the chunk end that finishes the
// still store when its flag (or the general one) was raised.
class LiveStillStore : public testing::Test {
protected:
    LiveStillStore() { store.RegisterAllObserver(&observer); }

    // The flags are cleared first so that one raised by an earlier message can't finish the store
    // for this one. The handler's result is kept and returned after the finish, so a batch with a
    // refused value is closed as well.
    int Apply(const std::string& inside) {
        InitPostCheckVars();
        auto message = ParseStore("<StillMgr Num=\"0\">" + inside + "</StillMgr>");
        const int rc = handler.ProcessXMLSettings(*message, &store, &store);
        if (GetPostCheck(eChunkFrameStills) || GetPostCheck(eChunkGeneral))
            store.FinishChunk();
        return rc;
    }
    // The store receives the changes, while the two records are passed beside it. The result of
    // ProcessCmd is returned, but the console test judges a line by the reply text and the events.
    int Console(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &store, &store, &settings, &settings, &store, &status, &status);
    }

    // The records and the format come before the store because members are built in the order of
    // declaration and the store is given all three.
    StillStoreMgrSettings settings;
    StillStoreMgrStatus status;
    NativeFormat format;
    StillStoreMgr store{settings, status, &format};
    StillStoreMgrHandler handler;
    EventLog observer;
    ConsoleProbe probe;
};

// The second row shows that 7 is reported as 1, and that a flag which is already set is reported
// again. In the last row the events come in the order load, delete, erase, although the message
// names erase first: the handler's own order counts.
TEST_F(LiveStillStore, inProgressFlagsAreReportedAtOnce) {
    const struct {
        const char* inside;
        Events events;
    } cases[] = {
        {"<LoadAllIP>1</LoadAllIP>", {"700: 0|1"}},
        {"<LoadAllIP>7</LoadAllIP>", {"700: 0|1"}},
        {"<EraseAllIP>0</EraseAllIP>", {"700: 2|0"}},
        {"<EraseAllIP>1</EraseAllIP><LoadAllIP>0</LoadAllIP><DeleteAllIP>1</DeleteAllIP>",
         {"700: 0|0", "700: 1|1", "700: 2|1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.inside), SYS_OK) << c.inside;
        EXPECT_EQ(observer.Take(), c.events) << c.inside;
    }
    EXPECT_TRUE(status.GetEraseAllInProgress());
    EXPECT_FALSE(status.GetLoadAllInProgress());
}

// The store lives through the whole test, so each step builds on the pending validities left by
// the one before. Still 5 is reported at its own next batch, still 6 at the first finish of the
// store, and still 7 only at the recall.
TEST_F(LiveStillStore, validityWaitsForTheStillsNextBatchAndTheFirstChunkEnd) {
    EXPECT_EQ(Apply("<Still Num=\"5\"><StillState>3</StillState></Still>"), SYS_OK);
    EXPECT_EQ(observer.Take(), Events{"701: 5|3"});

    EXPECT_EQ(Apply("<Still Num=\"6\"><Name>Two words</Name></Still>"), SYS_OK);
    EXPECT_EQ(observer.Take(), Events{"702: 6|Two words"}) << "still 5 has no batch in this message";

    // Reported before the new width is read, against the size the still had.
    EXPECT_EQ(Apply("<Still Num=\"5\"><HSize>720</HSize></Still>"), SYS_OK);
    EXPECT_EQ(observer.Take(), Events{"705: 5|1"});

    // The first finished chunk of the store reports what is still pending (still 6); later ones do not.
    EXPECT_EQ(Apply("<CapSrc Num=\"0\"><XPTInput>57</XPTInput></CapSrc>"), SYS_OK);
    EXPECT_EQ(observer.Take(), (Events{"58: 0 57 4096 32769 32769 1 -1 0 0", "705: 6|1"}))
        << "an unchanged capture value is reported too";
    EXPECT_EQ(Apply("<Still Num=\"7\"><StillState>2</StillState></Still><CapSrc Num=\"0\"><Bkt>80</Bkt></CapSrc>"),
              SYS_OK);
    EXPECT_EQ(observer.Take(), (Events{"701: 7|2", "58: 0 57 4096 32769 32769 1 -1 0 0"}))
        << "a bucket past 74 is stored as 0";

    // A memory recall of the store's settings closes every still's batch; the buffers report every call.
    EXPECT_EQ(settings.CallIF(&store), SYS_OK);
    EXPECT_EQ(observer.Take(),
              (Events{"705: 7|1", "703: 0|0", "704: 0|0", "703: 1|0", "704: 1|0", "703: 2|0", "704: 2|0"}));
}

// The native format is looked up at every chunk end of a still, also with nothing to report; an unknown one is
// reported by the lookup and drops a pending validity.
TEST_F(LiveStillStore, everyChunkEndOfAStillLooksUpTheNativeFormat) {
    // That first finish would report pending stills and mix 705 events into the rows below, so it
    // is used up here and its events are thrown away.
    store.FinishChunk(); // the store's first chunk end, which reports every still, is behind us
    observer.Take();
    format.number = eVidFNumber{12345};
    // The middle row sets a state and so makes a validity pending. The last row opens the next
    // batch of the same still, where the report would be due, but the unknown format drops it and
    // the log stays empty.
    const struct {
        const char* inside;
        Events events;
    } cases[] = {
        {"<Still Num=\"5\"><HSize>720</HSize></Still>", {}},
        {"<Still Num=\"5\"><StillState>3</StillState></Still>", {"701: 5|3"}},
        {"<Still Num=\"5\"><VSize>487</VSize></Still>", {}},
    };
    for (const auto& c : cases) {
        MessageCapture capture;
        EXPECT_EQ(Apply(c.inside), SYS_OK) << c.inside;
        EXPECT_EQ(observer.Take(), c.events) << c.inside;
        EXPECT_TRUE(capture.Contains("Format 12345 not found in table\n")) << c.inside << capture.All();
        EXPECT_TRUE(capture.Contains("VideoFormatSettings: Constructor FormatNumber 12345 (-9993)\r\n"))
            << c.inside << capture.All();
    }

    // With a known format again, one more batch shows that the validity is gone for good and not
    // merely held back until a lookup succeeds.
    format.number = eVidFNumber{2901};
    MessageCapture capture;
    EXPECT_EQ(Apply("<Still Num=\"5\"><HSize>1920</HSize></Still>"), SYS_OK);
    EXPECT_TRUE(observer.Take().empty()) << "the validity was dropped with the unknown format";
    EXPECT_FALSE(capture.Contains("not found")) << capture.All();
}

// States run up to 4, which is STILL_STATE_LAST, so 7 and -1 are refused and cause no event. An
// empty name element isn't refused: it is stored and reported as a single space.
TEST_F(LiveStillStore, refusedStatesAndEmptyNames) {
    const struct {
        const char* inside;
        int result;
        Events events;
    } cases[] = {
        {"<Still Num=\"3\"><StillState>7</StillState></Still>", SYS_RANGE, {}},
        {"<Still Num=\"3\"><StillState>-1</StillState></Still>", SYS_RANGE, {}},
        {"<Still Num=\"3\"><StillState>4</StillState></Still>", SYS_OK, {"701: 3|4"}},
        {"<Still Num=\"4\"><Name></Name></Still>", SYS_OK, {"702: 4| "}},
    };
    for (const auto& c : cases) {
        MessageCapture capture;
        EXPECT_EQ(Apply(c.inside), c.result) << c.inside;
        EXPECT_EQ(observer.Take(), c.events) << c.inside;
    }
    EXPECT_EQ(status.GetStillStoreStatus(3)->GetState(), STILL_STATE_LAST);
    EXPECT_EQ(status.GetStillStoreStatus(4)->GetName(), " ");
}

// A buffer takes sources up to 100 and refuses 101, and it refuses the recall modes 3 and -1. In
// the last row the source is reported before the mode although the message has them the other way
// round.
TEST_F(LiveStillStore, buffersRefuseWhatTheyCannotPlay) {
    const struct {
        const char* inside;
        int result;
        Events events;
    } cases[] = {
        {"<StillBuf Num=\"2\"><SrcSel>100</SrcSel></StillBuf>", SYS_OK, {"703: 2|100"}},
        {"<StillBuf Num=\"2\"><SrcSel>101</SrcSel></StillBuf>", SYS_RANGE, {}},
        {"<StillBuf Num=\"1\"><RecMode>3</RecMode></StillBuf>", SYS_RANGE, {}},
        {"<StillBuf Num=\"1\"><RecMode>-1</RecMode></StillBuf>", SYS_RANGE, {}},
        {"<StillBuf Num=\"0\"><RecMode>2</RecMode><SrcSel>9</SrcSel></StillBuf>", SYS_OK, {"703: 0|9", "704: 0|2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.inside), c.result) << c.inside;
        EXPECT_EQ(observer.Take(), c.events) << c.inside;
    }
    // Buffer 2 still holds the 100 accepted before 101 was refused, and buffer 1 still has its
    // first recall mode after two refusals.
    EXPECT_EQ(settings.GetStillBufferSettings(2)->GetSourceSelect(), 100);
    EXPECT_EQ(settings.GetStillBufferSettings(1)->GetRecallMode(), RECALL_MODE_FRAME);
}

// The preset is a separate copy, so changing it leaves the live settings alone until DiffAndCallIF
// compares the two and sends the differences through the store. Only buffer 1 is enabled again,
// and only its source differs, so a single event comes out.
TEST_F(LiveStillStore, aRecallAppliesOnlyTheEnabledBuffersDifferences) {
    StillStoreMgrSettings preset = settings;
    preset.UnSetAll();
    EXPECT_EQ(preset.DiffAndCallIF(&store, &settings), SYS_OK);
    EXPECT_TRUE(observer.Take().empty()) << "still enable off: nothing changes";

    preset.GetStillBufferSettings(1)->SetAll();
    preset.GetStillBufferSettings(1)->SetSourceSelect(42);
    EXPECT_EQ(preset.DiffAndCallIF(&store, &settings), SYS_OK);
    EXPECT_EQ(observer.Take(), Events{"703: 1|42"}) << "the equal recall mode is not sent";
    EXPECT_EQ(settings.GetStillBufferSettings(1)->GetSourceSelect(), 42);
}

TEST_F(LiveStillStore, nativeFormatChangeRechecksStillsThatHoldAnImage) {
    EventLog managerOnly;
    store.RegisterObserver(&managerOnly); // the report goes out on the store's list, not the still's
    // The format set below is progressive. Still 1 holds an interlaced image and gets validity 0,
    // still 2 is progressive and gets 1. Stills 3 and 4 are progressive too but aren't reported,
    // because their states don't count as holding an image.
    const struct {
        unsigned char still;
        eStillStoreState state;
        bool interlaced;
    } stills[] = {
        {1, STILL_STATE_IMAGE, true},
        {2, eStillStoreState{1}, false},
        {3, STILL_STATE_LAST, false},
        {4, STILL_STATE_EMPTY, false},
    };
    for (const auto& s : stills) {
        store.GetStillStoreSetStatusIF(s.still)->SetState(s.state);
        store.GetStillStoreSetStatusIF(s.still)->SetInterlaced(s.interlaced);
    }
    // Setting up the stills may have logged events of its own, so both logs are emptied before the
    // check that matters.
    observer.Take();
    managerOnly.Take();

    format.number = eVidFNumber{2706}; // 1920x1080p @50
    EXPECT_EQ(store.updateStillsForNativeFormatChange(), SYS_OK);
    EXPECT_EQ(managerOnly.Take(), (Events{"705: 1|0", "705: 2|1"}));

    format.number = eVidFNumber{12345};
    MessageCapture capture;
    EXPECT_EQ(store.updateStillsForNativeFormatChange(), SYS_NOT_FOUND);
    EXPECT_TRUE(managerOnly.Take().empty());
    EXPECT_TRUE(capture.Contains("updateStillsForNativeFormatChange error -9993")) << capture.All();

    // This store is built without a format object, which gives SYS_FAILURE, a different answer
    // from the SYS_NOT_FOUND of a number missing from the table.
    StillStoreMgr detached(settings, status);
    EXPECT_EQ(detached.updateStillsForNativeFormatChange(), SYS_FAILURE) << "no native format to check against";
}

// A value that is set causes the same event as it would from a message, 701 for a state and 704
// for a recall mode. Source 120 is above the limit of 100, so the reply carries an error code and
// nothing is reported. Delete, capture and the erase commands are answered with success but cause
// no event here.
TEST_F(LiveStillStore, consoleDrivesTheLiveChildren) {
    const struct {
        int number;
        const char* line;
        const char* reply;
        Events events;
    } cases[] = {
        {87, "STILL --still 5 --state 3", "STILL -e +0000", {"701: 5|3"}},
        {87, "STILL --still 5 --delete --capture --name x", "STILL -e +0000", {}},
        {88, "STBUF --buffer 2 --recallmode 1", "STBUF -e +0000", {"704: 2|1"}},
        {88, "STBUF --buffer 2 --source 120", "STBUF -e -8999", {}},
        {86, "STMGR --deleteall --eraseall", "STMGR -e +0000", {}},
    };
    for (const auto& c : cases) {
        Console(c.number, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(observer.Take(), c.events) << c.line;
    }
}

// Stills run from 0 to 99 and buffers from 0 to 2. A number past the end gives child 0 rather than
// null, so 100 and 120 both reach still 0, while 99 and buffer 2 are still children of their own.
TEST_F(LiveStillStore, childNumbersPastTheLastReachChildZero) {
    EXPECT_EQ(store.GetStillStoreSetIF(100), store.GetStillStoreSetIF(0));
    EXPECT_EQ(store.GetStillStoreCmdIF(120), store.GetStillStoreCmdIF(0));
    EXPECT_EQ(store.GetStillBufferSetStatusIF(3), store.GetStillBufferSetStatusIF(0));
    EXPECT_EQ(store.GetStillBufferSetIF(2), store.GetStillBuffer(2));
    EXPECT_NE(store.GetStillStoreSetStatusIF(99), store.GetStillStoreSetStatusIF(0));

    // What is set through such a number lands on still 0 and buffer 0 and is reported as theirs.
    EXPECT_EQ(store.GetStillStoreSetStatusIF(120)->SetName("Far"), SYS_OK);
    EXPECT_EQ(status.GetStillStoreStatus(0)->GetName(), "Far");
    EXPECT_EQ(store.GetStillBufferSetIF(3)->SetSourceSelect(7), SYS_OK);
    EXPECT_EQ(settings.GetStillBufferSettings(0)->GetSourceSelect(), 7);
    EXPECT_EQ(observer.Take(), (Events{"702: 0|Far", "703: 0|7"}));
}

} // namespace

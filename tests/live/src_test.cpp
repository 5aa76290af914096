/*
 * Checks that a live source hands its values to the settings and status records, marks itself
 * changed and raises post-check flags, and that the finish of a batch turns the mark into one
 * event for the observers. The event text is built from the records at the finish, so it shows
 * what was stored rather than what was asked for. The post-check flags are reached through free
 * functions and not through a source, so the tests that read them call InitPostCheckVars first.
 * Sources made with eChunkProcessSelf report themselves, while those made with eChunkProcessOwner
 * only drop their mark.
 */
#include "live/Src.h"
#include "live/SrcBuckets.h"
#include "live/StillStoreMgr.h"
#include "support/EventLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The event text holds the event number, a panel number and the first two numbers given to the
// constructor, here 1 and 0. Later come the source type 1, the input 7 and the matte values from
// 4096 on, and near the end the bucket, which reads 0 although 80 was set. The second finish finds
// no mark and adds nothing.
TEST(LiveSrc, reportsItsBatchOnceWhenItReportsItself) {
    SrcSettings settings(0, DL_PSTSrc);
    SrcStatus status(0, DL_PSTSrc);
    Src src(MIXER_PANEL, DL_PSTSrc, 1, 0, 0, &settings, &status, eChunkProcessSelf, false);
    EventLog observer;
    src.RegisterObserver(&observer);

    src.SetXPTInput(static_cast<XPTInput>(7));
    src.SetSrcBucket(80);
    EXPECT_EQ(settings.GetSrcBucket(), 0) << "buckets beyond 74 are stored as 0";
    src.FinishChunk();
    src.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"59: 1 1 0 300 1 7 4096 32769 32769 1 -1 0 0 0 0"});
}

// The mark must be up before the finish, otherwise the silent observer would prove nothing. The
// finish takes the mark down just as it does for a self-reporting source, but leaves the report to
// the owner.
TEST(LiveSrc, ownerReportedSourcesOnlyClearTheirMark) {
    SrcSettings settings(0, DL_AlphaSrc);
    SrcStatus status(0, DL_AlphaSrc);
    Src src(MIXER_PANEL, DL_AlphaSrc, 0, 1, 0, &settings, &status, eChunkProcessOwner, false);
    EventLog observer;
    src.RegisterObserver(&observer);
    src.SetLocked(true);
    EXPECT_TRUE(src.AnythingSet());
    src.FinishChunk();
    EXPECT_FALSE(src.AnythingSet());
    EXPECT_TRUE(observer.events.empty());
}

// The flags follow the panel the source sits on, since the device list is DL_Src in each row. A
// DVE source raises the general flag along with its own, while a multiviewer source raises its own
// alone.
TEST(LiveSrc, parentKindChoosesThePostCheckFlags) {
    const struct {
        ePanelType parent;
        bool dve, mvr, general;
    } cases[] = {
        {DVE_PANEL, true, false, true},
        {MVR_PANEL, false, true, false},
        {MIXER_PANEL, false, false, true},
    };
    for (const auto& c : cases) {
        SrcSettings settings;
        SrcStatus status;
        Src src(c.parent, DL_Src, 0, 0, 0, &settings, &status, eChunkProcessSelf, false);
        // Without this reset a flag raised in an earlier row would still be up, and the false
        // expectations of the next row would fail.
        InitPostCheckVars();
        src.SetMatteY(1);
        EXPECT_EQ(GetPostCheck(eChunkDVE), c.dve) << c.parent;
        EXPECT_EQ(GetPostCheck(eChunkMVR), c.mvr) << c.parent;
        EXPECT_EQ(GetPostCheck(eChunkGeneral), c.general) << c.parent;
    }
}

// The limit is tested from both sides: 74 is the last number kept and 75 the first that becomes 0.
// The setter answers 0 for both, so a caller can't tell from the result that its number was
// replaced.
TEST(LiveSrc, bucketNumbersFromSeventyFiveOnAreStoredAsZero) {
    const struct {
        unsigned char given;
        unsigned char stored;
    } cases[] = {{0, 0}, {74, 74}, {75, 0}, {255, 0}};
    for (const auto& c : cases) {
        SrcSettings settings;
        SrcStatus status;
        SrcBucket bucket(settings, status, 1);
        EXPECT_EQ(bucket.SetSrcBucket(c.given), 0);
        EXPECT_EQ(settings.GetSrcBucket(), c.stored) << int{c.given};
    }
}

// A settings record that refuses every source value.
class RefusingSrcSettings : public SrcSettings {
public:
    int SetXPTInput(XPTInput) override { return SYS_RANGE; }
};

// The source answers 0 and raises its mark and flag even though the record returned SYS_RANGE. The
// finish then reads the record, so the event carries the input 19 it still holds and not the 9
// that was asked for.
TEST(LiveSrc, aRefusedValueStillMarksTheSourceChanged) {
    RefusingSrcSettings settings;
    SrcStatus status;
    Src src(MIXER_PANEL, DL_PGMSrc, 0, 0, 0, &settings, &status, eChunkProcessSelf, false);
    EventLog observer;
    src.RegisterObserver(&observer);
    InitPostCheckVars();
    EXPECT_EQ(src.SetXPTInput(static_cast<XPTInput>(9)), 0);
    EXPECT_TRUE(src.AnythingSet());
    EXPECT_TRUE(GetPostCheck(eChunkGeneral));
    src.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"59: 1 0 0 301 1 19 4096 32769 32769 1 -1 0 0 0 0"});
}

// Each kind of source raises only its family's post-check, reports its own event at its finish with the values read
// then, and reports once: the mark is not cleared by the start of a batch, only by the finish.
TEST(LiveSrcKinds, eachKindRaisesItsFamilyAndReportsItsEventOnce) {
    struct Case {
        const char* name;
        // Builds the source on the records of the current round, which have to outlive it because
        // it works on them directly.
        std::function<std::unique_ptr<SrcBase>(SrcSettings&, SrcStatus&)> make;
        std::vector<tag_eChunkSignalType> raised;
        // Null stands for a source that its owner reports, for which the loop expects an empty
        // log.
        const char* event;
    };
    const Case cases[] = {
        {"aux source",
         [](SrcSettings& s, SrcStatus& t) {
             return std::make_unique<Src>(AUX_PANEL, DL_AuxSource, 0, 3, 0, &s, &t, eChunkProcessSelf, false);
         },
         {eChunkGeneral},
         "59: 2 0 3 184 3 7 4096 32769 32769 1 -1 0 12 1 0"},
        {"aux preview source on an aux output card",
         [](SrcSettings& s, SrcStatus& t) {
             return std::make_unique<Src>(NAC_PANEL, DL_PvwSrc, 1, 5, 0, &s, &t, eChunkProcessSelf, true);
         },
         {eChunkGeneral},
         "59: 9 1 5 338 3 7 4096 32769 32769 1 -1 0 12 1 1"},
        {"key frame source",
         [](SrcSettings& s, SrcStatus& t) {
             return std::make_unique<Src>(DVE_PANEL, DL_DVESrc, 1, 0, 4, &s, &t, eChunkProcessSelf, false);
         },
         {eChunkDVE, eChunkGeneral},
         "59: 8 1 0 62 3 7 4096 32769 32769 1 -1 4 12 1 0"},
        {"multiviewer window source",
         [](SrcSettings& s, SrcStatus& t) {
             return std::make_unique<Src>(MVR_PANEL, DL_PIPSrc, 9, 0, 0, &s, &t, eChunkProcessOwner, false);
         },
         {eChunkMVR},
         nullptr},
        {"source bucket",
         [](SrcSettings& s, SrcStatus& t) { return std::make_unique<SrcBucket>(s, t, 42); },
         {eChunkBuckets},
         "61: 42 3 7 4096 32769 32769 1 -1 12 1"},
        {"still capture source",
         [](SrcSettings& s, SrcStatus& t) { return std::make_unique<StillCaptureSrc>(s, t); },
         {eChunkFrameStills},
         "58: 3 7 4096 32769 32769 1 -1 12 1"},
    };
    const tag_eChunkSignalType kinds[] = {eChunkDVE,     eChunkME,       eChunkMVR,         eChunkNAC,
                                          eChunkBuckets, eChunkFrameTop, eChunkFrameStills, eChunkGeneral};
    for (const Case& c : cases) {
        SrcSettings settings;
        SrcStatus status;
        std::unique_ptr<SrcBase> src = c.make(settings, status);
        EventLog observer;
        src->RegisterObserver(&observer);
        InitPostCheckVars();
        src->SetXPTInput(static_cast<XPTInput>(7));
        // One value is set before the start of the batch on purpose: input 7 has to appear in the
        // event together with the type, bucket and lock set after it.
        src->StartChunk();
        src->SetSrcType(static_cast<SrcType>(3));
        src->SetSrcBucket(12);
        src->SetLocked(true);
        // Goes through the whole list of kinds, so a source that raises a flag outside its row's
        // list fails as surely as one that misses a flag.
        for (tag_eChunkSignalType kind : kinds) {
            const bool expected = std::find(c.raised.begin(), c.raised.end(), kind) != c.raised.end();
            EXPECT_EQ(GetPostCheck(kind), expected) << c.name << ", post-check " << kind;
        }
        EXPECT_TRUE(src->AnythingSet()) << c.name;
        EXPECT_TRUE(observer.events.empty()) << c.name;
        src->FinishChunk();
        src->FinishChunk();
        EXPECT_FALSE(src->AnythingSet()) << c.name;
        const std::vector<std::string> expected =
            c.event != nullptr ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(observer.events, expected) << c.name;
    }
}

// CtrlEndChunk sends the event by itself, so the FinishChunk after it has nothing left to report.
// The text starts with the bucket's own number 3, and the 5000 set before the start of the batch
// is still in it.
TEST(LiveSrcBucket, theControllerEndIsTheFinish) {
    SrcSettings settings;
    SrcStatus status;
    SrcBucket bucket(settings, status, 3);
    EventLog observer;
    bucket.RegisterObserver(&observer);
    bucket.SetMatteY(5000);
    EXPECT_EQ(bucket.CtrlStartChunk(), 0);
    EXPECT_TRUE(bucket.AnythingSet()) << "the start of a batch keeps the mark";
    bucket.CtrlEndChunk();
    bucket.FinishChunk();
    EXPECT_EQ(observer.events, std::vector<std::string>{"61: 3 1 19 5000 32769 32769 1 -1 0 0"});
}

} // namespace

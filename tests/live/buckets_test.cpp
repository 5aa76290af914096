/*
 * Applies XML messages and console commands to the live colour and source buckets and compares the
 * events that leave when a batch closes. A message passes through BucketsHandler into the live
 * buckets, which keep the values in the settings record and report from EndChunk. Events come out
 * by bucket kind and number, whatever the order of the changes. Bucket numbers out of range fall
 * back to bucket 0.
 */
#include "live/Buckets.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Source buckets first in the message and in falling order: the events must not follow the message.
const char* const kMessage = "<Bkts Num=\"0\"><SrcBkt Num=\"0\"><Src Num=\"5\"><SrcType>0</SrcType>"
                             "<XPTInput>12</XPTInput><XPTInput>13</XPTInput></Src><Src Num=\"3\"><MatteY>5000</MatteY>"
                             "</Src></SrcBkt><ClrBkts Num=\"0\"><Color Num=\"9\"><Y>6000</Y><Cr>1</Cr></Color>"
                             "<Color Num=\"2\"><Type>4</Type></Color></ClrBkts></Bkts>";

// The frame root's part: one message is one batch of the buckets.
class LiveBuckets : public testing::Test {
protected:
    // One observer is registered on each single bucket, so its list shows the order across buckets
    // and across the two kinds.
    LiveBuckets() {
        for (unsigned char b = 0; b < kColorBuckets; ++b)
            live.GetColorBuckets().GetColorBucket(b).RegisterObserver(&observer);
        for (unsigned char b = 0; b < kSrcBuckets; ++b)
            live.GetSrcBuckets().GetSrcBucket(b).RegisterObserver(&observer);
    }
    // Puts the text inside a Frame section and selects that section, so the handler starts from
    // within it, then runs the message as one batch. The flags are reset first, so a later
    // GetPostCheck speaks about this call alone.
    int Apply(const std::string& buckets) {
        auto store = ParseStore("<Frame Num=\"0\">" + buckets + "</Frame>");
        store->SelectSection(DL_Frame, 0);
        InitPostCheckVars();
        live.StartChunk();
        const int result = handler.ProcessXMLSettings(*store, &live, &live);
        live.EndChunk();
        return result;
    }

    // The two records stand before live because members are built in the order of their
    // declaration and live's constructor takes both.
    BucketsSettings settings;
    BucketsStatus status;
    Buckets live{settings, status};
    BucketsHandler handler;
    EventLog observer;
};

TEST_F(LiveBuckets, eachChangedBucketReportsOnceColourBucketsFirstInBucketOrder) {
    EXPECT_EQ(Apply(kMessage), SYS_OK);
    // The message names source 5, source 3, colour 9, colour 2; the events run colour 2, 9, then
    // source 3, 5. Source 5 shows crosspoint 13 because the second of its two XPTInput lines
    // replaces 12.
    EXPECT_EQ(observer.events, (std::vector<std::string>{
                                   "359: 2 4096 32768 32768 4",
                                   "359: 9 6000 32768 1 -1",
                                   "61: 3 1 19 5000 32769 32769 1 -1 0 0",
                                   "61: 5 0 13 4096 32769 32769 1 -1 0 0",
                               }));
    EXPECT_TRUE(GetPostCheck(eChunkBuckets));
    EXPECT_FALSE(GetPostCheck(eChunkGeneral));

    observer.events.clear();
    // A section without buckets and a frame without any Bkts section are both accepted as SYS_OK
    // and change nothing.
    EXPECT_EQ(Apply("<Bkts Num=\"0\"><SrcBkt Num=\"0\" /></Bkts>"), SYS_OK);
    EXPECT_EQ(Apply(""), SYS_OK);
    EXPECT_TRUE(observer.events.empty()) << "a reported bucket stays quiet until it changes again";
    EXPECT_FALSE(GetPostCheck(eChunkBuckets));
}

TEST_F(LiveBuckets, anAppliedSectionIsWrittenBackAsItCame) {
    // Clears the set marks, so that ToXML writes just the values the message brings. They come
    // back sorted by bucket, and with one XPTInput line where the message had two.
    settings.UnSetAll();
    EXPECT_EQ(Apply(kMessage), SYS_OK);
    auto out = EmptyStore();
    ASSERT_EQ(settings.ToXML(*out, XML_QUERY_SETTINGS, true), SYS_OK);
    EXPECT_EQ(Text(*out), "<Bkts Num=\"0\">\n<ClrBkts Num=\"0\">\n<Color Num=\"2\">\n<Type>4</Type>\n</Color>\n"
                          "<Color Num=\"9\">\n<Y>6000</Y>\n<Cr>1</Cr>\n</Color>\n</ClrBkts>\n<SrcBkt Num=\"0\">\n"
                          "<Src Num=\"3\">\n<MatteY>5000</MatteY>\n</Src>\n<Src Num=\"5\">\n<XPTInput>13</XPTInput>\n"
                          "<SrcType>0</SrcType>\n</Src>\n</SrcBkt>\n</Bkts>\n");
}

TEST_F(LiveBuckets, theLiveBucketKeepsBucketNumbersInRange) {
    settings.UnSetAll();
    // Source buckets run from 0 to 74. Bucket 90 is therefore stored as 0 while 74, the highest,
    // is kept, and crosspoint 80 becomes 19.
    Apply("<Bkts Num=\"0\"><SrcBkt Num=\"0\"><Src Num=\"7\"><Bkt>90</Bkt><XPTInput>80</XPTInput></Src>"
          "<Src Num=\"8\"><Bkt>74</Bkt></Src></SrcBkt></Bkts>");
    EXPECT_EQ(settings.GetSrcBuckets().GetSrcGetIF(7)->GetSrcBucket(), 0);
    EXPECT_EQ(settings.GetSrcBuckets().GetSrcGetIF(7)->GetXPTInput(), 19) << "the message's clamp";
    EXPECT_EQ(settings.GetSrcBuckets().GetSrcGetIF(8)->GetSrcBucket(), 74);
}

TEST_F(LiveBuckets, aConsoleChangeReportsWhenTheNextBatchCloses) {
    ConsoleProbe probe;
    auto line = probe.Line(70, "SRCBUCKETS --bucket 42 -x 9 -t 0");
    EXPECT_EQ(handler.ProcessCmd(line.get(), &live, &live, &settings, &settings, &live, &status, &status), SYS_OK);
    EXPECT_EQ(probe.Sent(), "SRCBUCKETS -e +0000");
    EXPECT_TRUE(observer.events.empty());

    line = probe.Line(69, "CBUCKETS --bucket 10 --white");
    EXPECT_EQ(handler.ProcessCmd(line.get(), &live, &live, &settings, &settings, &live, &status, &status), SYS_OK);
    EXPECT_EQ(probe.Sent(), "CBUCKETS -e +0000");

    // No StartChunk is needed before this: the commands left their changes pending, and EndChunk
    // reports them. Colour bucket 10 comes first although the source command was given first.
    live.EndChunk();
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"359: 10 60159 32768 32768 -1", "61: 42 0 9 4096 32769 32769 1 -1 0 0"}));
}

TEST_F(LiveBuckets, anOutOfRangeBucketAddressesBucketZero) {
    SrcBuckets& src = live.GetSrcBuckets();
    ColorBuckets& color = live.GetColorBuckets();
    // The first number past the end and the largest an unsigned char can hold. The loop variable
    // is an int so that a failure prints a number and not a character.
    for (int bucket : {75, 255}) {
        const auto b = static_cast<unsigned char>(bucket);
        // Comparing pointers proves that the very object of bucket 0 is handed out, not a copy or
        // a null.
        EXPECT_EQ(src.GetSrcSetIF(b), src.GetSrcSetIF(0)) << bucket;
        EXPECT_EQ(src.GetSrcCmdIF(b), src.GetSrcCmdIF(0)) << bucket;
        EXPECT_EQ(src.GetSrcSetStatusIF(b), src.GetSrcSetStatusIF(0)) << bucket;
        EXPECT_EQ(src.GetSrcBucket(b).GetBucket(), 0) << bucket;
    }
    for (int bucket : {11, 255}) {
        const auto b = static_cast<unsigned char>(bucket);
        EXPECT_EQ(color.GetColorSetIF(b), color.GetColorSetIF(0)) << bucket;
        EXPECT_EQ(color.GetColorCmdIF(b), color.GetColorCmdIF(0)) << bucket;
        EXPECT_EQ(color.GetColorSetStatusIF(b), color.GetColorSetStatusIF(0)) << bucket;
        EXPECT_EQ(color.GetColorBucket(b).GetBucket(), 0) << bucket;
    }
    EXPECT_EQ(src.GetSrcBucket(74).GetBucket(), 74);
    EXPECT_EQ(color.GetColorBucket(10).GetBucket(), 10);
}

} // namespace

/*
 * Checks how the frame gathers settings into a batch and sends a few frame-wide commands. Setting
 * COMM to "1" opens a batch, settings made meanwhile are held back, and closing it sends them as
 * one document. Each test sets properties by name and compares the documents that reached the fake
 * frame with ones built by the rig's helpers. Order matters, as the open batch is state kept
 * between calls.
 */
#include "frame/Frame.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class BatchProperties : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
    }
    // Returns the documents this one setting caused; an empty result means it was held back or
    // ignored.
    std::vector<std::string> Sent(const char* device, const char* property, const QVariant& value) {
        return ReceivedBy([&] { frame->SetValue(device, property, value); });
    }
    std::vector<std::string> Batch(const char* open) { return Sent("", "COMM", QString(open)); }
    // The last number of the device is one above the key frame: key frame 0 is "6 9 1 1" and key
    // frame 1 is "6 9 1 2".
    std::vector<std::string> Opacity(int keyFrame, double value) {
        return Sent(keyFrame == 0 ? "6 9 1 1" : "6 9 1 2", "DVEKF_Opacity", value);
    }
};

std::string OpacityDoc(const std::string& body) {
    return DVEEffectDoc(2, 0, 0, body);
}
std::string KeyFrameOpacity(int keyFrame, const char* value) {
    return Sec(DL_KyFrm, keyFrame, Value(DL_Opacity, value));
}

TEST_F(BatchProperties, aBatchSendsItsSettingsAsOneDocumentWhenClosed) {
    EXPECT_TRUE(Batch("1").empty());
    EXPECT_TRUE(Opacity(0, 10).empty());
    EXPECT_TRUE(Opacity(1, 20).empty());
    // Both key frames belong to the same effect, so they share one effect document, in the order
    // they were set.
    EXPECT_EQ(Batch("0"),
              std::vector<std::string>{OpacityDoc(KeyFrameOpacity(0, "10.000000") + KeyFrameOpacity(1, "20.000000"))});
    // Closed: the next setting goes at once.
    EXPECT_EQ(Opacity(0, 30), std::vector<std::string>{OpacityDoc(KeyFrameOpacity(0, "30.000000"))});
}

TEST_F(BatchProperties, anyValueButOneClosesTheBatch) {
    // Only "1" opens a batch, so unreadable, empty and other numeric text all act as a close.
    for (const char* close : {"0", "abc", "", "2", " 0"}) {
        SCOPED_TRACE(close);
        EXPECT_TRUE(Batch("1").empty());
        EXPECT_TRUE(Opacity(0, 10).empty());
        EXPECT_EQ(Batch(close), std::vector<std::string>{OpacityDoc(KeyFrameOpacity(0, "10.000000"))});
    }
}

TEST_F(BatchProperties, openingABatchSendsTheOneStillOpen) {
    Batch("1");
    Opacity(0, 10);
    // The second "1" sends key frame 0 and leaves a new batch open, which then holds key frame 1
    // alone.
    EXPECT_EQ(Batch("1"), std::vector<std::string>{OpacityDoc(KeyFrameOpacity(0, "10.000000"))});
    Opacity(1, 20);
    EXPECT_EQ(Batch("0"), std::vector<std::string>{OpacityDoc(KeyFrameOpacity(1, "20.000000"))});
}

TEST_F(BatchProperties, closingNoBatchOrAnEmptyOneSendsNothing) {
    EXPECT_TRUE(Batch("0").empty());
    Batch("1");
    EXPECT_TRUE(Batch("0").empty());
}

TEST_F(BatchProperties, theFrameLogIsClearedByOneCommand) {
    EXPECT_EQ(Sent("", "FrameClearLog", QVariant()),
              std::vector<std::string>{Doc(1, Sec(DL_SystemCard, 0, Sec(DL_Clear, 0, "")))});
}

TEST_F(BatchProperties, theMEOrderAndLockGoToTheFrameAndOtherNamesDoNothing) {
    EXPECT_EQ(Sent("", "MISC_MEOrder", 1), std::vector<std::string>{Doc(2, Value(DL_MEOrder, "1"))});
    EXPECT_EQ(Sent("", "MISC_MELock", 0), std::vector<std::string>{Doc(2, Value(DL_MELock, "0"))});
    // Switched on, M/E 2 is also made to follow M/E 1.
    const std::vector<std::string> locked = Sent("", "MISC_MELock", 1);
    // Stops here on a wrong count, since the next line indexes the first document.
    ASSERT_EQ(locked.size(), 2u);
    EXPECT_EQ(locked[0], Doc(2, Value(DL_MELock, "1")));

    // An unknown MISC name is ignored without a message.
    MessageCapture capture;
    EXPECT_TRUE(Sent("", "MISC_Other", 1).empty());
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
}

TEST_F(BatchProperties, withoutALinkNothingIsSent) {
    // Empty services remove the link that SetUp made.
    frame->SetServices(FrameServices{});
    for (const char* property : {"COMM", "FrameClearLog", "MISC_MEOrder", "MISC_MELock"})
        EXPECT_TRUE(Sent("", property, QString("1")).empty()) << property;
    // The "1" set above without a link leaves nothing for a close to send.
    EXPECT_TRUE(Batch("0").empty());
}

} // namespace

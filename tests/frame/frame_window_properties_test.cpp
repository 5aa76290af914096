/*
 * Checks the properties that set a whole window from one comma-separated text, for an output
 * channel or for a DVE key frame. The device text picks the target and the eighteen fields fill a
 * fixed record, which is compared as complete XML. Further tests cover a batch, which holds the
 * windows back until it closes, a frame without a link, and device texts with too few numbers.
 */
#include "frame/Frame.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class WindowProperties : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
    }
    // Sets one property and returns only the documents that this call caused.
    std::vector<std::string> Sent(const char* device, const char* property, const QVariant& value) {
        return ReceivedBy([&] { frame->SetValue(device, property, value); });
    }
};

// The fields of StandardWindowRecord in the order the GUI sends them.
const char* const kStandardWindow = "1,2,3,4,5,6,7,8,9,10,11,12,0.5,1.25,2,3.75,2,1.777";

// Wraps a window record in the sections for one output card and channel, both counted from 0.
std::string OutputChannelWindow(int card, int channel, const std::string& record) {
    return Doc(2, Sec(DL_UOCard, card, Sec(DL_UOChannel, channel, record)));
}

// Builds the record for the standard fields, with only the output window and the top mask left
// open for the cases that change them. The document's order differs from the text's: fields 5 to 8
// come first, then 1 to 4. Mask values and the custom ratio are written with six decimals, so
// 1.777 becomes "1.777000".
std::string WindowRecord(const std::string& outputWindow, const std::string& maskTop) {
    return Sec(DL_PIP, 0,
               Rect4(DL_IWIN, 5, 6, 7, 8) + outputWindow + Rect4(DL_UncroppedOWIN, 9, 10, 11, 12) +
                   Sec(DL_PipMask, 0,
                       Value(DL_MaskTop, maskTop) + Value(DL_MaskBottom, "1.250000") + Value(DL_MaskLeft, "2.000000") +
                           Value(DL_MaskRight, "3.750000")) +
                   Value(DL_PipAR, "2") + Value(DL_PipCustomAR, "1.777000"));
}

TEST_F(WindowProperties, aWholeWindowGoesToTheChannelOrKeyFrameTheDeviceNames) {
    // Device numbers count from 1 and slots from the first card of their kind: "3 12 2" is output
    // card 1, channel 1, since slot 11 is card 0. For a DVE, "6 9 2 2" is card 0, channel 1, key
    // frame 1, and with the last number left out, as in "6 10 1", key frame 0 is used. Seventeen
    // fields are one too few, so nothing is sent.
    const struct {
        const char* device;
        const char* property;
        const char* value;
        std::vector<std::string> expected;
    } cases[] = {
        {"3 12 2", "UOCW_Window", kStandardWindow, {OutputChannelWindow(1, 1, StandardWindowRecord())}},
        {"6 9 2 2", "DVEW_Window", kStandardWindow, {DVEKeyFrameDoc(2, 0, 1, 1, StandardWindowRecord())}},
        // Fields past the eighteenth are not read.
        {"6 10 1",
         "DVEW_Window",
         "1,2,3,4,5,6,7,8,9,10,11,12,0.5,1.25,2,3.75,2,1.777,99,abc",
         {DVEKeyFrameDoc(2, 1, 0, 0, StandardWindowRecord())}},
        {"6 10 1", "DVEW_Window", "1,2,3,4,5,6,7,8,9,10,11,12,0.5,1.25,2,3.75,2", {}},
        {"3 11 1", "UOCW_Window", "", {}},
        // An empty field still counts, and reads as 0.
        {"3 11 1",
         "UOCW_Window",
         "1,2,,4,5,6,7,8,9,10,11,12,,1.25,2,3.75,2,1.777",
         {OutputChannelWindow(0, 0, WindowRecord(Rect4(DL_OWIN, 1, 2, 0, 4), "0.000000"))}},
        // A fraction is read where a fraction belongs; in an integer field it is no number.
        {"3 11 1",
         "UOCW_Window",
         "0.5,2,3,4,5,6,7,8,9,10,11,12,0.75,1.25,2,3.75,2,1.777",
         {OutputChannelWindow(0, 0, WindowRecord(Rect4(DL_OWIN, 0, 2, 3, 4), "0.750000"))}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sent(c.device, c.property, QString(c.value)), c.expected) << c.property << " '" << c.value << "'";
}

TEST_F(WindowProperties, inABatchTheWindowWaitsForTheBatchToClose) {
    // COMM with "1" opens the batch and with "0" closes it. Both windows are held in between and
    // leave together in a single document.
    EXPECT_TRUE(Sent("", "COMM", QString("1")).empty());
    EXPECT_TRUE(Sent("6 9 2 2", "DVEW_Window", QString(kStandardWindow)).empty());
    EXPECT_TRUE(Sent("3 12 2", "UOCW_Window", QString(kStandardWindow)).empty());
    EXPECT_EQ(
        Sent("", "COMM", QString("0")),
        std::vector<std::string>{Doc(
            2, Sec(DL_DVECard, 0, Sec(DL_DVEChnl, 1, Sec(DL_DVEEfct, 0, Sec(DL_KyFrm, 1, StandardWindowRecord())))) +
                   Sec(DL_UOCard, 1, Sec(DL_UOChannel, 1, StandardWindowRecord())))});
}

TEST_F(WindowProperties, withoutALinkNothingIsSent) {
    // The frame was connected in SetUp; empty services now take its link away.
    frame->SetServices(FrameServices{});
    EXPECT_TRUE(Sent("3 12 2", "UOCW_Window", QString(kStandardWindow)).empty());
    EXPECT_TRUE(Sent("6 9 2 2", "DVEW_Window", QString(kStandardWindow)).empty());
}

// A device text with too few numbers names no channel: the property does nothing rather than address whatever the
// parser left behind, and the property's own branch reports nothing about it.
TEST_F(WindowProperties, aDeviceTheParserRefusesDoesNothingAndIsNotReportedByTheBranch) {
    const struct {
        const char* device;
        const char* property;
        QVariant value;
    } cases[] = {
        {"3 11", "UOCW_Window", QString(kStandardWindow)},
        {"6 9", "DVEW_Window", QString(kStandardWindow)},
        {"6 9", "DVE_Name", QString("Box")},
        {"6", "DVEE_SetKeyframe", 1},
        {"", "DVEV_Hue", 1},
        {"6 9", "DVEB_BorderMode", 1},
        {"6 9", "DVEKF_AdvSharpness", 1},
    };
    // The capture is made anew for each case, so a message from one property cannot be taken for
    // the next one's.
    for (const auto& c : cases) {
        MessageCapture capture;
        EXPECT_TRUE(Sent(c.device, c.property, c.value).empty()) << c.property;
        // Only messages that begin with the property's own branch are ruled out; the parser may
        // still report the device text.
        EXPECT_FALSE(capture.Contains(std::string("Frame::SetValue ") + c.property)) << capture.All();
    }
}

} // namespace

/*
 * Checks the plain records that hold the state of DVE channels, output channels, multiviewers and
 * input connectors: the values they start with and the few rules they keep themselves. Many
 * defaults are not zero, so a record that is merely zeroed would fail here. The window wrappers
 * inside them carry an initialised flag that setting a window raises and copying passes on. The
 * multiviewer record keeps at most one clock window among its sixteen, and an input record hands
 * out pointers to its own connectors.
 */
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CardMVRInfo.h"
#include "gui/controls/CardUOCChannelInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(CardRecordsTest, dveChannelDefaults) {
    CardDVEChannelInfo channel;
    EXPECT_EQ(channel.keyFrameTotal, 1);
    EXPECT_EQ(channel.activeKeyFrame, 0);
    EXPECT_EQ(channel.selectedKeyFrame, 1);
    EXPECT_EQ(channel.iAssignment, 71);
    EXPECT_EQ(channel.iLastMemoryNumber, 0);
    EXPECT_FALSE(channel.bArmed);
    EXPECT_FALSE(channel.bTBarIgnore);
    // A name is set first so that clearing it can be seen. Voiding moves the number to -1, which
    // is not the 0 a new channel starts with, so the two states can be told apart.
    channel.sLastMemoryName = "Mem";
    channel.voidLastMemory();
    EXPECT_EQ(channel.iLastMemoryNumber, -1);
    EXPECT_TRUE(channel.sLastMemoryName.isEmpty());
}

TEST(CardRecordsTest, keyFrameDefaults) {
    const DVEKeyFrameInfo& frame = CardDVEChannelInfo().keyFrames[1];
    EXPECT_EQ(frame.fOpacity, 100);
    EXPECT_EQ(frame.fShadowOpacity, 100);
    EXPECT_EQ(frame.iBorderUnits, 1);
    EXPECT_EQ(frame.fShadowAspectRatio, 1.0f);
    EXPECT_EQ(frame.shotBoxButton, 0);
    EXPECT_EQ(frame.window.maskType(), 2);
    EXPECT_EQ(frame.appliedWindow.maskType(), 2);
    EXPECT_FALSE(frame.window.isInitialised());
    // Both wrappers have the same mask type but start with different crops, so a new key frame's
    // window and applied window do not compare as equal.
    EXPECT_NE(frame.window.crop(), frame.appliedWindow.crop());
    EXPECT_EQ(frame.video.gamma, 1.0);
    EXPECT_EQ(frame.video.saturation, 100);
    EXPECT_EQ(frame.video.redContrast, 100);
    EXPECT_EQ(frame.video.hue, 0);
}

TEST(CardRecordsTest, outputChannelDefaults) {
    CardUOCChannelInfo channel;
    EXPECT_EQ(channel.iMotionThreshold, 15);
    EXPECT_EQ(channel.iHD15SyncType, 4);
    EXPECT_EQ(channel.iAuxMixerType, 0);
    EXPECT_FALSE(channel.bDeinterlaceStatus);
    EXPECT_EQ(channel.window.maskType(), 1);
    // Setting a window also raises its flag, and the copy carries both the rectangle and the flag
    // to the applied window.
    channel.window.setWin({10, 20, 30, 40});
    channel.appliedWindow.copyFrom(channel.window);
    EXPECT_EQ(channel.appliedWindow.win(), (CRectangle{10, 20, 30, 40}));
    EXPECT_TRUE(channel.appliedWindow.isInitialised());
}

// The initialised flag is never cleared: a copy passes it on but never takes it away.
TEST(CardRecordsTest, copyingAWindowNeverClearsTheInitialisedFlag) {
    struct Case {
        bool allOfIt;
        bool targetInitialised;
        bool sourceInitialised;
        bool initialisedAfter;
    };
    // All eight combinations; the result is the target's flag or the source's. In {true, true,
    // false, true} a full copy from an uninitialised source still leaves the target initialised.
    const Case cases[] = {
        {false, false, false, false}, {false, false, true, true}, {false, true, false, true}, {false, true, true, true},
        {true, false, false, false},  {true, false, true, true},  {true, true, false, true},  {true, true, true, true},
    };
    for (const Case& c : cases) {
        CardUOCChannelInfo channel;
        if (c.sourceInitialised)
            channel.window.setWin({10, 20, 30, 40});
        if (c.targetInitialised)
            channel.appliedWindow.setWin({1, 2, 3, 4});
        if (c.allOfIt)
            channel.appliedWindow.copyAllFrom(channel.window);
        else
            channel.appliedWindow.copyFrom(channel.window);
        EXPECT_EQ(channel.appliedWindow.isInitialised(), c.initialisedAfter)
            << c.allOfIt << c.targetInitialised << c.sourceInitialised;
        // The rectangle is checked only for an initialised source. It differs from the target's
        // {1, 2, 3, 4}, so a copy that did nothing would show.
        if (c.sourceInitialised) {
            EXPECT_EQ(channel.appliedWindow.win(), (CRectangle{10, 20, 30, 40}));
        }
    }
}

TEST(CardRecordsTest, multiviewerDefaults) {
    CardMVRInfo card;
    EXPECT_EQ(card.iOutputFormat, 1);
    EXPECT_EQ(card.iClockMode, 0);
    EXPECT_EQ(card.windows[15].iEnableMode, 1);
    EXPECT_EQ(card.windows[15].iUMDBackground, 4);
    EXPECT_FALSE(card.windows[0].bClockWindow);
}

TEST(CardRecordsTest, oneClockWindowAtATime) {
    CardMVRInfo card;
    EXPECT_EQ(card.getCurrentPipClock(), -1);
    // The setter returns the window that had the clock before, or -1 for none: 3 returns -1, then
    // 7 returns 3. The clock is marked by a flag in each window, so the count below proves that
    // window 3 lost its flag when 7 got one.
    EXPECT_EQ(card.setCurrentPipClock(3), -1);
    EXPECT_EQ(card.setCurrentPipClock(7), 3);
    EXPECT_EQ(card.getCurrentPipClock(), 7);
    int flagged = 0;
    for (const MVRWindowInfo& window : card.windows)
        flagged += window.bClockWindow ? 1 : 0;
    EXPECT_EQ(flagged, 1);
    // Set away from its default so that the reset is seen to cover the clock mode as well as the
    // window flags.
    card.iClockMode = 1;
    card.reinitializeClocks();
    EXPECT_EQ(card.getCurrentPipClock(), -1);
    EXPECT_EQ(card.iClockMode, 0);
}

TEST(CardRecordsTest, windowsShowingASource) {
    CardMVRInfo card;
    EXPECT_EQ(card.getPipIndexes("").size(), 16); // every source starts empty
    card.windows[2].sSource = "1 2 3";
    card.windows[9].sSource = "1 2 3";
    // The trailing space makes this a different source: the match is on the exact text, so window
    // 4 is missing from the result, which lists the windows in ascending order.
    card.windows[4].sSource = "1 2 3 ";
    EXPECT_EQ(card.getPipIndexes("1 2 3"), QList<int>({2, 9}));
    EXPECT_TRUE(card.getPipIndexes("1 2 4").isEmpty());
}

// An input hands out its own four connector records and nothing beyond them; each connector's wrapper is its own,
// of the kind its card needs, and starts uninitialised.
template <class Input> void expectOwnConnectors(int wantedMaskType) {
    Input input;
    EXPECT_EQ(input.GetCardConnectorInfo(-1), nullptr);
    EXPECT_EQ(input.GetCardConnectorInfo(4), nullptr);
    for (int connector = 0; connector < CardInputInfo::kConnectors; ++connector) {
        SCOPED_TRACE(connector);
        CardConnectorInfo* record = input.GetCardConnectorInfo(connector);
        // Stops this input's check before a null record is used. It returns from this function
        // only, so the other kind of input is still checked.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record, &input.connectors[connector]);
        EXPECT_EQ(record->GetMaskWrapper(), &record->GetMaskWrapperRef());
        EXPECT_EQ(record->GetMaskWrapper()->maskType(), wantedMaskType);
        // The joystick step answers -9998 as long as no window has been set on the wrapper.
        EXPECT_EQ(record->GetMaskWrapper()->processMaskJoystick(1, 1, 1), -9998);
        // Each wrapper is compared with the one before it, so the comparison starts at connector
        // 1.
        if (connector > 0) {
            EXPECT_NE(record->GetMaskWrapper(), input.GetCardConnectorInfo(connector - 1)->GetMaskWrapper());
        }
    }
}

TEST(CardRecordsTest, inputsHandOutTheirOwnConnectorRecords) {
    expectOwnConnectors<CardInputInfoNIC>(MaskWrapper::NativeInput);
    expectOwnConnectors<CardInputInfoUIC>(MaskWrapper::Scaled);
}

} // namespace

/*
 * Applies device, property and value triples to the frame state and checks what a DVE channel and
 * its key frames then hold. Besides the stored value, a triple has up to three effects that are
 * tested apart: whether it counts as handled, whether it voids the memory the channel was recalled
 * from, and whether it voids a key frame's shot-box association. The last two depend on the value
 * really differing from the stored one, which for fractions is judged in hundredths. Later tests
 * cover filling a window, errors about a lost card, and channel links.
 */
#include "FrameStateRig.h"
#include "gui/controls/CMaskWrapperDVE.h"
#include "gui/controls/CRectangle.h"
#include "model/VideoFormat.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

namespace {

SlotNumber DveSlot(int n) {
    return static_cast<SlotNumber>(n);
}

// A frame state with its error recorder already attached, so that errors raised by a triple are
// captured from the first one on.
struct DVERig {
    FrameStateRig state;
    RecordingErrorList errors;
    DVERig() { state.setErrorList(&errors); }
    // Applies one triple; answers whether it was handled.
    bool apply(const char* device, const char* property, const QString& value) {
        // Starts out false, so a triple that is turned away before the flag is touched reads as
        // not handled.
        bool handled = false;
        state.UpdateDVECardSetting(device, property, value, &handled);
        return handled;
    }
    // Slot and channel must exist: the lookup returns 0 for a channel such as 3, and the result is
    // dereferenced here unchecked. Channels count from 1.
    CardDVEChannelInfo& channel(int slot = 9, int number = 1) {
        return *state.getDVEMapPointer(DveSlot(slot), static_cast<unsigned char>(number));
    }
    // Marks the channel as recalled from memory 4.
    void recall() {
        channel().iLastMemoryNumber = 4;
        channel().sLastMemoryName = "Spin";
    }
    // Voiding resets both the number and the name, so a half-done reset does not count. The answer
    // only means something after recall() has set both.
    bool memoryVoided() { return channel().iLastMemoryNumber == -1 && channel().sLastMemoryName.isEmpty(); }
};

TEST(DVECache, addressesChannelsAndKeyFrames) {
    DVERig rig;
    // Indexes count cards and channels from 0, so index 1, channel 0 is slot 10, channel 1.
    EXPECT_EQ(rig.state.getDVEMapPointerUseIndex(1, 0), rig.state.getDVEMapPointer(DveSlot(10), 1));
    // Key frames count from 1 in the call and in device strings, but from 0 in the array.
    EXPECT_EQ(rig.state.getDVEKeyFramePointer(DveSlot(10), 2, 2), &rig.channel(10, 2).keyFrames[1]);
    ASSERT_TRUE(rig.apply("6 9 1", "DVEKF_Opacity", "50"));
    EXPECT_FLOAT_EQ(rig.channel().keyFrames[0].fOpacity, 50) << "three numbers address key frame 1";
    ASSERT_TRUE(rig.apply("6 9 1 2", "DVEKF_Opacity", "25"));
    EXPECT_FLOAT_EQ(rig.channel().keyFrames[1].fOpacity, 25);
}

TEST(DVECache, refusesDevicesThatNameNoChannel) {
    DVERig rig;
    MessageCapture messages;
    EXPECT_FALSE(rig.apply("6 9", "DVE_Name", "A"));
    EXPECT_FALSE(rig.apply("6 11 1", "DVE_Name", "A"));
    EXPECT_TRUE(messages.Contains(" ConvertDeviceToDVEParams failed"));
    // Slot, channel and form are readable here, but channel 3 has no entry, so the lookup is what
    // fails.
    EXPECT_FALSE(rig.apply("6 9 3", "DVE_Name", "A"));
    EXPECT_TRUE(messages.Contains("getDVEMapPointer returned 0"));
}

// Which reported values void the memory the channel was recalled from, and which count as handled.
TEST(DVECache, channelValuesDecideHandlingAndMemoryVoiding) {
    // Handled and voided are separate answers: an unknown DVE_ property is handled yet voids
    // nothing, and a stored border colour sent again is not even handled. Fractions void only when
    // their hundredths differ: gamma 1.004 and the stored 1 both give 100, while 1.02 gives 102. A
    // clear for key frame 3 is refused, since that frame does not exist.
    const struct {
        const char* device;
        const char* property;
        const char* value;
        bool handled;
        bool voided;
    } cases[] = {
        {"6 9 1", "DVE_Name", "", true, false}, // the stored name
        {"6 9 1", "DVE_Name", "Spin", true, true},
        {"6 9 1", "DVE_Other", "1", true, false},
        {"6 9 1", "DVEE_ChangeKeyframeTotal", "3", true, false},
        {"6 9 1", "DVEE_ChangeKeyframeTotal", "1", true, false}, // the stored total
        {"6 9 1", "DVEE_ChangeKeyframeTotal", "2", true, true},
        {"6 9 1", "DVEE_SetKeyframe", "2", true, false},
        {"6 9 1 2", "DVEE_ClearKeyframe", "1", true, false},
        {"6 9 1 3", "DVEE_ClearKeyframe", "1", false, false},
        {"6 9 1", "DVEE_Motion", "3", true, true},
        {"6 9 1", "DVEE_Arm", "1", true, false},
        {"6 9 1", "DVEKF_AdvSharpness", "5", true, false},
        {"6 9 1", "DVEKF_Opacity", "50", true, true},
        {"6 9 1", "DVEKF_Opacity", "100.004", true, false},
        {"6 9 1", "DVEKF_Unknown", "1", true, false},
        {"6 9 1", "DVEV_Gamma", "1.02", true, true},
        {"6 9 1", "DVEV_Gamma", "1.004", true, false},
        {"6 9 1", "DVEB_BorderColor", "0 0 0", false, false},    // the stored colour
        {"6 9 1", "DVEB_BorderColor", "4096 32768", true, true}, // nothing stored, still counted as a change
        {"6 9 1", "DVEB_ShadowWindow", "1 2 3 4", true, true},
        {"6 9 1", "DVEW_Window", "1,2,3", false, false},
        {"6 9 1", "DVEM_LastMem", "7", false, false},
        {"6 9 1", "Other", "1", false, false},
    };
    for (const auto& c : cases) {
        // A new rig for each case, because a voided memory would stay voided for the cases after
        // it.
        DVERig rig;
        rig.recall();
        EXPECT_EQ(rig.apply(c.device, c.property, c.value), c.handled) << c.property << " " << c.value;
        EXPECT_EQ(rig.memoryVoided(), c.voided) << c.property << " " << c.value;
    }
}

TEST(DVECache, storesTheChannelsOwnValues) {
    DVERig rig;
    // One value carries two settings: the M/E number first, then the ignore flag.
    rig.apply("6 10 2", "DVEE_TBar_IgnoreME", "2 1");
    rig.apply("6 10 2", "DVEKF_AdvFLicker", "-3");
    // The number and the name are split at the bar. A number alone, as in the table above, is not
    // handled.
    rig.apply("6 10 2", "DVEM_LastMem", "12|Wide shot");
    CardDVEChannelInfo& channel = rig.channel(10, 2);
    EXPECT_EQ(channel.iTBarME, 2);
    EXPECT_TRUE(channel.bTBarIgnore);
    EXPECT_EQ(channel.flicker, -3);
    EXPECT_EQ(channel.iLastMemoryNumber, 12);
    EXPECT_EQ(channel.sLastMemoryName, "Wide shot");
}

TEST(DVECache, floatsCompareInHundredths) {
    DVERig rig;
    DVEKeyFrameInfo& frame = rig.channel().keyFrames[0];
    // Both 1.004 and the 1.009 sent below come to 100 hundredths once the rest is cut off, so the
    // second is no change.
    frame.video.gamma = 1.004;
    bool handled = false;
    bool changed = false;
    rig.state.UpdateDVEKeyFrameInfo(DveSlot(9), 1, 1, &frame, "DVEV_Gamma", "1.009", &handled, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(static_cast<int>(frame.video.gamma * 100), 100);
    // 99.5 gives 9950 hundredths against 10000 for the default of 100, so this one does count as a
    // change.
    rig.state.UpdateDVEKeyFrameInfo(DveSlot(9), 1, 1, &frame, "DVEB_ShadowOpacity", "99.5", &handled, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(static_cast<int>(frame.fShadowOpacity * 100), 9950);
    // With no frame to write to, both flags must be cleared and not just left alone: changed is
    // still true from the call before.
    rig.state.UpdateDVEKeyFrameInfo(DveSlot(9), 1, 1, nullptr, "DVEV_Gamma", "2", &handled, &changed);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(changed);
}

// A reported fraction is stored as it stands, past the operator's ranges too; only a value whose hundredths do not fit
// an int (no number, an infinity, a huge number) is refused, leaving the field as it was and counting as no change.
TEST(DVECache, reportedFractionsAreStoredAsTheyStandAndOnlyUncomparableOnesRefused) {
    struct Case {
        const char* property;
        const char* value;
        float stored;
        bool changed;
    };
    // The limit is the largest int, 2147483647, after multiplying by 100: 2e7 gives 2000000000 and
    // is stored, 3e7 gives 3000000000 and is refused. Being outside 0..100 is no reason to refuse,
    // so an opacity of 150 and a shadow opacity of -5 are kept.
    const Case cases[] = {
        {"DVEKF_Opacity", "100000000000.00", 100, false}, // the default is 100
        {"DVEKF_Opacity", "3e7", 100, false},
        {"DVEKF_Opacity", "-1e11", 100, false},
        {"DVEKF_Opacity", "1e300", 100, false},
        {"DVEKF_Opacity", "nan", 100, false},
        {"DVEKF_Opacity", "inf", 100, false},
        {"DVEKF_Opacity", "42.5", 42.5f, true},
        {"DVEKF_Opacity", "150", 150, true},
        {"DVEKF_Opacity", "2e7", 2e7f, true},
        {"DVEB_ShadowOpacity", "30000000", 100, false},
        {"DVEB_ShadowOpacity", "-inf", 100, false},
        {"DVEB_ShadowOpacity", "-5", -5, true},
        {"DVEB_BorderWidth", "4096", 4096, true},
        {"DVEB_BorderWidth", "nan", 0, false},
        {"DVEB_BorderWidth", "-3.5", -3.5f, true},
        {"DVEV_Gamma", "1e11", 1, false},
        {"DVEV_Gamma", "nan", 1, false},
        {"DVEV_Gamma", "5", 5, true},
        {"DVEV_Gamma", "0", 0, true},
    };
    for (const Case& c : cases) {
        DVERig rig;
        DVEKeyFrameInfo& frame = rig.channel().keyFrames[0];
        // Gives gamma a known value, so that a refused report can be seen to leave 1 behind.
        frame.video.gamma = 1;
        bool handled = false;
        bool changed = false;
        rig.state.UpdateDVEKeyFrameInfo(Slot(9), 1, 1, &frame, c.property, c.value, &handled, &changed);
        EXPECT_EQ(changed, c.changed) << c.property << " " << c.value;
        // Picks the field that the property writes to; anything not named here is read as gamma,
        // so a new property in the table needs a branch of its own.
        const double stored = QString::fromLatin1(c.property) == "DVEKF_Opacity"        ? frame.fOpacity
                              : QString::fromLatin1(c.property) == "DVEB_ShadowOpacity" ? frame.fShadowOpacity
                              : QString::fromLatin1(c.property) == "DVEB_BorderWidth"   ? frame.fBorderWidth
                                                                                        : frame.video.gamma;
        EXPECT_FLOAT_EQ(stored, c.stored) << c.property << " " << c.value;
    }
}

TEST(DVECache, aBorderColourAlsoGivesItsHueAndAShadowColourItsLuma) {
    DVERig rig;
    rig.apply("6 9 2", "DVEB_BorderColor", "60159 32768 32768");
    // 30080 is half of 60159, the level that counts as 100 percent, hence a luma of 50.
    rig.apply("6 9 2", "DVEB_ShadowColor", "30080 32768 32768");
    const DVEKeyFrameInfo& frame = rig.channel(9, 2).keyFrames[0];
    EXPECT_EQ(frame.borderY, 60159);
    EXPECT_EQ(frame.borderLightness, 100);
    EXPECT_EQ(frame.shadowY, 30080);
    EXPECT_EQ(frame.shadowLuma, 50);
    // Black and white are the ends of the percentage, not levels kept as they are.
    rig.apply("6 9 2", "DVEB_ShadowColor", "4096 32768 32768");
    // Dividing 4096 by 60159 would give about 7 percent, so black must come out as 0 by a rule of
    // its own.
    EXPECT_EQ(frame.shadowLuma, 0);
    rig.apply("6 9 2", "DVEB_ShadowColor", "60159 32768 32768");
    EXPECT_EQ(frame.shadowLuma, 100);
}

TEST(DVECache, aChangedKeyFrameVoidsItsShotBoxAssociationOnceWhileTheDVEMenuExists) {
    DVERig rig;
    DVEKeyFrameInfo& frame = rig.channel(10, 1).keyFrames[1];
    frame.shotBoxButton = 5;
    // The width of 3 is stored even though no menu exists, which is why sending 3 again below
    // counts as unchanged.
    rig.apply("6 10 1 2", "DVEB_BorderWidth", "3");
    EXPECT_EQ(frame.shotBoxButton, 5) << "without the DVE menu the association stays";
    rig.state.screens.insert(GuiFrameState::kMenuDVE);
    rig.apply("6 10 1 2", "DVEB_BorderWidth", "3");
    EXPECT_EQ(frame.shotBoxButton, 5) << "an unchanged value voids nothing";
    // Created only now, so it holds just the messages of the two changes that follow.
    MessageCapture capture;
    rig.apply("6 10 1 2", "DVEB_BorderWidth", "4");
    // The first change has already set the button to 0, so this one finds no association left to
    // void.
    rig.apply("6 10 1 2", "DVEB_BorderWidth", "5");
    EXPECT_EQ(frame.shotBoxButton, 0);
    EXPECT_EQ(rig.state.told, std::vector<std::string>{"void 10 1 2"});
    // The property is named in quotes, once, for the change that voided the association.
    EXPECT_TRUE(capture.Contains(
        "DVE KeyFrame updated due to \"DVEB_BorderWidth\", must void association with shot-box button #5"))
        << capture.All();
    // Looks for the phrase again after the first "#5"; finding none proves that the message was
    // written once.
    EXPECT_EQ(capture.All().find("must void association", capture.All().find("#5") + 1), std::string::npos);
}

// A key frame's window first taken from the frame's report fills the output at the window's own ratio, as a
// window the operator has changed does: a 16:9 window fills a 1920 x 1080 output exactly, a 4:3 one overhangs it.
TEST(DVECache, aReportedWindowFillsAtItsOwnRatio) {
    // Filling keeps the ratio and centres the result. For the 720 x 540 window, FillH scales by
    // 1920 / 720 to 1920 x 1440, and the extra 360 lines are split to give a top of -180. FillV
    // scales by 2 to 1440 x 1080, leaving 240 at the left.
    const struct {
        // Each window is four numbers: left, top, width and height.
        const char* window; // output window, full-raster input window, uncropped output window, mask, aspect
        int mode;
        const char* filled;
    } cases[] = {
        {"480,270,960,540,0,0,1920,1080,480,270,960,540,0,0,0,0,1778,1.778", UICCrop::FillH, "0,0,1920,1080"},
        {"600,270,720,540,0,0,1920,1080,600,270,720,540,0,0,0,0,1333,1.333", UICCrop::FillH, "0,-180,1920,1440"},
        {"600,270,720,540,0,0,1920,1080,600,270,720,540,0,0,0,0,1333,1.333", UICCrop::FillV, "240,0,1440,1080"},
    };
    for (const auto& c : cases) {
        DVERig rig;
        tag_eSysErrors status{};
        // Set before the window is reported and filled, because the expected numbers are for an
        // output of 1920 x 1080.
        rig.state.m_outputFormat = VideoFormatContainer("1920x1080i @59.94", &status);
        ASSERT_EQ(status, SYS_OK);
        ASSERT_TRUE(rig.apply("6 9 1", "DVEW_Window", QString::fromLatin1(c.window)));
        CMaskWrapperDVE& window = rig.channel().keyFrames[0].window;
        // The report itself has to initialise the window; nothing else in this test does.
        ASSERT_TRUE(window.isInitialised());
        EXPECT_EQ(window.fill(c.mode), 0) << c.window;
        CRectangle filled;
        window.getOWin(&filled);
        EXPECT_EQ(QString::asprintf("%d,%d,%u,%u", filled.hpos, filled.vpos, filled.hsize, filled.vsize).toStdString(),
                  c.filled)
            << c.window << " mode " << c.mode;
    }
}

TEST(DVECache, assigningAChannelOfAMissingCardRaisesTheCardLost) {
    DVERig rig;
    rig.apply("6 9 1", "DVE_Assign", "12");
    rig.apply("6 9 2", "DVE_Assign", "13");
    rig.apply("6 9 1", "DVE_Assign", "71");
    rig.apply("6 9 2", "DVE_Assign", "71");
    // Slot 10 is given a state first, so assigning its channel posts no error and instead ends the
    // one for that slot.
    rig.state.setSlotState(DveSlot(10), SlotState{2});
    rig.apply("6 10 1", "DVE_Assign", "5");
    EXPECT_EQ(rig.errors.calls,
              (std::vector<std::string>{"post 700 9||", "post 700 9||", "remove 700 9||", "remove 700 10||"}));
    EXPECT_EQ(rig.channel(10, 1).iAssignment, 5);
}

TEST(DVECache, linksTheSecondChannelOnlyWhenBothAreChannels) {
    DVERig rig;
    rig.state.LinkDVEChnls(DveSlot(9), 1, DveSlot(10), 2);
    // Links are kept as bits: slot 10, channel 2 is 8 and slot 9, channel 1 is 1. Only the channel
    // named second gets its bit set.
    EXPECT_EQ(rig.state.GetLinkInfo(), 8U);
    EXPECT_EQ(rig.state.AreDVEChnlLinked(DveSlot(9), 1, DveSlot(10), 2), rig.state.IsLinked(DveSlot(10), 2));
    // Channel 3 does not exist, so nothing is linked, although the second channel is a real one.
    rig.state.LinkDVEChnls(DveSlot(9), 3, DveSlot(10), 1);
    EXPECT_EQ(rig.state.GetLinkInfo(), 8U);
    rig.state.LinkDVEChnls(DveSlot(10), 1, DveSlot(9), 1);
    EXPECT_TRUE(rig.state.IsLinked(DveSlot(9), 1));
    rig.state.UnlinkDVEChnls(DveSlot(9), 2, DveSlot(10), 2);
    // The link before made it 8 + 1 = 9; unlinking slot 10, channel 2 takes the 8 away and leaves
    // the other link standing.
    EXPECT_EQ(rig.state.GetLinkInfo(), 1U);
}

} // namespace

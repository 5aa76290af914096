/*
 * Checks which document each DVE key frame property sends when it is set through the frame.
 * Helpers build the expected text by wrapping an element in its section and key frame, and the rig
 * returns what really arrived at its fake frame. The tests cover single members, a device without
 * a key frame, refused values and names, batching between COMM 1 and COMM 0, and a missing link.
 */
#include "frame/Frame.h"
#include "support/FrameCommandRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class DVEKeyFrameProperties : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
    }
    // Key frame 2 of channel 2 of the DVE card in slot 10: card 1, channel 1, key frame 1.
    std::vector<std::string> Sent(const char* property, const QVariant& value, const char* device = "6 10 2 2") {
        // Returns the documents received for this one call, so an empty list means that nothing
        // was sent. The COMM property is set with an empty device, as it addresses no channel.
        return ReceivedBy([&] { frame->SetValue(device, property, value); });
    }
};

// Command type 2, then card 1, channel 1 and key frame 1, which matches the default device of
// Sent. A test that names another device has to build its own document.
std::string InKeyFrame(const std::string& body) {
    return DVEKeyFrameDoc(2, 1, 1, 1, body);
}
std::string Colour(eDataLabel element, const std::string& value) {
    return InKeyFrame(Sec(DL_VideoColor, 0, Value(element, value)));
}
std::string Border(const std::string& body) {
    return InKeyFrame(Sec(DL_Brdr, 0, body));
}
std::string Shadow(const std::string& body) {
    return InKeyFrame(Sec(DL_Shdw, 0, body));
}
// Stops at the channel, with no key frame around the element. A member sent inside a key frame by
// mistake would therefore fail the comparison.
std::string ChannelOnly(eDataLabel element, const std::string& value) {
    return DVEChnlDoc(2, 1, 1, Value(element, value));
}

struct MemberCase {
    const char* property;
    QVariant value;
    std::string expected;
};

TEST_F(DVEKeyFrameProperties, eachMemberSendsItsOneElement) {
    // The expected text also fixes how a value is written. Members with fractions get six
    // decimals, so a gamma of 2.2 is sent as 2.200000 and a shadow opacity of 40 as 40.000000,
    // while a saturation of 7 stays 7. In the shadow colour, 65552 - 65536 leaves 16, and -1
    // becomes 65535.
    const MemberCase cases[] = {
        {"DVEV_Colorspace", 3, Colour(DL_ColorSpace, "3")},
        {"DVEV_Brightness", -12, Colour(DL_Bright, "-12")},
        {"DVEV_Contrast", 14, Colour(DL_Contr, "14")},
        {"DVEV_RedBright", 1, Colour(DL_BrightR, "1")},
        {"DVEV_GreenBright", 2, Colour(DL_BrightG, "2")},
        {"DVEV_BlueBright", 3, Colour(DL_BrightB, "3")},
        {"DVEV_RedContrast", 4, Colour(DL_ContrR, "4")},
        {"DVEV_GreenContrast", 5, Colour(DL_ContrG, "5")},
        {"DVEV_BlueContrast", 6, Colour(DL_ContrB, "6")},
        {"DVEV_Hue", QString("90"), Colour(DL_Hue_279, "90")},
        {"DVEV_Saturation", 7, Colour(DL_Sat_278, "7")},
        {"DVEV_Gamma", 2.2, Colour(DL_Gamma, "2.200000")},
        {"DVEV_InvertMode", 1, Colour(DL_ColorInvert, "1")},
        {"DVEV_MonoMode", 1, Colour(DL_Monochrome, "1")},
        {"DVEB_BorderMode", 2, Border(Value(DL_BrdrTyp, "2"))},
        {"DVEB_BorderUnits", 1, Border(Value(DL_UntTyp, "1"))},
        {"DVEB_BorderWidth", 0.25, Border(Value(DL_BrdrWdth, "0.250000"))},
        // Y, Cb, Cr in that order, each kept to its low 16 bits.
        {"DVEB_BorderColor", QString("4096 32768 32768"), Border(ColorSec(4096, 32768, 32768))},
        {"DVEB_ShadowColor", QString("65552 -1 200"), Shadow(ColorSec(16, 65535, 200))},
        {"DVEB_ShadowMode", 1, Shadow(Value(DL_Mode_144, "1"))},
        {"DVEB_ShadowOpacity", 40, Shadow(Value(DL_Opacity, "40.000000"))},
        {"DVEB_ShadowEdgeWidth", 9, Shadow(Value(DL_Wdth, "9"))},
        {"DVEB_ShadowWindow", QString("-4,5,60,70"), Shadow(Rect4(DL_Rect, -4, 5, 60, 70))},
        {"DVEKF_AdvHVFlip", 3, InKeyFrame(Value(DL_DVEFlp, "3"))},
        {"DVEKF_AdvHVFrzMode", 1, InKeyFrame(Value(DL_FreezeMode, "1"))},
        {"DVEKF_AdvHVStbMode", 2, InKeyFrame(Value(DL_StrobeMode, "2"))},
        // Channel processing: the key frame of the device plays no part.
        {"DVEKF_AdvDeinterlace", 1, ChannelOnly(DL_DIntclr, "1")},
        {"DVEKF_AdvMotionThreshold", 20, ChannelOnly(DL_Motion, "20")},
        {"DVEKF_AdvHVStbRate", 5, InKeyFrame(Value(DL_StrobeInt, "5"))},
        {"DVEKF_Opacity", 42.5, InKeyFrame(Value(DL_Opacity, "42.500000"))},
        {"DVEKF_AdvSharpness", 7, ChannelOnly(DL_Sharp, "7")},
        {"DVEKF_AdvFLicker", 2, ChannelOnly(DL_Flick, "2")},
    };
    for (const MemberCase& c : cases)
        EXPECT_EQ(Sent(c.property, c.value), std::vector<std::string>{c.expected}) << c.property;
}

// Slot 9 is card 0 and channel 1 is index 0. With no fourth number in the device, the key frame
// index falls back to 0.
TEST_F(DVEKeyFrameProperties, aKeyFrameLeftOutOfTheDeviceIsTheFirst) {
    EXPECT_EQ(Sent("DVEKF_AdvHVFlip", 1, "6 9 1"),
              std::vector<std::string>{DVEKeyFrameDoc(2, 0, 0, 0, Value(DL_DVEFlp, "1"))});
}

TEST_F(DVEKeyFrameProperties, incompleteValuesAndOtherFamiliesNamesSendNothing) {
    // A colour needs three numbers and a window needs four separated by commas, so "1 2 3 4" is
    // refused although it has four. The other rows pass a usable number under a name that the
    // prefix does not know, which must be ignored too.
    const struct {
        const char* property;
        QVariant value;
    } cases[] = {
        {"DVEB_BorderColor", QString("4096 32768")},
        {"DVEB_ShadowColor", QString("")},
        {"DVEB_ShadowWindow", QString("1,2,3")},
        {"DVEB_ShadowWindow", QString("1 2 3 4")},
        // A member of one family under another family's prefix.
        {"DVEV_BorderWidth", 1},
        {"DVEB_Hue", 1},
        {"DVEKF_BorderMode", 1},
        {"DVEV_", 1},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Sent(c.property, c.value).empty()) << c.property << " " << c.value.toString().toStdString();
}

TEST_F(DVEKeyFrameProperties, inABatchOnlyColourBorderAndKeyFrameElementsWait) {
    // Opens the batch. The elements set next are held back, so each of those calls must return an
    // empty list.
    EXPECT_TRUE(Sent("COMM", QString("1"), "").empty());
    EXPECT_TRUE(Sent("DVEV_Hue", 10).empty());
    EXPECT_TRUE(Sent("DVEB_BorderWidth", 0.5).empty());
    EXPECT_TRUE(Sent("DVEKF_AdvHVFlip", 2).empty());
    // Shadow and channel elements go at once.
    EXPECT_EQ(Sent("DVEB_ShadowOpacity", 30), std::vector<std::string>{Shadow(Value(DL_Opacity, "30.000000"))});
    // Border colour goes out at once, although the border width set before it is still waiting.
    // Sending it must not release the waiting elements.
    EXPECT_EQ(Sent("DVEB_BorderColor", QString("1 2 3")), std::vector<std::string>{Border(ColorSec(1, 2, 3))});
    EXPECT_EQ(Sent("DVEKF_AdvSharpness", 7), std::vector<std::string>{ChannelOnly(DL_Sharp, "7")});
    // Closing the batch sends the three waiting elements as one document under a single key frame:
    // the colour section, the border section, then the flip, which sits directly in the key frame.
    // What was already sent must not appear again.
    EXPECT_EQ(
        Sent("COMM", QString("0"), ""),
        std::vector<std::string>{InKeyFrame(Sec(DL_VideoColor, 0, Value(DL_Hue_279, "10")) +
                                            Sec(DL_Brdr, 0, Value(DL_BrdrWdth, "0.500000")) + Value(DL_DVEFlp, "2"))});
}

TEST_F(DVEKeyFrameProperties, withoutALinkNothingIsSent) {
    frame->SetServices(FrameServices{});
    // The value is a complete window, so for that property at least it is the missing link that
    // stops the document and not a refused value.
    for (const char* property : {"DVEV_Hue", "DVEB_BorderColor", "DVEB_ShadowWindow", "DVEKF_AdvSharpness"})
        EXPECT_TRUE(Sent(property, QString("1,2,3,4")).empty()) << property;
}

} // namespace

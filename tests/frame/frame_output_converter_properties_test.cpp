/*
 * Sets output converter properties by device text and name, and compares the documents that reach
 * the frame with those of the matching builder calls. A device text holds a module type, a slot
 * and an output; slots 11 to 13 become cards 0 to 2, and outputs 1 and 2 become channels 0 and 1.
 * Timing edits start from the format stored in the shared frame settings, so those tests write
 * that mirror first and restore it between edits. Refused devices, names and values must send
 * nothing.
 */
#include "frame/PropertyTestRig.h"
#include "model/VideoFormat.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class OutputConverterProperties : public PropertyRig {
protected:
    // Hands out a reference into the shared frame settings, so assigning to the result changes the
    // format a timing edit starts from. Card and channel count from 0, unlike the slot and output
    // in a device text.
    static VideoFormatSettings& MirrorFormat(int card, int channel) {
        return *GetFrameSettings()
                    ->GetUOCardSettings(static_cast<unsigned char>(card))
                    ->GetUOChannelSettings(static_cast<unsigned char>(channel))
                    ->GetVideoFormatSettings();
    }
    static void SetMirrorFormat(int card, int channel, const char* name) {
        // A failed assertion leaves this helper but not the calling test, which goes on with
        // whatever format the channel had.
        ASSERT_EQ(MirrorFormat(card, channel).SetFormatByName(name), SYS_OK) << name;
    }
};

TEST_F(OutputConverterProperties, channelAndColourPropertiesSendTheirOneElement) {
    struct Case {
        const char* device;
        const char* property;
        QVariant value;
        std::function<void(FrameComm&)> expected; // empty: nothing is sent
    };
    // Take the first row: slot 12 less 11 is card 1, and output 1 less 1 is channel 0. Names must
    // match in full: brightness is accepted with its trailing colon and not without it, while hue
    // and saturation have none.
    const Case cases[] = {
        {"3 12 1", "UOC_Sharpness", 5,
         [](FrameComm& c) { c.SetUOCChannelINT32(XML_TYPE_SETTINGS, DL_Sharp, 1, 0, 5); }},
        {"3 11 2", "UOC_DeInterlace", 1,
         [](FrameComm& c) { c.SetUOCChannelINT32(XML_TYPE_SETTINGS, DL_Deint, 0, 1, 1); }},
        {"3 13 1", "UOC_HOffset", -7,
         [](FrameComm& c) { c.SetUOCChannelINT32(XML_TYPE_SETTINGS, DL_HOffset_24, 2, 0, -7); }},
        {"3 13 2", "UOC_SDIVOffset", 3,
         [](FrameComm& c) { c.SetUOCChannelINT32(XML_TYPE_SETTINGS, DL_VOffset_25, 2, 1, 3); }},
        {"3 11 1", "UOC_DVISyncPolarity", 1,
         [](FrameComm& c) { c.SetUOCChannelINT32(XML_TYPE_SETTINGS, DL_DVIPol, 0, 0, 1); }},
        {"4 12 1", "UOC_Sharpness", 5, {}}, // a NAC card
        {"3 12", "UOC_Sharpness", 5, {}},   // too few numbers
        {"3 12 1", "UOC_Unknown", 5, {}},
        {"3 12 1", "UOCW_Other", 5, {}},
        {"3 12 1", "OCC_Brightness:", 40,
         [](FrameComm& c) { c.SetOutVideoColor(DL_Bright, MODULE_UNIVERSAL_OUTPUT, 1, 0, 40); }},
        {"3 12 1", "OCC_Brightness", 40, {}},
        {"3 11 2", "OCC_Hue", -20,
         [](FrameComm& c) { c.SetOutVideoColor(DL_Hue_279, MODULE_UNIVERSAL_OUTPUT, 0, 1, -20); }},
        {"3 11 2", "OCC_Saturation", 9,
         [](FrameComm& c) { c.SetOutVideoColor(DL_Sat_278, MODULE_UNIVERSAL_OUTPUT, 0, 1, 9); }},
        {"3 13 1", "OCC_BlueContrast", 2,
         [](FrameComm& c) { c.SetOutVideoColor(DL_ContrB, MODULE_UNIVERSAL_OUTPUT, 2, 0, 2); }},
        {"3 12 1", "OCC_Gamma", 1.25,
         [](FrameComm& c) { c.SetOutVideoGamma(DL_Gamma, MODULE_UNIVERSAL_OUTPUT, 1, 0, 1.25); }},
        {"4 12 1", "OCC_Hue", 5, {}},
        {"", "OCC_Hue", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " '" + c.device + "'");
        const auto got = Set(c.device, c.property, c.value);
        EXPECT_EQ(got, c.expected ? Built(c.expected) : std::vector<std::string>{});
        // A separate count, because a builder that sent nothing would match an operation that sent
        // nothing. An empty function tests as false and stands for a refused row.
        EXPECT_EQ(got.size(), c.expected ? 1U : 0U);
    }
}

TEST_F(OutputConverterProperties, aTimingEditSendsTheWholeEditedFormatWhenTheContainerTakesIt) {
    SetMirrorFormat(0, 0, "1920x1080i @50");
    // A copy, not a reference: the edit works on the mirror, and both the restoring and the
    // expected document need the format as it was before.
    const VideoFormatSettings original = MirrorFormat(0, 0);
    tag_eSysErrors status = SYS_OK;
    VideoFormatContainer range(original, &status);
    ASSERT_EQ(status, SYS_OK);
    unsigned short low = 0;
    unsigned short high = 0;
    range.FormatGetHorActivePixelsMinMax(&low, &high);
    // The limits depend on the format, so they are asked for, not written down. Were they equal,
    // setting the lowest value might not be an edit at all.
    ASSERT_LT(low, high);

    // The lower limit itself is the boundary value that must still be accepted.
    const auto got = Set("3 11 1", "UOCT_HActive", static_cast<int>(low));
    MirrorFormat(0, 0) = original;
    EXPECT_EQ(got, Built([&](FrameComm& c) {
                  VideoFormatContainer edited(original, &status);
                  ASSERT_EQ(edited.FormatSetHorActivePixels(low), SYS_OK);
                  VideoFormatSettings format = edited.FormatGetSettings();
                  c.SetUOCFormat(0, 0, format, false);
              }));
    ASSERT_EQ(got.size(), 1U);
    // Looks for the new value in the text as well, since the comparison above would also pass if
    // both sides had left it out.
    EXPECT_NE(got[0].find(frame_command_rig::Value(DL_HActive, std::to_string(low))), std::string::npos) << got[0];

    MirrorFormat(0, 0) = original;
    // One step above the upper limit is refused by the container, so no format goes out. The line
    // after it tries a timing name that is not known.
    EXPECT_TRUE(Set("3 11 1", "UOCT_HActive", static_cast<int>(high) + 1).empty());
    EXPECT_TRUE(Set("3 11 1", "UOCT_HWidth", 100).empty());
}

// The slot and output name the channel; the module type is not looked at. Devices that name no channel of the
// mirror send nothing, and no device is logged.
TEST_F(OutputConverterProperties, aTimingEditTakesItsChannelFromSlotAndOutputWhateverTheModule) {
    // The second text names the same channel under module type 3, so "31 13 1" must act like "3 13
    // 1", card 2, channel 0. In the refused rows slot 14 gives card 3, slot 10 gives card -1, and
    // output 3 gives channel 2.
    const struct {
        const char* device;
        const char* sameChannel; // empty: nothing is sent
    } cases[] = {
        {"4 11 1", "3 11 1"}, {"0 12 2", "3 12 2"}, {"31 13 1", "3 13 1"}, {"3 14 1", ""}, {"3 10 1", ""},
        {"4 11 0", ""},       {"3 11 3", ""},       {"3 -200 1", ""},      {"0 8 1", ""},  {"3 11", ""},
    };
    // All six channels get one format, so the single lower limit worked out below is valid
    // whichever channel a device names.
    for (int card = 0; card < 3; ++card)
        for (int channel = 0; channel < 2; ++channel)
            SetMirrorFormat(card, channel, "1920x1080i @50");
    const VideoFormatSettings original = MirrorFormat(0, 0);
    tag_eSysErrors status = SYS_OK;
    VideoFormatContainer range(original, &status);
    ASSERT_EQ(status, SYS_OK);
    unsigned short low = 0;
    unsigned short high = 0;
    range.FormatGetHorActivePixelsMinMax(&low, &high);
    const auto restore = [&] {
        for (int card = 0; card < 3; ++card)
            for (int channel = 0; channel < 2; ++channel)
                MirrorFormat(card, channel) = original;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        MessageCapture capture;
        const auto got = Set(c.device, "UOCT_HActive", static_cast<int>(low));
        // The comparison edit further down must start from the same format as this one, so the
        // mirror is put back before it and again after it.
        restore();
        if (*c.sameChannel == '\0') {
            EXPECT_TRUE(got.empty());
        } else {
            EXPECT_EQ(got.size(), 1U);
            EXPECT_EQ(got, Set(c.sameChannel, "UOCT_HActive", static_cast<int>(low)));
            restore();
        }
        EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    }
}

TEST_F(OutputConverterProperties, aDeviceWithTooFewNumbersDoesNothingAndLogsNothing) {
    // One name from each family plus the reset, since each could read the device text on its own
    // path.
    for (const char* property : {"UOC_Sharpness", "UOCT_HPos", "OCC_Hue", "UOC_ResetSettings"}) {
        for (const char* device : {"3 12", "", "x y z"}) {
            SCOPED_TRACE(std::string(property) + " '" + device + "'");
            MessageCapture capture;
            EXPECT_TRUE(Set(device, property, 5).empty());
            EXPECT_TRUE(capture.Messages().empty()) << capture.All();
        }
    }
}

TEST_F(OutputConverterProperties, aFormatByNameIsSentThenReset) {
    // Slot 12 and output 2 give card 1, channel 1. The last builder argument is true here and
    // false for a timing edit, which accounts for two documents instead of one.
    EXPECT_EQ(Set("3 12 2", "UOC_Format", QString("1024x768 @59.94")), Built([](FrameComm& c) {
                  tag_eSysErrors status = SYS_OK;
                  VideoFormatSettings format("1024x768 @59.94", &status);
                  ASSERT_EQ(status, SYS_OK);
                  c.SetUOCFormat(1, 1, format, true);
              }));
    // Setting the same name again still sends both documents; a format is not skipped for being
    // the current one.
    EXPECT_EQ(Set("3 12 2", "UOC_Format", QString("1024x768 @59.94")).size(), 2U);
    // One line fewer than a known format makes an unknown name. It is refused outright, not
    // rounded to the nearest format.
    EXPECT_TRUE(Set("3 12 2", "UOC_Format", QString("1024x767 @59.94")).empty());
}

TEST_F(OutputConverterProperties, copyAndResetActOnlyOnChannelsThatExist) {
    // Calls the frame's copy directly with card and channel numbers, source first. This gives the
    // documents that the property should lead to once its two device texts have been translated.
    const auto copy = [&](int fromCard, int fromChannel, int toCard, int toChannel) {
        return Received(
            [&] { frame->CopySettingsFromUOCChanelToUOCChannel(fromCard, fromChannel, toCard, toChannel); });
    };
    // Sends the defaults first and the format reset second. The true flag asks for the query too,
    // which brings the total to the three documents counted below.
    const auto reset = [&](int card, int channel) {
        return Received([&] {
            frame->SetUOCChanelToDefaults(card, channel);
            command.ResetUOCFormat(card, channel, true);
        });
    };
    // The device is the source and the value is the destination: "3 13 2" is card 2, channel 1,
    // and "3 11 1" is card 0, channel 0. Swapping them would overwrite the channel meant to be
    // copied.
    const auto copied = Set("3 13 2", "UOC_CopySettings", QString("3 11 1"));
    EXPECT_FALSE(copied.empty());
    EXPECT_EQ(copied, copy(2, 1, 0, 0));
    const auto reset12 = Set("3 12 1", "UOC_ResetSettings", 0);
    EXPECT_EQ(reset12.size(), 3U) << "defaults, format reset, query";
    EXPECT_EQ(reset12, reset(1, 0));

    struct Case {
        const char* device;
        const char* property;
        const char* value;
    };
    // Each row breaks one condition and keeps the rest valid, so a missing check on either end of
    // a copy, or on a reset, shows up by itself.
    const Case refused[] = {
        {"3 14 1", "UOC_CopySettings", "3 11 1"}, // source card 3
        {"3 10 1", "UOC_CopySettings", "3 11 1"}, // source card -1
        {"3 11 0", "UOC_CopySettings", "3 11 2"}, // source channel -1
        {"4 11 1", "UOC_CopySettings", "3 11 2"}, // source not an output converter
        {"3 11 1", "UOC_CopySettings", "3 10 1"}, // destination card -1
        {"3 11 1", "UOC_CopySettings", "3 11 0"}, // destination channel -1
        {"3 11 1", "UOC_CopySettings", "3 11 3"}, // destination channel 2
        {"3 11 1", "UOC_CopySettings", "3 12"},   // destination unreadable
        {"3 12 3", "UOC_ResetSettings", ""},      // channel 2
        {"3 12 0", "UOC_ResetSettings", ""},      // channel -1
        {"3 10 1", "UOC_ResetSettings", ""},      // card -1
        {"3 14 2", "UOC_ResetSettings", ""},      // card 3
    };
    for (const Case& c : refused)
        EXPECT_TRUE(Set(c.device, c.property, QString(c.value)).empty())
            << c.property << " " << c.device << " " << c.value;
}

TEST_F(OutputConverterProperties, withoutALinkNothingIsSent) {
    // All services are removed, then one property per family is set. The calls go straight to
    // SetValue and the fake frame's record is read once at the end, so a single document from any
    // of them fails the test.
    frame->SetServices(FrameServices{});
    frame->SetValue("3 12 1", "UOC_Sharpness", 5);
    frame->SetValue("3 12 1", "OCC_Hue", 5);
    frame->SetValue("3 12 1", "UOCT_HPos", 5);
    frame->SetValue("3 12 1", "UOC_ResetSettings", 0);
    EXPECT_TRUE(CommandDocs().empty());
}

} // namespace

/*
 * Checks the properties that address widescreen screens directly, where the device text is a list
 * of screen numbers instead of one widescreen. Each number is turned into an output card and
 * channel, screen 5 being card 2, channel 1, and a setting for several screens is gathered into
 * one document. Expected documents are built by calling the link's commands for the same channels,
 * so the tests compare grouping and order without spelling out XML. Formats and resets take more
 * than one document, and their order is checked too.
 */
#include "frame/PropertyTestRig.h"
#include "model/VideoFormat.h"
#include "support/FakeGuiData.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class WidescreenScreenProperties : public PropertyRig {
protected:
    // Holds the widescreens the GUI is said to have; the reset looks here for the one that uses
    // the named screens.
    FakeGuiData data;
};

// Screens and the output converter channels (card, channel) they name.
using Channels = std::vector<std::pair<int, int>>;

TEST_F(WidescreenScreenProperties, aChangeForSeveralScreensTravelsAsOneDocument) {
    struct Case {
        const char* device;
        const char* property;
        QVariant value;
        Channels channels; // empty: nothing is sent
        // Adds one channel's change to the document passed in, so that calling it for several
        // channels yields a single document.
        std::function<void(FrameComm&, int card, int channel, FrameXMLData*)> write;
    };
    // Makes a writer for a plain integer setting of the channel.
    const auto element = [](eDataLabel label, int value) {
        return [label, value](FrameComm& c, int card, int channel, FrameXMLData* d) {
            c.SetUOCChannelINT32(XML_TYPE_SETTINGS, label, card, channel, value, d);
        };
    };
    // Makes a writer for a colour value, which goes through a different command than the plain
    // settings.
    const auto colour = [](eDataLabel label, int value) {
        return [label, value](FrameComm& c, int card, int channel, FrameXMLData* d) {
            c.SetOutVideoColor(label, MODULE_UNIVERSAL_OUTPUT, card, channel, value, d);
        };
    };
    // Empty entries and screens above 5 are skipped while the rest still go out, in the order
    // listed: "5,,3" writes card 2 before card 1. Property names must match exactly, so
    // "WSS_Sharp" sends nothing, and brightness is accepted with its trailing colon only.
    const Case cases[] = {
        {"0,1,2", "WSS_Sharpness", 4, {{0, 0}, {0, 1}, {1, 0}}, element(DL_Sharp, 4)},
        {"5,,3", "WSS_DeInterlace", 1, {{2, 1}, {1, 1}}, element(DL_Deint, 1)},
        {"4,6", "WSS_HD15SyncPolarity", 1, {{2, 0}}, element(DL_HD15Pol, 1)},
        {"6", "WSS_Sharpness", 4, {}, {}},
        {"", "WSS_Sharpness", 4, {}, {}},
        {"0,1", "WSS_Sharp", 4, {}, {}},
        {"0,1", "WSC_Brightness:", -12, {{0, 0}, {0, 1}}, colour(DL_Bright, -12)},
        {"0,1", "WSC_Brightness", -12, {}, {}},
        {"3", "WSC_Saturation", 30, {{1, 1}}, colour(DL_Sat_278, 30)},
        {"2,3",
         "WSC_Gamma",
         0.9,
         {{1, 0}, {1, 1}},
         [](FrameComm& c, int card, int channel, FrameXMLData* d) {
             c.SetOutVideoGamma(DL_Gamma, MODULE_UNIVERSAL_OUTPUT, card, channel, 0.9, d);
         }},
        {"2,3", "WSC_Tint", 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " '" + c.device + "'");
        const auto got = Set(c.device, c.property, c.value);
        if (c.channels.empty()) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        // Comparing with OneDocument alone would not show how many documents there are; the count
        // states that the screens share one.
        EXPECT_EQ(got.size(), 1U);
        EXPECT_EQ(got, OneDocument([&](FrameComm& link, FrameXMLData* d) {
                      for (const auto& [card, channel] : c.channels)
                          c.write(link, card, channel, d);
                  }));
    }
}

TEST_F(WidescreenScreenProperties, aFormatGoesToEveryScreenBeforeTheirResets) {
    tag_eSysErrors status = SYS_OK;
    VideoFormatSettings format("1280x720p @50", &status);
    // The expected documents are built from this format, so the test stops here if its name was
    // not understood.
    ASSERT_EQ(status, SYS_OK);
    const auto got = Set("1,4", "WSS_Format", QString("1280x720p @50"));
    ASSERT_EQ(got.size(), 2U);
    // Screens 1 and 4 are card 0, channel 1 and card 2, channel 0. Their formats share the first
    // document and their resets the second, so no channel is reset before all have their format.
    auto expected = OneDocument([&](FrameComm& c, FrameXMLData* d) {
        c.SetUOCFormatGrouped(0, 1, format, d);
        c.SetUOCFormatGrouped(2, 0, format, d);
    });
    const auto resets = OneDocument([](FrameComm& c, FrameXMLData* d) {
        c.ResetUOCFormatGrouped(0, 1, d);
        c.ResetUOCFormatGrouped(2, 0, d);
    });
    expected.insert(expected.end(), resets.begin(), resets.end());
    EXPECT_EQ(got, expected);

    // A format name that is not known sends nothing, neither the format nor the resets. The same
    // holds when the only screen named is out of range.
    EXPECT_TRUE(Set("1,4", "WSS_Format", QString("1280x721p @50")).empty());
    EXPECT_TRUE(Set("6", "WSS_Format", QString("1280x720p @50")).empty());
}

TEST_F(WidescreenScreenProperties, aResetReturnsTheWidescreenAndItsScreensToDefaults) {
    data.Add(1, WIDESCREEN_2X1, {2, 3});
    // The defaults are written through the frame itself, as their content depends on its settings;
    // the alignment and the format resets are direct commands.
    const auto expected = Received([&] {
        command.SetWSValuesToDefault(1);
        for (int channel : {0, 1}) {
            frame->SetUOCChanelToDefaults(1, channel);
            command.ResetUOCFormat(1, channel, true);
        }
    });
    // One document for the alignment and three for each of the two screens make seven. The count
    // also guards against comparing two empty lists below.
    EXPECT_EQ(expected.size(), 7U) << "alignment, then per screen defaults, format reset and query";
    EXPECT_EQ(Set("2,3", "WSS_ResetScreen", 0), expected);

    EXPECT_TRUE(Set("", "WSS_ResetScreen", 0).empty());
    // A screen that no widescreen uses has no alignment to reset; its channel is reset all the same.
    const auto alone = Set("4", "WSS_ResetScreen", 0);
    EXPECT_EQ(alone, Received([&] {
                  frame->SetUOCChanelToDefaults(2, 0);
                  command.ResetUOCFormat(2, 0, true);
              }));
    // Three documents for the one channel, with none for an alignment.
    EXPECT_EQ(alone.size(), 3U);
}

TEST_F(WidescreenScreenProperties, withoutALinkNothingIsSent) {
    // The widescreen is on record, so it is the absent link, not an unknown screen, that keeps the
    // reset from sending.
    data.Add(0, WIDESCREEN_2X1, {0, 1});
    frame->SetServices(FrameServices{});
    frame->SetValue("0,1", "WSS_Sharpness", 3);
    frame->SetValue("0,1", "WSC_Hue", 3);
    frame->SetValue("0,1", "WSS_Format", QString("1280x720p @50"));
    frame->SetValue("0,1", "WSS_ResetScreen", 0);
    EXPECT_TRUE(CommandDocs().empty());
}

} // namespace

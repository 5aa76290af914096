/*
 * Checks the live video colour object, which stores a value in its settings record and reports it
 * to observers as one line of numbers. Direct setter calls, an XML section and console lines all
 * end in the same setters, so the tests compare return code, record and event log for each route.
 * Other tests cover how the owner's kind, panel and number become the reported numbers, and what
 * happens without a record or with reporting switched off.
 */
#include "live/VideoColor.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class LiveVideoColor : public testing::Test {
protected:
    LiveVideoColor() { live.RegisterObserver(&observer); }
    VideoColorSettings settings{DL_VideoColor, VIDCOL_SETTING_OUTPUT};
    // With parent kind 15, panel 1 and number 2 are reported as 12 and 3: 1 + 10 counted from one,
    // and 2 counted from one. The 4 passes through unchanged, so this object's events start with
    // "15 12 3 4" after the event number.
    VideoColor live{1, INPUT_TYPE_PARENT_UO_CHANNEL, 2, 4, true, &settings};
    EventLog observer;
};

TEST_F(LiveVideoColor, eachAcceptedValueIsStoredAndReportedAtOnce) {
    // Each case pairs a setter with a check on the record and the full event line. The float
    // comparison with 2.5 is exact because 2.5 has an exact binary form.
    const struct {
        std::function<int(VideoColor&)> set;
        std::function<bool(const VideoColorSettings&)> stored;
        const char* event;
    } cases[] = {
        {[](VideoColor& v) { return v.SetBrightness(120); },
         [](const VideoColorSettings& s) { return s.GetBrightness() == 120; }, "119: 15 12 3 4 120"},
        {[](VideoColor& v) { return v.SetBrightnessRed(30); },
         [](const VideoColorSettings& s) { return s.GetBrightnessRed() == 30; }, "120: 15 12 3 4 30"},
        {[](VideoColor& v) { return v.SetBrightnessGreen(31); },
         [](const VideoColorSettings& s) { return s.GetBrightnessGreen() == 31; }, "121: 15 12 3 4 31"},
        {[](VideoColor& v) { return v.SetBrightnessBlue(32); },
         [](const VideoColorSettings& s) { return s.GetBrightnessBlue() == 32; }, "122: 15 12 3 4 32"},
        {[](VideoColor& v) { return v.SetContrast(140); },
         [](const VideoColorSettings& s) { return s.GetContrast() == 140; }, "123: 15 12 3 4 140"},
        {[](VideoColor& v) { return v.SetContrastRed(141); },
         [](const VideoColorSettings& s) { return s.GetContrastRed() == 141; }, "124: 15 12 3 4 141"},
        {[](VideoColor& v) { return v.SetContrastGreen(142); },
         [](const VideoColorSettings& s) { return s.GetContrastGreen() == 142; }, "125: 15 12 3 4 142"},
        {[](VideoColor& v) { return v.SetContrastBlue(143); },
         [](const VideoColorSettings& s) { return s.GetContrastBlue() == 143; }, "126: 15 12 3 4 143"},
        {[](VideoColor& v) { return v.SetSaturation(0); },
         [](const VideoColorSettings& s) { return s.GetSaturation() == 0; }, "127: 15 12 3 4 0"},
        {[](VideoColor& v) { return v.SetHue(-45); }, [](const VideoColorSettings& s) { return s.GetHue() == -45; },
         "128: 15 12 3 4 -45"},
        {[](VideoColor& v) { return v.SetGamma(2.5f); },
         [](const VideoColorSettings& s) { return s.GetGamma() == 2.5f; }, "129: 15 12 3 4 2.500000"},
        {[](VideoColor& v) { return v.SetColorSpace(COLOR_SPACE_RGB); },
         [](const VideoColorSettings& s) { return s.GetColorSpace() == COLOR_SPACE_RGB; }, "130: 15 12 3 4 0"},
        {[](VideoColor& v) { return v.SetColorInvert(MODE_ON); },
         [](const VideoColorSettings& s) { return s.GetColorInvert() == MODE_ON; }, "131: 15 12 3 4 1"},
        {[](VideoColor& v) { return v.SetMonochromeMode(MODE_ON); },
         [](const VideoColorSettings& s) { return s.GetMonochromeMode() == MODE_ON; }, "132: 15 12 3 4 1"},
    };
    for (const auto& c : cases) {
        // Clearing the log per case makes the comparison below also fail on a second or a stray
        // event. The record is not reset, so values from earlier cases stay in it.
        observer.events.clear();
        EXPECT_EQ(c.set(live), SYS_OK) << c.event;
        EXPECT_TRUE(c.stored(settings)) << c.event;
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event});
    }
}

// Out of range values come back as SYS_RANGE. The record then still holds its starting values, 100
// for brightness and 1.0 for gamma, because nothing in this test has changed them.
TEST_F(LiveVideoColor, refusedValuesAreNeitherStoredNorReported) {
    EXPECT_EQ(live.SetBrightness(20), SYS_RANGE);
    EXPECT_EQ(live.SetGamma(3.5f), SYS_RANGE);
    EXPECT_EQ(settings.GetBrightness(), 100);
    EXPECT_FLOAT_EQ(settings.GetGamma(), 1.0f);
    EXPECT_TRUE(observer.events.empty());
}

// Panel and number are counted from zero inside and from one in the report, after any shift for
// the owner's kind. For kind 13, panel 1 becomes 1 + 8 = 9 and is reported as 10. For kind 2 the
// given panel 5 and number 0 are ignored: 7 and 1 are reported as 8 and 2.
TEST(LiveVideoColorNumbers, ownerKindChoosesTheReportedNumbers) {
    const struct {
        int panel;
        int parent;
        unsigned char number;
        const char* event;
    } cases[] = {
        {0, 0, 3, "119: 0 1 4 9 120"},    // native input: its own numbers
        {5, 2, 0, "119: 2 8 2 9 120"},    // downstream key's fill: always panel 7, number 1
        {1, 13, 2, "119: 13 10 3 9 120"}, // key frame: panel + 8
        {1, 15, 2, "119: 15 12 3 9 120"}, // universal output channel: panel + 10
        {2, 4, 0, "119: 4 3 1 9 120"},    // program output
    };
    for (const auto& c : cases) {
        // A new record, live object and log for every case keep one owner's numbers out of the
        // next comparison.
        VideoColorSettings settings(DL_VideoColor, VIDCOL_SETTING_KEYFRAME);
        VideoColor live(c.panel, static_cast<eInputTypeParent>(c.parent), c.number, 9, true, &settings);
        EventLog observer;
        live.RegisterObserver(&observer);
        live.SetBrightness(120);
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event});
    }
}

// For a native input, panel 2 and number 1 are reported as 3 and 2. The value is written with six
// decimals, so 1.5 appears as 1.500000, and observers that parse the line must expect that form.
TEST(LiveVideoColorNumbers, aNativeInputsGammaReportsItsOneBasedNumbersAndSixDecimals) {
    VideoColorSettings settings;
    VideoColor live(2, INPUT_TYPE_PARENT_NATIVE_INPUT, 1, 1, true, &settings);
    EventLog observer;
    live.RegisterObserver(&observer);
    EXPECT_EQ(live.SetGamma(1.5f), SYS_OK);
    EXPECT_EQ(observer.events, std::vector<std::string>{"129: 0 3 2 1 1.500000"});
}

TEST(LiveVideoColorNumbers, withoutRecordOrNotifyNothingIsReported) {
    // Two different reasons for silence. Without a record the setters fail with SYS_MISSING_IF and
    // have nowhere to store. With the notify argument false the value is accepted and stored, and
    // just the report is left out.
    VideoColor detached(2, static_cast<eInputTypeParent>(4), 0, 1, true, nullptr);
    VideoColorSettings settings;
    VideoColor quiet(0, INPUT_TYPE_PARENT_DSK, 1, 1, false, &settings);
    EventLog observer;
    detached.RegisterObserver(&observer);
    quiet.RegisterObserver(&observer);
    EXPECT_EQ(detached.SetBrightness(120), SYS_MISSING_IF);
    EXPECT_EQ(detached.SetGamma(2.0f), SYS_MISSING_IF);
    EXPECT_EQ(quiet.SetHue(10), SYS_OK);
    EXPECT_EQ(settings.GetHue(), 10);
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(LiveVideoColor, aFrameSectionReportsInApplicationOrderAndDropsRefusals) {
    VideoColorHandler handler(0, DL_VideoColor);
    // The elements are applied in the handler's own order, not the section's: brightness,
    // monochrome, then gamma. Saturation 126 is refused and leaves no event, but the section as a
    // whole still answers SYS_OK, so a caller cannot detect a dropped element from the result.
    auto store = ParseStore("<VideoColor Num=\"0\"><Gamma>0.5</Gamma><Monochrome>1</Monochrome><Sat>126</Sat>"
                            "<Bright>90</Bright></VideoColor>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &live, nullptr), SYS_OK);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"119: 15 12 3 4 90", "132: 15 12 3 4 1", "129: 15 12 3 4 0.500000"}));
}

TEST(LiveVideoColorConsole, outputsWithoutARecordAnswerMissingInterface) {
    VideoColorHandler handler(0, DL_VideoColor);
    VideoColorSettings settings(DL_VideoColor, VIDCOL_SETTING_OUTPUT);
    VideoColorStatus status;
    const struct {
        // A null record stands for an output that has none. The handler is still given a valid
        // settings record to read from, so the error in the reply comes from the live object's own
        // missing record.
        VideoColorSettings* linked;
        const char* line;
        const char* reply;
    } cases[] = {
        {nullptr, "VIDCOL --ibrt 120", "VIDCOL -e -9989"},
        {&settings, "VIDCOL --ibrt 120", "VIDCOL -e +0000"},
        {&settings, "VIDCOL --ibrt 20", "VIDCOL -e -8999"},
    };
    // The replies carry the setter's result as a signed number: +0000 for success, -9989 for the
    // missing record and -8999 for brightness 20, which is out of range.
    for (const auto& c : cases) {
        VideoColor live(0, static_cast<eInputTypeParent>(c.linked != nullptr ? 15 : 4), 0, 1, true, c.linked);
        ConsoleProbe probe;
        auto command = probe.Line(61, c.line);
        handler.ProcessCmd(command.get(), &live, &live, &settings, &settings, &live, &status, &status);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
    }
}

} // namespace

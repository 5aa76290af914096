/*
 * Pins color settings from the range checks in a record up to XML sections and VIDCOL commands. A
 * record's setting type fixes its limits, its numeric setters store and flag a value only inside
 * them, and ToXML writes just the flagged fields. The handler takes values from a section or a
 * command and passes them to a setter interface, where the target's limits decide; a command is
 * checked beforehand against limits read from the get interface. Many tests therefore clear the
 * flags, act, and compare the written text. A recorder replaces the record where the order of
 * calls matters.
 */
#include "model/VideoColor.h"
#include "model/VideoFormat.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace {

using ShortSetter = int (VideoColorSettings::*)(short);
using ShortGetter = short (VideoColorSettings::*)() const;

// The type picks the limits, for example a lowest brightness of 50, 0 and 25 in this order; the
// default values are the same for all three.
constexpr auto kType0 = VIDCOL_SETTING_INPUT;
constexpr auto kType1 = VIDCOL_SETTING_KEYFRAME;
constexpr auto kType2 = VIDCOL_SETTING_OUTPUT;

// These defaults lie inside the limits of each type, which is why one text serves all three. Gamma
// is written with six decimals.
const char* const kAllDefaults = "<VideoColor Num=\"0\">\n<Bright>100</Bright>\n<BrightR>100</BrightR>\n"
                                 "<BrightG>100</BrightG>\n<BrightB>100</BrightB>\n<Contr>100</Contr>\n"
                                 "<ContrR>100</ContrR>\n<ContrG>100</ContrG>\n<ContrB>100</ContrB>\n<Hue>0</Hue>\n"
                                 "<Sat>100</Sat>\n<ColorInvert>0</ColorInvert>\n<ColorSpace>1</ColorSpace>\n"
                                 "<Gamma>1.000000</Gamma>\n<Monochrome>0</Monochrome>\n</VideoColor>\n";

// Only flagged fields come out, and a record without flags writes no section at all, so an empty
// string means that nothing was set.
std::string ColorWritten(VideoColorSettings& record) {
    auto store = EmptyStore();
    record.ToXML(*store, XML_QUERY_SETTINGS, true);
    return Text(*store);
}

TEST(VideoColorSettings, newRecordWritesAllFourteenFieldsInFieldOrder) {
    for (auto type : {kType0, kType1, kType2}) {
        VideoColorSettings record(DL_VideoColor, type);
        EXPECT_EQ(ColorWritten(record), kAllDefaults) << type;
    }
    // The label given at construction names the written section, so the same kind of record
    // appears under SvdVidCol here.
    VideoColorSettings saved(DL_SvdVidCol, kType0);
    saved.UnSetAll();
    EXPECT_FALSE(saved.AnythingSet());
    EXPECT_EQ(ColorWritten(saved), "");
    saved.SetMonochromeMode(MODE_ON);
    EXPECT_EQ(ColorWritten(saved), "<SvdVidCol Num=\"0\">\n<Monochrome>1</Monochrome>\n</SvdVidCol>\n");
}

// Type 7 gets the same limits as kType0, so a number outside the three constants still yields
// defined ranges.
TEST(VideoColorSettings, settingTypeFixesTheRanges) {
    const struct {
        int type;
        short minLevel, maxLevel, minHue, maxHue, minSat, maxSat;
    } cases[] = {
        {kType0, 50, 150, -90, 90, 0, 125},
        {kType1, 0, 200, -180, 180, 0, 200},
        {kType2, 25, 150, -90, 90, 0, 125},
        {7, 50, 150, -90, 90, 0, 125},
    };
    for (const auto& c : cases) {
        const VideoColorSettings r(DL_VideoColor, static_cast<eVideoColorSettingType>(c.type));
        // Brightness and contrast, overall and per color, share one range within a type, so the
        // four pairs are compared with the same two columns.
        const short levels[][2] = {{r.GetMinBrightness(), r.GetMaxBrightness()},
                                   {r.GetMinBrightnessRGB(), r.GetMaxBrightnessRGB()},
                                   {r.GetMinContrast(), r.GetMaxContrast()},
                                   {r.GetMinContrastRGB(), r.GetMaxContrastRGB()}};
        for (const auto& level : levels) {
            EXPECT_EQ(level[0], c.minLevel) << c.type;
            EXPECT_EQ(level[1], c.maxLevel) << c.type;
        }
        EXPECT_EQ(r.GetMinHue(), c.minHue) << c.type;
        EXPECT_EQ(r.GetMaxHue(), c.maxHue) << c.type;
        EXPECT_EQ(r.GetMinSaturation(), c.minSat) << c.type;
        EXPECT_EQ(r.GetMaxSaturation(), c.maxSat) << c.type;
    }
}

// Limits are inclusive and belong to the type: kType2 accepts brightness 25 but not 20, while
// kType1 takes 20 because its range starts at 0. Hue -180 likewise passes for kType1 and is
// refused by the other two.
TEST(VideoColorSettings, settersRefuseValuesOutsideTheirTypesRange) {
    const struct {
        eVideoColorSettingType type;
        ShortSetter set;
        ShortGetter get;
        short value;
        int result;
    } cases[] = {
        {kType2, &VideoColorSettings::SetBrightness, &VideoColorSettings::GetBrightness, 20, SYS_RANGE},
        {kType1, &VideoColorSettings::SetBrightness, &VideoColorSettings::GetBrightness, 20, SYS_OK},
        {kType2, &VideoColorSettings::SetBrightness, &VideoColorSettings::GetBrightness, 25, SYS_OK},
        {kType0, &VideoColorSettings::SetBrightness, &VideoColorSettings::GetBrightness, 49, SYS_RANGE},
        {kType0, &VideoColorSettings::SetBrightnessBlue, &VideoColorSettings::GetBrightnessBlue, 151, SYS_RANGE},
        {kType1, &VideoColorSettings::SetBrightnessBlue, &VideoColorSettings::GetBrightnessBlue, 200, SYS_OK},
        {kType2, &VideoColorSettings::SetContrastRed, &VideoColorSettings::GetContrastRed, 24, SYS_RANGE},
        {kType1, &VideoColorSettings::SetContrastGreen, &VideoColorSettings::GetContrastGreen, 0, SYS_OK},
        {kType1, &VideoColorSettings::SetContrast, &VideoColorSettings::GetContrast, 201, SYS_RANGE},
        {kType0, &VideoColorSettings::SetHue, &VideoColorSettings::GetHue, -180, SYS_RANGE},
        {kType2, &VideoColorSettings::SetHue, &VideoColorSettings::GetHue, -180, SYS_RANGE},
        {kType1, &VideoColorSettings::SetHue, &VideoColorSettings::GetHue, -180, SYS_OK},
        {kType2, &VideoColorSettings::SetHue, &VideoColorSettings::GetHue, 90, SYS_OK},
        {kType0, &VideoColorSettings::SetSaturation, &VideoColorSettings::GetSaturation, 126, SYS_RANGE},
        {kType1, &VideoColorSettings::SetSaturation, &VideoColorSettings::GetSaturation, 200, SYS_OK},
        {kType2, &VideoColorSettings::SetSaturation, &VideoColorSettings::GetSaturation, -1, SYS_RANGE},
    };
    for (const auto& c : cases) {
        VideoColorSettings record(DL_VideoColor, c.type);
        // Read while the record is new, so a refusal must leave this default in place. UnSetAll
        // then clears the flags, which lets AnythingSet tell whether the setter under test raised
        // one.
        const short before = (record.*c.get)();
        record.UnSetAll();
        EXPECT_EQ((record.*c.set)(c.value), c.result) << c.type << " " << c.value;
        EXPECT_EQ((record.*c.get)(), c.result == SYS_OK ? c.value : before) << c.type << " " << c.value;
        EXPECT_EQ(record.AnythingSet(), c.result == SYS_OK) << "a refused value leaves the flag clear";
    }
}

// A trace is no proof that a value was stored: brightness 20, refused by kType2, is traced in the
// same form as the accepted saturation 90.
TEST(VideoColorSettings, settersTraceTheValueTheyWereGivenAlsoWhenTheyRefuseIt) {
    const struct {
        eVideoColorSettingType type;
        ShortSetter set;
        short value;
        const char* trace;
    } cases[] = {
        {kType2, &VideoColorSettings::SetBrightness, 20, "[VC]VideoColorSettings::SetBrightness(20)"},
        {kType0, &VideoColorSettings::SetHue, -180, "[VC]VideoColorSettings::SetHue(-180)"},
        {kType0, &VideoColorSettings::SetContrastGreen, 151, "[VC]VideoColorSettings::SetContrastGreen(151)"},
        {kType1, &VideoColorSettings::SetSaturation, 90, "[VC]VideoColorSettings::SetSaturation(90)"},
    };
    for (const auto& c : cases) {
        VideoColorSettings record(DL_VideoColor, c.type);
        // Tracing is turned on before the capture begins, so the single expected message belongs
        // to the setter alone.
        record.DebugMode(1, "VC", false);
        MessageCapture capture;
        (record.*c.set)(c.value);
        ASSERT_EQ(capture.Messages().size(), 1u) << c.trace << ": one trace, refused or stored";
        // With position 0, rfind can match only at the start, so this is a prefix test that leaves
        // room for text after the closing bracket.
        EXPECT_EQ(capture.Messages()[0].rfind(c.trace, 0), 0u) << capture.Messages()[0];
    }
}

// Both ends, 0.3 and 3.0, are accepted. Comparisons with NaN are false, so a check for below the
// minimum or above the maximum would let it through; its row demands a refusal. The switch setters
// have no range, so even a color space of 7 is stored as given.
TEST(VideoColorSettings, gammaLimitsAreTheSameForEveryTypeAndSwitchesAcceptAnything) {
    VideoColorSettings record(DL_VideoColor, kType1);
    const struct {
        float value;
        int result;
    } cases[] = {{0.29f, SYS_RANGE},
                 {0.3f, SYS_OK},
                 {3.0f, SYS_OK},
                 {3.01f, SYS_RANGE},
                 {std::numeric_limits<float>::quiet_NaN(), SYS_RANGE},
                 {std::numeric_limits<float>::infinity(), SYS_RANGE}};
    for (const auto& c : cases) {
        // Starting from 1.0 each time means a refusal must leave exactly that, not the value
        // accepted by the row before.
        record.SetGamma(1.0f);
        EXPECT_EQ(record.SetGamma(c.value), c.result) << c.value;
        EXPECT_FLOAT_EQ(record.GetGamma(), c.result == SYS_OK ? c.value : 1.0f) << c.value;
    }
    EXPECT_EQ(record.SetColorSpace(static_cast<ColorSpace>(7)), SYS_OK);
    EXPECT_EQ(record.SetColorInvert(static_cast<Mode>(5)), SYS_OK);
    EXPECT_EQ(record.GetColorSpace(), 7);
}

// CallIF hands the flagged fields to the target's setters, so the target's own limits apply: 20
// fits 0 to 200 but not 25 to 150. The one refusal makes the result SYS_RANGE, yet hue 45 still
// arrives.
TEST(VideoColorSettings, callIFMeetsTheTargetsRangesAndCopiesNoRange) {
    VideoColorSettings keyFrame(DL_VideoColor, kType1);
    keyFrame.UnSetAll();
    keyFrame.SetBrightness(20);
    keyFrame.SetHue(45);

    VideoColorSettings output(DL_VideoColor, kType2);
    output.UnSetAll();
    EXPECT_EQ(keyFrame.CallIF(&output), SYS_RANGE) << "the output refuses brightness 20";
    EXPECT_EQ(output.GetBrightness(), 100);
    EXPECT_EQ(output.GetHue(), 45);
    EXPECT_EQ(output.GetMinBrightness(), 25);
    EXPECT_EQ(ColorWritten(output), "<VideoColor Num=\"0\">\n<Hue>45</Hue>\n</VideoColor>\n");

    // The current record already has hue 45 but brightness 100, so only the differing brightness
    // is sent on. The target is of kType1 this time and accepts 20.
    VideoColorSettings current(DL_VideoColor, kType1);
    current.SetHue(45);
    VideoColorSettings target(DL_VideoColor, kType1);
    target.UnSetAll();
    EXPECT_EQ(keyFrame.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(ColorWritten(target), "<VideoColor Num=\"0\">\n<Bright>20</Bright>\n</VideoColor>\n");
}

// Saturation 180 lies above the 125 a kType0 record allows, so it can be kept only together with
// the source's limits. The label stays because it names the section the receiving record is
// written to.
TEST(VideoColorSettings, copyTakesRangesValuesAndFlagsButKeepsTheLabel) {
    VideoColorSettings keyFrame(DL_VideoColor, kType1);
    keyFrame.DebugMode(3, "KF", true);
    keyFrame.UnSetAll();
    keyFrame.SetSaturation(180);

    VideoColorSettings saved(DL_SvdVidCol, kType0);
    saved.Copy(keyFrame);
    EXPECT_EQ(saved.GetDataLabel(), DL_SvdVidCol);
    EXPECT_EQ(saved.GetMaxSaturation(), 200);
    EXPECT_EQ(saved.GetDebugTag(), "KF");
    EXPECT_EQ(ColorWritten(saved), "<SvdVidCol Num=\"0\">\n<Sat>180</Sat>\n</SvdVidCol>\n");
    EXPECT_EQ(saved.SetHue(-170), SYS_OK) << "the copied ranges now apply";
}

// Types 0, 16 and 32 lead to RGB, and 1, 4 and 8 to SMPTE. The free function and a record's
// SetDefaults must agree on this.
TEST(VideoColorSettings, defaultColorSpaceFollowsTheFormatType) {
    const struct {
        int type;
        ColorSpace space;
    } cases[] = {{0, COLOR_SPACE_RGB},   {16, COLOR_SPACE_RGB},  {32, COLOR_SPACE_RGB},
                 {1, COLOR_SPACE_SMPTE}, {4, COLOR_SPACE_SMPTE}, {8, COLOR_SPACE_SMPTE}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetDefaultColorSpace(static_cast<eFormatType>(c.type)), c.space) << c.type;
        VideoFormatSettings format;
        format.FormatSetType(static_cast<eFormatType>(c.type));
        VideoColorSettings record(DL_VideoColor, kType0);
        // Moved off its default so that SetDefaults is seen to reset other fields too, not just to
        // choose the color space.
        record.SetBrightness(120);
        record.SetDefaults(format);
        EXPECT_EQ(record.GetColorSpace(), c.space) << c.type;
        EXPECT_EQ(record.GetBrightness(), 100);
    }
}

// The status record has nothing to write, so no kind of query yields even an empty section. CallIF
// still refuses a null target, although there is nothing to pass on.
TEST(VideoColorStatus, neverLeavesASection) {
    VideoColorStatus status(DL_SvdVidCol);
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        status.ToXML(*store, query, true);
        EXPECT_EQ(Text(*store), "");
    }
    EXPECT_FALSE(status.AnythingSet());
    EXPECT_EQ(status.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

// Logs the setter calls a message makes, in order.
class VideoColorRecorder : public VideoColorSetIF {
public:
    // Chunk calls are logged as well, so the order test below would fail if applying a section
    // wrapped its setters in them.
    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    int SetBrightness(short v) override { return Log("Bright " + std::to_string(v)); }
    int SetBrightnessRed(short v) override { return Log("BrightR " + std::to_string(v)); }
    int SetBrightnessGreen(short v) override { return Log("BrightG " + std::to_string(v)); }
    int SetBrightnessBlue(short v) override { return Log("BrightB " + std::to_string(v)); }
    int SetContrast(short v) override { return Log("Contr " + std::to_string(v)); }
    int SetContrastRed(short v) override { return Log("ContrR " + std::to_string(v)); }
    int SetContrastGreen(short v) override { return Log("ContrG " + std::to_string(v)); }
    int SetContrastBlue(short v) override { return Log("ContrB " + std::to_string(v)); }
    int SetHue(short v) override { return Log("Hue " + std::to_string(v)); }
    int SetSaturation(short v) override { return Log("Sat " + std::to_string(v)); }
    int SetColorInvert(Mode v) override { return Log("ColorInvert " + std::to_string(v)); }
    int SetColorSpace(ColorSpace v) override { return Log("ColorSpace " + std::to_string(v)); }
    int SetGamma(float v) override { return Log("Gamma " + std::to_string(v)); }
    int SetMonochromeMode(Mode v) override { return Log("Monochrome " + std::to_string(v)); }
    std::vector<std::string> calls;

private:
    // Refusing each call shows whether one failure stops the caller from trying the remaining
    // setters.
    int Log(std::string call) {
        calls.push_back(std::move(call));
        return SYS_RANGE;
    }
};

// The output record is of kType2, so levels run from 25 to 150, hue from -90 to 90 and saturation
// from 0 to 125; the sections and commands in the tests are chosen around these limits.
class VideoColorApply : public testing::Test {
protected:
    VideoColorHandler handler{0, DL_VideoColor};
    VideoColorSettings output{DL_VideoColor, kType2};
    VideoColorStatus status{DL_VideoColor};
};

// A refused element is dropped while the handler still answers SYS_OK, so the written text is the
// only sign of it. In the first case saturation 150 exceeds 125 and is missing; in the second,
// contrast 24 falls below 25 while brightness 30 stays. When both elements are refused, nothing is
// flagged and no section is written.
TEST_F(VideoColorApply, sectionsAreAppliedWithinRangeAndWrittenBack) {
    const struct {
        const char* section;
        const char* written;
    } cases[] = {
        {"<Bright>120</Bright><Sat>150</Sat><Gamma>2.5</Gamma>",
         "<VideoColor Num=\"0\">\n<Bright>120</Bright>\n<Gamma>2.500000</Gamma>\n</VideoColor>\n"},
        {"<BrightG>30</BrightG><ContrB>24</ContrB><Hue>-90</Hue>",
         "<VideoColor Num=\"0\">\n<BrightG>30</BrightG>\n<Hue>-90</Hue>\n</VideoColor>\n"},
        {"<ColorInvert>1</ColorInvert><Monochrome>3</Monochrome><ColorSpace>0</ColorSpace>",
         "<VideoColor Num=\"0\">\n<ColorInvert>1</ColorInvert>\n<ColorSpace>0</ColorSpace>\n"
         "<Monochrome>3</Monochrome>\n</VideoColor>\n"},
        {"<Gamma>0.1</Gamma><Contr>151</Contr>", ""},
        {"<ContrR>150</ContrR><ContrG>25</ContrG>",
         "<VideoColor Num=\"0\">\n<ContrR>150</ContrR>\n<ContrG>25</ContrG>\n</VideoColor>\n"},
    };
    for (const auto& c : cases) {
        // Each case has to start without flags, or fields applied by an earlier section would be
        // written again.
        output.UnSetAll();
        auto store = ParseStore(std::string("<VideoColor Num=\"0\">") + c.section + "</VideoColor>");
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &output, &status), SYS_OK) << c.section;
        EXPECT_EQ(ColorWritten(output), c.written) << c.section;
    }
}

// Unlike a refused level, a color space of 4 is replaced rather than dropped. The record's own
// setter accepts any number, so the replacement has to happen before it is called.
TEST_F(VideoColorApply, outOfRangeColorSpaceBecomesRGBWithTheStoresReport) {
    MessageCapture capture;
    auto store = ParseStore("<VideoColor Num=\"0\"><ColorSpace>4</ColorSpace></VideoColor>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &output, nullptr), SYS_OK);
    EXPECT_EQ(output.GetColorSpace(), COLOR_SPACE_RGB);
    EXPECT_TRUE(capture.Contains("out of range"));
}

// The document lists the elements in another order than the calls are made, so the order is the
// handler's own. Monochrome is applied before ColorSpace, while ToXML writes them the other way
// round; the two orders must not be taken for one.
TEST_F(VideoColorApply, elementsArriveInTheFamilysOrderAndFailuresAreIgnored) {
    VideoColorRecorder recorder;
    auto store = ParseStore("<VideoColor Num=\"0\"><Gamma>2</Gamma><ColorSpace>1</ColorSpace><Monochrome>1"
                            "</Monochrome><ColorInvert>0</ColorInvert><Sat>90</Sat><Hue>5</Hue><ContrB>4</ContrB>"
                            "<ContrG>3</ContrG><ContrR>2</ContrR><Contr>1</Contr><BrightB>9</BrightB><BrightG>8"
                            "</BrightG><BrightR>7</BrightR><Bright>6</Bright></VideoColor>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &recorder, nullptr), SYS_OK) << "every setter refused";
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"Bright 6", "BrightR 7", "BrightG 8", "BrightB 9", "Contr 1", "ContrR 2",
                                        "ContrG 3", "ContrB 4", "Hue 5", "Sat 90", "ColorInvert 0", "Monochrome 1",
                                        "ColorSpace 1", "Gamma 2.000000"}));
}

TEST_F(VideoColorApply, commandTraceMarksOnlyASectionThatIsThere) {
    handler.DebugMode(1, "VC", false);
    VideoColorCmdIF cmd;
    auto own = ParseStore("<VideoColor Num=\"0\"><Bright>120</Bright></VideoColor>");
    auto other = ParseStore("<VideoColor Num=\"1\"><Bright>120</Bright></VideoColor>");
    const std::string trace = "[VC]VideoColorHandler::ProcessXMLCommand";

    // One capture spans all three calls, so the first two must leave no trace before the last one
    // does.
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLCommand(*own, nullptr), SYS_FAILURE);
    EXPECT_EQ(handler.ProcessXMLCommand(*other, &cmd), SYS_OK);
    EXPECT_FALSE(capture.Contains(trace)) << "no command interface, or no section: no trace";
    EXPECT_EQ(handler.ProcessXMLCommand(*own, &cmd), SYS_OK);
    EXPECT_TRUE(capture.Contains(trace));
}

// Applying settings needs a setter interface, which is checked even when the section is absent,
// but a null status interface is accepted. A missing interface gives SYS_NULL_ARGUMENT here and
// SYS_FAILURE on the command path.
TEST_F(VideoColorApply, absentSectionNullInterfacesAndCommands) {
    VideoColorRecorder recorder;
    auto store = ParseStore("<VideoColor Num=\"1\"><Bright>120</Bright></VideoColor>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &recorder, nullptr), SYS_OK);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);

    VideoColorCmdIF cmd;
    auto own = ParseStore("<VideoColor Num=\"0\"><Bright>120</Bright></VideoColor>");
    EXPECT_EQ(handler.ProcessXMLCommand(*own, nullptr), SYS_FAILURE);
    EXPECT_EQ(handler.ProcessXMLCommand(*own, &cmd), SYS_OK);
    // The section can be selected again only if the handler has left it, so a caller can go on to
    // use the same store afterwards.
    EXPECT_EQ(own->SelectSection(DL_VideoColor, 0), SYS_OK) << "cursor back on the document";
}

// The query is traced once it is known to be this handler's: not for a request that does not name its section, nor
// without records.
TEST_F(VideoColorApply, queryAnswersInTheHandlersSection) {
    output.UnSetAll();
    output.SetHue(12);
    // The Query element decides what is written, as XML_QUERY_AS_ASKED leaves the choice to it: 2
    // and 3 bring out the settings, while 1 yields nothing. Handler 2 puts the record's own
    // section, numbered 0, inside one numbered 2, and omits this wrapper when it would be empty. A
    // query naming another number is skipped with SYS_OK.
    const struct {
        unsigned char number;
        const char* in;
        const char* out;
        bool traced;
    } cases[] = {
        {0, "<VideoColor Num=\"0\"><Query>3</Query><Recursive>0</Recursive></VideoColor>",
         "<VideoColor Num=\"0\">\n<Hue>12</Hue>\n</VideoColor>\n", true},
        {0, "<VideoColor Num=\"0\"><Query>1</Query><Recursive>0</Recursive></VideoColor>", "", true},
        {0, "<VideoColor Num=\"2\"><Query>2</Query><Recursive>0</Recursive></VideoColor>", "", false},
        {2, "<VideoColor Num=\"2\"><Query>2</Query><Recursive>0</Recursive></VideoColor>",
         "<VideoColor Num=\"2\">\n<VideoColor Num=\"0\">\n<Hue>12</Hue>\n</VideoColor>\n</VideoColor>\n", true},
        {2, "<VideoColor Num=\"2\"><Query>1</Query><Recursive>0</Recursive></VideoColor>", "", true},
        {2, "<VideoColor Num=\"0\"><Query>2</Query><Recursive>0</Recursive></VideoColor>", "", false},
    };
    for (const auto& c : cases) {
        VideoColorHandler numbered(c.number, DL_VideoColor);
        numbered.DebugMode(1, "VC", false);
        auto in = ParseStore(c.in);
        auto out = EmptyStore();
        MessageCapture capture;
        EXPECT_EQ(numbered.ProcessXMLQuery(*in, *out, &output, &status, XML_QUERY_AS_ASKED), SYS_OK) << c.in;
        EXPECT_EQ(Text(*out), c.out) << c.in;
        EXPECT_EQ(capture.Contains("[VC]VideoColorHandler::ProcessXMLQuery"), c.traced) << c.in;
        // Without this, the trace of the query above would still be found and the last check would
        // fail.
        capture.Clear();
        // Null records are refused even in the rows whose section number does not match, where the
        // query above answered SYS_OK.
        EXPECT_EQ(numbered.ProcessXMLQuery(*in, *out, nullptr, nullptr, XML_QUERY_AS_ASKED), SYS_NULL_ARGUMENT);
        EXPECT_FALSE(capture.Contains("ProcessXMLQuery")) << "no records: no trace";
    }
}

class VideoColorConsole : public VideoColorApply {
protected:
    // The output record normally serves both for reading limits and for setting. Passing another
    // get record separates the two, so a value can pass the option check and still be refused by
    // the setter.
    int Run(int number, const std::string& line, VideoColorGetIF* get = nullptr) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &cmd, &output, get != nullptr ? get : &output, &output, &status,
                                  &status, &status);
    }
    ConsoleProbe probe;
    VideoColorCmdIF cmd;
};

// Options out of range are ignored, and SYS_BAD_OPTION is the answer when none was usable: --ibrt
// 20 alone fails, but --ibrt 25 --ihue 91 succeeds with hue left at 0. The options --icbrt and
// --iccnt need --col, where 0 sets all three colors, 2 green and 3 blue; with --col 4 or without
// it, nothing is set.
TEST_F(VideoColorConsole, optionsWithinTheRecordsRanges) {
    const struct {
        const char* line;
        int result;
        const char* reply;
        short bright, red, green, blue, contrBlue, hue;
        float gamma;
    } cases[] = {
        {"VIDCOL --icbrt 120 --col 2", SYS_OK, "VIDCOL -e +0000", 100, 100, 120, 100, 100, 0, 1.0f},
        {"VIDCOL --icbrt 120 --col 0", SYS_OK, "VIDCOL -e +0000", 100, 120, 120, 120, 100, 0, 1.0f},
        {"VIDCOL --icbrt 120", SYS_BAD_OPTION, "VIDCOL -e -8999", 100, 100, 100, 100, 100, 0, 1.0f},
        {"VIDCOL --icbrt 120 --col 4", SYS_BAD_OPTION, "VIDCOL -e -8999", 100, 100, 100, 100, 100, 0, 1.0f},
        {"VIDCOL --iccnt 26 --col 3 --ihue -90", SYS_OK, "VIDCOL -e +0000", 100, 100, 100, 100, 26, -90, 1.0f},
        {"VIDCOL --ibrt 20", SYS_BAD_OPTION, "VIDCOL -e -8999", 100, 100, 100, 100, 100, 0, 1.0f},
        {"VIDCOL --ibrt 25 --ihue 91", SYS_OK, "VIDCOL -e +0000", 25, 100, 100, 100, 100, 0, 1.0f},
        {"VIDCOL --igamma 0.2", SYS_BAD_OPTION, "VIDCOL -e -8999", 100, 100, 100, 100, 100, 0, 1.0f},
        {"VIDCOL --igamma 2.25", SYS_OK, "VIDCOL -e +0000", 100, 100, 100, 100, 100, 0, 2.25f},
        {"VIDCOL", SYS_BAD_OPTION, "VIDCOL -e -8999", 100, 100, 100, 100, 100, 0, 1.0f},
    };
    for (const auto& c : cases) {
        // The record is shared by the rows, and the columns a row does not touch expect the
        // defaults.
        output.SetDefaults();
        EXPECT_EQ(Run(61, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(output.GetBrightness(), c.bright) << c.line;
        EXPECT_EQ(output.GetBrightnessRed(), c.red) << c.line;
        EXPECT_EQ(output.GetBrightnessGreen(), c.green) << c.line;
        EXPECT_EQ(output.GetBrightnessBlue(), c.blue) << c.line;
        EXPECT_EQ(output.GetContrastBlue(), c.contrBlue) << c.line;
        EXPECT_EQ(output.GetHue(), c.hue) << c.line;
        EXPECT_FLOAT_EQ(output.GetGamma(), c.gamma) << c.line;
    }
}

TEST_F(VideoColorConsole, switchesAndTheLastSettersResult) {
    EXPECT_EQ(Run(61, "VIDCOL --icinv 1 --icsp 0 --imono 1"), SYS_OK);
    EXPECT_EQ(output.GetColorInvert(), MODE_ON);
    EXPECT_EQ(output.GetColorSpace(), COLOR_SPACE_RGB);
    EXPECT_EQ(output.GetMonochromeMode(), MODE_ON);

    // Ranges are read from the get interface; the record that is set still judges the value.
    VideoColorSettings keyFrame(DL_VideoColor, kType1);
    // The key frame record allows brightness from 0, so 20 passes the option check; the output
    // starts at 25 and refuses it, which becomes -9994 in the reply.
    EXPECT_EQ(Run(61, "VIDCOL --ibrt 20", &keyFrame), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "VIDCOL -e -9994");
    // Saturation 50 is accepted after the refused brightness, so the answer no longer shows that
    // 20 was not stored.
    EXPECT_EQ(Run(61, "VIDCOL --ibrt 20 --isat 50", &keyFrame), SYS_OK) << "a later setter's result replaces it";
}

TEST_F(VideoColorConsole, queryOtherWordsAndNullInterfaces) {
    output.UnSetAll();
    output.SetSaturation(90);
    // A query takes precedence over the other options: brightness 120 would be in range, yet it is
    // not applied.
    EXPECT_EQ(Run(61, "VIDCOL --qall --ibrt 120"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "VIDCOL -e +0000<VideoColor Num=\"0\">\n  <Sat>90</Sat>\n</VideoColor>\n");
    EXPECT_EQ(output.GetBrightness(), 100);

    EXPECT_EQ(Run(66, "RASTER --ibrt 120"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "RASTER -e -9000");

    auto command = probe.Line(61, "VIDCOL --ibrt 120");
    // A null status interface stops the command before any setter runs, so there is neither a
    // reply nor a change, although the color setter itself was supplied.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &output, &output, &output, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(output.GetBrightness(), 100);
}

} // namespace

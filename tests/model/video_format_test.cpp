/*
 * Exercises the two layers of the video format model: VideoFormatSettings, a record with a flag
 * per field, and VideoFormatContainer, which adds geometry and clock checks. Most cases start from
 * a row of vidfDefaults, taken by name or number, then alter it and read it back through getters,
 * XML, recorded setter calls or return codes. The record takes many values that the container
 * refuses, so faulty formats are built in a record or row first and then handed to a container.
 * Where messages are checked, a MessageCapture is created before the call that should produce
 * them.
 */
#include "model/VideoFormat.h"
#include "model/VideoFormatsMgr.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Gets a standard format by name for the other tests. A failed lookup is a non-fatal failure
// carrying the name, so the calling test still runs on with whatever record the constructor left.
VideoFormatSettings FormatStandard(const char* name) {
    // Starting from a failure code means that SYS_OK can only come from the constructor having
    // written it.
    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatSettings record(name, &rc);
    EXPECT_EQ(rc, SYS_OK) << name;
    return record;
}

// Finds a row by exact name and returns a copy, so a test may overwrite its fields without
// disturbing the shared table. An unknown name fails the test and yields the first row, which
// keeps the caller running on valid data.
tag_vidf Row(const char* name) {
    for (const tag_vidf& row : vidfDefaults)
        if (std::strcmp(row.szName, name) == 0)
            return row;
    ADD_FAILURE() << name;
    return vidfDefaults[0];
}

// A setter target that records what it is asked to do, in order.
class RecordingTarget : public VideoFormatSetIF {
public:
    // Labels in the order of the calls, with the chunk brackets in the same list, so one
    // comparison covers content, order and nesting.
    std::vector<std::string> calls;

    // The brackets go straight into the list instead of through Log, because they return nothing
    // and so cannot be made to fail.
    void StartChunk() override { calls.push_back("Start"); }
    void EndChunk() override { calls.push_back("End"); }
    // Like the setters below, this drops its value: the target shows which setters are called and
    // in what order, while the values themselves are tested with real records.
    int FormatSetHorFreq(unsigned int) override { return Log("HFreq"); }
    int FormatSetName(const char*) override { return Log("Name"); }
    int FormatSetHorSyncPixels(unsigned short) override { return Log("HSync"); }
    int FormatSetHorActivePixels(unsigned short) override { return Log("HActive"); }
    int FormatSetHorFrPorchPixels(unsigned short) override { return Log("HFP"); }
    int FormatSetHorTotalPixels(unsigned short) override { return Log("HTotal"); }
    int FormatSetVertFreq(float) override { return Log("VFreq"); }
    int FormatSetVertSyncLines(unsigned short) override { return Log("VSync"); }
    int FormatSetVertActiveLines(unsigned short) override { return Log("VActive"); }
    int FormatSetVertFrPorchLines(unsigned short) override { return Log("VFP"); }
    int FormatSetVertTotalLines(unsigned short) override { return Log("VTotal"); }
    int FormatSetHSyncPolarity(signed char) override { return Log("HSP"); }
    int FormatSetVSyncPolarity(signed char) override { return Log("VSP"); }
    int FormatSetAspectRatio(float) override { return Log("AR"); }
    int FormatSetInterlaced(signed char) override { return Log("Interlaced"); }
    int FormatSetPixelClock(float) override { return Log("PixelClk"); }
    int FormatSetType(eFormatType) override { return Log("Type"); }
    int FormatSetVidFNumber(eVidFNumber) override { return Log("VFEnum"); }
    int FormatSetAdjustedForTriLevelSync(bool) override { return Log("TriLevel"); }

private:
    // Records the call before deciding the result, so a setter that is made to fail still appears
    // in calls. The comparison is by content, because failing is a std::string.
    int Log(const char* what) {
        calls.emplace_back(what);
        return what == failing ? SYS_RANGE : SYS_OK;
    }

public:
    // Label of the setter that should answer SYS_RANGE. It must be spelled exactly as in the Log
    // call, for instance "Name", or no setter fails.
    std::string failing;
};

// A new record has every field flagged although no setter has run, so tests that look at flags
// call UnSetAll first.
TEST(VideoFormatSettings, defaultsAreTheEmptyFormatWithEveryFlagSet) {
    VideoFormatSettings record;
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_STREQ(record.FormatGetName(), "Empty");
    EXPECT_EQ(record.FormatGetHorSyncPixels(), 1);
    EXPECT_EQ(record.FormatGetHorTotalPixels(), 1);
    EXPECT_EQ(record.FormatGetVertFreq(), 20.0f);
    EXPECT_EQ(record.FormatGetInterlaced(), 'P');
    EXPECT_EQ(record.FormatGetHSyncPolarity(), 'P');
    EXPECT_FALSE(record.FormatGetAdjustedForTriLevelSync());
    // Walks the flags by index, which relies on the eVidfField values running from 0 to
    // VIDF_FIELD_COUNT - 1 without gaps.
    for (int field = 0; field < VIDF_FIELD_COUNT; ++field)
        EXPECT_TRUE(record.IsSet(static_cast<eVidfField>(field))) << field;
}

// The setter cuts a long name and still returns SYS_OK. The text kept here ends in a space, since
// the cut falls after the 19th character and nothing is trimmed.
TEST(VideoFormatSettings, namesAreBoundedToNineteenCharacters) {
    VideoFormatSettings record;
    ASSERT_EQ(record.FormatSetName("A name much longer than the record can hold"), SYS_OK);
    EXPECT_STREQ(record.FormatGetName(), "A name much longer ");

    // The four extra bytes lie behind the space the getter may use. They are filled with '#', so a
    // copy that runs past VIDF_NAME_SIZE would change them.
    char out[VIDF_NAME_SIZE + 4];
    std::memset(out, '#', sizeof out);
    ASSERT_EQ(record.FormatGetName(out), SYS_OK);
    EXPECT_STREQ(out, "A name much longer ");
    EXPECT_EQ(std::string(out + VIDF_NAME_SIZE, 4), "####");

    // A row whose name fills all twenty bytes without a terminator is reported and cut, never read past its end.
    tag_vidf row = Row("1920x1080p @60");
    // Filling by sizeof leaves no room for a terminator, which a string copy into the field could
    // not reproduce.
    std::memset(row.szName, 'x', sizeof row.szName);
    MessageCapture capture;
    // Starts as SYS_OK, so the error code below must have been written by the constructor.
    tag_eSysErrors rc = SYS_OK;
    VideoFormatSettings fromRow(row, &rc, false);
    EXPECT_EQ(rc, SYS_VIDF_NAME);
    EXPECT_EQ(std::string(fromRow.FormatGetName()), std::string(19, 'x'));
    EXPECT_TRUE(capture.Contains("VideoFormatSettings: Name xxxxxxxxxxxxxxxxxxx out of range (20). [1...19]"));
}

// Covers both lookups and their two kinds of failure, an entry that is absent and a name that is
// too long. Either way the record ends up empty instead of partly filled.
TEST(VideoFormatSettings, buildsFromTheStandardTableByNumberAndByName) {
    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatSettings byNumber(eVidFNumber{2901}, &rc);
    EXPECT_EQ(rc, SYS_OK);
    EXPECT_STREQ(byNumber.FormatGetName(), "1920x1080i @59.94");
    EXPECT_EQ(byNumber.FormatGetVertFreq(), 59.94006f);

    // The blanks around the name are ignored in the lookup, which still finds format number 100.
    VideoFormatSettings byName(" NTSC (480i) ", &rc);
    EXPECT_EQ(rc, SYS_OK);
    EXPECT_EQ(byName.FormatGetVidFNumber(), 100);

    MessageCapture capture;
    VideoFormatSettings missing(eVidFNumber{2707}, &rc);
    EXPECT_EQ(rc, SYS_NOT_FOUND);
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_TRUE(capture.Contains("VideoFormatSettings: Constructor FormatNumber 2707 (-9993)"));

    // This name has exactly 20 characters, one over the limit. The constructor refuses it, whereas
    // FormatSetName would have cut it to 19.
    VideoFormatSettings tooLong("Twenty characters!!!", &rc);
    EXPECT_EQ(rc, SYS_VIDF_NAME);
    EXPECT_TRUE(tooLong.IsEmpty());
    EXPECT_TRUE(capture.Contains("VideoFormatSettings: Name Twenty characters!!! out of range (20). Range [1...19]"));
}

TEST(VideoFormatSettings, setFormatByNameLeavesTheRecordAloneWhenTheNameIsUnknown) {
    VideoFormatSettings record = FormatStandard("720x480p");
    // The flags are cleared first, because otherwise AnythingSet could not show whether the failed
    // lookup had touched any of them.
    record.UnSetAll();
    MessageCapture capture;
    EXPECT_EQ(record.SetFormatByName("720x480p @61"), SYS_NOT_FOUND);
    EXPECT_STREQ(record.FormatGetName(), "720x480p");
    EXPECT_FALSE(record.AnythingSet());
    EXPECT_TRUE(capture.Contains("Video Format (720x480p @61) not found."));

    // A successful lookup replaces the contents and flags the fields again, shown here by the
    // format number's flag, which UnSetAll had cleared.
    EXPECT_EQ(record.SetFormatByFormatNumber(eVidFNumber{1008}), SYS_OK);
    EXPECT_STREQ(record.FormatGetName(), "1280x720p @60");
    EXPECT_TRUE(record.IsSet(VIDF_FIELD_VID_F_NUMBER));
    // An empty name is refused as a bad name before it can count as one that was not found, hence
    // the different code.
    EXPECT_EQ(record.SetFormatByName(""), SYS_VIDF_NAME);
}

// The limit is inclusive: 33 is refused with neither value nor flag changed, and 32 is stored and
// flagged. The flags are cleared first so that both outcomes can be seen.
TEST(VideoFormatSettings, typeAboveThirtyTwoIsRefusedAndLeavesTheFlagAlone) {
    VideoFormatSettings record;
    record.UnSetAll();
    EXPECT_EQ(record.FormatSetType(eFormatType{33}), SYS_VIDF_TYPE);
    EXPECT_EQ(record.FormatGetType(), VIDF_TYPE_NONE);
    EXPECT_FALSE(record.IsSet(VIDF_FIELD_TYPE));
    EXPECT_EQ(record.FormatSetType(eFormatType{32}), SYS_OK);
    EXPECT_TRUE(record.IsSet(VIDF_FIELD_TYPE));
}

TEST(VideoFormatSettings, settingsQueryWritesTheFlaggedFieldsAndNothingAfterUnSetAll) {
    VideoFormatSettings record = FormatStandard("1920x1080p @60");
    auto store = EmptyStore();
    ASSERT_EQ(record.ToXML(*store, XML_QUERY_SETTINGS, true), SYS_OK);
    // The polarities and the scan letter are written as character codes, so 'P' appears as 80. The
    // tri-level adjustment has no element of its own.
    EXPECT_EQ(Text(*store), "<VideoFormat Num=\"0\">\n<Name>1920x1080p @60</Name>\n<HFreq>67500</HFreq>\n"
                            "<HSync>88</HSync>\n<HActive>1920</HActive>\n<HFP>88</HFP>\n<HTotal>2200</HTotal>\n"
                            "<VFreq>60.000000</VFreq>\n<VSync>5</VSync>\n<VActive>1080</VActive>\n<VFP>4</VFP>\n"
                            "<VTotal>1125</VTotal>\n<HSP>80</HSP>\n<VSP>80</VSP>\n<AR>1.777778</AR>\n"
                            "<Interlaced>80</Interlaced>\n<PixelClk>148.500000</PixelClk>\n<VFType>8</VFType>\n"
                            "<VFEnum>2709</VFEnum>\n</VideoFormat>\n");

    // With no flag set even the enclosing VideoFormat element is left out, yet the call still
    // returns SYS_OK.
    record.UnSetAll();
    auto empty = EmptyStore();
    EXPECT_EQ(record.ToXML(*empty, XML_QUERY_SETTINGS, true), SYS_OK);
    EXPECT_EQ(Text(*empty), "");

    // Setting two fields after UnSetAll flags just these two, so the XML holds only them; 'P' is
    // written as 80 and 'N' as 78.
    record.FormatSetHSyncPolarity('P');
    record.FormatSetVSyncPolarity('N');
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        auto polarities = EmptyStore();
        record.ToXML(*polarities, query, false);
        EXPECT_EQ(Text(*polarities), query == XML_QUERY_STATUS
                                         ? ""
                                         : "<VideoFormat Num=\"0\">\n<HSP>80</HSP>\n<VSP>78</VSP>\n</VideoFormat>\n")
            << query;
    }
}

TEST(VideoFormatSettings, callIFAppliesFlaggedFieldsInElementOrderInsideAChunk) {
    VideoFormatSettings record = FormatStandard("1920x1080i @50");
    RecordingTarget target;
    ASSERT_EQ(record.CallIF(&target), SYS_OK);
    // Eighteen field setters between the two brackets, in the same order as the XML elements. The
    // tri-level setter is not among them, so CallIF does not pass that adjustment on.
    const std::vector<std::string> all = {"Start", "Name",       "HFreq",    "HSync", "HActive", "HFP", "HTotal",
                                          "VFreq", "VSync",      "VActive",  "VFP",   "VTotal",  "HSP", "VSP",
                                          "AR",    "Interlaced", "PixelClk", "Type",  "VFEnum",  "End"};
    EXPECT_EQ(target.calls, all);

    record.UnSetAll();
    // The total is set before the name on purpose: the recorded calls still put Name first, which
    // shows that the order comes from the fields and not from when they were set.
    record.FormatSetVertTotalLines(1125);
    record.FormatSetName("Custom");
    RecordingTarget partial;
    // A refused field does not stop the pass. VTotal is still applied and the chunk still closed,
    // and the refusal comes back as the result, so a target can be left partly updated.
    partial.failing = "Name";
    EXPECT_EQ(record.CallIF(&partial), SYS_RANGE);
    EXPECT_EQ(partial.calls, (std::vector<std::string>{"Start", "Name", "VTotal", "End"}));
    EXPECT_EQ(record.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(VideoFormatSettings, callIFIntoAnotherRecordCopiesExactlyTheFlaggedFields) {
    VideoFormatSettings source = FormatStandard("1280x720p @60");
    // Clearing the flags keeps the values, so the source is still a full 720p record but offers
    // just the two fields set below.
    source.UnSetAll();
    source.FormatSetPixelClock(74.3f);
    source.FormatSetVertSyncLines(6);

    VideoFormatSettings target = FormatStandard("PAL (576i)");
    // The target's own flags are cleared and one unrelated field is set, so the XML at the end can
    // tell copied fields from fields that were already flagged.
    target.UnSetAll();
    target.FormatSetAspectRatio(1.5f);
    ASSERT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_STREQ(target.FormatGetName(), "PAL (576i)");
    EXPECT_EQ(target.FormatGetPixelClock(), 74.3f);
    EXPECT_EQ(target.FormatGetVertSyncLines(), 6);
    // 864 is the target's own line length. The source's 1650 was not flagged and must not come
    // across.
    EXPECT_EQ(target.FormatGetHorTotalPixels(), 864);

    auto store = EmptyStore();
    target.ToXML(*store, XML_QUERY_SETTINGS, false);
    // The copied fields are now flagged in the target too, because they went in through its
    // setters, and the earlier aspect ratio flag survives. 74.3 has no exact float form, hence
    // 74.300003.
    EXPECT_EQ(Text(*store), "<VideoFormat Num=\"0\">\n<VSync>6</VSync>\n<AR>1.500000</AR>\n"
                            "<PixelClk>74.300003</PixelClk>\n</VideoFormat>\n");
}

TEST(VideoFormatSettings, diffAndCallIFSkipsEqualValuesButStillBrackets) {
    VideoFormatSettings source = FormatStandard("1920x1080p @50");
    const VideoFormatSettings same = FormatStandard("1920x1080p @50");
    RecordingTarget target;
    ASSERT_EQ(source.DiffAndCallIF(&target, &same), SYS_OK);
    // Start and End are sent even when no field differs, so a target must cope with an empty
    // chunk.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Start", "End"}));

    const VideoFormatSettings other = FormatStandard("1920x1080i @50");
    RecordingTarget changed;
    ASSERT_EQ(source.DiffAndCallIF(&changed, &other), SYS_OK);
    // Both formats share the raster and the 50 Hz rate, so sync, active and total fields are left
    // out, as is the horizontal front porch. What remains still comes in element order.
    EXPECT_EQ(changed.calls, (std::vector<std::string>{"Start", "Name", "HFreq", "VFP", "Interlaced", "PixelClk",
                                                       "Type", "VFEnum", "End"}));

    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(nullptr, &same), SYS_NULL_ARGUMENT);
}

TEST(VideoFormatSettings, triLevelAdjustmentShortensListedFormatsOnce) {
    const struct {
        const char* name;
        unsigned short frontPorch;
        bool adjusted;
    } cases[] = {
        {"1280x720p @60", 70, true},    {"1920x1080i @50", 484, true}, {"1920x1080sF@23.98", 594, true},
        {"1920x1080p @48", 638, false}, {"1280x1024 @60", 48, false},
    };
    for (const auto& c : cases) {
        VideoFormatSettings record = FormatStandard(c.name);
        // The second call must have no effect, which is what the adjusted flag is for. 1280x720p
        // @60 goes from 110 to 70 pixels; taking the same 40 off again would leave 30.
        record.AdjustForTriLevelSync();
        record.AdjustForTriLevelSync();
        EXPECT_EQ(record.FormatGetHorFrPorchPixels(), c.frontPorch) << c.name;
        EXPECT_EQ(record.FormatGetAdjustedForTriLevelSync(), c.adjusted) << c.name;
    }
}

// The first case has no raster at all, so its number can come only from the name. "Custom" matches
// no row and falls back to raster, rate and scan: the same 1920x1080 at 59.94 gives 2708 for 'P'
// and 2901 for 'I'. A raster that matches nothing gives 1.
TEST(VideoFormatSettings, initVidFNumberUsesTheNameThenTheRaster) {
    const struct {
        const char* name;
        unsigned short hactive;
        unsigned short vactive;
        // The rate need not equal the table's value bit for bit: 59.94 finds the row that stores
        // 59.94006.
        float rate;
        signed char scan;
        int number;
    } cases[] = {
        {"1920x1080i @59.94", 0, 0, 20.0f, 'P', 2901},
        {"Custom", 1920, 1080, 59.94f, 'P', 2708},
        {"Custom", 1920, 1080, 59.94f, 'I', 2901},
        {"Custom", 1000, 1000, 60.0f, 'P', 1},
    };
    for (const auto& c : cases) {
        VideoFormatSettings record;
        record.FormatSetName(c.name);
        record.FormatSetHorActivePixels(c.hactive);
        record.FormatSetVertActiveLines(c.vactive);
        record.FormatSetVertFreq(c.rate);
        record.FormatSetInterlaced(c.scan);
        record.InitVidFNumber();
        EXPECT_EQ(record.FormatGetVidFNumber(), c.number) << c.name << " " << c.hactive;
    }
}

TEST(VideoFormatSettings, sampleClockLimitScalesTheLineUpToTheMaximumRatio) {
    VideoFormatSettings limited = FormatStandard("1280x720p @60");
    limited.UnSetAll();
    // 148.5 MHz over 45 kHz asks for 3300 samples a line, a ratio of 2; 2048 active samples allow only 1.6.
    ASSERT_EQ(limited.SetToMaxSampleClock(4000, 148500000), SYS_OK);
    // The ratio of 1.6 applies to the whole line: 1650 becomes 2640, 1280 becomes 2048, the front
    // porch goes from 110 to 176 and the sync from 40 to 64. The clock follows as 2640 samples at
    // 45 kHz, or 118.8 MHz.
    EXPECT_EQ(limited.FormatGetHorTotalPixels(), 2640);
    EXPECT_EQ(limited.FormatGetHorActivePixels(), 2048);
    EXPECT_EQ(limited.FormatGetHorFrPorchPixels(), 176);
    EXPECT_EQ(limited.FormatGetHorSyncPixels(), 64);
    EXPECT_FLOAT_EQ(limited.FormatGetPixelClock(), 118.8f);
    // Scaling changes several fields without flagging them, so a later CallIF on this record would
    // not send the new values.
    EXPECT_FALSE(limited.AnythingSet());

    VideoFormatSettings reduced = FormatStandard("1280x720p @60");
    // This clock allows 825 samples a line, half of 1650. The expected 824 and 639 are each one
    // below the exact halves, so the test pins the rounding as well as the ratio.
    ASSERT_EQ(reduced.ReduceToMaxSampleClock(0, 45000u * 825u), SYS_OK);
    EXPECT_EQ(reduced.FormatGetHorTotalPixels(), 824);
    EXPECT_EQ(reduced.FormatGetHorActivePixels(), 639);

    VideoFormatSettings untouched = FormatStandard("1280x720p @60");
    // Room for 2000 samples is more than the 1650 in use. Reducing must then leave the line alone,
    // where SetToMaxSampleClock would have stretched it.
    ASSERT_EQ(untouched.ReduceToMaxSampleClock(0, 45000u * 2000u), SYS_OK);
    EXPECT_EQ(untouched.FormatGetHorTotalPixels(), 1650);

    VideoFormatSettings noLineRate;
    EXPECT_EQ(noLineRate.SetToMaxSampleClock(4000, 148500000), SYS_RANGE);
}

// The result is the picture's aspect divided by width over height: for 720x480, 1.333333 / 1.5 =
// 0.888889. When either dimension is zero the aspect comes back unchanged, which avoids a division
// by zero.
TEST(VideoFormat, pixelAspectRatioDividesByTheActiveAspect) {
    EXPECT_NEAR(CalcPixelAspectRatio(1920, 1080, 1.777778f), 1.0f, 1e-6);
    EXPECT_NEAR(CalcPixelAspectRatio(720, 480, 1.333333f), 0.888889f, 1e-6);
    EXPECT_EQ(CalcPixelAspectRatio(0, 480, 1.5f), 1.5f);
    EXPECT_EQ(CalcPixelAspectRatio(720, 0, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(FormatStandard("PAL (576i)").FormatGetPixelAspectRatio(), 1.333333f / (720.0f / 576.0f));
}

TEST(VideoFormatContainer, newContainerIsEmptyWithTheClocksOfItsDefaults) {
    MessageCapture capture;
    VideoFormatContainer container;
    EXPECT_TRUE(container.IsEmpty());
    // The defaults are one pixel by one line at 20 Hz, progressive. That makes 20 pixels a second,
    // or 0.00002 MHz, and a line rate of 20 Hz.
    EXPECT_EQ(container.FormatGetPixelClock(), 0.00002f);
    EXPECT_EQ(container.FormatGetHorFreq(), 20u);
    EXPECT_EQ(container.CheckMinMaxAll(), SYS_OK);
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
}

// The clock is line length times frame lines times rate, in MHz, and is halved for 'I' and also
// for 'S': 858 x 525 x 59.94006 gives 27 MHz progressive and 13.5 interlaced. The line rate is the
// clock over the line length with the fraction dropped, so 31468.5 becomes 31468. A zero line
// length gives zero for both.
TEST(VideoFormatContainer, clocksFollowTheTotalsAndTheScan) {
    const struct {
        signed char scan;
        unsigned short htotal;
        unsigned short vtotal;
        float rate;
        float clock;
        unsigned int lineRate;
    } cases[] = {
        {'I', 858, 525, 59.94006f, 13.5f, 15734},
        {'P', 858, 525, 59.94006f, 27.0f, 31468},
        {'P', 2200, 1125, 60.0f, 148.5f, 67500},
        {'S', 2750, 1125, 47.95205f, 74.175824f, 26973},
        {'I', 0, 525, 50.0f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        const float clock = VideoFormatContainer::CalcPClkFromHtotVtotVFreq(c.scan, c.htotal, c.vtotal, c.rate);
        EXPECT_FLOAT_EQ(clock, c.clock) << c.htotal << c.scan;
        EXPECT_EQ(VideoFormatContainer::CalcHorizontalFreq(c.htotal, clock), c.lineRate) << c.htotal << c.scan;
    }

    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatContainer ntsc(Row("NTSC (480i)"), &rc);
    ASSERT_EQ(rc, SYS_OK);
    // Both clocks are wiped first, so the values read afterwards must have been worked out again
    // from the totals, the rate and the scan.
    ntsc.FormatSetPixelClock(0.0f);
    ntsc.FormatSetHorFreq(0);
    ntsc.CalcPixelClk();
    EXPECT_EQ(ntsc.FormatGetPixelClock(), 13.5f);
    EXPECT_EQ(ntsc.FormatGetHorFreq(), 15734u);
}

// Every standard row but the two 720p rows whose 4125-pixel line exceeds the 4095 limit passes every check.
TEST(VideoFormatContainer, everyStandardRowPassesItsChecksSilently) {
    for (const tag_vidf& row : vidfDefaults) {
        // The expectation is taken from the row's own line length and not from a list of names, so
        // it keeps up with changes to the table.
        const bool overLong = row.usHorTotalPixels > VIDF_TOTAL_MAX;
        // A new capture for each row keeps one row's messages from being blamed on the next, and
        // it exists before the constructor runs its checks.
        MessageCapture capture;
        tag_eSysErrors rc = SYS_FAILURE;
        VideoFormatContainer container(row, &rc);
        EXPECT_EQ(rc, overLong ? SYS_VIDF_HTOTAL_FINAL : SYS_OK) << row.szName;
        if (overLong)
            EXPECT_EQ(capture.All(), "ERROR: VideoFormatContainer: HTotal check Failed... 4125\r\n\n") << row.szName;
        else
            EXPECT_TRUE(capture.Messages().empty()) << row.szName << ": " << capture.All();
    }
}

// One refused setter call with the code and message it must give. The call is stored as a
// function, so setters with different argument types fit in one table.
struct SetterCase {
    const char* what;
    std::function<int(VideoFormatContainer&)> set;
    int code;
    const char* message; // refused: a fragment of the message; accepted: unused
};

// Names the case in test listings; the default would print its bytes, pointers included.
void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.what;
}

class ContainerSetters : public ::testing::TestWithParam<SetterCase> {
protected:
    // 1920x1080p @60: line 2200 = 1920 active + 88 front porch + 192 position; frame 1125 = 1080 + 4 + 41.
    VideoFormatContainer Container() {
        tag_eSysErrors rc = SYS_FAILURE;
        VideoFormatContainer container(Row("1920x1080p @60"), &rc);
        EXPECT_EQ(rc, SYS_OK);
        // The constructor leaves fields flagged; clearing them lets a test see whether a setter
        // flagged anything.
        container.UnSetAll();
        return container;
    }
};

// A setter must finish its range check before it writes. Comparing the whole structure, not just
// the field named in the case, also catches neighbours such as the front porch or the clocks being
// recalculated too early.
TEST_P(ContainerSetters, refusalChangesNothing) {
    const SetterCase& c = GetParam();
    VideoFormatContainer container = Container();
    // Copied by value, so later changes in the container cannot reach it.
    const tag_vidf before = *container.FormatGetVideoFormatStruct();
    MessageCapture capture;
    EXPECT_EQ(c.set(container), c.code);
    EXPECT_EQ(std::memcmp(&before, container.FormatGetVideoFormatStruct(), sizeof before), 0);
    EXPECT_FALSE(container.AnythingSet());
    EXPECT_TRUE(capture.Contains(c.message)) << capture.All();
}

// The limits in the messages come from the fixture's geometry. Sync may reach the position, 192;
// active may absorb the front porch, 1920 + 88 = 2008; the total needs active plus position, 1920
// + 192 = 2112. The position runs from the sync width, 88, to 192 + 88 = 280. Vertically the same
// rules give 41, 1084, 1121 and 5 to 45. Cases sit one step outside a limit where the field is a
// whole number.
INSTANTIATE_TEST_SUITE_P(
    VideoFormatContainer, ContainerSetters,
    ::testing::Values(
        SetterCase{"hsyncZero", [](auto& c) { return c.FormatSetHorSyncPixels(0); }, SYS_VIDF_HSYNC,
                   "VideoFormatContainer: 0 out of range. HSYNC pixels[1...192]"},
        SetterCase{"hsyncAbovePosition", [](auto& c) { return c.FormatSetHorSyncPixels(193); }, SYS_VIDF_HSYNC,
                   "HSYNC pixels[1...192]"},
        SetterCase{"hactiveAboveFrontPorch", [](auto& c) { return c.FormatSetHorActivePixels(2009); }, SYS_VIDF_HACTIVE,
                   "VideoFormatContainer: 2009 out of range. HActive pixels[0...2008]"},
        SetterCase{"htotalBelowActivePlusPosition", [](auto& c) { return c.FormatSetHorTotalPixels(2111); },
                   SYS_VIDF_HTOTAL, "VideoFormatContainer: 2111 out of range. HTOTAL pixels[2112...4095]"},
        SetterCase{"htotalAboveLimit", [](auto& c) { return c.FormatSetHorTotalPixels(4096); }, SYS_VIDF_HTOTAL,
                   "HTOTAL pixels[2112...4095]"},
        SetterCase{"hposBelowSync", [](auto& c) { return c.FormatSetHorPositionPixels(87); }, SYS_VIDF_HPOS,
                   "VideoFormatContainer: 87 out of range. HPOS pixels[88...280]"},
        SetterCase{"hposIntoActive", [](auto& c) { return c.FormatSetHorPositionPixels(281); }, SYS_VIDF_HPOS,
                   "HPOS pixels[88...280]"},
        SetterCase{"vsyncAbovePosition", [](auto& c) { return c.FormatSetVertSyncLines(42); }, SYS_VIDF_VSYNC,
                   "VideoFormatContainer: 42 out of range. VSync lines[1...41]"},
        SetterCase{"vactiveAboveFrontPorch", [](auto& c) { return c.FormatSetVertActiveLines(1085); }, SYS_VIDF_VACTIVE,
                   "VideoFormatContainer: 1085 out of range.\r\nVActive Lines[0...1084]"},
        SetterCase{"vtotalBelowActivePlusPosition", [](auto& c) { return c.FormatSetVertTotalLines(1120); },
                   SYS_VIDF_VTOTAL, "VideoFormatContainer: 1120 out of range. VTOTAL lines[1121...4095]"},
        SetterCase{"vposIntoActive", [](auto& c) { return c.FormatSetVertPositionLines(46); }, SYS_VIDF_VPOS,
                   "VideoFormatContainer: 46 out of range. Vertical Position lines[5...45]"},
        SetterCase{"vfreqJustAbove", [](auto& c) { return c.FormatSetVertFreq(140.01f); }, SYS_VIDF_FREQ,
                   "VideoFormatContainer: 140.01 out of range.\r\n VertFreq[20.00...140.00]"},
        SetterCase{"vfreqJustBelow", [](auto& c) { return c.FormatSetVertFreq(19.99f); }, SYS_VIDF_FREQ,
                   "VertFreq[20.00...140.00]"},
        SetterCase{"scanLetter", [](auto& c) { return c.FormatSetInterlaced('X'); }, SYS_VIDF_INTERLACED,
                   "VideoFormatSettings: Interlaced flag X out of range. [I/P/S]"},
        SetterCase{"aspectAbove", [](auto& c) { return c.FormatSetAspectRatio(1000.5f); }, SYS_VIDF_ASPECT,
                   "VideoFormatSettings: 1000.50 out of range. AspectRatio [0.000000...1000.000000]"},
        SetterCase{"aspectNegative", [](auto& c) { return c.FormatSetAspectRatio(-0.1f); }, SYS_VIDF_ASPECT,
                   "AspectRatio"},
        SetterCase{"hPolarityBetweenNAndP", [](auto& c) { return c.FormatSetHSyncPolarity('O'); },
                   SYS_VIDF_HSYNC_POLARITY, "VideoFormatSettings: O out of range. H Polarity [N or P]"},
        SetterCase{"vPolarity", [](auto& c) { return c.FormatSetVSyncPolarity('p'); }, SYS_VIDF_VSYNC_POLARITY,
                   "VideoFormatSettings: p out of range. V Polarity [N or P]"}),
    [](const auto& info) { return info.param.what; });

// When the active size, total or position changes, the front porch takes up the difference, so the
// picture does not move unless the position itself is set. Each block starts from a new container
// so that changes do not add up across blocks.
TEST(VideoFormatContainer, acceptedGeometryKeepsThePositionOfThePicture) {
    tag_eSysErrors rc = SYS_FAILURE;
    const tag_vidf row = Row("1920x1080p @60");

    VideoFormatContainer active(row, &rc);
    ASSERT_EQ(active.FormatSetHorActivePixels(1280), SYS_OK);
    // 2200 - 1280 - 192 = 728. The line length is unchanged, so the clock stays at 148.5.
    EXPECT_EQ(active.FormatGetHorFrPorchPixels(), 728);
    EXPECT_EQ(active.FormatGetHorPositionPixels(), 192);
    EXPECT_EQ(active.FormatGetPixelClock(), 148.5f);

    VideoFormatContainer total(row, &rc);
    total.UnSetAll();
    ASSERT_EQ(total.FormatSetHorTotalPixels(2300), SYS_OK);
    // 2300 - 1920 - 192 = 188. The longer line raises the clock to 155.25 MHz, while the line
    // rate, which depends on frame lines and refresh rate, stays at 67500.
    EXPECT_EQ(total.FormatGetHorFrPorchPixels(), 188);
    EXPECT_EQ(total.FormatGetHorPositionPixels(), 192);
    EXPECT_FLOAT_EQ(total.FormatGetPixelClock(), 155.25f);
    EXPECT_EQ(total.FormatGetHorFreq(), 67500u);
    // Fields that were recalculated are flagged along with the one that was set, so CallIF passes
    // on a consistent set. Vertical fields that took no part stay unflagged.
    EXPECT_TRUE(total.FormatGetSettings().IsSet(VIDF_FIELD_HOR_FR_PORCH));
    EXPECT_TRUE(total.FormatGetSettings().IsSet(VIDF_FIELD_PIXEL_CLOCK));
    EXPECT_FALSE(total.FormatGetSettings().IsSet(VIDF_FIELD_VERT_TOTAL));

    VideoFormatContainer lines(row, &rc);
    ASSERT_EQ(lines.FormatSetVertActiveLines(720), SYS_OK);
    // 1125 - 720 - 41 = 364. Moving the position to 5, its lowest value because the sync takes 5
    // lines, then gives 1125 - 720 - 5 = 400.
    EXPECT_EQ(lines.FormatGetVertFrPorchLines(), 364);
    ASSERT_EQ(lines.FormatSetVertPositionLines(5), SYS_OK);
    EXPECT_EQ(lines.FormatGetVertFrPorchLines(), 400);

    VideoFormatContainer rate(row, &rc);
    // Both ends of the rate range are accepted. At 20 Hz the clock is 2200 x 1125 x 20, or 49.5
    // MHz; switching to 'I' halves it and brings the line rate to 24.75 MHz / 2200 = 11250.
    EXPECT_EQ(rate.FormatSetVertFreq(140.0f), SYS_OK);
    EXPECT_EQ(rate.FormatSetVertFreq(20.0f), SYS_OK);
    EXPECT_FLOAT_EQ(rate.FormatGetPixelClock(), 49.5f);
    ASSERT_EQ(rate.FormatSetInterlaced('I'), SYS_OK);
    EXPECT_FLOAT_EQ(rate.FormatGetPixelClock(), 24.75f);
    EXPECT_EQ(rate.FormatGetHorFreq(), 11250u);
}

struct CheckCase {
    const char* what;
    // Works on a plain record, whose setters store these values without comparing them with other
    // fields or recalculating any, so the fault arrives unchanged at the container's constructor.
    std::function<void(VideoFormatSettings&)> spoil;
    int code;
};

// Names the case in test listings; the default would print its bytes, pointers included.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.what;
}

class ContainerCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ContainerCheck, reportsTheLastFailingCheck) {
    const CheckCase& c = GetParam();
    VideoFormatSettings record = FormatStandard("1920x1080p @60");
    // The record is spoiled before the capture begins, so the text shown on a failure comes from
    // the container's checks alone.
    c.spoil(record);
    MessageCapture capture;
    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatContainer container(record, &rc);
    EXPECT_EQ(rc, c.code) << capture.All();
}

// The line rate may differ from the calculated 67500 by up to 1000: 66500 passes and 66499 does
// not. A wrong pixel clock alone is no error. Totals above 4095 give the _FINAL codes here, not
// the codes that the container's setters return.
INSTANTIATE_TEST_SUITE_P(
    VideoFormatContainer, ContainerCheck,
    ::testing::Values(
        CheckCase{"standard", [](auto&) {}, SYS_OK},
        CheckCase{"emptyName", [](auto& r) { r.FormatSetName(""); }, SYS_VIDF_NAME},
        CheckCase{"hsyncZero", [](auto& r) { r.FormatSetHorSyncPixels(0); }, SYS_VIDF_HSYNC},
        CheckCase{"hsyncIntoActive", [](auto& r) { r.FormatSetHorSyncPixels(193); }, SYS_VIDF_HSYNC},
        CheckCase{"vsyncZero", [](auto& r) { r.FormatSetVertSyncLines(0); }, SYS_VIDF_VSYNC},
        CheckCase{"htotalAboveLimit", [](auto& r) { r.FormatSetHorTotalPixels(4096); }, SYS_VIDF_HTOTAL_FINAL},
        CheckCase{"vtotalAboveLimit", [](auto& r) { r.FormatSetVertTotalLines(4096); }, SYS_VIDF_VTOTAL_FINAL},
        CheckCase{"lineRateOff", [](auto& r) { r.FormatSetHorFreq(66499); }, SYS_VIDF_FREQ},
        CheckCase{"lineRateJustInside", [](auto& r) { r.FormatSetHorFreq(66500); }, SYS_OK},
        CheckCase{"clockOffOnlyWarns", [](auto& r) { r.FormatSetPixelClock(148.8f); }, SYS_OK},
        CheckCase{"hPolarityO", [](auto& r) { r.FormatSetHSyncPolarity('O'); }, SYS_OK},
        CheckCase{"hPolarity", [](auto& r) { r.FormatSetHSyncPolarity('X'); }, SYS_VIDF_HSYNC_POLARITY},
        CheckCase{"vPolarity", [](auto& r) { r.FormatSetVSyncPolarity('A'); }, SYS_VIDF_VSYNC_POLARITY},
        CheckCase{"aspect", [](auto& r) { r.FormatSetAspectRatio(1000.1f); }, SYS_VIDF_ASPECT},
        CheckCase{"scan", [](auto& r) { r.FormatSetInterlaced('p'); }, SYS_VIDF_INTERLACED},
        // The clocks are not tested once the geometry has failed, so the name's code stays.
        CheckCase{"nameAndLineRate",
                  [](auto& r) {
                      r.FormatSetName("");
                      r.FormatSetHorFreq(1000);
                  },
                  SYS_VIDF_NAME},
        CheckCase{"nameAndScan",
                  [](auto& r) {
                      // The scan check still runs after the name has failed, and its code replaces
                      // the earlier one, so callers see the last failure and not the first.
                      r.FormatSetName("");
                      r.FormatSetInterlaced('x');
                  },
                  SYS_VIDF_INTERLACED}),
    [](const auto& info) { return info.param.what; });

TEST(VideoFormatContainer, typeAboveThirtyTwoFromARowFailsTheCheck) {
    tag_vidf row = Row("640x480 @60");
    // Writing the field directly goes around FormatSetType, which refuses anything above 32. The
    // value therefore reaches the container's check, which reports it in hexadecimal, 64 as 0x40.
    row.eType = eFormatType{64};
    MessageCapture capture;
    tag_eSysErrors rc = SYS_OK;
    VideoFormatContainer container(row, &rc);
    EXPECT_EQ(rc, SYS_VIDF_TYPE);
    EXPECT_TRUE(capture.Contains("VideoFormatContainer: Type check Failed... 0x40"));
}

TEST(VideoFormatContainer, clockMismatchIsOnlyAWarning) {
    VideoFormatSettings record = FormatStandard("1920x1080p @60");
    record.FormatSetPixelClock(148.8f);
    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatContainer container(record, &rc);
    // Created after the container, so the warning found below comes from the explicit check and
    // not from the one made during construction.
    MessageCapture capture;
    EXPECT_EQ(container.CheckClkFrequencies(), SYS_OK);
    EXPECT_TRUE(capture.Contains("WARNING: 1920x1080p @60, Pixel Clock Check: vidf=148.8000, calc=148.5000"))
        << capture.All();

    // Setting the line rate leaves the pixel clock at 148.8. The check derives its expected line
    // rate from that stored clock, 148.8 MHz / 2200 = 67636, and not from 1125 lines at 60 Hz.
    container.FormatSetHorFreq(60000);
    // Drops the earlier warning so that the next match can only come from the second check.
    capture.Clear();
    EXPECT_EQ(container.CheckClkFrequencies(), SYS_VIDF_FREQ);
    EXPECT_TRUE(capture.Contains("VideoFormatContainer: HFreq Check:  vidf 60000, calc 67636")) << capture.All();
}

TEST(VideoFormatContainer, rangeGettersFollowTheCurrentFields) {
    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatContainer container(Row("1920x1080p @60"), &rc);
    unsigned short min = 0;
    unsigned short max = 0;
    // The upper limits follow from the clock passed in: 165 MHz over 67500 lines a second allows
    // 2444 pixels, and over 2200 x 60 allows 1250 lines. The lower limits, 2112 and 1121, are
    // those that the total setters enforce.
    container.FormatGetHorTotalPixelsMinMax(&min, &max, 165.0f);
    EXPECT_EQ(min, 2112);
    EXPECT_EQ(max, 2444);
    container.FormatGetVertTotalLinesMinMax(&min, &max, 165.0f);
    EXPECT_EQ(min, 1121);
    EXPECT_EQ(max, 1250);

    // Active plus front porch is the active maximum until that sum reaches 4096.
    container.FormatSetHorFrPorchPixels(2175);
    container.FormatGetHorActivePixelsMinMax(&min, &max);
    EXPECT_EQ(max, 4095);
    // 1920 + 2176 is 4096, one over the limit, so the maximum is held at 4095. The step before
    // reached 4095 by the sum itself, which tests both sides of the switch.
    container.FormatSetHorFrPorchPixels(2176);
    container.FormatGetHorActivePixelsMinMax(&min, &max);
    EXPECT_EQ(max, 4095);
    container.FormatSetVertFrPorchLines(100);
    container.FormatGetVertActiveLinesMinMax(&min, &max);
    // The vertical maximum is formed the same way, 1080 + 100, well below the point where the
    // limit applies.
    EXPECT_EQ(max, 1180);
}

// Conversion sets the scan to 'P' and recalculates the clocks, which doubles them for 'I' and 'S'
// formats: NTSC goes from 13.5 to 27 MHz. Name and type change for some formats, while others,
// such as "NTSC - 16:9" and the sF row, keep their name. A format that is already progressive
// comes through unchanged.
TEST(VideoFormatContainer, convertsInterlacedFormatsToProgressive) {
    const struct {
        const char* name;
        const char* progressive;
        int type;
        float clock;
        unsigned int lineRate;
    } cases[] = {
        {"NTSC (480i)", "720x480p", 2, 27.0f, 31468},           {"PAL (576i)", "720x575p", 2, 27.0f, 31250},
        {"NTSC - 16:9", "NTSC - 16:9", 2, 27.0f, 31468},        {"1920x1080i @50", "1920x1080p @50", 8, 148.5f, 56250},
        {"1920x1080sF@25", "1920x1080sF@25", 8, 148.5f, 56250}, {"1280x720p @50", "1280x720p @50", 4, 74.25f, 37500},
    };
    for (const auto& c : cases) {
        tag_eSysErrors rc = SYS_FAILURE;
        VideoFormatContainer container(Row(c.name), &rc);
        ASSERT_EQ(container.FormatConvertToProgressive(), SYS_OK);
        EXPECT_STREQ(container.FormatGetName(), c.progressive);
        EXPECT_EQ(container.FormatGetInterlaced(), 'P') << c.name;
        EXPECT_EQ(container.FormatGetType(), c.type) << c.name;
        EXPECT_FLOAT_EQ(container.FormatGetPixelClock(), c.clock) << c.name;
        EXPECT_EQ(container.FormatGetHorFreq(), c.lineRate) << c.name;
    }
}

// The sF row separates the two scan tests: it does not count as interlaced but does count for
// IsInterlacedOrPsF. 720x576p shows that a low line count alone does not make a format SD.
TEST(VideoFormatContainer, scanPredicates) {
    const struct {
        const char* name;
        bool interlaced;
        bool interlacedOrPsF;
        bool sd;
    } cases[] = {
        {"NTSC (480i)", true, true, true},
        {"720x576p", false, false, false},
        {"1920x1080sF@24", false, true, false},
        {"1920x1080i @60", true, true, false},
    };
    for (const auto& c : cases) {
        tag_eSysErrors rc = SYS_FAILURE;
        const VideoFormatContainer container(c.name, &rc);
        ASSERT_EQ(rc, SYS_OK);
        EXPECT_EQ(container.IsInterlaced(), c.interlaced) << c.name;
        EXPECT_EQ(container.IsInterlacedOrPsF(), c.interlacedOrPsF) << c.name;
        EXPECT_EQ(container.IsSDFormat(), c.sd) << c.name;
    }
}

TEST(VideoFormatContainer, selfTestRestoresAStandardFormat) {
    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatContainer container(Row("1920x1080p @60"), &rc);
    // This must be a copy, because the self test works on the same container and the comparison
    // needs the values from before it.
    const tag_vidf before = *container.FormatGetVideoFormatStruct();
    MessageCapture capture;
    EXPECT_EQ(container.TestFormatClass(), SYS_OK);
    EXPECT_TRUE(capture.Contains("FORMAT TEST PASSED")) << capture.All();
    // The self test has to pass without reporting any error on the way, not merely end with the
    // right verdict.
    EXPECT_FALSE(capture.Contains("ERROR")) << capture.All();
    const tag_vidf& after = *container.FormatGetVideoFormatStruct();
    EXPECT_STREQ(after.szName, before.szName);
    EXPECT_EQ(after.usHorFrPorchPixels, before.usHorFrPorchPixels);
    EXPECT_EQ(after.usVertFrPorchLines, before.usVertFrPorchLines);
    EXPECT_EQ(after.usHorTotalPixels, before.usHorTotalPixels);
}

TEST(VideoFormatContainer, fromAGetInterfaceCopiesEverythingThenChecks) {
    VideoFormatSettings record = FormatStandard("1280x720p @60");
    // Adjusting first gives the record a front porch of 70 that no plain table lookup would
    // produce, so the checks below show that the value and its adjusted flag were both copied from
    // the record.
    record.AdjustForTriLevelSync();
    tag_eSysErrors rc = SYS_FAILURE;
    VideoFormatContainer container(&record, &rc);
    EXPECT_EQ(rc, SYS_OK);
    EXPECT_EQ(container.FormatGetHorFrPorchPixels(), 70);
    EXPECT_TRUE(container.FormatGetAdjustedForTriLevelSync());

    // The cast selects the interface constructor; a bare nullptr would fit the one that takes a
    // name as well. A null source gives SYS_MISSING_IF and leaves an empty container that can
    // still be queried.
    VideoFormatContainer none(static_cast<const VideoFormatGetIF*>(nullptr), &rc);
    EXPECT_EQ(rc, SYS_MISSING_IF);
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace

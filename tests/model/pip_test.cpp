/*
 * Exercises picture-in-picture geometry and the records and handler built on it. The first tests
 * call the free functions that derive ratios, sizes, centred windows and size limits. Later ones
 * drive a settings record through defaults, copying, diffing and XML output, then let a handler
 * change that record from XML sections and console lines. Records keep a flag beside each value,
 * and a settings query writes just the flagged fields, so many tests clear the flags first and
 * then read the XML text to see what a call touched. Fixtures build on one another: the console
 * tests reuse the record, status and command objects of the XML tests.
 */
#include "model/PIP.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// EXPECT_EQ rather than ASSERT_EQ because a fatal assertion can only be used in a function
// returning void. An unknown name is therefore reported, and the test goes on with the format as
// SetFormatByName left it.
VideoFormatSettings PipFormat(const char* name) {
    VideoFormatSettings format;
    EXPECT_EQ(format.SetFormatByName(name), SYS_OK) << name;
    return format;
}

// Value snapshot of a rectangle, so that one comparison covers position and size together.
// Positions are signed because a window may start left of or above the raster, as in the -10 and
// -20 cases below.
struct PipWindow {
    int hpos, vpos;
    unsigned hsize, vsize;
    bool operator==(const PipWindow&) const = default;
};

// Must stay in the same namespace as PipWindow: GoogleTest finds it by argument-dependent lookup
// and would otherwise print a failing window as raw bytes.
std::ostream& operator<<(std::ostream& out, const PipWindow& w) {
    return out << w.hpos << "," << w.vpos << " " << w.hsize << "x" << w.vsize;
}

// Reads the four values at the moment of the call, so a later change to the record does not alter
// the snapshot. The pointer must not be null.
PipWindow Of(RectGetIF* rect) {
    return {rect->GetHPos(), rect->GetVPos(), rect->GetHSize(), rect->GetVSize()};
}

TEST(PIPGeometry, aspectRatioSnapsToAStandardRatioWithinOnePixel) {
    const struct {
        unsigned width, height;
        float pixelAspect;
        unsigned ratio;
        bool nonStandard;
    } cases[] = {
        {1441, 1080, 1.0f, 1333, false}, {1442, 1080, 1.0f, 1335, true},
        {503, 500, 1.0f, 1006, true},    {501, 500, 1.0f, 1000, false},
        {500, 501, 1.0f, 1000, false}, // a tall window brackets through its height
        {1920, 1080, 1.0f, 1778, false}, {720, 480, CalcPixelAspectRatio(720, 480, 1.333333f), 1333, false},
        {0, 1, 1.0f, 0, true}, // the one-line bracket has no upper end
    };
    for (const auto& c : cases) {
        // Neither start value can pass by accident: 9 is no expected ratio, and the flag starts as
        // the opposite of what the row expects, so an output that is not written fails the check.
        unsigned ratio = 9;
        bool nonStandard = !c.nonStandard;
        EXPECT_TRUE(SmartCalcAspectRatio(c.width, c.height, c.pixelAspect, &ratio, &nonStandard));
        EXPECT_EQ(ratio, c.ratio) << c.width << "x" << c.height;
        EXPECT_EQ(nonStandard, c.nonStandard) << c.width << "x" << c.height;
        // The overload without a pixel aspect has to agree with square pixels, so just the rows
        // with exactly 1.0 are repeated through it. The exact float comparison works because those
        // rows hold the same literal.
        if (c.pixelAspect == 1.0f) {
            unsigned plain = 0;
            EXPECT_TRUE(SmartCalcAspectRatio(c.width, c.height, &plain, &nonStandard));
            EXPECT_EQ(plain, c.ratio) << c.width << "x" << c.height;
        }
    }

    unsigned ratio = 7;
    bool nonStandard = false;
    EXPECT_FALSE(SmartCalcAspectRatio(1920, 0, &ratio, &nonStandard));
    EXPECT_EQ(ratio, 7u) << "no height: the outputs are not written";
    EXPECT_FALSE(nonStandard);
}

TEST(PIPGeometry, sizesFromAspectRoundHalfAwayFromZeroAndKeepSixteenBits) {
    // A width is aspect * height / pixel aspect. In the second row 1.333 * 1080 = 1439.64, divided
    // by about 1.000125 gives 1439.46 and so 1439; multiplying instead would have rounded to 1440.
    // The 70000 row keeps the low sixteen bits, 4464. A zero divisor yields 0 rather than an
    // infinite size.
    const struct {
        bool horizontal;
        float aspect;
        unsigned size;
        float pixelAspect;
        unsigned short expected;
    } cases[] = {
        {true, 1.5f, 1, 1.0f, 2}, // 1.5 rounds up, not down
        {true, 1.333f, 1080, 1.778f / (1920.0f / 1080.0f), 1439},
        {true, 1.0f, 70000, 1.0f, 70000 & 0xFFFF},
        {true, 1.5f, 100, 0.0f, 0}, // no pixel aspect
        {false, 2.0f, 5, 1.0f, 3},  // 2.5 rounds up
        {false, 1.778f, 1024, 1.333f / (1024.0f / 768.0f), 576},
        {false, 0.0f, 100, 1.0f, 0}, // no aspect
    };
    for (const auto& c : cases) {
        // Held in the functions' sixteen-bit width, so that the wrapped value is compared and not
        // a wider one.
        const unsigned short size = c.horizontal ? CalcHSizeFromPixelAR(c.aspect, c.size, c.pixelAspect)
                                                 : CalcVSizeFromPixelAR(c.aspect, c.size, c.pixelAspect);
        EXPECT_EQ(size, c.expected) << (c.horizontal ? "H " : "V ") << c.aspect << " " << c.size;
    }
}

TEST(PIPGeometry, defaultOutputWindowIsTheLargestCentredFit) {
    // The window takes the full width or the full height and halves the rest for its offset. For
    // 4:3 in 1920x1080 the width is 1439, and (1920 - 1439) / 2 = 240 after dropping the half. For
    // 16:9 in 1024x768 the height is 576, and (768 - 576) / 2 = 96. A NaN aspect ends with height
    // 0, hence the offset 480 / 2 = 240.
    const struct {
        const char* name;
        float aspect;
        unsigned hActive, vActive;
        float pixelAspect;
        int result;
        PipWindow window;
    } cases[] = {
        {"4:3 pillar-boxed in 16:9", 1.333f, 1920, 1080, 1.778f / (1920.0f / 1080.0f), SYS_OK, {240, 0, 1439, 1080}},
        {"16:9 fills 16:9", 1.778f, 1920, 1080, 1.778f / (1920.0f / 1080.0f), SYS_OK, {0, 0, 1920, 1080}},
        {"16:9 letter-boxed in 4:3", 1.778f, 1024, 768, 1.333f / (1024.0f / 768.0f), SYS_OK, {0, 96, 1024, 576}},
        {"undecidable aspect letter-boxes",
         std::numeric_limits<float>::quiet_NaN(),
         640,
         480,
         1.0f,
         SYS_OK,
         {0, 240, 640, 0}},
        {"no pixel aspect", 1.333f, 1920, 1080, 0.0f, SYS_FAILURE, {-1, -1, 1, 1}},
        {"no lines", 1.333f, 1920, 0, 1.0f, SYS_FAILURE, {-1, -1, 1, 1}},
    };
    for (const auto& c : cases) {
        // The failing rows expect exactly these values back, which shows that a failure leaves all
        // four outputs unwritten.
        PipWindow w{-1, -1, 1, 1};
        EXPECT_EQ(GetDefaultOWIN(c.aspect, c.hActive, c.vActive, c.pixelAspect, w.hpos, w.vpos, w.hsize, w.vsize),
                  c.result)
            << c.name;
        EXPECT_EQ(w, c.window) << c.name;
    }

    // The overload taking two formats works from the formats' own aspect ratios. It gives a width
    // of 1440 where the first table row gives 1439, because that row passes the rounded 1.333.
    PipWindow w{};
    ASSERT_EQ(GetDefaultOWIN(PipFormat("720x480p"), PipFormat("1920x1080i @59.94"), w.hpos, w.vpos, w.hsize, w.vsize),
              SYS_OK);
    EXPECT_EQ(w, (PipWindow{240, 0, 1440, 1080})) << "the input's aspect in the output's raster";
}

TEST(PIPGeometry, windowLimitsAllowAtMostThirtyTwoTimesEnlargement) {
    // For an input window, size is the output size it must fill: 100 needs at least 4, since 100 /
    // 3 is over 33 times. Size 32 needs 2, because 1 would be a factor of exactly 32. The upper
    // limit is the input size, capped at 3840. For an output window the maximum stays just under
    // 32 times the input, 15995 for 500 where 500 * 32 is 16000, and is capped at 32767. Sizes 0
    // and 1 share the maximum 31.
    const struct {
        bool iwin;
        unsigned short inputSize;
        unsigned size;
        unsigned min, max;
    } cases[] = {
        {true, 1920, 100, 4, 1920}, {true, 1920, 0, 0, 1920}, {true, 1920, 32, 2, 1920},  {true, 100, 1, 0, 100},
        {true, 4000, 0, 0, 3840},   {false, 0, 0, 0, 31},     {false, 0, 3000, 0, 32767}, {false, 0, 7680, 2, 32767},
        {false, 0, 500, 0, 15995},  {false, 0, 1, 0, 31},     {false, 0, 3841, 2, 32767},
    };
    for (const auto& c : cases) {
        // 99 appears in no row, so a limit that is not written shows up as a mismatch.
        unsigned min = 99;
        unsigned max = 99;
        EXPECT_EQ(c.iwin ? GetMinMaxForIWIN(c.inputSize, c.size, &min, &max) : GetMinMaxForOWIN(c.size, &min, &max),
                  SYS_OK);
        EXPECT_EQ(min, c.min) << (c.iwin ? "IWIN " : "OWIN ") << c.inputSize << " " << c.size;
        EXPECT_EQ(max, c.max) << (c.iwin ? "IWIN " : "OWIN ") << c.inputSize << " " << c.size;
    }
    unsigned value = 0;
    EXPECT_EQ(GetMinMaxForOWIN(10, &value, nullptr), SYS_NULL_ARGUMENT);
}

TEST(PIPSettings, newRecordLeavesTheAspectRatioToTheParent) {
    PIPSettings pip;
    EXPECT_EQ(pip.GetDataLabel(), DL_PIP);
    auto store = EmptyStore();
    // Not recursive, so just the record's own two aspect fields could appear here. Flags in the
    // child records do not show in this text.
    ASSERT_EQ(pip.ToXML(*store, XML_QUERY_SETTINGS, false), SYS_OK);
    EXPECT_EQ(Text(*store), "") << "no aspect ratio flagged yet";

    // Clearing the three rectangles leaves the mask as the one child that can still report
    // something, which proves that AnythingSet looks into the children. The later UnSetAll on the
    // record has to reach the mask too.
    pip.GetIWINRectSettings()->UnSetAll();
    pip.GetOWINRectSettings()->UnSetAll();
    pip.GetUncroppedOWINRectSettings()->UnSetAll();
    EXPECT_TRUE(pip.AnythingSet()) << "the mask's zeros are flagged";
    pip.UnSetAll();
    EXPECT_FALSE(pip.AnythingSet());
}

TEST(PIPSettings, initWritesTheDefaultWindowsOfA720pPictureIn1080i) {
    // Built with number 3 and then initialised with 0: the XML below carries Num="0", so Init
    // replaces the number given to the constructor.
    PIPSettings pip(3, DL_PIP);
    pip.Init(0, DL_PIP);
    EXPECT_EQ(Of(pip.GetIWINRectGetIF()), (PipWindow{0, 0, 1280, 720}));
    EXPECT_EQ(Of(pip.GetOWINRectGetIF()), (PipWindow{0, 0, 1920, 1080}));
    EXPECT_EQ(Of(pip.GetUncroppedOWINRectGetIF()), (PipWindow{0, 0, 1920, 1080}));
    EXPECT_EQ(pip.GetAspectRatioType(), ASPECT_RATIO_16_9);
    EXPECT_FLOAT_EQ(pip.GetCustomAspectRatio(), 1.778f);

    auto store = EmptyStore();
    ASSERT_EQ(pip.ToXML(*store, XML_QUERY_ALL, true), SYS_OK);
    // PipAR is the ratio type written as thousandths, PipCustomAR the same ratio as a float. The
    // text also fixes the order of the children and the element spelling Vpos, which the parsing
    // tests below use as well.
    EXPECT_EQ(Text(*store),
              "<PIP Num=\"0\">\n<PipAR>1778</PipAR>\n<PipCustomAR>1.778000</PipCustomAR>\n"
              "<IWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>1280</HSize>\n<VSize>720</VSize>\n"
              "</IWIN>\n"
              "<OWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>1920</HSize>\n<VSize>1080</VSize>\n"
              "</OWIN>\n"
              "<UncroppedOWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>1920</HSize>\n"
              "<VSize>1080</VSize>\n</UncroppedOWIN>\n"
              "<PipMask Num=\"0\">\n<MaskLeft>0.000000</MaskLeft>\n<MaskRight>0.000000</MaskRight>\n"
              "<MaskTop>0.000000</MaskTop>\n<MaskBottom>0.000000</MaskBottom>\n</PipMask>\n</PIP>\n");

    // The same record without recursion: its own fields stay and the four child sections drop out.
    auto flat = EmptyStore();
    pip.ToXML(*flat, XML_QUERY_SETTINGS, false);
    EXPECT_EQ(Text(*flat), "<PIP Num=\"0\">\n<PipAR>1778</PipAR>\n<PipCustomAR>1.778000</PipCustomAR>\n</PIP>\n");
}

TEST(PIPSettings, defaultsFollowTheInputAndOutputFormats) {
    // In the second row a 16:9 picture goes into the 4:3 raster of 720x480. At full width it takes
    // three quarters of the lines, 480 * 0.75 = 360, and is centred at (480 - 360) / 2 = 60. The
    // ratio follows the input and not the output raster.
    const struct {
        const char* input;
        const char* output;
        PipWindow iwin, owin;
        eAspectRatio type;
        float custom;
    } cases[] = {
        {"720x480p", "1920x1080i @59.94", {0, 0, 720, 480}, {240, 0, 1440, 1080}, ASPECT_RATIO_4_3, 1.333f},
        {"1280x720p @60", "720x480p", {0, 0, 1280, 720}, {0, 60, 720, 360}, ASPECT_RATIO_16_9, 1.778f},
        {"1024x768 @60", "1024x768 @60", {0, 0, 1024, 768}, {0, 0, 1024, 768}, ASPECT_RATIO_4_3, 1.333f},
    };
    for (const auto& c : cases) {
        PIPSettings pip;
        // A non-zero mask beforehand, so that the zero checked below can only come from
        // SetDefaults clearing it.
        pip.GetMaskSetIF()->SetTop(5.0f);
        pip.SetDefaults(PipFormat(c.input), PipFormat(c.output));
        EXPECT_EQ(Of(pip.GetIWINRectGetIF()), c.iwin) << c.input << " in " << c.output;
        EXPECT_EQ(Of(pip.GetOWINRectGetIF()), c.owin) << c.input << " in " << c.output;
        EXPECT_EQ(Of(pip.GetUncroppedOWINRectGetIF()), c.owin) << c.input << " in " << c.output;
        EXPECT_EQ(pip.GetAspectRatioType(), c.type) << c.input << " in " << c.output;
        EXPECT_FLOAT_EQ(pip.GetCustomAspectRatio(), c.custom) << c.input << " in " << c.output;
        EXPECT_EQ(pip.GetMaskGetIF()->GetTop(), 0.0f);
    }

    PIPSettings own;
    // With the 1280x720 input of the plain Init, a 1024x768 raster would get a letter-boxed
    // 1024x576 window. A full window and a 4:3 type show that the given format also decides the
    // input's shape.
    own.Init(2, DL_PIP, PipFormat("1024x768 @60"));
    EXPECT_EQ(Of(own.GetOWINRectGetIF()), (PipWindow{0, 0, 1024, 768}));
    EXPECT_EQ(own.GetAspectRatioType(), ASPECT_RATIO_4_3);
}

// Starts each test from the default 1280x720 picture in 1920x1080, with values in place but no
// flags, so whatever is flagged afterwards was set by the call under test.
class PIPAspect : public testing::Test {
protected:
    void SetUp() override {
        // Init has to come before UnSetAll, since Init flags the fields it fills. UnSetAll drops
        // the flags and keeps the values, which is why the tests can still read 16:9 and
        // 1920x1080.
        pip.Init(0, DL_PIP);
        pip.UnSetAll();
    }
    PIPSettings pip;
    VideoFormatSettings output = PipFormat("1920x1080i @59.94");
};

TEST_F(PIPAspect, resetMeasuresTheOutputWindow) {
    // The same one-pixel tolerance as in the geometry tests, now seen through the record: 1441
    // gives the 4:3 type and its exact 1.333, while 1442 gives the custom type and the measured
    // 1.335. The remaining rows are exact, such as 1350 / 1080 = 1.25.
    const struct {
        unsigned hsize, vsize;
        eAspectRatio type;
        float custom;
    } cases[] = {
        {1441, 1080, ASPECT_RATIO_4_3, 1.333f}, {1442, 1080, ASPECT_RATIO_CUSTOM, 1.335f},
        {1080, 1080, ASPECT_RATIO_1_1, 1.0f},   {1350, 1080, ASPECT_RATIO_5_4, 1.25f},
        {1620, 1080, ASPECT_RATIO_3_2, 1.5f},
    };
    for (const auto& c : cases) {
        pip.GetOWINRectSetIF()->SetHSize(c.hsize);
        pip.GetOWINRectSetIF()->SetVSize(c.vsize);
        EXPECT_EQ(pip.ResetAspectRatio(output), SYS_OK);
        EXPECT_EQ(pip.GetAspectRatioType(), c.type) << c.hsize << "x" << c.vsize;
        EXPECT_FLOAT_EQ(pip.GetCustomAspectRatio(), c.custom) << c.hsize << "x" << c.vsize;
    }
}

// Without a height there is nothing to measure, but both aspect-ratio fields are still set: with the ratio they held.
TEST_F(PIPAspect, resetWithoutHeightStoresTheLastRatioAgain) {
    pip.GetOWINRectSetIF()->SetVSize(0);
    pip.GetOWINRectSettings()->UnSetAll();
    // Has to exist before the call to catch its messages. The empty check at the end shows that
    // this failure is reported by the return code alone.
    MessageCapture capture;
    EXPECT_EQ(pip.ResetAspectRatio(output), SYS_RANGE);
    EXPECT_EQ(pip.GetAspectRatioType(), ASPECT_RATIO_16_9);
    EXPECT_FLOAT_EQ(pip.GetCustomAspectRatio(), 1.778f);
    // The fixture cleared both flags, so their presence in this text proves that the fields were
    // stored again and not merely left alone.
    EXPECT_EQ(xml_fixture::Written(pip, XML_QUERY_SETTINGS, false),
              "<PIP Num=\"0\">\n<PipAR>1778</PipAR>\n<PipCustomAR>1.778000</PipCustomAR>\n</PIP>\n");
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
}

TEST_F(PIPAspect, outputWithoutLinesLeavesWindowsAndRatioAlone) {
    MessageCapture capture;
    // A default-constructed format has no active lines, so no window can be fitted. The call logs
    // the failure and returns before touching the windows, their flags or the aspect ratio.
    pip.SetDefaultOWIN(PipFormat("720x480p"), VideoFormatSettings());
    EXPECT_TRUE(capture.Contains("PIPSettings::SetDefaultOWIN(): Unable to get default OWIN!!!"));
    EXPECT_FALSE(pip.AnythingSet());
    EXPECT_EQ(Of(pip.GetOWINRectGetIF()), (PipWindow{0, 0, 1920, 1080}));
    EXPECT_EQ(pip.GetAspectRatioType(), ASPECT_RATIO_16_9);
}

TEST(PIPSettings, copiesFlaggedFieldsAndChildren) {
    PIPSettings source;
    source.UnSetAll();
    // One field of the record itself, one of a rectangle and one of the mask, so that the copy is
    // checked at both levels. The custom ratio stays unflagged on purpose.
    source.SetAspectRatioType(ASPECT_RATIO_4_3);
    source.GetOWINRectSetIF()->SetHSize(640);
    source.GetMaskSetIF()->SetLeft(2.5f);

    PIPSettings target;
    target.Init(0, DL_PIP);
    // The target keeps its default values but loses its flags, so the XML below lists just what
    // CallIF passed on.
    target.UnSetAll();
    ASSERT_EQ(source.CallIF(&target), SYS_OK);
    auto store = EmptyStore();
    target.ToXML(*store, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*store), "<PIP Num=\"0\">\n<PipAR>1333</PipAR>\n<OWIN Num=\"0\">\n<HSize>640</HSize>\n</OWIN>\n"
                            "<PipMask Num=\"0\">\n<MaskLeft>2.500000</MaskLeft>\n</PipMask>\n</PIP>\n");
    EXPECT_FLOAT_EQ(target.GetCustomAspectRatio(), 1.778f) << "an unflagged field is not copied";
}

TEST(PIPSettings, diffAndCallIFPassesChangesAndNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PIPSettings source;
    source.Init(0, DL_PIP);
    // NaN never compares equal, not even to itself, so this field counts as changed although the
    // copy made next holds NaN too.
    source.SetCustomAspectRatio(nan);
    PIPSettings current(source);
    // The only real difference. The diff passes the source's value, so the target receives HPos 0
    // and not the 8 held by current.
    current.GetIWINRectSetIF()->SetHPos(8);

    PIPSettings target;
    target.UnSetAll();
    ASSERT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    auto store = EmptyStore();
    target.ToXML(*store, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*store),
              "<PIP Num=\"0\">\n<PipCustomAR>nan</PipCustomAR>\n<IWIN Num=\"0\">\n<HPos>0</HPos>\n</IWIN>\n"
              "</PIP>\n");
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

TEST(PIPSettings, debugModeReachesOnlyTheInputAndOutputWindows) {
    PIPSettings pip;
    // The tag is handed down with the child's name appended, UI1 becoming UI1IWIN and UI1OWIN. The
    // uncropped window and the mask are not reached and stay at level 0.
    pip.DebugMode(1000, "UI1", true);
    EXPECT_EQ(pip.GetDebugTag(), "UI1");
    EXPECT_EQ(pip.GetIWINRectSettings()->GetDebugTag(), "UI1IWIN");
    EXPECT_EQ(pip.GetOWINRectSettings()->GetDebugTag(), "UI1OWIN");
    EXPECT_EQ(pip.GetUncroppedOWINRectSettings()->GetDebugLevel(), 0);
    EXPECT_EQ(pip.GetMaskSettings()->GetDebugLevel(), 0);
}

TEST(PIPStatus, neverLeavesASection) {
    PIPStatus status(1, DL_PIP);
    // An empty status writes no enclosing PIP element either, whatever the query kind or
    // recursion, so the store stays completely empty.
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL}) {
        for (bool recursive : {false, true}) {
            auto store = EmptyStore();
            EXPECT_EQ(status.ToXML(*store, query, recursive), SYS_OK);
            EXPECT_EQ(Text(*store), "") << query;
        }
    }
    EXPECT_FALSE(status.AnythingSet());
}

// Gives the handler a real object behind each child pointer. The members live inside the fake, so
// the pointers are valid for as long as the fixture is and must not be deleted by the caller.
class FakePIPCmd : public PIPCmdIF {
public:
    RectCmdIF* GetIWINRectCmdIF() override { return &iwin; }
    RectCmdIF* GetOWINRectCmdIF() override { return &owin; }
    RectCmdIF* GetUncroppedOWINRectCmdIF() override { return &uncropped; }
    MaskCmdIF* GetMaskCmdIF() override { return &mask; }
    RectCmdIF iwin, owin, uncropped;
    MaskCmdIF mask;
};

class PIPApply : public testing::Test {
protected:
    // Runs before each test body, and number 0 matches the default-constructed handler, which
    // looks for the section with Num="0".
    void SetUp() override { pip.Init(0, DL_PIP); }
    PIPHandler handler;
    PIPSettings pip;
    PIPStatus status;
    FakePIPCmd cmd;
};

TEST_F(PIPApply, sectionWithWindowsAndMaskIsAppliedAndWrittenBack) {
    // Each value occurs once, so a field stored in the wrong place would change the text written
    // back. The elements follow the writer's order and number format, which allows an exact
    // comparison with the output. PipAR 0 stands for the custom type.
    const std::string section = "<PIP Num=\"0\">\n<PipAR>0</PipAR>\n<PipCustomAR>2.350000</PipCustomAR>\n"
                                "<IWIN Num=\"0\">\n<HPos>8</HPos>\n<Vpos>4</Vpos>\n<HSize>704</HSize>\n"
                                "<VSize>472</VSize>\n</IWIN>\n"
                                "<OWIN Num=\"0\">\n<HPos>-10</HPos>\n<Vpos>20</Vpos>\n<HSize>960</HSize>\n"
                                "<VSize>540</VSize>\n</OWIN>\n"
                                "<UncroppedOWIN Num=\"0\">\n<HPos>-20</HPos>\n<Vpos>10</Vpos>\n<HSize>980</HSize>\n"
                                "<VSize>560</VSize>\n</UncroppedOWIN>\n"
                                "<PipMask Num=\"0\">\n<MaskLeft>1.500000</MaskLeft>\n<MaskRight>2.500000</MaskRight>\n"
                                "<MaskTop>3.500000</MaskTop>\n<MaskBottom>4.500000</MaskBottom>\n</PipMask>\n</PIP>\n";
    auto message = ParseStore(section);
    // Without this the defaults would still be flagged, and the text written back could match
    // without the section having been read in full.
    pip.UnSetAll();
    EXPECT_EQ(handler.ProcessXMLSettings(*message, &pip, &status), SYS_OK);
    EXPECT_EQ(pip.GetAspectRatioType(), ASPECT_RATIO_CUSTOM);
    EXPECT_EQ(Of(pip.GetOWINRectGetIF()), (PipWindow{-10, 20, 960, 540}));

    auto written = EmptyStore();
    pip.ToXML(*written, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*written), section);
}

TEST_F(PIPApply, resultIsTheLastChildFailureElseTheLastAbsentOwnElement) {
    // A missing own element gives SYS_NOT_FOUND, yet the one that is present is applied. Absent
    // children are no failure, as the first row shows. In the fourth row both own elements are
    // there, and the result comes from the IWIN, which holds just one of its four fields; its
    // HSize is applied all the same. In the last row the IWIN has number 1, so it is passed over
    // and the width stays 1280.
    const struct {
        const char* body;
        int result;
        eAspectRatio type;
        float custom;
        unsigned iwinHSize;
    } cases[] = {
        {"<PipAR>1333</PipAR><PipCustomAR>1.25</PipCustomAR>", SYS_OK, ASPECT_RATIO_4_3, 1.25f, 1280},
        {"<PipAR>1333</PipAR>", SYS_NOT_FOUND, ASPECT_RATIO_4_3, 1.778f, 1280},
        {"<PipCustomAR>1.25</PipCustomAR>", SYS_NOT_FOUND, ASPECT_RATIO_16_9, 1.25f, 1280},
        {"<PipAR>99999</PipAR><PipCustomAR>1.25</PipCustomAR><IWIN Num=\"0\"><HSize>640</HSize></IWIN>", SYS_NOT_FOUND,
         static_cast<eAspectRatio>(99999), 1.25f, 640},
        {"<IWIN Num=\"1\"><HSize>640</HSize></IWIN><PipAR>1500</PipAR><PipCustomAR>1.5</PipCustomAR>", SYS_OK,
         ASPECT_RATIO_3_2, 1.5f, 1280},
    };
    for (const auto& c : cases) {
        // Restores the defaults, since the expected values for absent elements, 1.778 and 1280,
        // would otherwise come from the row before.
        pip.Init(0, DL_PIP);
        auto store = ParseStore(std::string("<PIP Num=\"0\">") + c.body + "</PIP>");
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &pip, &status), c.result) << c.body;
        EXPECT_EQ(pip.GetAspectRatioType(), c.type) << c.body;
        EXPECT_FLOAT_EQ(pip.GetCustomAspectRatio(), c.custom) << c.body;
        EXPECT_EQ(pip.GetIWINRectGetIF()->GetHSize(), c.iwinHSize) << c.body;
    }
}

TEST_F(PIPApply, absentSectionNullInterfacesAndCommands) {
    auto other = ParseStore("<PIP Num=\"1\"><PipAR>1000</PipAR></PIP>");
    // The handler has number 0 and the store just a section 1. That is no error: the result is
    // SYS_OK and the record is unchanged.
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &pip, &status), SYS_OK);
    EXPECT_EQ(pip.GetAspectRatioType(), ASPECT_RATIO_16_9);
    // Null is refused here because both interfaces are missing; the call further down, with a
    // status and no settings, succeeds.
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, nullptr), SYS_NULL_ARGUMENT);

    auto own = ParseStore("<PIP Num=\"0\"><PipAR>1000</PipAR><OWIN Num=\"0\"><HPos>3</HPos></OWIN></PIP>");
    EXPECT_EQ(handler.ProcessXMLSettings(*own, nullptr, &status), SYS_OK) << "a status interface reads nothing";
    EXPECT_EQ(pip.GetAspectRatioType(), ASPECT_RATIO_16_9);
    EXPECT_EQ(handler.ProcessXMLCommand(*own, &cmd), SYS_OK);
    EXPECT_EQ(handler.ProcessXMLCommand(*own, nullptr), SYS_NULL_ARGUMENT);

    handler.Init(1, DL_PIP);
    // SYS_NOT_FOUND now comes from inside section 1, which has no PipCustomAR. The PipAR beside it
    // is still applied.
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &pip, &status), SYS_NOT_FOUND);
    EXPECT_EQ(pip.GetAspectRatioType(), ASPECT_RATIO_1_1) << "renumbered, the handler finds section 1";
}

TEST_F(PIPApply, queryAnswersWithChildrenOnlyWhenRecursive) {
    pip.UnSetAll();
    pip.SetAspectRatioType(ASPECT_RATIO_5_4);
    // Flagged in a child, so that the two answers differ by exactly this window.
    pip.GetOWINRectSetIF()->SetVPos(-6);
    const struct {
        const char* recursive;
        const char* answer;
    } cases[] = {
        {"0", "<PIP Num=\"0\">\n<PipAR>1250</PipAR>\n</PIP>\n"},
        {"1", "<PIP Num=\"0\">\n<PipAR>1250</PipAR>\n<OWIN Num=\"0\">\n<Vpos>-6</Vpos>\n</OWIN>\n</PIP>\n"},
    };
    for (const auto& c : cases) {
        auto in =
            ParseStore(std::string("<PIP Num=\"0\"><Query>2</Query><Recursive>") + c.recursive + "</Recursive></PIP>");
        auto out = EmptyStore();
        // XML_QUERY_AS_ASKED leaves the kind of query and the recursion to the Query and Recursive
        // elements of the request.
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &pip, &status, XML_QUERY_AS_ASKED), SYS_OK);
        EXPECT_EQ(Text(*out), c.answer) << c.recursive;
    }
}

class PIPConsole : public PIPApply {
protected:
    // Passes the fixture's own objects, so a test can check the record directly after the line has
    // run. The number selects the command: 8 is answered as PIP.
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, pip, status); }
    ConsoleProbe probe;
};

TEST_F(PIPConsole, optionsPickTheWindowAndTheRectangleSetsIt) {
    // A line needs both a window option and a rectangle option; either one alone is a bad option.
    // Fields not named keep their values, so --vsize 100 leaves the width at 1920. With --iwin and
    // --owin together just the input window changes, whereas --both changes the two. The refused
    // 40000 leaves the window as it was.
    const struct {
        const char* line;
        int result;
        const char* reply;
        PipWindow iwin, owin;
    } cases[] = {
        {"PIP --iwin --hsize 500", SYS_OK, "PIP -e +0000", {0, 0, 500, 720}, {0, 0, 1920, 1080}},
        {"PIP --owin --vpos=-20 --vsize 100", SYS_OK, "PIP -e +0000", {0, 0, 1280, 720}, {0, -20, 1920, 100}},
        // Both windows answer; the command sends its first answer only.
        {"PIP --both --hsize 500", SYS_OK, "PIP -e +0000", {0, 0, 500, 720}, {0, 0, 500, 1080}},
        {"PIP --iwin --owin --hpos 7", SYS_OK, "PIP -e +0000", {7, 0, 1280, 720}, {0, 0, 1920, 1080}},
        {"PIP --owin --hsize 40000", SYS_BAD_OPTION, "PIP -e -8999", {0, 0, 1280, 720}, {0, 0, 1920, 1080}},
        {"PIP --iwin", SYS_BAD_OPTION, "PIP -e -8999", {0, 0, 1280, 720}, {0, 0, 1920, 1080}},
        {"PIP --hsize 500", SYS_BAD_OPTION, "PIP -e -8999", {0, 0, 1280, 720}, {0, 0, 1920, 1080}},
    };
    for (const auto& c : cases) {
        // Each row expects the untouched fields at their defaults, so the changes of the previous
        // row must be undone first.
        pip.Init(0, DL_PIP);
        EXPECT_EQ(Run(8, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(Of(pip.GetIWINRectGetIF()), c.iwin) << c.line;
        EXPECT_EQ(Of(pip.GetOWINRectGetIF()), c.owin) << c.line;
    }
}

TEST_F(PIPConsole, queryPrintsTheWholeWindowBeforeAnyWindowIsPicked) {
    pip.UnSetAll();
    pip.SetAspectRatioType(ASPECT_RATIO_4_3);
    pip.GetIWINRectSetIF()->SetHSize(64);
    // The query wins over the other options: the reply holds the flagged fields of the whole
    // record, and --hsize 9 is not applied, as the 64 checked below confirms. The console text is
    // indented by level, unlike the stores compared above.
    EXPECT_EQ(Run(8, "PIP --iwin --qsettings --hsize 9"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "PIP -e +0000<PIP Num=\"0\">\n  <PipAR>1333</PipAR>\n  <IWIN Num=\"0\">\n"
                            "    <HSize>64</HSize>\n  </IWIN>\n</PIP>\n");
    EXPECT_EQ(pip.GetIWINRectGetIF()->GetHSize(), 64u);
}

TEST_F(PIPConsole, otherNumbersAndNullInterfacesAreNotAnswered) {
    // A number that is not the handler's own returns SYS_CMD_UNKNOWN and sends no reply at all,
    // unlike a bad option, which is answered with an error code.
    EXPECT_EQ(Run(75, "RECT --iwin --hpos 1"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "");
    auto command = probe.Line(8, "PIP --iwin --hpos 1");
    // One null among otherwise valid interfaces is enough. The check comes before the line is
    // acted on, so nothing is sent and HPos stays 0.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &pip, nullptr, &pip, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(pip.GetIWINRectGetIF()->GetHPos(), 0);
}

} // namespace

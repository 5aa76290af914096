/*
 * Checks the standard video format table and its manager against the raw records in vidfDefaults.
 * Most tests reach one manager through Mgr() and look rows up by name, number, raster or measured
 * timing, while others call free functions on names, timings and colours. Small tables of cases
 * drive the checks, with a loop making the calls. Two kinds of integer must be kept apart: table
 * rows run from 0 to 149, while format numbers such as 2709 are values stored in the rows. Where
 * messages matter, a MessageCapture has to exist before the call that emits them.
 */
#include "model/VideoFormatsMgr.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Uses EXPECT_NE because the fatal ASSERT_ macros of GoogleTest need a function returning void,
// and this one returns a reference.
VideoFormatsMgr& Mgr() {
    VideoFormatsMgr* mgr = GetVideoFormatMgr();
    EXPECT_NE(mgr, nullptr);
    return *mgr;
}

// Both ends are included, so Range(88, 101) holds 14 rows. A last below first gives an empty set.
std::set<int> Range(int first, int last) {
    std::set<int> rows;
    for (int i = first; i <= last; ++i)
        rows.insert(i);
    return rows;
}

// Rows named by several parts are kept once, so the size of the result equals the sum of the parts
// exactly when they don't overlap.
std::set<int> Union(std::initializer_list<std::set<int>> parts) {
    std::set<int> rows;
    for (const auto& part : parts)
        rows.insert(part.begin(), part.end());
    return rows;
}

// Gives one part more than there are separators. "a,b," yields "a", "b" and an empty third part,
// so a list that ends in a separator shows up as a count one too high.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The step expression reads the start that the body has just moved past the separator, so the
    // same separator isn't found twice.
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator, or the whole text if there was none.
    parts.push_back(text.substr(start));
    return parts;
}

TEST(VideoFormatsStd, buildsEveryRowWithoutAComplaint) {
    // Created ahead of the table so that messages from its constructor are caught.
    MessageCapture capture;
    // Starts as a failure so that SYS_OK below proves the constructor set it.
    tag_eSysErrors rc = SYS_FAILURE;
    const VideoFormatsStd table(&rc);
    EXPECT_EQ(rc, SYS_OK);
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    EXPECT_EQ(table.GetTableSize(), 150);
    EXPECT_EQ(table.GetEntryCount(), 150);
    for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const VideoFormatSettings* entry = table.GetEntry(i);
        ASSERT_NE(entry, nullptr);
        // A bytewise comparison covers the whole record, including what follows the terminator of
        // the name, and lets no float differ even in its last bit.
        EXPECT_EQ(std::memcmp(entry->FormatGetVideoFormatStruct(), &vidfDefaults[i], sizeof(tag_vidf)), 0) << i;
        EXPECT_FALSE(entry->FormatGetAdjustedForTriLevelSync());
        EXPECT_TRUE(table.IsFormatNumberUnique(entry->FormatGetVidFNumber())) << i;
    }
    // Row 149 is the last; an index one past it must give null, not a neighbouring record.
    EXPECT_EQ(table.GetEntry(150), nullptr);
}

// Every row's name leads to its own row, and a name of no row to index 0.
TEST(VideoFormatsStd, everyRowIsFoundByItsName) {
    const VideoFormatsStd& table = Mgr().GetStandardTable();
    for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const char* name = table.GetEntry(i)->FormatGetName();
        // The expected index is the first row bearing the name, so the lower row counts if two
        // share one. The search needs no bound because row i itself ends it at the latest.
        int first = 0;
        while (std::strcmp(table.GetEntry(first)->FormatGetName(), name) != 0)
            ++first;
        int index = -1;
        EXPECT_TRUE(table.StdFormatNameIsInFormatTable(name, &index)) << name;
        EXPECT_EQ(index, first) << name;
    }
    // Starting from -1 shows that a miss also writes the index. Since 0 is a row too, callers must
    // tell hit from miss by the return value.
    int index = -1;
    EXPECT_FALSE(table.StdFormatNameIsInFormatTable("   ", &index));
    EXPECT_EQ(index, 0);
}

// Spot checks of the data against the published table, including floats that differ only in their last digits.
TEST(VideoFormatsStd, rowsHoldTheirPublishedValues) {
    const tag_vidf& ntsc = vidfDefaults[1];
    EXPECT_STREQ(ntsc.szName, "NTSC (480i)");
    EXPECT_EQ(ntsc.fVertFreq, 59.94006f);
    // Floats near 60 are about 0.000004 apart, so 59.94006 and 59.94 remain distinct values. This
    // catches a table whose rates were rounded to two decimals.
    EXPECT_NE(ntsc.fVertFreq, vidfDefaults[8].fVertFreq); // 59.94
    // The std::string makes this a comparison of characters instead of pointers. The two blanks
    // before the @ belong to the name.
    EXPECT_EQ(vidfDefaults[54].szName, std::string("1364x768  @47.95"));
    EXPECT_EQ(vidfDefaults[110].fVertFreq, 47.95205f);
    EXPECT_EQ(vidfDefaults[110].cInterlaced, 'S');
    EXPECT_EQ(vidfDefaults[124].fAspectRatio, 1.896296f);
    EXPECT_EQ(vidfDefaults[124].fPixelClock, 167.768f);
    EXPECT_EQ(vidfDefaults[88].usHorTotalPixels, 4125);
    EXPECT_EQ(vidfDefaults[118].cHSyncPolarity, 'N');
    EXPECT_EQ(vidfDefaults[118].cVSyncPolarity, 'P');
    EXPECT_EQ(vidfDefaults[149].eFormatNumber, 3700);
    EXPECT_EQ(vidfDefaults[149].uliHorFreq, 88859u);
}

TEST(VideoFormatsMgr, looksUpNumbersByName) {
    // Outer blanks are ignored, but letter case and inner blanks count: "1364x768  @50" is found
    // and the same name with one blank is not. A miss gives 1, whereas 0 is the number of a real
    // entry, "Invalid Signal". Text after a valid name spoils the match.
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"1920x1080p @60", 2709},
        {" NTSC (480i) ", 100},
        {"ntsc (480i)", 1},
        {"1364x768  @50", 1702},
        {"1364x768 @50", 1},
        {"Invalid Signal", 0},
        {"", 1},
        {"1920x1080p @60 and much more text", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mgr().GetVidFNumberWithName(c.name), c.number) << '"' << c.name << '"';
    EXPECT_EQ(Mgr().GetVidFNumberWithName(nullptr), 1);
}

TEST(VideoFormatsMgr, copiesTheStandardRecordOfANumberOrAName) {
    // One record serves the whole test. The last success leaves "SMPTE 2K psF@24" in it, and the
    // failures below must not disturb that.
    VideoFormatSettings out;
    ASSERT_EQ(Mgr().GetVideoDataByFormatNumber(eVidFNumber{2901}, &out), SYS_OK);
    EXPECT_STREQ(out.FormatGetName(), "1920x1080i @59.94");
    ASSERT_EQ(Mgr().GetVideoDataByName("SMPTE 2K psF@24", &out), SYS_OK);
    EXPECT_EQ(out.FormatGetVidFNumber(), 3412);

    const struct {
        std::function<int(VideoFormatSettings*)> lookUp;
        const char* message;
    } failures[] = {
        {[](VideoFormatSettings* o) { return Mgr().GetVideoDataByFormatNumber(eVidFNumber{2707}, o); },
         "Format 2707 not found in table"},
        {[](VideoFormatSettings* o) { return Mgr().GetVideoDataByFormatNumber(VIDF_NUMBER_NOT_FOUND, o); },
         "Format 1 not found in table"},
        {[](VideoFormatSettings* o) { return Mgr().GetVideoDataByName("1080p", o); }, "Name 1080p not found in table"},
    };
    for (const auto& f : failures) {
        // A fresh capture for each case keeps the message of an earlier failure from satisfying a
        // later check.
        MessageCapture capture;
        EXPECT_EQ(f.lookUp(&out), SYS_NOT_FOUND);
        EXPECT_STREQ(out.FormatGetName(), "SMPTE 2K psF@24");
        EXPECT_TRUE(capture.Contains(f.message)) << capture.All();
    }
}

TEST(VideoFormatsMgr, looksUpNumbersByRaster) {
    // At 1920x1080 and 59.94 the scan letter alone picks 2901, 2803 or 2708. The rate has a small
    // tolerance: 59.96 is 0.02 off and still matches, while 59.97 is 0.03 from both 59.94 and 60
    // and gives 1. Asking for 'I' can also find a segmented row, as 2048x1080 at 48 does with
    // 3412, named psF@24. The letter must be upper case.
    const struct {
        unsigned short hactive;
        unsigned short vactive;
        float rate;
        char scan;
        int number;
    } cases[] = {
        {1920, 1080, 59.94f, 'I', 2901}, {1920, 1080, 59.94f, 'S', 2803}, {1920, 1080, 59.94f, 'P', 2708},
        {1920, 1080, 59.96f, 'P', 2708}, {1920, 1080, 59.97f, 'P', 1},    {1920, 1080, 50.0f, 'I', 2900},
        {2048, 1080, 48.0f, 'I', 3412},  {640, 480, 59.94f, 'P', 300},    {720, 487, 59.94f, 'I', 100},
        {1280, 720, 50.0f, 'P', 1006},   {1280, 720, 50.0f, 'p', 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mgr().GetVidFNumberWithH_V_FRate(c.hactive, c.vactive, c.rate, c.scan), c.number)
            << c.hactive << "x" << c.vactive << " " << c.rate << c.scan;
}

TEST(VideoFormatsMgr, namesARasterFallingBackToTheWholeRate) {
    // Unlike the number look-up above, these calls pass a lower-case 'p', which appears in the
    // name that is found, though "1280x1024 @75" is found without it.
    const struct {
        unsigned short hactive;
        unsigned short vactive;
        float rate;
        char scan;
        int code;
        const char* name;
    } cases[] = {
        {1920, 1080, 59.94f, 'p', SYS_OK, "1920x1080p @59.94"},
        // 75.03 Hz is 0.03 away, but the name built from the rate exists.
        {1280, 1024, 75.0f, 'p', SYS_OK, "1280x1024 @75"},
        {1024, 768, 59.0f, 'p', SYS_NOT_FOUND, ""},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the not-found case can check that no name is left behind.
        char name[VIDF_NAME_SIZE] = {};
        EXPECT_EQ(Mgr().MatchToFormatWithH_V_FRate(c.hactive, c.vactive, c.rate, c.scan, name), c.code);
        EXPECT_STREQ(name, c.name);
    }
}

TEST(VideoFormatsMgr, knowsNativeAndStandardNames) {
    // The three look-ups differ in strictness. With outer blanks, " 1280x720p @60 " passes as a
    // standard name and as an exact match, but not as a native one. Native names are a narrower
    // set: "1920x1080p @60" is standard yet not native.
    const struct {
        const char* name;
        bool standard;
        bool native;
        int exact;
    } cases[] = {
        {"NTSC (480i)", true, true, SYS_OK},        {"1280x720p @60", true, true, SYS_OK},
        {"720x576p - 16:9", true, true, SYS_OK},    {"1920x1080p @60", true, false, SYS_OK},
        {"640x480 @60", true, false, SYS_OK},       {" 1280x720p @60 ", true, false, SYS_OK},
        {"1280x720p", false, false, SYS_NOT_FOUND},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mgr().IsNameInStdFormatTable(c.name), c.standard) << c.name;
        EXPECT_EQ(Mgr().IsValidNativeFormat(c.name), c.native) << c.name;
        EXPECT_EQ(Mgr().MatchToFormatWithName(c.name), c.exact) << c.name;
    }
}

// Cases fill this by position, so the order of the fields must stay in step with the list below.
struct GuessCase {
    // Also becomes the test name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    tag_eConnectorType connector;
    unsigned short htotal;
    unsigned short vtotal;
    // Lines per second: 67433 / 1125 gives 59.94 frames. For the interlaced case 33750 / 1125
    // gives 30 frames, which is 60 fields and so "1920x1080i @60".
    unsigned int hfreq;
    char scan;
    unsigned short hactive;
    unsigned short vactive;
    // Successful guesses expect 4 or 5 here. 5 marks the looser ones, such as 70000 Hz, which lies
    // 3.8 % above 67433.
    int result;
    const char* name;
};

// Names the case in test listings; the default would print its bytes, pointers included.
void PrintTo(const GuessCase& c, std::ostream* os) {
    *os << c.what;
}

class BestGuess : public ::testing::TestWithParam<GuessCase> {};

TEST_P(BestGuess, choosesTheStandardFormat) {
    const GuessCase& c = GetParam();
    // Cases without a guess expect the name "Empty" in this record.
    VideoFormatSettings out;
    MessageCapture capture;
    EXPECT_EQ(Mgr().BestGuess(c.connector, c.htotal, c.vtotal, c.hfreq, c.scan, out, c.hactive, c.vactive), c.result)
        << capture.All();
    EXPECT_STREQ(out.FormatGetName(), c.name);
}

// For neighbourNearer, 48400 / 806 is 60.05 Hz, which is 0.05 from 60 but 0.11 from 59.94. The two
// cases with 3000 lines differ in line rate alone: 20000 Hz still yields a format and 200000 Hz
// doesn't. The last two are refused outright, at 14999 Hz and at 499 lines.
INSTANTIATE_TEST_SUITE_P(
    VideoFormatsMgr, BestGuess,
    ::testing::Values(
        GuessCase{"sdi1080p5994", CONNECTOR_BNC, 2200, 1125, 67433, 'P', 1920, 1080, 4, "1920x1080p @59.94"},
        GuessCase{"sdiInterlacedAsksForISOrSF", CONNECTOR_BNC, 2200, 1125, 33750, 'I', 1920, 1080, 4, "1920x1080i @60"},
        // The first row within 0.5 % is 1024x768 @59.94; its neighbour @60 is nearer and wins.
        GuessCase{"neighbourNearer", CONNECTOR_HD15, 1344, 806, 48400, 'P', 0, 0, 4, "1024x768 @60"},
        GuessCase{"widerLineTolerance", CONNECTOR_HD15, 2200, 1125, 70000, 'P', 0, 0, 5, "1920x1080p @59.94"},
        GuessCase{"onlyByDelta", CONNECTOR_DVI, 2200, 3000, 20000, 'P', 0, 0, 5, "2048x1536p @60"},
        GuessCase{"lineRateTooFarForDelta", CONNECTOR_DVI, 2200, 3000, 200000, 'P', 0, 0, SYS_VIDF_NO_GUESS, "Empty"},
        GuessCase{"lineRateBelowLimit", CONNECTOR_BNC, 858, 525, 14999, 'I', 0, 0, SYS_VIDF_NO_GUESS, "Empty"},
        GuessCase{"tooFewLines", CONNECTOR_BNC, 858, 499, 15734, 'I', 0, 0, SYS_VIDF_NO_GUESS, "Empty"}),
    [](const auto& info) { return info.param.what; });

TEST(VideoFormatsMgr, toleranceGuessReportsWhetherItWasExact) {
    VideoFormatSettings out;
    // Set to the opposite of the expected value, here and again before the second call, so that
    // false proves the call wrote it.
    bool exact = true;
    EXPECT_EQ(Mgr().BestGuessToFormatTolerance(CONNECTOR_HD15, 2200, 1125, 70000, 'P', &out, &exact, 0, 0), 1);
    EXPECT_FALSE(exact);

    MessageCapture capture;
    exact = true;
    EXPECT_EQ(Mgr().BestGuessToFormatTolerance(CONNECTOR_HD15, 2200, 3000, 70000, 'P', &out, &exact, 0, 0), 0);
    EXPECT_FALSE(exact);
    EXPECT_TRUE(capture.Contains("Failed Best Guess(1): HFreq 70000, VTotal 3000, Interlace P. Out of bounds!"));

    char name[VIDF_NAME_SIZE] = {};
    // Drops the message of the tolerance guess, leaving just what the delta guess reports.
    capture.Clear();
    EXPECT_EQ(Mgr().BestGuessToFormatDelta(CONNECTOR_HD15, 2200, 3000, 200000, 'P', name), 0);
    EXPECT_TRUE(capture.Contains("Best guess: HTotal 2200, VTotal 3000, HFreq 200000, P")) << capture.All();
}

TEST(VideoFormatsMgr, nameListsSkipRowZeroAndEndWithoutASeparator) {
    std::string standard;
    ASSERT_EQ(Mgr().GetStdFormatsList(&standard), SYS_OK);
    const auto names = Split(standard, ',');
    // 150 rows less row 0. A trailing comma would make it 150 parts.
    ASSERT_EQ(names.size(), 149u);
    EXPECT_EQ(names.front(), "NTSC (480i)");
    EXPECT_EQ(names.back(), "2304x1440p @60");

    std::string edid;
    ASSERT_EQ(Mgr().GetEDIDFormatsList(&edid), SYS_OK);
    const auto edidNames = Split(edid, ',');
    // The same count as the rows classed as DVI further down: row 3 and rows 6 to 149.
    ASSERT_EQ(edidNames.size(), 145u);
    // With a start position of 0, rfind can match at the very beginning and nowhere else, which
    // makes this a prefix test.
    EXPECT_EQ(edid.rfind("720x480p,720x576p,", 0), 0u);
    EXPECT_EQ(std::set<std::string>(edidNames.begin(), edidNames.end()).count("PAL (576i)"), 0u);

    // Must start as an empty string, because the list is appended to what the buffer holds.
    char text[VIDF_NAME_LIST_SIZE] = {};
    ASSERT_EQ(Mgr().GetCompleteFormatsList(text), SYS_OK);
    EXPECT_EQ(standard, text);
}

TEST(VideoFormatsMgr, characterListStopsAtItsBuffer) {
    // The list is appended to what the buffer holds; a nearly full buffer is filled to its end and no further.
    std::vector<char> buffer(VIDF_NAME_LIST_SIZE + 8, '#');
    std::memset(buffer.data(), 'a', VIDF_NAME_LIST_SIZE - 10);
    // Leaves ten bytes: the terminator here is overwritten, nine characters of the first name fit,
    // and the tenth byte holds the new terminator.
    buffer[VIDF_NAME_LIST_SIZE - 10] = '\0';
    MessageCapture capture;
    EXPECT_EQ(Mgr().GetCompleteFormatsList(buffer.data()), SYS_TABLE_FULL);
    EXPECT_EQ(std::strlen(buffer.data()), VIDF_NAME_LIST_SIZE - 1);
    // Nine characters of "NTSC (480i)", so a name is cut in the middle instead of being left out.
    EXPECT_EQ(std::string(buffer.data() + VIDF_NAME_LIST_SIZE - 10), "NTSC (480");
    EXPECT_EQ(std::string(buffer.begin() + VIDF_NAME_LIST_SIZE, buffer.end()), std::string(8, '#'));
    EXPECT_TRUE(capture.Contains("Get Std Format list."));
}

TEST(VideoFormatsMgr, classifiesEveryRowAsPublished) {
    // These are row indices, not format numbers. Inserting a row into the table shifts the sets
    // from that point on.
    const std::set<int> lowRes = Union({Range(88, 101), Range(107, 114), Range(125, 132), Range(143, 147)});
    const std::set<int> highRes = Union({Range(102, 106), Range(120, 122), {124}, Range(133, 135), Range(137, 141)});
    const std::set<int> sdi = Union({lowRes, highRes, {1, 2, 4, 5}});
    std::set<int> smpte = sdi;
    // Row 103 is the one row that counts as SDI but not as SMPTE.
    smpte.erase(103);
    const std::set<int> rp219 = Union({{1, 2, 4, 5}, Range(88, 114)});
    const std::set<int> dvi = Union({{3}, Range(6, 149)});

    const struct {
        const char* what;
        // The exact signature also selects the overload, since FormatIsNTSC, for one, accepts a
        // name as well.
        bool (*test)(const VideoFormatGetIF&);
        std::set<int> rows;
    } classes[] = {
        {"NTSC", FormatIsNTSC, {1, 2}},
        {"PAL", FormatIsPAL, {4, 5}},
        {"NTSC or PAL", Format_is_NTSC_or_PAL, {1, 2, 4, 5}},
        {"HD low", Format_is_HDLowRes, lowRes},
        {"HD high", Format_is_HDHighRes, highRes},
        {"SDI", FormatIsSDI, sdi},
        {"SMPTE", FormatIsSMPTE, smpte},
        {"RP 219", FormatSupportRP219, rp219},
        {"DVI", FormatIsDVI, dvi},
    };
    const VideoFormatsStd& table = Mgr().GetStandardTable();
    for (const auto& c : classes) {
        // Comparing whole sets reports rows wrongly included as well as rows missed. Row 0 belongs
        // to none of the classes.
        std::set<int> found;
        for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i)
            if (c.test(*table.GetEntry(i)))
                found.insert(i);
        EXPECT_EQ(found, c.rows) << c.what;
    }
    // 35 low, 17 high and 4 NTSC or PAL rows. A smaller size would mean that the groups overlap.
    EXPECT_EQ(sdi.size(), 56u);
}

TEST(VideoFormatsMgr, timingMatches) {
    // The order of the arguments matters: 'I' first accepts 'S', but 'S' first doesn't accept 'I'.
    EXPECT_TRUE(vidinMatchInterlacedFlag('I', 'S'));
    EXPECT_FALSE(vidinMatchInterlacedFlag('S', 'I'));
    EXPECT_FALSE(vidinMatchInterlacedFlag('P', 'S'));

    // At 10000 the narrow limit admits a difference of 8 and refuses 9, in effect 0.08 %; the wide
    // one admits 100, or 1 %, and refuses 101.
    const struct {
        unsigned int a;
        unsigned int b;
        bool wide;
        bool match;
    } rates[] = {
        {10000, 10008, false, true}, {10000, 10009, false, false}, {10000, 9992, false, true},
        {10000, 10100, true, true},  {10000, 10101, true, false},
    };
    for (const auto& r : rates)
        EXPECT_EQ(vidinMatchHFreq(r.a, r.b, r.wide), r.match) << r.a << " " << r.b;

    // Four pixels more per line are refused on DVI and accepted on HD15, but a single line of
    // difference in the total is refused even there.
    EXPECT_FALSE(TimingMatch(2200, 1125, 67500, 'P', 2204, 1125, 67500, 'P', CONNECTOR_DVI, false));
    EXPECT_TRUE(TimingMatch(2200, 1125, 67500, 'P', 2204, 1125, 67500, 'P', CONNECTOR_HD15, false));
    EXPECT_FALSE(TimingMatch(2200, 1125, 67500, 'P', 2200, 1124, 67500, 'P', CONNECTOR_HD15, false));
    // This overload takes the active size too. 1080 against 1088 lines decides the result on BNC
    // and is disregarded on HD15.
    EXPECT_FALSE(
        TimingMatch(2200, 1125, 33750, 'P', 1920, 1080, 2200, 1125, 33750, 'P', 1920, 1088, CONNECTOR_BNC, false));
    EXPECT_TRUE(
        TimingMatch(2200, 1125, 33750, 'P', 1920, 1080, 2200, 1125, 33750, 'P', 1920, 1088, CONNECTOR_HD15, false));

    tag_eSysErrors rc = SYS_FAILURE;
    const VideoFormatSettings ntsc("NTSC (480i)", &rc);
    const VideoFormatSettings ntscWide("NTSC - 16:9", &rc);
    const VideoFormatSettings p60("1920x1080p @60", &rc);
    const VideoFormatSettings p5994("1920x1080p @59.94", &rc);
    // The two NTSC entries differ in name and picture shape but still count as the same format,
    // while 1080p at 60 and 59.94, just 0.1 % apart, must not.
    EXPECT_TRUE(CompareVideoFormatIfMatch(&ntsc, &ntscWide));
    EXPECT_FALSE(CompareVideoFormatIfMatch(&p60, &p5994));
    EXPECT_FALSE(CompareVideoFormatIfMatch(&p60, nullptr));
    EXPECT_TRUE(TimingMatch(p60, p60, CONNECTOR_BNC, false));
}

TEST(VideoFormatsMgr, readsFactsFromNames) {
    // The rate is looked for inside the text, so a further digit after 60 doesn't prevent a match.
    // Names without a rate, such as "NTSC - 16:9" and "720x575p", are still recognised by these
    // tests, yet FormatGetVRateByName gives 0 for "NTSC (480i)".
    EXPECT_TRUE(FormatVertFreqIs60("1280x720p @600"));
    EXPECT_TRUE(FormatVertFreqIs59_94("NTSC - 16:9"));
    EXPECT_TRUE(FormatVertFreqIs50("720x575p"));
    EXPECT_FALSE(FormatVertFreqIs24("1920x1080p @23.98"));
    EXPECT_FALSE(FormatVertFreqIsInteger("1280x720p @59.94"));
    EXPECT_TRUE(FormatIsPAL("PAL - 16:9"));
    EXPECT_FALSE(FormatIsNTSC(static_cast<const char*>(nullptr)));
    EXPECT_EQ(FormatGetVRateByName("1920x1080i @59.94"), 59.94f);
    EXPECT_EQ(FormatGetVRateByName("NTSC (480i)"), 0.0f);

    // Prefixes choose the number base: 0x10 is 16 and 010 is octal 8, hence 2. A zero divisor, or
    // a separator other than the colon, gives 0.
    const struct {
        const char* text;
        float ratio;
    } ratios[] = {
        {"16:9", 16.0f / 9.0f},
        {"0x10:010", 2.0f},
        {"4:0", 0.0f},
        {"16/9", 0.0f},
    };
    for (const auto& r : ratios)
        EXPECT_FLOAT_EQ(FormatRatioToFloat(r.text), r.ratio) << r.text;
    EXPECT_EQ(FormatRatioToFloat(nullptr), 0.0f);
    // Only the first 23 characters are read: with one more leading blank the 9 falls outside them.
    EXPECT_FLOAT_EQ(FormatRatioToFloat((std::string(19, ' ') + "16:9").c_str()), 16.0f / 9.0f);
    EXPECT_EQ(FormatRatioToFloat((std::string(20, ' ') + "16:9").c_str()), 0.0f);
}

TEST(VideoFormatsMgr, matchesFormatNamesLoosely) {
    // Extra blanks and the case of the X are ignored, unlike in the look-up by name. Scan letter,
    // height and rate still separate raster names, though "Apple 1200p" matches at 60 and 50. Text
    // alone is compared, so "NTSC (480i)" doesn't match "720x480i @59.94" despite the similar
    // raster.
    const struct {
        const char* a;
        const char* b;
        bool match;
    } cases[] = {
        {"1920x1080i @50", "1920x1080i @50", true},  {"1364x768  @50", "1364x768 @50", true},
        {"1920X1080i @50", "1920x1080i @50", true},  {"1920x1080i @50", "1920x1080p @50", false},
        {"1920x1080i @50", "1920x1080i @60", false}, {"1920x1080i @50", "1920x1200i @50", false},
        {"NTSC (480i)", "720x480i @59.94", false},   {"Apple 1200p @60", "Apple 1200p @50", true},
        {"Apple 1200p @60", "Apple @60", false},     {"LED 1920x1080p @60", "1920x1080p @60", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VideoFormatsStd::MatchFormatStrings(c.a, c.b), c.match) << c.a << " / " << c.b;
}

TEST(VideoFormatsMgr, trimsNamesOfAnyLengthInPlace) {
    // The 35 characters left after trimming must survive whole, and must move to the front of the
    // same buffer.
    char name[48] = "   a name far longer than twenty-three   ";
    TrimFormatName(name);
    EXPECT_STREQ(name, "a name far longer than twenty-three");
    char blanks[4] = "   ";
    TrimFormatName(blanks);
    EXPECT_STREQ(blanks, "");
    // No result to compare: the test passes as long as a null pointer is tolerated.
    TrimFormatName(nullptr);
}

TEST(VideoFormatsMgr, convertsColoursToLimitedRange) {
    const struct {
        unsigned short r, g, b;
        // In the order the results come back: Cr replaces red, Y replaces green and Cb replaces
        // blue. Greys carry no colour, so black and white both give 32768 for Cr and Cb, while Y
        // runs from 4096 to 60159.
        unsigned short cr, y, cb;
    } cases[] = {
        {0, 0, 0, 32768, 4096, 32768},
        {65535, 65535, 65535, 32768, 60159, 32768},
        // The shift rounds towards minus infinity: Cb of pure red is 32768 - 6570, not - 6569.
        {65535, 0, 0, 61439, 16014, 26198},
        {0, 65535, 65535, 4096, 48240, 39337},
    };
    for (const auto& c : cases) {
        // Copies, because the conversion overwrites its arguments and the messages below print the
        // original colour.
        unsigned short r = c.r, g = c.g, b = c.b;
        RGB2CrYCb_16bit(&r, &g, &b);
        EXPECT_EQ(r, c.cr) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(g, c.y) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(b, c.cb) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(VideoFormatsMgr, frameFormatsNameStandardRows) {
    for (int format = 0; format < FRAME_FORMAT_COUNT; ++format)
        EXPECT_TRUE(Mgr().IsNameInStdFormatTable(GetFrameFormatName(eFrameFormat{format}))) << format;
    EXPECT_STREQ(GetFrameFormatName(eFrameFormat{0}), "NTSC (480i)");
    EXPECT_STREQ(GetFrameFormatName(eFrameFormat{8}), "1920x1080sF@23.98");
    // Indices just outside the range, at either end, give an empty name, so callers can use the
    // result without a null check. GetFrameFormatNameByIndex below takes a table row instead and
    // does return null past the end.
    EXPECT_STREQ(GetFrameFormatName(eFrameFormat{34}), "");
    EXPECT_STREQ(GetFrameFormatName(eFrameFormat{-1}), "");

    // Set up after the earlier calls, so the message has to come from the look-up of format 33.
    MessageCapture capture;
    EXPECT_STREQ(GetFrameFormatName(eFrameFormat{33}), "SMPTE 2K @50");
    EXPECT_TRUE(capture.Contains("GetFrameFormatName: SMPTE 2K @50"));

    EXPECT_EQ(GetFrameFormatTypeByIndex(105), VIDF_TYPE_HD_3G);
    EXPECT_EQ(GetFrameFormatTypeByIndex(150), VIDF_TYPE_NONE);
    EXPECT_STREQ(GetFrameFormatNameByIndex(149), "2304x1440p @60");
    EXPECT_EQ(GetFrameFormatNameByIndex(150), nullptr);
}

} // namespace

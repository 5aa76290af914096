/*
 * Checks BusInputInfo, the source record of one bus button, and BusElement, which owns such a
 * record and forwards to it. A record starts as black, is changed as a whole through SetInputInfo
 * or field by field, and travels to and from an XML section. Two things are held fixed throughout:
 * SetInputInfo and LoadData refuse a crosspoint beyond the matrix, and a load with an incomplete
 * source leaves the record as it was. The tests turn a record into one line of text and compare
 * that.
 */
#include "live/BusInputInfo.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr MatteColorSrc kNoMatte = CtrlBusElement::kNoMatteSrc;

// Writes the fields into one line, so a single comparison covers the whole record and a failure
// shows which field differs. The label stands in quotes because a label of four blanks and an
// empty one are different states here.
std::string Source(const BusInputInfo& record) {
    const CtrlBusElement e = record.GetInputInfo();
    return "'" + std::string(e.GetLabel()) + "' in " + std::to_string(e.GetInputType()) + " src " +
           std::to_string(e.GetSrcType()) + " xpt " + std::to_string(e.GetXPTInput()) + " mod " +
           std::to_string(e.GetModuleType()) + " tp " + std::to_string(e.GetTestPattern()) + " matte " +
           std::to_string(e.GetMatteSrc()) + " " + std::to_string(e.GetMatteY()) + "/" +
           std::to_string(e.GetMatteCb()) + "/" + std::to_string(e.GetMatteCr()) + " bkt " +
           std::to_string(e.GetSrcBucket());
}

// The state of a new record, and what InitButtonState restores: a matte without a colour source,
// labelled with four blanks, with its crosspoint at 19 and not at XPT_NONE.
const std::string kBlack = "'    ' in 1 src 1 xpt 19 mod 31 tp 0 matte -1 4096/32769/32769 bkt 0";

CtrlBusElement CrossPoint(const char* label, int input, ModuleType module) {
    CtrlBusElement e;
    e.InitToXPTInput(label, static_cast<XPTInput>(input), module);
    return e;
}

// A complete source section holding crosspoint 12 of module 2, with the given lines left out or added.
std::string ButtonSection(const std::string& head, const std::string& omit = "") {
    std::string frameSrc = "<SrcType>0</SrcType><XPTInput>12</XPTInput><SlotModuleType>2</SlotModuleType>"
                           "<TestPattern>0</TestPattern><MatteSrc>-1</MatteSrc><MatteY>4096</MatteY>"
                           "<MatteCb>32769</MatteCb><MatteCr>32769</MatteCr><Bkt>3</Bkt>";
    // The text to omit must occur exactly as written above. If it does not, find gives npos and
    // erase throws std::out_of_range, so a mistyped case fails instead of quietly testing the
    // complete section.
    if (!omit.empty())
        frameSrc.erase(frameSrc.find(omit), omit.size());
    return "<BusButton Num=\"4\">" + head + "<FrameSrc Num=\"0\">" + frameSrc + "</FrameSrc></BusButton>";
}

TEST(BusInputInfo, newRecordIsBlackAndWritesItsRowSection) {
    BusInputInfo record(5, false);
    EXPECT_EQ(Source(record), kBlack);
    // Black counts as an assigned input, which is why the section below has InType 1. The blank
    // label gets no line of its own.
    EXPECT_TRUE(record.IsButtonAssigned());

    auto store = EmptyStore();
    // With false as second argument the record opens its own section, named after its row and
    // button: BusButtonRight 5 here, since the record was built with false.
    ASSERT_EQ(record.SaveData(store.get(), false, DL_MEMap), SYS_OK);
    EXPECT_EQ(Text(*store), "<BusButtonRight Num=\"5\">\n"
                            "<InType>1</InType>\n"
                            "<FrameSrc Num=\"0\">\n"
                            "<SrcType>1</SrcType>\n"
                            "<XPTInput>19</XPTInput>\n"
                            "<SlotModuleType>31</SlotModuleType>\n"
                            "<TestPattern>0</TestPattern>\n"
                            "<MatteSrc>-1</MatteSrc>\n"
                            "<MatteY>4096</MatteY>\n"
                            "<MatteCb>32769</MatteCb>\n"
                            "<MatteCr>32769</MatteCr>\n"
                            "<Bkt>0</Bkt>\n"
                            "</FrameSrc>\n"
                            "</BusButtonRight>\n");
}

TEST(BusInputInfo, givenSectionFormIsNumberedZeroAndReadsBack) {
    BusInputInfo written(61, true);
    ASSERT_EQ(written.SetInputInfo(CrossPoint("PGM1", 53, MODULE_ME)), SYS_OK);
    auto store = EmptyStore();
    // With true the record uses the section name it is given, and the section is numbered 0
    // instead of 61.
    ASSERT_EQ(written.SaveData(store.get(), true, DL_MEMap), SYS_OK);
    const std::string text = Text(*store);
    // rfind with start position 0 can match at the very beginning only, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind("<MEMap Num=\"0\">\n<Label>PGM1</Label>\n<InType>1</InType>\n", 0), 0u) << text;

    BusInputInfo read(61, true);
    auto parsed = ParseStore(text);
    // The third argument must match the way the text was saved. With false the record looks for
    // its own BusButton 61, finds none, and stays black.
    EXPECT_EQ(read.LoadData(parsed.get(), false, false, DL_MEMap), SYS_NOT_FOUND) << "no BusButton 61 there";
    EXPECT_EQ(Source(read), kBlack);
    EXPECT_EQ(read.LoadData(parsed.get(), false, true, DL_MEMap), SYS_OK);
    EXPECT_EQ(Source(read), Source(written));
}

TEST(BusInputInfo, blankLabelsAreNotWrittenAndComeBackEmpty) {
    for (const char* label : {"", "    ", "CAM 1"}) {
        SCOPED_TRACE(label);
        BusInputInfo written(2, true);
        written.SetInputInfo(CrossPoint(label, 8, MODULE_UNIVERSAL_INPUT));
        auto store = EmptyStore();
        written.SaveData(store.get(), false, DL_MEMap);
        const std::string text = Text(*store);
        // True for the empty label as well as for four blanks, since neither holds a character
        // other than a blank.
        const bool blank = std::string(label).find_first_not_of(' ') == std::string::npos;
        EXPECT_EQ(text.find("<Label>") == std::string::npos, blank) << text;

        BusInputInfo read(2, true);
        ASSERT_EQ(read.LoadData(ParseStore(text).get(), false, false, DL_MEMap), SYS_OK);
        // Blank labels leave no line in the text, so the four blanks a new record starts with are
        // replaced by an empty label on loading. The crosspoint 8 checked below is not affected.
        EXPECT_STREQ(read.GetInputInfo().GetLabel(), blank ? "" : label);
        EXPECT_EQ(read.GetFrameInNum(), 8);
    }
}

// A missing bucket becomes 0 and a missing InType means unassigned, but without the matte source,
// the module type, the crosspoint or the whole FrameSrc nothing is taken, not even the label or
// InType. Such a section still gives SYS_OK; SYS_NOT_FOUND is kept for a section that is not
// there.
TEST(BusInputInfo, loadTakesTheSourceWholeOrNotAtAll) {
    const std::string loaded = "'CAM' in 1 src 0 xpt 12 mod 2 tp 0 matte -1 4096/32769/32769 bkt 3";
    const struct {
        const char* what;
        std::string text;
        int result;
        std::string source; // empty: unchanged
    } cases[] = {
        {"complete", ButtonSection("<Label>CAM</Label><InType>1</InType>"), SYS_OK, loaded},
        {"label cut to 8", ButtonSection("<Label>CAMERA-ONE</Label><InType>1</InType>"), SYS_OK,
         "'CAMERA-O' in 1 src 0 xpt 12 mod 2 tp 0 matte -1 4096/32769/32769 bkt 3"},
        {"no InType: unassigned", ButtonSection("<Label>CAM</Label>"), SYS_OK,
         "'CAM' in 0 src 0 xpt 12 mod 2 tp 0 matte -1 4096/32769/32769 bkt 3"},
        {"no bucket: 0", ButtonSection("<Label>CAM</Label><InType>1</InType>", "<Bkt>3</Bkt>"), SYS_OK,
         "'CAM' in 1 src 0 xpt 12 mod 2 tp 0 matte -1 4096/32769/32769 bkt 0"},
        {"no MatteSrc", ButtonSection("<Label>CAM</Label><InType>1</InType>", "<MatteSrc>-1</MatteSrc>"), SYS_OK, ""},
        {"no SlotModuleType",
         ButtonSection("<Label>CAM</Label><InType>0</InType>", "<SlotModuleType>2</SlotModuleType>"), SYS_OK, ""},
        {"no XPTInput", ButtonSection("<InType>1</InType>", "<XPTInput>12</XPTInput>"), SYS_OK, ""},
        {"no FrameSrc", "<BusButton Num=\"4\"><Label>CAM</Label><InType>0</InType></BusButton>", SYS_OK, ""},
        {"other button", "<BusButton Num=\"5\"><InType>0</InType></BusButton>", SYS_NOT_FOUND, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BusInputInfo record(4, true);
        // Crosspoint 40 and the label OLD occur in none of the sections, so a partly applied load
        // would show in the comparison.
        const CtrlBusElement before = CrossPoint("OLD", 40, MODULE_NATIVE_INPUT);
        record.SetInputInfo(before);
        const std::string unchanged = Source(record);
        EXPECT_EQ(record.LoadData(ParseStore(c.text).get(), false, false, DL_MEMap), c.result);
        EXPECT_EQ(Source(record), c.source.empty() ? unchanged : c.source);
    }
}

TEST(BusInputInfo, crossPointBeyondTheMatrixIsRefusedOnLoadAndSet) {
    std::string text = ButtonSection("<InType>1</InType>");
    // The 12 passed to replace is the length of the searched text, ten characters of tag and two
    // digits, not the crosspoint.
    text.replace(text.find("<XPTInput>12"), 12, "<XPTInput>72");
    BusInputInfo record(4, true);
    // Loading drops the source but reports success, while SetInputInfo below answers SYS_RANGE for
    // the same crosspoint 72. The value 71, which is XPT_NONE, is the last one accepted.
    EXPECT_EQ(record.LoadData(ParseStore(text).get(), false, false, DL_MEMap), SYS_OK);
    EXPECT_EQ(Source(record), kBlack);

    EXPECT_EQ(record.SetInputInfo(CrossPoint("X", 72, MODULE_ME)), SYS_RANGE);
    EXPECT_EQ(Source(record), kBlack);
    EXPECT_EQ(record.SetInputInfo(CrossPoint("NONE", 71, MODULE_ME)), SYS_OK);
    EXPECT_EQ(record.GetFrameInNum(), XPT_NONE);
}

// Unlike SetInputInfo, the single setters check no range: crosspoint 90 and bucket 200 are stored
// as given. InitButtonState then brings back black in one call.
TEST(BusInputInfo, settersStoreSingleFieldsAsGiven) {
    BusInputInfo record(0, true);
    EXPECT_EQ(record.SetBusInType(BUS_INPUT_UNASSIGNED), SYS_OK);
    EXPECT_FALSE(record.IsButtonAssigned());
    record.SetFrameInType(SRC_TYPE_TEST_PATTERN);
    record.SetFrameInTP(TP_WHITE);
    record.SetFrameInNum(static_cast<XPTInput>(90), MODULE_DVE);
    record.SetFrameSrcBucket(200);
    record.SetMatteSrc(static_cast<MatteColorSrc>(2));
    record.SetFrameInY(1);
    record.SetFrameInCb(2);
    record.SetFrameInCr(3);
    EXPECT_EQ(Source(record), "'    ' in 0 src 2 xpt 90 mod 6 tp 12 matte 2 1/2/3 bkt 200");
    record.InitButtonState();
    EXPECT_EQ(Source(record), kBlack);
}

TEST(BusInputInfo, matchComparesTheSourceNotTheLabel) {
    CtrlBusElement valuesMatte;
    valuesMatte.InitToMatte("A", kNoMatte, 100, 200, 300);
    CtrlBusElement sameValues;
    sameValues.InitToMatte("B", kNoMatte, 100, 200, 300);
    CtrlBusElement otherValues;
    otherValues.InitToMatte("A", kNoMatte, 100, 200, 301);
    CtrlBusElement bucketMatte;
    bucketMatte.InitToMatte("A", static_cast<MatteColorSrc>(1), 100, 200, 300);
    CtrlBusElement unassigned;

    BusInputInfo record(3, true);
    record.SetInputInfo(valuesMatte);
    EXPECT_TRUE(record.Match(sameValues));
    EXPECT_FALSE(record.Match(otherValues));
    EXPECT_FALSE(record.Match(bucketMatte)) << "a matte with a colour source never matches one without";
    EXPECT_FALSE(record.Match(unassigned));

    record.SetInputInfo(bucketMatte);
    EXPECT_FALSE(record.Match(valuesMatte));
    CtrlBusElement sameBucketOtherValues;
    // With the same colour source on both sides the colour values play no part, so 0/0/0 matches
    // 100/200/300. Without a colour source the three values decide, as 300 against 301 showed.
    sameBucketOtherValues.InitToMatte("", static_cast<MatteColorSrc>(1), 0, 0, 0);
    EXPECT_TRUE(record.Match(sameBucketOtherValues));
}

TEST(BusElement, ownsOneLeftRecordAndForwardsToIt) {
    BusElement element;
    EXPECT_STREQ(element.GetSrcInfo().GetLabel(), "    ");
    EXPECT_EQ(element.GetSrcInfo().GetSrcType(), SRC_TYPE_MATTE);

    // The range check of the record comes through BusElement unchanged; the next call shows that a
    // refusal does not block later changes.
    EXPECT_EQ(element.SetSrcInfo(CrossPoint("X", 72, MODULE_ME)), SYS_RANGE);
    EXPECT_EQ(element.SetSrcInfo(CrossPoint("VT", 21, MODULE_NATIVE_INPUT)), SYS_OK);
    EXPECT_STREQ(element.GetSrcInfo().GetLabel(), "VT");

    // Each setter is given a value of its own, so a call forwarded to the wrong field would be
    // seen. The matte values are checked by their sum, 7 + 8 + 9 = 24.
    element.SetSrcType(SRC_TYPE_BUCKET);
    element.SetSrcBucket(37);
    element.SetSrcXPTInput(static_cast<XPTInput>(5), MODULE_ME);
    element.SetSrcTestPattern(TP_GRAY);
    element.SetMatteSrc(static_cast<MatteColorSrc>(3));
    element.SetSrcMatteY(7);
    element.SetSrcMatteCb(8);
    element.SetSrcMatteCr(9);
    element.SetBusInType(BUS_INPUT_UNASSIGNED);
    const CtrlBusElement e = element.GetSrcInfo();
    EXPECT_EQ(e.GetInputType(), BUS_INPUT_UNASSIGNED);
    EXPECT_EQ(e.GetSrcType(), SRC_TYPE_BUCKET);
    EXPECT_EQ(e.GetSrcBucket(), 37);
    EXPECT_EQ(e.GetXPTInput(), 5);
    EXPECT_EQ(e.GetModuleType(), MODULE_ME);
    EXPECT_EQ(e.GetTestPattern(), TP_GRAY);
    EXPECT_EQ(e.GetMatteSrc(), 3);
    EXPECT_EQ(e.GetMatteY() + e.GetMatteCb() + e.GetMatteCr(), 24);
}

} // namespace

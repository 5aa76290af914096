/*
 * Checks the numbered source and colour buckets from three sides: as records read through their
 * accessors, as XML text, and as console commands. The XML tests write a record into an empty
 * store and compare the text, or pass a message to the handler and look at the record or answer
 * that results. The console tests share a fixture in which one settings record is both the target
 * of a line and the data a query prints, so state carries over between the lines of a test. Each
 * reply has to be read from the probe before the next line is made.
 */
#include "model/Buckets.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Resumes one character after each hit, so overlapping matches count as well: "aa" is found twice
// in "aaa". The callers pass opening tags, which cannot overlap themselves, so there the result is
// the number of elements.
size_t Count(const std::string& text, const std::string& fragment) {
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// The closing quote and bracket belong to the fragment so that bucket 3 does not match the
// sections of 36 or 39. No line break is included; callers add one where it matters.
std::string SrcSection(int bucket) {
    return "<Src Num=\"" + std::to_string(bucket) + "\">";
}

// Pins both edges of the two ranges: 0 to 35 is program, 39 to 74 is preview, and the three
// numbers between them are neither. 75 and 255 lie past the last bucket and have to be refused by
// both functions.
TEST(SrcBucketNumbers, programAndPreviewSides) {
    const struct {
        // Kept as an int because an unsigned char would be printed as a character in the failure
        // message.
        int bucket;
        bool program;
        bool preview;
    } cases[] = {{0, true, false},  {35, true, false}, {36, false, false}, {38, false, false},
                 {39, false, true}, {74, false, true}, {75, false, false}, {255, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsAuxProgramBucket(static_cast<unsigned char>(c.bucket)), c.program) << c.bucket;
        EXPECT_EQ(IsAuxPreviewBucket(static_cast<unsigned char>(c.bucket)), c.preview) << c.bucket;
    }
}

// Lamps 0, 1 and 6 have no colour and yield -2, yet the call still reports SYS_OK, so a caller has
// to look at the bucket and not just at the result. Lamps 4 and 5 share bucket 8.
TEST(TranslateLEDValueToColorBucket, lampValuesWithAColourHaveABucket) {
    const struct {
        int lamp;
        int bucket;
    } cases[] = {{0, -2}, {1, -2}, {2, 9}, {3, 10}, {4, 8}, {5, 8}, {6, -2}};
    for (const auto& c : cases) {
        // Starts at 0, which no row expects, so a call that left the output untouched would fail
        // the comparison.
        eColorType bucket = eColorType{0};
        EXPECT_EQ(TranslateLEDValueToColorBucket(static_cast<eLEDValue>(c.lamp), &bucket), SYS_OK);
        EXPECT_EQ(bucket, c.bucket) << c.lamp;
    }
    EXPECT_EQ(TranslateLEDValueToColorBucket(LED_ON, nullptr), SYS_NULL_ARGUMENT);
}

// A new record has its fields flagged for writing, except those of buckets 36 to 38. That gives 75
// - 3 = 72 source sections next to the 11 colour sections.
TEST(BucketsSettings, aFreshRecordWritesEveryBucketButTheBankBuckets) {
    BucketsSettings buckets;
    auto store = EmptyStore();
    ASSERT_EQ(buckets.ToXML(*store, XML_QUERY_SETTINGS, true), SYS_OK);
    const std::string text = Text(*store);

    // rfind with position 0 can match only at the very start, which makes this a starts-with test.
    EXPECT_EQ(text.rfind("<Bkts Num=\"0\">\n<ClrBkts Num=\"0\">\n<Color Num=\"0\">\n", 0), 0u) << text;
    EXPECT_EQ(Count(text, "<Color Num="), 11u);
    // The fragment spans the end of colour 3 and the start of colour 4, so it pins their order as
    // well as the change of the default Y from 4096 to 15028.
    EXPECT_NE(text.find("<Color Num=\"3\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>\n"
                        "<Color Num=\"4\">\n<Type>-1</Type>\n<Y>15028</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>"),
              std::string::npos);
    EXPECT_NE(text.find("<Color Num=\"10\">\n<Type>-1</Type>\n<Y>15028</Y>"), std::string::npos);
    EXPECT_NE(text.find("</ClrBkts>\n<SrcBkt Num=\"0\">\n<Src Num=\"0\">\n"), std::string::npos);

    EXPECT_EQ(Count(text, "<Src Num="), 72u);
    EXPECT_EQ(Count(text, "<XPTInput>"), 72u) << "every source field of every written bucket";
    EXPECT_EQ(Count(text, "<Lock>"), 72u);
    for (int bank : {36, 37, 38})
        EXPECT_EQ(text.find(SrcSection(bank)), std::string::npos) << bank;
    EXPECT_NE(text.find(SrcSection(35) + "\n"), std::string::npos);
    EXPECT_NE(text.find("</Src>\n" + SrcSection(39)), std::string::npos) << "35 is followed by 39";

    // The bank buckets are missing from the text but not from the record: each still holds a
    // default input of its own, readable through the accessor.
    const struct {
        unsigned char bucket;
        int input;
    } banks[] = {{36, 17}, {37, 61}, {38, 41}};
    for (const auto& b : banks) {
        EXPECT_EQ(buckets.GetSrcBuckets().GetSrcGetIF(b.bucket)->GetXPTInput(), b.input);
        EXPECT_EQ(buckets.GetSrcBuckets().GetSrcGetIF(b.bucket)->GetSrcType(), SRC_TYPE_XPT);
    }
}

// The settings are fresh and therefore flagged, so their empty text is due to the query type or
// the missing recursion. The status stays silent even for XML_QUERY_ALL with recursion. Writing
// nothing still counts as SYS_OK.
TEST(BucketsSettings, childrenWriteOnlyForTheirQueryAndWithRecursion) {
    BucketsSettings settings;
    BucketsStatus status;
    const struct {
        XMLIF* record;
        eXMLQueryType query;
        bool recursive;
    } silent[] = {
        {&settings, XML_QUERY_SETTINGS, false},
        {&settings.GetSrcBuckets(), XML_QUERY_SETTINGS, false},
        {&settings.GetColorBuckets(), XML_QUERY_ALL, false},
        {&settings, XML_QUERY_STATUS, true},
        {&status, XML_QUERY_ALL, true},
    };
    for (const auto& c : silent) {
        auto store = EmptyStore();
        EXPECT_EQ(c.record->ToXML(*store, c.query, c.recursive), SYS_OK);
        EXPECT_EQ(Text(*store), "") << c.query << " " << c.recursive;
    }
}

// The pointers themselves are compared, so the fallback is the very object of bucket 0 and not a
// copy. A caller cannot detect a bad number from the accessor, and a value set through it would
// land in bucket 0; the range has to be checked beforehand.
TEST(BucketsSettings, everyAccessorAnswersAnOutOfRangeBucketWithBucketZero) {
    BucketsSettings settings;
    BucketsStatus status;
    SrcBucketsSettings& src = settings.GetSrcBuckets();
    ColorBucketsSettings& color = settings.GetColorBuckets();
    for (int bucket : {75, 200, 255}) {
        const auto b = static_cast<unsigned char>(bucket);
        EXPECT_EQ(src.GetSrcSetIF(b), src.GetSrcSetIF(0)) << bucket;
        EXPECT_EQ(src.GetSrcGetIF(b), src.GetSrcGetIF(0)) << bucket;
        EXPECT_EQ(src.GetSrcXMLIF(b), src.GetSrcXMLIF(0)) << bucket;
        EXPECT_EQ(status.GetSrcBuckets().GetSrcSetStatusIF(b), status.GetSrcBuckets().GetSrcSetStatusIF(0));
        EXPECT_EQ(status.GetSrcBuckets().GetSrcGetStatusIF(b), status.GetSrcBuckets().GetSrcGetStatusIF(0));
    }
    // 74 is the last valid source bucket, so the fallback must not start early.
    EXPECT_NE(src.GetSrcSetIF(74), src.GetSrcSetIF(0));
    // The colour range is shorter: 11 is already outside here although it is a valid source
    // bucket.
    for (int bucket : {11, 75, 255}) {
        const auto b = static_cast<unsigned char>(bucket);
        EXPECT_EQ(color.GetColorSetIF(b), color.GetColorSetIF(0)) << bucket;
        EXPECT_EQ(color.GetColorGetIF(b), color.GetColorGetIF(0)) << bucket;
        EXPECT_EQ(color.GetColorXMLIF(b), color.GetColorXMLIF(0)) << bucket;
        EXPECT_EQ(status.GetColorBuckets().GetColorSetStatusIF(b), status.GetColorBuckets().GetColorSetStatusIF(0));
        EXPECT_EQ(status.GetColorBuckets().GetColorGetStatusIF(b), status.GetColorBuckets().GetColorGetStatusIF(0));
    }
    EXPECT_NE(color.GetColorSetIF(10), color.GetColorSetIF(0));
}

// Every bucket carries a value of its own, so a section that lands on the wrong bucket shows.
void MarkEveryBucket(BucketsSettings& buckets) {
    for (unsigned char b = 0; b < kSrcBuckets; ++b) {
        buckets.GetSrcBuckets().GetSrcSetIF(b)->SetMatteY(static_cast<unsigned short>(1000 + b));
        // The remainder keeps the inputs within 0 to 70, so buckets 71 to 74 repeat the inputs 0
        // to 3. Matte Y, running from 1000 to 1074, still tells those buckets apart.
        buckets.GetSrcBuckets().GetSrcSetIF(b)->SetXPTInput(static_cast<XPTInput>(b % 71));
    }
    for (unsigned char b = 0; b < kColorBuckets; ++b)
        buckets.GetColorBuckets().GetColorSetIF(b)->SetCb(static_cast<unsigned short>(2000 + b));
}

// Writes one record, applies the message to a second one and writes that again; values, bucket
// numbers and flags all have to survive. Buckets 36 to 38 are compared too: setting a value flags
// it, which is enough to get a bank bucket written.
TEST(BucketsHandler, bucketNumbersRoundTripThroughAMessage) {
    BucketsSettings written;
    MarkEveryBucket(written);
    auto message = EmptyStore();
    ASSERT_EQ(written.ToXML(*message, XML_QUERY_SETTINGS, true), SYS_OK);

    BucketsSettings read;
    // Clears the flags a new record starts with; they would otherwise hide a field that the
    // handler failed to flag.
    read.UnSetAll();
    BucketsHandler handler;
    EXPECT_EQ(handler.ProcessXMLSettings(*message, &read, nullptr), SYS_OK);
    for (unsigned char b = 0; b < kSrcBuckets; ++b) {
        const SrcGetIF* src = read.GetSrcBuckets().GetSrcGetIF(b);
        EXPECT_EQ(src->GetMatteY(), 1000 + b) << static_cast<int>(b);
        EXPECT_EQ(src->GetXPTInput(), b % 71) << static_cast<int>(b);
    }
    for (unsigned char b = 0; b < kColorBuckets; ++b)
        EXPECT_EQ(read.GetColorBuckets().GetColorGetIF(b)->GetCb(), 2000 + b) << static_cast<int>(b);

    auto back = EmptyStore();
    read.ToXML(*back, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*back), Text(*message)) << "the same buckets are flagged again";
}

// The colour section sits directly in Frame, without the enclosing Bkts section, and so must be
// ignored even though its content is well formed.
TEST(BucketsHandler, aMessageWithoutTheSectionChangesNothing) {
    BucketsHandler handler;
    BucketsSettings settings;
    settings.UnSetAll();
    auto store = ParseStore("<Frame Num=\"0\"><ClrBkts Num=\"0\"><Color Num=\"1\"><Y>5</Y></Color></ClrBkts>"
                            "</Frame>");
    // Makes Frame the current section, which is where the handler then looks for Bkts.
    store->SelectSection(DL_Frame, 0);
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &settings, nullptr), SYS_OK);
    EXPECT_FALSE(settings.AnythingSet());
    // With neither a settings nor a status interface the call fails, even though this message has
    // nothing to apply.
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// XML_QUERY_AS_ASKED leaves the query type to the message, where the Query value 2 inside a bucket
// asks for its settings. Just source 42 and colour 9 are answered, wrapped in their container
// sections. The colours come first in the answer although the message names the source first.
TEST(BucketsHandler, aQueryIsAnsweredByTheBucketsItNames) {
    BucketsHandler handler;
    BucketsSettings settings;
    BucketsStatus status;
    auto in = ParseStore("<Bkts Num=\"0\"><SrcBkt Num=\"0\"><Src Num=\"42\"><Query>2</Query>"
                         "<Recursive>0</Recursive></Src></SrcBkt><ClrBkts Num=\"0\"><Color Num=\"9\">"
                         "<Query>2</Query><Recursive>0</Recursive></Color></ClrBkts></Bkts>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    const std::string text = Text(*out);
    EXPECT_EQ(text.rfind("<Bkts Num=\"0\">\n<ClrBkts Num=\"0\">\n<Color Num=\"9\">\n<Type>-1</Type>\n<Y>15028</Y>", 0),
              0u)
        << text;
    EXPECT_NE(text.find("</ClrBkts>\n<SrcBkt Num=\"0\">\n<Src Num=\"42\">\n<Bkt>0</Bkt>"), std::string::npos) << text;
    EXPECT_EQ(Count(text, "<Src Num="), 1u);
    EXPECT_EQ(Count(text, "<Color Num="), 1u);
}

// The buckets have no commands; these only hand out the empty command interfaces.
class NoCommands : public BucketsCmdIF, public ColorBucketsCmdIF, public SrcBucketsCmdIF {
public:
    ColorBucketsCmdIF* GetColorBucketsCmdIF() override { return this; }
    SrcBucketsCmdIF* GetSrcBucketsCmdIF() override { return this; }
    // The bucket number is ignored and one shared object serves them all. It is a member, so the
    // pointer is valid only as long as this object lives.
    ColorCmdIF* GetColorCmdIF(unsigned char) override { return &color; }
    SrcCmdIF* GetSrcCmdIF(unsigned char) override { return &src; }
    ColorCmdIF color;
    SrcCmdIF src;
};

// GoogleTest builds a new fixture for each test, so the settings start from their defaults there,
// while lines run within one test build on each other.
class BucketsConsole : public testing::Test {
protected:
    // The settings record fills three arguments in a row and the status record the next three,
    // which lets a query show what an earlier line has set. The handler's result is returned; the
    // reply text has to be fetched from the probe.
    int Run(int number, const std::string& line) {
        auto c = probe.Line(number, line);
        return handler.ProcessCmd(c.get(), &cmd, &settings, &settings, &settings, &status, &status, &status);
    }
    const SrcGetIF& Src(unsigned char b) { return *settings.GetSrcBuckets().GetSrcGetIF(b); }
    const ColorGetIF& Color(unsigned char b) { return *settings.GetColorBuckets().GetColorGetIF(b); }

    BucketsHandler handler;
    BucketsSettings settings;
    BucketsStatus status;
    NoCommands cmd;
    ConsoleProbe probe;
};

// Setting a value needs a bucket in range: a missing number, 11 or -1 for colours and a missing
// number or 75 for sources answer -8999. The words SRC and COLOR are not served by this handler
// and answer -9000 even with a valid bucket.
TEST_F(BucketsConsole, refusals) {
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
    } cases[] = {
        {69, "CBUCKETS -y 5", SYS_BAD_OPTION, "CBUCKETS -e -8999"},
        {69, "CBUCKETS --bucket 11 -y 5", SYS_BAD_OPTION, "CBUCKETS -e -8999"},
        {69, "CBUCKETS --bucket -1 -y 5", SYS_BAD_OPTION, "CBUCKETS -e -8999"},
        {70, "SRCBUCKETS -x 5", SYS_BAD_OPTION, "SRCBUCKETS -e -8999"},
        {70, "SRCBUCKETS --bucket 75 -x 5", SYS_BAD_OPTION, "SRCBUCKETS -e -8999"},
        {72, "SRC --bucket 3 -x 5", SYS_CMD_UNKNOWN, "SRC -e -9000"},
        {60, "COLOR --bucket 3 -y 5", SYS_CMD_UNKNOWN, "COLOR -e -9000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
    }
    EXPECT_EQ(Src(3).GetXPTInput(), 19) << "nothing applied";
    // Bucket 0 is checked because the accessors fall back to it: had 75 been passed on unchecked,
    // this input would have changed from 19 to 5.
    EXPECT_EQ(Src(0).GetXPTInput(), 19);
    EXPECT_EQ(Color(0).GetY(), 4096);

    // One missing interface stops even a query before any reply is sent.
    auto c = probe.Line(70, "SRCBUCKETS --qall");
    EXPECT_EQ(handler.ProcessCmd(c.get(), &cmd, &settings, nullptr, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

// The options after the bucket number are applied to that bucket alone; source 3 and colour 0 are
// read afterwards to show that they keep their defaults.
TEST_F(BucketsConsole, aNamedBucketTakesTheWholeLine) {
    EXPECT_EQ(Run(70, "SRCBUCKETS --bucket 42 -x 7 -t 0"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "SRCBUCKETS -e +0000");
    EXPECT_EQ(Src(42).GetXPTInput(), 7);
    EXPECT_EQ(Src(42).GetSrcType(), SRC_TYPE_XPT);
    EXPECT_EQ(Src(3).GetXPTInput(), 19);

    EXPECT_EQ(Run(69, "CBUCKETS --bucket 2 -y 5000 --type 4"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "CBUCKETS -e +0000");
    EXPECT_EQ(Color(2).GetY(), 5000);
    EXPECT_EQ(Color(2).GetType(), 4);
    EXPECT_EQ(Color(0).GetY(), 4096);

    // With a bucket number the query prints just that Src section, without the SrcBkt container
    // around it. The text follows the result code directly, with no line break, and nested
    // elements are indented by two spaces.
    EXPECT_EQ(Run(70, "SRCBUCKETS --bucket 5 --qsettings"), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("SRCBUCKETS -e +0000" + SrcSection(5) + "\n  <Bkt>0</Bkt>", 0), 0u) << probe.Sent();
    EXPECT_EQ(Count(probe.Sent(), "<Src Num="), 1u);
}

// Hands out a source and a colour whose setters refuse every value, and notes which bucket was asked for.
class Refusing : public BucketsSetIF, public ColorBucketsSetIF, public SrcBucketsSetIF {
public:
    ColorBucketsSetIF* GetColorBucketsSetIF() override { return this; }
    SrcBucketsSetIF* GetSrcBucketsSetIF() override { return this; }
    // Notes the number before handing out the shared object, so a test can tell which bucket the
    // handler addressed.
    ColorSetIF* GetColorSetIF(unsigned char bucket) override {
        asked = bucket;
        return &color;
    }
    SrcSetIF* GetSrcSetIF(unsigned char bucket) override {
        asked = bucket;
        return &src;
    }

    // Only the value setters are replaced; other members of the interface keep their base class
    // behaviour.
    struct : ColorSetIF {
        int SetType(eColorType) override { return SYS_RANGE; }
        int SetY(unsigned short) override { return SYS_RANGE; }
        int SetCr(unsigned short) override { return SYS_RANGE; }
        int SetCb(unsigned short) override { return SYS_RANGE; }
    } color;
    struct : SrcSetIF {
        int SetSrcType(SrcType) override { return SYS_RANGE; }
        int SetSrcBucket(unsigned char) override { return SYS_RANGE; }
        int SetXPTInput(XPTInput) override { return SYS_RANGE; }
        int SetTestPattern(eTestPattern) override { return SYS_RANGE; }
        int SetMatteY(unsigned short) override { return SYS_RANGE; }
        int SetMatteCr(unsigned short) override { return SYS_RANGE; }
        int SetMatteCb(unsigned short) override { return SYS_RANGE; }
        int SetMatteSrc(MatteColorSrc) override { return SYS_RANGE; }
        int SetLocked(bool) override { return SYS_RANGE; }
    } src;
    // -1 cannot come from an unsigned char, so it means that no bucket has been asked for yet.
    int asked = -1;
};

// Uses the last valid bucket of each kind, 74 and 10. SYS_RANGE appears as -9994 in the reply, and
// because the whole text is compared, a second reply for the same line would make the test fail.
TEST_F(BucketsConsole, theBucketsFailureIsTheAnswerAndIsSentOnce) {
    const struct {
        int number;
        const char* line;
        int bucket;
        const char* reply;
    } cases[] = {
        {70, "SRCBUCKETS --bucket 74 -x 3", 74, "SRCBUCKETS -e -9994"},
        {69, "CBUCKETS --bucket 10 -y 3", 10, "CBUCKETS -e -9994"},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that asked cannot still hold the number from the row
        // before.
        Refusing set;
        auto line = probe.Line(c.number, c.line);
        EXPECT_EQ(handler.ProcessCmd(line.get(), &cmd, &set, &settings, &settings, &status, &status, &status),
                  SYS_RANGE)
            << c.line;
        EXPECT_EQ(set.asked, c.bucket) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
    }
}

// Without a bucket number the query covers the whole container. The sources again come to 72,
// since the bank buckets have nothing flagged.
TEST_F(BucketsConsole, queriesPrintEveryBucket) {
    EXPECT_EQ(Run(70, "SRCBUCKETS --qsettings"), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("SRCBUCKETS -e +0000<SrcBkt Num=\"0\">\n  <Src Num=\"0\">", 0), 0u) << probe.Sent();
    EXPECT_EQ(Count(probe.Sent(), "<Src Num="), 72u);

    // 11 is out of range, but unlike a line that sets values, a query is not refused for it and
    // prints the colours 0 to 10.
    EXPECT_EQ(Run(69, "CBUCKETS --qall --bucket 11"), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("CBUCKETS -e +0000<ClrBkts Num=\"0\">\n  <Color Num=\"0\">", 0), 0u) << probe.Sent();
    EXPECT_EQ(Count(probe.Sent(), "<Color Num="), 11u);

    EXPECT_EQ(Run(69, "CBUCKETS --qall --norecurse"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "CBUCKETS -e +0000") << "without its buckets the container has nothing to print";
}

} // namespace

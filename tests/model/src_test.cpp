/*
 * Checks how a source record and its handler carry values between XML, console options and setter
 * calls, and how bucket numbers translate to card outputs. SetterLog acts as the target in the
 * order tests: it notes calls as text and can refuse a chosen one, so both the sequence and the
 * surviving result can be compared. XML tests hand a parsed store to the handler, while console
 * tests go through SrcConsole, whose Run passes a command line to ProcessCmd together with the
 * fixture's records. The bucket tests use none of this and compare plain number translations.
 */
#include "model/Src.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The label picks two of the defaults: DL_PGMSrc starts with input 19 and type 1, DL_CapSrc with
// input 57 and type 0. The remaining fields are equal in both texts.
TEST(SrcSettings, defaultsDependOnTheLabel) {
    const struct {
        eDataLabel label;
        const char* text;
    } cases[] = {
        {DL_PGMSrc, "<PGMSrc Num=\"0\">\n<Bkt>0</Bkt>\n<XPTInput>19</XPTInput>\n<SrcType>1</SrcType>\n"
                    "<TestPattern>1</TestPattern>\n<MatteY>4096</MatteY>\n<MatteCr>32769</MatteCr>\n"
                    "<MatteCb>32769</MatteCb>\n<MatteSrc>-1</MatteSrc>\n<Lock>0</Lock>\n</PGMSrc>\n"},
        {DL_CapSrc, "<CapSrc Num=\"0\">\n<Bkt>0</Bkt>\n<XPTInput>57</XPTInput>\n<SrcType>0</SrcType>\n"
                    "<TestPattern>1</TestPattern>\n<MatteY>4096</MatteY>\n<MatteCr>32769</MatteCr>\n"
                    "<MatteCb>32769</MatteCb>\n<MatteSrc>-1</MatteSrc>\n<Lock>0</Lock>\n</CapSrc>\n"},
    };
    for (const auto& c : cases) {
        SrcSettings src(0, c.label);
        auto store = EmptyStore();
        EXPECT_EQ(src.ToXML(*store, XML_QUERY_SETTINGS, false), SYS_OK);
        EXPECT_EQ(Text(*store), c.text);
    }
}

// Records the order in which a message reaches the setters.
class SetterLog : public SrcSetIF {
public:
    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    int SetSrcType(SrcType v) override { return Log("type " + std::to_string(v)); }
    int SetSrcBucket(unsigned char v) override { return Log("bucket " + std::to_string(v)); }
    int SetXPTInput(XPTInput v) override { return Log("input " + std::to_string(v)); }
    int SetTestPattern(eTestPattern v) override { return Log("pattern " + std::to_string(v)); }
    int SetMatteY(unsigned short v) override { return Log("y " + std::to_string(v)); }
    int SetMatteCr(unsigned short v) override { return Log("cr " + std::to_string(v)); }
    int SetMatteCb(unsigned short v) override { return Log("cb " + std::to_string(v)); }
    int SetMatteSrc(MatteColorSrc v) override { return Log("matte " + std::to_string(v)); }
    int SetLocked(bool v) override { return Log("lock " + std::to_string(v)); }
    std::vector<std::string> calls;
    // Prefix of the call to refuse, for example "cr" for "cr 1"; while it is empty no call fails.
    std::string failing;

private:
    int Log(std::string call) {
        // An empty prefix would match any text, hence the guard. The comparison has to come before
        // the push, which moves the text out of call.
        const bool fail = !failing.empty() && call.rfind(failing, 0) == 0;
        calls.push_back(std::move(call));
        return fail ? SYS_RANGE : SYS_OK;
    }
};

TEST(SrcHandler, appliesInItsOwnOrderWithClampsAndNoBracket) {
    SrcHandler handler(0, DL_AlphaSrc);
    SetterLog log;
    auto store = ParseStore("<AlphaSrc Num=\"0\"><Lock>2</Lock><SrcType>3</SrcType><MatteSrc>7</MatteSrc>"
                            "<XPTInput>80</XPTInput><Bkt>12</Bkt><MatteCb>5</MatteCb><TestPattern>-1</TestPattern>"
                            "</AlphaSrc>");
    MessageCapture capture;
    // The setter order differs from the element order in the message. Input 80 arrives as 19,
    // pattern -1 as 0, matte source 7 as 0 and lock 2 as 1, and no start or end is logged.
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &log, nullptr), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"bucket 12", "input 19", "pattern 0", "cb 5", "type 3", "matte 0",
                                                   "lock 1"}));
    EXPECT_EQ(capture.Messages().size(), 3u) << capture.All();
}

TEST(SrcHandler, resultIsTheLastFailingSetter) {
    SrcHandler handler(4, DL_Src);
    SetterLog log;
    // Matches "cr 1" but not "cb 2", so the refused setter is followed by a successful one whose
    // SYS_OK must not hide the error.
    log.failing = "cr";
    auto store = ParseStore("<Src Num=\"4\"><MatteCr>1</MatteCr><MatteCb>2</MatteCb></Src>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &log, nullptr), SYS_RANGE);
    EXPECT_EQ(log.calls.size(), 2u) << "a failure does not stop the message";
}

TEST(SrcSettings, callIFBracketsTheTarget) {
    SrcSettings src(0, DL_FillSrc);
    // Clears the flags of a new record, so that the lock set next is the one field CallIF has to
    // pass on.
    src.UnSetAll();
    src.SetLocked(true);
    SetterLog log;
    EXPECT_EQ(src.CallIF(&log), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "lock 1", "end"}));
}

class SrcConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line, SrcSetIF* set) {
        // The local keeps the command alive while ProcessCmd works on its raw pointer.
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &cmd, set, &src, &src, &status, &status, &status);
    }
    SrcHandler handler{0, DL_Src};
    SrcSettings src{0, DL_Src};
    SrcStatus status{0, DL_Src};
    SrcCmdIF cmd;
    ConsoleProbe probe;
};

TEST_F(SrcConsole, optionsApplyInOrderAndStopAtTheFirstFailure) {
    SetterLog log;
    log.failing = "pattern";
    // The pattern setter refuses, so -t 2 leaves no call although it stands first on the line. The
    // reply carries the same failure as the result, SYS_RANGE written as -9994.
    EXPECT_EQ(Run(72, "SRC -t 2 -p 3 -x 5 --cbucket 1 --srcbucket 74", &log), SYS_RANGE);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"bucket 74", "input 5", "pattern 3"}));
    EXPECT_EQ(probe.Sent(), "SRC -e -9994");
}

TEST_F(SrcConsole, lockAndMatteSourceDoNotChangeTheResult) {
    EXPECT_EQ(Run(38, "KEYSRC -x 71 --lock 1 --cbucket -1", &src), SYS_OK);
    EXPECT_EQ(probe.Sent(), "KEYSRC -e +0000");
    EXPECT_EQ(src.GetXPTInput(), 71);
    EXPECT_TRUE(src.GetLocked());

    // Input 71 was accepted above and 72 is not, so both options drop out and the record keeps the
    // lock and input of the first command.
    EXPECT_EQ(Run(72, "SRC --lock 2 -x 72", &src), SYS_OK) << "out-of-range options count as absent";
    EXPECT_TRUE(src.GetLocked());
    EXPECT_EQ(src.GetXPTInput(), 71);
}

TEST_F(SrcConsole, queriesUnknownNumbersAndMissingInterfaces) {
    // The query answers and leaves -x 3 unapplied, which is why the input still reads 19
    // afterwards.
    EXPECT_EQ(Run(72, "SRC --qsettings -x 3", &src), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("SRC -e +0000<Src Num=\"0\">\n  <Bkt>0</Bkt>", 0), 0u) << probe.Sent();
    EXPECT_EQ(src.GetXPTInput(), 19);

    EXPECT_EQ(Run(75, "RECT -x 3", &src), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "") << "no reply for a number it does not serve";
    EXPECT_EQ(Run(72, "SRC -x 3", nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

TEST(SrcBuckets, translateBetweenBucketsAndCardOutputs) {
    // A preview output lies 39 buckets above its program twin: 17 becomes 56 for the same slot and
    // output. An output or slot the module lacks, or a module without buckets, gives -1.
    const struct {
        ModuleType module;
        int slot;
        unsigned output;
        bool preview;
        int bucket;
    } toBucket[] = {
        {MODULE_ME, 8, 5, false, 5},       {MODULE_ME, 8, 0, true, 39},   {MODULE_ME, 8, 6, false, -1},
        {MODULE_NAC, 12, 3, false, 17},    {MODULE_NAC, 12, 3, true, 56}, {MODULE_NAC, 10, 0, false, -1},
        {MODULE_UNIVERSAL_OUTPUT, 13, 1, true, 74}, {MODULE_UNIVERSAL_OUTPUT, 11, 0, false, 30},
        {MODULE_DVE, 9, 0, false, -1},
    };
    for (const auto& c : toBucket) {
        EXPECT_EQ(TranslateModuleSlotOutIndexToSrcBucket(c.module, static_cast<SlotNumber>(c.slot), c.output,
                                                          c.preview),
                  c.bucket)
            << c.module << "/" << c.slot << "/" << c.output;
        // A rejected combination has no way back, and casting -1 to unsigned char would ask for
        // bucket 255. The reverse call returns module, slot and output but not the preview flag.
        if (c.bucket < 0)
            continue;
        ModuleType module;
        SlotNumber slot;
        unsigned output;
        TranslateSrcBucketToModuleSlotOutIndex(static_cast<unsigned char>(c.bucket), &module, &slot, &output);
        EXPECT_EQ(module, c.module) << c.bucket;
        EXPECT_EQ(slot, c.slot) << c.bucket;
        EXPECT_EQ(output, c.output) << c.bucket;
    }

    ModuleType module;
    SlotNumber slot;
    unsigned output;
    // Buckets 36 to 38 also lead to the ME card in slot 8: 37 gives output 37 - 36 = 1. Bucket 75
    // is one past the last preview bucket, 74.
    TranslateSrcBucketToModuleSlotOutIndex(37, &module, &slot, &output);
    EXPECT_EQ(module, MODULE_ME);
    EXPECT_EQ(slot, 8);
    EXPECT_EQ(output, 1u);
    TranslateSrcBucketToModuleSlotOutIndex(75, &module, &slot, &output);
    EXPECT_EQ(module, MODULE_NONE);
    EXPECT_EQ(slot, 0);
}

TEST(SrcBuckets, classifyBuckets) {
    for (int b = 0; b < 80; ++b) {
        const auto bucket = static_cast<unsigned char>(b);
        // The second range of each pair is the first plus 39. The loop runs to 79 so that numbers
        // past 74 are shown to belong to neither class.
        const bool nac = (b >= 6 && b <= 29) || (b >= 45 && b <= 68);
        const bool uoc = (b >= 30 && b <= 35) || (b >= 69 && b <= 74);
        EXPECT_EQ(IsSrcBucketForNAC(bucket), nac) << b;
        EXPECT_EQ(IsSrcBucketForUOC(bucket), uoc) << b;
        eUOScreen screen;
        TranslateSrcBucketToUOScreen(bucket, &screen);
        // Screens count from 0 within either range, so 32 and 71 both give 2; 6 is the answer for
        // a bucket without a screen, as 4 is for one without a bank.
        EXPECT_EQ(screen, uoc ? (b < 69 ? b - 30 : b - 69) : 6) << b;
        eME bank;
        TranslateSrcBucketToMEType(bucket, &bank);
        EXPECT_EQ(bank, (b >= 36 && b <= 38) ? b - 36 : 4) << b;
    }
    EXPECT_EQ(TranslateMETypeToSrcBucket(static_cast<eME>(2)), 38);
    EXPECT_EQ(TranslateMETypeToSrcBucket(static_cast<eME>(3)), -1);
}

} // namespace

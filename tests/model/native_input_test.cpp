/*
 * Checks a NativeInput, which has a freeze type of its own and an input and a crop as children,
 * each with a further child below. The same record and handler classes serve two section names,
 * DL_NativeInput and DL_SvdNtvInpt, chosen at Init or construction. The handler applies its own
 * elements and passes nested sections and console words down, with settings, status and commands
 * reaching separate interfaces. The tests compare the XML written afterwards, the recorded command
 * order and the answered code, often after UnSetAll so that the written text shows exactly what
 * changed.
 */
#include "model/NativeInput.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the commands of a native input and of its children, in order; Save answers what the test set.
class NativeCommands : public NativeInputCmdIF,
                 public InputCmdIF,
                 public CropCmdIF,
                 public VideoColorCmdIF,
                 public RectCmdIF {
public:
    int Save() override { return Log("save", saveResult); }
    int Recall() override { return Log("recall"); }
    int Reset() override { return Log("reset"); }
    // This and the other child getters return the same object, so commands of parent and children
    // land in one list and their order can be compared.
    InputCmdIF* GetInputCmdIF() override { return this; }
    CropCmdIF* GetCropCmdIF() override { return this; }
    int Lock() override { return Log("lock", lockResult); }
    int Freeze(Mode) override { return Log("freeze"); }
    VideoColorCmdIF* GetVideoColorCmdIF() override { return this; }
    RectCmdIF* GetRectCmdIF() override { return this; }

    std::vector<std::string> calls;
    int saveResult = SYS_OK;
    int lockResult = SYS_OK;

private:
    int Log(const char* name, int result = SYS_OK) {
        // Recorded before the result is returned, so a failing call appears in the list too.
        calls.emplace_back(name);
        return result;
    }
};

TEST(NativeInputSettings, aNewRecordIsAFlaggedFullPictureFrameFreeze) {
    NativeInputSettings settings;
    EXPECT_EQ(settings.GetDataLabel(), DL_NativeInput);
    EXPECT_EQ(settings.GetFreezeType(), FREEZE_FRAME);
    const RectGetIF& crop = *settings.GetCropGetIF()->GetRectGetIF();
    EXPECT_EQ(crop.GetHSize(), 1920u);
    EXPECT_EQ(crop.GetVSize(), 1080u);
    // The freeze type is written although nobody set it, so a new record starts with its flag set.
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), "<NativeInput Num=\"0\">\n<FreezeType>0</FreezeType>\n"
                                                            "</NativeInput>\n");
    const std::string all = Written(settings, XML_QUERY_SETTINGS, true);
    const size_t input = all.find("<Input Num=\"0\">");
    const size_t crop0 = all.find("<Crop Num=\"0\">\n<Rect Num=\"0\">");
    // Both positions are checked against npos before they are compared, since a missing crop would
    // be npos and count as later than the input.
    EXPECT_TRUE(input != std::string::npos && crop0 != std::string::npos && input < crop0) << all;
}

TEST(NativeInputSettings, copyTakesValuesAndNumberButKeepsTheSection) {
    NativeInputSettings live;
    live.Init(5, DL_NativeInput);
    live.UnSetAll();
    live.SetFreezeType(FREEZE_FIELD2);
    live.GetCropSetIF()->GetRectSetIF()->SetHPos(16);
    NativeInputSettings saved;
    // Starts with another section name, another number and its default flags, so the copy shows
    // which of them it replaces: 5 comes over, SvdNtvInpt stays, and the flags become those of the
    // live record, here only the freeze type and HPos.
    saved.Init(0, DL_SvdNtvInpt);
    saved.Copy(live);
    EXPECT_EQ(saved.GetDataLabel(), DL_SvdNtvInpt);
    EXPECT_EQ(saved.GetInstance(), 5);
    EXPECT_EQ(Written(saved, XML_QUERY_SETTINGS, true),
              "<SvdNtvInpt Num=\"5\">\n<FreezeType>2</FreezeType>\n<Crop Num=\"0\">\n<Rect Num=\"0\">\n"
              "<HPos>16</HPos>\n</Rect>\n</Crop>\n</SvdNtvInpt>\n")
        << "the flags come along";
    // Copying a record onto itself must not lose its values.
    saved.Copy(saved);
    EXPECT_EQ(saved.GetFreezeType(), FREEZE_FIELD2);
}

TEST(NativeInputHandler, eachPartOfTheSectionReachesOnlyItsOwnValues) {
    // The handler stores FreezeType 7 as it comes, while the console below refuses the same
    // number. The input child has number 0, so the section with Input 1 changes nothing.
    const struct {
        const char* body;
        std::string changed;
    } cases[] = {
        {"<Crop Num=\"0\"><Rect Num=\"0\"><HSize>720</HSize></Rect></Crop>",
         "<Crop Num=\"0\">\n<Rect Num=\"0\">\n<HSize>720</HSize>\n</Rect>\n</Crop>\n"},
        {"<FreezeType>7</FreezeType>", "<FreezeType>7</FreezeType>\n"},
        {"<Input Num=\"0\"><StrobeInt>9</StrobeInt></Input>",
         "<Input Num=\"0\">\n<StrobeInt>9</StrobeInt>\n</Input>\n"},
        {"<Input Num=\"1\"><StrobeInt>9</StrobeInt></Input>", ""},
    };
    for (const auto& c : cases) {
        NativeInputHandler handler(2, DL_NativeInput);
        NativeInputSettings settings;
        NativeInputStatus status;
        settings.Init(2, DL_NativeInput);
        settings.UnSetAll();
        auto in = ParseStore(std::string("<NativeInput Num=\"2\">") + c.body + "</NativeInput>");
        handler.ProcessXMLSettings(*in, &settings, &status);
        const std::string expected =
            c.changed.empty() ? "" : "<NativeInput Num=\"2\">\n" + c.changed + "</NativeInput>\n";
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), expected) << c.body;
    }
}

TEST(NativeInputHandler, withoutASetInterfaceNothingIsApplied) {
    NativeInputHandler handler;
    NativeInputSettings settings;
    NativeInputStatus status;
    status.UnSetAll();
    // Sync goes to the status, yet a null settings interface stops it as well: the call is refused
    // before any child has changed the status. The same store with both interfaces then sets it to
    // 1.
    auto in = ParseStore("<NativeInput Num=\"0\"><Input Num=\"0\"><Sync>1</Sync></Input></NativeInput>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &status), SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_FALSE(status.AnythingSet());
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_EQ(status.GetInputGetStatusIF()->GetSyncDetected(), 1);
}

TEST(NativeInputHandler, commandsRunInAFixedOrderAndTheDeepestFailureAnswers) {
    // The order in the XML does not matter: Save runs before Reset though it is written after it,
    // and the record's own Recall before the input's Lock. In the last row Save fails and Lock is
    // still run; its SYS_RANGE replaces the SYS_FAILURE.
    const struct {
        const char* body;
        int saveResult;
        int lockResult;
        std::vector<std::string> calls;
        int result;
    } cases[] = {
        {"<Reset/><Save/>", SYS_OK, SYS_OK, {"save", "reset"}, SYS_OK},
        {"<Input Num=\"0\"><Lock/></Input><Recall>1</Recall>", SYS_OK, SYS_OK, {"recall", "lock"}, SYS_OK},
        {"<Save/>", SYS_FAILURE, SYS_OK, {"save"}, SYS_FAILURE},
        {"<Save/><Input Num=\"0\"><Lock/></Input>", SYS_FAILURE, SYS_RANGE, {"save", "lock"}, SYS_RANGE},
    };
    for (const auto& c : cases) {
        NativeInputHandler handler;
        NativeCommands commands;
        commands.saveResult = c.saveResult;
        commands.lockResult = c.lockResult;
        auto in = ParseStore(std::string("<NativeInput Num=\"0\">") + c.body + "</NativeInput>");
        EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), c.result) << c.body;
        EXPECT_EQ(commands.calls, c.calls) << c.body;
    }
    // The number 0 fits but the section name does not, and a section that does not match answers
    // SYS_OK without a call.
    NativeInputHandler saved(0, DL_SvdNtvInpt);
    NativeCommands commands;
    auto in = ParseStore("<NativeInput Num=\"0\"><Save/></NativeInput>");
    EXPECT_EQ(saved.ProcessXMLCommand(*in, &commands), SYS_OK);
    EXPECT_TRUE(commands.calls.empty()) << "another section";
    EXPECT_EQ(saved.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(NativeInputHandler, aStatusQueryWritesTheChildrensStatusAndNoFreezeType) {
    NativeInputHandler handler(1, DL_NativeInput);
    NativeInputSettings settings;
    NativeInputStatus status;
    settings.Init(1, DL_NativeInput);
    status.Init(1, DL_NativeInput);
    auto in = ParseStore("<NativeInput Num=\"1\"><Query>1</Query><Recursive>1</Recursive></NativeInput>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    const std::string text = Text(*out);
    EXPECT_EQ(text.rfind("<NativeInput Num=\"1\">\n<Input Num=\"0\">\n<Sync>0</Sync>", 0), 0u) << text;
    EXPECT_EQ(text.find("FreezeType"), std::string::npos) << text;
    EXPECT_EQ(text.find("Crop"), std::string::npos) << "the crop has no status" << text;
}

TEST(NativeInputHandler, debugTagsNameTheChildren) {
    NativeInputHandler handler;
    // Each level adds its own part to the tag it is given: NI0: becomes NI0:INPUT: for the input
    // and NI0:INPUT:VC: for its video colour. Handler and settings are given their tags by
    // separate calls.
    handler.DebugMode(100, "NI0:", false);
    MessageCapture capture;
    NativeInputSettings settings;
    NativeInputStatus status;
    auto in = ParseStore("<NativeInput Num=\"0\"><Input Num=\"0\"/><Crop Num=\"0\"><Rect Num=\"0\"/></Crop>"
                         "</NativeInput>");
    handler.ProcessXMLSettings(*in, &settings, &status);
    EXPECT_TRUE(capture.Contains("[NI0:INPUT:]InputHandler::ProcessXMLSettings\n")) << capture.All();

    settings.DebugMode(1, "NI0:", false);
    EXPECT_EQ(settings.GetInputSettings()->GetDebugTag(), "NI0:INPUT:");
    EXPECT_EQ(settings.GetInputSettings()->GetVideoColorSettings()->GetDebugTag(), "NI0:INPUT:VC:");
    EXPECT_EQ(settings.GetCropSettings()->GetDebugTag(), "NI0:CROP:");
}

class NativeInputConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    NativeInputHandler handler;
    NativeInputSettings settings;
    NativeInputStatus status;
    NativeCommands commands;
    ConsoleProbe probe;
};

TEST_F(NativeInputConsole, wordsReachTheirEntityWithExactReplies) {
    // Refused lines leave both the call list and the record empty. Save, recall and reset run in
    // that order though the line names them the other way round, and a word for a nested part ends
    // up at its depth: CROP --vsize in the crop's Rect, VIDCOL --ihue in the input's VideoColor.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        std::vector<std::string> calls;
        std::string changed;
    } cases[] = {
        {17, "NINPUT", SYS_BAD_OPTION, "NINPUT -e -8999", {}, ""},
        {17, "NINPUT --freezetype 7", SYS_BAD_OPTION, "NINPUT -e -8999", {}, ""},
        {17, "NINPUT --freezetype 1", SYS_OK, "NINPUT -e +0000", {}, "<FreezeType>1</FreezeType>\n"},
        {17, "NINPUT --reset --recall --save", SYS_OK, "NINPUT -e +0000", {"save", "recall", "reset"}, ""},
        {18,
         "CROP --vsize 480",
         SYS_OK,
         "CROP -e +0000",
         {},
         "<Crop Num=\"0\">\n<Rect Num=\"0\">\n<VSize>480</VSize>\n</Rect>\n</Crop>\n"},
        {19,
         "INPUT --strobe 1",
         SYS_OK,
         "INPUT -e +0000",
         {},
         "<Input Num=\"0\">\n<StrobeMode>1</StrobeMode>\n</Input>\n"},
        {61,
         "VIDCOL --ihue -90",
         SYS_OK,
         "VIDCOL -e +0000",
         {},
         "<Input Num=\"0\">\n<VideoColor Num=\"0\">\n<Hue>-90</Hue>\n</VideoColor>\n</Input>\n"},
        {20, "VFS", SYS_CMD_UNKNOWN, "VFS -e -9000", {}, ""},
        {16, "NICARD", SYS_CMD_UNKNOWN, "NICARD -e -9000", {}, ""},
    };
    for (const auto& c : cases) {
        // Flags left by the previous line would show up in the text compared below.
        settings.UnSetAll();
        commands.calls.clear();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(commands.calls, c.calls) << c.line;
        const std::string expected =
            c.changed.empty() ? "" : "<NativeInput Num=\"0\">\n" + c.changed + "</NativeInput>\n";
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), expected) << c.line;
    }
}

TEST_F(NativeInputConsole, theLastOperationAnswers) {
    commands.saveResult = SYS_FAILURE;
    EXPECT_EQ(Run(17, "NINPUT --freezetype 2 --save"), SYS_FAILURE);
    EXPECT_EQ(probe.Sent(), "NINPUT -e -9999");
    // Save still fails here, but the reset that follows succeeds and its code replaces the
    // failure. A caller can't tell from SYS_OK that the save worked.
    EXPECT_EQ(Run(17, "NINPUT --save --reset"), SYS_OK);
}

TEST_F(NativeInputConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(17, "NINPUT --freezetype 1");
    // With one settings interface missing, the option is not applied through the others either:
    // the freeze type keeps its starting FREEZE_FRAME.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, nullptr, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetFreezeType(), FREEZE_FRAME);
}

} // namespace

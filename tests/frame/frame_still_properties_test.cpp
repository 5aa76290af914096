/*
 * Drives the still properties through Frame::SetValue and compares the commands that the fake
 * frame receives with those the still builders send for the expected arguments. The tests
 * therefore pin how device and value texts turn into arguments, not the text of the documents. The
 * remaining tests cover the auto advance mode, which lives in the system variables and works
 * without a link, and the capture source labels, which come from the bus translator.
 */
#include "foundation/DataDirFixture.h"
#include "foundation/ProgramPath.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "live/BusTranslator.h"
#include "support/FrameCommandRig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class StillProperties : public FrameCommandRig {
protected:
    // The system variables keep their file in the data directory they find on first use.
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }

    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        // Connecting may already have told the GUI something, and the tests compare the complete
        // list of changes.
        gui.changes.clear();
    }

    // The fake is emptied first, so the result belongs to this piece of work alone; the tables
    // call it once for the setter and once for the builder.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    RecordingGui gui;
};

struct StillCase {
    const char* name;
    // What the device means depends on the property: the still for STL_StoreName, the buffer for
    // STL_RecallSrcs, the delete mode for STL_StoreDelete.
    const char* device;
    const char* property;
    QVariant value;
    // What the still builders send for it; empty for a request that must send nothing.
    std::function<void(FrameComm&)> expected;
};

TEST_F(StillProperties, eachRequestSendsItsStillStoreCommand) {
    // In the STL_StoreDelete rows, mode 0 deletes the still in the value, while modes 1 and 2 send
    // still 0 whatever the value says: device "1" with value 9 becomes SetStillStoreDelete(1, 0).
    const StillCase cases[] = {
        {"Name", "7", "STL_StoreName", QString("Opening"), [](FrameComm& c) { c.SetStillStoreName(7, "Opening"); }},
        // Still numbers are one unsigned byte, above 127 too.
        {"NameOfAHighStill", "200", "STL_StoreName", QString("Late"),
         [](FrameComm& c) { c.SetStillStoreName(200, "Late"); }},
        {"BufferSource", "2", "STL_RecallSrcs", 300, [](FrameComm& c) { c.SetStillBufferSource(2, 300); }},
        {"BufferSourceNotANumber", "2", "STL_RecallSrcs", QString("abc"), {}},
        {"CaptureWithoutName", "12", "STL_Capture", QString(""),
         [](FrameComm& c) { c.SetStillStoreCapture(12, nullptr); }},
        {"CaptureThenName", "12", "STL_Capture", QString("Logo"),
         [](FrameComm& c) { c.SetStillStoreCapture(12, "Logo"); }},
        {"DeleteOne", "0", "STL_StoreDelete", 5, [](FrameComm& c) { c.SetStillStoreDelete(0, 5); }},
        {"DeleteAllWhateverTheStill", "1", "STL_StoreDelete", 9, [](FrameComm& c) { c.SetStillStoreDelete(1, 0); }},
        {"EraseAll", "2", "STL_StoreDelete", 0, [](FrameComm& c) { c.SetStillStoreDelete(2, 0); }},
        // The stills page asks for delete all and erase all with an empty value: those modes name no still.
        {"DeleteAllWithAnEmptyValue", "1", "STL_StoreDelete", QString(""),
         [](FrameComm& c) { c.SetStillStoreDelete(1, 0); }},
        {"EraseAllWithAnEmptyValue", "2", "STL_StoreDelete", QString(""),
         [](FrameComm& c) { c.SetStillStoreDelete(2, 0); }},
        {"DeleteOneNeedsItsStill", "0", "STL_StoreDelete", QString(""), {}},
        {"UnknownDeleteModeEmptyCommand", "3", "STL_StoreDelete", 5, [](FrameComm& c) { c.SetStillStoreDelete(3, 5); }},
        {"RecallModeField1", "2", "STL_RecallMode", 1, [](FrameComm& c) { c.SetStillBufferRecallMode(2, 1); }},
        {"UnknownProperty", "2", "STL_Preview", 1, {}},
    };
    for (const StillCase& c : cases) {
        const auto got = Received([&] { frame->SetValue(c.device, c.property, c.value); });
        std::vector<std::string> want;
        if (c.expected)
            want = Received([&] { c.expected(command); });
        EXPECT_EQ(got, want) << c.name;
        // Two empty lists would be equal as well, so this makes sure that a row with a builder
        // really sent something.
        EXPECT_EQ(got.empty(), !c.expected) << c.name;
    }
    // Still requests go to the frame without an echo to the GUI.
    EXPECT_TRUE(gui.changes.empty());
}

// srcType decides which member names the source; here that is testPattern, and for Matte below it
// is matteSrc.
sFrameInputStruct StillTestPattern(int pattern) {
    sFrameInputStruct source;
    source.srcType = SRC_TYPE_TEST_PATTERN;
    source.testPattern = static_cast<eTestPattern>(pattern);
    return source;
}

sFrameInputStruct Matte(int matte) {
    sFrameInputStruct source;
    source.srcType = SRC_TYPE_MATTE;
    source.matteSrc = static_cast<MatteColorSrc>(matte);
    return source;
}

TEST_F(StillProperties, captureSourceTextsNameTheirSourceOrNothing) {
    struct Case {
        const char* text;
        bool sent;
        sFrameInputStruct source;
    };
    // The first number selects the kind of source: 0 an input, 1 a clean feed, 2 an output, 3 a
    // test pattern, 4 a matte. The numbers after it depend on the kind, and a text with too few of
    // them or with one out of range sends nothing. The rows for slot 11, output 2 differ only in
    // the last number, which picks the side and with it bucket 31 or 70.
    const Case cases[] = {
        {"3 5", true, StillTestPattern(5)},
        {"3 17", false, {}},
        {"4 2", true, Matte(2)},
        {"4 4", false, {}},
        {"0 1 1 1", true, Xpt(19)},    // native input card in slot 1, input 1
        {"0 1 1", false, {}},          // a card input needs its index
        {"1 0 8 5", true, Bucket(37)}, // M/E 1's clean feed, whatever the module
        {"1 31 8 8", true, Bucket(38)},
        {"2 3 11 2 0 1", true, Bucket(31)}, // output card slot 11, output 2, program side
        {"2 3 11 2 0 2", true, Bucket(70)}, // its preview side
        {"2 3 11 2 0", false, {}},          // the side is missing
        {"2 3 14 1 0 1", false, {}},        // no output card there
        {"5 1", false, {}},
        {"3", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto got = Received([&] { frame->SetValue("", "STL_CaptureSrc", QString(c.text)); });
        std::vector<std::string> want;
        // Refused texts keep an empty expectation; their source member is only a filler.
        if (c.sent)
            want = Received([&] { command.SetStillCaptureSource(c.source, false, true, true); });
        EXPECT_EQ(got, want) << "'" << c.text << "'";
    }
}

TEST_F(StillProperties, withoutALinkOnlyTheAutoAdvanceModeIsTakenAndEchoed) {
    // Empty services leave the frame without a link to send commands on.
    frame->SetServices(FrameServices{});
    for (const char* property :
         {"STL_StoreName", "STL_RecallSrcs", "STL_Capture", "STL_StoreDelete", "STL_RecallMode", "STL_CaptureSrc"})
        frame->SetValue("1", property, QString("3 5"));
    EXPECT_TRUE(CommandDocs().empty());
    EXPECT_TRUE(gui.changes.empty());

    SystemVars* vars = GetSystemVars();
    ASSERT_NE(vars, nullptr);
    // Starting from true makes the first request a real change.
    vars->SetStillsAutoAdvanceMode(true);
    frame->SetValue("any", "STL_AutoAdvance", false);
    EXPECT_FALSE(vars->GetStillsAutoAdvanceMode());
    // The mode is taken as a bool or as text, but the echo is text in both cases and carries the
    // device unchanged.
    frame->SetValue("any", "STL_AutoAdvance", QString("true"));
    EXPECT_TRUE(vars->GetStillsAutoAdvanceMode());
    EXPECT_EQ(gui.changes,
              (std::vector<GuiChange>{{"any", "STL_AutoAdvance", "false"}, {"any", "STL_AutoAdvance", "true"}}));
    EXPECT_TRUE(CommandDocs().empty());
}

TEST_F(StillProperties, theCaptureSourceLabelComesFromTheBusTranslator) {
    BusTranslator* translator = GetBusTranslator();
    ASSERT_NE(translator, nullptr);
    // Card 0, output 1 is output 2 of slot 11, counted from 0. The last argument picks the side:
    // true sets the label that bucket 31 shows, false the one for bucket 70.
    translator->SetUOCLabel(0, 1, "Proj L", false, true);
    translator->SetUOCLabel(0, 1, "Proj Lp", false, false);
    translator->SetXPTLabel(XPTInput{19}, "Cam 1", false);
    struct Case {
        int type;
        int xpt;
        int pattern;
        int matte;
        int bucket;
        const char* label;
    };
    // The type numbers differ from those of the capture texts: here 1 is a matte, 2 a test pattern
    // and 3 a bucket. Matte 2 is labelled "CB-3" because the label counts from 1.
    const Case cases[] = {
        {0, 19, 0, 0, 0, "Cam 1"},
        {1, 0, 0, 2, 0, "CB-3"},
        {2, 0, 3, 0, 0, "BARS"},
        {3, 0, 0, 0, 36, "CLN"}, // the banks' clean feeds by their crosspoints' default labels
        {3, 0, 0, 0, 37, "CLN1"},
        {3, 0, 0, 0, 38, "CLN2"},
        {3, 0, 0, 0, 31, "Proj L"}, // output card slot 11, output 2, by side
        {3, 0, 0, 0, 70, "Proj Lp"},
        {3, 0, 0, 0, 75, ""}, // past the last bucket
        {3, 0, 0, 0, 76, ""},
        {7, 19, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // The old text shows that an unknown source clears the label; the call still answers
        // SYS_OK, so callers can't tell from the result.
        std::string label = "stale";
        EXPECT_EQ(frame->GetStillSourceName(c.type, c.xpt, c.pattern, c.matte, c.bucket, label), SYS_OK);
        EXPECT_EQ(label, c.label) << "type " << c.type << " bucket " << c.bucket;
    }
}

} // namespace

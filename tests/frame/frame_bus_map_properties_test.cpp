/*
 * Checks how sources are assigned to the controller's bus buttons and how clean feed outputs are
 * sent to the frame. The assign properties change the maps of the global bus translator, and the
 * tests read a button back and compare it as short text. The clean feed output property sends a
 * command instead, which is compared with the document from a direct FrameComm call. The
 * translator and frame settings outlive a single test, so tests clear the button or set the lock
 * mode they depend on.
 */
#include "foundation/CtrlBusElement.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// A bus button's record as "kind value module label" ("xpt 19 m1 IN1", "tp 16", "matte 2"); "none" unassigned.
std::string BusMapDescribe(const CtrlBusElement& record) {
    // Checked first, so that an unassigned record never has its source type read.
    if (!record.IsAssigned())
        return "none";
    switch (record.GetSrcType()) {
    case SRC_TYPE_XPT:
        return "xpt " + std::to_string(record.GetXPTInput()) + " m" + std::to_string(record.GetModuleType()) + " " +
               record.GetLabel();
    case SRC_TYPE_TEST_PATTERN:
        return "tp " + std::to_string(record.GetTestPattern()) + " " + record.GetLabel();
    // The matte's Y value comes between its number and label: background 2 with Y 0 reads "matte 2
    // 0 " and then the label.
    case SRC_TYPE_MATTE:
        return "matte " + std::to_string(record.GetMatteSrc()) + " " + std::to_string(record.GetMatteY()) + " " +
               record.GetLabel();
    default:
        return "other";
    }
}

// The four maps of the bus translator.
enum class Map { Input, InputRight, LinearKey, LinearKeyRight };
std::string ButtonOf(Map map, int button) {
    BusTranslator& translator = *GetBusTranslator();
    CtrlBusElement record;
    // Input and LinearKey are the left halves. The flag picks the side, and the test below it
    // picks the pair of maps.
    const bool left = map == Map::Input || map == Map::LinearKey;
    if (map == Map::Input || map == Map::InputRight)
        translator.GetInputInfo(button, &record, left);
    else
        translator.GetLinearKeyFillInputInfo(button, &record, left);
    return BusMapDescribe(record);
}

// Empties the button in all four maps, so a source found later must come from the setting under
// test.
void ClearButton(int button) {
    CtrlBusElement none;
    none.InitToUnassigned();
    for (const bool left : {true, false}) {
        GetBusTranslator()->SetInputInfo(button, none, false, left);
        GetBusTranslator()->SetLinearKeyFillInputInfo(button, none, false, left);
    }
}

// Expected labels are looked up rather than written out, so the tests do not depend on their
// wording.
std::string Label(int crosspoint) {
    std::string label;
    GetBusTranslator()->GetXPTLabel(static_cast<XPTInput>(crosspoint), label);
    return label;
}

std::string PatternLabel(int pattern) {
    std::string label;
    BusTranslator::GetTPLabel(static_cast<eTestPattern>(pattern), label);
    return label;
}
std::string BackgroundLabel(int background) {
    std::string label;
    // Backgrounds count from 1 in the property but from 0 here, so background 2 asks for index 1.
    BusTranslator::GetColorBGLabel(static_cast<unsigned char>(background - 1), label);
    return label;
}

class BusMapProperties : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        // Sets up the shared translator anew, as the previous test may have changed its maps or
        // labels.
        GetBusTranslator()->Initialize(0, false);
    }

    // Clears first, so that only documents caused by the work are returned.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }
};

TEST_F(BusMapProperties, aSourceIsPutOnTheNamedButtonOfItsMap) {
    struct Case {
        const char* property;
        const char* device;
        const char* value;
        Map map;
        std::string stored; // "none": nothing stored
    };
    const std::string in19 = "xpt 19 m1 " + Label(19);
    // The value is "button,side". A side whose low byte is not zero means left, so 1 and 3 go
    // left, while 0, 256 and 512 go right. A wrong number of parts, a negative button or a source
    // out of range stores nothing.
    const Case cases[] = {
        // Native input card in slot 1, input 1, SDI: crosspoint input 19.
        {"AssignIBusMap", "1 1 1 1", "5,1", Map::Input, in19},
        {"AssignIBusMap", "1 1 1 1", "5,0", Map::InputRight, in19},
        {"AssignILBusMap", "1 1 1 1", "5,3", Map::LinearKey, in19},
        {"AssignIBusMap", "1 1 1 1", "5,1,", Map::Input, in19}, // the empty part is dropped
        {"AssignIBusMap", "1 1 1 1", "5,1,2", Map::Input, "none"},
        {"AssignIBusMap", "1 1 1 1", "5", Map::Input, "none"},
        {"AssignIBusMap", "1 1 1 1", "-1,1", Map::Input, "none"},
        {"AssignIBusMap", "1 1 1 4", "5,1", Map::Input, "none"}, // no fourth connector
        {"AssignTPBusMap", "16", "5,1", Map::Input, "tp 16 " + PatternLabel(16)},
        {"AssignLTPBusMap", "3", "5,0", Map::LinearKeyRight, "tp 3 " + PatternLabel(3)},
        {"AssignTPBusMap", "17", "5,1", Map::Input, "none"},
        {"AssignTPBusMap", "0", "5,1", Map::Input, "none"},
        {"AssignCBGBusMap", "2", "5,1", Map::Input, "matte 2 0 " + BackgroundLabel(2)},
        {"AssignLCBGBusMap", "2", "5,256", Map::LinearKeyRight,
         "matte 2 0 " + BackgroundLabel(2)}, // only the low byte of the side counts
        {"AssignIMEReturnBusMap", "29", "5,1", Map::Input, "xpt 29 m0 " + Label(29)},
        {"AssignLMEReturnBusMap", "29", "5,512", Map::LinearKeyRight, "xpt 29 m0 " + Label(29)},
        {"AssignSomethingElse", "1 1 1 1", "5,1", Map::Input, "none"},
    };
    for (const Case& c : cases) {
        // Without this, a refused case would still show the source stored by the case before it.
        ClearButton(5);
        frame->SetValue(c.device, c.property, QString(c.value));
        EXPECT_EQ(ButtonOf(c.map, 5), c.stored) << c.property << " " << c.device << " " << c.value;
    }
    EXPECT_TRUE(CommandDocs().empty()) << "the bus map is the controller's own";
}

TEST_F(BusMapProperties, anMEReturnWithoutALabelIsReported) {
    ClearButton(6);
    // Takes the label from crosspoint 29, which the table above assigns without trouble, so the
    // missing label is the only reason left for the refusal.
    ASSERT_EQ(GetBusTranslator()->SetXPTLabel(XPTInput{29}, "", false), SYS_OK);
    MessageCapture capture;
    frame->SetValue("29", "AssignIMEReturnBusMap", QString("6,1"));
    EXPECT_TRUE(capture.Contains("AssignIMEReturnBusMap return empty label")) << capture.All();
    EXPECT_EQ(ButtonOf(Map::Input, 6), "none");
}

TEST_F(BusMapProperties, onlyACleanFeedGoesOnTheAssignButton) {
    // Input 18 is refused while its neighbour 17, in the next loop, is accepted.
    for (const int input : {29, 18, 0}) {
        ClearButton(BusTranslator::kAssignButton);
        frame->SetValue("", "CLN_AssignProperty", input);
        EXPECT_EQ(ButtonOf(Map::Input, BusTranslator::kAssignButton), "none") << input;
    }
    for (const int input : {17, 41, 45, 61, 69}) {
        ClearButton(BusTranslator::kAssignButton);
        frame->SetValue("", "CLN_AssignProperty", input);
        // These inputs carry no label here, so the expected text ends in the space that would
        // precede one.
        EXPECT_EQ(ButtonOf(Map::Input, BusTranslator::kAssignButton), "xpt " + std::to_string(input) + " m0 ") << input;
    }
}

TEST_F(BusMapProperties, cleanFeedOutputsGoToTheirBankAndLockedMEsTogether) {
    const auto output = static_cast<eCLNOut>(3);
    // The lock mode is global and decides how many M/Es a setting reaches, so it is fixed before
    // the unlocked cases.
    GetFrameSettings()->SetMELockMode(MODE_OFF);
    struct Case {
        const char* device;
        std::function<void(FrameComm&)> expected; // null: nothing sent
    };
    // Devices 0 and 1 are the two M/Es of MIXER_PANEL, and device 2 is the first of
    // HALF_MIXER_PANEL. Numbers on either side of that range send nothing.
    const Case cases[] = {
        {"2", [&](FrameComm& c) { c.SetMECleanFeedOutput(HALF_MIXER_PANEL, 0, output); }},
        {"1", [&](FrameComm& c) { c.SetMECleanFeedOutput(MIXER_PANEL, 1, output); }},
        {"0", [&](FrameComm& c) { c.SetMECleanFeedOutput(MIXER_PANEL, 0, output); }},
        {"3", {}},
        {"-1", {}},
    };
    for (const Case& c : cases) {
        const auto got = Received([&] { frame->SetValue(c.device, "CLN_OutputProperty", 3); });
        std::vector<std::string> want;
        // An empty function tests false, which leaves the expected list empty.
        if (c.expected)
            want = Received([&] { c.expected(command); });
        EXPECT_EQ(got, want) << c.device;
        // Comparing the lists is not enough, because two empty ones would be equal even where a
        // document is due.
        EXPECT_EQ(got.size(), c.expected ? 1u : 0u) << c.device;
    }

    GetFrameSettings()->SetMELockMode(MODE_ON);
    const auto locked = Received([&] { frame->SetValue("1", "CLN_OutputProperty", 3); });
    // Locked, a setting for M/E 1 also goes to M/E 0. StartNewXML and StopNewXML bracket the two
    // calls so that they form one document, with M/E 0 first.
    EXPECT_EQ(locked, Received([&] {
                  command.StartNewXML();
                  command.SetMECleanFeedOutput(MIXER_PANEL, 0, output);
                  command.SetMECleanFeedOutput(MIXER_PANEL, 1, output);
                  command.StopNewXML();
              }));
    EXPECT_EQ(locked.size(), 1u);
    // Put back for later tests. The checks above do not stop the test on failure, so this line is
    // still reached.
    GetFrameSettings()->SetMELockMode(MODE_OFF);
}

} // namespace

/*
 * Sets multiviewer properties on the frame and compares the documents sent with those obtained by
 * calling the FrameComm setters directly. Windows are counted from 1 in the property's device and
 * from 0 in the setters. What is sent can depend on the current settings and on the registered
 * panel hub: a window is labelled only when its source changes, and a label colour takes effect
 * only if the tally leaves it alone. Building an expectation changes the settings as well, so the
 * property is set first and the expectation built afterwards.
 */
#include "frame/DeviceParams.h"
#include "frame/PropertyTestRig.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
using frame_command_rig::Bucket;
using frame_command_rig::Xpt;

// A panel hub whose multiviewer tally colours the windows it is told to.
class TallyHub : public CtrlMain {
public:
    // The window is the index counted from 0, so the default of -1 matches no window and leaves
    // all of them uncoloured.
    bool NeedToOverrideUMDTextColor(int window, FrameSettings*) override { return window == colouredWindow; }
    int colouredWindow = -1;
};

class MultiviewerProperties : public PropertyRig {
protected:
    // The hubs are local to the test bodies and already destroyed here, so the global pointer is
    // cleared before the rig does its own work.
    void TearDown() override {
        SetCtrlMainMgr(nullptr);
        PropertyRig::TearDown();
    }

    // A reference into the frame's settings, so it shows the source the window has at the time it
    // is read.
    static const SrcGetIF& WindowSource(int window) {
        return *GetFrameSettings()
                    ->GetMVCardSettings()
                    .GetMVPIPSettings(static_cast<unsigned char>(window))
                    .GetPIPSrcGetIF();
    }
    static std::string Label(int crosspoint) {
        std::string label;
        GetBusTranslator()->GetXPTLabel(static_cast<XPTInput>(crosspoint), label);
        return label;
    }
    // The label and the source of a window, as two documents.
    std::vector<std::string> Labelled(int window, const std::string& label, const sFrameInputStruct& source) {
        // The label comes before the source, and the comparison depends on that order. A label
        // that follows from a source carries mode 0, while one typed in through MVR_UMDText
        // carries mode 1.
        return Built([&](FrameComm& c) {
            c.SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, window, label.c_str(), static_cast<Mode>(0), nullptr);
            c.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, window, source, nullptr);
        });
    }
    std::vector<std::string> SourceOnly(int window, const sFrameInputStruct& source) {
        return Built([&](FrameComm& c) { c.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, window, source, nullptr); });
    }
};

TEST_F(MultiviewerProperties, cardAndWindowValuesSendTheirOneDocument) {
    struct Case {
        const char* device;
        const char* property;
        const char* value;
        std::function<void(FrameComm&)> expected; // empty: nothing is sent
    };
    const auto settings = XML_TYPE_SETTINGS;
    // The device turns into an index by subtracting one: "3" gives window 2. A label is refused
    // for "0", "17" and an empty device, but the enable mode, the clock mode and the label
    // background pass those numbers on, so "0" gives -1 and "17" gives 16. The output format needs
    // a device, yet sends the same document for "0" and "1". A clock time needs its three parts
    // and a colour its three numbers.
    const Case cases[] = {
        {"", "MVR_Layout", "3", [](FrameComm& c) { c.SetMVRLayoutSetting(XML_TYPE_COMMAND, 0, 3); }},
        {"", "MVR_Layout", "x", {}},
        {"9", "MVRT_ClockTimeMode", "1", [=](FrameComm& c) { c.SetMVRClockFormatSetting(settings, 0, 1); }},
        {"", "MVRT_ClockSource", "1", [=](FrameComm& c) { c.SetMVRClockSourceSetting(settings, 0, 1); }},
        {"", "MVRT_ClockSet", "10:20:30",
         [](FrameComm& c) { c.SetMVRClockValueSetting(XML_TYPE_COMMAND, 0, 10, 20, 30); }},
        {"", "MVRT_ClockSet", "10:20", {}},
        {"", "MVR_DVISync", "1", [=](FrameComm& c) { c.SetMVROutputDVISync(settings, 1); }},
        {"3", "MVR_UMDText", "CAM 3",
         [=](FrameComm& c) { c.SetMVR_UMDTextSetting(settings, 2, "CAM 3", static_cast<Mode>(1), nullptr); }},
        {"17", "MVR_UMDText", "CAM", {}},
        {"0", "MVR_UMDText", "CAM", {}},
        {"", "MVR_UMDText", "CAM", {}},
        {"17", "MVR_EnableMode", "1", [=](FrameComm& c) { c.SetMVR_PIPModeSetting(settings, 16, 1); }},
        {"1", "MVR_EnableMode", "0", [=](FrameComm& c) { c.SetMVR_PIPModeSetting(settings, 0, 0); }},
        {"2", "MVR_EnableMode", "x", {}},
        {"0", "MVR_EnableMode", "1", [=](FrameComm& c) { c.SetMVR_PIPModeSetting(settings, -1, 1); }},
        {"1", "MVR_OutputFormat", "5", [=](FrameComm& c) { c.SetMVROutputFormatSetting(settings, 5); }},
        {"0", "MVR_OutputFormat", "5", [=](FrameComm& c) { c.SetMVROutputFormatSetting(settings, 5); }},
        {"", "MVR_OutputFormat", "5", {}},
        {"4", "MVR_ClockMode", "1", [=](FrameComm& c) { c.SetMVRClockEnableAndPosSetting(settings, 0, 1, 3); }},
        {"0", "MVR_ClockMode", "1", [=](FrameComm& c) { c.SetMVRClockEnableAndPosSetting(settings, 0, 1, -1); }},
        {"17", "MVR_ClockMode", "0", [=](FrameComm& c) { c.SetMVRClockEnableAndPosSetting(settings, 0, 0, 16); }},
        {"0", "MVR_UMDBackground", "2", [=](FrameComm& c) { c.SetMVR_UMD_UserBGColorSetting(settings, -1, 2); }},
        {"17", "MVR_UMDBackground", "2", [=](FrameComm& c) { c.SetMVR_UMD_UserBGColorSetting(settings, 16, 2); }},
        {"1", "MVR_Other", "2", {}},
        {"", "MVRC_Background", "4096 32768 32769",
         [=](FrameComm& c) { c.SetMVR_BGColorSetting(settings, 0, 4096, 32768, 32769, -1); }},
        {"", "MVRC_ClockBackground", "60160 32768 32768",
         [=](FrameComm& c) { c.SetMVRClockBGColorSetting(settings, 0, 60160, 32768, 32768, -1); }},
        {"", "MVRC_BorderColor", "1 2 3", [=](FrameComm& c) { c.SetMVRBorderColorSetting(settings, 0, 1, 2, 3, -1); }},
        {"", "MVRC_WSMarker", "4 5 6", [=](FrameComm& c) { c.SetMVR_WSMarkerColorSetting(settings, 0, 4, 5, 6, -1); }},
        {"", "MVRC_WSMarker", "4 5", {}},
        {"", "MVRC_Frame", "4 5 6", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " '" + c.device + "' " + c.value);
        // The property is set before the expectation is built, so that building cannot influence
        // what the property sends.
        const auto got = Set(c.device, c.property, QString(c.value));
        EXPECT_EQ(got, c.expected ? Built(c.expected) : std::vector<std::string>{});
        // Comparing the lists alone would also pass if both were empty, so a row with an
        // expectation must have sent exactly one document.
        EXPECT_EQ(got.size(), c.expected ? 1U : 0U);
    }
}

TEST_F(MultiviewerProperties, aLabelColourTakesEffectUnlessTheTallyColoursTheWindow) {
    // Device "5" is index 4. The user colour is the operator's choice and the actual colour the
    // one in effect.
    const auto user = [](FrameComm& c) { c.SetMVR_UMD_UserBGColorSetting(XML_TYPE_SETTINGS, 4, 2); };
    const auto actual = [](FrameComm& c) { c.SetMVR_UMD_ActualBGColorSetting(XML_TYPE_SETTINGS, 4, 2, nullptr); };
    // Without the panel hub only the operator's choice is stored.
    EXPECT_EQ(Set("5", "MVR_UMDBackground", QString("2")), Built(user));

    TallyHub hub;
    SetCtrlMainMgr(&hub);
    // The hub is there but colours no window, so the operator's colour is stored first and then
    // put into effect, in this order.
    EXPECT_EQ(Set("5", "MVR_UMDBackground", QString("2")), Built([&](FrameComm& c) {
                  user(c);
                  actual(c);
              }));
    // Now the tally has this window, and the choice is stored without touching the colour in
    // effect.
    hub.colouredWindow = 4;
    EXPECT_EQ(Set("5", "MVR_UMDBackground", QString("2")), Built(user));
}

// The program's own hub answers from the frame's settings: window 5 (index 4) shows aux bucket 0, and while M/E 1's
// program bus holds that bucket the tally keeps colouring the window's title.
TEST_F(MultiviewerProperties, theHubKeepsTheTallyColourOfAWindowWhoseSourceIsOnABus) {
    const auto user = [](FrameComm& c) { c.SetMVR_UMD_UserBGColorSetting(XML_TYPE_SETTINGS, 4, 2); };
    const auto actual = [](FrameComm& c) { c.SetMVR_UMD_ActualBGColorSetting(XML_TYPE_SETTINGS, 4, 2, nullptr); };
    // The plain hub is used here, so the answer comes from its own look at the settings and not
    // from a fixed window number.
    CtrlMain hub;
    SetCtrlMainMgr(&hub);
    SrcSettings& program =
        *GetFrameSettings()->GetMECardSettings().GetFMESettings(0)->GetBGSettings()->GetPGMSrcSettings();
    // A crosspoint on the program bus does not match the window's bucket, so the tally does not
    // claim the window and both colours are sent.
    program.SetSrcType(SRC_TYPE_XPT);
    program.SetXPTInput(static_cast<XPTInput>(12));
    EXPECT_EQ(Set("5", "MVR_UMDBackground", QString("2")), Built([&](FrameComm& c) {
                  user(c);
                  actual(c);
              }));
    // The source type has to change along with the number: only as a bucket source does the 0
    // stand for the bucket the window shows.
    program.SetSrcType(SRC_TYPE_BUCKET);
    program.SetSrcBucket(0);
    EXPECT_EQ(Set("5", "MVR_UMDBackground", QString("2")), Built(user));
}

TEST_F(MultiviewerProperties, aCleanFeedSourceSetsItsBucketAndNamesTheWindowOnce) {
    MESettings* me1 = GetFrameSettings()->GetMECardSettings().GetFMESettings(0)->GetMESettings();
    me1->SetCLNOut(static_cast<eCLNOut>(3));
    // 71 is only a starting value; the assertion after the translation shows that it was replaced
    // by the crosspoint of the selected clean output, which the expectation below relies on.
    XPTInput cleanFeed = static_cast<XPTInput>(71);
    std::string meLabel;
    TranslateMEToXPT(static_cast<eME>(1), me1->GetCLNOut(), &cleanFeed, &meLabel);
    ASSERT_NE(cleanFeed, 71);

    // The first number is the kind of source, here a card output, the third the slot and the
    // fourth the output.
    const auto first = Set("2", "MVR_Source", QString("1 0 8 5 0"));
    // A clean feed is not shown directly: its crosspoint is put on source bucket 37 and the window
    // is pointed at that bucket. The bucket therefore comes first, followed by the label and the
    // source.
    const auto bucket = Built([&](FrameComm& c) { c.SetSourceBucket(37, Xpt(cleanFeed), true, false, nullptr); });
    auto expected = bucket;
    for (const auto& doc : Labelled(1, "M/E1 CLN", Bucket(37)))
        expected.push_back(doc);
    EXPECT_EQ(first, expected);
    EXPECT_EQ(WindowSource(1).GetSrcBucket(), 37);

    // Already showing bucket 37: the label stays.
    auto again = bucket;
    for (const auto& doc : SourceOnly(1, Bucket(37)))
        again.push_back(doc);
    // The bucket is set again even though the window already shows it, because the crosspoint
    // behind it could have changed while the bucket number stayed the same.
    EXPECT_EQ(Set("2", "MVR_Source", QString("1 0 8 5 0")), again);
}

TEST_F(MultiviewerProperties, aCardOutputOrInputNamesTheWindowWhenItsSourceChanges) {
    // Each expectation is built after the setter ran: building it applies the source to the window as well.
    auto got = Set("1", "MVR_Source", QString("1 0 8 3 0"));
    EXPECT_EQ(got, Labelled(0, "M/E1 PGM", Xpt(53)));
    // The same value once more: the window is on crosspoint 53 by now, so the source is sent
    // without a label.
    got = Set("1", "MVR_Source", QString("1 0 8 3 0"));
    EXPECT_EQ(got, SourceOnly(0, Xpt(53)));

    // An input of an input card, by its crosspoint input and label.
    int crosspoint = -1;
    bool meCardSource = false;
    eDataLabel connector = DL_SDIConn;
    // The text is the property's value without its leading 0, the kind for an input. The
    // crosspoint starts at -1, so the check after it shows that the conversion filled it in.
    ASSERT_EQ(ConvertDeviceToXPT("1 1 2 1", true, &crosspoint, &meCardSource, &connector), SYS_OK);
    ASSERT_GE(crosspoint, 0);
    // The window comes from crosspoint 53 of the steps above, so this is a change and the label is
    // sent; the repeat sends the source alone.
    got = Set("1", "MVR_Source", QString("0 1 1 2 1"));
    EXPECT_EQ(got, Labelled(0, Label(crosspoint), Xpt(crosspoint)));
    got = Set("1", "MVR_Source", QString("0 1 1 2 1"));
    EXPECT_EQ(got, SourceOnly(0, Xpt(crosspoint)));
}

TEST_F(MultiviewerProperties, anAuxOutputShowsTheSideItIsAskedFor) {
    for (const bool program : {false, true}) {
        SCOPED_TRACE(program ? "program" : "preview");
        // Window 4 starts on another aux output's bucket, so it is named after the new one.
        const auto got = Set("5", "MVR_Source", QString(program ? "2 0 8 2" : "2 0 8 2 0 2"));
        // The reference is the frame's own set-up call with output 2 given as index 1. It has to
        // yield two documents, since two empty lists would also compare equal.
        const auto expected = Received(
            [&] { frame->SetupMVRPIP(4, MODULE_ME, SlotNumber{8}, 1, program, GetFrameSettings(), &command); });
        EXPECT_EQ(expected.size(), 2U);
        EXPECT_EQ(got, expected);
        // The window is moved to a card input, so that the next round is again a change of source
        // and gets its label.
        frame->SetValue("5", "MVR_Source", QString("0 1 1 2 1"));
    }
}

TEST_F(MultiviewerProperties, aSourceThatCannotBeShownSendsNothing) {
    // The capture is in place before the first row runs, since that row, with kind 3, gives the
    // message checked at the end.
    MessageCapture capture;
    struct Case {
        const char* device;
        const char* value;
    };
    const Case cases[] = {
        {"1", "3 0 8 3 0"},                    // no such kind
        {"17", "1 0 8 3 0"},                   // no such window
        {"0", "1 0 8 3 0"},  {"1", "1 0 8 3"}, // a card output needs five numbers
        {"1", "0 1 1 2 7"},                    // a connector inputs do not have
        {"1", "2 0 8"},                        // an aux output needs four
        {"1", ""},
    };
    // Each row breaks one rule. Windows 0 and 17 are refused here, unlike for the enable mode,
    // which passes them on.
    for (const Case& c : cases)
        EXPECT_TRUE(Set(c.device, "MVR_Source", QString(c.value)).empty()) << c.device << " " << c.value;
    EXPECT_TRUE(capture.Contains("Frame-SetValue: MVR_Source: invalid module type: 3")) << capture.All();
}

TEST_F(MultiviewerProperties, withoutALinkNothingIsSent) {
    // Default services stand for a frame without a link. One card value, one window source and one
    // colour are tried, as each of them sends something when the link is there.
    frame->SetServices(FrameServices{});
    frame->SetValue("", "MVR_Layout", 3);
    frame->SetValue("1", "MVR_Source", QString("1 0 8 3 0"));
    frame->SetValue("", "MVRC_Background", QString("1 2 3"));
    EXPECT_TRUE(CommandDocs().empty());
}

} // namespace

/*
 * Edits input and key properties through frame->SetValue, using a device string and a property
 * name, and checks what reaches the fake frame, the model, the GUI and the hub. Most tests capture
 * the documents one edit produces, then make the matching FrameComm call directly and require the
 * same documents, so the XML itself is rarely spelled out here. The remaining tests look at shared
 * state behind global accessors: SystemVars for the key input enables and the BusTranslator for
 * the button maps. That state is not rebuilt by the tests, so they first set the values they
 * depend on.
 */
#include "foundation/CtrlBusElement.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "model/UICard.h"
#include "model/VideoFormat.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/RecordingHub.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Universal input card in slot 4 (card index 1), input 1, HD15; native input card in slot 1, input 1, SDI
// (crosspoint input 19).
const char* const kUniversal = "2 4 1 2";
// The numbers are module kind, slot, input and connector, all counted as the device string writes
// them. kUniversal therefore shows up as MODULE_UNIVERSAL_INPUT, 4, 1, 2 in the expected calls
// below.
const char* const kNative = "1 1 1 1";
constexpr auto kNativeXPT = XPTInput{19};
const char* const kFormat = "1920x1080p @50";

FrameComm::DVEWindow Window(int h, int v, int hs, int vs) {
    FrameComm::DVEWindow window;
    window.hPos = h;
    window.vPos = v;
    window.hSize = hs;
    window.vSize = vs;
    return window;
}

// A name the settings reject fails the test through EXPECT but does not stop it, and the format is
// still returned.
VideoFormatSettings Standard(const char* name) {
    tag_eSysErrors status = SYS_OK;
    VideoFormatSettings format(name, &status);
    EXPECT_EQ(status, SYS_OK) << name;
    return format;
}

class InputProperties : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        GetBusTranslator()->Initialize(0, false);
        // Drops whatever set-up recorded, so that a test can require an empty list, or an exact
        // one, for its own edits.
        gui.changes.clear();
    }

    // Clears the log before the work runs, so the result holds the documents of that work alone.
    // The list is returned by value, which lets a test keep one result while a second call clears
    // the log again.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // The format the model holds for the HD15 input of universal card 1, channel 0.
    static VideoFormatSettings& HD15Format() {
        // Returned by reference so that a test can assign the format a timing edit starts from.
        // The slot 4, input 1 of the device string is card 1, channel 0 here, because the model
        // counts inputs from zero.
        return *GetFrameSettings()
                    ->GetUICardSettings(1)
                    ->GetUIChannelSettings(0)
                    ->GetHD15InputSettings()
                    .GetUniversalInputSettings()
                    ->GetVideoFormatSettings();
    }

    RecordingGui gui;
    RecordingHub hub;
};

TEST_F(InputProperties, eachSettingGoesToTheInputInItsOwnMessage) {
    struct Case {
        const char* name;
        const char* device;
        const char* property;
        QVariant value;
        std::function<void(FrameComm&)> expected; // null: nothing sent
    };
    // Some expected calls take card and channel instead of slot and input: "2 5 2 3" becomes card
    // 2, channel 1 with the DVI connector. The sharpness case sends 65537 and expects 1, which is
    // what the low 16 bits leave (65537 - 65536). Connector 4 is accepted for the EDID name but
    // not for the processing settings.
    const Case cases[] = {
        {"Brightness", kUniversal, "INV_Brightness", -12,
         [](FrameComm& c) { c.SetInputVideoColor(DL_Bright, MODULE_UNIVERSAL_INPUT, 4, 1, 2, -12); }},
        {"ColorSpace", kNative, "INV_Colorspace", 2,
         [](FrameComm& c) { c.SetInputVideoColor(DL_ColorSpace, MODULE_NATIVE_INPUT, 1, 1, 1, 2); }},
        {"BlueContrast", kUniversal, "INV_BlueContrast", 40,
         [](FrameComm& c) { c.SetInputVideoColor(DL_ContrB, MODULE_UNIVERSAL_INPUT, 4, 1, 2, 40); }},
        {"Hue", kUniversal, "INV_Hue", 7,
         [](FrameComm& c) { c.SetInputVideoColor(DL_Hue_279, MODULE_UNIVERSAL_INPUT, 4, 1, 2, 7); }},
        {"Saturation", kUniversal, "INV_Saturation", 90,
         [](FrameComm& c) { c.SetInputVideoColor(DL_Sat_278, MODULE_UNIVERSAL_INPUT, 4, 1, 2, 90); }},
        {"GammaIsFractional", kUniversal, "INV_Gamma", 1.25,
         [](FrameComm& c) { c.SetVideoGamma(DL_Gamma, MODULE_UNIVERSAL_INPUT, 4, 1, 2, 1.25); }},
        {"ColourOfTwoNumbers", "2 4", "INV_Brightness", 1, {}},
        {"UnknownColour", kUniversal, "INV_Tint", 1, {}},
        {"EDIDName", kUniversal, "INC_EDIDFormat", QString(kFormat),
         [](FrameComm& c) {
             c.SetUICSettingString(XML_TYPE_SETTINGS, DL_Name_247, MODULE_UNIVERSAL_INPUT, 4, 1, 2, kFormat);
         }},
        {"EDIDNameNotAFormat", kUniversal, "INC_EDIDFormat", QString("1921x1080p"), {}},
        {"EDIDNameAnyConnector", "2 4 1 4", "INC_EDIDFormat", QString(kFormat),
         [](FrameComm& c) {
             c.SetUICSettingString(XML_TYPE_SETTINGS, DL_Name_247, MODULE_UNIVERSAL_INPUT, 4, 1, 4, kFormat);
         }},
        {"OneToOneIsACommand", kUniversal, "INC_One2OneSampling", 1,
         [](FrameComm& c) {
             c.SetUICSettingINT32(XML_TYPE_COMMAND, DL_SampleMode, MODULE_UNIVERSAL_INPUT, 4, 1, 2, 1);
         }},
        {"PhaseIsASetting", kUniversal, "INC_SamplingPhase", 12,
         [](FrameComm& c) {
             c.SetUICSettingINT32(XML_TYPE_SETTINGS, DL_SamplePhs, MODULE_UNIVERSAL_INPUT, 4, 1, 2, 12);
         }},
        {"AutoAcquire", kUniversal, "INC_AutoAcq", 1,
         [](FrameComm& c) { c.SetUniversalInputSetting(DL_AutoAcq, 1, 0, DL_HD15Conn, 1); }},
        {"SharpnessIs16Bits", kUniversal, "INC_Sharpness", 65537,
         [](FrameComm& c) { c.SetUniversalInputSetting(DL_Sharp, 1, 0, DL_HD15Conn, 1); }},
        {"DeInterlace", "2 5 2 3", "INC_DeInterlace", 2,
         [](FrameComm& c) { c.SetUniversalInputSetting(DL_DIntclr, 2, 1, DL_DVIConn, 2); }},
        {"ProcessingNoFourthConnector", "2 4 1 4", "INC_FLicker", 2, {}},
        {"ErrorReporting", kNative, "INC_ErrorReporting", true,
         [](FrameComm& c) { c.SetInputSettingINT32(XML_TYPE_SETTINGS, DL_ErrRprt, kNativeXPT, 1, true); }},
        {"ErrorReportingOfTheMECard", "0 8 1 1", "INC_ErrorReporting", true, {}},
        {"NativeWindow", kNative, "INC_NIC_Window", QString("1,2,3,4"),
         [](FrameComm& c) { c.UpdateNICMask(MODULE_NATIVE_INPUT, 1, 1, 1, 1, 2, 3, 4); }},
        {"NativeWindowOfThreeFields", kNative, "INC_NIC_Window", QString("1,2,3"), {}},
        {"UniversalWindow", kUniversal, "INC_UIC_Window", QString("1,2,3,4,5,6,7,8,9,10,11,12,0.5,1.25,2,3.75,2,1.777"),
         [](FrameComm& c) {
             // The eighteen fields fill three windows of four whole numbers and then six single
             // values. One field fewer, as in the next case, sends nothing.
             c.UpdateUICMask(MODULE_UNIVERSAL_INPUT, 4, 1, 2, Window(1, 2, 3, 4), Window(5, 6, 7, 8),
                             Window(9, 10, 11, 12), 0.5, 1.25, 2, 3.75, 2, 1.777);
         }},
        {"UniversalWindowOfSeventeenFields",
         kUniversal,
         "INC_UIC_Window",
         QString("1,2,3,4,5,6,7,8,9,10,11,12,0.5,1.25,2,3.75,2"),
         {}},
        {"UnknownConverterSetting", kUniversal, "INC_Colour", 1, {}},
    };
    for (const Case& c : cases) {
        const auto got = Received([&] { frame->SetValue(c.device, c.property, c.value); });
        std::vector<std::string> want;
        // An empty std::function tests false, so want stays empty and the comparison then requires
        // that the edit sent nothing.
        if (c.expected)
            want = Received([&] { c.expected(command); });
        EXPECT_EQ(got, want) << c.name;
        // Comparing the lists alone would also pass if both the edit and the direct call sent
        // nothing; the count rules that out.
        EXPECT_EQ(got.size(), c.expected ? 1u : 0u) << c.name;
    }
    EXPECT_TRUE(gui.changes.empty());
    EXPECT_TRUE(hub.calls.empty());
}

TEST_F(InputProperties, theActiveConnectorAlsoRecoloursTheInputButtons) {
    const auto got = Received([&] { frame->SetValue(kUniversal, "ING_ActiveConn", 3); });
    EXPECT_EQ(got, Received([&] { command.SetActiveConnector(MODULE_UNIVERSAL_INPUT, 4, 1, 3); }));
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(hub.calls, std::vector<std::string>{"lcd"});
}

TEST_F(InputProperties, aFormatIsSentWithItsResetOnlyToAKnownConnector) {
    VideoFormatSettings format = Standard(kFormat);
    const auto got = Received([&] { frame->SetValue(kUniversal, "INC_Format", QString(kFormat)); });
    // The last argument asks for the reset. It is true for a whole new format here and false for a
    // timing edit in the next test.
    EXPECT_EQ(got, Received([&] { command.SetUICFormat(1, 0, DL_HD15Conn, format, true); }));
    EXPECT_FALSE(got.empty());

    // The capture has to exist before the edit whose message it is asked for.
    MessageCapture capture;
    EXPECT_TRUE(Received([&] { frame->SetValue("2 4 1 4", "INC_Format", QString(kFormat)); }).empty());
    EXPECT_TRUE(capture.Contains("ConvertDeviceToUICNumber Connector 4 is not allowed")) << capture.All();
    EXPECT_TRUE(Received([&] { frame->SetValue(kUniversal, "INC_Format", QString("nonsense")); }).empty());
}

TEST_F(InputProperties, aTimingEditSendsTheWholeEditedFormatWithoutAReset) {
    HD15Format() = Standard(kFormat);
    tag_eSysErrors status = SYS_OK;
    // Makes the same edit on a container built from the model's format, before the frame handles
    // it, so both start from the same timing. A negative result from the setter means the value
    // was refused, and the test stops there.
    VideoFormatContainer edited(HD15Format(), &status);
    ASSERT_EQ(status, SYS_OK);
    ASSERT_GE(edited.FormatSetHorActivePixels(1900), 0);
    VideoFormatSettings expected = edited.FormatGetSettings();

    const auto got = Received([&] { frame->SetValue(kUniversal, "INT_InputHActive", 1900); });
    EXPECT_EQ(got, Received([&] { command.SetUICFormat(1, 0, DL_HD15Conn, expected, false); }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].find("<Reset"), std::string::npos);

    // Only universal inputs have an editable timing; a refused value, or a name of the prefix that edits nothing,
    // sends nothing.
    HD15Format() = Standard(kFormat);
    EXPECT_TRUE(Received([&] { frame->SetValue("1 4 1 2", "INT_InputHActive", 1900); }).empty());
    // 70000 + 65536 is 135536, whose low 16 bits are 4464. Nothing may be sent, whether for the
    // full number or for a shortened one.
    EXPECT_TRUE(Received([&] { frame->SetValue(kUniversal, "INT_InputHActive", 70000 + 65536); }).empty());
    EXPECT_TRUE(Received([&] { frame->SetValue(kUniversal, "INT_InputHSync", 10); }).empty());
    EXPECT_TRUE(Received([&] { frame->SetValue("2 4 1 4", "INT_InputHActive", 1900); }).empty());
    EXPECT_TRUE(Received([&] { frame->SetValue("2 40 1 2", "INT_InputHActive", 1900); }).empty());
}

TEST_F(InputProperties, keyInputEnablesAreKeptAndEchoed) {
    SystemVars& vars = *GetSystemVars();
    // Each flag starts at the opposite of the value it is about to get, so a property that does
    // nothing cannot pass.
    vars.SetDSKCutMode(false);
    vars.SetDSKFillMode(true);
    // The third number picks the flag: 1 is the cut mode and 2 the fill mode. An input 3 and a
    // device of only two numbers change nothing and are not echoed, which is why two GUI changes
    // are expected from four edits.
    frame->SetValue("0 8 1 1", "DSK_EnableProperty", 1);
    frame->SetValue("0 8 2 1", "DSK_EnableProperty", 0);
    frame->SetValue("0 8 3 1", "DSK_EnableProperty", 1);
    frame->SetValue("0 8", "DSK_EnableProperty", 1);
    EXPECT_TRUE(vars.GetDSKCutMode());
    EXPECT_FALSE(vars.GetDSKFillMode());
    EXPECT_EQ(gui.changes,
              (std::vector<GuiChange>{{"0 8 1 1", "DSK_EnableProperty", "1"}, {"0 8 2 1", "DSK_EnableProperty", "0"}}));
    EXPECT_TRUE(CommandDocs().empty());
}

TEST_F(InputProperties, busButtonsAreClearedByButtonOrByInput) {
    BusTranslator& translator = *GetBusTranslator();
    CtrlBusElement native;
    native.InitToXPTInput("CAM", kNativeXPT, MODULE_NATIVE_INPUT);
    // Looks a button up in one of two maps, the input map or the linear key fill map, on the left
    // or right side. A fresh record is used each time so that no earlier lookup shows through.
    const auto assigned = [&](int button, bool input, bool left) {
        CtrlBusElement record;
        if (input)
            translator.GetInputInfo(button, &record, left);
        else
            translator.GetLinearKeyFillInputInfo(button, &record, left);
        return record.IsAssigned();
    };
    // Fills both maps on both sides for buttons 12 and 13, eight entries in all. Button 12 is used
    // for clearing by button, and 13 stays whole for clearing by input.
    for (const bool left : {true, false})
        for (const int button : {12, 13}) {
            translator.SetInputInfo(button, native, false, left);
            translator.SetLinearKeyFillInputInfo(button, native, false, left);
        }

    // The device is the button number and the value picks the side, 1 for left and 2 for right.
    // Each clear must remove one entry and leave the same button's other side and other map
    // assigned.
    frame->SetValue("12", "BusClearIMap", 1);
    EXPECT_FALSE(assigned(12, true, true));
    EXPECT_TRUE(assigned(12, true, false));
    EXPECT_TRUE(assigned(12, false, true));
    frame->SetValue("12", "BusClearILMap", 2);
    EXPECT_FALSE(assigned(12, false, false));
    EXPECT_TRUE(assigned(12, false, true));

    // Clearing by input brackets its changes for the frame root, so it works with one attached.
    translator.SetFrame(frame.get());
    // Differs from the assigned input only in its connector, 4 instead of 1, and so must clear
    // nothing. With kNative itself, all four entries of button 13 go.
    frame->SetValue("1 1 1 4", "BusClearAllIMap", QVariant());
    EXPECT_TRUE(assigned(13, true, true));
    frame->SetValue(kNative, "BusClearAllIMap", QVariant());
    for (const bool input : {true, false})
        for (const bool left : {true, false})
            EXPECT_FALSE(assigned(13, input, left)) << input << left;
    // The translator is reached through a global accessor and was given a raw pointer, so the
    // frame is detached before the fixture gives it up.
    translator.SetFrame(nullptr);
}

} // namespace

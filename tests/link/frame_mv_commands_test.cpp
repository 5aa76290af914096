/*
 * Checks the text and the send mode of the documents that FrameComm's MVR setters produce, by
 * calling them on the rig's command object and comparing whole strings. Small helpers build the
 * expected text from the inside out: a body goes into a window or clock section, that into MVCard
 * 0, and that into a typed Frame document. A table pairs one call with one document and one mode,
 * while the separate tests cover calls that dispatch twice, fail, fill a caller's document or take
 * a settings object. CommandDocs shows what was sent; dispatched also holds documents that were
 * applied without being sent. Element order counts as much as the values.
 */
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "model/Src.h"
#include "support/FakeFrame.h"
#include "support/FrameCommandRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;
// Hides the global Command type for the expectations below.

// Frame / MVCard 0 and the parts below it.
std::string Card(int type, const std::string& body) {
    // The type becomes the document's command type: the expectations use 2 for calls made with
    // XML_TYPE_SETTINGS and 1 for XML_TYPE_COMMAND.
    return Doc(type, Sec(DL_MVCard, 0, body));
}
std::string Window(int type, int window, const std::string& body) {
    return Card(type, Sec(DL_MVPIP, window, body));
}
std::string Clock(int type, int clock, const std::string& body) {
    return Card(type, Sec(DL_MVClock, clock, body));
}
// The colour type comes first here but last in the setters, so SetMVR_BGColorSetting(set, 1, 16,
// 128, 129, 6) is matched by Colour(6, 16, 128, 129).
std::string Colour(int colourType, int y, int cb, int cr) {
    return Value(DL_Type_18, std::to_string(colourType)) + Value(DL_Y, std::to_string(y)) +
           Value(DL_Cb, std::to_string(cb)) + Value(DL_Cr, std::to_string(cr));
}

class FrameMVCommandsTest : public FrameCommandRig {};

// The lambdas run after this function has returned, so they capture set and cmd by value.
std::vector<CommandCase> MvCommandCases() {
    const auto set = XML_TYPE_SETTINGS;
    const auto cmd = XML_TYPE_COMMAND;
    // The title " Cam 1" is expected without its leading space, and an empty title still writes
    // its element, unlike a null one, which builds nothing. The displayed title colour and the
    // clock value are the two cases that expect Mode_::Send; the others expect the echo as well.
    return {
        {"WindowSource", [=](FrameComm& c) { return c.SetMVR_PIPSrcSetting(set, 5, Xpt(9), nullptr); },
         Window(2, 5, Sec(DL_PIPSrc, 0, XptBody(9))), Mode_::SendEcho},
        {"WindowMode", [=](FrameComm& c) { return c.SetMVR_PIPModeSetting(set, 15, 1); },
         Window(2, 15, Value(DL_Mode_144, "1")), Mode_::SendEcho},
        {"Title",
         [=](FrameComm& c) { return c.SetMVR_UMDTextSetting(set, 2, " Cam 1", static_cast<Mode>(1), nullptr); },
         Window(2, 2, Value(DL_UMDCustom, "1") + Value(DL_Title, "Cam 1")), Mode_::SendEcho},
        {"EmptyTitleIsAnEmptyElement",
         [=](FrameComm& c) { return c.SetMVR_UMDTextSetting(set, 0, "", static_cast<Mode>(0), nullptr); },
         Window(2, 0, Value(DL_UMDCustom, "0") + EmptyTag(DL_Title)), Mode_::SendEcho},
        {"UserTitleColour", [=](FrameComm& c) { return c.SetMVR_UMD_UserBGColorSetting(set, 3, 4); },
         Window(2, 3, Sec(DL_UsrUMDClr, 0, Value(DL_Type_18, "4"))), Mode_::SendEcho},
        {"DisplayedTitleColourIsNotEchoed",
         [=](FrameComm& c) { return c.SetMVR_UMD_ActualBGColorSetting(set, 7, 2, nullptr); },
         Window(2, 7, Sec(DL_UMDClr, 0, Value(DL_Type_18, "2"))), Mode_::Send},
        {"Background", [=](FrameComm& c) { return c.SetMVR_BGColorSetting(set, 1, 16, 128, 129, 6); },
         Card(2, Sec(DL_MVLayout, 1, Sec(DL_Color, 0, Colour(6, 16, 128, 129)))), Mode_::SendEcho},
        {"Marker", [=](FrameComm& c) { return c.SetMVR_WSMarkerColorSetting(set, 1, 10, 20, 30, 3); },
         Card(2, Sec(DL_MkrClr, 1, Colour(3, 10, 20, 30))), Mode_::SendEcho},
        {"Border", [=](FrameComm& c) { return c.SetMVRBorderColorSetting(set, 2, 235, 128, 128, 1); },
         Card(2, Sec(DL_BrdrClr, 2, Colour(1, 235, 128, 128))), Mode_::SendEcho},
        {"ClockValueIsNotEchoed", [=](FrameComm& c) { return c.SetMVRClockValueSetting(cmd, 0, 23, 5, 59); },
         Clock(1, 0, Value(DL_Hour, "23") + Value(DL_Minute, "5") + Value(DL_Second, "59")), Mode_::Send},
        {"ClockSource", [=](FrameComm& c) { return c.SetMVRClockSourceSetting(set, 1, 1); },
         Clock(2, 1, Value(DL_ClckLTC, "1")), Mode_::SendEcho},
        {"ClockFormat", [=](FrameComm& c) { return c.SetMVRClockFormatSetting(set, 0, 0); },
         Clock(2, 0, Value(DL_Clck24, "0")), Mode_::SendEcho},
        {"ClockEnableAndPosition", [=](FrameComm& c) { return c.SetMVRClockEnableAndPosSetting(set, 1, 1, 3); },
         Clock(2, 1, Value(DL_ClckEn, "1") + Value(DL_ClckPos, "3")), Mode_::SendEcho},
        {"ClockBackground", [=](FrameComm& c) { return c.SetMVRClockBGColorSetting(set, 0, 1, 2, 3, 5); },
         Clock(2, 0, Sec(DL_Color, 0, Colour(5, 1, 2, 3))), Mode_::SendEcho},
        {"OutputFormat", [=](FrameComm& c) { return c.SetMVROutputFormatSetting(set, 12); },
         Card(2, Value(DL_VideoFormat, "12")), Mode_::SendEcho},
        {"DVISync", [=](FrameComm& c) { return c.SetMVROutputDVISync(set, 2); }, Card(2, Value(DL_DVIPol, "2")),
         Mode_::SendEcho},
    };
}

TEST_F(FrameMVCommandsTest, EachCommandSendsItsDocumentWithItsSendMode) {
    ExpectEachSendsItsDocument(MvCommandCases());
}

TEST_F(FrameMVCommandsTest, LayoutResetIsSentThenTheLayoutTypeAppliedLocally) {
    // One call makes two dispatches: a type 1 document that carries the reset and is sent, then a
    // type 2 document with the layout type that is echoed but not sent. That is why CommandDocs
    // holds one entry while dispatched holds two.
    EXPECT_EQ(command.SetMVRLayoutSetting(XML_TYPE_COMMAND, 0, 8), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 1u);
    EXPECT_EQ(CommandDocs().at(0), Card(1, Sec(DL_MVLayout, 0, Value(DL_Reset, "8"))));
    ASSERT_EQ(dispatched.size(), 2u);
    ExpectMode(dispatched[0].mode, Mode_::Send);
    EXPECT_EQ(dispatched[1].text, Card(2, Sec(DL_MVLayout, 0, Value(DL_Type_47, "8"))));
    EXPECT_FALSE(dispatched[1].mode.send);
    EXPECT_TRUE(dispatched[1].mode.echo);
}

TEST_F(FrameMVCommandsTest, LayoutWhoseResetFailsAppliesNothing) {
    command.CloseSocket();
    DropLinkRequests();
    // With the socket closed the reset still appears in dispatched, but its failure ends the call.
    // A second entry here would mean the layout type had been applied locally although the reset
    // had failed.
    EXPECT_LT(command.SetMVRLayoutSetting(XML_TYPE_COMMAND, 1, 4), 0);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].text, Card(1, Sec(DL_MVLayout, 1, Value(DL_Reset, "4"))));
}

TEST_F(FrameMVCommandsTest, TitlesAndColoursCollectInTheCallersDocument) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData mine(static_cast<const char*>(nullptr), &status);
    // Passing a document turns each setter into a pure writer: nothing is sent or echoed, and the
    // caller decides what happens to the result. The title and the colour both name window 4, so
    // they must share one MVPIP section, with window 6 following as its own.
    EXPECT_EQ(command.SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, 4, "VT", static_cast<Mode>(0), &mine), SYS_OK);
    EXPECT_EQ(command.SetMVR_UMD_ActualBGColorSetting(XML_TYPE_SETTINGS, 4, 1, &mine), SYS_OK);
    EXPECT_EQ(command.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, 6, Xpt(3), &mine), SYS_OK);
    // A null title builds nothing at all.
    EXPECT_EQ(command.SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, 9, nullptr, static_cast<Mode>(1), &mine), SYS_OK);
    // Without a document a setter normally sends at once, so this call checks that a null title
    // stops that path too.
    EXPECT_EQ(command.SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, 9, nullptr, static_cast<Mode>(1), nullptr), SYS_OK);
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
    std::string text;
    mine.GetXMLString(text, false, false);
    EXPECT_EQ(text, Card(2, Sec(DL_MVPIP, 4,
                                Value(DL_UMDCustom, "0") + Value(DL_Title, "VT") +
                                    Sec(DL_UMDClr, 0, Value(DL_Type_18, "1"))) +
                                Sec(DL_MVPIP, 6, Sec(DL_PIPSrc, 0, XptBody(3)))));
}

TEST_F(FrameMVCommandsTest, WindowSourceSettingsWriteTheirOwnSection) {
    // This overload takes a whole SrcSettings, and the settings write their complete section, not
    // just the crosspoint.
    SrcSettings source(0, DL_PIPSrc);
    source.SetSrcType(static_cast<SrcType>(0));
    source.SetXPTInput(static_cast<XPTInput>(8));
    EXPECT_EQ(command.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, 11, source), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 1u);
    // The test sets the source type and the crosspoint input. The values from TestPattern onwards
    // are what SrcSettings holds without being told, so changing its starting values changes this
    // expectation.
    const std::string body = Value(DL_Bkt, "0") + Value(DL_XPTInput, "8") + Value(DL_SrcType, "0") +
                             Value(DL_TestPattern, "1") + Value(DL_MatteY, "4096") + Value(DL_MatteCr, "32769") +
                             Value(DL_MatteCb, "32769") + Value(DL_MatteSrc_307, "-1") + Value(DL_Lock_118, "0");
    EXPECT_EQ(CommandDocs().at(0), Window(2, 11, Sec(DL_PIPSrc, 0, body)));
}
} // namespace

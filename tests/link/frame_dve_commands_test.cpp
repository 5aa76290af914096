/*
 * Checks the DVE commands of FrameComm by comparing the XML documents that reach a fake frame, and
 * the mode each was dispatched with, against documents built from small section helpers. A table
 * pairs single calls with their expected result; the other tests cover what one call cannot show,
 * such as batches, caller-owned documents and settings written to one or both key frames. The
 * rig's received and dispatched lists grow throughout a test, so they are cleared before a fresh
 * count. A batch has to be opened before the calls meant to join it, and its document appears only
 * once it is stopped.
 */
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "model/KeyFrame.h"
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

class FrameDVECommandsTest : public FrameCommandRig {};

std::vector<CommandCase> DveCommandCases() {
    // The lambdas copy set and cmd by value because they run after this function has returned; a
    // reference capture would dangle. In the expected documents set appears as type 2 and cmd as
    // type 1.
    const auto set = XML_TYPE_SETTINGS;
    const auto cmd = XML_TYPE_COMMAND;
    // This record has to hold the same numbers that the Window case passes, so the two must change
    // together.
    const std::string window = StandardWindowRecord();
    // Each row gives a name, the call, the expected document and the expected mode. Numbers are
    // compared as text: integers as they stand, doubles with six decimals, so 42.5 becomes
    // "42.500000". Names lose their leading spaces, and a key frame of -1 repeats the section
    // under key frames 0 and 1. The link mask 0x80000005 must come out as 2147483653; written as a
    // signed 32-bit value it would be -2147483643.
    return {
        {"ChannelSetting", [=](FrameComm& c) { return c.SetDVEChnlSettingINT32(set, DL_Sharp, 1, 3, 40); },
         DVEChnlDoc(2, 1, 3, Value(DL_Sharp, "40")), Mode_::SendEcho},
        {"ChannelSettingNegative", [=](FrameComm& c) { return c.SetDVEChnlSettingINT32(cmd, DL_XPTOut, 0, 0, -2); },
         DVEChnlDoc(1, 0, 0, Value(DL_XPTOut, "-2")), Mode_::SendEcho},
        {"ChannelName", [](FrameComm& c) { return c.SetDVEChnlName(0, 2, "  Box A"); },
         DVEChnlDoc(2, 0, 2, Value(DL_DVEName, "Box A")), Mode_::SendEcho},
        {"EmptyChannelNameSendsThePathAlone", [](FrameComm& c) { return c.SetDVEChnlName(1, 1, ""); },
         DVEChnlDoc(2, 1, 1, ""), Mode_::SendEcho},
        {"EffectArm", [=](FrameComm& c) { return c.SetDVEEffectSettingINT32(set, DL_Arm, 1, 0, 1); },
         DVEEffectDoc(2, 1, 0, Value(DL_Arm, "1")), Mode_::SendEcho},
        {"EffectAutoTransIsNotEchoed", [=](FrameComm& c) { return c.SetDVEEffectSection(cmd, DL_AutoTrans, 0, 3); },
         DVEEffectDoc(1, 0, 3, EmptyTag(DL_AutoTrans)), Mode_::Send},
        {"KeyFrameFlip", [=](FrameComm& c) { return c.SetDVEKeyFrameSettingINT32(set, DL_DVEFlp, 0, 1, 1, 3); },
         DVEKeyFrameDoc(2, 0, 1, 1, Value(DL_DVEFlp, "3")), Mode_::SendEcho},
        {"KeyFrameOpacity", [=](FrameComm& c) { return c.SetDVEKeyFrameSettingDouble(set, DL_Opacity, 1, 2, 0, 42.5); },
         DVEKeyFrameDoc(2, 1, 2, 0, Value(DL_Opacity, "42.500000")), Mode_::SendEcho},
        {"KeyFrameResetIsACommandNotEchoed", [](FrameComm& c) { return c.SetKeyFrameReset(0, 0, 0); },
         DVEKeyFrameDoc(1, 0, 0, 0, EmptyTag(DL_Reset)), Mode_::Send},
        {"SourceOfOneKeyFrame", [](FrameComm& c) { return c.SetDVESource(1, 0, Xpt(7), 1); },
         DVEEffectDoc(2, 1, 0, Sec(DL_KyFrm, 1, Sec(DL_DVESrc, 0, XptBody(7)))), Mode_::SendEcho},
        {"SourceOfBothKeyFrames", [](FrameComm& c) { return c.SetDVESource(0, 3, Xpt(2), -1); },
         DVEEffectDoc(2, 0, 3,
                      Sec(DL_KyFrm, 0, Sec(DL_DVESrc, 0, XptBody(2))) +
                          Sec(DL_KyFrm, 1, Sec(DL_DVESrc, 0, XptBody(2)))),
         Mode_::SendEcho},
        {"ColourInteger", [=](FrameComm& c) { return c.SetDVEColorSettingINT32(set, DL_BrightR, 0, 1, 0, -15); },
         DVEKeyFrameDoc(2, 0, 1, 0, Sec(DL_VideoColor, 0, Value(DL_BrightR, "-15"))), Mode_::SendEcho},
        {"ColourGamma", [=](FrameComm& c) { return c.SetDVEColorSettingDouble(set, DL_Gamma, 1, 1, 1, 2.2); },
         DVEKeyFrameDoc(2, 1, 1, 1, Sec(DL_VideoColor, 0, Value(DL_Gamma, "2.200000"))), Mode_::SendEcho},
        {"Window",
         [](FrameComm& c) {
             // The rectangles are passed as output, input and uncropped output window, while the
             // record lists the input window first. Distinct numbers in each rectangle make a
             // swapped pair show up.
             return c.UpdateDVEWindow(0, 2, 1, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, 0.5, 1.25, 2.0, 3.75, 2,
                                      1.777);
         },
         DVEKeyFrameDoc(2, 0, 2, 1, window), Mode_::SendEcho},
        {"BorderColour", [=](FrameComm& c) { return c.SetDVEBorderColorSetting(set, 1, 3, 0, 16, 128, 240); },
         DVEKeyFrameDoc(2, 1, 3, 0, Sec(DL_Brdr, 0, ColorSec(16, 128, 240))), Mode_::SendEcho},
        {"BorderType", [=](FrameComm& c) { return c.SetDVEBorderSettingINT32(set, DL_BrdrTyp, 0, 0, 1, 2); },
         DVEKeyFrameDoc(2, 0, 0, 1, Sec(DL_Brdr, 0, Value(DL_BrdrTyp, "2"))), Mode_::SendEcho},
        {"BorderWidth", [=](FrameComm& c) { return c.SetDVEBorderSettingDouble(set, DL_BrdrWdth, 0, 0, 0, 0.25); },
         DVEKeyFrameDoc(2, 0, 0, 0, Sec(DL_Brdr, 0, Value(DL_BrdrWdth, "0.250000"))), Mode_::SendEcho},
        {"ShadowColour", [=](FrameComm& c) { return c.SetDVEShadowColorSetting(set, 0, 1, 1, 1, 2, 3); },
         DVEKeyFrameDoc(2, 0, 1, 1, Sec(DL_Shdw, 0, ColorSec(1, 2, 3))), Mode_::SendEcho},
        {"ShadowRect", [=](FrameComm& c) { return c.SetDVEShadowRect(set, 1, 0, 0, -4, 5, 60, 70); },
         DVEKeyFrameDoc(2, 1, 0, 0, Sec(DL_Shdw, 0, Rect4(DL_Rect, -4, 5, 60, 70))), Mode_::SendEcho},
        {"ShadowWidth", [=](FrameComm& c) { return c.SetDVEShadowSettingINT32(set, DL_Wdth, 1, 1, 0, 9); },
         DVEKeyFrameDoc(2, 1, 1, 0, Sec(DL_Shdw, 0, Value(DL_Wdth, "9"))), Mode_::SendEcho},
        {"ShadowOpacity", [=](FrameComm& c) { return c.SetDVEShadowSettingDouble(set, DL_Opacity, 0, 2, 1, 75); },
         DVEKeyFrameDoc(2, 0, 2, 1, Sec(DL_Shdw, 0, Value(DL_Opacity, "75.000000"))), Mode_::SendEcho},
        {"LinkMaskIsUnsigned", [](FrameComm& c) { return c.SetLinkInfo(0x80000005u); },
         Doc(2, Value(DL_DVELnks, "2147483653")), Mode_::SendEcho},
    };
}

TEST_F(FrameDVECommandsTest, EachCommandSendsItsDocumentWithItsSendMode) {
    ExpectEachSendsItsDocument(DveCommandCases());
}

TEST_F(FrameDVECommandsTest, BatchRuleCommandsJoinTheOpenBatchAndOwnOnesDoNot) {
    // Fatal on purpose: with no batch open, the checks below that nothing was sent would be
    // meaningless.
    ASSERT_EQ(command.StartNewXML(), SYS_OK);
    EXPECT_EQ(command.UpdateDVEWindow(1, 0, 0, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, 0, 0, 0, 0, 0, 1.0),
              SYS_OK);
    EXPECT_EQ(command.SetDVEKeyFrameSettingDouble(XML_TYPE_SETTINGS, DL_Opacity, 1, 0, 0, 10), SYS_OK);
    // Repeats the previous setting with another value. The batch keeps one opacity entry and the
    // later call wins, so the document below holds 20 and no trace of 10.
    EXPECT_EQ(command.SetDVEKeyFrameSettingDouble(XML_TYPE_SETTINGS, DL_Opacity, 1, 0, 0, 20), SYS_OK);
    EXPECT_EQ(command.SetDVEBorderSettingINT32(XML_TYPE_SETTINGS, DL_UntTyp, 1, 0, 0, 1), SYS_OK);
    EXPECT_EQ(command.SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, DL_NmKyFrms, 1, 0, 2), SYS_OK);
    // All five calls so far returned SYS_OK, yet neither the received documents nor the dispatch
    // list may show them before the batch is stopped.
    EXPECT_TRUE(CommandDocs().empty());
    EXPECT_TRUE(dispatched.empty());
    // Shadow settings always go on their own.
    EXPECT_EQ(command.SetDVEShadowSettingINT32(XML_TYPE_SETTINGS, DL_Wdth, 1, 0, 0, 3), SYS_OK);
    // The single document here is the shadow setting, which overtakes the waiting batch. That is
    // why the batch is found at index 1 further down.
    EXPECT_EQ(CommandDocs().size(), 1u);
    EXPECT_GE(command.StopNewXML(), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    const std::string zeroMask = Value(DL_MaskTop, "0.000000") + Value(DL_MaskBottom, "0.000000") +
                                 Value(DL_MaskLeft, "0.000000") + Value(DL_MaskRight, "0.000000");
    // The calls are merged into one tree instead of being appended one after another: window,
    // opacity and border share a single key frame section, and the key frame count sits beside
    // that section at effect level. The comparison is on the whole text, so the order of sections
    // matters too.
    EXPECT_EQ(CommandDocs().at(1),
              DVEEffectDoc(2, 1, 0,
                           Sec(DL_KyFrm, 0,
                               Sec(DL_PIP, 0,
                                   Rect4(DL_IWIN, 5, 6, 7, 8) + Rect4(DL_OWIN, 1, 2, 3, 4) +
                                       Rect4(DL_UncroppedOWIN, 9, 10, 11, 12) + Sec(DL_PipMask, 0, zeroMask) +
                                       Value(DL_PipAR, "0") + Value(DL_PipCustomAR, "1.000000")) +
                                   Value(DL_Opacity, "20.000000") + Sec(DL_Brdr, 0, Value(DL_UntTyp, "1"))) +
                               Value(DL_NmKyFrms, "2")));
}

TEST_F(FrameDVECommandsTest, EffectSettingUsesTheCallersDocumentThenTheInternalBatch) {
    tag_eSysErrors status = SYS_OK;
    // The cast gives the null a character pointer type for the constructor call. The document
    // starts without content, so the text read back below is just what the two commands wrote.
    FrameXMLData mine(static_cast<const char*>(nullptr), &status);
    EXPECT_EQ(command.SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, DL_Arm, 0, 1, 1, &mine), SYS_OK);
    EXPECT_EQ(command.SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, DL_TransCurve, 0, 1, 2, &mine), SYS_OK);
    // Passing a document makes the command write into it and send nothing; sending is left to the
    // caller.
    EXPECT_TRUE(dispatched.empty());
    std::string text;
    mine.GetXMLString(text, false, false);
    EXPECT_EQ(text, DVEEffectDoc(2, 0, 1, Value(DL_Arm, "1") + Value(DL_TransCurve, "2")));

    ASSERT_EQ(command.StartNewXMLInternal(), SYS_OK);
    EXPECT_EQ(command.SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, DL_Arm, 1, 0, 0), SYS_OK);
    // The plain batch rule does not use the internal batch.
    EXPECT_EQ(command.SetKeyFrameReset(1, 0, 1), SYS_OK);
    // This one document is the key frame reset, sent at once although the internal batch is open.
    // The effect setting is still waiting.
    EXPECT_EQ(CommandDocs().size(), 1u);
    EXPECT_GE(command.StopNewXMLInternal(false, FrameComm::kCommandPolls), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    // Stopping the internal batch releases the effect setting as the second document. It holds the
    // Arm value alone, which shows that the reset did not leak into it.
    EXPECT_EQ(CommandDocs().at(1), DVEEffectDoc(2, 1, 0, Value(DL_Arm, "0")));
}

TEST_F(FrameDVECommandsTest, KeyFrameSettingsGoToTheChosenKeyFramesInOneDocument) {
    KeyFrameSettings settings;
    settings.SetOpacity(33.0f);
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        // Each pass expects its document at index 0, so what the previous pass sent has to go
        // first.
        fake->ClearReceived();
        EXPECT_EQ(command.SetDVEKeyFrameSetting(0, 1, k, settings), SYS_OK);
        ASSERT_EQ(CommandDocs().size(), 1u);
        const std::string text = CommandDocs().at(0);
        EXPECT_NE(text.find(Open(DL_KyFrm, k)), std::string::npos);
        // 1 - k is the other key frame: for k = 0 it looks for 1, and for k = 1 it looks for 0.
        // Writing to one key frame must not touch its neighbour.
        EXPECT_EQ(text.find(Open(DL_KyFrm, 1 - k)), std::string::npos);
        // rfind with position 0 can match only at the start of the text, so this is a prefix test.
        // It pins the path from frame to key frame without fixing the many values that follow.
        EXPECT_EQ(text.rfind(Open(DL_Frame, 0) + Value(DL_CmdType, "2") + Open(DL_DVECard, 0) + Open(DL_DVEChnl, 1) +
                                 Open(DL_DVEEfct, 0) + Open(DL_KyFrm, k),
                             0),
                  0u);
    }

    fake->ClearReceived();
    dispatched.clear();
    // Key frame -1 stands for both, and they must travel in a single echoed document, not in two.
    EXPECT_EQ(command.SetDVEKeyFrameSetting(0, 1, -1, settings), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 1u);
    ASSERT_EQ(dispatched.size(), 1u);
    ExpectMode(dispatched[0].mode, Mode_::SendEcho);
    // Both key frames carry the same values: the second body is the first renumbered.
    const std::string both = CommandDocs().at(0);
    const size_t first = both.find(Open(DL_KyFrm, 0));
    const size_t second = both.find(Open(DL_KyFrm, 1));
    // Both positions must be real before the arithmetic below. Adding a length to npos wraps round
    // to a small index, and substr would then quietly return the wrong piece.
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // Takes the text between the end of the first opening and the start of the second.
    const std::string body0 = both.substr(first + Open(DL_KyFrm, 0).size(), second - first - Open(DL_KyFrm, 0).size());
    const std::string tail = both.substr(second + Open(DL_KyFrm, 1).size());
    // Only the start of the tail is compared, because the sections enclosing the key frames close
    // after the second body.
    EXPECT_EQ(tail.rfind(body0, 0), 0u);
    EXPECT_NE(body0.find(Value(DL_Opacity, "33.000000")), std::string::npos);
}

TEST_F(FrameDVECommandsTest, SourceSettingsWriteTheirOwnSectionUnderEachKeyFrame) {
    SrcSettings source(0, DL_DVESrc);
    source.SetSrcType(static_cast<SrcType>(0));
    source.SetXPTInput(static_cast<XPTInput>(8));
    EXPECT_EQ(command.SetDVESource(1, 2, source, -1), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 1u);
    // Only the source type and the crosspoint input were set above. The remaining values are what
    // a new SrcSettings writes by itself, so a changed default in the model will fail this test.
    const std::string body = Value(DL_Bkt, "0") + Value(DL_XPTInput, "8") + Value(DL_SrcType, "0") +
                             Value(DL_TestPattern, "1") + Value(DL_MatteY, "4096") + Value(DL_MatteCr, "32769") +
                             Value(DL_MatteCb, "32769") + Value(DL_MatteSrc_307, "-1") + Value(DL_Lock_118, "0");
    EXPECT_EQ(
        CommandDocs().at(0),
        DVEEffectDoc(2, 1, 2, Sec(DL_KyFrm, 0, Sec(DL_DVESrc, 0, body)) + Sec(DL_KyFrm, 1, Sec(DL_DVESrc, 0, body))));
}
} // namespace

/*
 * Checks the XML text that frame commands put on the link, and how each send is dispatched,
 * against a fake frame. Expected documents are assembled from small string builders, so element
 * order and number formatting count as much as the values. The fixture tests call the rig's
 * command or fader object, then read CommandDocs() for the text that arrived and dispatched for
 * the polls and echo flag used. Several of them cover commands that are held back in a batch, a
 * caller's document or a queue. The two tests at the end use no link and write directly into a
 * FrameXMLData.
 */
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/ControllerGlobals.h"
#include "support/FakeFrame.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;
// Hides the global Command type for the expectations below.

std::string MEPath(int type, eDataLabel bank, int instance, const std::string& body) {
    // The instance picks the bank, while the DL_ME section inside it is always number 0. MEPath(1,
    // DL_FME, 1, EmptyTag(DL_Cut)) is therefore a type 1 document for full bank 1 whose M/E
    // section holds one empty cut tag.
    return Bank(type, bank, instance, Sec(DL_ME, 0, body));
}
// Only full banks fit here, because the key sits directly under DL_FME. On a half bank the key is
// nested in a DL_DSK section, so those expectations are spelled out where they are needed.
std::string FMEKey(int type, int bank, int key, const std::string& body) {
    return Bank(type, DL_FME, bank, Sec(DL_Key, key, body));
}

// Adds nothing to the rig; it only gives these tests a suite name of their own.
class FrameCommandsTest : public FrameCommandRig {};

// Each row holds a name, the call, the exact document expected and the send mode expected. The
// first number of a document is its command type: 2 for stored settings, 1 for actions such as a
// cut or an auto transition. Floating point values are expected with six decimals, so 0.5 reads
// "0.500000". The lambdas capture by value because they run after this function has returned.
std::vector<CommandCase> FrameCommandCases() {
    // Rows using this panel expect their document under DL_FME.
    const auto p1 = MIXER_PANEL;
    // Rows using this panel expect DL_HME. The key number is dropped there: the gain row passes
    // key 1 and still expects DL_Key 0 inside DL_DSK.
    const auto p0 = HALF_MIXER_PANEL;
    return {
        {"KeyGainOnFullME", [=](FrameComm& c) { return c.SetKeyGain(p1, 0, 1, 0.5); },
         FMEKey(2, 0, 1, Value(DL_Gain, "0.500000")), Mode_::SendEcho},
        {"KeyGainOnHalfMEIgnoresKey", [=](FrameComm& c) { return c.SetKeyGain(p0, 0, 1, 1.25); },
         Bank(2, DL_HME, 0, Sec(DL_DSK, 0, Sec(DL_Key, 0, Value(DL_Gain, "1.250000")))), Mode_::SendEcho},
        {"Cut", [=](FrameComm& c) { return c.SetCUT(p1, 1); }, MEPath(1, DL_FME, 1, EmptyTag(DL_Cut)), Mode_::Send1500},
        {"AutoTrans", [=](FrameComm& c) { return c.SetATRN(p0, 0); }, MEPath(1, DL_HME, 0, EmptyTag(DL_AutoTrans)),
         Mode_::Send1500},
        {"TransType", [=](FrameComm& c) { return c.SetTransType(p1, 0, static_cast<TransType>(2)); },
         MEPath(2, DL_FME, 0, Value(DL_TransType, "2")), Mode_::SendEcho},
        {"TransCurve", [=](FrameComm& c) { return c.SetMETransCurve(p1, 0, static_cast<TransCurve>(3)); },
         MEPath(2, DL_FME, 0, Value(DL_TransCurve, "3")), Mode_::SendEcho},
        {"TransTime", [=](FrameComm& c) { return c.SetMETransTime(p1, 1, 60); },
         MEPath(2, DL_FME, 1, Value(DL_TransTime, "60")), Mode_::SendEcho},
        {"WipeInt", [=](FrameComm& c) { return c.SetMEWipeSettingINT(DL_HPos_147, p1, 0, -12); },
         MEPath(2, DL_FME, 0, Value(DL_HPos_147, "-12")), Mode_::SendEcho},
        {"WipeUInt", [=](FrameComm& c) { return c.SetMEWipeSettingUINT(DL_WipeType, p1, 0, 7); },
         MEPath(2, DL_FME, 0, Value(DL_WipeType, "7")), Mode_::SendEcho},
        {"WipeEdgeColor", [=](FrameComm& c) { return c.SetMEWipeEdgeColor(p1, 0, 1, 2, 3); },
         MEPath(2, DL_FME, 0, Sec(DL_WipeEdgeColor, 0, Value(DL_Y, "1") + Value(DL_Cb, "2") + Value(DL_Cr, "3"))),
         Mode_::SendEcho},
        {"WipeAspect", [=](FrameComm& c) { return c.SetMEWipeCustomAspectRatio(p1, 0, 1.5); },
         MEPath(2, DL_FME, 0, Value(DL_CstmAR, "1.500000")), Mode_::SendEcho},
        {"FTBCurve", [=](FrameComm& c) { return c.SetFTBTransCurve(p0, 0, static_cast<TransCurve>(1)); },
         Bank(2, DL_HME, 0, Sec(DL_FTB, 0, Value(DL_TransCurve, "1"))), Mode_::SendEcho},
        {"FTBTime", [=](FrameComm& c) { return c.SetFTBTransTime(p0, 0, 30); },
         Bank(2, DL_HME, 0, Sec(DL_FTB, 0, Value(DL_TransTime, "30"))), Mode_::SendEcho},
        {"FTBAuto", [=](FrameComm& c) { return c.SetFTBATRN(p0, 0); },
         Bank(1, DL_HME, 0, Sec(DL_FTB, 0, EmptyTag(DL_AutoTrans))), Mode_::Send1500},
        {"KeyMix", [=](FrameComm& c) { return c.SetKeyMix(p1, 0, 1); }, FMEKey(1, 0, 1, EmptyTag(DL_AutoTrans)),
         Mode_::Send},
        {"KeyCut", [=](FrameComm& c) { return c.SetKeyCut(p1, 0, 0); }, FMEKey(1, 0, 0, EmptyTag(DL_Cut)), Mode_::Send},
        {"ProgramSource", [=](FrameComm& c) { return c.SetProgramSource(p1, 0, Xpt(5)); },
         Bank(2, DL_FME, 0, Sec(DL_BG, 0, Sec(DL_PGMSrc, 0, Value(DL_SrcType, "0") + Value(DL_XPTInput, "5")))),
         Mode_::SendEcho},
        {"PreviewCustomMatte", [=](FrameComm& c) { return c.SetPreviewSource(p1, 1, CustomMatte(10, 20, 30), true); },
         Bank(2, DL_FME, 1,
              Sec(DL_BG, 0,
                  Sec(DL_PSTSrc, 0,
                      Value(DL_SrcType, "1") + Value(DL_MatteSrc_307, "-1") + Value(DL_MatteY, "10") +
                          Value(DL_MatteCb, "20") + Value(DL_MatteCr, "30")))),
         Mode_::SendEcho},
        {"KeyAlphaAndFill", [=](FrameComm& c) { return c.SetKeyAlphaAndFillSource(p1, 0, 1, Xpt(3), Bucket(7)); },
         FMEKey(2, 0, 1,
                Sec(DL_AlphaSrc, 0, Value(DL_SrcType, "0") + Value(DL_XPTInput, "3")) +
                    Sec(DL_FillSrc, 0, Value(DL_SrcType, "3") + Value(DL_Bkt, "7"))),
         Mode_::SendEcho},
        {"AuxPreviewBucket",
         [=](FrameComm& c) {
             // This row and the next differ only in the bucket number and in the flag before the
             // null pointer. With the flag set, the source is expected in DL_PvwSrc and the send
             // waits for an echo.
             return c.HandleSetSourceMECard(AUX_PANEL, 0, 0, Bucket(40), FrameComm::BUS_AUX, true, true, nullptr);
         },
         Bank(2, DL_Aux, 0, Sec(DL_PvwSrc, 0, Value(DL_SrcType, "3") + Value(DL_Bkt, "40"))), Mode_::SendEcho},
        {"AuxProgramBucket",
         [=](FrameComm& c) {
             // With the flag clear, the source is expected in DL_AuxSource and the mode is plain
             // Send instead of SendEcho.
             return c.HandleSetSourceMECard(AUX_PANEL, 0, 0, Bucket(20), FrameComm::BUS_AUX, true, false, nullptr);
         },
         Bank(2, DL_Aux, 0, Sec(DL_AuxSource, 0, Value(DL_SrcType, "3") + Value(DL_Bkt, "20"))), Mode_::Send},
        {"PGMLastBtn", [=](FrameComm& c) { return c.SetPGMLastBtn(p1, 0, 4); },
         Bank(2, DL_FME, 0, Sec(DL_BG, 0, Value(DL_PGMBtn, "4"))), Mode_::SendEcho},
        {"KeyFillLastBtn", [=](FrameComm& c) { return c.SetKeyFillLastBtn(p1, 0, 1, 9); },
         FMEKey(2, 0, 1, Value(DL_FillBtn, "9")), Mode_::SendEcho},
        {"BGArm", [=](FrameComm& c) { return c.BGArmMode(p1, 0, static_cast<Mode>(1)); },
         Bank(2, DL_FME, 0, Sec(DL_BG, 0, Value(DL_Arm, "1"))), Mode_::SendEcho},
        {"KeyTypeLinear", [=](FrameComm& c) { return c.SetKeyType(p1, 0, 0, 1); },
         FMEKey(2, 0, 0, Value(DL_ChrMode, "0") + Value(DL_Type_193, "1")), Mode_::SendEcho},
        {"KeyTypeChroma", [=](FrameComm& c) { return c.SetKeyType(p1, 0, 0, 2); },
         FMEKey(2, 0, 0, Value(DL_ChrMode, "1") + Value(DL_FillType, "0")), Mode_::SendEcho},
        {"KeyFillMatte", [=](FrameComm& c) { return c.SetKeyFillMatte(p1, 0, 0, 4, 5, 6); },
         FMEKey(2, 0, 0, Value(DL_MatteY, "4") + Value(DL_MatteCb, "5") + Value(DL_MatteCr, "6")), Mode_::SendEcho},
        {"KeyPSTMode", [=](FrameComm& c) { return c.SetKeyPSTMode(p1, 0, 1, true); },
         FMEKey(2, 0, 1, Value(DL_PSTMode, "1")), Mode_::SendEcho},
        {"ChromaHue", [=](FrameComm& c) { return c.SetKeyChromaHue(p1, 0, 0, 300); },
         FMEKey(2, 0, 0, Value(DL_Hue_208, "300")), Mode_::SendEcho},
        {"ChromaSat", [=](FrameComm& c) { return c.SetKeyChromaSat(p1, 0, 0, 0.25); },
         FMEKey(2, 0, 0, Value(DL_Sat_218, "0.250000")), Mode_::SendEcho},
        {"AutoHue", [=](FrameComm& c) { return c.SetKeyChromaAutoHueMode(p1, 0, 0, 0); },
         FMEKey(1, 0, 0, Value(DL_AutoHueCmd, "0")), Mode_::SendEcho},
        {"CursorPos", [=](FrameComm& c) { return c.SetKeyChromaCursorPos(p1, 0, 1, 100, 200); },
         FMEKey(1, 0, 1, Value(DL_CursorXCmd, "100") + Value(DL_CursorYCmd, "200")), Mode_::SendEcho},
        {"ReadColor", [=](FrameComm& c) { return c.SetKeyChromaColor(p1, 0, 1); },
         FMEKey(1, 0, 1, EmptyTag(DL_ReadColor)), Mode_::Send},
        {"KeyInt32", [=](FrameComm& c) { return c.SetKeySettingINT32(XML_TYPE_SETTINGS, DL_DVEMode, p1, 0, 1, 3); },
         FMEKey(2, 0, 1, Value(DL_DVEMode, "3")), Mode_::SendEcho},
        {"MEOrder", [](FrameComm& c) { return c.SetMEOrderMode(true); }, Doc(2, Value(DL_MEOrder, "1")),
         Mode_::SendEcho},
        {"MELock", [](FrameComm& c) { return c.SetMELockModeState(static_cast<Mode>(2)); },
         Doc(2, Value(DL_MELock, "2")), Mode_::SendEcho},
    };
}

TEST_F(FrameCommandsTest, EachCommandSendsItsDocumentWithItsSendMode) {
    // Covering another command that is sent at once takes only a new row in the table.
    ExpectEachSendsItsDocument(FrameCommandCases());
}

TEST_F(FrameCommandsTest, EchoedSettingReachesTheModelAndUnsentPreviewIsOnlyApplied) {
    ASSERT_EQ(command.SetKeyGain(MIXER_PANEL, 0, 1, 0.75), SYS_OK);
    // The model is read straight after the call with no wait in between, so the echoed value must
    // already have been applied when SetKeyGain returns.
    EXPECT_FLOAT_EQ(GetFrameSettings()->GetMECardSettings().GetFMESettings(0)->GetKeySettings(1)->GetGain(), 0.75f);

    // Drops the gain document, so that the count at the end covers only the calls below.
    fake->ClearReceived();
    ASSERT_EQ(command.SetMETransTime(MIXER_PANEL, 0, 45), SYS_OK);
    EXPECT_EQ(GetFrameSettings()->GetMECardSettings().GetFMESettings(0)->GetMESettings()->GetTransTime(), 45);
    // A preview change with the send flag clear is applied locally and never reaches the frame.
    EXPECT_EQ(command.SetPreviewSource(MIXER_PANEL, 0, Xpt(2), false), SYS_OK);
    // The single document is the transition time; a second one would mean the preview change had
    // been sent.
    EXPECT_EQ(CommandDocs().size(), 1u);
}

TEST_F(FrameCommandsTest, FaderBarPositionGoesOnTheFastLinkWithoutWaitOrEcho) {
    fader.SetTBAR(MIXER_PANEL, 1, 512);
    fader.SetTBAR(HALF_MIXER_PANEL, 0, 0);
    // The fader sends use zero polls and so do not wait for the frame. The test has to wait for
    // both messages itself before it compares them.
    ASSERT_TRUE(fake->WaitForReceived(FakeFrame::Link::Fader, 2, 30000));
    // Position 0 must appear as a message of its own, as it is a real bar position and not a
    // missing value.
    EXPECT_EQ(Lines(fake->Received(FakeFrame::Link::Fader)),
              (std::vector<std::string>{MEPath(1, DL_FME, 1, Sec(DL_Trans, 0, Value(DL_Pos, "512"))),
                                        MEPath(1, DL_HME, 0, Sec(DL_Trans, 0, Value(DL_Pos, "0")))}));
    EXPECT_TRUE(CommandDocs().empty());
    ASSERT_EQ(dispatched.size(), 2u);
    for (const Dispatched& d : dispatched) {
        EXPECT_EQ(d.link, &fader);
        EXPECT_EQ(d.mode.polls, 0);
        EXPECT_FALSE(d.mode.echo);
    }
}

TEST_F(FrameCommandsTest, BatchCollectsSeveralCommandsIntoOneDocument) {
    // From here until StopNewXML, commands that follow the batch rule write into one shared
    // document and return SYS_OK without sending.
    ASSERT_EQ(command.StartNewXML(), SYS_OK);
    EXPECT_EQ(command.SetKeyGain(MIXER_PANEL, 0, 1, 0.5), SYS_OK);
    EXPECT_EQ(command.SetKeyGain(MIXER_PANEL, 0, 1, 0.6), SYS_OK); // replaces the first value
    EXPECT_EQ(command.SetKeyClip(MIXER_PANEL, 0, 1, 0.1), SYS_OK);
    EXPECT_EQ(command.SetMETransTime(MIXER_PANEL, 0, 20), SYS_OK);
    EXPECT_EQ(command.SetATRN(MIXER_PANEL, 0), SYS_OK);
    EXPECT_TRUE(CommandDocs().empty());
    // Own-document commands are not batched.
    EXPECT_EQ(command.SetKeyChromaSat(MIXER_PANEL, 0, 0, 0.5), SYS_OK);
    // The one document here is the chroma saturation, which overtakes the batch that is still
    // open.
    EXPECT_EQ(CommandDocs().size(), 1u);
    // Closing the batch is what sends it, so it arrives second although it was started first.
    EXPECT_GE(command.StopNewXML(), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    // Every writer sets the batch's command type; the last one (the auto transition's) stands.
    EXPECT_EQ(CommandDocs().at(1), Bank(1, DL_FME, 0,
                                        Sec(DL_Key, 1, Value(DL_Gain, "0.600000") + Value(DL_Clip, "0.100000")) +
                                            Sec(DL_ME, 0, Value(DL_TransTime, "20") + EmptyTag(DL_AutoTrans))));
}

// An auto transition sent on its own and the M/E lock print their whole document, tab-indented, to the standard
// output before it goes; an auto transition written into a batch prints nothing.
TEST_F(FrameCommandsTest, OwnAutoTransitionAndMELockPrintTheirDocuments) {
    // Runs one command and returns what it wrote to standard output. The message log is watched at
    // the same time, to show that the text does not also go there under the command's name.
    const auto printed = [](const std::function<void()>& run) {
        MessageCapture log;
        // Googletest allows one stdout capture at a time, so each must be ended by
        // GetCapturedStdout before the next call of this lambda.
        testing::internal::CaptureStdout();
        run();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(log.Contains("SetATRN")) << log.All();
        EXPECT_FALSE(log.Contains("SetMELockModeState")) << log.All();
        return out;
    };
    // The printed copy is indented and the sent one may not be, so both sides lose tabs and line
    // breaks before comparison. Spaces stay and must still match.
    const auto flat = [](std::string text) {
        std::erase_if(text, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
        return text;
    };

    std::string out = printed([this] { EXPECT_EQ(command.SetATRN(MIXER_PANEL, 1), SYS_OK); });
    ASSERT_EQ(CommandDocs().size(), 1u);
    // Indentation has to be checked on the raw text, since flat() removes it for the comparison
    // that follows.
    EXPECT_NE(out.find("\t<MECard"), std::string::npos) << out;
    EXPECT_EQ(flat(out), flat(CommandDocs().at(0)));

    out = printed([this] { EXPECT_EQ(command.SetMELockModeState(static_cast<Mode>(1)), SYS_OK); });
    // The received list is not cleared between the two commands, so the lock document is the
    // second entry, at index 1.
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(flat(out), flat(CommandDocs().at(1)));

    ASSERT_EQ(command.StartNewXML(), SYS_OK);
    out = printed([this] { EXPECT_EQ(command.SetATRN(MIXER_PANEL, 0), SYS_OK); });
    EXPECT_EQ(out, "");
    // Ends the batch so that it does not stay open after the check.
    EXPECT_GE(command.StopNewXML(), 0);
}

TEST_F(FrameCommandsTest, InternalBatchTakesOnlyTheSecondaryRuleCommands) {
    // The internal batch is separate from the StartNewXML one, and only some commands write into
    // it. The transition type does; the transition curve does not.
    ASSERT_EQ(command.StartNewXMLInternal(), SYS_OK);
    EXPECT_EQ(command.SetTransType(MIXER_PANEL, 0, static_cast<TransType>(1)), SYS_OK);
    EXPECT_TRUE(CommandDocs().empty());
    // The plain batch rule ignores the internal batch.
    EXPECT_EQ(command.SetMETransCurve(MIXER_PANEL, 0, static_cast<TransCurve>(2)), SYS_OK);
    // This is the curve, sent by itself while the internal batch is still open.
    EXPECT_EQ(CommandDocs().size(), 1u);
    EXPECT_GE(command.StopNewXMLInternal(true, FrameComm::kCommandPolls), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    // The batch holds the transition type alone, which shows that the curve did not leak into it.
    EXPECT_EQ(CommandDocs().at(1), MEPath(2, DL_FME, 0, Value(DL_TransType, "1")));
}

TEST_F(FrameCommandsTest, CallersDocumentIsFilledAndNotSent) {
    tag_eSysErrors status = SYS_OK;
    // The cast gives the null pointer a type, so that the const char* constructor is chosen. The
    // document starts without any content.
    FrameXMLData mine(static_cast<const char*>(nullptr), &status);
    // Passing a document makes the command write there and leaves sending to the caller, so SYS_OK
    // means written, not sent.
    EXPECT_EQ(command.SetPGMLastBtn(MIXER_PANEL, 0, 3, &mine), SYS_OK);
    EXPECT_EQ(command.SetPVWLastBtn(MIXER_PANEL, 0, 4, &mine), SYS_OK);
    EXPECT_EQ(command.SetKeyPSTMode(MIXER_PANEL, 0, 0, false, &mine), SYS_OK);
    EXPECT_TRUE(CommandDocs().empty());
    std::string text;
    mine.GetXMLString(text, false, false);
    // Three calls give one bank: both buttons share a single DL_BG section, and the false flag is
    // written as "0".
    EXPECT_EQ(text, Bank(2, DL_FME, 0,
                         Sec(DL_BG, 0, Value(DL_PGMBtn, "3") + Value(DL_PVWBtn, "4")) +
                             Sec(DL_Key, 0, Value(DL_PSTMode, "0"))));
}

TEST_F(FrameCommandsTest, CommandsAreQueuedWhileAChunkIsOpen) {
    // While a chunk is open, commands still return SYS_OK, although they have only been queued.
    ASSERT_EQ(frame->StartChunk(), SYS_OK);
    EXPECT_EQ(command.SetKeyGain(MIXER_PANEL, 0, 0, 0.5), SYS_OK);
    EXPECT_EQ(command.SetCUT(MIXER_PANEL, 0), SYS_OK);
    frame->FinishChunk();
    // Finishing the chunk does not send the queue; both commands are still waiting for ProcessUI.
    EXPECT_EQ(command.GetQueueSize(), 2);
    EXPECT_TRUE(CommandDocs().empty());
    // Called once for each of the two queued commands.
    command.ProcessUI();
    command.ProcessUI();
    ASSERT_EQ(CommandDocs().size(), 2u);
    // Queued commands must leave in the order they were issued, the gain before the cut.
    EXPECT_EQ(CommandDocs().at(0), FMEKey(2, 0, 0, Value(DL_Gain, "0.500000")));
    EXPECT_EQ(CommandDocs().at(1), MEPath(1, DL_FME, 0, EmptyTag(DL_Cut)));
}

TEST_F(FrameCommandsTest, NothingIsBuiltForAnUnsetLastButtonOrARefusedPanel) {
    // A button of -1 means unset. It counts as success with nothing to do, whereas a panel without
    // these settings is reported as SYS_RANGE.
    EXPECT_EQ(command.SetPGMLastBtn(MIXER_PANEL, 0, -1), SYS_OK);
    EXPECT_EQ(command.SetKeyAlphaLastBtn(MIXER_PANEL, 0, 0, -1), SYS_OK);
    EXPECT_EQ(command.SetKeyGain(DVE_PANEL, 0, 0, 0.5), SYS_RANGE);
    EXPECT_EQ(command.SetProgramSource(DVE_PANEL, 0, Xpt(1)), SYS_RANGE);
    // An empty dispatch list shows that the calls stopped before the link, not merely that the
    // frame received nothing.
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
}

TEST_F(FrameCommandsTest, CutsQueueAKeyStateQueryOnlyAfterASuccessfulSend) {
    // Runs up to three counting passes and reports the request they release as "panel/instance",
    // or "none" if no pass releases one.
    const auto queued = [] {
        KeyStateRequest request;
        for (int pass = 0; pass < 3; ++pass)
            if (CountKeyStateQueryPass(&request))
                return std::to_string(request.panel) + "/" + std::to_string(request.instance);
        return std::string("none");
    };
    ASSERT_GE(command.SetCUT(MIXER_PANEL, 1), 0);
    // The full panel prints as 1 and the half panel as 0, so "1/1" is instance 1 of the full
    // panel.
    EXPECT_EQ(queued(), "1/1");
    ASSERT_GE(command.SetKeyCut(HALF_MIXER_PANEL, 0, 0), 0);
    EXPECT_EQ(queued(), "0/0");

    // With the socket closed the next cut must fail. A negative result has to leave no key state
    // query behind.
    command.CloseSocket();
    DropLinkRequests();
    fake->ClearReceived();
    EXPECT_LT(command.SetCUT(MIXER_PANEL, 0), 0);
    // A request left over from the key cut would show up here as "0/0".
    EXPECT_EQ(queued(), "none");
}

TEST_F(FrameCommandsTest, KeyStateQueryAsksForBothKeysAndTheBackgroundSources) {
    // Sections that only lead to the wanted data carry query 0 with recursion on; the sections
    // actually wanted carry query 2 with recursion off.
    const std::string asked = Value(DL_Query, "0") + Value(DL_Recursive, "1");
    const std::string requested = Value(DL_Query, "2") + Value(DL_Recursive, "0");
    // Key -1 asks for every key of the bank: keys 0 and 1 on the full panel, and the single key
    // under DL_DSK on the half panel.
    EXPECT_GE(command.QueryKeyState(MIXER_PANEL, 1, -1, XML_QUERY_SETTINGS, false), 0);
    EXPECT_GE(command.QueryKeyState(HALF_MIXER_PANEL, 0, -1, XML_QUERY_SETTINGS, false), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    const std::string background = Sec(DL_BG, 0, asked + Sec(DL_PSTSrc, 0, requested) + Sec(DL_PGMSrc, 0, requested));
    // Written out level by level because every enclosing section carries its own query tags, the
    // frame and card included.
    EXPECT_EQ(
        CommandDocs().at(0),
        Open(DL_Frame, 0) + Value(DL_CmdType, "3") + asked +
            Sec(DL_MECard, 0,
                asked + Sec(DL_FME, 1, asked + Sec(DL_Key, 0, requested) + Sec(DL_Key, 1, requested) + background)) +
            Close(DL_Frame));
    EXPECT_EQ(CommandDocs().at(1),
              Open(DL_Frame, 0) + Value(DL_CmdType, "3") + asked +
                  Sec(DL_MECard, 0,
                      asked + Sec(DL_HME, 0, asked + Sec(DL_DSK, 0, asked + Sec(DL_Key, 0, requested)) + background)) +
                  Close(DL_Frame));
    ASSERT_EQ(dispatched.size(), 2u);
    // A query needs the frame's complete answer, so it asks for the full reply with 5500 polls and
    // expects no echo.
    EXPECT_TRUE(dispatched[0].mode.fullReply);
    EXPECT_EQ(dispatched[0].mode.polls, 5500);
    EXPECT_FALSE(dispatched[0].mode.echo);
}

TEST(FrameSourceDescriptor, WritesTheFieldsOfItsTypeOnly) {
    struct Case {
        sFrameInputStruct source;
        int result;
        std::string body;
    };
    // The luma of 99 must not appear in the output: matte colour fields are written only when the
    // matte source is -1, the custom one, and here it is 3.
    sFrameInputStruct plainMatte;
    plainMatte.srcType = static_cast<SrcType>(1);
    plainMatte.matteSrc = static_cast<MatteColorSrc>(3);
    plainMatte.matteY = 99;
    // The crosspoint input of 9 is a decoy that must be left out, because a test pattern source
    // writes only its pattern number.
    sFrameInputStruct pattern;
    pattern.srcType = static_cast<SrcType>(2);
    pattern.testPattern = static_cast<eTestPattern>(4);
    pattern.xptInput = static_cast<XPTInput>(9);
    // A type outside the known ones is refused with SYS_RANGE, yet the type tag has already been
    // written by then, so the expected body is not empty.
    sFrameInputStruct unknown;
    unknown.srcType = static_cast<SrcType>(5);
    const std::vector<Case> cases = {
        {Xpt(12), SYS_OK, Value(DL_SrcType, "0") + Value(DL_XPTInput, "12")},
        {CustomMatte(1, 2, 3), SYS_OK,
         Value(DL_SrcType, "1") + Value(DL_MatteSrc_307, "-1") + Value(DL_MatteY, "1") + Value(DL_MatteCb, "2") +
             Value(DL_MatteCr, "3")},
        {plainMatte, SYS_OK, Value(DL_SrcType, "1") + Value(DL_MatteSrc_307, "3")},
        {pattern, SYS_OK, Value(DL_SrcType, "2") + Value(DL_TestPattern, "4")},
        {Bucket(38), SYS_OK, Value(DL_SrcType, "3") + Value(DL_Bkt, "38")},
        {unknown, SYS_RANGE, Value(DL_SrcType, "5")},
    };
    for (const Case& c : cases) {
        tag_eSysErrors status = SYS_OK;
        FrameXMLData document(static_cast<const char*>(nullptr), &status);
        // The descriptor is written into whichever section is selected, so one is opened first and
        // closed again before the text is read.
        document.CreateAndSelectSection(DL_Src, 0, true);
        EXPECT_EQ(FrameComm::CreateSrcSettings(&document, c.source), c.result);
        document.UnSelectSection(DL_Src, 0);
        std::string text;
        document.GetXMLString(text, false, false);
        EXPECT_EQ(text, Sec(DL_Src, 0, c.body));
    }
}

TEST(FrameMixerSections, RefuseNullDocumentsAndOtherPanels) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData document(static_cast<const char*>(nullptr), &status);
    EXPECT_EQ(OpenMixerSettings(nullptr, XML_TYPE_SETTINGS, MIXER_PANEL, 0), SYS_MISSING_IF);
    EXPECT_EQ(CloseMixerSettings(nullptr, MIXER_PANEL, 0), SYS_MISSING_IF);
    EXPECT_EQ(OpenMixerKeySettings(&document, XML_TYPE_SETTINGS, DVE_PANEL, 0, 0), SYS_RANGE);
    // The refused open must not leave a half-built bank behind in the document.
    EXPECT_TRUE(document.IsCurrentSectionEmpty());
    // The M/E helpers accept the aux panel. The close call takes the same panel and instance as
    // the open, so that the same sections are left again.
    EXPECT_EQ(OpenMixerMESettings(&document, XML_TYPE_SETTINGS, AUX_PANEL, 2), SYS_OK);
    EXPECT_EQ(CloseMixerMESettings(&document, AUX_PANEL, 2), SYS_OK);
    std::string text;
    document.GetXMLString(text, false, false);
    // Only the aux bank is present, which also confirms that the refused key sections added
    // nothing. Opening and closing without writing leaves an empty DL_ME section.
    EXPECT_EQ(text, Bank(2, DL_Aux, 2, Sec(DL_ME, 0, "")));
}
} // namespace

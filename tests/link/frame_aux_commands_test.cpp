/*
 * Checks the aux, source bucket and still store commands of the command link against the exact
 * document each of them has to send. Small builders nest the expected sections, and a table pairs
 * calls with their text and send mode. Other tests cover calls that must send nothing, changes
 * collected in a caller's document or in the internal batch, and the rename that follows a
 * capture. SetUp first assigns five auxes to card outputs, because the commands that take an aux
 * number find their card and output through the bus translator.
 */
#include "link/FrameComm.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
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

// Frame / NACard card / Aux output and Frame / UOCard card / UOChannel channel.
std::string NAC(int type, int card, int output, const std::string& body) {
    // The card number is not the slot: a NAC in slot 12 is expected as card 1, and UOC cards in
    // slots 11 and 13 as cards 0 and 2.
    return Doc(type, Sec(DL_NACard, card, Sec(DL_Aux, output, body)));
}
std::string UOC(int type, int card, int channel, const std::string& body) {
    return Doc(type, Sec(DL_UOCard, card, Sec(DL_UOChannel, channel, body)));
}
// Both outer sections are number 0; the bucket, 0 to 75, is the number of the innermost Src
// section.
std::string SrcBucket(int bucket, const std::string& body) {
    return Doc(2, Sec(DL_Bkts, 0, Sec(DL_SrcBkt, 0, Sec(DL_Src, bucket, body))));
}
std::string Still(int type, const std::string& body) {
    return Doc(type, Sec(DL_StillMgr, 0, body));
}
// Body for a source that is itself a bucket: BucketBody(20) is what a call given Bucket(20) is
// expected to write.
std::string BucketBody(int bucket) {
    return Value(DL_SrcType, "3") + Value(DL_Bkt, std::to_string(bucket));
}

// Aux numbers the tests assign; the translator is the program's own.
enum TestAux { kAuxMEPreview = 0, kAuxMEProgram = 1, kAuxNAC = 2, kAuxUOCPreview = 3, kAuxNone = 4 };
// ASSERT leaves only this helper, not SetUp, so the remaining assignments still run; the fatal
// failure then keeps gtest from running the test body.
void AssignAux(int aux, ModuleType module, int slot, int index, eAuxBusOutputType side) {
    CtrlAuxOutElement record;
    record.InitUsingModuleSlotOutIndex(module, static_cast<SlotNumber>(slot), static_cast<unsigned short>(index), side);
    ASSERT_EQ(GetBusTranslator()->SetAuxOutInfo(aux, record, false), SYS_OK);
}

class FrameAuxCommandsTest : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        // The side decides which field a later command writes: the last button of this preview aux
        // goes out as DL_PVWBtn, that of a program aux as DL_PGMBtn.
        AssignAux(kAuxMEPreview, MODULE_ME, 8, 2, AUX_OUT_PVW);
        AssignAux(kAuxMEProgram, MODULE_ME, 8, 4, AUX_OUT_PGM);
        // The tables expect this output as card 1, output 3 when it is addressed directly, and as
        // source bucket 17 when the change goes through the buckets.
        AssignAux(kAuxNAC, MODULE_NAC, 12, 3, AUX_OUT_PGM);
        AssignAux(kAuxUOCPreview, MODULE_UNIVERSAL_OUTPUT, 13, 1, AUX_OUT_PVW);
        // The translator accepts this assignment, but the aux commands have no route to a DVE
        // card, so the tests use this aux for the -9990 refusals.
        AssignAux(kAuxNone, MODULE_DVE, 6, 0, AUX_OUT_PGM);
    }
};

// Each row holds a call, the one document it must send and its send mode. Forms that take an aux
// number get card and output from the assignments in SetUp; the others get them as arguments. In
// the rows that set an aux source through a bucket, the last flag before the document pointer
// chooses between Send and SendEcho, while the direct row expects an echo although that flag is
// false.
std::vector<CommandCase> CommandCases() {
    // The lambdas below capture these locals by value, because they are stored in the returned
    // vector and run after this function has ended.
    const auto me = MODULE_ME;
    const auto nac = MODULE_NAC;
    const auto uoc = MODULE_UNIVERSAL_OUTPUT;
    const auto slot = [](int s) { return static_cast<SlotNumber>(s); };
    const std::string cut = Sec(DL_AuxMixer, 0, EmptyTag(DL_Cut));
    const std::string autoTrans = Sec(DL_AuxMixer, 0, EmptyTag(DL_AutoTrans));
    // SetAUXSource by card takes a slot, so 12 becomes card 1, but SetAuxATRN_CUT by card takes
    // the card number itself, so 0 stays 0. SetStillStoreDelete uses the still number in mode 0
    // only; modes 1 and 2 write one command for the whole store, and mode 3 still sends a
    // document, with an empty store section. A last button of 0 is a real value and is sent,
    // unlike -1 in the next test.
    return {
        {"SourceByCardNAC", [=](FrameComm& c) { return c.SetAUXSource(nac, slot(12), 3, Xpt(5)); },
         NAC(2, 1, 3, Sec(DL_AuxSource, 0, XptBody(5))), Mode_::SendEcho},
        {"SourceByCardUOC", [=](FrameComm& c) { return c.SetAUXSource(uoc, slot(11), 1, Bucket(20)); },
         UOC(2, 0, 1, Sec(DL_Src, 0, BucketBody(20))), Mode_::SendEcho},
        {"SourceByCardME", [=](FrameComm& c) { return c.SetAUXSource(me, slot(8), 2, Xpt(7)); },
         Bank(2, DL_Aux, 2, Sec(DL_AuxSource, 0, XptBody(7))), Mode_::SendEcho},
        {"SourceByAuxDirect", [](FrameComm& c) { return c.SetAUXSource(kAuxNAC, Xpt(9), false, true, false, nullptr); },
         NAC(2, 1, 3, Sec(DL_AuxSource, 0, XptBody(9))), Mode_::SendEcho},
        {"SourceByAuxThroughMEPreviewBucket",
         [](FrameComm& c) { return c.SetAUXSource(kAuxMEPreview, Xpt(4), true, true, false, nullptr); },
         SrcBucket(41, XptBody(4)), Mode_::Send},
        {"SourceByAuxThroughNACBucket",
         [](FrameComm& c) { return c.SetAUXSource(kAuxNAC, Xpt(4), true, true, true, nullptr); },
         SrcBucket(17, XptBody(4)), Mode_::SendEcho},
        {"SourceByAuxThroughUOCPreviewBucket",
         [](FrameComm& c) { return c.SetAUXSource(kAuxUOCPreview, Xpt(1), true, true, true, nullptr); },
         SrcBucket(74, XptBody(1)), Mode_::SendEcho},
        {"HandleUOC", [](FrameComm& c) { return c.HandleSetSourceUOC(2, 0, Xpt(3), true, false); },
         UOC(2, 2, 0, Sec(DL_Src, 0, XptBody(3))), Mode_::Send},
        {"HandleNACMatte", [](FrameComm& c) { return c.HandleSetSourceNAC(0, 7, CustomMatte(1, 2, 3), true, true); },
         NAC(2, 0, 7,
             Sec(DL_AuxSource, 0,
                 Value(DL_SrcType, "1") + Value(DL_MatteSrc_307, "-1") + Value(DL_MatteY, "1") +
                     Value(DL_MatteCb, "2") + Value(DL_MatteCr, "3"))),
         Mode_::SendEcho},
        {"CutByCardNAC", [=](FrameComm& c) { return c.SetAuxATRN_CUT(nac, 0, 5, DL_Cut, true, false, nullptr); },
         NAC(1, 0, 5, cut), Mode_::Send},
        {"AutoByCardME", [=](FrameComm& c) { return c.SetAuxATRN_CUT(me, 0, 3, DL_AutoTrans, true, true, nullptr); },
         Bank(1, DL_Aux, 3, autoTrans), Mode_::SendEcho},
        {"CutByAuxUOC", [](FrameComm& c) { return c.SetAuxATRN_CUT(kAuxUOCPreview, DL_Cut); }, UOC(1, 2, 1, cut),
         Mode_::Send},
        {"AutoByAuxME", [](FrameComm& c) { return c.SetAuxATRN_CUT(kAuxMEProgram, DL_AutoTrans); },
         Bank(1, DL_Aux, 4, autoTrans), Mode_::Send},
        {"TransRateUOC", [=](FrameComm& c) { return c.SetAuxOutTransRate(uoc, 1, 0, 45, true, true, nullptr); },
         UOC(2, 1, 0, Sec(DL_AuxMixer, 0, Value(DL_TransTime, "45"))), Mode_::SendEcho},
        {"MixerTypeNAC",
         [=](FrameComm& c) { return c.SetAuxOutMixerType(DL_AuxMixerType, nac, 2, 6, AUX_MIXER_PGM_PVW); },
         NAC(2, 2, 6, Sec(DL_AuxMixer, 0, Value(DL_AuxMixerType, "3"))), Mode_::SendEcho},
        {"LastBtnPreviewSide", [](FrameComm& c) { return c.SetAUXLastBtn(kAuxMEPreview, 12); },
         Bank(2, DL_Aux, 2, Value(DL_PVWBtn, "12")), Mode_::SendEcho},
        {"LastBtnProgramSide", [](FrameComm& c) { return c.SetAUXLastBtn(kAuxNAC, 0); },
         NAC(2, 1, 3, Value(DL_PGMBtn, "0")), Mode_::SendEcho},
        {"LockOfTheAuxBucket", [](FrameComm& c) { return c.SetAuxDestSrcLockMode(kAuxNAC, static_cast<Mode>(1)); },
         SrcBucket(17, Value(DL_Lock_118, "1")), Mode_::SendEcho},
        {"LastSourceBucket", [](FrameComm& c) { return c.SetSourceBucket(75, Bucket(3), true, false, nullptr); },
         SrcBucket(75, BucketBody(3)), Mode_::Send},
        {"ColourBucket", [](FrameComm& c) { return c.SetColorBGInfo(2, 100, 200, 300); },
         Doc(2,
             Sec(DL_Bkts, 0,
                 Sec(DL_ClrBkts, 0, Sec(DL_Color, 2, Value(DL_Y, "100") + Value(DL_Cb, "200") + Value(DL_Cr, "300"))))),
         Mode_::SendEcho},
        {"CaptureSource", [](FrameComm& c) { return c.SetStillCaptureSource(Xpt(6), true, true, false); },
         Still(2, Sec(DL_CapSrc, 0, XptBody(6))), Mode_::Send},
        {"DeleteOne", [](FrameComm& c) { return c.SetStillStoreDelete(0, 4); },
         Still(1, Sec(DL_Still, 4, EmptyTag(DL_DeleteCmd))), Mode_::Send},
        {"DeleteAll", [](FrameComm& c) { return c.SetStillStoreDelete(1, 4); }, Still(1, EmptyTag(DL_DeleteAllCmd)),
         Mode_::Send},
        {"EraseAll", [](FrameComm& c) { return c.SetStillStoreDelete(2, 4); }, Still(1, EmptyTag(DL_EraseAllCmd)),
         Mode_::Send},
        {"DeleteUnknownModeSendsEmptyStore", [](FrameComm& c) { return c.SetStillStoreDelete(3, 4); }, Still(1, ""),
         Mode_::Send},
        {"BufferRecallMode", [](FrameComm& c) { return c.SetStillBufferRecallMode(1, 2); },
         Still(2, Sec(DL_StillBuf, 1, Value(DL_RecMode, "2"))), Mode_::SendEcho},
        {"BufferSource", [](FrameComm& c) { return c.SetStillBufferSource(0, 17); },
         Still(2, Sec(DL_StillBuf, 0, Value(DL_SrcSel, "17"))), Mode_::SendEcho},
        {"RenameDropsLeadingBlanks", [](FrameComm& c) { return c.SetStillStoreName(3, "  Logo"); },
         Still(1, Sec(DL_Still, 3, Value(DL_RenameCmd, "Logo"))), Mode_::SendEcho},
        {"CaptureWithoutName", [](FrameComm& c) { return c.SetStillStoreCapture(5, ""); },
         Still(1, Sec(DL_Still, 5, EmptyTag(DL_CaptureCmd))), Mode_::Send},
    };
}

TEST_F(FrameAuxCommandsTest, EachCommandSendsItsDocumentWithItsSendMode) {
    ExpectEachSendsItsDocument(CommandCases());
}

TEST_F(FrameAuxCommandsTest, RefusedCommandsBuildAndSendNothing) {
    struct Refused {
        const char* name;
        std::function<int(FrameComm&)> run;
        int result;
    };
    // The result differs by the kind of refusal: -9990 for a source or aux without a route, SYS_OK
    // for an unset button or a card kind the call passes over, and SYS_RANGE for a bucket outside
    // 0 to 75. The range must be checked before the number is narrowed to a byte: 256 would become
    // 0 and -200 would become 56, both valid buckets.
    const std::vector<Refused> cases = {
        {"SourceOnDVECard",
         [](FrameComm& c) { return c.SetAUXSource(MODULE_DVE, static_cast<SlotNumber>(6), 0, Xpt(1)); }, -9990},
        {"SourceOfUnroutableAux",
         [](FrameComm& c) { return c.SetAUXSource(kAuxNone, Xpt(1), true, true, true, nullptr); }, -9990},
        {"CutOfUnroutableAux", [](FrameComm& c) { return c.SetAuxATRN_CUT(kAuxNone, DL_Cut); }, -9990},
        {"LastBtnOfUnroutableAux", [](FrameComm& c) { return c.SetAUXLastBtn(kAuxNone, 3); }, -9990},
        {"LastBtnUnset", [](FrameComm& c) { return c.SetAUXLastBtn(kAuxNAC, -1); }, SYS_OK},
        {"CutOnMultiviewerCard",
         [](FrameComm& c) { return c.SetAuxATRN_CUT(MODULE_MULTIVIEWER, 0, 0, DL_Cut, true, true, nullptr); }, SYS_OK},
        {"RateOnMultiviewerCard",
         [](FrameComm& c) { return c.SetAuxOutTransRate(MODULE_MULTIVIEWER, 0, 0, 10, true, true, nullptr); }, SYS_OK},
        {"MixerTypeOnNoCard",
         [](FrameComm& c) { return c.SetAuxOutMixerType(DL_AuxMixerType, MODULE_NONE, 0, 0, AUX_MIXER_MIXER); },
         SYS_OK},
        {"BucketPastTheLast", [](FrameComm& c) { return c.SetSourceBucket(76, Xpt(1), true, true, nullptr); },
         SYS_RANGE},
        {"NoBucket", [](FrameComm& c) { return c.SetSourceBucket(-1, Xpt(1), true, true, nullptr); }, SYS_RANGE},
        // Numbers that a byte would wrap back into 0 to 75.
        {"BucketPastAByte", [](FrameComm& c) { return c.SetSourceBucket(256, Xpt(1), true, true, nullptr); },
         SYS_RANGE},
        {"NegativeBucket", [](FrameComm& c) { return c.SetSourceBucket(-200, Xpt(1), true, true, nullptr); },
         SYS_RANGE},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(command), c.result);
    }
    // Checked once for the whole table, so a failure here does not name the row. dispatched is
    // needed as well because it also shows a document whose send failed, as the capture test below
    // relies on.
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
}

TEST_F(FrameAuxCommandsTest, CallersDocumentCollectsAuxChangesAndIsNotSent) {
    tag_eSysErrors status = SYS_OK;
    // A null text gives an empty document to collect into; the cast selects the constructor that
    // takes text.
    FrameXMLData mine(static_cast<const char*>(nullptr), &status);
    // The three calls write command types 2, 1 and 2, so their order matters: with the cut last,
    // the document would go out as type 1. The button and the cut share the section of card 1, aux
    // 3, and the bucket adds a section of its own.
    EXPECT_EQ(command.SetAUXLastBtn(kAuxNAC, 6, &mine), SYS_OK);
    EXPECT_EQ(command.SetAuxATRN_CUT(kAuxNAC, DL_Cut, &mine), SYS_OK);
    EXPECT_EQ(command.SetSourceBucket(5, Xpt(2), true, true, &mine), SYS_OK);
    EXPECT_TRUE(CommandDocs().empty());
    EXPECT_TRUE(dispatched.empty());
    std::string text;
    mine.GetXMLString(text, false, false);
    // The last writer's command type stands for the whole document.
    EXPECT_EQ(text,
              Doc(2, Sec(DL_NACard, 1, Sec(DL_Aux, 3, Value(DL_PGMBtn, "6") + Sec(DL_AuxMixer, 0, EmptyTag(DL_Cut)))) +
                         Sec(DL_Bkts, 0, Sec(DL_SrcBkt, 0, Sec(DL_Src, 5, XptBody(2))))));
}

TEST_F(FrameAuxCommandsTest, AuxCutJoinsTheInternalBatchButNotAPlainCallerRule) {
    // From here until StopNewXMLInternal, commands that honour the batch add to one held document
    // and nothing of theirs reaches the frame.
    ASSERT_EQ(command.StartNewXMLInternal(), SYS_OK);
    EXPECT_EQ(command.SetAuxATRN_CUT(kAuxMEProgram, DL_Cut), SYS_OK);
    EXPECT_TRUE(CommandDocs().empty());
    // The by-card form only ever uses the caller's document.
    EXPECT_EQ(command.SetAuxATRN_CUT(MODULE_NAC, 1, 0, DL_Cut, true, false, nullptr), SYS_OK);
    // Issued second but received first: the cut by aux number is still held in the batch, which
    // arrives as the second document once it is stopped.
    EXPECT_EQ(CommandDocs().size(), 1u);
    EXPECT_GE(command.StopNewXMLInternal(false, FrameComm::kCommandPolls), 0);
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(1), Bank(1, DL_Aux, 4, Sec(DL_AuxMixer, 0, EmptyTag(DL_Cut))));
}

TEST_F(FrameAuxCommandsTest, CaptureWithANameRenamesOnlyAfterASuccessfulCapture) {
    EXPECT_EQ(command.SetStillStoreCapture(2, "Slate"), SYS_OK);
    // One call gives two documents, and their order matters: the still has to be captured before
    // it can be given its name.
    ASSERT_EQ(CommandDocs().size(), 2u);
    EXPECT_EQ(CommandDocs().at(0), Still(1, Sec(DL_Still, 2, EmptyTag(DL_CaptureCmd))));
    EXPECT_EQ(CommandDocs().at(1), Still(1, Sec(DL_Still, 2, Value(DL_RenameCmd, "Slate"))));

    // With the link closed the capture cannot succeed, which is the case where no rename may
    // follow.
    command.CloseSocket();
    DropLinkRequests();
    // Both records are emptied so that the count below covers the failed capture alone.
    fake->ClearReceived();
    dispatched.clear();
    EXPECT_LT(command.SetStillStoreCapture(2, "Slate"), 0);
    // The capture is still listed although its send failed; a second entry would be the rename.
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].text, Still(1, Sec(DL_Still, 2, EmptyTag(DL_CaptureCmd))));
}

TEST_F(FrameAuxCommandsTest, BucketSettingsWriteTheirOwnSectionUnderTheSourceBuckets) {
    // The record carries its own bucket number, so this form of SetSourceBucket takes none. The 12
    // becomes the number of the Src section, while the Bkt value inside is a separate field that
    // stays 0.
    SrcSettings source(12, DL_Src);
    source.SetSrcType(static_cast<SrcType>(0));
    source.SetXPTInput(static_cast<XPTInput>(8));
    EXPECT_EQ(command.SetSourceBucket(source, true, true, nullptr), SYS_OK);
    ASSERT_EQ(CommandDocs().size(), 1u);
    // A fresh record has every field flagged, so the serialiser writes all of them, in its order.
    EXPECT_EQ(CommandDocs().at(0),
              SrcBucket(12, Value(DL_Bkt, "0") + Value(DL_XPTInput, "8") + Value(DL_SrcType, "0") +
                                Value(DL_TestPattern, "1") + Value(DL_MatteY, "4096") + Value(DL_MatteCr, "32769") +
                                Value(DL_MatteCb, "32769") + Value(DL_MatteSrc_307, "-1") + Value(DL_Lock_118, "0")));
}
} // namespace

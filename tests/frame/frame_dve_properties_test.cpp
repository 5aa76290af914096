/*
 * Checks the documents and the model changes that follow when DVE channel and effect properties
 * are set through the frame. A test first brings the settings model into a known state through the
 * fixture's accessors, then sets a property and compares the documents in order of arrival. The
 * paths covered are plain members, output assignment with the re-routing of the keyer it feeds,
 * and key frame totals, where removing or adding a key frame can copy one onto the other. Without
 * a link, neither documents nor model changes may result.
 */
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "model/DVEChannel.h"
#include "model/Key.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;
// Hides the global Command type for the expectations below.

class DVEProperties : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
    }
    std::vector<std::string> Sent(const char* device, const char* property, const QVariant& value) {
        return ReceivedBy([&] { frame->SetValue(device, property, value); });
    }
    // Refers straight into the frame settings, so what a test sets here is what the property
    // handling reads later. Indices count from 0 and must exist in the model: device "6 9 1" is
    // card 0, channel 0, and "6 10 2" is card 1, channel 1.
    static DVEChannelSettings& Channel(int card, int channel) {
        DVEChannelSettings* settings = GetDVEChnlSettingPointer(
            static_cast<unsigned char>(card), static_cast<unsigned char>(channel), GetFrameSettings());
        EXPECT_NE(settings, nullptr);
        return *settings;
    }
    static DVEEffectSettings& Effect(int card, int channel) { return *Channel(card, channel).GetDVEEffectSettings(); }
    static KeyFrameSettings& KeyFrameOf(int card, int channel, int keyFrame) {
        return *Effect(card, channel).GetKeyFrameSettings(static_cast<unsigned char>(keyFrame));
    }
    // The key is an index from 0, so M/E 1 key 1 is BANK_ME1 with key 0.
    static void SetKeyDVEMode(BankEnum bank, int key, Mode mode) {
        GetKeySettingPointer(bank, static_cast<signed char>(key), GetFrameSettings())->SetDVEMode(mode);
    }
};

// What a routing document does, enough to tell the keyer's re-routing apart.
std::string Kind(const std::string& doc) {
    // Reduces a long routing document to a short label. Any other document is returned whole, so a
    // failed comparison shows its full text.
    if (doc.find(Open(DL_DVESrc, 0)) != std::string::npos)
        return "dve source";
    if (doc.find(Open(DL_MECard, 0)) != std::string::npos && doc.find(N(DL_AlphaSrc)) != std::string::npos)
        return "key alpha source";
    return doc;
}

std::string Output(int card, int channel, int output) {
    return DVEChnlDoc(2, card, channel, Value(DL_XPTOut, std::to_string(output)));
}
std::string EffectValue(int card, int channel, eDataLabel element, int value) {
    return DVEEffectDoc(2, card, channel, Value(element, std::to_string(value)));
}

// The expected documents are a list because a property may send none, as the unknown names do.
struct DveMemberCase {
    const char* device;
    const char* property;
    QVariant value;
    std::vector<std::string> expected;
};

TEST_F(DVEProperties, channelAndEffectMembersSendTheirElement) {
    // Clearing a key frame and ATRN carry no value: they go out as command type 1 with an empty
    // element, and the 0 passed in is not sent. The rows that set something use type 2 and do send
    // their value.
    const DveMemberCase cases[] = {
        {"6 10 2 2", "DVE_Name", QString("Box A"), {DVEChnlDoc(2, 1, 1, Value(DL_DVEName, "Box A"))}},
        {"6 10 2 2", "DVEE_ClearKeyframe", 0, {DVEKeyFrameDoc(1, 1, 1, 1, EmptyTag(DL_Reset))}},
        {"6 9 1 1", "DVEE_ClearKeyframe", 0, {DVEKeyFrameDoc(1, 0, 0, 0, EmptyTag(DL_Reset))}},
        // Counted from 1 in the GUI, from 0 in the frame.
        {"6 10 2", "DVEE_SetKeyframe", 1, {EffectValue(1, 1, DL_ActvKyFrm, 0)}},
        {"6 10 2", "DVEE_SetKeyframe", 2, {EffectValue(1, 1, DL_ActvKyFrm, 1)}},
        {"6 10 2", "DVEE_Motion", 3, {EffectValue(1, 1, DL_TransCurve, 3)}},
        {"6 10 2", "DVEE_ATRN", 0, {DVEEffectDoc(1, 1, 1, EmptyTag(DL_AutoTrans))}},
        {"6 10 2", "DVEE_RunFrzMode", 1, {EffectValue(1, 1, DL_FreezeMode, 1)}},
        {"6 10 2", "DVE_Unknown", 1, {}},
        {"6 10 2", "DVEE_Unknown", 1, {}},
    };
    for (const DveMemberCase& c : cases)
        EXPECT_EQ(Sent(c.device, c.property, c.value), c.expected) << c.property << " " << c.device;
}

TEST_F(DVEProperties, unassigningDisarmsAnArmedEffectFirstAndFreesTheKeyerInput) {
    Channel(0, 0).SetXPTOutput(XPTOutput{57}); // M/E 1 key 1, cut signal
    Effect(0, 0).SetArmMode(MODE_ON);
    std::vector<std::string> got = Sent("6 9 1", "DVE_Assign", 71);
    // Fatal, since the lines below index the list. The arm must be switched off before the output
    // changes to 71, and the keyer that was fed through output 57 gets its alpha source routed
    // last.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], EffectValue(0, 0, DL_Arm, 0));
    EXPECT_EQ(got[1], Output(0, 0, 71));
    EXPECT_EQ(Kind(got[2]), "key alpha source");

    // Unarmed, and feeding no keyer: the output change alone.
    Channel(1, 1).SetXPTOutput(XPTOutput{20});
    EXPECT_EQ(Sent("6 10 2", "DVE_Assign", 71), std::vector<std::string>{Output(1, 1, 71)});
}

TEST_F(DVEProperties, assigningRoutesTheFedKeyerInputByItsKeyersDVEMode) {
    // Output 20 feeds no keyer, so no routing document follows the change.
    EXPECT_EQ(Sent("6 9 2", "DVE_Assign", 20), std::vector<std::string>{Output(0, 1, 20)});

    // Output 57 belongs to this key. With its DVE mode off, the output change is followed by the
    // alpha source alone.
    SetKeyDVEMode(BANK_ME1, 0, MODE_OFF);
    std::vector<std::string> got = Sent("6 9 2", "DVE_Assign", 57);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], Output(0, 1, 57));
    EXPECT_EQ(Kind(got[1]), "key alpha source");

    // The keyer takes its source through the channel when its DVE mode is on.
    SetKeyDVEMode(BANK_ME1, 0, MODE_ON);
    // Card 1, channel 0 this time. With the mode on, a DVE source document has to come between the
    // output change and the alpha source.
    got = Sent("6 10 1", "DVE_Assign", 57);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], Output(1, 0, 57));
    EXPECT_EQ(Kind(got[1]), "dve source");
    EXPECT_EQ(Kind(got[2]), "key alpha source");
}

// Key frame documents are whole; the copy is told by where it goes and the opacity it carries.
void ExpectKeyFrameCopy(const std::string& doc, int card, int channel, int keyFrame, const std::string& opacity) {
    const std::string head = Open(DL_Frame, 0) + Value(DL_CmdType, "2") + Open(DL_DVECard, card) +
                             Open(DL_DVEChnl, channel) + Open(DL_DVEEfct, 0) + Open(DL_KyFrm, keyFrame);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // document begins with the head.
    EXPECT_EQ(doc.rfind(head, 0), 0u) << doc;
    // With two key frames at indices 0 and 1, 1 - keyFrame is the other one. It must not be in the
    // document.
    EXPECT_EQ(doc.find(Open(DL_KyFrm, 1 - keyFrame)), std::string::npos);
    EXPECT_NE(doc.find(Value(DL_Opacity, opacity)), std::string::npos) << doc;
}

TEST_F(DVEProperties, droppingTheFirstKeyFrameKeepsTheSecondAsTheFirst) {
    Effect(0, 0).SetNumKeyFrames(2);
    Effect(0, 0).SetArmMode(MODE_ON);
    KeyFrameOf(0, 0, 0).SetOpacity(20);
    KeyFrameOf(0, 0, 1).SetOpacity(33);
    // The device names key frame 1, index 0, as the one to drop. The second's opacity of 33 must
    // replace the first's 20, in the document and in the model alike. The remaining key frame is
    // then made active, and the armed effect is disarmed last.
    const std::vector<std::string> got = Sent("6 9 1 1", "DVEE_ChangeKeyframeTotal", 1);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], EffectValue(0, 0, DL_NmKyFrms, 1));
    ExpectKeyFrameCopy(got[1], 0, 0, 0, "33.000000");
    EXPECT_EQ(got[2], EffectValue(0, 0, DL_ActvKyFrm, 0));
    EXPECT_EQ(got[3], EffectValue(0, 0, DL_Arm, 0));
    EXPECT_FLOAT_EQ(KeyFrameOf(0, 0, 0).GetOpacity(), 33);

    // Dropping the second key frame copies nothing; an unarmed effect is not disarmed.
    Effect(1, 0).SetNumKeyFrames(2);
    // Here the device names key frame 2. The first stays as it is, so the new total and the active
    // key frame are all that is sent.
    EXPECT_EQ(Sent("6 10 1 2", "DVEE_ChangeKeyframeTotal", 1),
              (std::vector<std::string>{EffectValue(1, 0, DL_NmKyFrms, 1), EffectValue(1, 0, DL_ActvKyFrm, 0)}));
}

TEST_F(DVEProperties, addingTheSecondKeyFrameStartsItFromTheFirst) {
    // Only the low eight bits of the total count: 258 is 2.
    for (const int total : {2, 258}) {
        SCOPED_TRACE(total);
        // Restored on each pass, so both totals are a change from 1 to 2 (258 - 256 = 2). The
        // differing opacities show the direction of the copy: the first's 20 must replace the
        // second's 50.
        Effect(1, 1).SetNumKeyFrames(1);
        KeyFrameOf(1, 1, 0).SetOpacity(20);
        KeyFrameOf(1, 1, 1).SetOpacity(50);
        const std::vector<std::string> got = Sent("6 10 2 1", "DVEE_ChangeKeyframeTotal", total);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], EffectValue(1, 1, DL_NmKyFrms, 2));
        ExpectKeyFrameCopy(got[1], 1, 1, 1, "20.000000");
    }
}

TEST_F(DVEProperties, aKeyFrameTotalAboveTwoOrUnchangedSendsNothing) {
    Effect(0, 1).SetNumKeyFrames(2);
    // 3 is above two, and so is -1, whose low eight bits are 255. Both are reported with the
    // number as the GUI sent it. 2 equals the current total and is passed over without a message.
    for (const int total : {3, -1, 2}) {
        MessageCapture capture;
        EXPECT_TRUE(Sent("6 9 2 1", "DVEE_ChangeKeyframeTotal", total).empty()) << total;
        EXPECT_EQ(capture.Contains("DVE_EFFECT_CHANGE_KEYFRAME_TOTAL sent by GUI " + std::to_string(total)), total != 2)
            << capture.All();
    }
    // No such channel in the model.
    EXPECT_TRUE(Sent("6 14 1 1", "DVEE_ChangeKeyframeTotal", 1).empty());
}

TEST_F(DVEProperties, withoutALinkNothingIsSentNorChanged) {
    // Replaces the services with empty ones after the link was set up, which takes the link away
    // while the settings model stays in place.
    frame->SetServices(FrameServices{});
    Effect(0, 0).SetNumKeyFrames(2);
    KeyFrameOf(0, 0, 1).SetOpacity(33);
    // The value 1 would drop the first of the two key frames and copy the second's opacity of 33
    // onto it. The default opacity found afterwards shows that the model was left alone as well.
    for (const char* property : {"DVE_Assign", "DVE_Name", "DVEE_ChangeKeyframeTotal", "DVEE_ATRN"})
        EXPECT_TRUE(Sent("6 9 1 1", property, 1).empty()) << property;
    EXPECT_FLOAT_EQ(KeyFrameOf(0, 0, 0).GetOpacity(), KeyFrameSettings::defaultOpacity);
}

} // namespace

/*
 * Drives the shot box through Frame::SetValue and checks its slots, what the GUI is told and what
 * the fake frame receives. The device text is the shot number, counted from 1, and for storing and
 * applying the value text names a DVE card, channel and key frame. The shot box comes from a
 * global getter and outlives each test, so its slots and its frame pointer have to be put in order
 * around every test. One fixture hands it the frame itself; the other clears the pointer first to
 * show that building the frame root sets it.
 */
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "model/DVEChannel.h"
#include "model/ShotBoxVars.h"
#include "support/FrameCommandRig.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class ShotBoxProperties : public FrameCommandRig {
protected:
    // The shot box keeps its file in the data directory it finds on first use.
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }

    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        box = GetShotBoxVars();
        ASSERT_NE(box, nullptr);
        box->SetFrameIF(frame.get());
        // Shots left by an earlier test are freed here. A slot is fresh when it is unused and
        // bears its default name, "SHOT-1" for slot 0; a slot that was only renamed needs the
        // delete too.
        for (int slot = 0; slot < ShotBoxVars::kSlotCount; ++slot)
            if (box->GetSlot(slot)->used != 0 || box->GetSlot(slot)->name != "SHOT-" + std::to_string(slot + 1))
                box->DeleteShotbox(static_cast<short>(slot));
        // Connecting and freeing slots may already have reported changes, and the tests compare
        // the whole list.
        gui.changes.clear();
    }
    void TearDown() override {
        // The box lives on after the frame is gone, so it must let go of the pointer before the
        // rig is torn down.
        box->SetFrameIF(nullptr);
        FrameCommandRig::TearDown();
    }

    std::vector<std::string> Sent(const char* device, const char* property, const QVariant& value) {
        return ReceivedBy([&] { frame->SetValue(device, property, value); });
    }
    // Card, channel and key frame count from 0 here, unlike in the value text: "6 9 1 2" is card
    // 0, channel 0, key frame 1.
    static KeyFrameSettings& KeyFrameOf(int card, int channel, int keyFrame) {
        return *GetDVEChnlSettingPointer(static_cast<unsigned char>(card), static_cast<unsigned char>(channel),
                                         GetFrameSettings())
                    ->GetDVEEffectSettings()
                    ->GetKeyFrameSettings(static_cast<unsigned char>(keyFrame));
    }
    // The text is the used flag and the name, joined by a bar; the shot number counts from 1.
    static GuiChange Info(int shot, const std::string& text) {
        return {std::to_string(shot), "DVES_ShotGetInfo", text};
    }

    ShotBoxVars* box = nullptr;
    RecordingGui gui;
};

TEST_F(ShotBoxProperties, aShotIsStoredNamedAndFreedAndTheGuiToldEachTime) {
    KeyFrameOf(0, 0, 1).SetOpacity(33);
    EXPECT_TRUE(Sent("1", "DVES_ShotSetKF", QString("6 9 1 2")).empty());
    ASSERT_EQ(box->GetSlot(0)->used, 1);
    EXPECT_FLOAT_EQ(box->GetSlot(0)->keyFrame.GetOpacity(), 33);

    // The double space and the trailing one must survive, so the name can't be split or trimmed on
    // its way.
    Sent("1", "DVES_ShotSetName", QString("Wide  left "));
    EXPECT_EQ(box->GetSlot(0)->name, "Wide  left ");

    // Naming a shot doesn't occupy it: shot 5 is reported as "0|Close", and deleting it brings
    // back its default name.
    Sent("5", "DVES_ShotSetName", QString("Close"));
    Sent("5", "DVES_ShotDelete", QString());
    EXPECT_EQ(box->GetSlot(4)->name, "SHOT-5");
    EXPECT_EQ(box->GetSlot(4)->used, 0);

    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{Info(1, "1|SHOT-1"), Info(1, "1|Wide  left "), Info(5, "0|Close"),
                                                   Info(5, "0|SHOT-5")}));
}

// The shot box as the program has it: nothing but the frame root being built hands it the frame it stores key frames
// from and applies them to.
class ShotBoxOfTheProgram : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }
    void SetUp() override {
        // Cleared before the rig builds its frame, so that the pointer used below can only come
        // from that construction.
        GetShotBoxVars()->SetFrameIF(nullptr);
        FrameCommandRig::SetUp();
        ConnectFrame();
    }
};

TEST_F(ShotBoxOfTheProgram, storesFromAndAppliesToTheFrameRoot) {
    ShotBoxVars* box = GetShotBoxVars();
    // Shot 7 is slot 6. It is freed before and after the test because the box is shared.
    box->DeleteShotbox(6);
    GetDVEChnlSettingPointer(0, 0, GetFrameSettings())->GetDVEEffectSettings()->GetKeyFrameSettings(0)->SetOpacity(27);
    frame->SetValue("7", "DVES_ShotSetKF", QString("6 9 1 1"));
    ASSERT_EQ(box->GetSlot(6)->used, 1);
    EXPECT_FLOAT_EQ(box->GetSlot(6)->keyFrame.GetOpacity(), 27);
    EXPECT_EQ(ReceivedBy([&] { frame->SetValue("7", "DVES_ShotApply", QString("6 9 1 2")); }).size(), 1u);
    box->DeleteShotbox(6);
}

TEST_F(ShotBoxProperties, shotNumbersOutsideTheBoxChangeNoShot) {
    // 65537 becomes 1 when cut to 16 bits, so it would hit shot 1 if it were narrowed before the
    // range check; "abc" holds no number at all.
    for (const char* device : {"129", "0", "-3", "abc", "65537"}) {
        Sent(device, "DVES_ShotSetKF", QString("6 9 1 1"));
        Sent(device, "DVES_ShotSetName", QString("Lost"));
    }
    // A DVE card the shot box does not hold is refused too.
    Sent("2", "DVES_ShotSetKF", QString("6 12 1 1"));
    for (int slot = 0; slot < ShotBoxVars::kSlotCount; ++slot) {
        EXPECT_EQ(box->GetSlot(slot)->used, 0) << slot;
        EXPECT_EQ(box->GetSlot(slot)->name, "SHOT-" + std::to_string(slot + 1)) << slot;
    }
    EXPECT_TRUE(gui.changes.empty());
}

TEST_F(ShotBoxProperties, applyingAShotRecallsItIntoTheNamedKeyFrame) {
    KeyFrameOf(0, 0, 0).SetOpacity(44);
    Sent("2", "DVES_ShotSetKF", QString("6 9 1 1"));
    const std::vector<std::string> got = Sent("2", "DVES_ShotApply", QString("6 10 1 2"));
    ASSERT_EQ(got.size(), 1u);
    const std::string& doc = got[0];
    // Each search starts at the previous hit, which proves the nesting of card 1, channel 0, key
    // frame 1. A failed search yields npos and makes the following ones fail too, so checking the
    // last is enough.
    const size_t card = doc.find(Open(DL_DVECard, 1));
    const size_t channel = doc.find(Open(DL_DVEChnl, 0), card);
    const size_t keyFrame = doc.find(Open(DL_KyFrm, 1), channel);
    ASSERT_NE(keyFrame, std::string::npos) << doc;
    EXPECT_NE(doc.find(Value(DL_Opacity, "44.000000"), keyFrame), std::string::npos) << doc;
    // The shot was taken from card 0 but is applied to card 1, so its origin must not appear in
    // the command.
    EXPECT_EQ(doc.find(Open(DL_DVECard, 0)), std::string::npos) << doc;

    // A free shot recalls nothing.
    EXPECT_TRUE(Sent("3", "DVES_ShotApply", QString("6 10 1 2")).empty());
}

TEST_F(ShotBoxProperties, withoutALinkOrWithAValueNamingNoKeyFrameNothingIsStored) {
    int card = 0;
    int channel = 0;
    int keyFrame = 0;
    // The short text is tried only when the converter refuses it, since the point is what the
    // setter does after that refusal.
    if (ConvertDeviceToDVEIndex("6 9", &card, &channel, &keyFrame) < 0) {
        Sent("1", "DVES_ShotSetKF", QString("6 9"));
        EXPECT_EQ(box->GetSlot(0)->used, 0);
    }
    // Empty services take the link away; then even naming a shot, which sends nothing to the
    // frame, is dropped without an echo.
    frame->SetServices(FrameServices{});
    Sent("1", "DVES_ShotSetKF", QString("6 9 1 1"));
    Sent("1", "DVES_ShotSetName", QString("Lost"));
    EXPECT_EQ(box->GetSlot(0)->used, 0);
    EXPECT_EQ(box->GetSlot(0)->name, "SHOT-1");
    EXPECT_TRUE(gui.changes.empty());
}

} // namespace

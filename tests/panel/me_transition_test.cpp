/*
 * Drives one M/E's transition section with button presses, fader readings and numbered controller
 * events, then checks the documents sent to the frame, the events raised, the lamps and labels,
 * and the menus opened. A test first puts key and DVE settings in place, feeds the section events
 * that set its state, and usually clears what the rig has recorded so that only the next action
 * counts. Expected lists are compared in order, so they fix the sequence as well as the content.
 * The section's timers sleep on a gate, so a test plays a hold itself by calling ButtonHeldEvent,
 * and the gate has to open before a section is destroyed.
 */
#include "MixerRig.h"

#include "foundation/AllTransVars.h"
#include "foundation/SystemVars.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "model/Key.h"
#include "panel/MixEffectTBarPanel.h"
#include "panel/MixerEffectObjects.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The events of the controller's M/E section that say what the next transition is to change.
Strings Arms(const Strings& events) {
    Strings arms;
    // The blank that ends each prefix keeps the match to the exact event number, so an event such
    // as 3120 would not pass for 312. Order is kept, as the tests also check which arm comes
    // first.
    for (const std::string& e : events)
        if (e.rfind("me0:312 ", 0) == 0 || e.rfind("me0:144 ", 0) == 0 || e.rfind("me0:145 ", 0) == 0)
            arms.push_back(e);
    return arms;
}

class METransition : public MixerRig {
protected:
    void SetUp() override {
        MixerRig::SetUp();
        // The section gets the gate's sleep in place of a real one, so a hold timer started by a
        // press does not run out during a test.
        section = std::make_unique<MixEffectTBarPanel>(0, gate.Sleep());
        // Marks the frame as connected. With a last number of 0 the section accepts presses but
        // sends nothing, so the tests below would see no documents.
        SectionEvent(*section, 0, "127.0.0.1 1");
        // Neither key changes in the next transition until a test says so.
        for (int key : {0, 1}) {
            KeyOf(key)->SetPSTMode(0);
            KeyOf(key)->SetPGMMode(0);
        }
        ClearAll();
    }
    // The order matters: the gate opens first so that timers sleeping on it can end, then the
    // section goes, and only then the rig it was built on.
    void TearDown() override {
        gate.Open();
        section.reset();
        MixerRig::TearDown();
    }

    int Press(eMixerObj object, int index = 0) { return section->ButtonEvent(object, BUTTON_PRESSED, index); }
    int Release(eMixerObj object, int index = 0) { return section->ButtonEvent(object, BUTTON_RELEASED, index); }
    // Reads the value the section remembers for the button, not what was sent to the panel. The
    // two differ while the M/E is locked out.
    eLEDValue Lamp(eMixerObj object, int index = 0) { return section->GetButton(object, index)->GetBtnLogicValue(); }

    static KeySettings* KeyOf(int key) {
        return GetKeySettingPointer(BANK_ME1, static_cast<signed char>(key), GetFrameSettings());
    }
    // Key 1 of M/E 1 is to change in the next transition (its preview and program states differ).
    void Key1Changes() {
        KeyOf(0)->SetPSTMode(1);
        KeyOf(0)->SetPGMMode(0);
        // The settings are written before the event, so they are already in place if the section
        // reads them while handling it.
        SectionEvent(*section, 141, "1 0 0 1 0");
    }
    // Key 1's alpha feeds DVE 0 channel 0 (two key frames) in DVE mode.
    static void Key1ThroughDVE() {
        // Changes the settings only and raises no event, so lamps and labels do not follow until a
        // later event or press makes the section look.
        DVEChannelSettings* channel = GetDVEChnlSettingPointer(0, 0, GetFrameSettings());
        channel->SetXPTOutput(static_cast<XPTOutput>(57));
        channel->GetDVEEffectSettings()->SetNumKeyFrames(2);
        KeyOf(0)->SetDVEMode(MODE_ON);
    }

    TransitionTimerGate gate;
    std::unique_ptr<MixEffectTBarPanel> section;
};

TEST_F(METransition, theFaderSendsItsPositionAndTurnsOverAtTheEndOfEachStroke) {
    // The status is compared only for readings that send nothing; the direction is compared after
    // each one.
    struct Reading {
        int value;
        bool first;
        int status;
        Strings sent;
        eTBARDirection direction;
    };
    // After the turnover at 4096 the fader is counted from the other end, so the position sent is
    // 4096 minus the reading: 1000 sends 3096, 0 sends 4096 and turns the direction back. In the
    // jitter case 2001 is one step from 2000 and is accepted without being sent, while 2002 is two
    // steps away and goes out.
    const struct {
        const char* name;
        std::vector<Reading> readings;
    } strokes[] = {
        {"a full stroke and back",
         // A first reading equal to the last value (0 at start) is refused like any repeat.
         {{0, true, SYS_MISSING_IF, {}, TBAR_DIRECTION_UP},
          {4095, false, SYS_OK, {"4095"}, TBAR_DIRECTION_UP},
          {4096, false, SYS_OK, {"4096"}, MixEffectTBarPanel::kTBarReversed},
          {1000, false, SYS_OK, {"3096"}, MixEffectTBarPanel::kTBarReversed},
          {0, false, SYS_OK, {"4096"}, TBAR_DIRECTION_UP}}},
        {"resting at the end when first read",
         {{4096, true, SYS_OK, {}, MixEffectTBarPanel::kTBarReversed},
          {4000, false, SYS_OK, {"96"}, MixEffectTBarPanel::kTBarReversed}}},
        {"jitter and repeats",
         {{2000, false, SYS_OK, {"2000"}, TBAR_DIRECTION_UP},
          {2001, false, SYS_OK, {}, TBAR_DIRECTION_UP},
          {2002, false, SYS_OK, {"2002"}, TBAR_DIRECTION_UP},
          {2002, false, SYS_MISSING_IF, {}, TBAR_DIRECTION_UP}}},
    };
    for (const auto& stroke : strokes) {
        // A new section for each stroke starts again from last value 0 and direction up; otherwise
        // the end of one stroke would decide the start of the next.
        section = std::make_unique<MixEffectTBarPanel>(0, gate.Sleep());
        for (const Reading& r : stroke.readings) {
            ClearAll();
            const int status = section->TBarEvent(r.value, r.first, false);
            // A sent position answers the fader link's status, which is the link's business.
            if (r.sent.empty()) {
                EXPECT_EQ(status, r.status) << stroke.name << " " << r.value;
            }
            EXPECT_EQ(Values(DL_Pos, true), r.sent) << stroke.name << " " << r.value;
            EXPECT_EQ(section->GetTBarDirection(), r.direction) << stroke.name << " " << r.value;
        }
    }
}

TEST_F(METransition, aDeadFaderKeepsItsDirectionUntilItComesAlive) {
    // The second number picks the M/E, counted from 0, and the third makes its fader dead (1) or
    // alive (0).
    SectionEvent(*section, 305, "1 0 1");
    section->TBarEvent(4000, false, false);
    section->TBarEvent(4096, false, false);
    EXPECT_EQ(Values(DL_Pos, true), (Strings{"4000", "4096"}));
    EXPECT_EQ(section->GetTBarDirection(), TBAR_DIRECTION_UP);

    SectionEvent(*section, 305, "1 1 0"); // another M/E
    EXPECT_EQ(section->GetTBarDirection(), TBAR_DIRECTION_UP);
    // The turnover held back at 4096 happens on this event itself, without a further reading.
    SectionEvent(*section, 305, "1 0 0");
    EXPECT_EQ(section->GetTBarDirection(), MixEffectTBarPanel::kTBarReversed);
}

TEST_F(METransition, armButtonsPressedTogetherBecomeOneSelectionSentAsOneBatch) {
    Key1ThroughDVE();
    // The two presses overlap on purpose. The selection is gathered while an ARM button is down
    // and applied on the last release, so letting go of the background first must send nothing.
    Press(me_obj::kBGArm);
    Press(me_obj::kKeyArm, 0);
    Release(me_obj::kBGArm);
    EXPECT_TRUE(Docs().empty()) << "nothing goes out while another ARM button is held";
    Release(me_obj::kKeyArm, 0);

    // Background armed; key 1 takes the mix/wipe-allowed state, which is off (no key changes and the background
    // was not armed before); key 2 disarmed; key 1's DVE effect disarmed, as FX TRIG is dark.
    EXPECT_EQ(Arms(events), (Strings{"me0:312 1 0 1", "me0:144 0 0", "me0:145 0 0"}));
    const Strings docs = Docs();
    ASSERT_EQ(docs.size(), 1u) << "one batch";
    EXPECT_EQ(Values(DL_Arm), (Strings{"1", "0"})) << "the background's arm, then DVE 0 channel 0's effect disarmed";
}

TEST_F(METransition, aKeyArmPressedAloneIsTakenIntoTheNextTransition) {
    Press(me_obj::kKeyArm, 0);
    Release(me_obj::kKeyArm, 0);
    // Here key 1 comes first and the background last, the reverse of the order when the background
    // is pressed too.
    EXPECT_EQ(Arms(events), (Strings{"me0:144 0 1", "me0:145 0 0", "me0:312 1 0 0"}));
    EXPECT_EQ(Values(DL_Arm), Strings{"0"}) << "the background disarmed on the frame";
}

TEST_F(METransition, holdingAKeyArmOpensTheKeyerMenuOnlyWhileTheKeyIsInTheNextTransition) {
    Key1Changes();
    ClearAll();
    Press(me_obj::kKeyArm, 0);
    EXPECT_EQ(section->ButtonHeldEvent(HOLD_BTN_KEY_ARM, 0), SYS_OK);
    EXPECT_EQ(gui.menus, Strings{"Keyer Menu | M/E 1, Key 1"});
    Release(me_obj::kKeyArm, 0);
    EXPECT_EQ(Arms(events), (Strings{"me0:144 0 1", "me0:145 0 0", "me0:312 1 0 0"}))
        << "the release re-applies the selection as it was";

    // This also drops the menu recorded for key 1, which the empty check below relies on.
    ClearAll();
    Press(me_obj::kKeyArm, 1);
    section->ButtonHeldEvent(HOLD_BTN_KEY_ARM, 1);
    EXPECT_TRUE(gui.menus.empty()) << "key 2 does not change: no timer, no menu";
}

TEST_F(METransition, mixAndWipeHeldOpenTheirMenus) {
    SectionEvent(*section, 313, "1 0 1");
    ASSERT_EQ(Lamp(me_obj::kMix), LED_ON);
    Press(me_obj::kMix);
    section->ButtonHeldEvent(HOLD_BTN_MIX, 0);
    Release(me_obj::kMix);
    // Makes WIPE the current type before its button is held. The menus are not cleared in between,
    // so the list shows both in order.
    SectionEvent(*section, 308, "1 0 1");
    Press(me_obj::kWipe);
    section->ButtonHeldEvent(HOLD_BTN_WIPE, 0);
    EXPECT_EQ(gui.menus, (Strings{"Transition Menu", "Wipe Menu | M/E 1"}));
}

TEST_F(METransition, tappingAKeyWhileMixIsHeldTakesItInWithoutChangingTheType) {
    // MIX is already lit, so its release has no type to choose. That leaves the key tap as the
    // only change, and unlike a key ARM pressed alone it does not disarm the background.
    SectionEvent(*section, 313, "1 0 1");
    ClearAll();
    Press(me_obj::kMix);
    Press(me_obj::kKeyArm, 0);
    Release(me_obj::kKeyArm, 0);
    Release(me_obj::kMix);
    EXPECT_EQ(Arms(events), Strings{"me0:144 0 1"}) << "key 1 tapped in, nothing else";
    EXPECT_TRUE(Values(DL_TransType).empty());
    EXPECT_TRUE(Values(DL_Arm).empty());
}

TEST_F(METransition, releasingAnUnlitMixChoosesMixThenDisarmsTheDVEEffects) {
    Key1ThroughDVE();
    SectionEvent(*section, 308, "1 0 1");
    ClearAll();
    Press(me_obj::kMix);
    Release(me_obj::kMix);
    EXPECT_EQ(Values(DL_TransType), Strings{"0"});
    EXPECT_EQ(Values(DL_Arm), Strings{"0"}) << "DVE 0 channel 0's effect disarmed";
    EXPECT_EQ(Docs().size(), 2u) << "the type, then one batch";

    // FX TRIG pressed and released once arms key 1's effect; a later MIX on its own disarms it again.
    Key1Changes();
    Press(me_obj::kFXTrig);
    Release(me_obj::kFXTrig);
    // Back to wipe, so that MIX is dark again and its release chooses mix as in the first half.
    SectionEvent(*section, 308, "1 0 1");
    ClearAll();
    Press(me_obj::kMix);
    Release(me_obj::kMix);
    EXPECT_EQ(Values(DL_Arm), Strings{"0"}) << "the keys' FX kept on ended with the FX TRIG release";
}

TEST_F(METransition, fxTrigAloneArmsTheEffectOfAnFXCapableKeyAndDisarmsTheRest) {
    Key1ThroughDVE();
    Key1Changes();
    ClearAll();
    Press(me_obj::kFXTrig);
    Release(me_obj::kFXTrig);
    ASSERT_EQ(Docs().size(), 1u) << "one batch";
    EXPECT_EQ(Values(DL_Arm), (Strings{"1", "0"})) << "DVE 0 channel 0 armed, then the background disarmed";
    // Key 1 takes part through its DVE effect alone, so its own mix/wipe arm goes off together
    // with key 2's and the background's.
    EXPECT_EQ(Arms(events), (Strings{"me0:312 1 0 0", "me0:144 0 0", "me0:145 0 0"}));
}

TEST_F(METransition, cutAndAutoLightWhileAcceptedAndExcludeEachOther) {
    EXPECT_EQ(Press(me_obj::kCut), SYS_OK);
    EXPECT_EQ(Lamp(me_obj::kCut), LED_ON);
    EXPECT_EQ(Press(me_obj::kAuto), SYS_OK);
    Release(me_obj::kCut);
    EXPECT_EQ(Lamp(me_obj::kCut), LED_OFF);
    const Strings docs = Docs();
    ASSERT_EQ(docs.size(), 1u) << "AUTO is ignored while CUT is held";
    EXPECT_NE(docs[0].find(DataLabelName(DL_Cut)), std::string::npos);
    EXPECT_EQ(recorder.Calls("lamp me 0 20").size(), 2u) << "lit on the press, dark on the release";

    SectionEvent(*section, 0, "127.0.0.1 0");
    ClearAll();
    EXPECT_EQ(Press(me_obj::kCut), SYS_OK);
    EXPECT_TRUE(Docs().empty()) << "nothing while the frame is not connected";
    // The same object answers SYS_OK here and SYS_RANGE once connected: the connection is looked
    // at before the object.
    EXPECT_EQ(Press(eMixerObj{21}), SYS_OK);
    SectionEvent(*section, 0, "127.0.0.1 1");
    EXPECT_EQ(Press(eMixerObj{21}), SYS_RANGE);
}

TEST_F(METransition, customTransitionButtonsRunOnTheirMEOnly) {
    MixEffectTBarPanel me2(1, gate.Sleep());
    SectionEvent(me2, 0, "127.0.0.1 1");
    AllTransVars* all = GetAllTransVars();
    ASSERT_NE(all, nullptr);
    // The marks decide which M/Es an ALL function acts on, so only the second section may answer
    // ALL TRAN.
    all->SetFMEChecked(0, false);
    all->SetFMEChecked(1, true);
    ClearAll();

    const struct {
        const char* text;
        std::size_t docs;
    } cases[] = {
        {"0 3 1 0 1", 1},  // ALL TRAN: only M/E 2 is marked
        {"0 3 1 0 0", 0},  // its release
        {"0 3 1 15 0", 0}, // key 1 cut of M/E 2 released: nothing on M/E 1, nothing to release on M/E 2
        {"0 3 1 3 1", 1},  // M/E 1 cut
        {"0 3 0 3 1", 0},  // a system function, not a transition
        {"0 3 1", 0},      // malformed
    };
    // Both sections get each text and the count is their total. For "0 3 1 3 1" the first section
    // sends its cut and the second nothing, which makes 1.
    for (const auto& c : cases) {
        ClearAll();
        SectionEvent(*section, 344, c.text);
        SectionEvent(me2, 344, c.text);
        EXPECT_EQ(Docs().size(), c.docs) << c.text;
    }
    // The second section is local and is destroyed when this body ends, before TearDown, so the
    // gate has to open here.
    gate.Open();
}

// A CUT that could not be sent (a client's, a custom ALL CUT: pressed, never released) leaves nothing pushed: once the
// link is back, AUTO and CUT reach the frame.
TEST_F(METransition, aCutThatCouldNotBeSentLeavesNothingPushed) {
    AllTransVars* all = GetAllTransVars();
    ASSERT_NE(all, nullptr);
    all->SetFMEChecked(0, true);
    // Only the socket closes; the section is not told, so it still takes the frame as connected
    // and the CUT fails in the sending.
    GetFrameComm()->CloseSocket();
    ClearAll();
    SectionEvent(*section, 344, "0 3 1 1 1"); // ALL CUT
    EXPECT_TRUE(Docs().empty());
    EXPECT_NE(Lamp(me_obj::kCut), LED_ON);

    ASSERT_GE(GetFrameComm()->OpenNewSocket(frame_command_rig::kLoopback, fake->Port(FakeFrame::Link::Command)), 0);
    // AUTO goes first because a CUT still counted as pushed would make the section ignore it.
    for (const char* press : {"0 3 1 0 1", "0 3 1 1 1"}) { // ALL TRAN, then ALL CUT
        ClearAll();
        SectionEvent(*section, 344, press);
        const Strings docs = Docs();
        ASSERT_EQ(docs.size(), 1u) << press;
        // Character 6 of the text is its fourth number, the function: 0 for ALL TRAN, 1 for ALL
        // CUT.
        EXPECT_NE(docs[0].find(DataLabelName(press[6] == '0' ? DL_AutoTrans : DL_Cut)), std::string::npos) << press;
    }
    gate.Open();
}

TEST_F(METransition, anOutOfRangeBackgroundArmModeIsRefusedAfterTheTypeLampsAreRefreshed) {
    SectionEvent(*section, 313, "1 0 1");
    ASSERT_EQ(Lamp(me_obj::kBGArm), LED_ON);
    recorder.Clear();
    EXPECT_EQ(SectionEvent(*section, 313, "1 0 3"), SYS_RANGE);
    EXPECT_EQ(Lamp(me_obj::kBGArm), LED_ON) << "arm mode unchanged";
    EXPECT_EQ(Lamp(me_obj::kMix), LED_ON);
    // Events 312 and 146 refuse a third number of 2 with the same status.
    EXPECT_EQ(SectionEvent(*section, 312, "1 0 2"), SYS_RANGE);
    EXPECT_EQ(SectionEvent(*section, 146, "1 0 2 1"), SYS_RANGE);
}

TEST_F(METransition, anFXArmedKeyShowsItsTransitionTypeInItsLabel) {
    Key1ThroughDVE();
    Key1Changes();
    // Set straight in the settings without a DVE event, which is why the FX TRIG lamp stays dark
    // until event 207 below.
    GetDVEChnlSettingPointer(0, 0, GetFrameSettings())->GetDVEEffectSettings()->SetArmMode(MODE_ON);
    recorder.Clear();
    SectionEvent(*section, 308, "1 0 1");
    // The byte is added separately because in one literal the F after \xD6 would be read as
    // another hex digit. The label is five characters long, the last a blank.
    const std::string label = std::string("W") + static_cast<char>(0xD6) + "FX ";
    EXPECT_EQ(recorder.Calls("label-lcd"), Strings{"label-lcd 1 0 0 top 5 '" + label + "'"})
        << "key 1's cell, the second of the top line";
    EXPECT_EQ(Lamp(me_obj::kFXTrig), LED_OFF) << "the FX lamp follows DVE events, not the type";
    SectionEvent(*section, 207, "0 0");
    EXPECT_EQ(Lamp(me_obj::kFXTrig), LED_ON);
}

TEST_F(METransition, whileLockedOutLampsAreRememberedButNotSent) {
    GetSystemVars()->SetME1LockedOut(true);
    SectionEvent(*section, 302, "1 0 1");
    EXPECT_EQ(Lamp(me_obj::kAuto), LED_ON);
    EXPECT_TRUE(recorder.Calls("lamp").empty());
    // Turning the buttons off sends its lamps in spite of the lockout, twelve for this M/E, along
    // with the fader's LEDs.
    section->TurnOFFButtons();
    const Strings lamps = recorder.Calls("lamp me 0");
    ASSERT_EQ(lamps.size(), 12u);
    for (const std::string& lamp : lamps)
        EXPECT_NE(lamp.find(" 0,0,0,0 0"), std::string::npos) << lamp;
    EXPECT_EQ(recorder.Calls("tbar-leds"), Strings{"tbar-leds 1 0 0 1"});
    // The lockout is kept in the system settings and not in the section, so it is set back here.
    GetSystemVars()->SetME1LockedOut(false);
}

} // namespace

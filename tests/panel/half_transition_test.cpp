/*
 * Drives a half mixer's transition section with presses, fader readings and numbered text events,
 * and checks what comes out: documents, events seen by an observer, lamps drawn and menus opened.
 * The observer writes into the rig's event log under the tag hme, from where DSKEvents picks its
 * lines. Settings are changed directly in the frame model, and a section event then makes the
 * section act on them. The logs add up over a case, so ClearAll precedes a step whose own output
 * is to be compared.
 */
#include "MixerRig.h"

#include "foundation/AllTransVars.h"
#include "foundation/SystemVars.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "model/Key.h"
#include "panel/HalfMixerTBarPanel.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using HT = HalfMixerTBarPanel;

class HalfTransition : public MixerRig {
protected:
    // The rig comes first because the handler is its own, and ClearAll comes last so that a case
    // does not see what the setup produced. Both DSK modes are 0, so the DSK stays unchanged in
    // the next transition unless a case calls DSKChanges.
    void SetUp() override {
        MixerRig::SetUp();
        handler->GetHMEHandler().RegisterObserver(&hmeLog);
        section = std::make_unique<HT>(0, gate.Sleep());
        SectionEvent(*section, 0, "127.0.0.1 1");
        DSK()->SetPSTMode(0);
        DSK()->SetPGMMode(0);
        ClearAll();
    }
    // The gate is opened while the section that was given its sleep function still exists, and the
    // section goes before the rig. The lock-out is a system variable that outlives the fixture, so
    // it is cleared for later cases.
    void TearDown() override {
        gate.Open();
        section.reset();
        GetSystemVars()->SetPGMLockedOut(false);
        MixerRig::TearDown();
    }

    int Press(eHalfMixerObj object) { return section->ButtonEvent(object, BUTTON_PRESSED, 0); }
    int Release(eHalfMixerObj object) { return section->ButtonEvent(object, BUTTON_RELEASED, 0); }
    eLEDValue Lamp(eHalfMixerObj object) { return section->GetButton(object, 0)->GetBtnLogicValue(); }
    static KeySettings* DSK() { return GetKeySettingPointer(BANK_PGM, 0, GetFrameSettings()); }
    // The DSK is to change in the next transition.
    void DSKChanges() {
        DSK()->SetPSTMode(1);
        SectionEvent(*section, 141, "0 0 0 1 0");
    }
    // The half M/E's DSK arm (150) and DSK button (156) events, as "<event> <value>".
    Strings DSKEvents() {
        // An entry counts only if it starts with the prefix, which rfind at position 0 tests. From
        // "hme:150 0 1", substr(4, 3) takes "150" and the rest after the ten-character prefix is
        // "1", giving "150 1".
        Strings out;
        for (const std::string& e : events)
            for (const char* prefix : {"hme:150 0 ", "hme:156 0 "})
                if (e.rfind(prefix, 0) == 0)
                    out.push_back(e.substr(4, 3) + " " + e.substr(std::string(prefix).size()));
        return out;
    }

    TaggedLog hmeLog{"hme", events};
    TransitionTimerGate gate;
    std::unique_ptr<HT> section;
};

// Past the dead band the position sent is the distance from the end where the stroke began.
// Upwards, 4095 is sent as 4095; once 4096 has turned the direction over, 1000 is sent as 4096 -
// 1000 = 3096, and 0 as a full 4096, which turns it back.
TEST_F(HalfTransition, theFaderSendsItsPositionAndTurnsOverAtEachEnd) {
    struct Reading {
        int value;
        bool first;
        Strings sent;
        eTBARDirection direction;
    };
    const struct {
        const char* name;
        std::vector<Reading> readings;
    } strokes[] = {
        {"inside the dead band", {{100, true, {}, TBAR_DIRECTION_UP}, {101, false, {}, TBAR_DIRECTION_UP}}},
        {"a stroke and back",
         {{4095, false, {"4095"}, TBAR_DIRECTION_UP},
          {4096, false, {"4096"}, TBarFader::kReversed},
          {1000, false, {"3096"}, TBarFader::kReversed},
          {0, false, {"4096"}, TBAR_DIRECTION_UP}}},
    };
    for (const auto& stroke : strokes) {
        section = std::make_unique<HT>(0, gate.Sleep());
        for (const Reading& r : stroke.readings) {
            ClearAll();
            section->TBarEvent(r.value, r.first);
            EXPECT_EQ(Values(DL_Pos, true), r.sent) << stroke.name << " " << r.value;
            EXPECT_EQ(section->GetTBarDirection(), r.direction) << stroke.name << " " << r.value;
        }
    }
    // The last stroke ended at 0, so this reading of 0 repeats it and is turned down.
    EXPECT_EQ(section->TBarEvent(0, false), SYS_MISSING_IF) << "a repeated reading";
}

TEST_F(HalfTransition, cutAutoAndFTBRefuseEachOtherWhileHeld) {
    EXPECT_EQ(Press(HT::kAuto), SYS_OK);
    // A refused press still answers SYS_OK, so the refusal shows only in the lamp and in the
    // number of documents.
    EXPECT_EQ(Press(HT::kCut), SYS_OK);
    EXPECT_EQ(Lamp(HT::kCut), LED_OFF) << "CUT while AUTO is held does nothing";
    EXPECT_EQ(Press(HT::kFTB), SYS_OK);
    EXPECT_EQ(Docs().size(), 1u) << "only the AUTO";
    Release(HT::kCut);
    Release(HT::kAuto);

    ClearAll();
    Press(HT::kCut);
    EXPECT_EQ(Lamp(HT::kCut), LED_ON);
    Release(HT::kCut);
    EXPECT_EQ(Lamp(HT::kCut), LED_OFF) << "out again on the release";
    Press(HT::kFTB);
    EXPECT_EQ(Docs().size(), 2u) << "the cut, then the fade to black";
    EXPECT_EQ(Lamp(HT::kFTB), LED_ON);
    EXPECT_EQ(recorder.Calls("lamp hme 0 6").size(), 1u);
    // at(0) throws if nothing was drawn, which fails the case instead of reading past the end.
    EXPECT_NE(recorder.Calls("lamp hme 0 6").at(0).find(" 500"), std::string::npos) << "drawn with mode 500";
}

// Arming is decided when the last ARM button is released, from the buttons pressed together. The
// DSK events are the same in both parts of the case, so DL_Arm alone tells them apart: 1 with the
// background, 0 without.
TEST_F(HalfTransition, armButtonsTogetherArmBothInOneBatchAndDSKAloneDisarmsTheBackground) {
    DSKChanges();
    ClearAll();
    Press(HT::kBGArm);
    Press(HT::kDSKArm);
    Release(HT::kBGArm);
    EXPECT_TRUE(DSKEvents().empty()) << "nothing while the other ARM button is held";
    Release(HT::kDSKArm);
    EXPECT_EQ(DSKEvents(), (Strings{"150 1", "156 0"})) << "DSK armed, the lower row back to preview";
    EXPECT_EQ(Values(DL_Arm), Strings{"1"});
    EXPECT_EQ(Docs().size(), 1u) << "one document";

    ClearAll();
    Press(HT::kDSKArm);
    Release(HT::kDSKArm);
    EXPECT_EQ(DSKEvents(), (Strings{"150 1", "156 0"}));
    EXPECT_EQ(Values(DL_Arm), Strings{"0"}) << "the background disarmed";
}

TEST_F(HalfTransition, holdingDSKArmShowsTheDSKBusAndOpensTheKeyerMenu) {
    DSKChanges();
    ClearAll();
    Press(HT::kDSKArm);
    EXPECT_EQ(section->ButtonHeldEvent(HOLD_BTN_DSK, 0), SYS_OK);
    EXPECT_EQ(gui.menus, Strings{"Keyer Menu | DSK"});
    // The list holds no 150 event, so holding the button shows the bus without arming the DSK.
    EXPECT_EQ(DSKEvents(), Strings{"156 1"});
    Release(HT::kDSKArm);
    EXPECT_EQ(DSKEvents().back(), "156 0") << "back to preview on release";
}

TEST_F(HalfTransition, wipeHeldOpensItsMenuAndAShortPressOfAnUnlitWipeSelectsIt) {
    SectionEvent(*section, 313, "0 0 1");
    SectionEvent(*section, 308, "0 0 1");
    ASSERT_EQ(Lamp(HT::kWipe), LED_ON);
    ClearAll();
    Press(HT::kWipe);
    section->ButtonHeldEvent(HOLD_BTN_WIPE, 0);
    Release(HT::kWipe);
    EXPECT_EQ(gui.menus, Strings{"Wipe Menu | PGM"});
    EXPECT_TRUE(Values(DL_TransType).empty()) << "the type stays";

    SectionEvent(*section, 308, "0 0 0");
    ASSERT_EQ(Lamp(HT::kWipe), LED_OFF);
    ClearAll();
    Press(HT::kWipe);
    Release(HT::kWipe);
    EXPECT_EQ(Values(DL_TransType), Strings{"1"});
    EXPECT_TRUE(gui.menus.empty());
}

// There is no DSKChanges here: both modes are 0, so toggling the DSK means taking it into the
// transition. It happens on the press, and the button's pushed state goes back to released without
// a release event.
TEST_F(HalfTransition, aDSKArmTappedWhileALitWipeIsHeldTogglesTheDSKAtOnce) {
    SectionEvent(*section, 313, "0 0 1");
    SectionEvent(*section, 308, "0 0 1");
    ClearAll();
    Press(HT::kWipe);
    Press(HT::kDSKArm);
    EXPECT_EQ(DSKEvents(), Strings{"150 1"}) << "the DSK does not change: it is taken in";
    EXPECT_EQ(section->GetButton(HT::kDSKArm, 0)->GetBtnPushedState(), BUTTON_RELEASED);
    Release(HT::kWipe);
    EXPECT_TRUE(Values(DL_TransType).empty());
}

TEST_F(HalfTransition, whileProgramIsLockedOutLampsAreStoredButNotDrawn) {
    GetSystemVars()->SetPGMLockedOut(true);
    SectionEvent(*section, 302, "0 0 1");
    EXPECT_EQ(Lamp(HT::kAuto), LED_ON);
    SectionEvent(*section, 155, "1");
    EXPECT_EQ(Lamp(HT::kFTB), LED_ON);
    section->SendInitData(HW_UPDATE_ALL);
    EXPECT_TRUE(recorder.Calls("tbar-leds").empty()) << "the slider LEDs are not updated";
    EXPECT_TRUE(recorder.Calls("lamp hme 0 6").empty());

    GetSystemVars()->SetPGMLockedOut(false);
    recorder.Clear();
    SectionEvent(*section, 302, "0 0 0");
    EXPECT_EQ(recorder.Calls("lamp hme 0 7").size(), 1u);
}

TEST_F(HalfTransition, customTransitionFunctionsFollowTheAllTransitionsSelectionWhereAsked) {
    AllTransVars* all = GetAllTransVars();
    ASSERT_NE(all, nullptr);
    // In the text, the third number separates the transition functions (1) from the system ones
    // (0), the fourth picks the function, and the fifth is 1 for a press and 0 for a release.
    const struct {
        bool hmeChecked;
        const char* text;
        std::size_t docs;
    } cases[] = {
        {false, "0 3 1 6 1", 1}, // AUTO, whatever the selection
        {false, "0 3 1 0 1", 0}, // ALL AUTO without the half M/E
        {true, "0 3 1 0 1", 1},
        {true, "0 3 1 0 0", 0}, // a release does nothing
        {false, "0 3 1 7 1", 1}, // CUT
        {false, "0 3 0 6 1", 0}, // a system function
    };
    for (const auto& c : cases) {
        all->SetHMEChecked(c.hmeChecked);
        ClearAll();
        SectionEvent(*section, 344, c.text);
        EXPECT_EQ(Docs().size(), c.docs) << c.text << " checked " << c.hmeChecked;
    }
    all->SetHMEChecked(false);
}

TEST_F(HalfTransition, theDSKCellShowsTheFXLabelOnlyWhileTheEffectIsArmed) {
    DSKChanges();
    EXPECT_EQ(section->GetScreen()->GetText(LABEL_LCD_TOP, LCD_COLUMN_1), "DSK  ");
    // The DSK's alpha (crosspoint output 66) feeds DVE 0 channel 0, armed, with two key frames.
    DVEChannelSettings* channel = GetDVEChnlSettingPointer(0, 0, GetFrameSettings());
    channel->SetXPTOutput(static_cast<XPTOutput>(66));
    channel->GetDVEEffectSettings()->SetNumKeyFrames(2);
    channel->GetDVEEffectSettings()->SetArmMode(MODE_ON);
    DSK()->SetDVEMode(MODE_ON);
    SectionEvent(*section, 207, "0 0");
    EXPECT_EQ(Lamp(HT::kFXTrig), LED_ON);
    EXPECT_TRUE(section->GetDSKFXButtonState());
    // 0xD6 is added as a char of its own because a hex escape in the literal would run on into the
    // F of FX, itself a hex digit.
    EXPECT_EQ(section->GetScreen()->GetText(LABEL_LCD_TOP, LCD_COLUMN_1),
              std::string("M") + static_cast<char>(0xD6) + "FX ");
    channel->GetDVEEffectSettings()->SetArmMode(MODE_OFF);
    EXPECT_TRUE(section->GetDSKFXButtonState()) << "the FX TRIG lamp is read, and it is lit until the event";
    // The event text is the same as when the effect was armed; the new state is read from the
    // settings.
    SectionEvent(*section, 207, "0 0");
    EXPECT_FALSE(section->GetDSKFXButtonState());
    EXPECT_EQ(section->GetScreen()->GetText(LABEL_LCD_TOP, LCD_COLUMN_1), "DSK  ");
}

} // namespace

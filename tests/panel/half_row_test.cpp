/*
 * Checks what presses on the half mixer's program and lower rows send: which button and input, in
 * how many documents and in what order. Events first set a condition such as an armed background,
 * a key type, a mapping or a held function; a press then acts on a row, and Docs and Values read
 * back what went out. The lower row is shared by preview, DSK and mapping, so a test that holds
 * DSK ARM also releases it. ClearAll usually stands between the setup and the press, because the
 * setup can send documents of its own.
 */
#include "HalfRig.h"

#include "foundation/DataLabels.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "model/Key.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using HM = HalfMixer;

// Adds nothing to the rig; it gives these tests a suite name of their own.
class HalfRow : public HalfRig {};

TEST_F(HalfRow, aProgramPressSendsTheSourceAsProgramAndThenAsPreviewWithoutALastButton) {
    EXPECT_EQ(Click(HM::kProgramRow, 2), SYS_OK);
    // Button 2 carries input 21. The value appears twice because preview is given the same source
    // as program, but the button number goes out once, for program.
    EXPECT_EQ(Values(DL_XPTInput), (Strings{"21", "21"}));
    EXPECT_EQ(Values(DL_PGMBtn), Strings{"2"});
    EXPECT_TRUE(Values(DL_PVWBtn).empty());
    EXPECT_EQ(Docs().size(), 3u) << "program, its last button, then preview";
    EXPECT_EQ(mgr->GetPGMLastBtn(0), 2);
}

// Without the arm a preview press sends no document; the source, input 27 for button 3, goes to
// the model as event 309. Once the background is armed, the same kind of press sends both the
// input and the button number.
TEST_F(HalfRow, aPreviewPressOnlyRecordsTheShownSourceUntilTheBackgroundIsArmed) {
    Click(HM::kLowerRow, 3);
    EXPECT_TRUE(Docs().empty());
    EXPECT_EQ(HMEEvents(309), Strings{"0 0 27"}) << "the model records what preview shows";

    Event(313, "0 0 1");
    ClearAll();
    Click(HM::kLowerRow, 4);
    EXPECT_EQ(Values(DL_XPTInput), Strings{"19"});
    EXPECT_EQ(Values(DL_PVWBtn), Strings{"4"});
    EXPECT_FALSE(recorder.Calls("lamp hme 0 15 4").empty()) << "the preview lamps are redrawn";
}

TEST_F(HalfRow, theExtraButtonsRouteButton61Or71ByTheShiftAnd62Always) {
    mgr->SetShiftLatching(true);
    const struct {
        const char* name;
        bool shift;
        int index;
        const char* routed;
    } cases[] = {
        {"extra 0, shift off", false, 0, "61"},
        {"extra 0, shift on", true, 0, "71"},
        {"extra 1, shift off", false, 1, "62"},
        {"extra 1, shift on", true, 1, "62"},
    };
    for (const auto& c : cases) {
        // A latched shift keeps its state from case to case, so it is clicked only when it differs
        // from what the row needs. The third row, for example, has to turn off the shift that the
        // second left on.
        if ((Shift(HM::kProgramShift) == LED_ON) != c.shift)
            Click(HM::kProgramShift, 0);
        ClearAll();
        Click(HM::kProgramExtra, c.index);
        EXPECT_EQ(Values(DL_PGMBtn), Strings{c.routed}) << c.name;
    }
}

TEST_F(HalfRow, aThirdHeldButtonIsRefusedButItsPushIsRecorded) {
    Press(HM::kProgramRow, 1);
    Press(HM::kProgramRow, 2);
    ClearAll();
    MessageCapture capture;
    Press(HM::kProgramRow, 3);
    EXPECT_TRUE(capture.Contains("Mixer Button Press illegal (too many buttons pressed)"));
    EXPECT_TRUE(Docs().empty());
    // Starts as released, so the pressed state found below must come from the bus.
    eButtonState state = BUTTON_RELEASED;
    Row().GetBus(HM::kProgramRow)->GetBusBtnPushState(static_cast<eButtonNumIdxType>(3), &state);
    EXPECT_EQ(state, BUTTON_PRESSED);
}

// Locked out, the fader's stroke sends nothing but is followed: the lever pulled back once the lock-out ends starts a
// fresh stroke (4000 is 96 from the far end).
TEST_F(HalfRow, aFaderMovedWhileProgramIsLockedOutSendsNothingButIsFollowed) {
    GetSystemVars()->SetPGMLockedOut(true);
    ClearAll();
    for (int position : {1000, 2000, 3000, 4096})
        mgr->TBarEvent(0, position, false);
    EXPECT_EQ(Values(DL_Pos, true), std::vector<std::string>{});
    // The stroke ended at 4096, so the direction has turned even though no position was sent. The
    // next position is therefore measured from the far end.
    EXPECT_EQ(mgr->GetTBarDirection(0), TBarFader::kReversed);

    GetSystemVars()->SetPGMLockedOut(false);
    mgr->TBarEvent(0, 4000, false);
    EXPECT_EQ(Values(DL_Pos, true), std::vector<std::string>{"96"});
}

TEST_F(HalfRow, objectsTheRowDoesNotHandleAreRefused) {
    for (int object : {3, 10, 13, 20, 21, 25})
        EXPECT_EQ(Row().ButtonEvent(Obj(object), BUTTON_PRESSED, 0), SYS_RANGE) << object;
    EXPECT_TRUE(Docs().empty()) << "FX TRIG comes only through the custom-button event";
}

TEST_F(HalfRow, theLowerRowShiftTurnsEveryLowerBusWhileHeldUnlessShiftsLatch) {
    mgr->SetShiftLatching(false);
    Press(HM::kLowerShift, 0);
    EXPECT_EQ(Shift(HM::kLowerShift), LED_ON);
    EXPECT_EQ(Shift(HM::kProgramShift), LED_OFF) << "the program row keeps its own";
    Event(156, "0 1"); // the DSK bus takes the lower row: it shares the shift
    // Both object numbers lead to the bus that the lower row shows at the moment, which is now the
    // DSK's.
    EXPECT_EQ(Row().GetBus(HM::kLowerRow), Row().GetBus(HM::kLowerShift));
    EXPECT_EQ(Shift(HM::kLowerShift), LED_ON);
    Release(HM::kLowerShift, 0);
    EXPECT_EQ(Shift(HM::kLowerShift), LED_OFF);
    // Back on preview, the shift must be off as well: the release happened while the DSK bus was
    // shown but has to reach the hidden preview bus too.
    Event(156, "0 0");
    EXPECT_EQ(Shift(HM::kLowerShift), LED_OFF);

    mgr->SetShiftLatching(true);
    Click(HM::kLowerShift, 0);
    EXPECT_EQ(Shift(HM::kLowerShift), LED_ON) << "the release changes nothing";
    Click(HM::kLowerShift, 0);
    EXPECT_EQ(Shift(HM::kLowerShift), LED_OFF);
}

// A luma key routes just the side the lower row shows, alpha or fill, while a linear key routes
// both with one press. Button 1 then gives input 47 for alpha and 23 for fill.
TEST_F(HalfRow, holdingDSKArmOpensTheKeyerMenuAndTheLowerRowRoutesTheDSK) {
    const struct {
        const char* name;
        int keyType;
        const char* busType; // event 347: 1 shows the fill bus
        Strings alpha;
        Strings fill;
        std::size_t docs;
    } cases[] = {
        {"luma, alpha bus", 0, "0 0 0 0", {"1"}, {}, 0},
        {"luma, fill bus", 0, "0 0 0 1", {}, {"1"}, 0},
        {"linear: alpha and fill in one document", 1, "0 0 0 0", {"1"}, {"1"}, 1},
    };
    for (const auto& c : cases) {
        // The type is set in the settings and also reported by event 324, so that the stored value
        // and the panel's own view agree.
        GetKeySettingPointer(BANK_PGM, 0, GetFrameSettings())->SetType(static_cast<KeyType>(c.keyType));
        Event(324, "0 0 0 " + std::to_string(c.keyType));
        Event(347, c.busType);
        ClearAll();
        HoldDSKArm();
        EXPECT_EQ(gui.menus, Strings{"Keyer Menu | DSK"}) << c.name;
        EXPECT_EQ(Row().GetLowerRowMode(), HM::kLowerDSK) << c.name;
        // Cleared a second time, since opening the keyer menu and switching the row could leave
        // entries that do not belong to the press.
        ClearAll();
        Click(HM::kLowerRow, 1);
        EXPECT_EQ(Values(DL_AlphaBtn), c.alpha) << c.name;
        EXPECT_EQ(Values(DL_FillBtn), c.fill) << c.name;
        // The count is used as a yes or no: when it is not zero, the first document must hold both
        // sources. The total number of documents is not checked.
        if (c.docs != 0) {
            ASSERT_FALSE(Docs().empty());
            EXPECT_NE(Docs()[0].find("<AlphaSrc"), std::string::npos) << c.name;
            EXPECT_NE(Docs()[0].find("<FillSrc"), std::string::npos) << c.name;
            EXPECT_EQ(Values(DL_XPTInput), (Strings{"47", "23"})) << c.name;
        }
        Release(HalfMixerTBarPanel::kDSKArm, 0);
        EXPECT_EQ(Row().GetLowerRowMode(), HM::kLowerPreview) << c.name << ": back to preview on release";
    }
}

TEST_F(HalfRow, anExternalDSKIsTurnedOffByTheFirstDSKPress) {
    Event(423, "1");
    HoldDSKArm();
    ClearAll();
    Click(HM::kLowerRow, 2);
    const Strings ext = Values(DL_ExtCutFill);
    // The order matters here: the external mode is switched off in the first document, before the
    // one that routes the new source.
    ASSERT_EQ(ext, Strings{"0"});
    ASSERT_GE(Docs().size(), 2u);
    EXPECT_NE(Docs()[0].find("ExtCutFill"), std::string::npos) << "before the route";
    Release(HalfMixerTBarPanel::kDSKArm, 0);
}

TEST_F(HalfRow, aMappingPressStoresTheMappedInputOnButtonsOneTo32Only) {
    EXPECT_EQ(Event(157, "33 1 1"), SYS_OK);
    EXPECT_EQ(Row().GetLowerRowMode(), HM::kLowerMapping);
    Click(HM::kLowerRow, 5);
    CtrlBusElement mapped;
    // Read back from the bus translator, since a mapping press changes the button map and sends no
    // document.
    GetBusTranslator()->GetInputInfo(5, &mapped, true);
    EXPECT_EQ(mapped.GetXPTInput(), 33);
    ASSERT_EQ(gui.changes.size(), 1u);
    EXPECT_EQ(gui.changes[0].property, "BMDone");
    EXPECT_EQ(Row().GetLowerRowMode(), HM::kLowerPreview) << "the mapping ended";
    EXPECT_TRUE(Docs().empty());

    // A second mapping is started because the first ended with its press. Presses that are not
    // accepted must leave this one running.
    Event(157, "34 1 1");
    gui.changes.clear();
    Click(HM::kProgramRow, 5);
    Click(HM::kLowerExtra, 1); // logical 62
    EXPECT_TRUE(gui.changes.empty()) << "program row and buttons past 32 do nothing";
    EXPECT_EQ(Row().GetLowerRowMode(), HM::kLowerMapping) << "mapping goes on";
    EXPECT_TRUE(Docs().empty());

    HoldDSKArm(); // a DSK hold during a mapping only changes the mode to return to
    EXPECT_EQ(Row().GetLowerRowMode(), HM::kLowerMapping);
    Event(157, "0 0 0");
    EXPECT_EQ(Row().GetLowerRowMode(), HM::kLowerDSK);
    Release(HalfMixerTBarPanel::kDSKArm, 0);
}

// Fill types 1 and 2 send nothing at all for a chroma key, while type 3 sends exactly one
// document, the matte.
TEST_F(HalfRow, aChromaDSKTakesAMatteFillButNoPresetOrSplitFill) {
    GetKeySettingPointer(BANK_PGM, 0, GetFrameSettings())->SetChromaKeyMode(MODE_ON);
    const struct {
        const char* fillType;
        std::size_t mattes;
    } cases[] = {{"1", 0}, {"2", 0}, {"3", 1}};
    for (const auto& c : cases) {
        ClearAll();
        Event(349, std::string("0 0 0 ") + c.fillType);
        EXPECT_EQ(Values(DL_MatteY).size(), c.mattes) << "fill type " << c.fillType;
        EXPECT_EQ(Docs().size(), c.mattes) << "fill type " << c.fillType;
    }
}

TEST_F(HalfRow, aHeldFreezeFreezesThePressedProgramSourceUntilReleased) {
    // The last field of event 344 is 1 for a press and 0 for a release, so this leaves Freeze held
    // while the program button goes down.
    Event(344, "0 1 0 1 1");
    Press(HM::kProgramRow, 2);
    EXPECT_EQ(Values(DL_FreezeMode), Strings{"1"});
    Release(HM::kProgramRow, 2);

    Event(344, "0 1 0 1 0");
    ClearAll();
    Click(HM::kProgramRow, 2);
    EXPECT_TRUE(Values(DL_FreezeMode).empty()) << "Freeze no longer held";

    // Another system function pressed after Freeze was released does not hold Freeze again.
    Event(344, "0 1 0 1 1");
    Event(344, "0 1 0 1 0");
    Event(344, "0 2 0 3 1");
    ClearAll();
    Click(HM::kProgramRow, 2);
    EXPECT_TRUE(Values(DL_FreezeMode).empty()) << "M/E 2 control held, not Freeze";
}

// With the DSK in DVE mode the answer is the arm of the effect on its channel, and one key frame
// does as well as two. Outside DVE mode the answer is false even if the effect is armed. Each row
// sets the three values afresh, so the rows do not depend on each other.
TEST_F(HalfRow, theDSKFXArmStateIsItsDVEChannelsArmWhetherOrNotTheDSKChanges) {
    // The DSK's alpha (crosspoint output 66) feeds DVE 0 channel 0; the DSK's preset and program agree.
    KeySettings* dsk = GetKeySettingPointer(BANK_PGM, 0, GetFrameSettings());
    dsk->SetPSTMode(0);
    dsk->SetPGMMode(0);
    DVEChannelSettings* channel = GetDVEChnlSettingPointer(0, 0, GetFrameSettings());
    channel->SetXPTOutput(static_cast<XPTOutput>(66));
    const struct {
        const char* name;
        Mode dveMode;
        int keyFrames;
        Mode arm;
        bool armed;
    } cases[] = {
        {"armed, two key frames", MODE_ON, 2, MODE_ON, true},
        {"armed, one key frame", MODE_ON, 1, MODE_ON, true},
        {"effect not armed", MODE_ON, 2, MODE_OFF, false},
        {"DSK not in DVE mode", MODE_OFF, 2, MODE_ON, false},
    };
    for (const auto& c : cases) {
        dsk->SetDVEMode(c.dveMode);
        channel->GetDVEEffectSettings()->SetNumKeyFrames(static_cast<unsigned char>(c.keyFrames));
        channel->GetDVEEffectSettings()->SetArmMode(c.arm);
        EXPECT_EQ(mgr->GetKeyFXArmState(0, 0), c.armed) << c.name;
    }
}

// The pressed source goes to the DVE channel first and the key's fill is routed second. With a
// split fill the key takes the channel's output; with a self fill it takes the pressed source
// itself, so the last input sent equals the first.
TEST_F(HalfRow, aDSKFillThroughADVEChannelSendsTheSourceToTheChannelAndKeysItsOutputUnlessSelfFilled) {
    // The DSK's fill (crosspoint output 60) feeds DVE 0 channel 0, the DSK is a luma key in DVE mode.
    KeySettings* dsk = GetKeySettingPointer(BANK_PGM, 0, GetFrameSettings());
    dsk->SetType(static_cast<KeyType>(0));
    dsk->SetDVEMode(MODE_ON);
    GetDVEChnlSettingPointer(0, 0, GetFrameSettings())->SetXPTOutput(static_cast<XPTOutput>(60));
    // The crosspoint input on which the channel's output arrives is looked up, so the expected
    // value follows the slot layout.
    XPTInput dveOutput{};
    ASSERT_TRUE(GetDVEOutputXPT(0, 0, &dveOutput));
    Event(324, "0 0 0 0");
    const struct {
        int fillType;
        bool keysDVEOutput;
    } cases[] = {{kKeyFillSelf, false}, {kKeyFillSplit, true}};
    for (const auto& c : cases) {
        // Settings and event must name the same fill type, for the same reason as with the key
        // type.
        dsk->SetFillType(static_cast<KeyFillType>(c.fillType));
        Event(348, "0 0 0 " + std::to_string(c.fillType));
        HoldDSKArm();
        Event(347, "0 0 0 1"); // the lower row shows the fill bus
        ClearAll();
        Click(HM::kLowerRow, 1);
        const Strings docs = Docs();
        ASSERT_GE(docs.size(), 2u) << c.fillType;
        EXPECT_NE(docs[0].find("<DVESrc"), std::string::npos) << c.fillType << ": the channel takes the source";
        EXPECT_NE(docs[1].find("<FillSrc"), std::string::npos) << c.fillType;
        const Strings inputs = Values(DL_XPTInput);
        ASSERT_GE(inputs.size(), 2u);
        const std::string keyed = c.keysDVEOutput ? std::to_string(dveOutput) : inputs[0];
        // The last input sent is compared, because the fill's route comes after the channel's.
        EXPECT_EQ(inputs[inputs.size() - 1], keyed) << c.fillType;
        Release(HalfMixerTBarPanel::kDSKArm, 0);
        // Puts the lower row back on the alpha side, so that both passes begin alike.
        Event(347, "0 0 0 0");
    }
}

} // namespace

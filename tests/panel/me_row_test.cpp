#include "MixerRig.h"

#include "foundation/FrameDataStorage.h"
#include "foundation/SystemVars.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "live/BusTranslator.h"
#include "memory/CtrlMemSettings.h"
#include "model/BG.h"
#include "model/FME.h"
#include "model/HME.h"
#include "model/Key.h"
#include "model/ME.h"
#include "model/MECard.h"
#include "model/Output.h"
#include "panel/CustomMap.h"
#include "panel/CustomTranslator.h"
#include "panel/MixerEffectMgr.h"
#include "panel/MixerEffectObjects.h"
#include "panel/TallyMgr.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

int Event(FrameObserverInterface& observer, int event, const std::string& text) {
    std::string copy = text;
    return observer.ObserverUpdate(event, copy.data());
}

// Sleeps of hold timers that never come: the row tests press no held buttons long enough to matter.
void NoSleep(std::chrono::milliseconds) {}

// Both rows over the recording panel and the fake frame, with buttons 1 to 4 of the bus map on crosspoint inputs
// 47, 21, 27 and 19 (linear-key fills of button 1: 23), everything else unassigned.
class MERows : public MixerRig {
protected:
    void SetUp() override {
        MixerRig::SetUp();
        CtrlBusElement none;
        none.InitToUnassigned();
        for (int button = 0; button < 74; ++button) {
            for (bool left : {true, false}) {
                GetBusTranslator()->SetInputInfo(button, none, false, left);
                GetBusTranslator()->SetLinearKeyFillInputInfo(button, none, false, left);
            }
        }
        const int inputs[] = {47, 21, 27, 19};
        for (int i = 0; i < 4; ++i)
            GetBusTranslator()->SetInputInfo(i + 1, Xpt(inputs[i]), false, true);
        GetBusTranslator()->SetLinearKeyFillInputInfo(1, Xpt(23), false, true);
        GetSystemVars()->SetME1LockedOut(false);
        GetSystemVars()->SetME2LockedOut(false);
        GetFrameSettings()->SetMELockMode(MODE_OFF);
        NewRows();
    }
    // Both rows made afresh (a fader at rest at the start).
    void NewRows() {
        mgr.reset();
        mgr = std::make_unique<MixerEffectMgr>(NoSleep);
        // The rows follow the model as in the program: the local echo of each command comes back as events.
        mgr->RegisterObservers();
        for (int row : {0, 1})
            Event(mgr->GetRow(row).GetTransitionSection(), 0, "127.0.0.1 1");
        ClearAll();
    }
    void TearDown() override {
        mgr.reset();
        GetSystemVars()->SetME2LockedOut(false);
        MixerRig::TearDown();
    }

    static CtrlBusElement Xpt(int input) {
        CtrlBusElement source;
        source.InitToXPTInput("S" + std::to_string(input), static_cast<XPTInput>(input), MODULE_NONE);
        return source;
    }
    int Press(int row, eMixerObj object, int button) { return mgr->ButtonEvent(row, object, BUTTON_PRESSED, button); }
    int Release(int row, eMixerObj object, int button) {
        return mgr->ButtonEvent(row, object, BUTTON_RELEASED, button);
    }
    int Click(int row, eMixerObj object, int button) {
        const int result = Press(row, object, button);
        Release(row, object, button);
        return result;
    }
    // The controller's record of what M/E 1's preview shows (events 309 to 311).
    Strings PreviewShown() {
        Strings shown;
        for (const std::string& e : events)
            if (e.rfind("me0:309 ", 0) == 0 || e.rfind("me0:310 ", 0) == 0 || e.rfind("me0:311 ", 0) == 0)
                shown.push_back(e);
        return shown;
    }

    std::unique_ptr<MixerEffectMgr> mgr;
};

TEST_F(MERows, aProgramPressSendsTheSourceAsProgramAndPreviewWhileTheBackgroundIsNotArmed) {
    EXPECT_EQ(Click(0, me_obj::kProgramBus, 2), SYS_OK);
    EXPECT_EQ(Values(DL_XPTInput), (Strings{"21", "21"}));
    EXPECT_EQ(Values(DL_PGMBtn), Strings{"2"});
    EXPECT_EQ(Docs().size(), 3u) << "program, its last button, then preview";
    EXPECT_EQ(mgr->GetPGMLastBtn(0), 2);
}

TEST_F(MERows, aPreviewPressOnlyRecordsTheShownSourceUntilTheBackgroundIsArmed) {
    Click(0, me_obj::kPreviewBus, 3);
    EXPECT_TRUE(Docs().empty());
    EXPECT_EQ(PreviewShown(), Strings{"me0:309 1 0 27"});

    Event(mgr->GetRow(0), 313, "1 0 1");
    ClearAll();
    Click(0, me_obj::kPreviewBus, 4);
    EXPECT_EQ(Values(DL_XPTInput), Strings{"19"});
    EXPECT_FALSE(recorder.Calls("lamp me 0 1 4").empty()) << "the preview lamps are redrawn";
}

TEST_F(MERows, aThirdHeldProgramButtonOrASecondHeldKeyButtonIsRefused) {
    Press(0, me_obj::kProgramBus, 1);
    Press(0, me_obj::kProgramBus, 2);
    ClearAll();
    MessageCapture capture;
    Press(0, me_obj::kProgramBus, 3);
    EXPECT_TRUE(capture.Contains("MixerEffect Button Press not legal"));
    EXPECT_TRUE(Docs().empty());

    Press(0, me_obj::kKeyBus, 1);
    ClearAll();
    capture.Clear();
    Press(0, me_obj::kKeyBus, 2);
    EXPECT_TRUE(capture.Contains("MixerEffect Button Press not legal"));
    EXPECT_TRUE(Docs().empty());
}

TEST_F(MERows, aLinearKeySendsAlphaAndFillTogether) {
    Event(mgr->GetRow(0), 324, "1 0 0 1");
    Click(0, me_obj::kKeyBus, 1);
    ASSERT_FALSE(Docs().empty());
    EXPECT_NE(Docs()[0].find("<AlphaSrc"), std::string::npos);
    EXPECT_NE(Docs()[0].find("<FillSrc"), std::string::npos) << "one document for both sources";
    EXPECT_EQ(Values(DL_XPTInput), (Strings{"47", "23"}));
}

// Key sources changed from elsewhere move a linear key's last buttons to the button that now carries both; a later
// bus-map change on the old button then only darkens it instead of routing the key.
TEST_F(MERows, aLinearKeysLastButtonFollowsItsSourcesSoABusMapChangeDoesNotRouteTheKey) {
    // The row reads the key's type back from the frame's settings on each source report.
    GetFrameSettings()->GetMECardSettings().GetFMESettings(0)->GetKeySettings(0)->SetType(KEY_LINEAR);
    Event(mgr->GetRow(0), 324, "1 0 0 1");
    Click(0, me_obj::kKeyBus, 1);
    ASSERT_EQ(mgr->GetKeyCutLastBtn(0, 0), 1);
    GetBusTranslator()->SetLinearKeyFillInputInfo(2, Xpt(25), false, true);
    ASSERT_GE(GetFrameComm()->HandleSetKeySourceMECard(MIXER_PANEL, 0, 0, Xpt(21).ToFrameInput(),
                                                       Xpt(25).ToFrameInput(), true, true, nullptr),
              0);
    EXPECT_EQ(mgr->GetKeyCutLastBtn(0, 0), 2);
    EXPECT_EQ(mgr->GetKeyFillLastBtn(0, 0), 2);

    ClearAll();
    GetBusTranslator()->SetInputInfo(1, Xpt(27), false, true);
    frame->BusInputChanged(1, true);
    EXPECT_TRUE(Values(DL_XPTInput).empty()) << "the key is not routed to the old button's new source";
    EXPECT_EQ(mgr->GetKeyCutLastBtn(0, 0), 2);
}

TEST_F(MERows, objectsOfButton61FailTheRangeCheckOnTheSmallPanel) {
    for (eMixerObj object : {me_obj::kProgram61, me_obj::kPreview61, me_obj::kKey61})
        EXPECT_EQ(Press(0, object, 0), SYS_RANGE) << object;
    EXPECT_EQ(Press(2, me_obj::kProgramBus, 1), SYS_RANGE);
}

// The per-object forwards reach the bus GetBus names: the key row's objects the bus shown for the selected key, the
// key row's shift colour all four key buses, objects 6 to 8 button 61; an object without a bus answers -9994.
TEST_F(MERows, theForwardsReachTheBusAnObjectAddresses) {
    MixerEffect& me1 = mgr->GetRow(0);
    Click(0, me_obj::kKeySelect, 0); // key 2
    Event(me1, 347, "1 0 1 1");      // the key row shows key 2's fill bus
    ASSERT_EQ(me1.GetBus(me_obj::kKeyBus), me1.GetBus(me_obj::kKey61));

    EXPECT_EQ(me1.SetBusBtnPushState(me_obj::kKeyBus, 3, BUTTON_PRESSED), SYS_OK);
    eButtonState state = BUTTON_RELEASED;
    EXPECT_EQ(me1.GetBus(me_obj::kKeyBus)->GetBusBtnPushState(static_cast<eButtonNumIdxType>(3), &state), SYS_OK);
    EXPECT_EQ(state, BUTTON_PRESSED);
    eButtonNumIdxType first = BUTTON_IDX_NONE;
    EXPECT_EQ(me1.GetFirstButtonPushState(me_obj::kKeyShift, BUTTON_PRESSED, &first), SYS_OK);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(me1.GetFirstButtonPushState(me_obj::kProgramBus, BUTTON_PRESSED, &first), SYS_NOT_FOUND);
    EXPECT_EQ(me1.SetBusBtnPushState(me_obj::kProgram61, 3, BUTTON_PRESSED), SYS_RANGE) << "button 61";
    EXPECT_EQ(me1.GetBusBtnPushState(me_obj::kKey61, 3, &state), SYS_RANGE) << "button 61";

    const sRGBColor colour{1, 2, 3};
    EXPECT_EQ(me1.SetBtnColorForValue(me_obj::kPreviewBus, 4, LED_ON, colour), SYS_OK);
    sRGBColor read{};
    EXPECT_EQ(me1.GetBtnColorForValue(me_obj::kPreview61, 4, LED_ON, &read), SYS_OK);
    EXPECT_EQ(read.red + read.green + read.blue, 6);
    EXPECT_EQ(me1.BusButtonIsCurrentlyVisible(me_obj::kProgramShift, 13), -5993) << "shifted half, shift off";

    const sRGBColor shift{9, 8, 7};
    for (eLEDValue value : {LED_OFF, LED_ON}) // whichever the shift shows
        EXPECT_EQ(me1.SetShiftLEDColor(me_obj::kKeyShift, value, shift), SYS_OK);
    const auto shiftShown = [&](eMixerObj object) {
        sRGBColor c{};
        EXPECT_EQ(me1.GetShiftLEDColor(object, &c), SYS_OK);
        return c.red == 9 && c.green == 8 && c.blue == 7;
    };
    EXPECT_TRUE(shiftShown(me_obj::kKeyBus)) << "key 2 fill";
    Event(me1, 347, "1 0 1 0");
    EXPECT_TRUE(shiftShown(me_obj::kKeyBus)) << "key 2 alpha";
    Click(0, me_obj::kKeySelect, 0);
    EXPECT_TRUE(shiftShown(me_obj::kKeyBus)) << "key 1 alpha";
    EXPECT_FALSE(shiftShown(me_obj::kProgramBus));

    for (eMixerObj none : {me_obj::kKeySelect, me_obj::kCut})
        EXPECT_EQ(me1.GetShiftLEDColor(none, &read), SYS_RANGE) << none;
}

// The diagnostic dumps print their heading, then one line for each of the program, preview and key 1 and key 2 buses.
TEST_F(MERows, theDiagnosticDumpsPrintTheirHeadingAndOneLineABus) {
    MixerEffect& me1 = mgr->GetRow(0);
    Press(0, me_obj::kProgramBus, 3);
    MessageCapture capture;
    me1.PrintBtnColors(1);
    me1.PrintBtnPressed(2);
    me1.PrintBtnValues(3);
    Release(0, me_obj::kProgramBus, 3);
    const Strings& lines = capture.Messages();
    const struct {
        const char* heading;
        std::size_t cells; // after the label
        std::size_t width;
    } dumps[] = {
        {"Mixer Effect CURRENT COLOR.            verbose 1", 13, 9},
        {"Mixer Effect PRESSED.            verbose 2", 61, 3},
        {"Mixer Effect VALUES.            verbose 3  maxbuttons 61", 61, 3},
    };
    for (const auto& d : dumps) {
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.find(d.heading) != std::string::npos; });
        ASSERT_LE(at + 5, lines.end()) << d.heading;
        const char* labels[] = {"PG- ", "PV- ", "K1- ", "K2- "};
        for (int bus = 0; bus < 4; ++bus) {
            const std::string& line = *(at + 1 + bus);
            const std::size_t start = line.find(labels[bus]);
            ASSERT_NE(start, std::string::npos) << d.heading << ": " << line;
            EXPECT_EQ(line.size() - start, 4 + d.cells * d.width) << d.heading << ": " << line;
        }
    }
    EXPECT_TRUE(capture.Contains("PG- 0  0  0  1  0  ")) << "button 3 of the program bus is held";
}

TEST_F(MERows, underMELockBothRowsActAndTheirCommandsLeaveAsOneDocument) {
    GetFrameSettings()->SetMELockMode(MODE_ON);
    ClearAll();
    Click(0, me_obj::kProgramBus, 2);
    EXPECT_EQ(Docs().size(), 1u) << "one document for both M/Es";
    EXPECT_EQ(Values(DL_XPTInput), (Strings{"21", "21", "21", "21"}));

    GetSystemVars()->SetME2LockedOut(true);
    ClearAll();
    EXPECT_EQ(Press(1, me_obj::kProgramBus, 2), SYS_RANGE);
    EXPECT_TRUE(Docs().empty());
    Click(0, me_obj::kProgramBus, 3);
    EXPECT_EQ(Values(DL_XPTInput), (Strings{"27", "27"})) << "M/E 1 alone";
}

// A remote panel's custom presses arrive on its own thread while the panel's keys hold and let go of the same Freeze
// and press sources under it: the held function is read and changed under a lock (the thread-sanitizer build checks).
TEST_F(MERows, aFreezeHeldFromThePanelAndARemotePanelOnAnotherThreadIsKeptWhole) {
    MixerEffect& row = mgr->GetRow(0);
    row.HandleMECustomChanged(true, false);
    ASSERT_EQ(getCustomMaps()->setCustomButtonData(1, 0, CUSTOM_MAP_SYSTEM, 1), SYS_OK);
    Click(0, me_obj::kKeySelect, 0);
    Click(0, me_obj::kKeySelect, 0);
    ASSERT_TRUE(row.GetCustomSection().getCustomSelectKey());

    constexpr int kRounds = 40;
    std::thread remote([] {
        for (int i = 0; i < kRounds; ++i)
            for (eButtonState state : {BUTTON_PRESSED, BUTTON_RELEASED})
                GetCustomTranslator()->HandleButtonPress(1, 0, state);
    });
    for (int i = 0; i < kRounds; ++i) {
        Press(0, me_obj::kKeyBus, 1);
        Click(0, me_obj::kProgramBus, 2);
        Release(0, me_obj::kKeyBus, 1);
    }
    remote.join();
    ClearAll();
    Click(0, me_obj::kProgramBus, 3);
    EXPECT_EQ(Values(DL_FreezeMode), Strings{}) << "a Freeze outlived every key holding it";
}

TEST_F(MERows, keySelectAlternatesKeysAndLightsItsIndicator) {
    Click(0, me_obj::kKeySelect, 0);
    EXPECT_EQ(recorder.Calls("led me 0"), (Strings{"led me 0 12 0 off", "led me 0 11 0 off", "led me 0 10 0 on"}));
    recorder.Clear();
    Click(0, me_obj::kKeySelect, 0);
    EXPECT_EQ(recorder.Calls("led me 0"), (Strings{"led me 0 12 0 off", "led me 0 11 0 on", "led me 0 10 0 off"}));
}

TEST_F(MERows, inCustomModeTheKeyBusButtonsAndShiftBelongToTheRowsCustomSection) {
    MixerEffect& row = mgr->GetRow(0);
    row.HandleMECustomChanged(true, false);
    mgr->SetShiftLatching(false);
    ASSERT_EQ(getCustomMaps()->setCustomButtonData(1, 0, CUSTOM_MAP_TRANSITION, 2), SYS_OK);
    TaggedLog customLog{"custom", events};
    handler->GetCustomHandler().RegisterObserver(&customLog);
    auto customEvents = [this] {
        Strings found;
        for (const std::string& e : events)
            if (e.rfind("custom:", 0) == 0)
                found.push_back(e);
        return found;
    };

    Click(0, me_obj::kKeySelect, 0);
    EXPECT_FALSE(row.GetCustomSection().getCustomSelectKey()) << "key 2";
    recorder.Clear();
    Click(0, me_obj::kKeySelect, 0);
    EXPECT_TRUE(row.GetCustomSection().getCustomSelectKey());
    const Strings leds = recorder.Calls("led me 0");
    ASSERT_GE(leds.size(), 3u);
    EXPECT_EQ(Strings(leds.end() - 3, leds.end()),
              (Strings{"led me 0 12 0 on", "led me 0 11 0 off", "led me 0 10 0 off"}));

    ClearAll();
    EXPECT_EQ(Click(0, me_obj::kKeyBus, 0), SYS_OK);
    EXPECT_TRUE(customEvents().empty()) << "button 0 of the key bus is never a custom button";
    Press(0, me_obj::kKeyBus, 1);
    EXPECT_EQ(customEvents(), (Strings{"custom:344 1 0 1 2 1"})) << "M/E 1's key bus is custom bus 1, button 0";
    Release(0, me_obj::kKeyBus, 1);

    eLEDValue custom = LED_DARK;
    eLEDValue key = LED_DARK;
    Press(0, me_obj::kKeyShift, 0);
    row.GetCustomSection().GetShiftBtnValue(&custom);
    row.GetShiftBtnValue(me_obj::kKeyShift, &key);
    EXPECT_EQ(custom, LED_ON) << "the custom page shifts while held";
    EXPECT_EQ(key, LED_OFF) << "the key buses keep their shift";
    Release(0, me_obj::kKeyShift, 0);
    row.GetCustomSection().GetShiftBtnValue(&custom);
    EXPECT_EQ(custom, LED_OFF);

    // Leaving custom mode gives the key bus back to the keys.
    Click(0, me_obj::kKeySelect, 0);
    EXPECT_FALSE(row.GetCustomSection().getCustomSelectKey());
    ClearAll();
    Click(0, me_obj::kKeyBus, 1);
    EXPECT_TRUE(customEvents().empty());
    EXPECT_FALSE(Docs().empty()) << "the press routes a key source again";

    handler->GetCustomHandler().UnRegisterObserver(&customLog);
    getCustomMaps()->clearCustomButtonData(1, 0);
}

TEST_F(MERows, theME2ControlButtonReleasesTheCustomButtonsAndHandsOverTheCustomShift) {
    GetSystemVars()->SetMasterME2CtrlMode(true);
    GetSystemVars()->SetME2CtrlPanelMode(false);
    mgr->SetShiftLatching(false);
    MixerEffect& me1 = mgr->GetRow(0);
    MixerEffect& me2 = mgr->GetRow(1);
    me1.HandleMECustomChanged(true, false);
    for (int i = 0; i < 2; ++i)
        Click(0, me_obj::kKeySelect, 0);
    ASSERT_TRUE(me1.GetCustomSection().getCustomSelectKey());
    Press(0, me_obj::kKeyShift, 0);

    EXPECT_EQ(Event(*mgr, 344, "0 1 0 3 1"), SYS_OK);
    eLEDValue shift = LED_DARK;
    me2.GetCustomSection().GetShiftBtnValue(&shift);
    EXPECT_EQ(shift, LED_ON) << "M/E 2's custom section takes the held shift";
    me1.GetCustomSection().GetShiftBtnValue(&shift);
    EXPECT_EQ(shift, LED_OFF);

    GetSystemVars()->SetME2CtrlPanelMode(false);
    GetSystemVars()->SetMasterME2CtrlMode(false);
}

TEST_F(MERows, aShiftButtonIsOnWhileHeldUnlessShiftsLatch) {
    mgr->SetShiftLatching(false);
    eLEDValue shift = LED_OFF;
    Press(0, me_obj::kPreviewShift, 0);
    mgr->GetRow(0).GetShiftBtnValue(me_obj::kPreviewShift, &shift);
    EXPECT_EQ(shift, LED_ON);
    Release(0, me_obj::kPreviewShift, 0);
    mgr->GetRow(0).GetShiftBtnValue(me_obj::kPreviewShift, &shift);
    EXPECT_EQ(shift, LED_OFF);

    mgr->SetShiftLatching(true);
    Click(0, me_obj::kPreviewShift, 0);
    mgr->GetRow(0).GetShiftBtnValue(me_obj::kPreviewShift, &shift);
    EXPECT_EQ(shift, LED_ON) << "the release changes nothing";
    Click(0, me_obj::kPreviewShift, 0);
    mgr->GetRow(0).GetShiftBtnValue(me_obj::kPreviewShift, &shift);
    EXPECT_EQ(shift, LED_OFF);
}

// The half M/E's program and preview backgrounds as the frame settings hold them, then reported (event 59).
void HalfME(MixerEffect& row, int program, int preview) {
    BGSettings* bg = GetFrameSettings()->GetMECardSettings().GetHMESettings().GetBGSettings();
    bg->GetPGMSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    bg->GetPGMSrcSettings()->SetXPTInput(static_cast<XPTInput>(program));
    bg->GetPSTSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    bg->GetPSTSrcSettings()->SetXPTInput(static_cast<XPTInput>(preview));
    Event(row, 59, "0 0 0 301 0 0 0 0 0 0 0 0 0 0 0");
}

// With latching shifts the key row's redraw turns the key shift over only to show the key's source on a button of the
// other view; a source no button carries leaves the shift where it is, however often the row is redrawn.
TEST_F(MERows, aKeyRowRedrawTurnsALatchingShiftOverOnlyToShowTheKeysSource) {
    MixerEffect& me1 = mgr->GetRow(0);
    mgr->SetShiftLatching(true);
    const auto keyShift = [&] {
        eLEDValue value = LED_DARK;
        me1.GetShiftBtnValue(me_obj::kKeyShift, &value);
        return value;
    };
    for (int send = 0; send < 2; ++send) {
        mgr->SendInitData(SUB_PANEL_BUS_ROWS, HW_UPDATE_ALL);
        EXPECT_EQ(keyShift(), LED_OFF) << "key 1's source is on no button, send " << send;
    }

    // Key 1's alpha becomes the source of button 13, in the shifted view: the latching shift turns over to show it.
    GetBusTranslator()->SetInputInfo(13, Xpt(33), true, true);
    SrcSettings* alpha = GetKeySettingPointer(BANK_ME1, 0, GetFrameSettings())->GetAlphaSrcSettings();
    alpha->SetSrcType(SRC_TYPE_XPT);
    alpha->SetXPTInput(static_cast<XPTInput>(33));
    Event(me1, 60, "1 0 0 0 33 0 0 0 0 0 0 19 0 0 0 0 0 0 0");
    ASSERT_EQ(me1.GetKeyAlphaBusInfo(0).GetXPTInput(), 33);
    ASSERT_EQ(keyShift(), LED_ON);
    Click(0, me_obj::kKeyShift, 0);
    ASSERT_EQ(keyShift(), LED_OFF);
    mgr->SendInitData(SUB_PANEL_BUS_ROWS, HW_UPDATE_ALL);
    EXPECT_EQ(keyShift(), LED_ON) << "button 13 shown";
}

TEST_F(MERows, programLampsFollowWhatIsOnAir) {
    MixerEffect& me1 = mgr->GetRow(0);
    MixerEffect& me2 = mgr->GetRow(1);
    const struct {
        const char* name;
        std::function<void()> event;
        eLEDValue me1Value;
        eLEDValue me2Value;
    } steps[] = {
        {"nothing on air yet", [] {}, LED_AMBER, LED_AMBER},
        {"M/E 1 on the half M/E's program", [&] { HalfME(me1, 53, 0), HalfME(me2, 53, 0); }, LED_RED, LED_AMBER},
        {"M/E 2 feeds M/E 1's program",
         [&] {
             BGSettings* bg = GetFrameSettings()->GetMECardSettings().GetFMESettings(0)->GetBGSettings();
             bg->GetPGMSrcSettings()->SetSrcType(SRC_TYPE_XPT);
             bg->GetPGMSrcSettings()->SetXPTInput(static_cast<XPTInput>(29));
             Event(me2, 59, "1 0 0 301 0 29 0 0 0 0 0 0 0 0 0");
         },
         LED_RED, LED_RED},
        {"fade to black, not running", [&] { Event(me1, 155, "1"), Event(me2, 155, "1"); }, LED_DIM_RED, LED_DIM_RED},
        {"fade to black running", [&] { Event(me1, 154, "1"), Event(me2, 154, "1"); }, LED_RED, LED_RED},
        {"M/E 1 off air", [&] { HalfME(me1, 5, 0), HalfME(me2, 5, 0); }, LED_AMBER, LED_AMBER},
        {"M/E 1 on the DSK fill with a red lamp",
         [&] {
             KeySettings* dsk =
                 GetFrameSettings()->GetMECardSettings().GetHMESettings().GetDSKSettings()->GetKeySettings();
             dsk->GetFillSrcSettings()->SetSrcType(SRC_TYPE_XPT);
             dsk->GetFillSrcSettings()->SetXPTInput(static_cast<XPTInput>(53));
             Event(me1, 60, "0 0 0 0 0 0 0 0 0 0 0 53 0 0 0 0 0 0 0");
             Event(me1, 320, "0 0 0 4");
         },
         LED_RED, LED_AMBER},
        {"the same with the DSK external", [&] { Event(me1, 423, "1"); }, LED_AMBER, LED_AMBER},
    };
    for (const auto& step : steps) {
        step.event();
        EXPECT_EQ(mgr->GetProgramBusActiveBtnValue(0), step.me1Value) << step.name;
        EXPECT_EQ(mgr->GetProgramBusActiveBtnValue(1), step.me2Value) << step.name;
    }
    EXPECT_EQ(mgr->GetProgramBusActiveBtnValue(2), mgr->GetProgramBusActiveBtnValue(0)) << "row 2 reads M/E 1";
}

TEST_F(MERows, anArmedKeyShowsOnUntilTheTransitionIsUnderWay) {
    MixerEffect& me1 = mgr->GetRow(0);
    const struct {
        const char* name;
        int event;
        const char* text;
        eLEDValue key1;
    } steps[] = {
        {"not armed", 5, "", LED_ON},
        {"armed (preview differs from program)", 141, "1 0 0 1 0", LED_ON},
        {"fader left its end (the M/E's transition position)", 300, "1 0 2000", LED_AMBER},
        {"another M/E's position", 300, "1 1 0", LED_AMBER},
        {"fader at the far end", 300, "1 0 4096", LED_ON},
        {"transition in progress", 304, "1 0 1", LED_AMBER},
        {"key ignores the M/E transition", 147, "1 0 0 1", LED_ON},
    };
    for (const auto& step : steps) {
        Event(me1, step.event, step.text);
        EXPECT_EQ(mgr->GetKeyBusActiveBtnValue(0, 0), step.key1) << step.name;
    }
}

TEST_F(MERows, aMatteChangeResendsAKeysFillOnlyWhenTheColourChangesWhilePending) {
    MixerEffect& me1 = mgr->GetRow(0);
    Event(me1, 349, "1 0 0 3"); // key 1 of M/E 1 takes a matte fill
    const struct {
        const char* name;
        bool pending;
        const char* text;
        std::size_t fills;
    } cases[] = {
        {"unchanged colour, pending", true, "1 0 0 16014 26198 61440", 0},
        {"changed colour, still pending", false, "1 0 0 100 200 300", 1},
        {"changed colour, the resend cleared the flag", false, "1 0 0 101 201 301", 0},
        {"another M/E", true, "1 1 0 103 203 303", 0},
    };
    for (const auto& c : cases) {
        if (c.pending)
            mgr->SetKeyMatteUpdateSrcFlag(0, 0, true);
        ClearAll();
        Event(me1, 142, c.text);
        EXPECT_EQ(Values(DL_MatteY).size(), c.fills) << c.name;
    }
    EXPECT_EQ(Values(DL_MatteY), Strings{}) << "nothing left over";
}

// The selected key's fill bus is shown only while its fill is split; the debug line reports where that rule turns a
// shown fill bus off, never a bus that was not shown anyway.
TEST_F(MERows, theSelectedKeysFillBusIsShownOnlyWhileSplitAndOnlyThatOverrideIsReported) {
    MixerEffect& me1 = mgr->GetRow(0);
    const struct {
        const char* name;
        const char* busType;  // event 347: whether the key row shows key 1's fill bus
        const char* fillType; // event 348
        const char* line;     // the override line, or none
    } cases[] = {
        {"fill bus not shown, split", "1 0 0 0", "1 0 0 2", nullptr},
        {"fill bus not shown, self", "1 0 0 0", "1 0 0 0", nullptr},
        {"fill bus shown, split", "1 0 0 1", "1 0 0 2", nullptr},
        {"fill bus shown, self", "1 0 0 1", "1 0 0 0", "FME Key 1: OVERRIDDING bUpdatePanel Was 1, New 0"},
    };
    for (const auto& c : cases) {
        Event(me1, 347, c.busType);
        Event(me1, 348, c.fillType);
        MessageCapture capture;
        Event(me1, 1101, "0"); // redraws both keys' buses
        EXPECT_EQ(capture.Contains("OVERRIDDING"), c.line != nullptr) << c.name << "\n" << capture.All();
        if (c.line != nullptr) {
            EXPECT_TRUE(capture.Contains(c.line)) << c.name;
        }
    }
}

TEST_F(MERows, aReportedPreviewSourceIsTakenOnlyWhileArmedOrWithoutALastButton) {
    MixerEffect& me1 = mgr->GetRow(0);
    const std::string report = "1 0 0 300 0 27 0 0 0 0 0 0 0 0 0";
    mgr->SetPVWLastBtn(0, 3);
    mgr->SetPVWBusInfo(0, Xpt(21), false);
    Event(me1, 59, report);
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetXPTInput(), 21) << "not armed, a last button: nothing changes";

    mgr->SetPVWLastBtn(0, BUTTON_IDX_NONE);
    Event(me1, 59, report);
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetSrcType(), SRC_TYPE_MATTE) << "no last button: black";
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetMatteY(), 4096);

    Event(me1, 313, "1 0 1");
    Event(me1, 59, report);
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetSrcType(), SRC_TYPE_XPT) << "armed: the reported source";
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetXPTInput(), 27);

    MessageCapture capture;
    Event(me1, 59, "1 0 0 302 0 27 0 0 0 0 0 0 0 0 0");
    EXPECT_TRUE(capture.Contains("SOURCE_ALL WITH ALPHASRC/FILLSRC, MUST USE KEY_SOURCE_ALL!"));
}

// A redraw turns off only the buttons the ZRV-530 panel has (0 to 20 and 61): a preview lit on button 30 (its last
// button) keeps its value when a button takes the source and when no button carries it.
TEST_F(MERows, aRedrawTurnsOffOnlyTheButtonsThePanelHas) {
    GetBusTranslator()->SetInputInfo(30, Xpt(40), false, true);
    BusStateBaseVirtual* preview = mgr->GetRow(0).GetBus(me_obj::kPreviewBus);
    ASSERT_NE(preview, nullptr);
    const auto lit = [preview](int button) { return IsOn(preview, button); };
    mgr->SetPVWLastBtn(0, 30);
    mgr->SetPVWBusInfo(0, Xpt(40), false);
    ASSERT_TRUE(lit(30));
    mgr->SetPVWBusInfo(0, Xpt(47), false);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(30)) << "a button takes the source";
    mgr->SetPVWBusInfo(0, Xpt(50), false);
    EXPECT_FALSE(lit(1)) << "a button the panel has goes off";
    EXPECT_TRUE(lit(30)) << "no button carries the source";
}

TEST_F(MERows, aLockedOutRowSendsNoLampsButIsStillDarkened) {
    GetSystemVars()->SetME2CtrlPanelMode(false);
    GetSystemVars()->SetME1LockedOut(true);
    mgr->SetLockedOut(1, true); // not the row on the panel: nothing to see
    EXPECT_TRUE(recorder.Calls("lamp").empty());

    Event(mgr->GetRow(0), 313, "1 0 1");
    Click(0, me_obj::kPreviewBus, 2);
    EXPECT_TRUE(recorder.Calls("lamp").empty()) << "buttons are refused and lamps kept";
    EXPECT_EQ(Press(0, me_obj::kProgramBus, 1), SYS_RANGE);

    mgr->SetLockedOut(0, true);
    const Strings lamps = recorder.Calls("lamp me 0");
    EXPECT_EQ(lamps.size(), 3u * 11 + 6 + 12) << "bus rows, 61s, shifts and key select, then the transition section";
    for (const std::string& lamp : lamps)
        EXPECT_NE(lamp.find(",0,0,0 0"), std::string::npos) << lamp;
    GetSystemVars()->SetME1LockedOut(false);
}

// A lock-out refuses the transition, not the fader's tracking: a stroke made while the row is locked out sends nothing
// but leaves the direction where the lever is, so the lever pulled back once the lock-out ends starts a fresh stroke
// (4000 is 96 from the far end) instead of jumping the transition to 4000.
TEST_F(MERows, aFaderMovedWhileTheRowIsLockedOutSendsNothingButIsFollowed) {
    GetSystemVars()->SetME2CtrlPanelMode(false);
    GetSystemVars()->SetME1LockedOut(true);
    ClearAll();
    for (int position : {1000, 2000, 3000, 4096})
        mgr->TBarEvent(0, position, false);
    EXPECT_EQ(Values(DL_Pos, true), Strings{});
    EXPECT_EQ(mgr->GetTBarDirection(0), MixEffectTBarPanel::kTBarReversed);

    GetSystemVars()->SetME1LockedOut(false);
    mgr->TBarEvent(0, 4000, false);
    EXPECT_EQ(Values(DL_Pos, true), Strings{"96"});
}

// Under the M/E lock the lever is bound to both M/Es: the one locked out follows the stroke it refuses, so once the
// lock-out ends the lever pulled back starts a fresh stroke on both (4000 is 96 from the far end), not a jump to 4000
// on the M/E that was locked out. Either M/E locked out, the lever on either panel row.
TEST_F(MERows, underMELockAFaderMovedWhileOneMEIsLockedOutIsFollowedByBoth) {
    const struct {
        const char* name;
        int panelRow;
        bool me1LockedOut;
    } cases[] = {
        {"M/E 2 locked out, lever of row 1", 0, false},
        {"M/E 1 locked out, lever of row 1", 0, true},
        {"M/E 2 locked out, lever of row 2", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRows();
        GetSystemVars()->SetME2CtrlPanelMode(false);
        GetFrameSettings()->SetMELockMode(MODE_ON);
        (c.me1LockedOut ? GetSystemVars()->SetME1LockedOut(true) : GetSystemVars()->SetME2LockedOut(true));
        for (int position : {1000, 2000, 3000, 4096})
            mgr->TBarEvent(c.panelRow, position, false);
        EXPECT_EQ(mgr->GetTBarDirection(0), MixEffectTBarPanel::kTBarReversed);
        EXPECT_EQ(mgr->GetTBarDirection(1), MixEffectTBarPanel::kTBarReversed);

        GetSystemVars()->SetME1LockedOut(false);
        GetSystemVars()->SetME2LockedOut(false);
        ClearAll();
        mgr->TBarEvent(c.panelRow, 4000, false);
        EXPECT_EQ(Values(DL_Pos, true), (Strings{"96", "96"}));
    }
}

// The lever drives one M/E at a time; the one it does not drive follows it, as a locked-out one does. A full stroke
// completes M/E 1's transition, M/E 2 CONTROL hands the lever to M/E 2 (at rest), and the lever pulled back starts a
// fresh stroke on M/E 2 (4000 is 96 from the far end) instead of jumping M/E 2's transition to 4000; and back.
TEST_F(MERows, theMENotDrivenByTheFaderFollowsItSoAHandOverStartsAFreshStroke) {
    GetSystemVars()->SetMasterME2CtrlMode(true);
    GetSystemVars()->SetME2CtrlPanelMode(false);
    for (int position : {1000, 2000, 3000, 4096})
        mgr->TBarEvent(0, position, false);
    EXPECT_EQ(mgr->GetTBarDirection(1), MixEffectTBarPanel::kTBarReversed);

    GetSystemVars()->SetME2CtrlPanelMode(true);
    ClearAll();
    mgr->TBarEvent(0, 4000, false);
    EXPECT_EQ(Values(DL_Pos, true), Strings{"96"});

    // M/E 2's stroke runs back to 0; M/E 1, handed the lever again, takes the next stroke up from there.
    for (int position : {2000, 0})
        mgr->TBarEvent(0, position, false);
    GetSystemVars()->SetME2CtrlPanelMode(false);
    ClearAll();
    mgr->TBarEvent(0, 1000, false);
    EXPECT_EQ(Values(DL_Pos, true), Strings{"1000"}) << "M/E 1 did not follow the lever while M/E 2 had it";
    GetSystemVars()->SetMasterME2CtrlMode(false);
}

TEST_F(MERows, armingAKeySetsItsPresetModeSoThatTheNextTransitionChangesIt) {
    MixerEffect& me1 = mgr->GetRow(0);
    const struct {
        const char* modes; // on preview, on program
        const char* arm;
        int status;
        Strings pstMode;
    } cases[] = {
        {"0 0", "0 1", SYS_OK, {"1"}}, // off air, armed: it comes on
        {"1 1", "0 1", SYS_OK, {"0"}}, // on air, armed: it goes off
        {"1 0", "0 0", SYS_OK, {"0"}}, // would change, disarmed: it stays as on program
        {"1 0", "0 1", SYS_OK, {}},    // already changes
        {"0 0", "0 0", SYS_OK, {}},    // already stays
        {"0 0", "0 2", SYS_RANGE, {}}, // no such arm value
        {"0 0", "1 1", SYS_OK, {}},    // M/E 2's key
    };
    for (const auto& c : cases) {
        Event(me1, 141, std::string("1 0 0 ") + c.modes);
        ClearAll();
        EXPECT_EQ(Event(me1, 144, c.arm), c.status) << c.modes << " / " << c.arm;
        EXPECT_EQ(Values(DL_PSTMode), c.pstMode) << c.modes << " / " << c.arm;
    }
}

TEST_F(MERows, outOfRangeAndForeignEventsAreRefusedOrIgnored) {
    MixerEffect& me1 = mgr->GetRow(0);
    const struct {
        int event;
        const char* text;
        int status;
    } cases[] = {
        {312, "1 0 2", SYS_RANGE},
        {144, "0 2", SYS_RANGE},
        {310, "1 1 0 0 0 0", SYS_MISSING_IF},
        {317, "1 1 0", SYS_MISSING_IF},
        {60, "1 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", SYS_FAILURE},
        {999, "1 0 0", SYS_OK},
        {312, "1 1 1", SYS_OK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Event(me1, c.event, c.text), c.status) << c.event << " " << c.text;
}

TEST_F(MERows, aMemoryRecallSetsTheBusesFromTheStoredButtons) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData store("<CtrlMEM Num=\"0\"><ME Num=\"0\"><PGMSrc>2</PGMSrc><PSTSrc>3</PSTSrc></ME></CtrlMEM>", &status);
    ASSERT_EQ(status, SYS_OK);
    CtrlMemSettings memory(GetBusTranslator(), GetTallyMgr());
    ASSERT_GE(memory.FromXML(store, true), 0);
    auto recalled = std::make_unique<FrameSettings>();
    recalled->GetMECardSettings().GetFMESettings(0)->GetBGSettings()->UnSetAll();

    EXPECT_EQ(mgr->HandlePresetRecall(recalled.get(), &memory), SYS_OK);
    BGSettings* bg = recalled->GetMECardSettings().GetFMESettings(0)->GetBGSettings();
    EXPECT_EQ(bg->GetPGMSrcSettings()->GetXPTInput(), 21);
    EXPECT_EQ(bg->GetPSTSrcSettings()->GetXPTInput(), 21) << "the background is not armed: preview follows program";
    EXPECT_EQ(mgr->GetPVWBusInfo(0).GetXPTInput(), 27) << "the preview bus shows the stored preview button";
    EXPECT_EQ(mgr->GetPGMLastBtn(0), 2);
    EXPECT_EQ(mgr->GetPVWLastBtn(0), 3);
}

TEST_F(MERows, aRecallWithTheBackgroundArmedTakesTheStoredPreviewButtonAndLeavesTheOutputsAlone) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData store("<CtrlMEM Num=\"0\"><ME Num=\"1\"><PGMSrc>2</PGMSrc><PSTSrc>3</PSTSrc></ME></CtrlMEM>", &status);
    CtrlMemSettings memory(GetBusTranslator(), GetTallyMgr());
    ASSERT_GE(memory.FromXML(store, true), 0);
    auto recalled = std::make_unique<FrameSettings>();
    FMESettings* me2 = recalled->GetMECardSettings().GetFMESettings(1);
    me2->GetBGSettings()->UnSetAll();
    me2->GetBGSettings()->SetArmMode(MODE_ON);
    ASSERT_TRUE(me2->GetMESettings()->GetPGMOutputSettings()->GetTestPatternSettings()->AnythingSet());

    mgr->HandlePresetRecall(recalled.get(), &memory);
    EXPECT_EQ(me2->GetBGSettings()->GetPGMSrcSettings()->GetXPTInput(), 21);
    EXPECT_EQ(me2->GetBGSettings()->GetPSTSrcSettings()->GetXPTInput(), 27);
    for (OutputSettings* output :
         {me2->GetMESettings()->GetPGMOutputSettings(), me2->GetMESettings()->GetPSTOutputSettings(),
          me2->GetMESettings()->GetCLNOutputSettings()}) {
        EXPECT_FALSE(output->GetTestPatternSettings()->AnythingSet());
        EXPECT_FALSE(output->GetRasterBoxSettings()->AnythingSet());
    }
    EXPECT_EQ(mgr->GetPVWLastBtn(1), 3);
    EXPECT_EQ(mgr->GetPVWLastBtn(0), BUTTON_IDX_NONE) << "M/E 1's part is not in the register";
}

TEST_F(MERows, theME2ControlButtonMovesThePanelToME2AndHandsOverTheShifts) {
    GetSystemVars()->SetMasterME2CtrlMode(true);
    GetSystemVars()->SetME2CtrlPanelMode(false);
    mgr->SetShiftLatching(false);
    Press(0, me_obj::kProgramShift, 0);

    EXPECT_EQ(Event(*mgr, 344, "0 1 0 3 1"), SYS_OK);
    EXPECT_TRUE(GetSystemVars()->GetME2CtrlPanelMode());
    eLEDValue shift = LED_DARK;
    mgr->GetRow(1).GetShiftBtnValue(me_obj::kProgramShift, &shift);
    EXPECT_EQ(shift, LED_ON) << "M/E 2 takes the held shift";
    mgr->GetRow(0).GetShiftBtnValue(me_obj::kProgramShift, &shift);
    EXPECT_EQ(shift, LED_OFF);

    Release(0, me_obj::kProgramShift, 0);
    mgr->GetRow(1).GetShiftBtnValue(me_obj::kProgramShift, &shift);
    EXPECT_EQ(shift, LED_OFF) << "the release reaches M/E 2";
    ClearAll();
    Click(0, me_obj::kProgramBus, 2);
    ASSERT_FALSE(Docs().empty());
    EXPECT_NE(Docs()[0].find("<FME Num=\"1\">"), std::string::npos) << "row 0 of the panel now drives M/E 2";

    EXPECT_EQ(Event(*mgr, 344, "0 1 0 3 0"), SYS_OK);
    EXPECT_EQ(Event(*mgr, 344, "0 1 1 3 1"), SYS_OK);
    EXPECT_EQ(Event(*mgr, 344, "0 1 0"), SYS_OK);
    EXPECT_TRUE(GetSystemVars()->GetME2CtrlPanelMode()) << "releases, transitions and short texts change nothing";
    GetSystemVars()->SetME2CtrlPanelMode(false);
    GetSystemVars()->SetMasterME2CtrlMode(false);
}

TEST_F(MERows, aRecalledButtonOnTheFollowingMEsOutputGivesBlack) {
    GetBusTranslator()->SetInputInfo(5, Xpt(29), false, true);
    tag_eSysErrors status = SYS_OK;
    FrameXMLData store("<CtrlMEM Num=\"0\"><ME Num=\"0\"><PGMSrc>5</PGMSrc></ME></CtrlMEM>", &status);
    CtrlMemSettings memory(GetBusTranslator(), GetTallyMgr());
    ASSERT_GE(memory.FromXML(store, true), 0);
    auto recalled = std::make_unique<FrameSettings>();
    mgr->HandlePresetRecall(recalled.get(), &memory);
    const SrcSettings* program = recalled->GetMECardSettings().GetFMESettings(0)->GetBGSettings()->GetPGMSrcSettings();
    EXPECT_EQ(program->GetSrcType(), SRC_TYPE_MATTE);
    EXPECT_EQ(program->GetMatteY(), 4096);
}

} // namespace

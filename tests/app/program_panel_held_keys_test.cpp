// The running program against the fake frame, driven at the hardware panel's keys: a held custom key's release ends
// the function its press began, whatever the touch screen did to the key's mapping or to its row meanwhile. A Freeze
// that is never let go would freeze every later source pressed.
#include "ProgramPageSession.h"

#include "foundation/CustomMapsIF.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "gui/kit/DUZUtilities.h"
#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "panel/HalfMixer.h"
#include "panel/HalfMixerTBarPanel.h"
#include "panel/MixerEffectObjects.h"
#include "remote/RemotePanelEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr eCustomObj kCustomButton{0};
constexpr eMixerObj kKeyBus = me_obj::kKeyBus;
constexpr eMixerObj kKeySelect = me_obj::kKeySelect;
// The stand-alone section's button 0 is Freeze in the default maps.
constexpr int kStandAloneFreeze = 0;
// On an M/E row in custom bus mode, key-bus button 1 is button 0 of its custom bus.
constexpr int kMECustomButton = 1;

bool IsFreeze(const std::string& document) {
    return document.find("<FreezeMode>") != std::string::npos;
}

void SendAsPage(const char* device, const char* property, const char* value) {
    DUZUtilities::FrameSetValue(QString::fromLatin1(device), QString::fromLatin1(property), QString::fromLatin1(value));
}

// The panel's keys as the driver delivers them to the hub.
class PanelKeys {
public:
    explicit PanelKeys(CtrlMain& hub) : m_hub(hub) {}
    void custom(eButtonState state) { m_hub.ButtonEvent(0, kCustomButton, state, kStandAloneFreeze); }
    void meCustom(eButtonState state) { m_hub.ButtonEvent(0, kKeyBus, state, kMECustomButton); }
    void selectKey() {
        m_hub.ButtonEvent(0, kKeySelect, BUTTON_PRESSED, 0);
        m_hub.ButtonEvent(0, kKeySelect, BUTTON_RELEASED, 0);
    }
    // Presses and releases a half M/E program source; the documents sent until the release are the press's.
    void programSource(int button) {
        m_hub.ButtonEvent(0, HalfMixer::kProgramRow, BUTTON_PRESSED, button);
        m_hub.ButtonEvent(0, HalfMixer::kProgramRow, BUTTON_RELEASED, button);
    }

private:
    CtrlMain& m_hub;
};

// M/E 1 in custom bus mode with its custom button 1 mapped to Freeze.
void MECustomFreeze(PanelKeys& keys) {
    SendAsPage("6", prop::USR_SetPrefProperty, "1");
    SendAsPage("1", prop::CB_MapButton, "0,0,1");
    keys.selectKey();
    keys.selectKey();
}

struct HeldFreezeCase {
    const char* name;
    bool onMERow;
    // What the touch screen changes while the key is held.
    std::function<void()> change;
};

TEST(ProgramPanelHeldKeys, aHeldFreezesReleaseEndsItWhateverTheKeyOrItsRowBecameMeanwhile) {
    const std::vector<HeldFreezeCase> cases = {
        {"unmapped", false, [] { SendAsPage("0,0", prop::CB_UnmapButton, ""); }},
        {"mapped to a transition", false, [] { SendAsPage("0", prop::CB_MapButton, "0,1,2"); }},
        {"bus unmapped", false, [] { SendAsPage("0", prop::CB_UnmapBus, ""); }},
        {"empty bus copied onto it", false, [] { getGuiCustomMaps()->CopyCustomMap(3, 0); }},
        {"M/E 1 locked out", true, [] { SendAsPage("8", prop::USR_SetPrefProperty, "1"); }},
        {"custom M/E 1 turned off", true, [] { SendAsPage("6", prop::USR_SetPrefProperty, "0"); }},
    };
    for (const HeldFreezeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramPageSession session;
        ASSERT_TRUE(session.start());
        CtrlMain* hub = GetCtrlMainMgr();
        ASSERT_NE(hub, nullptr);
        PanelKeys keys(*hub);
        if (c.onMERow)
            MECustomFreeze(keys);
        const auto hold = [&](eButtonState state) { c.onMERow ? keys.meCustom(state) : keys.custom(state); };

        // Held, the key freezes the source pressed.
        hold(BUTTON_PRESSED);
        session.frame().ClearReceived();
        keys.programSource(2);
        ASSERT_TRUE(session.waitForCommand(IsFreeze).has_value()) << "the held key froze nothing";

        c.change();
        hold(BUTTON_RELEASED);

        session.frame().ClearReceived();
        keys.programSource(3);
        ASSERT_TRUE(session.waitForCommand([](const std::string&) { return true; }).has_value());
        for (const std::string& document : session.frame().Received(FakeFrame::Link::Command))
            EXPECT_FALSE(IsFreeze(document)) << document;
    }
}

// A shift that does not latch is on only while held: its release turns it off even when shifts were made to latch,
// or the row locked out, meanwhile. A shift left on would send the shifted button's source for every later press.
// A section's bus row (the program bus; the aux section's input row) and its shift, as the driver delivers them,
// and the bus's last button as the section records it.
struct ShiftSection {
    std::function<void(eButtonState, int)> bus;
    std::function<void(eButtonState)> shift;
    std::function<int()> lastButton;
};

constexpr auto kAuxInputRow = static_cast<eAUXObj>(0);
constexpr auto kAuxInputShift = static_cast<eAUXObj>(6);

const ShiftSection kME1{
    [](eButtonState state, int button) { GetCtrlMainMgr()->ButtonEvent(0, me_obj::kProgramBus, state, button); },
    [](eButtonState state) { GetCtrlMainMgr()->ButtonEvent(0, me_obj::kProgramShift, state, 0); },
    [] { return GetCtrlMainMgr()->GetPGMLastBtn(MIXER_PANEL, 0); }};
const ShiftSection kHalfME{
    [](eButtonState state, int button) { GetCtrlMainMgr()->ButtonEvent(0, HalfMixer::kProgramRow, state, button); },
    [](eButtonState state) { GetCtrlMainMgr()->ButtonEvent(0, HalfMixer::kProgramShift, state, 0); },
    [] { return GetCtrlMainMgr()->GetPGMLastBtn(HALF_MIXER_PANEL, 0); }};
const ShiftSection kAux{
    [](eButtonState state, int button) { GetCtrlMainMgr()->ButtonEvent(0, kAuxInputRow, state, button); },
    [](eButtonState state) { GetCtrlMainMgr()->ButtonEvent(0, kAuxInputShift, state, 0); },
    [] { return GetCtrlMainMgr()->GetAUXLastBtn(0); }};

struct HeldShiftCase {
    const char* name;
    const ShiftSection& section;
    std::function<void()> change;
    std::function<void()> after;
};

TEST(ProgramPanelHeldKeys, aHeldShiftsReleaseEndsItWhateverTheLatchingOrTheRowBecameMeanwhile) {
    const std::vector<HeldShiftCase> cases = {
        {"latching turned on", kME1, [] { SendAsPage("11", prop::USR_SetPrefProperty, "1"); }, [] {}},
        {"M/E 1 locked out", kME1, [] { SendAsPage("8", prop::USR_SetPrefProperty, "1"); },
         [] { SendAsPage("8", prop::USR_SetPrefProperty, "0"); }},
        {"program bus locked out", kHalfME, [] { SendAsPage("10", prop::USR_SetPrefProperty, "1"); },
         [] { SendAsPage("10", prop::USR_SetPrefProperty, "0"); }},
        {"aux: latching turned on", kAux, [] { SendAsPage("11", prop::USR_SetPrefProperty, "1"); }, [] {}},
    };
    for (const HeldShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramPageSession session;
        ASSERT_TRUE(session.start());
        ASSERT_NE(GetCtrlMainMgr(), nullptr);
        const auto programButton = [&](int button) {
            session.frame().ClearReceived();
            for (eButtonState state : {BUTTON_PRESSED, BUTTON_RELEASED})
                c.section.bus(state, button);
            return c.section.lastButton();
        };
        const auto& shift = c.section.shift;
        SendAsPage("11", prop::USR_SetPrefProperty, "0");
        // Held, the shift makes button 1 the shifted button 11.
        shift(BUTTON_PRESSED);
        ASSERT_EQ(programButton(1), 11);

        c.change();
        shift(BUTTON_RELEASED);
        c.after();

        EXPECT_EQ(programButton(1), 1) << "the shift stayed on";
    }
}

// A locked-out section's key pressed and let go acts on nothing: only a release whose press was taken before the
// lock-out began gets through. Letting go of an unlit MIX or WIPE chooses the transition type, so a release let
// through alone would change the locked bank's transition.
struct LockedOutKeysCase {
    const char* name;
    const char* lockOut;
    std::function<void(eButtonState, bool)> effect; // wipe or mix
    std::function<void(eButtonState)> otherCut;
};

bool IsTransType(const std::string& document) {
    return document.find("<TransType>") != std::string::npos;
}

TEST(ProgramPanelHeldKeys, aLockedOutSectionsKeysPressedAndLetGoSendNothing) {
    const std::vector<LockedOutKeysCase> cases = {
        {"half M/E, Lockout PGM", "10",
         [](eButtonState state, bool wipe) {
             GetCtrlMainMgr()->ButtonEvent(0, wipe ? HalfMixerTBarPanel::kWipe : HalfMixerTBarPanel::kMix, state, 0);
         },
         [](eButtonState state) { GetCtrlMainMgr()->ButtonEvent(0, me_obj::kCut, state, 0); }},
        {"M/E 1, Lockout M/E 1", "8",
         [](eButtonState state, bool wipe) {
             GetCtrlMainMgr()->ButtonEvent(0, wipe ? me_obj::kWipe : me_obj::kMix, state, 0);
         },
         [](eButtonState state) { GetCtrlMainMgr()->ButtonEvent(0, HalfMixerTBarPanel::kCut, state, 0); }},
    };
    for (const LockedOutKeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramPageSession session;
        ASSERT_TRUE(session.start());
        ASSERT_NE(GetCtrlMainMgr(), nullptr);
        SendAsPage(c.lockOut, prop::USR_SetPrefProperty, "1");

        session.frame().ClearReceived();
        // One of the two is unlit, whichever type is in force.
        for (bool wipe : {true, false}) {
            c.effect(BUTTON_PRESSED, wipe);
            c.effect(BUTTON_RELEASED, wipe);
        }
        // The other section's CUT, sent after them on the same link, shows that all they sent has arrived.
        c.otherCut(BUTTON_PRESSED);
        c.otherCut(BUTTON_RELEASED);
        ASSERT_TRUE(session.waitForCommand([](const std::string& d) { return d.find("<Cut") != std::string::npos; })
                        .has_value());
        for (const std::string& document : session.frame().Received(FakeFrame::Link::Command))
            EXPECT_FALSE(IsTransType(document)) << document;
    }
}

// A held custom key mapped to DSK FX holds the half M/E's effect trigger; its release lets go of it, whatever became
// of the key's mapping or of the section meanwhile. A trigger left held keeps MIX and WIPE from choosing the type.
TEST(ProgramPanelHeldKeys, aHeldDSKEffectsReleaseLetsGoOfTheTriggerWhateverTheKeyBecameMeanwhile) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"unmapped", [] { SendAsPage("0,0", prop::CB_UnmapButton, ""); }},
        {"mapped to Freeze", [] { SendAsPage("0", prop::CB_MapButton, "0,0,1"); }},
        {"program bus locked out", [] { SendAsPage("10", prop::USR_SetPrefProperty, "1"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ProgramPageSession session;
        ASSERT_TRUE(session.start());
        CtrlMain* hub = GetCtrlMainMgr();
        ASSERT_NE(hub, nullptr);
        SendAsPage("0", prop::CB_MapButton, "0,0,4");
        hub->ButtonEvent(0, kCustomButton, BUTTON_PRESSED, kStandAloneFreeze);
        change();
        hub->ButtonEvent(0, kCustomButton, BUTTON_RELEASED, kStandAloneFreeze);
        SendAsPage("10", prop::USR_SetPrefProperty, "0");

        session.frame().ClearReceived();
        for (const eHalfMixerObj effect : {HalfMixerTBarPanel::kWipe, HalfMixerTBarPanel::kMix}) {
            hub->ButtonEvent(0, effect, BUTTON_PRESSED, 0);
            hub->ButtonEvent(0, effect, BUTTON_RELEASED, 0);
        }
        EXPECT_TRUE(session.waitForCommand(IsTransType).has_value()) << "the effect trigger is still held";
    }
}

// Every key the panel can hold, each held while a touch page, the frame or another key changes what
// the key is bound to: its release ends what its press began, on the section and rows that took the press, and acts
// on nothing the press never reached. Each row checks afterwards that nothing the press began is left on.
class HeldKeyRig {
public:
    explicit HeldKeyRig(ProgramPageSession& session) : m_session(session), m_hub(*GetCtrlMainMgr()) {}

    void me(eMixerObj object, eButtonState state, int index = 0) { m_hub.ButtonEvent(0, object, state, index); }
    void half(eHalfMixerObj object, eButtonState state, int index = 0) { m_hub.ButtonEvent(0, object, state, index); }
    void aux(eAUXObj object, eButtonState state, int index = 0) { m_hub.ButtonEvent(0, object, state, index); }
    void custom(eButtonState state, int button) { m_hub.ButtonEvent(0, kCustomButton, state, button); }
    void click(const std::function<void(eButtonState)>& key) {
        key(BUTTON_PRESSED);
        key(BUTTON_RELEASED);
    }

    // The stand-alone section's M/E 2 CONTROL (button 6 in the default maps): the panel's M/E row changes M/E.
    void me2Control() {
        SystemVars* vars = GetSystemVars();
        const bool before = vars->GetME2CtrlPanelMode();
        click([&](eButtonState state) { custom(state, kStandAloneME2Control); });
        EXPECT_TRUE(ProcessEventsUntil([&] { return vars->GetME2CtrlPanelMode() != before; }))
            << "M/E 2 CONTROL did not hand the row over";
    }
    // The frame reports the M/E lock on or off.
    void meLock(bool on) {
        const std::string lock = on ? "1" : "0";
        m_session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><MELock>" + lock + "</MELock></Frame>");
        EXPECT_TRUE(ProcessEventsUntil([&] { return (GetFrameSettings()->GetMELockMode() != 0) == on; }))
            << "the M/E lock was not reported";
    }
    static void preference(int index, bool on) {
        SendAsPage(std::to_string(index).c_str(), prop::USR_SetPrefProperty, on ? "1" : "0");
    }
    // The Aux page's multi-select mode and selection (aux numbers from 1).
    static void auxMultiSelect() { SendAsPage("0", prop::AUX_OutMultipleSelectMode, "1"); }
    static void auxSelect(const char* numbers) { SendAsPage(numbers, prop::AUX_OutSel, ""); }

    // Program button 1 of the M/E row (pressed and let go), then the program bus's last button on M/E 1 and M/E 2.
    std::pair<int, int> meProgramButton1() {
        click([&](eButtonState state) { me(me_obj::kProgramBus, state, 1); });
        return {m_hub.GetPGMLastBtn(MIXER_PANEL, 0), m_hub.GetPGMLastBtn(MIXER_PANEL, 1)};
    }
    // Input button 1 of the aux section with one aux (number from 1) selected alone, then its last button.
    int auxInputButton1(int aux) {
        auxSelect(std::to_string(aux).c_str());
        click([&](eButtonState state) { this->aux(kAuxInputRow, state, 1); });
        return m_hub.GetAUXLastBtn(aux - 1);
    }
    // Input button `button` of the aux section on the selection as it is, then aux `aux`'s (from 1) last button.
    int auxInputPressed(int button, int aux) {
        click([&](eButtonState state) { this->aux(kAuxInputRow, state, button); });
        return m_hub.GetAUXLastBtn(aux - 1);
    }
    // Input button `button` with one aux (number from 1) selected alone, then its last button.
    int auxInputAlone(int aux, int button) {
        auxSelect(std::to_string(aux).c_str());
        return auxInputPressed(button, aux);
    }
    // The freeze mode a half M/E program source pressed now is sent with: 1 frozen, 0 unfrozen, -1 neither.
    int sourceFreezeMode() {
        m_session.frame().ClearReceived();
        click([&](eButtonState state) { half(HalfMixer::kProgramRow, state, 3); });
        const std::optional<std::string> document = m_session.waitForCommand(IsFreeze, 2000);
        if (!document)
            return -1;
        return document->find("<FreezeMode>1") != std::string::npos ? 1 : 0;
    }
    // Whether a half M/E program source pressed now is frozen.
    bool sourceFrozen() {
        m_session.frame().ClearReceived();
        click([&](eButtonState state) { half(HalfMixer::kProgramRow, state, 3); });
        return m_session.waitForCommand(IsFreeze, 2000).has_value();
    }
    // Whether the half M/E's effect trigger is held: MIX and WIPE pressed and let go choose no transition type then.
    bool effectTriggerHeld() {
        m_session.frame().ClearReceived();
        for (const eHalfMixerObj effect : {HalfMixerTBarPanel::kWipe, HalfMixerTBarPanel::kMix})
            click([&](eButtonState state) { half(effect, state); });
        const std::vector<std::string> sent = sentUntilCut();
        return std::none_of(sent.begin(), sent.end(), IsTransType);
    }
    // The documents sent until a CUT of the half M/E, sent after them on the same link, has arrived.
    std::vector<std::string> sentUntilCut() {
        click([&](eButtonState state) { half(HalfMixerTBarPanel::kCut, state); });
        EXPECT_TRUE(m_session.waitForCommand([](const std::string& d) { return d.find("<Cut") != std::string::npos; })
                        .has_value());
        return m_session.frame().Received(FakeFrame::Link::Command);
    }
    ProgramPageSession& session() { return m_session; }

    static constexpr int kStandAloneME2Control = 6;

private:
    ProgramPageSession& m_session;
    CtrlMain& m_hub;
};

bool ChangesME2TransitionType(const std::string& document) {
    const std::size_t me2 = document.find("<FME Num=\"1\">");
    return me2 != std::string::npos && document.find("<TransType>", me2) != std::string::npos;
}

struct HeldKeyCase {
    const char* name;
    std::function<void(HeldKeyRig&)> setUp;
    std::function<void(HeldKeyRig&, eButtonState)> key;
    std::function<void(HeldKeyRig&)> meanwhile;
    std::function<void(HeldKeyRig&)> check;
};

void ShiftsDoNotLatch(HeldKeyRig&) {
    HeldKeyRig::preference(11, false);
}

void LockedMEs(HeldKeyRig& rig) {
    ShiftsDoNotLatch(rig);
    rig.meLock(true);
}

void MEsNotLocked(HeldKeyRig& rig) {
    rig.meLock(false);
}

void BothMEsUnshifted(HeldKeyRig& rig) {
    rig.meLock(true);
    EXPECT_EQ(rig.meProgramButton1(), std::make_pair(1, 1)) << "a shift stayed on";
}

void MEProgramShift(HeldKeyRig& rig, eButtonState state) {
    rig.me(me_obj::kProgramShift, state);
}

void NoTransitionTypeOnME2(HeldKeyRig& rig) {
    for (const std::string& document : rig.sentUntilCut())
        EXPECT_FALSE(ChangesME2TransitionType(document)) << document;
}

void AuxesOneAndTwoSelected(HeldKeyRig& rig) {
    ShiftsDoNotLatch(rig);
    HeldKeyRig::auxMultiSelect();
    HeldKeyRig::auxSelect("1,2");
}

void AuxInputShift(HeldKeyRig& rig, eButtonState state) {
    rig.aux(kAuxInputShift, state);
}

void BothAuxesUnshifted(HeldKeyRig& rig) {
    EXPECT_EQ(rig.auxInputButton1(1), 1) << "aux 1's shift stayed on";
    EXPECT_EQ(rig.auxInputButton1(2), 1) << "aux 2's shift stayed on";
}

// Custom ME1 allowed, M/E 1's key buses shown (key 1 selected).
void MEKeyBusesWithCustomAllowed(HeldKeyRig& rig) {
    ShiftsDoNotLatch(rig);
    HeldKeyRig::preference(6, true);
}

void MEKeyShift(HeldKeyRig& rig, eButtonState state) {
    rig.me(me_obj::kKeyShift, state);
}

// KEY SELECT from key 1 past key 2 to the row's custom section.
void SelectMECustom(HeldKeyRig&) {
    PanelKeys keys(*GetCtrlMainMgr());
    keys.selectKey();
    keys.selectKey();
}

// Back from the custom section to key 1, key-bus button 1 takes key 1's unshifted source.
void KeyBusesUnshifted(HeldKeyRig& rig) {
    PanelKeys(*GetCtrlMainMgr()).selectKey();
    rig.click([&](eButtonState state) { rig.me(me_obj::kKeyBus, state, 1); });
    EXPECT_EQ(GetCtrlMainMgr()->GetKeyCutLastBtn(MIXER_PANEL, 0, 0), 1) << "the key buses' shift stayed on";
}

void MECustomFreezeMode(HeldKeyRig& rig) {
    ShiftsDoNotLatch(rig);
    PanelKeys keys(*GetCtrlMainMgr());
    MECustomFreeze(keys);
}

// On a fresh program: the set-up, the key pressed, what happens while it is held, the key let go, the check.
void RunHeldKeyCase(const HeldKeyCase& c) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    ASSERT_NE(GetCtrlMainMgr(), nullptr);
    HeldKeyRig rig(session);
    if (c.setUp)
        c.setUp(rig);
    if (c.key)
        c.key(rig, BUTTON_PRESSED);
    c.meanwhile(rig);
    if (c.key)
        c.key(rig, BUTTON_RELEASED);
    c.check(rig);
}

TEST(ProgramPanelHeldKeys, everyHeldKeysReleaseEndsWhatItsPressBeganWhereItBeganIt) {
    const std::vector<HeldKeyCase> cases = {
        {"M/E row PGM shift on both locked M/Es, the frame reports the M/E lock off", LockedMEs, MEProgramShift,
         [](HeldKeyRig& rig) { rig.meLock(false); }, BothMEsUnshifted},
        {"M/E row PGM shift on both locked M/Es, User Preferences locks M/E 2 out", LockedMEs, MEProgramShift,
         [](HeldKeyRig&) { HeldKeyRig::preference(9, true); },
         [](HeldKeyRig& rig) {
             HeldKeyRig::preference(9, false);
             BothMEsUnshifted(rig);
         }},
        {"M/E row PGM shift, M/E 2 CONTROL pressed: the shift goes with the panel, and so does its release",
         ShiftsDoNotLatch, MEProgramShift, [](HeldKeyRig& rig) { rig.me2Control(); },
         [](HeldKeyRig& rig) {
             EXPECT_EQ(rig.meProgramButton1().second, 1) << "M/E 2's shift stayed on";
             rig.me2Control();
             EXPECT_EQ(rig.meProgramButton1().first, 1) << "M/E 1's shift stayed on";
         }},
        {"M/E row WIPE held on M/E 1, M/E 2 CONTROL pressed", MEsNotLocked,
         [](HeldKeyRig& rig, eButtonState state) { rig.me(me_obj::kWipe, state); },
         [](HeldKeyRig& rig) {
             rig.me2Control();
             rig.session().frame().ClearReceived();
         },
         NoTransitionTypeOnME2},
        {"M/E row MIX held on M/E 1, M/E 2 CONTROL pressed", MEsNotLocked,
         [](HeldKeyRig& rig, eButtonState state) { rig.me(me_obj::kMix, state); },
         [](HeldKeyRig& rig) {
             rig.me2Control();
             rig.session().frame().ClearReceived();
         },
         NoTransitionTypeOnME2},
        {"aux INPUT shift on aux 1's row, the Aux page takes aux 1 out of the selection", AuxesOneAndTwoSelected,
         AuxInputShift, [](HeldKeyRig&) { HeldKeyRig::auxSelect("2"); }, BothAuxesUnshifted},
        {"aux INPUT shift latched on aux 2 alone, aux 1 added, Shift Latching turned off",
         [](HeldKeyRig& rig) {
             HeldKeyRig::preference(11, true);
             HeldKeyRig::auxMultiSelect();
             HeldKeyRig::auxSelect("2");
             rig.click([&](eButtonState state) { AuxInputShift(rig, state); });
             HeldKeyRig::auxSelect("1,2");
         },
         nullptr, [](HeldKeyRig&) { HeldKeyRig::preference(11, false); }, BothAuxesUnshifted},
        {"M/E 1 custom section's shift, User Preferences turns Custom ME1 off", MECustomFreezeMode,
         [](HeldKeyRig& rig, eButtonState state) { rig.me(me_obj::kKeyShift, state); },
         [](HeldKeyRig&) { HeldKeyRig::preference(6, false); },
         [](HeldKeyRig& rig) {
             PanelKeys keys(*GetCtrlMainMgr());
             MECustomFreeze(keys);
             keys.meCustom(BUTTON_PRESSED);
             EXPECT_TRUE(rig.sourceFrozen()) << "custom button 1 no longer freezes";
             keys.meCustom(BUTTON_RELEASED);
         }},
        {"M/E row KEY shift on the key buses, KEY SELECT turns the row to its custom section",
         MEKeyBusesWithCustomAllowed, MEKeyShift, SelectMECustom, KeyBusesUnshifted},
        {"M/E row KEY shift latched on the key buses, the row in custom mode, Shift Latching turned off",
         [](HeldKeyRig& rig) {
             HeldKeyRig::preference(11, true);
             HeldKeyRig::preference(6, true);
             rig.click([&](eButtonState state) { MEKeyShift(rig, state); });
             SelectMECustom(rig);
         },
         nullptr, [](HeldKeyRig&) { HeldKeyRig::preference(11, false); }, KeyBusesUnshifted},
        {"M/E 1 custom section's shift let go while a button of its shifted page is still held",
         [](HeldKeyRig& rig) {
             MECustomFreezeMode(rig);
             // The shifted page's button 1 (slot 11) chooses a transition type: pressing it freezes nothing.
             SendAsPage("1", prop::CB_MapButton, "10,1,2");
         },
         [](HeldKeyRig& rig, eButtonState state) { rig.me(me_obj::kKeyShift, state); },
         [](HeldKeyRig&) { PanelKeys(*GetCtrlMainMgr()).meCustom(BUTTON_PRESSED); },
         [](HeldKeyRig& rig) {
             PanelKeys keys(*GetCtrlMainMgr());
             keys.meCustom(BUTTON_RELEASED);
             keys.meCustom(BUTTON_PRESSED);
             EXPECT_TRUE(rig.sourceFrozen()) << "the custom section stayed on its shifted page";
             keys.meCustom(BUTTON_RELEASED);
         }},
        {"M/E 1 custom section's shift latched on, Shift Latching turned off",
         [](HeldKeyRig& rig) {
             HeldKeyRig::preference(11, true);
             PanelKeys keys(*GetCtrlMainMgr());
             MECustomFreeze(keys);
             rig.click([&](eButtonState state) { rig.me(me_obj::kKeyShift, state); });
         },
         nullptr, [](HeldKeyRig&) { HeldKeyRig::preference(11, false); },
         [](HeldKeyRig& rig) {
             PanelKeys keys(*GetCtrlMainMgr());
             keys.meCustom(BUTTON_PRESSED);
             EXPECT_TRUE(rig.sourceFrozen()) << "the custom section stayed on its shifted page";
             keys.meCustom(BUTTON_RELEASED);
         }},
        {"M/E 1 custom FRZ held, the stand-alone section's FRZ pressed and let go", MECustomFreezeMode,
         [](HeldKeyRig&, eButtonState state) { PanelKeys(*GetCtrlMainMgr()).meCustom(state); },
         [](HeldKeyRig& rig) {
             EXPECT_TRUE(rig.sourceFrozen()) << "the held FRZ froze nothing";
             rig.click([&](eButtonState state) { rig.custom(state, kStandAloneFreeze); });
             EXPECT_TRUE(rig.sourceFrozen()) << "FRZ ended while M/E 1's was still held";
         },
         [](HeldKeyRig& rig) { EXPECT_FALSE(rig.sourceFrozen()) << "FRZ outlived both keys"; }},
        {"M/E 1 custom FRZ held, a remote custom panel on M/E 1's custom bus clicks the same button",
         MECustomFreezeMode, [](HeldKeyRig&, eButtonState state) { PanelKeys(*GetCtrlMainMgr()).meCustom(state); },
         [](HeldKeyRig& rig) {
             // M/E 1's custom bus, button 1 (slot 0), as the remote panel's press hands it on.
             for (int state : {BUTTON_PRESSED, BUTTON_RELEASED})
                 ProgramRemotePanelEnv().HandleCustomButtonPress(1, 0, state);
             EXPECT_TRUE(rig.sourceFrozen()) << "FRZ ended while M/E 1's was still held";
         },
         [](HeldKeyRig& rig) { EXPECT_FALSE(rig.sourceFrozen()) << "FRZ outlived both keys"; }},
        {"M/E 1 custom FRZ pressed again with no release between (the release lost)", MECustomFreezeMode,
         [](HeldKeyRig&, eButtonState state) { PanelKeys(*GetCtrlMainMgr()).meCustom(state); },
         [](HeldKeyRig&) { PanelKeys(*GetCtrlMainMgr()).meCustom(BUTTON_PRESSED); },
         [](HeldKeyRig& rig) { EXPECT_FALSE(rig.sourceFrozen()) << "FRZ outlived the key"; }},
    };
    for (const HeldKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunHeldKeyCase(c);
    }
}

// The aux section's input keys 1 and 2 held together, as the driver delivers them.
void AuxInputsOneAndTwo(HeldKeyRig& rig, eButtonState state) {
    rig.aux(kAuxInputRow, state, 1);
    rig.aux(kAuxInputRow, state, 2);
}

void AuxOneAlone(HeldKeyRig& rig) {
    ShiftsDoNotLatch(rig);
    HeldKeyRig::auxSelect("1");
}

// A row that still counts keys held refuses a third: input 3 pressed alone on each aux is routed there.
void BothAuxesTakeInputThree(HeldKeyRig& rig) {
    EXPECT_EQ(rig.auxInputAlone(1, 3), 3) << "aux 1 still counts keys held";
    EXPECT_EQ(rig.auxInputAlone(2, 3), 3) << "aux 2 still counts keys held";
}

// M/E 1 in custom bus mode; button 1 of the shifted page (slot 11) is Freeze, of the unshifted page (slot 1) too.
void MEShiftedCustomFreeze(HeldKeyRig& rig) {
    MECustomFreezeMode(rig);
    SendAsPage("1", prop::CB_MapButton, "10,0,1");
}

void MECustomKey(HeldKeyRig&, eButtonState state) {
    PanelKeys(*GetCtrlMainMgr()).meCustom(state);
}

void StandAloneFreezeKey(HeldKeyRig& rig, eButtonState state) {
    rig.custom(state, kStandAloneFreeze);
}

// The stand-alone section's button 0 mapped to DSK FX: held, it holds the half M/E's effect trigger.
void StandAloneDSKEffect(HeldKeyRig&) {
    SendAsPage("0", prop::CB_MapButton, "0,0,4");
}

void EffectTriggerLetGo(HeldKeyRig& rig) {
    EXPECT_FALSE(rig.effectTriggerHeld()) << "the effect trigger outlived its key";
}

void NothingFrozen(HeldKeyRig& rig) {
    EXPECT_EQ(rig.sourceFreezeMode(), -1) << "a freeze function outlived its key";
}

// The columns of the held-key table beyond the lock-outs and M/E 2 CONTROL: what happens between a key's press and
// its release.
enum class Between { PagePicksAnotherRowOrAux, Remap, SecondSource, PressRefused };

const char* ColumnName(Between between) {
    switch (between) {
    case Between::PagePicksAnotherRowOrAux:
        return "a page picks another row or aux";
    case Between::Remap:
        return "a remap";
    case Between::SecondSource:
        return "a second source on the same function";
    case Between::PressRefused:
        return "a press refused";
    }
    return "";
}

struct HeldKeyCell {
    const char* key;
    Between between;
    HeldKeyCase c;
};

TEST(ProgramPanelHeldKeys, aHeldKeysReleaseEndsItsPressAcrossAPagesPickARemapASecondSourceOrARefusedPress) {
    const std::vector<HeldKeyCell> cells = {
        {"aux input keys",
         Between::PagePicksAnotherRowOrAux,
         {"inputs 1 and 2 held on aux 1, the Aux page picks aux 2", AuxOneAlone, AuxInputsOneAndTwo,
          [](HeldKeyRig&) { HeldKeyRig::auxSelect("2"); }, BothAuxesTakeInputThree}},
        {"aux input keys",
         Between::PagePicksAnotherRowOrAux,
         {"inputs 1 and 2 held on auxes 1 and 2, the Aux page takes aux 1 out of the selection", AuxesOneAndTwoSelected,
          AuxInputsOneAndTwo, [](HeldKeyRig&) { HeldKeyRig::auxSelect("2"); }, BothAuxesTakeInputThree}},
        {"aux INPUT shift",
         Between::PagePicksAnotherRowOrAux,
         {"held, the Aux page picks aux 2 alone (single select)", AuxOneAlone, AuxInputShift,
          [](HeldKeyRig& rig) {
              HeldKeyRig::auxSelect("2");
              EXPECT_EQ(rig.auxInputPressed(1, 2), 11) << "the held shift did not go with the selection";
          },
          BothAuxesUnshifted}},
        {"aux INPUT shift",
         Between::PagePicksAnotherRowOrAux,
         {"held, the Aux page changes the multiple selection 1,2 to 2", AuxesOneAndTwoSelected, AuxInputShift,
          [](HeldKeyRig& rig) {
              HeldKeyRig::auxSelect("2");
              EXPECT_EQ(rig.auxInputPressed(1, 2), 11) << "the held shift did not go with the selection";
          },
          BothAuxesUnshifted}},
        {"aux INPUT shift",
         Between::PagePicksAnotherRowOrAux,
         {"held, the Aux page changes the multiple selection 2 to 1,2",
          [](HeldKeyRig& rig) {
              AuxesOneAndTwoSelected(rig);
              HeldKeyRig::auxSelect("2");
          },
          AuxInputShift,
          [](HeldKeyRig& rig) {
              HeldKeyRig::auxSelect("1,2");
              EXPECT_EQ(rig.auxInputPressed(1, 1), 11) << "the held shift did not go with the selection";
          },
          BothAuxesUnshifted}},
        {"M/E custom key (shifted page)",
         Between::PagePicksAnotherRowOrAux,
         {"Freeze held on the shifted page, KEY SHIFT let go first: the section shows the unshifted page",
          [](HeldKeyRig& rig) {
              MEShiftedCustomFreeze(rig);
              MEKeyShift(rig, BUTTON_PRESSED);
          },
          MECustomKey,
          [](HeldKeyRig& rig) {
              MEKeyShift(rig, BUTTON_RELEASED);
              EXPECT_EQ(rig.sourceFreezeMode(), 1) << "the held key froze nothing";
          },
          NothingFrozen}},
        {"M/E custom key (shifted page)",
         Between::PagePicksAnotherRowOrAux,
         {"Freeze held on the latched shifted page, Shift Latching turned off",
          [](HeldKeyRig& rig) {
              MEShiftedCustomFreeze(rig);
              HeldKeyRig::preference(11, true);
              rig.click([&](eButtonState state) { MEKeyShift(rig, state); });
          },
          MECustomKey, [](HeldKeyRig&) { HeldKeyRig::preference(11, false); }, NothingFrozen}},
        {"stand-alone custom FRZ",
         Between::Remap,
         {"held, Map Buttons remaps the button to Unfreeze", nullptr, StandAloneFreezeKey,
          [](HeldKeyRig& rig) {
              SendAsPage("0", prop::CB_MapButton, "0,0,2");
              EXPECT_EQ(rig.sourceFreezeMode(), 1) << "the held key's Freeze ended";
          },
          NothingFrozen}},
        {"M/E custom FRZ",
         Between::Remap,
         {"held, Map Buttons remaps the button to Unfreeze", MECustomFreezeMode, MECustomKey,
          [](HeldKeyRig& rig) {
              SendAsPage("1", prop::CB_MapButton, "0,0,2");
              EXPECT_EQ(rig.sourceFreezeMode(), 1) << "the held key's Freeze ended";
          },
          NothingFrozen}},
        {"stand-alone custom FRZ",
         Between::SecondSource,
         {"held, remapped to Unfreeze, then a remote custom panel on the same bus clicks the button", nullptr,
          StandAloneFreezeKey,
          [](HeldKeyRig& rig) {
              SendAsPage("0", prop::CB_MapButton, "0,0,2");
              for (int state : {BUTTON_PRESSED, BUTTON_RELEASED})
                  ProgramRemotePanelEnv().HandleCustomButtonPress(0, 0, state);
              EXPECT_EQ(rig.sourceFreezeMode(), 1) << "the remote click's Unfreeze took the held key's place";
          },
          NothingFrozen}},
        {"stand-alone custom FRZ",
         Between::SecondSource,
         {"held, a remote custom panel on the same bus clicks the button", nullptr, StandAloneFreezeKey,
          [](HeldKeyRig& rig) {
              for (int state : {BUTTON_PRESSED, BUTTON_RELEASED})
                  ProgramRemotePanelEnv().HandleCustomButtonPress(0, 0, state);
              EXPECT_EQ(rig.sourceFreezeMode(), 1) << "the remote click ended the held key's Freeze";
          },
          NothingFrozen}},
        {"stand-alone custom DSK FX",
         Between::SecondSource,
         {"held, a remote custom panel on the same bus clicks the button", StandAloneDSKEffect, StandAloneFreezeKey,
          [](HeldKeyRig& rig) {
              for (int state : {BUTTON_PRESSED, BUTTON_RELEASED})
                  ProgramRemotePanelEnv().HandleCustomButtonPress(0, 0, state);
              EXPECT_TRUE(rig.effectTriggerHeld()) << "the remote click let go of the held key's trigger";
          },
          EffectTriggerLetGo}},
        {"stand-alone custom DSK FX",
         Between::SecondSource,
         {"held, a remote custom panel on the same bus clicks another DSK FX button",
          [](HeldKeyRig& rig) {
              StandAloneDSKEffect(rig);
              SendAsPage("0", prop::CB_MapButton, "1,0,4");
          },
          StandAloneFreezeKey,
          [](HeldKeyRig& rig) {
              for (int state : {BUTTON_PRESSED, BUTTON_RELEASED})
                  ProgramRemotePanelEnv().HandleCustomButtonPress(0, 1, state);
              EXPECT_TRUE(rig.effectTriggerHeld()) << "the remote click let go of the held key's trigger";
          },
          EffectTriggerLetGo}},
        {"aux input keys",
         Between::PressRefused,
         {"inputs 1 and 2 held on aux 1, input 3 pressed (refused) and let go", AuxOneAlone, AuxInputsOneAndTwo,
          [](HeldKeyRig& rig) {
              const int before = GetCtrlMainMgr()->GetAUXLastBtn(0);
              EXPECT_EQ(rig.auxInputPressed(3, 1), before) << "a third key was taken";
          },
          BothAuxesTakeInputThree}},
        {"M/E custom key",
         Between::PressRefused,
         {"an unassigned key held, then mapped to Freeze, let go",
          [](HeldKeyRig& rig) {
              MECustomFreezeMode(rig);
              SendAsPage("1,0", prop::CB_UnmapButton, "");
          },
          MECustomKey, [](HeldKeyRig&) { SendAsPage("1", prop::CB_MapButton, "0,0,1"); }, NothingFrozen}},
    };
    for (const HeldKeyCell& cell : cells) {
        SCOPED_TRACE(std::string(cell.key) + " / " + ColumnName(cell.between) + ": " + cell.c.name);
        RunHeldKeyCase(cell.c);
    }
}

} // namespace

/*
 * Drives the frame's memory properties through SetValue, as an operator's page would, and checks
 * the registers, their files, the sent documents and the observer events. A property reaches the
 * controller's memory handler, which notifies its observers; the keypad here turns those events
 * into PresetMgr calls, and a recall then runs through the hub. A store or recall is therefore a
 * sequence: mode first, then number, then ENTER. The tests share one event list, filled by the
 * log, and clear it just before the step they look at.
 */
#include "memory/MemoryRig.h"

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "memory/PresetMgr.h"
#include "model/AuxMixer.h"
#include "support/MessageCapture.h"
#include "support/TaggedLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace memory_rig;
using Items = std::vector<std::string>;

// The panel hub of the memory rig, which also records the recalls prepared by shortcut key, and can act while a
// register is being recalled.
class MemoryHub : public FakeHub {
public:
    // The number is noted before the answer is given, so a refused recall still shows up in
    // prepared. That lets a test tell a key that was turned away early from one the memory section
    // refused.
    int SetForRemoteMemoryRecall(int n) override {
        prepared.push_back(n);
        return answer;
    }
    // The hook runs before the base class handles the recall, so whatever it sets arrives in the
    // middle of ENTER. The check is needed because calling an empty std::function throws.
    int HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* ctrl) override {
        if (duringRecall)
            duringRecall();
        return FakeHub::HandlePresetRecall(recalled, ctrl);
    }
    std::vector<int> prepared;
    // What the memory section answers a recall.
    int answer = 0;
    std::function<void()> duringRecall;
};

// What the panel's memory section does with the controller section's memory events: a chosen number becomes the
// register being stored or recalled, and ENTER stores or recalls it.
class MemoryKeypad : public FrameObserverInterface {
public:
    // A number event keeps the current mode and replaces only the register. ENTER acts only with
    // the value 1, and each such ENTER adds one result, so the length of results counts the stores
    // and recalls that were run. Since atoi gives 0 for text that is not a number, such text would
    // choose register 0.
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        PresetMgr& registers = *GetPresetMgr();
        const int value = std::atoi(text);
        if (event == CtrlMemoryHandler::kEventNum)
            registers.SetActiveMode(registers.GetActiveMode(), value, false);
        else if (event == CtrlMemoryHandler::kEventEnter && value == 1)
            results.push_back(registers.ProcessDataActive());
        return 0;
    }
    std::vector<int> results;
};

class MemoryProperties : public MemoryRig {
protected:
    // The rig comes first because the frame it provides is used right after. The cast reaches the
    // concrete handler, whose memory handler takes the observers; a null result ends the set-up
    // before anything is registered.
    void SetUp() override {
        MemoryRig::SetUp();
        SetCtrlMainMgr(&memoryHub);
        handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
        ASSERT_NE(handler, nullptr);
        handler->GetMemoryHandler().RegisterObserver(&keypad);
        handler->GetMemoryHandler().RegisterObserver(&log);
    }
    // The keypad and the log are members of the fixture, so they are taken off the handler before
    // the rig is torn down and before they are destroyed themselves.
    void TearDown() override {
        handler->GetMemoryHandler().UnRegisterObserver(&keypad);
        handler->GetMemoryHandler().UnRegisterObserver(&log);
        MemoryRig::TearDown();
    }

    PresetMgr& Mgr() { return *GetPresetMgr(); }
    // The description of the register being edited; "(none)" without one.
    std::string ActiveDescription() {
        // The preset is only looked at inside the callback; the description leaves it as a copied
        // string, so no pointer to the preset outlives the read.
        return Mgr().ReadActive([](const Preset* preset) {
            return preset != nullptr ? preset->getDescription().toStdString() : std::string("(none)");
        });
    }
    void Set(const char* device, const char* property, const QVariant& value) {
        frame->SetValue(device, property, value);
    }
    // This is a reference into the live settings: setting a gain through it changes what the next
    // store saves, and reading it after a recall shows what was applied.
    KeySettings& DSKKey() { return *Live().GetMECardSettings().GetHMESettings().GetDSKSettings()->GetKeySettings(); }
    // Stores register n with the downstream key, as the operator does on the memory page.
    void StoreThroughThePage(int n) {
        // The mode has to come before the number, because choosing a mode puts the register back
        // to 0. In the enable value the last field, 2, means on. The page is left in store mode,
        // so a test that needs another mode sets it afterwards.
        Set("Mode", "MEM_Action", 1);
        Set("2", "MEM_Active", QString("0,%1,2").arg(Preset::HME_DSK));
        Set("Num", "MEM_Action", n);
        Set("Enter", "MEM_Action", 1);
    }

    MemoryHub memoryHub;
    CtrlHandler* handler = nullptr;
    MemoryKeypad keypad;
    Items events;
    TaggedLog log{"mem", events};
};

TEST_F(MemoryProperties, thePageStoresAndRecallsARegisterOnTheFrame) {
    DSKKey().SetGain(0.25f);
    StoreThroughThePage(5);
    EXPECT_EQ(keypad.results, std::vector<int>{SYS_OK});
    EXPECT_TRUE(Mgr().Exist(5));
    EXPECT_PRED2(Contains, ReadText(FrameFile(5)), "<Gain>");
    EXPECT_TRUE(TakeSent().empty()) << "a store stays in the controller";

    // The gain is moved away from the stored 0.25, so that finding 0.25 again at the end can only
    // come from the recall.
    DSKKey().SetGain(0.75f);
    Set("Mode", "MEM_Action", 2);
    Set("Num", "MEM_Action", 5);
    Set("Enter", "MEM_Action", 1);
    // One result for the store and one for the recall: each ENTER ran exactly once.
    EXPECT_EQ(keypad.results, (std::vector<int>{SYS_OK, SYS_OK}));
    const Items sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_PRED2(Contains, sent[0], "<Gain>");
    EXPECT_EQ(memoryHub.recalled.size(), 1u);
    EXPECT_FLOAT_EQ(DSKKey().GetGain(), 0.25f) << "the recall is applied locally as well";
}

TEST_F(MemoryProperties, aNumberIsOnlyChosenInStoreOrRecallMode) {
    MessageCapture capture;
    Set("Num", "MEM_Action", 12);
    EXPECT_TRUE(capture.Contains("MEM 12 selected (0 0)")) << capture.All();
    EXPECT_TRUE(capture.Contains("Ignored")) << capture.All();
    // Without a mode the number is not passed on to the observers at all, so the keypad cannot
    // change the register either.
    EXPECT_EQ(events, Items{});

    Set("Mode", "MEM_Action", 1);
    EXPECT_EQ(Mgr().GetActiveMode(), kMemoryModeStore);
    EXPECT_EQ(Mgr().GetActiveMemoryNum(), 0) << "a new mode starts from register 0";
    // Choosing the mode may itself notify, so the list is emptied to make the number's event the
    // first one. Events after it are allowed and not compared.
    events.clear();
    Set("Num", "MEM_Action", 12);
    EXPECT_EQ(Mgr().GetActiveMemoryNum(), 12);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "mem:402 12");
}

TEST_F(MemoryProperties, everyMemoryPropertyWaitsWhileARegisterIsRecalled) {
    StoreThroughThePage(6);
    Set("Mode", "MEM_Action", 2);
    Set("Num", "MEM_Action", 6);
    // Each of these would leave a visible trace on register 6 or the mode if it were let through
    // while ENTER is still at work.
    memoryHub.duringRecall = [this] {
        Set("Mode", "MEM_Action", 1);
        Set("Delete", "MEM_Action", 6);
        Set("Lock", "MEM_Info", QString("6,1"));
    };
    Set("Enter", "MEM_Action", 1);
    // The recall must have reached the hub, otherwise the hook never ran and the three checks
    // below would pass without testing anything.
    ASSERT_EQ(memoryHub.recalled.size(), 1u);
    EXPECT_EQ(Mgr().GetActiveMode(), kMemoryModeRecall);
    EXPECT_TRUE(Mgr().Exist(6));
    EXPECT_FALSE(Mgr().getLock(6));
}

TEST_F(MemoryProperties, enablesOfTheActiveRegisterFollowTheirModule) {
    // Aux output 2 (the first output of the output card in slot 12, program side) mixes, so it has a rate to store.
    AuxMixerSettings* mixer = GetBusTranslator()->GetAuxMixerSettingPointer(2, &Live());
    ASSERT_NE(mixer, nullptr);
    mixer->SetMixerType(AUX_MIXER_MIXER);
    Set("Mode", "MEM_Action", 1);
    struct Case {
        const char* name;
        const char* device;
        const char* value;
        std::function<bool(PresetMgr&)> on; // null: nothing may change
    };
    // The second field is the index and the third the state. For an aux, a fourth field picks the
    // part: 1 is the rate, 0 or no field the source, and 5 turns on both. The index is cut to one
    // byte, so 258 becomes 258 - 256 = 2 and enables aux 2.
    const Case cases[] = {
        {"AuxRateOnly", "6", "0,2,2,1",
         [](PresetMgr& m) {
             return m.GetActiveAUXRateEnablesEnabledFlag(2) && !m.GetActiveAUXSrcEnablesEnabledFlag(2);
         }},
        {"AuxSourceOnly", "6", "0,2,2,0",
         [](PresetMgr& m) {
             return m.GetActiveAUXSrcEnablesEnabledFlag(2) && !m.GetActiveAUXRateEnablesEnabledFlag(2);
         }},
        {"AuxSourceWithoutText", "6", "0,2,2",
         [](PresetMgr& m) {
             return m.GetActiveAUXSrcEnablesEnabledFlag(2) && !m.GetActiveAUXRateEnablesEnabledFlag(2);
         }},
        {"AuxBoth", "6", "0,2,2,5",
         [](PresetMgr& m) {
             return m.GetActiveAUXSrcEnablesEnabledFlag(2) && m.GetActiveAUXRateEnablesEnabledFlag(2);
         }},
        {"AuxIndexIsOneByte", "6", "0,258,2,0", [](PresetMgr& m) { return m.GetActiveAUXSrcEnablesEnabledFlag(2); }},
        {"ME2", "1", "9,2,2", [](PresetMgr& m) { return m.GetActiveFMEEnablesEnabledFlag(2, 1); }},
        {"Program", "2", "9,1,2", [](PresetMgr& m) { return m.GetActiveHMEEnablesEnabledFlag(1, 0); }},
        {"Still", "5", "9,0,2", [](PresetMgr& m) { return m.GetActiveStillEnablesEnabledFlag(0); }},
        {"Custom", "4", "9,0,2", [](PresetMgr& m) { return m.GetActiveCustEnablesEnabledFlag(0); }},
        {"StateOtherThanTwoIsOff", "2", "9,1,1", [](PresetMgr& m) { return !m.GetActiveHMEEnablesEnabledFlag(1, 0); }},
        {"UnknownModule", "8", "9,1,2", {}},
        {"TwoFields", "2", "9,1", {}},
    };
    for (const Case& c : cases) {
        // All enables are cleared so that no row profits from the one before it. The row that
        // switches off needs its flag on beforehand, or its check would hold even if nothing
        // happened. The events are cleared last, as this preparation may notify too.
        ASSERT_EQ(Mgr().DisableAllActive(), SYS_OK);
        ASSERT_EQ(Mgr().SetActiveHMEEnables(1, 0, c.name == std::string("StateOtherThanTwoIsOff")), SYS_OK);
        events.clear();
        Set(c.device, "MEM_Active", QString(c.value));
        if (c.on) {
            EXPECT_TRUE(c.on(Mgr())) << c.name;
            EXPECT_FALSE(events.empty()) << c.name << ": the page and panel are told";
        } else {
            EXPECT_EQ(events, Items{}) << c.name;
        }
    }
}

TEST_F(MemoryProperties, registerInfoLocksNamesAndKeys) {
    StoreThroughThePage(7);
    StoreThroughThePage(8);
    // Store mode has to be left first: while storing, a description goes to the register being
    // stored and not to the one named in the value.
    Set("Mode", "MEM_Action", 0);

    Set("Lock", "MEM_Info", QString("7,1"));
    EXPECT_TRUE(Mgr().getLock(7));
    // A value without the second field is ignored. Read as 0, it would have unlocked the register.
    Set("Lock", "MEM_Info", QString("7"));
    EXPECT_TRUE(Mgr().getLock(7));

    // A key belongs to one register at a time: giving key 5 to register 7 takes it from register
    // 8, which falls back to 0, no key.
    Set("KeyAssign", "MEM_Info", QString("8,5"));
    Set("KeyAssign", "MEM_Info", QString("7,5"));
    EXPECT_EQ(Mgr().getKeyAssign(7), 5);
    EXPECT_EQ(Mgr().getKeyAssign(8), 0);

    events.clear();
    Set("Description", "MEM_Info", QString("7,Opening"));
    EXPECT_EQ(Mgr().getDescription(7).toStdString(), "Opening");
    EXPECT_EQ(events, Items{"mem:401 0"}) << "the register lists are refreshed";

    // While storing, the description is the stored register's, whichever number the value names.
    Set("Mode", "MEM_Action", 1);
    Set("Num", "MEM_Action", 9);
    Set("Description", "MEM_Info", QString("7,Closing"));
    EXPECT_EQ(Mgr().getDescription(7).toStdString(), "Opening");
    EXPECT_EQ(ActiveDescription(), "Closing");
}

// A description may hold commas: everything after the register is the description, stored or being stored.
TEST_F(MemoryProperties, aDescriptionKeepsItsCommas) {
    // Cutting the value at every comma would leave just "Opening"; only the first comma separates
    // the register from the text.
    StoreThroughThePage(7);
    Set("Mode", "MEM_Action", 0);
    Set("Description", "MEM_Info", QString("7,Opening, Act 1"));
    EXPECT_EQ(Mgr().getDescription(7).toStdString(), "Opening, Act 1");

    Set("Mode", "MEM_Action", 1);
    Set("Num", "MEM_Action", 9);
    Set("Description", "MEM_Info", QString("9,Closing, Act 3"));
    EXPECT_EQ(ActiveDescription(), "Closing, Act 3");
}

TEST_F(MemoryProperties, aShortcutKeyPreparesTheRecallOfItsRegister) {
    StoreThroughThePage(0);
    StoreThroughThePage(4);
    Set("Mode", "MEM_Action", 0);
    Set("KeyAssign", "MEM_Info", QString("0,3"));
    Set("KeyAssign", "MEM_Info", QString("4,6"));
    // Key 6 belongs to register 4, key 3 to register 0 and key 9 to none, so three presses prepare
    // a single recall.
    for (const int key : {6, 3, 9})
        Set("KeyPress", "MEM_Action", key);
    EXPECT_EQ(memoryHub.prepared, std::vector<int>{4}) << "register 0 and unknown keys are not recalled";

    Set("Delete", "MEM_Action", 4);
    EXPECT_FALSE(Mgr().Exist(4));
}

// A short-cut key whose recall cannot run is said so, as a page's ENTER is: while a register is being recalled (the
// key waits for nothing and prepares nothing), and when the memory section refuses the recall.
TEST_F(MemoryProperties, aShortcutKeyThatRecallsNothingIsRefusedAloud) {
    StoreThroughThePage(4);
    StoreThroughThePage(6);
    Set("KeyAssign", "MEM_Info", QString("4,6"));
    Set("Mode", "MEM_Action", 2);
    Set("Num", "MEM_Action", 6);
    // Created after the set-up, so that its lists hold only what ENTER and the key presses bring
    // about.
    MessageGui gui;
    // Key 6 belongs to register 4, while ENTER is recalling register 6. The press is turned away
    // before the hub is asked, and the refusal carries 0 instead of a register.
    memoryHub.duringRecall = [this] { Set("KeyPress", "MEM_Action", 6); };
    Set("Enter", "MEM_Action", 1);
    memoryHub.duringRecall = nullptr;
    EXPECT_TRUE(memoryHub.prepared.empty());
    EXPECT_EQ(gui.messages, Items{"The memory registers are busy: nothing was run.|Error: Recall failed|13"});
    EXPECT_EQ(gui.changes, Items{"Refused|MEM_Info|0"});

    gui.messages.clear();
    gui.changes.clear();
    // With no recall under way the press now gets as far as the hub, which records register 4 and
    // refuses. The message and the refusal therefore name that register.
    memoryHub.answer = SYS_WRONG_TYPE;
    Set("KeyPress", "MEM_Action", 6);
    EXPECT_EQ(memoryHub.prepared, std::vector<int>{4});
    EXPECT_EQ(gui.messages, Items{"Memory register 4 was not recalled.|Error: Recall failed|13"});
    EXPECT_EQ(gui.changes, Items{"Refused|MEM_Info|4"});
}

} // namespace

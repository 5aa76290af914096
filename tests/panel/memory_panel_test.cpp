#include "frame/CtrlHandler.h"
#include "live/AUXOut.h"
#include "live/AuxMixer.h"
#include "live/Card.h"
#include "live/MECard.h"
#include "live/NACard.h"
#include "live/UOCard.h"
#include "live/UOChannel.h"
#include "memory/MemoryRig.h"
#include "memory/Preset.h"
#include "memory/PresetMgr.h"
#include "panel/MemoryPanel.h"
#include "support/RecordingGui.h"
#include "support/RecordingProcessRunner.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Keeps the hold timers asleep until the test ends: a test stands in for their ticks by calling ButtonHeldEvent.
struct HoldGate {
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    void Open() {
        std::lock_guard guard(lock);
        open = true;
        opened.notify_all();
    }
    void Wait() {
        std::unique_lock guard(lock);
        opened.wait(guard, [this] { return open; });
    }
};

class KeypadGui : public RecordingGui {
public:
    void ShowMenu(const QString& menu, const QStringList*) override { menus.push_back(menu.toStdString()); }
    std::vector<std::string> menus;
};

class MemoryKeypad : public memory_rig::MemoryRig {
protected:
    void SetUp() override {
        MemoryRig::SetUp();
        auto handler = std::make_unique<CtrlHandler>();
        frame->SetCtrlHandler(std::move(handler));
        keypad = std::make_unique<MemoryPanel>(0, [gate = gate](std::chrono::milliseconds) { gate->Wait(); },
                                               QStringLiteral("/opt/zrv/tscal"));
        ASSERT_EQ(keypad->RegisterObservers(), SYS_OK);
    }
    void TearDown() override {
        gate->Open();
        keypad.reset();
        frame->SetCtrlHandler(nullptr);
        MemoryRig::TearDown();
    }

    void Press(eEMEMObj object, int index = 0) {
        keypad->ButtonEvent(object, BUTTON_PRESSED, index);
        keypad->ButtonEvent(object, BUTTON_RELEASED, index);
    }
    void Digits(const std::string& digits) {
        for (char digit : digits)
            Press(EMEM_NUMBER, digit - '0');
    }
    // STR, the M/E 1 module, the number, ENTER, and back to idle.
    void StoreWithKeypad(int n) {
        Press(EMEM_STR);
        Press(EMEM_MODULE_ME, 0);
        Digits(std::to_string(n));
        Press(EMEM_ENTER);
        Press(EMEM_STR);
    }
    std::string Cell(eLabelLCDRow row, eLCDColumn column) { return keypad->GetLCD().GetText(row, column); }
    tag_eMemoryStoreRecall Mode() { return GetPresetMgr()->GetActiveMode(); }

    std::shared_ptr<HoldGate> gate = std::make_shared<HoldGate>();
    KeypadGui gui;
    std::unique_ptr<MemoryPanel> keypad;
};

TEST_F(MemoryKeypad, storesAndRecallsARegister) {
    Press(EMEM_STR);
    ASSERT_EQ(Mode(), kMemoryModeStore);
    EXPECT_EQ(keypad->GetButton(EMEM_STR, 0)->GetBtnLogicValue(), LED_ON);
    Press(EMEM_MODULE_ME, 0);
    Digits("12");
    EXPECT_EQ(Cell(LABEL_LCD_TOP, LCD_COLUMN_1), "  12 ");
    Press(EMEM_ENTER);
    EXPECT_EQ(keypad->GetLastStored(), 12);
    EXPECT_TRUE(GetPresetMgr()->Exist(12));
    EXPECT_TRUE(keypad->GetExecuted());
    Press(EMEM_STR);
    EXPECT_EQ(Mode(), kMemoryModeNone);

    Press(EMEM_RCL);
    ASSERT_EQ(Mode(), kMemoryModeRecall);
    EXPECT_EQ(keypad->GetButton(EMEM_RCL, 0)->GetBtnLogicValue(), LED_ON);
    EXPECT_EQ(keypad->GetButton(EMEM_STR, 0)->GetBtnLogicValue(), LED_OFF);
    Digits("12");
    TakeSent();
    Press(EMEM_ENTER);
    EXPECT_EQ(keypad->GetLastRecalled(), 12);
    EXPECT_FALSE(TakeSent().empty()) << "the recall reached the frame";
    Press(EMEM_ENTER);
    EXPECT_TRUE(TakeSent().empty()) << "a second ENTER does nothing";
    Press(EMEM_NUMBER, 3);
    EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 3) << "a digit after ENTER starts a new number";
}

TEST_F(MemoryKeypad, digitsStopAtRegister1000) {
    Press(EMEM_RCL);
    Digits("125");
    EXPECT_EQ(Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_1), " 125 ");
    Press(EMEM_NUMBER, 7);
    EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 125);
    Press(EMEM_BACKSPACE);
    EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 12);
}

TEST_F(MemoryKeypad, withoutAFunctionTheKeysAreTheTouchScreensKeypad) {
    const struct {
        eEMEMObj object;
        int index;
        GuiChange sent;
    } cases[] = {
        {EMEM_NUMBER, 5, {"Number", "Keypad", "5"}},  {EMEM_CLEAR, 0, {"Clear", "Keypad", "0"}},
        {EMEM_BACKSPACE, 0, {"Backspace", "Keypad", "0"}}, {EMEM_TRIM_UP, 0, {"TrimUp", "Keypad", "0"}},
        {EMEM_TRIM_DOWN, 0, {"TrimDown", "Keypad", "0"}},  {EMEM_INVERT, 0, {"Invert", "Keypad", "0"}},
        {EMEM_PERIOD, 0, {"Period", "Keypad", "0"}},
    };
    for (const auto& c : cases) {
        gui.changes.clear();
        Press(c.object, c.index);
        ASSERT_FALSE(gui.changes.empty()) << c.sent.device;
        EXPECT_EQ(gui.changes.front(), c.sent);
        EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 0);
    }
    EXPECT_EQ(keypad->ButtonEvent(eEMEMObj{10}, BUTTON_PRESSED, 0), SYS_RANGE);
}

TEST_F(MemoryKeypad, trimStepsToTheNextStoredRegisterAroundTheEnd) {
    StoreWithKeypad(3);
    StoreWithKeypad(7);
    Press(EMEM_RCL);
    Digits("7");
    Press(EMEM_TRIM_UP);
    EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 3) << "after 1000 the search goes on at 1";
    Press(EMEM_TRIM_DOWN);
    EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 7) << "below 1 it goes on at 1000";
}

TEST_F(MemoryKeypad, aCustomButtonRecallsItsRegister) {
    StoreWithKeypad(42);
    TakeSent();
    ASSERT_EQ(frame->SendCustomButton(CustomBusEnum::FIRST, 2, CUSTOM_MAP_MEMORY, 42, BUTTON_PRESSED), SYS_OK);
    EXPECT_EQ(keypad->GetLastRecalled(), 42);
    EXPECT_EQ(Mode(), kMemoryModeRecall);
    EXPECT_FALSE(TakeSent().empty());
}

// Another operator holds a key of the keypad while a custom button mapped to register 5 is pressed. The button does
// not press the keypad's keys: register 5 is recalled whatever is held, and FINE ADJUST held makes no ENTER + FINE
// ADJUST gesture (fine adjust stays as its press left it, no calibration runs).
TEST_F(MemoryKeypad, aCustomButtonRecallsItsRegisterWhateverKeyTheKeypadHolds) {
    const struct {
        const char* what;
        eEMEMObj key;
        int index;
    } cases[] = {
        {"M/E 1", EMEM_MODULE_ME, 0}, {"TRIM UP", EMEM_TRIM_UP, 0}, {"FINE ADJUST", EMEM_FINE_ADJUST, 0},
        {"digit 4", EMEM_NUMBER, 4},  {"STR", EMEM_STR, 0},
    };
    StoreWithKeypad(5);
    SystemVars& vars = *GetSystemVars();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingProcessRunner runner;
        keypad->ButtonEvent(c.key, BUTTON_PRESSED, c.index);
        const bool fineAdjust = vars.GetFineAdjustMode();
        TakeSent();
        ASSERT_EQ(frame->SendCustomButton(CustomBusEnum::FIRST, 2, CUSTOM_MAP_MEMORY, 5, BUTTON_PRESSED), SYS_OK);
        EXPECT_EQ(keypad->GetLastRecalled(), 5);
        EXPECT_FALSE(TakeSent().empty()) << "register 5 did not reach the frame";
        EXPECT_EQ(Mode(), kMemoryModeRecall);
        EXPECT_EQ(Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_1), "   5 ");
        keypad->WaitForCalibration();
        EXPECT_EQ(vars.GetFineAdjustMode(), fineAdjust);
        EXPECT_TRUE(runner.calls.empty());
        keypad->ButtonEvent(c.key, BUTTON_RELEASED, c.index);
        // Back to idle for the next row.
        GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false);
    }
}

// A recall from outside the keypad (a remote client, a short-cut key) that cannot run changes nothing: register 0
// (stored, never recalled), a register not stored, one beyond 1000, or the keypad's ENTER down. The answer names why;
// the registers stay idle, RCL stays dark, nothing reaches the frame, and the keypad's next digit and ENTER recall
// nothing.
TEST_F(MemoryKeypad, aRefusedRemoteRecallChangesNothing) {
    const struct {
        const char* what;
        unsigned n;
        bool enterHeld;
        int answer;
    } cases[] = {
        {"register 0, stored", 0, false, SYS_RANGE},
        {"register 7, not stored", 7, false, kPresetNoData},
        {"register 1001", 1001, false, SYS_RANGE},
        {"the keypad's ENTER down", 5, true, SYS_WRONG_TYPE},
    };
    StoreWithKeypad(0);
    StoreWithKeypad(5);
    ASSERT_TRUE(GetPresetMgr()->Exist(0));
    MemoryPanel& section = hub.GetMemoryPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.enterHeld)
            section.ButtonEvent(EMEM_ENTER, BUTTON_PRESSED, 0);
        const int recalled = section.GetLastRecalled();
        TakeSent();
        EXPECT_EQ(hub.SetForRemoteMemoryRecall(static_cast<int>(c.n)), c.answer);
        if (c.enterHeld)
            section.ButtonEvent(EMEM_ENTER, BUTTON_RELEASED, 0);
        EXPECT_EQ(Mode(), kMemoryModeNone);
        EXPECT_EQ(section.GetButton(EMEM_RCL, 0)->GetBtnLogicValue(), LED_OFF);
        EXPECT_TRUE(TakeSent().empty());
        section.ButtonEvent(EMEM_NUMBER, BUTTON_PRESSED, 5);
        section.ButtonEvent(EMEM_NUMBER, BUTTON_RELEASED, 5);
        section.ButtonEvent(EMEM_ENTER, BUTTON_PRESSED, 0);
        section.ButtonEvent(EMEM_ENTER, BUTTON_RELEASED, 0);
        EXPECT_EQ(section.GetLastRecalled(), recalled);
        EXPECT_TRUE(TakeSent().empty()) << "the keypad's next number and ENTER recalled a register";
    }
}

// How the keypad last ran register 12 before a page's ENTER.
enum class KeypadRun { Store, Recall, CustomButtonRecall };

class PageEnterAfterAKeypadRun : public MemoryKeypad, public testing::WithParamInterface<KeypadRun> {};

// The keypad's own ENTER marks its run, and its second ENTER then does nothing. A page's ENTER comes through the
// controller as the register the page shows and then ENTER: it runs that register whatever the keypad ran before,
// and leaves the keypad as the keypad's own ENTER does, so that the keypad's next digit starts a new number.
TEST_P(PageEnterAfterAKeypadRun, runsTheRegisterThePageShowsAndLeavesTheKeypadAsItsOwnEnterDoes) {
    PresetMgr& presets = *GetPresetMgr();
    if (GetParam() == KeypadRun::Store) {
        Press(EMEM_STR);
        Press(EMEM_MODULE_ME, 0);
        Digits("12");
        Press(EMEM_ENTER);
        ASSERT_TRUE(presets.Exist(12));
        // Named on the page while still storing: the name is the next store's.
        frame->SetValue("Description", "MEM_Info", "12,Intro");
    } else {
        StoreWithKeypad(12);
        if (GetParam() == KeypadRun::Recall) {
            Press(EMEM_RCL);
            Digits("12");
            Press(EMEM_ENTER);
        } else {
            ASSERT_EQ(frame->SendCustomButton(CustomBusEnum::FIRST, 2, CUSTOM_MAP_MEMORY, 12, BUTTON_PRESSED), SYS_OK);
        }
        ASSERT_EQ(keypad->GetLastRecalled(), 12);
        // A recall leaves every part off; the operator turns the M/E 1 and program parts on again on the page.
        frame->SetValue("0", "MEM_Active", QString("12,%1,2").arg(Preset::kMEEntries));
        frame->SetValue("2", "MEM_Active", QString("12,%1,2").arg(Preset::kHMEEntries));
    }
    ASSERT_TRUE(keypad->GetExecuted());
    TakeSent();

    frame->SetValue("Num", "MEM_Action", 12);
    frame->SetValue("Enter", "MEM_Action", 0);
    if (GetParam() == KeypadRun::Store)
        EXPECT_EQ(presets.getDescription(12), "Intro") << "register 12 was not stored again";
    else
        EXPECT_FALSE(TakeSent().empty()) << "register 12 was not recalled again";
    EXPECT_TRUE(keypad->GetExecuted());
    Press(EMEM_NUMBER, 3);
    EXPECT_EQ(presets.GetActiveMemoryNum(), 3) << "the digit after ENTER starts a new number";
}

INSTANTIATE_TEST_SUITE_P(MemoryKeypad, PageEnterAfterAKeypadRun,
                         testing::Values(KeypadRun::Store, KeypadRun::Recall, KeypadRun::CustomButtonRecall),
                         [](const testing::TestParamInfo<KeypadRun>& info) {
                             switch (info.param) {
                             case KeypadRun::Store:
                                 return std::string("store");
                             case KeypadRun::Recall:
                                 return std::string("recall");
                             default:
                                 return std::string("customButtonRecall");
                             }
                         });

// The program's memory section is the hub's. It describes the register it last recalled; when the Memory page
// deletes that register the description goes, and deleting another register leaves it.
TEST_F(MemoryKeypad, theHubsSectionFollowsTheRegisterItDescribesWhenThePageDeletesIt) {
    StoreWithKeypad(5);
    StoreWithKeypad(7);
    MemoryPanel& section = hub.GetMemoryPanel();
    ASSERT_EQ(hub.SetForRemoteMemoryRecall(5), SYS_OK);
    const auto described = [&section] {
        return section.GetLCD().GetText(LABEL_LCD_BOTTOM, LCD_COLUMN_2) +
               section.GetLCD().GetText(LABEL_LCD_BOTTOM, LCD_COLUMN_3);
    };
    // Ten characters, filled with blanks.
    const std::string named = described();
    ASSERT_EQ(named, QString("%1").arg(GetPresetMgr()->getDescription(5), -10).toStdString());
    ASSERT_NE(named, std::string(10, ' '));

    frame->SetValue("Delete", "MEM_Action", "7");
    EXPECT_EQ(described(), named);
    frame->SetValue("Delete", "MEM_Action", "5");
    ASSERT_FALSE(GetPresetMgr()->Exist(5));
    EXPECT_EQ(described(), std::string(10, ' '));
}

// Recalling, register 5 typed: a page renames it, and the controller re-reports its recall mode so that the lists
// follow. The text keeps showing register 5, now with its new name, as ENTER still recalls it.
TEST_F(MemoryKeypad, aRenameWhileRecallingKeepsTheTypedRegisterOnTheText) {
    StoreWithKeypad(5);
    Press(EMEM_RCL);
    Digits("5");
    ASSERT_EQ(Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_1), "   5 ");

    frame->SetValue("Description", "MEM_Info", "5,Opening");
    EXPECT_EQ(Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_1), "   5 ");
    EXPECT_EQ(Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_2) + Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_3), "Opening   ");
    Press(EMEM_ENTER);
    EXPECT_EQ(keypad->GetLastRecalled(), 5);
}

// Idle, the text's RCL line describes register 5, last recalled, and keeps it while storing; storing 5 again under a
// new name changes that line too, not only the STR line.
TEST_F(MemoryKeypad, aStoreUnderANewNameChangesTheRecallLineThatDescribesTheRegister) {
    StoreWithKeypad(5);
    Press(EMEM_RCL);
    Digits("5");
    Press(EMEM_ENTER);
    ASSERT_EQ(keypad->GetLastRecalled(), 5);
    Press(EMEM_RCL);
    const std::string oldName = Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_2) + Cell(LABEL_LCD_BOTTOM, LCD_COLUMN_3);
    ASSERT_NE(oldName, std::string(10, ' '));
    Press(EMEM_STR);
    Press(EMEM_MODULE_ME, 0);
    Digits("5");
    // Named on a page while storing: the name is the store's.
    frame->SetValue("Description", "MEM_Info", "5,Intro");
    Press(EMEM_ENTER);
    ASSERT_EQ(GetPresetMgr()->getDescription(5), "Intro");
    for (eLabelLCDRow row : {LABEL_LCD_TOP, LABEL_LCD_BOTTOM})
        EXPECT_EQ(Cell(row, LCD_COLUMN_2) + Cell(row, LCD_COLUMN_3), "Intro     ") << "line " << row;
}

TEST_F(MemoryKeypad, heldButtonsOpenTheMenuOrLeaveTheMode) {
    keypad->ButtonEvent(EMEM_STR, BUTTON_PRESSED, 0);
    keypad->ButtonHeldEvent(HOLD_BTN_MEM_FUNCTION, 0);
    keypad->ButtonEvent(EMEM_STR, BUTTON_RELEASED, 0);
    EXPECT_EQ(gui.menus, (std::vector<std::string>{"Memory Menu"}));
    EXPECT_EQ(Mode(), kMemoryModeNone) << "the release after the menu changes no mode";

    Press(EMEM_STR);
    ASSERT_EQ(Mode(), kMemoryModeStore);
    Digits("4");
    keypad->ButtonEvent(EMEM_CLEAR, BUTTON_PRESSED, 0);
    keypad->ButtonHeldEvent(HOLD_BTN_MEM_CLEAR, 0);
    EXPECT_EQ(Mode(), kMemoryModeNone) << "a held CLEAR leaves store mode";
    keypad->ButtonEvent(EMEM_CLEAR, BUTTON_RELEASED, 0);
}

// STR or RCL held while a custom button recalls register 5: the recall changed the mode the key was pressed to arm or
// leave, so the key's release ends its press and arms nothing. Reading the lamp at the release, STR (dark after the
// recall) armed a store of register 0 with every part on, and RCL (lit by the recall) turned the recall off.
TEST_F(MemoryKeypad, aFunctionKeyLetGoAfterACustomRecallArmsNothing) {
    const struct {
        const char* what;
        eEMEMObj key;
        bool armedBefore; // STR armed with register 12 before the key is pressed
    } cases[] = {
        {"STR pressed to leave a store", EMEM_STR, true},
        {"RCL pressed to arm a recall, STR armed", EMEM_RCL, true},
        {"RCL pressed to arm a recall, idle", EMEM_RCL, false},
    };
    StoreWithKeypad(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.armedBefore) {
            Press(EMEM_STR);
            Digits("12");
        }
        keypad->ButtonEvent(c.key, BUTTON_PRESSED, 0);
        ASSERT_EQ(frame->SendCustomButton(CustomBusEnum::FIRST, 2, CUSTOM_MAP_MEMORY, 5, BUTTON_PRESSED), SYS_OK);
        keypad->ButtonEvent(c.key, BUTTON_RELEASED, 0);
        EXPECT_EQ(Mode(), kMemoryModeRecall) << "the release changed the mode the recall left";
        EXPECT_EQ(keypad->GetButton(EMEM_STR, 0)->GetBtnLogicValue(), LED_OFF);
        EXPECT_EQ(keypad->GetButton(EMEM_RCL, 0)->GetBtnLogicValue(), LED_ON);
        EXPECT_EQ(GetPresetMgr()->GetActiveMemoryNum(), 5);
        // Back to idle for the next row.
        GetPresetMgr()->SetActiveMode(kMemoryModeNone, 0, false);
    }
}

// A module key pressed with nothing armed is refused, and its release changes no part of a store that a page or client
// armed while the key was held. Reading the mode at the release, the M/E key put M/E 1 into that store.
TEST_F(MemoryKeypad, aModuleKeyPressedWithNothingArmedTakesNoPartOfAStoreArmedBeforeItsRelease) {
    keypad->ButtonEvent(EMEM_MODULE_ME, BUTTON_PRESSED, 0);
    GetPresetMgr()->SetActiveMode(kMemoryModeStore, 0, false);
    ASSERT_EQ(keypad->GetButton(EMEM_STR, 0)->GetBtnLogicValue(), LED_ON);
    keypad->ButtonEvent(EMEM_MODULE_ME, BUTTON_RELEASED, 0);
    EXPECT_FALSE(GetPresetMgr()->GetActiveFMEEnablesEnabledFlag(7, MEM_FUNC_ME1)) << "the release took M/E 1";
    EXPECT_EQ(keypad->GetButton(EMEM_MODULE_ME, 0)->GetBtnLogicValue(), LED_OFF);
}

TEST_F(MemoryKeypad, enterWithFineAdjustCalibratesTheTouchScreenOffThisThread) {
    RecordingProcessRunner runner;
    SystemVars& vars = *GetSystemVars();
    const bool before = vars.GetFineAdjustMode();
    keypad->ButtonEvent(EMEM_FINE_ADJUST, BUTTON_PRESSED, 0);
    EXPECT_NE(vars.GetFineAdjustMode(), before) << "FINE ADJUST alone toggles the mode";
    keypad->ButtonEvent(EMEM_ENTER, BUTTON_PRESSED, 0);
    keypad->WaitForCalibration();
    keypad->ButtonEvent(EMEM_ENTER, BUTTON_RELEASED, 0);
    keypad->ButtonEvent(EMEM_FINE_ADJUST, BUTTON_RELEASED, 0);
    EXPECT_EQ(vars.GetFineAdjustMode(), before) << "ENTER with FINE ADJUST held toggles it back";
    EXPECT_EQ(runner.calls, (std::vector<std::string>{"run /opt/zrv/tscal"}));
}

// The aux enables the memory section reports: "s" for a source enable, "r" for a rate enable.
class AuxEnableLog : public FrameObserverInterface {
public:
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        int module = 0, aux = 0, on = 0, rate = 0;
        if (event == CtrlMemoryHandler::kEventEnable && std::sscanf(text, "%d %d %d %d", &module, &aux, &on, &rate) == 4 &&
            module == MEM_FUNC_AUX)
            kinds += rate == 1 ? 'r' : 's';
        return 0;
    }
    std::string kinds;
};

// Card and mixer changes reach the keypad from every card, and in store mode have the manager report the aux
// enables again: both kinds for a card, the rates only for a mixer. Once the keypad is gone they reach nothing.
TEST_F(MemoryKeypad, cardAndMixerChangesReachTheKeypadUntilItGoes) {
    ASSERT_NE(frame->GetNACard(2), nullptr);
    ASSERT_NE(frame->GetUOCard(2), nullptr);
    const struct {
        const char* from;
        FrameSubjectInterface* subject;
        eFrameListenerEvent event;
        bool sources;
    } cases[] = {
        {"M/E card", frame->GetMECard().GetCard(), MECard::kEventCard, true},
        {"output card", frame->GetUOCard(2)->GetCard(), UOCard::kEventCard, true},
        {"aux output card", &frame->GetNACard(2)->GetCard(), NACard::kEventCard, true},
        {"M/E aux mixer", frame->GetMECard().GetAUX(5)->GetAuxMixer(), AuxMixer::kEventMixerType, false},
        {"aux output card mixer", frame->GetNACard(2)->GetAUX(7)->GetAuxMixer(), AuxMixer::kEventMixerType, false},
        {"output channel mixer", frame->GetUOCard(2)->GetUOChannel(1)->GetAuxMixer(), AuxMixer::kEventMixerType,
         false},
    };
    AuxEnableLog log;
    auto* sections = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
    ASSERT_NE(sections, nullptr);
    ASSERT_TRUE(sections->GetMemoryHandler().RegisterObserver(&log));
    Press(EMEM_STR);
    ASSERT_EQ(Mode(), kMemoryModeStore);
    for (const auto& c : cases) {
        log.kinds.clear();
        c.subject->UpdateObservers(c.event, "0 0 0 0");
        EXPECT_NE(log.kinds.find('r'), std::string::npos) << c.from;
        EXPECT_EQ(log.kinds.find('s') != std::string::npos, c.sources) << c.from;
    }
    Press(EMEM_STR);
    ASSERT_EQ(Mode(), kMemoryModeNone);
    log.kinds.clear();
    frame->GetMECard().GetCard()->UpdateObservers(MECard::kEventCard, "");
    EXPECT_EQ(log.kinds, "") << "outside store mode nothing is re-checked";

    std::vector<int> counts;
    for (const auto& c : cases)
        counts.push_back(c.subject->GetObserverCount());
    gate->Open();
    keypad.reset();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].subject->GetObserverCount(), counts[i] - 1) << cases[i].from;
    sections->GetMemoryHandler().UnRegisterObserver(&log);
}

} // namespace

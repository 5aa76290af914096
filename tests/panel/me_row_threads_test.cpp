// The M/E rows reached from several threads at once, as the program has them: the panel's keys on the test's own
// thread, User Preferences turning a row's custom mode off and on from the GUI's (the model's event, under the
// global frame lock) and a remote custom panel's M/E 2 CONTROL from the remote panels'. Each side runs a bounded
// number of rounds; the thread-sanitizer build reports any row state read while another thread changes it, and the
// plain build checks what the rounds leave: no function or shift held with no key down.
#include "MixerRig.h"

#include "foundation/SystemVars.h"
#include "frame/FrameSettings.h"
#include "live/BusTranslator.h"
#include "panel/CustomMap.h"
#include "panel/CustomTranslator.h"
#include "panel/MixerEffectMgr.h"
#include "memory/PresetMgr.h"
#include "panel/MemoryPanel.h"
#include "panel/MixerEffectObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
constexpr int kThreadRounds = 60;
// Far beyond what a release takes, even under the thread sanitizer: only a release waiting for a lock reaches it.
constexpr auto kWaitLimit = std::chrono::seconds(10);

void NoHoldSleep(std::chrono::milliseconds) {}

// Both rows over the recording panel and the fake frame, program button 3 on crosspoint input 27.
class MERowsThreads : public MixerRig {
protected:
    void SetUp() override {
        // The suite runs in one process under the thread sanitizer: the links the last test shut open again.
        GetFrameComm()->EndShutdown();
        GetFastFrameComm()->EndShutdown();
        MixerRig::SetUp();
        CtrlBusElement source;
        source.InitToXPTInput("S27", static_cast<XPTInput>(27), MODULE_NONE);
        GetBusTranslator()->SetInputInfo(3, source, false, true);
        GetSystemVars()->SetME1LockedOut(false);
        GetSystemVars()->SetME2LockedOut(false);
        GetFrameSettings()->SetMELockMode(MODE_OFF);
        mgr = std::make_unique<MixerEffectMgr>(NoHoldSleep);
        mgr->RegisterObservers();
        ClearAll();
    }
    void TearDown() override {
        mgr.reset();
        GetSystemVars()->SetME2CtrlPanelMode(false);
        GetSystemVars()->SetMasterME2CtrlMode(false);
        MixerRig::TearDown();
    }
    int Press(int row, eMixerObj object, int button) { return mgr->ButtonEvent(row, object, BUTTON_PRESSED, button); }
    int Release(int row, eMixerObj object, int button) {
        return mgr->ButtonEvent(row, object, BUTTON_RELEASED, button);
    }
    void Click(int row, eMixerObj object, int button) {
        Press(row, object, button);
        Release(row, object, button);
    }
    eLEDValue Shift(int row, eMixerObj object) {
        eLEDValue value = LED_DARK;
        mgr->GetRow(row).GetShiftBtnValue(object, &value);
        return value;
    }

    std::unique_ptr<MixerEffectMgr> mgr;
};

// User Preferences turns Custom ME1 off and on while the panel selects M/E 1's custom bus and holds its FRZ key:
// every Freeze the key began ends once, so the next source goes out unfrozen.
TEST_F(MERowsThreads, customModeTurnedOffOnTheGuiWhileThePanelHoldsACustomFreezeLeavesNoFreezeHeld) {
    MixerEffect& row = mgr->GetRow(0);
    row.HandleMECustomChanged(true, false);
    ASSERT_EQ(getCustomMaps()->setCustomButtonData(1, 0, CUSTOM_MAP_SYSTEM, 1), SYS_OK);
    std::atomic<bool> panelDone{false};
    std::thread gui([&] {
        for (int i = 0; i < kThreadRounds && !panelDone; ++i) {
            GenericMutexLocker model(global);
            row.HandleMECustomChanged(i % 2 != 0, false);
        }
    });
    for (int i = 0; i < kThreadRounds; ++i) {
        // Key 1, key 2, the custom bus (when allowed): the row's own KEY SELECT, under its lock.
        Click(0, me_obj::kKeySelect, 0);
        Press(0, me_obj::kKeyBus, 1);
        Release(0, me_obj::kKeyBus, 1);
    }
    panelDone = true;
    gui.join();
    {
        GenericMutexLocker model(global);
        row.HandleMECustomChanged(false, false);
    }
    ClearAll();
    Click(0, me_obj::kProgramBus, 3);
    EXPECT_EQ(Values(DL_FreezeMode), Strings{}) << "a Freeze outlived every key holding it";
    getCustomMaps()->clearCustomButtonData(1, 0);
}

// A remote custom panel's M/E 2 CONTROL, pressed again and again on its thread, while the panel holds and lets go of
// PGM SHIFT: once every key is up, neither row keeps a shift on.
TEST_F(MERowsThreads, aRemoteME2ControlWhileThePanelHoldsPGMShiftLeavesNoShiftOn) {
    GetSystemVars()->SetMasterME2CtrlMode(true);
    GetSystemVars()->SetME2CtrlPanelMode(false);
    mgr->SetShiftLatching(false);
    std::atomic<bool> panelDone{false};
    std::thread remote([&] {
        for (int i = 0; i < kThreadRounds && !panelDone; ++i) {
            std::string text = "0 1 0 3 1";
            mgr->ObserverUpdate(344, text.data());
        }
    });
    for (int i = 0; i < kThreadRounds; ++i) {
        Press(0, me_obj::kProgramShift, 0);
        Release(0, me_obj::kProgramShift, 0);
    }
    panelDone = true;
    remote.join();
    EXPECT_EQ(Shift(0, me_obj::kProgramShift), LED_OFF) << "M/E 1";
    EXPECT_EQ(Shift(1, me_obj::kProgramShift), LED_OFF) << "M/E 2";
}

// A memory recall holds the registers' lock while it waits for the rows' and the frame's. User Preferences turns
// Custom ME1 off (under the frame's lock) while M/E 1's custom FRZ key is held: the key's release, which reaches the
// memory keypad too, goes out without waiting for the registers, so neither waits for the other.
TEST_F(MERowsThreads, customModeTurnedOffWhileARecallHoldsTheRegistersReleasesTheHeldKeyWithoutWaitingForThem) {
    MemoryPanel keypad(0, NoHoldSleep, QStringLiteral("/opt/zrv/tscal"));
    ASSERT_EQ(keypad.RegisterObservers(), SYS_OK);
    MixerEffect& row = mgr->GetRow(0);
    row.HandleMECustomChanged(true, false);
    ASSERT_EQ(getCustomMaps()->setCustomButtonData(1, 0, CUSTOM_MAP_SYSTEM, 1), SYS_OK);
    Click(0, me_obj::kKeySelect, 0);
    Click(0, me_obj::kKeySelect, 0);
    MixerEffect::eLEDKey selected = MixerEffect::LED_KEY1;
    row.GetKeySelectButtonValue(&selected);
    ASSERT_EQ(selected, MixerEffect::LED_CUSTOM) << "M/E 1 shows its custom bus";
    Press(0, me_obj::kKeyBus, 1);

    std::mutex guard;
    std::condition_variable changed;
    bool holding = false;
    bool turnedOff = false;
    bool offWhileHeld = false;
    std::thread recall([&] {
        GetPresetMgr()->RunLocked([&] {
            std::unique_lock lock(guard);
            holding = true;
            changed.notify_all();
            offWhileHeld = changed.wait_for(lock, kWaitLimit, [&] { return turnedOff; });
            return SYS_OK;
        });
    });
    {
        std::unique_lock lock(guard);
        changed.wait(lock, [&] { return holding; });
    }
    {
        GenericMutexLocker model(global);
        row.HandleMECustomChanged(false, false);
    }
    {
        std::lock_guard lock(guard);
        turnedOff = true;
    }
    changed.notify_all();
    recall.join();
    EXPECT_TRUE(offWhileHeld) << "the custom key's release waited for the registers' lock";
    Release(0, me_obj::kKeyBus, 1);
    ClearAll();
    Click(0, me_obj::kProgramBus, 3);
    EXPECT_EQ(Values(DL_FreezeMode), Strings{}) << "the Freeze outlived its key";
    keypad.UnRegisterObservers();
    getCustomMaps()->clearCustomButtonData(1, 0);
}

} // namespace

#include "MemoryRig.h"

#include "frame/CtrlHandler.h"
#include "memory/PresetMgr.h"
#include "support/TaggedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace memory_rig;
using frame_command_rig::Value;
using Items = std::vector<std::string>;
using Events = std::vector<std::string>;

class PresetMgrTest : public MemoryRig {
protected:
    PresetMgr& Mgr() { return *GetPresetMgr(); }

    // Stores register n with the half M/E's preset bus through the manager.
    void StoreRegister(int n) {
        ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeStore, n, false), SYS_OK);
        ASSERT_EQ(Mgr().SetActiveHMEEnables(Preset::HME_PST, 0, true), SYS_OK);
        ASSERT_EQ(Mgr().ProcessDataActive(), SYS_OK);
    }

    // Whether another thread can take the manager's lock: it runs a locked operation and must come back.
    bool LockIsFree() {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        std::thread([done] {
            GetPresetMgr()->SetActiveLock(false);
            done->set_value();
        }).detach();
        return finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
};

// Every way out of a store or recall leaves the manager idle and its lock free.
TEST_F(PresetMgrTest, everyExitOfAStoreOrRecallClearsTheBusyFlagAndReleasesTheLock) {
    MessageGui gui;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int result;
    };
    const Case cases[] = {
        {"no active register", [] {}, SYS_MISSING_IF},
        {"store with nothing chosen", [this] { ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeStore, 7, false), SYS_OK); },
         kPresetNothingSet},
        {"store into a locked register",
         [this] {
             StoreRegister(8);
             Mgr().setLock(8, true);
             ASSERT_EQ(Mgr().SetActiveHMEEnables(Preset::HME_PST, 0, true), SYS_OK);
         },
         SYS_WRONG_TYPE},
        {"recall without a frame link",
         [this] {
             StoreRegister(9);
             ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeRecall, 9, false), SYS_OK);
             frame->SetServices(FrameServices{});
         },
         SYS_MISSING_IF},
        {"store", [this] { StoreRegister(10); }, SYS_OK},
        {"recall",
         [this] {
             StoreRegister(11);
             ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeRecall, 11, false), SYS_OK);
         },
         SYS_OK},
    };
    for (const Case& c : cases) {
        DeletePresetMgr();
        ConnectFrame();
        c.prepare();
        hub.busyWhileRead = false;
        hub.busyWhileRecalled = false;
        EXPECT_EQ(Mgr().ProcessDataActive(), c.result) << c.name;
        EXPECT_FALSE(Mgr().IsInProgress()) << c.name;
        EXPECT_TRUE(LockIsFree()) << c.name;
    }
    // It was set while the work ran.
    EXPECT_TRUE(hub.busyWhileRecalled);
    EXPECT_EQ(gui.messages, (Items{"Memory Register locked. Stored failed|Error: Store failed|13"}));
}

TEST_F(PresetMgrTest, aLockedRegisterKeepsItsFiles) {
    StoreRegister(3);
    Mgr().setLock(3, true);
    const std::string frameFile = ReadText(FrameFile(3));
    const std::string ctrlFile = ReadText(CtrlFile(3));
    EXPECT_PRED2(Contains, ctrlFile, Value(DL_Lock_505, "1"));

    hub.offset = 7;
    ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeStore, 3, true), SYS_OK);
    ASSERT_EQ(Mgr().SetActiveFMEEnables(Preset::ME_RATE, 0, true), SYS_OK);
    EXPECT_EQ(Mgr().ProcessDataActive(), SYS_WRONG_TYPE);
    EXPECT_EQ(ReadText(FrameFile(3)), frameFile);
    EXPECT_EQ(ReadText(CtrlFile(3)), ctrlFile);
}

// A locked register is never deleted: the refusal leaves its files and shows nothing new. A reset still clears it.
TEST_F(PresetMgrTest, aLockedRegisterIsRefusedDeletionButAResetClearsIt) {
    StoreRegister(3);
    Mgr().setLock(3, true);
    const std::string ctrlFile = ReadText(CtrlFile(3));
    bridge.calls.clear();
    EXPECT_EQ(Mgr().Delete(3), SYS_WRONG_TYPE);
    EXPECT_TRUE(Mgr().Exist(3));
    EXPECT_EQ(ReadText(CtrlFile(3)), ctrlFile);
    EXPECT_EQ(bridge.calls, Items{});

    Mgr().DeleteNV();
    EXPECT_FALSE(Mgr().Exist(3));
}

TEST_F(PresetMgrTest, theActiveRegisterIsBuiltOnceAndCarriesTheChoicesToTheNextNumber) {
    ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeStore, 5, false), SYS_OK);
    ASSERT_EQ(Mgr().SetActiveFMEEnables(Preset::ME_RATE, 1, true), SYS_OK);
    // Only compared, never used: the object is lent for the call.
    const auto active = [this] { return Mgr().ReadActive([](const Preset* preset) { return preset; }); };
    const Preset* first = active();
    ASSERT_NE(first, nullptr);

    EXPECT_EQ(Mgr().SetActiveMode(kMemoryModeStore, 5, false), SYS_OK);
    EXPECT_EQ(active(), first);

    ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeStore, 6, false), SYS_OK);
    EXPECT_EQ(Mgr().GetActiveMemoryNum(), 6);
    EXPECT_TRUE(Mgr().GetActiveFMEEnablesEnabledFlag(Preset::ME_RATE, 1));
    EXPECT_FALSE(Mgr().GetActiveFMEEnablesEnabledFlag(Preset::ME_RATE, 0));

    // Recall of number 0 or of a register without files: no active register.
    EXPECT_EQ(Mgr().SetActiveMode(kMemoryModeRecall, 0, false), SYS_OK);
    EXPECT_EQ(Mgr().SetActiveFMEEnables(Preset::ME_RATE, 1, true), SYS_MISSING_IF);
    EXPECT_EQ(Mgr().SetActiveMode(kMemoryModeRecall, 40, false), SYS_NOT_FOUND);
    EXPECT_EQ(Mgr().GetActiveMode(), kMemoryModeRecall);
    EXPECT_EQ(Mgr().GetActiveMemoryNum(), 40);
    EXPECT_FALSE(Mgr().GetActiveFMEEnablesAvailFlag(Preset::kMEEntries, 0));
}

// Register 7 (the half M/E's program and preset buses) is armed for recall and the operator turns its program part
// off; register 7 is then stored again from outside with M/E 1's program bus as well (its files replaced, as a
// client's MEMPUT does). The armed recall takes the new part and keeps the operator's choice: the recall applies the
// preset bus and M/E 1's program bus, not the half M/E's program bus.
TEST_F(PresetMgrTest, anArmedRecallTakesTheRegisterAsStoredSinceAndKeepsThePartsTurnedOff) {
    for (int n : {7, 8}) {
        ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeStore, n, false), SYS_OK);
        ASSERT_EQ(Mgr().SetActiveHMEEnables(Preset::HME_PST, 0, true), SYS_OK);
        ASSERT_EQ(Mgr().SetActiveHMEEnables(Preset::HME_PGM, 0, true), SYS_OK);
        ASSERT_EQ(Mgr().SetActiveFMEEnables(Preset::ME_PGM, 0, n == 8), SYS_OK);
        ASSERT_EQ(Mgr().ProcessDataActive(), SYS_OK);
    }
    ASSERT_EQ(Mgr().SetActiveMode(kMemoryModeRecall, 7, false), SYS_OK);
    ASSERT_FALSE(Mgr().GetActiveFMEEnablesAvailFlag(Preset::ME_PGM, 0));
    ASSERT_EQ(Mgr().SetActiveHMEEnables(Preset::HME_PGM, 0, false), SYS_OK);

    WriteText(CtrlFile(7), ReadText(CtrlFile(8)));
    WriteText(FrameFile(7), ReadText(FrameFile(8)));
    ASSERT_EQ(Mgr().RefreshPresetInfoAfterStore(7), SYS_OK);
    EXPECT_TRUE(Mgr().GetActiveFMEEnablesEnabledFlag(Preset::ME_PGM, 0));
    EXPECT_TRUE(Mgr().GetActiveHMEEnablesEnabledFlag(Preset::HME_PST, 0));
    EXPECT_FALSE(Mgr().GetActiveHMEEnablesEnabledFlag(Preset::HME_PGM, 0));

    hub.recalled.clear();
    ASSERT_EQ(Mgr().ProcessDataActive(), SYS_OK);
    ASSERT_EQ(hub.recalled.size(), 1u);
    const auto applies = [&](const std::string& part) {
        const Items& items = hub.recalled.front();
        return std::any_of(items.begin(), items.end(), [&](const std::string& item) { return item.starts_with(part); });
    };
    EXPECT_TRUE(applies("ME0." + std::to_string(FME_MEM_PGM) + "="));
    EXPECT_TRUE(applies("HME." + std::to_string(HME_MEM_PST) + "="));
    EXPECT_FALSE(applies("HME." + std::to_string(HME_MEM_PGM) + "="));
}

TEST_F(PresetMgrTest, aKeyBelongsToOneRegisterAtATime) {
    StoreRegister(7);
    StoreRegister(12);
    Mgr().setKeyAssign(7, 3);
    ASSERT_EQ(Mgr().getKeyAssign(7), 3);
    bridge.calls.clear();
    Mgr().setKeyAssign(12, 3);
    // Each register that changes is shown once: the one given the key first, as its file is written first.
    EXPECT_EQ(bridge.calls, (Items{"Avail 12 1 0 3 Reg-12", "Avail 7 1 0 0 Reg-7"}));
    EXPECT_EQ(Mgr().getKeyAssign(7), 0);
    EXPECT_EQ(Mgr().getKeyAssign(12), 3);
    EXPECT_EQ(Mgr().getMemoryWithKeyAssign(3), 12);
    EXPECT_PRED2(Contains, ReadText(CtrlFile(7)), Value(DL_KeyAssign, "0"));
    EXPECT_PRED2(Contains, ReadText(CtrlFile(12)), Value(DL_KeyAssign, "3"));
}

// A register whose files cannot be read is still the one chosen for recall, offering nothing; the failure is
// returned and nothing is mirrored.
TEST_F(PresetMgrTest, anUnreadableRegisterChosenForRecallIsActiveWithNothingAvailable) {
    struct Case {
        const char* name;
        bool frameFile; // which file is unreadable
        int recalled;
    };
    for (const Case& c : {Case{"control file", false, kPresetNoData}, Case{"frame file", true, SYS_NOT_FOUND}}) {
        DeletePresetMgr();
        StoreRegister(20);
        DeletePresetMgr();
        WriteText(c.frameFile ? FrameFile(20) : CtrlFile(20), "<CtrlMEM Num=\"0\"><unclosed>");
        Events events;
        TaggedLog memory{"memory", events};
        auto owned = std::make_unique<CtrlHandler>();
        owned->GetMemoryHandler().RegisterObserver(&memory);
        frame->SetCtrlHandler(std::move(owned));

        EXPECT_EQ(Mgr().SetActiveMode(kMemoryModeRecall, 20, false), SYS_XML_PARSE) << c.name;
        EXPECT_EQ(events, Events{}) << c.name;
        EXPECT_TRUE(Mgr().ReadActive([](const Preset* preset) { return preset != nullptr; })) << c.name;
        EXPECT_EQ(Mgr().GetActiveMode(), kMemoryModeRecall) << c.name;
        EXPECT_EQ(Mgr().GetActiveMemoryNum(), 20) << c.name;
        EXPECT_FALSE(Mgr().GetActiveFMEEnablesAvailFlag(Preset::kMEEntries, 0)) << c.name;
        EXPECT_FALSE(Mgr().GetActiveHMEEnablesAvailFlag(Preset::kHMEEntries, 0)) << c.name;
        EXPECT_EQ(Mgr().ProcessDataActive(), c.recalled) << c.name;
        frame->SetCtrlHandler(nullptr);
    }
}

TEST_F(PresetMgrTest, aStoredRegisterIsReloadedAndShownAndADeletedOneIsGone) {
    StoreRegister(9);
    EXPECT_TRUE(Mgr().Exist(9));
    EXPECT_EQ(Mgr().getDescription(9).toStdString(), "Reg-9");
    EXPECT_EQ(Mgr().GetHMEEnables(9, Preset::HME_PST, 0), 2);
    EXPECT_EQ(bridge.calls.front(), "Avail 9 1 0 0 Reg-9");

    bridge.calls.clear();
    Mgr().setDescription(9, QStringLiteral("Wide"));
    EXPECT_EQ(bridge.calls, (Items{"Name 9 Wide"}));
    EXPECT_PRED2(Contains, ReadText(CtrlFile(9)), Value(DL_Desc, "Wide"));

    bridge.calls.clear();
    EXPECT_EQ(Mgr().Delete(9), SYS_OK);
    EXPECT_FALSE(Mgr().Exist(9));
    EXPECT_EQ(MemEntries(), Items{});
    ASSERT_FALSE(bridge.calls.empty());
    EXPECT_EQ(bridge.calls.front(), "Avail 9 0 0 0  ");
}

TEST_F(PresetMgrTest, loadingAtStartUpReadsEveryRegister) {
    StoreRegister(4);
    DeletePresetMgr();
    bridge.calls.clear();
    ASSERT_EQ(Mgr().LoadData(), SYS_OK);
    EXPECT_TRUE(Mgr().Exist(4));
    EXPECT_FALSE(Mgr().Exist(5));
    EXPECT_EQ(Mgr().GetHMEEnables(4, Preset::HME_PST, 0), 2);
    // Only existing registers are shown without being asked for.
    EXPECT_EQ(bridge.calls.front(), "Avail 4 1 0 0 Reg-4");
    EXPECT_EQ(bridge.calls.size(), 9u);
}

} // namespace

#include "bridge/MenuCtrlInterface.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "panel/CtrlMain.h"
#include "support/FakeFrame.h"
#include "support/RecordingGui.h"
#include "support/RecordingRemotePanels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr unsigned kLoopback = 0x7F000001;
constexpr int kPatienceMs = 30000;

QCoreApplication& StatusApp() {
    static int argc = 1;
    static char name[] = "status_to_gui_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

std::string SlotReport(int slot, int state, int module) {
    return "<Frame Num=\"0\"><CmdType>4</CmdType><Slot Num=\"" + std::to_string(slot) + "\"><SlotState>" +
           std::to_string(state) + "</SlotState><SlotModuleType>" + std::to_string(module) +
           "</SlotModuleType></Slot></Frame>";
}

// The program's frame with the GUI's observer registered and its status link open on a fake frame; the status
// documents are read and applied on the test's thread, as the main loop reads them on its own.
class StatusToGui : public testing::Test {
protected:
    void SetUp() override {
        StatusApp();
        frame = std::make_unique<Frame>();
        ASSERT_EQ(GetFrame(), frame.get());
        GetMenuCtrlInterface()->RegisterObservers();
        SetCtrlMainMgr(&hub);
        fake = std::make_unique<FakeFrame>();
        ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
        FrameCommServices services;
        services.makeBackupRegister = [] { return std::unique_ptr<FrameBackupRegisterIF>(); };
        status.SetGlobalMutex(&global);
        status.SetServices(services);
        ASSERT_EQ(status.OpenNewSocket(kLoopback, fake->Port(FakeFrame::Link::Status)), SYS_OK);
        ASSERT_TRUE(fake->WaitForConnections(FakeFrame::Link::Status, 1, kPatienceMs));
    }
    void TearDown() override {
        status.Shutdown();
        SetCtrlMainMgr(nullptr);
    }

    template <class Pred> bool PumpStatusUntil(Pred pred) {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!pred() && !deadline.hasExpired())
            status.GetResponse(4, false);
        return pred();
    }

    GenericMUTEX global{"Global FrameComm mutex"};
    CtrlMain hub;
    std::unique_ptr<Frame> frame;
    std::unique_ptr<FakeFrame> fake;
    FrameComm status{eFrameLinkRole::Status, "AsyncFrameComm"};
};

// A slot report is one slot event: the GUI gets its text as "ST_Slot" and the remote panels follow it, both on the
// thread that applied the document.
TEST_F(StatusToGui, slotReportReachesTheRemotePanelsOnTheApplyingThread) {
    RecordingGui gui;
    RecordingRemotePanels remote;
    ASSERT_EQ(fake->PushStatus(SlotReport(9, 2, 6)), 1);
    ASSERT_TRUE(PumpStatusUntil([&] { return !remote.events.empty(); }));
    const std::vector<std::pair<int, std::string>> expected = {{5, "9 2 6"}};
    EXPECT_EQ(remote.events, expected);
    EXPECT_EQ(remote.threads.at(0), QThread::currentThread());
    ASSERT_EQ(gui.changes.size(), 1U);
    EXPECT_EQ(gui.changes[0], (GuiChange{"", "ST_Slot", "9 2 6"}));
    EXPECT_EQ(gui.threads.at(0), QThread::currentThread());
}

// Without the panel hub the observer sends nothing, to the GUI or to the remote panels.
TEST_F(StatusToGui, withoutThePanelHubNothingIsPassedOn) {
    SetCtrlMainMgr(nullptr);
    RecordingGui gui;
    RecordingRemotePanels remote;
    ASSERT_EQ(fake->PushStatus(SlotReport(10, 2, 6)), 1);
    ASSERT_TRUE(PumpStatusUntil([] { return static_cast<int>(GetFrameStatus()->GetSlotState(SlotNumber{10})) == 2; }));
    EXPECT_TRUE(remote.events.empty());
    EXPECT_TRUE(gui.changes.empty());
}

} // namespace

/*
 * Drives the reset and shutdown properties through the frame's SetValue and records what they
 * cause: panel calls, frame commands, process launches and erased files. Recorders take the place
 * of the real panel and process runner, so a halt or restart shows up as text in a list. Each test
 * starts from stored files holding the word kept, and a file whose text differs afterwards counts
 * as erased.
 */
#include "foundation/AuxUserDefined.h"
#include "foundation/NVMgr.h"
#include "foundation/ProcessRunner.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/RecordingPanel.h"
#include "support/RecordingProcessRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// A restart is two calls in this order: the new process is started, then this one exits. The path
// is the invocation name given in SetUp.
const std::vector<std::string> kRestart = {"start /opt/zrv/zrv-controller", "exit 0"};

// The stored files a factory reset erases, by kind.
const tag_eNVDATATypes kErasedKinds[] = {NV_SYSTEM_VARS, NV_BUS_TRANSLATOR, NV_TALLY,        NV_SHOTBOX,
                                         NV_ALL_TRANS,   NV_CUSTOM_MAP,     NV_REMOTE_PANEL, NV_USER_DEFINED_LISTS};

std::string NvPath(tag_eNVDATATypes kind) {
    std::string path;
    GetNonVolatileMgr()->GetNvFileName(kind, &path);
    return path;
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the input stream failed and gives the marker text. An
    // empty file gives an empty string, because the failed copy marks the output stream instead.
    // Both differ from kept.
    return in ? text.str() : "<none>";
}

class ResetProperties : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }

    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        SetProgramInvocationName("/opt/zrv/zrv-controller");
        // The owners learn their file names when the program starts them.
        GetBusTranslator()->Initialize(0, true);
        getAuxUserDefined()->Load();
        WriteStoredFiles();
    }

    // Opening for output truncates, so a repeated call restores the same text whatever the last
    // case left behind.
    static void WriteStoredFiles() {
        for (tag_eNVDATATypes kind : kErasedKinds)
            std::ofstream(NvPath(kind)) << "kept";
    }

    // Clears first, so the list returned holds only the documents that the work caused.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // The kinds whose file was erased (the system variables' rewritten file counts as erased).
    static std::vector<tag_eNVDATATypes> Erased() {
        std::vector<tag_eNVDATATypes> erased;
        for (tag_eNVDATATypes kind : kErasedKinds)
            if (Read(NvPath(kind)) != "kept")
                erased.push_back(kind);
        return erased;
    }

    RecordingGui gui;
    RecordingPanel panel;
    RecordingProcessRunner runner;
};

TEST_F(ResetProperties, eachResetRunsTheStepsOfItsDeviceAndValue) {
    struct Case {
        const char* device;
        int value;
        std::vector<std::string> panelCalls;
        int frameReset; // -1: none
        bool configuration;
        bool erases;
        bool restarts;
    };
    // The lock call is expected in just those rows that also send the frame a reset, and after
    // ResetSystem where both occur.
    const std::string lock = "SetPanelLockMode 0 1 0";
    // The device splits the work. With value 1, device 0 resets panel and frame, erases and
    // restarts; device 1 leaves the frame alone; device 2 leaves files and process alone. Values 3
    // and -1, and device texts that do not begin with a number, do nothing.
    const Case cases[] = {
        {"0", 0, {"ResetSystem 0", lock}, 0, true, false, true},
        {"1", 0, {}, -1, true, false, false},
        {"2", 0, {lock}, 0, true, false, false},
        {"5", 0, {"ResetSystem 0"}, -1, true, false, false},
        {"0", 1, {"ResetSystem 1", lock}, 1, false, true, true},
        {"1", 1, {"ResetSystem 1"}, -1, false, true, true},
        {"2", 1, {"ResetSystem 1", lock}, 1, false, false, false},
        {"-4", 1, {"ResetSystem 1"}, -1, false, false, false},
        {"0", 2, {"ResetSystem 2", lock}, 2, false, true, true},
        {"1", 2, {"ResetSystem 2"}, -1, false, true, true},
        {" 2 0", 2, {"ResetSystem 2", lock}, 2, false, false, false}, // the first number counts
        {"0", 3, {}, -1, false, false, false},
        {"0", -1, {}, -1, false, false, false},
        {"", 1, {}, -1, false, false, false},
        {"x1", 1, {}, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("device '") + c.device + "' value " + std::to_string(c.value));
        WriteStoredFiles();
        std::vector<std::string> resetDoc;
        // The expected document is produced by the command object itself. It is taken before the
        // property is set, and the next Received clears it, so it cannot be counted among the
        // reset's own documents.
        if (c.frameReset >= 0)
            resetDoc = Received([&] { command.SetReset(static_cast<unsigned char>(c.frameReset)); });
        const auto docs = Received([&] { frame->SetValue(c.device, "RST_SystemReset", c.value); });

        EXPECT_EQ(panel.calls, c.panelCalls);
        // Matches are counted because a configuration reset sends other documents too. For device
        // 2 with value 1 the reset is the only document, so the size comparison below is 1 > 1,
        // which is false.
        const auto resets = resetDoc.empty() ? 0 : std::count(docs.begin(), docs.end(), resetDoc.at(0));
        EXPECT_EQ(resets, c.frameReset >= 0 ? 1 : 0);
        // The configuration reset sends the Dalvex setup and saves everything.
        EXPECT_EQ(static_cast<long>(docs.size()) > resets, c.configuration);
        EXPECT_EQ(runner.calls, c.restarts ? kRestart : std::vector<std::string>{});
        // A configuration reset saves everything, which rewrites some of the files.
        if (!c.configuration) {
            std::vector<int> erased;
            for (tag_eNVDATATypes kind : Erased())
                erased.push_back(kind);
            // Erased walks kErasedKinds in order, so a full erase yields the same sequence and
            // needs no sorting.
            EXPECT_EQ(erased, c.erases ? std::vector<int>(std::begin(kErasedKinds), std::end(kErasedKinds))
                                       : std::vector<int>{});
        }
        // The recorders append, so their lists are emptied before the next case.
        panel.calls.clear();
        runner.calls.clear();
    }
}

TEST_F(ResetProperties, factoryResetKeepingTheNetworkRewritesTheSystemVariablesWithTheirAddresses) {
    SystemVars* vars = GetSystemVars();
    vars->SetNICStaticIPAddr(NIC_0, 0x0A000005);
    vars->SetStillsAutoAdvanceMode(true);
    frame->SetValue("0", "RST_SystemReset", 2);
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_0), 0x0A000005u);
    EXPECT_NE(Read(NvPath(NV_SYSTEM_VARS)).find("<"), std::string::npos);
    EXPECT_EQ(runner.calls, kRestart);
}

// The remote panels' list is erased by its owner, reached through the translator the remote-panel layer registers.
TEST_F(ResetProperties, aFactoryResetErasesTheRemotePanelListThroughItsOwner) {
    struct RemotePanelOwner : RemotePanelTranslatorIF {
        int deleteRemotePanelsNV() override {
            ++erased;
            return SYS_OK;
        }
        int erased = 0;
    } owner;
    SetRemotePanelTranslator(&owner);
    frame->SetValue("1", "RST_SystemReset", 1);
    // Unregistered before the checks, because the registered pointer refers to a local object that
    // ends with this test.
    SetRemotePanelTranslator(nullptr);
    EXPECT_EQ(owner.erased, 1);
    // The owner, not the reset, removes the file.
    EXPECT_EQ(Read(NvPath(NV_REMOTE_PANEL)), "kept");
    // The reset removes this file itself, while the remote-panel file keeps its text because the
    // owner here only counts the call.
    EXPECT_EQ(Read(NvPath(NV_SHOTBOX)), "<none>");
}

TEST_F(ResetProperties, aRestartWhoseNewProcessDoesNotStartKeepsThisOneRunning) {
    runner.startSucceeds = false;
    MessageCapture log;
    frame->SetValue("RestartDev", "ShutdownCmd", QVariant());
    // The start is refused, so the exit that normally follows it is not recorded.
    EXPECT_EQ(runner.calls, std::vector<std::string>{kRestart.front()});
    EXPECT_TRUE(log.Contains("Restart failed"));
}

TEST_F(ResetProperties, shutdownHaltsOrRestartsThroughTheProcessRunner) {
    frame->SetValue("HaltDev", "ShutdownCmd", QVariant());
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"TurnOffTouchScreenBacklight", "FrameConnection 0"}));
    EXPECT_EQ(runner.calls, std::vector<std::string>{"run shutdown -h now"});

    panel.calls.clear();
    runner.calls.clear();
    frame->SetValue("RestartDev", "ShutdownCmd", QVariant());
    EXPECT_EQ(panel.calls, std::vector<std::string>{"TurnOffTouchScreenBacklight"});
    EXPECT_EQ(runner.calls, kRestart);

    panel.calls.clear();
    runner.calls.clear();
    // The device text must match exactly: another letter case or a shortened name does nothing.
    frame->SetValue("haltdev", "ShutdownCmd", QVariant());
    frame->SetValue("Halt", "ShutdownCmd", QVariant());
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_TRUE(runner.calls.empty());
}

TEST_F(ResetProperties, dalvexLayoutResetSetsUpTheAuxOutputsWithoutTouchingProcessesOrFiles) {
    const auto docs = Received([&] { frame->SetValue("", "RST_VX2", QVariant()); });
    EXPECT_FALSE(docs.empty());
    EXPECT_TRUE(runner.calls.empty());
    // SetUp wrote the stored files, so an empty list means that each one still holds its text.
    EXPECT_TRUE(Erased().empty());
}

} // namespace

#include "bridge/MenuCtrlInterface.h"
#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/GuiControl.h"
#include "foundation/LogManager.h"
#include "foundation/ProgramPath.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameHandler.h"
#include "link/CmdsDebug.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "link/FrameController.h"
#include "link/MainLoop.h"
#include "link/ServiceThreads.h"
#include "live/BusTranslator.h"
#include "memory/Preset.h"
#include "memory/PresetMgr.h"
#include "model/ShotBoxVars.h"
#include "panel/TallyMgr.h"

#include <QApplication>
#include <QPixmap>
#include <QSocketNotifier>
#include <QSplashScreen>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {
using namespace std::chrono_literals;

// Signals only write a byte; the event loop reads it and quits, which keeps the handler async-signal-safe.
int g_signalPipe[2] = {-1, -1};

void sigint_handler(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(g_signalPipe[1], &byte, 1);
}

void InstallQuitHandler(QApplication& app) {
    if (pipe(g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const auto got = read(g_signalPipe[0], &byte, 1);
        QCoreApplication::exit(0);
    });
    // The handler stays installed, so a second signal asks again. SIGKILL is never delivered to a handler.
    struct sigaction action {};
    action.sa_handler = sigint_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}

// The main loop's view of one frame link.
// The system backup's memory register as the command link checks it on its first connection.
class BackupRegister : public FrameBackupRegisterIF {
public:
    BackupRegister()
        : m_register(Preset::kBackupRegister, GetFrameSettings(), GetFrameStatus(), kMemoryModeRecall, &m_status,
                     true) {}
    bool Exist() override { return m_register.Exist(); }
    int Restore() override { return m_status < 0 ? m_status : m_register.ProcessDataBackupRestore(); }
    int Delete() override { return m_register.Delete(); }

private:
    tag_eSysErrors m_status = SYS_OK;
    Preset m_register;
};

// What the command link reaches of the parts built on top of it.
FrameCommServices CommandLinkServices(Frame* frame, TallyMgr* tally) {
    FrameCommServices services;
    if (frame != nullptr) {
        services.reportConnection = [frame](const char* address, bool open) { frame->FrameConnection(address, open); };
        services.saveAll = [frame] { frame->DoSysSaveAll(); };
        services.isValidDalvexSetup = [frame] { return frame->IsValidDalvexSetup(); };
    }
    if (tally != nullptr)
        services.updateAllTally = [tally] { tally->UpdateAllTallyPins(true); };
    services.memoryManagerPresent = [] { return GetPresetMgr() != nullptr; };
    services.memoryManagerBusy = [] {
        PresetMgr* manager = GetPresetMgr();
        return manager != nullptr && manager->IsInProgress();
    };
    services.makeBackupRegister = [] { return std::unique_ptr<FrameBackupRegisterIF>(new BackupRegister); };
    return services;
}

class FrameCommLoopLink : public MainLoopLinkIF {
public:
    explicit FrameCommLoopLink(FrameComm* link) : m_link(*link) {}
    bool IsSocketOpen() override { return m_link.IsSocketOpen(); }
    int OpenSocket(bool force) override { return m_link.OpenSocket(force); }
    int OpenNewSocket(unsigned address, unsigned port) override { return m_link.OpenNewSocket(address, port); }
    int CloseSocket() override { return m_link.CloseSocket(); }
    void ResetSocketAndCounters() override { m_link.ResetSocketAndCounters(); }
    int GetResponse(unsigned polls, bool parseReply) override { return m_link.GetResponse(polls, parseReply); }
    int ProcessUI() override { return m_link.ProcessUI(); }
    int PerformQueryState() override { return m_link.PerformQueryState(); }
    // The key-state query builder belongs to the mix/effect command builders, which are not built yet.
    int QueryKeyState(ePanelType, int, int, int, bool) override { return SYS_MISSING_IF; }
    void ZeroIdlePassCount() override { m_link.ZeroIdlePassCount(); }
    int Shutdown() override { return m_link.Shutdown(); }

private:
    FrameComm& m_link;
};

// The frame root reports the cards found in the slots to the program's bus translator.
class BusTranslatorSlotListener : public FrameSlotListenerIF {
public:
    int SetSlotCardType(SlotNumber slot, ModuleType type, SlotState state) override {
        BusTranslator* translator = GetBusTranslator();
        return translator != nullptr ? translator->SetSlotCardType(slot, type, state) : SYS_OK;
    }
};
} // namespace

int main(int argc, char** argv) {
    // 1-2: the program's names; the data lives beside the executable, wherever it was started from.
    SetProgramInvocationName(argc > 0 ? argv[0] : nullptr);
    SetProgramExecPath(ExecutableDirectory());
    CreateDataDirectory();
    // 3-4
    QApplication app(argc, argv);
    QSplashScreen splash(QPixmap(QStringLiteral("./SplashImages/orvellogo.bmp")), Qt::WindowStaysOnTopHint);
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();

    // 5-9
    LogManager::initLogManager(true);
    auto globalLock = std::make_unique<GenericMUTEX>("Global FrameComm mutex");
    SetFrameCommMutex(globalLock.get());
    // The model-to-GUI bridge: the core below it reaches its network-card senders through the registered interface.
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    SetMenuCtrlNicIF(bridge);
    InstallQuitHandler(app);
    const unsigned int consolePort = ConsolePortArgument(argc, argv);

    // 10: the frame root builds the whole model; it lives to the end of the program.
    DebugPrintf("---- Start Init 0 ----\n");
    EnableFrameMain();
    Frame* frame = GetFrame();
    // Static: the frame root is never deleted and may report slots until the process ends.
    static BusTranslatorSlotListener slotListener;
    BusTranslator* translator = GetBusTranslator();
    TallyMgr* tally = GetTallyMgr();
    if (frame != nullptr)
        frame->SetServices(FrameServices{GetFrameComm(), GetFastFrameComm(),
                                         translator != nullptr ? &slotListener : nullptr, tally, nullptr});
    if (translator != nullptr) {
        // Attached before Initialize, so that its defaults may read the frame's records; it announces nothing
        // until Initialize has run.
        translator->SetFrame(frame);
        translator->Initialize(0, true);
    }
    if (tally != nullptr)
        tally->Initialize(true);
    if (AuxUserDefined* lists = getAuxUserDefined())
        lists->Load();
    GetFrameComm()->SetServices(CommandLinkServices(frame, tally));

    // The console's tables: the frame's first, so that its words win over the debug table's.
    GetFrameHandler()->SetGlobalLock(globalLock.get());
    static CmdsDebug debugCommands;
    GetCmdMgr()->RegisterLUT(&debugCommands, CmdsDebug::kFirstCmdNumber, CmdsDebug::kLastCmdNumber);

    // 11: the panel hub is not built; GetCtrlMainMgr stays null.
    DebugPrintf("---- Start Init 1 ----\n");
    DebugPrintf("---- Start Init 1a ----\n");

    // 12-13: the touch-screen GUI is not built; it registers itself through SetGUIControl when it is.
    DebugPrintf("---- Start Init 1b ----\n");
    DebugPrintf("---- Start Init 1ba ----\n");
    DebugPrintf("---- Start Init 1bb ----\n");
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    IGuiControlInterface* gui = GetGUIControl();
    DebugPrintf("---- Start Init 1bc ----\n");
    QCoreApplication::processEvents();
    DebugPrintf("---- Start Init 1c ----\n");
    DebugPrintf("---- Start Init 1d ----\n");
    QCoreApplication::processEvents();
    DebugPrintf("---- Start Init 1e ----\n");
    if (gui != nullptr)
        gui->FrameValueChanged(QString(), QStringLiteral("Init_State"), QStringLiteral("0"));
    // Handed to the GUI as its IControllerInterface once the GUI exists.
    FrameController controller;
    QCoreApplication::processEvents();
    DebugPrintf("---- Start Init 1f ----\n");

    // 14
    SystemVars* systemVars = GetSystemVars();
    DebugPrintf("---- Start Init 2 ----\n");

    // 15-16: the panel output manager and the fader-bar LED thread are not built.
    DebugPrintf("---- Start Init 2a ----\n");
    auto consoleThread = std::make_unique<EnetSrvrThread>(consolePort);
    consoleThread->start(QThread::NormalPriority);
    DebugPrintf("---- Start Init 2b ----\n");

    // 17: no panel hub and no bridge to register.
    DebugPrintf("---- Start Init 2c ----\n");

    // 18
    DebugPrintf("---- Start Init 3 ----\n");
    FrameCommLoopLink commandLink(GetFrameComm());
    FrameCommLoopLink statusLink(GetAsyncFrameComm());
    FrameCommLoopLink fastLink(GetFastFrameComm());
    ProgramMainLoopHost loopHost;
    auto mainLoop = std::make_unique<MainLoop>(MainLoopLinks{&commandLink, &statusLink, &fastLink}, loopHost);
    mainLoop->Start();
    SetMainLoop(mainLoop.get());
    DebugPrintf("---- Start Init 4 ----\n");
    DebugPrintf("---- Start Init 5 ----\n");

    // 19
    if (systemVars != nullptr)
        systemVars->SendInitDataToGUI();
    if (ShotBoxVars* shotBox = GetShotBoxVars())
        shotBox->SendInitDataToGUI();
    if (AllTransVars* transitions = GetAllTransVars())
        transitions->SendCurrentToGUI();
    CSystemUtil::s_bAllInitDone = true;

    // 20: the remote-control and remote-panel HTTP threads wait for their servers, which are not built yet.
    auto remoteCtrlThread = std::make_unique<EnetRemoteCtrlSvrThread>(0, nullptr);
    remoteCtrlThread->start(QThread::NormalPriority);
    auto httpRemoteThread = std::make_unique<HttpRemoteSvrThread>(0, nullptr);
    httpRemoteThread->start(QThread::NormalPriority);
    // 21
    splash.hide();
    app.exec();

    // Shutdown.
    DebugPrintf("Exiting main: tell sockets to frame to stop communicating.\n");
    remoteCtrlThread->StartShutdown();
    httpRemoteThread->StartShutdown();
    GetFrameComm()->StartShutdown();
    GetAsyncFrameComm()->StartShutdown();
    GetFastFrameComm()->StartShutdown();
    consoleThread->quit();
    DebugPrintf("Exiting main: setting m_bResetInProgress.\n");
    SetResetInProgress(true);
    DebugPrintf("Exiting main: Stopping PanelMgr.\n");
    DebugPrintf("Exiting main: calling SetSystemIsShuttingDown().\n");
    CSystemUtil::SetSystemIsShuttingDown();
    std::this_thread::sleep_for(2000ms);
    // No console command may reach the frame root once it is stopped.
    if (!WaitForServiceThreads({consoleThread.get(), remoteCtrlThread.get(), httpRemoteThread.get()}, 5000ms))
        DebugPrintf("Exiting main: a service thread did not end.\n");
    // The main loop uses the links, the system variables and the global lock deleted below, so it must have ended.
    if (!mainLoop->StopAndWait(5000ms)) {
        DebugPrintf("Exiting main: waiting for the main loop to end.\n");
        mainLoop->wait();
    }
    DebugPrintf("Exiting main: deleting QVMController, pQVMGUI.\n");
    DebugPrintf("Exiting main: Stopping FrameMgr.\n");
    StopFrameMgr();
    DebugPrintf("Exiting Ctrl app...\n");
    DeletePresetMgr();
    SetCtrlMainMgr(nullptr);
    SetMenuCtrlNicIF(nullptr);
    DebugPrintf("Exiting sockets\n");
    mainLoop->Stop();
    DebugPrintf("Exiting sockets done\n");
    DebugPrintf("Exiting main: deleting frame comm mutex.\n");
    SetFrameCommMutex(nullptr);
    globalLock.reset();
    SetMainLoop(nullptr);
    mainLoop.reset();
    DebugPrintf("Exiting main complete.\n");
    return 0;
}

#include "ControllerProgram.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/CustomMapsIF.h"
#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/GuiControl.h"
#include "foundation/LogManager.h"
#include "foundation/NVMgr.h"
#include "foundation/PropertyNames.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameController.h"
#include "frame/FrameHandler.h"
#include "frame/FrameStatus.h"
#include "gui/menus/MenuPages.h"
#include "gui/shell/TouchScreenGUI.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "link/BNicManager.h"
#include "link/CmdsDebug.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "memory/Preset.h"
#include "memory/PresetMgr.h"
#include "model/ShotBoxVars.h"
#include "panel/CtrlMain.h"
#include "panel/CustomMap.h"
#include "panel/CustomMapsForGui.h"
#include "panel/HWPanel.h"
#include "panel/LEDTaskThread.h"
#include "panel/PanelMgr.h"
#include "panel/TallyMgr.h"
#include "remote/EnetRemoteCtrlSvr.h"
#include "remote/HttpRemotePanelSvr.h"
#include "remote/RemotePanelEnv.h"
#include "remote/RemotePanelTranslator.h"
#include "remote/RemotePanelVars.h"
#include "remote/UserDefinedListServices.h"

#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>

#include <thread>

namespace {
using namespace std::chrono_literals;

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

// The multiviewer clock is set from local time while the frame is up, the multiviewer card runs and the frame
// reports the card's clock as not set.
bool MVClockNeedsSet() {
    constexpr FrameState kFrameUp{1};
    FrameStatus* status = GetFrameStatus();
    if (status == nullptr || status->GetFrameState() != kFrameUp)
        return false;
    MVCardStatus& card = status->GetMVCardStatus();
    return card.GetCardStatus().GetCardState() == CardStatus::kCardReady &&
           card.GetMVClockStatus().GetClockIsSet() == 0;
}

// What the command link reaches of the parts built on top of it.
FrameCommServices CommandLinkServices(Frame* frame, TallyMgr* tally, const ControllerProgram::Options& options) {
    FrameCommServices services;
    if (frame != nullptr) {
        services.reportConnection = [frame](const char* address, bool open) {
            frame->FrameConnection(address, open);
            HWPanel* panel = GetHWPanel();
            if (!open) {
                if (panel != nullptr)
                    panel->FrameConnection(false);
                return;
            }
            // An opened link brings the panel's complete initial data.
            CtrlMain* hub = GetCtrlMainMgr();
            if (panel != nullptr && hub != nullptr) {
                panel->FrameConnection(true);
                hub->SendInitData(HW_UPDATE_ALL);
            }
        };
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
    services.mvClockNeedsSet = MVClockNeedsSet;
    services.setMVClock = [](int hour, int minute, int second) {
        return GetFrameComm()->SetMVRClockValueSetting(XML_TYPE_COMMAND, 0, hour, minute, second);
    };
    services.localTime = options.localTime;
    return services;
}

// The main loop's view of one frame link.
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
    int QueryKeyState(ePanelType panel, int instance, int key, int queryType, bool recursive) override {
        return m_link.QueryKeyState(panel, instance, key, static_cast<eXMLQueryType>(queryType), recursive);
    }
    void ZeroIdlePassCount() override { m_link.ZeroIdlePassCount(); }
    int Shutdown() override { return m_link.Shutdown(); }

private:
    FrameComm& m_link;
};

// The frame root locks the hardware panel while the frame is down, through the panel output object.
class HWPanelLock : public FramePanelLockIF {
public:
    int SetPanelLocked(bool locked) override {
        HWPanel* panel = GetHWPanel();
        return panel != nullptr ? panel->SetPanelLockMode(0, locked, false) : SYS_OK;
    }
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

RemoteServerThreadOptions ControllerProgram::DefaultRemoteControl() {
    RemoteServerThreadOptions options;
    options.startDelay = EnetRemoteCtrlSvrThread::kStartDelay;
    options.factory = MakeRemoteCtrlServer;
    return options;
}

RemoteServerThreadOptions ControllerProgram::DefaultHttpRemote() {
    RemoteServerThreadOptions options;
    options.startDelay = HttpRemoteSvrThread::kStartDelay;
    options.factory = MakeHttpRemoteServer;
    return options;
}

ControllerProgram::ControllerProgram(Options options) : m_options(std::move(options)) {}

ControllerProgram::~ControllerProgram() {
    Shutdown();
}

void ControllerProgram::Start(QApplication& app) {
    if (m_bStarted)
        return;
    m_bStarted = true;
    // A process may run the program again after a shutdown: the links and the panel facade that it ended may be
    // used again, and the settings read on first use are read afresh from this start's data directory.
    for (FrameComm* link : {GetFrameComm(), GetAsyncFrameComm(), GetFastFrameComm()})
        link->EndShutdown();
    AllowHWPanel();
    // This start reads the data directory afresh, a restored one included: its owners may write it again.
    GetNonVolatileMgr()->SetRestoreAwaitingRestart(false);
    GetSystemVars()->ReadAfresh();
    GetAllTransVars()->ReadAfresh();
    GetShotBoxVars()->ReadAfresh();
    getCustomMaps()->ReadAfresh();
    getRemotePanelVars()->ReadAfresh();
    // 3-4
    m_pSplash = std::make_unique<QSplashScreen>(QPixmap(QStringLiteral("./SplashImages/orvellogo.bmp")),
                                                Qt::WindowStaysOnTopHint);
    m_pSplash->show();
    m_pSplash->repaint();
    QCoreApplication::processEvents();

    // 5-9
    LogManager::initLogManager(true);
    m_pGlobalLock = std::make_unique<GenericMUTEX>("Global FrameComm mutex");
    SetFrameCommMutex(m_pGlobalLock.get());
    // The model-to-GUI bridge: the core below it reaches its network-card senders through the registered interface.
    SetMenuCtrlNicIF(GetMenuCtrlInterface());
    SetMenuCtrlMemoryIF(GetMenuCtrlInterface());
    if (m_options.installQuitHandler)
        m_options.installQuitHandler();
    // The network cards are picked from the system's list once, before any thread asks about them.
    GetBNicManager();

    // 10: the frame root builds the whole model, its controller section handler included; it lives to the end of the
    // program.
    DebugPrintf("---- Start Init 0 ----\n");
    EnableFrameMain();
    Frame* frame = GetFrame();
    // Static: the frame root is never deleted and may report slots until the process ends.
    static BusTranslatorSlotListener slotListener;
    BusTranslator* translator = GetBusTranslator();
    TallyMgr* tally = GetTallyMgr();
    m_FrameServices = FrameServices{GetFrameComm(), GetFastFrameComm(), translator != nullptr ? &slotListener : nullptr,
                                    tally, nullptr};
    if (frame != nullptr)
        frame->SetServices(m_FrameServices);
    if (translator != nullptr) {
        // Attached before Initialize, so that its defaults may read the frame's records; it announces nothing
        // until Initialize has run.
        translator->SetFrame(frame);
        translator->Initialize(0, true);
    }
    if (tally != nullptr)
        tally->Initialize(true);
    if (AuxUserDefined* lists = getAuxUserDefined()) {
        lists->SetServices(&ProgramUserDefinedLists());
        lists->Load();
    }
    // The shot box stores and recalls DVE key frames through the frame root.
    if (ShotBoxVars* shotBox = GetShotBoxVars())
        shotBox->SetFrameIF(frame);
    GetFrameComm()->SetServices(CommandLinkServices(frame, tally, m_options));

    // The frame's console table comes with the first frame document, after the debug table the panel hub
    // registers; its commands run under the global lock.
    SetFrameHandlerGlobalLock(m_pGlobalLock.get());

    // 11: the panel hub, which restores the preview buses from the panel's start-up file.
    DebugPrintf("---- Start Init 1 ----\n");
    DebugPrintf("---- Start Init 1a ----\n");
    m_pCtrlMain = std::make_unique<CtrlMain>();
    SetCtrlMainMgr(m_pCtrlMain.get());
    // The remote-panel logic, with the remote-panel list it loads; no discovery is sent until the operator asks.
    m_pRemotePanelTranslator = std::make_unique<RemotePanelTranslator>(getRemotePanelVars(), ProgramRemotePanelEnv());
    SetRemotePanelTranslator(m_pRemotePanelTranslator.get());
    // The touch screen's map-buttons page reads bus sizes and names from the custom maps through this.
    m_pCustomMapsForGui = std::make_unique<CustomMapsForGui>();
    SetGuiCustomMaps(m_pCustomMapsForGui.get());

    // 12-13: the host window and the touch-screen window, which registers itself through SetGUIControl.
    DebugPrintf("---- Start Init 1b ----\n");
    DebugPrintf("---- Start Init 1ba ----\n");
    // The window builds its pages through the builder the menus register.
    registerMenuPages();
    m_pGui = std::make_unique<TouchScreenGUI>();
    DebugPrintf("---- Start Init 1bb ----\n");
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    IGuiControlInterface* gui = GetGUIControl();
    DebugPrintf("---- Start Init 1bc ----\n");
    QCoreApplication::processEvents();
    DebugPrintf("---- Start Init 1c ----\n");
    if (gui != nullptr)
        gui->ShowMessage("System initializing. Please wait....", "Initializing", eSeverityNoteNoClose);
    DebugPrintf("---- Start Init 1d ----\n");
    QCoreApplication::processEvents();
    DebugPrintf("---- Start Init 1e ----\n");
    if (gui != nullptr)
        gui->FrameValueChanged(QString(), QString(prop::Init_State), QStringLiteral("0"));
    // Handed to the GUI as its IControllerInterface once the GUI exists.
    m_pController = std::make_unique<FrameController>();
    if (gui != nullptr)
        gui->SetFrameControlInterface(m_pController.get());
    QCoreApplication::processEvents();
    DebugPrintf("---- Start Init 1f ----\n");

    // 14
    SystemVars* systemVars = GetSystemVars();
    DebugPrintf("---- Start Init 2 ----\n");

    // 15-16: the panel output manager, with the hub as the receiver of panel events, and the fader-bar LED thread.
    StartPanelMgr(m_pCtrlMain.get());
    // With the hub receiving the panel's events, the frame root locks the panel while the frame is down and checks
    // the Dalvex configuration when it comes up.
    static HWPanelLock panelLock;
    m_FrameServices.panel = &panelLock;
    if (frame != nullptr)
        frame->SetServices(m_FrameServices);
    m_pLEDThread = std::make_unique<LEDTaskThread>();
    m_pLEDThread->start(QThread::LowPriority);
    DebugPrintf("---- Start Init 2a ----\n");
    m_pConsoleThread = std::make_unique<EnetSrvrThread>(m_options.consolePort, m_options.console);
    m_pConsoleThread->start(QThread::NormalPriority);
    DebugPrintf("---- Start Init 2b ----\n");

    // 17: the hub's sections register before the GUI's observer; the panel's initial state is set once both follow
    // the model.
    m_pCtrlMain->RegisterObservers();
    DebugPrintf("---- Start Init 2c ----\n");
    if (MenuCtrlInterface* bridge = GetMenuCtrlInterface())
        bridge->RegisterObservers();
    m_pCtrlMain->SetupInitState();

    // 18
    DebugPrintf("---- Start Init 3 ----\n");
    m_pCommandLink = std::make_unique<FrameCommLoopLink>(GetFrameComm());
    m_pStatusLink = std::make_unique<FrameCommLoopLink>(GetAsyncFrameComm());
    m_pFastLink = std::make_unique<FrameCommLoopLink>(GetFastFrameComm());
    m_pMainLoop = std::make_unique<MainLoop>(
        MainLoopLinks{m_pCommandLink.get(), m_pStatusLink.get(), m_pFastLink.get()}, m_LoopHost);
    m_pMainLoop->Start();
    SetMainLoop(m_pMainLoop.get());
    DebugPrintf("---- Start Init 4 ----\n");
    DebugPrintf("---- Start Init 5 ----\n");

    // 19
    if (systemVars != nullptr)
        systemVars->SendInitDataToGUI();
    if (ShotBoxVars* shotBox = GetShotBoxVars())
        shotBox->SendInitDataToGUI();
    if (AllTransVars* transitions = GetAllTransVars())
        transitions->SendCurrentToGUI();
    getCustomMaps()->sendInitDataToGUI();
    CSystemUtil::s_bAllInitDone = true;

    // 20: the remote-panel HTTP thread builds its server after its delay; nothing attaches the panels to it.
    if (!m_options.remoteControl.factory)
        m_options.remoteControl.factory = MakeRemoteCtrlServer;
    m_pRemoteCtrlThread = std::make_unique<EnetRemoteCtrlSvrThread>(0, nullptr, m_options.remoteControl);
    m_pRemoteCtrlThread->start(QThread::NormalPriority);
    m_pHttpRemoteThread = std::make_unique<HttpRemoteSvrThread>(0, nullptr, m_options.httpRemote);
    m_pHttpRemoteThread->start(QThread::NormalPriority);
    // 21: the event loop is the caller's.
    m_pSplash->hide();
    if (gui != nullptr)
        gui->CreateFileFinderObject();
}

void ControllerProgram::Shutdown() {
    if (!m_bStarted || m_bShutDown)
        return;
    m_bShutDown = true;
    DebugPrintf("Exiting main: tell sockets to frame to stop communicating.\n");
    m_pRemoteCtrlThread->StartShutdown();
    m_pHttpRemoteThread->StartShutdown();
    GetFrameComm()->StartShutdown();
    GetAsyncFrameComm()->StartShutdown();
    GetFastFrameComm()->StartShutdown();
    m_pConsoleThread->quit();
    DebugPrintf("Exiting main: setting m_bResetInProgress.\n");
    SetResetInProgress(true);
    DebugPrintf("Exiting main: Stopping PanelMgr.\n");
    // The LED thread uses the panel output manager and the hub: it has ended before either is deleted.
    m_pLEDThread->Stop();
    m_pLEDThread->wait();
    // The frame root must not reach the panel output object once it is deleted.
    if (Frame* frame = GetFrame()) {
        // Frame states are applied under the global lock.
        GenericMutexLocker lock(*m_pGlobalLock);
        m_FrameServices.panel = nullptr;
        frame->SetServices(m_FrameServices);
    }
    StopPanelMgr();
    DebugPrintf("Exiting main: calling SetSystemIsShuttingDown().\n");
    CSystemUtil::SetSystemIsShuttingDown();
    std::this_thread::sleep_for(m_options.shutdownPause);
    // No console command may reach the frame root once it is stopped.
    if (!WaitForServiceThreads({m_pConsoleThread.get(), m_pRemoteCtrlThread.get(), m_pHttpRemoteThread.get()}, 5000ms))
        DebugPrintf("Exiting main: a service thread did not end.\n");
    // The main loop uses the links, the system variables and the global lock deleted below, so it must have ended.
    if (!m_pMainLoop->StopAndWait(5000ms)) {
        DebugPrintf("Exiting main: waiting for the main loop to end.\n");
        m_pMainLoop->wait();
    }
    DebugPrintf("Exiting main: deleting QVMController, pQVMGUI.\n");
    DebugPrintf("Exiting main: Stopping FrameMgr.\n");
    StopFrameMgr();
    DebugPrintf("Exiting Ctrl app...\n");
    // Nothing runs on the model any more: the panel hub's registrations are taken back before the hub goes, so that
    // the objects that live on (the frame root, the tally and GPIO managers, the links) hold nothing of it. The GUI's
    // bridge lives as long as the frame root and stays registered; a later start finds it there already.
    m_pCtrlMain->UnRegisterObservers();
    if (Frame* frame = GetFrame()) {
        GenericMutexLocker lock(*m_pGlobalLock);
        m_FrameServices = FrameServices{};
        frame->SetServices(m_FrameServices);
    }
    GetFrameComm()->SetServices(FrameCommServices{});
    SetFrameHandlerGlobalLock(nullptr);
    CSystemUtil::s_bAllInitDone = false;
    DeletePresetMgr();
    SetRemotePanelTranslator(nullptr);
    m_pRemotePanelTranslator.reset();
    SetGuiCustomMaps(nullptr);
    m_pCustomMapsForGui.reset();
    SetCtrlMainMgr(nullptr);
    m_pCtrlMain.reset();
    SetMenuCtrlNicIF(nullptr);
    SetMenuCtrlMemoryIF(nullptr);
    if (ShotBoxVars* shotBox = GetShotBoxVars())
        shotBox->SetFrameIF(nullptr);
    DebugPrintf("Exiting sockets\n");
    m_pMainLoop->Stop();
    DebugPrintf("Exiting sockets done\n");
    DebugPrintf("Exiting main: deleting frame comm mutex.\n");
    SetFrameCommMutex(nullptr);
    m_pGlobalLock.reset();
    SetMainLoop(nullptr);
    m_pMainLoop.reset();
    // Every thread that watched them has ended: the process is left as it was before the start, so that service
    // threads and a later start in the same process run.
    SetResetInProgress(false);
    CSystemUtil::s_bSystemShuttingDown = false;
    DropAllMainLoopRequests();
    DebugPrintf("Exiting main complete.\n");
}

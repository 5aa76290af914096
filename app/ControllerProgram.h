#pragma once

#include "frame/FrameServices.h"
#include "link/FrameComm.h"
#include "link/MainLoop.h"
#include "link/ServiceThreads.h"
#include "remote/RemoteDiscoveryHost.h"

#include <chrono>
#include <functional>
#include <memory>

class CtrlMain;
class CustomMapsForGui;
class FrameController;
class GenericMUTEX;
class LEDTaskThread;
class QApplication;
class QSplashScreen;
class RemotePanelTranslator;
class TouchScreenGUI;

// The program's start-up and shutdown steps, in their order, around the event loop that main runs between them. A
// test runs the same path with a data directory and a frame of its own.
class ControllerProgram {
public:
    struct Options {
        // The console server's port from the command line, and what else the console thread is given.
        unsigned int consolePort = 0;
        EnetSrvrThreadOptions console;
        // The remote-control server's thread: its delay before serving, and the server it builds (the program's
        // own when empty).
        RemoteServerThreadOptions remoteControl = DefaultRemoteControl();
        // The HTTP remote-panel server's thread: its delay and the server it builds, which does not listen.
        RemoteServerThreadOptions httpRemote = DefaultHttpRemote();
        // After the links and threads are told to stop, the time they are given before they are waited for.
        std::chrono::milliseconds shutdownPause{2000};
        // The controller's local time (hour, minute, second; false when invalid), from which the multiviewer clock
        // is set.
        std::function<bool(int* hour, int* minute, int* second)> localTime = LocalClockTime;
        // Turns the termination signals into an orderly end of the event loop; start-up installs it once the log
        // manager, the global lock and the bridge exist. main gives the program's handler; empty: none.
        std::function<void()> installQuitHandler;
    };

    static RemoteServerThreadOptions DefaultRemoteControl();
    static RemoteServerThreadOptions DefaultHttpRemote();

    explicit ControllerProgram(Options options);
    // Shuts down what was started and not yet shut down, then takes the GUI down.
    ~ControllerProgram();
    ControllerProgram(const ControllerProgram&) = delete;
    ControllerProgram& operator=(const ControllerProgram&) = delete;

    // Everything up to the event loop. The program's data directory must be chosen and created before, since the
    // parts built here read their files from it.
    void Start(QApplication& app);
    // Stops the threads and links and takes down what start-up set; only the first call does anything.
    void Shutdown();

    // The fader-bar LED thread once start-up has started it (stopped after shutdown); null before.
    const LEDTaskThread* GetLEDTaskThread() const { return m_pLEDThread.get(); }

private:
    Options m_options;
    bool m_bStarted = false;
    bool m_bShutDown = false;
    std::unique_ptr<QSplashScreen> m_pSplash;
    std::unique_ptr<GenericMUTEX> m_pGlobalLock;
    std::unique_ptr<CtrlMain> m_pCtrlMain;
    // What the frame root reaches above it; the panel lock is added once the panel hub exists.
    FrameServices m_FrameServices;
    std::unique_ptr<RemotePanelTranslator> m_pRemotePanelTranslator;
    std::unique_ptr<CustomMapsForGui> m_pCustomMapsForGui;
    std::unique_ptr<FrameController> m_pController;
    // The host window and the touch-screen window; it holds the controller above, so it goes first.
    std::unique_ptr<TouchScreenGUI> m_pGui;
    std::unique_ptr<LEDTaskThread> m_pLEDThread;
    std::unique_ptr<EnetSrvrThread> m_pConsoleThread;
    std::unique_ptr<MainLoopLinkIF> m_pCommandLink;
    std::unique_ptr<MainLoopLinkIF> m_pStatusLink;
    std::unique_ptr<MainLoopLinkIF> m_pFastLink;
    // Discovery sends its request only when the operator asks for one.
    RemoteDiscoveryHost m_LoopHost;
    std::unique_ptr<MainLoop> m_pMainLoop;
    std::unique_ptr<EnetRemoteCtrlSvrThread> m_pRemoteCtrlThread;
    std::unique_ptr<HttpRemoteSvrThread> m_pHttpRemoteThread;
};

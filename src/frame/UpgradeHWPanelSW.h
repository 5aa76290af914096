#pragma once

#include <QThread>

#include <atomic>
#include <functional>

// The panel firmware reload: loads the panel boards (board kind 0) or the touch screen (kind 7) through the panel
// driver and reports progress and outcome in the GUI's message window. It runs on its own thread, so its long waits
// never block the GUI; one instance serves the program (m_tUpdateThread).
class UpgradeHWPanelSW : public QThread {
public:
    static constexpr int kAllPanelBoards = 0;
    static constexpr int kTouchScreen = 7;

    // What the reload waits with and asks of the GUI side; tests give their own so that nothing sleeps.
    struct Services {
        std::function<void(int ms)> sleep = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
        std::function<int()> hardwareType;
    };

    UpgradeHWPanelSW() = default;
    ~UpgradeHWPanelSW() override;
    UpgradeHWPanelSW(const UpgradeHWPanelSW&) = delete;
    UpgradeHWPanelSW& operator=(const UpgradeHWPanelSW&) = delete;

    void SetServices(Services services) { m_Services = std::move(services); }
    // Written only while the reload is not running, before it is started.
    void SetBoardType(int board) { m_iBoardType = board; }
    int GetBoardType() const { return m_iBoardType; }
    // Set while the reload works; read by the property setter without a lock.
    bool IsUpgrading() const { return m_bRunning.load(); }

    // The reload itself, on the calling thread.
    void Upgrade();

protected:
    void run() override { Upgrade(); }

private:
    void UpgradePanelBoards();
    void UpgradeTouchScreen();
    void WaitForDisplayThread();
    int HardwareType() const;

    Services m_Services;
    int m_iBoardType = kAllPanelBoards;
    std::atomic<bool> m_bRunning{false};
};

// The program's reload thread, built at program start and destroyed at program exit.
extern UpgradeHWPanelSW m_tUpdateThread;

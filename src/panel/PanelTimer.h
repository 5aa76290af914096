#pragma once

#include "foundation/ControllerInterfaces.h"
#include "foundation/PanelEnums.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>

// Sleeps of the controller's threads.
void TimeDelay_ms(unsigned short ms);
void TimeDelay_us(unsigned short us);
void TimeDelayYield_sec(unsigned short seconds);

// The repeat timer of a held panel button: one period after the start, and every period after that until the
// owner stops it, the listener's ButtonHeldEvent(kind, index) runs on this thread. The stop flag is looked at only
// after each call, so the call that follows the current sleep still comes.
class PanelTimer : public QThread {
public:
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    // The owner's panel type and instance are carried for its own use. Without a sleep the thread really sleeps.
    PanelTimer(int period_ms, ePanelType type, int instance, ePanelHoldBtnType kind, unsigned char index,
               ITimerPanel* listener, Sleep sleep = {});
    ~PanelTimer() override;
    PanelTimer(const PanelTimer&) = delete;
    PanelTimer& operator=(const PanelTimer&) = delete;

    // Set by the owner when the button is released; read by the timer's thread.
    void Stop() { m_bStop = true; }
    bool IsStopped() const { return m_bStop; }
    int GetPeriod() const { return m_iPeriod_ms; }
    ePanelType GetPanelType() const { return m_eType; }
    int GetInstance() const { return m_iInstance; }

protected:
    void run() override;

private:
    std::atomic<bool> m_bStop{false};
    int m_iPeriod_ms;
    ePanelType m_eType;
    int m_iInstance;
    ePanelHoldBtnType m_eKind;
    unsigned char m_ucIndex;
    ITimerPanel* m_pListener;
    Sleep m_Sleep;
};

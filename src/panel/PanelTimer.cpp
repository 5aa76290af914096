/*
 * Provides the plain thread sleeps and the loop that repeats a held button's event on a thread of
 * its own.
 */
#include "panel/PanelTimer.h"

#include "link/ControllerGlobals.h"

#include <thread>

void TimeDelay_ms(unsigned short ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void TimeDelay_us(unsigned short us) {
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void TimeDelayYield_sec(unsigned short seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

PanelTimer::PanelTimer(int period_ms, ePanelType type, int instance, ePanelHoldBtnType kind, unsigned char index,
                       ITimerPanel* listener, Sleep sleep)
    : m_iPeriod_ms(period_ms), m_eType(type), m_iInstance(instance), m_eKind(kind), m_ucIndex(index),
      m_pListener(listener), m_Sleep(std::move(sleep)) {
    // Tests the member, because the parameter has been moved from by now.
    if (!m_Sleep)
        m_Sleep = [](std::chrono::milliseconds period) { std::this_thread::sleep_for(period); };
}

PanelTimer::~PanelTimer() {
    Stop();
    // Must finish while the members that run() uses still exist. With a 500 ms period and 200 ms
    // already slept, destruction blocks for about 300 ms plus the listener's call.
    wait();
}

void PanelTimer::run() {
    m_bStop = false;
    while (!CSystemUtil::IsSystemShuttingDown()) {
        m_Sleep(std::chrono::milliseconds(m_iPeriod_ms));
        if (m_pListener != nullptr)
            m_pListener->ButtonHeldEvent(m_eKind, m_ucIndex);
        if (m_bStop)
            break;
    }
}

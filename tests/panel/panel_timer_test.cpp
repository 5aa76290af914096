/*
 * Runs the hold timer on its own thread with a sleep function that returns at once and moves a
 * counted clock, so a long hold is tested without waiting. The timer sleeps one period, calls the
 * listener if it has one, then looks at its stop flag. The sleep function is also where the tests
 * call Stop.
 */
#include "panel/PanelTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace {

struct HeldLog : ITimerPanel {
    int ButtonHeldEvent(ePanelHoldBtnType kind, unsigned char index) override {
        std::lock_guard guard(mutex);
        calls.push_back({kind, index, clock_ms});
        return 0;
    }
    struct Call {
        ePanelHoldBtnType kind;
        unsigned char index;
        int at_ms;
    };
    std::mutex mutex;
    std::vector<Call> calls;
    int clock_ms = 0;
};

// The owner releases the button 1.2 s after the start; the stop flag is only looked at after each call, so the call
// that ends the sleep under way at the release still comes: three calls, at 0.5, 1.0 and 1.5 s.
TEST(PanelTimer, aHeldButtonRepeatsEachPeriodAndTheCallAfterTheReleaseStillComes) {
    HeldLog log;
    PanelTimer* self = nullptr;
    std::vector<int> sleeps;
    auto sleep = [&](std::chrono::milliseconds period) {
        sleeps.push_back(static_cast<int>(period.count()));
        const int before = log.clock_ms;
        log.clock_ms += static_cast<int>(period.count());
        // True for one sleep alone, the one that crosses 1200: in steps of 500 that is the third,
        // from 1000 to 1500.
        if (before < 1200 && log.clock_ms >= 1200)
            self->Stop();
    };
    PanelTimer timer(500, EMEM_PANEL, 0, HOLD_BTN_MEM_CLEAR, 3, &log, sleep);
    // The sleep function reaches the timer through self, so the pointer has to be set before the
    // thread starts.
    self = &timer;
    timer.start();
    // Once wait returns true the thread has ended, so the log can be read without its mutex.
    ASSERT_TRUE(timer.wait(QDeadlineTimer(30000)));
    ASSERT_EQ(log.calls.size(), 3u);
    for (std::size_t i = 0; i < log.calls.size(); ++i) {
        EXPECT_EQ(log.calls[i].kind, HOLD_BTN_MEM_CLEAR);
        EXPECT_EQ(log.calls[i].index, 3);
        EXPECT_EQ(log.calls[i].at_ms, 500 * static_cast<int>(i + 1));
    }
    EXPECT_EQ(sleeps, (std::vector<int>{500, 500, 500}));
}

TEST(PanelTimer, aTimerWithoutListenerStillEndsWhenStopped) {
    int ticks = 0;
    PanelTimer* self = nullptr;
    PanelTimer timer(750, MIXER_PANEL, 1, HOLD_BTN_WIPE, 0, nullptr, [&](std::chrono::milliseconds) {
        if (++ticks == 2)
            self->Stop();
    });
    self = &timer;
    timer.start();
    ASSERT_TRUE(timer.wait(QDeadlineTimer(30000)));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timer.GetPeriod(), 750);
    EXPECT_EQ(timer.GetPanelType(), MIXER_PANEL);
    EXPECT_EQ(timer.GetInstance(), 1);
}

} // namespace

#pragma once

#include <QString>

#include <atomic>
#include <thread>

// The touch-screen calibration program, run through the process seam on a thread of its own: it runs until the
// operator has touched its targets, so a caller that must not wait for it (the panel's events) only starts it, and
// one that must (the GUI's property setter) starts it and then waits. A request while one runs is dropped. When the program's output says the touch controller timed out, the LCD panel is
// marked connected.
class TouchCalibration {
public:
    // An empty path is the program beside the controller's executable, "../Tsharc304c/tscal" from it.
    explicit TouchCalibration(QString program = {});
    ~TouchCalibration();
    TouchCalibration(const TouchCalibration&) = delete;
    TouchCalibration& operator=(const TouchCalibration&) = delete;

    // Starts the program unless it is running already; false when the request was dropped.
    bool Start();
    // Waits for a started program to end.
    void Wait();
    const QString& Program() const { return m_sProgram; }

private:
    QString m_sProgram;
    std::thread m_Thread;
    std::atomic<bool> m_bRunning{false};
};

/*
 * Runs an external calibration program on a worker thread, one run at a time, with an atomic flag
 * that turns a second request away.
 */
#include "panel/TouchCalibration.h"

#include "foundation/ProcessRunner.h"
#include "foundation/ProgramPath.h"
#include "link/ControllerGlobals.h"

#include <QByteArray>
#include <QDir>

#include <utility>

namespace {

constexpr const char* kTouchCalibrationRelative = "../Tsharc304c/tscal";

QString touchCalibrationDefaultProgram() {
    return QDir::cleanPath(QString::fromStdString(GetProgramExecPath()) + QLatin1Char('/') +
                           QLatin1String(kTouchCalibrationRelative));
}

} // namespace

TouchCalibration::TouchCalibration(QString program)
    : m_sProgram(program.isEmpty() ? touchCalibrationDefaultProgram() : std::move(program)) {}

TouchCalibration::~TouchCalibration() {
    Wait();
}

bool TouchCalibration::Start() {
    if (m_bRunning.exchange(true))
        return false;
    // The earlier run has cleared the flag, but its thread may still be joinable, and assigning to
    // a joinable std::thread terminates the program.
    Wait();
    m_Thread = std::thread([this] {
        QByteArray output;
        GetProcessRunner().Run(m_sProgram, {}, &output);
        if (output.contains("timed out"))
            SetLCDPanelConnected(true);
        // Cleared last, so a new Start is refused until the output has been examined.
        m_bRunning = false;
    });
    return true;
}

void TouchCalibration::Wait() {
    if (m_Thread.joinable())
        m_Thread.join();
}

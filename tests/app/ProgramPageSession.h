#pragma once

// The real program against a fake frame on loopback, driven at one page: start it, wait for the frame link and the
// main loop, show a page by its menu-table title, press a control by a real click, and wait (bounded, with the GUI
// thread's events running) for the document the press sends on the fake frame's command link.
#include "ControllerProgram.h"
#include "ProgramOnFakeFrame.h"

#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/kit/VerticalToolBar.h"
#include "support/FakeFrame.h"
#include "support/GuiApplication.h"
#include "support/PageRig.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class ProgramPageSession {
public:
    // The fake frame listens on the ports asked for (0: any free port).
    explicit ProgramPageSession(FakeFrame::Ports ports = {}) : m_ports(ports) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The GUI writes its settings file: never the user's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, guiSettingsDirectory().path());
        m_app = std::make_unique<QApplication>(ProgramTestArgc(), ProgramTestArgv());
    }
    ~ProgramPageSession() {
        shutdown();
        m_frame.reset();
    }
    ProgramPageSession(const ProgramPageSession&) = delete;
    ProgramPageSession& operator=(const ProgramPageSession&) = delete;

    // Starts the fake frame and the program, and waits until the frame link is up and the main menu usable.
    ::testing::AssertionResult start(int timeoutMs = 30000) {
        if (!m_dir.isValid())
            return ::testing::AssertionFailure() << "no temporary directory";
        m_frame = std::make_unique<FakeFrame>(m_ports);
        if (!m_frame->IsListening())
            return ::testing::AssertionFailure() << "fake frame: " << m_frame->ErrorText();
        if (!m_fullState.empty())
            m_frame->SetFullState(m_fullState);
        if (!PrepareProgramData(m_dir.path(), m_frame->GetPorts()))
            return ::testing::AssertionFailure() << "no data directory";
        return startProgram(timeoutMs);
    }

    // Shuts the program down and starts it afresh on the same data directory, against the same fake frame: the new
    // run reads what the last one left in its files.
    ::testing::AssertionResult restart(int timeoutMs = 30000) {
        shutdown();
        return startProgram(timeoutMs);
    }

    // The page of that title as the controller's menu request shows it; null when no page of that title is shown.
    MenuScreen* showPage(const QString& title) {
        m_window->ShowMenu(title, nullptr);
        QCoreApplication::processEvents();
        MenuScreen* shown = MenuScreen::_activeMenuScreen;
        return shown != nullptr && shown->isVisible() && shown->getTitle() == title ? shown : nullptr;
    }

    // A real click; false when the control is missing, hidden or disabled. Documents already received are
    // forgotten first, so that a wait sees only what the press sent.
    bool press(QWidget* control) {
        m_frame->ClearReceived();
        return PageRig::click(control);
    }

    // The first document on the command link that matches, waiting at most timeoutMs; empty when none came.
    std::optional<std::string> waitForCommand(const std::function<bool(const std::string&)>& matches,
                                              int timeoutMs = 10000) {
        std::optional<std::string> found;
        ProcessEventsUntil(
            [&] {
                for (const std::string& document : m_frame->Received(FakeFrame::Link::Command)) {
                    if (matches(document)) {
                        found = document;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

    // Before start: the program's options (quick ones by default) and the frame's answer to the full-state query
    // (the fully fitted frame by default).
    ControllerProgram::Options& options() { return m_options; }
    void setFullState(std::string document) { m_fullState = std::move(document); }

    // Shuts the program down before the session ends (the fake frame stays), so that a test can look at what
    // shutdown left.
    void shutdown() {
        if (m_program)
            m_program->Shutdown();
        m_program.reset();
    }

    // The session's program directory, which holds the data directory "ZRVData" once started.
    QString directory() const { return m_dir.path(); }
    FakeFrame& frame() { return *m_frame; }
    TouchScreenWindow& window() { return *m_window; }
    // The running program; null before start and after shutdown.
    ControllerProgram* program() { return m_program.get(); }
    // The program's data directory, "ZRVData" under it; valid from start on.
    QString dataDirectory() const { return m_dir.path() + QStringLiteral("/ZRVData"); }

private:
    ::testing::AssertionResult startProgram(int timeoutMs) {
        SetProgramExecPath(m_dir.path().toStdString());
        m_program = std::make_unique<ControllerProgram>(m_options);
        m_program->Start(*m_app);
        m_window = TouchScreenWindow::_instance;
        if (m_window == nullptr)
            return ::testing::AssertionFailure() << "the program built no touch-screen window";
        const bool ready = ProcessEventsUntil(
            [&] {
                return m_window->getEnetInfoConnected(NIC_INFO_FRAME) && m_window->mainMenuBar()->isEnabled();
            },
            timeoutMs);
        if (!ready)
            return ::testing::AssertionFailure() << "the frame link or the main loop did not come up";
        return ::testing::AssertionSuccess();
    }

    FakeFrame::Ports m_ports;
    ControllerProgram::Options m_options = QuickProgramOptions();
    std::string m_fullState;
    std::unique_ptr<QApplication> m_app;
    QTemporaryDir m_dir;
    std::unique_ptr<FakeFrame> m_frame;
    std::unique_ptr<ControllerProgram> m_program;
    TouchScreenWindow* m_window = nullptr;
};

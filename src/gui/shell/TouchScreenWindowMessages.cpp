// The window's four message windows and the answer to the older-configuration question.
#include "gui/shell/TouchScreenWindow.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/shell/messages/MessageRouting.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Routing of the frame's notices sees the window through this.
class TouchScreenRoutingView : public IMessageRoutingWindow {
public:
    explicit TouchScreenRoutingView(TouchScreenWindow& window) : m_window(window) {}
    IControllerInterface* GetFrameControlInterface() override { return m_window.GetFrameControlInterface(); }
    MessageWindow* GetGlobalPopup() override { return qobject_cast<MessageWindow*>(m_window.GetGlobalPopup()); }
    MessageWindow* GetTopLevelPopup() override { return qobject_cast<MessageWindow*>(m_window.GetTopLevelPopup()); }
    void HideGlobalMessage() override { m_window.HideGlobalMessage(); }
    void HideTopLevelMessage() override { m_window.HideTopLevelMessage(); }

private:
    TouchScreenWindow& m_window;
};

void hideMessageWindow(MessageWindow* window) {
    if (window != nullptr)
        window->hide();
}

} // namespace

MessageWindow* TouchScreenWindow::globalPopup() {
    return _instance != nullptr ? _instance->m_globalPopup : nullptr;
}

MessageWindow* TouchScreenWindow::topLevelPopup() {
    return _instance != nullptr ? _instance->m_topLevelPopup : nullptr;
}

void TouchScreenWindow::createMessageWindows() {
    MessageWindow** const windows[] = {&m_globalPopup, &m_mainAppPopup, &m_topLevelPopup, &m_configQuestion};
    for (MessageWindow** window : windows) {
        *window = new MessageWindow(this);
        (*window)->hide();
    }
}

QWidget* TouchScreenWindow::GetGlobalPopup() {
    return m_globalPopup;
}

QWidget* TouchScreenWindow::GetTopLevelPopup() {
    return m_topLevelPopup;
}

// Hiding does not reset the window: its owner property and texts stay until the next display.
void TouchScreenWindow::HideGlobalMessage() {
    hideMessageWindow(m_globalPopup);
}

void TouchScreenWindow::HideTopLevelMessage() {
    hideMessageWindow(m_topLevelPopup);
}

void TouchScreenWindow::ShowGlobalMessage(const QString& message, const QString& title, int severity,
                                          bool showCloseButton) {
    // The message window itself shows an unknown severity as a note.
    if (m_globalPopup != nullptr)
        m_globalPopup->display(message, title, static_cast<MessageSeverity>(severity), showCloseButton);
}

void TouchScreenWindow::ShowGlobalMessage(const char* message, const char* title, MessageSeverity severity,
                                          bool showCloseButton) {
    ShowGlobalMessage(QString::fromUtf8(message), QString::fromUtf8(title), severity, showCloseButton);
}

void TouchScreenWindow::ShowGlobalMessage(QString message, QString title, MessageSeverity severity,
                                          bool showCloseButton) {
    if (MessageWindow* window = globalPopup())
        window->display(message, title, severity, showCloseButton);
}

void TouchScreenWindow::ShowTopLevelMessage(QString message, QString title, MessageSeverity severity,
                                            bool showCloseButton) {
    if (MessageWindow* window = topLevelPopup())
        window->display(message, title, severity, showCloseButton);
}

void TouchScreenWindow::ShowMainAppMessage(QString message, QString title, MessageSeverity severity,
                                           bool showCloseButton) {
    if (m_mainAppPopup != nullptr)
        m_mainAppPopup->display(message, title, severity, showCloseButton);
}

void TouchScreenWindow::HideMainAppMessage() {
    hideMessageWindow(m_mainAppPopup);
}

// The controller ends its waiting notice by sending an empty message and title.
void TouchScreenWindow::slotShowMessage(QString message, QString title, int severity) {
    if (message.isEmpty() || title.isEmpty())
        HideMainAppMessage();
    else
        ShowMainAppMessage(message, title, static_cast<MessageSeverity>(severity), true);
}

void TouchScreenWindow::onMessageWindowButtonClick(eMessageWindowButton button) {
    if (m_configQuestion == nullptr)
        return;
    // A later answer reaches this slot only after the question has been put again.
    disconnect(m_configQuestion, nullptr, this, nullptr);
    if (button == eMsgButtonYes && m_bFrameLinkReportedLost) {
        // Yes is not offered while the frame link is down; one that comes all the same configures nothing, and the
        // question is asked again once its window has closed.
        QTimer::singleShot(0, this, &TouchScreenWindow::askConfigurationQuestion);
        return;
    }
    if (button == eMsgButtonYes) {
        m_configQuestion->hide();
        // Visible only while the two sets below run: they return when the frame has handled them.
        m_configQuestion->display(QStringLiteral("Setting up system. Please wait...."),
                                  QStringLiteral("<B>ZRV-5104 Setup</B>"), eSeverityNoteNoClose, true);
        FrameSetValue(QStringLiteral("1"), QString(prop::RST_SystemReset), QStringLiteral("0"));
        ISBCDataInterface* data = GetDUZData();
        if (data == nullptr || !data->isStillsBackgroundTaskInProgress())
            FrameSetValue(QStringLiteral("System"), QString(prop::SystemState), 1);
        m_configQuestion->hide();
    } else if (button == eMsgButtonNo) {
        // The operator leaves the settings as they are: the program ends here with status 0 and nothing else runs
        // (the lines already printed are still written out).
        if (m_shutdownRequest) {
            m_shutdownRequest();
        } else {
            std::fflush(nullptr);
            std::_Exit(0);
        }
    }
}

void TouchScreenWindow::handleMessageWindowDisplay(QString device, QString property, QString value) {
    TouchScreenRoutingView view(*this);
    MessageRouting::handleMessageWindowDisplay(view, device, property, value);
    if (property != QLatin1String(prop::FrameStatus))
        return;
    bool isNumber = false;
    const unsigned status = value.toUInt(&isNumber);
    // 0 initialising, 2 processing; any other state ends the initialising, as it takes its notice down.
    constexpr unsigned kInitialising = 0;
    constexpr unsigned kProcessing = 2;
    if (!isNumber || status == kProcessing)
        return;
    if (status == kInitialising) {
        if (!std::exchange(m_bFrameInitialising, true))
            emit signalFrameInitialising(true);
    } else if (std::exchange(m_bFrameInitialising, false)) {
        showControllerState();
        emit signalFrameInitialising(false);
    }
}

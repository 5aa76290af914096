// The window's four message windows and the answer to the older-configuration question.
#include "gui/shell/TouchScreenWindow.h"

#include "gui/shell/messages/MessageWindow.h"

MessageWindow* TouchScreenWindow::globalPopup() {
    return _instance != nullptr ? _instance->m_globalPopup : nullptr;
}

MessageWindow* TouchScreenWindow::topLevelPopup() {
    return _instance != nullptr ? _instance->m_topLevelPopup : nullptr;
}

void TouchScreenWindow::createMessageWindows() {}

QWidget* TouchScreenWindow::GetGlobalPopup() {
    return m_globalPopup;
}

QWidget* TouchScreenWindow::GetTopLevelPopup() {
    return m_topLevelPopup;
}

void TouchScreenWindow::HideGlobalMessage() {}

void TouchScreenWindow::HideTopLevelMessage() {}

void TouchScreenWindow::ShowGlobalMessage(const QString&, const QString&, int, bool) {}

void TouchScreenWindow::ShowGlobalMessage(const char*, const char*, MessageSeverity, bool) {}

void TouchScreenWindow::ShowGlobalMessage(QString, QString, MessageSeverity, bool) {}

void TouchScreenWindow::ShowTopLevelMessage(QString, QString, MessageSeverity, bool) {}

void TouchScreenWindow::ShowMainAppMessage(QString, QString, MessageSeverity, bool) {}

void TouchScreenWindow::HideMainAppMessage() {}

void TouchScreenWindow::slotShowMessage(QString, QString, int) {}

void TouchScreenWindow::onMessageWindowButtonClick(eMessageWindowButton) {}

void TouchScreenWindow::handleMessageWindowDisplay(QString, QString, QString) {}

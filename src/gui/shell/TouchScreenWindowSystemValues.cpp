// Card status, link and system values reported by the controller.
#include "gui/shell/TouchScreenWindow.h"

void TouchScreenWindow::handleStillsValue(const QString&, const QString&, const QString&) {}

void TouchScreenWindow::handleCardStatusValue(const QString&, const QString&, const QString&) {}

void TouchScreenWindow::handleFrameConnectionValue(const QString&, const QString&, const QString&) {}

void TouchScreenWindow::handleEnetValue(const QString&, const QString&, const QString&) {}

void TouchScreenWindow::handleMiscValue(const QString&, const QString&, const QString&) {}

void TouchScreenWindow::handleSoftwareUpdateValue(const QString&, const QString&, const QString&) {}

void TouchScreenWindow::handleInitValue(const QString&, const QString&, const QString&) {}

void TouchScreenWindow::handleVX2ConfigValue(const QString&, const QString&, const QString&) {}

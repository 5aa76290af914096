// The main menu, the pages' place on the screen and the error button.
#include "gui/shell/TouchScreenWindow.h"

#include "gui/shell/MenuScreen.h"

QVariant TouchScreenWindow::activeScreen() const {
    return MenuScreen::_activeMenuScreen != nullptr ? QVariant(MenuScreen::_activeMenuScreen->getTitle()) : QVariant();
}

void TouchScreenWindow::setActiveScreen(const QVariant& title) {
    MenuScreen::showScreen(title.toString());
}

void TouchScreenWindow::createControls() {}

void TouchScreenWindow::setUpMainMenuButtons() {}

void TouchScreenWindow::CreateMenu(MenuScreen*, bool, bool) {}

void TouchScreenWindow::setButtonEnabled(eMenuLabels, bool) {}

void TouchScreenWindow::doLayout() {
    TouchControl::doLayout();
}

void TouchScreenWindow::HandleKeyboardFunctionButton(int) {}

void TouchScreenWindow::slotShowMenu(const QString& menuItem, QStringList parameters) {
    MenuScreen::showScreen(menuItem);
    if (!parameters.isEmpty() && MenuScreen::_activeMenuScreen != nullptr)
        MenuScreen::_activeMenuScreen->setSubScreen(parameters.first());
}

void TouchScreenWindow::errorCountChanged(int) {}

void TouchScreenWindow::slotErrorButtonPushed() {}

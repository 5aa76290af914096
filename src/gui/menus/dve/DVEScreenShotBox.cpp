// The DVE menu's shot boxes: the page and shot-box buttons, recall, store, name and delete, the shot-box tool bar,
// and the controller's shot-box reports.
#include "gui/menus/dve/DVEScreen.h"

void DVEScreen::onShotboxSubMenuButtonClicked(bool) {}

void DVEScreen::onShotboxButtonClicked(bool) {}

void DVEScreen::onKeyboardDataReady(QString, QString) {}

void DVEScreen::createControlsShotbox() {}

void DVEScreen::doLayoutShotbox() {}

void DVEScreen::setSubMenuShotBoxDisplayState(bool) {}

void DVEScreen::setShotboxButtonRange(int, bool) {}

void DVEScreen::updateShotBoxButtons(bool) {}

void DVEScreen::updateShotBoxForDVEMotion() {}

void DVEScreen::handleValueChangedShotBoxProperties(QString, QString, QString) {}

void DVEScreen::VoidShotBoxAssociation(unsigned char, unsigned char, unsigned char) {}

void DVEScreen::onShotBoxToolBarClicked(int) {}

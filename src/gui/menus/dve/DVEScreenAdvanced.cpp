// The DVE menu's advanced sub-menus: Color Effects and DVE Extras with their processing and mode buttons.
#include "gui/menus/dve/DVEScreen.h"

void DVEScreen::onAdvancedSubMenuButtonClicked(bool) {}

void DVEScreen::onSubMenuAdvColorButtonClicked(bool) {}

void DVEScreen::onSubMenuAdvColorButtonValueChanged(QVariant) {}

void DVEScreen::onSubMenuAdvExtraButtonClicked(bool) {}

void DVEScreen::onSubMenuAdvExtraButtonValueChanged(QVariant) {}

void DVEScreen::onSubMenuAdvExtraProcButtonClicked(bool) {}

void DVEScreen::onSubMenuAdvExtraProcButtonValueChanged(QVariant) {}

void DVEScreen::createControlsAdvanced() {}

void DVEScreen::createControlsAdvColor() {}

void DVEScreen::createControlsAdvExtra() {}

void DVEScreen::doLayoutAdvanced() {}

void DVEScreen::doLayoutAdvColor() {}

void DVEScreen::doLayoutAdvExtra() {}

void DVEScreen::setSubMenuAdvancedDisplayState(bool) {}

void DVEScreen::setSubMenuAdvColorDisplayState(bool) {}

void DVEScreen::setSubMenuAdvExtraDisplayState(bool) {}

void DVEScreen::setStateAdvanceExtraButtons() {}

void DVEScreen::setFlickerVisibleState() {}

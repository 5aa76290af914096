// The DVE menu's key frames: the Effect Setup sub-menu, the key-frame selector, the run buttons and the key-frame
// header properties.
#include "gui/menus/dve/DVEScreen.h"

void DVEScreen::onKeyFrameButtonClicked(bool) {}

void DVEScreen::onSubMenuEffectFunctionButtonClicked(bool) {}

void DVEScreen::createControlsEffectSetup() {}

void DVEScreen::doLayoutEffectSetup() {}

void DVEScreen::setSubMenuEffectDisplayState(bool) {}

void DVEScreen::doKeyFrameChange() {}

void DVEScreen::setRunButtonState() {}

void DVEScreen::setStateKeyframeButtons(int) {}

void DVEScreen::setStateEffectMenuButtonsEnabled(int) {}

void DVEScreen::updateKeyFrameHeaderProperties(CardDVEChannelInfo*, DVEKeyFrameInfo*, int) {}

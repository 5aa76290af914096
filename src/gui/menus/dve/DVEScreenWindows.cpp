// The DVE menu's windows: the Size and Position sub-menu with its size and position presets, Pan Zoom Source and
// Mask with the mask presets, the joystick on the window, source, mask or shadow, and loading the window and mask
// knob properties from the cache.
#include "gui/menus/dve/DVEScreen.h"

void DVEScreen::onSubMenuSizePresetButtonClicked(bool) {}

void DVEScreen::onSubMenuPositionPresetOutsideButtonClicked(bool) {}

void DVEScreen::onSubMenuPositionPresetInsideButtonClicked(bool) {}

void DVEScreen::onSubMenuMaskPresetButtonClicked(bool) {}

void DVEScreen::createControlsSizePosition() {}

void DVEScreen::createControlsPanZoom() {}

void DVEScreen::createControlsMask() {}

void DVEScreen::doLayoutSizePosition() {}

void DVEScreen::doLayoutPanZoom() {}

void DVEScreen::doLayoutMask() {}

void DVEScreen::setSubMenuSizePosDisplayState(bool) {}

void DVEScreen::setSubMenuPanZoomDisplayState(bool) {}

void DVEScreen::setSubMenuMaskDisplayState(bool) {}

void DVEScreen::applyJoystick(int, int, int) {}

void DVEScreen::sendDVEWindowChangeMessage(CMaskWrapperScaled*) {}

void DVEScreen::sendKnobChangeCustomAspect(QVariant) {}

void DVEScreen::updateOwinAspectRatio(int) {}

void DVEScreen::updateOwinandIwinProperties(CMaskWrapperScaled*, int) {}

void DVEScreen::updateMaskProperties(CMaskWrapperScaled*, int) {}

void DVEScreen::initAllChannelShadowAspectRatio() {}

void DVEScreen::setStateAspectLockBtnVisible(bool) {}

void DVEScreen::setStateCustomAspectKnob() {}

void DVEScreen::doAspectRatioBasedMask(int) {}

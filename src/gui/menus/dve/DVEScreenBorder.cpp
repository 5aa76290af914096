// The DVE menu's Border Shadow Opacity sub-menu: border, shadow and opacity buttons, the border type pop-up, the
// colour wheel and its picker, and loading the border and shadow knob properties from the cache.
#include "gui/menus/dve/DVEScreen.h"

void DVEScreen::updateColorWheelColor() {}

void DVEScreen::onColorWheelPopupClicked(bool) {}

void DVEScreen::onSubMenuBSOBorderButtonClicked(bool) {}

void DVEScreen::onSubMenuBSOShadowButtonClicked(bool) {}

void DVEScreen::onSubMenuBSOOpacityButtonClicked(bool) {}

void DVEScreen::onKeypadBorderTypeAcceptButtonClicked(QVariant) {}

void DVEScreen::onSubMenuBSOShadowButtonValueChanged(QVariant) {}

void DVEScreen::onColorPickerPopUpVisibleChange(bool) {}

void DVEScreen::onColorPickerPopUpColorSelect(QRgb) {}

void DVEScreen::onColorPickerPopUpColorSelect(unsigned char, QRgb) {}

void DVEScreen::createControlsSBO() {}

void DVEScreen::doLayoutBSO() {}

void DVEScreen::setSubMenuSBODisplayState(bool) {}

void DVEScreen::updateBorderColorProperty(unsigned short, unsigned short, unsigned short) {}

void DVEScreen::updateBorderShadowProperties(DVEKeyFrameInfo*, int) {}

void DVEScreen::setSBOBorderButtonDefault() {}

void DVEScreen::setSBOBorderButtonEnableState() {}

void DVEScreen::setSBOBorderWidthKnobProperties(int) {}

void DVEScreen::setSBOBorderWidthKnobPropertiesDefault() {}

void DVEScreen::setSBOOpacityButtonDefault() {}

void DVEScreen::setSBOShadowButtonDefault() {}

void DVEScreen::setSBOShadowButtonEnableState() {}

void DVEScreen::setStateSBOMenuButtonEnabled() {}

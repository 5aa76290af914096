#include "gui/menus/widescreen/WidescreenSetupEnums.h"

#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"

void registerSetupEnumerations() {
    SystemAuxSetupScreen::mixerTypeEnum();
    SystemOutputAdjustScreen::colorEnum();
}

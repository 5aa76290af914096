#include "gui/menus/widescreen/WidescreenSetupEnums.h"

#include "gui/menus/outputs/SystemAuxSetupScreen.h"

void registerSetupEnumerations() {
    SystemAuxSetupScreen::mixerTypeEnum();
}

#include "gui/menus/widescreen/WidescreenSetupEnums.h"

#include "foundation/Enum.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"

void registerSetupEnumerations() {
    // Both are built when the program loads. Reading them here keeps their pages' code, and with it the enumerations,
    // in the program even where nothing builds the page; registering them again by name changes nothing.
    for (Enum* e : {SystemAuxSetupScreen::m_eMixerTypeEnum, SystemOutputAdjustScreen::_colorEnum})
        Enum::all().insert(e->name(), e);
}

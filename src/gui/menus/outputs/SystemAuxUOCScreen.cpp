#include "gui/menus/outputs/SystemAuxUOCScreen.h"

SystemAuxUOCScreen::SystemAuxUOCScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_SOC_SETUP, "", "SystemAuxUOCScreen", ""}) {}

void SystemAuxUOCScreen::initializeMenu(SlotNumber slot, int outputIndex, ModuleType module) {
    m_eSlot = slot;
    m_iOutputIndex = outputIndex;
    m_eModule = module;
}

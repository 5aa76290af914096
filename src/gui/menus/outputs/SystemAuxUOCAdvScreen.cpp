#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"

SystemAuxUOCAdvScreen::SystemAuxUOCAdvScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_SOC_ADVANCED, "", "SystemAuxUOCAdvScreen", ""}) {}

void SystemAuxUOCAdvScreen::initializeMenu(SlotNumber slot, int outputIndex, ModuleType module) {
    m_eSlot = slot;
    m_iOutputIndex = outputIndex;
    m_eModule = module;
}

void SystemAuxUOCAdvScreen::slotFrameValueChanged(QString device, QString property, QString value) {
    m_strLastPassed = device + QLatin1Char('|') + property + QLatin1Char('|') + value;
}

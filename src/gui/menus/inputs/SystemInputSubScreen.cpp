#include "gui/menus/inputs/SystemInputSubScreen.h"

SystemInputSubScreen::SystemInputSubScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_SYSTEM_INPUT_SETUP, "", "SystemInputSubScreen", ""}) {}

void SystemInputSubScreen::initializeMenu(int slot, int inputIndex, ModuleType module, int connectorType) {
    m_iSlot = slot;
    m_iInputIndex = inputIndex;
    m_eModuleType = module;
    m_iConnectorType = connectorType;
}

void SystemInputSubScreen::updatePrompt(const QString& prompt) {
    pagePrompt = prompt;
}

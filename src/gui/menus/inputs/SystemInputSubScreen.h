#pragma once

#include "foundation/FrameEnums.h"
#include "gui/menus/StubMenuScreen.h"

#include <QString>

// The connector sub-screen of the input setup page ("System Menu > Input > Setup"): capture, processing, sizing,
// masking, timing and colour of the one connector the input setup page hands it. Not built yet: it keeps the
// connector it was opened for and the prompt it was given, and shows the stub page.
class SystemInputSubScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemInputSubScreen(QWidget* parent);

    // The connector to edit: slot, connector position on the card drawing, module type and connector type.
    virtual void initializeMenu(int slot, int inputIndex, ModuleType module, int connectorType);
    // The input setup page's prompt for the selected connector.
    virtual void updatePrompt(const QString& prompt);

    int slot() const { return m_iSlot; }
    int inputIndex() const { return m_iInputIndex; }
    ModuleType moduleType() const { return m_eModuleType; }
    int connectorType() const { return m_iConnectorType; }

private:
    int m_iSlot = -1;
    int m_iInputIndex = -1;
    ModuleType m_eModuleType = MODULE_NONE;
    int m_iConnectorType = CONNECTOR_BNC;
};

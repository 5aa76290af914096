#pragma once

#include "foundation/FrameEnums.h"
#include "gui/menus/StubMenuScreen.h"

// The setup page of one output of an output card, opened from the Out Setup page. Not built yet: it registers
// under its title and remembers which output it was opened for.
class SystemAuxUOCScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemAuxUOCScreen(QWidget* parent);

    void initializeMenu(SlotNumber slot, int outputIndex, ModuleType module);

    SlotNumber slot() const { return m_eSlot; }
    int outputIndex() const { return m_iOutputIndex; }
    ModuleType module() const { return m_eModule; }

private:
    SlotNumber m_eSlot{0};
    int m_iOutputIndex = -1;
    ModuleType m_eModule = MODULE_NONE;
};

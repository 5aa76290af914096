#include "foundation/GuiControl.h"

#include <atomic>

namespace {
std::atomic<IGuiControlInterface*> g_gui{nullptr};
} // namespace

IGuiControlInterface* GetGUIControl() {
    return g_gui.load();
}

void SetGUIControl(IGuiControlInterface* gui) {
    g_gui.store(gui);
}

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

void SendToGUI(const QString& device, const QString& property, const QVariant& value) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(device, property, value);
}

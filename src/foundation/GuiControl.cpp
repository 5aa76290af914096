#include "foundation/GuiControl.h"

#include <atomic>

namespace {
std::atomic<IGuiControlInterface*> g_gui{nullptr};

constexpr int kNotSavedSeverity = 13;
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

void SayChangeNotSaved(const std::string& what) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMessage(what + " is in force but could not be saved: its file could not be written.",
                         "Error: Save failed", kNotSavedSeverity);
}

#include "panel/HWPanel.h"

#include "foundation/GuiControl.h"
#include "foundation/SystemVars.h"

#include <atomic>

namespace {
std::atomic<HWPanel*> g_replacement{nullptr};
} // namespace

HWPanel* GetHWPanel() {
    if (HWPanel* replacement = g_replacement.load())
        return replacement;
    static HWPanel panel;
    return &panel;
}

void SetHWPanel(HWPanel* panel) {
    g_replacement.store(panel);
}

int HWPanel::SetMemAutoLock(bool on, bool store) {
    SystemVars* vars = GetSystemVars();
    if (store && vars != nullptr)
        vars->SetMemoryAutoLock(on);
    return 0;
}

void HWPanel::SetGlobalCodeUpgradeInProgressFlag(bool on) {
    m_bCodeUpgrade.store(on);
    SendToGUI("SYS_PanelIP", "SYS_SoftwareUpdateProperty", on ? 1 : 0);
}

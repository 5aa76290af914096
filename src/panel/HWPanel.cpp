#include "panel/HWPanel.h"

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

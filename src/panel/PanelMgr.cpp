/*
 * Passes lamp, LED and display calls from the panel sections on to the hardware facade, and owns
 * the single manager object they go through. Each forwarding method wraps its call in a lambda
 * that ToHWPanel runs on the current facade, so the overloads differ only in their argument types
 * and in a few fixed arguments. StartPanelMgr has to run first: it creates the manager and then
 * gives the facade the receiver of panel events. StopPanelMgr undoes this, facade first.
 */
#include "panel/PanelMgr.h"

#include "foundation/Debug.h"
#include "panel/HWPanel.h"

#include <atomic>

namespace {
// Atomic, so a thread that reads the pointer during start or stop sees either null or a fully
// built manager.
std::atomic<PanelMgr*> g_pPanelMgr{nullptr};

// Hands the call to the facade when there is one; the manager answers 0 either way.
template <class Call> int ToHWPanel(Call&& call) {
    // The facade is looked up on each call and not kept, so the manager holds no pointer that
    // could outlive it.
    if (HWPanel* panel = GetHWPanel())
        call(*panel);
    // The facade's own result is dropped; a caller can't tell from the 0 whether anything reached
    // the hardware.
    return 0;
}
} // namespace

int PanelMgr::SendInitData(eHWUpdateType) {
    return 0;
}
int PanelMgr::SetButtonColors(int instance, eAUXObj object, int index, tagRGBA color, unsigned int mode) {
    return ToHWPanel([&](HWPanel& p) { p.SetButtonColors(instance, object, index, color, mode); });
}
int PanelMgr::SetButtonColors(int instance, eCustomObj object, int index, tagRGBA color, unsigned int mode) {
    return ToHWPanel([&](HWPanel& p) { p.SetButtonColors(instance, object, index, color, mode); });
}
int PanelMgr::SetButtonColors(int instance, eEMEMObj object, int index, tagRGBA color, unsigned int mode) {
    return ToHWPanel([&](HWPanel& p) { p.SetButtonColors(instance, object, index, color, mode); });
}
int PanelMgr::SetButtonColors(int instance, eHalfMixerObj object, int index, tagRGBA color, unsigned int mode) {
    return ToHWPanel([&](HWPanel& p) { p.SetButtonColors(instance, object, index, color, mode); });
}
int PanelMgr::SetButtonColors(int instance, eMixerObj object, int index, tagRGBA color, unsigned int mode) {
    return ToHWPanel([&](HWPanel& p) { p.SetButtonColors(instance, object, index, color, mode); });
}
int PanelMgr::SetLEDState(int instance, eHalfMixerObj object, int index, bool on) {
    return ToHWPanel([&](HWPanel& p) { p.SetLEDState(instance, object, index, on); });
}
int PanelMgr::SetLEDState(int instance, eMixerObj object, int index, bool on) {
    return ToHWPanel([&](HWPanel& p) { p.SetLEDState(instance, object, index, on); });
}
int PanelMgr::SetLCDText(int instance, ePanelType type, int display, eButtonLCDRow row, const char* text, bool now) {
    return ToHWPanel([&](HWPanel& p) { p.SetLCDText(instance, type, display, row, text, now); });
}
int PanelMgr::SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, const char* text) {
    return ToHWPanel([&](HWPanel& p) { p.SetLCDText(instance, type, screen, row, 0, text); });
}
int PanelMgr::SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, unsigned char column,
                         const char* text) {
    return ToHWPanel([&](HWPanel& p) { p.SetLCDText(instance, type, screen, row, column, text); });
}
int PanelMgr::SetLCDTextBackgroundColor(int instance, ePanelType type, int display, tagRGBA color) {
    // The final false is fixed here; callers of the manager can't choose it.
    return ToHWPanel([&](HWPanel& p) { p.SetLCDTextBackgroundColor(instance, type, display, color, false); });
}
int PanelMgr::SetLCDTextFontAndDivider(int instance, ePanelType type, int display, bool font, int divider) {
    return ToHWPanel([&](HWPanel& p) { p.SetLCDTextFontAndDivider(instance, type, display, font, divider); });
}
int PanelMgr::UpdateAllButtonLCDs(int instance, ePanelType type) {
    return ToHWPanel([&](HWPanel& p) { p.UpdateAllButtonLCDs(instance, type); });
}
int PanelMgr::UpdateTBarSliderLEDs(ePanelType type, int instance, int position, eTBARDirection direction, bool flag) {
    return ToHWPanel([&](HWPanel& p) { p.UpdateTBarSliderLEDs(type, instance, position, direction, flag); });
}
bool PanelMgr::GetGlobalCodeUpgradeInProgressFlag() {
    HWPanel* panel = GetHWPanel();
    return panel != nullptr && panel->GetGlobalCodeUpgradeInProgressFlag();
}

void StartPanelMgr(ICtrlMainInterface* receiver) {
    if (g_pPanelMgr.load() != nullptr) {
        SysPrint::Print(LOG_ERROR, "StartPanelMgr() was called twice.");
        return;
    }
    // The manager is published before the receiver is registered, so a panel event that arrives
    // through the receiver already finds it. If there is no facade the manager stays in place and
    // its calls do nothing; a repeated start returns at the check above and doesn't register the
    // receiver later.
    g_pPanelMgr = new PanelMgr;
    if (HWPanel* panel = GetHWPanel())
        panel->SetCtrlMainObject(receiver);
    else
        SysPrint::Print(LOG_ERROR, "GetHWPanel() returned NULL in StartPanelMgr().");
}

void StopPanelMgr() {
    DeleteHWPanel();
    // The exchange clears the pointer before the object is deleted, so later readers get null and
    // a repeated delete acts on null. A pointer taken earlier must no longer be used.
    delete g_pPanelMgr.exchange(nullptr);
}

PanelMgr* GetPanelMgr() {
    return g_pPanelMgr;
}

IPanelMgr* GetPanelMgrInterface() {
    return g_pPanelMgr;
}

// The memory registers' reports to the GUI: a register's enables per module and its name, lock and recall.
#include "bridge/MenuCtrlInterface.h"

#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "memory/PresetMgr.h"

namespace {

// The modules of the "MEM_Module" property, by their device number.
enum MemoryModule { kModuleFME1 = 0, kModuleFME2, kModuleHME, kModuleSYS, kModuleCust, kModuleStill, kModuleAUX,
                    kModuleDVE };

// The register number followed by each enable state the reader gives, in index order.
template <class Read> void SendModuleEnables(MemoryModule module, int n, int count, Read read) {
    IGuiControlInterface* gui = GetGUIControl();
    PresetMgr* presets = GetPresetMgr();
    if (gui == nullptr || presets == nullptr)
        return;
    QString value = QString::number(n);
    for (int i = 0; i < count; ++i)
        value += QLatin1Char(',') + QString::number(read(*presets, i));
    gui->FrameValueChanged(QString::number(module), QString(prop::MEM_Module), QVariant(value));
}

void SendMemoryInfo(const char* device, const QString& value) {
    SendToGUI(QString::fromLatin1(device), QString(prop::MEM_Info), QVariant(value));
}

} // namespace

void MenuCtrlInterface::SendMemoryFMEEnables(int n, int me) {
    SendModuleEnables(me == 0 ? kModuleFME1 : kModuleFME2, n, 7,
                      [&](PresetMgr& p, int i) { return p.GetFMEEnables(n, i, me); });
}

void MenuCtrlInterface::SendMemoryHMEEnables(int n, int index) {
    SendModuleEnables(kModuleHME, n, 6, [&](PresetMgr& p, int i) { return p.GetHMEEnables(n, i, index); });
}

void MenuCtrlInterface::SendMemorySYSEnables(int n) {
    SendModuleEnables(kModuleSYS, n, 9, [&](PresetMgr& p, int i) { return p.GetSYSEnables(n, i); });
}

void MenuCtrlInterface::SendMemoryCustEnables(int n) {
    SendModuleEnables(kModuleCust, n, 5, [&](PresetMgr& p, int i) { return p.GetCustEnables(n, i); });
}

void MenuCtrlInterface::SendMemoryStillEnables(int n) {
    SendModuleEnables(kModuleStill, n, 3, [&](PresetMgr& p, int i) { return p.GetStillEnables(n, i); });
}

void MenuCtrlInterface::SendMemoryAUXEnables(int n) {
    // The 30 source enables, then the 30 rate enables.
    constexpr int kAuxOutputs = 30;
    SendModuleEnables(kModuleAUX, n, 2 * kAuxOutputs, [&](PresetMgr& p, int i) {
        return i < kAuxOutputs ? p.GetAUXSrcEnables(n, i) : p.GetAUXRateEnables(n, i - kAuxOutputs);
    });
}

void MenuCtrlInterface::SendMemoryDVEEnables(int n) {
    SendModuleEnables(kModuleDVE, n, 4, [&](PresetMgr& p, int i) { return p.GetDVEEnables(n, i); });
}

void MenuCtrlInterface::SendMemoryAvailLockName(int n, bool exists, bool lock, int key, const QString& name) {
    // Receivers take the first four fields and keep the rest, commas included, as the description.
    SendMemoryInfo("All",
                   QStringLiteral("%1,%2,%3,%4,%5").arg(n).arg(exists ? 1 : 0).arg(lock ? 1 : 0).arg(key).arg(name));
}

void MenuCtrlInterface::SendMemoryNameFlag(int n, const QString& name) {
    SendMemoryInfo("Description", QStringLiteral("%1,%2").arg(n).arg(name));
}

void MenuCtrlInterface::SendMemoryRecallPerformed(int n) {
    SendMemoryInfo("Recall", QString::number(n));
}

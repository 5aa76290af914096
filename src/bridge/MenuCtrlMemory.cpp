// The memory registers' reports to the GUI: a register's enables per module and its name, lock and recall.
#include "bridge/MenuCtrlInterface.h"
#include "bridge/events/EventHelpers.h"

#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SysErrors.h"
#include "memory/PresetMgr.h"

namespace {

// The modules of the "MEM_Module" property, by their device number.
enum MemoryModule { kModuleFME1 = 0, kModuleFME2, kModuleHME, kModuleSYS, kModuleCust, kModuleStill, kModuleAUX,
                    kModuleDVE };

// The register number followed by each enable state the reader gives, in index order.
template <class Read> int SendModuleEnables(MemoryModule module, unsigned int n, int count, Read read) {
    IGuiControlInterface* gui = GetGUIControl();
    PresetMgr* presets = GetPresetMgr();
    if (gui == nullptr || presets == nullptr)
        return SYS_MISSING_IF;
    QString value = QString::number(n);
    for (int i = 0; i < count; ++i)
        value += QLatin1Char(',') + QString::number(read(*presets, i));
    gui->FrameValueChanged(QString::number(module), QString(prop::MEM_Module), QVariant(value));
    return SYS_OK;
}

int SendMemoryInfo(const char* device, const QString& value) {
    return SendToGui(device, prop::MEM_Info, value);
}

} // namespace

int MenuCtrlInterface::SendMemoryFMEEnables(unsigned int n, unsigned char me) {
    return SendModuleEnables(me == 0 ? kModuleFME1 : kModuleFME2, n, 7,
                             [&](PresetMgr& p, int i) { return p.GetFMEEnables(static_cast<int>(n), i, me); });
}

int MenuCtrlInterface::SendMemoryHMEEnables(unsigned int n, unsigned char index) {
    return SendModuleEnables(kModuleHME, n, 6,
                             [&](PresetMgr& p, int i) { return p.GetHMEEnables(static_cast<int>(n), i, index); });
}

int MenuCtrlInterface::SendMemorySYSEnables(unsigned int n) {
    return SendModuleEnables(kModuleSYS, n, 9,
                             [&](PresetMgr& p, int i) { return p.GetSYSEnables(static_cast<int>(n), i); });
}

int MenuCtrlInterface::SendMemoryCustEnables(unsigned int n) {
    return SendModuleEnables(kModuleCust, n, 5,
                             [&](PresetMgr& p, int i) { return p.GetCustEnables(static_cast<int>(n), i); });
}

int MenuCtrlInterface::SendMemoryStillEnables(unsigned int n) {
    return SendModuleEnables(kModuleStill, n, 3,
                             [&](PresetMgr& p, int i) { return p.GetStillEnables(static_cast<int>(n), i); });
}

int MenuCtrlInterface::SendMemoryAUXEnables(unsigned int n) {
    // The 30 source enables, then the 30 rate enables.
    constexpr int kAuxOutputs = 30;
    const int reg = static_cast<int>(n);
    return SendModuleEnables(kModuleAUX, n, 2 * kAuxOutputs, [&](PresetMgr& p, int i) {
        return i < kAuxOutputs ? p.GetAUXSrcEnables(reg, i) : p.GetAUXRateEnables(reg, i - kAuxOutputs);
    });
}

int MenuCtrlInterface::SendMemoryDVEEnables(unsigned int n) {
    return SendModuleEnables(kModuleDVE, n, 4,
                             [&](PresetMgr& p, int i) { return p.GetDVEEnables(static_cast<int>(n), i); });
}

int MenuCtrlInterface::SendMemoryAvailLockName(unsigned int n, bool exists, bool lock, int key, const QString& name) {
    // Receivers take the first four fields and keep the rest, commas included, as the description.
    return SendMemoryInfo(propword::All, QStringLiteral("%1,%2,%3,%4,%5")
                                             .arg(n)
                                             .arg(exists ? 1 : 0)
                                             .arg(lock ? 1 : 0)
                                             .arg(key)
                                             .arg(name));
}

int MenuCtrlInterface::SendMemoryNameFlag(unsigned int n, const char* name) {
    if (name == nullptr)
        return SYS_MISSING_IF;
    return SendMemoryInfo(propword::Description, QString::number(n) + QLatin1Char(',') + QString::fromUtf8(name));
}

// "n,own,s0,...,s29": the register, 1 when its own all-transition selection was put in force, then each aux output's
// source enable as the recall ran.
int MenuCtrlInterface::SendMemoryRecallPerformed(unsigned int n, const MemoryRecallFacts& facts) {
    QString value = QString::number(n) + QLatin1Char(',') + QString::number(facts.ownAllTransition ? 1 : 0);
    for (unsigned char state : facts.auxSources)
        value += QLatin1Char(',') + QString::number(state);
    return SendMemoryInfo(propword::Recall, value);
}

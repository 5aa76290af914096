// The memory pages' properties: store or recall mode, the register number, ENTER, deleting, recalling by shortcut
// key, the enables of the register being stored or recalled, and a register's lock, description and key. The
// registers belong to the register manager; mode, number and ENTER go through the controller's own section so that
// the panel and the GUI follow them.
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/FrameRegistersIF.h"
#include "link/ControllerGlobals.h"

#include <QStringList>

namespace {

struct MemoryRequest {
    Frame& frame;
    MemoryRegistersIF& registers;
    const QString& device;
    const QVariant& value;
};
using MemoryPropertyHandler = void (*)(const MemoryRequest&);

void SetMemoryModeAction(const MemoryRequest& r);
void SelectMemoryNumber(const MemoryRequest& r);
void DeleteMemoryRegister(const MemoryRequest& r);
void PressMemoryEnter(const MemoryRequest& r);
void RecallMemoryByKey(const MemoryRequest& r);
void SetMemoryLock(const MemoryRequest& r);
void SetMemoryDescription(const MemoryRequest& r);
void SetMemoryKeyAssign(const MemoryRequest& r);

// "MEM_Action" and "MEM_Info" name their action in the device.
struct MemoryAction {
    const char* device;
    MemoryPropertyHandler handler;
};
constexpr MemoryAction kMemoryActions[] = {
    {propword::Mode, SetMemoryModeAction}, {propword::Num, SelectMemoryNumber},     {propword::Delete, DeleteMemoryRegister},
    {propword::Enter, PressMemoryEnter},   {propword::KeyPress, RecallMemoryByKey},
};
constexpr MemoryAction kMemoryInfo[] = {
    {propword::Lock, SetMemoryLock},
    {propword::Description, SetMemoryDescription},
    {propword::KeyAssign, SetMemoryKeyAssign},
};

// "MEM_Active": the device names the part of the switcher whose enable changes.
enum MemoryEnableModule : int {
    kEnableME1 = 0,
    kEnableME2 = 1,
    kEnableProgram = 2,
    kEnableSystem = 3,
    kEnableCustom = 4,
    kEnableStill = 5,
    kEnableAux = 6,
    kEnableDVE = 7,
};

const MemoryAction* FindMemoryAction(const MemoryAction* begin, const MemoryAction* end, const QString& device) {
    for (const MemoryAction* row = begin; row != end; ++row)
        if (device == QLatin1String(row->device))
            return row;
    return nullptr;
}

void SetMemoryModeAction(const MemoryRequest& r) {
    const auto mode = static_cast<tag_eMemoryStoreRecall>(r.value.toInt());
    r.registers.SetActiveMode(mode, 0, false);
    r.registers.ShowActiveMode();
}

void SelectMemoryNumber(const MemoryRequest& r) {
    const int mode = r.registers.GetActiveMode();
    const bool busy = r.registers.IsInProgress();
    DebugPrintf("MEM %d selected (%d %d)", r.value.toInt(), mode, busy ? 1 : 0);
    if (mode == kMemoryModeNone || busy) {
        DebugPrintf("Ignored");
        return;
    }
    r.frame.SetMemoryNumSelected(r.value.toInt());
}

void DeleteMemoryRegister(const MemoryRequest& r) {
    r.registers.Delete(r.value.toInt());
}

void PressMemoryEnter(const MemoryRequest& r) {
    r.frame.SetMemoryENTERBtn(r.value.toInt());
}

// Register 0 cannot be recalled by its key. A recall the memory section refuses is said so, as a page's ENTER is.
void RecallMemoryByKey(const MemoryRequest& r) {
    PanelHubIF* hub = GetPanelHub();
    if (hub == nullptr)
        return;
    const int n = r.registers.getMemoryWithKeyAssign(r.value.toInt());
    if (n <= 0)
        return;
    if (const int status = hub->SetForRemoteMemoryRecall(n); status < 0)
        // While a restore waits for Restart the keypad has said why already.
        r.frame.RefuseMemoryEnter(n, kMemoryModeRecall, status == SYS_WRONG_TYPE && r.frame.IsRestoreAwaitingRestart());
}

// "register,value": lock, description or key of one register. The value is the last field, and a description may
// hold commas of its own: everything after the register is the value.
struct MemoryInfoFields {
    int n = 0;
    QString field;
};
bool ReadMemoryInfo(const QVariant& value, MemoryInfoFields* info) {
    const QStringList fields = value.toString().split(QLatin1Char(','));
    if (fields.size() < 2)
        return false;
    info->n = fields[0].toInt();
    info->field = fields.mid(1).join(QLatin1Char(','));
    return true;
}

void SetMemoryLock(const MemoryRequest& r) {
    MemoryInfoFields info;
    if (ReadMemoryInfo(r.value, &info))
        r.registers.setLock(info.n, info.field.toInt() != 0);
}

void SetMemoryKeyAssign(const MemoryRequest& r) {
    MemoryInfoFields info;
    if (ReadMemoryInfo(r.value, &info))
        r.registers.setKeyAssign(info.n, info.field.toInt());
}

// While storing, the description is the register's being stored, whichever register the value names.
void SetMemoryDescription(const MemoryRequest& r) {
    MemoryInfoFields info;
    if (!ReadMemoryInfo(r.value, &info))
        return;
    if (r.registers.GetActiveMode() == kMemoryModeStore) {
        r.registers.SetActiveDescription(info.field);
        return;
    }
    r.registers.setDescription(info.n, info.field);
    // The register lists of the GUI and the panel are refreshed by their mode.
    r.registers.ShowActiveMode();
    if (CustomButtonsIF* custom = GetCustomButtonsIF())
        custom->HandleMemoryLocationChange(info.n, false);
}

// "unused,enable,state[,text]": state 2 is on; the text, "0" when absent, is the system or DVE sub-item, and for the
// aux outputs chooses source (0), rate (1) or both.
void SetActiveRegisterEnable(MemoryRegistersIF& registers, const QString& device, const QVariant& value) {
    const QStringList fields = value.toString().split(QLatin1Char(','));
    if (fields.size() < 3)
        return;
    const int enable = fields[1].toInt();
    const bool on = fields[2].toInt() == 2;
    const QString text = fields.size() > 3 ? fields[3] : QStringLiteral("0");
    switch (device.toInt()) {
    case kEnableME1:
        registers.SetActiveFMEEnables(enable, 0, on);
        break;
    case kEnableME2:
        registers.SetActiveFMEEnables(enable, 1, on);
        break;
    case kEnableProgram:
        registers.SetActiveHMEEnables(enable, 0, on);
        break;
    case kEnableSystem:
        registers.SetActiveSYSEnables(enable, text, on);
        break;
    case kEnableCustom:
        registers.SetActiveCustEnables(enable, on);
        break;
    case kEnableStill:
        registers.SetActiveStillEnables(enable, on);
        break;
    case kEnableAux: {
        // The aux output index is one byte.
        const int aux = enable & 0xFF;
        const int choice = text.toInt();
        if (choice != 1)
            registers.SetActiveAUXSrcEnables(aux, on);
        if (choice != 0)
            registers.SetActiveAUXRateEnables(aux, on);
        break;
    }
    case kEnableDVE:
        registers.SetActiveDVEEnables(enable, text, on);
        break;
    default:
        break;
    }
}

constexpr int kMemoryMessageError = 13;

} // namespace

void Frame::RefuseMemoryEnter(int number, tag_eMemoryStoreRecall mode, bool alreadySaid) {
    IGuiControlInterface* gui = GetGUIControl();
    if (gui == nullptr)
        return;
    if (!alreadySaid) {
        const bool store = mode == kMemoryModeStore;
        const QString text = number > 0 ? QStringLiteral("Memory register %1 was not %2.").arg(number).arg(
                                              store ? QStringLiteral("stored") : QStringLiteral("recalled"))
                                        : QStringLiteral("The memory registers are busy: nothing was run.");
        gui->ShowMessage(text.toStdString(), store ? "Error: Store failed" : "Error: Recall failed",
                         kMemoryMessageError);
    }
    gui->FrameValueChanged(QString(propword::Refused), QString(prop::MEM_Info), QVariant(number));
}

// Nothing is done while the manager stores or recalls the active register; a page's ENTER and a short-cut key,
// which would run a register, are refused aloud.
void Frame::HandleMemoryPropertySetValues(QString device, QString property, QVariant value) {
    MemoryRegistersIF* registers = GetMemoryRegistersIF();
    if (registers == nullptr)
        return;
    if (registers->IsInProgress()) {
        if (property == QLatin1String(prop::MEM_Action) && device == QLatin1String(propword::Enter))
            RefuseMemoryEnter(0, registers->GetActiveMode(), false);
        else if (property == QLatin1String(prop::MEM_Action) && device == QLatin1String(propword::KeyPress))
            RefuseMemoryEnter(0, kMemoryModeRecall, false);
        return;
    }
    const MemoryRequest request{*this, *registers, device, value};
    const MemoryAction* action = nullptr;
    if (property == QLatin1String(prop::MEM_Action))
        action = FindMemoryAction(std::begin(kMemoryActions), std::end(kMemoryActions), device);
    else if (property == QLatin1String(prop::MEM_Active))
        SetActiveRegisterEnable(*registers, device, value);
    else if (property == QLatin1String(prop::MEM_Info))
        action = FindMemoryAction(std::begin(kMemoryInfo), std::end(kMemoryInfo), device);
    if (action != nullptr)
        action->handler(request);
}

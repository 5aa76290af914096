// The tally set-up page, the diagnostics pages and the system pages: which input and outputs each tally closure
// follows and its colour group, the panel tests, the touch-screen calibration (through the process seam), the panel's
// test mode and lock, and the start of a panel firmware reload.
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/PropertyRequest.h"
#include "frame/PropertyText.h"
#include "frame/UpgradeHWPanelSW.h"
#include "link/ControllerGlobals.h"

namespace tally_properties {
namespace {

void SetTallyInput(const PropertyRequest& r);
void ClearTallyInput(const PropertyRequest& r);
void SetTallyOutput(const PropertyRequest& r);
void ClearTallyOutput(const PropertyRequest& r);
void SetTallyGroup(const PropertyRequest& r);
void Diagnose(const PropertyRequest& r);
void CalibrateTouchScreen(const PropertyRequest& r);
void PanelTest(const PropertyRequest& r);
void PanelLock(const PropertyRequest& r);
void ReloadPanelFirmware(const PropertyRequest& r);

const PropertyMemberRow kMembers[] = {
    {prop::Tally_SetInput, SetTallyInput},
    {prop::Tally_ClearInput, ClearTallyInput},
    {prop::Tally_SetOutput, SetTallyOutput},
    {prop::Tally_ClearOutput, ClearTallyOutput},
    {prop::Tally_SetGroup, SetTallyGroup},
    {prop::DG_LedTestMode, Diagnose},
    {prop::DG_TBAR_QueryMode, Diagnose},
    {prop::DG_TBAR_Status, Diagnose},
    {prop::DG_TBAR_SetHWMode, Diagnose},
    {prop::DG_TBAR_Recenter, Diagnose},
    {prop::DG_TBAR_Calibrate, Diagnose},
    {prop::DG_TALLY_Status, Diagnose},
    {prop::DG_TALLY_SetProperty, Diagnose},
    {prop::DG_TALLY_AllProperty, Diagnose},
    {prop::DG_GPIOStatus, Diagnose},
    {prop::DG_SetGpo, Diagnose},
    {prop::DG_Touch_Calibrate, CalibrateTouchScreen},
    {prop::HWPanelTest, PanelTest},
    {prop::HWUserPanelLock, PanelLock},
    {prop::HWPanelLock, PanelLock},
    {prop::PNL_CodeMatchProperty, ReloadPanelFirmware},
};

// A diagnostics property: the call it makes with the device's number (where it reads one) and the value's integer,
// and the message when the device holds no number or there is no diagnostics object (null: none).
struct DiagnosticsRow {
    const char* property;
    bool readsDevice;
    const char* message;
    void (*call)(DiagnosticsIF& diagnostics, int device, int value);
};

const DiagnosticsRow kDiagnostics[] = {
    {prop::DG_LedTestMode, true, "Frame::  Diag scanf error: Test Type %d out of limits",
     [](DiagnosticsIF& d, int type, int value) { d.SetHardwareTestMode(type, value); }},
    {prop::DG_TBAR_QueryMode, false, nullptr, [](DiagnosticsIF& d, int, int) { d.SendEnablesToGui(); }},
    {prop::DG_TBAR_Status, false, nullptr,
     [](DiagnosticsIF& d, int, int value) { d.DiagTBarJoyStickMenuActive(value != 0); }},
    {prop::DG_TBAR_SetHWMode, true, "Frame::  Diag TBar/Joy scanf error: Test Type %d out of limits",
     [](DiagnosticsIF& d, int type, int value) { d.DiagTBarJoyStickTests(type, value); }},
    {prop::DG_TBAR_Recenter, false, nullptr, [](DiagnosticsIF& d, int, int) { d.JoyStickRecenter(); }},
    {prop::DG_TBAR_Calibrate, true, "Frame::  Diag TBar calibrate scanf error: Test Type %d out of limits",
     [](DiagnosticsIF& d, int type, int value) { d.SetTBarTopBottom(type, value); }},
    {prop::DG_TALLY_Status, false, nullptr, [](DiagnosticsIF& d, int, int value) { d.TallyEnterExitMenu(value); }},
    {prop::DG_TALLY_SetProperty, true, "Frame::  Diag Tally scanf error: TallyNum %d not found",
     [](DiagnosticsIF& d, int closure, int value) { d.SetDiagTally(closure, value, false); }},
    {prop::DG_TALLY_AllProperty, false, nullptr,
     [](DiagnosticsIF& d, int, int value) { d.SetDiagTally(0, value, true); }},
    {prop::DG_GPIOStatus, false, nullptr, [](DiagnosticsIF& d, int, int value) { d.GPIOEnterExitMenu(value); }},
    {prop::DG_SetGpo, true, "Frame::  Diag GPO scanf error: GPONum %d not found",
     [](DiagnosticsIF& d, int gpo, int value) { d.SetDiagGPO(gpo, value); }},
};

// The closure of a tally property's value, counted from 1 there and from 0 in the manager.
int ClosureIndex(const PropertyRequest& r) {
    return r.value.toInt() - 1;
}

void SetTallyInput(const PropertyRequest& r) {
    TallyMgrIF* tally = GetTallyMgrIF();
    int numbers[4] = {};
    if (tally == nullptr || ReadLeadingInts(r.device, numbers, 4) != 4)
        return;
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int input = 0;
    tag_eConnectorType connector = CONNECTOR_BNC;
    int crosspoint = -1;
    bool dsk = false;
    eDataLabel connectorLabel = DL_HD15Conn;
    ConvertDeviceToParams(r.device, &module, &slot, &input, &connector);
    ConvertDeviceToXPT(r.device, false, &crosspoint, &dsk, &connectorLabel);
    // A connector the inputs do not have names no crosspoint input.
    if (crosspoint < 0 || !ConnectorLabel(numbers[3], &connectorLabel))
        return;
    tally->SetTallyXptInput(ClosureIndex(r), static_cast<XPTInput>(crosspoint), module, slot, input, connector);
}

void ClearTallyInput(const PropertyRequest& r) {
    if (TallyMgrIF* tally = GetTallyMgrIF())
        tally->ClearTallyXptInput(ClosureIndex(r));
}

template <int (TallyMgrIF::*Change)(int, int, int, int)> void ChangeTallyOutput(const PropertyRequest& r) {
    TallyMgrIF* tally = GetTallyMgrIF();
    int numbers[2] = {};
    int bit = -1;
    if (tally == nullptr || ReadLeadingInts(r.device, numbers, 2) != 2 ||
        ConvertDeviceToTallyIndex(r.device, &bit) != SYS_OK)
        return;
    (tally->*Change)(ClosureIndex(r), bit, numbers[0], numbers[1]);
}

void SetTallyOutput(const PropertyRequest& r) {
    ChangeTallyOutput<&TallyMgrIF::AddTallyOutput>(r);
}

void ClearTallyOutput(const PropertyRequest& r) {
    ChangeTallyOutput<&TallyMgrIF::ClearTallyOutput>(r);
}

void SetTallyGroup(const PropertyRequest& r) {
    TallyMgrIF* tally = GetTallyMgrIF();
    int closure = 0;
    if (tally != nullptr && ReadLeadingInt(r.device, &closure))
        tally->SetTallyColor(closure - 1, r.value.toInt());
}

void Diagnose(const PropertyRequest& r) {
    for (const DiagnosticsRow& row : kDiagnostics) {
        if (r.property != QLatin1String(row.property))
            continue;
        DiagnosticsIF* diagnostics = GetDiagnosticsIF();
        int number = 0; // printed when the device holds none
        const bool read = !row.readsDevice || ReadLeadingInt(r.device, &number);
        if (!read || diagnostics == nullptr) {
            if (row.message != nullptr)
                ErrorPrintf(row.message, number);
            return;
        }
        row.call(*diagnostics, number, r.value.toInt());
        return;
    }
}

// The program owns the touch screen until the operator has touched its targets; the caller (the GUI thread) waits
// for it to end, so the GUI neither draws over the targets nor takes the touches meanwhile.
void CalibrateTouchScreen(const PropertyRequest&) {
    if (DiagnosticsIF* diagnostics = GetDiagnosticsIF()) {
        diagnostics->StartTouchCalibration();
        diagnostics->WaitForTouchCalibration();
    }
}

void PanelTest(const PropertyRequest& r) {
    HWPanelIF* panel = GetHWPanelIF();
    const QString word = r.value.toString();
    if (panel == nullptr)
        return;
    if (word == QLatin1String("TEST_ON"))
        panel->SetHardwareTestMode(1);
    else if (word == QLatin1String("TEST_OFF"))
        panel->SetHardwareTestMode(0);
}

void PanelLock(const PropertyRequest& r) {
    HWPanelIF* panel = GetHWPanelIF();
    const QString word = r.value.toString();
    const bool user = r.property.contains(QLatin1String("User"));
    if (panel == nullptr)
        return;
    if (word == QLatin1String(propword::LOCK_ON))
        panel->SetPanelLockMode(0, true, user);
    else if (word == QLatin1String(propword::LOCK_OFF))
        panel->SetPanelLockMode(0, false, user);
}

void ReloadPanelFirmware(const PropertyRequest& r) {
    int board = 0;
    UpgradeHWPanelSW& loader = m_tUpdateThread;
    // The board kind is written only while no reload runs; a request meanwhile is dropped.
    if (!ReadLeadingInt(r.device, &board) || loader.IsUpgrading() || loader.isRunning())
        return;
    loader.SetBoardType(board);
    loader.start(QThread::InheritPriority);
}

} // namespace
} // namespace tally_properties

void Frame::HandleTallyAndPanelSetValues(QString device, QString property, QVariant value) {
    RunPropertyMember(tally_properties::kMembers,
                      PropertyRequest{*this, m_Settings, m_Status, device, property, value});
}

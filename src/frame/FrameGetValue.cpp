// The GUI's property getter: a value by the same (device, property) pair the GUI sets it with, or a push of a group
// of values to the GUI. The property is tested against a fixed chain of names, two of them prefixes, and the first
// that matches answers; an object the answer needs that does not exist leaves the value as it was.
#include "frame/Frame.h"

#include "foundation/Debug.h"
#include "foundation/MenuCtrlNicIF.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "foundation/TextEncoding.h"
#include "frame/DeviceParams.h"
#include "frame/FramePanelIF.h"
#include "frame/FrameRegistersIF.h"
#include "frame/PropertyChain.h"
#include "link/BNicManager.h"
#include "link/ControllerGlobals.h"
#include "model/VideoFormatsMgr.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
using Answer = void (*)(const QString& device, const QString& property, QVariant* value);

using AnswerRoute = PropertyRoute<Answer>;

// Device numbers are read as atoi reads them: leading digits, 0 for none.
int DeviceNumber(const QString& device) {
    return std::atoi(device.toLatin1().constData());
}

void SetText(QVariant* value, const QString& text) {
    *value = QVariant(text);
}

// fromStdString reads the bytes as UTF-8, so the names and labels passed here must be in that
// encoding.
void SetText(QVariant* value, const std::string& text) {
    SetText(value, QString::fromStdString(text));
}

// The flag goes out as the integer 1 or 0, not as a bool, which decides how the GUI sees the
// variant's type.
void SetFlag(QVariant* value, bool on) {
    *value = QVariant(on ? 1 : 0);
}

constexpr int kAuxOutputs = BusTranslator::kAuxOutputs;
// The highest register number MemoryInfo pushes; registers are counted from 1.
constexpr int kMemoryRegisters = 1000;

// A push: the tally manager sends its state to the GUI by itself, so the value stays untouched.
void TallyQueryAllStatus(const QString&, const QString&, QVariant*) {
    if (TallyMgrIF* tally = GetTallyMgrIF())
        tally->TallyInitGUI();
}

// The bus text of one button of a standard (left) or right table, or a cleared value for a button that does not
// exist. The flag on entry chooses the table.
void BusText(const QString& device, QVariant* value, int (BusTranslator::*read)(int, CtrlBusElement*, bool)) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return;
    // The value is input as well as output, so the flag must be read before the clear: a cleared
    // variant reads as false and would choose the right table for each request.
    const bool left = value->toBool();
    // The clear comes before the button is checked, which is how a button that does not exist ends
    // with an empty variant. A missing translator returned earlier and leaves the value as it
    // came.
    value->clear();
    const int button = DeviceNumber(device);
    CtrlBusElement element;
    if ((translator->*read)(button, &element, left) < 0)
        return;
    std::string label;
    translator->GetLogicalButtonLabel(element, label);
    // Ten numbers, then the label, parted by '|'. With the label last, a '|' inside it cannot
    // shift the numbers before it. snprintf cuts a text that does not fit in 256 bytes and still
    // ends it with a null.
    char text[256];
    std::snprintf(text, sizeof text, "%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%s", button,
                  static_cast<int>(element.GetInputType()), static_cast<int>(element.GetMatteSrc()),
                  static_cast<int>(element.GetSrcType()), static_cast<int>(element.GetXPTInput()),
                  static_cast<int>(element.GetTestPattern()), element.GetMatteY(), element.GetMatteCb(),
                  element.GetMatteCr(), static_cast<int>(element.GetModuleType()), label.c_str());
    SetText(value, TextFromUtf8(text));
}

// Differs from BusLinearKeyCut only in the translator method handed on, so both answer in the same
// format and with the same rule for the table flag.
void BusMap(const QString& device, const QString&, QVariant* value) {
    BusText(device, value, &BusTranslator::GetInputInfo);
}

void BusLinearKeyCut(const QString& device, const QString&, QVariant* value) {
    BusText(device, value, &BusTranslator::GetLinearKeyFillInputInfo);
}

// Answers only for a device that names a real crosspoint. If the conversion, the translator or the
// label lookup fails, the value is left as it was, not cleared.
void CrosspointName(const QString& device, const QString&, QVariant* value) {
    int crosspoint = -1;
    bool meCardSource = false;
    eDataLabel connector = DL_SDIConn;
    // The M/E card's external key inputs come back as an index, which names no crosspoint.
    if (ConvertDeviceToXPT(device, false, &crosspoint, &meCardSource, &connector) < 0 || crosspoint < 0 || meCardSource)
        return;
    BusTranslator* translator = GetBusTranslator();
    std::string label;
    if (translator != nullptr && translator->GetXPTLabel(static_cast<XPTInput>(crosspoint), label) >= 0)
        SetText(value, label);
}

void AuxOutMap(const QString& device, const QString&, QVariant* value) {
    BusTranslator* translator = GetBusTranslator();
    PanelHubIF* hub = GetPanelHub();
    if (translator == nullptr || hub == nullptr)
        return;
    // The GUI counts aux outputs from 1, the translator and the hub from 0: device "5" asks for
    // index 4, and the answer carries 5 again. A device without leading digits gives 0 and so asks
    // for index -1.
    const int aux = DeviceNumber(device);
    CtrlAuxOutElement output;
    // The hub is asked only about aux outputs it has.
    if (translator->GetAuxOutInfo(aux - 1, &output) < 0)
        return;
    // Held as a copy, so the pointer from GetLabel still has its object when snprintf reads it.
    const CtrlBusElement source = hub->GetAUXOutputInfo(aux - 1);
    char text[256];
    std::snprintf(text, sizeof text, "%d|%d|%d|%d|%d|%s", aux, static_cast<int>(output.GetOutType()),
                  static_cast<int>(output.GetSlotNumber()), static_cast<int>(output.GetModuleType()),
                  static_cast<int>(output.GetIndex()), source.GetLabel());
    SetText(value, TextFromUtf8(text));
}

// Gives the selected outputs as a list counted from 1: with indexes 0 and 2 selected the answer is
// "1,3". With none selected the answer is an empty text, while a missing hub leaves the value
// alone.
void AuxOutSel(const QString&, const QString&, QVariant* value) {
    PanelHubIF* hub = GetPanelHub();
    if (hub == nullptr)
        return;
    QString list;
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        if (!hub->AUXOutIsSelected(aux))
            continue;
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += QString::number(aux + 1);
    }
    SetText(value, list);
}

// Without system variables the answer is 0, unlike the getters that then leave the value as it
// was.
void AuxOutMultipleSelectMode(const QString&, const QString&, QVariant* value) {
    const SystemVars* vars = GetSystemVars();
    SetFlag(value, vars != nullptr && vars->GetAUXMultiSelectMode());
}

// The program or preview label of the card output named by "module slot output" (output counted from 1).
void AuxCardLabel(const QString& device, QVariant* value, bool program) {
    // Slot and output come out of the device text. The output is counted from 1 there and from 0
    // in the translator, so output 2 asks for index 1.
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int output = 0;
    if (ConvertOutputDeviceToParams(device, &module, &slot, &output) < 0)
        return;
    BusTranslator* translator = GetBusTranslator();
    std::string name;
    if (translator != nullptr &&
        translator->GetAuxCardLabel(static_cast<SlotNumber>(slot), module, static_cast<unsigned char>(output - 1), name,
                                    program) >= 0)
        SetText(value, name);
}

// The route matched only the prefix, so the full name is tested here. Any AUX_ name not listed
// falls to the last branch and gets the preview label; a new AUX_ property needs its own test
// above that branch.
void Aux(const QString& device, const QString& property, QVariant* value) {
    if (property == QLatin1String(prop::AUX_OutMap))
        AuxOutMap(device, property, value);
    else if (property == QLatin1String(prop::AUX_OutSel))
        AuxOutSel(device, property, value);
    else if (property == QLatin1String(prop::AUX_OutMultipleSelectMode))
        AuxOutMultipleSelectMode(device, property, value);
    else if (property == QLatin1String(prop::AUX_OutCardName))
        AuxCardLabel(device, value, true);
    else
        AuxCardLabel(device, value, false);
}

void StillAutoAdvance(const QString&, const QString&, QVariant* value) {
    const SystemVars* vars = GetSystemVars();
    SetFlag(value, vars != nullptr && vars->GetStillsAutoAdvanceMode());
}

// Only the Ctrl device gets an answer. __DATE__ and __TIME__ are fixed when this source file is
// compiled, so rebuilding other files alone does not change them.
void Version(const QString& device, const QString&, QVariant* value) {
    if (device != QLatin1String(propword::Ctrl))
        return;
    char text[128];
    std::snprintf(text, sizeof text, "%s, %s, %s", FrameSettings::kCodeVersion, __DATE__, __TIME__);
    SetText(value, QString::fromLatin1(text));
}

// No hardware panel reads as unlocked, so the GUI gets one of the two lock words in either case.
void UserPanelLock(const QString&, const QString&, QVariant* value) {
    HWPanelIF* panel = GetHWPanelIF();
    const bool locked = panel != nullptr && panel->GetPanelLockMode(0, true);
    SetText(value, QString::fromLatin1(locked ? propword::LOCK_ON : propword::LOCK_OFF));
}

// A push of DHCP mode, address, netmask, MAC and status for both network ports. The three objects
// are checked before the loop, so a missing one means nothing is sent rather than half a report.
void EnetQuery(const QString&, const QString&, QVariant*) {
    MenuCtrlNicIF* bridge = GetMenuCtrlNicIF();
    BNicManager* nics = GetBNicManager();
    const SystemVars* vars = GetSystemVars();
    if (bridge == nullptr || nics == nullptr || vars == nullptr)
        return;
    for (const eNICNum nic : {NIC_0, NIC_1}) {
        bridge->SendNICDHCPMode(nic, vars->GetNICDHCPMode(nic));
        bridge->SendNICActiveIPAddr(nic, nics->getActiveNicAddress(nic, QAbstractSocket::IPv4Protocol).toString());
        bridge->SendNICNetmask(nic, nics->getActiveNicNetmask(nic, QAbstractSocket::IPv4Protocol).toString());
        bridge->SendNICMAC(nic, nics->getMacAddress(nic));
        bridge->SendNICStatus(nic, nics->isRunning(nic));
    }
}

void MemoryInfo(const QString& device, const QString&, QVariant*) {
    if (device != QLatin1String(propword::All))
        return;
    MemoryRegistersIF* registers = GetMemoryRegistersIF();
    if (registers == nullptr)
        return;
    // One call to UpdateGUI for each number from 1 to 1000, so a single query sets off a thousand
    // updates.
    for (int n = 1; n <= kMemoryRegisters; ++n)
        registers->UpdateGUI(n, false);
}

// Because the route matched the MISC_ prefix, an unknown MISC_ name ends here in silence and does
// not reach the "ignored" message in GetValue. Fine adjust answers 0 without system variables; the
// format list leaves the value alone when the manager is missing or the device is neither Input
// nor EDID.
void Misc(const QString& device, const QString& property, QVariant* value) {
    if (property == QLatin1String(prop::MISC_FineAdjust)) {
        const SystemVars* vars = GetSystemVars();
        *value = vars != nullptr ? QVariant(vars->GetFineAdjustMode()) : QVariant(0);
        return;
    }
    if (property != QLatin1String(prop::MISC_Format))
        return;
    const VideoFormatsMgr* formats = GetVideoFormatMgr();
    if (formats == nullptr)
        return;
    std::string names;
    if (device == QLatin1String(propword::Input))
        formats->GetStdFormatsList(&names);
    else if (device == QLatin1String(propword::EDID))
        formats->GetEDIDFormatsList(&names);
    else
        return;
    SetText(value, names);
}

void UserQueryAllStatus(const QString&, const QString&, QVariant*) {
    if (HWPanelIF* panel = GetHWPanelIF())
        panel->UpdateGUI_UserPrefs();
}

// Selector 1 asks for the cut mode and selector 2 for the fill mode; any other leaves the value as
// it was. The answer is the text "1" or "0", not the integer SetFlag would give.
void DSKEnable(const QString& device, const QString&, QVariant* value) {
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int selector = 0;
    tag_eConnectorType connector = CONNECTOR_BNC;
    if (ConvertDeviceToParams(device, &module, &slot, &selector, &connector) < 0)
        return;
    const SystemVars* vars = GetSystemVars();
    if (vars == nullptr)
        return;
    if (selector == 1)
        SetText(value, QString::number(vars->GetDSKCutMode() ? 1 : 0, 10));
    else if (selector == 2)
        SetText(value, QString::number(vars->GetDSKFillMode() ? 1 : 0, 10));
}

void CleanFeedAssign(const QString&, const QString&, QVariant* value) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return;
    CtrlBusElement element;
    // The last argument picks the standard (left) table, as the flag does in BusText. The
    // crosspoint number then goes out as decimal text, not as a label.
    translator->GetInputInfo(BusTranslator::kAssignButton, &element, true);
    SetText(value, QString::number(static_cast<int>(element.GetXPTInput()), 10));
}
} // namespace

// The caller's value is handed to the branch as it came, since BusMap and BusLinearKeyCut read
// their table flag from it. The first matching row wins, so an exact name that begins with AUX_ or
// MISC_ would have to stand above the prefix row to be reached.
void Frame::GetValue(QString device, QString property, QVariant* value) {
    constexpr bool kExact = kExactName;
    constexpr bool kPrefix = kNamePrefix;
    static const AnswerRoute kChain[] = {
        {prop::Tally_QueryAllStatus, kExact, TallyQueryAllStatus},
        {prop::BusMap, kExact, BusMap},
        {prop::BusLinearKeyCut, kExact, BusLinearKeyCut},
        {prop::Name, kExact, CrosspointName},
        {prop::AUX_, kPrefix, Aux},
        {prop::STL_AutoAdvance, kExact, StillAutoAdvance},
        {prop::Ver, kExact, Version},
        {prop::HWUserPanelLock, kExact, UserPanelLock},
        {prop::Enet_Query, kExact, EnetQuery},
        {prop::MEM_Info, kExact, MemoryInfo},
        {prop::MISC_, kPrefix, Misc},
        {prop::USR_QueryAllStatus, kExact, UserQueryAllStatus},
        {prop::DSK_EnableProperty, kExact, DSKEnable},
        {prop::CLN_AssignProperty, kExact, CleanFeedAssign},
    };
    if (const AnswerRoute* route = FindPropertyRoute(kChain, property)) {
        // The pushes need no value; an answer without a place to put it is dropped.
        QVariant unused;
        // With a null pointer the branch still runs, so a push does its work. The stand-by variant
        // is invalid and reads as false, so a bus query would use the right table and its text
        // would be thrown away.
        route->branch(device, property, value != nullptr ? value : &unused);
        return;
    }
    DebugPrintf("Frame::GetValue %s | %s ignored!", property.toStdString().c_str(), device.toStdString().c_str());
}

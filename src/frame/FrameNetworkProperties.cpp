// The network pages: the search for frames, connecting to a chosen frame, the settings of the controller's own two
// network interfaces and of the frame, and the remote aux panels' discovery, assignment and user lists. Addresses are
// read with a bounded reader and one that does not convert is refused: it is never taken as address 0.
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SystemVars.h"
#include "foundation/Utility.h"
#include "frame/Frame.h"
#include "frame/PropertyRequest.h"
#include "frame/PropertyText.h"
#include "link/ControllerGlobals.h"

#include <optional>
#include <string>

namespace network_properties {
namespace {

void Discover(const PropertyRequest& r);
void RemotePanelDiscovery(const PropertyRequest& r);
void RemotePanelAssigned(const PropertyRequest& r);
void RemotePanelUserDefChanged(const PropertyRequest& r);
void FrameConnection(const PropertyRequest& r);
void Enet(const PropertyRequest& r);

const PropertyMemberRow kMembers[] = {
    {prop::Discover, Discover},
    {prop::REMOTE_PanelDiscovery, RemotePanelDiscovery},
    {prop::REMOTE_PanelAssigned, RemotePanelAssigned},
    {prop::REMOTE_PanelUserDefChanged, RemotePanelUserDefChanged},
    {prop::FrameConnection, FrameConnection},
    {prop::Enet, Enet},
};

constexpr const char* kFrameDefaultAddress = "192.168.0.4";
constexpr const char* kFrameDefaultNetmask = "255.255.255.0";
// The address word of "IP_Static" and "Netmask" fits a 32-character buffer.
constexpr int kAddressTextMax = 31;
constexpr int kUserDefinedFallback = 90;

struct Nic {
    int number = 0;
    bool own() const { return number == NIC_0 || number == NIC_1; }
    bool frame() const { return number >= 2; }
    eNICNum id() const { return static_cast<eNICNum>(number); }
};

void Echo(const PropertyRequest& r) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(r.device, r.property, r.value);
}

std::optional<unsigned> ConvertAddress(const std::string& text) {
    unsigned address = 0;
    if (ConvertToIPAddrUINT32(text.c_str(), &address) != SYS_OK)
        return std::nullopt;
    return address;
}

// "%d %s": the interface number and the address as one blank-free word; nothing when either is missing, the word is
// longer than its buffer holds, or it is no dotted address.
struct NicAddress {
    Nic nic;
    std::string text;
    unsigned address = 0;
};
std::optional<NicAddress> ReadNicAddress(const QString& value) {
    NicAddress read;
    if (!ReadLeadingInt(value, &read.nic.number))
        return std::nullopt;
    const QStringList words = value.simplified().split(' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || words[1].size() > kAddressTextMax)
        return std::nullopt;
    read.text = words[1].toStdString();
    const std::optional<unsigned> address = ConvertAddress(read.text);
    if (!address)
        return std::nullopt;
    read.address = *address;
    return read;
}

// Sends the frame its new address and netmask, has it take them, and reconnects to it there.
void MoveFrameTo(FrameComm& link, const std::string& addressText, const std::string& netmask, SystemVars& vars) {
    const std::optional<unsigned> address = ConvertAddress(addressText);
    if (!address)
        return;
    link.SetFrameStaticIPAndNetMask(addressText.c_str(), netmask.c_str());
    link.ApplyFrameStaticIPAndNetMask();
    vars.SetFrameIPAddr(*address);
    SetNewFrameIP(*address);
}

void Discover(const PropertyRequest& r) {
    if (r.device == QLatin1String("Auto"))
        SetAutoDiscoverMode(true);
}

void RemotePanelDiscovery(const PropertyRequest& r) {
    if (r.value != QVariant(QStringLiteral("start")))
        return;
    Echo(r);
    SetRemotePanelDiscoverMode(true);
}

void RemotePanelAssigned(const PropertyRequest& r) {
    RemotePanelTranslatorIF* translator = getRemotePanelTranslator();
    if (translator == nullptr)
        return;
    int numbers[2] = {-1, -1};
    ReadLeadingInts(r.value.toString(), numbers, 2);
    translator->handleRemotePanelAssigment(r.device, numbers[0], numbers[1]);
    Echo(r);
}

void RemotePanelUserDefChanged(const PropertyRequest& r) {
    RemotePanelTranslatorIF* translator = getRemotePanelTranslator();
    if (translator == nullptr)
        return;
    bool converted = false;
    const int list = r.value.toInt(&converted);
    translator->handleUserDefinedChange(r.device, converted ? list : kUserDefinedFallback);
    Echo(r);
}

void FrameConnection(const PropertyRequest& r) {
    if (const std::optional<unsigned> address = ConvertAddress(r.value.toString().toStdString()))
        SetNewFrameIP(*address);
}

void SetDHCPMode(SystemVars& vars, const QString& value) {
    int numbers[2] = {0, 0};
    ReadLeadingInts(value, numbers, 2);
    const Nic nic{numbers[0]};
    const auto mode = static_cast<tag_eDHCPMode>(numbers[1]);
    if (!nic.own() || vars.GetNICDHCPMode(nic.id()) == mode)
        return;
    vars.SetNICDHCPMode(nic.id(), mode);
    SetupNIC(nic.id(), true);
}

// "IP_Static" and "Netmask": the controller's own interfaces keep the number, the frame the text until "Apply".
template <unsigned (SystemVars::*Get)(eNICNum) const, int (SystemVars::*Set)(eNICNum, unsigned),
          int (EnetSettings::*SetPending)(std::string)>
void StoreAddress(const PropertyRequest& r, SystemVars& vars) {
    const std::optional<NicAddress> read = ReadNicAddress(r.value.toString());
    if (!read)
        return;
    if (read->nic.own()) {
        if ((vars.*Get)(read->nic.id()) != read->address)
            (vars.*Set)(read->nic.id(), read->address);
    } else if (read->nic.frame()) {
        (r.frame.GetPendingFrameEnet().*SetPending)(read->text);
    }
}

void ResetNic(const PropertyRequest& r, SystemVars& vars) {
    Nic nic;
    ReadLeadingInt(r.value.toString(), &nic.number);
    if (nic.own()) {
        vars.ResetNICSetting(nic.id());
        SetupNIC(nic.id(), true);
    } else if (FrameComm* link = nic.frame() ? r.Link() : nullptr) {
        MoveFrameTo(*link, kFrameDefaultAddress, kFrameDefaultNetmask, vars);
    }
}

void ApplyNic(const PropertyRequest& r, SystemVars& vars) {
    Nic nic;
    ReadLeadingInt(r.value.toString(), &nic.number);
    if (nic.own()) {
        SetupNIC(nic.id(), true);
    } else if (FrameComm* link = nic.frame() ? r.Link() : nullptr) {
        const EnetSettings& pending = r.frame.GetPendingFrameEnet();
        MoveFrameTo(*link, pending.GetIPAddress(), pending.GetNetMask(), vars);
    }
}

void Enet(const PropertyRequest& r) {
    SystemVars* vars = GetSystemVars();
    if (vars == nullptr)
        return;
    if (r.device == QLatin1String(propword::DHCP_Mode))
        SetDHCPMode(*vars, r.value.toString());
    else if (r.device == QLatin1String(propword::IP_Static))
        StoreAddress<&SystemVars::GetNICStaticIPAddr, &SystemVars::SetNICStaticIPAddr, &EnetSettings::SetIPAddress>(
            r, *vars);
    else if (r.device == QLatin1String(propword::Netmask))
        StoreAddress<&SystemVars::GetNICNetmask, &SystemVars::SetNICNetmask, &EnetSettings::SetNetMask>(r, *vars);
    else if (r.device == QLatin1String("Reset"))
        ResetNic(r, *vars);
    else if (r.device == QLatin1String("Apply"))
        ApplyNic(r, *vars);
}

} // namespace
} // namespace network_properties

void Frame::HandleNetworkSetValues(QString device, QString property, QVariant value) {
    RunPropertyMember(network_properties::kMembers,
                      PropertyRequest{*this, m_Settings, m_Status, device, property, value});
}

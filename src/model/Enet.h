/*
 * Carries the network port's configuration and reported state between XML sections, in-memory
 * records and the interfaces that act on them. Each record implements both its setter and getter
 * interface, so it can be filled from a message, copied to another target or compared with a
 * current source. The field tables drive all of this: the base classes walk them to read, write,
 * apply and trace. The handler selects the section and passes its elements to the setters, and for
 * a query it has the records write themselves.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"

#include <string>

class Command;

// The frame's own network port: the static address the operator gives it (settings) and what it uses (status).
class EnetSetIF {
public:
    virtual ~EnetSetIF() = default;
    // A negative answer from any setter here counts as a failure in CallIF and DiffAndCallIF,
    // which still go on to the remaining fields and return the last failure.
    virtual int SetIPAddress(std::string value) = 0;
    virtual int SetNetMask(std::string value) = 0;
    virtual int SetGateway(std::string value) = 0;
    virtual int SetDHCPMode(Mode value) = 0;
};

class EnetGetIF {
public:
    virtual ~EnetGetIF() = default;
    virtual std::string GetIPAddress() const = 0;
    virtual std::string GetNetMask() const = 0;
    virtual std::string GetGateway() const = 0;
    virtual Mode GetDHCPMode() const = 0;
};

// The MAC address exists only on the status side and the DHCP mode only on the settings side.
class EnetSetStatusIF {
public:
    virtual ~EnetSetStatusIF() = default;
    virtual int SetMACAddress(std::string value) = 0;
    virtual int SetIPAddress(std::string value) = 0;
    virtual int SetNetMask(std::string value) = 0;
    virtual int SetGateway(std::string value) = 0;
};

class EnetGetStatusIF {
public:
    virtual ~EnetGetStatusIF() = default;
    virtual std::string GetMACAddress() const = 0;
    virtual std::string GetIPAddress() const = 0;
    virtual std::string GetNetMask() const = 0;
    virtual std::string GetGateway() const = 0;
};

class EnetCmdIF {
public:
    virtual ~EnetCmdIF() = default;
    virtual int Reset() = 0;
};

class EnetSettings : public EntityRecord<EnetSettings, XMLIF, EnetSetIF, EnetGetIF, RecordKind::Settings> {
public:
    explicit EnetSettings(unsigned char instance = 0, eDataLabel label = DL_Enet);

    int SetIPAddress(std::string value) override;
    int SetNetMask(std::string value) override;
    int SetGateway(std::string value) override;
    int SetDHCPMode(Mode value) override;
    // The getters return the value whether or not its flag is set; AnythingSet is what tells if
    // the record holds something to apply.
    std::string GetIPAddress() const override { return m_IPAddress.value; }
    std::string GetNetMask() const override { return m_NetMask.value; }
    std::string GetGateway() const override { return m_Gateway.value; }
    Mode GetDHCPMode() const override { return m_DHCPMode.value; }

    // Its callers ask it only for settings; it writes whatever it is asked.
    int ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) override {
        // Fields with a clear flag are still skipped, and a section that ends up empty is deleted
        // again.
        return EntityRecord::ToXML(store, XML_QUERY_SETTINGS, recursive);
    }
    void TraceToXML() { DebugPrint(100, "EnetSettings::ToXML\n"); }

    // Row order is the order in which elements are applied and written. Rows point at interface
    // members, so the same table can drive any EnetSetIF, not just this record.
    template <class V>
    static void ForEachField(V&& v) {
        using S = EnetSettings;
        v(Field<codec::String>(DL_StaticIP, &S::m_IPAddress, &EnetSetIF::SetIPAddress, &EnetGetIF::GetIPAddress));
        v(Field<codec::String>(DL_StaticMask, &S::m_NetMask, &EnetSetIF::SetNetMask, &EnetGetIF::GetNetMask));
        v(Field<codec::String>(DL_StaticGateway, &S::m_Gateway, &EnetSetIF::SetGateway, &EnetGetIF::GetGateway));
        // The clamp acts only when the element is read from a message: 1 passes, while 2 is
        // outside 0..1 and becomes 0 before SetDHCPMode sees it. A direct call to the setter does
        // not go through it.
        v(Field<codec::INT32>(DL_Mode_144, &S::m_DHCPMode, &EnetSetIF::SetDHCPMode, &EnetGetIF::GetDHCPMode)
              .Clamp(0, 1, 0));
    }

private:
    static constexpr const char* kDefaultIPAddress = "192.168.0.4";
    static constexpr const char* kDefaultNetMask = "255.255.255.0";
    static constexpr const char* kDefaultGateway = "192.168.0.200";

    Flagged<std::string> m_IPAddress;
    Flagged<std::string> m_NetMask;
    Flagged<std::string> m_Gateway;
    Flagged<Mode> m_DHCPMode;
};

// Starts empty with its flags clear: nothing is known until the frame reports.
class EnetStatus : public EntityRecord<EnetStatus, XMLIF, EnetSetStatusIF, EnetGetStatusIF, RecordKind::Status> {
public:
    // Without this name Store would trace nothing, whatever the rows below say.
    static constexpr const char* kTraceName = "EnetStatus";
    explicit EnetStatus(unsigned char instance = 0, eDataLabel label = DL_Enet) : EntityRecord(instance, label) {}

    int SetMACAddress(std::string value) override { return Store(m_MACAddress, std::move(value)); }
    int SetIPAddress(std::string value) override { return Store(m_IPAddress, std::move(value)); }
    int SetNetMask(std::string value) override { return Store(m_NetMask, std::move(value)); }
    int SetGateway(std::string value) override { return Store(m_Gateway, std::move(value)); }
    // An empty string here can simply mean that no report has arrived yet.
    std::string GetMACAddress() const override { return m_MACAddress.value; }
    std::string GetIPAddress() const override { return m_IPAddress.value; }
    std::string GetNetMask() const override { return m_NetMask.value; }
    std::string GetGateway() const override { return m_Gateway.value; }

    // Its callers ask it only for status; it writes whatever it is asked.
    int ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) override {
        return EntityRecord::ToXML(store, XML_QUERY_STATUS, recursive);
    }
    void TraceToXML() { DebugPrint(100, "EnetStatus::ToXML\n"); }

    template <class V>
    static void ForEachField(V&& v) {
        using S = EnetStatus;
        using SetIF = EnetSetStatusIF;
        using GetIF = EnetGetStatusIF;
        // These labels differ from the settings' labels because both records default to the same
        // section, where static and reported addresses must stay distinguishable. With a nonzero
        // debug level, a store prints a line such as EnetStatus::SetMACAddress(value).
        v(Field<codec::String>(DL_MACAddress, &S::m_MACAddress, &SetIF::SetMACAddress, &GetIF::GetMACAddress)
              .Traced("SetMACAddress"));
        v(Field<codec::String>(DL_IP_122, &S::m_IPAddress, &SetIF::SetIPAddress, &GetIF::GetIPAddress)
              .Traced("SetIPAddress"));
        v(Field<codec::String>(DL_Mask, &S::m_NetMask, &SetIF::SetNetMask, &GetIF::GetNetMask).Traced("SetNetMask"));
        v(Field<codec::String>(DL_Gateway_124, &S::m_Gateway, &SetIF::SetGateway, &GetIF::GetGateway)
              .Traced("SetGateway"));
    }

private:
    Flagged<std::string> m_MACAddress;
    Flagged<std::string> m_IPAddress;
    Flagged<std::string> m_NetMask;
    Flagged<std::string> m_Gateway;
};

// ProcessXMLSettings needs at least one of the two setter interfaces. If a settings section holds
// the three addresses but no mode, all three setters run and the answer is still SYS_NOT_FOUND; a
// setter's refusal never shows in it.
class EnetHandler
    : public EntityHandler<EnetHandler, EnetSettings, EnetStatus, XMLIF, EnetSetIF, EnetSetStatusIF, EnetCmdIF> {
public:
    // Applying a section answers the read result of the last element that was absent.
    static constexpr SettingsResult kSettingsResult = SettingsResult::LastMissingRead;

    // Instance and label should match those of the records: messages are selected under the
    // handler's pair, but query replies are written under the records' own.
    explicit EnetHandler(unsigned char instance = 0, eDataLabel label = DL_Enet) : EntityHandler(instance, label) {}

    // A missing section is reported with the store's code.
    int ProcessXMLCommand(FrameDataStorage& store, EnetCmdIF* cmd);

    int ProcessCmd(Command* command, EnetSetIF* set, EnetGetIF* get, EnetCmdIF* cmd);
    int HandleENET(Command* command, EnetSetIF* set, EnetGetIF* get, EnetCmdIF* cmd);
};

/*
 * Describes the system card as a tree that is held twice, once as settings and once as status,
 * with a handler beside the two that takes messages and commands. Callers reach a child through
 * its parent's interface getters, so the handler works on whatever implements those interfaces.
 * The ForEach tables tie members to their labels, setters and getters and hand the entries to a
 * visitor. Status has byte values of its own besides the shared card fields and the children,
 * while settings consist of children alone.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Card.h"
#include "model/Enet.h"
#include "model/Entity.h"
#include "model/GPIO.h"
#include "model/PowerSupply.h"
#include "model/Tally.h"
#include "model/VidRef.h"

// Just pointers to these two types appear below, so declarations are enough here.
class Command;
class VideoFormatGetIF;

// The frame's system card: the home of its Ethernet port, tally outputs, GPIO, video reference and power supplies,
// and the card's own health as the frame reports it.
class SystemCardXMLIF : public XMLIF {
public:
    virtual XMLIF* GetEnetXMLIF() = 0;
    virtual XMLIF* GetTallyXMLIF() = 0;
    // The one getter here with a type of its own, so that a caller gets a VidRefXMLIF without a
    // cast.
    virtual VidRefXMLIF* GetVidRefXMLIF() = 0;
    virtual XMLIF* GetGPIOXMLIF() = 0;
};

// There is no way to the power supplies here, nor in the get, command and XML interfaces: they are
// reached through the two status interfaces alone.
class SystemCardSetIF {
public:
    virtual ~SystemCardSetIF() = default;
    virtual EnetSetIF* GetEnetSetIF() = 0;
    virtual TallySetIF* GetTallySetIF() = 0;
    virtual VidRefSetIF* GetVidRefSetIF() = 0;
    virtual GPIOSetIF* GetGPIOSetIF() = 0;
};

class SystemCardGetIF {
public:
    virtual ~SystemCardGetIF() = default;
    virtual EnetGetIF* GetEnetGetIF() = 0;
    virtual TallyGetIF* GetTallyGetIF() = 0;
    virtual VidRefGetIF* GetVidRefGetIF() = 0;
    virtual GPIOGetIF* GetGPIOGetIF() = 0;
};

class SystemCardCmdIF {
public:
    virtual ~SystemCardCmdIF() = default;
    // The one command that acts on the card itself; the rest of the interface leads to the
    // children's commands.
    virtual int ClearDebugLog() = 0;
    virtual EnetCmdIF* GetEnetCmdIF() = 0;
    virtual TallyCmdIF* GetTallyCmdIF() = 0;
    virtual VidRefCmdIF* GetVidRefCmdIF() = 0;
    virtual GPIOCmdIF* GetGPIOCmdIF() = 0;
};

class SystemCardSetStatusIF {
public:
    virtual ~SystemCardSetStatusIF() = default;
    virtual int SetCardState(CardState value) = 0;
    virtual int SetRearCardState(RearCardState value) = 0;
    virtual int SetCodeState(CodeState value) = 0;
    virtual int SetHWCardID(unsigned char value) = 0;
    virtual int SetHWCardFab(unsigned char value) = 0;
    virtual int SetHWCardAssembly(unsigned char value) = 0;
    virtual int SetHWRearCardID(unsigned char value) = 0;
    virtual int SetPowerState(unsigned char value) = 0;
    virtual int SetFanAlert(unsigned char value) = 0;
    virtual int SetFanTrayPresent(unsigned char value) = 0;
    virtual int SetCompactFlashPresent(unsigned char value) = 0;
    virtual int SetDDRMemoryPresent(unsigned char value) = 0;
    virtual EnetSetStatusIF* GetEnetSetStatusIF() = 0;
    virtual TallySetStatusIF* GetTallySetStatusIF() = 0;
    virtual VidRefSetStatusIF* GetVidRefSetStatusIF() = 0;
    virtual GPIOSetStatusIF* GetGPIOSetStatusIF() = 0;
    // The index is needed because the card has two supplies, while each other child exists once.
    virtual PowerSupplySetStatusIF* GetPowerSupplySetStatusIF(unsigned char index) = 0;
};

class SystemCardGetStatusIF {
public:
    virtual ~SystemCardGetStatusIF() = default;
    virtual CardState GetCardState() const = 0;
    virtual RearCardState GetRearCardState() const = 0;
    virtual CodeState GetCodeState() const = 0;
    virtual unsigned char GetHWCardID() const = 0;
    virtual unsigned char GetHWCardFab() const = 0;
    virtual unsigned char GetHWCardAssembly() const = 0;
    virtual unsigned char GetHWRearCardID() const = 0;
    virtual unsigned char GetPowerState() const = 0;
    virtual unsigned char GetFanAlert() const = 0;
    virtual unsigned char GetFanTrayPresent() const = 0;
    virtual unsigned char GetCompactFlashPresent() const = 0;
    virtual unsigned char GetDDRMemoryPresent() const = 0;
    // From here on the getters are not const, unlike the value getters above: they give out
    // non-const pointers into the record's own members.
    virtual EnetGetStatusIF* GetEnetGetStatusIF() = 0;
    virtual TallyGetStatusIF* GetTallyGetStatusIF() = 0;
    virtual VidRefGetStatusIF* GetVidRefGetStatusIF() = 0;
    virtual GPIOGetStatusIF* GetGPIOGetStatusIF() = 0;
    virtual PowerSupplyGetStatusIF* GetPowerSupplyGetStatusIF(unsigned char index) = 0;
};

// No fields of its own: only its children's settings.
class SystemCardSettings
    : public EntityRecord<SystemCardSettings, SystemCardXMLIF, SystemCardSetIF, SystemCardGetIF, RecordKind::Settings> {
public:
    // Uses the same instance and label as SystemCardHandler below; keep the two in step.
    SystemCardSettings() : EntityRecord(0, DL_SystemCard) {}

    // The same member serves several interfaces: m_enet goes out as XMLIF, EnetSetIF and
    // EnetGetIF, so a write through one pointer shows through the others. The pointers refer to
    // members, so they stay valid as long as this record does and must not be deleted by the
    // caller.
    XMLIF* GetEnetXMLIF() override { return &m_enet; }
    XMLIF* GetTallyXMLIF() override { return &m_tally; }
    VidRefXMLIF* GetVidRefXMLIF() override { return &m_vidRef; }
    XMLIF* GetGPIOXMLIF() override { return &m_gpio; }
    EnetSetIF* GetEnetSetIF() override { return &m_enet; }
    TallySetIF* GetTallySetIF() override { return &m_tally; }
    VidRefSetIF* GetVidRefSetIF() override { return &m_vidRef; }
    GPIOSetIF* GetGPIOSetIF() override { return &m_gpio; }
    EnetGetIF* GetEnetGetIF() override { return &m_enet; }
    TallyGetIF* GetTallyGetIF() override { return &m_tally; }
    VidRefGetIF* GetVidRefGetIF() override { return &m_vidRef; }
    GPIOGetIF* GetGPIOGetIF() override { return &m_gpio; }

    // The live system card drives the video reference over this record.
    VidRefSettings& GetVidRefSettings() { return m_vidRef; }

    // Gives a visitor one entry for each child, in the order written. A new child needs an entry
    // here as well as a member and its getters, or whatever walks this table passes it by.
    template <class V> static void ForEachChild(V&& v) {
        using S = SystemCardSettings;
        using SetIF = SystemCardSetIF;
        using GetIF = SystemCardGetIF;
        // The getters are named through the interfaces, not through this class, so a visitor can
        // call them on another object that implements the same interface, and the virtual call
        // finds that object's child.
        v(Child(&S::m_enet, &SetIF::GetEnetSetIF, &GetIF::GetEnetGetIF, "Enet"));
        v(Child(&S::m_tally, &SetIF::GetTallySetIF, &GetIF::GetTallyGetIF, "Tally"));
        v(Child(&S::m_vidRef, &SetIF::GetVidRefSetIF, &GetIF::GetVidRefGetIF, "VidRef"));
        v(Child(&S::m_gpio, &SetIF::GetGPIOSetIF, &GetIF::GetGPIOGetIF, "GPIO"));
    }

private:
    // The instance is spelled out as 0 here, though for the tally it makes no difference:
    // TallySettings ignores the number it is passed and uses 0.
    EnetSettings m_enet{0, DL_Enet};
    TallySettings m_tally{0, DL_Tally};
    VidRefSettings m_vidRef{0, DL_VidRef};
    GPIOSettings m_gpio;
};

// Combines three sources of values: the card states and hardware identity, which this class does
// not override and so takes from its CardStatusValues base, the bytes declared here, and the
// records of the children and power supplies.
class SystemCardStatus : public CardStatusValues<EntityRecord<SystemCardStatus, SystemCardXMLIF, SystemCardSetStatusIF,
                                                              SystemCardGetStatusIF, RecordKind::Status>> {
public:
    static constexpr const char* kTraceName = "SystemCardStatus";
    // Sets the size of m_power. Supply() tests for index 1 by hand, so a change to this count
    // needs a change there too.
    static constexpr int kPowerSupplies = 2;

    SystemCardStatus();

    // These setters pass the whole Flagged member to Store, while the getters below read its value
    // directly. Assigning to value by hand would bypass Store.
    int SetPowerState(unsigned char value) override { return Store(m_PowerState, value); }
    int SetFanAlert(unsigned char value) override { return Store(m_FanAlert, value); }
    int SetFanTrayPresent(unsigned char value) override { return Store(m_FanTrayPresent, value); }
    int SetCompactFlashPresent(unsigned char value) override { return Store(m_CompactFlashPresent, value); }
    int SetDDRMemoryPresent(unsigned char value) override { return Store(m_DDRMemoryPresent, value); }

    unsigned char GetPowerState() const override { return m_PowerState.value; }
    unsigned char GetFanAlert() const override { return m_FanAlert.value; }
    unsigned char GetFanTrayPresent() const override { return m_FanTrayPresent.value; }
    unsigned char GetCompactFlashPresent() const override { return m_CompactFlashPresent.value; }
    unsigned char GetDDRMemoryPresent() const override { return m_DDRMemoryPresent.value; }

    XMLIF* GetEnetXMLIF() override { return &m_enet; }
    XMLIF* GetTallyXMLIF() override { return &m_tally; }
    VidRefXMLIF* GetVidRefXMLIF() override { return &m_vidRef; }
    XMLIF* GetGPIOXMLIF() override { return &m_gpio; }
    EnetSetStatusIF* GetEnetSetStatusIF() override { return &m_enet; }
    TallySetStatusIF* GetTallySetStatusIF() override { return &m_tally; }
    VidRefSetStatusIF* GetVidRefSetStatusIF() override { return &m_vidRef; }
    GPIOSetStatusIF* GetGPIOSetStatusIF() override { return &m_gpio; }
    EnetGetStatusIF* GetEnetGetStatusIF() override { return &m_enet; }
    TallyGetStatusIF* GetTallyGetStatusIF() override { return &m_tally; }
    VidRefGetStatusIF* GetVidRefGetStatusIF() override { return &m_vidRef; }
    GPIOGetStatusIF* GetGPIOGetStatusIF() override { return &m_gpio; }
    // Any index but 1 gives power supply 0.
    PowerSupplySetStatusIF* GetPowerSupplySetStatusIF(unsigned char index) override { return &Supply(index); }
    // Uses the same mapping as the setter side, so one index leads to the same record in both: 7
    // gives supply 0 for writing and for reading.
    PowerSupplyGetStatusIF* GetPowerSupplyGetStatusIF(unsigned char index) override { return &Supply(index); }

    // The live system card drives the GPIO and the video reference over these records.
    GPIOStatus& GetGPIOStatus() { return m_gpio; }
    VidRefStatus& GetVidRefStatus() { return m_vidRef; }

    // The power state goes with the card states, ahead of the hardware identity; DiffAndCallIF keeps field order.
    int CallIF(SystemCardSetStatusIF* target) const;

private:
    // Before the tables that call them: a deduced return type must be known where it is first used.
    using SetIF = SystemCardSetStatusIF;
    using GetIF = SystemCardGetStatusIF;
    using S = SystemCardStatus;

    // Maps any byte onto the two elements: 0 gives 0, 1 gives 1, and 2 or 255 give 0. The array is
    // therefore not overrun by a large index, but the caller gets no sign that its index was out
    // of range.
    PowerSupplyStatus& Supply(unsigned char index) { return m_power[index == 1 ? 1 : 0]; }

    using CardFields = CardStatusFields<SystemCardStatus, SystemCardSetStatusIF, SystemCardGetStatusIF>;
    // Gives the shared card field table access to the members of this class that are not public.
    friend CardFields;

    // This and the four functions after it build one field entry each, so that ForEachField and
    // ForEachElementToApply use the same label, member, setter, getter and trace name. None of
    // them adds a Clamp, so the entries state no range for the byte.
    static constexpr auto Power() {
        return Field<codec::UINT8>(DL_PowerState, &S::m_PowerState, &SetIF::SetPowerState, &GetIF::GetPowerState)
            .Traced("SetPowerState");
    }
    // The five fields share the type unsigned char, and so do their setters and getters. Pairing
    // the fan alert member with the power state getter would still compile, so check the names of
    // all parts when copying an entry.
    static constexpr auto Fan() {
        return Field<codec::UINT8>(DL_FanAlert, &S::m_FanAlert, &SetIF::SetFanAlert, &GetIF::GetFanAlert)
            .Traced("SetFanAlert");
    }
    static constexpr auto FanTray() {
        return Field<codec::UINT8>(DL_FanTrayPresent, &S::m_FanTrayPresent, &SetIF::SetFanTrayPresent,
                                   &GetIF::GetFanTrayPresent)
            .Traced("SetFanTrayPresent");
    }
    // The label and the trace name are worded differently here and in the DDR entry; the label is
    // the one to look for in messages, the traced name in the debug output.
    static constexpr auto CompactFlash() {
        return Field<codec::UINT8>(DL_CFPresent, &S::m_CompactFlashPresent, &SetIF::SetCompactFlashPresent,
                                   &GetIF::GetCompactFlashPresent)
            .Traced("SetCompactFlashPresent");
    }
    static constexpr auto DDRMemory() {
        return Field<codec::UINT8>(DL_DDRPresent, &S::m_DDRMemoryPresent, &SetIF::SetDDRMemoryPresent,
                                   &GetIF::GetDDRMemoryPresent)
            .Traced("SetDDRMemoryPresent");
    }

public:
    // The power state follows the whole shared card table here, which is not the order that CallIF
    // uses.
    template <class V> static void ForEachField(V&& v) {
        // The visitor is passed on as an lvalue and not forwarded, because it is used again for
        // the entries below.
        CardFields::ForEachField(v);
        v(Power());
        v(Fan());
        v(FanTray());
        v(CompactFlash());
        v(DDRMemory());
    }
    template <class V> static void ForEachChild(V&& v) {
        using S = SystemCardStatus;
        using SetIF = SystemCardSetStatusIF;
        using GetIF = SystemCardGetStatusIF;
        // The child entries name the status getters of the interfaces, so the targets here are
        // status records, although the trace names match those in the settings table.
        v(Child(&S::m_enet, &SetIF::GetEnetSetStatusIF, &GetIF::GetEnetGetStatusIF, "Enet"));
        v(Child(&S::m_tally, &SetIF::GetTallySetStatusIF, &GetIF::GetTallyGetStatusIF, "Tally"));
        v(Child(&S::m_vidRef, &SetIF::GetVidRefSetStatusIF, &GetIF::GetVidRefGetStatusIF, "VidRef"));
        v(Child(&S::m_gpio, &SetIF::GetGPIOSetStatusIF, &GetIF::GetGPIOGetStatusIF, "GPIO"));
        // Children instead of Child, because m_power is an array and its getters take an index.
        v(Children(&S::m_power, &SetIF::GetPowerSupplySetStatusIF, &GetIF::GetPowerSupplyGetStatusIF, "Power"));
    }
    // What a message's card section applies, in this order; the states are read as bytes. The hardware identity is
    // not read from messages, unlike a card's.
    template <class V> static void ForEachElementToApply(V&& v) {
        // The three states are wrapped in CardFields::Read, whereas the entries from Power() on
        // are used as they are, since they are UINT8 fields already.
        v(CardFields::Read(CardFields::CardStateField()));
        v(CardFields::Read(CardFields::RearStateField()));
        v(CardFields::Read(CardFields::CodeStateField()));
        v(Power());
        v(Fan());
        v(FanTray());
        v(CompactFlash());
        v(DDRMemory());
    }

private:
    Flagged<unsigned char> m_PowerState;
    Flagged<unsigned char> m_FanAlert;
    Flagged<unsigned char> m_FanTrayPresent;
    Flagged<unsigned char> m_CompactFlashPresent;
    Flagged<unsigned char> m_DDRMemoryPresent;

    // The number counts here: TallyStatus keeps the instance it is given, whereas TallySettings
    // uses 0 regardless.
    EnetStatus m_enet{0, DL_Enet};
    TallyStatus m_tally{0, DL_Tally};
    VidRefStatus m_vidRef{0, DL_VidRef};
    GPIOStatus m_gpio;
    PowerSupplyStatus m_power[kPowerSupplies];
};

// Declares child handlers as its members but no records: the settings, status and command targets
// are passed in with each call. A child finds its own targets by applying its getters from the
// table below to those of the parent.
class SystemCardHandler : public EntityHandler<SystemCardHandler, SystemCardSettings, SystemCardStatus, SystemCardXMLIF,
                                               SystemCardSetIF, SystemCardSetStatusIF, SystemCardCmdIF> {
public:
    SystemCardHandler() : EntityHandler(0, DL_SystemCard) {}

    // Forwards to the list in the status class, so what a message's card section may change is
    // decided in one place.
    template <class V> static void ForEachStatusElement(V&& v) { SystemCardStatus::ForEachElementToApply(v); }
    // An entry joins a child handler with the four getters that find its targets: settings,
    // status, XML and commands.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = SystemCardHandler;
        // The XML getters of Enet, Tally and GPIO have the same type, so swapping them among these
        // three entries would still compile.
        v(ChildHandler(&H::m_enet, &SystemCardSetIF::GetEnetSetIF, &SystemCardSetStatusIF::GetEnetSetStatusIF,
                       &SystemCardXMLIF::GetEnetXMLIF, &SystemCardCmdIF::GetEnetCmdIF));
        v(ChildHandler(&H::m_tally, &SystemCardSetIF::GetTallySetIF, &SystemCardSetStatusIF::GetTallySetStatusIF,
                       &SystemCardXMLIF::GetTallyXMLIF, &SystemCardCmdIF::GetTallyCmdIF));
        v(ChildHandler(&H::m_vidRef, &SystemCardSetIF::GetVidRefSetIF, &SystemCardSetStatusIF::GetVidRefSetStatusIF,
                       &SystemCardXMLIF::GetVidRefXMLIF, &SystemCardCmdIF::GetVidRefCmdIF));
        v(ChildHandler(&H::m_gpio, &SystemCardSetIF::GetGPIOSetIF, &SystemCardSetStatusIF::GetGPIOSetStatusIF,
                       &SystemCardXMLIF::GetGPIOXMLIF, &SystemCardCmdIF::GetGPIOCmdIF));
    }

    void TraceSettings() { DebugPrint(100, "SystemCardHandler::ProcessXMLSettings\n"); }
    int ApplyCommands(FrameDataStorage& store, SystemCardCmdIF* cmd);
    // The power supplies have no handler: their sections in a message change nothing.
    void TraceQuery() { DebugPrint("SystemCardHandler::ProcessXMLQuery\n"); }

    // outputFormat: the frame's output format, which limits the video reference's offsets (may be null).
    int ProcessCmd(Command* command, SystemCardCmdIF* cmd, SystemCardSetIF* set, SystemCardGetIF* get,
                   SystemCardXMLIF* settings, SystemCardSetStatusIF* setStatus, SystemCardGetStatusIF* getStatus,
                   SystemCardXMLIF* status, const VideoFormatGetIF* outputFormat);
    // Takes no set or get interface, in line with a card that has no settings of its own to
    // change.
    int HandleSYSCARD(Command* command, SystemCardXMLIF* settings, SystemCardXMLIF* status, SystemCardCmdIF* cmd);

private:
    // Instance and label match those of the members in the settings and status records.
    // TallyHandler, for one, selects its message section by these two, so another number would
    // make it look for another section.
    EnetHandler m_enet{0, DL_Enet};
    TallyHandler m_tally{0, DL_Tally};
    VidRefHandler m_vidRef{0, DL_VidRef};
    GPIOHandler m_gpio;
};

/*
 * Keeps five byte values reported for one power supply behind separate setting and reading
 * interfaces, and describes them in a field table for the shared record code. Setters and getters
 * work on the same five members, and the table ties each member to its data label, setter, getter
 * and trace name. XML output is requested from the base as a status query, whichever query type
 * the caller passes.
 */
#pragma once

#include "model/Entity.h"

// One of the frame's two power supplies, as the frame reports it: a status record only, part of the system card's
// status. No handler reads it from messages; it is written into replies and copied between status records.
class PowerSupplySetStatusIF {
public:
    virtual ~PowerSupplySetStatusIF() = default;
    virtual int SetDCState(unsigned char value) = 0;
    virtual int SetACState(unsigned char value) = 0;
    virtual int SetPresent(unsigned char value) = 0;
    virtual int SetFanFail(unsigned char value) = 0;
    virtual int SetOverTemp(unsigned char value) = 0;
};

class PowerSupplyGetStatusIF {
public:
    virtual ~PowerSupplyGetStatusIF() = default;
    virtual unsigned char GetDCState() const = 0;
    virtual unsigned char GetACState() const = 0;
    virtual unsigned char GetPresent() const = 0;
    virtual unsigned char GetFanFail() const = 0;
    virtual unsigned char GetOverTemp() const = 0;
};

// Passes the plain XMLIF as its XML interface, as it has no child records to hand out.
class PowerSupplyStatus : public EntityRecord<PowerSupplyStatus, XMLIF, PowerSupplySetStatusIF,
                                              PowerSupplyGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "PowerSupplyStatus";
    static constexpr TraceForm kTraceForm = TraceForm::NameOnly;
    PowerSupplyStatus();
    PowerSupplyStatus(unsigned char number, eDataLabel label);
    void Init(unsigned char number, eDataLabel label);

    // The setters add no range check of their own: the byte goes to Store as it comes, and Store's
    // result goes back to the caller.
    int SetDCState(unsigned char value) override { return Store(m_DCState, value); }
    int SetACState(unsigned char value) override { return Store(m_ACState, value); }
    int SetPresent(unsigned char value) override { return Store(m_Present, value); }
    int SetFanFail(unsigned char value) override { return Store(m_FanFail, value); }
    int SetOverTemp(unsigned char value) override { return Store(m_OverTemp, value); }
    // The getters return the value part alone, so the 0 stored by Init reads the same as a
    // reported 0.
    unsigned char GetDCState() const override { return m_DCState.value; }
    unsigned char GetACState() const override { return m_ACState.value; }
    unsigned char GetPresent() const override { return m_Present.value; }
    unsigned char GetFanFail() const override { return m_FanFail.value; }
    unsigned char GetOverTemp() const override { return m_OverTemp.value; }

    // Its parent asks it only for status; it writes whatever it is asked.
    int ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) override {
        // The qualified name calls the base version; unqualified, the call would come straight
        // back to this override.
        return EntityRecord::ToXML(store, XML_QUERY_STATUS, recursive);
    }
    void TraceToXML() { DebugPrint(100, "PowerSupplyStatus::ToXML\n"); }

    template <class V>
    static void ForEachField(V&& v) {
        using S = PowerSupplyStatus;
        using SetIF = PowerSupplySetStatusIF;
        using GetIF = PowerSupplyGetStatusIF;
        // A new value needs a row here as well as its member, its interface methods and its
        // starting value in Init. The trace name repeats the setter's name.
        v(Field<codec::UINT8>(DL_DCState, &S::m_DCState, &SetIF::SetDCState, &GetIF::GetDCState).Traced("SetDCState"));
        v(Field<codec::UINT8>(DL_ACStae, &S::m_ACState, &SetIF::SetACState, &GetIF::GetACState).Traced("SetACState"));
        v(Field<codec::UINT8>(DL_Present, &S::m_Present, &SetIF::SetPresent, &GetIF::GetPresent).Traced("SetPresent"));
        v(Field<codec::UINT8>(DL_FanFail, &S::m_FanFail, &SetIF::SetFanFail, &GetIF::GetFanFail).Traced("SetFanFail"));
        v(Field<codec::UINT8>(DL_OverTemp, &S::m_OverTemp, &SetIF::SetOverTemp, &GetIF::GetOverTemp)
              .Traced("SetOverTemp"));
    }

private:
    Flagged<unsigned char> m_DCState;
    Flagged<unsigned char> m_ACState;
    Flagged<unsigned char> m_Present;
    Flagged<unsigned char> m_FanFail;
    Flagged<unsigned char> m_OverTemp;
};

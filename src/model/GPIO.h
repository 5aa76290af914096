#pragma once

#include "model/Entity.h"

class Command;

// The system card's 8 general-purpose outputs and 4 inputs: their states as the frame reports them, as bit masks
// (bit n is output or input n + 1), and the commands that set and clear outputs.
class GPIOSetIF {
public:
    virtual ~GPIOSetIF() = default;
};

class GPIOGetIF {
public:
    virtual ~GPIOGetIF() = default;
};

class GPIOSetStatusIF {
public:
    virtual ~GPIOSetStatusIF() = default;
    virtual int SetGPOState(unsigned int mask) = 0;
    virtual int SetGPIState(unsigned int mask) = 0;
};

class GPIOGetStatusIF {
public:
    virtual ~GPIOGetStatusIF() = default;
    virtual unsigned int GetGPOState() const = 0;
    virtual unsigned int GetGPIState() const = 0;
};

class GPIOCmdIF {
public:
    virtual ~GPIOCmdIF() = default;
    virtual int SetGPO(unsigned int outputs) = 0;
    virtual int ClearGPO(unsigned int outputs) = 0;
};

class GPIOSettings : public EntityRecord<GPIOSettings, XMLIF, GPIOSetIF, GPIOGetIF, RecordKind::Settings> {
public:
    GPIOSettings() : EntityRecord(0, DL_GPIO) {}
    void TraceToXML() { DebugPrint(1000, "GPIOSettings::ToXML\n"); }
};

class GPIOStatus : public EntityRecord<GPIOStatus, XMLIF, GPIOSetStatusIF, GPIOGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "GPIOStatus";
    static constexpr TraceForm kTraceForm = TraceForm::NameOnly;
    GPIOStatus() : EntityRecord(0, DL_GPIO) {
        SetGPOState(0);
        SetGPIState(0);
    }

    int SetGPOState(unsigned int mask) override { return Store(m_GPOState, mask); }
    int SetGPIState(unsigned int mask) override { return Store(m_GPIState, mask); }
    unsigned int GetGPOState() const override { return m_GPOState.value; }
    unsigned int GetGPIState() const override { return m_GPIState.value; }

    // Its callers ask it only for status; it writes whatever it is asked.
    int ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) override {
        return EntityRecord::ToXML(store, XML_QUERY_STATUS, recursive);
    }
    void TraceToXML() { DebugPrint(100, "GPIOStatus::ToXML\n"); }

    template <class V>
    static void ForEachField(V&& v) {
        using S = GPIOStatus;
        v(Field<codec::UINT32>(DL_GPOState, &S::m_GPOState, &GPIOSetStatusIF::SetGPOState,
                               &GPIOGetStatusIF::GetGPOState)
              .Traced("SetGPOState"));
        v(Field<codec::UINT32>(DL_GPIState, &S::m_GPIState, &GPIOSetStatusIF::SetGPIState,
                               &GPIOGetStatusIF::GetGPIState)
              .Traced("SetGPIState"));
    }

private:
    Flagged<unsigned int> m_GPOState;
    Flagged<unsigned int> m_GPIState;
};

class GPIOHandler
    : public EntityHandler<GPIOHandler, GPIOSettings, GPIOStatus, XMLIF, GPIOSetIF, GPIOSetStatusIF, GPIOCmdIF> {
public:
    GPIOHandler() : EntityHandler(0, DL_GPIO) {}

    void TraceSettings() { DebugPrint(1000, "GPIOHandler::ProcessXMLSettings\n"); }

    // The state setters' results do not count: a present section answers 0.
    static constexpr SettingsResult kSettingsResult = SettingsResult::None;
    // A missing section answers the look-up's code; the commands' results do not count.
    int ProcessXMLCommand(FrameDataStorage& store, GPIOCmdIF* cmd);
    void TraceQuery() { DebugPrint(1000, "GPIOHandler::ProcessXMLQuery\n"); }

    int ProcessCmd(Command* command, GPIOSetIF* set, GPIOGetIF* get, GPIOCmdIF* cmd);
    int HandleGPIO(Command* command, GPIOSetIF* set, GPIOGetIF* get, GPIOCmdIF* cmd);
};

#pragma once

#include "model/Entity.h"

class Command;

// The frame's tally outputs: the state the frame reports and the commands that set and clear outputs. Which
// outputs should be lit is the tally manager's business, not this entity's.
class TallySetIF {
public:
    virtual ~TallySetIF() = default;
};

class TallyGetIF {
public:
    virtual ~TallyGetIF() = default;
};

class TallySetStatusIF {
public:
    virtual ~TallySetStatusIF() = default;
    virtual int SetState(unsigned int value) = 0;
};

class TallyGetStatusIF {
public:
    virtual ~TallyGetStatusIF() = default;
    virtual unsigned int GetState() const = 0;
};

class TallyCmdIF {
public:
    virtual ~TallyCmdIF() = default;
    virtual int Set(unsigned int outputs) = 0;
    virtual int Clear(unsigned int outputs) = 0;
};

class TallySettings : public EntityRecord<TallySettings, XMLIF, TallySetIF, TallyGetIF, RecordKind::Settings> {
public:
    // There is one tally entity: numbered 0 whatever its parent passes.
    explicit TallySettings(unsigned char = 0, eDataLabel label = DL_Tally) : EntityRecord(0, label) {}
    void TraceToXML() { DebugPrint(100, "TallySettings::ToXML\n"); }
};

class TallyStatus : public EntityRecord<TallyStatus, XMLIF, TallySetStatusIF, TallyGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "TallyStatus";
    static constexpr TraceForm kTraceForm = TraceForm::NameOnly;
    explicit TallyStatus(unsigned char instance = 0, eDataLabel label = DL_Tally) : EntityRecord(instance, label) {
        SetState(0);
    }

    int SetState(unsigned int value) override { return Store(m_State, value); }
    unsigned int GetState() const override { return m_State.value; }

    // Its callers ask it only for status; it writes whatever it is asked.
    int ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) override {
        return EntityRecord::ToXML(store, XML_QUERY_STATUS, recursive);
    }
    void TraceToXML() { DebugPrint(100, "TallyStatus::ToXML\n"); }

    template <class V>
    static void ForEachField(V&& v) {
        v(Field<codec::UINT32>(DL_State, &TallyStatus::m_State, &TallySetStatusIF::SetState,
                               &TallyGetStatusIF::GetState)
              .Traced("SetState"));
    }

private:
    Flagged<unsigned int> m_State;
};

class TallyHandler : public EntityHandler<TallyHandler, TallySettings, TallyStatus, XMLIF, TallySetIF,
                                          TallySetStatusIF, TallyCmdIF> {
public:
    explicit TallyHandler(unsigned char instance = 0, eDataLabel label = DL_Tally) : EntityHandler(instance, label) {}

    void TraceSettings() { DebugPrint("TallyHandler::ProcessXMLSettings\n"); }

    // The state setter's result does not count: a present section answers 0.
    static constexpr SettingsResult kSettingsResult = SettingsResult::None;
    // Answers the read result of the last absent command element, or of the missing section.
    int ProcessXMLCommand(FrameDataStorage& store, TallyCmdIF* cmd);
    void TraceQuery() { DebugPrint("TallyHandler::ProcessXMLQuery\n"); }

    // The query form reports the frame's tally state, which its caller reads from the frame's status tree (the
    // system card's status getters that the frame root hands down); null when that tree does not exist.
    int ProcessCmd(Command* command, TallySetIF* set, TallyGetIF* get, TallyCmdIF* cmd,
                   const TallyGetStatusIF* frameState);
    int HandleTALLY(Command* command, TallySetIF* set, TallyGetIF* get, TallyCmdIF* cmd,
                    const TallyGetStatusIF* frameState);
};

#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"

#include <array>
#include <string>

class Command;

// What every plug-in card has in common: its hardware identity and run state as the frame reports them. The
// operator sets nothing here, so the settings side is empty and the card is always "Card" 0 inside its container.
class CardXMLIF : public XMLIF {};

class CardSetIF {
public:
    virtual ~CardSetIF() = default;
};

class CardGetIF {
public:
    virtual ~CardGetIF() = default;
};

class CardCmdIF {
public:
    virtual ~CardCmdIF() = default;
};

class CardSetStatusIF {
public:
    virtual ~CardSetStatusIF() = default;
    virtual int SetCardState(CardState value) = 0;
    virtual int SetRearCardState(RearCardState value) = 0;
    virtual int SetCodeState(CodeState value) = 0;
    virtual int SetHWCardID(unsigned char value) = 0;
    virtual int SetHWCardFab(unsigned char value) = 0;
    virtual int SetHWCardAssembly(unsigned char value) = 0;
    virtual int SetHWRearCardID(unsigned char value) = 0;
};

class CardGetStatusIF {
public:
    virtual ~CardGetStatusIF() = default;
    virtual CardState GetCardState() const = 0;
    virtual RearCardState GetRearCardState() const = 0;
    virtual CodeState GetCodeState() const = 0;
    virtual unsigned char GetHWCardID() const = 0;
    virtual unsigned char GetHWCardFab() const = 0;
    virtual unsigned char GetHWCardAssembly() const = 0;
    virtual unsigned char GetHWRearCardID() const = 0;
};

class CardSettings : public EntityRecord<CardSettings, CardXMLIF, CardSetIF, CardGetIF, RecordKind::Settings> {
public:
    CardSettings() : EntityRecord(0, DL_Card) {}

    // Nothing to copy, so nothing to refuse either.
    int CallIF(CardSetIF*) const { return SYS_OK; }
    int DiffAndCallIF(CardSetIF*, CardGetIF*) const { return SYS_OK; }
};

// The card's state and hardware-identity fields, declared once for the card record and for the system card's record,
// which carries the same values under the same names.
template <class S, class SetIF, class GetIF> struct CardStatusFields {
    static constexpr auto CardStateField() {
        return Field<codec::INT32>(DL_CardState, &S::m_CardState, &SetIF::SetCardState, &GetIF::GetCardState)
            .Traced("SetCardState");
    }
    static constexpr auto RearStateField() {
        return Field<codec::INT32>(DL_RearCardState, &S::m_RearCardState, &SetIF::SetRearCardState,
                                   &GetIF::GetRearCardState)
            .Traced("SetRearCardState");
    }
    static constexpr auto CodeStateField() {
        return Field<codec::INT32>(DL_CodeState, &S::m_CodeState, &SetIF::SetCodeState, &GetIF::GetCodeState);
    }
    static constexpr auto HWCardID() {
        return Field<codec::UINT8>(DL_HWCardID, &S::m_HWCardID, &SetIF::SetHWCardID, &GetIF::GetHWCardID);
    }
    static constexpr auto HWFab() {
        return Field<codec::UINT8>(DL_HWFab, &S::m_HWCardFab, &SetIF::SetHWCardFab, &GetIF::GetHWCardFab);
    }
    static constexpr auto HWAssembly() {
        return Field<codec::UINT8>(DL_HWAssem, &S::m_HWCardAssembly, &SetIF::SetHWCardAssembly,
                                   &GetIF::GetHWCardAssembly);
    }
    static constexpr auto HWRearID() {
        return Field<codec::UINT8>(DL_HWRearID, &S::m_HWRearCardID, &SetIF::SetHWRearCardID, &GetIF::GetHWRearCardID);
    }
    // A message carries every value as a byte, the states included.
    template <class F> static constexpr auto Read(const F& f) {
        return Field<codec::UINT8>(f.label, f.member, f.setter, f.getter);
    }

    // The states are written as 32-bit enumerations.
    template <class V> static void ForEachField(V&& v) {
        v(CardStateField());
        v(RearStateField());
        v(CodeStateField());
        ForEachIdentity(v);
    }
    template <class V> static void ForEachElementToApply(V&& v) {
        v(Read(CardStateField()));
        v(Read(RearStateField()));
        v(Read(CodeStateField()));
        ForEachIdentity(v);
    }
    template <class V> static void ForEachIdentity(V&& v) {
        v(HWCardID());
        v(HWFab());
        v(HWAssembly());
        v(HWRearID());
    }
};

// The same values with their setters and getters, between a record's EntityRecord (Base) and the record itself.
template <class Base> class CardStatusValues : public Base {
public:
    using Base::Base;

    int SetCardState(CardState value) override { return this->Store(m_CardState, value); }
    int SetRearCardState(RearCardState value) override { return this->Store(m_RearCardState, value); }
    int SetCodeState(CodeState value) override { return this->Store(m_CodeState, value); }
    int SetHWCardID(unsigned char value) override { return this->Store(m_HWCardID, value); }
    int SetHWCardFab(unsigned char value) override { return this->Store(m_HWCardFab, value); }
    int SetHWCardAssembly(unsigned char value) override { return this->Store(m_HWCardAssembly, value); }
    int SetHWRearCardID(unsigned char value) override { return this->Store(m_HWRearCardID, value); }

    CardState GetCardState() const override { return m_CardState.value; }
    RearCardState GetRearCardState() const override { return m_RearCardState.value; }
    CodeState GetCodeState() const override { return m_CodeState.value; }
    unsigned char GetHWCardID() const override { return m_HWCardID.value; }
    unsigned char GetHWCardFab() const override { return m_HWCardFab.value; }
    unsigned char GetHWCardAssembly() const override { return m_HWCardAssembly.value; }
    unsigned char GetHWRearCardID() const override { return m_HWRearCardID.value; }

protected:
    Flagged<CardState> m_CardState;
    Flagged<RearCardState> m_RearCardState;
    Flagged<CodeState> m_CodeState;
    Flagged<unsigned char> m_HWCardID;
    Flagged<unsigned char> m_HWCardFab;
    Flagged<unsigned char> m_HWCardAssembly;
    Flagged<unsigned char> m_HWRearCardID;
};

class CardStatus : public CardStatusValues<
                       EntityRecord<CardStatus, CardXMLIF, CardSetStatusIF, CardGetStatusIF, RecordKind::Status>> {
public:
    static constexpr const char* kTraceName = "CardStatus";
    // The card state of a card that runs.
    static constexpr CardState kCardReady = CardState{2};

    CardStatus();

    using Fields = CardStatusFields<CardStatus, CardSetStatusIF, CardGetStatusIF>;
    template <class V> static void ForEachField(V&& v) { Fields::ForEachField(v); }
    template <class V> static void ForEachElementToApply(V&& v) { Fields::ForEachElementToApply(v); }

private:
    friend Fields;
};

// Every card's records hold the card's common part and hand it out through the card's interfaces. A card record
// derives from this EntityRecord, which does so once for all cards: on the settings side through the XML, set and get
// accessors, on the status side through the XML, set-status and get-status ones.
template <class Derived, class XMLIFT, class SetIFT, class GetIFT, RecordKind Kind> class CardRecord;

template <class Derived, class XMLIFT, class SetIFT, class GetIFT>
class CardRecord<Derived, XMLIFT, SetIFT, GetIFT, RecordKind::Settings>
    : public EntityRecord<Derived, XMLIFT, SetIFT, GetIFT, RecordKind::Settings> {
    using Base = EntityRecord<Derived, XMLIFT, SetIFT, GetIFT, RecordKind::Settings>;

public:
    using Base::Base;
    CardXMLIF* GetCardXMLIF() override { return &m_Card; }
    CardSetIF* GetCardSetIF() override { return &m_Card; }
    CardGetIF* GetCardGetIF() override { return &m_Card; }
    // The part itself, for the live card built over it.
    CardSettings& GetCardSettings() { return m_Card; }

protected:
    CardSettings m_Card;
};

template <class Derived, class XMLIFT, class SetIFT, class GetIFT>
class CardRecord<Derived, XMLIFT, SetIFT, GetIFT, RecordKind::Status>
    : public EntityRecord<Derived, XMLIFT, SetIFT, GetIFT, RecordKind::Status> {
    using Base = EntityRecord<Derived, XMLIFT, SetIFT, GetIFT, RecordKind::Status>;

public:
    using Base::Base;
    CardXMLIF* GetCardXMLIF() override { return &m_Card; }
    CardSetStatusIF* GetCardSetStatusIF() override { return &m_Card; }
    CardGetStatusIF* GetCardGetStatusIF() override { return &m_Card; }
    CardStatus& GetCardStatus() { return m_Card; }

protected:
    CardStatus m_Card;
};

class CardHandler
    : public EntityHandler<CardHandler, CardSettings, CardStatus, CardXMLIF, CardSetIF, CardSetStatusIF, CardCmdIF> {
public:
    CardHandler() : EntityHandler(0, DL_Card) {}

    template <class V> static void ForEachStatusElement(V&& v) { CardStatus::ForEachElementToApply(v); }
    void TraceSettings() { DebugPrint(100, "CardHandler::ProcessXMLSettings\n"); }
    void TraceQuery() { DebugPrint(100, "CardHandler::ProcessXMLQuery\n"); }
    // The card has no commands; this only marks that its section was there.
    int ApplyCommands(FrameDataStorage&, CardCmdIF*) {
        DebugPrint(100, "CardHandler::ProcessXMLCommand\n");
        return SYS_OK;
    }

    // Without a command interface the card answers SYS_FAILURE, unlike the other families.
    static constexpr int kNoCommandIF = SYS_FAILURE;

    // The card has no settable option: a line that is no query is refused with SYS_CMD_UNKNOWN.
    int ProcessCmd(Command* command, CardCmdIF* cmd, CardSetIF* set, CardGetIF* get, CardXMLIF* settings,
                   CardSetStatusIF* setStatus, CardGetStatusIF* getStatus, CardXMLIF* status);
    int HandleCARD(Command* command, CardXMLIF* settings, CardXMLIF* status);
};

// Hands a "CARD" line to a card's common part, through the accessors under which every card's interfaces hand out
// the part's own.
template <class CmdIF, class SetIF, class GetIF, class XMLIFT, class SetStatusIF, class GetStatusIF>
int ToCardPart(CardHandler& card, Command* command, CmdIF* cmd, SetIF* set, GetIF* get, XMLIFT* settings,
               SetStatusIF* setStatus, GetStatusIF* getStatus, XMLIFT* status) {
    return card.ProcessCmd(command, cmd->GetCardCmdIF(), set->GetCardSetIF(), get->GetCardGetIF(),
                           settings->GetCardXMLIF(), setStatus->GetCardSetStatusIF(), getStatus->GetCardGetStatusIF(),
                           status->GetCardXMLIF());
}

// Timing statistics over a stream of samples: count, last, extremes, and the average of the last kRingSize.
class Time {
public:
    static constexpr unsigned kRingSize = 1024;

    // interval: print and start over after that many samples; 0 never.
    Time(std::string name, unsigned interval);

    void AddTime(unsigned t);
    // The ring keeps its samples; only the counters start over.
    void Reset();
    unsigned GetAverage() const;
    void Print() const;
    void Start() {}
    void Stop() {}

    unsigned GetCount() const { return m_uCount; }
    unsigned GetLast() const { return m_uLast; }
    unsigned GetMax() const { return m_uMax; }
    unsigned GetMin() const { return m_uMin; }

private:
    std::string m_sName;
    unsigned m_uCount = 0;
    unsigned m_uLast = 0;
    unsigned m_uMax = 0;
    unsigned m_uMin = 0;
    std::array<unsigned, kRingSize> m_auRing{};
    unsigned m_uInterval;
};

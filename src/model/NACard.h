#pragma once

#include "foundation/FrameEnums.h"
#include "model/AUX.h"
#include "model/Card.h"
#include "model/Entity.h"

#include <string>

class Command;

// An aux-output card: its card part and the eight aux buses it drives. It has no value of its own. Its section is
// "NACard" with the card's number, 0 to 2.
//
// An aux accessor given a bus past the eighth answers null, so a bad number never reaches another bus.
constexpr unsigned char kNACardAuxCount = 8;

class NACardXMLIF : public XMLIF {
public:
    virtual CardXMLIF* GetCardXMLIF() = 0;
    virtual AUXXMLIF* GetAUXXMLIF(unsigned char bus) = 0;
};

class NACardSetIF {
public:
    virtual ~NACardSetIF() = default;
    virtual bool NeedToSetIF() { return true; }
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual void HandleShareSources() {}
    virtual CardSetIF* GetCardSetIF() = 0;
    virtual AUXSetIF* GetAUXSetIF(unsigned char bus) = 0;
};

class NACardGetIF {
public:
    virtual ~NACardGetIF() = default;
    virtual CardGetIF* GetCardGetIF() = 0;
    virtual AUXGetIF* GetAUXGetIF(unsigned char bus) = 0;
};

class NACardCmdIF {
public:
    virtual ~NACardCmdIF() = default;
    virtual CardCmdIF* GetCardCmdIF() = 0;
    virtual AUXCmdIF* GetAUXCmdIF(unsigned char bus) = 0;
};

class NACardSetStatusIF {
public:
    virtual ~NACardSetStatusIF() = default;
    virtual CardSetStatusIF* GetCardSetStatusIF() = 0;
    virtual AUXSetStatusIF* GetAUXSetStatusIF(unsigned char bus) = 0;
};

class NACardGetStatusIF {
public:
    virtual ~NACardGetStatusIF() = default;
    virtual CardGetStatusIF* GetCardGetStatusIF() = 0;
    virtual AUXGetStatusIF* GetAUXGetStatusIF(unsigned char bus) = 0;
};

// The bus itself when the number names one, else null.
template <class T> T* NACardBusAt(T (&buses)[kNACardAuxCount], unsigned char bus) {
    return bus < kNACardAuxCount ? &buses[bus] : nullptr;
}

class NACardSettings : public CardRecord<NACardSettings, NACardXMLIF, NACardSetIF, NACardGetIF, RecordKind::Settings> {
public:
    // Card 0, its buses numbered 0 to 7; the sources stay at their defaults until Init.
    NACardSettings();

    // Numbers the card and points each bus's program and preview source at the source buckets of its output.
    void Init(unsigned char number);

    // Brackets the target and offers it the shared sources when anything is flagged; skips a target that needs
    // nothing. Answers 0 whatever the children answer (SYS_NULL_ARGUMENT only without a target).
    int CallIF(NACardSetIF* target) const;
    // DiffAndCallIF is the base's: children only, no bracket, no shared sources; it answers 0 likewise.
    static constexpr CallPolicy kCallPolicy{.diffAnswer = CallAnswer::Zero};

    void TraceToXML() { DebugPrint("NACardSettings::ToXML\n"); }

    AUXXMLIF* GetAUXXMLIF(unsigned char bus) override { return NACardBusAt(m_Aux, bus); }
    AUXSetIF* GetAUXSetIF(unsigned char bus) override { return NACardBusAt(m_Aux, bus); }
    AUXGetIF* GetAUXGetIF(unsigned char bus) override { return NACardBusAt(m_Aux, bus); }

    // The child records themselves, for the live card built over them.
    AUXSettings* GetAUXSettings(unsigned char bus) { return NACardBusAt(m_Aux, bus); }

    template <class V> static void ForEachChild(V&& v) {
        using S = NACardSettings;
        v(Child(&S::m_Card, &NACardSetIF::GetCardSetIF, &NACardGetIF::GetCardGetIF, "CARD:"));
        v(Children(&S::m_Aux, &NACardSetIF::GetAUXSetIF, &NACardGetIF::GetAUXGetIF, "AUX%d"));
    }

private:
    AUXSettings m_Aux[kNACardAuxCount];
};

class NACardStatus
    : public CardRecord<NACardStatus, NACardXMLIF, NACardSetStatusIF, NACardGetStatusIF, RecordKind::Status> {
public:
    NACardStatus();

    void Init(unsigned char number);

    // The card part first, then the buses; only the card part's failure is the answer.
    int CallIF(NACardSetStatusIF* target) const;
    int DiffAndCallIF(NACardSetStatusIF* target, NACardGetStatusIF* current) const;

    AUXXMLIF* GetAUXXMLIF(unsigned char bus) override { return NACardBusAt(m_Aux, bus); }
    AUXSetStatusIF* GetAUXSetStatusIF(unsigned char bus) override { return NACardBusAt(m_Aux, bus); }
    AUXGetStatusIF* GetAUXGetStatusIF(unsigned char bus) override { return NACardBusAt(m_Aux, bus); }

    AUXStatus* GetAUXStatus(unsigned char bus) { return NACardBusAt(m_Aux, bus); }

    template <class V> static void ForEachChild(V&& v) {
        using S = NACardStatus;
        v(Child(&S::m_Card, &NACardSetStatusIF::GetCardSetStatusIF, &NACardGetStatusIF::GetCardGetStatusIF, "CARD:"));
        v(Children(&S::m_Aux, &NACardSetStatusIF::GetAUXSetStatusIF, &NACardGetStatusIF::GetAUXGetStatusIF, "AUX%d"));
    }

private:
    AUXStatus m_Aux[kNACardAuxCount];
};

class NACardHandler : public EntityHandler<NACardHandler, NACardSettings, NACardStatus, NACardXMLIF, NACardSetIF,
                                           NACardSetStatusIF, NACardCmdIF> {
public:
    explicit NACardHandler(unsigned char number);

    void TraceSettings() { DebugPrint(100, "NACardHandler::ProcessXMLSettings\n"); }
    // No commands of its own; the trace marks that the card's section was there.
    int ApplyCommands(FrameDataStorage&, NACardCmdIF*) {
        DebugPrint(100, "NACardHandler::ProcessXMLCommand\n");
        return SYS_OK;
    }
    void TraceQuery() { DebugPrint(100, "NACardHandler::ProcessXMLQuery\n"); }

    template <class V> static void ForEachChildHandler(V&& v) {
        using H = NACardHandler;
        v(ChildHandler(&H::m_Card, &NACardSetIF::GetCardSetIF, &NACardSetStatusIF::GetCardSetStatusIF,
                       &NACardXMLIF::GetCardXMLIF, &NACardCmdIF::GetCardCmdIF, "CARD:"));
        v(ChildHandlers(&H::m_Aux, &NACardSetIF::GetAUXSetIF, &NACardSetStatusIF::GetAUXSetStatusIF,
                        &NACardXMLIF::GetAUXXMLIF, &NACardCmdIF::GetAUXCmdIF, "AUX%d"));
    }

    // The bus words go to the bus that "-o" (0 to 7) names, "CARD" to the card part; "NACARD" answers queries only.
    // Anything else, and a bus word without a valid "-o", is refused with SYS_BAD_OPTION.
    int ProcessCmd(Command* command, NACardCmdIF* cmd, NACardSetIF* set, NACardGetIF* get, NACardXMLIF* settings,
                   NACardSetStatusIF* setStatus, NACardGetStatusIF* getStatus, NACardXMLIF* status);
    int ProcessNACARD(Command* command, NACardXMLIF* settings, NACardXMLIF* status);

private:
    CardHandler m_Card;
    AUXHandler m_Aux[kNACardAuxCount]{AUXHandler(0), AUXHandler(1), AUXHandler(2), AUXHandler(3),
                                      AUXHandler(4), AUXHandler(5), AUXHandler(6), AUXHandler(7)};
};

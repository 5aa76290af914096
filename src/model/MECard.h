#pragma once

#include "model/AUX.h"
#include "model/Card.h"
#include "model/Entity.h"
#include "model/FME.h"
#include "model/HME.h"

#include <cstddef>
#include <string>

class Command;

// The mix/effect card, root of the mixing model: its card part, the two full banks, the half bank and six aux
// buses. It has no value of its own; it routes what reaches it to the child that it names. Its section is always
// "MECard" 0.
//
// The numbered accessors answer null for a bus past the sixth or a bank past the second, so a bad number never
// reaches another child.
inline constexpr unsigned char kMECardAuxBuses = 6;
inline constexpr unsigned char kMECardFullBanks = 2;

class MECardXMLIF : public XMLIF {
public:
    virtual CardXMLIF* GetCardXMLIF() = 0;
    virtual AUXXMLIF* GetAUXXMLIF(unsigned char index) = 0;
    virtual FMEXMLIF* GetFMEXMLIF(unsigned char index) = 0;
    virtual HMEXMLIF* GetHMEXMLIF() = 0;
};

class MECardSetIF {
public:
    virtual ~MECardSetIF() = default;
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual CardSetIF* GetCardSetIF() = 0;
    virtual AUXSetIF* GetAUXSetIF(unsigned char index) = 0;
    virtual FMESetIF* GetFMESetIF(unsigned char index) = 0;
    virtual HMESetIF* GetHMESetIF() = 0;
};

class MECardGetIF {
public:
    virtual ~MECardGetIF() = default;
    virtual CardGetIF* GetCardGetIF() = 0;
    virtual AUXGetIF* GetAUXGetIF(unsigned char index) = 0;
    virtual FMEGetIF* GetFMEGetIF(unsigned char index) = 0;
    virtual HMEGetIF* GetHMEGetIF() = 0;
};

class MECardCmdIF {
public:
    virtual ~MECardCmdIF() = default;
    virtual CardCmdIF* GetCardCmdIF() = 0;
    virtual AUXCmdIF* GetAUXCmdIF(unsigned char index) = 0;
    virtual FMECmdIF* GetFMECmdIF(unsigned char index) = 0;
    virtual HMECmdIF* GetHMECmdIF() = 0;
};

class MECardSetStatusIF {
public:
    virtual ~MECardSetStatusIF() = default;
    virtual CardSetStatusIF* GetCardSetStatusIF() = 0;
    virtual AUXSetStatusIF* GetAUXSetStatusIF(unsigned char index) = 0;
    virtual FMESetStatusIF* GetFMESetStatusIF(unsigned char index) = 0;
    virtual HMESetStatusIF* GetHMESetStatusIF() = 0;
};

class MECardGetStatusIF {
public:
    virtual ~MECardGetStatusIF() = default;
    virtual CardGetStatusIF* GetCardGetStatusIF() = 0;
    virtual AUXGetStatusIF* GetAUXGetStatusIF(unsigned char index) = 0;
    virtual FMEGetStatusIF* GetFMEGetStatusIF(unsigned char index) = 0;
    virtual HMEGetStatusIF* GetHMEGetStatusIF() = 0;
};

// The child itself when the number names one, else null.
template <class T, std::size_t N> T* MECardChildAt(T (&children)[N], unsigned char index) {
    return index < N ? &children[index] : nullptr;
}

// Copies, flag bookkeeping and the handler visit the card part, the aux buses, the half bank and then the full
// banks; ToXML writes the full banks before the half bank.
class MECardSettings : public CardRecord<MECardSettings, MECardXMLIF, MECardSetIF, MECardGetIF, RecordKind::Settings> {
public:
    // Numbers the banks and buses and points each bus's program and preview source at the source buckets of its
    // output.
    MECardSettings();

    // CallIF brackets the target's batch and answers 0 whatever the children answered: the live card's downstream
    // key has no saved input to take its values, so a whole copy always meets a refusal. DiffAndCallIF opens no
    // batch and answers the last failure.
    static constexpr CallPolicy kCallPolicy{.batch = true, .answer = CallAnswer::Zero};

    // Only the children write, and only when recursive; answers 0 whatever they answered.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;

    AUXXMLIF* GetAUXXMLIF(unsigned char index) override { return GetAUXSettings(index); }
    FMEXMLIF* GetFMEXMLIF(unsigned char index) override { return GetFMESettings(index); }
    HMEXMLIF* GetHMEXMLIF() override { return &m_HME; }
    AUXSetIF* GetAUXSetIF(unsigned char index) override { return GetAUXSettings(index); }
    FMESetIF* GetFMESetIF(unsigned char index) override { return GetFMESettings(index); }
    HMESetIF* GetHMESetIF() override { return &m_HME; }
    AUXGetIF* GetAUXGetIF(unsigned char index) override { return GetAUXSettings(index); }
    FMEGetIF* GetFMEGetIF(unsigned char index) override { return GetFMESettings(index); }
    HMEGetIF* GetHMEGetIF() override { return &m_HME; }

    // The child records themselves, for the live card built over them.
    AUXSettings* GetAUXSettings(unsigned char index) { return MECardChildAt(m_AUX, index); }
    FMESettings* GetFMESettings(unsigned char index) { return MECardChildAt(m_FME, index); }
    HMESettings& GetHMESettings() { return m_HME; }

    template <class V> static void ForEachChild(V&& v) {
        using S = MECardSettings;
        v(Child(&S::m_Card, &MECardSetIF::GetCardSetIF, &MECardGetIF::GetCardGetIF, "CARD:"));
        v(Children(&S::m_AUX, &MECardSetIF::GetAUXSetIF, &MECardGetIF::GetAUXGetIF, "AUX%d"));
        v(Child(&S::m_HME, &MECardSetIF::GetHMESetIF, &MECardGetIF::GetHMEGetIF, "HME:"));
        v(Children(&S::m_FME, &MECardSetIF::GetFMESetIF, &MECardGetIF::GetFMEGetIF, "FME%d:"));
    }

private:
    AUXSettings m_AUX[kMECardAuxBuses];
    FMESettings m_FME[kMECardFullBanks];
    HMESettings m_HME;
};

// Copies and flag bookkeeping visit the card part, the half bank, the full banks and then the aux buses; ToXML
// writes the full banks before the half bank.
class MECardStatus
    : public CardRecord<MECardStatus, MECardXMLIF, MECardSetStatusIF, MECardGetStatusIF, RecordKind::Status> {
public:
    MECardStatus();

    // Copies answer 0 whatever the children answered.
    static constexpr CallPolicy kCallPolicy{.answer = CallAnswer::Zero, .diffAnswer = CallAnswer::Zero};

    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;

    AUXXMLIF* GetAUXXMLIF(unsigned char index) override { return GetAUXStatus(index); }
    FMEXMLIF* GetFMEXMLIF(unsigned char index) override { return GetFMEStatus(index); }
    HMEXMLIF* GetHMEXMLIF() override { return &m_HME; }
    AUXSetStatusIF* GetAUXSetStatusIF(unsigned char index) override { return GetAUXStatus(index); }
    FMESetStatusIF* GetFMESetStatusIF(unsigned char index) override { return GetFMEStatus(index); }
    HMESetStatusIF* GetHMESetStatusIF() override { return &m_HME; }
    AUXGetStatusIF* GetAUXGetStatusIF(unsigned char index) override { return GetAUXStatus(index); }
    FMEGetStatusIF* GetFMEGetStatusIF(unsigned char index) override { return GetFMEStatus(index); }
    HMEGetStatusIF* GetHMEGetStatusIF() override { return &m_HME; }

    AUXStatus* GetAUXStatus(unsigned char index) { return MECardChildAt(m_AUX, index); }
    FMEStatus* GetFMEStatus(unsigned char index) { return MECardChildAt(m_FME, index); }
    HMEStatus& GetHMEStatus() { return m_HME; }

    template <class V> static void ForEachChild(V&& v) {
        using S = MECardStatus;
        v(Child(&S::m_Card, &MECardSetStatusIF::GetCardSetStatusIF, &MECardGetStatusIF::GetCardGetStatusIF, "CARD:"));
        v(Child(&S::m_HME, &MECardSetStatusIF::GetHMESetStatusIF, &MECardGetStatusIF::GetHMEGetStatusIF, "HME:"));
        v(Children(&S::m_FME, &MECardSetStatusIF::GetFMESetStatusIF, &MECardGetStatusIF::GetFMEGetStatusIF, "FME%d:"));
        v(Children(&S::m_AUX, &MECardSetStatusIF::GetAUXSetStatusIF, &MECardGetStatusIF::GetAUXGetStatusIF, "AUX%d"));
    }

private:
    AUXStatus m_AUX[kMECardAuxBuses];
    FMEStatus m_FME[kMECardFullBanks];
    HMEStatus m_HME;
};

class MECardHandler : public EntityHandler<MECardHandler, MECardSettings, MECardStatus, MECardXMLIF, MECardSetIF,
                                           MECardSetStatusIF, MECardCmdIF> {
public:
    static constexpr unsigned char NUM_FME = kMECardFullBanks;

    MECardHandler();

    void TraceSettings() { DebugPrint(100, "MECardHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "MECardHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "MECardHandler::ProcessXMLQuery\n"); }

    template <class V> static void ForEachChildHandler(V&& v) {
        using H = MECardHandler;
        v(ChildHandler(&H::m_Card, &MECardSetIF::GetCardSetIF, &MECardSetStatusIF::GetCardSetStatusIF,
                       &MECardXMLIF::GetCardXMLIF, &MECardCmdIF::GetCardCmdIF, "CARD:"));
        v(ChildHandlers(&H::m_AUX, &MECardSetIF::GetAUXSetIF, &MECardSetStatusIF::GetAUXSetStatusIF,
                        &MECardXMLIF::GetAUXXMLIF, &MECardCmdIF::GetAUXCmdIF, "AUX%d"));
        v(ChildHandler(&H::m_HME, &MECardSetIF::GetHMESetIF, &MECardSetStatusIF::GetHMESetStatusIF,
                       &MECardXMLIF::GetHMEXMLIF, &MECardCmdIF::GetHMECmdIF, "HME:"));
        v(ChildHandlers(&H::m_FME, &MECardSetIF::GetFMESetIF, &MECardSetStatusIF::GetFMESetStatusIF,
                        &MECardXMLIF::GetFMEXMLIF, &MECardCmdIF::GetFMECmdIF, "FME%d:"));
    }

    // The bank words go to the bank that "--me" names (0 the half bank, 1 and 2 the full banks), "AUXOUT" and
    // "AUXME" to the bus that "-o" names (0 to 5), the downstream key's and fade to black's words to the half bank,
    // "CARD" to the card part; "MECARD" answers queries only. The XML interfaces may be missing: the children then
    // refuse what needs them.
    int ProcessCmd(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
                   MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status);
    int ProcessMECmd(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
                     MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status);
    int HandleMECARD(Command* command, MECardXMLIF* settings, MECardXMLIF* status);

private:
    int ToAUX(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
              MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status);
    int ToHME(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
              MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status);
    int ToFME(unsigned char bank, Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get,
              MECardXMLIF* settings, MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status);
    int ToCard(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
               MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status);

    CardHandler m_Card;
    HMEHandler m_HME;
    FMEHandler m_FME[kMECardFullBanks]{FMEHandler(0), FMEHandler(1)};
    AUXHandler m_AUX[kMECardAuxBuses]{AUXHandler(0), AUXHandler(1), AUXHandler(2),
                                      AUXHandler(3), AUXHandler(4), AUXHandler(5)};
};

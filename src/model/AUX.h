#pragma once

#include "model/AuxMixer.h"
#include "model/Entity.h"
#include "model/Output.h"
#include "model/Src.h"

class Command;

// One aux bus: an output that carries a source of its own. It has a program and a preview source, the processing of
// its output connector and a mixer that takes it from one source to the other, and it remembers the buttons last
// chosen for either source. Its section is "Aux" with the bus number within its card.
class AUXXMLIF : public XMLIF {
public:
    virtual SrcXMLIF* GetAuxSrcXMLIF() = 0;
    virtual SrcXMLIF* GetPvwSrcXMLIF() = 0;
    virtual OutputXMLIF* GetOutputXMLIF() = 0;
    virtual AuxMixerXMLIF* GetAuxMixerXMLIF() = 0;
};

class AUXSetIF {
public:
    virtual ~AUXSetIF() = default;
    virtual int SetPVWLastBtn(int value) = 0;
    virtual int SetPGMLastBtn(int value) = 0;
    virtual SrcSetIF* GetAuxSrcSetIF() = 0;
    virtual SrcSetIF* GetPvwSrcSetIF() = 0;
    virtual OutputSetIF* GetOutputSetIF() = 0;
    virtual AuxMixerSetIF* GetAuxMixerSetIF() = 0;
};

class AUXGetIF {
public:
    virtual ~AUXGetIF() = default;
    virtual int GetPVWLastBtn() const = 0;
    virtual int GetPGMLastBtn() const = 0;
    virtual SrcGetIF* GetAuxSrcGetIF() = 0;
    virtual SrcGetIF* GetPvwSrcGetIF() = 0;
    virtual OutputGetIF* GetOutputGetIF() = 0;
    virtual AuxMixerGetIF* GetAuxMixerGetIF() = 0;
};

class AUXCmdIF {
public:
    virtual ~AUXCmdIF() = default;
    virtual SrcCmdIF* GetAuxSrcCmdIF() = 0;
    virtual SrcCmdIF* GetPvwSrcCmdIF() = 0;
    virtual OutputCmdIF* GetOutputCmdIF() = 0;
    virtual AuxMixerCmdIF* GetAuxMixerCmdIF() = 0;
};

class AUXSetStatusIF {
public:
    virtual ~AUXSetStatusIF() = default;
    virtual SrcSetStatusIF* GetAuxSrcSetStatusIF() = 0;
    virtual SrcSetStatusIF* GetPvwSrcSetStatusIF() = 0;
    virtual OutputSetStatusIF* GetOutputSetStatusIF() = 0;
    virtual AuxMixerSetStatusIF* GetAuxMixerSetStatusIF() = 0;
};

class AUXGetStatusIF {
public:
    virtual ~AUXGetStatusIF() = default;
    virtual SrcGetStatusIF* GetAuxSrcGetStatusIF() = 0;
    virtual SrcGetStatusIF* GetPvwSrcGetStatusIF() = 0;
    virtual OutputGetStatusIF* GetOutputGetStatusIF() = 0;
    virtual AuxMixerGetStatusIF* GetAuxMixerGetStatusIF() = 0;
};

class AUXSettings : public EntityRecord<AUXSettings, AUXXMLIF, AUXSetIF, AUXGetIF, RecordKind::Settings> {
public:
    // Bus 0 until the owning card numbers it.
    AUXSettings();

    // Renumbers the bus; its sources and output are section 0 again, the mixer keeps "AuxMixer" 0.
    void Init(unsigned char number);
    void SetDefaults();

    // Writes what is flagged and answers 0 whatever the store or the children answered.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;

    // The buttons are remembered for the panel only, so they are not traced.
    int SetPVWLastBtn(int value) override { return Store(m_PVWLastBtn, value); }
    int SetPGMLastBtn(int value) override { return Store(m_PGMLastBtn, value); }
    int GetPVWLastBtn() const override { return m_PVWLastBtn.value; }
    int GetPGMLastBtn() const override { return m_PGMLastBtn.value; }

    SrcXMLIF* GetAuxSrcXMLIF() override { return &m_AuxSrc; }
    SrcXMLIF* GetPvwSrcXMLIF() override { return &m_PvwSrc; }
    OutputXMLIF* GetOutputXMLIF() override { return &m_Output; }
    AuxMixerXMLIF* GetAuxMixerXMLIF() override { return &m_AuxMixer; }
    SrcSetIF* GetAuxSrcSetIF() override { return &m_AuxSrc; }
    SrcSetIF* GetPvwSrcSetIF() override { return &m_PvwSrc; }
    OutputSetIF* GetOutputSetIF() override { return &m_Output; }
    AuxMixerSetIF* GetAuxMixerSetIF() override { return &m_AuxMixer; }
    SrcGetIF* GetAuxSrcGetIF() override { return &m_AuxSrc; }
    SrcGetIF* GetPvwSrcGetIF() override { return &m_PvwSrc; }
    OutputGetIF* GetOutputGetIF() override { return &m_Output; }
    AuxMixerGetIF* GetAuxMixerGetIF() override { return &m_AuxMixer; }

    // The child records themselves, for the live bus built over them and for the card that sets the sources.
    SrcSettings* GetAuxSrcSettings() { return &m_AuxSrc; }
    SrcSettings* GetPvwSrcSettings() { return &m_PvwSrc; }
    OutputSettings* GetOutputSettings() { return &m_Output; }
    AuxMixerSettings* GetAuxMixerSettings() { return &m_AuxMixer; }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_PVWBtn, &AUXSettings::m_PVWLastBtn, &AUXSetIF::SetPVWLastBtn,
                              &AUXGetIF::GetPVWLastBtn));
        v(Field<codec::INT32>(DL_PGMBtn, &AUXSettings::m_PGMLastBtn, &AUXSetIF::SetPGMLastBtn,
                              &AUXGetIF::GetPGMLastBtn));
    }

    template <class V> static void ForEachChild(V&& v) {
        using S = AUXSettings;
        v(Child(&S::m_AuxSrc, &AUXSetIF::GetAuxSrcSetIF, &AUXGetIF::GetAuxSrcGetIF, "AUXSRC:"));
        v(Child(&S::m_PvwSrc, &AUXSetIF::GetPvwSrcSetIF, &AUXGetIF::GetPvwSrcGetIF, "PVWSRC:"));
        v(Child(&S::m_Output, &AUXSetIF::GetOutputSetIF, &AUXGetIF::GetOutputGetIF, "OUT:"));
        v(Child(&S::m_AuxMixer, &AUXSetIF::GetAuxMixerSetIF, &AUXGetIF::GetAuxMixerGetIF, "MIX:"));
    }

private:
    Flagged<int> m_PVWLastBtn;
    Flagged<int> m_PGMLastBtn;

    SrcSettings m_AuxSrc{0, DL_AuxSource};
    SrcSettings m_PvwSrc{0, DL_PvwSrc};
    OutputSettings m_Output{0, DL_AUXOutput};
    AuxMixerSettings m_AuxMixer;
};

// No field of its own: it holds and writes the children's status.
class AUXStatus : public EntityRecord<AUXStatus, AUXXMLIF, AUXSetStatusIF, AUXGetStatusIF, RecordKind::Status> {
public:
    AUXStatus() : EntityRecord(0, DL_Aux) {}

    void Init(unsigned char number);

    // Answers 0 whatever the store or the children answered.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;

    SrcXMLIF* GetAuxSrcXMLIF() override { return &m_AuxSrc; }
    SrcXMLIF* GetPvwSrcXMLIF() override { return &m_PvwSrc; }
    OutputXMLIF* GetOutputXMLIF() override { return &m_Output; }
    AuxMixerXMLIF* GetAuxMixerXMLIF() override { return &m_AuxMixer; }
    SrcSetStatusIF* GetAuxSrcSetStatusIF() override { return &m_AuxSrc; }
    SrcSetStatusIF* GetPvwSrcSetStatusIF() override { return &m_PvwSrc; }
    OutputSetStatusIF* GetOutputSetStatusIF() override { return &m_Output; }
    AuxMixerSetStatusIF* GetAuxMixerSetStatusIF() override { return &m_AuxMixer; }
    SrcGetStatusIF* GetAuxSrcGetStatusIF() override { return &m_AuxSrc; }
    SrcGetStatusIF* GetPvwSrcGetStatusIF() override { return &m_PvwSrc; }
    OutputGetStatusIF* GetOutputGetStatusIF() override { return &m_Output; }
    AuxMixerGetStatusIF* GetAuxMixerGetStatusIF() override { return &m_AuxMixer; }

    SrcStatus* GetAuxSrcStatus() { return &m_AuxSrc; }
    SrcStatus* GetPvwSrcStatus() { return &m_PvwSrc; }
    OutputStatus* GetOutputStatus() { return &m_Output; }
    AuxMixerStatus* GetAuxMixerStatus() { return &m_AuxMixer; }

    template <class V> static void ForEachChild(V&& v) {
        using S = AUXStatus;
        v(Child(&S::m_AuxSrc, &AUXSetStatusIF::GetAuxSrcSetStatusIF, &AUXGetStatusIF::GetAuxSrcGetStatusIF, "AUXSRC:"));
        v(Child(&S::m_PvwSrc, &AUXSetStatusIF::GetPvwSrcSetStatusIF, &AUXGetStatusIF::GetPvwSrcGetStatusIF, "PVWSRC:"));
        v(Child(&S::m_Output, &AUXSetStatusIF::GetOutputSetStatusIF, &AUXGetStatusIF::GetOutputGetStatusIF, "OUT:"));
        v(Child(&S::m_AuxMixer, &AUXSetStatusIF::GetAuxMixerSetStatusIF, &AUXGetStatusIF::GetAuxMixerGetStatusIF,
                "MIX:"));
    }

private:
    SrcStatus m_AuxSrc{0, DL_AuxSource};
    SrcStatus m_PvwSrc{0, DL_PvwSrc};
    OutputStatus m_Output{0, DL_AUXOutput};
    AuxMixerStatus m_AuxMixer;
};

class AUXHandler
    : public EntityHandler<AUXHandler, AUXSettings, AUXStatus, AUXXMLIF, AUXSetIF, AUXSetStatusIF, AUXCmdIF> {
public:
    explicit AUXHandler(unsigned char number);

    // Only the children's failures make the result; the buttons' setters do not count.
    // The family's own setters do not form the result of a message; its children do.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    void TraceSettings() { DebugPrint(100, "AUXHandler::ProcessXMLSettings\n"); }
    // SYS_FAILURE without the command interface.
    int ProcessXMLCommand(FrameDataStorage& store, AUXCmdIF* cmd);
    void TraceQuery() { DebugPrint(100, "AUXHandler::ProcessXMLQuery\n"); }

    template <class V> static void ForEachChildHandler(V&& v) {
        using H = AUXHandler;
        v(ChildHandler(&H::m_AuxSrc, &AUXSetIF::GetAuxSrcSetIF, &AUXSetStatusIF::GetAuxSrcSetStatusIF,
                       &AUXXMLIF::GetAuxSrcXMLIF, &AUXCmdIF::GetAuxSrcCmdIF, "AUXSRC:"));
        v(ChildHandler(&H::m_PvwSrc, &AUXSetIF::GetPvwSrcSetIF, &AUXSetStatusIF::GetPvwSrcSetStatusIF,
                       &AUXXMLIF::GetPvwSrcXMLIF, &AUXCmdIF::GetPvwSrcCmdIF, "PVWSRC:"));
        v(ChildHandler(&H::m_Output, &AUXSetIF::GetOutputSetIF, &AUXSetStatusIF::GetOutputSetStatusIF,
                       &AUXXMLIF::GetOutputXMLIF, &AUXCmdIF::GetOutputCmdIF, "OUT:"));
        v(ChildHandler(&H::m_AuxMixer, &AUXSetIF::GetAuxMixerSetIF, &AUXSetStatusIF::GetAuxMixerSetStatusIF,
                       &AUXXMLIF::GetAuxMixerXMLIF, &AUXCmdIF::GetAuxMixerCmdIF, "MIX:"));
    }

    // "AUXOUT" (29) goes to a source ("--bus" 0: preview, else program) or, with "--out", to the output; "AUXME" (84)
    // to the mixer; the output words "OUTPUT", "TP", "COLOR", "VIDCOL", "RASTER" and "RASTERCOL" to the output.
    int ProcessCmd(Command* command, AUXCmdIF* cmd, AUXSetIF* set, AUXGetIF* get, AUXXMLIF* settings,
                   AUXSetStatusIF* setStatus, AUXGetStatusIF* getStatus, AUXXMLIF* status);
    int HandleAUXOUT(Command* command, AUXCmdIF* cmd, AUXSetIF* set, AUXGetIF* get, AUXXMLIF* settings,
                     AUXSetStatusIF* setStatus, AUXGetStatusIF* getStatus, AUXXMLIF* status);

private:
    int ToOutput(Command* command, AUXCmdIF* cmd, AUXSetIF* set, AUXGetIF* get, AUXXMLIF* settings,
                 AUXSetStatusIF* setStatus, AUXGetStatusIF* getStatus, AUXXMLIF* status);

    SrcHandler m_AuxSrc{0, DL_AuxSource};
    SrcHandler m_PvwSrc{0, DL_PvwSrc};
    OutputHandler m_Output{0, DL_AUXOutput};
    AuxMixerHandler m_AuxMixer;
};

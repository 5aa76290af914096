#pragma once

#include "model/BG.h"
#include "model/DSK.h"
#include "model/Entity.h"
#include "model/FTB.h"
#include "model/ME.h"

class Command;

// The half mix/effect bank: a transition stage and a background like a full bank, but instead of keyers the
// downstream key and fade to black.
class HMEXMLIF : public XMLIF {
public:
    virtual DSKXMLIF* GetDSKXMLIF() = 0;
    virtual FTBXMLIF* GetFTBXMLIF() = 0;
    virtual BGXMLIF* GetBGXMLIF() = 0;
    virtual MEXMLIF* GetMEXMLIF() = 0;
};

class HMESetIF {
public:
    virtual ~HMESetIF() = default;
    virtual DSKSetIF* GetDSKSetIF() = 0;
    virtual FTBSetIF* GetFTBSetIF() = 0;
    virtual BGSetIF* GetBGSetIF() = 0;
    virtual MESetIF* GetMESetIF() = 0;
};

class HMEGetIF {
public:
    virtual ~HMEGetIF() = default;
    virtual DSKGetIF* GetDSKGetIF() = 0;
    virtual FTBGetIF* GetFTBGetIF() = 0;
    virtual BGGetIF* GetBGGetIF() = 0;
    virtual MEGetIF* GetMEGetIF() = 0;
};

class HMECmdIF {
public:
    virtual ~HMECmdIF() = default;
    virtual DSKCmdIF* GetDSKCmdIF() = 0;
    virtual FTBCmdIF* GetFTBCmdIF() = 0;
    virtual BGCmdIF* GetBGCmdIF() = 0;
    virtual MECmdIF* GetMECmdIF() = 0;
};

class HMESetStatusIF {
public:
    virtual ~HMESetStatusIF() = default;
    virtual DSKSetStatusIF* GetDSKSetStatusIF() = 0;
    virtual FTBSetStatusIF* GetFTBSetStatusIF() = 0;
    virtual BGSetStatusIF* GetBGSetStatusIF() = 0;
    virtual MESetStatusIF* GetMESetStatusIF() = 0;
};

class HMEGetStatusIF {
public:
    virtual ~HMEGetStatusIF() = default;
    virtual DSKGetStatusIF* GetDSKGetStatusIF() = 0;
    virtual FTBGetStatusIF* GetFTBGetStatusIF() = 0;
    virtual BGGetStatusIF* GetBGGetStatusIF() = 0;
    virtual MEGetStatusIF* GetMEGetStatusIF() = 0;
};

class HMESettings : public EntityRecord<HMESettings, HMEXMLIF, HMESetIF, HMEGetIF, RecordKind::Settings> {
public:
    HMESettings() : EntityRecord(0, DL_HME) {}

    void TraceToXML() { DebugPrint(10, "HMESettings::ToXML\n"); }

    // Only the children are copied: the bank's own position has no setter to call.
    int CallIF(HMESetIF* target) const;
    int DiffAndCallIF(HMESetIF* target, HMEGetIF* current) const;

    DSKSetIF* GetDSKSetIF() override { return &m_DSK; }
    FTBSetIF* GetFTBSetIF() override { return &m_FTB; }
    BGSetIF* GetBGSetIF() override { return &m_BG; }
    MESetIF* GetMESetIF() override { return &m_ME; }
    DSKGetIF* GetDSKGetIF() override { return &m_DSK; }
    FTBGetIF* GetFTBGetIF() override { return &m_FTB; }
    BGGetIF* GetBGGetIF() override { return &m_BG; }
    MEGetIF* GetMEGetIF() override { return &m_ME; }
    DSKXMLIF* GetDSKXMLIF() override { return &m_DSK; }
    FTBXMLIF* GetFTBXMLIF() override { return &m_FTB; }
    BGXMLIF* GetBGXMLIF() override { return &m_BG; }
    MEXMLIF* GetMEXMLIF() override { return &m_ME; }

    // The child records themselves, for the live bank built over them.
    MESettings* GetMESettings() { return &m_ME; }
    DSKSettings* GetDSKSettings() { return &m_DSK; }
    FTBSettings* GetFTBSettings() { return &m_FTB; }
    BGSettings* GetBGSettings() { return &m_BG; }

    // The bank's own transition position: nothing assigns it and no message reads it, but the flag bookkeeping
    // and ToXML treat it as a field, so it is listed without a setter or getter.
    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::UINT16>(DL_TransPos, &HMESettings::m_TransPos, nullptr, nullptr));
    }

    template <class V> static void ForEachChild(V&& v) {
        using S = HMESettings;
        v(Child(&S::m_ME, &HMESetIF::GetMESetIF, &HMEGetIF::GetMEGetIF, "ME:"));
        v(Child(&S::m_FTB, &HMESetIF::GetFTBSetIF, &HMEGetIF::GetFTBGetIF, "FTB"));
        v(Child(&S::m_BG, &HMESetIF::GetBGSetIF, &HMEGetIF::GetBGGetIF, "BG:"));
        v(Child(&S::m_DSK, &HMESetIF::GetDSKSetIF, &HMEGetIF::GetDSKGetIF, "DSK:"));
    }

private:
    Flagged<unsigned short> m_TransPos;

    MESettings m_ME;
    DSKSettings m_DSK;
    FTBSettings m_FTB;
    BGSettings m_BG;
};

// No field of its own: it holds and writes the children's status.
class HMEStatus : public EntityRecord<HMEStatus, HMEXMLIF, HMESetStatusIF, HMEGetStatusIF, RecordKind::Status> {
public:
    HMEStatus() : EntityRecord(0, DL_HME) {}

    // Writes the children's status and answers 0 whatever they answered.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
    void TraceToXML() { DebugPrint("HMEStatus::ToXML\n"); }

    DSKSetStatusIF* GetDSKSetStatusIF() override { return &m_DSK; }
    FTBSetStatusIF* GetFTBSetStatusIF() override { return &m_FTB; }
    BGSetStatusIF* GetBGSetStatusIF() override { return &m_BG; }
    MESetStatusIF* GetMESetStatusIF() override { return &m_ME; }
    DSKGetStatusIF* GetDSKGetStatusIF() override { return &m_DSK; }
    FTBGetStatusIF* GetFTBGetStatusIF() override { return &m_FTB; }
    BGGetStatusIF* GetBGGetStatusIF() override { return &m_BG; }
    MEGetStatusIF* GetMEGetStatusIF() override { return &m_ME; }
    DSKXMLIF* GetDSKXMLIF() override { return &m_DSK; }
    FTBXMLIF* GetFTBXMLIF() override { return &m_FTB; }
    BGXMLIF* GetBGXMLIF() override { return &m_BG; }
    MEXMLIF* GetMEXMLIF() override { return &m_ME; }

    MEStatus* GetMEStatus() { return &m_ME; }
    DSKStatus* GetDSKStatus() { return &m_DSK; }
    FTBStatus* GetFTBStatus() { return &m_FTB; }
    BGStatus* GetBGStatus() { return &m_BG; }

    template <class V> static void ForEachChild(V&& v) {
        using S = HMEStatus;
        v(Child(&S::m_ME, &HMESetStatusIF::GetMESetStatusIF, &HMEGetStatusIF::GetMEGetStatusIF, "ME:"));
        v(Child(&S::m_FTB, &HMESetStatusIF::GetFTBSetStatusIF, &HMEGetStatusIF::GetFTBGetStatusIF, "FTB"));
        v(Child(&S::m_BG, &HMESetStatusIF::GetBGSetStatusIF, &HMEGetStatusIF::GetBGGetStatusIF, "BG:"));
        v(Child(&S::m_DSK, &HMESetStatusIF::GetDSKSetStatusIF, &HMEGetStatusIF::GetDSKGetStatusIF, "DSK:"));
    }

private:
    MEStatus m_ME;
    DSKStatus m_DSK;
    FTBStatus m_FTB;
    BGStatus m_BG;
};

class HMEHandler
    : public EntityHandler<HMEHandler, HMESettings, HMEStatus, HMEXMLIF, HMESetIF, HMESetStatusIF, HMECmdIF> {
public:
    // The half bank's number beside the full banks' 0 and 1; its transition and background are built with it.
    static constexpr unsigned char kBank = 2;

    HMEHandler() : EntityHandler(0, DL_HME) {}

    // The section's "TransPos" is never read.
    template <class V> static void ForEachSettingsElement(V&&) {}

    void TraceSettings() { DebugPrint(100, "HMEHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "HMEHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "HMEHandler::ProcessXMLQuery\n"); }

    template <class V> static void ForEachChildHandler(V&& v) {
        using H = HMEHandler;
        v(ChildHandler(&H::m_ME, &HMESetIF::GetMESetIF, &HMESetStatusIF::GetMESetStatusIF, &HMEXMLIF::GetMEXMLIF,
                       &HMECmdIF::GetMECmdIF, "ME:"));
        v(ChildHandler(&H::m_FTB, &HMESetIF::GetFTBSetIF, &HMESetStatusIF::GetFTBSetStatusIF, &HMEXMLIF::GetFTBXMLIF,
                       &HMECmdIF::GetFTBCmdIF, "FTB"));
        v(ChildHandler(&H::m_DSK, &HMESetIF::GetDSKSetIF, &HMESetStatusIF::GetDSKSetStatusIF, &HMEXMLIF::GetDSKXMLIF,
                       &HMECmdIF::GetDSKCmdIF, "DSK:"));
        v(ChildHandler(&H::m_BG, &HMESetIF::GetBGSetIF, &HMESetStatusIF::GetBGSetStatusIF, &HMEXMLIF::GetBGXMLIF,
                       &HMECmdIF::GetBGCmdIF, "BG:"));
    }

    // Routes the transition's, background's, downstream key's and fade to black's words to that child; serves
    // "TRN", "HME" and "VIDCOL" itself.
    int ProcessCmd(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
                   HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status);
    // Sends no answer: the registry answers with the result.
    int HandleTRN(Command* command, HMECmdIF* cmd);
    // "output" goes to the transition's outputs, "dsk" to the external fill's colour.
    int HandleVIDCOL(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
                     HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status);
    int HandleHME(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
                  HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status);

private:
    int ToME(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
             HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status);
    int ToDSK(Command* command, HMECmdIF* cmd, HMESetIF* set, HMEGetIF* get, HMEXMLIF* settings,
              HMESetStatusIF* setStatus, HMEGetStatusIF* getStatus, HMEXMLIF* status);

    MEHandler m_ME{kBank};
    FTBHandler m_FTB;
    DSKHandler m_DSK;
    BGHandler m_BG{kBank};
};

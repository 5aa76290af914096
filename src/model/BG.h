#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"
#include "model/Src.h"

class Command;

// The background of a bank: its preset and program bus sources, its arm mode and the last bus buttons used.
class BGXMLIF : public XMLIF {
public:
    virtual SrcXMLIF* GetPSTSrcXMLIF() = 0;
    virtual SrcXMLIF* GetPGMSrcXMLIF() = 0;
};

class BGSetIF {
public:
    virtual ~BGSetIF() = default;
    virtual int SetArmMode(Mode value) = 0;
    virtual int SetPVWLastBtn(int value) = 0;
    virtual int SetPGMLastBtn(int value) = 0;
    virtual SrcSetIF* GetPSTSrcSetIF() = 0;
    virtual SrcSetIF* GetPGMSrcSetIF() = 0;
};

class BGGetIF {
public:
    virtual ~BGGetIF() = default;
    virtual Mode GetArmMode() const = 0;
    virtual int GetPVWLastBtn() const = 0;
    virtual int GetPGMLastBtn() const = 0;
    virtual SrcGetIF* GetPSTSrcGetIF() = 0;
    virtual SrcGetIF* GetPGMSrcGetIF() = 0;
};

class BGCmdIF {
public:
    virtual ~BGCmdIF() = default;
    virtual SrcCmdIF* GetPSTSrcCmdIF() = 0;
    virtual SrcCmdIF* GetPGMSrcCmdIF() = 0;
};

class BGSetStatusIF {
public:
    virtual ~BGSetStatusIF() = default;
    virtual SrcSetStatusIF* GetPSTSrcSetStatusIF() = 0;
    virtual SrcSetStatusIF* GetPGMSrcSetStatusIF() = 0;
};

class BGGetStatusIF {
public:
    virtual ~BGGetStatusIF() = default;
    virtual SrcGetStatusIF* GetPSTSrcGetStatusIF() = 0;
    virtual SrcGetStatusIF* GetPGMSrcGetStatusIF() = 0;
};

class BGSettings : public EntityRecord<BGSettings, BGXMLIF, BGSetIF, BGGetIF, RecordKind::Settings> {
public:
    // The groups of flags that memory registers store and recall separately.
    enum tag_eBGEnables : int {
        BG_ENABLES_ARM = 0,
        BG_ENABLES_PVW = 1, // the preview last button and the whole preset source
        BG_ENABLES_PGM = 2, // the program last button and the whole program source
    };

    BGSettings();

    using EntityRecord::AnythingSet;
    void SetEnables(tag_eBGEnables group);
    void UnSetEnables(tag_eBGEnables group);
    bool AnythingSet(tag_eBGEnables group) const;

    int SetArmMode(Mode value) override { return Store(m_ArmMode, value); }
    int SetPVWLastBtn(int value) override { return Store(m_PVWLastBtn, value); }
    int SetPGMLastBtn(int value) override { return Store(m_PGMLastBtn, value); }
    SrcSetIF* GetPSTSrcSetIF() override { return &m_PSTSrc; }
    SrcSetIF* GetPGMSrcSetIF() override { return &m_PGMSrc; }

    Mode GetArmMode() const override { return m_ArmMode.value; }
    int GetPVWLastBtn() const override { return m_PVWLastBtn.value; }
    int GetPGMLastBtn() const override { return m_PGMLastBtn.value; }
    SrcGetIF* GetPSTSrcGetIF() override { return &m_PSTSrc; }
    SrcGetIF* GetPGMSrcGetIF() override { return &m_PGMSrc; }

    SrcXMLIF* GetPSTSrcXMLIF() override { return &m_PSTSrc; }
    SrcXMLIF* GetPGMSrcXMLIF() override { return &m_PGMSrc; }
    // The source records themselves, for the live background built over them.
    SrcSettings* GetPSTSrcSettings() { return &m_PSTSrc; }
    SrcSettings* GetPGMSrcSettings() { return &m_PGMSrc; }

    template <class V>
    static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_Arm, &BGSettings::m_ArmMode, &BGSetIF::SetArmMode, &BGGetIF::GetArmMode)
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_PVWBtn, &BGSettings::m_PVWLastBtn, &BGSetIF::SetPVWLastBtn,
                              &BGGetIF::GetPVWLastBtn));
        v(Field<codec::INT32>(DL_PGMBtn, &BGSettings::m_PGMLastBtn, &BGSetIF::SetPGMLastBtn,
                              &BGGetIF::GetPGMLastBtn));
    }

    template <class V>
    static void ForEachChild(V&& v) {
        v(Child(&BGSettings::m_PSTSrc, &BGSetIF::GetPSTSrcSetIF, &BGGetIF::GetPSTSrcGetIF, "PSTSRC"));
        v(Child(&BGSettings::m_PGMSrc, &BGSetIF::GetPGMSrcSetIF, &BGGetIF::GetPGMSrcGetIF, "PGMSRC"));
    }

private:
    // Calls onFlag with the group's own flag and onSource with the source it covers whole, if any.
    template <class Self, class OnFlag, class OnSource>
    static void VisitGroup(Self& self, tag_eBGEnables group, OnFlag&& onFlag, OnSource&& onSource);

    Flagged<Mode> m_ArmMode;
    Flagged<int> m_PVWLastBtn;
    Flagged<int> m_PGMLastBtn;

    SrcSettings m_PSTSrc{0, DL_PSTSrc};
    SrcSettings m_PGMSrc{0, DL_PGMSrc};
};

// Holds the sources' status records but has no field of its own, so it never writes or copies anything.
class BGStatus : public EntityRecord<BGStatus, BGXMLIF, BGSetStatusIF, BGGetStatusIF, RecordKind::Status> {
public:
    BGStatus() : EntityRecord(0, DL_BG) {}

    SrcSetStatusIF* GetPSTSrcSetStatusIF() override { return &m_PSTSrc; }
    SrcSetStatusIF* GetPGMSrcSetStatusIF() override { return &m_PGMSrc; }
    SrcGetStatusIF* GetPSTSrcGetStatusIF() override { return &m_PSTSrc; }
    SrcGetStatusIF* GetPGMSrcGetStatusIF() override { return &m_PGMSrc; }
    SrcXMLIF* GetPSTSrcXMLIF() override { return &m_PSTSrc; }
    SrcXMLIF* GetPGMSrcXMLIF() override { return &m_PGMSrc; }
    SrcStatus* GetPSTSrcStatus() { return &m_PSTSrc; }
    SrcStatus* GetPGMSrcStatus() { return &m_PGMSrc; }

    // Its sources are not declared children (nothing of theirs is written or copied), so it passes the tags.
    void DebugMode(unsigned short level, std::string tag, bool flag);

private:
    SrcStatus m_PSTSrc{0, DL_PSTSrc};
    SrcStatus m_PGMSrc{0, DL_PGMSrc};
};

class BGHandler
    : public EntityHandler<BGHandler, BGSettings, BGStatus, BGXMLIF, BGSetIF, BGSetStatusIF, BGCmdIF> {
public:
    // The bank number is kept for its owner; the section is always instance 0.
    explicit BGHandler(unsigned char bank = 0) : EntityHandler(0, DL_BG), m_ucBank(bank) {}

    unsigned char GetBank() const { return m_ucBank; }

    // A message applies the program source before the preset source; neither its setters nor its sources decide
    // the result.
    int ProcessXMLSettings(FrameDataStorage& store, BGSetIF* set, BGSetStatusIF* setStatus);
    int ProcessXMLCommand(FrameDataStorage& store, BGCmdIF* cmd);

    // Queries answer preset, then program.
    template <class V>
    static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&BGHandler::m_PSTSrc, &BGSetIF::GetPSTSrcSetIF, &BGSetStatusIF::GetPSTSrcSetStatusIF,
                       &BGXMLIF::GetPSTSrcXMLIF, &BGCmdIF::GetPSTSrcCmdIF, "PSTSRC"));
        v(ChildHandler(&BGHandler::m_PGMSrc, &BGSetIF::GetPGMSrcSetIF, &BGSetStatusIF::GetPGMSrcSetStatusIF,
                       &BGXMLIF::GetPGMSrcXMLIF, &BGCmdIF::GetPGMSrcCmdIF, "PGMSRC"));
    }

    int ProcessCmd(Command* command, BGCmdIF* cmd, BGSetIF* set, BGGetIF* get, BGXMLIF* settings,
                   BGSetStatusIF* setStatus, BGGetStatusIF* getStatus, BGXMLIF* status);
    int HandleBG(Command* command, BGCmdIF* cmd, BGSetIF* set, BGGetIF* get, BGXMLIF* settings,
                 BGSetStatusIF* setStatus, BGGetStatusIF* getStatus, BGXMLIF* status);

private:
    int HandleBGSRC(Command* command, BGCmdIF* cmd, BGSetIF* set, BGGetIF* get, BGXMLIF* settings,
                    BGSetStatusIF* setStatus, BGGetStatusIF* getStatus, BGXMLIF* status);

    unsigned char m_ucBank;
    SrcHandler m_PSTSrc{0, DL_PSTSrc};
    SrcHandler m_PGMSrc{0, DL_PGMSrc};
};

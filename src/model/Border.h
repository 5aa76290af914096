#pragma once

#include "foundation/FrameEnums.h"
#include "model/Color.h"
#include "model/Entity.h"

class Command;

// The frame drawn around a DVE key frame's picture: kind, width, the width's unit and colour. Always "Brdr" 0
// inside its key frame.
class BorderXMLIF : public XMLIF {
public:
    virtual ColorXMLIF* GetBorderColorXMLIF() = 0;
};

class BorderSetIF {
public:
    virtual ~BorderSetIF() = default;
    virtual int SetBorderUnitType(eUnitType value) = 0;
    virtual int SetBorderType(eBorderType value) = 0;
    virtual int SetBorderWidth(float value) = 0;
    virtual ColorSetIF* GetBorderColorSetIF() = 0;
};

class BorderGetIF {
public:
    virtual ~BorderGetIF() = default;
    virtual eUnitType GetBorderUnitType() const = 0;
    virtual eBorderType GetBorderType() const = 0;
    virtual float GetBorderWidth() const = 0;
    virtual ColorGetIF* GetBorderColorGetIF() = 0;
};

class BorderCmdIF {
public:
    virtual ~BorderCmdIF() = default;
    virtual ColorCmdIF* GetBorderColorCmdIF() = 0;
};

class BorderSetStatusIF {
public:
    virtual ~BorderSetStatusIF() = default;
    virtual ColorSetStatusIF* GetBorderColorSetStatusIF() = 0;
};

class BorderGetStatusIF {
public:
    virtual ~BorderGetStatusIF() = default;
    virtual ColorGetStatusIF* GetBorderColorGetStatusIF() = 0;
};

class BorderSettings
    : public EntityRecord<BorderSettings, BorderXMLIF, BorderSetIF, BorderGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "BorderSettings";
    // The children write themselves with whatever query type the record is given.
    static constexpr bool kChildrenWriteForEveryType = true;
    // A light grey, so that a border switched on is seen at once.
    static constexpr unsigned short kDefaultColorY = 48947;
    // The border width's default and the range an operator can give it.
    static constexpr float defaultBorderWidth = 2.0f;
    static constexpr float minBorderWidth = 0.0f;
    static constexpr float maxBorderWidth = 2048.0f;

    BorderSettings();
    void SetDefaults();

    int SetBorderUnitType(eUnitType value) override { return Store(m_BorderUnitType, value); }
    int SetBorderType(eBorderType value) override { return Store(m_BorderType, value); }
    int SetBorderWidth(float value) override { return StoreFinite(m_BorderWidth, value); }
    eUnitType GetBorderUnitType() const override { return m_BorderUnitType.value; }
    eBorderType GetBorderType() const override { return m_BorderType.value; }
    float GetBorderWidth() const override { return m_BorderWidth.value; }

    ColorSetIF* GetBorderColorSetIF() override { return &m_Color; }
    ColorGetIF* GetBorderColorGetIF() override { return &m_Color; }
    ColorXMLIF* GetBorderColorXMLIF() override { return &m_Color; }
    // The colour record itself, for the live border built over it.
    ColorSettings* GetBorderColorSettings() { return &m_Color; }

    void TraceToXML() { DebugPrint(100, "BorderSettings::ToXML\n"); }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_UntTyp, &BorderSettings::m_BorderUnitType, &BorderSetIF::SetBorderUnitType,
                              &BorderGetIF::GetBorderUnitType)
              .Traced("SetBorderUnitType")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_BrdrTyp, &BorderSettings::m_BorderType, &BorderSetIF::SetBorderType,
                              &BorderGetIF::GetBorderType)
              .Traced("SetBorderType")
              .Clamp(0, 5, 0));
        v(Field<codec::Float>(DL_BrdrWdth, &BorderSettings::m_BorderWidth, &BorderSetIF::SetBorderWidth,
                              &BorderGetIF::GetBorderWidth)
              .Traced("SetBorderWidth"));
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&BorderSettings::m_Color, &BorderSetIF::GetBorderColorSetIF, &BorderGetIF::GetBorderColorGetIF, "CLR"));
    }

private:
    Flagged<eUnitType> m_BorderUnitType;
    Flagged<eBorderType> m_BorderType;
    Flagged<float> m_BorderWidth;
    ColorSettings m_Color{0, DL_Color, COLOR_TYPE_CUSTOM};
};

// No field of its own: it holds the colour's status.
class BorderStatus
    : public EntityRecord<BorderStatus, BorderXMLIF, BorderSetStatusIF, BorderGetStatusIF, RecordKind::Status> {
public:
    BorderStatus() : EntityRecord(0, DL_Brdr) {}
    static constexpr bool kChildrenWriteForEveryType = true;

    ColorSetStatusIF* GetBorderColorSetStatusIF() override { return &m_Color; }
    ColorGetStatusIF* GetBorderColorGetStatusIF() override { return &m_Color; }
    ColorXMLIF* GetBorderColorXMLIF() override { return &m_Color; }
    ColorStatus* GetBorderColorStatus() { return &m_Color; }

    void TraceToXML() { DebugPrint(100, "BorderStatus::ToXML\n"); }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&BorderStatus::m_Color, &BorderSetStatusIF::GetBorderColorSetStatusIF,
                &BorderGetStatusIF::GetBorderColorGetStatusIF, "CLR"));
    }

private:
    ColorStatus m_Color{0, DL_Color};
};

class BorderHandler : public EntityHandler<BorderHandler, BorderSettings, BorderStatus, BorderXMLIF, BorderSetIF,
                                           BorderSetStatusIF, BorderCmdIF> {
public:
    // The index is kept for the owner's sake; a key frame has one border, so the section is always "Brdr" 0.
    explicit BorderHandler(unsigned char index = 0) : EntityHandler(0, DL_Brdr), m_ucIndex(index) {}

    unsigned char GetIndex() const { return m_ucIndex; }

    // The own setters' results do not count: only a failing colour makes the result.
    // The family's own setters do not form the result of a message; its children do.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    // SYS_FAILURE without a command interface.
    static constexpr int kNoCommandIF = SYS_FAILURE;
    void TraceSettings() { DebugPrint(100, "BorderHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "BorderHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "BorderHandler::ProcessXMLQuery\n"); }

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&BorderHandler::m_Color, &BorderSetIF::GetBorderColorSetIF,
                       &BorderSetStatusIF::GetBorderColorSetStatusIF, &BorderXMLIF::GetBorderColorXMLIF,
                       &BorderCmdIF::GetBorderColorCmdIF, "BDR:"));
    }

    // "BORDER" sets the border, "COLOR" its colour.
    int ProcessCmd(Command* command, BorderCmdIF* cmd, BorderSetIF* set, BorderGetIF* get, BorderXMLIF* settings,
                   BorderSetStatusIF* setStatus, BorderGetStatusIF* getStatus, BorderXMLIF* status);
    int HandleBORDER(Command* command, BorderCmdIF* cmd, BorderSetIF* set, BorderGetIF* get, BorderXMLIF* settings,
                     BorderSetStatusIF* setStatus, BorderGetStatusIF* getStatus, BorderXMLIF* status);

private:
    unsigned char m_ucIndex;
    ColorHandler m_Color{0, DL_Color};
};

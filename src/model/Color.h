#pragma once

#include "model/Entity.h"

class Command;

// Which colour a record stands for: 0 to 10 name a colour bucket, -1 the record's own Y, Cr and Cb, -2 no colour.
enum eColorType : int {
    COLOR_TYPE_NONE = -2,
    COLOR_TYPE_CUSTOM = -1,
    COLOR_TYPE_LAST = 10,
};

// The kind of entity a live colour belongs to, as its events report it. Test-pattern colours take 1 to 9 and 12 to
// 14 from their output's kind.
enum eColorParent : int {
    COLOR_PARENT_ME = 0,
    COLOR_PARENT_DVE_BORDER = 10,
    COLOR_PARENT_DVE_SHADOW = 11,
    COLOR_PARENT_MVR = 13,
};

// Who built a live colour; it decides the post-check flag and whether the colour reports at all.
enum eColorClassCaller : int {
    COLOR_CALLER_TEST_PATTERN = 0, // never signals
    COLOR_CALLER_ME1 = 1,
    COLOR_CALLER_ME2 = 3,
    COLOR_CALLER_HALF_ME = 5,
    COLOR_CALLER_DVE = 7,
    COLOR_CALLER_MV_LAYOUT = 8,
    COLOR_CALLER_MV_PIP = 9,
    COLOR_CALLER_MV_PIP_UMD = 10,
    COLOR_CALLER_MV_CARD_BORDER = 11,
    COLOR_CALLER_MV_CLOCK = 12,
    COLOR_CALLER_MV_CARD_MARKER = 13,
};

// One colour in 16-bit units (black is Y 4096 with Cr and Cb 32768); its parent names its section.
class ColorXMLIF : public XMLIF {};

class ColorSetIF {
public:
    virtual ~ColorSetIF() = default;
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetType(eColorType value) = 0;
    virtual int SetY(unsigned short value) = 0;
    virtual int SetCr(unsigned short value) = 0;
    virtual int SetCb(unsigned short value) = 0;
};

class ColorGetIF {
public:
    virtual ~ColorGetIF() = default;
    virtual eColorType GetType() const = 0;
    virtual unsigned short GetY() const = 0;
    virtual unsigned short GetCr() const = 0;
    virtual unsigned short GetCb() const = 0;
};

class ColorSetStatusIF {
public:
    virtual ~ColorSetStatusIF() = default;
};

class ColorGetStatusIF {
public:
    virtual ~ColorGetStatusIF() = default;
};

class ColorCmdIF {
public:
    virtual ~ColorCmdIF() = default;
};

class ColorSettings : public EntityRecord<ColorSettings, ColorXMLIF, ColorSetIF, ColorGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "ColorSettings";
    static constexpr bool kBrackets = true;
    static constexpr unsigned short kBlackY = 4096;
    static constexpr unsigned short kNeutralChroma = 32768;

    ColorSettings();
    ColorSettings(unsigned char instance, eDataLabel label, eColorType defaultType);
    void SetDefaults();
    eColorType GetDefaultType() const { return m_eDefaultType; }

    int SetType(eColorType value) override { return Store(m_Type, value); }
    int SetY(unsigned short value) override { return Store(m_Y, value); }
    int SetCr(unsigned short value) override { return Store(m_Cr, value); }
    int SetCb(unsigned short value) override { return Store(m_Cb, value); }
    eColorType GetType() const override { return m_Type.value; }
    unsigned short GetY() const override { return m_Y.value; }
    unsigned short GetCr() const override { return m_Cr.value; }
    unsigned short GetCb() const override { return m_Cb.value; }

    // A colour writes its flagged fields whatever the query, so parents may ask it for status too.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
    void TraceToXML() { DebugPrint(100, "ColorSettings::ToXML\n"); }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_Type_18, &ColorSettings::m_Type, &ColorSetIF::SetType, &ColorGetIF::GetType)
              .Traced("SetType"));
        v(Field<codec::UINT16>(DL_Y, &ColorSettings::m_Y, &ColorSetIF::SetY, &ColorGetIF::GetY).Traced("SetY"));
        v(Field<codec::UINT16>(DL_Cr, &ColorSettings::m_Cr, &ColorSetIF::SetCr, &ColorGetIF::GetCr).Traced("SetCr"));
        v(Field<codec::UINT16>(DL_Cb, &ColorSettings::m_Cb, &ColorSetIF::SetCb, &ColorGetIF::GetCb).Traced("SetCb"));
    }

private:
    Flagged<eColorType> m_Type;
    Flagged<unsigned short> m_Y;
    Flagged<unsigned short> m_Cr;
    Flagged<unsigned short> m_Cb;
    eColorType m_eDefaultType;
};

class ColorStatus
    : public EntityRecord<ColorStatus, ColorXMLIF, ColorSetStatusIF, ColorGetStatusIF, RecordKind::Status> {
public:
    explicit ColorStatus(unsigned char instance = 0, eDataLabel label = DL_Color) : EntityRecord(instance, label) {}
    void TraceToXML() { DebugPrint(100, "ColorStatus::ToXML\n"); }
};

class ColorHandler : public EntityHandler<ColorHandler, ColorSettings, ColorStatus, ColorXMLIF, ColorSetIF,
                                          ColorSetStatusIF, ColorCmdIF> {
public:
    static constexpr bool kBrackets = true;

    explicit ColorHandler(unsigned char instance = 0, eDataLabel label = DL_Color) : EntityHandler(instance, label) {}

    void TraceSettings() { DebugPrint(100, "ColorHandler::ProcessXMLSettings\n"); }
    // A colour has no commands; this only marks that its section was there.
    int ApplyCommands(FrameDataStorage&, ColorCmdIF*) {
        DebugPrint(100, "ColorHandler::ProcessXMLCommand\n");
        return SYS_OK;
    }
    void TraceQuery() { DebugPrint(100, "ColorHandler::ProcessXMLQuery\n"); }

    int ProcessCmd(Command* command, ColorCmdIF* cmd, ColorSetIF* set, ColorGetIF* get, ColorXMLIF* settings,
                   ColorSetStatusIF* setStatus, ColorGetStatusIF* getStatus, ColorXMLIF* status);
    int HandleCOLOR(Command* command, ColorCmdIF* cmd, ColorSetIF* set, ColorGetIF* get, ColorXMLIF* settings,
                    ColorSetStatusIF* setStatus, ColorGetStatusIF* getStatus, ColorXMLIF* status);
};

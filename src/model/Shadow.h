#pragma once

#include "foundation/FrameEnums.h"
#include "model/Border.h"
#include "model/Color.h"
#include "model/Entity.h"
#include "model/Rect.h"

class Command;

// The drop shadow behind a DVE key frame's picture: shown or not, opacity, edge width, colour, and a rectangle that
// holds its offset and size in percent of the picture. Always "Shdw" 0 inside its key frame.
class ShadowXMLIF : public XMLIF {
public:
    virtual RectXMLIF* GetRectXMLIF() = 0;
    virtual ColorXMLIF* GetShadowColorXMLIF() = 0;
};

class ShadowSetIF {
public:
    virtual ~ShadowSetIF() = default;
    virtual int SetShadowMode(Mode value) = 0;
    virtual int SetShadowOpacity(float value) = 0;
    virtual int SetShadowEdgeWidth(unsigned int value) = 0;
    virtual RectSetIF* GetRectSetIF() = 0;
    virtual ColorSetIF* GetShadowColorSetIF() = 0;
};

class ShadowGetIF {
public:
    virtual ~ShadowGetIF() = default;
    virtual Mode GetShadowMode() const = 0;
    virtual float GetShadowOpacity() const = 0;
    virtual unsigned int GetShadowEdgeWidth() const = 0;
    virtual RectGetIF* GetRectGetIF() = 0;
    virtual ColorGetIF* GetShadowColorGetIF() = 0;
};

class ShadowCmdIF {
public:
    virtual ~ShadowCmdIF() = default;
    virtual RectCmdIF* GetRectCmdIF() = 0;
    virtual ColorCmdIF* GetShadowColorCmdIF() = 0;
};

class ShadowSetStatusIF {
public:
    virtual ~ShadowSetStatusIF() = default;
    virtual RectSetStatusIF* GetRectSetStatusIF() = 0;
    virtual ColorSetStatusIF* GetShadowColorSetStatusIF() = 0;
};

class ShadowGetStatusIF {
public:
    virtual ~ShadowGetStatusIF() = default;
    virtual RectGetStatusIF* GetRectGetStatusIF() = 0;
    virtual ColorGetStatusIF* GetShadowColorGetStatusIF() = 0;
};

class ShadowSettings
    : public EntityRecord<ShadowSettings, ShadowXMLIF, ShadowSetIF, ShadowGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "ShadowSettings";
    // The children write themselves with whatever query type the record is given.
    static constexpr bool kChildrenWriteForEveryType = true;
    // The shadow opacity's default and the range an operator can give it.
    static constexpr float defaultOpacity = 50.0f;
    static constexpr float minOpacity = 0.0f;
    static constexpr float maxOpacity = 100.0f;

    ShadowSettings();
    void SetDefaults();

    int SetShadowMode(Mode value) override { return Store(m_ShadowMode, value); }
    int SetShadowOpacity(float value) override { return StoreFinite(m_ShadowOpacity, value); }
    int SetShadowEdgeWidth(unsigned int value) override { return Store(m_ShadowEdgeWidth, value); }
    Mode GetShadowMode() const override { return m_ShadowMode.value; }
    float GetShadowOpacity() const override { return m_ShadowOpacity.value; }
    unsigned int GetShadowEdgeWidth() const override { return m_ShadowEdgeWidth.value; }

    RectSetIF* GetRectSetIF() override { return &m_Rect; }
    RectGetIF* GetRectGetIF() override { return &m_Rect; }
    RectXMLIF* GetRectXMLIF() override { return &m_Rect; }
    ColorSetIF* GetShadowColorSetIF() override { return &m_Color; }
    ColorGetIF* GetShadowColorGetIF() override { return &m_Color; }
    ColorXMLIF* GetShadowColorXMLIF() override { return &m_Color; }
    // The child records themselves, for the live shadow and the geometry built over them.
    RectSettings* GetRectSettings() { return &m_Rect; }
    const RectSettings* GetRectSettings() const { return &m_Rect; }
    ColorSettings* GetShadowColorSettings() { return &m_Color; }

    void TraceToXML() { DebugPrint(100, "ShadowSettings::ToXML\n"); }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_Mode_144, &ShadowSettings::m_ShadowMode, &ShadowSetIF::SetShadowMode,
                              &ShadowGetIF::GetShadowMode)
              .Traced("SetShadowMode")
              .Clamp(0, 1, 0));
        v(Field<codec::Float>(DL_Opacity, &ShadowSettings::m_ShadowOpacity, &ShadowSetIF::SetShadowOpacity,
                              &ShadowGetIF::GetShadowOpacity)
              .Traced("SetShadowOpacity"));
        v(Field<codec::UINT32>(DL_Wdth, &ShadowSettings::m_ShadowEdgeWidth, &ShadowSetIF::SetShadowEdgeWidth,
                               &ShadowGetIF::GetShadowEdgeWidth)
              .Traced("SetShadowEdgeWidth"));
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&ShadowSettings::m_Color, &ShadowSetIF::GetShadowColorSetIF, &ShadowGetIF::GetShadowColorGetIF, "CLR"));
        v(Child(&ShadowSettings::m_Rect, &ShadowSetIF::GetRectSetIF, &ShadowGetIF::GetRectGetIF, "RCT"));
    }

private:
    Flagged<Mode> m_ShadowMode;
    Flagged<float> m_ShadowOpacity;
    Flagged<unsigned int> m_ShadowEdgeWidth;
    ColorSettings m_Color{0, DL_Color, COLOR_TYPE_CUSTOM};
    RectSettings m_Rect{0, DL_Rect};
};

// No field of its own: it holds the colour's and the rectangle's status.
class ShadowStatus
    : public EntityRecord<ShadowStatus, ShadowXMLIF, ShadowSetStatusIF, ShadowGetStatusIF, RecordKind::Status> {
public:
    ShadowStatus() : EntityRecord(0, DL_Shdw) {}
    static constexpr bool kChildrenWriteForEveryType = true;

    RectSetStatusIF* GetRectSetStatusIF() override { return &m_Rect; }
    RectGetStatusIF* GetRectGetStatusIF() override { return &m_Rect; }
    RectXMLIF* GetRectXMLIF() override { return &m_Rect; }
    ColorSetStatusIF* GetShadowColorSetStatusIF() override { return &m_Color; }
    ColorGetStatusIF* GetShadowColorGetStatusIF() override { return &m_Color; }
    ColorXMLIF* GetShadowColorXMLIF() override { return &m_Color; }
    ColorStatus* GetShadowColorStatus() { return &m_Color; }

    void TraceToXML() { DebugPrint(100, "ShadowStatus::ToXML\n"); }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&ShadowStatus::m_Color, &ShadowSetStatusIF::GetShadowColorSetStatusIF,
                &ShadowGetStatusIF::GetShadowColorGetStatusIF, "CLR"));
        v(Child(&ShadowStatus::m_Rect, &ShadowSetStatusIF::GetRectSetStatusIF, &ShadowGetStatusIF::GetRectGetStatusIF,
                "RCT"));
    }

private:
    ColorStatus m_Color{0, DL_Color};
    RectStatus m_Rect{0, DL_Rect};
};

class ShadowHandler : public EntityHandler<ShadowHandler, ShadowSettings, ShadowStatus, ShadowXMLIF, ShadowSetIF,
                                           ShadowSetStatusIF, ShadowCmdIF> {
public:
    // The index is kept for the owner's sake; a key frame has one shadow, so the section is always "Shdw" 0.
    explicit ShadowHandler(unsigned char index = 0) : EntityHandler(0, DL_Shdw), m_ucIndex(index) {}

    unsigned char GetIndex() const { return m_ucIndex; }

    // The own setters' results do not count: a failing rectangle, else a failing colour, makes the result.
    // The family's own setters do not form the result of a message; its children do.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    // SYS_FAILURE without a command interface.
    static constexpr int kNoCommandIF = SYS_FAILURE;
    void TraceSettings() { DebugPrint(100, "ShadowHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "ShadowHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "ShadowHandler::ProcessXMLQuery\n"); }

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&ShadowHandler::m_Color, &ShadowSetIF::GetShadowColorSetIF,
                       &ShadowSetStatusIF::GetShadowColorSetStatusIF, &ShadowXMLIF::GetShadowColorXMLIF,
                       &ShadowCmdIF::GetShadowColorCmdIF, "BDR:"));
        v(ChildHandler(&ShadowHandler::m_Rect, &ShadowSetIF::GetRectSetIF, &ShadowSetStatusIF::GetRectSetStatusIF,
                       &ShadowXMLIF::GetRectXMLIF, &ShadowCmdIF::GetRectCmdIF, "RCT"));
    }

    // "SHADOW" sets the shadow, "RECT" its rectangle; the colour has no console line.
    int ProcessCmd(Command* command, ShadowCmdIF* cmd, ShadowSetIF* set, ShadowGetIF* get, ShadowXMLIF* settings,
                   ShadowSetStatusIF* setStatus, ShadowGetStatusIF* getStatus, ShadowXMLIF* status);
    int HandleSHADOW(Command* command, ShadowCmdIF* cmd, ShadowSetIF* set, ShadowGetIF* get, ShadowXMLIF* settings,
                     ShadowSetStatusIF* setStatus, ShadowGetStatusIF* getStatus, ShadowXMLIF* status);

private:
    unsigned char m_ucIndex;
    ColorHandler m_Color{0, DL_Color};
    RectHandler m_Rect{0, DL_Rect};
};

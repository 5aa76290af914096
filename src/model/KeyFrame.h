/*
 * Holds the values and the status of one DVE key frame, and the handler that carries messages,
 * queries and console lines to them. The settings and the status record own five child records by
 * value and hand them out as interface pointers for writing, reading and XML. Static tables tie
 * each data label or child to its member and its accessors, so shared record code can walk a key
 * frame without knowing its class. The handler owns a matching set of child handlers and gets the
 * data on every call, through the interfaces the caller passes in. Those pointers lead into the
 * records and live no longer than they do.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Border.h"
#include "model/Entity.h"
#include "model/PIP.h"
#include "model/Shadow.h"
#include "model/Src.h"
#include "model/VideoColor.h"

// Used here only as a pointer, so this declaration is enough and users of the header do not depend
// on the command class.
class Command;

// One of the two stored states of a DVE effect: its picture window, source, video colour, border and shadow, and
// its opacity, flip, strobe and freeze. "KyFrm" numbered 0 or 1 inside the effect. The same record, written and read
// the same way, is a shot-box entry and the body of the key-frame commands sent to the frame.
class KeyFrameXMLIF : public XMLIF {
public:
    // The settings and the status record both implement this interface. That lets ProcessXMLQuery
    // take the two as the same type and reach the child sections of either with the same
    // accessors.
    virtual PIPXMLIF* GetPIPXMLIF() = 0;
    virtual SrcXMLIF* GetSrcXMLIF() = 0;
    virtual VideoColorXMLIF* GetVideoColorXMLIF() = 0;
    virtual BorderXMLIF* GetBorderXMLIF() = 0;
    virtual ShadowXMLIF* GetShadowXMLIF() = 0;
};

// Write side of the settings. The child accessors lend pointers into the implementing object; the
// caller does not own them.
class KeyFrameSetIF {
public:
    virtual ~KeyFrameSetIF() = default;
    virtual int SetOpacity(float value) = 0;
    virtual int SetDVEFlipMode(eDVEFlipMode value) = 0;
    virtual int SetStrobeMode(Mode value) = 0;
    virtual int SetStrobeInterval(unsigned short value) = 0;
    virtual int SetFreezeMode(Mode value) = 0;
    virtual PIPSetIF* GetPIPSetIF() = 0;
    virtual SrcSetIF* GetSrcSetIF() = 0;
    virtual VideoColorSetIF* GetVideoColorSetIF() = 0;
    virtual BorderSetIF* GetBorderSetIF() = 0;
    virtual ShadowSetIF* GetShadowSetIF() = 0;
};

// Read side of the settings. The plain values can be read from a const object, but the child
// accessors are not const, so const callers need the const references that KeyFrameSettings offers
// for some of its children.
class KeyFrameGetIF {
public:
    virtual ~KeyFrameGetIF() = default;
    virtual float GetOpacity() const = 0;
    virtual eDVEFlipMode GetDVEFlipMode() const = 0;
    virtual Mode GetStrobeMode() const = 0;
    virtual unsigned short GetStrobeInterval() const = 0;
    virtual Mode GetFreezeMode() const = 0;
    virtual PIPGetIF* GetPIPGetIF() = 0;
    virtual SrcGetIF* GetSrcGetIF() = 0;
    virtual VideoColorGetIF* GetVideoColorGetIF() = 0;
    virtual BorderGetIF* GetBorderGetIF() = 0;
    virtual ShadowGetIF* GetShadowGetIF() = 0;
};

// Actions rather than values. Neither record below implements it: the caller supplies it to the
// handler, which uses it for commands in a message or on a console line.
class KeyFrameCmdIF {
public:
    virtual ~KeyFrameCmdIF() = default;
    virtual int Reset() = 0;
    virtual PIPCmdIF* GetPIPCmdIF() = 0;
    virtual SrcCmdIF* GetSrcCmdIF() = 0;
    virtual VideoColorCmdIF* GetVideoColorCmdIF() = 0;
    virtual BorderCmdIF* GetBorderCmdIF() = 0;
    virtual ShadowCmdIF* GetShadowCmdIF() = 0;
};

// Write side of the status, passed beside the settings' write side to ProcessXMLSettings and
// ProcessCmd. A status value is written by going through one of the children.
class KeyFrameSetStatusIF {
public:
    virtual ~KeyFrameSetStatusIF() = default;
    virtual PIPSetStatusIF* GetPIPSetStatusIF() = 0;
    virtual SrcSetStatusIF* GetSrcSetStatusIF() = 0;
    virtual VideoColorSetStatusIF* GetVideoColorSetStatusIF() = 0;
    virtual BorderSetStatusIF* GetBorderSetStatusIF() = 0;
    virtual ShadowSetStatusIF* GetShadowSetStatusIF() = 0;
};

// Read side of the status. Its accessors hand out non-const pointers and are not const themselves,
// so a const status record cannot be read through it.
class KeyFrameGetStatusIF {
public:
    virtual ~KeyFrameGetStatusIF() = default;
    virtual PIPGetStatusIF* GetPIPGetStatusIF() = 0;
    virtual SrcGetStatusIF* GetSrcGetStatusIF() = 0;
    virtual VideoColorGetStatusIF* GetVideoColorGetStatusIF() = 0;
    virtual BorderGetStatusIF* GetBorderGetStatusIF() = 0;
    virtual ShadowGetStatusIF* GetShadowGetStatusIF() = 0;
};

// One object stands behind the write, read and XML interfaces, so a value set through one is seen
// at once through the others. The class passes itself to EntityRecord as a template argument,
// which lets the shared code use the static tables below without virtual calls.
class KeyFrameSettings
    : public EntityRecord<KeyFrameSettings, KeyFrameXMLIF, KeyFrameSetIF, KeyFrameGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "KeyFrameSettings";
    // The keyer's opacity default and range, which the key frame shares.
    static constexpr float defaultOpacity = 100.0f;
    // SetOpacity does not consult these limits, and the opacity entry in ForEachField has no
    // Clamp, so a caller that needs the range applies it before the call.
    static constexpr float minOpacity = 0.0f;
    static constexpr float maxOpacity = 100.0f;

    // Key frame 0; the window stays as its record builds it until Init.
    KeyFrameSettings();
    // Numbers the key frame and gives its window the defaults of a picture in the frame's 1080i raster.
    void Init(unsigned char index);
    // Numbers the key frame alone: the number it writes itself under.
    void SetInstance(unsigned char index) { Renumber(index, DL_KyFrm); }
    void SetDefaults();

    // The one setter here that goes through StoreFinite. The others store enums or integers, which
    // cannot be infinite or NaN.
    int SetOpacity(float value) override { return StoreFinite(m_Opacity, value); }
    int SetDVEFlipMode(eDVEFlipMode value) override { return Store(m_DVEFlipMode, value); }
    int SetStrobeMode(Mode value) override { return Store(m_StrobeMode, value); }
    int SetStrobeInterval(unsigned short value) override { return Store(m_StrobeInterval, value); }
    int SetFreezeMode(Mode value) override { return Store(m_FreezeMode, value); }
    float GetOpacity() const override { return m_Opacity.value; }
    eDVEFlipMode GetDVEFlipMode() const override { return m_DVEFlipMode.value; }
    Mode GetStrobeMode() const override { return m_StrobeMode.value; }
    unsigned short GetStrobeInterval() const override { return m_StrobeInterval.value; }
    Mode GetFreezeMode() const override { return m_FreezeMode.value; }

    // The children are members, so these pointers are never null, must not be deleted and end with
    // the key frame.
    PIPSetIF* GetPIPSetIF() override { return &m_PIP; }
    SrcSetIF* GetSrcSetIF() override { return &m_Src; }
    VideoColorSetIF* GetVideoColorSetIF() override { return &m_VideoColor; }
    BorderSetIF* GetBorderSetIF() override { return &m_Border; }
    ShadowSetIF* GetShadowSetIF() override { return &m_Shadow; }
    // The same five objects as above, seen through another base class. The addresses may differ
    // although the object is the same, so convert through the class rather than casting one
    // interface pointer to another.
    PIPGetIF* GetPIPGetIF() override { return &m_PIP; }
    SrcGetIF* GetSrcGetIF() override { return &m_Src; }
    VideoColorGetIF* GetVideoColorGetIF() override { return &m_VideoColor; }
    BorderGetIF* GetBorderGetIF() override { return &m_Border; }
    ShadowGetIF* GetShadowGetIF() override { return &m_Shadow; }
    PIPXMLIF* GetPIPXMLIF() override { return &m_PIP; }
    SrcXMLIF* GetSrcXMLIF() override { return &m_Src; }
    VideoColorXMLIF* GetVideoColorXMLIF() override { return &m_VideoColor; }
    BorderXMLIF* GetBorderXMLIF() override { return &m_Border; }
    ShadowXMLIF* GetShadowXMLIF() override { return &m_Shadow; }

    // The child records themselves, for the live key frame, the geometry and the shot box.
    PIPSettings& GetPIPSettings() { return m_PIP; }
    const PIPSettings& GetPIPSettings() const { return m_PIP; }
    SrcSettings& GetSrcSettings() { return m_Src; }
    const SrcSettings& GetSrcSettings() const { return m_Src; }
    // The one child without a const overload: a const key frame cannot give out its video colour
    // record.
    VideoColorSettings& GetVideoColorSettings() { return m_VideoColor; }
    BorderSettings& GetBorderSettings() { return m_Border; }
    const BorderSettings& GetBorderSettings() const { return m_Border; }
    ShadowSettings& GetShadowSettings() { return m_Shadow; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadow; }

    // Each entry joins a label and its codec to the member and to the two interface methods, so a
    // walk can work on this record directly or on an object known only by its interfaces. A new
    // value needs an entry here besides its member and accessors, or the shared code will not see
    // it.
    template <class V> static void ForEachField(V&& v) {
        using S = KeyFrameSettings;
        v(Field<codec::Float>(DL_Opacity, &S::m_Opacity, &KeyFrameSetIF::SetOpacity, &KeyFrameGetIF::GetOpacity)
              .Traced("SetOpacity"));
        // The enum travels as a 32-bit integer, which can hold numbers that are no flip mode. The
        // entry bounds it to 0 through 3; a 7, for example, lies outside.
        v(Field<codec::INT32>(DL_DVEFlp, &S::m_DVEFlipMode, &KeyFrameSetIF::SetDVEFlipMode,
                              &KeyFrameGetIF::GetDVEFlipMode)
              .Traced("SetDVEFlipMode")
              .Clamp(0, 3, 0));
        v(Field<codec::INT32>(DL_StrobeMode, &S::m_StrobeMode, &KeyFrameSetIF::SetStrobeMode,
                              &KeyFrameGetIF::GetStrobeMode)
              .Traced("SetStrobeMode")
              .Clamp(0, 1, 0));
        // Written and read as 32 bits; a larger number keeps its low 16 bits.
        v(Field<codec::UINT32>(DL_StrobeInt, &S::m_StrobeInterval, &KeyFrameSetIF::SetStrobeInterval,
                               &KeyFrameGetIF::GetStrobeInterval)
              .Traced("SetStrobeInterval"));
        v(Field<codec::INT32>(DL_FreezeMode, &S::m_FreezeMode, &KeyFrameSetIF::SetFreezeMode,
                              &KeyFrameGetIF::GetFreezeMode)
              .Traced("SetFreezeMode")
              .Clamp(0, 1, 0));
    }

    // The counterpart of ForEachField for whole sections: each entry names the child member, the
    // accessors that reach the same child through the interfaces, and the prefix that goes with
    // its debug settings.
    template <class V> static void ForEachChild(V&& v) {
        using S = KeyFrameSettings;
        v(Child(&S::m_PIP, &KeyFrameSetIF::GetPIPSetIF, &KeyFrameGetIF::GetPIPGetIF, "PIP:"));
        v(Child(&S::m_Src, &KeyFrameSetIF::GetSrcSetIF, &KeyFrameGetIF::GetSrcGetIF, "SRC"));
        v(Child(&S::m_VideoColor, &KeyFrameSetIF::GetVideoColorSetIF, &KeyFrameGetIF::GetVideoColorGetIF, "VC:"));
        v(Child(&S::m_Border, &KeyFrameSetIF::GetBorderSetIF, &KeyFrameGetIF::GetBorderGetIF, "BRD:"));
        v(Child(&S::m_Shadow, &KeyFrameSetIF::GetShadowSetIF, &KeyFrameGetIF::GetShadowGetIF, "SHD:"));
    }

private:
    // Flagged keeps a value together with a flag that marks it as set. The getters above return
    // the value whatever the flag says.
    Flagged<float> m_Opacity;
    Flagged<eDVEFlipMode> m_DVEFlipMode;
    Flagged<Mode> m_StrobeMode;
    Flagged<unsigned short> m_StrobeInterval;
    Flagged<Mode> m_FreezeMode;
    // A key frame has one child of each kind, so the number is 0 and the label alone tells the
    // sections apart. The key frame's own number belongs to the enclosing section.
    PIPSettings m_PIP{0, DL_PIP};
    SrcSettings m_Src{0, DL_DVESrc};
    // Takes a kind in place of a number; it tells the shared video colour record that it serves a
    // key frame.
    VideoColorSettings m_VideoColor{DL_VideoColor, VIDCOL_SETTING_KEYFRAME};
    BorderSettings m_Border;
    ShadowSettings m_Shadow;
};

// No field of its own: it holds its children's status.
class KeyFrameStatus
    : public EntityRecord<KeyFrameStatus, KeyFrameXMLIF, KeyFrameSetStatusIF, KeyFrameGetStatusIF, RecordKind::Status> {
public:
    // Starts as key frame 0. The owner of a second key frame calls Init(1) to give it its own
    // number.
    KeyFrameStatus() : EntityRecord(0, DL_KyFrm) {}
    // Passes the same label again, so only the number changes. The settings' Init also gives the
    // window its defaults; here there is nothing more to do.
    void Init(unsigned char index) { Renumber(index, DL_KyFrm); }

    PIPSetStatusIF* GetPIPSetStatusIF() override { return &m_PIP; }
    SrcSetStatusIF* GetSrcSetStatusIF() override { return &m_Src; }
    VideoColorSetStatusIF* GetVideoColorSetStatusIF() override { return &m_VideoColor; }
    BorderSetStatusIF* GetBorderSetStatusIF() override { return &m_Border; }
    ShadowSetStatusIF* GetShadowSetStatusIF() override { return &m_Shadow; }
    PIPGetStatusIF* GetPIPGetStatusIF() override { return &m_PIP; }
    SrcGetStatusIF* GetSrcGetStatusIF() override { return &m_Src; }
    VideoColorGetStatusIF* GetVideoColorGetStatusIF() override { return &m_VideoColor; }
    BorderGetStatusIF* GetBorderGetStatusIF() override { return &m_Border; }
    ShadowGetStatusIF* GetShadowGetStatusIF() override { return &m_Shadow; }
    PIPXMLIF* GetPIPXMLIF() override { return &m_PIP; }
    SrcXMLIF* GetSrcXMLIF() override { return &m_Src; }
    VideoColorXMLIF* GetVideoColorXMLIF() override { return &m_VideoColor; }
    BorderXMLIF* GetBorderXMLIF() override { return &m_Border; }
    ShadowXMLIF* GetShadowXMLIF() override { return &m_Shadow; }

    // Source, border and shadow are also given out as records; the window and the video colour
    // status are reached through their interfaces.
    SrcStatus& GetSrcStatus() { return m_Src; }
    BorderStatus& GetBorderStatus() { return m_Border; }
    ShadowStatus& GetShadowStatus() { return m_Shadow; }

    // This table is all that a walk finds in the status. A child left out of it would exist as a
    // member but take no part in the shared record work.
    template <class V> static void ForEachChild(V&& v) {
        using S = KeyFrameStatus;
        using Set = KeyFrameSetStatusIF;
        using Get = KeyFrameGetStatusIF;
        v(Child(&S::m_PIP, &Set::GetPIPSetStatusIF, &Get::GetPIPGetStatusIF, "PIP:"));
        v(Child(&S::m_Src, &Set::GetSrcSetStatusIF, &Get::GetSrcGetStatusIF, "SRC:"));
        v(Child(&S::m_VideoColor, &Set::GetVideoColorSetStatusIF, &Get::GetVideoColorGetStatusIF, "VC:"));
        v(Child(&S::m_Border, &Set::GetBorderSetStatusIF, &Get::GetBorderGetStatusIF, "BRD:"));
        v(Child(&S::m_Shadow, &Set::GetShadowSetStatusIF, &Get::GetShadowGetStatusIF, "SHD:"));
    }

private:
    // The labels are those of the settings' children, so a section label means the same child in
    // both records.
    PIPStatus m_PIP{0, DL_PIP};
    SrcStatus m_Src{0, DL_DVESrc};
    VideoColorStatus m_VideoColor{DL_VideoColor};
    BorderStatus m_Border;
    ShadowStatus m_Shadow;
};

// Keeps no key-frame values of its own, only the child handlers. One handler can therefore serve
// whichever key frame's interfaces a call brings.
class KeyFrameHandler : public EntityHandler<KeyFrameHandler, KeyFrameSettings, KeyFrameStatus, KeyFrameXMLIF,
                                             KeyFrameSetIF, KeyFrameSetStatusIF, KeyFrameCmdIF> {
public:
    explicit KeyFrameHandler(unsigned char index = 0) : EntityHandler(index, DL_KyFrm) {}
    // Renumbers the handler; its debug settings stay.
    void Init(unsigned char index);

    // The children are reached through the set interface: a present section with only a status interface is
    // refused with SYS_NULL_ARGUMENT.
    int ProcessXMLSettings(FrameDataStorage& store, KeyFrameSetIF* set, KeyFrameSetStatusIF* setStatus);
    int ApplyCommands(FrameDataStorage& store, KeyFrameCmdIF* cmd);
    // The children are asked through the settings: without them the query is refused with SYS_NULL_ARGUMENT.
    int ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& out, KeyFrameXMLIF* settings, KeyFrameXMLIF* status,
                        eXMLQueryType query);

    // Each entry pairs a child handler with the accessors for its set, status, XML and command
    // interfaces. One XML accessor is enough for settings and status, because both are seen as
    // KeyFrameXMLIF. The children stand in the same order as in the records' tables.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = KeyFrameHandler;
        using Set = KeyFrameSetIF;
        using SetStatus = KeyFrameSetStatusIF;
        using XML = KeyFrameXMLIF;
        using Cmd = KeyFrameCmdIF;
        v(ChildHandler(&H::m_PIP, &Set::GetPIPSetIF, &SetStatus::GetPIPSetStatusIF, &XML::GetPIPXMLIF,
                       &Cmd::GetPIPCmdIF, "PIP:"));
        v(ChildHandler(&H::m_Src, &Set::GetSrcSetIF, &SetStatus::GetSrcSetStatusIF, &XML::GetSrcXMLIF,
                       &Cmd::GetSrcCmdIF, "SRC"));
        v(ChildHandler(&H::m_VideoColor, &Set::GetVideoColorSetIF, &SetStatus::GetVideoColorSetStatusIF,
                       &XML::GetVideoColorXMLIF, &Cmd::GetVideoColorCmdIF, "VC:"));
        v(ChildHandler(&H::m_Border, &Set::GetBorderSetIF, &SetStatus::GetBorderSetStatusIF, &XML::GetBorderXMLIF,
                       &Cmd::GetBorderCmdIF, "BRD:"));
        v(ChildHandler(&H::m_Shadow, &Set::GetShadowSetIF, &SetStatus::GetShadowSetStatusIF, &XML::GetShadowXMLIF,
                       &Cmd::GetShadowCmdIF, "SHD:"));
    }

    // "KEYFRAME" sets the key frame; "PIP", "SRC" and "VIDCOL" go to those children, "BORDER" and "COLOR" to the
    // border (its colour), "SHADOW" and "RECT" to the shadow (its rectangle).
    int ProcessCmd(Command* command, KeyFrameCmdIF* cmd, KeyFrameSetIF* set, KeyFrameGetIF* get,
                   KeyFrameXMLIF* settings, KeyFrameSetStatusIF* setStatus, KeyFrameGetStatusIF* getStatus,
                   KeyFrameXMLIF* status);
    int HandleKEYFRAME(Command* command, KeyFrameCmdIF* cmd, KeyFrameSetIF* set, KeyFrameGetIF* get,
                       KeyFrameXMLIF* settings, KeyFrameSetStatusIF* setStatus, KeyFrameGetStatusIF* getStatus,
                       KeyFrameXMLIF* status);

private:
    // Numbers and labels agree with the child records above, so that handler and record mean the
    // same section. Change them together.
    PIPHandler m_PIP{0, DL_PIP};
    SrcHandler m_Src{0, DL_DVESrc};
    VideoColorHandler m_VideoColor{0, DL_VideoColor};
    BorderHandler m_Border{0};
    ShadowHandler m_Shadow{0};
};

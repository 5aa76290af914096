/*
 * Describes the multiviewer's layout as a settings record, a status record and a handler, which
 * meet through small abstract interfaces. The records own the data and implement the reading,
 * writing and XML interfaces; the handler owns no layout value and works on whatever interfaces
 * its caller passes in. Static ForEach lists tell the shared templates which fields and children
 * exist. The background colour is a child in the two records and the handler, and is reached
 * through the getters on the parent's interfaces.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Color.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;

// Stores a full-range 16-bit RGB colour as the record's Y, Cr and Cb; the multiviewer's colours start this way.
void SetMVColorFromRGB16(ColorSettings& color, unsigned short red, unsigned short green, unsigned short blue);

// How the multiviewer arranges its windows on its outputs (one of twenty-two numbered layouts) and the background
// colour of its picture. Section "MVLayout" 0; the frame also takes "Reset" with a layout number as a command.
class MVLayoutXMLIF : public XMLIF {
public:
    // Settings and status both implement this, so one interface type serves for either side of a
    // query.
    virtual ColorXMLIF* GetBGColorXMLIF() = 0;
};

// The layout number is written here directly; the colour is changed through the child interface,
// which leads into the same record.
class MVLayoutSetIF {
public:
    virtual ~MVLayoutSetIF() = default;
    virtual int SetMVLayoutType(eMVLayoutType value) = 0;
    virtual ColorSetIF* GetBGColorSetIF() = 0;
};

// The colour getter is not const because it hands out a pointer to a mutable child, so a const
// MVLayoutGetIF gives the layout number but not the colour.
class MVLayoutGetIF {
public:
    virtual ~MVLayoutGetIF() = default;
    virtual eMVLayoutType GetMVLayoutType() const = 0;
    virtual ColorGetIF* GetBGColorGetIF() = 0;
};

// Kept apart from MVLayoutSetIF because a reset is an action to carry out, not a value to store;
// neither record below implements it.
class MVLayoutCmdIF {
public:
    virtual ~MVLayoutCmdIF() = default;
    virtual int ResetMVLayoutType(eMVLayoutType value) = 0;
    virtual ColorCmdIF* GetBGColorCmdIF() = 0;
};

// The layout number has no status counterpart, so the colour is the one thing to reach here.
class MVLayoutSetStatusIF {
public:
    virtual ~MVLayoutSetStatusIF() = default;
    virtual ColorSetStatusIF* GetBGColorSetStatusIF() = 0;
};

class MVLayoutGetStatusIF {
public:
    virtual ~MVLayoutGetStatusIF() = default;
    virtual ColorGetStatusIF* GetBGColorGetStatusIF() = 0;
};

class MVLayoutSettings
    : public EntityRecord<MVLayoutSettings, MVLayoutXMLIF, MVLayoutSetIF, MVLayoutGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "MVLayoutSettings";
    // Layout 0 on a mid-grey background.
    MVLayoutSettings();

    // Hands the value straight to Store; the permitted range is stated in TypeField and by the
    // callers that parse numbers.
    int SetMVLayoutType(eMVLayoutType value) override { return Store(m_MVLayoutType, value); }
    eMVLayoutType GetMVLayoutType() const override { return m_MVLayoutType.value; }

    ColorSetIF* GetBGColorSetIF() override { return &m_bgColor; }
    ColorGetIF* GetBGColorGetIF() override { return &m_bgColor; }
    ColorXMLIF* GetBGColorXMLIF() override { return &m_bgColor; }
    ColorSettings* GetBGColorSettings() { return &m_bgColor; }

    // Ties the stored label to the member, its setter and its getter, and gives MV_LAYOUT_FIRST to
    // MV_LAYOUT_LAST as the range. The setter and getter are named on the interfaces, not on this
    // class, so they also fit another implementation of them.
    static constexpr auto TypeField() {
        return Field<codec::INT32>(DL_Type_47, &MVLayoutSettings::m_MVLayoutType, &MVLayoutSetIF::SetMVLayoutType,
                                   &MVLayoutGetIF::GetMVLayoutType)
            .Traced("SetLayoutType")
            .Clamp(MV_LAYOUT_FIRST, MV_LAYOUT_LAST, MV_LAYOUT_FIRST);
    }
    // A field that is not passed to the visitor here stays unknown to code that walks the record.
    template <class V> static void ForEachField(V&& v) { v(TypeField()); }
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&MVLayoutSettings::m_bgColor, &MVLayoutSetIF::GetBGColorSetIF, &MVLayoutGetIF::GetBGColorGetIF,
                "Col:"));
    }

private:
    Flagged<eMVLayoutType> m_MVLayoutType;
    // Members are built before the constructor's body runs, which is why that body can already
    // write the grey into this colour.
    ColorSettings m_bgColor{0, DL_Color, COLOR_TYPE_CUSTOM};
};

// Has no ForEachField, since the layout itself reports nothing; its content is the colour's
// status.
class MVLayoutStatus
    : public EntityRecord<MVLayoutStatus, MVLayoutXMLIF, MVLayoutSetStatusIF, MVLayoutGetStatusIF, RecordKind::Status> {
public:
    MVLayoutStatus() : EntityRecord(0, DL_MVLayout) {}

    ColorSetStatusIF* GetBGColorSetStatusIF() override { return &m_bgColor; }
    ColorGetStatusIF* GetBGColorGetStatusIF() override { return &m_bgColor; }
    ColorXMLIF* GetBGColorXMLIF() override { return &m_bgColor; }
    ColorStatus* GetBGColorStatus() { return &m_bgColor; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&MVLayoutStatus::m_bgColor, &MVLayoutSetStatusIF::GetBGColorSetStatusIF,
                &MVLayoutGetStatusIF::GetBGColorGetStatusIF, "Col:"));
    }

private:
    // Carries the same DL_Color label as the settings' colour and the handler's, so the three name
    // the same child.
    ColorStatus m_bgColor{0, DL_Color};
};

class MVLayoutHandler : public EntityHandler<MVLayoutHandler, MVLayoutSettings, MVLayoutStatus, MVLayoutXMLIF,
                                             MVLayoutSetIF, MVLayoutSetStatusIF, MVLayoutCmdIF> {
public:
    MVLayoutHandler() : EntityHandler(0, DL_MVLayout) {}

    void TraceSettings() { DebugPrint(100, "MVLayoutHandler::ProcessXMLSettings\n"); }
    // "Reset" with a layout number.
    int ApplyCommands(FrameDataStorage& store, MVLayoutCmdIF* cmd);

    // Passing pointers to getters lets the shared code fetch the colour's interfaces from
    // whichever parent objects it is given at run time.
    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&MVLayoutHandler::m_bgColor, &MVLayoutSetIF::GetBGColorSetIF,
                       &MVLayoutSetStatusIF::GetBGColorSetStatusIF, &MVLayoutXMLIF::GetBGColorXMLIF,
                       &MVLayoutCmdIF::GetBGColorCmdIF, "Col:"));
    }

    // Names the one console word served here and the method that runs it. The arguments after the
    // method must keep the order of HandleMVLAYOUT's parameters.
    int ProcessCmd(Command* command, MVLayoutCmdIF* cmd, MVLayoutSetIF* set, MVLayoutGetIF* get,
                   MVLayoutXMLIF* settings, MVLayoutSetStatusIF* setStatus, MVLayoutGetStatusIF* getStatus,
                   MVLayoutXMLIF* status) {
        return ServeConsoleWord(*this, {.word = kCmdMVLAYOUT}, &MVLayoutHandler::HandleMVLAYOUT, command, cmd, set, get,
                                settings, setStatus, getStatus, status);
    }
    int HandleMVLAYOUT(Command* command, MVLayoutCmdIF* cmd, MVLayoutSetIF* set, MVLayoutGetIF* get,
                       MVLayoutXMLIF* settings, MVLayoutSetStatusIF* setStatus, MVLayoutGetStatusIF* getStatus,
                       MVLayoutXMLIF* status);

private:
    ColorHandler m_bgColor{0, DL_Color};
};

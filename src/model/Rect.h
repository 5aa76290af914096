/*
 * Models a rectangle as signed position and unsigned size, with a settings record, a status record
 * without fields and a handler for the console and XML. The parent passes the section label, which
 * lets one parent hold rectangles under different names. Console input runs from ProcessCmd to
 * HandleRECT and reaches the values through RectSetIF, so the caller decides which record is
 * changed. ForEachField lists the same four values for the code that handles records generically.
 */
#pragma once

#include "model/Entity.h"

class Command;

// The position and size of one rectangular window of the picture; its parent names its section.
class RectXMLIF : public XMLIF {};

class RectSetIF {
public:
    virtual ~RectSetIF() = default;
    virtual int SetHPos(int value) = 0;
    virtual int SetVPos(int value) = 0;
    virtual int SetHSize(unsigned int value) = 0;
    virtual int SetVSize(unsigned int value) = 0;
};

class RectGetIF {
public:
    virtual ~RectGetIF() = default;
    virtual int GetHPos() const = 0;
    virtual int GetVPos() const = 0;
    virtual unsigned int GetHSize() const = 0;
    virtual unsigned int GetVSize() const = 0;
};

// Has no members to set because a rectangle reports no status; it keeps the argument lists in the
// same shape as for entities that do.
class RectSetStatusIF {
public:
    virtual ~RectSetStatusIF() = default;
};

class RectGetStatusIF {
public:
    virtual ~RectGetStatusIF() = default;
};

class RectCmdIF {
public:
    virtual ~RectCmdIF() = default;
};

class RectSettings : public EntityRecord<RectSettings, RectXMLIF, RectSetIF, RectGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "RectSettings";
    explicit RectSettings(unsigned char instance = 0, eDataLabel label = DL_Rect);
    // Gives the record a new number and label, and also resets its values, so call it before
    // filling the rectangle in.
    void Init(unsigned char instance, eDataLabel label);
    void SetDefaults();

    // The four setters apply no range of their own; the limits for typed values are in HandleRECT.
    int SetHPos(int value) override { return Store(m_HPos, value); }
    int SetVPos(int value) override { return Store(m_VPos, value); }
    int SetHSize(unsigned int value) override { return Store(m_HSize, value); }
    int SetVSize(unsigned int value) override { return Store(m_VSize, value); }
    int GetHPos() const override { return m_HPos.value; }
    int GetVPos() const override { return m_VPos.value; }
    unsigned int GetHSize() const override { return m_HSize.value; }
    unsigned int GetVSize() const override { return m_VSize.value; }

    void Print() const;
    void TraceToXML() { DebugPrint(1000, "RectSettings::ToXML\n"); }

    // Static, since it hands out member pointers rather than values; the visitor supplies the
    // object. A new value needs an entry here as well as its setter and getter.
    template <class V>
    static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_HPos_147, &RectSettings::m_HPos, &RectSetIF::SetHPos, &RectGetIF::GetHPos)
              .Traced("SetHPos"));
        v(Field<codec::INT32>(DL_Vpos, &RectSettings::m_VPos, &RectSetIF::SetVPos, &RectGetIF::GetVPos)
              .Traced("SetVPos"));
        // The sizes use the unsigned codec to match their members, while the positions above are
        // signed and may be negative.
        v(Field<codec::UINT32>(DL_HSize, &RectSettings::m_HSize, &RectSetIF::SetHSize, &RectGetIF::GetHSize)
              .Traced("SetHSize"));
        v(Field<codec::UINT32>(DL_VSize, &RectSettings::m_VSize, &RectSetIF::SetVSize, &RectGetIF::GetVSize)
              .Traced("SetVSize"));
    }

private:
    Flagged<int> m_HPos;
    Flagged<int> m_VPos;
    Flagged<unsigned int> m_HSize;
    Flagged<unsigned int> m_VSize;
};

class RectStatus
    : public EntityRecord<RectStatus, RectXMLIF, RectSetStatusIF, RectGetStatusIF, RecordKind::Status> {
public:
    // Keeps the instance it is given, unlike RectSettings, whose constructor numbers itself 0.
    explicit RectStatus(unsigned char instance = 0, eDataLabel label = DL_Rect) : EntityRecord(instance, label) {}
};

class RectHandler : public EntityHandler<RectHandler, RectSettings, RectStatus, RectXMLIF, RectSetIF,
                                         RectSetStatusIF, RectCmdIF> {
public:
    // The result of applying a section is the read result of the last element that was absent.
    static constexpr SettingsResult kSettingsResult = SettingsResult::LastMissingRead;

    explicit RectHandler(unsigned char instance = 0, eDataLabel label = DL_Rect) : EntityHandler(instance, label) {}

    // Returns SYS_NULL_ARGUMENT if any pointer is null, so a parent can pass on its child
    // interfaces without checking them first.
    int ProcessCmd(Command* command, RectCmdIF* cmd, RectSetIF* set, RectGetIF* get, RectXMLIF* settings,
                   RectSetStatusIF* setStatus, RectGetStatusIF* getStatus, RectXMLIF* status);
    int HandleRECT(Command* command, RectCmdIF* cmd, RectSetIF* set, RectGetIF* get, RectXMLIF* settings,
                   RectSetStatusIF* setStatus, RectGetStatusIF* getStatus, RectXMLIF* status);
};

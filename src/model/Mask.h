/*
 * Describes a mask of four float edges to the generic entity templates. MaskSettings holds the
 * values and implements both the set and the get interface over them, and its ForEachField list
 * ties each edge's label to its member and accessors. The status and command sides carry no
 * values; their types exist to fill the template arguments that EntityRecord and EntityHandler
 * take.
 */
#pragma once

#include "model/Entity.h"

class Command;

// The four edges of a picture-in-picture window's mask: how far the picture is masked from each side.
class MaskXMLIF : public XMLIF {};

class MaskSetIF {
public:
    virtual ~MaskSetIF() = default;
    virtual int SetLeft(float value) = 0;
    virtual int SetRight(float value) = 0;
    virtual int SetTop(float value) = 0;
    virtual int SetBottom(float value) = 0;
};

class MaskGetIF {
public:
    virtual ~MaskGetIF() = default;
    virtual float GetLeft() const = 0;
    virtual float GetRight() const = 0;
    virtual float GetTop() const = 0;
    virtual float GetBottom() const = 0;
};

// Empty because the mask reports no status value, yet a type of its own, so it cannot be mixed up
// with another entity's status interface.
class MaskSetStatusIF {
public:
    virtual ~MaskSetStatusIF() = default;
};

class MaskGetStatusIF {
public:
    virtual ~MaskGetStatusIF() = default;
};

class MaskCmdIF {
public:
    virtual ~MaskCmdIF() = default;
};

class MaskSettings : public EntityRecord<MaskSettings, MaskXMLIF, MaskSetIF, MaskGetIF, RecordKind::Settings> {
public:
    // The defaults let a parent hold the record as a plain member. The instance argument does not
    // reach the record's number; call Init to give it one other than 0.
    explicit MaskSettings(unsigned char instance = 0, eDataLabel label = DL_PipMask);
    void Init(unsigned char instance, eDataLabel label);

    int SetLeft(float value) override;
    int SetRight(float value) override;
    int SetTop(float value) override;
    int SetBottom(float value) override;
    // The getters hand out the bare value, so a caller cannot tell from them whether the edge was
    // flagged.
    float GetLeft() const override { return m_Left.value; }
    float GetRight() const override { return m_Right.value; }
    float GetTop() const override { return m_Top.value; }
    float GetBottom() const override { return m_Bottom.value; }

    void Print() const;
    void TraceToXML() { DebugPrint(1000, "MaskSettings::ToXML\n"); }

    // One row per edge, each naming the label, member, setter and getter of the same edge. A new
    // edge needs a row here besides its member and accessors, or code that walks this list will
    // not see it.
    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::Float>(DL_MaskLeft, &MaskSettings::m_Left, &MaskSetIF::SetLeft, &MaskGetIF::GetLeft));
        v(Field<codec::Float>(DL_MaskRight, &MaskSettings::m_Right, &MaskSetIF::SetRight, &MaskGetIF::GetRight));
        v(Field<codec::Float>(DL_MaskTop, &MaskSettings::m_Top, &MaskSetIF::SetTop, &MaskGetIF::GetTop));
        v(Field<codec::Float>(DL_MaskBottom, &MaskSettings::m_Bottom, &MaskSetIF::SetBottom, &MaskGetIF::GetBottom));
    }

private:
    void StoreZeros();

    Flagged<float> m_Left;
    Flagged<float> m_Right;
    Flagged<float> m_Top;
    Flagged<float> m_Bottom;
};

// Has no fields, only a number and a label; here the instance passed in is kept, unlike in
// MaskSettings.
class MaskStatus : public EntityRecord<MaskStatus, MaskXMLIF, MaskSetStatusIF, MaskGetStatusIF, RecordKind::Status> {
public:
    explicit MaskStatus(unsigned char instance = 0, eDataLabel label = DL_PipMask) : EntityRecord(instance, label) {}
};

class MaskHandler
    : public EntityHandler<MaskHandler, MaskSettings, MaskStatus, MaskXMLIF, MaskSetIF, MaskSetStatusIF, MaskCmdIF> {
public:
    // As for the rectangle: the result names the last element the message did not carry.
    static constexpr SettingsResult kSettingsResult = SettingsResult::LastMissingRead;

    explicit MaskHandler(unsigned char instance = 0, eDataLabel label = DL_PipMask) : EntityHandler(instance, label) {}

    // The mask has no console word of its own: every command that reaches it is refused.
    int ProcessCmd(Command* command, MaskCmdIF* cmd, MaskSetIF* set, MaskGetIF* get, MaskXMLIF* settings,
                   MaskSetStatusIF* setStatus, MaskGetStatusIF* getStatus, MaskXMLIF* status);
};

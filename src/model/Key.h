/*
 * Models one keyer as a settings record, a status record and a handler that carries messages and
 * console commands to them. Both records pair their values with set flags and describe their
 * fields in a table, ForEachField, which ties each member to an interface setter and getter, so
 * copying, comparing and XML work from the same rows. The alpha and fill sources are child
 * records, listed in a second table and reached through matching accessors in every interface. The
 * handler is given the set, get, command and XML views as arguments. The closing functions work
 * out where the chroma cursor may go, asking an installed frame object or a fixed fallback.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"
#include "model/Rect.h"
#include "model/Src.h"

// Only pointers to it appear below, so the declaration is enough and users of this header are
// spared its definition.
class Command;

// One keyer of a bank: its cut (alpha) and fill sources, luma/linear settings and the chroma keyer.
class KeyXMLIF : public XMLIF {
public:
    // In both records below these accessors return the address of a member. The pointer therefore
    // lives as long as the record and must not be deleted by the caller.
    virtual SrcXMLIF* GetAlphaSrcXMLIF() = 0;
    virtual SrcXMLIF* GetFillSrcXMLIF() = 0;
};

// The write side of a keyer's settings. The field table of KeySettings holds pointers to these
// methods, so one row can write to the record or to any other implementer, and changing a
// signature here also means changing its row. The int results are status codes, not the values
// stored.
class KeySetIF {
public:
    virtual ~KeySetIF() = default;
    // StartChunk and EndChunk mark the beginning and end of a group of setter calls. They return 0
    // by default and do nothing, so an implementer that has no use for grouping need not override
    // them.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual SrcSetIF* GetAlphaSrcSetIF() = 0;
    virtual SrcSetIF* GetFillSrcSetIF() = 0;
    virtual int SetClip(float value) = 0;
    virtual int SetGain(float value) = 0;
    virtual int SetOpacity(float value) = 0;
    virtual int SetType(KeyType value) = 0;
    virtual int SetFillType(KeyFillType value) = 0;
    virtual int SetMatteY(unsigned short value) = 0;
    virtual int SetMatteCr(unsigned short value) = 0;
    virtual int SetMatteCb(unsigned short value) = 0;
    virtual int SetPSTMode(unsigned char value) = 0;
    virtual int SetPGMMode(unsigned char value) = 0;
    virtual int SetPIPMode(Mode value) = 0;
    virtual int SetDVEMode(Mode value) = 0;
    virtual int SetAlphaLastBtn(int value) = 0;
    virtual int SetFillLastBtn(int value) = 0;
    virtual int SetChromaKeyMode(Mode value) = 0;
    virtual int SetHue(unsigned short value) = 0;
    virtual int SetChromaRamp(unsigned short value) = 0;
    virtual int SetChromaClip(unsigned short value) = 0;
    virtual int SetChromaOpacity(float value) = 0;
    virtual int SetSatClip(float value) = 0;
    virtual int SetSatGain(unsigned short value) = 0;
    virtual int SetSpillSuppression(float value) = 0;
    virtual int SetShadowSuppression(float value) = 0;
    virtual int SetHighlightSuppression(float value) = 0;
    virtual int SetLuma(float value) = 0;
    virtual int SetSaturation(float value) = 0;
};

// The read side of the same settings, with one getter for each setter above. The value getters are
// const but the two source accessors are not, because they hand out a pointer through which the
// source's own methods are called. Through a const KeyGetIF a caller can read the keyer's values
// but cannot descend to its sources.
class KeyGetIF {
public:
    virtual ~KeyGetIF() = default;
    virtual SrcGetIF* GetAlphaSrcGetIF() = 0;
    virtual SrcGetIF* GetFillSrcGetIF() = 0;
    virtual float GetClip() const = 0;
    virtual float GetGain() const = 0;
    virtual float GetOpacity() const = 0;
    virtual KeyType GetType() const = 0;
    virtual KeyFillType GetFillType() const = 0;
    virtual unsigned short GetMatteY() const = 0;
    virtual unsigned short GetMatteCr() const = 0;
    virtual unsigned short GetMatteCb() const = 0;
    virtual unsigned char GetPSTMode() const = 0;
    virtual unsigned char GetPGMMode() const = 0;
    virtual Mode GetPIPMode() const = 0;
    virtual Mode GetDVEMode() const = 0;
    virtual int GetAlphaLastBtn() const = 0;
    virtual int GetFillLastBtn() const = 0;
    virtual Mode GetChromaKeyMode() const = 0;
    virtual unsigned short GetHue() const = 0;
    virtual unsigned short GetChromaRamp() const = 0;
    virtual unsigned short GetChromaClip() const = 0;
    virtual float GetChromaOpacity() const = 0;
    virtual float GetSatClip() const = 0;
    virtual unsigned short GetSatGain() const = 0;
    virtual float GetSpillSuppression() const = 0;
    virtual float GetShadowSuppression() const = 0;
    virtual float GetHighlightSuppression() const = 0;
    virtual float GetLuma() const = 0;
    virtual float GetSaturation() const = 0;
};

// The keyer's commands are performed by the frame; the controller only forwards them.
class KeyCmdIF {
public:
    virtual ~KeyCmdIF() = default;
    virtual SrcCmdIF* GetAlphaSrcCmdIF() = 0;
    virtual SrcCmdIF* GetFillSrcCmdIF() = 0;
    virtual int AutoTrans() = 0;
    virtual int Cut() = 0;
    virtual int SetAutoHueModeCmd(Mode mode) = 0;
    virtual int SetCursorXLocation(unsigned short x) = 0;
    virtual int SetCursorYLocation(unsigned short y) = 0;
    virtual int SetCursorLocation(unsigned short x, unsigned short y) = 0;
    virtual int ReadColorAndApplyToChromaKeyer() = 0;
};

// The write side of the keyer's status. Unlike KeySetIF it has no chunk calls, so
// KeyStatus::CallIF reaches a target as separate setter calls with no bracket around them.
class KeySetStatusIF {
public:
    virtual ~KeySetStatusIF() = default;
    virtual int SetAutoHueMode(Mode value) = 0;
    virtual int SetChromaY(unsigned short value) = 0;
    virtual int SetChromaCr(unsigned short value) = 0;
    virtual int SetChromaCb(unsigned short value) = 0;
    virtual int SetCursorX(unsigned short value) = 0;
    virtual int SetCursorY(unsigned short value) = 0;
    virtual SrcSetStatusIF* GetAlphaSrcSetStatusIF() = 0;
    virtual SrcSetStatusIF* GetFillSrcSetStatusIF() = 0;
    virtual int SetAutoTransInProgress(unsigned char value) = 0;
    virtual int SetIgnoreMETrans(unsigned char value) = 0;
};

// The read side of the keyer's status. KeyStatus::DiffAndCallIF uses these getters to learn what
// the other side already holds, and leaves out the setter calls that would change nothing.
class KeyGetStatusIF {
public:
    virtual ~KeyGetStatusIF() = default;
    virtual Mode GetAutoHueMode() const = 0;
    virtual unsigned short GetChromaY() const = 0;
    virtual unsigned short GetChromaCr() const = 0;
    virtual unsigned short GetChromaCb() const = 0;
    virtual unsigned short GetCursorX() const = 0;
    virtual unsigned short GetCursorY() const = 0;
    virtual SrcGetStatusIF* GetAlphaSrcGetStatusIF() = 0;
    virtual SrcGetStatusIF* GetFillSrcGetStatusIF() = 0;
    virtual unsigned char GetAutoTransInProgress() const = 0;
    virtual unsigned char GetIgnoreMETrans() const = 0;
};

// The settings record. It passes itself to EntityRecord as a template argument, which lets the
// base find the static tables below without virtual calls. A new setting takes a flagged member, a
// setter and getter in both interfaces, and a row in ForEachField; code driven by the table passes
// over a member that has no row. It also has to be given its place in one of the two groups of
// tag_eKeyEnables.
class KeySettings : public EntityRecord<KeySettings, KeyXMLIF, KeySetIF, KeyGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "KeySettings";
    // The groups of flags that memory registers store and recall separately; the sources belong to neither.
    enum tag_eKeyEnables : int {
        KEY_ENABLES_BUS_MODES = 0, // on preset, on program
        KEY_ENABLES_KEYER = 1,     // every other field
    };

    // Explicit, so that a bare number is not silently converted into a temporary record where a
    // KeySettings is expected.
    explicit KeySettings(unsigned char number = 0);
    // Renumbers the keyer and stores every initial value but the last buttons, flagged.
    void Init(unsigned char number);

    // Copies every value and flag of another keyer, its sources included; the keyer number stays.
    int SetKeySettings(const KeySettings* other);

    // CallIF brackets the target; DiffAndCallIF does not.
    static constexpr CallPolicy kCallPolicy{.batch = true};

    using EntityRecord::AnythingSet;
    // The group calls work on one part of the flags, so the bus modes can be marked or cleared for
    // a recall while the rest of the keyer's flags stay as they were. The flags of the two sources
    // are outside both groups and have to be handled on the source records.
    void SetEnables(tag_eKeyEnables group);
    void UnSetEnables(tag_eKeyEnables group);
    // Declaring an overload here would hide the base class's AnythingSet; the using-declaration
    // above keeps both forms callable.
    bool AnythingSet(tag_eKeyEnables group) const;

    // The set, get and XML accessors of a source return the same member seen through different
    // interfaces. What is written through the set view is at once visible through the get view,
    // and no copy is made.
    SrcSetIF* GetAlphaSrcSetIF() override { return &m_AlphaSrc; }
    SrcSetIF* GetFillSrcSetIF() override { return &m_FillSrc; }
    SrcGetIF* GetAlphaSrcGetIF() override { return &m_AlphaSrc; }
    SrcGetIF* GetFillSrcGetIF() override { return &m_FillSrc; }
    SrcXMLIF* GetAlphaSrcXMLIF() override { return &m_AlphaSrc; }
    SrcXMLIF* GetFillSrcXMLIF() override { return &m_FillSrc; }
    // The source records themselves, for the live keyer built over them.
    SrcSettings* GetAlphaSrcSettings() { return &m_AlphaSrc; }
    SrcSettings* GetFillSrcSettings() { return &m_FillSrc; }

    // The setters pass the value on to Store as it comes, together with the member it belongs to.
    // None of them checks a range; the limits of the enumerated settings are stated in
    // ForEachField, so a direct caller has to bring a valid value.
    int SetClip(float value) override { return Store(m_Clip, value); }
    int SetGain(float value) override { return Store(m_Gain, value); }
    int SetOpacity(float value) override { return Store(m_Opacity, value); }
    int SetType(KeyType value) override { return Store(m_Type, value); }
    int SetFillType(KeyFillType value) override { return Store(m_FillType, value); }
    int SetMatteY(unsigned short value) override { return Store(m_MatteY, value); }
    int SetMatteCr(unsigned short value) override { return Store(m_MatteCr, value); }
    int SetMatteCb(unsigned short value) override { return Store(m_MatteCb, value); }
    int SetPSTMode(unsigned char value) override { return Store(m_PSTMode, value); }
    int SetPGMMode(unsigned char value) override { return Store(m_PGMMode, value); }
    int SetPIPMode(Mode value) override { return Store(m_PIPMode, value); }
    int SetDVEMode(Mode value) override { return Store(m_DVEMode, value); }
    int SetAlphaLastBtn(int value) override { return Store(m_AlphaLastBtn, value); }
    int SetFillLastBtn(int value) override { return Store(m_FillLastBtn, value); }
    int SetChromaKeyMode(Mode value) override { return Store(m_ChromaKeyMode, value); }
    int SetHue(unsigned short value) override { return Store(m_Hue, value); }
    int SetChromaRamp(unsigned short value) override { return Store(m_ChromaRamp, value); }
    int SetChromaClip(unsigned short value) override { return Store(m_ChromaClip, value); }
    int SetChromaOpacity(float value) override { return Store(m_ChromaOpacity, value); }
    int SetSatClip(float value) override { return Store(m_SatClip, value); }
    int SetSatGain(unsigned short value) override { return Store(m_SatGain, value); }
    int SetSpillSuppression(float value) override { return Store(m_SpillSuppression, value); }
    int SetShadowSuppression(float value) override { return Store(m_ShadowSuppression, value); }
    int SetHighlightSuppression(float value) override { return Store(m_HighlightSuppression, value); }
    int SetLuma(float value) override { return Store(m_Luma, value); }
    int SetSaturation(float value) override { return Store(m_Saturation, value); }

    // The getters return the value part without looking at the set flag. A result therefore does
    // not tell whether the setting was ever stored; a caller who needs to know that has to ask for
    // the flags, for example with AnythingSet.
    float GetClip() const override { return m_Clip.value; }
    float GetGain() const override { return m_Gain.value; }
    float GetOpacity() const override { return m_Opacity.value; }
    KeyType GetType() const override { return m_Type.value; }
    KeyFillType GetFillType() const override { return m_FillType.value; }
    unsigned short GetMatteY() const override { return m_MatteY.value; }
    unsigned short GetMatteCr() const override { return m_MatteCr.value; }
    unsigned short GetMatteCb() const override { return m_MatteCb.value; }
    unsigned char GetPSTMode() const override { return m_PSTMode.value; }
    unsigned char GetPGMMode() const override { return m_PGMMode.value; }
    Mode GetPIPMode() const override { return m_PIPMode.value; }
    Mode GetDVEMode() const override { return m_DVEMode.value; }
    int GetAlphaLastBtn() const override { return m_AlphaLastBtn.value; }
    int GetFillLastBtn() const override { return m_FillLastBtn.value; }
    Mode GetChromaKeyMode() const override { return m_ChromaKeyMode.value; }
    unsigned short GetHue() const override { return m_Hue.value; }
    unsigned short GetChromaRamp() const override { return m_ChromaRamp.value; }
    unsigned short GetChromaClip() const override { return m_ChromaClip.value; }
    float GetChromaOpacity() const override { return m_ChromaOpacity.value; }
    float GetSatClip() const override { return m_SatClip.value; }
    unsigned short GetSatGain() const override { return m_SatGain.value; }
    float GetSpillSuppression() const override { return m_SpillSuppression.value; }
    float GetShadowSuppression() const override { return m_ShadowSuppression.value; }
    float GetHighlightSuppression() const override { return m_HighlightSuppression.value; }
    float GetLuma() const override { return m_Luma.value; }
    float GetSaturation() const override { return m_Saturation.value; }

    // Field order: setters, CallIF, DiffAndCallIF, ToXML and the order in which a message is applied.
    template <class V>
    static void ForEachField(V&& v) {
        // A row names the codec for the XML form, the element name, the member, and the setter and
        // getter. The last two are pointers to interface methods, not to KeySettings methods, so
        // the same row can read this record's member and then call the setter of a different
        // object. The visitor has to be generic, since the member type changes from row to row.
        v(Field<codec::Float>(DL_Clip, &KeySettings::m_Clip, &KeySetIF::SetClip, &KeyGetIF::GetClip).Traced("SetClip"));
        v(Field<codec::Float>(DL_Gain, &KeySettings::m_Gain, &KeySetIF::SetGain, &KeyGetIF::GetGain).Traced("SetGain"));
        v(Field<codec::Float>(DL_Opacity, &KeySettings::m_Opacity, &KeySetIF::SetOpacity, &KeyGetIF::GetOpacity)
              .Traced("SetOpacity"));
        // The codec carries a plain 32-bit integer, far wider than the enumeration, so the row
        // adds the bounds 0 and 1. A key type with a higher value would need the upper bound
        // raised here as well.
        v(Field<codec::INT32>(DL_Type_193, &KeySettings::m_Type, &KeySetIF::SetType, &KeyGetIF::GetType)
              .Traced("SetType")
              .Clamp(0, 1, 0));
        // The upper bound is 3 here, giving four fill types against the two key types of the row
        // above.
        v(Field<codec::INT32>(DL_FillType, &KeySettings::m_FillType, &KeySetIF::SetFillType, &KeyGetIF::GetFillType)
              .Traced("SetFillType")
              .Clamp(0, 3, 0));
        v(Field<codec::UINT16>(DL_MatteY, &KeySettings::m_MatteY, &KeySetIF::SetMatteY, &KeyGetIF::GetMatteY)
              .Traced("SetMatteY"));
        v(Field<codec::UINT16>(DL_MatteCr, &KeySettings::m_MatteCr, &KeySetIF::SetMatteCr, &KeyGetIF::GetMatteCr)
              .Traced("SetMatteCr"));
        v(Field<codec::UINT16>(DL_MatteCb, &KeySettings::m_MatteCb, &KeySetIF::SetMatteCb, &KeyGetIF::GetMatteCb)
              .Traced("SetMatteCb"));
        // This row and the next are the two settings of KEY_ENABLES_BUS_MODES. They travel as
        // bytes and have no Clamp, so the table puts no narrower limit on them than the 0 to 255
        // of the type.
        v(Field<codec::UINT8>(DL_PSTMode, &KeySettings::m_PSTMode, &KeySetIF::SetPSTMode, &KeyGetIF::GetPSTMode)
              .Traced("SetPSTMode"));
        v(Field<codec::UINT8>(DL_PGMMode, &KeySettings::m_PGMMode, &KeySetIF::SetPGMMode, &KeyGetIF::GetPGMMode)
              .Traced("SetPGMMode"));
        v(Field<codec::INT32>(DL_PIPMode, &KeySettings::m_PIPMode, &KeySetIF::SetPIPMode, &KeyGetIF::GetPIPMode)
              .Traced("SetPIPMode")
              .Clamp(0, 1, 0));
        // Counted lets a failure of this setter reach the result of applying settings, because
        // KeyHandler asks for CountedFieldsOnly. A failure in an uncounted row, such as the PIP
        // mode above, is not reported that way.
        v(Field<codec::INT32>(DL_DVEMode, &KeySettings::m_DVEMode, &KeySetIF::SetDVEMode, &KeyGetIF::GetDVEMode)
              .Traced("SetDVEMode")
              .Clamp(0, 1, 0)
              .Counted());
        v(Field<codec::INT32>(DL_AlphaBtn, &KeySettings::m_AlphaLastBtn, &KeySetIF::SetAlphaLastBtn,
                              &KeyGetIF::GetAlphaLastBtn)
              .Traced("SetAlphaLastBtn"));
        v(Field<codec::INT32>(DL_FillBtn, &KeySettings::m_FillLastBtn, &KeySetIF::SetFillLastBtn,
                              &KeyGetIF::GetFillLastBtn)
              .Traced("SetFillLastBtn"));
        // The second counted row. It has to stay below the DVE mode: the rows are applied in
        // order, and when both fail it is the chroma-key mode's code that is returned. Swapping
        // the two rows would change the reported error.
        v(Field<codec::INT32>(DL_ChrMode, &KeySettings::m_ChromaKeyMode, &KeySetIF::SetChromaKeyMode,
                              &KeyGetIF::GetChromaKeyMode)
              .Clamp(0, 1, 0)
              .Counted());
        v(Field<codec::UINT16>(DL_Hue_208, &KeySettings::m_Hue, &KeySetIF::SetHue, &KeyGetIF::GetHue));
        v(Field<codec::UINT16>(DL_ChrRamp, &KeySettings::m_ChromaRamp, &KeySetIF::SetChromaRamp,
                               &KeyGetIF::GetChromaRamp));
        v(Field<codec::UINT16>(DL_ChrClip, &KeySettings::m_ChromaClip, &KeySetIF::SetChromaClip,
                               &KeyGetIF::GetChromaClip));
        v(Field<codec::Float>(DL_ChrOpacity, &KeySettings::m_ChromaOpacity, &KeySetIF::SetChromaOpacity,
                              &KeyGetIF::GetChromaOpacity));
        v(Field<codec::Float>(DL_SatClip, &KeySettings::m_SatClip, &KeySetIF::SetSatClip, &KeyGetIF::GetSatClip));
        v(Field<codec::UINT16>(DL_SatGain, &KeySettings::m_SatGain, &KeySetIF::SetSatGain, &KeyGetIF::GetSatGain));
        v(Field<codec::Float>(DL_SpillSupp, &KeySettings::m_SpillSuppression, &KeySetIF::SetSpillSuppression,
                              &KeyGetIF::GetSpillSuppression));
        v(Field<codec::Float>(DL_ShadowSupp, &KeySettings::m_ShadowSuppression, &KeySetIF::SetShadowSuppression,
                              &KeyGetIF::GetShadowSuppression));
        v(Field<codec::Float>(DL_HilightSupp, &KeySettings::m_HighlightSuppression,
                              &KeySetIF::SetHighlightSuppression, &KeyGetIF::GetHighlightSuppression));
        v(Field<codec::Float>(DL_Luma, &KeySettings::m_Luma, &KeySetIF::SetLuma, &KeyGetIF::GetLuma));
        v(Field<codec::Float>(DL_Sat_218, &KeySettings::m_Saturation, &KeySetIF::SetSaturation,
                              &KeyGetIF::GetSaturation));
    }

    template <class V>
    static void ForEachChild(V&& v) {
        // Each child is given by its member and by the interface accessors that find the matching
        // source in another keyer, so that alpha is paired with alpha and fill with fill. Both
        // children have the same type, so a mix-up of the accessors between the rows would still
        // compile.
        v(Child(&KeySettings::m_AlphaSrc, &KeySetIF::GetAlphaSrcSetIF, &KeyGetIF::GetAlphaSrcGetIF, "ASRC"));
        v(Child(&KeySettings::m_FillSrc, &KeySetIF::GetFillSrcSetIF, &KeyGetIF::GetFillSrcGetIF, "FSRC"));
    }

private:
    // Calls onFlag with the set flag of every field of the group.
    template <class Self, class OnFlag>
    static void VisitGroup(Self& self, tag_eKeyEnables group, OnFlag&& onFlag);

    // Each setting keeps its value and its set flag together. The value stays readable while the
    // flag is clear; the flag decides whether the setting takes part in a copy.
    Flagged<float> m_Clip;
    Flagged<float> m_Gain;
    Flagged<float> m_Opacity;
    Flagged<KeyType> m_Type;
    Flagged<KeyFillType> m_FillType;
    Flagged<unsigned short> m_MatteY;
    Flagged<unsigned short> m_MatteCr;
    Flagged<unsigned short> m_MatteCb;
    Flagged<unsigned char> m_PSTMode;
    Flagged<unsigned char> m_PGMMode;
    Flagged<Mode> m_PIPMode;
    Flagged<Mode> m_DVEMode;
    Flagged<int> m_AlphaLastBtn;
    Flagged<int> m_FillLastBtn;
    Flagged<Mode> m_ChromaKeyMode;
    Flagged<unsigned short> m_Hue;
    Flagged<unsigned short> m_ChromaRamp;
    Flagged<unsigned short> m_ChromaClip;
    Flagged<float> m_ChromaOpacity;
    Flagged<float> m_SatClip;
    Flagged<unsigned short> m_SatGain;
    Flagged<float> m_SpillSuppression;
    Flagged<float> m_ShadowSuppression;
    Flagged<float> m_HighlightSuppression;
    Flagged<float> m_Luma;
    Flagged<float> m_Saturation;

    // Both sources are built with number 0, so the section name is what tells them apart. The same
    // names are given to the source handlers in KeyHandler.
    SrcSettings m_AlphaSrc{0, DL_AlphaSrc};
    SrcSettings m_FillSrc{0, DL_FillSrc};
};

// The status record, built like KeySettings from flagged members and a field table. It declares
// its own CallIF and DiffAndCallIF, which hide any of the same name in the base, and both end in
// CallFields, differing only in whether there is something to compare with.
class KeyStatus : public EntityRecord<KeyStatus, KeyXMLIF, KeySetStatusIF, KeyGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "KeyStatus";
    explicit KeyStatus(unsigned char number = 0);
    void Init(unsigned char number);

    // The sources' status records hold no field, so copying covers the keyer's own eight fields only.
    int CallIF(KeySetStatusIF* target) const { return CallFields(target, nullptr); }
    // The null check belongs here because CallFields takes a null current to mean that no
    // comparison is wanted. Without it, a diff against nothing would turn into a full copy instead
    // of an error.
    int DiffAndCallIF(KeySetStatusIF* target, KeyGetStatusIF* current) const {
        return current == nullptr ? SYS_NULL_ARGUMENT : CallFields(target, current);
    }

    // As in KeySettings, the accessors of one source are different views of the same member, owned
    // by this record.
    SrcSetStatusIF* GetAlphaSrcSetStatusIF() override { return &m_AlphaSrc; }
    SrcSetStatusIF* GetFillSrcSetStatusIF() override { return &m_FillSrc; }
    SrcGetStatusIF* GetAlphaSrcGetStatusIF() override { return &m_AlphaSrc; }
    SrcGetStatusIF* GetFillSrcGetStatusIF() override { return &m_FillSrc; }
    SrcXMLIF* GetAlphaSrcXMLIF() override { return &m_AlphaSrc; }
    SrcXMLIF* GetFillSrcXMLIF() override { return &m_FillSrc; }
    SrcStatus* GetAlphaSrcStatus() { return &m_AlphaSrc; }
    SrcStatus* GetFillSrcStatus() { return &m_FillSrc; }

    // These setters also store without a range check; the bounds of the auto-hue mode appear only
    // in its table row.
    int SetAutoHueMode(Mode value) override { return Store(m_AutoHueMode, value); }
    int SetChromaY(unsigned short value) override { return Store(m_ChromaY, value); }
    int SetChromaCr(unsigned short value) override { return Store(m_ChromaCr, value); }
    int SetChromaCb(unsigned short value) override { return Store(m_ChromaCb, value); }
    int SetCursorX(unsigned short value) override { return Store(m_CursorX, value); }
    int SetCursorY(unsigned short value) override { return Store(m_CursorY, value); }
    int SetAutoTransInProgress(unsigned char value) override { return Store(m_AutoTransInProgress, value); }
    int SetIgnoreMETrans(unsigned char value) override { return Store(m_IgnoreMETrans, value); }

    Mode GetAutoHueMode() const override { return m_AutoHueMode.value; }
    unsigned short GetChromaY() const override { return m_ChromaY.value; }
    unsigned short GetChromaCr() const override { return m_ChromaCr.value; }
    unsigned short GetChromaCb() const override { return m_ChromaCb.value; }
    unsigned short GetCursorX() const override { return m_CursorX.value; }
    unsigned short GetCursorY() const override { return m_CursorY.value; }
    unsigned char GetAutoTransInProgress() const override { return m_AutoTransInProgress.value; }
    unsigned char GetIgnoreMETrans() const override { return m_IgnoreMETrans.value; }

    // The order of the rows is the order in which CallFields calls a target's setters: the
    // transition flags, the auto-hue mode, the chroma colour, then the cursor with X before Y.
    template <class V>
    static void ForEachField(V&& v) {
        v(Field<codec::UINT8>(DL_AutoTransIP, &KeyStatus::m_AutoTransInProgress,
                              &KeySetStatusIF::SetAutoTransInProgress, &KeyGetStatusIF::GetAutoTransInProgress)
              .Traced("SetAutoTransInProgress"));
        v(Field<codec::UINT8>(DL_IgnoreME, &KeyStatus::m_IgnoreMETrans, &KeySetStatusIF::SetIgnoreMETrans,
                              &KeyGetStatusIF::GetIgnoreMETrans)
              .Traced("SetIgnoreMETrans"));
        // The mode travels as a 32-bit integer, so the row bounds it to 0 and 1. The other status
        // rows are plain bytes and 16-bit numbers and carry no bounds.
        v(Field<codec::INT32>(DL_AutoHueMode, &KeyStatus::m_AutoHueMode, &KeySetStatusIF::SetAutoHueMode,
                              &KeyGetStatusIF::GetAutoHueMode)
              .Traced("SetAutoHueMode")
              .Clamp(0, 1, 0));
        v(Field<codec::UINT16>(DL_ChromaY, &KeyStatus::m_ChromaY, &KeySetStatusIF::SetChromaY,
                               &KeyGetStatusIF::GetChromaY)
              .Traced("SetChromaY"));
        v(Field<codec::UINT16>(DL_ChromaCr, &KeyStatus::m_ChromaCr, &KeySetStatusIF::SetChromaCr,
                               &KeyGetStatusIF::GetChromaCr)
              .Traced("SetChromaCr"));
        v(Field<codec::UINT16>(DL_ChromaCb, &KeyStatus::m_ChromaCb, &KeySetStatusIF::SetChromaCb,
                               &KeyGetStatusIF::GetChromaCb)
              .Traced("SetChromaCb"));
        v(Field<codec::UINT16>(DL_CursorX, &KeyStatus::m_CursorX, &KeySetStatusIF::SetCursorX,
                               &KeyGetStatusIF::GetCursorX)
              .Traced("SetCursorX"));
        v(Field<codec::UINT16>(DL_CursorY, &KeyStatus::m_CursorY, &KeySetStatusIF::SetCursorY,
                               &KeyGetStatusIF::GetCursorY)
              .Traced("SetCursorY"));
    }

    // The sources are listed for the code that walks children, although CallFields never visits
    // this table.
    template <class V>
    static void ForEachChild(V&& v) {
        v(Child(&KeyStatus::m_AlphaSrc, &KeySetStatusIF::GetAlphaSrcSetStatusIF,
                &KeyGetStatusIF::GetAlphaSrcGetStatusIF, "ASRC"));
        v(Child(&KeyStatus::m_FillSrc, &KeySetStatusIF::GetFillSrcSetStatusIF,
                &KeyGetStatusIF::GetFillSrcGetStatusIF, "FSRC"));
    }

private:
    // Sends the set fields to the target, and with a current object leaves out those whose value
    // it already has. For example, with cursor X set to 960, cursor Y set to 540 and nothing else
    // set, a current object at 960 and 500 leads to the single call SetCursorY(540); without a
    // current object both cursor setters are called. The set flags are not cleared, so a second
    // call without a current object sends the same fields again.
    int CallFields(KeySetStatusIF* target, KeyGetStatusIF* current) const {
        // Checked before the visit, since each row calls its setter through this pointer.
        if (target == nullptr)
            return SYS_NULL_ARGUMENT;
        // Remains SYS_OK when no field is set or when each set field already matches.
        int result = SYS_OK;
        ForEachField([&](const auto& f) {
            // The row holds a pointer to member, so it is applied to this record here; the lambda
            // is generic because the rows have different value types.
            const auto& field = this->*(f.member);
            // The flag is tested first, so the current object is not asked about unset fields, and
            // the null test has to come before the getter call. The return leaves only the lambda,
            // and the visit goes on with the next row.
            if (!field.set || (current != nullptr && field.value == (current->*(f.getter))()))
                return;
            // A failing setter does not end the visit. The remaining fields are still sent, and
            // Keep merges each code into the one result.
            entity_detail::Keep(result, (target->*(f.setter))(field.value));
        });
        return result;
    }

    // The two transition flags are declared in the opposite order to their table rows. The table
    // decides, so the auto-transition flag is sent before this one.
    Flagged<unsigned char> m_IgnoreMETrans;
    Flagged<unsigned char> m_AutoTransInProgress;
    Flagged<Mode> m_AutoHueMode;
    Flagged<unsigned short> m_ChromaY;
    Flagged<unsigned short> m_ChromaCr;
    Flagged<unsigned short> m_ChromaCb;
    Flagged<unsigned short> m_CursorX;
    Flagged<unsigned short> m_CursorY;

    SrcStatus m_AlphaSrc{0, DL_AlphaSrc};
    SrcStatus m_FillSrc{0, DL_FillSrc};
};

// Applies messages and console commands to a keyer whose objects are handed in with each call. Its
// own members are the bank and one handler for each source; it declares no keyer values, so the
// caller has to pass views that belong to the same keyer.
class KeyHandler
    : public EntityHandler<KeyHandler, KeySettings, KeyStatus, KeyXMLIF, KeySetIF, KeySetStatusIF, KeyCmdIF> {
public:
    // The defaults allow construction without arguments, as array elements need. The first
    // argument is the bank, so a single argument does not give the keyer number, unlike in the
    // constructors of the two records.
    KeyHandler(unsigned char bank = 0, unsigned char number = 0);

    unsigned char GetBank() const { return m_ucBank; }

    // Only a failing chroma-key mode, else a failing DVE mode, makes the result: the two fields counted, the
    // chroma-key mode applied after the DVE mode.
    static constexpr SettingsResult kSettingsResult = SettingsResult::CountedFieldsOnly;
    void TraceSettings() { DebugPrint(100, "KeyHandler::ProcessXMLSettings\n"); }
    // The sources take no commands.
    int ProcessXMLCommand(FrameDataStorage& store, KeyCmdIF* cmd);
    int ApplyCommands(FrameDataStorage& store, KeyCmdIF* cmd);

    // Pairs each source handler with the accessors that fetch its set, status, XML and command
    // views from the keyer's own. The command accessor is part of the row even though the keyer's
    // command processing does not go down to the sources.
    template <class V>
    static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&KeyHandler::m_AlphaSrc, &KeySetIF::GetAlphaSrcSetIF, &KeySetStatusIF::GetAlphaSrcSetStatusIF,
                       &KeyXMLIF::GetAlphaSrcXMLIF, &KeyCmdIF::GetAlphaSrcCmdIF, "ASRC"));
        v(ChildHandler(&KeyHandler::m_FillSrc, &KeySetIF::GetFillSrcSetIF, &KeySetStatusIF::GetFillSrcSetStatusIF,
                       &KeyXMLIF::GetFillSrcXMLIF, &KeyCmdIF::GetFillSrcCmdIF, "FSRC"));
    }

    // The console handlers share this argument list, so a command can be passed on with its
    // arguments unchanged: the first four act on or read the settings side, and the status views
    // follow.
    int ProcessCmd(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                   KeySetStatusIF* setStatus, KeyGetStatusIF* getStatus, KeyXMLIF* status);
    // HandleKEY, HandleKEYL and HandleKEYC are public, so they can be called directly as well as
    // from inside the class; HandleKEYSRC below is open to this class alone.
    int HandleKEY(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                  KeySetStatusIF* setStatus, KeyGetStatusIF* getStatus, KeyXMLIF* status);
    int HandleKEYL(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                   KeySetStatusIF* setStatus, KeyGetStatusIF* getStatus, KeyXMLIF* status);
    int HandleKEYC(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                   KeySetStatusIF* setStatus, KeyGetStatusIF* getStatus, KeyXMLIF* status);

private:
    int HandleKEYSRC(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                     KeySetStatusIF* setStatus, KeyGetStatusIF* getStatus, KeyXMLIF* status);

    // A keyer number has meaning only within a bank, so the handler keeps the bank beside it. The
    // class offers GetBank but no setter.
    unsigned char m_ucBank;
    // The section names have to match those of the source records in KeySettings and KeyStatus,
    // because the handler and the record must refer to the same section of a message.
    SrcHandler m_AlphaSrc{0, DL_AlphaSrc};
    SrcHandler m_FillSrc{0, DL_FillSrc};
};

// In a message from a frame whose settings predate the chroma keyer's own mode: when key `number`'s section (inside
// the store's current section) sets a key type, its chroma-key mode is forced off. The result is that of selecting
// the key's section.
int HandleSpecialKeyTypeSettings(FrameDataStorage& store, unsigned char number);

// What the chroma cursor's range needs from the rest of the frame model: the frame root answers from its DVE card
// records (the channel effect's DVEEffectSettings::GetIntermediateOWIN) and from its output format's video-format
// record (FormatGetHorActivePixels, FormatGetVertActiveLines). Until those exist, the console's and the GUI's form of
// GetCursorMinMax below asks KeyCursorFrameFallback; the frame root installs its own implementation in its place
// (SetKeyCursorFrame).
class KeyCursorFrameIF {
public:
    virtual ~KeyCursorFrameIF() = default;
    // Fills `window` with the output window of `channel` of DVE card `card` at the point its running transition has
    // reached; false when the model holds no such channel.
    virtual bool GetDVEOutputWindow(unsigned char card, unsigned char channel, RectSettings& window) = 0;
    // The output format's horizontal active pixels and vertical active lines.
    virtual void GetOutputActiveSize(unsigned short& pixels, unsigned short& lines) = 0;
};

// No DVE channel, and the 1920 by 1080 picture that the keyer's initial cursor (960, 540) centres on.
class KeyCursorFrameFallback : public KeyCursorFrameIF {
public:
    // Returning false leaves the window as the caller passed it, so its contents must not be taken
    // for a DVE window.
    bool GetDVEOutputWindow(unsigned char, unsigned char, RectSettings&) override { return false; }
    void GetOutputActiveSize(unsigned short& pixels, unsigned short& lines) override {
        // Halving these gives the initial cursor: 1920 / 2 = 960 and 1080 / 2 = 540.
        pixels = 1920;
        lines = 1080;
    }
};

// The frame root's answers for the form of GetCursorMinMax without a frame argument; null restores the fallback.
// Installed when the frame root is built, before other threads ask, and withdrawn when it goes.
void SetKeyCursorFrame(KeyCursorFrameIF* frame);

// The active size of the frame's output format as the installed frame root gives it, else the fallback's.
void GetFrameActiveSize(unsigned short& pixels, unsigned short& lines);

// The range in which the keyer's chroma cursor may be placed: the window of the DVE channel that feeds the keyer in
// DVE mode, else the whole active picture. Returns 0; SYS_NULL_ARGUMENT without a keyer, leaving the range untouched.
// Without a frame argument it asks the installed frame root, or the fallback.
int GetCursorMinMax(KeyGetIF* key, int& xMin, int& xMax, int& yMin, int& yMax);
// The frame comes by reference, so this form has no null frame to deal with, and a caller can ask
// about a particular frame without installing it first.
int GetCursorMinMax(KeyGetIF* key, KeyCursorFrameIF& frame, int& xMin, int& xMax, int& yMin, int& yMax);

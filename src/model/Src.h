/*
 * Describes one source selection: its interfaces, the record that stores it, and the handler that
 * applies messages and console lines to it. SrcSettings keeps each value in a Flagged member,
 * writes it through Store, and describes it once in a Field that ties together label, codec,
 * member, setter and getter. The two ForEach lists hand those descriptions to a visitor, one in
 * field order and one in the order of applying, and SrcHandler uses the latter. Console lines
 * reach the same setters through SrcSetIF. The free functions at the end map bucket numbers to
 * cards, screens and banks.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"

class Command;

// What one bus, key input, aux output or capture input shows; its parent names its section.
class SrcXMLIF : public XMLIF {};

class SrcSetIF {
public:
    virtual ~SrcSetIF() = default;
    // The chunk calls default to doing nothing and answering 0, so an implementer overrides them
    // only if it has to know where a group of changes begins and ends.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetSrcType(SrcType value) = 0;
    virtual int SetSrcBucket(unsigned char value) = 0;
    virtual int SetXPTInput(XPTInput value) = 0;
    virtual int SetTestPattern(eTestPattern value) = 0;
    virtual int SetMatteY(unsigned short value) = 0;
    virtual int SetMatteCr(unsigned short value) = 0;
    virtual int SetMatteCb(unsigned short value) = 0;
    virtual int SetMatteSrc(MatteColorSrc value) = 0;
    virtual int SetLocked(bool value) = 0;
};

class SrcGetIF {
public:
    virtual ~SrcGetIF() = default;
    virtual SrcType GetSrcType() const = 0;
    virtual unsigned char GetSrcBucket() const = 0;
    virtual XPTInput GetXPTInput() const = 0;
    virtual eTestPattern GetTestPattern() const = 0;
    virtual unsigned short GetMatteY() const = 0;
    virtual unsigned short GetMatteCr() const = 0;
    virtual unsigned short GetMatteCb() const = 0;
    virtual MatteColorSrc GetMatteSrc() const = 0;
    virtual bool GetLocked() const = 0;
};

class SrcSetStatusIF {
public:
    virtual ~SrcSetStatusIF() = default;
};

class SrcGetStatusIF {
public:
    virtual ~SrcGetStatusIF() = default;
};

class SrcCmdIF {
public:
    virtual ~SrcCmdIF() = default;
};

// The class passes itself to its base as a template argument, so the base can reach the static
// members and field lists here without virtual calls. A new value needs a member, a setter and
// getter, a Field, and an entry in both ForEach lists.
class SrcSettings : public EntityRecord<SrcSettings, SrcXMLIF, SrcSetIF, SrcGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "SrcSettings";
    static constexpr bool kBrackets = true;

    SrcSettings();
    SrcSettings(unsigned char instance, eDataLabel label);

    int SetSrcType(SrcType value) override { return Store(m_SrcType, value); }
    // This setter and the next are defined in the source file because they print the instance
    // number along with the value.
    int SetSrcBucket(unsigned char value) override;
    int SetXPTInput(XPTInput value) override;
    int SetTestPattern(eTestPattern value) override { return Store(m_TestPattern, value); }
    int SetMatteY(unsigned short value) override { return Store(m_MatteY, value); }
    int SetMatteCr(unsigned short value) override { return Store(m_MatteCr, value); }
    int SetMatteCb(unsigned short value) override { return Store(m_MatteCb, value); }
    int SetMatteSrc(MatteColorSrc value) override { return Store(m_MatteSrc, value); }
    int SetLocked(bool value) override { return Store(m_Locked, value); }

    SrcType GetSrcType() const override { return m_SrcType.value; }
    unsigned char GetSrcBucket() const override { return m_SrcBucket.value; }
    XPTInput GetXPTInput() const override { return m_XPTInput.value; }
    eTestPattern GetTestPattern() const override { return m_TestPattern.value; }
    unsigned short GetMatteY() const override { return m_MatteY.value; }
    unsigned short GetMatteCr() const override { return m_MatteCr.value; }
    unsigned short GetMatteCb() const override { return m_MatteCb.value; }
    MatteColorSrc GetMatteSrc() const override { return m_MatteSrc.value; }
    bool GetLocked() const override { return m_Locked.value; }

    void TraceToXML() { DebugPrint(100, "SrcSettings::ToXML\n"); }

private:
    // Before the tables that call them: a deduced return type must be known where it is first used.
    void SetDefaults(eDataLabel label);

    // Has no Traced name, and neither has Input: their setters print a trace line themselves. No
    // Clamp is given for the bucket either.
    static constexpr auto Bucket() {
        return Field<codec::UINT8>(DL_Bkt, &SrcSettings::m_SrcBucket, &SrcSetIF::SetSrcBucket,
                                   &SrcGetIF::GetSrcBucket);
    }
    // The range 0 to 71 holds both starting inputs, 19 and the capture input's 57. The console's
    // 'x' option has its own upper bound, XPT_NONE, so the two limits are kept separately.
    static constexpr auto Input() {
        return Field<codec::INT32>(DL_XPTInput, &SrcSettings::m_XPTInput, &SrcSetIF::SetXPTInput,
                                   &SrcGetIF::GetXPTInput)
            .Clamp(0, 71, 19);
    }
    // The limits 0 to 3 are repeated in the console's 't' option; a new source type has to be
    // allowed in both places.
    static constexpr auto Type() {
        return Field<codec::INT32>(DL_SrcType, &SrcSettings::m_SrcType, &SrcSetIF::SetSrcType, &SrcGetIF::GetSrcType)
            .Traced("SetSrcType")
            .Clamp(0, 3, 0);
    }
    // The console's 'p' option repeats the limits 0 to 16.
    static constexpr auto Pattern() {
        return Field<codec::INT32>(DL_TestPattern, &SrcSettings::m_TestPattern, &SrcSetIF::SetTestPattern,
                                   &SrcGetIF::GetTestPattern)
            .Traced("SetTestPattern")
            .Clamp(0, 16, 0);
    }
    static constexpr auto Y() {
        return Field<codec::UINT16>(DL_MatteY, &SrcSettings::m_MatteY, &SrcSetIF::SetMatteY, &SrcGetIF::GetMatteY)
            .Traced("SetMatteY");
    }
    static constexpr auto Cr() {
        return Field<codec::UINT16>(DL_MatteCr, &SrcSettings::m_MatteCr, &SrcSetIF::SetMatteCr, &SrcGetIF::GetMatteCr)
            .Traced("SetMatteCr");
    }
    static constexpr auto Cb() {
        return Field<codec::UINT16>(DL_MatteCb, &SrcSettings::m_MatteCb, &SrcSetIF::SetMatteCb, &SrcGetIF::GetMatteCb)
            .Traced("SetMatteCb");
    }
    // The lower limit is -1 and not 0 because -1 is the value a new record starts with; the
    // console's cbucket option takes the same -1 to 3.
    static constexpr auto Matte() {
        return Field<codec::INT32>(DL_MatteSrc_307, &SrcSettings::m_MatteSrc, &SrcSetIF::SetMatteSrc,
                                   &SrcGetIF::GetMatteSrc)
            .Clamp(-1, 3, 0);
    }
    // Any non-zero number locks; written as 0 or 1.
    static constexpr auto Lock() {
        return Field<codec::UINT16>(DL_Lock_118, &SrcSettings::m_Locked, &SrcSetIF::SetLocked, &SrcGetIF::GetLocked);
    }

public:
    // The visitor is called once per field, nine times in all, so it is used as an lvalue and not
    // forwarded: a forwarded temporary could be moved from at the first call.
    template <class V>
    static void ForEachField(V&& v) {
        v(Bucket());
        v(Input());
        v(Type());
        v(Pattern());
        v(Y());
        v(Cr());
        v(Cb());
        v(Matte());
        v(Lock());
    }

    // The order in which a message's elements are applied.
    template <class V>
    static void ForEachElementToApply(V&& v) {
        v(Bucket());
        v(Input());
        v(Pattern());
        v(Y());
        v(Cr());
        v(Cb());
        // The type comes after input, pattern and matte values, so whoever receives the calls has
        // the new details before the type that selects among them. This is the one difference from
        // ForEachField.
        v(Type());
        v(Matte());
        v(Lock());
    }

private:
    // Store is given the whole Flagged object, while the getters read just its value; assigning to
    // value directly would bypass Store.
    Flagged<unsigned char> m_SrcBucket;
    Flagged<XPTInput> m_XPTInput;
    Flagged<SrcType> m_SrcType;
    Flagged<eTestPattern> m_TestPattern;
    Flagged<unsigned short> m_MatteY;
    Flagged<unsigned short> m_MatteCr;
    Flagged<unsigned short> m_MatteCb;
    Flagged<MatteColorSrc> m_MatteSrc;
    Flagged<bool> m_Locked;
};

// A source reports no values of its own: both status interfaces are empty and there is no field
// list. The record still carries the instance and label that place it.
class SrcStatus : public EntityRecord<SrcStatus, SrcXMLIF, SrcSetStatusIF, SrcGetStatusIF, RecordKind::Status> {
public:
    SrcStatus() : EntityRecord(0, DL_Src) {}
    SrcStatus(unsigned char instance, eDataLabel label) : EntityRecord(instance, label) {}
    void TraceToXML() { DebugPrint(100, "SrcStatus::ToXML\n"); }
};

class SrcHandler
    : public EntityHandler<SrcHandler, SrcSettings, SrcStatus, SrcXMLIF, SrcSetIF, SrcSetStatusIF, SrcCmdIF> {
public:
    SrcHandler() : EntityHandler(0, DL_Src) {}
    SrcHandler(unsigned char instance, eDataLabel label) : EntityHandler(instance, label) {}

    template <class V>
    static void ForEachSettingsElement(V&& v) {
        // Messages are applied in the order of ForEachElementToApply, not in field order.
        SrcSettings::ForEachElementToApply(v);
    }
    void TraceSettings() { DebugPrint(100, "SrcHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "SrcHandler::ProcessXMLCommand\n"); }

    // Takes the words for aux outputs, backgrounds, keys, buckets and still store too, since a
    // source inside any of these is set by the same options. Any other word gives SYS_CMD_UNKNOWN.
    int ProcessCmd(Command* command, SrcCmdIF* cmd, SrcSetIF* set, SrcGetIF* get, SrcXMLIF* settings,
                   SrcSetStatusIF* setStatus, SrcGetStatusIF* getStatus, SrcXMLIF* status);
    // Uses only command, set, settings and status; the other parameters are there to match the
    // common handler signature. A null set gives SYS_NULL_ARGUMENT without a reply.
    int HandleSRC(Command* command, SrcCmdIF* cmd, SrcSetIF* set, SrcGetIF* get, SrcXMLIF* settings,
                  SrcSetStatusIF* setStatus, SrcGetStatusIF* getStatus, SrcXMLIF* status);
};

// Source buckets 0 to 74: the program and preview side of every aux output and output-card output, and the three
// bank outputs. These translate between a bucket and the card output it defines.
int TranslateModuleSlotOutIndexToSrcBucket(ModuleType module, SlotNumber slot, unsigned output, bool preview);
// The side is lost: buckets 0, 36 and 39 all give MODULE_ME, slot 8, output 0, so a caller that
// needs program, bank or preview has to keep the bucket. A number above 74 gives MODULE_NONE, slot
// 0, output 0. Each result pointer may be null when that part is not wanted.
void TranslateSrcBucketToModuleSlotOutIndex(unsigned char bucket, ModuleType* module, SlotNumber* slot,
                                            unsigned* output);
// True on both sides, program 6 to 29 and preview 45 to 68.
bool IsSrcBucketForNAC(unsigned char bucket);
bool IsSrcBucketForUOC(unsigned char bucket);
void TranslateSrcBucketToUOScreen(unsigned char bucket, eUOScreen* screen);
// Banks 0 to 2 give buckets 36 to 38, any other bank -1. The result is an int because -1 would not
// fit the unsigned char used for buckets.
int TranslateMETypeToSrcBucket(eME bank);
// A bucket outside 36 to 38 gives eME_NONE; a null bank is allowed and nothing is written.
void TranslateSrcBucketToMEType(unsigned char bucket, eME* bank);

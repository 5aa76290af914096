/*
 * Models one output channel three times over: as settings, as status and as a handler for messages
 * and commands, each with the same six children. Abstract interfaces split the access into
 * setting, reading, status and commands, and the records implement them by handing out their own
 * members, so a write through one interface is seen through the others. Static tables tie each
 * member to its setter, getter and message label; generic code walks these tables, so a member has
 * to be listed there to take part. A settings record needs Init before its values mean anything,
 * as the constructor fills only two fields.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/AuxMixer.h"
#include "model/Entity.h"
#include "model/Output.h"
#include "model/PIP.h"
#include "model/Src.h"
#include "model/SrcBuckets.h"
#include "model/VideoFormatHandler.h"

#include <string>

// Pointers are all this header needs, so the full class is left to the source file.
class Command;

// One output of a universal output card: its processing and sync, the last bus buttons pressed for it, and what it
// shows: program and preview source, the window that places the picture, the output block, the output format and
// the mixer between the two sources. "UOChannel" numbered 0 or 1 inside its card.
class UOChannelXMLIF : public XMLIF {
public:
    // The settings and the status record both implement this interface, which is why ProcessCmd
    // takes two of them, one for each side.
    virtual SrcXMLIF* GetSrcXMLIF() = 0;
    virtual SrcXMLIF* GetPvwSrcXMLIF() = 0;
    virtual PIPXMLIF* GetPIPXMLIF() = 0;
    virtual OutputXMLIF* GetOutputXMLIF() = 0;
    virtual VideoFormatXMLIF* GetVideoFormatXMLIF() = 0;
    virtual AuxMixerXMLIF* GetAuxMixerXMLIF() = 0;
};

// The receiving end of a transfer. Another settings record can stand here, as in
// CopyUOChanSettings, and so can any other class that implements the setters.
class UOChannelSetIF {
public:
    virtual ~UOChannelSetIF() = default;
    // Called before and after the setters by UOChannelSettings::CallIF. The empty defaults let a
    // target that has no use for a bracket, such as a settings record, leave both out.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    // The setters answer with a status code, which HandleUOCHAN uses as its reply.
    virtual int SetHClockOffset(int value) = 0;
    virtual int SetVClockOffset(int value) = 0;
    virtual int SetSharpness(short value) = 0;
    virtual int SetFlickerFilter(short value) = 0;
    virtual int SetMotionThreshold(short value) = 0;
    virtual int SetDeinterlacerType(eDeinterlacerType value) = 0;
    virtual int SetHD15SyncType(eHD15SyncType value) = 0;
    virtual int SetHD15SyncPolarity(eSyncPolarity value) = 0;
    virtual int SetHD15SOGType(eSOGType value) = 0;
    virtual int SetDVISyncPolarity(eSyncPolarity value) = 0;
    // "UOCHAN" has no option for the last buttons; they are reached through this interface.
    virtual int SetPVWLastBtn(int value) = 0;
    virtual int SetPGMLastBtn(int value) = 0;
    // The child getters lend a pointer and the implementer keeps ownership. In the records they
    // point at members, so they are good for as long as the record lives.
    virtual SrcSetIF* GetSrcSetIF() = 0;
    virtual SrcSetIF* GetPvwSrcSetIF() = 0;
    virtual PIPSetIF* GetPIPSetIF() = 0;
    virtual OutputSetIF* GetOutputSetIF() = 0;
    virtual VideoFormatSetIF* GetVideoFormatSetIF() = 0;
    virtual AuxMixerSetIF* GetAuxMixerSetIF() = 0;
};

// The reading side of the same fields, with values in the types the setters take.
class UOChannelGetIF {
public:
    virtual ~UOChannelGetIF() = default;
    virtual int GetHClockOffset() const = 0;
    virtual int GetVClockOffset() const = 0;
    virtual short GetSharpness() const = 0;
    virtual short GetFlickerFilter() const = 0;
    virtual short GetMotionThreshold() const = 0;
    virtual eDeinterlacerType GetDeinterlacerType() const = 0;
    virtual eHD15SyncType GetHD15SyncType() const = 0;
    virtual eSyncPolarity GetHD15SyncPolarity() const = 0;
    virtual eSOGType GetHD15SOGType() const = 0;
    virtual eSyncPolarity GetDVISyncPolarity() const = 0;
    virtual int GetPVWLastBtn() const = 0;
    virtual int GetPGMLastBtn() const = 0;
    // Not const, unlike the field getters above: through a const reference the channel's own
    // values can be read but its children cannot be reached.
    virtual SrcGetIF* GetSrcGetIF() = 0;
    virtual SrcGetIF* GetPvwSrcGetIF() = 0;
    virtual PIPGetIF* GetPIPGetIF() = 0;
    virtual OutputGetIF* GetOutputGetIF() = 0;
    virtual VideoFormatGetIF* GetVideoFormatGetIF() = 0;
    virtual AuxMixerGetIF* GetAuxMixerGetIF() = 0;
};

// The channel has no status value of its own, so there are no field setters here, only the ways to
// the children that do the storing.
class UOChannelSetStatusIF {
public:
    virtual ~UOChannelSetStatusIF() = default;
    virtual SrcSetStatusIF* GetSrcSetStatusIF() = 0;
    virtual SrcSetStatusIF* GetPvwSrcSetStatusIF() = 0;
    virtual PIPSetStatusIF* GetPIPSetStatusIF() = 0;
    virtual OutputSetStatusIF* GetOutputSetStatusIF() = 0;
    virtual VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() = 0;
    virtual AuxMixerSetStatusIF* GetAuxMixerSetStatusIF() = 0;
};

// Mirrors the setting side child by child; the child tables pair the two, so a child added to one
// needs its partner in the other.
class UOChannelGetStatusIF {
public:
    virtual ~UOChannelGetStatusIF() = default;
    virtual SrcGetStatusIF* GetSrcGetStatusIF() = 0;
    virtual SrcGetStatusIF* GetPvwSrcGetStatusIF() = 0;
    virtual PIPGetStatusIF* GetPIPGetStatusIF() = 0;
    virtual OutputGetStatusIF* GetOutputGetStatusIF() = 0;
    virtual VideoFormatGetStatusIF* GetVideoFormatGetStatusIF() = 0;
    virtual AuxMixerGetStatusIF* GetAuxMixerGetStatusIF() = 0;
};

// ProcessCmd takes from here the command interface of the child it forwards to, and does not test
// the child pointer itself.
class UOChannelCmdIF {
public:
    virtual ~UOChannelCmdIF() = default;
    // The one command that concerns the channel as a whole; the others are reached through the
    // children below.
    virtual int SetOutputFormat(std::string name) = 0;
    virtual SrcCmdIF* GetSrcCmdIF() = 0;
    virtual SrcCmdIF* GetPvwSrcCmdIF() = 0;
    virtual PIPCmdIF* GetPIPCmdIF() = 0;
    virtual OutputCmdIF* GetOutputCmdIF() = 0;
    virtual VideoFormatCmdIF* GetVideoFormatCmdIF() = 0;
    virtual AuxMixerCmdIF* GetAuxMixerCmdIF() = 0;
};

// Holds each own value together with a flag that says whether it was set, and owns its six
// children by value. The flags decide what a transfer passes on and what a memory group covers, so
// a value changed without its flag would stay behind.
class UOChannelSettings
    : public EntityRecord<UOChannelSettings, UOChannelXMLIF, UOChannelSetIF, UOChannelGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "UOChannelSettings";
    // The groups of flags that memory registers store and recall separately. The sources belong to none: a recalled
    // output keeps feeding from its own buckets.
    enum tag_eUOChannelEnables : int {
        // UOCardSettings builds its own groups from these three values, so a renumbering carries
        // over to the card.
        UO_CHANNEL_ENABLES_OUTPUT = 0, // own fields, window, output block, format and the mixer's type
        UO_CHANNEL_ENABLES_CURVE = 1,  // the mixer's transition curve
        UO_CHANNEL_ENABLES_TIME = 2,   // the mixer's transition time
    };

    // Both last buttons 0 and flagged; the other fields wait for Init.
    UOChannelSettings();

    // Channel `channel` with the defaults of a "1024x768 @59.94" output of a "1920x1080i @59.94" frame.
    void Init(unsigned char channel);
    // Renumbers without touching the values, where Init would also put the defaults back.
    void SetInstance(unsigned char channel) { Renumber(channel, DL_UOChannel); }
    // Every field through its setter, so all end up flagged; the last buttons are left alone.
    void SetDefaults(const VideoFormatSettings& native, const VideoFormatSettings& output);

    // Own fields, and the children only when recursive.
    void SetAll(bool recursive = true);
    using EntityRecord::AnythingSet;
    // Marks fields and leaves their values alone, so it can be used on a record that already holds
    // what is to be stored.
    void SetEnables(tag_eUOChannelEnables group);
    // Drops the marks and keeps the values, which the getters still return.
    void UnSetEnables(tag_eUOChannelEnables group);
    // An overload with this name hides the base's test without arguments; the using-declaration
    // above keeps both callable.
    bool AnythingSet(tag_eUOChannelEnables group) const;

    // Brackets the target; DiffAndCallIF does not.
    int CallIF(UOChannelSetIF* target) const;

    // The setters pass the value on as given. Limits are kept elsewhere, in the ranges of the
    // console options and in the Clamp entries of the field table, so a direct caller has to stay
    // within them.
    int SetHClockOffset(int value) override { return Store(m_HClockOffset, value); }
    int SetVClockOffset(int value) override { return Store(m_VClockOffset, value); }
    int SetSharpness(short value) override { return Store(m_Sharpness, value); }
    int SetFlickerFilter(short value) override { return Store(m_FlickerFilter, value); }
    int SetMotionThreshold(short value) override { return Store(m_MotionThreshold, value); }
    int SetDeinterlacerType(eDeinterlacerType value) override { return Store(m_DeinterlacerType, value); }
    int SetHD15SyncType(eHD15SyncType value) override { return Store(m_HD15SyncType, value); }
    int SetHD15SyncPolarity(eSyncPolarity value) override { return Store(m_HD15SyncPolarity, value); }
    int SetHD15SOGType(eSOGType value) override { return Store(m_HD15SOGType, value); }
    int SetDVISyncPolarity(eSyncPolarity value) override { return Store(m_DVISyncPolarity, value); }
    // Survives a later Init or SetDefaults, since neither writes the last buttons.
    int SetPVWLastBtn(int value) override { return Store(m_PVWLastBtn, value); }
    int SetPGMLastBtn(int value) override { return Store(m_PGMLastBtn, value); }

    // The getters return the value whatever its flag says, so a result does not show whether the
    // field was ever set.
    int GetHClockOffset() const override { return m_HClockOffset.value; }
    int GetVClockOffset() const override { return m_VClockOffset.value; }
    short GetSharpness() const override { return m_Sharpness.value; }
    short GetFlickerFilter() const override { return m_FlickerFilter.value; }
    short GetMotionThreshold() const override { return m_MotionThreshold.value; }
    eDeinterlacerType GetDeinterlacerType() const override { return m_DeinterlacerType.value; }
    eHD15SyncType GetHD15SyncType() const override { return m_HD15SyncType.value; }
    eSyncPolarity GetHD15SyncPolarity() const override { return m_HD15SyncPolarity.value; }
    eSOGType GetHD15SOGType() const override { return m_HD15SOGType.value; }
    eSyncPolarity GetDVISyncPolarity() const override { return m_DVISyncPolarity.value; }
    int GetPVWLastBtn() const override { return m_PVWLastBtn.value; }
    int GetPGMLastBtn() const override { return m_PGMLastBtn.value; }

    // One member answers for three roles, here as XML, below as set and get interface. What is
    // stored through GetSrcSetIF is therefore what GetSrcGetIF reads next.
    SrcXMLIF* GetSrcXMLIF() override { return &m_Src; }
    SrcXMLIF* GetPvwSrcXMLIF() override { return &m_PvwSrc; }
    PIPXMLIF* GetPIPXMLIF() override { return &m_PIP; }
    OutputXMLIF* GetOutputXMLIF() override { return &m_Output; }
    VideoFormatXMLIF* GetVideoFormatXMLIF() override { return &m_VideoFormat; }
    AuxMixerXMLIF* GetAuxMixerXMLIF() override { return &m_AuxMixer; }
    SrcSetIF* GetSrcSetIF() override { return &m_Src; }
    // Program and preview share their types, so a mix-up between m_Src and m_PvwSrc would still
    // compile.
    SrcSetIF* GetPvwSrcSetIF() override { return &m_PvwSrc; }
    PIPSetIF* GetPIPSetIF() override { return &m_PIP; }
    OutputSetIF* GetOutputSetIF() override { return &m_Output; }
    VideoFormatSetIF* GetVideoFormatSetIF() override { return &m_VideoFormat; }
    AuxMixerSetIF* GetAuxMixerSetIF() override { return &m_AuxMixer; }
    SrcGetIF* GetSrcGetIF() override { return &m_Src; }
    SrcGetIF* GetPvwSrcGetIF() override { return &m_PvwSrc; }
    PIPGetIF* GetPIPGetIF() override { return &m_PIP; }
    OutputGetIF* GetOutputGetIF() override { return &m_Output; }
    VideoFormatGetIF* GetVideoFormatGetIF() override { return &m_VideoFormat; }
    AuxMixerGetIF* GetAuxMixerGetIF() override { return &m_AuxMixer; }

    // The child records themselves, for the live channel built over them.
    SrcSettings* GetSrcSettings() { return &m_Src; }
    SrcSettings* GetPvwSrcSettings() { return &m_PvwSrc; }
    // The const forms let CopyUOChanSettings look at the buckets and types of a source channel it
    // must not change.
    const SrcSettings* GetSrcSettings() const { return &m_Src; }
    const SrcSettings* GetPvwSrcSettings() const { return &m_PvwSrc; }
    PIPSettings* GetPIPSettings() { return &m_PIP; }
    OutputSettings* GetOutputSettings() { return &m_Output; }
    // ResetUOCNativeFormatSettings loads a format by name through this pointer, which leaves the
    // sync fields derived from the earlier format as they are.
    VideoFormatSettings* GetVideoFormatSettings() { return &m_VideoFormat; }
    const VideoFormatSettings* GetVideoFormatSettings() const { return &m_VideoFormat; }
    AuxMixerSettings* GetAuxMixerSettings() { return &m_AuxMixer; }

    // Field order, which is also the order of a message's elements.
    template <class V> static void ForEachField(V&& v) {
        using S = UOChannelSettings;
        using Set = UOChannelSetIF;
        using Get = UOChannelGetIF;
        // A row holds the message label, the member, the setter and the getter. SetOwnFlags and
        // AnyOwnFlag walk the same rows, so a field missing here would also drop out of the memory
        // groups.
        v(Field<codec::INT32>(DL_HOffset_24, &S::m_HClockOffset, &Set::SetHClockOffset, &Get::GetHClockOffset)
              .Traced("SetHClockOffset"));
        v(Field<codec::INT32>(DL_VOffset_25, &S::m_VClockOffset, &Set::SetVClockOffset, &Get::GetVClockOffset)
              .Traced("SetVClockOffset"));
        // The short fields use the 16-bit codec, while the int and enum fields use the 32-bit one.
        v(Field<codec::INT16>(DL_Sharp, &S::m_Sharpness, &Set::SetSharpness, &Get::GetSharpness)
              .Traced("SetSharpness"));
        v(Field<codec::INT16>(DL_Flick, &S::m_FlickerFilter, &Set::SetFlickerFilter, &Get::GetFlickerFilter)
              .Traced("SetFlickerFilter"));
        v(Field<codec::INT16>(DL_Motion, &S::m_MotionThreshold, &Set::SetMotionThreshold, &Get::GetMotionThreshold)
              .Traced("SetMotionThreshold")
              .Uncounted());
        // The bounds 0 and 1 are those of the console option "deint"; a change to the range has to
        // be made in both places.
        v(Field<codec::INT32>(DL_Deint, &S::m_DeinterlacerType, &Set::SetDeinterlacerType, &Get::GetDeinterlacerType)
              .Traced("SetDeinterlacerType")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_SyncType, &S::m_HD15SyncType, &Set::SetHD15SyncType, &Get::GetHD15SyncType)
              .Traced("SetHD15SyncType"));
        // Bounds 0 to 3, as for the console option "hd15syncpol"; the DVI polarity below uses the
        // same type and the same bounds.
        v(Field<codec::INT32>(DL_HD15Pol, &S::m_HD15SyncPolarity, &Set::SetHD15SyncPolarity, &Get::GetHD15SyncPolarity)
              .Traced("SetHD15SyncPolarity")
              .Clamp(0, 3, 0));
        v(Field<codec::INT32>(DL_HD15SOG, &S::m_HD15SOGType, &Set::SetHD15SOGType, &Get::GetHD15SOGType)
              .Traced("SetHD15SOGType")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_DVIPol, &S::m_DVISyncPolarity, &Set::SetDVISyncPolarity, &Get::GetDVISyncPolarity)
              .Traced("SetDVISyncPolarity")
              .Clamp(0, 3, 0));
        // The last buttons are rows like the others, so the output group flags, clears and tests
        // them too.
        v(Field<codec::INT32>(DL_PVWBtn, &S::m_PVWLastBtn, &Set::SetPVWLastBtn, &Get::GetPVWLastBtn).Uncounted());
        v(Field<codec::INT32>(DL_PGMBtn, &S::m_PGMLastBtn, &Set::SetPGMLastBtn, &Get::GetPGMLastBtn).Uncounted());
    }

    template <class V> static void ForEachChild(V&& v) {
        using S = UOChannelSettings;
        using Set = UOChannelSetIF;
        using Get = UOChannelGetIF;
        // Because the sources are listed, a transfer to another channel carries their bucket
        // numbers along; CopyUOChanSettings saves the destination's numbers for that reason.
        v(Child(&S::m_Src, &Set::GetSrcSetIF, &Get::GetSrcGetIF, nullptr));
        // Both accessors have to name the preview source. The program's would fit the types as
        // well, and preview data would then land in the program source.
        v(Child(&S::m_PvwSrc, &Set::GetPvwSrcSetIF, &Get::GetPvwSrcGetIF, nullptr));
        v(Child(&S::m_PIP, &Set::GetPIPSetIF, &Get::GetPIPGetIF, nullptr));
        v(Child(&S::m_Output, &Set::GetOutputSetIF, &Get::GetOutputGetIF, nullptr));
        // The one child with a text of its own; the status and handler tables give the same child
        // the same text.
        v(Child(&S::m_VideoFormat, &Set::GetVideoFormatSetIF, &Get::GetVideoFormatGetIF, "VFS:"));
        v(Child(&S::m_AuxMixer, &Set::GetAuxMixerSetIF, &Get::GetAuxMixerGetIF, nullptr));
    }

private:
    // Reaches the channel's own fields only. SetAll(false) relies on that to leave the children
    // alone.
    void SetOwnFlags(bool on);
    bool AnyOwnFlag() const;

    // The getters read the value half, the flag helpers the set half. The order of these members
    // does not matter to a message, which follows the table above.
    Flagged<int> m_HClockOffset;
    Flagged<int> m_VClockOffset;
    Flagged<short> m_Sharpness;
    Flagged<short> m_FlickerFilter;
    Flagged<short> m_MotionThreshold;
    Flagged<eDeinterlacerType> m_DeinterlacerType;
    Flagged<eHD15SyncType> m_HD15SyncType;
    Flagged<eSyncPolarity> m_HD15SyncPolarity;
    Flagged<eSOGType> m_HD15SOGType;
    Flagged<eSyncPolarity> m_DVISyncPolarity;
    Flagged<int> m_PVWLastBtn;
    Flagged<int> m_PGMLastBtn;
    // The two sources are of one class and both numbered 0, so the label passed here is what tells
    // them apart.
    SrcSettings m_Src{0, DL_Src};
    SrcSettings m_PvwSrc{0, DL_PvwSrc};
    PIPSettings m_PIP{0, DL_PIP};
    OutputSettings m_Output{0, DL_Output};
    // The format and the mixer take no number or label here and start from their own default
    // constructors.
    VideoFormatSettings m_VideoFormat;
    AuxMixerSettings m_AuxMixer;
};

// The reported side of a channel: a shell around six child records, with no field and no flag of
// its own. Everything stored goes through a child's status interface.
class UOChannelStatus : public EntityRecord<UOChannelStatus, UOChannelXMLIF, UOChannelSetStatusIF, UOChannelGetStatusIF,
                                            RecordKind::Status> {
public:
    UOChannelStatus() : EntityRecord(0, DL_UOChannel) {}
    // Changes the number alone. Unlike the Init of the settings there are no defaults to load, so
    // the children keep what they hold.
    void Init(unsigned char channel) { Renumber(channel, DL_UOChannel); }

    // As in the settings, one member serves as XML, set-status and get-status interface, so all
    // three views show the same data.
    SrcXMLIF* GetSrcXMLIF() override { return &m_Src; }
    SrcXMLIF* GetPvwSrcXMLIF() override { return &m_PvwSrc; }
    PIPXMLIF* GetPIPXMLIF() override { return &m_PIP; }
    OutputXMLIF* GetOutputXMLIF() override { return &m_Output; }
    VideoFormatXMLIF* GetVideoFormatXMLIF() override { return &m_VideoFormat; }
    AuxMixerXMLIF* GetAuxMixerXMLIF() override { return &m_AuxMixer; }
    SrcSetStatusIF* GetSrcSetStatusIF() override { return &m_Src; }
    SrcSetStatusIF* GetPvwSrcSetStatusIF() override { return &m_PvwSrc; }
    PIPSetStatusIF* GetPIPSetStatusIF() override { return &m_PIP; }
    OutputSetStatusIF* GetOutputSetStatusIF() override { return &m_Output; }
    VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() override { return &m_VideoFormat; }
    AuxMixerSetStatusIF* GetAuxMixerSetStatusIF() override { return &m_AuxMixer; }
    SrcGetStatusIF* GetSrcGetStatusIF() override { return &m_Src; }
    SrcGetStatusIF* GetPvwSrcGetStatusIF() override { return &m_PvwSrc; }
    PIPGetStatusIF* GetPIPGetStatusIF() override { return &m_PIP; }
    OutputGetStatusIF* GetOutputGetStatusIF() override { return &m_Output; }
    VideoFormatGetStatusIF* GetVideoFormatGetStatusIF() override { return &m_VideoFormat; }
    AuxMixerGetStatusIF* GetAuxMixerGetStatusIF() override { return &m_AuxMixer; }

    // Gives the concrete record where an interface is not enough; the status record keeps
    // ownership.
    SrcStatus* GetSrcStatus() { return &m_Src; }
    SrcStatus* GetPvwSrcStatus() { return &m_PvwSrc; }
    PIPStatus* GetPIPStatus() { return &m_PIP; }
    OutputStatus* GetOutputStatus() { return &m_Output; }
    AuxMixerStatus* GetAuxMixerStatus() { return &m_AuxMixer; }

    template <class V> static void ForEachChild(V&& v) {
        using S = UOChannelStatus;
        using Set = UOChannelSetStatusIF;
        using Get = UOChannelGetStatusIF;
        // The same order as the settings' child table, with the status accessors in place of the
        // set and get ones.
        v(Child(&S::m_Src, &Set::GetSrcSetStatusIF, &Get::GetSrcGetStatusIF, nullptr));
        // As with the settings, the types alone do not keep preview and program apart; the
        // accessor names have to.
        v(Child(&S::m_PvwSrc, &Set::GetPvwSrcSetStatusIF, &Get::GetPvwSrcGetStatusIF, nullptr));
        v(Child(&S::m_PIP, &Set::GetPIPSetStatusIF, &Get::GetPIPGetStatusIF, nullptr));
        v(Child(&S::m_Output, &Set::GetOutputSetStatusIF, &Get::GetOutputGetStatusIF, nullptr));
        v(Child(&S::m_VideoFormat, &Set::GetVideoFormatSetStatusIF, &Get::GetVideoFormatGetStatusIF, "VFS:"));
        v(Child(&S::m_AuxMixer, &Set::GetAuxMixerSetStatusIF, &Get::GetAuxMixerGetStatusIF, nullptr));
    }

private:
    // Labels and numbers match those of the settings' children, source by source.
    SrcStatus m_Src{0, DL_Src};
    SrcStatus m_PvwSrc{0, DL_PvwSrc};
    PIPStatus m_PIP{0, DL_PIP};
    OutputStatus m_Output{0, DL_Output};
    VideoFormatStatus m_VideoFormat;
    AuxMixerStatus m_AuxMixer;
};

// Holds child handlers but no channel values. The records and targets come in with each call, so
// the handler works on whichever ones it is given.
class UOChannelHandler : public EntityHandler<UOChannelHandler, UOChannelSettings, UOChannelStatus, UOChannelXMLIF,
                                              UOChannelSetIF, UOChannelSetStatusIF, UOChannelCmdIF> {
public:
    UOChannelHandler() : EntityHandler(0, DL_UOChannel) {}
    // Gives the handler its channel number; it starts as channel 0 until this is called.
    void Init(unsigned char channel) { Renumber(channel, DL_UOChannel); }

    // The motion threshold and the last buttons are not counted; a failing child outranks every own setter.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = UOChannelHandler;
        using Set = UOChannelSetIF;
        using SetStatus = UOChannelSetStatusIF;
        using XML = UOChannelXMLIF;
        using Cmd = UOChannelCmdIF;
        // A row names five things: the child handler and the ways to the child's settings target,
        // status target, XML side and command interface. All of them must lead to the same child.
        v(ChildHandler(&H::m_Src, &Set::GetSrcSetIF, &SetStatus::GetSrcSetStatusIF, &XML::GetSrcXMLIF,
                       &Cmd::GetSrcCmdIF, nullptr));
        // The program row with each accessor exchanged for its preview counterpart; one left over
        // would compile and send preview data to the program source.
        v(ChildHandler(&H::m_PvwSrc, &Set::GetPvwSrcSetIF, &SetStatus::GetPvwSrcSetStatusIF, &XML::GetPvwSrcXMLIF,
                       &Cmd::GetPvwSrcCmdIF, nullptr));
        v(ChildHandler(&H::m_PIP, &Set::GetPIPSetIF, &SetStatus::GetPIPSetStatusIF, &XML::GetPIPXMLIF,
                       &Cmd::GetPIPCmdIF, nullptr));
        v(ChildHandler(&H::m_Output, &Set::GetOutputSetIF, &SetStatus::GetOutputSetStatusIF, &XML::GetOutputXMLIF,
                       &Cmd::GetOutputCmdIF, nullptr));
        v(ChildHandler(&H::m_VideoFormat, &Set::GetVideoFormatSetIF, &SetStatus::GetVideoFormatSetStatusIF,
                       &XML::GetVideoFormatXMLIF, &Cmd::GetVideoFormatCmdIF, "VFS:"));
        v(ChildHandler(&H::m_AuxMixer, &Set::GetAuxMixerSetIF, &SetStatus::GetAuxMixerSetStatusIF,
                       &XML::GetAuxMixerXMLIF, &Cmd::GetAuxMixerCmdIF, nullptr));
    }

    // "UOCHAN" is the channel's own; "PIP", "VFS", "OUTPUT" and the output block's words, "SRC" and "AUXME" go to
    // the child that serves them. SYS_NULL_ARGUMENT, without a reply, when any argument is missing.
    int ProcessCmd(Command* command, UOChannelCmdIF* cmd, UOChannelSetIF* set, UOChannelGetIF* get,
                   UOChannelXMLIF* settings, UOChannelSetStatusIF* setStatus, UOChannelGetStatusIF* getStatus,
                   UOChannelXMLIF* status);
    // ProcessCmd comes here after its null test. The options are applied through set without a
    // further test, so a direct caller has to pass a valid one.
    int HandleUOCHAN(Command* command, UOChannelCmdIF* cmd, UOChannelSetIF* set, UOChannelGetIF* get,
                     UOChannelXMLIF* settings, UOChannelSetStatusIF* setStatus, UOChannelGetStatusIF* getStatus,
                     UOChannelXMLIF* status);

private:
    // One handler for each child of the two records, with the same labels; ProcessCmd picks
    // between the first two by the "bus" option.
    SrcHandler m_Src{0, DL_Src};
    SrcHandler m_PvwSrc{0, DL_PvwSrc};
    PIPHandler m_PIP{0, DL_PIP};
    OutputHandler m_Output{0, DL_Output};
    VideoFormatHandler m_VideoFormat;
    AuxMixerHandler m_AuxMixer;
};

// The analog sync an output format wants: SOG/Y for the serial-digital formats, HV sync otherwise.
eHD15SyncType GetSyncTypeDefault(const VideoFormatGetIF& format);
// A format's 'P'/'N' polarities as an eSyncPolarity; any other character gives "+H+V".
eSyncPolarity GetSyncPolarityType(signed char hPolarity, signed char vPolarity);
// Sync on green for the serial-digital formats but standard-definition interlaced.
eSOGType GetSOGType(const VideoFormatGetIF& format);
// The channel's own format for a frame of that vertical rate: "1024x768 @50" for 25 and 50, else
// "1024x768 @59.94". Nothing without a channel.
void ResetUOCNativeFormatSettings(float nativeVerticalRate, UOChannelSettings* settings);
// Copies the source channel's flagged settings onto the destination, which keeps its own two buckets; those take
// over what the source's buckets hold, from the frame's bucket records. 0.
int CopyUOChanSettings(UOChannelSettings& destination, const UOChannelSettings& source, SrcBucketsSettings& buckets);

/*
 * Declares the settings, the status and the command handler of a universal input, each made of
 * three children: generic input, picture windows and video format. The handler works on abstract
 * set, get, XML and command interfaces, so it does not depend on the record classes when it
 * changes a value or passes work to a child. The records implement those interfaces, keep own
 * values in Flagged members and give out pointers to their children. Static ForEach functions
 * describe fields and children to the Entity base templates, so a new field or child needs an
 * entry there besides its member and accessors.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"
#include "model/Input.h"
#include "model/PIP.h"
#include "model/VideoFormat.h"
#include "model/VideoFormatHandler.h"

#include <string>

class Command;

// The processing core of one connector of a universal input channel: signal acquisition, picture processing, and
// its generic input, its picture windows and the connector's video format. Always "UniversalInput" 0: the enclosing
// connector section tells the instances apart.
class UniversalInputXMLIF : public XMLIF {
public:
    // Settings and status both implement this interface, which is why the handler takes two
    // pointers of this type. Mixing them up compiles, so the order of the arguments matters:
    // settings first, status last.
    virtual InputXMLIF* GetInputXMLIF() = 0;
    virtual PIPXMLIF* GetPIPXMLIF() = 0;
    virtual VideoFormatXMLIF* GetVideoFormatXMLIF() = 0;
};

class UniversalInputSetIF {
public:
    virtual ~UniversalInputSetIF() = default;
    // The int results of these setters become the reply of HandleUINPUT, so an implementation that
    // refuses a value can report it through them.
    virtual int SetAutoAcquireMode(Mode value) = 0;
    virtual int SetSharpness(short value) = 0;
    virtual int SetFlickerFilter(short value) = 0;
    virtual int SetPullDownDetection(Mode value) = 0;
    virtual int SetMotionThreshold(short value) = 0;
    virtual int SetDeinterlacerType(eDeinterlacerType value) = 0;
    // The way from the parent's set interface to each child's. ProcessCmd passes the pointers on,
    // so a child handler gets to know only its own interface.
    virtual InputSetIF* GetInputSetIF() = 0;
    virtual PIPSetIF* GetPIPSetIF() = 0;
    virtual VideoFormatSetIF* GetVideoFormatSetIF() = 0;
};

class UniversalInputGetIF {
public:
    virtual ~UniversalInputGetIF() = default;
    virtual Mode GetAutoAcquireMode() const = 0;
    virtual short GetSharpness() const = 0;
    virtual short GetFlickerFilter() const = 0;
    virtual Mode GetPullDownDetection() const = 0;
    virtual short GetMotionThreshold() const = 0;
    virtual eDeinterlacerType GetDeinterlacerType() const = 0;
    // Not const, unlike the value getters above, because a pointer to a modifiable child interface
    // is returned.
    virtual InputGetIF* GetInputGetIF() = 0;
    virtual PIPGetIF* GetPIPGetIF() = 0;
    virtual VideoFormatGetIF* GetVideoFormatGetIF() = 0;
};

class UniversalInputCmdIF {
public:
    virtual ~UniversalInputCmdIF() = default;
    // Only accessors to the children's command interfaces: the input has none of its own, and
    // HandleUINPUT leaves this parameter unused. ProcessCmd still demands a non-null object, since
    // the cases for the children call it.
    virtual InputCmdIF* GetInputCmdIF() = 0;
    virtual PIPCmdIF* GetPIPCmdIF() = 0;
    virtual VideoFormatCmdIF* GetVideoFormatCmdIF() = 0;
};

class UniversalInputSetStatusIF {
public:
    // The status side has no values of its own to set. The interface exists to lead to the three
    // children's status setters.
    virtual ~UniversalInputSetStatusIF() = default;
    virtual InputSetStatusIF* GetInputSetStatusIF() = 0;
    virtual PIPSetStatusIF* GetPIPSetStatusIF() = 0;
    virtual VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() = 0;
};

class UniversalInputGetStatusIF {
public:
    virtual ~UniversalInputGetStatusIF() = default;
    virtual InputGetStatusIF* GetInputGetStatusIF() = 0;
    virtual PIPGetStatusIF* GetPIPGetStatusIF() = 0;
    virtual VideoFormatGetStatusIF* GetVideoFormatGetStatusIF() = 0;
};

// The class passes itself to EntityRecord as the first template argument, which lets the base find
// ForEachField and ForEachChild at compile time, without virtual calls. Their names and signatures
// are therefore part of the contract with the base.
class UniversalInputSettings : public EntityRecord<UniversalInputSettings, UniversalInputXMLIF, UniversalInputSetIF,
                                                   UniversalInputGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "UniversalInputSettings";
    // The own fields stay 0 and unflagged until Init.
    UniversalInputSettings() : EntityRecord(0, DL_UniversalInput) {}

    // The index is not used: the section is always number 0.
    void Init(unsigned char index);
    // Defaults for a picture of `format` shown in `outputFormat`; auto-acquisition is the operator's and stays.
    void SetDefaults(VideoFormatSettings& format, const VideoFormatSettings& outputFormat);
    // The standard-definition and 1125-line rasters deinterlace motion-adaptively; the others field to frame.
    static bool IsStandardFormatForDeinterlacer(const VideoFormatSettings& format);
    // Fits the input window into the active picture of the format, when a format was given. 0.
    int CheckIWINSetting();

    // Each setter goes through Store rather than writing the value directly, because the member
    // holds a flag beside the value. No range is tested here: the console limits its options in
    // HandleUINPUT before calling.
    int SetAutoAcquireMode(Mode value) override { return Store(m_AutoAcquireMode, value); }
    int SetSharpness(short value) override { return Store(m_Sharpness, value); }
    int SetFlickerFilter(short value) override { return Store(m_FlickerFilter, value); }
    int SetPullDownDetection(Mode value) override { return Store(m_PullDownDetection, value); }
    int SetMotionThreshold(short value) override { return Store(m_MotionThreshold, value); }
    int SetDeinterlacerType(eDeinterlacerType value) override { return Store(m_DeinterlacerType, value); }
    // Returns the bare value without its flag, so a caller cannot tell a field never set from one
    // set to 0.
    Mode GetAutoAcquireMode() const override { return m_AutoAcquireMode.value; }
    short GetSharpness() const override { return m_Sharpness.value; }
    short GetFlickerFilter() const override { return m_FlickerFilter.value; }
    Mode GetPullDownDetection() const override { return m_PullDownDetection.value; }
    short GetMotionThreshold() const override { return m_MotionThreshold.value; }
    eDeinterlacerType GetDeinterlacerType() const override { return m_DeinterlacerType.value; }

    // The XML, set and get accessors of a child all return the same member, seen through different
    // interfaces. A change made through GetInputSetIF is therefore seen at once through
    // GetInputGetIF. The pointers belong to this record and are valid only as long as it lives.
    InputXMLIF* GetInputXMLIF() override { return &m_input; }
    PIPXMLIF* GetPIPXMLIF() override { return &m_pip; }
    VideoFormatXMLIF* GetVideoFormatXMLIF() override { return &m_videoFormat; }
    InputSetIF* GetInputSetIF() override { return &m_input; }
    PIPSetIF* GetPIPSetIF() override { return &m_pip; }
    VideoFormatSetIF* GetVideoFormatSetIF() override { return &m_videoFormat; }
    InputGetIF* GetInputGetIF() override { return &m_input; }
    PIPGetIF* GetPIPGetIF() override { return &m_pip; }
    VideoFormatGetIF* GetVideoFormatGetIF() override { return &m_videoFormat; }

    // The child records themselves, for the live input built over them.
    InputSettings* GetInputSettings() { return &m_input; }
    PIPSettings* GetPIPSettings() { return &m_pip; }
    VideoFormatSettings* GetVideoFormatSettings() { return &m_videoFormat; }

    // Calls the visitor once for each own field, with a descriptor that joins the label, the
    // member, its setter and its getter. The visitor is used several times, so it is called as a
    // plain name and not forwarded.
    template <class V> static void ForEachField(V&& v) {
        using S = UniversalInputSettings;
        using Set = UniversalInputSetIF;
        using Get = UniversalInputGetIF;
        // Enum fields travel as INT32 and carry Clamp limits of 0 and 1, the same two values the
        // console takes for "acq", "pulldown" and "deint".
        v(Field<codec::INT32>(DL_AutoAcq, &S::m_AutoAcquireMode, &Set::SetAutoAcquireMode, &Get::GetAutoAcquireMode)
              .Traced("SetAutoAcquireMode")
              .Clamp(0, 1, 0));
        // The short fields travel as INT16 and carry no Clamp. The limits of -10 to 10 for
        // "sharp", 0 to 20 for "flicker" and 0 to 15 for "motion" stand in HandleUINPUT.
        v(Field<codec::INT16>(DL_Sharp, &S::m_Sharpness, &Set::SetSharpness, &Get::GetSharpness)
              .Traced("SetSharpness"));
        v(Field<codec::INT16>(DL_Flick, &S::m_FlickerFilter, &Set::SetFlickerFilter, &Get::GetFlickerFilter)
              .Traced("SetFlickerFilter"));
        v(Field<codec::INT32>(DL_PullDown, &S::m_PullDownDetection, &Set::SetPullDownDetection,
                              &Get::GetPullDownDetection)
              .Traced("SetPullDownDetection")
              .Clamp(0, 1, 0));
        v(Field<codec::INT16>(DL_Motion, &S::m_MotionThreshold, &Set::SetMotionThreshold, &Get::GetMotionThreshold)
              .Traced("SetMotionThreshold"));
        v(Field<codec::INT32>(DL_DIntclr, &S::m_DeinterlacerType, &Set::SetDeinterlacerType, &Get::GetDeinterlacerType)
              .Traced("SetDeinterlacerType")
              .Clamp(0, 1, 0));
    }
    // Children are listed apart from the fields because each is a record with its own table. A
    // descriptor names the member and the two parent accessors that lead to its set and get
    // interfaces.
    template <class V> static void ForEachChild(V&& v) {
        using S = UniversalInputSettings;
        using Set = UniversalInputSetIF;
        using Get = UniversalInputGetIF;
        v(Child(&S::m_input, &Set::GetInputSetIF, &Get::GetInputGetIF, "INP:"));
        v(Child(&S::m_pip, &Set::GetPIPSetIF, &Get::GetPIPGetIF, "PIP:"));
        v(Child(&S::m_videoFormat, &Set::GetVideoFormatSetIF, &Get::GetVideoFormatGetIF, "VFS:"));
    }

private:
    // Value and flag are kept together, so the record can hold a 0 that was set apart from a 0
    // that was never set. Init sets all six own fields, while SetDefaults leaves this one alone.
    Flagged<Mode> m_AutoAcquireMode;
    Flagged<short> m_Sharpness;
    Flagged<short> m_FlickerFilter;
    Flagged<Mode> m_PullDownDetection;
    Flagged<short> m_MotionThreshold;
    Flagged<eDeinterlacerType> m_DeinterlacerType;
    // The children are held by value: they are built and destroyed with this record, and copying
    // the record copies them too.
    InputSettings m_input;
    PIPSettings m_pip;
    VideoFormatSettings m_videoFormat;
};

// Has no fields of its own and so no ForEachField, only children. Whatever it reports comes from
// the input, the picture windows or the video format.
class UniversalInputStatus : public EntityRecord<UniversalInputStatus, UniversalInputXMLIF, UniversalInputSetStatusIF,
                                                 UniversalInputGetStatusIF, RecordKind::Status> {
public:
    // Number and label are the same as in the settings record and the handler. All three have to
    // agree to stand for the same section.
    UniversalInputStatus() : EntityRecord(0, DL_UniversalInput) {}

    InputXMLIF* GetInputXMLIF() override { return &m_input; }
    PIPXMLIF* GetPIPXMLIF() override { return &m_pip; }
    VideoFormatXMLIF* GetVideoFormatXMLIF() override { return &m_videoFormat; }
    // Set and get accessors return the same child, as in the settings record, but here the
    // interfaces are those of the status classes.
    InputSetStatusIF* GetInputSetStatusIF() override { return &m_input; }
    PIPSetStatusIF* GetPIPSetStatusIF() override { return &m_pip; }
    VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() override { return &m_videoFormat; }
    InputGetStatusIF* GetInputGetStatusIF() override { return &m_input; }
    PIPGetStatusIF* GetPIPGetStatusIF() override { return &m_pip; }
    VideoFormatGetStatusIF* GetVideoFormatGetStatusIF() override { return &m_videoFormat; }

    // Gives the concrete status record instead of an interface, which is offered for the input
    // child only.
    InputStatus* GetInputStatus() { return &m_input; }

    // The table has the same three children in the same order as the settings, but only the video
    // format carries a text here; the other two pass null.
    template <class V> static void ForEachChild(V&& v) {
        using S = UniversalInputStatus;
        using Set = UniversalInputSetStatusIF;
        using Get = UniversalInputGetStatusIF;
        v(Child(&S::m_input, &Set::GetInputSetStatusIF, &Get::GetInputGetStatusIF, nullptr));
        v(Child(&S::m_pip, &Set::GetPIPSetStatusIF, &Get::GetPIPGetStatusIF, nullptr));
        v(Child(&S::m_videoFormat, &Set::GetVideoFormatSetStatusIF, &Get::GetVideoFormatGetStatusIF, "VFS:"));
    }

private:
    InputStatus m_input;
    PIPStatus m_pip;
    VideoFormatStatus m_videoFormat;
};

class UniversalInputHandler
    : public EntityHandler<UniversalInputHandler, UniversalInputSettings, UniversalInputStatus, UniversalInputXMLIF,
                           UniversalInputSetIF, UniversalInputSetStatusIF, UniversalInputCmdIF> {
public:
    // Only the children's failures count; the own setters store without refusing.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    static constexpr int kNoCommandIF = SYS_FAILURE;

    UniversalInputHandler() : EntityHandler(0, DL_UniversalInput) {}

    // Tells the base how to reach each child: the child's handler, then the accessors that turn
    // the parent's set, set-status, XML and command interfaces into the child's. The accessors
    // must all belong to the same child as the handler.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = UniversalInputHandler;
        using Set = UniversalInputSetIF;
        using SetStatus = UniversalInputSetStatusIF;
        using XML = UniversalInputXMLIF;
        using Cmd = UniversalInputCmdIF;
        // The get interfaces are not part of this table. ProcessCmd fetches them itself when it
        // passes a command on.
        v(ChildHandler(&H::m_input, &Set::GetInputSetIF, &SetStatus::GetInputSetStatusIF, &XML::GetInputXMLIF,
                       &Cmd::GetInputCmdIF, nullptr));
        v(ChildHandler(&H::m_pip, &Set::GetPIPSetIF, &SetStatus::GetPIPSetStatusIF, &XML::GetPIPXMLIF,
                       &Cmd::GetPIPCmdIF, nullptr));
        v(ChildHandler(&H::m_videoFormat, &Set::GetVideoFormatSetIF, &SetStatus::GetVideoFormatSetStatusIF,
                       &XML::GetVideoFormatXMLIF, &Cmd::GetVideoFormatCmdIF, "VFS:"));
    }

    // "UINPUT" sets the input's processing; "PIP", "INPUT", "VIDCOL" and "VFS" go to the child that serves them.
    int ProcessCmd(Command* command, UniversalInputCmdIF* cmd, UniversalInputSetIF* set, UniversalInputGetIF* get,
                   UniversalInputXMLIF* settings, UniversalInputSetStatusIF* setStatus,
                   UniversalInputGetStatusIF* getStatus, UniversalInputXMLIF* status);
    // Answers the last option applied, SYS_BAD_OPTION when none was.
    int HandleUINPUT(Command* command, UniversalInputCmdIF* cmd, UniversalInputSetIF* set, UniversalInputGetIF* get,
                     UniversalInputXMLIF* settings, UniversalInputSetStatusIF* setStatus,
                     UniversalInputGetStatusIF* getStatus, UniversalInputXMLIF* status);

private:
    // Number 0 matches the index that UniversalInputSettings::Init gives to its input child.
    InputHandler m_input{0};
    PIPHandler m_pip;
    VideoFormatHandler m_videoFormat;
};

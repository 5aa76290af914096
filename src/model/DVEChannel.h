#pragma once

#include "foundation/FrameEnums.h"
#include "model/DVEEffect.h"
#include "model/Entity.h"

#include <string>

class Command;

// One picture path through a DVE card: its name, picture processing, the crosspoint output assigned to it and its
// effect. "DVEChnl" numbered 0 or 1 inside the card; the channel has no status of its own.
class DVEChannelXMLIF : public XMLIF {
public:
    virtual DVEEffectXMLIF* GetDVEEffectXMLIF() = 0;
};

class DVEChannelSetIF {
public:
    virtual ~DVEChannelSetIF() = default;
    virtual int SetName(std::string value) = 0;
    virtual int SetSharpness(short value) = 0;
    virtual int SetFlickerFilter(short value) = 0;
    virtual int SetMotionThreshold(short value) = 0;
    virtual int SetDeinterlacerType(eDeinterlacerType value) = 0;
    virtual int SetXPTOutput(XPTOutput value) = 0;
    virtual DVEEffectSetIF* GetDVEEffectSetIF() = 0;
};

class DVEChannelGetIF {
public:
    virtual ~DVEChannelGetIF() = default;
    virtual std::string GetName() const = 0;
    virtual short GetSharpness() const = 0;
    virtual short GetFlickerFilter() const = 0;
    virtual short GetMotionThreshold() const = 0;
    virtual eDeinterlacerType GetDeinterlacerType() const = 0;
    virtual XPTOutput GetXPTOutput() const = 0;
    virtual DVEEffectGetIF* GetDVEEffectGetIF() = 0;
};

class DVEChannelCmdIF {
public:
    virtual ~DVEChannelCmdIF() = default;
    virtual DVEEffectCmdIF* GetDVEEffectCmdIF() = 0;
};

class DVEChannelSetStatusIF {
public:
    virtual ~DVEChannelSetStatusIF() = default;
    virtual DVEEffectSetStatusIF* GetDVEEffectSetStatusIF() = 0;
};

class DVEChannelGetStatusIF {
public:
    virtual ~DVEChannelGetStatusIF() = default;
    virtual DVEEffectGetStatusIF* GetDVEEffectGetStatusIF() = 0;
};

class DVEChannelSettings
    : public EntityRecord<DVEChannelSettings, DVEChannelXMLIF, DVEChannelSetIF, DVEChannelGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "DVEChannelSettings";
    // No crosspoint output assigned.
    static constexpr XPTOutput kNoXPTOutput = static_cast<XPTOutput>(71);

    // The groups of flags that memory registers store and recall separately.
    enum tag_eDVEChnlEnables : int {
        DVE_CHANNEL_ENABLES_ASSIGNMENT = 0, // name and crosspoint output
        DVE_CHANNEL_ENABLES_EFFECT = 1,     // picture processing and the effect's own group
    };

    DVEChannelSettings();
    // Numbers the channel, initialises its effect and names it after the card's slot: "DVE_9_1" to "DVE_10_2".
    void Init(unsigned char channel, unsigned char card);

    using EntityRecord::AnythingSet;
    void SetEnables(tag_eDVEChnlEnables group);
    void UnSetEnables(tag_eDVEChnlEnables group);
    bool AnythingSet(tag_eDVEChnlEnables group) const;

    int SetName(std::string value) override { return Store(m_Name, std::move(value)); }
    int SetSharpness(short value) override { return Store(m_Sharpness, value); }
    int SetFlickerFilter(short value) override { return Store(m_FlickerFilter, value); }
    int SetMotionThreshold(short value) override { return Store(m_MotionThreshold, value); }
    int SetDeinterlacerType(eDeinterlacerType value) override { return Store(m_DeinterlacerType, value); }
    int SetXPTOutput(XPTOutput value) override;
    void TraceCallIF() const { DebugPrint("DVEChannelSettings::CallIF\n"); }
    std::string GetName() const override { return m_Name.value; }
    short GetSharpness() const override { return m_Sharpness.value; }
    short GetFlickerFilter() const override { return m_FlickerFilter.value; }
    short GetMotionThreshold() const override { return m_MotionThreshold.value; }
    eDeinterlacerType GetDeinterlacerType() const override { return m_DeinterlacerType.value; }
    XPTOutput GetXPTOutput() const override { return m_XPTOutput.value; }

    DVEEffectSetIF* GetDVEEffectSetIF() override { return &m_DVEEffect; }
    DVEEffectGetIF* GetDVEEffectGetIF() override { return &m_DVEEffect; }
    DVEEffectXMLIF* GetDVEEffectXMLIF() override { return &m_DVEEffect; }
    DVEEffectSettings* GetDVEEffectSettings() { return &m_DVEEffect; }

    // Field order: ToXML, CallIF, DiffAndCallIF and the order in which a message's elements are applied.
    template <class V> static void ForEachField(V&& v) {
        using S = DVEChannelSettings;
        using Set = DVEChannelSetIF;
        using Get = DVEChannelGetIF;
        v(Field<codec::String>(DL_DVEName, &S::m_Name, &Set::SetName, &Get::GetName).Traced("SetName").Uncounted());
        v(Field<codec::INT16>(DL_Sharp, &S::m_Sharpness, &Set::SetSharpness, &Get::GetSharpness)
              .Traced("SetSharpness")
              .Uncounted());
        v(Field<codec::INT16>(DL_Flick, &S::m_FlickerFilter, &Set::SetFlickerFilter, &Get::GetFlickerFilter)
              .Traced("SetFlickerFilter")
              .Uncounted());
        v(Field<codec::INT16>(DL_Motion, &S::m_MotionThreshold, &Set::SetMotionThreshold, &Get::GetMotionThreshold)
              .Traced("SetMotionThreshold"));
        v(Field<codec::INT32>(DL_DIntclr, &S::m_DeinterlacerType, &Set::SetDeinterlacerType, &Get::GetDeinterlacerType)
              .Traced("SetDeinterlacerType")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_XPTOut, &S::m_XPTOutput, &Set::SetXPTOutput, &Get::GetXPTOutput).Clamp(0, 71, 0));
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&DVEChannelSettings::m_DVEEffect, &DVEChannelSetIF::GetDVEEffectSetIF,
                &DVEChannelGetIF::GetDVEEffectGetIF, "EFCT:"));
    }

private:
    Flagged<std::string> m_Name;
    Flagged<short> m_Sharpness;
    Flagged<short> m_FlickerFilter;
    Flagged<short> m_MotionThreshold;
    Flagged<eDeinterlacerType> m_DeinterlacerType;
    Flagged<XPTOutput> m_XPTOutput;
    DVEEffectSettings m_DVEEffect;
};

// No field of its own: it holds the effect's status.
class DVEChannelStatus : public EntityRecord<DVEChannelStatus, DVEChannelXMLIF, DVEChannelSetStatusIF,
                                             DVEChannelGetStatusIF, RecordKind::Status> {
public:
    DVEChannelStatus() : EntityRecord(0, DL_DVEChnl) {}
    // Numbers the channel and stores the effect's status values as 0.
    void Init(unsigned char channel);

    DVEEffectSetStatusIF* GetDVEEffectSetStatusIF() override { return &m_DVEEffect; }
    DVEEffectGetStatusIF* GetDVEEffectGetStatusIF() override { return &m_DVEEffect; }
    DVEEffectXMLIF* GetDVEEffectXMLIF() override { return &m_DVEEffect; }
    DVEEffectStatus* GetDVEEffectStatus() { return &m_DVEEffect; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&DVEChannelStatus::m_DVEEffect, &DVEChannelSetStatusIF::GetDVEEffectSetStatusIF,
                &DVEChannelGetStatusIF::GetDVEEffectGetStatusIF, "EFCT:"));
    }

private:
    DVEEffectStatus m_DVEEffect;
};

class DVEChannelHandler : public EntityHandler<DVEChannelHandler, DVEChannelSettings, DVEChannelStatus, DVEChannelXMLIF,
                                               DVEChannelSetIF, DVEChannelSetStatusIF, DVEChannelCmdIF> {
public:
    explicit DVEChannelHandler(unsigned char channel = 0) : EntityHandler(channel, DL_DVEChnl) {}
    // Renumbers the handler; its debug settings stay.
    void Init(unsigned char channel);

    // A failing effect makes the result, else the last failing motion, de-interlacer or crosspoint setter: the
    // name, sharpness and flicker filter are not counted.

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&DVEChannelHandler::m_DVEEffect, &DVEChannelSetIF::GetDVEEffectSetIF,
                       &DVEChannelSetStatusIF::GetDVEEffectSetStatusIF, &DVEChannelXMLIF::GetDVEEffectXMLIF,
                       &DVEChannelCmdIF::GetDVEEffectCmdIF, "EFCT:"));
    }

    // "DVECHAN" sets the channel; the effect's and key frames' commands go to the effect.
    int ProcessCmd(Command* command, DVEChannelCmdIF* cmd, DVEChannelSetIF* set, DVEChannelGetIF* get,
                   DVEChannelXMLIF* settings, DVEChannelSetStatusIF* setStatus, DVEChannelGetStatusIF* getStatus,
                   DVEChannelXMLIF* status);
    int HandleDVECHAN(Command* command, DVEChannelCmdIF* cmd, DVEChannelSetIF* set, DVEChannelGetIF* get,
                      DVEChannelXMLIF* settings, DVEChannelSetStatusIF* setStatus, DVEChannelGetStatusIF* getStatus,
                      DVEChannelXMLIF* status);

private:
    DVEEffectHandler m_DVEEffect;
};

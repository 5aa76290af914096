#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;

// The mixer of one aux output: its type and the transition that takes the output from program to preview. The frame
// runs the transition; the model mirrors it.
class AuxMixerXMLIF : public XMLIF {};

class AuxMixerSetIF {
public:
    virtual ~AuxMixerSetIF() = default;
    virtual int SetMixerType(eAuxMixerType value) = 0;
    virtual int SetTransPos(unsigned short value) = 0;
    virtual int SetTransCurve(TransCurve value) = 0;
    virtual int SetTransTime(unsigned short value) = 0;
};

class AuxMixerGetIF {
public:
    virtual ~AuxMixerGetIF() = default;
    virtual eAuxMixerType GetMixerType() const = 0;
    virtual unsigned short GetTransPos() = 0;
    virtual TransCurve GetTransCurve() const = 0;
    virtual unsigned short GetTransTime() const = 0;
};

class AuxMixerCmdIF {
public:
    virtual ~AuxMixerCmdIF() = default;
    virtual int AutoTrans() = 0;
    virtual int Trans(unsigned short position) = 0;
    virtual int Cut() = 0;
};

class AuxMixerSetStatusIF {
public:
    virtual ~AuxMixerSetStatusIF() = default;
    virtual int SetAutoTransInProgress(unsigned char value) = 0;
};

class AuxMixerGetStatusIF {
public:
    virtual ~AuxMixerGetStatusIF() = default;
    virtual unsigned char GetAutoTransInProgress() const = 0;
};

namespace codec {
// The mixer type is read as an unsigned 16-bit number but written as an enumeration.
struct AuxMixerTypeCodec {
    int Add(FrameDataStorage& s, eDataLabel l, eAuxMixerType v) const { return INT32{}.Add(s, l, v); }
    int Get(const FrameDataStorage& s, eDataLabel l, eAuxMixerType& out, const ReadSpec& r) const {
        return UINT16{}.Get(s, l, out, r);
    }
};
} // namespace codec

class AuxMixerSettings
    : public EntityRecord<AuxMixerSettings, AuxMixerXMLIF, AuxMixerSetIF, AuxMixerGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "AuxMixerSettings";
    // The groups of flags that memory registers store and recall separately; the position belongs to none.
    enum tag_eAuxMixerEnables : int {
        AUX_MIXER_ENABLES_CURVE = 0,
        AUX_MIXER_ENABLES_TIME = 1,
        AUX_MIXER_ENABLES_TYPE = 2,
    };

    AuxMixerSettings();

    void SetDefaults();

    using EntityRecord::AnythingSet;
    void SetEnables(tag_eAuxMixerEnables group);
    void UnSetEnables(tag_eAuxMixerEnables group);
    bool AnythingSet(tag_eAuxMixerEnables group) const;

    int SetMixerType(eAuxMixerType value) override { return Store(m_MixerType, value); }
    int SetTransPos(unsigned short value) override { return Store(m_TransPos, value); }
    int SetTransCurve(TransCurve value) override { return Store(m_TransCurve, value); }
    int SetTransTime(unsigned short value) override { return Store(m_TransTime, value); }

    eAuxMixerType GetMixerType() const override { return m_MixerType.value; }
    unsigned short GetTransPos() override { return m_TransPos.value; }
    TransCurve GetTransCurve() const override { return m_TransCurve.value; }
    unsigned short GetTransTime() const override { return m_TransTime.value; }

    template <class V> static void ForEachField(V&& v) {
        using S = AuxMixerSettings;
        v(Field<codec::AuxMixerTypeCodec>(DL_AuxMixerType, &S::m_MixerType, &AuxMixerSetIF::SetMixerType,
                                          &AuxMixerGetIF::GetMixerType)
              .Traced("SetMixerType"));
        v(Field<codec::UINT16>(DL_TransPos, &S::m_TransPos, &AuxMixerSetIF::SetTransPos, &AuxMixerGetIF::GetTransPos)
              .Traced("SetTransPos"));
        v(Field<codec::INT32>(DL_TransCurve, &S::m_TransCurve, &AuxMixerSetIF::SetTransCurve,
                              &AuxMixerGetIF::GetTransCurve)
              .Traced("SetTransCurve")
              .Clamp(TRANS_CURVE_LINEAR, TRANS_CURVE_EXP, TRANS_CURVE_LINEAR));
        v(Field<codec::UINT16>(DL_TransTime, &S::m_TransTime, &AuxMixerSetIF::SetTransTime,
                               &AuxMixerGetIF::GetTransTime)
              .Traced("SetTransTime"));
    }

private:
    // The set flag of a group, or null for a number that names no group.
    template <class Self>
    static auto GroupFlag(Self& self, tag_eAuxMixerEnables group) -> decltype(&self.m_TransCurve.set);

    Flagged<eAuxMixerType> m_MixerType;
    Flagged<unsigned short> m_TransPos;
    Flagged<TransCurve> m_TransCurve;
    Flagged<unsigned short> m_TransTime;
};

class AuxMixerStatus
    : public EntityRecord<AuxMixerStatus, AuxMixerXMLIF, AuxMixerSetStatusIF, AuxMixerGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "AuxMixerStatus";
    AuxMixerStatus() : EntityRecord(0, DL_AuxMixer) { SetAutoTransInProgress(0); }

    int SetAutoTransInProgress(unsigned char value) override { return Store(m_AutoTransInProgress, value); }
    unsigned char GetAutoTransInProgress() const override { return m_AutoTransInProgress.value; }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::UINT8>(DL_AutoTransIP, &AuxMixerStatus::m_AutoTransInProgress,
                              &AuxMixerSetStatusIF::SetAutoTransInProgress,
                              &AuxMixerGetStatusIF::GetAutoTransInProgress)
              .Traced("SetAutoTransInProgress"));
    }

private:
    Flagged<unsigned char> m_AutoTransInProgress;
};

class AuxMixerHandler : public EntityHandler<AuxMixerHandler, AuxMixerSettings, AuxMixerStatus, AuxMixerXMLIF,
                                             AuxMixerSetIF, AuxMixerSetStatusIF, AuxMixerCmdIF> {
public:
    // The section is always "AuxMixer" 0; the owner's number only tells the handlers apart.
    explicit AuxMixerHandler(unsigned char number = 0) : EntityHandler(0, DL_AuxMixer), m_ucNumber(number) {}

    unsigned char GetNumber() const { return m_ucNumber; }

    // The setters' results do not count: 0 once either side is given.
    static constexpr SettingsResult kSettingsResult = SettingsResult::None;
    // SYS_FAILURE without the command interface.
    static constexpr int kNoCommandIF = SYS_FAILURE;
    int ApplyCommands(FrameDataStorage& store, AuxMixerCmdIF* cmd);

    int ProcessCmd(Command* command, AuxMixerCmdIF* cmd, AuxMixerSetIF* set, AuxMixerGetIF* get,
                   AuxMixerXMLIF* settings, AuxMixerSetStatusIF* setStatus, AuxMixerGetStatusIF* getStatus,
                   AuxMixerXMLIF* status) {
        return ServeConsoleWord(*this, {.word = kCmdAUXME, .traceName = "AuxMixerHandler"},
                                &AuxMixerHandler::HandleAUXME, command, cmd, set, get, settings, setStatus, getStatus,
                                status);
    }
    int HandleAUXME(Command* command, AuxMixerCmdIF* cmd, AuxMixerSetIF* set, AuxMixerGetIF* get,
                    AuxMixerXMLIF* settings, AuxMixerSetStatusIF* setStatus, AuxMixerGetStatusIF* getStatus,
                    AuxMixerXMLIF* status);

private:
    unsigned char m_ucNumber;
};

// Whether an output of a card of that module may take the mixer type: the mix/effect card's outputs 0, 2 and 4 and
// the aux-output cards' even outputs take every type but 4, their other outputs only 0, 3 and 4; the universal output
// card takes 0 and 1; no other module has a mixer.
bool IsValidMixerType(ModuleType module, unsigned char output, eAuxMixerType type);

// Types 1 and 2 follow the fader.
bool MixerTypeNeedToUseFader(eAuxMixerType type);

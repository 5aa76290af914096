#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"
#include "model/KeyFrame.h"
#include "model/Rect.h"

#include <string>

class Command;

// The move of a DVE channel's picture between its two key frames: which key frame it starts from, how many are in
// use, the position, curve and time of the move, freeze and arm, and what the frame reports of it. "DVEEfct" 0
// inside its channel, with "KyFrm" 0 and 1 inside it.
class DVEEffectXMLIF : public XMLIF {
public:
    virtual KeyFrameXMLIF* GetKeyFrameXMLIF(unsigned char index) = 0;
};

class DVEEffectSetIF {
public:
    virtual ~DVEEffectSetIF() = default;
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetTransFreezeMode(Mode value) = 0;
    virtual int SetArmMode(Mode value) = 0;
    virtual int SetTransPos(unsigned short value) = 0;
    virtual int SetTransCurve(TransCurve value) = 0;
    virtual int SetTransTime(unsigned short value) = 0;
    virtual int SetActiveKeyFrame(unsigned char value) = 0;
    virtual int SetNumKeyFrames(unsigned char value) = 0;
    virtual KeyFrameSetIF* GetKeyFrameSetIF(unsigned char index) = 0;
};

class DVEEffectGetIF {
public:
    virtual ~DVEEffectGetIF() = default;
    virtual Mode GetTransFreezeMode() const = 0;
    virtual Mode GetArmMode() const = 0;
    virtual unsigned short GetTransPos() const = 0;
    virtual TransCurve GetTransCurve() const = 0;
    virtual unsigned short GetTransTime() const = 0;
    virtual unsigned char GetActiveKeyFrame() const = 0;
    virtual unsigned char GetNumKeyFrames() const = 0;
    virtual KeyFrameGetIF* GetKeyFrameGetIF(unsigned char index) = 0;
};

// The moves themselves are run by the frame; the controller only forwards them.
class DVEEffectCmdIF {
public:
    virtual ~DVEEffectCmdIF() = default;
    virtual int AutoTrans() = 0;
    virtual int Trans(unsigned short position) = 0;
    virtual int Cut() = 0;
    virtual KeyFrameCmdIF* GetKeyFrameCmdIF(unsigned char index) = 0;
};

class DVEEffectSetStatusIF {
public:
    virtual ~DVEEffectSetStatusIF() = default;
    virtual int SetAutoTransInProgress(unsigned char value) = 0;
    virtual int SetIgnoreMETrans(unsigned char value) = 0;
    virtual KeyFrameSetStatusIF* GetKeyFrameSetStatusIF(unsigned char index) = 0;
};

class DVEEffectGetStatusIF {
public:
    virtual ~DVEEffectGetStatusIF() = default;
    virtual unsigned char GetAutoTransInProgress() const = 0;
    virtual unsigned char GetIgnoreMETrans() const = 0;
    virtual KeyFrameGetStatusIF* GetKeyFrameGetStatusIF(unsigned char index) = 0;
};

class DVEEffectSettings
    : public EntityRecord<DVEEffectSettings, DVEEffectXMLIF, DVEEffectSetIF, DVEEffectGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "DVEEffectSettings";
    static constexpr unsigned char kKeyFrames = 2;

    // The groups of flags that memory registers store and recall separately.
    enum tag_eDVEffectEnables : int {
        DVE_EFFECT_ENABLES_ARM = 0,    // the arm mode
        DVE_EFFECT_ENABLES_EFFECT = 1, // every other field and both key frames
    };

    DVEEffectSettings();
    // Numbers the effect and initialises key frames 0 and 1.
    void Init(unsigned char instance);

    using EntityRecord::AnythingSet;
    void SetEnables(tag_eDVEffectEnables group);
    void UnSetEnables(tag_eDVEffectEnables group);
    bool AnythingSet(tag_eDVEffectEnables group) const;

    int SetTransFreezeMode(Mode value) override { return Store(m_TransFreezeMode, value); }
    int SetArmMode(Mode value) override { return Store(m_ArmMode, value); }
    int SetTransPos(unsigned short value) override { return Store(m_TransPos, value); }
    int SetTransCurve(TransCurve value) override { return Store(m_TransCurve, value); }
    int SetTransTime(unsigned short value) override { return Store(m_TransTime, value); }
    int SetActiveKeyFrame(unsigned char value) override { return Store(m_ActiveKeyFrame, value); }
    int SetNumKeyFrames(unsigned char value) override { return Store(m_NumKeyFrames, value); }
    Mode GetTransFreezeMode() const override { return m_TransFreezeMode.value; }
    Mode GetArmMode() const override { return m_ArmMode.value; }
    unsigned short GetTransPos() const override { return m_TransPos.value; }
    TransCurve GetTransCurve() const override { return m_TransCurve.value; }
    unsigned short GetTransTime() const override { return m_TransTime.value; }
    unsigned char GetActiveKeyFrame() const override { return m_ActiveKeyFrame.value; }
    unsigned char GetNumKeyFrames() const override { return m_NumKeyFrames.value; }

    // Key frames 0 and 1; none for any other index.
    KeyFrameSetIF* GetKeyFrameSetIF(unsigned char index) override { return KeyFrameAt(index); }
    KeyFrameGetIF* GetKeyFrameGetIF(unsigned char index) override { return KeyFrameAt(index); }
    KeyFrameXMLIF* GetKeyFrameXMLIF(unsigned char index) override { return KeyFrameAt(index); }
    KeyFrameSettings* GetKeyFrameSettings(unsigned char index) { return KeyFrameAt(index); }

    // The output window at the move's position: interpolated between the active key frame's window and the other
    // one's along the move's curve. A position past the end counts as the end, and an active key frame above 1 as
    // key frame 1. Fills `window` and returns it.
    RectSettings& GetIntermediateOWIN(RectSettings& window);

    // Field order: ToXML, CallIF, DiffAndCallIF and the order in which a message's elements are applied.
    template <class V> static void ForEachField(V&& v) {
        using S = DVEEffectSettings;
        using Set = DVEEffectSetIF;
        using Get = DVEEffectGetIF;
        v(Field<codec::INT32>(DL_FreezeMode, &S::m_TransFreezeMode, &Set::SetTransFreezeMode, &Get::GetTransFreezeMode)
              .Traced("SetTransFreezeMode")
              .Clamp(0, 1, 0));
        v(Field<codec::INT32>(DL_Arm, &S::m_ArmMode, &Set::SetArmMode, &Get::GetArmMode)
              .Traced("SetArmMode")
              .Clamp(0, 1, 0));
        v(Field<codec::UINT8>(DL_ActvKyFrm, &S::m_ActiveKeyFrame, &Set::SetActiveKeyFrame, &Get::GetActiveKeyFrame));
        v(Field<codec::UINT8>(DL_NmKyFrms, &S::m_NumKeyFrames, &Set::SetNumKeyFrames, &Get::GetNumKeyFrames));
        v(Field<codec::UINT16>(DL_TransPos, &S::m_TransPos, &Set::SetTransPos, &Get::GetTransPos)
              .Traced("SetTransPos"));
        v(Field<codec::INT32>(DL_TransCurve, &S::m_TransCurve, &Set::SetTransCurve, &Get::GetTransCurve)
              .Traced("SetTransCurve")
              .Clamp(0, 3, 0));
        v(Field<codec::UINT16>(DL_TransTime, &S::m_TransTime, &Set::SetTransTime, &Get::GetTransTime)
              .Traced("SetTransTime"));
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Children(&DVEEffectSettings::m_KeyFrames, &DVEEffectSetIF::GetKeyFrameSetIF,
                   &DVEEffectGetIF::GetKeyFrameGetIF, "KF%d:"));
    }

private:
    KeyFrameSettings* KeyFrameAt(unsigned char index) { return index < kKeyFrames ? &m_KeyFrames[index] : nullptr; }

    Flagged<Mode> m_TransFreezeMode;
    Flagged<Mode> m_ArmMode;
    Flagged<unsigned char> m_ActiveKeyFrame;
    Flagged<unsigned char> m_NumKeyFrames;
    Flagged<TransCurve> m_TransCurve;
    Flagged<unsigned short> m_TransTime;
    Flagged<unsigned short> m_TransPos;
    KeyFrameSettings m_KeyFrames[kKeyFrames];
};

class DVEEffectStatus : public EntityRecord<DVEEffectStatus, DVEEffectXMLIF, DVEEffectSetStatusIF, DVEEffectGetStatusIF,
                                            RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "DVEEffectStatus";
    static constexpr unsigned char kKeyFrames = DVEEffectSettings::kKeyFrames;

    // The two values stay unflagged until Init.
    DVEEffectStatus();
    // Numbers the effect and stores both values as 0, flagged.
    void Init(unsigned char instance);

    int SetAutoTransInProgress(unsigned char value) override { return Store(m_AutoTransInProgress, value); }
    int SetIgnoreMETrans(unsigned char value) override { return Store(m_IgnoreMETrans, value); }
    unsigned char GetAutoTransInProgress() const override { return m_AutoTransInProgress.value; }
    unsigned char GetIgnoreMETrans() const override { return m_IgnoreMETrans.value; }

    KeyFrameSetStatusIF* GetKeyFrameSetStatusIF(unsigned char index) override { return KeyFrameAt(index); }
    KeyFrameGetStatusIF* GetKeyFrameGetStatusIF(unsigned char index) override { return KeyFrameAt(index); }
    KeyFrameXMLIF* GetKeyFrameXMLIF(unsigned char index) override { return KeyFrameAt(index); }
    KeyFrameStatus* GetKeyFrameStatus(unsigned char index) { return KeyFrameAt(index); }

    template <class V> static void ForEachField(V&& v) {
        using S = DVEEffectStatus;
        using Set = DVEEffectSetStatusIF;
        using Get = DVEEffectGetStatusIF;
        v(Field<codec::UINT8>(DL_AutoTransIP, &S::m_AutoTransInProgress, &Set::SetAutoTransInProgress,
                              &Get::GetAutoTransInProgress)
              .Traced("SetAutoTransInProgress"));
        v(Field<codec::UINT8>(DL_IgnoreME, &S::m_IgnoreMETrans, &Set::SetIgnoreMETrans, &Get::GetIgnoreMETrans)
              .Traced("SetIgnoreMETrans"));
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Children(&DVEEffectStatus::m_KeyFrames, &DVEEffectSetStatusIF::GetKeyFrameSetStatusIF,
                   &DVEEffectGetStatusIF::GetKeyFrameGetStatusIF, "KF%d:"));
    }

private:
    KeyFrameStatus* KeyFrameAt(unsigned char index) { return index < kKeyFrames ? &m_KeyFrames[index] : nullptr; }

    Flagged<unsigned char> m_IgnoreMETrans;
    Flagged<unsigned char> m_AutoTransInProgress;
    KeyFrameStatus m_KeyFrames[kKeyFrames];
};

class DVEEffectHandler : public EntityHandler<DVEEffectHandler, DVEEffectSettings, DVEEffectStatus, DVEEffectXMLIF,
                                              DVEEffectSetIF, DVEEffectSetStatusIF, DVEEffectCmdIF> {
public:
    DVEEffectHandler() : EntityHandler(0, DL_DVEEfct) {}
    // A channel has one effect: the number stays 0 whatever is given.
    void Init(unsigned char instance);

    // The own setters' results do not count: a failing key frame makes the result.
    // The family's own setters do not form the result of a message; its key frames do.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    // "Trans" (with its "Pos"), "AutoTrans", "Cut".
    int ApplyCommands(FrameDataStorage& store, DVEEffectCmdIF* cmd);

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandlers(&DVEEffectHandler::m_KeyFrames, &DVEEffectSetIF::GetKeyFrameSetIF,
                        &DVEEffectSetStatusIF::GetKeyFrameSetStatusIF, &DVEEffectXMLIF::GetKeyFrameXMLIF,
                        &DVEEffectCmdIF::GetKeyFrameCmdIF, "KF%d:"));
    }

    // "DVEEFFECT" sets the effect; the key frame's commands go to the key frame that "kf" or "keyframe" names, or
    // to both with "kfall".
    int ProcessCmd(Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set, DVEEffectGetIF* get,
                   DVEEffectXMLIF* settings, DVEEffectSetStatusIF* setStatus, DVEEffectGetStatusIF* getStatus,
                   DVEEffectXMLIF* status);
    int HandleDVEEFFECT(Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set, DVEEffectGetIF* get,
                        DVEEffectXMLIF* settings, DVEEffectSetStatusIF* setStatus, DVEEffectGetStatusIF* getStatus,
                        DVEEffectXMLIF* status);
    int ProcessKeyFrameCmd(Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set, DVEEffectGetIF* get,
                           DVEEffectXMLIF* settings, DVEEffectSetStatusIF* setStatus, DVEEffectGetStatusIF* getStatus,
                           DVEEffectXMLIF* status);

private:
    int KeyFrameCmd(unsigned char index, Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set,
                    DVEEffectGetIF* get, DVEEffectXMLIF* settings, DVEEffectSetStatusIF* setStatus,
                    DVEEffectGetStatusIF* getStatus, DVEEffectXMLIF* status);

    KeyFrameHandler m_KeyFrames[DVEEffectSettings::kKeyFrames]{KeyFrameHandler(0), KeyFrameHandler(1)};
};

// The window geometry of a move. Rectangles are read and written through their getters and setters; arithmetic is
// single precision and truncates toward zero, as the frame's own.

// Each of HPos, VPos, HSize, VSize: start + trunc((end - start) x fraction). Returns `window`.
RectSettings& CalcIntermediateOWIN(float fraction, RectSettings& window, RectSettings& start, RectSettings& end);
// The rectangle that the key frame's border covers around its output window, with the offset of a halo and
// whether the border lies outside the picture. SYS_FAILURE, nothing written, for a border type above 5.
int CalcBorderRect(KeyFrameSettings& keyFrame, RectSettings& rect, unsigned int& offset, Mode& mode);
// The picture's rectangle (its output window) and how far the border eats into it. SYS_FAILURE, nothing written, for a
// border type above 5.
int CalcPIPRect(KeyFrameSettings& keyFrame, RectSettings& rect, unsigned int& inset);
// The shadow's rectangle: the key frame's shadow rectangle taken as percentages of the wider of first and second
// (second on a tie), with the shadow's edge width. Returns 0.
int CalcShadowRect(KeyFrameSettings& keyFrame, RectSettings& first, RectSettings& second, RectSettings& rect,
                   unsigned int& edgeWidth);

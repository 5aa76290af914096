// The DVE menu's channel and effect properties: a channel's assignment to a keyer input and its name, and the
// effect's key-frame count, active key frame, key-frame reset, curve, auto transition and freeze mode. Assigning a
// channel also re-routes the keyer input it feeds; changing the key-frame count keeps the surviving key frame.
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"
#include "frame/Frame.h"
#include "frame/KeyRouting.h"
#include "frame/PropertyChain.h"
#include "frame/PropertyDevices.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"

namespace {

// The crosspoint output of a channel that feeds nothing.
constexpr int kDVEOutputUnassigned = 71;

struct DVEChannelRequest {
    FrameSettings& settings;
    FrameComm& link;
    const DVEKeyFrameAddress& at;
    const QVariant& value;

    DVEChannelSettings* Channel() const {
        return GetDVEChnlSettingPointer(static_cast<unsigned char>(at.card), static_cast<unsigned char>(at.channel),
                                        &settings);
    }
    DVEEffectSettings* Effect() const {
        DVEChannelSettings* channel = Channel();
        return channel == nullptr ? nullptr : channel->GetDVEEffectSettings();
    }
    bool Armed() const {
        const DVEEffectSettings* effect = Effect();
        return effect != nullptr && effect->GetArmMode() == MODE_ON;
    }
    XPTOutput Output() const {
        const DVEChannelSettings* channel = Channel();
        return channel == nullptr ? static_cast<XPTOutput>(kDVEOutputUnassigned) : channel->GetXPTOutput();
    }
    void SetChannelElement(eDataLabel label, int number) const {
        link.SetDVEChnlSettingINT32(XML_TYPE_SETTINGS, label, at.card, at.channel, number);
    }
    void SetEffectElement(eDataLabel label, int number) const {
        link.SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, label, at.card, at.channel, number);
    }
};

// The keyer input a crosspoint output feeds; false for none.
struct DVEFedKeyerInput {
    BankEnum bank = BANK_PGM;
    signed char key = 0;
    signed char input = 0;
};
bool KeyerInputFedBy(XPTOutput output, DVEFedKeyerInput* fed) {
    return TranslateXPTOutputToBankKeyInfo(output, &fed->bank, &fed->key, &fed->input);
}

// The keyer the channel fed stops using it; an effect left armed is disarmed first, as it would run on nothing.
void UnassignDVEChannel(const DVEChannelRequest& r) {
    if (r.Armed())
        r.SetEffectElement(DL_Arm, 0);
    const XPTOutput former = r.Output();
    r.SetChannelElement(DL_XPTOut, kDVEOutputUnassigned);
    DVEFedKeyerInput fed;
    if (KeyerInputFedBy(former, &fed))
        RouteKeyAndDVE(r.at.card, r.at.channel, MODE_OFF, fed.bank, fed.key, fed.input, &r.settings);
}

// The keyer input now fed goes through the channel as its keyer's DVE mode says. Another channel already on the same
// output is left as it is.
void AssignDVEChannel(const DVEChannelRequest& r) {
    const int requested = r.value.toInt();
    if (requested == kDVEOutputUnassigned) {
        UnassignDVEChannel(r);
        return;
    }
    Mode mode = MODE_OFF;
    DVEFedKeyerInput fed;
    if (KeyerInputFedBy(static_cast<XPTOutput>(requested), &fed)) {
        if (const KeySettings* key = GetKeySettingPointer(fed.bank, fed.key, &r.settings))
            mode = key->GetDVEMode();
    }
    r.SetChannelElement(DL_XPTOut, requested);
    if (KeyerInputFedBy(r.Output(), &fed))
        RouteKeyAndDVE(r.at.card, r.at.channel, mode, fed.bank, fed.key, fed.input, &r.settings);
}

void NameDVEChannel(const DVEChannelRequest& r) {
    r.link.SetDVEChnlName(r.at.card, r.at.channel, r.value.toString().toStdString().c_str());
}

// Copies one key frame over the other in the local model and sends the copy whole, under its new number.
void SendKeyFrameCopy(const DVEChannelRequest& r, DVEEffectSettings& effect, unsigned char from, unsigned char to) {
    KeyFrameSettings copy;
    {
        // A status message applied meanwhile would mix old and new values into the copy.
        FrameCommGlobalLock lock;
        const KeyFrameSettings* source = effect.GetKeyFrameSettings(from);
        KeyFrameSettings* target = effect.GetKeyFrameSettings(to);
        if (source == nullptr || target == nullptr)
            return;
        *target = *source;
        target->SetAll();
        target->SetInstance(to);
        copy = *target;
    }
    r.link.SetDVEKeyFrameSetting(r.at.card, r.at.channel, to, copy);
}

// Going down to one key frame keeps the other one's settings when the first is dropped; going up starts the second
// from the first. With one key frame or none the first is the active one and nothing stays armed.
void ChangeKeyFrameTotal(const DVEChannelRequest& r) {
    const int asked = r.value.toInt();
    const int total = static_cast<int>(static_cast<unsigned>(asked) & 0xFFU);
    if (total > 2) {
        ErrorPrintf("DVE_EFFECT_CHANGE_KEYFRAME_TOTAL sent by GUI %d", asked);
        return;
    }
    DVEEffectSettings* effect = r.Effect();
    if (effect == nullptr)
        return;
    const int current = effect->GetNumKeyFrames();
    if (total == current) {
        DebugPrintf("Ignore KF total change message %d, %d", total, total);
        return;
    }
    r.SetEffectElement(DL_NmKyFrms, total);
    if (total < current && r.at.keyFrame == 0)
        SendKeyFrameCopy(r, *effect, 1, 0);
    if (total > current)
        SendKeyFrameCopy(r, *effect, 0, 1);
    if (total <= 1) {
        r.SetEffectElement(DL_ActvKyFrm, 0);
        if (effect->GetArmMode() == MODE_ON)
            r.SetEffectElement(DL_Arm, 0);
    }
}

void ResetKeyFrame(const DVEChannelRequest& r) {
    r.link.SetKeyFrameReset(r.at.card, r.at.channel, r.at.keyFrame);
}

void RunEffect(const DVEChannelRequest& r) {
    r.link.SetDVEEffectSection(XML_TYPE_COMMAND, DL_AutoTrans, r.at.card, r.at.channel);
}

// One effect element set to the value, less the GUI's count-from-1 offset where it has one.
template <eDataLabel Label, int Offset> void SetEffectValue(const DVEChannelRequest& r) {
    r.SetEffectElement(Label, r.value.toInt() + Offset);
}

struct DVEChannelMember {
    const char* property;
    void (*apply)(const DVEChannelRequest&);
};

constexpr DVEChannelMember kDVEChannelMembers[] = {
    {prop::DVE_Assign, AssignDVEChannel},
    {prop::DVE_Name, NameDVEChannel},
};

constexpr DVEChannelMember kDVEEffectMembers[] = {
    {prop::DVEE_ChangeKeyframeTotal, ChangeKeyFrameTotal},
    {prop::DVEE_ClearKeyframe, ResetKeyFrame},
    {prop::DVEE_SetKeyframe, SetEffectValue<DL_ActvKyFrm, -1>},
    {prop::DVEE_Motion, SetEffectValue<DL_TransCurve, 0>},
    {prop::DVEE_ATRN, RunEffect},
    {prop::DVEE_RunFrzMode, SetEffectValue<DL_FreezeMode, 0>},
};

template <std::size_t N>
void ApplyDVEChannelMember(FrameComm* link, FrameSettings& settings, const DVEChannelMember (&family)[N],
                           const QString& device, const QString& property, const QVariant& value) {
    const DVEChannelMember* member = link == nullptr ? nullptr : FindPropertyMember(family, property);
    DVEKeyFrameAddress at;
    if (member != nullptr && ReadDVEDevice(device, &at))
        member->apply(DVEChannelRequest{settings, *link, at, value});
}

} // namespace

void Frame::HandleDVESetValues(QString device, QString property, QVariant value) {
    ApplyDVEChannelMember(MainBuilders(), m_Settings, kDVEChannelMembers, device, property, value);
}

void Frame::HandleDVEEffectSetValues(QString device, QString property, QVariant value) {
    ApplyDVEChannelMember(MainBuilders(), m_Settings, kDVEEffectMembers, device, property, value);
}

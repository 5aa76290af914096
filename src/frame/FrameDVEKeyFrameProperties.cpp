// The DVE menu's key-frame properties, turned by knobs and option lists: a key frame's video colour ("DVEV_"), its
// border and drop shadow ("DVEB_"), its flip, freeze, strobe and opacity and its channel's picture processing
// ("DVEKF_"). Each names one element; the link decides whether it joins an open batch or goes at once.
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/PropertyText.h"
#include "frame/PropertyChain.h"
#include "frame/PropertyDevices.h"
#include "link/FrameComm.h"

#include <cstdio>
#include <string>

namespace {

using KeyFrameSender = void (*)(FrameComm&, const DVEKeyFrameAddress&, eDataLabel, const QVariant&);

// One row of the tables below: the GUI's property name, the element it sets, and the function that
// sends it. The element is handed to send on each call, but a sender tied to one kind of value,
// such as a colour or a rectangle, leaves it unused.
struct DVEKeyFrameMember {
    const char* property;
    eDataLabel element;
    KeyFrameSender send;
};

using KeyFrameIntegerOp = int (FrameComm::*)(eXMLDataType, eDataLabel, int, int, int, int);
using KeyFrameFractionOp = int (FrameComm::*)(eXMLDataType, eDataLabel, int, int, int, double);
using KeyFrameColorOp = int (FrameComm::*)(eXMLDataType, int, int, int, unsigned short, unsigned short, unsigned short);

// The FrameComm method is a template argument rather than a parameter, so each instantiation is a
// plain function with the KeyFrameSender signature and can stand in a constexpr table.
// QVariant::toInt gives 0 for a value that is no number, so such a value is sent as 0.
template <KeyFrameIntegerOp Op>
void SendKeyFrameInteger(FrameComm& link, const DVEKeyFrameAddress& at, eDataLabel element, const QVariant& value) {
    (link.*Op)(XML_TYPE_SETTINGS, element, at.card, at.channel, at.keyFrame, value.toInt());
}

// The twin of the integer sender for elements that carry a fraction. A table row must choose the
// sender that matches the element: through the integer one, a text such as "1.5" would not convert
// and would go out as 0.
template <KeyFrameFractionOp Op>
void SendKeyFrameFraction(FrameComm& link, const DVEKeyFrameAddress& at, eDataLabel element, const QVariant& value) {
    (link.*Op)(XML_TYPE_SETTINGS, element, at.card, at.channel, at.keyFrame, value.toDouble());
}

// The channel's own processing, whichever key frame the device names.
void SendChannelInteger(FrameComm& link, const DVEKeyFrameAddress& at, eDataLabel element, const QVariant& value) {
    link.SetDVEChnlSettingINT32(XML_TYPE_SETTINGS, element, at.card, at.channel, value.toInt());
}

// Keeps the low 16 bits and does not clamp: 940 stays 940, 65536 becomes 0 and -1 becomes 65535.
// The step through unsigned makes the mask well defined for negative numbers.
unsigned short KeyFrameLevel(int number) {
    return static_cast<unsigned short>(static_cast<unsigned>(number) & 0xFFFFU);
}

// "Y Cb Cr"; a text without all three numbers sends nothing rather than a colour it did not give.
template <KeyFrameColorOp Op>
void SendKeyFrameColor(FrameComm& link, const DVEKeyFrameAddress& at, eDataLabel, const QVariant& value) {
    int y = 0;
    int cb = 0;
    int cr = 0;
    // The reader fills all three numbers or reports false, so the zeros above never go out in
    // place of a missing level.
    if (!ReadColorLevels(value.toString(), &y, &cb, &cr))
        return;
    (link.*Op)(XML_TYPE_SETTINGS, at.card, at.channel, at.keyFrame, KeyFrameLevel(y), KeyFrameLevel(cb),
               KeyFrameLevel(cr));
}

// "hPos,vPos,hSize,vSize"; all four or nothing, as for a colour.
void SendShadowWindow(FrameComm& link, const DVEKeyFrameAddress& at, eDataLabel, const QVariant& value) {
    // The element parameter is unnamed here because SetDVEShadowRect already implies it; the
    // DL_Rect in the table row only fills the column.
    int hPos = 0;
    int vPos = 0;
    int hSize = 0;
    int vSize = 0;
    // sscanf returns how many numbers it converted, so "10,20,30" gives 3 and is dropped. Blanks
    // before a number are skipped, but a blank before a comma stops the scan: "10 ,20,30,40" gives
    // 1. Text after the fourth number is not looked at. The temporary string lives until the call
    // returns, which keeps c_str() valid.
    if (std::sscanf(value.toString().toStdString().c_str(), "%d,%d,%d,%d", &hPos, &vPos, &hSize, &vSize) != 4)
        return;
    link.SetDVEShadowRect(XML_TYPE_SETTINGS, at.card, at.channel, at.keyFrame, hPos, vPos, hSize, vSize);
}

// clang-format off
constexpr DVEKeyFrameMember kDVEColorMembers[] = {
    {prop::DVEV_Colorspace, DL_ColorSpace, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_Brightness, DL_Bright, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_Contrast, DL_Contr, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_RedBright, DL_BrightR, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_GreenBright, DL_BrightG, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_BlueBright, DL_BrightB, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_RedContrast, DL_ContrR, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_GreenContrast, DL_ContrG, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_BlueContrast, DL_ContrB, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_Hue, DL_Hue_279, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_Saturation, DL_Sat_278, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_Gamma, DL_Gamma, SendKeyFrameFraction<&FrameComm::SetDVEColorSettingDouble>},
    {prop::DVEV_InvertMode, DL_ColorInvert, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
    {prop::DVEV_MonoMode, DL_Monochrome, SendKeyFrameInteger<&FrameComm::SetDVEColorSettingINT32>},
};

// The two colour rows share DL_Color and are told apart only by their sender, which calls a
// different FrameComm method for border and for shadow. Width and opacity go as fractions, while
// the shadow's edge width goes as an integer.
constexpr DVEKeyFrameMember kDVEBorderMembers[] = {
    {prop::DVEB_BorderMode, DL_BrdrTyp, SendKeyFrameInteger<&FrameComm::SetDVEBorderSettingINT32>},
    {prop::DVEB_BorderUnits, DL_UntTyp, SendKeyFrameInteger<&FrameComm::SetDVEBorderSettingINT32>},
    {prop::DVEB_BorderWidth, DL_BrdrWdth, SendKeyFrameFraction<&FrameComm::SetDVEBorderSettingDouble>},
    {prop::DVEB_BorderColor, DL_Color, SendKeyFrameColor<&FrameComm::SetDVEBorderColorSetting>},
    {prop::DVEB_ShadowColor, DL_Color, SendKeyFrameColor<&FrameComm::SetDVEShadowColorSetting>},
    {prop::DVEB_ShadowMode, DL_Mode_144, SendKeyFrameInteger<&FrameComm::SetDVEShadowSettingINT32>},
    {prop::DVEB_ShadowOpacity, DL_Opacity, SendKeyFrameFraction<&FrameComm::SetDVEShadowSettingDouble>},
    {prop::DVEB_ShadowEdgeWidth, DL_Wdth, SendKeyFrameInteger<&FrameComm::SetDVEShadowSettingINT32>},
    {prop::DVEB_ShadowWindow, DL_Rect, SendShadowWindow},
};

// Deinterlace, motion threshold, sharpness and flicker go to the channel and so hold for its key
// frames alike; the other rows go to the key frame named by the device. DL_Opacity also stands in
// the border table, where the sender makes it the shadow's opacity.
constexpr DVEKeyFrameMember kDVEProcessingMembers[] = {
    {prop::DVEKF_AdvHVFlip, DL_DVEFlp, SendKeyFrameInteger<&FrameComm::SetDVEKeyFrameSettingINT32>},
    {prop::DVEKF_AdvHVFrzMode, DL_FreezeMode, SendKeyFrameInteger<&FrameComm::SetDVEKeyFrameSettingINT32>},
    {prop::DVEKF_AdvHVStbMode, DL_StrobeMode, SendKeyFrameInteger<&FrameComm::SetDVEKeyFrameSettingINT32>},
    {prop::DVEKF_AdvDeinterlace, DL_DIntclr, SendChannelInteger},
    {prop::DVEKF_AdvMotionThreshold, DL_Motion, SendChannelInteger},
    {prop::DVEKF_AdvHVStbRate, DL_StrobeInt, SendKeyFrameInteger<&FrameComm::SetDVEKeyFrameSettingINT32>},
    {prop::DVEKF_Opacity, DL_Opacity, SendKeyFrameFraction<&FrameComm::SetDVEKeyFrameSettingDouble>},
    {prop::DVEKF_AdvSharpness, DL_Sharp, SendChannelInteger},
    {prop::DVEKF_AdvFLicker, DL_Flick, SendChannelInteger},
};
// clang-format on

template <std::size_t N>
void SendDVEKeyFrameMember(FrameComm* link, const DVEKeyFrameMember (&family)[N], const QString& device,
                           const QString& property, const QVariant& value) {
    // A missing link yields no member, so one test below covers both cases. The property is looked
    // up before the device is parsed, and the address is used only when ReadDVEDevice accepts the
    // device; a name outside the family or an unreadable device is dropped without a message.
    const DVEKeyFrameMember* member = link == nullptr ? nullptr : FindPropertyMember(family, property);
    DVEKeyFrameAddress at;
    if (member != nullptr && ReadDVEDevice(device, &at))
        member->send(*link, at, member->element, value);
}

} // namespace

// Only the colour table is searched, so a property of the border or processing family has no
// effect here. The value passes to the link alone; this path does not touch the frame's own
// settings.
void Frame::HandleDVEColorSetValues(QString device, QString property, QVariant value) {
    SendDVEKeyFrameMember(MainBuilders(), kDVEColorMembers, device, property, value);
}

void Frame::HandleDVEBorderSetValues(QString device, QString property, QVariant value) {
    SendDVEKeyFrameMember(MainBuilders(), kDVEBorderMembers, device, property, value);
}

// Serves both key-frame and channel elements. The device is parsed the same way for both, so it
// must be a complete DVE address even for a channel element, whose sender ignores the key frame.
void Frame::HandleDVEKeyFrameSetValues(QString device, QString property, QVariant value) {
    SendDVEKeyFrameMember(MainBuilders(), kDVEProcessingMembers, device, property, value);
}

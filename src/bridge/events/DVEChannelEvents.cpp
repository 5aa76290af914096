// Observer handlers: the frame's DVE links and the events of a whole DVE channel and of its key-framed effect
// (events 200-204, 206-209, 211, 216-218). Channel-level values name key frame 1.
#include "bridge/events/EventHelpers.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"
#include "frame/Frame.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"

namespace {

int SendDVELinks(EventContext& context) {
    const auto fields = ReadIntFields<1>(context.rawText);
    SendChange(context, QString(), prop::DVEL_LinkInfo, fields[0]);
    return 0;
}

// Text: card, channel (both from 1), value; the value goes on as the text it arrived in.
template <FieldSeparator Separator, const char* Property> int SendChannelText(EventContext& context) {
    const QStringList parts = SplitFields(context.text, Separator);
    if (parts.size() < 3)
        return 0;
    const QString device = TranslateDVECardToString(static_cast<unsigned short>(parts[0].toInt()),
                                                    static_cast<unsigned short>(parts[1].toInt()), 1);
    SendChange(context, device, Property, parts[2]);
    return 0;
}

// A channel assigned to another keyer changes the names the keys of M/E 1 and the DSK show.
template <const char* Property> int SendChannelAssignment(EventContext& context) {
    SendChannelText<FieldSeparator::Bar, Property>(context);
    if (context.text.split(QLatin1Char('|'), Qt::KeepEmptyParts).size() < 3)
        return 0;
    UpdateGUI_HMEKeyName();
    UpdateGUI_FMEKeyName(0, 0);
    UpdateGUI_FMEKeyName(0, 1);
    return 0;
}

// Text: card, channel, transition position, ignore-M/E-transition flag; the pair goes on as "%d %d".
int SendTBarIgnoreME(EventContext& context) {
    const QStringList parts = context.text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() < 4)
        return 0;
    const QString device = TranslateDVECardToString(static_cast<unsigned short>(parts[0].toInt()),
                                                    static_cast<unsigned short>(parts[1].toInt()), 1);
    SendChange(context, device, prop::DVEE_TBar_IgnoreME, QString::asprintf("%d %d", parts[2].toInt(), parts[3].toInt()));
    return 0;
}

constexpr EventRow kDVEChannelRows[] = {
    {Frame::kEventDVELinks, SendDVELinks},
    {DVEChannel::kEventName, SendChannelText<FieldSeparator::Bar, prop::DVE_Name>},
    {DVEChannel::kEventXPTOutput, SendChannelAssignment<prop::DVE_Assign>},
    {DVEEffect::kEventActiveKeyFrame, SendChannelText<FieldSeparator::Blank, prop::DVEE_SetKeyframe>},
    {DVEEffect::kEventTransCurve, SendChannelText<FieldSeparator::Blank, prop::DVEE_Motion>},
    {DVEEffect::kEventNumKeyFrames, SendChannelText<FieldSeparator::Blank, prop::DVEE_ChangeKeyframeTotal>},
    {DVEEffect::kEventArmMode, SendChannelText<FieldSeparator::Blank, prop::DVEE_Arm>},
    {DVEChannel::kEventMotionThreshold, SendChannelText<FieldSeparator::Bar, prop::DVEKF_AdvMotionThreshold>},
    {DVEChannel::kEventDeinterlacerType, SendChannelText<FieldSeparator::Bar, prop::DVEKF_AdvDeinterlace>},
    {DVEEffect::kEventTransFreezeMode, SendChannelText<FieldSeparator::Blank, prop::DVEE_RunFrzMode>},
    {DVEEffect::kEventTransPos, SendTBarIgnoreME},
    {DVEChannel::kEventSharpness, SendChannelText<FieldSeparator::Bar, prop::DVEKF_AdvSharpness>},
    {DVEChannel::kEventFlickerFilter, SendChannelText<FieldSeparator::Bar, prop::DVEKF_AdvFLicker>},
};

} // namespace

std::span<const EventRow> DVEChannelEvents() {
    return kDVEChannelRows;
}

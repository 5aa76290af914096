// Observer handlers: the video reference's settings and state, and the output converter channels' processing
// (events 500-509, 600-609).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "frame/SlotTranslation.h"

namespace {

// The reference has one instance: its text is the value alone, passed on as it came.
template <const char* Property> int SendReferenceValue(EventContext& context) {
    SendChange(context, QString(), Property, context.text);
    return 0;
}

// Text: output card (0-2), channel (0-1), value; the device is the output device text "3 slot channel".
template <const char* Property> int SendOutputChannelValue(EventContext& context) {
    const auto fields = ReadIntFields<3>(context.rawText);
    if (!fields.Complete())
        return 0;
    const QString device =
        QString::asprintf("%d %d %d", MODULE_UNIVERSAL_OUTPUT, fields[0] + GetUOCSlotOffset(), fields[1] + 1);
    SendChange(context, device, Property, fields[2]);
    return 0;
}

constexpr EventRow kVideoRefOutputRows[] = {
    {500, SendReferenceValue<prop::RT_VRef>},
    {501, SendReferenceValue<prop::OS_VLock>},
    {502, SendReferenceValue<prop::OS_SDIHOffset>},
    {503, SendReferenceValue<prop::OS_SDIVOffset>},
    {504, SendReferenceValue<prop::RT_OutRefHOffset>},
    {505, SendReferenceValue<prop::RT_OutRefVOffset>},
    {506, SendReferenceValue<prop::RT_VSync>},
    {507, SendReferenceValue<prop::RT_VFormat>},
    {508, SendReferenceValue<prop::OS_OutSyncLock>},
    {509, SendReferenceValue<prop::OS_VidReferenceType>},
    {600, SendOutputChannelValue<prop::UOC_MotionThreshold>},
    {601, SendOutputChannelValue<prop::UOC_DeInterlace>},
    {602, SendOutputChannelValue<prop::UOC_HOffset>},
    {603, SendOutputChannelValue<prop::UOC_SDIVOffset>},
    {604, SendOutputChannelValue<prop::UOC_Sharpness>},
    {605, SendOutputChannelValue<prop::UOC_FLicker>},
    {606, SendOutputChannelValue<prop::UOC_HD15SyncType>},
    {607, SendOutputChannelValue<prop::UOC_HD15SyncPolarity>},
    {608, SendOutputChannelValue<prop::UOC_DVISyncPolarity>},
    {609, SendOutputChannelValue<prop::UOC_DeintStatus>},
};

} // namespace

std::span<const EventRow> VideoRefOutputEvents() {
    return kVideoRefOutputRows;
}

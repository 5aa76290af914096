// Observer handlers: the video reference's settings and state, and the output converter channels' processing
// (events 500-509, 600-609).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "frame/SlotTranslation.h"
#include "live/UOCard.h"
#include "live/UOChannel.h"
#include "live/VidRef.h"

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
    {VidRef::kEventLockToInRef, SendReferenceValue<prop::RT_VRef>},
    {VidRef::kEventVLockMode, SendReferenceValue<prop::OS_VLock>},
    {VidRef::kEventOutHPhase, SendReferenceValue<prop::OS_SDIHOffset>},
    {VidRef::kEventOutVPhase, SendReferenceValue<prop::OS_SDIVOffset>},
    {VidRef::kEventRefOutHPhase, SendReferenceValue<prop::RT_OutRefHOffset>},
    {VidRef::kEventRefOutVPhase, SendReferenceValue<prop::RT_OutRefVOffset>},
    {VidRef::kEventInRefStatus, SendReferenceValue<prop::RT_VSync>},
    {VidRef::kEventInRefFormat, SendReferenceValue<prop::RT_VFormat>},
    {VidRef::kEventOutSyncLocked, SendReferenceValue<prop::OS_OutSyncLock>},
    {VidRef::kEventRefOutType, SendReferenceValue<prop::OS_VidReferenceType>},
    {UOChannel::kEventMotionThreshold, SendOutputChannelValue<prop::UOC_MotionThreshold>},
    {UOChannel::kEventDeinterlacerType, SendOutputChannelValue<prop::UOC_DeInterlace>},
    {UOChannel::kEventHClockOffset, SendOutputChannelValue<prop::UOC_HOffset>},
    {UOChannel::kEventVClockOffset, SendOutputChannelValue<prop::UOC_SDIVOffset>},
    {UOChannel::kEventSharpness, SendOutputChannelValue<prop::UOC_Sharpness>},
    {UOChannel::kEventFlickerFilter, SendOutputChannelValue<prop::UOC_FLicker>},
    {UOChannel::kEventHD15SyncType, SendOutputChannelValue<prop::UOC_HD15SyncType>},
    {UOChannel::kEventHD15SyncPolarity, SendOutputChannelValue<prop::UOC_HD15SyncPolarity>},
    {UOChannel::kEventDVISyncPolarity, SendOutputChannelValue<prop::UOC_DVISyncPolarity>},
    {UOCard::kEventHasYxo, SendOutputChannelValue<prop::UOC_DeintStatus>},
};

} // namespace

std::span<const EventRow> VideoRefOutputEvents() {
    return kVideoRefOutputRows;
}

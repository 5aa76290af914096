// Observer handlers: the video reference's settings and state, and the output converter channels' processing
// (events 500-509, 600-609).
#include "bridge/events/EventHelpers.h"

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

constexpr char kVRef[] = "RT_VRef";
constexpr char kVLock[] = "OS_VLock";
constexpr char kSDIHOffset[] = "OS_SDIHOffset";
constexpr char kSDIVOffset[] = "OS_SDIVOffset";
constexpr char kOutRefHOffset[] = "RT_OutRefHOffset";
constexpr char kOutRefVOffset[] = "RT_OutRefVOffset";
constexpr char kVSync[] = "RT_VSync";
constexpr char kVFormat[] = "RT_VFormat";
constexpr char kOutSyncLock[] = "OS_OutSyncLock";
constexpr char kVidReferenceType[] = "OS_VidReferenceType";
constexpr char kUOCMotionThreshold[] = "UOC_MotionThreshold";
constexpr char kUOCDeInterlace[] = "UOC_DeInterlace";
constexpr char kUOCHOffset[] = "UOC_HOffset";
constexpr char kUOCSDIVOffset[] = "UOC_SDIVOffset";
constexpr char kUOCSharpness[] = "UOC_Sharpness";
constexpr char kUOCFlicker[] = "UOC_FLicker";
constexpr char kUOCHD15SyncType[] = "UOC_HD15SyncType";
constexpr char kUOCHD15SyncPolarity[] = "UOC_HD15SyncPolarity";
constexpr char kUOCDVISyncPolarity[] = "UOC_DVISyncPolarity";
constexpr char kUOCDeintStatus[] = "UOC_DeintStatus";

constexpr EventRow kVideoRefOutputRows[] = {
    {500, SendReferenceValue<kVRef>},
    {501, SendReferenceValue<kVLock>},
    {502, SendReferenceValue<kSDIHOffset>},
    {503, SendReferenceValue<kSDIVOffset>},
    {504, SendReferenceValue<kOutRefHOffset>},
    {505, SendReferenceValue<kOutRefVOffset>},
    {506, SendReferenceValue<kVSync>},
    {507, SendReferenceValue<kVFormat>},
    {508, SendReferenceValue<kOutSyncLock>},
    {509, SendReferenceValue<kVidReferenceType>},
    {600, SendOutputChannelValue<kUOCMotionThreshold>},
    {601, SendOutputChannelValue<kUOCDeInterlace>},
    {602, SendOutputChannelValue<kUOCHOffset>},
    {603, SendOutputChannelValue<kUOCSDIVOffset>},
    {604, SendOutputChannelValue<kUOCSharpness>},
    {605, SendOutputChannelValue<kUOCFlicker>},
    {606, SendOutputChannelValue<kUOCHD15SyncType>},
    {607, SendOutputChannelValue<kUOCHD15SyncPolarity>},
    {608, SendOutputChannelValue<kUOCDVISyncPolarity>},
    {609, SendOutputChannelValue<kUOCDeintStatus>},
};

} // namespace

std::span<const EventRow> VideoRefOutputEvents() {
    return kVideoRefOutputRows;
}

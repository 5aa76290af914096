// Observer handlers: a video format changed (the frame's native format, a universal input's detected format, an
// output channel's format) and an input's EDID name (events 16, 17).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "live/DVIInput.h"
#include "live/HD15Input.h"
#include "live/SDIInput.h"
#include "live/StillStoreMgr.h"
#include "live/UICard.h"
#include "live/UIChannel.h"
#include "live/UOCard.h"
#include "live/UOChannel.h"
#include "live/UniversalInput.h"
#include "live/VideoFormat.h"

namespace {

// The whole timing record as one comma-separated text, as the format pages read it.
QString FormatRecordText(const VideoFormatSettings& format) {
    // Zero-filled first, so that %s finds a terminated, empty name if nothing is written into the
    // buffer.
    char name[VIDF_NAME_SIZE] = {};
    format.FormatGetName(name);
    // Eighteen fields without labels: the reader can tell them apart by position alone, so a field
    // added, dropped or moved here has to be matched where the text is read. The horizontal
    // frequency is cast to a whole number, while the vertical frequency, the pixel clock and the
    // aspect ratio go out with the six decimals of %f. The casts matter because asprintf does not
    // convert its arguments to suit the format.
    return QString::asprintf("%s,%d,%d,%d,%d,%d,%f,%d,%d,%d,%d,%f,%d,%d,%f,%d,%d,%d", name,
                             static_cast<int>(format.FormatGetHorFreq()), format.FormatGetHorSyncPixels(),
                             format.FormatGetHorActivePixels(), format.FormatGetHorFrPorchPixels(),
                             format.FormatGetHorTotalPixels(), static_cast<double>(format.FormatGetVertFreq()),
                             format.FormatGetVertSyncLines(), format.FormatGetVertActiveLines(),
                             format.FormatGetVertFrPorchLines(), format.FormatGetVertTotalLines(),
                             static_cast<double>(format.FormatGetPixelClock()), format.FormatGetHSyncPolarity(),
                             format.FormatGetVSyncPolarity(), static_cast<double>(format.FormatGetAspectRatio()),
                             format.FormatGetInterlaced(), static_cast<int>(format.FormatGetType()),
                             static_cast<int>(format.FormatGetVidFNumber()));
}

// The universal input of one connector of a channel; null for a connector the channel does not have.
UniversalInput* UniversalInputOf(UIChannel& channel, int connector) {
    // The connector number comes straight from the event text, so an unknown one has to end in the
    // default branch. The pointer returned refers to an object held by the channel: the caller
    // borrows it and must not delete it.
    switch (connector) {
    case CONNECTOR_DVI:
        return &channel.GetDVIInput().GetUniversalInput();
    case CONNECTOR_HD15:
        return &channel.GetHD15Input().GetUniversalInput();
    case CONNECTOR_BNC:
        return &channel.GetSDIInput().GetUniversalInput();
    default:
        return nullptr;
    }
}

void SendNativeFormat(EventContext& context) {
    // The frame is used here without a test; SendFormatChange tests it before the call. Without
    // settings nothing is sent, and the stills are not checked either.
    const VideoFormatSettings* format = context.frame->GetVideoFormat().GetSettings();
    if (format == nullptr)
        return;
    // The device text is empty because this format belongs to the frame itself, not to a card or
    // channel.
    SendChange(context, QString(), prop::OS_Format, FormatRecordText(*format));
    // The stills were captured in some format; each is checked again against the new one.
    if (StillStoreMgr* stills = context.frame->GetStillStoreMgr())
        stills->updateStillsForNativeFormatChange();
}

void SendUniversalInputFormat(EventContext& context, int module, int card, int channelIndex, int connector) {
    if (module != MODULE_UNIVERSAL_INPUT)
        return;
    // Each step is taken only if the one before gave an object, so a missing card, a missing
    // channel or an unknown connector all end as a null format and send nothing.
    UICard* uic = context.frame->GetUICard(static_cast<unsigned>(card));
    UIChannel* channel = uic != nullptr ? uic->GetUIChannel(static_cast<unsigned char>(channelIndex)) : nullptr;
    UniversalInput* input = channel != nullptr ? UniversalInputOf(*channel, connector) : nullptr;
    const VideoFormatSettings* format = input != nullptr ? input->GetVideoFormat().GetSettings() : nullptr;
    if (format == nullptr)
        return;
    // The event counts cards and channels from 0, the device text counts slots from 3 and channels
    // from 1. Card 1, channel 0 becomes slot 4, channel 1; the connector goes on unchanged.
    constexpr int kUniversalSlotOffset = 3;
    SendChange(context,
               QString::asprintf("%d %d %d %d", MODULE_UNIVERSAL_INPUT, card + kUniversalSlotOffset,
                                 channelIndex + 1, connector),
               prop::INC_Format, FormatRecordText(*format));
}

void SendOutputChannelFormat(EventContext& context, int module, int card, int channelIndex) {
    // The frame is tested here because SendFormatChange calls this handler without testing it. The
    // highest card passed on is 2 and the highest channel is 1.
    if (module != MODULE_UNIVERSAL_OUTPUT || card > 2 || context.frame == nullptr || channelIndex > 1)
        return;
    UOCard* uoc = context.frame->GetUOCard(static_cast<unsigned>(card));
    UOChannel* channel = uoc != nullptr ? uoc->GetUOChannel(static_cast<unsigned>(channelIndex)) : nullptr;
    const VideoFormatSettings* format = channel != nullptr ? channel->GetVideoFormat()->GetSettings() : nullptr;
    if (format == nullptr)
        return;
    // Card 0 is slot 11, so card 2 with channel 1 is sent as slot 13, channel 2.
    constexpr int kOutputSlotOffset = 11;
    SendChange(context,
               QString::asprintf("%d %d %d", MODULE_UNIVERSAL_OUTPUT, card + kOutputSlotOffset, channelIndex + 1),
               prop::UOC_Format, FormatRecordText(*format));
}

// Text: owner kind, module, card, channel, connector.
int SendFormatChange(EventContext& context) {
    // All five numbers must be there whatever the owner kind, although a frame format uses just
    // the first and an output channel ignores the connector.
    const auto fields = ReadIntFields<5>(context.rawText);
    if (!fields.Complete())
        return 0;
    switch (fields[0]) {
    case FORMAT_IMPL_FRAME_OUTPUT:
        if (context.frame != nullptr)
            SendNativeFormat(context);
        break;
    case FORMAT_IMPL_UNIVERSAL_INPUT:
        if (context.frame != nullptr)
            SendUniversalInputFormat(context, fields[1], fields[2], fields[3], fields[4]);
        break;
    case FORMAT_IMPL_OUTPUT_CHANNEL:
        SendOutputChannelFormat(context, fields[1], fields[2], fields[3]);
        break;
    default:
        break;
    }
    return 0;
}

// Text "parent|number|sub|connector|name": the GUI gets the name up to its first bar, as the text arrives.
int SendEdidName(EventContext& context) {
    // With "1|2|0|3|ABC|x" the fifth part is "ABC", and what follows the next bar is dropped. An
    // empty name still counts as a part and is sent on; fewer than five parts send nothing.
    const QStringList parts = SplitBarFields(context.text);
    if (parts.size() < 5)
        return 0;
    // QString's toInt gives 0 for a part that is not a number, so such a part does not stop the
    // event.
    const QString device = InputDeviceString(static_cast<eInputTypeParent>(parts[0].toInt()),
                                             static_cast<unsigned short>(parts[1].toInt()),
                                             static_cast<unsigned short>(parts[2].toInt()),
                                             static_cast<tag_eConnectorType>(parts[3].toInt()));
    SendChange(context, device, prop::INC_EDIDFormat, parts[4]);
    return 0;
}

// Ties each event number to its handler. A new event of this group needs its row here and a
// handler that takes the context and returns an int.
constexpr EventRow kVideoFormatRows[] = {
    {VideoFormat::kEventFormatChanged, SendFormatChange},
    {HD15Input::kEventEdidName, SendEdidName},
};

} // namespace

// The span points into the constant table, which lives as long as the program, so the caller may
// keep it.
std::span<const EventRow> VideoFormatEvents() {
    return kVideoFormatRows;
}

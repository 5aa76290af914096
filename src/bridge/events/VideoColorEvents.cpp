// Observer handlers: the colour correction of inputs, DVE key frames and output channels (events 119-132), each
// under the property family of its owner.
#include "bridge/events/EventHelpers.h"

#include "foundation/XPTTranslation.h"

namespace {

// One correction's property for each owner; null where that owner does not report it.
struct VideoColorRow {
    eFrameListenerEvent event;
    const char* input;
    const char* keyFrame;
    const char* outputChannel;
};

// The output channels' brightness keeps its colon: the output pages set it so.
constexpr VideoColorRow kVideoColorProperties[] = {
    {119, "INV_Brightness", "DVEV_Brightness", "OCC_Brightness:"},
    {120, "INV_RedBrightness", "DVEV_RedBright", "OCC_RedBrightness"},
    {121, "INV_GreenBrightness", "DVEV_GreenBright", "OCC_GreenBrightness"},
    {122, "INV_BlueBrightness", "DVEV_BlueBright", "OCC_BlueBrightness"},
    {123, "INV_Contrast", "DVEV_Contrast", "OCC_Contrast"},
    {124, "INV_RedContrast", "DVEV_RedContrast", "OCC_RedContrast"},
    {125, "INV_GreenContrast", "DVEV_GreenContrast", "OCC_GreenContrast"},
    {126, "INV_BlueContrast", "DVEV_BlueContrast", "OCC_BlueContrast"},
    {127, "INV_Saturation", "DVEV_Saturation", "OCC_Saturation"},
    {128, "INV_Hue", "DVEV_Hue", "OCC_Hue"},
    {129, "INV_Gamma", "DVEV_Gamma", "OCC_Gamma"},
    {130, "INV_Colorspace", "DVEV_Colorspace", nullptr},
    {131, nullptr, "DVEV_InvertMode", nullptr},
    {132, nullptr, "DVEV_MonoMode", nullptr},
};

constexpr eFrameListenerEvent kGammaEvent = 129;
constexpr int kOutputChannelParent = 15;

const VideoColorRow* VideoColorRowOf(eFrameListenerEvent event) {
    for (const VideoColorRow& row : kVideoColorProperties)
        if (row.event == event)
            return &row;
    return nullptr;
}

// Text: owner kind, owner number, sub-number, fourth field, value. The owner number tells the owner: up to 8 an
// input (or the DSK), 9 and 10 a DVE key frame's slot, 11 to 13 an output channel's slot.
int SendVideoColor(EventContext& context) {
    const VideoColorRow* row = VideoColorRowOf(context.event);
    const auto fields = ReadIntFields<4>(context.rawText);
    float gamma = 0;
    int value = 0;
    if (row == nullptr || !fields.Complete())
        return 0;
    const bool isGamma = context.event == kGammaEvent;
    const int read = isGamma ? std::sscanf(context.rawText, "%*d %*d %*d %*d %f", &gamma)
                             : std::sscanf(context.rawText, "%*d %*d %*d %*d %d", &value);
    if (read != 1)
        return 0;
    const int kind = fields[0];
    const int number = fields[1];
    const char* property = nullptr;
    QString device;
    if (number <= 8) {
        property = row->input;
        device = InputDeviceString(static_cast<eInputTypeParent>(kind), static_cast<unsigned short>(number),
                                   static_cast<unsigned short>(fields[2]), static_cast<tag_eConnectorType>(fields[3]));
    } else if (number <= 10) {
        property = row->keyFrame;
        device = TranslateDVESlotToString(static_cast<SlotNumber>(number), static_cast<unsigned short>(fields[2]),
                                          static_cast<unsigned char>(fields[3]));
    } else if (number <= 13 && kind == kOutputChannelParent) {
        property = row->outputChannel;
        device = InputDeviceString(static_cast<eInputTypeParent>(kind), static_cast<unsigned short>(number),
                                   static_cast<unsigned short>(fields[2]), static_cast<tag_eConnectorType>(fields[3]));
    }
    if (property == nullptr)
        return 0;
    SendChange(context, device, property, isGamma ? TwoDecimalText(gamma) : QVariant(value));
    return 0;
}

constexpr EventRow kVideoColorRows[] = {
    {119, SendVideoColor}, {120, SendVideoColor}, {121, SendVideoColor}, {122, SendVideoColor},
    {123, SendVideoColor}, {124, SendVideoColor}, {125, SendVideoColor}, {126, SendVideoColor},
    {127, SendVideoColor}, {128, SendVideoColor}, {129, SendVideoColor}, {130, SendVideoColor},
    {131, SendVideoColor}, {132, SendVideoColor},
};

} // namespace

std::span<const EventRow> VideoColorEvents() {
    return kVideoColorRows;
}

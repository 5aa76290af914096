// Observer handlers: the colour correction of inputs, DVE key frames and output channels (events 119-132), each
// under the property family of its owner.
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"
#include "live/VideoColor.h"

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
    {VideoColor::kEventBrightness, prop::INV_Brightness, prop::DVEV_Brightness, prop::OCC_BrightnessWithColon},
    {VideoColor::kEventBrightnessRed, prop::INV_RedBrightness, prop::DVEV_RedBright, prop::OCC_RedBrightness},
    {VideoColor::kEventBrightnessGreen, prop::INV_GreenBrightness, prop::DVEV_GreenBright, prop::OCC_GreenBrightness},
    {VideoColor::kEventBrightnessBlue, prop::INV_BlueBrightness, prop::DVEV_BlueBright, prop::OCC_BlueBrightness},
    {VideoColor::kEventContrast, prop::INV_Contrast, prop::DVEV_Contrast, prop::OCC_Contrast},
    {VideoColor::kEventContrastRed, prop::INV_RedContrast, prop::DVEV_RedContrast, prop::OCC_RedContrast},
    {VideoColor::kEventContrastGreen, prop::INV_GreenContrast, prop::DVEV_GreenContrast, prop::OCC_GreenContrast},
    {VideoColor::kEventContrastBlue, prop::INV_BlueContrast, prop::DVEV_BlueContrast, prop::OCC_BlueContrast},
    {VideoColor::kEventSaturation, prop::INV_Saturation, prop::DVEV_Saturation, prop::OCC_Saturation},
    {VideoColor::kEventHue, prop::INV_Hue, prop::DVEV_Hue, prop::OCC_Hue},
    {VideoColor::kEventGamma, prop::INV_Gamma, prop::DVEV_Gamma, prop::OCC_Gamma},
    {VideoColor::kEventColorSpace, prop::INV_Colorspace, prop::DVEV_Colorspace, nullptr},
    {VideoColor::kEventColorInvert, nullptr, prop::DVEV_InvertMode, nullptr},
    {VideoColor::kEventMonochrome, nullptr, prop::DVEV_MonoMode, nullptr},
};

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
    const bool isGamma = context.event == VideoColor::kEventGamma;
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
    {VideoColor::kEventBrightness, SendVideoColor},
    {VideoColor::kEventBrightnessRed, SendVideoColor},
    {VideoColor::kEventBrightnessGreen, SendVideoColor},
    {VideoColor::kEventBrightnessBlue, SendVideoColor},
    {VideoColor::kEventContrast, SendVideoColor},
    {VideoColor::kEventContrastRed, SendVideoColor},
    {VideoColor::kEventContrastGreen, SendVideoColor},
    {VideoColor::kEventContrastBlue, SendVideoColor},
    {VideoColor::kEventSaturation, SendVideoColor},
    {VideoColor::kEventHue, SendVideoColor},
    {VideoColor::kEventGamma, SendVideoColor},
    {VideoColor::kEventColorSpace, SendVideoColor},
    {VideoColor::kEventColorInvert, SendVideoColor},
    {VideoColor::kEventMonochrome, SendVideoColor},
};

} // namespace

std::span<const EventRow> VideoColorEvents() {
    return kVideoColorRows;
}

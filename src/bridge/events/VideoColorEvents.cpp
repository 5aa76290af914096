// Observer handlers: the colour correction of inputs, DVE key frames and output channels (events 119-132), each
// under the property family of its owner.
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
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
    {119, prop::INV_Brightness, prop::DVEV_Brightness, "OCC_Brightness:"},
    {120, prop::INV_RedBrightness, prop::DVEV_RedBright, prop::OCC_RedBrightness},
    {121, prop::INV_GreenBrightness, prop::DVEV_GreenBright, prop::OCC_GreenBrightness},
    {122, prop::INV_BlueBrightness, prop::DVEV_BlueBright, prop::OCC_BlueBrightness},
    {123, prop::INV_Contrast, prop::DVEV_Contrast, prop::OCC_Contrast},
    {124, prop::INV_RedContrast, prop::DVEV_RedContrast, prop::OCC_RedContrast},
    {125, prop::INV_GreenContrast, prop::DVEV_GreenContrast, prop::OCC_GreenContrast},
    {126, prop::INV_BlueContrast, prop::DVEV_BlueContrast, prop::OCC_BlueContrast},
    {127, prop::INV_Saturation, prop::DVEV_Saturation, prop::OCC_Saturation},
    {128, prop::INV_Hue, prop::DVEV_Hue, prop::OCC_Hue},
    {129, prop::INV_Gamma, prop::DVEV_Gamma, prop::OCC_Gamma},
    {130, prop::INV_Colorspace, prop::DVEV_Colorspace, nullptr},
    {131, nullptr, prop::DVEV_InvertMode, nullptr},
    {132, nullptr, prop::DVEV_MonoMode, nullptr},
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

// Observer handlers: a native input's crop and the picture-in-picture windows of universal inputs, DVE key frames
// and output channels (events 115-118), each sent as one comma-separated record.
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"

namespace {

// The window record: output, input and uncropped rectangles, mask edges, aspect-ratio type and custom ratio, as
// the pages read it (fractions with six decimals). Takes the eighteen geometry fields from the text's tokens,
// beginning at first.
QString WindowRecord(const QStringList& tokens, int first) {
    auto integer = [&](int i) { return tokens[first + i].toInt(); };
    auto fraction = [&](int i) { return tokens[first + i].toDouble(); };
    return QString::asprintf("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%f,%f,%f,%f,%d,%f", integer(0), integer(1),
                             integer(2), integer(3), integer(4), integer(5), integer(6), integer(7), integer(8),
                             integer(9), integer(10), integer(11), fraction(12), fraction(13), fraction(14),
                             fraction(15), integer(16), fraction(17));
}

constexpr int kWindowFields = 18;

// Text: parent, card, input, connector, then position and size.
int SendNativeInputCrop(EventContext& context) {
    const auto fields = ReadIntFields<8>(context.rawText);
    if (!fields.Complete())
        return 0;
    const QString device = InputDeviceFromFields(fields);
    SendChange(context, device, prop::INC_NIC_Window,
               QString::asprintf("%d,%d,%d,%d", fields[4], fields[5], fields[6], fields[7]));
    return 0;
}

// Text: parent, card, channel, connector, then the window.
int SendUniversalInputWindow(EventContext& context) {
    const QStringList tokens = context.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.size() < 4 + kWindowFields)
        return 0;
    const QString device = InputDeviceString(static_cast<eInputTypeParent>(tokens[0].toInt()),
                                             static_cast<unsigned short>(tokens[1].toInt()),
                                             static_cast<unsigned short>(tokens[2].toInt()),
                                             static_cast<tag_eConnectorType>(tokens[3].toInt()));
    SendChange(context, device, prop::INC_UIC_Window, WindowRecord(tokens, 4));
    return 0;
}

// Text: 1, card, channel, connector, key frame (an unused field for output channels), then the window.
int SendDVEWindow(EventContext& context) {
    const QStringList tokens = context.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.size() < 5 + kWindowFields)
        return 0;
    const QString device = TranslateDVECardToString(static_cast<unsigned short>(tokens[1].toInt()),
                                                    static_cast<unsigned short>(tokens[2].toInt()),
                                                    static_cast<unsigned char>(tokens[4].toInt()));
    SendChange(context, device, prop::DVEW_Window, WindowRecord(tokens, 5));
    return 0;
}

int SendOutputChannelWindow(EventContext& context) {
    const QStringList tokens = context.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.size() < 5 + kWindowFields)
        return 0;
    const QString device = TranslateUOCCardToString(static_cast<unsigned short>(tokens[1].toInt()),
                                                    static_cast<unsigned short>(tokens[2].toInt()));
    SendChange(context, device, prop::UOCW_Window, WindowRecord(tokens, 5));
    return 0;
}

constexpr EventRow kCropWindowRows[] = {
    {115, SendNativeInputCrop},
    {116, SendUniversalInputWindow},
    {117, SendDVEWindow},
    {118, SendOutputChannelWindow},
};

} // namespace

std::span<const EventRow> CropWindowEvents() {
    return kCropWindowRows;
}

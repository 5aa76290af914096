// Observer handlers: output test patterns and raster boxes, keyer bus state, fill and PIP/DVE modes, fade-to-black
// rate and curve (events 133-143, 148, 149, 151, 152).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "frame/OutputLocator.h"

namespace {

// Text: panel type, first index, owner, value, second index; the GUI knows the output by its locator text.
template <const char* Property> int SendOutputPattern(EventContext& context) {
    const auto fields = ReadIntFields<5>(context.rawText);
    if (!fields.Complete())
        return 0;
    char device[kOutputLocatorSize] = {};
    if (TranslateOutputDataToString(static_cast<ePanelType>(fields[0]), fields[1], fields[4],
                                    static_cast<eTestPatternSelParent>(fields[2]), device) < 0)
        return 0;
    SendChange(context, QString::fromLatin1(device), Property, fields[3]);
    return 0;
}

// The keyer's place on the buses as one number: 2 on both, 1 on program only, 0 on preview only, -1 on neither.
int SendKeyBusState(EventContext& context) {
    const auto fields = ReadIntFields<5>(context.rawText);
    if (!fields.Complete())
        return 0;
    const auto device = KeyDeviceString(fields[0], fields[1], fields[2]);
    if (!device)
        return 0;
    const bool preview = fields[3] == 1;
    const int state = fields[4] == 1 ? (preview ? 2 : 1) : (preview ? 0 : -1);
    SendChange(context, *device, prop::KY_PVWPGM, state);
    return 0;
}

int SendKeyFillMatte(EventContext& context) {
    const auto fields = ReadIntFields<6>(context.rawText);
    if (!fields.Complete())
        return 0;
    if (const auto device = KeyDeviceString(fields[0], fields[1], fields[2]))
        SendChange(context, *device, prop::KY_FillMatte, ColorLevelsText(fields[3], fields[4], fields[5]));
    return 0;
}

// A new fill type is followed by the matte it fills with.
int SendKeyFillTypeAndMatte(EventContext& context) {
    const auto fields = ReadIntFields<7>(context.rawText);
    if (!fields.Complete())
        return 0;
    const auto device = KeyDeviceString(fields[0], fields[1], fields[2]);
    if (!device)
        return 0;
    SendChange(context, *device, prop::KY_FillType, fields[3]);
    SendChange(context, *device, prop::KY_FillMatte, ColorLevelsText(fields[4], fields[5], fields[6]));
    return 0;
}

template <const char* Property> int SendKeyMode(EventContext& context) {
    const auto fields = ReadIntFields<4>(context.rawText);
    if (!fields.Complete())
        return 0;
    if (const auto device = KeyDeviceString(fields[0], fields[1], fields[2]))
        SendChange(context, *device, Property, fields[3]);
    return 0;
}

template <const char* Property> int SendFadeToBlack(EventContext& context) {
    SendChange(context, QStringLiteral("FTB"), Property, context.text);
    return 0;
}

constexpr EventRow kTestPatternKeyModeRows[] = {
    {133, SendOutputPattern<prop::TP_OutputTestPattern>},
    {134, SendOutputPattern<prop::TP_OutputRasterBox>},
    {135, SendOutputPattern<prop::TP_OutputTestPattern>},
    {136, SendOutputPattern<prop::TP_OutputRasterBox>},
    {137, SendOutputPattern<prop::TP_OutputTestPattern>},
    {138, SendOutputPattern<prop::TP_OutputRasterBox>},
    {139, SendOutputPattern<prop::TP_OutputTestPattern>},
    {140, SendOutputPattern<prop::TP_OutputRasterBox>},
    {141, SendKeyBusState},
    {142, SendKeyFillMatte},
    {143, SendKeyFillTypeAndMatte},
    {148, SendKeyMode<prop::KY_PIPMode>},
    {149, SendKeyMode<prop::KY_DVEMode>},
    {151, SendFadeToBlack<prop::TransitionRate>},
    {152, SendFadeToBlack<prop::TransitionCurve>},
};

} // namespace

std::span<const EventRow> TestPatternKeyModeEvents() {
    return kTestPatternKeyModeRows;
}

// Observer handlers: a widescreen's name, type, assigned output screens, overlaps, feathering, gamma and source
// position (events 650-659). The device is the widescreen's number, counted from 0.
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "live/Widescreen.h"

namespace {

// Text: widescreen, value; both go on as decimal text.
template <const char* Property> int SendWidescreenValue(EventContext& context) {
    const auto fields = ReadIntFields<2>(context.rawText);
    if (!fields.Complete())
        return 0;
    SendChange(context, QString::number(fields[0]), Property, QString::number(fields[1]));
    return 0;
}

template <const char* Property> int SendWidescreenGamma(EventContext& context) {
    int screen = 0;
    float gamma = 0;
    if (context.rawText == nullptr || std::sscanf(context.rawText, "%d %f", &screen, &gamma) != 2)
        return 0;
    SendChange(context, QString::number(screen), Property, QString::asprintf("%f", static_cast<double>(gamma)));
    return 0;
}

// Text "widescreen|name": the GUI gets the name up to the first bar, as the text arrives.
int SendWidescreenName(EventContext& context) {
    const QStringList parts = SplitBarFields(context.text);
    if (parts.size() < 2)
        return 0;
    SendChange(context, QString::number(parts[0].toInt()), prop::WS_SET_NAME, parts[1]);
    return 0;
}

// Text: widescreen, then the assigned flag of output screens 0 to 5; the GUI gets the assigned screens as "1,2,5".
int SendAssignedScreens(EventContext& context) {
    constexpr int kScreens = 6;
    const QStringList parts = context.text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() < kScreens + 1)
        return 0;
    QStringList assigned;
    for (int screen = 0; screen < kScreens; ++screen)
        if (parts[screen + 1].toInt() != 0)
            assigned << QString::number(screen);
    SendChange(context, QString::number(parts[0].toInt()), prop::WS_ASSIGN_OUTPUTS, assigned.join(QLatin1Char(',')));
    return 0;
}

constexpr EventRow kWidescreenRows[] = {
    {Widescreen::kEventName, SendWidescreenName},
    {Widescreen::kEventType, SendWidescreenValue<prop::WS_TYPE>},
    {Widescreen::kEventScreenAssigned, SendAssignedScreens},
    {Widescreen::kEventHOverlap, SendWidescreenValue<prop::WS_H_OVERLAP>},
    {Widescreen::kEventVOverlap, SendWidescreenValue<prop::WS_V_OVERLAP>},
    {Widescreen::kEventFeatherMode, SendWidescreenValue<prop::WS_FEATHER>},
    {Widescreen::kEventHGamma, SendWidescreenGamma<prop::WS_H_GAMMA>},
    {Widescreen::kEventVGamma, SendWidescreenGamma<prop::WS_V_GAMMA>},
    {Widescreen::kEventSourceHPos, SendWidescreenValue<prop::WS_SOURCE_H_POS>},
    {Widescreen::kEventSourceVPos, SendWidescreenValue<prop::WS_SOURCE_V_POS>},
};

} // namespace

std::span<const EventRow> WidescreenEvents() {
    return kWidescreenRows;
}

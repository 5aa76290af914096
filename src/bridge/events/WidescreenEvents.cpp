// Observer handlers: a widescreen's name, type, assigned output screens, overlaps, feathering, gamma and source
// position (events 650-659). The device is the widescreen's number, counted from 0.
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"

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

// Text "widescreen|name": the GUI gets the name up to the first bar, as the text arrives; a longer name is logged.
int SendWidescreenName(EventContext& context) {
    const QStringList parts = SplitBarFields(context.text);
    if (parts.size() < 2)
        return 0;
    if (parts.size() > 2)
        ReportNameCutBySeparator(prop::WS_SET_NAME, context.text.section(QLatin1Char('|'), 1), QLatin1Char('|'));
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
    {650, SendWidescreenName},
    {651, SendWidescreenValue<prop::WS_TYPE>},
    {652, SendAssignedScreens},
    {653, SendWidescreenValue<prop::WS_H_OVERLAP>},
    {654, SendWidescreenValue<prop::WS_V_OVERLAP>},
    {655, SendWidescreenValue<prop::WS_FEATHER>},
    {656, SendWidescreenGamma<prop::WS_H_GAMMA>},
    {657, SendWidescreenGamma<prop::WS_V_GAMMA>},
    {658, SendWidescreenValue<prop::WS_SOURCE_H_POS>},
    {659, SendWidescreenValue<prop::WS_SOURCE_V_POS>},
};

} // namespace

std::span<const EventRow> WidescreenEvents() {
    return kWidescreenRows;
}

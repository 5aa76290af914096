// Observer handlers: the still store's bulk operations, each still's state, name and validity, the playback
// buffers, and the frame's M/E order and lock (events 700-705, 1101, 1102).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"

namespace {

// Text "number|value": both go on as decimal text, the number counted from 0 as received.
template <const char* Property> int SendStillPair(EventContext& context) {
    int number = 0;
    int value = 0;
    if (context.rawText == nullptr || std::sscanf(context.rawText, "%d|%d", &number, &value) != 2)
        return 0;
    SendChange(context, QString::number(number), Property, QString::number(value));
    return 0;
}

// Text "still|name". Empty parts are dropped here, so an empty name leaves one part and goes out empty; the name
// goes on up to its first bar, as the text arrives.
int SendStillName(EventContext& context) {
    const QStringList parts = context.text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return 0;
    if (parts.size() > 2)
        ReportNameCutBySeparator(prop::STL_StoreName, context.text.section(QLatin1Char('|'), 1), QLatin1Char('|'));
    SendChange(context, QString::number(parts[0].toInt()), prop::STL_StoreName, parts.size() >= 2 ? parts[1] : QString());
    return 0;
}

template <const char* Property> int SendFrameSetting(EventContext& context) {
    SendChange(context, QString(), Property, context.text);
    return 0;
}

constexpr EventRow kStillStoreFrameRows[] = {
    {700, SendStillPair<prop::STL_MgrStillsState>},
    {701, SendStillPair<prop::STL_StoreState>},
    {702, SendStillName},
    {703, SendStillPair<prop::STL_RecallSrcs>},
    {704, SendStillPair<prop::STL_RecallMode>},
    {705, SendStillPair<prop::STL_StoreFmtValid>},
    {1101, SendFrameSetting<prop::MISC_MEOrder>},
    {1102, SendFrameSetting<prop::MISC_MELock>},
};

} // namespace

std::span<const EventRow> StillStoreFrameEvents() {
    return kStillStoreFrameRows;
}

// Observer handlers: the still store's bulk operations, each still's state, name and validity, the playback
// buffers, and the frame's M/E order and lock (events 700-705, 1101, 1102).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "live/StillBuffer.h"
#include "live/StillStore.h"
#include "live/StillStoreMgr.h"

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
    SendChange(context, QString::number(parts[0].toInt()), prop::STL_StoreName, parts.size() >= 2 ? parts[1] : QString());
    return 0;
}

template <const char* Property> int SendFrameSetting(EventContext& context) {
    SendChange(context, QString(), Property, context.text);
    return 0;
}

constexpr EventRow kStillStoreFrameRows[] = {
    {StillStoreMgr::kEventInProgress, SendStillPair<prop::STL_MgrStillsState>},
    {StillStore::kEventState, SendStillPair<prop::STL_StoreState>},
    {StillStore::kEventName, SendStillName},
    {StillBuffer::kEventSource, SendStillPair<prop::STL_RecallSrcs>},
    {StillBuffer::kEventRecallMode, SendStillPair<prop::STL_RecallMode>},
    {StillStore::kEventValidity, SendStillPair<prop::STL_StoreFmtValid>},
    {Frame::kEventMEOrder, SendFrameSetting<prop::MISC_MEOrder>},
    {Frame::kEventMELock, SendFrameSetting<prop::MISC_MELock>},
};

} // namespace

std::span<const EventRow> StillStoreFrameEvents() {
    return kStillStoreFrameRows;
}

// Observer handlers: colours, colour buckets and custom panels (events 344-346, 358, 359).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> ColorEvents() {
    return {};
}

// Observer handlers: memory, bus map and source names (events 401, 404, 406-409, 412, 413).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> MemoryBusEvents() {
    return {};
}

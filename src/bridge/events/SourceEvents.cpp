// Observer handlers: source, key-name and still-capture source (events 58-61).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> SourceEvents() {
    return {};
}

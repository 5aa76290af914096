// Observer handlers: video colour (events 119-132).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> VideoColorEvents() {
    return {};
}

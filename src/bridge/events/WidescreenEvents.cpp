// Observer handlers: widescreens (events 650-659).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> WidescreenEvents() {
    return {};
}

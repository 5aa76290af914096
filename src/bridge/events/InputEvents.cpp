// Observer handlers: input processing and state (events 100-114).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> InputEvents() {
    return {};
}

// Observer handlers: still store and frame (events 700-705, 1101, 1102).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> StillStoreFrameEvents() {
    return {};
}

// Observer handlers: test pattern, raster box, key mode and fade to black (events 133-143, 148, 149, 151, 152).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> TestPatternKeyModeEvents() {
    return {};
}

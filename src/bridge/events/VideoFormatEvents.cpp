// Observer handlers: video format and EDID name (events 16, 17).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> VideoFormatEvents() {
    return {};
}

// Observer handlers: crop and window geometry (events 115-118).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> CropWindowEvents() {
    return {};
}

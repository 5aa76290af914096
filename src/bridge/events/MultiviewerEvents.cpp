// Observer handlers: multiviewer (events 550-555, 557-560).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> MultiviewerEvents() {
    return {};
}

// Observer handlers: frame, network and card status (events 0-8, 10-15, 18-20, 22, 23).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> FrameStatusEvents() {
    return {};
}

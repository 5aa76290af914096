// Observer handlers: video reference and output channels (events 500-509, 600-609).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> VideoRefOutputEvents() {
    return {};
}

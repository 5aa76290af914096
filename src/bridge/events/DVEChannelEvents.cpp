// Observer handlers: DVE channel and effect (events 200-204, 206-209, 211, 216-218).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> DVEChannelEvents() {
    return {};
}

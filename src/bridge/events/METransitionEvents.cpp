// Observer handlers: M/E transition, wipe and clean feed (events 303, 306, 307, 316, 350-357).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> METransitionEvents() {
    return {};
}

// Observer handlers: aux outputs and the external downstream key (events 410, 411, 414-416, 419, 423).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> AuxDSKEvents() {
    return {};
}

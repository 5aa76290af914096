// Observer handlers: keyer settings (events 321-324, 327, 330-343, 347, 348).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> KeyerEvents() {
    return {};
}

// Observer handlers: DVE key frame, border and shadow (events 210, 212-215, 219-225).
#include "bridge/events/EventHelpers.h"

// No handler yet: these events reach the dispatch and are ignored.
std::span<const EventRow> DVEKeyFrameEvents() {
    return {};
}

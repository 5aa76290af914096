#pragma once

#include "foundation/FrameSubject.h"

#include <string>
#include <utility>
#include <vector>

// Records "event: text" for every notification of the subjects it is registered with, in order.
class EventLog : public FrameObserverInterface {
public:
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        events.emplace_back(std::to_string(event) + ": " + text);
        return 0;
    }
    // The events so far, leaving the log empty.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

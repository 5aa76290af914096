#pragma once

#include "foundation/FrameSubject.h"

#include <string>
#include <utility>
#include <vector>

// Records "tag:event text" for every notification of the subjects it is registered with, several logs into one list
// so that the order across subjects shows.
class TaggedLog : public FrameObserverInterface {
public:
    TaggedLog(std::string tag, std::vector<std::string>& out) : m_tag(std::move(tag)), m_out(out) {}
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        m_out.push_back(m_tag + ":" + std::to_string(event) + " " + text);
        return 0;
    }

private:
    std::string m_tag;
    std::vector<std::string>& m_out;
};

/*
 * Formats event texts field by field into a fixed buffer and raises the mark of a changed batch.
 */
#include "live/LiveEntity.h"

#include <algorithm>
#include <cstdio>

namespace live_detail {

void EventText::Separate() {
    // The first field gets no separator, so a text without address numbers starts directly with
    // its value.
    if (!m_first)
        Advance(std::snprintf(m_text + m_used, sizeof m_text - m_used, "%c", m_separator));
    m_first = false;
}

// Keeps the text terminated and cut where a single snprintf over the whole text would cut it.
void EventText::Advance(int written) {
    // snprintf returns the length it wanted, not what fitted: in a 10-byte buffer a result of 14
    // stops m_used at 9, and later fields can then write only the terminator.
    if (written > 0)
        m_used = std::min(m_used + static_cast<std::size_t>(written), sizeof m_text - 1);
}

void EventText::Number(int value) {
    Separate();
    Advance(std::snprintf(m_text + m_used, sizeof m_text - m_used, "%d", value));
}

void EventText::Fractional(double value, const char* format) {
    Separate();
    Advance(std::snprintf(m_text + m_used, sizeof m_text - m_used, format, value));
}

void EventText::Text(const char* value) {
    Separate();
    Advance(std::snprintf(m_text + m_used, sizeof m_text - m_used, "%s", value != nullptr ? value : ""));
}

} // namespace live_detail

LiveEntity::LiveEntity(const EventAddress& address, const LiveRules& rules) : m_address(address), m_rules(rules) {}

void LiveEntity::SignalChange() {
    m_bChanged = true;
    if (m_rules.notify && m_rules.postCheck)
        SetPostCheck(true, *m_rules.postCheck);
}

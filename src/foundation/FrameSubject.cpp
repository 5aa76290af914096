#include "foundation/FrameSubject.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

FrameSubjectInterface::~FrameSubjectInterface() = default;

bool FrameSubjectInterface::RegisterObserver(FrameObserverInterface* observer) {
    std::lock_guard guard(m_observerGuard);
    for (FrameObserverInterface* present : m_apObservers) {
        if (present == observer) {
            printf("RegisterObserver: catch duplicate");
            return false;
        }
    }
    for (FrameObserverInterface*& slot : m_apObservers) {
        if (slot == nullptr) {
            slot = observer;
            return true;
        }
    }
    printf("Error! RegisterObserver: Reach max observer");
    return false;
}

bool FrameSubjectInterface::UnRegisterObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return false;
    std::lock_guard guard(m_observerGuard);
    const auto end = m_apObservers.end();
    const auto found = std::find(m_apObservers.begin(), end, observer);
    if (found == end)
        return false;
    // The list stays packed: notification stops at the first empty slot.
    std::move(found + 1, end, found);
    m_apObservers.back() = nullptr;
    return true;
}

int FrameSubjectInterface::GetObserverCount() const {
    std::lock_guard guard(m_observerGuard);
    int count = 0;
    while (count < kMaxObservers && m_apObservers[count] != nullptr)
        ++count;
    return count;
}

void FrameSubjectInterface::UpdateObservers(eFrameListenerEvent event, const char* text) {
    char buffer[kPayloadSize];
    snprintf(buffer, sizeof buffer, "%s", text ? text : "");
    Notify(event, buffer);
}

void FrameSubjectInterface::UpdateObserversF(eFrameListenerEvent event, const char* fmt, ...) {
    char buffer[kPayloadSize];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    Notify(event, buffer);
}

void FrameSubjectInterface::Notify(eFrameListenerEvent event, char* text) {
    std::array<FrameObserverInterface*, kMaxObservers> observers;
    {
        std::lock_guard guard(m_observerGuard);
        observers = m_apObservers;
    }
    for (FrameObserverInterface* observer : observers) {
        if (observer == nullptr)
            break;
        observer->ObserverUpdate(event, text);
    }
}

namespace {
// Indexed by tag_eChunkSignalType; the last entry is the general flag.
std::atomic<bool> g_abPostCheck[8];

int PostCheckIndex(tag_eChunkSignalType kind) { return (kind >= eChunkDVE && kind <= eChunkFrameStills) ? kind : 7; }
} // namespace

void InitPostCheckVars() {
    for (auto& flag : g_abPostCheck)
        flag = false;
}

void SetPostCheck(bool value, tag_eChunkSignalType kind) { g_abPostCheck[PostCheckIndex(kind)] = value; }

bool GetPostCheck(tag_eChunkSignalType kind) { return g_abPostCheck[PostCheckIndex(kind)]; }

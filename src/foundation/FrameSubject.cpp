#include "foundation/FrameSubject.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
std::atomic<int> g_iRefusedRegistrations{0};
} // namespace

FrameSubjectInterface::~FrameSubjectInterface() = default;

int FrameSubjectInterface::GetRefusedRegistrationCount() {
    return g_iRefusedRegistrations;
}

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
    ++g_iRefusedRegistrations;
    return false;
}

bool FrameSubjectInterface::UnRegisterObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return false;
    std::unique_lock guard(m_observerGuard);
    const auto end = m_apObservers.end();
    const auto found = std::find(m_apObservers.begin(), end, observer);
    if (found == end)
        return false;
    // The list stays packed: notification stops at the first empty slot.
    std::move(found + 1, end, found);
    m_apObservers.back() = nullptr;
    // The caller is usually about to destroy the observer.
    m_callEnded.wait(guard, [&] { return !IsCalledElsewhere(observer); });
    return true;
}

bool FrameSubjectInterface::IsRegistered(const FrameObserverInterface* observer) const {
    return std::find(m_apObservers.begin(), m_apObservers.end(), observer) != m_apObservers.end();
}

bool FrameSubjectInterface::IsCalledElsewhere(const FrameObserverInterface* observer) const {
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(m_runningCalls.begin(), m_runningCalls.end(),
                       [&](const auto& call) { return call.first == observer && call.second != self; });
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
    const std::thread::id self = std::this_thread::get_id();
    for (FrameObserverInterface* observer : observers) {
        if (observer == nullptr)
            break;
        {
            // One that left the list since the copy was taken is not called any more.
            std::lock_guard guard(m_observerGuard);
            if (!IsRegistered(observer))
                continue;
            m_runningCalls.emplace_back(observer, self);
        }
        observer->ObserverUpdate(event, text);
        {
            std::lock_guard guard(m_observerGuard);
            const auto call = std::find(m_runningCalls.begin(), m_runningCalls.end(),
                                        std::make_pair(static_cast<const FrameObserverInterface*>(observer), self));
            m_runningCalls.erase(call);
        }
        m_callEnded.notify_all();
    }
}

bool ObserverRegistrations::Join(FrameSubjectInterface* subject) {
    if (subject == nullptr || !subject->RegisterObserver(m_pObserver))
        return false;
    std::lock_guard guard(m_guard);
    m_subjects.push_back(subject);
    return true;
}

void ObserverRegistrations::LeaveAll() {
    std::vector<FrameSubjectInterface*> subjects;
    {
        std::lock_guard guard(m_guard);
        subjects.swap(m_subjects);
    }
    // Outside the guard: leaving waits for calls under way, and such a call may join another subject.
    for (FrameSubjectInterface* subject : subjects)
        subject->UnRegisterObserver(m_pObserver);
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

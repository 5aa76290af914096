#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Numbered model events; each live object documents the events it sends and their text.
using eFrameListenerEvent = int;

class FrameObserverInterface {
public:
    virtual ~FrameObserverInterface() = default;
    virtual int ObserverUpdate(eFrameListenerEvent event, char* text) = 0;
};

// A live model object that notifies up to kMaxObservers observers, in registration order.
class FrameSubjectInterface {
public:
    static constexpr int kMaxObservers = 15;
    static constexpr int kPayloadSize = 512;

    virtual ~FrameSubjectInterface() = 0;

    // Refuses duplicates and overflow with the messages every registration site prints.
    bool RegisterObserver(FrameObserverInterface* observer);
    // Takes the observer out of the list; those after it keep their order. False when it was not in the list. Once
    // it returns no notification reaches the observer: a call already running on another thread is waited for, and
    // a notification under way skips it. A call running on the calling thread (an observer that unregisters from
    // inside its own update) is not waited for.
    bool UnRegisterObserver(FrameObserverInterface* observer);

    void UpdateObservers(eFrameListenerEvent event, const char* text);
    void UpdateObserversF(eFrameListenerEvent event, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

    int GetObserverCount() const;
    // How many registrations any subject of the program has refused for want of a free entry.
    static int GetRefusedRegistrationCount();

private:
    void Notify(eFrameListenerEvent event, char* text);
    bool IsRegistered(const FrameObserverInterface* observer) const;
    bool IsCalledElsewhere(const FrameObserverInterface* observer) const;

    // Registration may come from another thread than the one notifying, so the slots are guarded. Observers are
    // called outside the guard (an observer may notify, register or unregister in turn); each running call is
    // listed, so that unregistration can wait for the calls of other threads to end.
    mutable std::mutex m_observerGuard;
    std::condition_variable m_callEnded;
    std::array<FrameObserverInterface*, kMaxObservers> m_apObservers{};
    std::vector<std::pair<const FrameObserverInterface*, std::thread::id>> m_runningCalls;
};

// The subjects one observer has joined, so that it can leave all of them again: at shutdown, before the observer
// goes while the subjects live on, or before the program starts anew in the same process. Joining and leaving may come
// from different threads; leaving waits for the observer's calls under way, as UnRegisterObserver does.
class ObserverRegistrations {
public:
    explicit ObserverRegistrations(FrameObserverInterface* observer) : m_pObserver(observer) {}
    // Leaves nothing: the subjects may be gone by then. The owner leaves while they live.
    ~ObserverRegistrations() = default;
    ObserverRegistrations(const ObserverRegistrations&) = delete;
    ObserverRegistrations& operator=(const ObserverRegistrations&) = delete;

    // Adds the observer to the subject and remembers the subject; false for a null subject or a refusal (which the
    // subject prints).
    bool Join(FrameSubjectInterface* subject);
    bool Join(FrameSubjectInterface& subject) { return Join(&subject); }
    // Takes the observer out of every subject it joined, and forgets them.
    void LeaveAll();

private:
    FrameObserverInterface* m_pObserver;
    mutable std::mutex m_guard;
    std::vector<FrameSubjectInterface*> m_subjects;
};

// Kinds of the chunk post-check flags; any value outside 0..6 selects the general flag.
enum tag_eChunkSignalType : int {
    eChunkDVE = 0,
    eChunkME = 1,
    eChunkMVR = 2,
    eChunkNAC = 3,
    eChunkBuckets = 4,
    eChunkFrameTop = 5,
    eChunkFrameStills = 6,
    eChunkGeneral = 7,
};

void InitPostCheckVars();
void SetPostCheck(bool value, tag_eChunkSignalType kind);
bool GetPostCheck(tag_eChunkSignalType kind);

/*
 * Tests a subject that passes events to its registered observers, and a small set of post-check
 * flags. The first tests cover the list itself: at most 15 entries, no duplicates, calls in order
 * of registration and a cut payload. The later ones cover threads, where an observer leaves while
 * a notification is running. For those, a gate observer stops the notifying thread inside its
 * update, so the test can act at a known moment without relying on timing.
 */
#include "foundation/FrameSubject.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class Subject : public FrameSubjectInterface {};

// Records every call, with a shared log to check the order across observers.
class Recorder : public FrameObserverInterface {
public:
    // The shared log may be null, for tests that look only at this observer's own events.
    Recorder(int id, std::vector<std::pair<int, std::string>>* order) : m_id(id), m_order(order) {}
    // The text is copied into the log, so the checks can read it after the notification has ended.
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        events.push_back(event);
        if (m_order)
            m_order->emplace_back(m_id, text);
        return 0;
    }
    std::vector<int> events;

private:
    int m_id;
    std::vector<std::pair<int, std::string>>* m_order;
};

TEST(ObserverBus, duplicateIsRefusedWithItsMessage) {
    Subject subject;
    Recorder observer(0, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(subject.RegisterObserver(&observer));
    EXPECT_FALSE(subject.RegisterObserver(&observer));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RegisterObserver: catch duplicate");
    // One event and not two proves that the refused second registration left no extra entry.
    subject.UpdateObservers(5, "1 2 3");
    EXPECT_EQ(observer.events, std::vector<int>{5});
}

TEST(ObserverBus, fifteenObserversCalledInOrderAndTheSixteenthRefused) {
    Subject subject;
    std::vector<std::pair<int, std::string>> order;
    std::vector<std::unique_ptr<Recorder>> observers;
    // One observer more than the list takes; the last of them must neither be added nor called.
    for (int i = 0; i < 16; ++i)
        observers.push_back(std::make_unique<Recorder>(i, &order));

    testing::internal::CaptureStdout();
    for (auto& o : observers)
        subject.RegisterObserver(o.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error! RegisterObserver: Reach max observer");
    EXPECT_EQ(subject.GetObserverCount(), 15);

    subject.UpdateObserversF(1101, "%d", 2);
    ASSERT_EQ(order.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(order[i], std::make_pair(i, std::string("2")));
    EXPECT_TRUE(observers[15]->events.empty());
}

// A refused registration prints only its own line and is counted, so that a start-up can be checked to fit every
// subject's entries.
TEST(ObserverBus, aRefusedRegistrationIsCountedAndPrintsOnlyItsOwnLine) {
    Subject subject;
    std::vector<std::pair<int, std::string>> order;
    std::vector<std::unique_ptr<Recorder>> observers;
    for (int i = 0; i < 16; ++i)
        observers.push_back(std::make_unique<Recorder>(i, &order));
    // The counter is shared by all subjects in the process and earlier tests have raised it, so
    // only the difference is checked.
    const int refusedBefore = FrameSubjectInterface::GetRefusedRegistrationCount();
    MessageCapture capture;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(subject.RegisterObserver(observers[i].get()));
    EXPECT_EQ(FrameSubjectInterface::GetRefusedRegistrationCount(), refusedBefore);
    EXPECT_FALSE(subject.RegisterObserver(observers[15].get()));
    // The list is full at this point, yet the duplicate message appears, so an observer already
    // present is recognised before the limit is applied.
    EXPECT_FALSE(subject.RegisterObserver(observers[0].get())) << "a duplicate is no overflow";
    // Neither message ends in a newline, so the two run together in the output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error! RegisterObserver: Reach max observerRegisterObserver: catch duplicate");
    // These refusals go to standard output only and not through the captured message functions.
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    EXPECT_EQ(FrameSubjectInterface::GetRefusedRegistrationCount(), refusedBefore + 1);
}

TEST(ObserverBus, unregisteringKeepsTheOthersInOrderAndFreesTheSlot) {
    Subject subject;
    std::vector<std::pair<int, std::string>> order;
    std::vector<std::unique_ptr<Recorder>> observers;
    for (int i = 0; i < 16; ++i)
        observers.push_back(std::make_unique<Recorder>(i, &order));
    for (int i = 0; i < 15; ++i)
        subject.RegisterObserver(observers[i].get());

    // Removes the first entry and one from the middle, the positions where closing the gap could
    // skip or reorder the ones that follow.
    EXPECT_TRUE(subject.UnRegisterObserver(observers[0].get()));
    EXPECT_TRUE(subject.UnRegisterObserver(observers[7].get()));
    EXPECT_FALSE(subject.UnRegisterObserver(observers[7].get())) << "already gone";
    EXPECT_FALSE(subject.UnRegisterObserver(observers[15].get())) << "never registered";
    EXPECT_FALSE(subject.UnRegisterObserver(nullptr));
    EXPECT_EQ(subject.GetObserverCount(), 13);
    EXPECT_TRUE(subject.RegisterObserver(observers[15].get())) << "a freed slot takes a new observer";

    subject.UpdateObservers(1, "x");
    std::vector<int> called;
    for (const auto& entry : order)
        called.push_back(entry.first);
    // Observer 15 comes last although slots 0 and 7 were freed: the remaining entries close up and
    // a new one is added at the end.
    EXPECT_EQ(called, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_TRUE(observers[0]->events.empty());
    EXPECT_TRUE(observers[7]->events.empty());
}

TEST(ObserverBus, payloadIsCutTo511Characters) {
    Subject subject;
    std::vector<std::pair<int, std::string>> order;
    Recorder observer(0, &order);
    subject.RegisterObserver(&observer);
    // Longer than the payload limit, and sent both through the format function and as plain text,
    // as both ways must cut at the same length.
    const std::string longText(700, '7');
    subject.UpdateObserversF(3, "%s", longText.c_str());
    subject.UpdateObservers(4, longText.c_str());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].second, std::string(511, '7'));
    EXPECT_EQ(order[1].second, std::string(511, '7'));
}

TEST(ObserverBus, registrationFromOtherThreadsKeepsEveryObserverOnce) {
    Subject subject;
    std::vector<std::unique_ptr<Recorder>> observers;
    for (int i = 0; i < 15; ++i)
        observers.push_back(std::make_unique<Recorder>(i, nullptr));
    std::vector<std::thread> threads;
    // The reference is to an element of the vector, which is not changed until the threads have
    // been joined.
    for (auto& o : observers)
        threads.emplace_back([&subject, &o] { subject.RegisterObserver(o.get()); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(subject.GetObserverCount(), 15);
    // The order of registration depends on the threads, so the test checks only that each observer
    // is called exactly once.
    subject.UpdateObservers(9, "");
    for (auto& o : observers)
        EXPECT_EQ(o->events, std::vector<int>{9});
}

// An observer whose update, once entered, holds until the test lets it go.
class GateObserver : public FrameObserverInterface {
public:
    // The wait gives up the mutex, which lets Release get in. It is held again while onLeave runs,
    // so that function must not call Release or WaitUntilEntered on the same observer. The
    // released flag is never reset, so later updates pass straight through.
    int ObserverUpdate(eFrameListenerEvent, char*) override {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        if (onLeave)
            onLeave();
        return 0;
    }
    // The flag makes this return at once if the update has already begun, so a notification sent
    // before the wait is not missed.
    void WaitUntilEntered() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    // Runs on the notifying thread as the update ends.
    std::function<void()> onLeave;

private:
    // Guards the two flags below; the condition variable serves both directions, entered and
    // released.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

// Leaves its subject in its destructor, as the multiviewer's tally colours do.
class LeavingObserver : public GateObserver {
public:
    LeavingObserver(FrameSubjectInterface& subject, std::atomic<bool>& gone) : m_subject(subject), m_gone(gone) {
        m_subject.RegisterObserver(this);
    }
    // Leaving happens in the most derived destructor, before the base class and its mutex,
    // condition variable and onLeave are destroyed. As unregistering waits for a running update,
    // that update never touches members that are already gone. The flag is set only afterwards, so
    // it marks the end of the wait.
    ~LeavingObserver() override {
        m_subject.UnRegisterObserver(this);
        m_gone = true;
    }

private:
    // Held by reference and used in the destructor, so the subject must outlive this observer.
    FrameSubjectInterface& m_subject;
    std::atomic<bool>& m_gone;
};

TEST(ObserverBus, destroyingAnObserverWaitsForItsUpdateRunningOnAnotherThread) {
    Subject subject;
    std::atomic<bool> gone{false};
    auto observer = std::make_unique<LeavingObserver>(subject, gone);
    // Starts as true, so the check at the end also fails if onLeave never runs.
    bool goneDuringUpdate = true;
    // Set before the notifying thread starts, because the function object itself is not protected
    // by the gate's mutex.
    observer->onLeave = [&] { goneDuringUpdate = gone.load(); };

    std::thread notifier([&] { subject.UpdateObservers(7, "x"); });
    observer->WaitUntilEntered();
    // Taken before the destroying thread starts, since reset changes the smart pointer there. The
    // object itself stays usable through this pointer while its destructor waits for the update.
    LeavingObserver* const raw = observer.get();
    std::thread destroyer([&] { observer.reset(); });
    // Once the observer has left the list its destructor is waiting, or, were the wait missing, finishing; the
    // yields give a destructor that does not wait the time to finish, and cost nothing when it waits.
    while (subject.GetObserverCount() != 0)
        std::this_thread::yield();
    for (int i = 0; i < 1000 && !gone; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(gone) << "the destructor returned while the update was still running";
    // Ends the update, which in turn lets the waiting destructor finish.
    raw->Release();
    notifier.join();
    destroyer.join();
    EXPECT_FALSE(goneDuringUpdate);
    EXPECT_TRUE(gone);
}

// The second observer leaves while the first is still in its update, before its own turn has come.
// The running notification must therefore look at who is still registered before each call, and
// not work through a list fixed at the start.
TEST(ObserverBus, aNotificationUnderWaySkipsAnObserverThatLeftMeanwhile) {
    Subject subject;
    GateObserver first;
    Recorder second(1, nullptr);
    subject.RegisterObserver(&first);
    subject.RegisterObserver(&second);

    std::thread notifier([&] { subject.UpdateObservers(3, "x"); });
    first.WaitUntilEntered();
    // Only an observer's own running call may hold it up. If this waited for the whole
    // notification it would never return, because the first observer is released only on the next
    // line.
    EXPECT_TRUE(subject.UnRegisterObserver(&second)) << "not in a call: returns at once";
    first.Release();
    notifier.join();
    EXPECT_TRUE(second.events.empty());
}

TEST(ObserverBus, anObserverMayLeaveFromInsideItsOwnUpdate) {
    Subject subject;
    // Unregisters from the notifying thread itself. Waiting here for the update to end would wait
    // for itself, so this case must return at once.
    struct Leaver : FrameObserverInterface {
        Subject* subject = nullptr;
        int calls = 0;
        int ObserverUpdate(eFrameListenerEvent, char*) override {
            ++calls;
            return subject->UnRegisterObserver(this) ? 0 : -1;
        }
    } leaver;
    leaver.subject = &subject;
    Recorder after(1, nullptr);
    subject.RegisterObserver(&leaver);
    subject.RegisterObserver(&after);

    // The list shrinks while it is being walked; the observer behind the leaving one must still
    // receive this event.
    subject.UpdateObservers(1, "x");
    subject.UpdateObservers(2, "y");
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(after.events, (std::vector<int>{1, 2}));
    EXPECT_EQ(subject.GetObserverCount(), 1);
}

TEST(PostCheckFlags, kindsAreIndependentAndTheRestSelectTheGeneralFlag) {
    // The flags are process-wide, so the test starts from a known state and clears them again
    // further down.
    InitPostCheckVars();
    SetPostCheck(true, eChunkGeneral);
    // A value without a flag of its own reads the general one, which has just been set; eChunkNAC
    // has its own and is still off.
    EXPECT_TRUE(GetPostCheck(static_cast<tag_eChunkSignalType>(42)));
    EXPECT_FALSE(GetPostCheck(eChunkNAC));
    SetPostCheck(true, eChunkNAC);
    EXPECT_TRUE(GetPostCheck(eChunkNAC));
    InitPostCheckVars();
    for (int kind = 0; kind <= 7; ++kind)
        EXPECT_FALSE(GetPostCheck(static_cast<tag_eChunkSignalType>(kind))) << kind;
}

} // namespace

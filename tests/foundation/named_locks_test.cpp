/*
 * Tests two kinds of lock: GenericMUTEX, which its owner may take repeatedly and which offers a
 * timed try, and Mutex, which reports misuse instead of hanging. Because an owner is never refused
 * by the recursive lock, contention has to come from a second thread, either a short async call or
 * a holder that keeps the lock until told otherwise. Promises order the threads, so the results do
 * not depend on sleeps.
 */
#include "foundation/GenericMUTEX.h"
#include "foundation/SysErrors.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// Holds a lock on another thread until told to let go.
class ForeignHolder {
public:
    // Returns only after the thread owns the lock, so a test can count on it being held from the
    // next line on. The thread keeps a reference, so the lock must outlive this object.
    explicit ForeignHolder(GenericMUTEX& lock) {
        m_thread = std::thread([this, &lock] {
            lock.getMutex();
            m_taken.set_value();
            m_release.get_future().wait();
            lock.releaseMutex();
        });
        m_taken.get_future().wait();
    }
    // The thread that took the lock must also give it back, so this only signals it and waits.
    // After the join the thread is no longer joinable, which makes the later call from the
    // destructor do nothing; a second set_value would throw.
    void Release() {
        if (m_thread.joinable()) {
            m_release.set_value();
            m_thread.join();
        }
    }
    ~ForeignHolder() { Release(); }

private:
    std::promise<void> m_taken;
    std::promise<void> m_release;
    std::thread m_thread;
};

TEST(GenericMutex, isRecursiveAndFreeOnlyAfterEveryRelease) {
    GenericMUTEX lock("test");
    EXPECT_EQ(lock.getMutex(), 0);
    EXPECT_EQ(lock.getMutex(), 0);
    EXPECT_EQ(lock.releaseMutex(), 0);

    // Tried from another thread because the owner would simply get a further hold. Two takes and
    // one release leave one hold, so this must fail.
    auto other = std::async(std::launch::async, [&] { return lock.getMutexIfPossible(0); });
    EXPECT_EQ(other.get(), SYS_LOCK_FAILED) << "one hold remains";

    EXPECT_EQ(lock.releaseMutex(), 0);
    auto again = std::async(std::launch::async, [&] {
        const int r = lock.getMutexIfPossible(0);
        // Given back on the thread that took it, as no other thread may release it.
        if (r == 0)
            lock.releaseMutex();
        return r;
    });
    EXPECT_EQ(again.get(), SYS_OK);
}

TEST(GenericMutex, timedTryCoversNegativeZeroAndPositiveWaits) {
    GenericMUTEX lock("timed");
    // A negative wait is refused even though the lock is free, and it leaves no hold: the two
    // releases below match the two zero waits.
    EXPECT_EQ(lock.getMutexIfPossible(-1), SYS_RANGE);

    // Zero and negative waits never block; the owner may take it again.
    EXPECT_EQ(lock.getMutexIfPossible(0), SYS_OK);
    EXPECT_EQ(lock.getMutexIfPossible(0), SYS_OK);
    lock.releaseMutex();
    lock.releaseMutex();

    ForeignHolder holder(lock);
    EXPECT_EQ(lock.getMutexIfPossible(0), SYS_LOCK_FAILED);
    EXPECT_EQ(lock.getMutexIfPossible(20), SYS_LOCK_FAILED);

    // Let go only once this thread is about to wait; the bound is generous, so only a failure reaches it.
    std::promise<void> waiting;
    std::thread releaser([&] {
        waiting.get_future().wait();
        holder.Release();
    });
    waiting.set_value();
    EXPECT_EQ(lock.getMutexIfPossible(60000), SYS_OK);
    // Joined before the locals that the thread uses by reference go out of scope.
    releaser.join();
    lock.releaseMutex();
}

TEST(GenericMutex, serialsAreConsecutiveAndNamesKept) {
    GenericMUTEX first(nullptr);
    GenericMUTEX second("second");
    // Only differences are compared, since locks created earlier in the process have already used
    // up serials.
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    EXPECT_EQ(GenericMUTEX::getMutexCount(), second.GetSerial() + 1);

    EXPECT_EQ(first.GetName(), "");
    // A null name leaves the present one in place, whereas null at construction gives an empty
    // name.
    second.SetName(nullptr);
    EXPECT_EQ(second.GetName(), "second");
    second.SetName("renamed");
    EXPECT_EQ(second.GetName(), "renamed");
}

TEST(ErrorCheckingMutex, secondLockBySameThreadFailsWithReport) {
    Mutex lock("records", false);
    MessageCapture capture;
    EXPECT_EQ(lock.Lock(), SYS_OK);
    EXPECT_EQ(lock.Lock(), SYS_FAILURE);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0], "ERROR: [records] pthread_mutex_lock failed(EDEADLK)\n");
    // The failed second Lock added no hold, so one UnLock is enough.
    EXPECT_EQ(lock.UnLock(), SYS_OK);
}

TEST(ErrorCheckingMutex, unlockByNonOwnerAndBusyTryLock) {
    Mutex lock;
    EXPECT_EQ(lock.GetName(), "noname");
    MessageCapture capture;
    ASSERT_EQ(lock.Lock(), SYS_OK);

    // Both calls run on a thread that does not own the lock, so they fail in whichever order the
    // arguments are evaluated.
    auto attempts = std::async(std::launch::async, [&] { return std::make_pair(lock.TryLock(), lock.UnLock()); });
    const auto [tryResult, unlockResult] = attempts.get();
    EXPECT_EQ(tryResult, SYS_FAILURE);
    EXPECT_EQ(unlockResult, SYS_FAILURE);
    ASSERT_EQ(capture.Messages().size(), 1u) << "a busy TryLock reports nothing";
    EXPECT_EQ(capture.Messages()[0], "ERROR: [noname] pthread_mutex_unlock failed(EPERM)\n");
    EXPECT_EQ(lock.UnLock(), SYS_OK);
}

TEST(ErrorCheckingMutex, verboseCreationIsAnnounced) {
    testing::internal::CaptureStdout();
    { Mutex lock("loud", true); }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[loud] mutex initialized\n");
}

} // namespace

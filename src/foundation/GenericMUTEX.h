#pragma once

#include <pthread.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

// The named, recursive lock that every shared object owns.
class GenericMUTEX {
public:
    explicit GenericMUTEX(const char* name = nullptr);
    GenericMUTEX(const GenericMUTEX&) = delete;
    GenericMUTEX& operator=(const GenericMUTEX&) = delete;

    int getMutex();
    int releaseMutex();
    // ms < 0: refused with -9994; ms == 0: one attempt; ms > 0: waits up to ms.
    int getMutexIfPossible(int ms);
    void setMode(bool mode) { m_bMode = mode; }
    void SetName(const char* name);

    const std::string& GetName() const { return m_sName; }
    int GetSerial() const { return m_iSerial; }
    static int getMutexCount() { return s_iMutexCounter; }

private:
    std::recursive_timed_mutex m_lock;
    std::atomic<bool> m_bMode{true};
    int m_iSerial;
    std::string m_sName;

    static std::atomic<int> s_iMutexCounter;
};

// Scope guard for a GenericMUTEX, so that no return path leaves it taken.
class GenericMutexLocker {
public:
    explicit GenericMutexLocker(GenericMUTEX& mutex) : m_mutex(mutex) { m_mutex.getMutex(); }
    ~GenericMutexLocker() { m_mutex.releaseMutex(); }
    GenericMutexLocker(const GenericMutexLocker&) = delete;
    GenericMutexLocker& operator=(const GenericMutexLocker&) = delete;

private:
    GenericMUTEX& m_mutex;
};

// The same for a lock that may be absent (null): then it holds nothing.
class OptionalMutexLocker {
public:
    explicit OptionalMutexLocker(GenericMUTEX* mutex) : m_pMutex(mutex) {
        if (m_pMutex != nullptr)
            m_pMutex->getMutex();
    }
    ~OptionalMutexLocker() {
        if (m_pMutex != nullptr)
            m_pMutex->releaseMutex();
    }
    OptionalMutexLocker(const OptionalMutexLocker&) = delete;
    OptionalMutexLocker& operator=(const OptionalMutexLocker&) = delete;

private:
    GenericMUTEX* m_pMutex;
};

// Non-recursive, error-checking lock that reports every failure in words.
class Mutex {
public:
    Mutex();
    Mutex(std::string name, bool verbose);
    virtual ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    int Lock();
    int UnLock();
    int TryLock();

    const std::string& GetName() const { return m_sName; }

private:
    void Create();

    pthread_mutex_t m_lock;
    std::string m_sName;
    bool m_bVerbose;
};

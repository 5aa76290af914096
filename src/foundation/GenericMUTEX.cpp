#include "foundation/GenericMUTEX.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <initializer_list>

std::atomic<int> GenericMUTEX::s_iMutexCounter{0};

GenericMUTEX::GenericMUTEX(const char* name) : m_iSerial(s_iMutexCounter++), m_sName(name ? name : "") {}

int GenericMUTEX::getMutex() {
    if (m_bMode)
        m_lock.lock();
    return SYS_OK;
}

int GenericMUTEX::releaseMutex() {
    if (m_bMode)
        m_lock.unlock();
    return SYS_OK;
}

int GenericMUTEX::getMutexIfPossible(int ms) {
    if (ms < 0)
        return SYS_RANGE;
    // Against the system clock: a wait of a few milliseconds does not mind its steps, and the lock is then taken the
    // way the thread sanitizer sees (a steady clock's wait takes it unseen, and the release looks like a fault).
    const bool taken =
        ms == 0 ? m_lock.try_lock()
                : m_lock.try_lock_until(std::chrono::system_clock::now() + std::chrono::milliseconds(ms));
    return taken ? SYS_OK : SYS_LOCK_FAILED;
}

void GenericMUTEX::SetName(const char* name) {
    if (name != nullptr)
        m_sName = name;
}

Mutex::Mutex() : m_sName("noname"), m_bVerbose(false) { Create(); }

Mutex::Mutex(std::string name, bool verbose) : m_sName(std::move(name)), m_bVerbose(verbose) { Create(); }

Mutex::~Mutex() { pthread_mutex_destroy(&m_lock); }

void Mutex::Create() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
    if (pthread_mutex_init(&m_lock, &attributes) != 0)
        printf("[%s] pthread_mutex_init FAILED\n", m_sName.c_str());
    pthread_mutexattr_destroy(&attributes);
    if (m_bVerbose)
        printf("[%s] mutex initialized\n", m_sName.c_str());
}

namespace {
struct ErrorName {
    int code;
    const char* name;
};

// Prints "[lock] operation failed(NAME)" for a known error, the undefined-error form otherwise.
int ReportFailure(const std::string& lock, const char* operation, int error, std::initializer_list<ErrorName> known) {
    const char* name = "UNDEFINED ERROR!";
    for (const ErrorName& e : known)
        if (e.code == error)
            name = e.name;
    ErrorPrintf("[%s] %s failed(%s)\n", lock.c_str(), operation, name);
    return SYS_FAILURE;
}
} // namespace

int Mutex::Lock() {
    const int error = pthread_mutex_lock(&m_lock);
    if (error == 0)
        return SYS_OK;
    return ReportFailure(m_sName, "pthread_mutex_lock", error,
                         {{EINVAL, "EINVAL"}, {EAGAIN, "EAGAIN"}, {EDEADLK, "EDEADLK"}});
}

int Mutex::UnLock() {
    const int error = pthread_mutex_unlock(&m_lock);
    if (error == 0)
        return SYS_OK;
    return ReportFailure(m_sName, "pthread_mutex_unlock", error,
                         {{EINVAL, "EINVAL"}, {EAGAIN, "EAGAIN"}, {EPERM, "EPERM"}});
}

int Mutex::TryLock() {
    const int error = pthread_mutex_trylock(&m_lock);
    if (error == 0)
        return SYS_OK;
    if (error == EBUSY) // held by someone else: not worth a report
        return SYS_FAILURE;
    return ReportFailure(m_sName, "pthread_mutex_trylock", error, {{EINVAL, "EINVAL"}, {EAGAIN, "EAGAIN"}});
}

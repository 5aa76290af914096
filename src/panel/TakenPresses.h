#pragma once

#include <mutex>
#include <set>
#include <tuple>

// The keys of a locked-out-able section whose presses were taken and not yet let go. A lock-out refuses presses,
// and a release is let through only when its press was taken: it ends what that press began, while a key pressed
// and let go under the lock-out acts on nothing (letting go of an unlit MIX or WIPE would choose the transition).
class TakenPresses {
public:
    void Pressed(int row, int object, int index) {
        std::lock_guard guard(m_lock);
        m_keys.emplace(row, object, index);
    }
    // Whether the key's press was taken; the key is forgotten.
    bool Released(int row, int object, int index) {
        std::lock_guard guard(m_lock);
        return m_keys.erase({row, object, index}) != 0;
    }

private:
    std::mutex m_lock;
    std::set<std::tuple<int, int, int>> m_keys;
};

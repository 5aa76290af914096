#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

// The keys of a section whose presses were taken and not yet let go, each with the bank rows its press reached (a
// mask: bit 0 the first row, bit 1 the second). A release ends what its press began on those rows alone, whatever
// was handed over, locked or locked out meanwhile; a key whose press was not taken (refused by a lock-out) acts on
// nothing when let go (letting go of an unlit MIX or WIPE would choose the transition).
class TakenPresses {
public:
    static constexpr unsigned RowBit(int row) { return 1U << static_cast<unsigned>(row); }

    // The key is keyed as the panel delivered it (row, object, index), before any hand-over picks the bank row.
    void Pressed(int row, int object, int index, unsigned rows) {
        std::lock_guard guard(m_lock);
        m_keys[{row, object, index}] = rows;
    }
    // The rows the key's press reached, or none when its press was not taken; the key is forgotten.
    std::optional<unsigned> Released(int row, int object, int index) {
        std::lock_guard guard(m_lock);
        const auto found = m_keys.find({row, object, index});
        if (found == m_keys.end())
            return std::nullopt;
        const unsigned rows = found->second;
        m_keys.erase(found);
        return rows;
    }
    // What a held key began moved from one row to another (a shift carried across a hand-over): its release goes
    // where the key's state now is. Only the keys `moves` accepts (by object) are moved.
    void Move(int from, int to, const std::function<bool(int)>& moves) {
        std::lock_guard guard(m_lock);
        for (auto& [key, rows] : m_keys) {
            if ((rows & RowBit(from)) == 0 || !moves(std::get<1>(key)))
                continue;
            rows = (rows & ~RowBit(from)) | RowBit(to);
        }
    }

private:
    std::mutex m_lock;
    std::map<std::tuple<int, int, int>, unsigned> m_keys;
};

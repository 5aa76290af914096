#pragma once

#include "foundation/SysErrors.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The calls a tree of command recorders received, in order, as "<recorder name> <call>" ("fme1 key0 cut"; a
// recorder without a name logs the call alone). Every call answers `result` unless an answer was set for it.
class CallLog {
public:
    int Add(const std::string& name, const std::string& call) {
        calls.push_back(Join(name, call));
        const std::string& logged = calls.back();
        for (const auto& [start, answer] : m_answers)
            if (logged == start || logged.rfind(start + " ", 0) == 0)
                return answer;
        return result;
    }

    // Every later call that is `start` or begins with it as whole words ("me dead" for "me dead 1") answers
    // `answer`; the latest setting for a start wins.
    void Answer(const std::string& start, int answer) {
        m_answers.erase(
            std::remove_if(m_answers.begin(), m_answers.end(), [&](const auto& entry) { return entry.first == start; }),
            m_answers.end());
        m_answers.emplace_back(start, answer);
    }

    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    static std::string Join(const std::string& name, const std::string& part) {
        return name.empty() ? part : name + " " + part;
    }

    std::vector<std::string> calls;
    int result = SYS_OK;

private:
    std::vector<std::pair<std::string, int>> m_answers;
};

// A recorder with a log of its own, for a test that drives one tree of command interfaces: `calls`, `result` and
// `Answer` are the recorder's own.
template <class Recorder> class Logged : public CallLog, public Recorder {
public:
    explicit Logged(std::string name = "") : Recorder(static_cast<CallLog&>(*this), std::move(name)) {}
    Logged(const Logged&) = delete;
    Logged& operator=(const Logged&) = delete;
};

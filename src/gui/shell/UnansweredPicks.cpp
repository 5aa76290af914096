#include "gui/shell/UnansweredPicks.h"

#include <algorithm>

QString UnansweredPicks::key(const QString& device, const QString& property) {
    return device + QChar(0x1f) + property;
}

void UnansweredPicks::noteReport(const QString& device, const QString& property, const QString& value) {
    m_lastReports.insert(key(device, property), Report{device, property, value});
    std::erase_if(m_picks, [&](const Report& pick) { return pick.device == device && pick.property == property; });
}

void UnansweredPicks::notePick(const QString& device, const QString& property) {
    const bool known = std::any_of(m_picks.begin(), m_picks.end(), [&](const Report& pick) {
        return pick.device == device && pick.property == property;
    });
    if (!known)
        m_picks.push_back(Report{device, property, QString()});
}

std::vector<UnansweredPicks::Report> UnansweredPicks::takeUnanswered() {
    std::vector<Report> answers;
    for (const Report& pick : m_picks) {
        const auto last = m_lastReports.constFind(key(pick.device, pick.property));
        if (last != m_lastReports.constEnd())
            answers.push_back(*last);
    }
    m_picks.clear();
    return answers;
}

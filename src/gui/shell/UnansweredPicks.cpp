#include "gui/shell/UnansweredPicks.h"

#include "foundation/PropertyNames.h"

#include <QLatin1String>

#include <algorithm>
#include <iterator>

namespace {

// Values that name the item set rather than its setting: a tally's input and closures go out under the input or the
// output, with the tally's number as the value. The last report under the same device and property may be of another
// tally, which it would undo; the pages keep each tally as last reported themselves.
bool valueNamesTheItem(const QString& property) {
    static const char* const kProperties[] = {prop::Tally_SetInput, prop::Tally_ClearInput, prop::Tally_SetOutput,
                                              prop::Tally_ClearOutput};
    return std::any_of(std::begin(kProperties), std::end(kProperties),
                       [&](const char* name) { return property == QLatin1String(name); });
}

} // namespace

QString UnansweredPicks::key(const QString& device, const QString& property) {
    return device + QChar(0x1f) + property;
}

void UnansweredPicks::noteReport(const QString& device, const QString& property, const QString& value) {
    m_lastReports.insert(key(device, property), Report{device, property, value});
    std::erase_if(m_picks, [&](const Report& pick) { return pick.device == device && pick.property == property; });
}

void UnansweredPicks::notePick(const QString& device, const QString& property) {
    if (valueNamesTheItem(property))
        return;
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

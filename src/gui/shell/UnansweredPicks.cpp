#include "gui/shell/UnansweredPicks.h"

#include "foundation/PropertyNames.h"

#include <QLatin1String>
#include <QRegularExpression>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// Values that name the item set rather than its setting: a tally's input and closures go out under the input or the
// output, with the tally's number as the value. The last report under the same device and property may be of another
// tally, which it would undo; the pages keep each tally as last reported themselves.
constexpr const char* kValueNamesTheItem[] = {prop::Tally_SetInput, prop::Tally_ClearInput, prop::Tally_SetOutput,
                                              prop::Tally_ClearOutput};

// Properties sent to a list of numbers ("2,5") that the controller reports one device at a time, or as lists of its
// own. Aux transition rates are sent by aux index (from 0) and reported by aux number (from 1).
struct ListedDevices {
    const char* property;
    int pickToReport;
};
constexpr ListedDevices kListedDevices[] = {
    {prop::AUX_OutTransRate, 1},
    {prop::AUX_OutStatusChange, 0},
};

// Properties the frame holds one value of, whatever device a pick or report names: the DSK's external key is picked
// on "DSK" and reported without a device.
constexpr const char* kSingleValueProperties[] = {prop::KY_ExtDSK};

template <std::size_t N> bool namedIn(const QString& property, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* name) { return property == QLatin1String(name); });
}

} // namespace

QString UnansweredPicks::key(const QString& device, const QString& property) {
    return device + QChar(0x1f) + property;
}

QStringList UnansweredPicks::namedDevices(const QString& device, const QString& property, bool picked) {
    static const QRegularExpression numberList(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    if (namedIn(property, kSingleValueProperties))
        return {QString()};
    const auto listed = std::find_if(std::begin(kListedDevices), std::end(kListedDevices),
                                     [&](const ListedDevices& row) { return property == QLatin1String(row.property); });
    if (listed == std::end(kListedDevices) || !numberList.match(device).hasMatch())
        return {device};
    QStringList devices;
    for (const QString& number : device.split(QLatin1Char(',')))
        devices.append(QString::number(number.toInt() + (picked ? listed->pickToReport : 0)));
    return devices;
}

void UnansweredPicks::noteReport(const QString& device, const QString& property, const QString& value) {
    for (const QString& one : namedDevices(device, property, false)) {
        m_lastReports.insert(key(one, property), Report{one, property, value});
        std::erase_if(m_picks, [&](const Report& pick) { return pick.device == one && pick.property == property; });
    }
}

void UnansweredPicks::notePick(const QString& device, const QString& property) {
    if (namedIn(property, kValueNamesTheItem))
        return;
    for (const QString& one : namedDevices(device, property, true)) {
        const bool known = std::any_of(m_picks.begin(), m_picks.end(), [&](const Report& pick) {
            return pick.device == one && pick.property == property;
        });
        if (!known)
            m_picks.push_back(Report{one, property, QString()});
    }
}

void UnansweredPicks::noteStartValue(const QString& property, const QString& value) {
    if (!m_startValues.contains(property))
        m_startValues.insert(property, value);
}

void UnansweredPicks::noteStartValue(const QString& device, const QString& property, const QString& value) {
    if (!m_deviceStartValues.contains(key(device, property)))
        m_deviceStartValues.insert(key(device, property), value);
}

std::vector<UnansweredPicks::Report> UnansweredPicks::takeUnanswered() {
    std::vector<Report> answers;
    for (const Report& pick : m_picks) {
        const auto last = m_lastReports.constFind(key(pick.device, pick.property));
        if (last != m_lastReports.constEnd())
            answers.push_back(*last);
        else if (const auto own = m_deviceStartValues.constFind(key(pick.device, pick.property));
                 own != m_deviceStartValues.constEnd())
            answers.push_back(Report{pick.device, pick.property, *own});
        else if (const auto start = m_startValues.constFind(pick.property); start != m_startValues.constEnd())
            answers.push_back(Report{pick.device, pick.property, *start});
    }
    m_picks.clear();
    return answers;
}

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// What the controller last reported of every value, and the values the GUI has sent that it has not reported since.
// The controller changes its copy of a value the frame owns only from the frame's reports, so a pick of one the frame
// never took (sent as the frame began initialising, or as the link dropped) is answered by no report: the controller
// still holds its last report of it, which the pages should show again once the frame is ready or the link is back.
// A value the controller keeps itself is no such pick: it holds what was sent, whatever it reported before. GUI
// thread only.
class UnansweredPicks {
public:
    struct Report {
        QString device;
        QString property;
        QString value;
    };

    // A value the controller reports; it answers any pick of the same item and property. A list of devices
    // ("2,6", for the properties that take one) reports each of them.
    void noteReport(const QString& device, const QString& property, const QString& value);
    // A list of devices is a pick of each of them, named as the reports name them. Only a value the frame answers
    // itself is a pick (isPick); any other is not noted.
    void notePick(const QString& device, const QString& property);
    // Whether a value sent is one the frame answers with a report of the same property and item.
    static bool isPick(const QString& device, const QString& property);
    // What a page shows of a property, on every device, until the controller reports it: the value the controller
    // starts with. A pick of a value never reported gives it back; without one it has nothing to give back. The
    // first noted stays.
    void noteStartValue(const QString& property, const QString& value);
    // The same for one device, where each device of a property starts with a value of its own; it comes before the
    // property's start value for every device.
    void noteStartValue(const QString& device, const QString& property, const QString& value);
    // For every pick the controller has not answered, in the order picked: its item's last report, as reported, or
    // the device's (else
    // the property's) start value when it has reported none. The picks are forgotten.
    std::vector<Report> takeUnanswered();

private:
    // The devices a pick or report names, each as the reports name it: a list of numbers is each of its numbers
    // for the properties sent to lists, no device for a property the frame holds once, anything else ("M/E 1, Key
    // 1" among them) the one device.
    static QStringList namedDevices(const QString& device, const QString& property, bool picked);
    // The item a device names for a property: the device itself, or the input of an active connector.
    static QString key(const QString& device, const QString& property);

    QHash<QString, Report> m_lastReports;
    // By property, and by key() for a device's own.
    QHash<QString, QString> m_startValues;
    QHash<QString, QString> m_deviceStartValues;
    // In the order picked; a pick made again keeps its first place.
    std::vector<Report> m_picks;
};

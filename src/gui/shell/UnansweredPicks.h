#pragma once

#include <QHash>
#include <QString>

#include <vector>

// What the controller last reported of every value, and the values the GUI has sent that it has not reported since.
// The controller changes its copy only from the frame's reports, so a pick the frame never took (sent as the frame
// began initialising, or as the link dropped) is answered by no report: the controller still holds its last report
// of it, which the pages should show again once the frame is ready or the link is back. GUI thread only.
class UnansweredPicks {
public:
    struct Report {
        QString device;
        QString property;
        QString value;
    };

    // A value the controller reports; it answers any pick of the same device and property.
    void noteReport(const QString& device, const QString& property, const QString& value);
    void notePick(const QString& device, const QString& property);
    // The controller's last report of every pick it has not answered, in the order picked, and forgets the picks. A
    // pick of a value the controller never reported has nothing to give back.
    std::vector<Report> takeUnanswered();

private:
    static QString key(const QString& device, const QString& property);

    QHash<QString, Report> m_lastReports;
    // In the order picked; a pick made again keeps its first place.
    std::vector<Report> m_picks;
};

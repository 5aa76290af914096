#pragma once

#include "gui/controls/MVRWindowInfo.h"

#include <QList>
#include <QString>

// The GUI's copy of the multiviewer card and its sixteen windows; at most one window carries the clock.
class CardMVRInfo {
public:
    static constexpr int kWindowCount = 16;

    CardMVRInfo() = default;
    virtual ~CardMVRInfo() = default;

    // Marks window `window` (0 to 15) as the clock window; answers the one that was, or -1.
    int setCurrentPipClock(int window);
    int getCurrentPipClock();
    void reinitializeClocks();
    // The windows whose source text is exactly `source`, ascending.
    QList<int> getPipIndexes(QString source);

    int iOutputFormat = 1; // "MVR_OutputFormat"
    int iDVISync = 0;      // "MVR_DVISync"
    int iClockMode = 0;    // "MVR_ClockMode"
    MVRWindowInfo windows[kWindowCount];
};

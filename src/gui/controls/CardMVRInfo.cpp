/*
 * Keeps the clock mark on one window by clearing the old holder before marking the new one, and
 * finds windows by source text.
 */
#include "gui/controls/CardMVRInfo.h"

int CardMVRInfo::getCurrentPipClock() {
    for (int i = 0; i < kWindowCount; ++i) {
        if (windows[i].bClockWindow)
            return i;
    }
    return -1;
}

int CardMVRInfo::setCurrentPipClock(int window) {
    const int previous = getCurrentPipClock();
    // Clearing comes first, so choosing the window that already has the clock leaves it marked.
    if (previous >= 0)
        windows[previous].bClockWindow = false;
    windows[window].bClockWindow = true;
    return previous;
}

void CardMVRInfo::reinitializeClocks() {
    for (MVRWindowInfo& w : windows)
        w.bClockWindow = false;
    iClockMode = 0;
}

QList<int> CardMVRInfo::getPipIndexes(QString source) {
    QList<int> indexes;
    for (int i = 0; i < kWindowCount; ++i) {
        if (windows[i].sSource == source)
            indexes.append(i);
    }
    return indexes;
}

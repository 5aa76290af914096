/*
 * Works out how many screens a widescreen type takes and answers questions about the held set,
 * whose iteration order is unspecified, so ordered answers sort a copy on each call.
 */
#include "foundation/WidescreenSettingsInfo.h"

#include <QStringList>

#include <algorithm>

int WidescreenSettingsInfo::screensNeeded(eWidescreenType type) {
    switch (type) {
    case WIDESCREEN_3X1:
        return 3;
    case WIDESCREEN_2X2:
        return 4;
    case WIDESCREEN_3X2:
        return 6;
    default:
        return 2;
    }
}

int WidescreenSettingsInfo::numOfOutputsNeededToBeValid() const {
    if (m_type < WIDESCREEN_2X1 || m_type > WIDESCREEN_3X2)
        return screensNeeded(WIDESCREEN_NONE);
    // A 2x2 type holding three screens gives 4 - 3 = 1.
    return screensNeeded(m_type) - static_cast<int>(m_screens.size());
}

eUOScreen WidescreenSettingsInfo::getFirstScreen() const {
    // On an empty set min_element returns end(), which must not be dereferenced.
    if (m_screens.isEmpty())
        return UO_SCREEN_NONE;
    return static_cast<eUOScreen>(*std::min_element(m_screens.begin(), m_screens.end()));
}

eUOScreen WidescreenSettingsInfo::getScreen(int position) const {
    if (position < 0 || position >= m_screens.size())
        return UO_SCREEN_NONE;
    QList<int> screens(m_screens.begin(), m_screens.end());
    std::sort(screens.begin(), screens.end());
    // With screens 4, 1 and 3, position 1 gives 3.
    return static_cast<eUOScreen>(screens.at(position));
}

QString WidescreenSettingsInfo::getScreensAsCommaDelimitedString() const {
    QList<int> screens(m_screens.begin(), m_screens.end());
    std::sort(screens.begin(), screens.end());
    QStringList texts;
    for (int screen : screens)
        texts.append(QString::number(screen));
    return texts.join(',');
}

bool WidescreenSettingsInfo::isCorrectNumberOfOutputsAssigned() const {
    if (m_type < WIDESCREEN_2X1 || m_type > WIDESCREEN_3X2)
        return false;
    // A surplus makes the count negative, so too many screens fail just as too few do.
    return numOfOutputsNeededToBeValid() == 0;
}

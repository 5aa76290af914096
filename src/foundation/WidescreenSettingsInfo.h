#pragma once

#include "foundation/FrameEnums.h"

#include <QSet>
#include <QString>

// The GUI's record of one widescreen: its name, its type and the output screens (0 to 5) it holds. The widescreen
// set-up menus keep one per widescreen; the controller reads them through the GUI's data interface.
class WidescreenSettingsInfo {
public:
    WidescreenSettingsInfo() = default;
    WidescreenSettingsInfo(const QString& name, eWidescreenType type, const QSet<int>& screens)
        : m_name(name), m_type(type), m_screens(screens) {}

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    eWidescreenType getType() const { return m_type; }
    void setType(eWidescreenType type) { m_type = type; }
    void setScreens(const QSet<int>& screens) { m_screens = screens; }
    // Replaces the contents of screens with the record's screens.
    void getScreens(QSet<int>& screens) const { screens = m_screens; }
    // The lowest screen it holds; 6 (none) when it holds none.
    eUOScreen getFirstScreen() const;
    // The overlaps between neighbouring screens in pixels ("WS_H_OVERLAP", "WS_V_OVERLAP").
    int getHOverlap() const { return m_hOverlap; }
    void setHOverlap(int pixels) { m_hOverlap = pixels; }
    int getVOverlap() const { return m_vOverlap; }
    void setVOverlap(int pixels) { m_vOverlap = pixels; }

    // Screens the type takes: 2, 3, 2, 4 and 6 for types 1 to 5, 2 for type 0 and any other.
    static int screensNeeded(eWidescreenType type);
    // The screens still missing before the type is complete; negative when the record holds more than it needs.
    int numOfOutputsNeededToBeValid() const;

private:
    QString m_name;
    eWidescreenType m_type = WIDESCREEN_NONE;
    QSet<int> m_screens;
    int m_hOverlap = 0;
    int m_vOverlap = 0;
};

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
    // Virtual so that a record may be extended and deleted through this type; nothing else is virtual.
    virtual ~WidescreenSettingsInfo() = default;
    WidescreenSettingsInfo(const WidescreenSettingsInfo&) = default;
    WidescreenSettingsInfo& operator=(const WidescreenSettingsInfo&) = default;

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    eWidescreenType getType() const { return m_type; }
    void setType(eWidescreenType type) { m_type = type; }
    void setScreens(const QSet<int>& screens) { m_screens = screens; }
    // Replaces the contents of screens with the record's screens.
    void getScreens(QSet<int>& screens) const { screens = m_screens; }
    // The lowest screen it holds; 6 (none) when it holds none.
    eUOScreen getFirstScreen() const;
    // The screen at `position` (from 0) of its screens in ascending order; 6 (none) outside them.
    eUOScreen getScreen(int position) const;
    // The overlaps between neighbouring screens in pixels ("WS_H_OVERLAP", "WS_V_OVERLAP").
    int getHOverlap() const { return m_hOverlap; }
    void setHOverlap(int pixels) { m_hOverlap = pixels; }
    int getVOverlap() const { return m_vOverlap; }
    void setVOverlap(int pixels) { m_vOverlap = pixels; }

    // Adds a screen (no duplicate); whether it holds one; its screens ascending, joined with "," (empty for none).
    void addScreen(int screen) { m_screens.insert(screen); }
    bool isScreenUsed(eUOScreen screen) const { return m_screens.contains(screen); }
    QString getScreensAsCommaDelimitedString() const;
    // Whether it holds exactly the screens its type takes; never for type 0 or a type above 5.
    bool isCorrectNumberOfOutputsAssigned() const;

    int getTestPattern() const { return m_testPattern; }
    void setTestPattern(int pattern) { m_testPattern = pattern; }
    int getFeather() const { return m_feather; }
    void setFeather(int feather) { m_feather = feather; }
    float getHGamma() const { return m_hGamma; }
    void setHGamma(float gamma) { m_hGamma = gamma; }
    float getVGamma() const { return m_vGamma; }
    void setVGamma(float gamma) { m_vGamma = gamma; }
    int getSourceHPos() const { return m_sourceHPos; }
    void setSourceHPos(int pos) { m_sourceHPos = pos; }
    int getSourceVPos() const { return m_sourceVPos; }
    void setSourceVPos(int pos) { m_sourceVPos = pos; }

    // Screens the type takes: 2, 3, 2, 4 and 6 for types 1 to 5, 2 for type 0 and any other.
    static int screensNeeded(eWidescreenType type);
    // The screens still missing before the type is complete; negative when the record holds more than it needs.
    // Without an arrangement (type 0 or above 5) it is 2 whatever the record holds.
    int numOfOutputsNeededToBeValid() const;

private:
    QString m_name;
    eWidescreenType m_type = WIDESCREEN_NONE;
    int m_testPattern = 0;
    QSet<int> m_screens;
    int m_hOverlap = 0;
    int m_vOverlap = 0;
    int m_feather = 0;
    float m_hGamma = 1.0f;
    float m_vGamma = 1.0f;
    int m_sourceHPos = 0;
    int m_sourceVPos = 0;
};

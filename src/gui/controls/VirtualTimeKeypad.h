#pragma once

#include "gui/controls/VirtualKeypad.h"

#include <QString>
#include <QTime>
#include <QVariant>

// How the clock shows its hours.
enum eSystemClockMode : int {
    SYSTEM_CLOCK_12_HOUR = 0, // hours 1 to 12 with " AM" or " PM"
    SYSTEM_CLOCK_24_HOUR = 1,
};

// The clock-time keypad: the numeric keypad with a colon key, an AM/PM key and a 12/24-hour key. The time is typed
// as "h:mm:ss" text and Enter reports that text (with " AM" or " PM" in 12-hour mode).
class VirtualTimeKeypad : public VirtualKeypad {
    Q_OBJECT
    Q_PROPERTY(QVariant tag READ tag WRITE setTag)

public:
    enum TimeButtons { AmPm = 23, Mode12or24 = 24 };
    Q_ENUM(TimeButtons)

    VirtualTimeKeypad(QWidget* parent, bool amPmKeyEnabled, bool modeKeyEnabled);

    QVariant tag() const { return m_tag; }
    void setTag(QVariant tag) { m_tag = tag; }

    void createControls() override;
    void show() override;
    using VirtualKeypad::setValue;
    void setValue(QTime time, eSystemClockMode mode);
    void setPM() { m_bPM = true; }
    void setAM() { m_bPM = false; }
    void setClockMode(eSystemClockMode mode);
    eSystemClockMode clockMode() const { return m_eClockMode; }
    bool isPM() const { return m_bPM; }
    QString timeText() const { return m_sTime; }
    QString fullTimeText() const { return m_sFullTime; }
    void setFullTimeString(QString text) { m_sFullTime = text; }
    void clearTimeStr();
    // Whether text, completed with zero minutes and seconds and the AM/PM suffix as needed, is a valid time.
    bool validateAdjustIfNecessary(QString text, eSystemClockMode mode) const;

    // Every key code, the numeric keypad's included, goes through the time rules.
    void updateKeypad(VirtualKeypad::Buttons key) override;
    void updateKeypad(VirtualTimeKeypad::TimeButtons key);

public slots:
    void onKeypadButtonClicked(bool checked = false) override;

protected:
    // The keyboard edits the time as the keys do: Backspace and the colon (or point) are the keypad's own keys.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void syncClockDisplay();
    // Shows time in the current mode: the time text, the PM flag, the indicator and the full time text.
    void showTime(const QTime& time);
    QString suffix() const;
    void setAmPmKeyState();

    QVariant m_tag;
    eSystemClockMode m_eClockMode = SYSTEM_CLOCK_24_HOUR;
    QString m_sTime;
    QString m_sFullTime;
    QVariant m_result;
    bool m_bPM = false;
    bool m_bAmPmKeyEnabled;
    bool m_bModeKeyEnabled;
};

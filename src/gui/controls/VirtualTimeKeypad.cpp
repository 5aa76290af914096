/*
 * Lets the operator type a time in 12- or 24-hour form. The text being typed is kept in m_sTime
 * without AM or PM, while m_sFullTime holds it as shown, with the suffix that m_eClockMode and
 * m_bPM call for. Grid clicks and the hardware keys handled here end in updateKeypad, which edits
 * a copy of m_sTime and at its end stores and shows the result. Enter instead emits valueReady and
 * adds an undo entry. setValue loads a time, and syncClockDisplay rewrites the shown one when the
 * clock mode is set or the keypad is shown.
 */
#include "gui/controls/VirtualTimeKeypad.h"

#include "foundation/TextUtilities.h"
#include "gui/kit/TouchButton.h"

#include <QKeyEvent>

namespace {
const QChar kTimeSeparator(QLatin1Char(':'));
// "hh:mm:ss": the longest time text.
constexpr int kTimeTextLength = 8;
// These are positions in gridButtons(), so they depend on the order in which the base class makes
// its keys.
constexpr int kAmPmKeyIndex = 0;
constexpr int kModeKeyIndex = 1;

// The time text rebuilt with as many fields as the typed text had.
QString timeFields(const QTime& time, qsizetype colons) {
    // Keeps a short entry short: 13:05 with one colon gives "13:05", with none "13". The last case
    // writes the seconds, so callers pass at most two colons.
    switch (colons) {
    case 0:
        return QString::number(time.hour());
    case 1:
        return time.toString(QStringLiteral("h:mm"));
    default:
        return time.toString(QStringLiteral("h:mm:ss"));
    }
}

// Failure comes back as an invalid QTime, so callers test isValid() before using the hour.
QTime readTime(const QString& text) {
    QTime time;
    if (!ConvertStrToTime(text, &time))
        return QTime();
    return time;
}
} // namespace

VirtualTimeKeypad::VirtualTimeKeypad(QWidget* parent, bool amPmKeyEnabled, bool modeKeyEnabled)
    : VirtualKeypad(parent, true), m_bAmPmKeyEnabled(amPmKeyEnabled), m_bModeKeyEnabled(modeKeyEnabled) {
    createControls();
}

void VirtualTimeKeypad::createControls() {
    VirtualKeypad::createControls();
    // The two special keys are found by position, so a grid of another size is left as the base
    // class made it.
    if (gridButtons().size() != kButtonCount)
        return;
    TouchButton* amPm = gridButtons().at(kAmPmKeyIndex);
    amPm->setText(QStringLiteral("AM\nPM"));
    // The tag is the key code that onKeypadButtonClicked passes on, so it must change along with
    // the caption.
    amPm->setTag(AmPm);
    setKeyState(amPm, m_bAmPmKeyEnabled);
    TouchButton* mode = gridButtons().at(kModeKeyIndex);
    mode->setText(QStringLiteral("12HR\n24HR"));
    mode->setTag(Mode12or24);
    setKeyState(mode, m_bModeKeyEnabled);
    // The Period key changes only its caption. Its tag stays, so in updateKeypad the code Period
    // means the colon.
    for (TouchButton* key : gridButtons()) {
        const int id = key->tag().toInt();
        if (id == TrimMinus || id == TrimPlus || id == Invert)
            retireKey(key, true);
        else if (id == Period)
            key->setText(QString(kTimeSeparator));
    }
}

void VirtualTimeKeypad::onKeypadButtonClicked(bool) {
    if (auto* key = qobject_cast<TouchButton*>(sender()))
        updateKeypad(static_cast<TimeButtons>(key->tag().toInt()));
}

// Calls made with the base class's key type join the same path, the code's number unchanged.
void VirtualTimeKeypad::updateKeypad(VirtualKeypad::Buttons key) {
    updateKeypad(static_cast<TimeButtons>(int(key)));
}

void VirtualTimeKeypad::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        updateKeypad(Backspace);
    else if (key == Qt::Key_Colon || key == Qt::Key_Period)
        updateKeypad(Period);
    else
        VirtualKeypad::keyPressEvent(event);
}

QString VirtualTimeKeypad::suffix() const {
    if (m_eClockMode != SYSTEM_CLOCK_12_HOUR)
        return QString();
    return m_bPM ? QStringLiteral(" PM") : QStringLiteral(" AM");
}

void VirtualTimeKeypad::setAmPmKeyState() {
    setKeyState(gridButtons().at(kAmPmKeyIndex), m_eClockMode == SYSTEM_CLOCK_12_HOUR);
}

// Takes a 24-hour time. In 12-hour mode 0:15 becomes 12:15 AM, 12:15 stays 12:15 PM and 13:05
// becomes 1:05 PM. m_bPM has to be set before suffix() is called below.
void VirtualTimeKeypad::showTime(const QTime& time) {
    int hour = time.hour();
    if (m_eClockMode == SYSTEM_CLOCK_12_HOUR) {
        m_bPM = hour >= 12;
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    } else {
        m_bPM = false;
    }
    m_sTime = QTime(hour, time.minute(), time.second()).toString(QStringLiteral("h:mm:ss"));
    setIndicatorText(m_sTime + suffix());
    m_sFullTime = indicatorText();
}

void VirtualTimeKeypad::setValue(QTime time, eSystemClockMode mode) {
    m_eClockMode = mode;
    setAmPmKeyState();
    showTime(time);
    // The undo text carries the suffix, because Undo tells the clock mode and the half of the day
    // from it.
    addUndo(m_sTime + suffix());
    // With no entry started, the first digit typed replaces this time instead of extending it.
    setEntryStarted(false);
}

void VirtualTimeKeypad::setClockMode(eSystemClockMode mode) {
    m_eClockMode = mode;
    syncClockDisplay();
}

void VirtualTimeKeypad::clearTimeStr() {
    m_sTime.clear();
    m_sFullTime.clear();
    setIndicatorText(QString());
}

void VirtualTimeKeypad::syncClockDisplay() {
    setAmPmKeyState();
    // Reads the full text because m_sTime lacks the AM or PM. A text that cannot be read is
    // cleared.
    const QTime time = m_sFullTime.isEmpty() ? QTime() : readTime(m_sFullTime);
    if (time.isValid())
        showTime(time);
    else
        clearTimeStr();
    setTitle(m_eClockMode == SYSTEM_CLOCK_12_HOUR ? QStringLiteral("HH:MM:SS AM/PM") : QStringLiteral("HH:MM:SS"));
}

void VirtualTimeKeypad::show() {
    syncClockDisplay();
    VirtualKeypad::show();
}

// Only answers whether the text can be read as a time; the padding is done on a local copy and the
// caller's text stays as it was. In 12-hour mode with PM set, "7:30" is tried as it is, then as
// "7:30:00 PM".
bool VirtualTimeKeypad::validateAdjustIfNecessary(QString text, eSystemClockMode mode) const {
    if (text.isEmpty())
        return false;
    if (readTime(text).isValid())
        return true;
    const qsizetype colons = text.count(kTimeSeparator);
    if (colons == 0)
        text += QStringLiteral(":00:00");
    else if (colons == 1 && !text.endsWith(kTimeSeparator))
        text += QStringLiteral(":00");
    if (mode == SYSTEM_CLOCK_12_HOUR)
        text += m_bPM ? QStringLiteral(" PM") : QStringLiteral(" AM");
    return readTime(text).isValid();
}

void VirtualTimeKeypad::updateKeypad(VirtualTimeKeypad::TimeButtons key) {
    QString text = m_sTime.trimmed();
    const int code = key;
    if (code >= Zero && code <= Nine) {
        if (!entryStarted())
            text.clear();
        if (text.size() >= kTimeTextLength)
            return;
        // The colon comes in by itself after two digits: "12" and then 3 gives "12:3", and "12:34"
        // and then 5 gives "12:34:5".
        if (text.size() == 2 || text.size() == 5)
            text += kTimeSeparator;
        text += QString::number(code);
        setEntryStarted(true);
    } else if (code == Backspace) {
        // Marks the entry as started, so the next digit is added to what is left instead of
        // replacing it.
        setEntryStarted(true);
        if (text.isEmpty())
            return;
        text.chop(1);
    } else if (code == Clear) {
        text.clear();
        setEntryStarted(false);
    } else if (code == Period) { // the colon key
        if (!entryStarted() || text.count(kTimeSeparator) > 1)
            return;
        // Pads a one-digit field before closing it: "7" becomes "07:" and "12:3" becomes "12:03:".
        if (text.size() == 1)
            text.prepend(QLatin1Char('0'));
        else if (text.size() == 4)
            text.insert(text.indexOf(kTimeSeparator) + 1, QLatin1Char('0'));
        text += kTimeSeparator;
    } else if (code == Undo) {
        // The restored text also sets the mode: a PM or AM mark means 12-hour and is cut off,
        // since m_sTime holds none; without a mark the mode becomes 24-hour.
        text = getUndo();
        if (const qsizetype pm = text.indexOf(QLatin1String("pm"), 0, Qt::CaseInsensitive); pm >= 0) {
            text.truncate(pm);
            const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm:ss"));
            if (time.isValid() && time.hour() > 12)
                text = QTime(time.hour() - 12, time.minute(), time.second()).toString(QStringLiteral("h:mm:ss"));
            m_bPM = true;
            m_eClockMode = SYSTEM_CLOCK_12_HOUR;
        } else if (const qsizetype am = text.indexOf(QLatin1String("am"), 0, Qt::CaseInsensitive); am >= 0) {
            text.truncate(am);
            m_bPM = false;
            m_eClockMode = SYSTEM_CLOCK_12_HOUR;
        } else {
            m_bPM = false;
            m_eClockMode = SYSTEM_CLOCK_24_HOUR;
        }
        setEntryStarted(false);
        setAmPmKeyState();
    } else if (code == AmPm) {
        // Only the flag turns; the suffix added at the end of the method shows it.
        m_bPM = !m_bPM;
    } else if (code == Mode12or24) {
        const qsizetype colons = text.count(kTimeSeparator);
        const QTime time = readTime(text);
        const int hour = time.isValid() ? time.hour() : -1;
        int newHour = hour;
        bool rewrite = true;
        if (m_eClockMode == SYSTEM_CLOCK_24_HOUR) {
            // To 12-hour: 0 becomes 12 AM, 13 becomes 1 PM, and 12 stays 12 but counts as PM.
            m_bPM = hour >= 12;
            if (hour == 0)
                newHour = 12;
            else if (hour > 12)
                newHour = hour - 12;
            m_eClockMode = SYSTEM_CLOCK_12_HOUR;
        } else {
            // To 24-hour: 1 PM becomes 13 and 12 AM becomes 0. Other hours are the same in both
            // forms, so the text is kept as typed.
            if (m_bPM && hour >= 0 && hour <= 11)
                newHour = hour + 12;
            else if (!m_bPM && hour == 12)
                newHour = 0;
            else
                rewrite = false;
            m_eClockMode = SYSTEM_CLOCK_24_HOUR;
        }
        // An unreadable text has no hour to convert and stays as typed.
        if (rewrite && time.isValid() && colons <= 2)
            text = timeFields(QTime(newHour, time.minute(), time.second()), colons);
        setAmPmKeyState();
        setTitle(m_eClockMode == SYSTEM_CLOCK_12_HOUR ? QStringLiteral("HH:MM:SS AM/PM") : QStringLiteral("HH:MM:SS"));
    } else if (code == Enter) {
        if (text.count(kTimeSeparator) == 1 && !text.endsWith(kTimeSeparator))
            text += QStringLiteral(":00");
        text += suffix();
        m_sFullTime = text;
        setEntryStarted(false);
        m_result = QVariant(text);
        // The receiver gets a pointer to a member, whose content the next Enter replaces.
        emit valueReady(&m_result, Set);
        addUndo(text);
        // Leaves before the common ending, so m_sTime and the indicator keep the text without the
        // added seconds.
        return;
    } else {
        // The class name is needed here: an unqualified call with a Buttons value would pick the
        // overload above and come straight back.
        VirtualKeypad::updateKeypad(static_cast<Buttons>(code));
        return;
    }
    m_sTime = text.trimmed();
    setIndicatorText(m_sTime + suffix());
    m_sFullTime = indicatorText();
}

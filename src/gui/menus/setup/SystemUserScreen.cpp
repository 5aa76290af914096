// The user preferences page: the preference table, the value button with its numeric keypad and knobs, the reset
// of one preference, and the setting of the multiviewer clock.
#include "gui/menus/setup/SystemUserScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobHandler.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"

#include <QFrame>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QTime>

namespace {

// Positions in the array that getHorizToolBarData() returns. onHorizToolBarClicked() compares them
// with the index of the touched button, so moving an entry there means changing its number here.
enum UserToolBarIndex { kUserSetClock = 0, kUserResetDefault = 7, kUserBack = 9 };
constexpr int kUserToolBarButtons = 10;
// Rows 0 to 4 hold a number; the rows after them are On/Off switches. userIsNumberRow() decides by
// position alone, so a new number preference has to stand among the first rows and raise this
// count.
constexpr int kUserNumberRows = 5;
// A reported brightness above 4 is shown as 4; see slotFrameValueChanged().
constexpr int kUserBusBrightness = 0, kUserBusBrightnessMax = 4;

// One preference: the table's texts, and for a number row its range, first value and keypad default.
struct UserPreferenceRow {
    const char* name;
    const char* description;
    int minimum;
    int maximum;
    // Also handed to showsUntilReported() as text, so a switch that starts on is written 1 here.
    int initial;
    // Read for number rows only; createProperties() gives a switch an invalid QVariant in its
    // place.
    int keypadDefault;
};
// The index of a row is also the device number under which the controller knows the preference:
// row 8 is sent and reported as device "8". Reordering the rows would therefore attach the texts
// and ranges to other settings.
constexpr UserPreferenceRow kUserPreferences[SystemUserScreen::kPreferences] = {
    {"Bus Display Brightness", "Range: 1 - 4  (1 = dim, 4 = bright)", 1, 4, 1, 4},
    {"Control Panel Backlight", "Range:  1 - 10  (1 = dim, 10 = bright)", 1, 10, 8, 10},
    {"Touch Screen Brightness", "Range:  1 - 10  (1 = dim, 10 = bright)", 1, 10, 8, 10},
    {"Transition Display Brightness", "Range:  1 - 10  (1 = dim, 10 = bright)", 1, 10, 8, 10},
    {"Transition Display Contrast", "Range:  1 - 10  (1 = low contrast, 10 = high contrast)", 1, 10, 8, 10},
    {"Black on Invalid Video", "Range: On/Off", 0, 1, 1, 0},
    {"Custom ME1 Button", "Button Enable/Disable", 0, 1, 1, 0},
    {"Custom ME2 Button", "Button Enable/Disable", 0, 1, 1, 0},
    {"Lockout M/E 1", "Bus Control Enable/Disable", 0, 1, 1, 0},
    {"Lockout M/E 2", "Bus Control Enable/Disable", 0, 1, 1, 0},
    {"Lockout PGM", "Bus Control Enable/Disable", 0, 1, 1, 0},
    {"Shift Button Latching", "Range: On/Off", 0, 1, 1, 0},
    {"Memory Auto Lock", "Range: On/Off", 0, 1, 1, 0},
    {"Memory Store All On", "Range: On/Off", 0, 1, 1, 0},
};
// The rows the table shows; the others are reached with knob 1.
constexpr int kUserShownRows[] = {5, 12};
// The three widths add up to 612, the width the table is given in setupTable() and doLayout().
constexpr int kUserColumnWidths[] = {200, 352, 60};
constexpr int kUserRowHeight = 28;

// False for the clock index too, so a caller that must tell a switch from the clock compares with
// kPreferences as well.
bool userIsNumberRow(int index) {
    return index >= 0 && index < kUserNumberRows;
}

MenuScreen::ButtonData userButton(const char* text, QColor back, bool exclusive = false) {
    return {TouchButton::Click, true, false,         false,         false, exclusive,
            QVariant(),         text, Colors::empty, Colors::empty, back,  Colors::white};
}

} // namespace

// The order of the last three calls matters. createControls() loads the value button from the
// first preference and passes m_knobList to the knob handler, and both are filled by
// createProperties(). The knob handler has to exist before createControls() sets its sensitivity
// and connects it. Being called from a constructor, the virtual createProperties() and
// createControls() run in this class's version even for a derived page.
SystemUserScreen::SystemUserScreen(QWidget* parent) : MenuScreen(parent) {
    m_pKnobHandler = new KnobHandler(parent);
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_USER_PREFERENCES));
    pagePrompt = QStringLiteral("Set Control Panel modes and user preferences");
    setObjectName(QStringLiteral("SystemUserScreen"));
    setupTable();
    createProperties();
    createControls();
}

// The keypads are children of the window, not of the page; the window may have deleted them already.
SystemUserScreen::~SystemUserScreen() {
    // The page owns the properties. m_knobList holds two of the same pointers, the row property
    // and the current preference, so it must not be deleted from as well.
    qDeleteAll(m_preferences);
    delete m_pRowProperty;
}

// The array is built on the first call and shared by later ones; the caller gets a pointer to it
// and must not free it. The hidden entries keep the visible buttons at positions 0, 7 and 9, which
// UserToolBarIndex relies on.
MenuScreen::ButtonData* SystemUserScreen::getHorizToolBarData(int* size) {
    static ButtonData data[kUserToolBarButtons] = {
        userButton("Set\nClock", Colors::functionButtonColor, true),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        userButton("Reset to\nDefault", Colors::blueButton),
        MenuScreen::hiddenButton(),
        userButton("Back", Colors::brownButton),
    };
    *size = kUserToolBarButtons;
    return data;
}

void SystemUserScreen::setupTable() {
    m_pTable = new CustomQTable(kPreferences, 3, this);
    m_pTable->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Setting")});
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->verticalHeader()->hide();
    for (int column = 0; column < 3; ++column)
        m_pTable->setColumnWidth(column, kUserColumnWidths[column]);
    m_pTable->changeAllRowHeights(kUserRowHeight);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    m_pTable->resize(612, 532);
    m_pTable->setColumnColors(0, Colors::dataTableRowLabel, Colors::black);
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &SystemUserScreen::updateTableSelectedState);
    setupData();
}

// Fills the two text columns and leaves the Setting column empty until showSetting() writes it.
// Each cell is used without a null check, so the table has to come with an item in every cell.
void SystemUserScreen::setupData() {
    for (int row = 0; row < kPreferences; ++row) {
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* cell = m_pTable->item(row, column);
            cell->setText(
                QString::fromLatin1(column == 0 ? kUserPreferences[row].name : kUserPreferences[row].description));
            cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        m_pTable->item(row, 2)->setTextAlignment(Qt::AlignCenter);
        // Every row is hidden first and the loop below brings back those in kUserShownRows, so
        // changing that list is enough to show other rows.
        m_pTable->setRowHidden(row, true);
    }
    for (int row : kUserShownRows)
        m_pTable->setRowHidden(row, false);
}

// Makes one Property per preference, holding the value, range and keypad default that the button,
// knob and keypad later read. Row 1 gets the value 8, the range 1 to 10 and the default 10; row 5
// gets true, the range 0 to 1 and no default. The same first value is registered as text under the
// row's device number, "8" for device "1".
void SystemUserScreen::createProperties() {
    for (int row = 0; row < kPreferences; ++row) {
        const UserPreferenceRow& p = kUserPreferences[row];
        const QVariant initial = userIsNumberRow(row) ? QVariant(p.initial) : QVariant(p.initial != 0);
        const QVariant keypadDefault = userIsNumberRow(row) ? QVariant(p.keypadDefault) : QVariant();
        m_preferences.append(
            new Property("Set", "Set", initial, QVariant(p.minimum), QVariant(p.maximum), keypadDefault));
        // Each preference is its own device, with a default of its own.
        showsUntilReported(QString::number(row), prop::USR_SetPrefProperty, QString::number(p.initial));
    }
    // The row knob's range runs to the clock index, 15, but onKnobDataReady() acts on rows 0 to 13
    // only, so turning it to 14 or 15 selects nothing.
    m_pRowProperty = new Property("", "", QVariant(0), QVariant(0), QVariant(kClockIndex), QVariant(0));
    // Entry 0 is the row knob and entry 1 the value knob, the numbers onKnobDataReady() receives.
    // updateTableSelectedState() replaces entry 1 when the row changes.
    m_knobList = {m_pRowProperty, m_preferences.at(0)};
}

void SystemUserScreen::createControls() {
    hasKnobsToolbar = false;
    hasButtonBar = false;
    hasUserButtons = false;
    MenuScreen::createControls();
    m_pKnobHandler->setSensitivity(EnumValue(QStringLiteral("Sensitivity"), QStringLiteral("Fine")));
    // The handler is given the address of the list. Later row changes swap an entry in place and
    // do not call this again.
    m_pKnobHandler->setKnobProperties(&m_knobList);
    connect(m_pKnobHandler, &KnobHandler::knobValueChanged, this, &SystemUserScreen::onKnobDataReady);

    m_pValueButton = new TouchButton(this);
    m_pValueButton->setText(QStringLiteral("Set"));
    m_pValueButton->setBackColor(Colors::functionButtonColor);
    m_pValueButton->setTextColor(Colors::white);
    m_pValueButton->setValueBackColor(Colors::blue);
    m_pValueButton->setValueTextColor(Colors::white);
    m_pValueButton->setIsValueButton(true);
    m_pValueButton->setCheckable(true);
    m_pValueButton->setAutoExclusive(true);
    // Done before valueChanged is connected, so loading the first preference cannot be taken for
    // an entry and sent to the controller. The keypad below also reads its range from the button,
    // so this has to come first: for row 0 the title becomes "Range: 1 - 4".
    loadValueButton();
    connect(m_pValueButton, &TouchButton::clicked, this, &SystemUserScreen::onButtonClicked);
    connect(m_pValueButton, qOverload<QVariant>(&TouchButton::valueChanged), this,
            &SystemUserScreen::onButtonValueChange);

    QWidget* window = parentWidget();
    m_pKeypad = new VirtualKeypad(window, false);
    m_pKeypad->setTitle(QStringLiteral("Range: %1 - %2")
                            .arg(m_pValueButton->minimum().toString(), m_pValueButton->maximum().toString()));
    m_pKeypad->setMinMaxDefaultValue(m_pValueButton->minimum(), m_pValueButton->maximum(),
                                     m_pValueButton->defaultValue());
    m_pKeypad->setTrimAndInvertState(false);
    m_pKeypad->hide();
    connect(m_pKeypad, &VirtualKeypad::valueReady, this, &SystemUserScreen::onNumericKeypadDataReady);
    connect(m_pKeypad, &TouchControl::visibleChanged, this, &SystemUserScreen::onKeypadVisibleChange);
    m_pClockKeypad = new VirtualTimeKeypad(window, true, true);
    m_pClockKeypad->hide();
    connect(m_pClockKeypad, &VirtualKeypad::valueReady, this, &SystemUserScreen::onTimeKeypadDataReady);
    connect(m_pClockKeypad, &TouchControl::visibleChanged, this, &SystemUserScreen::onDateTimeKeypadVisibleChange);
    m_pRule = new QFrame(this);
    m_pRule->setFrameStyle(QFrame::HLine | QFrame::Plain);
}

// Does nothing of its own until the table and the value button exist, so an early layout call is
// harmless.
void SystemUserScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pTable == nullptr || m_pValueButton == nullptr)
        return;
    m_pTable->setGeometry(16, 16, 612, 93);
    m_pValueButton->setGeometry(639, 137, 68, 68);
    m_pRule->setGeometry(639, 66, 68, 2);
}

// An invalid QVariant for an index outside the table, the clock index among them.
QVariant SystemUserScreen::preference(int index) const {
    return index >= 0 && index < kPreferences ? m_preferences.at(index)->value() : QVariant();
}

// Copies range, keypad default and value of the current preference to the button, the value as a
// number or a bool to suit the row. With the clock selected it returns at once and the button
// keeps the preference it showed before.
void SystemUserScreen::loadValueButton() {
    if (m_iCurrentIndex < 0 || m_iCurrentIndex >= kPreferences)
        return;
    const Property* p = m_preferences.at(m_iCurrentIndex);
    m_pValueButton->setMinimum(p->minimum());
    m_pValueButton->setMaximum(p->maximum());
    m_pValueButton->setDefaultValue(p->defaultValue());
    m_pValueButton->setValue(userIsNumberRow(m_iCurrentIndex) ? QVariant(p->value().toInt())
                                                              : QVariant(p->value().toBool()));
    m_pValueButton->update();
}

// The index is not checked here; callers pass a row from 0 to 13.
void SystemUserScreen::showSetting(int index) {
    const QVariant v = m_preferences.at(index)->value();
    m_pTable->item(index, 2)->setText(userIsNumberRow(index)
                                          ? QString::number(v.toInt())
                                          : (v.toBool() ? QStringLiteral("On") : QStringLiteral("Off")));
}

void SystemUserScreen::onShow() {
    MenuScreen::onShow();
    // Row 5 is the first visible row. The previous row 999 is a made-up one that differs from it,
    // so the page is loaded again even if row 5 was already current.
    updateTableSelectedState(5, 0, 999, 0);
    m_pTable->selectRow(5);
    // Paired with knobStopSignals() in onHide(), so the knobs act on this page only while it is
    // shown.
    m_pKnobHandler->knobStartSignals();
}

void SystemUserScreen::onHide() {
    MenuScreen::onHide();
    m_pKnobHandler->knobStopSignals();
}

void SystemUserScreen::updateTableSelectedState(int currentRow, int, int previousRow, int) {
    // Acts on a move between two rows, or from no row to row 0. From 5 to 5 (another column) and
    // from -1 to 5 do nothing; a caller that wants row 5 loaded from no row passes 999 as the
    // previous one, as onShow() does.
    const bool act = (currentRow != previousRow && previousRow >= 0) || (previousRow < 0 && currentRow == 0);
    if (!act || currentRow < 0 || currentRow >= kPreferences)
        return;
    m_iCurrentIndex = currentRow;
    // Keeps the row knob in step when the row was chosen by touch, so its next turn starts from
    // here.
    m_pRowProperty->setValue(currentRow);
    m_knobList[1] = m_preferences.at(currentRow);
    // Before setCurrentKeypad(), which takes the keypad's range and title from the button.
    loadValueButton();
    setCurrentKeypad();
    update();
}

// Derives the keypad mode from the current index: 0 to 4 number, 5 to 13 On/Off, 15 clock. For a
// number row it also loads the keypad, which createControls() may not have made yet.
void SystemUserScreen::setCurrentKeypad() {
    if (userIsNumberRow(m_iCurrentIndex)) {
        m_iKeypadMode = kNumberMode;
        if (m_pKeypad != nullptr) {
            m_pKeypad->setTitle(QStringLiteral("Range: %1 - %2")
                                    .arg(m_pValueButton->minimum().toString(), m_pValueButton->maximum().toString()));
            m_pKeypad->setValue(m_preferences.at(m_iCurrentIndex)->value());
            m_pKeypad->setMinMaxDefaultValue(m_pValueButton->minimum(), m_pValueButton->maximum(),
                                             m_pValueButton->defaultValue());
        }
    } else if (m_iCurrentIndex < kPreferences) {
        m_iKeypadMode = kOnOffMode;
    } else if (m_iCurrentIndex == kClockIndex) {
        m_iKeypadMode = kClockMode;
    }
}

// A touch on the value button flips a switch at once, or opens the keypad for a number. What
// happens depends on the mode last set by setCurrentKeypad().
void SystemUserScreen::onButtonClicked() {
    switch (m_iKeypadMode) {
    case kOnOffMode: {
        if (m_iCurrentIndex >= kPreferences)
            break;
        const bool wasOff = !m_preferences.at(m_iCurrentIndex)->value().toBool();
        DUZUtilities::FrameSetValue(QString::number(m_iCurrentIndex), QString::fromLatin1(prop::USR_SetPrefProperty),
                                    wasOff ? QStringLiteral("1") : QStringLiteral("0"));
        // The page shows the new state without waiting for the controller; its report then passes
        // through slotFrameValueChanged() and has the last word.
        m_preferences.at(m_iCurrentIndex)->setValue(wasOff);
        m_pValueButton->setValue(wasOff);
        showSetting(m_iCurrentIndex);
        m_pValueButton->setChecked(false, true);
        break;
    }
    case kNumberMode:
        // Loads the row's present value and range again, so the keypad does not open with what an
        // earlier use left in it.
        setCurrentKeypad();
        if (m_pKeypad != nullptr) {
            m_pKeypad->show();
            // For this row: a touch on another row closes it with nothing entered.
            m_pKeypad->setOpenedFor(openedForSelection());
        }
        break;
    case kClockMode:
        m_pValueButton->setChecked(false, true);
        break;
    default:
        break;
    }
}

// Takes a number from the keypad, limits it to the button's range and passes it to sendValue(), as
// the value knob does. For a range of 1 to 10, an entry of 37 becomes 10 and 0 becomes 1. A usage
// other than Set is ignored.
void SystemUserScreen::onNumericKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage) {
    if (value == nullptr)
        return;
    qDebug() << " onNumericKeypadDataReady value " << *value << "Usage " << usage;
    if (usage != VirtualKeypad::Set)
        return;
    // Bounded while still the entered number: read as an int first, an entry beyond its range wraps and could come
    // out as the minimum.
    const int v = QVariant(qBound(m_pValueButton->minimum().toDouble(), value->toDouble(),
                                  m_pValueButton->maximum().toDouble()))
                      .toInt();
    m_pValueButton->sendValue(v);
}

// However the keypad was closed, with or without an entry, the button that opened it is released
// here.
void SystemUserScreen::onKeypadVisibleChange(bool bIsVisible) {
    if (!bIsVisible)
        m_pValueButton->setChecked(false, true);
}

// Stores the new value in the preference, shows it and sends it to the controller under the row's
// number.
void SystemUserScreen::onButtonValueChange(QVariant value) {
    qDebug() << " onButtonValueChange val " << value;
    // With the clock keypad up there is no preference to change.
    if (value.isNull() || !value.isValid() || m_iCurrentIndex >= kPreferences)
        return;
    Property* p = m_preferences.at(m_iCurrentIndex);
    if (userIsNumberRow(m_iCurrentIndex)) {
        p->setValue(value.toInt());
        m_pValueButton->setValue(value.toInt());
    } else {
        p->setValue(value.toBool());
        m_pValueButton->setValue(value.toBool());
        showSetting(m_iCurrentIndex);
    }
    DUZUtilities::FrameSetValue(QString::number(m_iCurrentIndex), QString::fromLatin1(prop::USR_SetPrefProperty),
                                value.toString());
    // A switch already had its text written by showSetting() above.
    if (m_iKeypadMode == kNumberMode)
        m_pTable->item(m_iCurrentIndex, 2)->setText(value.toString());
}

void SystemUserScreen::onKnobDataReady(int iKnob, QVariant value) {
    qDebug() << " onKnobDataReady val " << value;
    if (iKnob == 0) {
        // The open number keypad enters its value for the row it was opened on: the row knob keeps that row.
        if (m_pKeypad != nullptr && m_pKeypad->isVisible()) {
            // Undoes the turn in the property as well; otherwise the knob would run ahead of the
            // row that is still selected.
            m_pRowProperty->setValue(QVariant(m_iCurrentIndex));
            return;
        }
        const int row = value.toInt();
        if (row != m_pTable->currentRow() && row >= 0 && row < kPreferences) {
            // Read before setCurrentCell() moves it. No current row (-1) is passed on as 999,
            // since updateTableSelectedState() ignores a move from -1 to any row but 0.
            const int previous = m_pTable->currentRow();
            m_pTable->setCurrentCell(row, 0);
            // A hidden row cannot become the table's current row; the page follows the knob all the same.
            if (m_pTable->currentRow() != row)
                updateTableSelectedState(row, 0, previous < 0 ? 999 : previous, 0);
        }
    } else if (iKnob == 1 && m_iCurrentIndex < kPreferences) {
        m_pValueButton->sendValue(value);
    }
}

void SystemUserScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (hToolBar()->buttonIndex(button)) {
    case kUserSetClock:
        // While the index is the clock's, value changes and the value knob are ignored, so nothing
        // is written to a preference. onDateTimeKeypadVisibleChange() brings the index back to a
        // table row when the keypad closes.
        m_iCurrentIndex = kClockIndex;
        setCurrentKeypad();
        if (m_pClockKeypad != nullptr) {
            m_pClockKeypad->setTitle(m_eClockMode == SYSTEM_CLOCK_24_HOUR ? QStringLiteral("HH:MM:SS")
                                                                          : QStringLiteral("HH:MM:SS AM/PM"));
            m_pClockKeypad->setValue(QTime::currentTime(), m_eClockMode);
            m_pClockKeypad->show();
        }
        break;
    case kUserResetDefault:
        // Only the request goes out; the row changes when the controller reports the restored
        // value.
        DUZUtilities::FrameSetValue(QString::number(m_iCurrentIndex), QString::fromLatin1(prop::USR_RestoreDefaults),
                                    QString());
        break;
    case kUserBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

void SystemUserScreen::onTimeKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage) {
    if (value == nullptr || usage != VirtualKeypad::Set)
        return;
    const QString text = value->toString();
    const bool twelveHour = text.contains(QLatin1String("am"), Qt::CaseInsensitive) ||
                            text.contains(QLatin1String("pm"), Qt::CaseInsensitive);
    // Remembered for the next opening: the title and the time are then shown in the form last
    // entered, even if the entry is refused below.
    m_eClockMode = twelveHour ? SYSTEM_CLOCK_12_HOUR : SYSTEM_CLOCK_24_HOUR;
    QTime time;
    if (!ConvertStrToTime(text, &time) || !time.isValid()) {
        // The page leaves the keypad open, so the time can be corrected.
        putUpMessage(QStringLiteral("Please enter a valid Time"), QStringLiteral("Invalid Time"), eSeverityError, true);
        return;
    }
    // Without an AM/PM part in the format QTime writes hours from 0 to 23 with no leading zero,
    // for example "9:05:09" or "14:05:09". The clock belongs to no preference, so the device text
    // is empty.
    DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(prop::MVRT_ClockSet),
                                convertTimeTo24HourFormat(time.toString(QStringLiteral("h:mm:ss"))));
    if (m_pClockKeypad != nullptr)
        m_pClockKeypad->hide();
}

void SystemUserScreen::onDateTimeKeypadVisibleChange(bool bIsVisible) {
    if (bIsVisible)
        return;
    // With no current row in the table (-1), row 0 is used.
    m_iCurrentIndex = qMax(0, m_pTable->currentRow());
    setCurrentKeypad();
}

// Takes a reported preference into its property and the table, whichever row is selected; the
// button and keypad follow only for the current row. A device text that is no number or lies
// outside 0 to 13 is dropped.
void SystemUserScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName != QLatin1String(prop::USR_SetPrefProperty))
        return;
    bool ok = false;
    const int index = dev.toInt(&ok);
    if (!ok || index < 0 || index >= kPreferences)
        return;
    int v = value.toInt();
    // A report of 7 for row 0 is shown as 4, the top of its range.
    if (index == kUserBusBrightness && v > kUserBusBrightnessMax)
        v = kUserBusBrightnessMax;
    Property* p = m_preferences.at(index);
    if (userIsNumberRow(index))
        p->setValue(v);
    else
        p->setValue(v != 0);
    showSetting(index);
    if (index == m_iCurrentIndex) {
        loadValueButton();
        // A number being typed on the open keypad stays, so Enter sends what was typed; the reported value waits
        // on the keypad's undo list.
        if (userIsNumberRow(index) && m_pKeypad != nullptr && m_pKeypad->isVisible() && m_pKeypad->typing())
            m_pKeypad->addUndo(QString::number(v));
        else if (userIsNumberRow(index))
            setCurrentKeypad();
    }
}

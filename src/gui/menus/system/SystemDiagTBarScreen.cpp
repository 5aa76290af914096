/*
 * Runs the diagnostics page for the joystick, the T-bars and four knobs. Tool-bar toggles switch a
 * device on at once but off only after a confirmation, and the limit and Recenter buttons send
 * calibration requests; these go out through setFrameValue, with the device number as the dev
 * string. Readings and enable reports come back through slotFrameValueChanged, which fills the
 * tables and updates the modes. Device numbers, tool-bar entries and limit-button tags are
 * separate numberings tied together by the tables below. Leaving the page sets the test status to
 * 0, either from Back or from onHide.
 */
#include "gui/menus/system/SystemDiagTBarScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidgetItem>

namespace {

constexpr int kTBarDiagToolBarButtons = 10;
// Each number is a position in tbarDiagToolBar()'s table. It serves both as an index into the
// bar's button list and as the tag a clicked button is compared with, so moving a table row means
// changing the number here too.
enum TBarDiagEntry {
    kTBarDiagJoystickEntry = 2,
    kTBarDiagME1Entry = 4,
    kTBarDiagME2Entry = 5,
    kTBarDiagPGMEntry = 6,
    kTBarDiagBackEntry = 9
};

// The devices of the "DG_TBAR_" triples.
enum TBarDiagDevice { kTBarDiagJoystick = 0, kTBarDiagME1 = 1, kTBarDiagME2 = 2, kTBarDiagPGM = 3, kTBarDiagNone = 4 };

// The limit buttons reuse this pair: On (1) stands for the top limit and Off (0) for the bottom
// one in the value sent with DG_TBAR_Calibrate.
constexpr int kTBarDiagOff = 0, kTBarDiagOn = 1;
constexpr int kTBarDiagKnobs = 4;
constexpr int kTBarDiagLimitColumns = 3;

// Per device: its tool-bar entry and the texts of its disable confirmation.
struct TBarDiagDeviceRow {
    int device;
    int entry;
    const char* title;
    const char* question;
};

// The device numbers 0 to 3 also index the local modes[] arrays in the slots below, so those
// arrays must list joystick, M/E 1, M/E 2 and PGM in this order. The title follows "Disable " and
// the question follows "Are you sure you want to disable" and a line break.
const TBarDiagDeviceRow kTBarDiagDevices[] = {
    {kTBarDiagJoystick, kTBarDiagJoystickEntry, "Joystick", "the Joystick?"},
    {kTBarDiagME1, kTBarDiagME1Entry, "M/E T-Bar", "M/E's T-Bar?"},
    {kTBarDiagME2, kTBarDiagME2Entry, "M/E T-Bar", "M/E's T-Bar?"},
    {kTBarDiagPGM, kTBarDiagPGMEntry, "PGM T-Bar", "the PGM T-Bar?"},
};

// Per limit column: the T-bar it calibrates and the words of its message.
struct TBarDiagLimitColumn {
    int device;
    const char* title;
    const char* message;
};

// The row index must stay the device number minus one: onButtonClicked looks a row up by tag,
// while setTBarLimitsState and setZRVTypeState work out the tags from the device.
const TBarDiagLimitColumn kTBarDiagLimitColumnRows[kTBarDiagLimitColumns] = {
    {kTBarDiagME1, "M/E: Set T-Bar ", "Move M/E's T-Bar to the "},
    {kTBarDiagME2, "M/E: Set T-Bar ", "Move M/E's T-Bar to the "},
    {kTBarDiagPGM, "PGM: Set T-Bar ", "Move PGM's T-Bar to the "},
};

const char* const kTBarDiagJoystickRows[] = {"X Axis", "Y Axis", "Z Axis"};
const char* const kTBarDiagTBarRows[] = {"M/E 1", "M/E 2", "PGM"};

// Page geometry.
constexpr int kTBarDiagTableWidth = 300, kTBarDiagHeaderHeight = 24, kTBarDiagRowHeight = 24;
constexpr int kTBarDiagJoystickHeaderTop = 16, kTBarDiagJoystickTop = 39;
// Both distances count from the bottom edge of the joystick table. Their difference of 23 repeats
// the step from 16 to 39 above, so each 24-pixel header shares one pixel row with its table.
constexpr int kTBarDiagHeaderGap = 32, kTBarDiagTableGap = 55;
constexpr int kTBarDiagColumnWidth = 150;
// The "Above" values are upward distances: Recenter's top lies 168 above the bottom of the client
// area, and the limit box's top lies 72 above Recenter's top.
constexpr int kTBarDiagRecenterLeft = 148, kTBarDiagRecenterAbove = 168, kTBarDiagRecenterSide = 62;
constexpr int kTBarDiagLimitLeft = 289, kTBarDiagLimitAbove = 72, kTBarDiagLimitWidth = 210, kTBarDiagLimitHeight = 136;
constexpr int kTBarDiagKnobLeft = 615, kTBarDiagKnobWidth = 100, kTBarDiagKnobHeight = 32;
constexpr int kTBarDiagKnobTops[kTBarDiagKnobs] = {51, 155, 259, 363};

// Off is added before On, the same order as kTBarDiagOff 0 and kTBarDiagOn 1, by which the
// EnumValues in this page pick their member.
Enum* tbarDiagBuildOnOff() {
    // Not "Mode": the colour-background page registers a two-member enumeration of that name.
    auto* e = new Enum("DiagOnOff");
    e->addMember("Off", Colors::functionButtonColor, Colors::white);
    e->addMember("On", Colors::functionButtonColor, Colors::white);
    return e;
}

MenuScreen::ButtonData tbarDiagToggle(const char* text) {
    return {TouchButton::Toggle,
            true,
            true,
            false,
            false,
            false,
            QVariant(EnumValue(SystemDiagTBarScreen::m_sOnOffEnum, kTBarDiagOff)),
            text,
            QColor(Qt::cyan),
            Colors::black,
            Colors::functionButtonColor,
            Colors::white};
}

// The table is built on the first call rather than at program start, because its toggles read
// m_sOnOffEnum, which must be set by then. Later calls return the same array, so a change made to
// it would be seen by every instance of the page.
MenuScreen::ButtonData* tbarDiagToolBar() {
    static MenuScreen::ButtonData table[kTBarDiagToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        tbarDiagToggle("Joystick"),
        MenuScreen::hiddenButton(),
        tbarDiagToggle("T-Bar\nM/E 1"),
        tbarDiagToggle("T-Bar\nM/E 2"),
        tbarDiagToggle("T-Bar\nPGM"),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::empty, Colors::empty,
         Colors::subMenuButtonColor, Colors::white},
    };
    return table;
}

// Answers null for a number without a row, kTBarDiagNone included, so callers must test the result
// before using it.
const TBarDiagDeviceRow* tbarDiagDevice(int device) {
    for (const TBarDiagDeviceRow& row : kTBarDiagDevices) {
        if (row.device == device)
            return &row;
    }
    return nullptr;
}

// Taking the labels as a reference to an array of exactly three makes the compiler reject a list
// of another length, which the fixed three-row loop below depends on.
void tbarDiagSetupTable(CustomQTable* table, TitleBar* header, const char* headerText, const char* const (&labels)[3]) {
    table->setDefaultExternalHeaderAttributes(header);
    header->setText(QString::fromLatin1(headerText));
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFont(AppSettings::fontValue(QStringLiteral("DataTable/Font")));
    table->changeAllRowHeights(kTBarDiagRowHeight);
    for (int column = 0; column < 2; ++column)
        table->setColumnWidth(column, kTBarDiagColumnWidth);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Every cell gets an item here, including the still empty reading column. The
            // frame-value slot and setZRVTypeState later call item(...)->setText without a null
            // test, so this has to run before either of them.
            QTableWidgetItem* item = table->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                table->setItem(row, column, item);
            }
            if (column == 0) {
                item->setText(QString::fromLatin1(labels[row]));
                item->setData(Qt::BackgroundRole, Colors::dataTableRowLabel);
                item->setData(Qt::ForegroundRole, Colors::black);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
    }
}

} // namespace

// One enumeration serves all instances: the mode members of the page and the values of the
// tool-bar toggles refer to it.
Enum* const SystemDiagTBarScreen::m_sOnOffEnum = tbarDiagBuildOnOff();

// The modes begin as Off, and createControls then turns the four device modes On, while
// m_oCurrentMode stays Off until a toggle, a limit button or a report sets it. Called from a
// constructor, createControls resolves to this class's own version, so a subclass override would
// not run here.
SystemDiagTBarScreen::SystemDiagTBarScreen(QWidget* parent)
    : MenuScreen(parent), m_oJoystickMode(m_sOnOffEnum, kTBarDiagOff), m_oME1TBarMode(m_sOnOffEnum, kTBarDiagOff),
      m_oME2TBarMode(m_sOnOffEnum, kTBarDiagOff), m_oPGMTBarMode(m_sOnOffEnum, kTBarDiagOff),
      m_oCurrentMode(m_sOnOffEnum, kTBarDiagOff) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DIAG_TBAR_JOYSTICK_KNOBS));
    pagePrompt = QStringLiteral("Calibrate the T-Bar and Joystick, and check the functionality of the knobs");
    setObjectName(QStringLiteral("SystemDiagTBarScreen"));
    createControls();
}

SystemDiagTBarScreen::~SystemDiagTBarScreen() = default;

TitleBar* SystemDiagTBarScreen::knobLabel(int knob) const {
    return knob >= 0 && knob < kTBarDiagKnobs ? m_pKnobLabels[knob] : nullptr;
}

MenuScreen::ButtonData* SystemDiagTBarScreen::getHorizToolBarData(int* size) {
    *size = kTBarDiagToolBarButtons;
    return tbarDiagToolBar();
}

// The two flags are set ahead of the base call, and the tables and buttons are made after it. The
// knob loop uses knobsToolbar() without a null test, so the knob bar must exist by then. The
// closing doLayout needs the results of both setup methods.
void SystemDiagTBarScreen::createControls() {
    hasButtonBar = false;
    hasKnobsToolbar = true;
    MenuScreen::createControls();
    setupTables();
    setupButtons();
    // The page presumes that all four devices are enabled until told otherwise. The mode members
    // and the tool-bar entries are set together so that they agree; no frame value is sent by this
    // method itself.
    for (EnumValue* mode : {&m_oJoystickMode, &m_oME1TBarMode, &m_oME2TBarMode, &m_oPGMTBarMode})
        mode->setValue(kTBarDiagOn);
    for (const TBarDiagDeviceRow& row : kTBarDiagDevices)
        showEntryMode(row.device, kTBarDiagOn);
    for (int knob = 0; knob < kTBarDiagKnobs; ++knob) {
        TouchButton* button = knobsToolbar()->knobButton(knob);
        // A knob runs from -7 to 7 around a start of 0. onShow hides these buttons, and the labels
        // made in setupButtons present their values instead.
        button->setValue(QVariant(0));
        button->setMinimum(QVariant(-7));
        button->setMaximum(QVariant(7));
        button->setKnobWhenHidden(true);
    }
    doLayout();
}

void SystemDiagTBarScreen::setupTables() {
    m_pJoystickTitle = new TitleBar(this);
    m_pJoystickTable = new CustomQTable(3, 2, this);
    tbarDiagSetupTable(m_pJoystickTable, m_pJoystickTitle, "Joystick", kTBarDiagJoystickRows);
    m_pTBarTitle = new TitleBar(this);
    m_pTBarTable = new CustomQTable(3, 2, this);
    tbarDiagSetupTable(m_pTBarTable, m_pTBarTitle, "T-Bar", kTBarDiagTBarRows);
}

void SystemDiagTBarScreen::setupButtons() {
    const QFont buttonFont = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    m_pLimitToolBox = new ToolBox(this);
    m_pLimitToolBox->setColumns(kTBarDiagLimitColumns);
    m_pLimitToolBox->setRows(2);
    m_pLimitToolBox->setSpacingX(8);
    m_pLimitToolBox->setSpacingY(8);
    // Tags 0 to 2 are the top limits and 3 to 5 the bottom limits, each in the order M/E 1, M/E 2,
    // PGM. Buttons are added in tag order because other methods fetch them with limits.at(tag).
    // Tag 4, for example, is the bottom limit of M/E 2 and carries the value 0.
    for (int tag = 0; tag < 2 * kTBarDiagLimitColumns; ++tag) {
        const bool top = tag < kTBarDiagLimitColumns;
        auto* button = new TouchButton(nullptr);
        m_pLimitToolBox->addButton(button, true);
        button->setTag(tag);
        button->setValue(QVariant(top ? 1 : 0));
        button->setText(top ? QStringLiteral("Set\nTop\nLimit") : QStringLiteral("Set\nBottom\nLimit"));
        button->setBackColor(Colors::functionButtonColor);
        button->setTextColor(Colors::white);
        button->setCheckable(false);
        button->setAutoExclusive(true);
        button->setFont(buttonFont);
        connect(button, &TouchButton::clicked, this, &SystemDiagTBarScreen::onButtonClicked);
    }
    m_pRecenterButton = new TouchButton(this);
    // This tag equals that of the first limit button, so the shared click slot must recognise
    // Recenter by its pointer before it looks at tags.
    m_pRecenterButton->setTag(0);
    m_pRecenterButton->setValue(QVariant(0));
    m_pRecenterButton->setText(QStringLiteral("Re-\ncenter"));
    m_pRecenterButton->setBackColor(Colors::functionButtonColor);
    m_pRecenterButton->setTextColor(Colors::white);
    m_pRecenterButton->setCheckable(false);
    connect(m_pRecenterButton, &TouchButton::clicked, this, &SystemDiagTBarScreen::onButtonClicked);

    const QFont knobFont = AppSettings::fontValue(QStringLiteral("MessageWindow/Font"));
    for (int knob = 0; knob < kTBarDiagKnobs; ++knob) {
        auto* label = new TitleBar(this);
        label->setBackgroundBrush(Colors::lightGray);
        label->drawBorder = true;
        label->borderColor = Colors::darkGray;
        label->setTextColor(Colors::black);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setLabelContentsMargins(12, 2, 2, 2);
        label->setFont(knobFont);
        m_pKnobLabels[knob] = label;
    }
    // Comes last because it writes the starting text into the labels just created.
    setKnobDefaults();
}

void SystemDiagTBarScreen::doLayout() {
    MenuScreen::doLayout();
    // A layout requested before the setup methods have run finds null pointers, since the controls
    // are made after the base class's own; there is nothing to place yet.
    if (m_pJoystickTable == nullptr || m_pLimitToolBox == nullptr)
        return;
    const QRect client = clientRect();
    const int left = (client.width() - kTBarDiagTableWidth) / 2;
    m_pJoystickTitle->setGeometry(left, kTBarDiagJoystickHeaderTop, kTBarDiagTableWidth, kTBarDiagHeaderHeight);
    m_pJoystickTable->setGeometry(left, kTBarDiagJoystickTop, kTBarDiagTableWidth, 3 * kTBarDiagRowHeight);
    // QRect::bottom() is top + height - 1. With the joystick table at 39 and three rows of 24 it
    // is 39 + 72 - 1 = 110, which puts the T-bar header at 142 and its table at 165.
    const int joystickBottom = m_pJoystickTable->geometry().bottom();
    m_pTBarTitle->setGeometry(left, joystickBottom + kTBarDiagHeaderGap, kTBarDiagTableWidth, kTBarDiagHeaderHeight);
    // With the M/E 2 row hidden the table shrinks from 72 to 48 pixels, so no blank strip is left
    // below PGM. That is why setZRVTypeState must call doLayout after it hides or shows the row.
    const int tbarRows = m_pTBarTable->isRowHidden(kTBarDiagME2 - 1) ? 2 : 3;
    m_pTBarTable->setGeometry(left, joystickBottom + kTBarDiagTableGap, kTBarDiagTableWidth,
                              tbarRows * kTBarDiagRowHeight);
    m_pRecenterButton->setGeometry(kTBarDiagRecenterLeft, client.height() - kTBarDiagRecenterAbove,
                                   kTBarDiagRecenterSide, kTBarDiagRecenterSide);
    // Depends on Recenter having been placed just before. In a client area 500 high, Recenter's
    // top is 500 - 168 = 332 and the limit box's top is 332 - 72 = 260.
    m_pLimitToolBox->setGeometry(kTBarDiagLimitLeft, m_pRecenterButton->y() - kTBarDiagLimitAbove, kTBarDiagLimitWidth,
                                 kTBarDiagLimitHeight);
    for (int knob = 0; knob < kTBarDiagKnobs; ++knob)
        m_pKnobLabels[knob]->setGeometry(kTBarDiagKnobLeft, kTBarDiagKnobTops[knob], kTBarDiagKnobWidth,
                                         kTBarDiagKnobHeight);
}

// Resets button and label together so that they show the same number. It runs at the end of the
// setup and again on each show; the label counts from one, so index 0 reads "Knob 1:  0".
void SystemDiagTBarScreen::setKnobDefaults() {
    for (int knob = 0; knob < kTBarDiagKnobs; ++knob) {
        if (KnobsToolBar* knobs = knobsToolbar())
            knobs->knobButton(knob)->setValue(QVariant(0));
        if (m_pKnobLabels[knob] != nullptr)
            m_pKnobLabels[knob]->setText(QStringLiteral("Knob %1:  0").arg(knob + 1));
    }
}

// Fits the page to the hardware type: 1 gives two M/Es and 0 gives one, in which case M/E 1 is
// shown as plain "M/E". Without a data interface, or with another type, the page keeps its present
// form.
void SystemDiagTBarScreen::setZRVTypeState() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const int type = data->getZRVHWType();
    if (type != 0 && type != 1)
        return;
    const bool twoMEs = type == 1;
    m_pTBarTable->setRowHidden(kTBarDiagME2 - 1, !twoMEs);
    m_pTBarTable->item(kTBarDiagME1 - 1, 0)->setText(twoMEs ? QStringLiteral("M/E 1") : QStringLiteral("M/E"));
    const QList<TouchButton*> limits = m_pLimitToolBox->buttons();
    // For M/E 2 these are tags 1 and 4, its top and bottom limit buttons. They are disabled as
    // well as hidden on a one-M/E frame.
    for (int tag : {kTBarDiagME2 - 1, kTBarDiagME2 - 1 + kTBarDiagLimitColumns}) {
        limits.at(tag)->setVisible(twoMEs);
        limits.at(tag)->setEnabled(twoMEs);
    }
    const QList<TouchButton*> bar = hToolBar()->buttons();
    bar.at(kTBarDiagME1Entry)->setText(twoMEs ? QStringLiteral("T-Bar\nM/E 1") : QStringLiteral("T-Bar\nM/E"));
    bar.at(kTBarDiagME2Entry)->setVisible(twoMEs);
    bar.at(kTBarDiagME2Entry)->setEnabled(twoMEs);
    doLayout();
}

// The knob values and the hardware type are taken afresh on each show, so nothing shown for them
// is left over from an earlier visit.
void SystemDiagTBarScreen::onShow() {
    MenuScreen::onShow();
    setKnobDefaults();
    for (int knob = 0; knob < kTBarDiagKnobs; ++knob)
        knobsToolbar()->knobButton(knob)->hide();
    setZRVTypeState();
}

void SystemDiagTBarScreen::onHide() {
    MenuScreen::onHide();
    // Ends the test when the page is hidden by some way other than Back; after Back the status has
    // already been sent. Clearing the flag afterwards makes Back work on the next visit.
    if (!m_bLeaving)
        setFrameValue(QString(), QString::fromLatin1(prop::DG_TBAR_Status), QVariant(0), false);
    m_bLeaving = false;
}

// Only Back acts on a click; the device toggles are handled by onHorizToolBarValueChanged. The
// flag is raised before events are processed, so a second click delivered by processEvents returns
// here at once, and onHide knows the closing status has gone out.
void SystemDiagTBarScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (m_bLeaving || button == nullptr || button->tag().toInt() != kTBarDiagBackEntry)
        return;
    m_bLeaving = true;
    setFrameValue(QString(), QString::fromLatin1(prop::DG_TBAR_Status), QVariant(0), false);
    // The closing of the test and the change of menu take effect before this click returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DIAGNOSTICS)), nullptr);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int SystemDiagTBarScreen::entryOfDevice(int device) {
    const TBarDiagDeviceRow* row = tbarDiagDevice(device);
    return row != nullptr ? row->entry : -1;
}

// A device without an entry gives -1 and is skipped, and QList::value() yields null for an index
// past the end, so an unknown device changes nothing.
void SystemDiagTBarScreen::showEntryMode(int device, int mode) {
    const int entry = entryOfDevice(device);
    if (TouchButton* button = entry >= 0 ? hToolBar()->buttons().value(entry) : nullptr)
        button->setValue(QVariant(EnumValue(m_sOnOffEnum, mode)));
}

// The joystick (0) has no limit buttons and would give the tag -1, so the range test must come
// before the lookup. PGM (3) gives the tags 2 and 5.
void SystemDiagTBarScreen::setTBarLimitsState(int device, bool enabled) {
    if (device < kTBarDiagME1 || device > kTBarDiagPGM)
        return;
    const QList<TouchButton*> limits = m_pLimitToolBox->buttons();
    for (int tag : {device - 1, device - 1 + kTBarDiagLimitColumns})
        limits.at(tag)->setEnabled(enabled);
}

// Finds the device by the sender's tag, then takes one of two paths. On is stored, frees the
// device's calibration buttons and is sent to the frame at once; Off only puts up the question,
// and answerDisable does the rest.
void SystemDiagTBarScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    m_oCurrentMode = EnumValue(value.toStringList());
    QString title = QStringLiteral("Disable ");
    QString question = QStringLiteral("Are you sure you want to disable\n");
    EnumValue* modes[] = {&m_oJoystickMode, &m_oME1TBarMode, &m_oME2TBarMode, &m_oPGMTBarMode};
    for (const TBarDiagDeviceRow& row : kTBarDiagDevices) {
        // Tag 5, for example, matches the M/E 2 row: the selected device becomes 2 and the title
        // "Disable M/E T-Bar".
        if (row.entry != button->tag().toInt())
            continue;
        m_iSelectedDevice = row.device;
        // A disable counts once answered Yes; No puts back the mode the device has.
        if (m_oCurrentMode.value() == kTBarDiagOn)
            *modes[row.device] = m_oCurrentMode;
        title += QLatin1String(row.title);
        question += QLatin1String(row.question);
    }
    if (m_oCurrentMode.value() == kTBarDiagOn) {
        if (m_iSelectedDevice == kTBarDiagJoystick)
            m_pRecenterButton->setEnabled(true);
        else
            setTBarLimitsState(m_iSelectedDevice, true);
        setFrameValue(QString::number(m_iSelectedDevice), QString::fromLatin1(prop::DG_TBAR_SetHWMode),
                      QVariant(kTBarDiagOn), false);
        return;
    }
    // Disabling waits for the operator's answer, which acts on the device the question names whatever the
    // controller reports meanwhile; unanswered, it is No.
    const int device = m_iSelectedDevice;
    putUpMessage(question, title, eSeverityCautionYesNo, true,
                 [this, device](eMessageWindowButton answer) { answerDisable(device, answer); });
}

// Works on the device passed in, not on m_iSelectedDevice, which a report may have changed since
// the question went up. Any answer other than Yes takes the second branch, which sends nothing to
// the frame and only sets the toggle back.
void SystemDiagTBarScreen::answerDisable(int device, eMessageWindowButton answer) {
    if (answer == eMsgButtonYes) {
        m_oCurrentMode.setValue(kTBarDiagOff);
        setFrameValue(QString::number(device), QString::fromLatin1(prop::DG_TBAR_SetHWMode), QVariant(kTBarDiagOff),
                      false);
        // A report of the enables while the question was up may have put the entry back to On; the controller
        // reports no more, so the entry shows the device just disabled.
        EnumValue* modes[] = {&m_oJoystickMode, &m_oME1TBarMode, &m_oME2TBarMode, &m_oPGMTBarMode};
        if (device >= kTBarDiagJoystick && device <= kTBarDiagPGM)
            modes[device]->setValue(kTBarDiagOff);
        showEntryMode(device, kTBarDiagOff);
        // The joystick's one calibration control is Recenter, while a T-bar has a pair of limit
        // buttons, so a disabled device loses whichever belongs to it.
        if (device == kTBarDiagJoystick)
            m_pRecenterButton->setEnabled(false);
        else
            setTBarLimitsState(device, false);
    } else {
        // The device keeps the mode last reported or chosen for it: Off when another client disabled it meanwhile.
        EnumValue* modes[] = {&m_oJoystickMode, &m_oME1TBarMode, &m_oME2TBarMode, &m_oPGMTBarMode};
        // The range test keeps modes[] from being read out of bounds. The On used for another
        // number reaches no toggle, as showEntryMode finds no entry for it.
        const int mode =
            device >= kTBarDiagJoystick && device <= kTBarDiagPGM ? modes[device]->value() : kTBarDiagOn;
        m_oCurrentMode.setValue(mode);
        showEntryMode(device, mode);
    }
}

// Serves Recenter and the six limit buttons. Recenter is sent straight away, whereas a limit is
// written only after the operator has moved the T-bar and pressed Calibrate in the message.
void SystemDiagTBarScreen::onButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    if (button == m_pRecenterButton) {
        setFrameValue(QString::number(kTBarDiagJoystick), QString::fromLatin1(prop::DG_TBAR_Recenter), QVariant(1),
                      false);
        return;
    }
    const int tag = button->tag().toInt();
    if (tag < 0 || tag >= 2 * kTBarDiagLimitColumns)
        return;
    // The remainder drops the top or bottom row and leaves the column. Tag 4 gives 4 % 3 = 1, the
    // M/E 2 row; its button value 0 means bottom, so Calibrate sends device "2" with the value 0.
    const TBarDiagLimitColumn& column = kTBarDiagLimitColumnRows[tag % kTBarDiagLimitColumns];
    m_iSelectedDevice = column.device;
    const bool top = button->value().toInt() == 1;
    m_oCurrentMode.setValue(top ? kTBarDiagOn : kTBarDiagOff);
    const QString title =
        QLatin1String(column.title) + (top ? QStringLiteral("top limit") : QStringLiteral("bottom limit"));
    const QString message = QStringLiteral("<html>") + QLatin1String(column.message) +
                            (top ? QStringLiteral("top limit, then press <b>Calibrate</b></html>")
                                 : QStringLiteral("bottom limit, then press <b>Calibrate</b></html>"));
    // Calibrate writes the limit the message names, whatever report came in while it was up.
    const int device = column.device;
    const int limit = top ? kTBarDiagOn : kTBarDiagOff;
    // Answers other than the action button send nothing, so the stored limit is left alone. The
    // popup pointer is tested because the action button can be renamed only if a window came back.
    if (MessageWindow* popup = putUpMessage(message, title, eSeverityNoteAction, true,
                                            [this, device, limit](eMessageWindowButton answer) {
                                                if (answer == eMsgButtonAction)
                                                    setFrameValue(QString::number(device),
                                                                  QString::fromLatin1(prop::DG_TBAR_Calibrate),
                                                                  QVariant(limit), false);
                                            }))
        popup->setActionButtonText(QStringLiteral("Cali-\nbrate"));
}

void SystemDiagTBarScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int knob = button->tag().toInt();
    // The tag indexes the label array, so it must be within 0 to 3. A turn of the knob with tag 2
    // to -3 reads "Knob 3:  -3".
    if (knob < 0 || knob >= kTBarDiagKnobs)
        return;
    button->setValue(QVariant(value.toInt()));
    m_pKnobLabels[knob]->setText(QStringLiteral("Knob %1:  %2").arg(knob + 1).arg(value.toInt()));
}

// Handles three kinds of report: a T-bar reading, the joystick's three axes and a device's enable.
// Other property names pass without effect.
void SystemDiagTBarScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::DG_TBAR_StatusValue)) {
        const int device = dev.toInt();
        // Table rows start at M/E 1, so device 3 writes row 2. A dev string that is empty or not a
        // number converts to 0 and is dropped here.
        if (device < kTBarDiagME1 || device > kTBarDiagPGM)
            return;
        m_pTBarTable->item(device - 1, 1)->setText(value);
    } else if (propertyName == QLatin1String(prop::DG_TBAR_JstkStatusValue)) {
        const QStringList axes = value.split(QLatin1Char(' '));
        // At least three fields are needed because rows 0 to 2 are read without further tests;
        // extra ones are ignored. "10 20 30" shows as "10 %", "20 %" and "30 %" for X, Y and Z.
        if (axes.size() <= 2)
            return;
        for (int row = 0; row < 3; ++row)
            m_pJoystickTable->item(row, 1)->setText(axes.at(row) + QStringLiteral(" %"));
    } else if (propertyName == QLatin1String(prop::DG_TBAR_SetHWMode)) {
        // The controller's report of the enables: it names the device any later answer applies to.
        m_iSelectedDevice = dev.toInt();
        const int mode = value.toInt();
        // Reduces the report to the two known members: 1 is On and any other number, or text that
        // does not convert, counts as Off.
        m_oCurrentMode.setValue(mode == kTBarDiagOn ? kTBarDiagOn : kTBarDiagOff);
        EnumValue* modes[] = {&m_oJoystickMode, &m_oME1TBarMode, &m_oME2TBarMode, &m_oPGMTBarMode};
        // The reported number comes from outside the page, so it is checked before it indexes
        // modes[]. The two calls that follow do their own range checks.
        if (m_iSelectedDevice >= kTBarDiagJoystick && m_iSelectedDevice <= kTBarDiagPGM)
            modes[m_iSelectedDevice]->setValue(m_oCurrentMode.value());
        showEntryMode(m_iSelectedDevice, m_oCurrentMode.value());
        setTBarLimitsState(m_iSelectedDevice, mode == kTBarDiagOn);
    }
}

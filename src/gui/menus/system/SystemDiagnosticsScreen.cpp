/*
 * Runs the diagnostics hub: it opens the T-bar, tally, error and log pages and carries out the
 * LED, button, display and GPIO tests itself. One row of ten tool-bar buttons serves three bars,
 * and m_eToolbarShown decides what a click on a given position means. The four test selections
 * mirror what was last sent to the panel, and a change to one can end or lock another. Reports
 * come back through slotFrameValueChanged, which fills the GPIO displays and passes scan codes to
 * the message window. Tests have to be ended before the bar is switched, because turnOffLEDTests
 * acts only while the test bar is shown.
 */
#include "gui/menus/system/SystemDiagnosticsScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/system/SystemDiagTBarScreen.h"
#include "gui/menus/system/SystemDiagTallyScreen.h"
#include "gui/menus/system/SystemErrorScreen.h"
#include "gui/menus/system/SystemLogScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidgetItem>

namespace {

// One member of a test selection's enumeration; a null label or abbreviation is the name.
struct DiagEnumMember {
    const char* name;
    const char* label;
    const char* abbreviation;
};

// The order of the members matters in all four lists: member 0 has to stay the off state, because
// the code below compares with 0 and resets to 0.
constexpr DiagEnumMember kDiagLEDTestMembers[] = {{"TestOff", "Test\nOff", "Test Off"}, {"Green", nullptr, nullptr},
                                                  {"Blue", nullptr, nullptr},           {"Red", nullptr, nullptr},
                                                  {"White", nullptr, nullptr},          {"All", "All\nOn", "All On"}};
constexpr DiagEnumMember kDiagBtnTestMembers[] = {{"Off", nullptr, nullptr}, {"On", nullptr, nullptr}};
constexpr DiagEnumMember kDiagBkLiteTestMembers[] = {{"TestOff", "Test\nOff", "Test Off"},
                                                     {"AllOn", "All\nOn", "All On"},
                                                     {"AllOff", "All\nOff", "All Off"},
                                                     {"RedOn", "Red\nOn", "Red On"},
                                                     {"GreenOn", "Green\nOn", "Green On"}};
constexpr DiagEnumMember kDiagPixelTestMembers[] = {{"TestOff", "Test\nOff", "Test Off"},
                                                    {"AllOff", "All\nPixels\nOff", "All Off"},
                                                    {"AllOn", "All\nPixels\nOn", "All On"}};

// N is deduced from the array, so adding a row to a list needs no separate count. The enumeration
// is not deleted in this code; the static members below hold it for the life of the program.
template <std::size_t N> Enum* diagBuildEnum(const char* name, const DiagEnumMember (&members)[N]) {
    auto* e = new Enum(name);
    for (const DiagEnumMember& m : members)
        e->addMember(m.name, m.label != nullptr ? m.label : m.name, m.abbreviation != nullptr ? m.abbreviation : m.name,
                     Colors::functionButtonColor, Colors::white);
    return e;
}

constexpr int kDiagToolBarButtons = 10;
// Positions in the main bar, compared with the clicked button's tag. The same positions mean
// something else in the test bar: 3 is Tallies here and the button test there, 7 is View Errors
// here and the pixel test there. An enable set for one bar therefore reaches the other.
enum DiagMainEntry {
    kDiagTBarEntry = 0,
    kDiagCalibrateEntry = 1,
    kDiagLEDsEntry = 2,
    kDiagTalliesEntry = 3,
    kDiagGPIOsEntry = 4,
    kDiagErrorsEntry = 7,
    kDiagLogEntry = 8,
    kDiagBackEntry = 9
};
enum DiagTestEntry { kDiagLEDTestEntry = 1, kDiagBtnTestEntry = 3, kDiagBkLiteEntry = 5, kDiagPixelEntry = 7 };

// The devices of "DG_LedTestMode": which test a value is for.
constexpr char kDiagLEDDevice[] = "0";
constexpr char kDiagBtnDevice[] = "1";
constexpr char kDiagBkLiteDevice[] = "2";
constexpr char kDiagPixelDevice[] = "3";
// Stands for the four tests together, so that leaving the test bar takes one message instead of
// four.
constexpr char kDiagAllTestsDevice[] = "4";

constexpr int kDiagGPOCount = 8;
constexpr int kDiagGPICount = 4;

const QRect kDiagGPOBox(32, 16, 615, 200);
// The first box ends at y 215 and this one starts at 231, which leaves 15 free rows between them.
const QRect kDiagGPIBox(32, 231, 615, 200);

// The rows stand in the order of DiagMainEntry, and the hidden ones hold the unused positions 5
// and 6 so that the later entries keep their numbers. The array is built once and shared by all
// calls.
MenuScreen::ButtonData* diagMainBar() {
    static MenuScreen::ButtonData table[kDiagToolBarButtons] = {
        MenuScreen::clickButton("T-Bar\nJoystick\nKnobs", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Calibrate\nTouch\nScreen", Colors::subMenuButtonColor),
        MenuScreen::clickButton("LEDs\nButtons\nDisplays", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Tallies", Colors::subMenuButtonColor),
        MenuScreen::clickButton("GPIOs", Colors::subMenuButtonColor),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("View\nErrors", Colors::brownButton),
        MenuScreen::clickButton("View\nLog", Colors::brownButton),
        MenuScreen::clickButton("Back", Colors::brownButton),
    };
    return table;
}

// The selections are copied when the table is built: member 0 of each.
MenuScreen::ButtonData* diagTestBar() {
    static MenuScreen::ButtonData table[kDiagToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::popUpButton("LED\nTest", EnumValue(SystemDiagnosticsScreen::m_sLEDTestEnum, 0)),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, true, false, false,
         QVariant(EnumValue(SystemDiagnosticsScreen::m_sBtnTestEnum, 0)), "Button\nTest\nMode", QColor(Qt::cyan),
         Colors::empty, Colors::functionButtonColor, Colors::white},
        MenuScreen::hiddenButton(),
        MenuScreen::popUpButton("Display\nBklight", EnumValue(SystemDiagnosticsScreen::m_sBkLiteTestEnum, 0)),
        MenuScreen::hiddenButton(),
        MenuScreen::popUpButton("Display\nPixel Tst", EnumValue(SystemDiagnosticsScreen::m_sPixelTestEnum, 0)),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
    };
    return table;
}

MenuScreen::ButtonData* diagGPIOBar() {
    static MenuScreen::ButtonData table[kDiagToolBarButtons] = {
        MenuScreen::hiddenButton(), MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(), MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(), MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(), MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(), MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
    };
    return table;
}

// Ties a bar to its page prompt and to the function that supplies its buttons. The table is held
// as a function, so it is built when the bar is first asked for and not at program start.
struct DiagBarPrompt {
    SystemDiagnosticsScreen::tag_eToolbarShown shown;
    const char* prompt;
    MenuScreen::ButtonData* (*table)();
};

// The rows are looked up by using the bar's enumeration value as the index, so they have to stay
// in the order of those values.
const DiagBarPrompt kDiagBars[] = {
    {SystemDiagnosticsScreen::TOOLBAR_MAIN, "Select the desired diagnostic test.", diagMainBar},
    {SystemDiagnosticsScreen::TOOLBAR_LED_TESTS, "Test all buttons, LEDs and displays", diagTestBar},
    {SystemDiagnosticsScreen::TOOLBAR_GPIO, "Test individual GPI and GPO ports.", diagGPIOBar},
};

// Gives null when there is no global popup or when it is of another class, so callers have to test
// the result.
MessageWindow* diagPopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

// Without a data interface the link counts as down, which keeps the tests that need the frame
// disabled.
bool diagFrameLinkUp() {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME);
}

QGroupBox* diagMakeGroup(QWidget* parent, const QRect& geometry) {
    auto* box = new QGroupBox(parent);
    box->setFlat(true);
    box->setAutoFillBackground(true);
    box->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));
    Utils::setWidgetBackColor(box, AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor")));
    Utils::setWidgetTextColor(box, Colors::white);
    box->setGeometry(geometry);
    // A child hidden explicitly stays hidden when its parent is shown, so the box appears only
    // when setGPIODisplayState asks for it.
    box->hide();
    return box;
}

TitleBar* diagMakeText(QWidget* parent, const QString& text, bool wordWrap) {
    auto* label = new TitleBar(parent);
    label->setNoBackground(true);
    label->setTextColor(Colors::white);
    label->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));
    label->setWordWrap(wordWrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setRichText(text);
    return label;
}

} // namespace

Enum* const SystemDiagnosticsScreen::m_sLEDTestEnum = diagBuildEnum("LEDTest", kDiagLEDTestMembers);
Enum* const SystemDiagnosticsScreen::m_sBtnTestEnum = diagBuildEnum("BtnTest", kDiagBtnTestMembers);
Enum* const SystemDiagnosticsScreen::m_sBkLiteTestEnum = diagBuildEnum("BkLiteTest", kDiagBkLiteTestMembers);
Enum* const SystemDiagnosticsScreen::m_sPixelTestEnum = diagBuildEnum("PixelTest", kDiagPixelTestMembers);

// The selections start at member 0, the off state. The base class creates its controls before
// setupGPIO adds the two GPIO boxes, and slotFrameValueChanged relies on the table and buttons
// made there without testing for null.
SystemDiagnosticsScreen::SystemDiagnosticsScreen(QWidget* parent)
    : MenuScreen(parent), m_oLEDTest(m_sLEDTestEnum, 0), m_oBtnTest(m_sBtnTestEnum, 0),
      m_oBkLiteTest(m_sBkLiteTestEnum, 0), m_oPixelTest(m_sPixelTestEnum, 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DIAGNOSTICS));
    pagePrompt = QString::fromLatin1(kDiagBars[TOOLBAR_MAIN].prompt);
    hasButtonBar = true;
    hasKnobsToolbar = false;
    setObjectName(QStringLiteral("DiagnosticsScreen"));
    createControls();
    setupGPIO();
}

// The four pages were given the touch-screen window as their parent, not this screen, so they
// would not go away with it; they are deleted here. Deleting a null pointer does nothing.
SystemDiagnosticsScreen::~SystemDiagnosticsScreen() {
    delete m_pTBarScreen.data();
    delete m_pTallyScreen.data();
    delete m_pErrorScreen.data();
    delete m_pLogScreen.data();
}

QString SystemDiagnosticsScreen::getGPOLabelText() {
    return QStringLiteral("<html><B><h3 > To test GPO Ports:</h3></B>") +
           QStringLiteral("<body><ul type = disc><li>Connect target devices to the desired GPO ports.") +
           QStringLiteral(" In the <B>User's Guide</B>, refer to <B>Appendix A</B> for pinouts</li>") +
           QStringLiteral("<li>Press the desired GPO button to toggle the state of the selected port. For example, if "
                          "it is currently high, it will toggle low.</li></ul>") +
           QStringLiteral("</body></html>");
}

QString SystemDiagnosticsScreen::getGPOBtnLabelText() {
    return QStringLiteral("<html><body><table width = 100% align = center><tr>") +
           QStringLiteral("<td><b>OFF</b> = GPO Low</td><td><b>ON</b> = GPO High</td></tr>") +
           QStringLiteral("</table></body></html>");
}

QString SystemDiagnosticsScreen::getGPILabelText() {
    return QStringLiteral("<html><B><h3 > To test GPI Ports:</h3></B>") +
           QStringLiteral("<body><ul type = disc><li>Connect outputs from external devices to the desired GPI Ports") +
           QStringLiteral(" In the <B>User's Guide</B>, refer to <B>Appendix A</B> for pinouts</li>") +
           QStringLiteral("<li>Trigger the external device locally, at the device itself, and note results in the "
                          "table.</li></ul>") +
           QStringLiteral("</body></html>");
}

MenuScreen::ButtonData* SystemDiagnosticsScreen::getHorizToolBarData(int* size) {
    return getActualHorizToolBarData(size);
}

// Besides returning the table this sets the page prompt, so fetching a bar's buttons also changes
// the prompt. A value other than the test or GPIO bar falls back to the main bar.
MenuScreen::ButtonData* SystemDiagnosticsScreen::getActualHorizToolBarData(int* size) {
    const DiagBarPrompt& bar = m_eToolbarShown == TOOLBAR_LED_TESTS || m_eToolbarShown == TOOLBAR_GPIO
                                   ? kDiagBars[m_eToolbarShown]
                                   : kDiagBars[TOOLBAR_MAIN];
    setPagePrompt(QString::fromLatin1(bar.prompt));
    *size = kDiagToolBarButtons;
    return bar.table();
}

void SystemDiagnosticsScreen::createControls() {
    MenuScreen::createControls();
    QWidget* window = DUZUtilities::GetTouchScreenWindowObj();
    // The pages are created up front and kept, so a click on their entry only has to make them
    // visible.
    m_pTBarScreen = new SystemDiagTBarScreen(window);
    m_pTallyScreen = new SystemDiagTallyScreen(window);
    m_pErrorScreen = new SystemErrorScreen(window);
    m_pLogScreen = new SystemLogScreen(window);
    const bool linkUp = diagFrameLinkUp();
    // Only the two entries that depend on the frame are set here. Calling setUpHorizontalToolBar
    // instead would also disable the T-bar, calibration and LED entries before their first use.
    setEntryEnabled(kDiagTalliesEntry, linkUp);
    setEntryEnabled(kDiagGPIOsEntry, linkUp);
    // Link changes arrive through this signal. If the window is of another class there is no
    // connection, and the enables then follow the link only when a button is clicked.
    if (auto* touchWindow = qobject_cast<TouchScreenWindow*>(window))
        connect(touchWindow, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemDiagnosticsScreen::slotEthernetSettingUpdated);
}

void SystemDiagnosticsScreen::doLayout() {
    MenuScreen::doLayout();
}

// Builds both GPIO boxes, hidden. The output box has its instructions on the left and a legend
// above eight latching buttons on the right; the input box has instructions and a read-only table
// that only the frame's reports fill.
void SystemDiagnosticsScreen::setupGPIO() {
    m_pGPOBox = diagMakeGroup(this, kDiagGPOBox);
    m_pGPOText = diagMakeText(m_pGPOBox, getGPOLabelText(), true);
    m_pGPOLegend = diagMakeText(m_pGPOBox, getGPOBtnLabelText(), false);
    m_pGPOToolBox = new ToolBox(m_pGPOBox);
    m_pGPOToolBox->setColumns(4);
    m_pGPOToolBox->setRows(2);
    m_pGPOToolBox->setSpacingX(4);
    m_pGPOToolBox->setSpacingY(4);
    const QFont buttonFont = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    for (int i = 0; i < kDiagGPOCount; ++i) {
        auto* button = new TouchButton(nullptr);
        m_pGPOToolBox->addButton(button, true);
        button->setText(QString::number(i + 1));
        // Tags count from 0 and ports from 1, so onGPOButtonClicked adds 1 before it sends.
        button->setTag(i);
        button->setBackColor(Colors::functionButtonColor);
        button->setTextColor(Colors::white);
        button->setCheckable(true);
        button->setClickSendsCheckState(true);
        button->setAutoCheck(false);
        button->setAutoExclusive(false);
        button->setFont(buttonFont);
        connect(button, &TouchButton::clicked, this, &SystemDiagnosticsScreen::onGPOButtonClicked);
    }
    auto* gpoGrid = new QGridLayout(m_pGPOBox);
    gpoGrid->setContentsMargins(6, 6, 6, 6);
    // The text spans both rows of the left column, so the legend and the buttons share its height;
    // the row stretches of 10 and 50 give most of the spare height to the buttons.
    gpoGrid->addWidget(m_pGPOText, 0, 0, 2, 1);
    gpoGrid->addWidget(m_pGPOLegend, 0, 1);
    gpoGrid->addWidget(m_pGPOToolBox, 1, 1);
    gpoGrid->setRowStretch(0, 10);
    gpoGrid->setRowStretch(1, 50);

    m_pGPIBox = diagMakeGroup(this, kDiagGPIBox);
    m_pGPIText = diagMakeText(m_pGPIBox, getGPILabelText(), true);
    // The widths split the box in whole pixels: 615 * 52 / 100 = 319 for the text and 615 * 48 /
    // 100 = 295 for the spacer.
    m_pGPIText->setMaximumWidth(kDiagGPOBox.width() * 52 / 100);
    auto* spacer = new QWidget(m_pGPIBox);
    // The empty widget sits above the table in the right column and holds that column open, since
    // the table itself may be no more than 200 wide.
    spacer->setMinimumWidth(kDiagGPOBox.width() * 48 / 100);
    m_pGPITable = new CustomQTable(kDiagGPICount, 2, m_pGPIBox);
    m_pGPITable->setMaximumSize(200, 120);
    m_pGPITable->setColumnWidth(0, 100);
    m_pGPITable->setColumnWidth(1, 100);
    m_pGPITable->verticalHeader()->hide();
    m_pGPITable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pGPITable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pGPITable->setFocusPolicy(Qt::NoFocus);
    m_pGPITable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGPITable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGPITable->setHorizontalHeaderLabels({QStringLiteral("GPI Port"), QStringLiteral("Status")});
    m_pGPITable->setHorizHeaderColors(Colors::red, Colors::white);
    for (int row = 0; row < kDiagGPICount; ++row) {
        for (int column = 0; column < 2; ++column) {
            // A cell has no item until one is set, so a missing one is created here, and the table
            // owns it after setItem. Cells that already have an item keep it.
            QTableWidgetItem* item = m_pGPITable->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                m_pGPITable->setItem(row, column, item);
            }
            const bool label = column == 0;
            // The first column shows the port number; the status column stays blank until the
            // frame reports that port.
            item->setText(label ? QString::number(row + 1) : QString());
            item->setData(Qt::BackgroundRole, label ? Colors::dataTableRowLabel : Colors::dataTableRowCell);
            item->setData(Qt::ForegroundRole, label ? Colors::black : Colors::white);
            if (!label)
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    auto* gpiGrid = new QGridLayout(m_pGPIBox);
    gpiGrid->setContentsMargins(6, 6, 6, 6);
    gpiGrid->addWidget(m_pGPIText, 0, 0, 3, 1);
    gpiGrid->addWidget(spacer, 0, 1);
    gpiGrid->addWidget(m_pGPITable, 1, 1);
    gpiGrid->setColumnStretch(0, 60);
    gpiGrid->setColumnStretch(1, 40);
    gpiGrid->setRowStretch(0, 5);
    gpiGrid->setRowStretch(1, 90);
    gpiGrid->setRowStretch(2, 5);
}

// value() gives null for a position outside the list, so an entry without a button is ignored.
void SystemDiagnosticsScreen::setEntryEnabled(int entry, bool enabled) {
    if (TouchButton* button = hToolBar()->buttons().value(entry))
        button->setEnabled(enabled);
}

void SystemDiagnosticsScreen::showHorizontalToolBar(tag_eToolbarShown shown) {
    if (shown == m_eToolbarShown)
        return;
    // The new bar has to be stored before the table is fetched, because getActualHorizToolBarData
    // chooses the table by this member.
    m_eToolbarShown = shown;
    int count = 0;
    ButtonData* table = getActualHorizToolBarData(&count);
    // The check marks belong to the buttons and not to the bar, so a button test left checked
    // would otherwise show as a checked Tallies entry on the main bar.
    for (TouchButton* button : hToolBar()->buttons())
        button->setChecked(false, true);
    // The ten buttons serve all three bars: an entry keeps the enabled state of the entry of the same index in the
    // bar shown before, until the next click or link report applies the enables again.
    updateToolBarButtons(hToolBar(), table, count);
}

// Applies the enables of the bar now shown. It runs after each handled click and when the frame
// link changes, so it must give the same result however often it is called.
void SystemDiagnosticsScreen::setUpHorizontalToolBar() {
    switch (m_eToolbarShown) {
    case TOOLBAR_MAIN: {
        // The T-bar, touch-screen and panel tests are offered only until the first pass; the tally and GPIO tests
        // need the frame.
        for (int entry : {kDiagTBarEntry, kDiagCalibrateEntry, kDiagLEDsEntry})
            setEntryEnabled(entry, false);
        const bool linkUp = diagFrameLinkUp();
        setEntryEnabled(kDiagTalliesEntry, linkUp);
        setEntryEnabled(kDiagGPIOsEntry, linkUp);
        break;
    }
    case TOOLBAR_LED_TESTS:
        // This position is Tallies on the main bar, where a missing frame link disables it. The
        // button test does not depend on the frame, so it is enabled again.
        setEntryEnabled(kDiagBtnTestEntry, true);
        break;
    case TOOLBAR_GPIO:
        break;
    }
}

// Only the frame's link decides an enable here, so reports about other network interfaces are
// ignored.
void SystemDiagnosticsScreen::slotEthernetSettingUpdated(eNICInfo info) {
    if (info == NIC_INFO_FRAME)
        setUpHorizontalToolBar();
}

void SystemDiagnosticsScreen::sendTestMode(const char* device, int value) {
    setFrameValue(QString::fromLatin1(device), QString::fromLatin1(prop::DG_LedTestMode), QVariant(value), false);
}

// Keeps the stored selection and the value on its button in step. It sends nothing itself: callers
// follow it with sendTestMode, either per test or once for all.
void SystemDiagnosticsScreen::showSelection(EnumValue& selection, int entry, int member) {
    selection.setValue(member);
    if (TouchButton* button = hToolBar()->buttons().value(entry))
        button->setValue(QVariant(selection));
}

// True only when all four selections are at their off member.
bool SystemDiagnosticsScreen::checkLEDTestState() const {
    return m_oLEDTest.value() == 0 && m_oBtnTest.value() == 0 && m_oBkLiteTest.value() == 0 &&
           m_oPixelTest.value() == 0;
}

// The button test runs alone. While it is on, the LED, backlight and pixel selections are set back
// to off and each one that was running is stopped on the panel; while it is off, nothing changes.
void SystemDiagnosticsScreen::setLEDConditionalTestStates() {
    if (m_oBtnTest.value() != 1)
        return;
    const struct {
        EnumValue* selection;
        int entry;
        const char* device;
    } tests[] = {{&m_oLEDTest, kDiagLEDTestEntry, kDiagLEDDevice},
                 {&m_oBkLiteTest, kDiagBkLiteEntry, kDiagBkLiteDevice},
                 {&m_oPixelTest, kDiagPixelEntry, kDiagPixelDevice}};
    for (const auto& test : tests) {
        // A test that is already off needs no message. With LED at Blue and the other two off,
        // only the LED device is sent a 0.
        if (test.selection->value() == 0)
            continue;
        showSelection(*test.selection, test.entry, 0);
        sendTestMode(test.device, 0);
    }
    // Either entry may have been locked by the other's test. Both tests are off now, so both locks
    // are lifted.
    setEntryEnabled(kDiagBkLiteEntry, true);
    setEntryEnabled(kDiagPixelEntry, true);
}

// Has to run before the bar is switched: on another bar it returns at once, and positions 1, 3, 5
// and 7 would be buttons of that other bar.
void SystemDiagnosticsScreen::turnOffLEDTests() {
    if (m_eToolbarShown != TOOLBAR_LED_TESTS)
        return;
    if (m_oLEDTest.value() != 0)
        showSelection(m_oLEDTest, kDiagLEDTestEntry, 0);
    if (m_oBtnTest.value() != 0) {
        m_oBtnTest.setValue(0);
        // The button test shows its state as a check mark and not as a chosen value, so it is
        // unchecked here instead of going through showSelection.
        if (TouchButton* button = hToolBar()->buttons().value(kDiagBtnTestEntry))
            button->setChecked(false, true);
    }
    if (m_oBkLiteTest.value() != 0)
        showSelection(m_oBkLiteTest, kDiagBkLiteEntry, 0);
    if (m_oPixelTest.value() != 0)
        showSelection(m_oPixelTest, kDiagPixelEntry, 0);
    // Every selection is off now, so one "all tests off" ends them together.
    sendTestMode(kDiagAllTestsDevice, 0);
}

// Shows or hides both boxes and tells the frame. The 0 is sent only if the boxes were displayed
// before: Back on the GPIO bar sends it and clears the flag, so a later onHide does not send it a
// second time.
void SystemDiagnosticsScreen::setGPIODisplayState(bool displayed) {
    if (m_pGPOBox == nullptr || m_pGPIBox == nullptr)
        return;
    m_pGPOBox->setVisible(displayed);
    m_pGPIBox->setVisible(displayed);
    if (displayed)
        setFrameValue(QString(), QString::fromLatin1(prop::DG_GPIOStatus), QVariant(1), false);
    else if (m_bGPIODisplayed)
        setFrameValue(QString(), QString::fromLatin1(prop::DG_GPIOStatus), QVariant(0), false);
    m_bGPIODisplayed = displayed;
}

// Puts the page back to its main bar, whatever was open. The tests are ended first, while the test
// bar is still the one shown.
void SystemDiagnosticsScreen::onHide() {
    MenuScreen::onHide();
    turnOffLEDTests();
    // Position 7 is also View Errors on the main bar, so a lock left by the backlight test would
    // disable that entry as well.
    setEntryEnabled(kDiagPixelEntry, true);
    setEntryEnabled(kDiagBkLiteEntry, true);
    showHorizontalToolBar(TOOLBAR_MAIN);
    setGPIODisplayState(false);
}

// The bar is looked at first and the tag second, since a tag has a meaning only within its bar.
// Tags that a bar does not handle are ignored.
void SystemDiagnosticsScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    switch (m_eToolbarShown) {
    case TOOLBAR_MAIN:
        switch (tag) {
        case kDiagTBarEntry:
            if (m_pTBarScreen != nullptr) {
                m_pTBarScreen->setVisible(true);
                // Only the opening is sent from here; the T-bar page closes its own test when it
                // is left.
                setFrameValue(QString(), QString::fromLatin1(prop::DG_TBAR_Status), QVariant(1), false);
            }
            break;
        case kDiagCalibrateEntry:
            setFrameValue(QString(), QString::fromLatin1(prop::DG_Touch_Calibrate), QVariant(QString()), false);
            break;
        case kDiagLEDsEntry:
            showHorizontalToolBar(TOOLBAR_LED_TESTS);
            break;
        case kDiagTalliesEntry:
            if (m_pTallyScreen != nullptr) {
                // The tally page sends the matching 0 from its onHide, so this pair of messages is
                // split over two classes.
                setFrameValue(QString(), QString::fromLatin1(prop::DG_TALLY_Status), QVariant(1), false);
                m_pTallyScreen->setVisible(true);
            }
            break;
        case kDiagGPIOsEntry:
            // The boxes are shown and the test is opened before the bar changes, and Back on the
            // GPIO bar undoes the two steps in the same order.
            setGPIODisplayState(true);
            showHorizontalToolBar(TOOLBAR_GPIO);
            break;
        case kDiagErrorsEntry:
            if (m_pErrorScreen != nullptr)
                m_pErrorScreen->setVisible(true);
            break;
        case kDiagLogEntry:
            if (m_pLogScreen != nullptr)
                m_pLogScreen->setVisible(true);
            break;
        case kDiagBackEntry:
            DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
            break;
        default:
            break;
        }
        break;
    case TOOLBAR_LED_TESTS:
        if (tag == kDiagBtnTestEntry) {
            m_oBtnTest.setValue(button->isChecked() ? 1 : 0);
            // Comes after m_oBtnTest is set, because the method reads it to decide whether the
            // other tests have to stop.
            setLEDConditionalTestStates();
            // The message shows the scan codes as its second line. The unique connection keeps a
            // repeated test from connecting the window twice, which would update it twice for each
            // code. Without a message window the test mode is still sent.
            if (MessageWindow* popup = diagPopup()) {
                popup->display(QStringLiteral("Press any button on the control panel.  Results are listed below."),
                               QStringLiteral("Button Test Mode"), eSeverityNotePlain, QString(),
                               QStringLiteral("Scan Code:  "), true);
                // The test lasts as long as its message: taken down unanswered, it ends as Close ends it.
                adoptShownMessage([this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); });
                // The window's slot is not public; connect it by name.
                connect(this, SIGNAL(signalScanCodeUpdate(QVariant)), popup, SLOT(updateSecondMessageLabel(QVariant)),
                        Qt::UniqueConnection);
            }
            // Sent last, when the other tests have been stopped and the window is connected, so
            // the first scan code already has a place to appear.
            sendTestMode(kDiagBtnDevice, m_oBtnTest.value());
        } else if (tag == kDiagBackEntry) {
            turnOffLEDTests();
            // Position 7 is the pixel test here and View Errors on the main bar. A running
            // backlight test has locked it, so it is released before the bar is switched.
            setEntryEnabled(kDiagErrorsEntry, true);
            // Position 5 is hidden on the main bar, but the button keeps its enabled state;
            // releasing it lets the next visit to the tests start unlocked.
            setEntryEnabled(kDiagBkLiteEntry, true);
            showHorizontalToolBar(TOOLBAR_MAIN);
        }
        break;
    case TOOLBAR_GPIO:
        if (tag == kDiagBackEntry) {
            setGPIODisplayState(false);
            showHorizontalToolBar(TOOLBAR_MAIN);
        }
        break;
    }
    // m_eToolbarShown may have changed above, so the enables are those of the new bar. After Back
    // from the tests, for example, position 3 is Tallies again and follows the frame link, instead
    // of staying enabled as the button test.
    setUpHorizontalToolBar();
}

// Takes a choice from one of the pop-up buttons of the test bar, stores it, settles the locks
// between the tests and sends it. Values that are not an enumeration value, or that come while
// another bar is shown, are dropped.
void SystemDiagnosticsScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || m_eToolbarShown != TOOLBAR_LED_TESTS || !EnumValue::isValid(value))
        return;
    const EnumValue chosen(value.toStringList());
    QString device;
    int v = 0;
    switch (button->tag().toInt()) {
    case kDiagLEDTestEntry:
        m_oLEDTest = chosen;
        v = m_oLEDTest.value();
        device = QString::fromLatin1(kDiagLEDDevice);
        break;
    case kDiagBkLiteEntry:
        m_oBkLiteTest = chosen;
        v = m_oBkLiteTest.value();
        // Choosing the off member frees the pixel test; the other members stop it and lock its
        // entry.
        if (v == 0) {
            setEntryEnabled(kDiagPixelEntry, true);
        } else {
            // The backlight and pixel tests drive the same displays: one at a time.
            if (m_oPixelTest.value() != 0) {
                showSelection(m_oPixelTest, kDiagPixelEntry, 0);
                sendTestMode(kDiagPixelDevice, 0);
            }
            setEntryEnabled(kDiagPixelEntry, false);
        }
        device = QString::fromLatin1(kDiagBkLiteDevice);
        break;
    case kDiagPixelEntry:
        m_oPixelTest = chosen;
        v = m_oPixelTest.value();
        // Nothing has to be stopped here, because a running backlight test keeps the pixel entry
        // locked. "AllOn" (2) locks the backlight entry and "TestOff" (0) frees it.
        setEntryEnabled(kDiagBkLiteEntry, v == 0);
        device = QString::fromLatin1(kDiagPixelDevice);
        break;
    default:
        break;
    }
    setLEDConditionalTestStates();
    setFrameValue(device, QString::fromLatin1(prop::DG_LedTestMode), QVariant(v), false);
}

// Ends the button test when its message is closed. Other answers are ignored, and so is a Close
// when the test is already off, so a second call sends nothing.
void SystemDiagnosticsScreen::onMessageWindowButtonClick(tag_eMessageWindowButton button) {
    if (button != eMsgButtonClose || m_oBtnTest.value() != 1)
        return;
    // Set first: from here on slotFrameValueChanged no longer passes on scan codes, and a repeated
    // Close is turned away.
    m_oBtnTest.setValue(0);
    if (TouchButton* entry = hToolBar()->buttons().value(kDiagBtnTestEntry))
        entry->setChecked(false, true);
    if (MessageWindow* popup = diagPopup()) {
        // The popup is shared with the rest of the program, so the links in both directions are
        // cut; otherwise later messages in it would still be tied to this page.
        disconnect(popup, nullptr, this, nullptr);
        disconnect(this, nullptr, popup, nullptr);
    }
    sendTestMode(kDiagBtnDevice, 0);
}

void SystemDiagnosticsScreen::onGPOButtonClicked(bool checked) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The state is stored on the button first and then sent from there, so the button's value and
    // the message cannot differ.
    button->setValue(QVariant(checked ? 1 : 0));
    setFrameValue(QString::number(button->tag().toInt() + 1), QString::fromLatin1(prop::DG_SetGpo), button->value(),
                  false);
}

void SystemDiagnosticsScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::DG_SetGpi)) {
        const int port = dev.toInt();
        // Ports count from 1 and rows from 0, so port 4 fills row 3. Text that is not a number
        // converts to 0 and is rejected here.
        if (port < 1 || port > m_pGPITable->rowCount())
            return;
        // Only 1 reads as High; other values show as Low.
        if (QTableWidgetItem* item = m_pGPITable->item(port - 1, 1))
            item->setText(value.toInt() == 1 ? QStringLiteral("High") : QStringLiteral("Low"));
    } else if (propertyName == QLatin1String(prop::DG_SetGpo)) {
        const int port = dev.toInt();
        const QList<TouchButton*> buttons = m_pGPOToolBox->buttons();
        if (port < 1 || port > buttons.size())
            return;
        TouchButton* button = buttons.at(port - 1);
        const bool high = value.toInt() == 1;
        // The frame's report has the last word: it sets both the check mark and the stored value,
        // whatever the last click left there.
        button->setChecked(high, true);
        button->setValue(QVariant(high ? 1 : 0));
    } else if (propertyName == QLatin1String(prop::DG_BtnScancode)) {
        // A code that arrives after the test has ended is dropped.
        if (m_oBtnTest.value() == 1)
            emit signalScanCodeUpdate(QVariant(value));
    }
}

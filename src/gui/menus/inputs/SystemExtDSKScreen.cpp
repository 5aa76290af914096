// The external DSK set-up page: the two inputs' table, the M/E card drawing, the tool bar and sync buttons, what
// each press sends, and the reports that colour the connectors, post the input errors and fill the table.
#include "gui/menus/inputs/SystemExtDSKScreen.h"

#include "foundation/Debug.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/Stub.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/inputs/InputEnumTables.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorDescriptionInfo.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/VideoFormat.h"

#include <QHeaderView>
#include <QStringList>

#include <iterator>

namespace {

constexpr int kExtDskToolBarButtons = 10;

// The page's enumerations: function-button face, white text.
const InputEnumTable kExtDskEnums[] = {
    {"DSKOnOff", {{"Off", "Off", "Off"}, {"On", "On", "On"}, {}}, 2},
    {"SyncMode",
     {{"Frm Sync", "Frame\nSync", "Frm Sync"}, {"Min Delay", "Min\nDelay", "Min Delay"}, {"Auto", "Auto", "Auto"}},
     3},
    {"FreezeOnOff", {{"Off", "Off", "Off"}, {"On", "On", "On"}, {}}, 2},
    {"FreezeType", {{"Frame", "Frame", "Frame"}, {"Field1", "Field\n1", "Field 1"}, {"Field2", "Field\n2", "Field 2"}},
     3},
};

// The two inputs, by table row.
struct ExtDskInput {
    // Passed to getDSKDeviceString to get the input's device text, which addresses what the page
    // sends and identifies the selected input.
    bool cut;
    const char* name;
    // onNewConnectorClicked subtracts kCutConnector from the connector to get the row, so the fill
    // connector must be the one right after the cut connector.
    int connector;
    // Loss of signal and invalid input exclude each other: refreshConnectorSyncStatus posts one
    // and removes the other.
    ErrorEnumType lossOfSignal;
    ErrorEnumType invalid;
    const char* prompt;
    const char* legendTitle;
};
// Row 0 is the cut input and row 1 the fill input. The same number indexes the table,
// m_vecInputProperties and getDSKExtCard, so the order cannot change here alone.
const ExtDskInput kExtDskInputs[SystemExtDSKScreen::kInputs] = {
    {true, "EXT DSK Cut", SystemExtDSKScreen::kCutConnector, MEExtDskCutInputLOS, MEExtDskCutInputInvalid,
     "Adjust External DSK Cut input.  If not used, turn off error reporting.", "External DSK Cut\nInput color legend"},
    {false, "EXT DSK Fill", SystemExtDSKScreen::kFillConnector, MEExtDskFillInputLOS, MEExtDskFillInputInvalid,
     "Adjust External DSK Fill input.  If not used, turn off error reporting.",
     "External DSK Fill\nInput color legend"},
};

// The per-input store of last known values, each an integer starting at 0.
const char* const kExtDskPropertyNames[] = {"Enable", "Freeze", "FreezeType"};
// The three texts must equal those in kExtDskPropertyNames: inputPropertyObject searches by name,
// and takeControllerState and slotCardInfoChanged use what it finds without a null check.
const QString kExtDskEnable = QStringLiteral("Enable");
const QString kExtDskFreeze = QStringLiteral("Freeze");
const QString kExtDskFreezeType = QStringLiteral("FreezeType");

// A valid value turns the entry into a value button, since the third field is value.isValid();
// passing {} makes a plain one.
MenuScreen::ButtonData extDskButton(int behavior, const char* text, QVariant value, QColor valueBack, QColor valueText,
                                    QColor back = Colors::functionButtonColor, bool visible = true) {
    return {behavior, visible, value.isValid(), false, false, false, value, text, valueBack, valueText, back,
            Colors::white};
}

// The static table is built on the first call, which comes through a page object. The constructor
// has registered the enumerations by then, so the EnumValue entries find them; a table at
// namespace scope would be built too early. The order of entries gives each button the index by
// which toolBarButton finds it.
MenuScreen::ButtonData* extDskToolBarTable() {
    static MenuScreen::ButtonData table[kExtDskToolBarButtons] = {
        extDskButton(TouchButton::Click, "Info", {}, Colors::empty, Colors::empty),
        extDskButton(TouchButton::Click, "", {}, Colors::empty, Colors::empty, Colors::empty, false),
        extDskButton(TouchButton::Toggle, "Freeze", QVariant(EnumValue(QStringLiteral("FreezeOnOff"), 0)),
                     QColor(Qt::cyan), Colors::black),
        extDskButton(TouchButton::PopUp, "Freeze\nMode", QVariant(EnumValue(QStringLiteral("FreezeType"), 0)),
                     Colors::blue, Colors::white),
        extDskButton(TouchButton::Toggle, "Error\nReporting", QVariant(EnumValue(QStringLiteral("DSKOnOff"), 0)),
                     QColor(Qt::cyan), Colors::black),
        extDskButton(TouchButton::Click, "Save\nSettings", {}, Colors::empty, Colors::empty),
        extDskButton(TouchButton::Click, "Restore\nSaved\nSettings", {}, Colors::empty, Colors::empty),
        extDskButton(TouchButton::Click, "Restore\nDefault\nSettings", {}, Colors::empty, Colors::empty),
        extDskButton(TouchButton::Click, "", {}, Colors::empty, Colors::empty, Colors::empty, false),
        extDskButton(TouchButton::Click, "Back", {}, Colors::empty, Colors::empty, Colors::subMenuButtonColor),
    };
    return table;
}

// Save, restore saved and restore default: "InSaveRestore" with the value 0, 1 or 2.
struct ExtDskSaveRestore {
    int index;
    int value;
};
constexpr ExtDskSaveRestore kExtDskSaveRestore[] = {{SystemExtDSKScreen::kSaveSettings, 0},
                                                    {SystemExtDSKScreen::kRestoreSaved, 1},
                                                    {SystemExtDSKScreen::kRestoreDefault, 2}};

// The value buttons: the Enum each shows and the property it sends.
struct ExtDskValueButton {
    int index;
    // Has to match the enumeration name carried in the value a button delivers; otherwise
    // onHorizToolBarValueChanged passes the entry by.
    const char* enumName;
    const char* propertyName; // the per-input store
    const char* sendProperty;
};
// Error Reporting keeps its state as "Enable". The iEnable of the input's record comes back for it
// and decides in refreshConnectorSyncStatus whether errors are posted.
const ExtDskValueButton kExtDskValueButtons[] = {
    {SystemExtDSKScreen::kFreeze, "FreezeOnOff", "Freeze", prop::ING_FreezeMode},
    {SystemExtDSKScreen::kFreezeMode, "FreezeType", "FreezeType", prop::ING_FreezeType},
    {SystemExtDSKScreen::kErrorReporting, "DSKOnOff", "Enable", prop::DSK_EnableProperty},
};

// The table's columns: header, width and cell colours.
struct ExtDskColumn {
    const char* header;
    int width;
    QColor back;
    QColor text;
};
// The widths add up to 100 + 100 + 150 + 150 = 500, which is kExtDskTableWidth; a wider column
// needs a wider table or a narrower neighbour.
const ExtDskColumn kExtDskColumns[] = {
    {"Name", 100, Colors::dataTableRowLabel, Colors::black},
    {"Format", 100, Colors::dataTableRowCell, Colors::white},
    {"Error Reporting", 150, Colors::dataTableRowCell, Colors::white},
    {"Sync Mode", 150, Colors::dataTableRowCell, Colors::white},
};
constexpr int kExtDskColumnCount = static_cast<int>(std::size(kExtDskColumns));
// The numbers are positions in kExtDskColumns, so a column moved there has to move here too.
enum ExtDskColumnIndex { kExtDskNameColumn = 0, kExtDskFormatColumn = 1, kExtDskErrorColumn = 2, kExtDskSyncColumn = 3 };

// "Sync Mode" cell by frame-sync mode; Auto shows what the hardware resolved it to.
const char* const kExtDskSyncTexts[] = {"Frame Sync", "Minimum Delay"};
// Indexed by the hardware's mode, 0 or 1, and used only when the chosen mode is 2; updateTable
// checks the range first.
const char* const kExtDskAutoTexts[] = {"Auto: Frame Sync", "Auto: Minimum Delay"};

// The card-info elements the page follows (the window's numbering of reported input settings).
constexpr int kExtDskElementFreeze = 2;
constexpr int kExtDskElementFreezeType = 3;
constexpr int kExtDskElementSyncMode = 16;
constexpr int kExtDskElementHwSyncMode = 17;
// The highest element the page handles. slotCardInfoChanged drops larger numbers before its
// switch, so a new element above 30 needs that test changed as well.
constexpr int kExtDskElementEnable = 30;

constexpr int kExtDskSlot = 8;
// The one sync status that counts as good: the table shows "Native", the connector turns green and
// the input's errors are removed.
constexpr int kExtDskSyncValid = 2;

// Geometry (page coordinates).
constexpr int kExtDskSlotX = 10, kExtDskSlotY = 5, kExtDskSlotWidth = 100, kExtDskSlotBottomGap = 6;
constexpr int kExtDskTableGap = 15, kExtDskTableY = 5, kExtDskTableWidth = 500, kExtDskTableHeight = 80;
constexpr int kExtDskRowHeight = 28;
constexpr int kExtDskSyncPanelY = 295, kExtDskSyncPanelHeight = 140;
constexpr int kExtDskSyncBoxOffset = 30, kExtDskSyncBoxWidth = 140, kExtDskSyncBoxHeight = 70;
constexpr int kExtDskSyncBoxSpacing = 4;

const char* const kExtDskSyncButtonTexts[] = {"Sync\nMode", "Refresh\nSync"};

} // namespace

SystemExtDSKScreen::SystemExtDSKScreen(QWidget* parent) : MenuScreen(parent) {
    // Comes first because the EnumValue objects below, and those in the tool bar table, refer to
    // these enumerations by name. The input store and m_evSyncMode must also be ready before
    // createControls, which puts the sync mode on its button.
    registerInputEnumTables(kExtDskEnums);
    m_evDSKOnOff = EnumValue(QStringLiteral("DSKOnOff"), 0);
    m_evFreezeOnOff = EnumValue(QStringLiteral("FreezeOnOff"), 0);
    m_evFreezeType = EnumValue(QStringLiteral("FreezeType"), 0);
    m_evSyncMode = EnumValue(QStringLiteral("SyncMode"), 0);
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_EXT_DSK_SETUP));
    pagePrompt = QString::fromLatin1(kExtDskInputs[0].prompt);
    setObjectName(QStringLiteral("SystemExtDSKScreen"));
    createProperties();
    createControls();
}

SystemExtDSKScreen::~SystemExtDSKScreen() {
    // The Property objects are made with plain new and given no parent, so the page has to delete
    // them itself.
    for (QList<Property*>& list : m_vecInputProperties)
        qDeleteAll(list);
}

MenuScreen::ButtonData* SystemExtDSKScreen::getHorizToolBarData(int* count) {
    if (count)
        *count = kExtDskToolBarButtons;
    return extDskToolBarTable();
}

// Gives each input its own three values, so switching inputs does not mix them. It must run only
// once: a second run would append duplicates, and inputPropertyObject would still find the first
// ones.
void SystemExtDSKScreen::createProperties() {
    for (QList<Property*>& list : m_vecInputProperties) {
        for (const char* name : kExtDskPropertyNames)
            list.append(new Property(name, name, QVariant(0), QVariant(), QVariant(), QVariant()));
    }
}

void SystemExtDSKScreen::createControls() {
    hasKnobsToolbar = true;
    MenuScreen::createControls();
    setupTable();

    // Without a touch-screen window the cast gives null and none of these connections are made,
    // but the page is still built.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalInputSlotChanged, this, &SystemExtDSKScreen::slotCardInfoChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &SystemExtDSKScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemExtDSKScreen::onSlotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalOutSettingChanged, this, &SystemExtDSKScreen::slotOutSettingChanged);
        // The sync buttons depend on the reference as much as on the output lock.
        connect(window, &TouchScreenWindow::signalVidRefSettingChanged, this,
                &SystemExtDSKScreen::slotOutSettingChanged);
    }

    // A click on a connector in the drawing runs the same method as a row picked in the table.
    // SLOT names it as text that is resolved at run time, so a renamed slot would still compile
    // but no longer connect.
    m_pFrameSlot = new FrameSlot(this, this, SLOT(onNewConnectorClicked(int)));
    m_pFrameSlot->topLabel()->setText(QStringLiteral("Slot%1").arg(kExtDskSlot));
    // While the slot has no card, usableCard gives null and the methods that colour or select
    // connectors leave that step out.
    m_pFrameSlot->setSlotCardAvailable(false);
    m_pFrameSlot->setSlotNumber(kExtDskSlot);
    m_pFrameSlot->doSlotCardStatusChanged();

    m_pSyncTitle = new TitleBar(this);
    m_pSyncTitle->setText(QStringLiteral("Sync"));
    m_pSyncTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pSyncTitle->setMargin(6);
    m_pSyncTitle->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));
    m_pSyncTitle->setBackgroundBrush(AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor")));
    Utils::setWidgetBackColor(m_pSyncTitle, AppSettings::colorValue(QStringLiteral("MenuScreen/BackColor")));
    m_pSyncTitle->setTextColor(Colors::white);
    // Stays hidden until onShow or the first choice of an input shows it.
    m_pSyncTitle->hide();

    m_pSyncBox = new ToolBox(this);
    m_pSyncBox->setNoBackground(true);
    m_pSyncBox->setColumns(2);
    m_pSyncBox->setRows(1);
    m_pSyncBox->setSpacingX(kExtDskSyncBoxSpacing);
    m_pSyncBox->setSpacingY(kExtDskSyncBoxSpacing);
    // syncButton finds a button by its place in the box, so the order of the two texts has to
    // agree with kSyncMode and kRefreshSync.
    for (int i = 0; i < 2; ++i) {
        auto* button = new TouchButton(nullptr);
        button->setText(QString::fromLatin1(kExtDskSyncButtonTexts[i]));
        button->setTag(i);
        button->setBackColor(Colors::functionButtonColor);
        button->setTextColor(Colors::white);
        button->setFont(AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont")));
        m_pSyncBox->addButton(button, false);
    }
    TouchButton* syncMode = syncButton(kSyncMode);
    syncMode->setBehavior(TouchButton::PopUp);
    syncMode->setListOpenedFor([this] { return openedForSelection(); });
    syncMode->setIsValueButton(true);
    syncMode->setValueBackColor(Colors::blue);
    syncMode->setValueTextColor(Colors::white);
    // Set before valueChanged is connected, so the starting mode cannot reach
    // onSyncButtonValueChanged and be sent to the frame as an operator's choice.
    syncMode->setValue(QVariant(m_evSyncMode));
    connect(syncMode, qOverload<QVariant>(&TouchButton::valueChanged), this,
            &SystemExtDSKScreen::onSyncButtonValueChanged);
    connect(syncButton(kRefreshSync), &TouchButton::clicked, this, &SystemExtDSKScreen::onRefreshSyncButtonClicked);
    m_pSyncBox->finishedAddingButtons();
    m_pSyncBox->hide();
    // The starting mode is 0 and not Auto, so Refresh Sync begins hidden even after the box itself
    // is shown.
    updateRefreshSyncVisible(static_cast<FrameSyncMode>(m_evSyncMode.value()));

    setFreezeTypeEnabled();
}

// Fills in just the fixed parts, the headers, colours and input names. The other cells get their
// text from updateTable and slotCardInfoChanged.
void SystemExtDSKScreen::setupTable() {
    m_pInputTable = new CustomQTable(kInputs, kExtDskColumnCount, this);
    QStringList headers;
    for (const ExtDskColumn& column : kExtDskColumns)
        headers.append(QString::fromLatin1(column.header));
    m_pInputTable->setHorizontalHeaderLabels(headers);
    m_pInputTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pInputTable->resize(kExtDskTableWidth, kExtDskTableHeight);
    m_pInputTable->verticalHeader()->hide();
    m_pInputTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pInputTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    m_pInputTable->changeAllRowHeights(kExtDskRowHeight);
    for (int column = 0; column < kExtDskColumnCount; ++column) {
        m_pInputTable->setColumnWidth(column, kExtDskColumns[column].width);
        m_pInputTable->setColumnColors(column, kExtDskColumns[column].back, kExtDskColumns[column].text);
    }
    for (int row = 0; row < kInputs; ++row) {
        // QTableWidget gives null for a cell without an item, hence the test.
        if (QTableWidgetItem* item = m_pInputTable->item(row, kExtDskNameColumn)) {
            item->setText(QString::fromLatin1(kExtDskInputs[row].name));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Connected after the rows are filled: a selection leads to onNewConnectorClicked, which uses
    // the sync title without a null check, and createControls makes that title only after this
    // method.
    connect(m_pInputTable, &QTableWidget::currentCellChanged, this, &SystemExtDSKScreen::slotTableSelectedState);
}

void SystemExtDSKScreen::doLayout() {
    MenuScreen::doLayout();
    const int toolBarHeight = hToolBar() ? hToolBar()->height() : 0;
    // The slot drawing takes the height left above the tool bar. With a client height of 500 and a
    // tool bar of 60, slotBottom is 500 - 60 - 6 = 434 and the slot is 434 - 5 = 429 high.
    const int slotBottom = clientRect().height() - toolBarHeight - kExtDskSlotBottomGap;
    if (m_pFrameSlot)
        m_pFrameSlot->setGeometry(kExtDskSlotX, kExtDskSlotY, kExtDskSlotWidth, slotBottom - kExtDskSlotY);
    // 10 + 100 + 15 = 125: the table and the sync panel share this left edge, so a wider slot
    // moves both.
    const int tableX = kExtDskSlotX + kExtDskSlotWidth + kExtDskTableGap;
    if (m_pInputTable)
        m_pInputTable->setGeometry(tableX, kExtDskTableY, kExtDskTableWidth, kExtDskTableHeight);
    if (m_pSyncTitle)
        m_pSyncTitle->setGeometry(tableX, kExtDskSyncPanelY, kExtDskTableWidth, kExtDskSyncPanelHeight);
    if (m_pSyncBox) {
        // The box comes to (155, 325), inside the title bar's rectangle, which starts at (125,
        // 295) and is 500 by 140. Raising it keeps the buttons in front of the title bar.
        m_pSyncBox->setGeometry(tableX + kExtDskSyncBoxOffset, kExtDskSyncPanelY + kExtDskSyncBoxOffset,
                                kExtDskSyncBoxWidth, kExtDskSyncBoxHeight);
        m_pSyncBox->raise();
    }
}

void SystemExtDSKScreen::onShow() {
    MenuScreen::onShow();
    if (FrameCard* card = usableCard())
        card->setSelectedInput(kCutConnector, 0);
    // Every show starts on the cut input, even when the fill input was picked last time.
    m_sDevice.clear();
    // Sets m_sDevice, the prompt, the table row and the value buttons together, so the page never
    // opens with parts of two inputs on it.
    onNewConnectorClicked(kCutConnector);
    // updateTable returns at once on a page that is not active, so format and sync changes
    // reported in the meantime reach the cells here.
    updateTable();
    if (KnobsToolBar* knobs = knobsToolbar()) {
        for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
            knobs->knobButton(i)->hide();
    }
    m_pSyncTitle->show();
    m_pSyncBox->show();
    m_pSyncBox->raise();
}

// ---- helpers ---------------------------------------------------------------------------------------------------

TouchButton* SystemExtDSKScreen::syncButton(int index) const {
    // Null before createControls has made the box and for an index it does not hold, so callers
    // that may run early or use a free index test the result.
    if (m_pSyncBox == nullptr)
        return nullptr;
    const QList<TouchButton*> buttons = m_pSyncBox->buttons();
    return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

TouchButton* SystemExtDSKScreen::toolBarButton(int index) const {
    if (!hToolBar())
        return nullptr;
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

// Treats a slot without a card, and one that shows its placeholder, alike as null, so callers have
// a single case to test before touching connectors.
FrameCard* SystemExtDSKScreen::usableCard() const {
    if (m_pFrameSlot == nullptr || !m_pFrameSlot->cardAvailable())
        return nullptr;
    FrameCard* card = m_pFrameSlot->currentCard();
    return card == m_pFrameSlot->placeholder() ? nullptr : card;
}

// Counts from 1: 1 is the cut input, 2 the fill input and 0 no choice yet. This is the numbering
// of the input argument in slotCardInfoChanged, one more than the table row.
int SystemExtDSKScreen::selectedInput() const {
    for (int row = 0; row < kInputs; ++row) {
        if (!m_sDevice.isEmpty() && m_sDevice == getDSKDeviceString(kExtDskInputs[row].cut))
            return row + 1;
    }
    return 0;
}

QVariant SystemExtDSKScreen::selectedItem() const {
    // An input counts as selected item only while there is a real card; otherwise the result is an
    // invalid QVariant.
    if (m_sDevice.isEmpty() || usableCard() == nullptr)
        return {};
    return m_sDevice;
}

Property* SystemExtDSKScreen::inputPropertyObject(int row, const QString& name) const {
    if (row < 0 || row >= kInputs)
        return nullptr;
    for (Property* property : m_vecInputProperties[row]) {
        if (property->name() == name)
            return property;
    }
    return nullptr;
}

int SystemExtDSKScreen::inputProperty(int row, const QString& name) const {
    const Property* property = inputPropertyObject(row, name);
    // -1 stands for an unknown row or name. EnumValue::isValid turns it down in
    // onNewConnectorClicked, so the button keeps what it showed.
    return property ? property->value().toInt() : -1;
}

// ---- selection -------------------------------------------------------------------------------------------------

void SystemExtDSKScreen::onNewConnectorClicked(int connector) {
    // The card has other connectors too; a click on one of them leaves the selection unchanged.
    if (connector != kCutConnector && connector != kFillConnector)
        return;
    const int row = connector - kCutConnector;
    const ExtDskInput& input = kExtDskInputs[row];
    if (FrameCard* card = usableCard())
        card->setSelectedInput(connector, 0);
    // From here on the save and restore, value and sync buttons send to this input, and reports
    // for the other one no longer change the value buttons.
    m_sDevice = getDSKDeviceString(input.cut);
    setPagePrompt(QString::fromLatin1(input.prompt));
    m_pSyncTitle->show();
    for (int index : {kSaveSettings, kRestoreSaved, kRestoreDefault}) {
        if (TouchButton* button = toolBarButton(index))
            button->show();
    }
    // selectRow changes the current cell, and currentCellChanged would lead through
    // slotTableSelectedState back into this method. Signals are blocked for that moment, and the
    // earlier blocking state is put back in case a caller had already blocked them.
    if (m_pInputTable->currentRow() != row) {
        const bool blocked = m_pInputTable->blockSignals(true);
        m_pInputTable->selectRow(row);
        m_pInputTable->blockSignals(blocked);
    }
    setUpKnobsToolBar();

    // The selected input's last known values onto the value buttons; a value that is no member is skipped.
    struct Load {
        const QString& property;
        const char* enumName;
        EnumValue* stored;
        int index;
    };
    // Ties each stored property to its enumeration, the member that mirrors it and its tool bar
    // button, so one loop can load all three.
    const Load loads[] = {{kExtDskEnable, "DSKOnOff", &m_evDSKOnOff, kErrorReporting},
                          {kExtDskFreeze, "FreezeOnOff", &m_evFreezeOnOff, kFreeze},
                          {kExtDskFreezeType, "FreezeType", &m_evFreezeType, kFreezeMode}};
    for (const Load& load : loads) {
        const EnumValue value(QString::fromLatin1(load.enumName), inputProperty(row, load.property));
        if (!EnumValue::isValid(value))
            continue;
        *load.stored = value;
        if (TouchButton* button = toolBarButton(load.index))
            button->setValue(QVariant(value));
    }
}

void SystemExtDSKScreen::slotTableSelectedState(int currentRow, int, int, int) {
    // A cleared selection picks nothing.
    if (currentRow < 0)
        return;
    // Picking a row goes through the connector path, so the drawing, prompt and buttons follow the
    // table.
    onNewConnectorClicked(currentRow == 0 ? kCutConnector : kFillConnector);
}

void SystemExtDSKScreen::setUpKnobsToolBar() {
    // No knob is bound on this page: the bar shows with its knobs hidden.
    if (KnobsToolBar* knobs = knobsToolbar()) {
        knobs->show();
        for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
            knobs->knobButton(i)->hide();
    }
}

// Nothing to pass on, as setUpKnobsToolBar hides every knob.
void SystemExtDSKScreen::onKnobButtonValueChanged(QVariant) {}

// ---- tool bar and sync buttons ---------------------------------------------------------------------------------

void SystemExtDSKScreen::onHorizToolBarClicked() {
    // sender() is null when the method is called directly and not by a signal, and then there is
    // no button to act on.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    if (index == kInfo) {
        const int row = m_pInputTable->currentRow() == 0 ? 0 : 1;
        putUpMessage(QString(), QString::fromLatin1(kExtDskInputs[row].legendTitle), eSeverityNoteSignalLegend, true);
        return;
    }
    if (index == kBack) {
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)), nullptr);
        return;
    }
    // Info and Back have already returned. A button without an entry here, such as a value button,
    // sends nothing from this method; its value goes through onHorizToolBarValueChanged.
    for (const ExtDskSaveRestore& entry : kExtDskSaveRestore) {
        if (entry.index == index)
            DUZUtilities::FrameSetValue(m_sDevice, QString::fromLatin1(prop::InSaveRestore), QVariant(entry.value));
    }
}

void SystemExtDSKScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    const int index = button->tag().toInt();
    const int member = EnumValue(value.toStringList()).value();
    const int row = m_pInputTable->currentRow() == 0 ? 0 : 1;
    // The second string of the value's list is the enumeration's name. value(1) gives an empty
    // string and does not fail when the list is shorter, and that matches no entry.
    const QString enumName = value.toStringList().value(1);
    for (const ExtDskValueButton& entry : kExtDskValueButtons) {
        // Both the button and the enumeration have to fit, so a value of another type arriving
        // from the right button is not sent.
        if (entry.index != index || enumName != QLatin1String(entry.enumName))
            continue;
        // The two on/off buttons send a number; the freeze type goes as its decimal text.
        const bool freezeType = index == kFreezeMode;
        // An on/off member is reduced to 0 or 1, while the freeze type keeps its own number.
        const int stored = freezeType ? member : (member != 0 ? 1 : 0);
        // Stored before the frame answers, so going to the other input and back shows the new
        // choice. takeControllerState puts the frame's value back if the choice was never taken.
        if (Property* property = inputPropertyObject(row, QString::fromLatin1(entry.propertyName)))
            property->setValue(QVariant(stored));
        if (freezeType) {
            m_evFreezeType = EnumValue(value.toStringList());
            DebugPrintf("FreezeTypeButton %d", member);
        } else if (index == kFreeze) {
            m_evFreezeOnOff = EnumValue(value.toStringList());
        } else {
            m_evDSKOnOff = EnumValue(value.toStringList());
        }
        // Switching Freeze on sends the number 1; a freeze type with member value 2 goes out as
        // the text "2".
        const QVariant sent = freezeType ? QVariant(QString::number(member)) : QVariant(stored);
        DUZUtilities::FrameSetValue(m_sDevice, QString::fromLatin1(entry.sendProperty), sent);
    }
}

void SystemExtDSKScreen::onSyncButtonValueChanged(QVariant value) {
    if (EnumValue::isValid(value)) {
        const EnumValue mode(value.toStringList());
        // A value of some other enumeration must not replace the mode, whose number is sent below
        // and also decides whether Refresh Sync is shown.
        if (mode.type() != nullptr && mode.type()->name() == QLatin1String("SyncMode"))
            m_evSyncMode = mode;
    }
    DUZUtilities::FrameSetValue(m_sDevice, QString::fromLatin1(prop::ING_FrameSyncMode),
                                QVariant(m_evSyncMode.value()));
}

void SystemExtDSKScreen::onRefreshSyncButtonClicked(bool) {
    DUZUtilities::FrameSetValue(m_sDevice, QString::fromLatin1(prop::ING_RefreshSyncMode), QVariant(QString()));
}

// A choice sent but never taken (the link dropped first, or the frame began initialising, and the frame's report
// after it matched what was known) is reported to no page: the value buttons start again from the frame's last
// reported values, and the reports that follow change them as usual.
void SystemExtDSKScreen::takeControllerState() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    // Both inputs are refreshed, not just the shown one, so that a later change of input loads the
    // frame's values and not a choice that was dropped.
    for (int row = 0; row < kInputs; ++row) {
        const CardDSKExtInfo* record = data->getDSKExtCard(row);
        if (record == nullptr)
            continue;
        // The row is in range and createProperties made these three names for every row, so the
        // lookup finds an object.
        inputPropertyObject(row, kExtDskEnable)->setValue(QVariant(record->iEnable));
        inputPropertyObject(row, kExtDskFreeze)->setValue(QVariant(record->bFreezeMode ? 1 : 0));
        inputPropertyObject(row, kExtDskFreezeType)->setValue(QVariant(record->iFreezeType));
    }
    // The input shown, or the cut input, which every show starts on.
    const bool active = MenuScreen::_activeMenuScreen == this;
    // Gives row 1 only for an active page with the fill input selected. An inactive page gets row
    // 0, the input onShow will select.
    const int shown = active && selectedInput() == 2 ? 1 : 0;
    const CardDSKExtInfo* record = data->getDSKExtCard(shown);
    // A missing record is given the mode -1, which is no member, so the method returns with the
    // sync buttons unchanged.
    const EnumValue mode(QStringLiteral("SyncMode"), record != nullptr ? record->iFrameSyncMode : -1);
    if (!EnumValue::isValid(mode))
        return;
    m_evSyncMode = mode;
    if (TouchButton* button = syncButton(kSyncMode))
        button->setValue(QVariant(m_evSyncMode));
    updateRefreshSyncVisible(static_cast<FrameSyncMode>(m_evSyncMode.value()));
    // Runs the normal selection path again, which copies the refreshed store to the value buttons.
    // An inactive page can wait, as onShow makes the same call.
    if (active)
        onNewConnectorClicked(kCutConnector + shown);
}

void SystemExtDSKScreen::updateRefreshSyncVisible(FrameSyncMode mode) {
    TouchButton* refresh = syncButton(kRefreshSync);
    if (refresh == nullptr)
        return;
    // 2 is Auto, the third member of SyncMode and the only mode in which Refresh Sync is offered.
    if (static_cast<int>(mode) == 2) {
        refresh->show();
        refresh->raise();
    } else {
        refresh->hide();
    }
}

// The freeze type chooses between a frame and one of its fields, and only interlaced video has
// separate fields. While the native format is unknown the button stays disabled too.
void SystemExtDSKScreen::setFreezeTypeEnabled() {
    ISBCDataInterface* data = GetDUZData();
    const VideoFormatContainer* format = data ? data->getNativeFormat() : nullptr;
    if (TouchButton* button = toolBarButton(kFreezeMode))
        button->setEnabled(format != nullptr && format->IsInterlaced());
}

void SystemExtDSKScreen::slotOutSettingChanged() {
    ISBCDataInterface* data = GetDUZData();
    const OutputInfo* output = data ? data->getOutputInfo() : nullptr;
    const VidRefInfo* reference = data ? data->getVidRefInfo() : nullptr;
    // Locked takes both a vertical lock on the output and a reference type other than 0. If either
    // record is missing the result is false and the sync buttons stay enabled.
    const bool locked = output != nullptr && reference != nullptr && output->iVLock != 0 && reference->iRefType != 0;
    for (int i = 0; i < 2; ++i) {
        if (TouchButton* button = syncButton(i))
            button->setEnabled(!locked);
    }
}

// ---- table and sync status -------------------------------------------------------------------------------------

void SystemExtDSKScreen::updateTable() {
    // Fills the Format and Sync Mode cells from the frame's records, only while the page is the
    // active one; onShow calls it to catch up.
    if (MenuScreen::_activeMenuScreen != this)
        return;
    ISBCDataInterface* data = GetDUZData();
    for (int row = 0; data != nullptr && row < kInputs; ++row) {
        const CardDSKExtInfo* record = data->getDSKExtCard(row);
        if (record == nullptr)
            continue;
        QString format;
        // An input with error reporting off keeps an empty Format cell. With it on, status 2 reads
        // "Native" and any other status "Error".
        if (record->iEnable != 0)
            format = record->connector.iSyncStatus == kExtDskSyncValid ? QStringLiteral("Native")
                                                                        : QStringLiteral("Error");
        QString sync;
        // The tests guard the array indexes. Mode 1 gives "Minimum Delay"; mode 2 with hardware
        // mode 0 gives "Auto: Frame Sync", and with an unknown hardware mode plain "Auto". Any
        // other mode leaves the cell empty.
        if (record->iFrameSyncMode == 0 || record->iFrameSyncMode == 1)
            sync = QString::fromLatin1(kExtDskSyncTexts[record->iFrameSyncMode]);
        else if (record->iFrameSyncMode == 2)
            sync = record->iHwFrameSyncMode == 0 || record->iHwFrameSyncMode == 1
                       ? QString::fromLatin1(kExtDskAutoTexts[record->iHwFrameSyncMode])
                       : QStringLiteral("Auto");
        m_pInputTable->item(row, kExtDskFormatColumn)->setText(format);
        m_pInputTable->item(row, kExtDskSyncColumn)->setText(sync);
    }
}

// Brings an input's connector colour and its two error messages into line with its record. The
// index is the table row; one that is out of range or has no record changes nothing.
void SystemExtDSKScreen::refreshConnectorSyncStatus(int index) {
    ISBCDataInterface* data = GetDUZData();
    if (index < 0 || index >= kInputs || data == nullptr)
        return;
    const CardDSKExtInfo* record = data->getDSKExtCard(index);
    if (record == nullptr)
        return;
    const ExtDskInput& input = kExtDskInputs[index];
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    const QString none;
    const bool enabled = record->iEnable == 1;
    // Switching error reporting off withdraws both messages at once, whatever the sync status is;
    // otherwise an old error would stay up with nothing left to clear it.
    if (errors != nullptr && record->iEnable == 0) {
        errors->removeError(input.lossOfSignal, none, none, none);
        errors->removeError(input.invalid, none, none, none);
    }
    // May be null. The colour is then skipped, but the error messages are still handled, since
    // they do not depend on the drawing.
    FrameCard* card = usableCard();
    switch (record->connector.iSyncStatus) {
    case 0:
    case 1: {
        // Status 0 means no signal and 1 an invalid one. Both turn the connector red, and only the
        // message differs; removing the opposite one leaves the input with a single error when it
        // goes from one state to the other.
        const bool lost = record->connector.iSyncStatus == 0;
        if (card)
            card->setConnectorState(input.connector, FrameCard::ConnectorRed);
        if (errors != nullptr && enabled) {
            errors->postError(lost ? input.lossOfSignal : input.invalid);
            errors->removeError(lost ? input.invalid : input.lossOfSignal, none, none, none);
        }
        break;
    }
    case kExtDskSyncValid:
        // The colour follows the signal even with error reporting off; only the messages depend on
        // enabled.
        if (card)
            card->setConnectorState(input.connector, FrameCard::ConnectorGreen);
        if (errors != nullptr && enabled) {
            errors->removeError(input.lossOfSignal, none, none, none);
            errors->removeError(input.invalid, none, none, none);
        }
        break;
    // An unknown status keeps the colour and the messages as they are.
    default:
        break;
    }
}

// ---- reports ---------------------------------------------------------------------------------------------------

void SystemExtDSKScreen::onSlotFrameValueChanged(QString dev, QString propertyName, QString) {
    if (propertyName == QLatin1String(prop::OS_Format)) {
        // A new output format can change between interlaced and progressive, which decides whether
        // the Freeze Mode button is usable.
        setFreezeTypeEnabled();
        return;
    }
    const QStringList fields = dev.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (propertyName == QLatin1String(prop::INC_SyncStatus)) {
        // The device text is split at spaces: the first field is the module and the third the
        // input, counted from 1. A third field of "2" becomes index 1, the fill input; text that
        // is no number becomes -1, which refreshConnectorSyncStatus turns down.
        if (fields.size() >= 3 && fields.at(0).toInt() == MODULE_ME) {
            updateTable();
            refreshConnectorSyncStatus(fields.at(2).toInt() - 1);
        }
        return;
    }
    // The sync reports above concern both inputs and had to come first; from here on only the
    // selected input's reports matter.
    if (m_sDevice.isEmpty() || dev != m_sDevice)
        return;
    if (propertyName.startsWith(QLatin1String(prop::INV_))) {
        for (const char* word : {"Bright", "Contrast", "Hue", "Saturation"}) {
            if (propertyName.contains(QLatin1String(word))) {
                setUpKnobsToolBar();
                break;
            }
        }
        return;
    }
    // The temporary strings live until the end of the whole call, so the character pointers stay
    // valid while DebugPrintf uses them.
    DebugPrintf("SystemExtDSKScreen::onSlotFrameValueChanged- %s %s not handled", dev.toStdString().c_str(),
                propertyName.toStdString().c_str());
}

void SystemExtDSKScreen::slotCardInfoChanged(SlotNumber slot, int input, eCardInputElement element) {
    const int number = static_cast<int>(element);
    ISBCDataInterface* data = GetDUZData();
    if (static_cast<int>(slot) != kExtDskSlot || number > kExtDskElementEnable || data == nullptr)
        return;
    // Reports count inputs from 1 and the page's arrays from 0. The range is checked before the
    // record is fetched, so the cases below can use row freely.
    const int row = input - 1;
    const CardDSKExtInfo* record = row >= 0 && row < kInputs ? data->getDSKExtCard(row) : nullptr;
    if (record == nullptr)
        return;
    // The value buttons and the sync buttons show the selected input only.
    const bool selected = selectedInput() == input;
    switch (number) {
    case kExtDskElementSyncMode: {
        // The sync mode and the Refresh Sync button follow the last report of either input; the Sync Mode button
        // shows only the selected input's.
        const EnumValue mode(QStringLiteral("SyncMode"), record->iFrameSyncMode);
        if (EnumValue::isValid(mode)) {
            m_evSyncMode = mode;
            if (selected) {
                if (TouchButton* button = syncButton(kSyncMode))
                    button->setValue(QVariant(m_evSyncMode));
            }
        }
        updateTable();
        // Uses the stored mode, so a report that holds no valid mode leaves Refresh Sync as the
        // previous mode set it.
        updateRefreshSyncVisible(static_cast<FrameSyncMode>(m_evSyncMode.value()));
        break;
    }
    // The hardware's mode appears only in the "Auto: ..." text of the Sync Mode cell, so no button
    // changes.
    case kExtDskElementHwSyncMode:
        updateTable();
        break;
    case kExtDskElementFreezeType: {
        const EnumValue value(QStringLiteral("FreezeType"), record->iFreezeType);
        // Leaves before the store is touched, so a number that is no member replaces neither the
        // stored value nor the button's.
        if (!EnumValue::isValid(value))
            break;
        inputPropertyObject(row, kExtDskFreezeType)->setValue(QVariant(record->iFreezeType));
        if (selected) {
            m_evFreezeType = value;
            if (TouchButton* button = toolBarButton(kFreezeMode))
                button->setValue(QVariant(value));
        }
        break;
    }
    case kExtDskElementFreeze: {
        // The flag becomes 0 or 1, both members of FreezeOnOff, so no validity test is needed
        // here. The store is updated for either input, the button for the selected one only.
        const EnumValue value(QStringLiteral("FreezeOnOff"), record->bFreezeMode ? 1 : 0);
        inputPropertyObject(row, kExtDskFreeze)->setValue(QVariant(value.value()));
        if (selected) {
            m_evFreezeOnOff = value;
            if (TouchButton* button = toolBarButton(kFreeze))
                button->setValue(QVariant(value));
        }
        break;
    }
    case kExtDskElementEnable: {
        const EnumValue value(QStringLiteral("DSKOnOff"), record->iEnable);
        if (!EnumValue::isValid(value))
            break;
        if (selected) {
            m_evDSKOnOff = value;
            if (TouchButton* button = toolBarButton(kErrorReporting))
                button->setValue(QVariant(value));
        }
        inputPropertyObject(row, kExtDskEnable)->setValue(QVariant(record->iEnable));
        // This cell is written straight from the report, even while the page is not active,
        // because updateTable does not fill the Error Reporting column.
        m_pInputTable->item(row, kExtDskErrorColumn)
            ->setText(record->iEnable == 1 ? QStringLiteral("On") : QStringLiteral("Off"));
        updateTable();
        // Switching reporting on or off has to act on messages already up: off removes them, and
        // on posts the error for the status that already holds, without waiting for a new sync
        // report.
        refreshConnectorSyncStatus(row);
        break;
    }
    default:
        break;
    }
}

void SystemExtDSKScreen::slotCardStatusChanged(SlotNumber slot) {
    if (static_cast<int>(slot) != kExtDskSlot)
        return;
    // Has to run before usableCard is asked, because it can change which card the slot shows.
    m_pFrameSlot->doSlotCardStatusChanged();
    FrameCard* card = usableCard();
    if (card == nullptr)
        return;
    // Only the two DSK inputs are this page's: every other connector is drawn unusable.
    for (int connector = 0; connector < card->getConnectorCount(); ++connector)
        card->setConnectorState(connector, connector == kCutConnector || connector == kFillConnector
                                               ? FrameCard::ConnectorWhite
                                               : FrameCard::ConnectorGrey);
    // The new colours start from white, so a connector shows neither good nor bad until the next
    // call of refreshConnectorSyncStatus for it.
    card->update();
    // Puts the selection mark back on the card. With nothing selected yet, selectedInput gives 0
    // and the cut connector is marked, the same one onShow starts on.
    card->setSelectedInput(selectedInput() == 2 ? kFillConnector : kCutConnector, 0);
}

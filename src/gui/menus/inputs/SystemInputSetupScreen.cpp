// The input setup page: table, slot drawings, selection, tool bar and prompt. What it does on frame reports, the
// connector colours, the input errors and the colour legend are in SystemInputSetupScreenSync.cpp.
#include "gui/menus/inputs/SystemInputSetupScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/Stub.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/InputEnumTables.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QDebug>
#include <QHeaderView>
#include <QStringList>

#include <utility>

namespace {

// Sizes the tool bar table and is the count that getHorizToolBarData hands out, so the two always
// agree. An entry's place in the table matters as well: the same constants (kFreeze, kBack and so
// on) pick a button by position in toolBarButton and are compared with the button's tag in the
// handlers.
constexpr int kInputToolBarButtons = 10;

// Every member of the page's enumerations: function-button face, white text.
const InputEnumTable kInputEnums[] = {
    {"FreezeMode", {{"Off", "Off", "Off"}, {"On", "On", "On"}, {}}, 2},
    {"ErrorMode", {{"Off", "Off", "Off"}, {"On", "On", "On"}, {}}, 2},
    {"FreezeType", {{"Frame", "Frame", "Frame"}, {"Field1", "Field\n1", "Field 1"}, {"Field2", "Field\n2", "Field 2"}},
     3},
    // No control of the page uses it; it is registered all the same.
    {"InputMode", {{"Native", "Native", "Native"}, {"Universal", "Universal", "Universal"}, {}}, 2},
};

// Built once for the program and never destroyed; a name another page registered already is left as it is.
void registerInputSetupEnums() {
    registerInputEnumTables(kInputEnums);
}

// Fills one table entry. The third field follows from the value: an entry given {} holds an
// invalid QVariant and gets false, while one given an EnumValue gets true. The hover, check and
// similar flags that this page does not vary are fixed here as false.
MenuScreen::ButtonData inputButton(int behavior, const char* text, QVariant value, QColor valueBack,
                                   QColor valueText, QColor back, QColor textColour, bool visible = true) {
    return {behavior, visible, value.isValid(), false, false, false, value, text, valueBack, valueText, back,
            textColour};
}

// Built on the first call and shared by every instance of the page. The pointer returned is
// writable, so a change made through it stays for all later callers.
MenuScreen::ButtonData* inputToolBarTable() {
    static MenuScreen::ButtonData table[kInputToolBarButtons] = {
        inputButton(TouchButton::Click, "Map to", {}, Colors::yellow, Colors::black, Colors::functionButtonColor,
                    Colors::white),
        inputButton(TouchButton::Click, "Input\nName", {}, Colors::empty, Colors::empty, Colors::functionButtonColor,
                    Colors::white),
        inputButton(TouchButton::Click, "Un-map", {}, Colors::empty, Colors::empty, Colors::functionButtonColor,
                    Colors::white),
        inputButton(TouchButton::Toggle, "Freeze", QVariant(EnumValue(QStringLiteral("FreezeMode"), 0)),
                    QColor(Qt::cyan), Colors::black, Colors::functionButtonColor, Colors::white),
        inputButton(TouchButton::PopUp, "Freeze\nMode", QVariant(EnumValue(QStringLiteral("FreezeType"), 0)),
                    Colors::blue, Colors::white, Colors::functionButtonColor, Colors::white),
        inputButton(TouchButton::Toggle, "Error\nReporting", QVariant(EnumValue(QStringLiteral("ErrorMode"), 0)),
                    QColor(Qt::cyan), Colors::black, Colors::functionButtonColor, Colors::white),
        inputButton(TouchButton::Click, "Refresh\nAll\nSync", {}, Colors::empty, Colors::empty,
                    Colors::functionButtonColor, Colors::white),
        inputButton(TouchButton::Click, "", {}, Colors::empty, Colors::empty, Colors::empty, Colors::empty, false),
        inputButton(TouchButton::Click, "Setup", {}, Colors::empty, Colors::empty, Colors::subMenuButtonColor,
                    Colors::white),
        inputButton(TouchButton::Click, "Back", {}, Colors::empty, Colors::empty, Colors::subMenuButtonColor,
                    Colors::white),
    };
    return table;
}

// The table's columns: header and width.
struct InputTableColumn {
    const char* header;
    int width;
};
// The order must match the kInput...Column indexes used to address cells. The widths add up to the
// table's own width, 34 + 34 + 50 + 84 + 142 = 344, so widening a column means widening
// kInputTableWidth too.
constexpr InputTableColumn kInputColumns[] = {{"Slot", 34}, {"In", 34}, {"Map", 50}, {"Name", 84}, {"Format", 142}};
constexpr int kInputColumnCount = static_cast<int>(std::size(kInputColumns));

// Geometry of the page (page coordinates).
constexpr int kInputSlotX = 10, kInputSlotWidth = 50, kInputSlotTop = 5, kInputSlotBottomGap = 7;
constexpr int kInputTableGap = 8, kInputTableWidth = 344, kInputTableTop = 5, kInputRowHeight = 24;
constexpr int kInputTableMaxHeight = 360;
// The offset centres the square button under the table: 142 + 60 + 142 = 344, the table's width.
// At its tallest the table ends at 5 + 360 = 365, which leaves 11 pixels above the button.
constexpr int kInputInfoTop = 376, kInputInfoOffset = 142, kInputInfoSide = 60;

// Universal positions: channel 1 HD15, DVI, BNC; channel 2 BNC, DVI, HD15.
constexpr int kInputUniversalConnectorAt[6] = {CONNECTOR_HD15, CONNECTOR_DVI, CONNECTOR_BNC,
                                          CONNECTOR_BNC,  CONNECTOR_DVI, CONNECTOR_HD15};

// Serves the prompt only; an unknown type gives an empty name, so the prompt then ends after its
// comma.
const char* inputConnectorName(int connectorType) {
    switch (connectorType) {
    case CONNECTOR_BNC:
        return "BNC";
    case CONNECTOR_HD15:
        return "HD15";
    case CONNECTOR_DVI:
        return "DVI";
    default:
        return "";
    }
}

// Goes by the title drawn on the slot, not by getCardType; resetToDefaultSelector uses it beside
// the matching "UIC" test.
bool isNativeInputTitle(const FrameSlot* slot) {
    return slot->titleText().contains(QLatin1String("NIC"));
}

} // namespace

SystemInputSetupScreen::SystemInputSetupScreen(QWidget* parent) : MenuScreen(parent) {
    // Registration comes first because the EnumValue members below, and the tool bar table, refer
    // to these enumerations by name.
    registerInputSetupEnums();
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_INPUT));
    pagePrompt = QStringLiteral("Select Input and make adjustments");
    setObjectName(QStringLiteral("SystemInputSetupScreen"));
    m_vFreezeType = EnumValue(QStringLiteral("FreezeType"), 0);
    m_vFreezeMode = EnumValue(QStringLiteral("FreezeMode"), 0);
    m_vErrorMode = EnumValue(QStringLiteral("ErrorMode"), 0);
    hasKnobsToolbar = true;
    // A virtual call made in a constructor reaches this class's own createControls, even when the
    // object is of a derived class. An override further down is not run from here.
    createControls();
}

// The slots, the table and the info button are children of the page, and deleting a child takes it
// off its parent's list, so Qt does not delete it a second time. The sub screen is a child of the
// page's parent instead, so without its delete here it would outlive the page.
SystemInputSetupScreen::~SystemInputSetupScreen() {
    qDeleteAll(m_slots);
    m_slots.clear();
    delete m_pTable;
    delete m_pSubScreen;
    delete m_pInfoButton;
}

SystemInputSubScreen* SystemInputSetupScreen::subScreen() const {
    return m_pSubScreen;
}

MenuScreen::ButtonData* SystemInputSetupScreen::getHorizToolBarData(int* size) {
    if (size)
        *size = kInputToolBarButtons;
    return inputToolBarTable();
}

void SystemInputSetupScreen::createControls() {
    MenuScreen::createControls();
    createTable();

    // The knob counts rows from 1, so its value 1 stands for table row 0. The range set here
    // covers the whole table; refreshView narrows it to the rows that hold an input.
    if (KnobsToolBar* knobs = knobsToolbar()) {
        TouchButton* knob = knobs->knobButton(0);
        knob->setText(QStringLiteral("Scroll\nVert"));
        knob->setMinimum(1);
        knob->setMaximum(kTableRows);
        knob->setValue(1);
        knob->setToolTip(QStringLiteral("Input row "));
    }

    // Both a touch on a row and a turn of the scroll knob arrive through this signal.
    // updateTableSelection blocks it while it selects a row itself, so a selection made by the
    // page does not come back as one made by the operator.
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this, &SystemInputSetupScreen::slotTableSelectionChanged);
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        // The details of the mapping are dropped, since onUpdateBusMap takes no arguments;
        // refreshView makes the same call after it has laid out the rows.
        connect(window, &TouchScreenWindow::onBusInputMappingChanged, this,
                [this](int, int, SrcType, XPTInput, eTestPattern, unsigned, unsigned, unsigned, ModuleType, QString) {
                    onUpdateBusMap();
                });
        connect(window, &TouchScreenWindow::signalInputSlotChanged, this,
                &SystemInputSetupScreen::slotCardInfoChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemInputSetupScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemInputSetupScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemInputSetupScreen::slotEthernetSettingUpdated);
        connect(window, &TouchScreenWindow::signalPGMLockedOut, this, &SystemInputSetupScreen::onPGMLockedOut);
    }
    // The keyboard is one object shared by the pages, so its answers to other callers arrive here
    // too. onKeyboardDataReady sorts them out by caller name.
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this,
            &SystemInputSetupScreen::onKeyboardDataReady);

    for (int slot = 1; slot <= kInputSlots; ++slot) {
        // The connector click is named by the SLOT macro, as text. The compiler does not check it,
        // so renaming onNewConnectorClicked or changing its parameter would break the connection
        // at run time only.
        auto* frameSlot = new FrameSlot(this, this, SLOT(onNewConnectorClicked(int)));
        frameSlot->topLabel()->setText(QStringLiteral("Slot%1").arg(slot));
        // Each slot starts without a card. refreshView and usableCard pass over it until it is
        // marked available, so the page opens with no rows for it.
        frameSlot->setSlotCardAvailable(false);
        frameSlot->setSlotNumber(slot);
        frameSlot->doSlotCardStatusChanged();
        m_slots.insert(slot, frameSlot);
    }

    m_pInfoButton = new TouchButton(this);
    m_pInfoButton->setText(QStringLiteral("Info"));
    m_pInfoButton->setBackColor(Colors::functionButtonColor);
    m_pInfoButton->setTextColor(Colors::white);
    m_pInfoButton->setCheckable(false);
    connect(m_pInfoButton, &TouchButton::clicked, this, &SystemInputSetupScreen::onInfoButtonClicked);

    // Made a sibling of the page, not a child: Qt shows a child widget only while its parent is
    // visible, and this screen is shown in its own right by the "Setup" button.
    m_pSubScreen = new SystemInputSubScreen(parentWidget());
}

void SystemInputSetupScreen::createTable() {
    // All rows are created once and then reused. refreshView hides the ones without an input, and
    // the cells are written through item(), so the table has to keep an item in the cells of its
    // listed rows.
    m_pTable = new CustomQTable(kTableRows, kInputColumnCount, this);
    QStringList headers;
    for (const InputTableColumn& column : kInputColumns)
        headers.append(QString::fromLatin1(column.header));
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->resize(kInputTableWidth, kInputTableMaxHeight);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    for (int column = 0; column < kInputColumnCount; ++column)
        m_pTable->setColumnWidth(column, kInputColumns[column].width);
    for (int row = 0; row < kTableRows; ++row) {
        if (QTableWidgetItem* item = m_pTable->item(row, kInputFormatColumn))
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void SystemInputSetupScreen::doLayout() {
    MenuScreen::doLayout();
    const int bottom = hToolBar() ? hToolBar()->geometry().top() - kInputSlotBottomGap : height() - kInputSlotBottomGap;
    // The slots stand side by side by number: slot 1 starts at x = 10 and slot 3 at 10 + 50 * 2 =
    // 110. They reach down to 7 pixels above the tool bar, or above the page's foot when there is
    // no tool bar.
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it)
        it.value()->setGeometry(kInputSlotX + kInputSlotWidth * (it.key() - 1), kInputSlotTop, kInputSlotWidth,
                                bottom - kInputSlotTop);
    const int tableLeft = kInputSlotX + kInputSlotWidth * kInputSlots + kInputTableGap;
    if (m_pTable) {
        // The extra row height is for the header: 8 inputs give 24 * 8 + 24 = 216. From 14 inputs
        // on, the height stays at 360. Because it depends on the number of rows, refreshView runs
        // the layout again.
        const int height = std::min(kInputTableMaxHeight, kInputRowHeight * rowCount() + kInputRowHeight);
        m_pTable->setGeometry(tableLeft, kInputTableTop, kInputTableWidth, height);
    }
    if (m_pInfoButton)
        m_pInfoButton->setGeometry(tableLeft + kInputInfoOffset, kInputInfoTop, kInputInfoSide, kInputInfoSide);
}

void SystemInputSetupScreen::onShow() {
    MenuScreen::onShow();
    if (firstShow) {
        if (KnobsToolBar* knobs = knobsToolbar()) {
            for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
                knobs->knobButton(i)->hide();
        }
        resetToDefaultSelector();
        // resetToDefaultSelector sets up the tool bar itself when it finds a usable card. When it
        // finds none it leaves the slot at -1 without doing so, and this call makes up for it by
        // hiding the buttons that do not apply.
        if (m_iSelectedSlot <= 0)
            setUpHorizontalToolBar();
        firstShow = false;
    }
    // With its signals blocked the table would still highlight rows, but slotTableSelectionChanged
    // would not hear of it and the selected input would stay behind.
    m_pTable->blockSignals(false);
    refreshConnectorSyncStatus();
    updatePrompt();
}

void SystemInputSetupScreen::JoystickEvent(int x, int y, int z) {
    slotJoystickEvent(x, y, z);
}

// A joystick move changes nothing on this page.
void SystemInputSetupScreen::slotJoystickEvent(int, int, int) {}

// ---- device strings and positions ------------------------------------------------------------------------------

QString SystemInputSetupScreen::getDeviceString(int slot, int input) const {
    // The string reads "module slot input", with module 2 for a universal card, 1 for a native one
    // and 0 for anything else: input 2 of a universal card in slot 3 is "2 3 2". It is also the
    // key of m_rowMap, so after a change of card type the slot's old rows are no longer found
    // until refreshView builds the map again.
    if (slot <= 0)
        return QString();
    int module = 0;
    if (FrameSlot* frameSlot = m_slots.value(slot, nullptr)) {
        const ModuleType type = frameSlot->getCardType();
        module = type == MODULE_UNIVERSAL_INPUT ? 2 : type == MODULE_NATIVE_INPUT ? 1 : 0;
    }
    return QStringLiteral("%1 %2 %3").arg(module).arg(slot).arg(input);
}

QString SystemInputSetupScreen::getMsgDeviceString() const {
    // Adds the connector type as a fourth field to the three used for table rows. This longer form
    // addresses frame messages and identifies the input a keyboard was opened for; it is not a key
    // of m_rowMap. With no slot selected it is empty.
    if (m_iSelectedSlot <= 0)
        return QString();
    return getDeviceString(m_iSelectedSlot, selectedInputNumber()) + QStringLiteral(" %1").arg(m_iSelectedConnectorType);
}

// The inverse of kInputUniversalConnectorAt within one channel. The two channels are mirrored, so
// BNC is place 2 in channel 1 but place 0 in channel 2, and DVI is in the middle of both. An
// unknown type gives -1, which callers must handle before using it as a position.
int SystemInputSetupScreen::getUICInputForConn(int connectorType, int channel) {
    switch (connectorType) {
    case CONNECTOR_BNC:
        return channel == 1 ? 2 : 0;
    case CONNECTOR_HD15:
        return channel == 1 ? 0 : 2;
    case CONNECTOR_DVI:
        return 1;
    default:
        return -1;
    }
}

// Gives "slot position", where the position is the place on the card's drawing, counted from 0,
// and not the input number. An invalid variant means that nothing is selected.
QVariant SystemInputSetupScreen::selectedItem() const {
    if (m_iSelectedSlot < 0 || m_iSelectedIndex < 0)
        return {};
    return QStringLiteral("%1 %2").arg(m_iSelectedSlot).arg(m_iSelectedIndex);
}

// Turns the position on the drawing into the input number used for records and devices. Position 4
// is input 2 on a universal card, where three connectors share a channel, but input 5 on a native
// card, where each connector is an input of its own.
int SystemInputSetupScreen::selectedInputNumber() const {
    if (m_eSelectedModuleType == MODULE_UNIVERSAL_INPUT)
        return m_iSelectedIndex < kUniversalPositionsPerChannel ? 1 : 2;
    return m_iSelectedIndex + 1;
}

// Null covers an unknown slot, a slot whose card is not available and a slot without a drawing, so
// callers need a single test.
FrameCard* SystemInputSetupScreen::usableCard(int slot) const {
    FrameSlot* frameSlot = m_slots.value(slot, nullptr);
    if (frameSlot == nullptr || !frameSlot->cardAvailable())
        return nullptr;
    return frameSlot->currentCard();
}

TouchButton* SystemInputSetupScreen::toolBarButton(int index) const {
    if (!hToolBar())
        return nullptr;
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

// ---- table -----------------------------------------------------------------------------------------------------

void SystemInputSetupScreen::refreshView() {
    // The map is emptied first because the loop below takes the page's rowCount() as the next free
    // row. That count is of listed inputs and is not the table widget's own rowCount(), which
    // includes hidden rows.
    m_rowMap.clear();
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        for (int column = 0; column < m_pTable->columnCount(); ++column) {
            if (QTableWidgetItem* item = m_pTable->item(row, column))
                item->setText(QString());
        }
    }
    for (int slot = 1; slot <= kInputSlots; ++slot) {
        FrameSlot* frameSlot = m_slots.value(slot, nullptr);
        if (frameSlot == nullptr || !frameSlot->cardAvailable() || frameSlot->slotNumber() != slot)
            continue;
        const ModuleType type = frameSlot->getCardType();
        // Rows follow slot order. With a universal card in slot 1 and a native one in slot 2, "2 1
        // 1" and "2 1 2" take rows 0 and 1, and "1 2 1" to "1 2 8" take rows 2 to 9. Another card
        // type counts 0 inputs and gets no row.
        const int inputs = type == MODULE_NATIVE_INPUT ? 8 : type == MODULE_UNIVERSAL_INPUT ? 2 : 0;
        // Listing stops when the table is full. An input left out has no entry in m_rowMap, and
        // updateTable then returns without writing anything for it.
        for (int input = 1; input <= inputs && rowCount() < kTableRows; ++input) {
            const int row = rowCount();
            m_pTable->item(row, kInputSlotColumn)->setText(QString::number(slot));
            m_pTable->item(row, kInputInColumn)->setText(QString::number(input));
            m_rowMap.insert(getDeviceString(slot, input), row);
        }
    }
    for (int row = 0; row < m_pTable->rowCount(); ++row)
        m_pTable->setRowHidden(row, row >= rowCount());
    doLayout();
    if (KnobsToolBar* knobs = knobsToolbar()) {
        TouchButton* knob = knobs->knobButton(0);
        knob->setMaximum(rowCount());
        // With no rows the range closes to 0..0 instead of being left as 1..0.
        knob->setMinimum(rowCount() > 0 ? 1 : 0);
    }
    // Needs the finished row map: it looks up the selected input's new row there.
    followSelectedInput();
    onUpdateBusMap();
}

void SystemInputSetupScreen::followSelectedInput() {
    if (m_iSelectedSlot <= 0)
        return;
    // The rows of a card listed before the selected one push its row down; the tool bar acts on the selected input,
    // so the selection goes with it. An input that has no row any more gives way to the default selection.
    const auto row = m_rowMap.constFind(getDeviceString(m_iSelectedSlot, selectedInputNumber()));
    if (row == m_rowMap.cend()) {
        resetToDefaultSelector();
        return;
    }
    updateTableSelection(*row);
}

// Row 4 shows as 5 on the knob. A row without an input is ignored, and a value the knob already
// has is not set again.
void SystemInputSetupScreen::showRowOnScrollKnob(int row) {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr || row < 0 || row >= rowCount())
        return;
    TouchButton* knob = knobs->knobButton(0);
    if (knob->value().toInt() != row + 1)
        knob->setValue(row + 1);
}

void SystemInputSetupScreen::initializeInputTable() {
    // Fills in the texts of rows that refreshView has already placed. updateTable finds a row only
    // through m_rowMap, so the map must be up to date for the cards now fitted.
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) {
        const int slot = it.key();
        if (usableCard(slot) == nullptr)
            continue;
        const ModuleType type = it.value()->getCardType();
        if (type == MODULE_NATIVE_INPUT) {
            for (int input = 1; input <= 8; ++input)
                updateTable(slot, input);
        } else if (type == MODULE_UNIVERSAL_INPUT) {
            ISBCDataInterface* data = GetDUZData();
            for (int channel = 1; channel <= 2; ++channel) {
                if (data && data->getInputMapPointerUIC(static_cast<SlotNumber>(slot),
                                                        static_cast<unsigned char>(channel)) != nullptr)
                    updateTable(slot, channel);
            }
        }
    }
}

void SystemInputSetupScreen::updateTable(int slot, int input) {
    FrameSlot* frameSlot = m_slots.value(slot, nullptr);
    ISBCDataInterface* data = GetDUZData();
    if (slot > kInputSlots || frameSlot == nullptr || usableCard(slot) == nullptr || data == nullptr)
        return;
    const ModuleType module = frameSlot->getCardType();
    // Native cards have inputs 1 to 8 and universal cards channels 1 and 2; any other number or
    // card type is refused before a record is asked for.
    if (input < 1 || (module == MODULE_NATIVE_INPUT && input > 8) || (module == MODULE_UNIVERSAL_INPUT && input > 2) ||
        (module != MODULE_NATIVE_INPUT && module != MODULE_UNIVERSAL_INPUT))
        return;
    const auto slotNumber = static_cast<SlotNumber>(slot);
    const auto number = static_cast<unsigned char>(input);
    CardInputInfo* record = data->getInputMapPointer(slotNumber, number, module);
    unsigned short count = 0;
    const int busButton = data->getInputBusMap(slotNumber, number, module, &count);
    const auto row = m_rowMap.constFind(getDeviceString(slot, input));
    if (row == m_rowMap.cend() || record == nullptr)
        return;
    CardConnectorInfo* connector = record->GetCardConnectorInfo(record->iActiveConnector);
    // Without a connector the status is 0, which ends in "Error" below. That test also keeps the
    // null connector from being read, since its video format is used only when the status is 2.
    const int status = connector ? connector->iSyncStatus : 0;

    QString map;
    QString format;
    // A negative bus button means that the input is not mapped: Map and Format are then written
    // empty, while the name is still shown. A mapped input shows its button, with a plus when the
    // count is above 1, as in "5+".
    if (busButton >= 0) {
        map = QString::number(busButton) + (count > 1 ? QStringLiteral("+") : QString());
        if (status != 2)
            format = QStringLiteral("Error");
        else if (module == MODULE_NATIVE_INPUT)
            format = QStringLiteral("Native");
        else
            format = QString::fromLatin1(connector->videoFormat.FormatGetName());
    }
    m_pTable->item(*row, kInputMapColumn)->setText(map);
    m_pTable->item(*row, kInputNameColumn)->setText(record->sName);
    m_pTable->item(*row, kInputFormatColumn)->setText(format);
}

// ---- selection -------------------------------------------------------------------------------------------------

void SystemInputSetupScreen::onNewConnectorClicked(int position) {
    // The sender is the card drawing and its parent is the slot, which is how a bare position gets
    // its slot number. Called directly, with no sender, the method does nothing.
    auto* frameSlot = qobject_cast<FrameSlot*>(sender() ? sender()->parent() : nullptr);
    if (frameSlot == nullptr)
        return;
    const int slot = static_cast<int>(frameSlot->slotNumber());
    qDebug() << "onNewConnectorClicked" << position << "slot" << slot;
    updateConnector(slot, position);
}

void SystemInputSetupScreen::slotTableSelectionChanged() {
    // Selecting the connector below may select a table row again. Blocking the table's signals
    // keeps that from re-entering this method, and the earlier state is put back at the end, not
    // simply cleared.
    const bool blocked = m_pTable->blockSignals(true);
    const int row = m_pTable->currentRow();
    // Looks the map up backwards, from row to device. A row without an input gives an empty
    // string, so fewer than three fields come out and the selection stays as it is. "2 3 1" gives
    // slot 3, input 1.
    const QString device = m_rowMap.key(row);
    const QStringList fields = device.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (row >= 0 && fields.size() >= 3) {
        const int slot = fields.at(1).toInt();
        const int input = fields.at(2).toInt();
        int position = input - 1;
        FrameSlot* frameSlot = m_slots.value(slot, nullptr);
        if (frameSlot && frameSlot->getCardType() == MODULE_UNIVERSAL_INPUT) {
            // A channel is found in its own range: the drawing's highlighted connector of that channel, else the
            // channel's active connector, else (no record, or a connector the channel does not have) its BNC.
            const int channel = input;
            FrameCard* card = frameSlot->currentCard();
            int inChannel = card ? card->selectedInput(channel - 1) : -1;
            if (inChannel < 0) {
                ISBCDataInterface* data = GetDUZData();
                CardInputInfoUIC* record =
                    data ? data->getInputMapPointerUIC(static_cast<SlotNumber>(slot),
                                                       static_cast<unsigned char>(channel))
                         : nullptr;
                inChannel = getUICInputForConn(record ? record->iActiveConnector : CONNECTOR_BNC, channel);
                if (inChannel < 0)
                    inChannel = getUICInputForConn(CONNECTOR_BNC, channel);
            }
            // Goes from a place within the channel to a place on the whole card: channel 2 with
            // HD15 active has place 2 and becomes position 3 + 2 = 5.
            position = inChannel + (channel == 2 ? kUniversalPositionsPerChannel : 0);
        }
        updateConnector(slot, position);
        // updateConnector returns early when the input is already selected, and the knob would
        // then not be brought into step; this call covers that case.
        showRowOnScrollKnob(row);
    }
    m_pTable->blockSignals(blocked);
}

void SystemInputSetupScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Only the knob with tag 0 scrolls the table.
    if (button == nullptr || button->tag().toInt() != 0)
        return;
    const int row = value.toInt() - 1;
    // The comparison with the current row ends the round trip: selecting a row here leads to
    // slotTableSelectionChanged, which sets the knob, and a knob value that matches the current
    // row selects nothing more. The row is the knob's value less one.
    if (row >= 0 && row < rowCount() && row != m_pTable->currentRow()) {
        m_pTable->selectRow(row);
        m_pTable->scrollToItem(m_pTable->item(row, 0));
    }
}

void SystemInputSetupScreen::updateConnector(int slot, int position) {
    FrameSlot* frameSlot = m_slots.value(slot, nullptr);
    if (frameSlot == nullptr)
        return;
    // The card type is part of the test so that a slot whose card was exchanged for another kind
    // is selected afresh, even at the same position.
    if (slot == m_iSelectedSlot && position == m_iSelectedIndex && frameSlot->getCardType() == m_eSelectedModuleType)
        return;
    // A position the card has not got is refused before anything changes, so the selection stays whole.
    const int positions =
        frameSlot->getCardType() == MODULE_UNIVERSAL_INPUT ? 2 * kUniversalPositionsPerChannel : kNativePositions;
    if (position < 0 || position >= positions)
        return;
    m_eSelectedModuleType = kNoModule;
    // The old highlight is cleared while m_iSelectedSlot still names the previous slot. A
    // universal card drops its selected group and a native one its selected input; without this,
    // two slots would show a selection.
    if (m_iSelectedSlot >= 0) {
        if (FrameSlot* previous = m_slots.value(m_iSelectedSlot, nullptr); previous && previous->currentCard()) {
            if (previous->getCardType() == MODULE_UNIVERSAL_INPUT)
                previous->currentCard()->setSelectedGroup(-1, nullptr);
            else
                previous->currentCard()->setSelectedInput(-1, 0);
        }
    }
    FrameCard* card = frameSlot->currentCard();
    // The placeholder stands for no drawing.
    if (card == nullptr || card == frameSlot->placeholder())
        return;
    ISBCDataInterface* data = GetDUZData();
    int input = 0;
    if (frameSlot->getCardType() == MODULE_UNIVERSAL_INPUT) {
        m_eSelectedModuleType = MODULE_UNIVERSAL_INPUT;
        // Positions 0 to 2 belong to channel 1 and 3 to 5 to channel 2. Position 4 is thus channel
        // 2, connector DVI, and is passed to the drawing as place 4 - 3 = 1 of group 1.
        const int channel = position < kUniversalPositionsPerChannel ? 1 : 2;
        input = channel;
        card->setSelectedGroup(channel - 1, nullptr);
        const int connectorType = kInputUniversalConnectorAt[position];
        m_iSelectedConnectorType = connectorType;
        CardInputInfoUIC* record = data ? data->getInputMapPointerUIC(static_cast<SlotNumber>(slot),
                                                                       static_cast<unsigned char>(channel))
                                        : nullptr;
        // Picking a connector on a universal card is more than a selection: if the record names
        // another active connector, or there is no record, the frame is told to switch to this
        // one.
        const bool activate = record == nullptr || record->iActiveConnector != connectorType;
        card->setSelectedInput(position - (channel - 1) * kUniversalPositionsPerChannel, channel - 1);
        if (slot != m_iSelectedSlot || position != m_iSelectedIndex) {
            // The slot, the index, the module type and the connector type must all be set before
            // the message goes out, because getMsgDeviceString builds the address from them.
            m_iSelectedSlot = slot;
            m_iSelectedIndex = position;
            if (activate)
                setFrameValue(getMsgDeviceString(), QString::fromLatin1(prop::ING_ActiveConn), QVariant(connectorType),
                              false);
            else
                updateTable(slot, channel);
        }
        loadErrorMode(record, connectorType);
    } else {
        // A native connector is an input of its own, so there is nothing to activate. Position 0
        // is input 1, and the connector type is always BNC.
        m_iSelectedSlot = slot;
        m_eSelectedModuleType = MODULE_NATIVE_INPUT;
        card->setSelectedInput(position, 0);
        m_iSelectedIndex = position;
        m_iSelectedConnectorType = CONNECTOR_BNC;
        input = position + 1;
        loadErrorMode(data ? data->getInputMapPointerNIC(static_cast<SlotNumber>(slot),
                                                         static_cast<unsigned char>(input))
                           : nullptr,
                      CONNECTOR_BNC);
    }
    // A device that is not in the map falls back to row 0.
    updateAll(m_rowMap.value(getDeviceString(slot, input), 0));
}

// Error reporting belongs to a connector, not to the whole input, so two connectors of one
// universal channel can show different settings. Without a record or connector, or with a value
// outside the enumeration, the member and the button keep what they had.
void SystemInputSetupScreen::loadErrorMode(CardInputInfo* record, int connectorType) {
    CardConnectorInfo* connector = record ? record->GetCardConnectorInfo(connectorType) : nullptr;
    if (connector == nullptr)
        return;
    const EnumValue value(QStringLiteral("ErrorMode"), connector->iErrorReporting);
    if (!EnumValue::isValid(value))
        return;
    m_vErrorMode = value;
    if (TouchButton* button = toolBarButton(kErrorReporting))
        button->setValue(QVariant(m_vErrorMode));
}

void SystemInputSetupScreen::updateAll(int row) {
    updateTableSelection(row);
    setUpHorizontalToolBar();
    updatePrompt();
}

void SystemInputSetupScreen::updateTableSelection(int row) {
    if (row < 0)
        return;
    // The scroll knob turns from the row selected, however it was selected.
    showRowOnScrollKnob(row);
    // Both tests are needed: in Qt a row can be the current one without being selected, for
    // instance after the selection was cleared.
    if (row == m_pTable->currentRow() && m_pTable->item(row, 0) && m_pTable->item(row, 0)->isSelected())
        return;
    const bool blocked = m_pTable->blockSignals(true);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->selectRow(row);
    m_pTable->scrollToItem(m_pTable->item(row, 0));
    m_pTable->blockSignals(blocked);
}

// Only takes the highlight off the selected slot's drawing. The selection members and the input's
// settings are not touched. With no slot selected there is no card, and it returns at once.
void SystemInputSetupScreen::resetToDefaults() {
    FrameSlot* frameSlot = m_slots.value(m_iSelectedSlot, nullptr);
    FrameCard* card = frameSlot ? frameSlot->currentCard() : nullptr;
    if (card == nullptr)
        return;
    if (card->toolTip().contains(QLatin1String("UIC")) || card->getModuleType() == MODULE_UNIVERSAL_INPUT)
        card->setSelectedGroup(-1, nullptr);
    else
        card->setSelectedInput(-1, 0);
}

// Selects the first usable card in the order of the slot map and then returns: a universal card
// starts at position 2, the BNC of channel 1, and a native one at position 0. Either way that is
// input 1 on a BNC connector, which the record and row lookups below rely on.
void SystemInputSetupScreen::resetToDefaultSelector() {
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) {
        const int slot = it.key();
        FrameCard* card = usableCard(slot);
        if (card == nullptr)
            continue;
        // Must run before m_iSelectedSlot changes, because resetToDefaults finds the drawing to
        // clear through that member.
        if (m_iSelectedSlot > 0 && m_iSelectedSlot != slot)
            resetToDefaults();
        m_iSelectedConnectorType = CONNECTOR_BNC;
        int index = 0;
        if (it.value()->titleText().contains(QLatin1String("UIC"))) {
            card->setSelectedInput(2, 0);
            card->setSelectedGroup(0, nullptr);
            index = 2;
            m_eSelectedModuleType = MODULE_UNIVERSAL_INPUT;
        } else if (isNativeInputTitle(it.value())) {
            card->setSelectedInput(0, 0);
            m_eSelectedModuleType = MODULE_NATIVE_INPUT;
        }
        m_iSelectedIndex = index;
        m_iSelectedSlot = slot;
        // Stops at once when the card type agrees: the drawing and the selection are already set above.
        updateConnector(slot, index);
        // "Error\nReporting" shows the default input's own setting, as for an input the operator selects.
        ISBCDataInterface* data = GetDUZData();
        loadErrorMode(data ? data->getInputMapPointer(static_cast<SlotNumber>(slot), 1, m_eSelectedModuleType)
                           : nullptr,
                      m_iSelectedConnectorType);
        updateTableSelection(m_rowMap.value(getDeviceString(slot, 1), 0));
        setUpHorizontalToolBar();
        updatePrompt();
        return;
    }
    // Reached only when no slot has a usable card. The slot of -1 makes the tool bar handlers
    // refuse everything except "Back", and Freeze goes to Off because there is no input whose
    // state it could show.
    m_iSelectedSlot = -1;
    m_eSelectedModuleType = kNoModule;
    m_vFreezeMode = EnumValue(QStringLiteral("FreezeMode"), 0);
    if (TouchButton* button = toolBarButton(kFreeze))
        button->setValue(QVariant(m_vFreezeMode));
    updateTableSelection(0);
}

// ---- tool bar and prompt ---------------------------------------------------------------------------------------

void SystemInputSetupScreen::setUpHorizontalToolBar() {
    // These buttons stay in the table and are hidden at each set-up. Taking them out would shift
    // the positions that the other tool bar constants stand for.
    for (int hidden : {kMapTo, kUnMap, kRefreshAllSync}) {
        if (TouchButton* button = toolBarButton(hidden))
            button->hide();
    }
    TouchButton* freezeMode = toolBarButton(kFreezeMode);
    if (m_iSelectedIndex < 0 || m_iSelectedSlot < 0) {
        if (freezeMode)
            freezeMode->hide();
    } else if (ISBCDataInterface* data = GetDUZData()) {
        CardInputInfo* record = data->getInputMapPointer(static_cast<SlotNumber>(m_iSelectedSlot),
                                                         static_cast<unsigned char>(selectedInputNumber()),
                                                         m_eSelectedModuleType);
        // Without a record, Freeze and Freeze Mode keep the values they last showed.
        if (record != nullptr) {
            const EnumValue freeze(QStringLiteral("FreezeMode"), record->bFreezeMode ? 1 : 0);
            if (EnumValue::isValid(freeze)) {
                m_vFreezeMode = freeze;
                if (TouchButton* button = toolBarButton(kFreeze))
                    button->setValue(QVariant(m_vFreezeMode));
            }
            const EnumValue type(QStringLiteral("FreezeType"), record->iFreezeType);
            if (EnumValue::isValid(type)) {
                m_vFreezeType = type;
                if (freezeMode)
                    freezeMode->setValue(QVariant(m_vFreezeType));
            }
            if (freezeMode) {
                const VideoFormatContainer* format = data->getNativeFormat();
                // Field 1 and Field 2 have a meaning only for pictures made of two fields, so
                // Freeze Mode is offered only when the native format is interlaced or PsF, and not
                // for universal inputs. An unknown format counts as not interlaced.
                const bool interlaced = format != nullptr && format->IsInterlacedOrPsF();
                freezeMode->setVisible(m_eSelectedModuleType != MODULE_UNIVERSAL_INPUT && interlaced);
            }
        }
    }
    if (m_iSelectedSlot <= 0) {
        m_vFreezeMode = EnumValue(QStringLiteral("FreezeMode"), 0);
        if (TouchButton* button = toolBarButton(kFreeze))
            button->setValue(QVariant(m_vFreezeMode));
    }
}

// Freeze and its type show the picked member at once, but the cache holds only what the frame reported: a pick it
// never took gives way to that.
void SystemInputSetupScreen::takeControllerState() {
    setUpHorizontalToolBar();
}

void SystemInputSetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    // Handled before the selection is tested, so the operator can leave the page even when no card
    // is fitted.
    if (index == kBack) {
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)), nullptr);
        return;
    }
    if (m_iSelectedSlot <= 0)
        return;
    if (index == kInputName) {
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        // The display is filled in only when a name is known; an input whose name is empty still
        // counts as known and clears it.
        if (const std::optional<QString> name = selectedInputName())
            keyboard->textDisplay()->setText(*name);
        const QString device = getMsgDeviceString();
        // Remembered so that onKeyboardDataReady can tell whether the text belongs to the input
        // that is selected when it arrives.
        m_sNameDevice = device;
        // The input's name as the page holds it; its card stopped, or another input selected (a touch, a report),
        // the page no longer shows it.
        keyboard->setOpenedFor(OpenedFor(device + QLatin1Char('|') + QLatin1String(prop::Name),
                                         [this, device]() -> std::optional<QVariant> {
                                             // Asked for the current name later on, this compares
                                             // the whole device string, so another connector of
                                             // the same universal channel counts as a different
                                             // input too. The empty optional means that the page
                                             // no longer shows the input.
                                             if (m_iSelectedSlot <= 0 || getMsgDeviceString() != device)
                                                 return std::nullopt;
                                             const std::optional<QString> name = selectedInputName();
                                             if (!name)
                                                 return std::nullopt;
                                             return QVariant(*name);
                                         }));
        keyboard->setCapsOnly(true);
        // The name becomes the input's crosspoint label, which keeps 8-bit characters only.
        keyboard->setTitleAndShow(QStringLiteral("Name for Input %1").arg(selectedInputNumber()), objectName(), 4, true,
                                  VirtualKeyboard::sksFieldSeparators, VirtualKeyboard::Carried::Latin1);
    } else if (index == kSetup) {
        FrameSlot* frameSlot = m_slots.value(m_iSelectedSlot, nullptr);
        // The card type is compared again because the slot's card may have changed since the input
        // was selected. The sub screen gets the selection before it is shown, and opens on that
        // input.
        if (frameSlot && frameSlot->getCardType() == m_eSelectedModuleType && m_pSubScreen) {
            m_pSubScreen->initializeMenu(m_iSelectedSlot, m_iSelectedIndex, m_eSelectedModuleType,
                                         m_iSelectedConnectorType);
            DUZUtilities::ShowMenu(m_pSubScreen->getTitle(), nullptr);
        } else {
            qDebug() << "slot  error " << m_iSelectedSlot << m_iSelectedIndex << int(m_eSelectedModuleType)
                     << m_iSelectedConnectorType;
        }
    }
}

void SystemInputSetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    struct ValueEntry {
        int index;
        EnumValue* stored;
        const char* property;
    };
    // Ties a button's tag to the member it changes and the property it sends. A tag that is not
    // listed here does nothing, so a new value button needs an entry.
    const ValueEntry entries[] = {{kFreeze, &m_vFreezeMode, prop::ING_FreezeMode},
                                  {kFreezeMode, &m_vFreezeType, prop::ING_FreezeType},
                                  {kErrorReporting, &m_vErrorMode, prop::INC_ErrorReporting}};
    for (const ValueEntry& entry : entries) {
        if (entry.index != index)
            continue;
        if (m_iSelectedSlot > 0) {
            // A valid value replaces the stored one before sending; otherwise the stored value is
            // what goes out.
            if (EnumValue::isValid(value))
                *entry.stored = EnumValue(value.toStringList());
            sendSelected(entry.property, entry.stored->value());
        } else {
            // With no input selected there is nothing to send to, so the button is put back to the
            // stored value.
            button->setValue(QVariant(*entry.stored));
        }
    }
}

void SystemInputSetupScreen::sendSelected(const char* property, int value) {
    // The address comes from the current selection and is empty without one, so callers must check
    // that a slot is selected first.
    DUZUtilities::FrameSetValue(getMsgDeviceString(), QString::fromLatin1(property), QVariant(value));
}

// The empty optional and an empty string differ: the first means that no card or record is at
// hand, the second that the input has no name yet. Callers depend on this to decide whether the
// input can still be named.
std::optional<QString> SystemInputSetupScreen::selectedInputName() {
    FrameSlot* frameSlot = m_slots.value(m_iSelectedSlot, nullptr);
    ISBCDataInterface* data = GetDUZData();
    if (frameSlot == nullptr || !frameSlot->cardAvailable() || data == nullptr)
        return std::nullopt;
    const bool universal = m_eSelectedModuleType == MODULE_UNIVERSAL_INPUT;
    const CardInputInfo* record =
        data->getInputMapPointer(static_cast<SlotNumber>(m_iSelectedSlot),
                                 static_cast<unsigned char>(selectedInputNumber()),
                                 universal ? MODULE_UNIVERSAL_INPUT : MODULE_NATIVE_INPUT);
    if (record == nullptr)
        return std::nullopt;
    return record->sName;
}

void SystemInputSetupScreen::onKeyboardDataReady(QString caller, QString value) {
    // The caller is the object name that was handed to the keyboard when it was opened, so
    // changing the page's object name in between would lose the answer.
    if (caller != objectName())
        return;
    // The keyboard is still open for this input: it closes when the input goes or another is selected.
    const QString device = std::exchange(m_sNameDevice, QString());
    // A keyboard closed because its input went names nothing, even by an Enter that arrives later.
    if (device.isEmpty() || m_iSelectedSlot <= 0 || getMsgDeviceString() != device)
        return;
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(prop::Name), QVariant(value));
}

void SystemInputSetupScreen::updatePrompt() {
    // Frame reports can bring control here while another page is shown, whose prompt must not be
    // overwritten. The sub screen's copy is therefore renewed only while this page is the active
    // one.
    if (m_iSelectedSlot <= 0 || MenuScreen::_activeMenuScreen != this)
        return;
    QString prompt;
    // Position 4 of a universal card in slot 3 reads "Slot 3:  Setup universal input 2, DVI". A
    // native input has one connector, so its prompt gives only the number.
    if (m_eSelectedModuleType == MODULE_UNIVERSAL_INPUT)
        prompt = QStringLiteral("Slot %1:  Setup universal input %2, %3")
                     .arg(m_iSelectedSlot)
                     .arg(selectedInputNumber())
                     .arg(QString::fromLatin1(inputConnectorName(m_iSelectedConnectorType)));
    else
        prompt = QStringLiteral("Slot %1:  Setup native input %2").arg(m_iSelectedSlot).arg(m_iSelectedIndex + 1);
    setPagePrompt(prompt);
    if (m_pSubScreen)
        m_pSubScreen->updatePrompt(prompt);
}

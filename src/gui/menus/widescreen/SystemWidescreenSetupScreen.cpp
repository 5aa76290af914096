// The widescreen setup page frame: construction and layout, the table of widescreens, the choice of the current
// widescreen, the assignment of outputs on the card drawings, deletion, and the values the page receives.
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"
#include "gui/menus/widescreen/WidescreenInfoDelegate.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/OutputFormatValidity.h"
#include "model/WidescreenGeometry.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetSelectionRange>

#include <algorithm>
#include <iterator>

namespace {

// The separator between the screen numbers of a widescreen's assigned outputs.
const char* const ksOutputsDelimiter = ",";

// These values serve twice: as positions in the table of getHorizToolBarData, and so in the tool
// bar's button list, and as the tags that onHorizToolBarClicked switches on. Positions 5 and 7
// have no name here because hidden buttons fill them; removing a hidden button would shift the
// later ones away from their values. The last entry is the button count.
enum WidescreenSetupToolButton {
    kWSSetupSelectType = 0,
    kWSSetupAssignOutputs = 1,
    kWSSetupMapToPanel = 2,
    kWSSetupMapToMenu = 3,
    kWSSetupName = 4,
    kWSSetupDelete = 6,
    kWSSetupSetup = 8,
    kWSSetupBack = 9,
    kWSSetupToolButtons = 10
};

// The table's headers and widths in units of one fifteenth of the table's width; the spacer is a fixed 5 pixels.
struct WSSetupColumn {
    // An empty header marks the spacer column, which also has 0 units because doLayout gives it
    // its fixed width.
    const char* header;
    int units;
};
constexpr WSSetupColumn kWSSetupColumns[SystemWidescreenSetupScreen::kWidescreenColumns] = {
    {"Num", 1},      {"Type", 2}, {"Total", 2}, {"Overlap", 2},  {"Map", 1},
    {"PGM Name", 3}, {"", 0},     {"Map", 1},   {"PVW Name", 3},
};
// The units of the columns above add up to these 15 (1+2+2+2+1+3+0+1+3). Changing a column's units
// means changing this sum too, or the columns no longer fill the table's width.
constexpr int kWSSetupUnits = 15, kWSSetupSpacerWidth = 5, kWSSetupRowHeight = 40;
constexpr Qt::Alignment kWSSetupLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

// The arrangement's label in the "Type" cell; type 0 and unknown types show nothing.
constexpr const char* kWSSetupTypeLabels[] = {"", "H: 2\nV: 1", "H: 3\nV: 1", "H: 1\nV: 2", "H: 2\nV: 2", "H: 3\nV: 2"};

// The diagram cells (0 to 2 the top row, 3 to 5 the bottom row) that show each type's screens, in screen order.
struct WSSetupDiagram {
    // The number of entries of cells that count; the rest of the array is zero-filled and must not
    // be read, since 0 is itself a valid cell.
    int count;
    int cells[SystemWidescreenSetupScreen::kDiagramCells];
};
// Indexed by the widescreen's type, in the same order as kWSSetupTypeLabels, so a new type needs
// an entry in both tables. Type 3, one across and two down, uses cells 1 and 4, the middle of the
// top and of the bottom row; type 4, two by two, uses the left and middle columns.
constexpr WSSetupDiagram kWSSetupDiagrams[] = {
    {0, {}}, {2, {0, 1}}, {3, {0, 1, 2}}, {2, {1, 4}}, {4, {0, 1, 3, 4}}, {6, {0, 1, 2, 3, 4, 5}},
};

// Indexed by the screen number itself, two outputs to a slot, so the range that getScreenLabel
// lets through has to stay within the six entries here.
constexpr const char* kWSSetupScreenLabels[] = {"Slot 11\nOut 1", "Slot 11\nOut 2", "Slot 12\nOut 1",
                                                "Slot 12\nOut 2", "Slot 13\nOut 1", "Slot 13\nOut 2"};

// Geometry: three slot drawings at the left, the table and the instruction area beside them.
constexpr int kWSSetupSlots[] = {11, 12, 13};
// Three drawings of 50 pixels starting at 10 reach to 160, which leaves 10 pixels before the table
// at 170. A wider drawing or a fourth slot needs the table's left edge moved as well.
constexpr int kWSSetupSlotLeft = 10, kWSSetupSlotWidth = 50, kWSSetupTop = 5;
// The table's bottom is an inclusive pixel row: from 5 to 149 the table is 145 pixels high, hence
// the + 1 in doLayout.
constexpr int kWSSetupTableLeft = 170, kWSSetupRightMargin = 10, kWSSetupTableBottom = 149;
constexpr int kWSSetupInstructionTop = 162, kWSSetupInstructionMargin = 10;
constexpr int kWSSetupCellHeight = 60, kWSSetupCellGap = 21, kWSSetupCellTop[] = {70, 150};

const char* const kWSSetupNoArrangement = "Use Select Type to set the dimensions for this widescreen.";
const char* const kWSSetupAssigning =
    "1) Select the UOC outputs you wish to assign to this widescreen.\n2) Hit Assign Outputs button when done.";
const char* const kWSSetupInfoMissing = "Info missing for widescreen ";
const char* const kWSSetupAssignNeeded = "Use Assign Outputs to assign UOC outputs for this widescreen.";

constexpr auto kWSSetupCardReady = static_cast<CardState>(2);

// An output card's drawing as the format rules see it.
class WSSetupSlotView : public FrameSlotIF, public FrameCardConnectorsIF {
public:
    // The drawing is borrowed, not owned; setConnectorStatesForFormat builds a view on the stack
    // for the length of one call.
    explicit WSSetupSlotView(FrameSlot* slot) : m_slot(slot) {}
    SlotNumber slotNumber() const override { return m_slot->slotNumber(); }
    bool isCardAvailable() const override { return m_slot->cardAvailable(); }
    // The view hands itself out as the card's connectors, but not when the slot holds no card.
    // That null is what allows setConnectorState to use currentCard() without testing it again.
    FrameCardConnectorsIF* cardDrawing() override { return m_slot->currentCard() != nullptr ? this : nullptr; }
    // Two looks cover all the states the rules can give: unusable connectors turn grey, and every
    // other state is drawn white.
    void setConnectorState(int connector, ConnectorState state) override {
        m_slot->currentCard()->setConnectorState(
            connector, state == CONNECTOR_STATE_UNUSABLE ? FrameCard::ConnectorGrey : FrameCard::ConnectorWhite);
    }

private:
    FrameSlot* m_slot;
};

// A drawing showing a present output card, whose outputs the page can show selected.
bool wsSetupShowsOutputCard(FrameSlot* drawing) {
    // The null tests have to come first, as the later terms call through the drawing. Callers rely
    // on a true result to use currentCard() without a test of their own.
    return drawing != nullptr && drawing->currentCard() != nullptr && drawing->cardAvailable() &&
           drawing->getCardType() == MODULE_UNIVERSAL_OUTPUT;
}

} // namespace

// The closing doSelectionChanged writes to the instruction area and diagram labels made by
// createControls and repaints the table made by createTable, so both must have run before it.
SystemWidescreenSetupScreen::SystemWidescreenSetupScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_WIDESCREEN_SETUP));
    pagePrompt = QStringLiteral("Setup widescreen outputs");
    setObjectName(QStringLiteral("SystemWidescreenSetupScreen"));
    // It gets the page's parent, not the page, as its parent, so it is a sibling that the page's
    // own destruction would not take along; the destructor deletes it for that reason.
    m_pTypePage = new SystemWidescreenTypeSelectScreen(parent);
    createControls();
    createTable();
    connect(m_pTable, &QTableWidget::cellClicked, this, &SystemWidescreenSetupScreen::slotTableCellClicked);
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this, &SystemWidescreenSetupScreen::doTableSelectionChanged);
    resetSelection();
    doSelectionChanged();
}

SystemWidescreenSetupScreen::~SystemWidescreenSetupScreen() {
    // The type page, the adjustment page and the picker live on the window beside the page.
    delete m_pTypePage;
    delete m_pSetupScreen;
    delete m_pAuxPositionPicker;
}

MenuScreen::ButtonData* SystemWidescreenSetupScreen::getHorizToolBarData(int* size) {
    // The table is static, so the returned pointer stays valid after the call and the entries are
    // built once, on the first call. Their order has to match WidescreenSetupToolButton.
    static ButtonData table[kWSSetupToolButtons] = {
        MenuScreen::clickButton("Select\nType", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Assign\nOutputs", Colors::functionButtonColor, true),
        MenuScreen::clickButton("Map\nTo Aux\nPanel", Colors::functionButtonColor),
        MenuScreen::clickButton("Map\nTo Aux\nMenu", Colors::functionButtonColor),
        MenuScreen::clickButton("Name", Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("Delete\nWide-\nscreen", Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("Setup", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
    };
    *size = kWSSetupToolButtons;
    return table;
}

void SystemWidescreenSetupScreen::createControls() {
    MenuScreen::createControls();
    for (int slot : kWSSetupSlots) {
        // The slot is named through the SLOT macro, so it is looked up by its text at run time:
        // renaming onNewConnectorClicked or changing its parameter would still compile, but
        // touches on the connectors would no longer arrive.
        auto* drawing = new FrameSlot(this, this, SLOT(onNewConnectorClicked(int)));
        drawing->topLabel()->setText(QStringLiteral("Slot%1").arg(slot));
        drawing->setSlotCardAvailable(false);
        drawing->setSlotNumber(slot);
        drawing->doSlotCardStatusChanged();
        // Keyed by slot number, which is how reports and translated screen numbers find their
        // drawing later on.
        m_slots.insert(static_cast<SlotNumber>(slot), drawing);
    }

    m_pInstructions = Utils::createStdPalette(this);
    m_pInstructions->setMargin(kWSSetupInstructionMargin);

    QWidget* window = DUZUtilities::GetTouchScreenWindowObj();
    // Without a touch screen window the pop-ups fall back to the page's own parent. The cast
    // further down then gives null as well, and the window's signals are simply not connected.
    QWidget* popupParent = window != nullptr ? window : parentWidget();
    m_pSetupScreen = new SystemWSSetupSubScreen(popupParent);
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    // The labels are children of the instruction area, and their positions in doLayout are
    // relative to it.
    for (QLabel*& cell : m_diagram)
        cell = createLabel(m_pInstructions);

    if (auto* touchWindow = qobject_cast<TouchScreenWindow*>(window)) {
        connect(touchWindow, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemWidescreenSetupScreen::slotCardStatusChanged);
        connect(touchWindow, &TouchScreenWindow::signalSlotFrameWSValueChanged, this,
                &SystemWidescreenSetupScreen::slotFrameValueChanged);
        connect(touchWindow, &TouchScreenWindow::signalAuxOutElementChanged, this,
                &SystemWidescreenSetupScreen::slotAuxOutElementChanged);
        connect(touchWindow, &TouchScreenWindow::signalAuxDestPropertyChanged, this,
                &SystemWidescreenSetupScreen::slotAuxDestPropertyChanged);
    }
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this,
            &SystemWidescreenSetupScreen::onKeyboardDataReady);

    m_pAuxPositionPicker = new VirtualTableKeypad(popupParent, false, QSize(m_iPickerColumns, m_iPickerRows), false);
    m_pAuxPositionPicker->setTitle(QStringLiteral("Select position in AUX Menu \nfor selected Aux Connector"));
    m_pAuxPositionPicker->setTableFont(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    m_pAuxPositionPicker->setColumnTextAlignment(0, static_cast<int>(kWSSetupLeftMiddle));
    // Rows count from 0 and the shown positions from 1: row 0 reads AUX 1.
    for (int row = 0; row < m_iPickerRows; ++row) {
        QStringList texts{QStringLiteral("AUX %1").arg(row + 1)};
        m_pAuxPositionPicker->setRowText(row, &texts);
    }
    // The signal is overloaded, so the variant that carries a QVariant has to be picked
    // explicitly.
    connect(m_pAuxPositionPicker, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemWidescreenSetupScreen::onMapToMenuAcceptButtonClicked);
}

// The label starts hidden; labelScreens shows the ones that the current arrangement uses and
// showInstruction hides them all again.
QLabel* SystemWidescreenSetupScreen::createLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    // The background is set for all three colour groups, so that a label keeps its blue when the
    // page is inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, Colors::skyBlueButton);
    palette.setColor(QPalette::WindowText, Colors::black);
    label->setPalette(palette);
    label->setFrameStyle(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    // Without this a plain label does not paint its Window colour, and the blue set above would
    // not be seen.
    label->setAutoFillBackground(true);
    label->hide();
    return label;
}

void SystemWidescreenSetupScreen::createTable() {
    m_pTable = new CustomQTable(kWidescreenRows, kWidescreenColumns, this);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->changeAllRowHeights(kWSSetupRowHeight);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    // A provisional size; doLayout sets the real geometry and the column widths from the page's
    // size.
    m_pTable->resize(530, 250);
    // The selected row in blue with black text; the delegate gives the active half white text.
    m_pTable->setCurrentRowColors(Colors::blueButton, Colors::black);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    QStringList headers;
    for (const WSSetupColumn& column : kWSSetupColumns)
        headers.append(QString::fromLatin1(column.header));
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setColumnColors(ColPgmMap, Colors::dataTableRowLabel, Colors::black);
    m_pTable->setColumnColors(ColPgmName, Colors::dataTableRowLabel, Colors::black);
    for (int row = 0; row < kWidescreenRows; ++row) {
        for (int column = 0; column < kWidescreenColumns; ++column) {
            // Every cell gets an item here, so that the row flags, the selection and the texts set
            // later have something to act on; a cell without an item is skipped by setCell and
            // enableRow.
            if (m_pTable->item(row, column) == nullptr)
                m_pTable->setItem(row, column, new QTableWidgetItem);
            // Type, Total and Overlap hold two-line texts of the form H over V, which line up when
            // set to the left.
            if (column >= ColType && column <= ColOverlap)
                m_pTable->item(row, column)->setTextAlignment(kWSSetupLeftMiddle);
        }
        // The operator sees widescreens counted from 1, while rows and widescreen indexes in the
        // code count from 0: row 0 shows 1.
        m_pTable->item(row, ColNum)->setText(QString::number(row + 1));
        QTableWidgetItem* spacer = m_pTable->item(row, ColSpacer);
        spacer->setBackground(Colors::black);
        // With no flags the spacer can be neither selected nor enabled; enableRow leaves this
        // column out so that it stays that way.
        spacer->setFlags(Qt::NoItemFlags);
        spacer->setSelected(false);
    }
    m_pTable->setItemDelegate(new WidescreenInfoDelegate(m_pTable, this));
}

void SystemWidescreenSetupScreen::doLayout() {
    MenuScreen::doLayout();
    // A layout can be asked for before createTable has run; it then ends after the base class's
    // part.
    if (m_pTable == nullptr)
        return;
    const int toolBarHeight = hToolBar() != nullptr ? hToolBar()->height() : 0;
    const int bottom = height() - toolBarHeight;
    int left = kWSSetupSlotLeft;
    for (int slot : kWSSetupSlots) {
        if (FrameSlot* drawing = slotDrawing(slot))
            drawing->setGeometry(left, kWSSetupTop, kWSSetupSlotWidth, bottom - kWSSetupTop);
        // The position moves on even when a drawing is missing, so the others keep their places at
        // 10, 60 and 110.
        left += kWSSetupSlotWidth;
    }
    const int width = this->width() - kWSSetupTableLeft - kWSSetupRightMargin;
    m_pTable->setGeometry(kWSSetupTableLeft, kWSSetupTop, width, kWSSetupTableBottom - kWSSetupTop + 1);
    // Whole pixels per unit, after the spacer is taken off. With a viewport 530 wide, (530 - 5) /
    // 15 gives 35, so Type becomes 70 and a name column 105 pixels wide. Up to 14 pixels of
    // remainder stay free at the right.
    const int unit = (m_pTable->viewport()->width() - kWSSetupSpacerWidth) / kWSSetupUnits;
    for (int column = 0; column < kWidescreenColumns; ++column)
        m_pTable->setColumnWidth(column,
                                 column == ColSpacer ? kWSSetupSpacerWidth : kWSSetupColumns[column].units * unit);

    m_pInstructions->setGeometry(kWSSetupTableLeft, kWSSetupInstructionTop, width,
                                 bottom - kWSSetupTop - kWSSetupInstructionTop);
    // Three cells need four gaps: one at each side and two between them. At a width of 530, (530 -
    // 84) / 3 gives cells of 148 pixels, starting at 21, 190 and 359.
    const int cellWidth = (width - 4 * kWSSetupCellGap) / 3;
    // The remainder by 3 is the cell's column and the quotient its row: cell 4 is the middle one
    // of the bottom row, at top 150.
    for (int cell = 0; cell < kDiagramCells; ++cell)
        m_diagram[cell]->setGeometry(kWSSetupCellGap + (cell % 3) * (cellWidth + kWSSetupCellGap),
                                     kWSSetupCellTop[cell / 3], cellWidth, kWSSetupCellHeight);
}

// The rows are read afresh whenever the page is shown, but the card selection is drawn from the
// pending outputs as they stand; they are not read again from the record here.
void SystemWidescreenSetupScreen::onShow() {
    MenuScreen::onShow();
    loadTable();
    selectCardsForCurrentWidescreen();
    setupHorizontalToolBar();
}

// ---------------------------------------------------------------------------------------------------------------
// The current widescreen and the table

WidescreenSettingsInfo* SystemWidescreenSetupScreen::getCurrentWidescreenInfo() const {
    // Null when there is no data interface or no current widescreen (index -1), and possibly when
    // the interface has no record, so callers have to test the result.
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr && m_iCurrentWidescreen >= 0 ? data->GetWideScreenInfo(m_iCurrentWidescreen) : nullptr;
}

bool SystemWidescreenSetupScreen::isCorrectNumberOfOutputsAssigned() const {
    // A missing record counts as not complete, which keeps the functions that need a full set of
    // outputs switched off.
    const WidescreenSettingsInfo* record = getCurrentWidescreenInfo();
    return record != nullptr && record->isCorrectNumberOfOutputsAssigned();
}

bool SystemWidescreenSetupScreen::isTypeValid() const {
    const WidescreenSettingsInfo* record = getCurrentWidescreenInfo();
    return record != nullptr && record->getType() != WIDESCREEN_NONE;
}

// The widescreen that uses this output, or a negative number when none does. Other modules, slots
// outside the output slots and outputs other than 0 and 1 answer -1 without asking the data, so
// callers may pass whatever a drawing reports.
int SystemWidescreenSetupScreen::getWidescreenIndex(ModuleType module, SlotNumber slot, int output) const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || module != MODULE_UNIVERSAL_OUTPUT || slot < kFirstOutputSlot || slot > kLastOutputSlot ||
        output < 0 || output > 1)
        return -1;
    return data->GetWidescreenUsingScreen(TranslateUOCardChannelToWideScreenChannelEnum(slot, output));
}

bool SystemWidescreenSetupScreen::showsOutputCard(SlotNumber slot) const {
    return wsSetupShowsOutputCard(m_slots.value(slot, nullptr));
}

bool SystemWidescreenSetupScreen::isRowSelectable(int row) const {
    // One cell is enough to judge the row, as enableRow gives the same flags to all its cells but
    // the spacer.
    const QTableWidgetItem* item = m_pTable->item(row, ColNum);
    return item != nullptr && (item->flags() & Qt::ItemIsSelectable);
}

void SystemWidescreenSetupScreen::enableRow(int row, bool enable) {
    for (int column = 0; column < kWidescreenColumns; ++column) {
        // The spacer is passed over to keep the empty flags it got in createTable; enabling it
        // would let it take touches and show as selected.
        QTableWidgetItem* item = m_pTable->item(row, column);
        if (item == nullptr || column == ColSpacer)
            continue;
        // Still enabled, so that a touch on it reaches the page, which then restores the selection.
        item->setFlags(enable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::ItemIsEnabled);
    }
}

void SystemWidescreenSetupScreen::selectCurrentRow() {
    // Clearing first also covers the case of no current widescreen, where nothing is selected
    // afterwards. Both steps can raise itemSelectionChanged, whose handler does nothing, so
    // selecting from code does not loop back into the page.
    m_pTable->clearSelection();
    if (m_iCurrentWidescreen >= 0)
        m_pTable->setRangeSelected(
            QTableWidgetSelectionRange(m_iCurrentWidescreen, 0, m_iCurrentWidescreen, kWidescreenColumns - 1), true);
}

// Puts the highlight back on the current widescreen after the table has moved it by itself, as a
// touch on a refused row does.
void SystemWidescreenSetupScreen::resetSelection() {
    selectCurrentRow();
}

// Deals out the free outputs from the top row down. With 4 free and rows needing 2, 3 and 0, the
// first row is selectable and leaves 2, the second is not and empties the pool, and the third
// still is, since it needs none. A row that cannot be served thus also shuts every later row that
// needs more outputs.
void SystemWidescreenSetupScreen::setupTable() {
    ISBCDataInterface* data = GetDUZData();
    int pool = numUnassignedOutputs();
    for (int row = 0; row < kWidescreenRows; ++row) {
        const WidescreenSettingsInfo* record = data != nullptr ? data->GetWideScreenInfo(row) : nullptr;
        // A row without a record is taken to need 2 outputs, the size of the smallest arrangement.
        const int need = record != nullptr ? record->numOfOutputsNeededToBeValid() : 2;
        const bool selectable = pool >= need;
        enableRow(row, selectable);
        // The current widescreen may lose its row here and becomes -1. The page is not refreshed
        // at this point: slotCardStatusChanged compares the index from before and after and does
        // that.
        if (!selectable && row == m_iCurrentWidescreen) {
            m_pTable->clearSelection();
            m_iCurrentWidescreen = -1;
        }
        pool = need < pool ? pool - need : 0;
    }
}

// Counts the free outputs of the output cards that are present, two to a card. With cards in all
// three slots and one widescreen holding two outputs the answer is 4. Outputs of an absent card do
// not count, even if no widescreen uses them.
int SystemWidescreenSetupScreen::numUnassignedOutputs() const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return 0;
    int count = 0;
    for (FrameSlot* drawing : m_slots) {
        if (drawing->getCardType() != MODULE_UNIVERSAL_OUTPUT || !drawing->cardAvailable())
            continue;
        for (int output = 0; output < 2; ++output)
            if (data->GetWidescreenUsingScreen(
                    TranslateUOCardChannelToWideScreenChannelEnum(drawing->slotNumber(), output)) < 0)
                ++count;
    }
    return count;
}

void SystemWidescreenSetupScreen::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = m_pTable->item(row, column))
        item->setText(text);
}

QString SystemWidescreenSetupScreen::cellText(int row, int column) const {
    // A cell without an item reads as an empty text, so callers need no test.
    const QTableWidgetItem* item = m_pTable->item(row, column);
    return item != nullptr ? item->text() : QString();
}

void SystemWidescreenSetupScreen::loadTable() {
    for (int row = 0; row < kWidescreenRows; ++row)
        loadRow(row);
}

void SystemWidescreenSetupScreen::loadRow(int row) {
    // Row numbers arrive here straight from reports and from lookups of an output's owner, so one
    // outside the table is ignored rather than checked by each caller.
    if (row < 0 || row >= kWidescreenRows)
        return;
    loadWSType(row);
    loadWSTotal(row);
    loadWSOverlap(row);
    loadWSPGMMap(row);
    loadWSPGMName(row);
    loadWSPVWMap(row);
    loadWSPVWName(row);
}

void SystemWidescreenSetupScreen::loadWSType(int row) {
    ISBCDataInterface* data = GetDUZData();
    const WidescreenSettingsInfo* record = data != nullptr ? data->GetWideScreenInfo(row) : nullptr;
    // No record is treated like no arrangement, which leaves the cell empty.
    const int type = record != nullptr ? record->getType() : WIDESCREEN_NONE;
    // The type comes from the data and serves as an array index, so it is checked against the
    // table's size first.
    const bool known = type >= 0 && type < static_cast<int>(std::size(kWSSetupTypeLabels));
    setCell(row, ColType, QString::fromLatin1(known ? kWSSetupTypeLabels[type] : ""));
}

void SystemWidescreenSetupScreen::loadWSTotal(int row) {
    ISBCDataInterface* data = GetDUZData();
    const WidescreenSettingsInfo* record = data != nullptr ? data->GetWideScreenInfo(row) : nullptr;
    QString text;
    // A total makes sense once the full set of outputs is assigned; until then an empty text
    // replaces whatever the cell showed before.
    if (record != nullptr && record->isCorrectNumberOfOutputsAssigned()) {
        // Left unset when the first output's format is not known: the cell then stays empty.
        int width = -1;
        int height = -1;
        GetWidescreenScreenTotals(row, width, height);
        if (width >= 0 && height >= 0)
            text = QStringLiteral("H: %1\nV: %2").arg(width).arg(height);
    }
    setCell(row, ColTotal, text);
}

void SystemWidescreenSetupScreen::loadWSOverlap(int row) {
    ISBCDataInterface* data = GetDUZData();
    const WidescreenSettingsInfo* record = data != nullptr ? data->GetWideScreenInfo(row) : nullptr;
    // The overlap follows the same rule as the total: an incomplete widescreen shows an empty
    // cell. The test for null is part of this flag, which makes the use of the record below valid.
    const bool complete = record != nullptr && record->isCorrectNumberOfOutputsAssigned();
    setCell(row, ColOverlap,
            complete ? QStringLiteral("H: %1\nV: %2").arg(record->getHOverlap()).arg(record->getVOverlap())
                     : QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Modes, tool bar and instructions

void SystemWidescreenSetupScreen::doSelectionChanged() {
    // The order counts. Pop-ups that belong to the former widescreen go first; the mode is settled
    // before the tool bar, which derives its enabled buttons from it; and the outputs are cached
    // before the cards, which are drawn from that cache.
    withdrawEntriesOfAnotherOutput();
    setInteractionMode();
    setupHorizontalToolBar();
    // Replaces the pending outputs by the recorded ones, so a choice still being made is lost.
    // Callers that must keep it during an assignment go through keepOutputsBeingAssigned instead.
    cacheSelectedOutputs();
    selectCardsForCurrentWidescreen();
    configureLayoutWidget();
    m_pTable->viewport()->update();
}

void SystemWidescreenSetupScreen::withdrawEntriesOfAnotherOutput() {
    const WidescreenSettingsInfo* record = getCurrentWidescreenInfo();
    const int first = record != nullptr ? record->getFirstScreen() : UO_SCREEN_NONE;
    // The first output is compared as well as the index: the same widescreen that now starts with
    // another output also makes the open entries out of date.
    if (m_iCurrentWidescreen == m_iEntriesWidescreen && first == m_iEntriesFirstScreen)
        return;
    // Both values are stored before anything is closed, so a nested call made while the pop-ups go
    // down finds no change and returns.
    m_iEntriesWidescreen = m_iCurrentWidescreen;
    m_iEntriesFirstScreen = first;
    // Taken down unanswered: the delete question answers No, the map request's note cancels the request.
    takeDownOwnMessage();
    closePopUps();
}

void SystemWidescreenSetupScreen::setInteractionMode() {
    // An assignment under way is left alone whatever the record says; it ends through
    // doAssignOutputs or cancelAssignment. Otherwise the mode follows from whether the current
    // widescreen has an arrangement.
    if (m_iInteractionMode != ModeAssigning)
        m_iInteractionMode = isTypeValid() ? ModeArrangementChosen : ModeNoArrangement;
    configureLayoutWidget();
}

void SystemWidescreenSetupScreen::setButtonChecked(int index, bool checked) {
    // No tool bar, or an index beyond its buttons, gives null here, so this can be called before
    // the tool bar is built.
    TouchButton* button = hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr;
    if (button == nullptr)
        return;
    // A button changes its check only while enabled.
    const bool enabled = button->isEnabled();
    button->setEnabled(true);
    button->setChecked(checked);
    button->setEnabled(enabled);
}

void SystemWidescreenSetupScreen::setBackText(const QString& text) {
    if (TouchButton* back = hToolBar() != nullptr ? hToolBar()->buttons().value(kWSSetupBack) : nullptr)
        back->setText(text);
}

void SystemWidescreenSetupScreen::setupHorizontalToolBar() {
    // The buttons are fetched by position below without further checks, so a tool bar that is
    // missing or still has too few buttons is left untouched.
    if (hToolBar() == nullptr || hToolBar()->buttons().size() < kWSSetupToolButtons)
        return;
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    const bool noArrangement = m_iInteractionMode == ModeNoArrangement;
    const bool assigning = m_iInteractionMode == ModeAssigning;
    const bool chosen = m_iInteractionMode == ModeArrangementChosen;
    ISBCDataInterface* data = GetDUZData();
    // Select Type is off while assigning: another arrangement would change the number of outputs
    // that onNewConnectorClicked accepts in the middle of the choice.
    buttons.at(kWSSetupSelectType)->setEnabled(!assigning && m_bOutputsUsable);
    // Stays on while assigning, because the same button also ends the assignment and sends the
    // choice.
    buttons.at(kWSSetupAssignOutputs)->setEnabled(!noArrangement && m_bOutputsUsable);
    // Mapping and naming need a full set of outputs, and they are off during an assignment, when
    // that set is being changed.
    const bool complete = chosen && isCorrectNumberOfOutputsAssigned();
    for (int aux : {kWSSetupMapToPanel, kWSSetupMapToMenu, kWSSetupName})
        buttons.at(aux)->setEnabled(complete);
    buttons.at(kWSSetupDelete)->setEnabled(chosen);
    // Setup asks more than the mapping buttons do: the data itself has to call the widescreen
    // valid.
    buttons.at(kWSSetupSetup)->setEnabled(chosen && data != nullptr && data->IsWidescreenValid(m_iCurrentWidescreen));
    buttons.at(kWSSetupBack)->setEnabled(true);
    // The check mark is set from the mode each time, so it agrees with the mode even if the button
    // changed its check by itself when touched.
    setButtonChecked(kWSSetupAssignOutputs, assigning);
}

void SystemWidescreenSetupScreen::showInstruction(const QString& text) {
    // Text and diagram share one area, so the cells are hidden before a text is set. labelScreens
    // passes an empty text to get a clean area and then shows the cells it needs.
    for (QLabel* cell : m_diagram)
        cell->hide();
    m_pInstructions->setText(text);
}

QString SystemWidescreenSetupScreen::getScreenLabel(eUOScreen screen) {
    // The screen number is the index into the labels, so a number outside the valid range, such as
    // an output that is not assigned, reads N/A instead.
    return screen >= UO_SCREEN_FIRST && screen <= UO_SCREEN_LAST ? QString::fromLatin1(kWSSetupScreenLabels[screen])
                                                                 : QStringLiteral("N/A");
}

void SystemWidescreenSetupScreen::labelScreens(const WidescreenSettingsInfo* record) {
    showInstruction(QString());
    // The record must not be null. A type without a diagram leaves the area blank, since the
    // instruction was cleared just before.
    const int type = record->getType();
    if (type < 0 || type >= static_cast<int>(std::size(kWSSetupDiagrams)))
        return;
    const WSSetupDiagram& diagram = kWSSetupDiagrams[type];
    // The position in the diagram is also the position in the widescreen's list of screens. For
    // one across and two down, screen 0 goes to cell 1 and screen 1 to cell 4 below it.
    for (int k = 0; k < diagram.count; ++k) {
        QLabel* cell = m_diagram[diagram.cells[k]];
        cell->setText(getScreenLabel(record->getScreen(k)));
        cell->show();
    }
}

void SystemWidescreenSetupScreen::configureLayoutWidget() {
    // The mode is asked before the record, so the assigning text stays up whatever the record
    // holds. The record declared in the third condition remains in scope for the branches after
    // it, where it is known not to be null.
    if (m_iInteractionMode == ModeNoArrangement) {
        showInstruction(QString::fromLatin1(kWSSetupNoArrangement));
    } else if (m_iInteractionMode == ModeAssigning) {
        showInstruction(QString::fromLatin1(kWSSetupAssigning));
    } else if (const WidescreenSettingsInfo* record = getCurrentWidescreenInfo(); record == nullptr) {
        showInstruction(QString::fromLatin1(kWSSetupInfoMissing) + QString::number(m_iCurrentWidescreen));
    } else if (!record->isCorrectNumberOfOutputsAssigned()) {
        showInstruction(QString::fromLatin1(kWSSetupAssignNeeded));
    } else {
        labelScreens(record);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Outputs on the card drawings

void SystemWidescreenSetupScreen::cacheSelectedOutputs() {
    // Cleared even when there is no current widescreen, so that the outputs of the former one do
    // not linger in the choice.
    m_pendingOutputs.clear();
    if (WidescreenSettingsInfo* record = getCurrentWidescreenInfo())
        record->getScreens(m_pendingOutputs);
}

void SystemWidescreenSetupScreen::selectCardsForCurrentWidescreen() {
    // All outputs are first deselected and the pending ones then selected again, so nothing
    // remains of an earlier widescreen. The source is the pending set, not the record, which is
    // why a choice that has not been sent yet is shown too.
    for (FrameSlot* drawing : m_slots) {
        if (!wsSetupShowsOutputCard(drawing))
            continue;
        drawing->currentCard()->setGroupSelected(0, false);
        drawing->currentCard()->setGroupSelected(1, false);
    }
    for (int screen : std::as_const(m_pendingOutputs)) {
        SlotNumber slot{};
        // Starts at -1 so that a screen number the translation does not resolve selects nothing.
        int output = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
        FrameSlot* drawing = m_slots.value(slot, nullptr);
        // An output whose card is absent stays in the pending set but is not drawn; it shows again
        // once the card is back.
        if (output >= 0 && wsSetupShowsOutputCard(drawing))
            drawing->currentCard()->setGroupSelected(output, true);
    }
}

void SystemWidescreenSetupScreen::setConnectorStatesForFormat(FrameSlot* drawing) {
    WSSetupSlotView view(drawing);
    SetUOCCardConnectorStatesForFormat(&view);
}

void SystemWidescreenSetupScreen::enableUsedCardConnectors() {
    // Puts the connectors back to what the format rules allow, which also lifts the grey that
    // disableUsedCardConnectors laid over the outputs of other widescreens.
    for (FrameSlot* drawing : m_slots)
        if (wsSetupShowsOutputCard(drawing))
            setConnectorStatesForFormat(drawing);
}

void SystemWidescreenSetupScreen::disableUsedCardConnectors() {
    for (FrameSlot* drawing : m_slots) {
        if (!wsSetupShowsOutputCard(drawing))
            continue;
        for (int output = 0; output < 2; ++output) {
            const int owner = getWidescreenIndex(MODULE_UNIVERSAL_OUTPUT, drawing->slotNumber(), output);
            // Free outputs and those of the current widescreen keep their state, so that they can
            // be added or taken away during the assignment.
            if (owner < 0 || owner == m_iCurrentWidescreen)
                continue;
            // Each output has three connectors in a row: output 0 has 0 to 2 and output 1 has 3 to
            // 5. onNewConnectorClicked goes the other way by dividing by 3.
            for (int connector = output * 3; connector < output * 3 + 3; ++connector)
                drawing->currentCard()->setConnectorState(connector, FrameCard::ConnectorGrey);
        }
    }
}

// One button starts and ends the assignment. The second touch sends the choice; meanwhile Back
// reads Cancel, and doGoBack then leaves the mode without sending anything.
void SystemWidescreenSetupScreen::doAssignOutputs() {
    if (m_iInteractionMode == ModeAssigning) {
        setAssignedOutputs();
        m_iInteractionMode = ModeArrangementChosen;
        setButtonChecked(kWSSetupAssignOutputs, false);
        setBackText(QStringLiteral("Back"));
        enableUsedCardConnectors();
    } else {
        m_iInteractionMode = ModeAssigning;
        setButtonChecked(kWSSetupAssignOutputs, true);
        setBackText(QStringLiteral("Cancel"));
        disableUsedCardConnectors();
    }
    configureLayoutWidget();
    setupHorizontalToolBar();
}

void SystemWidescreenSetupScreen::setAssignedOutputs() {
    ISBCDataInterface* data = GetDUZData();
    // With no current widescreen there is nothing to assign to.
    if (data == nullptr || m_iCurrentWidescreen < 0)
        return;
    QList<int> screens(m_pendingOutputs.begin(), m_pendingOutputs.end());
    // The pending set has no order of its own, so it is sorted to give one text for one choice:
    // touching 3 and then 0 gives 0,3, the same as the other way round.
    std::sort(screens.begin(), screens.end());
    QStringList texts;
    for (int screen : screens)
        texts.append(QString::number(screen));
    const QString list = texts.join(QLatin1String(ksOutputsDelimiter));
    // Compared as lists, so that taking nothing from a widescreen that holds nothing sends nothing either.
    if (list == data->GetScreensAsCommaDelimitedString(m_iCurrentWidescreen))
        return;
    // An emptied choice goes out as the number of UO_SCREEN_NONE, not as an empty text.
    setFrameValue(QString::number(m_iCurrentWidescreen), QString::fromLatin1(prop::WS_ASSIGN_OUTPUTS),
                  QVariant(list.isEmpty() ? QString::number(UO_SCREEN_NONE) : list), false);
}

void SystemWidescreenSetupScreen::onNewConnectorClicked(int iInstance) {
    // The card is found as the sender and the drawing as its parent, so this works when called
    // through the signal; called directly, or with the card placed in some other widget, it finds
    // no drawing and returns.
    auto* card = qobject_cast<FrameCard*>(sender());
    auto* drawing = card != nullptr ? qobject_cast<FrameSlot*>(card->parentWidget()) : nullptr;
    ISBCDataInterface* data = GetDUZData();
    if (drawing == nullptr || data == nullptr || iInstance < 0)
        return;
    const SlotNumber slot = drawing->slotNumber();
    // Connectors 0 to 2 belong to output 0 and 3 to 5 to output 1, so a touch on any connector
    // acts on its whole output.
    const int output = iInstance / 3;
    const eUOScreen screen = TranslateUOCardChannelToWideScreenChannelEnum(slot, output);
    const int owner = data->GetWidescreenUsingScreen(screen);
    if (m_iInteractionMode == ModeAssigning) {
        // An output held by another widescreen cannot be taken over; it has to be released there
        // first.
        if (owner >= 0 && owner != m_iCurrentWidescreen)
            return;
        const WidescreenSettingsInfo* record = getCurrentWidescreenInfo();
        if (record == nullptr)
            return;
        // A touch on a selected output takes it out of the choice. One on a free output adds it
        // while there is room: with an arrangement of two screens a third touch does nothing until
        // one of the two is taken out.
        if (card->isGroupSelected(output))
            m_pendingOutputs.remove(screen);
        else if (m_pendingOutputs.size() < GetWSTotalNumberOfScreens(record->getType()))
            m_pendingOutputs.insert(screen);
        // The card is redrawn from the pending set, so a refused touch leaves the drawing as it
        // was. Nothing is sent until doAssignOutputs ends the assignment.
        selectCardsForCurrentWidescreen();
    } else if (m_iInteractionMode == ModeArrangementChosen && owner >= 0 && owner != m_iCurrentWidescreen) {
        // Outside an assignment, touching an output that another widescreen uses makes that
        // widescreen current, as touching its row does. Free outputs and those of the current
        // widescreen cause no change.
        m_iCurrentWidescreen = owner;
        selectCurrentRow();
        doSelectionChanged();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Tool bar, table touches, deletion, sub-pages

void SystemWidescreenSetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The tag carries the button's number from WidescreenSetupToolButton; an unknown number falls
    // through to the default and does nothing.
    switch (button->tag().toInt()) {
    case kWSSetupSelectType:
        doSelectType();
        break;
    case kWSSetupAssignOutputs:
        doAssignOutputs();
        break;
    case kWSSetupMapToPanel:
        doMapToAuxPanel();
        break;
    case kWSSetupMapToMenu:
        doMapToAuxMenu();
        break;
    case kWSSetupName:
        doName();
        break;
    case kWSSetupDelete:
        doDeleteWidescreen();
        break;
    case kWSSetupSetup:
        doSetup();
        break;
    case kWSSetupBack:
        doGoBack();
        break;
    default:
        break;
    }
}

void SystemWidescreenSetupScreen::doTableSelectionChanged() {
    // Selection is handled on the cell click; a change of the table's selection alone needs nothing.
}

void SystemWidescreenSetupScreen::slotTableCellClicked(int currentRow, int currentColumn) {
    // The table has already moved its highlight when this runs, so a refused touch has to put it
    // back. During an assignment every row is refused, because the pending outputs belong to the
    // current widescreen.
    if (m_iInteractionMode == ModeAssigning || !isRowSelectable(currentRow)) {
        resetSelection();
        return;
    }
    m_iCurrentWidescreen = currentRow;
    // Columns to the right of PGM Name belong to the preview half. A touch on Type or PGM Name
    // thus works on the program side and one on PVW Name on the preview side.
    m_bPreviewSide = currentColumn > ColPgmName;
    selectCurrentRow();
    doSelectionChanged();
}

void SystemWidescreenSetupScreen::cancelAssignment() {
    // The pending outputs are left as they are; it is the caching in doSelectionChanged that
    // brings the recorded ones back. That call also corrects the mode if the widescreen has no
    // arrangement.
    m_iInteractionMode = ModeArrangementChosen;
    setButtonChecked(kWSSetupAssignOutputs, false);
    setBackText(QStringLiteral("Back"));
}

void SystemWidescreenSetupScreen::doGoBack() {
    // While assigning, this button reads Cancel: the first touch drops the choice and stays on the
    // page, and a further one leaves it.
    if (m_iInteractionMode == ModeAssigning) {
        cancelAssignment();
        doSelectionChanged();
        return;
    }
    DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)), nullptr);
}

void SystemWidescreenSetupScreen::doDeleteWidescreen() {
    if (m_iCurrentWidescreen < 0)
        return;
    // Set before the message goes up and reset by answerDelete for whatever answer comes, so the
    // flag covers the whole time the question is open.
    m_bDeleteConfirmationOpen = true;
    // The answer deletes the widescreen asked about; the question goes if the page moves to another.
    const int widescreen = m_iCurrentWidescreen;
    putUpMessage(QStringLiteral("Are you sure you want to delete this Widescreen?"),
                 QStringLiteral("Delete Widescreen"), eSeverityCautionYesNo, true,
                 [this, widescreen](eMessageWindowButton answer) { answerDelete(widescreen, answer); });
}

void SystemWidescreenSetupScreen::answerDelete(int widescreen, eMessageWindowButton answer) {
    m_bDeleteConfirmationOpen = false;
    ISBCDataInterface* data = GetDUZData();
    if (answer == eMsgButtonYes && data != nullptr && widescreen >= 0)
        setFrameValue(QString::number(widescreen), QString::fromLatin1(prop::WS_Delete),
                      QVariant(data->GetScreensAsCommaDelimitedString(widescreen)), false);
}

void SystemWidescreenSetupScreen::doSelectType() {
    if (m_iCurrentWidescreen < 0 || m_pTypePage == nullptr)
        return;
    // The type page is told the widescreen and the number of free outputs before it is shown; the
    // number is the one at this moment and does not follow later card changes by itself.
    m_pTypePage->setWidescreenIndex(m_iCurrentWidescreen, numUnassignedOutputs());
    m_pTypePage->setVisible(true);
}

void SystemWidescreenSetupScreen::doSetup() {
    if (m_pSetupScreen == nullptr)
        return;
    // The tool bar enables Setup for a widescreen that the data calls valid, so the index passed
    // here is normally a real one.
    m_pSetupScreen->initializeMenu(m_iCurrentWidescreen);
    m_pSetupScreen->setVisible(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Reported values

void SystemWidescreenSetupScreen::slotFrameValueChanged(QString dev, QString propertyName, QString) {
    if (propertyName.startsWith(QLatin1String(prop::WS_))) {
        // For widescreen properties the device text is the widescreen's index, whereas for an
        // output format it holds several fields, which doUOCOutputFormatChanged takes apart.
        const int widescreen = dev.toInt();
        if (propertyName == QLatin1String(prop::WS_TYPE) || propertyName == QLatin1String(prop::WS_ASSIGN_OUTPUTS)) {
            // loadRow checks the index itself. The overlap branch calls loadWSOverlap directly,
            // which does not, and therefore tests the range first.
            loadRow(widescreen);
            followAssignmentReport(widescreen);
        } else if (propertyName == QLatin1String(prop::WS_H_OVERLAP) ||
                   propertyName == QLatin1String(prop::WS_V_OVERLAP)) {
            if (widescreen >= 0 && widescreen < kWidescreenRows)
                loadWSOverlap(widescreen);
        }
    } else if (propertyName == QLatin1String(prop::UOC_Format)) {
        doUOCOutputFormatChanged(dev);
    }
}

void SystemWidescreenSetupScreen::doUOCOutputFormatChanged(const QString& dev) {
    ISBCDataInterface* data = GetDUZData();
    // The device text holds the module, the slot and the output number, separated by spaces.
    // Repeated spaces are tolerated, and fewer than three fields make the report unusable.
    const QStringList fields = dev.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (data == nullptr || fields.size() < 3)
        return;
    const int module = fields.at(0).toInt();
    const auto slot = static_cast<SlotNumber>(fields.at(1).toInt());
    const int number = fields.at(2).toInt();
    if (module == MODULE_UNIVERSAL_OUTPUT &&
        data->getFrontCardState(slot, MODULE_UNIVERSAL_OUTPUT) == kWSSetupCardReady) {
        if (FrameSlot* drawing = m_slots.value(slot, nullptr))
            setConnectorStatesForFormat(drawing);
    }
    // Reported outputs count from 1 and the translation from 0, so output 2 of a slot is passed on
    // as 1.
    const eUOScreen screen = TranslateUOCardChannelToWideScreenChannelEnum(slot, number - 1);
    if (screen == UO_SCREEN_NONE || !data->IsScreenInUse(screen))
        return;
    const int owner = data->GetWidescreenUsingScreen(screen);
    // The row is reloaded when the widescreen's first output changes format, since that is the one
    // its total depends on; a change on a later output leaves the row alone.
    if (data->GetWidescreenFirstScreen(owner) == screen) {
        loadRow(owner);
        // A format changes no widescreen's outputs: the outputs being chosen stay.
        if (m_iInteractionMode == ModeAssigning)
            keepOutputsBeingAssigned();
        else
            doSelectionChanged();
    }
}

// A report about the current widescreen rereads the record even during an assignment, so the
// reported outputs then replace the choice.
void SystemWidescreenSetupScreen::followAssignmentReport(int widescreen) {
    // The outputs being chosen belong to the current widescreen: a report about another one leaves them.
    if (m_iInteractionMode == ModeAssigning && widescreen != m_iCurrentWidescreen)
        keepOutputsBeingAssigned();
    else
        doSelectionChanged();
}

void SystemWidescreenSetupScreen::keepOutputsBeingAssigned() {
    // Only an output another widescreen now holds leaves the choice: it can no longer be chosen, and greys as that
    // widescreen's other outputs do.
    if (ISBCDataInterface* data = GetDUZData()) {
        // The loop has no step of its own: erase already returns the next position, and advancing
        // an erased iterator would not be valid.
        for (auto it = m_pendingOutputs.begin(); it != m_pendingOutputs.end();) {
            const int owner = data->GetWidescreenUsingScreen(static_cast<eUOScreen>(*it));
            it = owner >= 0 && owner != m_iCurrentWidescreen ? m_pendingOutputs.erase(it) : std::next(it);
        }
    }
    // The order matters: the first call sets the connectors by the format rules and so lifts
    // earlier grey, and the second greys what other widescreens hold now. The other way round the
    // grey would be lost again.
    enableUsedCardConnectors();
    disableUsedCardConnectors();
    selectCardsForCurrentWidescreen();
    setupHorizontalToolBar();
    m_pTable->viewport()->update();
}

void SystemWidescreenSetupScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    if (eSlotNum < kFirstOutputSlot || eSlotNum > kLastOutputSlot)
        return;
    ISBCDataInterface* data = GetDUZData();
    // Kept because both the lines below and setupTable can change the current widescreen; the
    // comparison at the end decides how much of the page is refreshed.
    const int before = m_iCurrentWidescreen;
    if (FrameSlot* drawing = m_slots.value(eSlotNum, nullptr)) {
        // The drawing is brought up to date first, as the tests below read its card and
        // availability.
        drawing->doSlotCardStatusChanged();
        const ModuleType type = data != nullptr ? data->getCardType(eSlotNum) : MODULE_NONE;
        if (type == MODULE_UNIVERSAL_OUTPUT && drawing->cardAvailable()) {
            setConnectorStatesForFormat(drawing);
            // With no current widescreen, an arriving output card makes the first one current.
            // That is provisional: setupTable takes it away again if there are not enough free
            // outputs for the first row.
            if (m_iCurrentWidescreen < 0) {
                m_iCurrentWidescreen = 0;
                selectCurrentRow();
            }
        } else if (drawing->currentCard() != nullptr) {
            drawing->currentCard()->setCardState(FrameCard::ConnectorGrey);
        }
        // A slot that holds some other card, or none, does not react to touches.
        drawing->setEnabled(type == MODULE_UNIVERSAL_OUTPUT);
        // Outputs chosen on a card that has gone can no longer be seen or deselected on the
        // drawing, so the new ones among them leave the choice.
        if (m_iInteractionMode == ModeAssigning && !wsSetupShowsOutputCard(drawing))
            dropChosenOutputsOfSlot(eSlotNum);
    }
    // Has to be set before the tool bar is refreshed below, since Select Type and Assign Outputs
    // depend on it.
    m_bOutputsUsable = data != nullptr && data->GetNumberOfValidUOCScreens() > 0;
    setupTable();
    // The widescreen being assigned has lost its row (too few outputs are left for it): the assignment ends as Cancel
    // ends it, so that the widescreen made current later is never given the outputs chosen for this one.
    if (m_iInteractionMode == ModeAssigning && m_iCurrentWidescreen < 0)
        cancelAssignment();
    // A card that leaves or comes back can change the current widescreen; the page then takes up that widescreen,
    // with its own outputs, as a touch of its row would.
    if (m_iCurrentWidescreen != before) {
        doSelectionChanged();
    } else {
        setupHorizontalToolBar();
        // A drawing rebuilt for a card that came back shows the outputs chosen on it again.
        selectCardsForCurrentWidescreen();
    }
}

void SystemWidescreenSetupScreen::dropChosenOutputsOfSlot(SlotNumber slot) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    // Only the operator's new choice goes: an output the widescreen already holds stays, as the frame keeps it.
    for (int output = 0; output < 2; ++output) {
        const eUOScreen screen = TranslateUOCardChannelToWideScreenChannelEnum(slot, output);
        // If the current widescreen holds output 1 of slot 12 and the operator has just added
        // output 2, losing that card removes output 2 from the choice and keeps output 1, although
        // neither is drawn any more.
        if (data->GetWidescreenUsingScreen(screen) != m_iCurrentWidescreen)
            m_pendingOutputs.remove(screen);
    }
}

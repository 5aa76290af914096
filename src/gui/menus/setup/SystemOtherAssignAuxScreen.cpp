// The remote panel assignment page: its table of panels, the tool bar that searches, assigns and unassigns them,
// the hidden knob that walks the panels, and the remote-panel reports the window routes to it by title.
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/menus/setup/RemoteAuxPanelDelegate.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QDebug>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidgetItem>

// One enum shared by the whole class. Its name must equal kAssignUserDefinedEnum, by which the
// button's first value and m_userDefinedChoice are built.
SystemOtherAssignAuxScreen::UserDefinedAuxEnumAll
    SystemOtherAssignAuxScreen::m_UserDefinedAuxEnums("RemotePanelUserDefinedAuxEnum");

namespace {

constexpr int kAssignToolBarButtons = 10;
const QString kAssignUserDefinedEnum = QStringLiteral("RemotePanelUserDefinedAuxEnum");

// Fills in what the plain click buttons of this bar have in common; text, first visibility and
// back colour are what differ.
MenuScreen::ButtonData assignButton(const char* text, bool visible, QColor back) {
    return {TouchButton::Click, visible, false,         false,         false, false,
            QVariant(),         text,    Colors::empty, Colors::empty, back,  Colors::white};
}

// Buttons 0, 2, 3 and 4 are shown as the discover flag and the selected row say (setUpHorizontalButtonBar).
MenuScreen::ButtonData* assignToolBarTable() {
    // The place in the table is the button's tag and must match the index constants used in
    // onHorizToolBarClicked. The hidden entries keep the later buttons in their places.
    static MenuScreen::ButtonData table[kAssignToolBarButtons] = {
        assignButton("Discover\nRemote\nPanels", false, Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
        assignButton("Assign", false, Colors::functionButtonColor),
        assignButton("Unassign", false, Colors::functionButtonColor),
        {TouchButton::PopUp, false, true, false, false, false, QVariant(EnumValue(kAssignUserDefinedEnum, 0)),
         "User\nDefined", Colors::blue, Colors::white, Colors::functionButtonColor, Colors::white},
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        assignButton("Info", true, Colors::functionButtonColor),
        assignButton("Aux\nSetup", true, Colors::subMenuButtonColor),
        assignButton("Map\nButtons", true, Colors::subMenuButtonColor),
    };
    return table;
}

// The table's columns: header, width and text alignment.
struct AssignColumnRow {
    const char* header;
    int width;
    Qt::Alignment alignment;
};
// The rows follow the column constants, such as kAddressColumn and kStatusColumn. A new column
// also needs its text in loadTable.
constexpr AssignColumnRow kAssignColumns[SystemOtherAssignAuxScreen::kColumns] = {
    {"Type", 80, Qt::AlignCenter},
    {"Name", 80, Qt::AlignLeft | Qt::AlignVCenter},
    {"Remote Panel Name", 165, Qt::AlignLeft | Qt::AlignVCenter},
    {"IP Address", 135, Qt::AlignLeft | Qt::AlignVCenter},
    {"Status", 60, Qt::AlignLeft | Qt::AlignVCenter},
};
constexpr int kAssignRowHeight = 24, kAssignHeaderHeight = 31;
// The sum of the column widths, 80 + 80 + 165 + 135 + 60 = 520, worked out at compile time so that
// the table follows a changed column.
constexpr int kAssignTableWidth = [] {
    int width = 0;
    for (const AssignColumnRow& column : kAssignColumns)
        width += column.width;
    return width;
}();
// Just high enough for the header and one page of kRows rows; further panels are reached by
// changing the page with the knob.
constexpr int kAssignTableHeight = kAssignHeaderHeight + SystemOtherAssignAuxScreen::kRows * kAssignRowHeight;
// The knob caption stands where the first knob button would be; the line shows a little to either side of it.
constexpr int kAssignCaptionInset = 8, kAssignCaptionHeight = 36;

// The fields of a discovered panel's report, in order.
enum AssignDiscoveredField {
    // The values are positions in the comma-separated report, so their order is that of the
    // message and not free to change.
    kAssignFieldName = 0,
    kAssignFieldType,
    kAssignFieldIndex,
    kAssignFieldUserDef,
    kAssignFieldStatus,
    kAssignFieldMaster
};
// Must equal the number of fields listed above: a report of another length is dropped whole.
constexpr int kAssignDiscoveredFields = 6;

const char* const kAssignDiscoverMessage = "Please wait while the system discovers remote panels";
const char* const kAssignDiscoverTitle = "Discover Remote Panels";
const char* const kAssignLegendTitle = "Remote Panel Status Menu Legend";

const char* const kAssignTermBrightCyan = "\033[96m";
const char* const kAssignTermReset = "\033[0m";

} // namespace

// Member 0 is "standard" and members 1 to kLists are the user lists. Panels count their lists from
// 0 with -1 for standard, so a member is always the list plus one: list 2 is member 3, "User 3".
SystemOtherAssignAuxScreen::UserDefinedAuxEnumAll::UserDefinedAuxEnumAll(const char* name) : Enum(name) {
    addMember("standard", "standard", "standard", Colors::subMenuButtonColor, Colors::white);
    for (int n = 1; n <= AuxUserDefined::kLists; ++n) {
        const QByteArray member = QStringLiteral("User %1").arg(n).toLatin1();
        const QByteArray label = QStringLiteral("User\n%1").arg(n).toLatin1();
        addMember(member.constData(), label.constData(), member.constData(), Colors::subMenuButtonColor, Colors::white);
    }
}

SystemOtherAssignAuxScreen::SystemOtherAssignAuxScreen(QWidget* parent)
    : MenuScreen(parent), m_userDefinedChoice(kAssignUserDefinedEnum, 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_ASSIGN_REMOTE_PANELS));
    pagePrompt = QStringLiteral("Assign Remote Panel");
    setObjectName(QStringLiteral("SystemOtherAssignAuxScreen"));
    createControls();
    // The remote-panel reports arrive through slotFrameValueChanged; these signals bring the other
    // changes the table or the user list depends on. With another kind of window, or none, the
    // page still builds but does not hear them.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalAuxOutElementChanged, this,
                &SystemOtherAssignAuxScreen::slotAuxElementChanged);
        connect(window, &TouchScreenWindow::signalAuxDestPropertyChanged, this,
                &SystemOtherAssignAuxScreen::slotAuxDestPropertyChanged);
        connect(window, &TouchScreenWindow::signalMasterIpChanged, this,
                &SystemOtherAssignAuxScreen::slotMasterIpChanged);
        connect(window, &TouchScreenWindow::signalUDListNameChanged, this,
                &SystemOtherAssignAuxScreen::slotUserListRenamed);
    }
}

SystemOtherAssignAuxScreen::~SystemOtherAssignAuxScreen() {
    // The pop-up is a child of the page; deleting it here takes it off the child list, so QWidget
    // does not delete it a second time.
    delete m_pPopup;
}

MenuScreen::ButtonData* SystemOtherAssignAuxScreen::getHorizToolBarData(int* count) {
    if (count)
        *count = kAssignToolBarButtons;
    return assignToolBarTable();
}

void SystemOtherAssignAuxScreen::createControls() {
    hasKnobsToolbar = true;
    MenuScreen::createControls();
    createTable();
    setUpKnobsToolBar();

    // The knob's own button is hidden on this page, so this line and caption stand in for it;
    // doLayout puts them at the button's place.
    m_pLine = new QFrame(this);
    m_pLine->setFrameStyle(QFrame::HLine | QFrame::Plain);
    m_pLabel = new QLabel(QStringLiteral("LX\nSelect"), this);
    // Filled, so that the line running behind the caption does not show through the text.
    m_pLabel->setAutoFillBackground(true);
    m_pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QPalette palette = m_pLabel->palette();
    palette.setColor(QPalette::Window, Colors::lightGray);
    palette.setColor(QPalette::WindowText, Colors::black);
    m_pLabel->setPalette(palette);
    m_pLabel->setFont(AppSettings::fontValue(QStringLiteral("MenuScreen/Label/Font")));

    // A child of the page: it opens at its place in the page, under the window's title and prompt.
    m_pPopup = new AuxSelectPopup(this);
    m_pPopup->hide();
    // The signal has more than one form; qOverload picks the one that carries both value and data.
    connect(m_pPopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemOtherAssignAuxScreen::onAuxButtonClicked);
}

void SystemOtherAssignAuxScreen::createTable() {
    m_pTable = new CustomQTable(kRows, kColumns, this);
    QStringList headers;
    for (const AssignColumnRow& column : kAssignColumns)
        headers << QString::fromLatin1(column.header);
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setFixedHeight(kAssignHeaderHeight);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    m_pTable->changeAllRowHeights(kAssignRowHeight);
    m_pTable->setItemDelegate(new RemoteAuxPanelDelegate(m_pTable, this));
    for (int column = 0; column < kColumns; ++column) {
        m_pTable->setColumnWidth(column, kAssignColumns[column].width);
        for (int row = 0; row < kRows; ++row) {
            // Counts on CustomQTable having an item in each cell. A plain QTableWidget returns
            // null for a cell that was never set, and loadTable relies on the same thing.
            QTableWidgetItem* cell = m_pTable->item(row, column);
            cell->setText(QString());
            cell->setTextAlignment(kAssignColumns[column].alignment);
            cell->setBackground(Colors::dataTableRowLabel);
            cell->setForeground(Colors::black);
        }
    }
    loadTable();
    m_pTable->setCurrentCell(0, 0);
    // Connected after the first cell is made current, so that building the table does not run
    // slotTableSelectedState while the pop-up and the caption do not exist yet.
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &SystemOtherAssignAuxScreen::slotTableSelectedState);
}

void SystemOtherAssignAuxScreen::doLayout() {
    MenuScreen::doLayout();
    // A layout that arrives before createTable has nothing to place.
    if (m_pTable == nullptr)
        return;
    // Centred across the page: at a width of 1000 the 520 wide table starts at 240.
    m_pTable->setGeometry((clientRect().width() - kAssignTableWidth) / 2, 0, kAssignTableWidth, kAssignTableHeight);
    const KnobsToolBar* knobs = knobsToolbar();
    const TouchButton* first = knobs != nullptr ? knobs->knobButton(0) : nullptr;
    if (first == nullptr)
        return;
    // The button's geometry is in the tool bar's coordinates, while the line and caption are
    // children of the page, hence the mapping. A hidden button still has its geometry.
    const QRect slot(knobs->mapTo(this, first->geometry().topLeft()), first->size());
    const int top = slot.center().y() - kAssignCaptionHeight / 2;
    m_pLine->setGeometry(slot.left(), slot.center().y(), slot.width(), 2);
    // A slot 100 wide gives a caption 84 wide, with 8 of the line showing on each side.
    m_pLabel->setGeometry(slot.left() + kAssignCaptionInset, top, slot.width() - 2 * kAssignCaptionInset,
                          kAssignCaptionHeight);
    m_pLabel->raise();
}

void SystemOtherAssignAuxScreen::onShow() {
    MenuScreen::onShow();
    // Repeated at each showing, because setUpKnobsToolBar does nothing while another page is the
    // active one, as it may be when this page is built.
    setUpKnobsToolBar();
    setUpHorizontalButtonBar();
}

// Turns a table row into a panel by adding the page offset: row 3 on the second page is position
// kRows + 3. Null means a row past the last panel, which the table shows blank.
const RemotePanelInfo* SystemOtherAssignAuxScreen::panelAtRow(int row) const {
    if (row < 0 || row >= kRows)
        return nullptr;
    return m_shown.value(m_iOffset + row, nullptr);
}

// Reports name a panel by its address only. The record stays owned by m_discovered, so the pointer
// must not be kept: the next search clears them.
RemotePanelInfo* SystemOtherAssignAuxScreen::findPanel(const QString& address) const {
    const auto found = m_discovered.find(address);
    return found != m_discovered.end() ? found->second.get() : nullptr;
}

// Reads what the table shows, not the record. A row without a panel has empty cells, so callers
// take an empty address to mean that no panel is selected.
QString SystemOtherAssignAuxScreen::selectedCellText(int column) const {
    const QTableWidgetItem* cell = m_pTable != nullptr ? m_pTable->item(m_iSelectedRow, column) : nullptr;
    return cell != nullptr ? cell->text() : QString();
}

QVariant SystemOtherAssignAuxScreen::selectedItem() const {
    const QString address = selectedCellText(kAddressColumn);
    // An invalid QVariant stands for an empty row, which keeps "no panel" apart from an address.
    return address.isEmpty() ? QVariant() : QVariant(address);
}

// Null when there is no tool bar or the index is out of range, since value() then returns the
// default; callers test for it.
TouchButton* SystemOtherAssignAuxScreen::toolButton(int index) const {
    return hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr;
}

TouchButton* SystemOtherAssignAuxScreen::knob0() const {
    return knobsToolbar() != nullptr ? knobsToolbar()->knobButton(0) : nullptr;
}

bool SystemOtherAssignAuxScreen::popupVisible() const {
    return m_pPopup != nullptr && m_pPopup->isVisible();
}

void SystemOtherAssignAuxScreen::selectTableRow(int row) {
    // Selecting again would move the current column to 0 and could signal a change of cell. The
    // check also ends the round from knob to table and back.
    if (m_pTable != nullptr && m_pTable->currentRow() != row)
        m_pTable->setCurrentCell(row, 0);
}

void SystemOtherAssignAuxScreen::loadTable() {
    if (m_pTable == nullptr)
        return;
    // Remembers which panel the selected row shows, for the comparison after the reload. The name
    // is included because two panels can report the same address, and the line break keeps the two
    // texts from running together.
    const QString selectedBefore =
        selectedCellText(kAddressColumn) + QLatin1Char('\n') + selectedCellText(kPanelNameColumn);
    for (int row = 0; row < kRows; ++row) {
        const RemotePanelInfo* panel = panelAtRow(row);
        // The last text is always empty: the status column speaks through its background colour
        // only.
        const QString texts[kColumns] = {
            panel != nullptr ? panel->getPanelType() : QString(), panel != nullptr ? panel->getPanelName() : QString(),
            panel != nullptr ? panel->name : QString(), panel != nullptr ? panel->address : QString(), QString()};
        for (int column = 0; column < kColumns; ++column) {
            QTableWidgetItem* cell = m_pTable->item(row, column);
            cell->setText(texts[column]);
            // Colours go back to plain first; otherwise a row that lost its panel would keep the
            // colours of the one before.
            cell->setForeground(Colors::black);
            cell->setBackground(Colors::dataTableRowLabel);
        }
        if (panel != nullptr) {
            m_pTable->item(row, kAddressColumn)->setBackground(panel->getAddressColumnBackground());
            m_pTable->item(row, kStatusColumn)->setBackground(panel->getStatusColumnBackground());
        }
    }
    // The pop-ups act on the panel of the selected row: when the reload shows another panel there (a search that
    // ended with other panels), they close rather than act on it.
    if (selectedCellText(kAddressColumn) + QLatin1Char('\n') + selectedCellText(kPanelNameColumn) != selectedBefore)
        closePopUps();
}

void SystemOtherAssignAuxScreen::setUpKnobsToolBar() {
    // Only the active page may set up the knobs; a call while another page is up must leave them
    // alone.
    if (MenuScreen::_activeMenuScreen != this)
        return;
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr)
        return;
    knobs->show();
    for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
    // With no current row the table has no selection for the knob to match, so the first row is
    // taken.
    if (m_pTable != nullptr && m_pTable->currentRow() < 0)
        selectTableRow(0);
    TouchButton* knob = knobs->knobButton(0);
    // All knob buttons were hidden above; this one must still take turns of its knob, as it is
    // what walks the panels.
    knob->setKnobWhenHidden(true);
    knob->setText(QString());
    knob->setMinimum(1);
    // The range is the full kMaxPanels and not the number found, so the knob can also stop on
    // blank rows.
    knob->setMaximum(kMaxPanels);
    // The knob counts from 1 while offset and row count from 0: offset 0 and row 0 give 1.
    knob->setValue(m_iOffset + m_iSelectedRow + 1);
}

// Brings the buttons in line with the selected row. It has to run after each change of the
// selection, or of the selected panel's type or list, as nothing else makes Assign and Unassign
// follow them.
void SystemOtherAssignAuxScreen::setUpHorizontalButtonBar() {
    const int position = m_iOffset + m_iSelectedRow;
    const RemotePanelInfo* panel = m_shown.value(position, nullptr);
    if (TouchButton* button = toolButton(kDiscover))
        button->setVisible(m_bDiscover);
    for (int index : {kAssign, kUnassign})
        if (TouchButton* button = toolButton(index))
            button->setVisible(panel != nullptr);
    TouchButton* userDefined = toolButton(kUserDefined);
    if (userDefined == nullptr)
        return;
    // Only an aux panel has a user list; for other panels and blank rows the button is hidden and
    // its value left alone.
    const bool aux = panel != nullptr && panel->isAuxPanel();
    userDefined->setVisible(aux);
    if (!aux)
        return;
    if (AuxUserDefined* store = getAuxUserDefined())
        for (int list = 0; list < AuxUserDefined::kLists; ++list) {
            const QString name = store->getUserDefName(list);
            // The names can be changed elsewhere, so they are copied afresh. List 0 goes to member
            // 1; member 0 remains "standard".
            m_UserDefinedAuxEnums.replaceTextAndAbbreviation(list + 1, name, name);
        }
    userDefined->setPopupTextsChanged(true);
    // From -1 comes member 0, "standard", and from 2 comes member 3. A list number outside the
    // enum leaves the button's value as it was.
    const int member = panel->userDefinedList + 1;
    if (member < 0 || member >= m_UserDefinedAuxEnums.getMemberCount())
        return;
    // Without the block, showing the panel's list could run onHorizToolBarValueChanged and send it
    // to the frame as if the operator had chosen it. The earlier block state is put back, not
    // simply cleared.
    const bool blocked = userDefined->blockSignals(true);
    userDefined->setValue(QVariant(EnumValue(&m_UserDefinedAuxEnums, member)));
    userDefined->blockSignals(blocked);
}

void SystemOtherAssignAuxScreen::closeUserList() {
    // The list names no panel and was opened for the one selected then: it goes when another is selected.
    TouchButton* button = toolButton(kUserDefined);
    if (button != nullptr && button->popup() != nullptr && button->popup()->isVisible())
        button->popup()->hide();
}

// An assignment goes to the row selected at the time of the click, so the open pop-up's title has
// to follow the selection.
void SystemOtherAssignAuxScreen::updateActiveDialogTitle() {
    if (popupVisible())
        m_pPopup->setAuxSelectPopupTitle(selectedCellText(kPanelNameColumn));
}

void SystemOtherAssignAuxScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // While the assign pop-up is open the knob does not move the selection under it.
    if (button == nullptr || button != knob0() || popupVisible())
        return;
    const int panel = value.toInt();
    if (panel < 1 || panel > kMaxPanels)
        return;
    button->setValue(panel);
    // Tested before the offset and row change below, while they still describe the old selection.
    if (panel != m_iOffset + m_iSelectedRow + 1)
        closeUserList();
    // Integer division gives the start of the page and the remainder the row: panel kRows is the
    // last row at offset 0, and panel kRows + 1 is row 0 at offset kRows.
    const int offset = (panel - 1) / kRows * kRows;
    m_iSelectedRow = (panel - 1) % kRows;
    if (offset != m_iOffset) {
        // Must be set before loadTable, which finds its panels through the offset.
        m_iOffset = offset;
        loadTable();
    }
    updateActiveDialogTitle();
    setUpHorizontalButtonBar();
    // Done last: this may run slotTableSelectedState, which then finds the row already stored and
    // writes the same number to the knob.
    selectTableRow(m_iSelectedRow);
}

// The way in from the table itself. It moves only within the page shown, so the offset stays; the
// knob is brought along, row 4 at offset 0 giving 5.
void SystemOtherAssignAuxScreen::slotTableSelectedState(int currentRow, int, int, int) {
    // Qt reports -1 when the table has no current cell; the old selection is then kept.
    if (currentRow < 0 || currentRow >= kRows)
        return;
    if (currentRow != m_iSelectedRow)
        closeUserList();
    m_iSelectedRow = currentRow;
    if (TouchButton* knob = knob0())
        knob->setValue(m_iOffset + currentRow + 1);
    updateActiveDialogTitle();
    setUpHorizontalButtonBar();
}

void SystemOtherAssignAuxScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The tag is the button's place in assignToolBarTable, so moving an entry there changes what
    // it does here.
    switch (button->tag().toInt()) {
    case kDiscover:
        onDiscoverAuxPanels();
        break;
    case kAssign:
        onAssignAux();
        break;
    case kUnassign:
        onUnassignAux();
        break;
    case kInfo:
        onShowInfo();
        break;
    case kAuxSetup:
        DUZUtilities::SetActiveScreen(QVariant(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUT_SETUP))));
        break;
    case kMapButtons:
        DUZUtilities::SetActiveScreen(QVariant(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MAP_BUTTONS))));
        break;
    default:
        break;
    }
}

void SystemOtherAssignAuxScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != kUserDefined || !EnumValue::isValid(value))
        return;
    m_userDefinedChoice = EnumValue(value.toStringList());
    qDebug() << "!#!#! val: " << m_userDefinedChoice.toString();
    const QString address = selectedCellText(kAddressColumn);
    // Member to list number: "standard" is sent as "-1" and member 1 as "0". The panel's record is
    // not changed here but in doAuxUserDefinedChanged, when the frame reports the list.
    if (!address.isEmpty())
        setFrameValue(address, QString::fromLatin1(prop::REMOTE_PanelUserDefChanged),
                      QVariant(QString::number(m_userDefinedChoice.value() - 1)), false);
}

void SystemOtherAssignAuxScreen::onDiscoverAuxPanels() {
    // The search will replace the panels, so a pop-up opened for one of them is closed first.
    if (popupVisible())
        m_pPopup->hide();
    // Only the request. The lists are emptied when the frame reports "start", so a search begun
    // elsewhere takes the same path.
    setFrameValue(QString(), QString::fromLatin1(prop::REMOTE_PanelDiscovery), QVariant(QStringLiteral("start")),
                  false);
}

void SystemOtherAssignAuxScreen::onAssignAux() {
    // A second press while the pop-up is open does nothing, so its contents are not reloaded under
    // the operator.
    if (m_pPopup == nullptr || m_pPopup->isVisible())
        return;
    m_pPopup->setAuxSelectPopupTitle(selectedCellText(kPanelNameColumn));
    // Loaded at each opening and not once, so that the choices are those of the moment.
    m_pPopup->loadAuxInfo();
    m_pPopup->loadCustomsInfo();
    m_pPopup->show();
    m_pPopup->setOpenedFor(openedForSelection());
}

void SystemOtherAssignAuxScreen::onAuxButtonClicked(QVariant value, QVariant data) {
    qDebug() << "onAuxButtonClicked " << value.toInt() << " " << data.toString();
    // Read at the click, not at the opening: the assignment goes to the panel selected now. A
    // blank row sends nothing.
    const QString address = selectedCellText(kAddressColumn);
    if (!address.isEmpty())
        setFrameValue(address, QString::fromLatin1(prop::REMOTE_PanelAssigned), QVariant(data.toString()), false);
}

void SystemOtherAssignAuxScreen::onUnassignAux() {
    // Reported back as "-1", this reads in doAuxPanelAssigned as -1 for both the type and the
    // index.
    setFrameValue(selectedCellText(kAddressColumn), QString::fromLatin1(prop::REMOTE_PanelAssigned),
                  QVariant(QStringLiteral("-1")), false);
}

void SystemOtherAssignAuxScreen::onShowInfo() {
    putUpMessage(QString(), QString::fromLatin1(kAssignLegendTitle), eSeverityNotePanelLegend, true);
}

// For reports about one panel the device is its address, the key of m_discovered. Properties not
// listed here are ignored.
void SystemOtherAssignAuxScreen::slotFrameValueChanged(QString device, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::REMOTE_PanelDiscovery))
        doAuxPanelDiscovery(value);
    else if (propertyName == QLatin1String(prop::REMOTE_PanelDiscovered))
        doAuxPanelDiscovered(device, value);
    else if (propertyName == QLatin1String(prop::REMOTE_PanelStatus))
        doAuxPanelStatus(device, value);
    else if (propertyName == QLatin1String(prop::REMOTE_PanelAssigned))
        doAuxPanelAssigned(device, value);
    else if (propertyName == QLatin1String(prop::REMOTE_PanelUserDefChanged))
        doAuxUserDefinedChanged(device, value.toInt());
    else if (propertyName == QLatin1String(prop::REMOTE_PanelWorkingName))
        doPanelRenamed(device, value);
    else if (propertyName == QLatin1String(prop::REMOTE_PanelHTTPServerStated))
        doServerStarted();
}

// A search is a "start", then one doAuxPanelDiscovered for each panel, then another value that
// ends it. Until the end m_shown stays empty, so a reload in between shows blank rows.
void SystemOtherAssignAuxScreen::doAuxPanelDiscovery(const QString& value) {
    if (value == QLatin1String("start")) {
        // Emptied first, because it holds plain pointers to the records that the next line
        // deletes.
        m_shown.clear();
        m_discovered.clear();
        // Only a note: taken down unanswered, the search goes on and its end still fills the table.
        putUpMessage(QString::fromLatin1(kAssignDiscoverMessage), QString::fromLatin1(kAssignDiscoverTitle),
                     eSeverityNoteBusyNoClose, false);
        return;
    }
    m_shown.clear();
    // The size before each insertion is the next free position, so the panels are numbered 0, 1, 2
    // without gaps, as panelAtRow needs.
    for (const auto& [address, panel] : m_discovered)
        m_shown.insert(static_cast<int>(m_shown.size()), panel.get());
    loadTable();
    setUpHorizontalButtonBar();
    // The end of the search takes down its own note, not another page's message put up meanwhile.
    takeDownOwnMessage();
}

void SystemOtherAssignAuxScreen::doAuxPanelDiscovered(const QString& device, const QString& value) {
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() != kAssignDiscoveredFields)
        return;
    // The index arrives counted from 0 and is stored from 1: a field of "4" becomes 5. Only a
    // status of 1 counts as set.
    auto panel = std::make_unique<RemotePanelInfo>(
        device, fields.at(kAssignFieldName), static_cast<RemotePanelControlType>(fields.at(kAssignFieldType).toInt()),
        fields.at(kAssignFieldIndex).toInt() + 1, fields.at(kAssignFieldStatus).toInt() == 1, false);
    panel->userDefinedList = fields.at(kAssignFieldUserDef).toInt();
    // Any text but "0" means that this system is the panel's master.
    panel->masterIsUs = fields.at(kAssignFieldMaster) != QLatin1String("0");
    qDebug() << "RemotePanelInfo"
             << "oPanelName, PanelType = " << panel->name << ", " << static_cast<int>(panel->controlType);
    // Looked up before the new panel is added, so that it does not conflict with itself. Both the
    // earlier panels at the address and the new one are marked.
    const auto [first, last] = m_discovered.equal_range(device);
    for (auto it = first; it != last; ++it) {
        it->second->addressConflict = true;
        panel->addressConflict = true;
    }
    // The record moves into the map here, so panel must not be used after this line.
    m_discovered.emplace(device, std::move(panel));
}

void SystemOtherAssignAuxScreen::doAuxPanelStatus(const QString& device, const QString& value) {
    RemotePanelInfo* panel = findPanel(device);
    // A report for an address that the last search did not find is ignored.
    if (panel == nullptr)
        return;
    // Only 1 means online; another number, or text that is no number, means offline.
    panel->online = value.toInt() == 1;
    loadTable();
}

void SystemOtherAssignAuxScreen::doAuxPanelAssigned(const QString& device, const QString& value) {
    qDebug() << "doAuxPanelAssigned"
             << "dev, value" << device << ", " << value;
    RemotePanelInfo* panel = findPanel(device);
    if (panel == nullptr)
        return;
    // Read as two numbers; a missing or unreadable one counts as -1.
    const QStringList numbers = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "3 12" gives type 3 and index 12, and "3" alone gives 3 and -1. Reading stops at the first
    // bad number, so "x 12" leaves both at -1.
    int read[2] = {-1, -1};
    for (int i = 0; i < 2 && i < numbers.size(); ++i) {
        bool ok = false;
        const int number = numbers.at(i).toInt(&ok);
        if (!ok)
            break;
        read[i] = number;
    }
    panel->controlType = static_cast<RemotePanelControlType>(read[0]);
    panel->index = read[1];
    qDebug() << "doAuxPanelAssigned" << panel->index;
    loadTable();
    // The new type decides whether "User Defined" is shown, so the buttons follow the table.
    setUpHorizontalButtonBar();
}

void SystemOtherAssignAuxScreen::doAuxUserDefinedChanged(const QString& device, int list) {
    RemotePanelInfo* panel = findPanel(device);
    if (panel == nullptr)
        return;
    qDebug() << "doAuxUserDefinedChanged" << list;
    // Kept as reported, with -1 for standard; setUpHorizontalButtonBar checks the range before
    // showing it.
    panel->userDefinedList = list;
    loadTable();
    // "User Defined" shows the selected panel's list.
    setUpHorizontalButtonBar();
}

void SystemOtherAssignAuxScreen::doPanelRenamed(const QString& device, const QString&) {
    // The "Name" column reads the custom bus's current name when the table loads.
    if (findPanel(device) != nullptr)
        loadTable();
}

void SystemOtherAssignAuxScreen::slotUserListRenamed(int, QString) {
    // Comes first, because for an aux panel it copies the new names into the enum, from which the
    // open list's entries are then rewritten.
    setUpHorizontalButtonBar();
    // The lists are chosen by number: an open list shows the names they have now.
    TouchButton* button = toolButton(kUserDefined);
    if (button != nullptr && button->popup() != nullptr && button->popup()->isVisible())
        for (TouchButton* entry : button->popup()->buttons())
            entry->setText(m_UserDefinedAuxEnums.multiline(entry->tag().toInt()));
}

void SystemOtherAssignAuxScreen::doServerStarted() {
    // Kept as a flag and not only shown on the button, so that later calls of
    // setUpHorizontalButtonBar leave Discover visible, also when this report came before the page
    // was shown.
    m_bDiscover = true;
    setUpHorizontalButtonBar();
}

void SystemOtherAssignAuxScreen::slotAuxElementChanged(int iAuxNumber) {
    // Goes through all the panels, as several can have the same index; each of them checks its
    // assignment again.
    for (auto& entry : m_discovered)
        if (entry.second->index == iAuxNumber)
            entry.second->checkAssignment();
    loadTable();
}

void SystemOtherAssignAuxScreen::slotAuxDestPropertyChanged(QString, QString propertyName, QString) {
    // Of the destination properties only these two names lead to a reload; the others leave the
    // table as it is.
    if (propertyName == QLatin1String(prop::AUX_OutCardName) || propertyName == QLatin1String(prop::AUX_OutCardPvwName))
        loadTable();
}

void SystemOtherAssignAuxScreen::slotMasterIpChanged(QString remote_panel_ip, QString master_ip, bool isUs) {
    qDebug() << "slotMasterIpChanged: " << remote_panel_ip << " " << master_ip << kAssignTermBrightCyan
             << (isUs ? "YEEEES" : "NOOOO") << kAssignTermReset;
    RemotePanelInfo* panel = findPanel(remote_panel_ip);
    if (panel == nullptr)
        return;
    panel->masterIsUs = isUs;
    // A panel with another master loses its control type here, while its index and list stay in
    // the record. When it returns to this system only the flag changes; a later assignment report
    // or search can set the type again.
    if (!isUs) {
        panel->controlType = REMOTE_CONTROL_NONE;
        if (TouchButton* button = toolButton(kUserDefined))
            button->setVisible(false);
    }
    loadTable();
}

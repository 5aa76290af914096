/*
 * Shows a list as a table in the keypad frame and reports the row the operator applies. Knob,
 * paging buttons and keys all move the table's current row, while m_iFirstShownRow and
 * m_iLastShownRow keep the page window that decides when to scroll. A change of current row is
 * written to the knob's property, and a turn of the knob comes back through onKnobValueChanged.
 * The table on show is asked for through currentTable() and need not be m_pTable. A list given to
 * setTable or updateTable is kept by address, so it must stay alive or be released with
 * forgetItems.
 */
#include "gui/controls/VirtualTableKeypad.h"

#include "foundation/Property.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobHandler.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"

#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <algorithm>

namespace {
constexpr int kPickerButtonSide = 60;
constexpr int kPickerButtonPitch = 64;
constexpr int kPickerTableHeight = 252;
// Left and vertically centred.
constexpr int kPickerRowAlignment = 129;
} // namespace

// The order here is the order on screen from left to right. The id becomes the button's tag, by
// which button() finds it and onUpDownButtonClicked tells Up from Down.
const VirtualTableKeypad::sButtonData VirtualTableKeypad::buttonData[kButtonCount] = {
    {QStringLiteral("Up"), Colors::subMenuButtonColor, UpButton, true},
    {QString(), Colors::Keypad::digit, BlankButton, false},
    {QStringLiteral("Down"), Colors::subMenuButtonColor, DownButton, true},
    {QStringLiteral("Apply"), Colors::Keypad::action, ApplyButton, true},
};

// Lower-casing both sides puts "apple" before "Banana". Both pointers are read unchecked, so a
// list to be sorted must hold no null elements; texts that differ only in case may end up in
// either order.
bool caseInsensitiveLessThan(const QListWidgetItem* a, const QListWidgetItem* b) {
    return a->data(Qt::DisplayRole).toString().toLower() < b->data(Qt::DisplayRole).toString().toLower();
}

VirtualTableKeypad::VirtualTableKeypad(QWidget* parent, bool header, QSize size, bool embedded)
    : VirtualKeypadBase(parent, true, embedded), m_bHeader(header) {
    // While this is set, setTableSize leaves the column widths alone; createControls shares them
    // out below, once the shadow setting has been applied.
    m_bConstructing = true;
    // Made before the table, because setTableSize ends in adjustPaging, which hands this handler
    // its properties.
    m_pKnobHandler = new KnobHandler(this);
    // The width counts columns and the height counts rows. A default QSize is -1 by -1 and makes
    // no table, so m_pTable stays null until setTableSize or setTable is called.
    if (size.width() >= 0 && size.height() >= 0)
        setTableSize(size.height(), size.width());
    setDropShadow(Settings().value(QStringLiteral("TablePopup/Shadow")).toBool());
    // The base constructor ran only the frame's version of this, so the buttons are still to be
    // made here.
    createControls();
    setKnobSensitivity(EnumValue(KnobHandler::s_eSensitivityEnum, 0));
    m_bConstructing = false;
}

VirtualTableKeypad::~VirtualTableKeypad() {
    // Every table the knob follows lets go first, so that no last current-cell change reaches the properties.
    for (CustomQTable* list : findChildren<CustomQTable*>(Qt::FindDirectChildrenOnly))
        disconnect(list, nullptr, this, nullptr);
    if (m_pTable) {
        m_pTable->clear();
        delete m_pTable;
    }
    // The properties belong to this class and not to the knob handler; adjustPaging deletes them
    // the same way when it replaces them.
    qDeleteAll(m_knobProperties);
}

void VirtualTableKeypad::createControls() {
    VirtualKeypadBase::createControls();
    if (m_pTable) {
        shareColumnWidths(clientRect().width() - 2 * shadowSize());
        setTableGeometry();
    }
    createButtons();
}

void VirtualTableKeypad::createButtons() {
    const int s = shadowSize();
    // With a client height of 449 and a shadow size of 0 the buttons start at 449 - 61 = 388 and
    // end at row 447, which leaves one row free below them.
    const int top = clientRect().height() - s - (kPickerButtonSide + 1);
    QFont font = AppSettings::fontValue(QStringLiteral("TablePopup/TextButtonFont"));
    font.setFamily(QStringLiteral("San Serif"));
    // Counting on from the buttons already made lets createControls run again without adding a
    // second row of them.
    for (int i = m_buttons.size(); i < kButtonCount; ++i) {
        const sButtonData& row = buttonData[i];
        auto* button = new TouchButton(this);
        button->setGeometry(s + i * kPickerButtonPitch, top, kPickerButtonSide, kPickerButtonSide);
        button->setText(row.caption);
        button->setBackColor(row.color);
        button->setTag(row.id);
        button->setEnabled(row.enabled);
        button->titleBar()->setFont(font);
        if (row.id == UpButton || row.id == DownButton)
            connect(button, &TouchButton::clicked, this, &VirtualTableKeypad::onUpDownButtonClicked);
        else if (row.id == ApplyButton)
            connect(button, &TouchButton::clicked, this, &VirtualTableKeypad::onAcceptButtonClicked);
        m_buttons.append(button);
    }
}

// Gives null for an unknown id and before createButtons has run. The paging and caption methods
// use the result directly, so they need the buttons to exist.
TouchButton* VirtualTableKeypad::button(int id) const {
    for (TouchButton* b : m_buttons) {
        if (b->tag().toInt() == id)
            return b;
    }
    return nullptr;
}

void VirtualTableKeypad::shareColumnWidths(int width) {
    const int columns = m_pTable->columnCount();
    if (columns <= 0)
        return;
    // The division drops the remainder: 279 pixels over 2 columns gives 139 each and leaves one
    // pixel over.
    for (int column = 0; column < columns; ++column)
        m_pTable->setColumnWidth(column, width / columns);
}

void VirtualTableKeypad::setTableGeometry() {
    if (!m_pTable)
        return;
    const int s = shadowSize();
    // The single title starts at 4 * s and is 60 high, so the table begins one shadow size below
    // it.
    m_pTable->setGeometry(s, 5 * s + 60, clientRect().width() - 2 * s, kPickerTableHeight);
}

int VirtualTableKeypad::columnCount() {
    return m_pTable ? m_pTable->columnCount() : -1;
}

int VirtualTableKeypad::rowCount() {
    return m_pTable ? m_pTable->rowCount() : -1;
}

void VirtualTableKeypad::getRowText(int row, QStringList* texts) {
    if (!texts || row < 0 || !m_pTable)
        return;
    // Cleared only after the checks, so a refused call leaves the caller's list as it was. A
    // missing cell adds an empty string, which keeps each index equal to its column.
    texts->clear();
    for (int column = 0; column < m_pTable->columnCount(); ++column) {
        const QTableWidgetItem* cell = m_pTable->item(row, column);
        texts->append(cell ? cell->text() : QString());
    }
}

void VirtualTableKeypad::hideRow(int row) {
    if (m_pTable)
        m_pTable->hideRow(row);
}

void VirtualTableKeypad::showRow(int row) {
    if (m_pTable)
        m_pTable->showRow(row);
}

bool VirtualTableKeypad::isHidden(int row) const {
    return currentTable()->isRowHidden(row);
}

QVariant VirtualTableKeypad::getRowData(int row) {
    const QTableWidgetItem* cell = m_pTable ? m_pTable->item(row, 0) : nullptr;
    return cell ? cell->data(Qt::UserRole) : QVariant();
}

void VirtualTableKeypad::setTableFont(const QFont& font) {
    if (m_pTable)
        m_pTable->setFont(font);
}

void VirtualTableKeypad::setTableSize(int rows, int columns) {
    // A table made afresh while the picker is up is about to be refilled under the operator's choice.
    // With nothing chosen (an entry chosen earlier has gone) nothing is chosen after it either, so no row the
    // operator never picked is accepted.
    const bool rebuilt = m_pTable != nullptr && isVisible();
    // Read before the old table is deleted. The data and the text are both kept, since
    // isChosenEntry falls back on the text for a row that has no data.
    const QTableWidgetItem* chosen = rebuilt ? m_pTable->item(m_pTable->currentRow(), 0) : nullptr;
    m_bRefindChosen = chosen != nullptr;
    m_chosenData = chosen != nullptr ? chosen->data(Qt::UserRole) : QVariant();
    m_sChosenText = chosen != nullptr ? chosen->text() : QString();
    if (m_pTable) {
        m_pTable->clear();
        // Cut off before deletion, so that no current-cell change from the vanishing table reaches
        // the knob's property.
        disconnect(m_pTable, nullptr, this, nullptr);
        delete m_pTable;
    }
    m_pTable = new CustomQTable(rows, columns, this);
    followCurrentRow(m_pTable);
    m_pTable->verticalHeader()->hide();
    if (m_bHeader)
        m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    else
        m_pTable->horizontalHeader()->hide();
    m_pTable->changeAllRowHeights(kRowHeight);
    if (!m_bConstructing)
        shareColumnWidths(clientRect().width() - 2 * shadowSize());
    setTableGeometry();
    m_pTable->show();
    // Nothing is chosen until the entry chosen before is written again (setRowText).
    m_pTable->setCurrentCell(rebuilt ? -1 : 0, 0);
    // Comes after the new table is in place, because it takes the row count for the page window
    // and the knob from it.
    adjustPaging();
    update();
}

void VirtualTableKeypad::writeRows(QList<QListWidgetItem*>& items, bool sort) {
    if (sort)
        std::sort(items.begin(), items.end(), caseInsensitiveLessThan);
    // Only the address is kept, and onAcceptButtonClicked reads the chosen item's data through it.
    // Item i is written to row i, and sorting reorders the caller's own list, so row numbers and
    // list positions agree as long as the owner leaves the list unchanged.
    m_pItems = &items;
    for (int i = 0; i < items.size(); ++i) {
        const QListWidgetItem* item = items.at(i);
        if (!item)
            continue;
        QStringList texts{item->data(Qt::DisplayRole).toString()};
        // Always written: a row that held data from an earlier list must not keep it.
        QVariant data = item->data(Qt::UserRole);
        setRowText(i, &texts, data);
    }
}

void VirtualTableKeypad::forgetItems(const QList<QListWidgetItem*>* items) {
    // Points at an empty list rather than at null, because null tells onAcceptButtonClicked to use
    // the cells' own data, and rows left over from the forgotten list could then still be applied.
    if (items && m_pItems == items)
        m_pItems = &m_noItems;
}

void VirtualTableKeypad::setTable(QList<QListWidgetItem*>& items, bool sort) {
    if (items.isEmpty())
        return;
    setTableSize(int(items.size()), 1);
    // Another list, not the shown one rebuilt: it starts on its first row.
    m_bRefindChosen = false;
    m_pTable->setCurrentCell(0, 0);
    styleListTable(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    writeRows(items, sort);
}

void VirtualTableKeypad::styleListTable(const QFont& font) {
    setTableFont(font);
    setColumnTextAlignment(0, kPickerRowAlignment);
}

void VirtualTableKeypad::updateTable(QList<QListWidgetItem*>& items, bool sort) {
    if (items.isEmpty() || !m_pTable)
        return;
    // The shown list rebuilt (a name or a card changed) may move its rows under the operator's choice.
    const QVariant chosen = m_pItems == &items ? chosenEntry(m_pTable) : QVariant();
    if (m_pTable->rowCount() != items.size()) {
        m_pTable->changeRowCount(int(items.size()));
        m_pTable->changeAllRowHeights(kRowHeight);
    }
    // The choice is read before this point because the rows are overwritten here. It is remembered
    // by its data and not by its row: if the entry with data 7 moves from row 2 to row 0, row 0 is
    // chosen afterwards.
    writeRows(items, sort);
    adjustPaging();
    // Has to follow adjustPaging, which puts the page window and the knob back to the top;
    // showKeptRow then moves both to the kept row.
    if (chosen.isValid())
        keepChosenRow(m_pTable, chosen);
}

QVariant VirtualTableKeypad::chosenEntry(const CustomQTable* list) {
    const QTableWidgetItem* current = list != nullptr ? list->item(list->currentRow(), 0) : nullptr;
    return current != nullptr ? current->data(Qt::UserRole) : QVariant();
}

void VirtualTableKeypad::keepChosenRow(CustomQTable* list, const QVariant& chosen) {
    // The first row with equal data wins. Invalid data skips the loop and ends with nothing
    // chosen, and Apply then finds no cell at row -1 and sends nothing.
    for (int row = 0; chosen.isValid() && row < list->rowCount(); ++row) {
        const QTableWidgetItem* cell = list->item(row, 0);
        if (cell == nullptr || cell->data(Qt::UserRole) != chosen)
            continue;
        showKeptRow(list, row);
        return;
    }
    // Whatever took the row of the entry chosen is not accepted in its place.
    list->clearSelection();
    list->setCurrentCell(-1, -1);
}

void VirtualTableKeypad::changeAllRowHeight(int height) {
    if (!m_pTable) {
        qDebug() << "Error! changeAllRowHeight with invalid param";
        return;
    }
    m_pTable->changeAllRowHeights(height);
    if (m_bHeader)
        m_pTable->horizontalHeader()->setMinimumSize(m_pTable->horizontalHeader()->length(), height);
}

void VirtualTableKeypad::changeColumnWidth(int column, int width) {
    if (m_pTable && column >= 0 && column < m_pTable->columnCount() && width > 0)
        m_pTable->setColumnWidth(column, width);
}

void VirtualTableKeypad::setRowText(int row, QStringList* texts, QVariant& data) {
    if (!texts || texts->isEmpty() || row < 0 || !m_pTable)
        return;
    // The data goes in before the text, because the other overload then compares this row's data
    // with the remembered choice. Written the other way round, it would compare the data of the
    // row's former entry.
    if (QTableWidgetItem* first = m_pTable->item(row, 0))
        first->setData(Qt::UserRole, data);
    setRowText(row, texts);
}

void VirtualTableKeypad::setRowText(int row, QStringList* texts) {
    if (!texts || texts->isEmpty() || row < 0 || !m_pTable)
        return;
    // Texts beyond the last column are dropped, and columns without a text keep what they show.
    const int columns = std::min(int(texts->size()), m_pTable->columnCount());
    for (int column = 0; column < columns; ++column) {
        if (QTableWidgetItem* cell = m_pTable->item(row, column))
            cell->setText(texts->at(column));
    }
    // After a rebuild the rows arrive one at a time, and the chosen entry is picked again as soon
    // as its row is written. Clearing the flag makes the first match the only one, so a later
    // duplicate cannot take the choice over.
    if (m_bRefindChosen && isChosenEntry(m_pTable->item(row, 0))) {
        m_bRefindChosen = false;
        showKeptRow(m_pTable, row);
    }
}

void VirtualTableKeypad::showKeptRow(CustomQTable* list, int row) {
    // A table that is not on show gets only its own selection; the page window and the knob belong
    // to the one on show.
    if (list != currentTable()) {
        list->selectRow(row);
        list->scrollToItem(list->item(row, 0), QAbstractItemView::EnsureVisible);
        return;
    }
    // The rebuild started the page window and the knob afresh at the top; both follow the row kept, so the next
    // turn or page steps on from the entry the operator sees picked.
    moveWindowTo(row);
    // Set here explicitly, because after a rebuild the current row was -1 and
    // updateTableSelectedState passes on no change that comes from there.
    if (!m_knobProperties.isEmpty())
        m_knobProperties.first()->setValue(row);
}

bool VirtualTableKeypad::isChosenEntry(const QTableWidgetItem* first) const {
    if (first == nullptr)
        return false;
    // Rows without data are told apart by their text.
    return m_chosenData.isValid() ? first->data(Qt::UserRole) == m_chosenData : first->text() == m_sChosenText;
}

void VirtualTableKeypad::setColumnTextAlignment(int column, int alignment) {
    if (!m_pTable)
        return;
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        if (QTableWidgetItem* cell = m_pTable->item(row, column))
            cell->setTextAlignment(Qt::Alignment(alignment));
    }
}

void VirtualTableKeypad::setHorizontalHeaderLabels(const QStringList& labels) {
    if (m_pTable)
        m_pTable->setHorizontalHeaderLabels(labels);
}

void VirtualTableKeypad::clearAllTableText() {
    if (!m_pTable)
        return;
    // Only the texts go; data under Qt::UserRole stays in the cells. Such a row still cannot be
    // applied, since onAcceptButtonClicked refuses an empty text.
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        for (int column = 0; column < m_pTable->columnCount(); ++column) {
            if (QTableWidgetItem* cell = m_pTable->item(row, column))
                cell->setText(QString());
        }
    }
}

void VirtualTableKeypad::changeRowCount(int rows) {
    if (rows <= 0 || !m_pTable)
        return;
    m_pTable->changeRowCount(rows);
    // The window and the knob return to the top even when the current row lies further down.
    adjustPaging();
}

void VirtualTableKeypad::setEnterButtonText(QString text) {
    if (!text.isEmpty())
        button(ApplyButton)->setText(text);
}

void VirtualTableKeypad::setKnobSensitivity(EnumValue sensitivity) {
    m_pKnobHandler->setSensitivity(sensitivity);
}

void VirtualTableKeypad::setLoadDynamically(bool on) {
    m_bLoadDynamically = on;
}

// Does nothing here. loadVisibleRows passes the first and last row of the page window, both
// inclusive.
void VirtualTableKeypad::loadRows(int, int) {}

void VirtualTableKeypad::loadVisibleRows() {
    loadRows(m_iFirstShownRow, m_iLastShownRow);
}

int VirtualTableKeypad::getLastShownRow() {
    return m_iLastShownRow;
}

// Takes away the button only: the PageUp key still reaches doPageUp.
void VirtualTableKeypad::hidePageUp() {
    button(UpButton)->setEnabled(false);
    button(UpButton)->hide();
}

void VirtualTableKeypad::hidePageDown() {
    button(DownButton)->setEnabled(false);
    button(DownButton)->hide();
}

void VirtualTableKeypad::showPageUp() {
    button(UpButton)->setEnabled(true);
    button(UpButton)->show();
}

void VirtualTableKeypad::showPageDown() {
    button(DownButton)->setEnabled(true);
    button(DownButton)->show();
}

void VirtualTableKeypad::adjustPaging() {
    const CustomQTable* shown = currentTable();
    if (!shown) {
        qDebug() << "Error! adjustPaging with invalid param";
        return;
    }
    const int n = shown->rowCount();
    // With a page of 9, 20 rows give the window 0 to 8 and 4 rows give 0 to 3. An empty table
    // gives a last row of -1.
    m_iLastShownRow = std::min(pageSize(), n) - 1;
    m_iFirstShownRow = 0;
    qDeleteAll(m_knobProperties);
    m_knobProperties.clear();
    m_knobProperties.append(new Property("Knob", "Knob", 0, 0, n - 1, QVariant()));
    // Given again each time because the property in the list has just been replaced; a pointer to
    // the earlier one is no longer valid.
    m_pKnobHandler->setKnobProperties(&m_knobProperties);
    if (m_bLoadDynamically)
        loadVisibleRows();
}

void VirtualTableKeypad::scrollTableToRow(int row, QAbstractItemView::ScrollHint hint) {
    CustomQTable* shown = currentTable();
    // Rows are loaded before the cell is looked up, so callers must move the page window first and
    // scroll afterwards.
    if (m_bLoadDynamically)
        loadVisibleRows();
    if (!shown || row > shown->rowCount())
        return;
    if (QTableWidgetItem* cell = shown->item(row, 0))
        shown->scrollToItem(cell, hint);
}

void VirtualTableKeypad::makeCurrent(int row) {
    currentTable()->setCurrentCell(row, 0);
}

void VirtualTableKeypad::followCurrentRow(CustomQTable* list) {
    connect(list, &QTableWidget::currentCellChanged, this, &VirtualTableKeypad::updateTableSelectedState);
}

void VirtualTableKeypad::updateTableSelectedState(int currentRow, int, int previousRow, int) {
    // A list rebuilt out of sight moves its own current row, not the knob.
    if (sender() != nullptr && sender() != currentTable())
        return;
    // The first choice in a new table comes from row -1 and is left out: setTableSize makes it
    // while the properties still describe the table before.
    if (previousRow >= 0 && previousRow != currentRow && !m_knobProperties.isEmpty())
        m_knobProperties.first()->setValue(currentRow);
}

// Moves the window just far enough to hold the row. With a page of 9 and the window 0 to 8, row 12
// gives 4 to 12; row 2 after that gives 2 to 10. A row already inside the window only becomes
// selected.
void VirtualTableKeypad::moveWindowTo(int row) {
    CustomQTable* shown = currentTable();
    const int p = pageSize();
    if (row < m_iFirstShownRow) {
        m_iFirstShownRow = row;
        m_iLastShownRow = row + p - 1;
        shown->selectRow(row);
        scrollTableToRow(row, QAbstractItemView::PositionAtTop);
    } else if (row > m_iLastShownRow) {
        m_iLastShownRow = row;
        m_iFirstShownRow = row - p + 1;
        shown->selectRow(row);
        scrollTableToRow(row, QAbstractItemView::PositionAtBottom);
    } else {
        shown->selectRow(row);
    }
}

void VirtualTableKeypad::onKnobValueChanged(int iKnob, QVariant value) {
    CustomQTable* shown = currentTable();
    const int row = value.toInt();
    if (!shown || iKnob != 0 || row < 0 || row >= shown->rowCount())
        return;
    moveWindowTo(row);
}

void VirtualTableKeypad::selectRow(int row, bool scroll) {
    CustomQTable* shown = currentTable();
    if (!shown)
        return;
    // An explicit choice ends the search for the entry chosen before a rebuild; otherwise a row
    // written later could take the selection back.
    m_bRefindChosen = false;
    shown->selectRow(row);
    if (scroll)
        scrollTableToRow(row, QAbstractItemView::EnsureVisible);
    // onKnobValueChanged also checks the range, so a row of -1 or one past the end leaves the
    // window where it is.
    if (row < m_iFirstShownRow || row > m_iLastShownRow)
        onKnobValueChanged(0, row);
}

// The first press goes to the last row of the page in view, the next one turns the page. For 30
// rows without a header and the window 0 to 8, presses from row 0 reach rows 8, 17, 26 and 29, the
// last with the window 21 to 29. Further presses only scroll.
void VirtualTableKeypad::doPageDown(int iNumRows, int iCurrentRow) {
    const int n = iNumRows;
    // References to the members, so each assignment below moves the page window itself.
    int& first = m_iFirstShownRow;
    int& last = m_iLastShownRow;
    if (n == 1 || !currentTable())
        return;
    if (last > iCurrentRow) {
        // First press: the last row of the page in view.
        if (last >= n)
            last = n - 1;
        while (isHidden(last) && last > 0)
            --last;
    } else if (last >= n - 1) {
        scrollTableToRow(last, QAbstractItemView::PositionAtBottom);
        return;
    } else if (m_bHeader) {
        // With a header a page steps by 8 rows, without one by 9. Near the end the window is set
        // back from the last row, so it stays a full page.
        if (n - 1 < last + 8) {
            last = n - 1;
            first = n - 8;
        } else {
            first = last + 1;
            last += 8;
            while (isHidden(last))
                last += 8;
        }
    } else if (n - 1 < last + 9) {
        // The end is within one page.
        const int remembered = last;
        last = n - 1;
        while (isHidden(last)) {
            if (last <= 1) {
                last = remembered;
                scrollTableToRow(last, QAbstractItemView::PositionAtBottom);
                return;
            }
            --last;
        }
        first = last - 8;
    } else {
        // If the row one page ahead is hidden, the target moves down one row at a time. With last
        // at 8 and row 17 hidden it becomes row 18, and the window 10 to 18. If the rows run out
        // first, the old value is put back and the choice stays.
        const int remembered = last;
        while (isHidden(last + 9)) {
            if (last + 10 >= n) {
                last = remembered;
                scrollTableToRow(last, QAbstractItemView::PositionAtBottom);
                return;
            }
            ++last;
        }
        first = last + 1;
        last += 9;
    }
    // Making the window's last row current is what lets the next press turn the page instead of
    // stopping at the page's end again.
    makeCurrent(last);
    scrollTableToRow(last, QAbstractItemView::PositionAtBottom);
}

// Mirrors doPageDown: the first press goes to the top of the page in view, the next one turns
// back. From row 29 in the window 21 to 29 the presses reach rows 21, 12, 3 and 0.
void VirtualTableKeypad::doPageUp(int iNumRows, int iCurrentRow) {
    const int n = iNumRows;
    int& first = m_iFirstShownRow;
    int& last = m_iLastShownRow;
    if (n == 1 || !currentTable())
        return;
    if (last >= iCurrentRow && iCurrentRow > first) {
        // First press: the first row of the page in view.
        if (first < 0)
            first = 0;
        while (isHidden(first) && first + 1 < n)
            ++first;
        makeCurrent(first);
        return;
    }
    if (first <= 0) {
        scrollTableToRow(first, QAbstractItemView::PositionAtTop);
        return;
    }
    if (m_bHeader) {
        if (first > 8) {
            first -= 8;
            last -= 8;
        } else {
            first = 0;
            last = 7;
        }
    } else if (first > 9) {
        const int remembered = first;
        // A hidden target moves the window up one row at a time. When that would pass row 0, the
        // old first row is restored and the choice stays.
        while (isHidden(first - 9)) {
            if (first - 10 < 0) {
                first = remembered;
                scrollTableToRow(first, QAbstractItemView::PositionAtTop);
                return;
            }
            --first;
        }
        first -= 9;
        last -= 9;
    } else {
        // Less than a full page remains above, so the window starts at the first row that is not
        // hidden and spans 9 rows from there.
        first = 0;
        while (isHidden(first)) {
            if (first + 1 >= n) {
                first = 0;
                scrollTableToRow(0, QAbstractItemView::PositionAtTop);
                return;
            }
            ++first;
        }
        last = first + 8;
    }
    makeCurrent(first);
    scrollTableToRow(first, QAbstractItemView::PositionAtTop);
}

void VirtualTableKeypad::onUpDownButtonClicked(bool) {
    auto* pressed = qobject_cast<TouchButton*>(sender());
    CustomQTable* shown = currentTable();
    if (!pressed || !shown)
        return;
    if (pressed->tag().toInt() == UpButton)
        doPageUp(shown->rowCount(), shown->currentRow());
    else
        doPageDown(shown->rowCount(), shown->currentRow());
}

void VirtualTableKeypad::onAcceptButtonClicked(bool) {
    CustomQTable* shown = currentTable();
    if (!shown)
        return;
    // With nothing chosen this is -1, for which item() gives null, so the check below also covers
    // a choice that has gone.
    const int row = shown->currentRow();
    const QTableWidgetItem* chosen = shown->item(row, 0);
    if (!chosen || chosen->text().isEmpty())
        return; // blank rows cannot be accepted
    // Opened for an item that has gone or left the page's selection: the choice would land on another.
    if (!stillOpenedFor())
        return;
    const QVariant rowIndex(row);
    // For a row of the kept list the data comes from the list item and not from the cell. Another
    // table on show has no such list, so its cells are used further down.
    if (m_pItems && shown == m_pTable) {
        // A list that has become shorter than the table, or a null element, accepts nothing.
        const QListWidgetItem* item = row < m_pItems->size() ? m_pItems->at(row) : nullptr;
        if (item)
            emit acceptButtonClicked(rowIndex, item->data(Qt::UserRole));
        return;
    }
    const QVariant data = chosen->data(Qt::UserRole);
    // A row without data is reported by its index alone.
    if (data.isValid())
        emit acceptButtonClicked(rowIndex, data);
    else
        emit acceptButtonClicked(rowIndex);
}

void VirtualTableKeypad::keyPressEvent(QKeyEvent* event) {
    CustomQTable* shown = currentTable();
    if (!shown)
        return;
    const int n = shown->rowCount();
    const int cur = shown->currentRow();
    // Other keys end here: the event is not ignored, so Qt does not pass it on to the parent
    // widget.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onAcceptButtonClicked(true);
        break;
    case Qt::Key_Up: {
        int row = cur - 1;
        // Hidden rows are stepped over. From the top row this ends at -1, which selectRow turns
        // into no change.
        while (row >= 0 && shown->isRowHidden(row) && row < n)
            --row;
        selectRow(row, true);
        break;
    }
    case Qt::Key_Down: {
        int row = cur + 1;
        while (shown->isRowHidden(row) && row < n)
            ++row;
        selectRow(row, true);
        break;
    }
    case Qt::Key_PageUp:
        doPageUp(n, cur);
        break;
    case Qt::Key_PageDown:
        doPageDown(n, cur);
        break;
    default:
        break;
    }
}

void VirtualTableKeypad::onShow() {
    m_pKnobHandler->knobStartSignals();
    // The knob is followed only while the picker is shown, and the unique connection keeps a
    // repeated onShow from handling each turn twice.
    connect(m_pKnobHandler, &KnobHandler::knobValueChanged, this, &VirtualTableKeypad::onKnobValueChanged,
            Qt::UniqueConnection);
}

void VirtualTableKeypad::onHide() {
    // A search left open because the chosen entry was never written again must not pick a row in
    // the next opening.
    m_bRefindChosen = false;
    // The title stays: pickers are reopened with the same prompt.
    m_pKnobHandler->knobStopSignals();
    disconnect(m_pKnobHandler, &KnobHandler::knobValueChanged, this, &VirtualTableKeypad::onKnobValueChanged);
}

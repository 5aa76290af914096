/*
 * Builds an item table with ready-made cells and header items, and moves through it a page at a
 * time. The constructor reads the row height and font from the settings and sets the counts first,
 * because the later steps loop over those counts and size things by that height. Colours live in
 * two places: in the items themselves, and in member colours that updatePalette copies into the
 * widget's palette. A change of the current row comes back through vertHeaderColorUpdate, which
 * moves the mark in the row header.
 */
#include "gui/controls/CustomQTable.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchControl.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

// Holds only until the first table is built; the constructor then overwrites it for all tables,
// since it is static.
int CustomQTable::s_iDefaultRowHeight = 24;

namespace {
// The caller hands the item to the table, which then owns and deletes it.
QTableWidgetItem* newHeaderItem(const QString& text, QColor back, QColor textColour) {
    auto* item = new QTableWidgetItem(text);
    item->setBackground(back);
    item->setForeground(textColour);
    item->setTextAlignment(Qt::AlignCenter);
    item->setSizeHint(QSize(CustomQTable::s_iDefaultRowHeight, CustomQTable::s_iDefaultRowHeight));
    return item;
}
} // namespace

CustomQTable::CustomQTable(int rows, int columns, QWidget* parent)
    : QTableWidget(parent), m_cellBaseColor(Colors::disabledButton), m_horizHeaderBackColor(Colors::gray),
      m_vertHeaderBackColor(Colors::gray), m_horizHeaderTextColor(Colors::black), m_vertHeaderTextColor(Colors::black),
      m_currentRowColor(Colors::selectedTableRow), m_currentRowTextColor(Colors::black),
      m_disabledHighlightColor(Colors::selectedTableRow), m_windowTextColor(Colors::black) {
    // Must come before createControls, which sizes columns, rows and header items by this value.
    s_iDefaultRowHeight = Settings().value(QStringLiteral("DataTable/RowHeight")).toInt();
    m_tableFont = AppSettings::fontValue(QStringLiteral("DataTable/Font"));
    setRowCount(rows);
    setColumnCount(columns);
    setFont(m_tableFont);
    setFrameShape(QFrame::NoFrame);
    // Both calls are virtual, but during construction they run this class's versions, not a
    // subclass's override.
    createControls();
    createDefaultCellWidgets();
}

void CustomQTable::createControls() {
    setupHeaders();
    setupTable();
    setCornerButtonEnabled(false);
    setAlternatingRowColors(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // With the bars hidden the view can still be scrolled from code, which is how pageUp and
    // pageDown work.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContentsMargins(0, 0, 0, 0);

    horizontalHeader()->setFont(AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont")));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setContentsMargins(1, 1, 1, 1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setContentsMargins(1, 1, 1, 1);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keeps a change of the current cell from scrolling the view, so the page that pageUp or
    // pageDown has set stays in place when they select a row.
    setAutoScroll(false);
    connect(this, &QTableWidget::currentCellChanged, this, &CustomQTable::vertHeaderColorUpdate);
}

// Labels count from 1 while header positions count from 0, so position 0 shows "1". Existing
// header items are replaced, and with them their texts and colours.
void CustomQTable::setupHeaders() {
    for (int i = 1; i <= columnCount(); ++i)
        setHorizontalHeaderItem(i - 1,
                                newHeaderItem(QString::number(i), m_horizHeaderBackColor, m_horizHeaderTextColor));
    for (int j = 1; j <= rowCount(); ++j)
        setVerticalHeaderItem(
            j - 1, newHeaderItem(QStringLiteral(" %1 ").arg(j), m_horizHeaderBackColor, m_vertHeaderTextColor));
}

void CustomQTable::setupTable() {
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, s_iDefaultRowHeight);
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, s_iDefaultRowHeight);
    updatePalette();
}

// Starts from a copy of the present palette, so roles not named here keep their brushes. Highlight
// is set for both Active and Inactive, which keeps the selected row looking the same when the
// window loses focus. A changed member colour shows only after this has run.
void CustomQTable::updatePalette() {
    QPalette p = palette();
    p.setBrush(QPalette::Active, QPalette::Base, QBrush(m_cellBaseColor));
    p.setBrush(QPalette::Active, QPalette::WindowText, QBrush(m_windowTextColor));
    p.setBrush(QPalette::Disabled, QPalette::Button, QBrush(m_horizHeaderBackColor));
    p.setBrush(QPalette::Active, QPalette::Light, QBrush(m_windowTextColor));
    p.setBrush(QPalette::Inactive, QPalette::Light, QBrush(m_windowTextColor));
    p.setBrush(QPalette::Disabled, QPalette::Light, QBrush(m_horizHeaderBackColor));
    p.setBrush(QPalette::Active, QPalette::Highlight, QBrush(m_currentRowColor));
    p.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush(m_currentRowColor));
    p.setBrush(QPalette::Disabled, QPalette::Highlight, QBrush(m_disabledHighlightColor));
    p.setBrush(QPalette::Active, QPalette::HighlightedText, QBrush(m_currentRowTextColor));
    p.setBrush(QPalette::Inactive, QPalette::HighlightedText, QBrush(m_currentRowTextColor));
    setPalette(p);
}

// The item's own brushes win over the palette, so m_cellBaseColor shows only where a cell has no
// item.
QTableWidgetItem* CustomQTable::createDefaultCell() const {
    auto* item = new QTableWidgetItem();
    item->setBackground(Colors::dataTableRowCell);
    item->setForeground(Colors::white);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Both ends of each range are included. Cells that already have an item are left alone, so their
// text and colours survive; an empty range such as 0 to -1 does nothing.
void CustomQTable::fillEmptyCells(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (!item(row, column))
                setItem(row, column, createDefaultCell());
        }
    }
}

// Unlike fillEmptyCells, this replaces every cell: setItem deletes the item that was there, with
// its text, colours and user data.
void CustomQTable::createDefaultCellWidgets() {
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, createDefaultCell());
    }
}

// insertColumn leaves the new cells without items, and code that writes through item() would find
// null there, so they are filled at once.
void CustomQTable::insertDefaultCellColumn(int column) {
    insertColumn(column);
    fillEmptyCells(0, rowCount() - 1, column, column);
}

void CustomQTable::insertDefaultCellRow(int row) {
    insertRow(row);
    fillEmptyCells(row, row, 0, columnCount() - 1);
}

// Rows come off or go on at the end, so the remaining rows keep their numbers and contents. Going
// from 5 to 3 removes row 4 and then row 3; going from 3 to 5 adds rows 3 and 4 with default
// cells. A negative count empties the table, the second test ending the loop at zero.
void CustomQTable::changeRowCount(int count) {
    while (rowCount() > count && rowCount() > 0)
        removeRow(rowCount() - 1);
    while (rowCount() < count)
        insertDefaultCellRow(rowCount());
}

void CustomQTable::changeColumnCount(int count) {
    while (columnCount() > count && columnCount() > 0)
        removeColumn(columnCount() - 1);
    while (columnCount() < count)
        insertDefaultCellColumn(columnCount());
}

// Touches only the rows present now and leaves s_iDefaultRowHeight as it is, so rows added later
// do not take this height.
void CustomQTable::changeAllRowHeights(int height) {
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, height);
}

// Gives access to Qt's own version, which accepts a list of another length and creates header
// items where none exist.
void CustomQTable::baseSetHorizontalHeaderLabels(const QStringList& labels) {
    QTableWidget::setHorizontalHeaderLabels(labels);
}

// Qt's function of this name is not virtual, so a call through a QTableWidget pointer does not
// come here.
void CustomQTable::setHorizontalHeaderLabels(const QStringList& labels) {
    if (labels.size() != columnCount())
        return;
    for (int column = 0; column < columnCount(); ++column) {
        if (QTableWidgetItem* header = horizontalHeaderItem(column))
            header->setText(labels.at(column));
    }
}

// The font is set on each header item, where it wins over the font createControls gave the header
// view.
void CustomQTable::setHorizontalHeaderFont(QFont font) {
    for (int column = 0; column < columnCount(); ++column) {
        if (QTableWidgetItem* header = horizontalHeaderItem(column))
            header->setFont(AppSettings::screenFont(font));
    }
}

// Colours one header item without storing the colours or rebuilding the palette, so the member
// colours still describe the table as a whole.
void CustomQTable::setHorizHeaderColors(int column, QColor back, QColor text) {
    if (column >= columnCount())
        return;
    if (QTableWidgetItem* header = horizontalHeaderItem(column)) {
        header->setBackground(back);
        header->setForeground(text);
    }
}

void CustomQTable::setHorizHeaderColors(QColor back, QColor text) {
    m_horizHeaderBackColor = back;
    m_horizHeaderTextColor = text;
    for (int column = 0; column < columnCount(); ++column)
        setHorizHeaderColors(column, back, text);
    // The header's back colour is also the palette's disabled Button and Light brush, so the
    // palette has to follow it.
    updatePalette();
}

void CustomQTable::setVertHeaderColors(QColor back, QColor text) {
    // Stored as well as applied, because vertHeaderColorUpdate gives a row this back colour again
    // when it stops being the current one.
    m_vertHeaderBackColor = back;
    m_vertHeaderTextColor = text;
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem* header = verticalHeaderItem(row)) {
            header->setBackground(back);
            header->setForeground(text);
        }
    }
}

// Colours only cells that exist now; rows inserted later start with the default colours. A column
// out of range finds no items and changes nothing.
void CustomQTable::setColumnColors(int column, QColor back, QColor text) {
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem* cell = item(row, column)) {
            cell->setBackground(back);
            cell->setForeground(text);
        }
    }
}

// The header must not be null. It gets the same font setting as the table's own column header.
void CustomQTable::setDefaultExternalHeaderAttributes(TitleBar* header) {
    header->setBackgroundBrush(QBrush(Colors::red));
    header->setFont(AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont")));
    header->drawBorder = true;
    header->borderColor = Colors::black;
    header->setTextColor(QColor(QStringLiteral("white")));
}

// Qt passes -1 for a row that does not exist, as when the first cell becomes current: from -1 to 0
// only row 0 is recoloured. A move within one row changes nothing, since the mark belongs to the
// whole row.
void CustomQTable::vertHeaderColorUpdate(int currentRow, int, int previousRow, int) {
    if (currentRow == previousRow || verticalHeader()->isHidden())
        return;
    if (QTableWidgetItem* previous = previousRow >= 0 ? verticalHeaderItem(previousRow) : nullptr) {
        previous->setBackground(m_vertHeaderBackColor);
        previous->setForeground(m_horizHeaderTextColor);
    }
    if (QTableWidgetItem* current = currentRow >= 0 ? verticalHeaderItem(currentRow) : nullptr) {
        current->setBackground(m_currentRowColor);
        current->setForeground(m_currentRowTextColor);
    }
}

void CustomQTable::pageUp() {
    const int top = geometry().top() + 15;
    const int t = rowAt(top);
    // The row before the one found goes to the bottom of the view: if row 10 is found, row 9
    // becomes the last one shown. At row 0, or -1 for no row, nothing scrolls.
    if (t > 0) {
        if (QTableWidgetItem* above = item(t - 1, 0))
            scrollToItem(above, QAbstractItemView::PositionAtBottom);
    }
    // Asked again because scrolling has put another row at this point; the selection follows the
    // new page.
    const int selected = rowAt(geometry().top() + 15);
    if (selected >= 0)
        selectRow(selected);
}

void CustomQTable::pageDown() {
    const int b = rowAt(geometry().bottom() - 15);
    if (b >= 0 && b < rowCount()) {
        // The row found near the lower edge moves to the top, so it appears on both pages and a
        // partly visible row is not skipped.
        if (QTableWidgetItem* below = item(b, 0))
            scrollToItem(below, QAbstractItemView::PositionAtTop);
    }
    const int selected = rowAt(geometry().top() + 15);
    if (selected >= 0)
        selectRow(selected);
}

void CustomQTable::clearAllTableText() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* cell = item(r, c)) {
                cell->setText(QString());
                // Cells without user data are not written, which spares them a needless change
                // signal. Other values that convert to text count too: a number 5 is replaced by
                // an empty string.
                if (!cell->data(Qt::UserRole).toString().isEmpty())
                    cell->setData(Qt::UserRole, QString());
            }
}

// Gives -1 when nothing is selected. Whole rows are selected one at a time, so the first index
// stands for the row.
int CustomQTable::getFirstSelectedRow() {
    const QModelIndexList selected = selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

bool CustomQTable::viewportEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    // The base class goes first so that the selection is already up to date when followOpenedItems
    // runs.
    const bool handled = QTableWidget::viewportEvent(event);
    if (type == QEvent::MouseButtonRelease)
        TouchControl::followOpenedItems();
    return handled;
}

void CustomQTable::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
}

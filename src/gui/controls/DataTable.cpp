/*
 * Builds a grid of TitleBar cells as child widgets and places them by hand under a header bar.
 * setSize creates the cells, and the colour, font and selection methods then restyle those that
 * exist. Colours and font are also kept in members, from which the next setSize dresses its new
 * cells. Changes of size end in doLayout, which works out each position from the stored row
 * heights and column widths.
 */
#include "gui/controls/DataTable.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"

#include <QLabel>
#include <QPainter>

// Shared by the tables: the 24 holds until the first table is constructed, which replaces it with
// the configured height.
int DataTable::_defaultRowHeight = 24;

namespace {
const QColor kDataTableHeaderRed(153, 0, 0);
} // namespace

// The font is read before createControls, which hands it to the header. The table starts without
// cells until setSize is called.
DataTable::DataTable(QWidget* parent)
    : TouchControl(parent), m_cellBackColor(Colors::dataTableRowCell), m_cellTextColor(Colors::white),
      m_selectedBackColor(Colors::selectedTableRow), m_selectedTextColor(Colors::black) {
    _defaultRowHeight = Settings().value(QStringLiteral("DataTable/RowHeight")).toInt();
    m_font = AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont"));
    createControls();
}

void DataTable::createControls() {
    m_pHeader = new TitleBar(this);
    m_pHeader->setFont(m_font);
    m_pHeader->setTextColor(QColor(QStringLiteral("white")));
    m_pHeader->setBackgroundBrush(QBrush(kDataTableHeaderRed));
}

// Rebuilds the grid from nothing: cell texts, row heights and the selection are lost, and pointers
// got earlier from item() are no longer valid.
void DataTable::setSize(int rows, int columns) {
    for (const QList<TitleBar*>& row : m_cells)
        qDeleteAll(row);
    m_cells.clear();
    // Columns that existed keep their widths.
    while (m_columnWidths.size() > columns)
        m_columnWidths.removeLast();
    while (m_columnWidths.size() < columns)
        m_columnWidths.append(kNewColumnWidth);
    m_rowHeights = QList<int>(rows, _defaultRowHeight);
    for (int r = 0; r < rows; ++r) {
        QList<TitleBar*> cells;
        for (int c = 0; c < columns; ++c) {
            auto* cell = new TitleBar(this);
            cell->drawBorder = true;
            cell->borderColor = QColor(QStringLiteral("black"));
            cell->setFont(m_font);
            cell->setLabelContentsMargins(-1, -5, -1, -5);
            cell->setBackgroundBrush(QBrush(m_cellBackColor));
            cell->setTextColor(m_cellTextColor);
            // A child widget added to a parent already on screen stays hidden until it is shown.
            cell->show();
            cells.append(cell);
        }
        m_cells.append(cells);
    }
    m_iSelectedRow = -1;
    m_iVisibleRows = rows;
    doLayout();
}

TitleBar* DataTable::item(int row, int column) const {
    if (row < 0 || row >= m_cells.size() || column < 0 || column >= m_cells.at(row).size())
        return nullptr;
    return m_cells.at(row).at(column);
}

// Changes the rows that exist now; a later setSize goes back to _defaultRowHeight.
void DataTable::setRowHeight(int height) {
    for (int& h : m_rowHeights)
        h = height;
    doLayout();
}

void DataTable::setRowHeight(int row, int height) {
    if (row < 0 || row >= m_rowHeights.size())
        return;
    m_rowHeights[row] = height;
    doLayout();
}

int DataTable::rowHeight(int row) const {
    return row >= 0 && row < m_rowHeights.size() ? m_rowHeights.at(row) : 0;
}

void DataTable::setColumnWidth(int column, int width) {
    if (column < 0 || column >= m_columnWidths.size())
        return;
    m_columnWidths[column] = width;
    doLayout();
}

int DataTable::columnWidth(int column) const {
    return column >= 0 && column < m_columnWidths.size() ? m_columnWidths.at(column) : 0;
}

// An index outside the grid is ignored, which lets setSelectedRow pass -1 for no row.
void DataTable::colourRow(int row, QColor back, QColor text) {
    if (row < 0 || row >= m_cells.size())
        return;
    for (TitleBar* cell : m_cells.at(row)) {
        cell->setBackgroundBrush(QBrush(back));
        cell->setTextColor(text);
    }
}

// The old row is restored before the new one is coloured, so choosing the same row again leaves it
// highlighted. Passing -1 clears the selection.
void DataTable::setSelectedRow(int row) {
    colourRow(m_iSelectedRow, m_cellBackColor, m_cellTextColor);
    m_iSelectedRow = row;
    colourRow(row, m_selectedBackColor, m_selectedTextColor);
}

// Shows the first `rows` rows and hides the rest: with 5 rows, 3 keeps rows 0 to 2. Row 0 is
// painted in the header's red. The heights stay as they are, so sizeHint still counts the hidden
// rows. More rows than exist changes nothing.
void DataTable::setHideRowHeight(int rows) {
    if (rows > rowCount())
        return;
    m_iVisibleRows = rows;
    for (int r = 0; r < rowCount(); ++r) {
        for (TitleBar* cell : m_cells.at(r)) {
            if (r >= rows) {
                cell->hide();
                cell->setBackgroundBrush(QBrush(Qt::transparent));
            } else {
                cell->show();
                cell->setBackgroundBrush(QBrush(r == 0 ? kDataTableHeaderRed : m_cellBackColor));
            }
        }
    }
}

void DataTable::setBackColor(QColor colour) {
    m_cellBackColor = colour;
    for (const QList<TitleBar*>& row : m_cells) {
        for (TitleBar* cell : row)
            cell->setBackgroundBrush(QBrush(colour));
    }
    update();
}

void DataTable::setColumnBackColor(int column, QColor colour) {
    m_cellBackColor = colour;
    for (const QList<TitleBar*>& row : m_cells) {
        if (column >= 0 && column < row.size())
            row.at(column)->setBackgroundBrush(QBrush(colour));
    }
}

void DataTable::setFont(QFont font) {
    m_font = font;
    m_pHeader->setFont(font);
    for (const QList<TitleBar*>& row : m_cells) {
        for (TitleBar* cell : row)
            cell->setFont(font);
    }
}

void DataTable::setShowHeader(bool show) {
    m_bShowHeader = show;
    doLayout();
}

// A plain sum that leaves out the one-pixel overlaps of doLayout, so it comes out slightly larger
// than the cells need: two columns of 32 give 64 where the cells cover 63.
QSize DataTable::sizeHint() const {
    int width = 0;
    for (int w : m_columnWidths)
        width += w;
    int height = m_bShowHeader ? kHeaderHeight + 1 : 0;
    for (int h : m_rowHeights)
        height += h;
    return QSize(width, height);
}

void DataTable::doLayout() {
    if (!m_pHeader)
        return;
    // Hidden, the header sits just above the top edge.
    const int headerTop = m_bShowHeader ? 1 : -kHeaderHeight;
    m_pHeader->setGeometry(0, headerTop, width(), kHeaderHeight);
    // Each row starts on the previous row's bottom line and each column on the previous column's right edge, so
    // neighbouring cells share one outline.
    int y = m_pHeader->geometry().bottom();
    for (int r = 0; r < m_cells.size(); ++r) {
        int x = 0;
        for (int c = 0; c < m_cells.at(r).size(); ++c) {
            TitleBar* cell = m_cells.at(r).at(c);
            cell->setGeometry(x, y, m_columnWidths.at(c), m_rowHeights.at(r));
            x = cell->geometry().right();
        }
        y += m_rowHeights.at(r) - 1;
    }
}

void DataTable::render(QPainter& painter, QRect rect) {
    painter.fillRect(rect, m_cellBackColor);
    painter.setPen(Colors::black);
    // drawRect with a one-pixel pen reaches one pixel past the given size, so the rectangle is
    // shrunk to keep the right and bottom lines inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

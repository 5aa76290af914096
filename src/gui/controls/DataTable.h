/*
 * Declares a table whose size lives in two lists, the row heights and the column widths, which the
 * cell grid must match index for index. setSize is what keeps the three in step, so it has to run
 * before cells, rows or columns can be addressed.
 */
#pragma once

#include "gui/kit/TitleBar.h"

#include <QColor>
#include <QFont>
#include <QList>

// A grid of caption cells under a red header bar, with one selectable row. Part of the controls but built by no
// screen (the menu table took its place).
class DataTable : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(TitleBar* header READ header)

public:
    // Read by setSize for new rows; changing it leaves existing rows alone.
    static int _defaultRowHeight;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kNewColumnWidth = 32;

    explicit DataTable(QWidget* parent);

    void setSize(int rows, int columns);
    // Null outside the grid. The table owns the cell, and the next setSize deletes it.
    TitleBar* item(int row, int column) const;
    int rowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int columnCount() const { return static_cast<int>(m_columnWidths.size()); }
    void setRowHeight(int height);
    void setRowHeight(int row, int height);
    int rowHeight(int row) const;
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setSelectedRow(int row);
    int selectedRow() const { return m_iSelectedRow; }
    void setHideRowHeight(int rows);
    void setBackColor(QColor colour);
    void setColumnBackColor(int column, QColor colour);
    void setFont(QFont font);
    void setShowHeader(bool show);
    bool showHeader() const { return m_bShowHeader; }
    TitleBar* header() const { return m_pHeader; }
    QSize sizeHint() const override;

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

private:
    void colourRow(int row, QColor back, QColor text);

    TitleBar* m_pHeader = nullptr;
    // Indexed by row, then column.
    QList<QList<TitleBar*>> m_cells;
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
    bool m_bShowHeader = true;
    // -1 while no row is selected.
    int m_iSelectedRow = -1;
    int m_iVisibleRows = 0;
    QFont m_font;
    QColor m_cellBackColor;
    QColor m_cellTextColor;
    QColor m_selectedBackColor;
    QColor m_selectedTextColor;
};

#pragma once

#include <QColor>
#include <QFont>
#include <QTableWidget>

class TitleBar;

// The table of every menu screen that lists things: square default cells, numbered headers, one selected row, no
// scroll bars and no editing; the current row is marked in the row header. Screens page with pageUp and pageDown.
class CustomQTable : public QTableWidget {
    Q_OBJECT

public:
    // The height of every row, the width of every column and both sides of every header item; read again by every
    // table built.
    static int s_iDefaultRowHeight;

    CustomQTable(int rows, int columns, QWidget* parent);

    int getFirstSelectedRow();
    // Empties every cell's text and any text kept in its user data; colours, flags and other data stay.
    void clearAllTableText();
    void pageUp();
    void pageDown();

    virtual void baseSetHorizontalHeaderLabels(const QStringList& labels);
    // Only a list with one label per column; the header items keep their colours and size.
    virtual void setHorizontalHeaderLabels(const QStringList& labels);
    virtual void setHorizontalHeaderFont(QFont font);
    virtual void setColumnColors(int column, QColor back, QColor text);
    virtual void updatePalette();
    virtual void setDefaultExternalHeaderAttributes(TitleBar* header);
    virtual void changeAllRowHeights(int height);
    virtual void createDefaultCellWidgets();
    virtual void insertDefaultCellColumn(int column);
    virtual void insertDefaultCellRow(int row);
    virtual void changeRowCount(int count);
    virtual void changeColumnCount(int count);
    virtual void createControls();

    void setHorizHeaderColors(int column, QColor back, QColor text);
    void setHorizHeaderColors(QColor back, QColor text);
    void setVertHeaderColors(QColor back, QColor text);
    // Colours the palette takes at its next rebuild (the header colours rebuild it): the current row's highlight
    // while the table is disabled, and the window text.
    void setDisabledHighlightColor(QColor colour) { m_disabledHighlightColor = colour; }
    void setWindowTextColor(QColor colour) { m_windowTextColor = colour; }
    // The selected cells' back and text colours (and the current row's header item), taken at the next palette
    // rebuild as above.
    void setCurrentRowColors(QColor back, QColor text) {
        m_currentRowColor = back;
        m_currentRowTextColor = text;
    }
    void setupTable();
    void setupHeaders();

    QColor cellBaseColor() const { return m_cellBaseColor; }
    QFont tableFont() const { return m_tableFont; }

public slots:
    void vertHeaderColorUpdate(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A touched row may be the page's new selection: the controls open for an item read it again.
    bool viewportEvent(QEvent* event) override;

private:
    QTableWidgetItem* createDefaultCell() const;
    void fillEmptyCells(int firstRow, int lastRow, int firstColumn, int lastColumn);

    QColor m_cellBaseColor;
    QColor m_horizHeaderBackColor;
    QColor m_vertHeaderBackColor;
    QColor m_horizHeaderTextColor;
    QColor m_vertHeaderTextColor;
    QColor m_currentRowColor;
    QColor m_currentRowTextColor;
    QColor m_disabledHighlightColor;
    QColor m_windowTextColor;
    QFont m_tableFont;
};

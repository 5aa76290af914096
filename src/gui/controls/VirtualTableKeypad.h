#pragma once

#include "gui/controls/VirtualKeypadBase.h"

#include "foundation/Enum.h"

#include <QAbstractItemView>
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class CustomQTable;
class KnobHandler;
class Property;
class QListWidgetItem;
class QTableWidgetItem;
class TouchButton;

// The table picker: a keypad frame with one title that shows a table one page at a time (8 rows under a header,
// else 9), with Up, a spare, Down and Apply along the bottom, the first knob and the cursor keys. Accepting reports
// the current row and its data; the picker stays open until its owner hides it.
class VirtualTableKeypad : public VirtualKeypadBase {
    Q_OBJECT

public:
    struct sButtonData {
        QString caption;
        QColor color;
        int id;
        bool enabled;
    };
    static constexpr int kButtonCount = 4;
    static const sButtonData buttonData[kButtonCount];
    enum ButtonId { UpButton = 1, BlankButton = 2, DownButton = 3, ApplyButton = 4 };
    static constexpr int kRowHeight = 28;

    // size: columns x rows of the table, made at once when both are 0 or more. embedded false: a pop-up window.
    VirtualTableKeypad(QWidget* parent, bool header, QSize size, bool embedded);
    ~VirtualTableKeypad() override;

    virtual int columnCount();
    virtual int rowCount();
    virtual void getRowText(int row, QStringList* texts);
    virtual void hideRow(int row);
    virtual void showRow(int row);
    virtual QVariant getRowData(int row);
    virtual void setTableFont(const QFont& font);
    // A new empty table. Made while the picker is shown, its rows are refilled under the operator's choice: the entry
    // chosen becomes current again when setRowText writes it, wherever it lands, and no row is current until then.
    virtual void setTableSize(int rows, int columns);
    // The picker keeps its own copy of each row's data, so the caller's list may go away after the call; with
    // `sort` the caller's list is sorted in place, so its order stays the table's.
    virtual void setTable(QList<QListWidgetItem*>& items, bool sort);
    virtual void updateTable(QList<QListWidgetItem*>& items, bool sort);
    virtual void changeAllRowHeight(int height);
    virtual void changeColumnWidth(int column, int width);
    virtual void setRowText(int row, QStringList* texts, QVariant& data);
    virtual void setRowText(int row, QStringList* texts);
    virtual void setColumnTextAlignment(int column, int alignment);
    virtual void setHorizontalHeaderLabels(const QStringList& labels);
    virtual void selectRow(int row, bool scroll);
    virtual void clearAllTableText();
    virtual void changeRowCount(int rows);
    virtual void setEnterButtonText(QString text);
    virtual void setKnobSensitivity(EnumValue sensitivity);
    virtual void setLoadDynamically(bool on);
    virtual void loadRows(int first, int last);
    virtual void loadVisibleRows();
    virtual int getLastShownRow();
    int getFirstShownRow() const { return m_iFirstShownRow; }

    virtual void hidePageUp();
    virtual void hidePageDown();
    virtual void showPageUp();
    virtual void showPageDown();
    virtual void setTableGeometry();
    virtual void createButtons();
    virtual void adjustPaging();
    virtual void scrollTableToRow(int row, QAbstractItemView::ScrollHint hint);

    void createControls() override;

    CustomQTable* table() const { return m_pTable; }
    // The table the picker pages, turns with the knob and accepts from; pop-ups that keep several tables answer the
    // one shown.
    virtual CustomQTable* currentTable() const { return m_pTable; }
    TouchButton* button(int id) const;
    bool hasHeader() const { return m_bHeader; }
    const QList<Property*>& knobProperties() const { return m_knobProperties; }
    KnobHandler* knobHandler() const { return m_pKnobHandler; }

signals:
    void acceptButtonClicked(QVariant rowIndex);
    void acceptButtonClicked(QVariant rowIndex, QVariant data);

public slots:
    void onAcceptButtonClicked(bool checked = false);
    void onUpDownButtonClicked(bool checked = false);
    void doPageUp(int iNumRows, int iCurrentRow);
    void doPageDown(int iNumRows, int iCurrentRow);
    void onKnobValueChanged(int iKnob, QVariant value);
    void onShow() override;
    void onHide() override;
    void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    int pageSize() const { return m_bHeader ? 8 : 9; }
    // While set, setTableSize leaves the column widths alone.
    void setConstructing(bool on) { m_bConstructing = on; }
    bool constructing() const { return m_bConstructing; }
    // Column widths sharing `width` equally.
    void shareColumnWidths(int width);
    // The look of a one-list picker: the table font and column 0 left and vertically centred.
    void styleListTable(const QFont& font);
    // The knob follows the current row of `list` while it is the shown table (`currentTable`); pop-ups that keep a
    // table per list call it for each of their own tables and run adjustPaging whenever they show another.
    void followCurrentRow(CustomQTable* list);
    // For owners that delete a list they showed: while its rows are still on screen they accept nothing, as the rows
    // of a list that has become empty do.
    void forgetItems(const QList<QListWidgetItem*>* items);
    // What the operator has chosen in `list`: the data of its current entry, or none.
    static QVariant chosenEntry(const CustomQTable* list);
    // After `list` is rebuilt (an entry renamed, added or gone): the entry with data `chosen` becomes current again
    // wherever it moved; with it gone, or nothing chosen before, no row is current until the operator picks one.
    void keepChosenRow(CustomQTable* list, const QVariant& chosen);

private:
    void writeRows(QList<QListWidgetItem*>& items, bool sort);
    // Whether the row starting with `first` holds the entry chosen before the table was made afresh.
    bool isChosenEntry(const QTableWidgetItem* first) const;
    // The row kept through a rebuild of `list` made current, with the page window and the knob on it.
    void showKeptRow(CustomQTable* list, int row);
    void makeCurrent(int row);
    void moveWindowTo(int row);
    bool isHidden(int row) const;

    CustomQTable* m_pTable = nullptr;
    QList<TouchButton*> m_buttons;
    KnobHandler* m_pKnobHandler = nullptr;
    QList<Property*> m_knobProperties;
    bool m_bHeader;
    int m_iFirstShownRow = -1;
    int m_iLastShownRow = -1;
    bool m_bLoadDynamically = false;
    bool m_bConstructing = true;
    // The caller's list last shown (not owned): the caller keeps it and its items alive while they are shown, and
    // accepting a row reads the list as it is then.
    QList<QListWidgetItem*>* m_pItems = nullptr;
    QList<QListWidgetItem*> m_noItems;
    // The entry current when the table was made afresh while shown (setTableSize), by its data or else its text: it
    // becomes current again when a refill writes it, wherever it lands; until then no row is.
    bool m_bRefindChosen = false;
    QVariant m_chosenData;
    QString m_sChosenText;
};

// Orders list items by their display text, ignoring case.
bool caseInsensitiveLessThan(const QListWidgetItem* a, const QListWidgetItem* b);

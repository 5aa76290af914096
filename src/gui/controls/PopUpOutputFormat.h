#pragma once

#include "gui/controls/VirtualTableKeypad.h"

// The output-format picker: the owning page sizes and fills the table and handles the accept signals.
class PopUpOutputFormat : public VirtualTableKeypad {
    Q_OBJECT

public:
    static const QString sksTitle;

    PopUpOutputFormat(QWidget* parent, QSize size);

    // A new empty table in the pickers' font, column 0 left and vertically centred.
    void setTableSize(int rows, int columns) override;
    // Only for an existing column and a width above 0 and narrower than the table.
    virtual void setTableColumnWidth(int column, int width);
};

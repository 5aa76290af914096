#pragma once

#include "gui/controls/VirtualTableKeypad.h"

// Lists the members of an enumeration by their two-line labels; the accepted row index is the member index.
class PopUpTypeSelect : public VirtualTableKeypad {
    Q_OBJECT

public:
    static const QString sksTitle;

    // size: columns x rows; an invalid size leaves the table to setupTableUsingEnumValue.
    PopUpTypeSelect(QWidget* parent, QSize size);

    // A new empty table in the pickers' font, column 0 left and vertically centred.
    void setTableSize(int rows, int columns) override;
    // Row m shows member m, and the accepted row is the member. With enabledOnly only the enabled members are
    // listed, in member order, each row carrying its member index as data.
    virtual void setupTableUsingEnumValue(EnumValue& value, bool enabledOnly);

    // The "TablePopup/TableFont" setting: a stored font, or text that converts to one, else the default font.
    static QFont tablePopupFont();
};

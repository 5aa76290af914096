#pragma once

#include <QColor>
#include <QStringList>
#include <QVariant>

class CustomQTable;
class KnobsToolBar;
class QWidget;

// What the error list page and the log page share: a red-headed table of white-on-grey rows with one row selected at
// a time, paged and moved to its ends from the tool bar, and knob 1 ("Scroll", working while its button is hidden)
// as the row selector counted from 1 (0 selects nothing).
namespace systemlist {

// A table of `columns` columns, 100 rows to start with, headed and coloured as these pages have it.
CustomQTable* makeTable(QWidget* parent, int columns);
// Header labels and every column's cell colours.
void setColumns(CustomQTable* table, const QStringList& labels);
// Writes one cell, left-aligned and vertically centred unless `centred`; a missing cell is skipped.
void setCell(CustomQTable* table, int row, int column, const QString& text, bool centred = false);
// Knob 1 as the row selector: "Scroll", 0 to 0, taking turns while hidden.
void setupScrollKnob(KnobsToolBar* knobs);
// Knob 1's maximum; hides all four knob buttons.
void setScrollMaximum(KnobsToolBar* knobs, int rows, bool hideButtons);
// Knob 1's value, when it differs.
void setScrollValue(KnobsToolBar* knobs, int value);
// The row the knob's value selects (value - 1), when it is one and not the current row; ensures it is visible.
void selectByKnob(CustomQTable* table, const QVariant& value);
// Scrolls to an end and selects its row when there are rows.
void goToTop(CustomQTable* table);
void goToBottom(CustomQTable* table);

} // namespace systemlist

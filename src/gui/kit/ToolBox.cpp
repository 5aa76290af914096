/*
 * Places the frame's children row by row in equal cells and prepares a gradient for the
 * background. setRows and setColumns each ask for a layout, but nothing is placed until both
 * counts are non-zero. Exclusive checking is left to ToolBar.
 */
#include "gui/kit/ToolBox.h"

#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include <QFrame>

ToolBox::ToolBox(QWidget* parent) : ToolBar(parent) {
    m_columns = 0;
    m_rows = 0;
    squareButtons = false;
}

// The ToolBar constructor has already made the frame with its own version, as virtual calls in a
// base constructor do not reach this class.
void ToolBox::createControls() {}

void ToolBox::setRows(int rows) {
    if (rows == m_rows)
        return;
    m_rows = rows;
    doLayout();
}

void ToolBox::setColumns(int columns) {
    if (columns == m_columns)
        return;
    m_columns = columns;
    doLayout();
}

void ToolBox::uncheckAllButtons() {
    for (TouchButton* button : buttons()) {
        if (button->isChecked())
            button->setChecked(false, true);
    }
}

void ToolBox::setAllButtonsEnableState(bool enable) {
    // Unchecking comes first because a disabled button ignores setChecked.
    if (!enable)
        uncheckAllButtons();
    for (TouchButton* button : buttons())
        button->setEnabled(enable);
}

void ToolBox::onButtonChecked(bool checked) {
    ToolBar::onButtonChecked(checked);
}

void ToolBox::doLayout() {
    // An empty grid has no cells to divide the space among.
    if (m_rows == 0 || m_columns == 0)
        return;
    const QRect client = clientRect();
    m_barBrush = Utils::createGradientBrush(m_backColor, client, Utils::DiagonalDown, 0.01);
    const QObjectList& children = m_buttonFrame->children();
    if (children.isEmpty())
        return;

    const double w = client.width();
    const double h = client.height();
    // Rounded to the nearest pixel: a width of 403 with 4 columns, spacing 8 and margin 10 gives
    // (403 - 44) / 4 = 89.75, so 90.
    const int cellWidth = static_cast<int>((w - (m_spacingX * (m_columns - 1) + 2 * m_marginX)) / m_columns + 0.5);
    const int cellHeight =
        squareButtons ? cellWidth : static_cast<int>((h - (m_spacingY * (m_rows - 1) + 2 * m_marginY)) / m_rows + 0.5);

    int next = 0;
    int y = m_marginY;
    // Children beyond rows × columns keep the geometry they had.
    for (int row = 0; row < m_rows && next < children.size(); ++row) {
        int x = m_marginX;
        for (int column = 0; column < m_columns && next < children.size(); ++column) {
            if (auto* cell = qobject_cast<QWidget*>(children.at(next)))
                cell->setGeometry(x, y, cellWidth, cellHeight);
            ++next;
            x = static_cast<int>(x + cellWidth + m_spacingX + 0.5);
        }
        y = static_cast<int>(y + cellHeight + m_spacingY + 0.5);
    }
}

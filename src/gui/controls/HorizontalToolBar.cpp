/*
 * Places the bar's buttons in one row, either through a grid layout or by computing their
 * positions itself, as chosen at construction. Buttons are collected by addButton and arranged by
 * doLayout, which runs again when the adding is finished or the rows or columns change.
 */
#include "gui/controls/HorizontalToolBar.h"

#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include <QFrame>
#include <QGridLayout>

HorizontalToolBar::HorizontalToolBar(QWidget* parent, bool gridLayout) : ToolBar(parent) {
    m_rows = 1;
    m_columns = 0;
    m_offsetLeft = m_offsetRight = m_offsetTop = m_offsetBottom = 0;
    setNoBackground(false);
    setBackColor(QColor(128, 128, 128));
    if (gridLayout)
        m_pGridLayout = new QGridLayout(m_buttonFrame);
}

HorizontalToolBar::~HorizontalToolBar() {
    // The layout belongs to m_buttonFrame; deleting it here also detaches it, so the frame does
    // not delete it again.
    delete m_pGridLayout;
}

void HorizontalToolBar::createControls() {
    ToolBar::createControls();
}

void HorizontalToolBar::addButton(TouchButton* button, bool finished) {
    // The count before the append is the new button's column, so the append has to follow.
    if (m_pGridLayout)
        m_pGridLayout->addWidget(button, 0, static_cast<int>(m_buttons.size()));
    else
        button->setParent(m_buttonFrame);
    m_buttons.append(button);
    connect(button, &TouchButton::checkedChanged, this, &ToolBar::onButtonChecked);
    // Passing false for all but the last button of a batch saves a layout for each.
    if (finished)
        finishedAddingButtons();
}

void HorizontalToolBar::finishedAddingButtons() {
    doLayout();
}

void HorizontalToolBar::setRows(int rows) {
    if (rows == m_rows)
        return;
    m_rows = rows;
    doLayout();
}

void HorizontalToolBar::setColumns(int columns) {
    if (columns == m_columns)
        return;
    m_columns = columns;
    doLayout();
}

void HorizontalToolBar::doLayout() {
    if (!m_buttonFrame)
        return;
    const QRect r = clientRect();
    // The gradient is made for this rectangle, so it is renewed with each layout.
    m_barBrush = Utils::createGradientBrush(m_backColor, r, Utils::Horizontal, -m_gradientFactor);
    m_buttonFrame->show();
    m_buttonFrame->setGeometry(r);
    m_buttonFrame->setAutoFillBackground(false);

    const int n = static_cast<int>(m_buttons.size());
    if (n == 0)
        return;
    if (!m_pGridLayout) {
        const int side = r.height() - 2 * m_marginY;
        // One button has no gap to spread.
        const int pitch =
            n > 1 ? static_cast<int>(side +
                                     (double(r.width() - (side * n + 2 * m_marginX + offsetRight())) / (n - 1) + 0.5))
                  : 0;
        for (int i = 0; i < n; ++i)
            m_buttons.at(i)->setGeometry(m_marginX + i * pitch, m_marginY, side, side);
        return;
    }
    // The return for an empty bar above keeps n from being zero here.
    const int columnWidth = (m_buttonFrame->width() - 1) / n;
    for (int column = 0; column < n; ++column)
        m_pGridLayout->setColumnMinimumWidth(column, columnWidth);
    m_pGridLayout->setContentsMargins(offsetLeft(), offsetTop(), offsetRight(), offsetBottom());
    m_pGridLayout->setHorizontalSpacing(m_spacingX);
}

#pragma once

#include "gui/kit/ToolBar.h"

class QGridLayout;

// A row of square touch buttons spread evenly over the bar's width on a grey gradient: the tool bar along the
// bottom of every menu screen and the rows of transition buttons.
class HorizontalToolBar : public ToolBar {
    Q_OBJECT

public:
    HorizontalToolBar(QWidget* parent, bool gridLayout);
    ~HorizontalToolBar() override;

    void addButton(TouchButton* button, bool finished) override;
    void finishedAddingButtons() override;
    void createControls() override;
    void doLayout() override;
    void setRows(int rows) override;
    void setColumns(int columns) override;

    QGridLayout* gridLayout() const { return m_pGridLayout; }

private:
    QGridLayout* m_pGridLayout = nullptr;
};

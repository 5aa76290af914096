#pragma once

#include "gui/kit/ToolBar.h"

// A grid of rows × columns equal cells: the function boxes of the pages.
class ToolBox : public ToolBar {
    Q_OBJECT

public:
    explicit ToolBox(QWidget* parent);

    void createControls() override;
    void doLayout() override;
    void setRows(int rows) override;
    void setColumns(int columns) override;

    void uncheckAllButtons();
    // Disabling unchecks every button first; enabling does not bring the check states back.
    void setAllButtonsEnableState(bool enable);

    // Cells as high as they are wide; set directly by callers.
    bool squareButtons = false;

public slots:
    void onButtonChecked(bool checked) override;
};

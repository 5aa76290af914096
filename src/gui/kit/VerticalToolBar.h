#pragma once

#include "gui/kit/ToolBar.h"

// One column of square buttons shown a page of `rows` at a time, with an optional scroll button in the seventh
// slot that steps through the pages: the main menu column and the pop-up lists of touch buttons.
class VerticalToolBar : public ToolBar {
    Q_OBJECT
    Q_PROPERTY(int spacingY READ spacingY WRITE setSpacingY)

public:
    explicit VerticalToolBar(QWidget* parent);
    ~VerticalToolBar() override;

    QSize sizeHint() const override;
    void createControls() override;
    void doLayout() override;
    void setRows(int rows) override;
    // Refused: the bar has one column.
    void setColumns(int columns) override;
    int pages() override;
    virtual void setActivePage(int page);

public slots:
    void onClickedScroll() override;
    virtual void onClickedScroll(bool checked);

protected:
    // Whether the layout places a button of the active page but leaves it hidden; every button is shown here.
    virtual bool keepsHidden(const QWidget* button) const;
};

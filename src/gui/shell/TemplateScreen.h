#pragma once

#include "gui/shell/MenuScreen.h"

// The smallest complete page: title and prompt "Temp", ten hidden buttons in the bottom tool bar and nothing else.
// The main menu puts one where it needs a page but the system has no menu for that position.
class TemplateScreen : public MenuScreen {
    Q_OBJECT

public:
    explicit TemplateScreen(QWidget* parent);

    void createControls() override;
    ButtonData* getHorizToolBarData(int* size) override;
    // Leaves the on-screen keyboard as it is.
    void onHide() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void onUserButtonClicked() override;
    virtual void setUpKnobsToolBar();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

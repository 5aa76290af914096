#pragma once

#include "gui/shell/MenuScreen.h"

#include <QString>

class CustomQTable;
class TitleBar;

// The Help menu: a read-only table of the control panel's press-and-hold shortcuts and a Tech Support button that
// shows the support contact text. The contact text is also what the error and log pages show, so it needs no page.
class HelpScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kShortcutRows = 12;

    explicit HelpScreen(QWidget* parent);
    ~HelpScreen() override;

    void createControls() override;
    void doLayout() override;
    void setupData();
    ButtonData* getHorizToolBarData(int* count) override;

    // The support contact as an HTML bulleted list: telephone, e-mail and web address.
    static QString getSupportText();

    CustomQTable* shortcutTable() const { return m_pTable; }
    TitleBar* tableTitle() const { return m_pTitle; }

protected slots:
    void onHorizToolBarClicked() override;

private:
    CustomQTable* m_pTable = nullptr;
    TitleBar* m_pTitle = nullptr;
};

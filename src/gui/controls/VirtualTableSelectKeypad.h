#pragma once

#include "gui/controls/VirtualTableKeypad.h"

class ToolBox;

// The table picker with a column of four mutually exclusive side buttons beside the table; the pop-ups built on it
// use them to choose what the table lists. Always without header.
class VirtualTableSelectKeypad : public VirtualTableKeypad {
    Q_OBJECT

public:
    struct sSideButtonData {
        QString caption;
        QColor backColor;
        QColor textColor;
        int id;
        bool enabled;
    };
    static constexpr int kSideButtonCount = 4;
    static const sSideButtonData sideButtonData[kSideButtonCount];
    static constexpr int kSideBoxWidth = 60;
    static constexpr int kSideBoxHeight = 252;

    VirtualTableSelectKeypad(QWidget* parent, QSize size, bool embedded);

    void createControls() override;
    void setTableGeometry() override;

    // Each ignores a number outside 1 to 4.
    virtual void setSideButtonText(unsigned int number, QString text);
    virtual void setSideButtonVisibleState(unsigned int number, bool visible);
    virtual void setSideButtonEnabledState(unsigned int number, bool enabled);
    // Checks or unchecks without emitting sideButtonClicked; the number is recorded either way.
    virtual void setSideButtonSelectedState(unsigned int number, bool checked);

    ToolBox* sideBox() const { return m_pSideBox; }
    TouchButton* sideButton(int number) const;
    int selectedSideButton() const { return m_iSelectedSideButton; }

public slots:
    virtual void onSideButtonClicked(bool bClicked);

signals:
    void sideButtonClicked(uint uiButtonNumber);

protected:
    // What the checked side button chooses; pop-ups that keep a table per button switch to it first.
    virtual void onSideButton(int number);

private:
    ToolBox* m_pSideBox = nullptr;
    int m_iSelectedSideButton = -1;
};

#pragma once

#include "gui/controls/VirtualTableKeypad.h"

class ToolBox;

// A table picker with a column of four side buttons beside the table that choose what the table lists; the derived
// pop-ups rename and enable them for their own tables.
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

    explicit VirtualTableSelectKeypad(QWidget* parent);

    void createControls() override;
    void doLayout() override;
    ToolBox* sideBox() const { return m_pSideBox; }
    TouchButton* sideButton(int id) const;

public slots:
    void onSideButtonClicked(bool checked);

signals:
    void sideButtonSelected(int id);

protected:
    // What a side button chooses; the pop-ups with several tables switch to the one of `id`.
    virtual void onSideButton(int id);

private:
    ToolBox* m_pSideBox = nullptr;
};

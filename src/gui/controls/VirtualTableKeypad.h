#pragma once

#include "gui/controls/VirtualKeypadBase.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

class CustomQTable;
class TouchButton;

// A pop-up that picks one row of a table: the table under the title and a row of "Up", "Down" and "Apply" along
// the bottom. Apply delivers the chosen row's device text (the user data of its first cell).
class VirtualTableKeypad : public VirtualKeypadBase {
    Q_OBJECT

public:
    struct sButtonData {
        QString caption;
        QColor color;
        int id;
        bool enabled;
        QString fontFamily;
    };
    static constexpr int kButtonCount = 4;
    static const sButtonData buttonData[kButtonCount];
    enum ButtonId { UpButton = 1, BlankButton = 2, DownButton = 3, ApplyButton = 4 };

    static constexpr int kPickerWidth = 276;
    static constexpr int kPickerHeight = 460;

    explicit VirtualTableKeypad(QWidget* parent);

    void createControls() override;
    void doLayout() override;
    virtual void createButtons();

    CustomQTable* table() const { return m_pTable; }
    // The table the pop-up shows now; the derived pop-ups switch between several.
    virtual CustomQTable* currentTable() const { return m_pTable; }
    TouchButton* button(int id) const;

public slots:
    void onUpDownButtonClicked(bool checked);
    void onAcceptButtonClicked(bool checked);

signals:
    void valueReady(QVariant value);

protected:
    // The area the table takes: below the title, above the button row, `rightReserve` pixels short of the right.
    QRect tableArea(int rightReserve) const;

private:
    CustomQTable* m_pTable = nullptr;
    QList<TouchButton*> m_buttons;
};

#pragma once

#include "gui/controls/VirtualKeypadBase.h"

#include <QColor>
#include <QList>
#include <QString>

class TouchButton;

// A keypad of 20 square buttons in a grid of five rows of four, laid out from the grid table; the derived keypads
// give the buttons their captions and meanings.
class VirtualButtonKeypad : public VirtualKeypadBase {
    Q_OBJECT

public:
    struct sButtonData {
        QString caption;
        QColor color;
        int id;
        bool newRow;
        int columnSpan; // 0 or less: one column
        bool enabled;
    };
    static constexpr int kButtonCount = 20;
    static const sButtonData buttonData[kButtonCount];

    static constexpr int kButtonSide = 60;
    static constexpr int kButtonPitch = 64;

    VirtualButtonKeypad(QWidget* parent, bool titleOnly);

    void createControls() override;
    // The grid buttons in table order.
    const QList<TouchButton*>& gridButtons() const { return m_gridButtons; }
    TouchButton* buttonById(int id) const;
    // The width and height the grid needs, shadow margins included.
    QSize keypadSize() const;

private:
    QList<TouchButton*> m_gridButtons;
};

#pragma once

#include "gui/controls/VirtualKeypadBase.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class TouchButton;

// The keypad frame filled with 20 square buttons, five rows of four, that the derived keypads label and connect;
// the buttons are set by their index 0 to 19 in reading order. It adds no signals or slots of its own.
class VirtualButtonKeypad : public VirtualKeypadBase {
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

    VirtualButtonKeypad(QWidget* parent, bool singleTitle, bool embedded);
    VirtualButtonKeypad(QWidget* parent, bool singleTitle);
    explicit VirtualButtonKeypad(QWidget* parent);

    void createControls() override;

    // Each ignores an index outside 0 to 19; the list forms apply to every index of the list in turn.
    virtual void setButtonText(QString text, int index);
    virtual void setButtonColor(QColor colour, QList<int> indexes);
    virtual void setButtonColor(QColor colour, int index);
    virtual void setButtonFont(QFont font, QList<int> indexes);
    virtual void setButtonFont(QFont font, int index);
    virtual void setButtonEnabled(bool on, QList<int> indexes);
    virtual void setButtonEnabled(bool on, int index);
    virtual void setButtonVisible(bool on, QList<int> indexes);
    virtual void setButtonVisible(bool on, int index);

    // The grid buttons in reading order.
    const QList<TouchButton*>& gridButtons() const { return m_gridButtons; }
    TouchButton* gridButton(int index) const;
    TouchButton* buttonById(int id) const;

private:
    QList<TouchButton*> m_gridButtons;
};

#pragma once

#include "gui/controls/VirtualKeypad.h"

#include <QVariant>

// Types a date as month/day/year digits, putting the slashes in for the operator, and reports the text on Enter;
// the receiver judges the date.
class VirtualDateKeypad : public VirtualKeypad {
    Q_OBJECT
    Q_PROPERTY(QVariant tag READ tag WRITE setTag)

public:
    explicit VirtualDateKeypad(QWidget* parent);

    QVariant tag() const { return m_tag; }
    void setTag(QVariant tag) { m_tag = tag; }

    void createControls() override;
    void updateKeypad(VirtualKeypad::Buttons key) override;

protected:
    // A slash typed on the keyboard is the separator key, so the date reads as typed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVariant m_tag;
    QVariant m_date;
};

#pragma once

#include "gui/controls/VirtualTableKeypad.h"

// Chooses the input for a button of the tally setup.
class PopUpInputSelect : public VirtualTableKeypad {
    Q_OBJECT

public:
    static const QString sksTitle;

    explicit PopUpInputSelect(QWidget* parent);

    void updateButtonDisplay(int button);
};

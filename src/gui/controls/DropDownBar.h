#pragma once

#include "gui/kit/TouchControl.h"

// An empty bar: part of the controls, built by no screen.
class DropDownBar : public TouchControl {
    Q_OBJECT

public:
    explicit DropDownBar(QWidget* parent);
    void createControls() override;
};

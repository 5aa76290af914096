/*
 * Runs createControls at construction, which adds no child widgets.
 */
#include "gui/controls/DropDownBar.h"

DropDownBar::DropDownBar(QWidget* parent) : TouchControl(parent) {
    createControls();
}

void DropDownBar::createControls() {}

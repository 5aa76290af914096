#pragma once

#include "gui/kit/VerticalToolBar.h"

// A vertical tool bar kind with no behaviour of its own; no page builds one.
class PopUpBar : public VerticalToolBar {
    Q_OBJECT

public:
    explicit PopUpBar(QWidget* parent) : VerticalToolBar(parent) {}
};

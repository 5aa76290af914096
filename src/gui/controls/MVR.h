#pragma once

#include "gui/controls/ConnectorCard.h"

// The multiviewer card's picture: its two outputs, each as a DVI and a BNC connector.
class MVR : public ConnectorCard {
    Q_OBJECT

public:
    MVR(QWidget* parent, int slot);
};

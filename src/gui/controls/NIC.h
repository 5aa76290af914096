#pragma once

#include "gui/controls/ConnectorCard.h"

// A native card's picture (native inputs, or the aux outputs of a NAC card): eight BNC sockets.
class NIC : public ConnectorCard {
    Q_OBJECT

public:
    NIC(QWidget* parent, int slot);
};

#pragma once

#include "gui/controls/ConnectorCard.h"

// The M/E card's picture: its six outputs as BNC sockets (touchable when built so).
class MEC : public ConnectorCard {
    Q_OBJECT

public:
    MEC(QWidget* parent, bool touchable);
};

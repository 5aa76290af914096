#pragma once

#include "gui/controls/ConnectorCard.h"

// A universal card's picture: two channels, each with its DVI, HD15 and BNC connectors.
class UIC : public ConnectorCard {
    Q_OBJECT

public:
    UIC(QWidget* parent, int slot);
};

#pragma once

#include "gui/controls/ConnectorCard.h"

// An output card's picture: two channels, each with its DVI, HD15 and BNC connectors; its connectors are not touched.
class UCOutput : public ConnectorCard {
    Q_OBJECT

public:
    UCOutput(QWidget* parent, int slot);
};

#pragma once

#include "gui/controls/VirtualTableKeypad.h"

// Chooses one of the frames found on the network.
class PopUpDiscovery : public VirtualTableKeypad {
    Q_OBJECT

public:
    static const QString sksDiscoveredTitle;

    explicit PopUpDiscovery(QWidget* parent);
};

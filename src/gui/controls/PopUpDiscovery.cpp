#include "gui/controls/PopUpDiscovery.h"

const QString PopUpDiscovery::sksDiscoveredTitle = QStringLiteral("Select the ZRV-5300 to which\n you want to connect");

PopUpDiscovery::PopUpDiscovery(QWidget* parent) : VirtualTableKeypad(parent, false, QSize(1, 0), false) {
    setTitle(sksDiscoveredTitle);
}

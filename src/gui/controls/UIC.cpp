#include "gui/controls/UIC.h"

UIC::UIC(QWidget* parent, int slot)
    : ConnectorCard(parent, slot, MODULE_UNIVERSAL_INPUT, twoChannelConnectors(), true, 2) {
    setToolTip(QStringLiteral("UIC%1").arg(slot));
}

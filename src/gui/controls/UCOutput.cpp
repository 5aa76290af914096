#include "gui/controls/UCOutput.h"

UCOutput::UCOutput(QWidget* parent, int slot)
    : ConnectorCard(parent, slot, MODULE_UNIVERSAL_OUTPUT, twoChannelConnectors(), false, 2) {}

#include "gui/controls/NIC.h"

namespace {
QList<ConnectorCard::Connector> nicConnectors() {
    QList<ConnectorCard::Connector> connectors;
    for (int i = 1; i <= 8; ++i)
        connectors.append({ConnectorCard::Bnc, QString::number(i)});
    return connectors;
}
} // namespace

NIC::NIC(QWidget* parent, int slot) : ConnectorCard(parent, slot, MODULE_NATIVE_INPUT, nicConnectors(), true) {
    setToolTip(QStringLiteral("NIC%1").arg(slot));
}

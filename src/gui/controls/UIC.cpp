#include "gui/controls/UIC.h"

namespace {
QList<ConnectorCard::Connector> uicConnectors() {
    QList<ConnectorCard::Connector> connectors;
    for (int channel = 1; channel <= 2; ++channel) {
        const QString number = QString::number(channel);
        connectors.append({ConnectorCard::Dvi, QStringLiteral("DVI ") + number});
        connectors.append({ConnectorCard::Hd15, QStringLiteral("VGA ") + number});
        connectors.append({ConnectorCard::Bnc, QStringLiteral("SDI ") + number});
    }
    return connectors;
}
} // namespace

UIC::UIC(QWidget* parent, int slot) : ConnectorCard(parent, slot, MODULE_UNIVERSAL_INPUT, uicConnectors(), true) {}

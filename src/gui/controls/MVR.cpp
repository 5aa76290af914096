#include "gui/controls/MVR.h"

namespace {
QList<ConnectorCard::Connector> mvrConnectors() {
    QList<ConnectorCard::Connector> connectors;
    for (int output = 1; output <= 2; ++output) {
        const QString number = QString::number(output);
        connectors.append({ConnectorCard::Dvi, QStringLiteral("DVI ") + number});
        connectors.append({ConnectorCard::Bnc, QStringLiteral("SDI ") + number});
    }
    return connectors;
}
} // namespace

MVR::MVR(QWidget* parent, int slot) : ConnectorCard(parent, slot, MODULE_MULTIVIEWER, mvrConnectors(), true) {}

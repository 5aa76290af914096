#include "gui/controls/MEC.h"

namespace {
QList<ConnectorCard::Connector> mecConnectors() {
    QList<ConnectorCard::Connector> connectors;
    for (int i = 1; i <= 6; ++i)
        connectors.append({ConnectorCard::Bnc, QString::number(i)});
    return connectors;
}
} // namespace

MEC::MEC(QWidget* parent, bool touchable) : ConnectorCard(parent, 8, MODULE_ME, mecConnectors(), touchable) {}

#include "gui/controls/UCOutput.h"

namespace {
constexpr int kUCOutputPerChannel = 3;

QList<ConnectorCard::Connector> ucOutputConnectors() {
    QList<ConnectorCard::Connector> connectors = ConnectorCard::twoChannelConnectors();
    for (ConnectorCard::Connector& c : connectors)
        c.label.clear();
    return connectors;
}
} // namespace

UCOutput::UCOutput(QWidget* parent, int channel)
    : ConnectorCard(parent, channel, MODULE_UNIVERSAL_OUTPUT, ucOutputConnectors(), false) {
    setToolTip(QStringLiteral("UOC%1").arg(channel));
    m_bDrawLabels = false;
}

void UCOutput::setCardAvailable(bool available) {
    ConnectorCard::setCardAvailable(available);
    update();
}

// Three rows, each picture centred by its own width; on channel 1 the SDI sits at the top of its row and the DVI
// and HD-15 4 pixels above theirs, on channel 0 the SDI 5 pixels below.
QRect UCOutput::connectorRect(int i) const {
    const int first = channel() == 0 ? 0 : kUCOutputPerChannel;
    if (i < first || i >= first + kUCOutputPerChannel || i >= connectorCount())
        return {};
    const QRect inner = clientRect().adjusted(1, 1, -1, -1);
    const int r = static_cast<int>((inner.bottom() - inner.top() - 7) / 3.0);
    const int t = inner.top() + 8 + (i - first) * r;
    const QPixmap& drawn = picture(i);
    const int x = (inner.right() + 1 - inner.left() - picture(kindOf(i), 0).width()) / 2;
    static const int kUCOutputDrop[] = {0, 0, 5, 0, -4, -4}; // by connector
    return QRect(x, t + kUCOutputDrop[i], drawn.width(), drawn.height());
}

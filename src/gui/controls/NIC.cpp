/*
 * Draws and hit-tests a card's column of BNC sockets on top of ConnectorCard. The constructor
 * hands the base one Bnc entry per connector, and the socket pictures, the yellow selection frames
 * and the row spacing all derive from clientRect() through rowHeight(), so they move together when
 * the drawing is resized. A change to the margins in one of these methods must be matched in the
 * others.
 */
#include "gui/controls/NIC.h"

#include "gui/kit/Colors.h"

#include <QPainter>

namespace {
QList<ConnectorCard::Connector> nicConnectors() {
    QList<ConnectorCard::Connector> connectors;
    for (int i = 1; i <= NIC::kConnectors; ++i)
        connectors.append({ConnectorCard::Bnc, QString::number(i)});
    return connectors;
}
} // namespace

NIC::NIC(QWidget* parent, int slot) : ConnectorCard(parent, slot, MODULE_NATIVE_INPUT, nicConnectors(), true) {
    setToolTip(QStringLiteral("NIC%1").arg(slot));
}

void NIC::setBNCLabels(const QStringList& labels) {
    if (labels.isEmpty() || labels.size() != getConnectorCount())
        return;
    for (int i = 0; i < labels.size(); ++i)
        setLabel(i, labels.at(i));
}

// Eight rows in the drawing less its one-pixel border and a small margin.
int NIC::rowHeight() const {
    // With a drawing 210 pixels high, inner spans 208 rows, bottom minus top is 207, and (207 - 7)
    // / 8 gives 25 pixels a row.
    const QRect inner = clientRect().adjusted(1, 1, -1, -1);
    return static_cast<int>((inner.bottom() - inner.top() - 7) * 0.125);
}

QRect NIC::connectorRect(int i) const {
    if (i < 0 || i >= kConnectors)
        return {};
    const QRect inner = clientRect().adjusted(1, 1, -1, -1);
    const QPixmap& drawn = picture(i);
    // Centred by the width of one fixed BNC picture, not by the picture drawn, so the left edge
    // stays put when a connector's picture changes.
    const int bx = (inner.right() + 1 - inner.left() - picture(Bnc, 0).width()) / 2;
    return QRect(bx, inner.top() + 4 + i * rowHeight() + 4, drawn.width(), drawn.height());
}

// The selected connector (every one with select-all) framed, whatever its state.
void NIC::paintFrames(QPainter& painter, QRect inner) {
    const int r = rowHeight();
    painter.setPen(QPen(Colors::yellow, 4, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < kConnectors; ++k) {
        if (k != selectedInput(0) && !selectAll())
            continue;
        const int t = inner.top() + 4 + k * r;
        painter.drawRect(QRect(QPoint(inner.left() + 2, t), QPoint(inner.right() - 2, inner.top() + r + 1 + k * r)));
    }
}

int NIC::connectorAt(QPoint at) const {
    // Only the height counts: a point beside a socket still picks that socket's row.
    return rowAt(at.y(), kConnectors);
}

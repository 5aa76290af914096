#include "gui/controls/ConnectorCard.h"

#include "gui/controls/CardPainter.h"
#include "gui/kit/Colors.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kConnectorTop = 22;
constexpr int kConnectorBottomMargin = 60;
constexpr int kConnectorMaxSide = 30;
} // namespace

ConnectorCard::ConnectorCard(QWidget* parent, int slot, ModuleType type, QList<Connector> connectors, bool touchable)
    : FrameCard(parent), m_iSlot(slot), m_eModuleType(type), m_connectors(std::move(connectors)),
      m_states(m_connectors.size(), ConnectorNormal), m_bTouchable(touchable) {
    createControls();
}

void ConnectorCard::createControls() {
    m_pBottomLabel = CardPainter::createStatusLabel(this);
}

int ConnectorCard::getConnectorCount() {
    return static_cast<int>(m_connectors.size());
}

void ConnectorCard::setCardAvailable(bool available) {
    if (available == m_bAvailable)
        return;
    m_bAvailable = available;
    update();
}

void ConnectorCard::setConnectorState(int connector, FrameCard::ConnectorState state) {
    if (connector < 0 || connector >= m_states.size())
        return;
    m_states[connector] = state;
    update();
}

FrameCard::ConnectorState ConnectorCard::getConnectorState(int connector) {
    if (connector < 0 || connector >= m_states.size())
        return ConnectorNormal;
    return m_states.at(connector);
}

QRect ConnectorCard::connectorRect(int i) const {
    const QRect r = clientRect();
    const int n = static_cast<int>(m_connectors.size());
    const int side = std::min(kConnectorMaxSide, r.width() - 14);
    const int usable = r.height() - kConnectorTop - kConnectorBottomMargin;
    const int pitch = n > 1 ? std::min(side + 22, (usable - side) / (n - 1)) : 0;
    return QRect((r.width() - side) / 2, kConnectorTop + i * pitch, side, side);
}

void ConnectorCard::doLayout() {
    const int bottom = clientRect().height() - 1;
    m_pBottomLabel->setGeometry(QRect(QPoint(2, bottom - 50), QPoint(width() - 4, bottom - 11)));
}

void ConnectorCard::render(QPainter& painter, QRect rect) {
    if (!m_noBackground)
        CardPainter::paintCardFace(painter, rect, m_backColor);
    m_pBottomLabel->setVisible(!m_bAvailable);
    if (!m_bAvailable)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_connectors.size(); ++i) {
        const QRect where = connectorRect(i);
        const Connector& c = m_connectors.at(i);
        const bool selected = m_states.at(i) == ConnectorSelected;
        const bool off = m_states.at(i) == ConnectorOff;
        switch (c.kind) {
        case Bnc:
            CardPainter::paintBnc(painter, where, selected, off);
            break;
        case Hd15:
            CardPainter::paintHd15(painter, where, selected, off);
            break;
        case Dvi:
            CardPainter::paintDvi(painter, where, selected, off);
            break;
        }
        CardPainter::paintConnectorLabel(painter, where, c.label);
    }
}

void ConnectorCard::mousePressEvent(QMouseEvent* event) {
    if (!m_bTouchable || !m_bAvailable)
        return;
    for (int i = 0; i < m_connectors.size(); ++i) {
        if (connectorRect(i).contains(event->position().toPoint())) {
            emit onNewConnectorClicked(i + 1);
            return;
        }
    }
}

QList<ConnectorCard::Connector> ConnectorCard::twoChannelConnectors() {
    QList<Connector> connectors;
    for (int channel = 1; channel <= 2; ++channel) {
        const QString number = QString::number(channel);
        connectors.append({Dvi, QStringLiteral("DVI ") + number});
        connectors.append({Hd15, QStringLiteral("VGA ") + number});
        connectors.append({Bnc, QStringLiteral("SDI ") + number});
    }
    return connectors;
}

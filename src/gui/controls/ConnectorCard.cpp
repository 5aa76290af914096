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

ConnectorCard::ConnectorCard(QWidget* parent, int slot, ModuleType type, QList<Connector> connectors, bool touchable,
                             int groups)
    : FrameCard(parent), m_iSlot(slot), m_eModuleType(type), m_connectors(std::move(connectors)),
      m_states(m_connectors.size(), ConnectorWhite), m_bTouchable(touchable), m_iGroups(groups == 2 ? 2 : 1) {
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
        return ConnectorRed;
    return m_states.at(connector);
}

void ConnectorCard::setSelectedInput(int position, int group) {
    if (m_iGroups == 1)
        group = 0;
    if (group < 0 || group >= m_iGroups)
        return;
    m_selectedInputs[group] = position;
    update();
}

int ConnectorCard::selectedInput(int group) {
    if (m_iGroups == 1)
        group = 0;
    return group >= 0 && group < m_iGroups ? m_selectedInputs[group] : -1;
}

bool ConnectorCard::isGroupSelected(int group) {
    if (m_iGroups == 1 || group < 0 || group >= m_iGroups)
        return false;
    return m_bAllGroups || group == m_iSelectedGroup;
}

// A second group selected beside the first selects both; deselecting one of both leaves the other selected.
void ConnectorCard::setGroupSelected(int group, bool selected) {
    if (m_iGroups == 1 || group < 0 || group >= m_iGroups || isGroupSelected(group) == selected)
        return;
    if (selected) {
        if (m_iSelectedGroup < 0)
            m_iSelectedGroup = group;
        else
            m_bAllGroups = true;
    } else if (m_bAllGroups) {
        m_bAllGroups = false;
        m_iSelectedGroup = 1 - group;
    } else if (group == m_iSelectedGroup) {
        m_iSelectedGroup = -1;
    }
    update();
}

void ConnectorCard::setSelectAllGroups(bool selected) {
    m_bAllGroups = selected;
    update();
}

int ConnectorCard::selectedGroup() {
    return m_iGroups == 1 ? 0 : m_iSelectedGroup;
}

void ConnectorCard::setSelectedGroup(int group, bool* changed) {
    if (m_iGroups == 1 || group == m_iSelectedGroup)
        return;
    m_iSelectedGroup = group;
    if (changed)
        *changed = true;
    update();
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
    const int perGroup = static_cast<int>(m_connectors.size()) / m_iGroups;
    // The highlighted groups: a yellow frame around the connectors of each.
    for (int group = 0; group < m_iGroups && perGroup > 0; ++group) {
        if (!isGroupSelected(group))
            continue;
        const QRect first = connectorRect(group * perGroup);
        const QRect last = connectorRect(group * perGroup + perGroup - 1);
        painter.setPen(QPen(Colors::yellow, 4, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(3, first.top() - 5), QPoint(width() - 4, last.bottom() + 13)));
    }
    for (int i = 0; i < m_connectors.size(); ++i) {
        const QRect where = connectorRect(i);
        const Connector& c = m_connectors.at(i);
        const QColor shell = CardPainter::connectorStateColour(m_states.at(i));
        switch (c.kind) {
        case Bnc:
            CardPainter::paintBnc(painter, where, shell);
            break;
        case Hd15:
            CardPainter::paintHd15(painter, where, shell);
            break;
        case Dvi:
            CardPainter::paintDvi(painter, where, shell);
            break;
        }
        CardPainter::paintConnectorLabel(painter, where, c.label);
        // The highlighted connector of its group: yellow on a one-group card, green inside a group frame.
        if (perGroup > 0 && m_selectedInputs[i / perGroup] == i % perGroup) {
            painter.setPen(QPen(m_iGroups > 1 ? Colors::green : Colors::yellow, 3, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(where.adjusted(-4, -3, 4, 12));
        }
    }
}

void ConnectorCard::mousePressEvent(QMouseEvent* event) {
    if (!m_bTouchable || !m_bAvailable)
        return;
    for (int i = 0; i < m_connectors.size(); ++i) {
        if (connectorRect(i).contains(event->position().toPoint())) {
            emit onNewConnectorClicked(i);
            return;
        }
    }
}

QList<ConnectorCard::Connector> ConnectorCard::twoChannelConnectors() {
    QList<Connector> connectors;
    connectors.append({Hd15, QStringLiteral("Analog 1")});
    connectors.append({Dvi, QStringLiteral("DVI 1")});
    connectors.append({Bnc, QStringLiteral("SDI 1")});
    connectors.append({Bnc, QStringLiteral("SDI 2")});
    connectors.append({Dvi, QStringLiteral("DVI 2")});
    connectors.append({Hd15, QStringLiteral("Analog 2")});
    return connectors;
}

/*
 * Holds the state of a column of connectors and draws it from cached pictures. The setters store a
 * value and ask for a repaint; render then draws the picture and label of each connector and
 * leaves the selection frames to the derived class. doLayout must run before render, because it
 * fills the scaled pictures that render draws and places the status label. A press goes through
 * the derived class's connectorAt, and only a valid index is emitted. Cards with one group treat
 * their group as 0 and do not report it as selected.
 */
#include "gui/controls/ConnectorCard.h"

#include "gui/controls/CardPainter.h"
#include "gui/kit/Colors.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// m_states takes its size from the member m_connectors, since the parameter has been moved from by
// then; m_connectors must therefore stay declared before m_states. A group count other than 2
// becomes 1.
ConnectorCard::ConnectorCard(QWidget* parent, int slot, ModuleType type, QList<Connector> connectors, bool touchable,
                             int groups)
    : FrameCard(parent), m_iSlot(slot), m_eModuleType(type), m_connectors(std::move(connectors)),
      m_states(m_connectors.size(), ConnectorWhite), m_bTouchable(touchable), m_iGroups(groups == 2 ? 2 : 1) {
    createControls();
}

void ConnectorCard::createControls() {
    // A repeated call keeps the existing label instead of adding a second one.
    if (m_pBottomLabel == nullptr)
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
    if (connector < 0 || connector >= m_states.size() || m_states.at(connector) == state)
        return;
    m_states[connector] = state;
    update();
}

FrameCard::ConnectorState ConnectorCard::getConnectorState(int connector) {
    // An index without a connector answers red, so red alone does not prove that the connector
    // exists.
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
    // From none, selecting group 0 stores 0, and selecting group 1 then sets the flag for both.
    // Deselecting group 0 clears the flag and stores 1 - 0 = 1.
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
    // The single selected group is left as it was, so it shows again once the flag is cleared.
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
    // Written only on a change and never set to false, so the caller must initialise it.
    if (changed)
        *changed = true;
    update();
}

void ConnectorCard::setSelectAll(bool selected) {
    m_bSelectAll = selected;
    update();
}

QString ConnectorCard::connectorLabel(int connector) const {
    return connector >= 0 && connector < m_connectors.size() ? m_connectors.at(connector).label : QString();
}

void ConnectorCard::setLabel(int connector, const QString& label) {
    if (connector >= 0 && connector < m_connectors.size())
        m_connectors[connector].label = label;
}

namespace {
// Gives the first index of both picture arrays; doLayout and picture must go through it to agree
// on the rows.
int connectorCardKindIndex(ConnectorCard::ConnectorKind kind) {
    return kind == ConnectorCard::Bnc ? 0 : kind == ConnectorCard::Hd15 ? 1 : 2;
}
} // namespace

const QPixmap& ConnectorCard::picture(ConnectorKind kind, int state) const {
    return m_drawn[connectorCardKindIndex(kind)][std::clamp(state, 0, 4)];
}

const QPixmap& ConnectorCard::picture(int connector) const {
    return picture(m_connectors.at(connector).kind, m_states.at(connector));
}

// Pictures scaled to squares of the width less a margin that suits each kind.
void ConnectorCard::doLayout() {
    const int w = width();
    const struct {
        ConnectorKind kind;
        CardPainter::PictureKind picture;
        int side;
    } kinds[] = {{Bnc, CardPainter::PictureKind::Bnc, w - 19},
                 {Hd15, CardPainter::PictureKind::Hd15, w - 5},
                 {Dvi, CardPainter::PictureKind::Dvi, w - 2}};
    for (const auto& k : kinds) {
        const int index = connectorCardKindIndex(k.kind);
        for (int state = 0; state < 5; ++state) {
            // The full-size pictures are drawn once and kept. Scaling starts from them at each
            // layout, so repeated resizing does not blur the result.
            if (m_source[index][state].isNull())
                m_source[index][state] = CardPainter::connectorPicture(k.picture, state);
            m_drawn[index][state] = CardPainter::scaledPicture(m_source[index][state], k.side);
        }
    }
    m_pBottomLabel->setGeometry(2, height() - 51, w - 5, 40);
}

void ConnectorCard::render(QPainter& painter, QRect rect) {
    if (!m_noBackground)
        painter.fillRect(rect, Colors::gray);
    m_pBottomLabel->setVisible(!m_bAvailable);
    if (!m_bAvailable)
        return;
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    painter.save();
    painter.setFont(CardPainter::labelFont(painter.font()));
    for (int i = 0; i < m_connectors.size(); ++i) {
        const QRect where = connectorRect(i);
        // An empty rectangle means the derived class does not draw this connector, so its label is
        // left out too.
        if (where.isEmpty())
            continue;
        painter.drawPixmap(where.topLeft(), picture(i));
        if (!m_bDrawLabels)
            continue;
        const int y = where.top() + where.height();
        painter.setPen(Colors::white);
        // A QRect made from two points includes both, so the label strip is ten pixels high.
        painter.drawText(QRect(QPoint(inner.left() + 2, y), QPoint(inner.right() - 2, y + 9)), Qt::AlignCenter,
                         m_connectors.at(i).label);
    }
    painter.restore();
    // Without a brush the frames stay outlines and do not cover the pictures.
    painter.setBrush(Qt::NoBrush);
    paintFrames(painter, inner);
}

int ConnectorCard::rowAt(int y, int rows) const {
    // With a height of 303 and 6 rows a row is 50 high: y 120 gives row 2, and y 301 gives 6,
    // which the press handler rejects. The row count must not be 0.
    const int rowHeight = (height() - 3) / rows;
    return rowHeight > 0 && y >= 0 ? y / rowHeight : -1;
}

// Presses below the last full row give no connector and are dropped.
void ConnectorCard::mousePressEvent(QMouseEvent* event) {
    if (!m_bTouchable || !m_bAvailable || event->button() != Qt::LeftButton)
        return;
    const int connector = connectorAt(event->position().toPoint());
    if (connector >= 0 && connector < m_connectors.size())
        emit onNewConnectorClicked(connector);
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

/*
 * Draws a card panel of six stacked connector positions in two selectable groups and reports
 * presses by position. Setters store states, labels and the selected group, and render reads them
 * all afresh. The constructor creates the controls and source pictures; doLayout then places the
 * controls and scales the pictures, which render needs for its positions. A press is only
 * announced through onNewConnectorClicked and changes no selection here.
 */
#include "gui/controls/MVR.h"

#include "gui/controls/CardPainter.h"
#include "gui/kit/Colors.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// One label per position, top to bottom. Render draws nothing at position 0, and the DVI positions
// 1 and 4 have no caption.
const char* const kMvrLabels[MVR::kConnectors] = {"", "", "1", "2", "", "L TC"};
constexpr int kMvrRowsPerGroup = 3;
} // namespace

MVR::MVR(QWidget* parent, int slot) : FrameCard(parent), m_iSlot(slot) {
    setToolTip(QStringLiteral("MVR%1").arg(slot));
    createControls();
    for (int state = 0; state < 5; ++state) {
        m_sourceBnc[state] = CardPainter::connectorPicture(CardPainter::PictureKind::Bnc, state);
        m_sourceDvi[state] = CardPainter::connectorPicture(CardPainter::PictureKind::Dvi, state);
        m_sourcePhoenix[state] = CardPainter::connectorPicture(CardPainter::PictureKind::Phoenix, state);
    }
    for (const char* label : kMvrLabels)
        m_inputs.append({ConnectorWhite, QString::fromLatin1(label)});
}

// The separator is a child of this widget. Deleting it here takes it off the list of children, so
// the base destructor does not delete it again.
MVR::~MVR() {
    delete m_pStatusLabel;
    delete m_pSeparator;
}

// Both controls are made together, so the label's pointer stands for the pair when a second call
// is turned away.
void MVR::createControls() {
    if (m_pStatusLabel != nullptr)
        return;
    m_pStatusLabel = CardPainter::createStatusLabel(this);
    m_pSeparator = new QFrame(this);
    m_pSeparator->setFrameShape(QFrame::StyledPanel);
}

// Relies on createControls having run, as both pointers are used unchecked. At height 303 the
// separator lies at y = 149, between the two groups.
void MVR::doLayout() {
    const int w = width(), h = height();
    for (int state = 0; state < 5; ++state) {
        m_bnc[state] = CardPainter::scaledPicture(m_sourceBnc[state], w - 19);
        m_dvi[state] = CardPainter::scaledPicture(m_sourceDvi[state], w - 2);
        m_phoenix[state] = CardPainter::scaledPicture(m_sourcePhoenix[state], w - 5);
    }
    m_pStatusLabel->setGeometry(2, h - 53, w - 7, 40);
    m_pSeparator->setGeometry(0, ((h - 3) / 2) - 1, w - 3, 2);
}

QString MVR::connectorLabel(int connector) const {
    return connector >= 0 && connector < m_inputs.size() ? m_inputs.at(connector).label : QString();
}

// Writes true to the flag only on a real change and never writes false, so the caller must clear
// it first; null is accepted. A group other than 0 or 1 frames nothing.
void MVR::setSelectedGroup(int group, bool* changed) {
    if (group == m_iSelectedGroup)
        return;
    if (changed != nullptr)
        *changed = true;
    m_iSelectedGroup = group;
    update();
}

void MVR::setSelectAllGroups(bool selected) {
    m_bSelectAllGroups = selected;
    update();
}

void MVR::setCardAvailable(bool available) {
    if (available == m_bAvailable)
        return;
    m_bAvailable = available;
    update();
}

void MVR::setConnectorState(int connector, FrameCard::ConnectorState state) {
    if (connector < 0 || connector >= m_inputs.size() || m_inputs.at(connector).state == state)
        return;
    m_inputs[connector].state = state;
    update();
}

FrameCard::ConnectorState MVR::getConnectorState(int connector) {
    if (connector < 0 || connector >= m_inputs.size())
        return ConnectorRed;
    return m_inputs.at(connector).state;
}

// Gates the presses of the whole card: with one connector not grey, a press on a grey one is still
// reported.
bool MVR::anyConnectorsEnabled() const {
    for (const Input& input : m_inputs)
        if (input.state != ConnectorGrey)
            return true;
    return false;
}

// Presses stop being reported at once, while the grey pictures appear with the next repaint.
void MVR::setConnectorsDisabled() {
    for (Input& input : m_inputs)
        input.state = ConnectorGrey;
}

// The clearing includes the time-code caption. Two names "A" and "B" end up at positions 2 and 3
// with the other four blank; a list of another length leaves all six blank.
void MVR::setBNCLabels(const QStringList& labels) {
    for (Input& input : m_inputs)
        input.label.clear();
    if (labels.size() != 2)
        return;
    m_inputs[2].label = labels.at(0);
    m_inputs[3].label = labels.at(1);
}

void MVR::render(QPainter& painter, QRect rect) {
    if (!m_noBackground)
        painter.fillRect(rect, Colors::gray);
    if (!m_bAvailable) {
        m_pStatusLabel->show();
        m_pSeparator->hide();
        return;
    }
    m_pStatusLabel->hide();
    m_pSeparator->show();
    const int L = rect.left() + 1, T = rect.top() + 1, R = rect.right() - 1, B = rect.bottom() - 1;
    // For a rectangle from 0 to 302, T is 1 and B is 301, so a row is 293 / 6 = 48 pixels. Group 0
    // is then framed from y = 5 to 146 and group 1 from 149 to 290.
    const int r = static_cast<int>((B - T - 7) / 6.0);
    const int bx = (R + 1 - L - m_bnc[0].width()) / 2;
    painter.setPen(QPen(Colors::yellow, 4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The frames come before the sockets, while the yellow pen is still set; the loop below
    // switches to white for the captions. Selecting all groups draws both frames.
    if (m_bSelectAllGroups || m_iSelectedGroup == 0)
        painter.drawRect(QRect(QPoint(L + 2, T + 4), QPoint(R - 2, T + 3 * r + 1)));
    if (m_bSelectAllGroups || m_iSelectedGroup == 1)
        painter.drawRect(QRect(QPoint(L + 2, T + 3 * r + 4), QPoint(R - 2, T + 6 * r + 1)));
    painter.setFont(CardPainter::labelFont(painter.font()));
    for (int k = 0; k < m_inputs.size(); ++k) {
        const int t = T + 8 + k * r;
        const int state = m_inputs.at(k).state;
        const QPixmap* picture = nullptr;
        QPoint at;
        if (k == 1 || k == 4) {
            picture = &m_dvi[state];
            at = QPoint(bx + 7, t);
        } else if (k == 2 || k == 3) {
            picture = &m_bnc[state];
            at = QPoint(bx, t + 5);
        } else if (k == kTimeCode && m_bShowTimeCode) {
            picture = &m_phoenix[state];
            at = QPoint(bx + 7, t);
        }
        // Position 0, and the time-code position while m_bShowTimeCode is off, have no picture and
        // so lose their caption too. The rows below keep their places, since t depends on k alone.
        if (picture == nullptr)
            continue;
        painter.drawPixmap(at, *picture);
        const int y = at.y() + picture->height();
        painter.setPen(Colors::white);
        painter.drawText(QRect(QPoint(L + 2, y), QPoint(R - 2, y + 9)), Qt::AlignCenter, m_inputs.at(k).label);
    }
}

// A press below the sixth row is dropped rather than reported as a connector that is not there.
void MVR::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_bAvailable || !anyConnectorsEnabled())
        return;
    // At height 303 a row is 300 / 6 = 50 pixels, so y = 160 gives position 3 and y = 300 is
    // dropped. The x position plays no part, and positions drawn empty are reported like the
    // others.
    const int rowHeight = (height() - 3) / (2 * kMvrRowsPerGroup);
    const int y = static_cast<int>(event->position().y());
    if (rowHeight <= 0 || y < 0 || y / rowHeight >= kConnectors)
        return;
    emit onNewConnectorClicked(y / rowHeight);
}

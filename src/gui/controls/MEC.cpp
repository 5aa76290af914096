/*
 * Draws a card panel of eighteen sockets in two columns and turns presses on it into connector
 * indexes. The socket states in m_outputs and the selection in m_iSelected and m_bSelectAll are
 * shared by all of it: the public setters change them and ask for a repaint, and render turns them
 * into pictures, captions and yellow frames. doLayout scales the pictures whose sizes render and
 * connectorRect use, so it has to run before their positions mean anything. A press only emits the
 * index; the frame moves when setSelectedInput is called.
 */
#include "gui/controls/MEC.h"

#include "gui/controls/CardPainter.h"
#include "gui/kit/Colors.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Left column top to bottom, then the right column.
const char* const kMecLabels[MEC::kConnectors] = {"PGM",     "PVW",      "CLN",   "PGM1", "PVW1", "CLN1",
                                                  "PGM2",    "PVW2",     "CLN2",  "PGM",  "DSK Cut",
                                                  "DSK Fill", "Aux 1",   "2",     "3",    "4",    "5", "6"};
// These are positions in kMecLabels, so inserting or moving a label shifts them and MEC::kFirstAux
// as well. The right column starts at index 9, which makes "DSK Cut" its second entry, 10.
constexpr int kMecProgramLeft = 0;
constexpr int kMecProgramRight = 9;
constexpr int kMecDskCut = 10;
constexpr int kMecDskFill = 11;

bool mecIsDsk(int connector) {
    return connector == kMecDskCut || connector == kMecDskFill;
}

} // namespace

MEC::MEC(QWidget* parent, bool usable) : FrameCard(parent), m_bUsable(usable) {
    setGeometry(x(), y(), 100, height());
    setToolTip(QStringLiteral("M/E"));
    createControls();
    // The connector state is itself the index into the picture arrays, one picture for each of the
    // five states.
    for (int state = 0; state < 5; ++state)
        m_sourceBnc[state] = CardPainter::connectorPicture(CardPainter::PictureKind::Bnc, state);
    for (const char* label : kMecLabels)
        m_outputs.append({ConnectorWhite, QString::fromLatin1(label)});
    // Must follow the filling of m_outputs, since it walks that list and would do nothing on an
    // empty one.
    setStartingStates();
}

MEC::~MEC() {
    delete m_pStatusLabel;
}

// The constructor already calls this; the null check keeps a later call from making a second
// label.
void MEC::createControls() {
    if (m_pStatusLabel == nullptr)
        m_pStatusLabel = CardPainter::createStatusLabel(this);
}

void MEC::setStartingStates() {
    const ConnectorState others = m_bUsable ? ConnectorWhite : ConnectorGrey;
    const ConnectorState dsk = m_bUsable ? ConnectorGrey : ConnectorWhite;
    for (int i = 0; i < m_outputs.size(); ++i)
        m_outputs[i].state = mecIsDsk(i) ? dsk : others;
}

// Scales from the unscaled source pictures each time, so repeated resizing does not add up losses.
// At width 100 the side is 99 / 2 - 18 = 31 pixels.
void MEC::doLayout() {
    const int side = ((width() - 1) / 2) - 18;
    for (int state = 0; state < 5; ++state)
        m_bnc[state] = CardPainter::scaledPicture(m_sourceBnc[state], side);
}

QString MEC::connectorLabel(int connector) const {
    return connector >= 0 && connector < m_outputs.size() ? m_outputs.at(connector).label : QString();
}

// The group argument is ignored because this card has a single selection. The index is not
// checked: one outside the list, such as the initial -1, simply matches no socket and frames
// nothing.
void MEC::setSelectedInput(int index, int) {
    if (index == m_iSelected)
        return;
    m_iSelected = index;
    update();
}

// Kept apart from m_iSelected, so switching it off brings back the frame of the single selection.
void MEC::setSelectAll(bool selected) {
    m_bSelectAll = selected;
    update();
}

// The card starts unavailable: until this is called with true, only the status label is shown and
// presses are ignored.
void MEC::setCardAvailable(bool available) {
    if (available == m_bAvailable)
        return;
    m_bAvailable = available;
    update();
}

void MEC::setConnectorState(int connector, FrameCard::ConnectorState state) {
    if (connector < 0 || connector >= m_outputs.size() || m_outputs.at(connector).state == state)
        return;
    m_outputs[connector].state = state;
    update();
}

// An index out of range answers red, the answer of a drawing that knows no such connector.
FrameCard::ConnectorState MEC::getConnectorState(int connector) {
    if (connector < 0 || connector >= m_outputs.size())
        return ConnectorRed;
    return m_outputs.at(connector).state;
}

void MEC::setAuxOnlyDisplayed(bool auxOnly) {
    m_bAuxOnly = auxOnly;
    if (auxOnly) {
        for (int i = 0; i < m_outputs.size(); ++i)
            m_outputs[i].state = i >= kFirstAux ? ConnectorWhite : ConnectorGrey;
    } else {
        for (int i = 0; i < m_outputs.size(); ++i)
            m_outputs[i].state = mecIsDsk(i) ? ConnectorGrey : ConnectorWhite;
    }
    update();
}

// Overwrites whatever states the aux sockets had, including those given through setConnectorState.
void MEC::setAuxIsDisplayed(bool displayed) {
    m_bAuxIsDisplayed = displayed;
    for (int i = kFirstAux; i < m_outputs.size(); ++i)
        m_outputs[i].state = displayed ? ConnectorWhite : ConnectorGrey;
    update();
}

QVector<int> MEC::framedConnectors() const {
    QVector<int> framed;
    for (int i = 0; i < m_outputs.size(); ++i) {
        // The two program sockets share the full-width frame that programRowFramed decides on, so
        // neither gets one of its own. With 9 selected this list is empty.
        if (i == kMecProgramLeft || i == kMecProgramRight)
            continue;
        if ((i == m_iSelected || m_bSelectAll) && m_outputs.at(i).state != ConnectorGrey)
            framed.append(i);
    }
    return framed;
}

// Selecting either program socket frames the whole row. The left socket's state alone decides
// whether grey suppresses the frame.
bool MEC::programRowFramed() const {
    return (m_iSelected == kMecProgramLeft || m_iSelected == kMecProgramRight || m_bSelectAll) &&
           m_outputs.at(kMecProgramLeft).state != ConnectorGrey;
}

// Repeats the arithmetic of render, so a change to one must be made in the other. For a client
// rectangle from 0 to 299, r is 296 / 9 = 32; connector 11 is row 2 of the right column, so t is
// 66 and the picture starts at y = 68.
QRect MEC::connectorRect(int connector) const {
    if (connector < 0 || connector >= m_outputs.size())
        return {};
    const QRect rect = clientRect();
    const int r = static_cast<int>((rect.bottom() - rect.top() - 3) / 9.0);
    const int k = connector % kRows;
    const int t = rect.top() + 2 + k * r;
    const QPixmap& picture = m_bnc[m_outputs.at(connector).state];
    // Both columns are placed by the width of the state 0 picture, so a socket keeps its x
    // position when its state changes.
    const int iw0 = m_bnc[0].width();
    const int x = connector < kRows ? rect.left() + 10 : rect.right() - iw0 - 10;
    return QRect(x, t + 2, picture.width(), picture.height());
}

void MEC::render(QPainter& painter, QRect rect) {
    if (!m_noBackground)
        painter.fillRect(rect, Colors::gray);
    // An unavailable card shows the status label instead of its sockets; the label is placed here,
    // not in doLayout.
    if (!m_bAvailable) {
        m_pStatusLabel->setGeometry(2, height() - 51, width() - 5, 40);
        m_pStatusLabel->show();
        return;
    }
    m_pStatusLabel->hide();
    const int L = rect.left(), T = rect.top(), R = rect.right(), B = rect.bottom();
    const int r = static_cast<int>((B - T - 3) / 9.0);
    painter.setFont(CardPainter::labelFont(painter.font()));
    const QPen selectionPen(Colors::yellow, 4, Qt::SolidLine, Qt::RoundCap);
    const int hw = (R - L + 1) / 2;
    const int iw0 = m_bnc[0].width();
    const QVector<int> framed = framedConnectors();
    for (int column = 0; column < 2; ++column) {
        for (int k = 0; k < kRows; ++k) {
            const int index = column * kRows + k;
            const Output& output = m_outputs.at(index);
            const QPixmap& picture = m_bnc[output.state];
            const int t = T + 2 + k * r;
            const int ih = picture.height();
            const int px = column == 0 ? L + 10 : R - iw0 - 10;
            painter.drawPixmap(px, t + 2, picture);
            const QRect labelRect = column == 0 ? QRect(QPoint(L + 2, t + 2 + ih), QPoint(L + hw - 3, t + 2 + ih + 9))
                                                : QRect(QPoint(L + hw + 2, t + 2 + ih),
                                                        QPoint(L + 2 * hw - 3, t + 2 + ih + 9));
            // Set again for each socket, because a frame drawn for the one before leaves the
            // yellow pen in the painter.
            painter.setPen(Colors::white);
            painter.drawText(labelRect, Qt::AlignCenter, output.label);
            if (!framed.contains(index))
                continue;
            painter.setPen(selectionPen);
            painter.setBrush(Qt::NoBrush);
            // The right frame is placed from the picture's left edge. With L = 0, R = 99 and a
            // picture 31 wide, the left frame spans x 2 to 47 and the right one 52 to 97.
            if (column == 0)
                painter.drawRect(QRect(QPoint(L + 2, t), QPoint(L + hw - 3, T + (k + 1) * r - 1)));
            else
                painter.drawRect(
                    QRect(QPoint(R - iw0 - 16, t), QPoint(R - iw0 - 16 + hw - 5, T + (k + 1) * r - 1)));
        }
    }
    // Drawn after the loop so that the frame lies over both program sockets and their captions.
    if (programRowFramed()) {
        painter.setPen(selectionPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(L + 2, T + 2), QPoint(R - 2, T + r - 1)));
    }
}

// Left half: the left column's row; right half: the right column's. A press below the last full row gives an index
// past the column, which is dropped rather than reported as a connector that is not there.
void MEC::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_bAvailable)
        return;
    // At height 300 a row is 297 / 9 = 33 pixels: y = 296 is row 8, and y = 297 would be row 9 and
    // is dropped. A card too low for one pixel per row returns before the division by zero.
    const int hr = (height() - 3) / kRows;
    if (hr <= 0)
        return;
    const QPoint at = event->position().toPoint();
    const int row = at.y() / hr;
    // The test for a negative y is needed because integer division rounds towards zero, which
    // would make y = -5 row 0.
    if (at.y() < 0 || row >= kRows)
        return;
    emit onNewConnectorClicked(at.x() < (width() - 3) / 2 ? row : row + kRows);
}

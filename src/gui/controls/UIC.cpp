/*
 * Draws six connector rows as two channels of three and places a thin separator between them. The
 * vertical positions of pictures and frames derive from rowHeight(), so a change there moves them
 * together. Selection state, pictures and hit testing by row come from ConnectorCard, whose
 * createControls(), doLayout() and render() are extended here, not replaced.
 */
#include "gui/controls/UIC.h"

#include "gui/kit/Colors.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kUicPerChannel = 3;
} // namespace

UIC::UIC(QWidget* parent, int slot)
    : ConnectorCard(parent, slot, MODULE_UNIVERSAL_INPUT, twoChannelConnectors(), true, 2) {
    setToolTip(QStringLiteral("UIC%1").arg(slot));
    createControls();
}

void UIC::createControls() {
    ConnectorCard::createControls();
    // Checked so that a repeated call keeps the existing frame instead of adding a second child.
    if (m_pSeparator == nullptr) {
        m_pSeparator = new QFrame(this);
        m_pSeparator->setFrameShape(QFrame::StyledPanel);
    }
}

void UIC::doLayout() {
    ConnectorCard::doLayout();
    if (m_pSeparator == nullptr)
        return;
    m_pSeparator->setGeometry(0, ((height() - 3) / 2) - 1, width() - 3, 2);
    getBottomLabel()->setGeometry(2, height() - 53, width() - 7, 40);
}

void UIC::render(QPainter& painter, QRect rect) {
    if (m_pSeparator != nullptr)
        m_pSeparator->setVisible(cardAvailable());
    ConnectorCard::render(painter, rect);
}

void UIC::setBNCLabels(const QStringList& labels) {
    for (int i = 0; i < kConnectors; ++i)
        setLabel(i, QString());
    // The labels are already blank here, so a list of another length leaves the card unlabelled.
    if (labels.size() != 2)
        return;
    setLabel(2, labels.at(0));
    setLabel(3, labels.at(1));
}

int UIC::rowHeight() const {
    const QRect inner = clientRect().adjusted(1, 1, -1, -1);
    // Rounded down so that six rows fit: an inner rectangle from 1 to 198 gives 190 / 6, hence 31
    // pixels.
    return static_cast<int>((inner.bottom() - inner.top() - 7) / 6.0);
}

// HD-15 and DVI at the top of their rows (the DVI a little in), the SDI sockets 5 pixels lower.
QRect UIC::connectorRect(int i) const {
    if (i < 0 || i >= kConnectors)
        return {};
    const QRect inner = clientRect().adjusted(1, 1, -1, -1);
    // Every row is centred by the BNC picture's width, which gives all connectors one common left
    // edge.
    const int bx = (inner.right() + 1 - inner.left() - picture(Bnc, 0).width()) / 2;
    const int t = inner.top() + 8 + i * rowHeight();
    const QPixmap& drawn = picture(i);
    QPoint at(bx, t);
    if (kindOf(i) == Dvi)
        at = QPoint(bx + 4, t);
    else if (kindOf(i) == Bnc)
        at = QPoint(bx, t + 5);
    return QRect(at, drawn.size());
}

void UIC::paintFrames(QPainter& painter, QRect inner) {
    const int r = rowHeight();
    const int L = inner.left(), T = inner.top(), R = inner.right();
    painter.setPen(QPen(Colors::yellow, 4, Qt::SolidLine, Qt::RoundCap));
    if (isGroupSelected(0))
        painter.drawRect(QRect(QPoint(L + 2, T + 4), QPoint(R - 2, T + 3 * r + 1)));
    if (isGroupSelected(1))
        painter.drawRect(QRect(QPoint(L + 2, T + 3 * r + 4), QPoint(R - 2, T + 6 * r + 1)));
    painter.setPen(QPen(Colors::green, 3, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < kConnectors; ++k) {
        // Row 4 is channel 1, input 1.
        const int channel = k / kUicPerChannel;
        if (!selectAll() && selectedInput(channel) != k % kUicPerChannel)
            continue;
        const int t = T + 8 + k * r;
        painter.drawRect(QRect(QPoint(L + 5, t - 1), QPoint(R - 5, T + r - 2 + k * r)));
    }
}

int UIC::connectorAt(QPoint at) const {
    return rowAt(at.y(), kConnectors);
}

#include "gui/controls/Stub.h"

#include "gui/controls/CardPainter.h"
#include "gui/kit/Utils.h"

#include <QLabel>
#include <QPainter>

Stub::Stub(QWidget* parent) : FrameCard(parent) {
    createControls();
}

void Stub::createControls() {
    m_pBottomLabel = CardPainter::createStatusLabel(this);
}

void Stub::doLayout() {
    const int bottom = clientRect().height() - 1;
    m_pBottomLabel->setGeometry(QRect(QPoint(2, bottom - 50), QPoint(width() - 4, bottom - 11)));
}

void Stub::render(QPainter& painter, QRect rect) {
    if (m_noBackground)
        return;
    // A darker plate than a card, with its two screws.
    const QColor plate = Utils::adjustColor(m_backColor, 0.7);
    painter.fillRect(rect, plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Utils::adjustColor(plate, 0.5));
    painter.setBrush(Utils::adjustColor(plate, 1.6));
    for (int y : {rect.top() + 8, rect.bottom() - 8})
        painter.drawEllipse(QPoint(rect.center().x(), y), 3, 3);
}

#include "gui/controls/Stub.h"

#include "gui/controls/CardPainter.h"
#include "gui/kit/Colors.h"

#include <QLabel>
#include <QPainter>

Stub::Stub(QWidget* parent) : FrameCard(parent) {
    createControls();
}

void Stub::createControls() {
    if (m_pBottomLabel == nullptr)
        m_pBottomLabel = CardPainter::createStatusLabel(this);
}

void Stub::doLayout() {
    m_pBottomLabel->setGeometry(2, height() - 51, width() - 5, 40);
}

// Plain grey whatever noBackground says: an empty slot is never see-through.
void Stub::render(QPainter& painter, QRect rect) {
    painter.fillRect(rect, QBrush(Colors::gray));
}

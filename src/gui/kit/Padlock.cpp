#include "gui/kit/Padlock.h"

#include <QColor>
#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace {

const QColor kShackle(215, 215, 215);
// A darker rim keeps the shackle readable on light backgrounds too.
const QColor kShackleRim(70, 70, 70);
const QColor kBody(230, 180, 35);
const QColor kBodyRim(120, 80, 0);
const QColor kKeyhole(60, 40, 0);

} // namespace

void Padlock::paint(QPainter& painter, const QRectF& area, bool closed) {
    // Antialiasing shades the pixel beyond an edge that falls on a pixel border; keep clear of the area's edges.
    const QRectF box = area.adjusted(0.25, 0.25, -0.25, -0.25);
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal pen = std::max(1.2, w * 0.1);
    const qreal rim = std::max(1.0, w / 30);
    const QRectF body(box.left(), box.bottom() - h * 0.56, w, h * 0.56);
    // The open shackle rises this far; its free leg then ends as far above the body.
    const qreal lift = std::max(1.0, h * 0.08);
    const qreal radius = std::max(1.0, std::min((w * 0.62 - pen) / 2, body.top() - box.top() - lift - pen));

    // The shackle's centre line: the left leg, the arch, the right leg. Both legs of the closed shackle and the left
    // leg of the open one end inside the body, which is painted over them.
    const qreal left = closed ? box.center().x() - radius : box.right() - (pen + rim) / 2 - 2 * radius;
    const qreal top = box.top() + (pen + rim) / 2 + (closed ? lift : 0.0);
    const qreal arcMiddle = top + radius;
    const qreal rightEnd = closed ? body.top() + pen : body.top() - lift - (pen + rim) / 2;
    QPainterPath shackle;
    shackle.moveTo(left, body.top() + pen);
    shackle.lineTo(left, arcMiddle);
    shackle.arcTo(QRectF(left, top, 2 * radius, 2 * radius), 180, -180);
    shackle.lineTo(left + 2 * radius, std::max(arcMiddle, rightEnd));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kShackleRim, pen + rim, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(shackle);
    painter.setPen(QPen(kShackle, pen, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(shackle);

    painter.setPen(QPen(kBodyRim, rim));
    painter.setBrush(kBody);
    const qreal corner = std::max(1.0, w * 0.1);
    painter.drawRoundedRect(body.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), corner, corner);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kKeyhole);
    const QPointF hole(body.center().x(), body.top() + body.height() * 0.42);
    const qreal holeRadius = std::max(1.0, w * 0.08);
    painter.drawEllipse(hole, holeRadius, holeRadius);
    // Large enough to show it, the keyhole gets its slot.
    if (w >= 20) {
        const qreal slot = holeRadius * 0.9;
        painter.drawRect(QRectF(hole.x() - slot / 2, hole.y(), slot, body.height() * 0.3));
    }
    painter.restore();
}

QImage Padlock::picture(QSize size, const QRectF& box, bool closed) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, box, closed);
    return image;
}

QRectF Padlock::aspectLockBox() {
    const QSizeF lock(38, 48);
    return {(kAspectLockFace.width() - lock.width()) / 2, (kAspectLockFace.height() - lock.height()) / 2, lock.width(),
            lock.height()};
}

QImage Padlock::aspectLockPicture(bool closed) {
    return picture(kAspectLockFace, aspectLockBox(), closed);
}

QImage Padlock::loadAspectLockPicture(bool closed) {
    QImage image(closed ? QStringLiteral(":/CommonImages/Resources/Lock_Closed.png")
                        : QStringLiteral(":/CommonImages/Resources/Lock_Opened.png"));
    if (!image.isNull())
        return image;
    qDebug(closed ? "Lock closed image load failed" : "lock opened imageload failed");
    return aspectLockPicture(closed);
}

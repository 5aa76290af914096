/*
 * Draws the picture of a transition curve in memory: a filled square, a left and a bottom axis
 * line, then the curve as 40 straight segments on top. The function keeps no state, and the caller
 * gets an image of its own.
 */
#include "gui/menus/transition/TransitionCurvePictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// The share of the transition done at time t (both 0 to 1).
double transitionCurveShare(int curve, double t) {
    // Each formula runs from 0 at t = 0 to 1 at t = 1, so all the curves share their end points.
    // Halfway, case 2 gives log10(5.5), about 0.74, and case 3 about 0.24.
    switch (curve) {
    case 1:
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    case 2:
        return std::log1p(9.0 * t) / std::log(10.0);
    case 3:
        return (std::pow(10.0, t) - 1.0) / 9.0;
    default:
        return t;
    }
}

} // namespace

QImage TransitionCurvePictures::curvePicture(int curve, bool grey) {
    if (curve < 0 || curve >= kCurveCount)
        return {};
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    image.fill(grey ? QColor(200, 200, 200) : QColor(255, 255, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr double margin = 5.0;
    const double span = kPictureSize - 2 * margin;
    painter.setPen(QPen(grey ? QColor(150, 150, 150) : QColor(120, 120, 120), 1));
    painter.drawLine(QPointF(margin, margin), QPointF(margin, kPictureSize - margin));
    painter.drawLine(QPointF(margin, kPictureSize - margin), QPointF(kPictureSize - margin, kPictureSize - margin));
    QPainterPath path;
    constexpr int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // Image y grows downwards, so the share is subtracted: with a span of 42 the curve runs
        // from (5, 47) to (47, 5).
        const QPointF p(margin + t * span, kPictureSize - margin - transitionCurveShare(curve, t) * span);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setPen(QPen(grey ? QColor(128, 128, 128) : QColor(0, 0, 160), 3));
    painter.drawPath(path);
    return image;
}

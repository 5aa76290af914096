/*
 * Paints schematic pictures of the multiviewer layouts from one constant table of monitors, rows
 * and window counts. Both picture functions and the window count look a layout up through
 * mvrPictureLayout, which answers null for a number outside the table. Each picture starts as a
 * transparent image, and mvrDrawMonitor paints one monitor into a given rectangle. Its return
 * value carries the window numbering from the first monitor to the second, so the first has to be
 * drawn first.
 */
#include "gui/menus/multiviewer/MultiviewerLayoutPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <algorithm>

namespace {

// One row of equal windows across a monitor, and its share of the monitor's height.
struct MvrPictureRow {
    int windows;
    // The row's height is its weight over the sum of the monitor's weights: {2, 2}, {7, 1}, {7, 1}
    // gives half the height to two windows and a quarter to each row of seven.
    int weight;
};
struct MvrPictureMonitor {
    MvrPictureRow rows[4];
    // Only the first rowCount rows count; the others are zero and are never visited.
    int rowCount;
};
// A layout: its monitors (the second empty for a single layout) and whether the clock has a place of its own,
// drawn as a strip along the bottom of the last monitor.
struct MvrPictureLayout {
    MvrPictureMonitor monitors[2];
    int monitorCount;
    bool clockStrip;
};

// The position in the table is the layout number, so the order must stay. Layout 12, for example,
// has rows of 2 and 4 windows on its first monitor and two rows of 5 on its second, 16 windows in
// all.
constexpr MvrPictureLayout kMvrPictureLayouts[MultiviewerLayoutPictures::kLayoutCount] = {
    // Single layouts 0 to 8.
    {{{{{2, 2}, {7, 1}, {7, 1}}, 3}, {{}, 0}}, 1, false},
    {{{{{4, 1}, {4, 1}, {4, 1}, {4, 1}}, 4}, {{}, 0}}, 1, true},
    {{{{{2, 2}, {7, 1}, {7, 1}}, 3}, {{}, 0}}, 1, true},
    {{{{{2, 2}, {6, 1}, {6, 1}}, 3}, {{}, 0}}, 1, true},
    {{{{{2, 1}, {2, 1}}, 2}, {{}, 0}}, 1, false},
    {{{{{3, 1}, {3, 1}}, 2}, {{}, 0}}, 1, true},
    {{{{{3, 1}, {3, 1}, {3, 1}}, 3}, {{}, 0}}, 1, false},
    {{{{{4, 1}, {4, 1}, {4, 1}}, 3}, {{}, 0}}, 1, true},
    {{{{{4, 1}, {4, 1}, {4, 1}, {4, 1}}, 4}, {{}, 0}}, 1, false},
    // Dual layouts 9 to 21 (pictures D1 to D13).
    {{{{{4, 1}, {4, 1}}, 2}, {{{4, 1}, {4, 1}}, 2}}, 2, true},
    {{{{{1, 1}}, 1}, {{{5, 1}, {5, 1}, {5, 1}}, 3}}, 2, true},
    {{{{{2, 1}, {2, 1}}, 2}, {{{4, 1}, {4, 1}, {4, 1}}, 3}}, 2, true},
    {{{{{2, 2}, {4, 1}}, 2}, {{{5, 1}, {5, 1}}, 2}}, 2, true},
    {{{{{3, 1}, {3, 1}, {3, 1}}, 3}, {{{4, 1}, {3, 1}}, 2}}, 2, true},
    {{{{{2, 1}, {2, 1}}, 2}, {{{5, 1}, {5, 1}}, 2}}, 2, true},
    {{{{{1, 1}}, 1}, {{{4, 1}, {4, 1}, {4, 1}, {3, 1}}, 4}}, 2, true},
    {{{{{1, 1}}, 1}, {{{4, 1}, {4, 1}, {4, 1}}, 3}}, 2, true},
    {{{{{3, 1}, {3, 1}, {3, 1}}, 3}, {{{3, 1}, {3, 1}}, 2}}, 2, true},
    {{{{{2, 1}, {2, 1}}, 2}, {{{4, 1}, {4, 1}}, 2}}, 2, true},
    {{{{{2, 2}, {6, 1}}, 2}, {{{4, 1}, {4, 1}}, 2}}, 2, true},
    {{{{{2, 1}}, 1}, {{{5, 1}, {4, 1}, {4, 1}}, 3}}, 2, true},
    {{{{{3, 1}, {3, 1}, {2, 1}}, 3}, {{{3, 1}, {3, 1}, {2, 1}}, 3}}, 2, true},
};

const QColor kMvrPictureBezel(40, 40, 40);
const QColor kMvrPictureScreen(0, 0, 0);
const QColor kMvrPictureWindow(51, 102, 153);
const QColor kMvrPictureWindowEdge(200, 200, 200);
const QColor kMvrPictureClock(204, 153, 255);
const QColor kMvrPictureText(255, 255, 255);

// Draws one monitor into `frame` and numbers its windows from `firstWindow`; answers the next window number.
int mvrDrawMonitor(QPainter& painter, const QRectF& frame, const MvrPictureMonitor& monitor, int firstWindow,
                   bool clockStrip) {
    painter.fillRect(frame, kMvrPictureBezel);
    // The border scales with the monitor but never falls below 2 pixels: a height of 153 gives
    // about 3.8, a height of 99 about 2.5.
    const qreal bezel = std::max<qreal>(2.0, frame.height() / 40.0);
    const QRectF screen = frame.adjusted(bezel, bezel, -bezel, -bezel);
    painter.fillRect(screen, kMvrPictureScreen);

    QRectF windowsArea = screen;
    const qreal gap = std::max<qreal>(1.0, screen.height() / 60.0);
    if (clockStrip) {
        const qreal stripHeight = screen.height() * 0.16;
        // The window area is shortened before the clock box is placed, because the box takes its
        // top from the new bottom edge. The rows below then share only the remaining 84 percent of
        // the height.
        windowsArea.setBottom(screen.bottom() - stripHeight);
        const QRectF clock(screen.center().x() - screen.width() * 0.2, windowsArea.bottom() + gap, screen.width() * 0.4,
                           stripHeight - 2 * gap);
        painter.fillRect(clock, kMvrPictureClock);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(std::max(6, static_cast<int>(clock.height() * 0.75)));
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(clock, Qt::AlignCenter, QStringLiteral("Clock"));
    }

    // The weights are summed before any row is drawn, since each row's height depends on the
    // total.
    int totalWeight = 0;
    for (int r = 0; r < monitor.rowCount; ++r)
        totalWeight += monitor.rows[r].weight;
    int window = firstWindow;
    qreal top = windowsArea.top();
    for (int r = 0; r < monitor.rowCount; ++r) {
        const MvrPictureRow& row = monitor.rows[r];
        const qreal height = windowsArea.height() * row.weight / std::max(1, totalWeight);
        const qreal width = windowsArea.width() / std::max(1, row.windows);
        QFont font(QStringLiteral("Arial"));
        // The digits take 45 percent of the cell's shorter side, so they fit narrow cells as well
        // as low ones; the floor of 6 keeps the pixel size above zero, which QFont requires.
        font.setPixelSize(std::max(6, static_cast<int>(std::min(height, width) * 0.45)));
        font.setBold(true);
        painter.setFont(font);
        for (int w = 0; w < row.windows; ++w) {
            // Half a gap is taken off every side, so neighbouring windows stand one full gap apart
            // and the outer ones half a gap from the edge.
            const QRectF cell(windowsArea.left() + w * width + gap / 2, top + gap / 2, width - gap, height - gap);
            painter.fillRect(cell, kMvrPictureWindow);
            // The pen is set twice for each window because the outline and the number share it but
            // differ in colour. The painter has no brush by default, so drawRect leaves the fill
            // alone.
            painter.setPen(kMvrPictureWindowEdge);
            painter.drawRect(cell);
            painter.setPen(kMvrPictureText);
            painter.drawText(cell, Qt::AlignCenter, QString::number(window++));
        }
        top += height;
    }
    // The first number not used: after the eight windows of layout 9's first monitor this is 9,
    // where its second monitor begins.
    return window;
}

const MvrPictureLayout* mvrPictureLayout(int layout) {
    return layout >= 0 && layout < MultiviewerLayoutPictures::kLayoutCount ? &kMvrPictureLayouts[layout] : nullptr;
}

QImage mvrBlankImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before anything is painted; what
    // the monitors leave uncovered stays transparent.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

namespace MultiviewerLayoutPictures {

QImage setupPicture(int layout) {
    const MvrPictureLayout* data = mvrPictureLayout(layout);
    if (data == nullptr)
        return {};
    // The page lays its layout label over the top of the picture and the monitor captions under each monitor; the
    // picture fills the inside of its label's frame, so that no monitor covers a frame line.
    const bool dual = data->monitorCount == 2;
    QImage image = mvrBlankImage(280, dual ? 406 : 238);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The clock strip goes on the last monitor: this one for a single layout, the second for a
    // dual one. Both frames are 272 x 153, which is 16:9.
    const int next =
        mvrDrawMonitor(painter, QRectF(4, dual ? 18 : 22, 272, 153), data->monitors[0], 1, data->clockStrip && !dual);
    if (dual)
        mvrDrawMonitor(painter, QRectF(4, 204, 272, 153), data->monitors[1], next, data->clockStrip);
    return image;
}

QImage buttonPicture(int layout) {
    const MvrPictureLayout* data = mvrPictureLayout(layout);
    if (data == nullptr)
        return {};
    const bool dual = data->monitorCount == 2;
    // Also 16:9. A dual picture is 2 * 176 + 8 = 360 wide, a single one 176.
    constexpr int kMonitorWidth = 176, kMonitorHeight = 99, kMonitorGap = 8;
    QImage image = mvrBlankImage(dual ? 2 * kMonitorWidth + kMonitorGap : kMonitorWidth, kMonitorHeight);
    QPainter painter(&image);
    const int next = mvrDrawMonitor(painter, QRectF(0, 0, kMonitorWidth, kMonitorHeight), data->monitors[0], 1,
                                    data->clockStrip && !dual);
    if (dual)
        mvrDrawMonitor(painter, QRectF(kMonitorWidth + kMonitorGap, 0, kMonitorWidth, kMonitorHeight),
                       data->monitors[1], next, data->clockStrip);
    return image;
}

int pictureWindowCount(int layout) {
    const MvrPictureLayout* data = mvrPictureLayout(layout);
    if (data == nullptr)
        return 0;
    // The clock strip is not counted as a window: layout 2 has a clock and gives 2 + 7 + 7 = 16.
    int count = 0;
    for (int m = 0; m < data->monitorCount; ++m)
        for (int r = 0; r < data->monitors[m].rowCount; ++r)
            count += data->monitors[m].rows[r].windows;
    return count;
}

} // namespace MultiviewerLayoutPictures

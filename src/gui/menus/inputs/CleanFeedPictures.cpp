#include "gui/menus/inputs/CleanFeedPictures.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>

namespace {

// Where the page's buttons lie, in picture coordinates: the picture's left top is the page's (84, 8).
constexpr int kCleanPicColumnLeft[3] = {154, 232, 314};
constexpr int kCleanPicRowTop[3] = {70, 208, 345};
constexpr int kCleanPicButton = 60;

// Each stage's signal line runs above its button row; the taps drop from it to the buttons and a bus under the
// buttons collects them.
constexpr int kCleanPicLineAbove = 22;
constexpr int kCleanPicBusBelow = 12;
// The buses end in a riser at kCleanPicRiserX, which feeds the boxes at the right.
constexpr int kCleanPicRiserX = 420, kCleanPicBoxLeft = 452;
const QRect kCleanPicAssignBox(kCleanPicBoxLeft, 190, 150, 60);
constexpr qreal kCleanPicHeadLength = 8, kCleanPicHeadHalfWidth = 5;

const QColor kCleanPicBack(38, 42, 52);
const QColor kCleanPicLine(210, 210, 210);
const QColor kCleanPicStage(70, 90, 130);
const QColor kCleanPicKey(110, 80, 40);
const QColor kCleanPicOutput(40, 100, 60);

struct CleanPicStage {
    const char* name;
    const char* source;
    bool taps[3];         // Clean 1, Clean 2, Out
    const char* keys[2];  // the processing between the taps
    const char* output;
};
const CleanPicStage kCleanPicStages[3] = {
    {"M/E 1", "Bkgd", {true, true, true}, {"K1", "K2"}, "M/E 1 Clean\nFeed Output"},
    {"M/E 2", "Bkgd", {true, true, true}, {"K1", "K2"}, "M/E 2 Clean\nFeed Output"},
    {"PGM", "Mix", {true, false, true}, {"", "DSK"}, "PGM Clean\nFeed Output"},
};
const char* const kCleanPicHeadings[3] = {"Clean 1", "Clean 2", "Out"};

int cleanPicColumnCentre(int column) {
    return kCleanPicColumnLeft[column] + kCleanPicButton / 2;
}

QFont cleanPicFont(int pixels, bool bold) {
    const QFont base = AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font"));
    QFont font = AppSettings::resizedFont(base, pixels - AppSettings::fontPixels(base));
    font.setBold(bold);
    return font;
}

void cleanPicBox(QPainter& p, const QRect& box, QColor fill, const QString& text, int pixels) {
    p.setPen(QPen(kCleanPicLine, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(box, 6, 6);
    p.setPen(Colors::white);
    p.setFont(cleanPicFont(pixels, true));
    p.drawText(box, Qt::AlignCenter, text);
}

// The taps a picture shows: all of them in the outputs picture; the assign picture leaves out the Out taps, which
// cannot be assigned.
bool cleanPicShowsTap(const CleanPicStage& stage, int column, bool assign) {
    return stage.taps[column] && !(assign && column == 2);
}

CleanFeedPictures::Feed cleanPicFeed(QPointF from, QPointF to) {
    const QLineF line(from, to);
    const QLineF unit = line.unitVector();
    const QPointF along = unit.p2() - unit.p1();
    const QPointF across(-along.y(), along.x());
    const QPointF base = to - along * kCleanPicHeadLength;
    return {line, QPolygonF({to, base + across * kCleanPicHeadHalfWidth, base - across * kCleanPicHeadHalfWidth})};
}

void cleanPicDrawFeed(QPainter& p, const CleanFeedPictures::Feed& feed) {
    // The line stops at the head's base, so that its end stays under the head.
    p.setPen(QPen(kCleanPicLine, 2));
    p.drawLine(feed.line.p1(), (feed.head.at(1) + feed.head.at(2)) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kCleanPicLine);
    p.drawPolygon(feed.head);
}

// Each shown tap drops from its stage's line onto the top edge of its button.
QList<CleanFeedPictures::Feed> cleanPicTapFeeds(bool assign) {
    QList<CleanFeedPictures::Feed> feeds;
    for (int row = 0; row < 3; ++row) {
        const int lineY = kCleanPicRowTop[row] - kCleanPicLineAbove;
        for (int column = 0; column < 3; ++column) {
            if (!cleanPicShowsTap(kCleanPicStages[row], column, assign))
                continue;
            const int x = cleanPicColumnCentre(column);
            feeds.append(cleanPicFeed(QPointF(x, lineY), QPointF(x, kCleanPicRowTop[row])));
        }
    }
    return feeds;
}

int cleanPicBusY(int row) {
    return kCleanPicRowTop[row] + kCleanPicButton + kCleanPicBusBelow;
}

// The outputs picture's connector boxes, one per stage, level with the stage's bus.
QRect cleanPicOutputBox(int row) {
    return {kCleanPicBoxLeft, cleanPicBusY(row) - 30, 150, 46};
}

// The stages, their lines and the buses under the buttons; `assign` leaves out the Out taps.
void cleanPicStages(QPainter& p, bool assign) {
    p.setFont(cleanPicFont(13, true));
    p.setPen(Colors::white);
    for (int column = 0; column < 3; ++column) {
        if (assign && column == 2)
            continue;
        p.drawText(QRect(kCleanPicColumnLeft[column] - 10, 6, kCleanPicButton + 20, 18), Qt::AlignCenter,
                   QString::fromLatin1(kCleanPicHeadings[column]));
    }
    for (int row = 0; row < 3; ++row) {
        const CleanPicStage& stage = kCleanPicStages[row];
        const int lineY = kCleanPicRowTop[row] - kCleanPicLineAbove;
        const int busY = cleanPicBusY(row);
        const QRect block(14, lineY - 20, 100, 72);
        const int lastColumn = assign ? (stage.taps[1] ? 1 : 0) : 2;
        const int lineEnd = cleanPicColumnCentre(lastColumn);

        p.setPen(QPen(kCleanPicLine, 2));
        p.drawLine(block.right(), lineY, lineEnd, lineY);
        cleanPicBox(p, block, kCleanPicStage, QStringLiteral("%1\n%2").arg(QLatin1String(stage.name),
                                                                          QLatin1String(stage.source)),
                    14);
        // The keyers sit on the line between the taps.
        for (int k = 0; k < 2; ++k) {
            if (*stage.keys[k] == '\0' || (assign && k == 1))
                continue;
            const int x = (cleanPicColumnCentre(k) + cleanPicColumnCentre(k + 1)) / 2;
            cleanPicBox(p, QRect(x - 17, lineY - 9, 34, 18), kCleanPicKey, QString::fromLatin1(stage.keys[k]), 11);
        }
        // Out of the buttons' bottoms onto the bus.
        int busLeft = -1;
        for (int column = 0; column < 3; ++column) {
            if (!cleanPicShowsTap(stage, column, assign))
                continue;
            const int x = cleanPicColumnCentre(column);
            p.setPen(QPen(kCleanPicLine, 2));
            p.drawLine(x, kCleanPicRowTop[row] + kCleanPicButton + 2, x, busY);
            if (busLeft < 0)
                busLeft = x;
        }
        p.setPen(QPen(kCleanPicLine, 2));
        p.drawLine(busLeft, busY, kCleanPicRiserX, busY);
    }
}

QImage cleanPicCanvas() {
    QImage image(CleanFeedPictures::kWidth, CleanFeedPictures::kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(kCleanPicBack);
    return image;
}

} // namespace

QList<CleanFeedPictures::Feed> CleanFeedPictures::outputsFeeds() {
    QList<Feed> feeds = cleanPicTapFeeds(false);
    for (int row = 0; row < 3; ++row) {
        const int y = cleanPicBusY(row);
        feeds.append(cleanPicFeed(QPointF(kCleanPicRiserX, y), QPointF(cleanPicOutputBox(row).left() - 1, y)));
    }
    return feeds;
}

QList<CleanFeedPictures::Feed> CleanFeedPictures::assignFeeds() {
    QList<Feed> feeds = cleanPicTapFeeds(true);
    const int y = kCleanPicAssignBox.center().y();
    feeds.append(cleanPicFeed(QPointF(kCleanPicRiserX, y), QPointF(kCleanPicAssignBox.left() - 1, y)));
    return feeds;
}

QImage CleanFeedPictures::outputsPicture() {
    QImage image = cleanPicCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    cleanPicStages(p, false);
    for (const Feed& feed : outputsFeeds())
        cleanPicDrawFeed(p, feed);
    for (int row = 0; row < 3; ++row) {
        // Each stage's chosen tap leaves on its own output connector.
        const QRect box = cleanPicOutputBox(row);
        cleanPicBox(p, box, kCleanPicOutput, QString::fromLatin1(kCleanPicStages[row].output), 12);
        p.setPen(QPen(kCleanPicLine, 2));
        p.setBrush(Colors::black);
        p.drawEllipse(QPoint(box.right() + 14, cleanPicBusY(row) - 7), 7, 7);
    }
    return image;
}

QImage CleanFeedPictures::assignPicture() {
    QImage image = cleanPicCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    cleanPicStages(p, true);
    // Every clean tap can go to the one assignable bus button.
    p.setPen(QPen(kCleanPicLine, 2));
    p.drawLine(kCleanPicRiserX, cleanPicBusY(0), kCleanPicRiserX, cleanPicBusY(2));
    for (const Feed& feed : assignFeeds())
        cleanPicDrawFeed(p, feed);
    cleanPicBox(p, kCleanPicAssignBox, kCleanPicOutput, QStringLiteral("Assignable\nBus Button"), 13);
    return image;
}

#include "gui/menus/inputs/CleanFeedPictures.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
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

void cleanPicArrow(QPainter& p, QPoint tip, bool right) {
    const int d = right ? -8 : 8;
    p.setBrush(kCleanPicLine);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({tip, tip + QPoint(d, -5), tip + QPoint(d, 5)}));
}

// The stages, their taps and the buses under the buttons; `assign` leaves out the Out taps, which cannot be
// assigned. Answers each stage's bus height.
void cleanPicStages(QPainter& p, bool assign, int busY[3]) {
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
        busY[row] = kCleanPicRowTop[row] + kCleanPicButton + kCleanPicBusBelow;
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
        // The taps down to the buttons and out of their bottoms onto the bus.
        int busLeft = -1;
        for (int column = 0; column < 3; ++column) {
            if (!stage.taps[column] || (assign && column == 2))
                continue;
            const int x = cleanPicColumnCentre(column);
            p.setPen(QPen(kCleanPicLine, 2));
            p.drawLine(x, lineY, x, kCleanPicRowTop[row] - 8);
            cleanPicArrow(p, QPoint(x, kCleanPicRowTop[row] - 2), false);
            p.setPen(QPen(kCleanPicLine, 2));
            p.drawLine(x, kCleanPicRowTop[row] + kCleanPicButton + 2, x, busY[row]);
            if (busLeft < 0)
                busLeft = x;
        }
        p.setPen(QPen(kCleanPicLine, 2));
        p.drawLine(busLeft, busY[row], 420, busY[row]);
    }
}

QImage cleanPicCanvas() {
    QImage image(CleanFeedPictures::kWidth, CleanFeedPictures::kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(kCleanPicBack);
    return image;
}

} // namespace

QImage CleanFeedPictures::outputsPicture() {
    QImage image = cleanPicCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    int busY[3] = {};
    cleanPicStages(p, false, busY);
    for (int row = 0; row < 3; ++row) {
        // Each stage's chosen tap leaves on its own output connector.
        const QRect box(452, busY[row] - 30, 150, 46);
        p.setPen(QPen(kCleanPicLine, 2));
        p.drawLine(420, busY[row], box.left() - 8, busY[row]);
        cleanPicArrow(p, QPoint(box.left() - 1, busY[row]), true);
        cleanPicBox(p, box, kCleanPicOutput, QString::fromLatin1(kCleanPicStages[row].output), 12);
        p.setPen(QPen(kCleanPicLine, 2));
        p.setBrush(Colors::black);
        p.drawEllipse(QPoint(box.right() + 14, busY[row] - 7), 7, 7);
    }
    return image;
}

QImage CleanFeedPictures::assignPicture() {
    QImage image = cleanPicCanvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    int busY[3] = {};
    cleanPicStages(p, true, busY);
    // Every clean tap can go to the one assignable bus button.
    const QRect box(452, 190, 150, 60);
    p.setPen(QPen(kCleanPicLine, 2));
    p.drawLine(420, busY[0], 420, busY[2]);
    p.drawLine(420, box.center().y(), box.left() - 8, box.center().y());
    cleanPicArrow(p, QPoint(box.left() - 1, box.center().y()), true);
    cleanPicBox(p, box, kCleanPicOutput, QStringLiteral("Assignable\nBus Button"), 13);
    return image;
}

/*
 * Draws card faces and connectors with QPainter, placing the parts from the rectangle or picture
 * size in use. The connector painters save and restore the painter, while the card face leaves its
 * last pen set. connectorPicture turns a kind and a state into a pixmap, with upright drawings of
 * its own for DVI and HD-15 and the shared painters for BNC and Phoenix. connectorPictureNamed
 * parses a resource name and ends in the same call, and scaledPicture fits the result to a size.
 * State numbers index the shell table, so its order must match the list of colour names.
 */
#include "gui/controls/CardPainter.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Utils.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <iterator>

namespace {

const QColor kCardMetal(176, 176, 168);
const QColor kCardMetalDark(96, 96, 90);
const QColor kCardInsulator(236, 232, 210);

// Shells by connector state: green, yellow, red, white and the dark grey of an unusable connector.
const QColor kConnectorShells[] = {QColor(40, 190, 60), QColor(245, 215, 40), QColor(220, 40, 30),
                                   QColor(240, 240, 236), kCardMetalDark};

} // namespace

namespace CardPainter {

QColor connectorStateColour(int state) {
    // A state outside the table, such as -1 or 5, gets the plain metal colour instead of reading
    // past the array.
    if (state < 0 || state >= static_cast<int>(std::size(kConnectorShells)))
        return kCardMetal;
    return kConnectorShells[state];
}

void paintCardFace(QPainter& painter, QRect rect, QColor face) {
    painter.fillRect(rect, Utils::createGradientBrush(face, rect, Utils::Horizontal, 0.25));
    // Ejector tabs at the top and bottom edges and a thin rim, as on the frame's front panels.
    const int tabWidth = std::max(8, rect.width() / 3);
    const QRect topTab(rect.center().x() - tabWidth / 2, rect.top() + 2, tabWidth, 6);
    // QRect::bottom() is the last row inside the rectangle, so starting 7 above it leaves two rows
    // free below the tab, as the top tab has above it.
    const QRect bottomTab(rect.center().x() - tabWidth / 2, rect.bottom() - 7, tabWidth, 6);
    painter.fillRect(topTab, Utils::adjustColor(face, 0.6));
    painter.fillRect(bottomTab, Utils::adjustColor(face, 0.6));
    painter.setPen(Utils::adjustColor(face, 1.4));
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(Utils::adjustColor(face, 0.5));
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void paintBnc(QPainter& painter, QRect where, QColor shell) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(where);
    painter.setPen(QPen(Colors::black, 1));
    painter.setBrush(shell);
    painter.drawEllipse(r);
    // The insets apply on both sides: 22% leaves an insulator 56% of the width across, and the 42%
    // below leaves a pin of 16%.
    const double inset = r.width() * 0.22;
    painter.setBrush(kCardInsulator);
    painter.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
    const double pin = r.width() * 0.42;
    painter.setBrush(QColor(212, 175, 55));
    painter.drawEllipse(r.adjusted(pin, pin, -pin, -pin));
    // The bayonet studs left and right.
    painter.setBrush(Colors::black);
    // Each stud is centred on the rim, so half of it falls outside the given rectangle; the caller
    // needs that much margin.
    const double stud = std::max(2.0, r.width() * 0.1);
    painter.drawEllipse(QRectF(r.left() - stud / 2, r.center().y() - stud / 2, stud, stud));
    painter.drawEllipse(QRectF(r.right() - stud / 2, r.center().y() - stud / 2, stud, stud));
    painter.restore();
}

void paintHd15(QPainter& painter, QRect where, QColor face) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A fifth of the height is cut at the top and bottom: a 50 pixel high rectangle leaves a shell
    // of 30.
    const QRectF r(where.adjusted(0, where.height() / 5, 0, -where.height() / 5));
    QPainterPath shell;
    const double slant = r.width() * 0.12;
    shell.moveTo(r.topLeft());
    shell.lineTo(r.topRight());
    shell.lineTo(r.right() - slant, r.bottom());
    shell.lineTo(r.left() + slant, r.bottom());
    shell.closeSubpath();
    painter.setPen(QPen(Colors::black, 1));
    painter.setBrush(face);
    painter.drawPath(shell);
    painter.setBrush(Colors::black);
    const int perRow[3] = {5, 5, 5};
    for (int row = 0; row < 3; ++row) {
        const double y = r.top() + r.height() * (row + 1) / 4.0;
        // The last row loses one more slant because the shell narrows downwards. At a width of 100
        // the slant is 12, so the rows span 76, 76 and 64.
        const double span = r.width() - 2 * slant - (row == 2 ? slant : 0);
        for (int pin = 0; pin < perRow[row]; ++pin) {
            // The half step puts each pin in the middle of its cell: a span of 76 has cells of
            // 15.2, with the first pin 7.6 in from the left end.
            const double x = r.center().x() - span / 2 + span * (pin + 0.5) / perRow[row];
            painter.drawEllipse(QPointF(x, y), 1.0, 1.0);
        }
    }
    painter.restore();
}

void paintDvi(QPainter& painter, QRect where, QColor shell) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(where.adjusted(0, where.height() / 4, 0, -where.height() / 4));
    painter.setPen(QPen(Colors::black, 1));
    painter.setBrush(shell);
    painter.drawRoundedRect(r, 3, 3);
    painter.setBrush(QColor(240, 240, 240));
    const QRectF field(r.left() + 3, r.top() + 2, r.width() * 0.62, r.height() - 4);
    painter.drawRect(field);
    painter.setBrush(Colors::black);
    for (int row = 0; row < 3; ++row) {
        for (int pin = 0; pin < 6; ++pin)
            painter.drawEllipse(
                QPointF(field.left() + field.width() * (pin + 0.5) / 6, field.top() + field.height() * (row + 0.5) / 3),
                0.7, 0.7);
    }
    // The blade fills what the pin field leaves, with 3 pixels free on either side. In a shell 60
    // wide the field ends at 40.2 and the blade runs from 43.2 to 57.
    painter.drawRect(QRectF(field.right() + 3, r.center().y() - 1, r.right() - field.right() - 6, 2));
    painter.restore();
}

void paintConnectorLabel(QPainter& painter, QRect connector, const QString& label) {
    if (label.isEmpty())
        return;
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(7);
    painter.setFont(font);
    painter.setPen(Colors::white);
    // The text box reaches 10 pixels past the connector on both sides, so a label wider than the
    // connector still stays centred under it.
    painter.drawText(QRect(connector.left() - 10, connector.bottom() + 1, connector.width() + 20, 12),
                     Qt::AlignHCenter | Qt::AlignTop, label);
    painter.restore();
}

void paintPhoenix(QPainter& painter, QRect where, QColor shell) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(where);
    painter.setPen(QPen(Colors::black, 1));
    painter.setBrush(shell);
    // The one pixel outline straddles its path, so moving the path half a pixel inwards keeps the
    // whole line inside the rectangle.
    painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // Two screw terminals above two wire openings.
    painter.setBrush(kCardMetalDark);
    const double side = r.width() * 0.6;
    for (int i = 0; i < 2; ++i) {
        // In the 16 by 50 picture the terminals start at 6 and 28.5 and are 9.6 high. The openings
        // below them end near 24.3 and 46.8, so both pairs fit.
        const double y = r.top() + r.height() * (0.12 + 0.45 * i);
        painter.drawEllipse(QRectF(r.center().x() - side / 2, y, side, side));
        painter.drawRect(QRectF(r.center().x() - side / 2, y + side + 2, side, side * 0.7));
    }
    painter.restore();
}

QPixmap connectorPicture(PictureKind kind, int state) {
    struct PictureSize {
        PictureKind kind;
        int width;
        int height;
    };
    static const PictureSize sizes[] = {{PictureKind::Bnc, 189, 189},
                                        {PictureKind::Dvi, 101, 314},
                                        {PictureKind::Hd15, 114, 214},
                                        {PictureKind::Phoenix, 16, 50}};
    // A new kind needs a row in the table as well as a case below; without the row the size stays
    // invalid and the pixmap is null.
    QSize size;
    for (const PictureSize& s : sizes)
        if (s.kind == kind)
            size = QSize(s.width, s.height);
    QPixmap picture(size);
    // A new pixmap starts with undefined contents, so it must be cleared before drawing;
    // transparency lets the card show round the connector.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor shell = connectorStateColour(state);
    const QRect all(QPoint(0, 0), size);
    switch (kind) {
    case PictureKind::Bnc:
        // The margin of 12 holds the studs: the socket is 165 wide, its studs 16.5, and so 8.25
        // stick out on each side.
        paintBnc(painter, all.adjusted(12, 12, -12, -12), shell);
        break;
    case PictureKind::Dvi: {
        // Upright: the shell in the state's colour round a light pin field and the flat blade below it.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Colors::black, 3));
        painter.setBrush(shell);
        // Fixed coordinates for the 101 by 314 picture, leaving 8 pixels free on all sides; a
        // change of size in the table means changing these too.
        painter.drawRoundedRect(QRectF(8, 8, 85, 298), 14, 14);
        painter.setBrush(QColor(240, 240, 240));
        painter.drawRect(QRectF(30, 34, 41, 170));
        painter.setBrush(Colors::black);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 3; ++column)
                painter.drawEllipse(QPointF(39 + column * 12, 46 + row * 20), 3, 3);
        painter.drawRect(QRectF(46, 226, 9, 56));
        break;
    }
    case PictureKind::Hd15: {
        // Upright D-sub: the shell narrower at the bottom, three columns of five pins.
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.moveTo(8, 8);
        outline.lineTo(106, 8);
        outline.lineTo(92, 206);
        outline.lineTo(22, 206);
        outline.closeSubpath();
        painter.setPen(QPen(Colors::black, 3));
        painter.setBrush(shell);
        painter.drawPath(outline);
        painter.setBrush(Colors::black);
        for (int column = 0; column < 3; ++column)
            for (int pin = 0; pin < 5; ++pin)
                painter.drawEllipse(QPointF(36 + column * 21, 40 + pin * 34), 6, 6);
        break;
    }
    case PictureKind::Phoenix:
        paintPhoenix(painter, all, shell);
        break;
    }
    return picture;
}

QPixmap connectorPictureNamed(const QString& resource) {
    struct KindName {
        const char* name;
        PictureKind kind;
    };
    static const KindName kinds[] = {{"BNC", PictureKind::Bnc},
                                     {"DVI", PictureKind::Dvi},
                                     {"HD-15", PictureKind::Hd15},
                                     {"Phnx", PictureKind::Phoenix}};
    // By connector state, as connectorStateColour orders them.
    static const char* const colours[] = {"Green", "Yellow", "Red", "White", "Grey"};
    // The folder goes first, then everything from the first dot:
    // ":/Connectors/Resources/BNCGreen.jpg" becomes "BNCGreen", which splits into the kind "BNC"
    // and "Green", state 0.
    const QString file = resource.section(QLatin1Char('/'), -1);
    const QString name = file.section(QLatin1Char('.'), 0, 0);
    for (const KindName& k : kinds) {
        if (!name.startsWith(QLatin1String(k.name)))
            continue;
        // The whole remainder must equal a colour, case included, so "BNCgreen" or "BNCGreen2"
        // finds nothing.
        const QStringView colour = QStringView(name).mid(qsizetype(qstrlen(k.name)));
        for (int state = 0; state < static_cast<int>(std::size(colours)); ++state)
            if (colour == QLatin1String(colours[state]))
                return connectorPicture(k.kind, state);
    }
    return {};
}

QPixmap scaledPicture(const QPixmap& source, int side) {
    if (side < 1 || source.isNull())
        return {};
    // The longer side decides: a 101 by 314 DVI picture in a square of 60 comes out 60 high and
    // about 19 wide.
    return source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QFont labelFont(const QFont& font) {
    const int pixels = AppSettings::fontPixels(font);
    // resizedFont is given the change in size, not the new size: 11 pixels shrink to 8 (8.25
    // truncated), so -3 is passed.
    return AppSettings::resizedFont(font, static_cast<int>(pixels * 0.75) - pixels);
}

QLabel* createStatusLabel(QWidget* parent) {
    // The parent owns the label and deletes it, so callers keep only a plain pointer.
    auto* label = new QLabel(parent);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("Not\nInstalled"));
    Utils::setWidgetTextColor(label, QColor(QStringLiteral("white")));
    label->setFont(AppSettings::resizedFont(label->font(), -2));
    return label;
}

} // namespace CardPainter

#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

// The drawing of the card pictures: the card face with its ejector tabs and the connectors, all drawn here rather
// than taken from image files so that they scale to the slot.
namespace CardPainter {

void paintCardFace(QPainter& painter, QRect rect, QColor face);
// The shell colour of a connector in a FrameCard::ConnectorState (0 green, 1 yellow, 2 red, 3 white, 4 grey).
QColor connectorStateColour(int state);
// A BNC socket: a round nut, the insulator and the centre pin.
void paintBnc(QPainter& painter, QRect where, QColor shell);
// A three-row D-sub (HD15) shell with its pins.
void paintHd15(QPainter& painter, QRect where, QColor face);
// A DVI socket: a wide rounded shell with a pin field and the flat blade.
void paintDvi(QPainter& painter, QRect where, QColor shell);
void paintConnectorLabel(QPainter& painter, QRect connector, const QString& label);

// A terminal-block (Phoenix) socket, as the time-code input has.
void paintPhoenix(QPainter& painter, QRect where, QColor shell);

// The source picture of a connector of a kind in a FrameCard::ConnectorState (0 green to 4 grey), drawn once at its
// full size (BNC 189x189, DVI 101x314, HD-15 114x214, Phoenix 16x50); the drawings scale it to their width.
enum class PictureKind { Bnc, Dvi, Hd15, Phoenix };
QPixmap connectorPicture(PictureKind kind, int state);
// The same picture by its resource name: the kind ("BNC", "DVI", "HD-15", "Phnx") followed by the state's colour
// ("Green", "Yellow", "Red", "White", "Grey"), as in ":/Connectors/Resources/BNCGreen.jpg"; the folder and the
// extension do not matter. Empty for any other name.
QPixmap connectorPictureNamed(const QString& resource);
// The picture scaled, keeping its aspect, smoothly, into a square of the side (empty for a side below 1).
QPixmap scaledPicture(const QPixmap& source, int side);
// The label font of the drawings: the painter's font at three quarters of its size, truncated.
QFont labelFont(const QFont& font);

// The status label of a picture: white centred text, no fill, two points smaller than the default font.
QLabel* createStatusLabel(QWidget* parent);

} // namespace CardPainter

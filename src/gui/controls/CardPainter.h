#pragma once

#include <QColor>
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

// The status label of a picture: white centred text, no fill, two points smaller than the default font.
QLabel* createStatusLabel(QWidget* parent);

} // namespace CardPainter

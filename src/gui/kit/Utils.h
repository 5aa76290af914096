#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRect>
#include <QString>

class QWidget;
class TitleBar;
class TouchButton;

// Stateless drawing and styling helpers shared by the touch widgets and the pages, and the factories of the
// standard label and buttons.
namespace Utils {

enum GradientDirection : int { Vertical = 0, Horizontal = 1, DiagonalDown = 2, DiagonalUp = 3 };

// Each of red, green and blue scaled and limited to 0..255 (a factor that is no number scales by one); the result is
// always opaque.
QColor adjustColor(QColor c, double factor);
void setWidgetBackColor(QWidget* w, QColor c);
void setWidgetTextColor(QWidget* w, QColor c);
// White on a dark background, black on a light one.
QColor readableTextColor(QColor background);

QPainterPath createRectPath(QRect r);
// Covers the pixels of r, corners rounded with the given radius.
QPainterPath createRoundRectPath(QRect r, double radius);
// A positive factor darkens (or brightens) the end of the gradient, zero or negative its start.
QBrush createGradientBrush(QColor c, QRect r, GradientDirection d, double factor);

// The standard background label of the pages.
TitleBar* createStdPalette(QWidget* parent);
TouchButton* createStdButton(QString text, int tag, QWidget* parent);
TouchButton* createMutuallyExclusiveButton(QString text, int tag, QWidget* parent);
// Checked and hidden; the caller gives it its pictures and shows it.
TouchButton* createAspectLockImageBtn(int tag, QWidget* parent);

} // namespace Utils

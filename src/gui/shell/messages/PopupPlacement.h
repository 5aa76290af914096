#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where the pop-ups of the touch screen centre themselves: the main window when it exists, else the widget the
// pop-up was given as parent (the main window in the running program). Both answers are in that window's own
// coordinates; popupToGlobal maps a point of it to the screen, as a pop-up window is placed there.
QRect popupHostRect(QWidget* fallback);
QPoint popupToGlobal(QWidget* fallback, QPoint local);

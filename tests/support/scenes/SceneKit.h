#pragma once

// What the scenes of every family draw with: a dark sheet, notes under widgets, pop-ups opened over the sheet and
// buttons held down.
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class TouchButton;
class VirtualKeypadBase;

namespace picture {

// A plain dark sheet that holds the widgets of one picture.
std::unique_ptr<QWidget> makeSheet(int width, int height);
// Opens a pop-up window over the sheet at `at`; the program draws it onto the sheet's picture.
void showPopUpAt(VirtualKeypadBase* popUp, QWidget* sheet, QPoint at);
// A small white note under a widget, saying what it shows.
void note(QWidget* sheet, const QString& text, int x, int y, int width);
// A press that is never released.
void holdPressed(TouchButton* button);

} // namespace picture

#pragma once

// What the scenes of every family draw with: a dark sheet, notes under widgets, pop-ups opened over the sheet and
// buttons held down.
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class MenuScreen;
class TouchButton;
class TouchScreenWindow;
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
// A press and release of the left button over the widget's centre, as a touch gives it.
void touch(QWidget* widget);
// The touch-screen window at 800 x 600 with its title, prompt and menu bars where its layout puts them, shown.
std::unique_ptr<TouchScreenWindow> pageWindow();
// Places a page of the window in the page area and puts it on display.
void showPage(MenuScreen* page);

} // namespace picture

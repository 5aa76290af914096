/*
 * Listens to the window's joystick signal if a window exists at construction, and answers an event
 * by marking the joystick done, whatever its position values.
 */
#include "gui/menus/DVEScreen.h"

#include "foundation/SBCDataInterface.h"
#include "gui/shell/TouchScreenWindow.h"

DVEScreen::DVEScreen(QWidget* parent) : StubMenuScreen(parent, {MENU_DVE, "DVE", "DVEMenuScreen", ""}) {
    if (TouchScreenWindow* window = TouchScreenWindow::_instance)
        connect(window, &TouchScreenWindow::signalJoystickEvent, this, &DVEScreen::slotJoystickEvent);
}

void DVEScreen::slotJoystickEvent(int, int, int) {
    if (ISBCDataInterface* data = GetDUZData())
        data->setJoystickDVEDone(true);
}

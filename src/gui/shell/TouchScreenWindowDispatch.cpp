// Every value the controller reports reaches the shell here.
#include "gui/shell/TouchScreenWindow.h"

void TouchScreenWindow::slotFrameValueChanged(QString, QString, QString) {}

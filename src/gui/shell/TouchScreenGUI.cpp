/*
 * Owns the parentless host window through a unique pointer, whose deletion needs the complete
 * window type included here.
 */
#include "gui/shell/TouchScreenGUI.h"

#include "gui/shell/TouchScreenMainFrame.h"

TouchScreenGUI::TouchScreenGUI() : w(std::make_unique<TouchScreenMainFrame>(nullptr, Qt::WindowFlags())) {
    // Showing runs the touch-screen window's first layout.
    w->show();
}

TouchScreenGUI::~TouchScreenGUI() = default;

void TouchScreenGUI::show() {
    w->show();
}

void TouchScreenGUI::hide() {
    w->hide();
}

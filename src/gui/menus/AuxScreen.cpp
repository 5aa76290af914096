/*
 * Builds the aux page as a placeholder and looks up aux output entries in the main window. The
 * static look-up needs no page object, and callers must be ready for null.
 */
#include "gui/menus/AuxScreen.h"

#include "gui/shell/TouchScreenWindow.h"

#include <QDebug>

namespace {
// Valid indexes are 0 to 29.
constexpr unsigned kAuxIndexes = 30;
}

AuxScreen::AuxScreen(QWidget* parent) : StubMenuScreen(parent, {MENU_AUX, "Aux", "AuxMenuScreen", "Select a source"}) {}

CtrlAuxOutElement* AuxScreen::GetAuxInfo(const int& index) {
    // Compared unsigned, so a negative index is out of range too.
    if (static_cast<unsigned>(index) >= kAuxIndexes) {
        qDebug() << "parameter " << index << " out of range in " << "GetAuxInfo";
        return nullptr;
    }
    TouchScreenWindow* window = TouchScreenWindow::_instance;
    return window != nullptr ? window->getAUXOutputPointer(static_cast<unsigned char>(index)) : nullptr;
}

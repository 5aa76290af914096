/*
 * Builds the transition page and, after it, the set-up sub-page under the same parent, keeping a
 * pointer.
 */
#include "gui/menus/TransitionScreen.h"

#include "gui/menus/TransSetupSubScreen.h"

TransitionScreen::TransitionScreen(QWidget* parent)
    : StubMenuScreen(parent,
                     {MENU_TRANSITION, "Trans", "TransitionsMenuScreen", "Select the desired transition curve/rate"}) {
    m_setupSubScreen = new TransSetupSubScreen(parent);
}

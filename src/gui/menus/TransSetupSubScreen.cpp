/*
 * Sets up the aux transition set-up placeholder, which has an empty caption and a longer prompt.
 */
#include "gui/menus/TransSetupSubScreen.h"

TransSetupSubScreen::TransSetupSubScreen(QWidget* parent)
    : StubMenuScreen(
          parent,
          {MENU_TRANSITION_OUT_TRANS_SETUP, "", "TransSetupSubScreen",
           "Select the desired transition rate and curve for the selected Auxes. Each Aux can have unique values."}) {}

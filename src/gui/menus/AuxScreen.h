#pragma once

#include "gui/menus/StubMenuScreen.h"

class CtrlAuxOutElement;

class AuxScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit AuxScreen(QWidget* parent);

    // The main window's cache entry of aux index 0 to 29 (aux number index + 1); null, with a debug line, for any
    // other index or without a window. The screens page reads every aux through it.
    static CtrlAuxOutElement* GetAuxInfo(const int& index);
};

#pragma once

// The aux page, which this configuration never builds: built in the place of the page the rig shows and shown, with
// the M/E card up so that its outputs' auxes can be used.
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"

#include <QString>

inline AuxScreen* showAuxPageInPlace(PageRig& rig) {
    MenuScreen* place = rig.page();
    auto* page = new AuxScreen(&rig.window());
    page->setGeometry(place->geometry());
    if (rig.showPage(QStringLiteral("Aux Menu")) != page)
        return nullptr;
    if (CardStateInfo* me = rig.window().cardStateRecord(MODULE_ME, 0))
        me->iCardState = 2;
    return page;
}

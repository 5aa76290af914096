#pragma once

// The one table of picks a page shows before the frame's echo (UntakenPicks.everyPageShowsTheControllersValueWhen
// TheFrameIsReadyOrTheLinkIsBack): its row type and the readers rows share. Each area's rows live in a file of their
// own (untaken_picks_rows_*_test.cpp).
#include "foundation/Enum.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/TouchButton.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace untaken {

// Hue 120 at full saturation and half lightness.
inline constexpr char kUntakenGreen[] = "44193 10666 6725";

// The index of the one checked button, '-' for none.
inline std::string untakenChecked(const QList<TouchButton*>& buttons) {
    std::string shown;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i) != nullptr && buttons.at(i)->isChecked())
            shown += std::to_string(i);
    return shown.empty() ? "-" : shown;
}

inline std::string untakenKnob(PageRig& rig, int knob) {
    return std::to_string(rig.knobButton(knob)->value().toInt());
}

inline std::string untakenEnumMember(PageRig& rig, int toolButton) {
    return EnumValue(rig.toolBarButton(toolButton)->value().toStringList()).toString().toStdString();
}

// The knobs show a colour's hue first.
inline bool untakenHueKnob(PageRig& rig) {
    return rig.knobButton(0) != nullptr && rig.knobButton(0)->isVisible() && rig.knobButton(0)->text() == "Hue";
}

template <class Page> Page* untakenPage(PageRig& rig) {
    Page* page = rig.pageAs<Page>();
    if (page == nullptr)
        ADD_FAILURE() << "the page is not on display";
    return page;
}

// Who answers a pick: the frame, whose last report the controller holds until the frame reports again, or the
// controller itself, which holds what was sent (at once, reported or not).
enum class UntakenAnswer { Frame, Controller };

struct UntakenPickCase {
    const char* what;
    const char* title;
    // What the controller holds, reported before the page is shown.
    std::vector<ReportedTriple> held;
    // From the page as shown to the control the pick is made on.
    std::function<void(PageRig&)> reach;
    std::function<void(PageRig&)> pick;
    std::function<std::string(PageRig&)> shows;
    std::string heldShown;
    std::string pickShown;
    // The pages that the link's loss leaves are shown again after it; two are met only as the frame initialises.
    bool linkLossToo;
    // The frame's pick: the page shows heldShown again, and the same pick sends what it sent the first time. The
    // controller's: nothing is given back, the page keeps showing pickShown, and the next press (the pick made
    // again unless given) sends nextSent.
    UntakenAnswer answeredBy = UntakenAnswer::Frame;
    std::function<void(PageRig&)> next = nullptr;
    std::vector<SentTriple> nextSent = {};
};

// The rows, one function per area (each in its own file).
std::vector<UntakenPickCase> firstRows();      // untaken_picks_test.cpp
std::vector<UntakenPickCase> mixRows();        // Transition, Wipe, Keyer, DVE, Colour, Screens, Aux, Stills, Memory
std::vector<UntakenPickCase> systemRows();     // the System menu's pages
std::vector<UntakenPickCase> controllerRows(); // values the controller answers itself

} // namespace untaken

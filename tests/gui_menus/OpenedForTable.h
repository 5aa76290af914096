#pragma once

// The one table of every control a page opens for one item (keyboard, keypad, list, pop-up): its row type and the
// steps rows share. Each area's rows live in a file of their own (opened_for_rows_*_test.cpp); the one test,
// OpenedFor.everyControlFollowsItsItemAndNeverSendsToAnother, runs them all.
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/controls/VirtualTableKeypad.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace opened_for {

using Open = std::function<bool(PageRig&)>;

// What the control does when its item changes elsewhere.
enum class Change { Rename, Deletion, Selection };

struct OpenedForRow {
    const char* page;    // the menu title
    const char* control; // and what it was opened for
    std::vector<ReportedTriple> before;
    Open open;
    Change change;
    // The change as the frame, another client or the panel reports it; or, when `act` is set, as the operator makes it.
    std::vector<ReportedTriple> reported;
    Open act;
    // After the change: whether the control is still up, the text it shows then, and what Enter sends.
    bool stays;
    const char* shows;
    std::vector<SentTriple> sends;
    // A list, keypad or pop-up instead of the keyboard: the control, and the operator's answer on it (a pick, Apply,
    // digits and Enter) while it is still up.
    std::function<QWidget*(PageRig&)> popUp = nullptr;
    Open answer = nullptr;
    // The reader: the item the control names as it opens, then " — " and what its reader compares to say the page
    // still shows that item. The item part is checked against the control.
    const char* reader = nullptr;
};

inline Open then(Open first, Open second) {
    return [first, second](PageRig& rig) { return first(rig) && second(rig); };
}
// The list of tool-bar pop-up button `button`, and a real click on its member `member`.
inline std::function<QWidget*(PageRig&)> toolBarList(int button) {
    return [button](PageRig& rig) -> QWidget* { return rig.toolBarButton(button)->popup(); };
}
inline Open pressToolBar(int button) {
    return [button](PageRig& rig) { return rig.pressToolBar(button); };
}
inline Open pickFromList(int button, int member) {
    return [button, member](PageRig& rig) {
        VerticalToolBar* list = rig.toolBarButton(button)->popup();
        return list != nullptr && PageRig::click(list->buttons().value(member));
    };
}
inline Open knobStep(int knob, int ticks) {
    return [knob, ticks](PageRig& rig) {
        rig.turnKnob(knob, ticks);
        return true;
    };
}
inline Open touchRow(int row) {
    return [row](PageRig& rig) { return rig.selectRow(row); };
}
inline bool applyOn(VirtualTableKeypad* popup) {
    return popup != nullptr && PageRig::click(popup->button(VirtualTableKeypad::ApplyButton));
}

// The rows, one function per area (each in its own file).
std::vector<OpenedForRow> namedItemAndRowRows(); // opened_for_test.cpp
std::vector<OpenedForRow> effectsRows();         // DVE, Keyer
std::vector<OpenedForRow> mixRows();             // Transition, Wipe, Colour, Aux, Stills, Memory, Screens
std::vector<OpenedForRow> ioRows();              // inputs, outputs, multiviewer, widescreen
std::vector<OpenedForRow> setupRows();           // set-up, map buttons, system pages
std::vector<OpenedForRow> knobKeypadRows();      // the knob keypads of every page

} // namespace opened_for

#pragma once

// The state columns of the table of controls opened for an item (OpenedForTable.h): for a control, what it does in
// each state its item can be in while it is up (the item away, its card stopped, pulled or missing from the start,
// the link down and back, the frame initialising then ready, the item deleted and another put in its place). Every
// row has a cell for every state; a cell either drives the state as the frame reports it or says why the state does
// not arise for the item.
#include "OpenedForTable.h"

#include <optional>

namespace opened_for {

enum class ItemState {
    Away,
    CardStopped,
    CardPulled,
    CardMissingFromStart,
    LinkDownAndBack,
    InitialisingThenReady,
    DeletedAndAnotherInItsPlace,
};
inline constexpr ItemState kEveryItemState[] = {
    ItemState::Away,          ItemState::CardStopped,           ItemState::CardPulled,
    ItemState::CardMissingFromStart, ItemState::LinkDownAndBack, ItemState::InitialisingThenReady,
    ItemState::DeletedAndAnotherInItsPlace,
};

inline const char* itemStateName(ItemState state) {
    switch (state) {
    case ItemState::Away:
        return "the item away";
    case ItemState::CardStopped:
        return "its card stopped";
    case ItemState::CardPulled:
        return "its card pulled";
    case ItemState::CardMissingFromStart:
        return "its card missing from the start";
    case ItemState::LinkDownAndBack:
        return "the link down and back";
    case ItemState::InitialisingThenReady:
        return "the frame initialising, then ready";
    case ItemState::DeletedAndAnotherInItsPlace:
        return "the item deleted and another in its place";
    }
    return "";
}

struct StateCell {
    ItemState state;
    // What the control does in this state, as the table says it; or, with nothing to drive, why the state does not
    // arise for the item.
    const char* does;
    // The state as the frame reports it, or as the rig makes it (the link).
    std::vector<ReportedTriple> reported = {};
    Open act = nullptr;
    // After it: whether the control is still up, and what the operator's answer (or Enter) then sends.
    bool stays = false;
    std::vector<SentTriple> sends = {};
    // A state from the start: what the frame reported instead of the row's `before`; the control does not open.
    std::optional<std::vector<ReportedTriple>> fromTheStart = std::nullopt;
    // No state to drive (the item has no card): the cell only says why.
    bool arises = true;
};

struct OpenedForStateRow {
    const char* page;
    const char* control;
    std::vector<ReportedTriple> before;
    Open open;
    // The control (nullptr: the keyboard) and the operator's answer on it while it is up (nullptr: Enter on the
    // keyboard as it shows).
    std::function<QWidget*(PageRig&)> popUp;
    Open answer;
    std::vector<StateCell> cells;
};

inline Open linkDownAndBack() {
    return [](PageRig& rig) {
        rig.setFrameLink(false);
        rig.setFrameLink(true);
        return true;
    };
}
inline const std::vector<ReportedTriple> kInitialisingThenReady = {{"", "FrameStatus", "0"}, {"", "FrameStatus", "1"}};

// The rows, one function per area (each in its own file).
std::vector<OpenedForStateRow> pagesStateRows(); // Out Setup, Stills, the output converter, Wipe
std::vector<OpenedForStateRow> dveStateRows();   // the DVE page

} // namespace opened_for

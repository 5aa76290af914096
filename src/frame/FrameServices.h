#pragma once

#include "foundation/DataStorage.h"
#include "foundation/FrameEnums.h"
#include "link/FrameLinkIF.h"

// What the frame root calls in the parts of the controller it does not own: the frame links (link/FrameLinkIF.h), the
// bus translator, the tally manager, the panel output and the controller section handler. The root sees them only
// through these interfaces; the program hands the root its implementations at start-up.
// Where none is given the root behaves as when the object does not exist: no link, no translator, no tally, no panel.

// The bus translator's part in a change of the cards found in the slots.
class FrameSlotListenerIF {
public:
    virtual ~FrameSlotListenerIF() = default;
    virtual int SetSlotCardType(SlotNumber slot, ModuleType type, SlotState state) = 0;
};

class FrameTallyIF {
public:
    virtual ~FrameTallyIF() = default;
    virtual int UpdateAllTallyPins(bool force) = 0;
};

// The hardware panel is locked while the frame is not up.
class FramePanelLockIF {
public:
    virtual ~FramePanelLockIF() = default;
    virtual int SetPanelLocked(bool locked) = 0;
};

// The handler of the controller's own section: turns a local document into events for the panels and the GUI.
class CtrlSectionHandlerIF {
public:
    virtual ~CtrlSectionHandlerIF() = default;
    virtual int ProcessXML(DataStorage* document) = 0;
};

// None of them is owned; each outlives the root.
struct FrameServices {
    FrameLinkIF* link = nullptr;
    FrameLinkIF* fastLink = nullptr;
    FrameSlotListenerIF* busTranslator = nullptr;
    FrameTallyIF* tally = nullptr;
    FramePanelLockIF* panel = nullptr;
};

#pragma once

#include "foundation/DataStorage.h"
#include "foundation/FrameEnums.h"

// What the frame root calls in the parts of the controller that are built on top of it: the frame links, the bus
// translator, the tally manager, the panel output and the controller section handler. Those parts depend on the root,
// so the root sees them only through these interfaces; the program hands the root its implementations at start-up.
// Where none is given the root behaves as when the object does not exist: no link, no translator, no tally, no panel.

class FrameComm;

// One frame link, as far as the root itself uses it.
class FrameLinkIF {
public:
    virtual ~FrameLinkIF() = default;
    // The command builders behind this link, through which the root's typed operations send; null for a link that
    // carries only the root's own calls below.
    virtual FrameComm* Commands() { return nullptr; }
    // True while a full-state query runs on any link.
    virtual bool GetQueryStateInProgress() = 0;
    // Queries the frame's full state and applies the reply.
    virtual int PerformQueryState() = 0;
    // Compares the frame's setup with the Dalvex configuration and tells the GUI.
    virtual int CheckDalvexSetup() = 0;
    // Sends the eight general-purpose output states.
    virtual int SetGPO(bool* outputs) = 0;
};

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

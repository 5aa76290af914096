#pragma once

#include "foundation/FrameEnums.h"

// Which kind of card may sit in which slot of the frame, and how slots map to card instances. Slots 3 and 4 may hold
// a native or a universal input card, slots 11 to 13 an output, aux-output or (slot 11) multiviewer card; the module
// type the frame reports for a slot decides which.

// The slots a module type may occupy, bit n-1 for slot n; 0 for a type that has no slot.
unsigned short GetModuleMask(ModuleType type);

// The instance of the card of that type in that slot: the number of allowed slots up to and including this one,
// less one; -1 when the slot lies outside 1 to 14 or may not hold the type.
signed char GetIndexNumber(SlotNumber slot, ModuleType type);

// The slot of the index-th card of that type (index 0 is the lowest allowed slot); 0 when there is no such card.
SlotNumber GetSlotNumber(short index, ModuleType type);

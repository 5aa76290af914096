#pragma once

#include "foundation/FrameEnums.h"

#include <QString>

// The GUI's read access to its cache of frame state; the touch-screen window implements it. Only what the
// controller side reads so far is declared here.
class ISBCDataInterface {
public:
    virtual ~ISBCDataInterface() = default;
    // The program (program true) or preview name of output `out`, counted from 1, of the card of that kind in that
    // slot.
    virtual QString getAuxOutputName(ModuleType module, SlotNumber slot, unsigned int out, bool program) = 0;
};

// The touch-screen window's data interface; null while there is no window.
ISBCDataInterface* GetDUZData();
// The window hands itself in when it is built and null when it goes.
void SetDUZData(ISBCDataInterface* data);

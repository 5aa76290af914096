#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

#include <QString>

class WidescreenSettingsInfo;

// The GUI's read access to its cache of frame state; the touch-screen window implements it. Only what the
// controller side reads so far is declared here.
class ISBCDataInterface {
public:
    virtual ~ISBCDataInterface() = default;
    // The program (program true) or preview name of output `out`, counted from 1, of the card of that kind in that
    // slot.
    virtual QString getAuxOutputName(ModuleType module, SlotNumber slot, unsigned int out, bool program) = 0;

    // Widescreens, as the cache holds them: the lowest widescreen 0-2 that uses an output screen (-1 for none),
    // whether any does, and the screens of widescreen 0-2 joined with "," (empty for another index). A cache that
    // does not answer these knows no widescreens.
    virtual int GetWidescreenUsingScreen(eUOScreen) { return -1; }
    virtual bool IsScreenInUse(eUOScreen screen) { return GetWidescreenUsingScreen(screen) >= 0; }
    virtual QString GetScreensAsCommaDelimitedString(int) { return {}; }
    // The record of widescreen 0-2 (null for none, owned by the cache) and its lowest screen (6 for none).
    virtual WidescreenSettingsInfo* GetWideScreenInfo(int) { return nullptr; }
    virtual eUOScreen GetWidescreenFirstScreen(int) { return UO_SCREEN_NONE; }

    // What the slot, crosspoint and keyer translations read of the cache; a cache that does not answer knows
    // nothing. The card type the cache holds for a slot (31 none); the active connector of a card input (1-based);
    // the crosspoint output a DVE channel (slot 9-10, channel 1-2) is assigned to; a keyer's DVE mode.
    virtual ModuleType getCardType(SlotNumber) { return MODULE_NONE; }
    virtual bool GetInputActiveConnector(SlotNumber, int /*input*/, tag_eConnectorType*) { return false; }
    virtual bool GetDVEChannelXPTOutput(SlotNumber, int /*channel*/, XPTOutput*) { return false; }
    virtual bool GetKeyDVEMode(BankEnum, signed char /*key*/, Mode*) { return false; }
};

// The touch-screen window's data interface; null while there is no window.
ISBCDataInterface* GetDUZData();
// The window hands itself in when it is built and null when it goes.
void SetDUZData(ISBCDataInterface* data);

#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"

#include <QString>

class WidescreenSettingsInfo;
// Defined by the model (model/UOCOutputFormatInfo.h); the cache only hands it out.
struct UOCOutputFormatInfo;
// The GUI's records of a DVE channel and of one of its key frames (gui/controls).
class CardDVEChannelInfo;
class DVEKeyFrameInfo;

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

    // Cards and output formats, as the cache holds them: the module type last reported in slot 1-14 (31 for none
    // or another slot), the record of output 1 or 2 of an output converter in slot 11-13 (null for any other, owned
    // by the cache), and the standard format number of the frame's native format.
    virtual ModuleType getCardType(SlotNumber) { return MODULE_NONE; }
    virtual UOCOutputFormatInfo* getUOCMapPointer(SlotNumber, unsigned char) { return nullptr; }
    virtual eVidFNumber getNativeFormatVidFNumber() { return eVidFNumber{0}; }
    // The controller's hardware type (eCtrlHWType); 1 is the ZRV-560, which has no panel boards to load.
    virtual int getZRVHWType() { return 0; }
    // What the GUI controls read. A cache that does not answer these is in coarse knob mode and knows no cards.
    virtual bool getFineAdjustMode() { return false; }
    // 0 not installed, 1 loading, 2 ready, 3 error, 4 disabled.
    virtual int getFrontCardState(SlotNumber, ModuleType) { return 0; }
    // What the slot, crosspoint and keyer translations read of the cache; a cache that does not answer knows
    // nothing. The card type the cache holds for a slot (31 none); the active connector of a card input (1-based);
    // the crosspoint output a DVE channel (slot 9-10, channel 1-2) is assigned to; a keyer's DVE mode.
    virtual bool GetInputActiveConnector(SlotNumber, int /*input*/, tag_eConnectorType*) { return false; }
    virtual bool GetDVEChannelXPTOutput(SlotNumber, int /*channel*/, XPTOutput*) { return false; }
    virtual bool GetKeyDVEMode(BankEnum, signed char /*key*/, Mode*) { return false; }
    // The cached records of DVE channel 1-2 in slot 9-10 and of its key frame 1-2; null when the cache holds none.
    virtual CardDVEChannelInfo* getDVEChannelInfo(SlotNumber, unsigned short /*channel*/) { return nullptr; }
    virtual DVEKeyFrameInfo* getDVEKeyFrameInfo(SlotNumber, unsigned short /*channel*/, unsigned char /*keyFrame*/) {
        return nullptr;
    }
};

// The touch-screen window's data interface; null while there is no window.
ISBCDataInterface* GetDUZData();
// The window hands itself in when it is built and null when it goes.
void SetDUZData(ISBCDataInterface* data);

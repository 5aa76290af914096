#pragma once

#include "foundation/FrameEnums.h"

#include <string>

// What the GUI's source strings need of the panel logic's crosspoint tables and of the frame status. The panel logic
// implements it.
class XPTSourceTranslationIF {
public:
    virtual ~XPTSourceTranslationIF() = default;
    // The card input behind a crosspoint input; negative when no card input feeds it.
    virtual int TranslateXPTToSlotInput(XPTInput input, unsigned char* slot, unsigned char* cardInput) = 0;
    // The card output (counted from 1) behind a crosspoint input; negative when no card output feeds it.
    virtual int TranslateXPTToSlotOutput(XPTInput input, unsigned char* slot, unsigned char* output) = 0;
    virtual int GetActiveConnectorFromXPT(XPTInput input, tag_eConnectorType* connector) = 0;
    // As the frame status reports it.
    virtual ModuleType GetSlotModuleType(SlotNumber slot) = 0;
};

// "slot input connector" for a crosspoint fed by a card input; otherwise the translation's code and the text is left
// as it was.
int TranslateXPTToString(XPTInput input, std::string& text, XPTSourceTranslationIF& tables);

// "kind module slot index connector" for the multiviewer: kind 0 for a card input, kind 1 for a still (module 32,
// slot 14) or another card output. Otherwise the translation's code and the text is left as it was.
int TranslateXPTToMVRStringWithModuleType(XPTInput input, std::string& text, XPTSourceTranslationIF& tables);

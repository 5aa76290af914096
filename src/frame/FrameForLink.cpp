// The frame folder's answers to what the links ask of it (link/LinkFrameIF.h).
#include "link/LinkFrameIF.h"

#include "frame/Frame.h"
#include "frame/FrameHandler.h"
#include "frame/FrameStatus.h"
#include "frame/SlotTranslation.h"

namespace {

// The frame's free translations over the live status, as one object.
class FrameLinkXPTTables : public XPTSourceTranslationIF {
public:
    // The leading :: matters in these overrides: without it the name would find the member itself
    // and the call would recurse without end.
    int TranslateXPTToSlotInput(XPTInput input, unsigned char* slot, unsigned char* cardInput) override {
        return ::TranslateXPTToSlotInput(input, slot, cardInput);
    }
    int TranslateXPTToSlotOutput(XPTInput input, unsigned char* slot, unsigned char* output) override {
        return ::TranslateXPTToSlotOutput(input, slot, output);
    }
    int GetActiveConnectorFromXPT(XPTInput input, tag_eConnectorType* connector) override {
        return ::GetActiveConnectorFromXPT(input, connector);
    }
    // Without a status object the slot reads as MODULE_NONE, so the links need no null test of
    // their own.
    ModuleType GetSlotModuleType(SlotNumber slot) override {
        const FrameStatus* status = GetFrameStatus();
        return status != nullptr ? status->GetSlotModuleType(slot) : MODULE_NONE;
    }
};

} // namespace

LinkFrameIF* GetLinkFrame() {
    return GetFrame();
}

BusFrameSettingsIF* GetLinkFrameSettings() {
    return GetFrameSettings();
}

// The table is made on the first call and lives until the program ends, so a link may keep the
// reference. It holds no state; each question goes to the live status.
XPTSourceTranslationIF& GetLinkXPTTables() {
    static FrameLinkXPTTables tables;
    return tables;
}

LinkDocumentHandlerIF* GetLinkDocumentHandler() {
    return GetFrameHandler();
}

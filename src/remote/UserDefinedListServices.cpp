/*
 * Forwards the lists' questions to the bus translator, the panel hub and free functions,
 * converting plain ints to the enum or byte types these take. The class keeps no state: translator
 * and hub are fetched anew on each call that needs them, and either may be null. Calls then fall
 * back to a neutral answer or SYS_MISSING_IF, so callers need not ask HasBusTranslator or
 * HasCtrlMain first.
 */
#include "remote/UserDefinedListServices.h"

#include "foundation/SysErrors.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "model/Src.h"
#include "panel/CtrlMain.h"
#include "panel/LampColors.h"

bool ProgramUserDefinedListServices::HasBusTranslator() {
    return GetBusTranslator() != nullptr;
}

void ProgramUserDefinedListServices::UpdateLogicalButtonLabel(CtrlBusElement& source) {
    if (BusTranslator* translator = GetBusTranslator())
        translator->UpdateLogicalButtonLabel(source);
}

std::string ProgramUserDefinedListServices::GetLogicalButtonLabel(const CtrlBusElement& source) {
    // Four spaces are the answer when there is no translator.
    std::string label = "    ";
    if (BusTranslator* translator = GetBusTranslator())
        translator->GetLogicalButtonLabel(source, label);
    return label;
}

bool ProgramUserDefinedListServices::GetStandardSource(int busButton, CtrlBusElement* source) {
    BusTranslator* translator = GetBusTranslator();
    // Without a translator the answer is false and *source is left untouched.
    return translator != nullptr && translator->GetInputInfo(busButton, source, true) == SYS_OK;
}

int ProgramUserDefinedListServices::GetXPTLabel(int input, std::string& label) {
    BusTranslator* translator = GetBusTranslator();
    return translator != nullptr ? translator->GetXPTLabel(static_cast<XPTInput>(input), label) : SYS_MISSING_IF;
}

int ProgramUserDefinedListServices::GetTPLabel(int pattern, std::string& label) {
    // A static call, so pattern labels need no translator instance; the matte labels below work
    // the same way.
    return BusTranslator::GetTPLabel(static_cast<eTestPattern>(pattern), label);
}

int ProgramUserDefinedListServices::GetColorBGLabel(int matteSrc, std::string& label) {
    return BusTranslator::GetColorBGLabel(static_cast<unsigned char>(matteSrc), label);
}

int ProgramUserDefinedListServices::TranslateSlotToXPTInput(SlotNumber slot, int input, ModuleType module,
                                                            int* crosspoint) {
    // The translation demands this flag, but the interface has no place for it, so it is dropped.
    bool meCardSource = false;
    return ::TranslateSlotToXPTInput(slot, input, module, crosspoint, &meCardSource);
}

int ProgramUserDefinedListServices::TranslateSlotOutputToXPTInput(SlotNumber slot, int output, ModuleType module,
                                                                  int* crosspoint) {
    // The leading :: is essential: without it the name finds this method, which would call itself
    // endlessly.
    return ::TranslateSlotOutputToXPTInput(slot, output, module, crosspoint);
}

int ProgramUserDefinedListServices::TranslateMETypeToSrcBucket(int me) {
    return ::TranslateMETypeToSrcBucket(static_cast<eME>(me));
}

// The button displays' rule: red for a source whose input card reports a fault.
bool ProgramUserDefinedListServices::SourceShowsFault(const CtrlBusElement& source) {
    // Starts from green, so a lookup that leaves the colour unwritten does not count as a fault.
    tagRGBA colour = kLCDGreen;
    GetButtonLCDColorFromBusMap(&source, &colour);
    // Only red, green and blue are compared; alpha plays no part.
    return colour.red == kLCDRed.red && colour.green == kLCDRed.green && colour.blue == kLCDRed.blue;
}

bool ProgramUserDefinedListServices::HasCtrlMain() {
    return GetCtrlMainMgr() != nullptr;
}

CtrlBusElement ProgramUserDefinedListServices::GetAUXOutputInfo(int aux) {
    CtrlMain* hub = GetCtrlMainMgr();
    // Stays default-constructed when there is no hub; HasCtrlMain tells that case apart.
    CtrlBusElement source;
    if (hub != nullptr)
        source = hub->GetAUXOutputInfo(aux);
    return source;
}

int ProgramUserDefinedListServices::SendRemoteAuxInputChange(int aux, const CtrlBusElement& source, int button) {
    CtrlMain* hub = GetCtrlMainMgr();
    return hub != nullptr ? hub->SendRemoteAuxInputChange(aux, source, button) : SYS_MISSING_IF;
}

ProgramUserDefinedListServices& ProgramUserDefinedLists() {
    // Built on the first call and shared by all later ones; callers get a reference and must not
    // delete it.
    static ProgramUserDefinedListServices services;
    return services;
}

// The aux menus' and aux set-up pages' properties: the panel's aux selection, source locks, routing one source to
// several aux outputs in one frame message, transition rates, auto and cut, and the aux output map, the outputs'
// names and their mixer types.
//
// Aux output numbers come from the GUI as text; a number outside the 30 aux outputs is passed over before it
// indexes anything, so a stray number can neither write past the selection table nor address a bucket that does
// not exist.
#include "foundation/CtrlBusElement.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/SystemVars.h"
#include "foundation/XPTTranslation.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "model/Src.h"

#include <QStringList>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct AuxRequest {
    Frame& frame;
    FrameComm* link; // the main link's command builders; null without a link
    const QString& device;
    const QString& property;
    const QVariant& value;
};
using AuxPropertyHandler = void (*)(const AuxRequest&);

void SelectAuxOutputs(const AuxRequest& r);
void SetAuxMultipleSelectMode(const AuxRequest& r);
void SetAuxSourceLocks(const AuxRequest& r);
void AssignAuxSource(const AuxRequest& r);
void AssignMappedAuxSource(const AuxRequest& r);
void MatchAuxProgram(const AuxRequest& r);
void NameAuxCardOutput(const AuxRequest& r);
void SetAuxTransRate(const AuxRequest& r);
void SetAuxMixerType(const AuxRequest& r);
void MapAuxOutput(const AuxRequest& r);
void StartAuxMapButton(const AuxRequest& r);
void CancelAuxMapButton(const AuxRequest& r);
void ClearAuxOutputs(const AuxRequest& r);
void AuxAutoTransition(const AuxRequest& r);
void AuxCut(const AuxRequest& r);

// The members of "AUX_", tested in this order; any other name with the prefix does nothing.
constexpr struct {
    const char* property;
    AuxPropertyHandler handler;
} kAuxProperties[] = {
    {prop::AUX_OutSel, SelectAuxOutputs},
    {prop::AUX_OutMultipleSelectMode, SetAuxMultipleSelectMode},
    {prop::AUX_OutStatusChange, SetAuxSourceLocks},
    {prop::AUX_OutSrcAssign, AssignAuxSource},
    {prop::AUX_OutMappedSrcAssign, AssignMappedAuxSource},
    {prop::AUX_OutMatchPGM, MatchAuxProgram},
    {prop::AUX_OutCardName, NameAuxCardOutput},
    {prop::AUX_OutCardPvwName, NameAuxCardOutput},
    {prop::AUX_OutTransRate, SetAuxTransRate},
    {prop::AUX_OutMixerType, SetAuxMixerType},
    {prop::AUX_OutMap, MapAuxOutput},
    {prop::AUX_OutMapBtn, StartAuxMapButton},
    {prop::AUX_OutCancelMapBtn, CancelAuxMapButton},
    {prop::AUX_ClearAll, ClearAuxOutputs},
    {prop::AUX_OutTransAuto, AuxAutoTransition},
    {prop::AUX_OutTransCut, AuxCut},
};

constexpr int kAuxOutputCount = BusTranslator::kAuxOutputs;
constexpr int kHighestXPTInput = 70;

// A card output that takes an aux transition rate.
struct AuxRateTarget {
    ModuleType module;
    int slot;
    int output;
};

bool IsAuxOutputIndex(int index) {
    return index >= 0 && index < kAuxOutputCount;
}

// The numbers of a comma list; with keepEmpty an empty part reads as 0, as the routing lists take it.
std::vector<int> AuxListNumbers(const QString& list, bool keepEmpty) {
    std::vector<int> numbers;
    for (const QString& part : list.split(QLatin1Char(','), keepEmpty ? Qt::KeepEmptyParts : Qt::SkipEmptyParts))
        numbers.push_back(part.toInt());
    return numbers;
}

// The aux output indexes of a list of aux output numbers counted from 1, those outside the 30 outputs left out.
std::vector<int> AuxIndexesFromNumbers(const QString& list, bool keepEmpty) {
    std::vector<int> indexes;
    for (const int number : AuxListNumbers(list, keepEmpty))
        if (IsAuxOutputIndex(number - 1))
            indexes.push_back(number - 1);
    return indexes;
}

FrameXMLData NewAuxDocument() {
    tag_eSysErrors status = SYS_OK;
    return FrameXMLData(static_cast<const char*>(nullptr), &status);
}

// Every output routed into one document, sent once; an output whose source bucket is locked is passed over by
// SetAUXSource, and a document left empty is not sent.
void RouteToAuxOutputs(Frame& frame, const std::vector<int>& indexes, const sFrameInputStruct& source) {
    FrameXMLData document = NewAuxDocument();
    for (const int index : indexes)
        frame.SetAUXSource(index, source, true, true, true, &document);
    frame.SendXMLData(&document, true, FrameComm::kCommandPolls);
}

void SelectAuxOutputs(const AuxRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    PanelHubIF* hub = GetPanelHub();
    SystemVars* vars = GetSystemVars();
    if (translator == nullptr || hub == nullptr)
        return;
    std::array<bool, kAuxOutputCount> selected{};
    for (const int index : AuxIndexesFromNumbers(r.device, false))
        selected[static_cast<std::size_t>(index)] = true;
    const bool multiple = vars != nullptr && vars->GetAUXMultiSelectMode();
    for (int index = 0; index < kAuxOutputCount; ++index) {
        const bool wanted = selected[static_cast<std::size_t>(index)];
        if (multiple) {
            // Pressing an output's button toggles it, so only the outputs whose state differs are pressed.
            if (wanted != hub->AUXOutIsSelected(index) && translator->IsAuxOutputAssigned(index))
                hub->AUXOutSelected(index);
        } else if (wanted && translator->IsAuxOutputAssigned(index)) {
            hub->AUXOutSelected(index);
            return;
        }
    }
}

void SetAuxMultipleSelectMode(const AuxRequest& r) {
    SystemVars* vars = GetSystemVars();
    PanelHubIF* hub = GetPanelHub();
    if (vars != nullptr) {
        if (hub != nullptr && r.value != QVariant(vars->GetAUXMultiSelectMode()))
            hub->SetAuxMultiSelectModeChanged(true);
        vars->SetAUXMultiSelectMode(r.value.toBool());
    }
    SendToGUI(r.device, r.property, r.value);
}

void SetAuxSourceLocks(const AuxRequest& r) {
    if (r.link == nullptr)
        return;
    const auto mode = static_cast<Mode>(r.value.toInt());
    for (const int index : AuxIndexesFromNumbers(r.device, true))
        r.link->SetAuxDestSrcLockMode(index, mode);
}

// A source text: kind, then three parameters B, C and D, and a number that is not used.
struct AuxSourceText {
    int kind = -1;
    int b = 0;
    int c = 0;
    int d = 0;
    int count = 0;
};

// The source a text names, starting from the unassigned bus source; false when it names none. A kind that reads
// its parameters needs them all: missing numbers would otherwise stand for whatever the reader left there.
bool AuxSourceFromText(const AuxSourceText& text, sFrameInputStruct* source) {
    CtrlBusElement unassigned;
    unassigned.InitToUnassigned();
    *source = unassigned.ToFrameInput();
    const auto slot = static_cast<SlotNumber>(text.c);
    const auto fromCrosspoint = [source](int crosspoint) {
        if (crosspoint < 0 || crosspoint > kHighestXPTInput)
            return false;
        source->srcType = SRC_TYPE_XPT;
        source->xptInput = static_cast<XPTInput>(crosspoint);
        return true;
    };
    switch (text.kind) {
    case 0: { // an input of a card
        if (text.count < 4)
            return false;
        int crosspoint = -1;
        bool meCardSource = false;
        TranslateSlotToXPTInput(slot, text.d, static_cast<ModuleType>(text.b), &crosspoint, &meCardSource);
        return fromCrosspoint(crosspoint);
    }
    case 1:
        if (text.count < 2 || text.b < 1 || text.b > 16)
            return false;
        source->srcType = SRC_TYPE_TEST_PATTERN;
        source->testPattern = static_cast<eTestPattern>(text.b);
        return true;
    case 2:
        if (text.count < 2 || text.b < 0 || text.b > 3)
            return false;
        source->srcType = SRC_TYPE_MATTE;
        source->matteSrc = static_cast<MatteColorSrc>(text.b);
        source->matteY = 0;
        source->matteCb = 0;
        source->matteCr = 0;
        return true;
    case 3: { // an output of the M/E card or of slot 14; M/E outputs 2, 5 and 8 are the banks' clean feeds
        if (text.count < 4 || (text.b != MODULE_ME && text.b != MODULE_SYSTEM))
            return false;
        if (text.b == MODULE_ME && (text.d == 2 || text.d == 5 || text.d == 8)) {
            const int bucket = TranslateMETypeToSrcBucket(static_cast<eME>(text.d / 3));
            if (bucket < 0)
                return false;
            source->srcType = SRC_TYPE_BUCKET;
            source->srcBucket = static_cast<unsigned char>(bucket);
            return true;
        }
        int crosspoint = -1;
        TranslateSlotOutputToXPTInput(slot, text.d, static_cast<ModuleType>(text.b), &crosspoint);
        return fromCrosspoint(crosspoint);
    }
    default:
        return false;
    }
}

void AssignAuxSource(const AuxRequest& r) {
    const std::vector<int> indexes = AuxIndexesFromNumbers(r.device, true);
    AuxSourceText text;
    int unused = 0;
    text.count = std::sscanf(r.value.toString().toStdString().c_str(), "%d %d %d %d %d", &text.kind, &text.b, &text.c,
                             &text.d, &unused);
    sFrameInputStruct source;
    if (!AuxSourceFromText(text, &source) || indexes.empty())
        return;
    RouteToAuxOutputs(r.frame, indexes, source);
}

void AssignMappedAuxSource(const AuxRequest& r) {
    int button = 0;
    if (std::sscanf(r.value.toString().toStdString().c_str(), "%d", &button) != 1)
        return;
    BusTranslator* translator = GetBusTranslator();
    FrameXMLData document = NewAuxDocument();
    for (const int index : AuxIndexesFromNumbers(r.device, true)) {
        CtrlBusElement record;
        if (translator != nullptr && translator->GetInputInfo(button, &record, true) == SYS_OK)
            r.frame.SetAUXSource(index, record.ToFrameInput(), true, true, true, &document);
    }
    r.frame.SendXMLData(&document, true, FrameComm::kCommandPolls);
}

// Each listed output takes the program source of the output before it; the first output has none before it.
void MatchAuxProgram(const AuxRequest& r) {
    PanelHubIF* hub = GetPanelHub();
    if (hub == nullptr)
        return;
    FrameXMLData document = NewAuxDocument();
    for (const int number : AuxListNumbers(r.device, true)) {
        DebugPrintf("Copy from %d to %d", number - 2, number - 1);
        if (!IsAuxOutputIndex(number - 2) || !IsAuxOutputIndex(number - 1))
            continue;
        r.frame.SetAUXSource(number - 1, hub->GetAUXOutputInfo(number - 2).ToFrameInput(), true, true, true, &document);
    }
    r.frame.SendXMLData(&document, true, FrameComm::kCommandPolls);
}

void NameAuxCardOutput(const AuxRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    int module = MODULE_NONE;
    int slot = 0;
    int output = 0;
    if (std::sscanf(r.device.toStdString().c_str(), "%d %d %d", &module, &slot, &output) < 3 || translator == nullptr ||
        GetPanelHub() == nullptr)
        return;
    const bool program = r.property != QLatin1String(prop::AUX_OutCardPvwName);
    // Indexes outside the translator's tables wrap to large numbers, which it refuses.
    const auto index = static_cast<unsigned char>(output - 1);
    const auto card = static_cast<unsigned char>(slot - kFirstOutputSlot);
    const std::string name = r.value.toString().toStdString();
    switch (module) {
    case MODULE_ME:
        translator->SetMEAuxLabel(index, name, true, program);
        break;
    case MODULE_NAC:
        translator->SetNACLabel(card, index, name, true, program);
        break;
    case MODULE_UNIVERSAL_OUTPUT:
        translator->SetUOCLabel(card, index, name, true, program);
        break;
    default:
        ErrorPrintf("AUX_OUT_CARD_NAME_PROPERTY ModuleType %d invalid", module);
        break;
    }
}

// The screens that take an output-converter output's rate: a widescreen of two or more screens takes it on every
// screen, a widescreen of one screen on none, and an output that is in no widescreen on its own.
std::vector<AuxRateTarget> RateTargets(const CtrlAuxOutElement& entry) {
    const AuxRateTarget own{entry.GetModuleType(), entry.GetSlotNumber(), entry.GetIndex()};
    if (entry.GetModuleType() != MODULE_UNIVERSAL_OUTPUT)
        return {own};
    const eUOScreen screen = TranslateUOCardChannelToWideScreenChannelEnum(entry.GetSlotNumber(), entry.GetIndex());
    ISBCDataInterface* cache = GetDUZData();
    const int widescreen = cache == nullptr ? -1 : cache->GetWidescreenUsingScreen(screen);
    if (widescreen < 0)
        return {own};
    const QStringList screens =
        cache->GetScreensAsCommaDelimitedString(widescreen).split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<AuxRateTarget> targets;
    if (screens.size() < 2)
        return targets;
    for (const QString& text : screens) {
        SlotNumber slot = static_cast<SlotNumber>(0);
        int output = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(text.trimmed().toInt()), slot, output);
        if (slot != 0)
            targets.push_back({MODULE_UNIVERSAL_OUTPUT, slot, output});
    }
    return targets;
}

// This list counts the aux outputs from 0.
void SetAuxTransRate(const AuxRequest& r) {
    const std::vector<int> indexes = AuxListNumbers(r.device, false);
    BusTranslator* translator = GetBusTranslator();
    if (indexes.empty() || r.link == nullptr || translator == nullptr)
        return;
    const auto rate = static_cast<unsigned short>(r.value.toInt() & 0xFFFF);
    FrameXMLData document = NewAuxDocument();
    int last = SYS_FAILURE;
    for (const int index : indexes) {
        if (!IsAuxOutputIndex(index) || !translator->IsAuxOutputAssigned(index))
            continue;
        CtrlAuxOutElement entry;
        if (translator->GetAuxOutInfo(index, &entry) != SYS_OK) {
            DebugPrintf("FRAME Set Value  getAuxInfo  error");
            continue;
        }
        for (const AuxRateTarget& target : RateTargets(entry))
            last = r.link->SetAuxOutTransRate(target.module, target.slot - kFirstOutputSlot, target.output, rate, true,
                                              true, &document);
    }
    if (last == SYS_OK)
        r.frame.SendXMLData(&document, true, FrameComm::kCommandPolls);
}

void SetAuxMixerType(const AuxRequest& r) {
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int output = 0;
    if (r.link == nullptr || ConvertOutputDeviceToParams(r.device, &module, &slot, &output) != SYS_OK)
        return;
    r.link->SetAuxOutMixerType(DL_AuxMixerType, module, slot - kFirstOutputSlot, output - 1,
                               static_cast<eAuxMixerType>(r.value.toInt()));
}

// An output converter card has two outputs; a higher output index means its second.
unsigned short ClampedOutputIndex(int module, int index) {
    return static_cast<unsigned short>(module == MODULE_UNIVERSAL_OUTPUT && index >= 2 ? 1 : index);
}

CtrlAuxOutElement AuxMapEntry(int type, int slot, int module, int index) {
    CtrlAuxOutElement entry;
    entry.InitToUnassigned(true);
    entry.SetOutType(static_cast<eAuxBusOutputType>(type));
    entry.SetSlotNumber(static_cast<SlotNumber>(slot));
    entry.SetModuleType(static_cast<ModuleType>(module));
    entry.SetIndex(ClampedOutputIndex(module, index));
    return entry;
}

// "aux|type|slot|module|index", the names the GUI appends are not read. The translator refuses an aux number
// above 30 itself.
void MapAuxOutput(const AuxRequest& r) {
    int aux = 0;
    int type = 0;
    int slot = 0;
    int module = 0;
    int index = 0;
    if (std::sscanf(r.value.toString().toStdString().c_str(), "%d|%d|%d|%d|%d", &aux, &type, &slot, &module, &index) <
        5)
        return;
    BusTranslator* translator = GetBusTranslator();
    if (aux < 1 || translator == nullptr)
        return;
    translator->SetAuxOutInfo(aux - 1, AuxMapEntry(type, slot, module, index), true);
}

void StartAuxMapButton(const AuxRequest& r) {
    int type = 0;
    if (std::sscanf(r.value.toString().toStdString().c_str(), "%d", &type) != 1)
        return;
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int output = 0;
    if (ConvertOutputDeviceToParams(r.device, &module, &slot, &output) != SYS_OK)
        return;
    r.frame.SetAUXOutMapMode(static_cast<SlotNumber>(slot), module, output - 1, static_cast<eAuxBusOutputType>(type),
                             true);
}

void CancelAuxMapButton(const AuxRequest& r) {
    r.frame.SetAUXOutMapMode(static_cast<SlotNumber>(0), MODULE_NONE, 0, AUX_OUT_UNASSIGNED, false);
}

// "type|slot|module|index": every aux output mapped to that side of that card output becomes unassigned.
void ClearAuxOutputs(const AuxRequest& r) {
    int type = 0;
    int slot = 0;
    int module = 0;
    int index = 0;
    BusTranslator* translator = GetBusTranslator();
    if (std::sscanf(r.value.toString().toStdString().c_str(), "%d|%d|%d|%d", &type, &slot, &module, &index) < 4 ||
        translator == nullptr)
        return;
    translator->ClearAuxOutInfo(AuxMapEntry(type, slot, module, index), true);
}

void AuxAutoTransition(const AuxRequest& r) {
    r.frame.ProcessAuxTrans(r.device);
}

void AuxCut(const AuxRequest& r) {
    r.frame.ProcessAuxCut(r.device);
}

} // namespace

void Frame::HandleAuxPropertySetValues(QString device, QString property, QVariant value) {
    for (const auto& row : kAuxProperties) {
        if (property == QLatin1String(row.property)) {
            row.handler(AuxRequest{*this, MainBuilders(), device, property, value});
            return;
        }
    }
}

// Observer handlers: aux-button assignments, clearings and card output names, the aux mixers' type, rate and
// auto-transition state, and the downstream keyer's external cut/fill mode (events 410, 411, 414-416, 419, 423).
#include "bridge/events/EventHelpers.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "frame/SlotTranslation.h"
#include "live/BusTranslator.h"
#include "model/Src.h"

#include <string>

namespace {

// Aux mixers count their cards from 0 within one kind of card; the GUI knows the card by its frame slot.
int AuxMixerSlot(int module, int card) {
    switch (module) {
    case MODULE_ME:
        return kMECardSlot;
    case MODULE_UNIVERSAL_OUTPUT:
        return card + GetUOCSlotOffset();
    case MODULE_NAC:
        return card + GetNACSlotOffset();
    default:
        return card;
    }
}

// "module slot output" with the output counted from 1.
QString CardOutputDevice(int module, int slot, int output) {
    return QString::asprintf("%d %d %d", module, slot, output + 1);
}

// Text: the aux button (0-29). The GUI gets its assignment with the label and lock of the source it carries.
int SendAuxAssignment(EventContext& context) {
    const auto fields = ReadIntFields<1>(context.rawText);
    if (context.translator == nullptr)
        return 0;
    const int aux = fields[0];
    CtrlAuxOutElement assignment;
    const int status = context.translator->GetAuxOutInfo(aux, &assignment);
    if (status < 0 || context.settings == nullptr)
        return status;
    std::string label;
    bool locked = false;
    int bucket = 0;
    if (const SrcSettings* source = context.translator->GetSrcBucketSettingPointer(aux, context.settings, &bucket)) {
        locked = source->GetLocked();
        CtrlBusElement element;
        element.InitToSrcSettings(*source);
        if (context.translator->GetLogicalButtonLabel(element, label) < 0)
            label.clear();
    }
    SendChange(context, QString(), prop::AUX_OutMap,
               QString::asprintf("%d|%d|%d|%d|%d|%s", aux + 1, static_cast<int>(assignment.GetOutType()),
                                 static_cast<int>(assignment.GetSlotNumber()),
                                 static_cast<int>(assignment.GetModuleType()), assignment.GetIndex(),
                                 label.c_str()));
    SendChange(context, QString::number(aux + 1), prop::AUX_OutStatusChange, locked ? 1 : 0);
    return status;
}

// Text: the button, then the output type, slot, module and output it held; the button itself is not passed on.
int SendAuxCleared(EventContext& context) {
    const auto fields = ReadIntFields<5>(context.rawText);
    if (!fields.Complete())
        return 0;
    SendChange(context, QString(), prop::AUX_ClearAll,
               QString::asprintf("%d|%d|%d|%d", fields[1], fields[2], fields[3], fields[4]));
    return 0;
}

// Text "module|slot|output|name|side": side 1 (or none) is the program side's name, anything else the preview's.
int SendCardOutputName(EventContext& context) {
    const QStringList parts = SplitBarFields(context.text);
    if (parts.size() < 4)
        return 0;
    const QString device = CardOutputDevice(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    const bool preview = parts.size() > 4 && parts[4].toInt() != 1;
    SendChange(context, device, preview ? prop::AUX_OutCardPvwName : prop::AUX_OutCardName, parts[3]);
    return 0;
}

// A new mixer type can make mapped aux buttons invalid: they are checked again once the frame is up.
int SendAuxMixerType(EventContext& context) {
    const auto fields = ReadIntFields<4>(context.rawText);
    if (!fields.Complete())
        return 0;
    const int slot = AuxMixerSlot(fields[0], fields[1]);
    SendChange(context, CardOutputDevice(fields[0], slot, fields[2]), prop::AUX_OutMixerType, QString::number(fields[3]));
    if (context.translator != nullptr && context.status != nullptr && context.status->GetFrameState() != 0)
        context.translator->syncMappedAux(static_cast<ModuleType>(fields[0]), static_cast<SlotNumber>(slot),
                                          static_cast<unsigned char>(fields[2]),
                                          static_cast<eAuxMixerType>(fields[3]));
    return 0;
}

// The device is the list of aux buttons that show the mixer's output; empty when none does.
template <const char* Property> int SendAuxMixerValue(EventContext& context) {
    const auto fields = ReadIntFields<4>(context.rawText);
    if (!fields.Complete())
        return 0;
    const QString buttons = GetMenuCtrlInterface()->GetAuxOutListMatchingAuxInfo(
        static_cast<ModuleType>(fields[0]), static_cast<SlotNumber>(AuxMixerSlot(fields[0], fields[1])),
        static_cast<unsigned>(fields[2]));
    SendChange(context, buttons, Property, QString::number(fields[3]));
    return 0;
}

int SendExternalDSKMode(EventContext& context) {
    SendChange(context, QString(), prop::KY_ExtDSK, context.text);
    return 0;
}

constexpr EventRow kAuxDSKRows[] = {
    {410, SendAuxAssignment},
    {411, SendAuxCleared},
    {414, SendCardOutputName},
    {415, SendAuxMixerType},
    {416, SendAuxMixerValue<prop::AUX_OutTransRate>},
    {419, SendAuxMixerValue<prop::AUX_OutTransAuto>},
    {423, SendExternalDSKMode},
};

} // namespace

std::span<const EventRow> AuxDSKEvents() {
    return kAuxDSKRows;
}

// Observer handlers: freeze, synchroniser, error reporting and sync state of every input, and the active connector
// and picture processing of the universal inputs (events 100-114).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "panel/CtrlMain.h"

namespace {

// Text: kind (0 the M/E card's DSK input, 1 a native input, 2 a universal input), number, sub-number, connector,
// value. The device is the input device text of that input.
QString InputKindDevice(int kind, int number, int sub, int connector) {
    constexpr int kUniversalSlotOffset = 2;
    const int module = kind == 1 || kind == 2 ? kind : 0;
    const int slot = kind == 2 ? number + kUniversalSlotOffset : number;
    return QString::asprintf("%d %d %d %d", module, slot, sub, connector);
}

template <const char* Property> int SendInputKindValue(EventContext& context) {
    const auto fields = ReadIntFields<5>(context.rawText);
    if (!fields.Complete())
        return 0;
    SendChange(context, InputKindDevice(fields[0], fields[1], fields[2], fields[3]), Property, fields[4]);
    return 0;
}

// Error reporting also colours the panel's input displays.
int SendErrorReporting(EventContext& context) {
    const auto fields = ReadIntFields<5>(context.rawText);
    if (!fields.Complete())
        return 0;
    SendChange(context, InputKindDevice(fields[0], fields[1], fields[2], fields[3]), prop::INC_ErrorReporting,
               fields[4]);
    if (context.panel != nullptr)
        context.panel->UpdateInputLCDColor();
    return 0;
}

// Text: input parent (0 native, 1 universal), number, sub-number, connector, value.
template <const char* Property> int SendInputParentValue(EventContext& context) {
    const auto fields = ReadIntFields<5>(context.rawText);
    if (!fields.Complete())
        return 0;
    const QString device = InputDeviceFromFields(fields);
    SendChange(context, device, Property, fields[4]);
    return 0;
}

constexpr EventRow kInputRows[] = {
    {100, SendInputKindValue<prop::ING_FreezeMode>},
    {101, SendInputKindValue<prop::ING_FreezeType>},
    {102, SendErrorReporting},
    {103, SendInputKindValue<prop::ING_FrameSyncMode>},
    {104, SendInputKindValue<prop::ING_HwFrameSyncMode>},
    {105, SendInputParentValue<prop::ING_ActiveConn>},
    {106, SendInputParentValue<prop::INC_AutoAcq>},
    {107, SendInputKindValue<prop::INC_SyncStatus>},
    {108, SendInputParentValue<prop::INC_Sharpness>},
    {109, SendInputParentValue<prop::INC_FLicker>},
    {110, SendInputParentValue<prop::INC_PulldownComp>},
    {111, SendInputParentValue<prop::INC_MotionThreshold>},
    {112, SendInputParentValue<prop::INC_DeInterlace>},
    {113, SendInputParentValue<prop::INC_One2OneSampling>},
    {114, SendInputParentValue<prop::INC_SamplingPhase>},
};

} // namespace

std::span<const EventRow> InputEvents() {
    return kInputRows;
}

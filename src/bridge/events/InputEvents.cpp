// Observer handlers: freeze, synchroniser, error reporting and sync state of every input, and the active connector
// and picture processing of the universal inputs (events 100-114).
#include "bridge/events/EventHelpers.h"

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
    SendChange(context, InputKindDevice(fields[0], fields[1], fields[2], fields[3]), "INC_ErrorReporting",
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

constexpr char kFreezeMode[] = "ING_FreezeMode";
constexpr char kFreezeType[] = "ING_FreezeType";
constexpr char kFrameSyncMode[] = "ING_FrameSyncMode";
constexpr char kHwFrameSyncMode[] = "ING_HwFrameSyncMode";
constexpr char kActiveConn[] = "ING_ActiveConn";
constexpr char kAutoAcq[] = "INC_AutoAcq";
constexpr char kSyncStatus[] = "INC_SyncStatus";
constexpr char kSharpness[] = "INC_Sharpness";
constexpr char kFlicker[] = "INC_FLicker";
constexpr char kPulldown[] = "INC_PulldownComp";
constexpr char kMotionThreshold[] = "INC_MotionThreshold";
constexpr char kDeInterlace[] = "INC_DeInterlace";
constexpr char kOne2One[] = "INC_One2OneSampling";
constexpr char kSamplingPhase[] = "INC_SamplingPhase";

constexpr EventRow kInputRows[] = {
    {100, SendInputKindValue<kFreezeMode>},
    {101, SendInputKindValue<kFreezeType>},
    {102, SendErrorReporting},
    {103, SendInputKindValue<kFrameSyncMode>},
    {104, SendInputKindValue<kHwFrameSyncMode>},
    {105, SendInputParentValue<kActiveConn>},
    {106, SendInputParentValue<kAutoAcq>},
    {107, SendInputKindValue<kSyncStatus>},
    {108, SendInputParentValue<kSharpness>},
    {109, SendInputParentValue<kFlicker>},
    {110, SendInputParentValue<kPulldown>},
    {111, SendInputParentValue<kMotionThreshold>},
    {112, SendInputParentValue<kDeInterlace>},
    {113, SendInputParentValue<kOne2One>},
    {114, SendInputParentValue<kSamplingPhase>},
};

} // namespace

std::span<const EventRow> InputEvents() {
    return kInputRows;
}

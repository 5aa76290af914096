// Observer handlers: the still-capture source's name, and name refreshes when a key's, a DVE key frame's or a source
// bucket's source changes (events 58-61).
#include "bridge/events/EventHelpers.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "model/Src.h"
#include "model/SrcBuckets.h"

#include <string>

namespace {

// Text: source type, crosspoint input, matte Y, Cb, Cr, test pattern, matte source, bucket, locked.
int SendStillCaptureSourceName(EventContext& context) {
    const auto fields = ReadIntFields<9>(context.rawText);
    std::string name;
    if (context.frame != nullptr && fields.count >= 8)
        context.frame->GetStillSourceName(fields[0], fields[1], fields[5], fields[6], fields[7], name);
    if (name.empty())
        return 0;
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(QString(), QString(prop::STL_CaptureSrcName), QString::fromStdString(name));
    return 0;
}

constexpr int kDVEPanel = 8;

// Only the first key frame's source feeds the keyers, so only it renames the keys a DVE channel drives: DVE card d,
// channel c is behind the DSK's key and key c + 1 of M/E d + 1.
int RefreshNamesForDVESource(EventContext& context) {
    const auto fields = ReadIntFields<12>(context.rawText);
    if (!fields.Complete() || fields[0] != kDVEPanel || fields[11] != 0)
        return 0;
    UpdateGUI_HMEKeyName();
    UpdateGUI_FMEKeyName(static_cast<signed char>(fields[1]), static_cast<signed char>(fields[2]));
    return 0;
}

int RefreshKeyNames(EventContext& context) {
    const auto fields = ReadIntFields<19>(context.rawText);
    if (fields.count < 3 || context.translator == nullptr)
        return 0;
    if (fields[0] == HALF_MIXER_PANEL)
        UpdateGUI_HMEKeyName();
    else if (fields[0] == MIXER_PANEL)
        UpdateGUI_FMEKeyName(static_cast<signed char>(fields[1]), static_cast<signed char>(fields[2]));
    return 0;
}

// A bucket carries one card output; the aux outputs that show it are renamed. The remote panels follow the event
// through the dispatch.
int RefreshAuxNamesForBucket(EventContext& context) {
    const auto fields = ReadIntFields<9>(context.rawText);
    if (fields.count < 1)
        return 0;
    const auto bucket = static_cast<unsigned char>(fields[0]);
    ModuleType module = MODULE_NONE;
    SlotNumber slot{};
    unsigned int output = 0;
    TranslateSrcBucketToModuleSlotOutIndex(bucket, &module, &slot, &output);
    if (module != MODULE_NONE)
        UpdateGUI_AUXName(module, slot, static_cast<int>(output), IsAuxPreviewBucket(bucket));
    return 0;
}

constexpr EventRow kSourceRows[] = {
    {58, SendStillCaptureSourceName},
    {59, RefreshNamesForDVESource},
    {60, RefreshKeyNames},
    {61, RefreshAuxNamesForBucket},
};

} // namespace

std::span<const EventRow> SourceEvents() {
    return kSourceRows;
}

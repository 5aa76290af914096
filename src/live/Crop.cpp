/*
 * Reports a crop rectangle as one event per batch, deciding by the set flags in the rectangle's
 * settings.
 */
#include "live/Crop.h"

namespace {
constexpr RectSel kSelCrop = static_cast<RectSel>(0);
} // namespace

// Only the crop's own address counts from one: parent 2, index 0 gives 3 and 1, while the
// rectangle receives 2 and 0.
Crop::Crop(int parent, CropSel, unsigned char index, tag_eConnectorType connector, CropSettings* settings, bool notify)
    : LiveEntity({0, parent + 1, index + 1, connector}, LiveRules().Notify(notify)), m_pSettings(settings),
      m_rect(parent, kSelCrop, index, connector, settings != nullptr ? settings->GetRectSettings() : nullptr, true) {}

int Crop::StartChunk() {
    return m_rect.StartChunk();
}

int Crop::FinishChunk() {
    if (m_pSettings == nullptr)
        return SYS_OK;
    const RectSettings& rect = *m_pSettings->GetRectSettings();
    if (!rect.AnythingSet())
        return SYS_OK;
    Notify(kEventCrop, rect.GetHPos(), rect.GetVPos(), rect.GetHSize(), rect.GetVSize());
    return SYS_OK;
}

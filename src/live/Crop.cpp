#include "live/Crop.h"

namespace {
constexpr RectSel kSelCrop = static_cast<RectSel>(0);
} // namespace

Crop::Crop(int parent, CropSel selector, unsigned char index, tag_eConnectorType connector, CropSettings* settings,
           bool notify)
    : m_iParent(parent), m_eSelector(selector), m_ucIndex(index), m_eConnector(connector), m_bNotify(notify),
      m_pSettings(settings),
      m_rect(parent, kSelCrop, index, connector, settings != nullptr ? settings->GetRectSettings() : nullptr, true) {}

int Crop::StartChunk() {
    return m_rect.StartChunk();
}

int Crop::FinishChunk() {
    if (m_pSettings == nullptr || !m_bNotify)
        return SYS_OK;
    const RectSettings& rect = *m_pSettings->GetRectSettings();
    if (!rect.AnythingSet())
        return SYS_OK;
    UpdateObserversF(kEventCrop, "%d %d %d %d %d %d %d %d", 0, m_iParent + 1, m_ucIndex + 1,
                     static_cast<int>(m_eConnector), rect.GetHPos(), rect.GetVPos(), static_cast<int>(rect.GetHSize()),
                     static_cast<int>(rect.GetVSize()));
    return SYS_OK;
}

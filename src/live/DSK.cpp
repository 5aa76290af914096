#include "live/DSK.h"

namespace {
// The external fill's numbers; the colour reports them as parent 7, sub 1 whatever is given, but the channel as is.
constexpr unsigned char kFillIndex = 1;
constexpr unsigned char kFillChannel = 1;
} // namespace

DSK::DSK(ePanelType panel, unsigned char me, DSKSettings* settings, DSKStatus* status)
    : LiveEntity({}, LiveRules().AnswerOk()), m_pSettings(settings), m_pStatus(status) {
    m_pKey = std::make_unique<Key>(panel, me, 0, settings != nullptr ? settings->GetKeySettings() : nullptr,
                                   status != nullptr ? status->GetKeyStatus() : nullptr);
    m_pDSKInput = std::make_unique<DSKInput>(settings != nullptr ? settings->GetDSKInputSettings() : nullptr,
                                             status != nullptr ? status->GetDSKInputStatus() : nullptr);
    m_pExtFillVideoColor =
        std::make_unique<VideoColor>(0, INPUT_TYPE_PARENT_DSK, kFillIndex, kFillChannel, true,
                                     settings != nullptr ? settings->GetExtFillVideoColorSettings() : nullptr);
    // The saved colour would report under the same numbers as the current one, so it stays silent.
    m_pSavedExtFillVideoColor =
        std::make_unique<VideoColor>(0, INPUT_TYPE_PARENT_DSK, kFillIndex, kFillChannel, false,
                                     settings != nullptr ? settings->GetSavedExtFillVideoColorSettings() : nullptr);
}

DSK::~DSK() = default;

int DSK::StartChunk() {
    m_pKey->StartChunk();
    m_pDSKInput->StartChunk();
    return 0;
}

int DSK::FinishChunk() {
    m_pKey->FinishChunk();
    m_pDSKInput->FinishChunk();
    return 0;
}

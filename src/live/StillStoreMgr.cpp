#include "live/StillStoreMgr.h"

namespace {
enum InProgressFlag : int {
    kLoadAll = 0,
    kDeleteAll = 1,
    kEraseAll = 2,
};
} // namespace

int StillCaptureSrc::FinishChunk() {
    if (AnythingSet() && m_pSettings != nullptr) {
        const SrcSettings& s = *m_pSettings;
        UpdateObserversF(kEventCaptureSource, "%d %d %d %d %d %d %d %d %d", s.GetSrcType(), s.GetXPTInput(),
                         s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr(), s.GetTestPattern(), s.GetMatteSrc(),
                         s.GetSrcBucket(), s.GetLocked());
    }
    ClearChange();
    return SYS_OK;
}

void StillCaptureSrc::SignalChange() {
    MarkChanged();
    SetPostCheck(true, eChunkFrameStills);
}

StillStoreMgr::StillStoreMgr(StillStoreMgrSettings& settings, StillStoreMgrStatus& status,
                             const StillNativeFormatIF* nativeFormat)
    : m_Settings(settings), m_Status(status), m_pNativeFormat(nativeFormat),
      m_CaptureSrc(settings.GetCaptureSrcSettings(), status.GetCaptureSrcStatus()) {
    for (unsigned char i = 0; i < kStillCount; ++i)
        m_apStills[i] = std::make_unique<StillStore>(*settings.GetStillStoreSettings(i), *status.GetStillStoreStatus(i),
                                                     i, nativeFormat);
    for (unsigned char i = 0; i < kStillBufferCount; ++i)
        m_apBuffers[i] =
            std::make_unique<StillBuffer>(*settings.GetStillBufferSettings(i), *status.GetStillBufferStatus(i), i);
}

StillStoreMgr::~StillStoreMgr() = default;

StillStore* StillStoreMgr::GetStillStore(unsigned char still) {
    return still < kStillCount ? m_apStills[still].get() : nullptr;
}

StillBuffer* StillStoreMgr::GetStillBuffer(unsigned char buffer) {
    return buffer < kStillBufferCount ? m_apBuffers[buffer].get() : nullptr;
}

void StillStoreMgr::RegisterAllObserver(FrameObserverInterface* observer) {
    RegisterObserver(observer);
    m_CaptureSrc.RegisterObserver(observer);
    for (auto& still : m_apStills)
        still->RegisterObserver(observer);
    for (auto& buffer : m_apBuffers)
        buffer->RegisterObserver(observer);
}

int StillStoreMgr::SetLoadAllInProgress(bool value) {
    m_Status.SetLoadAllInProgress(value);
    UpdateObserversF(kEventInProgress, "%d|%d", kLoadAll, value ? 1 : 0);
    return SYS_OK;
}

int StillStoreMgr::SetDeleteAllInProgress(bool value) {
    m_Status.SetDeleteAllInProgress(value);
    UpdateObserversF(kEventInProgress, "%d|%d", kDeleteAll, value ? 1 : 0);
    return SYS_OK;
}

int StillStoreMgr::SetEraseAllInProgress(bool value) {
    m_Status.SetEraseAllInProgress(value);
    UpdateObserversF(kEventInProgress, "%d|%d", kEraseAll, value ? 1 : 0);
    return SYS_OK;
}

int StillStoreMgr::StartChunk() {
    m_CaptureSrc.StartChunk();
    for (auto& still : m_apStills)
        still->StartChunk();
    for (auto& buffer : m_apBuffers)
        buffer->StartChunk();
    return SYS_OK;
}

int StillStoreMgr::FinishChunk() {
    m_CaptureSrc.FinishChunk();
    if (m_bInitialReport) {
        for (auto& still : m_apStills)
            still->EndChunk();
        m_bInitialReport = false;
    }
    return SYS_OK;
}

int StillStoreMgr::updateStillsForNativeFormatChange() {
    tag_eSysErrors built = SYS_FAILURE;
    VideoFormatSettings format;
    if (m_pNativeFormat != nullptr)
        format = VideoFormatSettings(m_pNativeFormat->GetNativeFormatNumber(), &built);
    if (built < 0) {
        DebugPrintf("updateStillsForNativeFormatChange error %d ", built);
        return built;
    }
    for (unsigned char i = 0; i < kStillCount; ++i) {
        const StillStoreStatus& still = *m_Status.GetStillStoreStatus(i);
        const eStillStoreState state = still.GetState();
        if (state == STILL_STATE_EMPTY || state == STILL_STATE_LAST)
            continue;
        UpdateObserversF(kEventValidity, "%d|%d", i, StillValidForNativeFormat(still, format) ? 1 : 0);
    }
    return SYS_OK;
}

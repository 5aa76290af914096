/*
 * Builds the live still store and drives its batches, observers and store-wide progress flags. The
 * capture source collects changes and sends them as one event at chunk end, while progress flags
 * go out the moment they are set. Stills close their batch through this store only on its first
 * chunk end. A change of native format takes a separate path, which judges the stills from their
 * status records.
 */
#include "live/StillStoreMgr.h"

namespace {
// Observers receive these numbers in event 700, so renumbering one changes what they are told.
enum InProgressFlag : int {
    kLoadAll = 0,
    kDeleteAll = 1,
    kEraseAll = 2,
};
} // namespace

int StillCaptureSrc::FinishChunk() {
    if (AnythingSet() && m_pSettings != nullptr) {
        const SrcSettings& s = *m_pSettings;
        Notify(kEventCaptureSource, s.GetSrcType(), s.GetXPTInput(), s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr(),
               s.GetTestPattern(), s.GetMatteSrc(), s.GetSrcBucket(), s.GetLocked());
    }
    // Cleared even without a settings record, so an unreported change does not carry over.
    ClearChanged();
    return SYS_OK;
}

StillStoreMgr::StillStoreMgr(StillStoreMgrSettings& settings, StillStoreMgrStatus& status,
                             const StillNativeFormatIF* nativeFormat)
    : LiveEntity(EventAddress{}.Separated('|')), m_Settings(settings), m_Status(status), m_pNativeFormat(nativeFormat),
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
    // No null comes back: the constructor fills each slot and the index falls back to 0.
    return m_apStills[still < kStillCount ? still : 0].get();
}

StillBuffer* StillStoreMgr::GetStillBuffer(unsigned char buffer) {
    return m_apBuffers[buffer < kStillBufferCount ? buffer : 0].get();
}

void StillStoreMgr::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    RegisterAllObserver(registrations);
}

void StillStoreMgr::RegisterAllObserver(ObserverRegistrations& registrations) {
    registrations.Join(this);
    registrations.Join(m_CaptureSrc);
    for (auto& still : m_apStills)
        registrations.Join(still.get());
    for (auto& buffer : m_apBuffers)
        registrations.Join(buffer.get());
}

// The three flags share one event, told apart by their number before the value; reported whatever the record
// answered.
int StillStoreMgr::SetLoadAllInProgress(bool value) {
    Store(&m_Status, &StillStoreMgrSetStatusIF::SetLoadAllInProgress, value);
    return PassOn(kEventInProgress, kLoadAll, value);
}

int StillStoreMgr::SetDeleteAllInProgress(bool value) {
    Store(&m_Status, &StillStoreMgrSetStatusIF::SetDeleteAllInProgress, value);
    return PassOn(kEventInProgress, kDeleteAll, value);
}

int StillStoreMgr::SetEraseAllInProgress(bool value) {
    // Erase all starting goes out as 2|1 and ending as 2|0.
    Store(&m_Status, &StillStoreMgrSetStatusIF::SetEraseAllInProgress, value);
    return PassOn(kEventInProgress, kEraseAll, value);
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
    // Later chunk ends skip the stills, whose pending validity then waits for their own EndChunk.
    if (m_bInitialReport) {
        for (auto& still : m_apStills)
            still->EndChunk();
        m_bInitialReport = false;
    }
    return SYS_OK;
}

int StillStoreMgr::updateStillsForNativeFormatChange() {
    // Without a format source this value stands, so the default-built format is not mistaken for a
    // built one.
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
        // SetState accepts STILL_STATE_LAST, but a still in that state is passed over here like an
        // empty one.
        if (state == STILL_STATE_EMPTY || state == STILL_STATE_LAST)
            continue;
        // The store's own address is empty, so the still number comes first, as in a still's own
        // event: still 3 that fits gives 3|1.
        Notify(kEventValidity, i, StillValidForNativeFormat(still, format));
    }
    return SYS_OK;
}

#pragma once

#include "foundation/Debug.h"
#include "live/LiveEntity.h"
#include "live/Src.h"
#include "live/StillBuffer.h"
#include "live/StillStore.h"
#include "model/StillStoreMgr.h"

#include <array>
#include <memory>

// The still store's capture source: every setter marks it changed, even with an unchanged value, and raises the
// stills' post-check flag, so that the frame's chunk end reports the source once.
class StillCaptureSrc : public SrcBase {
public:
    // "%d %d %d %d %d %d %d %d %d": type, crosspoint input, matte Y, Cb, Cr, test pattern, matte source, bucket, lock.
    static constexpr eFrameListenerEvent kEventCaptureSource = 58;

    StillCaptureSrc(SrcSettings& settings, SrcStatus& status)
        : SrcBase(&settings, &status, {}, LiveRules().PostCheck(eChunkFrameStills)) {}

    int StartChunk() override { return SYS_OK; }
    int FinishChunk() override;
};

// The live still store: the store-wide flags and commands, and the live capture source, stills and buffers over the
// records it was built on. It owns its children; the records belong to the frame's settings and status.
class StillStoreMgr : public StillStoreMgrSetIF,
                      public StillStoreMgrCmdIF,
                      public StillStoreMgrSetStatusIF,
                      public LiveEntity,
                      public Debug {
public:
    static constexpr eFrameListenerEvent kEventInProgress = 700; // "%d|%d": 0 load, 1 delete, 2 erase all; 0 or 1
    static constexpr eFrameListenerEvent kEventValidity = StillStore::kEventValidity;

    // The native format source, not owned, is handed to every still; it may be null (no validity is reported).
    StillStoreMgr(StillStoreMgrSettings& settings, StillStoreMgrStatus& status,
                  const StillNativeFormatIF* nativeFormat = nullptr);
    ~StillStoreMgr() override;

    SrcSetIF* GetCaptureSrcSetIF() override { return &m_CaptureSrc; }
    StillStoreSetIF* GetStillStoreSetIF(unsigned char still) override { return GetStillStore(still); }
    StillBufferSetIF* GetStillBufferSetIF(unsigned char buffer) override { return GetStillBuffer(buffer); }

    int DeleteAllStills() override { return SYS_OK; }
    int EraseAllStills() override { return SYS_OK; }
    SrcCmdIF* GetCaptureSrcCmdIF() override { return &m_CaptureSrc; }
    StillStoreCmdIF* GetStillStoreCmdIF(unsigned char still) override { return GetStillStore(still); }
    StillBufferCmdIF* GetStillBufferCmdIF(unsigned char buffer) override { return GetStillBuffer(buffer); }

    int SetLoadAllInProgress(bool value) override;
    int SetDeleteAllInProgress(bool value) override;
    int SetEraseAllInProgress(bool value) override;
    SrcSetStatusIF* GetCaptureSrcSetStatusIF() override { return &m_CaptureSrc; }
    StillStoreSetStatusIF* GetStillStoreSetStatusIF(unsigned char still) override { return GetStillStore(still); }
    StillBufferSetStatusIF* GetStillBufferSetStatusIF(unsigned char buffer) override { return GetStillBuffer(buffer); }

    // Still 0 or buffer 0 for a number past the last.
    StillCaptureSrc& GetCaptureSrc() { return m_CaptureSrc; }
    StillStore* GetStillStore(unsigned char still);
    StillBuffer* GetStillBuffer(unsigned char buffer);

    // Registers the observer with the store, its capture source, every still and every buffer.
    void RegisterAllObserver(FrameObserverInterface* observer);
    void RegisterAllObserver(ObserverRegistrations& registrations);

    int StartChunk();
    // Reports the capture source's change; the first time, also every still's pending validity, so that the names
    // and states of the first full state are reported against the native format.
    int FinishChunk();
    // After the frame's native format changed: event 705 on the store for every still that holds an image.
    int updateStillsForNativeFormatChange();

private:
    // Held like every live object's records; nothing reads it yet.
    [[maybe_unused]] StillStoreMgrSettings& m_Settings;
    StillStoreMgrStatus& m_Status;
    const StillNativeFormatIF* m_pNativeFormat;
    bool m_bInitialReport = true;

    // Declared in building order; they go in reverse: buffers, stills, then the capture source.
    StillCaptureSrc m_CaptureSrc;
    std::array<std::unique_ptr<StillStore>, kStillCount> m_apStills;
    std::array<std::unique_ptr<StillBuffer>, kStillBufferCount> m_apBuffers;
};

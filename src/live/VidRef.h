#pragma once

#include "foundation/FrameSubject.h"
#include "model/VidRef.h"

// The live video reference: stores each value through its records and announces every accepted one at once, with
// the new value as text. It has no batch of its own.
class VidRef : public VidRefSetIF, public VidRefCmdIF, public VidRefSetStatusIF, public Debug,
               public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventLockToInRef = 500;
    static constexpr eFrameListenerEvent kEventVLockMode = 501;
    static constexpr eFrameListenerEvent kEventOutHPhase = 502;
    static constexpr eFrameListenerEvent kEventOutVPhase = 503;
    static constexpr eFrameListenerEvent kEventRefOutHPhase = 504;
    static constexpr eFrameListenerEvent kEventRefOutVPhase = 505;
    static constexpr eFrameListenerEvent kEventInRefStatus = 506;
    static constexpr eFrameListenerEvent kEventInRefFormat = 507;
    static constexpr eFrameListenerEvent kEventOutSyncLocked = 508;
    static constexpr eFrameListenerEvent kEventRefOutType = 509;

    // Neither is owned.
    VidRef(VidRefSettings& settings, VidRefSetStatusIF& status) : m_settings(settings), m_status(status) {}

    int SetRefOutHPhase(int value) override;
    int SetRefOutVPhase(int value) override;
    int SetRefOutType(VidRefOutType value) override;
    int SetLockToInRef(Mode value) override;
    int SetVLockMode(Mode value) override;
    int SetOutHPhase(int value) override;
    int SetOutVPhase(int value) override;
    int SetInRefFormat(eFrameFormat value) override;
    int SetInRefStatus(SyncStatus value) override;
    int SetOutSyncLocked(bool value) override;

private:
    // Announces the value when the record took it; answers 0 either way.
    int Announce(int stored, eFrameListenerEvent event, int value);

    VidRefSettings& m_settings;
    VidRefSetStatusIF& m_status;
};

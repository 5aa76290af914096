/*
 * Passes each reference setting through the inherited StoreAndNotify, giving it the record, the
 * interface method to call, the value and the event number. Phases, lock modes and the output type
 * go to the settings record, while the input reference's format and status and the output lock go
 * to the status record. The address is empty, so the event text is the value alone and only the
 * event number tells one report from another.
 */
#pragma once

#include "live/LiveEntity.h"
#include "model/VidRef.h"

// The live video reference: stores each value through its records and announces every accepted one at once, with
// the new value as text. It has no batch of its own. Every setter answers SYS_OK, whether the record took the value
// or not.
class VidRef : public VidRefSetIF, public VidRefCmdIF, public VidRefSetStatusIF, public Debug, public LiveEntity {
public:
    // Numbered 500 to 509 without a gap, though not in the order of the setters: the output type
    // has the last number, 509.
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
    VidRef(VidRefSettings& settings, VidRefSetStatusIF& status)
        : LiveEntity({}, LiveRules().AnswerOk()), m_settings(settings), m_status(status) {}

    int SetRefOutHPhase(int value) override {
        return StoreAndNotify(&m_settings, &VidRefSetIF::SetRefOutHPhase, value, kEventRefOutHPhase);
    }
    int SetRefOutVPhase(int value) override {
        return StoreAndNotify(&m_settings, &VidRefSetIF::SetRefOutVPhase, value, kEventRefOutVPhase);
    }
    int SetRefOutType(VidRefOutType value) override {
        return StoreAndNotify(&m_settings, &VidRefSetIF::SetRefOutType, value, kEventRefOutType);
    }
    int SetLockToInRef(Mode value) override {
        return StoreAndNotify(&m_settings, &VidRefSetIF::SetLockToInRef, value, kEventLockToInRef);
    }
    int SetVLockMode(Mode value) override {
        return StoreAndNotify(&m_settings, &VidRefSetIF::SetVLockMode, value, kEventVLockMode);
    }
    // A phase of -4 goes out as event 502 with the text "-4".
    int SetOutHPhase(int value) override {
        return StoreAndNotify(&m_settings, &VidRefSetIF::SetOutHPhase, value, kEventOutHPhase);
    }
    int SetOutVPhase(int value) override {
        return StoreAndNotify(&m_settings, &VidRefSetIF::SetOutVPhase, value, kEventOutVPhase);
    }
    // From here on the values go to the status record, so the method pointers name
    // VidRefSetStatusIF instead of VidRefSetIF.
    int SetInRefFormat(eFrameFormat value) override {
        return StoreAndNotify(&m_status, &VidRefSetStatusIF::SetInRefFormat, value, kEventInRefFormat);
    }
    int SetInRefStatus(SyncStatus value) override {
        return StoreAndNotify(&m_status, &VidRefSetStatusIF::SetInRefStatus, value, kEventInRefStatus);
    }
    int SetOutSyncLocked(bool value) override {
        return StoreAndNotify(&m_status, &VidRefSetStatusIF::SetOutSyncLocked, value, kEventOutSyncLocked);
    }

private:
    VidRefSettings& m_settings;
    // Held through the setter interface, so whatever implements it can be passed; like the
    // settings, it must outlive this object.
    VidRefSetStatusIF& m_status;
};

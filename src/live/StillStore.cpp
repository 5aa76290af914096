/*
 * Writes a still's reported name, state, size and scan into its status record. An accepted name or
 * state is announced at once and marks the validity as pending; size and scan are stored without
 * an event. EndChunk turns the mark into at most one validity event, judged from the record as it
 * stands by then, so the setters of a batch must run before it.
 */
#include "live/StillStore.h"

StillStore::StillStore(StillStoreSettings& settings, StillStoreStatus& status, unsigned char number,
                       const StillNativeFormatIF* nativeFormat)
    : LiveEntity(EventAddress{number}.Separated('|')), m_ucNumber(number), m_Settings(settings), m_Status(status),
      m_pNativeFormat(nativeFormat) {}

int StillStore::EndChunk() {
    if (m_pNativeFormat != nullptr) {
        tag_eSysErrors built = SYS_FAILURE;
        const VideoFormatSettings format(m_pNativeFormat->GetNativeFormatNumber(), &built);
        // Name and state set in one batch still give a single event; a size change alone gives
        // none.
        if (built == SYS_OK && m_bValidityPending)
            Notify(kEventValidity, getIsValidForNativeFormat(format));
    }
    m_bValidityPending = false;
    return SYS_OK;
}

// A new name or state also leaves the validity to be reported at the end of the still's next batch.
int StillStore::SetName(std::string name) {
    const int rc = StoreAndNotify(&m_Status, &StillStoreSetStatusIF::SetName, name, kEventName);
    if (Taken(rc))
        m_bValidityPending = true;
    return rc;
}

int StillStore::SetHSize(unsigned short value) {
    m_Status.SetHSize(value);
    return SYS_OK;
}

int StillStore::SetVSize(unsigned short value) {
    m_Status.SetVSize(value);
    return SYS_OK;
}

int StillStore::SetInterlaced(bool value) {
    m_Status.SetInterlaced(value);
    return SYS_OK;
}

int StillStore::SetState(eStillStoreState value) {
    // Compared unsigned, so that negative states are refused too.
    if (static_cast<unsigned>(value) > STILL_STATE_LAST)
        return SYS_RANGE;
    const int rc = StoreAndNotify(&m_Status, &StillStoreSetStatusIF::SetState, value, kEventState);
    // A refused state leaves the mark as it was.
    if (Taken(rc))
        m_bValidityPending = true;
    else
        DebugPrintf("StillStore::SetState  store %d failed error: %d ", m_ucNumber, rc);
    return rc;
}

bool StillStore::getIsValidForNativeFormat(const VideoFormatSettings& format) const {
    return StillValidForNativeFormat(m_Status, format);
}

#include "live/StillStore.h"

StillStore::StillStore(StillStoreSettings& settings, StillStoreStatus& status, unsigned char number,
                       const StillNativeFormatIF* nativeFormat)
    : m_ucNumber(number), m_Settings(settings), m_Status(status), m_pNativeFormat(nativeFormat) {}

int StillStore::EndChunk() {
    // The format is looked up only when there is something to report, so that an unknown native format is not
    // reported once for every still of every message.
    if (m_bValidityPending && m_pNativeFormat != nullptr) {
        tag_eSysErrors built = SYS_FAILURE;
        const VideoFormatSettings format(m_pNativeFormat->GetNativeFormatNumber(), &built);
        if (built == SYS_OK)
            UpdateObserversF(kEventValidity, "%d|%d", m_ucNumber, getIsValidForNativeFormat(format) ? 1 : 0);
    }
    m_bValidityPending = false;
    return SYS_OK;
}

int StillStore::SetName(std::string name) {
    const int rc = m_Status.SetName(name);
    if (rc == SYS_OK) {
        m_bValidityPending = true;
        UpdateObserversF(kEventName, "%d|%s", m_ucNumber, name.c_str());
    }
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
    const int rc = m_Status.SetState(value);
    if (rc != SYS_OK) {
        DebugPrintf("StillStore::SetState  store %d failed error: %d ", m_ucNumber, rc);
        return rc;
    }
    m_bValidityPending = true;
    UpdateObserversF(kEventState, "%d|%d", m_ucNumber, value);
    return rc;
}

bool StillStore::getIsValidForNativeFormat(const VideoFormatSettings& format) const {
    return StillValidForNativeFormat(m_Status, format);
}

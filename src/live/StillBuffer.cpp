#include "live/StillBuffer.h"

StillBuffer::StillBuffer(StillBufferSettings& settings, StillBufferStatus& status, unsigned char number)
    : m_ucNumber(number), m_Settings(settings), m_Status(status) {}

int StillBuffer::SetSourceSelect(unsigned short value) {
    if (value > StillBufferSettings::kSourceBlack)
        return SYS_RANGE;
    const int rc = m_Settings.SetSourceSelect(value);
    if (rc == SYS_OK)
        UpdateObserversF(kEventSource, "%d|%d", m_ucNumber, value);
    return rc;
}

int StillBuffer::SetRecallMode(eRecallMode value) {
    // Compared unsigned, so that negative modes are refused too.
    if (static_cast<unsigned>(value) > RECALL_MODE_FIELD2)
        return SYS_RANGE;
    const int rc = m_Settings.SetRecallMode(value);
    if (rc == SYS_OK)
        UpdateObserversF(kEventRecallMode, "%d|%d", m_ucNumber, value);
    return rc;
}

/*
 * Checks the range of a still buffer's source and recall mode before storing and reporting them.
 */
#include "live/StillBuffer.h"

StillBuffer::StillBuffer(StillBufferSettings& settings, StillBufferStatus& status, unsigned char number)
    : LiveEntity(EventAddress{number}.Separated('|')), m_Settings(settings), m_Status(status) {}

int StillBuffer::SetSourceSelect(unsigned short value) {
    // 100 is the last source taken; 101 gets SYS_RANGE and reaches neither the record nor an
    // observer.
    if (value > StillBufferSettings::kSourceBlack)
        return SYS_RANGE;
    return StoreAndNotify(&m_Settings, &StillBufferSetIF::SetSourceSelect, value, kEventSource);
}

int StillBuffer::SetRecallMode(eRecallMode value) {
    // Compared unsigned, so that negative modes are refused too.
    if (static_cast<unsigned>(value) > RECALL_MODE_FIELD2)
        return SYS_RANGE;
    return StoreAndNotify(&m_Settings, &StillBufferSetIF::SetRecallMode, value, kEventRecallMode);
}

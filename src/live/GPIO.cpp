/*
 * Stores each reported mask in the status record, then sends it to observers as signed decimal
 * text.
 */
#include "live/GPIO.h"

int GPIO::SetGPOState(unsigned int mask) {
    m_status.SetGPOState(mask);
    UpdateObserversF(kEventOutputs, "%d", static_cast<int>(mask));
    return 0;
}

int GPIO::SetGPIState(unsigned int mask) {
    m_status.SetGPIState(mask);
    UpdateObserversF(kEventInputs, "%d", static_cast<int>(mask));
    return 0;
}

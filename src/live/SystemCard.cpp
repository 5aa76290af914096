/*
 * Binds the live GPIO and video reference to the card's records.
 */
#include "live/SystemCard.h"

SystemCard::SystemCard(SystemCardSettings& settings, SystemCardStatus& status)
    : m_status(status), m_gpio(status.GetGPIOStatus()),
      m_vidRef(settings.GetVidRefSettings(), status.GetVidRefStatus()) {}

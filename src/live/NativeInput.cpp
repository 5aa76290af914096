#include "live/NativeInput.h"

NativeInput::NativeInput(int card, unsigned char index, NativeInputSettings* settings, NativeInputStatus* status,
                         bool notify)
    : m_iCard(card), m_ucIndex(index), m_bNotify(notify), m_pSettings(settings), m_pStatus(status),
      m_input(card, INPUT_SEL_NATIVE, index, CONNECTOR_BNC,
              settings != nullptr ? settings->GetInputSettings() : nullptr,
              status != nullptr ? status->GetInputStatus() : nullptr, notify),
      m_crop(card, CROP_SEL_NATIVE_INPUT, index, CONNECTOR_BNC,
             settings != nullptr ? settings->GetCropSettings() : nullptr, notify) {}

int NativeInput::SetFreezeType(eFreezeType value) {
    const int result = m_pSettings != nullptr ? m_pSettings->SetFreezeType(value) : SYS_OK;
    if (result < 0)
        return result;
    if (m_bNotify)
        UpdateObserversF(kEventFreezeType, "%d %d %d %d %d", 1, m_iCard + 1, m_ucIndex + 1, 1, static_cast<int>(value));
    return result;
}

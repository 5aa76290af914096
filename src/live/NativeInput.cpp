/*
 * Builds a native input whose input and crop share its notify flag, so a silent saved copy has
 * silent children too.
 */
#include "live/NativeInput.h"

// Card 0, index 2 gives the address 1, 1, 3, 1; the children are handed the zero-based numbers
// instead.
NativeInput::NativeInput(int card, unsigned char index, NativeInputSettings* settings, NativeInputStatus* status,
                         bool notify)
    : LiveEntity({1, card + 1, index + 1, 1}, LiveRules().Notify(notify).MissingRecord(SYS_OK)), m_pSettings(settings),
      m_pStatus(status), m_input(card, INPUT_SEL_NATIVE, index, CONNECTOR_BNC,
                                 settings != nullptr ? settings->GetInputSettings() : nullptr,
                                 status != nullptr ? status->GetInputStatus() : nullptr, notify),
      m_crop(card, CROP_SEL_NATIVE_INPUT, index, CONNECTOR_BNC,
             settings != nullptr ? settings->GetCropSettings() : nullptr, notify) {}

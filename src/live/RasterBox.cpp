/*
 * Stores the raster box mode and reports it under an event picked once, at construction, from the
 * owner's kind.
 */
#include "live/RasterBox.h"

RasterBox::RasterBox(RasterBoxSettings* settings, RasterBoxStatus* status, unsigned char a, unsigned char b,
                     ePanelType panel, eTestPatternSelParent parent)
    : LiveEntity({panel, a, parent}, LiveRules().MissingRecord(SYS_OK)), m_pSettings(settings), m_pStatus(status),
      m_ucB(b),
      m_eEvent(
          OwnerEvents{kEventRasterBox, kEventRasterBoxAuxOutCard, kEventRasterBoxMVOutput, kEventRasterBoxUOChannel}.Of(
              parent)) {}

// The owner's second number follows the mode.
int RasterBox::SetRasterBoxMode(Mode value) {
    const int result = Store(m_pSettings, &RasterBoxSetIF::SetRasterBoxMode, value);
    // Only a result that counts as taken is reported; the caller gets the store's answer either
    // way.
    if (Taken(result))
        Notify(m_eEvent, value, m_ucB);
    return result;
}

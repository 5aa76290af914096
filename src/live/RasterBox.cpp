#include "live/RasterBox.h"

namespace {
eFrameListenerEvent RasterBoxEvent(eTestPatternSelParent parent) {
    switch (parent) {
    case TP_SEL_PARENT_AUX_OUT_CARD:
        return RasterBox::kEventRasterBoxAuxOutCard;
    case TP_SEL_PARENT_MV_OUTPUT:
        return RasterBox::kEventRasterBoxMVOutput;
    case TP_SEL_PARENT_UO_CHANNEL:
        return RasterBox::kEventRasterBoxUOChannel;
    default:
        return RasterBox::kEventRasterBox;
    }
}
} // namespace

RasterBox::RasterBox(RasterBoxSettings* settings, RasterBoxStatus* status, unsigned char a, unsigned char b,
                     ePanelType panel, eTestPatternSelParent parent)
    : LiveEntity({panel, a, parent}, LiveRules().MissingRecord(SYS_OK)), m_pSettings(settings), m_pStatus(status),
      m_ucB(b), m_eEvent(RasterBoxEvent(parent)) {}

// The owner's second number follows the mode.
int RasterBox::SetRasterBoxMode(Mode value) {
    const int result = Store(m_pSettings, &RasterBoxSetIF::SetRasterBoxMode, value);
    if (Taken(result))
        Notify(m_eEvent, value, m_ucB);
    return result;
}

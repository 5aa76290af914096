#include "live/RasterBox.h"

RasterBox::RasterBox(RasterBoxSettings* settings, RasterBoxStatus* status, unsigned char a, unsigned char b,
                     ePanelType panel, eTestPatternSelParent parent)
    : m_pSettings(settings), m_pStatus(status), m_ucA(a), m_ucB(b), m_ePanel(panel), m_eParent(parent) {}

int RasterBox::SetRasterBoxMode(Mode value) {
    int result = SYS_OK;
    if (m_pSettings != nullptr) {
        result = m_pSettings->SetRasterBoxMode(value);
        if (result < 0)
            return result;
    }
    eFrameListenerEvent event = kEventRasterBox;
    switch (m_eParent) {
    case TP_SEL_PARENT_AUX_OUT_CARD:
        event = kEventRasterBoxAuxOutCard;
        break;
    case TP_SEL_PARENT_MV_OUTPUT:
        event = kEventRasterBoxMVOutput;
        break;
    case TP_SEL_PARENT_UO_CHANNEL:
        event = kEventRasterBoxUOChannel;
        break;
    default:
        break;
    }
    UpdateObserversF(event, "%d %d %d %d %d", m_ePanel, m_ucA, m_eParent, value, m_ucB);
    return result;
}

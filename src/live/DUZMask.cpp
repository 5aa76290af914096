#include "live/DUZMask.h"

DUZMask::DUZMask(int panel, RectSel selector, unsigned char number, tag_eConnectorType connector,
                 MaskSettings* settings, bool notify)
    : m_iPanel(panel), m_eSelector(selector), m_ucNumber(number), m_eConnector(connector), m_pSettings(settings),
      m_bNotify(notify) {}

int DUZMask::StartChunk() {
    if (m_pSettings != nullptr)
        m_pSettings->UnSetAll();
    return 0;
}

int DUZMask::Forward(int (MaskSetIF::*setter)(float), float value) {
    if (m_pSettings != nullptr && (m_pSettings->*setter)(value) == 0)
        SignalChange();
    return 0;
}

void DUZMask::SignalChange() {
    if (m_bNotify)
        SetPostCheck(true, m_eSelector == RECT_SEL_PIP ? eChunkDVE : eChunkGeneral);
}

int DUZMask::SetLeft(float value) {
    return Forward(&MaskSetIF::SetLeft, value);
}
int DUZMask::SetRight(float value) {
    return Forward(&MaskSetIF::SetRight, value);
}
int DUZMask::SetTop(float value) {
    return Forward(&MaskSetIF::SetTop, value);
}
int DUZMask::SetBottom(float value) {
    return Forward(&MaskSetIF::SetBottom, value);
}

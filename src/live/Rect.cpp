#include "live/Rect.h"

Rect::Rect(int panel, RectSel selector, unsigned char number, tag_eConnectorType connector, RectSettings* settings,
           bool notify)
    : m_iPanel(panel), m_eSelector(selector), m_ucNumber(number), m_eConnector(connector), m_pSettings(settings),
      m_bNotify(notify) {}

int Rect::StartChunk() {
    if (m_pSettings != nullptr)
        m_pSettings->UnSetAll();
    return 0;
}

template <class T>
int Rect::Forward(int (RectSetIF::*setter)(T), T value) {
    if (m_pSettings != nullptr && (m_pSettings->*setter)(value) >= 0)
        SignalChange();
    return 0;
}

void Rect::SignalChange() {
    if (m_bNotify)
        SetPostCheck(true, m_eSelector == RECT_SEL_PIP ? eChunkDVE : eChunkGeneral);
}

int Rect::SetHPos(int value) { return Forward(&RectSetIF::SetHPos, value); }
int Rect::SetVPos(int value) { return Forward(&RectSetIF::SetVPos, value); }
int Rect::SetHSize(unsigned int value) { return Forward(&RectSetIF::SetHSize, value); }
int Rect::SetVSize(unsigned int value) { return Forward(&RectSetIF::SetVSize, value); }

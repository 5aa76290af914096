#include "live/Color.h"

namespace {
// The post-check flag that a colour's change raises, by the kind of owner that built it.
tag_eChunkSignalType ChunkOf(eColorClassCaller caller) {
    switch (caller) {
    case COLOR_CALLER_ME1:
    case COLOR_CALLER_ME2:
    case COLOR_CALLER_HALF_ME:
        return eChunkME;
    case COLOR_CALLER_DVE:
        return eChunkDVE;
    case COLOR_CALLER_MV_LAYOUT:
    case COLOR_CALLER_MV_PIP:
    case COLOR_CALLER_MV_PIP_UMD:
    case COLOR_CALLER_MV_CARD_BORDER:
    case COLOR_CALLER_MV_CLOCK:
    case COLOR_CALLER_MV_CARD_MARKER:
        return eChunkMVR;
    default:
        return eChunkGeneral;
    }
}

// Callers whose owners show the colour; the others were built by no known owner.
bool Reports(eColorClassCaller caller) {
    return caller == COLOR_CALLER_ME1 || caller == COLOR_CALLER_ME2 || caller == COLOR_CALLER_HALF_ME ||
           (caller >= COLOR_CALLER_DVE && caller <= COLOR_CALLER_MV_CARD_MARKER);
}
} // namespace

Color::Color(eColorParent parent, ColorSettings* settings, ColorStatus* status, eColorClassCaller caller, int a, int b,
             int c, bool notify)
    : m_pSettings(settings), m_pStatus(status), m_eParent(parent), m_eCaller(caller), m_iA(a), m_iB(b), m_iC(c),
      m_bNotify(notify) {}

template <class T> int Color::Forward(int (ColorSetIF::*setter)(T), T value) {
    if (m_pSettings == nullptr)
        return SYS_NULL_ARGUMENT;
    const int result = (static_cast<ColorSetIF*>(m_pSettings)->*setter)(value);
    if (result == SYS_OK)
        SignalChange();
    return result;
}

int Color::SetType(eColorType value) {
    return Forward(&ColorSetIF::SetType, value);
}
int Color::SetY(unsigned short value) {
    return Forward(&ColorSetIF::SetY, value);
}
int Color::SetCr(unsigned short value) {
    return Forward(&ColorSetIF::SetCr, value);
}
int Color::SetCb(unsigned short value) {
    return Forward(&ColorSetIF::SetCb, value);
}

void Color::SignalChange() {
    if (m_eCaller == COLOR_CALLER_TEST_PATTERN || !m_bNotify)
        return;
    m_bChanged = true;
    SetPostCheck(true, ChunkOf(m_eCaller));
}

int Color::CtrlFinishChunk() {
    if (m_bChanged && m_bNotify) {
        if (Reports(m_eCaller))
            UpdateObserversF(kEventColor, "%d %d %d %d %d %d %d %d %d", m_eParent, m_eCaller, m_pSettings->GetY(),
                             m_pSettings->GetCb(), m_pSettings->GetCr(), m_iA, m_iB, m_iC, m_pSettings->GetType());
        else if (m_eCaller != COLOR_CALLER_TEST_PATTERN)
            DebugPrintf("Color::FinishChunk() 'Strange Caller'");
    }
    m_bChanged = false;
    return SYS_OK;
}

ColorBucket::ColorBucket(ColorSettings& settings, ColorStatus& status, unsigned char bucket)
    : m_pSettings(&settings), m_pStatus(&status), m_ucBucket(bucket) {}

template <class T> int ColorBucket::Forward(int (ColorSetIF::*setter)(T), T value) {
    const int result = (static_cast<ColorSetIF*>(m_pSettings)->*setter)(value);
    if (result == SYS_OK)
        SignalChange();
    return result;
}

int ColorBucket::SetType(eColorType value) {
    return Forward(&ColorSetIF::SetType, value);
}
int ColorBucket::SetY(unsigned short value) {
    return Forward(&ColorSetIF::SetY, value);
}
int ColorBucket::SetCr(unsigned short value) {
    return Forward(&ColorSetIF::SetCr, value);
}
int ColorBucket::SetCb(unsigned short value) {
    return Forward(&ColorSetIF::SetCb, value);
}

void ColorBucket::SignalChange() {
    m_bChanged = true;
    SetPostCheck(true, eChunkBuckets);
}

int ColorBucket::CtrlEndChunk() {
    if (!m_bChanged)
        return SYS_OK;
    UpdateObserversF(kEventColorBucket, "%d %d %d %d %d", m_ucBucket, m_pSettings->GetY(), m_pSettings->GetCb(),
                     m_pSettings->GetCr(), m_pSettings->GetType());
    m_bChanged = false;
    return SYS_OK;
}

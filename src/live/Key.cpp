#include "live/Key.h"

#include <type_traits>

Key::Key(ePanelType panel, unsigned char me, unsigned char key, KeySettings* settings, KeyStatus* status)
    : m_ePanel(panel), m_ucKey(key), m_ucME(me), m_pSettings(settings), m_pStatus(status) {
    // The sources are reported by the keyer (event 60), not by themselves.
    m_pAlphaSrc = std::make_unique<Src>(panel, DL_AlphaSrc, me, key, 0,
                                        settings != nullptr ? settings->GetAlphaSrcSettings() : nullptr,
                                        status != nullptr ? status->GetAlphaSrcStatus() : nullptr,
                                        eChunkProcessOwner, false);
    m_pFillSrc = std::make_unique<Src>(panel, DL_FillSrc, me, key, 0,
                                       settings != nullptr ? settings->GetFillSrcSettings() : nullptr,
                                       status != nullptr ? status->GetFillSrcStatus() : nullptr, eChunkProcessOwner,
                                       false);
    // The reported type starts from what the records hold, so the first change is reported against it.
    m_iKeyType = settings != nullptr ? settings->GetType() : KEY_LUMA;
    m_iEffectiveKeyType =
        settings != nullptr && settings->GetChromaKeyMode() == MODE_ON ? kEffectiveChroma : m_iKeyType;
}

Key::~Key() = default;

template <class IF, class T>
int Key::Forward(IF* record, int (IF::*setter)(T), T value) {
    return record == nullptr ? SYS_MISSING_IF : (record->*setter)(value);
}

template <class IF, class T>
int Key::Immediate(IF* record, int (IF::*setter)(T), T value, eFrameListenerEvent event) {
    const int rc = Forward(record, setter, value);
    if (rc < 0)
        return rc;
    if constexpr (std::is_floating_point_v<T>)
        UpdateObserversF(event, "%d %d %d %5.2f", m_ePanel, m_ucME, m_ucKey, static_cast<double>(value));
    else
        Send(event, static_cast<int>(value));
    return rc;
}

template <class IF, class T>
int Key::Deferred(IF* record, int (IF::*setter)(T), T value, bool& changed) {
    const int rc = Forward(record, setter, value);
    if (rc >= 0) {
        changed = true;
        SignalChange();
    }
    return rc;
}

void Key::Send(eFrameListenerEvent event, int value) {
    UpdateObserversF(event, "%d %d %d %d", m_ePanel, m_ucME, m_ucKey, value);
}

void Key::SignalChange() {
    m_bChanged = true;
    SetPostCheck(true, eChunkME);
}

int Key::StartChunk() {
    m_pAlphaSrc->StartChunk();
    m_pFillSrc->StartChunk();
    return 0;
}

void Key::SendSources() {
    if (m_pSettings == nullptr)
        return;
    const SrcSettings& a = *m_pSettings->GetAlphaSrcSettings();
    const SrcSettings& f = *m_pSettings->GetFillSrcSettings();
    UpdateObserversF(kEventSources, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", m_ePanel, m_ucME,
                     m_ucKey, a.GetSrcType(), a.GetXPTInput(), a.GetMatteY(), a.GetMatteCb(), a.GetMatteCr(),
                     a.GetTestPattern(), a.GetMatteSrc(), f.GetSrcType(), f.GetXPTInput(), f.GetMatteY(),
                     f.GetMatteCb(), f.GetMatteCr(), f.GetTestPattern(), f.GetMatteSrc(), a.GetSrcBucket(),
                     f.GetSrcBucket());
}

int Key::FinishChunk() {
    if (m_pAlphaSrc->AnythingSet() || m_pFillSrc->AnythingSet())
        SendSources();
    m_pAlphaSrc->FinishChunk();
    m_pFillSrc->FinishChunk();

    // The flags can only be raised by a setter that stored into the records, so both exist from here on.
    if (!m_bChanged || m_pSettings == nullptr)
        return 0;
    m_bChanged = false;
    const KeySettings& s = *m_pSettings;

    if (m_bTypeChanged || m_bChromaKeyModeChanged) {
        m_bTypeChanged = m_bChromaKeyModeChanged = false;
        Send(kEventKeyType, m_iEffectiveKeyType);
    }
    if (m_bMatteChanged && m_bFillTypeChanged) {
        m_bMatteChanged = m_bFillTypeChanged = false;
        UpdateObserversF(kEventFillAndMatte, "%d %d %d %d %d %d %d", m_ePanel, m_ucME, m_ucKey, s.GetFillType(),
                         s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr());
    } else if (m_bMatteChanged) {
        m_bMatteChanged = false;
        UpdateObserversF(kEventMatte, "%d %d %d %d %d %d", m_ePanel, m_ucME, m_ucKey, s.GetMatteY(), s.GetMatteCb(),
                         s.GetMatteCr());
    } else if (m_bFillTypeChanged) {
        m_bFillTypeChanged = false;
        Send(kEventFillType, s.GetFillType());
    }
    if (m_bPSTModeChanged || m_bPGMModeChanged) {
        UpdateObserversF(kEventBusModes, "%d %d %d %d %d", m_ePanel, m_ucME, m_ucKey, s.GetPSTMode(),
                         s.GetPGMMode());
        m_bPSTModeChanged = m_bPGMModeChanged = false;
    }
    if (m_bDVEModeChanged) {
        Send(kEventDVEMode, s.GetDVEMode());
        m_bDVEModeChanged = false;
    }
    if (m_bPIPModeChanged) {
        Send(kEventPIPMode, s.GetPIPMode());
        m_bPIPModeChanged = false;
    }
    if (m_bAlphaLastBtnChanged) {
        Send(kEventAlphaLastBtn, s.GetAlphaLastBtn());
        m_bAlphaLastBtnChanged = false;
    }
    if (m_bFillLastBtnChanged) {
        Send(kEventFillLastBtn, s.GetFillLastBtn());
        m_bFillLastBtnChanged = false;
    }
    if (m_bChromaColorChanged && m_pStatus != nullptr) {
        UpdateObserversF(kEventChromaColor, "%d %d %d %d %d %d", m_ePanel, m_ucME, m_ucKey, m_pStatus->GetChromaY(),
                         m_pStatus->GetChromaCb(), m_pStatus->GetChromaCr());
        m_bChromaColorChanged = false;
    }
    return 0;
}

int Key::SetClip(float value) { return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetClip, value, kEventClip); }

int Key::SetGain(float value) { return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetGain, value, kEventGain); }

int Key::SetOpacity(float value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetOpacity, value, kEventOpacity);
}

int Key::SetType(KeyType value) {
    if (value != KEY_LUMA && value != KEY_LINEAR)
        return SYS_RANGE;
    const int rc = Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetType, value, m_bTypeChanged);
    if (rc >= 0)
        m_iKeyType = m_iEffectiveKeyType = value;
    return rc;
}

int Key::SetChromaKeyMode(Mode value) {
    const int rc = Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetChromaKeyMode, value, m_bChromaKeyModeChanged);
    if (rc >= 0)
        m_iEffectiveKeyType = value == MODE_ON ? kEffectiveChroma : m_iKeyType;
    return rc;
}

int Key::SetFillType(KeyFillType value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetFillType, value, m_bFillTypeChanged);
}

int Key::SetMatteY(unsigned short value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetMatteY, value, m_bMatteChanged);
}

int Key::SetMatteCr(unsigned short value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetMatteCr, value, m_bMatteChanged);
}

int Key::SetMatteCb(unsigned short value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetMatteCb, value, m_bMatteChanged);
}

int Key::SetPSTMode(unsigned char value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetPSTMode, value, m_bPSTModeChanged);
}

int Key::SetPGMMode(unsigned char value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetPGMMode, value, m_bPGMModeChanged);
}

int Key::SetPIPMode(Mode value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetPIPMode, value, m_bPIPModeChanged);
}

int Key::SetDVEMode(Mode value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetDVEMode, value, m_bDVEModeChanged);
}

int Key::SetAlphaLastBtn(int value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetAlphaLastBtn, value, m_bAlphaLastBtnChanged);
}

int Key::SetFillLastBtn(int value) {
    return Deferred<KeySetIF>(m_pSettings, &KeySetIF::SetFillLastBtn, value, m_bFillLastBtnChanged);
}

int Key::SetHue(unsigned short value) { return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetHue, value, kEventHue); }

int Key::SetChromaRamp(unsigned short value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetChromaRamp, value, kEventChromaRamp);
}

int Key::SetChromaClip(unsigned short value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetChromaClip, value, kEventChromaClip);
}

int Key::SetChromaOpacity(float value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetChromaOpacity, value, kEventChromaOpacity);
}

int Key::SetSatClip(float value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetSatClip, value, kEventSatClip);
}

int Key::SetSatGain(unsigned short value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetSatGain, value, kEventSatGain);
}

int Key::SetSpillSuppression(float value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetSpillSuppression, value, kEventSpillSuppression);
}

int Key::SetShadowSuppression(float value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetShadowSuppression, value, kEventShadowSuppression);
}

int Key::SetHighlightSuppression(float value) {
    return Immediate<KeySetIF>(m_pSettings, &KeySetIF::SetHighlightSuppression, value, kEventHighlightSuppression);
}

// The luma alone is reported with six decimals.
int Key::SetLuma(float value) {
    const int rc = Forward<KeySetIF>(m_pSettings, &KeySetIF::SetLuma, value);
    if (rc >= 0)
        UpdateObserversF(kEventLuma, "%d %d %d %f", m_ePanel, m_ucME, m_ucKey, static_cast<double>(value));
    return rc;
}

int Key::SetSaturation(float value) { return Forward<KeySetIF>(m_pSettings, &KeySetIF::SetSaturation, value); }

int Key::SetAutoHueMode(Mode value) {
    return Immediate<KeySetStatusIF>(m_pStatus, &KeySetStatusIF::SetAutoHueMode, value, kEventAutoHueMode);
}

int Key::SetChromaY(unsigned short value) {
    return Deferred<KeySetStatusIF>(m_pStatus, &KeySetStatusIF::SetChromaY, value, m_bChromaColorChanged);
}

int Key::SetChromaCr(unsigned short value) {
    return Deferred<KeySetStatusIF>(m_pStatus, &KeySetStatusIF::SetChromaCr, value, m_bChromaColorChanged);
}

int Key::SetChromaCb(unsigned short value) {
    return Deferred<KeySetStatusIF>(m_pStatus, &KeySetStatusIF::SetChromaCb, value, m_bChromaColorChanged);
}

int Key::SetCursorX(unsigned short value) {
    return Immediate<KeySetStatusIF>(m_pStatus, &KeySetStatusIF::SetCursorX, value, kEventCursorX);
}

int Key::SetCursorY(unsigned short value) {
    return Immediate<KeySetStatusIF>(m_pStatus, &KeySetStatusIF::SetCursorY, value, kEventCursorY);
}

// The frame's auto-transition and ignore states are passed on, not kept.
int Key::SetAutoTransInProgress(unsigned char value) {
    Send(kEventAutoTransInProgress, value);
    return 0;
}

int Key::SetIgnoreMETrans(unsigned char value) {
    Send(kEventIgnoreMETrans, value);
    return 0;
}

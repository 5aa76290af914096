/*
 * Collects the keyer's changes during a batch and turns them into events when it closes.
 * FinishChunk reads the values back from the records, so a matte level set twice in a batch goes
 * out once, as last stored. The key type is the exception: it is sent from a member that combines
 * the stored type with the chroma key mode.
 */
#include "live/Key.h"

Key::Key(ePanelType panel, unsigned char me, unsigned char key, KeySettings* settings, KeyStatus* status)
    : LiveEntity(EventAddress{panel, me, key}.Fractions("%5.2f"), LiveRules().PostCheck(eChunkME)),
      m_pSettings(settings), m_pStatus(status) {
    // The sources are reported by the keyer (event 60), not by themselves.
    m_pAlphaSrc = std::make_unique<Src>(
        panel, DL_AlphaSrc, me, key, 0, settings != nullptr ? settings->GetAlphaSrcSettings() : nullptr,
        status != nullptr ? status->GetAlphaSrcStatus() : nullptr, eChunkProcessOwner, false);
    m_pFillSrc = std::make_unique<Src>(
        panel, DL_FillSrc, me, key, 0, settings != nullptr ? settings->GetFillSrcSettings() : nullptr,
        status != nullptr ? status->GetFillSrcStatus() : nullptr, eChunkProcessOwner, false);
    // The reported type starts from what the records hold, so the first change is reported against it.
    m_iKeyType = settings != nullptr ? settings->GetType() : KEY_LUMA;
    // Settings that hold linear with the chroma key mode on start at 2; with the mode off they
    // start at 1.
    m_iEffectiveKeyType =
        settings != nullptr && settings->GetChromaKeyMode() == MODE_ON ? kEffectiveChroma : m_iKeyType;
}

Key::~Key() = default;

int Key::StartChunk() {
    m_pAlphaSrc->StartChunk();
    m_pFillSrc->StartChunk();
    return 0;
}

void Key::SendSources() {
    // Both source records are reached through the settings, so without them there is nothing to
    // send.
    if (m_pSettings == nullptr)
        return;
    const SrcSettings& a = *m_pSettings->GetAlphaSrcSettings();
    const SrcSettings& f = *m_pSettings->GetFillSrcSettings();
    Notify(kEventSources, a.GetSrcType(), a.GetXPTInput(), a.GetMatteY(), a.GetMatteCb(), a.GetMatteCr(),
           a.GetTestPattern(), a.GetMatteSrc(), f.GetSrcType(), f.GetXPTInput(), f.GetMatteY(), f.GetMatteCb(),
           f.GetMatteCr(), f.GetTestPattern(), f.GetMatteSrc(), a.GetSrcBucket(), f.GetSrcBucket());
}

int Key::FinishChunk() {
    // A change in either source sends the values of both, and the sources are asked before their
    // own batch is closed.
    if (m_pAlphaSrc->AnythingSet() || m_pFillSrc->AnythingSet())
        SendSources();
    m_pAlphaSrc->FinishChunk();
    m_pFillSrc->FinishChunk();

    // The flags can only be raised by a setter that stored into the records, so both exist from here on.
    if (m_pSettings == nullptr || !TakeChanged())
        return 0;
    const KeySettings& s = *m_pSettings;

    // Type and mode share one event, so changing both in a batch reports the key type once.
    if (m_bTypeChanged || m_bChromaKeyModeChanged) {
        m_bTypeChanged = m_bChromaKeyModeChanged = false;
        Notify(kEventKeyType, m_iEffectiveKeyType);
    }
    // Fill type and matte changed in one batch go out as event 143 alone; 142 and 348 serve when
    // just one of them changed.
    if (m_bMatteChanged && m_bFillTypeChanged) {
        m_bMatteChanged = m_bFillTypeChanged = false;
        Notify(kEventFillAndMatte, s.GetFillType(), s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr());
    } else if (m_bMatteChanged) {
        m_bMatteChanged = false;
        Notify(kEventMatte, s.GetMatteY(), s.GetMatteCb(), s.GetMatteCr());
    } else if (m_bFillTypeChanged) {
        m_bFillTypeChanged = false;
        Notify(kEventFillType, s.GetFillType());
    }
    if (m_bPSTModeChanged || m_bPGMModeChanged) {
        m_bPSTModeChanged = m_bPGMModeChanged = false;
        Notify(kEventBusModes, s.GetPSTMode(), s.GetPGMMode());
    }
    if (TakeMark(m_bDVEModeChanged))
        Notify(kEventDVEMode, s.GetDVEMode());
    if (TakeMark(m_bPIPModeChanged))
        Notify(kEventPIPMode, s.GetPIPMode());
    if (TakeMark(m_bAlphaLastBtnChanged))
        Notify(kEventAlphaLastBtn, s.GetAlphaLastBtn());
    if (TakeMark(m_bFillLastBtnChanged))
        Notify(kEventFillLastBtn, s.GetFillLastBtn());
    // The record is tested before the mark is taken, since the colour is read from it.
    if (m_pStatus != nullptr && TakeMark(m_bChromaColorChanged))
        Notify(kEventChromaColor, m_pStatus->GetChromaY(), m_pStatus->GetChromaCb(), m_pStatus->GetChromaCr());
    return 0;
}

int Key::SetType(KeyType value) {
    // Refused before the store, so a bad value leaves the record, the mark and both type members
    // as they were.
    if (value != KEY_LUMA && value != KEY_LINEAR)
        return SYS_RANGE;
    const int rc = StoreAndMark(m_pSettings, &KeySetIF::SetType, value, m_bTypeChanged);
    if (Taken(rc))
        m_iKeyType = m_iEffectiveKeyType = value;
    return rc;
}

int Key::SetChromaKeyMode(Mode value) {
    const int rc = StoreAndMark(m_pSettings, &KeySetIF::SetChromaKeyMode, value, m_bChromaKeyModeChanged);
    // With linear stored, switching on gives 2 and switching off returns to 1, which m_iKeyType
    // has kept meanwhile.
    if (Taken(rc))
        m_iEffectiveKeyType = value == MODE_ON ? kEffectiveChroma : m_iKeyType;
    return rc;
}

// The luma alone is reported with six decimals.
int Key::SetLuma(float value) {
    // The format travels with the value: 0.123456 goes out in full, where "%5.2f" would cut it to
    // 0.12.
    const int rc = Store(m_pSettings, &KeySetIF::SetLuma, value);
    if (Taken(rc))
        Notify(kEventLuma, Fraction{value, "%f"});
    return rc;
}

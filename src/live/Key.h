/*
 * Routes each keyer value to its record and to the observers. Settings calls write to the settings
 * record and the frame's reports to the status record; a value then goes out at once or raises a
 * flag that waits for FinishChunk. Two frame states skip the records and are only sent on, while
 * the keyer's own commands answer 0 and change nothing. The two sources are built with the keyer
 * and handed out through the set, command and status interfaces, so all three reach the same
 * object. A flagged change stays unreported until FinishChunk runs.
 */
#pragma once

#include "foundation/PanelTypes.h"
#include "live/LiveEntity.h"
#include "live/Src.h"
#include "model/Key.h"

#include <memory>

// The live keyer over records it does not own. Levels and chroma values are reported at once; type, fill, matte,
// bus modes, last buttons, the sampled colour and the sources are summarised once per batch by FinishChunk.
// Every event starts with the panel kind, bank and keyer number; fractions are written "%5.2f", but for the luma.
// Without a record a setter answers SYS_MISSING_IF.
class Key : public KeySetIF, public LiveEntity, public KeyCmdIF, public KeySetStatusIF {
public:
    // After the address come seven alpha values (source type, input, matte Y, Cb, Cr, test
    // pattern, matte source), the same seven for the fill, then the alpha and fill buckets: 16
    // values in all.
    static constexpr eFrameListenerEvent kEventSources = 60;
    // Carries the PST mode, then the PGM mode, even if just one of them changed.
    static constexpr eFrameListenerEvent kEventBusModes = 141;
    // Carries Y, Cb, Cr in that order, whichever of them was set.
    static constexpr eFrameListenerEvent kEventMatte = 142;
    // Fill type, then matte Y, Cb, Cr; it replaces events 142 and 348 when both changed in one
    // batch.
    static constexpr eFrameListenerEvent kEventFillAndMatte = 143;
    static constexpr eFrameListenerEvent kEventAutoTransInProgress = 146;
    static constexpr eFrameListenerEvent kEventIgnoreMETrans = 147;
    static constexpr eFrameListenerEvent kEventPIPMode = 148;
    static constexpr eFrameListenerEvent kEventDVEMode = 149;
    static constexpr eFrameListenerEvent kEventClip = 321;
    static constexpr eFrameListenerEvent kEventGain = 322;
    static constexpr eFrameListenerEvent kEventOpacity = 323;
    // Carries the effective type, so a change of chroma key mode is reported here too.
    static constexpr eFrameListenerEvent kEventKeyType = 324;
    static constexpr eFrameListenerEvent kEventAlphaLastBtn = 328;
    static constexpr eFrameListenerEvent kEventFillLastBtn = 329;
    static constexpr eFrameListenerEvent kEventAutoHueMode = 330;
    static constexpr eFrameListenerEvent kEventHue = 331;
    static constexpr eFrameListenerEvent kEventChromaRamp = 332;
    static constexpr eFrameListenerEvent kEventChromaClip = 333;
    static constexpr eFrameListenerEvent kEventChromaOpacity = 334;
    static constexpr eFrameListenerEvent kEventSatGain = 335;
    static constexpr eFrameListenerEvent kEventSatClip = 336;
    static constexpr eFrameListenerEvent kEventSpillSuppression = 337;
    static constexpr eFrameListenerEvent kEventShadowSuppression = 338;
    static constexpr eFrameListenerEvent kEventHighlightSuppression = 339;
    static constexpr eFrameListenerEvent kEventLuma = 340;
    // The sampled colour as Y, Cb, Cr, read from the status record.
    static constexpr eFrameListenerEvent kEventChromaColor = 341;
    static constexpr eFrameListenerEvent kEventCursorX = 342;
    static constexpr eFrameListenerEvent kEventCursorY = 343;
    static constexpr eFrameListenerEvent kEventFillType = 348;

    // The reported key type: 0 luma and 1 linear as stored, 2 while the chroma keyer is on.
    static constexpr int kEffectiveChroma = 2;

    // Either record may be null: the sources are then built with null records of their own, and
    // without settings the key type starts as luma.
    Key(ePanelType panel, unsigned char me, unsigned char key, KeySettings* settings, KeyStatus* status);
    ~Key() override;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // Opens the batch of the two sources only. Flags the keyer already holds are not cleared, so
    // they go out with the next FinishChunk.
    int StartChunk() override;
    // Sends the sources first, then the keyer's own summaries, clearing each flag as its event
    // goes out. Answers 0 whether or not anything was sent.
    int FinishChunk();

    // The live sources, for the observers that follow them.
    Src* GetAlphaSrc() { return m_pAlphaSrc.get(); }
    Src* GetFillSrc() { return m_pFillSrc.get(); }

    // Never null, since the constructor builds both sources even without records; the keyer keeps
    // ownership.
    SrcSetIF* GetAlphaSrcSetIF() override { return m_pAlphaSrc.get(); }
    SrcSetIF* GetFillSrcSetIF() override { return m_pFillSrc.get(); }
    int SetClip(float value) override { return StoreAndNotify(m_pSettings, &KeySetIF::SetClip, value, kEventClip); }
    int SetGain(float value) override { return StoreAndNotify(m_pSettings, &KeySetIF::SetGain, value, kEventGain); }
    int SetOpacity(float value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetOpacity, value, kEventOpacity);
    }
    // A type outside luma and linear is refused with SYS_RANGE.
    int SetType(KeyType value) override;
    // Which event reports this depends on the rest of the batch: 348 alone, 143 if a matte value
    // changed as well.
    int SetFillType(KeyFillType value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetFillType, value, m_bFillTypeChanged);
    }
    // The three matte setters raise one shared flag, so setting Y, Cb and Cr in a batch gives one
    // event, not three.
    int SetMatteY(unsigned short value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetMatteY, value, m_bMatteChanged);
    }
    int SetMatteCr(unsigned short value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetMatteCr, value, m_bMatteChanged);
    }
    int SetMatteCb(unsigned short value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetMatteCb, value, m_bMatteChanged);
    }
    // Has its own flag, but FinishChunk reports it together with the PGM mode.
    int SetPSTMode(unsigned char value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetPSTMode, value, m_bPSTModeChanged);
    }
    int SetPGMMode(unsigned char value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetPGMMode, value, m_bPGMModeChanged);
    }
    // PIP and DVE modes keep separate flags and events, so changing both in a batch sends two
    // events.
    int SetPIPMode(Mode value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetPIPMode, value, m_bPIPModeChanged);
    }
    int SetDVEMode(Mode value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetDVEMode, value, m_bDVEModeChanged);
    }
    int SetAlphaLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetAlphaLastBtn, value, m_bAlphaLastBtnChanged);
    }
    int SetFillLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &KeySetIF::SetFillLastBtn, value, m_bFillLastBtnChanged);
    }
    // Changes the effective type but leaves m_iKeyType alone, so that switching off can return to
    // it.
    int SetChromaKeyMode(Mode value) override;
    int SetHue(unsigned short value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetHue, value, kEventHue);
    }
    int SetChromaRamp(unsigned short value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetChromaRamp, value, kEventChromaRamp);
    }
    int SetChromaClip(unsigned short value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetChromaClip, value, kEventChromaClip);
    }
    int SetChromaOpacity(float value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetChromaOpacity, value, kEventChromaOpacity);
    }
    int SetSatClip(float value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetSatClip, value, kEventSatClip);
    }
    int SetSatGain(unsigned short value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetSatGain, value, kEventSatGain);
    }
    int SetSpillSuppression(float value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetSpillSuppression, value, kEventSpillSuppression);
    }
    int SetShadowSuppression(float value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetShadowSuppression, value, kEventShadowSuppression);
    }
    int SetHighlightSuppression(float value) override {
        return StoreAndNotify(m_pSettings, &KeySetIF::SetHighlightSuppression, value, kEventHighlightSuppression);
    }
    int SetLuma(float value) override;
    // Stored without a report.
    int SetSaturation(float value) override { return Store(m_pSettings, &KeySetIF::SetSaturation, value); }

    // The frame performs the keyer's commands.
    SrcCmdIF* GetAlphaSrcCmdIF() override { return m_pAlphaSrc.get(); }
    SrcCmdIF* GetFillSrcCmdIF() override { return m_pFillSrc.get(); }
    // The keyer's commands store and report nothing. What the observers see comes from the status
    // setters below, such as SetAutoTransInProgress.
    int AutoTrans() override { return 0; }
    int Cut() override { return 0; }
    // Leaves the stored mode as it is; SetAutoHueMode is the call that stores and reports it.
    int SetAutoHueModeCmd(Mode) override { return 0; }
    int SetCursorXLocation(unsigned short) override { return 0; }
    int SetCursorYLocation(unsigned short) override { return 0; }
    int SetCursorLocation(unsigned short, unsigned short) override { return 0; }
    int ReadColorAndApplyToChromaKeyer() override { return 0; }

    int SetAutoHueMode(Mode value) override {
        return StoreAndNotify(m_pStatus, &KeySetStatusIF::SetAutoHueMode, value, kEventAutoHueMode);
    }
    // The sampled colour's three parts share one flag, so a batch that brings them all sends event
    // 341 once.
    int SetChromaY(unsigned short value) override {
        return StoreAndMark(m_pStatus, &KeySetStatusIF::SetChromaY, value, m_bChromaColorChanged);
    }
    int SetChromaCr(unsigned short value) override {
        return StoreAndMark(m_pStatus, &KeySetStatusIF::SetChromaCr, value, m_bChromaColorChanged);
    }
    int SetChromaCb(unsigned short value) override {
        return StoreAndMark(m_pStatus, &KeySetStatusIF::SetChromaCb, value, m_bChromaColorChanged);
    }
    // Each axis reports by itself at once, so a move in both directions gives two events.
    int SetCursorX(unsigned short value) override {
        return StoreAndNotify(m_pStatus, &KeySetStatusIF::SetCursorX, value, kEventCursorX);
    }
    int SetCursorY(unsigned short value) override {
        return StoreAndNotify(m_pStatus, &KeySetStatusIF::SetCursorY, value, kEventCursorY);
    }
    SrcSetStatusIF* GetAlphaSrcSetStatusIF() override { return m_pAlphaSrc.get(); }
    SrcSetStatusIF* GetFillSrcSetStatusIF() override { return m_pFillSrc.get(); }
    // The frame's auto-transition and ignore states are passed on, not kept.
    int SetAutoTransInProgress(unsigned char value) override { return PassOn(kEventAutoTransInProgress, value); }
    int SetIgnoreMETrans(unsigned char value) override { return PassOn(kEventIgnoreMETrans, value); }

private:
    // Sends both sources in one event; does nothing without settings.
    void SendSources();

    // The value event 324 carries: the stored type, or 2 once the chroma key mode is switched on.
    // It has no initializer here; the constructor's body sets it.
    int m_iEffectiveKeyType;
    // The plain luma or linear type, kept so that switching the chroma keyer off has a type to go
    // back to. Also set in the constructor's body.
    int m_iKeyType;
    // These flags are raised by the setters when a value is stored and cleared by FinishChunk when
    // it reports. A new summarised value needs both halves, or it is never sent or is sent again.
    bool m_bTypeChanged = false;
    bool m_bChromaKeyModeChanged = false;
    bool m_bFillTypeChanged = false;
    bool m_bMatteChanged = false;
    bool m_bPSTModeChanged = false;
    bool m_bPGMModeChanged = false;
    bool m_bDVEModeChanged = false;
    bool m_bPIPModeChanged = false;
    // Raised through the status record, unlike the flags above, which belong to the settings.
    bool m_bChromaColorChanged = false;
    std::unique_ptr<Src> m_pAlphaSrc;
    std::unique_ptr<Src> m_pFillSrc;
    bool m_bAlphaLastBtnChanged = false;
    bool m_bFillLastBtnChanged = false;
    // May be null, so code that reads it directly has to test it first, as SendSources and
    // FinishChunk do.
    KeySettings* m_pSettings;
    KeyStatus* m_pStatus;
};

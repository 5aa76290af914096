#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/PanelTypes.h"
#include "live/Src.h"
#include "model/Key.h"

#include <memory>

// The live keyer over records it does not own. Levels and chroma values are reported at once; type, fill, matte,
// bus modes, last buttons, the sampled colour and the sources are summarised once per batch by FinishChunk.
// Every event starts with the panel kind, bank and keyer number.
class Key : public KeySetIF, public FrameSubjectInterface, public KeyCmdIF, public KeySetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventSources = 60;
    static constexpr eFrameListenerEvent kEventBusModes = 141;
    static constexpr eFrameListenerEvent kEventMatte = 142;
    static constexpr eFrameListenerEvent kEventFillAndMatte = 143;
    static constexpr eFrameListenerEvent kEventAutoTransInProgress = 146;
    static constexpr eFrameListenerEvent kEventIgnoreMETrans = 147;
    static constexpr eFrameListenerEvent kEventPIPMode = 148;
    static constexpr eFrameListenerEvent kEventDVEMode = 149;
    static constexpr eFrameListenerEvent kEventClip = 321;
    static constexpr eFrameListenerEvent kEventGain = 322;
    static constexpr eFrameListenerEvent kEventOpacity = 323;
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
    static constexpr eFrameListenerEvent kEventChromaColor = 341;
    static constexpr eFrameListenerEvent kEventCursorX = 342;
    static constexpr eFrameListenerEvent kEventCursorY = 343;
    static constexpr eFrameListenerEvent kEventFillType = 348;

    // The reported key type: 0 luma and 1 linear as stored, 2 while the chroma keyer is on.
    static constexpr int kEffectiveChroma = 2;

    Key(ePanelType panel, unsigned char me, unsigned char key, KeySettings* settings, KeyStatus* status);
    ~Key() override;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    int StartChunk() override;
    int FinishChunk();

    // The live sources, for the observers that follow them.
    Src* GetAlphaSrc() { return m_pAlphaSrc.get(); }
    Src* GetFillSrc() { return m_pFillSrc.get(); }

    SrcSetIF* GetAlphaSrcSetIF() override { return m_pAlphaSrc.get(); }
    SrcSetIF* GetFillSrcSetIF() override { return m_pFillSrc.get(); }
    int SetClip(float value) override;
    int SetGain(float value) override;
    int SetOpacity(float value) override;
    // A type outside luma and linear is refused with -9994.
    int SetType(KeyType value) override;
    int SetFillType(KeyFillType value) override;
    int SetMatteY(unsigned short value) override;
    int SetMatteCr(unsigned short value) override;
    int SetMatteCb(unsigned short value) override;
    int SetPSTMode(unsigned char value) override;
    int SetPGMMode(unsigned char value) override;
    int SetPIPMode(Mode value) override;
    int SetDVEMode(Mode value) override;
    int SetAlphaLastBtn(int value) override;
    int SetFillLastBtn(int value) override;
    int SetChromaKeyMode(Mode value) override;
    int SetHue(unsigned short value) override;
    int SetChromaRamp(unsigned short value) override;
    int SetChromaClip(unsigned short value) override;
    int SetChromaOpacity(float value) override;
    int SetSatClip(float value) override;
    int SetSatGain(unsigned short value) override;
    int SetSpillSuppression(float value) override;
    int SetShadowSuppression(float value) override;
    int SetHighlightSuppression(float value) override;
    int SetLuma(float value) override;
    int SetSaturation(float value) override;

    // The frame performs the keyer's commands.
    SrcCmdIF* GetAlphaSrcCmdIF() override { return m_pAlphaSrc.get(); }
    SrcCmdIF* GetFillSrcCmdIF() override { return m_pFillSrc.get(); }
    int AutoTrans() override { return 0; }
    int Cut() override { return 0; }
    int SetAutoHueModeCmd(Mode) override { return 0; }
    int SetCursorXLocation(unsigned short) override { return 0; }
    int SetCursorYLocation(unsigned short) override { return 0; }
    int SetCursorLocation(unsigned short, unsigned short) override { return 0; }
    int ReadColorAndApplyToChromaKeyer() override { return 0; }

    int SetAutoHueMode(Mode value) override;
    int SetChromaY(unsigned short value) override;
    int SetChromaCr(unsigned short value) override;
    int SetChromaCb(unsigned short value) override;
    int SetCursorX(unsigned short value) override;
    int SetCursorY(unsigned short value) override;
    SrcSetStatusIF* GetAlphaSrcSetStatusIF() override { return m_pAlphaSrc.get(); }
    SrcSetStatusIF* GetFillSrcSetStatusIF() override { return m_pFillSrc.get(); }
    int SetAutoTransInProgress(unsigned char value) override;
    int SetIgnoreMETrans(unsigned char value) override;

    void SignalChange();

private:
    // Stores through the record's setter; -9989 without the record.
    template <class IF, class T>
    static int Forward(IF* record, int (IF::*setter)(T), T value);
    template <class IF, class T>
    int Immediate(IF* record, int (IF::*setter)(T), T value, eFrameListenerEvent event);
    template <class IF, class T>
    int Deferred(IF* record, int (IF::*setter)(T), T value, bool& changed);
    void Send(eFrameListenerEvent event, int value);
    void SendSources();

    ePanelType m_ePanel;
    int m_iEffectiveKeyType;
    int m_iKeyType;
    unsigned char m_ucKey;
    unsigned char m_ucME;
    bool m_bChanged = false;
    bool m_bTypeChanged = false;
    bool m_bChromaKeyModeChanged = false;
    bool m_bFillTypeChanged = false;
    bool m_bMatteChanged = false;
    bool m_bPSTModeChanged = false;
    bool m_bPGMModeChanged = false;
    bool m_bDVEModeChanged = false;
    bool m_bPIPModeChanged = false;
    bool m_bChromaColorChanged = false;
    std::unique_ptr<Src> m_pAlphaSrc;
    std::unique_ptr<Src> m_pFillSrc;
    bool m_bAlphaLastBtnChanged = false;
    bool m_bFillLastBtnChanged = false;
    KeySettings* m_pSettings;
    KeyStatus* m_pStatus;
};

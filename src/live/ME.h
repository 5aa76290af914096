#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/PanelTypes.h"
#include "live/Color.h"
#include "live/Output.h"
#include "model/ME.h"

#include <memory>

// The live transition stage of one bank. Settings changes are reported at once; the frame's transition state is
// gathered over a batch and reported when the bank closes it. Transitions themselves run in the frame, so the
// commands do nothing here.
class ME : public MESetIF, public FrameSubjectInterface, public MECmdIF, public MESetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventTransPos = 300;
    static constexpr eFrameListenerEvent kEventAutoTransInProgress = 302;
    static constexpr eFrameListenerEvent kEventTransInProgress = 304;
    static constexpr eFrameListenerEvent kEventTBarDead = 305;
    static constexpr eFrameListenerEvent kEventTransCurve = 306;
    static constexpr eFrameListenerEvent kEventTransTime = 307;
    static constexpr eFrameListenerEvent kEventTransType = 308;
    static constexpr eFrameListenerEvent kEventCLNOut = 316;
    static constexpr eFrameListenerEvent kEventWipeType = 350;
    static constexpr eFrameListenerEvent kEventWipeEdgeType = 351;
    static constexpr eFrameListenerEvent kEventWipeEdgeWidth = 352;
    static constexpr eFrameListenerEvent kEventWipeDirection = 353;
    static constexpr eFrameListenerEvent kEventWipeHPos = 354;
    static constexpr eFrameListenerEvent kEventWipeVPos = 355;
    static constexpr eFrameListenerEvent kEventWipeAspectRatioType = 356;
    static constexpr eFrameListenerEvent kEventWipeCustomAspectRatio = 357;

    // me is the bank's number among banks of its kind: 0 or 1 for the full banks, 0 for the half bank.
    ME(ePanelType panel, unsigned char me, MESettings* settings, MEStatus* status);
    ~ME() override;
    ME(const ME&) = delete;
    ME& operator=(const ME&) = delete;

    void StartChunk();
    void FinishChunk();

    int SetTransPos(unsigned short value) override;
    int SetCLNOut(eCLNOut value) override;
    int SetTransCurve(TransCurve value) override;
    int SetTransTime(unsigned short value) override;
    int SetTransType(TransType value) override;
    int SetWipeType(WipeType value) override;
    int SetWipeEdgeType(WipeEdgeType value) override;
    int SetWipeEdgeWidth(unsigned short value) override;
    int SetWipeDirection(WipeDirection value) override;
    int SetWipeHPos(int value) override;
    int SetWipeVPos(int value) override;
    int SetWipeAspectRatioType(eAspectRatio value) override;
    int SetWipeCustomAspectRatio(float value) override;
    ColorSetIF* GetWipeEdgeColorSetIF() override { return m_pWipeEdgeColor.get(); }
    OutputSetIF* GetPGMOutputSetIF() override { return m_pPGMOutput.get(); }
    OutputSetIF* GetPSTOutputSetIF() override { return m_pPSTOutput.get(); }
    OutputSetIF* GetCLNOutputSetIF() override { return m_pCLNOutput.get(); }

    int AutoTrans() override { return 0; }
    int Trans(unsigned short) override { return 0; }
    int Cut() override { return 0; }
    int SetTBarDead(bool) override { return 0; }
    ColorCmdIF* GetWipeEdgeColorCmdIF() override { return m_pWipeEdgeColor.get(); }
    OutputCmdIF* GetPGMOutputCmdIF() override { return m_pPGMOutput.get(); }
    OutputCmdIF* GetPSTOutputCmdIF() override { return m_pPSTOutput.get(); }
    OutputCmdIF* GetCLNOutputCmdIF() override { return m_pCLNOutput.get(); }

    int SetTransInProgress(unsigned char value) override;
    int SetAutoTransInProgress(unsigned char value) override;
    int SetTBarDead(unsigned char value) override;
    ColorSetStatusIF* GetWipeEdgeColorSetStatusIF() override { return m_pWipeEdgeColor.get(); }
    OutputSetStatusIF* GetPGMOutputSetStatusIF() override { return m_pPGMOutput.get(); }
    OutputSetStatusIF* GetPSTOutputSetStatusIF() override { return m_pPSTOutput.get(); }
    OutputSetStatusIF* GetCLNOutputSetStatusIF() override { return m_pCLNOutput.get(); }

    // The card reports the auto transitions of all its banks together before the banks finish their batches.
    bool IsAutoTransInProgressChanged() const { return m_bAutoTransInProgressChanged; }
    const MEStatus* GetStatus() const { return m_pStatus; }

    Color* GetWipeEdgeColor() { return m_pWipeEdgeColor.get(); }

private:
    // Stores through the settings record and, when it accepts the value, reports it at once.
    template <class T> int StoreAndNotify(int (MESetIF::*setter)(T), T value, eFrameListenerEvent event);
    int StoreStatus(int (MESetStatusIF::*setter)(unsigned char), unsigned char value, bool& changed);
    void SignalChange();

    ePanelType m_ePanel;
    unsigned char m_ucME;
    bool m_bTransInProgressChanged = false;
    bool m_bAutoTransInProgressChanged = false;
    bool m_bTBarDeadChanged = false;
    MESettings* m_pSettings;
    MEStatus* m_pStatus;
    std::unique_ptr<Color> m_pWipeEdgeColor;
    std::unique_ptr<Output> m_pPGMOutput;
    std::unique_ptr<Output> m_pPSTOutput;
    std::unique_ptr<Output> m_pCLNOutput;
};

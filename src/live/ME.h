/*
 * Offers the transition stage of a bank through separate interfaces for settings, commands and
 * status. A setting goes through StoreAndNotify into m_pSettings, and its event leaves within the
 * same call if the record took the value. A status value goes through StoreAndMark into m_pStatus
 * and raises a mark, which FinishChunk later clears while it reads the value back. The wipe-edge
 * colour and the outputs are owned children, and their getters hand out the same object under a
 * different interface each time.
 */
#pragma once

#include "foundation/PanelTypes.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "live/Output.h"
#include "model/ME.h"

#include <memory>

// The live transition stage of one bank. Settings changes are reported at once; the frame's transition state is
// marked whatever the record answers, so that the batch end always reports the frame's latest word, and is reported
// when the bank closes the batch. Transitions themselves run in the frame, so the commands do nothing here. Events
// start with the panel kind and the bank.
class ME : public MESetIF, public LiveEntity, public MECmdIF, public MESetStatusIF {
public:
    // The event number alone tells observers which value changed, because the text holds just the
    // panel, the bank and the value: SetTransPos(250) on bank 1 sends event 300 with the panel's
    // number followed by "1 250".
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

    // Both calls are passed on to the wipe-edge colour only; the three outputs are not touched by
    // them.
    void StartChunk();
    void FinishChunk();

    // A negative answer from the record goes back to the caller and sends no event. Setting the
    // same value twice sends two events, since nothing here compares it with the old one.
    int SetTransPos(unsigned short value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetTransPos, value, kEventTransPos);
    }
    int SetCLNOut(eCLNOut value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetCLNOut, value, kEventCLNOut);
    }
    int SetTransCurve(TransCurve value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetTransCurve, value, kEventTransCurve);
    }
    // The time and the type answer SYS_OK whatever the record says.
    int SetTransTime(unsigned short value) override;
    int SetTransType(TransType value) override;
    int SetWipeType(WipeType value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeType, value, kEventWipeType);
    }
    int SetWipeEdgeType(WipeEdgeType value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeEdgeType, value, kEventWipeEdgeType);
    }
    int SetWipeEdgeWidth(unsigned short value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeEdgeWidth, value, kEventWipeEdgeWidth);
    }
    int SetWipeDirection(WipeDirection value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeDirection, value, kEventWipeDirection);
    }
    int SetWipeHPos(int value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeHPos, value, kEventWipeHPos);
    }
    int SetWipeVPos(int value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeVPos, value, kEventWipeVPos);
    }
    int SetWipeAspectRatioType(eAspectRatio value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeAspectRatioType, value, kEventWipeAspectRatioType);
    }
    // The address keeps the default fraction format "%f", so 1.5 is reported as "1.500000".
    int SetWipeCustomAspectRatio(float value) override {
        return StoreAndNotify(m_pSettings, &MESetIF::SetWipeCustomAspectRatio, value, kEventWipeCustomAspectRatio);
    }
    // The children are built in the constructor and not replaced afterwards, so these pointers
    // stay valid as long as this object lives; callers must not delete them.
    ColorSetIF* GetWipeEdgeColorSetIF() override { return m_pWipeEdgeColor.get(); }
    OutputSetIF* GetPGMOutputSetIF() override { return m_pPGMOutput.get(); }
    OutputSetIF* GetPSTOutputSetIF() override { return m_pPSTOutput.get(); }
    OutputSetIF* GetCLNOutputSetIF() override { return m_pCLNOutput.get(); }

    int AutoTrans() override { return 0; }
    int Trans(unsigned short) override { return 0; }
    int Cut() override { return 0; }
    // This overload is the command and stores nothing; the unsigned char overload below records
    // the frame's state. The argument type picks between them, and a plain int is ambiguous when
    // called on an ME, so cast it.
    int SetTBarDead(bool) override { return 0; }
    ColorCmdIF* GetWipeEdgeColorCmdIF() override { return m_pWipeEdgeColor.get(); }
    OutputCmdIF* GetPGMOutputCmdIF() override { return m_pPGMOutput.get(); }
    OutputCmdIF* GetPSTOutputCmdIF() override { return m_pPSTOutput.get(); }
    OutputCmdIF* GetCLNOutputCmdIF() override { return m_pCLNOutput.get(); }

    // Besides its own mark, StoreAndMark calls SignalChange, which raises the batch mark and the
    // eChunkME post-check flag. Setting 1 and then 0 in one batch leaves one mark, so FinishChunk
    // reports once.
    int SetTransInProgress(unsigned char value) override {
        return StoreAndMark(m_pStatus, &MESetStatusIF::SetTransInProgress, value, m_bTransInProgressChanged,
                            LiveReport::Always);
    }
    int SetAutoTransInProgress(unsigned char value) override {
        return StoreAndMark(m_pStatus, &MESetStatusIF::SetAutoTransInProgress, value, m_bAutoTransInProgressChanged,
                            LiveReport::Always);
    }
    int SetTBarDead(unsigned char value) override {
        return StoreAndMark(m_pStatus, &MESetStatusIF::SetTBarDead, value, m_bTBarDeadChanged, LiveReport::Always);
    }
    ColorSetStatusIF* GetWipeEdgeColorSetStatusIF() override { return m_pWipeEdgeColor.get(); }
    OutputSetStatusIF* GetPGMOutputSetStatusIF() override { return m_pPGMOutput.get(); }
    OutputSetStatusIF* GetPSTOutputSetStatusIF() override { return m_pPSTOutput.get(); }
    OutputSetStatusIF* GetCLNOutputSetStatusIF() override { return m_pCLNOutput.get(); }

    // The card reports the auto transitions of all its banks together before the banks finish their batches.
    bool IsAutoTransInProgressChanged() const { return m_bAutoTransInProgressChanged; }
    // Reads the state as stored at this moment: a value set in the open batch shows here before
    // its event is sent.
    const MEStatus* GetStatus() const { return m_pStatus; }

    Color* GetWipeEdgeColor() { return m_pWipeEdgeColor.get(); }

private:
    // One mark for each status value, so that FinishChunk reports only what was set since the last
    // batch end. Taking these marks does not lower the separate batch mark behind IsChanged.
    bool m_bTransInProgressChanged = false;
    bool m_bAutoTransInProgressChanged = false;
    bool m_bTBarDeadChanged = false;
    // Neither record is owned; both must outlive this object, whose setters and batch end work
    // through them.
    MESettings* m_pSettings;
    MEStatus* m_pStatus;
    std::unique_ptr<Color> m_pWipeEdgeColor;
    std::unique_ptr<Output> m_pPGMOutput;
    std::unique_ptr<Output> m_pPSTOutput;
    std::unique_ptr<Output> m_pCLNOutput;
};

#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameSubject.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"
#include "live/MVRSetup.h"
#include "panel/MixerEffect.h"
#include "panel/PanelTimer.h"
#include "panel/TakenPresses.h"

#include <array>
#include <memory>

class CtrlMemSettings;
class FrameSettings;

// The two M/E rows (0 M/E 1, 1 M/E 2) and the only way in to them. It carries the modes that span both rows: M/E 2
// control (the one physical row drives M/E 2), M/E lock (a button or fader acts on both M/Es, their commands leaving
// as one document) and the lock-out of a row. The modes live in the system variables and the frame settings and are
// read afresh on every event. A read-out for a row of 2 or more answers M/E 1's state or the "none" answer.
//
// The members are virtual so that a test of the hub can stand in for the manager.
class MixerEffectMgr : public MixerEffectMgrLampsIF, public FrameObserverInterface {
public:
    // Without a sleep the rows' hold timers really sleep.
    explicit MixerEffectMgr(PanelTimer::Sleep sleep = {});
    ~MixerEffectMgr() override;
    MixerEffectMgr(const MixerEffectMgr&) = delete;
    MixerEffectMgr& operator=(const MixerEffectMgr&) = delete;

    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    virtual int ButtonEvent(int row, eMixerObj object, eButtonState state, int index);
    virtual int TBarEvent(int row, int value, bool first);
    int ButtonEvent3D(int row, eMixerObj object, eButtonState state, int index);
    int TBarEvent3D(int row, int otherRow, int value, bool first);
    int ButtonHeldEvent(int row, ePanelHoldBtnType kind, unsigned char index);
    // Both rows; part 0 the bus rows, 1 the transition sections, 2 both.
    virtual int SendInitData(tag_eSubPanel part, eHWUpdateType update);
    virtual int RegisterObservers();
    virtual void UnRegisterObservers();
    virtual int SetupInitState();
    virtual int HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller);

    virtual int GetPGMLastBtn(int me);
    virtual int GetPVWLastBtn(int me);
    virtual int GetKeyFillLastBtn(int me, int key);
    virtual int GetKeyCutLastBtn(int me, int key);
    virtual bool GetKeyFXArmState(int me, int key);
    virtual int GetBGARMMode(int me);
    virtual eTBARDirection GetTBarDirection(int me);
    // The records of the last preview button and of the preview bus's source; send false keeps them local.
    virtual int SetPVWLastBtn(int me, int button);
    virtual int SetPVWBusInfo(int me, const CtrlBusElement& source, bool send);

    virtual CtrlBusElement GetPGMBusInfo(int me) { return Row(me).GetPGMBusInfo(); }
    virtual CtrlBusElement GetPVWBusInfo(int me) { return Row(me).GetPVWBusInfo(); }
    virtual CtrlBusElement GetKeyFillBusInfo(int me, int key) { return Row(me).GetKeyFillBusInfo(key); }
    virtual CtrlBusElement GetKeyAlphaBusInfo(int me, int key) { return Row(me).GetKeyAlphaBusInfo(key); }
    CtrlBusElement GetKeyFillBusInfoRaw(int me, int key) { return Row(me).GetKeyFillBusInfoRaw(key); }
    eLEDValue GetProgramBusActiveBtnValue(int me) override { return Row(me).GetProgramBusActiveBtnValue(); }
    eLEDValue GetPreviewBusActiveBtnValue(int me) override { return Row(me).GetPreviewBusActiveBtnValue(); }
    eLEDValue GetKeyBusActiveBtnValue(int me, unsigned char key) override {
        return Row(me).GetKeyBusActiveBtnValue(key);
    }
    virtual bool GetKeyOnPGM(int me, int key) { return Row(me).GetKeyOnPGM(key); }
    virtual bool GetKeyOnPVW(int me, int key) { return Row(me).GetKeyOnPVW(key); }
    virtual bool GetBGArmState(int me) { return Row(me).GetBGARMMode() != 0; }

    virtual void SetKeyMatteUpdateSrcFlag(int me, unsigned char key, bool fromRequest);
    virtual int SetLockedOut(int me, bool locked);
    virtual int SetShiftLatching(bool latching);
    virtual int UpdateInputLCD() { return PanelRow().UpdateInputLCD(); }
    virtual int UpdateInputLCDColor() { return PanelRow().UpdateInputLCDColor(); }

    MixerEffect& GetRow(int row) { return Row(row); }

private:
    static constexpr int kRows = 2;
    static constexpr unsigned kBothRows = TakenPresses::RowBit(0) | TakenPresses::RowBit(1);
    // Row 2 or more reads row 0.
    MixerEffect& Row(int row) { return *m_Rows[row == 1 ? 1 : 0]; }
    // The row the panel drives: M/E 2 while M/E 2 control is available and the panel is on it.
    int PanelRowIndex(int row) const;
    MixerEffect& PanelRow() { return *m_Rows[static_cast<std::size_t>(PanelRowIndex(0))]; }
    bool RowLockedOut(int row) const;
    bool MELocked() const;
    int HandleME2Control();
    // A release on the rows (a mask) its press reached; both rows' commands leave as one document.
    int ReleaseOn(unsigned rows, eMixerObj object, eButtonState state, int index);
    // The event on both M/Es, in one document; a failure of either is the result.
    int BothRowsEvent(eMixerObj object, eButtonState state, int index);

    std::array<std::unique_ptr<MixerEffect>, kRows> m_Rows;
    TakenPresses m_TakenPresses;
    ObserverRegistrations m_Registrations{this};
};

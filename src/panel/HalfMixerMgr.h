#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"
#include "live/MVRSetup.h"
#include "panel/PanelTimer.h"
#include "panel/TakenPresses.h"

#include <memory>

class CtrlMemSettings;
class FrameSettings;
class HalfMixer;

// The half M/E (the program bank) with its transition section, as the panel hub drives it. There is one half M/E:
// an operation that names an instance acts only for instance 0 and gives the neutral answer for any other. While
// the program section is locked out ("PGMLockedOut") button and fader events are refused and the row stays dark.
//
// The members are virtual so that a test of the hub can stand in for the manager.
class HalfMixerMgr : public HalfMixerMgrLampsIF {
public:
    // Without a sleep the transition section's hold timers really sleep.
    explicit HalfMixerMgr(PanelTimer::Sleep sleep = {});
    ~HalfMixerMgr() override;
    HalfMixerMgr(const HalfMixerMgr&) = delete;
    HalfMixerMgr& operator=(const HalfMixerMgr&) = delete;

    virtual int ButtonEvent(int instance, eHalfMixerObj object, eButtonState state, int index);
    virtual int TBarEvent(int instance, int value, bool first);
    virtual int SendInitData(tag_eSubPanel part, eHWUpdateType update);
    virtual int RegisterObservers();
    virtual void UnRegisterObservers();
    virtual int SetupInitState();
    virtual int HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller);

    // Gated by the instance: anything but 0 answers -1 (last buttons) or 0 without asking the row.
    virtual int GetPGMLastBtn(int instance);
    virtual int GetPVWLastBtn(int instance);
    virtual int GetKeyFillLastBtn(int instance, int key);
    virtual int GetKeyCutLastBtn(int instance, int key);
    virtual bool GetKeyFXArmState(int instance, int key);
    virtual int GetBGARMMode(int instance);
    virtual eTBARDirection GetTBarDirection(int instance);
    // The preview button and source restored at start-up; send is not used.
    virtual int SetPVWLastBtn(int instance, int button);
    virtual int SetPVWBusInfo(int instance, const CtrlBusElement& source, bool send);

    // The argument is not used.
    virtual CtrlBusElement GetPGMBusInfo(int instance);
    virtual CtrlBusElement GetPVWBusInfo(int instance);
    virtual CtrlBusElement GetDSKFillBusInfo(int instance);
    virtual CtrlBusElement GetDSKAlphaBusInfo(int instance);
    virtual CtrlBusElement GetDSKFillBusInfoRaw(int instance);
    eLEDValue GetProgramBusActiveBtnValue() override;
    eLEDValue GetPreviewBusActiveBtnValue() override;
    eLEDValue GetKeyBusActiveBtnValue() override;
    virtual bool GetDSKOnPGM();
    virtual bool GetDSKOnPVW();
    virtual bool GetBGArmState();
    virtual bool GetDSKFXButtonState();
    virtual int GetExtDSKMode();

    virtual void SetKeyMatteUpdateSrcFlag(bool fromRequest);
    virtual int SetLockedOut(bool locked);
    virtual int SetShiftLatching(bool latching);
    virtual int UpdateInputLCD();
    virtual int UpdateInputLCDColor();

    HalfMixer& GetRow() { return *m_pRow; }

private:
    std::unique_ptr<HalfMixer> m_pRow;
    TakenPresses m_TakenPresses;
};

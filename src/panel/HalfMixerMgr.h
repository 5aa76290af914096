#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"
#include "live/MVRSetup.h"

class CtrlMemSettings;
class FrameSettings;

// The half M/E (the program bank) with its transition section, as the panel hub drives it. Not built yet: every
// member answers as a manager whose row shows nothing and takes events without acting; the section takes the
// members over as it is built.
class HalfMixerMgr : public HalfMixerMgrLampsIF {
public:
    HalfMixerMgr() = default;
    ~HalfMixerMgr() override = default;
    HalfMixerMgr(const HalfMixerMgr&) = delete;
    HalfMixerMgr& operator=(const HalfMixerMgr&) = delete;

    virtual int ButtonEvent(int /*instance*/, eHalfMixerObj /*object*/, eButtonState /*state*/, int /*index*/) {
        return SYS_OK;
    }
    virtual int TBarEvent(int /*instance*/, int /*value*/, bool /*first*/) { return SYS_OK; }
    virtual int SendInitData(tag_eSubPanel /*part*/, eHWUpdateType /*update*/) { return SYS_OK; }
    virtual int RegisterObservers() { return SYS_OK; }
    virtual int SetupInitState() { return SYS_OK; }
    virtual int HandlePresetRecall(FrameSettings* /*recalled*/, CtrlMemSettings* /*controller*/) { return SYS_OK; }

    virtual int GetPGMLastBtn() { return BUTTON_IDX_NONE; }
    virtual int GetPVWLastBtn() { return BUTTON_IDX_NONE; }
    virtual int GetKeyFillLastBtn() { return BUTTON_IDX_NONE; }
    virtual int GetKeyCutLastBtn() { return BUTTON_IDX_NONE; }
    virtual bool GetKeyFXArmState() { return false; }
    virtual int GetBGARMMode() { return 0; }
    virtual eTBARDirection GetTBarDirection() { return TBAR_DIRECTION_DOWN; }
    virtual int SetPVWLastBtn(int /*instance*/, int /*button*/) { return SYS_OK; }
    virtual int SetPVWBusInfo(int /*instance*/, const CtrlBusElement& /*source*/, bool /*send*/) { return SYS_OK; }

    virtual CtrlBusElement GetPGMBusInfo() { return CtrlBusElement(); }
    virtual CtrlBusElement GetPVWBusInfo() { return CtrlBusElement(); }
    virtual CtrlBusElement GetDSKFillBusInfo() { return CtrlBusElement(); }
    virtual CtrlBusElement GetDSKAlphaBusInfo() { return CtrlBusElement(); }
    virtual CtrlBusElement GetDSKFillBusInfoRaw() { return CtrlBusElement(); }
    eLEDValue GetProgramBusActiveBtnValue() override { return LED_DARK; }
    eLEDValue GetPreviewBusActiveBtnValue() override { return LED_DARK; }
    eLEDValue GetKeyBusActiveBtnValue() override { return LED_DARK; }
    virtual bool GetDSKOnPGM() { return false; }
    virtual bool GetDSKOnPVW() { return false; }
    virtual bool GetBGArmState() { return false; }
    virtual bool GetDSKFXButtonState() { return false; }
    virtual int GetExtDSKMode() { return 0; }

    virtual void SetKeyMatteUpdateSrcFlag(bool /*fromRequest*/) {}
    virtual int SetLockedOut(bool /*locked*/) { return SYS_OK; }
    virtual int SetShiftLatching(bool /*latching*/) { return SYS_OK; }
    virtual int UpdateInputLCD() { return SYS_OK; }
    virtual int UpdateInputLCDColor() { return SYS_OK; }
};

#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"
#include "live/MVRSetup.h"

class CtrlMemSettings;
class FrameSettings;

// The two M/E rows (M/E 0 and 1) with their transition sections, as the panel hub drives them. The rows are not
// built yet: every member answers as a manager whose rows show nothing (no buttons lit, buses unassigned, keys off
// air) and takes events without acting; the rows take the members over as they are built.
class MixerEffectMgr : public MixerEffectMgrLampsIF {
public:
    MixerEffectMgr() = default;
    ~MixerEffectMgr() override = default;
    MixerEffectMgr(const MixerEffectMgr&) = delete;
    MixerEffectMgr& operator=(const MixerEffectMgr&) = delete;

    virtual int ButtonEvent(int /*instance*/, eMixerObj /*object*/, eButtonState /*state*/, int /*index*/) {
        return SYS_OK;
    }
    virtual int TBarEvent(int /*instance*/, int /*value*/, bool /*first*/) { return SYS_OK; }
    // Both rows; part 0 the bus rows, 1 the transition sections, 2 both.
    virtual int SendInitData(tag_eSubPanel /*part*/, eHWUpdateType /*update*/) { return SYS_OK; }
    virtual int RegisterObservers() { return SYS_OK; }
    virtual int SetupInitState() { return SYS_OK; }
    virtual int HandlePresetRecall(FrameSettings* /*recalled*/, CtrlMemSettings* /*controller*/) { return SYS_OK; }

    virtual int GetPGMLastBtn(int /*me*/) { return BUTTON_IDX_NONE; }
    virtual int GetPVWLastBtn(int /*me*/) { return BUTTON_IDX_NONE; }
    virtual int GetKeyFillLastBtn(int /*me*/, int /*key*/) { return BUTTON_IDX_NONE; }
    virtual int GetKeyCutLastBtn(int /*me*/, int /*key*/) { return BUTTON_IDX_NONE; }
    virtual bool GetKeyFXArmState(int /*me*/, int /*key*/) { return false; }
    virtual int GetBGARMMode(int /*me*/) { return 0; }
    virtual eTBARDirection GetTBarDirection(int /*me*/) { return TBAR_DIRECTION_DOWN; }
    // The records of the last preview button and of the preview bus's source; send false keeps them local.
    virtual int SetPVWLastBtn(int /*me*/, int /*button*/) { return SYS_OK; }
    virtual int SetPVWBusInfo(int /*me*/, const CtrlBusElement& /*source*/, bool /*send*/) { return SYS_OK; }

    virtual CtrlBusElement GetPGMBusInfo(int /*me*/) { return CtrlBusElement(); }
    virtual CtrlBusElement GetPVWBusInfo(int /*me*/) { return CtrlBusElement(); }
    virtual CtrlBusElement GetKeyFillBusInfo(int /*me*/, int /*key*/) { return CtrlBusElement(); }
    virtual CtrlBusElement GetKeyAlphaBusInfo(int /*me*/, int /*key*/) { return CtrlBusElement(); }
    eLEDValue GetProgramBusActiveBtnValue(int /*me*/) override { return LED_DARK; }
    eLEDValue GetPreviewBusActiveBtnValue(int /*me*/) override { return LED_DARK; }
    eLEDValue GetKeyBusActiveBtnValue(int /*me*/, unsigned char /*key*/) override { return LED_DARK; }
    virtual bool GetKeyOnPGM(int /*me*/, int /*key*/) { return false; }
    virtual bool GetKeyOnPVW(int /*me*/, int /*key*/) { return false; }
    virtual bool GetBGArmState(int /*me*/) { return false; }

    virtual void SetKeyMatteUpdateSrcFlag(int /*me*/, unsigned char /*key*/, bool /*fromRequest*/) {}
    virtual int SetLockedOut(int /*me*/, bool /*locked*/) { return SYS_OK; }
    virtual int SetShiftLatching(bool /*latching*/) { return SYS_OK; }
    virtual int UpdateInputLCD() { return SYS_OK; }
    virtual int UpdateInputLCDColor() { return SYS_OK; }
};

#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"

class CtrlMemSettings;
class FrameSettings;

// The aux section (instance 0), as the panel hub drives it. Not built yet: every member answers as a section
// whose outputs carry nothing and are not selected, and takes events without acting.
class AuxPanel {
public:
    explicit AuxPanel(int instance) : m_iInstance(instance) {}
    virtual ~AuxPanel() = default;
    AuxPanel(const AuxPanel&) = delete;
    AuxPanel& operator=(const AuxPanel&) = delete;

    int GetInstance() const { return m_iInstance; }
    virtual int ButtonEvent(eAUXObj /*object*/, eButtonState /*state*/, int /*index*/) { return SYS_OK; }
    virtual int SendInitData(eHWUpdateType /*update*/) { return SYS_OK; }
    virtual int RegisterObservers() { return SYS_OK; }
    virtual int HandlePresetRecall(FrameSettings* /*recalled*/, CtrlMemSettings* /*controller*/) { return SYS_OK; }
    virtual int SetShiftBtnLatched(bool /*latching*/) { return SYS_OK; }

    // Aux outputs 0 to 29.
    virtual CtrlBusElement GetAUXOutputInfo(int /*out*/) { return CtrlBusElement(); }
    virtual CtrlBusElement GetAUXPreviewOutputInfo(int /*out*/) { return CtrlBusElement(); }
    virtual eLEDValue GetAUXPreviewActiveBtnValue(int /*out*/) { return LED_DARK; }
    virtual int GetAUXLastBtn(int /*out*/) { return BUTTON_IDX_NONE; }
    virtual unsigned short GetAUXTransTime(int /*out*/) { return 65535; }
    virtual bool AUXOutIsSelected(int /*out*/) { return false; }
    virtual int AUXOutSelected(int /*out*/) { return SYS_OK; }
    virtual int SetAuxMultiSelectModeChanged(bool /*on*/) { return SYS_OK; }
    virtual int GetSelectedRemotePanelButtonFromAuxOut(int /*out*/, int* /*button*/) { return SYS_OK; }
    virtual int SendRemoteAuxInputChange(int /*out*/, const CtrlBusElement& /*source*/, int /*button*/) {
        return SYS_OK;
    }
    virtual int SendRemoteAuxInputButtonPush(int /*out*/, int /*button*/) { return SYS_OK; }
    virtual bool isAuxMixer(int /*out*/) { return true; }

private:
    int m_iInstance;
};

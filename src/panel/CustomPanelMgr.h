#pragma once

#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"

// The stand-alone custom button section, as the panel hub drives it. Not built yet: it takes events without
// acting.
class CustomPanelMgr {
public:
    CustomPanelMgr() = default;
    virtual ~CustomPanelMgr() = default;
    CustomPanelMgr(const CustomPanelMgr&) = delete;
    CustomPanelMgr& operator=(const CustomPanelMgr&) = delete;

    virtual int ButtonEvent(eCustomObj /*object*/, eButtonState /*state*/, int /*index*/) { return SYS_OK; }
    // Only instance 0 is resent.
    virtual int SendInitData(int /*instance*/, eHWUpdateType /*update*/) { return SYS_OK; }
    virtual int RegisterObservers() { return SYS_OK; }
};

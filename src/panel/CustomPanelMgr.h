#pragma once

#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"

#include <memory>

class CustomPanel;

// The stand-alone custom button section as the panel hub drives it: custom bus 0, eight buttons on the ZRV-530
// panel (twelve on the ZRV-560 panel). The members are virtual so that the hub's tests can stand in for it.
class CustomPanelMgr {
public:
    CustomPanelMgr();
    virtual ~CustomPanelMgr();
    CustomPanelMgr(const CustomPanelMgr&) = delete;
    CustomPanelMgr& operator=(const CustomPanelMgr&) = delete;

    // Object 0 and a button up to 11; -9994 otherwise.
    virtual int ButtonEvent(eCustomObj object, eButtonState state, int index);
    // Only instance 0 is resent.
    virtual int SendInitData(int instance, eHWUpdateType update);
    virtual int RegisterObservers();
    virtual void UnRegisterObservers();
    CustomPanel* GetPanel() { return m_pPanel.get(); }

private:
    std::unique_ptr<CustomPanel> m_pPanel;
};

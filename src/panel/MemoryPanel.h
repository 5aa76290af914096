#pragma once

#include "foundation/PanelEnums.h"
#include "foundation/SysErrors.h"

// The memory keypad (instance 0), as the panel hub drives it. Not built yet: it takes events without acting.
class MemoryPanel {
public:
    explicit MemoryPanel(int instance) : m_iInstance(instance) {}
    virtual ~MemoryPanel() = default;
    MemoryPanel(const MemoryPanel&) = delete;
    MemoryPanel& operator=(const MemoryPanel&) = delete;

    int GetInstance() const { return m_iInstance; }
    virtual int ButtonEvent(eEMEMObj /*object*/, eButtonState /*state*/, int /*index*/) { return SYS_OK; }
    virtual int SendInitData(eHWUpdateType /*update*/) { return SYS_OK; }
    virtual int RegisterObservers() { return SYS_OK; }
    // A recall asked for by a custom button or a remote client.
    virtual int RemotePresetRecallSetup(unsigned /*memory*/) { return SYS_OK; }

private:
    int m_iInstance;
};

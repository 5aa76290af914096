#pragma once

#include "foundation/ControllerInterface.h"

// The GUI's controller interface: every set and read goes to the program's Frame, which main creates before it
// hands this object to the GUI.
class FrameController : public IControllerInterface {
public:
    FrameController() = default;
    // Tests and tools may aim it at another Frame-like target; null means the program's Frame.
    explicit FrameController(IControllerInterface* target) : m_pTarget(target) {}
    ~FrameController() override = default;

    void SetValue(QString device, QString property, QVariant value) override;
    void GetValue(QString device, QString property, QVariant* value) override;

private:
    IControllerInterface* Target() const;

    IControllerInterface* m_pTarget = nullptr;
};

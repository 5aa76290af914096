#include "frame/FrameController.h"

#include "frame/Frame.h"

IControllerInterface* FrameController::Target() const {
    if (m_pTarget != nullptr)
        return m_pTarget;
    return GetFrame();
}

void FrameController::SetValue(QString device, QString property, QVariant value) {
    // Without a Frame (only before start-up builds it) there is nothing to set.
    if (IControllerInterface* target = Target())
        target->SetValue(device, property, value);
}

void FrameController::GetValue(QString device, QString property, QVariant* value) {
    if (IControllerInterface* target = Target())
        target->GetValue(device, property, value);
}

/*
 * Passes calls from pages on to the window that GetGUIControl returns, so that pages need not know
 * its class. Without a window the calls do nothing or return null. Values on their way to the
 * controller go through FrameSetValue, which lets one set through at a time. The hardware type
 * kept here decides which panel buttons count as present.
 */
#include "gui/shell/DUZUtilities.h"

#include "foundation/ControllerInterface.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"

#include <QWidget>

namespace {

// Set while a GUI set is inside the controller. GUI thread only: it guards against re-entry from events that the
// window processes while the controller works, not against other threads.
bool bProcessSetValue = false;
// The property of the set under way, for the report of a dropped one.
QString sPropertyInProgress;

// Holds until setZRVHWType is called.
eCtrlHWType m_eCtrlHWType = CTRL_HW_ZRV530;

} // namespace

// Casts across from the interface to the widget side of the same object; null comes back when
// there is no window or it is not a QWidget.
QWidget* DUZUtilities::GetTouchScreenWindowObj() {
    return dynamic_cast<QWidget*>(GetGUIControl());
}

void DUZUtilities::FrameSetValue(const QString& device, const QString& property, const QVariant& value) {
    IGuiControlInterface* window = GetGUIControl();
    if (window == nullptr)
        return;
    // A nested set is reported and dropped, not queued, and the caller is not told.
    if (bProcessSetValue) {
        ErrorPrintf("DUZUtilities::FrameSetValue: %s (%s, %s) dropped while %s is being set",
                    property.toStdString().c_str(), device.toStdString().c_str(),
                    value.toString().toStdString().c_str(), sPropertyInProgress.toStdString().c_str());
        return;
    }
    // Nothing from here to the reset below may return early, or later sets would all be dropped.
    bProcessSetValue = true;
    sPropertyInProgress = property;
    if (IControllerInterface* controller = window->GetFrameControlInterface())
        controller->SetValue(device, property, value);
    sPropertyInProgress.clear();
    bProcessSetValue = false;
}

// The opposite direction to FrameSetValue, without its guard, so a change can be passed on while a
// set is under way.
void DUZUtilities::FrameValueChanged(const QString& device, const QString& property, const QVariant& value) {
    if (IGuiControlInterface* window = GetGUIControl())
        window->FrameValueChanged(device, property, value);
}

void DUZUtilities::ShowMenu(const QString& menu, const QStringList* parameters) {
    if (IGuiControlInterface* window = GetGUIControl())
        window->ShowMenu(menu, parameters);
}

// Reads both texts as Latin-1; other characters need the QString overload.
void DUZUtilities::ShowGlobalMessage(const char* message, const char* title, int severity, bool showCloseButton) {
    ShowGlobalMessage(QString::fromLatin1(message), QString::fromLatin1(title), severity, showCloseButton);
}

void DUZUtilities::ShowGlobalMessage(const QString& message, const QString& title, int severity,
                                     bool showCloseButton) {
    if (IGuiControlInterface* window = GetGUIControl())
        window->ShowGlobalMessage(message, title, severity, showCloseButton);
}

void DUZUtilities::HideGlobalMessage() {
    if (IGuiControlInterface* window = GetGUIControl())
        window->HideGlobalMessage();
}

QWidget* DUZUtilities::GetGlobalPopup() {
    IGuiControlInterface* window = GetGUIControl();
    return window != nullptr ? window->GetGlobalPopup() : nullptr;
}

QWidget* DUZUtilities::GetTopLevelPopup() {
    IGuiControlInterface* window = GetGUIControl();
    return window != nullptr ? window->GetTopLevelPopup() : nullptr;
}

void DUZUtilities::HideTopLevelMessage() {
    if (IGuiControlInterface* window = GetGUIControl())
        window->HideTopLevelMessage();
}

QString GetProductName() {
    return IsDalvex() ? QStringLiteral("ZRV-5104 GUI") : QStringLiteral("ZRV-GUI");
}

eCtrlHWType getZRVHWType() {
    return m_eCtrlHWType;
}

void setZRVHWType(eCtrlHWType type) {
    m_eCtrlHWType = type;
}

// Numbers 62 to 70 are refused on both types, and 21 to 60 on CTRL_HW_ZRV530 as well. So 20, 61
// and 71 pass on both, while 21 passes on CTRL_HW_ZRV560 alone. Other hardware types refuse every
// button.
bool isButtonValidForZRVHWType(eButtonNumIdxType button) {
    const bool missingOnBoth = button >= 62 && button <= 70;
    switch (m_eCtrlHWType) {
    case CTRL_HW_ZRV530:
        return !(button >= 21 && button <= 60) && !missingOnBoth;
    case CTRL_HW_ZRV560:
        return !missingOnBoth;
    default:
        return false;
    }
}

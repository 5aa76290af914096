#include "gui/kit/DUZUtilities.h"

#include "foundation/ControllerInterface.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/GuiControl.h"
#include "gui/kit/VerticalToolBar.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include <atomic>

namespace {

// Set while a GUI set is inside the controller. Sets come from the GUI thread and from worker threads (backup and
// restore), so taking the flag is one atomic step: of two callers at the same moment exactly one goes through.
std::atomic_flag g_setValueInProgress = ATOMIC_FLAG_INIT;

eCtrlHWType m_eCtrlHWType = CTRL_HW_ZRV530;

} // namespace

QWidget* DUZUtilities::GetTouchScreenWindowObj() {
    return dynamic_cast<QWidget*>(GetGUIControl());
}

VerticalToolBar* DUZUtilities::GetVerticalToolBar() {
    // The window lives above this library: its property hands the column over without an upward edge.
    QWidget* window = GetTouchScreenWindowObj();
    return window != nullptr ? window->property("verticalToolBar").value<VerticalToolBar*>() : nullptr;
}

void DUZUtilities::FrameSetValue(const QString& device, const QString& property, const QVariant& value) {
    IGuiControlInterface* window = GetGUIControl();
    if (window == nullptr)
        return;
    // The guard against re-entry: a set issued while another is inside the controller (a page reacting to a value
    // reported during the set, or the backup worker at the same moment) is dropped without a word.
    if (g_setValueInProgress.test_and_set())
        return;
    if (IControllerInterface* controller = window->GetFrameControlInterface()) {
        // Told first: a value the controller reports back at once answers it.
        window->FrameValueSent(device, property);
        controller->SetValue(device, property, value);
    }
    g_setValueInProgress.clear();
}

void DUZUtilities::FrameValueChanged(const QString& device, const QString& property, const QVariant& value) {
    if (IGuiControlInterface* window = GetGUIControl())
        window->FrameValueChanged(device, property, value);
}

void DUZUtilities::ShowMenu(const QString& menu, const QStringList* parameters) {
    if (IGuiControlInterface* window = GetGUIControl())
        window->ShowMenu(menu, parameters);
}

void DUZUtilities::ShowGlobalMessage(const char* message, const char* title, int severity, bool showCloseButton) {
    ShowGlobalMessage(QString::fromUtf8(message), QString::fromUtf8(title), severity, showCloseButton);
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

void DUZUtilities::SetActiveScreen(const QVariant& title) {
    // The pages live above this library: the window's property reaches them without an upward edge.
    if (QWidget* window = GetTouchScreenWindowObj())
        window->setProperty("activeScreen", title);
}

void DUZUtilities::SetPageTitle(const QString& text) {
    if (QWidget* window = GetTouchScreenWindowObj())
        window->setProperty("pageTitle", text);
}

QString GetProductName() {
    return IsDalvex() ? QStringLiteral("ZRV-5104 GUI") : QStringLiteral("ZRV-GUI");
}

bool IsRunningOnBench() {
    const QStringList arguments = QCoreApplication::arguments();
    return !arguments.isEmpty() && arguments.first().section(QLatin1Char('/'), -1) == QLatin1String("DUZ");
}

eCtrlHWType getZRVHWType() {
    return m_eCtrlHWType;
}

void setZRVHWType(eCtrlHWType type) {
    m_eCtrlHWType = type;
}

bool isButtonValidForZRVHWType(eButtonNumIdxType button) {
    return ButtonExistsOnHWType(m_eCtrlHWType, button);
}

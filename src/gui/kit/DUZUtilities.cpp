#include "gui/kit/DUZUtilities.h"

#include "foundation/ControllerInterface.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/GuiControl.h"
#include "gui/kit/VerticalToolBar.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

// The sets made while another is inside the controller (a page answering a value reported during the set, an event
// processed meanwhile), sent in their order once it has returned. Used on the GUI thread only.
class PendingSets {
public:
    struct Set {
        QString device;
        QString property;
        QVariant value;
    };
    bool busy() const { return m_busy; }
    void add(Set set) { m_sets.push_back(std::move(set)); }
    // Runs send for the first set and then for every set added meanwhile, in order.
    template <typename Send>
    void drain(Set first, const Send& send) {
        m_busy = true;
        send(first);
        while (!m_sets.empty()) {
            Set next = std::move(m_sets.front());
            m_sets.pop_front();
            send(next);
        }
        m_busy = false;
    }

private:
    bool m_busy = false;
    std::deque<Set> m_sets;
};

PendingSets g_pendingSets;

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
    // The window and its pages are used on its own thread only: a set made on another goes there and is sent in turn.
    if (auto* owner = dynamic_cast<QObject*>(window); owner != nullptr && owner->thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(
            owner, [device, property, value] { FrameSetValue(device, property, value); }, Qt::QueuedConnection);
        return;
    }
    if (g_pendingSets.busy()) {
        g_pendingSets.add({device, property, value});
        return;
    }
    g_pendingSets.drain({device, property, value}, [](const PendingSets::Set& set) {
        // Found again for each set: one that went before may have ended the window or its controller.
        IGuiControlInterface* gui = GetGUIControl();
        IControllerInterface* controller = gui != nullptr ? gui->GetFrameControlInterface() : nullptr;
        if (controller == nullptr)
            return;
        // Told first: a value the controller reports back at once answers it.
        gui->FrameValueSent(set.device, set.property);
        controller->SetValue(set.device, set.property, set.value);
    });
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

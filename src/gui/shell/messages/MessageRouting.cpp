/*
 * Turns two properties of the frame into notices in the main window's global and top-level message
 * windows. The entry point at the end checks the panel lock and both windows, then hands the value
 * to the handler for its property. The handlers share the global window's owner property: the
 * initialising notice is marked with it, and later values read it to decide whether the message
 * showing is one they may take down.
 */
#include "gui/shell/messages/MessageRouting.h"

#include "foundation/ControllerInterface.h"
#include "foundation/PropertyNames.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QStringList>
#include <QVariant>

namespace {

const QString kFrameStatusOwner = QString(prop::FrameStatus);
const QString kFrameNoticeTitlePrefix = QStringLiteral("ZRV-5300 ");
const QString kProcessingMessage = QStringLiteral("Waiting for processing to complete...");

enum FrameStatusValue : unsigned { kFrameInitializing = 0, kFrameProcessing = 2 };
enum FrameConnectionState : unsigned { kFrameConnectionLost = 0, kFrameConnectionUp = 1 };

// Without a controller, or without a valid answer from it, the panel counts as unlocked and
// notices are routed.
bool userPanelLocked(IMessageRoutingWindow& window) {
    IControllerInterface* controller = window.GetFrameControlInterface();
    if (controller == nullptr)
        return false;
    QVariant answer;
    controller->GetValue(QString(), QString(prop::HWUserPanelLock), &answer);
    return answer.isValid() && answer.toString() == QLatin1String(propword::LOCK_ON);
}

void routeFrameStatus(IMessageRoutingWindow& window, MessageWindow& global, MessageWindow& topLevel, unsigned status) {
    switch (status) {
    case kFrameInitializing:
        if (global.isVisible())
            window.HideGlobalMessage();
        global.display(QStringLiteral("Waiting for initialization to complete..."),
                       kFrameNoticeTitlePrefix + QStringLiteral("Initializing"), eSeverityNoteBusy, true);
        // Must follow display(), which clears the owner while it resets the window.
        global.setOwnerProperty(kFrameStatusOwner);
        break;
    case kFrameProcessing:
        // Already up: showing it again would reset it.
        if (!topLevel.isVisible()) {
            topLevel.display(kProcessingMessage, kFrameNoticeTitlePrefix + QStringLiteral("Processing"),
                             eSeverityNoteBusy, true);
            topLevel.raise();
        }
        break;
    // Every other status ends the waiting. The global window is hidden only when the status notice
    // owns it, so another owner's message stays up.
    default:
        window.HideTopLevelMessage();
        if (global.ownerProperty() == kFrameStatusOwner)
            window.HideGlobalMessage();
        break;
    }
}

void routeFrameConnection(IMessageRoutingWindow& window, MessageWindow& global, const QString& value) {
    // The state is the second field: "1 1" is up, "1 0" is lost, and a single field is ignored.
    // Empty parts are kept, so a double space makes the second field empty, which reads as 0.
    const QStringList parts = value.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return;
    // A state that is not a number counts as lost.
    switch (parts.at(1).toUInt()) {
    case kFrameConnectionUp:
        // The connection ends a notice that someone owns, such as the initialising one.
        if (!global.ownerProperty().isEmpty())
            window.HideGlobalMessage();
        break;
    // The reverse of the case above: a lost connection takes down a message without an owner and
    // leaves an owned notice alone.
    case kFrameConnectionLost:
        if (global.isVisible() && global.ownerProperty().isEmpty())
            window.HideGlobalMessage();
        break;
    default:
        break;
    }
}

} // namespace

void MessageRouting::handleMessageWindowDisplay(IMessageRoutingWindow& window, const QString&, const QString& property,
                                                const QString& value) {
    if (userPanelLocked(window))
        return;
    MessageWindow* global = window.GetGlobalPopup();
    MessageWindow* topLevel = window.GetTopLevelPopup();
    if (global == nullptr || topLevel == nullptr)
        return;
    if (property == QLatin1String(prop::FrameStatus)) {
        bool isNumber = false;
        // A text that is no number converts to 0, the initialising status, so the flag is needed
        // to ignore it.
        const unsigned status = value.toUInt(&isNumber);
        if (isNumber)
            routeFrameStatus(window, *global, *topLevel, status);
    } else if (property == QLatin1String(prop::FrameConnection)) {
        routeFrameConnection(window, *global, value);
    }
}

#pragma once

#include <QString>

class IControllerInterface;
class MessageWindow;

// What the routing of the frame's notices needs of the main window: its controller, to ask for the panel lock,
// and its global and top-level message windows. The main window implements it.
class IMessageRoutingWindow {
public:
    virtual ~IMessageRoutingWindow() = default;
    virtual IControllerInterface* GetFrameControlInterface() = 0;
    virtual MessageWindow* GetGlobalPopup() = 0;
    virtual MessageWindow* GetTopLevelPopup() = 0;
    // Both hide without resetting the window, so its owner property survives.
    virtual void HideGlobalMessage() = 0;
    virtual void HideTopLevelMessage() = 0;
};

// Puts up, and takes down, the frame's waiting notices ("FrameStatus") and the ones its connection ends
// ("FrameConnection"); does nothing while the hardware panel's user lock is on.
namespace MessageRouting {

void handleMessageWindowDisplay(IMessageRoutingWindow& window, const QString& device, const QString& property,
                                const QString& value);

} // namespace MessageRouting

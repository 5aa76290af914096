#pragma once

#include <QString>
#include <QVariant>

// The controller's door into the GUI; the touch-screen window implements it.
class IGuiControlInterface {
public:
    virtual ~IGuiControlInterface() = default;
    // One property change for the GUI's cache and screens. Callable from any thread: the GUI moves the work onto its
    // own thread.
    virtual void FrameValueChanged(QString device, QString property, QVariant value) = 0;
    // A message window with a text and a title; kind 6 is the waiting message, 7 progress, 13 an error. A window
    // that has no message box ignores it.
    virtual void ShowMessage(const char* /*text*/, const char* /*title*/, int /*kind*/) {}
};

// The registered GUI, or null while no window exists; callers then send nothing.
IGuiControlInterface* GetGUIControl();
// The window registers itself when it is built and passes null before it goes.
void SetGUIControl(IGuiControlInterface* gui);

// One property change for the registered GUI; nothing while no window exists.
void SendToGUI(const QString& device, const QString& property, const QVariant& value);

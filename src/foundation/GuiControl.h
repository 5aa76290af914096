#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

class IControllerInterface;
class QWidget;

// The controller's door into the GUI; the touch-screen window implements it.
class IGuiControlInterface {
public:
    virtual ~IGuiControlInterface() = default;
    // One property change for the GUI's cache and screens. Callable from any thread: the GUI moves the work onto its
    // own thread.
    virtual void FrameValueChanged(QString device, QString property, QVariant value) = 0;
    // A message window with a text and a title; kind 6 is the waiting message, 7 progress, 13 an error. A window
    // that has no message box ignores it. Every C-string text the GUI is handed is UTF-8, as this tree's sources
    // and Qt's own strings are; Latin-1 would garble any character past ASCII.
    virtual void ShowMessage(const char* /*text*/, const char* /*title*/, int /*kind*/) {}

    // The controller the window sends its property sets to; none until start-up hands it over.
    virtual void SetFrameControlInterface(IControllerInterface* /*controller*/) {}
    virtual IControllerInterface* GetFrameControlInterface() { return nullptr; }
    // The GUI's own set of a value, told just before it goes to the controller; a window that keeps no account of
    // what it sent ignores it.
    virtual void FrameValueSent(const QString& /*device*/, const QString& /*property*/) {}
    // Opens a menu by its title on the GUI thread, with optional parameters.
    virtual void ShowMenu(const QString& /*menu*/, const QStringList* /*parameters*/) {}
    // The global message window: message, title, severity (its button set and legend) and whether it has a close
    // button; and the top-level message window. A window without them ignores these and answers null.
    virtual void ShowGlobalMessage(const QString& /*message*/, const QString& /*title*/, int /*severity*/,
                                   bool /*closeButton*/) {}
    virtual void HideGlobalMessage() {}
    virtual QWidget* GetGlobalPopup() { return nullptr; }
    virtual QWidget* GetTopLevelPopup() { return nullptr; }
    virtual void HideTopLevelMessage() {}
    // Panel input the touch screen acts on: a knob turned by a signed number of detents, the joystick, and the
    // half M/E's lock-out. A window without these ignores them.
    virtual int KnobEvent(int /*knob*/, int /*delta*/) { return 0; }
    virtual int JoystickEvent(int /*x*/, int /*y*/, int /*z*/) { return 0; }
    virtual void PGMLockedOut(bool /*locked*/) {}
    // A user-defined aux list changed: one button (0-19) or, with -1, the whole list; or its name.
    virtual void UDListMappingChanged(int /*list*/, int /*button*/) {}
    virtual void UDListNameChanged(int /*list*/, const QString& /*name*/) {}
    // A remote panel reported its master controller; isMaster when that is this controller (or none is named).
    virtual void RemotePanelMasterIpChanged(QString /*panel*/, QString /*master*/, bool /*isMaster*/) {}

    // The same message from standard strings.
    virtual void ShowMessage(const std::string& text, const std::string& title, int kind) {
        ShowMessage(text.c_str(), title.c_str(), kind);
    }
    // Called once before the event loop starts; no file finder is made in this build.
    virtual void CreateFileFinderObject() {}
};

// The registered GUI, or null while no window exists; callers then send nothing.
IGuiControlInterface* GetGUIControl();
// The window registers itself when it is built and passes null before it goes.
void SetGUIControl(IGuiControlInterface* gui);

// One property change for the registered GUI; nothing while no window exists.
void SendToGUI(const QString& device, const QString& property, const QVariant& value);

// A change the operator made is in force but its file could not be written: said as an error, never as saved. `what`
// names the change ("Shot box 3", "The all-transition selection").
void SayChangeNotSaved(const std::string& what);

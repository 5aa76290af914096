#pragma once

#include "foundation/PanelEnums.h"
#include "foundation/SBCDataInterface.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class VerticalToolBar;

// How every screen reaches the main window and through it the controller. No state of its own: each call finds the
// window (the registered GUI) anew, and before there is one the calls do nothing and answer null.
class DUZUtilities {
public:
    DUZUtilities() = delete;

    static QWidget* GetTouchScreenWindowObj();
    // The window's main-menu column; null while there is no window.
    static VerticalToolBar* GetVerticalToolBar();

    // The GUI's one door out: sends the triple to the controller and returns when it has handled it (the page's
    // setFrameValue and the window's FrameSetValue forward here). A set made while another one is inside the
    // controller (a page answering a value reported during it, an event processed meanwhile) is sent once that one
    // has returned, in the order made; a set made on another thread is handed to the window's thread and sent there
    // in turn. One before the window or its controller exists is dropped.
    static void FrameSetValue(const QString& device, const QString& property, const QVariant& value);
    static void FrameValueChanged(const QString& device, const QString& property, const QVariant& value);
    static void ShowMenu(const QString& menu, const QStringList* parameters);
    // Shows the menu page whose title is the value's text.
    static void SetActiveScreen(const QVariant& title);
    // The text of the window's page-title bar.
    static void SetPageTitle(const QString& text);

    // severity: the message window's kind (its buttons and legend).
    static void ShowGlobalMessage(const char* message, const char* title, int severity, bool showCloseButton);
    static void ShowGlobalMessage(const QString& message, const QString& title, int severity, bool showCloseButton);
    static void HideGlobalMessage();
    static QWidget* GetGlobalPopup();
    static QWidget* GetTopLevelPopup();
    static void HideTopLevelMessage();
};

// "ZRV-5104 GUI" in the Dalvex-compatible configuration (always, here), else "ZRV-GUI".
QString GetProductName();
// Whether the program was started under the base name "DUZ", the bench name: it then runs without a frame (the full
// menu always, no restart requested, frame software from this machine, modes applied as they are sent).
bool IsRunningOnBench();
eCtrlHWType getZRVHWType();
void setZRVHWType(eCtrlHWType type);
// Whether the bus button exists on the current hardware: type 0 lacks 21-60 and 62-70, type 1 lacks 62-70, any
// other type has none.
bool isButtonValidForZRVHWType(eButtonNumIdxType button);

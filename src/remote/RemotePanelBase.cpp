/*
 * Passes a panel's new working name to the GUI as a changed property value and delegates the
 * wiring of a panel object's requests to the server's connect function.
 */
#include "remote/RemotePanelBase.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "remote/HttpRemotePanelSvr.h"

void RemotePanelBase::notifyGuiWorkingNameChange(QString ip, QString name) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(ip, QString(prop::REMOTE_PanelWorkingName), name);
    DebugPrintf("notifyGUINameChange: \"%s\" \"%s\"", qPrintable(ip), qPrintable(name));
}

void RemotePanelBase::connectToHttpServer(CHttpRemoteSvr* svr) {
    connectPanelToHttpServer(this, svr);
}

#include "remote/RemotePanelBase.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"

void RemotePanelBase::notifyGuiWorkingNameChange(QString ip, QString name) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(ip, QStringLiteral("REMOTE_PanelWorkingName"), name);
    DebugPrintf("notifyGUINameChange: \"%s\" \"%s\"\r\n", qPrintable(ip), qPrintable(name));
}

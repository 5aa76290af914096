#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/SysErrors.h"

#include <QString>

// The remote-panel translator as the controller sees it: the property setter hands it panel assignments and
// user-list changes, and the model-to-GUI bridge hands it the model events the remote panels follow the way the
// touch screen does. The remote-panel layer implements it and registers itself; until then nothing reaches it.
class RemotePanelTranslatorIF {
public:
    virtual ~RemotePanelTranslatorIF() = default;
    // Type 0 an aux panel, 1 a custom panel, assigned to aux output number aux; type -1 releases the panel.
    virtual void handleRemotePanelAssigment(QString /*panel*/, int /*type*/, int /*aux*/) {}
    virtual void handleUserDefinedChange(QString /*panel*/, int /*list*/) {}
    // A button (0-19) of user-defined aux list 0-3 changed, or with -1 the whole list.
    virtual void handleUserDefinedMappingChanged(int /*list*/, int /*button*/) {}
    // Custom bus 0 to 12 was renamed.
    virtual void handleCustomListNameChange(int /*bus*/, const QString& /*name*/) {}
    // The event and its unchanged text, for the aux and then the custom remote panels.
    virtual int ProcessObserverUpdate(eFrameListenerEvent /*event*/, char* /*text*/) { return 0; }
    // The system-wide save writes, and a factory reset erases, the remote-panel list's file through the list's owner,
    // under the list's lock.
    virtual int saveRemotePanelsNV() { return SYS_MISSING_IF; }
    virtual int deleteRemotePanelsNV() { return SYS_MISSING_IF; }
};

// The registered translator, or null while there is none.
RemotePanelTranslatorIF* getRemotePanelTranslator();
void SetRemotePanelTranslator(RemotePanelTranslatorIF* translator);

#pragma once

#include <QString>

// What the property setter asks of the remote-panel translator, which lives above the controller core and registers
// itself here when it is built.
class RemotePanelTranslatorIF {
public:
    virtual ~RemotePanelTranslatorIF() = default;
    // Type 0 an aux panel, 1 a custom panel, assigned to aux output number aux; type -1 releases the panel.
    virtual void handleRemotePanelAssigment(QString panel, int type, int aux) = 0;
    virtual void handleUserDefinedChange(QString panel, int list) = 0;
};

// The registered translator, or null while there is none.
RemotePanelTranslatorIF* getRemotePanelTranslator();
void setRemotePanelTranslator(RemotePanelTranslatorIF* translator);

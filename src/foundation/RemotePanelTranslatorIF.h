#pragma once

#include "foundation/FrameSubject.h"

// The remote-panel translator as the model-to-GUI bridge sees it: the remote panels follow some model events the
// way the touch screen does. The remote-panel layer implements it and registers itself; until then nothing is
// forwarded.
class RemotePanelTranslatorIF {
public:
    virtual ~RemotePanelTranslatorIF() = default;
    // The event and its unchanged text, for the aux and then the custom remote panels.
    virtual int ProcessObserverUpdate(eFrameListenerEvent event, char* text) = 0;
};

// The registered translator, or null.
RemotePanelTranslatorIF* getRemotePanelTranslator();
void SetRemotePanelTranslator(RemotePanelTranslatorIF* translator);

#include "foundation/RemotePanelTranslatorIF.h"

#include <atomic>

namespace {
// Read by the observer on any thread that changes the model.
std::atomic<RemotePanelTranslatorIF*> pRemotePanelTranslator{nullptr};
} // namespace

RemotePanelTranslatorIF* getRemotePanelTranslator() {
    return pRemotePanelTranslator.load();
}

void SetRemotePanelTranslator(RemotePanelTranslatorIF* translator) {
    pRemotePanelTranslator = translator;
}

#include "foundation/RemotePanelTranslatorIF.h"

#include <atomic>

namespace {
std::atomic<RemotePanelTranslatorIF*> g_remotePanelTranslator{nullptr};
} // namespace

RemotePanelTranslatorIF* getRemotePanelTranslator() {
    return g_remotePanelTranslator.load();
}

void setRemotePanelTranslator(RemotePanelTranslatorIF* translator) {
    g_remotePanelTranslator.store(translator);
}

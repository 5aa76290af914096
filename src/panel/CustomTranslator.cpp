#include "panel/CustomTranslator.h"

#include <atomic>

namespace {
// Installed at start-up, read from the GUI thread.
std::atomic<CustomTranslator*> g_translator{nullptr};
} // namespace

CustomTranslator* GetCustomTranslator() {
    return g_translator.load();
}

void SetCustomTranslator(CustomTranslator* translator) {
    g_translator.store(translator);
}
